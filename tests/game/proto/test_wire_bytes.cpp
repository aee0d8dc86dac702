// The bytes the game server speaks, held fixed: every message of both
// schemas, written from its structs, against the digest of the bytes it had
// when they were recorded, and a long item answer byte for byte. Any change
// to how the codec writes a value shows up here, even one that its own
// reader would accept.

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <tuple>

#include "engine/codec/CodecTestSupport.h"
#include "engine/codec/Frame.h"
#include "engine/codec/MessageHost.h"
#include "engine/codec/RecordCodec.h"
#include "proto/Catalogue.h"
#include "proto/Results.h"

namespace {

// Encodes sample values through the struct bindings and compares 64-bit hashes of the result with
// recorded ones. In the first test forEach walks the two lists of message types, typedBytes turns
// each type into bytes, and digest reduces those to one number looked up by message name. A seed
// that counts on across both lists feeds the samples, so the order of the lists is part of what
// was recorded. The second test skips the samples: items builds an answer from plain arithmetic
// and answerFrame turns it into a whole frame, compared as hex when short and by length and hash
// when long. Both tests start from an Ends object, which owns the schemas and bindings.
uint64_t digest(const std::string& bytes) {  // FNV-1a, 64 bits
    uint64_t h = 0xcbf29ce484222325ull;
    // The loop variable is unsigned so that a byte such as 0xff changes the low eight bits only; a
    // signed char would widen to all ones and flip the upper bits too. The product wraps modulo
    // 2^64, which is well defined for an unsigned type.
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// The tuple pointer carries the type list and is never dereferenced, so callers pass a typed null.
// The comma fold calls f once per type from left to right, an order the seeds depend on. M appears
// in no argument and cannot be deduced, hence the explicit template operator() call.
template <class... M, class F>
void forEach(std::tuple<M...>*, F&& f) {
    (f.template operator()<M>(), ...);
}

struct Ends {
    std::shared_ptr<const engine::Schema> c2s = codec_test::shippedSchema("c2s");
    std::shared_ptr<const engine::Schema> s2c = codec_test::shippedSchema("s2c");
    // Members are initialised in the order they are declared, so the catalogue has to stay below
    // the two schemas it is built from.
    proto::Catalogue catalogue{c2s, s2c};
};

// The request and the answer of M with every field present (sample values
// at the edges of each kind), read into M's structs and written back from them.
template <class M>
std::string typedBytes(const engine::Schema& schema, const proto::Catalogue& catalogue, uint32_t seed) {
    // Failures are returned as plain text and digested like real bytes, so a message missing from
    // the schema is reported as a changed line together with the others instead of ending the run.
    const engine::SchemaMessage* m = schema.findMessage(M::kName);
    if (!m) return "no message";
    // Both passes write to this one string, the request before the answer, so a single digest
    // stands for the pair.
    std::string out;
    // Takes one direction of a message through three steps: the schema-driven codec writes a
    // sample record, the binding reads it into T, and the binding writes T back. The first step
    // only supplies input; what ends up in out is the binding's own writing. False means that one
    // of the steps refused.
    auto pass = [&]<class T>(const engine::RecordBinding<T>& binding, int type) {
        // When the type is negative this value stays as constructed and is still encoded below, so
        // a request without fields contributes whatever its binding writes for it.
        T value;
        if (type >= 0) {  // a request without fields has no type
            std::string dynamic;
            if (!engine::RecordCodec::encode(schema, type, codec_test::sampleRecord(schema, type, seed),
                                             dynamic, nullptr))
                return false;
            std::string_view in = dynamic;
            if (!binding.decode(in, value)) return false;
        }
        // The value has to own its text and lists by now, because the buffer it was read from
        // ended with the block above.
        return binding.encode(value, out);
    };
    if (!pass(catalogue.request<M>(), m->requestType)) return "request refused";
    // A discarded branch is not instantiated for that M, so catalogue.answer<M>() need not compile
    // for a message without an answer.
    if constexpr (M::kAnswered) {
        if (!pass(catalogue.answer<M>(), m->responseType)) return "answer refused";
    }
    return out;
}

// Recorded from the codec's bytes; a message added to the schemas needs its line.
const std::map<std::string, uint64_t> kDigests = {
    {"quit", 0xaf63bd4c8601b7dfull},
    {"handshake", 0xb0e9e4c06a827462ull},
    {"get_player_basic", 0x2fddcf86276446c4ull},
    {"get_player_core", 0xaf1ffa42e277a52dull},
    {"get_player_soul", 0x36e1f14dc40640acull},
    {"get_favor_gift_limit", 0x50ec6ffe544d75f4ull},
    {"get_player_items", 0x05054bafbf4cbc77ull},
    {"get_player_helpgirl", 0x4736a2e64d3263faull},
    {"get_player_levelmode", 0x7a066052e702e4caull},
    {"get_guide_step", 0x021876b96743bcb4ull},
    {"get_server_time", 0x1e1f7207560c72daull},
    {"check_system_alert", 0xec8446cd1ca2599dull},
    {"change_soul_wear", 0xa6c9b8b47415afd2ull},
    {"change_soul_config", 0x557ae65c00b6b906ull},
    {"set_battlearray", 0x795e60739a90018bull},
    {"set_guide_step", 0x8a84de7733f85cb8ull},
    {"pass_level", 0x9770e5f779e34967ull},
    {"pass_boss_level", 0x2eb068a48de38b53ull},
    {"unlock_next_chapter", 0x136bfc1ea66aeda2ull},
    {"select_curmode", 0x5e31debd70f42173ull},
    {"get_quick_pass_used_time", 0x447bfc7f98e616fdull},
    {"quick_pass_level", 0x1b3899778a560e2aull},
    {"pass_offline", 0x419dcbd8837b4301ull},
    {"player_update_class", 0x945edf65a07f8123ull},
    {"get_class_info", 0xd24ea793b88fa1adull},
    {"register_zembra_player", 0xf5fffd68bb5cb334ull},
    {"login_zembra_player", 0x7e055e23563f4820ull},
    {"verify_smscode", 0x3b0d63244eb552d9ull},
    {"create_new_player", 0x825c5be8ff38514full},
    {"player_login", 0x4dd5ba424aa84b09ull},
    {"guest_login", 0x5c93933421abecaaull},
    {"check_account_bind", 0xd13c891d4b560389ull},
    {"check_phone_number", 0x0412f5b7fc09b1e1ull},
    {"get_notice_id", 0x3c8fa924a229ef10ull},
    {"unlock_core", 0x18492ada59aa6f68ull},
    {"strengthen_core", 0xad9a0ce361b29f89ull},
    {"upgrade_core", 0x6d4fd014af9c714full},
    {"compound_helpgirl", 0x45a56c4e7459a852ull},
    {"update_helpgirl", 0xd2c0ad891ecc62ecull},
    {"feed_assist", 0x846911940cb4777eull},
    {"get_assist_adventure_list", 0xe3c7323660f4695full},
    {"refresh_assist_adventure_list", 0xea320845f0e751e5ull},
    {"get_assist_adventure_refresh_time", 0x6ea51a0bc2cbac9eull},
    {"start_assist_adventure", 0x844f43a486ae0e12ull},
    {"get_assist_adventure_awards", 0xf4f53abc1723444eull},
    {"quick_get_assist_adventure_awards", 0xa24f3c4a97116656ull},
    {"set_sculpture", 0xbb28eae343ba8bc5ull},
    {"strengthen_component", 0x01f073e7392e3459ull},
    {"smelt_component", 0x7e031c686d987188ull},
    {"set_component", 0x0e5f369695d601eaull},
    {"detach_component", 0x6d642aacbe08388cull},
    {"check_uncomplete_form", 0x447bf97f98e611e4ull},
    {"get_adventure_status", 0x93bf486c134d71f1ull},
    {"get_adventure_drop", 0xb09f6b3c37eadc5eull},
    {"pass_adventure", 0x0aacde64abed2392ull},
    {"add_train_time", 0x989ad2f7ad8a0d9dull},
    {"add_favor_degree", 0x145197e9cd313a98ull},
    {"give_favor_gift", 0x68d4c0c2996d6333ull},
    {"get_favor_event", 0x8c863ec9f709e7faull},
    {"read_favor_event", 0x03f813c74093a9afull},
    {"get_bag_content_status", 0x444126070b7ecc8aull},
    {"add_bag_content", 0xaa4f089c2c3a66f7ull},
    {"use_gift_bag", 0x9ffd29760edf0497ull},
    {"use_gift_bag_for_10", 0xb11f21856f49874full},
    {"use_gold_bag", 0xd2a3d7ac67801492ull},
    {"use_gold_bag_for_10", 0x6c06225806b93464ull},
    {"use_strengthen_stone_bag", 0xa55c8bbdb44954cfull},
    {"use_strengthen_stone_bag_for_10", 0xa649c863c6974cf1ull},
    {"lock_item", 0x50410ad88111e5ffull},
    {"get_free_twist_time", 0xbe6c05a52ee7817cull},
    {"get_twist_status", 0xe2e5233f9f3840b6ull},
    {"add_twistegg_items", 0x5fa1ef4f55189d29ull},
    {"add_twistegg_items_for_ten", 0xe757d3d695d3d469ull},
    {"buy_twist_ticket", 0x3b8a8be8e6a5d0c1ull},
    {"get_shop_data", 0x02bb97caf513ebf6ull},
    {"shop_buy", 0xcb571c6ccc11543eull},
    {"get_market_data", 0x984f2463fdc4fe32ull},
    {"market_buy", 0xc10cf80e360cf5f4ull},
    {"get_market_refresh_time", 0x03105942c2965e9aull},
    {"refresh_market", 0xa30fc87e17b2acd5ull},
    {"get_daily_midas_times", 0x447bfc7f98e616fdull},
    {"hand_of_midas", 0x9112fdc304b8966eull},
    {"get_recharge_info", 0x372754cfa41e45eaull},
    {"get_recharge", 0xd1bf686e7454b5f4ull},
    {"get_account_info", 0x9991b09438e16305ull},
    {"get_lab_info", 0x347ff7c4c78f5494ull},
    {"start_lab_levelup", 0x8d8c249216c1cff1ull},
    {"check_lab_levelup_complete", 0xec8fede24ebf3308ull},
    {"quick_complete_lab_levelup", 0x321ee72ad1d5e758ull},
    {"harvest_gold_lab", 0xbe6c05a52ee7817cull},
    {"get_gold_lab_info", 0x96589db6d7ab24ceull},
    {"get_compound_lab_info", 0x580cd828d950b8eeull},
    {"start_crystal_compound", 0xf416b4d89ca6d1ebull},
    {"harvest_crystal_compound", 0x6183131110de0968ull},
    {"quick_harvest_crystal_compound", 0x2075d6c2c26eb9c1ull},
    {"get_arena_battle_array", 0x4cd12a24c0623220ull},
    {"get_player_arena_data", 0x12efcb254181ad19ull},
    {"get_enemy_arena_data", 0x5812d4d8ffcf8aebull},
    {"get_arena_daily_times", 0x76e4aa5be4103f21ull},
    {"set_arena_battle_array", 0x14828beecd3e7cf4ull},
    {"start_fight_with_player", 0x929fcacf8cf96a9dull},
    {"fight_with_player_result", 0x1fd72b81ee0cc491ull},
    {"arena_clear_time", 0x445bb0d0ce9f8fa3ull},
    {"arena_buy_times", 0x430ea1d0cd8494d8ull},
    {"get_rank_data", 0x1c1ed23b90fe8942ull},
    {"get_player_rank", 0xc95ecfcbb4bd5635ull},
    {"get_notice_info", 0x4f1491f0f859cc83ull},
    {"get_mail_data", 0xfb0e680e0af580b5ull},
    {"read_mail", 0xe8710f4294eff422ull},
    {"get_tasks", 0x833f4d3c475ef44dull},
    {"get_task_reward", 0xd8a1dfb58aad1bfbull},
    {"get_sign_time", 0x203e4822a473573bull},
    {"get_sign_awards", 0x0da5c0f3f4d137f5ull},
    {"get_activity_info", 0x1d3749035b06070eull},
    {"get_activity_drop", 0xeda3ac8f98bbdfccull},
    {"get_gameshare_times", 0xc95ecfcbb4bd5635ull},
    {"use_certificate_code", 0xcfef91f2aeca18c0ull},
    {"set_nickname", 0xbc6e469f611f6766ull},
    {"chat", 0x5d8f6f00c52eaa37ull},
    {"heartbeat", 0x6092f424ee911f22ull},
    {"chatting", 0x02d2b157bfdc51baull},
    {"alert_main", 0xd0a3991867273472ull},
    {"offline_alert", 0x800580cd40d7c796ull},
    {"logout_order", 0xab77cc774626c64aull},
};

}  // namespace

TEST(WireBytes, EveryMessageKeepsItsBytes) {
    Ends e;
    // Stops before any binding is taken from a catalogue that did not match its schemas.
    ASSERT_TRUE(e.catalogue.isValid());
    // Collects a line per differing message, so one run shows all of them instead of stopping at
    // the first.
    std::string missing;
    // Raised before each use, so the first message gets 1, and not reset between the lists: after
    // three messages the first push would get 4. Inserting or moving a type therefore changes the
    // seed of each type behind it, and with it the sample values those digests were recorded from.
    uint32_t seed = 0;
    auto check = [&]<class M>(const engine::Schema& schema) {
        const std::string bytes = typedBytes<M>(schema, e.catalogue, ++seed);
        auto want = kDigests.find(std::string(M::kName));
        // A printed row needs 33 characters besides the name, so names of up to 126 characters fit
        // with the closing zero; snprintf would cut a longer one.
        char line[160];
        // Formatted like a row of kDigests, with the hash padded to 16 digits, so it can be copied
        // into the table as it is. The cast makes the argument fit %llx where uint64_t is unsigned
        // long.
        std::snprintf(line, sizeof line, "    {\"%s\", 0x%016llxull},\n", std::string(M::kName).c_str(),
                      static_cast<unsigned long long>(digest(bytes)));
        // The test for end comes first because want may not be dereferenced when the name has no
        // row.
        if (want == kDigests.end() || want->second != digest(bytes)) missing += line;
    };
    forEach(static_cast<proto::Messages*>(nullptr), [&]<class M>() { check.template operator()<M>(*e.c2s); });
    forEach(static_cast<proto::Pushes*>(nullptr), [&]<class M>() { check.template operator()<M>(*e.s2c); });
    EXPECT_TRUE(missing.empty()) << "bytes changed (or not recorded):\n" << missing;
}

namespace {

// Derives all values from i, which must not be negative because of the shift below. For i = 1 it
// gives 301, 1 and false, then defence 13, strike -40 and critical 2.
proto::component_attr piece(int i) {
    proto::component_attr p{300 + i % 7, i % 15, {}, i % 3 == 0};
    p.sub_attr.defence = 12 + i;
    p.sub_attr.strike = -40 * i;
    // Runs from 1 to 2^59 and starts again at i = 60. The int64_t operand matters: an int could
    // not be shifted that far.
    p.sub_attr.critical = int64_t{1} << (i % 60);
    return p;
}

// An item answer of `count` records, a part with two pieces every `partEvery`.
proto::get_player_items::Answer items(int count, int partEvery) {
    proto::get_player_items::Answer answer{proto::result::kDone, {}};
    for (int i = 0; i < count; ++i) {
        // The product is reduced before the 1 is added, so counts stay between 1 and 999: i = 2
        // gives 75, and i = 27 gives 999 % 999 + 1 = 1.
        proto::server_item item{1100001 + i, 1100001 + i, 1 + i * 37 % 999, {}};
        // A partEvery of 0 means no parts, and testing it first also keeps the modulo from
        // dividing by zero. With 4, records 0, 4, 8 and so on get pieces, 25 out of 100.
        if (partEvery > 0 && i % partEvery == 0) item.component_attrs = {piece(i), piece(i + 1)};
        answer.items.push_back(std::move(item));
    }
    return answer;
}

std::string answerFrame(Ends& e, const proto::get_player_items::Answer& answer, int64_t session) {
    engine::MessageHost server(e.c2s, "package");
    auto body = server.answerFor(proto::get_player_items::kName, session)
                    .encode(e.catalogue.answer<proto::get_player_items>(), answer);
    // A failed encoding or framing becomes an empty string, which then fails the comparisons with
    // the recorded frames.
    return body ? engine::packFrame(*body).value_or("") : "";
}

}  // namespace

TEST(WireBytes, ALongItemAnswerKeepsItsBytes) {
    Ends e;
    // Records 0 and 2 carry two pieces each and record 1 an empty list. Their counts start as 1,
    // 38 and 75; the lines below replace the 38 and put both ends of the 64-bit range into record
    // 2.
    proto::get_player_items::Answer answer = items(3, 2);
    answer.items[1].itemcount = -1;
    answer.items[2].itemid = std::numeric_limits<int64_t>::max();
    answer.items[2].itemtype = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(
        codec_test::hex(answerFrame(e, answer, 70000)),
        "00 96 01 08 e0 c5 08 02 00 02 0e 8b 01 05 03 33 04 00 c2 a3 86 01 08 c2 a3 86 01 10 02 1e 24 05 "
        "02 10 04 00 d8 04 08 00 15 07 03 00 18 10 00 18 02 1a 10 04 00 da 04 08 02 15 07 03 00 1a 10 4f "
        "18 04 19 11 04 00 c4 a3 86 01 08 c4 a3 86 01 10 01 1e 02 05 00 42 04 00 fe ff ff ff ff ff ff ff "
        "ff 01 08 ff ff ff ff ff ff ff ff ff 01 10 96 01 1e 26 05 02 11 04 00 dc 04 08 04 15 08 03 00 1c "
        "10 9f 01 18 08 19 11 04 00 de 04 08 06 15 08 03 00 1e 10 ef 01 18 10 1a");

    struct Row {
        int partEvery;
        size_t length;
        uint64_t digest;
    };
    // The same 100 records without parts, with 25 and with 100 of them. The 25 parts add 1083
    // bytes and the 100 add 4371, about 43 each in both cases.
    for (const Row& row : {Row{0, 1906, 0x3f306db7bf16d03full}, Row{4, 2989, 0x4a30f1a098191fd6ull},
                           Row{1, 6277, 0x8e20e3997a5dde53ull}}) {
        SCOPED_TRACE(row.partEvery);
        const std::string frame = answerFrame(e, items(100, row.partEvery), 300);
        EXPECT_EQ(frame.size(), row.length);
        // The hash is streamed again in hex, since the failure text of the comparison would show
        // it in decimal, unlike the rows above.
        EXPECT_EQ(digest(frame), row.digest) << std::hex << digest(frame);
    }
}
