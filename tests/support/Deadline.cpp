#include "Deadline.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "simulate.hpp"

namespace {

// One two-player flop deal on a quick, quiet machine, and the deals timed.
constexpr double quickDealSeconds = 25e-6;
constexpr int timedDeals = 300;

double measuredFactor() {
    const auto start = std::chrono::steady_clock::now();
    (void)simulate("", timedDeals, 2, true);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count() / (timedDeals * quickDealSeconds);
}

// The build's factor, or the environment's where that is set.
double givenFactor() {
    const char* const given = std::getenv("HOLDEM_TEST_TIME_FACTOR");
    const double factor = given != nullptr ? std::strtod(given, nullptr) : HOLDEM_TEST_TIME_FACTOR;
    return factor > 0 ? factor : 1;
}

}  // namespace

double timeFactor() {
    static const double factor = std::max(1.0, measuredFactor()) * givenFactor();
    return factor;
}

int scaledSeconds(int seconds) { return static_cast<int>(std::ceil(seconds * timeFactor())); }

std::chrono::steady_clock::time_point deadlineIn(int seconds) {
    return std::chrono::steady_clock::now() + std::chrono::seconds(scaledSeconds(seconds));
}
