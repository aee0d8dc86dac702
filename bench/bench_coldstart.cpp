// Cold start of the headless client: the entry's start-up from a clean engine
// to the login scene running (the update scene's check and the fade counted in
// frames, run as fast as the machine allows). Budget: under 200 ms.
//
// Two cases: no update server set (the check answers at once), and the check
// answered over HTTP by a server on the loopback address that has nothing newer.
#include <benchmark/benchmark.h>
#include <poll.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "Game.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/TcpListener.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "entry.h"
#include "settings.h"

namespace {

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

void coldStart(benchmark::State& state, const std::string& updateServer) {
    const std::string writable = makeWritableFolder();
    engine::setLogSink([](std::string_view) {});
    auto* director = engine::Director::getInstance();
    uint64_t frames = 0;
    std::unique_ptr<Game> game;
    for (auto _ : state) {
        game.reset();
        director->reset();
        resetEntry();
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->setWritablePath(writable);
        engine::Application::getInstance()->reset();

        EntryOptions options;
        options.packageRoot = RK_SOURCE_DIR;
        options.clockSeconds = [] { return int64_t{1700000000}; };
        if (!updateServer.empty()) options.settings.set(Settings::kUpdateServer, updateServer);
        game = runEntry(options);
        const uint64_t start = director->getTotalFrames();
        // Frames spin while the answer is on its way; the bound is generous so that a slow reply still
        // counts.
        while (director->getRunningSceneName() != "LoginScene" &&
               director->getTotalFrames() - start < 1000000)
            director->step();
        frames = director->getTotalFrames() - start;
    }
    state.counters["frames"] = static_cast<double>(frames);
    game.reset();
    director->reset();
    resetEntry();
    engine::setLogSink(nullptr);
    std::filesystem::remove_all(writable);
}
void BM_ColdStartToLoginScene(benchmark::State& state) {
    coldStart(state, "");
}
BENCHMARK(BM_ColdStartToLoginScene)->Unit(benchmark::kMillisecond);

void BM_ColdStartWithLocalUpdateCheck(benchmark::State& state) {
    VersionFileServer server;
    coldStart(state, server.url());
}
BENCHMARK(BM_ColdStartWithLocalUpdateCheck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
