// Encode and decode of a typical answer: the item list of the login load, 100
// server item records. The argument says how often a record is a part kind
// carrying two part pieces (0: never, 4: every fourth, 1: every record).
//
// Each case runs twice: through dynamic Records, and typed, through the
// message catalogue's bindings of its structs (the path the game uses).
//
// Budget: at least 300,000 encode+decode a second on one core, for an answer
// with a list of 100 item records: BM_ItemAnswerRoundTripTyped/0. The other
// arguments carry twice and five times the records.
//
// Each case checks what it made: bodies written, answers read back whole and
// equal to what was sent; a case whose answers do not come back fails.
//
// `bench_codec --round-trips=N [--only=encode|decode]` runs N typed round trips
// of the budget case untimed and exits (1 when one fails), for counting
// instructions: the difference between two counts divided by the difference
// of N is the cost of one.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "BenchCheck.h"
#include "engine/codec/Frame.h"
#include "engine/codec/MessageHost.h"
#include "engine/codec/RecordBinding.h"
#include "proto/Catalogue.h"
#include "proto/Results.h"

using engine::List;
using engine::Record;

namespace {

std::shared_ptr<const engine::Schema> load(const char* name) {
    std::ifstream in(std::string(RK_RES_DIR) + "/proto/" + name + ".schema");
    std::ostringstream s;
    s << in.rdbuf();
    return engine::Schema::parse(s.str());
}

Record piece(int i) {
    return Record{{"effect", 300 + i % 7},
                  {"extra", i % 15},
                  {"sub_attr", Record{{"defence", 12 + i}, {"strike", 40}, {"critical", 7}}},
                  {"lock", i % 3 == 0}};
}

Record itemAnswer(int partEvery) {
    List items;
    for (int i = 0; i < 100; ++i) {
        // Every record carries its list of pieces, empty for an item that is not a part (as the
        // catalogue's struct sends it).
        Record item{{"itemid", 1100001 + i}, {"itemtype", 1100001 + i}, {"itemcount", 1 + i * 37 % 999}};
        List pieces;
        if (partEvery > 0 && i % partEvery == 0) pieces = List{piece(i), piece(i + 1)};
        item.set("component_attrs", std::move(pieces));
        items.push_back(std::move(item));
    }
    return Record{{"result", 1}, {"items", std::move(items)}};
}

proto::component_attr typedPiece(int i) {
    proto::component_attr piece{300 + i % 7, i % 15, {}, i % 3 == 0};
    piece.sub_attr.defence = 12 + i;
    piece.sub_attr.strike = 40;
    piece.sub_attr.critical = 7;
    return piece;
}

proto::get_player_items::Answer typedItemAnswer(int partEvery) {
    proto::get_player_items::Answer answer{proto::result::kDone, {}};
    for (int i = 0; i < 100; ++i) {
        proto::server_item item{1100001 + i, 1100001 + i, 1 + i * 37 % 999, {}};
        if (partEvery > 0 && i % partEvery == 0) item.component_attrs = {typedPiece(i), typedPiece(i + 1)};
        answer.items.push_back(std::move(item));
    }
    return answer;
}

struct Link {
    std::shared_ptr<const engine::Schema> c2s = load("c2s");
    std::shared_ptr<const engine::Schema> s2c = load("s2c");
    engine::MessageHost client{s2c, "package"};
    engine::MessageHost server{c2s, "package"};
    engine::RequestEncoder requests = client.attach(c2s);
    proto::Catalogue catalogue{c2s, s2c};
    const engine::RecordBinding<proto::get_player_items::Answer>& items =
        catalogue.answer<proto::get_player_items>();

