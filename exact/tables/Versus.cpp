#include "exact/tables/Versus.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "exact/tables/ClassTable.hpp"
#include "exact/tables/FixedHands.hpp"
#include "exact/vocabulary/Vocabulary.hpp"
#include "exact/walks/AgainstAny.hpp"
#include "exact/walks/BoardSweep.hpp"
#include "exact/walks/Enumerations.hpp"
#include "exact/walks/OneClass.hpp"
#include "exact/walks/Parallel.hpp"
#include "exact/walks/Workers.hpp"

namespace exact::internal {

namespace {

using HoleCards = std::array<int, 2 * mostHands>;  // seat s holds cards 2s and 2s + 1

CardMask maskOf(const std::vector<int>& cards) {
    CardMask mask = 0;
    for (const int card : cards) mask |= cardBit(card);
    return mask;
}

// The cards no hand can hold: the board, the dead cards and every hand of
// one pair.
CardMask knownCards(const Matchup& matchup) {
    CardMask known = maskOf(matchup.board) | maskOf(matchup.dead);
    for (const HoleRange& hand : matchup.hands) {
        if (hand.pairs.size() == 1) known |= cardBit(hand.pairs[0].first) | cardBit(hand.pairs[0].second);
    }
    return known;
}

// Each hand's pairs that the known cards leave it.
std::vector<std::vector<std::pair<int, int>>> openPairs(const Matchup& matchup) {
    const CardMask fixed = maskOf(matchup.board) | maskOf(matchup.dead);
    const CardMask known = knownCards(matchup);
    std::vector<std::vector<std::pair<int, int>>> open;
    for (const HoleRange& hand : matchup.hands) {
        const CardMask others = hand.pairs.size() == 1 ? fixed : known;
        auto& pairs = open.emplace_back();
        for (const auto& pair : hand.pairs) {
            if (((cardBit(pair.first) | cardBit(pair.second)) & others) == 0) pairs.push_back(pair);
        }
    }
    return open;
}

// A hand's share of one of its pairs: 1 but where its pairs are dealt with
// unequal chances, a range whose weights differ (equal ones cancel out).
struct PairShares {
    std::vector<const HoleRange*> unequal;  // per seat, the range, or null

    explicit PairShares(const Matchup& matchup) {
        for (const HoleRange& hand : matchup.hands) {
            const bool differ = std::any_of(hand.shares.begin(), hand.shares.end(),
                                            [&](double share) { return share != hand.shares[0]; });
            unequal.push_back(differ ? &hand : nullptr);
        }
    }

    bool any() const {
        return std::any_of(unequal.begin(), unequal.end(), [](const HoleRange* hand) { return hand != nullptr; });
    }

    double of(std::size_t seat, int a, int b) const {
        return unequal[seat] == nullptr ? 1 : unequal[seat]->shareOf(std::min(a, b), std::max(a, b));
    }

    // A deal's share: the product of its pairs' shares.
    double ofDeal(const HoleCards& cards) const {
        double share = 1;
        for (std::size_t seat = 0; seat < unequal.size(); ++seat)
            share *= of(seat, cards[2 * seat], cards[2 * seat + 1]);
        return share;
    }
};

// The seats in the order a search deals them: the fewest open pairs first,
// so that a hand of few pairs is found wanting before the broad ones are
// dealt.
std::vector<std::size_t> narrowFirst(const std::vector<std::vector<std::pair<int, int>>>& open) {
    std::vector<std::size_t> order(open.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return open[a].size() < open[b].size(); });
    return order;
}

// Every deal of pairs to the hands that shares no card, at most `most` of
// them, found in at most 100 * `most` steps; false when there are more
// deals or the search would take longer.
bool dealsOfPairs(const std::vector<std::vector<std::pair<int, int>>>& open, std::size_t most,
                  std::vector<HoleCards>& deals) {
    const std::vector<std::size_t> order = narrowFirst(open);
    HoleCards current{};
    bool whole = true;
    std::size_t steps = 100 * most;
    const auto fill = [&](const auto& self, std::size_t depth, CardMask used) -> void {
        if (!whole) return;
        if (depth == open.size()) {
            if (deals.size() == most) {
                whole = false;
                return;
            }
            deals.push_back(current);
            return;
        }
        const std::size_t hand = order[depth];
        for (const auto& [a, b] : open[hand]) {
            if (steps-- == 0) whole = false;
            if (!whole) return;
            const CardMask pair = cardBit(a) | cardBit(b);
            if ((pair & used) != 0) continue;
            current[2 * hand] = a;
            current[2 * hand + 1] = b;
            self(self, depth + 1, used | pair);
        }
    };
    fill(fill, 0, 0);
    return whole;
}

// Whether every seat can be dealt one of its pairs (as card masks), no two
// sharing a card and none a card of `used`. Two rules keep the search
// small whatever the pairs: a seat with more pairwise disjoint pairs than
// the other m - 1 seats hold cards, 2(m - 1), keeps one of them whatever
// they hold, and can be left out; and of the pairs that hold one card, q + 1
// are enough (q = 2(m - 1)): the others' cards miss one of them whenever
// they miss the card. So a seat searched has a greedy matching of at most q
// pairs whose cards every pair touches, each card in at most q + 1 pairs:
// at most 2q(q + 1) pairs to try, a bound on the search that does not grow
// with the ranges. The seats and cards found wanting are kept, so that
// seats alike dealt in another order are not searched again.
struct DealSearch {
    const std::vector<std::vector<CardMask>>& pairs;
    std::set<std::pair<unsigned, CardMask>> wanting;

