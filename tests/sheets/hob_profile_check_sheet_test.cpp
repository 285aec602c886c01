// The hob profile check sheet: the drawing of the rack outline with its marker lines and chart
// window, the chamfer height for a diameter, and the way back to the gear/hob sheet with or
// without the copy of the hob.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "core/runtime.hpp"
#include "geometry/hob_data.hpp"
#include "sheets/hob_profile_check_sheet.hpp"
#include "support/gear_sheet.hpp"

ZEL_DECLARE_PROCEDURE(wsHobProfileCheck, drawHobProfileCheck);
ZEL_DECLARE_PROCEDURE(wsHobProfileCheck, calcChamferHeight);
ZEL_DECLARE_PROCEDURE(wsHobProfileCheck, reflectToHobGeneration);
ZEL_DECLARE_PROCEDURE(wsHobProfileCheck, returnToHobGeneration);
ZEL_DECLARE_PROCEDURE(wsHobProfileCheck, clearHobProfilePoints);
ZEL_DECLARE_PROCEDURE(wsHobProfileCheck, readHobProfileInputs);
ZEL_DECLARE_PROCEDURE(wsHobProfileCheck, writeHobProfilePoints);
ZEL_DECLARE_PROCEDURE(wsHobProfileCheck, scaleHobProfileChart);

namespace zel::test {
namespace {

void press(void (*entry)(const ZelValue*, int32_t)) { entry(nullptr, 0); }

constexpr const char* kCreditLine = "M27";
constexpr double kNoSolution = 999999.0;

class HobProfileCheckTest : public GearSheetTest {
protected:
    void SetUp() override {
        GearSheetTest::SetUp();
        putStandardHob(2, 20);
        check().setVisible(-1);  // hidden at start; shown as the gear sheet's button shows it
        check().select();
        check().protect({});
        data().protect({});
    }
    standin::Sheet& check() { return sheet("wsHobProfileCheck"); }
    standin::Sheet& data() { return sheet("wsHobGenerationData"); }
    standin::Chart& chart() { return *check().chartNamed("グラフ 1"); }

