// Encode and decode of a typical answer: the item list of the login load, 100
// server item records. The argument says how often a record is a part kind
// carrying two part pieces (0: never, 4: every fourth, 1: every record).
//
// Each case runs twice: through dynamic Records, and typed, through record
// bindings of the structs below (the way code that keeps items reads them).
//
// Budget: at least 200,000 encode+decode a second on one core, for an answer
// with a list of 100 item records: BM_ItemAnswerRoundTripTyped/0. The other
// arguments carry twice and five times the records.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/codec/Frame.h"
#include "engine/codec/MessageHost.h"
#include "engine/codec/RecordBinding.h"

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

struct SubAttrs {
    std::optional<int64_t> defence, dodge, strike, critical, spellpower, ex_attack_point, ex_defence_point;
};
struct ComponentAttr {
    int64_t effect = 0;
    int64_t extra = 0;
    SubAttrs sub_attr;
    bool lock = false;
};
struct ServerItem {
    int64_t itemid = 0;
    int64_t itemtype = 0;
    int64_t itemcount = 0;
    std::optional<std::vector<ComponentAttr>> component_attrs;
};
struct ItemsAnswer {
    int64_t result = 0;
    std::vector<ServerItem> items;
};

struct Bindings {
    explicit Bindings(const std::shared_ptr<const engine::Schema>& c2s)
        : subAttrs(c2s, "sub_attrs"),
          piece(c2s, "component_attr"),
          item(c2s, "server_item"),
          answer(c2s, "get_player_items.response") {
        subAttrs.field<&SubAttrs::defence>("defence")
            .field<&SubAttrs::dodge>("dodge")
            .field<&SubAttrs::strike>("strike")
            .field<&SubAttrs::critical>("critical")
            .field<&SubAttrs::spellpower>("spellpower")
            .field<&SubAttrs::ex_attack_point>("ex_attack_point")
            .field<&SubAttrs::ex_defence_point>("ex_defence_point");
        piece.field<&ComponentAttr::effect>("effect")
            .field<&ComponentAttr::extra>("extra")
            .field<&ComponentAttr::sub_attr>("sub_attr", subAttrs)
            .field<&ComponentAttr::lock>("lock");
        item.field<&ServerItem::itemid>("itemid")
            .field<&ServerItem::itemtype>("itemtype")
            .field<&ServerItem::itemcount>("itemcount")
            .field<&ServerItem::component_attrs>("component_attrs", piece);
        answer.field<&ItemsAnswer::result>("result").field<&ItemsAnswer::items>("items", item);
    }
    engine::RecordBinding<SubAttrs> subAttrs;
    engine::RecordBinding<ComponentAttr> piece;
    engine::RecordBinding<ServerItem> item;
    engine::RecordBinding<ItemsAnswer> answer;
};

ComponentAttr typedPiece(int i) {
    SubAttrs sub;
    sub.defence = 12 + i;
    sub.strike = 40;
    sub.critical = 7;
    return ComponentAttr{300 + i % 7, i % 15, sub, i % 3 == 0};
}

ItemsAnswer typedItemAnswer(int partEvery) {
    ItemsAnswer answer{1, {}};
    for (int i = 0; i < 100; ++i) {
        ServerItem item{1100001 + i, 1100001 + i, 1 + i * 37 % 999, std::nullopt};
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
    Bindings typed{c2s};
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

// The typed answer must be the same bytes as the dynamic one.
bool sameBytes(Link& link, int partEvery) {
    auto encoder = link.server.answerFor("get_player_items", 1);
    return encoder.encode(itemAnswer(partEvery)) ==
           encoder.encode(link.typed.answer, typedItemAnswer(partEvery));
}

void BM_EncodeItemAnswerTyped(benchmark::State& state) {
    Link link;
    const int partEvery = static_cast<int>(state.range(0));
    if (!sameBytes(link, partEvery)) state.SkipWithError("typed bytes differ");
    ItemsAnswer answer = typedItemAnswer(partEvery);
    engine::AnswerEncoder encoder = link.server.answerFor("get_player_items", 1);
    for (auto _ : state) {
        auto body = encoder.encode(link.typed.answer, answer);
        benchmark::DoNotOptimize(body);
    }
    state.SetItemsProcessed(state.iterations());
}

// Decodes into one answer again and again, as a reader that keeps its struct does.
void BM_DecodeItemAnswerTyped(benchmark::State& state) {
    Link link;
    std::string body = *link.server.answerFor("get_player_items", 1)
                            .encode(link.typed.answer, typedItemAnswer(static_cast<int>(state.range(0))));
    ItemsAnswer answer;
    std::string error;
    for (auto _ : state) {
        link.requests.encode("get_player_items", Record{}, 1);
        if (!link.client.decodeAnswer(body, link.typed.answer, answer, &error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(answer);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ItemAnswerRoundTripTyped(benchmark::State& state) {
    Link link;
    const ItemsAnswer sent = typedItemAnswer(static_cast<int>(state.range(0)));
    ItemsAnswer received;
    engine::FrameReader reader;
    std::string error;
    int64_t session = 0;
    for (auto _ : state) {
        ++session;
        link.requests.encode("get_player_items", Record{}, session);
        auto frame = engine::packFrame(
            *link.server.answerFor("get_player_items", session).encode(link.typed.answer, sent));
        reader.feed(*frame);
        if (!link.client.decodeAnswer(*reader.next(), link.typed.answer, received, &error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(received);
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_EncodeItemAnswer)->Arg(0)->Arg(4)->Arg(1);
BENCHMARK(BM_DecodeItemAnswer)->Arg(0)->Arg(4)->Arg(1);
BENCHMARK(BM_ItemAnswerRoundTrip)->Arg(0)->Arg(4)->Arg(1);
BENCHMARK(BM_EncodeItemAnswerTyped)->Arg(0)->Arg(4)->Arg(1);
BENCHMARK(BM_DecodeItemAnswerTyped)->Arg(0)->Arg(4)->Arg(1);
BENCHMARK(BM_ItemAnswerRoundTripTyped)->Arg(0)->Arg(4)->Arg(1);

BENCHMARK_MAIN();
