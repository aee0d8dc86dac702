// The player file under kills: a server process killed with SIGKILL at random
// moments while clients change their players over real sockets. After each
// kill the file must hold every change that was answered (a guide step
// answered is never behind in the file, a guest answered exists), pass
// SQLite's integrity check, and the restarted server must resume every
// client's session by RECONNECT and answer the request it left pending.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RawClient.h"
#include "devserver/Server.h"
#include "engine/codec/Frame.h"
#include "engine/codec/MessageHost.h"
#include "engine/net/Base64.h"
#include "engine/net/TcpSocket.h"
#include "proto/Catalogue.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kKills = 300;
constexpr int kClients = 6;

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The server in a child process: serves on `port` (0: a free one, written to `ready`) until killed.
pid_t startServer(const std::string& database, uint16_t port, int& readyFd) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid != 0) {
        ::close(pipeFds[1]);
        readyFd = pipeFds[0];
        return pid;
    }
    ::close(pipeFds[0]);
    engine::setLogSink([](std::string_view) {});
    devserver::ServerConfig config = devserver_test::testConfig();
    config.recording = false;
    config.databasePath = database;
    config.commitBehind = true;  // as the program runs
    devserver::Server server(config);
    if (!server.start(port)) _exit(3);
    const uint16_t bound = server.port();
    if (::write(pipeFds[1], &bound, sizeof bound) != static_cast<ssize_t>(sizeof bound)) _exit(4);
    for (;;) {
        server.pump(wallSeconds());
        server.wait(0.005);
    }
}

// One client: a guest that keeps raising its guide step, one request at a time; one of them
// asks for new guests now and then.
class StepClient {
public:
    enum class Asked { Nothing, Step, Guest };

    explicit StepClient(const proto::Catalogue& catalogue)
        : catalogue_(catalogue), host_(catalogue.s2c(), "package") {
        requests_ = host_.attach(catalogue.c2s());
    }

    bool connect(uint16_t port) {
        reader_.reset();
        engine::ConnectResult r = engine::TcpSocket::connect(
            "127.0.0.1", port, std::chrono::milliseconds(2000), engine::AddressFamily::IPv4);
        if (!r) return false;
        socket_ = std::move(r.socket);
        socket_.setNoDelay();
        return true;
    }
    void disconnect() { socket_.close(); }
    int fd() const { return socket_.nativeHandle(); }

    template <class M>
    void send(const typename M::Request& request, Asked asked = Asked::Nothing) {
        const int64_t session = ++session_;
        std::optional<std::string> body =
            requests_.encode(M::kName, catalogue_.request<M>(), request, session);
        frame_ = engine::packFrame(body.value_or("")).value_or("");
        waiting_ = session;
        asked_ = asked;
        resend();
    }
    void resend() { socket_.send(frame_.data(), frame_.size()); }
    Asked asked() const { return waiting_ ? asked_ : Asked::Nothing; }

    // What is waited for, to send again on a new connection under the same number and bytes.
    struct Pending {
        std::string frame;
        int64_t session = 0;
        Asked asked = Asked::Nothing;
    };
    Pending pending() const { return Pending{frame_, waiting_, asked()}; }
    void resend(const Pending& p) {
        frame_ = p.frame;
        waiting_ = p.session;
        asked_ = p.asked;
        resend();
    }

