// The exact values of the statistics programs under these rules, and the
// check of a run against them.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "CardListNote.hpp"
#include "Commands.hpp"
#include "ExactValues.hpp"
#include "HeadsUp.hpp"
#include "Program.hpp"
#include "RunCheck.hpp"
#include "ValueTables.hpp"

namespace {

// The name field also heads each error message below. resultFile is null because the results go to
// std::cout; check opens a file only to read it.
constexpr ProgramInfo exactodds{
    .name = "exactodds",
    .summary =
        "The exact expected value of every number the statistics programs print (PROGRAM: twinodds, wintally, "
        "handcensus, duotally, duowinners or duoworth; all six without it), with its standard deviation at the "
        "program's deal counts. \"main CARDS\": main's three values for a card list, heads-up exact; with only seat "
        "1's "
        "two cards listed, three players exact and five estimated (every flop, seats 2 and 3 at random, 4 and 5 "
        "counted over all their pairs) to the standard error of 10^7 random deals; otherwise three and five "
        "players exact when few cards are open, else estimated from 10^7 deals. \"check PROGRAM [FILE]\": a run's "
        "result file (FILE, default the program's file here; - for standard input) against the exact values; "
        "status 0 when every number is within a bound that an honest run fails less than once in a million, 1 when "
        "one is not, 2 when the file is not in the program's form. \"classes\": the 169 start classes against one "
        "random "
        "hand, exact, every full board (--board flop: every flop); equity is win + tie / 2 in standard poker, and "
        "win under these rules, where the random hand sits later and takes every tie. "
        "\"versus HAND HAND...\": two to six hands against each other over every deal of the open cards, exact when "
        "there are at most 3*10^8 deals, otherwise a Monte Carlo estimate from 10^7 random deals with its standard "
        "error; win, tie and equity per hand, seats in the order typed. A HAND is two cards as rank and suit (AsKs, "
        "Th9h; ranks 23456789TJQKA, suits shdc) or in the programs' codes (SA,SK), a class (AKs, AKo, AK, TT), a "
        "class and those above it (TT+, A2s+), a list of these (KQo,QJs) or random; --board CARDS (up to five) and "
        "--dead CARDS take cards in either form. --rules standard|these: standard poker (equal hands split the pot) "
        "or these rules (the default; equal values go to the later seat). \"--rules standard [PROGRAM]\": the "
        "programs' "
        "experiments judged by standard poker: handcensus' shares with the seven-card counts, wintally's winners (a "
        "split pot under the name both hands share), every start's win, tie and equity on the flop.",
    .reads = "the result file or standard input, for check.",
    .resultFile = nullptr,
    .dialogue = false,
    .arguments =
        "[PROGRAM | main CARDS | check PROGRAM [FILE]]\n       exactodds classes [--rules standard|these] "
        "[--board flop|full]\n       exactodds versus HAND HAND... [--board CARDS] [--dead CARDS] "
        "[--rules standard|these]\n       exactodds --rules standard|these [PROGRAM]",
};

// Searches the same list that run walks when it gets no arguments, so a name passes here exactly
// when that full run prints it. The whole name must match, letter case included.
bool isStatisticsProgram(const std::string& name) {
    for (const auto& program : exact::statisticsPrograms()) {
        if (program == name) return true;
    }
    return false;
}

// The whole content of a file, or of standard input for "-"; false with
// errno set when it cannot be read.
bool readAll(const std::string& name, std::string& text) {
    // Standard input is read to its end and always counts as a success. This branch replaces text,
    // while the one for files appends to it, so the caller has to pass an empty string.
    if (name == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), {});
        return true;
    }
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[65536];
    ssize_t got = 0;
    // One read may return less than was asked for, so the loop goes on until 0 marks the end of
    // the file; 70000 bytes need at least two rounds of this 65536-byte buffer. An interrupted
    // read is simply tried again. Any other error leaves got negative, which turns the final
    // result into false.
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    // close may overwrite errno, and check still needs the reason why the read failed for its
    // message.
    const int error = errno;
    ::close(fd);
    errno = error;
    return got == 0;
}

// The word "check" is itself arguments[0], so two entries mean PROGRAM alone and three mean
// PROGRAM and FILE.
int check(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2 || arguments.size() > 3) return usageError(exactodds.name, "check takes PROGRAM [FILE]");
    const std::string& program = arguments[1];
    if (!isStatisticsProgram(program)) return usageError(exactodds.name, "no statistics program: " + program);
    // A typed FILE wins. Without one, "check duotally" reads duotally.txt in the working
    // directory, while "check twinodds" reads standard input.
    const std::string file = arguments.size() == 3 ? arguments[2] : program == "twinodds" ? "-" : program + ".txt";
    std::string text;
    if (!readAll(file, text)) {
        reportError(exactodds.name, "cannot read " + file + ": " + std::strerror(errno));
        return 1;
    }
    // The status becomes the exit status unchanged. Only for 2, text that is not in the program's
    // form, is the place named in outcome.where reported as well.
    const exact::CheckOutcome outcome = exact::checkRun(program, text, std::cout);
    if (outcome.status == 2)
        reportError(exactodds.name,
                    (file == "-" ? "standard input" : file) + ": " + outcome.where + " (not " + program + "'s form)");
    return outcome.status;
}

// The first word picks the branch and every branch returns, so the program names at the end are
// tried only for words that nothing above has claimed.
int run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        for (const auto& program : exact::statisticsPrograms()) exact::printValues(program, std::cout);
        return 0;
    }
    if (arguments[0] == "check") return check(arguments);
    if (exact::isCommand(arguments[0])) {
        const exact::CommandOutcome outcome = exact::runCommand(arguments, std::cout);
        // A usage error takes precedence over the status, which counts only when the error text is
        // empty.
        return outcome.usageError.empty() ? outcome.status : usageError(exactodds.name, outcome.usageError);
    }
    if (arguments[0] == "main") {
        // The card list must arrive as a single argument: "main S6,DA" is accepted, while "main S6
        // DA" is refused with DA named as unexpected.
        if (arguments.size() == 1) return usageError(exactodds.name, "main takes one card list");
        if (arguments.size() > 2)
            return usageError(exactodds.name, "unexpected argument after the card list: " + arguments[2]);
        // As main names them, on standard error.
        for (const auto& note : {ignoredPiecesNote(arguments[1]), repeatedCodesNote(arguments[1])}) {
            // The notes are only warnings: the calculation still runs and the status stays 0. An
            // empty note means there is nothing to tell.
            if (!note.empty()) reportError(exactodds.name, note);
        }
        exact::printHeadsUp(arguments[1], std::cout);
        return 0;
    }
    // The name is tested before the argument count, so "foo bar" is reported as the unknown
    // program foo and not as an extra argument bar.
    if (!isStatisticsProgram(arguments[0])) return usageError(exactodds.name, "unknown program: " + arguments[0]);
    if (arguments.size() > 1) {
        return usageError(exactodds.name, "unexpected argument after " + arguments[0] + ": " + arguments[1]);
    }
    exact::printValues(arguments[0], std::cout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return runProgram(exactodds, argc, argv, run); }
