/*
 * Jobs are claimed by index through atomic counters, so the mutex covers just the pool's shared
 * fields and the sleeping and waking. run() publishes a round, wakes the workers and claims chunks
 * beside them in share(). work() spots a new round by its number and joins the same claiming.
 */
#include "devserver/WorkerPool.h"

namespace devserver {

namespace {
constexpr size_t kChunk = 4;  // jobs taken at a time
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

void WorkerPool::share(Round& round) {
    for (;;) {
        // With 10 jobs the claims start at 0, 4 and 8; the last one runs jobs 8 and 9, and later
        // claims start past count.
        const size_t first = round.next.fetch_add(kChunk);
        if (first >= round.count) return;
        const size_t last = std::min(round.count, first + kChunk);
        for (size_t i = first; i < last; ++i) (*round.job)(i);
        if (round.done.fetch_add(last - first) + (last - first) == round.count) {
            std::lock_guard lock(mutex_);  // the caller may be about to wait
            finished_.notify_all();
        }
    }
}

void WorkerPool::run(size_t count, const std::function<void(size_t)>& job) {
    if (threads_.empty() || count < kSmallestShared) {
        for (size_t i = 0; i < count; ++i) job(i);
        return;
    }
    auto round = std::make_shared<Round>();
    // Only the address is kept: a late thread never follows it, because its first claim is already
    // at or past count.
    round->job = &job;
    round->count = count;
    {
        std::lock_guard lock(mutex_);
        round_ = round;
        ++rounds_;
    }
    started_.notify_all();
    share(*round);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return round->done.load() == count; });
    // Another caller may have published a newer round meanwhile, which must stay.
    if (round_ == round) round_.reset();
}

void WorkerPool::work() {
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        started_.wait(lock, [&] { return stopping_ || rounds_ != seen; });
        if (stopping_) return;
        seen = rounds_;
        std::shared_ptr<Round> round = round_;
        if (!round) continue;  // it ended before this thread woke
        lock.unlock();
        share(*round);
        round.reset();
        lock.lock();
    }
}

}  // namespace devserver
