// The frame every program runs in, seen from outside: arguments, standard
// output that cannot be written, standard input that cannot be read, closed
// standard descriptors.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <fstream>
#include <iostream>
#include <string>

#include "ForkedChild.hpp"
#include "ProgramRuns.hpp"
#include "StatisticsLines.hpp"
#include "console/Program.hpp"
#include "console/ResultFile.hpp"
#include "console/Version.hpp"

using namespace console;

namespace {

struct Program {
    const char* name;
    const char* resultFile;  // or nullptr
};
constexpr Program someOfThem[] = {{"handcensus", "handcensus.txt"},
                                  {"duoworth", "duoworth.txt"},
                                  {"main", nullptr},
                                  {"test", nullptr},
                                  {"stakeboard", nullptr}};

ProcessResult runWith(const std::string& program, const std::string& directory, std::vector<std::string> arguments) {
    RunOptions options;
    options.directory = directory;
    options.arguments = std::move(arguments);
    options.input = "S6,DA\n";
    return runProcess(programPath(program), options);
}

TEST(ProgramArguments, HelpAndVersionAnswerAndDoNothingElse) {
    for (const auto& [name, resultFile] : someOfThem) {
        SCOPED_TRACE(name);
        TempDirectory directory;
        if (resultFile != nullptr) std::ofstream(directory.file(resultFile)) << "previous\n";

        const auto help = runWith(name, directory.path(), {"--help"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.err, "");
        EXPECT_EQ(help.out.rfind(std::string("Usage: ") + name + " [-h | --help | --version]\n", 0), 0U) << help.out;
        for (const auto& line : splitLines(help.out)) EXPECT_LE(line.size(), 79U) << line;
        EXPECT_NE(help.out.find("Reads: "), std::string::npos);
        EXPECT_NE(help.out.find(resultFile != nullptr ? resultFile : "standard output only"), std::string::npos);
        EXPECT_EQ(runWith(name, directory.path(), {"-h"}).out, help.out);

        const auto version = runWith(name, directory.path(), {"--version"});
        EXPECT_EQ(version.exitCode, 0);
        EXPECT_EQ(version.out, std::string(name) + " " + console::projectVersion + "\n");

        if (resultFile != nullptr) {
            EXPECT_EQ(readFile(directory.file(resultFile)), "previous\n");
            EXPECT_EQ(directoryNames(directory.path()).size(), 1U);
        } else {
            EXPECT_TRUE(directoryNames(directory.path()).empty());
        }
    }
}

TEST(ProgramArguments, AnyOtherArgumentIsRefusedBeforeAnythingRuns) {
    for (const auto& [name, resultFile] : someOfThem) {
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"--bogus"}, {"x"}, {""}, {"--help", "--version"}, {"--version", "x"}}) {
            SCOPED_TRACE(std::string(name) + " " + arguments.front());
            TempDirectory directory;
            const auto run = runWith(name, directory.path(), arguments);
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, std::string(name) + ": takes no arguments (try --help)\n");
            EXPECT_TRUE(directoryNames(directory.path()).empty());
        }
    }
}

// A program that runs to its end still completes its result file; a
// dialogue stops at once. Either way the failure is said once, and the
// status is 1.
TEST(ProgramOutput, FailedStandardOutputIsReportedOnceWithStatusOne) {
    struct Case {
        const char* program;
        Stdout out;
        bool ignoreSigpipe;
        const char* reason;
    };
    const Case cases[] = {
        {"test", Stdout::DevFull, false, "No space left on device"},
        {"main", Stdout::DevFull, false, "No space left on device"},
        {"main", Stdout::Closed, false, "Bad file descriptor"},
        {"main", Stdout::ClosedReader, true, "Broken pipe"},
        {"twinodds", Stdout::ClosedReader, true, "Broken pipe"},
        {"handquiz", Stdout::DevFull, false, "No space left on device"},
    };
    for (const auto& [program, out, ignoreSigpipe, reason] : cases) {
        SCOPED_TRACE(std::string(program) + " " + reason);
        TempDirectory directory;
        RunOptions options;
        options.directory = directory.path();
        options.input = "S6,DA\nS6,DA\n";
        options.out = out;
        options.ignoreSigpipe = ignoreSigpipe;
        const auto run = runProcess(programPath(program), options);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, std::string(program) + ": cannot write standard output: " + reason + "\n");
    }
}

// The five dialogues, each with input that it would answer.
struct Dialogue {
    const char* name;
    const char* input;
};
constexpr Dialogue dialogues[] = {{"main", "S6,DA\n"},
                                  {"wagerquiz", "y\n"},
                                  {"handquiz", "OnePair\n\n"},
                                  {"stakeboard", "35\n\n"},
                                  {"stakeblind", "35\n\n"}};

// A dialogue that waited for more input after its output failed would hang
// here: its input stays open until it ends.
TEST(ProgramOutput, DialogueStopsAtOnceWhenStandardOutputFailsWhileInputStaysOpen) {
    for (const auto& [program, input] : dialogues) {
        SCOPED_TRACE(program);
        RunOptions options;
        options.input = input;
        options.keepInputOpen = true;
        options.out = Stdout::DevFull;
        options.timeoutSeconds = 30;
        const auto run = runProcess(programPath(program), options);
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, std::string(program) + ": cannot write standard output: No space left on device\n");
    }
}

// A read that fails is no end of input: standard input a folder.
TEST(ProgramInput, FailedReadOfStandardInputIsReportedOnceWithStatusOne) {
    TempDirectory directory;
    for (const auto& dialogue : dialogues) {
        SCOPED_TRACE(dialogue.name);
        RunOptions options;
        options.inputFile = directory.path();
        const auto run = runProcess(programPath(dialogue.name), options);
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, std::string(dialogue.name) + ": cannot read standard input: Is a directory\n");
    }
}

