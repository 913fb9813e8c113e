#pragma once

#include <cmath>

// The chance of exactly k successes in n trials of chance p, from the
// logarithms of its factors, so that far terms keep their size.
inline double binomialTerm(int n, double p, int k) {
    return std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) + k * std::log(p) +
                    (n - k) * std::log1p(-p));
}
