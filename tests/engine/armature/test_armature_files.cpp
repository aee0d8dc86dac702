// Armature files and bones: what is refused at load, the cache and shadowing
// files, bones in the armature's space, drawing order and replaced displays.

#include <gtest/gtest.h>

#include "ArmatureTest.h"
#include "engine/armature/ArmatureCache.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// `bones` is the whole JSON array, brackets included, and is pasted in unchecked, so a row can
// pass text that breaks any rule. The three closing braces end armature "a", the armature map and
// the file.
std::string withBones(const std::string& bones) {
    return R"({"armatures": {"a": {"bones": )" + bones + "}}}";
}

// The one bone "b" has a single display, so the display indexes a key may use run from -1 to 0 and
// a keyed 2 is out of range. `animation` is the full JSON object stored under "go". The four
// closing braces end the animation map, "a", the armature map and the file.
std::string withAnimation(const std::string& animation) {
    return R"({"armatures": {"a": {"bones": [{"name": "b", "displays": [{"file": "b.png"}]}],
                                    "animations": {"go": )" +
           animation + "}}}}";
}

}  // namespace

// Each row's text goes through a real file and the cache, because the refusal has to name the file
// as well as the reason. A row breaks one rule and is otherwise well formed, so the logged reason
// can only come from that rule.
TEST_F(ArmatureTest, BadFilesAreRefusedWithOneLogLine) {
    struct Row {
        const char* what;
        std::string text;
        const char* reason;
    };
    // `reason` is a fragment of the log line, so wording around it may change. Some limits sit
    // just past the edge: with one display the shown index 1 fails because 0 is the last, and with
    // 5 frames a key at 6 fails because keys may sit on 0..5, the end frame included.
    const Row rows[] = {
        {"not JSON", "{armatures", "not JSON"},
        {"no armatures", R"({"armatures": {}})", "no armatures"},
        {"an armature without bones", withBones("[]"), "has no bones"},
        {"a bone without a name", withBones(R"([{"x": 1}])"), "a bone without a name"},
        {"a bone named twice", withBones(R"([{"name": "b"}, {"name": "b"}])"), "\"b\" named twice"},
        {"a parent that comes later", withBones(R"([{"name": "b", "parent": "c"}, {"name": "c"}])"),
         "parent \"c\" is not an earlier bone"},
        {"an opacity above 255", withBones(R"([{"name": "b", "opacity": 300}])"), "opacity outside 0..255"},
        {"a position that is not a number", withBones(R"([{"name": "b", "x": "left"}])"),
         "\"x\" is not a number"},
        {"a display of no kind", withBones(R"([{"name": "b", "displays": [{"picture": "b.png"}]}])"),
         "a display is not"},
        {"a shown display past the list",
         withBones(R"([{"name": "b", "displays": [{"file": "b.png"}], "display": 1}])"),
         "display is not a whole number from -1 to 0"},
        {"no frames", withAnimation(R"({"fps": 30})"), "has no frames"},
        {"zero frames", withAnimation(R"({"frames": 0})"), "frames is not a whole number from 1"},
        {"a fraction of a frame", withAnimation(R"({"frames": 2.5})"), "frames is not a whole number"},
        {"a frame rate of 0", withAnimation(R"({"frames": 5, "fps": 0})"),
         "fps is not a number from 1 to 1000"},
        {"a loop that is not a switch", withAnimation(R"({"frames": 5, "loop": 1})"),
         "loop is not true or false"},
        {"an unknown bone", withAnimation(R"({"frames": 5, "bones": {"tail": [{"frame": 0}]}})"),
         "keys an unknown bone \"tail\""},
        {"a key past the end", withAnimation(R"({"frames": 5, "bones": {"b": [{"frame": 6, "x": 1}]}})"),
         "key frame 6 outside 0..5"},
        {"keys out of order", withAnimation(R"({"frames": 5, "bones": {"b": [{"frame": 3}, {"frame": 1}]}})"),
         "keys out of frame order"},
        {"an unknown tween",
         withAnimation(R"({"frames": 5, "bones": {"b": [{"frame": 0, "x": 1, "tween": "smooth"}]}})"),
         "tween is not \"linear\" or \"step\""},
        {"a keyed display past the list",
         withAnimation(R"({"frames": 5, "bones": {"b": [{"frame": 0, "display": 2}]}})"),
         "display is not a whole number from -1 to 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        dir_.write("bad.UiJson", row.text);
        // Every row reuses the name "bad.UiJson" and a refusal is remembered under its name.
        // Without this the second row would get the first row's refusal back, with no log line of
        // its own.
        ArmatureCache::getInstance()->removeAll();
        LogCapture log;
        EXPECT_EQ(ArmatureCache::getInstance()->getArmatureData("bad.UiJson"), nullptr);
        // ASSERT rather than EXPECT: with no line or several, the checks on the text below would
        // mean little.
        ASSERT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_TRUE(log.contains("\"bad.UiJson\" refused")) << log.text();
        EXPECT_TRUE(log.contains(row.reason)) << log.text();
        // Remembered: a node built from it logs nothing more, has no bones and plays nothing.
        log.clear();
        // Creation still returns a node when the file was refused, so callers test hasArmature()
        // and not the pointer.
        auto node = ArmatureNode::create("bad.UiJson", "a");
        EXPECT_FALSE(node->hasArmature());
        EXPECT_EQ(node->getChildrenCount(), 0u);
        EXPECT_TRUE(log.lines().empty()) << log.text();
    }
    std::string tooMany = "[";
    // The bound is inclusive, so this writes kMaxBones + 1 bones, b0 to b256, one over the limit
    // of 256. The names differ, so the check for a bone named twice can't refuse the list first.
    for (size_t i = 0; i <= ArmatureData::kMaxBones; ++i)
        tooMany += (i ? "," : "") + formatf("{\"name\": \"b%zu\"}", i);
    std::string error;
    // parse() is called directly here, without file or cache, and hands its reason back through
    // `error`. The array's closing bracket is added only in this call.
    EXPECT_EQ(ArmatureData::parse(withBones(tooMany + "]"), &error), nullptr);
    EXPECT_NE(error.find("more than 256 bones"), std::string::npos) << error;
}

TEST_F(ArmatureTest, FilesAreReadOnceAMissingOneIsNotRememberedAndAnEarlierFolderShadows) {
    ArmatureCache* cache = ArmatureCache::getInstance();
    ArmatureNode* a = armature();
    ArmatureNode* b = armature("arm");
    // Two nodes built from different armatures of fx.UiJson share one cache entry: the count is of
    // files, not of armatures or nodes.
    EXPECT_EQ(cache->getFileCount(), 1u);
    EXPECT_EQ(a->getName(), "chest");
    EXPECT_EQ(b->getName(), "arm");
    {
        LogCapture log;
        // The file is found and valid here, only the armature's name is wrong. The node is still
        // made, empty, and the log names both the file and the armature.
        ArmatureNode* unnamed = armature("crate");
        EXPECT_FALSE(unnamed->hasArmature());
        EXPECT_TRUE(log.contains("\"fx.UiJson\" has no armature \"crate\"")) << log.text();
        log.clear();
        EXPECT_EQ(cache->getArmatureData("late.UiJson"), nullptr);
        EXPECT_TRUE(log.contains("\"late.UiJson\" not found")) << log.text();
    }
    dir_.write("late.UiJson", armature_test::kFx);  // brought later, e.g. by an update
    // Nothing was cleared since the failed lookup, so this passes only because a missing file
    // leaves no entry. A refused file does leave one, as the test above shows.
    EXPECT_NE(cache->getArmatureData("late.UiJson"), nullptr);

    // A folder searched first (an update's) shadows the packaged file of the same name.
    rktest::TempDir packaged("rk-armature-res"), update("rk-armature-update");
    packaged.write("fx.UiJson", withBones(R"([{"name": "old"}])"));
    update.write("fx.UiJson", withBones(R"([{"name": "new"}])"));
    // Nothing is written below "none/", so the root can't supply fx.UiJson and the order of the
    // search paths alone decides which folder wins.
    FileUtils::getInstance()->setDefaultResourceRootPath(update.path() + "none/");
    FileUtils::getInstance()->setSearchPaths({update.path(), packaged.path()});
    // fx.UiJson was already cached from the fixture's folder, so finding "new" also shows that
    // changing the paths makes the name resolve afresh. The node is a temporary that lives to the
    // end of the statement, so its bone pointer is compared there and not kept.
    EXPECT_NE(ArmatureNode::create("fx.UiJson", "a")->getBone("new"), nullptr);
    // A name keeps its file until the files change (an update tells once its files are in place).
    update.write("fx.UiJson", withBones(R"([{"name": "newer"}])"));
    EXPECT_NE(ArmatureNode::create("fx.UiJson", "a")->getBone("new"), nullptr);
    FileUtils::getInstance()->notifyFilesChanged();
    EXPECT_NE(ArmatureNode::create("fx.UiJson", "a")->getBone("newer"), nullptr);

    // A director reset also empties the armature cache, so one test's files can't reach the next.
    director()->reset();
    EXPECT_EQ(cache->getFileCount(), 0u);
}

TEST_F(ArmatureTest, BonesAreNodesPlacedInTheArmaturesSpace) {
    ArmatureNode* arm = armature("arm");
    arm->setPosition(300, 400);
    arm->setScale(3);  // the node's own transform is not part of the armature's space
    // The shoulder at (100, 0), turned 90 degrees clockwise and doubled: the hand's (0, 10) lands at (120,
    // 0).
    EXPECT_EQ(*arm->getBonePosition("shoulder"), Vec2(100, 0));
    // Step by step: (0, 10) doubled is (0, 20), a clockwise quarter turn makes it (20, 0), and the
    // shoulder's (100, 0) brings it to (120, 0). Had the node's own position and scale counted, it
    // would be (660, 400). The tolerance allows for rounding in the rotation.
    const Vec2 hand = *arm->getBonePosition("hand");
    EXPECT_NEAR(hand.x, 120, 1e-4);
    EXPECT_NEAR(hand.y, 0, 1e-4);
    EXPECT_EQ(arm->getBone("hand")->getParent(), arm->getBone("shoulder"));
    // An unknown bone gives an empty result here and a null pointer from getBone(), so the
    // position must be tested before it is dereferenced.
    EXPECT_FALSE(arm->getBonePosition("foot"));
    EXPECT_EQ(arm->getBone("foot"), nullptr);

    ArmatureNode* chest = armature();
    chest->play("hop");
    // 30 frames at 1/60 s are 0.5 s, where the body's rise from 20 to 50 peaks.
    steps(30);  // the body at its top, (10, 50); the lid 30 above it
    EXPECT_EQ(*chest->getBonePosition("lid"), Vec2(10, 80));
    // Drawing order: the glow (z -1) first; in a bone, its displays before its child bones.
    EXPECT_EQ(chest->getChildren().front()->getName(), "glow");
    EXPECT_EQ(chest->getBone("body")->getChildren().back(), chest->getBone("lid"));
    EXPECT_EQ(chest->getBoneDisplayIndex("glow"), 0);
    // The glow bone is at full opacity by now, its key at frame 20 having passed, so the 128 read
    // from its display below comes from the armature node alone.
    EXPECT_EQ(chest->getBone("glow")->getOpacity(), 255);
    chest->setOpacity(128);
    EXPECT_EQ(chest->getBoneDisplay("glow")->getDisplayedOpacity(), 128)
        << "opacity cascades to the displays";
}

TEST_F(ArmatureTest, AReplacedDisplayShowsAtOnceAndKeysStillSwitch) {
    ArmatureNode* n = armature();
    Sprite* before = n->getBoneDisplay("body");
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->getTexturePath(), "chest.png");

    // With no index given, the new display takes slot 0, the one the body shows before any
    // animation plays.
    EXPECT_TRUE(n->replaceDisplay("body", ArmatureDisplay::file("gold.png")));
    Sprite* gold = n->getBoneDisplay("body");
    EXPECT_EQ(gold->getTexturePath(), "gold.png");
    EXPECT_TRUE(gold->isVisible());
    // The two children are the gold sprite and the lid bone, so display 1 has no sprite here yet
    // either.
    EXPECT_EQ(gold->getParent()->getChildrenCount(), 2u) << "the old display went";
    EXPECT_EQ(n->getBone("body")->getChildren().back(), n->getBone("lid")) << "below the child bones still";

    n->play("open");  // shows display 1 from 0.3 s, display 0 before
    steps(1);
    // Keys choose a display by index, so the key for display 0 picks the replacement and doesn't
    // bring the old picture back.
    EXPECT_EQ(n->getBoneDisplay("body"), gold);
    // 1 + 17 frames are 18 / 60 = 0.3 s, exactly the time of the key that switches to display 1.
    // The gold sprite is then hidden, not removed, so the pointer stays usable.
    steps(17);
    EXPECT_EQ(n->getBoneDisplay("body")->getSpriteFrameName(), "chest_open.png");
    EXPECT_FALSE(gold->isVisible());

    EXPECT_TRUE(n->replaceDisplay("lid", ArmatureDisplay::frame("lid_gold.png"), 1));  // appended
    EXPECT_EQ(n->getBoneDisplayIndex("lid"), 1);
    EXPECT_EQ(n->getBoneDisplay("lid")->getSpriteFrameName(), "lid_gold.png");
    LogCapture log;
    // The lid has two displays by now, so index 2 would append but 3 would leave a gap. Like the
    // unknown bone below, it is refused with false and one log line, and the shown display stays
    // as it was.
    EXPECT_FALSE(n->replaceDisplay("lid", ArmatureDisplay::file("x.png"), 3));
    EXPECT_FALSE(n->replaceDisplay("tail", ArmatureDisplay::file("x.png")));
    EXPECT_EQ(log.lines().size(), 2u) << log.text();
    EXPECT_EQ(n->getBoneDisplayIndex("lid"), 1);
}
