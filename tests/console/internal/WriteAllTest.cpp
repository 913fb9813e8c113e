#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <string>

#include "ForkedChild.hpp"
#include "WriteAll.hpp"

using namespace console::internal;

namespace {

void onAlarm(int /*signal*/) {}

// A reader in a child process that takes the pipe's bytes a little at a
// time, pausing `pause` microseconds after each read, so that the writer
// meets a full pipe again and again; its exit status says whether it got
// exactly `expected`.
int slowReader(int readEnd, const std::string& expected, useconds_t pause = 1000) {
    std::string got;
    char buffer[4096];
    for (ssize_t count = 0; (count = ::read(readEnd, buffer, sizeof buffer)) != 0;) {
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return 2;
        got.append(buffer, static_cast<std::size_t>(count));
        ::usleep(pause);
    }
    return got == expected ? 0 : 1;
}

// Whatever the pipe does to a write (takes part of it, would block on a
// non-blocking end, is interrupted by a signal without SA_RESTART), every
// byte arrives once and in order.
TEST(WriteAll, EveryByteArrivesThroughShortWritesBlockingAndInterruptions) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\n";
    for (const bool nonBlocking : {false, true}) {
        SCOPED_TRACE(nonBlocking ? "non-blocking" : "interrupted every 0.2 ms");
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        ::fcntl(ends[1], F_SETPIPE_SZ, 4096);
        const int reader = ::fork();
        ASSERT_GE(reader, 0);
        if (reader == 0) {
            ::close(ends[1]);
            ::_exit(slowReader(ends[0], text));
        }
        ::close(ends[0]);
        struct sigaction alarm {};
        struct sigaction previous {};
        alarm.sa_handler = onAlarm;  // no SA_RESTART: a blocked write ends with EINTR or short
        ::sigaction(SIGALRM, &alarm, &previous);
        const itimerval every{{0, nonBlocking ? 0 : 200}, {0, nonBlocking ? 0 : 200}};
        ::setitimer(ITIMER_REAL, &every, nullptr);
        if (nonBlocking) ::fcntl(ends[1], F_SETFL, O_NONBLOCK);

        EXPECT_TRUE(writeAll(ends[1], text)) << std::strerror(errno);

        const itimerval stop{};
        ::setitimer(ITIMER_REAL, &stop, nullptr);
        ::sigaction(SIGALRM, &previous, nullptr);
        ::close(ends[1]);
        const int status = waitForChild(reader);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    }
}

double processSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A non-blocking pipe whose reader takes a page every 5 ms: the writer waits
// for room instead of trying again at once, so it spends a small part of
// the time the write takes on the processor (trying again at once spends
// nearly all of it).
TEST(WriteAll, FullNonBlockingPipeIsWaitedForWithoutSpinning) {
    const std::string text(std::size_t{64} * 4096, 'x');
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::fcntl(ends[1], F_SETPIPE_SZ, 4096);
    const int reader = ::fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        ::close(ends[1]);
        ::_exit(slowReader(ends[0], text, 5000));
    }
    ::close(ends[0]);
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    const double processorBefore = processSeconds();
    const auto before = std::chrono::steady_clock::now();

    EXPECT_TRUE(writeAll(ends[1], text)) << std::strerror(errno);

    const double processor = processSeconds() - processorBefore;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - before;
    ::close(ends[1]);
    const int status = waitForChild(reader);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_LT(processor, elapsed.count() / 4) << "processor time against the write's time, in seconds";
}

}  // namespace
