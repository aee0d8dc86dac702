// The message catalogue against the shipped schemas: every message's structs
// carry every field through the wire (held against the Record path), the
// documented bytes come out of the structs, and a schema that drifts from the
// structs is reported line by line.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/codec/CodecTestSupport.h"
#include "engine/codec/Frame.h"
#include "engine/codec/MessageHost.h"
#include "proto/Catalogue.h"
#include "proto/Results.h"

using engine::MessageHost;
using engine::Record;

namespace {

// The tuple pointer only carries the type list, so callers pass a null one and it is never
// dereferenced. The fold over the comma operator calls the functor once per type, in tuple order,
// with the type as an explicit template argument; an empty tuple calls nothing.
template <class... M, class F>
void forEach(std::tuple<M...>*, F&& f) {
    (f.template operator()<M>(), ...);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Both ends of one connection in memory. Each host is built on the schema of the messages it
// receives and attached to the schema of those it sends, so the two are mirror images. Member
// order matters: initialisers run in declaration order, and the catalogue, hosts and encoders are
// built from the members above them.
struct Ends {
    std::shared_ptr<const engine::Schema> c2s = codec_test::shippedSchema("c2s");
    std::shared_ptr<const engine::Schema> s2c = codec_test::shippedSchema("s2c");
    proto::Catalogue catalogue{c2s, s2c};
    MessageHost client{s2c, "package"};
    MessageHost server{c2s, "package"};
    engine::RequestEncoder requests = client.attach(c2s);
    engine::RequestEncoder pushes = server.attach(s2c);
};

// Sends M with every field present from the Record path, reads it into M's
// struct on the other end, writes the struct back out and expects the same
// bytes; then the same for its answer. A member bound to the wrong field, or
// a field without a member, changes the bytes.
template <class M>
void roundTrip(const engine::Schema& schema, const proto::Catalogue& catalogue,
               const engine::RequestEncoder& sender, MessageHost& senderHost, MessageHost& receiver,
               int64_t session) {
    SCOPED_TRACE(std::string(M::kName));
    const engine::SchemaMessage* m = schema.findMessage(M::kName);
    ASSERT_TRUE(m);
    // The session number doubles as the seed of the sample values, so each message is filled from
    // a seed of its own.
    const Record fields = codec_test::sampleRecord(schema, m->requestType, static_cast<uint32_t>(session));
    const std::string sent = sender.encode(M::kName, fields, session).value_or("");
    typename M::Request request;
    std::string error;
    auto answer = receiver.decodeRequest(sent, catalogue.request<M>(), request, &error);
    ASSERT_TRUE(answer) << error;
    // The same session number is encoded a second time on the next line, so the sender must first
    // drop what it holds for it. The number has to be the same, because the two bodies are
    // compared byte for byte.
    senderHost.forgetSession(session);
    EXPECT_EQ(sender.encode(M::kName, catalogue.request<M>(), request, session), sent);
    // Decided at compile time: for a message that is never answered the branch is not
    // instantiated, so M needs no Answer struct.
    if constexpr (M::kAnswered) {
        const Record reply =
            codec_test::sampleRecord(schema, m->responseType, static_cast<uint32_t>(session) * 3);
        const std::string body = answer->encode(reply).value_or("");
        typename M::Answer typed;
        // An answer is matched to its request by session, so the host that sent the request reads
        // it and must return that request's number.
        ASSERT_EQ(senderHost.decodeAnswer(body, catalogue.answer<M>(), typed, &error), session) << error;
        EXPECT_EQ(answer->encode(catalogue.answer<M>(), typed), body);
    } else {
        // Decoding an unanswered message still yields an answer object, which then has to say that
        // no answer is due.
        EXPECT_FALSE(answer->expectsAnswer());
    }
}

}  // namespace

// A valid catalogue means that structs and schemas fit; the counts then hold the two type lists
// against the schemas from the other side, so a message of the schema left out of its list fails
// here too.
TEST(ProtoCatalogue, ShippedSchemasFitEveryStruct) {
    Ends e;
    EXPECT_TRUE(e.catalogue.isValid()) << joined(e.catalogue.problems());
    size_t messages = 0, pushes = 0;
    forEach(static_cast<proto::Messages*>(nullptr), [&]<class M>() { ++messages; });
    forEach(static_cast<proto::Pushes*>(nullptr), [&]<class M>() { ++pushes; });
    EXPECT_EQ(messages, e.c2s->messages().size());
    EXPECT_EQ(pushes, e.s2c->messages().size());
}

TEST(ProtoCatalogue, EveryMessageAndAnswerCrossesTheWireInItsStructs) {
    Ends e;
    // Incremented before each use and shared by both passes, so the first message gets 101 and no
    // number comes up twice. For the pushes the two hosts swap roles: the server sends and the
    // client reads.
    int64_t session = 100;
    forEach(static_cast<proto::Messages*>(nullptr),
            [&]<class M>() { roundTrip<M>(*e.c2s, e.catalogue, e.requests, e.client, e.server, ++session); });
    forEach(static_cast<proto::Pushes*>(nullptr),
            [&]<class M>() { roundTrip<M>(*e.s2c, e.catalogue, e.pushes, e.server, e.client, ++session); });
}

// The worked example of docs/protocol.md, from structs: the optional rewards
// left out of the answer take no bytes.
TEST(ProtoCatalogue, TheDocumentedExampleComesOutOfTheStructs) {
    Ends e;
    auto request = e.requests.encode(proto::pass_level::kName, e.catalogue.request<proto::pass_level>(),
                                     proto::pass_level::Request{1, 12, 4001}, 300);
    // packFrame puts a two-byte length, high byte first, before the body: 00 0f announces the 15
    // bytes that follow.
    ASSERT_TRUE(request);
    EXPECT_EQ(codec_test::hex(*engine::packFrame(*request)),
              "00 0f 02 00 f8 04 08 d8 04 03 00 02 08 18 10 c2 3e");

    proto::pass_level::Request in;
    // The request is decoded mainly for the answer object it returns, which encodes the reply
    // below for session 300.
    auto answer = e.server.decodeRequest(*request, e.catalogue.request<proto::pass_level>(), in);
    ASSERT_TRUE(answer);
    proto::component_attr piece;
    piece.effect = 301;
    piece.extra = 2;
    piece.sub_attr.defence = 12;
    piece.sub_attr.strike = -3;
    piece.lock = true;
    proto::pass_level::Answer reward;
    reward.result = proto::result::kDone;
    // Only result and items are set. The reward's other members keep their defaults, which is what
    // the check on gold at the end relies on.
    reward.items.push_back(proto::server_item{1300001, 1300001, 1, {piece}});
    auto body = answer->encode(e.catalogue.answer<proto::pass_level>(), reward);
    ASSERT_TRUE(body);
    EXPECT_EQ(
        codec_test::hex(*engine::packFrame(*body)),
        "00 2c 01 08 d8 04 02 00 02 1e 23 05 01 20 04 00 c2 d8 9e 01 08 c2 d8 9e 01 10 02 1e 11 05 01 0e "
        "04 00 da 04 08 04 15 05 02 00 18 10 05 1a");
    proto::pass_level::Answer back;
    EXPECT_EQ(e.client.decodeAnswer(*body, e.catalogue.answer<proto::pass_level>(), back), 300);
    EXPECT_EQ(back, reward);
    EXPECT_FALSE(back.gold) << "absent, not 0";
}

TEST(ProtoCatalogue, ASchemaThatDriftsFromTheStructsIsReported) {
    const std::string c2s = codec_test::readFile(std::string(RK_RES_DIR) + "/proto/c2s.schema");
    const std::string s2c = codec_test::readFile(std::string(RK_RES_DIR) + "/proto/s2c.schema");
    // Edits the first occurrence only. If the shipped schema no longer holds the searched text,
    // the check fails with that text and the schema comes back unchanged, so a row cannot quietly
    // test nothing.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // One drift: the text of both schemas, one of them edited, and the complete list of problems
    // expected, in any order.
    struct Row {
        const char* name;
        std::string c2s;
        std::string s2c;
        std::vector<const char*> problems;
    };
    // One edit can cause several problems. Renaming itemcount to itemnumber, for example, leaves a
    // member without its field and a field without a member, and both are reported.
    const Row rows[] = {
        {"a new message",
         c2s + "message brand_new 999 { }\n",
         s2c,
         {"c2s message 'brand_new' (tag 999) has no struct"}},
        {"a message gone",
         replaced(c2s, "message quit 101 { }", ""),
         s2c,
         {"c2s has no message 'quit' for its struct", "c2s quit.request: no message 'quit'"}},
        {"a tag changed",
         replaced(c2s, "message quit 101", "message quit 102"),
         s2c,
         {"c2s message 'quit' has tag 102, its struct 101"}},
        {"an answer dropped",
         replaced(c2s, "    response { }\n", ""),
         s2c,
         {"c2s message 'set_guide_step' is never answered, its struct has an Answer",
          "c2s set_guide_step.response: the message is never answered"}},
        {"a field of another kind",
         replaced(c2s, "token 2 : text", "token 2 : integer"),
         s2c,
         {"c2s handshake.request: field 'token' is an integer, the member a text"}},
        {"a field renamed",
         replaced(c2s, "itemcount       2", "itemnumber      2"),
         s2c,
         {"c2s server_item: field 'itemcount' is not in the type",
          "c2s server_item: field 'itemnumber' has no member"}},
        {"a list made single",
         replaced(c2s, "cores  1 : list core_entry", "cores  1 : core_entry"),
         s2c,
         {"c2s get_player_core.response: field 'cores' is a record, the member a list of records"}},
        {"a new record type",
         c2s + "type spare { n 0 : integer }\n",
         s2c,
         {"c2s type 'spare' has no struct"}},
        {"a new push",
         c2s,
         s2c + "message spare_push 6 { }\n",
         {"s2c message 'spare_push' (tag 6) has no struct"}},
        {"a push's answer field added",
         c2s,
         replaced(s2c, "platform 2 : text", "platform 2 : text  extra 3 : text"),
         {"s2c heartbeat.response: field 'extra' has no member"}},
    };
    engine::LogCapture log;  // the bindings log what they refuse
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The edited texts must still parse; what is wrong with them shows only when they are held
        // against the structs.
        proto::Catalogue catalogue(codec_test::parseOrFail(row.c2s), codec_test::parseOrFail(row.s2c));
        EXPECT_FALSE(catalogue.isValid());
        // The count and the searches below work together: every expected line must be present, and
        // an extra one changes the count.
        EXPECT_EQ(catalogue.problems().size(), row.problems.size()) << joined(catalogue.problems());
        for (const char* p : row.problems) {
            EXPECT_NE(std::find(catalogue.problems().begin(), catalogue.problems().end(), p),
                      catalogue.problems().end())
                << p << "\nin:\n"
                << joined(catalogue.problems());
        }
    }
}

// A null schema gives a single line instead of one per message. Its bindings still exist, but
// encoding through them returns false, while bindings of the schema that was given remain valid.
TEST(ProtoCatalogue, AMissingSchemaIsOneProblemAndItsBindingsRefuse) {
    engine::LogCapture log;
    proto::Catalogue catalogue(nullptr, codec_test::shippedSchema("s2c"));
    EXPECT_EQ(catalogue.problems(), std::vector<std::string>{"c2s: no schema"});
    std::string out;
    EXPECT_FALSE(catalogue.request<proto::handshake>().encode({}, out));
    EXPECT_TRUE(catalogue.answer<proto::push::heartbeat>().isValid());
}
