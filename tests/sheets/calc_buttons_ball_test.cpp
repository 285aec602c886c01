// The calculation buttons of the ball-deburring sheet: the cutter rows 23 to 30 of the side's
// column checked, then the deburring pipeline of the side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paths/ball_deburr_fixture.hpp"
#include "sheets/calc_buttons.hpp"

namespace zel::test {
namespace {

namespace cb = sheets::CalcButtons;

const std::string kToolMessage = "工具諸元を全て入力してください。\r\n計算を中止します。";

struct Button {
    const char* control;
    const char* side;
    const char* column;
    int16_t toolColumn;
    const char* doneCell;
};
const Button kButtons[] = {
    {"CommandButton_calcL", "L", "C", 3, "H11"},
    {"CommandButton_calcR", "R", "D", 4, "H12"},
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

TEST_F(CalcButtonsBallTest, EachButtonGivesWhatThePipelineOfItsSideGives) {
    for (const Button& b : kButtons) {
        SCOPED_TRACE(b.control);
        TearDown();
        SetUp();
        calc(b.side);
        ASSERT_TRUE(prompts().empty()) << prompts().front();
        const Snapshot expected = snapshot();
        ASSERT_EQ(get("wsMakeProgram", b.doneCell), CellValue::ofText("済"));

        TearDown();
        SetUp();
        press(b.control);
        EXPECT_TRUE(prompts().empty());
        EXPECT_TRUE(snapshot() == expected);
        EXPECT_EQ(cb::state().toolColumn, b.toolColumn);
        EXPECT_EQ(cb::state().abortFlag, 0);
    }
}

TEST_F(CalcButtonsBallTest, AnEmptyCutterCellOfTheSidesColumnStopsTheButtonBeforeThePipeline) {
    for (const Button& b : kButtons) {
        for (int row = 23; row <= 30; ++row) {
            SCOPED_TRACE(std::string(b.control) + " row " + std::to_string(row));
            TearDown();
            SetUp();
            put(b.column, row, CellValue::empty());
            const Snapshot before = snapshot();
            press(b.control);
            EXPECT_EQ(prompts(), std::vector<std::string>{kToolMessage});
            EXPECT_TRUE(snapshot() == before);
            EXPECT_EQ(cb::state().abortFlag, cb::kAbort);
            EXPECT_EQ(cb::state().toolColumn, b.toolColumn);
        }
    }
    // rows 22 and 31 are no cutter rows
    TearDown();
    SetUp();
    put("C", 31, CellValue::empty());
    put("C", 22, CellValue::empty());
    press("CommandButton_calcL");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
}

}  // namespace
}  // namespace zel::test
