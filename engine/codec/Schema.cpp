/*
 * Parses a schema text into a Schema and answers lookups on the result. Lexer cuts the text into
 * tokens, SchemaParser holds one token of lookahead and appends types and messages to the Schema,
 * and the name and tag maps store indexes into those two vectors. Record types named in fields or
 * message bodies are noted as references and turned into indexes once the text has ended; only
 * then are the fields sorted by number. A fault anywhere is thrown as ParseFault and becomes a log
 * line, a SchemaError and a null result in Schema::parse.
 */
#include "engine/codec/Schema.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/base/Log.h"

namespace engine {

std::string SchemaError::text() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

const SchemaField* SchemaType::findField(std::string_view fieldName) const {
    for (const SchemaField& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const SchemaType& Schema::missingType(int index) const {
    // Static, so the returned reference stays valid after the call; all misses share this one type
    // without fields.
    static const SchemaType none;
    logf("codec: no type %d in a schema of %zu types", index, types_.size());
    return none;
}

const SchemaMessage& Schema::message(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < messages_.size()) [[likely]]
        return messages_[static_cast<size_t>(index)];
    static const SchemaMessage none;
    logf("codec: no message %d in a schema of %zu messages", index, messages_.size());
    return none;
}

int Schema::typeIndex(std::string_view name) const {
    // The maps compare with std::less<>, so a string_view is looked up without building a string.
    auto it = typeByName_.find(name);
    return it == typeByName_.end() ? -1 : it->second;
}

int Schema::messageIndex(std::string_view name) const {
    auto it = messageByName_.find(name);
    return it == messageByName_.end() ? -1 : it->second;
}

int Schema::messageIndexByTag(int64_t tag) const {
    auto it = messageByTag_.find(tag);
    return it == messageByTag_.end() ? -1 : it->second;
}

const SchemaType* Schema::findType(std::string_view name) const {
    int i = typeIndex(name);
    return i < 0 ? nullptr : &types_[static_cast<size_t>(i)];
}

const SchemaMessage* Schema::findMessage(std::string_view name) const {
    int i = messageIndex(name);
    return i < 0 ? nullptr : &messages_[static_cast<size_t>(i)];
}

namespace {

// Thrown by SchemaParser::fail and caught in Schema::parse. It owns its message, since tokens only
// view the text.
struct ParseFault {
    int line;
    int column;
    std::string message;
};

enum class Tok { Name, Number, LBrace, RBrace, Colon, End, Bad };

// `text` views the schema text and must not outlive it; names that are kept are copied into
// strings. A default token is the End token.
struct Token {
    Tok kind = Tok::End;
    std::string_view text;
    int line = 1;
    int column = 1;
};

std::string describe(const Token& t) {
    switch (t.kind) {
        case Tok::End:
            return "the end of the text";
        case Tok::Name:
            return "'" + std::string(t.text) + "'";
        case Tok::Number:
            return "the number " + std::string(t.text);
        case Tok::Bad: {
            // Unsigned, so that bytes from 0x80 up compare and print as positive values. '%' is
            // quoted as it is, while a control byte such as 7 becomes "the byte 0x07".
            unsigned char c = static_cast<unsigned char>(t.text.empty() ? 0 : t.text[0]);
            if (c >= 0x21 && c < 0x7f) return "'" + std::string(t.text) + "'";
            char buf[24];
            std::snprintf(buf, sizeof buf, "the byte 0x%02x", c);
            return buf;
        }
        default:
            return "'" + std::string(t.text) + "'";
    }
}

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    Token next() {
        // Skipped before the position is noted, so that line and column are those of the token's
        // first byte.
        skipSpaceAndComments();
        Token t;
        t.line = line_;
        t.column = column_;
        // At the end each further call gives End again, so the parser may keep asking.
        if (pos_ >= text_.size()) return t;
        char c = text_[pos_];
        size_t start = pos_;
        if (isNameStart(c)) {
            while (pos_ < text_.size() && isNameChar(text_[pos_])) advance();
            t.kind = Tok::Name;
        } else if (c >= '0' && c <= '9') {
            while (pos_ < text_.size() && isNameChar(text_[pos_])) advance();  // "12ab" is one bad number
            t.kind = Tok::Number;
        } else {
            // One byte is consumed even when no token starts with it; the lexer never faults
            // itself and leaves a Bad token for the parser to report.
            advance();
            t.kind = c == '{' ? Tok::LBrace : c == '}' ? Tok::RBrace : c == ':' ? Tok::Colon : Tok::Bad;
        }
        t.text = text_.substr(start, pos_ - start);
        return t;
    }

private:
    // The cast matters: std::isalpha and std::isalnum are undefined for negative values other than
    // EOF, which a plain char may hold.
    static bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
    static bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

    // Needs pos_ inside the text. Moving pos_ only through here keeps line_ and column_ in step
    // with it.
    void advance() {
        if (text_[pos_] == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        ++pos_;
    }

    void skipSpaceAndComments() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '#') {
                while (pos_ < text_.size() && text_[pos_] != '\n') advance();
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                advance();
            } else {
                break;
            }
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};

bool isBuiltinTypeName(std::string_view n) {
    return n == "integer" || n == "boolean" || n == "text" || n == "double" || n == "list";
}

}  // namespace

// Recursive descent over the token stream; faults unwind as ParseFault.
class SchemaParser {
public:
    // From here on tok_ is the next token not yet taken, which the parse methods test before they
    // consume it.
    explicit SchemaParser(std::string_view text) : lexer_(text) { tok_ = lexer_.next(); }

