/*
 * Computes tail probabilities in double arithmetic so that very small ones keep their size. The
 * binomial tails sum terms outwards from k when k lies beyond the mean, and otherwise take the
 * complement of the opposite tail. The laws of counts start as a list of chances, built by
 * convolution in yesCount and by mixing binomial windows in oneOrTwoCount; CountLaw then keeps
 * running sums from both ends and answers tail queries by lookup. Bernstein's bound and its
 * inverse stand apart and need only a variance and a step.
 */
#include "exact/laws/Tails.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace exact {

namespace {

// As lgamma(n + 1) is ln n!, the coefficient stays a logarithm and does not overflow for large n.
double logChoose(int n, int k) { return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0); }

// The sum of P(X = j) from j = k away from the mean (up when `up`), where
// every term is smaller than the one before it.
double tailFrom(int n, double p, int k, bool up) {
    const double logRatio = std::log(p) - std::log1p(-p);
    // Only the first term needs logarithms; the others follow from their neighbour, going up by (n
    // - j) / (j + 1) * p / (1 - p). That factor is 0 at j = n, as its counterpart is at j = 0
    // going down.
    double term = std::exp(logChoose(n, k) + k * std::log(p) + (n - k) * std::log1p(-p));
    double sum = 0;
    for (int j = k; term > 0 && j >= 0 && j <= n; j += up ? 1 : -1) {
        sum += term;
        if (term < sum * 1e-17) break;
        const double ratio = up ? (n - j) / (j + 1.0) : j / (n - j + 1.0);
        term *= ratio * std::exp(up ? logRatio : -logRatio);
    }
    return std::min(sum, 1.0);
}

}  // namespace

double binomialAtLeast(int n, double p, int k) {
    if (k <= 0) return 1;
    if (k > n) return 0;
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    if (k > n * p) return tailFrom(n, p, k, true);
    // Here k <= n * p, so k - 1 is below the mean and binomialAtMost sums it directly; the two
    // functions never bounce back and forth. For n = 10, p = 0.5, k = 5 this is 1 - P(X <= 4),
    // about 0.623.
    return std::max(0.0, 1 - binomialAtMost(n, p, k - 1));
}

double binomialAtMost(int n, double p, int k) {
    if (k < 0) return 0;
    if (k >= n) return 1;
    if (p <= 0) return 1;
    if (p >= 1) return 0;
    if (k < n * p) return tailFrom(n, p, k, false);
    return std::max(0.0, 1 - binomialAtLeast(n, p, k + 1));
}

double boundedSumTail(double variance, double step, double t) {
    if (t <= 0) return 1;
    return std::min(1.0, 2 * std::exp(-t * t / (2 * (variance + step * t / 3))));
}

double boundedSumReach(double variance, double step, double chance) {
    // t^2 = 2 L (variance + step t / 3) with L = ln(2 / chance).
    const double l = std::log(2 / chance);
    const double b = step * l / 3;
    // The positive root of t^2 - 2 b t - 2 l variance = 0.
    return b + std::sqrt(b * b + 2 * l * variance);
}

CountLaw::CountLaw(int first, const std::vector<double>& chances)
    : first_(first), atMost_(chances.size()), atLeast_(chances.size()), chances_(chances) {
    double sum = 0;
    for (std::size_t k = 0; k < chances.size(); ++k) atMost_[k] = sum += chances[k];
    sum = 0;
    // Summed separately because 1 - atMost_ would lose an upper tail smaller than a double's
    // rounding near 1.
    for (std::size_t k = chances.size(); k-- > 0;) atLeast_[k] = sum += chances[k];
}

double CountLaw::atLeast(long k) const {
    // Has to come before the cast, where a negative difference would wrap to a huge index and give
    // 0 instead of 1.
    if (k <= first_) return 1;
    const auto index = static_cast<std::size_t>(k - first_);
    return index < atLeast_.size() ? std::min(1.0, atLeast_[index]) : 0;
}

