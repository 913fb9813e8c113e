#include "console/ResultFile.hpp"

#include <fcntl.h>
#include <limits.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string_view>
#include <utility>
#include <vector>

#include "InPlaceWrite.hpp"
#include "KernelRules.hpp"
#include "PathSplit.hpp"
#include "SignalCleanup.hpp"
#include "WriteAll.hpp"
#include "WritingTable.hpp"
#include "console/FileDescriptor.hpp"
#include "console/Progress.hpp"

namespace console::internal {

namespace {

constexpr int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// Symlinks followed from a result file's name before giving up, as the
// system does for a path.
constexpr int maxLinks = 40;

constexpr const char* accessAcl = "system.posix_acl_access";

void reportPlainly(std::string_view program, std::string_view text) {
    std::cerr << program << ": " << text << std::endl;
}

ResultFile::Report report = reportPlainly;

// A file size limit makes a write fail with EFBIG, an error like any
// other, instead of ending the program silently (unless the caller chose to
// handle the signal).
void ignoreFileSizeSignal() {
    sigset_t none;
    sigemptyset(&none);
    replaceDefaultAction(SIGXFSZ, SIG_IGN, none);
}

bool onProcFileSystem(int folder) {
    struct statfs system {};
    return ::fstatfs(folder, &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

// The value of the extended attribute `name` of the file, or nothing with
// errno set.
bool readAttribute(int fd, const char* name, std::vector<char>& value) {
    const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
    if (got < 0) return false;
    value.resize(static_cast<std::size_t>(got));
    return true;
}

// The names of the file's extended attributes; false where they cannot be
// listed (a file system without them has none).
bool attributeNames(int fd, std::vector<std::string>& names) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    std::vector<char> list(static_cast<std::size_t>(size));
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    if (got < 0) return false;
    for (std::size_t at = 0; at < static_cast<std::size_t>(got); at += names.back().size() + 1) {
        names.emplace_back(list.data() + at);
    }
    return true;
}

// Copies every extended attribute (the access ACL among them) from one file
// to the other, and takes away an access ACL that `to` got from its folder
// where `from` has none.
bool copyAttributes(int from, int to) {
    std::vector<std::string> names;
    if (!attributeNames(from, names)) return false;
    bool hasAcl = false;
    std::vector<char> value;
    for (const auto& name : names) {
        if (!readAttribute(from, name.c_str(), value)) return false;
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) return false;
        hasAcl = hasAcl || name == accessAcl;
    }
    return hasAcl || ::fremovexattr(to, accessAcl) == 0 || errno == ENODATA || errno == ENOTSUP;
}

// The temporary file's name: "<name>.<program>-<pid>[-<attempt>].part",
// with `name` cut short where the whole would pass NAME_MAX.
std::string temporaryName(const std::string& name, const std::string& program, int attempt) {
    std::string suffix = "." + program + "-" + std::to_string(::getpid());
    if (attempt > 1) suffix.append("-").append(std::to_string(attempt));
    suffix.append(".part");
    if (suffix.size() >= NAME_MAX) suffix.resize(NAME_MAX - 1);
    return name.substr(0, NAME_MAX - suffix.size()) + suffix;
}

// Syncs the folder, so that a rename in it is on disk too: without it a
// power loss soon after could bring the previous file back. A folder the
// runner may not read (EACCES) is left to the system; a file system that
// syncs no folder (EINVAL) needs none. Any other failure, of the open too
// (no descriptor, no memory, an I/O error), is the run's.
bool syncFolder(int folder) {
    const FileDescriptor listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing) return errno == EACCES;
    return ::fsync(listing.get()) == 0 || errno == EINVAL;
}

// Whether the folder is append-only (chattr +a): a file made there cannot
// be taken away again, nor renamed over another. False where the file
// system does not say.
bool appendOnly(int folder) {
    struct statx found {};
    return ::statx(folder, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, 0, &found) == 0 &&
           (found.stx_attributes_mask & found.stx_attributes & STATX_ATTR_APPEND) != 0;
}

}  // namespace

// What a ResultFile does: the name followed, the way decided by the table,
// the lines written that way and the file put in place.
class FileWriter {
public:
    FileWriter(std::string program, std::string fileName, LinkProtection (*linkProtection)());
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void writeFile(const std::string& text);
    int close();

private:
    void open();
    // Follows the name through symlinks to folder_ and name_, and tells what
    // stands there; `found` is its status. errno holds the reason for
    // NameKind::Unreachable.
    NameKind findFile(struct stat& found);
    // Whether the kernel's guard of sticky folders, `rule`, lets a plain
    // open through `entry` (a link followed, a file opened over) in folder_.
    bool kernelAllows(decltype(&mayFollowLink) rule, const struct stat& entry) const;
    void examine();
    void makeTemporary();
    void openTemporary(mode_t mode);
    bool carryOver() const;
    void start();
    void shareStandardDescriptor();
    void putInPlace();
    bool inPlaceForWantOfRoom();
    void writeOverTheFile();
    // Reports the error in errno once, at the first failure.
    void fail();
    // Reports `message` once, at the first failure, with the temporary file
    // left behind where it cannot be removed.
    void failWith(std::string message);
    // False, with the reason in errno, where the temporary file stays.
    bool discardTemporary();
    // Removes the temporary file given up on the way; where it stays, notes
    // that for the report.
    void giveUpTemporary();
    std::string temporaryPath() const;

