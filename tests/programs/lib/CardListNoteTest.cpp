#include <gtest/gtest.h>

#include <string>

#include "lib/CardListNote.hpp"

using namespace lib;

namespace {

const std::string rule = ": not card codes (a kind C, D, S or H, then 2-10, J, Q, K or A, e.g. S6,DA)";

// Pieces are cut after 20 characters, and only a cut one is followed by
// "...".
TEST(CardListNote, PiecesPastTwentyCharactersAreCut) {
    const std::string nineteen(19, 'a');
    const std::string twenty(20, 'b');
    const std::string twentyOne(21, 'c');
    EXPECT_EQ(ignoredPiecesNote(nineteen + "," + twenty + "," + twentyOne),
              "ignored \"" + nineteen + "\", \"" + twenty + "\", \"" + twentyOne.substr(0, 20) + "\"..." + rule);
}

// Bytes a terminal would not show as themselves are written \xNN; a blank
// stays a blank.
TEST(CardListNote, UnprintableBytesAreEscaped) {
    struct Case {
        std::string piece;
        std::string shown;
    };
    const Case cases[] = {
        {std::string("a\x1f") + "b", "a\\x1fb"},
        {"\x7f", "\\x7f"},
        {"\x80", "\\x80"},
        {"\xff", "\\xff"},
        {"a b", "a b"},
        {"\x1b[2J", "\\x1b[2J"},
        {"\"", "\\x22"},
        {"\\", "\\x5c"},
        {" ~", " ~"},
        {std::string("\0", 1), "\\x00"},
    };
    for (const auto& [piece, shown] : cases) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(ignoredPiecesNote("S6," + piece + ",DA"), "ignored \"" + shown + "\"" + rule);
    }
    // The cut counts the bytes of the piece, not of what shows them.
    std::string shown;
    for (int i = 0; i < 20; ++i) shown += "\\x01";
    EXPECT_EQ(ignoredPiecesNote(std::string(21, '\x01')), "ignored \"" + shown + "\"..." + rule);
}

// Five distinct pieces are named; "and N more" counts every other piece
// that is no card code, a repeated one each time, but not the five again.
TEST(CardListNote, FiveDistinctPiecesAreNamedAndTheRestCounted) {
    struct Case {
        const char* list;
        std::string note;  // without the rule
    };
    const Case cases[] = {
        {"S6,DA", ""},
        {"", ""},
        {",,", ""},
        {"x,x,x", "ignored \"x\""},
        {"a,b,c,d,e", "ignored \"a\", \"b\", \"c\", \"d\", \"e\""},
        {"a,b,a,c,d,e", "ignored \"a\", \"b\", \"c\", \"d\", \"e\""},
        {"a,b,c,d,e,a,e,S6", "ignored \"a\", \"b\", \"c\", \"d\", \"e\""},
        {"a,b,c,d,e,f", "ignored \"a\", \"b\", \"c\", \"d\", \"e\" and 1 more"},
        {"a,b,c,d,e,f,f,g,a", "ignored \"a\", \"b\", \"c\", \"d\", \"e\" and 3 more"},
        {"S6,a,DA,b,,c,d,HK,e,f,g", "ignored \"a\", \"b\", \"c\", \"d\", \"e\" and 2 more"},
    };
    for (const auto& [list, note] : cases) {
        SCOPED_TRACE(list);
        EXPECT_EQ(ignoredPiecesNote(list), note.empty() ? "" : note + rule);
    }
}

// A code listed again is named once, in the order of its first repeat; the
// pieces that are no card code are the other note's.
TEST(CardListNote, CodesListedTwiceAreNamed) {
    const std::string what = " (each card is dealt once, where its last mention puts it)";
    struct Case {
        const char* list;
        std::string codes;  // the codes named, empty for no note
    };
    const Case cases[] = {
        {"S6,DA", ""},
        {"", ""},
        {"x,x,S6", ""},
        {"SA,SA", "SA"},
        {"SA,DK,SA,DK,SA", "SA, DK"},
        {"DK,SA,SA,DK", "SA, DK"},
        {"S10,,S10,s10", "S10"},
        {"S6,DA,S6", "S6"},
    };
    for (const auto& [list, codes] : cases) {
        SCOPED_TRACE(list);
        EXPECT_EQ(repeatedCodesNote(list), codes.empty() ? "" : "listed more than once: " + codes + what);
    }
}

}  // namespace
