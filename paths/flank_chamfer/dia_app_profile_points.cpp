// RadialProfilePoints: the tooth space drawn behind the radial-approach chart, each flank moved
// back by the flank offset J4 of wsChamferX.
#include <cstdint>
#include <utility>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/registry.hpp"
#include "geometry/gear_data.hpp"
#include "host/workbook.hpp"
#include "paths/flank_chamfer/dia_app.hpp"

namespace zel::paths::RadialProfilePoints {

namespace {
// The module keeps no state; it is registered so that the life cycle sees every module.
struct RadialProfilePointsState {};
core::ModuleState<RadialProfilePointsState> moduleState("RadialProfilePoints");
}  // namespace

void writeRadialProfilePoints() {
    wb::Sheet hob = wb::sheet("wsHobGeneration");
    auto g = geometry::newGearData();
    g->teeth = core::toDouble(hob.range("C5"));
    g->normalModule = core::toDouble(hob.range("C6"));
    g->normalPressureAngle = core::toDouble(hob.range("C7"));
    g->helixAngle = core::toDouble(hob.range("C8"));
    g->thicknessKind = geometry::GearData::kKindNormalShift;
    g->thicknessValue = core::toDouble(hob.range("F11"));

    const double j = core::toDouble(wb::sheet("wsChamferX").range("J4"));
    // An arc of 2·j on the base circle: each involute moves by j along its normal.
    const double angle = g->baseSpaceWidthAngleDeg() + core::div(720.0 * j, g->baseDiameter() * core::PI);
    g->thicknessValue = g->profileShiftForSpaceAngle(angle);
    const double d = core::toDouble(hob.range("C13"));

    wb::Sheet plot = wb::sheet("wsChamferXPlotData");
    plot.unprotect();
    plot.clearContents("AU7:AV9000");
    core::VariantArray points = g->involuteSpacePoints(d, g->baseSpaceWidthAngleDeg());
    if (!points.isAllocated()) core::raise(core::kErrSubscript);
    const int64_t u = points.upper1();
    if (u < 1) core::raise(core::kErrApplication);
    plot.setRange(host::CellRange{7, 47, 6 + u, 48}, core::Variant(std::move(points)));
    plot.protect();
}

}  // namespace zel::paths::RadialProfilePoints
