// Whole messages through structs: bindings of a message's request and
// response, typed requests from the encoder, peeking at a body's header, and
// requests decoded into structs on the receiving end, held against the
// Record path (same bytes, same refusals, same session rules).

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "ProbeSchema.h"
#include "engine/base/Log.h"
#include "engine/codec/Frame.h"
#include "engine/codec/MessageHost.h"
#include "engine/codec/RecordBinding.h"

using engine::BodyHeader;
using engine::Dispatched;
using engine::MessageHost;
using engine::MessagePart;
using engine::Record;
using engine::RecordBinding;
using engine::RequestEncoder;

namespace {

// The four messages cover the combinations of parts: move has a request and a response, ping
// neither, poll only a response and note only a request. Only move and poll are answered.
const char* kSchema = R"(
type header { type 0 : integer  session 1 : integer }
type point { x 0 : integer  y 1 : integer }
message move 1 { request { to 0 : point  speed 1 : integer } response { ok 0 : boolean } }
message ping 2 { }
message poll 3 { response : point }
message note 4 { request { text 0 : text } }
)";

// y is optional so that an absent field differs from 0, while x is a plain member. The defaulted
// == compares both, including whether y is set.
struct Point {
    int64_t x = 0;
    std::optional<int64_t> y;
    bool operator==(const Point&) const = default;
};
struct Move {
    Point to;
    int64_t speed = 0;
    bool operator==(const Move&) const = default;
};
struct Moved {
    bool ok = false;
};
struct Note {
    std::string text;
};
// Stands for a message part that has no fields to bind.
struct Empty {};

// A client and a server end over the one schema, with a binding of every part.
struct Ends {
    std::shared_ptr<const engine::Schema> schema = codec_test::parseOrFail(kSchema);
    MessageHost client{schema, "header"};
    MessageHost server{schema, "header"};
    // Sessions opened through this encoder are recorded in client, which is how the client end can
    // later tell which message an answer belongs to.
    RequestEncoder requests = client.attach(schema);

    RecordBinding<Point> point{schema, "point"};
    RecordBinding<Move> move{schema, "move", MessagePart::Request};
    RecordBinding<Moved> moved{schema, "move", MessagePart::Response};
    RecordBinding<Empty> ping{schema, "ping", MessagePart::Request};
    RecordBinding<Empty> poll{schema, "poll", MessagePart::Request};
    // The same struct and field type as point, but tied to the response of poll. The tests use
    // that tie to show that matching fields are not enough.
    RecordBinding<Point> polled{schema, "poll", MessagePart::Response};
    RecordBinding<Note> note{schema, "note", MessagePart::Request};

    Ends() {
        // point gets its fields before move takes it as the binding of the nested member to.
        point.field<&Point::x>("x").field<&Point::y>("y");
        move.field<&Move::to>("to", point).field<&Move::speed>("speed");
        moved.field<&Moved::ok>("ok");
        polled.field<&Point::x>("x").field<&Point::y>("y");
        note.field<&Note::text>("text");
    }
};

}  // namespace

TEST(CodecTypedMessages, TypedRequestsGiveTheBytesOfTheRecordPath) {
    struct Row {
        const char* message;
        Record fields;
        // Makes the same request from a struct. It takes the Ends as an argument so that each row
        // runs on a fresh one.
        std::function<std::optional<std::string>(Ends&, int64_t)> typed;
    };
    // In the second row speed is 0 and still stands in the Record: a plain member is written even
    // at zero, and only an optional can be left out.
    const Row rows[] = {
        {"move", Record{{"to", Record{{"x", -3}, {"y", 7}}}, {"speed", 2}},
         [](Ends& e, int64_t s) {
             return e.requests.encode("move", e.move, Move{{-3, 7}, 2}, s);
         }},
        {"move", Record{{"to", Record{{"x", 5}}}, {"speed", 0}},  // an optional left out is not written
         [](Ends& e, int64_t s) {
             return e.requests.encode("move", e.move, Move{{5, std::nullopt}, 0}, s);
         }},
        {"ping", Record{}, [](Ends& e, int64_t s) { return e.requests.encode("ping", e.ping, Empty{}, s); }},
        {"poll", Record{}, [](Ends& e, int64_t s) { return e.requests.encode("poll", e.poll, Empty{}, s); }},
        {"note", Record{{"text", "多字节"}},
         [](Ends& e, int64_t s) { return e.requests.encode("note", e.note, Note{"多字节"}, s); }},
    };
    int64_t session = 40;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        // Two separate pairs of ends let both paths use the same session number without one seeing
        // the session the other opened.
        Ends dynamic, typed;
        ++session;
        auto expected = dynamic.requests.encode(row.message, row.fields, session);
        auto got = row.typed(typed, session);
        ASSERT_TRUE(expected && got);
        EXPECT_EQ(*got, *expected);
        // A typed request opens its session exactly as a Record request does.
        EXPECT_EQ(typed.client.isSessionOpen(session), dynamic.client.isSessionOpen(session));
    }
}

