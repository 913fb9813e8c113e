#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/fs.h>
#include <linux/loop.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ConsoleCapture.hpp"
#include "Deadline.hpp"
#include "ForkedChild.hpp"
#include "KernelRules.hpp"
#include "ProgramRuns.hpp"
#include "StatisticsLines.hpp"
#include "SyscallWatch.hpp"
#include "TestMount.hpp"
#include "console/ResultFile.hpp"

using namespace console;
using namespace console::internal;

namespace {

namespace fs = std::filesystem;

struct stat statusOf(const std::string& path) {
    struct stat found {};
    ::stat(path.c_str(), &found);
    return found;
}

mode_t permissions(const std::string& path) {
    struct stat found {};
    ::stat(path.c_str(), &found);
    return found.st_mode & 0777;
}

struct Written {
    int status;
    std::string out;
    std::string err;
};

// Writes two lines and a file-only line between them to the result file at
// the path.
Written writeThreeLines(const std::string& path) {
    ConsoleCapture console;
    ResultFile results("prog", path);
    results.line("first");
    results.fileLine("file only");
    results.line("second");
    const int status = results.close();
    return {status, console.out(), console.err()};
}

TEST(ResultFile, WritesLinesToConsoleAndFileAndFileLinesToTheFileOnly) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    std::ofstream(path) << "an older, longer result that must go\n";

    ConsoleCapture console;
    ResultFile results("prog", path);
    results.line("C7,DK ", 13.070000000000002, " ", 52.3, "%");
    results.fileLine("C7,DK ", 13.07, " ", 52.3, " %");
    results.line("Correct: ", 2652.0, " Incorrect: : ", 0.001);
    EXPECT_EQ(results.close(), 0);

    EXPECT_EQ(console.out(), "C7,DK 13.07 52.3%\nCorrect: 2652 Incorrect: : 0.001\n");
    EXPECT_EQ(console.err(), "");
    EXPECT_EQ(readFile(path), "C7,DK 13.07 52.3%\nC7,DK 13.07 52.3 %\nCorrect: 2652 Incorrect: : 0.001\n");
}

TEST(ResultFile, ReplacesThePreviousFileOnlyWhenClosedAndKeepsItsPermissions) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    std::ofstream(path) << "previous\n";
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ConsoleCapture console;
    ResultFile results("prog", path);
    results.line("first");
    EXPECT_EQ(readFile(path), "previous\n") << "a reader sees the previous result while the run goes on";
    EXPECT_EQ(directoryNames(directory.path()).size(), 2U) << "the new result goes to a file of its own";
    results.line("second");
    EXPECT_EQ(results.close(), 0);

    EXPECT_EQ(readFile(path), "first\nsecond\n");
    EXPECT_EQ(directoryNames(directory.path()), std::vector<std::string>{"results.txt"});
    EXPECT_EQ(permissions(path), 0640U);
}

TEST(ResultFile, NewFileGetsThePermissionsOfAPlainNewFile) {
    struct Case {
        mode_t umask;
        mode_t mode;
    };
    for (const auto& [mask, mode] : {Case{0, 0666}, Case{027, 0640}, Case{077, 0600}}) {
        SCOPED_TRACE(mask);
        TempDirectory directory;
        const std::string path = directory.file("results.txt");
        const mode_t previous = ::umask(mask);
        const auto written = writeThreeLines(path);
        ::umask(previous);
        EXPECT_EQ(written.status, 0);
        EXPECT_EQ(permissions(path), mode);
    }
}

// A link stays a link, whether what it names exists or not, and the file
// it names is made whole beside where it will be: the temporary file goes
// to that file's folder, relative to the link's.
TEST(ResultFile, SymlinkStaysALinkAndTheFileItNamesIsReplacedInItsFolder) {
    struct Case {
        const char* links;
        const char* previous;  // the target's content before, or nullptr
    };
    for (const auto& [links, previous] : {Case{"a link to a file", "previous\n"}, Case{"a dangling link", nullptr},
                                          Case{"a link to a link to a file", "previous\n"}}) {
        SCOPED_TRACE(links);
        TempDirectory directory;
        fs::create_directory(directory.file("elsewhere"));
        const std::string target = directory.file("elsewhere/kept.txt");
        if (previous != nullptr) std::ofstream(target) << previous;
        const std::string link = directory.file("results.txt");
        if (std::string(links) == "a link to a link to a file") {
            fs::create_symlink("kept.txt", directory.file("elsewhere/middle.txt"));
            fs::create_symlink("elsewhere/middle.txt", link);
        } else {
            fs::create_symlink("elsewhere/kept.txt", link);
        }
        const auto namesBefore = directoryNames(directory.file("elsewhere"));

        ConsoleCapture console;
        ResultFile results("prog", link);
        results.line("new");
        EXPECT_EQ(fs::exists(target) ? readFile(target) : "none", previous != nullptr ? previous : "none");
        EXPECT_EQ(directoryNames(directory.file("elsewhere")).size(), namesBefore.size() + 1)
            << "the temporary file beside the target";
        EXPECT_EQ(directoryNames(directory.path()), (std::vector<std::string>{"elsewhere", "results.txt"}));
        EXPECT_EQ(results.close(), 0);

        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(readFile(target), "new\n");
        auto namesAfter = namesBefore;
        if (previous == nullptr) namesAfter = {"kept.txt"};
        EXPECT_EQ(directoryNames(directory.file("elsewhere")), namesAfter);
        EXPECT_EQ(console.err(), "");
    }
}

// The test's own device nodes, never the machine's: a link to a null device
// and a full device itself are written directly, and stay as they were.
TEST(ResultFile, DeviceIsWrittenDirectlyAndStays) {
    TempDirectory directory;
    if (const int error = makeCharacterDevice(directory.file("null"), 1, 3); error != 0) {
        GTEST_SKIP() << "cannot make a device node in the test's folder: " << std::strerror(error);
    }
    ASSERT_EQ(makeCharacterDevice(directory.file("full"), 1, 7), 0);
    fs::create_symlink("null", directory.file("results.txt"));
    struct Case {
        const char* name;
        int status;
        const char* reason;  // "" when written
    };
    for (const auto& [name, status, reason] :
         {Case{"results.txt", 0, ""}, Case{"full", 1, "No space left on device"}}) {
        SCOPED_TRACE(name);
        const std::string path = directory.file(name);
        const auto written = writeThreeLines(path);
        EXPECT_EQ(written.status, status);
        EXPECT_EQ(written.out, "first\nsecond\n");
        EXPECT_EQ(written.err, *reason == 0 ? "" : "prog: cannot write " + path + ": " + reason + "\n");
    }
    EXPECT_TRUE(fs::is_symlink(directory.file("results.txt")));
    EXPECT_TRUE(fs::is_character_file(directory.file("null")));
    EXPECT_TRUE(fs::is_character_file(directory.file("full")));
    EXPECT_EQ(directoryNames(directory.path()), (std::vector<std::string>{"full", "null", "results.txt"}));
}

// A FIFO is no file to replace: its reader gets the lines.
TEST(ResultFile, FifoIsWrittenDirectlyToItsReader) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    ConsoleCapture console;
    ResultFile results("prog", path);
    results.line("first");
    results.fileLine("file only");
    EXPECT_EQ(results.close(), 0);

    char buffer[64];
    const ssize_t got = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), "first\nfile only\n");
    EXPECT_TRUE(fs::is_fifo(path));
    EXPECT_EQ(directoryNames(directory.path()), std::vector<std::string>{"results.txt"});
}

// Every name of a file with hard links sees the new result; until the end
// the file keeps the previous one.
TEST(ResultFile, FileWithTwoNamesIsWrittenInPlaceWhenClosed) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    std::ofstream(path) << "an older, longer result that must go\n";
    fs::create_hard_link(path, directory.file("other.txt"));

    ConsoleCapture console;
    ResultFile results("prog", path);
    results.line("first");
    EXPECT_EQ(readFile(path), "an older, longer result that must go\n");
    EXPECT_EQ(directoryNames(directory.path()), (std::vector<std::string>{"other.txt", "results.txt"}));
    EXPECT_EQ(results.close(), 0);

    EXPECT_EQ(readFile(path), "first\n");
    EXPECT_EQ(readFile(directory.file("other.txt")), "first\n");
    EXPECT_EQ(fs::hard_link_count(path), 2U);
    EXPECT_EQ(console.err(), "");
}

