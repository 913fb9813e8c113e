#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/fs.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "ConsoleCapture.hpp"
#include "Deadline.hpp"
#include "ForkedChild.hpp"
#include "KernelRules.hpp"
#include "Process.hpp"
#include "console/ResultFile.hpp"

using namespace console;
using namespace console::internal;

namespace {

namespace fs = std::filesystem;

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

// The kernel's rule for an O_CREAT open of an existing regular file in a
// sticky folder: 1 guards world-writable folders, 2 group-writable ones
// too, and the file's owner or one owned by the folder's owner passes.
TEST(KernelRules, ExistingFileInAStickyFolderIsOpenedAsTheKernelOpensIt) {
    struct Case {
        const char* what;
        int setting;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t fileOwner;
        uid_t opener;
        bool opened;
    };
    const Case cases[] = {
        {"another's file in root's /tmp", 1, 01777, root, nobody, root, false},
        {"the same at 2", 2, 01777, root, nobody, root, false},
        {"the same with the guard off", 0, 01777, root, nobody, root, true},
        {"the opener's own file", 1, 01777, root, nobody, nobody, true},
        {"a file of the folder's owner", 1, 01777, root, root, nobody, true},
        {"a group-writable sticky folder at 1", 1, 01770, root, nobody, someone, true},
        {"a group-writable sticky folder at 2", 2, 01770, root, nobody, someone, false},
        {"a sticky folder writable by no other, at 2", 2, 01755, root, nobody, root, true},
        {"a world-writable folder that is not sticky, at 2", 2, 00777, root, nobody, root, true},
    };
    for (const auto& [what, setting, folderMode, folderOwner, fileOwner, opener, opened] : cases) {
        SCOPED_TRACE(what);
        const LinkProtection settings{0, setting};
        EXPECT_EQ(mayCreateOver(settings, folderOf(folderMode, folderOwner), ownedBy(S_IFREG, fileOwner), opener),
                  opened);
    }
}

struct Written {
    int status;
    std::string err;
};

Written writeTwoLines(const std::string& path, LinkProtection (*linkProtection)() = runningLinkProtection) {
    ConsoleCapture console;
    ResultFile results("prog", path, linkProtection);
    results.line("first");
    results.line("second");
    const int status = results.close();
    return {status, console.err()};
}

LinkProtection injected;
LinkProtection injectedSettings() { return injected; }

// What stands in a sticky folder "shared" of the test's folder, owned by
// root (the runner): the result's name "shared/results.txt" is a link or a
// file of another owner. A link leads to "kept.txt" beside the folder.
struct StickyScene {
    const char* what;
    mode_t folderMode;
    uid_t folderOwner;
    bool link;  // a link to ../kept.txt, else a file of its own
    bool dangling;
    uid_t owner;  // of the link or the file
};

const StickyScene stickyScenes[] = {
    {"another's link in a sticky world-writable folder", 01777, root, true, false, nobody},
    {"another's dangling link there", 01777, root, true, true, nobody},
    {"the runner's own link there", 01777, root, true, false, root},
    {"a link of the folder's owner", 01777, nobody, true, false, nobody},
    {"another's file in a sticky world-writable folder", 01777, root, false, false, nobody},
    {"another's file in a sticky group-writable folder", 01770, root, false, false, nobody},
    {"a file of the folder's owner", 01777, nobody, false, false, nobody},
};

void makeScene(const TempDirectory& directory, const StickyScene& scene) {
    const std::string folder = directory.file("shared");
    fs::create_directory(folder);
    if (!scene.dangling) std::ofstream(directory.file("kept.txt")) << "previous\n";
    const std::string name = folder + "/results.txt";
    if (scene.link) {
        fs::create_symlink("../kept.txt", name);
    } else {
        std::ofstream(name) << "previous\n";
    }
    ASSERT_EQ(::lchown(name.c_str(), scene.owner, scene.owner), 0);
    ASSERT_EQ(::chown(folder.c_str(), scene.folderOwner, 0), 0);
    ASSERT_EQ(::chmod(folder.c_str(), scene.folderMode), 0);
}

std::string writtenFile(const TempDirectory& directory, const StickyScene& scene) {
    return directory.file(scene.link ? "kept.txt" : "shared/results.txt");
}

// Each scene under the settings a machine can have, given to the writer in
// place of the running kernel's: refused with "Permission denied" where a
// plain write would be, the previous file and the link left as they were;
// written otherwise.
TEST(ResultFile, StickyFolderGuardIsAppliedAsTheKernelSettingsSay) {
    if (::geteuid() != 0) GTEST_SKIP() << "root gives the links and files their owners";
    struct Case {
        std::size_t scene;
        LinkProtection settings;
        bool written;
    };
    const Case cases[] = {
        {0, {1, 0}, false}, {0, {0, 2}, true},  {1, {1, 0}, false}, {1, {0, 0}, true},
        {2, {1, 2}, true},  {3, {1, 2}, true},  {4, {0, 1}, false}, {4, {1, 0}, true},
        {5, {1, 1}, true},  {5, {0, 2}, false}, {6, {1, 2}, true},
    };
    for (const auto& [index, settings, written] : cases) {
        const StickyScene& scene = stickyScenes[index];
        SCOPED_TRACE(std::string(scene.what) + ", protected_symlinks=" + std::to_string(settings.symlinks) +
                     ", protected_regular=" + std::to_string(settings.regular));
        TempDirectory directory;
        makeScene(directory, scene);
        const std::string path = directory.file("shared/results.txt");
        injected = settings;

        const auto result = writeTwoLines(path, injectedSettings);

        EXPECT_EQ(result.status, written ? 0 : 1);
        EXPECT_EQ(result.err, written ? "" : "prog: cannot write " + path + ": Permission denied\n");
        const std::string file = writtenFile(directory, scene);
        if (written) {
            EXPECT_EQ(readFile(file), "first\nsecond\n");
        } else {
            EXPECT_EQ(fs::exists(file) ? readFile(file) : "none", scene.dangling ? "none" : "previous\n");
        }
        EXPECT_EQ(fs::is_symlink(path), scene.link);
        EXPECT_EQ(directoryNames(directory.file("shared")), std::vector<std::string>{"results.txt"});
    }
}

// The same scenes under the running kernel's own settings, whatever they
// are: the writer refuses exactly where the kernel refuses a plain open
// (O_CREAT, as `>` opens) of the name, tried on a copy of the scene.
TEST(ResultFile, StickyFolderGuardAgreesWithThePlainOpenOfTheRunningKernel) {
    if (::geteuid() != 0) GTEST_SKIP() << "root gives the links and files their owners";
    for (const auto& scene : stickyScenes) {
        SCOPED_TRACE(scene.what);
        TempDirectory probe;
        makeScene(probe, scene);
        const int fd = ::open(probe.file("shared/results.txt").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        const bool opened = fd >= 0;
        const int error = errno;
        if (opened) ::close(fd);

        TempDirectory directory;
        makeScene(directory, scene);
        const std::string path = directory.file("shared/results.txt");
        const auto result = writeTwoLines(path);
        EXPECT_EQ(result.status, opened ? 0 : 1);
        EXPECT_EQ(result.err, opened ? "" : "prog: cannot write " + path + ": " + std::strerror(error) + "\n");
    }
}

unsigned inodeFlags(const std::string& path) {
    unsigned flags = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = ~0U;
    if (fd >= 0) ::close(fd);
    return flags;
}

// Sets the flags and returns those the file system kept.
unsigned setInodeFlags(const std::string& path, unsigned flags) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    unsigned now = 0;
    if (fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &now) != 0) return 0;
    now |= flags;
    (void)::ioctl(fd, FS_IOC_SETFLAGS, &now);
    ::close(fd);
    return inodeFlags(path) & flags;
}

