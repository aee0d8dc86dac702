// The arena's screens against the local server: the arena screen's button
// states and countdown, its shortages, fewer than three opponents, a
// challenge that sends once; the defence team editor's notices; the rank
// list's rows and own line.

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../shop/ShopTest.h"
#include "controller/arena_manager.h"
#include "controller/global_func.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/arena/ArenaLayer.h"
#include "view/Layer/arena/ChangeArenaLayer.h"
#include "view/Layer/arena/PvPPreviewLayer.h"
#include "view/Layer/arena/RankListLayer.h"

namespace {

using shoptest::ShopTest;

// The tests turn this date into seconds with global_get_time_by_date and set the server's clock
// relative to it, so they do not depend on the real time.
constexpr const char* kLastFight = "2026-12-28 06:00:00";

// A widget that is missing, or is no Text, gives "(none)", so a comparison fails with a readable
// value instead of a null pointer.
std::string textOf(engine::Node* root, const std::string& name) {
    auto* t = dynamic_cast<engine::Text*>(ShopTest::widget(root, name));
    return t ? t->getString() : "(none)";
}
// A missing widget counts as hidden, so a false result does not prove that the widget is in the
// layout.
bool shows(engine::Node* root, const std::string& name) {
    engine::Widget* w = ShopTest::widget(root, name);
    return w && w->isVisible();
}

class ArenaScreenTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // A thousand diamonds cover the price of 20 for more fights; the test of shortages lowers
        // the amount itself.
        id_ = playerWith("fresh", [](devserver::Player& p) { p.diamond = 1000; });
    }
    // The daily times and the server's clock every later ask gets.
    void times(int64_t single, std::optional<std::string> last, std::optional<int64_t> bought = 0) {
        script<proto::get_arena_daily_times>([=](const auto&) {
            return proto::get_arena_daily_times::Answer{single, last, bought};
        });
    }
    // Each ask gets the next time in the list, and the last one repeats when the list runs out.
    // The list must hold at least one value. The position sits behind a shared pointer because it
    // has to survive between calls of the stored function. The time goes out as text with one
    // decimal, so finer steps would be lost.
    void clock(std::vector<double> seconds) {
        auto answers = std::make_shared<std::vector<double>>(std::move(seconds));
        auto next = std::make_shared<size_t>(0);
        script<proto::get_server_time>([answers, next](const auto&) {
            const double t = (*answers)[std::min(*next, answers->size() - 1)];
            ++*next;
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.1f", t);
            return proto::get_server_time::Answer{1, buf};
        });
    }
    // Adds the screen and runs one second so that the answers to its first requests are in. Script
    // times and clock before calling it.
    ArenaLayer* open() {
        ArenaLayer* screen = game_.scene()->addChild(ArenaLayer::create());
        game_.advance(1);
        return screen;
    }
    // Looks only at direct children, and the z order tells one pop-up from another on the same
    // parent.
    engine::Node* popupAt(engine::Node* parent, int z) {
        for (engine::Node* c : parent->getChildren())
            if (dynamic_cast<PopLayer*>(c) && c->getLocalZOrder() == z) return c;
        return nullptr;
    }
    int64_t id_ = 0;
};

TEST_F(ArenaScreenTest, ItsLayoutReadsWholeWithTheRewardButtonsMark) {
    times(0, std::nullopt);
    // The capture has to start before the screen is made, because the layout is read, and its
    // complaints logged, while the screen opens.
    engine::LogCapture log;
    ArenaLayer* screen = open();
    EXPECT_FALSE(log.contains(".title")) << log.text();
    auto* more = dynamic_cast<engine::Button*>(ShopTest::widget(screen->layoutRoot(), "more"));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->getTitleText(), "?");
}

