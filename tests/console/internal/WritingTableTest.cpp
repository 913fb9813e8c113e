#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <iterator>
#include <stdexcept>

#include "WritingTable.hpp"

using namespace console::internal;

namespace {

NameFacts facts(NameKind kind, bool writable, bool oneName, bool carried, int temporaryError, int renameError) {
    return NameFacts{kind, writable, oneName, carried, temporaryError, renameError};
}

// One case for each row of the table, in its order: the facts that the row
// is there for, with every fact it leaves open set against the next rows.
TEST(WritingTable, EachRowDecidesTheCaseItIsThereFor) {
    const NameFacts cases[] = {
        facts(NameKind::Unreachable, true, true, true, 0, 0),
        facts(NameKind::Folder, true, true, true, 0, 0),
        facts(NameKind::MagicLink, true, true, true, 0, 0),
        facts(NameKind::Other, false, true, true, 0, 0),
        facts(NameKind::Other, true, false, false, EACCES, EBUSY),
        facts(NameKind::Regular, false, true, true, 0, 0),
        facts(NameKind::Regular, true, false, true, 0, 0),
        facts(NameKind::Regular, true, true, true, EACCES, 0),
        facts(NameKind::Regular, true, true, false, 0, 0),
        facts(NameKind::Regular, true, true, true, 0, EBUSY),
        facts(NameKind::Regular, true, true, true, 0, 0),
        facts(NameKind::New, true, true, true, EROFS, 0),
        facts(NameKind::New, true, true, true, 0, EXDEV),
        facts(NameKind::New, false, false, false, 0, 0),
    };
    ASSERT_EQ(std::size(cases), std::size(writingTable));
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        SCOPED_TRACE(writingTable[row].why);
        EXPECT_EQ(decidingRule(cases[row]), row);
    }
    // What the rows say for the cases the README names.
    EXPECT_EQ(decideWriting(facts(NameKind::Regular, true, false, true, 0, 0)), Way::InPlace);
    EXPECT_EQ(decideWriting(facts(NameKind::Regular, true, true, true, 0, 0)), Way::ReplaceWhole);
    EXPECT_EQ(decideWriting(facts(NameKind::Regular, false, false, true, 0, 0)), Way::Refuse);
    EXPECT_EQ(decideWriting(facts(NameKind::MagicLink, false, true, true, 0, 0)), Way::Directly);
}

// Every combination of the facts, of every kind, fits some row.
TEST(WritingTable, SomeRowFitsEveryCombination) {
    for (const NameKind kind : {NameKind::Unreachable, NameKind::New, NameKind::Folder, NameKind::MagicLink,
                                NameKind::Other, NameKind::Regular}) {
        for (unsigned bits = 0; bits < 32; ++bits) {
            const NameFacts given = facts(kind, (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0,
                                          (bits & 8) != 0 ? EACCES : 0, (bits & 16) != 0 ? EXDEV : 0);
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << ", facts " << bits);
            const std::size_t row = decidingRule(given);
            ASSERT_LT(row, std::size(writingTable));
            EXPECT_EQ(writingTable[row].kind, kind);
        }
    }
}

// Where no row fits, the decision fails loudly instead of taking a row:
// facts of a kind no row names, and a table whose rows leave a case out.
TEST(WritingTable, NoFittingRowThrows) {
    EXPECT_THROW(decidingRule(facts(static_cast<NameKind>(99), true, true, true, 0, 0)), std::logic_error);
    EXPECT_THROW(decideWriting(facts(static_cast<NameKind>(99), true, true, true, 0, 0)), std::logic_error);

    const WritingRule onlyWritable[] = {
        {NameKind::Regular, Is::Yes, Is::Any, Is::Any, Is::Any, Is::Any, Way::InPlace, "writable"},
    };
    EXPECT_EQ(decidingRule(facts(NameKind::Regular, true, false, false, EACCES, 0), onlyWritable), 0U);
    EXPECT_THROW(decidingRule(facts(NameKind::Regular, false, true, true, 0, 0), onlyWritable), std::logic_error);
    EXPECT_THROW(decidingRule(facts(NameKind::New, true, true, true, 0, 0), onlyWritable), std::logic_error);
}

}  // namespace
