// Both shipped schemas end to end: every message goes out through a request
// encoder, a frame and a frame reader, is dispatched by the peer's host, and
// its answer comes back under the request's session.

#include <gtest/gtest.h>

#include "CodecTestSupport.h"
#include "engine/base/Log.h"
#include "engine/codec/Frame.h"
#include "engine/codec/MessageHost.h"

using engine::Dispatched;
using engine::MessageHost;
using engine::Record;
using engine::RequestEncoder;
using engine::Schema;

namespace {

// The two ends of one connection. Each host is built with the schema it receives and attaches the
// one it sends, so the client reads s2c and encodes c2s while the server does the reverse. Members
// initialise in declaration order: the schemas must stay above the hosts, and the hosts above the
// encoders attached to them.
struct Peers {
    std::shared_ptr<const Schema> c2s = codec_test::shippedSchema("c2s");
    std::shared_ptr<const Schema> s2c = codec_test::shippedSchema("s2c");
    MessageHost client{s2c, "package"};
    MessageHost server{c2s, "package"};
    RequestEncoder requests = client.attach(c2s);
    RequestEncoder pushes = server.attach(s2c);
};

// Frames a body and reads it back one byte at a time, as a socket might deliver it.
std::string throughWire(const std::string& body) {
    auto frame = engine::packFrame(body);
    EXPECT_TRUE(frame);
    engine::FrameReader reader;
    std::optional<std::string> out;
    for (char c : *frame) {
        // Looks at the result of the previous byte, so a body that appears after any byte but the
        // last fails here. The last byte's own result is checked after the loop.
        EXPECT_FALSE(out) << "a body came out before its last byte";
        reader.feed(std::string_view(&c, 1));
        out = reader.next();
    }
    EXPECT_TRUE(out);
    return out.value_or("");
}

// Sends every message of `schema` from `sender` to `receiver` and answers it.
void roundTripAll(const Schema& schema, const RequestEncoder& sender, MessageHost& receiver,
                  MessageHost& senderHost) {
    // Incremented before use, so the first message travels under 1001 and each later one under its
    // own number. A session left open by one message therefore can't be mistaken for that of the
    // next.
    int64_t session = 1000;
    for (const engine::SchemaMessage& m : schema.messages()) {
        SCOPED_TRACE(m.name);
        ++session;
        Record request = codec_test::sampleRecord(schema, m.requestType, static_cast<uint32_t>(session));
        auto body = sender.encode(m.name, request, session);
        ASSERT_TRUE(body);

        Dispatched in = receiver.dispatch(throughWire(*body));
        ASSERT_EQ(in.kind, Dispatched::Kind::Request) << in.error;
        EXPECT_EQ(in.name, m.name);
        EXPECT_EQ(in.fields, request);
        // For a one-way message the session passed to encode must not reach the receiver, and
        // there is no answer leg to run.
        if (!m.expectsAnswer()) {
            EXPECT_FALSE(in.session) << "a message that is never answered carries no session";
            EXPECT_FALSE(in.answer.expectsAnswer());
            continue;
        }
        ASSERT_EQ(in.session, session);
        // Encoding the request opened the session on the sender's host, and it has to stay open
        // until the answer is dispatched there.
        EXPECT_TRUE(senderHost.isSessionOpen(session));

        // A different number from the request's, 3003 against 1001 for the first message, so the
        // answer's sample is not built from the same input as the request's.
        Record answer = codec_test::sampleRecord(schema, m.responseType, static_cast<uint32_t>(session) * 3);
        auto answerBody = in.answer.encode(answer);
        ASSERT_TRUE(answerBody);
        Dispatched back = senderHost.dispatch(throughWire(*answerBody));
        ASSERT_EQ(back.kind, Dispatched::Kind::Response) << back.error;
        EXPECT_EQ(back.session, session);
        EXPECT_EQ(back.name, m.name);
        EXPECT_EQ(back.fields, answer);
        // Delivering the answer is what closes the session. The callers rely on this when they
        // expect a count of zero at the end.
        EXPECT_FALSE(senderHost.isSessionOpen(session));
    }
}

}  // namespace

TEST(CodecMessages, EveryClientMessageAndItsAnswerRoundTrip) {
    Peers p;
    ASSERT_TRUE(p.requests.isValid());
    ASSERT_FALSE(p.c2s->messages().empty());
    roundTripAll(*p.c2s, p.requests, p.server, p.client);
    EXPECT_EQ(p.client.openSessionCount(), 0u);
}

