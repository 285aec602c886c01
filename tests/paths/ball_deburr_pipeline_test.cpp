// The ball-end-mill deburring end to end on the in-memory workbook: the rows of a run (the
// involute part then the fillet part), the plot data and series, the done marks, the mirrored
// right flank, the axis modes, and the fillet path on the generated and on hand-made profiles.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "core/convert.hpp"
#include "paths/ball_deburr_fixture.hpp"
#include "paths/deburr_semitop/ball_deburr.hpp"
#include "paths/flank_chamfer/chart_points.hpp"
#include "zelcore/host.hpp"

namespace zel::test {
namespace {

namespace ball = paths::BallDeburr;
using ball::state;

constexpr double kDeg = 180.0 / 3.14159265358979;

class BallDeburrPipelineTest : public BallDeburrTest {
protected:
    // The generated profile replaced by hand-made points (u, v) from row 4.
    void putProfile(const std::vector<std::pair<double, double>>& points) {
        sheet(kData).unprotect();
        sheet(kData).clearContents(CellRange{4, 22, 1000, 23});
        int64_t row = 4;
        for (const auto& [u, v] : points) {
            sheet(kData).put("V" + std::to_string(row), CellValue::ofNumber(u));
            sheet(kData).put("W" + std::to_string(row), CellValue::ofNumber(v));
            ++row;
        }
    }
    // The four values of a row of the left (first column 2) or right (6) block.
    std::vector<double> blockRow(int64_t first, int64_t i) {
        std::vector<double> r;
        for (int64_t c = first; c < first + 4; ++c) r.push_back(coord(8 + i, c));
        return r;
    }
};

// Steps of the fixture: involute from 42 to 38 in 0.5 roll, the fillet from sF = roll(38).
int32_t flankSteps(double start = 42, double fillet = 38, double pitch = 0.5) {
    return static_cast<int32_t>(std::floor((BallDeburrTest::roll(start) - BallDeburrTest::roll(fillet)) / pitch));
}
int32_t filletSteps(double fillet = 38, double pitch = 0.5) {
    return static_cast<int32_t>(std::floor(BallDeburrTest::roll(fillet) / pitch)) + 7;
}
// The share of the fillet travel done at step i of N.
double share(int32_t i, int32_t N) {
    if (i <= 8) return (2.0 - 2.0 * std::sqrt(1.0 - (i / 8.0) * (i / 8.0))) / (N - 6);
    return static_cast<double>(i - 6) / (N - 6);
}

TEST_F(BallDeburrPipelineTest, LeftRunWritesTheInvoluteThenTheFilletRowsWithSeriesAndMark) {
    put("C", 16, CellValue::ofNumber(5));  // a tilt shows in row 5 and in the drawn outline only
    calc("L");
    ASSERT_TRUE(prompts().empty());
    EXPECT_EQ(state().abortFlag, 0);

    const int32_t n = flankSteps(), N = filletSteps();
    ASSERT_EQ(n, 13);
    ASSERT_EQ(N, 12);
    const int64_t last = n + N + 1;  // last index of the joined path
    for (int64_t c = 2; c <= 5; ++c) EXPECT_EQ(lastFilled(kCoord, c), 8 + last) << c;
    for (int64_t c = 6; c <= 9; ++c) EXPECT_EQ(lastFilled(kCoord, c), 1) << c;  // right block untouched
    EXPECT_EQ(get(kCoord, "B5"), CellValue::ofNumber(5));
    EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
    EXPECT_TRUE(get("wsMakeProgram", "H12").isEmpty());

    // the involute: roll length from the start diameter down in steps of the pitch
    const double a = sectionRadius(), sS = roll(42), sF = roll(38);
    for (int32_t i = 0; i <= n; ++i) {
        const double s = sS - 0.5 * i;
        const double alpha = std::atan(s / rb());
        EXPECT_REL(coord(8 + i, 2), (alpha + inv(alpha) + halfSpace()) * kDeg) << i;
        EXPECT_REL(coord(8 + i, 3), s + a - 0.1) << i;
        EXPECT_REL(coord(8 + i, 4), rb()) << i;
        EXPECT_REL(coord(8 + i, 5), 0.5) << i;
    }
    // the fillet: frame angle and target from the fillet start diameter to the centre line
    const double alphaF = std::atan(sF / rb());
    const double theta0 = alphaF + inv(alphaF) + halfSpace(), t0 = sF - 0.1 + a;
    for (int32_t i = 0; i <= N; ++i) {
        const int64_t row = 8 + n + 1 + i;
        EXPECT_NEAR(coord(row, 2), theta0 * (1 - share(i, N)) * kDeg, 1e-12 * 20) << i;
        EXPECT_NEAR(coord(row, 3), t0 * (1 - share(i, N)), 1e-12 * 4) << i;
        EXPECT_REL(coord(row, 5), 0.5) << i;
    }
    // row 0 of the fillet is the flank formula at the fillet start diameter; the last row lies
    // on the centre line, above the root point (0, 17.5) by the offset ball section
    EXPECT_REL(coord(8 + n + 1, 2), theta0 * kDeg);
    EXPECT_REL(coord(8 + n + 1, 3), t0);
    EXPECT_EQ(coord(8 + last, 2), 0.0);
    EXPECT_EQ(coord(8 + last, 3), 0.0);
    EXPECT_REL(coord(8 + last, 4), 17.5 + a - 0.1);

    // plot data: plane points B:C (rows 7 to 7 + last), outlines G:H, circles I:J
    for (int64_t i = 0; i <= last; ++i) {
        const double c = coord(8 + i, 2) / kDeg, y = coord(8 + i, 3), x = coord(8 + i, 4);
        EXPECT_REL(number(kPlot, 7 + i, 2), y * std::cos(c) - x * std::sin(c)) << i;
        EXPECT_REL(number(kPlot, 7 + i, 3), y * std::sin(c) + x * std::cos(c)) << i;
    }
    const core::VariantArray outline = state().deburrTool->axialProjectedOutline(30, 0, 5);
    const int64_t K = outline.rows();
    ASSERT_EQ(K, 76);
    const int64_t outlineRows = (last + 1) * (K + 1) - 1, circleRows = 38 * (last + 1) - 1;
    for (int64_t c : {7, 8}) EXPECT_EQ(lastFilled(kPlot, c), 6 + outlineRows) << c;
    for (int64_t c : {9, 10}) EXPECT_EQ(lastFilled(kPlot, c), 6 + circleRows) << c;
    for (int64_t i : {int64_t{0}, int64_t{1}, last}) {
        for (int64_t j : {int64_t{1}, int64_t{40}, K}) {
            const int64_t row = 7 + i * (K + 1) + (j - 1);
            EXPECT_REL(number(kPlot, row, 7), coord(8 + i, 3) + core::toDouble(outline(j, 1)));
            EXPECT_REL(number(kPlot, row, 8), coord(8 + i, 4) + core::toDouble(outline(j, 2)));
        }
        if (i < last) {
            EXPECT_TRUE(emptyAt(kPlot, 7 + i * (K + 1) + K, 7) && emptyAt(kPlot, 7 + i * (K + 1) + K, 8));
        }
        // the circle: 37 points 10° apart about (Y, X), turned by C; its last on its first
        const double c = coord(8 + i, 2) / kDeg, y = coord(8 + i, 3), x = coord(8 + i, 4);
        for (int k : {0, 9, 36}) {
            const double p = y + a * std::cos(10.0 * k * core::PI / 180),
                         q = x + a * std::sin(10.0 * k * core::PI / 180);
            EXPECT_REL(number(kPlot, 7 + 38 * i + k, 9), p * std::cos(c) - q * std::sin(c));
            EXPECT_REL(number(kPlot, 7 + 38 * i + k, 10), p * std::sin(c) + q * std::cos(c));
        }
        if (i < last) {
            EXPECT_TRUE(emptyAt(kPlot, 7 + 38 * i + 37, 9));
        }
    }

    // the four series: the table's Y over X, the outlines, the plane points, the circles
    expectBound(kCoord, 5, kCoord, 3, 8, last + 10);
    expectBound(kCoord, 6, kPlot, 7, 7, outlineRows + 10);
    expectBound(kInput, 1, kPlot, 2, 7, last + 10);
    expectBound(kInput, 2, kPlot, 9, 7, circleRows + 10);

    EXPECT_EQ(workbook().app().activeSheet()->codeName(), "wsChamferB");
    EXPECT_EQ(sheet("wsSavedDataList").visible(), -1);
    EXPECT_TRUE(sheet(kCoord).isProtected() && sheet(kPlot).isProtected() && sheet(kInput).isProtected());
    EXPECT_TRUE(sheet("wsMakeProgram").isProtected());
    EXPECT_TRUE(app().screenUpdating());
}

TEST_F(BallDeburrPipelineTest, RightRunIsTheLeftReversedAndMirroredAndLeavesTheLeftAlone) {
    calc("L");
    ASSERT_TRUE(prompts().empty());
    const int64_t last = lastFilled(kCoord, 2) - 8;
    const auto leftBlock = sheet(kCoord).filledCells();
    std::vector<std::pair<CellRange, CellValue>> leftPlot;
    for (auto& cell : sheet(kPlot).filledCells())
        if (cell.first.column1 <= 3 || (cell.first.column1 >= 7 && cell.first.column1 <= 10)) leftPlot.push_back(cell);
    std::vector<standin::Series> leftSeries = {seriesOf(kCoord, 5), seriesOf(kCoord, 6), seriesOf(kInput, 1),
                                               seriesOf(kInput, 2)};

    calc("R");
    ASSERT_TRUE(prompts().empty());
    for (int64_t c = 6; c <= 9; ++c) EXPECT_EQ(lastFilled(kCoord, c), 8 + last) << c;
    for (int64_t i = 0; i <= last; ++i) {
        const std::vector<double> l = blockRow(2, last - i), r = blockRow(6, i);
        EXPECT_EQ(r[0], -l[0]) << i;
        EXPECT_EQ(r[1], -l[1]) << i;
        EXPECT_EQ(r[2], l[2]) << i;
        EXPECT_EQ(r[3], l[3]) << i;
    }
    // the right path starts on the centre line: 0, not a negative zero
    EXPECT_FALSE(std::signbit(coord(8, 6)));
    EXPECT_FALSE(std::signbit(coord(8, 7)));
    EXPECT_EQ(get(kCoord, "F5"), CellValue::ofNumber(0));
    EXPECT_EQ(get("wsMakeProgram", "H12"), CellValue::ofText("済"));
    EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));

