#include "Process.hpp"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "Deadline.hpp"

namespace {

void closeIfOpen(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace

namespace {

// In the child: every signal at its default action and none blocked (an
// ignored signal and the mask are inherited), no core files.
void startLikeATerminal() {
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_IGN) continue;
        (void)::signal(signal, SIG_DFL);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
}

// In the child: takes the identity, where it is not the current one.
bool becomeUser(const Identity& user) {
    if (::geteuid() == 0 && user.uid != 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)) {
        return false;
    }
    return ::geteuid() == user.uid && ::getegid() == user.gid;
}

// In the child: standard output as the options say, signals, limits, the
// working directory and the user as asked, then the program.
[[noreturn]] void execChild(const std::string& path, const RunOptions& options, int outWrite) {
    switch (options.out) {
        case Stdout::Captured:
        case Stdout::ClosedReader: ::dup2(outWrite, STDOUT_FILENO); break;
        case Stdout::DevFull: ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO); break;
        case Stdout::DevNull: ::dup2(::open("/dev/null", O_WRONLY), STDOUT_FILENO); break;
        case Stdout::Closed: ::close(STDOUT_FILENO); break;
    }
    if (options.nonBlockingOut) ::fcntl(STDOUT_FILENO, F_SETFL, ::fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
    startLikeATerminal();
    // The test process ignores SIGPIPE, and an ignored signal is inherited.
    (void)::signal(SIGPIPE, options.ignoreSigpipe ? SIG_IGN : SIG_DFL);
    for (const int signal : options.ignoredSignals) (void)::signal(signal, SIG_IGN);
    if (options.fileSizeLimit) {
        const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
    }
    if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0) ::_exit(126);
    if (options.directoryDescriptor >= 0 && ::fchdir(options.directoryDescriptor) != 0) ::_exit(126);
    if (options.user && !becomeUser(*options.user)) ::_exit(125);
    // Ended with the test process, however that ends (a change of user
    // clears this, hence here).
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const auto& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());
    ::_exit(127);
}

