// Fuzz target over everything the codec reads from the network: the frame
// reader and the dispatch of bodies by both ends (the client's host over the
// server-to-client schema, the server's over the client-to-server one).
//
// Input: one control byte, then wire bytes. The low four bits of the control
// byte + 1 are the piece size in which the wire is fed to the frame reader.
// Every body that comes out, and the whole wire taken as one body, goes to
// both hosts. Each host holds an open session for every message it sends that
// expects an answer, numbered by the message's tag, so answers decode too.
//
// Beyond "no crash, no read outside the input", every body that decodes must
// re-encode with its type, and re-encoding what that decodes to must give the
// same bytes again.
//
// The wire is also read as a record body by the bindings of the message
// catalogue that the high four bits of the control byte pick (the messages
// whose place modulo 16 they are), once through the straight reader and once
// by the walk, each into a struct holding what the last input decoded to:
// both must accept or refuse alike, with the same bytes taken, the same error
// and equal structs, and an accepted struct must write the same bytes both ways
// (an answer also into its frame). A second frame reader hands out views of
// the bodies, which must be the bodies the first one copies out.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/codec/Frame.h"
#include "engine/codec/MessageHost.h"
#include "engine/codec/RecordCodec.h"
#include "proto/Catalogue.h"

using engine::Dispatched;
using engine::MessageHost;
using engine::Record;
using engine::RecordCodec;
using engine::Schema;

namespace {

std::shared_ptr<const Schema> load(const char* name) {
    std::ifstream in(std::string(RK_RES_DIR) + "/proto/" + name + ".schema");
    std::ostringstream s;
    s << in.rdbuf();
    auto schema = Schema::parse(s.str());
    if (!schema) std::abort();
    return schema;
}

// Hosts live across inputs; before each input their open sessions are put back
// as they were, so that no input depends on an earlier one.
struct Ends {
    std::shared_ptr<const Schema> c2s = load("c2s");
    std::shared_ptr<const Schema> s2c = load("s2c");
    MessageHost client{s2c, "package"};
    MessageHost server{c2s, "package"};
    engine::RequestEncoder requests = client.attach(c2s);
    engine::RequestEncoder pushes = server.attach(s2c);
    size_t clientSessions = openSessions(*c2s, requests);
    size_t serverSessions = openSessions(*s2c, pushes);

    static size_t openSessions(const Schema& outgoing, const engine::RequestEncoder& encoder) {
        size_t n = 0;
        for (const engine::SchemaMessage& m : outgoing.messages()) {
            if (!m.expectsAnswer()) continue;
            if (!encoder.encode(m.name, Record{}, m.tag)) std::abort();
            ++n;
        }
        return n;
    }

