// Item catalogue, parts and runes, set effects, strengthening and task pictures.
#include <gtest/gtest.h>

#include "data/ComponentEffectTable.h"
#include "data/ComponentStrengthenTable.h"
#include "data/ComponentTable.h"
#include "data/ImageTable.h"
#include "data/ItemTable.h"
#include "data/PartRules.h"
#include "data/constants.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"

namespace {

using namespace data;

// Pins literal values of a few shipped rows, so a change to one of these rows in the data has to
// be made here as well. Each row pointer is asserted before use, since a null one would crash the
// checks that follow.
TEST(TableItems, GivenCatalogueRowsStandAsGiven) {
    const ItemRow* bag = item_data().find(1000000);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->name, "钻石袋");
    EXPECT_EQ(bag->bag_item_type, kITEM_GIFT);
    EXPECT_EQ(bag->equip_quality, 4);
    EXPECT_EQ(bag->level_limit, 0);  // present and 0, not absent
    EXPECT_EQ(bag->mode_id, 10000000);
    EXPECT_EQ(bag->image_id, 1000000);

    struct Crystal {
        int id;
        const char* name;
        int quality, price, diamond;
    };
    const Crystal crystals[] = {{1100001, "1级魂能结晶", 1, 4500, 10},
                                {1100002, "2级魂能结晶", 2, 12000, 20},
                                {1100003, "3级魂能结晶", 3, 24000, 30},
                                {1100004, "4级魂能结晶", 4, 44000, 40}};
    // A missing crystal ends the whole test, because the assertion returns from it; the crystals
    // after it are then not looked at.
    for (const auto& c : crystals) {
        SCOPED_TRACE(c.id);
        const ItemRow* row = item_data().find(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->name, c.name);
        EXPECT_EQ(row->bag_item_type, kITEM_GEM);
        EXPECT_EQ(row->equip_quality, c.quality);
        EXPECT_EQ(row->price, c.price);
        EXPECT_EQ(row->price_diamond, c.diamond);
        // For these rows the icon carries the item's own id, so 1100001 gives
        // equipment/1100001.png.
        EXPECT_EQ(row->iconPath(), "equipment/" + std::to_string(c.id) + ".png");
        // The size is asserted, not just expected, because the indexing below would run past the
        // end of a shorter list.
        ASSERT_EQ(row->hints.size(), 3u);
        EXPECT_EQ(row->hints[0].targetdes, "灵械打工获取！");
        EXPECT_EQ(row->hints[0].targetlayer, "CommandLayer");
        EXPECT_EQ(row->hints[1].targetdes, "便利商店购买！");
        EXPECT_EQ(row->hints[1].targetlayer, "MarketLayer");
        EXPECT_EQ(row->hints[2].targetdes, "购买补给箱获取魂晶！");
        EXPECT_EQ(row->hints[2].targetlayer, "ShopLayer");
    }
}

TEST(TableItems, HintsEndAtTheFirstMissingNumberAndGiftsNameTheirGirl) {
    // Row 1 numbers its hints 1 and 3. Reading stops at the absent 2, so only the "x" hint is kept
    // and "z" is dropped.
    ItemTable t = ItemTable::fromText({"item_fixture", "id"}, R"([
      {"id": 1, "name": "a", "bag_item_type": 67, "equip_quality": 2, "favor": 100,
       "targetdes1": "x", "targetlayer1": "ShopLayer", "targetdes3": "z", "targetlayer3": "BagLayer"},
      {"id": 2, "name": "b", "bag_item_type": 67, "equip_quality": 2, "like": 5}
    ])");
    EXPECT_EQ(t.find(1)->hints.size(), 1u);
    // Row 1 has no "like" cell and suits both numbers tried, while row 2 with "like" 5 takes 5 and
    // turns down 4.
    EXPECT_TRUE(t.find(1)->suits(1));
    EXPECT_TRUE(t.find(1)->suits(12));
    EXPECT_TRUE(t.find(2)->suits(5));
    EXPECT_FALSE(t.find(2)->suits(4));
}

TEST(TableItems, KillRewardLookupStopsWithTheItemId) {
    EXPECT_EQ(requireRewardItem(1100001).name, "1级魂能结晶");
    engine::LogCapture log;
    // An unknown id must not hand back a row: the lookup ends in an error, which guard turns into
    // false. The capture is opened first so that the message naming the id lands in it.
    EXPECT_FALSE(engine::guard([] { requireRewardItem(1234567); }));
    EXPECT_TRUE(log.contains("1234567 is nil")) << log.text();
}

