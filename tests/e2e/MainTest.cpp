#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Process.hpp"

namespace {

const std::string prompt = "Write cards. E.g. S6,DA: ";
const std::string program = HOLDEM_PROGRAM_DIR "/main";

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

const std::string number = "(nan|-?[0-9]+(?:\\.[0-9]+)?)";
const std::string code = "([CDSH](?:[2-9]|10|J|Q|K|A))";

// Splits the output at the prompts and checks the form of every line.
std::vector<Answer> parse(const std::string& out) {
    std::vector<Answer> answers;
    EXPECT_EQ(out.rfind(prompt, 0), 0u) << "output starts with the prompt";
    // Input ends at a prompt, whose line is then ended.
    const std::string last = prompt + "\n";
    EXPECT_TRUE(out.size() >= last.size() && out.compare(out.size() - last.size(), last.size(), last) == 0)
        << "output ends with a prompt and a line end";
    std::size_t begin = prompt.size();
    const std::regex seatForm(number + "% " + code + " " + code);
    const std::regex executedForm("Executed 3000 simulations in [0-9]+Ms");
    const char* words[] = {"two", "three", "five"};
    const int seats[] = {2, 3, 5};
    while (begin + 1 < out.size()) {
        const auto end = out.find(prompt, begin);
        EXPECT_NE(end, std::string::npos);
        if (end == std::string::npos) break;
        const auto lines = splitLines(out.substr(begin, end - begin));
        Answer answer;
        std::size_t at = 0;
        for (int table = 0; table < 3; ++table) {
            Block block;
            for (int seat = 0; seat < seats[table]; ++seat, ++at) {
                std::smatch match;
                EXPECT_TRUE(at < lines.size() && std::regex_match(lines[at], match, seatForm)) << "seat line " << at;
                if (at < lines.size() && std::regex_match(lines[at], match, seatForm)) block.seats.push_back({match[1], match[2], match[3]});
            }
            EXPECT_TRUE(at < lines.size() && std::regex_match(lines[at], executedForm)) << "executed line";
            ++at;
            const std::regex resultForm(number + "% with " + words[table] + " players in the flop\\.");
            std::smatch match;
            EXPECT_TRUE(at < lines.size() && std::regex_match(lines[at], match, resultForm)) << "result line";
            if (at < lines.size() && std::regex_match(lines[at], match, resultForm)) block.result = match[1];
            ++at;
            EXPECT_TRUE(at < lines.size() && lines[at].empty()) << "empty line after the result";
            ++at;
            answer.push_back(block);
        }
        EXPECT_EQ(at, lines.size());
        answers.push_back(answer);
        begin = end + prompt.size();
    }
    return answers;
}

}  // namespace

TEST(Main, EndsWhenInputEnds) {
    const auto result = runProgram(program, "");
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
        {"DAAAAAAAAAAAAAAAAAAAAAAAAAAA,\x1b[2J\n",
         "main: ignored \"DAAAAAAAAAAAAAAAAAAA\"..., \"\\x1b[2J\"" + rule, ""},
    };
    for (const auto& [input, err, firstSeat] : cases) {
        SCOPED_TRACE(input);
        const auto result = runProgram(program, input);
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
    const auto result = runProgram(program, "S6,DA\n");
    ASSERT_EQ(result.exitCode, 0);
    const auto answers = parse(result.out);
    ASSERT_EQ(answers.size(), 1u);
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
    const auto result = runProgram(program, "HK\nS6,DA,HK\n");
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
    const auto result = runProgram(program, "S6,DA");
    ASSERT_EQ(result.exitCode, 0);
    const auto answers = parse(result.out);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0][0].seats[0].first, "DA");
}

TEST(Main, SurvivesBadInputAndAnswersEveryLine) {
    std::random_device device;
    std::string randomBytes;
    for (int i = 0; i < 300; ++i) randomBytes += static_cast<char>(device() % 256);
    const std::string hugeLine = std::string(1 << 20, 'S') + "\n";
    std::string hugeList;
    while (hugeList.size() < (1u << 20)) hugeList += "S6,DA,";
    hugeList += "\n";
    const std::string inputs[] = {
        randomBytes,
        std::string("S6\0,DA\n\0\0\n", 10),
        hugeLine,
        hugeList,
        "S6,DA\r\nHK\r\n",
        "S6,D",
    };
    for (const auto& input : inputs) {
        const auto result = runProgram(program, input, "", 300);
        ASSERT_FALSE(result.timedOut);
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.exitCode, 0);
        // One prompt per line read, and one more where input ended.
        std::size_t lines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
        if (!input.empty() && input.back() != '\n') ++lines;
        const auto answers = parse(result.out);
        EXPECT_EQ(answers.size(), lines);
    }
}
