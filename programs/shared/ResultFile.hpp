#pragma once

#include <fstream>
#include <sstream>
#include <string>

// A program's result file in the working directory, written line by line
// next to the console.
//
// The file is created (or truncated) on construction. When it cannot be
// opened, or a line cannot be written to it, or closing it fails, one line
// "<program>: cannot write <file>: <reason>" goes to standard error, the
// console output carries on unchanged, and close() returns 1 instead of 0.
class ResultFile {
public:
    ResultFile(std::string program, std::string fileName);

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

    // Closes the file and returns the exit status for the program: 0 when
    // every line reached the file, 1 otherwise.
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

    static void writeConsole(const std::string& text);
    void writeFile(const std::string& text);
    // Reports the error in errno once, at the first failure.
    void fail();

    std::string program_;
    std::string fileName_;
    std::ofstream file_;
    bool failed_ = false;
};
