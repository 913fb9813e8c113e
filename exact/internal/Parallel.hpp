#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Runs work(task, result) for every task from 0 to tasks - 1 on a few
// threads, each adding into a result of its own, and merges the results.
// Integer sums come out the same whatever the number of threads and the
// order in which tasks finish; a sum of doubles (HeadsUp's spread behind
// main's five-player standard error) can differ in its last bits.
namespace exact::internal {

// The workers chosen (exact::setWorkers), or 0 for as many as the machine
// has cores, four at most.
inline std::atomic<unsigned> chosenWorkers{0};

inline unsigned workerCount() {
    const unsigned chosen = chosenWorkers.load();
    return chosen != 0 ? chosen : std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

// The same, calling watch() on the calling thread about every 50 ms while
// the workers run (to show their progress, which only that thread may).
template <typename Result, typename Work, typename Merge, typename Watch>
Result inParallel(int tasks, Work work, Merge merge, Watch watch) {
    std::atomic<int> next{0};
    std::vector<Result> results(workerCount());
    std::mutex mutex;
    std::condition_variable ended;
    std::size_t running = results.size();
    std::vector<std::thread> workers;
    for (Result& result : results) {
        workers.emplace_back([&] {
            for (int task = next++; task < tasks; task = next++) work(task, result);
            const std::lock_guard<std::mutex> lock(mutex);
            --running;
            ended.notify_one();
        });
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!ended.wait_for(lock, std::chrono::milliseconds(50), [&] { return running == 0; })) {
            lock.unlock();
            watch();
            lock.lock();
        }
    }
    for (std::thread& worker : workers) worker.join();
    Result total{};
    for (const Result& result : results) merge(total, result);
    return total;
}

template <typename Result, typename Work, typename Merge>
Result inParallel(int tasks, Work work, Merge merge) {
    return inParallel<Result>(tasks, work, merge, [] {});
}

}  // namespace exact::internal
