// 500 clients at once against the rkdevserver program. Each connects, sends
// the LOGIN handshake, makes a guest (create_new_player) and logs in as it
// (guest_login), then sends 200 requests of the login load one at a time,
// each once the answer before it has come. The clients run on a few threads
// of this process, each waiting on its own sockets; the server is its own
// process, as it runs for manual play (its log goes to /dev/null).
//
// Reported: answers a second over the run (first connect to last answer), the
// time from each request's send to its answer (p50, p99, max), the connect
// time (p50, p99), the clients unfinished after 60 s and the server's peak
// resident memory. A run over budget fails with its figures.
//
// Budget: 500 clients x 200 requests with the p99 answer time under 50 ms and
// no client unfinished.
//
// RK_LOAD_SERVER names another server program to measure (a build from before
// a change).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/codec/Frame.h"
#include "engine/codec/MessageHost.h"
#include "engine/net/Base64.h"
#include "engine/net/TcpSocket.h"
#include "proto/Catalogue.h"
#include "proto/Messages.h"
#include "proto/Results.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClients = 500;
constexpr int kRequests = 200;  // after the handshake and the login
constexpr int kThreads = 4;     // client threads
constexpr double kDeadlineSeconds = 60;
constexpr double kBudgetP99Ms = 50;
constexpr const char* kIdentity = "rk-bench-identity-021";  // 21 characters, this benchmark's own

std::shared_ptr<const engine::Schema> loadSchema(const char* name) {
    std::ifstream in(std::string(RK_RES_DIR) + "/proto/" + name + ".schema");
    std::ostringstream s;
    s << in.rdbuf();
    return engine::Schema::parse(s.str());
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// ============================================================ the server process

class ServerProcess {
public:
    ServerProcess() {
        const char* other = std::getenv("RK_LOAD_SERVER");
        const std::string program = other ? other : std::string(RK_BINARY_DIR) + "/rkdevserver";
        folder_ = (std::filesystem::temp_directory_path() / "rk-load-XXXXXX").string();
        if (!::mkdtemp(folder_.data())) return;
        const std::string settings = folder_ + "/settings.json";
        std::ofstream(settings) << "{\"client_identity\": \"" << kIdentity << "\", \"resource_root\": \""
                                << RK_RES_DIR << "\"}";
        int out[2];
        if (::pipe(out) != 0) return;
        const int quiet = ::open("/dev/null", O_WRONLY);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, quiet, 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args{program, "--port", "0", "--settings", settings};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        char* envp[] = {nullptr};
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(quiet);
        readPort(out[0]);
        ::close(out[0]);
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    uint16_t port() const { return port_; }

    // VmHWM of the process, in MB; 0 when it cannot be read.
    double peakMegabytes() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
        }
        return 0;
    }

private:
    // Reads "rkdevserver: port N" from its output; waits at most 10 s, to guard against a hang.
    void readPort(int fd) {
        std::string text;
        for (int i = 0; i < 500 && text.find('\n') == std::string::npos; ++i) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            char buffer[256];
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
        auto at = text.find("port ");
        if (at != std::string::npos) port_ = static_cast<uint16_t>(std::atoi(text.c_str() + at + 5));
    }

    std::string folder_;
    pid_t pid_ = -1;
    uint16_t port_ = 0;
};

// ============================================================ one client

struct Figures {
    std::vector<double> answers;   // ms from send to answer, every answer
    std::vector<double> connects;  // ms from the connect's start to its completion
    int finished = 0;
    Clock::time_point lastAnswer{};
    std::string firstFault;
};

class Client {
public:
    Client(const proto::Catalogue& catalogue, int index)
        : catalogue_(catalogue), index_(index), host_(catalogue.s2c(), "package") {
        requests_ = host_.attach(catalogue.c2s());
    }

    // Starts the connect; false (a fault) when it failed at once.
    bool start(uint16_t port) {
        startedAt_ = Clock::now();
        engine::ConnectResult r = engine::TcpSocket::startConnect("127.0.0.1", port, std::chrono::seconds(30),
                                                                  engine::AddressFamily::IPv4);
        if (!r) return fail("connect: " + r.detail);
        socket_ = std::move(r.socket);
        return true;
    }

    int fd() const { return socket_.nativeHandle(); }
    bool isOver() const { return done_ || failed_; }
    bool isDone() const { return done_; }
    bool wantsWrite() const { return connecting_ || !out_.empty(); }
    const std::string& fault() const { return fault_; }
    void close() { socket_.close(); }  // once its socket is off the waiting list

    // The socket is ready for something.
    void onReady(Figures& figures) {
        if (isOver()) return;
        if (connecting_) {
            engine::ConnectState state = socket_.pollConnect();
            if (state == engine::ConnectState::Connecting) return;
            if (state == engine::ConnectState::Failed) {
                fail("connect: " + socket_.connectDetail());
                return;
            }
            connecting_ = false;
            figures.connects.push_back(millisecondsBetween(startedAt_, Clock::now()));
            socket_.setNoDelay();
            sendStep();
        }
        flush();
        receive(figures);
    }

private:
    static constexpr int kSteps = 3 + kRequests;  // handshake, create_new_player, guest_login, requests

