/*
 * Checks that StrExt::split returns the pieces between delimiters in order, including empty ones.
 */
#include "data/StrExt.hpp"

#include <gtest/gtest.h>

namespace {

TEST(StrExtTest, SplitKeepsEveryPiece)
{
    struct Case {
        std::string text;
        std::string delimiter;
        std::vector<std::string> pieces;
    };
    // Each delimiter found adds one piece: "a::b::" has two, so it gives three, the last one
    // empty.
    const Case cases[] = {
        {"2024-05-06", "-", {"2024", "05", "06"}},
        {"", "-", {""}},
        {"a--b", "-", {"a", "", "b"}},
        {"a-", "-", {"a", ""}},
        {"-", "-", {"", ""}},
        {"no delimiter", "-", {"no delimiter"}},
        {"a::b::", "::", {"a", "b", ""}},
        // An empty delimiter would match everywhere without moving on.
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\" on \"" + c.delimiter + "\"");
        EXPECT_EQ(StrExt::split(c.text, c.delimiter), c.pieces);
    }
}

} // namespace
