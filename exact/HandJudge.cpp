/*
 * Ranks a set of cards from 1 (high card) to 10 (royal flush) and turns the rank and a seat's two
 * card numbers into points that can be compared. A hand is a bit mask with one 16-bit lane per
 * kind, in which bit 0 is the 2 and bit 12 the ace. judge works on the lanes with bit operations,
 * and pointOrder replaces the floating-point points by integers in the same order.
 */
#include "exact/HandJudge.hpp"

#include <algorithm>
#include <bit>
#include <vector>

namespace exact {

namespace {

constexpr CardMask laneMask = 0x1FFF;
constexpr CardMask royalRun = CardMask{0x1F} << 8;  // numbers 10 to 14

constexpr const char* kindLetters[] = {"C", "D", "S", "H"};
constexpr const char* valueTexts[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};

constexpr std::string_view rankNames[] = {"HighCard", "OnePair",   "TwoPair",     "ThreeOfAKind",  "Straight",
                                          "Flush",    "FullHouse", "FourOfAKind", "StraightFlush", "RoyalFlush"};

// Whether the 13-bit set holds five consecutive numbers. Under the written
// rules the ace is the top bit only; the wrong copy also puts it below the
// 2.
constexpr bool hasRun(CardMask numbers, Rules rules) {
    // Moves the numbers up one bit and copies the ace to bit 0: A 2 3 4 5 is 0x100F and becomes
    // 0x201F, whose low five bits are a run.
    if (rules == Rules::AceAlsoLow) numbers = (numbers << 1) | ((numbers >> 12) & 1);
    // Bit i survives only if bits i to i + 4 are all set.
    return (numbers & (numbers >> 1) & (numbers >> 2) & (numbers >> 3) & (numbers >> 4)) != 0;
}

// Per number, whether it occurs at least once, twice, three and four times
// among the four kinds' lanes.
struct NumberCounts {
    CardMask once;
    CardMask twice;
    CardMask thrice;
    CardMask four;
};

// The sets are nested: a number held three times is also in twice and once. judge has to mask it
// out when it looks for a separate pair.
constexpr NumberCounts countNumbers(CardMask c, CardMask d, CardMask s, CardMask h) {
    return {c | d | s | h, (c & d) | (c & s) | (c & h) | (d & s) | (d & h) | (s & h),
            (c & d & s) | (c & d & h) | (c & s & h) | (d & s & h), c & d & s & h};
}

// The rules that look at one kind at a time: 10, 9 or 6 when one holds,
// else 0.
int kindRank(const CardMask (&lanes)[4], Rules rules) {
    bool straightFlush = false;
    bool flush = false;
    for (const CardMask lane : lanes) {
        if ((lane & royalRun) == royalRun) return RoyalFlush;
        straightFlush = straightFlush || hasRun(lane, rules);
        // Six or seven cards of one kind are a flush only under FlushOfFiveOrMore; the other rules
        // want exactly five.
        flush = flush || std::popcount(lane) == 5 || (rules == Rules::FlushOfFiveOrMore && std::popcount(lane) > 5);
    }
    if (straightFlush) return StraightFlush;
    return flush ? Flush : 0;
}

}  // namespace

// The inverse of cardOf: D10 gives 1 * 13 + (10 - 2) = 21, and index 21 gives D10 back.
int cardIndex(const Card& card) {
    const auto kind = std::find(std::begin(kindLetters), std::end(kindLetters), card.kind) - std::begin(kindLetters);
    return static_cast<int>(kind) * numbersPerKind + (card.number - 2);
}

Card cardOf(int index) {
    return Card(std::string(kindLetters[index / numbersPerKind]) + valueTexts[index % numbersPerKind]);
}

std::string_view rankName(int rank) { return rankNames[rank - 1]; }

int judge(CardMask hand, Rules rules) {
    const CardMask lanes[4] = {hand & laneMask, (hand >> 16) & laneMask, (hand >> 32) & laneMask,
                               (hand >> 48) & laneMask};
    const int byKind = kindRank(lanes, rules);
    // A plain flush has to wait, because four of a kind and a full house rank above it.
    if (byKind > Flush) return byKind;
    const NumberCounts counts = countNumbers(lanes[0], lanes[1], lanes[2], lanes[3]);
    if (counts.four != 0) return FourOfAKind;
    // With 8 8 8 K K, twice holds both numbers and removing thrice leaves the king. With 8 8 8 K K
    // K nothing is left, so that hand needs the rule below.
    if (counts.thrice != 0 && (counts.twice & ~counts.thrice) != 0) return FullHouse;
    if (rules == Rules::TwoThreesFullHouse && std::popcount(counts.thrice) >= 2) return FullHouse;
    if (byKind == Flush) return Flush;
    if (hasRun(counts.once, rules)) return Straight;
    if (counts.thrice != 0) return ThreeOfAKind;
    if (std::popcount(counts.twice) >= 2) return TwoPair;
    return counts.twice != 0 ? OnePair : HighCard;
}

// The order of the additions matters, since the table below tells points apart by exact double
// equality. One pair with two aces gives 0.14 + 0.14 + 2 = 2.28; a high card with ace and king
// counts the ace twice, 1.41.
double pointsOf(int rank, int x, int y) {
    const double first = static_cast<double>(x) * 0.01;
    const double second = static_cast<double>(y) * 0.01;
    double points = first;
    points = second + points;
    points += rank;
    if (rank == HighCard) points += first > second ? first : second;
    return points;
}

namespace {

constexpr int numberSpan = 13;

struct PointOrderTable {
    std::array<int, std::size_t{rankCount} * numberSpan * numberSpan> order{};
    int count = 0;

    static int slot(int rank, int x, int y) { return ((rank - 1) * numberSpan + (x - 2)) * numberSpan + (y - 2); }

    PointOrderTable() {
        std::vector<double> all;
        for (int rank = HighCard; rank <= RoyalFlush; ++rank) {
            for (int x = 2; x <= 14; ++x) {
                for (int y = 2; y <= 14; ++y) all.push_back(pointsOf(rank, x, y));
            }
        }
        std::vector<double> distinct = all;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        count = static_cast<int>(distinct.size());
        // all was filled with y running fastest, then x, then rank, which is the layout slot
        // computes. Equal points find the same place in distinct and so tie.
        for (std::size_t i = 0; i < all.size(); ++i) {
            order[i] = static_cast<int>(std::lower_bound(distinct.begin(), distinct.end(), all[i]) - distinct.begin());
        }
    }
};

const PointOrderTable& pointOrderTable() {
    // Built on the first call; the language makes that initialization happen once even when
    // several threads arrive together.
    static const PointOrderTable table;
    return table;
}

}  // namespace

int pointOrder(int rank, int x, int y) {
    return pointOrderTable().order[static_cast<std::size_t>(PointOrderTable::slot(rank, x, y))];
}

int pointOrderCount() { return pointOrderTable().count; }

}  // namespace exact
