// The axial-approach flank chamfer end to end on the in-memory workbook: the tables, plot data,
// series and done marks of a run, the order of the rows per side, the axis modes, the path
// geometry and its 200-step limit, and the refused runs that must leave everything as it was.
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "core/convert.hpp"
#include "paths/flank_chamfer/axis_app_flank.hpp"
#include "tests/paths/axis_app_fixture.hpp"
#include "tests/paths/requested_ends.hpp"

namespace zel::test {
namespace {

// The message of a run-time error that ended a button's procedure.
std::string toldError(int32_t number) { return core::unexpectedErrorMessage(number, core::errorDescription(number)); }

namespace flank = paths::AxisAppFlank;
using paths::axis_app::Points;

const std::string kCrLf = "\r\n";
const std::string kStop = "計算を中止します。";
const std::string kSheetCell = "歯側面面取（軸方向アプローチ）のセル";
const std::string kAxisModeWords = "NC制御軸には「C-X」「C-Y-(X)」「X-Y」のいずれかを入力してください。";

// Base diameter of the fixture gear, half its base space width angle (profile shift 0).
double baseDiameter() { return 40.0 * std::cos(20.0 * core::PI / 180.0); }
double halfSpaceAngleDeg() {
    const double a = 20.0 * core::PI / 180.0;
    return (core::PI / 20.0 - 2.0 * (std::tan(a) - a)) / 2.0 * 180.0 / core::PI;
}
double rollLength(double diameter) {
    const double rb = baseDiameter() / 2.0;
    return std::sqrt(diameter * diameter / 4.0 - rb * rb);
}

class AxisAppFlankTest : public AxisAppTest {
protected:
    // The path of the last run's inputs, computed again by the module.
    Points path() { return flank::axisAppPathPoints(); }
    int64_t count() { return path().upper1(); }
};

TEST_F(AxisAppFlankTest, LeftRunWritesTheTableInReverseWithItsSeriesAndMark) {
    runFlank("L");
    ASSERT_TRUE(prompts().empty()) << prompts().front();
    const Points p = path();
    const int64_t n = p.upper1();
    ASSERT_EQ(n, 93);  // Int((sEnd - sStart) / 0.1) = 82, plus Int(1 / 0.1) + 1

    EXPECT_EQ(get("wsChamferZCoordinates", "B5"), num(90));
    EXPECT_EQ(lastRow("wsChamferZCoordinates", 2), 8 + n);
    for (int col = 3; col <= 5; ++col) EXPECT_EQ(lastRow("wsChamferZCoordinates", col), 8 + n);
    // the left table runs from the last point back to the start diameter; C-Y-(X) keeps C and Y
    for (int64_t i = 0; i <= n; ++i) {
        EXPECT_EQ(coord(2, 8 + i), p(n - i, 0)) << i;
        EXPECT_EQ(coord(3, 8 + i), p(n - i, 1)) << i;
        EXPECT_EQ(coord(5, 8 + i), p(n - i, 3)) << i;
    }
    // the other blocks are untouched
    for (const auto& [range, value] : sheet("wsChamferZCoordinates").filledCells()) {
        EXPECT_GE(range.column1, 2);
        EXPECT_LE(range.column1, 5);
    }

    const int64_t k = 37 * (n + 1) + n;  // 37 ellipse points per path point, one empty row between
    EXPECT_EQ(lastRow("wsChamferZPlotData", 2), 7 + n);
    EXPECT_EQ(lastRow("wsChamferZPlotData", 9), 6 + k);
    EXPECT_EQ(get("wsChamferZPlotData", "I43"), num(number("wsChamferZPlotData", "I7")));  // row 36 = row 0
    EXPECT_TRUE(get("wsChamferZPlotData", "I44").isEmpty());                               // separator
    EXPECT_TRUE(get("wsChamferZPlotData", "L44").isEmpty());
    EXPECT_FALSE(get("wsChamferZPlotData", "I45").isEmpty());

    const std::string t = std::to_string(n + 10), o = std::to_string(k + 10);
    EXPECT_EQ(seriesText("wsChamferZCoordinates", 5),
              "wsChamferZCoordinates!C8:C" + t + " | wsChamferZCoordinates!D8:D" + t);
    EXPECT_EQ(seriesText("wsChamferZCoordinates", 6), "wsChamferZPlotData!I7:I" + o + " | wsChamferZPlotData!J7:J" + o);
    EXPECT_EQ(seriesText("wsChamferZ", 1), "wsChamferZPlotData!B7:B" + t + " | wsChamferZPlotData!C7:C" + t);
    EXPECT_EQ(seriesText("wsChamferZ", 2), "wsChamferZPlotData!K7:K" + o + " | wsChamferZPlotData!L7:L" + o);
    EXPECT_EQ(seriesText("wsChamferZCoordinates", 9), "- | -");

    EXPECT_EQ(get("wsMakeProgram", "H6"), txt("済"));
    EXPECT_TRUE(get("wsMakeProgram", "H8").isEmpty());
    for (const char* s : kSheets) EXPECT_TRUE(sheet(s).isProtected()) << s;
    EXPECT_EQ(workbook().app().activeSheet()->codeName(), "wsChamferZ");
    EXPECT_TRUE(sheet("wsSavedDataList").visible());
    EXPECT_TRUE(app().screenUpdating());
    EXPECT_TRUE(app().enableEvents());
}

TEST_F(AxisAppFlankTest, RightRunMirrorsTheLeftTableInTheComputedOrder) {
    putZ("E", 16, num(5));  // the tool angle of row 5 is 90 - tilt
    putZ("C", 16, num(5));
    runFlank("L");
    runFlank("R");
    ASSERT_TRUE(prompts().empty());
    const int64_t n = count();
    EXPECT_EQ(get("wsChamferZCoordinates", "B5"), num(85));
    EXPECT_EQ(get("wsChamferZCoordinates", "J5"), num(85));
    EXPECT_EQ(lastRow("wsChamferZCoordinates", 10), 8 + n);
    EXPECT_EQ(lastRow("wsChamferZCoordinates", 2), 8 + n);
    for (int64_t i = 0; i <= n; ++i) {
        EXPECT_EQ(coord(10, 8 + i), -coord(2, 8 + n - i)) << i;
        EXPECT_EQ(coord(11, 8 + i), -coord(3, 8 + n - i)) << i;
        EXPECT_EQ(coord(12, 8 + i), coord(4, 8 + n - i)) << i;
        EXPECT_EQ(coord(13, 8 + i), coord(5, 8 + n - i)) << i;
    }
    // the right table starts at the start diameter: C negated, Z the start depth
    EXPECT_EQ(coord(13, 8), -1.0);
    EXPECT_REL(coord(10, 8), -(rollLength(38.5) / (baseDiameter() / 2.0) * 180.0 / core::PI + halfSpaceAngleDeg()));

    const int64_t k = 37 * (n + 1) + n;
    const std::string t = std::to_string(n + 10), o = std::to_string(k + 10);
    EXPECT_EQ(seriesText("wsChamferZCoordinates", 9),
              "wsChamferZCoordinates!K8:K" + t + " | wsChamferZCoordinates!L8:L" + t);
    EXPECT_EQ(seriesText("wsChamferZCoordinates", 10),
              "wsChamferZPlotData!Q7:Q" + o + " | wsChamferZPlotData!R7:R" + o);
    EXPECT_EQ(seriesText("wsChamferZ", 5), "wsChamferZPlotData!F7:F" + t + " | wsChamferZPlotData!G7:G" + t);
    EXPECT_EQ(seriesText("wsChamferZ", 6), "wsChamferZPlotData!S7:S" + o + " | wsChamferZPlotData!T7:T" + o);
    EXPECT_EQ(lastRow("wsChamferZPlotData", 17), 6 + k);
    EXPECT_EQ(get("wsMakeProgram", "H6"), txt("済"));
    EXPECT_EQ(get("wsMakeProgram", "H8"), txt("済"));
    EXPECT_TRUE(get("wsMakeProgram", "H7").isEmpty());
}

TEST_F(AxisAppFlankTest, PathPointsFollowTheLineOfAction) {
    runFlank("L");
    const Points p = path();
    const auto& s = flank::state();
    const double rb = baseDiameter() / 2.0;
    const double t = 90.0 - s.tiltAngle;
    const double wStart = s.tipProfile->sectionHalfWidth(t, 1.0), wEnd = s.tipProfile->sectionHalfWidth(t, 0.5);
    const double sStart = rollLength(38.5);
    const int64_t n = 82;
    EXPECT_EQ(static_cast<int64_t>(std::floor((rollLength(45.0) - sStart) / 0.1)), n);
    for (int64_t i = 0; i <= p.upper1(); ++i) {
        const double roll = sStart + 0.1 * i;
        // a + inv a = tan a = s / rb: the C angle is the roll angle plus half the space width
        EXPECT_REL((p(i, 0) - halfSpaceAngleDeg()) * core::PI / 180.0, roll / rb);
        EXPECT_REL(p(i, 2), rb);
    }
    EXPECT_REL(p(0, 1), sStart + wStart - 0.2);
    EXPECT_EQ(p(0, 3), -1.0);
    EXPECT_REL(p(n, 1), sStart + 0.1 * n + wEnd - 0.1);
    EXPECT_REL(p(n, 3), -0.5);
    // past point n the depth goes on at the same rate
    EXPECT_REL(p(n + 11, 3), -(1.0 - 0.5 * 93.0 / 82.0));
}

TEST_F(AxisAppFlankTest, StartOnTheBaseCircleGivesHalfTheSpaceAngle) {
    putZ("C", 23, num(baseDiameter()));
    runFlank("L");
    ASSERT_TRUE(prompts().empty());
    const Points p = path();
    EXPECT_REL(p(0, 0), halfSpaceAngleDeg());
}

TEST_F(AxisAppFlankTest, PointCountFollowsThePitch) {
    struct Case {
        double pitch;
        int64_t extra;  // Int(1 / pitch) + 1
    };
    for (const Case c : {Case{0.1, 11}, Case{0.3, 4}, Case{2.0, 1}}) {
        putZ("C", 24, num(c.pitch));
        runFlank("L");
        const int64_t n = static_cast<int64_t>(std::floor((rollLength(45.0) - rollLength(38.5)) / c.pitch));
        EXPECT_EQ(count(), n + c.extra) << c.pitch;
        EXPECT_EQ(lastRow("wsChamferZCoordinates", 2), 8 + n + c.extra) << c.pitch;
    }
    EXPECT_TRUE(prompts().empty());
}

TEST_F(AxisAppFlankTest, TwoHundredStepsAreTheLimit) {
    // the fixture's outside diameter 45, a coordinate pitch of 0.05 (Int(1 / 0.05) + 1 = 21 more);
    // a start diameter for a given roll-length span
    putZ("C", 24, num(0.05));
    const double rb = baseDiameter() / 2.0;
    auto startFor = [&](double span) {
        const double s = rollLength(45.0) - span;
        return 2.0 * std::sqrt(s * s + rb * rb);
    };
    putZ("C", 23, num(startFor(8.975)));  // n = 179, count = 200: 201 points
    runFlank("L");
    ASSERT_TRUE(prompts().empty()) << prompts().front();
    EXPECT_EQ(lastRow("wsChamferZCoordinates", 2), 8 + 200);

    putZ("C", 23, num(startFor(9.025)));  // count = 201: refused by the pitch, 0.0501 gives 180 + 19 + 1
    runFlank("L");
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0], "歯側面面取（軸方向アプローチ）のセルC24「0.05」は小さすぎて座標数が上限200を超えます。" +
                                kCrLf + "セルC24には0.0501以上9.0249以下の数値を入力してください。" + kCrLf + kStop);
    EXPECT_EQ(lastRow("wsChamferZCoordinates", 2), 8 + 200);
}

