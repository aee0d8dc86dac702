#include "devserver/WorkerPool.h"

namespace devserver {

namespace {
constexpr size_t kChunk = 8;  // jobs taken at a time
}

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    started_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void WorkerPool::share() {
    for (;;) {
        const size_t first = next_.fetch_add(kChunk);
        if (first >= count_) return;
        const size_t last = std::min(count_, first + kChunk);
        for (size_t i = first; i < last; ++i) (*job_)(i);
    }
}

void WorkerPool::run(size_t count, const std::function<void(size_t)>& job) {
    if (threads_.empty() || count < kSmallestShared) {
        for (size_t i = 0; i < count; ++i) job(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        count_ = count;
        next_ = 0;
        busy_ = threads();
        ++round_;
    }
    started_.notify_all();
    share();
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return busy_ == 0; });
    job_ = nullptr;
}

void WorkerPool::work() {
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        started_.wait(lock, [&] { return stopping_ || round_ != seen; });
        if (stopping_) return;
        seen = round_;
        lock.unlock();
        share();
        lock.lock();
        if (--busy_ == 0) finished_.notify_one();
    }
}

}  // namespace devserver
