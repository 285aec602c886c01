// Entries of NcProcessGeometry. The step index names a row of the process list of NcProgramCheck;
// what the module hands to the program writer (path table, geometry dictionary, theta) goes into
// the state of NcProgramWriter, the refusal into the abort flag of NcProgramCheck, as the writer
// itself passes them. Tables pass as arrays with their bounds; an unknown side, axis-mode or join
// text is run-time error 5 (#VALUE!).
#include <optional>
#include <string>

#include "exports/entry.hpp"
#include "nc/nc_process_geometry.hpp"
#include "nc/nc_program_check.hpp"
#include "nc/program_sections.hpp"

namespace geo = zel::nc::NcProcessGeometry;
namespace check = zel::nc::NcProgramCheck;
namespace writer = zel::nc::NcProgramWriter;
using zel::core::Variant;
using zel::core::VariantArray;

namespace {

template <class T>
T known(const std::optional<T>& v) {
    if (!v) zel::core::raise(zel::core::kErrInvalidCall);
    return *v;
}

}  // namespace

ZEL_PROCEDURE(NcProcessGeometry, readCoordinateTables, "stepIndex") {
    geo::readCoordinateTables(a.int16(0), check::state().processList);
}
ZEL_PROCEDURE(NcProcessGeometry, readTipChamferData, "") {
    auto& w = writer::state();
    geo::readTipChamferData(w.writerTheta, w.pathTable);
}
ZEL_PROCEDURE(NcProcessGeometry, buildProcessPath, "stepIndex") {
    geo::buildProcessPath(a.int16(0), check::state().processList);
}
ZEL_FUNCTION(NcProcessGeometry, buildSidePath, "table, side") {
    return geo::buildSidePath(a.var(0).array(), known(geo::parseTableSide(a.text(1))));
}
ZEL_FUNCTION(NcProcessGeometry, joinTwoSidePaths, "first, second, stepCode, joinKind") {
    return geo::joinTwoSidePaths(a.var(0).array(), a.var(1).array(), a.int16(2), geo::parseJoinKind(a.text(3)));
}
ZEL_FUNCTION(NcProcessGeometry, joinThreeSidePaths, "path, third") {
    return geo::joinThreeSidePaths(a.var(0).array(), a.var(1).array());
}
ZEL_FUNCTION(NcProcessGeometry, detectAxisMode, "table") {
    return std::string(geo::axisModeText(geo::detectAxisMode(a.var(0).array())));
}
ZEL_FUNCTION(NcProcessGeometry, sideOfPoint, "table, row, mode") {
    const auto mode = known(geo::parseTableAxisMode(a.text(2)));
    return std::string(geo::sideText(geo::sideOfPoint(a.var(0).array(), a.int16(1), mode)));
}
ZEL_FUNCTION(NcProcessGeometry, pathsMeet, "first, second") {
    return Variant::boolean(geo::pathsMeet(a.var(0).array(), a.var(1).array()));
}
ZEL_FUNCTION(NcProcessGeometry, checkSameToolTilt, "a, b") { return geo::checkSameToolTilt(a.num(0), a.num(1)); }
// The two values after the search: (1 To 1, 1 To 2) with zMaxL and zMaxR.
ZEL_FUNCTION(NcProcessGeometry, findSideZMax, "zMaxL, zMaxR, path") {
    double zMaxL = a.num(0), zMaxR = a.num(1);
    geo::findSideZMax(zMaxL, zMaxR, a.var(2).array());
    VariantArray out(1, 1, 1, 2);
    out(1, 1) = zMaxL;
    out(1, 2) = zMaxR;
    return out;
}
ZEL_FUNCTION(NcProcessGeometry, smallerOf, "a, b") { return geo::smallerOf(a.num(0), a.num(1)); }
ZEL_PROCEDURE(NcProcessGeometry, collectProcessGeometry, "stepIndex") {
    auto& w = writer::state();
    geo::collectProcessGeometry(a.int16(0), check::state().processList, w.pathTable, w.geometryDictionary,
                                check::state().abortFlag);
}
ZEL_PROCEDURE(NcProcessGeometry, storeGeometryDictionary, "") {
    geo::storeGeometryDictionary(writer::state().geometryDictionary);
}
