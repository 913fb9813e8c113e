/*
 * Swaps string buffers into the two global streams and puts the old ones back on destruction, so
 * nested captures must end in reverse order.
 */
#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Captures what is written to std::cout and std::cerr while it lives.
class ConsoleCapture {
public:
    ConsoleCapture() : out_(std::cout.rdbuf(outText_.rdbuf())), err_(std::cerr.rdbuf(errText_.rdbuf())) {}
    ~ConsoleCapture() {
        std::cout.rdbuf(out_);
        std::cerr.rdbuf(err_);
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string out() const { return outText_.str(); }
    std::string err() const { return errText_.str(); }

private:
    // Declared before out_ and err_, whose initializers already hand these streams' buffers to
    // std::cout and std::cerr.
    std::ostringstream outText_, errText_;
    std::streambuf* out_;
    std::streambuf* err_;
};