    bool dealable(unsigned seats, CardMask used) {
        if (seats == 0) return true;
        if (wanting.count({seats, used}) != 0) return false;
        const auto m = static_cast<std::size_t>(std::popcount(seats));
        const std::size_t q = 2 * (m - 1);
        std::array<std::vector<CardMask>, mostHands> left;
        auto narrowest = static_cast<std::size_t>(std::countr_zero(seats));
        for (std::size_t s = 0; s < pairs.size(); ++s) {
            if (((seats >> s) & 1) == 0) continue;
            CardMask matched = 0;
            std::size_t disjoint = 0;
            std::array<std::size_t, 64> degree{};
            for (const CardMask pair : pairs[s]) {
                if ((pair & used) != 0) continue;
                if ((pair & matched) == 0) {
                    matched |= pair;
                    ++disjoint;
                }
                const auto a = static_cast<std::size_t>(std::countr_zero(pair));
                const auto b = static_cast<std::size_t>(63 - std::countl_zero(pair));
                if (degree[a] > q || degree[b] > q) continue;
                ++degree[a];
                ++degree[b];
                left[s].push_back(pair);
            }
            if (left[s].empty()) return refused(seats, used);
            if (disjoint > q) return dealable(seats & ~(1U << s), used) || refused(seats, used);
            if (left[s].size() < left[narrowest].size()) narrowest = s;
        }
        for (const CardMask pair : left[narrowest]) {
            if (dealable(seats & ~(1U << narrowest), used | pair)) return true;
        }
        return refused(seats, used);
    }

    bool refused(unsigned seats, CardMask used) {
        wanting.insert({seats, used});
        return false;
    }
};

// A compensated sum of doubles: the rounding of each addition is carried
// along and added back at the end, so its error does not grow with the
// number of terms, which runs to millions of deals of pairs.
struct Sum {
    double sum = 0;
    double carry = 0;

    Sum& operator+=(double x) {
        const double next = sum + x;
        carry += std::abs(sum) >= std::abs(x) ? (sum - next) + x : (x - next) + sum;
        sum = next;
        return *this;
    }

    Sum& operator+=(const Sum& other) {
        *this += other.sum;
        carry += other.carry;
        return *this;
    }

    explicit operator double() const { return sum + carry; }
};

// The tallies of deals of pairs, each counted with its share: the product
// of its pairs' shares.
struct SharedTally {
    std::int64_t counted = 0;  // the deals counted, whatever their shares
    Sum deals;
    std::array<std::array<Sum, mostHands + 1>, mostHands> held{};
    std::array<Sum, mostHands> taken{};

    void add(const Tally& part, double share) {
        counted += part.deals;
        deals += share * static_cast<double>(part.deals);
        for (std::size_t i = 0; i < mostHands; ++i) {
            for (std::size_t m = 0; m <= mostHands; ++m) held[i][m] += share * static_cast<double>(part.held[i][m]);
            taken[i] += share * static_cast<double>(part.taken[i]);
        }
    }

    void add(const SharedTally& other) {
        counted += other.counted;
        deals += other.deals;
        for (std::size_t i = 0; i < mostHands; ++i) {
            for (std::size_t m = 0; m <= mostHands; ++m) held[i][m] += other.held[i][m];
            taken[i] += other.taken[i];
        }
    }
};

// The boards that add `Left` more of the open cards, from `from` on, to
// `board`: nested loops, one per card.
template <int Left, typename Judge>
void boardsOf(const CardMask* open, std::size_t count, std::size_t from, CardMask board, Judge& judge) {
    if constexpr (Left == 0) {
        judge(board);
    } else {
        for (std::size_t i = from; i + Left <= count; ++i)
            boardsOf<Left - 1>(open, count, i + 1, board | open[i], judge);
    }
}

// The boards that add `cards` of the open cards, the lowest of them at
// `first`, to the board given.
template <typename Judge>
void boardsFrom(const std::vector<CardMask>& open, int cards, std::size_t first, CardMask board, Judge& judge) {
    if (cards == 0) return judge(board);
    const CardMask* bits = open.data();
    board |= open[first];
    const std::size_t count = open.size();
    switch (cards) {
        case 1: return boardsOf<0>(bits, count, first + 1, board, judge);
        case 2: return boardsOf<1>(bits, count, first + 1, board, judge);
        case 3: return boardsOf<2>(bits, count, first + 1, board, judge);
        case 4: return boardsOf<3>(bits, count, first + 1, board, judge);
        default: return boardsOf<4>(bits, count, first + 1, board, judge);
    }
}

std::vector<CardMask> bitsOutside(CardMask used) {
    std::vector<CardMask> open;
    for (int card = 0; card < deckSize; ++card) {
        if ((used & cardBit(card)) == 0) open.push_back(cardBit(card));
    }
    return open;
}

MatchupOdds oddsOf(const Matchup& matchup, const Tally& tally) { return exactOdds(matchup, tally, tally.deals); }

MatchupOdds oddsOf(const Matchup& matchup, const SharedTally& tally) {
    return exactOdds(matchup, tally, tally.counted);
}

// The kinds that no given card holds and that every hand's pairs treat
// alike: relabelling them among themselves leaves every deal of the hands
// a deal of the hands, so only the boards whose cards of those kinds, as
// 13-bit numbers, fall in the kinds' order need counting, each as often as
// relabelling gives boards. Beside them, two other kinds whose swap leaves
// the board, the dead cards and every hand's pairs as they are (as the
// kinds of AsAh against KsKh) count only the boards whose first kind's
// numbers are the higher.
struct FreeKinds {
    std::vector<int> kinds;
    std::vector<std::pair<int, int>> swaps;

