// The series that the workbook's charts hold by their design draw what the procedures write: the
// hob generation's circles and over-ball parts on the gear/hob sheet, the semitopping's plot
// table and point on both semitopping charts, the radial approach's tooth-space profile. Each
// series read back holds its source cells as they stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/gear_data.hpp"
#include "paths/hob_generation_fixture.hpp"
#include "paths/semitop_fixture.hpp"
#include "zelcore/a1.hpp"

extern "C" void zel_RadialProfilePoints_writeRadialProfilePoints(const ZelValue* args, int32_t argc);

namespace {

using zel::host::CellKind;
using zel::host::CellRange;
using zel::host::CellValue;

// Where a series of a chart shows its data: the data sheet, the X and Y columns and the first row.
struct Shown {
    int32_t series;
    const char* dataSheet;
    const char* xColumn;
    const char* yColumn;
    int64_t firstRow;
};

int64_t column(const char* name) { return zel::a1::parse(std::string(name) + "1")->column1; }

// The series is bound to its columns from its first row, its values are the cells of its ranges as
// they stand, and it draws points (a number in both columns of at least `points` rows).
void expectShows(zel::standin::Workbook& workbook, const char* sheet, const char* chart, const Shown& s,
                 size_t points = 1) {
    SCOPED_TRACE(std::string(sheet) + " " + chart + " series " + std::to_string(s.series));
    const zel::standin::Chart* c = workbook.sheet(sheet).chartNamed(chart);
    ASSERT_NE(c, nullptr);
    const zel::standin::Series* series = c->series(s.series);
    ASSERT_NE(series, nullptr);
    EXPECT_FALSE(series->filtered);
    const auto& x = series->xValues;
    const auto& y = series->values;
    EXPECT_EQ(x.sheetCodeName, s.dataSheet);
    EXPECT_EQ(y.sheetCodeName, s.dataSheet);
    EXPECT_EQ(x.range.column1, column(s.xColumn));
    EXPECT_EQ(y.range.column1, column(s.yColumn));
    EXPECT_EQ(x.range.row1, s.firstRow);
    EXPECT_EQ(y.range.row1, s.firstRow);
    std::vector<CellValue> xs, ys;
    ASSERT_EQ(workbook.sheet(s.dataSheet).block(x.range, xs), zel::host::kOk);
    ASSERT_EQ(workbook.sheet(s.dataSheet).block(y.range, ys), zel::host::kOk);
    EXPECT_TRUE(x.values == xs);
    EXPECT_TRUE(y.values == ys);
    size_t drawn = 0;
    for (size_t i = 0; i < xs.size() && i < ys.size(); ++i)
        if (xs[i].kind == CellKind::Number && ys[i].kind == CellKind::Number) ++drawn;
    EXPECT_GE(drawn, points);
}

using HobGenerationSeries = zel::test::HobGenerationTest;

// The over-ball kind: the circles, the pitch sector and the four over-ball parts, which the
// series-group button shows with the generated profile; the two measuring circles.
TEST_F(HobGenerationSeries, TheCirclesAndTheOverBallPartsAreDrawn) {
    zel::geometry::GearData g;
    g.teeth = 20;
    g.normalModule = 2;
    g.normalPressureAngle = 20;
    g.thicknessKind = "歯直転位係数";
    const double m = g.overBallDistance(3.5);
    putText("C9", "OBD");
    putNumbers({{"C10", m}, {"C11", m}, {"C12", 3.5}, {"S17", 40}, {"S18", 38}});
    run();
    ASSERT_TRUE(prompts().empty());
    const Shown shown[] = {
        {3, kData, "H", "I", 4},    {4, kData, "J", "K", 4},    {5, kData, "L", "M", 4},    {6, kData, "N", "O", 4},
        {8, kData, "P", "Q", 4},    {9, kData, "Z", "AA", 4},   {10, kData, "AB", "AC", 4}, {11, kData, "AD", "AE", 4},
        {12, kData, "AF", "AG", 4}, {13, kData, "AH", "AI", 4}, {14, kData, "R", "S", 4},   {15, kData, "T", "U", 4},
    };
    for (const Shown& s : shown) expectShows(workbook(), kGear, "グラフ 1", s, s.series == 9 ? 4 : 100);
    // a circle series holds the whole circle the drawing writes (271 points)
    const auto* outside = sheet(kGear).chartNamed("グラフ 1")->series(3);
    EXPECT_EQ(outside->values.values.size(), 271u);
}

using SemiTopSeries = zel::test::SemiTopTest;

// Both semitopping charts draw the plot table that the calculation writes, and the coordinate
// chart the point and its mirror.
TEST_F(SemiTopSeries, BothChartsDrawThePlotTable) {
    calc();
    ASSERT_TRUE(dialogs().shown.empty());
    const Shown generation[] = {
        {1, kPlot, "Q", "R", 7}, {2, kPlot, "O", "P", 7}, {3, kPlot, "K", "L", 7},
        {4, kPlot, "B", "C", 7}, {5, kPlot, "D", "E", 7}, {8, kPlot, "M", "N", 7},
    };
    for (const Shown& s : generation) expectShows(workbook(), kInput, "グラフ 1", s, 10);
    const Shown coordinates[] = {
        {1, kPlot, "G", "H", 7}, {2, kPlot, "I", "J", 7}, {3, kCoord, "C", "D", 8}, {4, kCoord, "F", "G", 8}};
    for (const Shown& s : coordinates) expectShows(workbook(), kCoord, "グラフ 1", s, s.series <= 2 ? 10 : 1);
    // the point series show the coordinate row: Y across the tooth against X as a radius
    const auto* point = sheet(kCoord).chartNamed("グラフ 1")->series(3);
    EXPECT_EQ(point->xValues.values[0], sheet(kCoord).get("C8"));
    EXPECT_EQ(point->values.values[0], sheet(kCoord).get("D8"));
    // the sheet's series button shows and hides the mirrored end mill
    EXPECT_EQ(sheet(kInput).chartNamed("グラフ 1")->series(8)->xValues.range.column1, column("M"));
}

using RadialProfileSeries = zel::test::WorkbookTest;

// The tooth-space profile of the radial-approach sheet is drawn behind the paths on its flank
// chart, in the series that the sheet's series button shows and hides.
TEST_F(RadialProfileSeries, TheToothSpaceProfileIsDrawn) {
    putSampleGear();
    sheet("wsHobGeneration").put("F11", CellValue::ofNumber(0));
    sheet("wsChamferX").put("J4", CellValue::ofNumber(0.1));
    zel_RadialProfilePoints_writeRadialProfilePoints(nullptr, 0);
    expectShows(workbook(), "wsChamferX", "グラフ 1", Shown{6, "wsChamferXPlotData", "AU", "AV", 7}, 10);
}

}  // namespace
