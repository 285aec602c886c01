// The path visibility dialog: its captions from the flank chart, and each button showing or
// hiding its kind of path series for both flanks on the flank chart (and, for the first two, on
// the section chart) by the state of its left-flank series.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "exports/declare.hpp"
#include "support/case_name.hpp"
#include "support/fixture.hpp"

ZEL_DECLARE_PROCEDURE(wsChamferX, openPathVisibilityForm);

namespace zel::test {
namespace {

class PathVisibilityFormTest : public WorkbookTest {
protected:
    standin::Chart& chart(const char* name) { return *sheet("wsChamferX").chartNamed(name); }
    // The hidden series of both charts, as "1:n" and "2:n".
    std::set<std::string> hidden() {
        std::set<std::string> out;
        for (auto [tag, name] : {std::pair{"1:", "グラフ 1"}, std::pair{"2:", "グラフ 2"}}) {
            standin::Chart& c = chart(name);
            for (int32_t n = 1; n <= c.seriesCount(); ++n)
                if (c.series(n)->filtered) out.insert(tag + std::to_string(n));
        }
        return out;
    }
    void hide(const char* name, std::vector<int32_t> series) {
        for (int32_t n : series) chart(name).setSeriesFiltered(n, true);
    }
    standin::Form& open() {
        zel_wsChamferX_openPathVisibilityForm(nullptr, 0);
        standin::Form* f = host->forms.loaded("PathVisibilityForm");
        if (!f) throw std::runtime_error("the form is not open");
        return *f;
    }
    static std::vector<std::string> captions(standin::Form& f) {
        std::vector<std::string> out;
        for (int k = 1; k <= 4; ++k) {
            std::string c;
            f.controlNamed("CommandButton" + std::to_string(k))->caption(c);
            out.push_back(c);
        }
        return out;
    }
    static void click(standin::Form& f, int k) { f.controlNamed("CommandButton" + std::to_string(k))->click(); }
};

TEST_F(PathVisibilityFormTest, TheCaptionsTellWhatAClickWillDoByTheLeftFlankSeries) {
    hide("グラフ 1", {10, 13, 16});  // the right flank's series do not count
    standin::Form& f = open();
    EXPECT_EQ(f.caption(), "パスの表示/非表示");
    EXPECT_EQ(captions(f), (std::vector<std::string>{"非表示", "表示", "非表示", "非表示"}));
}

// Each button sets its whole group to the opposite of its state series; partners that differ
// come back into step, and the other chart's series and the other groups stay as they were.
struct ButtonCase {
    const char* name;
    int button;
    std::vector<int32_t> hiddenOnFlankChart, hiddenOnSectionChart;  // before the click
    std::set<std::string> after;
    std::string caption;
};
const ButtonCase kButtonCases[] = {
    // 9 hidden, 13 shown: all four shown
    {"button 1 with its state series hidden shows its group", 1, {9, 10}, {}, {"1:10"}, "非表示"},
    {"button 1 with its state series shown hides its group", 1, {13}, {11}, {"1:9", "1:13", "2:9", "2:11"}, "表示"},
    {"button 2 hides its group on both charts", 2, {}, {12}, {"1:10", "1:14", "2:10", "2:12"}, "表示"},
    // the section chart untouched
    {"button 3 shows its group on the flank chart only", 3, {11, 15}, {11, 15}, {"2:11", "2:15"}, "非表示"},
    {"button 4 hides its group on the flank chart", 4, {}, {}, {"1:12", "1:16"}, "表示"},
};

class PathVisibilityButton : public PathVisibilityFormTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PathVisibilityButton, SetsItsGroupOnBothChartsByItsStateSeries) {
    const ButtonCase& c = GetParam();
    hide("グラフ 1", c.hiddenOnFlankChart);
    hide("グラフ 2", c.hiddenOnSectionChart);
    sheet("wsMenu").select();  // the charts of wsChamferX, whatever sheet is active
    sheet("wsChamferX").protect({});
    standin::Form& f = open();
    click(f, c.button);
    EXPECT_EQ(hidden(), c.after);
    std::string caption;
    f.controlNamed("CommandButton" + std::to_string(c.button))->caption(caption);
    EXPECT_EQ(caption, c.caption);
    EXPECT_TRUE(sheet("wsChamferX").isProtected());
    EXPECT_EQ(app().activeSheet(), &sheet("wsMenu"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, PathVisibilityButton, ::testing::ValuesIn(kButtonCases), ByCaseName{});

TEST_F(PathVisibilityFormTest, TwoClicksOfAButtonInStepRestoreItsSeries) {
    hide("グラフ 1", {10, 14});
    hide("グラフ 2", {10, 12});
    const auto before = hidden();
    standin::Form& f = open();
    for (int k = 1; k <= 4; ++k) {
        click(f, k);
        EXPECT_NE(hidden(), before) << "button " << k;
        click(f, k);
        EXPECT_EQ(hidden(), before) << "button " << k;
    }
    EXPECT_EQ(captions(f), (std::vector<std::string>{"非表示", "表示", "非表示", "非表示"}));
}

}  // namespace
}  // namespace zel::test
