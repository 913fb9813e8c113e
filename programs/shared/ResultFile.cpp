#include "ResultFile.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string_view>
#include <utility>

#include "Program.hpp"

namespace {

#ifdef O_PATH
constexpr int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// Symlinks followed from a result file's name before giving up, as the
// system does for a path.
constexpr int maxLinks = 40;

// The temporary file that a signal ending the program must remove, as a
// name in a folder. A program writes one result file at a time.
int pendingFolder = -1;
char pendingName[NAME_MAX + 1];
volatile std::sig_atomic_t pending = 0;

// The signals whose default action ends the program. Each one that is left
// at its default action when a temporary file is made removes that file
// first; one that is ignored or handled by someone else stays so.
const sigset_t& endingSignals() {
    static const sigset_t signals = [] {
        sigset_t all;
        sigemptyset(&all);
        for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV,
                                 SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS}) {
            sigaddset(&all, signal);
        }
#ifdef SIGIO
        sigaddset(&all, SIGIO);
#endif
#ifdef SIGPWR
        sigaddset(&all, SIGPWR);
#endif
#ifdef SIGSTKFLT
        sigaddset(&all, SIGSTKFLT);
#endif
        for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&all, signal);
        return all;
    }();
    return signals;
}

// Only async-signal-safe calls. The ending signals are held while the
// handler runs, so the signal raised again here (and any other that comes
// meanwhile) ends the program with the default action as soon as the
// handler returns, and the exit status still shows the signal.
void removePendingAndEnd(int signal) {
    if (pending != 0) ::unlinkat(pendingFolder, pendingName, 0);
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
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&endingSignals(), signal) != 1) continue;
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = removePendingAndEnd;
        action.sa_mask = endingSignals();
        ::sigaction(signal, &action, nullptr);
    }
}

// A file size limit makes a write fail with EFBIG, an error like any
// other, instead of ending the program silently (unless the caller chose to
// handle the signal).
void ignoreFileSizeSignal() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

// Holds the ending signals back while the pending file changes, so that the
// handler never sees a half-made name or removes a renamed file's name.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() { ::sigprocmask(SIG_BLOCK, &endingSignals(), &previous_); }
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

// A path split at its last '/': the folder ("." when there is none) and the
// name in it ("." when the path ends with '/', so that it names the folder).
std::pair<std::string, std::string> splitPath(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    std::string name = path.substr(slash + 1);
    return {slash == 0 ? "/" : path.substr(0, slash), name.empty() ? "." : name};
}

}  // namespace

ResultFile::ResultFile(std::string program, std::string fileName)
    : program_(std::move(program)), fileName_(std::move(fileName)) {
    open();
}

ResultFile::~ResultFile() {
    if (fd_ >= 0) ::close(fd_);
    discardTemporary();
    if (folder_ >= 0) ::close(folder_);
}

void ResultFile::open() {
    ignoreFileSizeSignal();
    struct stat found {};
    if (!findFile(found)) {
        fail();
        return;
    }
    const bool exists = found.st_mode != 0;
    if (exists && S_ISDIR(found.st_mode)) {
        errno = EISDIR;
        fail();
        return;
    }
    if (exists && !S_ISREG(found.st_mode)) {
        // A device, a FIFO: written as it stands.
        fd_ = ::openat(folder_, name_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd_ < 0) fail();
        return;
    }
    if (!exists) {
        if (!makeTemporary(newFileMode(), nullptr)) fail();
        return;
    }
    // Refused where opening the file for writing would be refused.
    if (::faccessat(folder_, name_.c_str(), W_OK, AT_EACCESS) != 0) {
        fail();
        return;
    }
    // Written in place where replacing would break a hard link (every name
    // is to see the new result) or where the folder takes no temporary file.
    if (found.st_nlink == 1 && makeTemporary(found.st_mode & 0777, &found)) return;
    if (failed_) return;
    fd_ = ::openat(folder_, name_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) {
        fail();
        return;
    }
    inPlace_ = true;
}

