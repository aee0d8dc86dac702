// What a request may ask of the server's purse, over real sockets and checked
// against the player as the server saved it in its file: counts and prices
// that cannot wrap, payments bound to their buyer, and limits that survive a
// restart of the server.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "RawClient.h"
#include "ServerTest.h"
#include "data/ComponentTable.h"
#include "data/ItemTable.h"
#include "data/LabTables.h"
#include "data/PartRules.h"
#include "data/constants.h"
#include "engine/sdk/PaymentService.h"
#include "proto/Results.h"

using devserver::Player;
using devserver::Server;
using devserver_test::RawClient;

namespace {

// Sends typed requests to a running server and judges each refusal twice: by the result code of
// the answer and by comparing the player's saved JSON from before and after. enter() adds a
// player, edits it directly in the server and only then logs it in; a test keeps the returned
// number in id, which saved() and restart() depend on. The larger tests are tables of cases whose
// lambdas send the requests. The cases of a table share one player, so a refusal that did change
// something would also disturb the cases after it.
constexpr double kUnixOffset = 1700000000;
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
// The values sit on edges: nothing at all, a negative, 2147483648 as the first count beyond a
// signed 32-bit integer, 2^53, above which a double no longer holds every whole number, and the
// largest int64_t.
constexpr int64_t kCounts[] = {0, -1, int64_t{1} << 31, int64_t{1} << 53, kMax};

constexpr int64_t kManual = 3200101;     // 100 assist experience
constexpr int64_t kAssist = 3040101;     // an assist family the "developed" player owns
constexpr int64_t kTicketGood = 101;     // shop 1: one gacha ticket for 60 diamonds
constexpr int64_t kLimitedGood = 104;    // shop 1: at most 5 a player
constexpr int64_t kCrystal1 = 1100001;   // strengthens quality-1 parts from level 0
constexpr int64_t kDodgePart = 5012100;  // in the bag of the "developed" player, order 1 at level 0
const std::string kReceiptKey = "trade-limits-receipt-key";

class TradeLimits : public devserver_test::SavedServerTest {
protected:
    TradeLimits() : SavedServerTest("rk-trade", kUnixOffset) {}

    devserver::ServerConfig config() const override {
        devserver::ServerConfig c = SavedServerTest::config();
        c.paymentReceiptKey = kReceiptKey;
        // The flag is copied when config() runs, so a later change does not reach a ServerConfig
        // already built. A test that varies it must set it first and start a server afterwards.
        c.testPayments = testPayments_;
        return c;
    }
    // A player of the "developed" fixture, rich enough for every case, logged in on `client`.
    int64_t enter(std::unique_ptr<RawClient>& on, const std::function<void(Player&)>& edit = {}) {
        const int64_t player = server->addPlayer("developed");
        Player& p = *server->player(player);
        p.gold = 100'000'000;
        p.diamond = 1'000'000;
        p.honor = 0;
        p.items[kManual] = {kManual, 10, {}};
        // Runs after the defaults so that a test can override them, as the payment tests do with
        // diamond = 0, and before the login. The default argument is an empty function, which
        // tests false and is skipped.
        if (edit) edit(p);
        login(on, player);
        return player;
    }
    // The server goes and a new one starts on the same file; the player logs in again.
    void restart() {
        restartServer();
        // Only client is logged in again, as the player in id, so id must be set before restart()
        // is called. A session on other is not renewed.
        login(client, id);
    }
    // Fails with what changed between two readings of the saved player.
    static void expectUnchanged(const nlohmann::json& before, const nlohmann::json& after) {
        // Comparing inside EXPECT_TRUE keeps a failure readable: diff() yields a JSON patch naming
        // just the paths that differ, where EXPECT_EQ would print both documents whole.
        EXPECT_TRUE(before == after) << "a refusal changed the saved player: "
                                     << nlohmann::json::diff(before, after).dump();
    }
    proto::get_recharge::Request paid(const std::string& order, int64_t buyer, int64_t product = 2) {
        // The buyer's number goes into the receipt but is no field of its own in the request.
        // Sending the result on another player's connection is therefore all it takes to present
        // somebody else's receipt.
        const std::string receipt =
            engine::paymentReceipt(kReceiptKey, order, std::to_string(product), std::to_string(buyer));
        return {product, order, 1, std::nullopt, receipt};
    }

