#pragma once

// Runs a statistics program in a fresh working directory and collects its
// console output and result file.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "ProgramRuns.hpp"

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

// A statistics program and the result file it writes.
struct StatisticsProgram {
    const char* name;
    const char* resultFile;
};

struct StatisticsRun {
    ProcessResult process;
    std::vector<std::string> lines;  // standard output
    std::string file;                // the result file's content
};

inline StatisticsRun runStatistics(const StatisticsProgram& program, FilePlace place = FilePlace::Free) {
    TempDirectory directory;
    const std::string path = directory.file(program.resultFile);
    if (place == FilePlace::Directory) std::filesystem::create_directory(path);
    if (place == FilePlace::FullDevice) {
        EXPECT_EQ(makeCharacterDevice(directory.file("full"), 1, 7), 0);
        std::filesystem::create_symlink("full", path);
    }
    StatisticsRun run;
    run.process = runProgram(programPath(program.name), "", directory.path(), 900);
    run.lines = splitLines(run.process.out);
    if (place == FilePlace::Free) run.file = readFile(path);
    return run;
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

// A fixture that runs the program once for all tests of its suite (and once
// per test where CTest runs them one by one); the tests read run_.
template <const StatisticsProgram& program>
class StatisticsProgramTest : public testing::Test {
protected:
    static void SetUpTestSuite() { run_ = new StatisticsRun(runStatistics(program)); }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    static inline StatisticsRun* run_ = nullptr;
};

// The lines as a program writes them, each ended by a line end.
inline std::string joinLines(const std::vector<std::string>& lines) {
    return std::accumulate(lines.begin(), lines.end(), std::string(),
                           [](std::string text, const std::string& line) { return text + line + "\n"; });
}
