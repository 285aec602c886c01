// DiaApp: clearing and writing one side's results, the coordinate table on wsChamferXCoordinates,
// the point lists on wsChamferXPlotData and the chart series bound to them.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "core/errors.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/chamfer_x_coordinates.hpp"
#include "layout/chamfer_x_plot_data.hpp"
#include "layout/coordinate_table.hpp"
#include "layout/selectors.hpp"
#include "paths/flank_chamfer/dia_app.hpp"
#include "paths/flank_chamfer/dia_app_state.hpp"

namespace zel::paths::DiaApp {

namespace {

using Points = core::Array2D<double>;

namespace chamferX = layout::chamfer_x;
namespace coordinateSheet = layout::chamfer_x_coordinates;
namespace plotData = layout::chamfer_x_plot_data;
using layout::Side;

// First row of the plot blocks, of the table, and the last row a clearing reaches.
constexpr int64_t kPlotRow = plotData::kFirstRow;
constexpr int64_t kTableRow = layout::kTableFirstRow;
constexpr int64_t kClearRow = plotData::kLastClearedRow;
// Last row of a series below its data: a series takes its column down to row U + 10.
constexpr int64_t kSeriesTail = 10;
constexpr int64_t kOutlineColumn = plotData::kOutlineColumn;
constexpr int64_t kTiltedOutlineColumn = plotData::kTiltedOutlineColumn;
constexpr int64_t kProjectedOutlineColumn = plotData::kProjectedOutlineColumn;

// The blocks and series of one side.
struct SideLayout {
    plotData::FlankColumns plot;
    layout::CoordinateTable table;
    int32_t tableSeries;  // of the coordinate chart
};

constexpr SideLayout kLeft{plotData::kLeftFlank, coordinateSheet::kLeftFlank, coordinateSheet::kLeftFlankSeries};
constexpr SideLayout kRight{plotData::kRightFlank, coordinateSheet::kRightFlank, coordinateSheet::kRightFlankSeries};

const SideLayout* layoutOf(std::optional<Side> side) {
    if (side == Side::Left) return &kLeft;
    if (side == Side::Right) return &kRight;
    return nullptr;
}

host::CellRange block(int64_t column1, int64_t row1, int64_t column2, int64_t row2) {
    if (row2 < row1 || column2 < column1) core::raise(core::kErrApplication);
    return wb::cellRange(row1, column1, row2, column2);
}

// The upper row bound of an array; an array never filled has none (run-time error 9).
int64_t upperRow(const Points& a) {
    if (!a.isAllocated()) core::raise(core::kErrSubscript);
    return a.upper1();
}

struct Charts {
    wb::Chart flank;       // "グラフ 1" of wsChamferX
    wb::Chart section;     // "グラフ 2" of wsChamferX
    wb::Chart coordinate;  // "グラフ 1" of wsChamferXCoordinates
};

Charts takeCharts(const wb::Sheet& input, const wb::Sheet& coordinates) {
    return Charts{input.chart(chamferX::kFlankChartName), input.chart(chamferX::kSectionChartName),
                  coordinates.chart(coordinateSheet::kChartName)};
}

// Binds a series to the two columns from column, rows row1 .. row2 of the sheet.
void bindSeries(wb::Chart& chart, int32_t series, const wb::Sheet& sheet, int64_t column, int64_t row1, int64_t row2) {
    chart.setSeriesXValues(series, sheet, block(column, row1, column, row2));
    chart.setSeriesValues(series, sheet, block(column + 1, row1, column + 1, row2));
}

// Empties a two-column plot block and binds its series to rows 7 to 10 of its empty columns.
void clearPair(wb::Sheet& plot, int64_t column, wb::Chart& chart, int32_t series) {
    plot.clearContents(block(column, kPlotRow, column + 1, kClearRow));
    bindSeries(chart, series, plot, column, kPlotRow, kPlotRow + 3);
}

// Writes a two-column point list into the two columns from column, rows row1 .. row2, as one
// numeric block: its blanks stay empty cells, the rows of a range taller than the list get #N/A
// and a list of one row fills every row, as an array written over a larger range does.
void writeList(wb::Sheet& plot, int64_t column, int64_t row1, int64_t row2, const Points& list) {
    const host::CellRange range = block(column, row1, column + 1, row2);
    if (list.columns() != 2) core::raise(core::kErrApplication);
    const int64_t rows = std::min(list.rows(), range.rows());
    if (rows == 1) {
        plot.setNumbers(range, list.raw().data(), 0, 1);
        return;
    }
    plot.setNumbers(block(column, row1, column + 1, row1 + rows - 1), list.raw().data(), 2, 1);
    if (rows < range.rows())
        plot.setRange(block(column, row1 + rows, column + 1, row2), core::Variant::error(core::kXlErrNA));
}

// Writes a two-column point list from row 7 (to row 7 + U) and binds its series to rows 7 to U + 10.
void writePair(wb::Sheet& plot, int64_t column, const Points& list, wb::Chart& chart, int32_t series) {
    const int64_t u = upperRow(list);
    writeList(plot, column, kPlotRow, kPlotRow + u, list);
    bindSeries(chart, series, plot, column, kPlotRow, u + kSeriesTail);
}

}  // namespace

void clearDiaApp(std::optional<Side> side, int16_t sectionMode) {
    wb::setScreenUpdating(false);
    wb::Sheet input = wb::sheet(chamferX::kCodeName);
    wb::Sheet plot = wb::sheet(plotData::kCodeName);
    wb::Sheet coordinates = wb::sheet(coordinateSheet::kCodeName);
    Charts charts = takeCharts(input, coordinates);
    input.unprotect();
    plot.unprotect();
    coordinates.unprotect();

    if (const SideLayout* l = layoutOf(side)) {
        if (sectionMode == 0) {
            plot.clearContents(block(l->plot.pathColumn, kPlotRow, l->plot.pathColumn + 6, kClearRow));
            plot.clearContents(block(l->plot.circlesColumn, kPlotRow, l->plot.circlesColumn + 1, kClearRow));
            plot.clearContents(
                block(l->plot.involuteSectionsColumn, kPlotRow, l->plot.involuteSectionsColumn + 1, kClearRow));
            plot.clearContents(
                block(l->plot.approachSectionsColumn, kPlotRow, l->plot.approachSectionsColumn + 1, kClearRow));
            plot.clearContents(
                block(l->plot.approachCopiesColumn, kPlotRow, l->plot.approachCopiesColumn + 3, kClearRow));
            plot.clearContents(block(kOutlineColumn, kPlotRow, kProjectedOutlineColumn + 1, kClearRow));
            bindSeries(charts.flank, l->plot.pathSeries, plot, l->plot.pathColumn + 1, kPlotRow, kPlotRow + 3);
            bindSeries(charts.flank, l->plot.circlesSeries, plot, l->plot.circlesColumn, kPlotRow, kPlotRow + 3);
            bindSeries(charts.flank, l->plot.involuteSectionsSeries, plot, l->plot.involuteSectionsColumn, kPlotRow,
                       kPlotRow + 3);
            bindSeries(charts.flank, l->plot.approachSectionsSeries, plot, l->plot.approachSectionsColumn, kPlotRow,
                       kPlotRow + 3);
            bindSeries(charts.coordinate, l->plot.approachCopiesSeries, plot, l->plot.approachCopiesColumn, kPlotRow,
                       kPlotRow + 3);
            bindSeries(charts.coordinate, l->plot.involuteCopiesSeries, plot, l->plot.involuteCopiesColumn, kPlotRow,
                       kPlotRow + 3);
        }
        clearPair(plot, l->plot.sectionInvoluteColumn, charts.section, l->plot.sectionInvoluteSeries);
        clearPair(plot, l->plot.sectionApproachColumn, charts.section, l->plot.sectionApproachSeries);
        if (sectionMode == 0) {
            layout::clearCoordinateTable(coordinates, l->table);
        }
    }

    input.protect();
    plot.protect();
    coordinates.protect();
    clearDoneMark(side);
    wb::setScreenUpdating(true);
    input.select();
}

void writeDiaApp(std::optional<Side> side, int16_t sectionMode) {
    auto& s = state();
    wb::setScreenUpdating(false);
    wb::Sheet input = wb::sheet(chamferX::kCodeName);
    wb::Sheet plot = wb::sheet(plotData::kCodeName);
    wb::Sheet coordinates = wb::sheet(coordinateSheet::kCodeName);
    Charts charts = takeCharts(input, coordinates);
    input.unprotect();
    coordinates.unprotect();
    // The plot sheet is protected by the clearing; its blocks are written in between as well.
    plot.unprotect();

    if (const SideLayout* l = layoutOf(side)) {
        if (sectionMode == 0) {
            // path, with the series of its X and Y columns
            if (!s.diaAppPath.isAllocated()) core::raise(core::kErrSubscript);
            const int64_t up = s.diaAppPath.upper1();
            plot.setRange(block(l->plot.pathColumn, kPlotRow, l->plot.pathColumn + 6, kPlotRow + up), s.diaAppPath);
            bindSeries(charts.flank, l->plot.pathSeries, plot, l->plot.pathColumn + 1, kPlotRow, up + kSeriesTail);

            writePair(plot, l->plot.circlesColumn, s.ballCircles, charts.flank, l->plot.circlesSeries);
            writePair(plot, l->plot.involuteSectionsColumn, s.involuteToolSections, charts.flank,
                      l->plot.involuteSectionsSeries);
            writePair(plot, l->plot.approachSectionsColumn, s.approachToolSections, charts.flank,
                      l->plot.approachSectionsSeries);

            // the end mill's outlines; no series is bound to them here
            for (auto [column, outline] :
                 {std::pair{kOutlineColumn, &s.toolOutline}, std::pair{kTiltedOutlineColumn, &s.tiltedToolOutline},
                  std::pair{kProjectedOutlineColumn, &s.projectedToolOutline}}) {
                writeList(plot, column, kPlotRow, kPlotRow + upperRow(*outline), *outline);
            }

            // the outline copies fill their range exactly: rows 7 to 6 + U
            for (auto [column, copies, series] :
                 {std::tuple{l->plot.approachCopiesColumn, &s.approachToolOutlines, l->plot.approachCopiesSeries},
                  std::tuple{l->plot.involuteCopiesColumn, &s.involuteToolOutlines, l->plot.involuteCopiesSeries}}) {
                const int64_t u = upperRow(*copies);
                writeList(plot, column, kPlotRow, kPlotRow - 1 + u, *copies);
                bindSeries(charts.coordinate, series, plot, column, kPlotRow, u + kSeriesTail);
            }

            // the coordinate table, its tool angle and its series
            if (!s.diaAppTable.isAllocated()) core::raise(core::kErrSubscript);
            const int64_t ut = s.diaAppTable.upper1();
            layout::writeCoordinateTable(coordinates, l->table, s.diaAppTable, s.toolAngle);
            bindSeries(charts.coordinate, l->tableSeries, coordinates, l->table.firstColumn + 1, kTableRow,
                       ut + kSeriesTail);
        }
        if (sectionMode == -1) {
            writePair(plot, l->plot.sectionInvoluteColumn, s.involuteToolSections, charts.section,
                      l->plot.sectionInvoluteSeries);
            writePair(plot, l->plot.sectionApproachColumn, s.approachToolSections, charts.section,
                      l->plot.sectionApproachSeries);
        }
    }

    input.protect();
    coordinates.protect();
    plot.protect();
    wb::setScreenUpdating(true);
    input.select();
}

}  // namespace zel::paths::DiaApp
