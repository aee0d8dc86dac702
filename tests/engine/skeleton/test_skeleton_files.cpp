// Skeleton data and atlas files: what is refused at load, the pose, slot
// displays with the clothes atlas, and the cache.

#include <gtest/gtest.h>

#include "SkeletonTest.h"
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonCache.h"

using namespace engine;

namespace {

std::string withAnimations(const std::string& animations) {
    return R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
               "slots": [{"name": "hand", "bone": "arm"}], "animations": )" +
           animations + "}";
}

}  // namespace

TEST_F(SkeletonTest, BadFilesAreRefusedWithOneLogLine) {
    struct Row {
        const char* what;
        std::string text;
        const char* reason;
    };
    const Row rows[] = {
        {"zero frames", withAnimations(R"([{"name": "idle", "frames": 0}])"), "\"idle\" has 0 frames"},
        {"no frames", withAnimations(R"([{"name": "idle"}])"), "\"idle\" has no frames"},
        {"a fraction of a frame", withAnimations(R"([{"name": "idle", "frames": 2.5}])"), "2.5 frames"},
        {"an animation without a name", withAnimations(R"([{"frames": 10}])"), "an animation without a name"},
        {"a name given twice", withAnimations(R"([{"name": "a", "frames": 3}, {"name": "a", "frames": 4}])"),
         "\"a\" named twice"},
        {"no animations", withAnimations("[]"), "no animations"},
        {"an unknown bone",
         withAnimations(R"([{"name": "a", "frames": 3, "bones": {"leg": [{"frame": 0}]}}])"),
         "unknown bone \"leg\""},
        {"an unknown slot",
         withAnimations(
             R"([{"name": "a", "frames": 3, "slots": {"foot": [{"frame": 0, "attachment": null}]}}])"),
         "unknown slot \"foot\""},
        {"a key past the end",
         withAnimations(R"([{"name": "a", "frames": 3, "bones": {"arm": [{"frame": 4}]}}])"), "outside 0..3"},
        {"keys out of order",
         withAnimations(R"([{"name": "a", "frames": 3, "bones": {"arm": [{"frame": 2}, {"frame": 1}]}}])"),
         "out of frame order"},
        {"an event without a name",
         withAnimations(R"([{"name": "a", "frames": 3, "events": [{"frame": 1}]}])"),
         "an event without a name"},
        {"a bone of an unknown parent", R"({"bones": [{"name": "root"}, {"name": "x", "parent": "y"}],
                                           "animations": [{"name": "a", "frames": 1}]})",
         "unknown parent \"y\""},
        {"not JSON", "{bones", "not JSON"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        file("bad.json", row.text);
        SkeletonCache::getInstance()->removeAll();
        LogCapture log;
        EXPECT_EQ(SkeletonCache::getInstance()->getSkeletonData("bad.json"), nullptr);
        ASSERT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_TRUE(log.contains("\"bad.json\" refused")) << log.text();
        EXPECT_TRUE(log.contains(row.reason)) << log.text();
        // Remembered: a node built from it logs nothing more and has no data.
        log.clear();
        auto node = SkeletonNode::create("bad.json", "hero.atlas");
        EXPECT_FALSE(node->hasData());
        EXPECT_TRUE(log.lines().empty()) << log.text();
    }
}

TEST_F(SkeletonTest, ThePoseFollowsKeysAndTheSetupPoseResetsIt) {
    SkeletonNode* n = hero(0.5f);
    EXPECT_EQ(n->getRootPosition(), Vec2(2.5f, 1));  // setup (5, 2) at data scale 0.5
    EXPECT_EQ(*n->getBonePosition("body"), Vec2(0, 50));
    EXPECT_FALSE(n->getBonePosition("tail"));

    n->setAnimation(0, "attack", false);  // root x +0 .. +60 over 30 frames
    steps(30);                            // half-way: frame 15
    EXPECT_NEAR(n->getRootPosition().x, (5 + 30) * 0.5f, 1e-4);
    n->setScale(-2, 2);  // the node's scale is not part of skeleton coordinates
    EXPECT_NEAR(n->getRootPosition().x, (5 + 30) * 0.5f, 1e-4);
    steps(30);
    EXPECT_NEAR(n->getRootPosition().x, (5 + 60) * 0.5f, 1e-4);

    n->setAnimation(0, "idle", true);  // idle keys the body, not the root: the root keeps its last value
    steps(15);
    EXPECT_NEAR(n->getRootPosition().x, (5 + 60) * 0.5f, 1e-4);
    EXPECT_NEAR(n->getBonePosition("body")->y, (100 + 7.5f) * 0.5f, 1e-4);
    n->setToSetupPose();
    EXPECT_EQ(n->getRootPosition(), Vec2(2.5f, 1));
}

