#include "exact/tables/HeadsUp.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <iomanip>
#include <random>
#include <set>
#include <string_view>

#include "CardList.hpp"
#include "Deck.hpp"
#include "exact/judges/HandJudge.hpp"
#include "exact/vocabulary/Vocabulary.hpp"
#include "exact/walks/Enumerations.hpp"
#include "exact/walks/Kept.hpp"
#include "exact/walks/Parallel.hpp"

namespace exact {

using namespace internal;

namespace {

// One deal's cards by dealing position: seat s holds positions 2s and
// 2s + 1, the flop the three after the last seat; -1 where the deck decides.
struct Layout {
    int players;
    std::vector<int> cards;
};

Layout layoutOf(const std::vector<int>& listed, int players) {
    Layout layout{players, std::vector<int>(static_cast<std::size_t>(2 * players + 3), -1)};
    for (std::size_t i = 0; i < listed.size() && i < layout.cards.size(); ++i) layout.cards[i] = listed[i];
    return layout;
}

// Whether seat 1 alone holds the highest points of a completed deal.
bool seatOneWins(const std::vector<int>& cards, int players) {
    const auto at = [&](int position) { return cards[static_cast<std::size_t>(position)]; };
    const CardMask flop = cardBit(at(2 * players)) | cardBit(at(2 * players + 1)) | cardBit(at(2 * players + 2));
    const auto points = [&](int seat) {
        const int x = at(2 * seat);
        const int y = at(2 * seat + 1);
        return pointOrder(judge(flop | cardBit(x) | cardBit(y)), numberOf(x), numberOf(y));
    };
    const int first = points(0);
    for (int seat = 1; seat < players; ++seat) {
        if (points(seat) >= first) return false;
    }
    return true;
}

// The groups of open positions (each seat's, the flop's) and the cards left.
struct OpenDeal {
    std::vector<std::vector<int>> groups;  // open positions of each group
    std::vector<int> left;                 // cards not placed, in index order
    double completions = 1;
};

OpenDeal openDeal(const Layout& layout) {
    OpenDeal open;
    CardMask used = 0;
    for (const int card : layout.cards) used |= card >= 0 ? cardBit(card) : 0;
    open.left = cardsOutside(used);
    for (int group = 0; group <= layout.players; ++group) {
        const int from = 2 * group;
        const int to = group < layout.players ? from + 2 : from + 3;
        std::vector<int> positions;
        for (int position = from; position < to; ++position) {
            if (layout.cards[static_cast<std::size_t>(position)] < 0) positions.push_back(position);
        }
        if (!positions.empty()) open.groups.push_back(positions);
    }
    auto left = static_cast<int>(open.left.size());
    for (const auto& group : open.groups) {
        open.completions *= choose(left, static_cast<int>(group.size()));
        left -= static_cast<int>(group.size());
    }
    return open;
}

// Counts seat 1's wins over every completion: each group takes a set of the
// cards left (in rising order within the group, as hole cards and the flop
// are sets).
struct Enumerator {
    const OpenDeal& open;
    std::vector<int> cards;
    std::vector<bool> taken;
    int players;
    std::int64_t wins = 0;

