// The part service against the in-process server: what a piece is worth and
// shows (main and sub values, strengthen steps, the intro, the icon), the set
// effects and lists, and the four requests with their local refusals, the bag
// they leave behind (the same as the server's) and the battle they tell.

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "../model/PlayerTest.h"
#include "controller/component_manager.h"
#include "controller/item_manager.h"
#include "data/constants.h"
#include "devserver/PlayerAnswers.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "proto/Results.h"

namespace {

using playertest::PlayerTest;

// Parts of quality 1; the "developed" player's girl 1 (a tank, in the squad) wears
// kTankPart in slot 1 (set 1, level 5), the bag holds kDodgePart orders 1 (set 2,
// level 0, dodge 4) and 2 (set 3, level 7 - the top - locked).
constexpr int kTankPart = 5011201;   // slot 1, defence 12, tanks only
constexpr int kDodgePart = 5012100;  // slot 2, dodge 10, sub base 20
constexpr int kAllSlot1 = 5011100;   // slot 1, defence 10
constexpr int kAllSlot3 = 5013100;   // slot 3, critical
constexpr int kReducer = 5013600;    // slot 3, main ex_defence_point ("减伤")
constexpr int kFive = 5051100;       // quality 5, slot 1, defence 50
// At login the player holds 50 of these and 7 of kCrystal3; the counts in the strengthen tests
// start from there.
constexpr int kCrystal1 = 1100001;
constexpr int kCrystal3 = 1100003;

// effect is the piece's set id and extra its strengthen level; subs holds its own additions to the
// sub values of its item.
component_piece piece(int effect, int extra, proto::sub_attrs subs = {}, bool lock = false) {
    return component_piece{effect, extra, subs, lock};
}
// An attribute that is not passed stays unset, which is not the same as 0: the intro lists just
// the attributes that are present.
proto::sub_attrs subs(std::optional<int64_t> dodge, std::optional<int64_t> ex_defence = {}) {
    proto::sub_attrs s;
    s.dodge = dodge;
    s.ex_defence_point = ex_defence;
    return s;
}

// Each test works with two copies of one player, the server's and the client's model. SetUp only
// logs in, so a test must call loadAsIs or loadWith before it uses parts() or model(). After that
// load, a change made directly to one side is unknown to the other until a request carries it
// over, and several tests use this to make the two disagree.
class PartService : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        id_ = loginAs("developed");
    }
    // Edits the server's player, then runs the login load.
    template <class Edit>
    void loadWith(Edit edit) {
        // The edit has to come before the load, which is what brings it to the client. Clearing
        // the records afterwards drops the requests of the login, so the later counts start from
        // zero.
        edit(*server().player(id_));
        ASSERT_TRUE(load(id_));
        server().clearRecords();
    }
    void loadAsIs() {
        loadWith([](devserver::Player&) {});
    }
    component_manager& parts() { return component_manager::getInstance(); }
    size_t sent(const std::string& name) { return server().requestsNamed(name).size(); }
    // Pieces are addressed by an order that starts at 1, so order n is element n - 1 here. The
    // reference is to the live model, and at() throws when the item has no entry.
    const std::vector<component_piece>& bag(int item) { return model().items.at(item).component_attrs; }

    // Runs a request to its callback; -1 when it never came.
    template <class Start>
    int await(Start start) {
        // The request may answer at once, as a local refusal can, or after a round trip; the wait
        // covers both, because it looks only at whether the callback has stored a result.
        std::optional<int> got;
        start([&](int result) { got = result; });
        EXPECT_TRUE(runUntil([&] { return got.has_value(); }));
        return got.value_or(-1);
    }

    // The client's part pieces and counts are the server's.
    void expectBagAsServer() {
        // The pieces are compared as lists, so their order within an item counts as well as their
        // content. This matters because later requests name a piece by its order.
        const devserver::Player& p = *server().player(id_);
        std::map<int, std::vector<component_piece>> client, served;
        // The client's entries are chosen by item type and the server's by having pieces. An entry
        // that the client keeps after its last piece is gone would therefore show up as a
        // difference.
        for (const auto& [id, entry] : model().items)
            if (entry.itemtype == data::kITEM_COMPONENT) client[id] = entry.component_attrs;
        for (const auto& [id, stack] : p.items) {
            if (stack.component_attrs.empty()) continue;
            for (const devserver::ComponentAttr& a : stack.component_attrs)
                served[static_cast<int>(id)].push_back(devserver::componentAttrRecord(a));
        }
        EXPECT_EQ(client, served);
        EXPECT_EQ(model().component_count, p.component_count);
        // Worn pieces are compared slot by slot. The equal sizes together with the lookup of each
        // server slot rule out a slot that exists on one side only.
        for (const auto& [soul, slots] : model().component) {
            const devserver::Soul& s = p.souls.at(soul);
            EXPECT_EQ(slots.size(), s.component.size()) << "girl " << soul;
            for (const devserver::SoulComponent& c : s.component) {
                // Guards the at() calls below, which would throw for a missing slot.
                ASSERT_TRUE(slots.count(static_cast<int>(c.pos))) << "girl " << soul << " slot " << c.pos;
                EXPECT_EQ(slots.at(static_cast<int>(c.pos)).id, c.id);
                EXPECT_EQ(slots.at(static_cast<int>(c.pos)).component_attr,
                          devserver::componentAttrRecord(c.component_attr));
            }
        }
    }
    // The battle marks the parts change while a wave is fought.
    bool fightToldOfParts() { return theGame().fight().componentPending(); }
    // Call this before the request under test, so that a change in the squad's parts stays pending
    // and fightToldOfParts can see it.
    void fightAWave() { theGame().fight().setFightStatus(data::FIGHTSTATUS_FIGHTING); }

    int64_t id_ = 0;
};