TEST(CodecTypedMessages, ARequestDecodedIntoItsStructIsAnsweredFromAStruct) {
    Ends e;
    auto body = e.requests.encode("move", e.move, Move{{4, std::nullopt}, 9}, 12);
    ASSERT_TRUE(body);

    // The tag in the header is enough to name the message, before any struct is chosen for it.
    BodyHeader h = e.server.peek(*body);
    ASSERT_EQ(h.kind, BodyHeader::Kind::Request) << h.error;
    EXPECT_EQ(h.name, "move");
    EXPECT_EQ(h.session, 12);

    Move in{{1, 1}, 1};  // members held from an earlier request are replaced
    std::string error;
    // The returned encoder remembers the message and the session of this request, so the answer
    // below needs neither of them passed in.
    std::optional<engine::AnswerEncoder> answer = e.server.decodeRequest(*body, e.move, in, &error);
    ASSERT_TRUE(answer) << error;
    // y was 1 before the call and is absent from the body, so it must be reset to nullopt and not
    // keep the old value.
    EXPECT_EQ(in, (Move{{4, std::nullopt}, 9}));
    ASSERT_TRUE(answer->expectsAnswer());
    EXPECT_EQ(answer->session(), 12);

    auto reply = answer->encode(e.moved, Moved{true});
    ASSERT_TRUE(reply);
    // An answer carries a session but no message tag. The name "move" comes from the request that
    // the client still has open under session 12.
    BodyHeader back = e.client.peek(*reply);
    ASSERT_EQ(back.kind, BodyHeader::Kind::Response) << back.error;
    EXPECT_EQ(back.name, "move");
    EXPECT_TRUE(e.client.isSessionOpen(12)) << "peeking closes nothing";
    // Written into its frame, the answer is the frame of the same body; refused where encode() refuses.
    auto frame = answer->encodeFrame(e.moved, Moved{true});
    ASSERT_TRUE(frame);
    // Framing the body in a separate step must give the same bytes as encoding straight into the
    // frame.
    EXPECT_EQ(*frame, *engine::packFrame(*reply));
    EXPECT_FALSE(answer->encodeFrame(e.polled, Point{1, 2}));
    // An encoder made by default belongs to no request, so it has nothing to answer.
    EXPECT_FALSE(engine::AnswerEncoder().encodeFrame(e.moved, Moved{true}));
    Moved out;
    // The return value is the session of the answer, which leads the caller back to its request.
    EXPECT_EQ(e.client.decodeAnswer(*reply, e.moved, out, &error), 12) << error;
    EXPECT_TRUE(out.ok);

    // A message that is never answered carries no session; its encoder answers nothing.
    auto noteBody = e.requests.encode("note", e.note, Note{"hi"}, 13);
    ASSERT_TRUE(noteBody);
    Note note;
    // The error argument may be left out.
    answer = e.server.decodeRequest(*noteBody, e.note, note);
    ASSERT_TRUE(answer);
    EXPECT_EQ(note.text, "hi");
    EXPECT_FALSE(answer->expectsAnswer());
    // 13 was passed to the encoder but is not recorded, since no answer would ever close it.
    EXPECT_FALSE(e.client.isSessionOpen(13));
}

