// Draws duoworth's result file as the 13 x 13 chart of two-card start
// classes, one SVG file.
#include "chart/StartChart.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "chart/DuoworthFile.hpp"
#include "chart/ExactChart.hpp"
#include "console/Program.hpp"
#include "console/ResultFile.hpp"

using chart::ChartTexts;
using chart::DuoworthFile;
using chart::ExactClasses;
using chart::exactClasses;
using chart::exactTexts;
using chart::printable;
using chart::startChartSvg;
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
        "opponent: from duoworth's result file, or with --exact from the exact values under these rules. Pairs are "
        "on the diagonal, suited starts above it, offsuit starts below.",
    .reads = "DUOWORTH_TXT, the result file of duoworth (default: duoworth.txt); nothing with --exact.",
    .resultFile = nullptr,
    .dialogue = false,
    // The second form on a usage line of its own, as the frame lays out the
    // last one.
    .arguments = "[DUOWORTH_TXT [SVG]]\n       startchart --exact [SVG]",
    .writes = "SVG (default: startchart.svg), as the programs write their result files; nothing to standard output.",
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

int drawFile(const std::string& source, const std::string& target) {
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return failOn(source, std::strerror(errno));
    DuoworthFile file;
    const std::string wrong = file.read(fd);
    ::close(fd);
    if (!wrong.empty()) return failOn(source, wrong);
    return writeChart(target, startChartSvg(file.classes(), fileTexts(source, file.summary())));
}

int drawExact(const std::string& target) {
    const ExactClasses classes = exactClasses();
    return writeChart(target, startChartSvg(classes.percentages, exactTexts(classes)));
}

int run(const std::vector<std::string>& arguments) {
    const bool exact = !arguments.empty() && arguments[0] == "--exact";
    const std::vector<std::string> names(arguments.begin() + (exact ? 1 : 0), arguments.end());
    for (const auto& name : names) {
        if (name.size() > 1 && name[0] == '-') {
            return usageError(startchart.name, "unknown option " + printable(name, true));
        }
    }
    if (exact && names.size() > 1) return usageError(startchart.name, "--exact takes at most one name");
    if (names.size() > 2) return usageError(startchart.name, "takes at most two names");
    const std::string target = names.size() == (exact ? 1 : 2) ? names.back() : "startchart.svg";
    if (exact) return drawExact(target);
    return drawFile(names.empty() ? "duoworth.txt" : names[0], target);
}

}  // namespace

int main(int argc, char** argv) { return runProgram(startchart, argc, argv, run); }
