// rkgame's window and screenshot runs, and where it finds its resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Png.h"
#include "engine/render/Image.h"
#include "program.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

using GameRun = rktest::ProgramResult;

// Runs the built rkgame in `folder` with only the given variables (and PATH).
GameRun runGameIn(const std::string& folder, std::vector<std::string> args,
                  const std::vector<std::string>& env) {
    // The path to the binary comes from RK_BINARY_DIR and not from the folder, which becomes the
    // working directory of the run.
    args.insert(args.begin(), std::string(RK_BINARY_DIR) + "/rkgame");
    return rktest::runProgram(args, env, folder);
}

// The rows fix how the display flags combine. --window and --screenshot exclude each other,
// --scale goes with either of them, and a scale of 0, 5 or "big" is refused. Without --scale the
// option stays nullopt, so the caller can tell "not given" from a scale of 1.
TEST(ProgramDisplayOptions, Arguments) {
    struct Row {
        std::vector<std::string> args;
        bool ok;
        bool window;
        std::optional<float> scale;
        std::string screenshot;
    } rows[] = {
        {{"--window"}, true, true, std::nullopt, ""},
        {{"--window", "--scale", "0.5"}, true, true, 0.5f, ""},
        {{"--screenshot", "a.png", "--seconds", "2"}, true, false, std::nullopt, "a.png"},
        {{"--screenshot", "a.png", "--scale", "2"}, true, false, 2.0f, "a.png"},
        {{"--scale", "0"}, false, false, std::nullopt, ""},
        {{"--scale", "5"}, false, false, std::nullopt, ""},
        {{"--scale", "big"}, false, false, std::nullopt, ""},
        {{"--screenshot"}, false, false, std::nullopt, ""},
        {{"--window", "--screenshot", "a.png"}, false, false, std::nullopt, ""},
    };
    for (const auto& r : rows) {
        std::string joined;
        for (const auto& a : r.args) joined += a + " ";
        SCOPED_TRACE(joined);
        std::string error;
        auto options = parseProgramOptions(r.args, error);
        ASSERT_EQ(options.has_value(), r.ok) << error;
        if (!options) continue;
        EXPECT_EQ(options->window, r.window);
        // Exact comparison works here because 0.5 and 2 have exact float values.
        EXPECT_EQ(options->scale, r.scale);
        EXPECT_EQ(options->screenshotFile, r.screenshot);
    }
}

class ProgramDisplay : public ::testing::Test {
protected:
    // The list is taken by value and extended, so each call starts afresh. RK_PACKAGE_DIR is left
    // out on purpose of the caller: a test that wants a given package adds it, and one that tests
    // the search passes nothing.
    std::vector<std::string> env(std::vector<std::string> more = {}) const {
        more.push_back("RK_WRITABLE_DIR=" + writable_.path());
        more.push_back("HOME=" + writable_.path());
        return more;
    }
    rktest::TempDir writable_{"rk-writable"};
    rktest::TempDir folder_{"rk-elsewhere"};  // a folder without res/
};

// The design size is 640 by 1136. With --scale 0.5 both sides halve, which gives 320 by 568.
TEST_F(ProgramDisplay, ScreenshotIsAPngOfTheDesignSizeTimesTheScale) {
    struct Row {
        std::vector<std::string> scale;
        int width, height;
    } rows[] = {{{}, 640, 1136}, {{"--scale", "0.5"}, 320, 568}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.width);
        // The test reads the picture by its full path while the program gets the bare name
        // "shot.png". Both mean the same file because the program runs with folder_ as its working
        // directory.
        const std::string file = folder_.path() + "shot.png";
        // Both rows write to the same name, so the earlier picture must go first, or a run that
        // wrote nothing would be judged by the old file. Removing a file that does not exist is no
        // error.
        std::filesystem::remove(file);
        std::vector<std::string> args = {"--screenshot", "shot.png", "--seconds", "1"};
        args.insert(args.end(), r.scale.begin(), r.scale.end());
        // No display at all: the screenshot needs none.
        const GameRun run = runGameIn(folder_.path(), args, env({"RK_PACKAGE_DIR=" RK_SOURCE_DIR}));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const auto image = engine::loadPngImage(file);
        // The image is dereferenced below, so a missing or unreadable file has to end the test
        // here.
        ASSERT_TRUE(image) << run.output;
        EXPECT_EQ(image->width, r.width);
        EXPECT_EQ(image->height, r.height);
    }
}

// The parent folders do not exist, so the write itself fails. Zero seconds is an accepted length,
// and the run still gets as far as writing the picture.
TEST_F(ProgramDisplay, ScreenshotThatCannotBeWrittenFails) {
    const GameRun run = runGameIn(
        folder_.path(), {"--screenshot", folder_.path() + "no/such/folder/shot.png", "--seconds", "0"},
        env({"RK_PACKAGE_DIR=" RK_SOURCE_DIR}));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("cannot write the screenshot"), std::string::npos) << run.output;
}

// SDL's dummy video driver lets the window run work on a machine without a display.
TEST_F(ProgramDisplay, WindowRunsOnTheRealClockAndStops) {
    const GameRun run = runGameIn(folder_.path(), {"--window", "--seconds", "0.3"},
                                  env({"RK_PACKAGE_DIR=" RK_SOURCE_DIR, "SDL_VIDEODRIVER=dummy"}));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("rkgame: scene \"UpdateScene\""), std::string::npos) << run.output;
    // The start and the end of the line are searched separately, because the seconds between them
    // come from the real clock and differ from run to run.
    EXPECT_NE(run.output.find("rkgame: stopped after"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" s of wall time ("), std::string::npos) << "it says which clock it counted";
}

// The working folder has no res/ and no RK_PACKAGE_DIR is given, so reaching the first scene
// proves that the program located the source tree by itself.
TEST_F(ProgramDisplay, FindsTheSourceTreeFromAnyFolder) {
    const GameRun run = runGameIn(folder_.path(), {"--seconds", "1"}, env());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("rkgame: scene \"UpdateScene\""), std::string::npos) << run.output;
}

TEST_F(ProgramDisplay, AMissingPackageIsOneLineSayingHowToPointAtIt) {
    const GameRun run =
        runGameIn(folder_.path(), {"--seconds", "1"}, env({"RK_PACKAGE_DIR=" + folder_.path()}));
    EXPECT_EQ(run.exitCode, 1);
    // Exactly one newline means one line of output that is properly ended; a second message or a
    // usage text would raise the count.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_NE(run.output.find("RK_PACKAGE_DIR"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("-----"), std::string::npos) << run.output;
}

}  // namespace