    void restore() {
        if (client.openSessionCount() != clientSessions) openSessions(*c2s, requests);
        if (server.openSessionCount() != serverSessions) openSessions(*s2c, pushes);
    }
};

Ends& ends() {
    static Ends e;
    return e;
}

struct Typed {
    proto::Catalogue straight{ends().c2s, ends().s2c};
    proto::Catalogue walk{ends().c2s, ends().s2c, proto::Catalogue::Paths::Walk};
};

Typed& typed() {
    static Typed t;
    return t;
}

template <class T>
bool differ(const engine::RecordBinding<T>& straight, const engine::RecordBinding<T>& walk,
            std::string_view bytes) {
    static T last;
    T a = last;
    T b = last;
    std::string_view inA = bytes;
    std::string_view inB = bytes;
    std::string errorA, errorB;
    const bool okA = straight.decode(inA, a, &errorA);
    const bool okB = walk.decode(inB, b, &errorB);
    if (okA != okB || inA.size() != inB.size() || errorA != errorB || !(a == b)) std::abort();
    if (!okA) return false;
    std::string outA, outB;
    if (!straight.encode(a, outA) || !walk.encode(b, outB) || outA != outB) std::abort();
    last = std::move(a);
    return true;
}

// An accepted answer written into its frame is the frame of the body written alone.
template <class N>
void answerFramed(const engine::RecordBinding<typename N::Answer>& binding, std::string_view bytes) {
    typename N::Answer value;
    if (!binding.decode(bytes, value)) std::abort();
    const engine::AnswerEncoder answer = ends().server.answerFor(N::kName, 1);
    const auto body = answer.encode(binding, value);
    const auto frame = answer.encodeFrame(binding, value);
    if (!body || frame != engine::packFrame(*body)) std::abort();
}

// The messages whose place in the tuple is `pick` modulo 16; `answered`: the
// server's host answers them (requests of the client).
template <class... M>
void differAll(std::tuple<M...>*, std::string_view bytes, unsigned pick, bool answered) {
    const Typed& t = typed();
    unsigned place = 0;
    auto one = [&]<class N>() {
        if (place++ % 16 != pick) return;
        differ(t.straight.request<N>(), t.walk.request<N>(), bytes);
        if constexpr (N::kAnswered) {
            if (differ(t.straight.answer<N>(), t.walk.answer<N>(), bytes) && answered)
                answerFramed<N>(t.straight.answer<N>(), bytes);
        }
    };
    (one.template operator()<M>(), ...);
}

void expectCanonical(const Schema& schema, int type, const Record& fields) {
    std::string once, twice, error;
    if (!RecordCodec::encode(schema, type, fields, once, &error)) std::abort();
    std::string_view in = once;
    Record again;
    if (!RecordCodec::decode(schema, type, in, again, &error) || !in.empty()) std::abort();
    if (!RecordCodec::encode(schema, type, again, twice, &error) || once != twice) std::abort();
}

void check(const Dispatched& d, const Schema& incoming, const Schema& outgoing) {
    switch (d.kind) {
        case Dispatched::Kind::Invalid:
            if (d.error.empty()) std::abort();
            return;
        case Dispatched::Kind::Request: {
            const engine::SchemaMessage* m = incoming.findMessage(d.name);
            if (!m) std::abort();
            expectCanonical(incoming, m->requestType, d.fields);
            if (d.answer.expectsAnswer() && !d.answer.encode(Record{})) std::abort();
            return;
        }
        case Dispatched::Kind::Response: {
            const engine::SchemaMessage* m = outgoing.findMessage(d.name);
            if (!m || !d.session) std::abort();
            expectCanonical(outgoing, m->responseType, d.fields);
            return;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    ends();
    if (!typed().straight.isValid()) std::abort();
    engine::detail::releaseRecycledStorage();  // makes the thread's cache before the first input
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Ends& e = ends();
    e.restore();
    auto both = [&](std::string_view body) {
        check(e.client.dispatch(body), *e.s2c, *e.c2s);
        check(e.server.dispatch(body), *e.c2s, *e.s2c);
    };

    const size_t piece = (data[0] & 0x0f) + 1u;
    std::string_view wire(reinterpret_cast<const char*>(data + 1), size - 1);
    engine::FrameReader reader;
    engine::FrameReader views;  // hands out the same bodies where they lie
    for (size_t pos = 0; pos < wire.size(); pos += piece) {
        reader.feed(wire.substr(pos, piece));
        views.feed(wire.substr(pos, piece));
        if (reader.wanted() == 0 && reader.held() < 2) std::abort();
        while (auto body = reader.next()) {
            if (body->size() > engine::kMaxFrameBody) std::abort();
            const auto view = views.nextBody();
            if (!view || *view != *body) std::abort();
            both(*view);
        }
        if (views.nextBody() || views.held() != reader.held()) std::abort();
    }
    both(wire);
    differAll(static_cast<proto::Messages*>(nullptr), wire, data[0] >> 4, true);
    differAll(static_cast<proto::Pushes*>(nullptr), wire, data[0] >> 4, false);
    // Storage kept for reuse would look like a leak to the per-input check.
    engine::detail::releaseRecycledStorage();
    return 0;
}
