// stakeboard: the flop and the hole cards are shown before the raise.
#include <gtest/gtest.h>

#include "Cards.hpp"
#include "ChipGameSuite.hpp"

namespace {

const ChipGameProgram stakeboard{"stakeboard", true, false};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Stakeboard, ChipGameDialogue, testing::Values(stakeboard));

TEST(Stakeboard, FlopShownBeforeTheRaiseIsTheFlopTheDealIsDecidedOn) {
    const auto deals = runChipGame(stakeboard, "35\n\n0\n\n-50\n\nabc\n\n7\n\n");
    ASSERT_EQ(deals.size(), 6u);
    for (const auto& deal : deals) {
        ASSERT_EQ(deal.flopBefore.size(), 3u);
        if (deal.answered) {
            EXPECT_EQ(codesOf(deal.flopBefore), codesOf(deal.flop));
        }
    }
}
