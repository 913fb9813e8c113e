#include "exact/tables/FixedHands.hpp"

#include <algorithm>
#include <bit>
#include <vector>

#include "exact/judges/HandJudge.hpp"
#include "exact/judges/StandardJudge.hpp"
#include "exact/vocabulary/Vocabulary.hpp"

namespace exact::internal {

namespace {

constexpr int kinds = 4;
constexpr int flushCards = 5;
constexpr std::size_t mostAdded = 5;  // board cards a deal adds

using Caps = std::array<int, numbersPerKind>;
// Per number, the ways to deal 0 to 4 of its cards.
using Ways = std::array<std::array<std::int64_t, 5>, numbersPerKind>;

// The ways to choose k of the n cards of one number left, C(n, k).
constexpr std::array<std::array<std::int64_t, 5>, 5> choices = {
    {{1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 2, 1, 0, 0}, {1, 3, 3, 1, 0}, {1, 4, 6, 4, 1}}};

constexpr std::int64_t ways(int n, int k) {
    return k < 0 || k > n ? 0 : choices[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

// The ways to deal copies of each number from its `caps[number]` cards;
// or, for the numbers of `extra`, from those and one card more, that card
// among them (0 for the other numbers).
Ways waysOf(const Caps& caps) {
    Ways table{};
    for (std::size_t number = 0; number < table.size(); ++number) {
        for (int copies = 0; copies <= 4; ++copies)
            table[number][static_cast<std::size_t>(copies)] = ways(caps[number], copies);
    }
    return table;
}

Ways waysWith(const Caps& caps, CardMask extra) {
    Ways table{};
    for (std::size_t number = 0; number < table.size(); ++number) {
        if (((extra >> number) & 1) == 0) continue;
        for (int copies = 1; copies <= 4; ++copies)
            table[number][static_cast<std::size_t>(copies)] = ways(caps[number], copies - 1);
    }
    return table;
}

CardMask maskOf(const std::vector<int>& cards) {
    CardMask mask = 0;
    for (const int card : cards) mask |= cardBit(card);
    return mask;
}

// A hand: its cards' numbers, 0 for a 2 to 12 for an ace, and its cards.
struct Seat {
    int x;
    int y;
    CardMask cards;
};

// Standard poker's value of a hand by its numbers: the sum of its cards'
// keys, which handValue's tables turn into the value of every hand with
// those numbers and no kind of five; and a kind's flush or straight flush.
class StandardNumbers {
public:
    using State = std::uint32_t;  // the low numbers' keys in bits 0 to 15, the high ones' above

    explicit StandardNumbers(const std::vector<Seat>& seats) {
        for (std::size_t number = 0; number < keys_.size(); ++number)
            keys_[number] = static_cast<State>(standard::judged::kindSums[std::size_t{1} << number]);
        for (std::size_t i = 0; i < seats.size(); ++i)
            holes_[i] = keys_[static_cast<std::size_t>(seats[i].x)] + keys_[static_cast<std::size_t>(seats[i].y)];
    }

    void add(State& state, int number) const { state += keys_[static_cast<std::size_t>(number)]; }

    std::uint32_t value(std::size_t seat, State state) const {
        state += holes_[seat];
        return standard::judged::numberValues[standard::judged::highStarts[state >> 16] +
                                              standard::judged::lowPlaces[state & 0xFFFF]];
    }

    // The value of a hand whose cards of one kind have these numbers, when
    // that kind makes it (five cards or more), else 0. Seven cards with five
    // of a kind make neither four of a kind nor a full house.
    static std::uint32_t laneValue(std::size_t /*seat*/, CardMask lane) {
        return static_cast<std::uint32_t>(standard::judged::kindSums[lane] >> 32);
    }

private:
    std::array<State, numbersPerKind> keys_{};
    std::array<State, mostHands> holes_{};
};

// These rules' value by numbers: the points of the rank the numbers meet
// with the hand's own numbers; and the points of a kind's rank.
class TheseNumbers {
public:
    using State = NumberCounts;

    explicit TheseNumbers(const std::vector<Seat>& seats) : seats_(seats) {
        for (std::size_t i = 0; i < seats.size(); ++i) {
            for (int rank = HighCard; rank <= RoyalFlush; ++rank) {
                points_[i][static_cast<std::size_t>(rank)] =
                    static_cast<std::uint32_t>(pointOrder(rank, seats[i].x + 2, seats[i].y + 2));
            }
        }
    }

    void add(State& state, int number) const {
        const CardMask bit = CardMask{1} << number;
        if ((state.once & bit) == 0) {
            state.once |= bit;
        } else if ((state.twice & bit) == 0) {
            state.twice |= bit;
        } else if ((state.thrice & bit) == 0) {
            state.thrice |= bit;
        } else {
            state.four |= bit;
        }
    }

    std::uint32_t value(std::size_t seat, State state) const {
        add(state, seats_[seat].x);
        add(state, seats_[seat].y);
        return points_[seat][static_cast<std::size_t>(numberRank(state))];
    }

    // Above 0 when the kind meets a rank, which is then the hand's: seven
    // cards with five of a kind meet no rank by numbers above Straight.
    std::uint32_t laneValue(std::size_t seat, CardMask lane) const {
        const int rank = laneRanks(RuleSet::These)[lane];
        return rank == 0 ? 0 : points_[seat][static_cast<std::size_t>(rank)];
    }

private:
    std::vector<Seat> seats_;
    std::array<std::array<std::uint32_t, rankCount + 1>, mostHands> points_{};
};

// A kind on which a board can give some hand five cards or more.
struct FlushKind {
    int kind;
    int need;            // the fewest of its open cards the board adds for that
    CardMask open;       // its open cards' numbers
    CardMask boardLane;  // its cards on the board given
    Caps others;         // per number, the open cards of the other kinds
    Ways without;        // the ways to deal a number's copies from those
    Ways with;           // and with its card of this kind among them
};

// What a count starts from.
struct Layout {
    std::vector<Seat> seats;
    int added = 0;  // board cards to add
    Caps left{};    // per number, the open cards
    Ways boards{};  // the ways to deal a number's copies from them
    CardMask board = 0;
    std::vector<FlushKind> flushKinds;
};

// Every set of `count` numbers from `from` on, each number at most
// caps[number] times, as `take` of the node that `extend(node, number,
// copies)` makes of `node` number by number.
template <class Node, class Extend, class Take>
void eachNumbers(const Caps& caps, int from, int count, const Node& node, const Extend& extend, const Take& take) {
    for (int number = from; number < numbersPerKind; ++number) {
        const int most = std::min(caps[static_cast<std::size_t>(number)], count);
        for (int copies = 1; copies <= most; ++copies) {
            Node next = node;
            extend(next, number, copies);
            if (copies == count) {
                take(next);
            } else {
                eachNumbers(caps, number + 1, count - copies, next, extend, take);
            }
        }
    }
}

template <class Numbers>
class BoardCount {
public:
    using State = typename Numbers::State;

    BoardCount(const Layout& layout, const Numbers& numbers) : layout_(layout), numbers_(numbers) {
        for (CardMask rest = layout.board; rest != 0; rest &= rest - 1) {
            const int number = std::countr_zero(rest) % 16;
            numbers_.add(base_.numbers, number);
            base_.add(number, 1);
        }
    }

    Tally count() {
        byNumbers();
        for (const FlushKind& kind : layout_.flushKinds) byKind(kind);
        return counts_;
    }

private:
    // A set of boards by numbers: how many boards deal it, and per kind
    // that can make a hand, how many of them hold 0, 1, ... cards of other
    // kinds, as many as leave a hand five of this one (the low coefficients
    // of the product, over the numbers, of the ways to deal them with that
    // kind's card, one card of other kinds fewer, and without it).
    struct Numbered {
        std::int64_t boards = 1;
        State numbers;
        std::array<std::array<std::int64_t, mostAdded + 1>, kinds> ofOthers{};
    };

    // A set of boards that add cards of one kind and the same numbers of
    // the others: how many boards deal it, its numbers, and whether two of
    // its cards share a number.
    struct Board {
        std::int64_t boards = 1;
        State numbers{};
        CardMask held = 0;
        bool paired = false;

        void add(int number, int copies) {
            paired = paired || copies > 1 || ((held >> number) & 1) != 0;
            held |= CardMask{1} << number;
        }
    };

    std::size_t hands() const { return layout_.seats.size(); }

    // The most cards of other kinds a board can add and still give a hand
    // five of the kind.
    std::size_t spare(const FlushKind& kind) const { return static_cast<std::size_t>(layout_.added - kind.need); }

    // Every set of numbers, less its boards on which a hand holds five
    // cards of one kind, judged by numbers.
    void byNumbers() {
        const auto& flushKinds = layout_.flushKinds;
        const auto extend = [&](Numbered& node, int number, int copies) {
            const auto n = static_cast<std::size_t>(number);
            const auto c = static_cast<std::size_t>(copies);
            node.boards *= layout_.boards[n][c];
            for (int copy = 0; copy < copies; ++copy) numbers_.add(node.numbers, number);
            for (std::size_t k = 0; k < flushKinds.size(); ++k) {
                const std::int64_t without = flushKinds[k].without[n][c];
                const std::int64_t with = flushKinds[k].with[n][c];
                auto& others = node.ofOthers[k];
                for (std::size_t j = spare(flushKinds[k]) + 1; j-- > 0;) {
                    std::int64_t count = j + 1 >= c ? with * others[j + 1 - c] : 0;
                    if (j >= c) count += without * others[j - c];
                    others[j] = count;
                }
            }
        };
        const auto take = [&](const Numbered& node) {
            std::int64_t boards = node.boards;
            for (std::size_t k = 0; k < flushKinds.size(); ++k) {
                for (std::size_t j = 0; j <= spare(flushKinds[k]); ++j) boards -= node.ofOthers[k][j];
            }
            if (boards == 0) return;
            std::array<std::uint32_t, mostHands> values{};
            for (std::size_t i = 0; i < hands(); ++i) values[i] = numbers_.value(i, node.numbers);
            counts_.settle(values.data(), hands(), boards);
        };
        Numbered start;
        start.numbers = base_.numbers;
        for (std::size_t k = 0; k < flushKinds.size(); ++k) start.ofOthers[k][0] = 1;
        if (layout_.added == 0) return take(start);
        eachNumbers(layout_.left, 0, layout_.added, start, extend, take);
    }

    // The boards on which a hand holds five cards of the kind or more: by
    // the kind's cards they add, then the numbers of the others. A board
    // holds no other kind of five: this one has three board cards or more.
    void byKind(const FlushKind& kind) {
        const auto extend = [&](Board& node, int number, int copies) {
            node.boards *= kind.without[static_cast<std::size_t>(number)][static_cast<std::size_t>(copies)];
            for (int copy = 0; copy < copies; ++copy) numbers_.add(node.numbers, number);
            node.add(number, copies);
        };
        std::array<int, numbersPerKind> open{};
        int count = 0;
        for (int number = 0; number < numbersPerKind; ++number) {
            if (((kind.open >> number) & 1) != 0) open[static_cast<std::size_t>(count++)] = number;
        }
        // Each set of the open cards once, from each set the sets of one
        // higher card more.
        const auto each = [&](const auto& self, int from, int cards, CardMask added) -> void {
            if (cards >= kind.need) byKindCards(kind, added, cards, extend);
            if (cards == layout_.added) return;
            for (int i = from; i < count; ++i)
                self(self, i + 1, cards + 1, added | CardMask{1} << open[static_cast<std::size_t>(i)]);
        };
        each(each, 0, 0, 0);
    }

    // The boards that add these cards of the kind. The hands it makes keep
    // their values whatever the other cards' numbers; where one of them is
    // higher than every other hand's value, their showdown is counted once.
    // That is so on every board without a pair: no hand holds a full house
    // or four of a kind, which alone beat a flush.
    template <class Extend>
    void byKindCards(const FlushKind& kind, CardMask added, int cards, const Extend& extend) {
        Board start = base_;
        for (CardMask rest = added; rest != 0; rest &= rest - 1) {
            const int number = std::countr_zero(rest);
            numbers_.add(start.numbers, number);
            start.add(number, 1);
        }
        std::array<std::uint32_t, mostHands> made{};
        std::uint32_t highest = 0;
        for (std::size_t i = 0; i < hands(); ++i) {
            const CardMask lane = kind.boardLane | added | laneOf(layout_.seats[i].cards, kind.kind);
            made[i] = numbers_.laneValue(i, lane);
            highest = std::max(highest, made[i]);
        }
        std::int64_t madeWins = 0;
        const auto take = [&](const Board& node) {
            if (highest != 0 && !node.paired) {
                madeWins += node.boards;
                return;
            }
            std::array<std::uint32_t, mostHands> values = made;
            bool below = highest != 0;
            for (std::size_t i = 0; i < hands(); ++i) {
                if (made[i] != 0) continue;
                values[i] = numbers_.value(i, node.numbers);
                below = below && values[i] < highest;
            }
            if (below) {
                madeWins += node.boards;
            } else {
                counts_.settle(values.data(), hands(), node.boards);
            }
        };
        const int rest = layout_.added - cards;
        if (rest == 0) {
            take(start);
        } else {
            eachNumbers(kind.others, 0, rest, start, extend, take);
        }
        if (madeWins != 0) counts_.settle(made.data(), hands(), madeWins);
    }

    const Layout& layout_;
    const Numbers& numbers_;
    Board base_{};  // the board given
    Tally counts_;
};

}  // namespace

bool handsFixed(const Matchup& matchup) {
    return std::all_of(matchup.hands.begin(), matchup.hands.end(),
                       [](const HoleRange& hand) { return !hand.random && hand.pairs.size() == 1; });
}

Tally fixedCounts(const Matchup& matchup) {
    Layout layout;
    layout.board = maskOf(matchup.board);
    CardMask used = layout.board | maskOf(matchup.dead);
    for (const HoleRange& hand : matchup.hands) {
        const auto [a, b] = hand.pairs[0];
        const CardMask cards = cardBit(a) | cardBit(b);
        layout.seats.push_back({a % numbersPerKind, b % numbersPerKind, cards});
        used |= cards;
    }
    layout.added = boardSize(matchup) - static_cast<int>(matchup.board.size());
    const CardMask open = ~used & deckCards;
    for (int number = 0; number < numbersPerKind; ++number) {
        for (int kind = 0; kind < kinds; ++kind)
            layout.left[static_cast<std::size_t>(number)] += static_cast<int>((open >> (16 * kind + number)) & 1);
    }
    layout.boards = waysOf(layout.left);
    for (int kind = 0; kind < kinds; ++kind) {
        int held = 0;
        for (const Seat& seat : layout.seats) held = std::max(held, std::popcount(laneOf(seat.cards, kind)));
        FlushKind flush{kind, 0, laneOf(open, kind), laneOf(layout.board, kind), layout.left, {}, {}};
        flush.need = std::max(0, flushCards - std::popcount(flush.boardLane) - held);
        if (flush.need > std::min(layout.added, std::popcount(flush.open))) continue;
        for (int number = 0; number < numbersPerKind; ++number)
            flush.others[static_cast<std::size_t>(number)] -= static_cast<int>((flush.open >> number) & 1);
        flush.without = waysOf(flush.others);
        flush.with = waysWith(flush.others, flush.open);
        layout.flushKinds.push_back(flush);
    }
    if (matchup.game == RuleSet::Standard) {
        const StandardNumbers numbers(layout.seats);
        return BoardCount<StandardNumbers>(layout, numbers).count();
    }
    const TheseNumbers numbers(layout.seats);
    return BoardCount<TheseNumbers>(layout, numbers).count();
}

MatchupOdds fixedOdds(const Matchup& matchup) {
    const Tally counts = fixedCounts(matchup);
    return exactOdds(matchup, counts, counts.deals);
}

}  // namespace exact::internal
