#pragma once

#include <cstddef>
#include <span>

namespace console::internal {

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
    bool writable = true;    // a plain open for writing succeeds (for a device or
                             // FIFO: the sticky folder guard lets it through)
    bool oneName = true;     // a single hard link
    bool carried = true;     // the temporary file took the owner, group, all
                             // mode bits, ACL, extended attributes and flags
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
    {NameKind::Other,       Is::No,  Is::Any, Is::Any, Is::Any, Is::Any, Way::Refuse,
     "the sticky folder guard refuses a plain write"},
    {NameKind::Other,       Is::Yes, Is::Any, Is::Any, Is::Any, Is::Any, Way::Directly,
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

// The index of the row of the table that decides for the facts. Throws
// std::logic_error where no row fits: the table is to cover every case.
std::size_t decidingRule(const NameFacts& facts, std::span<const WritingRule> table = writingTable);

inline Way decideWriting(const NameFacts& facts) { return writingTable[decidingRule(facts)].way; }

}  // namespace console::internal
