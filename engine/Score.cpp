#include "Score.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "CardVector.hpp"

namespace {

// The cards of a hand summed up as bit masks and counts, from which all nine
// patterns can be read without scanning the cards again. Only cards that the
// deck can hold (kind C, D, S or H; a value text from "2" to "A") can be
// summed up this way; `standard` is false when any other card is present,
// and the tests then fall back to scanning the cards.
struct Profile {
    std::array<std::uint32_t, 4> numbersOfKind{};  // bit n set: a card of that kind with number n
    std::array<std::int32_t, 4> cardsOfKind{};
    std::array<std::int32_t, 15> cardsOfNumber{};
    std::uint32_t numbers = 0;
    bool standard = true;

    explicit Profile(const std::vector<Card>& cards) {
        for (const auto& card : cards) {
            const int kind = kindIndex(card.kind);
            if (kind < 0 || !hasStandardValue(card)) {
                standard = false;
                return;
            }
            numbersOfKind[kind] |= 1u << card.number;
            ++cardsOfKind[kind];
            ++cardsOfNumber[card.number];
            numbers |= 1u << card.number;
        }
    }

    static int kindIndex(const std::string& kind) {
        if (kind.size() != 1) return -1;
        switch (kind[0]) {
            case 'C': return 0;
            case 'D': return 1;
            case 'S': return 2;
            case 'H': return 3;
            default: return -1;
        }
    }

    // Whether the value text is the one that a deck card with this number has.
    static bool hasStandardValue(const Card& card) {
        static constexpr char letters[] = "23456789?JQKA";
        const auto& value = card.value;
        if (card.number < 2 || card.number > 14) return false;
        if (card.number == 10) return value.size() == 2 && value[0] == '1' && value[1] == '0';
        return value.size() == 1 && value[0] == letters[card.number - 2];
    }

    static bool hasRun(std::uint32_t mask) { return (mask & mask >> 1 & mask >> 2 & mask >> 3 & mask >> 4) != 0; }

    int numbersOccurringAtLeast(int times) const {
        return static_cast<int>(std::count_if(cardsOfNumber.begin(), cardsOfNumber.end(), [=](std::int32_t n) { return n >= times; }));
    }
    bool someNumberOccurs(int times) const {
        return std::find(cardsOfNumber.begin(), cardsOfNumber.end(), times) != cardsOfNumber.end();
    }

    bool royalFlush() const {
        constexpr std::uint32_t royal = 0x1fu << 10;
        return std::any_of(numbersOfKind.begin(), numbersOfKind.end(), [](std::uint32_t m) { return (m & royal) == royal; });
    }
    bool straightFlush() const { return std::any_of(numbersOfKind.begin(), numbersOfKind.end(), hasRun); }
    bool fourOfAKind() const { return numbersOccurringAtLeast(4) > 0; }
    bool fullHouse() const { return numbersOccurringAtLeast(3) > 0 && someNumberOccurs(2); }
    bool flush() const { return std::find(cardsOfKind.begin(), cardsOfKind.end(), 5) != cardsOfKind.end(); }
    bool straight() const { return hasRun(numbers); }
    bool threeOfAKind() const { return numbersOccurringAtLeast(3) > 0; }
    bool twoPair() const { return numbersOccurringAtLeast(2) >= 2; }
    bool onePair() const { return numbersOccurringAtLeast(2) > 0; }

};

}  // namespace

Score::Score() : points(0) {}

void Score::setPlayerCards(std::vector<Card> cards) {
    playerCards.insert(playerCards.end(), cards.begin(), cards.end());
    this->cards.insert(this->cards.end(), std::make_move_iterator(cards.begin()), std::make_move_iterator(cards.end()));
}

void Score::setCommunityCards(std::vector<Card> cards) {
    for (auto& card : cards) {
        if (hasCard(card.kind, card.number)) continue;
        communityCards.push_back(card);
        this->cards.push_back(std::move(card));
    }
}

void Score::holdDeal(const Card& first, const Card& second, const std::vector<Card>& community) {
    assignCards(playerCards, 2, [&](std::size_t i) -> const Card& { return i == 0 ? first : second; });
    communityCards = community;
    assignCards(cards, 2 + community.size(), [&](std::size_t i) -> const Card& {
        return i == 0 ? first : i == 1 ? second : community[i - 2];
    });
    handName.clear();
    points = 0;
}

void Score::clear() {
    playerCards.clear();
    communityCards.clear();
    cards.clear();
    handName.clear();
    points = 0;
}

bool Score::hasCard(std::int32_t number) const {
    return std::any_of(cards.begin(), cards.end(), [&](const Card& c) { return c.number == number; });
}

bool Score::hasCard(std::string kind, std::string value) const {
    return std::any_of(cards.begin(), cards.end(), [&](const Card& c) { return c.kind == kind && c.value == value; });
}

bool Score::hasCard(std::string kind, std::int32_t number) const {
    return std::any_of(cards.begin(), cards.end(), [&](const Card& c) { return c.kind == kind && c.number == number; });
}

std::int32_t Score::countByNumber(std::int32_t number) const {
    return static_cast<std::int32_t>(std::count_if(cards.begin(), cards.end(), [&](const Card& c) { return c.number == number; }));
}