// Whatever stands at the temporary file's name (a run killed before it
// could clean up, a link planted there) is left alone and passed over,
// whether a previous result is there or not.
TEST(ResultFile, NameTakenForTheTemporaryFileIsPassedOver) {
    for (const bool previous : {true, false}) {
        SCOPED_TRACE(previous ? "a previous result" : "no previous result");
        TempDirectory directory;
        const std::string path = directory.file("results.txt");
        if (previous) std::ofstream(path) << "previous\n";
        std::ofstream(directory.file("victim.txt")) << "not to be touched\n";
        const std::string taken = "results.txt.prog-" + std::to_string(::getpid()) + ".part";
        fs::create_symlink("victim.txt", directory.file(taken));

        const auto written = writeThreeLines(path);
        EXPECT_EQ(written.status, 0);
        EXPECT_EQ(written.err, "");
        EXPECT_EQ(readFile(path), "first\nfile only\nsecond\n");
        EXPECT_EQ(readFile(directory.file("victim.txt")), "not to be touched\n");
        EXPECT_TRUE(fs::is_symlink(directory.file(taken)));
        EXPECT_EQ(directoryNames(directory.path()), (std::vector<std::string>{"results.txt", taken, "victim.txt"}));
    }
}

// Root may give the new file the owner, group and every mode bit of the one
// it replaces, setuid, setgid and sticky among them.
TEST(ResultFile, ReplacedFileKeepsItsOwnerGroupAndEveryModeBit) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file another owner";
    for (const mode_t mode : {mode_t{0640}, mode_t{02664}, mode_t{04755}, mode_t{07777}}) {
        SCOPED_TRACE(mode);
        TempDirectory directory;
        const std::string path = directory.file("results.txt");
        std::ofstream(path) << "previous\n";
        ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const auto before = statusOf(path);

        EXPECT_EQ(writeThreeLines(path).status, 0);

        const auto after = statusOf(path);
        EXPECT_NE(after.st_ino, before.st_ino) << "replaced whole";
        EXPECT_EQ(after.st_uid, 12345U);
        EXPECT_EQ(after.st_gid, 23456U);
        EXPECT_EQ(after.st_mode & 07777, mode);
        EXPECT_EQ(readFile(path), "first\nfile only\nsecond\n");
    }
}

TEST(ResultFile, UnwritableFileIsReportedOnceAndFailsTheProgram) {
    struct Case {
        const char* place;
        const char* reason;
    };
    for (const auto& [place, reason] :
         {Case{"directory", "Is a directory"}, Case{"missing directory", "No such file or directory"},
          Case{"link to a missing directory", "No such file or directory"},
          Case{"link to itself", "Too many levels of symbolic links"}}) {
        SCOPED_TRACE(place);
        TempDirectory directory;
        std::string path = directory.file("results.txt");
        if (std::string(place) == "directory") fs::create_directory(path);
        if (std::string(place) == "missing directory") path = directory.file("missing/results.txt");
        if (std::string(place) == "link to a missing directory") fs::create_symlink("missing/results.txt", path);
        if (std::string(place) == "link to itself") fs::create_symlink("results.txt", path);

        const auto written = writeThreeLines(path);
        EXPECT_EQ(written.status, 1);
        EXPECT_EQ(written.out, "first\nsecond\n");
        EXPECT_EQ(written.err, "prog: cannot write " + path + ": " + reason + "\n");
    }
}

// A write that fails half-way (here: past a file size limit) leaves the
// previous result and no temporary file.
TEST(ResultFile, FailedWriteKeepsThePreviousFile) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    std::ofstream(path) << "previous\n";

    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    auto* const xfsz = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &small);
    int status = 0;
    std::string err;
    {
        ConsoleCapture console;
        ResultFile results("prog", path);
        results.line("fits");
        results.line("this line passes the limit");
        status = results.close();
        err = console.err();
    }
    ::setrlimit(RLIMIT_FSIZE, &previous);
    (void)std::signal(SIGXFSZ, xfsz);

    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "prog: cannot write " + path + ": File too large\n");
    EXPECT_EQ(readFile(path), "previous\n");
    EXPECT_EQ(directoryNames(directory.path()), std::vector<std::string>{"results.txt"});
}

// A POSIX ACL as the kernel stores it in system.posix_acl_* (version 2,
// then tag, permissions and id of each entry, little-endian).
std::string aclValue(std::initializer_list<std::array<unsigned, 3>> entries) {
    std::string value;
    const auto put = [&](unsigned number, int bytes) {
        for (int i = 0; i < bytes; ++i) value += static_cast<char>((number >> (8 * i)) & 0xff);
    };
    put(2, 4);
    for (const auto& [tag, perm, id] : entries) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    }
    return value;
}

constexpr unsigned userObj = 1, namedUser = 2, groupObj = 4, maskTag = 0x10, otherTag = 0x20, noId = 0xffffffff;

std::string attribute(const std::string& path, const char* name) {
    char value[1024];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? "none" : std::string(value, static_cast<std::size_t>(size));
}

bool setAttribute(const std::string& path, const char* name, const std::string& value) {
    return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

// The group had no rights and a named user had rw-: the new result keeps
// exactly that, and the file's user attributes too.
TEST(ResultFile, ReplacedFileKeepsItsAclAndExtendedAttributes) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    std::ofstream(path) << "previous\n";
    const std::string acl =
        aclValue({{userObj, 6, noId}, {namedUser, 6, 1}, {groupObj, 0, noId}, {maskTag, 6, noId}, {otherTag, 0, noId}});
    if (!setAttribute(path, "system.posix_acl_access", acl) || !setAttribute(path, "user.origin", "test")) {
        GTEST_SKIP() << "the test folder's file system keeps no ACL or user attribute: " << std::strerror(errno);
    }
    const mode_t mode = permissions(path);

    const auto written = writeThreeLines(path);
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.err, "");
    EXPECT_EQ(readFile(path), "first\nfile only\nsecond\n");
    EXPECT_EQ(attribute(path, "system.posix_acl_access"), acl);
    EXPECT_EQ(attribute(path, "user.origin"), "test");
    EXPECT_EQ(permissions(path), mode);
    EXPECT_EQ(directoryNames(directory.path()), std::vector<std::string>{"results.txt"});
}

// In a folder with a default ACL, a new result and a replaced one get what
// a plain open gives a new file there, and no ACL comes to a file that had
// none.
TEST(ResultFile, FolderDefaultAclIsHonouredAsAPlainOpenHonoursIt) {
    TempDirectory directory;
    const std::string folder = directory.file("shared");
    fs::create_directory(folder);
    const std::string acl =
        aclValue({{userObj, 6, noId}, {namedUser, 6, 1}, {groupObj, 4, noId}, {maskTag, 6, noId}, {otherTag, 0, noId}});
    if (!setAttribute(folder, "system.posix_acl_default", acl)) {
        GTEST_SKIP() << "the test folder's file system keeps no ACL: " << std::strerror(errno);
    }
    const std::string plain = folder + "/plain.txt";
    ::close(::open(plain.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));

    EXPECT_EQ(writeThreeLines(folder + "/new.txt").status, 0);
    EXPECT_EQ(attribute(folder + "/new.txt", "system.posix_acl_access"), attribute(plain, "system.posix_acl_access"));
    EXPECT_EQ(permissions(folder + "/new.txt"), permissions(plain));

    const std::string bare = folder + "/bare.txt";
    std::ofstream(bare) << "previous\n";
    ASSERT_EQ(::removexattr(bare.c_str(), "system.posix_acl_access"), 0);
    ASSERT_EQ(::chmod(bare.c_str(), 0640), 0);
    EXPECT_EQ(writeThreeLines(bare).status, 0);
    EXPECT_EQ(attribute(bare, "system.posix_acl_access"), "none");
    EXPECT_EQ(permissions(bare), 0640U);
}

// A link to a file whose name leaves no room for the temporary file's
// suffix: the temporary name is cut short, and the file is replaced whole.
TEST(ResultFile, LinkToALongNameIsReplacedWhole) {
    TempDirectory directory;
    const std::string longName(250, 'n');
    std::ofstream(directory.file(longName)) << "previous\n";
    fs::create_symlink(longName, directory.file("results.txt"));
    const auto before = statusOf(directory.file(longName));

    const auto written = writeThreeLines(directory.file("results.txt"));
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.err, "");
    EXPECT_NE(statusOf(directory.file(longName)).st_ino, before.st_ino) << "replaced whole";
    EXPECT_EQ(readFile(directory.file(longName)), "first\nfile only\nsecond\n");
    EXPECT_EQ(directoryNames(directory.path()), (std::vector<std::string>{longName, "results.txt"}));
}

