// The exact values of the statistics programs under these rules or standard
// poker, the check of a run against them, main's values for a card list, and
// the start classes and hands against each other (exact/Commands.hpp).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/FileDescriptor.hpp"
#include "console/Printable.hpp"
#include "console/Program.hpp"
#include "console/Progress.hpp"
#include "console/ReadAll.hpp"
#include "exact/Commands.hpp"
#include "exact/ExactValues.hpp"
#include "exact/HeadsUp.hpp"
#include "exact/RunCheck.hpp"
#include "exact/ValueTables.hpp"
#include "lib/CardListNote.hpp"

using lib::ignoredPiecesNote;
using lib::repeatedCodesNote;

using console::FileDescriptor;
using console::printable;
using console::ProgramInfo;
using console::readAll;
using console::reportError;
using console::runProgram;
using console::usageError;

namespace {

// Turns the command line into one action and an exit status. runProgram hands the arguments to
// run, which compares the first with the known words in a fixed order and leaves the calculation
// to the exact library, whose results go to standard output. check has a longer path: it chooses a
// file or standard input, reads the text through readRun and then has it judged. Unrecognised
// words go through echoed before they appear in a message. LateProgress holds the state shared by
// the progress callbacks of one runCommand call.
constexpr ProgramInfo exactodds{
    .name = "exactodds",
    .summary =
        "Without arguments, an overview of the commands with an example each. The exact expected value of every "
        "number the statistics programs print (PROGRAM: twinodds, wintally, handcensus, duotally, duowinners or "
        "duoworth; all: all six), with its standard deviation at the program's deal counts. \"main CARDS\": main's "
        "three values for a card list, heads-up exact; with only seat "
        "1's "
        "two cards listed, three players exact and five estimated (every flop, seats 2 and 3 at random, 4 and 5 "
        "counted over all their pairs) to the standard error of 10^7 random deals; otherwise three and five "
        "players exact when few cards are open, else estimated from 10^7 deals. \"check PROGRAM [FILE]\": a run's "
        "result file (FILE, default the program's file here; - for standard input) against the exact values; "
        "status 0 when every number is within a bound that an honest run fails less than once in a million, 1 when "
        "one is not, 2 when the file is not in the program's form or cannot be read, or the table cannot be written. "
        "\"classes\": the 169 start classes against one "
        "random "
        "hand, exact, every full board (--board flop: every flop); equity is win + tie / 2 in standard poker, and "
        "win under these rules, where the random hand sits later and takes every tie. "
        "\"versus HAND HAND...\": two to six hands against each other over every deal of the open cards, exact when "
        "there are at most 3*10^8 deals, otherwise a Monte Carlo estimate from 10^7 random deals with its standard "
        "error; win, tie and equity per hand, seats in the order typed. A HAND is random or a list of items separated "
        "by "
        "commas, blanks after them in one quoted argument (\"AKs, QQ\"): two cards as rank and suit (AsKs, Th9h; "
        "ranks 23456789TJQKA, suits shdc) or, as the whole hand, in the programs' codes (SA,SK); a class (AKs "
        "suited, AKo offsuit, AK either, TT a pair); a class and those above it (TT+, A2s+); the classes from one "
        "to another (22-55, 99-22, AQs-A8s, KTo-K7o); a rank with every other rank (Ax, Axs, Axo); any of these "
        "with a weight in percent, each of its pairs dealt with that share of a full pair's chance (QQ@50, "
        "AKs@25). Letters in either case (aks, tt+). A pair in two items counts once; two weights for it, or a "
        "hand whose every weight is 0, are refused. --board CARDS (up to five) and --dead CARDS take cards in "
        "either form. Hands that cannot all be dealt at once, or too few cards "
        "left for them and the board, get one line and status 2. A question longer than a second shows a progress "
        "line on a terminal. --rules standard|these: standard poker (equal hands split the pot) "
        "or these rules (the default; equal values go to the later seat). \"--rules standard [PROGRAM]\": the "
        "programs' "
        "experiments judged by standard poker: handcensus' shares with the seven-card counts, wintally's winners (a "
        "split pot under the name both hands share), every start's win, tie and equity on the flop.",
    .reads = "the result file or standard input, for check.",
    .resultFile = nullptr,
    .dialogue = false,
    .arguments =
        "[all | PROGRAM | main CARDS | check PROGRAM [FILE]]\n       exactodds classes [--rules standard|these] "
        "[--board flop|full]\n       exactodds versus HAND HAND... [--board CARDS] [--dead CARDS] "
        "[--rules standard|these]\n       exactodds --rules standard|these [PROGRAM]",
    .ioErrorStatus = 2,
};

// An argument as an error message shows it: any byte a terminal would not
// show as itself escaped.
std::string echoed(const std::string& argument) { return printable(argument, true); }

// Compares with the same list that "all" walks through, so a name is accepted here exactly when
// "all" prints its values. The match is case-sensitive and on the whole name.
bool isStatisticsProgram(const std::string& name) {
    for (const auto& program : exact::statisticsPrograms()) {
        if (program == name) return true;
    }
    return false;
}

// A run's text from a file, or from standard input for "-"; "" or what
// stopped the reading.
std::string readRun(const std::string& name, std::string& text) {
    // For "-" nothing is opened and the wrapper holds -1; the read below then takes STDIN_FILENO
    // directly, so the wrapper never holds standard input.
    const FileDescriptor file(name == "-" ? -1 : ::open(name.c_str(), O_RDONLY | O_CLOEXEC));
    // The test of the name has to come along with the test of the descriptor, because -1 is the
    // expected state for "-" and an error for a file. errno is read at once, before another call
    // can change it.
    if (name != "-" && !file) return std::strerror(errno);
    exact::RunText run;
    // Each block of bytes goes straight into run, and what take returns goes back to readAll. The
    // text is handed over even after an early stop, so a caller must look at the returned message
    // before using it.
    std::string stopped =
        readAll(name == "-" ? STDIN_FILENO : file.get(), [&run](std::string_view bytes) { return run.take(bytes); });
    text = run.text();
    return stopped;
}

// arguments[0] is the word "check" itself, so two entries mean PROGRAM alone and three mean
// PROGRAM and FILE. Bad arguments are refused before a file is opened; a failed read gives status
// 2, and otherwise the status is the one checkRun decided.
int check(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) return usageError(exactodds.name, "check takes PROGRAM [FILE]");
    if (arguments.size() > 3) {
        return usageError(exactodds.name,
                          "unexpected argument after the file " + echoed(arguments[2]) + ": " + echoed(arguments[3]));
    }
    const std::string& program = arguments[1];
    if (!isStatisticsProgram(program)) return usageError(exactodds.name, "no statistics program: " + echoed(program));
    // A typed file name wins. Without one, "check duotally" reads duotally.txt in the current
    // folder, and "check twinodds" reads standard input.
    const std::string file = arguments.size() == 3 ? arguments[2] : program == "twinodds" ? "-" : program + ".txt";
    const std::string shown = file == "-" ? "standard input" : echoed(file);
    // Without this test a bare "check twinodds" at a terminal would sit waiting for typed input.
    // It applies only to the default: someone who types "-" as the file may still enter the text
    // by hand.
    if (arguments.size() == 2 && file == "-" && ::isatty(STDIN_FILENO) == 1) {
        reportError(exactodds.name, "check twinodds reads twinodds' output, piped in or from a file, not a terminal");
        return 2;
    }
    std::string text;
    const std::string stopped = readRun(file, text);
    if (!stopped.empty()) {
        // A message that begins with "line " already tells a place in the input, so only the
        // source's name goes before it. Other messages, such as the system's text for a missing
        // file, need "cannot read" to make a sentence.
        const bool where = stopped.starts_with("line ");
        reportError(exactodds.name, (where ? shown + ": " : "cannot read " + shown + ": ") + stopped);
        return 2;
    }
    // Status 2 is the one outcome that needs a message here, built from outcome.where; the other
    // statuses are passed on as they are.
    const exact::CheckOutcome outcome = exact::checkRun(program, text, std::cout);
    if (outcome.status == 2)
        reportError(exactodds.name, shown + ": " + outcome.where + " (not " + program + "'s form)");
    return outcome.status;
}