    // The answer to the request waited for, once it came; `closed` is set when the connection went.
    std::optional<std::string> poll(bool& closed) {
        char buffer[4096];
        for (;;) {
            engine::IoResult r = socket_.receive(buffer, sizeof buffer);
            reader_.feed(std::string_view(buffer, r.bytes));
            if (r.status == engine::IoStatus::Ok) continue;
            closed = r.status != engine::IoStatus::WouldBlock;
            break;
        }
        while (std::optional<std::string> body = reader_.next()) {
            const engine::BodyHeader h = host_.peek(*body);
            if (h.kind == engine::BodyHeader::Kind::Response && h.session == waiting_) {
                waiting_ = 0;
                return body;
            }
        }
        return std::nullopt;
    }
    // Waits a few seconds at most for the answer to what was sent last.
    std::optional<std::string> await() {
        for (int i = 0; i < 2000; ++i) {
            bool closed = false;
            if (std::optional<std::string> body = poll(closed)) return body;
            if (closed) return std::nullopt;
            pollfd p{fd(), POLLIN, 0};
            ::poll(&p, 1, 2);
        }
        return std::nullopt;
    }
    template <class M>
    std::optional<typename M::Answer> call(const typename M::Request& request) {
        send<M>(request);
        std::optional<std::string> body = await();
        return body ? decode<M>(*body) : std::nullopt;
    }
    template <class M>
    std::optional<typename M::Answer> decode(const std::string& body) {
        typename M::Answer a;
        if (!host_.decodeAnswer(body, catalogue_.answer<M>(), a)) return std::nullopt;
        return a;
    }

    std::string key;
    int64_t playerid = 0;
    int64_t sent = 0;      // the last step sent
    int64_t answered = 0;  // the last step answered

private:
    const proto::Catalogue& catalogue_;
    engine::MessageHost host_;
    engine::RequestEncoder requests_;
    engine::TcpSocket socket_;
    engine::FrameReader reader_;
    int64_t session_ = 0;
    int64_t waiting_ = 0;
    Asked asked_ = Asked::Nothing;
    std::string frame_;
};

std::string stepText(int64_t n) {
    return "1_1_" + std::to_string(n);
}

struct FileState {
    bool intact = false;
    std::map<int64_t, int64_t> steps;  // player -> the n of its guide step "1_1_n"
};

// Reads the file as a restarted server finds it, through a connection of its own.
FileState readFile(const std::string& path) {
    FileState state;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return state;
    }
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    state.intact = sqlite3_step(s) == SQLITE_ROW &&
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db, "SELECT playerid, state FROM players", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const auto json = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        const std::string step = json.value("guide_step", std::string());
        state.steps[sqlite3_column_int64(s, 0)] = step.rfind("1_1_", 0) == 0 ? std::stoll(step.substr(4)) : 0;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return state;
}

class PlayerFileKills : public ::testing::Test {
protected:
    // Each client's session resumes, and what it waited for is sent again and answered, as the
    // client's retry pool does after a resume.
    void comeBack() {
        for (auto& c : clients) {
            ASSERT_TRUE(c->connect(port));
            const StepClient::Pending pending = c->pending();
            const StepClient::Asked asked = pending.asked;
            auto again =
                c->call<proto::handshake>({devserver_test::kTestIdentity, devserver_test::reconnectType(),
                                           devserver_test::reconnectToken(c->key, c->playerid)});
            ASSERT_TRUE(again) << "no answer to RECONNECT";
            ASSERT_EQ(again->result, 1) << "the session did not survive the restart";
            if (asked == StepClient::Asked::Nothing) continue;
            c->resend(pending);
            std::optional<std::string> body = c->await();
            ASSERT_TRUE(body) << "the pending request got no answer";
            if (asked == StepClient::Asked::Step) c->answered = c->sent;
            if (asked == StepClient::Asked::Guest) guestAnswered(*c, *body);
        }
    }
    void guestAnswered(StepClient& c, const std::string& body) {
        auto made = c.decode<proto::create_new_player>(body);
        ASSERT_TRUE(made && made->result == 1);
        guests.insert(made->playerid);
    }
    // Every client at full speed, each sending its next request once the answer before came.
    void play(std::chrono::microseconds span) {
        for (auto& c : clients)
            c->send<proto::set_guide_step>({stepText(++c->sent)}, StepClient::Asked::Step);
        const auto until = Clock::now() + span;
        int round = 0;
        while (Clock::now() < until) {
            std::vector<pollfd> fds;
            for (auto& c : clients) fds.push_back(pollfd{c->fd(), POLLIN, 0});
            ::poll(fds.data(), fds.size(), 1);
            for (size_t i = 0; i < clients.size(); ++i) {
                StepClient& c = *clients[i];
                bool closed = false;
                const StepClient::Asked asked = c.asked();
                std::optional<std::string> body = c.poll(closed);
                if (!body) continue;
                if (asked == StepClient::Asked::Step) c.answered = c.sent;
                if (asked == StepClient::Asked::Guest) guestAnswered(c, *body);
                if (i == 0 && ++round % 4 == 0) {
                    c.send<proto::create_new_player>({"guest"}, StepClient::Asked::Guest);
                } else {
                    c.send<proto::set_guide_step>({stepText(++c.sent)}, StepClient::Asked::Step);
                }
            }
        }
    }
    void checkFile() {
        const FileState file = readFile(database);
        ASSERT_TRUE(file.intact) << "integrity_check failed";
        for (auto& c : clients) {
            auto it = file.steps.find(c->playerid);
            ASSERT_NE(it, file.steps.end()) << "player " << c->playerid << " is not in the file";
            EXPECT_GE(it->second, c->answered) << "player " << c->playerid << " lost an answered step";
            EXPECT_LE(it->second, c->sent);
        }
        for (int64_t guest : guests)
            EXPECT_TRUE(file.steps.count(guest)) << "answered guest " << guest << " lost";
    }

