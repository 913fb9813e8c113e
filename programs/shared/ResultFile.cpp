#include "ResultFile.hpp"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <utility>

ResultFile::ResultFile(std::string program, std::string fileName)
    : program_(std::move(program)), fileName_(std::move(fileName)) {
    errno = 0;
    file_.open(fileName_);
    if (!file_) fail();
}

void ResultFile::writeConsole(const std::string& text) { std::cout << text << std::endl; }

void ResultFile::writeFile(const std::string& text) {
    if (failed_) return;
    errno = 0;
    file_ << text << std::endl;
    if (!file_) fail();
}

int ResultFile::close() {
    if (!failed_) {
        errno = 0;
        file_.close();
        if (file_.fail()) fail();
    }
    return failed_ ? 1 : 0;
}

void ResultFile::fail() {
    failed_ = true;
    // The stream does not always leave a reason behind.
    const int error = errno != 0 ? errno : EIO;
    std::cerr << program_ << ": cannot write " << fileName_ << ": " << std::strerror(error) << std::endl;
}
