#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Cards.hpp"
#include "Numbers.hpp"
#include "ProgramRuns.hpp"
#include "Screen.hpp"

namespace {

const std::string prompt = "Write cards. E.g. S6,DA: ";
const std::string program = programPath("main");

struct SeatLine {
    std::string percentage;
    std::string first;
    std::string second;
};

// One simulation's block of lines: seat lines, "Executed", result, empty.
struct Block {
    std::vector<SeatLine> seats;
    std::string result;
};

// One answered question: the blocks for two, three and five players.
using Answer = std::vector<Block>;

// "PERCENTAGE% FIRST SECOND", e.g. "48.6162% DA S6".
SeatLine readSeatLine(ScreenReader& screen) {
    const std::string line = screen.line();
    const auto first = line.find(' ');
    const auto second = line.find(' ', first == std::string::npos ? first : first + 1);
    SeatLine seat;
    if (second != std::string::npos) {
        seat = {line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)};
    }
    if (!printedPercentage(seat.percentage) || !isCardCode(seat.first) || !isCardCode(seat.second)) {
        screen.fail("a seat line, found \"" + line + "\"");
    }
    seat.percentage.pop_back();
    return seat;
}

Answer readAnswer(ScreenReader& screen) {
    struct Table {
        int seats;
        const char* words;
    };
    const Table tables[] = {{2, "two"}, {3, "three"}, {5, "five"}};
    Answer answer;
    for (const auto& table : tables) {
        Block block;
        for (int seat = 0; seat < table.seats; ++seat) block.seats.push_back(readSeatLine(screen));
        const std::string executed = screen.line();
        const std::string head = "Executed 3000 simulations in ";
        const auto milliseconds = executed.rfind(head, 0) == 0 && executed.size() > head.size() + 2 &&
                                          executed.compare(executed.size() - 2, 2, "Ms") == 0
                                      ? wholeNumber(executed.substr(head.size(), executed.size() - head.size() - 2))
                                      : std::nullopt;
        if (!milliseconds || *milliseconds < 0) screen.fail("the executed line, found \"" + executed + "\"");
        const std::string result = screen.line();
        const std::string ending = std::string("% with ") + table.words + " players in the flop.";
        const auto at = result.size() - std::min(result.size(), ending.size());
        if (result.compare(at, std::string::npos, ending) != 0 || !printedDouble(result.substr(0, at))) {
            screen.fail("the result line, found \"" + result + "\"");
        }
        block.result = result.substr(0, at);
        screen.expectLine("");
        answer.push_back(block);
    }
    return answer;
}

// Reads the whole output: a prompt, an answer after each line read, and the
// prompt at which input ended, whose line is then ended.
std::vector<Answer> parse(const std::string& out) {
    ScreenReader screen(out);
    std::vector<Answer> answers;
    while (true) {
        screen.expect(prompt);
        if (screen.skip("\n")) {
            if (!screen.atEnd()) screen.fail("the end of the output after the prompt's line");
            return answers;
        }
        answers.push_back(readAnswer(screen));
    }
}

// Every percentage is a seat's share of the 2999 deals that a simulation of
// 3000 counts.
void expectDealShares(const Answer& answer) {
    for (const auto& block : answer) {
        EXPECT_TRUE(isPrintedShareOf(block.result, 2999)) << block.result;
        for (const auto& seat : block.seats) EXPECT_TRUE(isPrintedShareOf(seat.percentage, 2999)) << seat.percentage;
    }
}

}  // namespace

TEST(Main, EndsWhenInputEnds) {
    const auto result = runProcess(program, "");
    EXPECT_EQ(result.out, prompt + "\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, 0);
}

// Pieces that are no card code are named on standard error; the answer on
// standard output is the same as for the pieces it did take.
TEST(Main, NamesTheIgnoredPiecesOnStandardError) {
    const std::string rule = ": not card codes (a kind C, D, S or H, then 2-10, J, Q, K or A, e.g. S6,DA)\n";
    struct Case {
        const char* input;
        std::string err;
        const char* firstSeat;  // seat 1's cards in the heads-up block, "" for random
    };
    const Case cases[] = {
        {"S6, DA\n", "main: ignored \" DA\"" + rule, "S6"},
        {"s6,da\n", "main: ignored \"s6\", \"da\"" + rule, ""},
        {"S6,,DA,\n", "", "DA S6"},
        {"\n", "", ""},
        {"x,y,x,S6,a,b,c,d,e\n", "main: ignored \"x\", \"y\", \"a\", \"b\", \"c\" and 2 more" + rule, "S6"},
        {"DAAAAAAAAAAAAAAAAAAAAAAAAAAA,\x1b[2J\n", "main: ignored \"DAAAAAAAAAAAAAAAAAAA\"..., \"\\x1b[2J\"" + rule,
         ""},
    };
    for (const auto& [input, err, firstSeat] : cases) {
        SCOPED_TRACE(input);
        const auto result = runProcess(program, input);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, err);
        const auto answers = parse(result.out);
        ASSERT_EQ(answers.size(), 1u);
        ASSERT_FALSE(answers[0][0].seats.empty());
        const auto& seat = answers[0][0].seats[0];
        const std::string held = seat.first + " " + seat.second;
        if (std::string(firstSeat).size() == 2) {
            EXPECT_EQ(seat.first, firstSeat);
        } else if (!std::string(firstSeat).empty()) {
            EXPECT_EQ(held, firstSeat);
        }
    }
}