    bool fail(std::string why) {
        failed_ = true;
        fault_ = "client " + std::to_string(index_) + " at step " + std::to_string(step_) + ": " + why;
        return false;
    }

    template <class M>
    void send(const typename M::Request& request) {
        session_ += 1;
        std::optional<std::string> body =
            requests_.encode(M::kName, catalogue_.request<M>(), request, session_);
        std::optional<std::string> frame = body ? engine::packFrame(*body) : std::nullopt;
        if (!frame) {
            fail("cannot encode " + std::string(M::kName));
            return;
        }
        out_ += *frame;
        sentAt_ = Clock::now();
        flush();
    }

    void sendStep() {
        switch (step_) {
            case 0:
                send<proto::handshake>(
                    {kIdentity, engine::base64Encode("LOGIN"), "AAAAAAAAAAAAAAAAAAAAAA=="});
                return;
            case 1:
                send<proto::create_new_player>({"load" + std::to_string(index_)});
                return;
            case 2:
                send<proto::guest_login>({playerid_});
                return;
        }
        switch ((step_ - 3) % 4) {
            case 0:
                send<proto::get_player_basic>({playerid_});
                return;
            case 1:
                send<proto::get_server_time>({});
                return;
            case 2:
                send<proto::get_guide_step>({});
                return;
            default:
                send<proto::get_player_core>({});
                return;
        }
    }

    template <class M>
    std::optional<typename M::Answer> read(const std::string& body) {
        typename M::Answer answer;
        std::string error;
        if (!host_.decodeAnswer(body, catalogue_.answer<M>(), answer, &error)) {
            fail(std::string(M::kName) + " answer: " + error);
            return std::nullopt;
        }
        if (answer.result != proto::result::kDone) {
            fail(std::string(M::kName) + " answered " + std::to_string(answer.result));
            return std::nullopt;
        }
        return answer;
    }

    // The answer to the step's request; false on a fault.
    bool takeAnswer(const std::string& body) {
        switch (step_) {
            case 0:
                return read<proto::handshake>(body).has_value();
            case 1:
                if (auto a = read<proto::create_new_player>(body)) {
                    playerid_ = a->playerid;
                    return true;
                }
                return false;
            case 2:
                return read<proto::guest_login>(body).has_value();
        }
        switch ((step_ - 3) % 4) {
            case 0:
                return read<proto::get_player_basic>(body).has_value();
            case 1:
                return read<proto::get_server_time>(body).has_value();
            case 2:
                return read<proto::get_guide_step>(body).has_value();
            default:
                return read<proto::get_player_core>(body).has_value();
        }
    }

    void flush() {
        if (out_.empty() || isOver()) return;
        engine::IoResult r = socket_.send(out_.data(), out_.size(), std::chrono::milliseconds(0));
        out_.erase(0, r.bytes);
        if (r.status != engine::IoStatus::Ok && r.status != engine::IoStatus::WouldBlock)
            fail(std::string("send: ") + engine::ioStatusName(r.status));
    }

    void receive(Figures& figures) {
        char buffer[16384];
        for (;;) {
            engine::IoResult r = socket_.receive(buffer, sizeof buffer);
            reader_.feed(std::string_view(buffer, r.bytes));
            if (r.status == engine::IoStatus::Ok) continue;
            if (r.status != engine::IoStatus::WouldBlock) {
                fail("the server closed the connection");
                return;
            }
            break;
        }
        while (std::optional<std::string> body = reader_.next()) {
            const engine::BodyHeader header = host_.peek(*body);
            if (header.kind == engine::BodyHeader::Kind::Request) continue;  // a heartbeat; no answer needed
            if (header.kind != engine::BodyHeader::Kind::Response || header.session != session_) {
                fail("an answer to no request sent");
                return;
            }
            const Clock::time_point now = Clock::now();
            if (!takeAnswer(*body)) return;
            figures.answers.push_back(millisecondsBetween(sentAt_, now));
            figures.lastAnswer = std::max(figures.lastAnswer, now);
            if (++step_ == kSteps) {
                done_ = true;
                ++figures.finished;
                return;
            }
            sendStep();
        }
    }

    const proto::Catalogue& catalogue_;
    int index_;
    engine::MessageHost host_;
    engine::RequestEncoder requests_;
    engine::TcpSocket socket_;
    engine::FrameReader reader_;
    std::string out_;
    bool connecting_ = true;
    bool done_ = false;
    bool failed_ = false;
    std::string fault_;
    int step_ = 0;
    int64_t session_ = 0;
    int64_t playerid_ = 0;
    Clock::time_point startedAt_{};
    Clock::time_point sentAt_{};
};

// ============================================================ a client thread

