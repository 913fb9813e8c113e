#include "Versus.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <map>
#include <random>

#include "AgainstAny.hpp"
#include "Enumerations.hpp"
#include "OneClass.hpp"
#include "Parallel.hpp"
#include "exact/ClassTable.hpp"

namespace exact::internal {

namespace {

constexpr std::size_t mostHands = 6;
constexpr CardMask deckCards = 0x1FFF'1FFF'1FFF'1FFF;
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

// Every deal of pairs to the hands that shares no card, at most `most` of
// them; false when there are more.
bool dealsOfPairs(const std::vector<std::vector<std::pair<int, int>>>& open, std::size_t most,
                  std::vector<HoleCards>& deals) {
    HoleCards current{};
    bool whole = true;
    const auto fill = [&](const auto& self, std::size_t hand, CardMask used) -> void {
        if (!whole) return;
        if (hand == open.size()) {
            if (deals.size() == most) {
                whole = false;
                return;
            }
            deals.push_back(current);
            return;
        }
        for (const auto& [a, b] : open[hand]) {
            const CardMask pair = cardBit(a) | cardBit(b);
            if ((pair & used) != 0) continue;
            current[2 * hand] = a;
            current[2 * hand + 1] = b;
            self(self, hand + 1, used | pair);
        }
    };
    fill(fill, 0, 0);
    return whole;
}

// Per hand, the deals it held the highest value in, by the number of hands
// that held it (1: alone); and under these rules the pots it took.
struct Tally {
    std::int64_t deals = 0;
    std::array<std::array<std::int64_t, mostHands + 1>, mostHands> held{};
    std::array<std::int64_t, mostHands> taken{};

