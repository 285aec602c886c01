// RadialProfilePoints: the tooth space drawn behind the radial-approach chart, each flank moved
// back by the flank offset J4 of wsChamferX.
#include <cstdint>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/errors.hpp"
#include "core/registry.hpp"
#include "formulas/gear_cells.hpp"
#include "geometry/gear_data.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/chamfer_x_plot_data.hpp"
#include "layout/hob_generation.hpp"
#include "paths/flank_chamfer/dia_app.hpp"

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

    const double j = wb::InputReader(wb::sheet(layout::chamfer_x::kCodeName), layout::chamfer_x::kSheetLabel)
                         .number(layout::chamfer_x::kFlankOffset);
    // An arc of 2·j on the base circle: each involute moves by j along its normal.
    const double angle = g->baseSpaceWidthAngleDeg() + core::div(720.0 * j, g->baseDiameter() * core::PI);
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
