// The binomial tails against the terms summed one by one, far into the
// tails too, and the bound for sums against what it must cover.
#include <gtest/gtest.h>

#include <cmath>

#include "Binomial.hpp"
#include "exact/laws/Tails.hpp"

namespace {

TEST(Tails, BinomialTailsAreTheirTermsSummed) {
    struct Case {
        int n;
        double p;
    };
    for (const Case& c : {Case{10, 0.3}, Case{999, 0.5}, Case{999, 0.955}, Case{100000, 0.0000631}}) {
        double below = 0;
        for (int k = 0; k <= c.n; ++k) {
            below += binomialTerm(c.n, c.p, k);
            const double atMost = exact::binomialAtMost(c.n, c.p, k);
            const double atLeast = exact::binomialAtLeast(c.n, c.p, k + 1);
            ASSERT_NEAR(atMost, std::min(below, 1.0), 1e-9 * std::max(below, 1e-300) + 1e-12) << c.n << " " << k;
            ASSERT_NEAR(atMost + atLeast, 1, 1e-9) << c.n << " " << k;
            if (below > 1 - 1e-12 && k > c.n * c.p + 50) break;
        }
    }
}

TEST(Tails, FarTailsKeepTheirSize) {
    // 10 heads in 10 tosses; 900 wins of 999 at an even chance, about
    // 10^-162, and not 0.
    EXPECT_NEAR(exact::binomialAtLeast(10, 0.5, 10), 1.0 / 1024, 1e-15);
    double terms = 0;
    for (int k = 999; k >= 900; --k) terms += binomialTerm(999, 0.5, k);
    const double far = exact::binomialAtLeast(999, 0.5, 900);
    EXPECT_GT(far, 1e-170);
    EXPECT_NEAR(far / terms, 1, 1e-9);
    EXPECT_EQ(exact::binomialAtLeast(999, 0.5, 0), 1);
    EXPECT_EQ(exact::binomialAtMost(999, 0.5, 999), 1);
    EXPECT_EQ(exact::binomialAtLeast(999, 0.5, 1000), 0);
}

TEST(Tails, TheBoundForSumsCoversTheNormalTailAndItsSteps) {
    // Far beyond the normal law's 1e-9 at 6.1 sd when the steps are small;
    // wider when a single term can move the sum much.
    EXPECT_GT(exact::boundedSumTail(1, 0.001, 6.1), 1e-9);
    EXPECT_LT(exact::boundedSumTail(1, 0.001, 7), 1e-9);
    EXPECT_GT(exact::boundedSumTail(1, 1, 7), exact::boundedSumTail(1, 0.001, 7));
    EXPECT_EQ(exact::boundedSumTail(1, 1, 0), 1);
}

}  // namespace
