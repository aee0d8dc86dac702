// Per-screen texture counts: what a collection after a switch releases.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ShellTest.h"
#include "controller/texture_manager.h"
#include "engine/scene/TextureCache.h"

namespace {

// Packaged pictures stand in for the screens' large textures.
const std::string kGirl = "effect/touchEffect/touchCircle1.png";
const std::string kBg = "effect/touchEffect/touchCircle2.png";
const std::string kArt = "effect/touchEffect/touchCircle3.png";

// A run of registrations, then a collection; `kept` are the paths the engine cache
// and globalpool still hold afterwards (with their counts), `released` those gone.
struct CollectRow {
    const char* name;
    // Receives a fresh manager while all three pictures are already in the engine cache. A row may
    // collect on its own part way, and the loop still makes one more collection after it.
    std::function<void(texture_manager&)> run;
    // Each pair is a path and the count `countOf` must give after the last collection.
    std::vector<std::pair<std::string, int>> kept;
    std::vector<std::string> released;
};

// Both helpers talk to the engine cache directly and not through the manager, so a check sees what
// really stayed in memory rather than what the manager believes.
class TextureManagerTest : public ShellTest {
protected:
    // Puts pictures in the cache without any screen holding them, so a row can watch them leave
    // it.
    void load(const std::vector<std::string>& paths) {
        for (const auto& p : paths) engine::TextureCache::getInstance()->addImage(p);
    }
    static bool cached(const std::string& path) {
        return engine::TextureCache::getInstance()->getTextureForKey(path) != nullptr;
    }
};

// Each row empties and refills the shared cache, runs its registrations on a new manager and
// collects once. A kept path must be both cached with its count and a released one gone from both
// places, so the cache and `globalpool` cannot drift apart unnoticed.
TEST_F(TextureManagerTest, CollectionReleasesExactlyWhatNobodyHolds) {
    const std::vector<CollectRow> rows = {
        {"registered thrice by one screen counts once; its exit releases it",
         [](texture_manager& t) {
             // The screen's set holds a path once, so the repeat within this call and the later
             // call add nothing. The count stays 1 and a single exit brings it to 0.
             t.registerTexture("EquipLayer", {kGirl, kGirl});
             t.registerTexture("EquipLayer", {kGirl});
             EXPECT_EQ(t.countOf(kGirl), 1);
             t.unregisterTexture("EquipLayer");
         },
         {},
         {kGirl}},
        {"held by two screens: survives the first exit",
         [](texture_manager& t) {
             // kGirl goes to 2 and back to 1 when MainLayer leaves, while kBg goes from 1 to 0 and
             // is collected.
             t.registerTexture("MainLayer", {kGirl, kBg});
             t.registerTexture("EquipLayer", {kGirl});
             t.unregisterTexture("MainLayer");
         },
         {{kGirl, 1}},
         {kBg}},
        {"held by two screens: goes after the second exit",
         [](texture_manager& t) {
             t.registerTexture("MainLayer", {kGirl});
             t.registerTexture("EquipLayer", {kGirl});
             t.unregisterTexture("MainLayer");
             // This collection runs while kGirl still counts 1 and must leave its entry alone. The
             // second exit then takes it to 0 for the loop's own collection.
             t.collectTextures();
             t.unregisterTexture("EquipLayer");
         },
         {},
         {kGirl}},
        {"the new screen registers before the collection: kept",
         [](texture_manager& t) {
             // Leaving only lowers the count to 0; nothing is released until a collection. A new
             // screen that registers in between lifts it back to 1, so the picture is not loaded
             // twice.
             t.registerTexture("MainLayer", {kBg});
             t.unregisterTexture("MainLayer");
             t.registerTexture("PhotoLayer", {kBg});
         },
         {{kBg, 1}},
         {}},
        {"counted below zero by global releases: released like zero",
         [](texture_manager& t) {
             // Global calls have no set to guard against repeats, so the count runs 1, 0, -1. The
             // collection must therefore test for zero or less, not for zero alone.
             t.registerGlobalTexture(kArt);
             t.unregisterGlobalTexture(kArt);
             t.unregisterGlobalTexture(kArt);
             EXPECT_EQ(t.countOf(kArt), -1);
         },
         {},
         {kArt}},
        {"scenery change: new paths first, then the old ones down; a shared path stays",
         [](texture_manager& t) {
             // kBg runs 1, 2, 1 and never touches 0, so it would survive even a collection between
             // the steps. kArt ends at 0 and kGirl at 1.
             for (const auto& p : {kBg, kArt}) t.registerGlobalTexture(p);
             for (const auto& p : {kBg, kGirl}) t.registerGlobalTexture(p);
             for (const auto& p : {kBg, kArt}) t.unregisterGlobalTexture(p);
         },
         {{kBg, 1}, {kGirl, 1}},
         {kArt}},
        {"unknown screen and unknown global path change nothing",
         [](texture_manager& t) {
             t.registerTexture("MainLayer", {kGirl});
             t.unregisterTexture("NeverLayer");
             t.unregisterGlobalTexture(kArt);
         },
         {{kGirl, 1}},
         {}},
    };
    for (const CollectRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The cache is a singleton and outlives each row's manager, so pictures kept by the
        // previous row are cleared before the three are loaded again.
        engine::TextureCache::getInstance()->removeAllTextures();
        load({kGirl, kBg, kArt});
        texture_manager t;
        row.run(t);
        t.collectTextures();
        for (const auto& [path, count] : row.kept) {
            EXPECT_TRUE(cached(path)) << path;
            EXPECT_EQ(t.countOf(path), count) << path;
        }
        for (const auto& path : row.released) {
            EXPECT_FALSE(cached(path)) << path;
            EXPECT_EQ(t.globalpool.count(path), 0u) << path;
        }
    }
}

// A collected path must lose its entry in `globalpool`, not stay there at 0, and registering it
// again starts from 1.
TEST_F(TextureManagerTest, ReleasedPathIsForgottenAndCountsAfreshLater) {
    texture_manager t;
    t.registerTexture("MainLayer", {kGirl});
    t.unregisterTexture("MainLayer");
    t.collectTextures();
    EXPECT_EQ(t.globalpool.count(kGirl), 0u);

    t.registerTexture("MainLayer", {kGirl});  // the set was emptied at exit, so this counts again
    EXPECT_EQ(t.countOf(kGirl), 1);
    // A global registration raises the count without joining a screen's set: the count becomes 2
    // while MainLayer's set still has one path.
    t.registerGlobalTexture(kGirl);
    EXPECT_EQ(t.countOf(kGirl), 2);
    EXPECT_EQ(t.layerpool["MainLayer"].size(), 1u);
}

TEST_F(TextureManagerTest, SkipsEmptyPathsAndCreatesTheSetOnFirstRegistration) {
    texture_manager t;
    // An empty list registers no path but still creates the screen's set.
    t.registerTexture("ShareLayer", {});
    ASSERT_EQ(t.layerpool.count("ShareLayer"), 1u);
    // The empty string enters neither the set nor the pool, which leaves kArt as the single entry
    // in both.
    t.registerTexture("ShareLayer", {"", kArt});
    EXPECT_EQ(t.layerpool["ShareLayer"].size(), 1u);
    EXPECT_EQ(t.globalpool.size(), 1u);
}

// The helper loads and registers in one call, so the caller needs no separate `registerTexture`,
// and leaving the screen is enough to make the file collectable.
TEST_F(TextureManagerTest, SpriteHelperRegistersItsFileAndAScreenSwitchPurgesIt) {
    texture_manager t;
    auto sprite = t.createSprite("TalkLayer", "effect/particle/fire.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexturePath(), "effect/particle/fire.png");
    EXPECT_EQ(sprite->getContentSize().width, 32);  // the packaged picture was found
    EXPECT_EQ(t.countOf("effect/particle/fire.png"), 1);
    EXPECT_TRUE(cached("effect/particle/fire.png"));

    t.unregisterTexture("TalkLayer");
    t.collectTextures();
    EXPECT_FALSE(cached("effect/particle/fire.png"));
    // The sprite keeps the picture it shows; only the cache forgot it.
    EXPECT_NE(sprite->getTexture(), nullptr);
}

TEST_F(TextureManagerTest, WidgetHelpersCountFilesButNeverAtlasFrames) {
    const std::string a = "effect/touchEffect/touchCircle1.png";
    const std::string b = "effect/touchEffect/touchCircle2.png";
    const std::string c = "effect/touchEffect/touchCircle3.png";
    texture_manager t;
    auto button = t.createButton("EquipLayer", a, b, c);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getNormalImage().name, a);
    EXPECT_EQ(button->getDisabledImage().name, c);
    // The normal, pressed and disabled pictures are each registered as a file of their own.
    EXPECT_EQ(t.layerpool["EquipLayer"].size(), 3u);

    auto view = engine::ImageView::create();
    t.loadImageViewTexture("EquipLayer", view.get(), a);  // already held by the screen: counted once
    EXPECT_EQ(t.countOf(a), 1);

    // With `kSpriteFrame` the name means a frame in an atlas and not a file, so there is no path
    // to hold or release. BagLayer's set stays empty and the pool gets no entry.
    t.loadButtonTextures("BagLayer", button.get(), "public/new/whitebg.png", "", "", texture_manager::kSpriteFrame);
    t.loadImageViewTexture("BagLayer", view.get(), "public/new/whitebg.png", texture_manager::kSpriteFrame);
    EXPECT_EQ(button->getNormalImage().source, engine::ImageSource::Frame);
    EXPECT_TRUE(t.layerpool["BagLayer"].empty());
    EXPECT_EQ(t.globalpool.count("public/new/whitebg.png"), 0u);

    t.loadButtonTextures("BagLayer", nullptr, a, b, c);  // logged, nothing counted
    EXPECT_TRUE(t.layerpool["BagLayer"].empty());
}

}  // namespace