TEST_F(AxisAppFlankTest, RefusedRunsShowTheirBoxAndWriteNothing) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, CellValue>> cells;  // rows of column C
        std::string prompt;
        bool byItsCell = false;  // refused by the cell (the run stops)
    };
    const double db = baseDiameter();
    const std::vector<Case> cases = {
        // the check's own words, then the cell typed with the starts that compute (from the base
        // circle less its snap to the last start whose pass holds), by the cell (the run stops)
        {"start 0.0002 inside the base circle",
         {{23, num(db - 0.0002)}},
         "歯底面取加工開始径は基礎円径より大きな値を入力してください。" + kCrLf + kSheetCell +
             "C23「37.5875048314363」は37.5877以上44.1405以下の数値ではありません。" + kCrLf +
             "セルC23には37.5877以上44.1405以下の数値を入力してください。" + kCrLf + kStop,
         true},
        {"start beyond C13 + 1",
         {{23, num(45.000001)}},
         "歯底面取加工開始径は外径より小さな値を入力してください。" + kCrLf + kSheetCell +
             "C23「45.000001」は37.5877以上44.1405以下の数値ではありません。" + kCrLf +
             "セルC23には37.5877以上44.1405以下の数値を入力してください。" + kCrLf + kStop,
         true},
        // the tilt and the mode together
        {"tilt without C-Y-(X)",
         {{16, num(5)}, {17, txt("C-X")}},
         "工具を傾けた場合のNC制御軸は、「C-Y-(X)」 を選択してください。" + kCrLf + kSheetCell +
             "C16「5」、C17「C-X」は、傾けた工具と「C-Y-(X)」以外のNC制御軸の組み合わせです。" + kCrLf +
             "セルC16、C17のいずれかを変更してください。" + kCrLf + kStop,
         true},
        // a mode cell that holds none of its words: refused by its cell, which stops the run
        {"no tilt, empty axis mode",
         {{17, CellValue::empty()}},
         "歯側面面取（軸方向アプローチ）のNC制御軸（C17）が空欄です。" + kCrLf + kAxisModeWords + kCrLf + kStop,
         true},
        {"no tilt, unknown axis mode",
         {{17, txt("c-x")}},
         "歯側面面取（軸方向アプローチ）のNC制御軸（C17）「c-x」は選べる値ではありません。" + kCrLf + kAxisModeWords +
             kCrLf + kStop,
         true},
        {"virtual tip width below the full-round width",
         {{33, num(0.5)}},
         "仮想刃先幅が刃先フル時より小さいです。" + kCrLf +
             "歯側面面取（軸方向アプローチ）のセルC33「0.5」は0.5774以上の数値ではありません。" + kCrLf +
             "セルC33には0.5774以上の数値を入力してください。" + kCrLf + "描画を中止します。",
         true},
    };

    runFlank("L");  // an earlier result with its mark
    runFlank("R");
    ASSERT_TRUE(prompts().empty());
    const Snapshot before = snapshot();
    ASSERT_EQ(get("wsMakeProgram", "H6"), txt("済"));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, CellValue>> saved;
        for (const auto& [row, value] : c.cells) {
            saved.emplace_back(row, get("wsChamferZ", "C" + std::to_string(row)));
            putZ("C", row, value);
        }
        dialogs().shown.clear();
        app().setScreenUpdating(false);
        runFlank("L");
        EXPECT_EQ(prompts(), std::vector<std::string>{c.prompt});
        // a check's own refusal sets the abort flag; a cell's stops the run, which starts the module
        // afresh and turns screen updating back on
        EXPECT_EQ(flank::state().abortFlag, c.byItsCell ? 0 : -1);
        EXPECT_EQ(app().screenUpdating(), c.byItsCell);
        EXPECT_TRUE(snapshot() == before);
        app().setScreenUpdating(true);
        for (const auto& [row, value] : saved) putZ("C", row, value);
    }
}

