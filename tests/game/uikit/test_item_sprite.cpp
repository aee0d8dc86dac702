// The item icon: the forms of its key, the frame, picture, name and count of
// each kind, and the strengthen label of a part piece.
#include <gtest/gtest.h>

#include "UikitTest.h"
#include "model/playermodel.h"
#include "view/Sprite/ItemSprite.h"

namespace {

using uikittest::UikitTest;

constexpr int kPart = 5011100;     // a part kind, quality 1
constexpr int kCrystal = 1100001;  // a gem, quality 1

class ItemSpriteTest : public UikitTest {
protected:
    // The player holds `pieces` pieces of kPart, with strengthen levels 0, 1, ...
    void holdParts(int pieces) {
        inventory_entry entry;
        entry.itemid = kPart;
        entry.itemtype = data::kITEM_COMPONENT;
        entry.number = pieces;
        // Piece i sits at index i with level i, while the orders in part keys count from 1. So
        // "5011100-1" names the piece at level 0 and "5011100-3" the one at level 2.
        for (int i = 0; i < pieces; ++i) {
            proto::component_attr piece;
            piece.extra = i;
            // The set effect picks the picture of a piece: effect 2 is expected below as
            // "parts/2.png".
            piece.effect = 2;
            entry.component_attrs.push_back(piece);
        }
        playermodel::getInstance().items[kPart] = entry;
    }
};

// Parsing goes by the form of the key alone, so a plain TEST without the fixture is enough. An
// order is expected for part keys only, and the id stays 0 for currencies and unknown keys.
TEST(ItemKeyTest, NumbersTextsAndPartKeysAreReadByTheirForm) {
    using Kind = ParsedItemKey::Kind;
    struct Case {
        ItemKey key;
        Kind kind;
        int id;
        std::optional<PartOrder> order;
    };
    const Case cases[] = {
        {kPart, Kind::Item, kPart, std::nullopt},
        {"5011100-3", Kind::Part, kPart, PartOrder(3)},
        {"5011100-2@4", Kind::Part, kPart, PartOrder(std::string("2@4"))},
        {"5011100--2", Kind::Part, kPart, PartOrder(-2)},                   // a sign is part of a number
        {"5011100-3-1", Kind::Part, kPart, PartOrder(std::string("3-1"))},  // split at the first hyphen
        {"gold", Kind::Currency, 0, std::nullopt},
        {"honor", Kind::Currency, 0, std::nullopt},
        {"5011100", Kind::Unknown, 0, std::nullopt},  // an id must come as a number
        {"coin-1", Kind::Unknown, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const ParsedItemKey parsed = parseItemKey(c.key);
        // The key holds either a number or a text, and std::get throws for the alternative not
        // held, so the trace asks first which one it is.
        SCOPED_TRACE(std::holds_alternative<int>(c.key.value) ? std::to_string(std::get<int>(c.key.value))
                                                              : std::get<std::string>(c.key.value));
        EXPECT_EQ(parsed.kind, c.kind);
        EXPECT_EQ(parsed.id, c.id);
        EXPECT_EQ(parsed.order, c.order);
    }
}

// The key "gold" names no item, so itemtype and iteminfo stay empty while the frame, picture, name
// and count are still filled in.
TEST_F(ItemSpriteTest, AGoldRewardShowsTheGoldFramePictureNameAndCount) {
    auto icon = ItemSprite::create("gold", 1250, true);
    EXPECT_EQ(icon->getSpriteFrameName(), "public/box/UI_smeltScene_equipBox1.png");
    EXPECT_EQ(icon->equipId, (std::variant<int, std::string>(std::string("gold"))));
    EXPECT_FALSE(icon->itemtype);
    EXPECT_FALSE(icon->iteminfo);
    const engine::Size frame = icon->getContentSize();
    // The positions below are worked out from this size. A width of 0 would make them meaningless,
    // so the test stops here.
    ASSERT_GT(frame.width, 0);

    engine::Sprite* picture = icon->getPicture();
    EXPECT_EQ(picture->getTexturePath(), "equipment/1000001.png");
    EXPECT_EQ(picture->getPosition(), engine::Vec2(frame.width / 2, frame.height / 2));
    EXPECT_FLOAT_EQ(picture->getScale(), 0.671875f);

    ASSERT_NE(icon->nameLabel, nullptr);
    EXPECT_EQ(icon->nameLabel->getString(), "金币");
    EXPECT_EQ(icon->nameLabel->getFontFile(), "fonts/new.ttf");
    EXPECT_EQ(icon->nameLabel->getOutlineColor(), engine::Color4B(70, 60, 50, 255));
    const float nameHeight = icon->nameLabel->getContentSize().height;
    EXPECT_EQ(icon->nameLabel->getAnchorPoint(), engine::Vec2(0.5f, 0));
    // The anchor is the middle of the label's lower edge, so its top edge lies 10 below the frame.
    // With a name 24 high, y is -34 and the top edge is at -10.
    EXPECT_EQ(icon->nameLabel->getPosition(), engine::Vec2(frame.width / 2, -(nameHeight + 10)));

    engine::Label* count = icon->getCountLabel();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "x1250");
    EXPECT_EQ(count->getFontFile(), "fonts/W5.ttf");
    EXPECT_EQ(count->getAnchorPoint(), engine::Vec2(1, 0));
    // With the anchor at the lower right corner, a longer number grows to the left and keeps its
    // distance of 7 from the frame's right edge.
    EXPECT_EQ(count->getPosition(), engine::Vec2(frame.width - 7, 5));
}

TEST_F(ItemSpriteTest, CountAndNameShowOnlyWhenAsked) {
    struct Case {
        std::optional<int64_t> count;
        bool showName;
        bool countShown;
    };
    // A count of 1 is left out just like no count at all, while 2 shows. The name follows its own
    // flag, so it appears beside a hidden count and stays away beside a shown one.
    for (const Case c : {Case{std::nullopt, false, false}, Case{1, true, false}, Case{2, false, true}}) {
        // In the trace, -1 means that no count was given.
        SCOPED_TRACE(c.count.value_or(-1));
        auto icon = ItemSprite::create(kCrystal, c.count, c.showName);
        EXPECT_EQ(icon->getCountLabel() != nullptr, c.countShown);
        EXPECT_EQ(icon->nameLabel != nullptr, c.showName);
    }
    auto named = ItemSprite::create(kCrystal, std::nullopt, true);
    EXPECT_EQ(named->nameLabel->getString(), "1级魂能结晶");
    EXPECT_EQ(named->nameLabel->getFontFile(), "fonts/new1.ttf");
    EXPECT_EQ(named->getPicture()->getTexturePath(), "equipment/1100001.png");
    EXPECT_EQ(named->itemtype, data::kITEM_GEM);
}

TEST_F(ItemSpriteTest, APartPieceShowsItsStrengthenLevelAndFollowsAStrengthen) {
    holdParts(3);
    auto level0 = ItemSprite::create("5011100-1");
    // At level 0 the label exists but is empty, so a later strengthen has a label to write to. A
    // null label is the other case: an icon that stands for no single piece.
    ASSERT_NE(level0->componentLabel, nullptr);
    EXPECT_EQ(level0->componentLabel->getString(), "");
    EXPECT_EQ(level0->componentLabel->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(level0->componentLabel->getPosition(), engine::Vec2(8, 85));
    EXPECT_EQ(level0->order, PartOrder(1));

    auto level2 = ItemSprite::create("5011100-3");
    EXPECT_EQ(level2->componentLabel->getString(), "+2");
    // The part picture carries the piece's set effect.
    EXPECT_EQ(level2->getPicture()->getSpriteFrameName(), "parts/bg_white.png");
    auto* effect = level2->getPicture()->getChildByName<engine::Sprite>("effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getSpriteFrameName(), "parts/2.png");

    // The level changes in the player's data, at index 0 for order 1, and the icon is then told to
    // read it again. The same label goes from "" to "+1" without a new icon.
    playermodel::getInstance().items[kPart].component_attrs[0].extra = 1;
    level0->updateComponentInfo();
    EXPECT_EQ(level0->componentLabel->getString(), "+1");
}

// The held piece has effect 2, yet the bare id names no piece, so the picture is the general
// "parts/8900001.png" and not "parts/2.png".
TEST_F(ItemSpriteTest, APartByItsBareIdShowsTheGeneralPictureAndNoStrengthenLabel) {
    holdParts(1);
    auto icon = ItemSprite::create(kPart);
    EXPECT_EQ(icon->componentLabel, nullptr);
    EXPECT_FALSE(icon->order);
    auto* effect = icon->getPicture()->getChildByName<engine::Sprite>("effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getSpriteFrameName(), "parts/8900001.png");
    icon->updateComponentInfo();  // nothing to update
    EXPECT_EQ(icon->componentLabel, nullptr);
}

TEST_F(ItemSpriteTest, APartKeyOfAnItemThatIsNoPartShowsThePlainItem) {
    // The text has the form of a part key, but its id is the gem. The order is dropped, and the
    // icon is the one the number 1100001 would give.
    auto icon = ItemSprite::create("1100001-3");
    EXPECT_FALSE(icon->order);
    EXPECT_EQ(icon->componentLabel, nullptr);
    EXPECT_EQ(icon->getPicture()->getTexturePath(), "equipment/1100001.png");
}

TEST_F(ItemSpriteTest, AKeyOfNoKnownFormIsReportedAndShowsAnEmptyIcon) {
    // Creation still returns an icon for a bad key, so callers get an object to place. Only its
    // picture is missing.
    auto icon = ItemSprite::create("coin");
    EXPECT_EQ(icon->getPicture(), nullptr);
    EXPECT_TRUE(log_.contains("\"coin\" is no item id, part key or currency"));
    // 42 has the right form, a number, but no item has that id. The icon is as empty as the one
    // above, for a different reason.
    auto missing = ItemSprite::create(42);
    EXPECT_EQ(missing->getPicture(), nullptr);
    EXPECT_FALSE(missing->iteminfo);
}

}  // namespace
