/*
 * Runs the startchart program in fresh temporary folders and checks what it leaves behind: exit
 * status, standard error, the names in the folder and the chart's bytes. Most tests write
 * smallFile as the input, start the program through runChart and compare the chart with a kept
 * one, or hand the run to expectOneFailure when it must refuse. The later tests set up harder
 * surroundings first, such as links, umasks, a FIFO, a read-only mount and a folder too deep for a
 * path. There the order of setup, run and cleanup matters, because the program inherits state from
 * the test process.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Deadline.hpp"
#include "ForkedChild.hpp"
#include "ProgramRuns.hpp"
#include "TestMount.hpp"
#include "Xml.hpp"

namespace {

namespace fs = std::filesystem;

// Seven classes, each from one or more starts in either card order.
const std::string smallFile =
    "SA,SK 13.14 60 %\nHK,HA 14.13 70.2 %\nSA,HK 13.14 50 %\nDK,CA 14.13 55.6 %\nC7,D7 7.07 40 %\nD7,C7 7.07 41 %\n"
    "H7,S7 7.07 45 %\nH10,C9 9.1 53.7 %\nC9,C10 10.09 49.1 %\nC3,C2 2.03 0.0500501 %\nD2,S3 3.02 100 %\n"
    "Combinations: 11 Average score: 51.3318%\nCorrect: 2 Incorrect: : 9\n";
// Must stay equal to the Combinations line of smallFile. The eleven percentages there add up to
// 564.65005, and divided by 11 that is 51.3318 in six digits. A changed start line needs a new
// average in both places.
const std::string smallSummary = "Combinations: 11 Average score: 51.3318%";

// The chart of smallFile named duoworth.txt, as the chart tool that came
// before this program drew it (its source line since given the file's own
// average, its legend the board whose charts share its scale).
std::string smallChart() { return readFile(std::string(HOLDEM_TEST_SOURCE_DIR) + "/e2e/StartchartSmall.svg"); }

// The directory and arguments given here replace those in options; its other settings, such as the
// kind of standard output or the timeout, pass through unchanged.
ProcessResult runChart(const std::string& directory, std::vector<std::string> arguments, RunOptions options = {}) {
    options.directory = directory;
    options.arguments = std::move(arguments);
    return runProcess(programPath("startchart"), options);
}

// The stream is a temporary, so it is flushed and closed when the statement ends, before a program
// started next reads the file. Binary mode keeps the bytes as given.
void write(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

mode_t permissions(const std::string& path) {
    // Zeroed first, so a path that cannot be read gives mode 0, which equals none of the modes the
    // tests expect.
    struct stat found {};
    ::stat(path.c_str(), &found);
    // Drops the file type bits: a plain file's 0100644 becomes 0644.
    return found.st_mode & 07777;
}

// Ended with status 1 and one line on standard error that starts so.
void expectOneFailure(const ProcessResult& run, const std::string& start) {
    EXPECT_EQ(run.exitCode, 1);
    // Searching backwards from position 0 can match at the very start and nowhere else. A start
    // that ends in a line end pins the line's whole text; a shorter one leaves the rest of the
    // line open.
    EXPECT_EQ(run.err.rfind(start, 0), 0U) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(Startchart, DrawsDuoworthTxtAsTheChartAlwaysLooked) {
    TempDirectory directory;
    write(directory.file("duoworth.txt"), smallFile);
    const auto run = runChart(directory.path(), {});
    expectCleanExit(run);
    EXPECT_EQ(run.out, "");
    // The full list of names also shows that no helper file stays behind next to the chart.
    EXPECT_EQ(directoryNames(directory.path()), (std::vector<std::string>{"duoworth.txt", "startchart.svg"}));
    EXPECT_EQ(readFile(directory.file("startchart.svg")), smallChart());
}

TEST(Startchart, DrawsASavedConsoleCopyOfDuoworth) {
    // duoworth's console has no blank before a start's '%'.
    std::string console = smallFile;
    // Erasing one character at the match removes the blank and leaves at on the '%', so "60 %"
    // becomes "60%" and the search goes on from there. The average in the Combinations line has no
    // blank before its '%' and stays as it is.
    for (std::size_t at = 0; (at = console.find(" %\n", at)) != std::string::npos;) console.erase(at, 1);
    TempDirectory directory;
    write(directory.file("duoworth.txt"), console);
    expectCleanExit(runChart(directory.path(), {}));
    EXPECT_EQ(readFile(directory.file("startchart.svg")), smallChart());
}

TEST(Startchart, DrawsTheExactChartWithEveryCellFilled) {
    TempDirectory directory;
    const auto named = runChart(directory.path(), {"--exact", "exact.svg"});
    expectCleanExit(named);
    // No input file was written, so the exact chart needs none, and a given name replaces the
    // default startchart.svg.
    EXPECT_EQ(directoryNames(directory.path()), std::vector<std::string>{"exact.svg"});
    const auto run = runChart(directory.path(), {"--exact"});
    expectCleanExit(run);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(directoryNames(directory.path()), (std::vector<std::string>{"exact.svg", "startchart.svg"}));
    // Two separate runs must agree byte for byte, so nothing that differs between runs may enter
    // the chart.
    EXPECT_EQ(readFile(directory.file("exact.svg")), readFile(directory.file("startchart.svg")));
    std::string error;
    const auto chart = parseXml(readFile(directory.file("startchart.svg")), error);
    ASSERT_TRUE(chart) << error;
    std::size_t cells = 0;
    for (const auto* group : chart->all("g")) {
        cells += group->attribute("class") == "cell" ? 1 : 0;
        EXPECT_NE(group->attribute("data-starts"), "0") << group->attribute("data-class");
    }
    // 13 ranks by 13 ranks: 13 pairs, 78 suited and 78 offsuit classes.
    EXPECT_EQ(cells, 169U);
    std::string texts;
    for (const auto* text : chart->all("text")) texts += text->text + "\n";
    // 2652 is 52 * 51, the two-card starts with their order counted. Since each text was joined
    // with a line end, the leading "\n" makes the match begin at the start of a text element.
    EXPECT_NE(texts.find("\nExact under these rules: Combinations: 2652 Average score: "), std::string::npos) << texts;
    EXPECT_NE(texts.find("\nExact values, no deal drawn at random."), std::string::npos) << texts;
    EXPECT_EQ(texts.find("no start of the class"), std::string::npos) << texts;
}

TEST(Startchart, ShowsAnyBytesOfANameEscapedInValidXml) {
    struct Case {
        std::string name;
        std::string shown;  // in the chart and in messages
    };
    // In turn: a byte that is not valid UTF-8, control characters, characters that XML itself
    // escapes and the parser gives back, and a valid letter that is kept beside U+202E, a
    // direction override that is spelled out.
    const Case cases[] = {
        {"\xff.txt", "\\xff.txt"},
        {"a\x01\x1b.txt", "a\\x01\\x1b.txt"},
        {"a&b<c>\".txt", "a&b<c>\".txt"},
        {"caf\xc3\xa9\xe2\x80\xae.txt", "caf\xc3\xa9\\u202e.txt"},
    };
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(shown);
        TempDirectory directory;
        write(directory.file(name), smallFile);
        expectCleanExit(runChart(directory.path(), {name, name + ".svg"}));
        std::string error;
        const auto chart = parseXml(readFile(directory.file(name + ".svg")), error);
        ASSERT_TRUE(chart) << error;
        std::vector<std::string> texts;
        for (const auto* text : chart->all("text")) texts.push_back(text->text);
        // The raw name opens the file, while the chart shows the escaped one, in exactly one text
        // element.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), shown + ": " + smallSummary), 1);

        // The longer name does not exist, so the same escaping is checked in the message on
        // standard error.
        const auto missing = runChart(directory.path(), {"no" + name, "out.svg"});
        EXPECT_EQ(missing.exitCode, 1);
        EXPECT_EQ(missing.err, "startchart: no" + shown + ": No such file or directory\n");
    }
}

// Every byte sixteen times over.
std::string binaryBytes() {
    std::string bytes;
    // The bytes run 0 to 255 and start over, 4096 in all. Byte 10 is a line end, so the first line
    // holds the ten bytes 0 to 9, which is just what the message for the binary case quotes.
    for (int i = 0; i < 16 * 256; ++i) bytes += static_cast<char>(i % 256);
    return bytes;
}

TEST(Startchart, RefusesAnInputThatIsNoDuoworthFileInOneLineAndWritesNothing) {
    struct Case {
        const char* what;
        std::string content;  // of in.txt; "/" makes it a folder, "" leaves it out
        std::string message;  // how the line on standard error starts
    };
    const Case cases[] = {
        {"missing", "", "startchart: in.txt: No such file or directory"},
        {"a folder", "/", "startchart: in.txt: Is a directory"},
        {"empty", "\n", "startchart: in.txt: line 1: not a line of duoworth.txt: ''"},
        {"binary", binaryBytes(),
         "startchart: in.txt: line 1: not a line of duoworth.txt: "
         "'\\x00\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08\\x09'\n"},
        {"cut short", smallFile.substr(0, smallFile.find("Combinations")), "startchart: in.txt: no Combinations line"},
        {"a percentage above 100", "C2,D2 2.02 100.01 %\n",
         "startchart: in.txt: line 1: win percentage 100.01 is above"},
        {"an average its lines do not give",
         smallFile.substr(0, smallFile.find("51.3318")) + "50" + smallFile.substr(smallFile.find("%\nCorrect")),
         "startchart: in.txt: line 12: Average score: 50%, but the start lines average 51.3318%\n"},
    };
    for (const auto& [what, content, message] : cases) {
        SCOPED_TRACE(what);
        TempDirectory directory;
        if (content == "/") fs::create_directory(directory.file("in.txt"));
        if (!content.empty() && content != "/") write(directory.file("in.txt"), content);
        // Taken after the setup, so the comparison below holds for a missing input, a folder and a
        // file alike, and fails if out.svg appears.
        const auto before = directoryNames(directory.path());
        expectOneFailure(runChart(directory.path(), {"in.txt", "out.svg"}), message);
        EXPECT_EQ(directoryNames(directory.path()), before);
    }
}

TEST(Startchart, AnswersHelpAndVersionAndRefusesWrongArguments) {
    struct Case {
        std::vector<std::string> arguments;
        Stdout out;
        int status;
        std::string outStart;
        std::string err;
    };
    // Status 2 stands for arguments that are refused before any work, status 1 for a run that
    // failed on a file or on its output.
    const Case cases[] = {
        {{"--help"}, Stdout::Captured, 0, "Usage: startchart [DUOWORTH_TXT [SVG]]\n", ""},
        {{"--version"}, Stdout::Captured, 0, "startchart ", ""},
        // Each message names the argument at fault.
        {{"a.txt", "b.svg", "c"}, Stdout::Captured, 2, "", "startchart: takes at most two names: c (try --help)\n"},
        {{"-x"}, Stdout::Captured, 2, "", "startchart: unknown option -x (try --help)\n"},
        {{"--help", "extra"},
         Stdout::Captured,
         2,
         "",
         "startchart: --help takes no other arguments: extra (try --help)\n"},
        {{"in.txt", "--help"},
         Stdout::Captured,
         2,
         "",
         "startchart: --help takes no other arguments: in.txt (try --help)\n"},
        {{"--version", "-x"},
         Stdout::Captured,
         2,
         "",
         "startchart: --version takes no other arguments: -x (try --help)\n"},
        {{"--exact", "a.svg", "b.svg"},
         Stdout::Captured,
         2,
         "",
         "startchart: --exact takes at most one name: b.svg (try --help)\n"},
        {{"--exact", "--exact"}, Stdout::Captured, 2, "", "startchart: --exact given twice (try --help)\n"},
        {{"in.txt", "--exact", "b.svg"},
         Stdout::Captured,
         2,
         "",
         "startchart: --exact takes at most one name: b.svg (try --help)\n"},
        // "--" ends the options: what follows is a name, and nothing is left
        // out.
        {{"--"}, Stdout::Captured, 1, "", "startchart: duoworth.txt: No such file or directory\n"},
        {{"--", "--exact"}, Stdout::Captured, 1, "", "startchart: --exact: No such file or directory\n"},
        {{"--", "-x", "b.svg", "c"}, Stdout::Captured, 2, "", "startchart: takes at most two names: c (try --help)\n"},
        {{"--help"}, Stdout::Closed, 1, "", "startchart: cannot write standard output: Bad file descriptor\n"},
        {{"--help"}, Stdout::DevFull, 1, "", "startchart: cannot write standard output: No space left on device\n"},
    };
    for (const auto& [arguments, out, status, outStart, err] : cases) {
        SCOPED_TRACE(arguments.front() + " and " + std::to_string(arguments.size() - 1) + " more");
        TempDirectory directory;
        RunOptions options;
        options.out = out;
        const auto run = runChart(directory.path(), arguments, options);
        EXPECT_EQ(run.exitCode, status);
        // Compares just the first outStart.size() characters, so the help text may grow and the
        // version may change. An empty outStart compares nothing.
        EXPECT_EQ(run.out.substr(0, outStart.size()), outStart);
        EXPECT_EQ(run.err, err);
        EXPECT_EQ(directoryNames(directory.path()), std::vector<std::string>{});
    }
}

TEST(Startchart, NamesThatStartWithADashFollowTwoDashes) {
    TempDirectory directory;
    write(directory.file("-in.txt"), smallFile);
    expectCleanExit(runChart(directory.path(), {"--", "-in.txt", "-out.svg"}));
    // The first --exact is the option; the one after the two dashes is the chart's name.
    expectCleanExit(runChart(directory.path(), {"--exact", "--", "--exact"}));
    EXPECT_EQ(directoryNames(directory.path()), (std::vector<std::string>{"--exact", "-in.txt", "-out.svg"}));
    EXPECT_EQ(readFile(directory.file("-out.svg")).substr(0, 5), "<?xml");
    EXPECT_EQ(readFile(directory.file("--exact")).substr(0, 5), "<?xml");
}

TEST(Startchart, RefusesAnOutputThatIsTheInputThroughAnyLink) {
    struct Case {
        const char* input;
        const char* target;
    };
    // The pairs reach one file by the same name, a longer path, a hard link and symbolic links,
    // with the link on either side or on both. Comparing the names as text would catch the first
    // pair alone.
    const Case cases[] = {
        {"in.txt", "in.txt"},     {"in.txt", "./in.txt"}, {"in.txt", "hard.svg"},     {"in.txt", "soft.svg"},
        {"in.txt", "sub/up.svg"}, {"soft.svg", "in.txt"}, {"sub/up.svg", "hard.svg"},
    };
    for (const auto& [input, target] : cases) {
        SCOPED_TRACE(std::string(input) + " to " + target);
        TempDirectory directory;
        write(directory.file("in.txt"), smallFile);
        fs::create_hard_link(directory.file("in.txt"), directory.file("hard.svg"));
        fs::create_symlink("in.txt", directory.file("soft.svg"));
        fs::create_directory(directory.file("sub"));
        // A link's relative target counts from the folder that holds the link, hence the "../".
        fs::create_symlink("../in.txt", directory.file("sub/up.svg"));
        expectOneFailure(runChart(directory.path(), {input, target}),
                         std::string("startchart: cannot write ") + target + ": it is the input file " + input + "\n");
        EXPECT_EQ(readFile(directory.file("in.txt")), smallFile);
        EXPECT_EQ(directoryNames(directory.path()),
                  (std::vector<std::string>{"hard.svg", "in.txt", "soft.svg", "sub"}));
        // A chart put in place of the link would leave a plain file under this name.
        EXPECT_TRUE(fs::is_symlink(directory.file("soft.svg")));
    }
}

TEST(Startchart, ChartTakesTheModeAPlainWriteWouldGive) {
    struct Case {
        int before;  // the chart's mode before the run, or -1 for none
        mode_t umask;
        mode_t after;
    };
    // A chart that exists keeps its mode whatever the umask is: 0664 stays 0664 under 077. A new
    // one gets 0666 without the umask's bits, so 022 gives 0644 and 077 gives 0600.
    for (const auto& [before, mask, after] :
         {Case{0600, 022, 0600}, Case{0664, 077, 0664}, Case{-1, 022, 0644}, Case{-1, 077, 0600}}) {
        SCOPED_TRACE("mode " + std::to_string(before) + ", umask " + std::to_string(mask));
        TempDirectory directory;
        write(directory.file("in.txt"), smallFile);
        if (before >= 0) {
            write(directory.file("out.svg"), "OLD\n");
            ::chmod(directory.file("out.svg").c_str(), static_cast<mode_t>(before));
        }
        // The umask belongs to the whole process and the started program inherits it. It is set
        // after the setup files are made and put back right after the run, so that later cases and
        // tests do not get it.
        const mode_t previous = ::umask(mask);
        const auto run = runChart(directory.path(), {"in.txt", "out.svg"});
        ::umask(previous);
        expectCleanExit(run);
        EXPECT_EQ(permissions(directory.file("out.svg")), after);
        EXPECT_EQ(readFile(directory.file("out.svg")).substr(0, 5), "<?xml");
    }
}

TEST(Startchart, RefusesAnOutputNameThatNamesAFolder) {
    struct Case {
        const char* target;
        std::string message;
    };
    // The first two messages stop before the reason, which is left open. A trailing slash asks for
    // a folder, so neither the plain file nor a new name may be written through it.
    const Case cases[] = {
        {"plain.txt/", "startchart: cannot write plain.txt/: "},
        {"newname/", "startchart: cannot write newname/: "},
        {"folder", "startchart: cannot write folder: Is a directory"},
        {"folder/", "startchart: cannot write folder/: Is a directory"},
    };
    for (const auto& [target, message] : cases) {
        SCOPED_TRACE(target);
        TempDirectory directory;
        write(directory.file("in.txt"), smallFile);
        write(directory.file("plain.txt"), "plain\n");
        fs::create_directory(directory.file("folder"));
        expectOneFailure(runChart(directory.path(), {"in.txt", target}), message);
        EXPECT_EQ(directoryNames(directory.path()), (std::vector<std::string>{"folder", "in.txt", "plain.txt"}));
        EXPECT_EQ(readFile(directory.file("plain.txt")), "plain\n");
        EXPECT_TRUE(fs::is_empty(directory.file("folder")));
    }
}

// A reader of the FIFO that takes one byte of the chart and leaves. Its end
// is opened before the chart is written, with room for one page, so that
// the writer always meets the FIFO without a reader.
OwnedChild readOneByteAndLeave(const std::string& fifo) {
    // Opening a FIFO for reading waits for a writer unless O_NONBLOCK is set; with it the open
    // returns at once, before the program has started. On failure the caller gets a child that is
    // not running.
    const int end = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (end < 0 || ::fcntl(end, F_SETPIPE_SZ, 4096) < 0) return OwnedChild();
    // The child has its own copy of the descriptor. The parent closes its copy below, or the FIFO
    // would still have a reader after the child left and the writer would see no broken pipe.
    OwnedChild child = startChild([end] {
        pollfd ready{end, POLLIN, 0};
        char byte = 0;
        // Reading before a writer has come would return 0 at once, so poll waits for the first
        // byte. The child's status is 0 if it got that byte and 1 on a timeout or an error.
        const bool read = ::poll(&ready, 1, scaledSeconds(60) * 1000) == 1 && ::read(end, &byte, 1) == 1;
        return read ? 0 : 1;
    });
    ::close(end);
    return child;
}

TEST(Startchart, FifoWhoseReaderLeftEndsTheRunAsSigpipeIsSet) {
    for (const bool ignored : {true, false}) {
        SCOPED_TRACE(ignored ? "SIGPIPE ignored" : "SIGPIPE at its default");
        TempDirectory directory;
        write(directory.file("in.txt"), smallFile);
        ASSERT_EQ(::mkfifo(directory.file("out.svg").c_str(), 0600), 0);
        // Must come before the run: without a reader the program's own opening of the FIFO for
        // writing could block.
        OwnedChild reader = readOneByteAndLeave(directory.file("out.svg"));
        ASSERT_TRUE(reader.running());
        RunOptions options;
        // With SIGPIPE ignored the write fails with EPIPE and the program can report it and exit
        // with 1. At its default the signal ends the process before it can print anything.
        options.ignoreSigpipe = ignored;
        options.timeoutSeconds = 60;
        const auto run = runChart(directory.path(), {"in.txt", "out.svg"}, options);
        // A run that never wrote leaves the reader waiting: it is killed.
        const int status = reader.wait(5);
        EXPECT_EQ(status, 0) << "the reader got no byte";
        if (ignored) {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, "startchart: cannot write out.svg: Broken pipe\n");
        } else {
            EXPECT_EQ(run.signal, SIGPIPE);
        }
        // The chart has to go into the FIFO itself; a file put in its place would fail here.
        EXPECT_TRUE(fs::is_fifo(directory.file("out.svg")));
        EXPECT_EQ(directoryNames(directory.path()), (std::vector<std::string>{"in.txt", "out.svg"}));
    }
}

TEST(Startchart, NamesAReadOnlyFileSystemAsSuch) {
    TempDirectory directory;
    write(directory.file("in.txt"), smallFile);
    fs::create_directory(directory.file("ro"));
    // Declared after directory, so it is destroyed first, before the folder it is mounted in is
    // removed. Mounting needs rights that many machines do not give, and then the test is skipped.
    const TestMount mount("tmpfs", directory.file("ro"), "tmpfs", 0, "size=256k");
    if (!mount.mounted()) GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(mount.error());
    // Written while the file system still takes writes; the remount then makes both an existing
    // chart and a new one impossible to write.
    write(directory.file("ro/old.svg"), "OLD\n");
    ASSERT_TRUE(mount.remount(MS_RDONLY));
    for (const char* target : {"ro/old.svg", "ro/new.svg"}) {
        SCOPED_TRACE(target);
        expectOneFailure(runChart(directory.path(), {"in.txt", target}),
                         std::string("startchart: cannot write ") + target + ": Read-only file system");
        EXPECT_EQ(directoryNames(directory.file("ro")), std::vector<std::string>{"old.svg"});
        EXPECT_EQ(readFile(directory.file("ro/old.svg")), "OLD\n");
    }
}

// Folders nested deeper than a path can name, each open; the innermost is
// the last. Removed from the inside out through the descriptors, as no path
// reaches them.
class DeepFolder {
public:
    explicit DeepFolder(const std::string& base) {
        folders_.push_back(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // Depth is the length a path to the innermost folder would have, and each level adds 201:
        // 200 letters and a slash. From a base of 20 characters and a PATH_MAX of 4096 this makes
        // 21 folders, the last at 4241. Each call names one folder relative to an open descriptor,
        // so no call meets the limit. A failed open ends the loop and leaves -1 as the last entry,
        // which innermost() then returns.
        for (std::size_t depth = base.size(); depth <= PATH_MAX && folders_.back() >= 0; depth += name_.size() + 1) {
            ::mkdirat(folders_.back(), name_.c_str(), 0755);
            folders_.push_back(::openat(folders_.back(), name_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        }
    }
    ~DeepFolder() {
        // The files go first, since a folder can be removed only when it is empty. A file that was
        // not made is no problem, as the result is ignored.
        for (const char* file : {"duoworth.txt", "startchart.svg"}) ::unlinkat(innermost(), file, 0);
        // Each folder is removed by name through its parent's descriptor, so the parent must still
        // be open. Entry 0 is the base, which belongs to the caller: it is closed but not removed.
        for (std::size_t i = folders_.size() - 1; i > 0; --i) {
            ::close(folders_[i]);
            ::unlinkat(folders_[i - 1], name_.c_str(), AT_REMOVEDIR);
        }
        ::close(folders_.front());
    }
    // A copy would close the same descriptors a second time and remove the folders under the
    // original.
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    int innermost() const { return folders_.back(); }

    void write(const char* file, const std::string& content) const {
        const int fd = ::openat(innermost(), file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // The leading colons select the system call; without them the name would find this member
        // function.
        EXPECT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
        ::close(fd);
    }

    std::string read(const char* file) const {
        const int fd = ::openat(innermost(), file, O_RDONLY | O_CLOEXEC);
        std::string content;
        char buffer[4096];
        // Ends at the end of the file or on an error. A file that cannot be opened gives an empty
        // string, which then differs from the expected chart.
        for (ssize_t got = 0; fd >= 0 && (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
            content.append(buffer, static_cast<std::size_t>(got));
        }
        if (fd >= 0) ::close(fd);
        return content;
    }

private:
    // Long names reach the limit in few levels, while 200 stays below the usual limit of 255 bytes
    // for one name.
    const std::string name_ = std::string(200, 'd');
    std::vector<int> folders_;
};

TEST(Startchart, WorksInAFolderDeeperThanAPathCanName) {
    TempDirectory directory;
    // Declared after directory, so its destructor takes the nested folders apart before directory
    // removes the base.
    const DeepFolder deep(directory.path());
    ASSERT_GE(deep.innermost(), 0);
    deep.write("duoworth.txt", smallFile);
    RunOptions options;
    // The run starts in the folder by descriptor, as no path could name it, and so does not go
    // through runChart, which sets a path. Without arguments the program uses its default names,
    // relative to where it runs.
    options.directoryDescriptor = deep.innermost();
    expectCleanExit(runProcess(programPath("startchart"), options));
    EXPECT_EQ(deep.read("startchart.svg"), smallChart());
}

}  // namespace
