// The host language's string functions over UTF-8 texts, counted in UTF-16 units.
#include <gtest/gtest.h>

#include "core/errors.hpp"
#include "core/text16.hpp"

namespace zel::core {
namespace {

// "a", "歯" (3 bytes, one unit), "😀" (4 bytes, a surrogate pair), "b"
constexpr const char* kMixed = "a歯😀b";

// len16 counts UTF-16 units: kMixed is 1 + 1 + 2 (the surrogate pair) + 1 = 5; each byte that is
// not valid UTF-8 counts as one unit, so the cut "\xE6\xAD" gives 2.
TEST(Text16, LenCountsUnitsNotBytes) {
    struct Case {
        const char* text;
        int64_t len;
    };
    for (Case c : {Case{"", 0}, {"G01", 3}, {"歯面", 2}, {kMixed, 5}, {"\xFF", 1}, {"\xE6\xAD", 2}}) {
        EXPECT_EQ(len16(c.text), c.len) << c.text;
    }
}

// mid16 is 1-based in units; a range that takes one half of the emoji's pair (start 3 length 1, or
// start 4) gives U+FFFD for that half; a start past the end gives "", a length past the end stops
// at the end.
TEST(Text16, MidTakesUnitsAndReplacesACutPair) {
    struct Case {
        int64_t start;
        std::optional<int64_t> length;
        const char* expected;
    };
    for (Case c : {Case{1, 1, "a"},
                   {2, 1, "歯"},
                   {2, std::nullopt, "歯😀b"},
                   {3, 2, "😀"},
                   {3, 1, "\xEF\xBF\xBD"},
                   {4, 2,
                    "\xEF\xBF\xBD"
                    "b"},
                   {5, 9, "b"},
                   {6, 1, ""},
                   {1, 0, ""}}) {
        EXPECT_EQ(mid16(kMixed, c.start, c.length), c.expected) << c.start;
    }
    EXPECT_THROW(mid16(kMixed, 0, 1), RuntimeError);
    EXPECT_THROW(mid16(kMixed, 1, -1), RuntimeError);
}

// inStr16 gives the 1-based unit position or 0; start 4 lies inside the pair, so the emoji is not
// found; an empty search text gives the start up to the length (2) and 0 beyond it (6 > 5); the
// full-width letter does not match its narrow form.
TEST(Text16, InStrFindsUnitPositions) {
    struct Case {
        int64_t start;
        const char* text;
        const char* find;
        int64_t expected;
    };
    for (Case c : {Case{1, kMixed, "b", 5},
                   {1, kMixed, "😀", 3},
                   {4, kMixed, "😀", 0},
                   {1, kMixed, "歯😀", 2},
                   {1, "X1.5X2", "X", 1},
                   {2, "X1.5X2", "X", 5},
                   {1, "", "a", 0},
                   {2, kMixed, "", 2},
                   {6, kMixed, "", 0},
                   {1, "abc", "abcd", 0},
                   {1, "ａ", "a", 0}}) {
        EXPECT_EQ(inStr16(c.start, c.text, c.find), c.expected) << c.text << " / " << c.find << " from " << c.start;
    }
    EXPECT_THROW(inStr16(0, kMixed, "a"), RuntimeError);
}

}  // namespace
}  // namespace zel::core
