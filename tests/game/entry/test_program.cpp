// The client program: its arguments, and the binary run headless.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "program.h"
#include "support/TempDir.h"

namespace {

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
        std::string joined;
        for (const auto& a : r.args) joined += a + " ";
        SCOPED_TRACE(joined);
        std::string error;
        auto options = parseProgramOptions(r.args, error);
        ASSERT_EQ(options.has_value(), r.ok) << error;
        if (!options) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options->realtime, r.realtime);
        EXPECT_EQ(options->seconds, r.seconds);
        EXPECT_EQ(options->settingsFile, r.settings);
    }
}

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Runs the built rkgame with a clean environment: only the given variables and PATH.
RunResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    const std::string binary = std::string(RK_BINARY_DIR) + "/rkgame";
    rktest::TempDir scratch{"rk-run"};
    const std::string outPath = scratch.path() + "out.txt";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);

    std::vector<std::string> argStore{binary};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore(env);
    if (const char* path = std::getenv("PATH")) envStore.push_back(std::string("PATH=") + path);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    RunResult result;
    pid_t pid = 0;
    int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        result.output = "cannot start " + binary;
        return result;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outPath);
    std::stringstream s;
    s << in.rdbuf();
    result.output = s.str();
    return result;
}

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(std::string(RK_BINARY_DIR) + "/rkgame")) << "rkgame is not built";
    }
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
    EXPECT_NE(r.output.find("stopped after 5.00 s"), std::string::npos) << r.output;
}

TEST_F(ProgramRun, SettingsFileReachesTheClientAndStaysOutOfTheLog) {
    rktest::TempDir dir{"rk-settings"};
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
    const std::string broken = dir.write("bad.json", R"({"sdk_app_secret": "LEAK-ME)");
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
