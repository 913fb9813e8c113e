// A sample of the seven-card hands of the deck through the deal's
// deck-position judge, against Score::calculate for the same cards and
// against the rules scanned literally over them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Cards.hpp"
#include "DeckHandSupport.hpp"
#include "ReferenceRules.hpp"

namespace {

TEST(DeckHand, SevenCardHandsJudgeAsTheEvaluatorDoes) {
    // Every 97th of the C(52,7) = 133784560 hands in lexicographic order,
    // about 1.4 million: a prime step, so that the sample runs across all
    // positions of every card.
    constexpr long step = 97;
    BothJudges judges;
    std::map<std::string, long> counted;
    long next = 0;
    long sampled = 0;
    int unlikeTheRules = 0;
    forEachCombination(7, [&](const holdem::internal::DeckPosition* positions) {
        if (next++ % step != 0) return;
        ++sampled;
        const std::string& name = judges.judge(positions, 7);
        ++counted[name];
        const std::string expected = reference::referenceHand(judges.cards()).first;
        if (name != expected && ++unlikeTheRules <= 5) {
            std::string codes;
            for (const auto& code : codesOf(judges.cards())) codes += code + " ";
            ADD_FAILURE() << codes << ": " << name << ", the rules say " << expected;
        }
    });
    EXPECT_EQ(unlikeTheRules, 0);
    EXPECT_EQ(next, 133784560);
    EXPECT_EQ(sampled, (133784560 + step - 1) / step);
    EXPECT_EQ(judges.mismatches(), 0);
    // The sample reaches every hand name, so every rule was compared where it
    // holds.
    for (const auto& name : handNames) EXPECT_GT(counted[name], 0) << name;
}

}  // namespace