// A link to /proc/self/fd/N is written through what the kernel opens for
// it: a pipe's reader gets the lines, and a file gets them after what it
// already holds.
TEST(ResultFile, MagicLinkIsWrittenThroughWhatTheKernelOpens) {
    TempDirectory directory;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string file = directory.file("console.txt");
    const int console = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(console, 0);
    ASSERT_EQ(::write(console, "before\n", 7), 7);
    struct Case {
        int fd;
        const char* link;
    };
    for (const auto& [fd, link] : {Case{ends[1], "to-pipe.txt"}, Case{console, "to-file.txt"}}) {
        SCOPED_TRACE(link);
        fs::create_symlink("/proc/self/fd/" + std::to_string(fd), directory.file(link));
        const auto written = writeThreeLines(directory.file(link));
        EXPECT_EQ(written.status, 0);
        EXPECT_EQ(written.err, "");
        EXPECT_TRUE(fs::is_symlink(directory.file(link)));
    }
    ::close(ends[1]);
    ::close(console);
    char buffer[256];
    const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
    ::close(ends[0]);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), "first\nfile only\nsecond\n");
    EXPECT_EQ(readFile(file), "before\nfirst\nfile only\nsecond\n");
    EXPECT_EQ(directoryNames(directory.path()),
              (std::vector<std::string>{"console.txt", "to-file.txt", "to-pipe.txt"}));
}

// /dev/stdout when standard output is a file: each file line follows its
// console line there, none written over another.
TEST(ResultFile, LinkToStandardOutputInAFileTakesTurnsWithTheConsole) {
    TempDirectory directory;
    const std::string console = directory.file("console.txt");
    fs::create_symlink("/proc/self/fd/1", directory.file("results.txt"));
    const int status = runInChild([&] {
        const int file = ::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (file < 0 || ::dup2(file, STDOUT_FILENO) < 0) return 99;
        ResultFile results("prog", directory.file("results.txt"));
        results.line("first");
        results.fileLine("file only");
        results.line("second");
        return results.close();
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(readFile(console), "first\nfirst\nfile only\nsecond\nsecond\n");
}

// A result written in place on a full disk fails before any byte changes:
// the previous result stays under every name.
TEST(ResultFile, InPlaceOnAFullDiskFailsAndKeepsThePreviousResult) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can mount a small file system";
    TempDirectory directory;
    const std::string disk = directory.file("disk");
    fs::create_directory(disk);
    const TestMount mount("tmpfs", disk, "tmpfs", 0, "size=16k");
    if (!mount.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(mount.error());
    const std::string path = disk + "/results.txt";
    std::ofstream(path) << "OLD RESULT\n";
    fs::create_hard_link(path, disk + "/keep.txt");
    { std::ofstream(disk + "/filler") << std::string(16384, '0'); }

    ConsoleCapture console;
    int status = 0;
    {
        ResultFile results("prog", path);
        for (int i = 0; i < 2000; ++i) results.fileLine("line ", i, " of a result too big for the disk");
        status = results.close();
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(console.err(), "prog: cannot write " + path + ": No space left on device\n");
    EXPECT_EQ(readFile(disk + "/keep.txt"), "OLD RESULT\n");
    EXPECT_EQ(directoryNames(disk), (std::vector<std::string>{"filler", "keep.txt", "results.txt"}));
}

// A nearly full disk with room for the new result in place of the previous
// one but not beside it: the copy gives way, and the file is written in
// place (its inode kept), as a plain write would write it. A result that
// fits neither way fails and leaves the previous one.
TEST(ResultFile, FileOnANearlyFullDiskIsWrittenInPlaceWhereOnlyThereItFits) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can mount a small file system";
    struct Case {
        int lines;  // of 40 bytes: 300 take three pages, 1000 ten
        int status;
    };
    for (const auto& [lines, status] : {Case{300, 0}, Case{1000, 1}}) {
        SCOPED_TRACE(lines);
        TempDirectory directory;
        const std::string disk = directory.file("disk");
        fs::create_directory(disk);
        const TestMount mount("tmpfs", disk, "tmpfs", 0, "size=64k");
        if (!mount.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(mount.error());
        const std::string path = disk + "/results.txt";
        constexpr off_t pageSize = 4096;
        const std::string previous(5 * pageSize, 'o');
        std::ofstream(path) << previous;
        // Every page taken, then two given back: room for two pages beside.
        const int filler = ::open((disk + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(filler, 0);
        const std::string page(pageSize, 'f');
        off_t filled = 0;
        while (::write(filler, page.data(), page.size()) == static_cast<ssize_t>(page.size())) filled += pageSize;
        ASSERT_EQ(::ftruncate(filler, filled - 2 * pageSize), 0);
        ::close(filler);
        const auto before = statusOf(path);

        ConsoleCapture console;
        std::string expected;
        int closed = 0;
        {
            ResultFile results("prog", path);
            for (int i = 0; i < lines; ++i) {
                results.fileLine("line ", 10000 + i, " of a result on a full disk");
                expected += "line " + std::to_string(10000 + i) + " of a result on a full disk\n";
            }
            closed = results.close();
        }
        EXPECT_EQ(closed, status);
        EXPECT_EQ(console.err(), status == 0 ? "" : "prog: cannot write " + path + ": No space left on device\n");
        EXPECT_EQ(readFile(path), status == 0 ? expected : previous);
        EXPECT_EQ(statusOf(path).st_ino, before.st_ino);
        EXPECT_EQ(directoryNames(disk), (std::vector<std::string>{"filler", "results.txt"}));
    }
}

// A new file whose name is taken by a folder while the run goes on cannot
// take the name: that is reported, not taken as written.
TEST(ResultFile, NewFileWhoseNameIsTakenDuringTheRunIsReported) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    ConsoleCapture console;
    int status = 0;
    {
        ResultFile results("prog", path);
        results.line("first");
        fs::create_directory(path);
        status = results.close();
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(console.err(), "prog: cannot write " + path + ": Is a directory\n");
    EXPECT_TRUE(fs::is_empty(path));
    EXPECT_EQ(directoryNames(directory.path()), std::vector<std::string>{"results.txt"});
}

// What a watched run's call does: a sync of the temporary file, the folder
// or a file by name, a rename, or giving the temporary file its owner or
// mode, with the mode it has at that moment.
std::string describeWritingCall(pid_t pid, const seccomp_data& call) {
    const std::string fd = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(call.args[0]);
    struct stat found {};
    ::stat(fd.c_str(), &found);
    std::error_code error;
    const std::string name = fs::read_symlink(fd, error).filename().string();
    char mode[8];
    (void)std::snprintf(mode, sizeof mode, "%o", found.st_mode & 07777);
    switch (call.nr) {
        case SYS_fsync:
        case SYS_fdatasync:
            if (S_ISDIR(found.st_mode)) return "sync the folder";
            return name.ends_with(".part") ? "sync the temporary file" : "sync " + name;
        case SYS_fchown: return std::string("give an owner to a file of mode ") + mode;
        case SYS_fchmod: return std::string("give a mode to a file of mode ") + mode;
        default: return "rename";
    }
}

// The system calls that rename a file, as this machine has them.
std::vector<long> renameCalls() {
    return {
#ifdef SYS_rename
        SYS_rename,
#endif
#ifdef SYS_renameat
        SYS_renameat,
#endif
        SYS_renameat2};
}

// The steps that keep a result, in their order: a temporary file that
// replaces one is private until it has the replaced file's owner and mode,
// is on disk before it takes the name, and the folder is synced after the
// rename so that the new name is on disk too; a file written in place is
// synced, and renames nothing.
TEST(ResultFile, WritingStepsComeInTheOrderThatKeepsTheResult) {
    std::vector<long> watched = renameCalls();
    watched.insert(watched.end(), {SYS_fsync, SYS_fdatasync, SYS_fchown, SYS_fchmod});
    struct Case {
        const char* what;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"a new file", {"sync the temporary file", "rename", "sync the folder"}},
        {"a file replaced whole",
         {"give an owner to a file of mode 600", "give a mode to a file of mode 600", "sync the temporary file",
          "rename", "sync the folder"}},
        {"a file with two names", {"sync results.txt"}},
    };
    for (const auto& [what, steps] : cases) {
        SCOPED_TRACE(what);
        TempDirectory directory;
        const std::string path = directory.file("results.txt");
        if (std::string(what) != "a new file") {
            std::ofstream(path) << "previous\n";
            ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
        }
        if (std::string(what) == "a file with two names") fs::create_hard_link(path, directory.file("other.txt"));
        const auto run = watchSystemCalls(
            watched, directory.file("calls.log"),
            [&] {
                ::umask(022);
                return writeThreeLines(path).status;
            },
            describeWritingCall);
        if (!run) GTEST_SKIP() << "the system cannot show a process its child's system calls";
        EXPECT_EQ(run->status, 0);
        EXPECT_EQ(run->lines, steps);
        EXPECT_EQ(readFile(path), "first\nfile only\nsecond\n");
        EXPECT_EQ(permissions(path), 0644U);
    }
}

// A file bind-mounted over the name cannot be renamed over: it is written
// in place, and the file mounted there gets the result.
TEST(ResultFile, BindMountedFileIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can bind-mount a file";
    TempDirectory directory;
    const std::string source = directory.file("source.txt");
    const std::string path = directory.file("results.txt");
    std::ofstream(source) << "previous\n";
    std::ofstream(path) << "under the mount\n";
    Written written{};
    {
        const TestMount mount(source, path, nullptr, MS_BIND, nullptr);
        if (!mount.mounted()) GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(mount.error());
        written = writeThreeLines(path);
        EXPECT_EQ(readFile(path), "first\nfile only\nsecond\n");
    }
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.err, "");
    EXPECT_EQ(readFile(source), "first\nfile only\nsecond\n");
    EXPECT_EQ(readFile(path), "under the mount\n");
    EXPECT_EQ(directoryNames(directory.path()), (std::vector<std::string>{"results.txt", "source.txt"}));
}

// Runs the ResultFile on the path as the unprivileged user in a child
// process; the child's exit status is close()'s, 99 where it could not
// take the user's identity.
int writeAsUser(const Identity& user, const std::string& path) {
    const int status = runInChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) return 99;
        return writeThreeLines(path).status;
    });
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An unprivileged runner that may write a file but could not give a new
// one its owner, group or mode bits writes it in place: nothing is widened
// or lost, where replacing whole would have given the file to the runner
// (or been refused in a sticky folder).
// A previous result with the owner, group and mode, in a folder with its
// owner and mode.
struct Ownership {
    const char* what;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t fileOwner;
    gid_t fileGroup;
    mode_t fileMode;
    bool inPlace;  // whether the runner writes it in place
};

void makeOwnedFile(const std::string& folder, const std::string& path, const Ownership& made) {
    fs::create_directory(folder);
    std::ofstream(path) << "previous\n";
    ASSERT_EQ(::chown(path.c_str(), made.fileOwner, made.fileGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), made.fileMode), 0);
    ASSERT_EQ(::chown(folder.c_str(), made.folderOwner, 0), 0);
    ASSERT_EQ(::chmod(folder.c_str(), made.folderMode), 0);
}

