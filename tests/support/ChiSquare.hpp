#pragma once

#include <cmath>
#include <vector>

// The chance that a chi-square statistic of `degrees` degrees of freedom
// reaches `statistic`: the regularized upper incomplete gamma function
// Q(degrees / 2, statistic / 2), from its series below a + 1 and from its
// continued fraction above.
inline double chiSquareTail(double statistic, int degrees) {
    const double a = degrees / 2.0;
    const double x = statistic / 2.0;
    if (x <= 0) return 1;
    const double front = std::exp(-x + a * std::log(x) - std::lgamma(a));
    if (x < a + 1) {
        double term = 1 / a;
        double sum = term;
        for (int n = 1; n < 1000 && term > sum * 1e-16; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return 1 - sum * front;
    }
    constexpr double tiny = 1e-300;
    double b = x + 1 - a;
    double c = 1 / tiny;
    double d = 1 / b;
    double fraction = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        d = std::abs(d) < tiny ? tiny : d;
        c = b + an / c;
        c = std::abs(c) < tiny ? tiny : c;
        d = 1 / d;
        fraction *= d * c;
        if (std::abs(d * c - 1) < 1e-16) break;
    }
    return front * fraction;
}

// Pearson's statistic of counts that should each be `expected`.
inline double chiSquare(const std::vector<double>& counts, double expected) {
    double statistic = 0;
    for (const double count : counts) statistic += (count - expected) * (count - expected) / expected;
    return statistic;
}
