#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "exact/judges/Showdown.hpp"

// Two to six seats over one board at a time: every pair a seat can hold on
// the board judged once (pairs whose cards play alike share one judgement),
// then the deals of the seats' pairs that share no card counted from those
// values. One seat, the counted seat, is never dealt pair by pair: its pairs
// stand in order of value, and for the others' highest value M and cards U
// the sweep takes its pairs below, at and above M, less those that hold a
// card of U (per card, how many of its pairs below and at M hold it), plus
// those that hold two (inclusion and exclusion). A random seat is counted so
// from the numbers of the cards left of each kind. The other seats' pairs
// are combined one by one, or, where no other seat can hold their cards, a
// group of pairs of one value (or one kind) at a time.
namespace exact::internal {

struct SweepSeat {
    std::vector<std::pair<int, int>> pairs;  // lower card first, each once, none of a known card
    std::vector<double> shares;              // beside the pairs, or empty where every pair counts 1
    bool random = false;                     // every pair of the cards left
};

// The deals by who holds the highest value: at a set of seats (a bit per
// seat), how many deals (or how much of their shares). The last seat of the
// set takes the pot under these rules; standard poker splits it.
template <typename Count>
using Outcomes = std::array<Count, 64>;

class BoardSweep {
public:
    // `known`: the board given, the dead cards and the cards of every seat
    // of one pair; every seat's pairs are free of them. A random seat's
    // pairs are those of the cards outside `known`.
    // `numbers`, the cards of a full board (0: none): keep the values of
    // pairs that make no flush by the numbers of the board, for a walk over
    // many boards.
    BoardSweep(RuleSet game, std::vector<SweepSeat> seats, CardMask known, int numbers = 0);
    BoardSweep(const BoardSweep& other);
    BoardSweep& operator=(const BoardSweep&) = delete;
    ~BoardSweep();

    // Whether the seats' pairs carry shares other than 1.
    bool weighted() const { return weighted_; }

    // The work of one board: the pairs judged and the deals combined, about.
    double workPerBoard() const;

    // Every deal of one full board, counted `weight` times: each deal with
    // the product of its pairs' shares (Count double), or as one deal
    // whatever the shares (Count std::int64_t). A copy of the sweep for
    // each thread: it keeps its working space.
    template <typename Count>
    void add(CardMask board, std::int64_t weight, Outcomes<Count>& outcomes);

private:
    struct Held {
        int first;
        int second;
        CardMask cards;
        double share;
        int lowKind;  // the kinds of its cards of the lower number and the higher
        int highKind;
    };
    struct Seat {
        std::vector<Held> pairs;
        bool random = false;
        // No other seat can hold a card of this seat's pairs.
        bool apart = false;
        // One pair, of cards in `known`.
        bool known = false;
        // The pairs by their two numbers (lower first), as indices.
        // With a bit for each of them (at most 16), the cards they hold,
        // those holding each card, and by the kind a flush is of, those
        // with a card of it: `parts[kind][k]`, k 1 for the lower number's
        // card of that kind, 2 for the higher's, 3 for both, 0 for neither.
        struct Numbers {
            int low;
            int high;
            std::vector<std::size_t> pairs;
            CardMask cards = 0;
            std::array<std::uint16_t, 64> holding{};  // by the card's bit
            std::array<std::array<std::uint16_t, 4>, 4> parts{};
        };
        std::vector<Numbers> byNumbers;
    };

    RuleSet game_;
    std::vector<Seat> seats_;
    CardMask known_;
    bool weighted_ = false;
    std::size_t counted_ = 0;         // the counted seat
    bool numbersOnly_ = false;        // a random counted seat, the others known
    std::vector<std::size_t> dealt_;  // the others, in the order they are dealt
    struct Space;
    std::unique_ptr<Space> space_;
    // Shared by the copies of a sweep.
    struct NumberValues;
    std::shared_ptr<NumberValues> numbers_;
};

}  // namespace exact::internal
