#pragma once

#include <atomic>
#include <mutex>
#include <optional>

// A value made on first use and kept until the program ends: the library's
// tables that take time to count (the class table, the programs' exact
// values, the enumerations behind them) each live in one Kept at namespace
// scope in the file that owns them. It is initialised as a constant, so it
// costs nothing at start-up; the first get() makes the value, once, however
// many threads ask at the same time, and every get() returns that value.
namespace exact::internal {

template <typename Value>
class Kept {
public:
    constexpr Kept() = default;
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;

    // make() must not ask this Kept for its value.
    template <typename Make>
    const Value& get(Make make) {
        if (!made_.load(std::memory_order_acquire)) {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!made_.load(std::memory_order_relaxed)) {
                value_.emplace(make());
                made_.store(true, std::memory_order_release);
            }
        }
        return *value_;
    }

private:
    std::atomic<bool> made_{false};
    std::mutex mutex_;
    std::optional<Value> value_;
};

}  // namespace exact::internal
