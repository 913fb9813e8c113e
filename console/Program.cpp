#include "console/Program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "SignalCleanup.hpp"
#include "WriteAll.hpp"
#include "console/FileDescriptor.hpp"
#include "console/Progress.hpp"
#include "console/ResultFile.hpp"
#include "console/Version.hpp"

namespace console {

using namespace internal;

namespace {

// Opens /dev/null, read-only, on each of the descriptors 0, 1 and 2 that is
// closed. Otherwise the next file opened would take the free number and
// receive what is meant for the console.
void fillClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        FileDescriptor opened(::open("/dev/null", O_RDONLY));
        if (opened.get() == fd) {
            opened.release();  // it took the free number itself
        } else if (opened) {
            ::dup2(opened.get(), fd);
        }
    }
}

// Standard output or standard error as a stream buffer on its descriptor
// that remembers why the first write failed; the stream then turns bad and
// writes nothing more. Standard output takes the progress line off before
// each write and draws it again after a line.
class CheckedOutput : public std::streambuf {
public:
    explicit CheckedOutput(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

    // errno of the first failed write; 0 while every write succeeded.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override {
        if (!flushBuffer()) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }

    int sync() override { return flushBuffer() ? 0 : -1; }

private:
    bool flushBuffer() {
        const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        if (error_ != 0) return false;
        if (pending.empty()) return true;
        const bool aroundProgress = fd_ == STDOUT_FILENO;
        if (aroundProgress) Progress::beforeOutput();
        if (!writeAll(fd_, pending)) {
            error_ = errno;
            return false;
        }
        if (aroundProgress) Progress::afterOutput(pending.back() == '\n');
        return true;
    }

    int fd_;
    std::array<char, 4096> buffer_{};
    int error_ = 0;
};

// Standard input as a stream buffer on descriptor 0 that tells a failed read
// from the end of input: both end what a dialogue reads, and the error is
// remembered.
class CheckedInput : public std::streambuf {
public:
    CheckedInput() { setg(buffer_.data(), buffer_.data(), buffer_.data()); }

    // errno of the failed read; 0 while every read succeeded.
    int error() const { return error_; }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (error_ != 0) return traits_type::eof();
        while (true) {
            const ssize_t got = ::read(STDIN_FILENO, buffer_.data(), buffer_.size());
            if (got > 0) {
                setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
                return traits_type::to_int_type(*gptr());
            }
            if (got == 0) return traits_type::eof();
            if (!waitedUntilReady(STDIN_FILENO, POLLIN) && errno != EINTR) {
                error_ = errno;
                return traits_type::eof();
            }
        }
    }

private:
    std::array<char, 4096> buffer_{};
    int error_ = 0;
};

// Writes the words of `text` (blanks and line ends alike separate them) in
// lines of at most `helpWidth` columns: the first after `lead`, the others
// under its end.
constexpr std::size_t helpWidth = 79;

void printWrapped(std::string_view lead, std::string_view text) {
    std::string line(lead);
    const std::string indent(lead.size(), ' ');
    bool empty = true;  // no word on the line yet
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of(" \n"), text.size());
        const std::string_view word = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (word.empty()) continue;
        if (!empty && line.size() + 1 + word.size() > helpWidth) {
            std::cout << line << std::endl;
            line = indent;
            empty = true;
        }
        if (!empty) line += ' ';
        line += word;
        empty = false;
    }
    std::cout << line << std::endl;
}

void printUsage(const ProgramInfo& program) {
    std::cout << "Usage: " << program.name;
    if (program.arguments != nullptr) std::cout << " " << program.arguments << "\n       " << program.name;
    std::cout << " [-h | --help | --version]" << std::endl << std::endl;
    printWrapped("", program.summary);
    std::cout << std::endl;
    printWrapped("Reads: ", program.reads);
    if (program.writes != nullptr) {
        printWrapped("Writes: ", program.writes);
    } else if (program.resultFile != nullptr) {
        printWrapped("Writes: ", std::string("standard output, and ") + program.resultFile +
                                     " in the current folder, which gets the whole result at the end of the run. "
                                     "A run that is stopped, or that cannot write the file, leaves the file as it "
                                     "was (see the README for the cases written in place).");
    } else {
        printWrapped("Writes: ", "standard output only.");
    }
    if (program.moreHelp != nullptr) program.moreHelp();
}

