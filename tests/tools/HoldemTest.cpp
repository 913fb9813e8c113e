// The command holdem runs only what no one but root and its runner could
// have put in its programs' folder: each scene is a tree of its own, holdem
// copied into bin/ and a script named test in libexec/holdem/, with one
// thing in it made unsafe (or safe in a way that looks otherwise). The trees
// are made under /tmp, whatever TMPDIR says: a sticky folder of root's, so
// that the folders above a scene are sound wherever the build is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Process.hpp"
#include "ProgramRuns.hpp"

namespace fs = std::filesystem;

namespace {

// Owners that no account uses but nobody: a runner, and a third user.
constexpr uid_t nobody = 65534;
constexpr uid_t stranger = 65533;

// The folder of a scene, below /tmp; its name holds an escape sequence, which
// every error line must show escaped.
class Scene {
public:
    Scene() {
        fs::permissions(base_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
        for (const char* folder : {"", "/bin", "/libexec", "/libexec/holdem"}) {
            fs::create_directory(tree() + folder);
            set(folder, 0755);
        }
        fs::copy_file(HOLDEM_BUILT_COMMAND, tree() + "/bin/holdem");
        set("/bin/holdem", 0755);
        std::ofstream(tree() + "/libexec/holdem/test") << "#!/bin/sh\necho ran\n";
        set("/libexec/holdem/test", 0755);
    }
    // The top of the tree, as the file system has it and as an error shows it.
    std::string tree() const { return base_.file("\x1b[1mtree"); }
    std::string shown() const { return base_.path() + "/\\x1b[1mtree"; }

    void set(const std::string& below, mode_t mode) const {
        ASSERT_EQ(::chmod((tree() + below).c_str(), mode), 0) << below << ": " << std::strerror(errno);
    }
    void own(const std::string& below, uid_t owner) const {
        ASSERT_EQ(::lchown((tree() + below).c_str(), owner, static_cast<gid_t>(-1)), 0)
            << below << ": " << std::strerror(errno);
    }
    // The programs' folder moved to `target` (below the tree), a link in its
    // place.
    void linkPrograms(const std::string& target) const {
        fs::rename(tree() + "/libexec/holdem", tree() + target);
        fs::create_directory_symlink(".." + target, tree() + "/libexec/holdem");
    }

private:
    const TempDirectory base_{"/tmp"};
};

// Whether the folders from /tmp up are sound as holdem judges them, which
// every scene's tree rests on.
bool tmpIsSound() {
    for (const char* folder : {"/tmp", "/"}) {
        struct stat status {};
        if (::stat(folder, &status) != 0 || (status.st_uid != 0 && status.st_uid != ::geteuid())) return false;
        if ((status.st_mode & S_ISVTX) == 0 && (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) return false;
    }
    return true;
}

struct Case {
    std::string scene;
    std::function<void(const Scene&)> make;
    // None when the program runs; else the entry below the tree that the
    // refusal names ("" for the tree's top), and why.
    std::optional<std::string> named;
    std::string why;
    std::optional<Identity> runner;  // the test's own user when empty
};

const std::string written = "may be written by others than its owner";
const std::optional<std::string> runs;
std::string ownedBy(uid_t owner) {
    return "belongs to user " + std::to_string(owner) + ", neither root nor the user running it";
}

void expectEach(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        const Scene scene;
        c.make(scene);
        if (::testing::Test::HasFatalFailure()) return;
        RunOptions options;
        options.arguments = {"test"};
        options.user = c.runner;
        const auto result = runProcess(scene.tree() + "/bin/holdem", options);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.signal, 0);
        if (!c.named) {
            EXPECT_EQ(result.exitCode, 0);
            EXPECT_EQ(result.out, "ran\n");
            EXPECT_EQ(result.err, "");
        } else {
            EXPECT_EQ(result.exitCode, 2);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, "holdem: will not run " + scene.shown() + "/libexec/holdem/test: " + scene.shown() +
                                      *c.named + " " + c.why + "\n");
        }
    }
}

