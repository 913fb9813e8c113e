// The one command an installation puts on the PATH: runs a program of the
// family by its name. The programs live in a folder of their own (as
// installed, PREFIX/libexec/holdem beside PREFIX/bin), so that `test` and
// `main` never shadow a command of the system; it is found from where this
// command itself is, so that an installed tree can be moved whole.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "console/Program.hpp"

using console::ProgramInfo;
using console::reportError;
using console::runProgram;
using console::usageError;

namespace {

struct Entry {
    const char* name;
    const char* summary;  // one line
};

// Every program the folder holds, in the README's order, the tools last.
constexpr Entry programs[] = {
    {"main", "odds calculator: the win chance of hole cards typed, on the flop"},
    {"twinodds", "how soon a pair comes as the first two cards"},
    {"wintally", "with which hand name two-player deals are won"},
    {"handcensus", "how often each hand name occurs among all hands dealt"},
    {"duotally", "win chance of the 676 starts of a C or S card with a D or H card"},
    {"duowinners", "the same starts in random order, those that win more than half"},
    {"duoworth", "all 2652 ordered starts with a start value"},
    {"test", "the card pictures: one card and a row of seven"},
    {"wagerquiz", "quiz: bet on two hole cards or not"},
    {"handquiz", "quiz: name the best hand of seven cards"},
    {"stakeboard", "chip game: raise after seeing the flop and your hole cards"},
    {"stakeblind", "chip game: raise on your hole cards alone"},
    {"exactodds", "exact odds, these rules or standard poker: check, classes, versus"},
    {"startchart", "draws the 13 x 13 start chart as an SVG file"},
};

void listPrograms() {
    std::cout << std::endl << "Programs:" << std::endl;
    for (const auto& program : programs) {
        std::cout << "  " << std::left << std::setw(12) << program.name << program.summary << std::endl;
    }
    std::cout << std::endl << "holdem PROGRAM --help says more about each." << std::endl;
}

constexpr ProgramInfo holdem{
    .name = "holdem",
    .summary =
        "Runs the program named, with the arguments after its name, in its place: what it reads and writes and "
        "its exit status are the program's own. Without a program, lists them.",
    .reads = "nothing itself.",
    .resultFile = nullptr,
    .dialogue = false,
    .arguments = "[PROGRAM [ARGUMENTS...]]",
    .writes = "nothing itself but the list of programs, or one line on standard error when it cannot run one.",
    .moreHelp = listPrograms,
};

bool isProgram(std::string_view name) {
    for (const auto& program : programs) {
        if (program.name == name) return true;
    }
    return false;
}

int run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        std::cout << "Usage: holdem " << holdem.arguments << std::endl;
        listPrograms();
        return 0;
    }
    const std::string& name = arguments.front();
    if (!isProgram(name)) return usageError(holdem.name, "no program named " + name);

    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        reportError(holdem.name, "cannot find where it is installed: " + error.message());
        return 1;
    }
    // The program's own arguments, after its path in place of its name.
    std::vector<std::string> words = arguments;
    words.front() = (self.parent_path() / HOLDEM_PROGRAMS_FROM_BIN / name).lexically_normal().string();
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::cout.flush();
    ::execv(argv.front(), argv.data());
    reportError(holdem.name, "cannot run " + words.front() + ": " + std::strerror(errno));
    return 1;
}

}  // namespace

int main(int argc, char** argv) { return runProgram(holdem, argc, argv, run); }
