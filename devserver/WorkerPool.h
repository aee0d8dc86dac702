#pragma once
// Threads that share out one round of independent jobs with the thread that
// asks for it, and return when every job has run: the server's system calls
// on many sockets at once (a read round, a write round), each job touching
// one connection only, and the player file's comparisons of the players a
// pump handed out. With no threads, or a small round, the caller runs every
// job itself.
//
// A round ends when its last job has run, not when every thread has looked
// in: on a loaded machine a thread may wake late, and the caller does not
// wait for it (a thread that comes late finds the round's jobs taken).

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace devserver {

class WorkerPool {
public:
    // Rounds smaller than this run on the caller: waking the threads would cost more.
    static constexpr size_t kSmallestShared = 8;

    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return static_cast<int>(threads_.size()); }
    // job(i) for every i below count; returns once all ran.
    void run(size_t count, const std::function<void(size_t)>& job);

private:
    // One round's jobs; a thread holds it while it takes jobs, so one that comes late takes none.
    struct Round {
        const std::function<void(size_t)>* job = nullptr;
        size_t count = 0;
        std::atomic<size_t> next{0};  // the first job not taken
        std::atomic<size_t> done{0};  // jobs that have run
    };
    void work();
    void share(Round& round);  // takes jobs of the round until none is left

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable started_;
    std::condition_variable finished_;
    std::shared_ptr<Round> round_;  // the latest round
    uint64_t rounds_ = 0;
    bool stopping_ = false;
};

}  // namespace devserver
