// Every seven-card hand through the standard judge, against the published
// counts of each category and against the judge before its tables.
#include <gtest/gtest.h>

#include <array>
#include <ios>

#include "ReferenceStandardJudge.hpp"
#include "exact/judges/StandardJudge.hpp"

namespace {

using exact::CardMask;

// Calls `visit` with every hand of seven distinct cards, as a mask.
template <typename Visit>
void forEverySevenCardHand(Visit visit) {
    const auto bit = [](int card) { return exact::cardBit(card); };
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b) {
            const CardMask two = bit(a) | bit(b);
            for (int c = b + 1; c < 52; ++c) {
                const CardMask three = two | bit(c);
                for (int d = c + 1; d < 52; ++d) {
                    const CardMask four = three | bit(d);
                    for (int e = d + 1; e < 52; ++e) {
                        const CardMask five = four | bit(e);
                        for (int f = e + 1; f < 52; ++f) {
                            const CardMask six = five | bit(f);
                            for (int g = f + 1; g < 52; ++g) visit(six | bit(g));
                        }
                    }
                }
            }
        }
    }
}

TEST(StandardJudgeLong, EverySevenCardHandAsTheReferencesCountThem) {
    std::array<long, exact::standard::categoryCount> counted{};
    long royal = 0;
    forEverySevenCardHand([&](CardMask hand) {
        const auto value = exact::standard::handValue(hand);
        const int category = exact::standard::categoryOf(value);
        ++counted[static_cast<std::size_t>(category)];
        royal += category == exact::standard::StraightFlush && (value & 0xF) == 10 ? 1 : 0;
    });
    // High card up to straight flush, the royal flushes among the last.
    const std::array<long, exact::standard::categoryCount> published = {
        23294460, 58627800, 31433400, 6461620, 6180020, 4047644, 3473184, 224848, 37260 + 4324};
    EXPECT_EQ(counted, published);
    EXPECT_EQ(royal, 4324);
}

TEST(StandardJudgeLong, EverySevenCardHandAsTheJudgeBeforeItsTables) {
    long hands = 0;
    long differ = 0;
    CardMask first = 0;
    forEverySevenCardHand([&](CardMask hand) {
        ++hands;
        if (exact::standard::handValue(hand) != reference::standardValue(hand) && differ++ == 0) first = hand;
    });
    EXPECT_EQ(hands, 133784560);
    EXPECT_EQ(differ, 0) << "first at the mask " << std::hex << first;
}

}  // namespace
