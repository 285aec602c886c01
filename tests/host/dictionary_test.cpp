// The key-value dictionary: insertion order, one Add per key, missing keys read as Empty.
#include <gtest/gtest.h>

#include "host/dictionary.hpp"
#include "support/fixture.hpp"

namespace {

using zel::core::Variant;
using zel::wb::Dictionary;

TEST(Dictionary, KeepsItemsInTheirOrderAndRefusesASecondAdd) {
    Dictionary d;
    d.add("theta", Variant(30.0));
    d.add("minR", Variant(21.5));
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"theta", "minR"}));
    EXPECT_EQ(d.item("minR"), Variant(21.5));
    // A second add of a key fails with kErrDuplicateKey and keeps the first value, as the next
    // check reads 30.
    EXPECT_EQ(zel::test::errorOf([&] { d.add("theta", Variant(1.0)); }), zel::wb::kErrDuplicateKey);
    EXPECT_EQ(d.item("theta"), Variant(30.0));
    EXPECT_FALSE(d.exists("Theta"));  // keys compare byte for byte
    // After removeAll the key is free again, so adding "theta" succeeds.
    d.removeAll();
    EXPECT_EQ(d.count(), 0);
    d.add("theta", Variant(2.0));
    EXPECT_EQ(d.item("theta"), Variant(2.0));
}

// Reading an absent key through item stores it as Empty, so exists, count and a later add all
// treat it as present.
TEST(Dictionary, ReadingAMissingKeyAddsItEmpty) {
    Dictionary d;
    EXPECT_TRUE(d.item("zMaxL").isEmpty());
    EXPECT_TRUE(d.exists("zMaxL"));
    EXPECT_EQ(d.count(), 1);
    EXPECT_EQ(zel::test::errorOf([&] { d.add("zMaxL", Variant(1.0)); }), zel::wb::kErrDuplicateKey);
}

}  // namespace