TEST_F(ArenaScreenTest, ALastFightJustBeforeTheClockCountsDownToNewOpponents) {
    const double last = static_cast<double>(global_get_time_by_date(kLastFight));
    times(1, kLastFight);
    // The first ask falls 0.4 s after the last fight, inside the cool-down. The ask after the
    // countdown gets a time 5 s after it, so the button can move on.
    clock({last + 0.4, last + 5});
    // The screen is added by hand because open() would run a whole second, longer than the 0.6 s
    // that the countdown lasts here.
    ArenaLayer* screen = game_.scene()->addChild(ArenaLayer::create());
    ASSERT_TRUE(runUntil([&] { return screen->buttonState() == ArenaLayer::kClear; }, 2));
    EXPECT_TRUE(shows(screen->layoutRoot(), "timer_bg"));
    EXPECT_TRUE(shows(screen->layoutRoot(), "cost_icon"));
    // Skipping the wait costs 2, unlike the 20 shown when the fights themselves have run out.
    EXPECT_EQ(textOf(screen->layoutRoot(), "cost"), "2");
    EXPECT_FALSE(shows(screen->layoutRoot(), "button_vs"));
    // When the countdown ran out the button is decided again.
    ASSERT_TRUE(runUntil([&] { return screen->buttonState() == ArenaLayer::kNewOpponents; }, 2));
    // The countdown is empty once it has run out, not 0.
    EXPECT_FALSE(screen->countdownLeft());
    EXPECT_FALSE(shows(screen->layoutRoot(), "timer_bg"));
    EXPECT_TRUE(shows(screen->layoutRoot(), "button_vs"));
}

TEST_F(ArenaScreenTest, TheCountdownStartsAtWhatIsLeftOfTheCoolDown) {
    const double last = static_cast<double>(global_get_time_by_date(kLastFight));
    times(1, kLastFight);
    clock({last + 0.4});
    ArenaLayer* screen = game_.scene()->addChild(ArenaLayer::create());
    ASSERT_TRUE(runUntil([&] { return screen->countdownLeft().has_value(); }, 2));
    // The cool-down is 1 s, of which 0.4 has passed, so 0.6 is left. The tolerance leaves room for
    // the frames that run before the condition is seen.
    EXPECT_NEAR(*screen->countdownLeft(), 0.6, 0.02);
    // The label shows whole seconds rounded down, so 0.6 s already reads as zero.
    EXPECT_EQ(textOf(screen->layoutRoot(), "label_timer"), "00 : 00");
}

// One screen a test: the button and the fights left as the daily times decide them.
struct ButtonCase {
    // Fights used today; the remain text is five minus this, so 2 gives "3/5", and it stops at
    // zero, so 6 gives "0/5" like 5.
    int64_t single;
    std::optional<std::string> last;
    const char* state;
    const char* remain;
    bool challenges;
};

// GoogleTest finds this function by the type of its argument and uses it to print a failing case.
// Without it the case would appear as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << "single " << c.single;
}

// The first base brings the player and the scripted server, the second the case that GetParam
// returns.
class ArenaButtonTest : public ArenaScreenTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ArenaButtonTest, TheButtonFollowsTheFightsLeft) {
    const ButtonCase& c = GetParam();
    // The clock stands far beyond any last fight used here, so no cool-down gets in the way and
    // the fights left alone decide the button.
    clock({2e9});
    times(c.single, c.last);
    ArenaLayer* screen = game_.scene()->addChild(ArenaLayer::create());
    ASSERT_TRUE(runUntil([&] { return requests("get_server_time") >= 2; }, 2));  // after the login's
    // The wait above ends when the request has been counted. This step leaves time for the answer
    // to arrive and the button to be set.
    game_.advance(0.5);
    EXPECT_EQ(screen->buttonState(), c.state);
    EXPECT_EQ(textOf(screen->layoutRoot(), "remain_time"), c.remain);
    EXPECT_EQ(shows(screen->layoutRoot(), "button_vs"), c.challenges);
    // The challenge buttons and the price exclude each other: a player can either fight or has to
    // pay first.
    EXPECT_EQ(shows(screen->layoutRoot(), "cost_icon"), !c.challenges);
    if (!c.challenges) {
        EXPECT_EQ(textOf(screen->layoutRoot(), "cost"), "20");
    }
}

