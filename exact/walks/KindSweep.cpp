/*
 * Ranks the hole-card pairs left beside the community cards and counts, for each kind of pair, the
 * disjoint pairs it beats and ties. NumberOrders keeps, by game and community numbers, the pairs
 * of numbers sorted by value. KindSweep::sweep takes such an order from a prepared table or from
 * its own, splits it into classes of interchangeable cards, judges afresh only the pairs that can
 * complete five of one kind, and then passes once over the values in rising order. After a sweep,
 * index must run before the lookup by class matches the new results.
 */
#include "exact/walks/KindSweep.hpp"

#include <algorithm>
#include <bit>

#include "exact/vocabulary/Vocabulary.hpp"
#include "exact/walks/NumberSets.hpp"

namespace exact::internal {

namespace {

// The community cards of each number.
Numbers numbersOf(CardMask community) {
    Numbers numbers{};
    for (int kind = 0; kind < 4; ++kind) {
        const CardMask lane = laneOf(community, kind);
        for (std::size_t n = 0; n < numbers.size(); ++n) numbers[n] += static_cast<int>((lane >> n) & 1);
    }
    return numbers;
}

// The numbers and the game in one key: 5^13 * 2 fits 32 bits.
std::uint32_t keyOf(RuleSet game, const Numbers& numbers) {
    // Each count is 0 to 4, so it serves as one base-5 digit, and for one game two different sets
    // of counts never give the same key.
    std::uint32_t key = 0;
    for (const int n : numbers) key = key * 5 + static_cast<std::uint32_t>(n);
    return key * 2 + (game == RuleSet::Standard ? 1 : 0);
}

// Judged on the community's numbers dealt to the kinds in turn and each
// hole card in the first kind free for it, so that no kind holds five.
NumberOrder orderOf(RuleSet game, const Numbers& numbers) {
    CardMask community = 0;
    // Counts on across numbers, so up to four cards of one number fall in different kinds and
    // never on the same bit. Five community cards put two in the first kind and one in each other,
    // so two hole cards bring no kind above four.
    int next = 0;
    for (int n = 0; n < numbersPerKind; ++n) {
        for (int i = 0; i < numbers[static_cast<std::size_t>(n)]; ++i)
            community |= cardBit((next++ % 4) * numbersPerKind + n);
    }
    // Ends only if a card of the number is still free, which the count check in the loop below
    // ensures before either call.
    const auto freeCard = [](CardMask used, int number) {
        int card = number;
        while ((used & cardBit(card)) != 0) card += numbersPerKind;
        return card;
    };
    std::array<std::uint64_t, NumberOrder::most> keys{};
    int count = 0;
    for (int x = 0; x < numbersPerKind; ++x) {
        for (int y = x; y < numbersPerKind; ++y) {
            // A pair of one number needs two free cards. With three community cards of a number, x
            // with itself is skipped, but x beside another number still stands.
            if (numbers[static_cast<std::size_t>(x)] + (x == y ? 2 : 1) > 4 ||
                numbers[static_cast<std::size_t>(y)] + 1 > 4)
                continue;
            const int first = freeCard(community, x);
            const int second = freeCard(community | cardBit(first), y);
            // At most 12 * 13 + 12 = 168, so it fits the eight bits below the value, and sorting
            // the keys sorts by value first. Numbers 2 and 5 give 31, which sweep splits again as
            // 31 / 13 = 2 and 31 % 13 = 5.
            const std::uint64_t slot = static_cast<std::uint64_t>(x) * numbersPerKind + static_cast<std::uint64_t>(y);
            keys[static_cast<std::size_t>(count++)] =
                std::uint64_t{seatValue(game, community, first, second)} << 8 | slot;
        }
    }
    std::sort(keys.begin(), keys.begin() + count);
    NumberOrder order;
    order.count = count;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        order.order[i] = static_cast<std::uint8_t>(keys[i] & 0xFF);
        order.values[i] = static_cast<std::uint32_t>(keys[i] >> 8);
    }
    return order;
}

}  // namespace