TEST(TableItems, GivenPartRowsStandAsGiven) {
    // One price for each quality, doubling from 60, so quality q is found at index q - 1.
    const int smelt[] = {60, 120, 240, 480, 960};
    for (int q = 1; q <= 5; ++q) {
        // The ten-thousands digit carries the quality: q = 1 gives 5011100 and q = 5 gives
        // 5051100.
        int id = 5001100 + q * 10000;
        SCOPED_TRACE(id);
        const ComponentRow* part = component_data().find(id);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->name, "万用零件[S1]");
        EXPECT_EQ(part->bag_item_type, kITEM_COMPONENT);
        EXPECT_EQ(part->equip_quality, q);
        EXPECT_EQ(part->pos, 1);
        EXPECT_EQ(part->equip_condition, "all");
        EXPECT_EQ(part->main_attr, 1);
        EXPECT_EQ(part->main_defence, 10 * q);
        // mainBase has to arrive at the same number as the defence column, the one main column
        // filled here; at quality 3 both are 30.
        EXPECT_EQ(part->mainBase(), 10 * q);
        EXPECT_FALSE(part->main_dodge.has_value());  // only the part's own main attribute has a column
        for (const char* sub : {"sub_critical", "sub_defence", "sub_dodge", "sub_ex_attack_point",
                                "sub_ex_defence_point", "sub_spellpower", "sub_strike"})
            EXPECT_EQ(part->getInt(sub), 20) << sub;
        EXPECT_EQ(part->price_smeltsnum, smelt[q - 1]);
        // The forge price grows in step with the count: three pieces at quality 3 cost 3 * 240 =
        // 720.
        EXPECT_EQ(forgePrice(*part, 3), 3 * smelt[q - 1]);
    }
}

// A lookup in component_data that finds no part goes on to the rune table, so callers can resolve
// both kinds of id through one call.
TEST(TableItems, RunesAnswerForComponentLookups) {
    struct Rune {
        int id;
        const char* name;
        int quality;
        int image;
    };
    const Rune runes[] = {{4000002, "新手绿色符文", 2, 4000001}, {4000003, "新手蓝色符文", 3, 4000002},
                          {4000004, "新手紫色符文", 4, 4000003}, {4000005, "新手橙色符文", 5, 4000004},
                          {4000006, "新手金色符文", 6, 4000005}, {4000102, "10级绿色符文", 2, -1},
                          {4000103, "10级蓝色符文", 3, -1},      {4000104, "10级紫色符文", 4, -1}};
    for (const auto& r : runes) {
        SCOPED_TRACE(r.id);
        const ComponentRow* row = component_data().find(r.id);
        ASSERT_NE(row, nullptr);
        // Compares addresses, not contents: the lookup must hand out the row held by the rune
        // table and not a copy of it.
        EXPECT_EQ(row, elementstone_data().tryFind(r.id));  // the rune's own row
        EXPECT_EQ(row->name, r.name);
        EXPECT_EQ(row->equip_quality, r.quality);
        EXPECT_EQ(row->bag_item_type, kITEM_ELEMENTSTONE);
        // An image of -1 in the list means that no image is checked for that rune.
        if (r.image > 0) {
            EXPECT_EQ(row->image_id, r.image);
        }
    }
    // Walking the table does not take the detour to the runes that find takes, so a loop over it
    // misses rows that a lookup by id would return.
    for (const auto& part : component_data()) EXPECT_EQ(part.bag_item_type, kITEM_COMPONENT);  // parts only

    engine::LogCapture log;
    // An id in neither table gives null, and the report names component_data, the table that was
    // asked, not the rune table behind it.
    EXPECT_EQ(component_data().find(4099999), nullptr);
    EXPECT_TRUE(log.contains("component_data has no row for key 4099999")) << log.text();
}

TEST(TableItems, ItemIconFallsBackToPartsAndRunes) {
    auto crystal = itemDisplayOf(1100002);
    ASSERT_TRUE(crystal);
    EXPECT_EQ(crystal->name, "2级魂能结晶");
    auto rune = itemDisplayOf(4000104);  // in no item row: found through component_data
    ASSERT_TRUE(rune);
    EXPECT_EQ(item_data().tryFind(4000104), nullptr);
    EXPECT_EQ(rune->name, "10级紫色符文");
    EXPECT_EQ(rune->bag_item_type, kITEM_ELEMENTSTONE);
    engine::LogCapture log;
    // When the items, parts and runes all lack the id, the result is an empty optional and the log
    // names the id.
    EXPECT_EQ(itemDisplayOf(4099999), std::nullopt);
    EXPECT_TRUE(log.contains("4099999")) << log.text();
}

