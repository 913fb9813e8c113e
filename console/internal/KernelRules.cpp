#include "KernelRules.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>

#include "console/FileDescriptor.hpp"

namespace console::internal {

namespace {

// The number in the file, or `otherwise` where it cannot be read.
int setting(const char* path, int otherwise) {
    const FileDescriptor fd(::open(path, O_RDONLY | O_CLOEXEC));
    if (!fd) return otherwise;
    std::array<char, 32> text{};
    const ssize_t size = ::read(fd.get(), text.data(), text.size());
    int value = otherwise;
    // Parsing stops at the first character that is no digit, so "1\n" gives 1; an empty,
    // non-numeric or overflowing text gives `otherwise`.
    if (size <= 0 || std::from_chars(text.data(), text.data() + size, value).ec != std::errc()) return otherwise;
    return value;
}

bool sticky(const struct stat& folder) { return (folder.st_mode & S_ISVTX) != 0; }

// Flags that say how the file system stores a file, which it sets itself
// (FS_BTREE_FL is FS_INDEX_FL).
constexpr unsigned layoutFlags = FS_DIRTY_FL | FS_COMPRBLK_FL | FS_INDEX_FL | FS_HUGE_FILE_FL | FS_EXTENT_FL |
                                 FS_EA_INODE_FL | FS_EOFBLOCKS_FL | FS_INLINE_DATA_FL;

// Errors of an inode ioctl that mean the file system keeps no such thing.
bool unsupported(int error) { return error == ENOTTY || error == EOPNOTSUPP || error == EINVAL; }

bool carryFlags(int from, int to) {
    unsigned wanted = 0;
    unsigned made = 0;
    if (::ioctl(from, FS_IOC_GETFLAGS, &wanted) != 0) return unsupported(errno);
    if (::ioctl(to, FS_IOC_GETFLAGS, &made) != 0) return false;
    if ((made & ~layoutFlags) == (wanted & ~layoutFlags)) return true;
    unsigned flags = carriedFlags(made, wanted);
    return ::ioctl(to, FS_IOC_SETFLAGS, &flags) == 0 && ::ioctl(to, FS_IOC_GETFLAGS, &made) == 0 &&
           (made & ~layoutFlags) == (wanted & ~layoutFlags);
}

// The extended flags a file system sets itself: an attribute fork, space
// allocated past the end.
constexpr unsigned ownExtendedFlags = FS_XFLAG_HASATTR | FS_XFLAG_PREALLOC;

bool sameExtended(const fsxattr& made, const fsxattr& wanted) {
    return (made.fsx_xflags & ~ownExtendedFlags) == (wanted.fsx_xflags & ~ownExtendedFlags) &&
           made.fsx_extsize == wanted.fsx_extsize && made.fsx_cowextsize == wanted.fsx_cowextsize &&
           made.fsx_projid == wanted.fsx_projid;
}

// The extended flags, extent sizes and project id. The new file is still
// empty, as an extent-size hint or the realtime flag needs it to be.
bool carryExtended(int from, int to) {
    fsxattr wanted{};
    fsxattr made{};
    if (::ioctl(from, FS_IOC_FSGETXATTR, &wanted) != 0) return unsupported(errno);
    if (::ioctl(to, FS_IOC_FSGETXATTR, &made) != 0) return false;
    if (sameExtended(made, wanted)) return true;
    made.fsx_xflags = (made.fsx_xflags & ownExtendedFlags) | (wanted.fsx_xflags & ~ownExtendedFlags);
    made.fsx_extsize = wanted.fsx_extsize;
    made.fsx_cowextsize = wanted.fsx_cowextsize;
    made.fsx_projid = wanted.fsx_projid;
    return ::ioctl(to, FS_IOC_FSSETXATTR, &made) == 0 && ::ioctl(to, FS_IOC_FSGETXATTR, &made) == 0 &&
           sameExtended(made, wanted);
}

}  // namespace

LinkProtection runningLinkProtection() {
    const LinkProtection strictest;
    return {setting("/proc/sys/fs/protected_symlinks", strictest.symlinks),
            setting("/proc/sys/fs/protected_regular", strictest.regular),
            setting("/proc/sys/fs/protected_fifos", strictest.fifos)};
}

bool mayFollowLink(const LinkProtection& settings, const struct stat& folder, const struct stat& link, uid_t follower) {
    if (settings.symlinks == 0 || link.st_uid == follower) return true;
    // In a folder of mode 1777 owned by user 0, user 1001 may follow a link of user 0 but not one
    // of user 1000.
    if (!sticky(folder) || (folder.st_mode & S_IWOTH) == 0) return true;
    return folder.st_uid == link.st_uid;
}

bool mayCreateOver(const LinkProtection& settings, const struct stat& folder, const struct stat& file, uid_t opener) {
    if (!sticky(folder)) return true;
    const bool regular = S_ISREG(file.st_mode);
    const bool fifo = S_ISFIFO(file.st_mode);
    if ((regular && settings.regular == 0) || (fifo && settings.fifos == 0)) return true;
    if (file.st_uid == folder.st_uid || file.st_uid == opener) return true;
    // Any other kind (a device, a socket) is guarded in a world-writable
    // folder whatever the settings, as the kernel guards it.
    if ((folder.st_mode & S_IWOTH) != 0) return false;
    if ((folder.st_mode & S_IWGRP) == 0) return true;
    return !((regular && settings.regular >= 2) || (fifo && settings.fifos >= 2));
}

int openRegularForWriting(int folder, const char* name) {
    const int fd = ::openat(folder, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 || errno != EWOULDBLOCK) return fd;
    struct stat found {};
    // The second open can block, so the name must still be a regular file; errno is set again
    // because fstatat may have changed it.
    if (::fstatat(folder, name, &found, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(found.st_mode)) {
        errno = EWOULDBLOCK;
        return -1;
    }
    return ::openat(folder, name, O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
}

bool carryInodeFlags(int from, int to) { return carryFlags(from, to) && carryExtended(from, to); }

// A new file can take flags from its folder that the replaced file has
// not: those go, as the replaced file's own come.
unsigned carriedFlags(unsigned made, unsigned wanted) { return (made & layoutFlags) | (wanted & ~layoutFlags); }

}  // namespace console::internal
