#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// Runs a built program as a child process, the way a user at a terminal (or
// a pipe) would: the given bytes on standard input, then end of input. The
// child starts with no signal ignored or blocked (but SIGPIPE and the
// ignoredSignals, as asked), leaves no core file and is killed when the
// test process ends, however that ends. No wait on a child is
// without a deadline, in seconds stretched by timeFactor() (Deadline.hpp):
// past it the child is killed and the test fails, naming what it waited
// for and the seconds it waited.
struct ProcessResult {
    std::string out;
    std::string err;
    int exitCode = -1;              // when the program exited
    int signal = 0;                 // when a signal ended it
    bool timedOut = false;          // killed after the time limit
    long maxResidentKilobytes = 0;  // the child's peak resident memory
};

// A user and group to run a program as.
struct Identity {
    uid_t uid;
    gid_t gid;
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
    std::string inputFile;               // standard input opened from this path instead
    bool keepInputOpen = false;          // no end of input until the program ends
    std::string directory;               // working directory (empty: the current one)
    int directoryDescriptor = -1;        // working directory as an open folder instead
    std::vector<std::string> arguments;  // after the program's name
    Stdout out = Stdout::Captured;
    bool nonBlockingOut = false;          // a captured standard output non-blocking and one page big
    int readPauseMilliseconds = 0;        // a pause after each read of the captured output
    bool terminalIn = false;              // standard input a pseudo-terminal; `input` is not written
    bool terminalErr = false;             // standard error a pseudo-terminal, read into err
    bool ignoreSigpipe = false;           // start the program with SIGPIPE ignored
    std::vector<int> ignoredSignals;      // start the program with these ignored too, as nohup does
    std::optional<rlim_t> fileSizeLimit;  // RLIMIT_FSIZE in bytes
    // Run as this user and group: a switch where the test runs as root, the
    // test's own identity otherwise.
    std::optional<Identity> user;
    int timeoutSeconds = 120;  // for the whole run, output and end
};

ProcessResult runProcess(const std::string& path, const RunOptions& options);

// `directory` is the working directory of the child (empty: the current one).
ProcessResult runProcess(const std::string& path, const std::string& input, const std::string& directory = "",
                         int timeoutSeconds = 120);

// A program started in the background with input from /dev/null and output
// to /dev/null, for tests that signal it or run several at once.
class BackgroundProgram {
public:
    BackgroundProgram(const std::string& path, const std::string& directory);
    // As the options say, but for standard input and output, which are
    // /dev/null whatever they say.
    BackgroundProgram(const std::string& path, RunOptions options);
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    int pid() const { return pid_; }
    void signal(int number) const;
    // Waits for the end, at most the given time; exitCode, signal and
    // timedOut as in ProcessResult.
    ProcessResult wait(int timeoutSeconds = 120);

private:
    std::string path_;
    int pid_;
    bool waited_ = false;
};

// A fresh, empty directory below the system's temporary directory (or the
// folder given), removed with everything in it when the object goes.
class TempDirectory {
public:
    TempDirectory();
    explicit TempDirectory(const std::string& parent);
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string readFile(const std::string& path);

// Whether the user may execute the file at the path (search the folder at
// it), as seen in a child that takes the user's identity.
bool canExecuteAs(const Identity& user, const std::string& path);

// Makes a character device node at the path, with mode 0666; 0 when made,
// else the errno of mknod (EPERM where not permitted).
int makeCharacterDevice(const std::string& path, unsigned major, unsigned minor);

// The names in a directory, sorted.
std::vector<std::string> directoryNames(const std::string& path);

// The text split at '\n'; a last piece without a line end is kept.
std::vector<std::string> splitLines(const std::string& text);
