// The packaged skeleton files: every one loads, and every unit, buff effect and
// screen figure that the content names has its files and the animations its
// callers play.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "PackagedResTest.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonCache.h"

namespace fs = std::filesystem;
using engine::SkeletonCache;

namespace {

class SampleSkeletons : public PackagedResTest {
protected:
    static nlohmann::json table(const std::string& name) {
        std::ifstream in(std::string(RK_RES_DIR) + "/data/" + name + ".json");
        return nlohmann::json::parse(in);
    }
    // The animations a skeleton file holds; fails the test when it does not load.
    static std::set<std::string> animations(const std::string& file) {
        std::set<std::string> names;
        auto data = SkeletonCache::getInstance()->getSkeletonData(file);
        EXPECT_TRUE(data) << file;
        if (data) {
            for (const auto& a : data->getAnimations()) names.insert(a.name);
        }
        return names;
    }
    static void expectAtlas(const std::string& file) {
        auto atlas = SkeletonCache::getInstance()->getAtlas(file);
        ASSERT_TRUE(atlas) << file;
        EXPECT_GT(atlas->getRegionCount(), 0u) << file;
    }
    static void expectAnimations(const std::string& file, const std::set<std::string>& wanted) {
        const std::set<std::string> held = animations(file);
        for (const auto& name : wanted) EXPECT_TRUE(held.count(name)) << file << " lacks " << name;
    }
};

}  // namespace

TEST_F(SampleSkeletons, EveryPackagedFileLoadsWithItsAtlas) {
    engine::LogCapture log;
    int files = 0;
    for (const char* folder : {"skel", "update"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(RK_RES_DIR) / folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string rel = fs::relative(entry.path(), RK_RES_DIR).string();
            SCOPED_TRACE(rel);
            animations(rel);
            expectAtlas(rel.substr(0, rel.size() - 5) + ".atlas");
            ++files;
        }
    }
    EXPECT_GT(files, 0);
    EXPECT_TRUE(log.lines().empty()) << log.text();
}

TEST_F(SampleSkeletons, EveryUnitModelHasItsSkeletonClothesAndFightAnimations) {
    for (const auto& row : table("model_data")) {
        const int id = row["id"];
        SCOPED_TRACE(id);
        const std::string base = std::string(data::ROLE_SKEL_PATH) + row["skel_model"].get<std::string>();
        std::set<std::string> wanted = {"idle", "run", "attack", "hit", "stun", "die"};
        if (id / 10000 == 2) wanted.insert("win");  // the girls pose after a boss, dungeon or arena win
        expectAnimations(base + ".json", wanted);
        expectAtlas(base + ".atlas");
        if (row.contains("clothes_model")) {
            expectAtlas(std::string(data::CLOTHES_SKEL_PATH) + row["clothes_model"].get<std::string>() +
                        ".atlas");
        }
    }
}

TEST_F(SampleSkeletons, BuffEffectsAndScreenFiguresHaveTheirAnimations) {
    for (const auto& row : table("buff_data")) {
        if (!row.contains("effect")) continue;
        SCOPED_TRACE(row["id"].get<int>());
        expectAnimations(std::string(data::EFFECT_SKEL_PATH) + row["effect"].get<std::string>() + ".json",
                         {row["ani"].get<std::string>()});
    }
    expectAnimations("skel/ui/UIzhuanquan.json", {"animation"});
    for (const char* element : {"wind", "fire", "water", "excellent", "dark"}) {
        expectAnimations(std::string("skel/ui/role_switch/role_") + element + ".json", {"shanshuo"});
    }
    for (const char* machine : {"normal", "wind", "fire", "water", "light", "dark", "excellent"}) {
        expectAnimations(std::string("skel/ui/twist_") + machine + ".json", {"idle", "twist", "bg_n"});
    }
    for (const char* runner : {"20400", "21100", "21200"}) {
        expectAnimations(std::string("update/") + runner + ".json", {"run"});
    }
}
