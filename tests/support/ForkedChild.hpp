#pragma once

// Code under test run in a forked copy of the test process, for what would
// end or change the test process itself: a signal, another user, a closed
// standard descriptor.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "Deadline.hpp"

// Waits for the child and returns its wait status. The child is given
// `seconds` (stretched by timeFactor()) to end; after that it is killed and
// the test fails.
inline int waitForChild(pid_t child, int seconds = 10) {
    int status = 0;
    const auto deadline = deadlineIn(seconds);
    while (::waitpid(child, &status, WNOHANG) != child) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "the child process did not end within " << scaledSeconds(seconds) << " s";
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}

// Runs body() in a child process that ends with _exit(body()), and returns
// the child's wait status, waited for as waitForChild does.
template <typename Body>
int runInChild(Body body, int seconds = 10) {
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return -1;
    }
    if (child == 0) ::_exit(body());
    return waitForChild(child, seconds);
}