    std::shared_ptr<Schema> run() {
        auto schema = std::make_shared<Schema>();
        schema_ = schema.get();
        while (tok_.kind != Tok::End) {
            if (isKeyword("type")) {
                parseTypeDefinition();
            } else if (isKeyword("message")) {
                parseMessage();
            } else {
                fail(tok_, "expected 'type' or 'message', found " + describe(tok_));
            }
        }
        // Has to wait for the end of the text, because a type may be used above its definition.
        resolveReferences();
        return schema;
    }

private:
    // A record-type name used before it is known; resolved once the whole text is read.
    struct Reference {
        int type;       // the type holding the field, or -1 for a message body
        size_t field;   // index in that type's field list (before sorting)
        int message;    // for message bodies: the message index
        bool response;  // for message bodies: which body
        std::string name;
        // Kept so that an unknown type can be reported where it was written, though it is found
        // only after the whole text is read.
        Token at;
    };

    [[noreturn]] void fail(const Token& at, std::string message) {
        throw ParseFault{at.line, at.column, std::move(message)};
    }

    // Keywords are ordinary names to the lexer and count only where the parser asks for them, so a
    // field may be called `type`.
    bool isKeyword(std::string_view word) const { return tok_.kind == Tok::Name && tok_.text == word; }

    Token take() {
        Token t = tok_;
        tok_ = lexer_.next();
        return t;
    }

    Token expect(Tok kind, const char* what) {
        if (tok_.kind != kind) fail(tok_, std::string("expected ") + what + ", found " + describe(tok_));
        return take();
    }

    // Reads a decimal from 0 to `max`. The limit is tested after each digit, so v never passes max
    // * 10 + 9 and cannot overflow: with max 65535, "65536" goes 6, 65, 655, 6553, 65536 and is
    // refused. Leading zeros are accepted.
    int64_t parseNumber(const char* what, int64_t max) {
        Token t = expect(Tok::Number, what);
        int64_t v = 0;
        for (char c : t.text) {
            if (c < '0' || c > '9') fail(t, std::string("expected ") + what + ", found " + describe(t));
            v = v * 10 + (c - '0');
            if (v > max)
                fail(t, std::string(what) + " " + std::string(t.text) + " is above " + std::to_string(max));
        }
        return v;
    }

