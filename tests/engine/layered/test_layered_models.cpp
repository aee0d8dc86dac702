// The headless layered-model runtime: models by name, their files and places.
#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/layered/HeadlessLayeredModelRuntime.h"
#include "engine/platform/FileUtils.h"

namespace {

TEST(HeadlessLayeredModels, ModelsAreFoundByNameAndKeepTheirPlaceUntilReleased) {
    const rktest::TempDir folder("rk-layered");
    const auto dir = std::filesystem::path(folder.path());
    std::ofstream(dir / "girl.model.json") << "{}";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->reset();
    files->setDefaultResourceRootPath(dir.string() + "/");
    engine::LogCapture log;

    engine::HeadlessLayeredModelRuntime models;
    EXPECT_FALSE(models.loadModel("player", "missing.model.json"));
    EXPECT_TRUE(log.contains("missing.model.json not found"));
    EXPECT_FALSE(models.hasModel("player"));

    ASSERT_TRUE(models.loadModel("player", "girl.model.json"));
    EXPECT_EQ(models.getModelFile("player"), "girl.model.json");
    EXPECT_EQ(models.getModelPosition("player"), engine::HeadlessLayeredModelRuntime::kStartPosition);
    models.setModelPosition("player", {1, 0.25f});
    EXPECT_EQ(models.getModelPosition("player"), engine::Vec2(1, 0.25f));

    models.setModelPosition("ghost", {0, 0});
    EXPECT_TRUE(log.contains("\"ghost\": no such model"));
    EXPECT_EQ(models.getModelPosition("ghost"), std::nullopt);

    models.releaseModel("player");
    EXPECT_FALSE(models.hasModel("player"));
    files->reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
