#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CardGui.hpp"
#include "Process.hpp"
#include "Score.hpp"
#include "simulate.hpp"

namespace {

const std::string programs = HOLDEM_PROGRAM_DIR;
constexpr int timeout = 120;

// A mismatch between the output and the expected screen layout.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a program's output from the front, line by line.
class Output {
public:
    explicit Output(std::string text) : text_(std::move(text)) {}

    bool atEnd() const { return at_ == text_.size(); }

    std::string line() {
        const auto end = text_.find('\n', at_);
        if (end == std::string::npos) fail("a whole line");
        std::string result = text_.substr(at_, end - at_);
        at_ = end + 1;
        ++lineNumber_;
        return result;
    }

    void expectLine(const std::string& expected) {
        const std::string actual = line();
        if (actual != expected) fail("the line \"" + expected + "\", found \"" + actual + "\"");
    }

    // Consumes the text when the output goes on with it.
    bool skip(const std::string& text) {
        if (text_.compare(at_, text.size(), text) != 0) return false;
        at_ += text.size();
        return true;
    }

    void expect(const std::string& text) {
        if (!skip(text)) fail('"' + text + '"');
    }

    // Consumes a run of line ends and returns its length.
    int lineEnds() {
        int count = 0;
        while (at_ < text_.size() && text_[at_] == '\n') {
            ++at_;
            ++lineNumber_;
            ++count;
        }
        return count;
    }

