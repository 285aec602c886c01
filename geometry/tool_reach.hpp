// Where the tool goes: how far a cutter reaches into the gear at a position and along a move as
// the machine runs it, by the feature of the gear it reaches (the flank it machines, the space's
// other flank, the other teeth, the tip, the root, the end faces). One judgement for every process:
// each hands it its tool and its moves, with what it allows on each feature.
//
// Frames. The gear's frame is its transverse plane with Y along the centre line of the machined
// tooth space (the space around +Y), X across it, and Z along the axis: the face the process
// machines at Z 0, the gear below it (Z < 0) down to the other face at Z −width. The machine's
// frame is the coordinate table's: C (degrees), the turned X and Y and Z; a point of the machine's
// frame lies in the gear's frame turned by C (x = X cos γ − Y sin γ, y = X sin γ + Y cos γ, γ = C in
// radians). A move runs C, X, Y and Z straight between its two blocks (the machine's X as a
// diameter and its Y as −X are linear in these, so the move is the same).
//
// The solid. The teeth are the involute flanks from the base circle (or the root circle, where it
// lies above the base circle) to the tip circle, continued below the base circle by the radial line
// to the root circle, the tip circle, and the root circle. Without its fillet (the gear's `fillet`
// empty) the root is the circle through the fillet's lowest point, and the flank meets it along the
// base circle's radial line: what the judgement calls the root is at least as deep as the gear's,
// and the flank's foot no wider than the fillet. With it, each flank runs from the involute's start
// (where the fillet joins it, or the base circle above that) down the fillet to the space's centre
// line, and a point below the fillet's top is inside the teeth on the tooth's side of the fillet
// nearest it. In the machined space both fillets belong to the machined flank: a deburring of the
// flank runs on through the space's bottom to its centre line. On a helical gear
// each transverse section is the face's section turned by `twistPerDepth` radians per millimetre
// into the gear (the helix's turn, `twistPerDepth`(lead, hand)). The machined flank is the right
// flank of the space (X > 0) unless `leftFlank`; a left flank is judged in the mirror image (X and
// the turn negated).
//
// The tool is a set of balls fixed in the machine's frame, each with its centre's offset from the
// point the coordinate table holds (the ball centre of a ball-nosed cutter): a ball-nosed cutter is
// one ball (`ballTool`); an end mill's section, a surface of revolution, is the union of the balls
// inscribed in it along its axis (`revolvedTool`, with their spacing bounding the scallop between
// them); a sharp edge is a row of balls of radius 0 (points) along it.
//
// The reach of one ball on a feature. Outside the gear's outline the ball reaches each transverse
// feature (flank, tip, root) by its section's radius at the nearest point of the gear's length
// (its radius within the length; √(ρ² − e²) at e beyond a face) less its distance from the feature
// in the transverse plane: at the face, the depth a chamfer is measured by. A centre inside a
// tooth's outline reaches the nearest feature by that radius plus its depth inside, the others by
// the radius less their distance (through them), the face above it by ρ − z (a plunge) unless the
// nearest feature is the machined flank (then it is the chamfer), and beyond the back face by
// ρ − |z + width|. A centre beyond the back face puts every touch on the back face. On a helical
// gear, whose sections turn under the ball, a centre beyond a face also reaches each transverse
// feature by each slice of the ball within the gear's length (a disc in its own section: by its
// radius less its distance, or plus its depth inside for the nearest feature), the slices no more
// than kMoveTolerance of turn apart at the ball's radius, at most kMostSlices + 1 of them. A reach
// ≤ 0 is a clearance.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "geometry/gear_data.hpp"

