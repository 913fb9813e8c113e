// The installed product: `cmake --install` into a temporary folder, every
// program run there through the command holdem, the tree moved, and the
// Debian package against the install. Everything is installed below a
// staging folder of the test's own (DESTDIR, prefix /usr), so that even an
// install rule with an absolute path of its own lands there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Deadline.hpp"
#include "ForkedChild.hpp"
#include "Numbers.hpp"
#include "ProgramRuns.hpp"
#include "console/Version.hpp"

namespace fs = std::filesystem;

namespace {

// The fourteen programs, in the order of a listing of their folder.
const std::vector<std::string> fourteen = {"duotally", "duowinners", "duoworth",   "exactodds",  "handcensus",
                                           "handquiz", "main",       "stakeblind", "stakeboard", "startchart",
                                           "test",     "twinodds",   "wagerquiz",  "wintally"};

const std::string prompt = "Write cards. E.g. S6,DA: ";

// The folders below the prefix, as the build configured them.
const std::string bin = HOLDEM_INSTALL_BINDIR;
const std::string libexec = HOLDEM_INSTALL_LIBEXECDIR;
const std::string doc = HOLDEM_INSTALL_DOCDIR;
const std::string man = HOLDEM_INSTALL_MANDIR;  // holds man1
const std::string bashCompletion = HOLDEM_INSTALL_BASH_COMPLETIONDIR;
const std::string zshCompletion = HOLDEM_INSTALL_ZSH_COMPLETIONDIR;

// Where the trees that holdem runs from are made, whatever TMPDIR says:
// holdem refuses a program below a folder that others may write, and /tmp,
// which they may, is sticky.
const std::string soundTemp = "/tmp";

// Runs a build tool to its end, which must end with status 0.
ProcessResult runTool(const std::string& path, const std::vector<std::string>& arguments,
                      const std::string& directory = "") {
    RunOptions options;
    options.arguments = arguments;
    options.directory = directory;
    options.timeoutSeconds = 300;
    auto result = runProcess(path, options);
    EXPECT_EQ(result.exitCode, 0) << path << " " << ::testing::PrintToString(arguments) << "\n"
                                  << result.out << result.err;
    return result;
}

// Installs the build below `stage` with prefix /usr, under umask 077: what
// the installation makes must come out open to all all the same.
void installBelow(const std::string& stage) {
    const mode_t previous = ::umask(077);
    runTool(HOLDEM_CMAKE_COMMAND, {"-E", "env", "DESTDIR=" + stage, HOLDEM_CMAKE_COMMAND, "--install", HOLDEM_BUILD_DIR,
                                   "--prefix", "/usr", "--component", "holdem"});
    ::umask(previous);
}

// A path found on PATH, or empty.
std::string onPath(const std::string& name) {
    std::istringstream folders(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        std::string path = folder + "/" + name;
        if (!folder.empty() && ::access(path.c_str(), X_OK) == 0) return path;
    }
    return "";
}

// The mode as `ls -l` and `dpkg-deb -c` show it, e.g. "drwxr-xr-x".
std::string modeText(fs::file_status status) {
    std::string text = fs::is_directory(status) ? "d" : fs::is_symlink(status) ? "l" : "-";
    const char* letters = "rwxrwxrwx";
    const auto bits = static_cast<unsigned>(status.permissions());
    for (unsigned i = 0; i < 9; ++i) text += (bits & (0400u >> i)) != 0 ? letters[i] : '-';
    return text;
}

// Every entry below `root` by its relative path, with its mode.
std::map<std::string, std::string> treeModes(const std::string& root) {
    std::map<std::string, std::string> modes;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        modes[fs::relative(entry.path(), root).string()] = modeText(entry.symlink_status());
    }
    return modes;
}

