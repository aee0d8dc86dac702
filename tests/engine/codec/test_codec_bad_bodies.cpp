// Bodies that are cut short, announce more than they hold, or are plain
// garbage: each is refused with a reason, and nothing is read past the body
// (the sanitizer build runs this suite).

#include <gtest/gtest.h>

#include <random>

#include "ProbeSchema.h"

using codec_test::bytes;
using engine::Dispatched;
using engine::Record;

namespace {

// Header of a "probe" request (tag 1) with session 1.
const std::string kRequestHeader = bytes({0x02, 0x00, 0x02, 0x08, 0x02});

// Fills all ten fields of the probe type, so a cut or changed byte can land in any kind of value.
// 300 and -70000 take more than one byte each, and the lists hold an empty text and an empty
// record as edge cases.
Record richProbe() {
    return Record{{"n", -5},
                  {"t", "灵械"},
                  {"b", true},
                  {"d", 2.5},
                  {"r", Record{{"a", 1}, {"b", "x"}}},
                  {"ln", engine::List{1, 300, -70000}},
                  {"lt", engine::List{"", "abc"}},
                  {"lb", engine::List{true, false}},
                  {"ld", engine::List{0.5, -1.0}},
                  {"lr", engine::List{Record{}, Record{{"a", 9}}}}};
}

}  // namespace

// Each body is fed to a real host, and the reason has to come back in the result's error text,
// with the path of the field where the row expects one.
TEST(CodecBadBody, MalformedBodiesAreRefusedWithTheirReason) {
    struct Row {
        const char* name;
        std::string body;
        const char* reason;
    };
    const std::string h = kRequestHeader;
    // A field key is number * 8 + wire kind: 0x0c is field 1 as text (kind 4), 0x25 is field 4 as
    // a record (kind 5). Integers are zigzag varints, so 0x0e is 7 and 0x14 is 10. A list gives
    // its byte length, element kind and count: in 0x2e 0x03 0x00 0xff 0x7f the count is 127 + 127
    // * 128 = 16383, far more than the 3 bytes announced. The key 0x80 0x97 0x22 is 560000, which
    // is 70000 * 8.
    const Row rows[] = {
        {"empty body", "", "field count is cut short"},
        {"header count without fields", bytes({0x01}), "field count 1 exceeds the bytes left"},
        {"header without the message", h, "bad request 'probe'"},
        {"unknown tag", bytes({0x01, 0x00, 0x0e, 0x00}), "unknown message tag 7"},
        {"header tag as text", bytes({0x01, 0x04, 0x00, 0x00}),
         "header.type: expected an integer, found text"},
        {"text longer than the body", h + bytes({0x01, 0x0c, 0x7f, 'a', 'b'}), "text of 127 bytes exceeds"},
        {"length of 2^64-1",
         h + bytes({0x01, 0x0c, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}), "exceeds"},
        {"integer over 64 bits",
         h + bytes({0x01, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f}),
         "overflows 64 bits"},
        {"integer cut short", h + bytes({0x01, 0x00, 0xff}), "an integer is cut short"},
        {"text where an integer belongs", h + bytes({0x01, 0x04, 0x00}),
         "probe.n: expected an integer, found text"},
        {"unknown wire kind", h + bytes({0x01, 0x7f}), "unknown wire kind 7"},
        {"fields out of order", h + bytes({0x02, 0x50, 0x00, 0x48, 0x00}), "field 9 follows field 10"},
        {"field repeated", h + bytes({0x02, 0x00, 0x02, 0x00, 0x02}), "field 0 follows field 0"},
        {"field number out of range", h + bytes({0x01, 0x80, 0x97, 0x22, 0x00}),
         "field number 70000 is out of range"},
        {"list count beyond its bytes", h + bytes({0x01, 0x2e, 0x03, 0x00, 0xff, 0x7f}),
         "list count 16383 exceeds"},
        {"list of the wrong element kind", h + bytes({0x01, 0x2e, 0x02, 0x04, 0x00}),
         "list elements are text, expected integer"},
        {"boolean element not 0 or 1", h + bytes({0x01, 0x3e, 0x03, 0x01, 0x01, 0x02}), "must be 0 or 1"},
        {"record with bytes left inside", h + bytes({0x01, 0x25, 0x02, 0x00, 0x00}),
         "1 unread bytes at the end"},
        {"record longer than the body", h + bytes({0x01, 0x25, 0x05, 0x00}), "a record of 5 bytes exceeds"},
        {"double cut short", h + bytes({0x01, 0x1b, 0x00, 0x00, 0x00}), "a double is cut short"},
        {"doubles beyond their bytes", h + bytes({0x01, 0x46, 0x03, 0x03, 0x01, 0x00}),
         "probe.ld: list count 1 exceeds"},
        {"list element cut short", h + bytes({0x01, 0x36, 0x03, 0x04, 0x01, 0x05}),
         "probe.lt[0]: a text of 5 bytes exceeds"},
        {"bytes after the message", h + bytes({0x00, 0x00}), "1 bytes after the end of the message"},
        {"answer without a session", bytes({0x00, 0x00}), "an answer without a session number"},
        {"answer to a session never sent", bytes({0x01, 0x08, 0x14, 0x00}),
         "session 10, which has no open request"},
    };
    // One host takes all the rows in turn, so a refused body must leave it able to judge the next
    // one.
    codec_test::ProbeLoop loop;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Dispatched d = loop.host.dispatch(row.body);
        EXPECT_EQ(d.kind, Dispatched::Kind::Invalid);
        EXPECT_NE(d.error.find(row.reason), std::string::npos) << d.error;
    }
}

