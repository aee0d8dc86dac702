// The rkdevserver program: its options, and a login and reconnect against the
// running process, whose log holds no secret.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RawClient.h"
#include "devserver/ServerSettings.h"
#include "engine/net/Base64.h"

using devserver_test::RawClient;
using engine::Record;

namespace {

// Runs the built server binary as a child process and checks it from outside: by its exit code,
// its two output streams and a socket client. A Program owns the child and the read ends of its
// pipes, and a SettingsFile writes the JSON that some tests pass with --settings. A login test
// waits for the port line on stdout, connects a RawClient to that port, and stops the child before
// it reads the log, so that the last lines are in it. The tests skip when the binary is not there.
const std::string kProgram = std::string(RK_BINARY_DIR) + "/rkdevserver";

// The program run with `args`, its output read through pipes. Waits are
// bounded and only guard against a hang; nothing is timed.
class Program {
public:
    explicit Program(std::vector<std::string> args) {
        int out[2], err[2];
        if (::pipe(out) != 0 || ::pipe(err) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        args.insert(args.begin(), kProgram);
        std::vector<char*> argv;
        // The argv pointers point into the strings of `args`, so the program's own path must be
        // inserted before this loop; a later insertion could move the strings.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        char* envp[] = {nullptr};  // no RK_CLIENT_IDENTITY from the test's environment
        // posix_spawn returns an error number. On failure pid_ goes back to -1, so started() is
        // false and stop() signals nothing.
        if (posix_spawn(&pid_, kProgram.c_str(), &actions, nullptr, argv.data(), envp) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        // With the write ends closed on this side, a read gives end of file once the child is
        // gone.
        out_ = out[0];
        err_ = err[0];
    }
    // A failed ASSERT leaves the test early, so the child is ended and reaped here. stop() still
    // drains stderr and must come before the closes.
    ~Program() {
        stop();
        if (out_ >= 0) ::close(out_);
        if (err_ >= 0) ::close(err_);
    }

    // Turns false again once the child has been reaped, since exited() and stop() reset pid_.
    bool started() const { return pid_ > 0; }

    // The port the program printed, or 0.
    uint16_t awaitPort() {
        // At most 500 rounds of up to 20 ms, about 10 seconds in all.
        for (int i = 0; i < 500; ++i) {
            drain(out_, stdout_, 20);
            auto at = stdout_.find("port ");
            // The newline must have arrived too: a pipe may deliver "port 41" before the rest of
            // "port 41873", and half a number would parse as a port.
            if (at != std::string::npos && stdout_.find('\n', at) != std::string::npos) {
                return static_cast<uint16_t>(std::stoi(stdout_.substr(at + 5)));
            }
            if (exited()) return 0;
        }
        return 0;
    }

    // Ends the program (SIGTERM) and gives its exit code.
    int stop() {
        // A child that ended by itself is reaped by exited() and keeps its own exit code. A second
        // stop() takes the same path and returns the stored code.
        if (!exited()) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            // Death by a signal gives -1, so a test that expects 0 from stop() also proves that
            // the program handles SIGTERM and exits normally.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        drain(err_, stderr_, 0);
        return status_;
    }
    // Waits for the program to end by itself; its exit code.
    int awaitExit() {
        // Waits about 5 seconds at most. Reading stderr meanwhile keeps a full pipe from blocking
        // the child; one that still runs afterwards is terminated by stop().
        for (int i = 0; i < 500 && !exited(); ++i) drain(err_, stderr_, 10);
        return stop();
    }
    const std::string& log() {
        drain(err_, stderr_, 0);
        return stderr_;
    }
    const std::string& output() {
        drain(out_, stdout_, 0);
        return stdout_;
    }

private:
    // waitpid reports an ended child once, so the status is stored and pid_ cleared at that
    // moment. A reaped pid may be given to another process and must not be signalled.
    bool exited() {
        if (pid_ <= 0) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
        return true;
    }
    // Only the first poll waits up to `waitMs`; after the first bytes the loop takes what is
    // already there and returns.
    static void drain(int fd, std::string& into, int waitMs) {
        if (fd < 0) return;
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, waitMs) <= 0) return;
            char buffer[4096];
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            // End of file must end the loop, because poll keeps reporting a closed pipe as ready.
            if (n <= 0) return;
            into.append(buffer, static_cast<size_t>(n));
            waitMs = 0;
        }
    }

    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    int status_ = -1;
    std::string stdout_, stderr_;
};