// ------------------------------------------------------------------ values

TEST_F(PartService, APiecesMainValueIsItsBasePlusTheBonusOfItsLevel) {
    loadAsIs();
    struct Case {
        int item, extra, value;
    } cases[] = {{kAllSlot1, 0, 10}, {kAllSlot1, 1, 15}, {kAllSlot1, 7, 45}, {kFive, 3, 125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " at " << c.extra);
        EXPECT_EQ(parts().mainValue(c.item, c.extra), c.value);
    }
    // A sub value has no level bonus in this call: the item's base of 20 plus the piece's own 4
    // gives 24.
    EXPECT_EQ(parts().calculateSubAttr(kDodgePart, "dodge", 4), 24);
}

TEST_F(PartService, TheStrengthenInfoOfANewPieceAndOfOneAtTheTopLevel) {
    loadAsIs();
    // The entry is written straight into the client's model, with a count of 2 to match its two
    // pieces. The server never learns of it, which is fine because nothing in this test gets as
    // far as a request.
    model().items[kAllSlot1] = {kAllSlot1, data::kITEM_COMPONENT, 2, {piece(1, 0, subs(4)), piece(1, 7)}};

    EXPECT_TRUE(parts().getStrengthenStatus(kAllSlot1, 1));
    component_strengthen_info info = parts().getStrengthenInfo(kAllSlot1, 1);
    EXPECT_EQ(info.extra, 0);
    EXPECT_EQ(info.now.name, "防御");
    EXPECT_EQ(info.now.value, 10);
    EXPECT_EQ(info.next.value, 15);
    // The value shown is already the sum, the base of 20 plus the piece's 4.
    EXPECT_EQ(info.subs, (std::vector<std::pair<std::string, int>>{{"闪避", 24}}));
    EXPECT_EQ(info.materials, (std::vector<proto::drop_entry>{{kCrystal1, 1}}));

    EXPECT_FALSE(parts().getStrengthenStatus(kAllSlot1, 2));
    info = parts().getStrengthenInfo(kAllSlot1, 2);
    EXPECT_EQ(info.now.value, 45);
    EXPECT_EQ(info.next.value, 10) << "no level after the top: the base";
    EXPECT_TRUE(info.materials.empty());

    // The count is taken before the call, so the check after it sees whether this very call sent
    // something.
    const size_t calls = sent("strengthen_component");
    EXPECT_EQ(await([&](auto cb) { parts().strengthenComponent(kAllSlot1, 2, cb); }),
              proto::result::strengthen_component::kTopLevel);
    EXPECT_EQ(sent("strengthen_component"), calls) << "refused without a request";
}