    bool testPayments_ = false;
};

// The strengthen price of the bag's dodge part at level 0, as the client names it.
std::vector<proto::drop_entry> dodgeStepPrice() {
    std::vector<proto::drop_entry> price;
    const data::PartStrengthenIndex index(data::component_strengthen_data());
    const data::ComponentRow* part = data::component_data().tryFind(static_cast<int>(kDodgePart));
    // Both lookups can come back null, for a part without a row or a quality without a next level;
    // the loop is then skipped and the caller gets an empty list.
    if (const data::ComponentStrengthenRow* step = part ? index.nextLevel(part->equip_quality, 0) : nullptr)
        for (const data::ItemCount& m : step->materials) price.push_back({m.id, m.num});
    return price;
}

TEST_F(TradeLimits, EveryCountARequestCarriesIsRangeCheckedAndARefusalChangesNothing) {
    id = enter(client);
    // Roll the markets first, so that asking for one changes nothing of itself.
    const auto cat = call<proto::get_market_data>({data::MARKET_TYPE_MIAOJIANG});
    ASSERT_FALSE(cat.marketlist.empty());
    // Stays 0 until a good that is not sold for diamonds turns up, which the assertion below
    // relies on. A good without the flag counts as one, and the last match wins because the loop
    // runs to its end.
    int64_t goldGood = 0;
    for (const proto::market_good& g : cat.marketlist)
        if (!g.soldbydiamond.value_or(false)) goldGood = g.pos;
    ASSERT_NE(goldGood, 0);
    call<proto::get_market_data>({data::MARKET_TYPE_COMPONENT});
    call<proto::get_lab_info>({});  // the labs begin to count at their first request
    const data::LabLevelupRow& lab = *data::labLevelupCost(data::LAB_TYPE_CENTER, 1);

    struct Case {
        const char* what;
        std::function<int64_t(int64_t)> send;  // the count to carry -> the answer's result
    };
    using Materials = std::vector<proto::lab_material>;
    const Case cases[] = {
        {"shop_buy buycount",
         [&](int64_t n) {
             return call<proto::shop_buy>({1, kTicketGood, n}).result;
         }},
        {"market_buy buycount, gold",
         [&](int64_t n) {
             return call<proto::market_buy>({data::MARKET_TYPE_MIAOJIANG, goldGood, n}).result;
         }},
        {"market_buy buycount, smelt points",
         [&](int64_t n) {
             return call<proto::market_buy>({data::MARKET_TYPE_COMPONENT, 1, n}).result;
         }},
        {"feed_assist dropNum",
         [&](int64_t n) {
             // The bag holds 10 manuals, so the three large counts exceed the stock. 0 and -1 need
             // a check of their own, since a test for "enough held" alone would accept them: -1 <=
             // 10.
             return call<proto::feed_assist>({kAssist, {{kManual, n}}}).result;
         }},
        {"buy_twist_ticket num", [&](int64_t n) { return call<proto::buy_twist_ticket>({n}).result; }},
        {"strengthen_core time",
         [&](int64_t n) {
             return call<proto::strengthen_core>({0, 1, n}).result;
         }},
        {"strengthen_core gold",
         [&](int64_t n) {
             return call<proto::strengthen_core>({n, 3, 1}).result;
         }},
        {"upgrade_core consume_item",
         [&](int64_t n) {
             return call<proto::upgrade_core>({0, {{kCrystal1, n}}, 1}).result;
         }},
        {"strengthen_component consume_item",
         [&](int64_t n) {
             proto::strengthen_component::Request r;
             r.componentType = proto::result::strengthen_component::kInBag;
             r.id = kDodgePart;
             r.order = 1;
             r.consume_item = dodgeStepPrice();
             if (r.consume_item.empty()) return int64_t{-100};
             // Only the first material's count is replaced. The others keep the price from the
             // table, so that n is the one thing wrong with the request.
             r.consume_item.front().dropNum = n;
             return call<proto::strengthen_component>(r).result;
         }},
        {"start_lab_levelup consume_gold",
         [&](int64_t n) {
             Materials m;
             // The materials are exactly what the row asks for and only the gold is off; the next
             // case turns this round, with the right gold and n for every material. Neither wrong
             // value can hide behind the other.
             for (const data::ItemCount& c : lab.materials) m.push_back({c.id, c.num});
             return call<proto::start_lab_levelup>({data::LAB_TYPE_CENTER, n, m}).result;
         }},
        {"start_lab_levelup consume_items",
         [&](int64_t n) {
             Materials m;
             for (const data::ItemCount& c : lab.materials) m.push_back({c.id, n});
             return call<proto::start_lab_levelup>({data::LAB_TYPE_CENTER, lab.gold, m}).result;
         }},
        {"add_favor_degree favor",
         [&](int64_t n) {
             return call<proto::add_favor_degree>({1, n}).result;
         }},
    };
    // Twelve rows with five counts make 60 requests. The saved player is read anew before each
    // one, so a difference is reported under the case and count that caused it.
    for (const Case& c : cases) {
        for (int64_t n : kCounts) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(n));
            const nlohmann::json before = saved(id);
            EXPECT_NE(c.send(n), proto::result::kDone);
            expectUnchanged(before, saved(id));
        }
    }
}

