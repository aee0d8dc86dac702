// The retry pool: resends, the drop after the fifth send, one callback per
// request, and requests made during an outage.
#include "SessionFixture.h"

namespace sessiontest {
namespace {

using SessionRetryPool = SessionTest;

struct LostAnswersRow {
    int lost;       // answers the server loses before one gets through
    size_t sends;   // times the request reaches the server
    int callbacks;  // times the callback runs
};

// The request is filed between frames; the pool's ticks fall on poolBase() + 60k.
// Resends come on the 6th, 12th, 18th and 24th tick after filing; the entry
// goes on the 30th.
TEST_F(SessionRetryPool, ResendsOnEverySixthTickAndDropsAfterTheFifthSend) {
    const LostAnswersRow rows[] = {{0, 1, 1}, {3, 4, 1}, {5, 5, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lost);
        if (!session().hasSocket()) connect();
        server().stopHeartbeats();
        server().clearRecords();
        server().dropNextAnswers(row.lost);

        int callbacks = 0;
        int gaveUp = 0;
        const int64_t number = session().session_id_can_use;
        session().rpc<proto::get_server_time>(
            {}, Owner(), [&](const proto::get_server_time::Answer&) { ++callbacks; }, [&] { ++gaveUp; });
        const uint64_t filed = game_.frame();
        const uint64_t firstTick = poolBase() + ((filed - poolBase()) / kPoolFrames + 1) * kPoolFrames;
        const uint64_t dropTick = firstTick + 29 * kPoolFrames;

        // Unanswered, the entry is there on the frame before the drop and gone on the drop's own frame.
        stepTo(dropTick - 1);
        EXPECT_EQ(pool().requestingPool().count(number), row.callbacks == 0 ? 1u : 0u);
        EXPECT_EQ(gaveUp, 0);
        stepTo(dropTick);
        EXPECT_EQ(pool().requestingPool().count(number), 0u);
        EXPECT_EQ(gaveUp, row.callbacks == 0 ? 1 : 0);
        stepTo(dropTick + 6 * kPoolFrames);
        EXPECT_EQ(callbacks, row.callbacks);
        EXPECT_EQ(gaveUp, row.callbacks == 0 ? 1 : 0);

        auto got = received("get_server_time");
        ASSERT_EQ(got.size(), row.sends);
        EXPECT_EQ(got[0].time * 60, static_cast<double>(filed));  // at once, in the next pump
        for (size_t i = 1; i < got.size(); ++i) {
            EXPECT_EQ(got[i].session, number);
            EXPECT_TRUE(got[i].replayed);
            EXPECT_DOUBLE_EQ(got[i].time * 60, static_cast<double>(firstTick + (6 * i - 1) * kPoolFrames));
        }
    }
}

TEST_F(SessionRetryPool, RequestsMadeDuringAnOutageGoOutAfterTheResumeOnlyWithCallbacks) {
    loginGuest();
    server().closeConnection(*clientConnection());
    ASSERT_TRUE(runUntil([&] { return session().status == NETSTATUS_RECONNECTING; }));
    server().clearRecords();

    std::vector<int64_t> waiting;
    int answered = 0;
    for (int i = 0; i < 3; ++i) {
        waiting.push_back(session().session_id_can_use);
        session().rpc<proto::get_server_time>({}, Owner(),
                                              [&](const proto::get_server_time::Answer&) { ++answered; });
        session().rpc<proto::quit>({});  // no callback: lost
    }
    game_.advance(1);
    EXPECT_TRUE(received("get_server_time").empty());

    // The first attempt, 3 s after the loss, resumes the session.
    ASSERT_TRUE(runUntil([&] { return !received("handshake").empty(); }, 4));
    for (const auto& [session, entry] : pool().requestingPool()) {
        if (session == received("handshake")[0].session) continue;
        EXPECT_EQ(entry.sendcount, 1) << session;  // not resent while the pool stood still
    }
    ASSERT_TRUE(runUntil([&] { return received("get_server_time").size() == 3; }, 2));
    const auto handshake = received("handshake")[0];
    const auto resent = received("get_server_time");
    std::vector<int64_t> sessions;
    for (const auto& r : resent) {
        sessions.push_back(*r.session);
        EXPECT_GT(r.time, handshake.time - 1e-9);
    }
    EXPECT_EQ(sessions, waiting);
    for (int64_t s : waiting) {  // sent once before, once at the resume; the answers are still on the way
        ASSERT_EQ(pool().requestingPool().count(s), 1u);
        EXPECT_EQ(pool().requestingPool().at(s).sendcount, 2);
    }
    EXPECT_TRUE(received("quit").empty());
    ASSERT_TRUE(runUntil([&] { return answered == 3; }));
    game_.advance(10);
    EXPECT_TRUE(received("quit").empty());
    EXPECT_EQ(received("get_server_time").size(), 3u);
}

}  // namespace
}  // namespace sessiontest