    void add(const Tally& other) {
        deals += other.deals;
        for (std::size_t i = 0; i < mostHands; ++i) {
            for (std::size_t m = 0; m <= mostHands; ++m) held[i][m] += other.held[i][m];
            taken[i] += other.taken[i];
        }
    }
};

// One showdown, counted `weight` times: in standard poker the highest value
// wins and equal ones split; under these rules the last seat of the highest
// value takes it all.
void settle(Game game, const std::uint32_t* values, std::size_t hands, std::int64_t weight, Tally& tally) {
    tally.deals += weight;
    if (hands == 2) {
        if (values[0] != values[1]) {
            tally.held[values[0] > values[1] ? 0 : 1][1] += weight;
        } else {
            tally.held[0][2] += weight;
            tally.held[1][2] += weight;
        }
        if (game == Game::These) tally.taken[values[0] > values[1] ? 0 : 1] += weight;
        return;
    }
    std::uint32_t best = values[0];
    for (std::size_t i = 1; i < hands; ++i) best = std::max(best, values[i]);
    std::size_t holders = 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < hands; ++i) {
        if (values[i] != best) continue;
        ++holders;
        last = i;
    }
    for (std::size_t i = 0; i < hands; ++i) {
        if (values[i] == best) tally.held[i][holders] += weight;
    }
    tally.taken[last] += weight;
}

void judgeDeal(Game game, const HoleCards& cards, std::size_t hands, CardMask board, std::int64_t weight,
               Tally& tally) {
    std::array<std::uint32_t, mostHands> values{};
    for (std::size_t i = 0; i < hands; ++i) values[i] = seatValue(game, board, cards[2 * i], cards[2 * i + 1]);
    settle(game, values.data(), hands, weight, tally);
}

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

MatchupOdds oddsOf(const Matchup& matchup, const Tally& tally, bool exact) {
    MatchupOdds odds{exact, tally.deals, {}};
    const auto deals = static_cast<double>(tally.deals);
    for (std::size_t i = 0; i < matchup.hands.size(); ++i) {
        double ties = 0;
        double share = 0;
        double square = 0;
        for (std::size_t m = 1; m <= mostHands; ++m) {
            const auto held = static_cast<double>(tally.held[i][m]);
            ties += m > 1 ? held : 0;
            const double part = matchup.game == Game::Standard ? 1.0 / static_cast<double>(m) : 0;
            share += held * part;
            square += held * part * part;
        }
        const double wins = static_cast<double>(matchup.game == Game::Standard ? tally.held[i][1] : tally.taken[i]);
        if (matchup.game == Game::These) share = square = wins;
        const double mean = share / deals;
        odds.seats.push_back({100 * wins / deals, 100 * ties / deals, 100 * mean,
                              exact ? 0 : 100 * std::sqrt(std::max(0.0, square / deals - mean * mean) / deals)});
    }
    return odds;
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

    // Whether swapping kinds x and y maps each hand's pairs onto themselves.
    static bool keeps(const std::vector<std::vector<std::pair<int, int>>>& sorted, int x, int y) {
        for (const auto& pairs : sorted) {
            for (const auto& [a, b] : pairs) {
                const int c = swapped(a, x, y);
                const int d = swapped(b, x, y);
                if (!std::binary_search(pairs.begin(), pairs.end(),
                                        std::pair<int, int>{std::min(c, d), std::max(c, d)}))
                    return false;
            }
        }
        return true;
    }

    explicit FreeKinds(const Matchup& matchup, const std::vector<std::vector<std::pair<int, int>>>& open) {
        auto sorted = open;
        for (auto& pairs : sorted) {
            for (auto& [a, b] : pairs) {
                if (a > b) std::swap(a, b);
            }
            std::sort(pairs.begin(), pairs.end());
        }
        std::vector<std::vector<std::pair<int, int>>> ranges;
        for (const auto& pairs : sorted) {
            if (pairs.size() != 1) ranges.push_back(pairs);
        }
        const CardMask known = knownCards(matchup);
        for (int kind = 0; kind < 4; ++kind) {
            if (((known >> (16 * kind)) & 0x1FFF) == 0) kinds.push_back(kind);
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
        const auto lane = [](CardMask cards, int kind) { return (cards >> (16 * kind)) & 0x1FFF; };
        std::array<bool, 4> taken{};
        for (const int kind : kinds) taken[static_cast<std::size_t>(kind)] = true;
        for (int x = 0; x < 4; ++x) {
            for (int y = x + 1; y < 4; ++y) {
                if (taken[static_cast<std::size_t>(x)] || taken[static_cast<std::size_t>(y)]) continue;
                if (lane(board, x) != lane(board, y) || lane(dead, x) != lane(dead, y) || !keeps(sorted, x, y))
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
            const auto lane = static_cast<unsigned>((open >> (16 * kind)) & 0x1FFF);
            boardLane_[kind] = (board >> (16 * kind)) & 0x1FFF;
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

    template <typename Judge>
    void each(int cards, CardMask board, Judge& judge) const {
        std::array<CardMask, 4> lanes{};
        walk(0, cards, board, lanes, {1, 1, 1}, judge);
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
    void walk(std::size_t kind, int left, CardMask board, std::array<CardMask, 4>& lanes, Weight weight,
              Judge& judge) const {
        if (kind == 4) {
            if (left == 0) judge(board, weight.swaps * weight.free);
            return;
        }
        const int place = place_[kind];
        const int bound = bound_[kind];
        const CardMask most = bound < 0 ? ~CardMask{0} : lanes[static_cast<std::size_t>(bound)];
        const int lowest = kind == 3 ? left : 0;
        for (int size = lowest; size <= left; ++size) {
            for (const unsigned set : sets_[kind][static_cast<std::size_t>(size)]) {
                const CardMask lane = boardLane_[kind] | set;
                if (lane > most) break;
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

MatchupOdds enumerated(const Matchup& matchup, const std::vector<std::vector<std::pair<int, int>>>& openPairs,
                       const std::vector<HoleCards>& pairDeals) {
    const int boardCards = 5 - static_cast<int>(matchup.board.size());
    const CardMask board = maskOf(matchup.board);
    const CardMask fixed = board | maskOf(matchup.dead);
    const std::size_t hands = matchup.hands.size();
    const FreeKinds free(matchup, openPairs);
    const std::size_t openCards = 52 - static_cast<std::size_t>(std::popcount(fixed)) - 2 * hands;
    // With kinds to order, one task per deal of pairs walks its counted
    // boards; otherwise one per lowest board card.
    const bool ordered = free.orders();
    const std::size_t slots = boardCards == 0 || ordered ? 1 : openCards - static_cast<std::size_t>(boardCards) + 1;
    const auto work = [&](int task, Tally& tally) {
        const HoleCards& cards = pairDeals[static_cast<std::size_t>(task) / slots];
        CardMask used = fixed;
        std::array<CardMask, mostHands> holes{};
        // Under these rules a hand's value is its rank's points for its
        // hole cards.
        std::array<std::array<std::uint32_t, rankCount + 1>, mostHands> points{};
        for (std::size_t i = 0; i < hands; ++i) {
            holes[i] = cardBit(cards[2 * i]) | cardBit(cards[2 * i + 1]);
            used |= holes[i];
            for (int rank = HighCard; rank <= RoyalFlush; ++rank) {
                points[i][static_cast<std::size_t>(rank)] = static_cast<std::uint32_t>(
                    pointOrder(rank, cards[2 * i] % numbersPerKind + 2, cards[2 * i + 1] % numbersPerKind + 2));
            }
        }
        const std::vector<CardMask> open = bitsOutside(used);
        const std::size_t first = static_cast<std::size_t>(task) % slots;
        const auto boards = [&](auto& judge) {
            if (ordered) return OrderedBoards(free, ~used & deckCards, board).each(boardCards, board, judge);
            // Nothing to order: every board once.
            auto once = [&](CardMask full) { judge(full, 1); };
            boardsFrom(open, boardCards, first, board, once);
        };
        std::array<std::uint32_t, mostHands> values{};
        if (matchup.game == Game::Standard) {
            auto judge = [&](CardMask full, std::int64_t weight) {
                for (std::size_t i = 0; i < hands; ++i) values[i] = standard::handValue(full | holes[i]);
                settle(Game::Standard, values.data(), hands, weight, tally);
            };
            boards(judge);
        } else {
            auto judge = [&](CardMask full, std::int64_t weight) {
                for (std::size_t i = 0; i < hands; ++i)
                    values[i] = points[i][static_cast<std::size_t>(exact::judge(full | holes[i]))];
                settle(Game::These, values.data(), hands, weight, tally);
            };
            boards(judge);
        }
    };
    const auto tasks = static_cast<int>(pairDeals.size() * slots);
    // A few million deals take less time than starting threads costs.
    Tally tally;
    if (static_cast<double>(pairDeals.size()) * choose(static_cast<int>(openCards), boardCards) < 4e6) {
        for (int task = 0; task < tasks; ++task) work(task, tally);
    } else {
        tally = inParallel<Tally>(tasks, work, [](Tally& total, const Tally& part) { total.add(part); });
    }
    return oddsOf(matchup, tally, true);
}

// Random deals: each hand a pair of its range, drawn again from the first
// hand on whenever two hands share a card, then the open board cards.
MatchupOdds sampled(const Matchup& matchup, const std::vector<std::vector<std::pair<int, int>>>& open) {
    const CardMask board = maskOf(matchup.board);
    const CardMask fixed = board | maskOf(matchup.dead);
    const std::size_t hands = matchup.hands.size();
    const int boardCards = 5 - static_cast<int>(matchup.board.size());
    constexpr int tasks = 100;
    const auto work = [&](int, Tally& tally) {
        std::mt19937_64 generator(std::random_device{}());
        HoleCards cards{};
        // The board's cards drawn from the cards no given card takes, drawn
        // again when a hand holds them.
        std::vector<int> pool;
        for (int card = 0; card < deckSize; ++card) {
            if ((fixed & cardBit(card)) == 0) pool.push_back(card);
        }
        std::uniform_int_distribution<std::size_t> poolCard(0, pool.size() - 1);
        for (std::int64_t deal = 0; deal < sampledDeals / tasks; ++deal) {
            CardMask used = fixed;
            for (std::size_t i = 0; i < hands;) {
                std::uniform_int_distribution<std::size_t> pick(0, open[i].size() - 1);
                const auto [a, b] = open[i][pick(generator)];
                const CardMask pair = cardBit(a) | cardBit(b);
                if ((pair & used) != 0) {
                    used = fixed;
                    i = 0;
                    continue;
                }
                used |= pair;
                cards[2 * i] = a;
                cards[2 * i + 1] = b;
                ++i;
            }
            CardMask full = board;
            for (int drawn = 0; drawn < boardCards;) {
                const CardMask card = cardBit(pool[poolCard(generator)]);
                if ((card & used) != 0) continue;
                used |= card;
                full |= card;
                ++drawn;
            }
            judgeDeal(matchup.game, cards, hands, full, 1, tally);
        }
    };
    const Tally tally = inParallel<Tally>(tasks, work, [](Tally& total, const Tally& part) { total.add(part); });
    return oddsOf(matchup, tally, false);
}

// Two hands, one of them random: every pair of the other hand against
// every hand at once, one board at a time; with no card known, from the
// table of the classes, whose pairs all fare alike.
struct Against {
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
    const int boardCards = 5 - static_cast<int>(matchup.board.size());
    Against against;
    if (matchup.board.empty() && matchup.dead.empty()) {
        // A few classes one by one; more from the table of all 169.
        std::map<std::string, int> pairsOf;
        for (const auto& [a, b] : open[seat]) ++pairsOf[classOf(a, b)];
        for (const auto& [name, pairs] : pairsOf) {
            StartCounts counts;
            if (pairsOf.size() <= 3) {
                counts = oneClassAgainstAny(matchup.game, name);
            } else {
                const ClassOdds& table = *classNamed(classOdds(matchup.game, 5), name);
                counts = {table.deals, table.wins, table.ties};
            }
            const double share = static_cast<double>(pairs) / (name.size() == 2 ? 6 : name[2] == 's' ? 4 : 12);
            against.deals += share * static_cast<double>(counts.deals);
            against.wins += share * static_cast<double>(counts.wins);
            against.ties += share * static_cast<double>(counts.ties);
        }
    } else {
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
            against.deals += static_cast<double>(pairOdds.deals[pair]);
            against.wins += static_cast<double>(pairOdds.wins[pair]);
            against.ties += static_cast<double>(pairOdds.ties[pair]);
        }
    }
    const double losses = against.deals - against.wins - against.ties;
    // The hand's and the random hand's wins; under these rules a tie goes
    // to the later seat.
    double mine = against.wins;
    double theirs = losses;
    if (matchup.game == Game::These) (seat > randomSeat ? mine : theirs) += against.ties;
    const double split = matchup.game == Game::Standard ? against.ties / 2 : 0;
    odds = {true, static_cast<std::int64_t>(std::llround(against.deals)), std::vector<SeatOdds>(2)};
    odds.seats[seat] = {100 * mine / against.deals, 100 * against.ties / against.deals,
                        100 * (mine + split) / against.deals, 0};
    odds.seats[randomSeat] = {100 * theirs / against.deals, 100 * against.ties / against.deals,
                              100 * (theirs + split) / against.deals, 0};
    return true;
}

}  // namespace

std::string matchupError(const Matchup& matchup) {
    if (matchup.hands.size() < 2 || matchup.hands.size() > mostHands) return "versus takes two to six hands";
    if (matchup.board.size() > 5) return "more than five board cards: " + std::to_string(matchup.board.size());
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
    std::vector<HoleCards> deals;
    dealsOfPairs(open, 1, deals);
    if (deals.empty()) return "the hands leave each other no cards";
    return "";
}

MatchupOdds matchupOdds(const Matchup& matchup) {
    const auto open = openPairs(matchup);
    MatchupOdds odds;
    if (againstRandom(matchup, open, odds)) return odds;
    constexpr std::size_t mostPairDeals = 1000000;
    std::vector<HoleCards> pairDeals;
    const int left =
        52 - std::popcount(maskOf(matchup.board) | maskOf(matchup.dead)) - 2 * static_cast<int>(matchup.hands.size());
    const double boards = choose(left, 5 - static_cast<int>(matchup.board.size()));
    if (dealsOfPairs(open, mostPairDeals, pairDeals) &&
        static_cast<double>(pairDeals.size()) * boards <= static_cast<double>(exactLimit)) {
        return enumerated(matchup, open, pairDeals);
    }
    return sampled(matchup, open);
}

MatchupOdds sampledOdds(const Matchup& matchup) { return sampled(matchup, openPairs(matchup)); }

void printMatchup(const Matchup& matchup, std::ostream& out) {
    const MatchupOdds odds = matchupOdds(matchup);
    const auto cardsText = [](const std::vector<int>& cards) {
        std::string text;
        for (const int card : cards) text += cardName(card);
        return text.empty() ? std::string("none") : text;
    };
    out << "versus:";
    for (const HoleRange& hand : matchup.hands) out << ' ' << hand.text;
    out << "; " << gameTitle(matchup.game) << ", board " << cardsText(matchup.board) << ", dead "
        << cardsText(matchup.dead) << std::endl;
    if (odds.exact) {
        out << "  exact, every deal counted: " << odds.deals << " deals" << std::endl;
    } else {
        out << "  Monte Carlo estimate from " << odds.deals << " random deals (more than " << exactLimit
            << " to count); se: the equity's standard error" << std::endl;
    }
    std::size_t width = 4;
    for (const HoleRange& hand : matchup.hands) width = std::max(width, hand.text.size());
    out << "  " << std::left << std::setw(static_cast<int>(width)) << "hand" << std::right << std::setw(12) << "win"
        << std::setw(12) << "tie" << std::setw(12) << "equity" << (odds.exact ? "" : "          se") << std::endl;
    for (std::size_t i = 0; i < odds.seats.size(); ++i) {
        const SeatOdds& seat = odds.seats[i];
        out << "  " << std::left << std::setw(static_cast<int>(width)) << matchup.hands[i].text << std::right
            << std::setw(12) << seat.win << std::setw(12) << seat.tie << std::setw(12) << seat.equity;
        if (!odds.exact) out << std::setw(12) << seat.error;
        out << std::endl;
    }
    out << (matchup.game == Game::Standard
                ? "  (win: the whole pot; tie: a split of it; equity: the mean share, a split shared equally)"
                : "  (these rules: the later seat takes a tie; tie: the highest value held with another hand; "
                  "equity = win)")
        << std::endl;
}

}  // namespace exact::internal
