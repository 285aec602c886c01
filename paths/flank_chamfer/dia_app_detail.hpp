// Helpers shared by the source files of DiaApp.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "geometry/gear_data.hpp"
#include "geometry/tool_reach.hpp"
#include "geometry/tool_tip_profile.hpp"

namespace zel::paths::DiaApp::detail {

// The object a module reference holds; an empty reference is run-time error 91.
template <class T>
T& need(const std::shared_ptr<T>& object) {
    if (!object) core::raise(core::kErrObjectNotSet);
    return *object;
}

// The ball centre on the normal of the right flank's involute at the pressure angle alpha
// (radians), d beyond the flank: β, the angle at the gear axis between the radius to the normal's
// tangent point on the base circle and the radius to the centre; φ, the centre's polar angle from
// the tooth-space centre line; r, its distance from the gear axis; x = r·sin φ, y = r·cos φ.
// rb is the base radius, sw the space-width angle at the base circle (radians).
struct BallCentre {
    double beta, phi, r, x, y;
};
BallCentre ballCentre(double rb, double sw, double alpha, double d);

// The capacity of a point list of the drawing: entries 0 To 100000.
inline constexpr int64_t kLastListEntry = 100000;
// The most sections along the approach: the drawing counts them in 16 bits.
inline constexpr double kMostApproachSections = 32767.0;

// The tool's sections along the radial approach at a Z step, from its start (approachStartZ)
// towards the path (startZ), as the drawing places them (the step's sign turned where the approach
// starts below the path): how many positions its 16-bit counter takes, and how many rows of the
// point list the drawn ones fill, each its rows and a separator. The rows are counted section by
// section without building one (geometry::ToolTipProfile::sectionRowCount), only at the positions
// whose plane can cross the tool, so that a step is judged before anything is built.
struct ApproachSections {
    const geometry::ToolTipProfile& tip;
    double tilt, axialValue, approachStartZ, startZ;

