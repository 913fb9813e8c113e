#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

namespace console {

// One line on standard error that shows a long run is working: what it does,
// the share done and, once it can be estimated, the time left, e.g.
// "100000 full deals: 37%, about 2 s left".
//
// It is drawn only when standard error is a terminal and the process is in
// that terminal's foreground process group (a background job draws nothing;
// a terminal that is not the controlling one is drawn on), at once and then
// a few times a second at most, overwritten in place. Each drawing fits the
// terminal's width at that moment: on a narrow terminal the time left goes
// first, then the task's last words, never the share. A signal that ends the
// program erases it first; one that stops it (Ctrl-Z) erases it before the
// stop, and it is drawn again once the program continues in the foreground.
// Standard output takes it off the screen before each of its lines and draws
// it again below (see beforeOutput), as does a result file that is a
// terminal (see ProgressAside), and it is erased when the object goes, so
// the screen ends as it would without it. When standard error is no
// terminal, nothing is written and advance() costs a counter.
//
// One line is shown at a time: the newest object owns it.
class Progress {
public:
    using Clock = std::chrono::steady_clock;
    using Now = Clock::time_point (*)();

    // `total` is the amount of work advance() counts up to; `now` reads the
    // clock (a test gives its own).
    Progress(std::string task, double total, Now now = &Clock::now);
    // A line that appears only now for work begun at `started`, `done` of it
    // done: the time left is estimated from then.
    Progress(std::string task, double total, double done, Clock::time_point started, Now now = &Clock::now);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Counts `amount` of work as done. The clock is read only every so many
    // calls, about fifty times a second.
    void advance(double amount = 1) {
        done_ += amount;
        if (--untilCheck_ == 0) check();
    }

    // Standard output's writer calls these around every write: the line is
    // taken off the screen before the write and drawn again after a write
    // that ended a line.
    static void beforeOutput();
    static void afterOutput(bool endedLine);

private:
    void check();
    // Takes the share and the time left as they are now.
    void update();
    void draw();
    void erase();

    std::string task_;
    double total_;
    Now now_;
    double done_ = 0;
    std::int64_t untilCheck_;
    std::int64_t stride_ = 1;  // calls between two clock reads
    std::int64_t calls_ = 0;   // calls counted up to the last clock read
    Clock::time_point start_;
    Clock::time_point drawn_;  // when the share and time left were last taken
    std::string share_;        // "37%"
    std::string left_;         // "2 s", or empty before an estimate
};

// Takes the progress line off while it lives, where `toTerminal` says the
// line about to be written goes to a terminal, and draws it again below
// when it goes: for a result file that is the terminal, as standard
// output's lines are.
class ProgressAside {
public:
    explicit ProgressAside(bool toTerminal);
    ~ProgressAside();
    ProgressAside(const ProgressAside&) = delete;
    ProgressAside& operator=(const ProgressAside&) = delete;

private:
    bool aside_;
};

// Runs body() `count` times with a progress line for `task`.
template <typename Body>
void repeatWithProgress(std::string task, std::int32_t count, Body body) {
    Progress progress(std::move(task), count);
    for (std::int32_t i = 0; i < count; ++i) {
        body();
        progress.advance();
    }
}

}  // namespace console
