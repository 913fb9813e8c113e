#pragma once

// Result texts made from the exact values, as an honest run could print
// them: every number the count (or mean) nearest to its exact value, moved
// by a chosen number of standard deviations where a test asks.

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "exact/ExactValues.hpp"

inline std::string printed(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The printed number of a line `shift` standard deviations from its exact
// value, as the program computes it from a whole count where it has one.
inline std::string numberOf(const std::string& program, const exact::ExactLine& line, double shift = 0) {
    const double value = line.mean + shift * line.sd;
    if (line.spread.law == exact::Spread::Law::Binomial) {
        const double trials = line.spread.trials;
        return printed(std::round(value / 100 * trials) / trials * 100);
    }
    if (program == "handcensus") return printed(std::round(value * 2000) / 100000 / 2 * 100);
    return printed(value);
}

inline std::string withLine(const std::string& text, int number, const std::string& line) {
    std::istringstream in(text);
    std::string out;
    int at = 0;
    for (std::string current; std::getline(in, current);) out += (++at == number ? line : current) + "\n";
    return out;
}

inline std::string firstLines(const std::string& text, int count) {
    std::size_t end = 0;
    for (int line = 0; line < count; ++line) end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

inline std::string twinoddsText(const std::vector<double>& shifts = {0, 0, 0, 0}) {
    const auto& lines = exact::exactValues("twinodds")[0].lines;
    std::string text = "Receiving pair as first hand statistics.\n";
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += numberOf("twinodds", lines[i], shifts[i]) + lines[i].label + "\n";
    return text;
}

// handcensus's or wintally's file: NAME SHARE% (and the block's words).
inline std::string namedText(const std::string& program, exact::Rules rules = exact::Rules::Written) {
    std::string text;
    for (const exact::ExactBlock& block : exact::exactValues(program, rules)) {
        const std::string suffix = program == "handcensus" ? "%" : block.title;
        for (const exact::ExactLine& line : block.lines)
            text += line.label + " " + numberOf(program, line) + suffix + "\n";
    }
    return text;
}

inline std::string summaryText(const std::string& program, std::size_t starts) {
    return "Combinations: " + std::to_string(starts) +
           " Average score: " + numberOf(program, exact::exactValues(program)[1].lines[0]) + "%\n";
}

// duotally's or duowinners' file (duowinners: only the starts above 50).
inline std::string startsText(const std::string& program) {
    const auto& starts = exact::exactValues(program)[0].lines;
    std::string text;
    for (const exact::ExactLine& line : starts) {
        const std::string number = numberOf(program, line);
        if (program == "duowinners" && std::stod(number) <= 50) continue;
        text += line.label + " " + number + "%\n";
    }
    return text + summaryText(program, starts.size());
}

inline std::string duoworthText(bool file) {
    const auto& blocks = exact::exactValues("duoworth");
    std::string text;
    for (const exact::ExactLine& line : blocks[0].lines) {
        const std::size_t comma = line.label.find(',');
        const double value = Card(line.label.substr(0, comma)).score + Card(line.label.substr(comma + 1)).score * 100;
        text += line.label + " " + printed(value) + " " + numberOf("duoworth", line) + (file ? " %\n" : "%\n");
    }
    const double correct = std::round(blocks[1].lines[1].mean);
    return text + summaryText("duoworth", blocks[0].lines.size()) + "Correct: " + printed(correct) +
           " Incorrect: : " + printed(2652 - correct) + "\n";
}