// A program whose status 1 means something else gives its own status for
// a standard input it cannot read (a folder) or a standard output it
// cannot write (a pipe without a reader), with the one line each.
int readEverythingAndAnswer() {
    for (std::string line; std::getline(std::cin, line);) {
    }
    std::cout << "answer" << std::endl;
    return 0;
}

TEST(ProgramFrame, FailedStandardStreamEndsWithTheProgramsOwnStatus) {
    ProgramInfo info{"prog", "A test.", "lines", nullptr, false};
    info.ioErrorStatus = 2;
    for (const bool input : {true, false}) {
        SCOPED_TRACE(input ? "standard input a folder" : "standard output a pipe without a reader");
        TempDirectory directory;
        const std::string errFile = directory.file("err.txt");
        const int status = runInChild([&] {
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            int out[2];
            if (err < 0 || ::pipe(out) != 0 || ::dup2(err, STDERR_FILENO) < 0 || ::dup2(out[1], STDOUT_FILENO) < 0)
                return 99;
            if (input) {
                const int folder = ::open(directory.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (folder < 0 || ::dup2(folder, STDIN_FILENO) < 0) return 99;
            } else {
                ::close(out[0]);
                (void)std::signal(SIGPIPE, SIG_IGN);
                int in[2];
                if (::pipe(in) != 0 || ::dup2(in[0], STDIN_FILENO) < 0) return 99;
                ::close(in[1]);
            }
            char name[] = "prog";
            char* argv[] = {name, nullptr};
            return runProgram(info, 1, argv, readEverythingAndAnswer);
        });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "wait status " << status;
        EXPECT_EQ(readFile(errFile), input ? "prog: cannot read standard input: Is a directory\n"
                                           : "prog: cannot write standard output: Broken pipe\n");
    }
}

TEST(ProgramOutput, ReaderGoingAwayEndsTheProgramBySignal) {
    RunOptions options;
    options.out = Stdout::ClosedReader;
    const auto run = runProcess(programPath("twinodds"), options);
    EXPECT_EQ(run.signal, SIGPIPE);
    EXPECT_EQ(run.err, "");
}

// With standard output full or closed, the result file still holds every
// result line once: the file never takes the place of a closed descriptor.
TEST(ProgramOutput, ResultFileIsCompleteWhenStandardOutputFails) {
    for (const auto& [out, reason] :
         {std::pair{Stdout::DevFull, "No space left on device"}, std::pair{Stdout::Closed, "Bad file descriptor"}}) {
        SCOPED_TRACE(reason);
        TempDirectory directory;
        RunOptions options;
        options.directory = directory.path();
        options.out = out;
        const auto run = runProcess(programPath("handcensus"), options);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, std::string("handcensus: cannot write standard output: ") + reason + "\n");

        // Result lines only, each once: no console line reaches the file.
        const auto lines = splitLines(readFile(directory.file("handcensus.txt")));
        ASSERT_GE(lines.size(), 8U);
        EXPECT_NEAR(sumOfShares(checkShareLines(lines, "%", 200000)), 100, 0.01);
    }
}

// The frame seen from inside: a body that opens a result file while one of
// the standard descriptors was closed at the start finds /dev/null there,
// never the result file's folder or the file.
std::string resultFolder;
int checkedDescriptor = -1;

int bodyWithAResultFile() {
    ResultFile results("prog", resultFolder + "/results.txt");
    results.fileLine("line");
    char target[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(checkedDescriptor);
    const ssize_t size = ::readlink(link.c_str(), target, sizeof target - 1);
    const bool isNull = size > 0 && std::string(target, static_cast<std::size_t>(size)) == "/dev/null";
    return results.close() == 0 && isNull ? 0 : 3;
}

TEST(ProgramFrame, StandardDescriptorClosedAtStartIsDevNullForTheBody) {
    const ProgramInfo info{"prog", "A test.", "nothing", "results.txt", false};
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        SCOPED_TRACE(fd);
        TempDirectory directory;
        resultFolder = directory.path();
        checkedDescriptor = fd;
        const int status = runInChild([&] {
            char name[] = "prog";
            char* argv[] = {name, nullptr};
            ::close(fd);
            return runProgram(info, 1, argv, bodyWithAResultFile);
        });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        EXPECT_EQ(readFile(directory.file("results.txt")), "line\n");
    }
}

// A file size limit met by standard output before any result file is
// opened (`prlimit --fsize=100 handcensus > out.txt`) is an error like any
// other: the write fails with "File too large" and the status is 1, where
// SIGXFSZ at its default would end the program without a word.
int bodyPastTheSizeLimit() {
    for (int i = 0; i < 20; ++i) std::cout << "line " << i << " of a console past the file size limit" << std::endl;
    return 0;
}

TEST(ProgramFrame, FileSizeLimitOnStandardOutputIsReportedWithStatusOne) {
    TempDirectory directory;
    const std::string out = directory.file("out.txt");
    const std::string err = directory.file("err.txt");
    const ProgramInfo info{"prog", "A test.", "nothing", nullptr, false};
    const int status = runInChild([&] {
        (void)std::signal(SIGXFSZ, SIG_DFL);
        const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const rlimit limit{100, 100};
        if (outFile < 0 || errFile < 0 || ::dup2(outFile, STDOUT_FILENO) < 0 || ::dup2(errFile, STDERR_FILENO) < 0 ||
            ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 99;
        }
        char name[] = "prog";
        char* argv[] = {name, nullptr};
        return runProgram(info, 1, argv, bodyPastTheSizeLimit);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
    EXPECT_EQ(readFile(err), "prog: cannot write standard output: File too large\n");
    EXPECT_EQ(readFile(out).size(), 100U);
}

}  // namespace