TEST_F(AxisAppFlankTest, StartJustInsideTheBaseCircleIsRaisedAndAccepted) {
    putZ("C", 23, num(baseDiameter() - 0.00005));
    runFlank("L");
    ASSERT_TRUE(prompts().empty());
    const double used = flank::state().startDiameter;
    EXPECT_REL(used, flank::state().gear->baseDiameter() - 0.00005 + 0.0001);
    EXPECT_GT(used, flank::state().gear->baseDiameter());
    EXPECT_EQ(get("wsMakeProgram", "H6"), txt("済"));
    // the last row of the left table is the start point, at the raised diameter
    const int64_t n = count();
    EXPECT_REL((coord(2, 8 + n) - halfSpaceAngleDeg()) * core::PI / 180.0, rollLength(used) / (baseDiameter() / 2.0));
}

TEST_F(AxisAppFlankTest, AxisModesTransformThePathPoints) {
    putZ("C", 17, txt("C-X"));
    runFlank("L");
    ASSERT_TRUE(prompts().empty());
    Points p = path();
    int64_t n = p.upper1();
    for (int64_t i = 0; i <= n; ++i) {
        const double p0 = p(n - i, 0), p1 = p(n - i, 1), p2 = p(n - i, 2);
        const double x = coord(4, 8 + i);
        EXPECT_REL(x, std::sqrt(p1 * p1 + p2 * p2));
        EXPECT_LT(std::fabs(coord(3, 8 + i)), 1e-12 * x);
        EXPECT_REL(coord(2, 8 + i), p0 - std::atan(p1 / p2) * 180.0 / core::PI);
        // the plane point is the path point turned by its C angle
        const double g = p0 * core::PI / 180.0;
        EXPECT_REL(number("wsChamferZPlotData", "B" + std::to_string(7 + i)), p1 * std::cos(g) - p2 * std::sin(g));
        EXPECT_REL(number("wsChamferZPlotData", "C" + std::to_string(7 + i)), p1 * std::sin(g) + p2 * std::cos(g));
    }

    putZ("E", 17, txt("X-Y"));
    runFlank("R");
    ASSERT_TRUE(prompts().empty());
    p = path();
    n = p.upper1();
    for (int64_t i = 0; i <= n; ++i) {
        const double g = p(i, 0) * core::PI / 180.0;
        EXPECT_EQ(coord(10, 8 + i), 0.0);
        EXPECT_REL(coord(11, 8 + i), -(p(i, 1) * std::cos(g) - p(i, 2) * std::sin(g)));
        EXPECT_REL(coord(12, 8 + i), p(i, 1) * std::sin(g) + p(i, 2) * std::cos(g));
        // C = 0: the plane point is (Y, X)
        EXPECT_EQ(number("wsChamferZPlotData", "F" + std::to_string(7 + i)), coord(11, 8 + i));
        EXPECT_EQ(number("wsChamferZPlotData", "G" + std::to_string(7 + i)), coord(12, 8 + i));
    }
}

