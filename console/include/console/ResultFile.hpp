#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>

namespace console {

namespace internal {
// The kernel's guard of sticky folders as the writer applies it
// (internal/KernelRules.hpp).
struct LinkProtection;
LinkProtection runningLinkProtection();
}  // namespace internal

// How a result file's name is written. The name is first followed through
// its symlinks, each relative to the folder of the link (never as one
// absolute path, so a folder of any depth will do); a link stays a link,
// and what it names is written.
enum class Way {
    ReplaceWhole,  // to a temporary file beside it, renamed over it at the end
    InPlace,       // kept in memory, then written over the file at the end
    Directly,      // line by line to what the name opens
    Refuse,        // not written: the run reports why and ends with 1
};

// What stands at the name after its links.
enum class NameKind {
    Unreachable,  // the name cannot be followed (a missing folder, a loop)
    New,          // nothing yet, also where a dangling link points
    Folder,
    MagicLink,  // a link the kernel resolves itself (/proc/self/fd/N, /dev/stdout)
    Other,      // a device, a FIFO, a socket
    Regular,
};

// What is known about the name; the writer learns the last three as it
// goes (making the temporary file, copying onto it, renaming it) and asks
// again.
struct NameFacts {
    NameKind kind = NameKind::New;
    bool writable = true;    // a plain open for writing succeeds
    bool oneName = true;     // a single hard link
    bool carried = true;     // the temporary file took the owner, group, all
                             // mode bits, ACL and extended attributes
    int temporaryError = 0;  // errno of making the temporary file, 0: made or not yet tried
    int renameError = 0;     // errno of the rename, 0: renamed or not yet tried
};

// A fact a row asks for: either value, or just one.
enum class Is { Any, Yes, No };

struct WritingRule {
    NameKind kind;
    Is writable;
    Is oneName;
    Is carried;
    Is temporaryMade;
    Is renamed;
    Way way;
    const char* why;
};

// The decision, read top down: the first row that fits the facts decides.
// A new file is made as a plain open makes one: mode 0666 through the umask,
// or the folder's default ACL. Replacing whole is chosen only where the new
// file loses nothing a plain write keeps; wherever it would, and a plain
// write is permitted, the file is written in place.
inline constexpr WritingRule writingTable[] = {
    // clang-format off
    // kind                 writable oneName  carried  temporary renamed way
    {NameKind::Unreachable, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Way::Refuse,
     "the name cannot be followed"},
    {NameKind::Folder,      Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Way::Refuse,
     "a folder is no file"},
    {NameKind::MagicLink,   Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Way::Directly,
     "written through what the kernel opens, after what it holds"},
    {NameKind::Other,       Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Way::Directly,
     "a device or FIFO takes the lines as they come"},
    {NameKind::Regular,     Is::No,  Is::Any, Is::Any, Is::Any, Is::Any, Way::Refuse,
     "a plain write would be refused"},
    {NameKind::Regular,     Is::Yes, Is::No,  Is::Any, Is::Any, Is::Any, Way::InPlace,
     "every name is to see the new result"},
    {NameKind::Regular,     Is::Yes, Is::Yes, Is::Any, Is::No,  Is::Any, Way::InPlace,
     "the folder takes no temporary file"},
    {NameKind::Regular,     Is::Yes, Is::Yes, Is::No,  Is::Yes, Is::Any, Way::InPlace,
     "a new file could not carry its owner, group, mode, ACL or attributes"},
    {NameKind::Regular,     Is::Yes, Is::Yes, Is::Yes, Is::Yes, Is::No,  Way::InPlace,
     "the name cannot be renamed over (a sticky folder, a bind mount)"},
    {NameKind::Regular,     Is::Yes, Is::Yes, Is::Yes, Is::Yes, Is::Yes, Way::ReplaceWhole,
     "a reader sees the previous result or the new one, never a mix"},
    {NameKind::New,         Is::Any, Is::Any, Is::Any, Is::No,  Is::Any, Way::Refuse,
     "no file can be made there"},
    {NameKind::New,         Is::Any, Is::Any, Is::Any, Is::Yes, Is::No,  Way::Refuse,
     "the new file cannot take the name"},
    {NameKind::New,         Is::Any, Is::Any, Is::Any, Is::Yes, Is::Yes, Way::ReplaceWhole,
     "the new file appears whole"},
    // clang-format on
};

// The index of the row of writingTable that decides for the facts.
std::size_t decidingRule(const NameFacts& facts);

inline Way decideWriting(const NameFacts& facts) { return writingTable[decidingRule(facts)].way; }

// A program's result file, written line by line next to the console and
// put in place at the end of the run, as writingTable decides:
// - Replaced whole: the lines go to "<file>.<program>-<pid>.part" in the
//   file's folder (its name part shortened where the whole would pass
//   NAME_MAX), which close() renames over the file once every line is on
//   disk, then syncs the folder. It takes the replaced file's owner, group,
//   mode, ACL, extended attributes, inode flags and project id first. A run
//   that fails, or ends by a signal left at its default action, removes it
//   and leaves the previous file as it was. Where the disk has no room for
//   it, the file is written in place instead.
// - In place: close() writes the kept lines over the file; see
//   writeInPlace for what a failure or a signal leaves. Until then the file
//   keeps the previous result.
// A file size limit (SIGXFSZ is ignored) is an error like any other.
//
// When the file cannot be written, one line "<program>: cannot write
// <file>: <reason>" goes to standard error, the console output carries on
// unchanged, and close() returns 1 instead of 0.
//
// `linkProtection` tells the kernel's guard of sticky folders, which the
// writer applies where it follows a link or opens a file itself: a seam for
// tests, the running kernel's settings otherwise.
class ResultFile {
public:
    ResultFile(std::string program, std::string fileName,
               internal::LinkProtection (*linkProtection)() = internal::runningLinkProtection);
    ~ResultFile();
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    // Writes the line to the console and to the file.
    template <typename... Parts>
    void line(const Parts&... parts) {
        const std::string text = join(parts...);
        writeConsole(text);
        writeFile(text);
    }

