// The section stepper dialog: R4 of the radial-approach input sheet moved by the typed step and
// the section drawn at once at the new position, from any active sheet; a step or position that
// is no number ends the click; a position below zero is refused by the section and reset to 0.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <string>
#include <vector>

#include "exports/declare.hpp"
#include "paths/dia_app_fixture.hpp"
#include "zelcore/a1.hpp"

ZEL_DECLARE_PROCEDURE(wsChamferX, openSectionStepForm);

namespace zel::test {
namespace {

class SectionStepFormTest : public DiaAppTest {
protected:
    void SetUp() override {
        DiaAppTest::SetUp();
        // three profiles of the gear-generation data
        auto& data = sheet("wsHobGenerationData");
        for (int64_t c : {22, 24, 26}) {
            data.put(a1::format(CellRange{4, c, 4, c}), CellValue::ofNumber(1.0 + c));
            data.put(a1::format(CellRange{4, c + 1, 4, c + 1}), CellValue::ofNumber(10.0));
        }
        sheet("wsChamferX").control("OptionButton_R")->setValue(CellValue::ofBoolean(true));
        zel_wsChamferX_openSectionStepForm(nullptr, 0);
        form = host->forms.loaded("SectionStepForm");
        ASSERT_NE(form, nullptr);
    }
    void setStep(const std::string& text) { form->controlNamed("TextBox1")->enter(CellValue::ofText(text)); }
    void plus() { form->controlNamed("CommandButton_plus")->click(); }
    void minus() { form->controlNamed("CommandButton_minus")->click(); }
    CellValue r4() { return sheet("wsChamferX").get("R4"); }
    // The section's drawing: the plot sheet's cells.
    std::vector<std::pair<CellRange, CellValue>> drawing() { return sheet("wsChamferXPlotData").filledCells(); }
    // The drawing that the section gives at position a, drawn directly on a fresh plot sheet.
    std::vector<std::pair<CellRange, CellValue>> drawingAt(double a) {
        const auto r4Before = r4();
        sheet("wsChamferXPlotData").clearContents(CellRange{1, 1, 1000, 100});
        sheet("wsChamferX").put("R4", CellValue::ofNumber(a));
        zel_DiaApp_calcDiaAppSection(nullptr, 0);
        auto out = drawing();
        sheet("wsChamferX").put("R4", r4Before);
        sheet("wsChamferXPlotData").clearContents(CellRange{1, 1, 1000, 100});
        return out;
    }
    standin::Form* form = nullptr;
};

TEST_F(SectionStepFormTest, EachClickMovesR4ByTheStepAndDrawsTheSectionThere) {
    EXPECT_EQ(form->caption(), "任意断面の描画");
    EXPECT_FALSE(form->isModal());
    struct Click {
        const char* step;
        bool up;
        double r4;
    };
    // from R4 empty (0), within the path's axial span: up twice, down, a negative step upwards, a
    // step of 0
    const std::vector<Click> clicks = {{"0.25", true, 0.25},
                                       {"0.25", true, 0.5},
                                       {"0.125", false, 0.375},
                                       {"-0.25", true, 0.125},
                                       {"0", false, 0.125}};
    std::vector<std::pair<CellRange, CellValue>> previous;
    double previousR4 = 0;
    for (const Click& c : clicks) {
        SCOPED_TRACE(std::string(c.step) + (c.up ? " up to " : " down to ") + std::to_string(c.r4));
        const auto expected = drawingAt(c.r4);
        ASSERT_GT(expected.size(), 100u);  // the tool section of the right flank is there
        if (c.r4 != previousR4) {
            EXPECT_NE(expected, previous);  // each position draws its own section
        }
        previous = expected;
        previousR4 = c.r4;
        sheet("wsMenu").select();  // the form acts on wsChamferX whatever sheet is active
        setStep(c.step);
        c.up ? plus() : minus();
        EXPECT_EQ(r4(), CellValue::ofNumber(c.r4));
        EXPECT_EQ(drawing(), expected);
        EXPECT_EQ(app().activeSheet(), &sheet("wsChamferX"));
        sheet("wsChamferXPlotData").clearContents(CellRange{1, 1, 1000, 100});
    }
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_TRUE(app().enableEvents());
}

TEST_F(SectionStepFormTest, APositionBelowZeroIsRefusedAndResetToZero) {
    sheet("wsChamferX").put("R4", CellValue::ofNumber(0.3));
    setStep("0.5");
    minus();
    EXPECT_EQ(prompts(),
              std::vector<std::string>{"軸座標の値がプラスです。 \r\n"
                                       "歯側面面取（径方向アプローチ）のセルR4「-0.2」は0以上の数値ではありません。"
                                       "\r\nセルR4には0以上の数値を入力してください。\r\n計算を中止します。"});
    EXPECT_EQ(r4(), CellValue::ofNumber(0));
    EXPECT_EQ(sheet("wsChamferXPlotData").filledCellCount(), 0);
}

// A step or position that is no number ends the click: R4 unchanged, nothing drawn. A step
// (the box's text) is told as the error it is; a position (R4) is refused by its cell.
TEST_F(SectionStepFormTest, AStepOrPositionThatIsNoNumberEndsTheClick) {
    struct Case {
        const char* step;
        CellValue r4;
    };
    const std::vector<Case> cases = {
        {"", CellValue::ofNumber(1)},
        {"abc", CellValue::ofNumber(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        sheet("wsChamferX").put("R4", c.r4);
        setStep(c.step);
        plus();
        minus();
        EXPECT_EQ(r4(), c.r4);
        EXPECT_EQ(sheet("wsChamferXPlotData").filledCellCount(), 0);
        // each click's error is told
        ASSERT_EQ(dialogs().shown.size(), 2u);
        for (const auto& d : dialogs().shown) EXPECT_EQ(d.prompt.rfind(core::kNotCompleted, 0), 0u);
        dialogs().shown.clear();
    }
    sheet("wsChamferX").put("R4", CellValue::ofText("x"));
    setStep("1");
    plus();
    EXPECT_EQ(r4(), CellValue::ofText("x"));
    EXPECT_EQ(sheet("wsChamferXPlotData").filledCellCount(), 0);
    ASSERT_FALSE(dialogs().shown.empty());
    EXPECT_EQ(dialogs().shown[0].prompt,
              "歯側面面取（径方向アプローチ）のセルR4「x」を数値として読めません。\r\n"
              "セルR4には数値を入力してください。\r\n計算を中止します。");
}

}  // namespace
}  // namespace zel::test
