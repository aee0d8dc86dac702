// The schema language: what it accepts, and where it says a text is wrong.

#include <gtest/gtest.h>

#include "CodecTestSupport.h"
#include "engine/base/Log.h"

using engine::FieldKind;
using engine::Schema;
using engine::SchemaError;

// Parses one text that mixes the permitted forms, then checks the resulting tables. Types and
// messages refer to each other by index, and -1 stands for none.
TEST(CodecSchema, ReadsTypesMessagesAndBodies) {
    auto s = codec_test::parseOrFail(R"(
        # forward use of a type, fields out of order, inline and named bodies
        message fetch 9 { response : path }
        message measure 7 {
            response { ok 1 : boolean  length 0 : double }   # same line, no separators
            request  { route 0 : path }
        }
        message bye 300 { }
        type path {
            points 4 : list point
            name   0 : text
        }
        type point { x 0 : integer  y 1 : integer  list 2 : list integer  type 3 : integer }
    )");
    ASSERT_TRUE(s);
    const engine::SchemaType* path = s->findType("path");
    ASSERT_TRUE(path);
    ASSERT_EQ(path->fields.size(), 2u);
    // points is declared first but has number 4, so it lands at index 1. An index into fields is a
    // position, not a field number.
    EXPECT_EQ(path->fields[0].name, "name") << "fields are kept in number order";
    EXPECT_TRUE(path->fields[1].isList);
    EXPECT_EQ(path->fields[1].kind, FieldKind::Record);
    // path uses point before it is declared, so the index can be settled only after the later
    // declaration is known.
    EXPECT_EQ(path->fields[1].recordType, s->typeIndex("point"));
    const engine::SchemaType* point = s->findType("point");
    ASSERT_TRUE(point && point->findField("list") && point->findField("type"))
        << "keywords work as field names";

    const engine::SchemaMessage* fetch = s->findMessage("fetch");
    ASSERT_TRUE(fetch);
    // fetch gives only a response, so its request has no type and no fields.
    EXPECT_EQ(fetch->requestType, -1);
    EXPECT_EQ(fetch->responseType, s->typeIndex("path"));
    const engine::SchemaMessage* measure = s->findMessage("measure");
    ASSERT_TRUE(measure);
    // An inline body becomes a type of its own, named after the message and the part with a dot
    // between them.
    EXPECT_EQ(s->type(measure->requestType).name, "measure.request");
    // Number order holds in inline bodies too: length has number 0 and comes before ok, though it
    // is written second.
    EXPECT_EQ(s->type(measure->responseType).fields[0].kind, FieldKind::Double);
    // The tag is a number from the text, not a position: 300 has to lead to the third message.
    EXPECT_EQ(s->messageIndexByTag(300), s->messageIndex("bye"));
    EXPECT_FALSE(s->findMessage("bye")->expectsAnswer());
    EXPECT_EQ(s->messageIndex("nothing"), -1);
}

