/*
 * Loads schemas for the codec tests and builds records to send through them. A test gets a schema
 * from shippedSchema() or parseOrFail(), then passes it with a type index and a seed to
 * sampleRecord(), which walks the type's fields and, through sampleValue(), either goes down into
 * a nested record or takes a scalar. The values follow from the seed alone, so a failure repeats
 * with the same data. Both schema helpers report a failure and still return, so the caller must be
 * ready for a null schema.
 */
#pragma once
// Helpers for the codec suites: the shipped schemas and sample values that
// fill every field of a type.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "engine/codec/Schema.h"
#include "engine/codec/Value.h"

namespace codec_test {

// Binary mode keeps line ends as they are on every platform. A file that can't be opened gives an
// empty string and no error, so callers check for that.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Bytes as two-digit hex numbers, one space between.
inline std::string hex(const std::string& s) {
    std::string out;
    // Two digits, a space and the closing zero fill the four bytes. The loop variable is unsigned
    // so that 0xff prints as "ff" and is not sign-extended.
    char buf[4];
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%02x ", c);
        out += buf;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

inline std::shared_ptr<const engine::Schema> shippedSchema(const char* name) {
    std::string path = std::string(RK_RES_DIR) + "/proto/" + name + ".schema";
    std::string text = readFile(path);
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_FALSE(text.empty()) << path;
    engine::SchemaError error;
    auto schema = engine::Schema::parse(text, &error, path);
    EXPECT_TRUE(schema) << path << ": " << error.text();
    return schema;
}

inline std::shared_ptr<const engine::Schema> parseOrFail(const std::string& text) {
    engine::SchemaError error;
    auto schema = engine::Schema::parse(text, &error);
    EXPECT_TRUE(schema) << error.text();
    return schema;
}

// Distinct values per field, at the edges of each kind: the 64-bit extremes,
// negative numbers, multi-byte UTF-8 and bytes that are not text at all.
inline engine::Value sampleScalar(engine::FieldKind kind, uint32_t seed) {
    using engine::FieldKind;
    switch (kind) {
        case FieldKind::Integer: {
            static const int64_t values[] = {0,
                                             -1,
                                             1,
                                             127,
                                             128,
                                             -300,
                                             65535,
                                             1LL << 40,
                                             std::numeric_limits<int64_t>::max(),
                                             std::numeric_limits<int64_t>::min()};
            // The seed wraps round the ten values: 33 picks index 3, which is 127, and 40 picks 0.
            return engine::Value(values[seed % (sizeof values / sizeof values[0])]);
        }
        case FieldKind::Boolean:
            return engine::Value(seed % 2 == 0);
        case FieldKind::Double:
            return engine::Value(seed % 2 ? -0.1 * seed : 1e300);
        case FieldKind::Text:
            switch (seed % 4) {
                case 0:
                    return engine::Value("");
                case 1:
                    return engine::Value("灵械师" + std::to_string(seed));
                case 2:
                    return engine::Value("windows" + std::to_string(seed));
                default:
                    // The length is given because the text starts with a zero byte, at which a
                    // plain C string would end.
                    return engine::Value(std::string("\0\xff\x80 bytes", 9));
            }
        case FieldKind::Record:
            break;
    }
    return engine::Value();
}

// Declared ahead because sampleValue() and sampleRecord() call each other. The default depth may
// be stated only once, so it stands here.
inline engine::Record sampleRecord(const engine::Schema& schema, int typeIndex, uint32_t seed, int depth = 1);

inline engine::Value sampleValue(const engine::Schema& schema, const engine::SchemaField& f, uint32_t seed,
                                 int depth) {
    if (f.kind == engine::FieldKind::Record) {
        // Stops types that contain themselves: from depth 6 on, a nested record is left empty.
        if (depth >= 6) return engine::Value(engine::Record());
        return engine::Value(sampleRecord(schema, f.recordType, seed, depth + 1));
    }
    return sampleScalar(f.kind, seed);
}

// Every field present; lists hold two elements.
inline engine::Record sampleRecord(const engine::Schema& schema, int typeIndex, uint32_t seed, int depth) {
    engine::Record r;
    if (typeIndex < 0) return r;
    for (const engine::SchemaField& f : schema.type(typeIndex).fields) {
        // Mixes the field number in so that neighbours differ: seed 1 and field 2 give 33. A
        // list's second element uses 33 + 7 = 40, which changes integers, booleans and texts
        // alike.
        uint32_t s = seed * 31 + f.number;
        if (f.isList) {
            engine::List items;
            items.push_back(sampleValue(schema, f, s, depth));
            items.push_back(sampleValue(schema, f, s + 7, depth));
            r.set(f.name, engine::Value(std::move(items)));
        } else {
            r.set(f.name, sampleValue(schema, f, s, depth));
        }
    }
    return r;
}

}  // namespace codec_test
