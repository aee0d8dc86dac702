// The shell's power, reward, label and date helpers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "Game.h"
#include "controller/global_func.h"
#include "controller/global_gain.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "fight/model_manager.h"
#include "model/playermodel.h"
#include "support/GameDriver.h"
#include "support/SessionServer.h"

namespace {

// Checks free helper functions that turn plain input into bonuses, seconds, hours, credited
// rewards and label texts. The pure ones run through tables of cases. The date cases also need
// PinnedZone alive, because an empty or unreadable zone falls back to the device's own. The reward
// cases boot a game and point the global gold and diamond labels at texts of their own, then read
// the result from playermodel, the labels and the popup.
model_manager unit(const char* element, double points) {
    model_manager m;
    // Skipping the assignment on null leaves the element at its default, which is how a case gets
    // a side without an element.
    if (element) m.major = element;
    m.majorAttr = points;
    return m;
}

TEST(ElementBonus, TheRestrainingSideGetsItsBonus) {
    // The winning side's bonus is 0.4 plus its points / 100: light with 10 against dark with 30
    // gives 0.4 + 0.1 = 0.5 and 0.4 + 0.3 = 0.7, as these two restrain each other. Wind beats
    // water, water beats fire and fire beats wind one way, so the losing side gets 0 however many
    // points it has. Equal elements and a missing element give 0 to both.
    struct Case {
        const char* a;
        double aPoints;
        const char* b;
        double bPoints;
        double bonusA, bonusB;
    } cases[] = {
        {"light", 10, "dark", 30, 0.5, 0.7}, {"dark", 30, "light", 10, 0.7, 0.5},
        {"light", 10, "light", 30, 0, 0},    {"wind", 20, "water", 50, 0.6, 0},
        {"water", 50, "wind", 20, 0, 0.6},   {"water", 0, "fire", 0, 0.4, 0},
        {"fire", 5, "wind", 0, 0.45, 0},     {"wind", 5, "fire", 0, 0, 0.4},
        {nullptr, 0, "fire", 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a ? c.a : "none") + " against " + c.b);
        // The pair comes back in argument order; the rows with the sides swapped hold the helper
        // to that.
        const auto [a, b] = global_CalculateMajorAddition(unit(c.a, c.aPoints), unit(c.b, c.bPoints));
        EXPECT_DOUBLE_EQ(a, c.bonusA);
        EXPECT_DOUBLE_EQ(b, c.bonusB);
    }
}

// The device's zone pinned to UTC for the test's life.
class PinnedZone {
public:
    PinnedZone() {
        // Copies the text, since the pointer from getenv may stop being valid once setenv changes
        // the variable.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", "UTC", 1);
        // The C library keeps its own idea of the zone until tzset reads TZ again.
        tzset();
    }
    ~PinnedZone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set at all, which is not the same as set to "": the destructor then
    // removes the variable instead of writing one.
    std::optional<std::string> saved_;
};