// The names that `holdem --help` lists, from its lines "  NAME  summary"
// up to the blank line after them.
std::vector<std::string> listedNames(const std::string& help) {
    std::vector<std::string> names;
    bool inList = false;
    for (const auto& line : splitLines(help)) {
        if (inList && line.empty()) break;
        if (line == "Programs:") inList = true;
        if (inList && line.rfind("  ", 0) == 0) names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    std::sort(names.begin(), names.end());
    return names;
}

ProcessResult runWith(const std::string& command, std::vector<std::string> arguments, std::string input = "",
                      std::string directory = "") {
    RunOptions options;
    options.input = std::move(input);
    options.arguments = std::move(arguments);
    options.directory = std::move(directory);
    return runProcess(command, options);
}

// A run of main to its end: one card list, then end of input.
void expectOneAnswerOfMain(const std::string& command) {
    const auto result = runWith(command, {"main"}, "S6,DA");
    expectCleanExit(result);
    EXPECT_EQ(result.out.rfind(prompt, 0), 0U) << result.out;
    for (const char* players : {"two", "three", "five"}) {
        EXPECT_NE(result.out.find(std::string("% with ") + players + " players in the flop.\n\n"), std::string::npos)
            << result.out;
    }
    EXPECT_NE(result.out.find("% DA S6\n"), std::string::npos) << result.out;
    // The last prompt, its line ended at the end of input.
    EXPECT_TRUE(result.out.ends_with("\n\n" + prompt + "\n")) << result.out;
}

class Installed : public ::testing::Test {
protected:
    void SetUp() override { installBelow(stage_.path()); }

    std::string prefix() const { return stage_.file("usr"); }
    std::string holdem() const { return prefix() + "/" + bin + "/holdem"; }

    TempDirectory stage_{soundTemp};
};

TEST_F(Installed, PutsOnlyHoldemOnThePathAndTheRestInItsFolders) {
    EXPECT_EQ(directoryNames(prefix() + "/" + bin), std::vector<std::string>{"holdem"});
    EXPECT_EQ(directoryNames(prefix() + "/" + libexec), fourteen);
    EXPECT_EQ(directoryNames(prefix() + "/" + man + "/man1"), std::vector<std::string>{"holdem.1.gz"});
    EXPECT_EQ(directoryNames(prefix() + "/" + doc),
              (std::vector<std::string>{"LICENSE", "README.md", "changelog.gz", "copyright", "docs"}));
    for (const char* name : {"README.md", "LICENSE"}) {
        EXPECT_EQ(readFile(prefix() + "/" + doc + "/" + name), readFile(std::string(HOLDEM_SOURCE_DIR "/") + name));
    }
    // The docs beside the README, as in the sources, so that its links hold.
    std::vector<std::string> docs;
    for (const auto& name : directoryNames(HOLDEM_SOURCE_DIR "/docs")) {
        if (!name.ends_with(".1")) docs.push_back(name);
    }
    EXPECT_EQ(directoryNames(prefix() + "/" + doc + "/docs"), docs);
    EXPECT_EQ(readFile(prefix() + "/" + doc + "/docs/startchart.svg"),
              readFile(HOLDEM_SOURCE_DIR "/docs/startchart.svg"));
    // The shell completion as the build made it, where each shell looks.
    const std::vector<std::pair<std::string, std::string>> completions = {
        {bashCompletion + "/holdem", "bash/holdem"},
        {bashCompletion + "/exactodds", "bash/exactodds"},
        {zshCompletion + "/_holdem", "zsh/_holdem"},
        {zshCompletion + "/_exactodds", "zsh/_exactodds"},
    };
    for (const auto& [installed, built] : completions) {
        EXPECT_EQ(readFile(prefix() + "/" + installed), readFile(HOLDEM_BUILD_DIR "/completion/" + built)) << installed;
    }
    EXPECT_EQ(directoryNames(prefix() + "/" + bashCompletion), (std::vector<std::string>{"exactodds", "holdem"}));
    EXPECT_EQ(directoryNames(prefix() + "/" + zshCompletion), (std::vector<std::string>{"_exactodds", "_holdem"}));

    // Made under umask 077, and open to all all the same.
    for (const auto& [path, mode] : treeModes(stage_.path())) {
        const bool program = path.starts_with("usr/" + bin + "/") || path.starts_with("usr/" + libexec + "/");
        const char* expected = mode[0] == 'd' ? "drwxr-xr-x" : program ? "-rwxr-xr-x" : "-rw-r--r--";
        EXPECT_EQ(mode, expected) << path;
    }
}

// The manual page and the changelog as Debian ships them: compressed at the
// highest level, with no file name or time inside (the same bytes on every
// build), and the license as a machine-readable copyright file.
TEST_F(Installed, ShipsTheDocumentsAsDebianWantsThem) {
    const std::vector<std::pair<std::string, std::string>> compressed = {
        {man + "/man1/holdem.1.gz", "docs/holdem.1"},
        {doc + "/changelog.gz", "CHANGELOG.md"},
    };
    for (const auto& [installed, source] : compressed) {
        SCOPED_TRACE(installed);
        const std::string bytes = readFile(prefix() + "/" + installed);
        ASSERT_GE(bytes.size(), 10U);
        EXPECT_EQ(bytes.substr(0, 3), "\x1f\x8b\x08") << "a gzip file, deflated";
        EXPECT_EQ(bytes[3] & 0x08, 0) << "a file name inside";
        EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << "a time inside";
        EXPECT_EQ(bytes[8], 2) << "not compressed at the highest level";
        EXPECT_EQ(runTool(HOLDEM_GZIP_COMMAND, {"-dc", prefix() + "/" + installed}).out,
                  readFile(HOLDEM_SOURCE_DIR "/" + source));
    }

    // The copyright file: its header, then LICENSE's holder and text, each
    // line indented and a blank line a lone dot.
    const std::string license = readFile(HOLDEM_SOURCE_DIR "/LICENSE");
    const std::string holderAt = "Copyright (c) ";
    const auto holder = license.find(holderAt) + holderAt.size();
    const auto text = license.find("Permission");
    ASSERT_NE(text, std::string::npos) << license;
    std::string expected =
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\nUpstream-Name: holdem\n\n"
        "Files: *\nCopyright: " +
        license.substr(holder, license.find('\n', holder) - holder) + "\nLicense: MIT\n";
    for (const auto& line : splitLines(license.substr(text))) expected += line.empty() ? " .\n" : " " + line + "\n";
    EXPECT_EQ(readFile(prefix() + "/" + doc + "/copyright"), expected);
}

// Every program behind holdem: its help screen exactly as the built program
// prints it, so the name and the arguments reach the right program.
TEST_F(Installed, ListsEveryProgramAndRunsEachOne) {
    const auto help = runWith(holdem(), {"--help"});
    expectCleanExit(help);
    EXPECT_EQ(help.out.rfind("Usage: holdem [PROGRAM [ARGUMENTS...]]\n", 0), 0U) << help.out;
    EXPECT_EQ(listedNames(help.out), fourteen);
    const auto alone = runWith(holdem(), {});
    expectCleanExit(alone);
    const std::string list = help.out.substr(help.out.find("\nPrograms:\n"));
    EXPECT_TRUE(alone.out.ends_with(list)) << alone.out;

    const auto version = runWith(holdem(), {"--version"});
    expectCleanExit(version);
    EXPECT_EQ(version.out, std::string("holdem ") + console::projectVersion + "\n");

    for (const auto& name : fourteen) {
        const auto installed = runWith(holdem(), {name, "--help"});
        expectCleanExit(installed);
        EXPECT_EQ(installed.out, runWith(programPath(name), {"--help"}).out) << name;
        EXPECT_EQ(installed.out.rfind("Usage: " + name + " ", 0), 0U) << installed.out;
    }
    const auto pictures = runWith(holdem(), {"test"});
    expectCleanExit(pictures);
    EXPECT_EQ(pictures.out, cleanRunOutput("test", ""));
    const auto exact = runWith(holdem(), {"exactodds", "twinodds"});
    expectCleanExit(exact);
    EXPECT_EQ(exact.out, runWith(programPath("exactodds"), {"twinodds"}).out);
}

TEST_F(Installed, RunsADialogueToItsEnd) { expectOneAnswerOfMain(holdem()); }

// holdem's own answers, and the program's status and error line passed back
// as they are.
TEST_F(Installed, PassesTheProgramsStatusBackUnchanged) {
    const TempDirectory work;
    std::ofstream(work.file("notes.txt")) << "no result of twinodds\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string input;  // a path: standard input opened from it
        int status;
        std::string err;  // the start of standard error
    };
    const std::vector<Case> cases = {
        {{"nosuch"}, "", 2, "holdem: no program named nosuch (try --help)\n"},
        {{"../" + bin + "/holdem"}, "", 2, "holdem: no program named ../" + bin + "/holdem (try --help)\n"},
        {{"--bogus"}, "", 2, "holdem: no program named --bogus (try --help)\n"},
        {{"a\nb"}, "", 2, "holdem: no program named a\\x0ab (try --help)\n"},
        {{"\x1b[31mred"}, "", 2, "holdem: no program named \\x1b[31mred (try --help)\n"},
        {{"twinodds", "--bogus"}, "", 2, "twinodds: takes no arguments (try --help)\n"},
        {{"main"}, work.path(), 1, "main: cannot read standard input: Is a directory\n"},
        {{"exactodds", "check", "twinodds", work.file("notes.txt")}, "", 2, "exactodds: "},
        {{"test"}, "", 1, "holdem: cannot run " + prefix() + "/" + libexec + "/test: No such file or directory\n"},
    };
    fs::remove(prefix() + "/" + libexec + "/test");
    for (const auto& c : cases) {
        RunOptions options;
        options.inputFile = c.input;
        options.arguments = c.arguments;
        const auto result = runProcess(holdem(), options);
        const std::string call = ::testing::PrintToString(c.arguments);
        EXPECT_FALSE(result.timedOut) << call;
        EXPECT_EQ(result.signal, 0) << call;
        EXPECT_EQ(result.exitCode, c.status) << call;
        EXPECT_EQ(result.err.rfind(c.err, 0), 0U) << call << ": " << result.err;
        EXPECT_EQ(splitLines(result.err).size(), 1U) << call << ": " << result.err;
    }
}