    // the left block, its plot columns and its series as they were
    std::vector<std::pair<CellRange, CellValue>> leftNow, plotNow;
    for (auto& cell : sheet(kCoord).filledCells())
        if (cell.first.column1 <= 5) leftNow.push_back(cell);
    std::vector<std::pair<CellRange, CellValue>> leftBefore;
    for (auto& cell : leftBlock)
        if (cell.first.column1 <= 5) leftBefore.push_back(cell);
    EXPECT_TRUE(leftNow == leftBefore);
    for (auto& cell : sheet(kPlot).filledCells())
        if (cell.first.column1 <= 3 || (cell.first.column1 >= 7 && cell.first.column1 <= 10)) plotNow.push_back(cell);
    EXPECT_TRUE(plotNow == leftPlot);
    const std::vector<standin::Series> seriesNow = {seriesOf(kCoord, 5), seriesOf(kCoord, 6), seriesOf(kInput, 1),
                                                    seriesOf(kInput, 2)};
    for (size_t k = 0; k < seriesNow.size(); ++k) {
        EXPECT_EQ(seriesNow[k].xValues.range, leftSeries[k].xValues.range) << k;
        EXPECT_EQ(seriesNow[k].values.range, leftSeries[k].values.range) << k;
    }

    // the right side's own plot columns and series
    const int64_t K = 76, outlineRows = (last + 1) * (K + 1) - 1, circleRows = 38 * (last + 1) - 1;
    EXPECT_EQ(lastFilled(kPlot, 4), 7 + last);
    EXPECT_EQ(lastFilled(kPlot, 11), 6 + outlineRows);
    EXPECT_EQ(lastFilled(kPlot, 13), 6 + circleRows);
    expectBound(kCoord, 7, kCoord, 7, 8, last + 10);
    expectBound(kCoord, 8, kPlot, 11, 7, outlineRows + 10);
    expectBound(kInput, 3, kPlot, 4, 7, last + 10);
    expectBound(kInput, 4, kPlot, 13, 7, circleRows + 10);
    // the plane points of the right flank are the left ones mirrored about the centre line
    for (int64_t i = 0; i <= last; i += 5) {
        EXPECT_REL(number(kPlot, 7 + i, 4), -number(kPlot, 7 + last - i, 2));
        EXPECT_REL(number(kPlot, 7 + i, 5), number(kPlot, 7 + last - i, 3));
    }
}

