#include "Process.hpp"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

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

}  // namespace

ProcessResult runProgram(const std::string& path, const std::string& input, const std::string& directory,
                         int timeoutSeconds) {
    RunOptions options;
    options.input = input;
    options.directory = directory;
    options.timeoutSeconds = timeoutSeconds;
    return runProgram(path, options);
}

ProcessResult runProgram(const std::string& path, const RunOptions& options) {
    // A child that ends without reading all its input must not end the test.
    (void)::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe failed");
    if (options.terminalErr) {
        // The terminal's other end reads like a pipe's, and ends (EIO) once
        // the child is gone.
        err[0] = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (err[0] < 0 || ::grantpt(err[0]) != 0 || ::unlockpt(err[0]) != 0) throw std::runtime_error("no pty");
        err[1] = ::open(::ptsname(err[0]), O_RDWR | O_NOCTTY);
        if (err[1] < 0) throw std::runtime_error("no pty");
    } else if (::pipe(err) != 0) {
        throw std::runtime_error("pipe failed");
    }
    if (options.out == Stdout::ClosedReader) ::close(out[0]);
    // One page: a program that writes faster than the test reads fills it.
    if (options.nonBlockingOut) ::fcntl(out[1], F_SETPIPE_SZ, 4096);
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        if (options.inputFile.empty()) {
            ::dup2(in[0], STDIN_FILENO);
        } else {
            const int file = ::open(options.inputFile.c_str(), O_RDONLY);
            if (file < 0) ::_exit(126);
            ::dup2(file, STDIN_FILENO);
        }
        ::dup2(err[1], STDERR_FILENO);
        ::close(in[0]);
        ::close(in[1]);
        ::close(err[0]);
        ::close(err[1]);
        if (options.out != Stdout::ClosedReader) ::close(out[0]);
        const int outWrite = ::dup(out[1]);
        ::close(out[1]);
        execChild(path, options, outWrite);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    int toChild = in[1], fromOut = options.out == Stdout::ClosedReader ? -1 : out[0], fromErr = err[0];
    ::fcntl(toChild, F_SETFL, O_NONBLOCK);

    ProcessResult result;
    const std::string& input = options.input;
    std::size_t written = 0;
    // Input fully written: its end comes now, or with the program's.
    bool inputDone = input.empty();
    if (inputDone && !options.keepInputOpen) closeIfOpen(toChild);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
    char buffer[65536];
    while (fromOut >= 0 || fromErr >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            ::kill(child, SIGKILL);
            break;
        }
        pollfd fds[3];
        int count = 0;
        if (fromOut >= 0) fds[count++] = {fromOut, POLLIN, 0};
        if (fromErr >= 0) fds[count++] = {fromErr, POLLIN, 0};
        if (toChild >= 0 && !inputDone) fds[count++] = {toChild, POLLOUT, 0};
        if (::poll(fds, count, static_cast<int>(left.count())) < 0) continue;
        for (int i = 0; i < count; ++i) {
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == toChild) {
                const ssize_t n = ::write(toChild, input.data() + written, input.size() - written);
                if (n > 0) written += static_cast<std::size_t>(n);
                inputDone = n < 0 || written == input.size();
                if (inputDone && (n < 0 || !options.keepInputOpen)) closeIfOpen(toChild);
                continue;
            }
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                if (fds[i].fd == fromOut)
                    closeIfOpen(fromOut);
                else
                    closeIfOpen(fromErr);
                continue;
            }
            (fds[i].fd == fromOut ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            if (fds[i].fd == fromOut && options.readPauseMilliseconds > 0) {
                ::usleep(static_cast<useconds_t>(options.readPauseMilliseconds) * 1000);
            }
        }
    }
    closeIfOpen(toChild);
    closeIfOpen(fromOut);
    closeIfOpen(fromErr);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const auto ended = statusOf(status);
    result.exitCode = ended.exitCode;
    result.signal = ended.signal;
    result.maxResidentKilobytes = usage.ru_maxrss;
    return result;
}

BackgroundProgram::BackgroundProgram(const std::string& path, const std::string& directory)
    : BackgroundProgram(path, [&] {
          RunOptions options;
          options.directory = directory;
          return options;
      }()) {}

BackgroundProgram::BackgroundProgram(const std::string& path, RunOptions options) {
    options.out = Stdout::DevNull;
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
    ::waitpid(pid_, nullptr, 0);
}

void BackgroundProgram::signal(int number) const { ::kill(pid_, number); }

ProcessResult BackgroundProgram::wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    waited_ = true;
    return statusOf(status);
}

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "holdem-test-XXXXXX").string();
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
    int status = 0;
    ::waitpid(child, &status, 0);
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
