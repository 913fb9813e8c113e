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
    // as 0).
    void calculate();

private:
    friend class Player;
    friend class Game;

    // What a fresh Score holds after setPlayerCards with the two cards and
    // setCommunityCards with each stage's community list, when all the
    // cards are distinct (as those of one deal are).
    void holdDeal(const Card& first, const Card& second, const std::vector<Card>& community);
    // Empties the score as a fresh Score would be, keeping the storage.
    void clear();
};
