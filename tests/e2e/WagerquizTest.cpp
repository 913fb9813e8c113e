#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Numbers.hpp"
#include "ProgramRuns.hpp"
#include "Screen.hpp"
#include "simulate.hpp"

namespace {

struct BetQuestion {
    std::vector<Card> cards;
    bool answered = false;
    bool correct = false;
    std::string percentage;  // as printed, without the "%"
};

std::vector<BetQuestion> parseWagerquiz(const std::string& out) {
    ScreenReader screen(out);
    std::vector<BetQuestion> questions;
    while (!screen.atEnd()) {
        BetQuestion question;
        question.cards = readRow(screen, 2);
        screen.expectLine("");
        screen.expect("Bet? (y/n) ");
        if (screen.skip("\n")) {
            // Input ended at the prompt, whose line is ended.
            if (!screen.atEnd()) screen.fail("the end of the output after the prompt's line");
            questions.push_back(question);
            break;
        }
        const std::string line = screen.line();
        const std::string correct = "Correct: ";
        const std::string wrong = "Wrong: ";
        question.correct = line.rfind(correct, 0) == 0;
        const std::string verdict = question.correct            ? line.substr(correct.size())
                                    : line.rfind(wrong, 0) == 0 ? line.substr(wrong.size())
                                                                : "";
        if (!printedPercentage(verdict)) screen.fail("a verdict with a percentage, found \"" + line + "\"");
        question.answered = true;
        question.percentage = verdict.substr(0, verdict.size() - 1);
        questions.push_back(question);
    }
    return questions;
}

// Runs wagerquiz on the input and checks every question against it: one
// verdict for each input line, each judged by the line's first character,
// and one more question whose prompt meets the end of input.
void checkWagerquiz(const std::string& input) {
    const auto questions = parseWagerquiz(cleanRunOutput("wagerquiz", input));
    const auto answers = splitLines(input);
    ASSERT_EQ(questions.size(), answers.size() + 1);
    EXPECT_FALSE(questions.back().answered);
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const auto& question = questions[i];
        expectDistinctCards({question.cards});
        if (!question.answered) continue;
        const std::string cardList = question.cards[0].code + "," + question.cards[1].code;
        const std::string& answer = answers[i];
        const double percentage = *printedDouble(question.percentage);
        const bool right = (!answer.empty() && answer[0] == 'y' && percentage > 50) ||
                           (!answer.empty() && answer[0] == 'n' && percentage < 50);
        EXPECT_EQ(question.correct, right) << "answer \"" << answer << "\" at " << percentage << "%";
        // Seat 1's wins over the 1999 deals that a simulation of 2000 counts.
        EXPECT_TRUE(isPrintedShareOf(question.percentage, 1999)) << cardList << " at " << question.percentage << "%";
        // The percentage is these two cards' chance against one opponent: an
        // estimate of our own over as many deals lies within a few points.
        EXPECT_NEAR(percentage, simulate(cardList, 2000, 2, true), 10) << cardList;
    }
}

}  // namespace

TEST(Wagerquiz, JudgesEachAnswerByItsFirstCharacter) { checkWagerquiz("y\nn\nyes\nnope\nY\nN\n\n y\ny\nn\n"); }

TEST(Wagerquiz, EndsWhenInputEndsWithoutJudgingMore) {
    for (const std::string input : {"", "y", "y\n", "n\ny"}) {
        SCOPED_TRACE('"' + input + '"');
        checkWagerquiz(input);
    }
}

TEST(Wagerquiz, SurvivesBadInput) {
    for (const auto& input : badInputs()) checkWagerquiz(input);
}
