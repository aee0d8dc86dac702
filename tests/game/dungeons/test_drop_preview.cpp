// The fight preview over stages of the shipped tables and over test stages
// added to the client's tables (shadow files of the writable folder): the
// monster pictures, affixes, the gold line, the drop icons of each drop family
// (zero counts, rates and weights left out, six and more scrolling), the
// labels, the stamp and the caption, and the two ways out.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "DungeonTest.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "view/Layer/DropPreviewLayer.h"
#include "view/Sprite/ItemSprite.h"

namespace dungeontest {
namespace {

constexpr int kCrystal = 1100001;
constexpr int kCrystal2 = 1100002;
constexpr int kCrystal3 = 1100003;

std::string shipped(const std::string& relative) {
    std::ifstream in(std::string(RK_RES_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped table of `relative` with `rows` added, each a map of column to value; columns the
// file lacks are added at its end.
std::string withRows(const std::string& relative, const std::vector<nlohmann::json>& rows) {
    nlohmann::json table = nlohmann::json::parse(shipped(relative));
    nlohmann::json& columns = table["columns"];
    for (const nlohmann::json& row : rows)
        for (const auto& [name, value] : row.items())
            if (std::find(columns.begin(), columns.end(), name) == columns.end()) columns.push_back(name);
    for (const nlohmann::json& row : rows) {
        nlohmann::json r = nlohmann::json::array();
        for (const auto& c : columns) r.push_back(row.contains(c.get<std::string>()) ? row[c.get<std::string>()] : nullptr);
        table["rows"].push_back(r);
    }
    return table.dump();
}

// Test stages of a dungeon number no family uses as a dungeon of its own (29, adventure family).
const nlohmann::json kStages[] = {
    // No affix, no gold; two fixed drops, zero ones, and a nested row of three entries: five icons.
    {{"id", "29-1"}, {"name", "测试关卡1"}, {"boss_team", 621010}, {"equip_drop", 99000001}},
    // Two affixes, gold 120, two fixed drops and a weighted nested row of four entries: six icons.
    {{"id", "29-2"}, {"name", "测试关卡2"}, {"boss_team", 621010}, {"equip_drop", 99000002},
     {"combat_power_limit", 12345}, {"affix1", "敌方攻速+20%"}, {"affix2", "敌方防御+30%"}},
};
const nlohmann::json kDrops[] = {
    {{"id", 99000001}, {"gold", 0},
     {"drop_id1", kCrystal}, {"drop_num1", 2}, {"drop_rate1", 1},
     {"drop_id2", kCrystal2}, {"drop_num2", 1}, {"drop_rate2", 0},   // rate 0
     {"drop_id3", kCrystal3}, {"drop_num3", 0}, {"drop_rate3", 1},   // count 0
     {"rd_drop_id1", kCrystal2}, {"rd_drop_num1", 3}, {"rd_drop_weight1", 5},
     {"rd_drop_id2", kCrystal3}, {"rd_drop_num2", 3}, {"rd_drop_weight2", 0},  // weight 0
     {"dropmodel_id1", 99000011}, {"dropmodel_num1", 1}, {"dropmodel_rate1", 0.5},
     {"dropmodel_id2", 99000012}, {"dropmodel_num2", 1}, {"dropmodel_rate2", 0}},  // rate 0
    {{"id", 99000002}, {"gold", 120},
     {"drop_id1", kCrystal}, {"drop_num1", 2}, {"drop_rate1", 1},
     {"drop_id2", kCrystal2}, {"drop_num2", 1}, {"drop_rate2", 1},
     {"rd_dropmodel_id1", 99000012}, {"rd_dropmodel_num1", 1}, {"rd_dropmodel_rate1", 10}},
    // Nested rows: three entries, four entries.
    {{"id", 99000011}, {"gold", 500},
     {"drop_id1", kCrystal}, {"drop_num1", 1}, {"drop_rate1", 0.2},
     {"drop_id2", kCrystal2}, {"drop_num2", 1}, {"drop_rate2", 0.2},
     {"drop_id3", kCrystal3}, {"drop_num3", 1}, {"drop_rate3", 0.2}},
    {{"id", 99000012},
     {"drop_id1", kCrystal}, {"drop_num1", 4}, {"drop_rate1", 0.2},
     {"drop_id2", kCrystal2}, {"drop_num2", 4}, {"drop_rate2", 0.2},
     {"drop_id3", kCrystal3}, {"drop_num3", 4}, {"drop_rate3", 0.2},
     {"rd_drop_id1", kCrystal}, {"rd_drop_num1", 1}, {"rd_drop_weight1", 1}},
};

class FightPreview : public DungeonTest {
protected:
    void SetUp() override {
        game_.writeWritableFile("res/data/level_data.json",
                                withRows("data/level_data.json", {std::begin(kStages), std::end(kStages)}));
        game_.writeWritableFile("res/data/drop_data.json",
                                withRows("data/drop_data.json", {std::begin(kDrops), std::end(kDrops)}));
        DungeonTest::SetUp();
        enterDungeons();
    }

    DropPreviewLayer* show(int mode, int level, bool passed, bool button = true) {
        confirmed_ = false;
        auto preview = DropPreviewLayer::create(data::FIGHTTYPE_ADVENTURE, mode, level, button, passed,
                                                [this] { confirmed_ = true; });
        DropPreviewLayer* raw = game_.scene()->addChild(std::move(preview), 10);
        game_.stepFrames(2);
        return raw;
    }
    // `path` below the preview's panel.
    static engine::Node* at(DropPreviewLayer* p, const std::string& path) {
        return p->layoutRoot()->findByPath("Panel_confirm_fight/" + path);
    }
    static std::string text(DropPreviewLayer* p, const std::string& path) {
        auto* t = dynamic_cast<engine::Text*>(at(p, path));
        return t ? t->getString() : "(none)";
    }
    static bool visible(DropPreviewLayer* p, const std::string& path) {
        engine::Node* n = at(p, path);
        return n && n->isVisible();
    }
    // The icons in the drop row: {item id, x}.
    static std::vector<std::pair<int, float>> icons(DropPreviewLayer* p) {
        std::vector<std::pair<int, float>> out;
        for (int i = 0; i < p->iconCount(); ++i) {
            auto* icon = dynamic_cast<ItemSprite*>(p->dropList()->getChildByName("drop_" + std::to_string(i)));
            if (!icon) continue;
            const int* id = std::get_if<int>(&icon->equipId);
            out.emplace_back(id ? *id : 0, icon->getPositionX());
        }
        return out;
    }
    bool confirmed_ = false;
};

TEST_F(FightPreview, FiveIconsFitOneRowAndZeroDropsDrawNothing) {
    DropPreviewLayer* p = show(29, 1, false);
    EXPECT_EQ(text(p, "title"), "测试关卡1");
    EXPECT_FALSE(visible(p, "bg/affix_head")) << "no affix, no header";
    EXPECT_EQ(at(p, "bg/affix_1"), nullptr);
    EXPECT_EQ(at(p, "power"), nullptr) << "no recommended power";
    for (const char* gold : {"label_awards", "gold_image", "gold_number", "diamond", "diaNum"})
        EXPECT_FALSE(visible(p, std::string("Panel_awards/") + gold)) << gold;
    // Fixed kCrystal x2; weighted kCrystal2 x3; the nested row's three; nothing of the zero entries.
    const std::vector<std::pair<int, float>> expected{
        {kCrystal, 60}, {kCrystal2, 170}, {kCrystal, 280}, {kCrystal2, 390}, {kCrystal3, 500}};
    EXPECT_EQ(icons(p), expected);
    EXPECT_FLOAT_EQ(p->dropList()->getInnerContainerSize().width, p->dropList()->getContentSize().width)
        << "five icons do not scroll";
}

TEST_F(FightPreview, SixIconsScrollAndTheStageSaysItsAffixesPowerAndGold) {
    DropPreviewLayer* p = show(29, 2, false);
    EXPECT_EQ(p->iconCount(), 6) << "two fixed, the weighted nested row's four";
    EXPECT_FLOAT_EQ(p->dropList()->getInnerContainerSize().width, 110.0f * 7);
    EXPECT_TRUE(visible(p, "bg/affix_head"));
    EXPECT_EQ(text(p, "bg/affix_1"), "敌方攻速+20%");
    EXPECT_EQ(text(p, "bg/affix_2"), "敌方防御+30%");
    EXPECT_GT(at(p, "bg/affix_1")->getPositionY(), at(p, "bg/affix_2")->getPositionY());
    EXPECT_EQ(text(p, "power"), "推荐科技值: " + global_trans_number(12345));
    EXPECT_TRUE(visible(p, "Panel_awards/gold_number"));
    EXPECT_EQ(text(p, "Panel_awards/gold_number"), "120");
    EXPECT_FALSE(visible(p, "Panel_awards/diamond"));
}

TEST_F(FightPreview, HeadingsStampAndCaptionFollowTheKindTheFamilyAndThePass) {
    struct Case {
        int mode;
        bool passed;
        const char* awards;
        const char* dropoff;  // nullptr: as laid out
        const char* heading;  // nullptr: as laid out
        const char* caption;
    } cases[] = {
        {24, false, "副本奖励：", nullptr, "首通掉落翻倍", "挑战BOSS"},
        {24, true, "副本奖励：", "副本掉落：", nullptr, "扫 荡"},
        {21, false, "副本奖励：", "副本掉落：", nullptr, "挑战BOSS"},
        {11, true, "副本奖励：", "可能掉落：", nullptr, "扫荡"},
        {31, false, "副本奖励：", "副本掉落：", nullptr, "挑战BOSS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.passed ? " passed" : " not passed"));
        DropPreviewLayer* p = show(c.mode, 1, c.passed);
        EXPECT_EQ(text(p, "Panel_awards/label_awards"), c.awards);
        if (c.dropoff) {
            EXPECT_EQ(text(p, "Panel_awards/label_dropoff"), c.dropoff);
        }
        if (c.heading) {
            EXPECT_EQ(text(p, "Panel_awards/tittle"), c.heading);
        }
        EXPECT_EQ(visible(p, "image_fight_finish"), c.passed);
        EXPECT_EQ(text(p, "button_sure/caption"), c.caption);
        // The monster team: its three members in the first three slots.
        for (int k = 1; k <= 3; ++k) EXPECT_TRUE(visible(p, "zhenrong/player" + std::to_string(k))) << k;
        EXPECT_FALSE(visible(p, "zhenrong/player4"));
        p->removeFromParent();
    }
}

TEST_F(FightPreview, ConfirmRunsTheActionAfterTheFadeAndTheBackdropCloses) {
    DropPreviewLayer* p = show(21, 1, false);
    game_.advance(0.5);  // past the opening guard
    game_.tapAt(game_.worldCentre(*at(p, "button_sure")));
    game_.stepFrames(2);
    EXPECT_FALSE(confirmed_) << "not before the fade";
    game_.advance(0.3);
    EXPECT_TRUE(confirmed_);
    EXPECT_EQ(DropPreviewLayer::getInstance(), nullptr);

    p = show(21, 1, false, false);
    EXPECT_FALSE(visible(p, "button_sure"));
    game_.advance(0.5);
    game_.tapAt(game_.worldCentre(*at(p, "title")));
    game_.advance(0.3);
    EXPECT_FALSE(confirmed_);
    EXPECT_EQ(DropPreviewLayer::getInstance(), nullptr) << "the backdrop closes it";
}

}  // namespace
}  // namespace dungeontest
