// The radial approach's result sheets: the blocks of the plot sheet with their #N/A surplus
// rows, the chart series bound to them, the section mode, the clearing, and the protection of
// the sheets between runs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/constants.hpp"
#include "paths/dia_app_fixture.hpp"
#include "paths/flank_chamfer/dia_app_state.hpp"

namespace zel::test {
namespace {

using paths::DiaApp::state;

constexpr const char* kPlot = "wsChamferXPlotData";
constexpr const char* kCoord = "wsChamferXCoordinates";
const CellValue kNA = CellValue::ofError(2042);

class DiaAppResultsTest : public DiaAppTest {
protected:
    // A series bound to the columns c and c + 1 of a sheet, rows row1 .. row2.
    void expectSeries(const char* chartSheet, const char* chart, int32_t n, const char* source, int64_t c, int64_t row1,
                      int64_t row2) {
        const auto& s = series(chartSheet, chart, n);
        EXPECT_EQ(s.xValues.sheetCodeName, source) << chart << " series " << n;
        EXPECT_EQ(s.xValues.range, column(c, row1, row2)) << chart << " series " << n;
        EXPECT_EQ(s.values.sheetCodeName, source) << chart << " series " << n;
        EXPECT_EQ(s.values.range, column(c + 1, row1, row2)) << chart << " series " << n;
    }

