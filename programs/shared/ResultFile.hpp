#pragma once

#include <sstream>
#include <string>

// A program's result file, written line by line next to the console and
// replaced whole at the end of the run.
//
// The lines go to a new temporary file beside the result file, which close()
// renames over it once every line was written, flushed and closed: a reader
// sees the previous complete result or the new one, never a mix, and a run
// that fails or is interrupted (SIGINT, SIGTERM, SIGHUP, SIGPIPE) leaves the
// previous file as it was and removes its temporary file. A symlink to a
// regular file stays a link: the file it points to is replaced. A name that
// is not a regular file (a device such as /dev/null, a FIFO) is written
// directly.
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
    static void writeConsole(const std::string& text);
    void writeFile(const std::string& text);
    // Reports the error in errno once, at the first failure.
    void fail();
    void discardTemporary();

    std::string program_;
    std::string fileName_;
    std::string target_;     // the file that the temporary file replaces
    std::string temporary_;  // empty when the file is written directly
    int fd_ = -1;
    bool failed_ = false;
};
