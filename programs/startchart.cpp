// Draws duoworth's result file as the 13 x 13 chart of two-card start
// classes, one SVG file.
#include "StartChart.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "DuoworthFile.hpp"
#include "Program.hpp"
#include "ResultFile.hpp"

namespace {

constexpr ProgramInfo startchart{
    .name = "startchart",
    .summary =
        "Draws the 13 x 13 chart of two-card start classes with their mean win percentage from duoworth's result "
        "file. Pairs are on the diagonal, suited starts above it, offsuit starts below.",
    .reads = "DUOWORTH_TXT, the result file of duoworth (default: duoworth.txt).",
    .resultFile = nullptr,
    .dialogue = false,
    .arguments = "[DUOWORTH_TXT [SVG]]",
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
    };
}

// Every line goes through fileLine, and what close() returns becomes the exit status, so a caller
// must pass it on.
int writeChart(const std::string& target, const std::vector<std::string>& lines) {
    ResultFile chart(startchart.name, target);
    for (const auto& line : lines) chart.fileLine(line);
    return chart.close();
}

// Returns 1 so that a caller can report and leave in one statement. The name passes through
// printable, which shows control bytes as escapes and keeps readable UTF-8.
int failOn(const std::string& name, const std::string& reason) {
    reportError(startchart.name, printable(name, true) + ": " + reason);
    return 1;
}

int drawFile(const std::string& source, const std::string& target) {
    // O_NOCTTY keeps a terminal named as the input from becoming the controlling terminal.
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return failOn(source, std::strerror(errno));
    DuoworthFile file;
    // An empty string means the file was read; otherwise it is the reason to report. The
    // descriptor is closed before the check, so both paths release it.
    const std::string wrong = file.read(fd);
    ::close(fd);
    if (!wrong.empty()) return failOn(source, wrong);
    // The target is touched only here, after the input was read in full: a missing or rejected
    // input leaves an earlier chart as it was.
    return writeChart(target, startChartSvg(file.classes(), fileTexts(source, file.summary())));
}

int run(const std::vector<std::string>& arguments) {
    for (const auto& argument : arguments) {
        // A lone "-" has size 1 and counts as a file name. A file whose name starts with '-' can
        // be given as ./-name.
        if (argument.size() > 1 && argument[0] == '-') {
            return usageError(startchart.name, "unknown option " + printable(argument, true));
        }
    }
    if (arguments.size() > 2) return usageError(startchart.name, "takes at most two names");
    // Each name falls back on its own: with one argument only the source changes, and the chart
    // still goes to startchart.svg.
    return drawFile(arguments.empty() ? "duoworth.txt" : arguments[0],
                    arguments.size() > 1 ? arguments[1] : "startchart.svg");
}

}  // namespace

int main(int argc, char** argv) { return runProgram(startchart, argc, argv, run); }
