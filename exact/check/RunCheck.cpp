/*
 * Judges whether a statistics program's printed run agrees with the exact laws of its numbers.
 * judgeRun has the text parsed into measures, splits the allowed chance evenly among them and lets
 * judge compare each with its law. For counts, judge asks acceptedCounts for a range, which is
 * found by bisection on countChance. RunText separately collects a run's text under size limits.
 */
#include "exact/check/RunCheck.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "exact/check/PrintedNumber.hpp"
#include "exact/check/RunForms.hpp"
#include "exact/laws/Tails.hpp"
#include "exact/tables/ExactValues.hpp"
#include "exact/tables/StartValues.hpp"

namespace exact {

using namespace internal;

namespace {

double atLeast(const Spread& spread, long k) {
    if (spread.law == Spread::Law::Count) return spread.counts.atLeast(k);
    // Clamping before the narrowing keeps a large k from overflowing int. It loses nothing, since
    // a k beyond either end has the same chance as the end itself.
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
        // Half a unit of the last printed digit is taken off, so that rounding in the printout
        // alone cannot make a number fail.
        const double distance = std::fabs(measure.value - exact.mean) - halfLastDigit(measure.value);
        const bool above = measure.value > exact.mean;
        const bool fails = boundedSumTail(spread.variance, above ? spread.stepUp : spread.stepDown, distance) < bound;
        return {fails, -down / exact.sd, up / exact.sd};
    }
    if (measure.test == Measure::Test::NotPrinted) {
        // A missing line says only that the count stayed below the least one above 50, so the
        // chance of that whole event is tested. There is no number to place, hence the zero z
        // range.
        return {atMost(spread, leastCountAbove50() - 1) < bound, 0, 0};
    }
    const bool printedAbove50 = measure.test == Measure::Test::PrintedAbove50;
    const auto [low, high] = acceptedCounts(exact, bound, printedAbove50);
    // perCount turns a count into the unit of the mean: count 60 with perCount 1, mean 50 and sd 5
    // gives z = 2.
    const auto z = [&](long count) { return (static_cast<double>(count) * spread.perCount - exact.mean) / exact.sd; };
    return {measure.count < low || measure.count > high, z(low), z(high)};
}

// wintally's two blocks name the same hands: the row says which.
std::string blockOf(catalog::Program program, const std::vector<ExactBlock>& blocks, const ExactLine* line) {
    if (program != catalog::Program::Wintally) return "";
    // The position in memory decides, so line must point into blocks itself and not at a copy.
    const bool first = line >= blocks[0].lines.data() && line < blocks[0].lines.data() + blocks[0].lines.size();
    return first ? " (showdown)" : " (flop)";
}

}  // namespace

// Returns an empty string on success, else the message. The line count and line start are members,
// so a line may be split across calls.
std::string RunText::take(std::string_view bytes) {
    for (const char c : bytes) {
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
    // A printed start with its mean below 50 has its middle under low; high is then raised to low.
    // With middle 450 and low 500, both searches begin at 500.
    const long high = std::max(low, std::min<long>(middle, spread.trials));
    // The least count from `low` up that is accepted (the chance rises up to
    // the mean), and the last from `high` up.
    long from = low;
    long to = high;
    // The bisection needs an accepted upper end. Without one, low is set past high, and the empty
    // range rejects every count.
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
        // Rounds up, unlike the search above, because from may be set to mid: with from 7 and to
        // 8, a mid of 7 would repeat forever.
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
        // Given that the start was printed, counts under least are impossible, so they are taken
        // out of the lower tail and the rest is divided by the chance of reaching least.
        below = (below - atMost(spread, least - 1)) / atLeast(spread, least);
    }
    // Both tails include count itself, so twice the smaller can pass 1: tails of 0.55 and 0.6
    // would give 1.1.
    return std::min(1.0, 2 * std::min(above, below));
}

// The outcome code is 0 when every measure is within its bound, 1 when some are outside, and 2
// when the program is unknown or the text cannot be parsed.
CheckedRun judgeRun(std::string_view program, std::string_view text, RuleSet rules, double fileChance) {
    CheckedRun checked;
    checked.fileChance = fileChance;
    const std::optional<catalog::Program> named = catalog::statisticsProgramNamed(program);
    if (!named) {
        checked.outcome = {2, "not a statistics program: " + std::string(program)};
        return checked;
    }
    const std::vector<ExactBlock>& blocks = exactValues(*named, rules);
    ParsedRun run = parseRun(*named, text, blocks);
    if (!run.where.empty()) {
        checked.outcome = {2, run.where};
        return checked;
    }
    // Dividing by the number of measures keeps the chance that a correct run fails anywhere within
    // fileChance: 0.01 over 100 measures leaves 0.0001 for each.
    const double bound = fileChance / static_cast<double>(run.measures.size());
    checked.values = run.measures.size();
    for (const Measure& measure : run.measures) {
        const Judged judged = judge(measure, bound);
        const bool shown = measure.test != Measure::Test::NotPrinted;
        CheckedRow row{measure.line,
                       shown ? measure.text : "",
                       measure.exact->mean,
                       measure.exact->sd,
                       shown ? (measure.value - measure.exact->mean) / measure.exact->sd : 0,
                       judged.lowestZ,
                       judged.highestZ,
                       measure.exact->label + blockOf(*named, blocks, measure.exact),
                       shown,
                       judged.fails};
        // Read before the push below, so first is the index this failing row is about to get.
        if (judged.fails && checked.first < 0) checked.first = static_cast<int>(checked.rows.size());
        checked.outside += judged.fails ? 1 : 0;
        // An unprinted start that passes counts in values but gets no row.
        if (judged.fails || shown) checked.rows.push_back(std::move(row));
    }
    checked.outcome = {checked.outside == 0 ? 0 : 1, ""};
    return checked;
}

}  // namespace exact
