#pragma once
// The two message schemas of the game server, parsed by the session when it is made, from
// "proto/c2s.schema" and "proto/s2c.schema" through the search paths (so a hot
// update can shadow them):
//   c2s: the requests the client sends and the answers it receives;
//   s2c: the pushes the server sends unasked and the client's answers.
// Both start with the header type `package`. A schema that cannot be read or
// parsed is logged and left null; the session then refuses to encode.

#include <memory>

#include "engine/codec/Schema.h"

inline constexpr const char* PROTO_HEADER_TYPE = "package";

struct proto_schemas {
    std::shared_ptr<const engine::Schema> c2s;
    std::shared_ptr<const engine::Schema> s2c;

    // Reads and parses both files now.
    static proto_schemas load();
};
