// Cold start of the headless client as a whole process: each iteration spawns
// this program anew in its probe mode (exec, dynamic linking, static
// initialisation, file reads), which runs the entry's start-up, steps frames
// as fast as the machine allows until the login scene runs (update scene, its
// check and the fade), then loads every data table through the search paths
// as the game does, and exits. Timed from spawn to exit. Budget: under 200 ms.
//
// Two cases: no update server set (the check answers at once), and the check
// answered over HTTP by a server on the loopback address that has nothing newer.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "Game.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/TcpListener.h"
#include "entry.h"
#include "game/data/ContentTables.h"
#include "settings.h"

extern char** environ;

namespace {

constexpr const char* kProbeFlag = "--coldstart-probe";
// The update check's answer comes over a real socket, so frames spin while it travels.
constexpr uint64_t kMaxFrames = 1000000;

// The probe: start-up to the login scene, then every table. Exit code 0 when both happened.
int runProbe(const std::string& updateServer) {
    engine::setLogSink([](std::string_view) {});
    EntryOptions options;
    options.packageRoot = RK_SOURCE_DIR;
    options.clockSeconds = [] { return int64_t{1700000000}; };
    if (!updateServer.empty()) options.settings.set(Settings::kUpdateServer, updateServer);
    std::unique_ptr<Game> game;
    try {
        game = runEntry(options);
    } catch (...) {
        return 3;
    }
    auto* director = engine::Director::getInstance();
    while (director->getRunningSceneName() != "LoginScene" && director->getTotalFrames() < kMaxFrames)
        director->step();
    if (director->getRunningSceneName() != "LoginScene") return 4;
    size_t rows = 0;
    for (const auto& t : tables_under_test::everyTable()) rows += t.shared();
    return rows > 0 ? 0 : 5;
}

// Answers every request on a loopback port with a version file that lists nothing newer.
class VersionFileServer {
public:
    VersionFileServer() : listener_(engine::TcpListener::listenLoopback(engine::AddressFamily::IPv4)) {
        if (!listener_.isOpen()) std::abort();
        thread_ = std::thread([this] { serve(); });
    }
    ~VersionFileServer() {
        stop_ = true;
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(listener_.port()); }

private:
    static bool waitReadable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }

    void serve() {
        const std::string body = "{\"packages\": []}";
        const std::string answer =
            "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body;
        while (!stop_) {
            if (!waitReadable(listener_.nativeHandle(), 20)) continue;
            engine::TcpSocket client = listener_.accept();
            if (!client.isOpen()) continue;
            std::string request;
            char buffer[2048];
            while (request.find("\r\n\r\n") == std::string::npos &&
                   waitReadable(client.nativeHandle(), 1000)) {
                engine::IoResult r = client.receive(buffer, sizeof buffer);
                request.append(buffer, r.bytes);
                if (r.status == engine::IoStatus::Closed || r.status == engine::IoStatus::Error) break;
            }
            client.send(answer.data(), answer.size());
        }
    }

    engine::TcpListener listener_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::string makeWritableFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rk-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern + "/";
}

// Spawns the probe and waits for it; its exit code, or -1 when it could not run.
int spawnProbe(const std::string& self, const std::string& updateServer) {
    std::vector<char*> argv{const_cast<char*>(self.c_str()), const_cast<char*>(kProbeFlag)};
    if (!updateServer.empty()) argv.push_back(const_cast<char*>(updateServer.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void coldStart(benchmark::State& state, const std::string& updateServer) {
    const std::string writable = makeWritableFolder();
    ::setenv("RK_WRITABLE_DIR", writable.c_str(), 1);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (auto _ : state) {
        const int code = spawnProbe(self, updateServer);
        if (code != 0) {
            state.SkipWithError(("probe failed with code " + std::to_string(code)).c_str());
            break;
        }
    }
    std::filesystem::remove_all(writable);
}

void BM_ColdStartProcessToLoginScene(benchmark::State& state) {
    coldStart(state, "");
}
BENCHMARK(BM_ColdStartProcessToLoginScene)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ColdStartProcessWithLocalUpdateCheck(benchmark::State& state) {
    VersionFileServer server;
    coldStart(state, server.url());
}
BENCHMARK(BM_ColdStartProcessWithLocalUpdateCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], kProbeFlag) == 0) return runProbe(argc >= 3 ? argv[2] : "");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