TEST(ResultFile, FileANewOneCouldNotCarryIsWrittenInPlaceForAnUnprivilegedRunner) {
    if (::geteuid() != 0) GTEST_SKIP() << "root sets up files of other owners";
    const Identity user{65534, 65534};
    const Ownership cases[] = {
        {"root's writable file in the runner's folder", 0755, user.uid, 0, 0, 0666, true},
        {"root's writable file of the runner's group", 0755, user.uid, 0, user.gid, 0666, true},
        {"root's writable file in a sticky folder", 01777, 0, 0, 0, 0666, true},
        {"the runner's file in a group it is not in", 0755, user.uid, user.uid, 0, 0664, true},
        // The new file takes the folder's group, so giving it that group
        // succeeds; its setgid bit the kernel drops without an error (and a
        // plain write may drop it too).
        {"the runner's setgid file in a setgid folder of a group it is not in", 02775, user.uid, user.uid, 0, 02664,
         true},
        {"the runner's own file", 0755, user.uid, user.uid, user.gid, 0640, false},
    };
    for (const auto& made : cases) {
        SCOPED_TRACE(made.what);
        TempDirectory directory;
        fs::permissions(directory.path(), static_cast<fs::perms>(0755));
        const std::string folder = directory.file("run");
        const std::string path = folder + "/results.txt";
        makeOwnedFile(folder, path, made);
        if (!canExecuteAs(user, folder)) GTEST_SKIP() << "the user nobody cannot reach the test's folder";
        const auto before = statusOf(path);
        // The mode that a plain write by the runner leaves on the same file.
        const std::string plainFolder = directory.file("plain");
        makeOwnedFile(plainFolder, plainFolder + "/results.txt", made);
        const int plain = runInChild([&] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) return 99;
            const int fd = ::open((plainFolder + "/results.txt").c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            return fd >= 0 && ::write(fd, "new\n", 4) == 4 ? 0 : 1;
        });
        ASSERT_TRUE(WIFEXITED(plain) && WEXITSTATUS(plain) == 0) << "wait status " << plain;

        EXPECT_EQ(writeAsUser(user, path), 0);

        const auto after = statusOf(path);
        EXPECT_EQ(readFile(path), "first\nfile only\nsecond\n");
        EXPECT_EQ(after.st_ino == before.st_ino, made.inPlace);
        EXPECT_EQ(after.st_uid, made.fileOwner);
        EXPECT_EQ(after.st_gid, made.fileGroup);
        EXPECT_EQ(after.st_mode & 07777, statusOf(plainFolder + "/results.txt").st_mode & 07777);
        EXPECT_EQ(directoryNames(folder), std::vector<std::string>{"results.txt"});
    }
}

}  // namespace

// The same guarantees in whole runs of the programs.
namespace {

// A complete handcensus result from one run: a line per hand name, in name
// order, the shares adding up to 100 %.
void expectCompleteHandcensusResult(const std::string& content) {
    const auto lines = splitLines(content);
    ASSERT_GE(lines.size(), 8U);
    EXPECT_NEAR(sumOfShares(checkShareLines(lines, "%", 200000)), 100, 0.01);
}

// Everything in a folder and below, without following links: each name
// with its kind and content ("file: ...", "link: target", "folder").
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        if (entry.is_symlink()) {
            found[name] = "link: " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            found[name] = "folder";
        } else {
            found[name] = "file: " + readFile(entry.path().string());
        }
    }
    return found;
}

// Waits until the run has made a new name (its temporary file) anywhere in
// the folder.
bool waitForANewName(const TempDirectory& directory, std::size_t namesBefore) {
    for (const auto deadline = deadlineIn(10); std::chrono::steady_clock::now() < deadline;) {
        if (snapshot(directory.path()).size() > namesBefore) return true;
        ::usleep(5000);
    }
    return false;
}

std::vector<int> endingSignals() {
    return {SIGINT,  SIGTERM,   SIGHUP,  SIGPIPE, SIGQUIT, SIGUSR1,  SIGUSR2,
            SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGTRAP, SIGRTMIN, SIGRTMAX};
}

// What stands at a result file's name before a run.
enum class Place {
    Nothing,
    File,          // a previous result
    LinkToFile,    // a link to a previous result in a subfolder
    DanglingLink,  // a link to a name not there yet, in a subfolder
    TwoNames,      // a previous result with a second hard link, written in place
};

const char* nameOf(Place place) {
    switch (place) {
        case Place::Nothing: return "nothing";
        case Place::File: return "a file";
        case Place::LinkToFile: return "a link to a file";
        case Place::DanglingLink: return "a dangling link";
        case Place::TwoNames: return "a file with two names";
    }
    return "";
}

void makePlace(const TempDirectory& directory, const std::string& name, Place place) {
    const std::string previous = "C2,D2 1%\nCombinations: 1 Average score: 1%\n";
    if (place == Place::LinkToFile || place == Place::DanglingLink) {
        fs::create_directory(directory.file("sub"));
        fs::create_symlink("sub/" + name, directory.file(name));
    }
    if (place == Place::File || place == Place::TwoNames) std::ofstream(directory.file(name)) << previous;
    if (place == Place::LinkToFile) std::ofstream(directory.file("sub/" + name)) << previous;
    if (place == Place::TwoNames) fs::create_hard_link(directory.file(name), directory.file("other.txt"));
}