    std::string program_;
    std::string fileName_;
    LinkProtection (*linkProtection_)();
    NameFacts facts_;
    int error_ = 0;  // why the name is refused
    Way way_ = Way::Refuse;
    FileDescriptor folder_;    // the folder of the file written, after links
    std::string name_;         // that file's name in folder_
    std::string shownPath_;    // folder_ as the runner names it, for messages
    FileDescriptor original_;  // the existing regular file, open for writing
    std::string temporary_;    // the temporary file's name in folder_, or empty
    std::string kept_;         // every line, for writing in place
    FileDescriptor fd_;        // the temporary file, or what is written directly
    bool toTerminal_ = false;  // fd_ is a terminal, written directly
    bool failed_ = false;
    std::string leftBehind_;  // "PATH is left behind: REASON" of a temporary file given up
};

FileWriter::FileWriter(std::string program, std::string fileName, LinkProtection (*linkProtection)())
    : program_(std::move(program)), fileName_(std::move(fileName)), linkProtection_(linkProtection) {
    open();
}

FileWriter::~FileWriter() {
    fd_.reset();
    original_.reset();
    discardTemporary();
}

void FileWriter::open() {
    ignoreFileSizeSignal();
    examine();
    way_ = decideWriting(facts_);
    if (way_ == Way::ReplaceWhole) {
        makeTemporary();
        way_ = decideWriting(facts_);
    }
    start();
}

// Learns the kind of the name, and for a regular file whether a plain open
// for writing succeeds (keeping that open file) and how many names it has.
void FileWriter::examine() {
    struct stat found {};
    facts_.kind = findFile(found);
    error_ = errno;
    if (facts_.kind == NameKind::Folder) error_ = EISDIR;
    if (facts_.kind != NameKind::Regular && facts_.kind != NameKind::Other) return;
    // A plain write's O_CREAT open of an existing file, which the writer's
    // own opens (without O_CREAT) do not meet.
    if (!kernelAllows(mayCreateOver, found)) {
        facts_.writable = false;
        error_ = EACCES;
        return;
    }
    if (facts_.kind != NameKind::Regular) return;
    original_.reset(openRegularForWriting(folder_.get(), name_.c_str()));
    facts_.writable = original_ && ::fstat(original_.get(), &found) == 0;
    error_ = errno;
    facts_.oneName = found.st_nlink == 1;
}

