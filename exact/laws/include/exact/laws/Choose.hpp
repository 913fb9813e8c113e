#pragma once

// The binomial terms the counts of deals are made of.
namespace exact {

// The number of ways to choose k of n things (0 where k is out of range).
constexpr double choose(int n, int k) {
    if (k < 0 || k > n) return 0;
    double result = 1;
    for (int i = 0; i < k; ++i) result = result * (n - i) / (i + 1);
    return result;
}

}  // namespace exact
