#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "exact/walks/Workers.hpp"

// Runs work(task, result) for every task from 0 to tasks - 1 on
// exact::workers() threads and merges the results.
//
// The tasks are cut into at most `mostChunks` chunks of consecutive tasks,
// the same whatever the number of threads. A thread claims a whole chunk at
// a time and runs its tasks in order into the chunk's own result, which
// lies on cache lines of its own; the chunks' results are then merged in
// chunk order. So the threads meet only once a chunk, never while they
// count, and the total is the same, to the last bit of a sum of doubles,
// on one thread or many.
namespace exact::internal {

inline constexpr int mostChunks = 1024;

// Wide enough for two cache lines, which some processors fetch together.
inline constexpr std::size_t apart = 128;

// The first task of a chunk, and the end of the last.
inline int chunkStart(int chunk, int chunks, int tasks) {
    return static_cast<int>(static_cast<long long>(chunk) * tasks / chunks);
}

// The same, calling watch(share) on the calling thread about every 50 ms
// while the workers run (to show their progress, which only that thread
// may), with the share of the tasks done so far, 0 to 1.
template <typename Result, typename Work, typename Merge, typename Watch>
Result inParallel(int tasks, Work work, Merge merge, Watch watch) {
    struct alignas(apart) Slot {
        Result result{};
    };
    struct alignas(apart) Counter {
        std::atomic<int> count{0};
    };
    const int chunks = std::clamp(tasks, 0, mostChunks);
    std::vector<Slot> slots(static_cast<std::size_t>(chunks));
    Counter next;
    Counter done;
    std::mutex mutex;
    std::condition_variable ended;
    int running = std::min(exact::workers(), chunks);
    std::vector<std::thread> workers;
    for (int worker = 0, threads = running; worker < threads; ++worker) {
        workers.emplace_back([&] {
            for (int chunk = next.count.fetch_add(1, std::memory_order_relaxed); chunk < chunks;
                 chunk = next.count.fetch_add(1, std::memory_order_relaxed)) {
                const int end = chunkStart(chunk + 1, chunks, tasks);
                Result& result = slots[static_cast<std::size_t>(chunk)].result;
                for (int task = chunkStart(chunk, chunks, tasks); task < end; ++task) work(task, result);
                done.count.fetch_add(end - chunkStart(chunk, chunks, tasks), std::memory_order_relaxed);
            }
            const std::lock_guard<std::mutex> lock(mutex);
            --running;
            ended.notify_one();
        });
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!ended.wait_for(lock, std::chrono::milliseconds(50), [&] { return running == 0; })) {
            lock.unlock();
            watch(static_cast<double>(done.count.load(std::memory_order_relaxed)) / tasks);
            lock.lock();
        }
    }
    for (std::thread& worker : workers) worker.join();
    Result total{};
    for (const Slot& slot : slots) merge(total, slot.result);
    return total;
}

template <typename Result, typename Work, typename Merge>
Result inParallel(int tasks, Work work, Merge merge) {
    return inParallel<Result>(tasks, work, merge, [](double) {});
}

}  // namespace exact::internal
