// ResetResults: the result clearing of every tool-path process, one procedure per process and
// side.
#include "paths/deburr_semitop/reset_results.hpp"

#include <string_view>

#include "host/workbook.hpp"
#include "layout/selectors.hpp"
#include "layout/semitop_coordinates.hpp"
#include "layout/semitop_generation.hpp"
#include "layout/semitop_plot_data.hpp"
#include "paths/deburr_semitop/ball_deburr.hpp"
#include "paths/deburr_semitop/semitop_calc.hpp"
#include "paths/flank_chamfer/axis_app_flank.hpp"
#include "paths/flank_chamfer/axis_app_root.hpp"
#include "paths/flank_chamfer/dia_app.hpp"

namespace zel::paths::ResetResults {

namespace {

using layout::Side;

// The radial approach's clearing of the data rows as well as the charts (not the section mode).
constexpr int16_t kFullClear = 0;

namespace coords = layout::semitop_coordinates;
namespace plot = layout::semitop_plot_data;

// One half of the semitopping's results: its cells of the coordinate row and its two outlines of
// the plot table, then the done mark.
void resetSemiTopHalf(std::string_view rowCells, std::string_view outlineCells, std::string_view turnedOutlineCells) {
    wb::Sheet coordinates = wb::sheet(coords::kCodeName);
    wb::Sheet plotData = wb::sheet(plot::kCodeName);
    coordinates.unprotect();
    plotData.unprotect();
    coordinates.clearContents(rowCells);
    plotData.clearContents(outlineCells);
    plotData.clearContents(turnedOutlineCells);
    coordinates.protect();
    plotData.protect();
    SemiTopCalc::clearDoneMark();
    wb::sheet(layout::semitop_generation::kCodeName).select();
}

}  // namespace

void resetAxisApp() {
    AxisAppFlank::clearAxisAppFlank(Side::Left);
    AxisAppFlank::clearAxisAppFlank(Side::Right);
    AxisAppRoot::clearAxisAppRoot();
}

void resetAxisAppLeft() { AxisAppFlank::clearAxisAppFlank(Side::Left); }

void resetAxisAppRight() { AxisAppFlank::clearAxisAppFlank(Side::Right); }

void resetAxisAppRoot() { AxisAppRoot::clearAxisAppRoot(); }

void resetDiaApp() {
    DiaApp::clearDiaApp(Side::Left, kFullClear);
    DiaApp::clearDiaApp(Side::Right, kFullClear);
}

void resetDiaAppLeft() { DiaApp::clearDiaApp(Side::Left, kFullClear); }

void resetDiaAppRight() { DiaApp::clearDiaApp(Side::Right, kFullClear); }

void resetBallDeburr() {
    BallDeburr::clearBallDeburr(Side::Left);
    BallDeburr::clearBallDeburr(Side::Right);
}

void resetBallDeburrLeft() { BallDeburr::clearBallDeburr(Side::Left); }

void resetBallDeburrRight() { BallDeburr::clearBallDeburr(Side::Right); }

void resetSemiTopPoint() {
    resetSemiTopHalf(coords::kPointCleared, plot::kPointOutlineCleared, plot::kPointTurnedOutlineCleared);
}

void resetSemiTopMirror() {
    resetSemiTopHalf(coords::kMirrorCleared, plot::kMirrorOutlineCleared, plot::kMirrorTurnedOutlineCleared);
}

}  // namespace zel::paths::ResetResults