// The process that holdem starts as is the program once it runs: no holdem
// is left waiting for it.
TEST_F(Installed, BecomesTheProgramItRuns) {
    int input[2];
    int output[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
    const std::string command = holdem();
    OwnedChild child = startChild([&] {
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        (void)::signal(SIGPIPE, SIG_DFL);
        ::execl(command.c_str(), command.c_str(), "main", static_cast<char*>(nullptr));
        return 127;
    });
    ASSERT_TRUE(child.running());
    ::close(input[0]);
    ::close(output[1]);
    std::string shown;
    const auto deadline = deadlineIn(30);
    while (shown.find(prompt) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{output[0], POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) continue;
        char bytes[256];
        const ssize_t got = ::read(output[0], bytes, sizeof bytes);
        if (got <= 0) break;
        shown.append(bytes, static_cast<std::size_t>(got));
    }
    std::error_code error;
    const fs::path running = fs::read_symlink("/proc/" + std::to_string(child.pid()) + "/exe", error);
    ::close(input[1]);  // the end of input ends main
    const int status = child.wait(30);
    ::close(output[0]);
    EXPECT_EQ(shown, prompt);
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(running, fs::path(prefix() + "/" + libexec + "/main"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Moved whole, and reached through a link on a folder of the user's, it
// finds its programs where it now is.
TEST_F(Installed, RunsWhereverTheTreeIsMoved) {
    const TempDirectory elsewhere(soundTemp);
    const std::string moved = elsewhere.file("holdem-1");
    fs::rename(prefix(), moved);
    fs::create_directory(elsewhere.file("path"));
    fs::create_symlink(moved + "/" + bin + "/holdem", elsewhere.file("path/holdem"));
    for (const auto& command : {moved + "/" + bin + "/holdem", elsewhere.file("path/holdem")}) {
        SCOPED_TRACE(command);
        expectOneAnswerOfMain(command);
        EXPECT_EQ(runWith(command, {"test"}).out, cleanRunOutput("test", ""));
    }
}

// One whole run of the cheapest statistics program, and its result file
// checked by exactodds, both through holdem; a file with a number far off
// is rejected with exactodds' status 1.
TEST_F(Installed, RunsAStatisticsProgramWhoseFileTheCheckAccepts) {
    const TempDirectory work;
    RunOptions options;
    options.arguments = {"handcensus"};
    options.directory = work.path();
    options.timeoutSeconds = 600;
    const auto run = runProcess(holdem(), options);
    expectCleanExit(run);
    EXPECT_NE(run.out.find("\nHighCard "), std::string::npos) << run.out;

    const auto check = runWith(holdem(), {"exactodds", "check", "handcensus"}, "", work.path());
    expectCleanExit(check);
    EXPECT_NE(check.out.find("accepted"), std::string::npos) << check.out;

    // 2000 of the 200000 hands (about ten standard deviations of a share)
    // moved from OnePair to HighCard, printed as handcensus prints a share:
    // still in its form, the counts still adding up, but far off.
    std::string far;
    for (const auto& line : splitLines(readFile(work.file("handcensus.txt")))) {
        const std::string name = line.substr(0, line.find(' '));
        if (name != "HighCard" && name != "OnePair") {
            far += line + "\n";
            continue;
        }
        const auto share = printedPercentage(line.substr(name.size() + 1));
        ASSERT_TRUE(share) << line;
        const double hands = std::round(*share * 2000) + (name == "HighCard" ? 2000 : -2000);
        far += name + " " + printed(hands / 100000.0 / 2 * 100) + "%\n";
    }
    std::ofstream(work.file("far.txt")) << far;
    const auto rejected = runWith(holdem(), {"exactodds", "check", "handcensus", "far.txt"}, "", work.path());
    EXPECT_EQ(rejected.exitCode, 1) << rejected.out << rejected.err;
    EXPECT_NE(rejected.out.find("rejected"), std::string::npos) << rejected.out;
}

// In the build tree holdem finds the programs the same way, through the
// link beside it that leads to the build's programs.
TEST(BuildTree, HoldemRunsTheBuiltPrograms) {
    const auto pictures = runWith(HOLDEM_BUILT_COMMAND, {"test"});
    expectCleanExit(pictures);
    EXPECT_EQ(pictures.out, cleanRunOutput("test", ""));
    expectOneAnswerOfMain(HOLDEM_BUILT_COMMAND);
}

// The manual page: roff that renders without a warning, of this version,
// with an entry for every program.
TEST(ManualPage, RendersWithoutWarningsAndNamesEveryProgram) {
    const std::string page = readFile(HOLDEM_SOURCE_DIR "/docs/holdem.1");
    EXPECT_EQ(page.rfind(".TH HOLDEM 1 ", 0), 0U);
    EXPECT_NE(page.find(std::string("\"holdem ") + console::projectVersion + "\""), std::string::npos)
        << "the version on the .TH line";
    for (const auto& name : fourteen) EXPECT_NE(page.find("\n.B " + name + "\n"), std::string::npos) << name;

    const std::string groff = onPath("groff");
    if (groff.empty()) GTEST_SKIP() << "needs groff to render the page";
    const auto rendered = runWith(groff, {"-man", "-ww", "-z", HOLDEM_SOURCE_DIR "/docs/holdem.1"});
    expectCleanExit(rendered);
}

// The Debian package made below `temp`/out under umask 077, or empty (after
// a failure) when cpack made no single package.
std::string packageBelow(const TempDirectory& temp) {
    fs::create_directory(temp.file("out"));
    const mode_t previous = ::umask(077);
    runTool(HOLDEM_CPACK_COMMAND,
            {"--config", std::string(HOLDEM_BUILD_DIR) + "/CPackConfig.cmake", "-G", "DEB", "-B", temp.file("out")});
    ::umask(previous);
    std::vector<std::string> packages;
    for (const auto& name : directoryNames(temp.file("out"))) {
        if (name.ends_with(".deb")) packages.push_back(temp.file("out/" + name));
    }
    EXPECT_EQ(packages.size(), 1U);
    return packages.size() == 1 ? packages.front() : "";
}

const char* const packageTools = "needs dpkg-deb and dpkg-shlibdeps (dpkg-dev)";

// The blanks of a text, line ends among them, each run made one space.
std::string oneSpaced(const std::string& text) {
    std::istringstream words(text);
    std::string spaced;
    for (std::string word; words >> word;) {
        if (!spaced.empty()) spaced += ' ';
        spaced += word;
    }
    return spaced;
}

// The page gives each form of the tools' command lines as their help does,
// so that the two cannot drift apart.
TEST(ManualPage, GivesTheToolsCommandLinesAsTheirHelpDoes) {
    const std::string groff = onPath("groff");
    if (groff.empty()) GTEST_SKIP() << "needs groff to render the page";
    const auto rendered = runWith(groff, {"-man", "-Tascii", "-P-cbou", HOLDEM_SOURCE_DIR "/docs/holdem.1"});
    expectCleanExit(rendered);
    // Each form between blanks, so that no form is taken for a part of a
    // longer one.
    std::string page = " ";
    page += oneSpaced(rendered.out);
    page += ' ';
    for (const char* tool : {"exactodds", "startchart"}) {
        const auto help = runWith(programPath(tool), {"--help"});
        expectCleanExit(help);
        std::vector<std::string> forms;
        for (const auto& line : splitLines(help.out)) {
            if (line.empty()) break;
            const std::string form = oneSpaced(line.rfind("Usage: ", 0) == 0 ? line.substr(7) : line);
            if (form != std::string(tool) + " [-h | --help | --version]") forms.push_back(form);
        }
        EXPECT_GE(forms.size(), 2U) << help.out;
        for (const auto& form : forms) EXPECT_NE(page.find(' ' + form + ' '), std::string::npos) << form;
    }
}

// The package holds what the install installs, with the same modes, owned by
// root, names its dependencies, and runs once unpacked.
TEST(Package, HoldsWhatTheInstallInstalls) {
    const std::string dpkgDeb = onPath("dpkg-deb");
    if (dpkgDeb.empty() || onPath("dpkg-shlibdeps").empty()) GTEST_SKIP() << packageTools;
    const TempDirectory temp(soundTemp);
    const std::string package = packageBelow(temp);
    ASSERT_FALSE(package.empty());

    installBelow(temp.file("stage"));
    std::map<std::string, std::string> listed;
    for (const auto& line : splitLines(runTool(dpkgDeb, {"-c", package}).out)) {
        std::istringstream fields(line);
        std::string mode, owner, size, day, time, path;
        fields >> mode >> owner >> size >> day >> time >> path;
        EXPECT_EQ(owner, "root/root") << line;
        if (path.starts_with("./")) path.erase(0, 2);
        if (path.ends_with("/")) path.pop_back();
        if (!path.empty()) listed[path] = mode;
    }
    EXPECT_EQ(listed, treeModes(temp.file("stage")));

    const auto fields = runTool(dpkgDeb, {"-f", package, "Package", "Version", "Depends"}).out;
    EXPECT_EQ(fields.rfind(std::string("Package: holdem\nVersion: ") + console::projectVersion + "\nDepends: ", 0), 0U)
        << fields;
    for (const char* library : {"libc6 ", "libstdc++6 "}) EXPECT_NE(fields.find(library), std::string::npos) << fields;

    runTool(dpkgDeb, {"-x", package, temp.file("unpacked")});
    expectOneAnswerOfMain(temp.file("unpacked/usr/" + bin + "/holdem"));
}

// Debian's own check of a package finds no error in it: a maintainer with
// an address, a long description, stripped binaries, the compressed manual
// page, the copyright file and the changelog.
TEST(Package, PassesLintianWithoutAnError) {
    if (onPath("dpkg-deb").empty() || onPath("dpkg-shlibdeps").empty()) GTEST_SKIP() << packageTools;
    const std::string lintian = onPath("lintian");
    if (lintian.empty()) GTEST_SKIP() << "needs lintian";
    const TempDirectory temp(soundTemp);
    const std::string package = packageBelow(temp);
    ASSERT_FALSE(package.empty());
    // Its temporary files in the test's folder: lintian leaves some behind.
    fs::create_directory(temp.file("lintian"));
    RunOptions options;
    options.arguments = {"TMPDIR=" + temp.file("lintian"), lintian, "--fail-on", "error", package};
    options.timeoutSeconds = 300;
    const auto result = runProcess(onPath("env"), options);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    for (const auto& line : splitLines(result.out)) EXPECT_NE(line.rfind("E: ", 0), 0U) << line;
}

}  // namespace