    // Writes the line to the console only.
    template <typename... Parts>
    void consoleLine(const Parts&... parts) {
        writeConsole(join(parts...));
    }

    // Writes the line to the file only.
    template <typename... Parts>
    void fileLine(const Parts&... parts) {
        writeFile(join(parts...));
    }

    // Puts the file in place and returns the exit status for the program: 0
    // when every line reached the file, 1 otherwise.
    int close();

    // How every result file reports its failure line: the frame gives its
    // reporter, which keeps the progress line in place. Until one is given,
    // the line goes plainly to standard error.
    using Report = void (*)(std::string_view program, std::string_view text);
    static void reportErrorsTo(Report report);

private:
    // The parts as the console would print them: doubles in the stream's
    // default format.
    template <typename... Parts>
    static std::string join(const Parts&... parts) {
        std::ostringstream text;
        (text << ... << parts);
        return text.str();
    }

    void open();
    // Follows the name through symlinks to folder_ and name_, and tells what
    // stands there; `found` is its status. errno holds the reason for
    // NameKind::Unreachable.
    NameKind findFile(struct stat& found);
    bool mayFollow(const struct stat& link) const;
    bool mayCreateOver(const struct stat& file) const;
    void examine();
    void makeTemporary();
    void openTemporary(mode_t mode);
    bool carryOver() const;
    void start();
    void shareStandardDescriptor();
    void putInPlace();
    bool inPlaceForWantOfRoom();
    static void writeConsole(const std::string& text);
    void writeFile(const std::string& text);
    // Reports the error in errno once, at the first failure.
    void fail();
    // False, with the reason in errno, where the temporary file stays.
    bool discardTemporary();
    std::string temporaryPath() const;

    std::string program_;
    std::string fileName_;
    internal::LinkProtection (*linkProtection_)();
    NameFacts facts_;
    int error_ = 0;  // why the name is refused
    Way way_ = Way::Refuse;
    int folder_ = -1;        // the folder of the file written, after links
    std::string name_;       // that file's name in folder_
    std::string shownPath_;  // folder_ as the runner names it, for messages
    int original_ = -1;      // the existing regular file, open for writing
    std::string temporary_;  // the temporary file's name in folder_, or empty
    std::string kept_;       // every line, for writing in place
    int fd_ = -1;            // the temporary file, or what is written directly
    bool failed_ = false;
};

}  // namespace console
