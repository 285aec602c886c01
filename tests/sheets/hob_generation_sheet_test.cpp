// The gear/hob sheet's module: the relabelling of the tooth-thickness rows by its change handler,
// the suggested hob values with their nested change handlers, the openers of the other sheets,
// the chart switches and fit, and the measuring circles.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <optional>
#include <string>
#include <vector>

#include "core/runtime.hpp"
#include "sheets/hob_generation_sheet.hpp"
#include "support/gear_sheet.hpp"

// Each declaration makes an entry named zel_wsHobGeneration_ plus the name callable from the
// tests, as the presses below call them.
ZEL_DECLARE_PROCEDURE(wsHobGeneration, takeSuggestedHobValues);
ZEL_DECLARE_PROCEDURE(wsHobGeneration, copyToHobProfileCheck);
ZEL_DECLARE_PROCEDURE(wsHobGeneration, openGearDataConversion);
ZEL_DECLARE_PROCEDURE(wsHobGeneration, openThicknessConversion);
ZEL_DECLARE_PROCEDURE(wsHobGeneration, openHobProfileForm);
ZEL_DECLARE_PROCEDURE(wsHobGeneration, refreshHobMeasurement);
ZEL_DECLARE_PROCEDURE(wsHobGeneration, fitGearChart);
ZEL_DECLARE_PROCEDURE(wsHobGeneration, switchRackAndProfileSeries);
ZEL_DECLARE_PROCEDURE(wsHobGeneration, switchSeriesGroups);
ZEL_DECLARE_PROCEDURE(wsHobGeneration, toggleChartSeries);
ZEL_DECLARE_PROCEDURE(wsHobGeneration, unprotectHobGenerationData);
// isIntersecting is called with two text arguments and an out value, which receives a boolean.
ZEL_DECLARE_FUNCTION(wsHobGeneration, isIntersecting);

