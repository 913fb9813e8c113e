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

#include "console/Program.hpp"
#include "exact/ExactValues.hpp"
#include "exact/HeadsUp.hpp"
#include "exact/RunCheck.hpp"
#include "exact/ValueTables.hpp"

using console::ProgramInfo;
using console::reportError;
using console::runProgram;
using console::usageError;

namespace {

constexpr ProgramInfo exactodds{
    .name = "exactodds",
    .summary =
        "The exact expected value of every number the statistics programs print (PROGRAM: twinodds, wintally, "
        "handcensus, duotally, duowinners or duoworth; all six without it), with its standard deviation at the "
        "program's deal counts. \"main CARDS\": main's three values for a card list, heads-up exact, three and five "
        "players exact when few cards are open, else estimated from 10^7 deals. \"check PROGRAM [FILE]\": a run's "
        "result file (FILE, default the program's file here; - for standard input) against the exact values; "
        "status 0 when every number is within a bound that an honest run fails less than once in a million, 1 when "
        "one is not, 2 when the file is not in the program's form.",
    .reads = "the result file or standard input, for check.",
    .resultFile = nullptr,
    .dialogue = false,
    .arguments = "[PROGRAM | main CARDS | check PROGRAM [FILE]]",
};

bool isStatisticsProgram(const std::string& name) {
    for (const auto& program : exact::statisticsPrograms()) {
        if (program == name) return true;
    }
    return false;
}

// The whole content of a file, or of standard input for "-"; false with
// errno set when it cannot be read.
bool readAll(const std::string& name, std::string& text) {
    if (name == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), {});
        return true;
    }
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    const int error = errno;
    ::close(fd);
    errno = error;
    return got == 0;
}

int check(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2 || arguments.size() > 3) return usageError(exactodds.name, "check takes PROGRAM [FILE]");
    const std::string& program = arguments[1];
    if (!isStatisticsProgram(program)) return usageError(exactodds.name, "no statistics program: " + program);
    const std::string file = arguments.size() == 3 ? arguments[2] : program == "twinodds" ? "-" : program + ".txt";
    std::string text;
    if (!readAll(file, text)) {
        reportError(exactodds.name, "cannot read " + file + ": " + std::strerror(errno));
        return 1;
    }
    const exact::CheckOutcome outcome = exact::checkRun(program, text, std::cout);
    if (outcome.status == 2)
        reportError(exactodds.name,
                    (file == "-" ? "standard input" : file) + ": " + outcome.where + " (not " + program + "'s form)");
    return outcome.status;
}

int run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        for (const auto& program : exact::statisticsPrograms()) exact::printValues(program, std::cout);
        return 0;
    }
    if (arguments[0] == "check") return check(arguments);
    if (arguments[0] == "main") {
        if (arguments.size() != 2) return usageError(exactodds.name, "main takes one card list");
        exact::printHeadsUp(arguments[1], std::cout);
        return 0;
    }
    if (arguments.size() == 1 && exact::printValues(arguments[0], std::cout)) return 0;
    return usageError(exactodds.name, "unknown program or arguments: " + arguments[0]);
}

}  // namespace

int main(int argc, char** argv) { return runProgram(exactodds, argc, argv, run); }
