// SemiTopCalc: the end mill's outlines placed at the computed points, the plot table and the
// coordinate row written onto their sheets, and the done mark.
#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "host/workbook.hpp"
#include "layout/semitop_coordinates.hpp"
#include "layout/semitop_plot_data.hpp"
#include "paths/deburr_semitop/semitop_calc.hpp"
#include "paths/deburr_semitop/semitop_detail.hpp"
#include "paths/flank_chamfer/chart_points.hpp"

namespace zel::paths::SemiTopCalc {

namespace {

using core::checked;
using core::checkedCos;
using core::checkedSin;

namespace coords = layout::semitop_coordinates;
namespace plot = layout::semitop_plot_data;

using detail::kNoRotation;
using detail::kQuarterTurn;

double numberAt(const core::VariantArray& a, int64_t row, int64_t column) { return core::toDouble(a(row, column)); }

// Rows of a plot for the points 0 To n, m outline rows each, two empty rows between two points.
int32_t plotRows(int32_t n, int32_t m) {
    // Each point takes m outline rows plus two empty ones, and the last point has no gap after it.
    // For example, n = 1 and m = 10 gives 1·12 + 10 = 22 rows: point 0 fills rows 1–10, rows 11–12
    // stay empty and point 1 fills rows 13–22. The loops below place row j of point i at (m+2)·i +
    // j to match.
    const int64_t rows = int64_t(n) * (int64_t(m) + 2) + m;
    // The count is formed in 64 bits so that a product too large for the array is raised as
    // out-of-memory instead of wrapping round.
    if (rows > core::kMaxArrayElements) core::raise(core::kErrOutOfMemory);
    return static_cast<int32_t>(rows);
}

// A point list (any bounds, two columns) into two columns from the first row of the plot table.
void writePoints(wb::Sheet& sheet, int64_t column, const core::Array2D<double>& points) {
    if (!points.isAllocated()) core::raise(core::kErrSubscript);
    // The range is exactly as tall as the list, starting at the plot table's first row, whatever
    // the list's own lower bound.
    const int64_t last = plot::kFirstRow + points.rows() - 1;
    sheet.setRange(wb::cellRange(plot::kFirstRow, column, last, column + 1), points);
}

}  // namespace

// Reads outlineTilt and leanAngle, which placeSemiTopTool sets, so it must run after the geometry.
// All three outlines use the same arc step count, because the plot builders index them with one
// row count m.
void buildSemiTopOutlines(int16_t rotationAngle) {
    auto& s = state();
    const geometry::ToolShape& tool = detail::need(s.semitopTool);
    s.toolOutline = tool.outline(kOutlineArcSteps);
    s.leanedOutline = tool.tiltedOutline(kOutlineArcSteps, 0, s.outlineTilt, s.leanAngle);
    s.projectedOutline = tool.radialProjectedOutline(kOutlineArcSteps, rotationAngle, s.leanAngle);
}

void buildCoordinateToolPlot(int16_t rotationAngle) {
    auto& s = state();
    // Both counts are checked for allocation first, so a plot built before the coordinates or the
    // outlines raises error 9.
    const int32_t n = detail::upperRow(s.semitopCoordinates);
    const int32_t m = detail::upperRow(s.projectedOutline);
    s.coordinateToolPlot.redim(1, plotRows(n, m), 1, 5);
    for (int32_t i = 0; i <= n; ++i) {
        for (int32_t j = 1; j <= m; ++j) {
            const int64_t r = int64_t(m + 2) * i + j;
            const double x = checked(numberAt(s.projectedOutline, j, 1) + s.semitopCoordinates(i, 1));
            const double y = checked(numberAt(s.projectedOutline, j, 2) + s.semitopCoordinates(i, 2));
            // Column 1 repeats the point's C angle on every outline row. Columns 2–3 are the
            // projected outline moved to the point.
            s.coordinateToolPlot(r, 1) = s.semitopCoordinates(i, 0);
            s.coordinateToolPlot(r, 2) = x;
            s.coordinateToolPlot(r, 3) = y;
            // Only the no-rotation and quarter-turn angles fill the mirror columns: a negated X
            // for one and a negated Y for the other, the same as the coordinate row's mirror.
            if (rotationAngle == kNoRotation) {
                s.coordinateToolPlot(r, 4) = -x;
                s.coordinateToolPlot(r, 5) = y;
            } else if (rotationAngle == kQuarterTurn) {
                s.coordinateToolPlot(r, 4) = x;
                s.coordinateToolPlot(r, 5) = -y;
            }
        }
    }
}

void buildTransverseToolPlot() {
    auto& s = state();
    const int32_t n = detail::upperRow(s.semitopCoordinates);
    const int32_t m = detail::upperRow(s.projectedOutline);
    s.transverseToolPlot.redim(1, plotRows(n, m), 1, 4);
    for (int32_t i = 0; i <= n; ++i) {
        // The chamfer point's C angle is in degrees, so it is turned to radians before it rotates
        // the leaned outline about the gear axis.
        const double gamma = (s.chamferPoint(i, 0) * core::PI) / 180.0;
        for (int32_t j = 1; j <= m; ++j) {
            const int64_t r = int64_t(m + 2) * i + j;
            const double x = checked(numberAt(s.leanedOutline, j, 1) + s.chamferPoint(i, 1));
            const double y = checked(numberAt(s.leanedOutline, j, 2) + s.chamferPoint(i, 2));
            const double xr = checked(x * checkedCos(gamma) - y * checkedSin(gamma));
            const double yr = checked(x * checkedSin(gamma) + y * checkedCos(gamma));
            s.transverseToolPlot(r, 1) = xr;
            s.transverseToolPlot(r, 2) = yr;
            // The other flank is the mirror across the Y axis, so X is negated and Y is kept.
            s.transverseToolPlot(r, 3) = -xr;
            s.transverseToolPlot(r, 4) = yr;
        }
    }
}

void writeSemiTopResult(int16_t plotColumn, int16_t coordColumn) {
    auto& s = state();

    // The coordinate row and the tool angle.
    wb::Sheet coordinates = wb::sheet(coords::kCodeName);
    coordinates.clearContents(coords::kRowsCleared);
    const int32_t n = detail::upperRow(s.semitopCoordinates);
    // The row is written as one block of kRowColumns cells, so a coordinate array of any other
    // width is refused with error 9 before anything is written.
    if (s.semitopCoordinates.columns() != coords::kRowColumns) core::raise(core::kErrSubscript);
    coordinates.setRange(
        wb::cellRange(coords::kPointRow, coordColumn, coords::kPointRow + n, coordColumn + coords::kRowColumns - 1),
        s.semitopCoordinates);
    coordinates.setCell(coords::kToolAngleRow, coordColumn, core::Variant(coords::kToolAngleValue));

    // The four tables side by side.
    const int32_t m = detail::upperRow(s.toolOutline);
    // as numbers, in one block (an empty outline element stays an empty cell)
    auto number = [](const core::Variant& v) { return v.isEmpty() ? kChartBlank : core::toDouble(v); };
    // The table is m rows tall, so it takes rows 1 to m of each plot. Those are the outline rows
    // of point 0 only.
    core::Array2D<double> table(1, m, 1, plot::kTableColumns);
    for (int32_t i = 1; i <= m; ++i) {
        table(i, 1) = number(s.toolOutline(i, 1));
        table(i, 2) = number(s.toolOutline(i, 2));
        table(i, 3) = number(s.leanedOutline(i, 1));
        table(i, 4) = number(s.leanedOutline(i, 2));
        for (int32_t c = 1; c <= 5; ++c) table(i, 4 + c) = s.coordinateToolPlot(i, c);
        for (int32_t c = 1; c <= 4; ++c) table(i, 9 + c) = s.transverseToolPlot(i, c);
    }
    wb::Sheet plotData = wb::sheet(plot::kCodeName);
    plotData.clearContents(plot::kTableCleared);
    plotData.setRange(wb::cellRange(plot::kFirstRow, plotColumn, int64_t(m) + plot::kFirstRow - 1,
                                    plotColumn + plot::kTableColumns - 1),
                      table);

    // The chamfer circle and one tooth space up to the outside diameter.
    const geometry::GearData& gear = detail::need(s.semitopGear);
    // The chamfer circle and the involute tooth space are written beside the table at fixed column
    // offsets from plotColumn.
    writePoints(plotData, plotColumn + plot::kCircleOffset, gear.circlePoints(s.chamferDiameter));
    writePoints(plotData, plotColumn + plot::kToothSpaceOffset,
                gear.involuteSpacePoints(s.outsideDiameter, gear.baseSpaceWidthAngleDeg()));

    // The done mark is set last, only after every sheet write above has succeeded.
    markDone();
}

void reverseSemiTopRows() {
    auto& s = state();
    const int32_t n = detail::upperRow(s.chamferPoint);
    // Copies are taken before writing because reversing in place would overwrite rows that are
    // still to be read. For n = 2, row 0 takes old row 2 and row 2 takes old row 0. The count
    // comes from chamferPoint alone, so the coordinate rows are expected to be just as many.
    const core::Array2D<double> points = s.chamferPoint;
    const core::Array2D<double> rows = s.semitopCoordinates;
    for (int32_t i = 0; i <= n; ++i) {
        for (int32_t c = 0; c <= 2; ++c) s.chamferPoint(i, c) = points(n - i, c);
        for (int32_t c = 0; c <= 5; ++c) s.semitopCoordinates(i, c) = rows(n - i, c);
    }
}

}  // namespace zel::paths::SemiTopCalc