    static int swapped(int card, int x, int y) {
        const int kind = card / numbersPerKind;
        return (kind == x ? y : kind == y ? x : kind) * numbersPerKind + card % numbersPerKind;
    }

    // A hand's pairs, lower card first, in increasing order, each with its
    // share.
    using SharedPairs = std::vector<std::pair<std::pair<int, int>, double>>;

    // Whether swapping kinds x and y maps each hand's pairs onto pairs of
    // the same share.
    static bool keeps(const std::vector<SharedPairs>& sorted, int x, int y) {
        for (const auto& pairs : sorted) {
            for (const auto& [pair, share] : pairs) {
                const int c = swapped(pair.first, x, y);
                const int d = swapped(pair.second, x, y);
                const std::pair<int, int> image{std::min(c, d), std::max(c, d)};
                const auto at = std::lower_bound(pairs.begin(), pairs.end(), image,
                                                 [](const auto& entry, const auto& key) { return entry.first < key; });
                if (at == pairs.end() || at->first != image || at->second != share) return false;
            }
        }
        return true;
    }

    explicit FreeKinds(const Matchup& matchup, const std::vector<std::vector<std::pair<int, int>>>& open) {
        const PairShares shares(matchup);
        std::vector<SharedPairs> sorted(open.size());
        for (std::size_t seat = 0; seat < open.size(); ++seat) {
            for (const auto& [a, b] : open[seat])
                sorted[seat].push_back({{std::min(a, b), std::max(a, b)}, shares.of(seat, a, b)});
            std::sort(sorted[seat].begin(), sorted[seat].end());
        }
        std::vector<SharedPairs> ranges;
        for (const auto& pairs : sorted) {
            if (pairs.size() != 1) ranges.push_back(pairs);
        }
        const CardMask known = knownCards(matchup);
        for (int kind = 0; kind < 4; ++kind) {
            if (laneOf(known, kind) == 0) kinds.push_back(kind);
        }
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            for (std::size_t j = i + 1; j < kinds.size(); ++j) {
                if (!keeps(ranges, kinds[i], kinds[j])) {
                    kinds.clear();
                    break;
                }
            }
        }
        const CardMask board = maskOf(matchup.board);
        const CardMask dead = maskOf(matchup.dead);
        std::array<bool, 4> taken{};
        for (const int kind : kinds) taken[static_cast<std::size_t>(kind)] = true;
        for (int x = 0; x < 4; ++x) {
            for (int y = x + 1; y < 4; ++y) {
                if (taken[static_cast<std::size_t>(x)] || taken[static_cast<std::size_t>(y)]) continue;
                if (laneOf(board, x) != laneOf(board, y) || laneOf(dead, x) != laneOf(dead, y) || !keeps(sorted, x, y))
                    continue;
                swaps.emplace_back(x, y);
                taken[static_cast<std::size_t>(x)] = taken[static_cast<std::size_t>(y)] = true;
            }
        }
    }

    // For each kind, the kind whose numbers its own may not exceed, or -1.
    std::array<int, 4> bounds() const {
        std::array<int, 4> bound{-1, -1, -1, -1};
        for (const auto& [x, y] : swaps) bound[static_cast<std::size_t>(y)] = x;
        for (std::size_t i = 1; i < kinds.size(); ++i) bound[static_cast<std::size_t>(kinds[i])] = kinds[i - 1];
        return bound;
    }

    // For each kind, its place among the free kinds, or -1.
    std::array<int, 4> places() const {
        std::array<int, 4> place{-1, -1, -1, -1};
        for (std::size_t i = 0; i < kinds.size(); ++i) place[static_cast<std::size_t>(kinds[i])] = static_cast<int>(i);
        return place;
    }

    bool orders() const { return !swaps.empty() || kinds.size() > 1; }
};

// The boards that add `cards` of the open cards to `board` and that the
// free kinds count: kind by kind, each kind's numbers one of the sets of
// its open numbers, no higher than its bound kind's numbers. The sets of
// each size are listed in increasing order, so a bound ends the list early.
class OrderedBoards {
public:
    OrderedBoards(const FreeKinds& free, CardMask open, CardMask board) : bound_(free.bounds()), place_(free.places()) {
        for (std::size_t kind = 0; kind < 4; ++kind) {
            const auto lane = static_cast<unsigned>(laneOf(open, static_cast<int>(kind)));
            boardLane_[kind] = laneOf(board, static_cast<int>(kind));
            std::array<unsigned, numbersPerKind> numbers{};
            unsigned count = 0;
            for (unsigned number = 0; number < numbersPerKind; ++number) {
                if (((lane >> number) & 1) != 0) numbers[count++] = 1U << number;
            }
            // The sets of `size` of the open numbers by the sets of as many
            // of their places, in increasing order (the next of a set of
            // places is the next number of as many bits); the numbers keep
            // the places' order.
            sets_[kind][0].push_back(0);
            for (unsigned size = 1; size <= std::min(5U, count); ++size) {
                for (unsigned places = (1U << size) - 1; places < (1U << count);) {
                    unsigned set = 0;
                    for (unsigned rest = places; rest != 0; rest &= rest - 1)
                        set |= numbers[static_cast<std::size_t>(std::countr_zero(rest))];
                    sets_[kind][size].push_back(set);
                    const unsigned low = places & (~places + 1);
                    const unsigned raised = places + low;
                    places = (((raised ^ places) >> 2) / low) | raised;
                }
            }
        }
    }

