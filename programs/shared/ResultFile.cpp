#include "ResultFile.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>
#include <utility>

namespace {

// The temporary file that a signal ending the program must remove. A
// program writes one result file at a time.
char pendingPath[PATH_MAX];
volatile std::sig_atomic_t pending = 0;

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Only async-signal-safe calls. The ending signals are held while the
// handler runs, so the signal raised again here (and any other that comes
// meanwhile) ends the program with the default action as soon as the
// handler returns, and the exit status still shows the signal.
void removePendingAndEnd(int signal) {
    if (pending != 0) ::unlink(pendingPath);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
    (void)::raise(signal);
}

void catchEndingSignals() {
    static bool caught = false;
    if (caught) return;
    caught = true;
    for (const int signal : endingSignals) {
        struct sigaction current {};
        ::sigaction(signal, nullptr, &current);
        // A signal the caller chose to ignore (nohup, a background job)
        // stays ignored.
        if (current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = removePendingAndEnd;
        sigemptyset(&action.sa_mask);
        for (const int held : endingSignals) sigaddset(&action.sa_mask, held);
        ::sigaction(signal, &action, nullptr);
    }
}

// Holds the ending signals back while the pending file changes, so that the
// handler never sees a half-made name or removes a renamed file's name.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : endingSignals) sigaddset(&held, signal);
        ::sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~EndingSignalsHeld() {
        const int error = errno;
        ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
        errno = error;
    }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t previous_;
};

// The permission bits that a plain new file gets under the umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written >= 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace

ResultFile::ResultFile(std::string program, std::string fileName)
    : program_(std::move(program)), fileName_(std::move(fileName)) {
    open();
}

ResultFile::~ResultFile() {
    if (fd_ >= 0) ::close(fd_);
    discardTemporary();
}

void ResultFile::open() {
    struct stat found {};
    mode_t mode = 0;
    if (::stat(fileName_.c_str(), &found) == 0) {
        if (S_ISDIR(found.st_mode)) {
            errno = EISDIR;
            fail();
            return;
        }
        if (S_ISREG(found.st_mode)) {
            // Through any symlinks to the file itself, so that links stay.
            const std::unique_ptr<char, decltype(&std::free)> real(::realpath(fileName_.c_str(), nullptr), &std::free);
            if (!real) {
                fail();
                return;
            }
            target_ = real.get();
            mode = found.st_mode & 0777;
        }
    } else if (errno != ENOENT) {
        fail();
        return;
    } else if (::lstat(fileName_.c_str(), &found) != 0) {
        target_ = fileName_;  // a new file
        mode = newFileMode();
    }

    if (target_.empty()) {
        // A device, a FIFO or a symlink to nothing yet: written as it stands.
        fd_ = ::open(fileName_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0) fail();
        return;
    }

    const std::string pattern = target_ + ".XXXXXX";
    if (pattern.size() >= sizeof pendingPath) {
        errno = ENAMETOOLONG;
        fail();
        return;
    }
    catchEndingSignals();
    {
        const EndingSignalsHeld held;
        std::memcpy(pendingPath, pattern.c_str(), pattern.size() + 1);
        fd_ = ::mkstemp(pendingPath);
        if (fd_ >= 0) {
            pending = 1;
            temporary_ = pendingPath;
        }
    }
    if (fd_ < 0 || ::fchmod(fd_, mode) != 0) fail();
}

void ResultFile::writeConsole(const std::string& text) { std::cout << text << std::endl; }

void ResultFile::writeFile(const std::string& text) {
    if (failed_) return;
    if (!writeAll(fd_, text) || !writeAll(fd_, "\n")) fail();
}

int ResultFile::close() {
    if (fd_ >= 0) {
        // On disk before it takes the result's name; a device or FIFO
        // written directly has nothing to sync.
        if (!failed_ && !temporary_.empty() && ::fsync(fd_) != 0) fail();
        if (::close(fd_) != 0 && !failed_) fail();
        fd_ = -1;
    }
    if (!failed_ && !temporary_.empty()) {
        const EndingSignalsHeld held;
        if (::rename(temporary_.c_str(), target_.c_str()) == 0) {
            pending = 0;
            temporary_.clear();
        } else {
            fail();
        }
    }
    discardTemporary();
    return failed_ ? 1 : 0;
}

void ResultFile::fail() {
    if (failed_) return;
    failed_ = true;
    const int error = errno != 0 ? errno : EIO;
    std::cerr << program_ << ": cannot write " << fileName_ << ": " << std::strerror(error) << std::endl;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    discardTemporary();
}

void ResultFile::discardTemporary() {
    if (temporary_.empty()) return;
    const EndingSignalsHeld held;
    ::unlink(temporary_.c_str());
    pending = 0;
    temporary_.clear();
}
