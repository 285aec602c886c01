// The semitopping button: its five variables, the cutter rows 22 to 29 of column C, the
// semitopping run with them, the protection of its sheet, and the saved-job list shown and
// selected before the semitopping sheet, whether the check or the semitopping refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paths/semitop_fixture.hpp"
#include "sheets/calc_buttons.hpp"
#include "support/case_name.hpp"

namespace zel::test {
namespace {

namespace cb = sheets::CalcButtons;

const std::string kToolRequest = "工具諸元を全て入力してください。";
// The refusal of an incomplete cutter column: the request, the empty cells ("C32、C34"), the stop line.
std::string toolMessage(const std::string& cells) {
    return kToolRequest + "\r\nセル" + cells + "が空欄です。\r\n計算を中止します。";
}

class CalcButtonsSemitopTest : public SemiTopTest {
protected:
    void press() {
        auto* c = dynamic_cast<standin::Control*>(sheet(kInput).control("CommandButton_calc"));
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->click(), 0);
    }
    void expectEnd() {
        EXPECT_EQ(sheet("wsSavedDataList").visible(), -1);
        EXPECT_EQ(app().activeSheet(), &sheet(kInput));
    }
};

TEST_F(CalcButtonsSemitopTest, TheButtonGivesWhatTheSemitoppingOfColumnCGivesAndEndsOnItsSheet) {
    calc(3, 2, 2, 0);
    ASSERT_TRUE(prompts().empty()) << prompts().front();
    const Snapshot expected = snapshot();
    startAgain();
    sheet("wsSavedDataList").setVisible(0);
    app().setActive(&sheet(kInput));  // the button's sheet
    press();
    EXPECT_TRUE(prompts().empty());
    EXPECT_TRUE(snapshot() == expected);
    EXPECT_TRUE(sheet(kInput).isProtected());
    expectEnd();
    EXPECT_EQ(cb::state().toolColumn, 3);
    EXPECT_EQ(cb::state().semitopPlotColumn, 2);
    EXPECT_EQ(cb::state().semitopCoordColumn, 2);
    EXPECT_EQ(cb::state().semitopTurnAngle, 0);
    EXPECT_EQ(cb::state().abortFlag, 0);
}

// The cutter rows 22 to 29 of column C, one emptied at a time.
class CalcButtonsSemitopCutterRow : public CalcButtonsSemitopTest, public ::testing::WithParamInterface<int> {};

TEST_P(CalcButtonsSemitopCutterRow, EmptyShowsTheMessageLeavesTheSheetUnprotectedAndStillSelects) {
    sheet(kInput).put("C" + std::to_string(GetParam()), CellValue::empty());
    sheet(kInput).unprotect();
    sheet("wsSavedDataList").setVisible(0);
    app().setActive(&sheet(kInput));
    const Snapshot before = snapshot();
    press();
    EXPECT_EQ(prompts(), std::vector<std::string>{toolMessage("C" + std::to_string(GetParam()))});
    EXPECT_TRUE(snapshot() == before);
    EXPECT_FALSE(sheet(kInput).isProtected());
    expectEnd();
    EXPECT_EQ(cb::state().abortFlag, cb::kAbort);
}

INSTANTIATE_TEST_SUITE_P(Rows, CalcButtonsSemitopCutterRow, ::testing::Range(22, 30), ByRow{});

TEST_F(CalcButtonsSemitopTest, ARefusalOfTheSemitoppingStillProtectsTheSheetAndSelects) {
    SemiTopInputs in;
    in.usedLength = 3.001;  // beyond the flutes
    putInputs("C", in);
    sheet(kInput).unprotect();
    app().setActive(&sheet(kInput));
    const Snapshot before = snapshot();
    press();
    EXPECT_EQ(
        prompts(),
        std::vector<std::string>{
            "歯先面取り（セミトップ）のセルC20「3.001」は刃長（セルC27「3」）を超え、工具の使用長さが長すぎます。\r\n"
            "セルC20には0.1316以上3以下の数値を入力してください。\r\n歯先面取の描画を中止します。"});
    EXPECT_TRUE(snapshot() == before);
    EXPECT_TRUE(sheet(kInput).isProtected());
    expectEnd();
    EXPECT_EQ(cb::state().abortFlag, 0);
}

}  // namespace
}  // namespace zel::test