TEST_F(PartService, TheIntroNamesTheMainAndEverySubAttributeAndTheSet) {
    loadAsIs();
    // The first piece has both sub attributes and the second has none, which covers the full and
    // the empty form of the text.
    model().items[kReducer] = {kReducer, data::kITEM_COMPONENT, 2, {piece(2, 0, subs(4, 7)), piece(9, 0)}};
    // The expected numbers are built from the part table plus the piece's own 4 and 7, so they
    // follow the table if its values change.
    const data::ComponentRow& row = *data::component_data().find(kReducer);
    const std::string main = std::to_string(*row.main_ex_defence_point);
    const std::string dodge = std::to_string(*row.sub_dodge + 4);
    const std::string reduce = std::to_string(*row.sub_ex_defence_point + 7);
    // The layout is exact. Each sub attribute is followed by a comma and a space, even the last
    // one, and the set's text comes after an empty line. The same attribute is called 减伤 as a main
    // value and 免伤 as a sub value.
    EXPECT_EQ(parts().initComponentIntro(kReducer, 1), "主属性: \n   减伤 + " + main +
                                                           "\n副属性: \n   闪避 + " + dodge + ", 免伤 + " +
                                                           reduce + ", \n\n减伤：受到伤害减少4%【2件套】");
    // Without sub attributes the heading and its indented, empty line remain.
    EXPECT_EQ(parts().initComponentIntro(kReducer, 2),
              "主属性: \n   减伤 + " + main + "\n副属性: \n   \n\n闪减：闪避减伤效果提高14%【4件套】");
    // The worn piece by its slot address: level 5 adds 25 to the base 12.
    EXPECT_EQ(parts().initComponentIntro(kTankPart, std::string("1@1")).rfind("主属性: \n   防御 + 37\n", 0),
              0u);
}

// The order decides where the set comes from: a number means a piece in the bag, a text a worn
// piece, and none the bare item. kDodgePart order 1 is of set 2 and shows parts/2.png, while order
// 2 is of set 3. A bare item has no set yet and gets a picture of its own. Style 1 picks the frame
// whose name ends in _1.
TEST_F(PartService, TheIconIsTheQualityFrameWithThePiecesSetPicture) {
    loadAsIs();
    struct Case {
        const char* what;
        int item;
        std::optional<PartOrder> order;
        int style;
        const char* frame;
        const char* picture;
    } cases[] = {
        {"a bag piece", kDodgePart, PartOrder(1), 0, "parts/bg_white.png", "parts/2.png"},
        {"the small frame", kDodgePart, PartOrder(2), 1, "parts/bg_white_1.png", "parts/3.png"},
        {"a worn piece", kTankPart, PartOrder(std::string("1@1")), 0, "parts/bg_white.png", "parts/1.png"},
        {"the catalogue's part", kFive, std::nullopt, 0, "parts/bg_orange.png", "parts/8900001.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto icon = parts().create_component_icon(c.item, c.order, c.style);
        EXPECT_EQ(icon->getSpriteFrameName(), c.frame);
        auto* set = icon->getChildByName<engine::Sprite>("effect");
        // The picture is a child found by its name; without this stop the next lines would follow
        // a null pointer.
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->getSpriteFrameName(), c.picture);
        EXPECT_EQ(set->getLocalZOrder(), 1);
    }
}

// ------------------------------------------------------------------ sets and lists

