#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Card.hpp"

// The hand evaluator of one player: its own cards plus the community cards,
// judged by nine pattern tests into a hand name and a hand value (points).
//
// These are this system's own rules, not standard poker: a flush needs
// exactly five cards of one kind, a full house needs a number that occurs
// exactly twice, the ace is high only, and only the two player cards break
// ties between hands of the same name.
//
// Any card can be judged, not only the 52 of a deck: a card with another
// kind, a value text that is not its number's (such as "010") or a number
// beyond 2 to 14 is judged by the rules as worded, over its kind, value
// text and number. Numbers are consecutive only within the 32-bit range:
// 2147483647 and -2147483648 are not.
class Score {
public:
    std::vector<Card> playerCards;
    std::vector<Card> communityCards;
    std::vector<Card> cards;  // player cards and accepted community cards, in the order added
    std::string handName;
    double points;

    Score();

    // Appends every card to playerCards and to cards; no duplicate check.
    void setPlayerCards(std::vector<Card> cards);
    // Appends each card whose kind and number are not among cards yet.
    void setCommunityCards(std::vector<Card> cards);

    bool hasCard(std::int32_t number) const;
    bool hasCard(std::string kind, std::string value) const;
    bool hasCard(std::string kind, std::int32_t number) const;
    std::int32_t countByNumber(std::int32_t number) const;
    std::vector<Card> getCardsByKind(std::string kind) const;

    // Each test judges cards on its own; none excludes the patterns above it.
    bool isRoyalFlush() const;
    bool isStraightFlush() const;
    bool isFourOfAKind() const;
    bool isFullHouse() const;
    bool isFlush() const;
    bool isStraight() const;
    bool isThreeOfAKind() const;
    bool isTwoPair() const;
    bool isOnePair() const;

    // Sets handName to the first pattern that holds, in the order above
    // ("HighCard" when none does), and points to its rank value (10 down to
    // 1) plus the scores of the first two player cards (a missing one counts
    // as 0); a HighCard adds the higher of the two scores once more.
    void calculate();
};
