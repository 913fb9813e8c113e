// One flop's and one board's counts against the same deals judged by the
// engine's Score, pair by pair; the board classes' weights against the deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Score.hpp"
#include "exact/walks/Enumerations.hpp"
#include "exact/walks/Parallel.hpp"

namespace {

// scorePairs fills first below second. A rank of 0 means that rankNamed did not know the hand's
// name, and points is what decides which of two hands wins.
struct ScoredPair {
    int first;
    int second;
    int rank;
    double points;
};

// Score gives its hand by name and the tallies are indexed by rank, so the name is looked up among
// ranks 1 to rankCount. A name found nowhere gives 0, which tallyOf would count in slot 0, apart
// from the named ranks.
int rankNamed(const std::string& name) {
    for (int rank = 1; rank <= exact::rankCount; ++rank) {
        if (exact::rankName(rank) == name) return rank;
    }
    return 0;
}

// Every hole pair beside the community cards, judged by Score.
std::vector<ScoredPair> scorePairs(const std::vector<int>& community) {
    std::vector<Card> communityCards;
    exact::CardMask used = 0;
    for (const int card : community) {
        communityCards.push_back(exact::cardOf(card));
        used |= exact::cardBit(card);
    }
    std::vector<ScoredPair> pairs;
    for (int a = 0; a < exact::deckSize; ++a) {
        for (int b = a + 1; b < exact::deckSize; ++b) {
            // Both cards must be off the board. A flop leaves 49 cards and so 1176 pairs, a full
            // board 47 cards and 1081 pairs.
            if ((used & (exact::cardBit(a) | exact::cardBit(b))) != 0) continue;
            // A new Score for each pair, so that no cards or result carry over from the pair
            // before.
            Score score;
            score.setPlayerCards({exact::cardOf(a), exact::cardOf(b)});
            score.setCommunityCards(communityCards);
            score.calculate();
            pairs.push_back({a, b, rankNamed(score.handName), score.points});
        }
    }
    return pairs;
}

// The two cards within a pair already differ, so four comparisons across the pairs settle whether
// both can be dealt at once.
bool disjoint(const ScoredPair& x, const ScoredPair& y) {
    return x.first != y.first && x.first != y.second && x.second != y.first && x.second != y.second;
}

// The tally of the pairs, deal by deal: seat 1's pair x, seat 2's pair y.
exact::PairTally tallyOf(const std::vector<ScoredPair>& pairs) {
    exact::PairTally tally;
    for (const ScoredPair& x : pairs) {
        // Counted in the outer loop, once per hole pair, while the two tallies below count deals
        // of two pairs.
        tally.pairs[static_cast<std::size_t>(x.rank)] += 1;
        for (const ScoredPair& y : pairs) {
            if (!disjoint(x, y)) continue;
            // Deals are ordered: x against y and y against x both come up, so two disjoint pairs
            // of one rank add 2 here.
            if (x.rank == y.rank) tally.bothSame[static_cast<std::size_t>(x.rank)] += 1;
            // A running tally: a deal counts at the higher of its two rank numbers and at every
            // one above. Ranks 2 and 4 add to slots 4, 5 and so on up to rankCount, but not to 2
            // or 3.
            for (int rank = std::max(x.rank, y.rank); rank <= exact::rankCount; ++rank) {
                tally.bothAtMost[static_cast<std::size_t>(rank)] += 1;
            }
        }
    }
    return tally;
}

exact::CardMask maskOf(const std::vector<int>& cards) {
    exact::CardMask mask = 0;
    for (const int card : cards) mask |= exact::cardBit(card);
    return mask;
}

int indexOf(const char* code) { return exact::cardIndex(Card(code)); }

// EXPECT rather than ASSERT, so one call reports each of the three tallies that differs.
void expectSameTally(const exact::PairTally& counted, const exact::PairTally& expected) {
    EXPECT_EQ(counted.pairs, expected.pairs);
    EXPECT_EQ(counted.bothSame, expected.bothSame);
    EXPECT_EQ(counted.bothAtMost, expected.bothAtMost);
}

TEST(Enumerations, OneFlopsWinsAndTallyAsScoreJudgesEveryDeal) {
    // A plain flop, and one where royal and straight flushes come with the
    // right pair.
    for (const auto& codes : {std::vector<const char*>{"C2", "D7", "SK"}, {"H10", "HJ", "HQ"}}) {
        std::vector<int> flop;
        for (const char* code : codes) flop.push_back(indexOf(code));
        const std::vector<ScoredPair> pairs = scorePairs(flop);
        // Indexed by pairIndex like the counts under test, so the two arrays can be compared
        // whole. Pairs that touch the flop are never visited and stay at 0.
        std::array<std::int64_t, exact::internal::pairCount> wins{};
        for (const ScoredPair& x : pairs) {
            for (const ScoredPair& y : pairs) {
                // Strictly more points, so a tie is no win for either side. Only x is credited, as
                // y gets its own wins when the loops reach the two the other way round.
                if (disjoint(x, y) && x.points > y.points)
                    ++wins[static_cast<std::size_t>(exact::internal::pairIndex(x.first, x.second))];
            }
        }
        exact::internal::FlopCounts counts;
        exact::internal::addFlop(maskOf(flop), exact::RuleSet::These, counts);
        EXPECT_EQ(counts.wins, wins) << codes[0];
        expectSameTally(counts.tally, tallyOf(pairs));
    }
}

// A flop counted once for all its relabellings of the kinds gives what
// counting each of them gives: three kinds, two kinds with a pair, one kind.
TEST(Enumerations, OneFlopForAllItsRelabellingsCountsEachOfThem) {
    for (const auto& codes : {std::vector<const char*>{"C2", "D7", "SK"}, {"C5", "D5", "S9"}, {"H10", "HJ", "HQ"}}) {
        std::vector<exact::CardMask> images;
        // Must start in ascending order: next_permutation returns false once it wraps round to
        // that order, so the loop body runs for all 24 relabellings.
        std::array<int, 4> kinds{0, 1, 2, 3};
        do {
            exact::CardMask image = 0;
            for (const char* code : codes) {
                const int card = indexOf(code);
                // Cards are numbered 13 to a kind, so card / 13 is the kind to exchange and card %
                // 13 the number to keep. Card 14 with kind 1 sent to 3 becomes 3 * 13 + 1 = 40.
                image |= exact::cardBit(kinds[static_cast<std::size_t>(card / 13)] * 13 + card % 13);
            }
            // Different relabellings can give the same flop, which must count once. C2,D7,SK has
            // 24 images, C5,D5,S9 has 12, as exchanging the two fives' kinds changes nothing, and
            // H10,HJ,HQ has 4.
            if (std::find(images.begin(), images.end(), image) == images.end()) images.push_back(image);
        } while (std::next_permutation(kinds.begin(), kinds.end()));
        exact::internal::FlopCounts each;
        exact::CardMask counted = 0;
        for (const exact::CardMask image : images) {
            exact::internal::addFlop(image, exact::RuleSet::These, each);
            // Every image goes into the same counts, and the one with a weight is kept to stand
            // for the whole class in addFlopSet.
            if (exact::internal::boardWeight(image) != 0) counted = image;
        }
        // Stops here if no image had a weight, since addFlopSet would otherwise be asked about an
        // empty set of cards.
        ASSERT_NE(counted, 0U) << codes[0];
        EXPECT_EQ(exact::internal::boardWeight(counted), static_cast<std::int64_t>(images.size()));
        exact::internal::FlopCounts once;
        exact::internal::addFlopSet(counted, exact::RuleSet::These, once);
        EXPECT_EQ(once.wins, each.wins) << codes[0];
        expectSameTally(once.tally, each.tally);
    }
}

TEST(Enumerations, OneBoardsTallyAsScoreJudgesEveryDeal) {
    const std::vector<int> board = {indexOf("C5"), indexOf("D5"), indexOf("S5"), indexOf("H10"), indexOf("HJ")};
    exact::PairTally tally;
    // The weight 3 must multiply every count, as if the board had been added three times. A weight
    // of 1 would not show whether it is applied.
    exact::internal::addBoard(maskOf(board), exact::RuleSet::These, 3, tally);
    exact::PairTally expected = tallyOf(scorePairs(board));
    // Slot 0 is scaled too, as whole arrays are compared afterwards.
    for (std::size_t rank = 0; rank <= exact::rankCount; ++rank) {
        expected.pairs[rank] *= 3;
        expected.bothSame[rank] *= 3;
        expected.bothAtMost[rank] *= 3;
    }
    expectSameTally(tally, expected);
}

TEST(Enumerations, BoardClassesWeighEveryBoardOnce) {
    std::int64_t boards = 0;
    std::int64_t classes = 0;
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b) {
            for (int c = b + 1; c < 52; ++c) {
                for (int d = c + 1; d < 52; ++d) {
                    for (int e = d + 1; e < 52; ++e) {
                        // The nested loops keep a < b < c < d < e, so each set of five comes up
                        // once. Its weight is the size of its class if it stands for the class and
                        // 0 if not.
                        const std::int64_t weight = exact::internal::boardWeight(maskOf({a, b, c, d, e}));
                        boards += weight;
                        classes += weight != 0 ? 1 : 0;
                    }
                }
            }
        }
    }
    // 52 choose 5: the weights of the sets that stand for their classes must add up to every
    // board, none left out or counted twice.
    EXPECT_EQ(boards, 2598960);
    EXPECT_EQ(classes, 134459);  // the five-card sets apart from a relabelling of the kinds
    // Five clubs: the four kinds give four boards; the same in diamonds is
    // counted with them.
    EXPECT_EQ(exact::internal::boardWeight(maskOf({0, 1, 2, 3, 4})), 4);
    EXPECT_EQ(exact::internal::boardWeight(maskOf({13, 14, 15, 16, 17})), 0);
}

