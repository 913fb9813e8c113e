// The hands versus takes as typed: cards, classes, ranges and weights, the
// pairs and shares each form stands for, and a refusal for each malformed
// form that says what would be understood.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "exact/tables/HandRanges.hpp"

namespace {

using exact::internal::readRange;

// Turns text into card indices for the tests below. A refused text is reported with EXPECT_EQ,
// which does not stop the test, so the caller still gets whatever was read; the text in the
// message tells which call it was.
std::vector<int> cards(const std::string& text) {
    const exact::internal::CardsRead read = exact::internal::readCards(text);
    EXPECT_EQ(read.error, "") << text;
    return read.cards;
}

TEST(HandRanges, CardsInEitherForm) {
    // The vectors are compared in order, so both notations, rank before suit and suit before rank,
    // must give the same cards in the order typed.
    EXPECT_EQ(cards("AsKd7h"), cards("SA,DK,H7"));
    // Three spellings of the one ten of hearts. The result holds it three times: reading cards
    // keeps repeats, and a hand such as AsAs is refused only when it is read as a range.
    EXPECT_EQ(cards("Th 10h H10"), std::vector<int>(3, cards("Th")[0]));
    // The two ends of the deck's numbering. A card's index modulo 13, plus 2, is its number: index
    // 0 gives 2, and 51 = 3 * 13 + 12 gives 14, the ace.
    EXPECT_EQ(cards("2c"), std::vector<int>{0});
    EXPECT_EQ(cards("HA"), std::vector<int>{51});
    // Ranks and suits in either case.
    EXPECT_EQ(cards("AH KD"), cards("Ah Kd"));
    EXPECT_EQ(cards("AsKH"), cards("AsKh"));
    // C9 inside this text is itself a card in the suit-first form; the reading must still be Tc
    // and then 9s.
    EXPECT_EQ(cards("TC9S"), cards("Tc9s"));
    EXPECT_EQ(cards("askd th"), cards("AsKd Th"));
    // AsK ends on a rank without its suit, and S1 has no such rank. SA is read above but sa is
    // refused, so the suit-first form has to be in capitals.
    for (const char* wrong : {"Zz", "A", "Ax", "S1", "AsK", "sa"})
        EXPECT_NE(exact::internal::readCards(wrong).error, "") << wrong;
}

// The pairs a range holds, and the combinations they count: each pair its
// share.
struct Counted {
    // Entries in the range, whatever their weight: 6 for QQ@50.
    std::size_t pairs;
    // The sum of the shares, where a pair of full weight adds 1: 6 * 0.5 = 3 for QQ@50.
    double combinations;
};

// Reads a range that must be accepted and measures it both ways, so a test can tell a pair that
// was dropped from one that was only weighted down.
Counted counted(const std::string& text) {
    const exact::internal::RangeRead read = readRange(text);
    EXPECT_EQ(read.error, "") << text;
    const auto& range = read.range;
    // Empty shares mean that every pair counts fully. Otherwise there is one share for each pair,
    // and the two sizes have to agree.
    if (!range.shares.empty()) {
        EXPECT_EQ(range.shares.size(), range.pairs.size()) << text;
    }
    // The start value is 0.0 and not 0 because std::accumulate sums in the type of its start
    // value: as an int, a running total of 0 + 0.5 would be cut back to 0 at each step.
    const double combinations = range.shares.empty() ? static_cast<double>(range.pairs.size())
                                                     : std::accumulate(range.shares.begin(), range.shares.end(), 0.0);
    return {range.pairs.size(), combinations};
}

TEST(HandRanges, FormsAndTheCombinationsTheyCount) {
    // The counts follow from four suits: a suited class has 4 pairs, an offsuit one 4 * 3 = 12,
    // both together 16, and a pair 4 * 3 / 2 = 6. So TT+ is five ranks of 6, or 30; Ax is twelve
    // ranks of 16, or 192; random is 52 * 51 / 2 = 1326. With +, the second rank climbs to just
    // below the first: K9s+ is 9, T, J and Q, or 16. In 22-55,AQs-A8s,QQ@50 the pairs are 24 + 20
    // + 6 = 50 and the combinations 24 + 20 + 3 = 47.
    const std::vector<std::pair<std::string, Counted>> forms = {
        {"AsKs", {1, 1}},
        {"SA,SK", {1, 1}},
        {"AKs", {4, 4}},
        {"AKo", {12, 12}},
        {"AK", {16, 16}},
        {"KA", {16, 16}},
        {"TT", {6, 6}},
        {"TT+", {30, 30}},
        {"22+", {78, 78}},
        {"A2s+", {48, 48}},
        {"K9s+", {16, 16}},
        {"KQo+", {12, 12}},
        {"random", {1326, 1326}},
        // Dash ranges, either end first.
        {"22-55", {24, 24}},
        {"55-22", {24, 24}},
        {"99-22", {48, 48}},
        {"TT-TT", {6, 6}},
        {"AQs-A8s", {20, 20}},
        {"A8s-AQs", {20, 20}},
        {"A5s-A4s", {8, 8}},
        {"KTo-K7o", {48, 48}},
        {"AQ-A8", {80, 80}},
        // x: every other rank.
        {"Ax", {192, 192}},
        {"Axs", {48, 48}},
        {"Axo", {144, 144}},
        {"Kx", {192, 192}},
        {"2xs", {48, 48}},
        // Weights: each pair counted with its share.
        {"QQ@50", {6, 3}},
        {"AKs@25", {4, 1}},
        {"QQ@12.5", {6, 0.75}},
        {"QQ@100", {6, 6}},
        {"AsKs@50", {1, 0.5}},
        {"TT+@50", {30, 15}},
        {"22-55@25", {24, 6}},
        {"Axs@50", {48, 24}},
        {"QQ@0,KK", {6, 6}},
        // Lower case, and blanks around the items.
        {"aks", {4, 4}},
        {"tt+", {30, 30}},
        {"ax", {192, 192}},
        {"a5s-a4s", {8, 8}},
        {"kTO-k7O", {48, 48}},
        {"asks", {1, 1}},
        {"RANDOM", {1326, 1326}},
        {"AKs, QQ", {10, 10}},
        {" AKs ,  QQ ", {10, 10}},
        {"QQ @ 50", {6, 3}},
        // Lists of forms.
        {"KQo,QJs", {16, 16}},
        {"AsKs,QQ", {7, 7}},
        {"22-55,AQs-A8s,QQ@50", {50, 47}},
        // A pair in two items counts once, at the one weight they give it.
        {"AA,AA", {6, 6}},
        {"TT+,AA", {30, 30}},
        {"22-55,33", {24, 24}},
        {"Ax,AsKs,KK", {198, 198}},
        {"AKs@25,AsKs@25", {4, 1}},
        {"QQ@50,QQ@50,KK", {12, 9}},
        // Lists of two-card hands only.
        {"AsKs,AsQs", {2, 2}},
        {"AsKs,QdQc,KsAs", {2, 2}},
        {"AhKD,AS9s", {2, 2}},
        {"AsKs, QsJs", {2, 2}},
    };
    for (const auto& [text, expected] : forms) {
        const Counted read = counted(text);
        EXPECT_EQ(read.pairs, expected.pairs) << text;
        EXPECT_DOUBLE_EQ(read.combinations, expected.combinations) << text;
    }
}

// Forms that name the same pairs as a plainer list of classes.
TEST(HandRanges, FormsAsThePlainClassesTheyStandFor) {
    // Only the pairs are compared, which is why QQ@50 may stand beside QQ. Kxo needs AKo added to
    // its plain form because K2o+ stops at KQo, while x also takes the rank above the king.
    const std::vector<std::pair<std::string, std::string>> same = {
        {"SA,SK", "AsKs"},
        {"22-55", "22,33,44,55"},
        {"99-22", "22-99"},
        {"A5s-A4s", "A4s,A5s"},
        {"KTo-K7o", "K7o,K8o,K9o,KTo"},
        {"QAs-8As", "AQs-A8s"},
        {"AQ-A8", "AQs-A8s,AQo-A8o"},
        {"Ax", "A2+"},
        {"Axs", "A2s+"},
        {"Kxo", "K2o+,AKo"},
        {"2x", "32,42,52,62,72,82,92,T2,J2,Q2,K2,A2"},
        {"aqs-a8s", "AQs-A8s"},
        {"Kd Ks", "KsKd"},
        {"QQ@50", "QQ"},
    };
    for (const auto& [form, plain] : same) {
        const exact::internal::RangeRead read = readRange(form);
        // Checked before the pairs, since two refused texts could otherwise match by both leaving
        // nothing.
        EXPECT_EQ(read.error, "") << form;
        // The pairs themselves are compared, not their number: 22-55 and 33-66 both hold 24.
        EXPECT_EQ(read.range.pairs, readRange(plain).range.pairs) << form;
    }
}

TEST(HandRanges, EachPairItsShare) {
    // One item of each sort: weighted, unweighted, a single hand with a fractional weight, and a
    // weight of 0. KK has no weight of its own and keeps the full share although its neighbours
    // are weighted.
    const exact::internal::HoleRange range = readRange("QQ@50,KK,AsKs@12.5,AdKd@0").range;
    const auto share = [&](const std::string& pair) {
        const std::vector<int> two = cards(pair);
        // The lookup is made with the lower index first, so the two cards are put in order here
        // and a test may name them either way round.
        return range.shareOf(std::min(two[0], two[1]), std::max(two[0], two[1]));
    };
    // The shares 0.5 and 0.125 are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ(share("QsQh"), 0.5);
    EXPECT_EQ(share("KcKd"), 1);
    EXPECT_EQ(share("AsKs"), 0.125);
    // Not in the range, or of weight 0: left out.
    EXPECT_EQ(share("AdKd"), 0);
    // Jacks are in no item at all; asking for such a pair gives 0 and is no error.
    EXPECT_EQ(share("JsJh"), 0);
    // Six queens, six kings and AsKs make 13; AdKd, at weight 0, is not stored.
    EXPECT_EQ(range.pairs.size(), 13u);
    // Without weights every pair counts fully.
    EXPECT_TRUE(readRange("QQ,KK@100").range.shares.empty());
    // With no shares stored, the lookup must still answer 1 for a pair in the range. Clubs come
    // before diamonds in the numbering, so these two cards are already in order.
    EXPECT_EQ(readRange("QQ").range.shareOf(cards("Qc")[0], cards("Qd")[0]), 1);
}

// Each malformed form refused in one line that names the item and says
// what would be understood.
TEST(HandRanges, EachMalformedFormRefusedWithWhatWouldBeUnderstood) {
    // The messages are compared whole, so a change of wording has to be made here too. A fault
    // within one item names that item, as Qd in AsKs,Qd; a fault of the list, such as an empty
    // item, names the whole text. An item without a weight counts as 100%, and 0% counts as a
    // weight given, so AA@0,AsAh conflicts. The advice is built from the input where it can be:
    // K8o-AQo suggests K8o-KQo, but KQs-AKs gets a fixed example, as keeping its king would give
    // KKs, a pair.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"", "an empty hand: two cards, a class or a range, as AsKs, AKs, TT+, 22-55, AQs-A8s, Ax or QQ@50"},
        {"XY", "XY: no rank Y (ranks 23456789TJQKA, x for any other)"},
        {"A", "A: no hand, class or range (as AsKs, AKs, TT+, 22-55, AQs-A8s, Ax or QQ@50)"},
        {"AKQJ", "AKQJ: no hand, class or range (as AsKs, AKs, TT+, 22-55, AQs-A8s, Ax or QQ@50)"},
        {"A1s", "A1s: no rank 1 (ranks 23456789TJQKA, x for any other)"},
        // Two cards.
        {"AsKsQs", "AsKsQs: a hand is two cards, not 3; a list of hands takes commas, as AsKs,QsJs"},
        {"AsKs QsJs", "AsKs QsJs: a hand is two cards, not 4; a list of hands takes commas, as AsKs,QsJs"},
        {"AsAs", "AsAs: a hand is two different cards"},
        {"AsKs,Qd", "Qd: a hand is two cards, not 1"},
        {"AsKs,AsAs", "AsAs: a hand is two different cards"},
        {"AsKs+", "AsKs+: + follows a class: AKs+"},
        // Classes.
        {"AKx", "AKx: after two ranks s (one suit) or o (two): AKs, AKo or AK"},
        {"AKso", "AKso: no hand, class or range (as AsKs, AKs, TT+, 22-55, AQs-A8s, Ax or QQ@50)"},
        {"AAs", "AAs: a pair has no s or o: AA"},
        {"ttO+", "ttO+: a pair has no s or o: TT+"},
        {"K9z+", "K9z+: after two ranks s (one suit) or o (two): K9s+, K9o+ or K9+"},
        // x.
        {"xA", "xA: x comes second: Ax"},
        {"xKs", "xKs: x comes second: Kxs"},
        {"xx", "xx: x stands for the second rank only; any two cards: random"},
        {"Ax+", "Ax+: x takes no +: Ax is every other rank"},
        {"Ax-A2", "Ax-A2: x takes no dash range: Ax is every other rank"},
        // Dash ranges.
        {"TT-", "TT-: a dash range joins two classes, as 22-55 or AQs-A8s"},
        {"-55", "-55: a dash range joins two classes, as 22-55 or AQs-A8s"},
        {"22-55-77", "22-55-77: a dash range joins two classes, as 22-55 or AQs-A8s"},
        {"22+-55", "22+-55: a dash range joins two classes, as 22-55 or AQs-A8s, without +"},
        {"AQs-K8s", "AQs-K8s: a dash range keeps its first card: AQs-A8s"},
        {"K8o-AQo", "K8o-AQo: a dash range keeps its first card: K8o-KQo"},
        {"KQs-AKs", "KQs-AKs: a dash range keeps its first card, as AQs-A8s"},
        {"AQs-A8o", "AQs-A8o: a dash range keeps its suits: AQs-A8s"},
        {"AQ-A8s", "AQ-A8s: a dash range keeps its suits: AQ-A8"},
        {"22-A5s", "22-A5s: a dash range joins two pairs or two classes of one higher rank, as 22-55 or AQs-A8s"},
        {"AsKs-QsJs", "AsKs-QsJs: a dash range joins classes, not cards; a list of hands: AsKs,QsJs"},
        {"22-5Z", "22-5Z: no rank Z (ranks 23456789TJQKA, x for any other)"},
        // Weights.
        {"QQ@", "QQ@: a weight is a percentage from 0 to 100, as QQ@50"},
        {"QQ@150", "QQ@150: a weight is a percentage from 0 to 100, as QQ@50"},
        {"QQ@-5", "QQ@-5: a weight is a percentage from 0 to 100, as QQ@50"},
        {"QQ@50%", "QQ@50%: a weight is a percentage from 0 to 100, as QQ@50"},
        {"QQ@1e2", "QQ@1e2: a weight is a percentage from 0 to 100, as QQ@50"},
        {"QQ@5.0.1", "QQ@5.0.1: a weight is a percentage from 0 to 100, as QQ@50"},
        {"QQ@50@20", "QQ@50@20: a weight is a percentage from 0 to 100, as QQ@50"},
        {"AK,@50", "@50: a weight follows a hand, as QQ@50"},
        {"AA@0", "AA@0: every weight is 0, no pair to deal"},
        {"AA@0,KK@0", "AA@0,KK@0: every weight is 0, no pair to deal"},
        // A pair given two weights.
        {"QQ@50,QdQc", "QdQc: QdQc is given 50% and 100%; give each pair one weight"},
        {"Ax@20,AK@30", "AK@30: AcKc is given 20% and 30%; give each pair one weight"},
        {"AA@0,AsAh", "AsAh: AsAh is given 0% and 100%; give each pair one weight"},
        // Lists.
        {"AK,", "AK,: nothing after the last comma; a list with blanks is one argument, in quotes: \"AKs, QQ\""},
        {"AK,,QQ", "AK,,QQ: an empty item; items are separated by one comma"},
        {",AK", ",AK: an empty item; items are separated by one comma"},
        {"random,AA", "random: random stands alone, with no weight and no other item"},
        {"random@50", "random@50: random stands alone, with no weight and no other item"},
        {"AK,Ax-A2", "Ax-A2: x takes no dash range: Ax is every other rank"},
    };
    for (const auto& [text, error] : refused) {
        // Read directly and not through counted, which expects an empty error.
        const exact::internal::RangeRead read = readRange(text);
        EXPECT_EQ(read.error, error) << text;
    }
}

}  // namespace
