// The axial approach as the judgement of where the tool goes takes it (geometry/tool_reach): the
// gear's solid of its passes, and the one rule by which a pass's cutter is held against it.
#pragma once

#include <cstdint>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/array2d.hpp"
#include "geometry/gear_data.hpp"
#include "geometry/tool_reach.hpp"
#include "geometry/tool_tip_profile.hpp"
#include "host/input_cells.hpp"
#include "layout/selectors.hpp"

namespace zel::paths::axis_app {

// The gear's solid of an axial pass is geometry::reach::solidOf of the gear, its tip and root
// circles: no back face (the width is the NC program's); the machined flank is the space's left one
// for the left side's table. An upright cutter is judged on the face's section (within the gear it
// is widest at the face); a tilted one, whose body leans under the flank below the face, on the
// sections the helix turns to at each depth (judgedTwists).

// The helix's turns per millimetre into the gear (geometry::reach::twistPerDepth) that a column's
// tilted cutter is judged with, in the frame of the left side's path (the right side's table
// mirrors it, and so the turn): the hand given (C3 of wsChamferZ as its reader parses it), both
// hands where it names neither (the NC program takes the hand from its own sheet), none on a spur
// gear.
std::vector<double> judgedTwists(const geometry::GearData& gear, int64_t column, std::optional<layout::Hand> hand);

// A place of an axial pass: its C angle, the centre of the cutter's section at the face in the
// path's frame (the frame the C angle turns into the gear's: x along the path's line, y from the
// axis), the depth there and the section at that depth (ToolTipProfile::section, taken once).
struct SectionPlace {
    double c = 0, x = 0, y = 0, depth = 0;
    geometry::ToolTipProfile::Section section{};
};

// The places of a path's rows (C, x, y, Z): each row's point and depth (-Z), its section not yet
// taken.
std::vector<SectionPlace> pathPlaces(const core::Array2D<double>& path);

// How far the cutter reaches each feature of the gear at a place: its section at the face as one
// ball of the section's larger half axis centred there (within the gear the cutter is widest at
// the face, the cone narrowing to its tip below it, and the ball's circle at the face holds the
// section's ellipse). kNoReach on every feature where the depth has no section.
geometry::reach::FeatureReach sectionReach(const geometry::reach::GearSolid& gear, const SectionPlace& place);

// The heights apart of the balls that hold an axial cutter's body: between two of them the outline
// of their union falls inside the cutter's by at most kCutterBallSpacing² / (8 ρ) at a ball of
// radius ρ, 0.0025 where ρ is 0.5.
inline constexpr double kCutterBallSpacing = 0.1;

// The axial cutter (rows 32 to 35) as balls in the machine's frame, the table's point at the origin
// of its profile: the balls inscribed in its outline up its axis (geometry::reach::revolvedTool,
// the outline's flank lines run down to the tip's lowest height, and up beyond the top of its
// flanks as far as the balls need to hold the cutter up to it, the cone continued there as the
// section functions continue it) and
// the tip's own arc (the ball of the tip radius of a full-round tip, the ring of balls of the tip
// radius round a flat tip's corners). The axis stands on the face tilted by `tiltAngle` degrees
// (row 16) towards the machine's X (the judgement's +y), as the section functions take it
// (ToolTipProfile::section at 90 − the tilt) and the "C-Y-(X)" axes hold it: the section at a depth
// d lies d above the origin, its centre sectionCentreY along X; upright at a tilt of 0. Where
// `lowestZ` is given, of the body's balls only those that belowTheFace(…, lowestZ) may keep are
// made (the others stand wholly above the face), each the same.
geometry::reach::Tool cutterTool(const geometry::ToolTipProfile& tip, double tiltAngle,
                                 std::optional<double> lowestZ = std::nullopt);

// The balls of a tool of several (an axial cutter's body) that may reach below the end face with
// the tool's position no lower than `lowestZ`: a ball that stays above the face reaches no feature
// (the gear lies below it), so it changes neither a reach nor an allowance.
geometry::reach::Tool belowTheFace(const geometry::reach::Tool& tool, double lowestZ);

// What a flank's pass does not machine, the first point of the root's pass on each side with it:
// the space's other flank, the other teeth and the tips. The flank it machines is cut to the offset
// its path sets (the corner its cutter rounds); the root circle below its start is the start
// diameter's to keep (the root's own depth where the root's pass runs down to it).
inline constexpr geometry::reach::Feature kBesideTheFlank[] = {
    geometry::reach::Feature::OppositeFlank, geometry::reach::Feature::OtherTeeth, geometry::reach::Feature::Tip};

// What a pass may reach a feature it does not machine: geometry::reach::kUntouchedAllowance on each.
double untouchedAllowance(geometry::reach::Feature feature);

// The reach of a pass's places into the features it does not machine (`judged`) that passes its
// allowance by the most (untouchedAllowance): the reach, its feature and the place's index.
struct UntouchedReach {
    double reach = geometry::reach::kNoReach;
    double excess = geometry::reach::kNoReach;  // the reach less its feature's allowance
    geometry::reach::Feature feature = geometry::reach::Feature::OppositeFlank;
    int64_t at = -1;
    bool holds() const { return !(excess > 0.0); }
};
// What a pass does not machine may be reached by untouchedAllowance on each feature of `judged`;
// the others are not judged (an allowance of ∞).
geometry::reach::Allowance untouchedAllowances(std::span<const geometry::reach::Feature> judged);
// The same with the allowance of each feature judged given.
geometry::reach::Allowance allowancesOf(std::span<const geometry::reach::Feature> judged,
                                        const std::function<double(geometry::reach::Feature)>& allowanceOf);

// The position an axial pass's table holds for a place of its path: the "C-Y-(X)" axes' row (C, the
// position along the path's line, the distance from the axis less the section's centre at the
// depth, as ToolTipProfile::sectionCentreY gives it, and Z); the table of another axis mode holds
// the same point turned. None where a place's depth has no section.
std::optional<std::vector<geometry::reach::MachinePosition>> tableRows(
    std::span<const SectionPlace> places, const geometry::ToolTipProfile::TiltedSections& sections);

// Rounding that a reach at the allowance itself may carry.
inline constexpr double kSampleRounding = 1e-9;

// The axial cutter as the judge of a pass's table (geometry::reach::judgeTable), each move from a
// row of the table (tableRows) to the next: a move is judged at the positions the table stands at
// (its start, where the move before did not end there, and its end), each on the features of
// `judged` in their order against the move's allowance (a feature allowed ∞ is not judged):
// - an upright cutter by its section at the face at the row's depth (sectionReach: within the gear
//   it is widest at the face). Given `largestRadius` (no section of the pass is wider: a flank's
//   pass), the section is taken only where the ball of that radius centred there at the face
//   passes an allowance (a ball's reach grows with its radius). Without it (the root's parts,
//   rows a short chord apart), `untilExcess` passes a row whose ball is within by the row last
//   judged: its bound on each feature (a feature its centre does not see taken as deep as any
//   other it reaches but the machined flank), grown by how far its centre has moved and its radius
//   has grown, stays within the allowance less kSampleRounding while its centre stays clear of
//   the gear (its deepest reach less than its radius by more than it moved);
// - a tilted cutter (cutterTool) by its balls that reach below the face at the pass's deepest row
//   (belowTheFace), a ball judged again at a row only where its reach where it was last judged,
//   grown by how far its centre has moved in the face's section (the helix's turn of its height
//   taken back) and its radius at the face has grown, could pass the least allowance (a reach
//   changes no faster than the ball moves), and the same of the ball before it on the cutter (on a
//   helical gear a ball whose centre stands beyond a face, reaching by its slices within the gear
//   whose sections turn under it, only by one that stood beyond the same face with a slice at each
//   depth of its own no wider by more than at the face); once
//   a reach beyond its allowance is found, only where it could pass the most found (the worst is
//   the same). A ball whose centre stands beyond the tip circle, all the gear lying within it, is
//   not judged where its radius less its distance from the circle stays within as well, that
//   bound carried as its reach. These bounds are carried from a move to the next that starts where it ended (a
//   table's rows in order); a move that does not starts them afresh.
// Between its rows the pass is the rows' cutter (the rows lie a pitch apart along the flank).
// `untilExcess` ends the move at its first reach beyond the allowance. A move's `deepest` on a
// feature is its reach where it passes its allowance most (of the positions and balls judged; the
// first of equals), `worstAt` 0 for the start and 1 for the end.
class CutterJudge final : public geometry::reach::MoveJudge {
public:
    // An upright cutter of the sections `sections` (which must outlive the judge).
    CutterJudge(const geometry::reach::GearSolid& gear, const geometry::ToolTipProfile::TiltedSections& sections,
                std::optional<double> largestRadius, std::span<const geometry::reach::Feature> judged);
    // The same judging a move from the first of `samples` to the last (the root's part from its
    // start point down to the root point) at the samples its process lays along it, in their order,
    // their sections taken already (`known`, each a depth and its section, in the same order); both
    // must outlive the judge. Another move as above.
    struct KnownSection {
        double depth;
        geometry::ToolTipProfile::Section section;
    };
    CutterJudge(const geometry::reach::GearSolid& gear, const geometry::ToolTipProfile::TiltedSections& sections,
                std::span<const geometry::reach::MachinePosition> samples, std::span<const KnownSection> known,
                std::span<const geometry::reach::Feature> judged);
    // An upright cutter whose table stands at one depth, its section there `section` (the largest).
    CutterJudge(const geometry::reach::GearSolid& gear, const geometry::ToolTipProfile::Section& section,
                std::span<const geometry::reach::Feature> judged);
    // A tilted cutter's balls, of which those that reach below the face with the table's point no
    // lower than `lowestZ` are judged.
    CutterJudge(const geometry::reach::GearSolid& gear, const geometry::reach::Tool& tool, double lowestZ,
                std::span<const geometry::reach::Feature> judged);
    geometry::reach::MoveReach along(const geometry::reach::MachinePosition& from,
                                     const geometry::reach::MachinePosition& to,
                                     const geometry::reach::Allowance& allowance,
                                     const geometry::reach::ReachAtPosition* known = nullptr,
                                     geometry::reach::ReachAtPosition* atEndOut = nullptr, bool byCurvature = false,
                                     bool untilExcess = false) const override;