INSTANTIATE_TEST_SUITE_P(Arena, ArenaButtonTest,
                         ::testing::Values(ButtonCase{0, std::nullopt, ArenaLayer::kNewOpponents, "5/5",
                                                      true},
                                           ButtonCase{2, "0", ArenaLayer::kNewOpponents, "3/5", true},
                                           ButtonCase{5, std::nullopt, ArenaLayer::kBuy, "0/5", false},
                                           ButtonCase{6, std::nullopt, ArenaLayer::kBuy, "0/5",
                                                      false}));  // never a negative count

TEST_F(ArenaScreenTest, ShortagesShowTheirPopUpOrNoticeAndSendNothing) {
    clock({2e9});
    // All five fights are used, so the button offers a purchase, and the empty third value says
    // that none can be made.
    times(5, std::nullopt, std::nullopt);  // no purchase left today
    ArenaLayer* screen = open();
    tap(widget(screen->layoutRoot(), "button_change"));
    game_.advance(0.5);
    EXPECT_EQ(requests("arena_buy_times"), 0u);
    EXPECT_GE(textsShowing("今天已经购买过次数了，明天再买吧~"), 1);

    // One diamond short of the price of 20. The purchase is still unavailable as well, yet the
    // pop-up appears now, so the diamonds are checked before the purchase count.
    model().diamond = 19;
    tap(widget(screen->layoutRoot(), "button_change"));
    game_.advance(0.5);
    EXPECT_NE(popupAt(screen, ArenaLayer::kPopupZ), nullptr);
    EXPECT_EQ(requests("arena_buy_times"), 0u);
}

TEST_F(ArenaScreenTest, APurchaseCountOfZeroIsOneLeftAndAsksTheServer) {
    clock({2e9});
    // The only difference from the shortage test is 0 in place of an empty value, and it turns the
    // notice into a request.
    times(5, std::nullopt, 0);
    ArenaLayer* screen = open();
    // Without this check, a tap on a button in another state could fail below for a reason that
    // has nothing to do with the purchase count.
    ASSERT_EQ(screen->buttonState(), ArenaLayer::kBuy);
    tap(widget(screen->layoutRoot(), "button_change"));
    game_.advance(1);
    EXPECT_EQ(requests("arena_buy_times"), 1u);
}

TEST_F(ArenaScreenTest, PanelsOfMissingOpponentsAreHiddenAndHaveNoAction) {
    clock({2e9});
    times(0, std::nullopt);
    // Two opponents for three panels: the second panel must show the second record and the third
    // must disappear.
    proto::arena_record a, b;
    a.playerid = 1, a.nickname = "甲", a.rank = 3;
    b.playerid = 2, b.nickname = "乙", b.rank = 4;
    script<proto::get_enemy_arena_data>([=](const auto&) {
        return proto::get_enemy_arena_data::Answer{{a, b}};
    });
    ArenaLayer* screen = open();
    engine::Node* third = named(screen, "vs_3");
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(third->isVisible());
    EXPECT_TRUE(named(screen, "vs_2")->isVisible());
    EXPECT_EQ(textOf(named(screen, "vs_2"), "name"), "乙");
    // The button is checked apart from its panel, since hiding the panel does not change the
    // button's own flag.
    EXPECT_FALSE(widget(third, "button_vs")->isVisible());
}

TEST_F(ArenaScreenTest, AChallengeConfirmedTwiceSendsOnce) {
    times(0, std::nullopt);
    clock({2e9});
    // Any challenge is refused with code 2, so the screen stays open and the button can be
    // examined after the answer.
    script<proto::start_fight_with_player>(
        [](const auto&) { return proto::start_fight_with_player::Answer{2}; });
    ArenaLayer* screen = open();
    engine::Widget* vs = widget(named(screen, "vs_1"), "button_vs");
    ASSERT_TRUE(vs && vs->isVisible());
    tap(vs);
    game_.advance(0.2);
    auto* preview = PvPPreviewLayer::getInstance();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(textOf(preview->layoutRoot(), "title"), "挑战玩家");
    tap(preview->confirmButton());
    // No time passes between the two taps, so the second comes before the server has answered the
    // first. It must be dropped by the button's own state.
    tap(preview->confirmButton());
    game_.advance(1);
    EXPECT_EQ(requests("start_fight_with_player"), 1u);
    EXPECT_GE(textsShowing("网络异常~~~"), 1);
    EXPECT_TRUE(preview->confirmButton()->isBright());  // lit again after the refusal
}

