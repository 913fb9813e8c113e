#pragma once

#include <cstddef>
#include <string>

// A small file of duoworth's, which the chart's tests draw and the reader's
// tests take apart.
namespace sample {

// Seven classes, each from one or more starts in either card order.
inline const std::string starts =
    "SA,SK 13.14 60 %\n"
    "HK,HA 14.13 70.2 %\n"
    "SA,HK 13.14 50 %\n"
    "DK,CA 14.13 55.6 %\n"
    "C7,D7 7.07 40 %\n"
    "D7,C7 7.07 41 %\n"
    "H7,S7 7.07 45 %\n"
    "H10,C9 9.1 53.7 %\n"
    "C9,C10 10.09 49.1 %\n"
    "C3,C2 2.03 0.0500501 %\n"
    "D2,S3 3.02 100 %\n";
inline const std::string summary = "Combinations: 11 Average score: 51.3318%\n";
inline const std::string correct = "Correct: 2 Incorrect: : 9\n";

// The text with the first `from` in it replaced by `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// The file as duoworth prints it on the console: no blank before a start's
// '%'.
inline std::string consoleForm(std::string text) {
    for (std::size_t at = 0; (at = text.find(" %\n", at)) != std::string::npos;) text.erase(at, 1);
    return text;
}

}  // namespace sample
