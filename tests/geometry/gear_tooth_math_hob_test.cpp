// Hob-tooth functions of GearToothMath: worked values, the flags and the "N/A" addendum, the
// closing depth and its inverse, and the inputs that fail.
#include <gtest/gtest.h>

#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "support/fixture.hpp"

namespace gtm = zel::geometry::gtm;
using zel::core::RuntimeError;
using zel::core::Variant;

namespace {

class HobTooth : public ::testing::Test {
protected:
    void SetUp() override { zel::core::initProjectConstants(); }
};

constexpr double kQuoted = 1e-10;
double num(const Variant& v) {
    EXPECT_EQ(v.type(), zel::core::VarType::Double);
    return zel::core::toDouble(v);
}

// m = 2, alpha = 20, hk = 2.5, s = 3.14159, pr = 0.1, r = 0.5, hc = 1, alphaC = 30
TEST_F(HobTooth, MaxTipRadius) {
    EXPECT_NEAR(num(gtm::maxHobTipRadius("なし", 2.5, 3.14159, 20, 0.1)), 0.9438193368, kQuoted);
    EXPECT_NEAR(num(gtm::maxHobTipRadius("あり", 2.5, 3.14159, 20, 0.1)), 1.0957996733, kQuoted);
    for (const char* flag : {"", "有り", "ｱﾘ", "Yes"})
        EXPECT_EQ(num(gtm::maxHobTipRadius(flag, 2.5, 3.14159, 20, 0.1)), 0.0) << flag;
    // a numeric text addendum reads as its number
    EXPECT_NEAR(num(gtm::maxHobTipRadius("なし", Variant("2.5"), 3.14159, 20, 0.1)), 0.9438193368, kQuoted);
}

TEST_F(HobTooth, NotApplicableAddendum) {
    for (const char* flag : {"あり", "なし", ""}) {
        Variant r = gtm::maxHobTipRadius(flag, Variant("N/A"), 3.14159, 20, 0.1);
        ASSERT_TRUE(r.isString()) << flag;
        EXPECT_EQ(r.asString(), "N/A");
    }
    // nothing else is computed: even alpha = 90 gives "N/A"
    EXPECT_EQ(gtm::maxHobTipRadius("なし", Variant("N/A"), 3.14159, 90, 0.1).asString(), "N/A");
    // another text is a type mismatch where the tip width reads it
    EXPECT_THROW(gtm::maxHobTipRadius("なし", Variant("n/a"), 3.14159, 20, 0.1), RuntimeError);
    EXPECT_THROW(gtm::maxHobTipRadius("あり", Variant::error(2042), 3.14159, 20, 0.1), RuntimeError);
    EXPECT_THROW(gtm::maxHobTipRadius("なし", 2.5, 3.14159, 90, 0.1), RuntimeError);
}

TEST_F(HobTooth, WholeDepthAndChamferHeight) {
    double open = num(gtm::maxHobWholeDepth("なし", 2, 20, 2.5, 3.14159, 1, 30));
    double chamfered = num(gtm::maxHobWholeDepth("あり", 2, 20, 2.5, 3.14159, 1, 30));
    EXPECT_NEAR(open, 6.8157310838, kQuoted);
    EXPECT_NEAR(chamfered, 4.6663237517, kQuoted);
    for (const char* flag : {"", "ナシ", "なし "})
        EXPECT_TRUE(gtm::maxHobWholeDepth(flag, 2, 20, 2.5, 3.14159, 1, 30).isEmpty()) << flag;

    // the chamfer height inverts the chamfered depth, and the open depth needs no chamfer
    EXPECT_NEAR(gtm::chamferHeightForClosingDepth(2, 20, 2.5, 3.14159, 4.6663237517, 30), 1.0, kQuoted);
    EXPECT_NEAR(gtm::chamferHeightForClosingDepth(2, 20, 2.5, 3.14159, chamfered, 30), 1.0, 1e-12);
    EXPECT_REL(gtm::chamferHeightForClosingDepth(2, 20, 2.5, 3.14159, open, 30), open);
    EXPECT_NEAR(gtm::chamferHeightForClosingDepth(2, 20, 2.5, 3.14159, 6.8157310838, 30), 6.8157310838, kQuoted);
}

TEST_F(HobTooth, TipRoundAndProtuberance) {
    EXPECT_NEAR(gtm::tipRoundHeight(20, 0.5), 0.3289899283, kQuoted);
    EXPECT_NEAR(gtm::minProtuberanceHeight(20, 0.5, 0.1, 5), 1.4372655231, kQuoted);
    EXPECT_NEAR(gtm::minProtuberanceRise(20, 0.5, 0.1, 5), 1.1082755947, kQuoted);
    // the rise ignores r
    EXPECT_EQ(gtm::minProtuberanceRise(20, 123, 0.1, 5), gtm::minProtuberanceRise(20, 0.5, 0.1, 5));
}

TEST_F(HobTooth, Failures) {
    EXPECT_THROW(gtm::maxHobWholeDepth("あり", 2, 20, 2.5, 3.14159, 1, 0), RuntimeError);
    EXPECT_THROW(gtm::maxHobWholeDepth("なし", 2, 0, 2.5, 3.14159, 1, 30), RuntimeError);
    EXPECT_NO_THROW(gtm::maxHobWholeDepth("なし", 2, 20, 2.5, 3.14159, 1, 0));  // alphaC unused
    EXPECT_THROW(gtm::chamferHeightForClosingDepth(2, 0, 2.5, 3.14159, 4, 30), RuntimeError);
    EXPECT_THROW(gtm::chamferHeightForClosingDepth(2, 20, 2.5, 3.14159, 4, 0), RuntimeError);
    EXPECT_THROW(gtm::chamferHeightForClosingDepth(2, 25, 2.5, 3.14159, 4, 25), RuntimeError);
    EXPECT_THROW(gtm::minProtuberanceHeight(20, 0.5, 0.1, 0), RuntimeError);
    EXPECT_THROW(gtm::minProtuberanceRise(20, 0.5, 0.1, 0), RuntimeError);
}

}  // namespace
