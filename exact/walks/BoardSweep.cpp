#include "exact/walks/BoardSweep.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <optional>
#include <tuple>
#include <type_traits>

#include "exact/vocabulary/Vocabulary.hpp"
#include "exact/walks/Enumerations.hpp"

namespace exact::internal {

namespace {

// A card as the pairs of one board see it: its number, and whether it is of
// the kind the board holds three or more of (the only kind a hand can make
// a flush of). Pairs of cards of the same two kinds have the same value.
constexpr int cardKinds = 2 * numbersPerKind;

// The most choices of the others times the counted range's pairs for which
// the range is looked through, not put in order, where deals count one each.
constexpr double scanLimit = 512;
constexpr int pairKinds = cardKinds * cardKinds;

// The cards of each kind of a board, by kind, from a table of the 13-bit
// lanes: a board is looked at once, and a processor may lack a counting
// instruction.
constexpr std::array<std::uint8_t, std::size_t{1} << numbersPerKind> laneCountTable() {
    std::array<std::uint8_t, std::size_t{1} << numbersPerKind> counts{};
    for (std::size_t lane = 1; lane < counts.size(); ++lane)
        counts[lane] = static_cast<std::uint8_t>(counts[lane & (lane - 1)] + 1);
    return counts;
}
constexpr auto laneCounts = laneCountTable();

int cardsOfKind(CardMask board, int kind) { return laneCounts[static_cast<std::size_t>(laneOf(board, kind))]; }

int flushKindOf(CardMask board) {
    for (int kind = 0; kind < 4; ++kind) {
        if (cardsOfKind(board, kind) >= 3) return kind;
    }
    return -1;
}

constexpr std::array<std::array<std::size_t, 6>, numbersPerKind + 5> binomialTable() {
    std::array<std::array<std::size_t, 6>, numbersPerKind + 5> table{};
    for (std::size_t n = 0; n < table.size(); ++n) {
        table[n][0] = 1;
        for (std::size_t k = 1; k < 6 && k <= n; ++k) table[n][k] = table[n - 1][k - 1] + table[n - 1][k];
    }
    return table;
}

// The kind of a pair of cards of kinds x and y.
std::size_t pairKindOf(int x, int y) {
    return static_cast<std::size_t>(std::min(x, y)) * cardKinds + static_cast<std::size_t>(std::max(x, y));
}

// A seat's pair on one board: its value, its share (or the shares of the
// pairs it stands for) and its cards.
struct Item {
    std::uint32_t value;
    double share;
    int first;
    int second;
    CardMask cards;
};

// Values in increasing order with the shares before each: how much lies
// below a value, at it, and in all.
template <std::size_t Most>
struct Ordered {
    std::size_t count = 0;
    std::array<std::uint32_t, Most> values{};
    std::array<double, Most + 1> before{};  // before[i]: the shares of values[0..i)

    void clear() { count = 0; }
    bool empty() const { return count == 0; }
    void push(std::uint32_t value, double share) {
        values[count] = value;
        before[count + 1] = before[count] + share;
        ++count;
    }
    double all() const { return before[count]; }
    // Below M, and at it.
    std::pair<double, double> at(std::uint32_t value) const {
        const auto* const end = values.data() + count;
        const auto* const low = std::lower_bound(values.data(), end, value);
        const auto* const high = std::upper_bound(low, end, value);
        const double below = before[static_cast<std::size_t>(low - values.data())];
        return {below, before[static_cast<std::size_t>(high - values.data())] - below};
    }
};

}  // namespace

// The values of the pairs that make no flush, by the numbers of the board
// and of the pair: the same on every board of those numbers. Filled as the
// boards ask, by any of the threads that share it (each value written is
// the same whoever writes it); 0 where not yet judged.
struct BoardSweep::NumberValues {
    static constexpr std::size_t pairsOfNumbers = numbersPerKind * (numbersPerKind + 1) / 2;
    std::vector<std::atomic<std::uint32_t>> values;

    explicit NumberValues(std::size_t boardCards)
        : values(static_cast<std::size_t>(
                     choose(numbersPerKind + static_cast<int>(boardCards) - 1, static_cast<int>(boardCards))) *
                 pairsOfNumbers) {}

