#include "console/Progress.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "SignalCleanup.hpp"
#include "WriteAll.hpp"

namespace console {

using namespace internal;

namespace {

using namespace std::chrono_literals;

constexpr auto checkEvery = 20ms;      // how often the clock is read
constexpr auto redrawEvery = 250ms;    // how often the text changes
constexpr auto estimateAfter = 500ms;  // no estimate of the time left before

// The object whose line is on standard error, if any.
Progress* active = nullptr;

// A failed write to standard error only loses the line.
void writeError(std::string_view text) { (void)writeAll(STDERR_FILENO, text); }

// Whether the process may draw on its standard error now: not while it is a
// background job of that terminal.
bool inForeground() {
    const pid_t foreground = ::tcgetpgrp(STDERR_FILENO);
    return foreground < 0 || foreground == ::getpgrp();
}

std::size_t terminalColumns() {
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

std::string timeLeft(double seconds) {
    if (seconds < 90) return std::to_string(static_cast<long>(std::ceil(seconds))) + " s";
    return std::to_string(static_cast<long>(std::lround(seconds / 60))) + " min";
}

// "TASK: SHARE, about LEFT left" within `width` columns: the time left
// goes whole first, then the task's words from its end; the share stays.
std::string fitted(std::string_view task, const std::string& share, const std::string& left, std::size_t width) {
    std::string line = std::string(task) + ": " + share;
    if (std::string full = line + ", about " + left + " left"; !left.empty() && full.size() <= width) return full;
    while (line.size() > width) {
        const auto blank = task.rfind(' ');
        if (blank == std::string_view::npos) return share.substr(0, width);
        task = task.substr(0, blank);
        // A word cut off takes the punctuation before it along.
        while (!task.empty() && (task.back() == ',' || task.back() == ':')) task.remove_suffix(1);
        line = std::string(task) + ": " + share;
    }
    return line;
}

}  // namespace

Progress::Progress(std::string task, double total, Now now) : Progress(std::move(task), total, 0, now(), now) {}

Progress::Progress(std::string task, double total, double done, Clock::time_point started, Now now)
    : task_(std::move(task)),
      total_(total),
      now_(now),
      done_(done),
      untilCheck_(std::numeric_limits<std::int64_t>::max()),
      start_(started),
      drawn_(start_) {
    if (::isatty(STDERR_FILENO) != 1) return;
    catchEndingSignals();
    catchStopSignals();
    if (active != nullptr) active->erase();
    active = this;
    untilCheck_ = 1;
    update();
    draw();
}

Progress::~Progress() {
    if (active != this) return;
    erase();
    active = nullptr;
}

void Progress::check() {
    const auto now = now_();
    calls_ += stride_;
    // The next read about checkEvery from now, at the mean pace so far; the
    // stride at most doubles, so that a slow start does not hide a fast run.
    const auto elapsed = std::chrono::duration<double>(now - start_);
    const double perCall = elapsed.count() / static_cast<double>(calls_);
    const double wanted =
        perCall > 0 ? std::chrono::duration<double>(checkEvery).count() / perCall : 2.0 * static_cast<double>(stride_);
    stride_ = std::clamp<std::int64_t>(static_cast<std::int64_t>(wanted), 1, 2 * stride_);
    untilCheck_ = stride_;

    // Continued after a stop, which took the line off.
    const bool continued = continuedSinceAsked();
    if (now - drawn_ < redrawEvery) {
        if (continued) draw();
        return;
    }
    drawn_ = now;
    update();
    draw();
}

void Progress::update() {
    const double share = total_ > 0 ? std::clamp(done_ / total_, 0.0, 1.0) : 1.0;
    const auto elapsed = std::chrono::duration<double>(now_() - start_);
    share_ = std::to_string(static_cast<int>(share * 100)) + "%";
    left_.clear();
    if (elapsed >= estimateAfter && share > 0 && share < 1) left_ = timeLeft(elapsed.count() * (1 - share) / share);
}

void Progress::draw() {
    const StopSignalsHeld held;
    if (!inForeground()) {
        // A background job: the line is the shell's now, left as it is.
        setProgressShown(false);
        return;
    }
    setProgressShown(true);
    // Within one terminal line as wide as it is now, so that the carriage
    // return overwrites it.
    std::string line = fitted(task_, share_, left_, terminalColumns() - 1);
    line.insert(line.begin(), '\r');
    writeError(line.append("\x1b[K"));
}

void Progress::erase() {
    const StopSignalsHeld held;
    if (!progressShown()) return;
    writeError("\r\x1b[K");
    setProgressShown(false);
}

void Progress::beforeOutput() {
    if (active != nullptr) active->erase();
}

void Progress::afterOutput(bool endedLine) {
    if (active != nullptr && endedLine) active->draw();
}

ProgressAside::ProgressAside(bool toTerminal) : aside_(toTerminal && active != nullptr) {
    if (aside_) Progress::beforeOutput();
}

ProgressAside::~ProgressAside() {
    if (aside_) Progress::afterOutput(true);
}
}  // namespace console