TEST(CodecTypedMessages, ABindingOfAnotherMessageIsRefusedEverywhere) {
    Ends e;
    engine::LogCapture log;
    // Both requests have no fields: only the message tells the bindings apart.
    EXPECT_FALSE(e.requests.encode("ping", e.poll, Empty{}, 1));
    // This binding is of the plain type point, not of a message part, so it does not match the
    // request of move either.
    EXPECT_FALSE(e.requests.encode("move", RecordBinding<Move>(e.schema, "point"), Move{}, 2));
    EXPECT_EQ(e.client.openSessionCount(), 0u) << "a refused request opens no session";

    auto pingBody = e.requests.encode("ping", e.ping, Empty{}, 3);
    ASSERT_TRUE(pingBody);
    Empty empty;
    std::string error;
    // The receiving end makes the same check as the encoder, although both requests would decode
    // to the same empty struct.
    EXPECT_FALSE(e.server.decodeRequest(*pingBody, e.poll, empty, &error));
    EXPECT_EQ(error, "bad request 'ping': the binding is not of its request type");

    auto moveBody = e.requests.encode("move", e.move, Move{{1, 2}, 3}, 4);
    ASSERT_TRUE(moveBody);
    Note note{"kept?"};
    // The text was "kept?" before this call. Callers cannot count on old contents surviving a
    // refusal.
    EXPECT_FALSE(e.server.decodeRequest(*moveBody, e.note, note, &error));
    EXPECT_EQ(note.text, "") << "a refused decode leaves the bound members empty";

    Move move;
    auto answer = e.server.decodeRequest(*moveBody, e.move, move);
    ASSERT_TRUE(answer);
    // The answer encoder accepts only the response binding of the message it was made for, and
    // polled belongs to poll.
    EXPECT_FALSE(answer->encode(e.polled, Point{1, 2})) << "the answer of another message";
    EXPECT_TRUE(log.contains("not of its request type"));
    EXPECT_TRUE(log.contains("not of its response type"));
}

