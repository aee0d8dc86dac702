/*
 * Checks engine services that touch the outside world or global state: file lookup and writing,
 * the environment default for the writable folder, random streams, and the application's
 * background and foreground hooks. The file tests share one singleton, so their fixture points it
 * at a fresh folder tree before each test and deletes the tree afterwards. The random and
 * lifecycle tests use no fixture, so they seed or reset the shared state themselves before relying
 * on it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "EngineTest.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A private folder tree per test: a package and a writable folder.
class Files : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Process id plus test name keeps test processes running in parallel out of each other's
        // folders.
        root_ = fs::temp_directory_path() / ("rk-files-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "package/res/sound");
        fs::create_directories(root_ / "writable");
        fu()->setDefaultResourceRootPath((root_ / "package").string());
        fu()->setWritablePath((root_ / "writable").string());
    }
    void TearDown() override {
        fs::remove_all(root_);
        EngineTest::TearDown();
    }
    static FileUtils* fu() { return FileUtils::getInstance(); }
    // Builds an absolute path from the test root, so the write does not depend on the search paths
    // under test. The assertion returns from this helper only; the calling test carries on after a
    // failure.
    void put(const fs::path& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        ASSERT_TRUE(fu()->writeStringToFile(text, (root_ / rel).string()));
    }
    fs::path root_;
};

}  // namespace

TEST_F(Files, WritableFolderShadowsThePackageFirstHitWins) {
    put("package/res/sound/click.wav", "packaged");
    put("package/res/config.json", "packaged config");
    std::string w = fu()->getWritablePath();
    // Order is priority: both writable folders come before both package folders. With only the
    // packaged click.wav present, the first three entries miss and "res/sound" supplies it.
    fu()->setSearchPaths({w + "res", w + "res/sound", "res", "res/sound"});
    EXPECT_EQ(fu()->getStringFromFile("click.wav"), "packaged");
    put("writable/res/sound/click.wav", "updated");
    // The same name was resolved to the package just before, so this fails if a lookup keeps using
    // an earlier result after a new file appears.
    EXPECT_EQ(fu()->getStringFromFile("click.wav"), "updated");
    EXPECT_EQ(fu()->fullPathForFilename("click.wav"), w + "res/sound/click.wav");
    EXPECT_EQ(fu()->getStringFromFile("config.json"), "packaged config");
    put("writable/res/config.json", "updated config");
    EXPECT_EQ(fu()->getStringFromFile("config.json"), "updated config");
}

TEST_F(Files, MissingFileIsReportedAndEmpty) {
    LogCapture log;
    EXPECT_FALSE(fu()->isFileExist("nope.png"));
    EXPECT_FALSE(log.contains("nope.png"));  // asking whether it exists is not an error
    EXPECT_EQ(fu()->fullPathForFilename("nope.png"), "");
    EXPECT_TRUE(fu()->getDataFromFile("nope.png").empty());
    EXPECT_TRUE(log.contains("file not found: \"nope.png\""));
}

TEST_F(Files, WritesReplaceWholeFilesAndCreateFolders) {
    std::string dir = fu()->getWritablePath() + "a/b/c";
    EXPECT_TRUE(fu()->createDirectory(dir));
    EXPECT_TRUE(fu()->isDirectoryExist(dir));
    std::string path = dir + "/data.bin";
    EXPECT_TRUE(fu()->writeDataToFile({0, 1, 2, 255}, path));
    EXPECT_EQ(fu()->getDataFromFile(path), (std::vector<uint8_t>{0, 1, 2, 255}));
    // One byte replaces four; leftovers of the longer content would show up in the string read
    // back.
    EXPECT_TRUE(fu()->writeStringToFile("x", path));
    EXPECT_EQ(fu()->getStringFromFile(path), "x");
    size_t entries = std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    EXPECT_EQ(entries, 1u);  // no temporary left behind
    LogCapture log;
    // Writing does not create parent folders; callers must call createDirectory first, or they get
    // false and a log entry.
    EXPECT_FALSE(fu()->writeStringToFile("x", fu()->getWritablePath() + "missing/dir/f.txt"));
    EXPECT_TRUE(log.contains("cannot write"));
}

TEST_F(Files, WritableFolderDefaultsFromTheEnvironment) {
    const char* old = std::getenv("RK_WRITABLE_DIR");
    // Copied because the pointer from getenv may stop being valid once setenv changes the
    // variable.
    std::string saved = old ? old : "";
    ::setenv("RK_WRITABLE_DIR", "/tmp/rk-w", 1);
    // The fixture has already set a writable path, so the environment value is picked up only
    // after a reset.
    fu()->reset();
    EXPECT_EQ(fu()->getWritablePath(), "/tmp/rk-w/");
    ::unsetenv("RK_WRITABLE_DIR");
    fu()->reset();
    // The fallback folder depends on the machine, so only its difference and its closing slash are
    // checked. Callers append names straight to this path and need that slash.
    EXPECT_NE(fu()->getWritablePath(), "/tmp/rk-w/");
    EXPECT_EQ(fu()->getWritablePath().back(), '/');
    if (old) ::setenv("RK_WRITABLE_DIR", saved.c_str(), 1);
}

TEST(RandomSource, SeededStreamsRepeatAndStayApart) {
    Random a(21), b(21);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.nextU64(), b.nextU64());
    EXPECT_NE(Random(21).nextU64(), Random(22).nextU64());
    Random::seedAll(5);
    double g = Random::game().nextDouble();
    Random::seedAll(5);
    (void)Random::cosmetic().nextDouble();  // a cosmetic draw does not shift the game stream
    // Equality holds only if the cosmetic generator has its own state: a shared one would already
    // have spent the first draw after seeding.
    EXPECT_EQ(Random::game().nextDouble(), g);
}

TEST(RandomSource, ConversionsStayInRangeAndCoverIt) {
    Random r(7);
    std::set<int64_t> seen;
    // Start at the opposite ends of the range, so the first draw replaces both.
    double lo = 1, hi = 0;
    // About 20 of 20000 draws should fall below 0.001 and as many above 0.999. The fixed seed
    // makes the outcome the same on each run.
    for (int i = 0; i < 20000; ++i) {
        double d = r.nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
        int64_t v = r.nextInt(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);  // both ends included
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
    EXPECT_EQ(r.nextInt(4, 4), 4);
    // The top 53 bits are divided by 2^53, which a double represents exactly. The largest result
    // is (2^53 - 1) / 2^53, so 1.0 is never reached.
    EXPECT_EQ(Random(1).nextDouble(), static_cast<double>(Random(1).nextU64() >> 11) / 9007199254740992.0);
    LogCapture log;
    // A reversed range yields its first argument and a log entry instead of a draw.
    EXPECT_EQ(r.nextInt(5, 1), 5);
    EXPECT_TRUE(log.contains("empty range"));
}

TEST(Lifecycle, HooksRunOncePerChangeAndTargetIsSettable) {
    Application* app = Application::getInstance();
    app->reset();
    std::string log;
    app->setOnEnterBackground([&] { log += "b"; });
    app->setOnEnterForeground([&] { log += "f"; });
    app->applicationDidEnterBackground();
    // Repeating a call without a change of state must not run the hook again, otherwise the log
    // would read "bbff".
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    app->applicationWillEnterForeground();
    EXPECT_EQ(log, "bf");
    EXPECT_EQ(app->getTargetPlatform(), TargetPlatform::Linux);
    app->setTargetPlatform(TargetPlatform::Android);
    EXPECT_EQ(app->getTargetPlatform(), TargetPlatform::Android);
    app->reset();
    EXPECT_EQ(app->getTargetPlatform(), TargetPlatform::Linux);
}
