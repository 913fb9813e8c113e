/*
 * Checks the rules and the shared loop behind the programs that gather win percentages per pair of
 * start cards. The first tests feed hand-made starts or a full deck to the value, judgement and
 * card rules and compare texts, verdicts and the number of distinct starts. The last test runs the
 * loop itself with small rules of its own, whose record function leaves each start in a shared
 * vector. That vector, the captured console and the result file are then compared with one
 * another, so it has to be emptied before each run.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Cards.hpp"
#include "ConsoleCapture.hpp"
#include "Numbers.hpp"
#include "Process.hpp"
#include "lib/StartStatistics.hpp"

using namespace console;
using namespace lib;

namespace {

// Builds new cards on each call, in unshuffled order from C2 to HA, so nested loops walk
// independent decks.
std::vector<Card> fullDeck() { return cardsOf(cardCodes()); }

// The card list is joined here from the same two codes, which keeps it in step with the cards.
Start start(const std::string& first, const std::string& second, double winPercentage) {
    return {Card(first), Card(second), first + "," + second, winPercentage};
}

TEST(StartValue, ReadsAsSecondNumberWithFirstNumberAsHundredths) {
    struct Case {
        const char* first;
        const char* second;
        const char* text;
    };
    // The second card gives the whole part and the first is divided by 100: C7,DK is 13 + 0.07. A
    // first card of 10 adds 0.10, which prints without its last zero, so C10,DA reads 14.1.
    for (const auto& [first, second, text] :
         {Case{"C7", "DK", "13.07"}, Case{"DK", "C7", "7.13"}, Case{"CA", "D10", "10.14"}, Case{"C10", "DA", "14.1"},
          Case{"C10", "D10", "10.1"}, Case{"H2", "S2", "2.02"}, Case{"HA", "SA", "14.14"}}) {
        EXPECT_EQ(printed(startValue(Card(first), Card(second))), text) << first << "," << second;
    }
}

TEST(StartJudgement, CorrectOnlyWhenBothCardsAreSevenOrHigherAndWinMoreThanHalf) {
    struct Case {
        Start start;
        bool high;
        bool correct;
    };
    // Exactly 50 is not enough for a correct start, and a single 6 makes a start low even beside
    // an ace at 90 percent.
    const Case cases[] = {
        {start("C7", "D7", 50.1), true, true}, {start("CA", "DK", 100), true, true},
        {start("C7", "D7", 50), true, false},  {start("CK", "D8", 49.9), true, false},
        {start("C6", "DA", 90), false, false}, {start("CA", "D6", 90), false, false},
        {start("C2", "D3", 10), false, false},
    };
    // Within the loop, start is the case's value and hides the helper function of the same name.
    for (const auto& [start, high, correct] : cases) {
        SCOPED_TRACE(start.cardList + " " + std::to_string(start.winPercentage));
        EXPECT_EQ(isHighStart(start), high);
        EXPECT_EQ(isCorrectlyHigh(start), correct);
    }
}

TEST(StartCardRules, ClubsAndSpadesMeetDiamondsAndHeartsIn676Starts) {
    std::set<std::string> starts;
    for (const auto& first : fullDeck()) {
        // A refused first card must be red, so a black card wrongly turned away fails here and not
        // just in the total.
        if (!isClubOrSpade(first)) {
            EXPECT_TRUE(first.kind == "D" || first.kind == "H") << first.code;
            continue;
        }
        for (const auto& second : fullDeck()) {
            if (!isDiamondOrHeart(first, second)) continue;
            EXPECT_TRUE(second.kind == "D" || second.kind == "H") << second.code;
            starts.insert(first.code + "," + second.code);
        }
    }
    // 26 black first cards times 26 red second cards; the set counts a start once even if it were
    // met twice.
    EXPECT_EQ(starts.size(), 676u);
}

TEST(StartCardRules, EveryCardMeetsEveryOtherCardIn2652Starts) {
    std::set<std::string> starts;
    for (const auto& first : fullDeck()) {
        ASSERT_TRUE(isAnyCard(first));
        for (const auto& second : fullDeck()) {
            EXPECT_EQ(isOtherCard(first, second), first.code != second.code) << first.code << "," << second.code;
            if (isOtherCard(first, second)) starts.insert(first.code + "," + second.code);
        }
    }
    // Order matters, so C7,D7 and D7,C7 are two starts: 52 first cards times 51 others.
    EXPECT_EQ(starts.size(), 2652u);
    EXPECT_TRUE(isOtherCard(Card("C7"), Card("D7")));
    EXPECT_TRUE(isOtherCard(Card("C7"), Card("C8")));
}

// The rules the start programs take from the catalog's name of their
// starts, counted over the deck's cards.
TEST(StartCardRules, TheCatalogsStartsLeadToTheirRules) {
    struct Case {
        catalog::Starts starts;
        std::size_t count;
        const char* taken;    // a start of the rules
        const char* refused;  // one they refuse
    };
    const Case cases[] = {
        {catalog::Starts::BlackWithRed, 676, "SA,HK", "DA,HK"},
        {catalog::Starts::EveryOrderedPair, 2652, "DA,HK", "C7,C7"},
        {catalog::Starts::None, 0, nullptr, "SA,HK"},
    };
    for (const auto& [starts, count, taken, refused] : cases) {
        const auto takesFirst = takesFirstOf(starts);
        const auto takesSecond = takesSecondOf(starts);
        std::set<std::string> all;
        for (const auto& first : fullDeck()) {
            if (!takesFirst(first)) continue;
            for (const auto& second : fullDeck()) {
                if (takesSecond(first, second)) all.insert(first.code + "," + second.code);
            }
        }
        EXPECT_EQ(all.size(), count) << count;
        // A null pointer must not reach count, which would build a std::string from it.
        if (taken != nullptr) {
            EXPECT_EQ(all.count(taken), 1u) << taken;
        }
        EXPECT_EQ(all.count(refused), 0u) << refused;
    }
}

// The shared loop, run with rules of the test's own: the aces of "C" and "S"
// against the "D" cards, in standard order.
std::vector<Start> recorded;

bool isBlackAce(const Card& first) { return first.value == "A" && isClubOrSpade(first); }
bool isDiamond(const Card&, const Card& second) { return second.kind == "D"; }
void record(ResultFile& results, const Start& start) {
    recorded.push_back(start);
    results.fileLine(start.cardList);
}
bool winsMoreThanHalf(const Start& start) { return start.winPercentage > 50; }

TEST(StartStatistics, PairsEveryTakenFirstCardWithAFreshInnerDeck) {
    for (const bool judged : {false, true}) {
        SCOPED_TRACE(judged ? "judged" : "not judged");
        // The loop runs twice; without this the second pass would hold 52 starts instead of 26.
        recorded.clear();
        TempDirectory directory;
        const std::string path = directory.file("starts.txt");
        const ProgramInfo info{"starts", "", "", path.c_str(), false};
        ConsoleCapture console;
        const int status =
            runStartStatistics({info, false, isBlackAce, isDiamond, record, judged ? winsMoreThanHalf : nullptr});
        EXPECT_EQ(status, 0);

        // Deck order puts clubs before spades, so CA meets all thirteen diamonds from D2 to DA
        // before SA does.
        std::vector<std::string> expected;
        for (const char* first : {"CA", "SA"}) {
            for (const auto& value : valueTexts) expected.push_back(std::string(first) + ",D" + value);
        }
        std::vector<std::string> cardLists;
        double total = 0;
        int wins = 0;
        for (const auto& start : recorded) {
            cardLists.push_back(start.cardList);
            EXPECT_EQ(start.cardList, start.first.code + "," + start.second.code);
            // Seat 1's wins over the 999 deals that a simulation of 1000 counts.
            EXPECT_TRUE(isPrintedShareOf(printed(start.winPercentage), 999)) << start.winPercentage;
            total += start.winPercentage;
            // Adds 1 for a true comparison, with the same strict limit as winsMoreThanHalf, so a
            // start at exactly 50 falls among the incorrect ones.
            wins += start.winPercentage > 50;
        }
        EXPECT_EQ(cardLists, expected);

        std::ostringstream summary;
        summary << "Combinations: 26 Average score: " << total / 26 << "%\n";
        if (judged) summary << "Correct: " << wins << " Incorrect: : " << 26 - wins << "\n";
        EXPECT_EQ(console.out(), summary.str());
        std::string file;
        for (const auto& cardList : cardLists) file += cardList + "\n";
        // The file holds the recorded lines first and then the same summary as the console, which
        // shows no card lists.
        EXPECT_EQ(readFile(path), file + summary.str());
    }
}

}  // namespace
