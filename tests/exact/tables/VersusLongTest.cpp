// The Monte Carlo estimate of a matchup whose ranges weight their pairs:
// its standard error against the spread of repeated estimates.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "exact/tables/Versus.hpp"

namespace {

// Each deal weighs its pairs' shares and the choices its ranges had, so the
// error comes from the linearised ratio of the weighted sums rather than
// from the plain formula; 20 estimates spread as it says. Their standard
// deviation s over the true error sigma: 19 s^2 / sigma^2 is chi-square
// with 19 degrees of freedom, below 0.4 or above 1.8 a few times in a
// million.
TEST(VersusLong, AWeightedEstimateSpreadsAsItsErrorSays) {
    exact::internal::Matchup matchup;
    matchup.game = exact::RuleSet::These;
    for (const char* hand : {"KK@10,QQ", "AK@2,AQ", "AA,KK@20"})
        matchup.hands.push_back(exact::internal::readRange(hand).range);
    matchup.board = exact::internal::readCards("9c8d").cards;
    const exact::internal::MatchupOdds exact = exact::internal::matchupOdds(matchup);
    ASSERT_TRUE(exact.exact);
    constexpr int runs = 20;
    for (const std::size_t mostListed : {exact::internal::listedDeals, std::size_t{0}}) {
        SCOPED_TRACE(mostListed);
        std::vector<double> equities;
        double errors = 0;
        for (int run = 0; run < runs; ++run) {
            const exact::internal::MatchupOdds estimate = exact::internal::sampledOdds(matchup, mostListed);
            equities.push_back(estimate.seats[1].equity);
            errors += estimate.seats[1].error;
        }
        double mean = 0;
        for (const double equity : equities) mean += equity / runs;
        double squares = 0;
        for (const double equity : equities) squares += (equity - mean) * (equity - mean);
        const double spread = std::sqrt(squares / (runs - 1));
        const double error = errors / runs;
        EXPECT_GT(spread / error, 0.4) << spread << " " << error;
        EXPECT_LT(spread / error, 1.8) << spread << " " << error;
        EXPECT_NEAR(mean, exact.seats[1].equity, 6 * error / std::sqrt(runs));
    }
}

}  // namespace
