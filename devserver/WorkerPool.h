#pragma once
// Threads that share out one round of independent jobs with the thread that
// asks for it, and return when every job has run: the server's system calls
// on many sockets at once (a read round, a write round), each job touching
// one connection only. With no threads, or a small round, the caller runs
// every job itself.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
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
    void work();
    void share();  // takes jobs of the round until none is left

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable started_;
    std::condition_variable finished_;
    const std::function<void(size_t)>* job_ = nullptr;
    size_t count_ = 0;
    std::atomic<size_t> next_{0};
    int busy_ = 0;  // threads still in the round
    uint64_t round_ = 0;
    bool stopping_ = false;
};

}  // namespace devserver
