#include <gtest/gtest.h>

#include <string>

#include "console/Printable.hpp"

using console::printable;

namespace {

TEST(Printable, ShowsEveryByteThatIsNotPrintableAsAnEscape) {
    struct Case {
        std::string bytes;
        std::string asUtf8;   // as a name is shown
        std::string asBytes;  // as a line of the file is shown
    };
    const Case cases[] = {
        {"a&b<c>.txt", "a&b<c>.txt", "a&b<c>.txt"},
        {"\xff.txt", "\\xff.txt", "\\xff.txt"},
        {"a\x01\x1b\t\x7f.txt", "a\\x01\\x1b\\x09\\x7f.txt", "a\\x01\\x1b\\x09\\x7f.txt"},
        {"caf\xc3\xa9", "caf\xc3\xa9", "caf\\xc3\\xa9"},
        // A C1 control, a no-break space, a right-to-left override, a
        // zero-width space, a byte order mark, a non-character.
        {"\xc2\x85\xc2\xa0", "\\x85\\xa0", "\\xc2\\x85\\xc2\\xa0"},
        {"\xe2\x80\xae\xe2\x80\x8b\xef\xbb\xbf\xef\xbf\xbe", "\\u202e\\u200b\\ufeff\\ufffe",
         "\\xe2\\x80\\xae\\xe2\\x80\\x8b\\xef\\xbb\\xbf\\xef\\xbf\\xbe"},
        // An overlong slash in two, three and four bytes, the longest
        // overlong form of three bytes, a surrogate, a cut character, beyond
        // Unicode.
        {"\xc0\xaf", "\\xc0\\xaf", "\\xc0\\xaf"},
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf", "\\xe0\\x80\\xaf"},
        {"\xf0\x80\x80\xaf", "\\xf0\\x80\\x80\\xaf", "\\xf0\\x80\\x80\\xaf"},
        {"\xe0\x9f\xbf", "\\xe0\\x9f\\xbf", "\\xe0\\x9f\\xbf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"},
        {"\xe2\x89", "\\xe2\\x89", "\\xe2\\x89"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", "\\xf4\\x90\\x80\\x80"},
        {"\xf0\x9f\x82\xa1", "\xf0\x9f\x82\xa1", "\\xf0\\x9f\\x82\\xa1"},
    };
    for (const auto& [bytes, asUtf8, asBytes] : cases) {
        EXPECT_EQ(printable(bytes, true), asUtf8);
        EXPECT_EQ(printable(bytes, false), asBytes);
    }
    // Characters asked for are escaped too, other characters are kept.
    EXPECT_EQ(printable("say \"a\\b\"", false, "\"\\"), "say \\x22a\\x5cb\\x22");
    EXPECT_EQ(printable("\"caf\xc3\xa9\"", true, "\""), "\\x22caf\xc3\xa9\\x22");
}

}  // namespace