    // The standard basic rack of module m in D5:D17: hk 1.25 m, s PI m / 2, h 2.25 m, r 0.38 m,
    // neither chamfer nor protuberance.
    void putStandardHob(double m, double alpha) {
        const double values[] = {m, alpha, 1.25 * m, core::PI * m / 2, 2.25 * m, 0.38 * m};
        for (int i = 0; i < 6; ++i) check().put("D" + std::to_string(5 + i), num(values[i]));
        check().put("D11", txt("なし"));
        check().put("D12", num(0));
        check().put("D13", num(0));
        check().put("D14", txt("なし"));
        for (const char* d : {"D15", "D16", "D17"}) check().put(d, num(0));
    }
    // The same hob as the geometry sees it.
    static geometry::HobData standardHob(double m, double alpha) {
        geometry::HobData h;
        h.module = m;
        h.pressureAngle = alpha;
        h.addendum = 1.25 * m;
        h.toothThickness = core::PI * m / 2;
        h.wholeDepth = 2.25 * m;
        h.tipRadius = 0.38 * m;
        h.chamferFlag = "なし";
        h.protuberanceFlag = "なし";
        return h;
    }
    // The last filled row of a column of wsHobGenerationData.
    int64_t lastFilledRow(int64_t column) { return data().lastFilledRow(column); }
    std::map<std::string, host::CellValue> filled(standin::Sheet& s) {
        std::map<std::string, host::CellValue> cells;
        for (const auto& [at, value] : s.filledCells()) cells[a1::format(at)] = value;
        return cells;
    }
};

// ---- the drawing ---------------------------------------------------------------------------------

TEST_F(HobProfileCheckTest, DrawingTheStandardHobWritesItsOutlineMarkersChartAndCredit) {
    // Points of an earlier, longer outline are cleared.
    for (int row = 4; row <= 100; ++row) {
        data().put("B" + std::to_string(row), num(50));
        data().put("C" + std::to_string(row), num(50));
    }
    press(zel_wsHobProfileCheck_drawHobProfileCheck);

    core::Array2D<double> outline = standardHob(2, 20).rackOutlinePoints(5.0);
    ASSERT_EQ(outline.upper1(), 39);  // 40 points: B4:C43
    for (int64_t i = 0; i <= outline.upper1(); ++i) {
        const std::string row = std::to_string(4 + i);
        EXPECT_EQ(data().get("B" + row), num(outline(i, 0))) << row;
        EXPECT_EQ(data().get("C" + row), num(outline(i, 1))) << row;
    }
    EXPECT_EQ(lastFilledRow(2), 43);
    EXPECT_EQ(lastFilledRow(3), 43);

    // The marker lines at plus and minus half a pitch, ten modules up and down; row 7 parts them.
    const std::vector<std::pair<const char*, double>> markers = {
        {"X5", -3.14159265358979}, {"Y5", -20}, {"X6", -3.14159265358979}, {"Y6", 20},
        {"X8", 3.14159265358979},  {"Y8", -20}, {"X9", 3.14159265358979},  {"Y9", 20}};
    for (const auto& [cell, value] : markers) EXPECT_EQ(check().get(cell), num(value)) << cell;
    EXPECT_TRUE(check().get("X7").isEmpty());
    EXPECT_TRUE(check().get("Y7").isEmpty());

    // The outline spans x -3.98 .. 3.98 and y -2.5 .. 2: 2 * 4 is less than 1.4 * (3 - -3), so the
    // x axis widens to -5 .. 5 and y runs from -3 over 10 / 1.4.
    EXPECT_EQ(chart().axis(1).minimumScale, -5);
    EXPECT_EQ(chart().axis(1).maximumScale, 5);
    EXPECT_EQ(chart().axis(2).minimumScale, -3);
    EXPECT_REL(chart().axis(2).maximumScale, -3 + 10 / 1.4);

    EXPECT_EQ(check().get(kCreditLine).kind, host::CellKind::Text);
    EXPECT_TRUE(data().isProtected());
    EXPECT_TRUE(check().isProtected());
    EXPECT_EQ(check().selection(), a1::parse("A1"));
    ASSERT_NE(sheets::wsHobProfileCheck::hobProfile(), nullptr);
    EXPECT_EQ(sheets::wsHobProfileCheck::hobProfile()->module, 2);
}

TEST_F(HobProfileCheckTest, TheOutlineHasTwoMorePointsPerTipArcStep) {
    struct Case {
        double alpha;
        int64_t lastRow;
    } cases[] = {{20, 43}, {14.5, 47}, {25, 41}};
    for (const Case& c : cases) {
        check().put("D6", num(c.alpha));
        press(zel_wsHobProfileCheck_drawHobProfileCheck);
        EXPECT_EQ(lastFilledRow(2), c.lastRow) << c.alpha;
        EXPECT_EQ(lastFilledRow(3), c.lastRow) << c.alpha;
    }
}

TEST_F(HobProfileCheckTest, TheChartWindowKeepsItsProportionsAroundTheOutline) {
    struct Case {
        double x0, x1, y0, y1;  // the outline's extent
        double xMin, xMax, yMin, yMax;
    } cases[] = {
        {-3.9, 3.9, -2.5, 2.5, -5, 5, -3, -3 + 10 / 1.4},  // 2 * 4 < 1.4 * 6: widened to the y span
        {-6.2, 6.2, -2.5, 2.5, -7, 7, -3, 7},              // wide enough as it is
        {-2.5, 6.2, -2.5, 2.5, -3, 7, -3, 7},              // kept as it is, lopsided too
        {-1.0, 1.0, 0.5, 4.5, -4, 4, 0, 8 / 1.4},          // Int(1.4 * -5 / 2) = -4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x1);
        data().unprotect();
        data().clearContents(*a1::parse("B4:C100"));
        data().put("B4", num(c.x0));
        data().put("C4", num(c.y0));
        data().put("B5", num(c.x1));
        data().put("C5", num(c.y1));
        // Points below row 100 are not part of the window.
        data().put("B101", num(1000));
        data().put("C101", num(-1000));
        press(zel_wsHobProfileCheck_scaleHobProfileChart);
        EXPECT_EQ(chart().axis(1).minimumScale, c.xMin);
        EXPECT_EQ(chart().axis(1).maximumScale, c.xMax);
        EXPECT_EQ(chart().axis(2).minimumScale, c.yMin);
        EXPECT_REL(chart().axis(2).maximumScale, c.yMax);
        EXPECT_TRUE(check().isProtected());
        EXPECT_EQ(check().selection(), a1::parse("A1"));
    }
}

// A protuberance angle the outline refuses stops the whole run: the outline cells are already
// cleared and their sheet stays unprotected; markers and chart keep what they showed.
TEST_F(HobProfileCheckTest, ARefusedProtuberanceAngleStopsWithTheOutlineCleared) {
    press(zel_wsHobProfileCheck_drawHobProfileCheck);
    const double yMax = chart().axis(2).maximumScale;
    check().put("D14", txt("あり"));
    check().put("D16", num(25));  // above the pressure angle
    check().put("D17", num(1));
    check().put("D6", num(20));
    check().put("D5", num(3));  // markers would move
    press(zel_wsHobProfileCheck_drawHobProfileCheck);
    ASSERT_EQ(host->dialogs.shown.size(), 1u);
    EXPECT_EQ(host->dialogs.shown[0].prompt, "プロチュ角度が正しく有りません。\r\n描画を中止します。");
    EXPECT_EQ(lastFilledRow(2), 1);
    EXPECT_FALSE(data().isProtected());
    EXPECT_EQ(check().get("X5"), num(-3.14159265358979));
    EXPECT_EQ(chart().axis(2).maximumScale, yMax);
    // The stop dropped the module's hob.
    EXPECT_EQ(sheets::wsHobProfileCheck::hobProfile(), nullptr);
}

// The inputs are read before the outline is cleared: one that is no number (or a module of 0)
// is refused by its cell, the run stops and the outline stays as it was.
TEST_F(HobProfileCheckTest, AnInputThatIsNotWhatTheDrawingNeedsIsRefusedWithTheOutlineKept) {
    press(zel_wsHobProfileCheck_drawHobProfileCheck);
    const int64_t drawn = lastFilledRow(2);
    ASSERT_GT(drawn, 1);
    const struct {
        const char* cell;
        host::CellValue value;
        const char* prompt;
    } cases[] = {
        {"D9", txt("4,5"),
         "ホブ歯形確認のセルD9「4,5」を数値として読めません。\r\nセルD9には数値を入力してください。\r\n"
         "描画を中止します。"},
        {"D5", host::CellValue{},
         "ホブ歯形確認のセルD5が空欄です。\r\nセルD5には正の数値を入力してください。\r\n描画を中止します。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const host::CellValue before = check().get(c.cell);
        check().put(c.cell, c.value);
        host->dialogs.shown.clear();
        press(zel_wsHobProfileCheck_drawHobProfileCheck);
        EXPECT_EQ(core::lastEntryError().number, 0);
        EXPECT_EQ(lastFilledRow(2), drawn);
        EXPECT_TRUE(data().isProtected());
        ASSERT_EQ(host->dialogs.shown.size(), 1u);
        EXPECT_EQ(host->dialogs.shown[0].prompt, c.prompt);
        EXPECT_TRUE(app().enableEvents());
        EXPECT_TRUE(app().screenUpdating());
        check().put(c.cell, before);
    }
}

// The steps are entries of their own: writing needs a hob read first.
TEST_F(HobProfileCheckTest, TheStepsRunOnTheirOwnAndWritingNeedsAHobRead) {
    data().unprotect();
    press(zel_wsHobProfileCheck_writeHobProfilePoints);
    EXPECT_EQ(core::lastEntryError().number, core::kErrObjectNotSet);
    EXPECT_EQ(lastFilledRow(2), 1);

    press(zel_wsHobProfileCheck_readHobProfileInputs);
    press(zel_wsHobProfileCheck_writeHobProfilePoints);
    EXPECT_EQ(lastFilledRow(2), 43);
    press(zel_wsHobProfileCheck_clearHobProfilePoints);
    EXPECT_EQ(lastFilledRow(2), 1);
}

// ---- the chamfer height for a diameter -------------------------------------------------------------

class ChamferHeightTest : public HobProfileCheckTest {
protected:
    void SetUp() override {
        HobProfileCheckTest::SetUp();
        check().put("D11", txt("あり"));
        check().put("D13", num(35));
        gear().put("F10", num(0));
        gear().put("F11", num(0.5));  // the finished shift: not the one the search takes
    }
    double k12() { return check().get("K12").number; }
};

TEST_F(ChamferHeightTest, TheHeightFoundStartsTheChamferAtTheDiameterAsked) {
    geometry::HobData hob = standardHob(2, 20);
    hob.chamferFlag = "あり";
    hob.chamferAngle = 35;
    for (double d : {42.9, 43.2, 42.5}) {
        SCOPED_TRACE(d);
        check().put("K11", num(d));
        press(zel_wsHobProfileCheck_calcChamferHeight);
        ASSERT_EQ(check().get("K12").kind, host::CellKind::Number);
        EXPECT_EQ(k12(), hob.chamferHeightForDiameter(20, 0, 0, d));
        geometry::HobData found = hob;
        found.chamferHeight = k12();
        EXPECT_NEAR(found.chamferStartDiameter(20, 0, 0), d, 1e-6);
        EXPECT_TRUE(check().isProtected());
    }
    // The chamfer height typed in D12 plays no part.
    check().put("K11", num(42.9));
    press(zel_wsHobProfileCheck_calcChamferHeight);
    const double before = k12();
    check().put("D12", num(3.1));
    press(zel_wsHobProfileCheck_calcChamferHeight);
    EXPECT_EQ(k12(), before);
    EXPECT_NEAR(before, 3.8, 1e-3);
}

// A diameter that no chamfer height reaches ends at once with 999999 in K12.
TEST_F(ChamferHeightTest, NoHeightReachesThePitchCircleOrAChamferNotSteeperThanTheFlank) {
    struct Case {
        const char* what;
        double chamferAngle, d;
    } cases[] = {
        {"the pitch diameter", 35, 40},
        {"a chamfer at the pressure angle", 20, 42.9},
        {"a chamfer below the pressure angle", 15, 42.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        check().put("K12", num(1));
        check().put("D13", num(c.chamferAngle));
        check().put("K11", num(c.d));
        const auto start = std::chrono::steady_clock::now();
        press(zel_wsHobProfileCheck_calcChamferHeight);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(check().get("K12"), num(kNoSolution));
        EXPECT_LT(elapsed, std::chrono::seconds(2));
        EXPECT_EQ(core::lastEntryError().number, 0);
    }
}

TEST_F(ChamferHeightTest, AGearCellThatIsNoNumberLeavesK12AsItWas) {
    check().put("K11", num(42.9));
    check().put("K12", num(1));
    gear().put("F10", txt("x"));
    press(zel_wsHobProfileCheck_calcChamferHeight);
    EXPECT_EQ(check().get("K12"), num(1));
    ASSERT_EQ(host->dialogs.shown.size(), 1u);
    EXPECT_EQ(host->dialogs.shown[0].prompt,
              "ホブ創成図のセルF10「x」を数値として読めません。\r\nセルF10には数値を入力してください。\r\n"
              "計算を中止します。");
}

// ---- back to the gear/hob sheet ------------------------------------------------------------------

TEST_F(HobProfileCheckTest, ReflectingOnYesCopiesTheThirteenCellsWithoutTheGearSheetsHandler) {
    const char* d[] = {"D5", "D6", "D7", "D8", "D9", "D10", "D11", "D12", "D13", "D14", "D15", "D16", "D17"};
    const char* c[] = {"C6", "C7", "C19", "C20", "C21", "C22", "C23", "C24", "C25", "C26", "C27", "C28", "C29"};
    for (int i = 0; i < 13; ++i) check().put(d[i], num(10 + i));
    check().put("D11", txt("あり"));
    check().put("D14", txt("あり"));
    check().put("D16", host::CellValue{});
    // C9 holds a kind the handler would relabel for, if it ran.
    gear().put("C9", txt("OBD"));
    auto before = filled(gear());
    watchGearChanges();
    host->dialogs.scriptAnswer(host::kAnswerYes);
    press(zel_wsHobProfileCheck_reflectToHobGeneration);

    ASSERT_EQ(host->dialogs.shown.size(), 1u);
    EXPECT_EQ(host->dialogs.shown[0].prompt, "内容をホブ創成図へ反映して大丈夫ですか？");
    EXPECT_EQ(host->dialogs.shown[0].buttons, host::kYesNo + host::kQuestion);
    EXPECT_EQ(host->dialogs.shown[0].title, "確認");
    EXPECT_TRUE(changes.empty());
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(gear().get(c[i]), check().get(d[i])) << c[i];
        before.erase(c[i]);
    }
    auto after = filled(gear());
    for (const char* cell : c) after.erase(cell);
    EXPECT_EQ(after, before);  // nothing else of the gear sheet changed
    EXPECT_TRUE(app().enableEvents());
    EXPECT_TRUE(gear().isProtected());
    EXPECT_EQ(app().activeSheet(), &gear());
    EXPECT_EQ(check().visible(), 0);
    EXPECT_EQ(check().get(kCreditLine).kind, host::CellKind::Text);
}

// No, and the plain way back: nothing copied, the credit written, the gear sheet selected and the
// check sheet hidden.
TEST_F(HobProfileCheckTest, AnsweringNoGoesBackAsReturningDoes) {
    check().put("D5", num(7));
    for (bool viaQuestion : {true, false}) {
        SCOPED_TRACE(viaQuestion);
        check().setVisible(-1);
        check().select();
        check().put(kCreditLine, host::CellValue{});
        auto before = filled(gear());
        if (viaQuestion) {
            host->dialogs.scriptAnswer(host::kAnswerNo);
            press(zel_wsHobProfileCheck_reflectToHobGeneration);
        } else {
            press(zel_wsHobProfileCheck_returnToHobGeneration);
        }
        EXPECT_EQ(filled(gear()), before);
        EXPECT_EQ(check().get(kCreditLine).kind, host::CellKind::Text);
        EXPECT_EQ(app().activeSheet(), &gear());
        EXPECT_EQ(check().visible(), 0);
        EXPECT_TRUE(check().isProtected());
    }
    EXPECT_EQ(host->dialogs.shown.size(), 1u);
}

}  // namespace
}  // namespace zel::test
