// Values compared as the host language compares cell values.
#include <gtest/gtest.h>

#include "core/compare.hpp"
#include "core/errors.hpp"
#include "support/fixture.hpp"

namespace {

using zel::core::valuesEqual;
using zel::core::Variant;

// Every case is checked in both orders, so valuesEqual must be symmetric. An empty value equals 0,
// "" and False but not " ", and True equals -1.
TEST(ValuesEqual, FollowsTheHostLanguage) {
    struct Case {
        Variant a, b;
        bool equal;
    };
    // Numbers compare with no tolerance: 0.1 + 0.2 is 0.30000000000000004 and does not equal 0.3.
    const Case cases[] = {
        {Variant(), Variant(), true},
        {Variant(), Variant(0.0), true},
        {Variant(), Variant(""), true},
        {Variant(), Variant(" "), false},
        {Variant(), Variant(1.0), false},
        {Variant(), Variant::boolean(false), true},
        {Variant(0.0), Variant(""), false},  // a number never equals a text
        {Variant(1.0), Variant("1"), false},
        {Variant(1.0), Variant::integer(1), true},
        {Variant(1.0), Variant::longValue(1), true},
        {Variant(-1.0), Variant::boolean(true), true},
        {Variant("T1"), Variant("T1"), true},
        {Variant("T1"), Variant("t1"), false},  // binary comparison
        {Variant("１"), Variant("1"), false},   // full width is another text
        {Variant(0.1 + 0.2), Variant(0.3), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valuesEqual(c.a, c.b), c.equal);
        EXPECT_EQ(valuesEqual(c.b, c.a), c.equal);
    }
}

// Comparing an error value or an array raises a type mismatch instead of returning false, even
// when both error codes are the same.
TEST(ValuesEqual, ErrorValuesAndArraysAreATypeMismatch) {
    EXPECT_EQ(zel::test::errorOf([] { valuesEqual(Variant::error(2042), Variant::error(2042)); }),
              zel::core::kErrTypeMismatch);
    EXPECT_EQ(zel::test::errorOf([] { valuesEqual(Variant(), Variant::valueError()); }), zel::core::kErrTypeMismatch);
    EXPECT_EQ(zel::test::errorOf([] { valuesEqual(Variant(zel::core::VariantArray(1, 1, 1, 1)), Variant()); }),
              zel::core::kErrTypeMismatch);
}

}  // namespace