TEST(CodecSchema, ErrorsNameLineColumnAndWhatWasExpected) {
    // A wrong text with the place and the exact wording of its refusal. Lines and columns count
    // from 1.
    struct Row {
        const char* text;
        int line;
        int column;
        const char* message;
    };
    const Row rows[] = {
        {"type a {\n  x 0 integer\n}", 2, 7, "expected ':' after the field number, found 'integer'"},
        {"type a { x : integer }", 1, 12, "expected a field number, found ':'"},
        {"type a {\n  x 0 : integer\n", 3, 1, "expected a field name or '}', found the end of the text"},
        {"message m 1 {\n request { y 0 : point }\n}", 2, 18, "unknown type 'point'"},
        {"type a { x 0 : integer\n y 0 : text }", 2, 4, "field number 0 is used twice in 'a'"},
        {"type a { x 0 : integer x 1 : text }", 1, 24, "field 'x' appears twice in 'a'"},
        {"message m 1 {}\nmessage n 1 {}", 2, 11, "tag 1 is already used by 'm'"},
        {"message m 1 {}\nmessage m 2 {}", 2, 9, "message 'm' is defined twice"},
        {"type a {}\ntype a {}", 2, 6, "type 'a' is defined twice"},
        {"type text { }", 1, 6, "'text' is a built-in type"},
        {"type a { x 0 : list list }", 1, 21,
         "a list cannot hold lists; wrap the inner list in a record type"},
        {"type a { x 0 : integer @ }", 1, 24, "expected a field name or '}', found '@'"},
        {"type a { x 70000 : integer }", 1, 12, "a field number 70000 is above 65535"},
        {"type a { x 1a : integer }", 1, 12, "expected a field number, found the number 1a"},
        {"message m 1 { request : integer }", 1, 25, "a message body must be a record type, not 'integer'"},
        {"message m 1 { request {} request {} }", 1, 26, "'m' has two request types"},
        {"message m 1 { answer {} }", 1, 15, "expected 'request', 'response' or '}', found 'answer'"},
        {"# 灵械\nstruct a {}", 2, 1, "expected 'type' or 'message', found 'struct'"},
        {"type a { x 0 : }", 1, 16, "expected a field type, found '}'"},
        {"message m { }", 1, 11, "expected a message tag, found '{'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        SchemaError error;
        // A capture is made anew for each row, so an earlier row's log line cannot satisfy this
        // row's check.
        engine::LogCapture log;
        EXPECT_FALSE(Schema::parse(row.text, &error, "fixture.schema"));
        EXPECT_EQ(error.line, row.line) << error.text();
        EXPECT_EQ(error.column, row.column) << error.text();
        EXPECT_EQ(error.message, row.message);
        EXPECT_TRUE(log.contains("fixture.schema")) << "the refusal is logged with its origin";
    }
}

TEST(CodecSchema, ShippedSchemasDeclareTheHeaderAndThePushes) {
    auto c2s = codec_test::shippedSchema("c2s");
    auto s2c = codec_test::shippedSchema("s2c");
    ASSERT_TRUE(c2s && s2c);
    // Both directions must declare the same header, with type first and session second.
    for (const auto& schema : {c2s, s2c}) {
        const engine::SchemaType* header = schema->findType("package");
        ASSERT_TRUE(header);
        ASSERT_EQ(header->fields.size(), 2u);
        EXPECT_EQ(header->fields[0].name, "type");
        EXPECT_EQ(header->fields[1].name, "session");
    }
    // A push message with its fixed tag and whether the receiver has to answer it.
    struct Push {
        const char* name;
        int64_t tag;
        bool answered;
    };
    // Tags stand in the bytes in place of names, so a changed number would break the two ends even
    // with the name kept. heartbeat alone is answered.
    for (const Push& p :
         {Push{"heartbeat", 1, true}, Push{"chatting", 2, false}, Push{"alert_main", 3, false},
          Push{"offline_alert", 4, false}, Push{"logout_order", 5, false}}) {
        SCOPED_TRACE(p.name);
        const engine::SchemaMessage* m = s2c->findMessage(p.name);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->tag, p.tag);
        EXPECT_EQ(m->expectsAnswer(), p.answered);
    }
    const engine::SchemaType* subAttrs = c2s->findType("sub_attrs");
    ASSERT_TRUE(subAttrs);
    const char* firstFive[] = {"defence", "dodge", "strike", "critical", "spellpower"};
    // Fields are kept in number order, so comparing both name and number at index i shows that
    // these five hold numbers 0 to 4 with no gap.
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(subAttrs->fields[i].name, firstFive[i]);
        EXPECT_EQ(subAttrs->fields[i].number, i);
    }
    ASSERT_TRUE(c2s->findType("itemids"));
    EXPECT_FALSE(c2s->findMessage("quit")->expectsAnswer()) << "quit is sent without waiting for an answer";
}
