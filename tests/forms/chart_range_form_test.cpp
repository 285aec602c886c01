// The chart range form: its modeless opening and a second opening, the pan and zoom steps on a
// chart's axes of the active sheet, the refused zoom-in, and the chart named in its text box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime.hpp"
#include "support/gear_sheet.hpp"

ZEL_DECLARE_PROCEDURE(wsHobGeneration, openChartRangeForm);
ZEL_DECLARE_PROCEDURE(ChartRangeForm, showChartRangeForm);
ZEL_DECLARE_PROCEDURE(ChartRangeForm, zoomIn);

namespace zel::test {
namespace {

struct Axes {
    double xMin, xMax, yMin, yMax;
    bool operator==(const Axes&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Axes& a) {
    return os << "x " << a.xMin << ".." << a.xMax << ", y " << a.yMin << ".." << a.yMax;
}

class ChartRangeFormTest : public GearSheetTest {
protected:
    void SetUp() override {
        GearSheetTest::SetUp();
        zel_wsHobGeneration_openChartRangeForm(nullptr, 0);
        form = loaded("ChartRangeForm");
        ASSERT_NE(form, nullptr);
    }
    standin::Chart& chartOf(const char* sheetName, const char* chart = "グラフ 1") {
        return *sheet(sheetName).chartNamed(chart);
    }
    static void setAxes(standin::Chart& c, const Axes& a) {
        c.setAxisMinimum(1, a.xMin);
        c.setAxisMaximum(1, a.xMax);
        c.setAxisMinimum(2, a.yMin);
        c.setAxisMaximum(2, a.yMax);
    }
    static Axes axes(const standin::Chart& c) {
        return {c.axis(1).minimumScale, c.axis(1).maximumScale, c.axis(2).minimumScale, c.axis(2).maximumScale};
    }
    std::vector<std::string> list(const char* box) {
        std::vector<std::string> items;
        standin::Control& c = control(*form, box);
        int32_t n = 0;
        c.listCount(n);
        for (int32_t i = 0; i < n; ++i) {
            std::string item;
            c.listItem(i, 0, item);
            items.push_back(item);
        }
        return items;
    }
    standin::Form* form = nullptr;
};

TEST_F(ChartRangeFormTest, OpensModelessWithTheChartNumberAndStepOne) {
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(form->caption(), "グラフ表示範囲の調整");
    EXPECT_EQ(text(*form, "TextBox1"), "1");
    for (const char* box : {"ComboBox1", "ComboBox2"}) {
        EXPECT_EQ(list(box), (std::vector<std::string>{"0.01", "0.1", "1", "10"})) << box;
        EXPECT_EQ(text(*form, box), "1") << box;
    }
}

// A further chart button while the form is open: the same instance, the new number, four more
// entries in each list, and no second Show.
TEST_F(ChartRangeFormTest, ASecondOpeningKeepsTheOpenFormAndOnlyAppendsItsSteps) {
    enter(*form, "ComboBox1", "10");
    ZelValue two = abiInteger(2);
    zel_ChartRangeForm_showChartRangeForm(&two, 1);
    EXPECT_EQ(loaded("ChartRangeForm"), form);
    EXPECT_EQ(host->forms.shownLog, std::vector<std::string>{"ChartRangeForm"});
    EXPECT_EQ(text(*form, "TextBox1"), "2");
    EXPECT_EQ(list("ComboBox2"), (std::vector<std::string>{"0.01", "0.1", "1", "10", "0.01", "0.1", "1", "10"}));
    EXPECT_EQ(text(*form, "ComboBox1"), "1");
}

TEST_F(ChartRangeFormTest, EachButtonMovesOrScalesTheAxesByItsStep) {
    struct Case {
        const char* button;
        const char* step;  // typed into the pan or zoom list
        Axes before, after;
    } cases[] = {
        {"CommandButton_up", "1", {-5, 5, 10, 20}, {-5, 5, 11, 21}},
        {"CommandButton_down", "10", {-5, 5, 10, 20}, {-5, 5, 0, 10}},
        {"CommandButton_right", "1", {-5, 5, 10, 20}, {-4, 6, 10, 20}},
        {"CommandButton_left", "0.01", {-5, 5, 10, 20}, {-5.01, 4.99, 10, 20}},
        // a pan larger than the range: the minimum passes the old maximum
        {"CommandButton_right", "10", {-1, 1, 0, 1}, {9, 11, 0, 1}},
        {"CommandButton_zoomIn", "1", {-1.5, 1.5, 10, 20}, {-0.5, 0.5, 11, 19}},
        // the Y axis is not tested: it may end upside down
        {"CommandButton_zoomIn", "1", {-5, 5, 0, 1}, {-4, 4, 1, 0}},
        {"CommandButton_zoomOut", "10", {-5, 5, 10, 20}, {-15, 15, 0, 30}},
    };
    standin::Chart& c = chartOf("wsHobGeneration");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        setAxes(c, k.before);
        const bool zoom = std::string(k.button).find("zoom") != std::string::npos;
        enter(*form, zoom ? "ComboBox2" : "ComboBox1", k.step);
        gear().unprotect();
        gear().selectRange(*a1::parse("E7"));
        click(*form, k.button);
        const Axes got = axes(c);
        EXPECT_DOUBLE_EQ(got.xMin, k.after.xMin);
        EXPECT_DOUBLE_EQ(got.xMax, k.after.xMax);
        EXPECT_DOUBLE_EQ(got.yMin, k.after.yMin);
        EXPECT_DOUBLE_EQ(got.yMax, k.after.yMax);
        // After every completed action the sheet is protected and A1 selected.
        EXPECT_TRUE(gear().isProtected());
        EXPECT_EQ(gear().selection(), a1::parse("A1"));
    }
    // Zoom-out has no limit.
    setAxes(c, {-1, 1, -1, 1});
    enter(*form, "ComboBox2", "1");
    for (int i = 0; i < 3; ++i) click(*form, "CommandButton_zoomOut");
    EXPECT_EQ(axes(c), (Axes{-4, 4, -4, 4}));
    EXPECT_TRUE(prompts().empty());
}

TEST_F(ChartRangeFormTest, AZoomInWithoutRoomAcrossIsRefusedAndChangesNothing) {
    standin::Chart& c = chartOf("wsHobGeneration");
    setAxes(c, {-1, 1, 0, 100});
    gear().unprotect();
    gear().selectRange(*a1::parse("E7"));
    click(*form, "CommandButton_zoomIn");
    EXPECT_EQ(prompts(), std::vector<std::string>{"これ以上拡大出来ません。\r\n拡大を中止します。"});
    EXPECT_EQ(axes(c), (Axes{-1, 1, 0, 100}));
    EXPECT_FALSE(gear().isProtected());
    EXPECT_EQ(gear().selection(), a1::parse("E7"));
    // 0.00001 is the gap it needs.
    setAxes(c, {-1.000006, 1.000006, 0, 100});
    click(*form, "CommandButton_zoomIn");
    EXPECT_EQ(axes(c).xMin, -1.000006 + 1);
    EXPECT_EQ(prompts().size(), 1u);
}

// The actions work on the sheet active at the click, on the chart that TextBox1 names: its number
// or its name. A name that no chart has ends the action with nothing changed.
TEST_F(ChartRangeFormTest, TheActionsFollowTheActiveSheetAndTheChartInTheTextBox) {
    standin::Chart& radial2 = chartOf("wsChamferX", "グラフ 2");
    standin::Chart& radial1 = chartOf("wsChamferX");
    setAxes(radial1, {0, 10, 0, 10});
    setAxes(radial2, {0, 10, 0, 10});
    sheet("wsChamferX").select();
    enter(*form, "TextBox1", "2");
    click(*form, "CommandButton_up");
    EXPECT_EQ(axes(radial2), (Axes{0, 10, 1, 11}));
    EXPECT_EQ(axes(radial1), (Axes{0, 10, 0, 10}));
    EXPECT_TRUE(sheet("wsChamferX").isProtected());

    enter(*form, "TextBox1", "グラフ 1");
    click(*form, "CommandButton_right");
    EXPECT_EQ(axes(radial1), (Axes{1, 11, 0, 10}));

    for (const char* missing : {"3", "グラフ 9", ""}) {
        sheet("wsChamferX").unprotect();
        enter(*form, "TextBox1", missing);
        click(*form, "CommandButton_left");
        EXPECT_NE(core::lastEntryError().number, 0) << missing;
        EXPECT_FALSE(sheet("wsChamferX").isProtected()) << missing;
    }
    EXPECT_EQ(axes(radial1), (Axes{1, 11, 0, 10}));
    EXPECT_EQ(axes(radial2), (Axes{0, 10, 1, 11}));

    // A step that is no number ends the action before anything changes.
    enter(*form, "TextBox1", "1");
    enter(*form, "ComboBox1", "fine");
    click(*form, "CommandButton_up");
    EXPECT_EQ(core::lastEntryError().number, core::kErrTypeMismatch);
    EXPECT_EQ(axes(radial1), (Axes{1, 11, 0, 10}));
}

// The actions are entries of their own, with the chart passed in.
TEST_F(ChartRangeFormTest, AnActionEntryTakesTheChartItActsOn) {
    standin::Chart& c = chartOf("wsHobGeneration");
    setAxes(c, {-3, 3, 0, 6});
    ZelValue one = abiNumber(1);
    zel_ChartRangeForm_zoomIn(&one, 1);
    EXPECT_EQ(axes(c), (Axes{-2, 2, 1, 5}));
}

}  // namespace
}  // namespace zel::test
