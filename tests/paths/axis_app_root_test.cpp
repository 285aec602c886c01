// The axial-approach root chamfer end to end: the path from the left start point over the root
// to the right start point, its blocks, series and mark, the collected messages of its checks,
// its 200-step limit and the refusals that leave everything as it was.
#include <cmath>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "core/convert.hpp"
#include "paths/flank_chamfer/axis_app_flank.hpp"
#include "paths/flank_chamfer/axis_app_root.hpp"
#include "tests/paths/axis_app_fixture.hpp"

namespace zel::test {
namespace {

namespace root = paths::AxisAppRoot;
using paths::axis_app::Points;

const std::string kCrLf = "\r\n";
const std::string kStop = "計算を中止します。";
const std::string kLeftInside = "左歯面の歯底側面取加工開始径は基礎円径より大きな値を入力してください。";
const std::string kRightInside = "右歯面の歯底側面取加工開始径は基礎円径より大きな値を入力してください。";
const std::string kRightOutside = "右歯面の歯底側面取加工開始径は外径より小さな値を入力してください。";

double baseRadius() { return 20.0 * std::cos(20.0 * core::PI / 180.0); }

// Steps of one side for a root angle: Fix(rb · tan(C - root angle) / pitch).
int64_t steps(double startAngle, double rootAngle, double pitch) {
    return static_cast<int64_t>(
        std::trunc(baseRadius() * std::tan((startAngle - rootAngle) * core::PI / 180.0) / pitch));
}
// The root angle that puts (k + 0.5) pitches into the span of a side.
double rootAngleFor(double startAngle, double k, double pitch) {
    return startAngle - std::atan((k + 0.5) * pitch / baseRadius()) * 180.0 / core::PI;
}

class AxisAppRootTest : public AxisAppTest {
protected:
    Points path() { return root::axisAppPathPoints(); }
};

TEST_F(AxisAppRootTest, RunGoesFromTheLeftStartOverTheRootToTheRightStart) {
    runRoot();
    ASSERT_TRUE(prompts().empty()) << prompts().front();
    const Points p = path();
    const double cL = p(0, 0), cR = -p(p.upper1(), 0);
    const int64_t nL = steps(cL, 5, 0.1), nR = steps(cR, 5, 0.1);
    ASSERT_EQ(nL, 37);
    ASSERT_EQ(p.upper1(), nL + nR + 1);

    // the first point is the first point of the left flank path with the same start values
    runFlank("L");
    const Points f = paths::AxisAppFlank::axisAppPathPoints();
    for (int c = 0; c <= 3; ++c) EXPECT_REL(p(0, c), f(0, c)) << c;
    // the root point is reached at the left root angle and left at minus the right one
    EXPECT_REL(p(nL, 0), 5.0);
    EXPECT_REL(p(nL + 1, 0), -5.0);
    EXPECT_EQ(p(nL, 1), 0.0);
    EXPECT_EQ(p(nL + 1, 1), 0.0);
    const double yRoot = 35.0 / 2.0 - 0.3 + root::state().tipProfile->sectionHalfHeight(90.0, 0.8);
    EXPECT_REL(p(nL, 2), yRoot);
    EXPECT_REL(p(nL + 1, 2), yRoot);
    EXPECT_REL(p(nL, 3), -0.8);
    EXPECT_REL(p(nL + 1, 3), -0.8);
    // the last point mirrors the left start (same start values on both sides)
    EXPECT_REL(cR, cL);
    EXPECT_REL(p(p.upper1(), 1), -p(0, 1));
    EXPECT_REL(p(p.upper1(), 2), p(0, 2));
    EXPECT_REL(p(p.upper1(), 3), -1.0);
    // on each side of the root point C changes in equal steps
    EXPECT_REL(p(1, 0) - p(0, 0), (5.0 - cL) / nL);

    // the table holds the path in its order (C-Y-(X): C, Y kept), rows nL and nL + 1 meet
    const int64_t n = p.upper1();
    EXPECT_EQ(get("wsChamferZCoordinates", "F5"), num(90));
    EXPECT_EQ(lastRow("wsChamferZCoordinates", 6), 8 + n);
    for (int64_t i = 0; i <= n; ++i) {
        EXPECT_EQ(coord(6, 8 + i), p(i, 0)) << i;
        EXPECT_EQ(coord(7, 8 + i), p(i, 1)) << i;
    }
    EXPECT_REL(coord(8, 8 + nL), coord(8, 9 + nL));
    EXPECT_EQ(coord(9, 8 + nL), coord(9, 9 + nL));

    const int64_t k = 37 * (n + 1) + n;
    const std::string t = std::to_string(n + 10), o = std::to_string(k + 10);
    EXPECT_EQ(seriesText("wsChamferZCoordinates", 7),
              "wsChamferZCoordinates!G8:G" + t + " | wsChamferZCoordinates!H8:H" + t);
    EXPECT_EQ(seriesText("wsChamferZCoordinates", 8), "wsChamferZPlotData!M7:M" + o + " | wsChamferZPlotData!N7:N" + o);
    EXPECT_EQ(seriesText("wsChamferZ", 3), "wsChamferZPlotData!D7:D" + t + " | wsChamferZPlotData!E7:E" + t);
    EXPECT_EQ(seriesText("wsChamferZ", 4), "wsChamferZPlotData!O7:O" + o + " | wsChamferZPlotData!P7:P" + o);
    EXPECT_EQ(lastRow("wsChamferZPlotData", 4), 7 + n);
    EXPECT_EQ(lastRow("wsChamferZPlotData", 13), 6 + k);
    EXPECT_EQ(get("wsMakeProgram", "H7"), txt("済"));
    EXPECT_EQ(workbook().app().activeSheet()->codeName(), "wsChamferZ");
    EXPECT_TRUE(app().screenUpdating());
}

TEST_F(AxisAppRootTest, RunClearsThenWritesThenMarks) {
    sheet("wsMakeProgram").select();
    traceChanges();
    runRoot();
    const int64_t n = path().upper1();
    const int64_t k = 37 * (n + 1) + n;
    const std::vector<std::string> expected = {
        "wsChamferZCoordinates!F8:I900000 off open wsMakeProgram",
        "wsChamferZCoordinates!F5 off open wsMakeProgram",
        "wsChamferZPlotData!D7:E900000 off open wsMakeProgram",
        "wsChamferZPlotData!M7:P900000 off open wsMakeProgram",
        "wsChamferZCoordinates!F8:I" + std::to_string(n + 8) + " off open wsChamferZ",
        "wsChamferZCoordinates!F5 off open wsChamferZ",
        "wsChamferZPlotData!D7:E" + std::to_string(n + 7) + " off open wsChamferZ",
        "wsChamferZPlotData!M7:P" + std::to_string(k + 6) + " off open wsChamferZ",
        "wsMakeProgram!H7 on locked wsChamferZ",
    };
    EXPECT_EQ(trace, expected);
}

TEST_F(AxisAppRootTest, RootRunLeavesTheFlankBlocksAlone) {
    runFlank("L");
    runFlank("R");
    const int64_t left = lastRow("wsChamferZCoordinates", 2), right = lastRow("wsChamferZCoordinates", 10);
    runRoot();
    runRoot();
    EXPECT_EQ(lastRow("wsChamferZCoordinates", 2), left);
    EXPECT_EQ(lastRow("wsChamferZCoordinates", 10), right);
    for (const char* cell : {"H6", "H7", "H8"}) EXPECT_EQ(get("wsMakeProgram", cell), txt("済")) << cell;
}

TEST_F(AxisAppRootTest, StartsInsideTheBaseCircleAreCollectedIntoOneStop) {
    runRoot();
    const Snapshot before = snapshot();
    dialogs().shown.clear();
    const double inside = 2.0 * baseRadius() - 0.5;
    putZ("C", 28, num(inside));
    putZ("E", 28, num(inside));
    runRoot();
    EXPECT_EQ(prompts(), (std::vector<std::string>{kLeftInside, kRightInside, kStop}));
    EXPECT_EQ(root::state().abortFlag, -1);
    EXPECT_TRUE(snapshot() == before);

    // an outside-diameter failure stops at once, without the final box
    dialogs().shown.clear();
    putZ("E", 28, num(44.001));
    runRoot();
    EXPECT_EQ(prompts(), (std::vector<std::string>{kLeftInside, kRightOutside + kCrLf + kStop}));
    EXPECT_TRUE(snapshot() == before);

    // the root checks against C13 itself, and 0.00005 inside is accepted
    dialogs().shown.clear();
    putZ("C", 28, num(44));
    putZ("E", 28, num(root::state().gear->baseDiameter() - 0.00005));
    putZ("C", 30, num(2));
    putZ("E", 30, num(2));
    runRoot();
    EXPECT_TRUE(prompts().empty()) << prompts()[0];
    EXPECT_EQ(get("wsMakeProgram", "H7"), txt("済"));
}

TEST_F(AxisAppRootTest, TwoHundredStepsAreTheLimit) {
    runRoot();
    const Points first = path();
    const double cL = first(0, 0), cR = -first(first.upper1(), 0);
    // steps of 0.04: the root angles stay near enough to the space's centre line that the parts cut
    // the space's flanks no deeper than they may
    putZ("D", 29, num(0.04));
    putZ("C", 30, num(rootAngleFor(cL, 100, 0.04)));
    putZ("E", 30, num(rootAngleFor(cR, 100, 0.04)));
    runRoot();
    ASSERT_TRUE(prompts().empty()) << prompts()[0];
    EXPECT_EQ(lastRow("wsChamferZCoordinates", 6), 8 + 201);  // 202 points

    putZ("E", 30, num(rootAngleFor(cR, 101, 0.04)));
    const Snapshot before = snapshot();
    runRoot();
    // 0.0402 gives 100 + 100 steps, 0.0401 gives 100 + 101
    EXPECT_EQ(prompts(), std::vector<std::string>{
                             "歯側面面取（軸方向アプローチ）のセルD29「0.04」は小さすぎて座標数が上限200を超えます。" +
                             kCrLf + "セルD29には0.0402以上2.01以下の数値を入力してください。" + kCrLf + kStop});
    EXPECT_TRUE(snapshot() == before);
}

TEST_F(AxisAppRootTest, RefusedRunsShowTheirBoxAndWriteNothing) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, CellValue>> cells;
        std::string prompt;
        bool byItsCell = false;  // refused by the cell (the run stops)
    };
    const std::vector<Case> cases = {
        {"tilt without C-Y-(X)",
         {{"D16", num(3)}, {"D17", txt("X-Y")}},
         "工具を傾けた場合のNC制御軸は、「C-Y-(X)」 を選択してください。" + kCrLf +
             "歯側面面取（軸方向アプローチ）のセルD16「3」、D17「X-Y」は、傾けた工具と「C-Y-(X)」以外のNC制御軸の"
             "組み合わせです。" +
             kCrLf + "セルD16、D17のいずれかを変更してください。" + kCrLf + kStop,
         true},
        // a tilt of the cutter's other sense named the same way; the mode C-X as well
        {"negative tilt with C-X",
         {{"D16", num(-2.5)}, {"D17", txt("C-X")}},
         "工具を傾けた場合のNC制御軸は、「C-Y-(X)」 を選択してください。" + kCrLf +
             "歯側面面取（軸方向アプローチ）のセルD16「-2.5」、D17「C-X」は、傾けた工具と「C-Y-(X)」以外のNC制御軸の"
             "組み合わせです。" +
             kCrLf + "セルD16、D17のいずれかを変更してください。" + kCrLf + kStop,
         true},
        // a mode cell that holds none of its words: refused by its cell, which stops the run
        {"no tilt, unknown axis mode",
         {{"D17", txt("C-Y-(X) ")}},
         "歯側面面取（軸方向アプローチ）のNC制御軸（D17）「C-Y-(X) 」は選べる値ではありません。" + kCrLf +
             "NC制御軸には「C-X」「C-Y-(X)」「X-Y」のいずれかを入力してください。" + kCrLf + kStop,
         true},
        {"virtual tip width below the full-round width",
         {{"D33", num(0.2)}},
         "仮想刃先幅が刃先フル時より小さいです。" + kCrLf +
             "歯側面面取（軸方向アプローチ）のセルD33「0.2」は0.5774以上の数値ではありません。" + kCrLf +
             "セルD33には0.5774以上の数値を入力してください。" + kCrLf + "描画を中止します。",
         true},
    };
    runRoot();
    const Snapshot before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, CellValue>> saved;
        for (const auto& [cell, value] : c.cells) {
            saved.emplace_back(cell, get("wsChamferZ", cell));
            sheet("wsChamferZ").put(cell, value);
        }
        dialogs().shown.clear();
        app().setScreenUpdating(false);
        runRoot();
        EXPECT_EQ(prompts(), std::vector<std::string>{c.prompt});
        // a check's own refusal sets the abort flag; a cell's stops the run, which starts the module
        // afresh and turns screen updating back on
        EXPECT_EQ(root::state().abortFlag, c.byItsCell ? 0 : -1);
        EXPECT_EQ(app().screenUpdating(), c.byItsCell);
        EXPECT_TRUE(snapshot() == before);
        app().setScreenUpdating(true);
        for (const auto& [cell, value] : saved) sheet("wsChamferZ").put(cell, value);
    }
}

