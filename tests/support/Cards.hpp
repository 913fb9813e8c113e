#pragma once

// The words of cards and hands as the programs print them: kind letters,
// value texts, the 52 card codes, the hand names; and cards from codes and
// back.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Card.hpp"
#include "Score.hpp"

// In deck order: the kinds, and within a kind the values from 2 up to the ace.
inline const std::array<std::string, 4> kindLetters = {"C", "D", "S", "H"};
inline const std::array<std::string, 13> valueTexts = {"2", "3",  "4", "5", "6", "7", "8",
                                                       "9", "10", "J", "Q", "K", "A"};

// The 52 codes in the order of an unshuffled deck: C2 on top, HA at the bottom.
inline const std::vector<std::string>& cardCodes() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> all;
        for (const auto& kind : kindLetters) {
            for (const auto& value : valueTexts) all.push_back(kind + value);
        }
        return all;
    }();
    return codes;
}

// From the best to the worst.
inline const std::array<std::string, 10> handNames = {"RoyalFlush", "StraightFlush", "FourOfAKind",  "FullHouse",
                                                      "Flush",      "Straight",      "ThreeOfAKind", "TwoPair",
                                                      "OnePair",    "HighCard"};

inline bool isCardCode(const std::string& text) {
    return std::find(cardCodes().begin(), cardCodes().end(), text) != cardCodes().end();
}

inline bool isHandName(const std::string& text) {
    return std::find(handNames.begin(), handNames.end(), text) != handNames.end();
}

// The number of a value text: 2 to 10, then J 11, Q 12, K 13, A 14.
inline int numberOf(const std::string& value) {
    return static_cast<int>(std::find(valueTexts.begin(), valueTexts.end(), value) - valueTexts.begin()) + 2;
}

// A card's place in an unshuffled deck, 0 for the top card; 52 for no card.
inline int deckPosition(const std::string& code) {
    return static_cast<int>(std::find(cardCodes().begin(), cardCodes().end(), code) - cardCodes().begin());
}

inline std::vector<Card> cardsOf(const std::vector<std::string>& codes) {
    std::vector<Card> cards;
    for (const auto& code : codes) cards.emplace_back(code);
    return cards;
}

inline std::vector<std::string> codesOf(const std::vector<Card>& cards) {
    std::vector<std::string> codes;
    for (const auto& card : cards) codes.push_back(card.code);
    return codes;
}

// The evaluator's verdict on a player's hole cards with these community cards.
inline Score evaluate(const std::vector<Card>& hole, const std::vector<Card>& community) {
    Score score;
    score.setPlayerCards(hole);
    score.setCommunityCards(community);
    score.calculate();
    return score;
}
