// BallDeburr: clearing and writing one side's results, the coordinate table on
// wsChamferBCoordinates, the point lists on wsChamferBPlotData and the four chart series bound to
// them.
#include <cstdint>

#include "core/errors.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_b.hpp"
#include "layout/chamfer_b_coordinates.hpp"
#include "layout/chamfer_b_plot_data.hpp"
#include "layout/coordinate_table.hpp"
#include "paths/deburr_semitop/ball_deburr.hpp"
#include "paths/deburr_semitop/ball_deburr_detail.hpp"

namespace zel::paths::BallDeburr {

namespace {

namespace chamferB = layout::chamfer_b;
namespace coordinateSheet = layout::chamfer_b_coordinates;
namespace plotData = layout::chamfer_b_plot_data;

constexpr int64_t kTableRow = layout::kTableFirstRow;
constexpr int64_t kPlotRow = plotData::kFirstRow;
constexpr int64_t kClearRow = plotData::kLastClearedRow;
// A series takes its columns down to this many rows below the last index of its data, and an
// emptied series the rows from the first row to this many below it.
constexpr int64_t kSeriesTail = 10;
constexpr int64_t kEmptyTableSeriesRows = 2;
constexpr int64_t kEmptyPlotSeriesRows = 3;

// The blocks and series of one side.
struct SideLayout {
    layout::CoordinateTable table;
    coordinateSheet::Series tableSeries;  // chart of the coordinate sheet
    plotData::Columns plot;
    chamferB::Series inputSeries;  // chart of the input sheet
};
constexpr SideLayout kLeft{coordinateSheet::kLeftFlank, coordinateSheet::kLeftFlankSeries, plotData::kLeftFlank,
                           chamferB::kLeftFlankSeries};
constexpr SideLayout kRight{coordinateSheet::kRightFlank, coordinateSheet::kRightFlankSeries, plotData::kRightFlank,
                            chamferB::kRightFlankSeries};

// Another side is run-time error 5.
const SideLayout& layoutOf(std::optional<Side> side) {
    if (side == Side::Left) return kLeft;
    if (side == Side::Right) return kRight;
    core::raise(core::kErrInvalidCall);
}

host::CellRange block(int64_t row1, int64_t row2, int64_t column1, int64_t column2) {
    return wb::cellRange(row1, column1, row2, column2);
}

// The sheets and charts of a write or a clear, the three sheets unprotected.
struct Sheets {
    wb::Sheet input = wb::sheet(chamferB::kCodeName);
    wb::Sheet coordinates = wb::sheet(coordinateSheet::kCodeName);
    wb::Sheet plot = wb::sheet(plotData::kCodeName);
    wb::Chart coordinateChart = coordinates.chart(coordinateSheet::kChartName);
    wb::Chart inputChart = input.chart(chamferB::kChartName);

    void unprotect() {
        input.unprotect();
        coordinates.unprotect();
        plot.unprotect();
    }
    void protect() {
        input.protect();
        coordinates.protect();
        plot.protect();
    }
};

// Binds a series to the column pair from `column`, rows row1 to row2 of the sheet.
void bindPair(wb::Chart& chart, int32_t series, const wb::Sheet& sheet, int64_t column, int64_t row1, int64_t row2) {
    chart.setSeriesXValues(series, sheet, block(row1, row2, column, column));
    chart.setSeriesValues(series, sheet, block(row1, row2, column + 1, column + 1));
}

// The Y and X columns of the table, rows 8 to lastRow.
void bindTable(Sheets& s, const SideLayout& l, int64_t lastRow) {
    s.coordinateChart.setSeriesXValues(l.tableSeries.table, s.coordinates,
                                       layout::coordinateTableColumn(l.table, 1, lastRow));
    s.coordinateChart.setSeriesValues(l.tableSeries.table, s.coordinates,
                                      layout::coordinateTableColumn(l.table, 2, lastRow));
}

// The upper row bound of a point table and its number of rows; one never filled has none
// (run-time error 9).
int64_t upperRow(const Points& points) {
    if (!points.isAllocated()) core::raise(core::kErrSubscript);
    return points.upper1();
}
int64_t rowsOf(const Points& list) {
    if (!list.isAllocated()) core::raise(core::kErrSubscript);
    return list.rows();
}

}  // namespace

void writeBallDeburr(std::optional<Side> side, const Points& machine, const Points& plane, const Points& outlines,
                     const Points& circles) {
    const SideLayout& l = layoutOf(side);
    // the tables go onto the sheets as numbers, each in one block
    const int64_t n = upperRow(machine);
    const int64_t p = upperRow(plane);
    const int64_t ko = rowsOf(outlines);
    const int64_t kc = rowsOf(circles);

    wb::setScreenUpdating(false);
    Sheets s;
    s.unprotect();

    layout::writeCoordinateTable(s.coordinates, l.table, machine, state().tiltAngle);
    bindTable(s, l, n + kTableRow + 2);

    s.plot.setRange(block(kPlotRow, p + kPlotRow, l.plot.plane, l.plot.plane + 1), plane);
    s.plot.setRange(block(kPlotRow, ko + kPlotRow - 1, l.plot.outline, l.plot.outline + 1), outlines);
    s.plot.setRange(block(kPlotRow, kc + kPlotRow - 1, l.plot.circles, l.plot.circles + 1), circles);

    bindPair(s.coordinateChart, l.tableSeries.outline, s.plot, l.plot.outline, kPlotRow, ko + kSeriesTail);
    bindPair(s.inputChart, l.inputSeries.plane, s.plot, l.plot.plane, kPlotRow, p + kSeriesTail);
    bindPair(s.inputChart, l.inputSeries.circles, s.plot, l.plot.circles, kPlotRow, kc + kSeriesTail);

    s.protect();
    wb::setScreenUpdating(true);
    detail::showSavedListThenInput();
}

void clearBallDeburr(std::optional<Side> side) {
    const SideLayout& l = layoutOf(side);
    wb::setScreenUpdating(false);
    Sheets s;
    s.unprotect();

    layout::clearCoordinateTable(s.coordinates, l.table);
    bindTable(s, l, kTableRow + kEmptyTableSeriesRows);

    s.plot.clearContents(block(kPlotRow, kClearRow, l.plot.plane, l.plot.plane + 1));
    s.plot.clearContents(block(kPlotRow, kClearRow, l.plot.outline, l.plot.circles + 1));
    const int64_t emptyLast = kPlotRow + kEmptyPlotSeriesRows;
    bindPair(s.coordinateChart, l.tableSeries.outline, s.plot, l.plot.outline, kPlotRow, emptyLast);
    bindPair(s.inputChart, l.inputSeries.plane, s.plot, l.plot.plane, kPlotRow, emptyLast);
    bindPair(s.inputChart, l.inputSeries.circles, s.plot, l.plot.circles, kPlotRow, emptyLast);

    s.protect();
    s.input.select();
    clearDoneMark(side);
    wb::setScreenUpdating(true);
    detail::showSavedListThenInput();
}

}  // namespace zel::paths::BallDeburr
