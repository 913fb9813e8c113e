#pragma once

#include <string>
#include <vector>

// Runs a built program as a child process, the way a user at a terminal (or
// a pipe) would: the given bytes on standard input, then end of input.
struct ProcessResult {
    std::string out;
    std::string err;
    int exitCode = -1;    // when the program exited
    int signal = 0;       // when a signal ended it
    bool timedOut = false;  // killed after the time limit
};

// Where a program's standard output goes.
enum class Stdout {
    Captured,      // a pipe read into ProcessResult::out
    DevFull,       // /dev/full: every write fails with ENOSPC
    Closed,        // descriptor 1 closed
    ClosedReader,  // a pipe whose reading end is already closed
    DevNull,
};

struct RunOptions {
    std::string input;                   // standard input, then end of input
    std::string directory;               // working directory (empty: the current one)
    std::vector<std::string> arguments;  // after the program's name
    Stdout out = Stdout::Captured;
    bool ignoreSigpipe = false;  // start the program with SIGPIPE ignored
    int timeoutSeconds = 120;
};

ProcessResult runProgram(const std::string& path, const RunOptions& options);

// `directory` is the working directory of the child (empty: the current one).
ProcessResult runProgram(const std::string& path, const std::string& input, const std::string& directory = "",
                         int timeoutSeconds = 120);

// A program started in the background with input from /dev/null and output
// to /dev/null, for tests that signal it or run several at once.
class BackgroundProgram {
public:
    BackgroundProgram(const std::string& path, const std::string& directory);
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    void signal(int number) const;
    // Waits for the end; exitCode or signal as in ProcessResult.
    ProcessResult wait();

private:
    int pid_;
    bool waited_ = false;
};

// A fresh, empty directory below the system's temporary directory, removed
// with everything in it when the object goes.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string readFile(const std::string& path);

// The names in a directory, sorted.
std::vector<std::string> directoryNames(const std::string& path);

// The text split at '\n'; a last piece without a line end is kept.
std::vector<std::string> splitLines(const std::string& text);
