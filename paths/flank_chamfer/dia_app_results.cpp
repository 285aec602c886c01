// DiaApp: clearing and writing one side's results, the coordinate table on wsChamferXCoordinates,
// the point lists on wsChamferXPlotData and the chart series bound to them.
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "core/errors.hpp"
#include "host/workbook.hpp"
#include "paths/flank_chamfer/dia_app.hpp"
#include "paths/flank_chamfer/dia_app_state.hpp"

namespace zel::paths::DiaApp {

namespace {

using core::Variant;
using core::VariantArray;

// First row of the plot blocks, of the table, and the last row a clearing reaches.
constexpr int64_t kPlotRow = 7;
constexpr int64_t kTableRow = 8;
constexpr int64_t kClearRow = 900000;
// Last row of a series below its data: a series takes its column down to row U + 10.
constexpr int64_t kSeriesTail = 10;
// The three outlines of the end mill, shared by both sides: BG:BH, BI:BJ, BK:BL.
constexpr int64_t kOutlineColumn = 59;
constexpr int64_t kTiltedOutlineColumn = 61;
constexpr int64_t kProjectedOutlineColumn = 63;

// The columns and series of one side.
struct SideLayout {
    int64_t pathColumn;              // 7 columns of the path
    int64_t circlesColumn;           // ball circles
    int64_t involuteSectionsColumn;  // tip sections at the involute points, full calculation
    int64_t approachSectionsColumn;  // tip sections along the approach, full calculation
    int64_t sectionInvoluteColumn;   // the same two in section mode
    int64_t sectionApproachColumn;
    int64_t approachCopiesColumn;    // outline copies at the approach points (first of 4 columns)
    int64_t involuteCopiesColumn;    // outline copies at the involute points
    int64_t tableColumn;             // coordinate table, 4 columns
    // series of chart 1 of wsChamferX
    int32_t pathSeries, circlesSeries, involuteSectionsSeries, approachSectionsSeries;
    // series of chart 2 of wsChamferX
    int32_t sectionInvoluteSeries, sectionApproachSeries;
    // series of the coordinate chart
    int32_t approachCopiesSeries, involuteCopiesSeries, tableSeries;
};

constexpr SideLayout kLeft{2, 17, 22, 31, 26, 35, 50, 52, 2, 11, 12, 9, 10, 9, 10, 6, 5, 7};
constexpr SideLayout kRight{9, 19, 24, 33, 28, 37, 54, 56, 6, 15, 16, 13, 14, 11, 12, 9, 8, 10};

const SideLayout* layoutOf(const std::string& side) {
    if (side == "L") return &kLeft;
    if (side == "R") return &kRight;
    return nullptr;
}

host::CellRange block(int64_t column1, int64_t row1, int64_t column2, int64_t row2) {
    if (row2 < row1 || column2 < column1) core::raise(core::kErrApplication);
    return wb::cellRange(row1, column1, row2, column2);
}

// The upper row bound of an array; an array never filled has none (run-time error 9).
int64_t upperRow(const VariantArray& a) {
    if (!a.isAllocated()) core::raise(core::kErrSubscript);
    return a.upper1();
}

VariantArray variantsOf(const core::Array2D<double>& a) {
    if (!a.isAllocated()) core::raise(core::kErrSubscript);
    VariantArray out(a.lower1(), a.upper1(), a.lower2(), a.upper2());
    for (int64_t r = a.lower1(); r <= a.upper1(); ++r)
        for (int64_t c = a.lower2(); c <= a.upper2(); ++c) out(r, c) = a(r, c);
    return out;
}

struct Charts {
    wb::Chart flank;       // "グラフ 1" of wsChamferX
    wb::Chart section;     // "グラフ 2" of wsChamferX
    wb::Chart coordinate;  // "グラフ 1" of wsChamferXCoordinates
};

Charts takeCharts(const wb::Sheet& input, const wb::Sheet& coordinates) {
    return Charts{input.chart("グラフ 1"), input.chart("グラフ 2"), coordinates.chart("グラフ 1")};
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

// Writes a two-column point list from row 7 (to row 7 + U) and binds its series to rows 7 to U + 10.
void writePair(wb::Sheet& plot, int64_t column, const VariantArray& list, wb::Chart& chart, int32_t series) {
    const int64_t u = upperRow(list);
    plot.setRange(block(column, kPlotRow, column + 1, kPlotRow + u), Variant(list));
    bindSeries(chart, series, plot, column, kPlotRow, u + kSeriesTail);
}

}  // namespace

void clearDiaApp(const std::string& side, int16_t sectionMode) {
    wb::setScreenUpdating(false);
    wb::Sheet input = wb::sheet("wsChamferX");
    wb::Sheet plot = wb::sheet("wsChamferXPlotData");
    wb::Sheet coordinates = wb::sheet("wsChamferXCoordinates");
    Charts charts = takeCharts(input, coordinates);
    input.unprotect();
    plot.unprotect();
    coordinates.unprotect();

    if (const SideLayout* l = layoutOf(side)) {
        if (sectionMode == 0) {
            plot.clearContents(block(l->pathColumn, kPlotRow, l->pathColumn + 6, kClearRow));
            plot.clearContents(block(l->circlesColumn, kPlotRow, l->circlesColumn + 1, kClearRow));
            plot.clearContents(block(l->involuteSectionsColumn, kPlotRow, l->involuteSectionsColumn + 1, kClearRow));
            plot.clearContents(block(l->approachSectionsColumn, kPlotRow, l->approachSectionsColumn + 1, kClearRow));
            plot.clearContents(block(l->approachCopiesColumn, kPlotRow, l->approachCopiesColumn + 3, kClearRow));
            plot.clearContents(block(kOutlineColumn, kPlotRow, kProjectedOutlineColumn + 1, kClearRow));
            bindSeries(charts.flank, l->pathSeries, plot, l->pathColumn + 1, kPlotRow, kPlotRow + 3);
            bindSeries(charts.flank, l->circlesSeries, plot, l->circlesColumn, kPlotRow, kPlotRow + 3);
            bindSeries(charts.flank, l->involuteSectionsSeries, plot, l->involuteSectionsColumn, kPlotRow, kPlotRow + 3);
            bindSeries(charts.flank, l->approachSectionsSeries, plot, l->approachSectionsColumn, kPlotRow, kPlotRow + 3);
            bindSeries(charts.coordinate, l->approachCopiesSeries, plot, l->approachCopiesColumn, kPlotRow,
                       kPlotRow + 3);
            bindSeries(charts.coordinate, l->involuteCopiesSeries, plot, l->involuteCopiesColumn, kPlotRow,
                       kPlotRow + 3);
        }
        clearPair(plot, l->sectionInvoluteColumn, charts.section, l->sectionInvoluteSeries);
        clearPair(plot, l->sectionApproachColumn, charts.section, l->sectionApproachSeries);
        if (sectionMode == 0) {
            coordinates.clearContents(block(l->tableColumn, kTableRow, l->tableColumn + 3, kClearRow));
            coordinates.clearContents(block(l->tableColumn, 5, l->tableColumn, 5));
        }
    }

    input.protect();
    plot.protect();
    coordinates.protect();
    clearDoneMark(side);
    wb::setScreenUpdating(true);
    input.select();
}

void writeDiaApp(const std::string& side, int16_t sectionMode) {
    auto& s = state();
    wb::setScreenUpdating(false);
    wb::Sheet input = wb::sheet("wsChamferX");
    wb::Sheet plot = wb::sheet("wsChamferXPlotData");
    wb::Sheet coordinates = wb::sheet("wsChamferXCoordinates");
    Charts charts = takeCharts(input, coordinates);
    input.unprotect();
    coordinates.unprotect();
    // The plot sheet is protected by the clearing; its blocks are written in between as well.
    plot.unprotect();

    if (const SideLayout* l = layoutOf(side)) {
        if (sectionMode == 0) {
            // path, with the series of its X and Y columns
            VariantArray path = variantsOf(s.diaAppPath);
            const int64_t up = path.upper1();
            plot.setRange(block(l->pathColumn, kPlotRow, l->pathColumn + 6, kPlotRow + up), Variant(std::move(path)));
            bindSeries(charts.flank, l->pathSeries, plot, l->pathColumn + 1, kPlotRow, up + kSeriesTail);

            writePair(plot, l->circlesColumn, s.ballCircles, charts.flank, l->circlesSeries);
            writePair(plot, l->involuteSectionsColumn, s.involuteToolSections, charts.flank, l->involuteSectionsSeries);
            writePair(plot, l->approachSectionsColumn, s.approachToolSections, charts.flank, l->approachSectionsSeries);

            // the end mill's outlines; no series is bound to them here
            for (auto [column, outline] : {std::pair{kOutlineColumn, &s.toolOutline},
                                           std::pair{kTiltedOutlineColumn, &s.tiltedToolOutline},
                                           std::pair{kProjectedOutlineColumn, &s.projectedToolOutline}}) {
                const int64_t u = upperRow(*outline);
                plot.setRange(block(column, kPlotRow, column + 1, kPlotRow + u), Variant(*outline));
            }

            // the outline copies fill their range exactly: rows 7 to 6 + U
            for (auto [column, copies, series] :
                 {std::tuple{l->approachCopiesColumn, &s.approachToolOutlines, l->approachCopiesSeries},
                  std::tuple{l->involuteCopiesColumn, &s.involuteToolOutlines, l->involuteCopiesSeries}}) {
                const int64_t u = upperRow(*copies);
                plot.setRange(block(column, kPlotRow, column + 1, kPlotRow - 1 + u), Variant(*copies));
                bindSeries(charts.coordinate, series, plot, column, kPlotRow, u + kSeriesTail);
            }

            // the coordinate table, its tool angle and its series
            VariantArray table = variantsOf(s.diaAppTable);
            const int64_t ut = table.upper1();
            coordinates.setRange(block(l->tableColumn, kTableRow, l->tableColumn + 3, kTableRow + ut),
                                 Variant(std::move(table)));
            coordinates.setCell(5, l->tableColumn, Variant(s.toolAngle));
            bindSeries(charts.coordinate, l->tableSeries, coordinates, l->tableColumn + 1, kTableRow, ut + kSeriesTail);
        }
        if (sectionMode == -1) {
            writePair(plot, l->sectionInvoluteColumn, s.involuteToolSections, charts.section, l->sectionInvoluteSeries);
            writePair(plot, l->sectionApproachColumn, s.approachToolSections, charts.section, l->sectionApproachSeries);
        }
    }

    input.protect();
    coordinates.protect();
    plot.protect();
    wb::setScreenUpdating(true);
    input.select();
}

}  // namespace zel::paths::DiaApp
