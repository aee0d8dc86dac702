// The scripted player's steps, and whole runs of rkgame against rkdevserver
// over real sockets: the guest start that scripts/run plays, and an account
// taken through register, login, bind, logout and login again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "ScriptedPlayer.h"
#include "support/TempDir.h"

namespace {

TEST(ScriptedPlayerSteps, ReadAndRefused) {
    std::string error;
    auto steps = ScriptedPlayer::parse(
        "# a comment\n\ntap a/b\ntype a/box some text\ncode a/box 13800001111\n"
        "scene LoginScene\nlogout 2\nwait 1.5\nend\n",
        error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 7u);
    EXPECT_EQ((*steps)[1].text, "some text");
    EXPECT_EQ((*steps)[2].text, "13800001111");
    EXPECT_EQ((*steps)[6].verb, "end");
    for (const char* bad : {"swipe a/b", "tap", "type a/box", "code a/box ../etc", "end now"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ScriptedPlayer::parse(bad, error));
        EXPECT_NE(error.find("line 1"), std::string::npos);
    }
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> argStore(args);
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore(env);
    if (const char* path = std::getenv("PATH")) envStore.push_back(std::string("PATH=") + path);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argStore[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// rkdevserver in its own process, with the SMS relay of the run folder.
class ScriptedRun : public ::testing::Test {
protected:
    void SetUp() override {
        settings_ =
            run_.write("settings.json", std::string(R"({"client_identity": "scripted-run-identi21", )") +
                                            R"("resource_root": ")" + RK_RES_DIR + "\"}");
        const std::string log = run_.path() + "server.txt";
        server_ = spawn({std::string(RK_BINARY_DIR) + "/rkdevserver", "--port", "0", "--settings", settings_,
                         "--sms-dir", run_.path() + "sms"},
                        {"RK_UNUSED=1"}, log);
        ASSERT_GT(server_, 0);
        // Waits (bounded) for the line that names the port.
        for (int i = 0; i < 200 && port_.empty(); ++i) {
            const std::string text = readFile(log);
            const size_t at = text.find("rkdevserver: port ");
            if (at != std::string::npos && text.find('\n', at) != std::string::npos)
                port_ = text.substr(at + 18, text.find('\n', at) - at - 18);
            if (port_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_FALSE(port_.empty()) << readFile(log);
    }
    void TearDown() override {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            int status = 0;
            waitpid(server_, &status, 0);
        }
    }
    // Runs rkgame with `script` against the server; its exit code and output.
    std::pair<int, std::string> play(const std::string& script, const std::string& seconds) {
        const std::string out = run_.path() + "game.txt";
        pid_t game = spawn(
            {std::string(RK_BINARY_DIR) + "/rkgame", "--settings", settings_, "--seconds", seconds, "--script",
             std::string(RK_SOURCE_DIR) + "/scripts/players/" + script, "--sms-dir", run_.path() + "sms"},
            {"RK_PACKAGE_DIR=" + std::string(RK_SOURCE_DIR), "RK_WRITABLE_DIR=" + writable_.path(),
             "HOME=" + writable_.path(), "RK_SERVER_ADDR=127.0.0.1", "RK_SERVER_PORT=" + port_},
            out);
        int status = 0;
        waitpid(game, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out)};
    }

    rktest::TempDir run_{"rk-scripted"};
    rktest::TempDir writable_{"rk-writable"};
    std::string settings_;
    std::string port_;
    pid_t server_ = -1;
};

TEST_F(ScriptedRun, AGuestStartReachesTheLoadingScene) {
    auto [code, output] = play("guest_start.txt", "10");
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("script: done"), std::string::npos) << output;
    EXPECT_NE(output.find("rkgame: scene \"LoadingScene\""), std::string::npos) << output;
}

TEST_F(ScriptedRun, AnAccountIsRegisteredLoggedInBoundLoggedOutAndLoggedInAgain) {
    auto [code, output] = play("accounts.txt", "300");
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("script: done"), std::string::npos) << output;
    EXPECT_NE(output.find("LoginScene: entered after a logout"), std::string::npos) << output;
    EXPECT_EQ(output.find("runpass01"), std::string::npos) << "no password in the log";
}

}  // namespace
