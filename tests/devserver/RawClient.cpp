/*
 * Talks to a server over one loopback socket. Requests are encoded, framed and written at once,
 * while received bytes go through a frame reader and the codec host into an inbox that awaitAnswer
 * searches. Sending does not run the server: pump does that for an in-process server and then
 * reads the socket, so waiting means repeated pumps at the caller's time. A connection must be
 * made with connect before anything is sent, and the login helpers build on call, which joins a
 * send to its wait. The inbox, host and session counter outlive a connection; the reader, raw
 * bytes and closed flag start afresh with each one.
 */
#include "RawClient.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/net/Base64.h"

namespace devserver_test {

using engine::Dispatched;
using engine::Record;

namespace {

// A bound in rounds, not in time. With pump's poll of at most 2 ms a round, 400 rounds idle for
// about 0.8 s; with the 10 ms poll of a server in another process, about 4 s.
constexpr int kMaxRounds = 400;

std::shared_ptr<const engine::Schema> schema(const char* name) {
    std::ifstream in(std::string(RK_RES_DIR) + "/proto/" + name + ".schema");
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = engine::Schema::parse(text.str(), nullptr, name);
    EXPECT_TRUE(parsed) << name;
    return parsed;
}

}  // namespace

devserver::ServerConfig testConfig() {
    devserver::ServerConfig config;
    config.clientIdentity = kTestIdentity;
    config.resourceRoot = RK_RES_DIR;
    return config;
}

std::string loginType() {
    return engine::base64Encode("LOGIN");
}

std::string reconnectType() {
    return engine::base64Encode("RECONNECT");
}

// Player 50000 is encoded as its decimal text, so the part after the '@' is "NTAwMDA=". Base64 has
// no '@', which keeps the split unambiguous.
std::string reconnectToken(std::string_view key, int64_t playerid) {
    return engine::base64Encode(key) + "@" + engine::base64Encode(std::to_string(playerid));
}

// host_ takes its schema from catalogue_, so catalogue_ must stay declared before it. Answers are
// read with the s2c schema, requests written with c2s.
RawClient::RawClient(devserver::Server& server)
    : server_(&server), catalogue_(schema("c2s"), schema("s2c")), host_(catalogue_.s2c(), "package") {
    requests_ = host_.attach(catalogue_.c2s());
}

// server_ stays null, and that null is what makes connect skip the connection id and pump only
// read.
RawClient::RawClient(uint16_t port)
    : port_(port), catalogue_(schema("c2s"), schema("s2c")), host_(catalogue_.s2c(), "package") {
    requests_ = host_.attach(catalogue_.c2s());
}

bool RawClient::connect(double now) {
    socket_.close();
    // Half a frame left from the old connection would otherwise be joined to the first bytes of
    // the new one.
    reader_.reset();
    closed_ = false;
    raw_.clear();
    engine::ConnectResult r =
        engine::TcpSocket::connect("127.0.0.1", server_ ? server_->port() : port_,
                                   std::chrono::milliseconds(2000), engine::AddressFamily::IPv4);
    if (!r) {
        ADD_FAILURE() << "connect: " << r.detail;
        return false;
    }
    socket_ = std::move(r.socket);
    socket_.setNoDelay();
    if (!server_) return true;
    // Connection ids only grow: ours is the first above those open now.
    devserver::ConnectionId newest = 0;
    for (devserver::ConnectionId id : server_->connections()) newest = std::max(newest, id);
    // The loop below ends on a non-zero id, so the id of an earlier connection must go first.
    connection_ = 0;
    // The TCP connect can complete before the server accepts, so the server is pumped until an id
    // above `newest` shows up. With 3 and 5 open before, 5 is the mark and a 6 is ours.
    for (int i = 0; i < kMaxRounds && connection_ == 0; ++i) {
        server_->pump(now);
        for (devserver::ConnectionId id : server_->connections()) {
            if (id > newest) connection_ = id;
        }
        if (connection_ == 0) ::poll(nullptr, 0, 1);
    }
    EXPECT_NE(connection_, 0) << "the server never accepted the connection";
    return connection_ != 0;
}

int64_t RawClient::send(std::string_view name, const Record& fields) {
    int64_t session = nextSession_++;
    sendAs(name, fields, session);
    return session;
}

// Leaves nextSession_ alone, so a test can repeat a session number or choose one. A failed ASSERT
// returns from here only, with nothing sent.
void RawClient::sendAs(std::string_view name, const Record& fields, int64_t session) {
    std::optional<std::string> body = requests_.encode(name, fields, session);
    ASSERT_TRUE(body) << name;
    std::optional<std::string> frame = engine::packFrame(*body);
    ASSERT_TRUE(frame);
    lastFrame_ = *frame;
    sendBytes(*frame);
}

std::string RawClient::frameFor(std::string_view name, const Record& fields) {
    std::optional<std::string> body = requests_.encode(name, fields, nextSession_++);
    EXPECT_TRUE(body) << name;
    return body ? engine::packFrame(*body).value_or("") : "";
}

void RawClient::sendBytes(const std::string& bytes) {
    engine::IoResult r = socket_.send(bytes.data(), bytes.size());
    EXPECT_EQ(r.status, engine::IoStatus::Ok) << engine::ioStatusName(r.status);
}

void RawClient::read() {
    char buffer[4096];
    for (;;) {
        engine::IoResult r = socket_.receive(buffer, sizeof buffer);
        // Bytes are taken before the status is looked at, so data that arrives together with a
        // close is not lost.
        if (r.bytes > 0) {
            raw_.append(buffer, r.bytes);
            reader_.feed(std::string_view(buffer, r.bytes));
        }
        if (r.status == engine::IoStatus::Ok) continue;
        if (r.status != engine::IoStatus::WouldBlock) closed_ = true;
        break;
    }
    while (std::optional<std::string> body = reader_.next()) {
        Dispatched d = host_.dispatch(*body);
        inbox_.push_back(Incoming{std::move(*body), std::move(d)});
    }
}

void RawClient::pump(double now, int rounds) {
    for (int i = 0; i < rounds; ++i) {
        if (server_) server_->pump(now);
        pollfd p{socket_.nativeHandle(), POLLIN, 0};
        ::poll(&p, 1, server_ ? 2 : 10);
        read();
    }
}

std::optional<Record> RawClient::awaitAnswer(int64_t session, double now) {
    for (int i = 0; i < kMaxRounds; ++i) {
        // The inbox is searched before closed_ is tested: an answer read in the same round as the
        // close still counts. Other messages stay in the inbox in their order.
        for (auto it = inbox_.begin(); it != inbox_.end(); ++it) {
            if (it->message.kind == Dispatched::Kind::Response && it->message.session == session) {
                Record fields = std::move(it->message.fields);
                inbox_.erase(it);
                return fields;
            }
        }
        if (closed_) return std::nullopt;
        pump(now, 1);
    }
    return std::nullopt;
}

Record RawClient::call(std::string_view name, const Record& fields, double now) {
    int64_t session = send(name, fields);
    std::optional<Record> answer = awaitAnswer(session, now);
    if (!answer) {
        ADD_FAILURE() << "no answer to " << name;
        return Record{};
    }
    return *answer;
}

// Counts by "not a Request", so bodies the codec refused are included.
size_t RawClient::answersWaiting() const {
    size_t n = 0;
    for (const Incoming& in : inbox_) n += in.message.kind != Dispatched::Kind::Request ? 1 : 0;
    return n;
}

bool RawClient::awaitClose(double now) {
    for (int i = 0; i < kMaxRounds && !closed_; ++i) pump(now, 1);
    return closed_;
}

std::string RawClient::login(double now, std::string_view identity) {
    Record answer =
        call("handshake", Record{{"msg", identity}, {"type", loginType()}, {"token", "dG9rZW4="}}, now);
    if (answer.getInteger("result") != 1) {
        ADD_FAILURE() << "LOGIN refused";
        return {};
    }
    std::optional<std::string> key = engine::base64Decode(answer.getText("msg"));
    if (!key || key->empty()) {
        ADD_FAILURE() << "LOGIN gave no Base64 key";
        return {};
    }
    return *key;
}

// A refusal is returned and does not fail the test; -1 means the answer had no result.
int64_t RawClient::reconnect(double now, std::string_view key, int64_t playerid) {
    Record answer = call(
        "handshake",
        Record{{"msg", kTestIdentity}, {"type", reconnectType()}, {"token", reconnectToken(key, playerid)}},
        now);
    return answer.getInteger("result", -1);
}

bool RawClient::enterAsGuest(double now, int64_t playerid) {
    if (login(now).empty()) return false;
    Record answer = call("guest_login", Record{{"playerid", playerid}}, now);
    EXPECT_EQ(answer.getInteger("result"), 1);
    EXPECT_EQ(answer.getInteger("playerid"), playerid);
    return answer.getInteger("result") == 1;
}

}  // namespace devserver_test