    rktest::TempDir folder;
    const std::string database = folder.path() + "/players.db";
    const proto::Catalogue catalogue{devserver::Server(devserver_test::testConfig()).catalogue().c2s(),
                                     devserver::Server(devserver_test::testConfig()).catalogue().s2c()};
    uint16_t port = 0;
    std::vector<std::unique_ptr<StepClient>> clients;
    std::set<int64_t> guests;  // new guests whose creation was answered
};

TEST_F(PlayerFileKills, EveryAnsweredChangeIsInTheFileAfterKillsAtRandomMoments) {
    std::mt19937 random(36);
    for (int kill = 0; kill <= kKills; ++kill) {
        SCOPED_TRACE("after kill " + std::to_string(kill));
        int readyFd = -1;
        const pid_t server = startServer(database, port, readyFd);
        ASSERT_GT(server, 0);
        uint16_t bound = 0;
        const bool started = ::read(readyFd, &bound, sizeof bound) == static_cast<ssize_t>(sizeof bound);
        ::close(readyFd);
        if (!started) ::waitpid(server, nullptr, 0);
        ASSERT_TRUE(started) << "the server did not start";
        port = bound;

        if (clients.empty()) {
            for (int i = 0; i < kClients; ++i) {
                auto c = std::make_unique<StepClient>(catalogue);
                ASSERT_TRUE(c->connect(port));
                auto login =
                    c->call<proto::handshake>({devserver_test::kTestIdentity, devserver_test::loginType(),
                                               engine::base64Encode("0123456789abcdef")});
                ASSERT_TRUE(login && login->result == 1);
                c->key = engine::base64Decode(login->msg).value_or("");
                auto made = c->call<proto::create_new_player>({"killed" + std::to_string(i)});
                ASSERT_TRUE(made && made->result == 1);
                c->playerid = made->playerid;
                auto in = c->call<proto::guest_login>({c->playerid});
                ASSERT_TRUE(in && in->result == 1);
                clients.push_back(std::move(c));
            }
        } else {
            comeBack();
        }
        if (!HasFailure() && kill < kKills) play(std::chrono::microseconds(random() % 12000));
        ::kill(server, SIGKILL);
        ::waitpid(server, nullptr, 0);
        for (auto& c : clients) c->disconnect();
        if (HasFailure()) return;
        checkFile();
        if (HasFailure()) return;
    }
    int64_t steps = 0;
    for (auto& c : clients) steps += c->answered;
    EXPECT_GT(steps, kKills) << "the clients hardly got through";
}

}  // namespace