// Runs its clients to the end or the deadline, waiting on their sockets.
Figures runClients(const proto::Catalogue& catalogue, uint16_t port, int first, int count, std::latch& go,
                   Clock::time_point deadline) {
    Figures figures;
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < count; ++i) clients.push_back(std::make_unique<Client>(catalogue, first + i));
    const int epoll = ::epoll_create1(EPOLL_CLOEXEC);
    go.arrive_and_wait();

    std::vector<bool> wantedWrite(clients.size(), true);
    for (size_t i = 0; i < clients.size(); ++i) {
        if (!clients[i]->start(port)) continue;
        epoll_event e{};
        e.events = EPOLLIN | EPOLLOUT;
        e.data.u64 = i;
        ::epoll_ctl(epoll, EPOLL_CTL_ADD, clients[i]->fd(), &e);
    }
    size_t over = 0;
    for (auto& c : clients) over += c->isOver() ? 1 : 0;
    epoll_event events[256];
    while (over < clients.size() && Clock::now() < deadline) {
        const int n = ::epoll_wait(epoll, events, 256, 100);
        for (int k = 0; k < n; ++k) {
            const size_t i = events[k].data.u64;
            Client& c = *clients[i];
            if (c.isOver()) continue;
            const int fd = c.fd();
            c.onReady(figures);
            if (c.isOver()) {
                ++over;
                if (!c.isDone() && figures.firstFault.empty()) figures.firstFault = c.fault();
                ::epoll_ctl(epoll, EPOLL_CTL_DEL, fd, nullptr);
                c.close();
            } else if (c.wantsWrite() != wantedWrite[i]) {
                wantedWrite[i] = c.wantsWrite();
                epoll_event e{};
                e.events = EPOLLIN | (wantedWrite[i] ? EPOLLOUT : 0u);
                e.data.u64 = i;
                ::epoll_ctl(epoll, EPOLL_CTL_MOD, fd, &e);
            }
        }
    }
    for (auto& c : clients) {
        if (!c->isOver() && figures.firstFault.empty()) figures.firstFault = "unfinished at the deadline";
    }
    ::close(epoll);
    return figures;
}

double percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t at =
        std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    return values[at];
}

void BM_DevServer500ClientsLoginAnd200Requests(benchmark::State& state) {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < 4096) {
        files.rlim_cur = std::min<rlim_t>(4096, files.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &files);  // the server inherits it
    }
    const proto::Catalogue catalogue(loadSchema("c2s"), loadSchema("s2c"));
    if (!catalogue.isValid()) {
        state.SkipWithError("the message catalogue does not fit the schemas");
        return;
    }
    for (auto _ : state) {
        ServerProcess server;
        if (server.port() == 0) {
            state.SkipWithError("the server program did not start");
            break;
        }
        std::latch go(kThreads + 1);
        std::vector<Figures> parts(kThreads);
        std::vector<std::thread> threads;
        const Clock::time_point deadline =
            Clock::now() + std::chrono::milliseconds(static_cast<int>(kDeadlineSeconds * 1000));
        const int share = kClients / kThreads;
        for (int t = 0; t < kThreads; ++t) {
            const int count = t == kThreads - 1 ? kClients - share * t : share;
            threads.emplace_back([&, t, count] {
                parts[t] = runClients(catalogue, server.port(), share * t, count, go, deadline);
            });
        }
        go.arrive_and_wait();
        const Clock::time_point start = Clock::now();
        for (std::thread& t : threads) t.join();

        Figures all;
        for (Figures& f : parts) {
            all.answers.insert(all.answers.end(), f.answers.begin(), f.answers.end());
            all.connects.insert(all.connects.end(), f.connects.begin(), f.connects.end());
            all.finished += f.finished;
            all.lastAnswer = std::max(all.lastAnswer, f.lastAnswer);
            if (all.firstFault.empty()) all.firstFault = f.firstFault;
        }
        const double seconds = std::max(1e-9, millisecondsBetween(start, all.lastAnswer) / 1000.0);
        state.SetIterationTime(seconds);
        const double answers = static_cast<double>(all.answers.size());
        const double p50 = percentile(all.answers, 0.50);
        const double p99 = percentile(all.answers, 0.99);
        const double max = all.answers.empty() ? 0 : all.answers.back();
        const int unfinished = kClients - all.finished;
        state.counters["answers"] = answers;
        state.counters["answers_per_s"] = answers / seconds;
        state.counters["p50_ms"] = p50;
        state.counters["p99_ms"] = p99;
        state.counters["max_ms"] = max;
        state.counters["connect_p50_ms"] = percentile(all.connects, 0.50);
        state.counters["connect_p99_ms"] = percentile(all.connects, 0.99);
        state.counters["unfinished"] = unfinished;
        state.counters["server_peak_MB"] = server.peakMegabytes();
        if (unfinished > 0 || p99 >= kBudgetP99Ms) {
            char text[512];
            std::snprintf(
                text, sizeof text,
                "over budget: %d of %d unfinished, %.0f answers in %.1f s, p99 %.1f ms, max %.1f ms (%s)",
                unfinished, kClients, answers, seconds, p99, max, all.firstFault.c_str());
            state.SkipWithError(text);
            break;
        }
    }
}
BENCHMARK(BM_DevServer500ClientsLoginAnd200Requests)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
