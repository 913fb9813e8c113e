#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

// Runs work(task, result) for every task from 0 to tasks - 1 on a few
// threads, each adding into a result of its own, and merges the results.
// Integer sums come out the same whatever the number of threads and the
// order in which tasks finish; a sum of doubles (HeadsUp's spread behind
// main's five-player standard error) can differ in its last bits.
namespace exact::internal {

inline unsigned workerCount() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

template <typename Result, typename Work, typename Merge>
Result inParallel(int tasks, Work work, Merge merge) {
    std::atomic<int> next{0};
    std::vector<Result> results(workerCount());
    std::vector<std::thread> workers;
    for (Result& result : results) {
        workers.emplace_back([&] {
            for (int task = next++; task < tasks; task = next++) work(task, result);
        });
    }
    for (std::thread& worker : workers) worker.join();
    Result total{};
    for (const Result& result : results) merge(total, result);
    return total;
}

}  // namespace exact::internal