double CountLaw::atMost(long k) const {
    if (k < first_) return 0;
    const auto index = static_cast<std::size_t>(k - first_);
    return index < atMost_.size() ? std::min(1.0, atMost_[index]) : 1;
}

double CountLaw::mean() const {
    double sum = 0;
    for (std::size_t k = 0; k < chances_.size(); ++k)
        sum += chances_[k] * static_cast<double>(first_ + static_cast<long>(k));
    return sum;
}

double CountLaw::variance() const {
    const double m = mean();
    double sum = 0;
    for (std::size_t k = 0; k < chances_.size(); ++k) {
        const double d = static_cast<double>(first_ + static_cast<long>(k)) - m;
        sum += chances_[k] * d * d;
    }
    return sum;
}

CountLaw yesCount(const std::vector<double>& chances) {
    std::vector<double> law{1};
    for (const double p : chances) {
        law.push_back(0);
        // Runs downwards so that law[k - 1] is still the value before this trial. Two chances of
        // 0.5 take {1} to {0.5, 0.5}, then to {0.25, 0.5, 0.25}.
        for (std::size_t k = law.size() - 1; k > 0; --k) law[k] = law[k] * (1 - p) + law[k - 1] * p;
        law[0] *= 1 - p;
    }
    return {0, law};
}

namespace {

// The binomial chances of n trials of chance p from the most likely count
// outwards, as far as they are at least `cut` of it: the first count and
// the chances.
std::pair<int, std::vector<double>> binomialWindow(int n, double p, double cut) {
    // The certain cases leave early, as log(p), log1p(-p) or the division by odds would break down
    // below.
    if (p <= 0) return {0, {1}};
    if (p >= 1) return {n, {1}};
    const int mode = std::min(n, static_cast<int>(std::floor((n + 1) * p)));
    const double top = std::exp(logChoose(n, mode) + mode * std::log(p) + (n - mode) * std::log1p(-p));
    const double odds = p / (1 - p);
    std::vector<double> below;
    for (int k = mode; k > 0;) {
        const double next = (below.empty() ? top : below.back()) * k / (n - k + 1.0) / odds;
        if (next < top * cut) break;
        below.push_back(next);
        --k;
    }
    // The chances in below were gathered from the mode downwards, so they are reversed to put the
    // law in rising order of count.
    std::vector<double> law(below.rbegin(), below.rend());
    law.push_back(top);
    for (int k = mode; k < n;) {
        const double next = law.back() * (n - k) / (k + 1.0) * odds;
        if (next < top * cut) break;
        law.push_back(next);
        ++k;
    }
    return {mode - static_cast<int>(below.size()), law};
}

constexpr double keptShare = 1e-25;

}  // namespace

CountLaw oneOrTwoCount(int n, double one, double both) {
    // B deals with both hands, binomial; given B = b, the deals with one hand
    // are binomial over the n - b others, with chance one / (1 - both).
    const auto [firstBoth, boths] = binomialWindow(n, both, keptShare);
    std::vector<double> law(2 * static_cast<std::size_t>(n) + 1);
    for (std::size_t i = 0; i < boths.size(); ++i) {
        const int b = firstBoth + static_cast<int>(i);
        // With both = 1 no deal is left over, and the chance 0 avoids dividing by zero.
        const auto [firstOne, ones] = binomialWindow(n - b, both < 1 ? one / (1 - both) : 0, keptShare);
        for (std::size_t j = 0; j < ones.size(); ++j)
            law[static_cast<std::size_t>(firstOne + 2 * b) + j] += boths[i] * ones[j];
    }
    std::size_t first = 0;
    while (first + 1 < law.size() && law[first] == 0) ++first;
    std::size_t end = law.size();
    while (end > first + 1 && law[end - 1] == 0) --end;
    return {static_cast<int>(first), std::vector<double>(law.begin() + static_cast<std::ptrdiff_t>(first),
                                                         law.begin() + static_cast<std::ptrdiff_t>(end))};
}

}  // namespace exact
