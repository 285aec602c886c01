// The digest of cell values: equal sequences give the same 16 hex digits; a value of another type,
// another bit pattern or another place gives another; Empty and the empty text are one value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/digest.hpp"

namespace {

using zel::core::Digest;
using zel::core::Variant;

std::string digestOf(const std::vector<Variant>& values) {
    Digest d;
    for (const Variant& v : values) d.add(v);
    return d.text();
}

TEST(Digest, TellsValuesApartByTypeBitsAndPlace) {
    const std::string base = digestOf({Variant(20.0), Variant("歯直転位係数"), Variant()});
    EXPECT_EQ(base.size(), 16u);
    EXPECT_EQ(base.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(digestOf({Variant(20.0), Variant("歯直転位係数"), Variant()}), base);
    EXPECT_EQ(digestOf({Variant(20.0), Variant("歯直転位係数"), Variant("")}), base);  // blank either way
    const std::vector<std::vector<Variant>> others = {
        {Variant("20"), Variant("歯直転位係数"), Variant()},                // text, not the number
        {Variant(20.000000000000004), Variant("歯直転位係数"), Variant()},  // one bit off
        {Variant::integer(20), Variant("歯直転位係数"), Variant()},         // Integer, not Double
        {Variant("歯直転位係数"), Variant(20.0), Variant()},                // order
        {Variant(20.0), Variant("歯直転位係数")},                           // one value fewer
        {Variant(20.0), Variant("歯直転位係数"), Variant(0.0)},             // 0 is no blank
        {Variant(20.0), Variant("歯直転位係"), Variant("数")},              // the text split
        {Variant(20.0), Variant("歯直転位係数"), Variant::boolean(false)},
    };
    for (const auto& values : others) EXPECT_NE(digestOf(values), base);
}

}  // namespace