TEST(CodecBadBody, EveryCutOfAValidBodyIsRefused) {
    codec_test::ProbeLoop loop;
    auto body = loop.requests.encode("probe", richProbe(), 1);
    ASSERT_TRUE(body);
    // The whole body has to be accepted first; otherwise the refusals below could have another
    // cause than the cut.
    ASSERT_EQ(loop.host.dispatch(*body).kind, Dispatched::Kind::Request);
    // Runs from the empty body to the one lacking only its last byte. Counts and lengths stand
    // before what they describe, so any missing tail leaves an announcement unmet.
    for (size_t n = 0; n < body->size(); ++n) {
        // A copy of exactly n bytes, so the sanitizer sees any read past it.
        std::string cut = body->substr(0, n);
        Dispatched d = loop.host.dispatch(cut);
        EXPECT_EQ(d.kind, Dispatched::Kind::Invalid) << "cut at " << n;
    }
}

TEST(CodecBadBody, GarbageAndFlippedBytesNeverCrash) {
    codec_test::ProbeLoop loop;
    auto valid = loop.requests.encode("probe", richProbe(), 1);
    ASSERT_TRUE(valid);
    // A fixed seed gives the same 4000 bodies on every run, so a failing round can be repeated.
    std::mt19937 rng(12345);
    size_t decoded = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string body;
        // Odd rounds use pure noise of 0 to 63 bytes, which mostly tries the header. Even rounds
        // overwrite one to three bytes of a valid body, which gets past the header more often and
        // reaches the fields.
        if (i % 2) {
            body.resize(rng() % 64);
            for (char& c : body) c = static_cast<char>(rng());
        } else {
            body = *valid;
            for (int flips = 1 + static_cast<int>(rng() % 3); flips > 0; --flips)
                body[rng() % body.size()] = static_cast<char>(rng());
        }
        Dispatched d = loop.host.dispatch(body);
        // Either outcome is allowed, since an overwritten byte may keep its value or turn into
        // another valid one. Only a refusal without a reason fails here.
        if (d.kind == Dispatched::Kind::Invalid) {
            EXPECT_FALSE(d.error.empty());
        } else {
            ++decoded;
        }
    }
    // At least one body must have been refused, or the rounds would have shown nothing about
    // refusals.
    EXPECT_LT(decoded, 4000u);
}
