#pragma once

#include <sys/stat.h>

#include <sstream>
#include <string>

// A program's result file, written line by line next to the console and
// put in place at the end of the run.
//
// Names are followed through symlinks, relative to the folder of each link
// (never as one absolute path, so a folder of any depth will do); a link
// stays a link, and what it names is written:
// - A new file, also one that a dangling link names, and an existing
//   regular file with one name are replaced whole. The lines go to a new
//   temporary file in the file's folder, "<file>.<program>-<pid>.part",
//   which close() renames over it once every line was written, flushed and
//   closed: a reader sees the previous complete result or the new one,
//   never a mix. A replaced file keeps its permission bits, and its owner
//   and group where the runner may give them; a new one gets the umask's
//   bits. A run that fails, or ends by a signal that it leaves at its
//   default action (SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGUSR1 and
//   every other that ends a program), leaves the previous file as it was
//   and removes its temporary file.
// - An existing regular file with more than one name (hard links), or in a
//   folder where no temporary file can be made, is written in place by
//   close(), so that every name sees the new result and a run still works
//   where the folder takes no new file. Until then the lines are kept in
//   memory: an interrupted run leaves the file as it was.
// - A name that is no regular file (a device, a FIFO) is written directly,
//   line by line.
// An existing file that opening for writing would refuse (read-only to the
// runner) is not replaced either. A file size limit (SIGXFSZ is ignored)
// is an error like any other.
//
// When the file cannot be written, one line "<program>: cannot write
// <file>: <reason>" goes to standard error, the console output carries on
// unchanged, and close() returns 1 instead of 0.
class ResultFile {
public:
    ResultFile(std::string program, std::string fileName);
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
    // Follows the name through symlinks to folder_ and name_; `found` is the
    // file there, zeroed when there is none yet. False on an error in errno.
    bool findFile(struct stat& found);
    // Opens a new temporary file beside name_ with the mode, and the owner
    // and group of `replaced` where given. False when none could be made,
    // with the reason in errno (or already reported, when failed_).
    bool makeTemporary(mode_t mode, const struct stat* replaced);
    static void writeConsole(const std::string& text);
    void writeFile(const std::string& text);
    // Reports the error in errno once, at the first failure.
    void fail();
    void discardTemporary();

    std::string program_;
    std::string fileName_;
    int folder_ = -1;        // the folder of the file written, after links
    std::string name_;       // that file's name in folder_
    std::string temporary_;  // the temporary file's name in folder_, or empty
    bool inPlace_ = false;   // written in place by close(), from kept_
    std::string kept_;
    int fd_ = -1;
    bool failed_ = false;
};
