// The player file: a change is in the file before its answer leaves; a file
// another connection holds locked makes the answers wait (logged once), never
// lets one out for a change the file does not hold, and the commit goes
// through once the lock goes; while a commit cannot go through, only the
// answers that report what it holds wait (the player's own, and those of
// requests that looked her up), others go on being answered; a reader of the
// file holds up nothing; batches that wait together are written as if one
// after the other; and the client sessions live in the file too, so a
// restarted server resumes them and answers a resend with the bytes it gave
// before, holding no session key.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "RawClient.h"
#include "devserver/PlayerDatabase.h"
#include "devserver/PlayerFileWriter.h"
#include "engine/base/Log.h"
#include "engine/net/Base64.h"
#include "support/TempDir.h"

using devserver_test::RawClient;
using engine::Record;

namespace {

class PlayerFileCommits : public ::testing::Test {
protected:
    std::unique_ptr<devserver::Server> makeServer(
        size_t answerCacheSize = devserver::ServerConfig{}.answerCacheSize) {
        devserver::ServerConfig config = devserver_test::testConfig();
        config.databasePath = database;
        config.answerCacheSize = answerCacheSize;
        config.commitBehind = true;  // as the program runs
        config.heartbeatSeconds = 0;
        auto s = std::make_unique<devserver::Server>(config);
        EXPECT_TRUE(s->start());
        return s;
    }
    // The guide step of `player` as another connection reads the file.
    std::string stepInFile(int64_t player) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT state FROM players WHERE playerid = ?1", -1, &s, nullptr);
        sqlite3_bind_int64(s, 1, player);
        std::string step = "<none>";
        if (sqlite3_step(s) == SQLITE_ROW)
            step = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)))
                       .value("guide_step", std::string());
        sqlite3_finalize(s);
        sqlite3_close(db);
        return step;
    }
    static size_t linesWith(const engine::LogCapture& log, const std::string& text) {
        size_t n = 0;
        for (const std::string& line : log.lines()) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // Holds the file locked for writing, as another process would, until unlock().
    void lock() {
        ASSERT_EQ(sqlite3_open(database.c_str(), &locker), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void unlock() {
        ASSERT_EQ(sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(locker);
        locker = nullptr;
    }
    // Pumps until the writer has logged that the file cannot be written (bounded).
    static void awaitFailure(RawClient& client, const engine::LogCapture& log, double now) {
        for (int i = 0; i < 2000 && linesWith(log, "cannot be written") == 0; ++i) client.pump(now, 1);
    }

    sqlite3* locker = nullptr;

    rktest::TempDir folder;
    const std::string database = folder.path() + "/players.db";
    double now = 0;
};

// Another process holds the file locked for writing: the step's answer waits through the failed
// commits (logged once, with the cause), and leaves once the commit went through.
TEST_F(PlayerFileCommits, ALockedFileHoldsTheAnswerUntilItsChangeIsWritten) {
    auto server = makeServer();
    RawClient client(*server);
    const int64_t id = server->addPlayer("fresh");
    ASSERT_TRUE(client.connect(now));
    ASSERT_TRUE(client.enterAsGuest(now, id));

    lock();
    engine::LogCapture log;
    const int64_t step = client.send("set_guide_step", Record{{"step", "1_2_3"}});
    awaitFailure(client, log, now);
    client.pump(now, 3);
    EXPECT_EQ(client.answersWaiting(), 0u) << "answered before the change was in the file";
    EXPECT_EQ(linesWith(log, "cannot be written"), 1u) << log.text();
    EXPECT_TRUE(log.contains("locked")) << log.text();

    unlock();
    EXPECT_TRUE(client.awaitAnswer(step, now));
    EXPECT_EQ(stepInFile(id), "1_2_3");
    EXPECT_TRUE(log.contains("written again"));
    EXPECT_EQ(linesWith(log, "cannot be written"), 1u);

    // The server goes on saving.
    const int64_t next = client.send("set_guide_step", Record{{"step", "1_2_4"}});
    EXPECT_TRUE(client.awaitAnswer(next, now));
    EXPECT_EQ(stepInFile(id), "1_2_4");
}

// While the file is locked, a player's change waits, and so does her next read behind it (which
// then sees her change), and another player's read that lists her; that other player's own read
// is answered meanwhile.
TEST_F(PlayerFileCommits, ACommitOnTheWayHoldsOnlyTheAnswersThatReportIt) {
    auto server = makeServer();
    RawClient a(*server), b(*server);
    const int64_t aId = server->addPlayer("fresh");
    const int64_t bId = server->addPlayer("fresh");
    ASSERT_TRUE(a.connect(now));
    ASSERT_TRUE(a.enterAsGuest(now, aId));
    ASSERT_TRUE(b.connect(now));
    ASSERT_TRUE(b.enterAsGuest(now, bId));
    // She joins the ladder, below the fixture's ranks.
    const int64_t rank =
        a.call("get_player_arena_data", Record{}, now).getRecord("arena_data").getInteger("rank");
    ASSERT_GT(rank, 0);
    const Record hersOnTheLadder{{"count", 1}, {"start", rank}};

    lock();
    engine::LogCapture log;
    const int64_t renamed = a.send("set_nickname", Record{{"nickname", "Renamed"}});
    const int64_t ownRead = a.send("get_player_basic", Record{{"playerid", aId}});
    awaitFailure(a, log, now);
    EXPECT_TRUE(b.awaitAnswer(b.send("get_guide_step"), now)) << "another player's read waited";
    const int64_t listed = b.send("get_rank_data", hersOnTheLadder);
    b.pump(now, 3);
    a.pump(now, 3);
    EXPECT_EQ(a.answersWaiting(), 0u) << "answered before the change was in the file";
    EXPECT_EQ(b.answersWaiting(), 0u) << "answered what the file does not hold";

    unlock();
    EXPECT_EQ(a.awaitAnswer(renamed, now).value_or(Record{}).getInteger("result"), 1);
    EXPECT_EQ(a.awaitAnswer(ownRead, now).value_or(Record{}).getRecord("data").getText("nickname"),
              "Renamed");
    const std::optional<Record> list = b.awaitAnswer(listed, now);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->getList("data").size(), 1u);
    EXPECT_EQ(list->getList("data").front().asRecord().getText("name"), "Renamed");
}

// Batches written in one transaction leave the file as if written one after the other: a player
// of several holds her latest state, a session saved and then forgotten is gone with its answers,
// an answer stored and then trimmed is gone, the next id is the latest.
TEST(PlayerFileBatches, SeveralInOneCommitLeaveTheFileAsOneAfterTheOther) {
    rktest::TempDir folder;
    devserver::PlayerDatabase db(folder.path() + "/players.db");
    ASSERT_TRUE(db.isOpen());
    auto state = [](int64_t id, const std::string& step) {
        auto p = std::make_shared<devserver::Player>(devserver::blankPlayer());
        p->playerid = id;
        p->guide_step = step;
        return p;
    };
    devserver::PlayerBatch first, second;
    first.players = {state(100001, "1_1_1"), state(100002, "1_1_2")};
    first.nextId = 100003;
    first.sessions.saved = {{1, "digest one", std::nullopt}, {2, "digest two", 100002}};
    first.sessions.answers = {{1, 1, "asked", "answered"}, {2, 1, "asked", "answered"}};
    second.players = {state(100001, "1_1_5")};
    second.nextId = 100004;
    second.sessions.saved = {{1, "digest one", 100001}};
    second.sessions.answers = {{1, 2, "asked again", "answered again"}};
    second.sessions.keptFrom = {{1, 2}};
    second.sessions.forgotten = {2};
    ASSERT_TRUE(db.save({first, second})) << db.lastError();

    std::map<int64_t, std::string> steps;
    for (const devserver::Player& p : db.loadAll()) steps[p.playerid] = p.guide_step;
    EXPECT_EQ(steps, (std::map<int64_t, std::string>{{100001, "1_1_5"}, {100002, "1_1_2"}}));
    EXPECT_EQ(db.nextPlayerId(), 100004);
    const std::vector<devserver::StoredSession> sessions = db.loadSessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].id, 1);
    EXPECT_EQ(sessions[0].playerid, 100001);
    const std::vector<devserver::StoredAnswer> answers = db.loadAnswers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].number, 2);
    EXPECT_EQ(answers[0].answer, "answered again");
}