    int addType(std::string name) {
        // Growing types_ may move its elements, so callers keep the returned index, not a
        // reference from before the call.
        schema_->types_.push_back(SchemaType{std::move(name), {}});
        return static_cast<int>(schema_->types_.size() - 1);
    }

    void parseTypeDefinition() {
        take();  // 'type'
        Token name = expect(Tok::Name, "a type name");
        if (isBuiltinTypeName(name.text)) fail(name, "'" + std::string(name.text) + "' is a built-in type");
        if (schema_->typeByName_.count(name.text))
            fail(name, "type '" + std::string(name.text) + "' is defined twice");
        int index = addType(std::string(name.text));
        schema_->typeByName_.emplace(std::string(name.text), index);
        parseFieldBlock(index);
    }

    // '{' { field } '}'
    void parseFieldBlock(int typeIndex) {
        expect(Tok::LBrace, "'{'");
        while (tok_.kind != Tok::RBrace) {
            if (tok_.kind == Tok::End) fail(tok_, "expected a field name or '}', found " + describe(tok_));
            parseField(typeIndex);
        }
        take();  // fields stay in declaration order until resolveReferences() sorts them
    }

    void parseField(int typeIndex) {
        Token name = expect(Tok::Name, "a field name or '}'");
        // Kept for the duplicate check below, which runs once the field's type has been read but
        // points at the number.
        Token numberTok = tok_;
        auto number = static_cast<uint32_t>(parseNumber("a field number", Schema::kMaxFieldNumber));
        expect(Tok::Colon, "':' after the field number");
        SchemaField field;
        field.name = std::string(name.text);
        field.number = number;
        if (isKeyword("list")) {
            take();
            field.isList = true;
        }
        Token typeTok = expect(Tok::Name, field.isList ? "an element type after 'list'" : "a field type");
        std::string_view tn = typeTok.text;
        if (tn == "list") fail(typeTok, "a list cannot hold lists; wrap the inner list in a record type");
        auto& type = schema_->types_[static_cast<size_t>(typeIndex)];
        for (const SchemaField& f : type.fields) {
            if (f.name == field.name)
                fail(name, "field '" + field.name + "' appears twice in '" + type.name + "'");
            if (f.number == number)
                fail(numberTok,
                     "field number " + std::to_string(number) + " is used twice in '" + type.name + "'");
        }
        if (tn == "integer") {
            field.kind = FieldKind::Integer;
        } else if (tn == "boolean") {
            field.kind = FieldKind::Boolean;
        } else if (tn == "text") {
            field.kind = FieldKind::Text;
        } else if (tn == "double") {
            field.kind = FieldKind::Double;
        } else {
            field.kind = FieldKind::Record;
            // fields.size() is the place this field takes at the push_back below. Its recordType
            // stays -1 until the reference is resolved.
            references_.push_back(
                Reference{typeIndex, type.fields.size(), -1, false, std::string(tn), typeTok});
        }
        type.fields.push_back(std::move(field));
    }

    void parseMessage() {
        take();  // 'message'
        Token name = expect(Tok::Name, "a message name");
        std::string messageName(name.text);
        if (schema_->messageByName_.count(messageName))
            fail(name, "message '" + messageName + "' is defined twice");
        Token tagTok = tok_;
        int64_t tag = parseNumber("a message tag", Schema::kMaxTag);
        if (schema_->messageByTag_.count(tag))
            fail(tagTok, "tag " + std::to_string(tag) + " is already used by '" +
                             schema_->messages_[static_cast<size_t>(schema_->messageByTag_[tag])].name + "'");
        int messageIndex = static_cast<int>(schema_->messages_.size());
        // Added with both bodies at -1 before they are parsed, since parseMessageBody fills them
        // in by index. An empty block leaves both so.
        schema_->messages_.push_back(SchemaMessage{messageName, tag, -1, -1});
        schema_->messageByName_.emplace(messageName, messageIndex);
        schema_->messageByTag_.emplace(tag, messageIndex);

        expect(Tok::LBrace, "'{' after the message tag");
        // The two bodies may come in either order and each may be absent, but neither may appear
        // twice.
        bool seenRequest = false, seenResponse = false;
        while (tok_.kind != Tok::RBrace) {
            if (!isKeyword("request") && !isKeyword("response"))
                fail(tok_, "expected 'request', 'response' or '}', found " + describe(tok_));
            Token which = take();
            bool response = which.text == "response";
            bool& seen = response ? seenResponse : seenRequest;
            if (seen) fail(which, "'" + messageName + "' has two " + std::string(which.text) + " types");
            seen = true;
            parseMessageBody(messageIndex, response);
        }
        take();
    }