    void fill(std::size_t group, std::size_t slot, std::size_t from) {
        if (group == open.groups.size()) {
            wins += seatOneWins(cards, players) ? 1 : 0;
            return;
        }
        const std::vector<int>& positions = open.groups[group];
        if (slot == positions.size()) return fill(group + 1, 0, 0);
        for (std::size_t i = from; i < open.left.size(); ++i) {
            if (taken[i]) continue;
            taken[i] = true;
            cards[static_cast<std::size_t>(positions[slot])] = open.left[i];
            fill(group, slot + 1, i + 1);
            taken[i] = false;
        }
    }
};

// Random completions, `referenceDeals` in all, on a few threads, each with a
// generator seeded from the system's random source.
struct Sampled {
    std::int64_t wins = 0;
};

void sample(const Layout& layout, const OpenDeal& open, int deals, Sampled& result) {
    std::mt19937_64 generator(std::random_device{}());
    std::vector<int> cards = layout.cards;
    std::vector<int> left = open.left;
    std::vector<int> positions;
    for (const auto& group : open.groups) positions.insert(positions.end(), group.begin(), group.end());
    for (int deal = 0; deal < deals; ++deal) {
        drawOpenCards(cards, left, positions, generator);
        result.wins += seatOneWins(cards, layout.players) ? 1 : 0;
    }
}

}  // namespace

void drawOpenCards(std::vector<int>& cards, std::vector<int>& left, const std::vector<int>& positions,
                   std::mt19937_64& generator) {
    for (std::size_t i = 0; i < positions.size(); ++i) {
        std::uniform_int_distribution<std::size_t> pick(i, left.size() - 1);
        std::swap(left[i], left[pick(generator)]);
        cards[static_cast<std::size_t>(positions[i])] = left[i];
    }
}

std::vector<int> listedCards(const std::string& cardList) {
    // The distinct card codes listed, as the deck reads the list; the deck
    // puts that many cards on top, in the order it deals them.
    std::set<std::string_view> listed;
    forEachCardListPiece(cardList, [&](std::string_view piece) {
        if (isCardCode(piece)) listed.insert(piece);
    });
    const Deck deck(cardList, false);
    std::vector<int> top;
    for (std::size_t i = 0; i < listed.size(); ++i) top.push_back(cardIndex(deck.cards[i]));
    return top;
}

// Heads-up with seat 1's cards not both listed: the mean of the start
// chances over every pair seat 1 can hold.
static TableValue openStartValue(const std::vector<int>& listed) {
    const FlopCounts& counts = flopCounts();
    std::int64_t wins = 0;
    std::int64_t pairs = 0;
    for (int a = 0; a < deckSize; ++a) {
        for (int b = a + 1; b < deckSize; ++b) {
            if (!listed.empty() && a != listed[0] && b != listed[0]) continue;
            wins += counts.wins[static_cast<std::size_t>(pairIndex(a, b))];
            pairs += 1;
        }
    }
    return {2, static_cast<double>(wins) / static_cast<double>(pairs * dealsPerStart), true, 0};
}

// pointOrder by rank and the two numbers (0 for a 2), in one table, made
// on first use.
using PointTable = std::array<int, std::size_t{rankCount + 1} * numbersPerKind * numbersPerKind>;

namespace {

constinit Kept<PointTable> keptPoints;

}  // namespace

static const PointTable& pointTable() {
    return keptPoints.get([] {
        PointTable points{};
        for (int rank = HighCard; rank <= RoyalFlush; ++rank) {
            for (int x = 0; x < numbersPerKind; ++x) {
                for (int y = 0; y < numbersPerKind; ++y) {
                    const int slot = (rank * numbersPerKind + x) * numbersPerKind + y;
                    points[static_cast<std::size_t>(slot)] = pointOrder(rank, x + 2, y + 2);
                }
            }
        }
        return points;
    });
}

PairsBelow::PairsBelow(int x, int y, CardMask flop) {
    const CardMask seatOne = cardBit(x) | cardBit(y);
    const int mine = pointOrder(judge(flop | seatOne), numberOf(x), numberOf(y));
    left = cardsOutside(flop | seatOne);
    const PairJudge pairJudge(flop, RuleSet::These);
    const PointTable& points = pointTable();
    for (std::size_t i = 0; i < left.size(); ++i) {
        for (std::size_t j = i + 1; j < left.size(); ++j) {
            const int a = left[i];
            const int b = left[j];
            const int slot =
                (pairJudge.rank(a, b) * numbersPerKind + a % numbersPerKind) * numbersPerKind + b % numbersPerKind;
            if (points[static_cast<std::size_t>(slot)] >= mine) continue;
            ++count;
            ++perCard[static_cast<std::size_t>(a)];
            ++perCard[static_cast<std::size_t>(b)];
            partners[static_cast<std::size_t>(a)] |= std::uint64_t{1} << b;
            partners[static_cast<std::size_t>(b)] |= std::uint64_t{1} << a;
        }
    }
    for (const int card : left) {
        const auto c = static_cast<std::size_t>(card);
        squareSum += perCard[c] * perCard[c];
        for (const int other : left)
            partnerWeight[c] += below(card, other) ? perCard[static_cast<std::size_t>(other)] : 0;
    }
}

// Each card c left keeps perCard[c] - t(c) pairs, t(c) the four it is
// below with, so the sum of squares follows from sums over the four cards'
// partners.
std::int64_t PairsBelow::twoBelowWithout(const std::array<int, 4>& cards) const {
    std::int64_t n = count;
    std::int64_t squares = squareSum;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto r = static_cast<std::size_t>(cards[i]);
        n -= perCard[r];
        squares -= perCard[r] * perCard[r];
        // -2 m(c) t(c) over the cards kept, and t(c)^2's diagonal.
        std::int64_t partnerSum = partnerWeight[r];
        std::int64_t partnersKept = perCard[r];
        for (std::size_t j = 0; j < cards.size(); ++j) {
            if (j == i || !below(cards[i], cards[j])) continue;
            partnerSum -= perCard[static_cast<std::size_t>(cards[j])];
            partnersKept -= 1;
            if (j > i) n += 1;
        }
        squares += partnersKept - 2 * partnerSum;
        for (std::size_t j = i + 1; j < cards.size(); ++j) {
            const auto s = static_cast<std::size_t>(cards[j]);
            std::int64_t both = std::popcount(partners[r] & partners[s]);
            for (const int other : cards) both -= below(cards[i], other) && below(cards[j], other) ? 1 : 0;
            squares += 2 * both;
        }
    }
    return n * n - squares + n;
}