TEST_F(SkeletonTest, SlotsShowClothesOverTheSkeletonAtlas) {
    SkeletonNode* n = scene_->addChild(SkeletonNode::create("hero.json", "hero.atlas", 1, "dress.atlas"));
    SkeletonSlotDisplay body = n->getSlotDisplay("body");
    EXPECT_EQ(body.atlasFile, "dress.atlas");
    ASSERT_TRUE(body.region);
    EXPECT_EQ(body.region->rect.size, Size(44, 92));
    EXPECT_EQ(n->getSlotDisplay("weapon").atlasFile, "hero.atlas");  // the clothes have no sword

    n->setAnimation(0, "attack", false);  // weapon shows sword_fx from frame 0, sword again from 20
    steps(2);
    EXPECT_EQ(n->getAttachment("weapon"), "sword_fx");
    steps(40);
    EXPECT_EQ(n->getAttachment("weapon"), "sword");

    LogCapture log;
    EXPECT_TRUE(n->setAttachment("weapon", "ghost"));
    SkeletonSlotDisplay ghost = n->getSlotDisplay("weapon");
    EXPECT_EQ(ghost.region, nullptr);
    EXPECT_EQ(ghost.atlasFile, "");
    EXPECT_TRUE(n->setAttachment("weapon", ""));
    EXPECT_EQ(n->getSlotDisplay("weapon").attachment, "");
    EXPECT_FALSE(n->setAttachment("tail", "x"));
    EXPECT_TRUE(log.contains("\"tail\""));

    n->setClothesAtlas("");
    EXPECT_EQ(n->getSlotDisplay("body").atlasFile, "hero.atlas");
    EXPECT_EQ(n->getSlotDisplay("body").region->rect.size, Size(40, 90));
}

TEST_F(SkeletonTest, FilesAreReadOncePerFileAndAMissingOneIsNotRemembered) {
    SkeletonCache* cache = SkeletonCache::getInstance();
    SkeletonNode* a = hero();
    SkeletonNode* b = hero(2);
    EXPECT_EQ(a->getData(), b->getData());
    EXPECT_EQ(cache->getSkeletonDataCount(), 1u);
    EXPECT_EQ(cache->getAtlasCount(), 1u);
    {
        LogCapture log;
        EXPECT_EQ(cache->getSkeletonData("late.json"), nullptr);
        EXPECT_TRUE(log.contains("\"late.json\" not found"));
    }
    file("late.json", skeleton_test::kHero);  // brought later, e.g. by an update
    EXPECT_NE(cache->getSkeletonData("late.json"), nullptr);
    director()->reset();
    EXPECT_EQ(cache->getSkeletonDataCount(), 0u);
    EXPECT_EQ(cache->getAtlasCount(), 0u);
}

// A name once found is not looked up on disk again until the files change; from then on the
// file that shadows it is the one read.
TEST_F(SkeletonTest, ANameKeepsItsFileUntilTheFilesChange) {
    SkeletonCache* cache = SkeletonCache::getInstance();
    auto rootX = [&] {
        auto data = cache->getSkeletonData("hero.json");
        return data ? SkeletonNode::create("hero.json", "hero.atlas")->getRootPosition().x : -1.0f;
    };
    auto heroAt = [](int x) {
        std::string text = skeleton_test::kHero;
        text.replace(text.find("\"x\": 5"), 6, "\"x\": " + std::to_string(x));
        return text;
    };
    const std::filesystem::path front = dir_ / "update";
    std::filesystem::create_directories(front);
    const std::string shadow = (front / "hero.json").string();

    EXPECT_EQ(rootX(), 5);
    std::filesystem::remove(dir_ / "hero.json");
    EXPECT_EQ(rootX(), 5);  // known by name: the disk is not asked again
    std::ofstream(shadow) << heroAt(6);
    EXPECT_EQ(rootX(), 5);  // nothing told the cache
    FileUtils::getInstance()->addSearchPath(front.string(), true);
    EXPECT_EQ(rootX(), 6);  // a new search path
    FileUtils::getInstance()->writeStringToFile(heroAt(7), shadow);
    EXPECT_EQ(rootX(), 7);  // a file written through the file utilities
    std::ofstream(shadow) << heroAt(8);
    FileUtils::getInstance()->notifyFilesChanged();  // as an update does once its files are in place
    EXPECT_EQ(rootX(), 8);
    std::filesystem::remove(shadow);
    FileUtils::getInstance()->notifyFilesChanged();
    LogCapture log;
    EXPECT_EQ(cache->getSkeletonData("hero.json"), nullptr);
    EXPECT_TRUE(log.contains("\"hero.json\" not found"));
}
