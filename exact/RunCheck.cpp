/*
 * Decides whether a run's printed text fits the exact values, and prints a table showing why.
 * checkRun has the text parsed into measures, splits the permitted chance of a false alarm evenly
 * over them, then takes each through judge and printRow. judge picks its test by the law of the
 * spread: a tail bound for a sum, or a range of counts that acceptedCounts finds by bisecting
 * countChance. RunText gathers text in pieces and reports when the whole or one line grows too
 * long. The outcome is status 0 for accepted, 1 for rejected and 2 for text that could not be
 * checked.
 */
#include "exact/RunCheck.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <utility>
#include <vector>

#include "RunForms.hpp"
#include "StartValues.hpp"
#include "exact/ExactValues.hpp"
#include "exact/PrintedNumber.hpp"
#include "exact/Tails.hpp"

namespace exact {

using namespace internal;

namespace {

double atLeast(const Spread& spread, long k) {
    if (spread.law == Spread::Law::Count) return spread.counts.atLeast(k);
    // Clamping before the cast keeps a huge count from wrapping, and the ends still answer
    // rightly: of 1000 trials, a k of 70000 becomes 1001, whose chance is 0.
    return binomialAtLeast(spread.trials, spread.chance, static_cast<int>(std::clamp<long>(k, -1, spread.trials + 1)));
}

double atMost(const Spread& spread, long k) {
    if (spread.law == Spread::Law::Count) return spread.counts.atMost(k);
    return binomialAtMost(spread.trials, spread.chance, static_cast<int>(std::clamp<long>(k, -1, spread.trials + 1)));
}

// Whether the printed number is within the bound, and the z range its line
// accepts.
struct Judged {
    bool fails;
    double lowestZ;
    double highestZ;
};

Judged judge(const Measure& measure, double bound) {
    const ExactLine& exact = *measure.exact;
    const Spread& spread = exact.spread;
    if (spread.law == Spread::Law::BoundedSum) {
        const double up = boundedSumReach(spread.variance, spread.stepUp, bound);
        const double down = boundedSumReach(spread.variance, spread.stepDown, bound);
        // Half a unit of the last printed digit is taken off, so that rounding in the print cannot
        // fail a value. A distance of zero or less gets chance 1 from boundedSumTail.
        const double distance = std::fabs(measure.value - exact.mean) - halfLastDigit(measure.value);
        const bool above = measure.value > exact.mean;
        const bool fails = boundedSumTail(spread.variance, above ? spread.stepUp : spread.stepDown, distance) < bound;
        return {fails, -down / exact.sd, up / exact.sd};
    }
    if (measure.test == Measure::Test::NotPrinted) {
        // A start that is missing is judged on one side only, by the chance that its count stayed
        // below the least one above 50. printRow does not show the two zeros.
        return {atMost(spread, leastCountAbove50() - 1) < bound, 0, 0};
    }
    const bool printedAbove50 = measure.test == Measure::Test::PrintedAbove50;
    const auto [low, high] = acceptedCounts(exact, bound, printedAbove50);
    // From a count to the printed number to standard deviations: with perCount 0.1, mean 50 and sd
    // 2, count 540 gives (54 - 50) / 2 = 2.
    const auto z = [&](long count) { return (static_cast<double>(count) * spread.perCount - exact.mean) / exact.sd; };
    return {measure.count < low || measure.count > high, z(low), z(high)};
}

double rounded(double z) { return std::round(z * 100) / 100 + 0.0; }  // + 0.0: no "-0"

double roundedZ(const Measure& measure) { return rounded((measure.value - measure.exact->mean) / measure.exact->sd); }

// The table's columns: line, measured, exact, sd, z, the z range accepted,
// then the line's name, which may be long.
void printHeader(std::ostream& out) {
    out << std::setw(6) << "line" << std::setw(12) << "measured" << std::setw(12) << "exact" << std::setw(12) << "sd"
        << std::setw(8) << "z" << std::setw(16) << "bound (z)"
        << "  name" << std::endl;
}

void printRow(std::ostream& out, const Measure& measure, const Judged& judged, const std::string& block) {
    const bool shown = measure.test != Measure::Test::NotPrinted;
    std::ostringstream range;
    if (shown) range << rounded(judged.lowestZ) << " to " << rounded(judged.highestZ);
    out << std::setw(6) << (measure.line == 0 ? "-" : std::to_string(measure.line)) << std::setw(12)
        << (shown ? measure.text : "(none)") << std::setw(12) << measure.exact->mean << std::setw(12)
        << measure.exact->sd << std::setw(8);
    if (shown) {
        out << roundedZ(measure);
    } else {
        // The width set just before applies to the next output only, so this empty text fills the
        // z column and keeps the later ones aligned.
        out << "";
    }
    out << std::setw(16) << (shown ? range.str() : "above 50") << "  " << measure.exact->label << block
        << (judged.fails ? "  <- outside the bound" : "") << std::endl;
}

// wintally's two blocks name the same hands: the row says which.
std::string blockOf(std::string_view program, const std::vector<ExactBlock>& blocks, const ExactLine* line) {
    if (program != "wintally") return "";
    // Told by address, so line must point into blocks itself, not at a copy.
    const bool first = line >= blocks[0].lines.data() && line < blocks[0].lines.data() + blocks[0].lines.size();
    return first ? " (showdown)" : " (flop)";
}

}  // namespace

std::string RunText::take(std::string_view bytes) {
    for (const char c : bytes) {
        // Text and line start carry over between calls, so a line may span two pieces. The byte is
        // stored before the tests: a text refused for its size ends one byte past the limit.
        text_.push_back(c);
        if (text_.size() > maxRunBytes) {
            return "line " + std::to_string(lines_) + ": the text goes on past " + std::to_string(maxRunBytes) +
                   " bytes, more than any run prints";
        }
        if (c == '\n') {
            lineStart_ = text_.size();
            ++lines_;
        } else if (text_.size() - lineStart_ > maxRunLineBytes) {
            return "line " + std::to_string(lines_) + ": longer than " + std::to_string(maxRunLineBytes) +
                   " bytes, as no run prints a line";
        }
    }
    return "";
}

std::pair<long, long> acceptedCounts(const ExactLine& line, double bound, bool printedAbove50) {
    const Spread& spread = line.spread;
    const long middle = std::lround(line.mean / spread.perCount);
    long low = printedAbove50 ? std::max<long>(leastCountAbove50(), 0) : 0;
    const long high = std::max(low, std::min<long>(middle, spread.trials));
    // The least count from `low` up that is accepted (the chance rises up to
    // the mean), and the last from `high` up.
    long from = low;
    long to = high;
    // The bisection relies on `to` being accepted throughout, so high must be accepted first.
    // Otherwise low goes past high, and if nothing above is accepted either, the range {high + 1,
    // high} is empty and judge fails every count.
    if (countChance(line, to, printedAbove50) >= bound) {
        while (from < to) {
            const long mid = from + (to - from) / 2;
            if (countChance(line, mid, printedAbove50) >= bound) {
                to = mid;
            } else {
                from = mid + 1;
            }
        }
        low = from;
    } else {
        low = high + 1;
    }
    from = high;
    to = spread.trials;
    while (from < to) {
        // Rounded up, unlike the search above: with from 4 and to 5, a mid of 4 would leave from
        // at 4 and never end.
        const long mid = from + (to - from + 1) / 2;
        if (countChance(line, mid, printedAbove50) >= bound) {
            from = mid;
        } else {
            to = mid - 1;
        }
    }
    return {low, from};
}

double countChance(const ExactLine& line, long count, bool printedAbove50) {
    const Spread& spread = line.spread;
    const double above = atLeast(spread, count);
    double below = atMost(spread, count);
    if (printedAbove50) {
        const long least = leastCountAbove50();
        if (count < least) return 0;
        // Given that the start was printed, the lower tail begins at least and is rescaled: with
        // 0.7 at most count, 0.6 below least and 0.4 from least up, it is 0.1 / 0.4 = 0.25.
        below = (below - atMost(spread, least - 1)) / atLeast(spread, least);
    }
    return std::min(1.0, 2 * std::min(above, below));
}

CheckOutcome checkRun(std::string_view program, std::string_view text, std::ostream& out, Rules rules,
                      double fileChance) {
    const std::vector<ExactBlock>& blocks = exactValues(program, rules);
    if (blocks.empty()) return {2, "not a statistics program: " + std::string(program)};
    ParsedRun run = parseRun(program, text, blocks);
    if (!run.where.empty()) return {2, run.where};

    // Each measure gets an equal share, so that a run with more values is not rejected more
    // readily for that alone: 0.000001 over 200 measures leaves 0.000000005 for each.
    const double bound = fileChance / static_cast<double>(run.measures.size());
    printHeader(out);
    int outside = 0;
    const Measure* first = nullptr;
    for (const Measure& measure : run.measures) {
        const Judged judged = judge(measure, bound);
        if (judged.fails && first == nullptr) first = &measure;
        outside += judged.fails ? 1 : 0;
        // A missing start that passes gets no row, though it still counts among the values in the
        // closing line.
        if (judged.fails || measure.test != Measure::Test::NotPrinted)
            printRow(out, measure, judged, blockOf(program, blocks, measure.exact));
    }
    if (first == nullptr) {
        out << "accepted: all " << run.measures.size() << " values within the bound (an honest run fails it "
            << (fileChance == honestFailureChance ? std::string("less than once in a million")
                                                  : "with a chance below " + printed(fileChance))
            << ")" << std::endl;
        return {0, ""};
    }
    out << "rejected: " << outside << " of " << run.measures.size() << " values outside the bound, the first "
        << (first->line == 0 ? std::string("not printed") : "at line " + std::to_string(first->line)) << " ("
        << first->exact->label << blockOf(program, blocks, first->exact) << ")" << std::endl;
    return {1, ""};
}

}  // namespace exact
