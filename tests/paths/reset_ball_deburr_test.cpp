// The result clearing of the ball deburring on calculated results: both sides emptied by the
// reset, and a second clearing changes nothing more.
#include <gtest/gtest.h>

#include "paths/ball_deburr_fixture.hpp"

extern "C" {
void zel_ResetResults_resetBallDeburr(const ZelValue* args, int32_t argc);
void zel_ResetResults_resetBallDeburrLeft(const ZelValue* args, int32_t argc);
}

namespace zel::test {
namespace {

class ResetBallDeburrTest : public BallDeburrTest {};

TEST_F(ResetBallDeburrTest, ResetEmptiesBothSidesAndEndsOnTheInputSheet) {
    calc("L");
    calc("R");
    ASSERT_TRUE(dialogs().shown.empty());
    ASSERT_GT(lastFilled(kCoord, 2), 8);
    ASSERT_GT(lastFilled(kCoord, 6), 8);
    app().setActive(&sheet("wsMenu"));
    zel_ResetResults_resetBallDeburr(nullptr, 0);
    for (int64_t column = 2; column <= 9; ++column) EXPECT_EQ(lastFilled(kCoord, column), 1) << column;
    for (const char* mark : {"H11", "H12"}) EXPECT_EQ(get("wsMakeProgram", mark), CellValue::ofText("")) << mark;
    EXPECT_EQ(app().activeSheet(), static_cast<host::ISheet*>(&sheet(kInput)));
    EXPECT_TRUE(app().screenUpdating());
    EXPECT_TRUE(app().enableEvents());
}

TEST_F(ResetBallDeburrTest, ClearingTwiceEqualsClearingOnce) {
    calc("L");
    calc("R");
    zel_ResetResults_resetBallDeburrLeft(nullptr, 0);
    const Snapshot once = snapshot();
    EXPECT_GT(lastFilled(kCoord, 6), 8);  // the right side stays
    clear("L");
    EXPECT_TRUE(snapshot() == once);
    zel_ResetResults_resetBallDeburrLeft(nullptr, 0);
    EXPECT_TRUE(snapshot() == once);
}

}  // namespace
}  // namespace zel::test