TEST_F(PartService, CompleteSetsCountOncePerNeedCountAndIncompleteOnesGiveNothing) {
    loadAsIs();
    // Builds worn records in slots 1, 2, 3 and so on. Every record uses the same item at level 0,
    // so the cases differ in nothing but their set ids.
    auto worn = [](std::vector<int> sets) {
        std::vector<equipped_part> records;
        int pos = 1;
        for (int set : sets) records.push_back({pos++, kAllSlot1, piece(set, 0)});
        return records;
    };
    // active lists a set once for each time its need is met. Four pieces of set 2, which needs
    // two, meet it twice, so the set appears twice and its 0.04 is added twice to give 0.08. Three
    // pieces of set 1, which needs four, give nothing at all.
    struct Case {
        const char* what;
        std::vector<int> sets;
        std::vector<int> active;
        std::map<std::string, double> effect;
    } cases[] = {
        {"four of a two-piece set", {2, 2, 2, 2}, {2, 2}, {{"extra_defence", 0.08}}},
        {"three of a four-piece set", {1, 1, 1, 3}, {}, {}},
        {"two sets at once", {3, 3, 7, 7}, {3, 7}, {{"extra_attack", 0.04}, {"extra_attackspeed", 0.04}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<equipped_part> records = worn(c.sets);
        const component_list list = parts().getComponentlistByData(&records);
        std::vector<int> active = list.sets;
        // Sorted because the test makes no claim about the order in which completed sets are
        // listed.
        std::sort(active.begin(), active.end());
        EXPECT_EQ(active, c.active);
        // Equal sizes rule out an effect that was not expected, which the loop below would not
        // notice.
        ASSERT_EQ(list.parts.effect.size(), c.effect.size());
        for (const auto& [attr, value] : c.effect)
            EXPECT_DOUBLE_EQ(list.parts.effect.at(attr), value) << attr;
        // The pieces themselves are listed whether or not they complete a set.
        EXPECT_EQ(list.parts.parts.size(), 4u);
    }
    // A null pointer is accepted and means that nothing is worn.
    EXPECT_TRUE(parts().getComponentlistByData(nullptr).parts.parts.empty());

    // Girl 1's one piece: its main value at level 5 and its subs with their bases.
    const component_list girl = parts().getSoulComponentlist(1);
    ASSERT_EQ(girl.parts.parts.size(), 1u);
    // Base 12 plus 25 for level 5 makes 37. The sub values below add the piece's own 12 and 8 to
    // the bases in the table.
    EXPECT_EQ(girl.parts.parts[0].main, (std::map<std::string, double>{{"defence", 37}}));
    const data::ComponentRow& tank = *data::component_data().find(kTankPart);
    EXPECT_EQ(girl.parts.parts[0].sub, (std::map<std::string, double>{{"defence", *tank.sub_defence + 12},
                                                                      {"strike", *tank.sub_strike + 8}}));
    // One piece of set 1 is not enough for a set that needs four.
    EXPECT_TRUE(girl.sets.empty());
}

TEST_F(PartService, TheFilterKeepsMatchingBagPiecesBestFirst) {
    loadAsIs();
    // All three pieces are at level 2, so only the set id and then the order can rank them. The
    // third is locked, to show that a lock does not hide a piece from the list.
    model().items[kAllSlot1] = {
        kAllSlot1, data::kITEM_COMPONENT, 3, {piece(1, 2), piece(4, 2), piece(1, 2, {}, true)}};
    model().items[kFive] = {kFive, data::kITEM_COMPONENT, 1, {piece(1, 0)}};
    model().items[kTankPart] = {kTankPart, data::kITEM_COMPONENT, 1, {piece(1, 6)}};
    // A slot 3 part at a high level; the filter for slot 1 must drop it, as it must drop the
    // kDodgePart pieces in slot 2.
    model().items[kAllSlot3] = {kAllSlot3, data::kITEM_COMPONENT, 1, {piece(1, 6)}};

    auto keys = [](const std::vector<component_candidate>& list) {
        std::vector<std::pair<int, int>> out;
        for (const component_candidate& c : list) out.emplace_back(c.itemid, c.order);
        return out;
    };
    using Keys = std::vector<std::pair<int, int>>;
    // Quality first, then level, item id, set id and order, each descending; locked pieces too.
    EXPECT_EQ(keys(parts().filterComponent(std::nullopt, std::vector<int>{1}, std::nullopt)),
              (Keys{{kFive, 1}, {kTankPart, 1}, {kAllSlot1, 2}, {kAllSlot1, 3}, {kAllSlot1, 1}}));
    // The conditions are the tags that a part may carry to suit this girl. kTankPart is for tanks
    // only and this girl is a shooter, so it is missing from the next result.
    const std::vector<std::string> shooter = parts().getSoulComponentConditions(2);
    EXPECT_EQ(shooter, (std::vector<std::string>{"soul_2", "all", "shooter", "remote"}));
    // The first argument filters by quality, so 1 removes kFive; the second filters by slot.
    EXPECT_EQ(keys(parts().filterComponent(std::vector<int>{1}, std::vector<int>{1}, shooter)),
              (Keys{{kAllSlot1, 2}, {kAllSlot1, 3}, {kAllSlot1, 1}}));
    EXPECT_TRUE(parts().filterComponent(std::nullopt, std::vector<int>{4}, shooter).empty());
}

// ------------------------------------------------------------------ requests

TEST_F(PartService, AStrengthenAppliesTheServersLevelAndTakesTheMaterials) {
    loadAsIs();
    EXPECT_EQ(await([&](auto cb) { parts().strengthenComponent(kDodgePart, 1, cb); }), proto::result::kDone);
    EXPECT_EQ(bag(kDodgePart)[0].extra, 1);
    // The step from level 0 costs one crystal, so 50 becomes 49.
    EXPECT_EQ(item_manager::getInstance().getItemNumber(kCrystal1), 49);
    const auto requests = server().requestsOf<proto::strengthen_component>();
    ASSERT_EQ(requests.size(), 1u);
    // The request says where the piece is and which materials the client worked out, and both are
    // checked as they were sent.
    EXPECT_EQ(requests[0].componentType, proto::result::strengthen_component::kInBag);
    EXPECT_EQ(requests[0].consume_item, (std::vector<proto::drop_entry>{{kCrystal1, 1}}));

    // Girl 1 stands in the squad: the battle hears of it between waves.
    fightAWave();
    EXPECT_EQ(await([&](auto cb) { parts().strengthenComponent(kTankPart, std::string("1@1"), cb); }),
              proto::result::kDone);
    // The worn piece goes from level 5 to 6 and takes one of the 7 crystals for that level.
    EXPECT_EQ(model().component.at(1).at(1).component_attr.extra, 6);
    EXPECT_EQ(item_manager::getInstance().getItemNumber(kCrystal3), 6);
    EXPECT_TRUE(fightToldOfParts());
    expectBagAsServer();
}

TEST_F(PartService, AStrengthenShortOfMaterialsIsRefusedLocallyOrByTheServer) {
    loadAsIs();
    // The client still counts 7 level-5 crystals; the server has none left.
    server().player(id_)->items.erase(kCrystal3);
    EXPECT_EQ(await([&](auto cb) { parts().strengthenComponent(kTankPart, std::string("1@1"), cb); }),
              proto::result::strengthen_component::kMaterialsShort);
    EXPECT_EQ(sent("strengthen_component"), 1u);
    EXPECT_EQ(model().component.at(1).at(1).component_attr.extra, 5);
    EXPECT_EQ(item_manager::getInstance().getItemNumber(kCrystal3), 7);

    // Now the client knows it has none, so it stops before sending. The result code is the same as
    // the server's, and only the unchanged request count tells the two refusals apart.
    item_manager::getInstance().deleteItem(kCrystal3);
    EXPECT_EQ(await([&](auto cb) { parts().strengthenComponent(kTankPart, std::string("1@1"), cb); }),
              proto::result::strengthen_component::kMaterialsShort);
    EXPECT_EQ(sent("strengthen_component"), 1u) << "the second is refused without a request";
}

TEST_F(PartService, SmeltingRemovesTheHighestOrderFirstAndCountsThePoints) {
    loadWith([](devserver::Player& p) {
        devserver::ItemStack stack{kAllSlot1, 5, {}};
        // Each piece gets its own level, 0 to 4 for orders 1 to 5, so the levels left at the end
        // tell which pieces were removed.
        for (int64_t level = 0; level < 5; ++level) stack.component_attrs.push_back({1, level, {}, false});
        p.items[kAllSlot1] = stack;
        // The server keeps the number of pieces apart from the pieces, so an edit has to raise
        // both or the final comparison starts from a wrong total.
        p.component_count += 5;
    });
    const int points = model().component_smeltnum;
    std::optional<int> got;
    std::vector<proto::smelt_award> awards;
    // The selection is given with the lower order first, while the request below must have order 5
    // in front. Removing a piece moves the later ones down: if order 2 went first, only four would
    // be left and order 5 would name none of them.
    parts().smeltComponent({{1, kAllSlot1, 2}, {2, kAllSlot1, 5}},
                           [&](int result, const auto& a, const auto&) {
                               got = result;
                               awards = a;
                           });
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, proto::result::kDone);
    const auto requests = server().requestsOf<proto::smelt_component>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].smeltlist, (std::vector<proto::smelt_entry>{{2, kAllSlot1, 5}, {1, kAllSlot1, 2}}));
    ASSERT_EQ(bag(kAllSlot1).size(), 3u);
    // Orders 5 and 2 were levels 4 and 1, so levels 0, 2 and 3 remain, in their old sequence.
    EXPECT_EQ(bag(kAllSlot1)[0].extra, 0);
    EXPECT_EQ(bag(kAllSlot1)[1].extra, 2);
    EXPECT_EQ(bag(kAllSlot1)[2].extra, 3);
    EXPECT_EQ(model().component_smeltnum, points + 24);
    EXPECT_EQ(awards.size(), 2u);
    expectBagAsServer();
}

