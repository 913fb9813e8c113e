// Draws the 13 x 13 chart of two-card start classes as one SVG file: from
// duoworth's result file, or with --exact from the exact values under these
// rules or standard poker.
#include "chart/StartChart.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "chart/DuoworthFile.hpp"
#include "chart/ExactChart.hpp"
#include "chart/StandardChart.hpp"
#include "console/FileDescriptor.hpp"
#include "console/Printable.hpp"
#include "console/Program.hpp"
#include "console/ResultFile.hpp"

using chart::ChartTexts;
using chart::DuoworthFile;
using chart::ExactClasses;
using chart::exactClasses;
using chart::exactTexts;
using chart::standardClasses;
using chart::standardTexts;
using chart::startChartSvg;
using console::FileDescriptor;
using console::printable;
using console::ProgramInfo;
using console::reportError;
using console::ResultFile;
using console::runProgram;
using console::usageError;

namespace {

constexpr ProgramInfo startchart{
    .name = "startchart",
    .summary =
        "Draws the 13 x 13 chart of two-card start classes with their mean win percentage on the flop against one "
        "opponent: from duoworth's result file, or with --exact from the exact values under these rules; with --exact "
        "--rules standard, each class's exact equity against one random hand over every full board under standard "
        "poker. Pairs are on the diagonal, suited starts above it, offsuit starts below. Put -- before a name that "
        "starts with a dash.",
    .reads =
        "DUOWORTH_TXT, the result file of duoworth or a saved copy of its console (default: duoworth.txt); "
        "nothing with --exact.",
    .resultFile = nullptr,
    .dialogue = false,
    // The second form on a usage line of its own, as the frame lays out the
    // last one.
    .arguments = "[DUOWORTH_TXT [SVG]]\n       startchart --exact [--rules standard|these] [SVG]",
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

int drawExact(const std::string& target) {
    const ExactClasses classes = exactClasses();
    return writeChart(target, startChartSvg(classes.percentages, exactTexts(classes)));
}

bool isHelpOrVersion(const std::string& argument) {
    return argument == "--help" || argument == "-h" || argument == "--version";
}

int run(const std::vector<std::string>& arguments) {
    // --exact only first, --rules only right after it; "--" ends the
    // options, so that a name may start with '-'.
    bool exact = false;
    bool standard = false;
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
        } else if (argument == "--rules" && exact && i == 1) {
            if (i + 1 == arguments.size() || (arguments[i + 1] != "standard" && arguments[i + 1] != "these"))
                return usageError(startchart.name, "--rules takes standard or these");
            standard = arguments[++i] == "standard";
        } else if (argument == "--rules") {
            return usageError(startchart.name, "--rules comes right after --exact");
        } else {
            return usageError(startchart.name, "unknown option " + printable(argument, true));
        }
    }
    if (exact && names.size() > 1) {
        return usageError(startchart.name, "--exact takes at most one name: " + printable(names[1], true));
    }
    if (names.size() > 2) return usageError(startchart.name, "takes at most two names: " + printable(names[2], true));
    const std::string target = names.size() == (exact ? 1 : 2) ? names.back() : "startchart.svg";
    if (exact && standard) return writeChart(target, startChartSvg(standardClasses(), standardTexts()));
    if (exact) return drawExact(target);
    return drawFile(names.empty() ? "duoworth.txt" : names[0], target);
}

}  // namespace

int main(int argc, char** argv) { return runProgram(startchart, argc, argv, run); }