TEST_F(AxisAppRootTest, SpanBelowOnePitchOrPastTheStartIsRefusedByItsCellAndWritesNothing) {
    runRoot();
    const Points first = path();
    const double cL = first(0, 0);
    const Snapshot before = snapshot();
    // nL = 0: no step to interpolate over, and no pitch gives one; on this gear of 20 teeth the root
    // point so far from the space's centre line also turns the part into the neighbouring tooth
    putZ("C", 30, num(cL - 0.01));
    runRoot();
    putZ("C", 30, num(cL + 3));  // the root angle past the start angle: no span at all
    runRoot();
    const std::string sheetOf = "歯側面面取（軸方向アプローチ）の";
    const std::vector<std::string> shown = prompts();
    ASSERT_EQ(shown.size(), 2u);
    // the angle, with the angles whose parts cut no more than they may (the space's flanks no deeper
    // than half the tooth's height, the neighbouring teeth not at all)
    EXPECT_EQ(shown[0].rfind(sheetOf + "セルC30「" + core::toText(core::Variant(cL - 0.01)) + "」は工具が隣の歯に ", 0),
              0u)
        << shown[0];
    EXPECT_NE(shown[0].find("セルC30には-7.4522以上7.4522以下の数値を入力してください。"), std::string::npos)
        << shown[0];
    EXPECT_EQ(shown[1].rfind(sheetOf + "セルC30「", 0), 0u) << shown[1];
    for (const std::string& p : shown) EXPECT_EQ(p.substr(p.size() - kStop.size()), kStop);
    EXPECT_TRUE(snapshot() == before);
}

