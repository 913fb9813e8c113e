#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace console {

namespace internal {
// The kernel's guard of sticky folders as the writer applies it
// (internal/KernelRules.hpp).
struct LinkProtection;
LinkProtection runningLinkProtection();
// The writer itself, in ResultFile.cpp.
class FileWriter;
}  // namespace internal

// A program's result file, written line by line next to the console and
// put in place at the end of the run, as the table of
// console/internal/WritingTable.hpp decides:
// - Replaced whole: the lines go to "<file>.<program>-<pid>.part" in the
//   file's folder (its name part shortened where the whole would pass
//   NAME_MAX), which close() renames over the file once every line is on
//   disk, then syncs the folder. It takes the replaced file's owner, group,
//   mode, ACL, extended attributes, inode flags, extended flags (XFS's) and
//   project id first. A run that fails, or ends by a signal left at its
//   default action, removes it and leaves the previous file as it was.
//   Where the disk has no room for it, or the folder is append-only, the
//   file is written in place instead.
// - In place: close() writes the kept lines over the file; see
//   writeInPlace for what a failure or a signal leaves, and how long a lock
//   another run holds is waited for (a line says so after a second). Until
//   then the file keeps the previous result.
// A file size limit (SIGXFSZ is ignored) is an error like any other.
//
// When the file cannot be written, one line "<program>: cannot write
// <file>: <reason>" goes to standard error, the console output carries on
// unchanged, and close() returns 1 instead of 0. Where the result is in
// place but its folder could not be synced, or a temporary file given up
// stays, the line says "<file> is written, but ...", and close() returns 1.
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

    static void writeConsole(const std::string& text);
    void writeFile(const std::string& text);

    std::unique_ptr<internal::FileWriter> writer_;
};

}  // namespace console