// Fills the table ahead of the sweeps, so that find can then serve them without changing it. Keys
// already present are not judged again.
void NumberOrders::addEvery(RuleSet game, int cards) {
    Numbers numbers{};
    everyNumbers(cards, 0, numbers, [&](const Numbers& these) {
        const std::uint32_t key = keyOf(game, these);
        if (!orders_.contains(key)) orders_.emplace(key, orderOf(game, these));
    });
}

// Judges and stores the order on first use, so unlike find it may change the table.
const NumberOrder& NumberOrders::of(RuleSet game, CardMask community) {
    const Numbers numbers = numbersOf(community);
    const std::uint32_t key = keyOf(game, numbers);
    auto found = orders_.find(key);
    if (found == orders_.end()) found = orders_.emplace(key, orderOf(game, numbers)).first;
    return found->second;
}

// Never adds an order: a missing one gives null, and sweep then falls back on its own table.
const NumberOrder* NumberOrders::find(RuleSet game, CardMask community) const {
    const auto found = orders_.find(keyOf(game, numbersOf(community)));
    return found == orders_.end() ? nullptr : &found->second;
}

// The dead cards are taken from the cards left but play no part in judging. `every` may be null.
void KindSweep::sweep(RuleSet game, CardMask community, CardMask dead, const NumberOrders* every) {
    flushKind_ = -1;
    int flushCards = 0;
    for (int kind = 0; kind < 4; ++kind) {
        const int cards = std::popcount(laneOf(community, kind));
        if (cards >= 3) {
            // With at most five community cards, no second kind can also reach three.
            flushKind_ = kind;
            flushCards = cards;
        }
    }
    // Each class's cards left.
    left_ = deckCards & ~(community | dead);
    std::array<int, cardClasses> count{};
    for (int kind = 0; kind < 4; ++kind) {
        const CardMask lane = laneOf(left_, kind);
        // The kind of three or more gets classes of its own, 13 above the plain ones: number 4 is
        // class 17 in that kind and class 4 in the others. A class above 12 thus holds at most one
        // card.
        const int shift = kind == flushKind_ ? numbersPerKind : 0;
        for (int number = 0; number < numbersPerKind; ++number) {
            const bool isLeft = ((lane >> number) & 1) != 0;
            count[static_cast<std::size_t>(number) + static_cast<std::size_t>(shift)] += isLeft ? 1 : 0;
            classOf_[static_cast<std::size_t>(kind) * numbersPerKind + static_cast<std::size_t>(number)] =
                isLeft ? number + shift : -1;
        }
    }
    const int leftCount = std::popcount(left_);
    // The pairs that can face any one pair, drawn from the cards left after its two: 47 cards left
    // give 45 * 44 / 2 = 990.
    others_ = std::int64_t{leftCount - 2} * (leftCount - 3) / 2;
    // A card of a class, other than `besides`.
    const auto cardOf = [&](int cardClass, int besides) {
        if (cardClass >= numbersPerKind) return flushKind_ * numbersPerKind + cardClass - numbersPerKind;
        // The class must have a card left besides the excluded one, or the search would run past
        // the deck. The callers pass only classes whose pair count is not zero.
        int card = cardClass;
        while (classOf_[static_cast<std::size_t>(card)] != cardClass || card == besides) card += numbersPerKind;
        return card;
    };

    // The kinds of pair, by the pairs of numbers in order of value: those
    // that cannot make five of the kind of three or more have their
    // numbers' value, and follow that order; the others are judged by two
    // of their cards, sorted, and merged in.
    const NumberOrder* found = every != nullptr ? every->find(game, community) : nullptr;
    const NumberOrder& byNumbers = found != nullptr ? *found : own_.of(game, community);
    const auto pairsOf = [&](int low, int high) {
        const int n = count[static_cast<std::size_t>(low)];
        return low == high ? n * (n - 1) / 2 : n * count[static_cast<std::size_t>(high)];
    };
    count_ = 0;
    // No kind has three community cards, so two hole cards cannot make five of one, and the order
    // by numbers holds as it stands.
    if (flushKind_ < 0) {
        for (int i = 0; i < byNumbers.count; ++i) {
            const int slot = byNumbers.order[static_cast<std::size_t>(i)];
            const int x = slot / numbersPerKind;
            const int y = slot % numbersPerKind;
            const int pairs = pairsOf(x, y);
            if (pairs == 0) continue;
            values_[static_cast<std::size_t>(count_)] = byNumbers.values[static_cast<std::size_t>(i)];
            kinds_[static_cast<std::size_t>(count_++)] = {x, y, pairs, 0, 0};
        }
    } else {
        int plain = 0;
        int judged = 0;
        for (int i = 0; i < byNumbers.count; ++i) {
            const int slot = byNumbers.order[static_cast<std::size_t>(i)];
            const int x = slot / numbersPerKind;
            const int y = slot % numbersPerKind;
            const std::uint32_t value = byNumbers.values[static_cast<std::size_t>(i)];
            for (int ofKindX = 0; ofKindX < 2; ++ofKindX) {
                for (int ofKindY = 0; ofKindY < 2; ++ofKindY) {
                    // Of one number, the classes of either card once.
                    if (x == y && ofKindX > ofKindY) continue;
                    const int first = x + ofKindX * numbersPerKind;
                    const int second = y + ofKindY * numbersPerKind;
                    const int low = std::min(first, second);
                    const int high = std::max(first, second);
                    const int pairs = pairsOf(low, high);
                    if (pairs == 0) continue;
                    // With three community cards of the kind, only pairs with both cards in it are
                    // judged; with four, one card is enough; with five, every pair is judged.
                    if (flushCards + ofKindX + ofKindY < 5) {
                        plainValues_[static_cast<std::size_t>(plain)] = value;
                        plain_[static_cast<std::size_t>(plain++)] = {low, high, pairs, 0, 0};
                    } else {
                        const int a = cardOf(low, -1);
                        // Passing the first card keeps the second distinct from it when both are
                        // of one class.
                        const std::uint32_t judgedValue = seatValue(game, community, a, cardOf(high, a));
                        // The low half is the place in flushing_, which lets the sort move only
                        // the keys and still find each kind afterwards.
                        judged_[static_cast<std::size_t>(judged)] =
                            std::uint64_t{judgedValue} << 32 | static_cast<std::uint32_t>(judged);
                        flushing_[static_cast<std::size_t>(judged++)] = {low, high, pairs, 0, 0};
                    }
                }
            }
        }
        std::sort(judged_.begin(), judged_.begin() + judged);
        // The two lists merged by value.
        int p = 0;
        int j = 0;
        while (p < plain || j < judged) {
            const auto at = static_cast<std::size_t>(count_++);
            // Testing for the end of the judged list first keeps the comparison from reading past
            // it. Which list goes first on equal values does not matter, as the sweep takes equal
            // values together.
            if (j == judged || (p < plain && plainValues_[static_cast<std::size_t>(p)] <=
                                                 judged_[static_cast<std::size_t>(j)] >> 32)) {
                values_[at] = plainValues_[static_cast<std::size_t>(p)];
                kinds_[at] = plain_[static_cast<std::size_t>(p++)];
            } else {
                const std::uint64_t key = judged_[static_cast<std::size_t>(j++)];
                values_[at] = static_cast<std::uint32_t>(key >> 32);
                kinds_[at] = flushing_[static_cast<std::size_t>(key & 0xFFFFFFFF)];
            }
        }
    }

    // The sweep, one value at a time: below and equal count the pairs of
    // lower and of equal value, lowerWith and equalWith per class those of
    // them that hold one given card of the class.
    std::array<int, cardClasses> lowerWith{};
    std::array<int, cardClasses> equalWith{};
    int below = 0;
    const auto holding = [&](std::array<int, cardClasses>& with, const PairKind& kind, int sign) {
        const auto low = static_cast<std::size_t>(kind.low);
        const auto high = static_cast<std::size_t>(kind.high);
        if (low == high) {
            // One given card pairs with each of the other cards of its class, or, in the branch
            // below, with every card of the other class.
            with[low] += sign * (count[low] - 1);
        } else {
            with[low] += sign * count[high];
            with[high] += sign * count[low];
        }
    };
    for (int start = 0; start < count_;) {
        const std::uint32_t value = values_[static_cast<std::size_t>(start)];
        if (start + 1 == count_ || values_[static_cast<std::size_t>(start) + 1] != value) {
            // A kind alone at its value: the pairs of the other cards of
            // its classes.
            PairKind& kind = kinds_[static_cast<std::size_t>(start)];
            const auto low = static_cast<std::size_t>(kind.low);
            const auto high = static_cast<std::size_t>(kind.high);
            // No lower pair holds both cards, since that would be the pair itself, so nothing is
            // subtracted twice. This must come before the kind is added to the lower counts.
            kind.wins = below - lowerWith[low] - lowerWith[high];
            // Four cards left in one class leave (4 - 2) * (4 - 3) / 2 = 1 tie; classes of four
            // and three leave 3 * 2 = 6.
            kind.ties = low == high ? (count[low] - 2) * (count[low] - 3) / 2 : (count[low] - 1) * (count[high] - 1);
            holding(lowerWith, kind, 1);
            below += kind.pairs;
            ++start;
            continue;
        }
        int end = start;
        int equal = 0;
        for (; end < count_ && values_[static_cast<std::size_t>(end)] == value; ++end) {
            holding(equalWith, kinds_[static_cast<std::size_t>(end)], 1);
            equal += kinds_[static_cast<std::size_t>(end)].pairs;
        }
        // Every kind of the group is counted before any joins the lower pairs, or equal pairs
        // would count as wins. Say classes A, B and C have 4, 4 and 3 cards, and AB and AC tie:
        // equal is 16 + 12 = 28, and AB has 28 - 7 - 4 + 1 = 18 ties.
        for (int k = start; k < end; ++k) {
            PairKind& kind = kinds_[static_cast<std::size_t>(k)];
            const auto low = static_cast<std::size_t>(kind.low);
            const auto high = static_cast<std::size_t>(kind.high);
            kind.wins = below - lowerWith[low] - lowerWith[high];
            // The pair itself is of equal value and shares both cards.
            kind.ties = equal - equalWith[low] - equalWith[high] + 1;
        }
        for (int k = start; k < end; ++k) {
            holding(lowerWith, kinds_[static_cast<std::size_t>(k)], 1);
            // Taking the group out again returns equalWith to zero for the next one.
            holding(equalWith, kinds_[static_cast<std::size_t>(k)], -1);
        }
        below += equal;
        start = end;
    }
    // kindOf_ still describes the sweep before this one until index rebuilds it.
    indexed_ = false;
}

// Maps two classes, in either order, to their place in kinds_; -1 marks classes that form no pair
// in this sweep.
void KindSweep::index() {
    std::fill(kindOf_.begin(), kindOf_.end(), std::int16_t{-1});
    for (int k = 0; k < count_; ++k) {
        const PairKind& kind = kinds_[static_cast<std::size_t>(k)];
        const auto low = static_cast<std::size_t>(kind.low);
        const auto high = static_cast<std::size_t>(kind.high);
        kindOf_[low * cardClasses + high] = static_cast<std::int16_t>(k);
        kindOf_[high * cardClasses + low] = static_cast<std::int16_t>(k);
    }
    indexed_ = true;
}

}  // namespace exact::internal
