// The rkdevserver program under load, as it runs for manual play: its own
// process (its log goes to /dev/null), with a player file.
//
// Load: 2,000 clients at once. Each connects, sends the LOGIN handshake, makes
// a guest (create_new_player) and logs in as it (guest_login), then sends 200
// requests of the login load one at a time, each once the answer before it has
// come. The clients run on a few threads of this process, each waiting on its
// own sockets. A second run does the same while one more client floods the
// server with requests as fast as it reads their answers.
//
// Floods: one well-behaved client asks one request at a time while another
// connection floods in one of the ways a hostile or broken client does:
// resending one number without reading, sending distinct numbers without
// reading, sending as fast as it reads, 2,000 connections that say nothing
// after their handshake, and 200 connections that send their requests a byte
// at a time. A last run sends 200,000 kill reports the server refuses and
// reports the server's memory before and after.
//
// Reported: answers a second over the run, the time from each request's send
// to its answer (p50, p99, max; also of the entries alone: the handshake, the
// guest's making and her login), the connect time (p50, p99), the clients
// unfinished after 60 s and the server's peak resident memory. A run over
// budget fails with its figures.
//
// Budget: 2,000 clients x 200 requests, also while one floods, and the
// well-behaved client in every flood: p99 under 50 ms, no client unfinished;
// the server's memory flat (under 16 MB of growth) over the refused reports.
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
#include <iterator>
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

// With four client threads each one drives 500 of these connections. A full run makes 2,000 x 203
// = 406,000 answers: three entry steps and 200 requests for each client.
constexpr int kClients = 2000;
constexpr int kRequests = 200;  // after the handshake and the login
constexpr int kThreads = 4;     // client threads
// Counted from just before the client threads are started, so building the clients and connecting
// use up part of it.
constexpr double kDeadlineSeconds = 60;
constexpr double kBudgetP99Ms = 50;
// The same text goes into the server's settings as client_identity and into every handshake sent
// below, so the two sides are changed together here.
constexpr const char* kIdentity = "rk-bench-identity-021";  // 21 characters, this benchmark's own

// A file that does not open gives an empty text to the parser. runLoad asks the catalogue built
// from these schemas whether it is valid before it starts a server.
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
    // Starts the server on port 0, so the system picks a free port, and learns the number from the
    // server's first line of output. No failure is thrown: an early return or a failed spawn
    // leaves port() at 0, which callers must check before they connect.
    explicit ServerProcess(bool playerFile) {
        const char* other = std::getenv("RK_LOAD_SERVER");
        const std::string program = other ? other : std::string(RK_BINARY_DIR) + "/rkdevserver";
        // mkdtemp replaces the six X in place, so the pattern is stored in the member itself,
        // which then holds the real folder name for the settings, the player file and the
        // clean-up.
        folder_ = (std::filesystem::temp_directory_path() / "rk-load-XXXXXX").string();
        if (!::mkdtemp(folder_.data())) return;
        const std::string settings = folder_ + "/settings.json";
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before the server is spawned to read it. With a player file the
        // object gains a third entry, database_path, pointing to players.db in the same folder.
        std::ofstream(settings) << "{\"client_identity\": \"" << kIdentity << "\", \"resource_root\": \""
                                << RK_RES_DIR << "\""
                                << (playerFile ? ", \"database_path\": \"" + folder_ + "/players.db\"" : "")
                                << "}";
        int out[2];
        if (::pipe(out) != 0) return;
        const int quiet = ::open("/dev/null", O_WRONLY);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, quiet, 2);
        // The pipe is not close-on-exec, so the child would otherwise inherit the reading end as
        // well as the writing end it needs.
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args{program, "--port", "0", "--settings", settings};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The server gets an empty environment, so no variable set for this benchmark can change
        // how it runs. What it needs is passed by its arguments and its settings file.
        char* envp[] = {nullptr};
        // posix_spawn returns an error number and leaves the pid unspecified on failure, so the
        // pid is put back to -1 for the destructor's test.
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(quiet);
        // Runs after this process has closed its own copy of the writing end. While that copy was
        // open, a server that died at once would never show as end of file, and the wait would
        // last its full 10 s.
        readPort(out[0]);
        ::close(out[0]);
    }
    ~ServerProcess() {
        // The guard matters: kill with a pid of -1 signals every process this user may signal. The
        // wait after the signal reaps the child and makes sure it has ended before its folder is
        // removed.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        // The overload with an error code does not throw when something cannot be removed, which a
        // destructor must not let out.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // 0 means the server did not start or did not name its port in time.
    uint16_t port() const { return port_; }

    // CPU seconds the process has used (all its threads, user and system).
    double cpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The second field is the program's name in parentheses and may itself hold spaces or
        // parentheses, so fields are counted from the last closing one.
        const size_t close = text.rfind(')');
        if (close == std::string::npos) return 0;
        // Skips the parenthesis and the space after it, so the first field read is the state, the
        // third of the file. Eleven fields are passed over, which leaves user and system time, the
        // 14th and 15th. Both are in clock ticks: 250 + 50 ticks at 100 a second make 3.0 s.
        std::istringstream fields(text.substr(close + 2));
        std::string skip;
        for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
        double user = 0, system = 0;
        fields >> user >> system;
        return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }

    // VmHWM (peak) or VmRSS (now) of the process, in MB; 0 when it cannot be read.
    double peakMegabytes() const { return statusMegabytes("VmHWM:"); }
    double residentMegabytes() const { return statusMegabytes("VmRSS:"); }

