#include "exact/judges/StandardJudge.hpp"

#include <algorithm>
#include <span>
#include <utility>

#include "exact/vocabulary/Vocabulary.hpp"

// handValue's tables, computed by the compiler from arithmeticValue and kept
// in the program's read-only data: nothing is built at start-up.
namespace exact::standard {

// The nine categories are the first nine hand names, in the same order.
std::string_view categoryName(int category) { return handNames[static_cast<std::size_t>(category)]; }

namespace judged {

namespace {

constexpr int handCards = 7;

// Each sum in its 16 bits of kindSums' entries, each low place in its 16.
static_assert(lowSums <= 0x10000 && highSums <= 0x10000);
static_assert(handsOfNumbers(lowNumbers, handCards) <= 0x10000);

// A table computed in parts, each part a constant of its own: a compiler
// bounds the work of evaluating one constant (clang++ at a million steps),
// not that of all of them. `fill(first, part)` writes the table's entries
// from `first` on into `part`.
template <class Entry>
using Fill = void (*)(std::size_t first, std::span<Entry> part);

template <class Entry, std::size_t count, Fill<Entry> fill, std::size_t first>
inline constexpr std::array<Entry, count> partOf = [] {
    std::array<Entry, count> part{};
    fill(first, part);
    return part;
}();

template <class Entry, std::size_t size, std::size_t count, Fill<Entry> fill, std::size_t... parts>
constexpr std::array<Entry, size> joined(std::index_sequence<parts...> /*unused*/) {
    std::array<Entry, size> table{};
    const auto copy = [&table](std::size_t first, const std::array<Entry, count>& part) {
        std::copy_n(part.begin(), std::min(count, size - first), table.begin() + static_cast<std::ptrdiff_t>(first));
    };
    (copy(parts * count, partOf<Entry, count, fill, parts * count>), ...);
    return table;
}

template <class Entry, std::size_t size, std::size_t parts, Fill<Entry> fill>
constexpr std::array<Entry, size> inParts() {
    return joined<Entry, size, (size + parts - 1) / parts, fill>(std::make_index_sequence<parts>{});
}

template <std::size_t numbers>
constexpr unsigned keySum(const std::array<unsigned, numbers>& keys, unsigned set) {
    unsigned sum = 0;
    for (std::size_t number = 0; number < numbers; ++number) sum += (set >> number) & 1 ? keys[number] : 0;
    return sum;
}

constexpr void fillKindSums(std::size_t first, std::span<std::uint64_t> part) {
    for (std::size_t set = first; set < numberSets && set < first + part.size(); ++set) {
        const auto numbers = static_cast<unsigned>(set);
        std::uint64_t sum = keySum(lowKeys, numbers) | std::uint64_t{keySum(highKeys, numbers >> lowNumbers)} << 16;
        // The set as clubs alone: a flush or a straight flush.
        if (bitCount(numbers) >= 5) sum |= std::uint64_t{arithmeticValue(numbers)} << 32;
        part[set - first] = sum;
    }
}

}  // namespace

constexpr std::array<std::uint64_t, numberSets> kindSums = inParts<std::uint64_t, numberSets, 8, fillKindSums>();

namespace {

// The two key sums of a hand, as handValue adds them.
constexpr std::uint64_t sumsOf(CardMask hand) {
    std::uint64_t sums = 0;
    for (int lane = 0; lane < 4; ++lane) sums += kindSums[laneOf(hand, lane)];
    return sums;
}
constexpr std::size_t lowSumOf(CardMask hand) { return sumsOf(hand) & 0xFFFF; }
constexpr std::size_t highSumOf(CardMask hand) { return (sumsOf(hand) >> 16) & 0xFFFF; }

// A hand and its count of cards.
struct Dealt {
    CardMask hand;
    int cards;
};

// A hand for each set of exactly `cards` cards of the numbers from `number`
// up to `end`, at most four of each, passed to `take`. The cards go to the
// kinds in turn from clubs, number by number: a number's cards are of
// distinct kinds, and no kind holds more than two of the low cards or of the
// high cards, so that low and high together hold no flush.
template <class Take>
constexpr void dealNumbers(int number, int end, int cards, Dealt dealt, Take& take) {
    if (number == end) {
        if (cards == 0) take(dealt);
        return;
    }
    if (cards > 4 * (end - number)) return;
    for (int copies = 0; copies <= 4 && copies <= cards; ++copies) {
        Dealt more = dealt;
        for (; more.cards < dealt.cards + copies; ++more.cards)
            more.hand |= CardMask{1} << (16 * (more.cards % 4) + number);
        dealNumbers(number + 1, end, cards - copies, more, take);
    }
}

inline constexpr std::size_t lowHands = handsOfNumbers(lowNumbers, handCards);
inline constexpr std::size_t highHands = handsOfNumbers(numbersPerKind - lowNumbers, handCards);

// The sets of low numbers listed by their count of cards, and how many of
// them hold each count or fewer.
struct LowHands {
    std::array<CardMask, lowHands> hands{};
    std::array<std::size_t, handCards + 1> upTo{};
};

constexpr LowHands lowHandsTable() {
    LowHands low;
    std::size_t listed = 0;
    auto list = [&](Dealt dealt) { low.hands[listed++] = dealt.hand; };
    for (int cards = 0; cards <= handCards; ++cards) {
        dealNumbers(0, lowNumbers, cards, {}, list);
        low.upTo[static_cast<std::size_t>(cards)] = listed;
    }
    return low;
}

inline constexpr LowHands lowList = lowHandsTable();

// The sets of high numbers, each with its count of cards.
constexpr std::array<Dealt, highHands> highHandsTable() {
    std::array<Dealt, highHands> high{};
    std::size_t listed = 0;
    auto list = [&](Dealt dealt) { high[listed++] = dealt; };
    for (int cards = 0; cards <= handCards; ++cards) dealNumbers(lowNumbers, numbersPerKind, cards, {}, list);
    return high;
}

inline constexpr std::array<Dealt, highHands> highList = highHandsTable();

constexpr std::array<std::uint16_t, lowSums> lowPlacesTable() {
    std::array<std::uint16_t, lowSums> places{};
    for (std::size_t place = 0; place < lowHands; ++place)
        places[lowSumOf(lowList.hands[place])] = static_cast<std::uint16_t>(place);
    return places;
}

// A high set's hands take the low sets of up to seven cards in all.
constexpr std::size_t lowSetsBeside(const Dealt& high) {
    return lowList.upTo[static_cast<std::size_t>(handCards - high.cards)];
}

constexpr std::array<std::uint32_t, highSums> highStartsTable() {
    std::array<std::uint32_t, highSums> starts{};
    std::uint32_t start = 0;
    for (const Dealt& high : highList) {
        starts[highSumOf(high.hand)] = start;
        start += static_cast<std::uint32_t>(lowSetsBeside(high));
    }
    return starts;
}

constexpr void fillValues(std::size_t first, std::span<HandValue> part) {
    std::size_t start = 0;
    for (const Dealt& high : highList) {
        const std::size_t beside = lowSetsBeside(high);
        for (std::size_t at = std::max(start, first); at < start + beside && at < first + part.size(); ++at)
            part[at - first] = arithmeticValue(high.hand | lowList.hands[at - start]);
        start += beside;
    }
}

}  // namespace

constexpr std::array<std::uint16_t, lowSums> lowPlaces = lowPlacesTable();
constexpr std::array<std::uint32_t, highSums> highStarts = highStartsTable();

namespace {

// The keys tell the sets apart: no set's place or start was written over by
// another's.
constexpr bool keysTellApart() {
    for (std::size_t place = 0; place < lowHands; ++place) {
        if (lowPlaces[lowSumOf(lowList.hands[place])] != place) return false;
    }
    std::uint32_t start = 0;
    for (const Dealt& high : highList) {
        if (highStarts[highSumOf(high.hand)] != start) return false;
        start += static_cast<std::uint32_t>(lowSetsBeside(high));
    }
    return start == numberHands;
}
static_assert(keysTellApart());

}  // namespace

constexpr std::array<HandValue, numberHands> numberValues = inParts<HandValue, numberHands, 32, fillValues>();

}  // namespace judged

}  // namespace exact::standard
