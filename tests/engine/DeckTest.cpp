/*
 * Exercises the deck in two ways: fixed examples pin down dealing, deleting, placing on top,
 * running empty and move assignment, and a randomised test compares list placement with a second,
 * simpler implementation of the rule. The examples read the deck's public members directly,
 * because several of them depend on the card list and the card count being separate pieces of
 * state. In the randomised test a generator produces a list, referenceTop works out which codes
 * must lie on top, and decks built from that list with and without shuffling are held against the
 * answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Deck.hpp"
#include "EngineTestSupport.hpp"

namespace {

std::vector<std::string> codesOf(const Deck& deck) { return codesOf(deck.cards); }

// Sorts copies of both lists, so order is ignored but repetition is not: a deck with one card
// missing and another doubled still has 52 entries and fails. It looks at the cards still in the
// deck, so it is meant for use before any are drawn.
bool holdsAll52Cards(const Deck& deck) {
    auto codes = codesOf(deck);
    auto expected = cardCodes();
    std::sort(codes.begin(), codes.end());
    std::sort(expected.begin(), expected.end());
    return codes == expected;
}

// Printable form of a card list for failure messages (it may hold any byte).
std::string quoted(const std::string& text) {
    std::ostringstream out;
    out << '"';
    for (const char letter : text) {
        // Without the unsigned step a byte such as 0xff could be negative where char is signed,
        // and would print as ffffffff instead of ff.
        const auto c = static_cast<unsigned char>(letter);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out << c;
        } else {
            out << "\\x" << std::hex << static_cast<int>(c) << std::dec;
        }
    }
    out << '"';
    return out.str();
}

TEST(Deck, UnshuffledDeckDealsInKindMajorOrder) {
    Deck deck("", false);
    EXPECT_EQ(deck.kinds, std::vector<std::string>(kindLetters.begin(), kindLetters.end()));
    EXPECT_EQ(deck.values, std::vector<std::string>(valueTexts.begin(), valueTexts.end()));
    EXPECT_EQ(deck.cardCount, 52u);

    const auto& expected = cardCodes();
    // These three checks anchor the reference order itself before the loop relies on it: 13 values
    // per kind put the second kind's first card at index 13.
    ASSERT_EQ(expected.front(), "C2");
    ASSERT_EQ(expected[13], "D2");
    ASSERT_EQ(expected.back(), "HA");
    for (std::size_t dealt = 0; dealt < expected.size(); ++dealt) {
        const Card card = deck.getCard();
        EXPECT_EQ(card.code, expected[dealt]) << "card number " << dealt + 1;
        // The loop index is still the number dealt before this card, so the count goes from 51
        // after the first card to 0 after the last.
        EXPECT_EQ(deck.cardCount, 51u - dealt);
        EXPECT_EQ(deck.cards.size(), deck.cardCount);
    }
}

TEST(Deck, UnshuffledDeckIsTheSameEveryTime) {
    EXPECT_EQ(codesOf(Deck("", false)), cardCodes());
    EXPECT_EQ(codesOf(Deck("", false)), cardCodes());
}

TEST(Deck, ShuffledDecksAreIndependentlyShuffled) {
    const Deck first("", true);
    const Deck second("", true);
    EXPECT_TRUE(holdsAll52Cards(first));
    EXPECT_TRUE(holdsAll52Cards(second));
    EXPECT_EQ(first.cardCount, 52u);
    // With 52! orders, equal orders would practically only come from a
    // shared or missing seed.
    EXPECT_NE(codesOf(first), codesOf(second));
    // Two decks could differ from each other while one was left unshuffled; this rules that out
    // for the first.
    EXPECT_NE(codesOf(first), cardCodes());
}

TEST(Deck, ListedCardsGoOnTopLastListedFirst) {
    struct ListCase {
        std::string cardList;
        std::vector<std::string> top;
    };
    // In "S6,DA,S6" the later S6 decides, so S6 lies above DA and appears once. In "S6,X1,,DA,da"
    // the unknown, empty and lower-case pieces drop out, leaving DA above S6.
    const std::vector<ListCase> cases = {
        {"S6,DA", {"DA", "S6"}},
        {"DA,S6", {"S6", "DA"}},
        {"S6,S6", {"S6"}},
        {"S6,DA,S6", {"S6", "DA"}},
        {"S6,X1,,DA,da", {"DA", "S6"}},
        {"S6,DA,", {"DA", "S6"}},
        {",S6", {"S6"}},
        {"H10,C2", {"C2", "H10"}},
        {"s6,da,S 6, S6,S6 ,S1,D11,SA1", {}},
        {"HA", {"HA"}},
    };
    const auto& unshuffled = cardCodes();
    for (const bool shuffle : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(quoted(c.cardList) + (shuffle ? " shuffled" : " unshuffled"));
            Deck deck(c.cardList, shuffle);
            EXPECT_EQ(deck.cardCount, 52u);
            EXPECT_TRUE(holdsAll52Cards(deck));
            const auto codes = codesOf(deck);
            // Stops here if the deck is too short, since the iterator arithmetic below would
            // otherwise run past the end of codes.
            ASSERT_GE(codes.size(), c.top.size());
            EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + static_cast<long>(c.top.size())), c.top);
            // Only without shuffling is the order below the listed cards predictable: the usual
            // order with the listed codes taken out.
            if (!shuffle) {
                std::vector<std::string> rest;
                for (const auto& code : unshuffled) {
                    if (std::find(c.top.begin(), c.top.end(), code) == c.top.end()) rest.push_back(code);
                }
                EXPECT_EQ(std::vector<std::string>(codes.begin() + static_cast<long>(c.top.size()), codes.end()), rest);
            }
            for (const auto& code : c.top) EXPECT_EQ(deck.getCard().code, code);
            EXPECT_EQ(deck.cardCount, 52u - c.top.size());
        }
    }
}

TEST(Deck, DeleteCardRemovesTheFirstMatchFromTheTopWithoutCounting) {
    Deck deck("", false);
    EXPECT_TRUE(deck.deleteCard("S6"));
    EXPECT_EQ(deck.cards.size(), 51u);
    EXPECT_EQ(deck.cardCount, 52u);
    EXPECT_FALSE(deck.deleteCard("S6"));
    EXPECT_FALSE(deck.deleteCard("s6"));
    EXPECT_FALSE(deck.deleteCard("S6 "));
    EXPECT_EQ(deck.cards.size(), 51u);

    // With two cards of one code, the upper one goes.
    deck.cards.insert(deck.cards.begin() + 5, Card("C2"));
    EXPECT_TRUE(deck.deleteCard("C2"));
    ASSERT_EQ(deck.cards.size(), 51u);
    // S6 is already gone and the extra C2 went in at index 5, giving C2 C3 C4 C5 C6 C2. Removing
    // the upper C2 shifts the rest up by one, so the inserted card ends at index 4.
    EXPECT_EQ(deck.cards[0].code, "C3");
    EXPECT_EQ(deck.cards[4].code, "C2");
}

TEST(Deck, PutCardMovesOrInsertsOnTopWithoutCounting) {
    Deck deck("", false);
    deck.putCard("DA");
    EXPECT_EQ(deck.cards.size(), 52u);
    EXPECT_EQ(deck.cards[0].code, "DA");
    // DA started at index 25, so a count of one shows that it was moved and not copied.
    EXPECT_EQ(std::count_if(deck.cards.begin(), deck.cards.end(), [](const Card& c) { return c.code == "DA"; }), 1);
    EXPECT_TRUE(holdsAll52Cards(deck));

    ASSERT_TRUE(deck.deleteCard("S6"));
    deck.putCard("S6");  // absent: inserted all the same
    EXPECT_EQ(deck.cards.size(), 52u);
    EXPECT_EQ(deck.cards[0].code, "S6");
    EXPECT_EQ(deck.cards[1].code, "DA");

    deck.putCard("X9");  // names no deck card: inserted as well
    EXPECT_EQ(deck.cards.size(), 53u);
    EXPECT_EQ(deck.cards[0].code, "X9");
    EXPECT_EQ(deck.cards[0].kind, "X");
    EXPECT_EQ(deck.cards[0].number, 9);
    EXPECT_EQ(deck.cardCount, 52u);

    EXPECT_EQ(deck.getCard().code, "X9");
    // The count was 52 with 53 cards in the list, and drawing one leaves it at 52. Drawing
    // therefore brings the count in line with the list size; a plain decrement would give 51.
    EXPECT_EQ(deck.cardCount, 52u);
}

TEST(Deck, GetCardOnAnEmptyDeckThrows) {
    Deck deck("S6,DA", true);
    for (int i = 0; i < 52; ++i) deck.getCard();
    EXPECT_EQ(deck.cardCount, 0u);
    EXPECT_TRUE(deck.cards.empty());
    EXPECT_THROW(deck.getCard(), std::out_of_range);
    // The failed draw must leave the count at zero; as an unsigned value it would wrap to a huge
    // number if it were lowered first.
    EXPECT_EQ(deck.cardCount, 0u);
}

TEST(Deck, MoveAssignmentTakesOverTheNewDeck) {
    Deck deck("S6,DA", true);
    deck.getCard();
    deck.getCard();
    deck = Deck("H10", false);
    EXPECT_EQ(deck.cardCount, 52u);
    EXPECT_EQ(deck.kinds.size(), 4u);
    EXPECT_EQ(deck.values.size(), 13u);
    EXPECT_EQ(deck.getCard().code, "H10");
    // H10 came from the new list, and C2 heads the unshuffled rest, so nothing of the old shuffled
    // order survives the assignment.
    EXPECT_EQ(deck.getCard().code, "C2");
}

// ---------------------------------------------------------------------------
// Card lists generated at random against a reference of the placement rule:
// split at every comma; a piece counts only when it is exactly one of the 52
// codes; the counted codes lie on top, ordered by their last mention, the
// last-mentioned first; the unshuffled rest keeps kind-major order.

std::vector<std::string> referenceTop(const std::string& cardList) {
    const auto& codes = cardCodes();
    const std::set<std::string> valid(codes.begin(), codes.end());
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : cardList) {
        if (c == ',') {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The text after the last comma is a piece too, even when empty: "S6," yields "S6" and "".
    pieces.push_back(piece);

    std::map<std::string, std::size_t> lastMention;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Later mentions overwrite earlier ones, so "S6,DA,S6" leaves S6 at 2 and DA at 1.
        if (valid.count(pieces[i])) lastMention[pieces[i]] = i;
    }
    std::vector<std::pair<std::size_t, std::string>> byMention;
    for (const auto& [code, index] : lastMention) byMention.emplace_back(index, code);
    // Sorting through reverse iterators gives descending order, highest index first. Indices are
    // distinct, so the code text never decides.
    std::sort(byMention.rbegin(), byMention.rend());
    std::vector<std::string> top;
    for (const auto& entry : byMention) top.push_back(entry.second);
    return top;
}

// Seeds itself afresh for each instance, so runs try different lists; a failure can be reproduced
// from the list printed in its message.
class CardListGenerator {
public:
    CardListGenerator() : random_(std::random_device{}()) {}

    std::string next() {
        switch (pick(4)) {
            case 0: return randomBytes(false);
            case 1: return randomBytes(true);
            default: return pieces();
        }
    }

private:
    // Returns 0 to n - 1. The argument must be at least 1, because n - 1 wraps around for zero.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    // Bytes of any value, or only from the characters card codes are made of.
    std::string randomBytes(bool codeCharacters) {
        // The comma appears four times to make splits more frequent than a single entry would.
        static const std::string alphabet = "CDSHcdsh2345678910JQKAjqka ,,,,X";
        std::string text(pick(30), ' ');
        for (auto& c : text) {
            c = codeCharacters ? alphabet[pick(alphabet.size())] : static_cast<char>(pick(256));
        }
        return text;
    }

    // Valid codes mixed with near misses, empty pieces and repetitions.
    std::string pieces() {
        // "HJ," carries its own comma, so it splits into the valid HJ and an empty piece. The
        // entry with a zero byte needs its explicit length, or the string would end before that
        // byte.
        static const std::vector<std::string> nearMisses = {
            "",     "s6", "S 6", "S6 ",  " S6", "S1",   "D11",
            "S",    "6S", "X5",  "S010", "SA1", "H1",   "HJ,",
            "da",   "Sa", "S14", "C0",   "H+5", "S6\t", std::string("D\0", 2),
            "C 10",
        };
        static const auto codes = cardCodes();
        std::vector<std::string> chosen;
        const std::size_t count = pick(14);
        for (std::size_t i = 0; i < count; ++i) {
            // The emptiness test must come first, since picking from an empty list would call pick
            // with zero.
            if (!chosen.empty() && pick(5) == 0) {
                chosen.push_back(chosen[pick(chosen.size())]);  // a repeated piece
            } else if (pick(3) == 0) {
                chosen.push_back(nearMisses[pick(nearMisses.size())]);
            } else {
                chosen.push_back(codes[pick(codes.size())]);
            }
        }
        std::string list;
        for (std::size_t i = 0; i < chosen.size(); ++i) list += (i ? "," : "") + chosen[i];
        if (pick(4) == 0) list += ",";
        return list;
    }

    std::mt19937 random_;
};

TEST(DeckCardList, PlacementMatchesTheReferenceForGeneratedLists) {
    CardListGenerator generator;
    const auto& unshuffled = cardCodes();
    for (int round = 0; round < 1500; ++round) {
        const std::string cardList = generator.next();
        const auto top = referenceTop(cardList);
        for (const bool shuffle : {false, true}) {
            const Deck deck(cardList, shuffle);
            const auto codes = codesOf(deck);
            // Folds the checks into one result so that a mismatch is reported once with the whole
            // deck. The 52-card check comes first because the comparisons after it read from codes
            // without testing its length.
            const bool ok = [&] {
                if (deck.cardCount != 52u || !holdsAll52Cards(deck)) return false;
                if (!std::equal(top.begin(), top.end(), codes.begin())) return false;
                if (shuffle) return true;
                std::vector<std::string> rest;
                for (const auto& code : unshuffled) {
                    if (std::find(top.begin(), top.end(), code) == top.end()) rest.push_back(code);
                }
                return std::equal(rest.begin(), rest.end(), codes.begin() + static_cast<long>(top.size()));
            }();
            if (!ok) {
                std::string expected, actual;
                for (const auto& code : top) expected += code + " ";
                for (const auto& code : codes) actual += code + " ";
                // FAIL also leaves the test, so the first mismatching list ends the run.
                FAIL() << "card list " << quoted(cardList) << (shuffle ? " shuffled" : " unshuffled")
                       << "\nexpected on top: " << expected << "\ndeck: " << actual << "\ncardCount " << deck.cardCount;
            }
        }
    }
}

}  // namespace
