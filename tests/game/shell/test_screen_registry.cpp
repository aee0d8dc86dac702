// The screen registry: its 28 entries, the entries that the game's rules single
// out, and every stand-in layout holding the slide elements its entry names.
#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <sstream>

#include <set>

#include "SwitcherTest.h"
#include "data/audio_constants.h"
#include "data/constants.h"
#include "view/Layer/arena/ArenaLayer.h"
#include "view/Layer/arena/RankListLayer.h"

namespace {

// Holds the screen table to what the rest of the shell expects of it. One group of checks filters
// layerInfoTable() by a property and compares the names that remain; another builds the screens
// through their createLayer functions and compares the nodes with the slides of their entries. The
// last reads the gallery's stop list and demands that each registered name turns up in it. The
// filtered lists keep table order, so moving an entry can fail a check as surely as changing one.
class ScreenRegistryTest : public SwitcherTest {};

// Takes a plain function pointer, so the lambdas handed in can't capture anything.
std::vector<std::string> namesWhere(bool (*keep)(const LayerInfo&)) {
    std::vector<std::string> out;
    for (const LayerInfo& info : layerInfoTable()) {
        if (keep(info)) out.emplace_back(info.name);
    }
    return out;
}

TEST_F(ScreenRegistryTest, HoldsTheTwentyEightEntriesInOrderAndFindsThemByName) {
    const std::vector<std::string> expected = {
        "ListButton",       "FightLayer",       "SmallFightLayer", "MainLayer",     "BagLayer",
        "LabLayer",         "TaskLayer",        "EquipLayer",      "RankListLayer", "ArenaLayer",
        "UserInfoLayer",    "HandOfMidasLayer", "ShopLayer",       "InstanceLayer", "HelpfigureLayer",
        "TwisteggLayer",    "PhotoLayer",       "GoodwellLayer",   "SignLayer",     "RechargeLayer",
        "TopcostLayer",     "MarketLayer",      "MallLayer",       "MailLayer",     "SmeltLayer",
        "DisplayRoleLayer", "ChooseItemLayer",  "SettingLayer"};
    // A filter that accepts everything returns the whole table, so one comparison covers the
    // count, the names and their order.
    EXPECT_EQ(namesWhere([](const LayerInfo&) { return true; }), expected);
    for (const std::string& name : expected) {
        EXPECT_EQ(findLayerInfo(name)->name, name);
    }
    // An unknown name, the empty one included, gives a null pointer and not a default entry;
    // callers have to check for it.
    for (const char* missing : {"ChooseLayer", "CommedLayer", "RankLayer", ""}) {
        EXPECT_EQ(findLayerInfo(missing), nullptr) << missing;
    }
}

TEST_F(ScreenRegistryTest, TheEntriesTheRulesSingleOut) {
    EXPECT_EQ(namesWhere([](const LayerInfo& i) { return i.showSmallFightLayer; }),
              std::vector<std::string>{"FightLayer"});
    EXPECT_EQ(namesWhere([](const LayerInfo& i) { return i.bg.has_value(); }),
              std::vector<std::string>{"MainLayer"});
    EXPECT_EQ(*findLayerInfo("MainLayer")->bg, data::MAINBG);
    // Asks whether there is music before reading it, because entries without any would otherwise
    // be dereferenced while empty.
    EXPECT_EQ(namesWhere([](const LayerInfo& i) { return i.bgm && *i.bgm != data::MAIN_BGM; }),
              std::vector<std::string>{"GoodwellLayer"});
    EXPECT_EQ(namesWhere([](const LayerInfo& i) { return !i.bgm; }),
              (std::vector<std::string>{"ListButton", "SmallFightLayer", "UserInfoLayer", "HandOfMidasLayer",
                                        "SignLayer"}));
    // For these two the slide elements are looked up directly under the screen node, as there is
    // no layout name to step into.
    EXPECT_EQ(namesWhere([](const LayerInfo& i) { return !i.uiLayerName; }),
              (std::vector<std::string>{"SmallFightLayer", "SignLayer"}));
    // SettingLayer has no slide list at all and no create function either. SmallFightLayer and
    // SignLayer, checked further down, do have a list, which is empty.
    EXPECT_EQ(namesWhere([](const LayerInfo& i) { return !i.aniUIElement; }),
              std::vector<std::string>{"SettingLayer"});
    EXPECT_EQ(namesWhere([](const LayerInfo& i) { return i.createLayer == nullptr; }),
              std::vector<std::string>{"SettingLayer"});
    EXPECT_EQ(namesWhere([](const LayerInfo& i) { return i.zOrder != 0; }),
              (std::vector<std::string>{"ListButton", "FightLayer", "SmallFightLayer", "MainLayer",
                                        "TopcostLayer", "MallLayer"}));
    EXPECT_TRUE(findLayerInfo("SignLayer")->aniUIElement->empty());
    EXPECT_TRUE(findLayerInfo("SmallFightLayer")->aniUIElement->empty());
    EXPECT_EQ(*findLayerInfo("TwisteggLayer")->uiPanelName, "panel_twistegg");

    // Flattens each slide into a tuple of its name and both positions, so two screens' lists can
    // be compared by value and in order.
    auto slidesOf = [](const char* name) {
        std::vector<std::tuple<std::string_view, float, float, float, float>> out;
        for (const LayerSlide& s : *findLayerInfo(name)->aniUIElement)
            out.emplace_back(s.name, s.initPos.x, s.initPos.y, s.finalPos.x, s.finalPos.y);
        return out;
    };
    EXPECT_EQ(slidesOf("ShopLayer"), slidesOf("MarketLayer"));
    EXPECT_EQ(slidesOf("ShopLayer"), slidesOf("ChooseItemLayer"));
    for (const LayerSlide& s : *findLayerInfo("HandOfMidasLayer")->aniUIElement) {
        if (s.name == "box") {
            EXPECT_EQ(s.finalPos.y - s.initPos.y, 10);  // rests 10 px higher than it waits
        }
    }
}

// A screen holds, below its layout root (and panel), every element its entry
// slides; the stand-ins rest them where the screen shows them.
TEST_F(ScreenRegistryTest, EveryScreenHoldsTheElementsItsEntrySlides) {
    for (const LayerInfo& info : layerInfoTable()) {
        // SettingLayer is the one entry without a create function and also the one without a slide
        // list, so leaving it out here keeps the later read of *aniUIElement valid.
        if (!info.createLayer) continue;
        // The gacha screen builds its machine rows from the server's machine states
        // (tests/game/bag checks that they rest where its entry slides them).
        if (info.name == "TwisteggLayer") continue;
        SCOPED_TRACE(std::string(info.name));
        // The assist card shows a row (its figure is one of the parts that slide).
        const std::any initparam =
            info.name == std::string_view("DisplayRoleLayer") ? std::any(3040112) : std::any{};
        // The scene takes ownership of the new screen and hands back a plain pointer, which is
        // good until the removal at the end of the round.
        engine::Node* node = scene_->addChild(info.createLayer(initparam));
        ASSERT_NE(node, nullptr);
        engine::Node* root = node;
        // Steps from the screen to its layout and then to its panel, where the entry names them. A
        // name that is not found leaves root null, and the assertion below reports it before the
        // slides are read.
        if (info.uiLayerName) root = root->getChildByName(std::string(*info.uiLayerName));
        if (root && info.uiPanelName) root = root->getChildByName(std::string(*info.uiPanelName));
        ASSERT_NE(root, nullptr);
        std::set<std::string_view> seen;
        for (const LayerSlide& slide : *info.aniUIElement) {
            // insert() reports false in second when the name is already there, so an element
            // listed twice in one entry is caught.
            EXPECT_TRUE(seen.insert(slide.name).second) << slide.name << " twice";
            engine::Node* element = root->getChildByName(std::string(slide.name));
            ASSERT_NE(element, nullptr) << slide.name;
            if (info.name != kTopcostLayerName) {  // the bar's panel waits above the screen
                // No slide has run yet, so the layout itself must place the element at the slide's
                // end point; otherwise it would come to rest somewhere else than the layout shows
                // it.
                EXPECT_EQ(element->getPosition(), slide.finalPos) << slide.name;
            }
        }
        // Taken out before the next screen is built, so the screens don't pile up in the scene.
        node->removeFromParent();
    }
}

TEST_F(ScreenRegistryTest, TheRankingScreenOpensOnItsFirstTabAndInitparamReachesTheScreensThatTakeIt) {
    // createLayer takes a std::any, so a value of an unexpected type still compiles. The ranking
    // screen opens on kSingleArena whatever text it is given, and the arena has to cope with an
    // int.
    auto rank = findLayerInfo("RankListLayer")->createLayer(std::string("unread"));
    EXPECT_EQ(dynamic_cast<RankListLayer*>(rank.get())->ranktype(), RankListLayer::kSingleArena);
    auto arena = findLayerInfo("ArenaLayer")->createLayer(7);  // not a roster return: loads afresh
    EXPECT_NE(dynamic_cast<ArenaLayer*>(arena.get()), nullptr);
}

// The gallery (scripts/gallery.stops) stops at every screen of the registry, or says why not.
TEST(GalleryStops, NameEveryScreenOfTheRegistryAsShownOrSkipped) {
    // The path is joined from string literals at compile time. Without the assertion below, an
    // unopened file would show up as a failure for each screen.
    std::ifstream in(RK_SOURCE_DIR "/scripts/gallery.stops");
    ASSERT_TRUE(in);
    std::set<std::string> named;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        // Blank lines yield no word and lines starting with # are remarks; both are passed over.
        if (!(words >> word) || word[0] == '#') continue;
        if (word == "skip") {
            std::string screen, reason;
            // A line such as "skip BagLayer needs a server" splits into the screen name and the
            // rest as the reason. With nothing after the name, getline fails and the reason stays
            // empty, which is the failure reported below.
            words >> screen >> std::ws;
            std::getline(words, reason);
            EXPECT_FALSE(reason.empty()) << "a skipped screen says why: " << line;
            named.insert(screen);
            continue;
        }
        // The first word has already been read, so the screen is looked for among the later ones.
        // rfind with position 0 matches at the start of the word alone, and substr(7) drops
        // "screen=": "screen=BagLayer" leaves "BagLayer".
        while (words >> word) {
            if (word.rfind("screen=", 0) == 0) named.insert(word.substr(7));
        }
    }
    for (const LayerInfo& info : layerInfoTable())
        EXPECT_TRUE(named.count(std::string(info.name))) << info.name;
}

}  // namespace
