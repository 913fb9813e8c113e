#pragma once

// Every wait of a test has a deadline, and a deadline guards against a hang:
// it is no timing assertion. Each is written as the seconds that a quick,
// quiet machine needs many times over, and stretched to this build on this
// machine now by timeFactor(), so that a machine ten times slower, a
// sanitizer build or two busy cores still pass.

#include <chrono>

// How many times slower than a quick, quiet machine the engine's work runs
// here: measured once per test process on a few hundred deals (most of
// whose time is the system's random device, as in the programs), at least
// 1, times the build's HOLDEM_TEST_TIME_FACTOR (the CMake variable, 1 by
// default; the environment variable of that name, where set, instead).
double timeFactor();

// The seconds, stretched by timeFactor() and rounded up.
int scaledSeconds(int seconds);

// The moment `seconds` (stretched) from now.
std::chrono::steady_clock::time_point deadlineIn(int seconds);
