// Chart axis scaling: the major unit, the gear windows (where halves-to-even rounding decides),
// the data-driven and wide windows, and the protection of the active sheet.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include "formulas/entry_call.hpp"
#include "formulas/gear_chart_scale.hpp"
#include "formulas/sheet_utilities.hpp"
#include "support/fixture.hpp"

ZEL_DECLARE_PROCEDURE(SheetUtilities, scaleChartAxes);
ZEL_DECLARE_PROCEDURE(GearChartScale, setGearChartScale);
ZEL_DECLARE_PROCEDURE(GearChartDataScale, setGearChartScaleToData);
ZEL_DECLARE_PROCEDURE(GearChartDataScale, setGearChartScaleWide);

namespace zel::test {
namespace {

// The message of a run-time error that ended a procedure the user started.
std::string toldError(int32_t number) {
    return zel::core::unexpectedErrorMessage(number, zel::core::errorDescription(number));
}

struct Window {
    double yMin, yMax, xMin, xMax, unit;
};

class ChartScale : public WorkbookTest {
protected:
    void SetUp() override {
        WorkbookTest::SetUp();
        active = &sheet("wsHobProfileCheck");
        while (active->chartCount() < 2) active->addChart("test chart " + std::to_string(active->chartCount() + 1), 1);
        app().setActive(active);
        active->unprotect();  // open, so that the protection the scaling leaves shows
    }
    void gear(double z, double da, double df) {
        standin::Sheet& g = sheet("wsHobGeneration");
        g.put("C5", host::CellValue::ofNumber(z));
        g.put("C13", host::CellValue::ofNumber(da));
        g.put("S11", host::CellValue::ofNumber(df));
    }
    const standin::Chart& chart(int32_t index) { return *dynamic_cast<standin::Chart*>(active->chartByIndex(index)); }
    ::testing::AssertionResult shows(int32_t index, const Window& w) {
        const auto& y = chart(index).axis(2);
        const auto& x = chart(index).axis(1);
        if (y.minimumScale == w.yMin && y.maximumScale == w.yMax && x.minimumScale == w.xMin &&
            x.maximumScale == w.xMax && y.majorUnit == w.unit && x.majorUnit == w.unit)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "y " << y.minimumScale << ".." << y.maximumScale << " x " << x.minimumScale << ".." << x.maximumScale
               << " units " << y.majorUnit << "/" << x.majorUnit;
    }
    standin::Sheet* active = nullptr;
};

TEST_F(ChartScale, MajorUnitFollowsTheVerticalSpan) {
    struct Case {
        int32_t yMax;
        double unit;
    } cases[] = {{4, 1}, {5, 2}, {19, 2}, {20, 5}, {-3, 1}};
    for (const auto& c : cases) {
        formulas::SheetUtilities::scaleChartAxes(2, 0, c.yMax, -100, 100);
        EXPECT_TRUE(shows(2, {0, double(c.yMax), -100, 100, c.unit})) << c.yMax;
    }
}

TEST_F(ChartScale, ActiveSheetEndsProtected) {
    EXPECT_FALSE(active->isProtected());
    callProcedure(zel_SheetUtilities_scaleChartAxes, {num(1), num(10), num(20), num(-5), num(5)});
    EXPECT_TRUE(shows(1, {10, 20, -5, 5, 2}));
    EXPECT_TRUE(active->isProtected());
    // already protected: unprotected for the change, protected again
    callProcedure(zel_SheetUtilities_scaleChartAxes, {num(1), num(0), num(30), num(-15), num(15)});
    EXPECT_TRUE(shows(1, {0, 30, -15, 15, 5}));
    EXPECT_TRUE(active->isProtected());
}

TEST_F(ChartScale, MissingChartChangesNothing) {
    callProcedure(zel_SheetUtilities_scaleChartAxes, {num(99), num(0), num(30), num(-15), num(15)});
    EXPECT_FALSE(active->isProtected());
    ASSERT_EQ(dialogs().shown.size(), 1u);  // the error is told
    EXPECT_EQ(dialogs().shown[0].prompt, toldError(9));
}

TEST_F(ChartScale, GearWindowAroundOneTooth) {
    struct Case {
        double z, da, df;
        Window w;
    } cases[] = {
        {20, 44, 35, {16, 24, -4, 4, 2}},
        // Int(5.5) / 2 + 2 = 4.5 rounds to 4, not 5
        {20, 50, 39, {18, 26, -4, 4, 2}},
        // w1 = 9.5 rounds to 10, w2 = 13 wins; the window is lowered by 3
        {10, 80, 50, {21, 47, -13, 13, 5}},
    };
    for (const auto& c : cases) {
        gear(c.z, c.da, c.df);
        callProcedure(zel_GearChartScale_setGearChartScale, {num(2)});
        EXPECT_TRUE(shows(2, c.w)) << "z " << c.z << " da " << c.da << " df " << c.df;
    }
    EXPECT_TRUE(active->isProtected());
}

TEST_F(ChartScale, GearWindowFailures) {
    // A tooth count that is no positive whole number is refused by its cell (0 would divide the
    // circle by zero, 0.4 too once rounded, a text reads as no number); nothing is set and the
    // sheet is not touched.
    const auto refused = [](const std::string& value, const std::string& cause) {
        return "ホブ創成図の歯数（C5）「" + value + "」" + cause + "\r\n歯数には1以上の整数を入力してください。\r\n" +
               std::string(core::kStopCalculation);
    };
    gear(0, 44, 35);
    callProcedure(zel_GearChartScale_setGearChartScale, {num(1)});
    EXPECT_FALSE(active->isProtected());
    gear(0.4, 44, 35);
    callProcedure(zel_GearChartScale_setGearChartScale, {num(1)});
    EXPECT_FALSE(active->isProtected());
    // a text that is no number in the tooth count
    sheet("wsHobGeneration").put("C5", host::CellValue::ofText("abc"));
    callProcedure(zel_GearChartScale_setGearChartScale, {num(1)});
    EXPECT_FALSE(active->isProtected());
    std::vector<std::string> prompts;
    for (const auto& d : dialogs().shown) prompts.push_back(d.prompt);
    EXPECT_EQ(prompts, (std::vector<std::string>{refused("0", "は正の整数ではありません。"),
                                                 refused("0.4", "は正の整数ではありません。"),
                                                 refused("abc", "を数値として読めません。")}));
}

TEST_F(ChartScale, WideWindow) {
    gear(20, 44, 35);
    callProcedure(zel_GearChartDataScale_setGearChartScaleWide, {});
    EXPECT_TRUE(shows(1, {7, 37, -15, 15, 5}));
    // a tooth wider than 15 lowers the window by w0 - 15
    gear(20, 120, 80);
    callProcedure(zel_GearChartDataScale_setGearChartScaleWide, {});
    EXPECT_TRUE(shows(1, {1, 89, -44, 44, 5}));
    // da < df: square root of a negative number
    gear(20, 30, 35);
    callProcedure(zel_GearChartDataScale_setGearChartScaleWide, {});
    EXPECT_TRUE(shows(1, {1, 89, -44, 44, 5}));
}

TEST_F(ChartScale, WindowTakesInTheData) {
    gear(20, 44, 35);
    // empty data ranges count as 0
    callProcedure(zel_GearChartDataScale_setGearChartScaleToData, {});
    EXPECT_TRUE(shows(1, {5, 35, -15, 15, 5}));
    // all data within +-15
    active->put("C8", host::CellValue::ofNumber(-14.9));
    active->put("F100", host::CellValue::ofNumber(15));
    callProcedure(zel_GearChartDataScale_setGearChartScaleToData, {});
    EXPECT_TRUE(shows(1, {5, 35, -15, 15, 5}));
    // the largest absolute value, here a minimum, widens the window: lim = 18
    active->put("F50", host::CellValue::ofNumber(-17.3));
    callProcedure(zel_GearChartDataScale_setGearChartScaleToData, {});
    EXPECT_TRUE(shows(1, {2, 38, -18, 18, 5}));
    // cells outside C8:C100 and F8:F100 play no part
    active->put("C101", host::CellValue::ofNumber(500));
    active->put("D50", host::CellValue::ofNumber(500));
    callProcedure(zel_GearChartDataScale_setGearChartScaleToData, {});
    EXPECT_TRUE(shows(1, {2, 38, -18, 18, 5}));
    // an error value in the data fails
    active->put("C9", host::CellValue::ofError(ZEL_ERR_NA));
    active->put("F50", host::CellValue::ofNumber(-20.5));
    callProcedure(zel_GearChartDataScale_setGearChartScaleToData, {});
    EXPECT_TRUE(shows(1, {2, 38, -18, 18, 5}));
}

}  // namespace
}  // namespace zel::test
