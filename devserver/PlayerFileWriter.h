#pragma once
// The player file's writer: a thread that owns the file (PlayerDatabase) and
// commits the batches the server hands it, in the order handed, while the
// server goes on handling requests. Batches handed while a commit runs go to
// the file together in the next transaction (group commit); a player written
// by several of them is written once, in her latest state. The players' texts
// are made by a thread of their own (with kTextThreads more), in the order
// handed: the texts of the next batches are made while a commit runs.
//
// A batch is durable once the transaction holding it committed: durable()
// tells the highest batch number that is, and every one below it is too. The
// server lets an answer go only once the batches holding what it reports are
// durable (Server::commit).
//
// A commit that fails is rolled back whole (PlayerDatabase::save) and tried
// again every kRetrySeconds with what came meanwhile; the batches stay here
// until one commit holds them, so nothing handed is dropped while the writer
// lives. Its destructor makes one last try, then the thread ends.
//
// After every commit wakeHandle() turns readable (an eventfd), so a server
// waiting on its sockets wakes to let the answers go; takeWake() clears it.
//
// The checkpoints, with their disk syncs, run on a second thread and a
// connection of its own once a commit has grown the log past
// kCheckpointPages, so no commit waits for one.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devserver/PlayerDatabase.h"

namespace devserver {

class PlayerFileWriter {
public:
    static constexpr double kRetrySeconds = 0.1;
    static constexpr int kCheckpointPages = 1000;
    static constexpr int kTextThreads = 3;

    explicit PlayerFileWriter(std::unique_ptr<PlayerDatabase> db);
    ~PlayerFileWriter();
    PlayerFileWriter(const PlayerFileWriter&) = delete;
    PlayerFileWriter& operator=(const PlayerFileWriter&) = delete;

    const std::string& path() const { return path_; }

    // Queues the batch; its number (from 1, rising).
    uint64_t submit(PlayerBatch batch);
    uint64_t submitted() const { return submitted_.load(std::memory_order_acquire); }
    uint64_t durable() const { return durable_.load(std::memory_order_acquire); }
    // Blocks until every batch handed before the call is durable, or a commit tried after the call
    // failed; true in the first case.
    bool drain();

    // How the commits go: the failed tries so far, whether the last try failed, and why.
    struct Health {
        uint64_t failures = 0;
        bool failing = false;
        std::string error;
    };
    Health health() const;

    int wakeHandle() const { return wake_; }
    void takeWake();

private:
    // Batches with their players' texts, ready for a commit.
    struct Prepared {
        std::vector<PlayerBatch> batches;
        PlayerDatabase::Rows rows;
    };

    void makeTexts();
    void run();
    void checkpoints();

    std::unique_ptr<PlayerDatabase> db_;
    WorkerPool texts_{kTextThreads};
    std::string path_;
    int wake_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable queued_;     // a batch came, or the writer stops
    std::condition_variable prepared_;   // texts were made, or the texts' thread ended
    std::condition_variable committed_;  // a commit was tried
    std::vector<PlayerBatch> queue_;     // handed, no texts yet
    std::vector<Prepared> ready_;        // with texts, oldest first
    bool textsEnded_ = false;
    uint64_t tries_ = 0;  // commits tried, for drain()
    Health health_;
    bool stopping_ = false;
    bool checkpointDue_ = false;
    std::condition_variable checkpointWanted_;
    std::atomic<uint64_t> submitted_{0};
    std::atomic<uint64_t> durable_{0};
    std::thread textThread_;
    std::thread thread_;
    std::unique_ptr<PlayerDatabase> checkpointer_;  // its own connection to the file
    std::thread checkpointThread_;
};

}  // namespace devserver