// A challenge right after a store fights with the team stored, not with the record the screen
// opened with (a new player's, which holds none: the stage would lose at once without a fighter).
TEST_F(ArenaScreenTest, AChallengeAfterAStoreFightsWithTheStoredTeam) {
    times(0, std::nullopt);
    clock({2e9});
    arena_manager::Links links;
    // Without a stage in this test, the link has to report that the fight was taken.
    links.takeArenaFight = [] { return true; };  // the stage takes it
    arena_manager::getInstance().setLinks(std::move(links));
    ArenaLayer* screen = open();
    // The list is keyed by slot: slot 1 gets girl 2 and no assists. It differs from the empty team
    // that the new player's record held when the screen opened.
    auto entries = std::make_shared<formation_list>();
    (*entries)[1] = formation_entry{1, 2, std::nullopt, std::nullopt};
    screen->changerole(entries);
    game_.advance(0.2);
    ChangeArenaLayer* editor = ChangeArenaLayer::getInstance();
    ASSERT_NE(editor, nullptr);
    tap(widget(editor->layoutRoot(), "button_sure"));
    game_.advance(1);
    // The server must hold the stored team before the challenge starts. A wrong team below then
    // comes from the screen's side and not from a store that failed.
    ASSERT_EQ(serverPlayer(id_).arena.battlearray.size(), 1u);

    tap(widget(named(screen, "vs_1"), "button_vs"));
    game_.advance(0.2);
    ASSERT_NE(PvPPreviewLayer::getInstance(), nullptr);
    tap(PvPPreviewLayer::getInstance()->confirmButton());
    game_.advance(1);
    // This is the player's own record as the manager keeps it for the fight. Its one entry must be
    // girl 2, the team just stored.
    const std::optional<proto::arena_record>& own = arena_manager::getInstance().curPlayerData();
    ASSERT_TRUE(own.has_value()) << "the challenge was not taken";
    ASSERT_EQ(own->battle_array.size(), 1u);
    EXPECT_EQ(own->battle_array.front().fight_girl, 2);
}

TEST_F(ArenaScreenTest, TheEditorsNoticesAndWhatEachDoesToTheSlot) {
    // The code picks the group (4 for the girl, 5 for an assist) and the reason picks the text
    // within it. Code 0 gives the general failure, and a known code with an unknown reason, as in
    // the last row, gives an empty text.
    struct Case {
        int code, reason;
        const char* notice;
    } notices[] = {
        {1, 0, "设置防守阵容成功~~~"}, {2, 0, "出战灵械娘不能为空"}, {4, 1, "未拥有此灵械娘"},
        {4, 2, "灵械娘选择重复"},      {5, 1, "未拥有此助战械娘"},   {5, 2, "助战械娘与灵械娘属性不符"},
        {5, 3, "助战械娘选择重复"},    {0, 0, "阵容更新失败!!!"},    {4, 9, ""},
    };
    for (const Case& c : notices) EXPECT_EQ(ChangeArenaLayer::noticeFor(c.code, c.reason), c.notice);

    clock({2e9});
    times(0, std::nullopt);
    ArenaLayer* screen = open();
    // After a refusal the editor may repair the slot that is named. Only the girl chosen twice is
    // taken out, and whatever the reason, the button must be usable again.
    struct Refusal {
        proto::set_arena_battle_array::Answer answer;
        bool slot2Kept;
    } refusals[] = {
        {{4, 2, 2}, false},  // chosen twice: the slot is emptied
        {{4, 2, 1}, true},   // not owned: the slot keeps her
        {{4, 2, 9}, true},   // a reason the editor does not know: nothing repaired, the button lit
    };
    for (const Refusal& r : refusals) {
        // Every pass gets a new list, since the editor may have emptied slot 2 of the one before.
        auto entries = std::make_shared<formation_list>();
        (*entries)[1] = formation_entry{1, 1, std::nullopt, std::nullopt};
        (*entries)[2] = formation_entry{2, 2, std::nullopt, std::nullopt};
        screen->changerole(entries);
        game_.advance(0.2);
        ChangeArenaLayer* editor = ChangeArenaLayer::getInstance();
        ASSERT_NE(editor, nullptr);
        // The team would pass on its own, so the scripted answer alone decides which refusal the
        // editor sees.
        script<proto::set_arena_battle_array>([&](const auto&) { return r.answer; });
        auto* sure = dynamic_cast<engine::Button*>(widget(editor->layoutRoot(), "button_sure"));
        tap(sure);
        game_.advance(1);
        // The slots are looked up by key, so a count of 0 means that slot 2 was emptied.
        EXPECT_EQ(editor->battleInfos().count(2) == 1, r.slot2Kept);
        EXPECT_TRUE(sure->isBright());
        // The editor is closed and given a moment to go, so that getInstance in the next pass
        // returns the new one.
        editor->exit();
        game_.advance(0.1);
    }
}

