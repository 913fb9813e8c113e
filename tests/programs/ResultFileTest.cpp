#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ConsoleCapture.hpp"
#include "ProgramRuns.hpp"
#include "ResultFile.hpp"
#include "StatisticsLines.hpp"

namespace {

namespace fs = std::filesystem;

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
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    const mode_t previous = ::umask(027);
    {
        ConsoleCapture console;
        ResultFile results("prog", path);
        results.line("only");
        EXPECT_EQ(results.close(), 0);
    }
    ::umask(previous);
    EXPECT_EQ(permissions(path), 0640U);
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
// could clean up, a link planted there) is left alone and passed over.
TEST(ResultFile, NameTakenForTheTemporaryFileIsPassedOver) {
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    std::ofstream(path) << "previous\n";
    std::ofstream(directory.file("victim.txt")) << "not to be touched\n";
    const std::string taken = "results.txt.prog-" + std::to_string(::getpid()) + ".part";
    fs::create_symlink("victim.txt", directory.file(taken));

    ConsoleCapture console;
    ResultFile results("prog", path);
    results.line("new");
    EXPECT_EQ(results.close(), 0);

    EXPECT_EQ(readFile(path), "new\n");
    EXPECT_EQ(readFile(directory.file("victim.txt")), "not to be touched\n");
    EXPECT_TRUE(fs::is_symlink(directory.file(taken)));
    EXPECT_EQ(directoryNames(directory.path()), (std::vector<std::string>{"results.txt", taken, "victim.txt"}));
}

// Root may give the new file the owner and group of the one it replaces.
TEST(ResultFile, ReplacedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file another owner";
    TempDirectory directory;
    const std::string path = directory.file("results.txt");
    std::ofstream(path) << "previous\n";
    ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    ConsoleCapture console;
    ResultFile results("prog", path);
    results.line("new");
    EXPECT_EQ(results.close(), 0);

    struct stat found {};
    ASSERT_EQ(::stat(path.c_str(), &found), 0);
    EXPECT_EQ(found.st_uid, 12345U);
    EXPECT_EQ(found.st_gid, 23456U);
    EXPECT_EQ(found.st_mode & 0777, 0640U);
    EXPECT_EQ(readFile(path), "new\n");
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
    for (int tries = 0; tries < 2000; ++tries) {
        if (snapshot(directory.path()).size() > namesBefore) return true;
        ::usleep(5000);
    }
    return false;
}

std::vector<int> endingSignals() {
    return {SIGINT,  SIGTERM, SIGHUP,    SIGPIPE, SIGQUIT, SIGUSR1,
            SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGRTMIN};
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
// other, not a silent end with a partial temporary file.
TEST(ResultFileInARun, FileSizeLimitIsReportedAndLeavesThePreviousFile) {
    for (const auto place : {Place::Nothing, Place::File, Place::DanglingLink}) {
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
    const auto user = ordinaryUser("handcensus");
    if (!user) GTEST_SKIP() << "the user nobody may not run the built programs here (a folder closed to others)";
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
        const auto run = runProcess(programPath("handcensus"), options);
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