namespace zel::geometry::reach {

// What a process does not machine may be touched by at most this much (mm).
inline constexpr double kUntouchedAllowance = 0.01;
// The surface a process machines may be cut this much (mm) deeper than its path sets it.
inline constexpr double kChamferTolerance = 0.1;
// How far below the true deepest reach along a move the sampled one may lie (mm), and the most
// positions taken on one move (beyond them the move's stated tolerance is its last spacing).
inline constexpr double kMoveTolerance = 0.005;
inline constexpr int32_t kMostPositionsPerMove = 4096;
// The most slices of one ball judged on a helical gear.
inline constexpr int32_t kMostSlices = 64;
// The least (`most` false) or the greatest radius std::hypot gives of the points xyAt(0) ..
// xyAt(count - 1), each an (x, y) pair, bit for bit: hypot is taken only of the points whose
// squared radius lies within rounding of the extreme square (the others cannot be it). ∞ (−∞ for
// the greatest) where there are none; a point of NaN is passed over, as std::min and std::max pass
// it over.
template <class XY>
double extremeRadius(size_t count, XY&& xyAt, bool most) {
    constexpr double kWithinRounding = 1e-9;
    const double none = most ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    double extreme2 = none;
    for (size_t i = 0; i < count; ++i) {
        const auto [x, y] = xyAt(i);
        extreme2 = most ? std::max(extreme2, x * x + y * y) : std::min(extreme2, x * x + y * y);
    }
    double extreme = none;
    for (size_t i = 0; i < count; ++i) {
        const auto [x, y] = xyAt(i);
        const double r2 = x * x + y * y;
        if (most ? r2 >= extreme2 * (1.0 - kWithinRounding) : r2 <= extreme2 * (1.0 + kWithinRounding))
            extreme = most ? std::max(extreme, std::hypot(x, y)) : std::min(extreme, std::hypot(x, y));
    }
    return extreme;
}

// A gear without a back face (its width unknown or not wanted).
inline constexpr double kNoWidth = std::numeric_limits<double>::infinity();
// A reach that does not apply (a face that only an edge owns).
inline constexpr double kNoReach = -std::numeric_limits<double>::infinity();

enum class Feature : int32_t { MachinedFlank, OppositeFlank, OtherTeeth, Tip, Root, FrontFace, BackFace };
inline constexpr int32_t kFeatureCount = 7;
using FeatureReach = std::array<double, kFeatureCount>;
inline double& at(FeatureReach& r, Feature f) { return r[static_cast<int32_t>(f)]; }
inline double at(const FeatureReach& r, Feature f) { return r[static_cast<int32_t>(f)]; }

// A point of the face's section in the gear's frame.
struct SectionPoint {
    double x = 0, y = 0;
};

struct GearSolid {
    double baseRadius = 0;
    double baseSpaceWidthAngle = 0;  // the space's angle at the base circle (radians)
    double teeth = 0;
    double tipRadius = 0;
    double rootRadius = 0;
    double width = kNoWidth;   // the back face at Z −width
    double twistPerDepth = 0;  // radians the section turns (X towards Y) per mm into the gear
    bool leftFlank = false;    // the machined flank is the space's left one (X < 0)
    // The machined flank's reach by the section through each ball's centre alone (turned to the
    // centre's height, the face's beyond a face), also for a centre beyond a face on a helical gear,
    // whose other features are reached by its slices: the depth a path sets, in the transverse
    // section through the ball's centre. (A ball's slices off its centre cut a helical flank up to
    // ρ·(1 / cos βb − 1) deeper in their own sections than the centre's section does.)
    bool machinedFlankByCentre = false;
    // The fillet the hob cuts, where it is known: the outline of the machined space's right flank
    // (X ≥ 0, mirrored like the rest for a left flank) as a polyline from the root on the space's
    // centre line (a first point off it is joined to it across) up to where it joins the involute
    // (its last point, joined to the involute's start by a segment where they differ).
    std::vector<SectionPoint> fillet;
};

// The solid of a gear's teeth by its base circle, base space angle and teeth, with the tip and root
// circles of the diameters given (a process's own: the outside diameter it cuts to, the root its hob
// cuts); no back face, no helix and no fillet (the caller's to set), the machined flank on the left
// of the space where `leftFlank`.
GearSolid solidOf(const GearData& gear, double tipDiameter, double rootDiameter, bool leftFlank);

// A point of the gear's frame at the height z taken into the face's section as the judgement takes
// it: mirrored for a left flank and turned back by the helix's turn of its depth (within the gear's
// length). Two points' distance there bounds how much a ball's reach on a transverse feature may
// change from the one to the other.
std::array<double, 2> faceSectionPoint(const GearSolid& gear, double x, double y, double z);

// The helix's turn: the angle (radians, from X towards Y) by which a helical gear's transverse
// section turns per millimetre into the gear (down from the face at Z 0), from the lead (its size;
// 0 for a spur gear) and the hand. The one function of the hand: the judgement's sections, the
// turn of a path's C along Z and the back face's turn in the NC program all come from it. With
// X, Y, Z a right-handed frame (Z out of the face), a right-hand helix climbs as a right-hand
// screw: a point of a tooth turns from X towards Y as it rises along Z, so going down into the
// gear a right hand turns the sections from Y towards X (a negative turn), a left hand the other
// way.
double twistPerDepth(double lead, bool rightHand);
// The turn (degrees, the sense of the coordinate table's C) that brings a point laid on the face's
// section onto the section at the height z (below the face z < 0) of a gear whose sections turn
// `twist` (twistPerDepth) per millimetre: linear in z within the gear, so that a move straight in C
// and Z between two points so turned follows the helix; none above the face, where the gear's
// section turns no more (an approach there stays over the face's section it comes down to).
double helixTurnDegrees(double twist, double z);

// One ball of a tool: its centre's offset from the table's point in the machine's frame, its radius.
struct Ball {
    double x = 0, y = 0, z = 0, radius = 0;
};
using Tool = std::vector<Ball>;
Tool ballTool(double radius);
// A surface of revolution about the axis through `apex` (machine frame) along the unit direction
// `axis`, given by its profile: (height along the axis from the apex, radius) pairs, heights
// rising; the balls inscribed in it at heights `spacing` apart (and at the profile's ends). Where
// `below` is given, a ball whose centre stands at least the profile's radius at its height above
// that Z (it reaches no lower: no inscribed ball is wider than the profile where it stands) is left
// out, its radius not taken, the others as they stand.
Tool revolvedTool(const std::vector<std::pair<double, double>>& profile, const std::array<double, 3>& apex,
                  const std::array<double, 3>& axis, double spacing,
                  double below = std::numeric_limits<double>::infinity());

// A position as the coordinate table holds it: C in degrees, the turned X and Y, Z.
struct MachinePosition {
    double c = 0, x = 0, y = 0, z = 0;
};

// The signed distance (positive outside) of the point (x, y, z) of the gear's frame from the solid,
// and the feature nearest it.
double signedDistance(const GearSolid& gear, double x, double y, double z, Feature* nearest = nullptr);
// How far the tool at the position reaches into each feature (kNoReach where none applies).
FeatureReach reachAt(const GearSolid& gear, const Tool& tool, const MachinePosition& at);
// The same of some of a tool's balls.
FeatureReach reachOfBalls(const GearSolid& gear, std::span<const Ball> balls, const MachinePosition& at);

// What a move may reach on each feature at its start and at its end, linear between them.
struct Allowance {
    FeatureReach atStart{}, atEnd{};
};
// Nothing touched by more than kUntouchedAllowance (a rapid, an approach).
Allowance untouched();
// A cut of the machined flank set to the depths at the move's ends, within kChamferTolerance;
// every other feature untouched.
Allowance machining(double depthAtStart, double depthAtEnd);
// Every feature held to 0: a measurement of the reach wherever the tool may touch.
Allowance measuring();

struct MoveReach {
    FeatureReach deepest;                  // the deepest sampled reach on each feature
    std::array<double, kFeatureCount> at;  // where on the move (0 start .. 1 end)
    double excess = kNoReach;              // the most a sampled reach exceeds its allowance
    Feature worst = Feature::MachinedFlank;
    double worstAt = 0;
    double tolerance = 0;  // how far the true reach may lie beyond the sampled one
    int32_t positions = 0;
    int32_t curvedStretches = 0;  // stretches passed by the flank's curvature (Judge::along)
    bool holds() const { return !(excess > 0.0); }
};
// The tool's reach along the move from `from` to `to`: the positions are halved where the reach
// could pass its allowance between them, down to kMoveTolerance, at most kMostPositionsPerMove. A
// feature's reach is taken to change no faster than the tool's point moves in the gear's frame (its
// travel, the arc of the turn of C at its radius, the helix's turn over its travel in Z), and one
// that an end does not see (a face, a tip beyond its arc) as reached there as deep as any other
// feature but the machined flank (whose chamfer region hands over to a feature it sees).
// With `untilExcess` the positions end at the first that exceeds its allowance: `holds()` answers the
// same, the reaches are those taken up to it.
MoveReach reachAlong(const GearSolid& gear, const Tool& tool, const MachinePosition& from, const MachinePosition& to,
                     const Allowance& allowance, bool untilExcess = false);

// The reach of the tool at a position, as a move took it, and the table point's distance from the
// gear's axis there (NaN where the move did not take it).
struct ReachAtPosition {
    MachinePosition at;
    FeatureReach reach;
    double radius = std::numeric_limits<double>::quiet_NaN();
};
// The same judgement for a process that judges many moves of one tool against one gear: what the
// gear's section takes is taken once, and a move takes the reach at a position from `known` where
// that was taken at the very same position (the end of the move before, handed back by `atEndOut`;
// the end of a move that stands is its start). The reaches are those of reachAt and reachAlong.
// `byCurvature`, for a ball at the table's point: a stretch of the move on which the involute's
// curvature bounds the ball's reach of the machined flank within its allowance, where its travel
// alone does not, is passed without halving it (counted in `curvedStretches`): the move holds
// where reachAlong finds it holds, with fewer positions taken; where such a stretch was passed, the
// deepest reaches and the worst are those of the positions taken. `untilExcess`, for a search that
// asks only whether a move holds: the move's judgement ends at the first position taken that
// exceeds its allowance (the positions taken before it are those the whole judgement takes first),
// so that `holds()` answers as the whole judgement's; its reaches are those of the positions taken.
// What judges the moves of a table (judgeTable): a tool against a gear, each move's reach held to
// its allowance, the reach where the move before ended taken from `known` where the judge takes it
// (Judge::along's arguments, which a judge may leave unused).
class MoveJudge {
public:
    virtual ~MoveJudge() = default;
    virtual MoveReach along(const MachinePosition& from, const MachinePosition& to, const Allowance& allowance,
                            const ReachAtPosition* known = nullptr, ReachAtPosition* atEndOut = nullptr,
                            bool byCurvature = false, bool untilExcess = false) const = 0;

protected:
    MoveJudge() = default;
    MoveJudge(const MoveJudge&) = default;
    MoveJudge& operator=(const MoveJudge&) = default;
};

class Judge final : public MoveJudge {
public:
    Judge(const GearSolid& gear, const Tool& tool);
    FeatureReach at(const MachinePosition& position) const;
    // The reach at a position of some balls in place of the tool (a part of it, or a ball that holds
    // a part of it), against the same gear.
    FeatureReach at(const MachinePosition& position, std::span<const Ball> balls) const;
    MoveReach along(const MachinePosition& from, const MachinePosition& to, const Allowance& allowance,
                    const ReachAtPosition* known = nullptr, ReachAtPosition* atEndOut = nullptr,
                    bool byCurvature = false, bool untilExcess = false) const override;

private:
    struct Taken;
    std::shared_ptr<const Taken> taken_;
};

// A table of machine positions as the machine runs it, judged move by move: the one judgement every
// process hands its laid moves to. Each move names its judge (the tool and the gear it is judged
// with: a table may change tool or side between moves; a Judge, or a judge of the process's own
// surface such as the tip chamfer's), its positions, what it may reach, and
// where it stands in its process's path: `part` (the process's own numbering of its path's parts)
// and `row` (the move's number within its part). `byCurvature` as Judge::along's.
struct TableMove {
    const MoveJudge* judge = nullptr;
    MachinePosition from, to;
    Allowance allowance;
    int32_t part = 0;
    int64_t row = 0;
    bool byCurvature = false;
};
// The move that reached past its allowance: its index in the table, its part and row, its reach.
struct TableFault {
    size_t index = 0;
    int32_t part = 0;
    int64_t row = 0;
    MoveReach reach;
};
// How a table is judged:
// - Whole: the first fault, its reach the whole judgement of its move (a move found at fault on
//   stretches passed by the flank's curvature is judged again without passing them);
// - Search: for a search that asks only whether the table holds and which move fails first (each
//   move's judgement ends at its first position beyond its allowance: Judge::along's `untilExcess`);
// - Worst: every move judged whole (no stretch passed by the curvature), and the answer is the move
//   that passes its allowance the most or comes nearest to it, also where every move holds (the
//   first of equals; nothing only for an empty table): what a refusal tells of the path;
// - Points: only the positions the table stands at, each move's start and the last move's end, each
//   judged as a move that stands there (its allowance at that end): the first that passes it, as a
//   fault of its move (its reach's `worstAt` 0 for the start, 1 for the end). Every move judges its
//   ends too, so a table whose points fail fails whole, cheaply.
enum class TableJudgement : uint8_t { Whole, Search, Worst, Points };
// The first move of `moves`, in the table's order, that reaches past its allowance (Worst: the
// worst move); nothing where every move holds. A move that starts where the move before it ended,
// with the same judge, takes the reach taken there (Judge::along's `known`). `first`, where given
// and within the table, is judged before all the others (the move that failed the last search of a
// neighbouring table most likely fails again): a fault there is the answer (Whole and Search; Worst
// and Points judge in the table's order). A move without a judge fails.
std::optional<TableFault> judgeTable(std::span<const TableMove> moves, TableJudgement how = TableJudgement::Whole,
                                     std::optional<size_t> first = std::nullopt);

}  // namespace zel::geometry::reach