TEST_F(TradeLimits, CountsThatWouldWrapAreRefused) {
    id = enter(client, [](Player& p) {
        p.gold = 0;
        p.items[kManual] = {kManual, 10, {}};
        // One more ticket would still fit, as kMax - 1 + 1 = kMax; the two bought in the last case
        // would make kMax + 1, which no int64_t can hold.
        p.items[data::TWIST_TICKET_ID] = {data::TWIST_TICKET_ID, kMax - 1, {}};
    });
    const auto cat = call<proto::get_market_data>({data::MARKET_TYPE_MIAOJIANG});
    // Points into cat.marketlist and is still read by a lambda in the table below, so cat has to
    // live, unchanged, until the end of the test.
    const proto::market_good* good = nullptr;
    for (const proto::market_good& g : cat.marketlist)
        if (!g.soldbydiamond.value_or(false)) good = &g;
    ASSERT_NE(good, nullptr);
    server->player(id)->gold = 1'000'000;  // enough for one piece
    client->pump(now);
    // This purchase puts the count already bought at 1. Adding INT64_MAX to it in 64 bits would
    // wrap to the smallest int64_t, which passes a comparison such as bought + count <= limit.
    ASSERT_EQ(call<proto::market_buy>({data::MARKET_TYPE_MIAOJIANG, good->pos, 1}).result,
              proto::result::kDone);

    // One entry of 2^62 is a valid positive number, but three add up to more than INT64_MAX. Kept
    // in 64 bits the sum becomes -2^62, which is less than the 10 manuals held, so the entries for
    // one item cannot simply be added and compared.
    const int64_t quarter = int64_t{1} << 62;
    struct Case {
        const char* what;
        std::function<int64_t()> send;
    } cases[] = {
        {"three entries of 2^62 manuals",
         [&] {
             return call<proto::feed_assist>(
                        {kAssist, {{kManual, quarter}, {kManual, quarter}, {kManual, quarter}}})
                 .result;
         }},
        {"2^64 / 60 tickets (60 x the count wraps to 44 diamonds)",
         [&] {
             // 307445734561825861 x 60 = 18446744073709551660, which is 44 more than 2^64. The
             // player holds 1,000,000 diamonds, so the wrapped price would look payable.
             return call<proto::shop_buy>({1, kTicketGood, 307445734561825861}).result;
         }},
        {"a second purchase of a market good, INT64_MAX pieces",
         [&] {
             return call<proto::market_buy>({data::MARKET_TYPE_MIAOJIANG, good->pos, kMax}).result;
         }},
        {"tickets held + bought leaves 64 bits", [&] { return call<proto::buy_twist_ticket>({2}).result; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const nlohmann::json before = saved(id);
        EXPECT_NE(c.send(), proto::result::kDone);
        expectUnchanged(before, saved(id));
    }
}

TEST_F(TradeLimits, AnArenaGoodCostsHonourAndIsRefusedWithoutIt) {
    id = enter(client);
    const auto arena = call<proto::get_market_data>({data::MARKET_TYPE_JINGJI});
    ASSERT_FALSE(arena.marketlist.empty());
    const proto::market_good good = arena.marketlist.front();
    const data::ItemRow* row = data::item_data().tryFind(static_cast<int>(good.itemtype));
    ASSERT_NE(row, nullptr);
    ASSERT_GT(row->price_honor.value_or(0), 0) << "every arena good has an honour price";

    const nlohmann::json before = saved(id);
    // enter() left honor at 0 and the row's price is above 0, so the lack of honour is the reason
    // expected here, not just some refusal.
    EXPECT_EQ(call<proto::market_buy>({data::MARKET_TYPE_JINGJI, good.pos, 1}).result,
              proto::result::market_buy::kNoHonor);
    expectUnchanged(before, saved(id));

    // The discount counts in tenths: a price of 200 at discount 8 costs 200 * 8 / 10 = 160.
    // Multiplying before dividing matters in whole numbers, where 25 / 10 * 8 would give 16
    // instead of 20.
    const int64_t price = *row->price_honor * good.discount / 10;
    server->player(id)->honor = price;
    client->pump(now);
    const auto bought = call<proto::market_buy>({data::MARKET_TYPE_JINGJI, good.pos, 1});
    ASSERT_EQ(bought.result, proto::result::kDone);
    // The player was given exactly the price, so the two figures differ clearly: the answer
    // carries what was spent, while the saved player shows the 0 that is left.
    EXPECT_EQ(bought.honor, price);
    EXPECT_EQ(saved(id)["basic"]["honor"], 0);
}

// ------------------------------------------------------------------ payments

TEST_F(TradeLimits, AReceiptCreditsOnlyItsBuyerAndOnlyOnceEvenAfterARestart) {
    id = enter(client, [](Player& p) { p.diamond = 0; });
    const int64_t stranger = enter(other, [](Player& p) { p.diamond = 0; });

    const nlohmann::json strangerBefore = saved(stranger);
    // This attempt has to come before the rightful one. The same order is credited to its buyer
    // right after, which shows that a refused receipt does not use up its order number.
    EXPECT_EQ(call<proto::get_recharge>(paid("o-7", id), other.get()).result, proto::result::kOther)
        << "another player's receipt";
    expectUnchanged(strangerBefore, saved(stranger));

    const auto credited = call<proto::get_recharge>(paid("o-7", id));
    ASSERT_EQ(credited.result, proto::result::kDone) << "it is still its buyer's";
    // The sum includes the first-purchase bonus in extradiamond. Both players began with 0
    // diamonds, so the saved balance must equal the credit itself.
    EXPECT_EQ(credited.diamond + credited.extradiamond, 360);
    EXPECT_EQ(saved(id)["basic"]["diamond"], 360);

    restart();
    const nlohmann::json before = saved(id);
    EXPECT_EQ(call<proto::get_recharge>(paid("o-7", id)).result,
              proto::result::get_recharge::kAlreadyCredited);
    expectUnchanged(before, saved(id));
    // A fresh order number gets past the duplicate check, which leaves the bonus as the only thing
    // under test: it must be remembered apart from the list of credited orders.
    const auto second = call<proto::get_recharge>(paid("o-8", id));
    ASSERT_EQ(second.result, proto::result::kDone);
    EXPECT_EQ(second.extradiamond, 0) << "the first-purchase bonus was used before the restart";
}

TEST_F(TradeLimits, TheTestClientIsCreditedOnlyWhereTheSettingAllowsIt) {
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "test_payments on" : "the default");
        testPayments_ = allowed;
        // The client goes before the server it is connected to, and start() follows only once
        // testPayments_ has its new value.
        client.reset();
        server.reset();
        start();
        id = enter(client, [](Player& p) { p.diamond = 0; });
        const nlohmann::json before = saved(id);
        // Unlike the requests of paid(), this one has neither order nor receipt and carries 0
        // where those carry 1. The product is the same, hence the same 360 for a new player's
        // first purchase.
        const auto a = call<proto::get_recharge>({2, std::nullopt, 0, std::nullopt, std::nullopt});
        if (allowed) {
            EXPECT_EQ(a.result, proto::result::kDone);
            EXPECT_EQ(saved(id)["basic"]["diamond"], 360);
        } else {
            EXPECT_NE(a.result, proto::result::kDone);
            expectUnchanged(before, saved(id));
        }
    }
}

