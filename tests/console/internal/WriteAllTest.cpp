#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "ForkedChild.hpp"
#include "Process.hpp"
#include "SyscallWatch.hpp"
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
        OwnedChild reader = startChild([&] {
            ::close(ends[1]);
            return slowReader(ends[0], text);
        });
        ASSERT_TRUE(reader.running());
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
        const int status = reader.wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    }
}

// A non-blocking pipe whose reader takes a page every 5 ms: the writer waits
// for room instead of trying again at once, so it calls write about twice
// for each page the reader frees (once to fill it, once to find it full),
// where trying again at once calls it over and over in every pause. Its
// calls are counted by a watch of its system calls.
TEST(WriteAll, FullNonBlockingPipeIsWaitedForWithoutSpinning) {
    constexpr std::size_t pages = 64;
    const std::string text(pages * 4096, 'x');
    TempDirectory directory;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::fcntl(ends[1], F_SETPIPE_SZ, 4096);
    OwnedChild reader = startChild([&] {
        ::close(ends[1]);
        return slowReader(ends[0], text, 5000);
    });
    ASSERT_TRUE(reader.running());
    ::close(ends[0]);
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    const auto run = watchSystemCalls(
        {SYS_write}, directory.file("calls.log"), [&] { return writeAll(ends[1], text) ? 0 : 1; },
        [](pid_t, const seccomp_data&) { return std::string("write"); });
    ::close(ends[1]);
    const int status = reader.wait();
    if (!run) GTEST_SKIP() << "the system cannot show a process its child's system calls";
    EXPECT_EQ(run->status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_LT(run->lines.size(), 4 * pages) << "write calls for " << pages << " pages";
}

}  // namespace