    // The boards of one part of `parts`: those whose first kind's numbers
    // are that part's share of the first kind's choices.
    template <typename Judge>
    void each(int cards, CardMask board, Judge& judge, int part = 0, int parts = 1) const {
        std::array<CardMask, 4> lanes{};
        walk(0, cards, board, lanes, {1, 1, 1}, judge, part, parts);
    }

private:
    // A board's weight, the boards it stands for, built kind by kind:
    // 2 for each swapped pair of kinds of different numbers, times the
    // relabellings of the free kinds, with the run of equal ones so far.
    struct Weight {
        std::int64_t swaps;
        std::int64_t free;
        std::int64_t run;
    };

    template <typename Judge>
    void walk(std::size_t kind, int left, CardMask board, std::array<CardMask, 4>& lanes, Weight weight, Judge& judge,
              int part = 0, int parts = 1) const {
        if (kind == 4) {
            if (left == 0) judge(board, weight.swaps * weight.free);
            return;
        }
        const int place = place_[kind];
        const int bound = bound_[kind];
        const CardMask most = bound < 0 ? ~CardMask{0} : lanes[static_cast<std::size_t>(bound)];
        const int lowest = kind == 3 ? left : 0;
        int choice = 0;
        for (int size = lowest; size <= left; ++size) {
            for (const unsigned set : sets_[kind][static_cast<std::size_t>(size)]) {
                const CardMask lane = boardLane_[kind] | set;
                if (lane > most) break;
                if (parts > 1 && choice++ % parts != part) continue;
                lanes[kind] = lane;
                Weight next = weight;
                if (place > 0) {
                    next.run = lane == most ? weight.run + 1 : 1;
                    next.free = weight.free * (place + 1) / next.run;
                } else if (bound >= 0) {
                    next.swaps = lane == most ? weight.swaps : 2 * weight.swaps;
                }
                walk(kind + 1, left - size, board | (CardMask{set} << (16 * kind)), lanes, next, judge);
            }
        }
    }

    std::array<int, 4> bound_;
    std::array<int, 4> place_;
    std::array<CardMask, 4> boardLane_{};
    std::array<std::array<std::vector<unsigned>, 6>, 4> sets_;
};

// Every deal counted one board at a time: the boards the free kinds leave,
// each with the boards it stands for, and on each the sweep of the hands'
// pairs (BoardSweep).
class Counted {
public:
    Counted(const Matchup& matchup, const std::vector<std::vector<std::pair<int, int>>>& open)
        : matchup_(matchup),
          free_(matchup, open),
          known_(knownCards(matchup)),
          sweep_(matchup.game, seatsOf(matchup, open), known_, boardCards() >= 3 ? boardSize(matchup) : 0),
          boards_(free_, ~known_ & deckCards, maskOf(matchup.board)) {
        const int openCards = 52 - std::popcount(known_);
        const double boards = choose(openCards, boardCards());
        // The boards the free kinds leave, about: each counted board stands
        // for as many as relabelling them gives, most of them for all.
        double relabellings = std::pow(2.0, static_cast<double>(free_.swaps.size()));
        for (std::size_t k = 2; k <= free_.kinds.size(); ++k) relabellings *= static_cast<double>(k);
        work_ = boards / relabellings * sweep_.workPerBoard();
        // The deals must be counted in 63 bits, and those of one board in
        // the 53 of a double's mantissa.
        double pairDeals = 1;
        for (const auto& pairs : open) pairDeals *= static_cast<double>(pairs.size());
        countable_ = pairDeals * boards < 4e18 && pairDeals < 9e15;
    }

    bool countable() const { return countable_; }
    // The work of the count: the boards times the work of one.
    double work() const { return work_; }

    MatchupOdds odds(const WorkReport& report) const {
        const Outcomes<std::int64_t> deals = count<std::int64_t>(report);
        Tally tally;
        for (std::size_t set = 1; set < deals.size(); ++set) {
            const std::int64_t count = deals[set];
            const auto holders = static_cast<std::size_t>(std::popcount(set));
            for (std::size_t seat = 0; seat < matchup_.hands.size(); ++seat) {
                if (((set >> seat) & 1) != 0) tally.held[seat][holders] += count;
            }
            tally.taken[static_cast<std::size_t>(std::bit_width(set) - 1)] += count;
            tally.deals += count;
        }
        if (!sweep_.weighted()) return oddsOf(matchup_, tally);
        // With the shares: the deals again, each with its pairs' shares.
        const Outcomes<double> shared = count<double>(report);
        SharedTally weighted;
        weighted.counted = tally.deals;
        for (std::size_t set = 1; set < shared.size(); ++set) {
            const double count = shared[set];
            const auto holders = static_cast<std::size_t>(std::popcount(set));
            for (std::size_t seat = 0; seat < matchup_.hands.size(); ++seat) {
                if (((set >> seat) & 1) != 0) weighted.held[seat][holders] += count;
            }
            weighted.taken[static_cast<std::size_t>(std::bit_width(set) - 1)] += count;
            weighted.deals += count;
        }
        return oddsOf(matchup_, weighted);
    }

private:
    static std::vector<SweepSeat> seatsOf(const Matchup& matchup,
                                          const std::vector<std::vector<std::pair<int, int>>>& open) {
        const PairShares shares(matchup);
        std::vector<SweepSeat> seats;
        for (std::size_t i = 0; i < open.size(); ++i) {
            SweepSeat& seat = seats.emplace_back();
            seat.pairs = open[i];
            seat.random = matchup.hands[i].random && open[i].size() > 1;
            for (std::size_t k = 0; shares.unequal[i] != nullptr && k < open[i].size(); ++k)
                seat.shares.push_back(shares.of(i, open[i][k].first, open[i][k].second));
        }
        return seats;
    }

    int boardCards() const { return boardSize(matchup_) - static_cast<int>(matchup_.board.size()); }

