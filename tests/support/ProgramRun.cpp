/*
 * Starts child processes with their output sent to a file, and builds on that a test run of a
 * local server and a game client. The constructor writes one settings file that both programs
 * read; startServer launches the server and learns its port from its log, and play then runs the
 * client against that port to its end. startServer therefore has to succeed before play. The
 * destructor ends the server.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace rktest {

// Scans the log once per word, case-sensitively, which gives the grouping. A line holding two of
// the words is returned twice: "error: load failed" comes under both "error" and "fail".
std::string faultLines(const std::string& log) {
    std::istringstream in(log);
    std::string line, faults;
    for (const char* word : {"error", "fault", "fail", "exception", "abort", "crash"}) {
        // The previous pass ended by failing at the end of the text; without clearing that state
        // the next getline would read nothing.
        in.clear();
        in.seekg(0);
        while (std::getline(in, line))
            if (line.find(word) != std::string::npos) faults += line + "\n";
    }
    return faults;
}

// The search resumes one character after each hit, so "aa" in "aaa" counts 2. An empty `what`
// matches at every position and the end, giving the text's length plus 1.
int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A file that can't be opened reads as "", which lets startServer poll a log that has no content
// yet.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

pid_t spawnProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
                   const std::string& out, const std::string& folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Actions run in the child in the order added, so a relative `out` is resolved inside
    // `folder`.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Duplicating the descriptor, rather than opening the file twice, makes both streams share one
    // write offset, so neither overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // posix_spawn wants null-terminated arrays of mutable char pointers. The copies own that
    // memory and must stay unchanged once the pointers are collected.
    std::vector<std::string> argStore(args);
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore(env);
    // PATH has to be added before the pointers are taken, since growing the vector can move the
    // strings.
    if (const char* path = std::getenv("PATH")) envStore.push_back(std::string("PATH=") + path);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    // args[0] is used as a path, with no search through PATH, so `args` must not be empty.
    const int rc = posix_spawn(&pid, argStore[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

ProgramResult runProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
                         const std::string& folder) {
    TempDir scratch{"rk-run"};
    // With a file instead of a pipe, the child can't block on a full pipe while waitpid waits for
    // it.
    const std::string out = scratch.path() + "out.txt";
    ProgramResult result;
    const pid_t pid = spawnProgram(args, env, out, folder);
    if (pid <= 0) {
        result.output = "cannot start " + args[0];
        return result;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit status and reports -1, the same as one that didn't
    // start.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = readFile(out);
    return result;
}

ProgramRun::ProgramRun(const std::string& newPlayerFixture) {
    const std::string fixture =
        newPlayerFixture.empty() ? "" : R"(, "new_player_fixture": ")" + newPlayerFixture + "\"";
    // The values are pasted into the JSON as they stand, so they must contain no quotes or
    // backslashes.
    settings_ =
        run_.write("settings.json", std::string(R"({"client_identity": "scripted-run-identi21", )") +
                                        R"("resource_root": ")" + RK_RES_DIR + "\", " +
                                        R"("database_path": ")" + databasePath() + "\"" + fixture + "}");
}

ProgramRun::~ProgramRun() {
    // server_ is -1 until a start succeeds, and kill with -1 would signal every process the user
    // may signal. Waiting afterwards reaps the child before the run folder's member is destroyed.
    if (server_ > 0) {
        kill(server_, SIGTERM);
        int status = 0;
        waitpid(server_, &status, 0);
    }
}

std::string ProgramRun::serverLog() const {
    return readFile(run_.path() + "server.txt");
}

bool ProgramRun::startServer(std::string& error, const std::vector<std::string>& extra) {
    const std::string log = run_.path() + "server.txt";
    std::vector<std::string> args{std::string(RK_BINARY_DIR) + "/rkdevserver",
                                  "--port",
                                  "0",
                                  "--settings",
                                  settings_,
                                  "--sms-dir",
                                  run_.path() + "sms"};
    args.insert(args.end(), extra.begin(), extra.end());
    server_ = spawnProgram(args, {"RK_UNUSED=1"}, log);
    if (server_ <= 0) {
        error = "rkdevserver did not start";
        return false;
    }
    // Polls up to 200 times, 20 ms apart, so about 4 seconds at most.
    for (int i = 0; i < 200 && port_.empty(); ++i) {
        const std::string text = readFile(log);
        const size_t at = text.find("rkdevserver: port ");
        // The newline shows that the port was written out in full. The prefix is 18 characters
        // long, so "rkdevserver: port 40123" followed by a newline yields "40123".
        if (at != std::string::npos && text.find('\n', at) != std::string::npos)
            port_ = text.substr(at + 18, text.find('\n', at) - at - 18);
        if (port_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (port_.empty()) error = readFile(log);
    return !port_.empty();
}

std::pair<int, std::string> ProgramRun::play(const std::string& script, const std::string& seconds,
                                             const std::vector<std::string>& extra) {
    std::vector<std::string> args{std::string(RK_BINARY_DIR) + "/rkgame", "--settings", settings_,
                                  "--seconds", seconds};
    if (!script.empty()) {
        // Client and server get the same SMS folder. The writable folder belongs to this object,
        // so later plays find what earlier ones left there.
        const std::string path = script.front() == '/' ? script : std::string(RK_SOURCE_DIR) + "/scripts/players/" + script;
        args.insert(args.end(), {"--script", path,
                                 "--sms-dir", run_.path() + "sms"});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    ProgramResult result = runProgram(
        args, {"RK_PACKAGE_DIR=" + std::string(RK_SOURCE_DIR), "RK_WRITABLE_DIR=" + writable_.path(),
               "HOME=" + writable_.path(), "RK_SERVER_ADDR=127.0.0.1", "RK_SERVER_PORT=" + port_});
    return {result.exitCode, std::move(result.output)};
}

}  // namespace rktest
