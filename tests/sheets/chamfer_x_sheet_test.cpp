// The module of the radial-approach input sheet: the flank settings C15 and D15 recolouring their
// rows of the process table, the hand passed on, the option buttons following the settings and
// the flank values moved only when the chosen flank changes; the series button of the two
// charts; the chart and dialog buttons of the sheet and of its coordinate sheet.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <optional>
#include <string>
#include <vector>

#include "exports/declare.hpp"
#include "sheets/chamfer_x_sheet.hpp"
#include "sheets/make_program_sheet.hpp"
#include "support/abi_values.hpp"
#include "support/case_name.hpp"
#include "support/process_table_paint.hpp"
#include "support/fixture.hpp"
#include "zelcore/a1.hpp"

ZEL_DECLARE_PROCEDURE(wsChamferX, swapFlankValues);
ZEL_DECLARE_PROCEDURE(wsChamferX, applyFlankSelection);
ZEL_DECLARE_PROCEDURE(wsChamferX, toggleChartSeries);
ZEL_DECLARE_PROCEDURE(wsChamferX, openChartRangeForm1);
ZEL_DECLARE_PROCEDURE(wsChamferX, openChartRangeForm2);
ZEL_DECLARE_PROCEDURE(wsChamferX, fitGearChart2);
ZEL_DECLARE_PROCEDURE(wsChamferX, openSectionStepForm);
ZEL_DECLARE_PROCEDURE(wsChamferX, openPathVisibilityForm);
ZEL_DECLARE_PROCEDURE(wsChamferX, unprotectHobGenerationData);
ZEL_DECLARE_PROCEDURE(wsChamferX, eventsOn);
ZEL_DECLARE_PROCEDURE(wsChamferX, emptyMacro);
ZEL_DECLARE_PROCEDURE(wsChamferXCoordinates, openChartRangeForm);
ZEL_DECLARE_PROCEDURE(wsChamferXCoordinates, emptyMacro);

namespace zel::test {
namespace {

namespace mps = sheets::wsMakeProgram;
using host::CellValue;

constexpr const char* kMark = "○";
constexpr const char* kUnmarked = "―";
constexpr const char* kOn = "あり";
constexpr const char* kOff = "なし";

// Each cell of a row from C to P as two letters, interior and font: g green, b blue, r red,
// y grey, k black, l light grey, - never painted.
const std::string kMachinedRow = "-k -k -k gk bk bk rk rk bk bk bk bk bk rk";
const std::string kOutsideRow = "-- -- -- yl yl yl yl yl yl yl yl yl yl --";
const std::string& kUnpainted = kUnpaintedRow;

CellValue num(double x) { return CellValue::ofNumber(x); }
CellValue txt(const std::string& s) { return s.empty() ? CellValue::empty() : CellValue::ofText(s); }

class ChamferXSheetTest : public WorkbookTest {
protected:
    void SetUp() override {
        WorkbookTest::SetUp();
        // the tool numbers, the working pair and both stores hold values that tell them apart
        input().put("C6", num(11));
        input().put("D6", num(22));
        input().put("W7", num(7));
        input().put("W8", num(8));
        input().put("V15", num(115));
        input().put("V16", num(116));
        input().put("W15", num(215));
        input().put("W16", num(216));
        // both option buttons shown, as on a sheet whose two flanks were machined
        input().control("OptionButton_L")->setVisible(true);
        input().control("OptionButton_R")->setVisible(true);
        sheet("wsMenu").select();
        input().protect({});
        program().protect({});
    }
    standin::Sheet& input() { return sheet("wsChamferX"); }
    standin::Sheet& program() { return sheet("wsMakeProgram"); }

