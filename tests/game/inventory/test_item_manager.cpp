// The inventory: server records with their side effects, local puts and
// deletes, counts, filters and both sorts, on the Game's player model.

#include <gtest/gtest.h>

#include "Game.h"
#include "controller/component_manager.h"
#include "controller/item_manager.h"
#include "data/constants.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "model/playermodel.h"
#include "support/GameDriver.h"

namespace {

constexpr int kGift = 6700101;        // favour gift, quality 2
constexpr int kPart = 5011201;        // a part kind
constexpr int kAssistItem = 3040112;  // assist girl of family 3040101
constexpr int kAssistFamily = 3040101;
// The girl's "fire" entry in soulClothes rises by the number of cards gained, so two cards take
// the seeded -1 to 1.
constexpr int kFireCard = 1300102;     // hero card: girl 1, fire
constexpr int kLightDress = 6620101;   // girl 1, light only
constexpr int kSummerDress = 6620102;  // girl 1, every element

// Builds a record whose first two fields are both the item id. Each requested piece gets its index
// as its effect: three pieces carry 0, 1 and 2. The piece list is separate from count, so a part
// record has to be given both.
proto::server_item record(int id, int count, size_t pieces = 0) {
    proto::server_item r{id, id, count, {}};
    for (size_t i = 0; i < pieces; ++i)
        r.component_attrs.push_back(proto::component_attr{static_cast<int64_t>(i), 0, {}, false});
    return r;
}

// Seeds the model so that each side effect has something to change: a missing assist girl to
// unlock, an owned suit for girl 1, and element entries at -1 that gained cards can raise. Tests
// then go through the two singletons and read the results from the same model.
class Inventory : public ::testing::Test {
protected:
    void SetUp() override {
        game_.boot();
        // With this flag false the list methods return no value at all, so nearly every test here
        // needs it set.
        model().itemStore = true;
        model().unhaveGirl[kAssistFamily] = unhave_girl_record{kAssistFamily, kAssistItem, "wind"};
        model().haveSuit[1] = true;
        model().soulClothes[1] = {{"wind", 3}, {"fire", -1}, {"water", -1}, {"light", -1}, {"dark", -1}};
        model().soulWear[1] = "wind";
        // Counts only events whose record has updateBag true, so red dots raised for other reasons
        // do not disturb the totals.
        redDots_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            UPDATE_RED_DOT_EVENT, [this](engine::EventCustom* e) {
                const auto* payload = e->getDataAs<engine::Record>();
                if (payload && payload->getBoolean("updateBag")) ++bagDots_;
            });
    }
    playermodel& model() { return playermodel::getInstance(); }
    item_manager& items() { return item_manager::getInstance(); }

    rktest::GameDriver game_;
    // Declared after game_, so it is destroyed before the game it was registered with.
    engine::ListenerHandle redDots_;
    int bagDots_ = 0;
};

