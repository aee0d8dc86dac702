#include "devserver/PlayerFileWriter.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>

namespace devserver {

PlayerFileWriter::PlayerFileWriter(std::unique_ptr<PlayerDatabase> db)
    : db_(std::move(db)), path_(db_->path()), wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    checkpointer_ = std::make_unique<PlayerDatabase>(path_);
    // Without a second connection the writer's commits checkpoint as they go.
    if (checkpointer_->isOpen()) {
        db_->stopCheckpoints();
        checkpointThread_ = std::thread([this] { checkpoints(); });
    }
    textThread_ = std::thread([this] { makeTexts(); });
    thread_ = std::thread([this] { run(); });
}

PlayerFileWriter::~PlayerFileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    prepared_.notify_all();
    checkpointWanted_.notify_all();
    textThread_.join();  // makes the texts of what is queued first
    thread_.join();
    if (checkpointThread_.joinable()) checkpointThread_.join();
    if (wake_ >= 0) ::close(wake_);
}

void PlayerFileWriter::checkpoints() {
    std::unique_lock lock(mutex_);
    for (;;) {
        checkpointWanted_.wait(lock, [&] { return stopping_ || checkpointDue_; });
        if (stopping_) return;
        checkpointDue_ = false;
        lock.unlock();
        checkpointer_->checkpoint();  // one that fails is tried again after the next commit
        lock.lock();
    }
}

uint64_t PlayerFileWriter::submit(PlayerBatch batch) {
    uint64_t number = 0;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(batch));
        number = submitted_.load(std::memory_order_relaxed) + 1;
        submitted_.store(number, std::memory_order_release);
    }
    queued_.notify_one();
    return number;
}

bool PlayerFileWriter::drain() {
    std::unique_lock lock(mutex_);
    const uint64_t wanted = submitted_.load(std::memory_order_relaxed);
    const uint64_t triedBefore = tries_;
    committed_.wait(lock, [&] {
        return durable_.load(std::memory_order_relaxed) >= wanted ||
               (tries_ > triedBefore && health_.failing);
    });
    return durable_.load(std::memory_order_relaxed) >= wanted;
}

PlayerFileWriter::Health PlayerFileWriter::health() const {
    std::lock_guard lock(mutex_);
    return health_;
}

void PlayerFileWriter::takeWake() {
    uint64_t count = 0;
    if (wake_ >= 0 && ::read(wake_, &count, sizeof count) < 0) return;  // nothing to take
}

void PlayerFileWriter::makeTexts() {
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping, nothing left
        Prepared prepared;
        prepared.batches.swap(queue_);
        lock.unlock();
        PlayerDatabase::addRows(prepared.batches, prepared.rows, &texts_);
        lock.lock();
        ready_.push_back(std::move(prepared));
        prepared_.notify_one();
    }
    textsEnded_ = true;
    prepared_.notify_one();
}

void PlayerFileWriter::run() {
    std::vector<PlayerBatch> taken;  // handed, not in the file yet, oldest first
    PlayerDatabase::Rows rows;       // their players' texts, each player's latest
    uint64_t last = 0;               // the number of the newest batch taken
    std::unique_lock lock(mutex_);
    for (;;) {
        if (taken.empty()) prepared_.wait(lock, [&] { return textsEnded_ || !ready_.empty(); });
        if (taken.empty() && ready_.empty()) return;  // stopping, nothing left
        for (Prepared& p : ready_) {
            last += p.batches.size();
            for (PlayerBatch& b : p.batches) taken.push_back(std::move(b));
            for (auto& row : p.rows) rows.insert_or_assign(row.first, std::move(row.second));
        }
        ready_.clear();
        lock.unlock();
        const bool ok = db_->save(taken, rows);
        lock.lock();
        ++tries_;
        health_.failing = !ok;
        if (ok) {
            taken.clear();
            rows.clear();
            durable_.store(last, std::memory_order_release);
            if (db_->walPages() >= kCheckpointPages && checkpointThread_.joinable()) {
                checkpointDue_ = true;
                checkpointWanted_.notify_one();
            }
            const uint64_t one = 1;
            // A write that fails finds the counter full: a wake waits for the server already.
            [[maybe_unused]] const ssize_t woken = wake_ >= 0 ? ::write(wake_, &one, sizeof one) : 0;
        } else {
            ++health_.failures;
            health_.error = db_->lastError();
        }
        committed_.notify_all();
        if (ok) continue;
        if (stopping_) return;  // the last try failed: what it held goes with the process
        prepared_.wait_for(lock, std::chrono::duration<double>(kRetrySeconds), [&] { return stopping_; });
    }
}

}  // namespace devserver
