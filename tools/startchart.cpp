// Draws the 13 x 13 chart of two-card start classes as one SVG file: from
// duoworth's result file, or with --exact from the exact values under these
// rules or standard poker.
#include "chart/StartChart.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "chart/ClassChart.hpp"
#include "chart/DuoworthFile.hpp"
#include "chart/ExactChart.hpp"
#include "console/FileDescriptor.hpp"
#include "console/Printable.hpp"
#include "console/Program.hpp"
#include "console/ResultFile.hpp"

using chart::ChartTexts;
using chart::classChart;
using chart::classTexts;
using chart::DuoworthFile;
using chart::ExactClasses;
using chart::exactClasses;
using chart::exactTexts;
using chart::startChartSvg;
using console::FileDescriptor;
using console::printable;
using console::ProgramInfo;
using console::reportError;
using console::ResultFile;
using console::runProgram;
using console::usageError;
using exact::Game;

namespace {

constexpr ProgramInfo startchart{
    .name = "startchart",
    .summary =
        "Draws the 13 x 13 chart of two-card start classes with their mean win percentage against one opponent: from "
        "duoworth's result file (on the flop, under these rules), or with --exact from the exact values of the game "
        "chosen as for exactodds classes: --rules these (the default) or standard, --board flop (the default, "
        "duoworth's game) or full (every full board). Under these rules a cell is the start's win percentage, the "
        "opponent in the later seat taking every tie; under standard poker its equity, win and half the ties. The "
        "charts of one board share one colour scale (20 to 100 on the flop, 25 to 90 over the full board), so that "
        "they compare cell by cell. Pairs are on the diagonal, suited starts above it, offsuit starts below. Put -- "
        "before a name that starts with a dash.",
    .reads =
        "DUOWORTH_TXT, the result file of duoworth or a saved copy of its console (default: duoworth.txt); "
        "nothing with --exact.",
    .resultFile = nullptr,
    .dialogue = false,
    // The second form on a usage line of its own, as the frame lays out the
    // last one.
    .arguments = "[DUOWORTH_TXT [SVG]]\n       startchart --exact [--rules standard|these] [--board flop|full] [SVG]",
    .writes =
        "SVG (default: startchart.svg; never the input file), as the programs write their result files; nothing "
        "to standard output.",
};

// The name after its last '/'.
std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

ChartTexts fileTexts(const std::string& source, const std::string& summary) {
    return {
        .percentage =
            "Win percentage of the seat holding the start against one opponent, 1000 flop-only deals per start.",
        .cell =
            "Hands judged by this engine's own rules (see the README). Each cell: the mean over the class's starts in "
            "the file.",
        .source = printable(baseName(source), true) + ": " + summary,
        .footnote =
            "A full file has 12 starts per pair, 8 per suited and 24 per offsuit class: every two cards in both "
            "orders.",
        .emptyCell = "no start of the class in the file",
    };
}

int writeChart(const std::string& target, const std::vector<std::string>& lines) {
    ResultFile chart(startchart.name, target);
    for (const auto& line : lines) chart.fileLine(line);
    return chart.close();
}

int failOn(const std::string& name, const std::string& reason) {
    reportError(startchart.name, printable(name, true) + ": " + reason);
    return 1;
}

// Whether the target names the file open on the descriptor, through any
// links: writing the chart would overwrite the data it is drawn from.
bool isTheInput(int fd, const std::string& target) {
    struct stat input {};
    struct stat output {};
    return ::fstat(fd, &input) == 0 && ::stat(target.c_str(), &output) == 0 && input.st_dev == output.st_dev &&
           input.st_ino == output.st_ino;
}

int drawFile(const std::string& source, const std::string& target) {
    const FileDescriptor fd(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd) return failOn(source, std::strerror(errno));
    if (isTheInput(fd.get(), target)) {
        reportError(startchart.name,
                    "cannot write " + printable(target, true) + ": it is the input file " + printable(source, true));
        return 1;
    }
    DuoworthFile file;
    const std::string wrong = file.read(fd.get());
    if (!wrong.empty()) return failOn(source, wrong);
    return writeChart(target, startChartSvg(file.classes(), fileTexts(source, file.summary())));
}

int drawExact(const std::string& target, Game game, int cards) {
    if (game == Game::These && cards == 3) {
        const ExactClasses classes = exactClasses();
        return writeChart(target, startChartSvg(classes.percentages, exactTexts(classes)));
    }
    return writeChart(target, startChartSvg(classChart(game, cards), classTexts(game, cards)));
}

bool isHelpOrVersion(const std::string& argument) {
    return argument == "--help" || argument == "-h" || argument == "--version";
}

int run(const std::vector<std::string>& arguments) {
    // --exact only first; --rules and --board after it, each once, before
    // the name; "--" ends the options, so that a name may start with '-'.
    bool exact = false;
    std::optional<Game> game;
    std::optional<int> cards;
    bool optionsEnded = false;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            names.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (isHelpOrVersion(argument)) {
            const std::string& other = i == 0 ? arguments[1] : arguments[0];
            return usageError(startchart.name, argument + " takes no other arguments: " + printable(other, true));
        } else if (argument == "--exact" && i == 0) {
            exact = true;
        } else if (argument == "--exact") {
            return usageError(startchart.name, exact ? "--exact given twice" : "--exact comes first, before any name");
        } else if (argument == "--rules" || argument == "--board") {
            const bool rules = argument == "--rules";
            if (!exact || !names.empty())
                return usageError(startchart.name, argument + " comes after --exact, before the name");
            if (rules ? game.has_value() : cards.has_value())
                return usageError(startchart.name, argument + " given twice");
            const std::string value = i + 1 < arguments.size() ? arguments[++i] : "";
            if (rules) {
                game = exact::gameNamed(value);
                if (!game) return usageError(startchart.name, "--rules takes standard or these");
            } else if (value == "flop" || value == "full") {
                cards = value == "flop" ? 3 : 5;
            } else {
                return usageError(startchart.name, "--board takes flop or full");
            }
        } else {
            return usageError(startchart.name, "unknown option " + printable(argument, true));
        }
    }
    if (exact && names.size() > 1) {
        return usageError(startchart.name, "--exact takes at most one name: " + printable(names[1], true));
    }
    if (names.size() > 2) return usageError(startchart.name, "takes at most two names: " + printable(names[2], true));
    const std::string target = names.size() == (exact ? 1 : 2) ? names.back() : "startchart.svg";
    if (exact) return drawExact(target, game.value_or(Game::These), cards.value_or(3));
    return drawFile(names.empty() ? "duoworth.txt" : names[0], target);
}

}  // namespace

int main(int argc, char** argv) { return runProgram(startchart, argc, argv, run); }
