// Draws the 13 x 13 chart of two-card start classes as one SVG file: from
// duoworth's result file, or with --exact from the exact values under these
// rules or standard poker.
#include "chart/StartChart.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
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
using exact::RuleSet;

namespace {

// The defaults named in these texts are set apart from them, in run: startchart.svg, duoworth.txt,
// these rules and the three-card board. Whoever changes one there must change it here too.
constexpr ProgramInfo startchart{
    .name = "startchart",
    .summary =
        "Draws the 13 x 13 chart of two-card start classes with their mean win percentage against one opponent: from "
        "duoworth's result file (on the flop, under these rules), or with --exact from the exact values of the game "
        "chosen as for exactodds classes: --rules these (the default) or standard, --cards 5 (the default, "
        "duoworth's game: five cards each, every flop with no turn or river; also --board flop) or --cards 7 "
        "(seven cards each, every full board; also --board full). Options go in any order, as --option value or "
        "--option=value. Under these rules a cell is the start's win percentage, the "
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
    .arguments = "[DUOWORTH_TXT [SVG]]\n       startchart --exact [--rules standard|these] [--cards 5|7] [SVG]",
    .writes =
        "SVG (default: startchart.svg; never the input file), as the programs write their result files; nothing "
        "to standard output.",
};

// The name after its last '/'.
std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Only the last part of the source path goes on the chart, so runs/duoworth.txt shows as
// duoworth.txt; a name without a slash stays whole, since npos + 1 wraps to 0. The name is
// escaped, the summary joined on as it comes.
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

// Callers pass the finished lines, so the target is not opened until the whole chart has been
// computed. What close() returns becomes the exit status.
int writeChart(const std::string& target, const std::vector<std::string>& lines) {
    ResultFile chart(startchart.name, target);
    for (const auto& line : lines) chart.fileLine(line);
    return chart.close();
}

// Returns the exit status as well, so that a caller can report and leave in one statement. The
// name is escaped here; the reason is printed as given.
int failOn(const std::string& name, const std::string& reason) {
    reportError(startchart.name, printable(name, true) + ": " + reason);
    return 1;
}

// Whether the target names the file open on the descriptor, through any
// links: writing the chart would overwrite the data it is drawn from.
bool isTheInput(int fd, const std::string& target) {
    struct stat input {};
    struct stat output {};
    // Inode numbers are unique only within one device, so both must match. A target that does not
    // exist yet fails stat and counts as a different file, the usual case on a first run.
    return ::fstat(fd, &input) == 0 && ::stat(target.c_str(), &output) == 0 && input.st_dev == output.st_dev &&
           input.st_ino == output.st_ino;
}

// The file is opened once, and both the comparison with the target and the reading use that
// descriptor, so the file checked is the file read even if its name is pointed elsewhere
// meanwhile.
int drawFile(const std::string& source, const std::string& target) {
    // O_NOCTTY keeps a terminal named as the source from becoming the controlling terminal.
    const FileDescriptor fd(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd) return failOn(source, std::strerror(errno));
    if (isTheInput(fd.get(), target)) {
        reportError(startchart.name,
                    "cannot write " + printable(target, true) + ": it is the input file " + printable(source, true));
        return 1;
    }
    DuoworthFile file;
    // An empty string means the file was read; otherwise it holds the reason, and no chart is
    // written.
    const std::string wrong = file.read(fd.get());
    if (!wrong.empty()) return failOn(source, wrong);
    return writeChart(target, startChartSvg(file.classes(), fileTexts(source, file.summary())));
}

// Here cards counts the board, 3 or 5, not the five or seven cards each player has. Only these
// rules on the flop take the first branch; standard poker on either board and these rules over the
// full board go through classChart.
int drawExact(const std::string& target, RuleSet game, int cards) {
    if (game != RuleSet::Standard && cards == 3) {
        // One result supplies both the percentages and the texts, so that the two describe the
        // same computation.
        const ExactClasses classes = exactClasses();
        return writeChart(target, startChartSvg(classes.percentages, exactTexts(classes)));
    }
    return writeChart(target, startChartSvg(classChart(game, cards), classTexts(game, cards)));
}

// A missing or wrong value: what the option takes.
const char* takes(const std::string& option) {
    if (option == "--rules") return "--rules takes standard or these";
    if (option == "--cards") return "--cards takes 5 or 7";
    return "--board takes flop or full";
}

int run(const std::vector<std::string>& given) {
    // "--" ends the options, so that a name may start with '-'.
    std::vector<std::string> arguments = given;
    std::vector<std::string> names;
    // Names are copied out before the erase, which drops the "--" and all after it, so the parser
    // never sees them. Only the first "--" counts: a later one is itself a name.
    if (const auto end = std::find(arguments.begin(), arguments.end(), "--"); end != arguments.end()) {
        names.assign(end + 1, arguments.end());
        arguments.erase(end, arguments.end());
    }
    CLI::App app{"", startchart.name};
    // Called without a name, this removes CLI11's own help flag, leaving -h and --help free to be
    // added below as ordinary flags.
    app.set_help_flag();
    // File names and unknown options are then left in remaining() instead of raising an error; the
    // loop over it tells them apart.
    app.allow_extras();
    // Flags bound to an int count their occurrences, which is how a second --exact is noticed
    // further down.
    int exact = 0;
    int help = 0;
    int version = 0;
    std::string rules;
    std::string cardsText;
    std::string board;
    app.add_flag("--exact", exact);
    app.add_flag("-h,--help", help);
    app.add_flag("--version", version);
    app.add_option("--rules", rules);
    app.add_option("--cards", cardsText);
    app.add_option("--board", board);
    try {
        // CLI11 takes a vector's arguments from its back, so they go in reversed: --cards 7 is
        // passed as 7, --cards.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // This leans on the wording of CLI11's messages: the option's name stands before the first
        // colon, and "At Most" marks one given more often than allowed. Check both when the
        // library is updated.
        const std::string what = error.what();
        const std::string option = what.substr(0, what.find(':'));
        if (what.find("At Most") != std::string::npos) return usageError(startchart.name, option + " given twice");
        return usageError(startchart.name, takes(option));
    }
    if (help != 0 || version != 0) {
        std::string other;
        // Searches the arguments as given, not the shortened copy, so that a name after "--" can
        // be quoted too. For --help chart.svg the error names chart.svg.
        for (const std::string& argument : given) {
            if (other.empty() && argument != "-h" && argument != "--help" && argument != "--version") other = argument;
        }
        return usageError(startchart.name, std::string(help != 0 ? "--help" : "--version") +
                                               " takes no other arguments: " + printable(other, true));
    }
    std::vector<std::string> words;
    // A lone "-" passes as a name, while -x is refused. Names from after "--" are added only once
    // this loop is done, or their dash would get them refused here.
    for (const std::string& extra : app.remaining()) {
        if (extra.size() > 1 && extra[0] == '-')
            return usageError(startchart.name, "unknown option " + printable(extra, true));
        words.push_back(extra);
    }
    words.insert(words.end(), names.begin(), names.end());
    if (exact > 1) return usageError(startchart.name, "--exact given twice");
    // Left empty until an option sets them, so that a default is not mistaken for a choice when
    // --cards and --board are compared.
    std::optional<RuleSet> game;
    std::optional<int> cards;
    // The pointer tells which option a turn of the loop is for. The game options are refused
    // without --exact, since a chart drawn from a file takes its values from that file.
    for (const auto& [option, value] : {std::pair{"--rules", &rules}, {"--cards", &cardsText}, {"--board", &board}}) {
        if (app.count(option) == 0) continue;
        if (exact == 0) return usageError(startchart.name, std::string(option) + " goes with --exact");
        if (value == &rules) {
            game = exact::ruleSetNamed(rules);
            if (!game) return usageError(startchart.name, takes(option));
            continue;
        }
        // Both options are turned into the number of board cards: two of a player's cards are the
        // start, so --cards 5 means 3 and --cards 7 means 5, like flop and full. Zero marks a
        // value not recognised.
        int named = 0;
        if (value == &cardsText && (cardsText == "5" || cardsText == "7")) named = cardsText == "5" ? 3 : 5;
        if (value == &board && (board == "flop" || board == "full")) named = board == "flop" ? 3 : 5;
        if (named == 0) return usageError(startchart.name, takes(option));
        // Saying the same thing twice is accepted: --cards 5 with --board flop gives 3 both times.
        // With --board full it is 3 against 5, and refused.
        if (cards && *cards != named) return usageError(startchart.name, "--cards and --board name different games");
        cards = named;
    }
    if (exact != 0 && words.size() > 1) {
        return usageError(startchart.name, "--exact takes at most one name: " + printable(words[1], true));
    }
    if (words.size() > 2) return usageError(startchart.name, "takes at most two names: " + printable(words[2], true));
    // With --exact there is no input, so a single name is the target; without it a single name is
    // the source, and the chart goes to startchart.svg. The name counts are checked above, so
    // back() is the target whenever it is used.
    const std::string target = words.size() == (exact != 0 ? 1U : 2U) ? words.back() : "startchart.svg";
    if (exact != 0) return drawExact(target, game.value_or(RuleSet::These), cards.value_or(3));
    return drawFile(words.empty() ? "duoworth.txt" : words[0], target);
}

}  // namespace

int main(int argc, char** argv) { return runProgram(startchart, argc, argv, run); }