TEST_F(AxisAppRootTest, DoneMarkIsH7WhateverTheSide) {
    runRoot();
    call(zel_AxisAppRoot_clearDoneMark, "L");
    EXPECT_EQ(get("wsMakeProgram", "H7"), txt(""));
    call(zel_AxisAppRoot_markDone, "anything");
    EXPECT_EQ(get("wsMakeProgram", "H7"), txt("済"));
    EXPECT_TRUE(get("wsMakeProgram", "H6").isEmpty());

    app().setScreenUpdating(false);
    call(zel_AxisAppRoot_clearAxisAppRoot);
    EXPECT_TRUE(app().screenUpdating());
    EXPECT_TRUE(app().enableEvents());
    EXPECT_EQ(get("wsMakeProgram", "H7"), txt(""));
    for (int col = 6; col <= 9; ++col) EXPECT_EQ(lastRow("wsChamferZCoordinates", col), 1) << col;
    EXPECT_EQ(seriesText("wsChamferZCoordinates", 7), "wsChamferZCoordinates!G8:G10 | wsChamferZCoordinates!H8:H10");
    EXPECT_EQ(seriesText("wsChamferZ", 4), "wsChamferZPlotData!O7:O10 | wsChamferZPlotData!P7:P10");
}

}  // namespace
}  // namespace zel::test