// The file is named by process id, so test processes running side by side do not share it, but two
// objects alive in one process would. The identity is written unescaped and must hold no quote or
// backslash.
class SettingsFile {
public:
    explicit SettingsFile(const std::string& identity) {
        path_ = std::filesystem::temp_directory_path() /
                ("rk_devserver_program_" + std::to_string(::getpid()) + ".json");
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the program starts.
        std::ofstream(path_) << "{\"client_identity\": \"" << identity << "\", \"resource_root\": \""
                             << RK_RES_DIR << "\"}";
    }
    ~SettingsFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace

TEST(DevServerProgram, ServesALoginAndAReconnectAndLogsNoSecret) {
    if (!std::filesystem::exists(kProgram)) GTEST_SKIP() << "rkdevserver is not built";
    SettingsFile settings(devserver_test::kTestIdentity);
    Program program({"--port", "0", "--settings", settings.path(), "--heartbeat", "30"});
    ASSERT_TRUE(program.started());
    uint16_t port = program.awaitPort();
    ASSERT_NE(port, 0) << program.log();

    RawClient c(port);
    ASSERT_TRUE(c.connect(0));
    std::string key = c.login(0);
    ASSERT_FALSE(key.empty());
    int64_t player = c.call("create_new_player", Record{{"nickname", "new"}}, 0).getInteger("playerid");
    ASSERT_EQ(c.call("guest_login", Record{{"playerid", player}}, 0).getInteger("result"), 1);
    ASSERT_TRUE(c.connect(0));
    EXPECT_EQ(c.reconnect(0, key, player), 1);
    EXPECT_EQ(c.call("get_guide_step", {}, 0).getText("step"), "0_0_0");

    EXPECT_EQ(program.stop(), 0);
    const std::string& log = program.log();
    // These two finds show that the log was captured; without them the searches for secrets below
    // would also pass on an empty log.
    EXPECT_NE(log.find("request handshake"), std::string::npos) << log;
    EXPECT_NE(log.find("resumed"), std::string::npos) << log;
    EXPECT_EQ(log.find(devserver_test::kTestIdentity), std::string::npos);
    // The key is searched for in its Base64 form, the identity and the reconnect token as they
    // are.
    EXPECT_EQ(log.find(engine::base64Encode(key)), std::string::npos);
    EXPECT_EQ(log.find(devserver_test::reconnectToken(key, player)), std::string::npos);
}

TEST(DevServerProgram, SendsHeartbeatsOnItsOwnClockBetweenRequests) {
    if (!std::filesystem::exists(kProgram)) GTEST_SKIP() << "rkdevserver is not built";
    SettingsFile settings(devserver_test::kTestIdentity);
    Program program({"--port", "0", "--settings", settings.path(), "--heartbeat", "0.2"});
    ASSERT_TRUE(program.started());
    uint16_t port = program.awaitPort();
    ASSERT_NE(port, 0) << program.log();

    RawClient c(port);
    ASSERT_TRUE(c.connect(0));
    ASSERT_FALSE(c.login(0).empty());
    // The client sends nothing more: only the program's timer wakes it. Bounded, not timed.
    auto heartbeats = [&] {
        int n = 0;
        for (const auto& in : c.inbox()) n += in.message.name == "heartbeat" ? 1 : 0;
        return n;
    };
    for (int i = 0; i < 500 && heartbeats() < 2; ++i) c.pump(0, 1);
    // Two heartbeats show that the timer fires again after its first run.
    EXPECT_GE(heartbeats(), 2);
    EXPECT_EQ(program.stop(), 0);
}

TEST(DevServerProgram, RefusesToRunWithoutAnIdentityOrWithBadOptions) {
    if (!std::filesystem::exists(kProgram)) GTEST_SKIP() << "rkdevserver is not built";
    struct Row {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
    };
    SettingsFile shortIdentity("tooshort");
    // Code 2 stands for a bad command line, code 1 for a missing or unusable identity or settings
    // file. The "no port" row also has a short identity and still expects 2, so the options are
    // judged first.
    const Row rows[] = {
        {"no identity anywhere", {"--port", "0"}, 1},
        {"identity too short", {"--port", "0", "--settings", shortIdentity.path()}, 1},
        {"no port", {"--settings", shortIdentity.path()}, 2},
        {"port out of range", {"--port", "70000"}, 2},
        {"unknown option", {"--port", "0", "--verbose", "1"}, 2},
        {"settings file missing", {"--port", "0", "--settings", "/no/such/file.json"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Program program(row.args);
        ASSERT_TRUE(program.started());
        EXPECT_EQ(program.awaitExit(), row.exitCode) << program.log();
        // The refusal may say that the identity is too short but must not quote it.
        EXPECT_EQ(program.log().find("tooshort"), std::string::npos);
    }
}

TEST(DevServerProgram, HelpPrintsTheUsageAndExits) {
    if (!std::filesystem::exists(kProgram)) GTEST_SKIP() << "rkdevserver is not built";
    // Help wins over every other option, good or bad.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"--port", "70000", "--help"}, {"--verbose", "-h"}}) {
        SCOPED_TRACE(args.back());
        Program program(args);
        ASSERT_TRUE(program.started());
        EXPECT_EQ(program.awaitExit(), 0) << program.log();
        const std::string& out = program.output();
        // rfind from position 0 can match only at the very start, so nothing may be printed before
        // the usage line.
        EXPECT_EQ(out.rfind("usage: rkdevserver --port N [--settings FILE] [--heartbeat SECONDS] [--sms-dir DIR] [--clock-rate R]\n", 0), 0u)
            << out;
        for (const char* word : {"--settings FILE", "--heartbeat SECONDS", "RK_CLIENT_IDENTITY"})
            EXPECT_NE(out.find(word), std::string::npos) << word;
        // Walks the server's own settings table, so a setting added there without a help line
        // fails here.
        for (const devserver::ServerSetting& setting : devserver::serverSettings())
            EXPECT_NE(out.find(std::string("  ") + setting.key + " "), std::string::npos) << setting.key;
        EXPECT_EQ(program.log(), "") << "nothing on stderr, no server started";
    }
}
