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

// `directory` is the working directory of the child (empty: the current one).
ProcessResult runProgram(const std::string& path, const std::string& input, const std::string& directory = "",
                         int timeoutSeconds = 120);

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

// The text split at '\n'; a last piece without a line end is kept.
std::vector<std::string> splitLines(const std::string& text);
