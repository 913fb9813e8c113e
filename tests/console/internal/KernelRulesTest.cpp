#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "KernelRules.hpp"
#include "Process.hpp"
#include "SyscallWatch.hpp"

using namespace console::internal;

namespace {

constexpr uid_t root = 0, nobody = 65534, someone = 1000;

struct stat folderOf(mode_t mode, uid_t owner) {
    struct stat status {};
    status.st_mode = S_IFDIR | mode;
    status.st_uid = owner;
    return status;
}

struct stat ownedBy(mode_t type, uid_t owner) {
    struct stat status {};
    status.st_mode = type | 0777;
    status.st_uid = owner;
    return status;
}

// The kernel's rule for following a link as the last part of a path, case
// by case: only a link in a folder both sticky and world-writable is
// judged, and its owner must be the follower or the folder's owner.
TEST(KernelRules, LinkInAStickyFolderIsFollowedAsTheKernelFollowsIt) {
    struct Case {
        const char* what;
        int setting;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        uid_t follower;
        bool followed;
    };
    const Case cases[] = {
        {"another's link in root's /tmp", 1, 01777, root, nobody, root, false},
        {"the same with the guard off", 0, 01777, root, nobody, root, true},
        {"the follower's own link", 1, 01777, root, nobody, nobody, true},
        {"a link of the folder's owner", 1, 01777, nobody, nobody, root, true},
        {"a link of the folder's owner, followed by a third", 1, 01777, nobody, nobody, someone, true},
        {"another's link, followed by a third", 1, 01777, root, nobody, someone, false},
        {"a world-writable folder that is not sticky", 1, 00777, root, nobody, root, true},
        {"a sticky folder writable by its group only", 1, 01775, root, nobody, root, true},
        {"a sticky folder writable by no other", 1, 01755, root, nobody, root, true},
    };
    for (const auto& [what, setting, folderMode, folderOwner, linkOwner, follower, followed] : cases) {
        SCOPED_TRACE(what);
        const LinkProtection settings{setting, 0};
        EXPECT_EQ(mayFollowLink(settings, folderOf(folderMode, folderOwner), ownedBy(S_IFLNK, linkOwner), follower),
                  followed);
    }
}

// The kernel's rule for an O_CREAT open of an existing file in a sticky
// folder: for a regular file fs.protected_regular, for a FIFO
// fs.protected_fifos (1 guards world-writable folders, 2 group-writable
// ones too); any other kind, such as a device, is guarded in a
// world-writable folder whatever the settings. The file's owner or one
// owned by the folder's owner passes. The setting of the other kind is set
// against the case, so that a rule reading the wrong one fails.
TEST(KernelRules, ExistingFileInAStickyFolderIsOpenedAsTheKernelOpensIt) {
    struct Case {
        const char* what;
        mode_t type;
        int setting;  // of the file's own kind
        mode_t folderMode;
        uid_t folderOwner;
        uid_t fileOwner;
        uid_t opener;
        bool opened;
    };
    const Case cases[] = {
        {"another's file in root's /tmp", S_IFREG, 1, 01777, root, nobody, root, false},
        {"the same at 2", S_IFREG, 2, 01777, root, nobody, root, false},
        {"the same with the guard off", S_IFREG, 0, 01777, root, nobody, root, true},
        {"the opener's own file", S_IFREG, 1, 01777, root, nobody, nobody, true},
        {"a file of the folder's owner", S_IFREG, 1, 01777, root, root, nobody, true},
        {"a group-writable sticky folder at 1", S_IFREG, 1, 01770, root, nobody, someone, true},
        {"a group-writable sticky folder at 2", S_IFREG, 2, 01770, root, nobody, someone, false},
        {"a sticky folder writable by no other, at 2", S_IFREG, 2, 01755, root, nobody, root, true},
        {"a world-writable folder that is not sticky, at 2", S_IFREG, 2, 00777, root, nobody, root, true},
        {"another's FIFO in root's /tmp", S_IFIFO, 1, 01777, root, nobody, root, false},
        {"the same with the guard off", S_IFIFO, 0, 01777, root, nobody, root, true},
        {"the opener's own FIFO", S_IFIFO, 2, 01777, root, nobody, nobody, true},
        {"a FIFO of the folder's owner", S_IFIFO, 2, 01777, nobody, nobody, root, true},
        {"a FIFO in a group-writable sticky folder at 1", S_IFIFO, 1, 01770, root, nobody, someone, true},
        {"a FIFO in a group-writable sticky folder at 2", S_IFIFO, 2, 01770, root, nobody, someone, false},
        {"a FIFO in a world-writable folder that is not sticky", S_IFIFO, 2, 00777, root, nobody, root, true},
        {"another's device in root's /tmp", S_IFCHR, 0, 01777, root, nobody, root, false},
        {"a device in a group-writable sticky folder", S_IFCHR, 2, 01770, root, nobody, someone, true},
        {"a device of the folder's owner", S_IFCHR, 0, 01777, nobody, nobody, root, true},
        {"a device in a world-writable folder that is not sticky", S_IFCHR, 0, 00777, root, nobody, root, true},
    };
    for (const auto& [what, type, setting, folderMode, folderOwner, fileOwner, opener, opened] : cases) {
        SCOPED_TRACE(what);
        const int other = setting == 0 ? 2 : 0;
        const LinkProtection settings{0, type == S_IFIFO ? other : setting, type == S_IFIFO ? setting : other};
        EXPECT_EQ(mayCreateOver(settings, folderOf(folderMode, folderOwner), ownedBy(type, fileOwner), opener), opened);
    }
}

// A new file keeps the flags that say how its file system stores it (its
// extents, its inline data) and takes every other flag of the file it
// replaces: those it took from its folder go, and the replaced file's
// layout is never forced on it (a file system refuses taking the extents
// away, or converts the file).
TEST(KernelRules, NewFileKeepsItsOwnLayoutFlagsAndTakesTheOthers) {
    struct Case {
        const char* what;
        unsigned made;
        unsigned wanted;
        unsigned carried;
    };
    const Case cases[] = {
        {"a flag of the replaced file", FS_EXTENT_FL, FS_EXTENT_FL | FS_NOATIME_FL, FS_EXTENT_FL | FS_NOATIME_FL},
        {"a flag taken from the folder", FS_EXTENT_FL | FS_SYNC_FL, FS_EXTENT_FL, FS_EXTENT_FL},
        {"a replaced file without extents", FS_EXTENT_FL, FS_NOATIME_FL, FS_EXTENT_FL | FS_NOATIME_FL},
        {"a new file with inline data", FS_INLINE_DATA_FL | FS_NODUMP_FL, FS_EXTENT_FL | FS_NOATIME_FL,
         FS_INLINE_DATA_FL | FS_NOATIME_FL},
    };
    for (const auto& [what, made, wanted, carried] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(carriedFlags(made, wanted), carried);
    }
}

// The running kernel's settings, each from its own file.
TEST(KernelRules, RunningSettingsAreTheKernelsOwn) {
    const auto read = [](const char* name) {
        int value = -1;
        std::ifstream(std::string("/proc/sys/fs/") + name) >> value;
        return value;
    };
    const int symlinks = read("protected_symlinks");
    const int regular = read("protected_regular");
    const int fifos = read("protected_fifos");
    if (symlinks < 0 || regular < 0 || fifos < 0) GTEST_SKIP() << "the kernel's settings cannot be read here";
    const LinkProtection running = runningLinkProtection();
    EXPECT_EQ(running.symlinks, symlinks);
    EXPECT_EQ(running.regular, regular);
    EXPECT_EQ(running.fifos, fifos);
}

// A FIFO put at the name between the writer's look at it and its open (a
// race another user can win) cannot hold the run: the open does not block,
// and fails where no reader waits, the FIFO left as it is.
TEST(KernelRules, FifoPutAtTheNameBeforeTheOpenDoesNotHoldIt) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    std::ofstream(path) << "previous\n";
    const std::string fifo = directory.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    bool swapped = false;
    const auto run = watchSystemCalls(
        {SYS_openat}, directory.file("calls.log"),
        [&] {
            const int folder = ::open(directory.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            const int fd = openRegularForWriting(folder, "results.txt");
            if (fd >= 0) return 0;
            return errno == ENXIO ? 1 : 2;
        },
        [&](pid_t, const seccomp_data& call) {
            if (swapped || (static_cast<int>(call.args[2]) & O_ACCMODE) != O_WRONLY) return std::string("open");
            swapped = std::rename(fifo.c_str(), path.c_str()) == 0;
            return std::string("the FIFO put at the name");
        },
        10);
    if (!run) GTEST_SKIP() << "the system cannot show a process its child's system calls";
    EXPECT_EQ(run->status, 1);
    EXPECT_EQ(run->lines, (std::vector<std::string>{"open", "the FIFO put at the name"}));
    EXPECT_TRUE(std::filesystem::is_fifo(path));
}

}  // namespace