    // Parts of the walk, the same whatever the number of workers, so that
    // sums of shares come out the same to the last bit.
    static constexpr int parts = 64;

    template <typename Count>
    Outcomes<Count> count(const WorkReport& report) const {
        const CardMask board = maskOf(matchup_.board);
        struct Part {
            std::optional<BoardSweep> sweep;
            Outcomes<Count> outcomes{};
        };
        const auto work = [&](int part, Part& counts) {
            if (!counts.sweep) counts.sweep.emplace(sweep_);
            auto add = [&](CardMask full, std::int64_t weight) { counts.sweep->add(full, weight, counts.outcomes); };
            boards_.each(boardCards(), board, add, part, parts);
        };
        const auto merge = [](Part& total, const Part& part) {
            for (std::size_t set = 0; set < total.outcomes.size(); ++set) total.outcomes[set] += part.outcomes[set];
        };
        const auto watch = [&](double share) {
            if (report) report("every deal, " + std::to_string(parts) + " parts", share * parts, parts);
        };
        // On one worker, or for a little work, which takes less time than
        // starting threads costs: the parts in turn with one sweep, each
        // part's outcomes added as the workers' would be.
        if (work_ < 1e6 || exact::workers() == 1) {
            Part one;
            Part total;
            for (int part = 0; part < parts; ++part) {
                one.outcomes = {};
                work(part, one);
                merge(total, one);
                if (work_ >= 1e8) watch(static_cast<double>(part + 1) / parts);
            }
            return total.outcomes;
        }
        return inParallel<Part>(parts, work, merge, watch).outcomes;
    }

    const Matchup& matchup_;
    FreeKinds free_;
    CardMask known_;
    BoardSweep sweep_;
    OrderedBoards boards_;
    double work_ = 0;
    bool countable_ = true;
};

// The sampled deals' sums, each deal counted with its weight w: of w, of
// w², and per hand of w times its win, tie and share of the pot, of w² times
// its share and of w² times the share's square.
struct WeightedTally {
    std::int64_t deals = 0;
    double weight = 0;
    double weightSquares = 0;
    std::array<double, mostHands> wins{};
    std::array<double, mostHands> ties{};
    std::array<double, mostHands> shares{};
    std::array<double, mostHands> squaredShares{};
    std::array<double, mostHands> shareSquares{};
    std::array<double, mostHands> squaredWins{};  // of w² times the win, and the tie
    std::array<double, mostHands> squaredTies{};

    void add(const WeightedTally& other) {
        deals += other.deals;
        weight += other.weight;
        weightSquares += other.weightSquares;
        for (std::size_t i = 0; i < mostHands; ++i) {
            wins[i] += other.wins[i];
            ties[i] += other.ties[i];
            shares[i] += other.shares[i];
            squaredShares[i] += other.squaredShares[i];
            shareSquares[i] += other.shareSquares[i];
            squaredWins[i] += other.squaredWins[i];
            squaredTies[i] += other.squaredTies[i];
        }
    }

    // One showdown: in standard poker the highest value wins and equal ones
    // split; under these rules the last seat of the highest value takes it.
    void settle(RuleSet game, const std::uint32_t* values, std::size_t hands, double w) {
        ++deals;
        weight += w;
        weightSquares += w * w;
        const auto [best, holders, last] = highestOf(values, hands);
        for (std::size_t i = 0; i < hands; ++i) {
            const bool held = values[i] == best;
            const bool won = game == RuleSet::Standard ? held && holders == 1 : i == last;
            const double share = game == RuleSet::Standard ? (held ? 1.0 / static_cast<double>(holders) : 0)
                                 : won                     ? 1
                                                           : 0;
            wins[i] += won ? w : 0;
            ties[i] += held && holders > 1 ? w : 0;
            shares[i] += w * share;
            squaredShares[i] += w * w * share;
            shareSquares[i] += w * w * share * share;
            squaredWins[i] += won ? w * w : 0;
            squaredTies[i] += held && holders > 1 ? w * w : 0;
        }
    }
};

// The weighted mean of each share and its standard error, from the
// linearised ratio of the weighted sums: with every weight alike, the mean
// and the error of the plain mean.
MatchupOdds oddsOf(const Matchup& matchup, const WeightedTally& tally) {
    MatchupOdds odds{false, tally.deals, {}};
    // The error of a weighted mean m of x from the sums of w² x² (a win or
    // a tie is its own square), of w² x and of w².
    const auto error = [&](double squares, double squared, double mean) {
        const double spread = squares - 2 * mean * squared + mean * mean * tally.weightSquares;
        return 100 * std::sqrt(std::max(0.0, spread)) / tally.weight;
    };
    for (std::size_t i = 0; i < matchup.hands.size(); ++i) {
        const double mean = tally.shares[i] / tally.weight;
        const double win = tally.wins[i] / tally.weight;
        const double tie = tally.ties[i] / tally.weight;
        odds.seats.push_back({100 * win, 100 * tie, 100 * mean,
                              error(tally.shareSquares[i], tally.squaredShares[i], mean),
                              error(tally.squaredWins[i], tally.squaredWins[i], win),
                              error(tally.squaredTies[i], tally.squaredTies[i], tie)});
    }
    return odds;
}

// One hand of a range among the others, for drawing its pair from those
// the cards drawn so far leave: how many pairs hold each card, and which
// pairs it holds.
struct RangeSeat {
    std::size_t seat;
    std::vector<std::pair<int, int>> pairs;
    std::array<int, deckSize> degree{};
    std::vector<bool> holds = std::vector<bool>(std::size_t{deckSize} * deckSize);
    // Each pair's share, where the range weights its pairs unequally;
    // otherwise empty.
    std::vector<double> shares;