TEST(Main, AnswersACardListWithThreeBlocks) {
    const auto result = runProcess(program, "S6,DA\n");
    ASSERT_EQ(result.exitCode, 0);
    const auto answers = parse(result.out);
    ASSERT_EQ(answers.size(), 1u);
    expectDealShares(answers[0]);
    for (const auto& block : answers[0]) {
        ASSERT_FALSE(block.seats.empty());
        EXPECT_EQ(block.seats[0].first, "DA");
        EXPECT_EQ(block.seats[0].second, "S6");
        // The result is the first seat's percentage, printed the same way.
        EXPECT_EQ(block.result, block.seats[0].percentage);
        for (const auto& seat : block.seats) {
            const double percentage = std::stod(seat.percentage);
            EXPECT_GE(percentage, 0);
            EXPECT_LE(percentage, 100);
        }
        // Every seat holds two cards of its own.
        std::set<std::string> cards;
        for (const auto& seat : block.seats) {
            cards.insert(seat.first);
            cards.insert(seat.second);
        }
        EXPECT_EQ(cards.size(), 2 * block.seats.size());
    }
    // Against one opponent a tie is the second seat's win: the two add to 100.
    const auto& headsUp = answers[0][0];
    ASSERT_EQ(headsUp.seats.size(), 2u);
    EXPECT_NEAR(std::stod(headsUp.seats[0].percentage) + std::stod(headsUp.seats[1].percentage), 100, 1e-3);
}

TEST(Main, ListedCardsGoToTheFirstSeatsInReverseOrder) {
    // One code: seat 1's first card. Three codes: the first one listed is
    // seat 2's first card.
    const auto result = runProcess(program, "HK\nS6,DA,HK\n");
    ASSERT_EQ(result.exitCode, 0);
    const auto answers = parse(result.out);
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& block : answers[0]) {
        ASSERT_FALSE(block.seats.empty());
        EXPECT_EQ(block.seats[0].first, "HK");
        EXPECT_NE(block.seats[0].second, "HK");
    }
    for (const auto& block : answers[1]) {
        ASSERT_GE(block.seats.size(), 2u);
        EXPECT_EQ(block.seats[0].first, "HK");
        EXPECT_EQ(block.seats[0].second, "DA");
        EXPECT_EQ(block.seats[1].first, "S6");
    }
}

TEST(Main, AnswersALastLineWithoutLineEnd) {
    const auto result = runProcess(program, "S6,DA");
    ASSERT_EQ(result.exitCode, 0);
    const auto answers = parse(result.out);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0][0].seats[0].first, "DA");
}

TEST(Main, SurvivesBadInputAndAnswersEveryLine) {
    const std::string hugeLine = std::string(1 << 20, 'S') + "\n";
    std::string hugeList;
    while (hugeList.size() < (1u << 20)) hugeList += "S6,DA,";
    hugeList += "\n";
    const std::string inputs[] = {
        randomBytes(300), std::string("S6\0,DA\n\0\0\n", 10), hugeLine, hugeList, "S6,DA\r\nHK\r\n", "S6,D",
    };
    for (const auto& input : inputs) {
        const auto result = runProcess(program, input, "", 300);
        ASSERT_FALSE(result.timedOut);
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.exitCode, 0);
        // One prompt per line read, and one more where input ended.
        const auto answers = parse(result.out);
        EXPECT_EQ(answers.size(), lineCount(input));
        for (const auto& answer : answers) expectDealShares(answer);
    }
}

// The note keeps only what it names: a long line of distinct pieces needs
// memory for the line, not for each piece.
TEST(Main, MemoryForALongLineOfDistinctPiecesStaysWithinAFewTimesTheLine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's own memory would hide the program's";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer's own memory would hide the program's";
#endif
#endif
    std::string line;
    std::size_t pieces = 0;
    while (line.size() < (16u << 20)) line.append("x").append(std::to_string(pieces++)).append(",");
    line += "\n";
    const auto small = runProcess(program, "S6,DA\n");
    const auto large = runProcess(program, line, "", 300);
    ASSERT_EQ(large.exitCode, 0);
    std::string note = "main: ignored \"x0\", \"x1\", \"x2\", \"x3\", \"x4\" and ";
    note.append(std::to_string(pieces - 5))
        .append(" more: not card codes (a kind C, D, S or H, then 2-10, J, Q, K or A, e.g. S6,DA)\n");
    EXPECT_EQ(large.err, note);
    EXPECT_EQ(parse(large.out).size(), 1u);
    const long lineKilobytes = static_cast<long>(line.size() / 1024);
    ASSERT_GT(small.maxResidentKilobytes, 0);
    EXPECT_LE(large.maxResidentKilobytes, small.maxResidentKilobytes + 4 * lineKilobytes)
        << "a line of " << lineKilobytes << " kB with " << pieces << " pieces";
}
