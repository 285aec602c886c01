// The calculation buttons of the radial-approach sheet: the cutter rows 29 to 36 of the side's
// column checked, then the pipeline of the side without the section drawing; a stop of the whole
// run inside the pipeline resets the buttons' variables as well.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exports/declare.hpp"
#include "paths/dia_app_fixture.hpp"
#include "sheets/calc_buttons.hpp"
#include "support/case_name.hpp"

ZEL_DECLARE_PROCEDURE(CalcButtons, calcChamferX_L);
ZEL_DECLARE_PROCEDURE(CalcButtons, calcChamferX_R);

namespace zel::test {
namespace {

namespace cb = sheets::CalcButtons;

const std::string kToolRequest = "工具諸元を全て入力してください。";
// The refusal of an incomplete cutter column: the request, the empty cells ("C32、C34"), the stop line.
std::string toolMessage(const std::string& cells) {
    return kToolRequest + "\r\nセル" + cells + "が空欄です。\r\n計算を中止します。";
}

class CalcButtonsRadialTest : public DiaAppTest {
protected:
    void SetUp() override {
        DiaAppTest::SetUp();
        app().setActive(&sheet("wsChamferX"));
    }
    static void call(void (*entry)(const ZelValue*, int32_t)) { entry(nullptr, 0); }
    void press(const char* control) {
        standin::Control* c = dynamic_cast<standin::Control*>(sheet("wsChamferX").control(control));
        ASSERT_NE(c, nullptr) << control;
        ASSERT_EQ(c->click(), 0);
    }
};

struct Button {
    const char* name;
    const char* control;
    const char* side;
    int16_t toolColumn;
    const char* doneCell;
};
const Button kButtons[] = {
    {"Left", "CommandButton_calcL", "L", 3, "H9"},
    {"Right", "CommandButton_calcR", "R", 4, "H10"},
};

class CalcButtonsRadialEachButton : public CalcButtonsRadialTest, public ::testing::WithParamInterface<Button> {};

TEST_P(CalcButtonsRadialEachButton, GivesWhatThePipelineOfItsSideGivesWithoutTheSection) {
    const Button& b = GetParam();
    calc(b.side, 0, 0);
    ASSERT_TRUE(prompts().empty()) << prompts().front();
    const Snapshot expected = snapshot();
    ASSERT_EQ(sheet("wsMakeProgram").get(b.doneCell), CellValue::ofText("済"));

    startAgain();
    sheet("wsChamferX").put("R4", CellValue::ofNumber(2.5));  // a section position the buttons never use
    press(b.control);
    EXPECT_TRUE(prompts().empty());
    EXPECT_TRUE(snapshot() == expected);
    EXPECT_EQ(cb::state().toolColumn, b.toolColumn);
    EXPECT_EQ(cb::state().abortFlag, 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, CalcButtonsRadialEachButton, ::testing::ValuesIn(kButtons), ByCaseName{});

// The cutter rows 29 to 36, one emptied at a time in the right column.
class CalcButtonsRadialCutterRow : public CalcButtonsRadialTest, public ::testing::WithParamInterface<int> {};

TEST_P(CalcButtonsRadialCutterRow, EmptyInTheRightColumnStopsTheRightButton) {
    sheet("wsChamferX").put("D" + std::to_string(GetParam()), CellValue::empty());
    const Snapshot before = snapshot();
    press("CommandButton_calcR");
    EXPECT_EQ(prompts(), std::vector<std::string>{toolMessage("D" + std::to_string(GetParam()))});
    EXPECT_TRUE(snapshot() == before);  // coordinates, plot data, series and marks unchanged
    EXPECT_EQ(cb::state().abortFlag, cb::kAbort);
}

INSTANTIATE_TEST_SUITE_P(Rows, CalcButtonsRadialCutterRow, ::testing::Range(29, 37), ByRow{});

TEST_F(CalcButtonsRadialTest, OneEmptyCutterCellOfTheRightColumnStopsOnlyTheRightButton) {
    sheet("wsChamferX").put("D36", CellValue::empty());
    press("CommandButton_calcR");
    ASSERT_EQ(prompts(), std::vector<std::string>{toolMessage("D36")});
    dialogs().shown.clear();
    call(zel_CalcButtons_calcChamferX_L);  // column C is complete
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(sheet("wsMakeProgram").get("H9"), CellValue::ofText("済"));
    EXPECT_TRUE(sheet("wsMakeProgram").get("H10").isEmpty());
}

TEST_F(CalcButtonsRadialTest, EveryEmptyCutterCellIsNamedInRowOrder) {
    sheet("wsChamferX").put("C34", CellValue::empty());
    sheet("wsChamferX").put("C30", CellValue::empty());
    sheet("wsChamferX").put("D31", CellValue::empty());  // the other column is not named
    const Snapshot before = snapshot();
    call(zel_CalcButtons_calcChamferX_L);
    EXPECT_EQ(prompts(), std::vector<std::string>{toolMessage("C30、C34")});
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(cb::state().abortFlag, cb::kAbort);
}

TEST_F(CalcButtonsRadialTest, APipelinesOwnRefusalIsTheButtonsResult) {
    sheet("wsChamferX").put("C17", CellValue::ofNumber(0.001));  // far too many points
    const Snapshot before = snapshot();
    call(zel_CalcButtons_calcChamferX_L);
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].rfind(kToolRequest, 0), 0u);
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(cb::state().abortFlag, 0);  // the check passed; the pipeline keeps its own flag
}

TEST_F(CalcButtonsRadialTest, AStopOfTheWholeRunInThePipelineResetsTheButtonsVariables) {
    call(zel_CalcButtons_calcChamferX_R);
    ASSERT_EQ(cb::state().toolColumn, 4);
    sheet("wsHobGeneration").put("C9", CellValue::ofText("ＯＢＤ"));  // an unknown thickness kind
    dialogs().shown.clear();
    call(zel_CalcButtons_calcChamferX_L);
    EXPECT_EQ(prompts(), std::vector<std::string>{"歯厚入力選択が正しく有りません。\r\n処理を中止します。"});
    EXPECT_EQ(cb::state().toolColumn, 0);
    EXPECT_EQ(cb::state().abortFlag, 0);
    EXPECT_TRUE(sheet("wsMakeProgram").get("H9").isEmpty());
}

}  // namespace
}  // namespace zel::test