    static std::size_t slot(int a, int b) {
        return static_cast<std::size_t>(a) * deckSize + static_cast<std::size_t>(b);
    }

    RangeSeat(std::size_t at, const std::vector<std::pair<int, int>>& open, const PairShares& shared)
        : seat(at), pairs(open) {
        for (const auto& [a, b] : pairs) {
            ++degree[static_cast<std::size_t>(a)];
            ++degree[static_cast<std::size_t>(b)];
            holds[slot(a, b)] = holds[slot(b, a)] = true;
        }
        if (shared.unequal[seat] == nullptr) return;
        shares.resize(holds.size());
        for (const auto& [a, b] : pairs) shares[slot(a, b)] = shares[slot(b, a)] = shared.of(seat, a, b);
    }

    double shareOf(const std::pair<int, int>& pair) const {
        return shares.empty() ? 1 : shares[slot(pair.first, pair.second)];
    }

    // The pairs that hold none of the cards: all, less those holding each
    // card, plus those holding two of them, taken off twice.
    std::int64_t leftBeside(const int* cards, std::size_t count) const {
        auto left = static_cast<std::int64_t>(pairs.size());
        for (std::size_t i = 0; i < count; ++i) {
            left -= degree[static_cast<std::size_t>(cards[i])];
            for (std::size_t j = i + 1; j < count; ++j) left += holds[slot(cards[i], cards[j])] ? 1 : 0;
        }
        return left;
    }
};

// Random deals, every deal alike likely, no draw repeated. Two ranges or
// more with at most `mostListed` deals of their pairs draw one of those
// deals from their list. Otherwise the hands of a range draw their pairs in
// turn, the narrowest first, each from the pairs the cards drawn before
// leave it: a deal whose hands chose from n1, n2, ... pairs is then drawn
// with chance 1 / (n1 n2 ...) rather than its share of the deals, and is
// weighted by w = n1 n2 ... to make up for it (where the ranges share no
// pair w is the same for every deal); a deal where a later hand is left no
// pair has weight 0 and is not counted. The random hands and the board are
// then drawn from the cards left, every set of them alike likely. Where a
// range weights its pairs, a deal's weight is also the product of its
// pairs' shares: the estimate is then of the deals so weighted.
MatchupOdds sampled(const Matchup& matchup, const std::vector<std::vector<std::pair<int, int>>>& open,
                    std::size_t mostListed, const WorkReport& report) {
    const CardMask board = maskOf(matchup.board);
    const CardMask known = knownCards(matchup);
    const std::size_t hands = matchup.hands.size();
    const int boardCards = boardSize(matchup) - static_cast<int>(matchup.board.size());
    HoleCards fixedCards{};
    std::vector<RangeSeat> ranges;
    std::vector<std::size_t> randoms;
    const PairShares shares(matchup);
    for (const std::size_t i : narrowFirst(open)) {
        if (matchup.hands[i].pairs.size() == 1) {
            fixedCards[2 * i] = open[i][0].first;
            fixedCards[2 * i + 1] = open[i][0].second;
        } else if (matchup.hands[i].random) {
            randoms.push_back(i);
        } else {
            ranges.emplace_back(i, open[i], shares);
        }
    }
    // Two ranges or more with few deals of their pairs: one of those deals
    // drawn, each alike likely.
    std::vector<HoleCards> listed;
    if (ranges.size() > 1 && mostListed > 0) {
        std::vector<std::vector<std::pair<int, int>>> rangePairs;
        for (const RangeSeat& range : ranges) rangePairs.push_back(range.pairs);
        if (!dealsOfPairs(rangePairs, mostListed, listed)) listed.clear();
    }
    // The listed deals' shares, where the ranges weight their pairs.
    std::vector<double> listedShares;
    for (std::size_t k = 0; shares.any() && k < listed.size(); ++k) {
        double share = 1;
        for (std::size_t j = 0; j < ranges.size(); ++j)
            share *= ranges[j].shareOf({listed[k][2 * j], listed[k][2 * j + 1]});
        listedShares.push_back(share);
    }
    std::vector<int> deck = cardsOutside(known);
    // A hundred tasks, each drawing from a generator of its own: seeded
    // from the task's number and the seed given, the estimate is the same
    // whatever the number of workers.
    const std::int64_t deals = matchup.deals;
    const int tasks = static_cast<int>(std::min<std::int64_t>(100, deals));
    const auto work = [&](int task, WeightedTally& tally) {
        const auto t = static_cast<std::int64_t>(task);
        const std::int64_t perTask = deals * (t + 1) / tasks - deals * t / tasks;
        std::mt19937_64 generator;
        if (matchup.seed) {
            std::seed_seq seeds{static_cast<std::uint32_t>(*matchup.seed),
                                static_cast<std::uint32_t>(*matchup.seed >> 32), static_cast<std::uint32_t>(task)};
            generator.seed(seeds);
        } else {
            generator.seed(std::random_device{}());
        }
        const auto below = [&](std::size_t count) {
            return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator);
        };
        HoleCards cards = fixedCards;
        // The cards left, those drawn moved to the end of the ones in play.
        std::vector<int> left = deck;
        std::array<std::size_t, deckSize> place{};
        for (std::size_t i = 0; i < left.size(); ++i) place[static_cast<std::size_t>(left[i])] = i;
        const auto take = [&](std::size_t at, std::size_t& inPlay) {
            const std::size_t end = --inPlay;
            std::swap(left[at], left[end]);
            place[static_cast<std::size_t>(left[at])] = at;
            place[static_cast<std::size_t>(left[end])] = end;
            return left[end];
        };
        std::array<int, 2 * mostHands> drawn{};
        std::vector<std::pair<int, int>> free;
        std::array<std::uint32_t, mostHands> values{};
        for (std::int64_t deal = 0; deal < perTask; ++deal) {
            double weight = 1;
            std::size_t count = 0;
            CardMask used = 0;
            if (!listed.empty()) {
                const std::size_t drawnDeal = below(listed.size());
                const HoleCards& pairs = listed[drawnDeal];
                if (!listedShares.empty()) weight = listedShares[drawnDeal];
                for (std::size_t j = 0; j < ranges.size(); ++j) {
                    drawn[count++] = cards[2 * ranges[j].seat] = pairs[2 * j];
                    drawn[count++] = cards[2 * ranges[j].seat + 1] = pairs[2 * j + 1];
                }
            }
            for (std::size_t r = 0; listed.empty() && r < ranges.size(); ++r) {
                const RangeSeat& range = ranges[r];
                const std::int64_t choices = range.leftBeside(drawn.data(), count);
                if (choices == 0) {
                    weight = 0;
                    break;
                }
                weight *= static_cast<double>(choices);
                // A few draws from all its pairs; when none is free, one of
                // the free pairs listed. Either way each free pair alike
                // likely.
                std::pair<int, int> pair{-1, -1};
                for (int attempt = 0; attempt < 8 && pair.first < 0; ++attempt) {
                    const auto& candidate = range.pairs[below(range.pairs.size())];
                    if (((cardBit(candidate.first) | cardBit(candidate.second)) & used) == 0) pair = candidate;
                }
                if (pair.first < 0) {
                    free.clear();
                    for (const auto& candidate : range.pairs) {
                        if (((cardBit(candidate.first) | cardBit(candidate.second)) & used) == 0)
                            free.push_back(candidate);
                    }
                    pair = free[below(free.size())];
                }
                weight *= range.shareOf(pair);
                used |= cardBit(pair.first) | cardBit(pair.second);
                drawn[count++] = pair.first;
                drawn[count++] = pair.second;
                cards[2 * range.seat] = pair.first;
                cards[2 * range.seat + 1] = pair.second;
            }
            if (weight == 0) continue;
            std::size_t inPlay = left.size();
            for (std::size_t i = 0; i < count; ++i) take(place[static_cast<std::size_t>(drawn[i])], inPlay);
            for (const std::size_t seat : randoms) {
                cards[2 * seat] = take(below(inPlay), inPlay);
                cards[2 * seat + 1] = take(below(inPlay), inPlay);
            }
            CardMask full = board;
            for (int i = 0; i < boardCards; ++i) full |= cardBit(take(below(inPlay), inPlay));
            for (std::size_t i = 0; i < hands; ++i)
                values[i] = seatValue(matchup.game, full, cards[2 * i], cards[2 * i + 1]);
            tally.settle(matchup.game, values.data(), hands, weight);
        }
    };
    const auto watch = [&](double share) {
        if (report)
            report(std::to_string(deals) + " random deals", share * static_cast<double>(deals),
                   static_cast<double>(deals));
    };
    const WeightedTally tally = inParallel<WeightedTally>(
        tasks, work, [](WeightedTally& total, const WeightedTally& part) { total.add(part); }, watch);
    return oddsOf(matchup, tally);
}