// chattr +d +A +S +u on the result, or on its folder (whose flags a new
// file there takes): the result keeps exactly the flags it had, as after
// a plain `>`, and is still replaced whole.
TEST(ResultFile, ResultKeepsItsInodeFlagsAndTakesNoneFromItsFolder) {
    constexpr unsigned chosen = FS_NODUMP_FL | FS_NOATIME_FL | FS_SYNC_FL | FS_UNRM_FL;
    struct Case {
        const char* what;
        bool onFolder;
    };
    for (const auto& [what, onFolder] : {Case{"flags on the file", false}, Case{"flags on its folder", true}}) {
        SCOPED_TRACE(what);
        TempDirectory directory;
        const std::string folder = directory.file("run");
        fs::create_directory(folder);
        const std::string path = folder + "/results.txt";
        std::ofstream(path) << "previous\n";
        const unsigned kept = setInodeFlags(onFolder ? folder : path, chosen);
        if (kept == 0) GTEST_SKIP() << "the test folder's file system keeps none of the flags d, A, S, u";
        const unsigned before = inodeFlags(path);
        struct stat previous {};
        ASSERT_EQ(::stat(path.c_str(), &previous), 0);

        const auto result = writeTwoLines(path);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(readFile(path), "first\nsecond\n");
        EXPECT_EQ(inodeFlags(path) & chosen, before & chosen);
        struct stat now {};
        EXPECT_EQ(::stat(path.c_str(), &now), 0);
        EXPECT_NE(now.st_ino, previous.st_ino) << "replaced whole: the runner can give a new file the flags";
        EXPECT_EQ(directoryNames(folder), std::vector<std::string>{"results.txt"});
    }
}

