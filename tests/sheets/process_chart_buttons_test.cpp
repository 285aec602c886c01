// The chart buttons of the axial-approach, ball-deburring and semitopping sheets and of their
// coordinate sheets: the series buttons (each its own series, each sheet's own protection after),
// the chart range form for chart 1 of the active sheet, and the fits to one tooth and to the data.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <string>
#include <vector>

#include "core/runtime.hpp"
#include "support/gear_sheet.hpp"

ZEL_DECLARE_PROCEDURE(wsChamferZ, toggleChartSeries);
ZEL_DECLARE_PROCEDURE(wsChamferZ, openChartRangeForm);
ZEL_DECLARE_PROCEDURE(wsChamferZ, fitGearChart);
ZEL_DECLARE_PROCEDURE(wsChamferZCoordinates, openChartRangeForm);
ZEL_DECLARE_PROCEDURE(wsChamferZCoordinates, fitGearChartToData);
ZEL_DECLARE_PROCEDURE(wsChamferB, toggleChartSeries);
ZEL_DECLARE_PROCEDURE(wsChamferB, openChartRangeForm);
ZEL_DECLARE_PROCEDURE(wsChamferB, fitGearChart);
ZEL_DECLARE_PROCEDURE(wsChamferBCoordinates, openChartRangeForm);
ZEL_DECLARE_PROCEDURE(wsChamferBCoordinates, fitGearChartToData);
ZEL_DECLARE_PROCEDURE(wsSemitopGeneration, toggleChartSeries);
ZEL_DECLARE_PROCEDURE(wsSemitopGeneration, openChartRangeForm);
ZEL_DECLARE_PROCEDURE(wsSemitopGeneration, fitGearChart);
ZEL_DECLARE_PROCEDURE(wsSemitopCoordinates, openChartRangeForm);
ZEL_DECLARE_PROCEDURE(wsSemitopCoordinates, fitGearChartToData);