TEST_F(BallDeburrPipelineTest, AxisModesTurnThePathRowsAsTheirFormulasSay) {
    calc("L");
    ASSERT_TRUE(prompts().empty());
    const int64_t last = lastFilled(kCoord, 2) - 8;
    std::vector<std::vector<double>> path;
    for (int64_t i = 0; i <= last; ++i) path.push_back(blockRow(2, i));

    put("C", 17, CellValue::ofText("C-X"));
    calc("L");
    ASSERT_TRUE(prompts().empty());
    for (int64_t i = 0; i <= last; ++i) {
        const auto& p = path[static_cast<size_t>(i)];
        const double g = p[1] == 0.0 ? 0.0 : std::atan(p[1] / p[2]);
        const std::vector<double> m = blockRow(2, i);
        EXPECT_REL(m[0], p[0] - g * 180.0 / core::PI) << i;
        EXPECT_NEAR(m[1], 0.0, 1e-12 * 20) << i;
        EXPECT_REL(m[2], std::hypot(p[1], p[2])) << i;
        EXPECT_EQ(m[3], p[3]) << i;
        // the plane point does not depend on the axis mode
        const double c = p[0] * core::PI / 180;
        EXPECT_NEAR(number(kPlot, 7 + i, 2), p[1] * std::cos(c) - p[2] * std::sin(c), 1e-12 * 20) << i;
    }
    // the last row lies on the centre line: Y = 0 keeps C
    EXPECT_EQ(blockRow(2, last)[0], 0.0);

    put("C", 17, CellValue::ofText("X-Y"));
    put("D", 17, CellValue::ofText("X-Y"));
    calc("L");
    calc("R");
    ASSERT_TRUE(prompts().empty());
    for (int64_t i = 0; i <= last; ++i) {
        const auto& p = path[static_cast<size_t>(i)];
        const double c = p[0] * core::PI / 180;
        const std::vector<double> m = blockRow(2, i), r = blockRow(6, last - i);
        EXPECT_EQ(m[0], 0.0);
        EXPECT_REL(m[1], p[1] * std::cos(c) - p[2] * std::sin(c)) << i;
        EXPECT_REL(m[2], p[1] * std::sin(c) + p[2] * std::cos(c)) << i;
        EXPECT_EQ(m[3], p[3]);
        EXPECT_EQ(r[1], -m[1]);
        EXPECT_EQ(r[2], m[2]);
    }
}