// Two hands, one of them random: with no card known, from the table of the
// classes, whose pairs all fare alike; two random hands with a card known
// and few boards, every pair against every pair at once, one board at a
// time.
struct Against {
    double counted = 0;  // the deals counted, whatever the pairs' shares
    double deals = 0;
    double wins = 0;
    double ties = 0;
};

bool againstRandom(const Matchup& matchup, const std::vector<std::vector<std::pair<int, int>>>& open,
                   MatchupOdds& odds) {
    if (matchup.hands.size() != 2 || (!matchup.hands[0].random && !matchup.hands[1].random)) return false;
    const std::size_t randomSeat = matchup.hands[1].random ? 1 : 0;
    const std::size_t seat = 1 - randomSeat;
    const CardMask board = maskOf(matchup.board);
    const CardMask dead = maskOf(matchup.dead);
    const int boardCards = boardSize(matchup) - static_cast<int>(matchup.board.size());
    Against against;
    const PairShares shares(matchup);
    if (matchup.board.empty() && matchup.dead.empty()) {
        // A few classes one by one; more, or the flop, from the table of
        // all 169. Per class its pairs, and their shares.
        std::map<std::string, std::pair<int, double>> pairsOf;
        for (const auto& [a, b] : open[seat]) {
            auto& [pairs, shared] = pairsOf[classOf(a, b)];
            ++pairs;
            shared += shares.of(seat, a, b);
        }
        for (const auto& [name, sum] : pairsOf) {
            const auto& [pairs, shared] = sum;
            StartCounts counts;
            if (pairsOf.size() <= 3 && matchup.cards == 7) {
                counts = oneClassAgainstAny(matchup.game, name);
            } else {
                const ClassOdds& table = *classNamed(classOdds(matchup.game, boardSize(matchup)), name);
                counts = {table.deals, table.wins, table.ties};
            }
            const double all = name.size() == 2 ? 6 : name[2] == 's' ? 4 : 12;
            const double share = shared / all;
            against.counted += static_cast<double>(pairs) / all * static_cast<double>(counts.deals);
            against.deals += share * static_cast<double>(counts.deals);
            against.wins += share * static_cast<double>(counts.wins);
            against.ties += share * static_cast<double>(counts.ties);
        }
    } else {
        // Two random hands: the sweep of every pair against every pair,
        // board by board, where the boards are few.
        if (!matchup.hands[0].random || !matchup.hands[1].random) return false;
        const auto left = 52 - std::popcount(board | dead);
        if (choose(left, boardCards) > 20000) return false;
        const std::vector<CardMask> cards = bitsOutside(board | dead);
        PairOdds pairOdds;
        PairSweep sweep;
        auto add = [&](CardMask full) { addCommunity(matchup.game, full, dead, 1, sweep, pairOdds); };
        if (boardCards == 0) {
            add(board);
        } else {
            for (std::size_t first = 0; first < cards.size(); ++first) boardsFrom(cards, boardCards, first, board, add);
        }
        for (const auto& [a, b] : open[seat]) {
            const auto pair = static_cast<std::size_t>(pairIndex(a, b));
            const double share = shares.of(seat, a, b);
            against.counted += static_cast<double>(pairOdds.deals[pair]);
            against.deals += share * static_cast<double>(pairOdds.deals[pair]);
            against.wins += share * static_cast<double>(pairOdds.wins[pair]);
            against.ties += share * static_cast<double>(pairOdds.ties[pair]);
        }
    }
    const double losses = against.deals - against.wins - against.ties;
    // The hand's and the random hand's wins; under these rules a tie goes
    // to the later seat.
    double mine = against.wins;
    double theirs = losses;
    if (matchup.game != RuleSet::Standard) (seat > randomSeat ? mine : theirs) += against.ties;
    const double split = matchup.game == RuleSet::Standard ? against.ties / 2 : 0;
    odds = {true, static_cast<std::int64_t>(std::llround(against.counted)), std::vector<SeatOdds>(2)};
    odds.seats[seat] = {100 * mine / against.deals, 100 * against.ties / against.deals,
                        100 * (mine + split) / against.deals, 0};
    odds.seats[randomSeat] = {100 * theirs / against.deals, 100 * against.ties / against.deals,
                              100 * (theirs + split) / against.deals, 0};
    return true;
}

}  // namespace