TEST_F(PartService, ARefusedSmeltTakesTheServersBagAndAnEmptyOneSendsNothing) {
    loadAsIs();
    // Counts the red dot events that announce a change of the bag. The listener holds this local
    // by reference and is removed before the last part of the test.
    int bagDots = 0;
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    engine::ListenerHandle listener =
        events->addCustomEventListener(UPDATE_RED_DOT_EVENT, [&](engine::EventCustom* e) {
            const auto* payload = e->getDataAs<engine::Record>();
            if (payload && payload->getBoolean("updateBag")) ++bagDots;
        });
    // The client believes in a piece the server does not have.
    parts().putComponent(kAllSlot1, 1, {piece(1, 0)});

    std::optional<int> got;
    parts().smeltComponent({}, [&](int result, const auto&, const auto&) { got = result; });
    // Checked without waiting: an empty list is answered inside the call itself.
    EXPECT_EQ(got, proto::result::smelt_component::kEmptyList);
    EXPECT_EQ(sent("smelt_component"), 0u);

    got.reset();
    parts().smeltComponent({{1, kAllSlot1, 1}}, [&](int result, const auto&, const auto&) { got = result; });
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, proto::result::kOther);
    // The server's bag has replaced the client's, so the piece that never existed there is gone,
    // while the real pieces are still present with their type.
    EXPECT_EQ(model().items.count(kAllSlot1), 0u);
    EXPECT_EQ(bag(kDodgePart).size(), 2u);
    EXPECT_EQ(model().items.at(kDodgePart).itemtype, data::kITEM_COMPONENT);
    // One announcement in total since the listener was added, with the empty smelt included in
    // that span.
    EXPECT_EQ(bagDots, 1);
    expectBagAsServer();
    listener.remove();

    // An answer other than 1 and 0 changes nothing and still reaches the caller.
    script<proto::smelt_component>([](const proto::smelt_component::Request&) {
        proto::smelt_component::Answer a;
        a.result = 5;
        return a;
    });
    got.reset();
    // The pieces are counted before the call, as the answer of 5 must leave the number as it is.
    const size_t pieces = bag(kDodgePart).size();
    parts().smeltComponent({{1, kDodgePart, 1}}, [&](int result, const auto&, const auto&) { got = result; });
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, 5);
    EXPECT_EQ(bag(kDodgePart).size(), pieces);
}

