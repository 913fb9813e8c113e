// The exact values of the statistics programs under these rules or standard
// poker, the check of a run against them, main's values for a card list, and
// the start classes and hands against each other: exactodds' command line,
// parsed by CLI11, each command with its own --help.
#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Printers.hpp"
#include "catalog/Programs.hpp"
#include "console/FileDescriptor.hpp"
#include "console/Printable.hpp"
#include "console/Program.hpp"
#include "console/Progress.hpp"
#include "console/ReadAll.hpp"
#include "exact/check/RunCheck.hpp"
#include "exact/tables/ExactValues.hpp"
#include "exact/tables/VersusAnswer.hpp"
#include "exact/walks/Workers.hpp"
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
using exact::RuleSet;

namespace {

// The name here heads the usage and error messages below, and main hands the whole record to
// runProgram. The summary repeats defaults and limits that the code sets elsewhere, such as
// --cards 7 and the status numbers of check, so they have to be changed together.
constexpr ProgramInfo tool{
    .name = "exactodds",
    .summary =
        "Without arguments, an overview of the commands with an example each. The exact expected value of every "
        "number the statistics programs print (PROGRAM: twinodds, wintally, handcensus, duotally, duowinners or "
        "duoworth; all: all six), with its standard deviation at the program's deal counts. \"main CARDS\": main's "
        "three values for a card list, heads-up exact; with only seat 1's two cards listed, three players exact and "
        "five estimated (every flop, seats 2 and 3 at random, 4 and 5 counted over all their pairs) to the standard "
        "error of 10^7 random deals; otherwise three and five players exact when few cards are open, else estimated "
        "from 10^7 deals. \"check PROGRAM [FILE]\": a run's result file (FILE, default the program's file here; - "
        "for standard input) against the exact values; status 0 when every number is within a bound that an honest "
        "run fails less than once in a million, 1 when one is not, 2 when the file is not in the program's form or "
        "cannot be read, or the table cannot be written. \"classes\": the 169 start classes against one random "
        "hand, exact, seven cards each (--cards 7, the default: every full board) or five (--cards 5: every flop, "
        "no turn or river, the programs' game); equity is win + tie / 2 in standard poker, and win under these "
        "rules, where the random hand sits later and takes every tie. \"versus HAND HAND...\": two to six hands "
        "against each other, win, tie and equity per hand, seats in the order typed; exactodds versus --help tells "
        "its hands, its cards and when it counts or estimates. --rules standard|these: standard poker (equal hands "
        "split the pot) or these rules (the default; equal values go to the later seat). \"--rules standard "
        "[PROGRAM]\": the programs' experiments judged by standard poker: handcensus' shares with the seven-card "
        "counts, wintally's winners (a split pot under the name both hands share), every start's win, tie and "
        "equity on the flop. --threads N: the workers of classes, versus and the tables (default: one for each "
        "processor it may run on). --format text|csv|json: the tables of the programs, main, classes and versus as "
        "text (the default), CSV or JSON. Options go anywhere after the command, as --option value or --option=value; "
        "each "
        "command has its own --help. Put -- before a FILE that starts with a dash.",
    .reads = "the result file or standard input, for check.",
    .resultFile = nullptr,
    .dialogue = false,
    .arguments =
        "[all | PROGRAM | main CARDS | check PROGRAM [FILE]]\n"
        "       exactodds classes [--rules standard|these] [--cards 5|7]\n"
        "       exactodds versus HAND HAND... [OPTIONS]\n"
        "       exactodds --rules standard|these [PROGRAM]",
    .ioErrorStatus = 2,
};

// A command's --help: its usage lines, then what it does.
struct CommandHelp {
    // run compares this with the command typed, so it must be spelled as the command is registered
    // there. The entry for the tables is the exception: "PROGRAM" is no command, and run picks
    // that help by testing the name.
    const char* name;
    // Printed without wrapping, so a long usage carries its own line breaks and indents.
    const char* usage;  // after "Usage: exactodds "
    const char* summary;
};

// Shared by "all" and the six program commands, which take the same options.
constexpr CommandHelp tablesHelp{
    "PROGRAM",
    "PROGRAM | all [--rules standard|these] [--threads N]\n         [--format text|csv|json]",
    "The exact expected value of every number a statistics program prints (twinodds, wintally, handcensus, "
    "duotally, duowinners or duoworth; all: all six), with its standard deviation at the program's deal counts. "
    "--rules standard: the program's experiment judged by standard poker. --threads N: the workers that count. "
    "--format csv or json: the tables as CSV or JSON, each line's exact value and standard deviation to full "
    "precision.",
};

constexpr CommandHelp mainHelp{
    "main",
    "main CARDS [--format text|csv|json]",
    "main's three values for a card list (the programs' codes, e.g. S6,DA): seat 1's win percentage against one, "
    "two and four opponents on the flop that a run of 3000 deals estimates, with its spread; heads-up exact, three "
    "and five players exact when few cards are open, else estimated.",
};

// --rules these is listed because checkCommand accepts it as the default spelled out; standard is
// refused there.
constexpr CommandHelp checkHelp{
    "check",
    "check PROGRAM [FILE] [--rules these]",
    "A run's result file (FILE, default the program's file here, twinodds' standard input; - for standard input; "
    "put -- before a FILE that starts with a dash) against the exact values under these rules, the rules the "
    "programs play: every number beside its exact value, its distance in standard deviations and the distances "
    "its line accepts, then one verdict. Status 0 when every number is within a bound that an honest run fails "
    "less than once in a million, 1 when one is not, 2 when the file is not in the program's form or cannot be "
    "read, or the table cannot be written.",
};

// The --board here takes flop or full and is a synonym of --cards; under versus the same option
// takes cards.
constexpr CommandHelp classesHelp{
    "classes",
    "classes [--rules standard|these] [--cards 5|7] [--threads N]\n         [--format text|csv|json]",
    "The 169 start classes, each against one random hand, exact. --cards 7 (the default; also --board full): "
    "seven cards each, every full board. --cards 5 (also --board flop): five cards each, every flop with no turn "
    "or river, the statistics programs' game. Equity is win + tie / 2 in standard poker, and win under these "
    "rules (the default), where the random hand sits later and takes every tie.",
};

// The default of 10^7 deals and the limit of 3*10^8 are written out as text, while the code here
// passes no such numbers on: whoever changes them in the library must change them here.
constexpr CommandHelp versusHelp{
    "versus",
    "versus HAND HAND... [--board CARDS] [--dead CARDS]\n"
    "         [--cards 5|7] [--rules standard|these] [--threads N]\n"
    "         [--exact | --estimate [--deals N] [--seed S]] [--format text|csv|json]",
    "Two to six hands against each other over every deal of the open cards: win, tie and equity per hand, seats "
    "in the order typed. A HAND is random or a list of items separated by commas, blanks after them in one "
    "quoted argument (\"AKs, QQ\"): two cards as rank and suit (AsKs, Th9h; ranks 23456789TJQKA, suits shdc) or, "
    "as the whole hand, in the programs' codes (SA,SK); a class (AKs suited, AKo offsuit, AK either, TT a pair); "
    "a class and those above it (TT+, A2s+); the classes from one to another (22-55, 99-22, AQs-A8s, KTo-K7o); a "
    "rank with every other rank (Ax, Axs, Axo); any of these with a weight in percent, each of its pairs dealt "
    "with that share of a full pair's chance (QQ@50, AKs@25). Letters in either case (aks, tt+). A pair in two "
    "items counts once; two weights for it, or a hand whose every weight is 0, are refused. --board CARDS and "
    "--dead CARDS take cards in either form. --cards 7 "
    "(the default): seven cards each, a board of five; --cards 5: five cards each, the board stops at three. By "
    "default every deal is counted when the boards left once suits no hand tells apart are taken as one, times "
    "the pairs judged and the choices of the hands' pairs combined on each board, are at most 3*10^8, and always for "
    "one hand against a random one with no board and no dead card; otherwise a Monte "
    "Carlo estimate from 10^7 random deals, each number with its standard error. --exact: every deal counted, whatever "
    "it costs. --estimate: a Monte Carlo estimate, from N "
    "deals (--deals, default 10^7); with --seed S the same estimate each time. Hands that cannot all be dealt at "
    "once, or too few cards left for them and the board, get one line and status 2. A question longer than a "
    "second shows a progress line on a terminal.",
};

// The usage goes out as it stands, and only the summary is wrapped, with an empty indent in place
// of the default two blanks so that it reads as a plain paragraph.
void printCommandHelp(const CommandHelp& help) {
    std::cout << "Usage: exactodds " << help.usage << std::endl << std::endl;
    exactodds::printWrapped(std::cout, help.summary, "");
}

// An argument as an error message shows it: any byte a terminal would not
// show as itself escaped.
std::string echoed(const std::string& argument) { return printable(argument, true); }

// "all" is not among these names, so check refuses it. check also relies on this test before it
// looks the name up in the catalog and dereferences the result.
bool isStatisticsProgram(const std::string& name) {
    for (const auto& program : exact::statisticsPrograms()) {
        if (program == name) return true;
    }
    return false;
}

// A run's text from a file, or from standard input for "-"; "" or what
// stopped the reading.
std::string readRun(const std::string& name, std::string& text) {
    // For "-" the wrapper gets -1 instead of descriptor 0, so standard input is not handed to it,
    // and the test for a failed open below has to leave that name out. O_CLOEXEC keeps the file
    // from being inherited by a program started with exec.
    const FileDescriptor file(name == "-" ? -1 : ::open(name.c_str(), O_RDONLY | O_CLOEXEC));
    if (name != "-" && !file) return std::strerror(errno);
    exact::RunText run;
    // The bytes go to the run piece by piece, and what take returns is passed back to readAll. The
    // returned text may therefore be a fault in the run's contents as well as a failed read; check
    // tells the two apart by how the message begins.
    std::string stopped =
        readAll(name == "-" ? STDIN_FILENO : file.get(), [&run](std::string_view bytes) { return run.take(bytes); });
    text = run.text();
    return stopped;
}

// The arguments are tested first, then the text is read, then judged, so a mistake in the command
// is reported before any file is opened. A run that was judged returns the status judgeRun gave
// it, which becomes this command's own.
int check(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return usageError(tool.name, "check takes PROGRAM [FILE]");
    if (arguments.size() > 2) {
        return usageError(tool.name,
                          "unexpected argument after the file " + echoed(arguments[1]) + ": " + echoed(arguments[2]));
    }
    const std::string& program = arguments[0];
    if (!isStatisticsProgram(program)) return usageError(tool.name, "no statistics program: " + echoed(program));
    // By default the program's result file; twinodds writes none, so its
    // output is read from standard input.
    const char* resultFile = catalog::entry(*catalog::programNamed(program)).resultFile;
    // A file on the command line wins. Otherwise a program without a result file reads standard
    // input, and the others their own file: "check duotally" reads duotally.txt in the current
    // folder.
    const std::string file = arguments.size() == 2 ? arguments[1] : resultFile == nullptr ? "-" : resultFile;
    const std::string shown = file == "-" ? "standard input" : echoed(file);
    // This stops a bare "check twinodds" from waiting silently for typed input. A "-" given by the
    // user is taken at its word, even on a terminal.
    if (arguments.size() == 1 && file == "-" && ::isatty(STDIN_FILENO) == 1) {
        reportError(tool.name, "check twinodds reads twinodds' output, piped in or from a file, not a terminal");
        return 2;
    }
    std::string text;
    const std::string stopped = readRun(file, text);
    if (!stopped.empty()) {
        const bool where = stopped.starts_with("line ");
        reportError(tool.name, (where ? shown + ": " : "cannot read " + shown + ": ") + stopped);
        return 2;
    }
    const exact::CheckedRun run = exact::judgeRun(program, text);
    // Status 2 means the text could not be judged, so there is no table to print; the reason goes
    // out as an error instead.
    if (run.outcome.status == 2) {
        reportError(tool.name, shown + ": " + run.outcome.where + " (not " + program + "'s form)");
        return 2;
    }
    exactodds::printCheck(run, std::cout);
    return run.outcome.status;
}

// The progress line of a question that takes longer than a second, from
// then on: quick questions print their answer with nothing before it.
class LateProgress {
public:
    // `done` is the total so far, not a step. If 10 are done at 0.4 seconds, nothing shows; if 30
    // are done at 1.2 seconds, the line opens at 30; at 45 it advances by 15.
    void operator()(const std::string& task, double done, double total) {
        // Finished work closes the line, if one was opened, before the answer is printed. A
        // question finished within the first second leaves no trace.
        if (done >= total) {
            line_.reset();
            return;
        }
        if (line_) {
            line_->advance(done - shown_);
        } else if (console::Progress::Clock::now() - started_ >= std::chrono::seconds(1)) {
            // The line gets the work already done and the original start time, so the first second
            // counts in what it shows.
            line_.emplace(task, total, done, started_);
        }
        // Recorded in the same call that opens the line, so the first advance adds just what came
        // after the opening.
        shown_ = done;
    }

private:
    // The second runs from construction, so the object must be made right before the question is
    // asked.
    console::Progress::Clock::time_point started_ = console::Progress::Clock::now();
    std::optional<console::Progress> line_;
    double shown_ = 0;
};

// What a bare exactodds prints: every command with an example, each a
// command line that runs as it stands (check in a folder with a run's
// file), in place of the six tables' four thousand lines.
void printOverview(std::ostream& out) {
    // These lines are printed as typed commands, so an option or command renamed in run has to be
    // renamed here too.
    const std::pair<const char*, const char*> commands[] = {
        {"all", "every statistics program's exact values (about 4000 lines)"},
        {"duotally", "one program's (twinodds, wintally, handcensus, duowinners, duoworth)"},
        {"check duotally", "a run's result file, here duotally.txt, checked against them"},
        {"main DQ,DJ,CA,CK", "main's three values for a card list"},
        {"classes --rules standard", "the 169 start classes against one random hand (--cards 5: on the flop)"},
        {"versus AsKs QdQc --board 2c3c4c", "two to six hands, classes or ranges against each other"},
        {"--rules standard handcensus", "a program's experiment judged by standard poker"},
    };
    out << "exactodds: the exact values of the statistics programs' numbers, the check of a" << std::endl
        << "run, and exact odds under these rules or standard poker. For example:" << std::endl;
    for (const auto& [command, what] : commands) {
        out << "  exactodds " << command << std::endl << "      " << what << std::endl;
    }
    out << "exactodds --help tells every option; exactodds COMMAND --help each command's." << std::endl;
}

// A whole number from `least` to `most`, or nothing.
std::optional<std::uint64_t> wholeNumber(const std::string& text, std::uint64_t least, std::uint64_t most) {
    std::uint64_t value = 0;
    // from_chars skips no blanks and takes no sign for an unsigned value. Empty text and numbers
    // beyond 64 bits come back as an error, and the test of `end` refuses text left over: "12x"
    // stops at the x. So "+5", " 5" and "1e7" are all refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) return {};
    return value;
}

// The command line as read: the options, each command's words, and what
// CLI11 could not place.
struct CommandLine {
    // In the text options an empty string means not given; the readers below then leave the
    // caller's default as it is. They stay text until a command reads them, so that the error can
    // show what was typed.
    std::string rules;
    std::string threads;
    std::string format;
    bool help = false;
    bool version = false;
    std::string cards;
    // Kept apart from `board`, because --board means a different thing under classes and under
    // versus.
    std::string classesBoard;
    std::string board;
    std::string dead;
    bool exact = false;
    bool estimate = false;
    std::string deals;
    std::string seed;
    // Filled in three steps by run: the words CLI11 placed, those it left over, and those after
    // "--".
    std::vector<std::string> words;  // the words after the command's name
};

// One message of what CLI11 refused: an option without its value, or given
// twice.
std::string refusal(const CLI::ParseError& error) {
    // This depends on the wording of CLI11's messages: the option's name is what stands before the
    // first colon, and without a colon the whole message. After an update of the library these
    // searches need checking; a message that matches neither goes out unchanged.
    std::string what = error.what();
    const std::string option = what.substr(0, what.find(':'));
    if (what.find("required") != std::string::npos && what.find("missing") != std::string::npos)
        return option + " takes a value";
    if (what.find("At Most") != std::string::npos) return option + " given twice";
    return what;
}

// The options' values checked: what is wrong, in one line, or "".
std::string readGame(const CommandLine& line, RuleSet& game) {
    // An empty result means no error, whether or not the option was given. `game` changes only
    // when the name is known, so the caller sets the default beforehand.
    if (line.rules.empty()) return "";
    const auto named = exact::ruleSetNamed(line.rules);
    if (!named) return "--rules takes standard or these, not " + echoed(line.rules);
    game = *named;
    return "";
}

std::string readFormat(const CommandLine& line, exactodds::Format& format) {
    if (line.format.empty()) return "";
    const auto named = exactodds::formatNamed(line.format);
    if (!named) return "--format takes text, csv or json, not " + echoed(line.format);
    format = *named;
    return "";
}

// Unlike the other readers, this one acts at once and sets the number of workers for the whole
// process, so run calls it before a command starts to count. Without the option the library's own
// default stays.
std::string readThreads(const CommandLine& line) {
    if (line.threads.empty()) return "";
    const auto count = wholeNumber(line.threads, 1, 256);
    if (!count) return "--threads takes a whole number from 1 to 256, not " + echoed(line.threads);
    exact::setWorkers(static_cast<unsigned>(*count));
    return "";
}

// --cards 5|7, or for classes its synonym --board flop|full.
std::string readCards(const CommandLine& line, bool classes, int& cards) {
    if (!line.cards.empty()) {
        // Compared as text, so "07" or "5.0" is refused as well.
        if (line.cards != "5" && line.cards != "7") return "--cards takes 5 or 7, not " + echoed(line.cards);
        cards = line.cards == "5" ? 5 : 7;
    }
    if (classes && !line.classesBoard.empty()) {
        if (line.classesBoard != "flop" && line.classesBoard != "full")
            return "--board takes flop or full, not " + echoed(line.classesBoard);
        const int named = line.classesBoard == "flop" ? 5 : 7;
        // Both spellings may be given if they agree: --cards 5 --board flop passes, --cards 7
        // --board flop does not. This uses `cards` as just set from --cards, so that has to be
        // read first.
        if (!line.cards.empty() && named != cards)
            return "--cards " + line.cards + " and --board " + line.classesBoard + " name different games";
        cards = named;
    }
    return "";
}

int classes(const CommandLine& line) {
    if (!line.words.empty()) return usageError(tool.name, "classes takes no argument " + echoed(line.words[0]));
    RuleSet game = RuleSet::These;
    int cards = 7;
    exactodds::Format format = exactodds::Format::Text;
    // The braces run all three readers, from left to right, before the loop looks at the first
    // result. With several wrong options, the one reported is the first in this order, not the
    // first typed.
    for (const std::string& error : {readGame(line, game), readCards(line, true, cards), readFormat(line, format)}) {
        if (!error.empty()) return usageError(tool.name, error);
    }
    if (format != exactodds::Format::Text) {
        exactodds::printTables({exactodds::classesTable(game, cards)}, format, std::cout);
        return 0;
    }
    exactodds::printClasses(game, cards, std::cout);
    return 0;
}

// Options are checked first, each by itself and then against each other; after that the library
// gets the whole question, and nothing is printed until its answer is known to hold no error. The
// hands themselves are not examined here.
int versus(const CommandLine& line) {
    exact::VersusQuestion question;
    question.hands = line.words;
    question.board = line.board;
    question.dead = line.dead;
    exactodds::Format format = exactodds::Format::Text;
    for (const std::string& error :
         {readGame(line, question.game), readCards(line, false, question.cards), readFormat(line, format)}) {
        if (!error.empty()) return usageError(tool.name, error);
    }
    if (line.exact && line.estimate) return usageError(tool.name, "--exact and --estimate exclude each other");
    // --deals and --seed steer the random estimate. Without --estimate the library may count
    // exactly, where they would have no effect, so they are refused, not ignored.
    if (!line.estimate && !line.deals.empty()) return usageError(tool.name, "--deals goes with --estimate");
    if (!line.estimate && !line.seed.empty()) return usageError(tool.name, "--seed goes with --estimate");
    question.counting = line.exact      ? exact::Counting::Exact
                        : line.estimate ? exact::Counting::Estimate
                                        : exact::Counting::Automatic;
    if (!line.deals.empty()) {
        // A missing --deals leaves the question's own default in place; 0 is refused, as an
        // estimate needs at least one deal.
        const auto deals = wholeNumber(line.deals, 1, 100000000000);
        if (!deals)
            return usageError(tool.name, "--deals takes a whole number from 1 to 10^11, not " + echoed(line.deals));
        question.deals = static_cast<std::int64_t>(*deals);
    }
    if (!line.seed.empty()) {
        // The bounds span the whole type, so only text that is no number, or one beyond 64 bits,
        // comes back empty. An absent option leaves the seed unset.
        question.seed = wholeNumber(line.seed, 0, UINT64_MAX);
        if (!question.seed) return usageError(tool.name, "--seed takes a whole number, not " + echoed(line.seed));
    }
    LateProgress progress;
    // The lambda holds a reference, so the progress state stays in one object even if the library
    // copies the callable. That object must outlive the call, which it does as a local of this
    // function.
    const exact::VersusAnswer answer = exact::versus(
        question, [&progress](const std::string& task, double done, double total) { progress(task, done, total); });
    // The three errors are told apart so that the message can name the option at fault.
    // printVersus and versusTable expect an answer without an error, so these tests must come
    // before them.
    if (!answer.boardError.empty()) return usageError(tool.name, "--board: " + echoed(answer.boardError));
    if (!answer.deadError.empty()) return usageError(tool.name, "--dead: " + echoed(answer.deadError));
    // The message names the hands at fault among plain words.
    if (!answer.error.empty()) return usageError(tool.name, echoed(answer.error));
    if (format != exactodds::Format::Text) {
        exactodds::printTables({exactodds::versusTable(question, answer)}, format, std::cout);
        return 0;
    }
    exactodds::printVersus(question, answer, std::cout);
    return 0;
}

// A program's table, or all six, under the rules chosen.
int tables(const std::string& program, const CommandLine& line) {
    // The commands for the tables take no words of their own, so whatever was collected after the
    // name is refused: "duotally foo" names foo.
    if (!line.words.empty()) {
        return usageError(tool.name, "unexpected argument after " + program + ": " + echoed(line.words[0]));
    }
    RuleSet game = RuleSet::These;
    exactodds::Format format = exactodds::Format::Text;
    for (const std::string& error : {readGame(line, game), readFormat(line, format)}) {
        if (!error.empty()) return usageError(tool.name, error);
    }
    if (format != exactodds::Format::Text) {
        // All six in one CSV or one JSON array.
        std::vector<exactodds::Table> all;
        // One program is wrapped in a list of one, so that it and "all" share the loop. The tables
        // are collected first and printed in a single call, because separate calls would give
        // several JSON arrays instead of one.
        for (const auto& name : program == "all" ? exact::statisticsPrograms() : std::vector<std::string>{program}) {
            // The dereference relies on the name being a statistics program, as valuesTables gives
            // nothing for any other. run guarantees that by passing on only registered commands.
            std::vector<exactodds::Table> tables = *exactodds::valuesTables(name, game);
            all.insert(all.end(), tables.begin(), tables.end());
        }
        exactodds::printTables(all, format, std::cout);
        return 0;
    }
    // The returned bool is false only for an unknown name, which cannot get here, so the calls
    // below drop it.
    const auto print = [game](const std::string& name) {
        return game == RuleSet::Standard ? exactodds::printStandardValues(name, std::cout)
                                         : exactodds::printValues(name, std::cout);
    };
    if (program != "all") {
        print(program);
        return 0;
    }
    for (const auto& name : exact::statisticsPrograms()) print(name);
    return 0;
}

// Exactly one card list is taken. It has to be one argument: cards separated by blanks would
// arrive as several words and be refused.
int headsUp(const CommandLine& line) {
    if (line.words.empty()) return usageError(tool.name, "main takes one card list");
    if (line.words.size() > 1) {
        return usageError(tool.name, "unexpected argument after the card list: " + echoed(line.words[1]));
    }
    // Naming the default is allowed. Any other text is refused here, also a name that is no rule
    // set, so readGame is not needed.
    if (!line.rules.empty() && line.rules != "these") {
        return usageError(tool.name,
                          "main plays these rules: its values are theirs, not --rules " + echoed(line.rules) + "'s");
    }
    exactodds::Format format = exactodds::Format::Text;
    const std::string error = readFormat(line, format);
    if (!error.empty()) return usageError(tool.name, error);
    // As main names them, on standard error.
    for (const auto& note : {ignoredPiecesNote(line.words[0]), repeatedCodesNote(line.words[0])}) {
        if (!note.empty()) reportError(tool.name, note);
    }
    if (format != exactodds::Format::Text) {
        exactodds::printTables({exactodds::headsUpTable(line.words[0])}, format, std::cout);
        return 0;
    }
    exactodds::printHeadsUp(line.words[0], std::cout);
    return 0;
}

// Refuses the general options that make no sense for a check before its words are looked at.
// --rules these and --format text pass, since they spell out what happens anyway.
int checkCommand(const CommandLine& line) {
    if (!line.rules.empty() && line.rules != "these") {
        return usageError(tool.name, "check takes the runs of the programs, which play these rules, not --rules " +
                                         echoed(line.rules));
    }
    exactodds::Format format = exactodds::Format::Text;
    const std::string error = readFormat(line, format);
    // A misspelled format is reported as such before the next test says that csv and json are not
    // for this command.
    if (!error.empty()) return usageError(tool.name, error);
    if (format != exactodds::Format::Text) return usageError(tool.name, "check prints its verdict as text only");
    return check(line.words);
}

// The words after "--" are set aside, CLI11 sorts the rest into `line`, the one command chosen is
// found, its leftover words are gathered, and then it is called. CLI11 is set to be lenient, so
// that unknown options and words get this tool's own one-line messages.
int run(const std::vector<std::string>& given) {
    if (given.empty()) {
        printOverview(std::cout);
        return 0;
    }
    // The words after "--" are names, whatever they start with.
    std::vector<std::string> arguments = given;
    std::vector<std::string> named;
    if (const auto end = std::find(arguments.begin(), arguments.end(), "--"); end != arguments.end()) {
        // The copy must come before the erase, which invalidates `end` and removes the very words
        // copied. A file called "-x" thus reaches the command without being taken for an option.
        named.assign(end + 1, arguments.end());
        arguments.erase(end, arguments.end());
    }
    CommandLine line;
    CLI::App app{"", tool.name};
    // Called without a name, this removes CLI11's built-in help, so that -h and --help can be
    // plain flags that run handles below.
    app.set_help_flag();
    // Words CLI11 cannot place are kept and not thrown as an error; the calls of remaining() below
    // depend on it.
    app.allow_extras();
    app.require_subcommand(0, 1);
    app.add_flag("-h,--help", line.help);
    app.add_flag("--version", line.version);
    app.add_option("--rules", line.rules);
    app.add_option("--threads", line.threads);
    app.add_option("--format", line.format);
    // Registers a command that takes any number of words. With fallthrough, an option the command
    // does not know is tried on the app, so "duotally --format csv" works with --format declared
    // once above. The commands can share line.words because at most one of them is parsed.
    const auto command = [&](const char* name) {
        CLI::App* sub = app.add_subcommand(name);
        sub->set_help_flag();
        sub->allow_extras();
        sub->fallthrough();
        sub->add_option("words", line.words);
        return sub;
    };
    // The name is kept beside the pointer, so that the parsed command can be turned back into the
    // text used to choose the function.
    std::vector<std::pair<std::string, CLI::App*>> commands;
    commands.emplace_back("all", command("all"));
    for (const catalog::Program program : catalog::statisticsPrograms) {
        commands.emplace_back(catalog::nameOf(program), command(catalog::nameOf(program)));
    }
    for (const char* name : {"main", "check"}) commands.emplace_back(name, command(name));
    CLI::App* classesCommand = command("classes");
    // classes and versus both store --cards in the same field, but --board in different ones.
    classesCommand->add_option("--cards", line.cards);
    classesCommand->add_option("--board", line.classesBoard);
    commands.emplace_back("classes", classesCommand);
    CLI::App* versusCommand = command("versus");
    versusCommand->add_option("--cards", line.cards);
    versusCommand->add_option("--board", line.board);
    versusCommand->add_option("--dead", line.dead);
    versusCommand->add_flag("--exact", line.exact);
    versusCommand->add_flag("--estimate", line.estimate);
    versusCommand->add_option("--deals", line.deals);
    versusCommand->add_option("--seed", line.seed);
    commands.emplace_back("versus", versusCommand);
    try {
        // CLI11 takes a vector of arguments in reverse order, last one first, so it is filled from
        // the back.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // The message may quote what was typed, so it is escaped like any other argument.
        return usageError(tool.name, echoed(refusal(error)));
    }
    std::string chosen;
    for (const auto& [name, sub] : commands) {
        if (sub->parsed()) chosen = name;
    }
    // `true` includes what the chosen command left over. A lone "-" passes, since it stands for
    // standard input in check, and words after "--" are not in this list at all.
    for (const std::string& extra : app.remaining(true)) {
        if (extra.size() > 1 && extra[0] == '-') return usageError(tool.name, "unknown option " + echoed(extra));
    }
    if (chosen.empty()) {
        // "--rules standard|these" and the programs' tables; any other word
        // names no command.
        const std::vector<std::string> rest = app.remaining(true);
        if (line.help || line.version) {
            std::string other;
            // Looks through the arguments as given for the first that is not a help or version
            // flag, so the message can name what should not be there: "--help foo" names foo.
            for (const std::string& argument : given) {
                if (other.empty() && argument != "-h" && argument != "--help" && argument != "--version")
                    other = argument;
            }
            return usageError(tool.name, std::string(line.help ? "--help" : "--version") +
                                             " takes no other arguments: " + echoed(other));
        }
        // Leftover words name no command, whether they stood before or after "--". "exactodds foo"
        // gets "unknown program: foo"; with --rules standard before it, the message allows that an
        // argument was meant.
        if (!rest.empty() || !named.empty()) {
            const std::string& word = rest.empty() ? named[0] : rest[0];
            return usageError(tool.name, (line.rules.empty() ? "unknown program: " : "unknown program or arguments: ") +
                                             echoed(word));
        }
        // Without a word and without --rules there is nothing to print. The message names --format
        // if it was given, even when --threads was too.
        if (line.rules.empty())
            return usageError(tool.name,
                              std::string(line.format.empty() ? "--threads" : "--format") + " goes with a command");
        // "--rules standard" with no program prints all six tables, as does "--rules these".
        return tables("all", line);
    }
    // Words CLI11 left over after the command's own are the command's too.
    for (const std::string& extra : app.remaining(true)) line.words.push_back(extra);
    line.words.insert(line.words.end(), named.begin(), named.end());
    // Help comes before the option values and the words are checked, so "versus --help" works
    // without any hands.
    if (line.help) {
        for (const CommandHelp* help : {&mainHelp, &checkHelp, &classesHelp, &versusHelp}) {
            if (chosen == help->name) printCommandHelp(*help);
        }
        // The loop above finds no match for these commands, since their shared help is named
        // "PROGRAM".
        if (isStatisticsProgram(chosen) || chosen == "all") printCommandHelp(tablesHelp);
        return 0;
    }
    if (line.version) return usageError(tool.name, "--version takes no other arguments: " + echoed(chosen));
    // The workers of every command that counts.
    const std::string threads = readThreads(line);
    // The workers are set before the dispatch, as the library may start counting as soon as a
    // command is called.
    if (!threads.empty()) return usageError(tool.name, threads);
    if (chosen == "classes") return classes(line);
    if (chosen == "versus") return versus(line);
    if (chosen == "main") return headsUp(line);
    if (chosen == "check") return checkCommand(line);
    // Whatever is left is "all" or one of the statistics programs, the only other names registered
    // above.
    return tables(chosen, line);
}

}  // namespace

// runProgram calls run with the arguments as strings; the status run returns is the command's.
int main(int argc, char** argv) { return runProgram(tool, argc, argv, run); }