// The progress line of a question that takes longer than a second, from
// then on: quick questions print their answer with nothing before it.
class LateProgress {
public:
    // Takes the work done so far, not the step since the last call. Reaching the total removes the
    // line, and a total of 0 counts as reached at once, so it never opens one. A later task may
    // report to the same object and open a new line.
    void operator()(const std::string& task, double done, double total) {
        if (done >= total) {
            line_.reset();
            return;
        }
        if (line_) {
            // advance gets the difference between two reports: after 100 and then 250 it is told
            // 150.
            line_->advance(done - shown_);
        } else if (console::Progress::Clock::now() - started_ >= std::chrono::seconds(1)) {
            // The line starts with the work already done and the original start time, so the
            // second that passed without a line is not lost from its figures.
            line_.emplace(task, total, done, started_);
        }
        // Kept up to date even while no line exists. The report that opens the line stores its own
        // amount here, so the next advance does not count that work twice.
        shown_ = done;
    }

private:
    // Set when the object is created, so the one-second wait runs from there and not from the
    // first report.
    console::Progress::Clock::time_point started_ = console::Progress::Clock::now();
    std::optional<console::Progress> line_;
    double shown_ = 0;
};

// What a bare exactodds prints: every command with an example, each a
// command line that runs as it stands (check in a folder with a run's
// file), in place of the six tables' four thousand lines.
void printOverview(std::ostream& out) {
    // The first text of each pair leaves out the program's name, which the loop puts before it;
    // the second is printed on the line below, indented further.
    const std::pair<const char*, const char*> commands[] = {
        {"all", "every statistics program's exact values (about 4000 lines)"},
        {"duotally", "one program's (twinodds, wintally, handcensus, duowinners, duoworth)"},
        {"check duotally", "a run's result file, here duotally.txt, checked against them"},
        {"main DQ,DJ,CA,CK", "main's three values for a card list"},
        {"classes --rules standard", "the 169 start classes against one random hand (--board flop: on the flop)"},
        {"versus AsKs QdQc --board 2c3c4c", "two to six hands, classes or ranges against each other"},
        {"--rules standard handcensus", "a program's experiment judged by standard poker"},
    };
    out << "exactodds: the exact values of the statistics programs' numbers, the check of a" << std::endl
        << "run, and exact odds under these rules or standard poker. For example:" << std::endl;
    for (const auto& [command, what] : commands) {
        out << "  exactodds " << command << std::endl << "      " << what << std::endl;
    }
    out << "exactodds --help tells every option." << std::endl;
}