TEST(CodecTypedMessages, BadRequestBodiesAreRefusedWithDispatchsReason) {
    Ends e;
    const std::string good = e.requests.encode("move", e.move, Move{{1, 2}, 3}, 5).value();
    Move first;
    // This answer encoder is needed for the last row, which sends a response where a request is
    // expected.
    auto answered = e.server.decodeRequest(good, e.move, first);
    ASSERT_TRUE(answered);
    struct Row {
        const char* name;
        std::string body;
        bool asDispatch;  // the same reason as dispatch() gives
    };
    // The header starts with its field count and holds integers doubled: 0x7e is 126, so the tag
    // is 63, and 0x02 is tag 1, which is move with no message record after it. The last row has
    // two reasons: decodeRequest wants a request, while dispatch looks for an open session of that
    // number.
    const Row rows[] = {
        {"cut short in the message", good.substr(0, good.size() - 1), true},
        {"a byte after the message", good + std::string(1, '\0'), true},
        {"unknown tag 63", codec_test::bytes({0x01, 0x00, 0x7e, 0x00}), true},
        {"a header without its message", codec_test::bytes({0x01, 0x00, 0x02}), true},
        {"an answer, not a request", answered->encode(e.moved, Moved{true}).value(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The members start at 9 so that the comparison with an empty Move shows they were
        // cleared.
        Move out{{9, 9}, 9};
        std::string error;
        EXPECT_FALSE(e.server.decodeRequest(row.body, e.move, out, &error));
        EXPECT_EQ(out, Move{});
        EXPECT_FALSE(error.empty());
        // The same bytes go through the Record path, which must refuse them too and, where the row
        // says so, in the same words.
        Dispatched d = e.server.dispatch(row.body);
        EXPECT_EQ(d.kind, Dispatched::Kind::Invalid);
        if (row.asDispatch) {
            EXPECT_EQ(error, d.error);
        }
    }
}

TEST(CodecTypedMessages, PeekReadsTheHeaderOnly) {
    Ends e;
    // The message record is not looked at: a body cut inside it still peeks as its request.
    const std::string body = e.requests.encode("move", e.move, Move{{1, 2}, 3}, 6).value();
    // The two missing bytes belong to the message record. decodeRequest refuses a request cut
    // there, so a good peek does not promise that decoding will succeed.
    BodyHeader cut = e.server.peek(body.substr(0, body.size() - 2));
    EXPECT_EQ(cut.kind, BodyHeader::Kind::Request);
    EXPECT_EQ(cut.name, "move");

    struct Row {
        std::string body;
        const char* error;
    };
    // 0x0e is 14, which is session 7 doubled; this client has only session 6 open. The second body
    // has a header with no fields, so it is neither a request nor an answer to anything. The last
    // one announces five header fields and then ends.
    const Row rows[] = {
        {codec_test::bytes({0x01, 0x08, 0x0e, 0x00}), "an answer to session 7, which has no open request"},
        {codec_test::bytes({0x00, 0x00}), "an answer without a session number"},
        {codec_test::bytes({0x01, 0x00, 0x7e, 0x00}), "unknown message tag 63"},
        {codec_test::bytes({0x05}), ""},  // a bad header: the codec's own reason
    };
    for (const Row& row : rows) {
        BodyHeader h = e.client.peek(row.body);
        EXPECT_EQ(h.kind, BodyHeader::Kind::Invalid);
        EXPECT_FALSE(h.error.empty());
        // An empty text in the row means that only the presence of a reason is checked, not its
        // wording.
        if (*row.error) {
            EXPECT_EQ(h.error, row.error);
        }
    }
}

TEST(CodecTypedMessages, MessageBindingsAreMadeOnlyForPartsThatExist) {
    auto schema = codec_test::parseOrFail(kSchema);
    engine::LogCapture log;
    struct Row {
        const char* message;
        MessagePart part;
        bool valid;
        // -1 is also what an invalid binding gives, so isValid() has to be asked to tell the two
        // apart.
        int typeIndex;  // -1: no fields
        const char* problem;
    };
    const Row rows[] = {
        {"move", MessagePart::Request, true, schema->findMessage("move")->requestType, ""},
        {"ping", MessagePart::Request, true, -1, ""},
        {"poll", MessagePart::Response, true, schema->typeIndex("point"), ""},
        {"note", MessagePart::Response, false, -1, "the message is never answered"},
        {"nosuch", MessagePart::Request, false, -1, "no message 'nosuch'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        // Empty binds none of the fields, even for move. Leaving fields unbound is not a problem
        // in itself, and the binding stays valid.
        RecordBinding<Empty> b(schema, row.message, row.part);
        EXPECT_EQ(b.isValid(), row.valid);
        EXPECT_EQ(b.typeIndex(), row.typeIndex);
        if (*row.problem) {
            ASSERT_EQ(b.problems().size(), 1u);
            EXPECT_EQ(b.problems()[0], row.problem);
        } else {
            EXPECT_TRUE(b.problems().empty());
        }
    }
    // A request without fields reads past whatever fields a sender adds.
    RecordBinding<Empty> ping(schema, "ping", MessagePart::Request);
    // A bare message record without a header: two fields, an integer and the two-byte text "ok".
    // ping knows neither, so both must be stepped over.
    std::string body = codec_test::bytes({0x02, 0x00, 0x02, 0x0c, 0x02, 'o', 'k'});
    std::string_view in = body;
    Empty out;
    std::string error;
    EXPECT_TRUE(ping.decode(in, out, &error)) << error;
    EXPECT_TRUE(in.empty());
    std::string written;
    EXPECT_TRUE(ping.encode(out, written));
    // A record without fields still takes one byte, its field count of zero.
    EXPECT_EQ(written, codec_test::bytes({0x00}));

    // A member that does not fit is a problem of the binding, worded as logged.
    RecordBinding<Note> wrong(schema, "move", MessagePart::Request);
    // The field exists but is an integer, while the member is a string. The call does not stop the
    // program; the mismatch is kept in problems().
    wrong.field<&Note::text>("speed");
    ASSERT_EQ(wrong.problems().size(), 1u);
    EXPECT_EQ(wrong.problems()[0], "field 'speed' is an integer, the member a text");
    EXPECT_TRUE(log.contains(wrong.problems()[0]));
    // A field whose binding failed still counts as unbound, so speed is listed beside to.
    ASSERT_EQ(wrong.unboundFields().size(), 2u);
    EXPECT_EQ(wrong.unboundFields()[0]->name, "to");
}
