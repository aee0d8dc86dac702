/*
 * Feeds socket bytes to the frame reader and carries answers and pushes back out. An answer moves
 * from the waiting queue through releaseAnswers() into one out buffer shared with pushes, then
 * flush() hands that to the socket and settles what the client no longer owes. Two byte totals
 * that are never reset, one put in and one written, tell when an answer has fully left, even after
 * the buffer is trimmed.
 */
#include "devserver/Connection.h"

#include <chrono>

namespace devserver {

Connection::Connection(ConnectionId id, engine::TcpSocket socket, engine::MessageHost host,
                       engine::RequestEncoder pushes)
    : id_(id), socket_(std::move(socket)), host_(std::move(host)), pushes_(std::move(pushes)) {}

bool Connection::receive() {
    char buffer[16384];
    size_t total = 0;
    // Eight full reads of 16384 bytes make up the 128 KiB budget.
    while (total < kReadBudget && reader_.held() < kReadBudget) {
        // One read a turn: a read short of the buffer took all there was, and the poller reports
        // the socket again when more comes or the peer closes.
        engine::IoResult r = socket_.receiveSome(buffer, sizeof buffer);
        if (r.bytes > 0) reader_.feed(std::string_view(buffer, r.bytes));
        total += r.bytes;
        if (r.status != engine::IoStatus::Ok) return r.status == engine::IoStatus::WouldBlock;
        if (r.bytes < sizeof buffer) return true;
    }
    return true;
}

// Due times never fall from front to back: behind an answer due at 12.0, one asked for at 10.0 is
// moved to 12.0. So nextRelease() need only look at the front.
uint64_t Connection::queueAnswer(std::string frame, int64_t session, double releaseAt, bool waitsForFile) {
    // A later answer never overtakes an earlier one.
    if (!answers_.empty() && answers_.back().releaseAt > releaseAt) releaseAt = answers_.back().releaseAt;
    const uint64_t serial = ++nextSerial_;
    answers_.push_back(QueuedAnswer{std::move(frame), session, releaseAt, serial, waitsForFile, 0, 1});
    ++unanswered_;
    return serial;
}

void Connection::resolve(uint64_t serial, uint64_t batch) {
    // The answers of the pump that resolves them are the newest.
    for (auto it = answers_.rbegin(); it != answers_.rend(); ++it) {
        if (it->serial != serial) continue;
        it->batch = batch;
        it->unresolved = false;
        return;
    }
}

bool Connection::mergeResend(int64_t session) {
    for (QueuedAnswer& a : answers_) {
        if (a.session != session) continue;
        ++a.requests;
        ++unanswered_;
        return true;
    }
    for (SentAnswer& a : sent_) {
        if (a.session != session) continue;
        ++a.requests;
        ++unanswered_;
        return true;
    }
    return false;
}

void Connection::queueFrame(const std::string& frame) {
    out_ += frame;
    appended_ += frame.size();
}

void Connection::releaseAnswers(double now, uint64_t durable) {
    while (!answers_.empty() && answers_.front().releaseAt <= now && !answers_.front().unresolved &&
           answers_.front().batch <= durable) {
        QueuedAnswer& a = answers_.front();
        queueFrame(a.frame);
        sent_.push_back(SentAnswer{appended_, a.session, a.requests});
        answers_.pop_front();
    }
}

std::optional<double> Connection::nextRelease(uint64_t durable) const {
    if (answers_.empty() || answers_.front().unresolved || answers_.front().batch > durable)
        return std::nullopt;
    return answers_.front().releaseAt;
}

bool Connection::flush(bool oneByte) {
    size_t pending = unsentBytes();
    if (pending == 0) return true;
    size_t size = oneByte ? 1 : pending;
    engine::IoResult r = socket_.send(out_.data() + outStart_, size, std::chrono::milliseconds(0));
    outStart_ += r.bytes;
    written_ += r.bytes;
    // Frames of 100 and 50 bytes end at 100 and 150; with 120 written, only the first is settled
    // and its requests, merged resends included, come off the count.
    while (!sent_.empty() && sent_.front().end <= written_) {
        unanswered_ -= sent_.front().requests;
        sent_.pop_front();
    }
    if (outStart_ == out_.size()) {
        out_.clear();
        outStart_ = 0;
    } else if (outStart_ > (1u << 16) && outStart_ * 2 > out_.size()) {
        // The written part goes only once it passes 64 KiB and outweighs the rest, so the erase
        // moves fewer bytes than it drops.
        out_.erase(0, outStart_);
        outStart_ = 0;
    }
    return r.status == engine::IoStatus::Ok || r.status == engine::IoStatus::WouldBlock;
}

int64_t Connection::nextPushSession() {
    int64_t session = ++pushSession_;
    openPushes_.push_back(session);
    // Answered pushes stay in this list too, so it holds the last 64 numbers: the 65th push makes
    // the host forget the first.
    if (openPushes_.size() > kOpenPushLimit) {
        host_.forgetSession(openPushes_.front());
        openPushes_.pop_front();
    }
    return session;
}

}  // namespace devserver