TEST_F(BallDeburrPipelineTest, FilletStepsEaseInThenRunLinearlyToTheCentreLine) {
    // sF just above 1 and a pitch of 0.25: N = 4 + 1 + 6 = 11, twelve fillet rows after the one
    // flank point of a start on the fillet start diameter
    const double d = 2.0 * std::sqrt(rb() * rb() + 1.0000001 * 1.0000001);
    putFillet(d);
    BallInputs in;
    in.startDiameter = d;
    in.pitch = 0.25;
    putInputs("C", in);
    calc("L");
    ASSERT_TRUE(prompts().empty());
    ASSERT_EQ(lastFilled(kCoord, 2), 8 + 1 + 11);
    const double t0 = coord(9, 3);
    EXPECT_REL(t0, roll(d) - 0.1 + sectionRadius());
    const double quoted[] = {0, 0.0157, 0.0635, 0.1460, 0.2679, 0.4388, 0.6771, 1.0318, 2};
    for (int i = 0; i <= 8; ++i) EXPECT_NEAR((1 - coord(9 + i, 3) / t0) * 5, quoted[i], 5e-5) << i;
    for (int i = 9; i <= 11; ++i) EXPECT_NEAR(coord(9 + i, 3), t0 * (1 - (i - 6) / 5.0), 1e-12 * 4) << i;
    EXPECT_EQ(coord(20, 3), 0.0);
    EXPECT_EQ(coord(20, 2), 0.0);
    // the flank point and fillet row 0 are the same point of the flank formula
    EXPECT_REL(coord(8, 2), coord(9, 2));
    EXPECT_REL(coord(8, 3), coord(9, 3));
}