    // Either an inline field block or ': type_name'.
    void parseMessageBody(int messageIndex, bool response) {
        SchemaMessage& m = schema_->messages_[static_cast<size_t>(messageIndex)];
        if (tok_.kind == Tok::Colon) {
            take();
            Token typeTok = expect(Tok::Name, "a record type name");
            // Refused here to say why; built-in names are never defined as types, so resolving one
            // would only report an unknown type.
            if (isBuiltinTypeName(typeTok.text))
                fail(typeTok,
                     "a message body must be a record type, not '" + std::string(typeTok.text) + "'");
            references_.push_back(
                Reference{-1, 0, messageIndex, response, std::string(typeTok.text), typeTok});
            return;
        }
        const char* which = response ? "response" : "request";
        if (tok_.kind != Tok::LBrace)
            fail(tok_, std::string("expected '{' or ':' after '") + which + "', found " + describe(tok_));
        // The lexer never puts a dot in a name, so "measure.request" cannot equal a declared type.
        // It is not entered in typeByName_ either, so name lookups do not find it.
        int index = addType(m.name + "." + which);
        (response ? m.responseType : m.requestType) = index;  // types_ grew, messages_ did not
        parseFieldBlock(index);
    }

    void resolveReferences() {
        // Must finish before the sort below, because r.field counts in declaration order. Given `b
        // 5 : point` and then `a 1 : integer`, the reference holds 0, but after sorting b stands
        // at 1.
        for (const Reference& r : references_) {
            int target = schema_->typeIndex(r.name);
            if (target < 0) fail(r.at, "unknown type '" + r.name + "'");
            if (r.type >= 0) {
                schema_->types_[static_cast<size_t>(r.type)].fields[r.field].recordType = target;
            } else {
                SchemaMessage& m = schema_->messages_[static_cast<size_t>(r.message)];
                (r.response ? m.responseType : m.requestType) = target;
            }
        }
        for (SchemaType& t : schema_->types_) {
            // Numbers are unique within a type, so there are no ties and the order is fully
            // determined.
            std::sort(t.fields.begin(), t.fields.end(),
                      [](const SchemaField& a, const SchemaField& b) { return a.number < b.number; });
        }
    }

    Lexer lexer_;
    Token tok_;
    // Borrowed from the shared_ptr that run() holds and returns.
    Schema* schema_ = nullptr;
    std::vector<Reference> references_;
};

std::shared_ptr<const Schema> Schema::parse(std::string_view text, SchemaError* error,
                                            std::string_view origin) {
    // Only ParseFault is turned into a null result; other exceptions, such as std::bad_alloc, pass
    // through to the caller.
    try {
        SchemaParser parser(text);
        return parser.run();
    } catch (const ParseFault& f) {
        SchemaError e{f.line, f.column, f.message};
        // Logged before `e` is moved into *error. When parsing succeeds, *error is left untouched.
        logf("codec: %.*s refused: %s", static_cast<int>(origin.size()), origin.data(), e.text().c_str());
        if (error) *error = std::move(e);
        return nullptr;
    }
}

}  // namespace engine
