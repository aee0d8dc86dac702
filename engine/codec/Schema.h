#pragma once
// A parsed message schema: record types with numbered fields, and messages
// with a tag, an optional request type and an optional response type.
//
// The text language (docs/protocol.md has the full grammar):
//
//     # comment to the end of the line
//     type package {
//         type    0 : integer
//         session 1 : integer
//     }
//     type point {
//         x 0 : integer
//         y 1 : integer
//     }
//     type path {
//         name   0 : text
//         points 1 : list point     # list of a record type
//     }
//     message measure 7 {
//         request  { route 0 : path }
//         response { ok 0 : boolean  length 1 : double }
//     }
//     message fetch 8 { response : path }   # a named type
//     message bye 9 { }                     # no fields, never answered
//
// Field types: integer (64-bit), boolean, text (bytes), double, the name of a
// record type, or `list` followed by one of these. Types may be used before
// they are defined. A schema is immutable once parsed and shared by pointer.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FieldKind : uint8_t { Integer, Boolean, Text, Double, Record };

struct SchemaField {
    std::string name;
    uint32_t number = 0;  // 0 .. kMaxFieldNumber, unique in its type
    FieldKind kind = FieldKind::Integer;
    bool isList = false;
    int recordType = -1;  // index into Schema::types() when kind is Record
};

struct SchemaType {
    std::string name;                 // inline types are named "message.request" / "message.response"
    std::vector<SchemaField> fields;  // ascending field number

    const SchemaField* findField(std::string_view fieldName) const;  // nullptr when the type has none
};

struct SchemaMessage {
    std::string name;
    int64_t tag = 0;
    int requestType = -1;   // index into Schema::types(); -1: the request has no fields
    int responseType = -1;  // -1: the message is never answered
    bool expectsAnswer() const { return responseType >= 0; }
};

// Where and why a schema text was refused. Lines and columns count from 1;
// columns count bytes.
struct SchemaError {
    int line = 0;
    int column = 0;
    std::string message;
    std::string text() const;  // "line 3, column 12: expected ..."
};

class Schema {
public:
    static constexpr uint32_t kMaxFieldNumber = 65535;
    static constexpr int64_t kMaxTag = 2147483647;

    // Parses a schema text. On a fault returns nullptr, fills *error when given
    // and logs the error with `origin` (a file name, for the log line).
    static std::shared_ptr<const Schema> parse(std::string_view text, SchemaError* error = nullptr,
                                               std::string_view origin = "schema");

    const std::vector<SchemaType>& types() const { return types_; }
    const std::vector<SchemaMessage>& messages() const { return messages_; }
    // By index from this schema; an index out of range logs and gives an empty one.
    const SchemaType& type(int index) const {
        if (index >= 0 && static_cast<size_t>(index) < types_.size()) [[likely]]
            return types_[static_cast<size_t>(index)];
        return missingType(index);
    }
    const SchemaMessage& message(int index) const;

    // Lookups give -1 or nullptr on a miss; they do not log (callers decide).
    int typeIndex(std::string_view name) const;  // named types only
    int messageIndex(std::string_view name) const;
    int messageIndexByTag(int64_t tag) const;
    const SchemaType* findType(std::string_view name) const;
    const SchemaMessage* findMessage(std::string_view name) const;

private:
    friend class SchemaParser;

    const SchemaType& missingType(int index) const;  // logs; an empty type

    std::vector<SchemaType> types_;
    std::vector<SchemaMessage> messages_;
    std::map<std::string, int, std::less<>> typeByName_;
    std::map<std::string, int, std::less<>> messageByName_;
    std::map<int64_t, int> messageByTag_;
};

}  // namespace engine