NameKind FileWriter::findFile(struct stat& found) {
    auto [folder, name] = splitPath(fileName_);
    folder_.reset(::openat(AT_FDCWD, folder.c_str(), folderFlags));
    if (!folder_) return NameKind::Unreachable;
    shownPath_ = std::move(folder);
    name_ = std::move(name);
    for (int links = 0;; ++links) {
        if (::fstatat(folder_.get(), name_.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
            return errno == ENOENT ? NameKind::New : NameKind::Unreachable;
        }
        if (S_ISREG(found.st_mode)) return NameKind::Regular;
        if (S_ISDIR(found.st_mode)) return NameKind::Folder;
        if (!S_ISLNK(found.st_mode)) return NameKind::Other;
        // Each link followed as a plain open follows the last part of a path.
        if (!kernelAllows(mayFollowLink, found)) {
            errno = EACCES;
            return NameKind::Unreachable;
        }
        if (onProcFileSystem(folder_.get())) return NameKind::MagicLink;
        if (links == maxLinks) {
            errno = ELOOP;
            return NameKind::Unreachable;
        }
        // The link's target, relative to the link's folder.
        std::array<char, PATH_MAX> target{};
        const ssize_t size = ::readlinkat(folder_.get(), name_.c_str(), target.data(), target.size());
        if (size < 0) return NameKind::Unreachable;
        if (static_cast<std::size_t>(size) == target.size()) {
            errno = ENAMETOOLONG;
            return NameKind::Unreachable;
        }
        auto [targetFolder, targetName] = splitPath(std::string(target.data(), static_cast<std::size_t>(size)));
        const int next = ::openat(folder_.get(), targetFolder.c_str(), folderFlags);
        if (next < 0) return NameKind::Unreachable;
        folder_.reset(next);
        if (targetFolder.front() == '/' || shownPath_ == ".") {
            shownPath_ = targetFolder;
        } else if (targetFolder != ".") {
            shownPath_ += (shownPath_.back() == '/' ? "" : "/") + targetFolder;
        }
        name_ = std::move(targetName);
    }
}

// The rules look at sticky folders only; their settings are read only there.
bool FileWriter::kernelAllows(decltype(&mayFollowLink) rule, const struct stat& entry) const {
    struct stat folder {};
    if (::fstat(folder_.get(), &folder) != 0) return false;
    if ((folder.st_mode & S_ISVTX) == 0) return true;
    return rule(linkProtection_(), folder, entry, ::geteuid());
}

// Makes the temporary file and, for a file it replaces, copies onto it
// what that file carries; what failed goes into facts_.
void FileWriter::makeTemporary() {
    // Nothing made in an append-only folder could be removed or renamed:
    // no copy is made, and a file there is written in place.
    if (appendOnly(folder_.get())) {
        facts_.temporaryError = EPERM;
        return;
    }
    catchEndingSignals();
    // A new file gets what a plain open gives it; one that replaces a file
    // starts private and takes that file's mode at the end of carryOver.
    openTemporary(original_ ? 0600 : 0666);
    if (!fd_) {
        facts_.temporaryError = errno != 0 ? errno : EIO;
        // Out of descriptors or memory: the run's own lack, no sign that the
        // folder takes no new file.
        if (facts_.temporaryError == EMFILE || facts_.temporaryError == ENFILE || facts_.temporaryError == ENOMEM) {
            errno = facts_.temporaryError;
            fail();
        }
        return;
    }
    if (original_) facts_.carried = carryOver();
    if (facts_.carried) return;
    fd_.reset();
    giveUpTemporary();
}

// The program and its process number tell whose file it is, should a run be
// killed beyond cleaning up; a name taken is passed over.
void FileWriter::openTemporary(mode_t mode) {
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string name = temporaryName(name_, program_, attempt);
        const EndingSignalsHeld held;
        setPendingFile(folder_.get(), name.c_str());
        fd_.reset(::openat(folder_.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (fd_) {
            temporary_ = name;
            return;
        }
        clearPendingFile();
        if (errno != EEXIST) return;
    }
}

// Gives the temporary file the owner, group, every mode bit, the ACL and the
// extended attributes of the file it replaces; false where the kernel lets
// one of them go (an owner the runner may not give, a setgid bit outside
// the runner's groups).
bool FileWriter::carryOver() const {
    struct stat wanted {};
    struct stat made {};
    if (::fstat(original_.get(), &wanted) != 0 || ::fchown(fd_.get(), wanted.st_uid, wanted.st_gid) != 0) return false;
    if (::fchmod(fd_.get(), wanted.st_mode & 07777) != 0 || !copyAttributes(original_.get(), fd_.get())) return false;
    if (!carryInodeFlags(original_.get(), fd_.get())) return false;
    return ::fstat(fd_.get(), &made) == 0 && made.st_uid == wanted.st_uid && made.st_gid == wanted.st_gid &&
           (made.st_mode & 07777) == (wanted.st_mode & 07777);
}

void FileWriter::start() {
    if (way_ == Way::Refuse) {
        errno = facts_.temporaryError != 0 ? facts_.temporaryError : error_;
        fail();
    } else if (way_ == Way::Directly) {
        const int append = facts_.kind == NameKind::MagicLink ? O_APPEND : O_TRUNC;
        fd_.reset(::openat(folder_.get(), name_.c_str(), O_WRONLY | O_CLOEXEC | append));
        if (!fd_) {
            fail();
        } else {
            if (facts_.kind == NameKind::MagicLink) shareStandardDescriptor();
            toTerminal_ = ::isatty(fd_.get()) == 1;
        }
    }
}

// A magic link that opened the regular file behind standard output or
// error writes through that descriptor itself: the lines then go where the
// console's go, in turn, instead of over them.
void FileWriter::shareStandardDescriptor() {
    struct stat opened {};
    if (::fstat(fd_.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return;
    for (const int standard : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat found {};
        if (::fstat(standard, &found) != 0 || found.st_dev != opened.st_dev || found.st_ino != opened.st_ino) continue;
        const int shared = ::fcntl(standard, F_DUPFD_CLOEXEC, 3);
        if (shared < 0) return;
        fd_.reset(shared);
        return;
    }
}

void FileWriter::writeFile(const std::string& text) {
    if (failed_) return;
    if (way_ != Way::Directly) {
        // Kept for writing in place at the end, also where a rename may yet
        // turn out impossible.
        kept_ += text;
        kept_ += '\n';
    }
    // A terminal written directly takes the progress line off first.
    const ProgressAside aside(toTerminal_);
    if (fd_ && !writeAll(fd_.get(), text + '\n') && !inPlaceForWantOfRoom()) fail();
}

int FileWriter::close() {
    if (!failed_ && way_ == Way::ReplaceWhole) {
        // On disk before it takes the result's name.
        if (::fsync(fd_.get()) != 0 && !inPlaceForWantOfRoom()) fail();
    }
    if (fd_ && fd_.close() != 0 && !inPlaceForWantOfRoom()) fail();
    if (!failed_ && way_ == Way::ReplaceWhole) putInPlace();
    if (!failed_ && way_ == Way::InPlace) writeOverTheFile();
    giveUpTemporary();
    if (!failed_ && !leftBehind_.empty()) {
        failed_ = true;
        report(program_, fileName_ + " is written, but " + leftBehind_);
    }
    return failed_ ? 1 : 0;
}

// Renames the temporary file over the name; where the name cannot be
// renamed over, asks the table again, which writes it in place.
void FileWriter::putInPlace() {
    const EndingSignalsHeld held;
    if (::renameat(folder_.get(), temporary_.c_str(), folder_.get(), name_.c_str()) == 0) {
        clearPendingFile();
        temporary_.clear();
        if (!syncFolder(folder_.get())) {
            failWith(fileName_ + " is written, but its folder could not be synced: " + std::strerror(errno));
        }
        return;
    }
    facts_.renameError = errno;
    way_ = decideWriting(facts_);
    if (way_ != Way::InPlace) fail();
}

// Writes the kept lines over the file, waiting for another run's lock as a
// sibling's write takes, and saying so after a second.
void FileWriter::writeOverTheFile() {
    LockWait wait;
    const std::string limit = std::to_string(wait.limit.count() / 1000) + " s";
    bool lockedTooLong = false;
    wait.waiting = [&](const std::string& holder) {
        report(program_, "waiting for " + fileName_ + ": " + holder + " on it (at most " + limit + ")");
    };
    wait.gaveUp = [&] { lockedTooLong = true; };
    if (writeInPlace(original_.get(), kept_, nullptr, wait)) return;
    if (lockedTooLong) {
        failWith("cannot write " + fileName_ + ": another process held a lock on it for " + limit);
    } else {
        fail();
    }
}

// A disk with room for the new result in place of the previous file but
// not beside it (the copy failed with ENOSPC or EDQUOT): the copy is given
// up and the file is written in place at the end, its space reserved first,
// as a plain write would write it. False where that cannot be.
bool FileWriter::inPlaceForWantOfRoom() {
    const int error = errno;
    if (way_ != Way::ReplaceWhole || !original_ || (error != ENOSPC && error != EDQUOT)) return false;
    fd_.reset();
    giveUpTemporary();
    facts_.temporaryError = error;
    way_ = decideWriting(facts_);
    errno = error;
    return way_ == Way::InPlace;
}

void FileWriter::fail() {
    const int error = errno != 0 ? errno : EIO;
    failWith("cannot write " + fileName_ + ": " + std::strerror(error));
}

void FileWriter::failWith(std::string message) {
    if (failed_) return;
    failed_ = true;
    fd_.reset();
    giveUpTemporary();
    if (!leftBehind_.empty()) message += "; " + leftBehind_;
    report(program_, message);
}

bool FileWriter::discardTemporary() {
    if (temporary_.empty()) return true;
    const EndingSignalsHeld held;
    const bool removed = ::unlinkat(folder_.get(), temporary_.c_str(), 0) == 0 || errno == ENOENT;
    const int error = errno;
    clearPendingFile();
    temporary_.clear();
    errno = error;
    return removed;
}

void FileWriter::giveUpTemporary() {
    const std::string temporary = temporaryPath();
    if (!discardTemporary() && leftBehind_.empty()) {
        leftBehind_ = temporary + " is left behind: " + std::strerror(errno);
    }
}

// The temporary file's path as the runner would name it.
std::string FileWriter::temporaryPath() const {
    if (shownPath_ == ".") return temporary_;
    return shownPath_ + (shownPath_.back() == '/' ? "" : "/") + temporary_;
}

}  // namespace console::internal

namespace console {

ResultFile::ResultFile(std::string program, std::string fileName, internal::LinkProtection (*linkProtection)())
    : writer_(std::make_unique<internal::FileWriter>(std::move(program), std::move(fileName), linkProtection)) {}

ResultFile::~ResultFile() = default;

void ResultFile::writeConsole(const std::string& text) { std::cout << text << std::endl; }

void ResultFile::writeFile(const std::string& text) { writer_->writeFile(text); }

int ResultFile::close() { return writer_->close(); }

void ResultFile::reportErrorsTo(Report given) { internal::report = given; }

}  // namespace console