// The cases run in order on one inventory, and each relies on the counts left by those before it.
// The expected gain is the new count minus the one held: the part kind going from 3 to 1 gives -2.
TEST_F(Inventory, ServerRecordsSetTheCountAndBringTheirSideEffectsOnlyWhenSomethingIsGained) {
    struct Case {
        const char* what;
        proto::server_item rec;
        int gained;
        // The total number of pieces, which follows the record down as well as up: 3, then 1. It
        // stays at 1 for the later cases because they bring no parts.
        int partsHeld;  // component_count after
        int bagDots;    // red dots raised so far
    } cases[] = {
        {"a kind not held", record(kGift, 4), 4, 0, 0},
        {"the same record again", record(kGift, 4), 0, 0, 0},
        {"a part kind", record(kPart, 3, 3), 3, 3, 1},
        {"the part again: nothing gained, the dot all the same", record(kPart, 3, 3), 0, 3, 2},
        {"fewer pieces than held", record(kPart, 1, 1), -2, 1, 3},
        {"a first assist girl", record(kAssistItem, 1), 1, 1, 3},
        {"the same assist girl again", record(kAssistItem, 3), 2, 1, 3},
        {"hero cards", record(kFireCard, 2), 2, 1, 3},
        {"hero cards spent", record(kFireCard, 1), -1, 1, 3},
        {"a dress", record(kLightDress, 1), 1, 1, 3},
        {"a count of 0", record(kGift + 1, 0), 0, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Grade 5 is a marker: unlocking the girl a second time would replace her record and lose
        // it. The text is wrapped in std::string because comparing two char pointers would compare
        // addresses.
        if (std::string(c.what) == "the same assist girl again") model().helpgirl.at(kAssistFamily).grade = 5;
        EXPECT_EQ(items().setItemByServerItem(c.rec), c.gained);
        // The entry must exist even for the last case, since a server record of 0 leaves an entry
        // with number 0, whereas deleting down to 0 removes it.
        EXPECT_EQ(items().findItem(static_cast<int>(c.rec.itemid))->number, c.rec.itemcount);
        EXPECT_EQ(model().component_count, c.partsHeld);
        EXPECT_EQ(bagDots_, c.bagDots);
    }
    EXPECT_EQ(items().findItem(kPart)->component_attrs.size(), 1u) << "the piece list replaced";
    EXPECT_EQ(items().findItem(kPart)->itemtype, data::kITEM_COMPONENT);
    EXPECT_EQ(model().helpgirl.at(kAssistFamily).grade, 5) << "unlocked once, never again";
    EXPECT_FALSE(model().unhaveGirl.count(kAssistFamily));
    EXPECT_EQ(model().soulClothes.at(1).at("fire"), 1)
        << "raised by the two gained, not lowered by the spent one";
    // The list starts with -1 and the unlocked dress is appended. This dress has light only, so
    // the fire list keeps just the -1.
    EXPECT_EQ(model().soulDress.at(1).at("light"), (std::vector<int>{-1, kLightDress}));
    EXPECT_EQ(model().soulDress.at(1).at("fire"), std::vector<int>{-1}) << "only the dress's elements";
    EXPECT_EQ(items().getItemNumber(kGift + 1), 0);
    // The five are the gift, the part, the assist girl, the fire card and the dress.
    EXPECT_EQ(items().filterItem()->size(), 5u) << "an entry at 0 is not listed";
}

TEST_F(Inventory, ARecordThatAddsNothingHasNoSideEffect) {
    items().setItemByServerItem(record(kSummerDress, 2));
    // Erasing the unlocked dresses makes a repeated unlock visible, because it would create the
    // entry for girl 1 again. The next two records gain 0 (2 to 2) and -1 (2 to 1).
    model().soulDress.erase(1);
    items().setItemByServerItem(record(kSummerDress, 2));
    items().setItemByServerItem(record(kSummerDress, 1));
    EXPECT_FALSE(model().soulDress.count(1)) << "no dress unlocked at a gain of 0 or less";

    // An explicit false, so that a suit unlocked by the card of count 0 would show as true.
    model().haveSuit[5] = false;
    items().setItemByServerItem(record(kAssistItem, 0));
    items().setItemByServerItem(record(1320201, 0));  // a card of girl 5 at count 0
    EXPECT_TRUE(model().unhaveGirl.count(kAssistFamily));
    EXPECT_FALSE(model().haveSuit.at(5));
}

TEST_F(Inventory, LocalPutsAddOnlyStackablePositiveCounts) {
    // Parts carry a piece list that this call has no argument for, so it is refused with a log
    // line; component_manager::putComponent is the way in for them.
    items().putItem(data::kITEM_COMPONENT, kPart, 1);
    // Zero and negative counts must not even create an empty entry, hence the null checks below
    // rather than checks for a count of 0.
    items().putItem(data::kITEM_GIFT_FOR_FRIEND, kGift, 0);
    items().putItem(data::kITEM_GIFT_FOR_FRIEND, kGift, -3);
    EXPECT_EQ(items().findItem(kPart), nullptr);
    EXPECT_EQ(items().findItem(kGift), nullptr);
    EXPECT_TRUE(game_.log().contains("put component error, cant call this method!!!!!"));

    items().putItem(data::kITEM_GIFT_FOR_FRIEND, kGift, 2);
    // The category argument matters only when the entry is created: 2 + 3 gives 5 gifts, not a
    // second entry of hero cards.
    items().putItem(data::kITEM_HERO, kGift, 3);  // an existing entry keeps its category
    EXPECT_EQ(items().findItem(kGift)->number, 5);
    EXPECT_EQ(items().findItem(kGift)->itemtype, data::kITEM_GIFT_FOR_FRIEND);

    items().putItem(data::kITEM_HELPGIRL, kAssistItem, 1);
    EXPECT_TRUE(model().helpgirl.count(kAssistFamily)) << "a new assist girl unlocks";

    items().setItemByServerItem(record(kFireCard, 1));
    // Read after the first card, so the comparison below covers the put alone.
    const int look = model().soulClothes.at(1).at("fire");
    items().putItem(data::kITEM_HERO, kFireCard, 3);
    EXPECT_EQ(model().soulClothes.at(1).at("fire"), look + 3) << "as a server record with that gain";
    EXPECT_EQ(bagDots_, 0) << "puts raise no red dot";
}

TEST_F(Inventory, CountsAndDeletes) {
    items().setItemByServerItem(record(kPart, 5, 5));
    // getItemNumber and the entry's number differ for parts: five pieces are held, yet the kind
    // counts as one.
    EXPECT_EQ(items().getItemNumber(kPart), 1) << "a part entry counts 1";
    EXPECT_EQ(items().findItem(kPart)->number, 5);
    EXPECT_EQ(items().getItemNumber(4242424), 0);

    items().setItemByServerItem(record(kGift, 3));
    items().deleteItem(kGift, 1);
    EXPECT_EQ(items().getItemNumber(kGift), 2);
    items().deleteItem(kGift, -1);
    EXPECT_EQ(items().getItemNumber(kGift), 2) << "a count below 0 deletes nothing";
    items().deleteItem(kGift, 2);
    EXPECT_EQ(items().findItem(kGift), nullptr) << "exactly 0 removes the entry";
    items().setItemByServerItem(record(kGift, 3));
    // 3 - 4 would leave -1, so the entry is removed as at exactly 0 and the excess is logged.
    items().deleteItem(kGift, 4);
    EXPECT_EQ(items().findItem(kGift), nullptr) << "removing more than held clamps at 0";
    EXPECT_TRUE(game_.log().contains("物品删除过多！id: 6700101"));
    // Leaving out the count drops the whole entry, here all five pieces.
    items().deleteItem(kPart);
    EXPECT_EQ(items().findItem(kPart), nullptr) << "without a count, whatever its number";
    items().deleteItem(kPart);  // not held: nothing
}

TEST_F(Inventory, FiltersAndSortsAreStableByItemId) {
    // Inserted out of order, so the ascending ids expected below cannot come from insertion order.
    const int crystals[] = {1100005, 1100001, 1100003, 1100004, 1100002};  // qualities 5, 1, 3, 4, 2
    for (int id : crystals) items().setItemByServerItem(record(id, 1));
    for (int id : {6700103, 6700101, 6700201, 6700102})
        items().setItemByServerItem(record(id, 2));  // 3, 2, 3, 2
    items().setItemByServerItem(record(kLightDress, 1));
    model().items.at(kLightDress).clothesOn = true;

    // A filter field left unset restricts nothing; those that are set must all match.
    item_filter crystalsOnly;
    crystalsOnly.categories = std::vector<int>{data::kITEM_GEM};
    EXPECT_EQ(items().filterItem(crystalsOnly),
              (std::vector<int>{1100001, 1100002, 1100003, 1100004, 1100005}));
    crystalsOnly.limit = 3;
    EXPECT_EQ(items().filterItem(crystalsOnly)->size(), 3u);
    item_filter good;
    good.qualities = std::vector<int>{3, 4};
    EXPECT_EQ(items().filterItem(good), (std::vector<int>{1100003, 1100004, 6620101, 6700103, 6700201}));
    // Only the dress has clothesOn set, so it is the one id that drops out.
    good.notWorn = true;
    EXPECT_EQ(items().filterItem(good), (std::vector<int>{1100003, 1100004, 6700103, 6700201}));

    using Q = item_manager::IdQuality;
    EXPECT_EQ(items().getItemByEquality(data::kITEM_GIFT_FOR_FRIEND),
              (std::vector<Q>{{6700201, 3}, {6700103, 3}, {6700102, 2}, {6700101, 2}}))
        << "quality descending, then id descending";

    const std::vector<int> ids = {6700101, 1100003, 6700201, 6700102, 6700103};
    // The flag beside each key means ascending. Quality descending puts the three items of quality
    // 3 first, and id ascending orders them within that group.
    EXPECT_EQ(items().sortItemsByAttributes(ids, {{"equip_quality", false}, {"id", true}}),
              (std::vector<int>{1100003, 6700103, 6700201, 6700101, 6700102}));
    EXPECT_EQ(items().sortItemsByAttributes(ids, {{"equip_quality", true}}),
              (std::vector<int>{6700101, 6700102, 1100003, 6700103, 6700201}))
        << "ties broken by id";
    // An empty optional passes straight through, so the result of filterItem can be handed on
    // without a check.
    EXPECT_FALSE(items().sortItemsByAttributes(std::nullopt, {{"id", true}}));

    model().items.at(6700201).equiped = true;
    // The equipped item moves to the front and the others keep the order in which they were given.
    EXPECT_EQ(items().topEquiped(ids), (std::vector<int>{6700201, 6700101, 1100003, 6700102, 6700103}));
}

TEST_F(Inventory, PartPiecesComeAndGoOneOrderAtATime) {
    component_manager& parts = component_manager::getInstance();
    auto piece = [](int effect) { return proto::component_attr{effect, 0, {}, false}; };
    parts.putComponent(kPart, 2, {piece(1), piece(2)});
    // The second put appends to the existing entry: 2 + 1 gives three pieces with effects 1, 2 and
    // 3.
    parts.putComponent(kPart, 1, {piece(3)});
    ASSERT_NE(items().findItem(kPart), nullptr);
    EXPECT_EQ(items().findItem(kPart)->itemtype, data::kITEM_COMPONENT);
    EXPECT_EQ(items().findItem(kPart)->number, 3);
    EXPECT_EQ(model().component_count, 3);

    // Positions count from 1, so this removes effect 2 and leaves 1 and 3.
    EXPECT_TRUE(parts.deleteComponent(kPart, 2));
    const auto& pieces = items().findItem(kPart)->component_attrs;
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1].effect, 3) << "later pieces move up";
    EXPECT_FALSE(parts.deleteComponent(kPart, 3)) << "no third piece any more";
    EXPECT_TRUE(parts.deleteComponent(kPart, 1));
    // Position 1 again, because the remaining piece has moved up into it.
    EXPECT_TRUE(parts.deleteComponent(kPart, 1));
    EXPECT_EQ(items().findItem(kPart), nullptr) << "the last piece takes the entry";
    EXPECT_EQ(model().component_count, 0);
    EXPECT_EQ(bagDots_, 0);
}

TEST_F(Inventory, ListsWaitForTheStore) {
    model().itemStore = false;
    // The answer is an empty optional rather than an empty list, so a caller can tell "not loaded
    // yet" from "nothing held".
    EXPECT_FALSE(items().filterItem());
    EXPECT_FALSE(items().getItemByEquality(data::kITEM_GIFT_FOR_FRIEND));
    EXPECT_FALSE(items().sortItemsByAttributes(std::vector<int>{kGift}, {}));
}

TEST_F(Inventory, ACallbackIdIsRegisteredOnce) {
    int which = 0;
    items().registerPutItemCallback([&] { which = 1; }, 7);
    // The two callbacks write different values, so which would show if either had run.
    items().registerPutItemCallback([&] { which = 2; }, 7);
    EXPECT_TRUE(game_.log().contains("该id已被注册"));
    EXPECT_TRUE(items().hasPutItemCallback(7));
    items().UnRegisterPutItemCallback(7);
    EXPECT_FALSE(items().hasPutItemCallback(7));
    EXPECT_EQ(which, 0) << "nothing invokes them";
}

}  // namespace
