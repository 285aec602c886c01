// The radial-approach pipeline end to end: the path of the right flank, its mirror for the left
// flank, the checks and refusals that leave every earlier result in place, the done marks.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "core/messages.hpp"

#include "core/constants.hpp"
#include "paths/flank_chamfer/dia_app.hpp"
#include "paths/flank_chamfer/dia_app_detail.hpp"
#include "paths/flank_chamfer/dia_app_state.hpp"
#include "paths/dia_app_fixture.hpp"

namespace zel::test {
namespace {

// The message of a run-time error that ended a button's procedure.
std::string toldError(int32_t number) { return core::unexpectedErrorMessage(number, core::errorDescription(number)); }

using paths::DiaApp::state;
namespace detail = paths::DiaApp::detail;

constexpr const char* kPlot = "wsChamferXPlotData";
constexpr const char* kCoord = "wsChamferXCoordinates";

// Involute steps of the fixture: from the start diameter 38 past the outside diameter 44, 1° apart.
int32_t expectedInvoluteSteps(double startDiameter = 38, double pitchDeg = 1) {
    const double rb = 18.79385241571817;
    const double a0 = std::acos(rb / (startDiameter / 2));
    const double a1 = std::acos(rb / 22.0);
    return static_cast<int32_t>(std::floor((a1 - a0) / (pitchDeg * core::PI / 180.0))) + 1;
}

class DiaAppPipelineTest : public DiaAppTest {
protected:
    using Table = std::vector<std::pair<CellRange, CellValue>>;
    // Both flanks calculated with the gear's and the program's hand "RH", then "LH": no box and both
    // done marks each time; `each` looks at the coordinates a hand leaves; the tables of the two.
    std::array<Table, 2> tablesOfEachHand(const std::function<void()>& each = [] {}) {
        std::array<Table, 2> tables;
        for (int hand = 0; hand < 2; ++hand) {
            const char* name = hand == 0 ? "RH" : "LH";
            SCOPED_TRACE(name);
            sheet("wsChamferX").put("C3", CellValue::ofText(name));
            sheet("wsMakeProgram").put("E15", CellValue::ofText(name));
            for (const char* side : {"R", "L"}) {
                dialogs().shown.clear();
                calc(side);
                EXPECT_EQ(prompts(), std::vector<std::string>{}) << side;
            }
            EXPECT_EQ(sheet("wsMakeProgram").get("H9"), CellValue::ofText("済"));
            EXPECT_EQ(sheet("wsMakeProgram").get("H10"), CellValue::ofText("済"));
            each();
            tables[static_cast<size_t>(hand)] = sheet(kCoord).filledCells();
        }
        return tables;
    }
};

TEST_F(DiaAppPipelineTest, RightFlankRunWritesTheTableAndTheDoneMark) {
    calc("R");
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(state().abortFlag, 0);

    const int32_t n = expectedInvoluteSteps();
    ASSERT_EQ(n, 23);
    EXPECT_EQ(state().involuteSteps, n);
    EXPECT_EQ(state().approachCount, 2);  // whole degrees between -3 and -0.5
    const int32_t m = 2;

    // the coordinate table: F5 the tool angle, then n + m + 1 rows from row 8, approach first
    EXPECT_EQ(coord("F5"), CellValue::ofNumber(30));
    for (int64_t c = 6; c <= 9; ++c) EXPECT_EQ(lastFilled(kCoord, c), 8 + n + m) << "column " << c;
    EXPECT_EQ(lastFilled(kCoord, 2), 1);  // the left block stays empty
    EXPECT_EQ(sheet("wsMakeProgram").get("H10"), CellValue::ofText("済"));
    EXPECT_TRUE(sheet("wsMakeProgram").get("H9").isEmpty());

    // the table holds C, turned X, turned Y, Z of the path (plot block I:O, from row 7)
    for (int64_t r = 0; r <= n + m; ++r) {
        const double x = plotNumber(7 + r, 10), y = plotNumber(7 + r, 11), c = plotNumber(7 + r, 12);
        const double tx = coordNumber(8 + r, 7), ty = coordNumber(8 + r, 8);
        EXPECT_EQ(coordNumber(8 + r, 6), c);
        EXPECT_EQ(tx, plotNumber(7 + r, 13));
        EXPECT_EQ(ty, plotNumber(7 + r, 14));
        EXPECT_EQ(coordNumber(8 + r, 9), plotNumber(7 + r, 15));
        // turning the gear by C turns the ball centre by -C about the gear axis
        const double g = c * core::PI / 180;
        EXPECT_REL(tx, x * std::cos(g) + y * std::sin(g));
        EXPECT_REL(ty, -x * std::sin(g) + y * std::cos(g));
    }

    // involute points: the ball centre lies on the flank normal, ballRadius - depth beyond the
    // flank, the depth running from 0.2 to 0.1; Z from 0 to -1; C from -0.5 to -1 less β
    const double rb = kBaseRadius;
    const double a0 = std::acos(rb / 19.0);
    for (int32_t k = 0; k <= n; ++k) {
        const int64_t row = 7 + m + k;
        const double alpha = a0 + k * core::PI / 180;
        const double d = 0.3 + 0.1 * k / n;
        const double radius = std::hypot(rb * std::tan(alpha) + d, rb);
        EXPECT_NEAR(std::hypot(plotNumber(row, 10), plotNumber(row, 11)), radius, 1e-9) << "k " << k;
        EXPECT_NEAR(plotNumber(row, 15), -1.0 * k / n, 1e-12);
        EXPECT_NEAR(plotNumber(row, 12), -0.5 - 0.5 * k / n - plotNumber(row, 9), 1e-12);
        // its polar angle from the space centre line: half the base space angle (π/z − 2 inv α
        // for this gear) plus the unwound arc tan α, less the angle of the normal offset
        const double halfSpace = (core::PI / 20 - 2 * (std::tan(20 * core::PI / 180) - 20 * core::PI / 180)) / 2;
        const double polar = halfSpace + std::tan(alpha) - std::atan((rb * std::tan(alpha) + d) / rb);
        EXPECT_NEAR(std::atan2(plotNumber(row, 10), plotNumber(row, 11)), polar, 1e-12) << "k " << k;
        EXPECT_NEAR(plotNumber(row, 9), std::atan((rb * std::tan(alpha) + d) / rb) * 180 / core::PI, 1e-11);
    }

    // approach: on the circle through the first involute point, X from Xm + 1.5 towards Xm,
    // Z from 3 towards 0, C from -β0 - 3 towards the first involute point's C
    const double xm = plotNumber(7 + m, 10), ym = plotNumber(7 + m, 11), cm = plotNumber(7 + m, 12);
    const double beta0 = plotNumber(7 + m, 9);
    for (int32_t j = 0; j < m; ++j) {
        const int64_t row = 7 + j;
        EXPECT_EQ(plotNumber(row, 9), beta0);
        EXPECT_REL(plotNumber(row, 10), xm + 1.5 - 0.75 * j);
        EXPECT_REL(std::hypot(plotNumber(row, 10), plotNumber(row, 11)), std::hypot(xm, ym));
        EXPECT_REL(plotNumber(row, 12), -beta0 - 3 + 1.25 * j);
        EXPECT_REL(plotNumber(row, 15), 3.0 - 1.5 * j);
    }
    EXPECT_REL(-beta0 - 3 + 1.25 * m, cm);  // the approach ends where the involute begins
}

TEST_F(DiaAppPipelineTest, LeftFlankIsTheRightFlankMirrored) {
    calc("R");
    const auto rightTable = sheet(kCoord).filledCells();
    calc("L");
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(sheet("wsMakeProgram").get("H9"), CellValue::ofText("済"));
    EXPECT_EQ(coord("B5"), CellValue::ofNumber(30));

    const int64_t last = lastFilled(kCoord, 6);
    ASSERT_EQ(lastFilled(kCoord, 2), last);
    for (int64_t row = 8; row <= last; ++row) {
        EXPECT_EQ(coordNumber(row, 2), -coordNumber(row, 6)) << "C, row " << row;
        EXPECT_EQ(coordNumber(row, 3), -coordNumber(row, 7)) << "X, row " << row;
        EXPECT_EQ(coordNumber(row, 4), coordNumber(row, 8)) << "Y, row " << row;
        EXPECT_EQ(coordNumber(row, 5), coordNumber(row, 9)) << "Z, row " << row;
        // the path in the gear's frame: X negated, Y kept (plot B:H against I:O)
        EXPECT_EQ(plotNumber(row - 1, 3), -plotNumber(row - 1, 10));
        EXPECT_EQ(plotNumber(row - 1, 4), plotNumber(row - 1, 11));
    }
    // the right block is as the right run left it
    std::vector<std::pair<CellRange, CellValue>> right;
    for (const auto& cell : sheet(kCoord).filledCells())
        if (cell.first.column1 >= 6) right.push_back(cell);
    EXPECT_EQ(right, rightTable);
}

struct Refusal {
    const char* name;
    void (*change)(FlankInputs&);
    std::string prompt;
};

TEST_F(DiaAppPipelineTest, RefusedRunChangesNothing) {
    const std::vector<Refusal> cases = {
        {"shank wider than the holder", [](FlankInputs& in) { in.shankDiameter = 30; },
         "歯側面面取（径方向アプローチ）のセルD30「20」、D36「30」ではホルダ径がシャンク径（セルD36「30」）より小さいで"
         "す。\r\n"
         "セルD30を30以上の数値に、またはセルD36を0より大きく20以下の数値に変更してください。\r\n描画を中止します。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putInputs("D", FlankInputs{});
        calc("R");
        ASSERT_TRUE(dialogs().shown.empty());
        ASSERT_NE(state().endMillTool, nullptr);
        const Snapshot before = snapshot();

        FlankInputs in;
        c.change(in);
        putInputs("D", in);
        app().setScreenUpdating(false);
        calc("R");
        EXPECT_EQ(prompts(), std::vector<std::string>{c.prompt});
        EXPECT_TRUE(snapshot() == before);  // table, plot data, series and "済" as they were
        app().setScreenUpdating(true);
        dialogs().shown.clear();
    }
}

// A section step so small that the approach's sections overflow the drawing (its 16-bit count,
// or its point list) is refused by J36 with nothing written, in either direction, asking for the
// least step (of the typed sign) whose sections fit, which draws.
TEST_F(DiaAppPipelineTest, ASectionStepTooSmallToDrawIsRefusedByJ36) {
    const std::string why = "では、アプローチに沿った工具断面が多すぎて図に描けません。\r\n";
    const std::string stop = "\r\n計算を中止します。";
    struct Case {
        double step;
        std::string shown, request;
        double least;  // the quoted step, which draws
    };
    // (the sign sets the direction: drawn away from the path, most sections miss the tool)
    const Case cases[] = {
        {1e-9, "1E-09", "セルJ36には0.0004以上で0以外の数値を入力してください。", 0.0004},  // beyond the count
        {-1e-9, "-1E-09", "セルJ36には-0.0001以下で0以外の数値を入力してください。", -0.0001},
        {0.0003, "0.0003", "セルJ36には0.0004以上で0以外の数値を入力してください。", 0.0004},  // beyond the list
    };
    calc("R");
    ASSERT_TRUE(dialogs().shown.empty());
    const Snapshot before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        sheet("wsChamferX").put("J36", CellValue::ofNumber(c.step));
        calc("R");
        EXPECT_EQ(prompts(), std::vector<std::string>{"歯側面面取（径方向アプローチ）のセルJ36「" + c.shown + "」" +
                                                      why + c.request + stop});
        EXPECT_TRUE(snapshot() == before);
        dialogs().shown.clear();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.least);
        sheet("wsChamferX").put("J36", CellValue::ofNumber(c.least));
        calc("R");
        EXPECT_TRUE(dialogs().shown.empty());
        EXPECT_EQ(state().abortFlag, 0);
        dialogs().shown.clear();
    }
}

// The approach's sections are judged before any is built by counting their rows (a section's rows
// and its separator), only at the positions whose plane can cross the tool: the count is the rows
// of the list the drawing fills, for steps of either sign, planes across the tool or beside it, and
// for the demo's step edge (0.0004 draws, 0.0003 does not), where the count crosses the list's room.
TEST_F(DiaAppPipelineTest, TheCountedSectionRowsAreTheRowsDrawn) {
    namespace detail = paths::DiaApp::detail;
    struct Case {
        double approachStartZ, step, axialValue;
    };
    const Case cases[] = {{3, 0.5, 0},    {3, -0.5, 0},    {3, 0.01, 0},      {3, 0.0004, 0}, {3, -0.0004, 0},
                          {3, 0.37, 2.5}, {-2, 0.003, 0},  {-2, -0.013, 1.5}, {3, 0.002, 9},  {3, 0.001, -3},
                          {3, 3, 0},      {3, 0.0001, 30}, {40, 0.01, 41}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.approachStartZ << " / " << c.step << " / " << c.axialValue);
        FlankInputs in;
        in.approachStartZ = c.approachStartZ;
        if (c.approachStartZ < 0) in.approachXOffset = -1.5;
        putInputs("D", in);
        sheet("wsChamferX").put("J36", CellValue::ofNumber(c.step));
        calc("R", 0, c.axialValue);
        ASSERT_TRUE(dialogs().shown.empty()) << prompts()[0];
        const auto& s = state();
        const detail::ApproachSections sections{*s.tipProfile, s.toolAngle, c.axialValue, s.approachStartZ, s.startZ};
        const int64_t rows = sections.rows(c.step, INT64_MAX - 1);
        // the list: rows 1 To k − 1 of its k entries (the last separator dropped); none drawn: one row
        const int64_t drawn = s.approachToolSections.upper1() - s.approachToolSections.lower1() + 1;
        EXPECT_EQ(rows <= 3 ? 1 : rows - 1, drawn);
    }
    putInputs("D", FlankInputs{});
    calc("R");
    const auto& s = state();
    const detail::ApproachSections sections{*s.tipProfile, s.toolAngle, 0.0, s.approachStartZ, s.startZ};
    const int64_t room = detail::kLastListEntry + 1;
    EXPECT_LE(sections.rows(0.0004, room), room);
    EXPECT_GT(sections.rows(0.0003, room), room);
    // the counter: 32767 positions, and one step less beyond it
    const double span = s.approachStartZ - s.startZ;
    const double atMost = span / 32767.0;
    EXPECT_LE(sections.quotient(atMost), 32767.0);
    EXPECT_EQ(sections.lastIndex(sections.quotient(atMost)), 32766);
    EXPECT_FALSE(sections.quotient(std::nextafter(atMost, 0.0)) <= 32767.0);
    EXPECT_FALSE(sections.fit(-std::nextafter(atMost, 0.0)));
}