// Starts the program in the folder, lets it get under way, sends the signal
// and returns the signal that ended it.
int interruptedRun(const std::string& program, const TempDirectory& directory, Place place, int signal) {
    const auto namesBefore = snapshot(directory.path()).size();
    BackgroundProgram run(programPath(program), directory.path());
    if (place == Place::TwoNames) {
        // Written in place, with no temporary file to wait for; well under
        // way after a second.
        ::sleep(1);
    } else if (!waitForANewName(directory, namesBefore)) {
        ADD_FAILURE() << "no temporary file appeared";
    }
    run.signal(signal);
    return run.wait().signal;
}

// Every signal that ends a program by default, whichever the program did
// not otherwise take, removes the temporary file first.
TEST(ResultFileInARun, InterruptedRunLeavesThePreviousFileAndNoTemporaryFile) {
    for (const int signal : endingSignals()) {
        SCOPED_TRACE(strsignal(signal));
        TempDirectory directory;
        makePlace(directory, "duotally.txt", Place::File);
        const auto before = snapshot(directory.path());
        EXPECT_EQ(interruptedRun("duotally", directory, Place::File, signal), signal);
        EXPECT_EQ(snapshot(directory.path()), before);
    }
}

// A signal that the caller left ignored (as nohup leaves SIGHUP) stays
// ignored: the run goes on to its end and writes its whole file.
TEST(ResultFileInARun, SignalTheCallerIgnoredIsLeftIgnored) {
    TempDirectory directory;
    RunOptions options;
    options.directory = directory.path();
    options.ignoredSignals = {SIGHUP};
    BackgroundProgram run(programPath("handcensus"), options);
    ASSERT_TRUE(waitForANewName(directory, 0));
    run.signal(SIGHUP);
    const auto ended = run.wait();
    EXPECT_EQ(ended.signal, 0);
    EXPECT_EQ(ended.exitCode, 0);
    EXPECT_EQ(directoryNames(directory.path()), std::vector<std::string>{"handcensus.txt"});
    expectCompleteHandcensusResult(readFile(directory.file("handcensus.txt")));
}

// Whatever stands at the name, an interrupted run leaves it as it was:
// a dangling link still dangles, a link's target keeps its result, and a
// file written in place is only written at the end.
TEST(ResultFileInARun, InterruptedRunLeavesWhatStoodAtTheName) {
    for (const auto place : {Place::Nothing, Place::File, Place::LinkToFile, Place::DanglingLink, Place::TwoNames}) {
        SCOPED_TRACE(nameOf(place));
        TempDirectory directory;
        makePlace(directory, "duotally.txt", place);
        const auto before = snapshot(directory.path());
        EXPECT_EQ(interruptedRun("duotally", directory, place, SIGTERM), SIGTERM);
        EXPECT_EQ(snapshot(directory.path()), before);
    }
}

// SIGKILL cannot be caught: the temporary file left behind names the
// program and its process, and the next run goes on beside it.
TEST(ResultFileInARun, KilledRunLeavesATemporaryFileThatNamesItsRunAndTheNextRunWorks) {
    TempDirectory directory;
    BackgroundProgram killed(programPath("handcensus"), directory.path());
    ASSERT_TRUE(waitForANewName(directory, 0));
    const std::string leftover = "handcensus.txt.handcensus-" + std::to_string(killed.pid()) + ".part";
    EXPECT_EQ(directoryNames(directory.path()), std::vector<std::string>{leftover});
    killed.signal(SIGKILL);
    EXPECT_EQ(killed.wait().signal, SIGKILL);

    expectCleanExit(runProcess(programPath("handcensus"), "", directory.path()));
    EXPECT_EQ(directoryNames(directory.path()), (std::vector<std::string>{"handcensus.txt", leftover}));
    expectCompleteHandcensusResult(readFile(directory.file("handcensus.txt")));
}

// A result file that would pass the file size limit is an error like any
// other, not a silent end with a partial temporary file; written in place,
// it is refused before any byte changes.
TEST(ResultFileInARun, FileSizeLimitIsReportedAndLeavesThePreviousFile) {
    for (const auto place : {Place::Nothing, Place::File, Place::DanglingLink, Place::TwoNames}) {
        SCOPED_TRACE(nameOf(place));
        TempDirectory directory;
        makePlace(directory, "handcensus.txt", place);
        const auto before = snapshot(directory.path());
        RunOptions options;
        options.directory = directory.path();
        options.fileSizeLimit = 64;  // handcensus.txt takes about 180 bytes
        const auto run = runProcess(programPath("handcensus"), options);
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "handcensus: cannot write handcensus.txt: File too large\n");
        EXPECT_EQ(snapshot(directory.path()), before);
        const auto lines = splitLines(run.out);
        ASSERT_GE(lines.size(), 11U) << "the three header lines and every result line";
    }
}

// Links and hard links in runs to the end: what the name leads to gets the
// new result, and every link stays as it was.
TEST(ResultFileInARun, LinksAndHardLinksKeepTheirShapeAndSeeTheNewResult) {
    for (const auto place : {Place::LinkToFile, Place::DanglingLink, Place::TwoNames}) {
        SCOPED_TRACE(nameOf(place));
        TempDirectory directory;
        makePlace(directory, "handcensus.txt", place);
        auto before = snapshot(directory.path());
        expectCleanExit(runProcess(programPath("handcensus"), "", directory.path()));
        auto after = snapshot(directory.path());
        const std::string written = place == Place::TwoNames ? "handcensus.txt" : "sub/handcensus.txt";
        ASSERT_TRUE(after.count(written));
        expectCompleteHandcensusResult(after.at(written).substr(std::string("file: ").size()));
        if (place == Place::TwoNames) {
            EXPECT_EQ(after.at("other.txt"), after.at("handcensus.txt"));
            EXPECT_EQ(fs::hard_link_count(directory.file("handcensus.txt")), 2U);
            before.erase("other.txt");
            after.erase("other.txt");
        }
        // Nothing else changed: no name more, none less, links as they were.
        before.erase(written);
        after.erase(written);
        EXPECT_EQ(after, before);
    }
}

// A folder deeper than PATH_MAX: the names are relative to its descriptor,
// so a second run replaces what the first wrote.
TEST(ResultFileInARun, FolderDeeperThanAPathCanNameWorksRunAfterRun) {
    TempDirectory directory;
    int folder = ::open(directory.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    const std::string name(200, 'd');
    for (std::size_t depth = directory.path().size(); depth <= PATH_MAX; depth += name.size() + 1) {
        ASSERT_EQ(::mkdirat(folder, name.c_str(), 0755), 0);
        const int next = ::openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(folder);
        folder = next;
        ASSERT_GE(folder, 0);
    }
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        RunOptions options;
        options.directoryDescriptor = folder;
        expectCleanExit(runProcess(programPath("handcensus"), options));
    }
    std::string content;
    const int file = ::openat(folder, "handcensus.txt", O_RDONLY | O_CLOEXEC);
    EXPECT_GE(file, 0);
    char buffer[4096];
    for (ssize_t got = 0; file >= 0 && (got = ::read(file, buffer, sizeof buffer)) > 0;) {
        content.append(buffer, static_cast<std::size_t>(got));
    }
    if (file >= 0) ::close(file);
    // Only the result file: no temporary file left.
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(folder);
    DIR* const names = ::fdopendir(listing);
    ASSERT_NE(names, nullptr);
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(names)) {
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") found.push_back(entry->d_name);
    }
    ::closedir(names);
    EXPECT_EQ(found, std::vector<std::string>{"handcensus.txt"});
    expectCompleteHandcensusResult(content);
}

// A result file linked to /proc/self/fd/1 (what /dev/stdout names) goes to
// the program's own standard output, after the console's lines.
TEST(ResultFileInARun, ResultFileLinkedToStandardOutputGoesThere) {
    TempDirectory directory;
    fs::create_symlink("/proc/self/fd/1", directory.file("handcensus.txt"));
    const auto run = runProcess(programPath("handcensus"), "", directory.path());
    expectCleanExit(run);
    // Each of the ten result lines twice in a row: the console's, then the
    // file's.
    const auto lines = splitLines(run.out);
    ASSERT_GE(lines.size(), 20U);
    std::string fileLines;
    for (auto line = lines.end() - 20; line != lines.end(); line += 2) {
        EXPECT_EQ(*line, *(line + 1));
        fileLines += *(line + 1) + "\n";
    }
    expectCompleteHandcensusResult(fileLines);
    EXPECT_TRUE(fs::is_symlink(directory.file("handcensus.txt")));
    EXPECT_EQ(directoryNames(directory.path()), std::vector<std::string>{"handcensus.txt"});
}