ProcessResult statusOf(int status) {
    ProcessResult result;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

using Clock = std::chrono::steady_clock;

// A child's end as its parent sees it.
struct Ended {
    int status = 0;
    rusage usage{};
    bool killed = false;  // by the deadline
};

// Waits for the child until the deadline; past it, kills it, takes its end
// and fails the test, saying what was awaited.
Ended waitUntil(pid_t child, Clock::time_point deadline, const std::string& awaited) {
    Ended ended;
    auto pause = std::chrono::milliseconds(1);
    while (Clock::now() < deadline) {
        const pid_t got = ::wait4(child, &ended.status, WNOHANG, &ended.usage);
        if (got == child) return ended;
        if (got < 0 && errno != EINTR) {
            ADD_FAILURE() << "cannot wait for " << awaited << ": " << std::strerror(errno);
            return ended;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    ::kill(child, SIGKILL);
    ::wait4(child, &ended.status, 0, &ended.usage);
    ended.killed = true;
    ADD_FAILURE() << "gave up waiting for " << awaited << " and killed it";
    return ended;
}

// A statistics program started without arguments runs whole unless it is
// stopped: where that happens in a test that CTest runs without the label
// "long" (it sets HOLDEM_SHORT_TEST there), the label is missing.
void expectLabelledLongIfWhole(const std::string& path, const RunOptions& options) {
    static const std::vector<std::string> statisticsPrograms = {"twinodds", "wintally",   "handcensus",
                                                                "duotally", "duowinners", "duoworth"};
    const auto isStatistics = [&](const std::string& name) {
        return std::find(statisticsPrograms.begin(), statisticsPrograms.end(), name) != statisticsPrograms.end();
    };
    // Run by its name or through holdem, which runs it in its place.
    std::string name = std::filesystem::path(path).filename().string();
    std::size_t arguments = options.arguments.size();
    if (name == "holdem" && arguments > 0) {
        name = options.arguments.front();
        --arguments;
    }
    const bool whole = arguments == 0 && isStatistics(name);
    if (whole && std::getenv("HOLDEM_SHORT_TEST") != nullptr) {
        ADD_FAILURE() << "runs the statistics program " << name << " in a test not labelled long";
    }
}

// The three standard streams of a child: the parent's and the child's end
// of each, -1 where there is none.
struct Streams {
    int inRead = -1, inWrite = -1;
    int outRead = -1, outWrite = -1;
    int errRead = -1, errWrite = -1;

    ~Streams() {
        for (int* fd : {&inRead, &inWrite, &outRead, &outWrite, &errRead, &errWrite}) closeIfOpen(*fd);
    }
};

void openPipe(int& readEnd, int& writeEnd) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    readEnd = ends[0];
    writeEnd = ends[1];
}

// A pseudo-terminal's other end reads like a pipe's, and ends (EIO) once
// the child is gone.
void openTerminal(int& readEnd, int& writeEnd) {
    readEnd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (readEnd < 0 || ::grantpt(readEnd) != 0 || ::unlockpt(readEnd) != 0) throw std::runtime_error("no pty");
    writeEnd = ::open(::ptsname(readEnd), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (writeEnd < 0) throw std::runtime_error("no pty");
}

void openStreams(Streams& streams, const RunOptions& options) {
    if (options.terminalIn) {
        openTerminal(streams.inWrite, streams.inRead);
    } else {
        openPipe(streams.inRead, streams.inWrite);
    }
    openPipe(streams.outRead, streams.outWrite);
    if (options.terminalErr) {
        openTerminal(streams.errRead, streams.errWrite);
    } else {
        openPipe(streams.errRead, streams.errWrite);
    }
    if (options.out == Stdout::ClosedReader) closeIfOpen(streams.outRead);
    // One page: a program that writes faster than the test reads fills it.
    if (options.nonBlockingOut) ::fcntl(streams.outWrite, F_SETPIPE_SZ, 4096);
}

// In the child: the streams in their places, then the program. Every
// descriptor opened here is closed on exec.
[[noreturn]] void startChild(const std::string& path, const RunOptions& options, const Streams& streams) {
    if (options.inputFile.empty()) {
        ::dup2(streams.inRead, STDIN_FILENO);
    } else {
        const int file = ::open(options.inputFile.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0) ::_exit(126);
        ::dup2(file, STDIN_FILENO);
    }
    ::dup2(streams.errWrite, STDERR_FILENO);
    execChild(path, options, ::fcntl(streams.outWrite, F_DUPFD_CLOEXEC, 3));
}

// The parent's side of a run: writes the input and reads both outputs
// until they end or the deadline passes.
class Exchange {
public:
    Exchange(const RunOptions& options, Streams& streams) : options_(options), streams_(streams) {
        ::fcntl(streams_.inWrite, F_SETFL, O_NONBLOCK);
        inputDone_ = options_.input.empty();
        if (inputDone_ && !options_.keepInputOpen) closeIfOpen(streams_.inWrite);
    }

    // False when the deadline passed first.
    bool run(ProcessResult& result, Clock::time_point deadline) {
        while (streams_.outRead >= 0 || streams_.errRead >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            pollfd fds[3];
            nfds_t count = 0;
            if (streams_.outRead >= 0) fds[count++] = {streams_.outRead, POLLIN, 0};
            if (streams_.errRead >= 0) fds[count++] = {streams_.errRead, POLLIN, 0};
            if (streams_.inWrite >= 0 && !inputDone_) fds[count++] = {streams_.inWrite, POLLOUT, 0};
            if (::poll(fds, count, static_cast<int>(left.count())) < 0) continue;
            for (nfds_t i = 0; i < count; ++i) {
                if (fds[i].revents == 0) continue;
                if (fds[i].fd == streams_.inWrite) {
                    writeInput();
                } else {
                    readInto(fds[i].fd == streams_.outRead ? streams_.outRead : streams_.errRead,
                             fds[i].fd == streams_.outRead ? result.out : result.err);
                }
            }
        }
        return true;
    }

private:
    void writeInput() {
        const std::string& input = options_.input;
        const ssize_t n = ::write(streams_.inWrite, input.data() + written_, input.size() - written_);
        if (n > 0) written_ += static_cast<std::size_t>(n);
        inputDone_ = n < 0 || written_ == input.size();
        if (inputDone_ && (n < 0 || !options_.keepInputOpen)) closeIfOpen(streams_.inWrite);
    }

    void readInto(int& fd, std::string& text) {
        const bool isOut = &fd == &streams_.outRead;
        const ssize_t n = ::read(fd, buffer_, sizeof buffer_);
        if (n <= 0) {
            closeIfOpen(fd);
            return;
        }
        text.append(buffer_, static_cast<std::size_t>(n));
        if (isOut && options_.readPauseMilliseconds > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(options_.readPauseMilliseconds));
        }
    }

    const RunOptions& options_;
    Streams& streams_;
    std::size_t written_ = 0;
    bool inputDone_ = false;  // input fully written: its end comes now, or with the program's
    char buffer_[65536];
};

}  // namespace

ProcessResult runProcess(const std::string& path, const std::string& input, const std::string& directory,
                         int timeoutSeconds) {
    RunOptions options;
    options.input = input;
    options.directory = directory;
    options.timeoutSeconds = timeoutSeconds;
    return runProcess(path, options);
}

ProcessResult runProcess(const std::string& path, const RunOptions& options) {
    expectLabelledLongIfWhole(path, options);
    // A child that ends without reading all its input must not end the test.
    (void)::signal(SIGPIPE, SIG_IGN);
    Streams streams;
    openStreams(streams, options);
    const auto deadline = deadlineIn(options.timeoutSeconds);
    const int seconds = scaledSeconds(options.timeoutSeconds);
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) startChild(path, options, streams);
    closeIfOpen(streams.inRead);
    closeIfOpen(streams.outWrite);
    closeIfOpen(streams.errWrite);

    ProcessResult result;
    const std::string awaited = path + " to end (" + std::to_string(seconds) + " s)";
    Ended ended;
    if (Exchange(options, streams).run(result, deadline)) {
        ended = waitUntil(child, deadline, awaited);
    } else {
        ::kill(child, SIGKILL);
        ADD_FAILURE() << "gave up waiting for the output of " << awaited << " and killed it";
        result.timedOut = true;
        ended = waitUntil(child, deadlineIn(30), path + " to end after SIGKILL");
    }
    const auto status = statusOf(ended.status);
    result.exitCode = status.exitCode;
    result.signal = status.signal;
    result.timedOut = result.timedOut || ended.killed;
    result.maxResidentKilobytes = ended.usage.ru_maxrss;
    return result;
}

