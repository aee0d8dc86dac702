#pragma once
// A small schema with a field of every kind, a list of every kind and a
// recursive type, for the suites that look at single bytes.

#include "CodecTestSupport.h"
#include "engine/codec/MessageHost.h"

namespace codec_test {

inline const char* kProbeSchema = R"(
type header { type 0 : integer  session 1 : integer }
type inner { a 0 : integer  b 1 : text }
type probe {
    n  0 : integer
    t  1 : text
    b  2 : boolean
    d  3 : double
    r  4 : inner
    ln 5 : list integer
    lt 6 : list text
    lb 7 : list boolean
    ld 8 : list double
    lr 9 : list inner
}
type node { child 0 : node  leaf 1 : integer  kids 2 : list node }
message probe 1 { request : probe  response : probe }
message deep 2 { request : node }
)";

// One host that sends and receives the probe schema.
struct ProbeLoop {
    std::shared_ptr<const engine::Schema> schema = parseOrFail(kProbeSchema);
    engine::MessageHost host{schema, "header"};
    engine::RequestEncoder requests = host.attach(schema);
};

inline std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

}  // namespace codec_test