    std::string row(int64_t r) { return paintedRow(program(), r); }
    void type(const char* a1, const std::string& text) { ASSERT_EQ(input().type(a1, txt(text)), 0) << a1; }
    // A paste over C15:D15: one write, one run of the change handler.
    void paste(const std::string& left, const std::string& right) {
        const CellValue values[2] = {txt(left), txt(right)};
        ASSERT_EQ(input().write(host::CellRange{15, 3, 15, 4}, values, 1, 2), 0);
    }
    host::IControl& option(const char* name) { return *input().control(name); }
    // "L" / "R" / "-" for the option button that is on, with each button's visibility.
    std::string options() {
        std::string out;
        for (const char* name : {"OptionButton_L", "OptionButton_R"}) {
            CellValue v;
            bool shown = false;
            option(name).value(v);
            option(name).visible(shown);
            out += (v.kind == host::CellKind::Boolean && v.boolean) ? "on" : "off";
            out += shown ? "/shown " : "/hidden ";
        }
        out.pop_back();
        return out;
    }
    void choose(const char* name) { option(name).setValue(CellValue::ofBoolean(true)); }
    // W6, W7, W8 | V15, V16 | W15, W16 as numbers.
    std::vector<double> values() {
        std::vector<double> out;
        for (const char* a1 : {"W6", "W7", "W8", "V15", "V16", "W15", "W16"}) {
            const CellValue c = input().get(a1);
            out.push_back(c.kind == host::CellKind::Number ? c.number : -1);
        }
        return out;
    }
    void expectLeftSelectedProtectedEventsOn() {
        EXPECT_EQ(app().activeSheet(), &input());
        EXPECT_TRUE(input().isProtected());
        EXPECT_TRUE(app().enableEvents());
    }
    // Records the change events of the other sheets that the handler writes.
    std::vector<std::string> changes;
    void watchOtherSheets() {
        for (const char* name : {"wsChamferZ", "wsChamferB", "wsMakeProgram"})
            sheet(name).onChange = [this](standin::Sheet& s, const host::CellRange& r) {
                changes.push_back(s.codeName() + "!" + a1::format(r));
            };
    }
};

// One flank setting typed with the process chosen or not: exactly that flank's row is painted,
// by "あり" in the scheme's colours and by anything else grey; an unchosen process paints nothing.
struct RecolourCase {
    const char* name;
    const char* mark;
    const char* cell;
    const char* text;
    std::string row9, row10;
};
const RecolourCase kRecolourCases[] = {
    {"left machined", kMark, "C15", kOn, kMachinedRow, kUnpainted},
    {"left not machined", kMark, "C15", kOff, kOutsideRow, kUnpainted},
    {"right machined", kMark, "D15", kOn, kUnpainted, kMachinedRow},
    {"right cleared greys the row", kMark, "D15", "", kUnpainted, kOutsideRow},
    {"a stray text greys the row", kMark, "C15", "有り", kOutsideRow, kUnpainted},
    {"process not chosen", kUnmarked, "C15", kOn, kUnpainted, kUnpainted},
    {"process mark empty", "", "D15", kOff, kUnpainted, kUnpainted},
};

class ChamferXFlankSetting : public ChamferXSheetTest, public ::testing::WithParamInterface<RecolourCase> {};

TEST_P(ChamferXFlankSetting, RecoloursExactlyItsRowWhenTheProcessIsChosen) {
    const RecolourCase& c = GetParam();
    program().put("B9", txt(c.mark));
    type(c.cell, c.text);
    EXPECT_EQ(row(9), c.row9);
    EXPECT_EQ(row(10), c.row10);
    for (int64_t r : {5, 6, 8, 11, 12, 13}) EXPECT_EQ(row(r), kUnpainted) << "row " << r;
    EXPECT_TRUE(program().isProtected());
    expectLeftSelectedProtectedEventsOn();
    EXPECT_TRUE(host->dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Settings, ChamferXFlankSetting, ::testing::ValuesIn(kRecolourCases), ByCaseName{});

TEST_F(ChamferXSheetTest, APasteOverBothSettingsPaintsBothRows) {
    program().put("B9", txt(kMark));
    paste(kOn, kOff);
    EXPECT_EQ(row(9), kMachinedRow);
    EXPECT_EQ(row(10), kOutsideRow);
    EXPECT_EQ(options(), "on/shown off/hidden");
    expectLeftSelectedProtectedEventsOn();
}

TEST_F(ChamferXSheetTest, TheHandGoesToTheOtherSheetsWhateverTheMarkWithoutTheirHandlers) {
    watchOtherSheets();
    for (const char* name : {"wsChamferZ", "wsChamferB"}) sheet(name).protect({});
    program().put("B9", txt(kUnmarked));
    type("C3", "LH");
    for (const char* name : {"wsChamferZ", "wsChamferX", "wsChamferB"})
        EXPECT_EQ(sheet(name).get("C3"), txt("LH")) << name;
    EXPECT_EQ(program().get("E15"), txt("LH"));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(row(9), kUnpainted);
    expectLeftSelectedProtectedEventsOn();
    // a number typed as the hand goes on as its text
    input().type("C3", num(5));
    EXPECT_EQ(sheet("wsChamferB").get("C3"), txt("5"));
}

TEST_F(ChamferXSheetTest, ACellTheHandlerDoesNotWatchChangesNothingElse) {
    program().put("B9", txt(kMark));
    choose("OptionButton_L");
    const auto before = values();
    const auto programCells = program().filledCells();
    type("C16", "30");
    EXPECT_EQ(row(9), kUnpainted);
    EXPECT_EQ(program().filledCells(), programCells);
    EXPECT_EQ(values(), before);
    EXPECT_EQ(options(), "on/shown off/shown");
    expectLeftSelectedProtectedEventsOn();
}

// The option buttons follow the two settings: one machined flank alone is chosen, both keep the
// user's choice, neither hides both.
struct OptionCase {
    const char* name;
    const char* left;
    const char* right;
    const char* chosenBefore;  // the option on before the change
    std::string options;
};
const OptionCase kOptionCases[] = {
    {"both machined keep the right choice", kOn, kOn, "OptionButton_R", "off/shown on/shown"},
    {"both machined keep no choice", kOn, kOn, nullptr, "off/shown off/shown"},
    {"left alone machined is chosen", kOn, kOff, "OptionButton_R", "on/shown off/hidden"},
    {"right alone machined is chosen", kOff, kOn, "OptionButton_L", "off/hidden on/shown"},
    {"neither set hides both", "", "", "OptionButton_L", "off/hidden off/hidden"},
    {"a stray right text is not machined", kOn, "ARI", nullptr, "on/shown off/hidden"},
};

class ChamferXOptionButtons : public ChamferXSheetTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(ChamferXOptionButtons, FollowTheTwoSettings) {
    const OptionCase& c = GetParam();
    input().put("C15", txt(c.left));
    if (c.chosenBefore) choose(c.chosenBefore);
    type("D15", c.right);
    EXPECT_EQ(options(), c.options);
    expectLeftSelectedProtectedEventsOn();
}

INSTANTIATE_TEST_SUITE_P(Settings, ChamferXOptionButtons, ::testing::ValuesIn(kOptionCases), ByCaseName{});

// Choosing the other flank saves the working pair into the store of the flank chosen before and
// loads the newly chosen flank's store, once; re-entering a setting that keeps the choice, or a
// paste over both settings, moves nothing more.
TEST_F(ChamferXSheetTest, ChoosingTheOtherFlankSwapsTheValuesOnceAndReenteringChangesNothing) {
    input().put("C15", txt(kOn));
    choose("OptionButton_L");
    type("D15", kOff);  // left alone: still the left flank, nothing moves
    const std::vector<double> start = {-1, 7, 8, 115, 116, 215, 216};
    EXPECT_EQ(values(), start);

    type("C15", kOff);
    type("D15", kOn);  // the right flank chosen: left's pair saved, right's loaded
    const std::vector<double> right = {22, 215, 216, 7, 8, 215, 216};
    EXPECT_EQ(options(), "off/hidden on/shown");
    EXPECT_EQ(values(), right);

    type("D15", kOn);  // the same choice again
    EXPECT_EQ(values(), right);
    type("C15", kOn);  // both machined: the choice stays right
    EXPECT_EQ(values(), right);
    EXPECT_EQ(options(), "off/shown on/shown");

    input().put("W7", num(70));  // the working pair edited meanwhile
    paste(kOn, kOff);            // back to the left flank, the handler's selection running twice
    const std::vector<double> left = {11, 7, 8, 7, 8, 70, 216};
    EXPECT_EQ(options(), "on/shown off/hidden");
    EXPECT_EQ(values(), left);
    paste(kOn, kOff);
    EXPECT_EQ(values(), left);
    expectLeftSelectedProtectedEventsOn();
}

// With neither flank machined for a while, the working pair keeps the values of the flank chosen
// last: choosing that flank again moves nothing, choosing the other one swaps.
TEST_F(ChamferXSheetTest, AChoiceAfterNoFlankSwapsOnlyWhenTheFlankDiffers) {
    input().put("C15", txt(kOn));
    choose("OptionButton_L");
    type("D15", kOff);
    type("C15", kOff);  // neither: both buttons off and hidden
    EXPECT_EQ(options(), "off/hidden off/hidden");
    const std::vector<double> start = {-1, 7, 8, 115, 116, 215, 216};
    EXPECT_EQ(values(), start);
    type("C15", kOn);  // the left flank again
    EXPECT_EQ(values(), start);

    type("C15", kOff);
    type("D15", kOn);  // now the right flank: one swap
    EXPECT_EQ(values(), (std::vector<double>{22, 215, 216, 7, 8, 215, 216}));
    EXPECT_EQ(sheets::wsChamferX::workingFlank(), layout::Side::Right);
}

// The swap through its own entry does not ask which flank was chosen before: run with the choice
// unchanged it writes the working pair into the other flank's store and loads the chosen one's.
TEST_F(ChamferXSheetTest, TheSwapEntryMovesThePairsByTheOptionThatIsOn) {
    app().setEnableEvents(false);
    choose("OptionButton_L");
    zel_wsChamferX_swapFlankValues(nullptr, 0);
    EXPECT_EQ(values(), (std::vector<double>{11, 115, 116, 115, 116, 7, 8}));
    EXPECT_TRUE(app().enableEvents());
    EXPECT_TRUE(input().isProtected());

    choose("OptionButton_R");
    zel_wsChamferX_swapFlankValues(nullptr, 0);
    EXPECT_EQ(values(), (std::vector<double>{22, 7, 8, 115, 116, 7, 8}));

    // neither on: nothing is copied, events and protection are still set
    option("OptionButton_R").setValue(CellValue::ofBoolean(false));
    input().unprotect();
    app().setEnableEvents(false);
    const auto before = values();
    zel_wsChamferX_swapFlankValues(nullptr, 0);
    EXPECT_EQ(values(), before);
    EXPECT_TRUE(app().enableEvents());
    EXPECT_TRUE(input().isProtected());
}

// A job load writes the settings with events off; the sync then shows the loaded choice on the
// option buttons and moves no value, and the next change of the choice swaps from that flank.
TEST_F(ChamferXSheetTest, TheSyncAfterALoadSetsTheButtonsWithoutMovingValues) {
    choose("OptionButton_L");
    app().setEnableEvents(false);
    input().put("C15", txt(kOff));
    input().put("D15", txt(kOn));
    input().unprotect();
    const auto before = values();
    sheets::wsChamferX::syncFlankOptionButtons();
    EXPECT_EQ(options(), "off/hidden on/shown");
    EXPECT_EQ(values(), before);
    EXPECT_FALSE(app().enableEvents());
    EXPECT_FALSE(input().isProtected());
    EXPECT_EQ(sheets::wsChamferX::workingFlank(), layout::Side::Right);

    app().setEnableEvents(true);
    type("C15", kOn);
    type("D15", kOff);  // from the loaded right flank to the left: one swap
    EXPECT_EQ(values(), (std::vector<double>{11, 115, 116, 115, 116, 7, 8}));
}

TEST_F(ChamferXSheetTest, AnErrorInTheHandlerLeavesEventsOffUntilEventsOn) {
    program().put("B9", CellValue::ofError(2042));
    type("C15", kOn);
    EXPECT_TRUE(app().enableEvents());  // turned back on by the failed run's end
    EXPECT_FALSE(input().isProtected());
    zel_wsChamferX_eventsOn(nullptr, 0);
    EXPECT_TRUE(app().enableEvents());
}

// Series 6 of both charts, each flipped by its own state; two presses restore both, and the
// sheet ends protected.
TEST_F(ChamferXSheetTest, TheSeriesButtonFlipsSeriesSixOfEachChartByItsOwnState) {
    input().select();
    auto& flanks = *input().chartNamed("グラフ 1");
    auto& section = *input().chartNamed("グラフ 2");
    section.setSeriesFiltered(6, true);
    zel_wsChamferX_toggleChartSeries(nullptr, 0);
    EXPECT_TRUE(flanks.series(6)->filtered);
    EXPECT_FALSE(section.series(6)->filtered);
    EXPECT_TRUE(input().isProtected());
    zel_wsChamferX_toggleChartSeries(nullptr, 0);
    EXPECT_FALSE(flanks.series(6)->filtered);
    EXPECT_TRUE(section.series(6)->filtered);
    EXPECT_TRUE(input().isProtected());
    for (int32_t n = 1; n <= flanks.seriesCount(); ++n) {
        if (n == 6) continue;
        EXPECT_FALSE(flanks.series(n)->filtered || section.series(n)->filtered) << "series " << n;
    }

    // a sheet without the second chart: the first is flipped, the sheet stays unprotected
    sheet("wsChamferXCoordinates").setVisible(-1);
    sheet("wsChamferXCoordinates").select();
    sheet("wsChamferXCoordinates").protect({});
    zel_wsChamferX_toggleChartSeries(nullptr, 0);
    EXPECT_TRUE(sheet("wsChamferXCoordinates").chartNamed("グラフ 1")->series(6)->filtered);
    EXPECT_FALSE(sheet("wsChamferXCoordinates").isProtected());
}

TEST_F(ChamferXSheetTest, TheChartAndDialogButtons) {
    input().select();
    zel_wsChamferX_openChartRangeForm2(nullptr, 0);
    standin::Form* range = host->forms.loaded("ChartRangeForm");
    ASSERT_NE(range, nullptr);
    EXPECT_TRUE(range->isVisible());
    EXPECT_FALSE(range->isModal());
    std::string chart;
    range->controlNamed("TextBox1")->text(chart);
    EXPECT_EQ(chart, "2");
    zel_wsChamferX_openChartRangeForm1(nullptr, 0);
    range->controlNamed("TextBox1")->text(chart);
    EXPECT_EQ(chart, "1");
    sheet("wsChamferXCoordinates").select();
    range->controlNamed("TextBox1")->setText("x");
    zel_wsChamferXCoordinates_openChartRangeForm(nullptr, 0);
    range->controlNamed("TextBox1")->text(chart);
    EXPECT_EQ(chart, "1");

    // the gear window on the second chart of the input sheet
    putSampleGear();
    input().select();
    auto& section = *input().chartNamed("グラフ 2");
    const double before = section.axis(2).maximumScale;
    zel_wsChamferX_fitGearChart2(nullptr, 0);
    EXPECT_NE(section.axis(2).maximumScale, before);

    using Entry = void (*)(const ZelValue*, int32_t);
    for (auto [open, name] :
         {std::pair<Entry, const char*>{zel_wsChamferX_openSectionStepForm, "SectionStepForm"},
          std::pair<Entry, const char*>{zel_wsChamferX_openPathVisibilityForm, "PathVisibilityForm"}}) {
        open(nullptr, 0);
        standin::Form* f = host->forms.loaded(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_TRUE(f->isVisible()) << name;
        EXPECT_FALSE(f->isModal()) << name;
    }

    sheet("wsHobGenerationData").protect({});
    zel_wsChamferX_unprotectHobGenerationData(nullptr, 0);
    EXPECT_FALSE(sheet("wsHobGenerationData").isProtected());

    const auto cells = input().filledCells();
    zel_wsChamferX_emptyMacro(nullptr, 0);
    zel_wsChamferXCoordinates_emptyMacro(nullptr, 0);
    EXPECT_EQ(input().filledCells(), cells);
    EXPECT_TRUE(host->dialogs.shown.empty());
}

}  // namespace
}  // namespace zel::test