BackgroundProgram::BackgroundProgram(const std::string& path, const std::string& directory)
    : BackgroundProgram(path, [&] {
          RunOptions options;
          options.directory = directory;
          return options;
      }()) {}

BackgroundProgram::BackgroundProgram(const std::string& path, RunOptions options) : path_(path) {
    options.out = Stdout::DevNull;
    expectLabelledLongIfWhole(path, options);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::dup2(::open("/dev/null", O_RDONLY), STDIN_FILENO);
        execChild(path, options, -1);
    }
}

BackgroundProgram::~BackgroundProgram() {
    if (waited_) return;
    ::kill(pid_, SIGKILL);
    // Killed, it ends at once; the deadline only guards against the unforeseen.
    (void)waitUntil(pid_, deadlineIn(30), path_ + " to end after SIGKILL");
}

void BackgroundProgram::signal(int number) const { ::kill(pid_, number); }

ProcessResult BackgroundProgram::wait(int timeoutSeconds) {
    const auto ended = waitUntil(pid_, deadlineIn(timeoutSeconds),
                                 path_ + " to end (" + std::to_string(scaledSeconds(timeoutSeconds)) + " s)");
    waited_ = true;
    auto result = statusOf(ended.status);
    result.timedOut = ended.killed;
    return result;
}

TempDirectory::TempDirectory() : TempDirectory(std::filesystem::temp_directory_path().string()) {}

TempDirectory::TempDirectory(const std::string& parent) {
    std::string pattern = parent + "/holdem-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

bool canExecuteAs(const Identity& user, const std::string& path) {
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) ::_exit(becomeUser(user) && ::access(path.c_str(), X_OK) == 0 ? 0 : 1);
    const int status = waitUntil(child, deadlineIn(30), "a check of " + path + "'s permissions").status;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int makeCharacterDevice(const std::string& path, unsigned major, unsigned minor) {
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) != 0) return errno;
    // The umask may have taken bits away.
    ::chmod(path.c_str(), 0666);
    return 0;
}

std::vector<std::string> directoryNames(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        auto end = text.find('\n', begin);
        if (end == std::string::npos) {
            lines.push_back(text.substr(begin));
            break;
        }
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}
