// The calculation buttons of the ball-deburring sheet: the cutter rows 23 to 30 of the side's
// column checked, then the deburring pipeline of the side.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "paths/ball_deburr_fixture.hpp"
#include "paths/deburr_semitop/ball_deburr.hpp"
#include "sheets/calc_buttons.hpp"
#include "support/case_name.hpp"

namespace zel::test {
namespace {

namespace cb = sheets::CalcButtons;

const std::string kCrLf = "\r\n";
const std::string kToolRequest = "工具諸元を全て入力してください。";
// The refusal of an incomplete cutter column: the request, the empty cells ("C32、C34"), the stop line.
std::string toolMessage(const std::string& cells) {
    return kToolRequest + "\r\nセル" + cells + "が空欄です。\r\n計算を中止します。";
}

struct Button {
    const char* name;
    const char* control;
    const char* side;
    const char* column;
    int16_t toolColumn;
    const char* doneCell;
};
const Button kButtons[] = {
    {"Left", "CommandButton_calcL", "L", "C", 3, "H11"},
    {"Right", "CommandButton_calcR", "R", "D", 4, "H12"},
};

class CalcButtonsBallTest : public BallDeburrTest {
protected:
    void press(const char* control) {
        auto* c = dynamic_cast<standin::Control*>(sheet(kInput).control(control));
        ASSERT_NE(c, nullptr) << control;
        ASSERT_EQ(c->click(), 0);
    }
    std::vector<std::string> prompts() {
        std::vector<std::string> out;
        for (const auto& box : dialogs().shown) out.push_back(box.prompt);
        return out;
    }
};

class CalcButtonsBallEachButton : public CalcButtonsBallTest, public ::testing::WithParamInterface<Button> {};

TEST_P(CalcButtonsBallEachButton, GivesWhatThePipelineOfItsSideGives) {
    const Button& b = GetParam();
    calc(b.side);
    ASSERT_TRUE(prompts().empty()) << prompts().front();
    const Snapshot expected = snapshot();
    ASSERT_EQ(get("wsMakeProgram", b.doneCell), CellValue::ofText("済"));

    startAgain();
    press(b.control);
    EXPECT_TRUE(prompts().empty());
    EXPECT_TRUE(snapshot() == expected);
    EXPECT_EQ(cb::state().toolColumn, b.toolColumn);
    EXPECT_EQ(cb::state().abortFlag, 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, CalcButtonsBallEachButton, ::testing::ValuesIn(kButtons), ByCaseName{});

// Each button with one of the cutter rows 23 to 30 of its side's column emptied.
class CalcButtonsBallCutterCell : public CalcButtonsBallTest,
                                  public ::testing::WithParamInterface<std::tuple<Button, int>> {};

TEST_P(CalcButtonsBallCutterCell, EmptyInTheSidesColumnStopsTheButtonBeforeThePipeline) {
    const auto& [b, row] = GetParam();
    put(b.column, row, CellValue::empty());
    const Snapshot before = snapshot();
    press(b.control);
    EXPECT_EQ(prompts(), std::vector<std::string>{toolMessage(b.column + std::to_string(row))});
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(cb::state().abortFlag, cb::kAbort);
    EXPECT_EQ(cb::state().toolColumn, b.toolColumn);
}

INSTANTIATE_TEST_SUITE_P(SidesAndRows, CalcButtonsBallCutterCell,
                         ::testing::Combine(::testing::ValuesIn(kButtons), ::testing::Range(23, 31)),
                         ByCaseNameAndRow{});

TEST_F(CalcButtonsBallTest, RowsTwentyTwoAndThirtyOneAreNoCutterRows) {
    put("C", 31, CellValue::empty());
    put("C", 22, CellValue::empty());
    press("CommandButton_calcL");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
}

// A typed input of one flank empties that flank's mark alone; the results stay as they were until
// the flank's button calculates it again, which writes the mark again.
TEST_F(CalcButtonsBallTest, AChangedInputOfOneFlankEmptiesItsMarkUntilItsButtonCalculatesAgain) {
    press("CommandButton_calcL");
    press("CommandButton_calcR");
    ASSERT_TRUE(prompts().empty());
    const Snapshot done = snapshot();

    ASSERT_EQ(sheet(kInput).type("D21", CellValue::ofNumber(0.4)), 0);
    EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
    EXPECT_EQ(get("wsMakeProgram", "H12"), CellValue::ofText(""));
    EXPECT_TRUE(snapshot().coordinates == done.coordinates);
    EXPECT_TRUE(snapshot().plot == done.plot);

    press("CommandButton_calcR");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(get("wsMakeProgram", "H12"), CellValue::ofText("済"));
    EXPECT_FALSE(snapshot().coordinates == done.coordinates);  // the new pitch
}

// The fillet follows the profile the hob generation rolled: after a hob value has changed (a tip
// radius a little smaller, which the fillet path itself would not notice) the button refuses
// with the critical message and keeps every result, until the hob generation has run again; a
// value typed back to the one the profile was rolled for is accepted as it stands.
TEST_F(CalcButtonsBallTest, AProfileRolledForOtherHobValuesIsRefusedUntilTheHobGenerationRunsAgain) {
    const std::string stale = "ホブ創成図の歯形が現在の歯車・ホブ諸元で計算されていません。" + kCrLf +
                              "先にホブ創成図で歯形を再計算してください。" + kCrLf + "処理を中止します。";
    press("CommandButton_calcL");
    ASSERT_TRUE(prompts().empty());
    const Snapshot done = snapshot();

    ASSERT_EQ(sheet("wsHobGeneration").type("C22", CellValue::ofNumber(0.7)), 0);
    EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText(""));
    const Snapshot cleared = snapshot();
    press("CommandButton_calcL");
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt, stale);
    EXPECT_EQ(dialogs().shown[0].buttons, host::kOkOnly | host::kCritical);
    EXPECT_EQ(paths::BallDeburr::state().abortFlag, -1);
    EXPECT_TRUE(snapshot() == cleared);
    EXPECT_TRUE(snapshot().coordinates == done.coordinates);
    // the right flank too: the check is the pipeline's, whichever side
    press("CommandButton_calcR");
    EXPECT_EQ(prompts(), (std::vector<std::string>{stale, stale}));
    EXPECT_TRUE(snapshot() == cleared);

    ASSERT_EQ(sheet("wsHobGeneration").type("C22", CellValue::ofNumber(0.76)), 0);
    press("CommandButton_calcL");
    EXPECT_EQ(prompts().size(), 2u);
    EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
    EXPECT_TRUE(snapshot().coordinates == done.coordinates);

    ASSERT_EQ(sheet("wsHobGeneration").type("C22", CellValue::ofNumber(0.7)), 0);
    sheet("wsHobGeneration").select();  // the sheet of the hob generation's button
    run();
    sheet(kInput).select();
    press("CommandButton_calcL");
    EXPECT_EQ(prompts().size(), 2u);
    EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
}

}  // namespace
}  // namespace zel::test
