// The one command an installation puts on the PATH: runs a program of the
// family by its name. The programs live in a folder of their own (as
// installed, PREFIX/libexec/holdem beside PREFIX/bin), so that `test` and
// `main` never shadow a command of the system; it is found from where this
// command itself is, so that an installed tree can be moved whole. It runs
// only what root or its runner put there: a program that anyone else could
// have replaced is refused.
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "catalog/Programs.hpp"
#include "console/Printable.hpp"
#include "console/Program.hpp"

namespace fs = std::filesystem;

using console::printable;
using console::ProgramInfo;
using console::reportError;
using console::runProgram;
using console::usageError;

namespace {

struct Entry {
    const char* name;
    const char* summary;  // one line
};

// The tools the folder holds beside the catalog's twelve programs, listed
// after them.
constexpr Entry tools[] = {
    {"exactodds", "exact odds, these rules or standard poker: check, classes, versus"},
    {"startchart", "draws the 13 x 13 start chart (SVG); these rules or standard poker"},
};

// A few commands of the tools, with what each shows.
constexpr Entry examples[] = {
    {"holdem exactodds versus AsAh KsKh --rules standard", "aces against kings in standard poker, every deal counted"},
    {"holdem exactodds classes --cards 5", "the 169 start classes against one random hand on the flop"},
    {"holdem startchart --exact --rules standard chart.svg", "the chart of the classes in standard poker"},
};

void listPrograms() {
    std::cout << std::endl << "Programs:" << std::endl;
    const auto listed = [](const char* name, const char* summary) {
        std::cout << "  " << std::left << std::setw(12) << name << summary << std::endl;
    };
    for (const auto& program : catalog::programs) listed(program.name, program.line);
    for (const auto& tool : tools) listed(tool.name, tool.summary);
    std::cout << std::endl << "holdem PROGRAM --help says more about each." << std::endl;
    std::cout << std::endl << "Examples:" << std::endl;
    for (const auto& example : examples) {
        std::cout << "  " << example.name << std::endl << "      " << example.summary << std::endl;
    }
}

constexpr ProgramInfo holdem{
    .name = "holdem",
    .summary =
        "Runs the program named, with the arguments after its name, in its place: what it reads and writes and "
        "its exit status are the program's own. Without a program, lists them. It runs only what no one but root "
        "and the user running it could have put there: neither the program nor a folder above it may belong to "
        "another user, or be writable by others but for a sticky folder such as /tmp.",
    .reads = "nothing itself.",
    .resultFile = nullptr,
    .dialogue = false,
    .arguments = "[PROGRAM [ARGUMENTS...]]",
    .writes =
        "nothing itself but the list of programs, or one line on standard error when it cannot or will not "
        "run one.",
    .moreHelp = listPrograms,
};

bool isProgram(std::string_view name) {
    for (const auto& tool : tools) {
        if (tool.name == name) return true;
    }
    return catalog::programNamed(name).has_value();
}

// A name or a path as an error line shows it, any byte a terminal would not
// show as itself escaped.
std::string echoed(const std::string& text) { return printable(text, true); }

// Why the entry at `path` or a folder above it could hold what someone other
// than root or the runner put there, or "" when none can. Each must belong to
// root or the runner and be writable by no one else, but for a sticky folder
// (/tmp), in which others may add entries but not rename or remove the
// runner's. With `followLinks` false a link is judged itself, by its owner
// alone: the folder it is in is judged next.
std::string distrusted(const fs::path& path, bool followLinks) {
    const uid_t runner = ::geteuid();
    for (fs::path at = path;; at = at.parent_path()) {
        struct stat status {};
        if ((followLinks ? ::stat(at.c_str(), &status) : ::lstat(at.c_str(), &status)) != 0) {
            return "cannot check " + echoed(at.string()) + ": " + std::strerror(errno);
        }
        if (status.st_uid != 0 && status.st_uid != runner) {
            return echoed(at.string()) + " belongs to user " + std::to_string(status.st_uid) +
                   ", neither root nor the user running it";
        }
        const bool exempt = S_ISLNK(status.st_mode) || (S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX) != 0);
        if (!exempt && (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
            return echoed(at.string()) + " may be written by others than its owner";
        }
        if (at == at.parent_path()) return "";
    }
}

int run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        std::cout << "Usage: holdem " << holdem.arguments << std::endl;
        listPrograms();
        return 0;
    }
    // The program's name, then its own arguments, whatever they are: CLI11
    // stops at the name and leaves the rest.
    CLI::App app{"", holdem.name};
    app.set_help_flag();
    app.prefix_command();
    app.allow_extras();
    std::string name;
    app.add_option("program", name);
    try {
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        return usageError(holdem.name, echoed(error.what()));
    }
    if (name != arguments.front() || !isProgram(name))
        return usageError(holdem.name, "no program named " + echoed(arguments.front()));

    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        reportError(holdem.name, "cannot find where it is installed: " + error.message());
        return 1;
    }
    // The program's own arguments, after its path in place of its name.
    std::vector<std::string> words = {
        (self.parent_path() / HOLDEM_PROGRAMS_FROM_BIN / name).lexically_normal().string()};
    for (const std::string& argument : app.remaining()) words.push_back(argument);
    // The program as reached, links and all, and the file it resolves to,
    // which is what runs: a link changed after the check changes nothing.
    const fs::path program = fs::canonical(words.front(), error);
    if (error) {
        reportError(holdem.name, "cannot run " + echoed(words.front()) + ": " + error.message());
        return 1;
    }
    std::string why = distrusted(words.front(), false);
    if (why.empty()) why = distrusted(program, true);
    if (!why.empty()) {
        reportError(holdem.name, "will not run " + echoed(words.front()) + ": " + why);
        return 2;
    }
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::cout.flush();
    ::execv(program.c_str(), argv.data());
    reportError(holdem.name, "cannot run " + echoed(words.front()) + ": " + std::strerror(errno));
    return 1;
}

}  // namespace

int main(int argc, char** argv) { return runProgram(holdem, argc, argv, run); }
