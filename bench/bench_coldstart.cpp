// Cold start of the client program itself: each iteration spawns rkgame,
// headless, with a fresh writable folder (exec, dynamic linking, static
// initialisation, the entry's start-up, the update scene and its check, file
// reads), and times it from the spawn until it logs that it enters the login
// scene; then the process is ended outside the timing. Budget: under 200 ms.
// A run in which rkgame does not reach the login scene fails.
//
// Two cases: no update server set (the check answers at once), and the check
// answered over HTTP by a server on the loopback address that has nothing newer.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "BenchCheck.h"
#include "BenchProcess.h"
#include "engine/net/TcpListener.h"
#include "settings.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kLoginLine = "rkgame: scene \"LoginScene\"";
constexpr int kWaitMs = 20000;  // far beyond any budget: only a hung start-up reaches it

using benchprocess::waitReadable;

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

// Spawns rkgame and reads its log until the login scene's line comes. The seconds from the
// spawn to that line, or a negative number when it never came.
double secondsToLoginScene() {
    const auto start = Clock::now();
    benchprocess::Child game({RK_GAME_BINARY, "--headless", "--seconds", "600"}, STDERR_FILENO);
    std::string log;
    while (game.started() && game.read(log, kWaitMs)) {
        if (log.find(kLoginLine) != std::string::npos)
            return std::chrono::duration<double>(Clock::now() - start).count();
    }
    return -1;  // the child is ended as it goes
}

void coldStart(benchmark::State& state, const std::string& updateServer) {
    const std::string writable = makeWritableFolder();
    ::setenv("RK_WRITABLE_DIR", writable.c_str(), 1);
    ::setenv("RK_PACKAGE_DIR", RK_SOURCE_DIR, 1);
    const std::string updateVariable = Settings::environmentName(Settings::kUpdateServer);
    if (updateServer.empty()) {
        ::unsetenv(updateVariable.c_str());
    } else {
        ::setenv(updateVariable.c_str(), updateServer.c_str(), 1);
    }
    for (auto _ : state) {
        const double seconds = secondsToLoginScene();
        if (!benchcheck::expect(state, seconds >= 0, "rkgame did not reach the login scene")) break;
        state.SetIterationTime(seconds);
    }
    ::unsetenv(updateVariable.c_str());
    std::filesystem::remove_all(writable);
}

void BM_ColdStartProcessToLoginScene(benchmark::State& state) {
    coldStart(state, "");
}
BENCHMARK(BM_ColdStartProcessToLoginScene)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ColdStartProcessWithLocalUpdateCheck(benchmark::State& state) {
    VersionFileServer server;
    coldStart(state, server.url());
}
BENCHMARK(BM_ColdStartProcessWithLocalUpdateCheck)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

RK_BENCHMARK_MAIN();