// Each branch returns, so the order of the tests decides what a word means: "all", "check", the
// commands that isCommand knows, "main", and last a program's name. What is left after that is
// reported as unknown.
int run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        printOverview(std::cout);
        return 0;
    }
    if (arguments[0] == "all") {
        if (arguments.size() > 1)
            return usageError(exactodds.name, "unexpected argument after all: " + echoed(arguments[1]));
        // The tables come one after another in the list's order, each written to standard output
        // by its own call.
        for (const auto& program : exact::statisticsPrograms()) exact::printValues(program, std::cout);
        return 0;
    }
    if (arguments[0] == "check") return check(arguments);
    if (exact::isCommand(arguments[0])) {
        // Created right before the command so that its clock measures this question, and it
        // outlives the call that reports to it.
        LateProgress progress;
        // The command receives the whole argument list, its own name included. The callback holds
        // progress by reference, so that all reports share one start time and one line however
        // often the callback itself is copied.
        const exact::CommandOutcome outcome = exact::runCommand(
            arguments, std::cout,
            [&progress](const std::string& task, double done, double total) { progress(task, done, total); });
        // The message names the arguments at fault among plain words.
        return outcome.usageError.empty() ? outcome.status : usageError(exactodds.name, echoed(outcome.usageError));
    }
    if (arguments[0] == "main") {
        if (arguments.size() == 1) return usageError(exactodds.name, "main takes one card list");
        if (arguments.size() > 2)
            return usageError(exactodds.name, "unexpected argument after the card list: " + echoed(arguments[2]));
        // As main names them, on standard error.
        for (const auto& note : {ignoredPiecesNote(arguments[1]), repeatedCodesNote(arguments[1])}) {
            if (!note.empty()) reportError(exactodds.name, note);
        }
        exact::printHeadsUp(arguments[1], std::cout);
        return 0;
    }
    if (!isStatisticsProgram(arguments[0]))
        return usageError(exactodds.name, "unknown program: " + echoed(arguments[0]));
    if (arguments.size() > 1) {
        // The program's name needs no escaping here, since it has just matched a known name; the
        // extra argument may hold any bytes and does.
        return usageError(exactodds.name, "unexpected argument after " + arguments[0] + ": " + echoed(arguments[1]));
    }
    exact::printValues(arguments[0], std::cout);
    return 0;
}

}  // namespace

// run is passed as a function, so runProgram decides when and whether it is called, and its result
// becomes the exit status.
int main(int argc, char** argv) { return runProgram(exactodds, argc, argv, run); }
