#include "paths/flank_chamfer/axis_app_root.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/edge_search.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "core/registry.hpp"
#include "formulas/gear_cells.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "host/workbook.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "paths/flank_chamfer/axis_app_moves.hpp"
#include "paths/flank_chamfer/levers.hpp"
#include "zelcore/a1.hpp"

namespace zel::paths::AxisAppRoot {

namespace {

core::ModuleState<AxisAppRootState> moduleState("AxisAppRoot");

namespace chamferZ = layout::chamfer_z;
constexpr auto kDoneMark = layout::make_program::DoneMark::AxialRoot;
constexpr int16_t kLeftColumn = chamferZ::kLeftColumn;
constexpr int16_t kRightColumn = chamferZ::kRightColumn;

constexpr std::string_view kMsgLeftBelowBase = "左歯面の歯底側面取加工開始径は基礎円径より大きな値を入力してください。";
constexpr std::string_view kMsgLeftBeyondOutside = "左歯面の歯底側面取加工開始径は外径より小さな値を入力してください。";
constexpr std::string_view kMsgRightBelowBase =
    "右歯面の歯底側面取加工開始径は基礎円径より大きな値を入力してください。";
constexpr std::string_view kMsgRightBeyondOutside =
    "右歯面の歯底側面取加工開始径は外径より小さな値を入力してください。";

// A start diameter just inside the base circle raised by the snap (geometry::kBaseCircleSnap).
void tolerateStart(double& startDiameter, double db) {
    const double below = core::checked(startDiameter - db);
    if (geometry::withinBaseCircleSnap(below)) startDiameter = startDiameter + geometry::kBaseCircleSnap;
}

struct Turned {
    double x, y;
};
// (x, y) turned by d degrees.
Turned turn(double x, double y, double d) {
    const double g = core::checked(d * core::PI / 180.0);
    const double c = core::checkedCos(g), s = core::checkedSin(g);
    return {core::checked(x * c - y * s), core::checked(x * s + y * c)};
}

// Start point of one flank: its C angle and its position along the line of action.
struct StartPoint {
    double c;  // degrees
    double x;
    double w;  // section half width at the start depth
};
StartPoint startPoint(double startDiameter, double offset, double depth, double rb, double t, double spaceHalf,
                      const geometry::ToolTipProfile& tip) {
    const double s = core::checkedSqrt(core::sq(startDiameter / 2.0) - core::sq(rb));
    const double a = core::checkedAtan(core::div(s, rb));
    const double c = core::checked((a + geometry::gtm::involute(a)) * 180.0 / core::PI + spaceHalf);
    const double w = tip.sectionHalfWidth(t, depth);
    return {c, core::checked(s + w - offset), w};
}

// The cells that a conflict of several names.
const std::string kTiltCell = wb::cellAddress(chamferZ::kTiltAngleRow, chamferZ::kRootColumn);
const std::string kRootOffsetCell = wb::cellAddress(chamferZ::kRootOffsetRow, chamferZ::kRootColumn);
const std::string kLeftRootAngleCell = wb::cellAddress(chamferZ::kRootAngleRow, kLeftColumn);
const std::string kRightRootAngleCell = wb::cellAddress(chamferZ::kRootAngleRow, kRightColumn);
const std::string kRootPitchCell = wb::cellAddress(chamferZ::kRootCoordinatePitchRow, chamferZ::kRootColumn);

// The span from a start angle to a root angle, measured as the path's steps are.
double spanOf(double rb, double startAngle, double rootAngle) {
    return core::checked(rb * core::checkedTan((startAngle - rootAngle) * core::PI / 180.0));
}

// How near to the gear's axis the cutter's section reaches: the section centred at (x, y) of the
// path's frame, half width w along x and half height h along y. No point of the section lies
// nearer to the axis than its supporting line across the direction of the centre; at the root
// point (x 0) that line touches the section.
double sectionReach(double x, double y, double w, double h) {
    const double r = std::hypot(x, y);
    if (!(r > 0.0)) return -std::max(w, h);
    const double ux = x / r, uy = y / r;
    return r - std::sqrt(w * w * ux * ux + h * h * uy * uy);
}

// One side of the root path as its cells give it: the start point (C angle, x, y = rb of the
// frame, depth) and the root point (y of the frame, depth) it runs down to.
struct SideCells {
    double c, x, y, z;
    double yRoot, zRoot;
    int64_t column;  // C or E: its root angle in row 30, its start values in rows 26 to 28
    double w;        // the section's half width at the start depth (x = roll length + w - offset)
};

// Samples of a side's part along its length: the part is a straight line in the frame that turns
// with the C angle, so its distance from the axis is that of a chord; the section changes with
// the depth along it. kChordSamples at least; on a long part, or one whose depth changes much, a
// power of two times as many, so that the table's point moves no more than kSampleSpacing along the
// chord from a sample to the next and the depth changes no more (between two samples the cutter
// may reach deeper than at either), at most kMostChordSamples.
constexpr int32_t kChordSamples = 64;
constexpr int32_t kMostChordSamples = 4096;
constexpr double kSampleSpacing = 0.04;
// Rounding that a cut at the allowed radius itself may carry.
constexpr double kReachTolerance = 1e-9;

// The cutter's section at each sample of a side's part: its depth runs from the start point's to
// the root point's whatever the root angle, so the sections are taken once a side (at the most
// samples asked so far; a part of fewer samples takes every so many of them).
struct ChordSection {
    double w, h;    // half width and half height; kNoSolution where the depth has none
    double z;       // the depth
    double centre;  // the section's centre beyond the table's X (ToolTipProfile::sectionCentreY)
};
// (with the sections of the tilt they were taken of, which the judge of an upright cutter's part
// takes again at its rows)
class ChordSections {
public:
    ChordSections(const SideCells& side, double t, const geometry::ToolTipProfile& tip)
        : of(std::in_place, tip, t), from_(side.z), to_(side.zRoot) {}
    std::optional<geometry::ToolTipProfile::TiltedSections> of;
    // The section at the sample k of a part of `samples` steps (kChordSamples times a power of two).
    const ChordSection& at(int32_t k, int32_t samples) const {
        if (samples > count_) take(samples);
        return taken_[size_t(k) * size_t(count_ / samples)];
    }

private:
    void take(int32_t samples) const {
        taken_.resize(size_t(samples) + 1);
        for (int32_t k = 0; k <= samples; ++k) {
            const double f = double(k) / samples;
            const double z = from_ + (to_ - from_) * f;
            const geometry::ToolTipProfile::Section at = of->at(z);
            taken_[size_t(k)] = {at.halfWidth, at.halfHeight, z, at.centreY};
        }
        count_ = samples;
    }
    double from_, to_;
    mutable std::vector<ChordSection> taken_;
    mutable int32_t count_ = 0;
};
ChordSections chordSections(const SideCells& side, double t, const geometry::ToolTipProfile& tip) {
    return ChordSections(side, t, tip);
}

// The steps of a side's part for a root angle (kChordSamples at least): the chord from the start
// point to the root point, which the table's point runs along in the gear's frame at an even pace,
// and the change of depth, each kSampleSpacing at most a step.
int32_t samplesOf(const SideCells& side, double rootAngle) {
    const Turned start = turn(side.x, side.y, side.c), root = turn(0.0, side.yRoot, rootAngle);
    const double longest = std::max(std::hypot(root.x - start.x, root.y - start.y), std::fabs(side.zRoot - side.z));
    int32_t samples = kChordSamples;
    while (samples < kMostChordSamples && !(longest <= kSampleSpacing * samples)) samples *= 2;
    return samples;
}

// The points of a side's part for a root angle, at the samples of its sections: the C angle and
// the point of the path's frame there. Taken once an angle for both of its checks.
struct PartPoint {
    double c, x, y;
};
using PartPoints = std::vector<PartPoint>;
// (`samples`: the steps, samplesOf's where not given)
PartPoints partPoints(const SideCells& side, double rootAngle, int32_t samples = 0) {
    if (samples == 0) samples = samplesOf(side, rootAngle);
    PartPoints out(size_t(samples) + 1);
    for (int32_t k = 0; k <= samples; ++k) {
        const double f = double(k) / samples;
        const double c = core::checked(side.c + (rootAngle - side.c) * f);
        const Turned a = turn(side.x, side.y, side.c - c);
        const Turned b = turn(0.0, side.yRoot, rootAngle - c);
        out[size_t(k)] = {c, a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
    }
    return out;
}
int32_t stepsOf(const PartPoints& part) { return int32_t(part.size()) - 1; }

// The radius the cutter reaches on a side's part: the least over the part.
double lowestReach(const ChordSections& sections, const PartPoints& part) {
    double lowest = std::numeric_limits<double>::infinity();
    const int32_t samples = stepsOf(part);
    for (int32_t k = 0; k <= samples; ++k) {
        const auto [w, h, z, centre] = sections.at(k, samples);
        // a depth without section is the path's own refusal
        if (w == axis_app::kNoSolution || h == axis_app::kNoSolution) continue;
        lowest = std::min(lowest, sectionReach(part[size_t(k)].x, part[size_t(k)].y, w, h));
    }
    return lowest;
}
double lowestReach(const SideCells& side, const ChordSections& sections, double rootAngle) {
    return lowestReach(sections, partPoints(side, rootAngle));
}

// What the root's pass may cut along a side's part, from its start point down to the root point and
// the root point itself: the space's two flanks (the flank the part starts from and, where the root
// point stands on the space's bottom, the other) no deeper than half the tooth's height (a
// chamfer of the space's bottom, not a cut into the tooth: a root point that stands in the tooth
// beside the space, or a section wider than the space, cuts deeper); the other teeth untouched
// (geometry::reach::kUntouchedAllowance). The space's root is the body's depth's (lowestReach).
constexpr double kFlankShareOfToothHeight = 0.5;
constexpr geometry::reach::Feature kAlongThePart[] = {geometry::reach::Feature::OtherTeeth,
                                                      geometry::reach::Feature::MachinedFlank,
                                                      geometry::reach::Feature::OppositeFlank};
struct PartAllowance {
    double flanks;  // the space's flanks
    double operator()(geometry::reach::Feature f) const {
        return f == geometry::reach::Feature::OtherTeeth ? geometry::reach::kUntouchedAllowance : flanks;
    }
};

// The words of what a part reaches beyond its allowance.
// (up to the verb's stem: "…切り込" + "む角度です。" or "みます。")
std::string partCause(std::string_view what, const axis_app::UntouchedReach& worst, const PartAllowance& allowance) {
    if (worst.feature == geometry::reach::Feature::OtherTeeth)
        return std::string(what) + "隣の歯に " + wb::shownUpperBound(worst.reach) + " 切り込";
    // (the reach rounded up, so that what passes the allowance is shown beyond it)
    return std::string(what) + "歯溝の歯面に歯の高さの半分 " + wb::shownUpperBound(allowance.flanks) + " を超えて " +
           wb::shownLowerBound(worst.reach) + " 切り込";
}

// A tilted cutter (axis_app::cutterTool at the pass's tilt, its sections at `t`).
struct TiltedCutter {
    const geometry::reach::Tool& tool;
    const geometry::ToolTipProfile& tip;
    double t;
};

// How far the cutter reaches beyond what a side's part may cut (kAlongThePart, PartAllowance): the
// part's samples as the rows of a table, from its start point down to the root point
// (axis_app::tableRows), judged move by move (axis_app::judgeRows, geometry::reach::judgeTable) by
// the axial cutter (axis_app::CutterJudge): an upright one by each sample's section at the face
// (within the gear an upright cutter is widest at the face), a sample whose depth has no section
// passed (the path's own refusal); a tilted one whole (`tilted`), none where a sample's depth has no
// section (UntouchedReach{}). `untilExcess`: for a question whether the part holds, ended at the
// first reach beyond; an upright cutter's samples then from the root point up (where a part that
// does not hold most often fails), a sample passed whose ball is within by the sample last judged.
axis_app::UntouchedReach partReach(const ChordSections& sections, const PartPoints& part,
                                   const geometry::reach::GearSolid& j, const TiltedCutter* tilted,
                                   const PartAllowance& allowance, bool untilExcess = false) {
    namespace reach = geometry::reach;
    std::vector<reach::MachinePosition> rows;
    rows.reserve(part.size());
    // (an upright cutter's sections at the rows, taken once a side)
    std::vector<axis_app::CutterJudge::KnownSection> known;
    known.reserve(part.size());
    const int32_t samples = stepsOf(part);
    double deepest = 0.0;
    for (int32_t n = 0; n <= samples; ++n) {
        const int32_t k = untilExcess && !tilted ? samples - n : n;
        const auto [w, h, z, centre] = sections.at(k, samples);
        if (w == axis_app::kNoSolution || h == axis_app::kNoSolution || centre == axis_app::kNoSolution) {
            if (tilted) return {};
            continue;
        }
        const auto [c, px, py] = part[size_t(k)];
        known.push_back({z, {centre, h, w}});
        rows.push_back({c, px, py - centre, -z});
        deepest = std::max(deepest, z);
    }
    if (rows.empty()) return {};
    const reach::Allowance allowed = axis_app::allowancesOf(kAlongThePart, allowance);
    if (tilted) {
        const axis_app::CutterJudge judge(j, tilted->tool, -deepest, kAlongThePart);
        return axis_app::judgeRows(std::span(&judge, 1), rows, allowed, untilExcess);
    }
    // (one move from the first sample to the last, judged at the samples)
    const axis_app::CutterJudge judge(j, *sections.of, rows, known, kAlongThePart);
    const std::array<reach::MachinePosition, 2> ends{rows.front(), rows.back()};
    return axis_app::judgeRows(std::span(&judge, 1), ends, allowed, untilExcess);
}

// A side's cells and its sections (taken once a side): what the checks of its root angle take; a
// tilted cutter judged whole along the part (`tilted`; none: upright, each sample's section at the
// face).
struct SidePart {
    const SideCells& side;
    const ChordSections& sections;
    const geometry::reach::GearSolid& judged;
    double allowed;  // the least radius the part may reach (the body's depth)
    PartAllowance allowance;
    const TiltedCutter* tilted = nullptr;

    // How far the cutter reaches beyond what the part may cut at a root angle (the part's points).
    // (`untilExcess`: only whether it does, ended at the first reach beyond)
    axis_app::UntouchedReach beyond(const PartPoints& part, bool untilExcess = false) const {
        return partReach(sections, part, judged, tilted, allowance, untilExcess);
    }
    bool towardsRoot(double rootAngle) const { return rootAngle < side.c && side.c - rootAngle < 90.0; }
    // Leads down to the root, keeps within the body's depth and cuts no more than it may at a root
    // angle. (A part of more samples than kChordSamples refused at every so many of them first:
    // a reach beyond at any sample is one at its own.)
    bool holds(double rootAngle) const {
        if (!towardsRoot(rootAngle)) return false;
        const int32_t samples = samplesOf(side, rootAngle);
        if (samples > kChordSamples && !holdsAt(partPoints(side, rootAngle, kChordSamples))) return false;
        return holdsAt(partPoints(side, rootAngle, samples));
    }
    bool holdsAt(const PartPoints& part) const {
        return lowestReach(sections, part) >= allowed - kReachTolerance && beyond(part, true).holds();
    }
};

// The root angles a side takes: below its start point's angle by more than nothing and less than
// 90° (the span's tangent), and none whose part reaches nearer to the axis than `allowed` (the
// root circle less the tooth's height). The part's reach is not monotone in the angle (on a gear
// of many teeth the least turn's long chord may dip deeper than the root point on the space's
// centre line), so the range is the one about an angle that holds: the least turn where it does,
// else 0 (the root point on the space's centre line). Empty where neither holds.
wb::Domain rootAngleDomain(const SideCells& side, const ChordSections& sections, double allowed) {
    using Computed = wb::Domain::Computed;
    wb::Domain d = chamferZ::kRootAngle.domain.atLeastComputed(side.c - 90.0, Computed::Open)
                       .atMostComputed(side.c, Computed::Open);
    const auto holds = [&](double a) { return lowestReach(side, sections, a) >= allowed - kReachTolerance; };
    const double lo = side.c - 90.0, hi = side.c;
    const bool leastTurnHolds = holds(hi);
    if (!leastTurnHolds && !(lo < 0.0 && 0.0 < hi && holds(0.0)))
        return d.atMostComputed(lo, Computed::Open);  // nothing left
    const double held = leastTurnHolds ? hi : 0.0;
    if (!holds(lo)) d = d.atLeastComputed(core::lastHolding(held, lo, holds));
    if (!leastTurnHolds) d = d.atMostComputed(core::lastHolding(held, hi, holds));
    return d;
}

// The steps a side's part needs at least: two on the left side in "C-Y-(X)", where one step makes
// the table's second row the root point itself (Y 0 there, so that the NC creation would read the
// table as "C-X" and refuse every other row); one elsewhere (the interpolation divides by it).
int32_t leastSteps(bool left) { return left && moduleState->axisMode == layout::AxisMode::CYX ? 2 : 1; }

// A side's root angle as the pitch as it stands asks it: one that leaves the side the least steps
// (leastSteps) and keeps the count of both sides within kMaxPathSteps, with `otherSteps` on the
// other side (negative: not counted). The domain itself where no angle of it does.
wb::Domain withPitch(const wb::Domain& angles, const SideCells& side, double pitch, double rb, int32_t least,
                     double otherSteps) {
    using Computed = wb::Domain::Computed;
    const auto angleOf = [&](double span) { return side.c - std::atan(span / rb) * 180.0 / core::PI; };
    wb::Domain d = angles.atMostComputed(angleOf(least * pitch));
    // fix(span / pitch) + otherSteps <= kMaxPathSteps: span below (kMaxPathSteps + 1 - otherSteps) pitches
    if (otherSteps >= 0.0 && otherSteps <= axis_app::kMaxPathSteps)
        d = d.atLeastComputed(angleOf((axis_app::kMaxPathSteps + 1 - otherSteps) * pitch), Computed::Open);
    return d.empty() ? angles : d;
}

// The start diameters of a side whose part its typed one does not keep within: the start point
// reaching deeper into the body than the tooth is high by itself (a start diameter below the root
// circle, where the base circle lies inside it), or the part from it not holding at its angle
// (`partHolds`). The diameters about the nearest one towards the outside diameter with which the
// start point keeps within and the side's part holds, with whether the typed start point itself
// reaches too deep; none where the typed one holds or none tried does.
struct StartDiameters {
    wb::Domain held;
    bool startTooDeep = false;
};
std::optional<StartDiameters> startDiametersHolding(const SideCells& side, double allowed, double t,
                                                    const geometry::ToolTipProfile& tip,
                                                    const std::function<bool(double)>& partHolds) {
    const double h = tip.sectionHalfHeight(t, side.z);
    const double rb = side.y;
    const auto& st = moduleState.get();
    const double d0 = side.column == kLeftColumn ? st.leftStartDiameter : st.rightStartDiameter;
    const auto rollAt = [&](double d) { return std::sqrt(std::max(0.0, d * d / 4.0 - rb * rb)); };
    // the start point's x for a start diameter: its roll length moves, the half width and the
    // offset stay
    const double besidesRoll = side.x - rollAt(d0);
    const auto within = [&](double d) {
        return sectionReach(rollAt(d) + besidesRoll, rb, side.w, h) >= allowed - kReachTolerance;
    };
    const auto holds = [&](double d) { return within(d) && partHolds(d); };
    if (holds(d0)) return std::nullopt;
    const std::optional<axis_app::HeldRange> held = axis_app::heldRangeTowards(d0, st.outsideDiameter, holds);
    if (!held) return std::nullopt;
    return StartDiameters{chamferZ::kRootStartDiameter.domain.atLeastComputed(held->low).atMostComputed(held->high),
                          !within(d0)};
}

// The stretch of a cell's values about `typed` that `holds` takes, between the open ends `lo` and
// `hi`: the value of an even grid of kStretchGrid values nearest `typed` that holds, the run of grid
// values about it that hold, and its edges between the run's ends and the next grid values (or the
// open ends) found by halving; where the run spans `typed` (refused between two grid values), the
// edge towards it found between the held value and `typed`. So the stretch holds no value refused
// by the same condition (to the grid's spacing) and never the typed one. None where no grid value
// holds.
constexpr int32_t kStretchGrid = 256;
std::optional<axis_app::HeldRange> stretchAbout(double typed, double lo, double hi,
                                                const std::function<bool(double)>& holds) {
    if (!(hi > lo)) return std::nullopt;
    const auto at = [&](int32_t i) { return lo + (hi - lo) * (i + 0.5) / kStretchGrid; };
    std::array<int8_t, kStretchGrid> known{};  // 0 not tried, 1 holds, -1 refused
    const auto test = [&](int32_t i) {
        if (known[size_t(i)] == 0) known[size_t(i)] = holds(at(i)) ? 1 : -1;
        return known[size_t(i)] > 0;
    };
    const double place = std::clamp((typed - lo) / (hi - lo) * kStretchGrid, 0.0, kStretchGrid - 1.0);
    const int32_t centre = place == place ? int32_t(place) : 0;
    int32_t found = -1;
    for (int32_t d = 0; d < kStretchGrid && found < 0; ++d)
        for (const int32_t i : {centre - d, centre + d})
            if (i >= 0 && i < kStretchGrid && test(i)) {
                found = i;
                break;
            }
    if (found < 0) return std::nullopt;
    int32_t first = found, last = found;
    while (first > 0 && test(first - 1)) --first;
    while (last + 1 < kStretchGrid && test(last + 1)) ++last;
    double low = core::lastHolding(at(first), first > 0 ? at(first - 1) : lo, holds);
    double high = core::lastHolding(at(last), last + 1 < kStretchGrid ? at(last + 1) : hi, holds);
    if (typed >= low && typed <= high) (typed > at(found) ? high : low) = core::lastHolding(at(found), typed, holds);
    return axis_app::HeldRange{low, high};
}

// What the root point's depth changes: each side's cells with the root point at that depth, and
// whether both parts then hold at their root angles (a section there, the section's centre above
// the gear's axis, each part leading down to the root within the body's depth and cutting no more
// than it may).
struct RootDepth {
    const AxisAppRootState& s;
    const geometry::ToolTipProfile& tip;
    double t;
    const SideCells& left;
    const SideCells& right;
    const geometry::reach::GearSolid& judged;
    double allowed, rootRadius;
    PartAllowance allowance;
    const TiltedCutter* tilted;

    bool holds(double depth) const {
        // a depth searched towards the cutter's lowest point, where the section of a cutter tilted
        // beyond its flank may ask the tip's width below the tip (no number): no section, no hold
        try {
            return holdsWithSections(depth);
        } catch (const core::RuntimeError&) {
            return false;
        }
    }
    bool holdsWithSections(double depth) const {
        const geometry::ToolTipProfile::Section at = tip.section(t, depth);
        if (at.halfWidth == axis_app::kNoSolution || at.halfHeight == axis_app::kNoSolution) return false;
        if (!(s.rootOffset < rootRadius + std::min(at.halfHeight, 0.0))) return false;
        const double yRoot = s.rootDiameter / 2.0 - s.rootOffset + at.halfHeight;
        for (const SideCells* side : {&left, &right}) {
            SideCells cells = *side;
            cells.yRoot = yRoot;
            cells.zRoot = depth;
            const ChordSections sections = chordSections(cells, t, tip);
            const double angle = side->column == kLeftColumn ? s.leftRootAngle : s.rightRootAngle;
            if (!SidePart{cells, sections, judged, allowed, allowance, tilted}.holds(angle)) return false;
        }
        return true;
    }
};

// What a side's part to its root angle does wrong: it does not lead down to the root (the start
// point's angle), or reaches deeper than the body (the tooth's height), or cuts beyond what it may
// (`beyond`: the space's flanks, the other teeth); and whether the other side's part holds at its
// angle (`otherSideHolds`), which the check judges with it and which neither this side's angle nor its
// start diameter moves.
struct PartFault {
    bool towardsRoot = false;
    std::optional<axis_app::UntouchedReach> beyond;
    bool otherSideHolds = true;
};
// A root lever finds the cell it names with the values of it that mend the fault (its domain
// narrowed to them), so that several that do are named as one refusal (wb::InputReader::refuseEither).
using Mending = wb::InputReader::Mending;
using RootLever = levers::Lever<PartFault, AxisAppRootState, Mending>;

// A side's root angle whose part does not lead down to the root, reaches deeper than the body or
// cuts beyond what it may, blamed on the root's lever table. The check a lever answers is both
// sides' parts at their angles (the left side's judged first, so that a fault of the right side's
// comes with the left side's holding): each search finds values with which both hold, so that no
// value it quotes is refused by this check again. In this order:
// - the side's root angle (C30 / E30), where the other side's part holds: the stretch of angles about
//   the typed one whose parts hold and the pitch as it stands takes (or, where the pitch takes none of
//   them, those whose parts hold);
// - the side's start diameter (C28 / E28), where the other side's part holds: the diameters about the
//   nearest one towards the outside diameter with which the start point keeps within and the part
//   holds at the typed angle;
// - the root depth D27, where the part leads down to the root: the depths about the nearest one
//   towards the cutter's tip with which both parts hold at their angles (RootDepth).
// Each search lays the sides' parts as its cell changes them (no change of the state: the levers'
// changes are left out). Every lever whose search finds values is named with them, one alone or
// several together in the table's order, so that whichever of them was typed is named; where none
// does, the side's start values (and the other side's angle and start values where its part does not
// hold either), the root offset and the cutter together (levers::blameAndRefuse).
void requireRootAngle(const wb::InputReader& in, const SidePart& sidePart, double rootAngle,
                      const std::function<bool(double)>& pitchTakes, double toothHeight, double t,
                      const geometry::ToolTipProfile& tip, const RootDepth& depth, const SidePart& otherPart,
                      double otherAngle) {
    const SideCells& side = sidePart.side;
    if (sidePart.holds(rootAngle)) return;
    PartFault fault;
    fault.towardsRoot = sidePart.towardsRoot(rootAngle);
    fault.otherSideHolds = otherPart.holds(otherAngle);
    const std::string tooDeep =
        "歯底円から歯の高さ " + wb::shownUpperBound(toothHeight) + " より深く歯車の本体へ切り込";
    if (fault.towardsRoot) {
        const PartPoints part = partPoints(side, rootAngle);
        if (lowestReach(sidePart.sections, part) >= sidePart.allowed - kReachTolerance)
            fault.beyond = sidePart.beyond(part);
    }
    const std::optional<axis_app::UntouchedReach>& beyond = fault.beyond;
    const std::string along = "歯底面取加工開始点から歯底までの経路で工具が";
    // what the cell does wrong, after its value: `what` (its cause) then the part's reach
    const auto reachCause = [&](const std::string& what) {
        return beyond ? partCause(what + along, *beyond, sidePart.allowance) : what + along + tooDeep;
    };
    const auto refuseWith = [&in](std::string cause) {
        return [&in, cause = std::move(cause)](const PartFault&, const Mending& m) {
            in.refuse(*m.input, m.column, m.narrowed, cause);
        };
    };
    // a cell with its values that mend the fault; none where the cell's own domain takes none of them
    // (depths that hold only above the face)
    const auto mending = [](const wb::RowInput& input, int64_t column,
                            const wb::Domain& narrowed) -> std::optional<Mending> {
        if (narrowed.empty()) return std::nullopt;
        return Mending{&input, column, narrowed};
    };
    // (whether the typed start point itself reaches deeper than the body: the start diameter's cause)
    bool startTooDeep = false;
    // (this side's angle and start diameter mend the check only where the other side's part holds)
    const auto thisSideAlone = [](const PartFault& f) { return f.otherSideHolds; };
    const RootLever table[] = {
        {thisSideAlone, nullptr,
         [&](const PartFault&, const RootLever::Change&) -> std::optional<Mending> {
             const double lo = side.c - 90.0, hi = side.c;
             const auto holds = [&](double a) { return sidePart.holds(a); };
             std::optional<axis_app::HeldRange> angles =
                 stretchAbout(rootAngle, lo, hi, [&](double a) { return holds(a) && pitchTakes(a); });
             if (!angles) angles = stretchAbout(rootAngle, lo, hi, holds);
             if (!angles) return std::nullopt;
             return mending(chamferZ::kRootAngle, side.column,
                            chamferZ::kRootAngle.domain.atLeastComputed(angles->low).atMostComputed(angles->high));
         },
         refuseWith(!fault.towardsRoot ? "は歯底面取加工開始点の角度 " + wb::shownUpperBound(side.c) +
                                             " から歯底へ向かう角度になりません。"
                    : beyond ? partCause("は工具が", *beyond, sidePart.allowance) + "む角度です。"
                             : "は工具が" + tooDeep + "む角度です。")},
        // the side's part from the start point of a start diameter, at the typed angle (its sections
        // depend on the depths alone)
        {thisSideAlone, nullptr,
         [&](const PartFault&, const RootLever::Change&) -> std::optional<Mending> {
             const auto partHolds = [&](double d) {
                 const auto& s = depth.s;
                 const double offset = side.column == kLeftColumn ? s.leftStartOffset : s.rightStartOffset;
                 const StartPoint p =
                     startPoint(d, offset, side.z, side.y, t, s.gear->baseSpaceWidthAngleDeg() / 2.0, tip);
                 SideCells cells = side;
                 cells.c = p.c;
                 cells.x = p.x;
                 cells.w = p.w;
                 return SidePart{
                     cells, sidePart.sections, sidePart.judged, sidePart.allowed, sidePart.allowance, sidePart.tilted}
                     .holds(rootAngle);
             };
             const std::optional<StartDiameters> diameters =
                 startDiametersHolding(side, sidePart.allowed, t, tip, partHolds);
             if (!diameters) return std::nullopt;
             startTooDeep = diameters->startTooDeep;
             return mending(chamferZ::kRootStartDiameter, side.column, diameters->held);
         },
         [&](const PartFault&, const Mending& m) {
             in.refuse(*m.input, m.column, m.narrowed,
                       startTooDeep ? "は工具が" + tooDeep + "む径です。" : reachCause("は、") + "む径です。");
         }},
        {[](const PartFault& f) { return f.towardsRoot; }, nullptr,
         [&](const PartFault&, const RootLever::Change&) -> std::optional<Mending> {
             const auto depthHolds = [&depth](double z) { return depth.holds(z); };
             const std::optional<axis_app::HeldRange> depths =
                 axis_app::heldRangeTowards(depth.s.rootAxialDepth, tip.rotatedRightFlankEndX(t), depthHolds);
             if (!depths) return std::nullopt;
             return mending(chamferZ::kRootAxialDepth, chamferZ::kRootColumn,
                            chamferZ::kRootAxialDepth.domain.atLeastComputed(depths->low).atMostComputed(depths->high));
         },
         refuseWith(reachCause("は深すぎて、") + "みます。")},
    };
    const auto cell = [](int64_t row, int64_t column) { return wb::cellAddress(row, column); };
    // the cells that each mend it, or none of them, after their values
    const std::string together = !fault.towardsRoot ? "は、歯底面取加工開始点から歯底へ向かう経路になりません。"
                                                    : reachCause("は、") + "みます。";
    levers::blameAndRefuse<PartFault, AxisAppRootState, Mending>(
        fault, table,
        [&](const PartFault& f) {
            std::vector<std::string> cells{
                cell(chamferZ::kRootAngleRow, side.column), cell(chamferZ::kRootOffsetRow, side.column),
                cell(chamferZ::kRootAxialDepthRow, side.column), cell(chamferZ::kRootStartDiameterRow, side.column)};
            if (!f.otherSideHolds) {
                const int64_t other = otherPart.side.column;
                for (const int64_t row : {chamferZ::kRootAngleRow, chamferZ::kRootOffsetRow,
                                          chamferZ::kRootAxialDepthRow, chamferZ::kRootStartDiameterRow})
                    cells.push_back(cell(row, other));
            }
            for (std::string c : {kTiltCell, kRootOffsetCell, cell(chamferZ::kRootAxialDepthRow, chamferZ::kRootColumn),
                                  cell(chamferZ::kTipRadiusRow, chamferZ::kRootColumn),
                                  cell(chamferZ::kVirtualTipWidthRow, chamferZ::kRootColumn),
                                  cell(chamferZ::kFlankAngleRow, chamferZ::kRootColumn),
                                  cell(chamferZ::kHeightRow, chamferZ::kRootColumn)})
                cells.push_back(std::move(c));
            in.refuseTogether(cells, together);
        },
        [&](const PartFault&, const std::vector<Mending>& cells) { in.refuseEither(cells, {}, together); });
}

// The root point's offset: the cut at the root point no deeper below the root circle than the tooth
// is high (the tip radius less the root radius), and the section's centre above the gear's axis.
void requireRootOffset(const wb::InputReader& in, double rootOffset, double rootRadius, double toothHeight,
                       double halfHeight) {
    using Computed = wb::Domain::Computed;
    const wb::Domain byHeight = chamferZ::kRootOffset.domain.atMostComputed(toothHeight);
    const double axis = rootRadius + std::min(halfHeight, 0.0);
    const wb::Domain d = byHeight.atMostComputed(axis, Computed::Open);
    if (rootOffset <= toothHeight && rootOffset < axis) return;
    if (!(rootOffset < axis))
        in.refuse(chamferZ::kRootOffset, chamferZ::kRootColumn, d,
                  "は歯底円半径 " + wb::shownUpperBound(axis) + " 以上で、工具が歯車の中心を越えます。");
    in.refuse(chamferZ::kRootOffset, chamferZ::kRootColumn, d,
              "は歯の高さ " + wb::shownUpperBound(toothHeight) + " を超え、工具が歯底円から歯の高さより深く" +
                  "歯車の本体へ切り込みます。");
}

// The root pitch against its bounds (axis_app::pitchBounds). Where no pitch fits both sides, the
// side whose angle settles it is refused by that angle (too near its start point for the pitch,
// or so far from it that the steps pass the limit), or the angles and the pitch together.
void requireRootPitch(const wb::InputReader& in, const SideCells& left, const SideCells& right, double spanL,
                      double spanR, const ChordSections& leftSections, const ChordSections& rightSections,
                      double allowed, double rb, const axis_app::PitchBounds& bounds) {
    const auto& s = moduleState.get();
    const double p = s.coordinatePitch;
    if (p >= bounds.least && p <= bounds.longest) return;
    if (bounds.domain.empty()) {
        // the angles within the body's depth, searched only for this refusal
        const wb::Domain leftAngles = rootAngleDomain(left, leftSections, allowed);
        const wb::Domain rightAngles = rootAngleDomain(right, rightSections, allowed);
        const double stepsL = core::fix(spanL / p), stepsR = core::fix(spanR / p);
        const struct {
            const SideCells& cells;
            const wb::Domain& angles;
            double angle, steps, otherSteps;
            int32_t least;
        } sides[] = {{left, leftAngles, s.leftRootAngle, stepsL, stepsR, leastSteps(true)},
                     {right, rightAngles, s.rightRootAngle, stepsR, stepsL, leastSteps(false)}};
        for (const auto& side : sides) {
            const bool shortSide = side.steps < side.least;
            const bool longSide = !shortSide && side.steps + side.otherSteps > axis_app::kMaxPathSteps;
            if (!shortSide && !longSide) continue;
            const wb::Domain d = withPitch(side.angles, side.cells, p, rb, side.least, side.otherSteps);
            if (d == side.angles || d.holds(side.angle)) continue;
            in.refuse(chamferZ::kRootAngle, side.cells.column, d,
                      "は歯底面取加工開始点の角度 " + wb::shownUpperBound(side.cells.c) +
                          (shortSide ? " に近すぎ、経路の長さが座標ピッチに足りません。"
                                     : " から遠すぎ、座標数が上限200を超えます。"));
        }
        in.refuseTogether({kLeftRootAngleCell, kRightRootAngleCell, kRootPitchCell},
                          "は、どの座標ピッチでも経路の長さが足りないか座標数が上限200を超えます。");
    }
    if (p > bounds.longest && leastSteps(true) == 2 && spanL / 2.0 <= spanR)
        in.refuse(chamferZ::kRootCoordinatePitch, chamferZ::kRootColumn, bounds.domain,
                  "は左歯面側の経路の長さ " + wb::shownUpperBound(spanL) +
                      " の半分より大きく、2点目の座標が歯底の点になってNC制御軸を読み取れません。");
    axis_app::requirePitch(in, chamferZ::kRootCoordinatePitch, chamferZ::kRootColumn, p, bounds);
}

// A table the NC creation cannot read back as its axis mode (axis_app::readsAsOneAxisMode): its
// second row is the root point itself where the left side has one step only (Y 0 there in
// "C-Y-(X)", C or Y 0 with a root angle of 0 in the others). Refused by the pitch with the bound
// that gives the left side two steps; by the angles and the pitch together otherwise.
[[noreturn]] void refuseUnreadableTable(const Points& path) {
    const auto& s = moduleState.get();
    const wb::InputReader in = axis_app::inputs();
    const double rb = s.gear->baseDiameter() / 2.0;
    const double cL = path(0, 0), cR = -path(path.upper1(), 0);
    const double spanL = spanOf(rb, cL, s.leftRootAngle), spanR = spanOf(rb, cR, s.rightRootAngle);
    const auto countOf = [spanL, spanR](double p) {
        if (!(p * axis_app::kLargestStepCount > spanL + spanR)) return std::numeric_limits<double>::infinity();
        return core::fix(spanL / p) + core::fix(spanR / p);
    };
    const axis_app::PitchBounds bounds =
        axis_app::pitchBounds(chamferZ::kRootCoordinatePitch, countOf, std::min(spanL / 2.0, spanR));
    if (core::fix(spanL / s.coordinatePitch) == 1.0 && !bounds.domain.empty())
        in.refuse(chamferZ::kRootCoordinatePitch, chamferZ::kRootColumn, bounds.domain,
                  "は左歯面側の経路の長さ " + wb::shownUpperBound(spanL) +
                      " の半分より大きく、2点目の座標が歯底の点になってNC制御軸を読み取れません。");
    in.refuseTogether({kLeftRootAngleCell, kRootPitchCell},
                      "は、2点目の座標がC軸かY軸の0に重なり、NC制御軸を読み取れません。");
}

// What each side's part runs down to and is held against, from the root's cells: the root point
// (its y in the path's frame and its depth), the radius the part may reach (the root circle as the
// sheets show it less the tooth's height) and the gear's solid its neighbouring teeth are judged in.
struct RootPoint {
    double yRoot, zRoot, allowed;
    geometry::reach::GearSolid judged;
    PartAllowance allowance;  // half the tooth's height on the space's flanks
};
RootPoint rootPointOf(const AxisAppRootState& s, const geometry::ToolTipProfile& tip, double t) {
    const double shownRoot = layout::hob_generation::shownRootDiameter(s.rootDiameter);
    const double toothHeight = (s.outsideDiameter - shownRoot) / 2.0;
    const double rootHalfHeight = tip.sectionHalfHeight(t, s.rootAxialDepth);
    return {core::checked(s.rootDiameter / 2.0 - s.rootOffset + rootHalfHeight), s.rootAxialDepth,
            shownRoot / 2.0 - toothHeight, geometry::reach::solidOf(*s.gear, s.outsideDiameter, s.rootDiameter, false),
            PartAllowance{toothHeight * kFlankShareOfToothHeight}};
}

// A side's start point as the cutter `tip` places it, with its section at the face there: the first
// point of that flank's pass (the left flank's; the right side's values on the mirrored space).
axis_app::SectionPlace startPlace(double startDiameter, double offset, double depth, double rb, double t,
                                  double spaceHalf, const geometry::ToolTipProfile& tip) {
    const StartPoint p = startPoint(startDiameter, offset, depth, rb, t, spaceHalf, tip);
    return {p.c, p.x, rb, depth, tip.section(t, depth)};
}

// How far the root's pass with the cutter tilted by `tilt` (its other cells as they stand) reaches
// what it does not machine: each side's start point, the first point of that flank's pass, against
// what the flank's pass does not machine (axis_app::kBesideTheFlank; a start below the root circle
// is the root depth's), each side's part to its root angle against the other teeth; a tilted
// cutter whole (axis_app::cutterTool, axis_app::deepestUntouchedTilted), an upright one by its
// sections at the face as the root's checks take it. None where the path does not compute with
// that tilt: a depth without a section, a root angle not below its start point's, a part below the
// body's depth, or start points beyond the controller's range.
std::optional<axis_app::UntouchedReach> reachWithTilt(const AxisAppRootState& s, const geometry::ToolTipProfile& tip,
                                                      double tilt) {
    const double t = 90.0 - tilt;
    if (t - tip.flankAngle < 0.0) return std::nullopt;
    for (const double depth : {s.leftStartAxialDepth, s.rootAxialDepth, s.rightStartAxialDepth})
        if (!axis_app::hasSectionAt(tip, tilt, depth)) return std::nullopt;
    const double rb = s.gear->baseDiameter() / 2.0;
    const double spaceHalf = s.gear->baseSpaceWidthAngleDeg() / 2.0;
    const geometry::reach::GearSolid solid = geometry::reach::solidOf(*s.gear, s.outsideDiameter, s.rootDiameter, true);
    const RootPoint root = rootPointOf(s, tip, t);
    const geometry::reach::Tool tool = tilt != 0.0 ? axis_app::cutterTool(tip, tilt) : geometry::reach::Tool{};
    const TiltedCutter cutter{tool, tip, t};
    // (a tilted cutter's sections, taken once)
    std::optional<geometry::ToolTipProfile::TiltedSections> sectionsAt;
    if (tilt != 0.0) sectionsAt.emplace(tip, t);
    const struct {
        double diameter, offset, depth, angle;
        int16_t column;
    } sides[] = {{s.leftStartDiameter, s.leftStartOffset, s.leftStartAxialDepth, s.leftRootAngle, kLeftColumn},
                 {s.rightStartDiameter, s.rightStartOffset, s.rightStartAxialDepth, s.rightRootAngle, kRightColumn}};
    axis_app::UntouchedReach most;
    Points starts(0, 1, 0, 3);
    for (const auto& side : sides) {
        axis_app::SectionPlace place = startPlace(side.diameter, side.offset, side.depth, rb, t, spaceHalf, tip);
        const int64_t row = side.column == kLeftColumn ? 0 : 1;
        const double mirror = side.column == kLeftColumn ? 1.0 : -1.0;
        starts(row, 0) = mirror * place.c;
        starts(row, 1) = mirror * place.x;
        starts(row, 2) = rb;
        starts(row, 3) = -side.depth;
        if (!(side.angle < place.c && place.c - side.angle < 90.0)) return std::nullopt;
        if (!(side.diameter < s.rootDiameter)) {
            const std::optional<axis_app::UntouchedReach> w =
                tilt != 0.0 ? axis_app::deepestUntouchedTilted(solid, std::span(&place, 1), tool, *sectionsAt,
                                                               axis_app::kBesideTheFlank)
                            : axis_app::placeUntouched(solid, place, axis_app::kBesideTheFlank);
            if (!w) return std::nullopt;
            if (w->excess > most.excess) most = *w;
        }
        const SideCells cells{place.c,    place.x,    rb,          side.depth,
                              root.yRoot, root.zRoot, side.column, tip.sectionHalfWidth(t, side.depth)};
        const ChordSections sections = chordSections(cells, t, tip);
        const PartPoints part = partPoints(cells, side.angle);
        if (!(lowestReach(sections, part) >= root.allowed - kReachTolerance)) return std::nullopt;
        const SidePart sidePart{cells,        sections,       root.judged,
                                root.allowed, root.allowance, tilt != 0.0 ? &cutter : nullptr};
        const axis_app::UntouchedReach beyond = sidePart.beyond(part);
        if (beyond.excess > most.excess) most = {beyond.reach, beyond.excess, beyond.feature, -1};
    }
    if (!axis_app::machineAxesWithinController(starts, s.axisMode, tilt, tip)) return std::nullopt;
    return most;
}

// Whether both sides' parts hold at their root angles with the cutter `cutter` tilted by `tilt`, the
// root's other cells as they stand (SidePart::holds): what a refusal of the cutter or its tilt
// quotes holds them too. False where a depth has no section.
bool partsHold(const AxisAppRootState& s, const geometry::ToolTipProfile& cutter, double tilt) {
    const double t = 90.0 - tilt;
    for (const double depth : {s.leftStartAxialDepth, s.rootAxialDepth, s.rightStartAxialDepth})
        if (!axis_app::hasSectionAt(cutter, tilt, depth)) return false;
    const double rb = s.gear->baseDiameter() / 2.0;
    const double spaceHalf = s.gear->baseSpaceWidthAngleDeg() / 2.0;
    const RootPoint root = rootPointOf(s, cutter, t);
    const geometry::reach::Tool tool = tilt != 0.0 ? axis_app::cutterTool(cutter, tilt) : geometry::reach::Tool{};
    const TiltedCutter tilted{tool, cutter, t};
    const struct {
        double diameter, offset, depth, angle;
        int16_t column;
    } sides[] = {{s.leftStartDiameter, s.leftStartOffset, s.leftStartAxialDepth, s.leftRootAngle, kLeftColumn},
                 {s.rightStartDiameter, s.rightStartOffset, s.rightStartAxialDepth, s.rightRootAngle, kRightColumn}};
    for (const auto& side : sides) {
        const StartPoint p = startPoint(side.diameter, side.offset, side.depth, rb, t, spaceHalf, cutter);
        const SideCells cells{p.c, p.x, rb, side.depth, root.yRoot, root.zRoot, side.column, p.w};
        const ChordSections sections = chordSections(cells, t, cutter);
        if (!SidePart{cells, sections, root.judged, root.allowed, root.allowance, tilt != 0.0 ? &tilted : nullptr}
                 .holds(side.angle))
            return false;
    }
    return true;
}

// The tilted cutter whole against what the root's pass does not machine (reachWithTilt): where it
// reaches beyond, refused by the tilt D16 with the tilts from 0 either way that keep it within
// (axis_app::tiltsHolding) where the upright cutter keeps within; else by the tilt, the cutter and
// the sides' start values together.
void requireTiltedWithinSpace() {
    const auto& s = moduleState.get();
    const geometry::ToolTipProfile& tip = *s.tipProfile;
    const std::optional<axis_app::UntouchedReach> worst = reachWithTilt(s, tip, s.tiltAngle);
    if (!worst || worst->holds()) return;
    const wb::InputReader in = axis_app::inputs();
    const auto holds = [&](double tilt) {
        const std::optional<axis_app::UntouchedReach> w = reachWithTilt(s, tip, tilt);
        return w && w->holds();
    };
    // where: a side's start point (its index) or its part (none), with what the part may cut
    const std::string where = worst->at >= 0 ? "歯底面取加工開始点で" : "歯底面取加工開始点から歯底までの経路で";
    const PartAllowance allowance = rootPointOf(s, tip, 90.0 - s.tiltAngle).allowance;
    const auto causeOf = [&](const std::string& what) {
        return worst->at >= 0 ? axis_app::reachCause(what, *worst) : partCause(what, *worst, allowance) + "みます。";
    };
    if (holds(0.0))
        in.refuse(chamferZ::kTiltAngle, chamferZ::kRootColumn, axis_app::tiltsHolding(tip, holds),
                  causeOf("は傾きすぎて、" + where + "工具が"));
    const auto cell = [](int64_t row, int64_t column) { return wb::cellAddress(row, column); };
    in.refuseTogether(
        {kTiltCell, cell(chamferZ::kTipRadiusRow, chamferZ::kRootColumn),
         cell(chamferZ::kVirtualTipWidthRow, chamferZ::kRootColumn),
         cell(chamferZ::kFlankAngleRow, chamferZ::kRootColumn), cell(chamferZ::kRootAxialDepthRow, kLeftColumn),
         cell(chamferZ::kRootOffsetRow, kLeftColumn), cell(chamferZ::kRootStartDiameterRow, kLeftColumn),
         cell(chamferZ::kRootAxialDepthRow, kRightColumn), cell(chamferZ::kRootOffsetRow, kRightColumn),
         cell(chamferZ::kRootStartDiameterRow, kRightColumn)},
        causeOf("は、" + where + "傾けた工具が歯溝に収まらず、"));
}

// The root's path as its cells lay it, nothing judged: from the left start point down to the root
// point at the left root angle, then from the mirrored root point up to the right start point, each
// part in equal steps of C with its point on the straight line between its ends in the turning frame.
Points layRootPath(const AxisAppRootState& s, const geometry::ToolTipProfile& tip) {
    const double rb = s.gear->baseDiameter() / 2.0, t = 90.0 - s.tiltAngle;
    const double spaceHalf = s.gear->baseSpaceWidthAngleDeg() / 2.0;
    const StartPoint left =
        startPoint(s.leftStartDiameter, s.leftStartOffset, s.leftStartAxialDepth, rb, t, spaceHalf, tip);
    const StartPoint right =
        startPoint(s.rightStartDiameter, s.rightStartOffset, s.rightStartAxialDepth, rb, t, spaceHalf, tip);
    const double cL = left.c, xL = left.x, yL = rb, zL = s.leftStartAxialDepth;
    const double cR = right.c, xR = right.x, yR = rb, zR = s.rightStartAxialDepth;
    const double yRoot =
        core::checked(s.rootDiameter / 2.0 - s.rootOffset + tip.sectionHalfHeight(t, s.rootAxialDepth));
    const double zRoot = s.rootAxialDepth;
    const double spanL = spanOf(rb, cL, s.leftRootAngle), spanR = spanOf(rb, cR, s.rightRootAngle);
    const int16_t nL = core::toInteger(core::fix(core::div(spanL, s.coordinatePitch)));
    const int16_t nR = core::toInteger(core::fix(core::div(spanR, s.coordinatePitch)));
    const int32_t steps = int32_t(nL) + int32_t(nR);

    Points path(0, steps + 1, 0, 3);
    for (int32_t i = 0; i <= nL; ++i) {
        const double f = core::div(double(i), nL);
        const double c = core::checked(cL + (s.leftRootAngle - cL) * f);
        const Turned a = turn(xL, yL, cL - c);
        const Turned b = turn(0.0, yRoot, s.leftRootAngle - c);
        path(i, 0) = c;
        path(i, 1) = core::checked(a.x + (b.x - a.x) * f);
        path(i, 2) = core::checked(a.y + (b.y - a.y) * f);
        path(i, 3) = -axis_app::depthAtFraction(zL, zRoot, f);
    }
    for (int32_t j = 0; j <= nR; ++j) {
        const double f = core::div(double(j), nR);
        const double c = core::checked(-s.rightRootAngle - (cR - s.rightRootAngle) * f);
        const Turned a = turn(-xR, yR, -(cR + c));
        const Turned b = turn(0.0, yRoot, -s.rightRootAngle - c);
        const int32_t row = nL + 1 + j;
        path(row, 0) = c;
        path(row, 1) = core::checked(b.x + (a.x - b.x) * f);
        path(row, 2) = core::checked(b.y + (a.y - b.y) * f);
        path(row, 3) = -axis_app::depthAtFraction(zRoot, zR, f);
    }
    return path;
}

}  // namespace

void requireStartsWithinSpace() {
    auto& s = moduleState.get();
    // (named, not bound: the lambdas below take them)
    const axis_app::PathHead head = axis_app::pathHead(s);
    const geometry::GearData& gear = head.gear;
    const geometry::ToolTipProfile& tip = head.tip;
    const double rb = head.rb, t = head.t;
    // a tilted cutter's section at the face is neither the whole of it within the gear nor exact:
    // it is judged whole
    if (s.tiltAngle != 0.0) return requireTiltedWithinSpace();
    const double spaceHalf = gear.baseSpaceWidthAngleDeg() / 2.0;
    const geometry::reach::GearSolid solid = geometry::reach::solidOf(gear, s.outsideDiameter, s.rootDiameter, true);
    const RootPoint root = rootPointOf(s, tip, t);
    const wb::InputReader in = axis_app::inputs();
    const struct {
        double diameter, offset, depth;
        int16_t column;
    } sides[] = {{s.leftStartDiameter, s.leftStartOffset, s.leftStartAxialDepth, kLeftColumn},
                 {s.rightStartDiameter, s.rightStartOffset, s.rightStartAxialDepth, kRightColumn}};
    // how far a side's start point with the cutter `cutter` reaches what the flank's pass does not
    // machine
    const auto startReach = [&, rb = rb, t = t](const auto& side, const geometry::ToolTipProfile& cutter) {
        const axis_app::SectionPlace place =
            startPlace(side.diameter, side.offset, side.depth, rb, t, spaceHalf, cutter);
        return axis_app::placeUntouched(solid, place, axis_app::kBesideTheFlank);
    };
    for (const auto& side : sides) {
        // a start below the root circle (where the base circle lies inside it) is no flank's start:
        // the root's depth holds it (startDiametersHolding)
        if (side.diameter < s.rootDiameter) continue;
        const auto reachWith = [&](const geometry::ToolTipProfile& cutter) { return startReach(side, cutter); };
        // the other side's start point as it stands, which a depth of this side does not move
        const auto& other = &side == &sides[0] ? sides[1] : sides[0];
        const bool otherWithin = other.diameter < s.rootDiameter || startReach(other, tip).holds();
        const axis_app::UntouchedReach worst = reachWith(tip);
        if (worst.holds()) continue;
        // the side's start depth alone, with what the root's checks hold the side to: a section
        // there, the start point within the space, the side's part to its root angle within the
        // body's depth and off the neighbouring teeth
        const auto startDepthHolds = [&, rb = rb, t = t](double depth) {
            if (!(depth > tip.rotatedRightFlankEndX(t) && depth <= tip.rotatedRightFlankTopX(t))) return false;
            const StartPoint p = startPoint(side.diameter, side.offset, depth, rb, t, spaceHalf, tip);
            const axis_app::SectionPlace place{p.c, p.x, rb, depth, tip.section(t, depth)};
            if (!axis_app::placeUntouched(solid, place, axis_app::kBesideTheFlank).holds()) return false;
            const SideCells cells{p.c, p.x, rb, depth, root.yRoot, root.zRoot, side.column, p.w};
            const ChordSections sections = chordSections(cells, t, tip);
            const double angle = side.column == kLeftColumn ? s.leftRootAngle : s.rightRootAngle;
            return SidePart{cells, sections, root.judged, root.allowed, root.allowance}.holds(angle);
        };
        // every cell whose change alone keeps the start point and the parts within, with its values
        // that do: the cell typed is among them wherever the pass held before it
        std::vector<wb::InputReader::Mending> mending;
        std::string alone;
        const auto mends = [&](const wb::RowInput& input, int64_t column, const wb::Domain& d, std::string_view what) {
            if (mending.empty()) alone = axis_app::reachCause(std::string(what) + "歯底面取加工開始点で工具が", worst);
            mending.push_back({&input, column, d});
        };
        // a cutter that keeps both start points within (the other's as its own cells place it, where it
        // is a flank's start) and both parts holding: the whole of what this check and the parts'
        // judge, each of which the cutter moves
        const auto within = [&, t = t](const geometry::ToolTipProfile& cutter) {
            return cutter.sectionHalfWidth(t, side.depth) != axis_app::kNoSolution && reachWith(cutter).holds() &&
                   partsHold(s, cutter, s.tiltAngle) &&
                   (other.diameter < s.rootDiameter || startReach(other, cutter).holds());
        };
        if (const std::optional<double> radius = axis_app::largestTipRadiusWithin(tip, within))
            mends(chamferZ::kTipRadius, chamferZ::kRootColumn, chamferZ::kTipRadius.domain.atMostComputed(*radius),
                  "は大きすぎて、");
        if (const auto d = axis_app::tipWidthsWithin(tip, within))
            mends(chamferZ::kVirtualTipWidth, chamferZ::kRootColumn, *d, "は広すぎて、");
        if (const auto d = axis_app::flankAnglesWithin(tip, within))
            mends(chamferZ::kFlankAngle, chamferZ::kRootColumn, *d, "は大きすぎて、");
        if (const std::optional<axis_app::HeldRange> depths =
                otherWithin ? axis_app::heldRangeTowards(side.depth, tip.rotatedRightFlankEndX(t), startDepthHolds)
                            : std::nullopt)
            mends(chamferZ::kRootAxialDepth, side.column,
                  chamferZ::kRootAxialDepth.domain.atLeastComputed(depths->low).atMostComputed(depths->high),
                  "は深すぎて、");
        if (!mending.empty())
            in.refuseEither(mending, alone,
                            axis_app::reachCause("は、歯底面取加工開始点で工具の断面が歯溝に収まらず、", worst));
        const auto cell = [](int64_t row, int64_t column) { return wb::cellAddress(row, column); };
        in.refuseTogether(
            {cell(chamferZ::kTipRadiusRow, chamferZ::kRootColumn),
             cell(chamferZ::kVirtualTipWidthRow, chamferZ::kRootColumn),
             cell(chamferZ::kFlankAngleRow, chamferZ::kRootColumn), cell(chamferZ::kRootAxialDepthRow, side.column),
             cell(chamferZ::kRootOffsetRow, side.column), cell(chamferZ::kRootStartDiameterRow, side.column)},
            axis_app::reachCause("は、歯底面取加工開始点で工具の断面が歯溝に収まらず、", worst));
    }
}

AxisAppRootState& state() { return moduleState.get(); }

void calcAxisAppRoot() {
    auto& s = moduleState.get();
    s.abortFlag = 0;
    const int16_t column = chamferZ::kRootColumn;
    readGearData();
    readAxisAppInput(column);
    if (s.abortFlag == -1) return;
    readChamferCutter(column);
    if (s.abortFlag == -1) return;
    // The root diameter S11 is a result of the hob generation: only the one made from the gear
    // and hob cells as they stand gives the root's path.
    if (!layout::hob_generation::resultsMatchSheet()) {
        wb::refuse(s.abortFlag,
                   {layout::hob_generation::kMsgStaleResults, layout::hob_generation::kMsgStaleResultsAsk,
                    core::kStopProcessing},
                   host::kOkOnly | host::kCritical);
        return;
    }
    const Points path = axisAppPathPoints();
    if (s.abortFlag == -1) return;

    const Points machine = toMachineAxes(path);
    if (!axis_app::readsAsOneAxisMode(machine)) refuseUnreadableTable(path);
    axis_app::requireWithinController(machine, chamferZ::kRootColumn);
    // a tilted cutter whole at the start points and along the parts (an upright one's start points
    // are held before its parts)
    if (s.tiltAngle != 0.0) requireStartsWithinSpace();
    const Points plane = toPlanePoints(machine);
    const core::Variant outlines(cutterOutlines(machine));

    wb::setScreenUpdating(false);
    clearAxisAppRoot();
    writeAxisAppRoot(machine, plane, outlines);
    markDone("root");
    axis_app::showSavedListThenInput();
    wb::setScreenUpdating(true);
}

void readGearData() {
    auto& s = moduleState.get();
    // the gear that the check passed, and its tip diameter C13
    const formulas::GearCells::SheetGear read = formulas::GearCells::readCheckedGear();
    s.gear = read.gear;
    s.outsideDiameter = read.tipDiameter;
    s.rootDiameter = layout::hob_generation::readRootDiameter();
}

void readAxisAppInput(int16_t column) {
    auto& s = moduleState.get();
    const wb::InputReader in = axis_app::inputs();
    s.tiltAngle = in.number(chamferZ::kTiltAngle, column);
    s.axisMode = axis_app::readAxisMode(column);
    s.leftStartOffset = in.number(chamferZ::kRootOffset, kLeftColumn);
    s.rightStartOffset = in.number(chamferZ::kRootOffset, kRightColumn);
    s.leftStartAxialDepth = in.number(chamferZ::kRootAxialDepth, kLeftColumn);
    s.rightStartAxialDepth = in.number(chamferZ::kRootAxialDepth, kRightColumn);
    s.leftStartDiameter = in.number(chamferZ::kRootStartDiameter, kLeftColumn);
    s.rightStartDiameter = in.number(chamferZ::kRootStartDiameter, kRightColumn);
    s.rootOffset = in.number(chamferZ::kRootOffset, column);
    s.rootAxialDepth = in.number(chamferZ::kRootAxialDepth, column);
    s.coordinatePitch = in.number(chamferZ::kRootCoordinatePitch, column);
    s.leftRootAngle = in.number(chamferZ::kRootAngle, kLeftColumn);
    s.rightRootAngle = in.number(chamferZ::kRootAngle, kRightColumn);

    if (!s.gear) core::raise(core::kErrObjectNotSet);
    const double db = s.gear->baseDiameter();
    bool insideBase = false;

    tolerateStart(s.leftStartDiameter, db);
    if (db > s.leftStartDiameter) {
        wb::msgBox(kMsgLeftBelowBase);
        insideBase = true;
    }
    if (s.leftStartDiameter > s.outsideDiameter)
        return wb::refuse(s.abortFlag, {kMsgLeftBeyondOutside, axis_app::kStopCalculation});

    tolerateStart(s.rightStartDiameter, db);
    if (db > s.rightStartDiameter) {
        wb::msgBox(kMsgRightBelowBase);
        insideBase = true;
    }
    if (s.rightStartDiameter > s.outsideDiameter)
        return wb::refuse(s.abortFlag, {kMsgRightBeyondOutside, axis_app::kStopCalculation});

    axis_app::requireTiltWithMode(in, column, s.tiltAngle, s.axisMode);

    if (insideBase) {
        wb::refuse(s.abortFlag, {axis_app::kStopCalculation});
        return;
    }
    // The cut at each start point stays inside the tooth.
    axis_app::requireCutInsideTooth(in, chamferZ::kRootOffset, kLeftColumn, s.leftStartOffset, *s.gear,
                                    s.leftStartDiameter, s.outsideDiameter);
    axis_app::requireCutInsideTooth(in, chamferZ::kRootOffset, kRightColumn, s.rightStartOffset, *s.gear,
                                    s.rightStartDiameter, s.outsideDiameter);
}

void readChamferCutter(int16_t column) { axis_app::readChamferCutter(moduleState.get(), column); }

Points axisAppPathPoints() {
    auto& s = moduleState.get();
    // (named, not bound: the lambdas below take them)
    const axis_app::PathHead head = axis_app::pathHead(s);
    const geometry::GearData& gear = head.gear;
    const geometry::ToolTipProfile& tip = head.tip;
    const double rb = head.rb, t = head.t;
    const double spaceHalf = gear.baseSpaceWidthAngleDeg() / 2.0;
    // the depths at the start points and the root point, each where the cutter has a section, by
    // their cells
    {
        const wb::InputReader depths = axis_app::inputs();
        axis_app::requireDepthWithSection(depths, chamferZ::kRootAxialDepth, kLeftColumn, s.leftStartAxialDepth, tip,
                                          s.tiltAngle);
        axis_app::requireDepthWithSection(depths, chamferZ::kRootAxialDepth, chamferZ::kRootColumn, s.rootAxialDepth,
                                          tip, s.tiltAngle);
        axis_app::requireDepthWithSection(depths, chamferZ::kRootAxialDepth, kRightColumn, s.rightStartAxialDepth, tip,
                                          s.tiltAngle);
        const auto cell = [](int64_t row, int64_t column) { return wb::cellAddress(row, column); };
        const int64_t d = chamferZ::kRootColumn;
        const std::string tilt = cell(chamferZ::kTiltAngleRow, d), radius = cell(chamferZ::kTipRadiusRow, d),
                          width = cell(chamferZ::kVirtualTipWidthRow, d), flank = cell(chamferZ::kFlankAngleRow, d),
                          height = cell(chamferZ::kHeightRow, d),
                          left = cell(chamferZ::kRootAxialDepthRow, kLeftColumn),
                          root = cell(chamferZ::kRootAxialDepthRow, d),
                          right = cell(chamferZ::kRootAxialDepthRow, kRightColumn);
        axis_app::requireHeightForDepths(depths, d, tip, s.tiltAngle,
                                         {s.leftStartAxialDepth, s.rootAxialDepth, s.rightStartAxialDepth},
                                         std::max({s.leftStartAxialDepth, s.rootAxialDepth, s.rightStartAxialDepth}),
                                         {tilt, radius, width, flank, height, left, root, right});
    }

    const StartPoint left =
        startPoint(s.leftStartDiameter, s.leftStartOffset, s.leftStartAxialDepth, rb, t, spaceHalf, tip);
    const double cL = left.c, xL = left.x, yL = rb, zL = s.leftStartAxialDepth;
    const StartPoint right =
        startPoint(s.rightStartDiameter, s.rightStartOffset, s.rightStartAxialDepth, rb, t, spaceHalf, tip);
    const double cR = right.c, xR = right.x, yR = rb, zR = s.rightStartAxialDepth;
    const double rootHalfHeight = tip.sectionHalfHeight(t, s.rootAxialDepth);
    const RootPoint root = rootPointOf(s, tip, t);
    const double yRoot = root.yRoot, zRoot = root.zRoot;
    // A depth at which the cutter has no section would put 999999 into the path, the machine
    // axes and the outlines: at the start points and the root point before anything is measured
    // from them, at every depth between once the path is made.
    if (left.w == axis_app::kNoSolution || right.w == axis_app::kNoSolution ||
        rootHalfHeight == axis_app::kNoSolution) {
        wb::refuse(s.abortFlag, {axis_app::kMsgNoCutterSection, axis_app::kStopCalculation});
        return axis_app::refusedPath();
    }

    // Refused by their cells before any step is counted, in this order: the root offset D26 that
    // cuts deeper into the gear's body than the tooth is high or past the gear's axis; the left
    // side's part, then the right side's (its root angle C30 / E30 not below its start point's, or
    // whose part cuts too deep or beyond what it may: every one of the angle, that side's start
    // diameter and the root depth D27 whose change alone mends it, else the cells together); the
    // pitch D29 too small for 200 steps or longer than a side's span (or the angles that settle it).
    const wb::InputReader in = axis_app::inputs();
    const double shownRoot = layout::hob_generation::shownRootDiameter(s.rootDiameter);
    const double toothHeight = (s.outsideDiameter - shownRoot) / 2.0;
    const double allowed = root.allowed;
    requireRootOffset(in, s.rootOffset, shownRoot / 2.0, toothHeight, rootHalfHeight);
    const SideCells leftSide{cL, xL, yL, zL, yRoot, zRoot, kLeftColumn, left.w};
    const SideCells rightSide{cR, xR, yR, zR, yRoot, zRoot, kRightColumn, right.w};
    const ChordSections leftSections = chordSections(leftSide, t, tip);
    const ChordSections rightSections = chordSections(rightSide, t, tip);
    // the steps of a side whose angle leads down to the root within the body's depth (the other
    // side's count in a request)
    const double p = s.coordinatePitch;
    const auto stepsOf = [&, rb = rb](const SideCells& side, double angle, const ChordSections& sections) {
        const bool within =
            angle < side.c && side.c - angle < 90.0 && lowestReach(side, sections, angle) >= allowed - kReachTolerance;
        return within ? core::fix(spanOf(rb, side.c, angle) / p) : -1.0;
    };
    const double knownL = stepsOf(leftSide, s.leftRootAngle, leftSections);
    const double knownR = stepsOf(rightSide, s.rightRootAngle, rightSections);
    // a tilted cutter is judged whole along the parts
    const geometry::reach::Tool tiltedTool =
        s.tiltAngle != 0.0 ? axis_app::cutterTool(tip, s.tiltAngle) : geometry::reach::Tool{};
    const TiltedCutter tiltedCutter{tiltedTool, tip, t};
    const TiltedCutter* tilted = s.tiltAngle != 0.0 ? &tiltedCutter : nullptr;
    // an upright cutter's start points, which no root angle mends, before the parts
    if (s.tiltAngle == 0.0) requireStartsWithinSpace();
    const SidePart leftPart{leftSide, leftSections, root.judged, allowed, root.allowance, tilted};
    const SidePart rightPart{rightSide, rightSections, root.judged, allowed, root.allowance, tilted};
    const RootDepth depth{s,     tip, t, leftSide, rightSide, root.judged, allowed, shownRoot / 2.0, root.allowance,
                          tilted};
    // the angles the pitch as it stands takes: the side's least steps, and both sides' steps within
    // kMaxPathSteps where the other's are known
    const auto pitchTakes = [&, rb = rb](const SideCells& side, int32_t least, double otherSteps) {
        return [&side, least, otherSteps, rb, p](double a) {
            const double steps = core::fix(spanOf(rb, side.c, a) / p);
            return steps >= least && (otherSteps < 0.0 || steps + otherSteps <= axis_app::kMaxPathSteps);
        };
    };
    requireRootAngle(in, leftPart, s.leftRootAngle, pitchTakes(leftSide, leastSteps(true), knownR), toothHeight, t, tip,
                     depth, rightPart, s.rightRootAngle);
    requireRootAngle(in, rightPart, s.rightRootAngle, pitchTakes(rightSide, leastSteps(false), knownL), toothHeight, t,
                     tip, depth, leftPart, s.leftRootAngle);
    const double spanL = spanOf(rb, cL, s.leftRootAngle), spanR = spanOf(rb, cR, s.rightRootAngle);
    const auto countOf = [spanL, spanR](double q) {
        // beyond this the count is far over the limit (and the quotients may not be numbers)
        if (!(q * axis_app::kLargestStepCount > spanL + spanR)) return std::numeric_limits<double>::infinity();
        return core::fix(spanL / q) + core::fix(spanR / q);
    };
    requireRootPitch(in, leftSide, rightSide, spanL, spanR, leftSections, rightSections, allowed, rb,
                     axis_app::pitchBounds(chamferZ::kRootCoordinatePitch, countOf,
                                           std::min(spanL / leastSteps(true), spanR / leastSteps(false))));
    const Points path = layRootPath(s, tip);

    if (!axis_app::hasSectionAtEveryDepth(tip, s.tiltAngle, path)) {
        wb::refuse(s.abortFlag, {axis_app::kMsgNoCutterSection, axis_app::kStopCalculation});
        return axis_app::refusedPath();
    }
    return path;
}

Points laidPath() {
    const auto& s = moduleState.get();
    if (!s.gear || !s.tipProfile) core::raise(core::kErrObjectNotSet);
    return layRootPath(s, *s.tipProfile);
}

Points toMachineAxes(const Points& path) {
    auto& s = moduleState.get();
    if (!s.tipProfile) core::raise(core::kErrObjectNotSet);
    return axis_app::machineAxes(path, s.axisMode, s.tiltAngle, *s.tipProfile);
}

Points toPlanePoints(const Points& machine) { return axis_app::planePoints(machine); }

core::VariantArray cutterOutlines(const Points& machine) {
    auto& s = moduleState.get();
    if (!s.tipProfile) core::raise(core::kErrObjectNotSet);
    return axis_app::cutterOutlines(machine, s.tiltAngle, *s.tipProfile);
}

void clearAxisAppRoot() {
    // Screen updating is already off: the pipeline switched it off before the clearing.
    axis_app::clearBlock(axis_app::kRootBlock);
    clearDoneMark("root");
    wb::setScreenUpdating(true);
    axis_app::showSavedListThenInput();
}

void writeAxisAppRoot(const Points& machine, const Points& plane, const core::Variant& outlines) {
    axis_app::writeBlock(axis_app::kRootBlock, moduleState->tiltAngle, machine, plane, outlines);
}

void markDone(std::string_view) { layout::make_program::markDone(kDoneMark); }

void clearDoneMark(std::string_view) { layout::make_program::clearDone(kDoneMark); }

}  // namespace zel::paths::AxisAppRoot