private:
    // The kernel writes these lines in kB, as in "VmRSS:   20480 kB". stod skips the leading
    // blanks and stops at the unit, so this example gives 20480 / 1024 = 20 MB. The server must
    // still be running: a process that has ended has no such line and reads as 0.
    double statusMegabytes(const std::string& key) const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
        }
        return 0;
    }

    // Reads "rkdevserver: port N" from its output; waits at most 10 s, to guard against a hang.
    void readPort(int fd) {
        std::string text;
        // 500 polls of 20 ms make the 10 s. The line may come in pieces, so the text is gathered
        // until a newline is in it.
        for (int i = 0; i < 500 && text.find('\n') == std::string::npos; ++i) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            char buffer[256];
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            // End of file here means that the server closed its output or ended, and more waiting
            // would bring nothing.
            if (n <= 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
        auto at = text.find("port ");
        // In "rkdevserver: port 40123" the number starts five characters after the match, and atoi
        // stops at the newline. Without a match port_ stays 0, the sign of a failed start.
        if (at != std::string::npos) port_ = static_cast<uint16_t>(std::atoi(text.c_str() + at + 5));
    }

    std::string folder_;
    pid_t pid_ = -1;
    uint16_t port_ = 0;
};

// ============================================================ one client

struct Figures {
    // Each client thread fills a Figures of its own, so nothing here needs a lock. runLoad merges
    // them once the threads are joined.
    std::vector<double> answers;   // ms from send to answer, every answer
    std::vector<double> entries;   // the same, of the handshake, the guest's making and her login
    std::vector<double> connects;  // ms from the connect's start to its completion
    int finished = 0;
    // Starts at the clock's epoch, so a thread that got no answers never wins when the latest time
    // is taken.
    Clock::time_point lastAnswer{};
    std::string firstFault;
};

// One client as a state machine driven by socket events: it connects, then walks step_ from 0 to
// kSteps with at most one request open. Each answer taken sends the next request. The owner calls
// start, registers fd(), calls onReady on events until isOver, takes the socket off its waiting
// list and only then calls close. No call waits, so one thread can drive hundreds of clients.
class Client {
public:
    // The catalogue is kept by reference and must outlive the client. The host reads what the
    // server sends (s2c), and the encoder attached to it writes requests (c2s).
    Client(const proto::Catalogue& catalogue, int index)
        : catalogue_(catalogue), index_(index), host_(catalogue.s2c(), "package") {
        requests_ = host_.attach(catalogue.c2s());
    }

    // Starts the connect; false (a fault) when it failed at once.
    bool start(uint16_t port) {
        // Taken before the connect starts, so the connect time covers the whole of it up to the
        // event that finds it complete.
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
    // A finished connect shows as a writable socket, and so does room for bytes left over in out_.
    // At other times write events must be off: an idle socket is nearly always writable and would
    // wake the thread without end.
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
            // Sends small frames at once. Nagle's algorithm could hold them back and add its delay
            // to the measured times.
            socket_.setNoDelay();
            // Sends the handshake, the first step. From here on each answer triggers the next
            // send, in receive.
            sendStep();
        }
        flush();
        receive(figures);
    }

