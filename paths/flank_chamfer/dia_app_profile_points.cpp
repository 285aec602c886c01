// RadialProfilePoints: the tooth space drawn behind the radial-approach chart, each flank moved
// back by the flank offset J4 of wsChamferX.
#include <cstdint>
#include <string>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/errors.hpp"
#include "core/registry.hpp"
#include "host/input_cells.hpp"
#include "formulas/gear_cells.hpp"
#include "geometry/gear_data.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/chamfer_x_plot_data.hpp"
#include "layout/hob_generation.hpp"
#include "paths/flank_chamfer/dia_app.hpp"
#include "paths/flank_chamfer/dia_app_detail.hpp"

namespace zel::paths::RadialProfilePoints {

namespace {
// The module keeps no state; it is registered so that the life cycle sees every module.
struct RadialProfilePointsState {};
core::ModuleState<RadialProfilePointsState> moduleState("RadialProfilePoints");
}  // namespace

void writeRadialProfilePoints() {
    namespace hobGeneration = layout::hob_generation;
    namespace plotData = layout::chamfer_x_plot_data;
    // the gear of the gear/hob sheet first: one that cannot exist is refused by its cells
    const formulas::GearCells::SheetGear read = formulas::GearCells::readCheckedGear();
    // the checked gear with its profile shift F11 in place of the thickness cells
    auto g = formulas::GearCells::newShiftedGear(*read.gear);
    g->thicknessValue = hobGeneration::inputs(hobGeneration::sheet()).number(hobGeneration::kProfileShift);

    namespace chamferX = layout::chamfer_x;
    const wb::InputReader in(wb::sheet(chamferX::kCodeName), chamferX::kSheetLabel);
    const double j = in.number(chamferX::kFlankOffset);
    // An arc of 2·j on the base circle: each involute moves by j along its normal.
    const double spaceDeg = g->baseSpaceWidthAngleDeg();
    const double angle = spaceDeg + core::div(720.0 * j, g->baseDiameter() * core::PI);
    // The moved flanks must leave a space and a tooth on the base circle: a space angle above 0
    // and below the angular pitch.
    const double pitchDeg = core::div(360.0, g->teeth);
    const double perDegree = core::div(g->baseDiameter() * core::PI, 720.0);  // j for a degree of space
    const wb::Domain narrowed =
        chamferX::kFlankOffset.domain.atLeastComputed(-spaceDeg * perDegree, wb::Domain::Computed::Open)
            .atMostComputed((pitchDeg - spaceDeg) * perDegree, wb::Domain::Computed::Open);
    if (!(angle > 0.0 && angle < pitchDeg))
        in.refuse(chamferX::kFlankOffset, narrowed,
                  "は、両側の歯面をそれだけ動かすと基礎円上で歯溝か歯がなくなります。");
    g->thicknessValue = g->profileShiftForSpaceAngle(angle);
    const double d = read.tipDiameter;

    wb::Sheet plot = wb::sheet(plotData::kCodeName);
    plot.unprotect();
    plot.clearContents(plotData::kProfilePointsCleared);
    const core::Array2D<double> points = g->involuteSpacePoints(d, g->baseSpaceWidthAngleDeg());
    if (!points.isAllocated()) core::raise(core::kErrSubscript);
    const int64_t u = points.upper1();
    if (u < 1) core::raise(core::kErrApplication);
    const int64_t c = plotData::kProfilePointsColumn;
    plot.setRange(host::CellRange{plotData::kFirstRow, c, plotData::kFirstRow - 1 + u, c + 1}, points);
    plot.protect();
}

}  // namespace zel::paths::RadialProfilePoints
