#include "Score.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <string_view>
#include <utility>

#include "DeckHand.hpp"
#include "ScoreInternal.hpp"

namespace {

using namespace holdem::internal;
using Cards = std::vector<Card>;

// Queries over any cards, as the rules are worded. Numbers are compared as
// 64-bit values, so that a number plus 1 to 4 never wraps around.

bool holdsNumber(const Cards& cards, std::int64_t number) {
    return std::any_of(cards.begin(), cards.end(), [&](const Card& c) { return c.number == number; });
}

bool holdsKindAndNumber(const Cards& cards, std::string_view kind, std::int64_t number) {
    return std::any_of(cards.begin(), cards.end(), [&](const Card& c) { return c.kind == kind && c.number == number; });
}

bool holdsKindAndValue(const Cards& cards, std::string_view kind, std::string_view value) {
    return std::any_of(cards.begin(), cards.end(), [&](const Card& c) { return c.kind == kind && c.value == value; });
}

std::int64_t countOfNumber(const Cards& cards, std::int64_t number) {
    return std::count_if(cards.begin(), cards.end(), [&](const Card& c) { return c.number == number; });
}

std::int64_t countOfKind(const Cards& cards, std::string_view kind) {
    return std::count_if(cards.begin(), cards.end(), [&](const Card& c) { return c.kind == kind; });
}

template <typename Test>
bool someCard(const Cards& cards, Test test) {
    return std::any_of(cards.begin(), cards.end(), test);
}

// Whether the four numbers following the card's own are held as well, of
// the card's kind when ofItsKind.
bool runFrom(const Cards& cards, const Card& low, bool ofItsKind) {
    for (std::int64_t step = 1; step <= 4; ++step) {
        const std::int64_t number = std::int64_t{low.number} + step;
        if (!(ofItsKind ? holdsKindAndNumber(cards, low.kind, number) : holdsNumber(cards, number))) return false;
    }
    return true;
}

constexpr std::uint32_t royalNumbers = 0x1fu << 10;  // 10, J, Q, K, A

// One hand name with its rank value, and when its pattern holds: read from
// the DeckHand when all cards are deck cards, and scanned literally
// otherwise. Both tests say the same for deck cards.
struct HandRule {
    std::string_view name;
    int rank;
    bool (*holdsForDeckCards)(const DeckHand& hand);
    bool (*holdsForAnyCards)(const Cards& cards);
};

// The rules in the order they are tried; the first that holds names the hand.
constexpr std::array<HandRule, 10> handRules = {{
    // One kind holds the value texts "A", "K", "Q", "J" and "10".
    {"RoyalFlush", 10, [](const DeckHand& hand) { return hand.someKindHolds(royalNumbers); },
     [](const Cards& cards) {
         return someCard(cards, [&](const Card& c) {
             return holdsKindAndValue(cards, c.kind, "A") && holdsKindAndValue(cards, c.kind, "K") &&
                    holdsKindAndValue(cards, c.kind, "Q") && holdsKindAndValue(cards, c.kind, "J") &&
                    holdsKindAndValue(cards, c.kind, "10");
         });
     }},
    // Five cards of one kind with consecutive numbers.
    {"StraightFlush", 9, [](const DeckHand& hand) { return hand.someKindHasRun(); },
     [](const Cards& cards) { return someCard(cards, [&](const Card& c) { return runFrom(cards, c, true); }); }},
    // A number that occurs more than three times.
    {"FourOfAKind", 8, [](const DeckHand& hand) { return hand.numbersMoreThan[3] != 0; },
     [](const Cards& cards) {
         return someCard(cards, [&](const Card& c) { return countOfNumber(cards, c.number) > 3; });
     }},
    // A number that occurs at least three times and a number that occurs
    // exactly twice.
    {"FullHouse", 7,
     [](const DeckHand& hand) {
         const bool threeTimes = hand.numbersMoreThan[2] != 0;
         const bool exactlyTwice = (hand.numbersMoreThan[1] & ~hand.numbersMoreThan[2]) != 0;
         return threeTimes && exactlyTwice;
     },
     [](const Cards& cards) {
         return someCard(cards, [&](const Card& c) { return countOfNumber(cards, c.number) >= 3; }) &&
                someCard(cards, [&](const Card& c) { return countOfNumber(cards, c.number) == 2; });
     }},
    // A kind that occurs exactly five times.
    {"Flush", 6, [](const DeckHand& hand) { return hand.someKindCounts(5); },
     [](const Cards& cards) {
         return someCard(cards, [&](const Card& c) { return countOfKind(cards, c.kind) == 5; });
     }},
    // Five consecutive numbers, of any kinds.
    {"Straight", 5, [](const DeckHand& hand) { return DeckHand::hasRun(hand.numbersMoreThan[0]); },
     [](const Cards& cards) { return someCard(cards, [&](const Card& c) { return runFrom(cards, c, false); }); }},
    // A number that occurs more than twice.
    {"ThreeOfAKind", 4, [](const DeckHand& hand) { return hand.numbersMoreThan[2] != 0; },
     [](const Cards& cards) {
         return someCard(cards, [&](const Card& c) { return countOfNumber(cards, c.number) > 2; });
     }},
    // Two different numbers that each occur at least twice.
    {"TwoPair", 3, [](const DeckHand& hand) { return DeckHand::severalNumbers(hand.numbersMoreThan[1]); },
     [](const Cards& cards) {
         return someCard(cards, [&](const Card& a) {
             return someCard(cards, [&](const Card& b) {
                 return a.number != b.number && countOfNumber(cards, a.number) >= 2 &&
                        countOfNumber(cards, b.number) >= 2;
             });
         });
     }},
    // A number that occurs more than once.
    {"OnePair", 2, [](const DeckHand& hand) { return hand.numbersMoreThan[1] != 0; },
     [](const Cards& cards) {
         return someCard(cards, [&](const Card& c) { return countOfNumber(cards, c.number) > 1; });
     }},
    // None of the above; the higher player card counts once more.
    {"HighCard", 1, [](const DeckHand&) { return true; }, [](const Cards&) { return true; }},
}};

bool ruleHolds(const HandRule& rule, const std::optional<DeckHand>& hand, const Cards& cards) {
    return hand ? rule.holdsForDeckCards(*hand) : rule.holdsForAnyCards(cards);
}

bool ruleHolds(std::string_view name, const Cards& cards) {
    const auto rule =
        std::find_if(handRules.begin(), handRules.end(), [&](const HandRule& r) { return r.name == name; });
    return ruleHolds(*rule, deckHandOf(cards), cards);
}

// The first rule that holds for a hand of deck cards. Each test is named by
// its place in the table at compile time, so it is called directly, not
// through a pointer, and all of them are taken and combined into a mask
// without a branch: a deal judges every hand this way.
template <std::size_t... place>
const HandRule& firstRuleHolding(const DeckHand& hand, std::index_sequence<place...>) {
    const std::uint32_t holding = ((std::uint32_t{handRules[place].holdsForDeckCards(hand)} << place) | ...);
    // HighCard, the last rule, always holds.
    return handRules[static_cast<std::size_t>(std::countr_zero(holding))];
}

const HandRule& firstRuleHolding(const Cards& cards) {
    if (const auto hand = deckHandOf(cards))
        return firstRuleHolding(*hand, std::make_index_sequence<handRules.size()>());
    return *std::find_if(handRules.begin(), handRules.end(),
                         [&](const HandRule& r) { return r.holdsForAnyCards(cards); });
}

}  // namespace