// Batches handed to the writer while the file is locked wait, each with its texts made, and reach
// the file together once it is free: a player of both in the later batch's state.
TEST(PlayerFileBatches, BatchesHeldByALockedFileReachItInTheirLatestState) {
    rktest::TempDir folder;
    const std::string path = folder.path() + "/players.db";
    auto state = [](int64_t id, const std::string& step) {
        auto p = std::make_shared<devserver::Player>(devserver::blankPlayer());
        p->playerid = id;
        p->guide_step = step;
        return p;
    };
    sqlite3* locker = nullptr;
    devserver::PlayerFileWriter writer(std::make_unique<devserver::PlayerDatabase>(path, 1));
    ASSERT_EQ(sqlite3_open(path.c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Each batch waits until a commit holding it has failed, so the two are taken apart.
    auto failedTries = [&](uint64_t tries) {
        for (int i = 0; i < 2000 && writer.health().failures < tries; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return writer.health().failures >= tries;
    };
    devserver::PlayerBatch first, second;
    first.players = {state(100001, "1_1_1"), state(100002, "1_1_2")};
    first.nextId = 100003;
    second.players = {state(100001, "1_1_7")};
    second.nextId = 100003;
    writer.submit(first);
    ASSERT_TRUE(failedTries(1));
    writer.submit(second);
    const uint64_t before = writer.health().failures;
    ASSERT_TRUE(failedTries(before + 2));
    EXPECT_EQ(writer.durable(), 0u);
    ASSERT_EQ(sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(locker);
    ASSERT_TRUE(writer.drain());
    EXPECT_EQ(writer.durable(), 2u);

    devserver::PlayerDatabase file(path);
    std::map<int64_t, std::string> steps;
    for (const devserver::Player& p : file.loadAll()) steps[p.playerid] = p.guide_step;
    EXPECT_EQ(steps, (std::map<int64_t, std::string>{{100001, "1_1_7"}, {100002, "1_1_2"}}));
}

// Reads past what a session keeps of its answers trim the oldest in the file: that trim reports
// nothing, so they are answered while the file is locked.
TEST_F(PlayerFileCommits, ReadsThatTrimTheKeptAnswersDoNotWaitForTheFile) {
    auto server = makeServer(4);
    RawClient client(*server);
    const int64_t id = server->addPlayer("fresh");
    ASSERT_TRUE(client.connect(now));
    ASSERT_TRUE(client.enterAsGuest(now, id));
    lock();
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(client.awaitAnswer(client.send("get_guide_step"), now)) << i;
    unlock();
}

// A reader holding the file for a whole second of the server's clock holds up no answer.
TEST_F(PlayerFileCommits, AReaderOfTheFileDelaysNothing) {
    auto server = makeServer();
    RawClient client(*server);
    const int64_t id = server->addPlayer("fresh");
    ASSERT_TRUE(client.connect(now));
    ASSERT_TRUE(client.enterAsGuest(now, id));
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM players;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (int i = 1; i <= 20; ++i, now += 0.06) {
        const int64_t s = client.send("set_guide_step", Record{{"step", "1_1_" + std::to_string(i)}});
        client.pump(now, 1);
        EXPECT_TRUE(client.awaitAnswer(s, now)) << i;
    }
    ASSERT_EQ(sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(reader);
    EXPECT_EQ(stepInFile(id), "1_1_20");
}

// A restart is no logout: the session resumes by RECONNECT, a resend is answered with the first
// answer's bytes without running again, and the file holds no session key.
TEST_F(PlayerFileCommits, ARestartedServerResumesTheSessionAndReplaysItsAnswers) {
    std::string key, firstAnswer;
    int64_t id = 0, gold = 0;
    std::string resend;
    int64_t nextNumber = 0;
    {
        auto server = makeServer();
        RawClient first(*server);
        id = server->addPlayer("fresh");
        ASSERT_TRUE(first.connect(now));
        key = first.login(now);
        ASSERT_FALSE(key.empty());
        ASSERT_EQ(first.call("guest_login", Record{{"playerid", id}}, now).getInteger("result"), 1);
        const int64_t kill = first.send("pass_level", Record{{"mode", 1}, {"level", 1}, {"monster", 1011}});
        resend = first.lastFrame();
        ASSERT_TRUE(first.awaitAnswer(kill, now));
        gold = server->player(id)->gold;
        // What the answer's bytes were, as the server replays them.
        first.sendBytes(resend);
        first.pump(now, 3);
        ASSERT_FALSE(first.inbox().empty());
        firstAnswer = first.inbox().back().body;
        nextNumber = first.nextSession();
    }
    auto server = makeServer();
    RawClient back(*server);
    back.setNextSession(nextNumber);  // the same client: its numbers go on growing
    ASSERT_TRUE(back.connect(now));
    EXPECT_EQ(back.reconnect(now, key, id), 1) << "the restart logged the client out";
    back.inbox().clear();
    back.sendBytes(resend);
    back.pump(now, 3);
    ASSERT_FALSE(back.inbox().empty());
    EXPECT_EQ(back.inbox().back().body, firstAnswer) << "the resend was not answered as before";
    EXPECT_EQ(server->player(id)->gold, gold) << "the kill was paid twice";

    std::ifstream file(database, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(key), std::string::npos);
    EXPECT_EQ(bytes.find(engine::base64Encode(key)), std::string::npos);
}

}  // namespace