TEST(DateReader, ReadsTheServersDatesInTheServersZone) {
    PinnedZone utc;
    constexpr int64_t kMidnightUtc = 1503273600;  // 2017-08-21 00:00:00 UTC
    // The zone's offset is taken off the written time: midnight at +08:00 is 1503273600 - 28800 =
    // 1503244800, while -05:30 adds 19800. Texts that are not in the "date time" form, the empty
    // one and "0" included, give 0 and no offset is applied to it.
    struct Case {
        const char* text;
        const char* zone;
        int64_t seconds;
    } cases[] = {
        {"2017-08-21 00:00:00", "", kMidnightUtc},
        {"2017-08-21 00:00:00", "UTC", kMidnightUtc},
        {"2017-08-21 00:00:00", "+08:00", kMidnightUtc - 8 * 3600},
        {"2017-08-21 23:59:59", "+8", kMidnightUtc - 8 * 3600 + 86399},
        {"2017-08-21 00:00:00", "-05:30", kMidnightUtc + 5 * 3600 + 1800},
        {"2017-08-21 00:00:00", "UTC+0800", kMidnightUtc - 8 * 3600},
        {"2017-08-21 00:00:00", "somewhere", kMidnightUtc},  // unreadable: the device's zone
        {"", "+08:00", 0},
        {"0", "+08:00", 0},
        {"2017/08/21", "+08:00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + c.zone);
        EXPECT_EQ(global_get_time_by_date(c.text, c.zone), c.seconds);
    }
}

TEST(DateReader, TheZoneIsASetting) {
    PinnedZone utc;
    rktest::GameDriver game;
    // Set before boot(); the calls below pass no zone, so the setting is what supplies the eight
    // hours.
    game.options().settings.set(SERVER_TIME_ZONE_SETTING, "+08:00");
    game.boot();
    EXPECT_EQ(global_get_time_by_date("2017-08-21 00:00:00"), 1503273600 - 8 * 3600);
    EXPECT_EQ(global_local_hour(1503273600 + 5 * 3600 + 2400), 13) << "05:40 UTC is 13:40 there";
}

TEST(DateReader, TheHourOfTheDayIsTheZones) {
    PinnedZone utc;
    constexpr int64_t kMidnightUtc = 1503273600;
    // The hour wraps in both directions: 16:00 plus 8 hours is 24:00 and reads 0, and 02:00 less
    // 5:30 is -3:30, which must read 20 and not a negative hour.
    struct Case {
        int64_t at;
        const char* zone;
        int hour;
    } cases[] = {
        {kMidnightUtc + 5 * 3600 + 2400, "", 5},  // the device's zone
        {kMidnightUtc + 5 * 3600 + 2400, "+08:00", 13},
        {kMidnightUtc + 16 * 3600, "+08:00", 0},  // the next day there
        {kMidnightUtc + 2 * 3600, "-05:30", 20},  // the day before there
        {kMidnightUtc + 5 * 3600, "somewhere", 5},
    };
    for (const Case& c : cases) EXPECT_EQ(global_local_hour(c.at, c.zone), c.hour) << c.zone << " " << c.at;
}

class Rewards : public ::testing::Test {
protected:
    void SetUp() override {
        game_.boot();
        rktest::showMainSceneStandIn(game_);
        model().itemStore = true;
        gold_ = game_.scene()->addChild(engine::Text::create("", "fonts/new.ttf", 20));
        diamond_ = game_.scene()->addChild(engine::Text::create("", "fonts/new.ttf", 20));
        // The helpers reach the labels through these globals, so a test can read the outcome from
        // its own two texts.
        global_gold_label = gold_;
        global_diamond_label = diamond_;
    }
    playermodel& model() { return playermodel::getInstance(); }
    engine::Node* popup() { return game_.scene()->getChildByName(REWARD_POPUP_NAME); }
    // Counts the node itself and then its whole subtree, so icons are found however deep the popup
    // nests them.
    static int countNamed(const engine::Node* node, const std::string& name) {
        int n = node->getName() == name ? 1 : 0;
        for (const engine::Node* child : node->getChildren()) n += countNamed(child, name);
        return n;
    }

    rktest::GameDriver game_;
    engine::Text* gold_ = nullptr;
    engine::Text* diamond_ = nullptr;
};

TEST_F(Rewards, ABundleIsCreditedAndShownAtZ999) {
    model().gold = 1000;
    // Five are held and the bundle says 4. A bundle's item count is the new total, not an
    // addition, so this item drops by one and still gets its icon.
    model().items[6700101] = inventory_entry{6700101, data::kITEM_GIFT_FOR_FRIEND, 5, {}, false, false};
    reward_bundle bundle;
    bundle.gold = engine::Value("120");
    bundle.honor = engine::Value(int64_t{7});
    bundle.items = {proto::server_item{6700101, 6700101, 4, {}}, proto::server_item{1100001, 1100001, 3, {}}};
    global_gain(bundle);

    EXPECT_EQ(model().gold, 1120) << "gold as a text";
    EXPECT_EQ(model().honor, 7);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getLocalZOrder(), REWARD_POPUP_Z);
    EXPECT_EQ(countNamed(popup(), "gain_icon"), 4) << "gold, honour and the two items";
    EXPECT_EQ(gold_->getString(), global_trans_number(1120));

    ASSERT_TRUE(game_.tap("button_sure"));
    // The popup may take a moment to leave, so half a second passes before it is looked for.
    game_.advance(0.5);
    EXPECT_EQ(popup(), nullptr) << "its button closes it";
}