TEST(ResultFileInARun, ReaderGoingAwayEndsTheRunAndLeavesThePreviousFile) {
    TempDirectory directory;
    std::ofstream(directory.file("duotally.txt")) << "previous\n";
    RunOptions options;
    options.directory = directory.path();
    options.out = Stdout::ClosedReader;
    const auto run = runProcess(programPath("duotally"), options);
    EXPECT_EQ(run.signal, SIGPIPE);
    EXPECT_EQ(readFile(directory.file("duotally.txt")), "previous\n");
    EXPECT_EQ(directoryNames(directory.path()), std::vector<std::string>{"duotally.txt"});
}

TEST(ResultFileInARun, TwoRunsAtOnceEachLeaveACompleteFile) {
    TempDirectory directory;
    BackgroundProgram first(programPath("handcensus"), directory.path());
    BackgroundProgram second(programPath("handcensus"), directory.path());
    EXPECT_EQ(first.wait().exitCode, 0);
    EXPECT_EQ(second.wait().exitCode, 0);

    EXPECT_EQ(directoryNames(directory.path()), std::vector<std::string>{"handcensus.txt"});
    // One line per name, in name order, from one run alone.
    expectCompleteHandcensusResult(readFile(directory.file("handcensus.txt")));
}

// Permissions as an ordinary user meets them (the user nobody where the
// tests run as root): a file that the user could not open for writing is
// not replaced, and a file that the user could write is written even where
// its folder takes no new file. Either way the run goes on to its end.
TEST(ResultFileInARun, PermissionsAreHonouredAsAPlainWriteWouldHonourThem) {
    const auto user = std::optional<Identity>(unprivilegedUser());
    const TempDirectory programs;
    const auto program = programCopyFor(*user, "handcensus", programs);
    if (!program) GTEST_SKIP() << "the user nobody cannot run a copy of the program in the temporary folder";
    struct Case {
        const char* what;
        mode_t folderMode;
        int fileMode;  // -1: no file
        int status;
    };
    const Case cases[] = {
        {"a read-only file", 0755, 0444, 1},
        {"a read-only file in a read-only folder", 0555, 0444, 1},
        {"a writable file in a read-only folder", 0555, 0644, 0},
        {"no file in a read-only folder", 0555, -1, 1},
    };
    for (const auto& [what, folderMode, fileMode, status] : cases) {
        SCOPED_TRACE(what);
        TempDirectory directory;
        fs::permissions(directory.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        const std::string folder = directory.file("run");
        const std::string path = directory.file("run/handcensus.txt");
        fs::create_directory(folder);
        ASSERT_EQ(::chown(folder.c_str(), user->uid, user->gid), 0);
        if (fileMode >= 0) {
            std::ofstream(path) << "previous\n";
            ASSERT_EQ(::chown(path.c_str(), user->uid, user->gid), 0);
            ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(fileMode)), 0);
        }
        ASSERT_EQ(::chmod(folder.c_str(), folderMode), 0);
        if (!canExecuteAs(*user, folder)) GTEST_SKIP() << "the user nobody cannot reach the test's folder";

        RunOptions options;
        options.directory = folder;
        options.user = user;
        const auto run = runProcess(*program, options);
        ::chmod(folder.c_str(), 0755);

        EXPECT_EQ(run.exitCode, status);
        EXPECT_EQ(run.err, status == 0 ? "" : "handcensus: cannot write handcensus.txt: Permission denied\n");
        const auto lines = splitLines(run.out);
        ASSERT_GE(lines.size(), 11U) << "the three header lines and every result line";
        EXPECT_EQ(lines.back().back(), '%');
        EXPECT_EQ(directoryNames(folder),
                  fileMode >= 0 ? std::vector<std::string>{"handcensus.txt"} : std::vector<std::string>{});
        if (fileMode < 0) continue;
        EXPECT_EQ(permissions(path), static_cast<mode_t>(fileMode));
        if (status == 0) {
            expectCompleteHandcensusResult(readFile(path));
        } else {
            EXPECT_EQ(readFile(path), "previous\n");
        }
    }
}

}  // namespace

// Where the kernel's own rules decide what a plain write does: the guard of
// sticky folders, inode flags and project ids, a lease, the limit on open
// files, a temporary file that the kernel will not remove.
namespace {
namespace kernel_rules {

constexpr uid_t root = 0, nobody = 65534;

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

}  // namespace kernel_rules
}  // namespace

// The writer's last edges: a folder that keeps what is made in it, a
// temporary file that stays, a folder that cannot be synced, FIFOs and
// devices in a sticky folder, a lock another holds.
namespace {
namespace edges {

using kernel_rules::injected;
using kernel_rules::injectedSettings;
using kernel_rules::writeTwoLines;

// Sets or clears an inode flag of the file or folder; false where its file
// system keeps no such flag.
bool setFlag(const std::string& path, unsigned flag, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    unsigned flags = 0;
    bool set = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | flag : flags & ~flag;
    set = set && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) ::close(fd);
    return set;
}

// A folder made append-only (chattr +a) while it lives, so that the test's
// folder can be removed after it, whatever the test found.
class AppendOnlyFolder {
public:
    explicit AppendOnlyFolder(std::string path) : path_(std::move(path)) { made_ = setFlag(path_, FS_APPEND_FL, true); }
    ~AppendOnlyFolder() {
        if (made_) (void)setFlag(path_, FS_APPEND_FL, false);
    }
    AppendOnlyFolder(const AppendOnlyFolder&) = delete;
    AppendOnlyFolder& operator=(const AppendOnlyFolder&) = delete;
    bool made() const { return made_; }

private:
    std::string path_;
    bool made_ = false;
};

// Nothing made in an append-only folder could be taken away again: no
// temporary file is made there. A previous result is written in place,
// as a plain `>` writes it; a new one is refused with nothing left behind.
TEST(ResultFile, AppendOnlyFolderGetsNoTemporaryFile) {
    struct Case {
        const char* what;
        bool previous;
        int status;
    };
    for (const auto& [what, previous, status] : {Case{"a previous result", true, 0}, Case{"a new result", false, 1}}) {
        SCOPED_TRACE(what);
        TempDirectory directory;
        const std::string folder = directory.file("kept");
        fs::create_directory(folder);
        const std::string path = folder + "/results.txt";
        if (previous) std::ofstream(path) << "an older, longer result\n";
        const auto before = statusOf(path);
        const AppendOnlyFolder appendOnly(folder);
        if (!appendOnly.made()) GTEST_SKIP() << "the test folder's file system keeps no append-only flag";

        const auto written = writeTwoLines(path);
        EXPECT_EQ(written.status, status);
        EXPECT_EQ(written.err, status == 0 ? "" : "prog: cannot write " + path + ": Operation not permitted\n");
        if (previous) {
            EXPECT_EQ(readFile(path), "first\nsecond\n");
            EXPECT_EQ(statusOf(path).st_ino, before.st_ino) << "written in place";
        }
        EXPECT_EQ(directoryNames(folder),
                  previous ? std::vector<std::string>{"results.txt"} : std::vector<std::string>{});
    }
}

// What the watched process has open at the descriptor.
std::string openName(pid_t pid, std::uint64_t fd) {
    std::error_code error;
    return fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), error).filename().string();
}

bool openFolder(pid_t pid, std::uint64_t fd) {
    struct stat found {};
    const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
    return ::stat(link.c_str(), &found) == 0 && S_ISDIR(found.st_mode);
}

bool isRename(long number) {
    const auto calls = renameCalls();
    return std::find(calls.begin(), calls.end(), number) != calls.end();
}

// The run's errors, in a file beside: the watched run is a process of its
// own.
int writeTwoLinesTelling(const std::string& path, const std::string& errFile) {
    const auto written = writeTwoLines(path);
    std::ofstream(errFile) << written.err;
    return written.status;
}