TEST(CodecMessages, EveryServerPushAndItsAnswerRoundTrip) {
    Peers p;
    ASSERT_TRUE(p.pushes.isValid());
    // Pins the number of pushes in the shipped schema, so adding or removing one there means
    // changing this number too.
    ASSERT_EQ(p.s2c->messages().size(), 5u);
    roundTripAll(*p.s2c, p.pushes, p.client, p.server);
    EXPECT_EQ(p.server.openSessionCount(), 0u);
}

// Bodies go straight from encoder to dispatch here, without a frame, so the header bytes can be
// compared directly.
TEST(CodecMessages, PushAnswerCarriesThePushSession) {
    Peers p;
    auto push = p.pushes.encode("heartbeat", Record{}, 77);
    ASSERT_TRUE(push);
    Dispatched in = p.client.dispatch(*push);
    ASSERT_EQ(in.kind, Dispatched::Kind::Request) << in.error;
    EXPECT_EQ(in.name, "heartbeat");
    EXPECT_EQ(in.session, 77);
    ASSERT_TRUE(in.answer.expectsAnswer());

    Record answer{{"msg", 1700000000}, {"power", "0"}, {"platform", "windows"}};
    auto body = in.answer.encode(answer);
    ASSERT_TRUE(body);
    // The answer's header holds the session and no tag: count 1, field 1 as an integer, zigzag 77.
    EXPECT_EQ(body->substr(0, 4), std::string("\x01\x08\x9a\x01", 4));
    // The answer's header has no message tag, so the server has to recognise it by session 77,
    // which encoding the push opened.
    Dispatched back = p.server.dispatch(*body);
    ASSERT_EQ(back.kind, Dispatched::Kind::Response) << back.error;
    EXPECT_EQ(back.session, 77);
    EXPECT_EQ(back.fields, answer);

    // A push that is never answered hands out an encoder that refuses.
    engine::LogCapture log;
    Dispatched chat = p.client.dispatch(*p.pushes.encode("chatting", Record{{"msg", "你好"}}, 78));
    ASSERT_EQ(chat.kind, Dispatched::Kind::Request) << chat.error;
    EXPECT_FALSE(chat.answer.expectsAnswer());
    EXPECT_FALSE(chat.answer.encode(Record{}));
    EXPECT_TRUE(log.contains("chatting"));
}

TEST(CodecMessages, SecondAnswerToOneSessionIsReportedNotDelivered) {
    Peers p;
    auto request = p.requests.encode("get_guide_step", Record{}, 5);
    ASSERT_TRUE(request);
    Dispatched in = p.server.dispatch(*request);
    ASSERT_EQ(in.kind, Dispatched::Kind::Request) << in.error;

    // The server answers the first send and a resend of the same bytes.
    auto answer = in.answer.encode(Record{{"result", 1}, {"step", "0_0_0"}});
    ASSERT_TRUE(answer);
    // The same answer bytes are dispatched twice. The first delivery closes session 5, so the
    // second finds no open session and must come back as Invalid with an error that names the
    // session.
    Dispatched first = p.client.dispatch(*answer);
    EXPECT_EQ(first.kind, Dispatched::Kind::Response) << first.error;
    Dispatched second = p.client.dispatch(*answer);
    EXPECT_EQ(second.kind, Dispatched::Kind::Invalid);
    EXPECT_NE(second.error.find("session 5"), std::string::npos) << second.error;
}

TEST(CodecMessages, DamagedAnswerLeavesTheSessionOpenForALaterGoodOne) {
    Peers p;
    // The encoded body is not needed: the call is made because it opens session 9 on the client.
    ASSERT_TRUE(p.requests.encode("get_server_time", Record{}, 9));
    // Builds the answer from a message name and session alone, without the server having
    // dispatched the request.
    auto good =
        p.server.answerFor("get_server_time", 9).encode(Record{{"result", 1}, {"time", "1700000000"}});
    ASSERT_TRUE(good);
    // Dropping the final byte cuts the record short while the header with session 9 stays whole.
    // The client can tell which session is meant, yet must not close it for an answer it couldn't
    // read.
    std::string damaged = good->substr(0, good->size() - 1);
    EXPECT_EQ(p.client.dispatch(damaged).kind, Dispatched::Kind::Invalid);
    EXPECT_TRUE(p.client.isSessionOpen(9));
    Dispatched ok = p.client.dispatch(*good);
    EXPECT_EQ(ok.kind, Dispatched::Kind::Response) << ok.error;
    EXPECT_EQ(ok.fields.getText("time"), "1700000000");
}

TEST(CodecMessages, UnansweredMessageSendsNoSessionAndOpensNone) {
    Peers p;
    // The 42 is given but must go nowhere: not into the client's open sessions, nor the header,
    // nor the dispatched result.
    auto quit = p.requests.encode("quit", Record{}, 42);
    ASSERT_TRUE(quit);
    EXPECT_EQ(p.client.openSessionCount(), 0u);
    // Header: one field (the tag, 101), then an empty record.
    EXPECT_EQ(*quit, std::string("\x01\x00\xca\x01\x00", 5));
    Dispatched in = p.server.dispatch(*quit);
    ASSERT_EQ(in.kind, Dispatched::Kind::Request) << in.error;
    EXPECT_EQ(in.name, "quit");
    EXPECT_FALSE(in.session);
}

