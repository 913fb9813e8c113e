#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The twelve programs: each one's name, its line in holdem's list, its
// result file, and whether it is one of the six statistics programs whose
// runs exactodds checks.
namespace catalog {

// In the README's order, which the list below keeps.
enum class Program {
    Main,
    Twinodds,
    Wintally,
    Handcensus,
    Duotally,
    Duowinners,
    Duoworth,
    Test,
    Wagerquiz,
    Handquiz,
    Stakeboard,
    Stakeblind,
};

struct Entry {
    Program program;
    const char* name;        // the program's file name
    const char* line;        // what it does, in one line of holdem's list
    const char* resultFile;  // the result file it writes, or nullptr
    bool statistics;         // a statistics program: its runs are checked
};

inline constexpr std::array<Entry, 12> programs{{
    {Program::Main, "main", "odds calculator: the win chance of hole cards typed, on the flop", nullptr, false},
    {Program::Twinodds, "twinodds", "how soon a pair comes as the first two cards", nullptr, true},
    {Program::Wintally, "wintally", "with which hand name two-player deals are won", "wintally.txt", true},
    {Program::Handcensus, "handcensus", "how often each hand name occurs among all hands dealt", "handcensus.txt",
     true},
    {Program::Duotally, "duotally", "win chance of the 676 starts of a C or S card with a D or H card", "duotally.txt",
     true},
    {Program::Duowinners, "duowinners", "the same starts in random order, those that win more than half",
     "duowinners.txt", true},
    {Program::Duoworth, "duoworth", "all 2652 ordered starts with a start value", "duoworth.txt", true},
    {Program::Test, "test", "the card pictures: one card and a row of seven", nullptr, false},
    {Program::Wagerquiz, "wagerquiz", "quiz: bet on two hole cards or not", nullptr, false},
    {Program::Handquiz, "handquiz", "quiz: name the best hand of seven cards", nullptr, false},
    {Program::Stakeboard, "stakeboard", "chip game: raise after seeing the flop and your hole cards", nullptr, false},
    {Program::Stakeblind, "stakeblind", "chip game: raise on your hole cards alone", nullptr, false},
}};

constexpr const Entry& entry(Program program) { return programs[static_cast<std::size_t>(program)]; }
constexpr const char* nameOf(Program program) { return entry(program).name; }

constexpr bool entriesInOrder() {
    for (std::size_t i = 0; i < programs.size(); ++i) {
        if (static_cast<std::size_t>(programs[i].program) != i) return false;
    }
    return true;
}
static_assert(entriesInOrder(), "the list is in the order of Program");

// The program of that name, if any.
constexpr std::optional<Program> programNamed(std::string_view name) {
    for (const Entry& entry : programs) {
        if (name == entry.name) return entry.program;
    }
    return std::nullopt;
}

// The six statistics programs, in the order exactodds prints them.
inline constexpr std::array<Program, 6> statisticsPrograms{
    Program::Twinodds, Program::Wintally,   Program::Handcensus,
    Program::Duotally, Program::Duowinners, Program::Duoworth,
};

// The statistics program of that name, if any.
constexpr std::optional<Program> statisticsProgramNamed(std::string_view name) {
    const std::optional<Program> program = programNamed(name);
    if (!program || !entry(*program).statistics) return std::nullopt;
    return program;
}

// Where a statistics program stands in statisticsPrograms.
constexpr std::size_t statisticsIndex(Program program) {
    std::size_t at = 0;
    while (at < statisticsPrograms.size() && statisticsPrograms[at] != program) ++at;
    return at;
}

}  // namespace catalog