// A copy given up on the way (a quota reached beside the file, a name that
// cannot be renamed over): the file is written in place, and where the
// copy then cannot be removed, the one line says the file is written and
// which file is left behind, with status 1.
TEST(ResultFile, TemporaryFileGivenUpIsRemovedOrSaid) {
    struct Case {
        const char* what;
        int writeError;   // of each write of the temporary file
        int renameError;  // of the rename
        int removeError;  // of unlinkat
        const char* reason;
    };
    const Case cases[] = {
        {"a quota reached beside the file", EDQUOT, 0, 0, nullptr},
        {"a quota reached, the copy kept by the folder", EDQUOT, 0, EPERM, "Operation not permitted"},
        {"a name not renamed over, the copy kept", 0, EBUSY, EIO, "Input/output error"},
    };
    std::vector<long> watched = renameCalls();
    watched.insert(watched.end(), {SYS_write, SYS_unlinkat});
    for (const auto& [what, writeError, renameError, removeError, reason] : cases) {
        SCOPED_TRACE(what);
        TempDirectory directory;
        const std::string folder = directory.file("run");
        fs::create_directory(folder);
        const std::string path = folder + "/results.txt";
        std::ofstream(path) << "an older, longer result\n";
        const auto before = statusOf(path);
        const std::string errFile = directory.file("err.txt");
        const auto run = watchSystemCalls(
            watched, directory.file("calls.log"), [&] { return writeTwoLinesTelling(path, errFile); },
            [writeError = writeError, renameError = renameError, removeError = removeError](pid_t pid,
                                                                                            const seccomp_data& call) {
                const std::string name = openName(pid, call.args[0]);
                if (call.nr == SYS_write && name.ends_with(".part")) return WatchedAnswer{name, writeError};
                if (call.nr == SYS_unlinkat) return WatchedAnswer{"remove", removeError};
                if (isRename(call.nr)) return WatchedAnswer{"rename", renameError};
                return WatchedAnswer{"write", 0};
            });
        if (!run) GTEST_SKIP() << "the system cannot show a process its child's system calls";
        const auto part = std::find_if(run->lines.begin(), run->lines.end(),
                                       [](const std::string& line) { return line.ends_with(".part"); });
        ASSERT_NE(part, run->lines.end()) << "no write of a temporary file";
        const std::string& left = *part;
        EXPECT_EQ(run->status, reason == nullptr ? 0 : 1);
        EXPECT_EQ(readFile(errFile), reason == nullptr ? ""
                                                       : "prog: " + path + " is written, but " + folder + "/" + left +
                                                             " is left behind: " + reason + "\n");
        EXPECT_EQ(readFile(path), "first\nsecond\n");
        EXPECT_EQ(statusOf(path).st_ino, before.st_ino) << "written in place";
        EXPECT_EQ(directoryNames(folder), reason == nullptr ? std::vector<std::string>{"results.txt"}
                                                            : (std::vector<std::string>{"results.txt", left}));
    }
}

// The folder's sync after the rename: a folder the runner may not read is
// left to the system; any other failure to open it (no descriptor, no
// memory, an I/O error) or to sync it is reported with status 1, saying
// the new result is in place.
TEST(ResultFile, FolderThatCannotBeSyncedIsReportedWithTheResultInPlace) {
    struct Case {
        long call;
        int error;
    };
    const Case cases[] = {{SYS_openat, EACCES}, {SYS_openat, EMFILE}, {SYS_openat, ENFILE},
                          {SYS_openat, ENOMEM}, {SYS_openat, EIO},    {SYS_fsync, EIO}};
    for (const auto& [failing, error] : cases) {
        SCOPED_TRACE(std::string(failing == SYS_fsync ? "sync: " : "open: ") + std::strerror(error));
        TempDirectory directory;
        const std::string path = directory.file("results.txt");
        std::ofstream(path) << "previous\n";
        const std::string errFile = directory.file("err.txt");
        const auto run = watchSystemCalls(
            {SYS_openat, SYS_fsync}, directory.file("calls.log"), [&] { return writeTwoLinesTelling(path, errFile); },
            [failing = failing, error = error](pid_t pid, const seccomp_data& call) {
                // The folder opened to be read: no O_PATH, no O_CREAT, read only.
                const auto flags = static_cast<int>(call.args[2]);
                const bool listing =
                    call.nr == SYS_openat && (flags & (O_ACCMODE | O_DIRECTORY | O_PATH | O_CREAT)) == O_DIRECTORY;
                const bool folderSync = call.nr == SYS_fsync && openFolder(pid, call.args[0]);
                const bool fails = call.nr == failing && (listing || folderSync);
                return WatchedAnswer{fails ? "failed" : "passed", fails ? error : 0};
            });
        if (!run) GTEST_SKIP() << "the system cannot show a process its child's system calls";
        const bool exempt = error == EACCES;
        EXPECT_EQ(std::count(run->lines.begin(), run->lines.end(), "failed"), 1);
        EXPECT_EQ(run->status, exempt ? 0 : 1);
        EXPECT_EQ(readFile(errFile), exempt ? ""
                                            : "prog: " + path + " is written, but its folder could not be synced: " +
                                                  std::strerror(error) + "\n");
        EXPECT_EQ(readFile(path), "first\nsecond\n");
        EXPECT_EQ(directoryNames(directory.path()), (std::vector<std::string>{"calls.log", "err.txt", "results.txt"}));
    }
}

// A FIFO or a device of another user in a sticky folder, as a plain `>`
// meets it: a FIFO by fs.protected_fifos (1: in a world-writable folder,
// 2: in a group-writable one too), a device in a world-writable folder
// whatever the settings. Where refused, nothing reaches the FIFO's reader
// and the name stays as it was; the running kernel's own open agrees.
TEST(ResultFile, FifoOrDeviceInAStickyFolderIsOpenedAsTheKernelOpensIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "root gives the FIFOs and devices their owners";
    struct Case {
        const char* what;
        bool fifo;  // else a device
        mode_t folderMode;
        uid_t owner;
        LinkProtection settings;
        bool written;
    };
    constexpr uid_t nobody = 65534;
    const Case cases[] = {
        {"another's FIFO in a world-writable folder, at 1", true, 01777, nobody, {0, 0, 1}, false},
        {"the same at 0", true, 01777, nobody, {1, 2, 0}, true},
        {"another's FIFO in a group-writable folder, at 1", true, 01770, nobody, {0, 0, 1}, true},
        {"the same at 2", true, 01770, nobody, {0, 0, 2}, false},
        {"the runner's own FIFO, at 2", true, 01777, 0, {0, 0, 2}, true},
        {"another's device in a world-writable folder", false, 01777, nobody, {0, 0, 0}, false},
        {"another's device in a group-writable folder", false, 01770, nobody, {2, 2, 2}, true},
    };
    for (const auto& [what, fifo, folderMode, owner, settings, written] : cases) {
        for (const bool running : {false, true}) {
            SCOPED_TRACE(std::string(what) + (running ? ", under the running kernel's settings" : ""));
            TempDirectory directory;
            const std::string folder = directory.file("shared");
            fs::create_directory(folder);
            const std::string path = folder + "/results.txt";
            if (fifo) {
                ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
            } else if (const int error = makeCharacterDevice(path, 1, 3); error != 0) {
                GTEST_SKIP() << "cannot make a device node in the test's folder: " << std::strerror(error);
            }
            ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
            ASSERT_EQ(::chmod(folder.c_str(), folderMode), 0);
            const int reader = fifo ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
            bool expected = written;
            if (running) {
                const int probe = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
                expected = probe >= 0;
                if (probe >= 0) ::close(probe);
            }
            injected = settings;

            const auto result = writeTwoLines(path, running ? runningLinkProtection : injectedSettings);
            EXPECT_EQ(result.status, expected ? 0 : 1);
            EXPECT_EQ(result.err, expected ? "" : "prog: cannot write " + path + ": Permission denied\n");
            if (fifo) {
                char buffer[64];
                const ssize_t got = ::read(reader, buffer, sizeof buffer);
                ::close(reader);
                EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0))),
                          expected ? "first\nsecond\n" : "");
            }
            EXPECT_EQ(fifo ? fs::is_fifo(path) : fs::is_character_file(path), true);
            EXPECT_EQ(directoryNames(folder), std::vector<std::string>{"results.txt"});
        }
    }
}

// A loop device on an image file while it lives; the system frees it once
// nothing uses it (after the unmount of what was mounted from it).
class LoopDevice {
public:
    explicit LoopDevice(const std::string& image) {
        const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
        const int number = control >= 0 ? ::ioctl(control, LOOP_CTL_GET_FREE) : -1;
        if (control >= 0) ::close(control);
        if (number < 0) return;
        path_ = "/dev/loop" + std::to_string(number);
        fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
        const int file = ::open(image.c_str(), O_RDWR | O_CLOEXEC);
        loop_config config{};
        config.fd = static_cast<unsigned>(file);
        config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
        attached_ = fd_ >= 0 && file >= 0 && ::ioctl(fd_, LOOP_CONFIGURE, &config) == 0;
        if (file >= 0) ::close(file);
    }
    ~LoopDevice() {
        if (fd_ >= 0) ::close(fd_);
    }
    LoopDevice(const LoopDevice&) = delete;
    LoopDevice& operator=(const LoopDevice&) = delete;