    // The place of a board's numbers among the sets of as many numbers,
    // repeats allowed: the sorted numbers a0 <= a1 <= ... made strictly
    // increasing as a_i + i, then ranked as a combination.
    static std::size_t setOf(CardMask board) {
        // The numbers in increasing order, each with as many places as the
        // board holds it: no sort.
        const auto lane = [&](int kind) { return static_cast<unsigned>(laneOf(board, kind)); };
        const unsigned l0 = lane(0);
        const unsigned l1 = lane(1);
        const unsigned l2 = lane(2);
        const unsigned l3 = lane(3);
        std::size_t place = 0;
        std::size_t i = 0;
        for (unsigned any = l0 | l1 | l2 | l3; any != 0 && i < 5; any &= any - 1) {
            const auto number = static_cast<unsigned>(std::countr_zero(any));
            const std::size_t times =
                ((l0 >> number) & 1U) + ((l1 >> number) & 1U) + ((l2 >> number) & 1U) + ((l3 >> number) & 1U);
            place += runs[number][i][std::min<std::size_t>(times, 5 - i)];
            i += times;
        }
        return place;
    }

    // The sets of five numbers or fewer, repeats allowed: setOf's places.
    static constexpr std::size_t setsOfNumbers = 6188;  // C(17, 5)

    // C(n, k) for the n and k of setOf.
    static constexpr std::array<std::array<std::size_t, 6>, numbersPerKind + 5> binomials = binomialTable();

