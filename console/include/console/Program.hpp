#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace console {

// The frame every program runs in: its arguments, its standard descriptors,
// and its standard input and output, checked in one place.

// What a program tells about itself in --help, and how it treats a standard
// output that cannot be written.
struct ProgramInfo {
    const char* name;        // the program's file name; starts every message
    const char* summary;     // what it does, in a sentence or two; --help wraps it
    const char* reads;       // what it reads
    const char* resultFile;  // the result file it writes, or nullptr
    // A dialogue stops at the first write to standard output that fails:
    // nobody can follow it any more. Any other program runs to its end, so
    // that its result file is complete, and reports the failure then.
    bool dialogue;
    // For a program that takes arguments: what follows its name in the usage
    // line, e.g. "[PROGRAM [FILE]]"; nullptr for one that takes none.
    const char* arguments = nullptr;
    // What it writes, for a program whose output is neither standard output
    // nor a result file in the current folder; nullptr for the others.
    const char* writes = nullptr;
    // The exit status when standard input cannot be read or standard output
    // cannot be written (a program whose status 1 means something else).
    int ioErrorStatus = 1;
    // Prints what --help shows after the rest, line by line, for a program
    // with a list of its own to show; nullptr for the others.
    void (*moreHelp)() = nullptr;
};

// Runs the program's body and returns the exit status for main:
// - Standard descriptors 0, 1 and 2 that are closed are first opened on
//   /dev/null, read-only, so that no file takes their place and a write to a
//   closed standard output still fails.
// - "--help" or "-h" prints the usage, "--version" the name and the
//   project's version; both end with 0 without running the body. Any other
//   argument ends with 2 and "PROGRAM: takes no arguments (try --help)".
// - Standard output is checked: when a write fails, one line
//   "PROGRAM: cannot write standard output: REASON" goes to standard error
//   and the status is 1, whatever the body returned. A standard output that
//   is non-blocking is waited for, never taken for a failed one.
// - Standard input is checked: a read that fails (standard input a folder,
//   say) ends the input as its end would, and then one line
//   "PROGRAM: cannot read standard input: REASON" goes to standard error
//   and the status is 1.
int runProgram(const ProgramInfo& program, int argc, char** argv, int (&body)());

// The same frame for a program that takes arguments (ProgramInfo::arguments
// set): "--help", "-h" and "--version" alone are answered as above, and the
// body receives every argument after the program's name. A body that finds
// its arguments wrong reports it with usageError and returns its status.
int runProgram(const ProgramInfo& program, int argc, char** argv,
               int (&body)(const std::vector<std::string>& arguments));

// Writes one line "PROGRAM: TEXT" to standard error; every program reports
// its errors through it.
void reportError(std::string_view program, std::string_view text);

// Reports "PROGRAM: TEXT (try --help)" and returns 2, the status of a call
// whose arguments are wrong.
int usageError(std::string_view program, std::string_view text);

}  // namespace console
