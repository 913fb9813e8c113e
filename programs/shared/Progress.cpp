#include "Progress.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

namespace {

using namespace std::chrono_literals;

constexpr auto checkEvery = 20ms;      // how often the clock is read
constexpr auto redrawEvery = 250ms;    // how often the text changes
constexpr auto estimateAfter = 500ms;  // no estimate of the time left before

// The object whose line is on standard error, if any.
Progress* active = nullptr;

// A failed write to standard error only loses the line.
void writeError(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
        } else if (written == 0 || errno != EINTR) {
            return;
        }
    }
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

}  // namespace

Progress::Progress(std::string task, double total)
    : task_(std::move(task)),
      total_(total),
      untilCheck_(std::numeric_limits<std::int64_t>::max()),
      start_(Clock::now()),
      drawn_(start_) {
    if (::isatty(STDERR_FILENO) != 1) return;
    if (active != nullptr) active->erase();
    active = this;
    untilCheck_ = 1;
    shownText_ = text();
    draw();
}

Progress::~Progress() {
    if (active != this) return;
    erase();
    active = nullptr;
}

void Progress::check() {
    const auto now = Clock::now();
    calls_ += stride_;
    // The next read about checkEvery from now, at the mean pace so far; the
    // stride at most doubles, so that a slow start does not hide a fast run.
    const auto elapsed = std::chrono::duration<double>(now - start_);
    const double perCall = elapsed.count() / static_cast<double>(calls_);
    const double wanted = perCall > 0 ? std::chrono::duration<double>(checkEvery).count() / perCall : 2.0 * stride_;
    stride_ = std::clamp<std::int64_t>(static_cast<std::int64_t>(wanted), 1, 2 * stride_);
    untilCheck_ = stride_;

    if (now - drawn_ < redrawEvery) return;
    drawn_ = now;
    shownText_ = text();
    draw();
}

std::string Progress::text() const {
    const double share = total_ > 0 ? std::clamp(done_ / total_, 0.0, 1.0) : 1.0;
    std::string line = task_ + ": " + std::to_string(static_cast<int>(share * 100)) + "%";
    const auto elapsed = std::chrono::duration<double>(Clock::now() - start_);
    if (elapsed >= estimateAfter && share > 0 && share < 1) {
        line += ", about " + timeLeft(elapsed.count() * (1 - share) / share) + " left";
    }
    // Within one terminal line, so that the carriage return overwrites it.
    line.resize(std::min(line.size(), terminalColumns() - 1));
    return line;
}

void Progress::draw() {
    writeError("\r" + shownText_ + "\x1b[K");
    onScreen_ = true;
}

void Progress::erase() {
    if (!onScreen_) return;
    writeError("\r\x1b[K");
    onScreen_ = false;
}

void Progress::beforeOutput() {
    if (active != nullptr) active->erase();
}

void Progress::afterOutput(bool endedLine) {
    if (active != nullptr && endedLine) active->draw();
}