    // runs[n][i][t]: setOf's terms for t cards of number n from the i-th
    // place on.
    static constexpr auto runs = [] {
        std::array<std::array<std::array<std::size_t, 6>, 6>, numbersPerKind> table{};
        for (std::size_t n = 0; n < numbersPerKind; ++n) {
            for (std::size_t i = 0; i < 6; ++i) {
                for (std::size_t t = 1; i + t <= 5; ++t)
                    table[n][i][t] = table[n][i][t - 1] + binomials[n + i + t - 1][i + t];
            }
        }
        return table;
    }();
};

// The working space of one board, kept from board to board.
struct BoardSweep::Space {
    std::array<std::uint32_t, pairKinds> kindValue{};
    // The board each kind of pair was last judged on, by number.
    std::array<std::uint32_t, pairKinds> judgedOn{};
    std::uint32_t board = 0;
    std::vector<int> present;
    std::array<std::uint32_t, pairKinds> valueOfKinds{};
    std::vector<std::pair<std::uint32_t, double>> kinds;
    std::vector<std::pair<std::uint32_t, std::size_t>> onBoard;
    // A scan counted one each: the values of onBoard's pairs that hold no
    // card of another seat's pairs, and the values and cards of those that
    // do (`others`: the other seats' cards, found on the first board).
    std::array<std::uint32_t, pairCount> apartValue{};
    std::size_t apartCount = 0;
    std::array<std::pair<std::uint32_t, CardMask>, pairCount> sharing{};
    std::size_t sharingCount = 0;
    std::optional<CardMask> others;
    Ordered<pairCount> order;
    std::array<Ordered<deckSize>, deckSize> holding;  // the pairs holding each card
    std::vector<int> holdingCards;
    std::array<std::uint32_t, pairCount> pairValue{};
    std::array<double, pairCount> pairShare{};
    std::vector<std::vector<Item>> items;
    std::array<int, pairKinds> groupOf{};
    std::array<double, 64> sums{};  // by the seats holding the highest value
    std::array<int, cardKinds> left{};
    std::array<std::array<int, 2>, cardKinds> some{};  // a card or two of each kind left
    // Where the outcomes of a board make no flush and depend on its numbers
    // alone (see numbersOnly_): each set of numbers' sums, once counted.
    struct NumbersSums {
        bool counted = false;
        std::uint8_t sets = 0;
        std::array<std::uint8_t, 3> set{};
        std::array<double, 3> sum{};
    };
    std::vector<NumbersSums> byNumbers;
};

BoardSweep::BoardSweep(const BoardSweep& other)
    : game_(other.game_),
      seats_(other.seats_),
      known_(other.known_),
      weighted_(other.weighted_),
      counted_(other.counted_),
      numbersOnly_(other.numbersOnly_),
      dealt_(other.dealt_),
      space_(std::make_unique<Space>()),
      numbers_(other.numbers_) {}

BoardSweep::~BoardSweep() = default;

BoardSweep::BoardSweep(RuleSet game, std::vector<SweepSeat> seats, CardMask known, int numbers)
    : game_(game), known_(known), space_(std::make_unique<Space>()) {
    for (const SweepSeat& given : seats) {
        Seat& seat = seats_.emplace_back();
        seat.random = given.random;
        weighted_ = weighted_ || !given.shares.empty();
        for (std::size_t i = 0; i < given.pairs.size(); ++i) {
            const auto [a, b] = given.pairs[i];
            const bool firstLow = a % numbersPerKind <= b % numbersPerKind;
            seat.pairs.push_back({a, b, cardBit(a) | cardBit(b), given.shares.empty() ? 1 : given.shares[i],
                                  (firstLow ? a : b) / numbersPerKind, (firstLow ? b : a) / numbersPerKind});
            const int low = std::min(a % numbersPerKind, b % numbersPerKind);
            const int high = std::max(a % numbersPerKind, b % numbersPerKind);
            auto group = std::find_if(seat.byNumbers.begin(), seat.byNumbers.end(), [&](const Seat::Numbers& entry) {
                return entry.low == low && entry.high == high;
            });
            if (group == seat.byNumbers.end()) group = seat.byNumbers.insert(group, {low, high, {}});
            const Held& held = seat.pairs.back();
            const auto bit = static_cast<std::uint16_t>(1U << group->pairs.size());
            group->cards |= held.cards;
            for (const int card : {a, b})
                group->holding[static_cast<std::size_t>(std::countr_zero(cardBit(card)))] |= bit;
            for (int kind = 0; kind < 4; ++kind) {
                const std::size_t part = (held.lowKind == kind ? 1U : 0U) | (held.highKind == kind ? 2U : 0U);
                group->parts[static_cast<std::size_t>(kind)][part] |= bit;
            }
            group->pairs.push_back(i);
        }
    }
    // A seat of one pair whose cards are known: a hand given as one pair.
    // (A range the dead cards leave one pair is not: the random hand's
    // pairs of the cards outside `known` may hold its cards.)
    for (Seat& seat : seats_) seat.known = seat.pairs.size() == 1 && (seat.pairs[0].cards & ~known_) == 0;
    if (numbers > 0) numbers_ = std::make_shared<NumberValues>(static_cast<std::size_t>(numbers));
    // The counted seat: the first random one, or the first of the most
    // pairs.
    const auto random = std::find_if(seats_.begin(), seats_.end(), [](const Seat& seat) { return seat.random; });
    const auto widest = std::max_element(seats_.begin(), seats_.end(),
                                         [](const Seat& x, const Seat& y) { return x.pairs.size() < y.pairs.size(); });
    counted_ = static_cast<std::size_t>((random != seats_.end() ? random : widest) - seats_.begin());
    for (std::size_t s = 0; s < seats_.size(); ++s) {
        if (s != counted_) dealt_.push_back(s);
    }
    // A random counted seat against pairs of known cards only: on a board
    // that makes no flush every value and every number of cards left of a
    // kind (here, a number) follows from the board's numbers, and so do
    // its outcomes.
    numbersOnly_ = seats_[counted_].random && !weighted_ &&
                   std::all_of(dealt_.begin(), dealt_.end(), [&](std::size_t s) { return seats_[s].known; });
    std::stable_sort(dealt_.begin(), dealt_.end(),
                     [&](std::size_t a, std::size_t b) { return seats_[a].pairs.size() < seats_[b].pairs.size(); });
    std::vector<CardMask> cards(seats_.size());
    for (std::size_t s = 0; s < seats_.size(); ++s) {
        for (const Held& pair : seats_[s].pairs) cards[s] |= pair.cards;
    }
    // Apart: every other seat is the counted random seat or holds none of
    // its cards.
    for (std::size_t s = 0; s < seats_.size(); ++s) {
        if (s == counted_ && seats_[s].random) continue;
        seats_[s].apart = true;
        // A seat of one known pair: no other seat holds its cards.
        if (seats_[s].known) continue;
        for (std::size_t t = 0; t < seats_.size(); ++t) {
            if (t == s || (t == counted_ && seats_[t].random)) continue;
            if ((cards[t] & cards[s]) != 0) seats_[s].apart = false;
        }
    }
}

double BoardSweep::workPerBoard() const {
    // The kinds of pairs of a board, about: 91 numbers' pairs, more beside
    // three or more cards of one kind.
    constexpr double kindsOfPairs = 150;
    const Seat& counted = seats_[counted_];
    double judged = counted.random ? kindsOfPairs : static_cast<double>(counted.pairs.size());
    double leaves = 1;
    for (const std::size_t s : dealt_) {
        const auto pairs = static_cast<double>(seats_[s].pairs.size());
        judged += pairs;
        // A seat apart deals a group of pairs at a time: of one number
        // pair, split by the flush kind on some boards.
        const double groups = 1.5 * static_cast<double>(seats_[s].byNumbers.size());
        leaves *= seats_[s].apart ? std::min({pairs, groups, kindsOfPairs}) : pairs;
    }
    const double perLeaf = counted.random ? 1 + 2.0 * cardKinds * static_cast<double>(dealt_.size()) : 4;
    return judged + leaves * perLeaf;
}

template <typename Count>
void BoardSweep::add(CardMask board, std::int64_t weight, Outcomes<Count>& outcomes) {
    // Deals counted one each, or with their shares.
    constexpr bool plain = std::is_same_v<Count, std::int64_t>;
    Space& space = *space_;
    const int flush = flushKindOf(board);
    const bool fewFlush = flush >= 0 && cardsOfKind(board, flush) == 3;
    const auto kindOf = [&](int card) {
        return card % numbersPerKind + (card / numbersPerKind == flush ? numbersPerKind : 0);
    };
    // Each kind of pair judged once on this board; beside three cards of
    // the flush kind only two of the kind make a flush, so a pair with one
    // plays as its numbers alone.
    if (++space.board == 0) {
        space.judgedOn.fill(0);
        space.board = 1;
    }
    Space::NumbersSums* sumsOfNumbers = nullptr;
    if (numbersOnly_ && flush < 0) {
        if (space.byNumbers.empty()) space.byNumbers.resize(NumberValues::setsOfNumbers);
        sumsOfNumbers = &space.byNumbers[NumberValues::setOf(board)];
        if (sumsOfNumbers->counted) {
            for (std::size_t i = 0; i < sumsOfNumbers->sets; ++i)
                outcomes[sumsOfNumbers->set[i]] +=
                    static_cast<Count>(sumsOfNumbers->sum[i]) * static_cast<Count>(weight);
            return;
        }
    }
    // A board of five cards of the flush kind gives every pair a flush.
    NumberValues* const numbers = flush >= 0 && cardsOfKind(board, flush) == 5 ? nullptr : numbers_.get();
    const std::size_t numbersAt = numbers == nullptr ? 0 : NumberValues::setOf(board) * NumberValues::pairsOfNumbers;
    const auto valueOf = [&](int a, int b) {
        int x = kindOf(a);
        int y = kindOf(b);
        if (fewFlush && (x < numbersPerKind || y < numbersPerKind)) {
            x %= numbersPerKind;
            y %= numbersPerKind;
        }
        if (numbers != nullptr && x < numbersPerKind && y < numbersPerKind) {
            const auto low = static_cast<std::size_t>(std::min(x, y));
            const auto high = static_cast<std::size_t>(std::max(x, y));
            std::atomic<std::uint32_t>& kept = numbers->values[numbersAt + high * (high + 1) / 2 + low];
            std::uint32_t value = kept.load(std::memory_order_relaxed);
            if (value == 0) {
                value = seatValue(game_, board, a, b) + 1;
                kept.store(value, std::memory_order_relaxed);
            }
            return value - 1;
        }
        const auto k = pairKindOf(x, y);
        if (space.judgedOn[k] != space.board) {
            space.kindValue[k] = seatValue(game_, board, a, b);
            space.judgedOn[k] = space.board;
        }
        return space.kindValue[k];
    };
    const auto shareOf = [](const Held& pair) { return plain ? 1.0 : pair.share; };
    const Seat& counted = seats_[counted_];
    const unsigned countedBit = 1U << counted_;

    // The other seats' pairs on this board; where no other seat can hold
    // their cards, a group of one kind of pair (beside a random counted
    // seat, whose pairs tell kinds apart) or of one value.
    std::vector<std::vector<Item>>& items = space.items;
    items.resize(dealt_.size());
    std::array<int, pairKinds>& groupOf = space.groupOf;
    double leaves = 1;
    // Where a pair makes no flush its value is that of its numbers: the
    // pairs of one seat apart go by their numbers.
    const auto numbersValue = [&](int low, int high, int a, int b) {
        std::atomic<std::uint32_t>& kept =
            numbers->values[numbersAt + static_cast<std::size_t>(high * (high + 1) / 2 + low)];
        std::uint32_t value = kept.load(std::memory_order_relaxed);
        if (value == 0) {
            value = seatValue(game_, board, a, b) + 1;
            kept.store(value, std::memory_order_relaxed);
        }
        return value - 1;
    };
    const bool byNumbers = numbers != nullptr;
    // Parts: a group's pairs in parts by which of their cards, the lower number's
    // and the higher's, are of the flush kind: each part one kind of pair;
    // a pair that cannot make a flush plays its numbers. Beside three of
    // the flush kind, a counted range sees one value but for both of the
    // kind. emit(value, share, a pair of the part).
    const bool mergeParts = fewFlush && !counted.random;
    const auto parts = [&](const Seat& seat, const Seat::Numbers& group, const auto& emit) {
        // The group's pairs that hold no card of the board, as bits.
        unsigned alive = (1U << group.pairs.size()) - 1;
        for (CardMask hit = board & group.cards; hit != 0; hit &= hit - 1)
            alive &= ~static_cast<unsigned>(group.holding[static_cast<std::size_t>(std::countr_zero(hit))]);
        // A part's shares summed in the order of the group's pairs, and
        // its last pair.
        const auto partOf = [&](unsigned bits) {
            double share = 0;
            if (plain) {
                // By the table of lanes (bits holds at most 16): a
                // processor may lack a counting instruction.
                share = laneCounts[bits & laneMask] + laneCounts[bits >> numbersPerKind];
            } else {
                for (unsigned rest = bits; rest != 0; rest &= rest - 1)
                    share += seat.pairs[group.pairs[static_cast<std::size_t>(std::countr_zero(rest))]].share;
            }
            const Held& last = seat.pairs[group.pairs[static_cast<std::size_t>(std::bit_width(bits) - 1)]];
            return std::pair<double, const Held&>(share, last);
        };
        if (alive == 0) return;
        if (flush < 0) {
            const auto [share, one] = partOf(alive);
            emit(numbersValue(group.low, group.high, one.first, one.second), share, one);
            return;
        }
        std::array<unsigned, 4> inPart{};
        for (std::size_t part = 0; part < 4; ++part)
            inPart[part] = alive & group.parts[static_cast<std::size_t>(flush)][part];
        if (mergeParts) {
            inPart[0] |= inPart[1] | inPart[2];
            inPart[1] = inPart[2] = 0;
        }
        for (std::size_t part = 0; part < 4; ++part) {
            if (inPart[part] == 0) continue;
            const auto [share, one] = partOf(inPart[part]);
            const bool flushes = part == 3 || (part != 0 && !fewFlush);
            emit(flushes ? valueOf(one.first, one.second) : numbersValue(group.low, group.high, one.first, one.second),
                 share, one);
        }
    };
    for (std::size_t d = 0; d < dealt_.size(); ++d) {
        const Seat& seat = seats_[dealt_[d]];
        std::vector<Item>& list = items[d];
        list.clear();
        if (byNumbers && seat.apart && !seat.random) {
            for (const Seat::Numbers& group : seat.byNumbers) {
                parts(seat, group, [&](std::uint32_t value, double share, const Held& pair) {
                    list.push_back({value, share, pair.first, pair.second, 0});
                });
            }
            if (list.empty()) return;
            leaves *= static_cast<double>(list.size());
            continue;
        }
        if (seat.apart && counted.random) groupOf.fill(-1);
        for (const Held& pair : seat.pairs) {
            if ((pair.cards & board) != 0) continue;
            const std::uint32_t value = valueOf(pair.first, pair.second);
            if (!seat.apart) {
                list.push_back({value, shareOf(pair), pair.first, pair.second, pair.cards});
            } else if (counted.random) {
                const int x = kindOf(pair.first);
                const int y = kindOf(pair.second);
                int& group = groupOf[pairKindOf(x, y)];
                if (group < 0) {
                    group = static_cast<int>(list.size());
                    list.push_back({value, 0, pair.first, pair.second, 0});
                }
                list[static_cast<std::size_t>(group)].share += shareOf(pair);
            } else {
                list.push_back({value, shareOf(pair), pair.first, pair.second, 0});
            }
        }
        if (list.empty()) return;
        if (seat.apart && !counted.random && list.size() > 1) {
            // One item per value.
            std::sort(list.begin(), list.end(), [](const Item& x, const Item& y) { return x.value < y.value; });
            std::size_t kept = 0;
            for (std::size_t i = 1; i < list.size(); ++i) {
                if (list[i].value == list[kept].value) {
                    list[kept].share += list[i].share;
                } else {
                    list[++kept] = list[i];
                }
            }
            list.resize(kept + 1);
        }
        leaves *= static_cast<double>(list.size());
    }
    // With few choices of the others, the counted seat's pairs are looked
    // through for each; with more, put in order once.
    // Counted one each, the sums are whole numbers and come out the same
    // either way: a range is looked through for more choices.
    const bool scan =
        leaves <= 8 || (plain && !counted.random && leaves * static_cast<double>(counted.pairs.size()) <= scanLimit);

    // The counted seat, random: the cards left by kind, each kind of pair's
    // value and number of pairs, in order of value unless scanned.
    // Kept in the working space: cleared only where the seat is random,
    // not on every board.
    std::array<int, cardKinds>& left = space.left;
    std::array<std::array<int, 2>, cardKinds>& some = space.some;
    std::vector<int>& present = space.present;
    std::array<std::uint32_t, pairKinds>& valueOfKinds = space.valueOfKinds;
    auto& kinds = space.kinds;
    int leftCards = 0;
    auto& order = space.order;
    order.clear();
    // The counted seat, a range: its pairs on this board, unless scanned in
    // order of value, with those that hold each card, and each pair's value
    // and share by its index (a share of 0 where the pair is not on this
    // board).
    auto& onBoard = space.onBoard;
    auto& holding = space.holding;
    std::array<std::uint32_t, pairCount>& pairValue = space.pairValue;
    std::array<double, pairCount>& pairShare = space.pairShare;
    for (const int card : space.holdingCards) holding[static_cast<std::size_t>(card)].clear();
    space.holdingCards.clear();
    if (counted.random) {
        left.fill(0);
        present.clear();
        for (int card = 0; card < deckSize; ++card) {
            if (((known_ | board) & cardBit(card)) != 0) continue;
            const auto k = static_cast<std::size_t>(kindOf(card));
            if (left[k] < 2) some[k][static_cast<std::size_t>(left[k])] = card;
            if (left[k]++ == 0) present.push_back(static_cast<int>(k));
            ++leftCards;
        }
        kinds.clear();
        const bool byNumberPairs = numbersOnly_ && fewFlush && numbers != nullptr && scan;
        if (byNumberPairs) {
            // Beside three of the flush kind and pairs of known cards only
            // (no card of theirs asks for the values of kinds): every pair
            // but those of two cards of the flush kind plays its numbers,
            // so the kinds of one number pair count as one. The numbers of
            // pairs are whole, so their sums come out the same in any order.
            constexpr std::size_t n = numbersPerKind;
            for (std::size_t i = 0; i < n; ++i) {
                const int ofI = left[i] + left[i + n];
                for (std::size_t j = i; j < n; ++j) {
                    const int ofJ = left[j] + left[j + n];
                    const int pairs = i == j ? ofI * (ofI - 1) / 2 : ofI * ofJ - left[i + n] * left[j + n];
                    if (pairs == 0) continue;
                    // A pair of those numbers with one card of the flush kind
                    // at most.
                    int a = 0;
                    int b = 0;
                    if (i == j) {
                        a = some[i][0];
                        b = left[i] >= 2 ? some[i][1] : some[i + n][0];
                    } else if (left[i] > 0) {
                        a = some[i][0];
                        b = left[j] > 0 ? some[j][0] : some[j + n][0];
                    } else {
                        a = some[i + n][0];
                        b = some[j][0];
                    }
                    kinds.emplace_back(numbersValue(static_cast<int>(i), static_cast<int>(j), a, b), pairs);
                }
            }
            for (std::size_t i = n; i < cardKinds; ++i) {
                for (std::size_t j = i + 1; j < cardKinds && left[i] > 0; ++j) {
                    if (left[j] > 0) kinds.emplace_back(valueOf(some[i][0], some[j][0]), 1.0);
                }
            }
        }
        for (std::size_t i = 0; i < present.size() && !byNumberPairs; ++i) {
            for (std::size_t j = i; j < present.size(); ++j) {
                const auto x = static_cast<std::size_t>(present[i]);
                const auto y = static_cast<std::size_t>(present[j]);
                if (x == y && left[x] < 2) continue;
                const int other = x == y ? some[x][1] : some[y][0];
                const std::uint32_t value = byNumbers && flush < 0
                                                ? numbersValue(static_cast<int>(std::min(x, y)),
                                                               static_cast<int>(std::max(x, y)), some[x][0], other)
                                                : valueOf(some[x][0], other);
                valueOfKinds[x * cardKinds + y] = valueOfKinds[y * cardKinds + x] = value;
                const double pairs = x == y ? left[x] * (left[x] - 1) / 2.0 : 1.0 * left[x] * left[y];
                kinds.emplace_back(value, pairs);
            }
        }
        if (!scan) {
            std::sort(kinds.begin(), kinds.end());
            for (const auto& [value, pairs] : kinds) order.push(value, pairs);
        }
    } else if (byNumbers && counted.apart && scan) {
        // Its pairs by their numbers, as the kinds of a random seat.
        kinds.clear();
        for (const Seat::Numbers& group : counted.byNumbers) {
            parts(counted, group,
                  [&](std::uint32_t value, double share, const Held&) { kinds.emplace_back(value, share); });
        }
        if (kinds.empty()) return;
    } else {
        onBoard.clear();
        if (!counted.apart && !scan) {
            for (const Held& pair : counted.pairs)
                pairShare[static_cast<std::size_t>(pairIndex(pair.first, pair.second))] = 0;
        }
        if (byNumbers) {
            // Each part of a group of one number pair, as `parts` splits
            // them, valued once.
            for (const Seat::Numbers& group : counted.byNumbers) {
                std::array<std::uint32_t, 4> partValue{};
                std::array<bool, 4> valued{};
                for (const std::size_t i : group.pairs) {
                    const Held& pair = counted.pairs[i];
                    if ((pair.cards & board) != 0) continue;
                    const std::size_t part = (pair.lowKind == flush ? 1U : 0U) | (pair.highKind == flush ? 2U : 0U);
                    if (!valued[part]) {
                        const bool flushes = part == 3 || (part != 0 && !fewFlush);
                        partValue[part] = flushes ? valueOf(pair.first, pair.second)
                                                  : numbersValue(group.low, group.high, pair.first, pair.second);
                        valued[part] = true;
                    }
                    onBoard.emplace_back(partValue[part], i);
                }
            }
        } else {
            for (std::size_t i = 0; i < counted.pairs.size(); ++i) {
                const Held& pair = counted.pairs[i];
                if ((pair.cards & board) == 0) onBoard.emplace_back(valueOf(pair.first, pair.second), i);
            }
        }
        if (onBoard.empty()) return;
        if (plain && scan) {
            if (!space.others) {
                CardMask cards = 0;
                for (const std::size_t s : dealt_) {
                    for (const Held& pair : seats_[s].pairs) cards |= pair.cards;
                }
                space.others = cards;
            }
            const CardMask others = *space.others;
            space.apartCount = space.sharingCount = 0;
            for (const auto& [value, i] : onBoard) {
                const CardMask cards = counted.pairs[i].cards;
                if ((cards & others) == 0) {
                    space.apartValue[space.apartCount++] = value;
                } else {
                    space.sharing[space.sharingCount++] = {value, cards};
                }
            }
        }
        if (!scan) {
            std::sort(onBoard.begin(), onBoard.end());
            for (const auto& [value, i] : onBoard) {
                const Held& pair = counted.pairs[i];
                order.push(value, shareOf(pair));
                if (counted.apart) continue;
                for (const int card : {pair.first, pair.second}) {
                    auto& with = holding[static_cast<std::size_t>(card)];
                    if (with.empty()) space.holdingCards.push_back(card);
                    with.push(value, shareOf(pair));
                }
                const auto index = static_cast<std::size_t>(pairIndex(pair.first, pair.second));
                pairValue[index] = value;
                pairShare[index] = shareOf(pair);
            }
        }
    }

    std::optional<std::pair<std::uint32_t, std::pair<double, double>>> orderAt;   // the last value asked
    std::optional<std::pair<std::uint32_t, std::array<std::int64_t, 2>>> scanAt;  // the same, scanned
    // The counted seat's pairs below, at and above the others' highest
    // value M that hold none of the cards `held` (of the others' cards
    // `used`).
    const auto countedAt = [&](std::uint32_t most, const int* held, std::size_t cards, CardMask used) {
        double below = 0;
        double at = 0;
        double all = 0;
        if (!counted.random && scan && byNumbers && counted.apart) {
            for (const auto& [value, share] : kinds) {
                all += share;
                if (value < most) below += share;
                if (value == most) at += share;
            }
            return std::array<double, 3>{below, at, all - below - at};
        }
        if (plain && !counted.random && scan) {
            // Counted one each, in whole numbers: the pairs that hold no
            // card of the others counted once for each M, those that do
            // looked through.
            if (!scanAt || scanAt->first != most) {
                std::array<std::int64_t, 2> count{};
                for (std::size_t k = 0; k < space.apartCount; ++k) {
                    count[0] += space.apartValue[k] < most ? 1 : 0;
                    count[1] += space.apartValue[k] == most ? 1 : 0;
                }
                scanAt.emplace(most, count);
            }
            auto [lower, equal] = scanAt->second;
            auto live = static_cast<std::int64_t>(space.apartCount);
            for (std::size_t k = 0; k < space.sharingCount; ++k) {
                const auto& [value, mask] = space.sharing[k];
                const std::int64_t free = (mask & used) == 0 ? 1 : 0;
                live += free;
                lower += free & (value < most ? 1 : 0);
                equal += free & (value == most ? 1 : 0);
            }
            return std::array<double, 3>{static_cast<double>(lower), static_cast<double>(equal),
                                         static_cast<double>(live - lower - equal)};
        }
        if (!counted.random && scan) {
            for (const auto& [value, i] : onBoard) {
                const Held& pair = counted.pairs[i];
                if ((pair.cards & used) != 0) continue;
                const double share = shareOf(pair);
                all += share;
                if (value < most) below += share;
                if (value == most) at += share;
            }
            return std::array<double, 3>{below, at, all - below - at};
        }
        if (scan) {
            for (const auto& [value, pairs] : kinds) {
                if (value < most) below += pairs;
                if (value == most) at += pairs;
            }
        } else {
            // The others' choices mostly share a highest value.
            if (!orderAt || orderAt->first != most) orderAt.emplace(most, order.at(most));
            std::tie(below, at) = orderAt->second;
            all = order.all();
        }
        if (counted.random) {
            const auto n = static_cast<double>(leftCards);
            const auto u = static_cast<double>(cards);
            all = n * (n - 1) / 2 - u * (n - 1) + u * (u - 1) / 2;
            for (std::size_t i = 0; i < cards; ++i) {
                const auto x = static_cast<std::size_t>(kindOf(held[i]));
                for (const int kind : present) {
                    const auto y = static_cast<std::size_t>(kind);
                    const int others = left[y] - (x == y ? 1 : 0);
                    if (others == 0) continue;
                    const std::uint32_t value = valueOfKinds[x * cardKinds + y];
                    if (value < most) below -= others;
                    if (value == most) at -= others;
                }
                for (std::size_t j = i + 1; j < cards; ++j) {
                    const std::uint32_t value = valueOfKinds[x * cardKinds + static_cast<std::size_t>(kindOf(held[j]))];
                    if (value < most) below += 1;
                    if (value == most) at += 1;
                }
            }
        } else {
            for (std::size_t i = 0; i < cards; ++i) {
                const auto& with = holding[static_cast<std::size_t>(held[i])];
                const auto [lower, equal] = with.at(most);
                below -= lower;
                at -= equal;
                all -= with.all();
                for (std::size_t j = i + 1; j < cards; ++j) {
                    const auto index = static_cast<std::size_t>(pairIndex(held[i], held[j]));
                    const double share = pairShare[index];
                    if (share == 0) continue;
                    if (pairValue[index] < most) below += share;
                    if (pairValue[index] == most) at += share;
                    all += share;
                }
            }
        }
        return std::array<double, 3>{below, at, all - below - at};
    };

    // Every choice of the other seats' items that shares no card: the
    // highest value, the seats that hold it and the product of shares.
    std::array<double, 64>& sums = space.sums;
    std::uint64_t touched = 0;
    std::array<int, 2 * 6> held{};
    const bool countAll = counted.random;  // every card shown to a random counted seat
    const bool countNone = !counted.random && (counted.apart || scan);
    const auto deal = [&](const auto& self, std::size_t d, CardMask used, std::size_t cards, std::uint32_t most,
                          unsigned holders, double share) -> void {
        if (d == dealt_.size()) {
            const auto [below, at, above] = countedAt(most, held.data(), cards, used);
            sums[holders] += share * below;
            sums[holders | countedBit] += share * at;
            sums[countedBit] += share * above;
            touched |= std::uint64_t{1} << holders | std::uint64_t{1} << (holders | countedBit) |
                       std::uint64_t{1} << countedBit;
            return;
        }
        const std::size_t seat = dealt_[d];
        const unsigned bit = 1U << seat;
        const bool shown = !seats_[seat].known && (countAll || (!countNone && !seats_[seat].apart));
        for (const Item& item : items[d]) {
            if ((item.cards & used) != 0) continue;
            std::size_t next = cards;
            if (shown) {
                held[next++] = item.first;
                held[next++] = item.second;
            }
            const std::uint32_t value = item.value;
            const unsigned nextHolders = value > most ? bit : value == most ? holders | bit : holders;
            self(self, d + 1, used | item.cards, next, std::max(value, most), nextHolders, share * item.share);
        }
    };
    deal(deal, 0, 0, 0, 0, 0, 1);
    // Pairs of known cards deal once: at most three sets touched.
    if (sumsOfNumbers != nullptr) sumsOfNumbers->counted = true;
    for (; touched != 0; touched &= touched - 1) {
        const auto set = static_cast<std::size_t>(std::countr_zero(touched));
        outcomes[set] += static_cast<Count>(sums[set]) * static_cast<Count>(weight);
        if (sumsOfNumbers != nullptr) {
            sumsOfNumbers->set[sumsOfNumbers->sets] = static_cast<std::uint8_t>(set);
            sumsOfNumbers->sum[sumsOfNumbers->sets++] = sums[set];
        }
        sums[set] = 0;
    }
}

template void BoardSweep::add<std::int64_t>(CardMask, std::int64_t, Outcomes<std::int64_t>&);
template void BoardSweep::add<double>(CardMask, std::int64_t, Outcomes<double>&);

}  // namespace exact::internal
