// The shared end-mill pieces: derived widths and heights, and the taper-end rule that each
// module chooses (the radial approach warns, other modules may refuse).
#include <gtest/gtest.h>

#include <cmath>

#include "core/constants.hpp"
#include "geometry/tool_end_mill.hpp"
#include "support/fixture.hpp"

namespace zel::geometry {
namespace {

// R 0.5, D 0, θ 10°, Lf 5, Lt 50, α 30°, Ds 6, Dh 20
EndMillDimensions taperBall() { return {0.5, 0, 10, 5, 50, 30, 6, 20}; }

TEST(EndMillDimensionsTest, DerivedWidthAndTaperEndHeight) {
    core::initProjectConstants();
    EndMillDimensions d = taperBall();
    EXPECT_REL(fullRoundWidth(d.noseRadius, d.taperAngle), 0.8390996311772788);
    EXPECT_REL(endMillFluteEndWidth(d), 2.6023694382619267);
    EXPECT_REL(endMillTaperEndHeight(d), 7.942434379139568);
    d.shoulderAngle = 0;
    EXPECT_EQ(endMillTaperEndHeight(d), 5.0);
    d.shoulderAngle = 45;  // shank − w = 2: about one above the flutes
    d.shankDiameter = endMillFluteEndWidth(d) + 2;
    EXPECT_REL(endMillTaperEndHeight(d), 6.0);
    d.tipDiameter = 1.5;  // a given tip diameter replaces the full-round width
    EXPECT_REL(endMillFluteEndWidth(d), 1.5 + 10 * std::tan(10 * core::degreeFactor));
}

// A shoulder so flat that the shank's step over the flutes' top rises past every number fails the
// taper-end check, on either side of the flutes' top, rather than overflowing; a shank exactly as
// wide as that top puts the taper end on the flutes whatever the shoulder.
TEST(EndMillDimensionsTest, AFlatShoulderFailsTheTaperEndCheck) {
    core::initProjectConstants();
    for (const double shoulder : {1e-320, 4.9e-324, 1e-300}) {
        SCOPED_TRACE(shoulder);
        EndMillDimensions d = taperBall();
        d.shoulderAngle = shoulder;
        EXPECT_TRUE(endMillCheckFails(d, EndMillCheck::TaperEnd));
        d.shankDiameter = 1;  // below the flutes' top
        EXPECT_TRUE(endMillCheckFails(d, EndMillCheck::TaperEnd));
        d.shankDiameter = endMillFluteEndWidth(d);
        EXPECT_FALSE(endMillCheckFails(d, EndMillCheck::TaperEnd));
    }
}

class EndMillRuleTest : public test::WorkbookTest {};

TEST_F(EndMillRuleTest, TaperEndRuleWarnsOrRefuses) {
    EndMillDimensions d = taperBall();
    d.toolLength = 7;  // the taper end lies above the tool length
    ASSERT_TRUE(endMillCheckFails(d, EndMillCheck::TaperEnd));
    const std::string box =
        "工具の刃丈方向に形状不整合の可能性が有ります\r\n描画は継続しますが、工具形状に問題が有れば、工具入力値を訂正し"
        "てください。";

    auto warned = checkAndMakeEndMill(d, TaperEndRule::Warn);
    ASSERT_NE(warned, nullptr);
    EXPECT_EQ(warned->backHeight1, 7.0);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt, box);

    dialogs().shown.clear();
    EXPECT_EQ(checkAndMakeEndMill(d, TaperEndRule::Refuse), nullptr);
    ASSERT_EQ(dialogs().shown.size(), 1u);  // refused at once: the holder check does not run
    EXPECT_EQ(dialogs().shown[0].prompt, box);

    dialogs().shown.clear();
    EXPECT_NE(checkAndMakeEndMill(taperBall(), TaperEndRule::Refuse), nullptr);
    EXPECT_TRUE(dialogs().shown.empty());
}

}  // namespace
}  // namespace zel::geometry