std::string matchupError(const Matchup& matchup) {
    if (matchup.hands.size() < 2 || matchup.hands.size() > mostHands) return "versus takes two to six hands";
    if (static_cast<int>(matchup.board.size()) > boardSize(matchup)) {
        return std::string(boardSize(matchup) == 5 ? "more than five" : "more than three") +
               " board cards: " + std::to_string(matchup.board.size());
    }
    // A card given twice: on the board, as dead or in hands of one pair.
    std::vector<int> given = matchup.board;
    given.insert(given.end(), matchup.dead.begin(), matchup.dead.end());
    for (const HoleRange& hand : matchup.hands) {
        if (hand.pairs.size() == 1) given.insert(given.end(), {hand.pairs[0].first, hand.pairs[0].second});
    }
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (std::find(given.begin(), given.begin() + static_cast<std::ptrdiff_t>(i), given[i]) !=
            given.begin() + static_cast<std::ptrdiff_t>(i))
            return "a card listed twice: " + cardName(given[i]);
    }
    const auto open = openPairs(matchup);
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (open[i].empty()) return matchup.hands[i].text + " leaves the hand no cards";
    }
    // Every deal takes two cards a hand and the board's open cards.
    const int hands = static_cast<int>(matchup.hands.size());
    const int boardCards = boardSize(matchup) - static_cast<int>(matchup.board.size());
    const int left = 52 - std::popcount(maskOf(matchup.board) | maskOf(matchup.dead));
    if (2 * hands + boardCards > left) {
        return "no deal: " + std::to_string(hands) + " hands and " + std::to_string(boardCards) +
               (boardCards == 1 ? " board card take " : " board cards take ") + std::to_string(2 * hands + boardCards) +
               " cards, " + std::to_string(left) + (left == 1 ? " is left" : " are left");
    }
    std::vector<std::vector<CardMask>> pairs(open.size());
    for (std::size_t i = 0; i < open.size(); ++i) {
        for (const auto& [a, b] : open[i]) pairs[i].push_back(cardBit(a) | cardBit(b));
    }
    DealSearch search{pairs, {}};
    if (!search.dealable((1U << open.size()) - 1, 0)) return "the hands leave each other no cards";
    return "";
}

MatchupOdds matchupOdds(const Matchup& matchup, const WorkReport& report) {
    const auto open = openPairs(matchup);
    MatchupOdds odds;
    if (matchup.counting == Counting::Estimate) return sampled(matchup, open, listedDeals, report);
    // One pair a hand: counted by the boards' numbers.
    if (handsFixed(matchup)) return fixedOdds(matchup);
    if (againstRandom(matchup, open, odds)) return odds;
    // Ranges that the known cards leave one pair each: those pairs given.
    if (std::all_of(open.begin(), open.end(), [](const auto& pairs) { return pairs.size() == 1; })) {
        Matchup given = matchup;
        for (std::size_t i = 0; i < given.hands.size(); ++i) {
            given.hands[i].random = false;
            given.hands[i].pairs = open[i];
            given.hands[i].shares.clear();
        }
        return fixedOdds(given);
    }
    const Counted counted(matchup, open);
    if (!counted.countable()) {
        if (matchup.counting == Counting::Exact) return {false, 0, {}};
        return sampled(matchup, open, listedDeals, report);
    }
    if (matchup.counting == Counting::Exact || counted.work() <= static_cast<double>(exactLimit)) {
        return counted.odds(report);
    }
    return sampled(matchup, open, listedDeals, report);
}

MatchupOdds sampledOdds(const Matchup& matchup, std::size_t mostListed) {
    return sampled(matchup, openPairs(matchup), mostListed, {});
}

}  // namespace exact::internal
