/*
 * Checks that readAll passes a descriptor's bytes to a callback until the input ends, and returns
 * an empty string, the callback's own message or the system's error text. Two tests take their
 * input from a pipe filled beforehand; the last has a child process write slowly while a timer
 * keeps interrupting the parent's reads.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ForkedChild.hpp"
#include "console/FileDescriptor.hpp"
#include "console/ReadAll.hpp"

using console::FileDescriptor;
using console::readAll;

namespace {

// A pipe holding the text, its writing end closed.
FileDescriptor pipeWith(const std::string& text) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe2 failed";
    const FileDescriptor writer(ends[1]);
    // Nobody reads yet, so the text must fit in the pipe's buffer or this write blocks for good.
    if (::write(writer.get(), text.data(), text.size()) != static_cast<ssize_t>(text.size())) ADD_FAILURE();
    return FileDescriptor(ends[0]);
}

TEST(ReadAll, HandsOverEveryByteToTheEnd) {
    // 60000 bytes stay below Linux's usual pipe capacity of 65536.
    const std::string text = std::string(40000, 'a') + std::string(20000, 'b');
    const FileDescriptor fd = pipeWith(text);
    std::string taken;
    int pieces = 0;
    EXPECT_EQ(readAll(fd.get(),
                      [&](std::string_view bytes) {
                          taken.append(bytes);
                          ++pieces;
                          return std::string();
                      }),
              "");
    EXPECT_EQ(taken, text);
    EXPECT_GE(pieces, 1);
}

TEST(ReadAll, StopsWithWhatTheTakerSaysOrTheSystemsReason) {
    const FileDescriptor fd = pipeWith("one\ntwo\n");
    int calls = 0;
    EXPECT_EQ(readAll(fd.get(),
                      [&](std::string_view) {
                          ++calls;
                          return std::string("line 1: wrong");
                      }),
              "line 1: wrong");
    EXPECT_EQ(calls, 1);

    // A folder cannot be read as a file.
    const FileDescriptor folder(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(folder);
    // The taker's "taken" would show up here if it were called despite the failed read.
    EXPECT_EQ(readAll(folder.get(), [](std::string_view) { return std::string("taken"); }), std::strerror(EISDIR));
    EXPECT_EQ(errno, EISDIR);
}

// Does nothing, but must be a real handler: an ignored SIGALRM would interrupt no read, and the
// default action would end the process.
void onAlarm(int) {}

// A read interrupted by a signal without SA_RESTART, again and again while
// a slow writer pauses, is tried again: no interruption ends the input or
// is taken for a failed read.
TEST(ReadAll, InterruptedReadsAreTriedAgain) {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + "\n";
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    // Forked before the handler and timer are set, so the alarms hit only the reader. The parent
    // closes its writing end too, or its read would never see the end.
    OwnedChild writer = startChild([&] {
        ::close(ends[0]);
        for (std::size_t at = 0; at < text.size(); at += 1000) {
            ::usleep(1000);
            // The text has 18890 bytes: 18 pieces of 1000, then one of 890.
            const std::size_t size = std::min<std::size_t>(1000, text.size() - at);
            if (::write(ends[1], text.data() + at, size) != static_cast<ssize_t>(size)) return 1;
        }
        return 0;
    });
    ASSERT_TRUE(writer.running());
    ::close(ends[1]);
    struct sigaction alarm {};
    struct sigaction previous {};
    alarm.sa_handler = onAlarm;  // no SA_RESTART: a blocked read ends with EINTR
    ::sigaction(SIGALRM, &alarm, &previous);
    // First after 200 microseconds, then at that interval, so about five alarms fall in each pause
    // of the writer.
    const itimerval every{{0, 200}, {0, 200}};
    ::setitimer(ITIMER_REAL, &every, nullptr);

    std::string taken;
    const std::string stopped = readAll(ends[0], [&](std::string_view bytes) {
        taken.append(bytes);
        return std::string();
    });

    // A zero time disarms the timer; this comes before the old handler returns, as a late alarm
    // could then end the test program.
    const itimerval stop{};
    ::setitimer(ITIMER_REAL, &stop, nullptr);
    ::sigaction(SIGALRM, &previous, nullptr);
    // A writer left without its reader ends.
    ::close(ends[0]);
    EXPECT_EQ(stopped, "");
    EXPECT_EQ(taken, text);
    const int status = writer.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

}  // namespace
