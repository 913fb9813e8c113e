/*
 * Sums a binomial tail term by term on the side away from the mean, and takes the other side as
 * one minus that sum. The two public binomial functions call each other for this, at most once per
 * query. The bound for sums is a separate closed formula.
 */
#include "Tails.hpp"

#include <algorithm>
#include <cmath>

namespace exact::internal {

namespace {

double logChoose(int n, int k) { return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0); }

// The sum of P(X = j) from j = k away from the mean (up when `up`), where
// every term is smaller than the one before it.
double tailFrom(int n, double p, int k, bool up) {
    const double logRatio = std::log(p) - std::log1p(-p);
    // Built from logs so that large binomial coefficients cannot overflow; if it underflows to
    // zero, the loop is skipped and the tail is 0.
    double term = std::exp(logChoose(n, k) + k * std::log(p) + (n - k) * std::log1p(-p));
    double sum = 0;
    for (int j = k; term > 0 && j >= 0 && j <= n; j += up ? 1 : -1) {
        sum += term;
        if (term < sum * 1e-17) break;
        // Neighbouring coefficients' quotient: for n = 4, j = 2 going up, 2 / 3 = C(4,3) / C(4,2)
        // = 4 / 6.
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
    // Here k - 1 < n * p, so the other function sums directly and the recursion ends.
    return std::max(0.0, 1 - binomialAtMost(n, p, k - 1));
}

double binomialAtMost(int n, double p, int k) {
    if (k < 0) return 0;
    // Must precede the p >= 1 test, which would return 0 for k = n.
    if (k >= n) return 1;
    if (p <= 0) return 1;
    if (p >= 1) return 0;
    if (k < n * p) return tailFrom(n, p, k, false);
    return std::max(0.0, 1 - binomialAtLeast(n, p, k + 1));
}

double boundedSumTail(double variance, double step, double t) {
    if (t <= 0) return 1;
    // The cap matters for small t: variance 1, step 0, t 1 gives 1.21 before it.
    return std::min(1.0, 2 * std::exp(-t * t / (2 * (variance + step * t / 3))));
}

}  // namespace exact::internal