TEST(CodecMessages, EncoderRefusesWhatTheSchemaDoesNotHave) {
    Peers p;
    // One refused request: the message name, the fields passed to encode, and a piece of text that
    // the log must contain.
    struct Row {
        const char* message;
        Record fields;
        const char* logged;
    };
    // Covers an unknown message, an unknown field, a wrong type, a field given to a message
    // without any, and a wrong type inside a list, where the logged path includes the element's
    // index.
    const Row rows[] = {
        {"no_such_message", Record{}, "no message 'no_such_message'"},
        {"handshake", Record{{"tokn", "x"}}, "no field named 'tokn'"},
        {"handshake", Record{{"token", 5}}, "handshake.request.token: expected a text, got an integer"},
        {"get_player_items", Record{{"x", 1}}, "no field named 'x' in a message without fields"},
        {"set_battlearray", Record{{"battlearray", engine::List{Record{{"pos", "1"}}}}},
         "battlearray[0].pos: expected an integer"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.logged);
        // A fresh capture for each row, so text logged for an earlier row can't satisfy this one.
        // Session 1 can be reused because no refused request opens it.
        engine::LogCapture log;
        EXPECT_FALSE(p.requests.encode(row.message, row.fields, 1));
        EXPECT_TRUE(log.contains(row.logged)) << log.text();
    }
    EXPECT_EQ(p.client.openSessionCount(), 0u) << "a refused request opens no session";
}

TEST(CodecMessages, LogLinesNeverCarryFieldValues) {
    Peers p;
    engine::LogCapture log;
    // A refused request whose other fields hold a secret.
    EXPECT_FALSE(
        p.requests.encode("verify_smscode", Record{{"password", "s3cret-pass"}, {"verifytype", "bad"}}, 3));
    // Without this check the next one would also pass if the refusal logged nothing at all.
    EXPECT_FALSE(log.text().empty());
    EXPECT_FALSE(log.contains("s3cret-pass"));
}

// The bytes of the worked example in docs/protocol.md; the format is fixed by
// that page, so this catches any change to what goes on the wire.
TEST(CodecMessages, WireBytesMatchTheDocumentedExample) {
    Peers p;
    using codec_test::hex;
    auto request = p.requests.encode("pass_level", Record{{"mode", 1}, {"level", 12}, {"monster", 4001}}, 300);
    ASSERT_TRUE(request);
    // The frame starts with the body length in two bytes, high byte first: 00 0f is 15. Integers
    // are zigzag varints, so session 300 becomes 600, written d8 04, level 12 becomes 24, written
    // 18, and monster 4001 becomes 8002, written c2 3e.
    EXPECT_EQ(hex(*engine::packFrame(*request)), "00 0f 02 00 f8 04 08 d8 04 03 00 02 08 18 10 c2 3e");

    // Puts a record inside a record inside a list, with a negative number and a boolean, so the
    // expected bytes cover nesting and those encodings as well.
    Record piece{{"effect", 301}, {"extra", 2}, {"sub_attr", Record{{"defence", 12}, {"strike", -3}}}, {"lock", true}};
    Record answer{{"result", 1},
                  {"items", engine::List{Record{{"itemid", 1300001},
                                                {"itemtype", 1300001},
                                                {"itemcount", 1},
                                                {"component_attrs", engine::List{piece}}}}}};
    Dispatched in = p.server.dispatch(*request);
    ASSERT_EQ(in.kind, Dispatched::Kind::Request) << in.error;
    auto body = in.answer.encode(answer);
    ASSERT_TRUE(body);
    // Nested values carry their byte length: 1e 23 opens items with 35 bytes, and 15 05 opens
    // sub_attr with 5. In sub_attr, strike -3 zigzags to 05. The closing 1a is lock, whose true
    // value sits in the key byte with nothing after it.
    EXPECT_EQ(hex(*engine::packFrame(*body)),
              "00 2c 01 08 d8 04 02 00 02 1e 23 05 01 20 04 00 c2 d8 9e 01 08 c2 d8 9e 01 10 02 1e 11 05 01 0e "
              "04 00 da 04 08 04 15 05 02 00 18 10 05 1a");
    Dispatched back = p.client.dispatch(*body);
    ASSERT_EQ(back.kind, Dispatched::Kind::Response) << back.error;
    EXPECT_EQ(back.fields, answer);
}
