#include "ChipGameSuite.hpp"

#include <algorithm>

#include "Cards.hpp"
#include "Numbers.hpp"
#include "ProgramRuns.hpp"
#include "Screen.hpp"

namespace {

Status parseStatus(const ScreenReader& screen, const std::string& text) {
    const std::string head = "Player 3 Chips: ";
    const std::string middle = " Wins: ";
    const auto at = text.find(middle);
    const auto chips = text.rfind(head, 0) == 0 && at != std::string::npos
                           ? wholeNumber(text.substr(head.size(), at - head.size()))
                           : std::nullopt;
    const auto wins = at == std::string::npos ? std::nullopt : wholeNumber(text.substr(at + middle.size()));
    if (!chips || !wins || *wins < 0) screen.fail("a status line, found \"" + text + "\"");
    return {*chips, static_cast<int>(*wins)};
}

}  // namespace

std::vector<ChipDeal> parseChipGame(const std::string& out, const ChipGameProgram& program) {
    ScreenReader screen(out);
    std::vector<ChipDeal> deals;
    std::string status;
    while (!screen.atEnd()) {
        ChipDeal deal;
        if (screen.lineEnds() != 100) screen.fail("100 line ends clearing the screen");
        if (program.flopBeforeRaise) {
            deal.flopBefore = readRow(screen, 3, status);
            deal.hole = readRow(screen, 2);
        } else {
            deal.hole = readRow(screen, 2, status);
        }
        deal.before = parseStatus(screen, status);
        screen.expectLine("");
        screen.expect("Raise amount: ");
        // The first of these ends the prompt's line; input that ends at the
        // prompt ends only that line.
        const int lineEnds = screen.lineEnds();
        if (lineEnds == 1 && screen.atEnd()) {
            deals.push_back(deal);
            break;
        }
        if (lineEnds != 100) screen.fail("100 line ends clearing the screen");
        deal.answered = true;
        deal.flop = readRow(screen, 3, status);
        deal.after = parseStatus(screen, status);
        deal.winnerCards = readRow(screen, 2);
        screen.expectLine("");
        const std::string line = screen.line();
        const auto colon = line.find(": ");
        deal.winner = line.substr(0, colon);
        if (colon == std::string::npos ||
            (deal.winner != "Player 1" && deal.winner != "Player 2" && deal.winner != "Player 3") ||
            !isHandName(line.substr(colon + 2))) {
            screen.fail("a winner line, found \"" + line + "\"");
        }
        deal.winnerHand = line.substr(colon + 2);
        if (program.emptyLineAfterWinner) screen.expectLine("");
        deals.push_back(deal);
    }
    return deals;
}

std::vector<ChipDeal> runChipGame(const ChipGameProgram& program, const std::string& input) {
    return parseChipGame(cleanRunOutput(program.name, input), program);
}

