#include "exact/RunCheck.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <vector>

#include "RunForms.hpp"
#include "StartValues.hpp"
#include "Tails.hpp"
#include "exact/ExactValues.hpp"

namespace exact {

using namespace internal;

namespace {

std::string printed(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Half a unit of the last of six significant digits of a printed number.
double halfLastDigit(double value) {
    if (value == 0) return 0;
    return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 5);
}

// The count of won deals behind a printed percentage of `trials` deals, or
// -1 when no count prints as `text`.
int countBehind(const Measure& measure) {
    const int trials = measure.exact->spread.trials;
    if (measure.line == 0) return 0;
    const auto count = static_cast<int>(std::llround(measure.value / 100 * trials));
    return printed(count / static_cast<double>(trials) * 100) == measure.text ? count : -1;
}

// The chance of a printed number at least as far from its exact value.
double tailChance(const Measure& measure) {
    const ExactLine& exact = *measure.exact;
    const Spread& spread = exact.spread;
    if (spread.law == Spread::Law::BoundedSum) {
        const double distance = std::fabs(measure.value - exact.mean) - halfLastDigit(measure.value);
        const bool above = measure.value > exact.mean;
        return boundedSumTail(spread.variance, above ? spread.stepUp : spread.stepDown, distance);
    }
    const int least = leastCountAbove50();
    if (measure.test == Measure::Test::NotPrinted) return binomialAtMost(spread.trials, spread.chance, least - 1);
    const int count = countBehind(measure);
    if (count < 0) return 0;
    const double above = binomialAtLeast(spread.trials, spread.chance, count);
    double below = binomialAtMost(spread.trials, spread.chance, count);
    if (measure.test == Measure::Test::PrintedAbove50) {
        if (count < least) return 0;
        const double printable = binomialAtLeast(spread.trials, spread.chance, least);
        below = (below - binomialAtMost(spread.trials, spread.chance, least - 1)) / printable;
    }
    return std::min(1.0, 2 * std::min(above, below));
}

double roundedZ(const Measure& measure) {
    const double z = (measure.value - measure.exact->mean) / measure.exact->sd;
    return std::round(z * 100) / 100 + 0.0;  // + 0.0: no "-0"
}

// The table's columns: line, measured, exact, sd, z, then the line's name,
// which may be long.
void printHeader(std::ostream& out) {
    out << std::setw(6) << "line" << std::setw(12) << "measured" << std::setw(12) << "exact" << std::setw(12) << "sd"
        << std::setw(8) << "z"
        << "  name" << std::endl;
}

void printRow(std::ostream& out, const Measure& measure, bool outside) {
    const bool shown = measure.test != Measure::Test::NotPrinted;
    out << std::setw(6) << (measure.line == 0 ? "-" : std::to_string(measure.line)) << std::setw(12)
        << (shown ? measure.text : "(none)") << std::setw(12) << measure.exact->mean << std::setw(12)
        << measure.exact->sd << std::setw(8);
    if (shown) {
        out << roundedZ(measure);
    } else {
        out << "";
    }
    out << "  " << measure.exact->label << (outside ? "  <- outside the bound" : "") << std::endl;
}

}  // namespace

CheckOutcome checkRun(std::string_view program, std::string_view text, std::ostream& out, Rules rules) {
    const std::vector<ExactBlock>& blocks = exactValues(program, rules);
    if (blocks.empty()) return {2, "not a statistics program: " + std::string(program)};
    ParsedRun run = parseRun(program, text, blocks);
    if (!run.where.empty()) return {2, run.where};

    const double bound = honestFailureChance / static_cast<double>(run.measures.size());
    printHeader(out);
    int outside = 0;
    const Measure* first = nullptr;
    for (const Measure& measure : run.measures) {
        const bool fails = tailChance(measure) < bound;
        if (fails && first == nullptr) first = &measure;
        outside += fails ? 1 : 0;
        if (fails || measure.test != Measure::Test::NotPrinted) printRow(out, measure, fails);
    }
    if (first == nullptr) {
        out << "accepted: all " << run.measures.size()
            << " values within the bound (an honest run fails it less than once in a million)" << std::endl;
        return {0, ""};
    }
    out << "rejected: " << outside << " of " << run.measures.size() << " values outside the bound, the first "
        << (first->line == 0 ? std::string("not printed") : "at line " + std::to_string(first->line)) << " ("
        << first->exact->label << ")" << std::endl;
    return {1, ""};
}

}  // namespace exact