// Every flop beside seat 1's cards x and y.
template <typename Visit>
void forEachFlop(int x, int y, Visit visit) {
    const CardMask seatOne = cardBit(x) | cardBit(y);
    for (int a = 0; a < deckSize; ++a) {
        for (int b = a + 1; b < deckSize; ++b) {
            for (int c = b + 1; c < deckSize; ++c) {
                const CardMask flop = cardBit(a) | cardBit(b) | cardBit(c);
                if ((flop & seatOne) == 0) visit(flop);
            }
        }
    }
}

constexpr std::int64_t flopsOfFifty = 50 * 49 * 48 / 6;

// Seat 1's cards alone given, over every flop: the deals seat 2 is below
// seat 1 in, those seats 2 and 3 both are, and for five players, seats 2
// and 3 drawn at random `draws` times on each flop, seats 4 and 5 counted
// over all their pairs, with each flop's spread of those counts
// (the sum of (count - flop mean)^2 over its draws).
struct SeatOneSums {
    std::int64_t below = 0;
    std::int64_t twoBelow = 0;
    std::int64_t five = 0;
    double fiveSpread = 0;

    void add(const SeatOneSums& other) {
        below += other.below;
        twoBelow += other.twoBelow;
        five += other.five;
        fiveSpread += other.fiveSpread;
    }
};

static void sumFlops(int x, int y, int draws, int task, int tasks, SeatOneSums& sums) {
    std::mt19937_64 generator(std::random_device{}());
    std::int64_t flopIndex = 0;
    forEachFlop(x, y, [&](CardMask flop) {
        if (flopIndex++ % tasks != task) return;
        const PairsBelow pairs(x, y, flop);
        sums.below += pairs.count;
        sums.twoBelow += pairs.twoBelow();
        std::uniform_int_distribution<std::size_t> pick(0, pairs.left.size() - 1);
        std::int64_t flopSum = 0;
        double flopSquares = 0;
        for (int draw = 0; draw < draws; ++draw) {
            std::array<int, 4> cards{};
            std::uint64_t removed = 0;
            for (std::size_t i = 0; i < 4;) {
                const int card = pairs.left[pick(generator)];
                if (((removed >> card) & 1) != 0) continue;
                removed |= std::uint64_t{1} << card;
                cards[i++] = card;
            }
            const std::int64_t count =
                pairs.below(cards[0], cards[1]) && pairs.below(cards[2], cards[3]) ? pairs.twoBelowWithout(cards) : 0;
            flopSum += count;
            flopSquares += static_cast<double>(count) * static_cast<double>(count);
        }
        sums.five += flopSum;
        sums.fiveSpread += flopSquares - static_cast<double>(flopSum) * static_cast<double>(flopSum) / draws;
    });
}

static SeatOneSums seatOneSums(int x, int y, int draws) {
    constexpr int tasks = 64;
    return inParallel<SeatOneSums>(
        tasks, [&](int task, SeatOneSums& sums) { sumFlops(x, y, draws, task, tasks, sums); },
        [](SeatOneSums& total, const SeatOneSums& part) { total.add(part); });
}

constexpr std::int64_t lastTwoDeals = std::int64_t{43 * 42 / 2} * (41 * 40 / 2);