TEST_F(DiaAppPipelineTest, FailuresWithoutACheckWriteNothing) {
    calc("R");
    const Snapshot before = snapshot();

    // a side other than "L" and "R" reads column 0: the entry ends with its error told
    calc("X");
    EXPECT_EQ(prompts(), std::vector<std::string>{toldError(1004)});
    EXPECT_TRUE(snapshot() == before);
    dialogs().shown.clear();

    // an unknown tooth-thickness kind stops the whole run when the path needs the profile shift;
    // the module state is back to its initial values, the cutter included
    sheet("wsHobGeneration").put("C9", CellValue::ofText("ＯＢＤ"));
    calc("R");
    EXPECT_EQ(prompts(), std::vector<std::string>{"歯厚入力選択が正しく有りません。\r\n処理を中止します。"});
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(state().endMillTool, nullptr);
    EXPECT_EQ(state().gear, nullptr);
    EXPECT_FALSE(state().diaAppPath.isAllocated());
}

TEST_F(DiaAppPipelineTest, StartDiameterLimits) {
    struct Case {
        double startDiameter;
        double startRadius;  // as the calculation uses it
    };
    const double db = 2 * kBaseRadius;
    for (const Case& c : {Case{db - 0.00005, (db - 0.00005) / 2 + 0.00005}, Case{44, 22}}) {
        FlankInputs in;
        in.startDiameter = c.startDiameter;
        putInputs("D", in);
        calc("R");
        EXPECT_TRUE(dialogs().shown.empty()) << c.startDiameter;
        EXPECT_REL(state().startRadius, c.startRadius);
        EXPECT_EQ(sheet("wsMakeProgram").get("H10"), CellValue::ofText("済"));
    }
}