TEST_F(PartService, EquippingOntoAnOccupiedSlotSwapsThePartsInOneRequest) {
    loadWith([](devserver::Player& p) {
        // The piece in the bag is of set 7 and locked, the worn one of set 1. Both share an item
        // id, so the set tells which is where.
        p.items[kTankPart] = {kTankPart, 1, {{7, 2, {}, true}}};
        p.component_count += 1;
    });
    fightAWave();
    // Girl 3 is not in the squad: the battle hears nothing.
    EXPECT_EQ(await([&](auto cb) { parts().setComponent(3, 2, kDodgePart, 1, cb); }), proto::result::kDone);
    EXPECT_FALSE(fightToldOfParts());
    // Slot 2 of girl 3 was filled from the bag, which leaves one of the two pieces.
    EXPECT_EQ(bag(kDodgePart).size(), 1u);

    // The same item id as the worn one, and its last bag piece.
    EXPECT_EQ(await([&](auto cb) { parts().setComponent(1, 1, kTankPart, 1, cb); }), proto::result::kDone);
    // The piece from the bag is worn now and has lost its lock on the way.
    EXPECT_EQ(model().component.at(1).at(1).component_attr.effect, 7);
    EXPECT_FALSE(model().component.at(1).at(1).component_attr.lock);
    // The exchange takes the last piece out of this entry and puts another one in, so the entry
    // has to be there afterwards with exactly one piece.
    ASSERT_EQ(bag(kTankPart).size(), 1u);
    EXPECT_EQ(bag(kTankPart)[0].effect, 1) << "the old piece is back";
    EXPECT_FALSE(bag(kTankPart)[0].lock) << "unlocked";
    EXPECT_TRUE(fightToldOfParts());
    expectBagAsServer();
}

