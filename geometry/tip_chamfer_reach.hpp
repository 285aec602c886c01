// Where the semitopping's end mill goes: the one judgement of geometry/tool_reach applied to a
// cutter that machines the tooth's tip corner to a straight chamfer.
//
// The chamfer. On the machined tooth the semitopping cuts the corner between the machined flank
// and the tip circle to the straight line that leaves the flank at its point on the chamfer start
// radius, turned from the radius there towards the tooth by the chamfer's pressure angle (the
// angle the chamfer involute makes with the radius at that point), and runs out through the tip
// circle. Everything below the start radius (the flank under the chamfer, the root, the body, the
// teeth beside it), the tooth's other flank and the other teeth above it are what the chamfer does
// not machine: touched by at most kUntouchedAllowance. The tooth's corner beyond the line is cut
// no deeper past the line than kChamferTolerance.
//
// Frames are those of geometry/tool_reach: the gear's solid with the machined flank on its side
// (`leftFlank` for the space's left one), the machine's position as the coordinate table holds it.
#pragma once

#include <memory>

#include "geometry/tool_reach.hpp"

namespace zel::geometry::reach {

struct TipChamfer {
    double startRadius = 0;    // where the chamfer leaves the machined flank
    double pressureAngle = 0;  // radians: the chamfer's line from the radius at its start
};

// An end mill whose axis stands along the machine's +y (the table's X column: outward along the
// radius), its tip at the table's point: the tip round of radius `noseRadius` (a full round where
// the virtual tip width is the full round's), the straight flank at `flankAngleDeg` to the axis up
// to `height`. The balls inscribed in it kCutterSpacing apart, and the tip round's own ring.
Tool radialEndMill(double noseRadius, double virtualTipWidth, double flankAngleDeg, double height);

// The heights apart of the balls of radialEndMill.
inline constexpr double kCutterSpacing = 0.05;

// The end mill standing at the depth `z` within the length of a helical gear `width` wide (the back
// face at -width, the front at 0), its C turned by the helix to that depth (helixTurnDegrees), as a
// stroke along the helix stands: the sections turn under it, so each ball is taken as its slices at
// every level it spans within the length, at most kLevelSpacing apart. A slice is a disc in the
// section of its own level, which the judgement takes as the ball of the disc's radius centred
// there (a ball within the length is judged by its centre's section). The slices' offsets from the
// position are the balls'.
inline constexpr double kLevelSpacing = 0.04;
Tool atLevels(const Tool& tool, double z, double width);
// The slices of each ball at every level it spans between `low` and `high` (heights from the
// position, as the balls' offsets), at most kLevelSpacing apart: atLevels of the levels within a
// length. A ball that spans none of them is left out.
Tool slicesBetween(const Tool& tool, double low, double high);

struct TipChamferReach {
    double untouched = kNoReach;  // the deepest touch of what the chamfer does not machine
    Feature feature = Feature::OppositeFlank;
    double pastChamfer = kNoReach;  // how far past the chamfer's line it cuts the tooth
    double worstAt = 0;             // where on a move (0 start .. 1 end)
    bool holds() const { return !(untouched > kUntouchedAllowance) && !(pastChamfer > kChamferTolerance); }
};

// The reach of the tool at a position.
TipChamferReach tipChamferReachAt(const GearSolid& gear, const TipChamfer& chamfer, const Tool& tool,
                                  const MachinePosition& at);
// Along a move as the machine runs it (reachAlong's positions for what the chamfer does not
// machine; the line's reach at positions no more than kMoveTolerance of the tool's travel apart,
// at most kMostPositionsPerMove): the deepest of each, the first that fails where one does.
TipChamferReach tipChamferReachAlong(const GearSolid& gear, const TipChamfer& chamfer, const Tool& tool,
                                     const MachinePosition& from, const MachinePosition& to);
// A stroke along the gear's length as the machine runs it from its start to its end (C and Z
// straight between them, X and Y standing), the end mill `tool` at every level it spans within the
// length on the section of that level, `levels` its slices over its whole span (slicesBetween
// without bounds; taken from `tool` where not given): on the part of the stroke where the end mill
// spans a level within the length (beyond it the stroke reaches nothing). The section of a level
// and C both turn with Z, so the stroke is taken in pieces over which C departs from the helix by no
// more than kMoveTolerance of the tool's travel either side of the piece's middle (one piece where C
// follows the helix, at most kMostPositionsPerMove): each piece judged as its middle position
// standing with those of the slices whose levels lie within the length somewhere on the piece (on
// a spur gear, where that is every level the end mill spans, its balls), on the sections those
// levels turn to. `worstAt` is the middle of the piece that reaches deepest.
TipChamferReach tipChamferStrokeReach(const GearSolid& gear, const TipChamfer& chamfer, const Tool& tool,
                                      const Tool* levels, const MachinePosition& from, const MachinePosition& to);

// The tip chamfer's judge of a table's moves (judgeTable): the end mill `tool` (shared, not copied)
// against the gear and its chamfer, with `levels`, where given, its slices over its whole span
// (shared; on a helical gear, taken once for every stroke). A move that stands (its ends the same
// position) is judged by tipChamferReachAt, a stroke (X and Y standing, Z moving) by
// tipChamferStrokeReach, another by tipChamferReachAlong.
// What the chamfer does not machine is held to the move's allowance (its least over the features
// and the move's ends: untouched() holds it to kUntouchedAllowance); the cut past the chamfer's
// line, the chamfer's own surface, to kChamferTolerance. The move's reach: the deepest touch of
// what the chamfer does not machine on its feature, and the cut past the line on the machined
// flank where it is deeper; the worst the feature that passes its allowance most (the machined
// flank for the line), where on the move it does. `known`, `atEndOut`, `byCurvature` and
// `untilExcess` are not used.
class TipChamferJudge final : public MoveJudge {
public:
    TipChamferJudge(const GearSolid& gear, const TipChamfer& chamfer, std::shared_ptr<const Tool> tool,
                    std::shared_ptr<const Tool> levels = nullptr);
    // The chamfer's figures of a move, as `along` takes them.
    TipChamferReach reach(const MachinePosition& from, const MachinePosition& to) const;
    MoveReach along(const MachinePosition& from, const MachinePosition& to, const Allowance& allowance,
                    const ReachAtPosition* known = nullptr, ReachAtPosition* atEndOut = nullptr,
                    bool byCurvature = false, bool untilExcess = false) const override;

private:
    GearSolid gear_;
    TipChamfer chamfer_;
    std::shared_ptr<const Tool> tool_, levels_;
};

}  // namespace zel::geometry::reach