TEST_F(ArenaScreenTest, TheRankListFeedsTheRowsItGetsAndTheOwnLineWithoutARank) {
    std::vector<proto::rank_row> rows;
    for (int64_t i = 1; i <= 12; ++i) rows.push_back({1, "玩家" + std::to_string(i), 10, i});
    script<proto::get_rank_data>([rows](const auto&) { return proto::get_rank_data::Answer{rows}; });
    // The answer is left empty, so the player has no rank. The own line must then show the text
    // for unranked players and a power of 0.
    script<proto::get_player_rank>([](const auto&) { return proto::get_player_rank::Answer{}; });
    RankListLayer* screen = game_.scene()->addChild(RankListLayer::create(RankListLayer::kSingleArena));
    // The request goes out only after a delay, so this step stops just short of it and the next
    // one runs past it.
    game_.advance(0.7);
    EXPECT_EQ(requests("get_rank_data"), 0u);  // 0.8 s after opening
    game_.advance(1.5);
    ASSERT_NE(screen->list(), nullptr);
    EXPECT_EQ(screen->list()->getInnerContainer()->getChildrenCount(), 12u);
    EXPECT_EQ(textOf(named(screen, "my_power_back"), "rank"), "未上榜");
    EXPECT_EQ(textOf(named(screen, "my_power_back"), "power"), "0");

    // The team list has not been opened to players yet: the screen shows a notice and makes no
    // list at all.
    RankListLayer* team = game_.scene()->addChild(RankListLayer::create(RankListLayer::kTeamArena));
    game_.advance(1);
    EXPECT_EQ(team->list(), nullptr);
    EXPECT_GE(textsShowing("竞技场3V3排行尚未开启，敬请期待！！！"), 1);
}

TEST_F(ArenaScreenTest, TheRewardBandsExplainFifteenLines) {
    // The lines can be had without opening a screen, as the function needs no instance.
    const PopInfoTable lines = ArenaLayer::rewardBandLines();
    ASSERT_EQ(lines.key.size(), 15u);
    EXPECT_EQ(lines.key[0], "排名第 1 名:");
    // Ranks 1 to 3 have a line each, so the first real range is at index 3.
    EXPECT_EQ(lines.key[3], "排名第 4 ~ 10 名:");
    EXPECT_EQ(lines.key.back(), "排名第 5001 名后:");
    // The last line must agree with what getArenaAwards gives for rank 5001: 300 diamonds and 1000
    // honour.
    EXPECT_EQ(lines.value.back(), "奖励:300 钻石+1000 荣誉点");
}

}  // namespace