TEST_F(AxisAppFlankTest, ToolOffsetOfCYXIsTheSectionCentre) {
    putZ("C", 16, num(30));  // tilted cutter: t = 60 above the flank angle
    runFlank("L");
    ASSERT_TRUE(prompts().empty()) << prompts()[0];
    const Points p = path();
    const int64_t n = p.upper1();
    const auto& tip = *flank::state().tipProfile;
    for (int64_t i = 0; i <= n; i += 10)
        EXPECT_REL(coord(4, 8 + i), p(n - i, 2) - tip.sectionCentreY(60.0, -p(n - i, 3)));
    EXPECT_EQ(get("wsChamferZCoordinates", "B5"), num(60));
}

// A tilted cutter is held whole against the space (axis_app::cutterTool): tilted 40 towards the
// machine's X, its body below the face leans under the flank and runs 0.3518 into the space's
// other flank at the path's start, where the section at the face alone stays clear. Refused naming
// the tilt (with the start depth, which mends it too), the edges it quotes taken and the next shown
// digit refused; nothing is written.
TEST_F(AxisAppFlankTest, ATiltedCutterThatRunsIntoTheOtherFlankIsRefusedByItsTilt) {
    runFlank("L");
    ASSERT_TRUE(prompts().empty());
    const Snapshot before = snapshot();
    for (const double tilt : {33.9234, -33.9249, 40.0}) {
        SCOPED_TRACE(tilt);
        putZ("C", 16, num(tilt));
        dialogs().shown.clear();
        runFlank("L");
        ASSERT_EQ(prompts().size(), 1u);
        const std::string box = prompts()[0];
        EXPECT_EQ(box.rfind(kSheetCell + "C16「" + core::toText(core::Variant(tilt)) + "」、C22「1」は、傾けた工具が" +
                                "歯溝に収まらず、歯溝の反対側の歯面に ",
                            0),
                  0u)
            << box;
        const Ends ends = requestedEnds(box, "C16");
        EXPECT_EQ(ends.low, "-33.9248") << box;
        EXPECT_EQ(ends.high, "33.9233") << box;
        EXPECT_EQ(box.substr(box.size() - kStop.size()), kStop);
        EXPECT_TRUE(snapshot() == before);
    }
    EXPECT_NE(prompts()[0].find(" 0.3518 切り込みます。"), std::string::npos) << prompts()[0];
    for (const double tilt : {33.9233, -33.9248}) {
        putZ("C", 16, num(tilt));
        dialogs().shown.clear();
        runFlank("L");
        EXPECT_TRUE(prompts().empty()) << prompts()[0];
    }
}