TEST(TableItems, WearConditions) {
    // The fixture brings its own four parts but borrows the shared rune table, which the
    // constructor needs for its fallback. Lookups of ids 1 to 4 are answered by the fixture's
    // parts.
    ComponentTable parts(Table<ComponentRow>::fromText({"part_fixture", "id"}, R"([
      {"id": 1, "name": "a", "bag_item_type": 50, "equip_quality": 1, "equip_condition": "all"},
      {"id": 2, "name": "b", "bag_item_type": 50, "equip_quality": 1, "equip_condition": "soul_5"},
      {"id": 3, "name": "c", "bag_item_type": 50, "equip_quality": 1, "equip_condition": "tank"},
      {"id": 4, "name": "d", "bag_item_type": 50, "equip_quality": 1, "equip_condition": "remote"}
    ])"),
                         elementstone_data());
    struct Case {
        int part, soul;
        const char *career, *attacktype;
        bool wearable;
    };
    // Each form of condition looks at a different argument: "soul_5" at the soul number, "tank" at
    // the career, "remote" at the attack type, and "all" at none. Soul 15 guards against matching
    // by the last digit, and the remote witcher is refused by part 3 but accepted by part 4.
    const Case cases[] = {{1, 3, "shooter", "remote", true},  {2, 5, "tank", "melee", true},
                          {2, 15, "tank", "melee", false},    {3, 1, "tank", "melee", true},
                          {3, 1, "witcher", "remote", false}, {4, 1, "witcher", "remote", true},
                          {4, 1, "tank", "melee", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        EXPECT_EQ(parts.find(c.part)->wearableBy(c.soul, c.career, c.attacktype), c.wearable);
    }
}

TEST(TableItems, SetEffectsAreCompleteAndCountPerCompletedSet) {
    struct Given {
        int id;
        const char *name, *intro, *attr;
        double value;
        int need;
    };
    const Given given[] = {
        {1, "吸血", "吸血：普攻造成12%吸血效果【4件套】", "hematophagy", 0.12, 4},
        {2, "减伤", "减伤：受到伤害减少4%【2件套】", "extra_defence", 0.04, 2},
        {3, "增伤", "增伤：攻击造成伤害增加4%【2件套】", "extra_attack", 0.04, 2},
        {4, "冷却", "冷却：技能CD减少20%【4件套】", "cd_minus", 0.2, 4},
        {5, "爆伤", "爆伤：暴击伤害增加20%【4件套】", "cri_damage_add", 0.2, 4},
        {6, "强伤", "强伤：强击伤害增加14%【4件套】", "strike_damage_add", 0.14, 4},
        {7, "攻速", "攻速：攻速提高4%【2件套】", "extra_attackspeed", 0.04, 2},
        {9, "闪减", "闪减：闪避减伤效果提高14%【4件套】", "dodge_damage_add", 0.14, 4},
    };
    // Together with the lookups by id below, the equal size proves the list complete: an added
    // effect would change the count. The ids skip 8.
    EXPECT_EQ(component_effect_data().size(), std::size(given));
    for (const auto& g : given) {
        SCOPED_TRACE(g.id);
        const ComponentEffectRow* row = component_effect_data().find(g.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->name, g.name);
        EXPECT_EQ(row->intro, g.intro);
        EXPECT_EQ(row->attr, g.attr);
        EXPECT_DOUBLE_EQ(row->value, g.value);
        EXPECT_EQ(row->need_count, g.need);
        // Here image_id is a text, unlike the number in the item rows, hence the conversion.
        EXPECT_EQ(row->image_id, std::to_string(g.id));
    }

    struct Case {
        std::vector<int> worn;
        const char* attr;
        double value;
        size_t listed;
    };
    // The number of complete sets is the pieces worn divided by need_count, rounded down. Four
    // pieces of effect 3, which needs 2, make two sets and 2 * 0.04 = 0.08; three make one set
    // with a piece left over. The 0 in the last case matches no effect, so three pieces of effect
    // 1 stay short of four.
    const Case cases[] = {{{3, 3, 3, 3}, "extra_attack", 0.08, 2},
                          {{3, 3, 3}, "extra_attack", 0.04, 1},
                          {{3}, "extra_attack", 0, 0},
                          {{1, 1, 1, 1}, "hematophagy", 0.12, 1},
                          {{1, 1, 1, 0}, "hematophagy", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.worn));
        SetEffects fx = setEffectsOf(c.worn);
        // An attribute without an entry counts as 0, and the tolerance allows for rounding when
        // values are added up.
        EXPECT_NEAR(fx.attributes.count(c.attr) ? fx.attributes.at(c.attr) : 0.0, c.value, 1e-12);
        // A set completed twice is listed twice, so the size counts completions and not distinct
        // effects.
        EXPECT_EQ(fx.completed.size(), c.listed);
    }
}