Score::Score() : points(0) {}

void Score::setPlayerCards(std::vector<Card> given) {
    playerCards.insert(playerCards.end(), given.begin(), given.end());
    cards.insert(cards.end(), std::make_move_iterator(given.begin()), std::make_move_iterator(given.end()));
}

void Score::setCommunityCards(std::vector<Card> given) {
    for (auto& card : given) {
        if (hasCard(card.kind, card.number)) continue;
        communityCards.push_back(card);
        cards.push_back(std::move(card));
    }
}

bool Score::hasCard(std::int32_t number) const { return holdsNumber(cards, number); }

bool Score::hasCard(std::string kind, std::string value) const { return holdsKindAndValue(cards, kind, value); }

bool Score::hasCard(std::string kind, std::int32_t number) const { return holdsKindAndNumber(cards, kind, number); }

std::int32_t Score::countByNumber(std::int32_t number) const {
    return static_cast<std::int32_t>(countOfNumber(cards, number));
}

std::vector<Card> Score::getCardsByKind(std::string kind) const {
    std::vector<Card> result;
    std::copy_if(cards.begin(), cards.end(), std::back_inserter(result), [&](const Card& c) { return c.kind == kind; });
    return result;
}

bool Score::isRoyalFlush() const { return ruleHolds("RoyalFlush", cards); }
bool Score::isStraightFlush() const { return ruleHolds("StraightFlush", cards); }
bool Score::isFourOfAKind() const { return ruleHolds("FourOfAKind", cards); }
bool Score::isFullHouse() const { return ruleHolds("FullHouse", cards); }
bool Score::isFlush() const { return ruleHolds("Flush", cards); }
bool Score::isStraight() const { return ruleHolds("Straight", cards); }
bool Score::isThreeOfAKind() const { return ruleHolds("ThreeOfAKind", cards); }
bool Score::isTwoPair() const { return ruleHolds("TwoPair", cards); }
bool Score::isOnePair() const { return ruleHolds("OnePair", cards); }

namespace {

// Sets the hand name and points for the first rule that holds, given the
// scores of the first two player cards.
void judge(Score& score, const HandRule& rule, double first, double second) {
    // The order of the additions is part of the result: ties are decided by
    // exact comparison of points.
    score.points = first;
    score.points = second + score.points;
    score.handName.assign(rule.name.data(), rule.name.size());
    score.points += rule.rank;
    // HighCard adds the higher score once more; any other hand adds 0, which
    // leaves its positive points as they are, bit for bit, without a branch.
    const bool highCard = &rule == &handRules.back();
    score.points += highCard ? (first > second ? first : second) : 0.0;
}

// A missing player card counts with the score 0 (no deal leaves fewer than
// two).
double playerCardScore(const Score& score, std::size_t index) {
    return index < score.playerCards.size() ? score.playerCards[index].score : 0;
}

}  // namespace

void Score::calculate() { judge(*this, firstRuleHolding(cards), playerCardScore(*this, 0), playerCardScore(*this, 1)); }

void holdem::internal::judgeDeckHand(Score& score, const DeckPosition* positions, std::size_t count) {
    std::uint64_t held = 0;
    for (std::size_t i = 0; i < count; ++i) held |= std::uint64_t{1} << positions[i];
    const DeckHand hand = DeckHand::ofDistinctCards(held);
    const auto& cards = deckCards();
    judge(score, firstRuleHolding(hand, std::make_index_sequence<handRules.size()>()), cards[positions[0]].score,
          cards[positions[1]].score);
}