    bool attached() const { return attached_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
    bool attached_ = false;
};

fsxattr extendedOf(const std::string& path) {
    fsxattr attributes{};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::ioctl(fd, FS_IOC_FSGETXATTR, &attributes) != 0) attributes.fsx_xflags = ~0U;
    if (fd >= 0) ::close(fd);
    return attributes;
}

// Sets the extended flags (those the file system sets itself kept) and the
// extent-size hint.
bool setExtended(const std::string& path, unsigned flags, unsigned extentSize) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    fsxattr attributes{};
    bool set = fd >= 0 && ::ioctl(fd, FS_IOC_FSGETXATTR, &attributes) == 0;
    attributes.fsx_xflags = (attributes.fsx_xflags & FS_XFLAG_HASATTR) | flags;
    attributes.fsx_extsize = extentSize;
    set = set && ::ioctl(fd, FS_IOC_FSSETXATTR, &attributes) == 0;
    if (fd >= 0) ::close(fd);
    return set;
}

// An XFS made in a temporary folder on a loop device and mounted in the
// test's own mount namespace, for what only such a file system keeps;
// whyNot() says what was missing where it could not be made.
class XfsDisk {
public:
    XfsDisk() {
        const std::string mkfs = "/usr/sbin/mkfs.xfs";
        if (::geteuid() != 0) {
            whyNot_ = "only root can mount a file system";
            return;
        }
        if (::access(mkfs.c_str(), X_OK) != 0) {
            whyNot_ = "no mkfs.xfs here (xfsprogs)";
            return;
        }
        const std::string image = directory_.file("xfs.img");
        { std::ofstream(image).close(); }
        fs::resize_file(image, 300U << 20);
        RunOptions options;
        options.arguments = {"-q", "-f", image};
        const auto made = runProcess(mkfs, options);
        if (made.exitCode != 0) {
            whyNot_ = "mkfs.xfs failed: " + made.err;
            return;
        }
        loop_ = std::make_unique<LoopDevice>(image);
        if (!loop_->attached()) {
            whyNot_ = std::string("no loop device here: ") + std::strerror(errno);
            return;
        }
        folder_ = directory_.file("disk");
        fs::create_directory(folder_);
        mount_ = std::make_unique<TestMount>(loop_->path(), folder_, "xfs", 0, nullptr);
        if (!mount_->mounted()) whyNot_ = std::string("cannot mount an XFS here: ") + std::strerror(mount_->error());
    }

    bool ready() const { return whyNot_.empty(); }
    const std::string& whyNot() const { return whyNot_; }
    const std::string& folder() const { return folder_; }

private:
    TempDirectory directory_;
    std::unique_ptr<LoopDevice> loop_;
    std::unique_ptr<TestMount> mount_;
    std::string folder_;
    std::string whyNot_;
};

// Sets a file's project id (quota project); false where its file system
// keeps none, with errno saying why.
bool setProjectId(const std::string& path, unsigned id) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    fsxattr attributes{};
    bool set = fd >= 0 && ::ioctl(fd, FS_IOC_FSGETXATTR, &attributes) == 0;
    attributes.fsx_projid = id;
    set = set && ::ioctl(fd, FS_IOC_FSSETXATTR, &attributes) == 0;
    const int error = errno;
    if (fd >= 0) ::close(fd);
    errno = error;
    return set;
}

// A project id goes with the file replaced whole: in the test's folder
// where its file system keeps project ids, otherwise on an XFS made for
// the test.
TEST(ResultFile, ResultKeepsItsProjectId) {
    TempDirectory directory;
    std::string path = directory.file("results.txt");
    std::ofstream(path) << "previous\n";
    std::unique_ptr<XfsDisk> xfs;
    if (!setProjectId(path, 4242)) {
        const std::string here = std::strerror(errno);
        xfs = std::make_unique<XfsDisk>();
        if (!xfs->ready())
            GTEST_SKIP() << "the test folder's file system keeps no project id (" << here
                         << "), and no XFS can be made: " << xfs->whyNot();
        path = xfs->folder() + "/results.txt";
        std::ofstream(path) << "previous\n";
        ASSERT_TRUE(setProjectId(path, 4242)) << std::strerror(errno);
    }

    const auto previous = statusOf(path);
    EXPECT_EQ(writeTwoLines(path).status, 0);
    EXPECT_NE(statusOf(path).st_ino, previous.st_ino) << "replaced whole, the id carried";
    EXPECT_EQ(extendedOf(path).fsx_projid, 4242U);
    EXPECT_EQ(readFile(path), "first\nsecond\n");
}

// XFS's allocation flags (no-defrag, filestream) and extent-size hint go
// with a file replaced whole, and a hint the new file took from its folder
// goes, as after a plain `>`. On an XFS made for the test in its folder;
// root only, and only where mkfs.xfs is installed.
TEST(ResultFile, ResultKeepsItsXfsFlagsAndExtentSizeHint) {
    constexpr unsigned hint = 1U << 20;
    constexpr unsigned chosen = FS_XFLAG_NODEFRAG | FS_XFLAG_FILESTREAM | FS_XFLAG_EXTSIZE;
    struct Case {
        const char* what;
        bool onFolder;  // the hint inherited from the folder, the file without it
    };
    const XfsDisk xfs;
    if (!xfs.ready()) GTEST_SKIP() << xfs.whyNot();
    const std::string& disk = xfs.folder();
    for (const auto& [what, onFolder] : {Case{"flags and hint on the file", false}, Case{"hint on its folder", true}}) {
        SCOPED_TRACE(what);
        const std::string folder = disk + (onFolder ? "/inherits" : "/plain");
        fs::create_directory(folder);
        if (onFolder) {
            ASSERT_TRUE(setExtended(folder, FS_XFLAG_EXTSZINHERIT, hint)) << std::strerror(errno);
        }
        const std::string path = folder + "/results.txt";
        { std::ofstream(path).close(); }
        // Set while the file is empty, as XFS takes a hint only then.
        ASSERT_TRUE(setExtended(path, onFolder ? 0 : chosen, onFolder ? 0 : hint)) << std::strerror(errno);
        std::ofstream(path) << "previous\n";
        const auto before = extendedOf(path);
        const auto previous = statusOf(path);

        const auto written = writeTwoLines(path);
        EXPECT_EQ(written.status, 0);
        EXPECT_EQ(written.err, "");
        EXPECT_EQ(readFile(path), "first\nsecond\n");
        EXPECT_NE(statusOf(path).st_ino, previous.st_ino) << "replaced whole";
        const auto after = extendedOf(path);
        EXPECT_EQ(after.fsx_xflags & ~FS_XFLAG_HASATTR, before.fsx_xflags & ~FS_XFLAG_HASATTR);
        EXPECT_EQ(after.fsx_extsize, before.fsx_extsize);
        EXPECT_EQ(directoryNames(folder), std::vector<std::string>{"results.txt"});
    }
}

int lockHolder = -1;
std::vector<std::string> reported;

// The reporter of the test below: keeps the line, and lets the lock go.
void keepAndLetGo(std::string_view program, std::string_view text) {
    reported.push_back(std::string(program) + ": " + std::string(text));
    ::close(lockHolder);
}

// A lock that another holds for longer than a second is said, once, with
// what holds it and how long the run waits at most; the file is written
// once the lock goes.
TEST(ResultFile, LockHeldLongerThanASecondIsSaid) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    std::ofstream(path) << "previous\n";
    fs::create_hard_link(path, directory.file("other.txt"));
    const std::string errFile = directory.file("err.txt");
    const int status = runInChild([&] {
        lockHolder = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (lockHolder < 0 || ::fcntl(lockHolder, F_OFD_SETLK, &lock) != 0) return 99;
        ResultFile::reportErrorsTo(keepAndLetGo);
        const auto start = std::chrono::steady_clock::now();
        const int closed = writeTwoLines(path).status;
        std::ofstream err(errFile);
        for (const auto& line : reported) err << line << "\n";
        return closed == 0 && std::chrono::steady_clock::now() - start >= std::chrono::seconds(1) ? 0 : 1;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(readFile(errFile),
              "prog: waiting for " + path + ": another process holds a write lock on it (at most 30 s)\n");
    EXPECT_EQ(readFile(path), "first\nsecond\n");
}

}  // namespace edges
}  // namespace