TEST_F(PartService, DetachingPutsThePieceBackUnlockedAtTheEndOfItsKind) {
    loadWith([](devserver::Player& p) {
        // The bag already holds a piece of the same item, at level 2, so the returned one at level
        // 5 can be told apart by level and position.
        p.items[kTankPart] = {kTankPart, 1, {{7, 2, {}, false}}};
        p.component_count += 1;
    });
    const size_t calls = sent("set_component") + sent("detach_component");
    // The part belongs in slot 1, so slot 2 is refused; the next call is refused because the girl
    // wears nothing in slot 3.
    EXPECT_EQ(await([&](auto cb) { parts().setComponent(1, 2, kTankPart, 1, cb); }),
              proto::result::set_component::kWrongSlot);
    EXPECT_EQ(await([&](auto cb) { parts().detachComponent(1, 3, cb); }),
              proto::result::detach_component::kEmptySlot);
    EXPECT_EQ(sent("set_component") + sent("detach_component"), calls) << "both refused without a request";

    EXPECT_EQ(await([&](auto cb) { parts().detachComponent(1, 1, cb); }), proto::result::kDone);
    // The slot's entry is erased, not left behind empty, as code that looks up a slot takes its
    // presence to mean a worn piece.
    EXPECT_EQ(model().component.at(1).count(1), 0u);
    ASSERT_EQ(bag(kTankPart).size(), 2u);
    EXPECT_EQ(bag(kTankPart)[1].extra, 5);
    EXPECT_FALSE(bag(kTankPart)[1].lock);
    expectBagAsServer();

    // A detach the server refuses changes nothing here.
    server().on<proto::detach_component>([](devserver::Context&, const proto::detach_component::Request&) {
        return proto::detach_component::Answer{2};
    });
    // Slot 1 was emptied above and has to be filled again, or the detach would be refused locally
    // and never reach the new handler. That handler answers 2, and the caller receives kOther.
    ASSERT_EQ(await([&](auto cb) { parts().setComponent(1, 1, kTankPart, 1, cb); }), proto::result::kDone);
    EXPECT_EQ(await([&](auto cb) { parts().detachComponent(1, 1, cb); }), proto::result::kOther);
    EXPECT_EQ(model().component.at(1).at(1).id, kTankPart);
}

}  // namespace
