// The semitopping end to end: the tool position at the tip chamfer of the fixture gear and its
// mirror, the plot table, the done mark; the refusals that leave every earlier result in place;
// the rotation angles; a whole-run stop; the disk cutters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/registry.hpp"
#include "core/runtime.hpp"
#include "core/convert.hpp"
#include "geometry/gear_data.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "paths/deburr_semitop/semitop_calc.hpp"
#include "paths/semitop_fixture.hpp"

extern "C" {
ZelHandle zel_ToolShape_new(void);
void zel_ToolShape_let_tipRadius(ZelHandle h, const ZelValue* v);
void zel_ToolShape_let_flankAngle(ZelHandle h, const ZelValue* v);
void zel_ToolShape_let_virtualTipWidth(ZelHandle h, const ZelValue* v);
double zel_ToolShape_flatTipWidth(ZelHandle h, const ZelValue* args, int32_t argc);
}

namespace zel::test {
namespace {

using paths::SemiTopCalc::state;

constexpr double kDeg = 3.14159265358979 / 180;

// The tool position of the fixture worked out in closed form for a spur gear: the chamfer gear
// and the tool gear have no helix, so the tool gear's transverse pressure angle is the end mill's
// flank angle and the lean angle is 0.
struct Expected {
    double c, x0, y0, pointX;
};
Expected closedForm(double hc, double dc = 42, double alphaCDeg = 30, double thetaDeg = 20, double usedLength = 1,
                    double noseRadius = 0.2) {
    const double pi = 3.14159265358979;
    const double alphaC = alphaCDeg * kDeg, theta = thetaDeg * kDeg;
    const double db2 = 20 * 2 * std::cos(alphaC);
    const double tau = std::acos(db2 / dc) - alphaC;
    const double xP = dc / 2 * std::sin(tau), yP = dc / 2 * std::cos(tau);
    const double sTip = pi - 2 * 2.5 * std::tan(20 * kDeg);
    const double w = ((yP - 35.0 / 2) - hc) * std::tan(alphaC) + hc * std::tan(20 * kDeg) + sTip / 2;
    const double cBase = (w + xP) * 360 / (40 * pi);
    const double k = -1 / std::tan(alphaC), b = yP - k * xP;
    const double qa = k * k + 1, qb = 2 * k * b, qc = b * b - 22.0 * 22.0;
    const double xT = (-qb - std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
    const double yT = std::sqrt(22.0 * 22.0 - xT * xT);
    const double delta = alphaC - theta;
    const double x1 = xT * std::cos(delta) + yT * std::sin(delta);
    const double y1 = -xT * std::sin(delta) + yT * std::cos(delta);
    const double fullRound = 2 * noseRadius * std::tan((90 * kDeg - theta) / 2);
    const double x0 = x1 + usedLength * std::tan(theta) + fullRound / 2;
    return {cBase + delta * 180 / pi, x0, y1 - usedLength, x0 - fullRound / 2};
}

class SemiTopCalcTest : public SemiTopTest {};

TEST_F(SemiTopCalcTest, FixtureGearGivesTheToolPositionItsMirrorAndTheDoneMark) {
    app().setActive(&sheet("wsMenu"));
    calc();
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(state().abortFlag, 0);

    // the hob's chamfer now starts generating at the chamfer diameter
    const auto& hob = *state().semitopHob;
    EXPECT_EQ(hob.chamferFlag, "あり");
    EXPECT_EQ(hob.chamferAngle, 30.0);
    EXPECT_REL(state().rootCircleDiameter, 35.0);
    // (to the tolerance of the hob's own search for the start diameter)
    EXPECT_TRUE(nearRel(hob.chamferStartDiameter(20, 0, 0), 42.0, 1e-7));

    const Expected e = closedForm(hob.chamferHeight);
    EXPECT_EQ(coord("B5"), CellValue::ofNumber(0));
    EXPECT_REL(coordNumber(8, 2), e.c);
    EXPECT_REL(coordNumber(8, 3), e.x0);
    EXPECT_REL(coordNumber(8, 4), e.y0);
    EXPECT_EQ(coordNumber(8, 5), -coordNumber(8, 2));
    EXPECT_EQ(coordNumber(8, 6), -coordNumber(8, 3));
    EXPECT_EQ(coordNumber(8, 7), coordNumber(8, 4));
    EXPECT_TRUE(emptyAt(kCoord, 9, 2));
    EXPECT_TRUE(emptyAt(kCoord, 8, 8));
    // the chamfer point lies half the full-round tip width inside the tool's reference point
    EXPECT_EQ(state().chamferPoint(0, 0), state().semitopCoordinates(0, 0));
    EXPECT_REL(state().chamferPoint(0, 1), e.pointX);
    EXPECT_EQ(state().chamferPoint(0, 2), state().semitopCoordinates(0, 2));
    EXPECT_EQ(state().leanAngle, 0.0);

    EXPECT_EQ(doneMark(), CellValue::ofText("済"));
    EXPECT_EQ(app().activeSheet(), static_cast<host::ISheet*>(&sheet(kInput)));
    EXPECT_TRUE(semitopSheetsProtected());
    EXPECT_TRUE(sheet("wsMakeProgram").isProtected());
    EXPECT_TRUE(app().screenUpdating());
    EXPECT_TRUE(app().enableEvents());
}

TEST_F(SemiTopCalcTest, HelicalGearLeansTheToolByTheHelixOfItsBaseCylinder) {
    sheet("wsHobGeneration").put("C8", CellValue::ofNumber(15));
    sheet("wsHobGeneration").put("C13", CellValue::ofNumber(45.4));
    calc();
    ASSERT_TRUE(dialogs().shown.empty());
    // the chamfer gear's base cylinder described with the end mill's flank angle
    const double lean = core::toDouble(geometry::gtm::convertToPressureAngle(2, 30, 15, 20, "beta", 0, 30));
    EXPECT_GT(lean, 0.0);  // a smaller pressure angle than the chamfer's: a smaller helix angle than 15°
    EXPECT_LT(lean, 15.0);
    EXPECT_REL(state().leanAngle, lean);
    // the chamfer point lies half the full-round tip width, widened by 1 / cos β3, inside the
    // tool's reference point
    const double fullRound = 2 * 0.2 * std::tan((90 * kDeg - 20 * kDeg) / 2);
    EXPECT_REL(coordNumber(8, 3) - state().chamferPoint(0, 1), fullRound / std::cos(lean * kDeg) / 2);
    EXPECT_EQ(coordNumber(8, 6), -coordNumber(8, 3));
    // the leaned outline is the plain one widened across by 1 / cos(lean)
    const auto& plain = state().toolOutline;
    const auto& leaned = state().leanedOutline;
    const int32_t m = plain.upper1();
    EXPECT_REL(leaned(1, 1).asDouble() - leaned(m, 1).asDouble(),
               (plain(1, 1).asDouble() - plain(m, 1).asDouble()) / std::cos(lean * kDeg));
}

TEST_F(SemiTopCalcTest, PlotTableHoldsTheOutlinesPlacedAtThePointsWithTheCircleAndTheToothSpace) {
    calc();
    // 16 + 2 · 30 outline points from row 7 in B to N
    constexpr int64_t m = 76, last = 7 + m - 1;
    for (int64_t c = 2; c <= 14; ++c) EXPECT_EQ(lastFilled(kPlot, c), last) << "column " << c;
    const double c8 = coordNumber(8, 2), x8 = coordNumber(8, 3), y8 = coordNumber(8, 4);
    const auto& projected = state().projectedOutline;
    const double gamma = state().chamferPoint(0, 0) * kDeg;
    for (int64_t i = 1; i <= m; ++i) {
        const int64_t row = 6 + i;
        EXPECT_EQ(plotNumber(row, 2), projected(i, 1).asDouble()) << row;  // no lean: the plain outline
        EXPECT_EQ(plotNumber(row, 6), c8);
        EXPECT_EQ(plotNumber(row, 7), projected(i, 1).asDouble() + x8);
        EXPECT_EQ(plotNumber(row, 8), projected(i, 2).asDouble() + y8);
        EXPECT_EQ(plotNumber(row, 9), -plotNumber(row, 7));
        EXPECT_EQ(plotNumber(row, 10), plotNumber(row, 8));
        // the leaned outline at the chamfer point, turned by its C angle
        const double x = plotNumber(row, 4) + state().chamferPoint(0, 1);
        const double y = plotNumber(row, 5) + state().chamferPoint(0, 2);
        EXPECT_REL(plotNumber(row, 11), x * std::cos(gamma) - y * std::sin(gamma));
        EXPECT_REL(plotNumber(row, 12), x * std::sin(gamma) + y * std::cos(gamma));
        EXPECT_EQ(plotNumber(row, 13), -plotNumber(row, 11));
        EXPECT_EQ(plotNumber(row, 14), plotNumber(row, 12));
    }
    // the chamfer circle: 271 points from 0 to 270 degrees in O:P
    EXPECT_EQ(lastFilled(kPlot, 15), 277);
    EXPECT_EQ(lastFilled(kPlot, 16), 277);
    EXPECT_REL(plotNumber(7, 15), 21.0);
    EXPECT_NEAR(plotNumber(277, 15), 0.0, 1e-12);
    EXPECT_REL(plotNumber(277, 16), -21.0);
    // one tooth space up to the outside diameter in Q:R
    const auto& gear = *state().semitopGear;
    const core::Array2D<double> space = gear.involuteSpacePoints(44, gear.baseSpaceWidthAngleDeg());
    EXPECT_EQ(lastFilled(kPlot, 17), 6 + space.rows());
    EXPECT_EQ(plotNumber(7, 17), space(1, 1));
}

TEST_F(SemiTopCalcTest, StockChangesOnlyTheCAngle) {
    calc();
    const double c0 = coordNumber(8, 2), x0 = coordNumber(8, 3), y0 = coordNumber(8, 4);
    EXPECT_NEAR(state().semitopGear->thicknessValue, 0.0, 1e-12);  // no stock: the finished xn

    SemiTopInputs in;
    in.stock = 0.1;
    putInputs("C", in);
    calc();
    ASSERT_TRUE(dialogs().shown.empty());
    // the cutting-state shift of a spur gear: z · s / (db · tan αn) more than the finished one
    const double db = 40 * std::cos(20 * kDeg);
    EXPECT_REL(state().semitopGear->thicknessValue, 20 * 0.1 / (db * std::tan(20 * kDeg)));
    EXPECT_GT(std::fabs(coordNumber(8, 2) - c0), 1e-3);
    EXPECT_EQ(coordNumber(8, 3), x0);
    EXPECT_EQ(coordNumber(8, 4), y0);
    EXPECT_EQ(coordNumber(8, 5), -coordNumber(8, 2));
    EXPECT_EQ(coordNumber(8, 6), -x0);
}

struct Refusal {
    const char* name;
    void (*change)(SemiTopInputs&);
    std::string prompt;
};

TEST_F(SemiTopCalcTest, RefusedRunKeepsTheOldResultsAndEndsWithTheSheetsProtected) {
    const std::string stop = "\r\n計算を中止します。";
    // each check's own words first, then the cell that mends it with the values of it that compute
    // (semitop_levers_test), or the cells together where no value of it does
    const std::string sheetCell = "\r\n歯先面取り（セミトップ）のセル";
    const std::string diameters = "\r\nセルC18には37.7246以上44以下の数値を入力してください。";
    const std::vector<Refusal> cases = {
        {"chamfer diameter above the outside diameter", [](SemiTopInputs& in) { in.chamferDiameter = 44.001; },
         "面取り発生径が外径より大きいです。" + sheetCell + "C18「44.001」は外径「44」を超えています。" + diameters +
             stop},
        {"chamfer diameter on the root diameter", [](SemiTopInputs& in) { in.chamferDiameter = 35; },
         "面取り発生径が歯底径より小さいです。" + sheetCell + "C18「35」は歯底径「35」以下です。" + diameters + stop},
        {"chamfer diameter below the root diameter", [](SemiTopInputs& in) { in.chamferDiameter = 30; },
         "面取り発生径が歯底径より小さいです。" + sheetCell + "C18「30」は歯底径「35」以下です。" + diameters + stop},
        {"chamfer pressure angle equal to the hob's", [](SemiTopInputs& in) { in.chamferAngle = 20; },
         "面取り圧力角がホブ圧力角より小さいです。" + sheetCell +
             "C19「20」はホブ圧力角「20」以下です。\r\nセルC19には20.0009以上55.4976以下の数値を入力してください。" +
             stop},
        // no chamfer diameter computes with the angle: the cells together
        {"both the diameter and the angle wrong: the first check only",
         [](SemiTopInputs& in) {
             in.chamferDiameter = 45;
             in.chamferAngle = 15;
         },
         "面取り発生径が外径より大きいです。" + sheetCell +
             "C18「45」、C19「15」、C20「1」、C24「0.2」、C25「0」、C26「20」では、外径「44」以下のどの面取り発生径でも"
             "計算が成り立ちません。\r\nセルC18、C19、C20、C24、C25、C26のいずれかを変更してください。" +
             stop},
        // the end mill's checks are refused by their cells (semitop_domains_test)
    };
    calc();
    ASSERT_EQ(doneMark(), CellValue::ofText("済"));
    const Snapshot before = snapshot();
    for (const Refusal& r : cases) {
        SCOPED_TRACE(r.name);
        dialogs().shown.clear();
        SemiTopInputs in;
        r.change(in);
        putInputs("C", in);
        calc();
        EXPECT_EQ(prompts(), std::vector<std::string>{r.prompt});
        EXPECT_EQ(dialogs().shown.empty() ? "" : dialogs().shown[0].title, "");
        EXPECT_TRUE(snapshot() == before);
        EXPECT_TRUE(semitopSheetsProtected());
        EXPECT_TRUE(app().screenUpdating());
        EXPECT_TRUE(app().enableEvents());
        // the refusal stops the run, as the reader's do: the module starts afresh
        EXPECT_EQ(state().abortFlag, 0);
        EXPECT_FALSE(state().semitopTool);
    }
}

TEST_F(SemiTopCalcTest, BoundaryValuesAreAccepted) {
    struct Case {
        const char* name;
        void (*change)(SemiTopInputs&);
    };
    const std::vector<Case> cases = {
        {"chamfer diameter on the outside diameter", [](SemiTopInputs& in) { in.chamferDiameter = 44; }},
        {"used length equal to the flute length", [](SemiTopInputs& in) { in.usedLength = 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SemiTopInputs in;
        c.change(in);
        putInputs("C", in);
        calc();
        EXPECT_TRUE(dialogs().shown.empty());
        EXPECT_EQ(state().abortFlag, 0);
        EXPECT_EQ(doneMark(), CellValue::ofText("済"));
    }
    // the used length only moves the reference point along the flank
    const Expected e = closedForm(state().semitopHob->chamferHeight, 42, 30, 20, 3);
    EXPECT_REL(coordNumber(8, 3), e.x0);
    EXPECT_REL(coordNumber(8, 4), e.y0);
}

TEST_F(SemiTopCalcTest, RotationAnglesTurnTheRowAndDecideTheMirror) {
    calc();
    const double c = coordNumber(8, 2), x = coordNumber(8, 3), y = coordNumber(8, 4);

    calc(3, 2, 2, 90);
    ASSERT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(coord("B5"), CellValue::ofNumber(0));
    EXPECT_REL(coordNumber(8, 2), c - 90);
    const double phi = 90 * kDeg;
    EXPECT_REL(coordNumber(8, 3), x * std::cos(phi) - y * std::sin(phi));
    EXPECT_REL(coordNumber(8, 4), x * std::sin(phi) + y * std::cos(phi));
    EXPECT_EQ(coordNumber(8, 5), -180 - coordNumber(8, 2));
    EXPECT_EQ(coordNumber(8, 6), coordNumber(8, 3));
    EXPECT_EQ(coordNumber(8, 7), -coordNumber(8, 4));
    for (int64_t row = 7; row <= 82; ++row) {
        EXPECT_EQ(plotNumber(row, 9), plotNumber(row, 7));
        EXPECT_EQ(plotNumber(row, 10), -plotNumber(row, 8));
    }

    calc(3, 2, 2, 45);
    ASSERT_TRUE(dialogs().shown.empty());
    EXPECT_REL(coordNumber(8, 2), c - 45);
    for (int64_t column = 5; column <= 7; ++column) EXPECT_EQ(coordNumber(8, column), 0.0);
    for (int64_t row = 7; row <= 82; ++row) {
        EXPECT_EQ(plotNumber(row, 9), 0.0);
        EXPECT_EQ(plotNumber(row, 10), 0.0);
    }
    EXPECT_EQ(doneMark(), CellValue::ofText("済"));
}

TEST_F(SemiTopCalcTest, OtherColumnsAreReadAndWrittenWhereTheArgumentsSay) {
    SemiTopInputs in;
    in.chamferAngle = 35;
    putInputs("D", in);
    // old rows that a new calculation clears: the row block and the plot block
    sheet(kCoord).put("G500", CellValue::ofNumber(1));
    sheet(kPlot).put("R9000", CellValue::ofNumber(1));
    sheet(kPlot).put("B100", CellValue::ofNumber(1));

    calc(4, 3, 3, 0);
    ASSERT_TRUE(dialogs().shown.empty());
    // the hob's chamfer angle is always C19; the chamfer pressure angle comes from the column
    EXPECT_EQ(state().semitopHob->chamferAngle, 30.0);
    EXPECT_EQ(state().chamferPressureAngle, 35.0);
    EXPECT_EQ(coord("C5"), CellValue::ofNumber(0));
    EXPECT_TRUE(coord("B8").isEmpty());
    EXPECT_EQ(coordNumber(8, 6), -coordNumber(8, 3));
    EXPECT_EQ(lastFilled(kCoord, 8), 8);
    EXPECT_TRUE(coord("G500").isEmpty());
    EXPECT_TRUE(sheet(kPlot).get("B100").isEmpty());
    EXPECT_TRUE(sheet(kPlot).get("R9000").isEmpty());
    EXPECT_EQ(lastFilled(kPlot, 3), 82);
    EXPECT_EQ(lastFilled(kPlot, 16), 277);  // the circle in P:Q
}

// A host whose message box runs a nested entry that stops the whole run (as a form event inside
// the box could): the stop reaches the calculation as soon as the box returns.
class StoppingDialogs : public host::IDialogs {
public:
    explicit StoppingDialogs(standin::Dialogs& inner) : inner_(inner) {}
    int32_t msgBox(std::string_view prompt, int32_t buttons, std::string_view title,
                   int32_t& answer) noexcept override {
        const int32_t rc = inner_.msgBox(prompt, buttons, title, answer);
        if (stopped_) return rc;  // the stop's own message box
        stopped_ = true;
        const ZelHandle h = zel_ToolShape_new();
        const ZelValue one = abiNumber(1), thirty = abiNumber(30), small = abiNumber(1.1);
        zel_ToolShape_let_tipRadius(h, &one);
        zel_ToolShape_let_flankAngle(h, &thirty);
        zel_ToolShape_let_virtualTipWidth(h, &small);
        zel_ToolShape_flatTipWidth(h, nullptr, 0);
        return rc;
    }
    int32_t chooseFile(std::string_view title, std::string_view startFolder, std::string_view filter, std::string& path,
                       bool& chosen) noexcept override {
        return inner_.chooseFile(title, startFolder, filter, path, chosen);
    }

private:
    standin::Dialogs& inner_;
    bool stopped_ = false;
};

// The checks run before the sheets are unprotected: a stop inside a check's box leaves them
// protected, with nothing written.
TEST_F(SemiTopCalcTest, WholeRunStopInACheckLeavesTheSheetsProtectedAndTheSwitchesBackOn) {
    calc();
    const Snapshot before = snapshot();
    StoppingDialogs stopping(dialogs());
    zel_RegisterService(ZEL_SERVICE_DIALOGS, static_cast<void*>(static_cast<host::IDialogs*>(&stopping)));
    const int64_t resets = core::moduleResetCount();

    SemiTopInputs in;
    in.chamferDiameter = 45;
    putInputs("C", in);
    calc();
    zel_RegisterService(ZEL_SERVICE_DIALOGS, static_cast<void*>(static_cast<host::IDialogs*>(&dialogs())));

    ASSERT_EQ(prompts().size(), 2u);  // the refusal, then the nested entry's stop
    EXPECT_EQ(core::moduleResetCount(), resets + 1);
    EXPECT_EQ(state().semitopGear, nullptr);
    EXPECT_EQ(state().abortFlag, 0);
    EXPECT_TRUE(snapshot() == before);
    for (const char* code : {kInput, kCoord, kPlot}) EXPECT_TRUE(sheet(code).isProtected()) << code;
    // the end of the stopped run turns screen updating and events back on
    EXPECT_TRUE(app().screenUpdating());
    EXPECT_TRUE(app().enableEvents());
}

// ---- disk cutters ---------------------------------------------------------------------------------

void buildDisk(std::vector<double> v) {
    std::vector<ZelValue> args;
    for (double x : v) args.push_back(abiNumber(x));
    if (v.size() == 9)
        zel_SemiTopCalc_buildDiskTool(args.data(), 9);
    else
        zel_SemiTopCalc_buildDiskHobTool(args.data(), 6);
}

TEST_F(SemiTopCalcTest, DiskCuttersTakeTheirBodyAndBackDimensions) {
    const double t30 = std::tan(30 * kDeg);
    // R 1, full-round tip, flank 30°, height 5, D1 60, D 80, back angle 45°, offset 2, D2 70
    buildDisk({1, 0, 30, 5, 60, 80, 45, 2, 70});
    {
        const auto& t = *state().semitopTool;
        EXPECT_EQ(t.kind, "disk");
        EXPECT_REL(t.bodyDiameter, 2 * t30 + 10 * t30);
        EXPECT_TRUE(nearRel(t.bodyDiameter, 6.9282, 1e-5));
        EXPECT_EQ(t.storedVirtualTipWidth(), 0.0);
        EXPECT_EQ(t.usableLength, 5.0);
        EXPECT_EQ(t.taperEndHeight, 5.0);
        EXPECT_EQ(t.diskBackHeight, 40.0);
        EXPECT_EQ(t.backHeight1, 10.0);
        EXPECT_EQ(t.backHeight2, 5.0);
        EXPECT_REL(t.backRightX2, t.bodyDiameter / 2 + 2);
        EXPECT_REL(t.backRightX1, t.backRightX2 - 5);  // |70 − 60| / tan 45° / 2
        EXPECT_EQ(t.backRightX3, 42.0);
        for (double x : {t.backLeftX1, t.backLeftX2, t.backLeftX3}) EXPECT_EQ(x, -t.bodyDiameter / 2);
    }
    // a tip width of its own: w + 2 · h · tan θ
    buildDisk({1, 3, 30, 5, 60, 80});
    {
        const auto& t = *state().semitopTool;
        EXPECT_EQ(t.kind, "disk_hob");
        EXPECT_REL(t.bodyDiameter, 3 + 10 * t30);
        EXPECT_EQ(t.storedVirtualTipWidth(), 3.0);
        EXPECT_EQ(t.backHeight1, 10.0);
        EXPECT_EQ(t.backHeight2, 10.0);
        for (double x : {t.backRightX1, t.backRightX2, t.backRightX3}) EXPECT_EQ(x, 40.0);
        for (double x : {t.backLeftX1, t.backLeftX2, t.backLeftX3}) EXPECT_EQ(x, -40.0);
        EXPECT_EQ(t.diskBackHeight, 0.0);
    }
    // a back angle of 0 ends the entry on the division by tan 0, the new disk half built
    buildDisk({1, 0, 30, 5, 60, 80, 0, 2, 70});
    EXPECT_EQ(state().semitopTool->kind, "disk");
    EXPECT_EQ(state().semitopTool->backRightX1, 0.0);
}

TEST_F(SemiTopCalcTest, CalculationAfterADiskCutterUsesTheSheetsEndMillAgain) {
    calc();
    const Snapshot plain = snapshot();
    buildDisk({1, 0, 30, 5, 60, 80, 45, 2, 70});
    calc();
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(state().semitopTool->kind, "endmil");
    EXPECT_EQ(state().semitopTool->flankAngle, 20.0);
    EXPECT_TRUE(snapshot() == plain);
}

TEST_F(SemiTopCalcTest, ReversingTheOneRowChangesNothingAndNeedsACalculation) {
    zel_SemiTopCalc_reverseSemiTopRows(nullptr, 0);  // nothing computed yet: the entry ends on error 9
    EXPECT_EQ(core::lastEntryError().number, 9);
    calc();
    const auto points = state().chamferPoint;
    const auto rows = state().semitopCoordinates;
    zel_SemiTopCalc_reverseSemiTopRows(nullptr, 0);
    EXPECT_TRUE(state().chamferPoint == points);
    EXPECT_TRUE(state().semitopCoordinates == rows);
}

}  // namespace
}  // namespace zel::test