// The five-player chance and its standard error: each flop is one 19600th
// of the chance, and the error is that of the draws within each flop.
static std::pair<double, double> fiveSeatEstimate(const SeatOneSums& sums, int draws) {
    const double perDeal = static_cast<double>(lastTwoDeals);
    const auto flops = static_cast<double>(flopsOfFifty);
    const double chance = static_cast<double>(sums.five) / (flops * draws * perDeal);
    const double variance = sums.fiveSpread / (flops * (draws - 1)) / (perDeal * perDeal);
    return {chance, std::sqrt(variance / (flops * draws))};
}

// Two and three players exact; five estimated with draws enough for the
// standard error of 10^7 random deals, judged from a first sweep of a few
// (which also gives the other two). The five is left out, as not exact and
// 0, unless `five` asks for it.
static std::array<TableValue, 3> seatOneAlone(int x, int y, bool five) {
    constexpr int firstDraws = 8;
    const SeatOneSums first = seatOneSums(x, y, firstDraws);
    const auto flops = static_cast<double>(flopsOfFifty);
    constexpr double secondPairs = 47.0 * 46 / 2;
    constexpr double thirdPairs = 45.0 * 44 / 2;
    const TableValue two{2, static_cast<double>(first.below) / (flops * secondPairs), true, 0};
    const TableValue three{3, static_cast<double>(first.twoBelow) / (flops * secondPairs * thirdPairs), true, 0};
    if (!five) return {two, three, TableValue{5, 0, false, 0}};
    const auto [guess, guessError] = fiveSeatEstimate(first, firstDraws);
    const double target = std::sqrt(guess * (1 - guess) / referenceDeals);
    const double needed = guessError * guessError * firstDraws / (target * target);
    const int draws = std::max(firstDraws, static_cast<int>(std::ceil(needed)));
    const SeatOneSums sums = draws == firstDraws ? first : seatOneSums(x, y, draws);
    const auto [chance, error] = fiveSeatEstimate(sums, draws);
    return {two, three, TableValue{5, chance, false, error, flopsOfFifty * draws, true}};
}

TableValue tableValue(const std::vector<int>& listed, int players) {
    if (players == 2 && listed.size() < 2) return openStartValue(listed);
    if (listed.size() == 2 && (players == 2 || players == 3 || players == 5))
        return seatOneAlone(listed[0], listed[1], players == 5)[players == 2 ? 0 : players == 3 ? 1 : 2];
    const Layout layout = layoutOf(listed, players);
    const OpenDeal open = openDeal(layout);
    if (open.completions <= 3e7) {
        Enumerator enumerator{open, layout.cards, std::vector<bool>(open.left.size()), players};
        enumerator.fill(0, 0, 0);
        return {players, static_cast<double>(enumerator.wins) / open.completions, true, 0};
    }
    const int tasks = 100;
    const Sampled sampled = inParallel<Sampled>(
        tasks, [&](int, Sampled& result) { sample(layout, open, referenceDeals / tasks, result); },
        [](Sampled& total, const Sampled& part) { total.wins += part.wins; });
    const double chance = static_cast<double>(sampled.wins) / referenceDeals;
    return {players, chance, false, std::sqrt(chance * (1 - chance) / referenceDeals)};
}

namespace {

std::string holding(const std::vector<int>& listed, std::size_t from, std::size_t count) {
    std::string text;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!text.empty()) text += ' ';
        text += i < listed.size() ? cardOf(listed[i]).code : std::string("random");
    }
    return text;
}

}  // namespace

std::string dealLayout(const std::vector<int>& listed, int players) {
    if (listed.empty()) return "every card random";
    std::string text;
    for (int group = 0; group <= players; ++group) {
        const std::size_t from = 2 * static_cast<std::size_t>(group);
        if (from >= listed.size()) return text + "; the rest random";
        if (group > 0) text += ", ";
        text += group < players ? "seat " + std::to_string(group + 1) + " " : std::string("flop ");
        text += holding(listed, from, group < players ? 2 : 3);
    }
    const std::size_t dealt = 2 * static_cast<std::size_t>(players) + 3;
    if (listed.size() > dealt) text += "; not dealt: " + holding(listed, dealt, listed.size() - dealt);
    return text;
}

std::array<TableValue, 3> tableValues(const std::vector<int>& listed) {
    if (listed.size() == 2) return seatOneAlone(listed[0], listed[1], true);
    return {tableValue(listed, 2), tableValue(listed, 3), tableValue(listed, 5)};
}

}  // namespace exact