    [[noreturn]] void fail(const std::string& expected) const {
        throw LayoutError("output line " + std::to_string(lineNumber_ + 1) + ": expected " + expected +
                          "; output there: \"" + text_.substr(at_, 60) + "\"");
    }

private:
    std::string text_;
    std::size_t at_ = 0;
    int lineNumber_ = 0;
};

const std::set<std::string>& cardCodes() {
    static const std::set<std::string> codes = [] {
        std::set<std::string> all;
        for (const std::string kind : {"C", "D", "S", "H"}) {
            for (const std::string value : {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"}) {
                all.insert(kind + value);
            }
        }
        return all;
    }();
    return codes;
}

// Reads a card row of `count` cards whose first line may carry text before
// the row's spaces; returns the cards and stores that text in `before`.
std::vector<Card> readRow(Output& output, std::size_t count, std::string& before) {
    std::vector<std::string> lines;
    for (int i = 0; i < 7; ++i) lines.push_back(output.line());
    const std::string spaces(3 * count, ' ');
    if (lines[0].size() < spaces.size() || lines[0].compare(lines[0].size() - spaces.size(), spaces.size(), spaces) != 0) {
        output.fail(std::to_string(count * 3) + " spaces ending the row's first line");
    }
    before = lines[0].substr(0, lines[0].size() - spaces.size());
    std::vector<Card> cards;
    for (std::size_t card = 0; card < count; ++card) {
        const std::size_t column = 12 * card;
        if (lines[2].size() < column + 9 || lines[3].size() < column + 9) output.fail("a card in column " + std::to_string(card + 1));
        const std::string value = lines[2].substr(column + 1, lines[2][column + 2] == '0' ? 2 : 1);
        const std::string code = lines[3].substr(column + 4, 1) + value;
        if (cardCodes().count(code) == 0) output.fail("a card picture, found \"" + code + "\"");
        cards.emplace_back(code);
    }
    // Every picture line exactly as the renderer draws these cards.
    const auto expected = splitLines(CardGui().renderCards(cards));
    for (int i = 1; i < 7; ++i) {
        if (lines[static_cast<std::size_t>(i)] != expected[static_cast<std::size_t>(i)]) {
            output.fail("row line " + std::to_string(i) + " \"" + expected[static_cast<std::size_t>(i)] + "\"");
        }
    }
    return cards;
}

std::vector<Card> readRow(Output& output, std::size_t count) {
    std::string before;
    auto cards = readRow(output, count, before);
    if (!before.empty()) output.fail("a row of nothing but spaces, found \"" + before + "\"");
    return cards;
}

std::vector<std::string> codes(const std::vector<Card>& cards) {
    std::vector<std::string> result;
    for (const auto& card : cards) result.push_back(card.code);
    return result;
}

std::set<std::string> distinctCodes(const std::vector<std::vector<Card>>& groups) {
    std::set<std::string> all;
    std::size_t count = 0;
    for (const auto& group : groups) {
        for (const auto& card : group) all.insert(card.code);
        count += group.size();
    }
    EXPECT_EQ(all.size(), count) << "a card appears twice";
    return all;
}

Score evaluate(const std::vector<Card>& hole, const std::vector<Card>& community) {
    Score score;
    score.setPlayerCards(hole);
    score.setCommunityCards(community);
    score.calculate();
    return score;
}

std::string printed(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The text without `prefix` when it starts with it.
std::optional<std::string> after(const std::string& text, const std::string& prefix) {
    if (text.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    return text.substr(prefix.size());
}

// A decimal integer, the whole text and nothing else.
std::optional<std::int64_t> wholeNumber(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// A double written in the stream's default format, the whole text.
std::optional<double> printedDouble(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || printed(value) != text) return std::nullopt;
    return value;
}

bool isHandName(const std::string& text) {
    static const std::set<std::string> names = {"RoyalFlush", "StraightFlush", "FourOfAKind", "FullHouse", "Flush",
                                                "Straight",   "ThreeOfAKind",  "TwoPair",     "OnePair",   "HighCard"};
    return names.count(text) > 0;
}

// The input lines the programs read; a last line without a line end counts.
std::size_t lineCount(const std::string& input) { return splitLines(input).size(); }

std::string randomBytes(std::size_t count) {
    std::random_device device;
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(device() % 256);
    return bytes;
}

void expectCleanExit(const ProcessResult& result) {
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
}

// Input that no game should choke on, each kind in a few bytes or a megabyte.
std::vector<std::string> badInputs() {
    return {
        randomBytes(400),
        std::string("\0\0\n\0y\n\n7\0\n\n", 11),
        std::string(1 << 20, 'y') + "\n\n",
        std::string(1 << 20, '1') + "\n\n",
        "y\r\nn\r\n\r\n35\r\n\r\n",
        "35\n\nnope",
    };
}

}  // namespace

// ---------------------------------------------------------------------------
// test

TEST(Showcase, PrintsTheQueenAndARowOfSeven) {
    const auto result = runProgram(programs + "/test", "", "", timeout);
    expectCleanExit(result);
    EXPECT_EQ(result.out,
              "________ \n"
              "|Q      |\n"
              "|   C   |\n"
              "|   C   |\n"
              "|   C   |\n"
              "|______Q|\n"
              "                     \n"
              "________    ________    ________    ________    ________    ________    ________    \n"
              "|2      |   |5      |   |3      |   |10     |   |3      |   |2      |   |3      |   \n"
              "|   C   |   |   D   |   |   S   |   |   H   |   |   H   |   |   D   |   |   C   |   \n"
              "|   C   |   |   D   |   |   S   |   |   H   |   |   H   |   |   D   |   |   C   |   \n"
              "|   C   |   |   D   |   |   S   |   |   H   |   |   H   |   |   D   |   |   C   |   \n"
              "|______2|   |______5|   |______3|   |_____10|   |______3|   |______2|   |______3|   \n");
}

// ---------------------------------------------------------------------------
// wagerquiz

namespace {

struct BetQuestion {
    std::vector<Card> cards;
    bool answered = false;
    bool correct = false;
    double percentage = 0;
};

std::vector<BetQuestion> parseWagerquiz(const std::string& out) {
    Output output(out);
    std::vector<BetQuestion> questions;
    while (!output.atEnd()) {
        BetQuestion question;
        question.cards = readRow(output, 2);
        output.expectLine("");
        output.expect("Bet? (y/n) ");
        if (output.skip("\n")) {
            // Input ended at the prompt, whose line is ended.
            if (!output.atEnd()) output.fail("the end of the output after the prompt's line");
            questions.push_back(question);
            break;
        }
        const std::string line = output.line();
        const auto correct = after(line, "Correct: ");
        const auto wrong = after(line, "Wrong: ");
        const std::string number = correct ? *correct : wrong ? *wrong : "";
        const auto percentage = number.empty() || number.back() != '%'
                                    ? std::nullopt
                                    : printedDouble(number.substr(0, number.size() - 1));
        if (!percentage) output.fail("a verdict with a percentage, found \"" + line + "\"");
        question.answered = true;
        question.correct = correct.has_value();
        question.percentage = *percentage;
        questions.push_back(question);
    }
    return questions;
}

// Runs wagerquiz on the input and checks every question against it: one
// verdict for each input line, each judged by the line's first character,
// and one more question whose prompt meets the end of input.
void checkWagerquiz(const std::string& input) {
    const auto result = runProgram(programs + "/wagerquiz", input, "", timeout);
    expectCleanExit(result);
    const auto questions = parseWagerquiz(result.out);
    const auto answers = splitLines(input);
    ASSERT_EQ(questions.size(), answers.size() + 1);
    EXPECT_FALSE(questions.back().answered);
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const auto& question = questions[i];
        distinctCodes({question.cards});
        if (!question.answered) continue;
        const std::string& answer = answers[i];
        const bool right = (!answer.empty() && answer[0] == 'y' && question.percentage > 50) ||
                           (!answer.empty() && answer[0] == 'n' && question.percentage < 50);
        EXPECT_EQ(question.correct, right) << "answer \"" << answer << "\" at " << question.percentage << "%";
        // The percentage is these two cards' chance against one opponent: an
        // estimate of our own over as many deals lies within a few points.
        const double ours = simulate(question.cards[0].code + "," + question.cards[1].code, 2000, 2, true);
        EXPECT_NEAR(question.percentage, ours, 10) << question.cards[0].code << "," << question.cards[1].code;
    }
}

}  // namespace

TEST(Wagerquiz, JudgesEachAnswerByItsFirstCharacter) {
    checkWagerquiz("y\nn\nyes\nnope\nY\nN\n\n y\ny\nn\n");
}

TEST(Wagerquiz, EndsWhenInputEndsWithoutJudgingMore) {
    for (const std::string input : {"", "y", "y\n", "n\ny"}) {
        SCOPED_TRACE('"' + input + '"');
        checkWagerquiz(input);
    }
}

TEST(Wagerquiz, SurvivesBadInput) {
    for (const auto& input : badInputs()) checkWagerquiz(input);
}

// ---------------------------------------------------------------------------
// handquiz

namespace {

struct HandQuestion {
    std::vector<Card> community;
    std::vector<Card> hole;
    bool answered = false;
    bool correct = false;
    std::string handName;
    std::string points;
};

std::vector<HandQuestion> parseHandquiz(const std::string& out) {
    Output output(out);
    std::vector<HandQuestion> questions;
    while (!output.atEnd()) {
        HandQuestion question;
        question.community = readRow(output, 5);
        question.hole = readRow(output, 2);
        output.expectLine("");
        if (output.atEnd()) {
            questions.push_back(question);
            break;
        }
        const std::string line = output.line();
        // [Correct: ]name (value)
        const auto correct = after(line, "Correct: ");
        const std::string result = correct ? *correct : line;
        const auto open = result.find(" (");
        if (open == std::string::npos || result.back() != ')' || !isHandName(result.substr(0, open)) ||
            !printedDouble(result.substr(open + 2, result.size() - open - 3))) {
            output.fail("a result line, found \"" + line + "\"");
        }
        question.answered = true;
        question.correct = correct.has_value();
        question.handName = result.substr(0, open);
        question.points = result.substr(open + 2, result.size() - open - 3);
        questions.push_back(question);
    }
    return questions;
}

// Runs handquiz and checks it against the input: a guess and an Enter per
// hand, every hand name and value as the evaluator finds them for the cards
// drawn, "Correct: " exactly when the guess is the name. Returns how many
// guesses were right.
int checkHandquiz(const std::string& input) {
    const auto result = runProgram(programs + "/handquiz", input, "", timeout);
    expectCleanExit(result);
    const auto questions = parseHandquiz(result.out);
    const auto lines = splitLines(input);
    // Hands dealt: one for every two lines read, and the one that met the end.
    EXPECT_EQ(questions.size(), lines.size() / 2 + 1);
    int right = 0;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const auto& question = questions[i];
        distinctCodes({question.community, question.hole});
        EXPECT_EQ(question.answered, 2 * i < lines.size()) << "hand " << i + 1;
        if (!question.answered || 2 * i >= lines.size()) continue;
        const Score score = evaluate(question.hole, question.community);
        EXPECT_EQ(question.handName, score.handName);
        EXPECT_EQ(question.points, printed(score.points));
        EXPECT_EQ(question.correct, lines[2 * i] == score.handName) << "guess \"" << lines[2 * i] << '"';
        right += question.correct ? 1 : 0;
    }
    return right;
}

}  // namespace

TEST(Handquiz, NamesTheHandAndJudgesTheGuessExactly) {
    // OnePair is the commonest hand: thirty guesses find it almost surely.
    std::string input;
    for (int i = 0; i < 30; ++i) input += "OnePair\n\n";
    EXPECT_GT(checkHandquiz(input), 0);
    // Case, inner and outer blanks make a guess wrong; the line after the
    // result is discarded whatever it holds.
    checkHandquiz("onepair\nOnePair\nOne Pair\n\nOnePair \nHighCard\n OnePair\n\nHIGHCARD\nx\n");
}

TEST(Handquiz, EndsWhenInputEndsWithoutDealingMore) {
    for (const std::string input : {"", "OnePair", "OnePair\n", "OnePair\n\n", "OnePair\n\nHighCard"}) {
        SCOPED_TRACE('"' + input + '"');
        checkHandquiz(input);
    }
}

TEST(Handquiz, SurvivesBadInput) {
    for (const auto& input : badInputs()) checkHandquiz(input);
}

// ---------------------------------------------------------------------------
// stakeboard and stakeblind

namespace {

struct ChipGameProgram {
    std::string name;
    bool flopBeforeRaise;
};
const ChipGameProgram chipGames[] = {{"stakeboard", true}, {"stakeblind", false}};

struct Status {
    std::int64_t chips = 0;
    int wins = 0;
};

struct ChipDeal {
    Status before;                   // first screen
    std::vector<Card> flopBefore;    // stakeboard only
    std::vector<Card> hole;
    bool answered = false;
    Status after;                    // second screen
    std::vector<Card> flop;
    std::vector<Card> winnerCards;
    std::string winner;
    std::string winnerHand;
};

Status parseStatus(const Output& output, const std::string& text) {
    // Player 3 Chips: <chips> Wins: <wins>
    const auto rest = after(text, "Player 3 Chips: ");
    const auto wins = rest ? rest->find(" Wins: ") : std::string::npos;
    const auto chips = wins == std::string::npos ? std::nullopt : wholeNumber(rest->substr(0, wins));
    const auto count = wins == std::string::npos ? std::nullopt : wholeNumber(rest->substr(wins + 7));
    if (!chips || !count || *count < 0) output.fail("a status line, found \"" + text + "\"");
    return {*chips, static_cast<int>(*count)};
}

std::vector<ChipDeal> parseChipGame(const std::string& out, const ChipGameProgram& program) {
    Output output(out);
    std::vector<ChipDeal> deals;
    std::string status;
    while (!output.atEnd()) {
        ChipDeal deal;
        if (output.lineEnds() != 100) output.fail("100 line ends clearing the screen");
        if (program.flopBeforeRaise) {
            deal.flopBefore = readRow(output, 3, status);
            deal.hole = readRow(output, 2);
        } else {
            deal.hole = readRow(output, 2, status);
        }
        deal.before = parseStatus(output, status);
        output.expectLine("");
        output.expect("Raise amount: ");
        // The first of these ends the prompt's line; input that ends at the
        // prompt ends only that line.
        const int lineEnds = output.lineEnds();
        if (lineEnds == 1 && output.atEnd()) {
            deals.push_back(deal);
            break;
        }
        if (lineEnds != 100) output.fail("100 line ends clearing the screen");
        deal.answered = true;
        deal.flop = readRow(output, 3, status);
        deal.after = parseStatus(output, status);
        deal.winnerCards = readRow(output, 2);
        output.expectLine("");
        const std::string line = output.line();
        const auto colon = line.find(": ");
        deal.winner = line.substr(0, colon);
        if (colon == std::string::npos || (deal.winner != "Player 1" && deal.winner != "Player 2" && deal.winner != "Player 3") ||
            !isHandName(line.substr(colon + 2))) {
            output.fail("a winner line, found \"" + line + "\"");
        }
        deal.winnerHand = line.substr(colon + 2);
        if (!program.flopBeforeRaise) output.expectLine("");
        deals.push_back(deal);
    }
    return deals;
}

// Checks what every chip game session must show: chips and wins carried from
// deal to deal, the winner's hand as the evaluator finds it, the user's seat
// winning exactly when no other seat beats it, and with `raises` known, the
// chips changed by each deal's raise.
void checkChipDeals(const std::vector<ChipDeal>& deals, const ChipGameProgram& program,
                    const std::optional<std::vector<std::int64_t>>& raises) {
    ASSERT_FALSE(deals.empty());
    std::int64_t chips = 1000;
    int wins = 0;
    for (std::size_t i = 0; i < deals.size(); ++i) {
        SCOPED_TRACE(program.name + " deal " + std::to_string(i + 1));
        const auto& deal = deals[i];
        EXPECT_EQ(deal.before.chips, chips) << "chips before the raise";
        if (!deal.answered) {
            // The win count already includes the deal on the table.
            EXPECT_TRUE(deal.before.wins == wins || deal.before.wins == wins + 1) << deal.before.wins;
            EXPECT_EQ(i + 1, deals.size()) << "only the last deal is left unanswered";
            continue;
        }
        const bool won = deal.winner == "Player 3";
        wins += won ? 1 : 0;
        EXPECT_EQ(deal.before.wins, wins);
        EXPECT_EQ(deal.after.wins, wins);
        if (program.flopBeforeRaise) {
            EXPECT_EQ(codes(deal.flopBefore), codes(deal.flop));
        }

        const Score user = evaluate(deal.hole, deal.flop);
        const Score winner = evaluate(deal.winnerCards, deal.flop);
        EXPECT_EQ(deal.winnerHand, winner.handName);
        if (won) {
            EXPECT_EQ(codes(deal.winnerCards), codes(deal.hole));
        } else {
            distinctCodes({deal.hole, deal.flop, deal.winnerCards});
            // An equal hand would have gone to the user's later seat.
            EXPECT_LT(user.points, winner.points) << deal.winner << " beat the user";
        }

        const std::int64_t change = deal.after.chips - deal.before.chips;
        if (raises) {
            ASSERT_LT(i, raises->size());
            EXPECT_EQ(change, won ? (*raises)[i] : -(*raises)[i]) << (won ? "won" : "lost");
        }
        chips = deal.after.chips;
    }
    if (raises) {
        const std::size_t answered = static_cast<std::size_t>(std::count_if(
            deals.begin(), deals.end(), [](const ChipDeal& deal) { return deal.answered; }));
        EXPECT_EQ(answered, raises->size());
    }
}

struct ChipSession {
    std::string input;
    std::vector<std::int64_t> raises;  // one for each deal played through
    bool asksAgain;                    // a further deal waits at the prompt
};

void checkChipSession(const ChipGameProgram& program, const ChipSession& session) {
    SCOPED_TRACE(program.name + " with input \"" + session.input + '"');
    const auto result = runProgram(programs + "/" + program.name, session.input, "", timeout);
    expectCleanExit(result);
    const auto deals = parseChipGame(result.out, program);
    EXPECT_EQ(deals.size(), session.raises.size() + (session.asksAgain ? 1 : 0));
    checkChipDeals(deals, program, session.raises);
}

}  // namespace

TEST(ChipGames, ScreensAndRaises) {
    // 0 and entries that are no whole number in range mean 20; blank lines
    // at the prompt are skipped; text after the number is discarded with
    // the rest of its line, and then Enter is still awaited.
    const ChipSession session{"35\n\n0\n\n-50\n\nabc\n\n\n\n\n35xyz\n\n99999999999\n\n-\n\n+7\n\n",
                              {35, 20, -50, 20, 35, 20, 20, 7},
                              true};
    for (const auto& program : chipGames) checkChipSession(program, session);
}

TEST(ChipGames, FirstScreenShowsTheSnapshotBeforeTheRaise) {
    for (const auto& program : chipGames) {
        const auto result = runProgram(programs + "/" + program.name, "", "", timeout);
        expectCleanExit(result);
        const auto deals = parseChipGame(result.out, program);
        ASSERT_EQ(deals.size(), 1u);
        EXPECT_EQ(deals[0].before.chips, 1000);
        EXPECT_LE(deals[0].before.wins, 1);
        // Its status line ends in row 0 of the first row drawn.
        const std::string status = "Player 3 Chips: 1000 Wins: " + std::to_string(deals[0].before.wins) +
                                   std::string(program.flopBeforeRaise ? 9 : 6, ' ') + "\n";
        EXPECT_EQ(result.out.substr(0, 100 + status.size()), std::string(100, '\n') + status);
    }
}

TEST(ChipGames, EndWhenInputEndsAtAnyRead) {
    const ChipSession sessions[] = {
        {"", {}, true},                // at the prompt
        {"\n\n\n", {}, true},          // blank lines are no entry
        {"35", {35}, false},           // an entry without a line end
        {"35\n", {35}, false},         // before the Enter
        {"35xyz\n", {35}, false},      // the rest of the line is not the Enter
        {"abc\n", {20}, false},        // "abc" is the rest of the line
        {"abc", {20}, false},
        {"99999999999", {20}, false},
        {"35\n\n", {35}, true},
        {"abc\n\n", {20}, true},
        {"35\n\n12\n\n\n", {35, 12}, true},
    };
    for (const auto& program : chipGames) {
        for (const auto& session : sessions) checkChipSession(program, session);
    }
}

TEST(ChipGames, RaisesAtTheLimitsKeepTheChipsInRange) {
    // The chips stay within the 32-bit range whichever way the deals go.
    const ChipSession session{"2147483647\n\n2147483647\n\n-2147483648\n\n-2147483648\n\n", {}, true};
    for (const auto& program : chipGames) {
        const auto result = runProgram(programs + "/" + program.name, session.input, "", timeout);
        expectCleanExit(result);
        const auto deals = parseChipGame(result.out, program);
        ASSERT_EQ(deals.size(), 5u);
        checkChipDeals(deals, program, std::nullopt);
        const std::int64_t limits[] = {2147483647, 2147483647, -2147483648LL, -2147483648LL};
        std::int64_t chips = 1000;
        for (std::size_t i = 0; i < 4; ++i) {
            const bool won = deals[i].winner == "Player 3";
            const std::int64_t expected =
                std::clamp(chips + (won ? limits[i] : -limits[i]), std::int64_t{-2147483648LL}, std::int64_t{2147483647});
            EXPECT_EQ(deals[i].after.chips, expected) << program.name << " deal " << i + 1;
            chips = deals[i].after.chips;
        }
    }
}

TEST(ChipGames, SurviveBadInput) {
    std::vector<ChipSession> exact = {
        {std::string("\0\0\n\n7\0\n\n", 8), {20, 7}, true},
        {std::string(1 << 20, 'x') + "\n\n", {20}, true},
        {std::string(1 << 20, '1') + "\n\n", {20}, true},
        {std::string(1 << 20, '\n'), {}, true},
        {"35\r\n\r\n-5\r\n\r\n", {35, -5}, true},
        {"35\r\n", {35}, false},
    };
    for (const auto& program : chipGames) {
        for (const auto& session : exact) checkChipSession(program, session);
        for (const auto& input : badInputs()) {
            const auto result = runProgram(programs + "/" + program.name, input, "", timeout);
            expectCleanExit(result);
            const auto deals = parseChipGame(result.out, program);
            checkChipDeals(deals, program, std::nullopt);
            // Each deal played through reads two lines: never more deals than
            // the input could answer, and no deal after the input ended.
            EXPECT_LE(deals.size(), lineCount(input) / 2 + 1) << program.name;
        }
    }
}
