#pragma once

// Tail probabilities for the check of a run: exact ones for a count of
// successes in independent trials, and Bernstein's bound for a sum of
// independent bounded terms (which holds where the normal law does not).
namespace exact::internal {

// P(X >= k) and P(X <= k) for X binomial with n trials of chance p.
double binomialAtLeast(int n, double p, int k);
double binomialAtMost(int n, double p, int k);

// A bound on P(|S - E S| >= t) for a sum S of independent terms, each within
// `step` of its mean, whose variances add up to `variance`.
double boundedSumTail(double variance, double step, double t);

}  // namespace exact::internal