bool ResultFile::findFile(struct stat& found) {
    found = {};
    auto [folder, name] = splitPath(fileName_);
    folder_ = ::openat(AT_FDCWD, folder.c_str(), folderFlags);
    if (folder_ < 0) return false;
    name_ = std::move(name);
    for (int links = 0;; ++links) {
        if (::fstatat(folder_, name_.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
            found = {};
            return errno == ENOENT;  // a new file
        }
        if (!S_ISLNK(found.st_mode)) return true;
        if (links == maxLinks) {
            errno = ELOOP;
            return false;
        }
        // The link's target, relative to the link's folder; a link stays a
        // link, and whatever it names is written.
        std::array<char, PATH_MAX> target{};
        const ssize_t size = ::readlinkat(folder_, name_.c_str(), target.data(), target.size());
        if (size < 0) return false;
        if (static_cast<std::size_t>(size) == target.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        auto [targetFolder, targetName] = splitPath(std::string(target.data(), static_cast<std::size_t>(size)));
        const int next = ::openat(folder_, targetFolder.c_str(), folderFlags);
        if (next < 0) return false;
        ::close(folder_);
        folder_ = next;
        name_ = std::move(targetName);
    }
}

bool ResultFile::makeTemporary(mode_t mode, const struct stat* replaced) {
    catchEndingSignals();
    // The program and its process number tell whose file it is, should a
    // run be killed beyond cleaning up; a name taken is passed over.
    const std::string stem = name_ + "." + program_ + "-" + std::to_string(::getpid());
    for (int attempt = 1; fd_ < 0; ++attempt) {
        std::string name = stem;
        if (attempt > 1) name.append("-").append(std::to_string(attempt));
        name.append(".part");
        if (name.size() >= sizeof pendingName) {
            errno = ENAMETOOLONG;
            return false;
        }
        const EndingSignalsHeld held;
        std::memcpy(pendingName, name.c_str(), name.size() + 1);
        pendingFolder = folder_;
        fd_ = ::openat(folder_, pendingName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            pending = 1;
            temporary_ = name;
        } else if (errno != EEXIST || attempt == 100) {
            return false;
        }
    }
    // The owner and group of the file replaced, where the runner may give
    // them; the group alone where only that is allowed.
    if (replaced != nullptr && ::fchown(fd_, replaced->st_uid, replaced->st_gid) != 0 &&
        (errno != EPERM || (::fchown(fd_, static_cast<uid_t>(-1), replaced->st_gid) != 0 && errno != EPERM))) {
        fail();
        return false;
    }
    if (::fchmod(fd_, mode) != 0) {
        fail();
        return false;
    }
    return true;
}

void ResultFile::writeConsole(const std::string& text) { std::cout << text << std::endl; }

void ResultFile::writeFile(const std::string& text) {
    if (failed_) return;
    if (inPlace_) {
        // Kept until the run ends, so that an interrupted run leaves the
        // file as it was.
        kept_ += text;
        kept_ += '\n';
        return;
    }
    if (!writeAll(fd_, text) || !writeAll(fd_, "\n")) fail();
}

int ResultFile::close() {
    if (fd_ >= 0) {
        if (!failed_ && inPlace_ && (::ftruncate(fd_, 0) != 0 || !writeAll(fd_, kept_))) fail();
        // On disk before it takes the result's name; a device or FIFO
        // written directly has nothing to sync.
        if (!failed_ && !temporary_.empty() && ::fsync(fd_) != 0) fail();
        const int fd = std::exchange(fd_, -1);
        if (fd >= 0 && ::close(fd) != 0) fail();
    }
    if (!failed_ && !temporary_.empty()) {
        const EndingSignalsHeld held;
        if (::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) == 0) {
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
    reportError(program_, "cannot write " + fileName_ + ": " + std::strerror(error));
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    discardTemporary();
}

void ResultFile::discardTemporary() {
    if (temporary_.empty()) return;
    const EndingSignalsHeld held;
    ::unlinkat(folder_, temporary_.c_str(), 0);
    pending = 0;
    temporary_.clear();
}