TEST_F(Rewards, ABundleOfItemsOnlyRefreshesNoLabel) {
    reward_bundle bundle;
    bundle.items = {proto::server_item{1100001, 1100001, 2, {}}};
    // Nothing is held at first, so a total of 2 is a gain of 2. The labels were created empty, and
    // staying empty proves that neither was written.
    const gained_reward got = global_get(bundle);
    EXPECT_EQ(got.items, (std::vector<drop_entry>{{1100001, 2, {}}}));
    EXPECT_EQ(got.gold, 0);
    EXPECT_EQ(gold_->getString(), "");
    EXPECT_EQ(diamond_->getString(), "");

    // The total goes from 2 to 1, so the entry carries 1 - 2 = -1.
    bundle.items = {proto::server_item{1100001, 1100001, 1, {}}};
    EXPECT_EQ(global_get(bundle).items, (std::vector<drop_entry>{{1100001, -1, {}}}))
        << "a lower count still has its entry";
    reward_bundle nothing;
    nothing.gold = engine::Value("lots");
    EXPECT_EQ(global_get(nothing).gold, 0) << "a text without a number credits nothing";
}

TEST_F(Rewards, TheGoldLabelPulsesUnlessQuietTheDiamondLabelAlways) {
    model().gold = 20000;
    model().diamond = 30;
    // The labels show the model's totals and not the amounts passed in: diamond reads 30, not 33.
    // The last argument quiets the gold label's pulse but leaves its text update and the diamond
    // pulse alone.
    global_update_gold_stone_diamond(5, 0, 3, true);
    EXPECT_EQ(gold_->getString(), "2.00万");
    EXPECT_EQ(gold_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(diamond_->getString(), "30");
    EXPECT_GT(diamond_->getNumberOfRunningActions(), 0u);

    // A pulse takes two equal halves, up to LABEL_PULSE_SCALE and back to 1, so the clock moves
    // one half at a time.
    global_update_gold_stone_diamond(5, 0, 0);
    game_.advance(LABEL_PULSE_SECONDS);
    EXPECT_FLOAT_EQ(gold_->getScaleX(), static_cast<float>(LABEL_PULSE_SCALE));
    game_.advance(LABEL_PULSE_SECONDS);
    EXPECT_FLOAT_EQ(gold_->getScaleX(), 1.0f);

    // gold_ is a plain pointer and must not be used after this line.
    gold_->removeFromParent();
    global_update_gold_stone_diamond(5, 0, 0);  // the bar is gone: nothing to write
}

TEST_F(Rewards, TheSciencePointComesFromTheUnlockedCores) {
    // The last number of each record is what adds up, 40 + 9 = 49, on top of INIT_SCIENCE_POINT.
    // The 999 stored beforehand must vanish, which shows that the value is recomputed and not
    // added to.
    model().unlockedCore = {{1, core_record{1, 103, 12, 40}}, {2, core_record{2, 201, 4, 9}}};
    model().basicmodel.science_point = 999;
    global_CalculateCoreAddition();
    EXPECT_EQ(model().basicmodel.science_point, data::INIT_SCIENCE_POINT + 49);
}

}  // namespace
