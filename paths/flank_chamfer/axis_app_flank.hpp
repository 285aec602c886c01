// AxisAppFlank: the axial-approach chamfer of one tooth flank, left ("L", column C of wsChamferZ)
// or right ("R", column E). The pipeline reads the gear, the path settings and the cutter, checks
// them, computes the path points, turns them into machine axes and plane points, builds the
// cutter outlines, and only then clears and writes the side's blocks of wsChamferZCoordinates
// and wsChamferZPlotData with their chart series and marks the side done on wsMakeProgram
// (H6 left, H8 right). A failed check shows its message, sets abortFlag to -1 and stops the
// run before anything is written.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/variant.hpp"
#include "geometry/gear_data.hpp"
#include "geometry/tool_tip_profile.hpp"
#include "layout/selectors.hpp"
#include "paths/flank_chamfer/axis_app_frame.hpp"

namespace zel::paths::AxisAppFlank {

using axis_app::Points;

// Module-level state: kept from one call to the next; a stop of the whole run resets it. The
// abort flag, gear, cutter, tilt (row 16) and axis mode (row 17) are the part both axial modules
// share (axis_app::PathState).
struct AxisAppFlankState : axis_app::PathState {
    double outsideDiameter = 0;  // tip diameter C13 of wsHobGeneration plus 1 mm
    double rootDiameter = 0;     // the root circle the hob's datum cuts on the gear, as the sheets show it
    int16_t column = 0;          // the side's column of wsChamferZ, whose cells the path's refusals name
    // Path settings of the side's column (rows 19 to 24).
    double endOffset = 0;
    double endAxialDepth = 0;
    double startOffset = 0;
    double startAxialDepth = 0;
    double startDiameter = 0;
    double coordinatePitch = 0;
    // the helix's turns a tilted cutter is judged with (axis_app::judgedTwists)
    std::vector<double> twists{0.0};
};

AxisAppFlankState& state();

// The pipeline; side "L" or "R" (none is run-time error 5, before anything is read). The entries
// parse the side's text with layout::parseSide.
void calcAxisAppFlank(std::optional<layout::Side> side);

// gear (C5 to C12 of wsHobGeneration), outsideDiameter = C13 + 1, and the root diameter the hob's
// datum (C19, C20) cuts.
void readGearData();
// The path settings of column 3 or 5 of wsChamferZ and their checks: a start diameter refused by
// its cell with the starts whose pass holds (below the base circle or beyond the outside diameter
// under those checks' own words), a tilt with another axis mode than "C-Y-(X)" by the two cells.
void readAxisAppInput(int16_t column);
// The cutter rows 32 to 35; replaces tipProfile when the tip width passes its check.
void readChamferCutter(int16_t column);

// The path points (C, position along the line of action, base radius, Z), rows 0 To count;
// refused (more than 200 steps, or a depth without cutter section): abortFlag -1 and one row of
// 999999.
Points axisAppPathPoints();
// The same path as the cells lay it, nothing judged (the computation a run is weighed against): for
// cells the checks of axisAppPathPoints have passed.
Points laidPath();
// The end offset (row 19) at the tip circle and the start offset (row 21) at the start diameter
// within the tooth's thickness along the flank's normal there (axis_app::requireCutInsideTooth),
// once the path computes: refused quoting the offsets inside the tooth with which the pass keeps
// within (about the nearest to the one read, towards 0), so that the quoted end computes; the
// thickness where none does.
void requireOffsetsInsideTooth();
// Machine coordinates (C, Y, X, Z) for the module's axis mode, in the order of machining:
// "L" reversed, "R" mirrored (C and Y negated); no side gives rows of zeros.
Points toMachineAxes(std::optional<layout::Side> side, const Points& path);
// The upright cutter of the path against the tooth space (axis_app_moves): its section at the face
// at each point reaches the space's other flank, the other teeth and the tips no farther than they
// allow (axis_app::untouchedAllowance); a tilted cutter whole. Refused by the flank's lever table:
// every cell whose change alone keeps the pass within (the tilt of a tilted cutter, the tip radius,
// the virtual tip width, the flank angle, the start and end depths, the start and end offsets), each
// with its values that do, so that the cell typed is named with the cell that mends it (a tilted
// cutter's rows only where no cell that moves its path mends it); by the cells together where none
// does. `machine` is
// the path's table as the side's table holds it (toMachineAxes), whose "C-Y-(X)" rows are judged
// as written (another axis mode's, turned, are laid from the path).
void requireCutterWithinSpace(const Points& path, const Points& machine);
Points toPlanePoints(const Points& machine);
core::VariantArray cutterOutlines(const Points& machine);

// The side's table block (B:E left, J:M right), plot columns, series and done mark emptied.
// No side is run-time error 5.
void clearAxisAppFlank(std::optional<layout::Side> side);
void writeAxisAppFlank(std::optional<layout::Side> side, const Points& machine, const Points& plane,
                       const core::Variant& outlines);

// "済" in H6 ("L") or H8 ("R") of wsMakeProgram; no side writes nothing.
void markDone(std::optional<layout::Side> side);
// The status cell emptied with screen updating and events off; both are on afterwards.
void clearDoneMark(std::optional<layout::Side> side);

}  // namespace zel::paths::AxisAppFlank
