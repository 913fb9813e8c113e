/*
 * Keeps one process-wide thread count, which workers() reads afresh on each call, asking the
 * system only while it is 0.
 */
#include "exact/walks/Workers.hpp"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>

namespace exact {

namespace {

// 0 while no number is set.
std::atomic<unsigned> chosen{0};

int processorsAllowed() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // hardware_concurrency may itself return 0, hence a floor of 1 on both paths.
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace

void setWorkers(unsigned count) { chosen.store(count, std::memory_order_relaxed); }

int workers() {
    const unsigned set = chosen.load(std::memory_order_relaxed);
    if (set == 0) return processorsAllowed();
    // Capped before the cast: 3000000000 would otherwise come out negative.
    return static_cast<int>(std::min(set, static_cast<unsigned>(std::numeric_limits<int>::max())));
}

}  // namespace exact