private:
    static constexpr int kSteps = 3 + kRequests;  // handshake, create_new_player, guest_login, requests

    // Ends the client but leaves its socket open, because runClients still has to take the
    // descriptor off the epoll set. Returns false so that a caller can fail and return in one
    // statement.
    bool fail(std::string why) {
        failed_ = true;
        fault_ = "client " + std::to_string(index_) + " at step " + std::to_string(step_) + ": " + why;
        return false;
    }

    template <class M>
    void send(const typename M::Request& request) {
        // Numbers start at 1 and grow by one with each request. receive holds an answer's number
        // against this one, which works because only one request is open at a time.
        session_ += 1;
        std::optional<std::string> body =
            requests_.encode(M::kName, catalogue_.request<M>(), request, session_);
        std::optional<std::string> frame = body ? engine::packFrame(*body) : std::nullopt;
        if (!frame) {
            fail("cannot encode " + std::string(M::kName));
            return;
        }
        out_ += *frame;
        // Taken after encoding but before the first attempt to write, so time that bytes spend
        // waiting in out_ for room in the socket counts towards the answer time.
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
                // The index makes each guest's name different within a run, from "load0" to
                // "load1999".
                send<proto::create_new_player>({"load" + std::to_string(index_)});
                return;
            case 2:
                send<proto::guest_login>({playerid_});
                return;
        }
        // Steps 3 to 202 go round four kinds of request, so the 200 requests are 50 of each: step
        // 3 gives 0, step 6 gives 3, step 7 gives 0 again. takeAnswer repeats this choice and must
        // be changed with it, or answers would be decoded as the wrong type.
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
        // An answer that decodes but reports anything other than kDone also ends the client, so
        // refused requests cannot pass as fast answers. This needs every message used here to have
        // a result field.
        if (answer.result != proto::result::kDone) {
            fail(std::string(M::kName) + " answered " + std::to_string(answer.result));
            return std::nullopt;
        }
        return answer;
    }

    // The answer to the step's request; false on a fault.
    bool takeAnswer(const std::string& body) {
        // Runs before step_ moves on, so the step still names the request that was sent. The cases
        // mirror sendStep.
        switch (step_) {
            case 0:
                return read<proto::handshake>(body).has_value();
            case 1:
                if (auto a = read<proto::create_new_player>(body)) {
                    // The guest_login of step 2 and each get_player_basic send this id, so it has
                    // to be stored before the next sendStep.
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
        // With a timeout of zero this takes what fits and returns. The bytes taken are cut from
        // the front of out_, and the rest goes out on the next write event, which wantsWrite keeps
        // switched on.
        engine::IoResult r = socket_.send(out_.data(), out_.size(), std::chrono::milliseconds(0));
        out_.erase(0, r.bytes);
        if (r.status != engine::IoStatus::Ok && r.status != engine::IoStatus::WouldBlock)
            fail(std::string("send: ") + engine::ioStatusName(r.status));
    }

    void receive(Figures& figures) {
        char buffer[16384];
        // Reads until the socket has no more for now. A frame may be split over several reads or
        // share one with others; reader_ keeps the pieces, and whole bodies are taken out after
        // the loop.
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
            // With a single request open, an answer bearing any other number belongs to nothing
            // this client waits for and ends it as a fault.
            if (header.kind != engine::BodyHeader::Kind::Response || header.session != session_) {
                fail("an answer to no request sent");
                return;
            }
            // Read before the body is decoded, so this client's own decoding is not charged to the
            // server.
            const Clock::time_point now = Clock::now();
            if (!takeAnswer(*body)) return;
            figures.answers.push_back(millisecondsBetween(sentAt_, now));
            // step_ is still the answered step here, so 0, 1 and 2 are the three entries. They
            // stay in answers too, and so count in the overall percentiles.
            if (step_ < 3) figures.entries.push_back(figures.answers.back());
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
    // The clients are built before the latch, so their construction falls outside the time that
    // runLoad measures.
    for (int i = 0; i < count; ++i) clients.push_back(std::make_unique<Client>(catalogue, first + i));
    const int epoll = ::epoll_create1(EPOLL_CLOEXEC);
    // Waits until every client thread and the main thread are here, so that all the threads begin
    // connecting together and the start time fits them all.
    go.arrive_and_wait();

    // What each socket is registered for now. It starts as true to match the EPOLLOUT set below,
    // and epoll_ctl is called again only when a client's wish differs from it.
    std::vector<bool> wantedWrite(clients.size(), true);
    for (size_t i = 0; i < clients.size(); ++i) {
        if (!clients[i]->start(port)) continue;
        epoll_event e{};
        e.events = EPOLLIN | EPOLLOUT;
        // The event carries the client's index, which leads straight back to its entry in both
        // vectors.
        e.data.u64 = i;
        ::epoll_ctl(epoll, EPOLL_CTL_ADD, clients[i]->fd(), &e);
    }
    size_t over = 0;
    // Clients whose connect failed at once were never registered and will bring no event, so they
    // are counted here. Otherwise the loop would wait for them until the deadline.
    for (auto& c : clients) over += c->isOver() ? 1 : 0;
    epoll_event events[256];
    while (over < clients.size() && Clock::now() < deadline) {
        // Wakes at least every 100 ms even when no socket is ready, so that the deadline is
        // noticed during a stall.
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
                // Only after the descriptor is off the epoll set: a closed number can be given out
                // again to another socket.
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
    // A client that is still running at the deadline is no fault of its own making, so this text
    // is used only when no earlier fault explains the run.
    for (auto& c : clients) {
        if (!c->isOver() && figures.firstFault.empty()) figures.firstFault = "unfinished at the deadline";
    }
    ::close(epoll);
    return figures;
}

// Sorts the caller's vector in place, and callers rely on that: after a call, back() is the
// largest value. The index is p times the count, cut to a whole number and held to the last entry.
// Of 10 values, 0.50 takes index 5 and 0.99 takes index 9 (from 9.9), the largest. An empty vector
// gives 0.
double percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t at =
        std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    return values[at];
}

// Thousands of sockets can exceed the usual soft limit on open files, both here and in the server.
// Call it before the server is spawned. It never lowers a limit, and it stops at the hard limit,
// which an ordinary process cannot pass.
void raiseFileLimit() {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < 8192) {
        files.rlim_cur = std::min<rlim_t>(8192, files.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &files);  // the server inherits it
    }
}

// Built once, on first use, and that is safe from several threads because it is a function's
// static. It lives until the program ends, as the references held by the clients need.
const proto::Catalogue& catalogue() {
    static const proto::Catalogue c(loadSchema("c2s"), loadSchema("s2c"));
    return c;
}

// ============================================================ a blocking client for the floods

// One connection used from one thread: connects, logs in as a new guest, then sends and reads as
// its flood or its measure asks.
class Line {
public:
    Line() : host_(catalogue().s2c(), "package") { requests_ = host_.attach(catalogue().c2s()); }

    bool open(uint16_t port) {
        engine::ConnectResult r = engine::TcpSocket::connect("127.0.0.1", port, std::chrono::seconds(10),
                                                             engine::AddressFamily::IPv4);
        if (!r) return false;
        socket_ = std::move(r.socket);
        socket_.setNoDelay();
        return true;
    }
    // The index only goes into the guest's name. The callers use -1 for the flooder, -2 for the
    // measured client and -3 for the refused reports, so guests made on one server do not share a
    // name.
    bool enterAsGuest(int index) {
        if (!call<proto::handshake>({kIdentity, engine::base64Encode("LOGIN"), "AAAAAAAAAAAAAAAAAAAAAA=="}))
            return false;
        auto made = call<proto::create_new_player>({"flood" + std::to_string(index)});
        if (!made) return false;
        return call<proto::guest_login>({made->playerid}).has_value();
    }
    template <class M>
    std::string frame(const typename M::Request& request) {
        // Each frame uses up a new session number, whether or not it is ever sent. call reads
        // session_ afterwards to know which answer to wait for. A request that cannot be encoded
        // gives an empty string.
        std::optional<std::string> body =
            requests_.encode(M::kName, catalogue().request<M>(), request, ++session_);
        return body ? engine::packFrame(*body).value_or("") : "";
    }
    // Writes what the socket takes now; false once the connection is gone.
    bool write(const std::string& bytes) {
        engine::IoResult r = socket_.send(bytes.data(), bytes.size(), std::chrono::milliseconds(0));
        return r.status == engine::IoStatus::Ok || r.status == engine::IoStatus::WouldBlock;
    }
    // Waits up to 10 s for the whole text to go out; a timeout counts as a failure like any other.
    bool writeAll(const std::string& bytes) {
        engine::IoResult r = socket_.send(bytes.data(), bytes.size(), std::chrono::seconds(10));
        return r.status == engine::IoStatus::Ok;
    }
    // Reads what came; answers counted. False once the connection is gone.
    bool drain(int& answers) {
        // Adds to the caller's count and does not reset it. Answers are counted by their header
        // alone, without decoding, so a refusal counts like a success. Heartbeats from the server
        // are requests and are left out.
        char buffer[65536];
        for (;;) {
            engine::IoResult r = socket_.receive(buffer, sizeof buffer);
            reader_.feed(std::string_view(buffer, r.bytes));
            if (r.status == engine::IoStatus::Ok) continue;
            if (r.status != engine::IoStatus::WouldBlock) return false;
            break;
        }
        while (std::optional<std::string> body = reader_.next())
            if (host_.peek(*body).kind == engine::BodyHeader::Kind::Response) ++answers;
        return true;
    }
    // Sends and waits for the answer; nothing when it did not come within 10 s.
    template <class M>
    std::optional<typename M::Answer> call(const typename M::Request& request) {
        if (!writeAll(frame<M>(request))) return std::nullopt;
        // Must follow the frame call, which is what moved session_ on to this request's number.
        const int64_t wanted = session_;
        const Clock::time_point until = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < until) {
            // Looks through frames already received before waiting for more. Heartbeats and
            // answers to other requests are thrown away.
            while (std::optional<std::string> body = reader_.next()) {
                const engine::BodyHeader h = host_.peek(*body);
                if (h.kind != engine::BodyHeader::Kind::Response || h.session != wanted) continue;
                typename M::Answer a;
                if (!host_.decodeAnswer(*body, catalogue().answer<M>(), a)) return std::nullopt;
                return a;
            }
            // Wakes as soon as bytes come and after 10 ms at the latest, so the time limit is
            // checked again. The result is not needed, since the receive below tells whether there
            // was anything.
            pollfd p{socket_.nativeHandle(), POLLIN, 0};
            ::poll(&p, 1, 10);
            char buffer[65536];
            engine::IoResult r = socket_.receive(buffer, sizeof buffer);
            reader_.feed(std::string_view(buffer, r.bytes));
            if (r.status == engine::IoStatus::Closed || r.status == engine::IoStatus::Error)
                return std::nullopt;
        }
        return std::nullopt;
    }
    int fd() const { return socket_.nativeHandle(); }
    void close() { socket_.close(); }

private:
    engine::MessageHost host_;
    engine::RequestEncoder requests_;
    engine::TcpSocket socket_;
    engine::FrameReader reader_;
    int64_t session_ = 0;
};