TEST_F(DiaAppPipelineTest, TwoHundredStepsAreTheLimit) {
    // n = 23 involute steps; 177 (177.5 - 0.5) or 178 whole degrees of approach
    FlankInputs in;
    in.approachStartC = 177.5;
    putInputs("C", in);
    calc("L");
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(state().involuteSteps + state().approachCount, 200);
    EXPECT_EQ(lastFilled(kCoord, 2), 208);
    EXPECT_EQ(lastFilled(kCoord, 6), 1);  // the right block is untouched

    in.approachStartC = 178.5;
    putInputs("C", in);
    calc("L");
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(lastFilled(kCoord, 2), 208);
}

// An approach C within one degree of the start C (the same C, or less than a whole degree off on
// either side): no whole degree between them, one approach point, a path and its done mark.
TEST_F(DiaAppPipelineTest, AnApproachWithinOneDegreeOfTheStartHasOnePoint) {
    for (const double approachStartC : {0.5, 1.2, -0.2, 1.4999}) {  // the start C is 0.5
        SCOPED_TRACE(approachStartC);
        sheet("wsMakeProgram").put("H9", CellValue{});
        FlankInputs in;
        in.approachStartC = approachStartC;
        putInputs("C", in);
        dialogs().shown.clear();
        calc("L");
        EXPECT_TRUE(dialogs().shown.empty());
        EXPECT_EQ(state().approachCount, 1);
        EXPECT_GT(state().involuteSteps, 0);
        EXPECT_EQ(lastFilled(kCoord, 2), 8 + state().involuteSteps + 1);
        EXPECT_EQ(sheet("wsMakeProgram").get("H9"), CellValue::ofText("済"));
    }
}