// Where the upright cutter does not keep within the space either (tip radius 1: the section at
// the face alone reaches the other flank), no tilt mends it, and of the cells that move the path the
// start depth alone does: named with the depths that keep the tilted cutter within, its quoted end
// computing and the next shown digit refused by it.
TEST_F(AxisAppFlankTest, ATiltedCutterThatNoTiltKeepsWithinIsRefusedByTheCellThatMendsIt) {
    runFlank("L");
    ASSERT_TRUE(prompts().empty());
    const Snapshot before = snapshot();
    putZ("C", 32, num(1));
    putZ("C", 16, num(10));
    dialogs().shown.clear();
    runFlank("L");
    ASSERT_EQ(prompts(), std::vector<std::string>{
                             kSheetCell + "C22「1」は深すぎて、工具が歯溝の反対側の歯面に 0.5849 切り込みます。" +
                             kCrLf + "セルC22には0以上0.472以下の数値を入力してください。" + kCrLf + kStop});
    EXPECT_TRUE(snapshot() == before);
    putZ("C", 22, num(0.472));
    dialogs().shown.clear();
    runFlank("L");
    EXPECT_TRUE(prompts().empty()) << prompts()[0];
    putZ("C", 22, num(0.4721));
    dialogs().shown.clear();
    runFlank("L");
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_TRUE(namesCell(prompts()[0], "C22")) << prompts()[0];
}

