#pragma once

#include <vector>

// Tail probabilities for the check of a run: exact ones for counts (of
// successes in independent trials, of yes/no chances that differ, of hands
// over deals that give one or two of them), and Bernstein's bound for a sum
// of independent bounded terms (which holds where the normal law does not).
namespace exact {

// P(X >= k) and P(X <= k) for X binomial with n trials of chance p.
double binomialAtLeast(int n, double p, int k);
double binomialAtMost(int n, double p, int k);

// A bound on P(|S - E S| >= t) for a sum S of independent terms, each within
// `step` of its mean, whose variances add up to `variance`.
double boundedSumTail(double variance, double step, double t);

// The half-width t at which boundedSumTail falls to `chance`.
double boundedSumReach(double variance, double step, double chance);

// The law of a count, kept as its two tails summed from each end (so that
// far tails keep their size). Counts outside the kept range have a chance
// below 1e-25 of the largest.
class CountLaw {
public:
    CountLaw() = default;
    CountLaw(int first, const std::vector<double>& chances);

    double atLeast(long k) const;
    double atMost(long k) const;
    double mean() const;
    double variance() const;

private:
    int first_ = 0;
    std::vector<double> atMost_;
    std::vector<double> atLeast_;
    std::vector<double> chances_;
};

// The number of yes among independent yes/no chances (Poisson-binomial),
// by convolution.
CountLaw yesCount(const std::vector<double>& chances);

// The sum over n deals of 0, 1 or 2 (with chances `one` and `both` for 1 and
// 2): the number of hands that have a name when one or both hands of a deal
// may have it.
CountLaw oneOrTwoCount(int n, double one, double both);

}  // namespace exact