namespace zel::test {
namespace {

using Entry = void (*)(const ZelValue*, int32_t);

struct Window {
    double xMin, xMax, yMin, yMax;
    bool operator==(const Window&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Window& w) {
    return os << "x " << w.xMin << ".." << w.xMax << ", y " << w.yMin << ".." << w.yMax;
}

class ProcessChartButtonsTest : public GearSheetTest {
protected:
    standin::Chart& chartOf(const char* sheetName) { return *sheet(sheetName).chartNamed("グラフ 1"); }
    // The button is pressed on its own sheet: that sheet is the active one.
    void pressOn(const char* sheetName, Entry entry) {
        app().setActive(&sheet(sheetName));
        entry(nullptr, 0);
    }
    std::vector<bool> filtered(const char* sheetName) {
        std::vector<bool> out;
        standin::Chart& c = chartOf(sheetName);
        for (int32_t n = 1; n <= c.seriesCount(); ++n) out.push_back(c.series(n)->filtered);
        return out;
    }
    Window window(const char* sheetName) {
        const standin::Chart& c = chartOf(sheetName);
        return {c.axis(1).minimumScale, c.axis(1).maximumScale, c.axis(2).minimumScale, c.axis(2).maximumScale};
    }
};

TEST_F(ProcessChartButtonsTest, TheSeriesButtonFlipsItsOwnSeriesAndTwoPressesRestoreIt) {
    struct Case {
        const char* sheet;
        Entry toggle;
        int32_t series;
        bool protectedAfter;
    } cases[] = {
        {"wsChamferZ", zel_wsChamferZ_toggleChartSeries, 12, true},
        {"wsChamferB", zel_wsChamferB_toggleChartSeries, 10, false},
        {"wsSemitopGeneration", zel_wsSemitopGeneration_toggleChartSeries, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        // a mixed start: the flipped series hidden, one of its neighbours hidden too
        chartOf(c.sheet).setSeriesFiltered(c.series, true);
        chartOf(c.sheet).setSeriesFiltered(c.series + 1, true);
        const std::vector<bool> before = filtered(c.sheet);
        sheet(c.sheet).protect({});

        pressOn(c.sheet, c.toggle);
        std::vector<bool> once = before;
        once[static_cast<size_t>(c.series - 1)] = false;
        EXPECT_EQ(filtered(c.sheet), once);
        EXPECT_EQ(sheet(c.sheet).isProtected(), c.protectedAfter);

        pressOn(c.sheet, c.toggle);
        EXPECT_EQ(filtered(c.sheet), before);
        EXPECT_EQ(sheet(c.sheet).isProtected(), c.protectedAfter);

        pressOn(c.sheet, c.toggle);
        EXPECT_EQ(filtered(c.sheet), once);
        EXPECT_EQ(core::lastEntryError().number, 0);
    }
}

// The series button works on the active sheet: on a sheet without the chart it ends silently,
// with that sheet already unprotected.
TEST_F(ProcessChartButtonsTest, TheSeriesButtonOnASheetWithoutTheChartLeavesItUnprotected) {
    for (Entry toggle : {zel_wsChamferZ_toggleChartSeries, zel_wsChamferB_toggleChartSeries,
                         zel_wsSemitopGeneration_toggleChartSeries}) {
        sheet("wsMenu").protect({});
        pressOn("wsMenu", toggle);
        EXPECT_FALSE(sheet("wsMenu").isProtected());
        EXPECT_NE(core::lastEntryError().number, 0);
        for (const auto& d : dialogs().shown)
            EXPECT_EQ(d.prompt.rfind(core::kNotCompleted, 0), 0u) << d.prompt;  // the errors told
        EXPECT_FALSE(dialogs().shown.empty());
        dialogs().shown.clear();
    }
}

// The semitopping sheet stays open after its series button until a fit protects it again.
TEST_F(ProcessChartButtonsTest, TheToothFitProtectsTheSemitoppingSheetAgain) {
    sheet("wsSemitopGeneration").protect({});
    pressOn("wsSemitopGeneration", zel_wsSemitopGeneration_toggleChartSeries);
    ASSERT_FALSE(sheet("wsSemitopGeneration").isProtected());
    pressOn("wsSemitopGeneration", zel_wsSemitopGeneration_fitGearChart);
    EXPECT_TRUE(sheet("wsSemitopGeneration").isProtected());
}

// The sample gear (z 20, tip 44, root 35): one tooth tip in a window 8 wide from 16 to 24. The
// data fit takes in the largest value of C8:C100 and F8:F100 of the active sheet (here -20 and
// 12): 21 on each side, from 7 lowered by 21 - 13.
TEST_F(ProcessChartButtonsTest, TheFitsFrameChartOneOfTheActiveSheet) {
    struct Case {
        const char* sheet;
        Entry fit;
        Window expected;
    } cases[] = {
        {"wsChamferZ", zel_wsChamferZ_fitGearChart, {-4, 4, 16, 24}},
        {"wsChamferB", zel_wsChamferB_fitGearChart, {-4, 4, 16, 24}},
        {"wsSemitopGeneration", zel_wsSemitopGeneration_fitGearChart, {-4, 4, 16, 24}},
        {"wsChamferZCoordinates", zel_wsChamferZCoordinates_fitGearChartToData, {-21, 21, -1, 41}},
        {"wsChamferBCoordinates", zel_wsChamferBCoordinates_fitGearChartToData, {-21, 21, -1, 41}},
        {"wsSemitopCoordinates", zel_wsSemitopCoordinates_fitGearChartToData, {-21, 21, -1, 41}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        sheet(c.sheet).put("C8", num(-20));
        sheet(c.sheet).put("F9", num(12));
        sheet(c.sheet).protect({});
        const Window untouched = window("wsHobGeneration");
        pressOn(c.sheet, c.fit);
        EXPECT_EQ(window(c.sheet), c.expected);
        EXPECT_TRUE(sheet(c.sheet).isProtected());
        EXPECT_EQ(window("wsHobGeneration"), untouched);
        EXPECT_EQ(core::lastEntryError().number, 0);
    }
}

// Every range button opens the one form for chart 1, modeless; the form then works on the chart
// of whichever sheet is active.
TEST_F(ProcessChartButtonsTest, EachRangeButtonOpensTheFormForChartOneOfTheActiveSheet) {
    struct Case {
        const char* sheet;
        Entry open;
    } cases[] = {
        {"wsChamferZ", zel_wsChamferZ_openChartRangeForm},
        {"wsChamferZCoordinates", zel_wsChamferZCoordinates_openChartRangeForm},
        {"wsChamferB", zel_wsChamferB_openChartRangeForm},
        {"wsChamferBCoordinates", zel_wsChamferBCoordinates_openChartRangeForm},
        {"wsSemitopGeneration", zel_wsSemitopGeneration_openChartRangeForm},
        {"wsSemitopCoordinates", zel_wsSemitopCoordinates_openChartRangeForm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        pressOn(c.sheet, c.open);
        standin::Form* form = loaded("ChartRangeForm");
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->isModal());
        EXPECT_EQ(text(*form, "TextBox1"), "1");

        standin::Chart& chart = chartOf(c.sheet);
        chart.setAxisMinimum(1, -5);
        chart.setAxisMaximum(1, 5);
        chart.setAxisMinimum(2, 10);
        chart.setAxisMaximum(2, 20);
        click(*form, "CommandButton_zoomIn");  // the form's step: 1
        EXPECT_EQ(window(c.sheet), (Window{-4, 4, 11, 19}));
    }
    EXPECT_EQ(host->forms.shownLog, std::vector<std::string>{"ChartRangeForm"});  // shown once, kept open
}

}  // namespace
}  // namespace zel::test