TEST_F(AxisAppFlankTest, ShorterSecondRunLeavesNoRowsOfTheFirst) {
    runFlank("L");
    const int64_t first = count();
    putZ("C", 24, num(0.3));
    runFlank("L");
    const int64_t n = count();
    ASSERT_LT(n, first);
    for (int col = 2; col <= 5; ++col) EXPECT_EQ(lastRow("wsChamferZCoordinates", col), 8 + n) << col;
    for (int col : {2, 3}) EXPECT_EQ(lastRow("wsChamferZPlotData", col), 7 + n) << col;
    for (int col = 9; col <= 12; ++col) EXPECT_EQ(lastRow("wsChamferZPlotData", col), 6 + 37 * (n + 1) + n) << col;
}

TEST_F(AxisAppFlankTest, RunClearsThenWritesThenMarks) {
    sheet("wsMakeProgram").select();
    traceChanges();
    runFlank("L");
    ASSERT_EQ(count(), 93);
    // the clearing runs with screen updating off and ends on the input sheet; the writing follows
    // it, machine rows before the tool angle, plane points before outlines; the mark comes last,
    // after screen updating is back on and the sheets are protected again
    const std::vector<std::string> expected = {
        "wsChamferZCoordinates!B8:E900000 off open wsMakeProgram",
        "wsChamferZCoordinates!B5 off open wsMakeProgram",
        "wsChamferZPlotData!B7:C900000 off open wsMakeProgram",
        "wsChamferZPlotData!I7:L900000 off open wsMakeProgram",
        "wsChamferZCoordinates!B8:E101 off open wsChamferZ",
        "wsChamferZCoordinates!B5 off open wsChamferZ",
        "wsChamferZPlotData!B7:C100 off open wsChamferZ",
        "wsChamferZPlotData!I7:L3577 off open wsChamferZ",  // K = 37 * 94 + 93
        "wsMakeProgram!H6 on locked wsChamferZ",
    };
    EXPECT_EQ(trace, expected);
}