    // The positions' quotient, the Z span over the step's size h.
    double quotient(double h) const;
    // The last position's index (positions 0 to it) for a quotient within the counter.
    int16_t lastIndex(double q) const;
    // The section plane of position i at the step as drawn.
    double planeAt(int32_t i, double drawnStep) const;
    // The rows the drawn sections fill at the step as typed, counted to at most `most` + 1 (a
    // count past `most` is all a refusal needs); `most` + 1 where the positions pass the counter.
    int64_t rows(double typedStep, int64_t most) const;
    // Whether the sections at the step as typed fit the drawing: their number within the counter,
    // their rows within the point list.
    bool fit(double typedStep) const;
};

// The most steps a path may have (n + m); the path then has at most 201 rows.
inline constexpr int32_t kMaxPathSteps = 200;

// The number of approach points m, the whole degrees between the C offsets of the approach's start
// and the first involute point (at least one), as a number.
double approachPointCount(double approachStartC, double startC);

// The number of involute steps from the pressure angle alpha0 past alpha1 by at most one pitch
// (radians), Int((alpha1 − alpha0) / pitch) + 1, as a number: the path refuses too many before it
// counts them in 32 bits.
double involuteStepCount(double alpha0, double alpha1, double pitch);

// What the path is computed from, besides its pitch: the gear (base radius rb, space-width angle sw
// at the base circle, teeth, tip and root radii), the pressure angles of the start and the outside
// diameters (radians), the ball's radius, the depths, the C offsets (degrees, with the signs of the
// module state) and Z at the first and the last point, and the approach's start (Z, X offset, C
// offset), and the helix's turn of the gear's sections in the path's frame (radians per mm into the
// gear, geometry::reach::GearSolid::twistPerDepth; 0 for a spur gear).
struct InvoluteMoves {
    double rb, sw, teeth, tipRadius, rootRadius, alpha0, alpha1, ballRadius, startDepth, endDepth, startC, endC;
    double startZ, endZ, approachStartZ, approachXOffset, approachStartC;
    double twist;
};

// The path's inputs as the module state holds them after the reading (the start on the flank).
InvoluteMoves movesOf(const geometry::GearData& gear);

// The parts of the radial path whose moves are judged, in the order the machine runs them: the
// approach (from its start to the first involute point), the involute part, the retract (from the
// last point radially out, as the program's section leaves the tooth).
enum class PathPart { Approach, Involute, Retract };

// One row of the coordinate table as the path lays it: the position (C in degrees with the helix's
// turn at its Z, the turned X and Y, Z), β (degrees) and the ball centre (x, y) on the face's
// section, the depth set there (the start depth on the approach), its part and its number within
// the part. An approach row whose X lies off the circle through the first involute point is not
// `onCircle` (its Y is then 0): no position to take.
struct LaidRow {
    geometry::reach::MachinePosition at;
    double betaDeg = 0, x = 0, y = 0;
    double depth = 0;
    PathPart part = PathPart::Involute;
    int64_t row = 0;
    bool onCircle = true;
};
// The coordinate table of a pitch (radians): the approach's m rows from its start, then the n + 1
// involute points from the start diameter outward (rows m .. m + n). The one builder of the path:
// the program's table (diaAppPathPoints) and the judgement of its moves (firstFault, MovesHold)
// take the rows it lays, and a search that changes a cell lays them again with the cell changed.
// The count is not checked here (diaAppPathPoints refuses more than kMaxPathSteps first; a search
// asks only of counts within it). Without `withApproach` the approach is not laid (no rows before the
// involute part: m is 0), for a judgement of the other parts whatever the approach's cells hold.
struct LaidPath {
    int64_t approachCount = 0, involuteSteps = 0;
    std::vector<LaidRow> rows;
};
LaidPath layPath(const InvoluteMoves& path, double pitch, bool withApproach = true);

// A whole path (with its approach) as the builder laid it for a judgement, with the inputs and the
// pitch (radians) it was laid from: the same path as layPath lays again from inputs equal bit for
// bit, so that the coordinate table takes these rows in place of laying them a second time.
struct JudgedPath {
    InvoluteMoves from{};
    double pitch = 0;
    LaidPath laid;
    // Whether these rows are the path of `path` at `pitch` (every input the same bit for bit).
    bool laidFrom(const InvoluteMoves& path, double pitch) const;
};

// Where the ball goes too far on the path of a pitch (radians): the first move, in the order the
// machine runs them, that reaches a feature of the gear beyond what it may (geometry::reach: the
// machined flank by the depth set there within the chamfer tolerance, the approach by the start
// depth, everything else untouched), with its part, the feature, the reach beyond the allowance and
// the depths set at the move's ends; none where every move holds. On a helical gear the path's C
// turns with the helix (every point on the gear's section at its own Z), and every feature is
// judged on the section the helix turns to at the tool's height.
struct PathFault {
    PathPart part = PathPart::Involute;
    int64_t move = 0;  // within its part, from 0
    geometry::reach::Feature feature = geometry::reach::Feature::MachinedFlank;
    double excess = 0;
    double depthAtStart = 0, depthAtEnd = 0;
};
// The parts judged (all by default), and a bound on the ball centre's distance from the axis
// beyond which a move is not judged (the root's search judges only the moves near the root).
// The points alone (each move's ends where it stands, not the way between them; the retract whole):
// what a finer pitch cannot mend.
struct JudgedParts {
    bool approach = true, involute = true, retract = true;
    double within = std::numeric_limits<double>::infinity();
    bool pointsOnly = false;
    // what the path does not machine only (the machined flank's depth left to the pitch)
    bool untouchedOnly = false;
};
std::optional<PathFault> firstFault(const InvoluteMoves& path, double pitch, const JudgedParts& parts = {});

// Whether every move of the parts holds (no fault), for a search that asks it of one value after
// another: the move that failed last is judged first, which the next value of a search most often
// fails again; the answer is firstFault's.
struct MovesHold {
    struct MoveAt {
        PathPart part;
        int64_t move;
    };
    std::optional<MoveAt> failed;
    // The whole path (with its approach) the last judgement laid, where it laid one.
    std::shared_ptr<JudgedPath> laid;
    bool operator()(const InvoluteMoves& path, double pitch, const JudgedParts& parts = {});
};

// The most each feature is reached beyond its allowance at the involute points and on the retract
// (the parts a pitch lays; what the path does not machine only), by feature.
geometry::reach::FeatureReach pointExcess(const InvoluteMoves& path, double pitch);

// The moves' reach on the whole path, by feature, for the record of a test (deepest sampled).
geometry::reach::FeatureReach pathReach(const InvoluteMoves& path, double pitch);

}  // namespace zel::paths::DiaApp::detail