TEST_F(BallDeburrPipelineTest, FilletRowsFollowTheOffsetOfAStraightProfile) {
    // A profile that is the line v = 18 from u = 3 to the centre line: turned by −θ and offset by
    // r = a − 0.1 along its normal it is the line u·sin θ + v·cos θ = 18 + r, so every step's X
    // is (18 + r − t·sin θ) / cos θ.
    putProfile({{3, 18}, {2, 18}, {1, 18}, {0.5, 18}});
    calc("L");
    ASSERT_TRUE(prompts().empty());
    const int32_t n = flankSteps(), N = filletSteps();
    const double r = sectionRadius() - 0.1;
    for (int32_t i = 0; i <= N; ++i) {
        const int64_t row = 8 + n + 1 + i;
        const double theta = coord(row, 2) * core::PI / 180, t = coord(row, 3);
        EXPECT_NEAR(coord(row, 4), (18 + r - t * std::sin(theta)) / std::cos(theta), 1e-11) << i;
    }
    EXPECT_REL(coord(8 + n + N + 1, 4), 18 + r);
}

TEST_F(BallDeburrPipelineTest, AStartWithinTheToleranceOfTheFilletStartsThere) {
    put("C", 20, CellValue::ofNumber(38 - 0.0005));
    calc("L");
    EXPECT_TRUE(prompts().empty());
    // one flank point at the fillet start diameter, then the fillet rows
    EXPECT_EQ(lastFilled(kCoord, 2), 8 + filletSteps() + 1);
    EXPECT_REL(coord(8, 3), roll(38) + sectionRadius() - 0.1);
    EXPECT_EQ(state().startDiameter, 38.0);
}

TEST_F(BallDeburrPipelineTest, TwoHundredFlankStepsPassAndTheFilletIsNotCounted) {
    const double len = roll(42) - roll(38);
    put("C", 21, CellValue::ofNumber(len / 200.5));
    calc("L");
    EXPECT_TRUE(prompts().empty());
    // 201 flank points and 93 fillet points
    EXPECT_EQ(filletSteps(38, len / 200.5), 92);
    EXPECT_EQ(lastFilled(kCoord, 2), 8 + 200 + 92 + 1);
}

TEST_F(BallDeburrPipelineTest, ASideMarkedNotMachinedIsCalculatedAllTheSame) {
    put("C", 15, CellValue::ofText("なし"));
    calc("L");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
    EXPECT_EQ(state().machiningFlag, "なし");
}

TEST_F(BallDeburrPipelineTest, AShorterSecondRunLeavesNoRowsOfTheFirst) {
    calc("L");
    const int64_t first = lastFilled(kCoord, 2);
    put("C", 21, CellValue::ofNumber(1));
    calc("L");
    ASSERT_TRUE(prompts().empty());
    const int64_t last = flankSteps(42, 38, 1) + filletSteps(38, 1) + 1;
    ASSERT_LT(8 + last, first);
    for (int64_t c = 2; c <= 5; ++c) EXPECT_EQ(lastFilled(kCoord, c), 8 + last) << c;
    for (int64_t c : {2, 3}) EXPECT_EQ(lastFilled(kPlot, c), 7 + last) << c;
    for (int64_t c : {7, 8}) EXPECT_EQ(lastFilled(kPlot, c), 6 + (last + 1) * 77 - 1) << c;
    for (int64_t c : {9, 10}) EXPECT_EQ(lastFilled(kPlot, c), 6 + 38 * (last + 1) - 1) << c;
}

TEST_F(BallDeburrPipelineTest, ClearingEmptiesOneSideAndPointsItsSeriesAtEmptyRows) {
    calc("L");
    calc("R");
    const auto rightCells = [&] {
        std::vector<std::pair<CellRange, CellValue>> out;
        for (auto& cell : sheet(kCoord).filledCells())
            if (cell.first.column1 >= 6) out.push_back(cell);
        for (auto& cell : sheet(kPlot).filledCells())
            if ((cell.first.column1 >= 4 && cell.first.column1 <= 5) || cell.first.column1 >= 11) out.push_back(cell);
        return out;
    };
    const auto right = rightCells();
    clear("L");
    const Snapshot once = snapshot();
    clear("L");
    EXPECT_TRUE(snapshot() == once);
    EXPECT_TRUE(prompts().empty());

    EXPECT_EQ(lastFilled(kCoord, 2), 1);
    EXPECT_TRUE(get(kCoord, "B5").isEmpty());
    for (int64_t c : {2, 3, 7, 8, 9, 10}) EXPECT_EQ(lastFilled(kPlot, c), 1) << c;
    EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText(""));
    EXPECT_EQ(get("wsMakeProgram", "H12"), CellValue::ofText("済"));
    EXPECT_TRUE(rightCells() == right);
    expectBound(kCoord, 5, kCoord, 3, 8, 10);
    expectBound(kCoord, 6, kPlot, 7, 7, 10);
    expectBound(kInput, 1, kPlot, 2, 7, 10);
    expectBound(kInput, 2, kPlot, 9, 7, 10);
    EXPECT_EQ(workbook().app().activeSheet()->codeName(), "wsChamferB");
    EXPECT_TRUE(app().screenUpdating());
    EXPECT_TRUE(app().enableEvents());
}

