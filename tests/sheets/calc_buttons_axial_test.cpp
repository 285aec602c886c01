// The calculation buttons of the axial-approach sheet (left flank, root, right flank), the cutter
// check in front of them, and the copy of the flank settings into the root settings. The buttons
// are pressed as the user presses them: a click on the sheet's button, bound from the catalogue.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <string>
#include <tuple>
#include <vector>

#include "exports/declare.hpp"
#include "paths/axis_app_fixture.hpp"
#include "sheets/calc_buttons.hpp"
#include "support/case_name.hpp"

ZEL_DECLARE_PROCEDURE(CalcButtons, checkToolDataEntered);
ZEL_DECLARE_PROCEDURE(CalcButtons, calcChamferZ_L);
ZEL_DECLARE_PROCEDURE(CalcButtons, copyFlankToRootSettings_L);

namespace zel::test {
namespace {

namespace cb = sheets::CalcButtons;

const std::string kToolRequest = "工具諸元を全て入力してください。";
// The refusal of an incomplete cutter column: the request, the empty cells ("C32、C34"), the stop line.
std::string toolMessage(const std::string& cells) {
    return kToolRequest + "\r\nセル" + cells + "が空欄です。\r\n計算を中止します。";
}
// On a sheet that has no cutter rows no cell is named.
const std::string kToolMessageElsewhere = kToolRequest + "\r\n計算を中止します。";

struct Button {
    const char* name;
    const char* control;  // the sheet's button
    const char* column;   // its tool column
    int16_t toolColumn;
    const char* doneCell;  // its mark on wsMakeProgram
    int coordColumn;       // first column of its block on wsChamferZCoordinates
    const char* side;      // the pipeline's side ("L", "R"; the root has none)
};
const Button kButtons[] = {
    {"Left", "CommandButton_calcL", "C", 3, "H6", 2, "L"},
    {"Root", "CommandButton_calcRoot", "D", 4, "H7", 6, nullptr},
    {"Right", "CommandButton_calcR", "E", 5, "H8", 10, "R"},
};

class CalcButtonsAxialTest : public AxisAppTest {
protected:
    void activate(const char* codeName) { app().setActive(&sheet(codeName)); }
    void press(const char* control) {
        standin::Control* c = dynamic_cast<standin::Control*>(sheet("wsChamferZ").control(control));
        ASSERT_NE(c, nullptr) << control;
        ASSERT_EQ(c->click(), 0);
    }
};

class CalcButtonsAxialEachButton : public CalcButtonsAxialTest, public ::testing::WithParamInterface<Button> {};

TEST_P(CalcButtonsAxialEachButton, WithItsCutterRowsFilledGivesWhatItsPipelineGives) {
    const Button& b = GetParam();
    // the pipeline alone, as its own entry starts it, for the expected result
    if (b.side)
        runFlank(b.side);
    else
        runRoot();
    ASSERT_TRUE(prompts().empty()) << prompts().front();
    const Snapshot expected = snapshot();
    ASSERT_EQ(get("wsMakeProgram", b.doneCell), txt("済"));
    ASSERT_GT(lastRow("wsChamferZCoordinates", b.coordColumn), 8);

    startAgain();
    activate("wsChamferZ");
    press(b.control);
    EXPECT_TRUE(prompts().empty());
    EXPECT_TRUE(snapshot() == expected);
    EXPECT_EQ(cb::state().toolColumn, b.toolColumn);
    EXPECT_EQ(cb::state().abortFlag, 0);
    EXPECT_EQ(app().activeSheet(), &sheet("wsChamferZ"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, CalcButtonsAxialEachButton, ::testing::ValuesIn(kButtons), ByCaseName{});

// Each button with one of the cutter rows 32 to 35 of its column emptied.
class CalcButtonsAxialCutterCell : public CalcButtonsAxialTest,
                                   public ::testing::WithParamInterface<std::tuple<Button, int>> {};

TEST_P(CalcButtonsAxialCutterCell, EmptyInTheButtonsColumnStopsItBeforeThePipeline) {
    const auto& [b, row] = GetParam();
    putZ(b.column, row, CellValue::empty());
    activate("wsChamferZ");
    const Snapshot before = snapshot();
    press(b.control);
    EXPECT_EQ(prompts(), std::vector<std::string>{toolMessage(b.column + std::to_string(row))});
    EXPECT_EQ(host->dialogs.shown.front().buttons, host::kOkOnly);
    EXPECT_EQ(host->dialogs.shown.front().title, "");
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(cb::state().abortFlag, cb::kAbort);
    EXPECT_EQ(cb::state().toolColumn, b.toolColumn);
}

INSTANTIATE_TEST_SUITE_P(ButtonsAndRows, CalcButtonsAxialCutterCell,
                         ::testing::Combine(::testing::ValuesIn(kButtons), ::testing::Range(32, 36)),
                         ByCaseNameAndRow{});

TEST_F(CalcButtonsAxialTest, TheRightButtonChecksColumnENotTheFullColumnD) {
    putZ("E", 34, CellValue::empty());
    activate("wsChamferZ");
    press("CommandButton_calcL");  // C is complete
    ASSERT_TRUE(prompts().empty());
    ASSERT_EQ(get("wsMakeProgram", "H6"), txt("済"));
    const Snapshot before = snapshot();
    press("CommandButton_calcR");
    EXPECT_EQ(prompts(), std::vector<std::string>{toolMessage("E34")});
    EXPECT_TRUE(snapshot() == before);
    EXPECT_TRUE(get("wsMakeProgram", "H8").isEmpty());
}

TEST_F(CalcButtonsAxialTest, ACutterCellHoldingAnEmptyTextCountsAsFilled) {
    putZ("C", 33, txt(""));  // what a formula that returns "" leaves
    activate("wsChamferZ");
    press("CommandButton_calcL");
    for (const auto& p : prompts()) EXPECT_NE(p.rfind(kToolRequest, 0), 0u) << p;
    EXPECT_EQ(cb::state().abortFlag, 0);
}

TEST_F(CalcButtonsAxialTest, AButtonRunWhileAnotherSheetIsActiveFailsTheCheck) {
    activate("wsMenu");
    const Snapshot before = snapshot();
    call(zel_CalcButtons_calcChamferZ_L);
    EXPECT_EQ(prompts(), std::vector<std::string>{kToolMessageElsewhere});
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(cb::state().abortFlag, cb::kAbort);
}

TEST_F(CalcButtonsAxialTest, TheCheckByItselfReadsTheLastButtonsColumnAndRefusesColumnZero) {
    // no button since loading: column 0 is refused by the host, silently, and the flag stays 0
    activate("wsChamferZ");
    cb::state().abortFlag = cb::kAbort;
    call(zel_CalcButtons_checkToolDataEntered);
    for (const auto& d : dialogs().shown)
        EXPECT_EQ(d.prompt.rfind(core::kNotCompleted, 0), 0u) << d.prompt;  // the errors told
    EXPECT_FALSE(dialogs().shown.empty());
    dialogs().shown.clear();
    EXPECT_EQ(cb::state().abortFlag, 0);
    EXPECT_EQ(cb::state().toolColumn, 0);

    // after the root button: column D
    putZ("D", 35, CellValue::empty());
    press("CommandButton_calcRoot");
    ASSERT_EQ(prompts().size(), 1u);
    putZ("D", 35, num(10));
    dialogs().shown.clear();
    call(zel_CalcButtons_checkToolDataEntered);
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(cb::state().abortFlag, 0);

    // on the menu sheet: the message and the flag
    activate("wsMenu");
    call(zel_CalcButtons_checkToolDataEntered);
    EXPECT_EQ(prompts(), std::vector<std::string>{kToolMessageElsewhere});
    EXPECT_EQ(cb::state().abortFlag, cb::kAbort);
}

TEST_F(CalcButtonsAxialTest, TheRootSettingsCopyWritesRowsTwentyOneToTwentyThreeAsNumbersOnEachSide) {
    struct Case {
        const char* control;
        const char* column;
        const char* other;
    };
    for (const Case& c : {Case{"CommandButton_copyRootL", "C", "E"}, Case{"CommandButton_copyRootR", "E", "C"}}) {
        SCOPED_TRACE(c.control);
        putZ(c.column, 21, num(0.25));
        putZ(c.column, 22, CellValue::empty());
        putZ(c.column, 23, txt(" 39.5 "));  // numeric text
        putZ(c.other, 26, num(7));
        sheet("wsChamferZ").protect({});  // rows 26 to 28 are unlocked input cells
        press(c.control);
        EXPECT_EQ(get("wsChamferZ", std::string(c.column) + "26"), num(0.25));
        EXPECT_EQ(get("wsChamferZ", std::string(c.column) + "27"), num(0));
        EXPECT_EQ(get("wsChamferZ", std::string(c.column) + "28"), num(39.5));
        EXPECT_EQ(get("wsChamferZ", std::string(c.other) + "26"), num(7));
        EXPECT_TRUE(sheet("wsChamferZ").isProtected());
        sheet("wsChamferZ").unprotect();
    }
    EXPECT_TRUE(prompts().empty());
}

TEST_F(CalcButtonsAxialTest, ARootSettingsCopyThatCannotReadOrWriteChangesNothing) {
    putZ("C", 21, num(0.3));
    putZ("C", 22, txt("1,5"));  // no number: refused by its cell
    call(zel_CalcButtons_copyFlankToRootSettings_L);
    EXPECT_EQ(get("wsChamferZ", "C26"), num(0.2));
    EXPECT_EQ(get("wsChamferZ", "C27"), num(1.0));
    EXPECT_EQ(get("wsChamferZ", "C28"), num(38.5));
    EXPECT_EQ(prompts(),
              std::vector<std::string>{"歯側面面取（軸方向アプローチ）のセルC22「1,5」を数値として読めません。\r\n"
                                       "セルC22には0以上の数値を入力してください。\r\n処理を中止します。"});
    dialogs().shown.clear();

    putZ("C", 22, num(1.5));
    auto& z = sheet("wsChamferZ");
    z.setLocked(*a1::parse("C26:C28"), true);
    z.protect({});
    call(zel_CalcButtons_copyFlankToRootSettings_L);
    EXPECT_EQ(get("wsChamferZ", "C26"), num(0.2));
    EXPECT_EQ(get("wsChamferZ", "C27"), num(1.0));
    for (const auto& d : dialogs().shown)
        EXPECT_EQ(d.prompt.rfind(core::kNotCompleted, 0), 0u) << d.prompt;  // the errors told
    EXPECT_FALSE(dialogs().shown.empty());
}

}  // namespace
}  // namespace zel::test
