#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cards.hpp"
#include "Numbers.hpp"
#include "ProgramRuns.hpp"
#include "Screen.hpp"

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
    ScreenReader screen(out);
    std::vector<HandQuestion> questions;
    while (!screen.atEnd()) {
        HandQuestion question;
        question.community = readRow(screen, 5);
        question.hole = readRow(screen, 2);
        screen.expectLine("");
        if (screen.atEnd()) {
            questions.push_back(question);
            break;
        }
        const std::string line = screen.line();
        // [Correct: ]name (value)
        const std::string correct = "Correct: ";
        question.correct = line.rfind(correct, 0) == 0;
        const std::string result = question.correct ? line.substr(correct.size()) : line;
        const auto open = result.find(" (");
        if (open == std::string::npos || result.back() != ')' || !isHandName(result.substr(0, open)) ||
            !printedDouble(result.substr(open + 2, result.size() - open - 3))) {
            screen.fail("a result line, found \"" + line + "\"");
        }
        question.answered = true;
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
    const auto questions = parseHandquiz(cleanRunOutput("handquiz", input));
    const auto lines = splitLines(input);
    // Hands dealt: one for every two lines read, and the one that met the end.
    EXPECT_EQ(questions.size(), lines.size() / 2 + 1);
    int right = 0;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const auto& question = questions[i];
        expectDistinctCards({question.community, question.hole});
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
