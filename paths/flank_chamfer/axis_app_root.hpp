// AxisAppRoot: the axial-approach chamfer of the root side of the tooth space in one pass, from
// the start point of the left flank down to the root point and from the mirrored root point up
// to the start point of the right flank. Its settings are column D of wsChamferZ with the start
// values of columns C and E (rows 26 to 28, 30); its results go to the root blocks (table F:I,
// plane D:E, outlines M:P) and its done mark to H7 of wsMakeProgram. A failed check shows its
// message, sets abortFlag to -1 and stops the run before anything is written.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/variant.hpp"
#include "geometry/gear_data.hpp"
#include "geometry/tool_tip_profile.hpp"
#include "layout/selectors.hpp"
#include "paths/flank_chamfer/axis_app_frame.hpp"

namespace zel::paths::AxisAppRoot {

using axis_app::Points;

// Module-level state: kept from one call to the next; a stop of the whole run resets it. The
// abort flag, gear, cutter, tilt (D16) and axis mode (D17) are the part both axial modules share
// (axis_app::PathState).
struct AxisAppRootState : axis_app::PathState {
    double outsideDiameter = 0;                                // C13 of wsHobGeneration
    double rootDiameter = 0;                                   // S11 of wsHobGeneration
    double leftStartOffset = 0, rightStartOffset = 0;          // C26, E26
    double leftStartAxialDepth = 0, rightStartAxialDepth = 0;  // C27, E27
    double leftStartDiameter = 0, rightStartDiameter = 0;      // C28, E28
    double rootOffset = 0;                                     // D26
    double rootAxialDepth = 0;                                 // D27
    double coordinatePitch = 0;                                // D29
    double leftRootAngle = 0, rightRootAngle = 0;              // C30, E30
};

AxisAppRootState& state();

void calcAxisAppRoot();

// gear (C5 to C12 of wsHobGeneration), outsideDiameter = C13, rootDiameter = S11.
void readGearData();
// The root settings (column D, and C and E for the start values) and their checks; the messages
// of a start diameter inside the base circle are collected and closed by one final box.
void readAxisAppInput(int16_t column);
void readChamferCutter(int16_t column);

// Rows 0 To nL + nR + 1 (C, position in the turned frame, distance from the axis, Z); refused:
// abortFlag -1 and one row of 999999.
Points axisAppPathPoints();
// The same path as the cells lay it, nothing judged (the computation a run is weighed against): for
// cells the checks of axisAppPathPoints have passed.
Points laidPath();
Points toMachineAxes(const Points& path);
// Each side's start point, the first point of that flank's pass, against the tooth space as the
// flank's pass is held (AxisAppFlank::requireCutterWithinSpace): the upright cutter's section at
// the face there reaches the space's other flank, the other teeth and the tips no farther than they
// allow. Refused by the tip radius D32 with the largest that keeps it within, where a smaller one
// does; by the cutter and the side's start values together where none does.
void requireStartsWithinSpace();
Points toPlanePoints(const Points& machine);
core::VariantArray cutterOutlines(const Points& machine);

void clearAxisAppRoot();
void writeAxisAppRoot(const Points& machine, const Points& plane, const core::Variant& outlines);

// H7 of wsMakeProgram, whatever the side.
void markDone(std::string_view side);
void clearDoneMark(std::string_view side);

}  // namespace zel::paths::AxisAppRoot
