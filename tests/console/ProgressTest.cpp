#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "ForkedChild.hpp"
#include "TerminalLine.hpp"
#include "console/Program.hpp"
#include "console/Progress.hpp"

using namespace console;

namespace {

// Standard error moved to a terminal (or a pipe) for one test, with what the
// test's code writes to it read back from the other end.
class StandardErrorCapture {
public:
    explicit StandardErrorCapture(bool terminal) {
        saved_ = ::dup(STDERR_FILENO);
        int writeEnd = -1;
        if (terminal) {
            readEnd_ = ::posix_openpt(O_RDWR | O_NOCTTY);
            if (readEnd_ < 0 || ::grantpt(readEnd_) != 0 || ::unlockpt(readEnd_) != 0) return;
            writeEnd = ::open(::ptsname(readEnd_), O_WRONLY | O_NOCTTY);
        } else {
            int ends[2];
            if (::pipe(ends) != 0) return;
            readEnd_ = ends[0];
            writeEnd = ends[1];
        }
        if (writeEnd < 0) return;
        ::dup2(writeEnd, STDERR_FILENO);
        ::close(writeEnd);
        ready_ = true;
    }
    ~StandardErrorCapture() {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        if (readEnd_ >= 0) ::close(readEnd_);
    }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    bool ready() const { return ready_; }

    // Makes the terminal as wide as that.
    void setColumns(unsigned short columns) const {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = columns;
        ::ioctl(readEnd_, TIOCSWINSZ, &size);
    }

    // Everything written since the last call, waiting up to `milliseconds`
    // for it.
    std::string take(int milliseconds = 50) {
        std::string text;
        pollfd readable{readEnd_, POLLIN, 0};
        char buffer[4096];
        while (::poll(&readable, 1, milliseconds) == 1 && (readable.revents & POLLIN) != 0) {
            const ssize_t count = ::read(readEnd_, buffer, sizeof buffer);
            if (count <= 0) break;
            text.append(buffer, static_cast<std::size_t>(count));
        }
        return text;
    }

private:
    int saved_ = -1;
    int readEnd_ = -1;
    bool ready_ = false;
};

TEST(Progress, WritesNothingWhenStandardErrorIsNoTerminal) {
    StandardErrorCapture error(false);
    ASSERT_TRUE(error.ready());
    {
        Progress progress("100 deals", 100);
        for (int i = 0; i < 100; ++i) progress.advance();
        Progress::beforeOutput();
        Progress::afterOutput(true);
    }
    EXPECT_EQ(error.take(), "");
}

TEST(Progress, OnATerminalShowsTheShareAtOnceAndLeavesTheLineEmpty) {
    StandardErrorCapture error(true);
    if (!error.ready()) GTEST_SKIP() << "no pseudo-terminal to be had here";
    {
        Progress progress("4 starts", 4);
        EXPECT_EQ(shownLine(error.take()), "4 starts: 0%");
        progress.advance(3);
        // Standard output takes the line off and, after a whole line, puts
        // it back as it was; a write without a line end leaves it off.
        Progress::beforeOutput();
        EXPECT_EQ(shownLine("4 starts: 0%" + error.take()), "");
        Progress::afterOutput(true);
        EXPECT_EQ(shownLine(error.take()), "4 starts: 0%");
        Progress::beforeOutput();
        Progress::afterOutput(false);
        EXPECT_EQ(shownLine("4 starts: 0%" + error.take()), "");
        Progress::afterOutput(true);
        error.take();
    }
    EXPECT_EQ(shownLine("4 starts: 0%" + error.take()), "");
    // Once it is gone, output leaves standard error alone.
    Progress::beforeOutput();
    Progress::afterOutput(true);
    EXPECT_EQ(error.take(), "");
}

// The clock the tests set: the Progress objects below read it.
Progress::Clock::time_point testNow;
Progress::Clock::time_point readTestClock() { return testNow; }

// What the line shows after `done` of `total` at `elapsed` since it started,
// on a terminal `columns` wide.
std::string lineAfter(StandardErrorCapture& error, const std::string& task, double done, double total,
                      std::chrono::milliseconds elapsed) {
    testNow = Progress::Clock::time_point{} + std::chrono::hours(1);
    std::string screen;
    {
        Progress progress(task, total, readTestClock);
        testNow += elapsed;
        progress.advance(done);
        screen = error.take();
    }
    error.take();
    return shownLine(screen);
}

TEST(Progress, TheShareGrowsWithTheWorkDoneAndIsRedrawnAFewTimesASecond) {
    StandardErrorCapture error(true);
    if (!error.ready()) GTEST_SKIP() << "no pseudo-terminal to be had here";
    testNow = Progress::Clock::time_point{} + std::chrono::hours(1);
    std::vector<std::string> shown;
    std::string screen;
    {
        Progress progress("work", 1000, readTestClock);
        for (int step = 1; step <= 6; ++step) {
            testNow += std::chrono::milliseconds(200);
            progress.advance(100);
            screen += error.take(0);
            if (const std::string line = shownLine(screen); shown.empty() || shown.back() != line)
                shown.push_back(line);
        }
    }
    // Redrawn at most every quarter second: at 0, 0.4, 0.8 and 1.2 s.
    EXPECT_EQ(shown, (std::vector<std::string>{"work: 0%", "work: 20%", "work: 40%, about 2 s left",
                                               "work: 60%, about 1 s left"}));
}

// The time left is shown from half a second on, in seconds rounded up below
// 90 s and in minutes from there; nothing at 0 % and 100 %.
TEST(Progress, TimeLeftAtItsBoundaries) {
    StandardErrorCapture error(true);
    if (!error.ready()) GTEST_SKIP() << "no pseudo-terminal to be had here";
    error.setColumns(80);
    using std::chrono::milliseconds;
    struct Case {
        double done;
        milliseconds elapsed;
        const char* shown;
    };
    const Case cases[] = {
        {50, milliseconds(499), "work: 50%"},
        {50, milliseconds(500), "work: 50%, about 1 s left"},
        {50, milliseconds(89000), "work: 50%, about 89 s left"},
        {50, milliseconds(89500), "work: 50%, about 90 s left"},
        {50, milliseconds(90000), "work: 50%, about 2 min left"},
        {25, milliseconds(900000), "work: 25%, about 45 min left"},
        {0, milliseconds(10000), "work: 0%"},
        {100, milliseconds(10000), "work: 100%"},
    };
    for (const auto& [done, elapsed, shown] : cases) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(lineAfter(error, "work", done, 100, elapsed), shown);
    }
}