TEST(HoldemTrust, RefusesAProgramOthersMayWriteOnItsWayFromTheRoot) {
    if (!tmpIsSound()) GTEST_SKIP() << "/tmp or / may be written by others and is not sticky";
    const std::vector<Case> cases = {
        {"every entry the runner's, none open to others", [](const Scene&) {}, runs, "", {}},
        {"the program writable by all",
         [](const Scene& s) { s.set("/libexec/holdem/test", 0757); },
         "/libexec/holdem/test",
         written,
         {}},
        {"the program writable by its group",
         [](const Scene& s) { s.set("/libexec/holdem/test", 0775); },
         "/libexec/holdem/test",
         written,
         {}},
        {"the programs' folder writable by all",
         [](const Scene& s) { s.set("/libexec/holdem", 0777); },
         "/libexec/holdem",
         written,
         {}},
        {"the programs' folder writable by all, and sticky",
         [](const Scene& s) { s.set("/libexec/holdem", 01777); },
         runs,
         "",
         {}},
        {"the program sticky and writable by all",
         [](const Scene& s) { s.set("/libexec/holdem/test", 01777); },
         "/libexec/holdem/test",
         written,
         {}},
        {"the folder above writable by its group",
         [](const Scene& s) { s.set("/libexec", 0775); },
         "/libexec",
         written,
         {}},
        {"the top of the tree writable by all", [](const Scene& s) { s.set("", 0777); }, "", written, {}},
        // Through a link: the folder it leads to, and the folder that holds
        // the link, which another could point elsewhere.
        {"the programs' folder a link to a folder writable by all",
         [](const Scene& s) {
             s.linkPrograms("/open");
             s.set("/open", 0777);
         },
         "/open",
         written,
         {}},
        {"the programs' folder a link in a folder writable by all",
         [](const Scene& s) {
             s.linkPrograms("/programs");
             s.set("/libexec", 0777);
         },
         "/libexec",
         written,
         {}},
        {"the programs' folder a sound link", [](const Scene& s) { s.linkPrograms("/programs"); }, runs, "", {}},
    };
    expectEach(cases);
}

// Scenes with entries of other users, which only root can make.
TEST(HoldemTrust, RefusesAProgramOfAnotherUserOnItsWayFromTheRoot) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    if (!tmpIsSound()) GTEST_SKIP() << "/tmp or / may be written by others and is not sticky";
    const Identity asNobody{nobody, nobody};
    const auto allNobodys = [](const Scene& s) {
        for (const char* entry : {"", "/bin", "/bin/holdem", "/libexec", "/libexec/holdem", "/libexec/holdem/test"}) {
            s.own(entry, nobody);
        }
    };
    const std::vector<Case> cases = {
        {"the program another user's",
         [](const Scene& s) { s.own("/libexec/holdem/test", nobody); },
         "/libexec/holdem/test",
         ownedBy(nobody),
         {}},
        {"the top of the tree another user's", [](const Scene& s) { s.own("", nobody); }, "", ownedBy(nobody), {}},
        {"a sticky folder another user's",
         [](const Scene& s) {
             s.set("/libexec/holdem", 01777);
             s.own("/libexec/holdem", nobody);
         },
         "/libexec/holdem",
         ownedBy(nobody),
         {}},
        {"the programs' folder a link of another user's",
         [](const Scene& s) {
             s.linkPrograms("/programs");
             s.own("/libexec/holdem", nobody);
         },
         "/libexec/holdem",
         ownedBy(nobody),
         {}},
        // Run by nobody: root's entries and nobody's own are trusted, a
        // third user's are not.
        {"run by another user, every entry root's", [](const Scene&) {}, runs, "", asNobody},
        {"run by another user, every entry theirs", allNobodys, runs, "", asNobody},
        {"run by another user, a folder a third user's",
         [&](const Scene& s) {
             allNobodys(s);
             s.own("/libexec", stranger);
         },
         "/libexec", ownedBy(stranger), asNobody},
    };
    expectEach(cases);
}

}  // namespace