    // The typed request, as the session sends it: opens `session` for its answer.
    void ask(int64_t session) {
        requests.encode(proto::get_player_items::kName, catalogue.request<proto::get_player_items>(), {},
                        session);
    }
};

void BM_EncodeItemAnswer(benchmark::State& state) {
    Link link;
    Record answer = itemAnswer(static_cast<int>(state.range(0)));
    engine::AnswerEncoder encoder = link.server.answerFor("get_player_items", 1);
    size_t bytes = 0;
    for (auto _ : state) {
        auto body = encoder.encode(answer);
        bytes = body ? body->size() : 0;
        benchmark::DoNotOptimize(body);
    }
    benchcheck::expect(state, bytes > 0, "no body written");
    state.counters["body_bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations());
}

void BM_DecodeItemAnswer(benchmark::State& state) {
    Link link;
    std::string body =
        *link.server.answerFor("get_player_items", 1).encode(itemAnswer(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        link.requests.encode("get_player_items", Record{}, 1);  // opens the session the answer closes
        engine::Dispatched d = link.client.dispatch(body);
        if (!benchcheck::expect(state, d.kind == engine::Dispatched::Kind::Response, d.error)) break;
        benchmark::DoNotOptimize(d);
    }
    state.SetItemsProcessed(state.iterations());
}

// The whole way of one answer: the server encodes and frames it, the client
// reads the frame back and dispatches it.
void BM_ItemAnswerRoundTrip(benchmark::State& state) {
    Link link;
    Record answer = itemAnswer(static_cast<int>(state.range(0)));
    engine::FrameReader reader;
    int64_t session = 0;
    for (auto _ : state) {
        ++session;
        link.requests.encode("get_player_items", Record{}, session);
        auto frame = engine::packFrame(*link.server.answerFor("get_player_items", session).encode(answer));
        reader.feed(*frame);
        engine::Dispatched d = link.client.dispatch(*reader.next());
        if (!benchcheck::expect(state, d.kind == engine::Dispatched::Kind::Response, d.error)) break;
        benchmark::DoNotOptimize(d);
    }
    state.SetItemsProcessed(state.iterations());
}

// The typed answer must be the same bytes as the dynamic one.
bool sameBytes(Link& link, int partEvery) {
    auto encoder = link.server.answerFor("get_player_items", 1);
    return encoder.encode(itemAnswer(partEvery)) == encoder.encode(link.items, typedItemAnswer(partEvery));
}

void BM_EncodeItemAnswerTyped(benchmark::State& state) {
    Link link;
    const int partEvery = static_cast<int>(state.range(0));
    if (!benchcheck::expect(state, sameBytes(link, partEvery), "typed bytes differ")) return;
    proto::get_player_items::Answer answer = typedItemAnswer(partEvery);
    engine::AnswerEncoder encoder = link.server.answerFor("get_player_items", 1);
    bool written = true;
    for (auto _ : state) {
        auto body = encoder.encode(link.items, answer);
        written = written && body;
        benchmark::DoNotOptimize(body);
    }
    benchcheck::expect(state, written, "a body was refused");
    state.SetItemsProcessed(state.iterations());
}

// Decodes into one answer again and again, as a reader that keeps its struct does.
void BM_DecodeItemAnswerTyped(benchmark::State& state) {
    Link link;
    std::string body = *link.server.answerFor("get_player_items", 1)
                            .encode(link.items, typedItemAnswer(static_cast<int>(state.range(0))));
    proto::get_player_items::Answer answer;
    std::string error;
    for (auto _ : state) {
        link.ask(1);
        if (!benchcheck::expect(state, link.client.decodeAnswer(body, link.items, answer, &error).has_value(),
                                error))
            break;
        benchmark::DoNotOptimize(answer);
    }
    benchcheck::expect(state, answer.items.size() == 100, "the answer came back without its items");
    state.SetItemsProcessed(state.iterations());
}

// The budget case: the way of one answer on the path the game uses. The
// client sends the typed request, the server answers from the catalogue's
// struct straight into its frame, the client reads the frame back and
// decodes the body where it lies into the struct it keeps.
void BM_ItemAnswerRoundTripTyped(benchmark::State& state) {
    Link link;
    const proto::get_player_items::Answer sent = typedItemAnswer(static_cast<int>(state.range(0)));
    proto::get_player_items::Answer received;
    engine::FrameReader reader;
    std::string error;
    int64_t session = 0;
    for (auto _ : state) {
        link.ask(++session);
        auto frame = link.server.answerFor("get_player_items", session).encodeFrame(link.items, sent);
        reader.feed(*frame);
        if (!benchcheck::expect(
                state, link.client.decodeAnswer(*reader.nextBody(), link.items, received, &error).has_value(),
                error))
            break;
        benchmark::DoNotOptimize(received);
    }
    benchcheck::expect(state, received == sent, "the answer came back changed");
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_EncodeItemAnswer)->Arg(0)->Arg(4)->Arg(1);
BENCHMARK(BM_DecodeItemAnswer)->Arg(0)->Arg(4)->Arg(1);
BENCHMARK(BM_ItemAnswerRoundTrip)->Arg(0)->Arg(4)->Arg(1);
BENCHMARK(BM_EncodeItemAnswerTyped)->Arg(0)->Arg(4)->Arg(1);
BENCHMARK(BM_DecodeItemAnswerTyped)->Arg(0)->Arg(4)->Arg(1);
BENCHMARK(BM_ItemAnswerRoundTripTyped)->Arg(0)->Arg(4)->Arg(1);

namespace {

// The budget case's loop, N times, with no timing. `only` keeps one side in
// the count: "encode" the server's (encode and frame the answer), "decode"
// the client's (send the request, read the frame back and decode it).
int roundTrips(long n, const char* only) {
    Link link;
    const proto::get_player_items::Answer sent = typedItemAnswer(0);
    proto::get_player_items::Answer received;
    engine::FrameReader reader;
    const bool encode = std::strcmp(only, "decode") != 0;
    const bool decode = std::strcmp(only, "encode") != 0;
    auto answer = [&](int64_t session) {
        return *link.server.answerFor("get_player_items", session).encodeFrame(link.items, sent);
    };
    const std::string kept = answer(1);  // the client's side alone reads this one again and again
    for (long i = 1; i <= n; ++i) {
        const int64_t session = encode ? i : 1;
        if (decode) link.ask(session);
        std::string fresh;
        if (encode) fresh = answer(session);
        if (!decode) continue;
        reader.feed(encode ? fresh : kept);
        if (!link.client.decodeAnswer(*reader.nextBody(), link.items, received)) return 1;
    }
    return !decode || received == sent ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strncmp(argv[1], "--round-trips=", 14) == 0) {
        const char* only = argc >= 3 && std::strncmp(argv[2], "--only=", 7) == 0 ? argv[2] + 7 : "";
        return roundTrips(std::strtol(argv[1] + 14, nullptr, 10), only);
    }
    return benchcheck::runAll(argc, argv);
}