TEST_F(AxisAppFlankTest, ChangeHandlerSeesTheMarkButNotItsClearing) {
    std::vector<std::string> changes;
    sheet("wsMakeProgram").onChange = [&](standin::Sheet& s, const host::CellRange& r) {
        changes.push_back(a1::format(r) + "=" + s.get(a1::format(r)).text);
    };
    runFlank("R");
    EXPECT_EQ(changes, std::vector<std::string>{"H8=済"});
    changes.clear();
    call(zel_AxisAppFlank_clearAxisAppFlank, "R");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(get("wsMakeProgram", "H8"), txt(""));
}

TEST_F(AxisAppFlankTest, DoneMarksOfTheFlankModule) {
    app().setScreenUpdating(false);
    app().setEnableEvents(false);
    call(zel_AxisAppFlank_markDone, "R");
    EXPECT_EQ(get("wsMakeProgram", "H8"), txt("済"));
    EXPECT_FALSE(app().screenUpdating());  // the mark leaves both as they are
    EXPECT_FALSE(app().enableEvents());
    call(zel_AxisAppFlank_markDone, "root");
    // H8, its record AA8 and the lead that the workbook's formula fills in F15
    EXPECT_EQ(sheet("wsMakeProgram").filledCellCount(), 3);
    EXPECT_TRUE(sheet("wsMakeProgram").isProtected());

    call(zel_AxisAppFlank_clearDoneMark, "R");
    EXPECT_EQ(get("wsMakeProgram", "H8"), txt(""));
    EXPECT_TRUE(app().screenUpdating());
    EXPECT_TRUE(app().enableEvents());
}

TEST_F(AxisAppFlankTest, ClearingEmptiesOneSideAndPointsItsSeriesAtEmptyRows) {
    runFlank("L");
    runFlank("R");
    const int64_t rightRows = lastRow("wsChamferZCoordinates", 10);
    app().setScreenUpdating(false);
    call(zel_AxisAppFlank_clearAxisAppFlank, "L");
    EXPECT_TRUE(app().screenUpdating());
    for (int col = 2; col <= 5; ++col) EXPECT_EQ(lastRow("wsChamferZCoordinates", col), 1) << col;
    for (int col : {2, 3, 9, 10, 11, 12}) EXPECT_EQ(lastRow("wsChamferZPlotData", col), 1) << col;
    EXPECT_EQ(lastRow("wsChamferZCoordinates", 10), rightRows);
    EXPECT_EQ(seriesText("wsChamferZCoordinates", 5), "wsChamferZCoordinates!C8:C10 | wsChamferZCoordinates!D8:D10");
    EXPECT_EQ(seriesText("wsChamferZCoordinates", 6), "wsChamferZPlotData!I7:I10 | wsChamferZPlotData!J7:J10");
    EXPECT_EQ(seriesText("wsChamferZ", 1), "wsChamferZPlotData!B7:B10 | wsChamferZPlotData!C7:C10");
    EXPECT_EQ(seriesText("wsChamferZ", 2), "wsChamferZPlotData!K7:K10 | wsChamferZPlotData!L7:L10");
    EXPECT_EQ(get("wsMakeProgram", "H6"), txt(""));
    EXPECT_EQ(get("wsMakeProgram", "H8"), txt("済"));
    EXPECT_EQ(workbook().app().activeSheet()->codeName(), "wsChamferZ");
}