namespace {

// Checks what every chip game session must show: chips and wins carried from
// deal to deal, the winner's hand as the evaluator finds it, the user's seat
// winning exactly when no other seat beats it, and with `raises` known, the
// chips changed by each deal's raise.
void checkChipDeals(const std::vector<ChipDeal>& deals, const std::optional<std::vector<std::int64_t>>& raises) {
    ASSERT_FALSE(deals.empty());
    std::int64_t chips = 1000;
    int wins = 0;
    for (std::size_t i = 0; i < deals.size(); ++i) {
        SCOPED_TRACE("deal " + std::to_string(i + 1));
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

        const Score user = evaluate(deal.hole, deal.flop);
        const Score winner = evaluate(deal.winnerCards, deal.flop);
        EXPECT_EQ(deal.winnerHand, winner.handName);
        if (won) {
            EXPECT_EQ(codesOf(deal.winnerCards), codesOf(deal.hole));
        } else {
            expectDistinctCards({deal.hole, deal.flop, deal.winnerCards});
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
        const auto answered = static_cast<std::size_t>(
            std::count_if(deals.begin(), deals.end(), [](const ChipDeal& deal) { return deal.answered; }));
        EXPECT_EQ(answered, raises->size());
    }
}

struct ChipSession {
    std::string input;
    std::vector<std::int64_t> raises;  // one for each deal played through
    bool asksAgain;                    // a further deal waits at the prompt
};

void checkChipSession(const ChipGameProgram& program, const ChipSession& session) {
    SCOPED_TRACE(program.name + " with input \"" + session.input.substr(0, 60) + '"');
    const auto deals = runChipGame(program, session.input);
    EXPECT_EQ(deals.size(), session.raises.size() + (session.asksAgain ? 1 : 0));
    checkChipDeals(deals, session.raises);
}

}  // namespace

TEST_P(ChipGameDialogue, ScreensAndRaises) {
    // 0 and entries that are no whole number in range mean 20; blank lines
    // at the prompt are skipped; text after the number is discarded with
    // the rest of its line, and then Enter is still awaited.
    checkChipSession(
        GetParam(),
        {"35\n\n0\n\n-50\n\nabc\n\n\n\n\n35xyz\n\n99999999999\n\n-\n\n+7\n\n", {35, 20, -50, 20, 35, 20, 20, 7}, true});
}

TEST_P(ChipGameDialogue, FirstScreenShowsTheSnapshotBeforeTheRaise) {
    const auto& program = GetParam();
    const std::string out = cleanRunOutput(program.name, "");
    const auto deals = parseChipGame(out, program);
    ASSERT_EQ(deals.size(), 1u);
    EXPECT_EQ(deals[0].before.chips, 1000);
    EXPECT_LE(deals[0].before.wins, 1);
    // Its status line ends in row 0 of the first row drawn.
    const std::string status = "Player 3 Chips: 1000 Wins: " + std::to_string(deals[0].before.wins) +
                               std::string(program.flopBeforeRaise ? 9 : 6, ' ') + "\n";
    EXPECT_EQ(out.substr(0, 100 + status.size()), std::string(100, '\n') + status);
}

TEST_P(ChipGameDialogue, EndsWhenInputEndsAtAnyRead) {
    const ChipSession sessions[] = {
        {"", {}, true},            // at the prompt
        {"\n\n\n", {}, true},      // blank lines are no entry
        {"35", {35}, false},       // an entry without a line end
        {"35\n", {35}, false},     // before the Enter
        {"35xyz\n", {35}, false},  // the rest of the line is not the Enter
        {"abc\n", {20}, false},    // "abc" is the rest of the line
        {"abc", {20}, false},     {"99999999999", {20}, false},       {"35\n\n", {35}, true},
        {"abc\n\n", {20}, true},  {"35\n\n12\n\n\n", {35, 12}, true},
    };
    for (const auto& session : sessions) checkChipSession(GetParam(), session);
}

TEST_P(ChipGameDialogue, RaisesAtTheLimitsKeepTheChipsInRange) {
    // The chips stay within the 32-bit range whichever way the deals go.
    const auto deals = runChipGame(GetParam(), "2147483647\n\n2147483647\n\n-2147483648\n\n-2147483648\n\n");
    ASSERT_EQ(deals.size(), 5u);
    checkChipDeals(deals, std::nullopt);
    const std::int64_t limits[] = {2147483647, 2147483647, -2147483648LL, -2147483648LL};
    std::int64_t chips = 1000;
    for (std::size_t i = 0; i < 4; ++i) {
        const bool won = deals[i].winner == "Player 3";
        const std::int64_t expected =
            std::clamp(chips + (won ? limits[i] : -limits[i]), std::int64_t{-2147483648LL}, std::int64_t{2147483647});
        EXPECT_EQ(deals[i].after.chips, expected) << "deal " << i + 1;
        chips = deals[i].after.chips;
    }
}

TEST_P(ChipGameDialogue, SurvivesBadInput) {
    const auto& program = GetParam();
    const ChipSession exact[] = {
        {std::string("\0\0\n\n7\0\n\n", 8), {20, 7}, true}, {std::string(1 << 20, 'x') + "\n\n", {20}, true},
        {std::string(1 << 20, '1') + "\n\n", {20}, true},   {std::string(1 << 20, '\n'), {}, true},
        {"35\r\n\r\n-5\r\n\r\n", {35, -5}, true},           {"35\r\n", {35}, false},
    };
    for (const auto& session : exact) checkChipSession(program, session);
    for (const auto& input : badInputs()) {
        const auto deals = runChipGame(program, input);
        checkChipDeals(deals, std::nullopt);
        // Each deal played through reads two lines: never more deals than
        // the input could answer, and no deal after the input ended.
        EXPECT_LE(deals.size(), lineCount(input) / 2 + 1);
    }
}

// Standard output non-blocking and slow to drain: the screens come faster
// than the test reads them, and every write that would block is waited
// for, none taken for a failure.
TEST_P(ChipGameDialogue, NonBlockingStandardOutputSlowToDrainGetsEveryScreen) {
    const auto& program = GetParam();
    std::string input;
    for (int deal = 0; deal < 20; ++deal) input += "35\n\n";
    RunOptions options;
    options.input = input;
    options.nonBlockingOut = true;
    options.readPauseMilliseconds = 2;
    const auto result = runProcess(programPath(program.name), options);
    expectCleanExit(result);
    const auto deals = parseChipGame(result.out, program);
    EXPECT_EQ(deals.size(), 21u);
    checkChipDeals(deals, std::vector<std::int64_t>(20, 35));
}