TEST(TableItems, StrengthenIndexGivesLevelsBonusesAndCosts) {
    PartStrengthenIndex index(component_strengthen_data());
    // The crystal used at each level, found at index level - 1: level 5 takes 1100003.
    const int crystal[] = {1100001, 1100001, 1100002, 1100002, 1100003, 1100003, 1100004};
    for (int level = 1; level <= 7; ++level) {
        SCOPED_TRACE(level);
        const ComponentStrengthenRow* row = index.entry(1, level);
        ASSERT_NE(row, nullptr);
        // At quality 1 these six attributes share one bonus, 5 for each level, so level 3 gives
        // 15.
        for (const char* attr :
             {"critical", "defence", "dodge", "ex_attack_point", "ex_defence_point", "strike"})
            EXPECT_EQ(row->bonusFor(attr), 5 * level) << attr;
        EXPECT_EQ(row->materials, (std::vector<ItemCount>{{crystal[level - 1], 1}}));
    }
    EXPECT_EQ(index.nextLevel(1, 7), nullptr);  // a quality-1 piece tops out at 7

    const ComponentRow* part = component_data().find(5011100);
    // The main value is the part's base plus the bonus of its level: 10 at level 0, where nothing
    // is added, and 10 + 3 * 5 = 25 at level 3.
    EXPECT_EQ(index.mainValue(*part, 0), 10);
    EXPECT_EQ(index.mainValue(*part, 3), 25);

    // The step after level 2 is the level 3 row, which costs one 1100002. The callback reports
    // none of that crystal and plenty of everything else, so exactly that cost must come back as
    // missing.
    const ComponentStrengthenRow& step = *index.nextLevel(1, 2);
    auto held = [](int id) { return id == 1100002 ? 0 : 99; };
    EXPECT_EQ(missingMaterials(step, held), (std::vector<ItemCount>{{1100002, 1}}));
}

TEST(TableItems, MarketPriceShownTakesTheDiscountInTenths) {
    // The shown price is price * discount / 10, rounded down: 333 at 7 gives 2331 / 10 = 233, and
    // 1 at 5 gives 0. A discount of 10 is the full price.
    const struct {
        int price, discount, shown;
    } cases[] = {{4500, 10, 4500}, {4500, 8, 3600}, {333, 7, 233}, {10, 3, 3}, {1, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(marketPriceShown(c.price, c.discount), c.shown) << c.price << " " << c.discount;
}

TEST(TableItems, TaskPicturesStartAtZeroAndLeaveGaps) {
    // Key 0 is an ordinary row here, so 0 cannot be used to mean "no picture".
    EXPECT_EQ(image_data().find(0)->filePath, "StageRes/role/head_0.png");
    EXPECT_EQ(image_data().find(10)->filePath, "StageRes/role/head_10.png");
    EXPECT_EQ(image_data().find(11)->filePath, "equipment/1320104.png");
    EXPECT_EQ(image_data().find(21)->filePath, "equipment/1400001.png");
    EXPECT_EQ(image_data().find(26)->filePath, "equipment/1100005.png");
    // These file numbers run along with the key: 31 gives 1100101 and 38 gives 1100108.
    for (int i = 31; i <= 38; ++i)
        EXPECT_EQ(image_data().find(i)->filePath, "StageRes/gem/" + std::to_string(1100070 + i) + ".png");
    EXPECT_EQ(image_data().find(40)->filePath, "equipment/2020203.png");
    EXPECT_EQ(image_data().find(41)->filePath, "equipment/1400028.png");
    engine::LogCapture log;
    // tryFind is the lookup for keys that may be absent: it returns null and leaves the log empty.
    for (int gap : {27, 28, 29, 30, 39}) EXPECT_EQ(image_data().tryFind(gap), nullptr) << gap;
    EXPECT_EQ(log.lines().size(), 0u);  // the task list tolerates these silently
}

}  // namespace
