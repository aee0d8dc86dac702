// The client program: its arguments, and the binary run headless.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "program.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

// Runs parseProgramOptions over a table of command lines. A refused row fills only ok, because the
// loop leaves such a row before it compares any option. The seconds rows fix the rules: the value
// must follow the flag, must not be negative and must be a number to its last character, so "5s"
// is refused although it starts with a 5.
TEST(ProgramOptions, Arguments) {
    struct Row {
        std::vector<std::string> args;
        bool ok;
        bool realtime;
        std::optional<double> seconds;
        std::string settings;
    } rows[] = {
        {{}, true, false, std::nullopt, ""},
        {{"--headless", "--seconds", "5"}, true, false, 5.0, ""},
        {{"--realtime", "--seconds", "0.5"}, true, true, 0.5, ""},
        {{"--settings", "my.json"}, true, false, std::nullopt, "my.json"},
        {{"--seconds"}, false, false, std::nullopt, ""},
        {{"--seconds", "-1"}, false, false, std::nullopt, ""},
        {{"--seconds", "5s"}, false, false, std::nullopt, ""},
        {{"--settings"}, false, false, std::nullopt, ""},
        {{"--fast"}, false, false, std::nullopt, ""},
    };
    for (const auto& r : rows) {
        // The arguments are joined into one trace text, so a failing check shows which command
        // line it belongs to; the first row has no arguments and gives an empty trace.
        std::string joined;
        for (const auto& a : r.args) joined += a + " ";
        SCOPED_TRACE(joined);
        std::string error;
        auto options = parseProgramOptions(r.args, error);
        // This has to be an ASSERT, since the checks after it depend on the optional being in the
        // expected state. A mismatch ends the whole test, so later rows do not run.
        ASSERT_EQ(options.has_value(), r.ok) << error;
        if (!options) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options->realtime, r.realtime);
        // Both sides are optionals, so a run without --seconds must yield nullopt and not 0.
        EXPECT_EQ(options->seconds, r.seconds);
        EXPECT_EQ(options->settingsFile, r.settings);
    }
}

using RunResult = rktest::ProgramResult;

// Runs the built rkgame with a clean environment: only the given variables and PATH.
RunResult runGame(std::vector<std::string> args, const std::vector<std::string>& env) {
    // args is a copy, so the program's path can go in front as argument zero without changing the
    // caller's list.
    args.insert(args.begin(), std::string(RK_BINARY_DIR) + "/rkgame");
    return rktest::runProgram(args, env);
}

class ProgramRun : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing binary gives one
    // clear message instead of a failed start in each test.
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(std::string(RK_BINARY_DIR) + "/rkgame")) << "rkgame is not built";
    }
    // The package defaults to the source tree, and a test passes another folder to make the
    // resources missing. HOME and the writable folder both point to the fixture's temporary
    // folder, which is new for each test.
    std::vector<std::string> env(const std::string& package = RK_SOURCE_DIR) const {
        return {"RK_PACKAGE_DIR=" + package, "RK_WRITABLE_DIR=" + writable_.path(),
                "HOME=" + writable_.path()};
    }
    rktest::TempDir writable_{"rk-writable"};
};

TEST_F(ProgramRun, HeadlessRunLogsItsFirstSceneAndExitsZero) {
    RunResult r = runGame({"--headless", "--seconds", "5"}, env());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("rkgame: scene \"UpdateScene\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("rkgame: scene \"LoginScene\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("stopped after 5.00 s of game time (virtual"), std::string::npos) << r.output;
}

TEST_F(ProgramRun, SettingsFileReachesTheClientAndStaysOutOfTheLog) {
    rktest::TempDir dir{"rk-settings"};
    // The two values are unusual words, so finding either in the output can only mean that the
    // file's content was printed.
    const std::string file = dir.write(
        "s.json", R"({"sdk_app_secret": "RUN-SECRET-42", "sdk_app_key": "RUN-KEY-42", "server_port": 9999})");
    RunResult r = runGame({"--settings", file, "--seconds", "1"}, env());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("app key set, secret set"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("RUN-SECRET-42"), std::string::npos);
    EXPECT_EQ(r.output.find("RUN-KEY-42"), std::string::npos);
}

TEST_F(ProgramRun, FailuresExitNonZero) {
    rktest::TempDir emptyPackage{"rk-package"};
    rktest::TempDir dir{"rk-settings"};
    // The text stops inside a string, with neither the closing quote nor the brace, so parsing
    // fails right at the secret.
    const std::string broken = dir.write("bad.json", R"({"sdk_app_secret": "LEAK-ME)");
    // A run that cannot load its package or settings exits with 1, while a wrong argument exits
    // with 2. The rows about settings use the real source tree, so a missing package cannot be the
    // reason they fail.
    struct Row {
        std::vector<std::string> args;
        std::string package;
        int exitCode;
        const char* says;
    } rows[] = {
        {{"--seconds", "1"}, emptyPackage.path(), 1, "no res/config.json in RK_PACKAGE_DIR"},
        {{"--settings", broken}, RK_SOURCE_DIR, 1, "is not valid JSON"},
        {{"--settings", dir.path() + "missing.json"}, RK_SOURCE_DIR, 1, "cannot be read"},
        {{"--nope"}, RK_SOURCE_DIR, 2, "unknown argument"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.says);
        RunResult run = runGame(r.args, env(r.package));
        EXPECT_EQ(run.exitCode, r.exitCode) << run.output;
        EXPECT_NE(run.output.find(r.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("LEAK-ME"), std::string::npos) << run.output;
    }
}

}  // namespace

namespace {

// scripts/run --help answers by itself: its own options and variables, nothing built or started.
TEST(RunScript, HelpSaysItsOwnOptionsAndStartsNothing) {
    // HOME is an empty temporary folder and no other RK_ variable is passed on.
    rktest::TempDir home{"rk-run-help"};
    const rktest::ProgramResult r = rktest::runProgram(
        {"/bin/bash", std::string(RK_SOURCE_DIR) + "/scripts/run", "--help"}, {"HOME=" + home.path()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    for (const char* word : {"usage: scripts/run", "--headless", "RK_NO_DEVSERVER", "--clock-rate", "--help"})
        EXPECT_NE(r.output.find(word), std::string::npos) << word << "\n" << r.output;
    // These are words that a build or a started program would print, so their absence shows that
    // the script ended after its help text.
    for (const char* started : {"run: local game server", "rkgame:", "ninja", "-- Configuring"})
        EXPECT_EQ(r.output.find(started), std::string::npos) << started << "\n" << r.output;
}

}  // namespace
