#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProgramRuns.hpp"
#include "Progress.hpp"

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

// The line a terminal shows after the text: a carriage return goes back to
// its start, ESC [ K clears it from there, anything else is written over it.
std::string shownLine(const std::string& text) {
    std::string line;
    std::size_t column = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            column = 0;
        } else if (text.compare(i, 3, "\x1b[K") == 0) {
            line.resize(column);
            i += 2;
        } else {
            if (column < line.size()) {
                line[column] = text[i];
            } else {
                line += text[i];
            }
            ++column;
        }
    }
    return line;
}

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

TEST(Progress, TheShareGrowsWithTheWorkDone) {
    StandardErrorCapture error(true);
    if (!error.ready()) GTEST_SKIP() << "no pseudo-terminal to be had here";
    std::vector<std::string> shown;
    {
        Progress progress("work", 1000);
        std::string screen = error.take();
        shown.push_back(shownLine(screen));
        progress.advance(999);
        // About a second of further calls, long enough for a few redraws
        // and an estimate of the time left.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1100);
        while (std::chrono::steady_clock::now() < end) {
            progress.advance(0);
            screen += error.take(0);
            if (const std::string line = shownLine(screen); shown.back() != line) shown.push_back(line);
        }
    }
    ASSERT_GE(shown.size(), 2U);
    EXPECT_EQ(shown.front(), "work: 0%");
    EXPECT_EQ(shown.back().substr(0, 9), "work: 99%") << shown.back();
    EXPECT_NE(shown.back().find(" s left"), std::string::npos) << shown.back();
}

}  // namespace
