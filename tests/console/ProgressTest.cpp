#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Deadline.hpp"
#include "ForkedChild.hpp"
#include "Process.hpp"
#include "TerminalLine.hpp"
#include "console/Program.hpp"
#include "console/Progress.hpp"
#include "console/ResultFile.hpp"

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

    // Everything written since the last call, until nothing more comes for
    // `milliseconds` (stretched as deadlines are).
    std::string take(int milliseconds = 50) {
        std::string text;
        pollfd readable{readEnd_, POLLIN, 0};
        char buffer[4096];
        const int quiet = static_cast<int>(milliseconds * timeFactor());
        while (::poll(&readable, 1, quiet) == 1 && (readable.revents & POLLIN) != 0) {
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

// The clock the tests set: the Progress objects below read it, so that
// no test depends on how long its steps take.
Progress::Clock::time_point testNow;
Progress::Clock::time_point readTestClock() { return testNow; }

TEST(Progress, OnATerminalShowsTheShareAtOnceAndLeavesTheLineEmpty) {
    StandardErrorCapture error(true);
    if (!error.ready()) GTEST_SKIP() << "no pseudo-terminal to be had here";
    {
        testNow = Progress::Clock::time_point{} + std::chrono::hours(1);
        Progress progress("4 starts", 4, readTestClock);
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
// 90 s and in minutes from there; nothing at 0 % and 100 %. The share is
// rounded down: 100 % only once all is done.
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
        {99.5, milliseconds(10000), "work: 99%, about 1 s left"},
    };
    for (const auto& [done, elapsed, shown] : cases) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(lineAfter(error, "work", done, 100, elapsed), shown);
    }
}

// A line that appears late for work begun before: drawn at once with the
// share done so far, and the time left estimated from the work's start.
TEST(Progress, ALateLineEstimatesFromWhenTheWorkBegan) {
    StandardErrorCapture error(true);
    if (!error.ready()) GTEST_SKIP() << "no pseudo-terminal to be had here";
    error.setColumns(80);
    testNow = Progress::Clock::time_point{} + std::chrono::hours(1);
    const Progress::Clock::time_point started = testNow;
    testNow += std::chrono::seconds(3);
    std::string screen;
    {
        Progress progress("work", 100, 50, started, readTestClock);
        screen = error.take();
    }
    error.take();
    EXPECT_EQ(screen, "\rwork: 50%, about 3 s left\x1b[K");
}

// On a narrow terminal the time left goes whole, then the task's last
// words; the share stays, and the line never reaches the last column: a
// line as wide as the terminal less one column is shown whole.
TEST(Progress, NarrowTerminalCutsTheLineAtAWholeWord) {
    StandardErrorCapture error(true);
    if (!error.ready()) GTEST_SKIP() << "no pseudo-terminal to be had here";
    struct Case {
        const char* task;
        unsigned short columns;
        const char* shown;
    };
    const char* const starts = "676 starts, 1000 flop deals each";
    const Case cases[] = {
        {starts, 80, "676 starts, 1000 flop deals each: 18%, about 46 s left"},
        {starts, 55, "676 starts, 1000 flop deals each: 18%, about 46 s left"},
        {starts, 54, "676 starts, 1000 flop deals each: 18%"},
        {starts, 40, "676 starts, 1000 flop deals each: 18%"},
        {starts, 38, "676 starts, 1000 flop deals each: 18%"},
        {starts, 37, "676 starts, 1000 flop deals: 18%"},
        {starts, 20, "676 starts: 18%"},
        {starts, 12, "676: 18%"},
        {starts, 5, "18%"},
        {"job", 26, "job: 18%, about 46 s left"},
        {"job", 25, "job: 18%"},
    };
    for (const auto& [task, columns, shown] : cases) {
        SCOPED_TRACE(std::string(task) + " on " + std::to_string(columns) + " columns");
        error.setColumns(columns);
        const std::string line = lineAfter(error, task, 18, 100, std::chrono::milliseconds(10000));
        EXPECT_EQ(line, shown);
        EXPECT_LT(line.size(), columns);
    }
}

// A terminal made narrower while the line is shown: the line drawn again
// below the next line of results fits the new width at once, not a
// quarter of a second later, or each such drawing would wrap onto rows that
// stay on the screen.
TEST(Progress, NarrowedTerminalIsDrawnOnAtItsNewWidth) {
    StandardErrorCapture error(true);
    if (!error.ready()) GTEST_SKIP() << "no pseudo-terminal to be had here";
    error.setColumns(80);
    Progress progress("676 starts, 1000 flop deals each", 676);
    EXPECT_EQ(shownLine(error.take()), "676 starts, 1000 flop deals each: 0%");
    error.setColumns(20);
    Progress::beforeOutput();
    Progress::afterOutput(true);
    EXPECT_EQ(shownLine(error.take()), "676 starts: 0%");
}

// A result file that is the terminal (a link to /dev/stdout, here to the
// test's own terminal on standard error): each of its lines stands on a
// row of its own, and the line comes back below the last.
TEST(Progress, ResultFileThatIsTheTerminalTakesTheLineOffForEachLine) {
    StandardErrorCapture error(true);
    if (!error.ready()) GTEST_SKIP() << "no pseudo-terminal to be had here";
    error.setColumns(80);
    TempDirectory directory;
    std::filesystem::create_symlink("/proc/self/fd/" + std::to_string(STDERR_FILENO), directory.file("results.txt"));
    Progress progress("676 starts", 676);
    std::string screen = error.take();
    {
        ResultFile results("prog", directory.file("results.txt"));
        results.fileLine("C3,HQ 45.6456%");
        results.fileLine("C3,HK 50.2503%");
        EXPECT_EQ(results.close(), 0);
    }
    screen += error.take();
    const auto rows = splitLines(screen);
    ASSERT_EQ(rows.size(), 3U) << screen;
    EXPECT_EQ(shownLine(rows[0]), "C3,HQ 45.6456%");
    EXPECT_EQ(shownLine(rows[1]), "C3,HK 50.2503%");
    EXPECT_EQ(shownLine(rows[2]), "676 starts: 0%");
}

// The clock is read more rarely as the steps prove quick, but the stride
// at most doubles at a time: steps that turn slow are soon seen, and the
// line moves on instead of standing at 0 % to the end.
TEST(Progress, QuickStepsThenSlowOnesStillMoveTheLine) {
    StandardErrorCapture error(true);
    if (!error.ready()) GTEST_SKIP() << "no pseudo-terminal to be had here";
    error.setColumns(80);
    testNow = Progress::Clock::time_point{} + std::chrono::hours(1);
    std::string screen;
    {
        Progress progress("work", 1000, readTestClock);
        for (int step = 0; step < 200; ++step) {
            testNow += std::chrono::microseconds(1);
            progress.advance();
        }
        for (int step = 0; step < 800; ++step) {
            testNow += std::chrono::milliseconds(100);
            progress.advance();
            screen += error.take(0);
        }
        screen += error.take();
    }
    error.take();
    const std::string line = shownLine(screen);
    ASSERT_EQ(line.rfind("work: ", 0), 0U) << line;
    EXPECT_GE(std::stoi(line.substr(6)), 99) << line;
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

// In a session of its own whose controlling terminal is the test's: a job
// in a process group of its own, in the foreground, draws the line and
// raises `signal`; once it has stopped, this writes `stoppedMark` and
// continues it, in the foreground or in the background. 0 when the job
// stopped by the signal and then ended by itself.
constexpr const char* stoppedMark = "<stopped>";

int stopAndContinue(int signal, bool foreground) {
    const char* const terminal = ::ttyname(STDERR_FILENO);
    if (terminal == nullptr || ::setsid() < 0) return 90;
    const int controlling = ::open(terminal, O_RDWR);
    if (controlling < 0 || ::ioctl(controlling, TIOCSCTTY, 0) != 0) return 90;
    ::dup2(controlling, STDERR_FILENO);
    // This process hands the terminal round from the background; the job
    // gets SIGTTOU as it was (the test process may have caught it already).
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGTTOU, &ignore, &previous);
    int go[2];
    if (::pipe(go) != 0) return 91;
    // A job that never stops (or never ends) is killed on the way out: it
    // would hold the test's output open, and CTest wait for it.
    OwnedChild job = startChild([&] {
        ::sigaction(SIGTTOU, &previous, nullptr);
        ::setpgid(0, 0);
        char byte = 0;
        if (::read(go[0], &byte, 1) != 1) return 80;
        {
            // On the test's clock, which stands still: only the continuing
            // draws the line again.
            Progress progress("work", 10, readTestClock);
            (void)::raise(signal);
            progress.advance();
        }
        return 0;
    });
    if (!job.running()) return 91;
    ::setpgid(job.pid(), job.pid());
    if (::tcsetpgrp(STDERR_FILENO, job.pid()) != 0 || ::write(go[1], "x", 1) != 1) return 92;
    std::optional<int> change;
    for (const auto deadline = deadlineIn(10); !(change = job.changed(WUNTRACED));) {
        if (std::chrono::steady_clock::now() > deadline) return 93;
        ::usleep(1000);
    }
    if (!WIFSTOPPED(*change) || WSTOPSIG(*change) != signal) return 94;
    (void)!::write(STDERR_FILENO, stoppedMark, std::string(stoppedMark).size());
    if (!foreground && ::tcsetpgrp(STDERR_FILENO, ::getpgrp()) != 0) return 95;
    ::kill(job.pid(), SIGCONT);
    const int status = job.wait();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 96;
}

// Ctrl-Z (SIGTSTP), and a job's read or write of a terminal it does not
// own (SIGTTIN, SIGTTOU), stop the program: the line is taken off first, so
// that the shell's "Stopped" stands alone, and drawn again when the program
// continues in the foreground; continued in the background, it draws
// nothing.
TEST(Progress, StopTakesTheLineOffAndOnlyTheForegroundDrawsItAgain) {
    StandardErrorCapture error(true);
    if (!error.ready()) GTEST_SKIP() << "no pseudo-terminal to be had here";
    for (const int signal : {SIGTSTP, SIGTTIN, SIGTTOU}) {
        for (const bool foreground : {true, false}) {
            SCOPED_TRACE(std::string(strsignal(signal)) +
                         (foreground ? ", continued in the foreground" : ", in the background"));
            // Longer than the job is given to stop: that wait fails first.
            const int status = runInChild([&] { return stopAndContinue(signal, foreground); }, 30);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
            const std::string screen = error.take();
            const auto mark = screen.find(stoppedMark);
            ASSERT_NE(mark, std::string::npos) << screen;
            const std::string before = screen.substr(0, mark);
            const std::string after = screen.substr(mark + std::string(stoppedMark).size());
            EXPECT_NE(before.find("work: 0%"), std::string::npos) << before;
            EXPECT_EQ(shownLine(before), "") << "the line is left on the screen of a stopped program";
            if (foreground) {
                EXPECT_NE(after.find("\rwork: "), std::string::npos) << after;
                EXPECT_EQ(shownLine(after), "");
            } else {
                EXPECT_EQ(after, "");
            }
        }
    }
}

}  // namespace