// On a narrow terminal the time left goes whole, then the task's last
// words; the share stays, and the line never reaches the last column.
TEST(Progress, NarrowTerminalCutsTheLineAtAWholeWord) {
    StandardErrorCapture error(true);
    if (!error.ready()) GTEST_SKIP() << "no pseudo-terminal to be had here";
    struct Case {
        unsigned short columns;
        const char* shown;
    };
    const Case cases[] = {
        {80, "676 starts, 1000 flop deals each: 18%, about 46 s left"},
        {40, "676 starts, 1000 flop deals each: 18%"},
        {20, "676 starts: 18%"},
        {12, "676: 18%"},
        {5, "18%"},
    };
    for (const auto& [columns, shown] : cases) {
        SCOPED_TRACE(columns);
        error.setColumns(columns);
        const std::string line =
            lineAfter(error, "676 starts, 1000 flop deals each", 18, 100, std::chrono::milliseconds(10000));
        EXPECT_EQ(line, shown);
        EXPECT_LT(line.size(), columns);
    }
}

// An error reported while the line is shown stands on a line of its own,
// and the progress line comes back below it.
TEST(Progress, ErrorReportedDuringTheRunTakesTheLineOffAndPutsItBack) {
    StandardErrorCapture error(true);
    if (!error.ready()) GTEST_SKIP() << "no pseudo-terminal to be had here";
    Progress progress("4 starts", 4);
    const std::string drawn = error.take();
    reportError("prog", "cannot write results.txt: File too large");
    const std::string after = drawn + error.take();
    const auto lineEnd = after.find('\n');
    ASSERT_NE(lineEnd, std::string::npos) << after;
    EXPECT_EQ(shownLine(after.substr(0, lineEnd)), "prog: cannot write results.txt: File too large");
    EXPECT_EQ(shownLine(after.substr(lineEnd + 1)), "4 starts: 0%");
}

// Ctrl-C (or any signal that ends the program) takes the line off before
// the program ends by it.
TEST(Progress, EndingSignalErasesTheLine) {
    StandardErrorCapture error(true);
    if (!error.ready()) GTEST_SKIP() << "no pseudo-terminal to be had here";
    for (const int signal : {SIGINT, SIGTERM, SIGQUIT}) {
        SCOPED_TRACE(signal);
        const int status = runInChild([signal] {
            Progress progress("100000 full deals", 100000);
            progress.advance(29000);
            (void)::raise(signal);
            return 0;
        });
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "wait status " << status;
        const std::string screen = error.take();
        EXPECT_NE(screen.find("100000 full deals: 0%"), std::string::npos) << screen;
        EXPECT_EQ(shownLine(screen), "");
    }
}

// On the terminal that a session controls, only its foreground process
// group draws: a background job leaves the screen to the shell.
TEST(Progress, BackgroundJobDrawsNothing) {
    StandardErrorCapture error(true);
    if (!error.ready()) GTEST_SKIP() << "no pseudo-terminal to be had here";
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "background" : "foreground");
        const int status = runInChild([background] {
            // A session of its own whose controlling terminal is the test's.
            // (opened anew for reading too, which an unprivileged process
            // needs to take it).
            const char* const terminal = ::ttyname(STDERR_FILENO);
            if (terminal == nullptr || ::setsid() < 0) return 99;
            const int controlling = ::open(terminal, O_RDWR);
            if (controlling < 0 || ::ioctl(controlling, TIOCSCTTY, 0) != 0) return 99;
            ::dup2(controlling, STDERR_FILENO);
            const auto draw = [] {
                Progress progress("work", 10);
                progress.advance(5);
                return 0;
            };
            if (!background) return draw();
            const int job = runInChild([&] { return ::setpgid(0, 0) == 0 ? draw() : 98; });
            return WIFEXITED(job) ? WEXITSTATUS(job) : 97;
        });
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        const std::string screen = error.take();
        if (background) {
            EXPECT_EQ(screen, "");
        } else {
            EXPECT_NE(screen.find("work: 0%"), std::string::npos) << screen;
        }
    }
}

}  // namespace