// A project id (quota project) goes with the file, where its file system
// keeps one.
TEST(ResultFile, ResultKeepsItsProjectId) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    std::ofstream(path) << "previous\n";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    fsxattr attributes{};
    bool set = ::ioctl(fd, FS_IOC_FSGETXATTR, &attributes) == 0;
    attributes.fsx_projid = 4242;
    set = set && ::ioctl(fd, FS_IOC_FSSETXATTR, &attributes) == 0;
    const int error = errno;
    ::close(fd);
    if (!set) GTEST_SKIP() << "the test folder's file system keeps no project id: " << std::strerror(error);

    EXPECT_EQ(writeTwoLines(path).status, 0);
    const int after = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(after, 0);
    fsxattr got{};
    EXPECT_EQ(::ioctl(after, FS_IOC_FSGETXATTR, &got), 0);
    ::close(after);
    EXPECT_EQ(got.fsx_projid, 4242U);
    EXPECT_EQ(readFile(path), "first\nsecond\n");
}

volatile sig_atomic_t leaseBroken = 0;
int leased = -1;

void giveUpLease(int /*signal*/) {
    ::fcntl(leased, F_SETLEASE, F_UNLCK);
    leaseBroken = 1;
}

// Holds a read lease on the file in a child process, until the kernel
// signals that a writer is waiting; then gives it up. Writes 'y' to `ready`
// once the lease is held ('n' where the file system takes none), and ends
// with 0 where it gave the lease up on the signal, within ten seconds.
int holdLease(const std::string& path, int ready) {
    struct sigaction broken {};
    broken.sa_handler = giveUpLease;
    ::sigaction(SIGIO, &broken, nullptr);
    leased = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool held = leased >= 0 && ::fcntl(leased, F_SETLEASE, F_RDLCK) == 0;
    (void)!::write(ready, held ? "y" : "n", 1);
    if (!held) return 2;
    const auto deadline = deadlineIn(10);
    while (leaseBroken == 0 && std::chrono::steady_clock::now() < deadline) ::usleep(1000);
    return leaseBroken != 0 ? 0 : 1;
}

// A plain write to a file under a read lease waits until the holder gives
// it up: so does the writer, replacing the file whole or in place.
TEST(ResultFile, FileUnderAReadLeaseIsWrittenOnceItsHolderGivesItUp) {
    for (const bool twoNames : {false, true}) {
        SCOPED_TRACE(twoNames ? "a file with two names, written in place" : "a file replaced whole");
        TempDirectory directory;
        const std::string path = directory.file("results.txt");
        std::ofstream(path) << "previous\n";
        if (twoNames) fs::create_hard_link(path, directory.file("other.txt"));
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        OwnedChild holder = startChild([&] {
            ::close(ends[0]);
            return holdLease(path, ends[1]);
        });
        ASSERT_TRUE(holder.running());
        ::close(ends[1]);
        char held = 0;
        const bool told = ::read(ends[0], &held, 1) == 1;
        ::close(ends[0]);
        if (!told || held != 'y') {
            holder.wait();
            GTEST_SKIP() << "the test folder's file system takes no lease";
        }

        const int status = runInChild([&] { return writeTwoLines(path).status; }, 30);

        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        const int holderStatus = holder.wait();
        EXPECT_TRUE(WIFEXITED(holderStatus) && WEXITSTATUS(holderStatus) == 0)
            << "the holder was not asked to give the lease up: wait status " << holderStatus;
        EXPECT_EQ(readFile(path), "first\nsecond\n");
    }
}