TEST_F(BallDeburrPipelineTest, DoneMarksOfTheModule) {
    ZelValue left = abiText("L"), right = abiText("R"), other = abiText("X");
    zel_BallDeburr_markDone(&left, 1);
    zel_BallDeburr_markDone(&right, 1);
    zel_BallDeburr_markDone(&other, 1);
    EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
    EXPECT_EQ(get("wsMakeProgram", "H12"), CellValue::ofText("済"));
    EXPECT_TRUE(sheet("wsMakeProgram").isProtected());
    zel_BallDeburr_clearDoneMark(&left, 1);
    EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText(""));
    EXPECT_EQ(get("wsMakeProgram", "H12"), CellValue::ofText("済"));
    zel_BallDeburr_clearDoneMark(&right, 1);
    EXPECT_EQ(get("wsMakeProgram", "H12"), CellValue::ofText(""));
    EXPECT_TRUE(app().screenUpdating());
    EXPECT_TRUE(app().enableEvents());
}

// ---- the machine axes on the worked rows ------------------------------------------------------------

ball::Points rowOf(double c, double y, double x, double z) {
    ball::Points p(0, 0, 0, 3);
    p(0, 0) = c;
    p(0, 1) = y;
    p(0, 2) = x;
    p(0, 3) = z;
    return p;
}

TEST_F(BallDeburrPipelineTest, MachineAxesOfSingleRows) {
    using layout::AxisMode;
    using layout::Side;
    state().axisMode = AxisMode::CX;
    ball::Points m = ball::toMachineAxes(Side::Left, rowOf(10, 3, 4, 0.5));
    EXPECT_NEAR(m(0, 0), -26.8699, 5e-5);
    EXPECT_NEAR(m(0, 1), 0.0, 1e-15);
    EXPECT_REL(m(0, 2), 5.0);
    EXPECT_EQ(m(0, 3), 0.5);
    m = ball::toMachineAxes(Side::Left, rowOf(10, 0, 4, 0.5));
    EXPECT_EQ(m(0, 0), 10.0);
    EXPECT_EQ(m(0, 2), 4.0);
    EXPECT_EQ(errorOf([] { ball::toMachineAxes(Side::Left, rowOf(10, 3, 0, 0)); }), 11);

    state().axisMode = AxisMode::XY;
    m = ball::toMachineAxes(Side::Left, rowOf(90, 1, 2, 0.5));
    EXPECT_EQ(m(0, 0), 0.0);
    EXPECT_NEAR(m(0, 1), -2.0, 1e-14);
    EXPECT_NEAR(m(0, 2), 1.0, 1e-14);

    state().axisMode = AxisMode::CYX;
    ball::Points two(0, 1, 0, 3);
    for (int c = 0; c <= 3; ++c) {
        two(0, c) = 1 + c;
        two(1, c) = 5 + c;
    }
    m = ball::toMachineAxes(Side::Right, two);
    EXPECT_EQ(m(0, 0), -5.0);
    EXPECT_EQ(m(0, 1), -6.0);
    EXPECT_EQ(m(0, 2), 7.0);
    EXPECT_EQ(m(1, 0), -1.0);
    EXPECT_EQ(m(1, 3), 4.0);

    state().axisMode.reset();  // no mode: every value 0
    m = ball::toMachineAxes(Side::Left, two);
    for (int r = 0; r <= 1; ++r)
        for (int c = 0; c <= 3; ++c) EXPECT_EQ(m(r, c), 0.0);
}

