#pragma once

// Code under test run in a forked copy of the test process, for what would
// end or change the test process itself: a signal, another user, a closed
// standard descriptor.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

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

// A forked child that the test owns: unless it was waited for, it is killed
// and reaped when the owner goes, so that a test that fails or returns early
// leaves nothing running behind it (a child holding the test's output keeps
// CTest waiting, one holding a terminal, a lock or a mount keeps those).
class OwnedChild {
public:
    OwnedChild() = default;
    explicit OwnedChild(pid_t pid) : pid_(pid) {}
    ~OwnedChild() { kill(); }
    OwnedChild(OwnedChild&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}
    OwnedChild& operator=(OwnedChild&& other) noexcept {
        if (this != &other) {
            kill();
            pid_ = std::exchange(other.pid_, -1);
        }
        return *this;
    }
    OwnedChild(const OwnedChild&) = delete;
    OwnedChild& operator=(const OwnedChild&) = delete;

    // -1 once the child is gone, or where none was started.
    pid_t pid() const { return pid_; }
    bool running() const { return pid_ > 0; }

    // Waits as waitForChild does and returns the wait status.
    int wait(int seconds = 10) {
        if (pid_ <= 0) return -1;
        const int status = waitForChild(pid_, seconds);
        pid_ = -1;
        return status;
    }

    // The wait status of a change since the last look (its end; a stop too
    // with WUNTRACED), without waiting; nothing where none came.
    std::optional<int> changed(int flags = 0) {
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, WNOHANG | flags) != pid_) return std::nullopt;
        if (WIFEXITED(status) || WIFSIGNALED(status)) pid_ = -1;
        return status;
    }

    // Kills the child (stopped or not) and reaps it. Killed, it ends at
    // once; the deadline only guards against the unforeseen.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        const auto deadline = deadlineIn(30);
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the child process " << pid_ << " did not end after SIGKILL";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// Forks a child that ends with _exit(body()), owned by the result. The
// child is also killed when its parent ends, however it ends (a test
// killed by a timeout runs no destructor).
template <typename Body>
OwnedChild startChild(Body body) {
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed: " << std::strerror(errno);
        return OwnedChild();
    }
    if (child == 0) {
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(126);
        ::_exit(body());
    }
    return OwnedChild(child);
}

// Runs body() in a child process that ends with _exit(body()), and returns
// the child's wait status, waited for as waitForChild does.
template <typename Body>
int runInChild(Body body, int seconds = 10) {
    OwnedChild child = startChild(body);
    return child.wait(seconds);
}