    // A ball of the tilted cutter as it stood where it was last judged: its centre in the face's
    // section, its height, its radius at the face (its own below it), its own radius and the deepest
    // bound of its reach on the features judged.
    struct LastJudged {
        double x = 0, y = 0, z = 0, radius = 0, rho = 0;
        double bound = std::numeric_limits<double>::infinity();  // not judged yet
    };

private:
    struct Judged;
    // The position `at` judged into the move's reach `m` (`f` 0 its start, 1 its end); true where
    // the move's judgement ends there (untilExcess and a reach beyond).
    bool stand(const geometry::reach::MachinePosition& at, double f, const geometry::reach::FeatureReach& allowed,
               Judged& m, bool untilExcess) const;
    // The upright cutter's section at a row's depth: taken already, or taken.
    geometry::ToolTipProfile::Section sectionAt(double depth) const;
    bool standTilted(const geometry::reach::MachinePosition& at, double f, const geometry::reach::FeatureReach& allowed,
                     Judged& m, bool untilExcess) const;

    geometry::reach::GearSolid gear_;
    geometry::reach::Tool below_;  // a tilted cutter's balls judged
    geometry::reach::Judge judge_;
    std::vector<geometry::reach::Feature> judged_;
    const geometry::ToolTipProfile::TiltedSections* sections_ = nullptr;  // an upright cutter's
    std::optional<geometry::ToolTipProfile::Section> section_;            // or its one section
    std::span<const geometry::reach::MachinePosition> samples_;           // a move's samples
    std::span<const KnownSection> known_;                                 // the sections taken already
    mutable size_t nextKnown_ = 0;                                        // where the next row's is
    std::optional<double> largestRadius_;
    // the upright cutter's row last judged: its ball's centre in the gear's plane, its radius, its
    // deepest reach and the bound of its reach on each feature judged
    struct Sample {
        bool judged = false;
        double x = 0, y = 0, radius = 0, deepest = 0;
        geometry::reach::FeatureReach bound{};
    };
    mutable Sample sample_;
    // the tilted cutter's bounds carried along the table, and the most excess found on it
    mutable std::vector<LastJudged> last_;
    mutable double mostExcess_ = geometry::reach::kNoReach;
};

// The rows of a pass's table (at least one) judged by each of `judges` in turn (each judge's moves
// a part of the table numbered by the judge's index, each move's row the place's index where it
// starts), every move held to `allowance`: the reach that passes it most (the first of equals), or
// with `untilExcess` the first beyond (for a search that asks only whether the rows hold), with the
// index of its judge in `faultJudge`. UntouchedReach{} where nothing is judged beyond (a reach that
// holds).
UntouchedReach judgeRows(std::span<const CutterJudge> judges, std::span<const geometry::reach::MachinePosition> rows,
                         const geometry::reach::Allowance& allowance, bool untilExcess = false,
                         size_t* faultJudge = nullptr);

// The places of a pass judged (judgeRows) by the upright cutter of the sections `sections`, none
// wider than `largestRadius` (CutterJudge), on the features `judged`, untouchedAllowance on each.
UntouchedReach deepestUntouched(const geometry::reach::GearSolid& gear, std::span<const SectionPlace> places,
                                const geometry::ToolTipProfile::TiltedSections& sections, double largestRadius,
                                std::span<const geometry::reach::Feature> judged);
// The same of one place, the upright cutter's section there `place.section` (the first point of a
// pass).
UntouchedReach placeUntouched(const geometry::reach::GearSolid& gear, const SectionPlace& place,
                              std::span<const geometry::reach::Feature> judged);
// The same by a tilted cutter (`tool`, cutterTool at the pass's tilt; its sections `sections`):
// none where a place's depth has no section. `allowanceOf` what each feature judged may be reached;
// `untilExcess` as judgeRows's.
std::optional<UntouchedReach> deepestUntouchedTilted(
    const geometry::reach::GearSolid& gear, std::span<const SectionPlace> places, const geometry::reach::Tool& tool,
    const geometry::ToolTipProfile::TiltedSections& sections, std::span<const geometry::reach::Feature> judged,
    const std::function<double(geometry::reach::Feature)>& allowanceOf = untouchedAllowance, bool untilExcess = false);

// The largest tip radius below the cutter's with which `within` holds (the pass made with the
// cutter of that radius keeps within what it may reach), the cutter's other rows as they stand:
// found by halving the radius until one holds, then between it and the last that did not. None
// where no radius tried does. A smaller radius narrows the full-round width, so a virtual tip
// width that the cutter's radius takes is taken by every smaller one. `asShown`, for a condition dear
// to take: the edge found only to the digits a refusal shows it with (core::lastHoldingAsShown).
std::optional<double> largestTipRadiusWithin(const geometry::ToolTipProfile& tip,
                                             const std::function<bool(const geometry::ToolTipProfile&)>& within,
                                             bool asShown = false);

// The virtual tip widths of the cutter (row 33) towards its full-round width, and its flank angles
// (row 34) towards 0, its other rows as they stand, with which `within` holds and the cutter's own
// check of its tip width (not below the full-round width, 0 the full-round tip) passes: each
// narrows the section at every depth. The cell's domain narrowed to those about the nearest to the
// cutter's value (heldRangeTowards); none where none tried does, or where the value is that end
// already (a full-round tip, a cylinder). `asShown` as heldRangeTowards's.
std::optional<wb::Domain> tipWidthsWithin(const geometry::ToolTipProfile& tip,
                                          const std::function<bool(const geometry::ToolTipProfile&)>& within,
                                          bool asShown = false);
std::optional<wb::Domain> flankAnglesWithin(const geometry::ToolTipProfile& tip,
                                            const std::function<bool(const geometry::ToolTipProfile&)>& within,
                                            bool asShown = false);

// The range of one cell's values with which `holds` holds (the pass made with that value, the other
// cells as they stand, keeps within everything its checks hold it to), found about the value nearest
// to the refused `value` towards `toward`: the distance to `toward` halved until a value holds, then
// the edge between it and the last that did not, and the edge between it and `toward` (an open end,
// never tried itself; the value next to it where that one holds). None where no value tried holds.
// The condition is taken to change once on either side of the value found. `asShown`, for a range
// that a refusal quotes (the low end shown as wb::shownLowerBound, the high end as
// wb::shownUpperBound) and a condition dear to take: each edge found only to the digits it is shown
// with (core::lastHoldingAsShown), as shown the same; a range narrower than a thousandth, which may
// be shown from its ends as found (more digits where the shown ones leave nothing), to the last digit.
struct HeldRange {
    double low, high;
};
std::optional<HeldRange> heldRangeTowards(double value, double toward, const std::function<bool(double)>& holds,
                                          bool asShown = false);

// The same towards 0 for a value above it (an offset, an angle), 0 itself taken where it holds;
// none for a value of 0 or below.
std::optional<HeldRange> heldRangeTowardsZero(double value, const std::function<bool(double)>& holds,
                                              bool asShown = false);

// The tilts (row 16) from 0 either way up to the last that `holds` takes (found by halving towards
// 90 minus the flank angle and towards -90), for a condition that holds at 0.
wb::Domain tiltsHolding(const geometry::ToolTipProfile& tip, const std::function<bool(double)>& holds);

// The cause of a refusal by the cutter's reach: what the cell does ("は大きすぎて、工具が" …), then the
// feature's words and the reach as shown: "…歯溝の反対側の歯面に 0.5411 切り込みます。".
std::string reachCause(std::string_view what, const UntouchedReach& worst);

// The words of a feature in a refusal's cause ("歯溝の反対側の歯面", "隣の歯", …).
const char* featureWords(geometry::reach::Feature feature);

}  // namespace zel::paths::axis_app
