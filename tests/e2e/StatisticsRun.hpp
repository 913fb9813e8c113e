#pragma once

// Runs a statistics program in a fresh working directory and collects its
// console output, its result file and its progress line. Each program's
// suite runs it whole once and checks that one run in one function; the
// only other whole runs are handcensus's with an unwritable result file.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "ProgramRuns.hpp"
#include "TerminalLine.hpp"

// What stands in the result file's place before the program starts.
enum class FilePlace {
    Free,        // nothing: the program creates the file
    Directory,   // a directory of that name
    FullDevice,  // a symlink to a full device made in the run's folder, where every write fails
};

// The places an unwritable result file can take here: a directory always, a
// full device where the test may make a device node (else the reason in
// whyNot).
inline std::vector<FilePlace> unwritablePlaces(std::string& whyNot) {
    TempDirectory probe;
    if (const int error = makeCharacterDevice(probe.file("full"), 1, 7); error != 0) {
        whyNot = std::string("cannot make a device node in the test's folder (") + std::strerror(error) +
                 "): the full-device case is left out";
        return {FilePlace::Directory};
    }
    return {FilePlace::Directory, FilePlace::FullDevice};
}

inline const char* nameOf(FilePlace place) {
    switch (place) {
        case FilePlace::Free: return "nothing in its place";
        case FilePlace::Directory: return "a directory in its place";
        case FilePlace::FullDevice: return "a link to a full device";
    }
    return "";
}

// A statistics program, the result file it writes (or nullptr) and the
// works its progress line names, in the order they come.
struct StatisticsProgram {
    const char* name;
    const char* resultFile;
    std::vector<std::string> tasks;
};

struct StatisticsRun {
    ProcessResult process;
    std::vector<std::string> lines;  // standard output
    std::string file;                // the result file's content
};

// A whole run takes minutes on a busy machine.
constexpr int wholeRunSeconds = 900;

// Runs the program in a fresh folder with the place of its result file
// prepared. With nothing in its place, standard error is a pseudo-terminal,
// as a user at a terminal has it, so that the progress line shows.
inline StatisticsRun runStatistics(const StatisticsProgram& program, FilePlace place = FilePlace::Free) {
    TempDirectory directory;
    const std::string path = program.resultFile ? directory.file(program.resultFile) : "";
    if (place == FilePlace::Directory) std::filesystem::create_directory(path);
    if (place == FilePlace::FullDevice) {
        EXPECT_EQ(makeCharacterDevice(directory.file("full"), 1, 7), 0);
        std::filesystem::create_symlink("full", path);
    }
    RunOptions options;
    options.directory = directory.path();
    options.terminalErr = place == FilePlace::Free;
    options.timeoutSeconds = wholeRunSeconds;
    StatisticsRun run;
    run.process = runProcess(programPath(program.name), options);
    run.lines = splitLines(run.process.out);
    if (place == FilePlace::Free && program.resultFile) run.file = readFile(path);
    return run;
}

// A run that ended by itself with status 0 and, on standard error (a
// terminal), only its progress line: each work named from 0 % on, the
// first at once, and the line erased at the end, with no line end written.
inline void expectCleanRunWithProgress(const StatisticsProgram& program, const ProcessResult& process) {
    EXPECT_FALSE(process.timedOut);
    EXPECT_EQ(process.signal, 0);
    EXPECT_EQ(process.exitCode, 0);
    const std::string& err = process.err;
    std::size_t at = 0;
    for (const auto& task : program.tasks) {
        const std::string start = "\r" + task + ": 0%\x1b[K";
        const auto found = err.find(start, at);
        EXPECT_NE(found, std::string::npos) << "no progress line for \"" << task << "\"";
        if (found == std::string::npos) break;
        if (at == 0) {
            EXPECT_EQ(found, 0U) << "the progress line does not come first";
        }
        at = found + start.size();
    }
    EXPECT_EQ(err.find('\n'), std::string::npos) << "a line end on standard error";
    EXPECT_EQ(shownLine(err), "") << "the progress line is left on the terminal";
}

// Runs the program with its result file made unwritable: it must end with
// status 1 and name the file and the reason in one line on standard error.
inline StatisticsRun runWithUnwritableFile(const StatisticsProgram& program, FilePlace place) {
    auto run = runStatistics(program, place);
    const std::string reason = place == FilePlace::Directory ? "Is a directory" : "No space left on device";
    EXPECT_EQ(run.process.exitCode, 1);
    EXPECT_EQ(run.process.err,
              std::string(program.name) + ": cannot write " + program.resultFile + ": " + reason + "\n");
    return run;
}

// The lines as a program writes them, each ended by a line end.
inline std::string joinLines(const std::vector<std::string>& lines) {
    return std::accumulate(lines.begin(), lines.end(), std::string(),
                           [](std::string text, const std::string& line) { return text + line + "\n"; });
}
