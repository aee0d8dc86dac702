// Encode and decode of a typical answer: the item list of the login load, 100
// server item records. The argument says how often a record is a part kind
// carrying two part pieces (0: never, 4: every fourth, 1: every record).
//
// Budget: at least 200,000 encode+decode a second on one core.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/codec/Frame.h"
#include "engine/codec/MessageHost.h"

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
        Record item{{"itemid", 1100001 + i}, {"itemtype", 1100001 + i}, {"itemcount", 1 + i * 37 % 999}};
        if (partEvery > 0 && i % partEvery == 0) item.set("component_attrs", List{piece(i), piece(i + 1)});
        items.push_back(std::move(item));
    }
    return Record{{"result", 1}, {"items", std::move(items)}};
}

struct Link {
    std::shared_ptr<const engine::Schema> c2s = load("c2s");
    std::shared_ptr<const engine::Schema> s2c = load("s2c");
    engine::MessageHost client{s2c, "package"};
    engine::MessageHost server{c2s, "package"};
    engine::RequestEncoder requests = client.attach(c2s);
};

void BM_EncodeItemAnswer(benchmark::State& state) {
    Link link;
    Record answer = itemAnswer(static_cast<int>(state.range(0)));
    engine::AnswerEncoder encoder = link.server.answerFor("get_player_items", 1);
    size_t bytes = 0;
    for (auto _ : state) {
        auto body = encoder.encode(answer);
        bytes = body->size();
        benchmark::DoNotOptimize(body);
    }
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
        if (d.kind != engine::Dispatched::Kind::Response) state.SkipWithError(d.error.c_str());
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
        if (d.kind != engine::Dispatched::Kind::Response) state.SkipWithError(d.error.c_str());
        benchmark::DoNotOptimize(d);
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_EncodeItemAnswer)->Arg(0)->Arg(4)->Arg(1);
BENCHMARK(BM_DecodeItemAnswer)->Arg(0)->Arg(4)->Arg(1);
BENCHMARK(BM_ItemAnswerRoundTrip)->Arg(0)->Arg(4)->Arg(1);

BENCHMARK_MAIN();