// Answers --help and --version; returns -1 when the program is to run.
int answerArguments(const ProgramInfo& program, int argc, char** argv) {
    if (argc <= 1) return -1;
    const std::string_view argument = argv[1];
    if (argc == 2 && (argument == "--help" || argument == "-h")) {
        printUsage(program);
        return 0;
    }
    if (argc == 2 && argument == "--version") {
        std::cout << program.name << " " << projectVersion << std::endl;
        return 0;
    }
    if (program.arguments != nullptr) return -1;
    return usageError(program.name, "takes no arguments");
}

// Standard output and input on checked buffers while it lives; a
// dialogue's standard output throws at its first failed write.
class CheckedConsole {
public:
    explicit CheckedConsole(bool dialogue)
        : output_(STDOUT_FILENO), originalOutput_(std::cout.rdbuf(&output_)), originalInput_(std::cin.rdbuf(&input_)) {
        if (dialogue) std::cout.exceptions(std::ios::badbit);
    }
    ~CheckedConsole() {
        std::cout.exceptions(std::ios::goodbit);
        std::cout.clear();
        std::cout.rdbuf(originalOutput_);
        std::cin.rdbuf(originalInput_);
    }
    CheckedConsole(const CheckedConsole&) = delete;
    CheckedConsole& operator=(const CheckedConsole&) = delete;

    int outputError() const { return output_.error(); }
    int inputError() const { return input_.error(); }

private:
    CheckedOutput output_;
    CheckedInput input_;
    std::streambuf* originalOutput_;
    std::streambuf* originalInput_;
};

// Runs the body in the checked frame; `call` calls it once the arguments
// were answered.
template <typename Call>
int runChecked(const ProgramInfo& program, int argc, char** argv, Call call) {
    fillClosedStandardDescriptors();
    // A file size limit makes a write fail with "File too large", an error
    // like any other, from the first line on, standard output's too (unless
    // the caller chose to handle the signal).
    sigset_t none;
    sigemptyset(&none);
    replaceDefaultAction(SIGXFSZ, SIG_IGN, none);
    ResultFile::reportErrorsTo(reportError);
    // Standard error through the same writer (for the life of the process,
    // so that a message at any end finds it); a failed write loses the line.
    static CheckedOutput error(STDERR_FILENO);
    std::streambuf* const originalError = std::cerr.rdbuf(&error);
    int status = 0;
    int outputError = 0;
    int inputError = 0;
    {
        const CheckedConsole console(program.dialogue);
        try {
            status = answerArguments(program, argc, argv);
            if (status < 0) status = call();
            std::cout.flush();
        } catch (const std::ios_base::failure&) {
            if (console.outputError() == 0) throw;
        }
        outputError = console.outputError();
        inputError = console.inputError();
    }
    if (outputError != 0) {
        reportError(program.name, std::string("cannot write standard output: ") + std::strerror(outputError));
        status = program.ioErrorStatus;
    }
    if (inputError != 0) {
        reportError(program.name, std::string("cannot read standard input: ") + std::strerror(inputError));
        status = program.ioErrorStatus;
    }
    std::cerr.clear();
    std::cerr.rdbuf(originalError);
    return status;
}

}  // namespace

int runProgram(const ProgramInfo& program, int argc, char** argv, int (&body)()) {
    return runChecked(program, argc, argv, [&] { return body(); });
}

int runProgram(const ProgramInfo& program, int argc, char** argv,
               int (&body)(const std::vector<std::string>& arguments)) {
    return runChecked(program, argc, argv, [&] { return body(std::vector<std::string>(argv + 1, argv + argc)); });
}

void reportError(std::string_view program, std::string_view text) {
    Progress::beforeOutput();
    std::cerr << program << ": " << text << std::endl;
    Progress::afterOutput(true);
}

int usageError(std::string_view program, std::string_view text) {
    reportError(program, std::string(text) + " (try --help)");
    return 2;
}

}  // namespace console