namespace zel::test {
namespace {

namespace hgs = sheets::wsHobGeneration;

// Colours are packed as red + green * 256 + blue * 65536, so kGrey is 166 in every channel: 166 +
// 42496 + 10878976 = 10921638.
constexpr int32_t kGrey = 166 + 166 * 256 + 166 * 65536;
// By the same packing kPink is 230 + 47104 + 11993088 = 12040422, which is what interiorColor
// reports for C12 after an OBD or span relabel.
constexpr int32_t kPink = 230 + 184 * 256 + 183 * 65536;
constexpr int32_t kBlack = 0;
constexpr int32_t kContinuous = 1;
// These are compared with borderLineStyle as the sheet reports it: kNone is what a diagonal reads
// as after the OBD and span kinds, kContinuous after the two profile-shift kinds.
constexpr int32_t kNone = -4142;
constexpr int32_t kDiagonalDown = 5;

// Entries take an argument array and a count, and the buttons pass neither, so a press is a call
// with nullptr and 0.
void press(void (*entry)(const ZelValue*, int32_t)) { entry(nullptr, 0); }

// The fixture adds readers over the gear sheet: shown() gathers everything the relabel rule
// touches into one comparable value, and chart() and seriesShown() read the sheet's chart.
class HobGenerationSheetTest : public GearSheetTest {
protected:
    // visible() writes into the reference it is given rather than returning a value, hence the
    // local v.
    bool obdButtonVisible() {
        bool v = false;
        gear().control("CommandButton_obdOnOff")->visible(v);
        return v;
    }
    // What the relabelling shows: B10, B11, B12, C12's fill and font, the diagonal lines of C12 and
    // B12, the ball button.
    struct Shown {
        std::string b10, b11, b12;
        std::optional<int32_t> fill, font, lineC12, lineB12;
        bool button;
        // The defaulted equality compares all eight fields, so one EXPECT_EQ checks the whole
        // relabelled state for a kind.
        bool operator==(const Shown&) const = default;
    };
    // Cells are given as row and column, so (12, 3) is C12 and (12, 2) is B12.
    Shown shown() {
        return {gear().get("B10").text,
                gear().get("B11").text,
                gear().get("B12").text,
                gear().interiorColor(12, 3),
                gear().fontColor(12, 3),
                gear().borderLineStyle(12, 3, kDiagonalDown),
                gear().borderLineStyle(12, 2, kDiagonalDown),
                obdButtonVisible()};
    }
    // The chart is looked up by name on each call, so every check reads it as it stands after the
    // last press.
    standin::Chart& chart() { return *gear().chartNamed("グラフ 1"); }
    // A series counts as shown when it is not filtered; series numbers start at 1, as the loops
    // below use them.
    bool seriesShown(int32_t n) { return !chart().series(n)->filtered; }
};

// ---- the change handler and the relabel rule -------------------------------------------------------

TEST_F(HobGenerationSheetTest, TypingAKindRelabelsTheThicknessRowsByTheKind) {
    // The two profile-shift kinds differ only in their labels: grey fill and font, with continuous
    // diagonals and an empty B12. OBD and span turn C12 pink with a black font and drop the lines,
    // and only OBD shows the ball button.
    const Shown normal{
        " 歯直転位係数（歯切時）", " 歯直転位係数（完成）", "", kGrey, kGrey, kContinuous, kContinuous, false};
    const Shown transverse{
        " 軸直転位係数（歯切時）", " 軸直転位係数（完成）", "", kGrey, kGrey, kContinuous, kContinuous, false};
    const Shown overBall{"OBD（歯切時）", "OBD（完成）", "ﾎﾞｰﾙ径", kPink, kBlack, kNone, kNone, true};
    const Shown span{
        " ﾏﾀｷﾞ歯厚  （歯切時）", " ﾏﾀｷﾞ歯厚  （完成）", "　　 ﾏﾀｷﾞ枚数", kPink, kBlack, kNone, kNone, false};
    struct Case {
        const char* kind;
        const Shown& expected;
    };
    // OBD first, then the normal profile shift: the button hides again, the lines come back.
    for (const Case& c : {Case{"OBD", overBall}, Case{"歯直転位係数", normal}, Case{"ﾏﾀｷﾞ歯厚", span},
                          Case{"軸直転位係数", transverse}, Case{"OBD", overBall}}) {
        // type goes through the sheet's change handler, unlike put; a result of 0 means the
        // handler ended without an entry error.
        ASSERT_EQ(gear().type("C9", txt(c.kind)), 0) << c.kind;
        EXPECT_EQ(shown(), c.expected) << c.kind;
        // After each relabel the handler must have protected the sheet again and turned events
        // back on.
        EXPECT_TRUE(gear().isProtected()) << c.kind;
        EXPECT_TRUE(app().enableEvents()) << c.kind;
    }
    // A kind the sheet does not relabel for, an empty cell and a half-width / full-width variant
    // leave everything as the last known kind set it.
    for (const char* other : {"ﾋﾟｯﾁ円上円弧歯厚", "", "ＯＢＤ", "obd"}) {
        // The result is not checked here; only the display left unchanged from the last OBD
        // matters.
        gear().type("C9", txt(other));
        EXPECT_EQ(shown(), overBall) << other;
    }
}

TEST_F(HobGenerationSheetTest, OnlyAChangeThatTouchesC9Relabels) {
    gear().type("C9", txt("OBD"));
    gear().put("B10", txt("mine"));
    // The sheet is unprotected first, so the check afterwards shows the handler protects it again
    // even when it relabels nothing.
    gear().unprotect();
    // C10 alone: nothing relabelled, but the sheet ends protected all the same.
    gear().type("C10", num(1));
    EXPECT_EQ(gear().get("B10").text, "mine");
    EXPECT_TRUE(gear().isProtected());

    // A block pasted over C5:C14 relabels by its new C9.
    gear().unprotect();
    // The fifth of the ten values lands in C9, so the pasted range covers C9 and the handler
    // relabels for span.
    host::CellValue block[10] = {num(20), num(2), num(20), num(0),  txt("ﾏﾀｷﾞ歯厚"),
                                 num(0),  num(0), num(3),  num(44), num(0)};
    // write takes the range, the values, then rows and columns: ten rows by one column.
    ASSERT_EQ(gear().write(*a1::parse("C5:C14"), block, 10, 1), 0);
    EXPECT_EQ(gear().get("B10").text, " ﾏﾀｷﾞ歯厚  （歯切時）");
    EXPECT_TRUE(gear().isProtected());
}

// The handler has no error handling of its own: an error value in C9 ends it after it turned events
// off and unprotected the sheet; eventsOn is the way back.
TEST_F(HobGenerationSheetTest, AnErrorValueInC9LeavesTheSheetUnprotectedAndEventsOn) {
    gear().type("C9", host::CellValue::ofError(2042));
    EXPECT_TRUE(app().enableEvents());  // turned back on by the failed run's end
    EXPECT_FALSE(gear().isProtected());
    // The runtime keeps the entry's error after the call returns, so the type mismatch can be read
    // here.
    EXPECT_EQ(core::lastEntryError().number, core::kErrTypeMismatch);
}

// The conversion sheet applies the rule itself, with events off and the sheet unprotected.
TEST_F(HobGenerationSheetTest, TheRelabelRuleIsOneSharedOperation) {
    // Events off and the sheet unprotected set up the state the conversion sheet gives the rule
    // before calling it directly.
    app().setEnableEvents(false);
    gear().unprotect();
    hgs::relabelThicknessRows(layout::hob_generation::ThicknessKind::Span);
    EXPECT_EQ(gear().get("B12").text, "　　 ﾏﾀｷﾞ枚数");
    // PitchArc is a kind the rule does not relabel for, so B12 keeps the span text written just
    // before.
    hgs::relabelThicknessRows(layout::hob_generation::ThicknessKind::PitchArc);
    EXPECT_EQ(gear().get("B12").text, "　　 ﾏﾀｷﾞ枚数");
}

TEST_F(HobGenerationSheetTest, IsIntersectingTellsWhetherTwoRangesShareACell) {
    struct Case {
        const char *a, *b;
        bool expected;
    } cases[] = {{"C9", "C9", true},   {"C5:C14", "C9", true},   {"A1:B20", "C9", false},
                 {"C10", "C9", false}, {"B8:D8", "C8:C9", true}, {"$C$9", "c9", true}};
    for (const auto& c : cases) {
        ZelValue args[2] = {abiText(c.a), abiText(c.b)};
        ZelValue out{};
        // The boolean comes back in out, with a nonzero code for true.
        zel_wsHobGeneration_isIntersecting(&out, args, 2);
        ASSERT_EQ(out.kind, ZEL_BOOLEAN) << c.a << " " << c.b;
        EXPECT_EQ(out.code != 0, c.expected) << c.a << " " << c.b;
    }
}

// ---- suggested hob values ------------------------------------------------------------------------

TEST_F(HobGenerationSheetTest, SuggestedValuesWriteSixCellsEachRunningTheChangeHandler) {
    struct Case {
        double f22, mn, c22;
    } cases[] = {
        {1.0, 2.5, 0.75},         // limited to 0.3 mn
        {0.123456, 3.0, 0.1234},  // rounded down to 4 decimals
        {1.0, 3.0, 0.9},          // 0.3 * 3 is 0.8999999999999999: 15 digits first, then down
    };
    for (const auto& c : cases) {
        // Every case resets all four suggestions and the flags, so only F22 and the module in C6
        // vary between cases.
        gear().put("F19", num(2.5));
        gear().put("F20", num(3.14159265358979));
        gear().put("F21", num(5.0));
        gear().put("F22", num(c.f22));
        gear().put("C6", num(c.mn));
        for (const char* flag : {"C23", "C26"}) gear().put(flag, txt("あり"));
        for (const char* kept : {"C24", "C25", "C27", "C28", "C29"}) gear().put(kept, num(7));
        // The selection starts away from A1, so the check at the end shows the entry selects A1
        // itself.
        gear().selectRange(*a1::parse("D4"));
        changes.clear();
        // Each write by the entry reaches the watcher, so changes lists the six cells in write
        // order. The five kept cells must never appear.
        watchGearChanges();
        press(zel_wsHobGeneration_takeSuggestedHobValues);
        EXPECT_EQ(changes, (std::vector<std::string>{"C19", "C20", "C21", "C22", "C23", "C26"}));
        EXPECT_EQ(at("C19"), num(2.5));
        EXPECT_EQ(at("C20"), num(3.14159265358979));
        EXPECT_EQ(at("C21"), num(5.0));
        // Traces: 1.0 at mn 2.5 is capped at 0.3 * 2.5 = 0.75. Also, 0.123456 is below the cap of
        // 0.9 and is cut down to 0.1234.
        EXPECT_EQ(at("C22"), num(c.c22)) << c.f22 << " at mn " << c.mn;
        EXPECT_EQ(at("C23"), txt("なし"));
        EXPECT_EQ(at("C26"), txt("なし"));
        for (const char* kept : {"C24", "C25", "C27", "C28", "C29"}) EXPECT_EQ(at(kept), num(7)) << kept;
        EXPECT_EQ(gear().selection(), a1::parse("A1"));
        EXPECT_TRUE(gear().isProtected());
        EXPECT_TRUE(app().enableEvents());
        // The watch hook is dropped and the library's handlers are bound again, so each case
        // starts with the same handlers.
        gear().onChange = nullptr;
        bindLibraryEvents();
    }
}

// A suggestion that is no number, empty or not above 0 is no hob: refused by its cell, before
// anything is written.
TEST_F(HobGenerationSheetTest, ASuggestedValueThatIsNotAPositiveNumberWritesNothing) {
    struct Case {
        const char* cell;
        host::CellValue value;
        std::string cause;
    } cases[] = {
        {"F20", txt("-"),
         "ホブ創成図のセルF20「-」を数値として読めません。\r\nセルF20には正の数値を入力してください。"},
        {"F19", host::CellValue{}, "ホブ創成図のセルF19が空欄です。\r\nセルF19には正の数値を入力してください。"},
        {"F21", num(0),
         "ホブ創成図のセルF21「0」は正の数値ではありません。\r\nセルF21には正の数値を入力してください。"},
        {"F22", num(-0.5),
         "ホブ創成図のセルF22「-0.5」は正の数値ではありません。\r\nセルF22には正の数値を入力してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        host->dialogs.shown.clear();
        // All four suggestions are made valid each time and only the case's cell is then spoiled,
        // so each prompt names exactly one cell.
        gear().put("F19", num(2.5));
        gear().put("F20", num(3.14159265358979));
        gear().put("F21", num(5.0));
        gear().put("F22", num(0.5));
        gear().put(c.cell, c.value);
        // C19 holds 1 beforehand. Its still holding 1 afterwards, with C21 and C23 still empty,
        // shows the refusal came before the first write.
        gear().put("C19", num(1));
        press(zel_wsHobGeneration_takeSuggestedHobValues);
        EXPECT_EQ(at("C19"), num(1));
        EXPECT_TRUE(at("C21").isEmpty());
        EXPECT_TRUE(at("C23").isEmpty());
        // A refusal is shown as a dialog and the entry then returns normally, so no entry error is
        // recorded.
        EXPECT_EQ(core::lastEntryError().number, 0);
        ASSERT_EQ(host->dialogs.shown.size(), 1u);
        // The prompt is the cell's cause followed by the stop line.
        EXPECT_EQ(host->dialogs.shown[0].prompt, c.cause + "\r\n計算を中止します。");
    }
}

// ---- openers -------------------------------------------------------------------------------------

TEST_F(HobGenerationSheetTest, TheHobDataGoToTheProfileCheckSheetAsTheyStand) {
    auto& check = sheet("wsHobProfileCheck");
    // The sheet is hidden first, so reading -1 afterwards shows the entry made it visible.
    check.setVisible(0);
    const char* cells[] = {"C6", "C7", "C19", "C20", "C21", "C22", "C23", "C24", "C25", "C26", "C27", "C28", "C29"};
    // The loop starts at index 2, so C6 and C7 keep what the fixture put there. The other eleven
    // get 0.2 to 1.2 before C23, C26 and C28 are overwritten with text and an empty value.
    for (int i = 2; i < 13; ++i) gear().put(cells[i], num(i / 10.0));
    gear().put("C23", txt("あり"));
    gear().put("C26", txt("なし"));
    gear().put("C28", host::CellValue{});
    press(zel_wsHobGeneration_copyToHobProfileCheck);
    // The thirteen cells go in order to D5:D17, so C6 lands in D5 and C29 in D17, with text and
    // empty cells copied as they are.
    for (int i = 0; i < 13; ++i) {
        const std::string d = "D" + std::to_string(5 + i);
        EXPECT_EQ(check.get(d), gear().get(cells[i])) << d;
    }
    EXPECT_EQ(check.visible(), -1);
    EXPECT_EQ(app().activeSheet(), &check);
    EXPECT_EQ(check.selection(), a1::parse("A1"));
}

TEST_F(HobGenerationSheetTest, TheConversionSheetsOpenAtA1TheThicknessOneWithTheKind) {
    auto& thickness = sheet("wsThicknessConversion");
    auto& gearData = sheet("wsGearDataConversion");
    thickness.setVisible(0);
    gearData.setVisible(0);
    std::vector<std::string> seenTargets;
    // The hook records each range the thickness sheet sees changed. A single F20 shows the kind
    // arrives in one write that reaches that sheet's handler.
    thickness.onChange = [&](standin::Sheet&, const host::CellRange& r) { seenTargets.push_back(a1::format(r)); };
    gear().put("C9", txt("ﾏﾀｷﾞ歯厚"));
    press(zel_wsHobGeneration_openThicknessConversion);
    EXPECT_EQ(thickness.get("F20"), txt("ﾏﾀｷﾞ歯厚"));
    EXPECT_EQ(seenTargets, std::vector<std::string>{"F20"});
    EXPECT_EQ(app().activeSheet(), &thickness);
    EXPECT_EQ(thickness.selection(), a1::parse("A1"));

    // The gear-data opener is pressed with the thickness sheet still active and must still
    // activate its own sheet at A1.
    press(zel_wsHobGeneration_openGearDataConversion);
    EXPECT_EQ(gearData.visible(), -1);
    EXPECT_EQ(app().activeSheet(), &gearData);
    EXPECT_EQ(gearData.selection(), a1::parse("A1"));
}

TEST_F(HobGenerationSheetTest, TheHobProfileFormOpensWithTheActiveSheetsModuleAndAngle) {
    gear().put("C6", num(2.5));
    gear().put("C7", num(14.5));
    std::string mn, alpha;
    // The captions are read inside the modal callback, while the form is up.
    whileModal([&](standin::Form& f) {
        mn = caption(f, "Label_mn");
        alpha = caption(f, "Label_alpha");
    });
    press(zel_wsHobGeneration_openHobProfileForm);
    EXPECT_EQ(mn, "2.5");
    EXPECT_EQ(alpha, "14.5");
    EXPECT_EQ(host->forms.shownLog, std::vector<std::string>{"HobProfileForm (modal)"});

    // A module that is no number: no form.
    gear().put("C6", txt("2,5"));
    // "2,5" is not read as a number, so the entry refuses it without showing the form, and the log
    // keeps its single entry.
    press(zel_wsHobGeneration_openHobProfileForm);
    EXPECT_EQ(host->forms.shownLog.size(), 1u);
}

// ---- chart -------------------------------------------------------------------------------------

TEST_F(HobGenerationSheetTest, TheSeriesSwitchesShowAndHideTheirSeries) {
    // All sixteen series start shown, so each switch starts from a known state.
    for (int n = 1; n <= 16; ++n) chart().setSeriesFiltered(n, false);
    // Series 1 and 2 flip against each other: from both shown, the press hides 1 and shows 2, and
    // the next press reverses that.
    press(zel_wsHobGeneration_switchRackAndProfileSeries);
    EXPECT_FALSE(seriesShown(1));
    EXPECT_TRUE(seriesShown(2));
    press(zel_wsHobGeneration_switchRackAndProfileSeries);
    EXPECT_TRUE(seriesShown(1));
    EXPECT_FALSE(seriesShown(2));

    // Series 10 alone decides.
    chart().setSeriesFiltered(1, true);
    chart().setSeriesFiltered(11, true);
    press(zel_wsHobGeneration_switchSeriesGroups);
    EXPECT_TRUE(seriesShown(1));
    for (int n : {2, 10, 11, 12, 13}) EXPECT_FALSE(seriesShown(n)) << n;
    press(zel_wsHobGeneration_switchSeriesGroups);
    EXPECT_FALSE(seriesShown(1));
    for (int n : {2, 10, 11, 12, 13}) EXPECT_TRUE(seriesShown(n)) << n;

    press(zel_wsHobGeneration_toggleChartSeries);
    EXPECT_FALSE(seriesShown(7));
    press(zel_wsHobGeneration_toggleChartSeries);
    EXPECT_TRUE(seriesShown(7));
    // Every chart switch must leave the gear sheet protected again.
    EXPECT_TRUE(gear().isProtected());
}

TEST_F(HobGenerationSheetTest, FittingTheChartFramesOneToothTip) {
    // From 40 teeth, 84 in C13 and 74 in S11, the fit frames x from -4 to 4 and y from 36 to 44,
    // with a major unit of 2.
    gear().put("C5", num(40));
    gear().put("C13", num(84));
    gear().put("S11", num(74));
    press(zel_wsHobGeneration_fitGearChart);
    EXPECT_EQ(chart().axis(1).minimumScale, -4);
    EXPECT_EQ(chart().axis(1).maximumScale, 4);
    EXPECT_EQ(chart().axis(2).minimumScale, 36);
    EXPECT_EQ(chart().axis(2).maximumScale, 44);
    EXPECT_EQ(chart().axis(2).majorUnit, 2);

    // No teeth: refused by the cell, not ended on a division by zero; the chart stays as it was.
    gear().put("C5", num(0));
    // Earlier dialogs are cleared, so the single prompt counted below is this refusal's.
    dialogs().shown.clear();
    press(zel_wsHobGeneration_fitGearChart);
    EXPECT_EQ(chart().axis(2).minimumScale, 36);
    // The zero tooth count is refused by a prompt and a normal return, so no entry error is left
    // behind.
    EXPECT_EQ(core::lastEntryError().number, 0);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    const std::string refused =
        "ホブ創成図の歯数（C5）「0」は正の整数ではありません。\r\n"
        "歯数には1以上の整数を入力してください。\r\n" +
        std::string(core::kStopCalculation);
    EXPECT_EQ(dialogs().shown[0].prompt, refused);
}

TEST_F(HobGenerationSheetTest, TheMeasuringCirclesFollowS17AndS18) {
    auto& data = sheet("wsHobGenerationData");
    gear().put("C11", num(0));
    gear().put("S17", num(40));
    gear().put("S18", num(0));
    press(zel_wsHobGeneration_refreshHobMeasurement);
    // R is column 18 and T is column 20. With S17 at 40 and S18 at 0, the refresh gives R a width
    // of 8.22 and T a width of 0, and writes a number to R4.
    EXPECT_EQ(data.columnWidth(18), 8.22);
    EXPECT_EQ(data.columnWidth(20), 0.0);
    EXPECT_EQ(data.get("R4").kind, host::CellKind::Number);
    EXPECT_TRUE(data.isProtected());
    // A separate entry unprotects the data sheet, which the refresh left protected.
    press(zel_wsHobGeneration_unprotectHobGenerationData);
    EXPECT_FALSE(data.isProtected());
}

}  // namespace
}  // namespace zel::test
