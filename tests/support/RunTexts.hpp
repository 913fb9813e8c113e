#pragma once

// Result texts made from the exact values, as an honest run could print
// them: every count (or mean) the nearest to its exact value, moved by a
// chosen number of standard deviations where a test asks, and the summary
// lines computed from the lines as the programs compute them.

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Card.hpp"
#include "Numbers.hpp"
#include "catalog/Programs.hpp"
#include "exact/check/RunForms.hpp"
#include "exact/tables/ExactValues.hpp"

// The share the program prints for `count`, by the program's name.
inline double shareOf(const std::string& program, long count) {
    return exact::internal::shareOf(*catalog::programNamed(program), count);
}

// The count of a share line `shift` standard deviations from its exact value.
inline long countOf(const exact::ExactLine& line, double shift = 0) {
    return std::lround((line.mean + shift * line.sd) / line.spread.perCount);
}

// The printed number of a line `shift` standard deviations from its exact
// value, as the program computes it from a whole count where it has one.
inline std::string numberOf(const std::string& program, const exact::ExactLine& line, double shift = 0) {
    if (line.spread.law == exact::Spread::Law::BoundedSum) return printed(line.mean + shift * line.sd);
    return printed(shareOf(program, countOf(line, shift)));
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

// shifts: any pair, (J,Q,K,A) pair, Ace pair; the difference is the first
// less the second, as twinodds computes it.
inline std::string twinoddsText(const std::vector<double>& shifts = {0, 0, 0}) {
    const auto& lines = exact::exactValues("twinodds")[0].lines;
    const double any = lines[0].mean + shifts[0] * lines[0].sd;
    const double high = lines[1].mean + shifts[1] * lines[1].sd;
    const double ace = lines[3].mean + shifts[2] * lines[3].sd;
    return "Receiving pair as first hand statistics.\n" + printed(any) + lines[0].label + "\n" + printed(high) +
           lines[1].label + "\n" + printed(any - high) + lines[2].label + "\n" + printed(ace) + lines[3].label + "\n";
}

// handcensus's or wintally's file: NAME SHARE% (and the block's words), the
// counts of a block adding up to all its hands or deals: the largest line
// takes what the others leave. `shifts`: standard deviations by name.
inline std::string namedText(const std::string& program, exact::RuleSet rules = exact::RuleSet::These,
                             const std::map<std::string, double>& shifts = {}) {
    std::string text;
    for (const exact::ExactBlock& block : exact::exactValues(program, rules)) {
        const std::string suffix = program == "handcensus" ? "%" : block.title;
        std::vector<long> counts;
        long sum = 0;
        std::size_t largest = 0;
        for (std::size_t i = 0; i < block.lines.size(); ++i) {
            const auto shift = shifts.find(block.lines[i].label);
            counts.push_back(countOf(block.lines[i], shift == shifts.end() ? 0 : shift->second));
            sum += counts.back();
            if (counts[i] > counts[largest]) largest = i;
        }
        counts[largest] += block.lines[0].spread.trials - sum;
        for (std::size_t i = 0; i < block.lines.size(); ++i)
            text += block.lines[i].label + " " + printed(shareOf(program, counts[i])) + suffix + "\n";
    }
    return text;
}

inline std::string summaryLine(std::size_t starts, double total) {
    return "Combinations: " + std::to_string(starts) +
           " Average score: " + printed(total / static_cast<double>(starts)) + "%\n";
}

// duotally's or duowinners' file (duowinners: only the starts above 50),
// with the count of start `index` set where a test asks.
inline std::string startsText(const std::string& program, const std::map<std::size_t, long>& counts = {}) {
    const auto& starts = exact::exactValues(program)[0].lines;
    std::string text;
    double total = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const auto set = counts.find(i);
        const double share = shareOf(program, set == counts.end() ? countOf(starts[i]) : set->second);
        total += share;
        if (program == "duowinners" && share <= 50) continue;
        text += starts[i].label + " " + printed(share) + "%\n";
    }
    return text + summaryLine(starts.size(), total);
}

inline bool bothSevenOrHigher(const std::string& cards) {
    const std::size_t comma = cards.find(',');
    return Card(cards.substr(0, comma)).number >= 7 && Card(cards.substr(comma + 1)).number >= 7;
}

inline std::string duoworthText(bool file, const std::map<std::size_t, long>& counts = {}) {
    const auto& blocks = exact::exactValues("duoworth");
    std::string text;
    double total = 0;
    double correct = 0;
    for (std::size_t i = 0; i < blocks[0].lines.size(); ++i) {
        const exact::ExactLine& line = blocks[0].lines[i];
        const std::size_t comma = line.label.find(',');
        const double value = Card(line.label.substr(0, comma)).score + Card(line.label.substr(comma + 1)).score * 100;
        const auto set = counts.find(i);
        const double share = shareOf("duoworth", set == counts.end() ? countOf(line) : set->second);
        total += share;
        correct += bothSevenOrHigher(line.label) && share > 50 ? 1 : 0;
        text += line.label + " " + printed(value) + " " + printed(share) + (file ? " %\n" : "%\n");
    }
    return text + summaryLine(blocks[0].lines.size(), total) + "Correct: " + printed(correct) +
           " Incorrect: : " + printed(2652 - correct) + "\n";
}