// The lowest descriptor number free in this process.
int lowestFreeDescriptor() {
    const int fd = ::dup(STDIN_FILENO);
    if (fd >= 0) ::close(fd);
    return fd;
}

// Under a limit on open files that leaves no descriptor for the temporary
// file, the run fails with that reason and leaves the previous file; it
// does not take the limit for a folder that takes no new file.
TEST(ResultFile, NoDescriptorForTheTemporaryFileIsReportedAsSuch) {
    for (const bool previous : {true, false}) {
        SCOPED_TRACE(previous ? "a previous result" : "no previous result");
        TempDirectory directory;
        const std::string path = directory.file("results.txt");
        if (previous) std::ofstream(path) << "previous\n";
        const std::string errFile = directory.file("err.txt");
        const int status = runInChild([&] {
            std::string err;
            int written = 0;
            rlimit limit{};
            ::getrlimit(RLIMIT_NOFILE, &limit);
            const rlim_t usual = limit.rlim_cur;
            {
                {
                    // A line to standard error before the limit: the
                    // sanitizers' first check of a stream's types needs
                    // descriptors of its own.
                    const ConsoleCapture warmUp;
                    std::cerr << "prog"
                              << ": " << std::string_view("line") << std::endl;
                }
                ConsoleCapture console;
                // The folder, the previous file: every other descriptor is
                // past the limit.
                const int free = lowestFreeDescriptor();
                if (::fcntl(free + 1, F_GETFD) != -1) return 98;
                limit.rlim_cur = static_cast<rlim_t>(free) + (previous ? 2 : 1);
                if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return 97;
                {
                    ResultFile results("prog", path);
                    results.line("first");
                    written = results.close();
                }
                limit.rlim_cur = usual;
                ::setrlimit(RLIMIT_NOFILE, &limit);
                err = console.err();
            }
            std::ofstream(errFile) << err;
            return written;
        });
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(readFile(errFile), "prog: cannot write " + path + ": Too many open files\n");
        if (previous) {
            EXPECT_EQ(readFile(path), "previous\n");
        }
        EXPECT_EQ(directoryNames(directory.path()), previous ? (std::vector<std::string>{"err.txt", "results.txt"})
                                                             : std::vector<std::string>{"err.txt"});
    }
}

// Makes every call of the system call `number` in this process fail with
// `error`; false where this machine's calls are not known here.
bool failSystemCall(long number, int error) {
#if defined(__x86_64__)
    constexpr unsigned arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned arch = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(number), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<__u32>(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(code)), code};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// A write that fails (past a file size limit) where the temporary file then
// cannot be removed (every unlinkat fails with EIO): the one line says so,
// and names the file left and where, beside the file a link leads to.
TEST(ResultFile, TemporaryFileThatCannotBeRemovedIsNamedInTheMessage) {
    for (const bool throughLink : {false, true}) {
        SCOPED_TRACE(throughLink ? "through a link" : "the file itself");
        TempDirectory directory;
        const std::string path = directory.file("results.txt");
        std::string written = path;
        if (throughLink) {
            fs::create_directory(directory.file("sub"));
            fs::create_symlink("sub/kept.txt", path);
            written = directory.file("sub/kept.txt");
        }
        std::ofstream(written) << "previous\n";
        const std::string errFile = directory.file("err.txt");
        pid_t child = -1;
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const int status = runInChild([&] {
            ::close(ends[0]);
            const pid_t self = ::getpid();
            (void)!::write(ends[1], &self, sizeof self);
            (void)std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            const rlim_t usual = limit.rlim_cur;
            limit.rlim_cur = 8;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || !failSystemCall(SYS_unlinkat, EIO)) return 97;
            const auto result = writeTwoLines(path);
            limit.rlim_cur = usual;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::ofstream(errFile) << result.err;
            return result.status;
        });
        ::close(ends[1]);
        (void)!::read(ends[0], &child, sizeof child);
        ::close(ends[0]);
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        ASSERT_NE(WEXITSTATUS(status), 97) << "cannot set the file size limit or make unlinkat fail";
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string left = written + ".prog-" + std::to_string(child) + ".part";
        EXPECT_EQ(readFile(errFile),
                  "prog: cannot write " + path + ": File too large; " + left + " is left behind: Input/output error\n");
        EXPECT_TRUE(fs::exists(left));
        EXPECT_EQ(readFile(written), "previous\n");
    }
}

}  // namespace
