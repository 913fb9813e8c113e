#include "exact/Workers.hpp"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace exact {

namespace {

// 0 while no number is set.
std::atomic<int> chosen{0};

int processorsAllowed() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace

void setWorkers(int workers) { chosen.store(std::max(0, workers), std::memory_order_relaxed); }

int workers() {
    const int set = chosen.load(std::memory_order_relaxed);
    return set > 0 ? set : processorsAllowed();
}

}  // namespace exact