// A helical gear of module 2 with 20 teeth at the helix angle `beta`, its tip 2 mm above the
// reference circle and its root 2.5 mm below it; the radial path from a quarter of the way up the
// flank (above the base circle and the root), the demo's other values.
struct HelicalGear {
    double beta, d, tip, rb, halfSpace, lead;
};
HelicalGear helicalGear(double beta) {
    const double b = beta * core::PI / 180.0;
    const double d = 20 * 2 / std::cos(b);
    const double alphaT = std::atan(std::tan(20 * core::PI / 180.0) / std::cos(b));
    const double inv = std::tan(alphaT) - alphaT;
    // the space's half angle at the reference circle, π / 2z, less the involute there: at the base circle
    return {beta, d, d + 4, d * std::cos(alphaT) / 2, core::PI / 40 - inv, core::PI * d / std::tan(b)};
}

// The face's section of a point of the gear's frame at the height z (z < 0 into the gear), from the
// helix's definition and nothing of the code: with X, Y, Z right-handed (Z out of the face), a
// right-hand helix climbs as a right-hand screw, so a point of a tooth turns from X towards Y by
// 2π per lead as it rises; the face's point of a tooth point at the depth −z lies turned on by
// 2π·(−z) / lead (towards Y for a right hand), the left hand the other way.
std::pair<double, double> intoFaceSection(double x, double y, double z, double lead, bool rightHand) {
    const double a = (rightHand ? 1.0 : -1.0) * 2.0 * core::PI * -z / lead;
    return {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
}

// How deep a ball of radius `rho` whose centre (x, y) of the face's section lies in the space
// cuts the space's right flank, measured along the flank's normal in the transverse plane
// (rb·(half space + inv α − θ) is the distance of a point from the involute along the base circle's
// tangent, its normal); none where that normal meets the involute beyond the tip circle.
std::optional<double> flankCut(const HelicalGear& g, double x, double y, double rho) {
    const double r = std::hypot(x, y), theta = std::atan2(x, y);
    if (!(r > g.rb)) return std::nullopt;
    const double alpha = std::acos(g.rb / r);
    const double onFlank = theta + alpha - g.halfSpace;  // tan of the pressure angle where the normal meets it
    if (!(onFlank > 0.0) || g.rb / std::cos(std::atan(onFlank)) > g.tip / 2) return std::nullopt;
    return rho - g.rb * (g.halfSpace + std::tan(alpha) - alpha - theta);
}

// The demo's radial values (0.2 deep at Z 0 down to 0.1 at Z −1, the ball R 0.5, 1° of pressure
// angle apart, the approach from Z 3) on helical gears of 10°, 20°, 30° and 45° of either hand,
// both flanks: every point of the table lies on the gear's section at its own Z (its C turned by
// the helix), so each flank is cut by the depth set all the way down, as measured on the turned
// flank independently of the code at the points and along the moves between them (C, X, Y and Z
// straight, as the machine runs them): within the depth set + 0.1, and never left unchamfered (at
// least half of it); the space's other flank is not touched. The two hands' tables differ only by
// the turn of C: 2·(360 / lead)·(−Z) degrees between them below the face, the right hand's C the
// smaller, none above it (the approach, over the face's section it comes down to).
TEST_F(DiaAppPipelineTest, TheDemosValuesCutBothFlanksAsSetOnHelicalGearsOfEitherHand) {
    for (const double beta : {10.0, 20.0, 30.0, 45.0}) {
        SCOPED_TRACE(std::to_string(beta) + "°");
        const HelicalGear g = helicalGear(beta);
        auto& hob = sheet("wsHobGeneration");
        hob.put("C8", CellValue::ofNumber(beta));
        hob.put("C13", CellValue::ofNumber(g.tip));
        markHobResultsCurrent();
        FlankInputs in;
        in.startDiameter = 2 * g.rb + 0.25 * (g.tip - 2 * g.rb);
        putInputs("C", in);
        putInputs("D", in);
        const double pitch = core::PI / 180.0;
        const int32_t n = static_cast<int32_t>(std::floor(
                              (std::acos(2 * g.rb / g.tip) - std::acos(2 * g.rb / in.startDiameter)) / pitch)) +
                          1;
        const int32_t m = 2;  // whole degrees between the approach's C offset 3 and the start's 0.5
        std::array<std::vector<std::array<double, 4>>, 4> tables;  // RH right, RH left, LH right, LH left
        for (const bool right : {true, false}) {
            const char* hand = right ? "RH" : "LH";
            SCOPED_TRACE(hand);
            sheet("wsChamferX").put("C3", CellValue::ofText(hand));
            sheet("wsMakeProgram").put("E15", CellValue::ofText(hand));
            for (const bool rightFlank : {true, false}) {
                SCOPED_TRACE(rightFlank ? "right flank" : "left flank");
                dialogs().shown.clear();
                calc(rightFlank ? "R" : "L");
                ASSERT_EQ(prompts(), std::vector<std::string>{});
                const int64_t first = rightFlank ? 6 : 2;  // the block's C column
                ASSERT_EQ(lastFilled(kCoord, first), 8 + m + n);
                auto& rows = tables[(right ? 0 : 2) + (rightFlank ? 0 : 1)];
                for (int64_t r = 8; r <= 8 + m + n; ++r)
                    rows.push_back({coordNumber(r, first), coordNumber(r, first + 1), coordNumber(r, first + 2),
                                    coordNumber(r, first + 3)});
                double deepest = -1, least = 1;
                int32_t onFlank = 0;
                for (int32_t k = 0; k < n; ++k) {
                    const auto& a = rows[size_t(m + k)];
                    const auto& b = rows[size_t(m + k + 1)];
                    for (int32_t j = 0; j <= 16; ++j) {
                        const double f = j / 16.0;
                        double q[4];
                        for (int i = 0; i < 4; ++i) q[i] = a[i] + f * (b[i] - a[i]);
                        const double c = q[0] * core::PI / 180.0;
                        // the gear's frame: the table's X and Y turned by C (from X towards Y)
                        const double x = q[1] * std::cos(c) - q[2] * std::sin(c);
                        const double y = q[1] * std::sin(c) + q[2] * std::cos(c);
                        auto [fx, fy] = intoFaceSection(x, y, q[3], g.lead, right);
                        if (!rightFlank) fx = -fx;
                        const double set = 0.2 + (k + f) / n * (0.1 - 0.2);
                        if (const std::optional<double> cut = flankCut(g, fx, fy, 0.5)) {
                            ++onFlank;
                            EXPECT_LE(*cut, set + 0.1) << "move " << k << " at " << f;
                            EXPECT_GE(*cut, set / 2) << "move " << k << " at " << f;
                            deepest = std::max(deepest, *cut - set);
                            least = std::min(least, *cut - set);
                        }
                        // the other flank: the point mirrored, well clear of it
                        if (const std::optional<double> other = flankCut(g, -fx, fy, 0.5)) {
                            EXPECT_LT(*other, 0.0);
                        }
                    }
                }
                EXPECT_GT(onFlank, 16 * (n - 2));
                // the depth set at the points, the chord's sag between them (the path laid on the
                // face's section is 0.16 to 0.67 mm deeper on one flank and as much shallower on
                // the other at Z −1)
                EXPECT_NEAR(deepest, 0.0, 0.02);
                EXPECT_NEAR(least, 0.0, 0.02);
            }
        }
        // the hands' tables: the same X, Y and Z; C apart by the turn of each hand
        for (int side = 0; side < 2; ++side) {
            const auto &rh = tables[size_t(side)], &lh = tables[size_t(2 + side)];
            for (size_t r = 0; r < rh.size(); ++r) {
                for (int i = 1; i < 4; ++i) EXPECT_EQ(rh[r][size_t(i)], lh[r][size_t(i)]) << r;
                // (C is the gear's turn, the same for either flank)
                EXPECT_NEAR(rh[r][0] - lh[r][0], -2.0 * 360.0 / g.lead * std::max(0.0, -rh[r][3]), 1e-9) << r;
            }
        }
    }
}

// A path laid 2 mm below the face (C22 = C23 = −2) whose ball of R 1.2 clears the space's other
// flank on the face's section: its approach straight down from the face (C19 = 0) follows the
// helix onto it (C turned in proportion to the depth), and on the section 2 mm down the path clears
// that flank too, on either hand and either flank, with the same table as the other hand's but C.
// An approach from above the face (C19 = 3), which the helix does not turn, comes down through the
// face off the helix: on the hand that turns the flank towards it (the right hand for the right
// flank, the left hand for the left flank) it cuts the tooth, refused by the path's start Z (no
// height of C19 mends it; a start from -0.3272 up does); on the other it computes.
TEST_F(DiaAppPipelineTest, APathBelowTheFaceLiesOnTheTurnedSectionOfEitherHand) {
    sheet("wsHobGeneration").put("C8", CellValue::ofNumber(20));
    markHobResultsCurrent();
    auto& x = sheet("wsChamferX");
    for (const std::string c : {"C", "D"}) {
        const std::pair<int, double> cells[] = {{18, 40.5}, {19, 0}, {20, 0}, {21, 0.5}, {22, -2}, {23, -2}, {31, 1.2}};
        for (const auto& [row, v] : cells) x.put(c + std::to_string(row), CellValue::ofNumber(v));
    }
    const auto tables = tablesOfEachHand();
    EXPECT_FALSE(tables[0] == tables[1]);
    struct Case {
        const char* hand;
        const char* side;
        bool refused;
    };
    for (const Case& c :
         {Case{"RH", "R", true}, Case{"LH", "R", false}, Case{"LH", "L", true}, Case{"RH", "L", false}}) {
        SCOPED_TRACE(std::string(c.hand) + " " + c.side);
        x.put("C3", CellValue::ofText(c.hand));
        sheet("wsMakeProgram").put("E15", CellValue::ofText(c.hand));
        const std::string column = c.side == std::string("R") ? "D" : "C";
        x.put(column + "19", CellValue::ofNumber(3));
        dialogs().shown.clear();
        calc(c.side);
        if (!c.refused) {
            EXPECT_EQ(prompts(), std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(prompts(),
                  std::vector<std::string>{"歯側面面取（径方向アプローチ）のセル" + column +
                                           "23「-2」は低すぎて、アプローチで工具が歯に切り込みます。\r\nセル" + column +
                                           "23には-0.3272以上の数値を入力してください。\r\n" +
                                           std::string(core::kStopCalculation)});
    }
}

// Helical gears of 40° and 45° of either hand, with the fixture's path and ball scaled by the
// module from a start a quarter of the way up the flank (straight down onto it): both flanks
// compute on either hand.
TEST_F(DiaAppPipelineTest, HelicalGearsOf40And45DegreesComputeOnEitherHand) {
    struct Gear {
        double z, m, beta;
    };
    for (const Gear& g : {Gear{20, 2, 40}, Gear{20, 2, 45}, Gear{30, 3, 45}, Gear{60, 1.5, 40}}) {
        SCOPED_TRACE(std::to_string(g.z) + " teeth, module " + std::to_string(g.m) + ", " + std::to_string(g.beta));
        const double d = g.z * g.m / std::cos(g.beta * core::PI / 180.0), tip = d + 2 * g.m, root = d - 2.5 * g.m;
        const double alphaT = std::atan(std::tan(20 * core::PI / 180.0) / std::cos(g.beta * core::PI / 180.0));
        const double low = std::max(d * std::cos(alphaT), root);
        auto& hob = sheet("wsHobGeneration");
        for (const auto& [cell, v] : {std::pair{"C5", g.z},
                                      {"C6", g.m},
                                      {"C8", g.beta},
                                      {"C13", tip},
                                      {"C19", 1.25 * g.m},
                                      {"C20", core::PI * g.m / 2}})
            hob.put(cell, CellValue::ofNumber(v));
        markHobResultsCurrent();
        const double s = g.m / 2;
        FlankInputs in;
        in.startDiameter = low + 0.25 * (tip - low);
        in.approachStartZ = 3 * s;
        in.approachXOffset = 0;
        in.approachStartC = in.startC;
        in.endZ = -1 * s;
        in.endDepth = 0.1 * s;
        in.startDepth = 0.2 * s;
        in.noseRadius = 0.5 * s;
        putInputs("C", in);
        putInputs("D", in);
        tablesOfEachHand();
    }
}

// A helical gear's moves are judged by its hand: one that is neither "RH" nor "LH" (C3) is refused
// before any path is judged, nothing written.
TEST_F(DiaAppPipelineTest, AHelicalGearWithoutItsHandIsRefusedBeforeThePathIsJudged) {
    sheet("wsHobGeneration").put("C8", CellValue::ofNumber(20));
    markHobResultsCurrent();
    sheet("wsChamferX").put("D18", CellValue::ofNumber(40.5));
    sheet("wsChamferX").put("C3", CellValue::ofText("rh"));
    calc("R");
    EXPECT_EQ(prompts(),
              std::vector<std::string>{"歯側面面取（径方向アプローチ）のねじれ方向（C3）「rh」は「RH」でも「LH」で"
                                       "もありません。\r\nはすば歯車のねじれ方向には「RH」（右ねじれ）か「LH」（"
                                       "左ねじれ）を入力してください。\r\n" +
                                       std::string(core::kStopCalculation)});
    EXPECT_TRUE(sheet("wsMakeProgram").get("H10").isEmpty());
    EXPECT_EQ(lastFilled(kCoord, 6), 1);
}

TEST_F(DiaAppPipelineTest, DoneMarks) {
    auto& program = sheet("wsMakeProgram");
    int changes = 0;
    program.onChange = [&](standin::Sheet&, const CellRange&) { ++changes; };

    // the mark is written with events and screen updating as they are
    ZelValue right = abiText("R");
    app().setScreenUpdating(false);
    zel_DiaApp_markDone(&right, 1);
    EXPECT_EQ(program.get("H10"), CellValue::ofText("済"));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(app().screenUpdating());
    EXPECT_TRUE(program.isProtected());

    // the clearing writes with events off and leaves both switched on
    app().setEnableEvents(false);
    zel_DiaApp_clearDoneMark(&right, 1);
    EXPECT_EQ(program.get("H10"), CellValue::ofText(""));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(app().screenUpdating());
    EXPECT_TRUE(app().enableEvents());

    // another side has no status cell
    ZelValue other = abiText("root");
    zel_DiaApp_markDone(&other, 1);
    zel_DiaApp_clearDoneMark(&other, 1);
    EXPECT_EQ(changes, 1);  // nothing is written for another side
    auto cells = program.filledCells();
    // the cells that the workbook's formulas fill (the lead, column G) aside
    std::erase_if(cells, [&](const auto& c) {
        return workbook().formulaAt("wsMakeProgram", c.first.row1, c.first.column1) != nullptr;
    });
    // H10 emptied, and the record of the inputs the mark stood for (AA10), kept
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(program.get("H10"), CellValue::ofText(""));
    EXPECT_EQ(program.get("AA10").text.size(), 16u);
}

// The coordinate table the run writes is the table its judgement took: the rows the one builder
// lays from the inputs as read, bit for bit, on the demo and below the face of a 30° helical gear.
TEST_F(DiaAppPipelineTest, TheWrittenTableIsTheLaidTableTheJudgementTook) {
    for (const double beta : {0.0, 30.0}) {
        SCOPED_TRACE(beta);
        if (beta != 0.0) {
            const HelicalGear g = helicalGear(beta);
            sheet("wsHobGeneration").put("C8", CellValue::ofNumber(beta));
            sheet("wsHobGeneration").put("C13", CellValue::ofNumber(g.tip));
            markHobResultsCurrent();
            FlankInputs in;
            in.startDiameter = 2 * g.rb + 0.25 * (g.tip - 2 * g.rb);
            putInputs("C", in);
            putInputs("D", in);
            sheet("wsChamferX").put("C3", CellValue::ofText("RH"));
        }
        dialogs().shown.clear();
        calc("R");
        ASSERT_TRUE(dialogs().shown.empty());
        const auto& s = state();
        const detail::InvoluteMoves moves = detail::movesOf(*s.gear);
        const detail::LaidPath laid = detail::layPath(moves, s.pitchAngle);
        ASSERT_EQ(static_cast<int64_t>(laid.rows.size()), s.diaAppPath.rows());
        for (size_t i = 0; i < laid.rows.size(); ++i) {
            const detail::LaidRow& r = laid.rows[i];
            const int64_t row = static_cast<int64_t>(i);
            EXPECT_EQ(s.diaAppPath(row, 3), r.at.c) << row;
            EXPECT_EQ(s.diaAppPath(row, 4), r.at.x) << row;
            EXPECT_EQ(s.diaAppPath(row, 5), r.at.y) << row;
            EXPECT_EQ(s.diaAppPath(row, 6), r.at.z) << row;
        }
        EXPECT_FALSE(detail::firstFault(moves, s.pitchAngle).has_value());
    }
}

// The rows the judgement laid are the table's only while every input they were laid from stands,
// bit for bit: a path laid from the demo's inputs is not the path of any of them changed by the
// least step, nor of another pitch; and the table written after one of them changed is the path
// laid anew from it, not the rows the judgement laid.
TEST_F(DiaAppPipelineTest, AJudgedPathIsTheTableOnlyWhileItsInputsStand) {
    dialogs().shown.clear();
    calc("R");
    ASSERT_TRUE(dialogs().shown.empty());
    const detail::InvoluteMoves moves = detail::movesOf(*state().gear);
    const double pitch = state().pitchAngle;
    const detail::JudgedPath judged{moves, pitch, detail::layPath(moves, pitch)};
    EXPECT_TRUE(judged.laidFrom(moves, pitch));
    EXPECT_FALSE(judged.laidFrom(moves, std::nextafter(pitch, 1.0)));
    using Field = double detail::InvoluteMoves::*;
    const std::pair<const char*, Field> fields[] = {{"rb", &detail::InvoluteMoves::rb},
                                                    {"sw", &detail::InvoluteMoves::sw},
                                                    {"teeth", &detail::InvoluteMoves::teeth},
                                                    {"tipRadius", &detail::InvoluteMoves::tipRadius},
                                                    {"rootRadius", &detail::InvoluteMoves::rootRadius},
                                                    {"alpha0", &detail::InvoluteMoves::alpha0},
                                                    {"alpha1", &detail::InvoluteMoves::alpha1},
                                                    {"ballRadius", &detail::InvoluteMoves::ballRadius},
                                                    {"startDepth", &detail::InvoluteMoves::startDepth},
                                                    {"endDepth", &detail::InvoluteMoves::endDepth},
                                                    {"startC", &detail::InvoluteMoves::startC},
                                                    {"endC", &detail::InvoluteMoves::endC},
                                                    {"startZ", &detail::InvoluteMoves::startZ},
                                                    {"endZ", &detail::InvoluteMoves::endZ},
                                                    {"approachStartZ", &detail::InvoluteMoves::approachStartZ},
                                                    {"approachXOffset", &detail::InvoluteMoves::approachXOffset},
                                                    {"approachStartC", &detail::InvoluteMoves::approachStartC},
                                                    {"twist", &detail::InvoluteMoves::twist}};
    static_assert(sizeof(detail::InvoluteMoves) == std::size(fields) * sizeof(double), "a field left out");
    for (const auto& [name, field] : fields) {
        detail::InvoluteMoves changed = moves;
        changed.*field = std::nextafter(changed.*field, 1e9);
        EXPECT_FALSE(judged.laidFrom(changed, pitch)) << name;
    }

    // the inputs read and judged again, the start depth then changed in the module's state
    paths::DiaApp::readGearData();
    paths::DiaApp::readDiaAppInput(4);
    ASSERT_TRUE(dialogs().shown.empty());
    ASSERT_NE(state().judgedPath, nullptr);
    state().startDepth = 0.15;
    paths::DiaApp::diaAppPathPoints();
    EXPECT_EQ(state().judgedPath, nullptr);
    const detail::LaidPath fresh = detail::layPath(detail::movesOf(*state().gear), state().pitchAngle);
    ASSERT_EQ(static_cast<int64_t>(fresh.rows.size()), state().diaAppPath.rows());
    for (size_t i = 0; i < fresh.rows.size(); ++i) {
        const int64_t row = static_cast<int64_t>(i);
        EXPECT_EQ(state().diaAppPath(row, 4), fresh.rows[i].at.x) << row;
        EXPECT_EQ(state().diaAppPath(row, 5), fresh.rows[i].at.y) << row;
    }
    EXPECT_NE(state().diaAppPath(0, 5), judged.laid.rows[0].at.y);
}

}  // namespace
}  // namespace zel::test