// The values are the benchmark's arguments, 0 to 5. None, the run without a flood to compare with,
// must stay last because it is the upper end of the registered range.
enum class Flood { Resend, Distinct, Reading, Idle, Slow, None };

const char* floodName(Flood f) {
    switch (f) {
        case Flood::Resend:
            return "resend one number without reading";
        case Flood::Distinct:
            return "distinct numbers without reading";
        case Flood::Reading:
            return "a reading flood";
        case Flood::Idle:
            return "2,000 idle connections";
        case Flood::Slow:
            return "200 slow senders";
        case Flood::None:
            return "none";
    }
    return "?";
}

// Runs one flood until `stop`; what it sent, in requests.
int64_t runFlood(Flood kind, uint16_t port, const std::atomic<bool>& stop, std::latch& ready) {
    // Every way through this function must count ready down once, also when the login fails,
    // because the caller waits on it without a time limit. The result is -1 when the flooder could
    // not log in. The idle flood returns 0, since its connections send only their handshake.
    int64_t sent = 0;
    if (kind == Flood::Idle || kind == Flood::Slow) {
        const int count = kind == Flood::Idle ? 2000 : 200;
        std::vector<std::unique_ptr<Line>> lines;
        std::vector<std::string> frames;
        for (int i = 0; i < count; ++i) {
            auto l = std::make_unique<Line>();
            // A refused connection ends the filling, and the flood goes on with those it has. A
            // slow sender's frame is added only after its line has opened, so lines and frames
            // keep matching indexes.
            if (!l->open(port)) break;
            if (kind == Flood::Idle) {
                l->writeAll(l->frame<proto::handshake>(
                    {kIdentity, engine::base64Encode("LOGIN"), "AAAAAAAAAAAAAAAAAAAAAA=="}));
            } else {
                frames.push_back(l->frame<proto::handshake>(
                    {kIdentity, engine::base64Encode("LOGIN"), "AAAAAAAAAAAAAAAAAAAAAA=="}));
            }
            lines.push_back(std::move(l));
        }
        ready.count_down();
        // For each slow sender, the position of the next byte in its current frame. It stays empty
        // for the idle flood.
        std::vector<size_t> at(frames.size(), 0);
        while (!stop) {
            if (kind == Flood::Idle) {
                int answers = 0;
                // Takes in the handshake answers and any heartbeats so that they do not pile up in
                // the sockets. The count is not used.
                for (auto& l : lines) l->drain(answers);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                continue;
            }
            // A byte of each connection's request every 5 ms; a whole request starts again.
            for (size_t i = 0; i < lines.size(); ++i) {
                // The first frame is the handshake, and each later one a get_server_time with a
                // number of its own. A frame of 40 bytes needs 40 rounds of at least 5 ms, so 200
                // ms or more. Only the requests after the handshake are counted.
                if (at[i] == frames[i].size()) {
                    frames[i] = lines[i]->frame<proto::get_server_time>({});
                    at[i] = 0;
                    ++sent;
                }
                lines[i]->write(frames[i].substr(at[i]++, 1));
                int answers = 0;
                lines[i]->drain(answers);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return sent;
    }
    Line line;
    if (!line.open(port) || !line.enterAsGuest(-1)) {
        ready.count_down();
        return -1;
    }
    ready.count_down();
    // Encoded once, so every copy the resending flood writes has the same session number and the
    // same bytes. The other two kinds encode a new number for each request.
    const std::string same = line.frame<proto::get_server_time>({});
    int answers = 0;
    while (!stop) {
        std::string batch;
        for (int i = 0; i < 256; ++i)
            batch += kind == Flood::Resend ? same : line.frame<proto::get_server_time>({});
        // This kind waits until its whole batch is written and then takes in the answers that have
        // come. The other two never read, so their answers pile up on the server's side.
        if (kind == Flood::Reading) {
            if (!line.writeAll(batch) || !line.drain(answers)) break;
        } else if (!line.write(batch)) {
            break;  // dropped by the server
        } else {
            // write does not wait for room, so this loop would otherwise hold its core against the
            // measured client and the server.
            std::this_thread::yield();
        }
        sent += 256;
    }
    return sent;
}

// The well-behaved client: one request at a time for `seconds`; the answer times in ms.
std::vector<double> measure(uint16_t port, double seconds, std::string& fault) {
    std::vector<double> times;
    Line line;
    if (!line.open(port) || !line.enterAsGuest(-2)) {
        fault = "the well-behaved client could not log in";
        return times;
    }
    // Set after the login, so making the guest takes nothing from the measured time.
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (Clock::now() < end) {
        // Unlike the times Client records, these include encoding the request and decoding its
        // answer, both done inside call.
        const Clock::time_point sent = Clock::now();
        if (!line.call<proto::get_server_time>({})) {
            fault = "the well-behaved client got no answer";
            break;
        }
        times.push_back(millisecondsBetween(sent, Clock::now()));
        // The pause keeps this client light: at most about 500 requests a second, or 1,500 in the
        // 3 s its caller asks for.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return times;
}

// ============================================================ the benchmarks

void runLoad(benchmark::State& state, bool playerFile, bool withFlood) {
    raiseFileLimit();
    // Asked before any thread starts; this first call also builds the shared catalogue.
    if (!catalogue().isValid()) {
        state.SkipWithError("the message catalogue does not fit the schemas");
        return;
    }
    for (auto _ : state) {
        ServerProcess server(playerFile);
        if (server.port() == 0) {
            state.SkipWithError("the server program did not start");
            break;
        }
        std::atomic<bool> stop{false};
        std::latch floodReady(1);
        std::thread flooder;
        // A plain integer is enough: the flood thread writes it when it ends, and it is read only
        // after the join.
        int64_t flooded = 0;
        if (withFlood) {
            flooder =
                std::thread([&] { flooded = runFlood(Flood::Reading, server.port(), stop, floodReady); });
            // The load begins only once the flooder has logged in or given up, so its login does
            // not compete with those of the 2,000 clients.
            floodReady.wait();
        }
        // One place for each client thread and one for this thread, which takes the start time as
        // soon as all have arrived.
        std::latch go(kThreads + 1);
        // Sized in advance, so each thread writes to a slot of its own and the vector never moves
        // under them.
        std::vector<Figures> parts(kThreads);
        std::vector<std::thread> threads;
        const Clock::time_point deadline =
            Clock::now() + std::chrono::milliseconds(static_cast<int>(kDeadlineSeconds * 1000));
        const int share = kClients / kThreads;
        for (int t = 0; t < kThreads; ++t) {
            // The last thread also takes what the division leaves over. 2,000 over 4 gives 500
            // each; over 3 it would be 666, 666 and 668.
            const int count = t == kThreads - 1 ? kClients - share * t : share;
            threads.emplace_back([&, t, count] {
                parts[t] = runClients(catalogue(), server.port(), share * t, count, go, deadline);
            });
        }
        go.arrive_and_wait();
        const Clock::time_point start = Clock::now();
        for (std::thread& t : threads) t.join();
        // Set only after all clients are done, so the flood presses on the server for the whole
        // load.
        stop = true;
        if (flooder.joinable()) flooder.join();

        Figures all;
        for (Figures& f : parts) {
            all.answers.insert(all.answers.end(), f.answers.begin(), f.answers.end());
            all.entries.insert(all.entries.end(), f.entries.begin(), f.entries.end());
            all.connects.insert(all.connects.end(), f.connects.begin(), f.connects.end());
            all.finished += f.finished;
            all.lastAnswer = std::max(all.lastAnswer, f.lastAnswer);
            if (all.firstFault.empty()) all.firstFault = f.firstFault;
        }
        // Runs to the last answer and not to the join, so waiting out the deadline for a stuck
        // client does not lower the rate. With no answers at all the difference is negative, and
        // the small minimum keeps the division below from failing.
        const double seconds = std::max(1e-9, millisecondsBetween(start, all.lastAnswer) / 1000.0);
        state.SetIterationTime(seconds);
        const double answers = static_cast<double>(all.answers.size());
        const double p50 = percentile(all.answers, 0.50);
        const double p99 = percentile(all.answers, 0.99);
        // The percentile calls above have sorted the answers, so the last one is the largest.
        const double max = all.answers.empty() ? 0 : all.answers.back();
        // Clients that ended with a fault count here as well as those still running at the
        // deadline.
        const int unfinished = kClients - all.finished;
        state.counters["answers"] = answers;
        state.counters["answers_per_s"] = answers / seconds;
        state.counters["p50_ms"] = p50;
        state.counters["p99_ms"] = p99;
        state.counters["max_ms"] = max;
        // The entries (three of each client's 203) are the answers that wait for new players' writes.
        state.counters["entry_p50_ms"] = percentile(all.entries, 0.50);
        state.counters["entry_p99_ms"] = percentile(all.entries, 0.99);
        state.counters["connect_p50_ms"] = percentile(all.connects, 0.50);
        state.counters["connect_p99_ms"] = percentile(all.connects, 0.99);
        state.counters["unfinished"] = unfinished;
        // Read while the server object is alive; its process is ended when this iteration's scope
        // closes.
        state.counters["server_peak_MB"] = server.peakMegabytes();
        // The server's CPU per answer: what the load costs it, whatever else the machine runs.
        state.counters["server_cpu_us_per_answer"] = answers > 0 ? server.cpuSeconds() * 1e6 / answers : 0;
        if (withFlood) state.counters["flood_requests"] = static_cast<double>(flooded);
        // A flood that sent nothing (0) or could not log in (-1) also fails the run, since the
        // figures would then show a load without the flood they claim.
        if (unfinished > 0 || p99 >= kBudgetP99Ms || (withFlood && flooded <= 0)) {
            char text[512];
            std::snprintf(
                text, sizeof text,
                "over budget: %d of %d unfinished, %.0f answers in %.1f s, p50 %.1f ms, p99 %.1f ms, "
                "max %.1f ms, entries p50 %.1f ms p99 %.1f ms, server CPU %.1f us an answer (%s)",
                unfinished, kClients, answers, seconds, p50, p99, max, state.counters["entry_p50_ms"].value,
                state.counters["entry_p99_ms"].value, state.counters["server_cpu_us_per_answer"].value,
                all.firstFault.c_str());
            state.SkipWithError(text);
            break;
        }
    }
}

void BM_DevServer2000ClientsLoginAnd200Requests(benchmark::State& state) {
    runLoad(state, state.range(0) != 0, false);
}
// Argument 0 runs the server without a player file and 1 with one, so the two runs show what
// storing players costs. One iteration is a whole load on a new server, and its time is the one
// set by hand.
BENCHMARK(BM_DevServer2000ClientsLoginAnd200Requests)
    ->ArgName("player_file")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_DevServer2000ClientsWhileOneFloods(benchmark::State& state) {
    runLoad(state, true, true);
}
BENCHMARK(BM_DevServer2000ClientsWhileOneFloods)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The well-behaved client's answer times during one flood.
void BM_DevServerFlood(benchmark::State& state) {
    raiseFileLimit();
    const Flood kind = static_cast<Flood>(state.range(0));
    state.SetLabel(floodName(kind));
    for (auto _ : state) {
        ServerProcess server(true);
        if (server.port() == 0) {
            state.SkipWithError("the server program did not start");
            break;
        }
        std::atomic<bool> stop{false};
        std::latch ready(1);
        int64_t flooded = 0;
        std::thread flooder;
        if (kind != Flood::None) {
            flooder = std::thread([&] { flooded = runFlood(kind, server.port(), stop, ready); });
            ready.wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the flood is under way
        }
        std::string fault;
        std::vector<double> times = measure(server.port(), 3.0, fault);
        // Taken before the flood is stopped, so it shows what the server holds while under
        // pressure.
        const double rss = server.residentMegabytes();
        stop = true;
        if (flooder.joinable()) flooder.join();
        // The fixed length of the measurement, not a result. What the run finds is in the
        // counters.
        state.SetIterationTime(3.0);
        const double p50 = percentile(times, 0.50), p99 = percentile(times, 0.99);
        state.counters["answers"] = static_cast<double>(times.size());
        state.counters["p50_ms"] = p50;
        state.counters["p99_ms"] = p99;
        state.counters["max_ms"] = times.empty() ? 0 : times.back();
        state.counters["flood_requests"] = static_cast<double>(flooded);
        state.counters["server_rss_MB"] = rss;
        // Only a negative count is a failed flood here: the idle flood rightly reports 0. A
        // flooder that the server drops part way still returns what it had sent and does not fail
        // the run.
        if (!fault.empty() || times.empty() || p99 >= kBudgetP99Ms || (kind != Flood::None && flooded < 0)) {
            char text[256];
            std::snprintf(text, sizeof text, "over budget in \"%s\": p99 %.1f ms over %zu answers (%s)",
                          floodName(kind), p99, times.size(), fault.c_str());
            state.SkipWithError(text);
            break;
        }
    }
}
// The range includes both ends, so each flood runs once and the run without one comes last.
BENCHMARK(BM_DevServerFlood)
    ->ArgName("flood")
    ->DenseRange(0, static_cast<int>(Flood::None))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// 200,000 kill reports the server refuses (a stage the player does not stand on), read as they
// are answered: the server's resident memory before, half way and after.
void BM_DevServerRefusedReportsKeepMemoryFlat(benchmark::State& state) {
    constexpr int kReports = 200000;
    for (auto _ : state) {
        ServerProcess server(true);
        Line line;
        if (server.port() == 0 || !line.open(server.port()) || !line.enterAsGuest(-3)) {
            state.SkipWithError("the server program did not start");
            break;
        }
        const Clock::time_point start = Clock::now();
        double before = 0, half = 0;
        int answered = 0;
        // Moves on in batches of 500, so sent hits 10,000 and 100,000 exactly and the two memory
        // readings below are taken. Another batch size must divide both of these and the total.
        for (int sent = 0; sent < kReports;) {
            std::string batch;
            for (int i = 0; i < 500; ++i) batch += line.frame<proto::pass_level>({1, 9, 1011});
            if (!line.writeAll(batch)) break;
            sent += 500;
            // Keeps at most 2,000 reports unanswered after each batch: with 2,500 sent it waits
            // until 500 are answered. Without this bound a backlog of unread answers could grow in
            // the server and be mistaken for memory it keeps for refused reports.
            while (answered < sent - 2000) {
                pollfd p{line.fd(), POLLIN, 0};
                ::poll(&p, 1, 100);
                if (!line.drain(answered)) break;
            }
            // The base is read after 10,000 reports and not at the start, so memory the server
            // takes once while warming up does not count as growth.
            if (sent == 10000) before = server.residentMegabytes();
            if (sent == kReports / 2) half = server.residentMegabytes();
        }
        const Clock::time_point waitUntil = Clock::now() + std::chrono::seconds(30);
        // Collects the answers still open after the last batch, for 30 s at most, so that the
        // final memory reading is taken with the work done.
        while (answered < kReports && Clock::now() < waitUntil) {
            pollfd p{line.fd(), POLLIN, 0};
            ::poll(&p, 1, 100);
            if (!line.drain(answered)) break;
        }
        const double after = server.residentMegabytes();
        state.SetIterationTime(millisecondsBetween(start, Clock::now()) / 1000.0);
        state.counters["answered"] = answered;
        state.counters["rss_at_10k_MB"] = before;
        state.counters["rss_at_100k_MB"] = half;
        state.counters["rss_at_200k_MB"] = after;
        // Growth is counted from the reading at 10,000 reports, so 40 MB then and 57 MB at the end
        // would fail with 17. A connection lost on the way shows as missing answers and fails here
        // too.
        if (answered < kReports || after - before > 16) {
            char text[256];
            std::snprintf(text, sizeof text, "%d of %d refused reports answered; memory %.1f MB -> %.1f MB",
                          answered, kReports, before, after);
            state.SkipWithError(text);
            break;
        }
    }
}
BENCHMARK(BM_DevServerRefusedReportsKeepMemoryFlat)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