TEST_F(AxisAppFlankTest, UnknownThicknessKindStopsTheWholeRunBeforeAnyWrite) {
    runFlank("L");
    const Snapshot before = snapshot();
    sheet("wsHobGeneration").put("C9", txt("歯直転位係数 "));
    runFlank("L");
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0], "歯厚入力選択が正しく有りません。\r\n処理を中止します。");
    EXPECT_TRUE(snapshot() == before);
    EXPECT_TRUE(app().screenUpdating());
    EXPECT_FALSE(flank::state().gear);  // the stop reset the module
}

TEST_F(AxisAppFlankTest, BadCellsAndSidesEndTheRunWithTheirErrorToldAndNoWrite) {
    runFlank("L");
    const Snapshot before = snapshot();
    putZ("C", 24, txt("abc"));  // no number
    runFlank("L");
    putZ("C", 24, num(0.1));
    putZ("C", 23, num(45));  // start on the outside diameter: no span, refused by its cell
    runFlank("L");
    runFlank("X");
    EXPECT_EQ(prompts(), (std::vector<std::string>{
                             "歯側面面取（軸方向アプローチ）のセルC24「abc」を数値として読めません。\r\n"
                             "セルC24には正の数値を入力してください。\r\n計算を中止します。",
                             "歯側面面取（軸方向アプローチ）のセルC23「45」は外径 45 "
                             "に等しく、面取りする範囲がありません。\r\n"
                             "セルC23には37.5877以上44.1405以下の数値を入力してください。\r\n計算を中止します。",
                             toldError(5)}));
    EXPECT_TRUE(snapshot() == before);
}

TEST_F(AxisAppFlankTest, EveryProcedureHasItsEntry) {
    int32_t count = 0;
    const ZelEntryInfo* e = zel_EntryCatalog(&count);
    std::set<std::string> names;
    for (int32_t i = 0; i < count; ++i) names.insert(std::string(e[i].name) + "(" + e[i].arguments + ")");
    for (const char* want : {"zel_AxisAppFlank_calcAxisAppFlank(side)",
                             "zel_AxisAppFlank_readGearData()",
                             "zel_AxisAppFlank_readAxisAppInput(column)",
                             "zel_AxisAppFlank_readChamferCutter(column)",
                             "zel_AxisAppFlank_axisAppPathPoints()",
                             "zel_AxisAppFlank_toMachineAxes(side, path)",
                             "zel_AxisAppFlank_toPlanePoints(machine)",
                             "zel_AxisAppFlank_cutterOutlines(machine)",
                             "zel_AxisAppFlank_clearAxisAppFlank(side)",
                             "zel_AxisAppFlank_writeAxisAppFlank(side, machine, plane, outlines)",
                             "zel_AxisAppFlank_markDone(side)",
                             "zel_AxisAppFlank_clearDoneMark(side)",
                             "zel_AxisAppRoot_calcAxisAppRoot()",
                             "zel_AxisAppRoot_readGearData()",
                             "zel_AxisAppRoot_readAxisAppInput(column)",
                             "zel_AxisAppRoot_readChamferCutter(column)",
                             "zel_AxisAppRoot_axisAppPathPoints()",
                             "zel_AxisAppRoot_toMachineAxes(path)",
                             "zel_AxisAppRoot_toPlanePoints(machine)",
                             "zel_AxisAppRoot_cutterOutlines(machine)",
                             "zel_AxisAppRoot_clearAxisAppRoot()",
                             "zel_AxisAppRoot_writeAxisAppRoot(machine, plane, outlines)",
                             "zel_AxisAppRoot_markDone(side)",
                             "zel_AxisAppRoot_clearDoneMark(side)"})
        EXPECT_TRUE(names.count(want)) << want;
}

}  // namespace
}  // namespace zel::test