    // The cells of the plot sheet outside the given columns.
    std::vector<std::pair<CellRange, CellValue>> plotOutside(std::vector<int64_t> columns) {
        std::vector<std::pair<CellRange, CellValue>> out;
        for (const auto& cell : sheet(kPlot).filledCells()) {
            bool skip = false;
            for (int64_t c : columns) skip = skip || cell.first.column1 == c;
            if (!skip) out.push_back(cell);
        }
        return out;
    }
};

TEST_F(DiaAppResultsTest, FullRunWritesEveryBlockAndBindsItsSeries) {
    calc("R");
    ASSERT_TRUE(dialogs().shown.empty());
    const auto& s = state();
    const int64_t rows = s.involuteSteps + s.approachCount + 1;  // path rows, numbered from 0

    // path I:O, rows 7 .. 7 + n + m; chart 1 series 15 on its X and Y columns down to U + 10
    EXPECT_EQ(lastFilled(kPlot, 9), 6 + rows);
    EXPECT_EQ(lastFilled(kPlot, 15), 6 + rows);
    expectSeries("wsChamferX", "グラフ 1", 15, kPlot, 10, 7, rows - 1 + 10);

    // ball circles S:T: 37 points per involute point, a blank row between circles
    const int64_t circles = 38 * (s.involuteSteps + 1) - 1;
    EXPECT_EQ(lastFilled(kPlot, 19), 6 + circles);
    EXPECT_TRUE(emptyAt(kPlot, 7 + 37, 19));
    EXPECT_FALSE(emptyAt(kPlot, 7 + 38, 19));
    expectSeries("wsChamferX", "グラフ 1", 16, kPlot, 19, 7, circles - 1 + 10);

    // lists numbered from 1 fill a range one row taller: its last row is #N/A
    struct ListBlock {
        const char* name;
        int64_t column;
        const core::Array2D<double>& list;
    };
    for (const ListBlock& b :
         {ListBlock{"involute sections", 24, s.involuteToolSections},
          ListBlock{"approach sections", 33, s.approachToolSections}, ListBlock{"outline", 59, s.toolOutline},
          ListBlock{"tilted outline", 61, s.tiltedToolOutline},
          ListBlock{"projected outline", 63, s.projectedToolOutline}}) {
        SCOPED_TRACE(b.name);
        const int64_t u = b.list.upper1();
        ASSERT_EQ(b.list.lower1(), 1);
        ASSERT_GT(u, 3);
        CellValue last;
        sheet(kPlot).cell(6 + u, b.column, last);
        EXPECT_EQ(last.kind, host::CellKind::Number);
        for (int64_t c : {b.column, b.column + 1}) {
            CellValue surplus;
            sheet(kPlot).cell(7 + u, c, surplus);
            EXPECT_EQ(surplus, kNA);
            EXPECT_EQ(lastFilled(kPlot, c), 7 + u);
        }
    }
    expectSeries("wsChamferX", "グラフ 1", 13, kPlot, 24, 7, s.involuteToolSections.upper1() + 10);
    expectSeries("wsChamferX", "グラフ 1", 14, kPlot, 33, 7, s.approachToolSections.upper1() + 10);

    // the outline copies fill rows 7 .. 6 + U exactly
    for (auto [c, list, n] : {std::tuple{54, &s.approachToolOutlines, 9}, std::tuple{56, &s.involuteToolOutlines, 8}}) {
        const int64_t u = list->upper1();
        EXPECT_EQ(lastFilled(kPlot, c), 6 + u);
        EXPECT_EQ(lastFilled(kPlot, c + 1), 6 + u);
        expectSeries("wsChamferXCoordinates", "グラフ 1", n, kPlot, c, 7, u + 10);
    }
    // one copy of the projected outline per point, a blank row between copies
    EXPECT_EQ(s.approachToolOutlines.upper1(), s.approachCount * (s.projectedToolOutline.upper1() + 1) - 1);

    // the table's series on the coordinate sheet
    expectSeries("wsChamferXCoordinates", "グラフ 1", 10, kCoord, 7, 8, rows - 1 + 10);

    // section blocks empty, their series on rows 7 to 10
    EXPECT_EQ(lastFilled(kPlot, 28), 1);
    EXPECT_EQ(lastFilled(kPlot, 37), 1);
    expectSeries("wsChamferX", "グラフ 2", 11, kPlot, 28, 7, 10);
    expectSeries("wsChamferX", "グラフ 2", 12, kPlot, 37, 7, 10);

    // the left side is untouched
    for (int64_t c : {2, 17, 22, 31, 50, 52}) EXPECT_EQ(lastFilled(kPlot, c), 1) << "column " << c;
    EXPECT_TRUE(series("wsChamferX", "グラフ 1", 11).xValues.sheetCodeName.empty());

    // every sheet written is protected again; the run ends on the input sheet, drawing on
    for (const char* code : {"wsChamferX", kPlot, kCoord, "wsMakeProgram"})
        EXPECT_TRUE(sheet(code).isProtected()) << code;
    EXPECT_TRUE(app().screenUpdating());
    EXPECT_EQ(app().activeSheet(), &sheet("wsChamferX"));
}

TEST_F(DiaAppResultsTest, LeftFlankBlocksAndSeries) {
    calc("L");
    ASSERT_TRUE(dialogs().shown.empty());
    const auto& s = state();
    const int64_t u = s.involuteSteps + s.approachCount;
    EXPECT_EQ(coord("B5"), CellValue::ofNumber(30));
    EXPECT_EQ(lastFilled(kCoord, 2), 8 + u);
    EXPECT_EQ(lastFilled(kPlot, 2), 7 + u);
    EXPECT_EQ(lastFilled(kPlot, 8), 7 + u);
    EXPECT_EQ(plotNumber(7, 3), s.diaAppPath(0, 1));  // path B:H, X in C

    // chart 1 (path, circles, involute and approach sections), the coordinate chart (approach and
    // involute outline copies, table)
    struct Bound {
        const char* chartSheet;
        int32_t series;
        const char* source;
        int64_t column, row1, row2;
    };
    const int64_t circles = 38 * (s.involuteSteps + 1) - 2;
    for (const Bound& b :
         {Bound{"wsChamferX", 11, kPlot, 3, 7, u + 10}, Bound{"wsChamferX", 12, kPlot, 17, 7, circles + 10},
          Bound{"wsChamferX", 9, kPlot, 22, 7, s.involuteToolSections.upper1() + 10},
          Bound{"wsChamferX", 10, kPlot, 31, 7, s.approachToolSections.upper1() + 10},
          Bound{"wsChamferXCoordinates", 6, kPlot, 50, 7, s.approachToolOutlines.upper1() + 10},
          Bound{"wsChamferXCoordinates", 5, kPlot, 52, 7, s.involuteToolOutlines.upper1() + 10},
          Bound{"wsChamferXCoordinates", 7, kCoord, 3, 8, u + 10}}) {
        SCOPED_TRACE(b.series);
        expectSeries(b.chartSheet, "グラフ 1", b.series, b.source, b.column, b.row1, b.row2);
    }
    // the ball circle of the first involute point: its quarter point (θ = 90°) above the centre
    const int64_t m = s.approachCount;
    EXPECT_REL(plotNumber(7 + 9, 17), s.diaAppPath(m, 1) + 0.5 * std::cos(9 * 10.0 * core::PI / 180));
    EXPECT_REL(plotNumber(7 + 9, 18), s.diaAppPath(m, 2) + 0.5);
    EXPECT_EQ(lastFilled(kPlot, 17), 7 + circles);
    EXPECT_EQ(lastFilled(kPlot, 24), 1);  // the right blocks stay empty

    // section mode: Z:AA and AI:AJ with chart 2 series 9 and 10
    calc("L", -1, -0.5);
    ASSERT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(lastFilled(kPlot, 26), 7 + s.involuteToolSections.upper1());
    expectSeries("wsChamferX", "グラフ 2", 9, kPlot, 26, 7, s.involuteToolSections.upper1() + 10);
    EXPECT_EQ(plot("AI7"), CellValue::ofNumber(999999));
    expectSeries("wsChamferX", "グラフ 2", 10, kPlot, 35, 7, 10);
    EXPECT_EQ(lastFilled(kPlot, 28), 1);
}

TEST_F(DiaAppResultsTest, SecondShorterRunLeavesNoRowsOfTheFirst) {
    calc("R");
    const int64_t firstRows = state().involuteSteps + state().approachCount + 1;
    const int64_t firstSections = state().involuteToolSections.upper1();
    FlankInputs in;
    in.pitch = 3;
    putInputs("D", in);
    calc("R");  // the plot sheet was protected by the first run: the writes still go through
    ASSERT_TRUE(dialogs().shown.empty());
    const int64_t rows = state().involuteSteps + state().approachCount + 1;
    ASSERT_LT(rows, firstRows);
    ASSERT_LT(state().involuteToolSections.upper1(), firstSections);
    EXPECT_EQ(lastFilled(kCoord, 6), 7 + rows);
    EXPECT_EQ(lastFilled(kPlot, 9), 6 + rows);
    EXPECT_EQ(lastFilled(kPlot, 24), 7 + state().involuteToolSections.upper1());
    EXPECT_EQ(lastFilled(kPlot, 56), 6 + state().involuteToolOutlines.upper1());
    EXPECT_EQ(sheet("wsMakeProgram").get("H10"), CellValue::ofText("済"));
}

TEST_F(DiaAppResultsTest, SectionModeReplacesOnlyTheSectionBlocks) {
    calc("L");
    calc("R");
    const auto coordinates = sheet(kCoord).filledCells();
    const auto full = plotOutside({28, 29, 37, 38});
    const auto flankSeries = series("wsChamferX", "グラフ 1", 15).xValues.range;

    calc("R", -1, -0.5);
    ASSERT_TRUE(dialogs().shown.empty());
    const auto& s = state();
    ASSERT_GT(s.involuteToolSections.upper1(), 3);
    EXPECT_EQ(lastFilled(kPlot, 28), 7 + s.involuteToolSections.upper1());
    expectSeries("wsChamferX", "グラフ 2", 11, kPlot, 28, 7, s.involuteToolSections.upper1() + 10);
    // at -0.5 the plane misses the tool all along the approach: the single 999999 row
    EXPECT_EQ(plot("AK7"), CellValue::ofNumber(999999));
    EXPECT_EQ(plot("AL7"), CellValue::ofNumber(999999));
    EXPECT_EQ(lastFilled(kPlot, 37), 7);
    expectSeries("wsChamferX", "グラフ 2", 12, kPlot, 37, 7, 10);

    EXPECT_EQ(sheet(kCoord).filledCells(), coordinates);
    EXPECT_EQ(plotOutside({28, 29, 37, 38}), full);
    EXPECT_EQ(series("wsChamferX", "グラフ 1", 15).xValues.range, flankSeries);
    EXPECT_EQ(sheet("wsMakeProgram").get("H10"), CellValue::ofText("済"));
    EXPECT_EQ(sheet("wsMakeProgram").get("H9"), CellValue::ofText("済"));
}

TEST_F(DiaAppResultsTest, NoSectionAtAllIsOne999999Row) {
    FlankInputs in;
    in.approachStartZ = 0;      // no approach section (count -1)
    in.approachXOffset = -1.5;  // from the space side: the ball clears the tooth at the face
    putInputs("D", in);
    calc("R", 0, -10);  // the involute's sections miss the tool
    ASSERT_TRUE(dialogs().shown.empty());
    for (int64_t c : {24, 33}) {
        EXPECT_EQ(plotNumber(7, c), 999999.0);
        EXPECT_EQ(plotNumber(7, c + 1), 999999.0);
        EXPECT_EQ(lastFilled(kPlot, c), 7);
    }
    expectSeries("wsChamferX", "グラフ 1", 13, kPlot, 24, 7, 10);
    expectSeries("wsChamferX", "グラフ 1", 14, kPlot, 33, 7, 10);
}

// The pieces of a point list (rows 1 .. U, blank rows between pieces).
std::vector<std::vector<std::pair<double, double>>> pieces(const core::Array2D<double>& list) {
    std::vector<std::vector<std::pair<double, double>>> out(1);
    for (int64_t r = list.lower1(); r <= list.upper1(); ++r) {
        if (host::isEmptyCellNumber(list(r, 1))) {
            out.emplace_back();
            continue;
        }
        out.back().emplace_back(list(r, 1), list(r, 2));
    }
    return out;
}

TEST_F(DiaAppResultsTest, ApproachSectionsStepAlongTheApproach) {
    struct Case {
        double approachStartZ, step, axialValue;
        size_t positions;
    };
    // from Z 2 (or -2) towards the first involute point at Z 0, stopping short of it; from the space
    // side, where the ball clears the tooth
    for (const Case& c : {Case{2, 0.5, 2, 4}, Case{2, 0.3, 2, 7}, Case{-2, 0.5, 0, 4}, Case{-2, 0.3, 0, 7}}) {
        SCOPED_TRACE(std::to_string(c.approachStartZ) + " / " + std::to_string(c.step));
        FlankInputs in;
        in.approachStartZ = c.approachStartZ;
        in.approachXOffset = -1.5;
        putInputs("D", in);
        sheet("wsChamferX").put("J36", CellValue::ofNumber(c.step));
        calc("R", 0, c.axialValue);
        ASSERT_TRUE(dialogs().shown.empty());
        const auto& s = state();
        ASSERT_EQ(s.approachCount, 2);
        const auto list = pieces(s.approachToolSections);
        ASSERT_EQ(list.size(), c.positions);

        // the second position lies halfway between the first two approach points: the section
        // is placed at the interpolated turned ball centre and turned back by the interpolated C
        const double zc = c.approachStartZ - (c.approachStartZ > 0 ? 1 : -1) * c.step;
        const double f = (zc - s.diaAppPath(0, 6)) / (s.diaAppPath(1, 6) - s.diaAppPath(0, 6));
        auto lerp = [&](int col) { return s.diaAppPath(0, col) + f * (s.diaAppPath(1, col) - s.diaAppPath(0, col)); };
        const double g = lerp(3) * core::PI / 180;
        const auto section = s.tipProfile->sectionPoints(s.toolAngle, c.axialValue - zc);
        ASSERT_EQ(static_cast<size_t>(section.upper1() + 1), list[1].size());
        for (int64_t l = 0; l <= section.upper1(); ++l) {
            const double u = section(l, 0).asDouble() + lerp(4), v = section(l, 1).asDouble() + lerp(5);
            EXPECT_REL(list[1][l].first, u * std::cos(g) - v * std::sin(g));
            EXPECT_REL(list[1][l].second, u * std::sin(g) + v * std::cos(g));
        }
    }
}

TEST_F(DiaAppResultsTest, ClearingEmptiesOneSide) {
    calc("L");
    calc("R");
    ZelValue args[2] = {abiText("R"), abiNumber(0)};
    zel_DiaApp_clearDiaApp(args, 2);

    EXPECT_TRUE(coord("F5").isEmpty());
    for (int64_t c : {6, 7, 8, 9}) EXPECT_EQ(lastFilled(kCoord, c), 1);
    for (int64_t c = 9; c <= 64; ++c) {
        const bool left =
            c <= 8 || c == 17 || c == 18 || c == 22 || c == 23 || c == 31 || c == 32 || (c >= 50 && c <= 53);
        if (!left) {
            EXPECT_EQ(lastFilled(kPlot, c), 1) << "column " << c;  // BG:BL, shared, emptied too
        }
    }
    EXPECT_GT(lastFilled(kPlot, 2), 7);
    EXPECT_GT(lastFilled(kCoord, 2), 8);
    expectSeries("wsChamferX", "グラフ 1", 15, kPlot, 10, 7, 10);
    expectSeries("wsChamferX", "グラフ 1", 16, kPlot, 19, 7, 10);
    expectSeries("wsChamferXCoordinates", "グラフ 1", 9, kPlot, 54, 7, 10);
    expectSeries("wsChamferXCoordinates", "グラフ 1", 8, kPlot, 56, 7, 10);
    // the table's series keeps its range
    const int64_t rows = state().involuteSteps + state().approachCount + 1;
    expectSeries("wsChamferXCoordinates", "グラフ 1", 10, kCoord, 7, 8, rows - 1 + 10);
    EXPECT_EQ(sheet("wsMakeProgram").get("H10"), CellValue::ofText(""));
    EXPECT_EQ(sheet("wsMakeProgram").get("H9"), CellValue::ofText("済"));
}

}  // namespace
}  // namespace zel::test