TEST_F(BallDeburrPipelineTest, ChartListsOfOnePathPointHaveNoSeparator) {
    calc("L");  // builds the tool
    ASSERT_TRUE(prompts().empty());
    const ball::Points one = rowOf(0, 3, 18, 0.5);
    const ball::Points outlines = ball::endMillOutlines(one);
    EXPECT_EQ(outlines.rows(), 76);
    EXPECT_FALSE(host::isEmptyCellNumber(outlines(76, 1)));
    const ball::Points circles = ball::ballCircles(one);
    EXPECT_EQ(circles.rows(), 37);
    EXPECT_EQ(circles.lower1(), 1);
    EXPECT_REL(circles(37, 1), circles(1, 1));
    EXPECT_REL(circles(1, 1), 3 + sectionRadius());
}

// Two path points: one blank row between their figures, which the entries' values show as Empty
// and take back as the blank.
TEST_F(BallDeburrPipelineTest, ChartListsOfTwoPathPointsHaveOneBlankRowThatTheEntriesShowAsEmpty) {
    calc("L");
    ASSERT_TRUE(prompts().empty());
    ball::Points two(0, 1, 0, 3);
    for (int c = 0; c <= 3; ++c) two(0, c) = two(1, c) = 0.5 + c;
    two(1, 1) = 4;
    const ball::Points outlines = ball::endMillOutlines(two), circles = ball::ballCircles(two);
    ASSERT_EQ(outlines.rows(), 76 * 2 + 1);
    ASSERT_EQ(circles.rows(), 37 * 2 + 1);
    for (const ball::Points* list : {&outlines, &circles}) {
        const int64_t blank = (list->rows() + 1) / 2;  // rows 1 .. K, the blank, K + 2 .. 2K + 1
        for (int64_t r = 1; r <= list->rows(); ++r)
            for (int c = 1; c <= 2; ++c) EXPECT_EQ(host::isEmptyCellNumber((*list)(r, c)), r == blank) << r;
        const core::VariantArray values = paths::chartValues(*list);
        EXPECT_TRUE(values(blank, 1).isEmpty() && values(blank, 2).isEmpty());
        EXPECT_EQ(core::toDouble(values(blank + 1, 1)), (*list)(blank + 1, 1));
        const ball::Points back = paths::chartNumbers(values);
        EXPECT_TRUE(host::isEmptyCellNumber(back(blank, 2)));
        EXPECT_EQ(back(list->rows(), 2), (*list)(list->rows(), 2));
    }
    EXPECT_REL(outlines(78, 1) - outlines(1, 1), 4 - 1.5);  // the second figure moved by the Y step
}

TEST_F(BallDeburrPipelineTest, JoinPathsAppendsTheSecondArrayToTheFirst) {
    ball::Points a = rowOf(1, 2, 3, 4), b(0, 1, 0, 3);
    b(1, 0) = 9;
    const ball::Points j = ball::joinPaths(a, b);
    ASSERT_EQ(j.upper1(), 2);
    EXPECT_EQ(j(0, 3), 4.0);
    EXPECT_EQ(j(1, 0), 0.0);
    EXPECT_EQ(j(2, 0), 9.0);
}

TEST_F(BallDeburrPipelineTest, EveryProcedureHasItsEntry) {
    int32_t count = 0;
    const ZelEntryInfo* e = zel_EntryCatalog(&count);
    std::set<std::string> names;
    for (int32_t i = 0; i < count; ++i) names.insert(std::string(e[i].name) + "(" + e[i].arguments + ")");
    for (const char* want :
         {"zel_BallDeburr_calcBallDeburr(side)", "zel_BallDeburr_readGearData()",
          "zel_BallDeburr_readBallDeburrInput(column)", "zel_BallDeburr_readBallDeburrTool(column)",
          "zel_BallDeburr_buildEndMillTool(R, D, theta, Lf, Lt, alpha, Ds, Dh)", "zel_BallDeburr_markDone(side)",
          "zel_BallDeburr_clearDoneMark(side)", "zel_BallDeburr_flankPathPoints()", "zel_BallDeburr_filletPathPoints()",
          "zel_BallDeburr_joinPaths(first, second)", "zel_BallDeburr_toMachineAxes(side, path)",
          "zel_BallDeburr_toPlanePoints(machine)", "zel_BallDeburr_endMillOutlines(machine)",
          "zel_BallDeburr_ballCircles(machine)",
          "zel_BallDeburr_writeBallDeburr(side, machine, plane, outlines, circles)",
          "zel_BallDeburr_clearBallDeburr(side)"})
        EXPECT_TRUE(names.count(want)) << want;
}

}  // namespace
}  // namespace zel::test