TEST(Enumerations, PairIndicesNumberEveryPairOnce) {
    std::vector<int> seen(exact::internal::pairCount);
    for (int a = 0; a < 52; ++a) {
        for (int b = 0; b < 52; ++b) {
            if (a == b) continue;
            // Here b runs over the whole deck, so each pair comes up in both orders and must get
            // one index for both.
            const int index = exact::internal::pairIndex(a, b);
            // The range is asserted before the index is used on seen, where a wrong one would
            // write outside the vector.
            ASSERT_GE(index, 0);
            ASSERT_LT(index, exact::internal::pairCount);
            EXPECT_EQ(index, exact::internal::pairIndex(b, a));
            seen[static_cast<std::size_t>(index)] += 1;
        }
    }
    // Two visits to every index also rule out gaps: 52 * 51 = 2652 visits at two each fill exactly
    // 1326 indices.
    for (const int times : seen) EXPECT_EQ(times, 2);
}

// The enumerations' tasks, one per card, each run once and only once
// whatever the number of threads.
TEST(Enumerations, EveryTaskRunsOnceAndTheResultsAddUp) {
    // The 60 slots are more than the 52 tasks of the largest run, so the slots past the last task
    // can be checked to stay 0. A new Runs is all zeros and adds nothing when merged.
    struct Runs {
        std::vector<int> times = std::vector<int>(60);
    };
    // With 0 tasks the result must still be a Runs of 60 zeros, as the loop below reads its size.
    for (const int tasks : {0, 1, 3, 52}) {
        SCOPED_TRACE(tasks);
        const Runs runs = exact::internal::inParallel<Runs>(
            tasks, [](int task, Runs& result) { result.times.at(static_cast<std::size_t>(task)) += 1; },
            [](Runs& total, const Runs& part) {
                for (std::size_t i = 0; i < total.times.size(); ++i) total.times[i] += part.times[i];
            });
        for (std::size_t task = 0; task < runs.times.size(); ++task)
            EXPECT_EQ(runs.times[task], static_cast<int>(task) < tasks ? 1 : 0) << "task " << task;
    }
}

}  // namespace