std::vector<Card> Score::getCardsByKind(std::string kind) const {
    std::vector<Card> result;
    std::copy_if(cards.begin(), cards.end(), std::back_inserter(result), [&](const Card& c) { return c.kind == kind; });
    return result;
}

// Each test below reads the profile when every card is a deck card, and
// otherwise scans the cards as the rule is worded.

bool Score::isRoyalFlush() const {
    const Profile profile(cards);
    if (profile.standard) return profile.royalFlush();
    return std::any_of(cards.begin(), cards.end(), [&](const Card& c) {
        return hasCard(c.kind, "A") && hasCard(c.kind, "K") && hasCard(c.kind, "Q") && hasCard(c.kind, "J") &&
               hasCard(c.kind, "10");
    });
}

bool Score::isStraightFlush() const {
    const Profile profile(cards);
    if (profile.standard) return profile.straightFlush();
    for (const auto& card : cards) {
        for (const auto& low : getCardsByKind(card.kind)) {
            bool run = true;
            for (std::int32_t step = 1; step <= 4 && run; ++step) run = hasCard(low.kind, low.number + step);
            if (run) return true;
        }
    }
    return false;
}

bool Score::isFourOfAKind() const {
    const Profile profile(cards);
    if (profile.standard) return profile.fourOfAKind();
    return std::any_of(cards.begin(), cards.end(), [&](const Card& c) { return countByNumber(c.number) > 3; });
}

bool Score::isFullHouse() const {
    const Profile profile(cards);
    if (profile.standard) return profile.fullHouse();
    const bool three = std::any_of(cards.begin(), cards.end(), [&](const Card& c) { return countByNumber(c.number) >= 3; });
    const bool two = std::any_of(cards.begin(), cards.end(), [&](const Card& c) { return countByNumber(c.number) == 2; });
    return three && two;
}

bool Score::isFlush() const {
    const Profile profile(cards);
    if (profile.standard) return profile.flush();
    return std::any_of(cards.begin(), cards.end(), [&](const Card& c) { return getCardsByKind(c.kind).size() == 5; });
}

bool Score::isStraight() const {
    const Profile profile(cards);
    if (profile.standard) return profile.straight();
    return std::any_of(cards.begin(), cards.end(), [&](const Card& c) {
        for (std::int32_t step = 1; step <= 4; ++step) {
            if (!hasCard(c.number + step)) return false;
        }
        return true;
    });
}

bool Score::isThreeOfAKind() const {
    const Profile profile(cards);
    if (profile.standard) return profile.threeOfAKind();
    return std::any_of(cards.begin(), cards.end(), [&](const Card& c) { return countByNumber(c.number) > 2; });
}

bool Score::isTwoPair() const {
    const Profile profile(cards);
    if (profile.standard) return profile.twoPair();
    for (const auto& first : cards) {
        for (const auto& second : cards) {
            if (first.number != second.number && countByNumber(first.number) >= 2 && countByNumber(second.number) >= 2) {
                return true;
            }
        }
    }
    return false;
}

bool Score::isOnePair() const {
    const Profile profile(cards);
    if (profile.standard) return profile.onePair();
    return std::any_of(cards.begin(), cards.end(), [&](const Card& c) { return countByNumber(c.number) > 1; });
}

void Score::calculate() {
    // The order of the additions is part of the result: ties are decided by
    // exact comparison of points. A missing player card counts with the
    // score 0 (no deal leaves fewer than two).
    const double first = !playerCards.empty() ? playerCards[0].score : 0;
    const double second = playerCards.size() > 1 ? playerCards[1].score : 0;
    points = first;
    points = second + points;

    // The patterns in the order they are tried, with their rank values. Deck
    // cards are judged from one profile; other cards by scanning them.
    struct Pattern {
        int rank;
        bool (Profile::*fromProfile)() const;
        bool (Score::*scanned)() const;
    };
    static constexpr Pattern patterns[] = {
        {10, &Profile::royalFlush, &Score::isRoyalFlush},     {9, &Profile::straightFlush, &Score::isStraightFlush},
        {8, &Profile::fourOfAKind, &Score::isFourOfAKind},    {7, &Profile::fullHouse, &Score::isFullHouse},
        {6, &Profile::flush, &Score::isFlush},                {5, &Profile::straight, &Score::isStraight},
        {4, &Profile::threeOfAKind, &Score::isThreeOfAKind},  {3, &Profile::twoPair, &Score::isTwoPair},
        {2, &Profile::onePair, &Score::isOnePair},
    };
    const Profile profile(cards);
    int rank = 1;  // HighCard
    for (const auto& pattern : patterns) {
        if (profile.standard ? (profile.*pattern.fromProfile)() : (this->*pattern.scanned)()) {
            rank = pattern.rank;
            break;
        }
    }
    static constexpr std::string_view names[] = {"",         "HighCard", "OnePair",   "TwoPair",    "ThreeOfAKind", "Straight",
                                                 "Flush",    "FullHouse", "FourOfAKind", "StraightFlush", "RoyalFlush"};
    handName.assign(names[rank].data(), names[rank].size());
    points += rank;
    if (rank == 1) points += first > second ? first : second;
}