// ------------------------------------------------------------------ limits of the day

TEST_F(TradeLimits, EveryLimitSurvivesARestart) {
    id = enter(client);
    struct Case {
        const char* what;
        // Returns void because the ASSERT macros can only be used in functions that do.
        std::function<void()> use;           // before the restart
        std::function<int64_t()> usedAfter;  // what the server reports after it
        int64_t used;
        std::function<int64_t()> again;  // one more (null: no refusal to check)
        int64_t refusal;
    };
    // Set by the use step of the cat shop good and read by its two later steps, across the
    // restart; the lambdas hold it by reference.
    int64_t catGood = 0;
    const Case cases[] = {
        {"a shop good's buy limit",
         [&] {
             ASSERT_EQ(call<proto::shop_buy>({1, kLimitedGood, 5}).result, proto::result::kDone);
         },
         [&] {
             for (const proto::shop_good& g : call<proto::get_shop_data>({1}).shoplist)
                 if (g.shopid == kLimitedGood) return g.have_bought;
             // No real count is negative, so a good missing from the list fails the comparison
             // instead of passing for one never bought.
             return int64_t{-1};
         },
         5,
         [&] {
             return call<proto::shop_buy>({1, kLimitedGood, 1}).result;
         },
         proto::result::shop_buy::kLimit},
        {"the cat shop's paid refreshes",
         [&] {
             for (int i = 0; i < 20; ++i)
                 ASSERT_EQ(call<proto::refresh_market>({data::MARKET_TYPE_MIAOJIANG}).result,
                           proto::result::kDone);
         },
         [&] { return call<proto::get_market_refresh_time>({data::MARKET_TYPE_MIAOJIANG}).time; }, 20,
         [&] { return call<proto::refresh_market>({data::MARKET_TYPE_MIAOJIANG}).result; },
         proto::result::refresh_market::kNoneLeft},
        {"a cat shop good bought",
         [&] {
             const auto list = call<proto::get_market_data>({data::MARKET_TYPE_MIAOJIANG}).marketlist;
             ASSERT_FALSE(list.empty());
             catGood = list.front().pos;
             ASSERT_EQ(call<proto::market_buy>({data::MARKET_TYPE_MIAOJIANG, catGood, 1}).result,
                       proto::result::kDone);
         },
         [&] {
             for (const proto::market_good& g :
                  call<proto::get_market_data>({data::MARKET_TYPE_MIAOJIANG}).marketlist)
                 if (g.pos == catGood) return g.have_bought;
             return int64_t{-1};
         },
         1,
         [&] {
             return call<proto::market_buy>({data::MARKET_TYPE_MIAOJIANG, catGood, 1}).result;
         },
         proto::result::market_buy::kSoldOut},
        {"the part forge's paid refreshes",
         [&] {
             ASSERT_EQ(call<proto::refresh_market>({data::MARKET_TYPE_COMPONENT}).result,
                       proto::result::kDone);
         },
         [&] { return call<proto::get_market_refresh_time>({data::MARKET_TYPE_COMPONENT}).time; }, 1, nullptr,
         0},
        {"the gold exchange's uses",
         [&] {
             for (int i = 0; i < 10; ++i)
                 ASSERT_EQ(call<proto::hand_of_midas>({}).result, proto::result::kDone);
         },
         [&] { return call<proto::get_daily_midas_times>({}).result; }, 10,
         [&] { return call<proto::hand_of_midas>({}).result; }, proto::result::kOther},
        {"the assist board's paid refreshes",
         [&] {
             call<proto::get_assist_adventure_list>({});
             ASSERT_EQ(call<proto::refresh_assist_adventure_list>({}).result, proto::result::kDone);
         },
         [&] { return call<proto::get_assist_adventure_refresh_time>({}).time; }, 1, nullptr, 0},
        {"the quick idle fights",
         [&] { ASSERT_EQ(call<proto::quick_pass_level>({}).result, proto::result::kDone); },
         [&] { return call<proto::get_quick_pass_used_time>({}).times; }, 1, nullptr, 0},
    };
    for (const Case& c : cases) c.use();  // in order: a paid refresh rolls the cat shop anew
    restart();
    // The order matters here too: the extra cat shop refresh must be refused, or it would roll the
    // goods anew before the next case looks up the one it bought.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.usedAfter(), c.used);
        // Cases without a refusal to provoke leave again null, and their refusal value of 0 is
        // never read.
        if (!c.again) continue;
        const nlohmann::json before = saved(id);
        EXPECT_EQ(c.again(), c.refusal);
        expectUnchanged(before, saved(id));
    }
}

}  // namespace
