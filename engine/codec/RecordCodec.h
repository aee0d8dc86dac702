#pragma once
// The byte form of one record (docs/protocol.md, "Records").
//
// A record body is a varint count of the fields present, then one entry per
// present field in strictly ascending field number: a varint key
// (number * 8 + wire kind) and the payload of that kind. Absent fields are not
// written. Nested records and lists are length-prefixed, so a reader can skip
// a field it does not know, and every length is checked against the bytes
// that remain before anything is read or allocated.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/codec/Schema.h"
#include "engine/codec/Value.h"
#include "engine/codec/Wire.h"

namespace engine {

class RecordCodec {
public:
    // Records nested deeper than this are refused in both directions; the
    // outermost record of a message is depth 1.
    static constexpr int kMaxDepth = 32;

    // Wire kinds: the low three bits of an entry key. Lists carry the kind of
    // their elements in one byte (boolean elements use kFalse).
    enum WireKind : uint8_t {
        kInteger = detail::kWireInteger,  // zigzag varint
        kFalse = detail::kWireFalse,      // no payload
        kTrue = detail::kWireTrue,        // no payload
        kDouble = detail::kWireDouble,    // 8 bytes, IEEE-754 binary64, little-endian
        kText = detail::kWireText,        // varint length, bytes
        kRecord = detail::kWireRecord,    // varint length, record body
        kList = detail::kWireList,        // varint length, element kind byte, varint count, elements
    };

    // Appends the body of `fields` as type `typeIndex` of `schema` (-1: a type
    // with no fields). Refuses a field the type does not have, a value of the
    // wrong kind and nesting deeper than kMaxDepth: then returns false, leaves
    // `out` as it was and describes the fault in *error.
    static bool encode(const Schema& schema, int typeIndex, const Record& fields, std::string& out,
                       std::string* error);

    // Reads one record body from the front of `in` into `out` (replacing what
    // it held) and advances `in` past it.
    // Fields the type does not know are skipped; with typeIndex -1 every field
    // is. On bad bytes returns false, leaves `out` empty and `in` as it was,
    // and describes the fault in *error, with its byte offset counted from the
    // start of `in` plus `offsetBase`.
    static bool decode(const Schema& schema, int typeIndex, std::string_view& in, Record& out,
                       std::string* error, size_t offsetBase = 0);

    // Helpers shared with the message header.
    static void writeVarint(std::string& out, uint64_t v);
    static uint64_t zigzag(int64_t v) { return detail::zigzag(v); }
    static int64_t unzigzag(uint64_t v) { return detail::unzigzag(v); }
};

}  // namespace engine
