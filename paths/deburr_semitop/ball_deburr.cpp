// BallDeburr: the pipeline, the gear, input and end-mill readers with their checks, the done marks.
#include "paths/deburr_semitop/ball_deburr.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formulas/gear_cells.hpp"
#include "core/checked.hpp"
#include "core/convert.hpp"
#include "core/edge_search.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "core/registry.hpp"
#include "geometry/tool_end_mill.hpp"
#include "geometry/tool_reach.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_b.hpp"
#include "layout/end_mill.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "layout/saved_data_list.hpp"
#include "paths/deburr_semitop/ball_deburr_detail.hpp"
#include "paths/deburr_semitop/hob_generation_profile.hpp"
#include "paths/flank_chamfer/end_mill_cells.hpp"
#include "paths/flank_chamfer/levers.hpp"

namespace zel::paths::BallDeburr {

namespace {

core::ModuleState<BallDeburrState> moduleState("BallDeburr");

namespace chamferB = layout::chamfer_b;
using layout::make_program::DoneMark;

constexpr std::string_view kMsgStartBelowFillet = "歯先側加工開始径はフィレット発生径以上の値を入力してください。";
constexpr std::string_view kMsgStartBelowBase = "歯先側加工開始径は基礎円径より大きな値を入力してください。";
using core::kStopProcessing;

// The fillet start diameter C4 as a row input of its column, as a refusal by several cells names it.
constexpr wb::RowInput kFilletInput{chamferB::kFilletDiameterRow, chamferB::kFilletDiameterInput.domain};

// How much deeper than the path sets it the ball may cut the flank it deburrs (mm): the one
// tolerance of where the tool goes.
using geometry::reach::kChamferTolerance;

// A value as a refusal shows it: 「44」.
std::string shown(double x) { return "「" + core::toText(core::Variant(x)) + "」"; }

// The radius of the ball's section at the end face, for a depth within the ball's diameter.
double sectionRadius(double depth, double R) {
    return core::checkedSqrt(std::max(0.0, core::checked(R * R - (depth - R) * (depth - R))));
}

// The flank part as the judgement of where the tool goes takes it (geometry/tool_reach): the gear's
// solid (its teeth above the base circle, without the fillet: the flank part's rows lie above it)
// and the point of the flank where the flank part ends, on the fillet start diameter, furthest from
// the tip, with the normal into the space there. The involutes are parallel: the ball reaches the
// flank the same anywhere along the flank part.
struct FlankAtFilletStart {
    geometry::reach::GearSolid solid;
    double px = 0, py = 0, nx = 0, ny = 0;
};
FlankAtFilletStart flankAtFilletStart(const BallDeburrState& s) {
    const geometry::GearData& gear = detail::need(s.deburrGear);
    FlankAtFilletStart f;
    f.solid = geometry::reach::solidOf(gear, s.outsideDiameter, gear.baseDiameter(), false);
    const double rb = f.solid.baseRadius;
    const auto roll = [&](double d) { return std::sqrt(std::max(0.0, d * d / 4.0 - rb * rb)); };
    const double sF = roll(s.filletDiameter);
    const double alpha = std::atan(sF / rb);
    const double phi = f.solid.baseSpaceWidthAngle / 2.0 + std::tan(alpha) - alpha;
    const double r = std::hypot(rb, sF);
    f.px = r * std::sin(phi);
    f.py = r * std::cos(phi);
    // along the base circle's tangent, away from its tangent point on the tooth's side
    const double tx = rb * std::sin(phi + alpha), ty = rb * std::cos(phi + alpha);
    const double len = std::hypot(f.px - tx, f.py - ty);
    f.nx = len > 0.0 ? (f.px - tx) / len : -std::cos(phi);
    f.ny = len > 0.0 ? (f.py - ty) / len : std::sin(phi);
    return f;
}

// How deep the ball whose section at the face runs a − offset off the flank cuts it: the offset,
// and below the face R − a + offset (the equator).
double flankCut(const FlankAtFilletStart& f, double offset, double depth, double R) {
    namespace reach = geometry::reach;
    const double off = sectionRadius(depth, R) - offset;
    const reach::MachinePosition at{0.0, f.px + off * f.nx, f.py + off * f.ny, R - depth};
    return reach::at(reach::reachAt(f.solid, reach::ballTool(R), at), reach::Feature::MachinedFlank);
}

// What the ball's path needs of the offset, the depth and the ball. The path keeps the ball's
// centre at a − offset from the flank, on the space's side (a, the radius of the ball's section at
// the end face). The ball must come up to the flank: what it reaches sideways, a at the face while
// its centre is above the face, R below the face once its centre is there. On the tooth's side, a
// centre below the face would lie inside the tooth; one on or above the face leaves the tooth's
// edge inside the section at the face while it is no further than a from it. And below the face
// the equator cuts the flank R − a deeper than the section at the face: the judgement of where the
// tool goes holds it to the chamfer tolerance beyond what the offset sets there (nothing for an
// offset below 0).
using detail::BallFit;
BallFit ballFit(const FlankAtFilletStart& flank, double offset, double depth, double R) {
    if (!(depth <= 2.0 * R)) return BallFit::TooDeep;
    const double a = sectionRadius(depth, R);
    const bool centreBelowFace = depth > R;
    if (offset < (centreBelowFace ? a - R : 0.0)) return BallFit::OffFlank;
    if (centreBelowFace ? !(offset < a) : offset > 2.0 * a)
        return centreBelowFace ? BallFit::CentreInTooth : BallFit::PastEdge;
    if (centreBelowFace && flankCut(flank, offset, depth, R) - pathDepth(offset) > kChamferTolerance)
        return BallFit::EquatorTooDeep;
    return BallFit::Holds;
}

// The depths (within the cell's domain) for which the ball fits with this offset: from a depth that
// fits, among the ball's radius and evenly spaced depths up to its diameter, the edges on either
// side by halving; then, where `computes` is given, those of them whose path computes as well
// (detail::whereComputes), with `computed` telling whether some do (else the fitting ones are
// returned). Empty where none fits.
wb::Domain depthsHolding(const FlankAtFilletStart& flank, double offset, double R,
                         const std::function<bool(double, detail::Judged)>& computes = {}, bool* computed = nullptr) {
    const auto holds = [&](double d) { return d > 0.0 && ballFit(flank, offset, d, R) == BallFit::Holds; };
    constexpr int32_t kDepthSamples = 64;
    double held = R;
    for (int32_t i = 1; i <= kDepthSamples && !holds(held); ++i) held = 2.0 * R * i / kDepthSamples;
    wb::Domain depths = chamferB::kCutDepth.domain;
    if (!holds(held)) return depths.atMostComputed(0.0);
    const double top = 2.0 * R;
    const double high = holds(top) ? top : core::lastHolding(held, top, holds);
    depths = depths.atMostComputed(high);
    double low = 0.0;
    if (!holds(std::numeric_limits<double>::min())) {
        low = core::lastHolding(held, 0.0, holds);
        depths = depths.atLeastComputed(low);
    }
    if (!computes) return depths;
    const std::optional<wb::Domain> computing = detail::whereComputes(depths, low, high, held, computes);
    if (computed) *computed = computing.has_value();
    return computing.value_or(depths);
}

// The starts the reader takes with the fillet start C4 as it stands: from the least one (on the
// fillet start diameter, or within the tolerance below it and lifted onto it, found by halving; not
// inside the base circle) up to the outside diameter; of those, where the module holds an end mill
// and the ball fits, the ones whose path computes with the ball as it stands. What every refusal of
// the start C20 quotes.
wb::Domain startsTaken(int16_t column) {
    const auto& s = moduleState.get();
    const double baseDiameter = detail::need(s.deburrGear).baseDiameter();
    const auto taken = [&](double start) {
        return std::fabs(start - s.filletDiameter) <= kDiameterTolerance || start >= s.filletDiameter;
    };
    const double lowest =
        std::max(core::lastHolding(s.filletDiameter, s.filletDiameter - 2.0 * kDiameterTolerance, taken), baseDiameter);
    const wb::Domain rule = chamferB::kStartDiameter.domain.atLeastComputed(lowest).atMostComputed(s.outsideDiameter);
    if (rule.empty() || !s.deburrTool) return rule;
    if (ballFit(flankAtFilletStart(s), s.pathOffset, s.cutDepth, s.deburrTool->tipRadius) != BallFit::Holds)
        return rule;
    const detail::PathJudgement path = detail::pathComputes(detail::sideOf(column));
    return detail::whereComputes(rule, lowest, s.outsideDiameter, s.startDiameter,
                                 [&](double start, detail::Judged how) {
                                     BallDeburrState with = s;
                                     with.startDiameter = std::fabs(start - s.filletDiameter) <= kDiameterTolerance
                                                              ? s.filletDiameter
                                                              : start;
                                     return path(with, how);
                                 })
        .value_or(rule);
}

// Above the outside diameter the path would start in the air beyond the tooth's tip. The reader has
// taken the start against the fillet start and the base circle; a start on or inside the outside
// diameter passes as it stands (not as the edges quoted round it).
void requireStartWithinTip(int16_t column) {
    const auto& s = moduleState.get();
    if (!(s.startDiameter > s.outsideDiameter)) return;
    const wb::InputReader in(wb::sheet(chamferB::kCodeName), chamferB::kSheetLabel);
    in.require(chamferB::kStartDiameter, column, s.startDiameter, startsTaken(column),
               "は外径" + shown(s.outsideDiameter) + "を超えています。");
}

// The end mill's numbers of the column as its cells stand, where each cell holds a value of its
// domain; none else. Read without a refusal.
std::optional<geometry::EndMillDimensions> endMillNumbers(int16_t column) {
    const wb::InputReader in(wb::sheet(chamferB::kCodeName), chamferB::kSheetLabel);
    const auto take = [&](const wb::RowInput& input) { return in.taken(input.row, column, input.domain); };
    const layout::EndMillRows& rows = chamferB::kEndMill;
    const std::optional<double> values[] = {
        take(rows.noseRadius), take(rows.tipDiameter),   take(rows.taperAngle),    take(rows.fluteLength),
        take(rows.toolLength), take(rows.shoulderAngle), take(rows.shankDiameter), take(rows.holderDiameter)};
    for (const std::optional<double>& v : values)
        if (!v) return std::nullopt;
    return geometry::EndMillDimensions{*values[0], *values[1], *values[2], *values[3],
                                       *values[4], *values[5], *values[6], *values[7]};
}

// The end mill of the column as its cells stand, where each cell holds a value of its domain and the
// end mill's checks pass it; none else. Read without a refusal: the end mill's own reader refuses it
// after the inputs.
std::shared_ptr<geometry::ToolShape> endMillAsItStands(int16_t column) {
    const std::optional<geometry::EndMillDimensions> dims = endMillNumbers(column);
    if (!dims || !geometry::endMillBuilds(*dims, geometry::TaperEndRule::Refuse)) return nullptr;
    return geometry::makeEndMillShape(*dims);
}

// A start below the fillet start C4 or inside the base circle, refused under the check's own words.
// With C4 inside the base circle as well, both cells are to change: named together, with what each
// must hold. Else the start C20 is named with the starts that compute, and C4, where it mends the
// start alone (the start within the base circle and the outside diameter), with the diameters whose
// path computes with the start as it stands (up to the largest the reader takes with it); where
// neither does (C4 beyond the outside diameter, the start outside those circles), both together.
// The paths are judged with the end mill as its cells stand (its checks come after these), the
// module's end mill put back after.
[[noreturn]] void refuseStart(int16_t column) {
    auto& s = moduleState.get();
    const double baseDiameter = detail::need(s.deburrGear).baseDiameter();
    const bool belowFillet = s.filletDiameter > s.startDiameter;
    const wb::InputReader in = wb::InputReader(wb::sheet(chamferB::kCodeName), chamferB::kSheetLabel)
                                   .headed(belowFillet ? kMsgStartBelowFillet : kMsgStartBelowBase);
    const std::string startCell = wb::cellAddress(chamferB::kStartDiameterRow, column);
    const std::string filletCell(chamferB::kFilletDiameter);
    const wb::Domain filletRule = chamferB::kFilletDiameterInput.domain.atLeastComputed(baseDiameter);
    // both cells to change: named together, with what each must hold
    const std::initializer_list<std::string_view> both = {startCell, filletCell};
    const auto eachMustHold = [&] {
        const wb::Domain starts =
            chamferB::kStartDiameter.domain.atLeastComputed(baseDiameter).atMostComputed(s.outsideDiameter);
        return "セル" + startCell + "は" + starts.noun() + "、セル" + filletCell + "は" + filletRule.noun() +
               "で、セル" + startCell + "以下です。";
    };
    if (baseDiameter > s.filletDiameter)
        in.refuseTogether(both, "は基礎円径" + shown(baseDiameter) + "より小さくなっています。" + eachMustHold());
    // (the fillet start lies on or outside the base circle: the start lies below it)
    struct EndMillPutBack {
        BallDeburrState& s;
        std::shared_ptr<geometry::ToolShape> kept;
        ~EndMillPutBack() { s.deburrTool = std::move(kept); }
    };
    std::vector<wb::InputReader::Mending> mending;
    std::string alone;
    {
        const EndMillPutBack putBack{s, s.deburrTool};
        s.deburrTool = endMillAsItStands(column);
        const wb::Domain starts = startsTaken(column);
        if (!starts.empty()) {
            mending.push_back({&chamferB::kStartDiameter, column, starts});
            alone = "はフィレット発生径" + shown(s.filletDiameter) + "より小さくなっています。";
        }
        if (!(baseDiameter > s.startDiameter) && !(s.startDiameter > s.outsideDiameter)) {
            // up to the largest C4 the reader takes with the start: on it, or within the tolerance
            // above it
            const double start = s.startDiameter;
            const auto taken = [&](double d) { return d <= start || std::fabs(start - d) <= kDiameterTolerance; };
            const double largest = core::lastHolding(start, start + 2.0 * kDiameterTolerance, taken);
            std::optional<wb::Domain> fillets;
            // (a ball that does not fit its depth lays no path to judge)
            if (s.deburrTool && detail::ballFits(s)) {
                const GeneratedProfile profile = readGeneratedProfile();
                const detail::PathJudgement path = detail::pathComputes(detail::sideOf(column), profile);
                fillets = detail::missedFilletDiameters(s, profile, [&](double d, detail::Judged how) {
                    BallDeburrState with = s;
                    detail::takeFilletStart(with, d);
                    return path(with, how);
                });
            }
            const wb::Domain diameters = fillets.value_or(filletRule.atMostComputed(largest));
            if (!diameters.empty()) {
                if (mending.empty()) alone = "は歯先側加工開始径" + shown(start) + "より大きくなっています。";
                mending.push_back({&kFilletInput, chamferB::kFilletDiameterColumn, diameters});
            }
        }
    }
    if (!mending.empty())
        in.refuseEither(mending, alone, "では、歯先側加工開始径がフィレット発生径より小さくなっています。");
    in.refuseTogether(both, "では、歯先側加工開始径がフィレット発生径より小さくなっています。" + eachMustHold());
}

std::optional<DoneMark> doneMarkOf(std::optional<Side> side) {
    if (side == Side::Left) return DoneMark::BallLeftFlank;
    if (side == Side::Right) return DoneMark::BallRightFlank;
    return std::nullopt;
}

}  // namespace

BallDeburrState& state() { return moduleState.get(); }

namespace detail {

wb::Domain offsetsForBall(double depth, double R) {
    const double a = sectionRadius(depth, R);
    const bool centreBelowFace = depth > R;
    const double low = centreBelowFace ? core::checked(a - R) : 0.0;
    const wb::Domain offsets = chamferB::kPathOffset.domain.atLeastComputed(low);
    if (!centreBelowFace) return offsets.atMostComputed(core::checked(2.0 * a));
    // only an offset below 0 keeps the equator's cut within the tolerance
    if (R - a > kChamferTolerance) return offsets.atMostComputed(core::checked(a - R + kChamferTolerance));
    return offsets.atMostComputed(a, wb::Domain::Computed::Open);
}

bool ballFits(const BallDeburrState& with) {
    return ballFit(flankAtFilletStart(with), with.pathOffset, with.cutDepth, need(with.deburrTool).tipRadius) ==
           BallFit::Holds;
}

// The ball's levers, in this order, each with the faults it mends and its search: the range of its
// cell whose path computes with the other cells as they stand (detail::whereComputes), where the
// typed value lies outside it:
// - the offset C18, for a fault of the path and for a ball that does not fit (all but a depth past
//   its diameter): the offsets that keep the ball on the flank for this depth (offsetsForBall) and
//   whose path computes;
// - the depth C19, for a fault of the path and for any ball that does not fit: the depths that fit
//   with this offset (depthsHolding) and whose path computes;
// - the ball's radius C25, for the same faults: the radii about the typed one, from half the depth
//   up to the largest with which the end mill still builds, whose path computes with that ball;
// - the fillet start C4: where it leaves no fillet path, the diameters that have one
//   (filletDiametersWithAPath); for a fault of the path's moves and for the equator's cut below the
//   face (which the ball makes at the flank's point on C4), the diameters whose path computes with
//   the other cells as they stand (missedFilletDiameters).
// Every lever whose search finds a range is asked for with it, one alone or several in one refusal
// in the table's order, and every cell of the fault is named with its value, so that whichever was
// typed is named with the cells that each mend it (levers::blameAndRefuse, wb::InputReader's
// refuseEither). Where none does, the cells together: C4 without a fillet path with the offset, the
// depth and the ball, which place the path along the profile; a depth past the ball's diameter the
// depth and the ball with the depths that fit; a ball that does not fit the offset, the depth and the
// ball with the offsets that fit (and C4 with its range for the equator's cut, where it has one); a
// fault of the path the offset, the depth, the ball and C4.
void refuseByLevers(const BallFault& fault, int16_t column) {
    using Mending = wb::InputReader::Mending;
    using BallLever = levers::Lever<BallFault, BallDeburrState, Mending>;
    const auto& s = moduleState.get();
    const wb::InputReader in(wb::sheet(chamferB::kCodeName), chamferB::kSheetLabel);
    const double R = need(s.deburrTool).tipRadius;
    const auto cell = [&](int64_t row) { return wb::cellAddress(row, column); };
    const std::string filletCell(chamferB::kFilletDiameter);
    // a fault of the path's moves (the ball fits), or of C4's fillet path, or else of the ball's fit
    const bool ofThePath = fault.kind == BallFault::Kind::Moves;
    const bool noFilletPath = fault.kind == BallFault::Kind::NoFilletPath;
    const bool ofTheFit = fault.kind == BallFault::Kind::Fit && fault.fit != BallFit::TooDeep;
    // the equator's cut below the face, which the ball makes at the flank's point on C4: C4 mends it too
    const bool fitOnFillet = fault.kind == BallFault::Kind::Fit && fault.fit == BallFit::EquatorTooDeep;
    // the generated profile: the fault's, or read when first asked
    std::optional<GeneratedProfile> read;
    const auto profile = [&]() -> const GeneratedProfile& {
        if (fault.profile) return *fault.profile;
        if (!read) read = readGeneratedProfile();
        return *read;
    };
    // the judgement every range takes, made when first asked (C4 without a fillet path by the left
    // side's: the sides mirror each other)
    std::optional<PathJudgement> judged;
    const auto path = [&]() -> const PathJudgement& {
        const std::optional<Side> side = noFilletPath ? Side::Left : sideOf(column);
        if (!judged) judged = pathComputes(side, profile());
        return *judged;
    };
    const auto computesWith = [&](const BallLever::Change& change) -> ValueComputes {
        return [&, change](double v, Judged how) {
            BallDeburrState with = s;
            change(with, v);
            return path()(with, how);
        };
    };
    const BallLever::Change depth = [](BallDeburrState& with, double d) { with.cutDepth = d; };
    const BallLever::Change offset = [](BallDeburrState& with, double v) { with.pathOffset = v; };
    const BallLever::Change filletStart = takeFilletStart;
    const BallLever::Change ball = [&](BallDeburrState& with, double r) {
        auto tool = std::make_shared<geometry::ToolShape>(need(s.deburrTool));
        tool->tipRadius = r;
        with.deburrTool = std::move(tool);
    };

    // The ranges of the depth and the offset, each searched once (the refusal of the cells together
    // quotes them too), with whether their paths compute (else they are the values that fit).
    // The depths: for a fault of the path those whose path computes (none where no depth's does);
    // for the ball's fit those that fit with this offset, where their path computes as well.
    std::optional<std::optional<wb::Domain>> depthRange, offsetRange;
    bool depthsCompute = false, offsetsCompute = false;
    const auto depths = [&]() -> const std::optional<wb::Domain>& {
        if (depthRange) return *depthRange;
        const wb::Domain found =
            depthsHolding(flankAtFilletStart(s), s.pathOffset, R, computesWith(depth), &depthsCompute);
        depthRange.emplace();
        if (!found.empty() && (depthsCompute || !ofThePath)) *depthRange = found;
        return *depthRange;
    };
    // The offsets: those that keep the ball on the flank for this depth (offsetsForBall), where their
    // path computes; for the ball's fit the fitting ones where none does.
    const auto offsets = [&]() -> const std::optional<wb::Domain>& {
        if (offsetRange) return *offsetRange;
        const wb::Domain fitting = offsetsForBall(s.cutDepth, R);
        const ValueComputes computes = computesWith(offset);
        offsetRange.emplace();
        std::optional<wb::Domain> computing;
        if (ofThePath) {
            const double a = sectionRadius(s.cutDepth, R);
            const double low = s.cutDepth > R ? a - R : 0.0, high = s.cutDepth > R ? a : 2.0 * a;
            computing = whereComputes(fitting, low, high, s.pathOffset, computes);
        } else if (!fitting.empty()) {
            computing = whereComputes(fitting, fitting.lowEnd(), fitting.highEnd(), s.pathOffset, computes);
            if (!computing) *offsetRange = fitting;
        }
        offsetsCompute = computing && !computing->empty();
        if (offsetsCompute) *offsetRange = computing;
        return *offsetRange;
    };
    // C4's range, for a fault of the path and for the equator's cut: the diameters whose path
    // computes with the other cells as they stand, where C4 lies outside them
    std::optional<std::optional<wb::Domain>> filletRange;
    const auto fillets = [&]() -> const std::optional<wb::Domain>& {
        if (filletRange) return *filletRange;
        filletRange.emplace();
        if (ofThePath || fitOnFillet) *filletRange = missedFilletDiameters(s, profile(), computesWith(filletStart));
        return *filletRange;
    };
    // The ball's radii: from half the depth (the depth within the ball's diameter) up to the largest
    // with which the end mill builds (the others of its numbers as they stand), those about the typed
    // one whose path computes
    const auto radii = [&]() -> std::optional<wb::Domain> {
        const std::optional<geometry::EndMillDimensions> numbers = endMillNumbers(column);
        if (!numbers) return std::nullopt;
        const auto builds = [&](double r) {
            geometry::EndMillDimensions d = *numbers;
            d.noseRadius = r;
            return r > 0.0 && geometry::endMillBuilds(d, geometry::TaperEndRule::Refuse);
        };
        if (!builds(R)) return std::nullopt;
        const double low = s.cutDepth / 2.0;
        const double high =
            builds(wb::kLargestInput) ? wb::kLargestInput : core::lastHolding(R, wb::kLargestInput, builds);
        if (!(low < high)) return std::nullopt;
        const wb::Domain rule = chamferB::kEndMill.noseRadius.domain.atLeastComputed(low).atMostComputed(high);
        const ValueComputes computes = computesWith(ball);
        return whereComputes(rule, low, high, R, [&](double r, Judged how) { return builds(r) && computes(r, how); });
    };
    // a cell of the column with the range found for it, where the typed value lies outside it
    const auto mending = [&](const wb::RowInput& input, int64_t inColumn, const std::optional<wb::Domain>& range,
                             double typed) -> std::optional<Mending> {
        if (!range || range->empty() || range->holds(typed)) return std::nullopt;
        return Mending{&input, inColumn, *range};
    };
    // The cells of the fault, in the table's order: the offset, the depth and the ball place the ball
    // against the flank, C4 where the fault lies on the fillet or at the flank's point on it. Every
    // one is named with its value, the ones that mend it alone with their ranges (so the cell typed is
    // named whichever it is).
    const std::string offsetCell = cell(chamferB::kPathOffsetRow), depthCell = cell(chamferB::kCutDepthRow);
    const std::string radiusCell = cell(chamferB::kEndMill.noseRadius.row);
    std::vector<std::string> ofTheFault;
    if (fault.fit != BallFit::TooDeep) ofTheFault.push_back(offsetCell);
    ofTheFault.insert(ofTheFault.end(), {depthCell, radiusCell});
    if (ofThePath || noFilletPath || fitOnFillet) ofTheFault.push_back(filletCell);
    const auto either = [&](const BallFault& f, const std::vector<Mending>& cells) {
        in.refuseEither(cells, f.cause, ofTheFault);
    };
    const auto refuse = [&](const BallFault& f, const Mending& m) { either(f, {m}); };

    const BallLever table[] = {
        {[&](const BallFault&) { return ofThePath || ofTheFit; }, offset,
         [&](const BallFault&, const BallLever::Change&) -> std::optional<Mending> {
             if (!offsets() || !offsetsCompute) return std::nullopt;
             return mending(chamferB::kPathOffset, column, offsets(), s.pathOffset);
         },
         refuse},
        {[&](const BallFault&) { return ofThePath || fault.kind == BallFault::Kind::Fit; }, depth,
         [&](const BallFault&, const BallLever::Change&) -> std::optional<Mending> {
             if (!depths() || !depthsCompute) return std::nullopt;
             return mending(chamferB::kCutDepth, column, depths(), s.cutDepth);
         },
         refuse},
        {[&](const BallFault&) { return ofThePath || fault.kind == BallFault::Kind::Fit; }, ball,
         [&](const BallFault&, const BallLever::Change&) -> std::optional<Mending> {
             return mending(chamferB::kEndMill.noseRadius, column, radii(), R);
         },
         refuse},
        {[&](const BallFault&) { return ofThePath || noFilletPath || fitOnFillet; }, filletStart,
         [&](const BallFault& f, const BallLever::Change& change) -> std::optional<Mending> {
             if (noFilletPath)
                 return mending(kFilletInput, chamferB::kFilletDiameterColumn,
                                filletDiametersWithAPath(s, *f.profile, computesWith(change)), s.filletDiameter);
             return mending(kFilletInput, chamferB::kFilletDiameterColumn, fillets(), s.filletDiameter);
         },
         refuse},
    };
    levers::blameAndRefuse<BallFault, BallDeburrState, Mending>(
        fault, table,
        [&](const BallFault& f) {
            if (noFilletPath) in.refuseTogether(ofTheFault, f.cause);
            if (f.fit == BallFit::TooDeep) {
                std::string cause = f.cause;
                if (depths()) cause += "この工具先端Rでは、セル" + depthCell + "は" + depths()->noun() + "です。";
                in.refuseTogether({depthCell, radiusCell}, cause);
            }
            if (!ofThePath) {
                std::string cause = f.cause;
                if (offsets())
                    cause += "この切込み深さと工具先端Rでは、セル" + offsetCell + "は" + offsets()->noun() + "です。";
                if (!fitOnFillet || !fillets()) in.refuseTogether({offsetCell, depthCell, radiusCell}, cause);
                in.refuseTogether({offsetCell, depthCell, radiusCell, filletCell},
                                  cause + "この工具先端Rでは、セル" + filletCell + "は" + fillets()->noun() + "です。");
            }
            in.refuseTogether({offsetCell, depthCell, radiusCell, filletCell}, f.cause);
        },
        either);
}

std::optional<Side> sideOf(int16_t column) {
    if (column == chamferB::kLeftColumn) return Side::Left;
    if (column == chamferB::kRightColumn) return Side::Right;
    return std::nullopt;
}

std::optional<wb::Domain> whereComputes(const wb::Domain& rule, double low, double high, double near,
                                        const std::function<bool(double, Judged)>& computes) {
    // each shown value judged once in each way: the halving's values are judged at the shown value
    // on the held side of them, so that it ends between two neighbouring shown values
    std::map<std::pair<double, Judged>, bool> judged;
    const auto at = [&](double value, Judged how = Judged::Moves) {
        const auto found = judged.find({value, how});
        if (found != judged.end()) return found->second;
        const bool ok = rule.holds(value) && computes(value, how);
        judged.emplace(std::pair{value, how}, ok);
        return ok;
    };
    // a bound as a refusal shows it (the shown value at or below it, at or above it)
    const auto shownUpperValue = [](double x) { return wb::Domain().atMostComputed(x).highEnd(); };
    const auto shownLowerValue = [](double x) { return wb::Domain().atLeastComputed(x).lowEnd(); };
    double shownStep = 1.0;
    for (int32_t k = 0; k < wb::kShownDecimals; ++k) shownStep /= 10.0;
    // the edge from `held` (whose moves hold) towards `beyond` (a value refused, or the rule's end),
    // `down` the direction back to held; beyond's side as a shown value
    const auto edge = [&](double held, double beyond, bool up) {
        const auto shown = [&](double x) { return up ? shownUpperValue(x) : shownLowerValue(x); };
        const auto pointsHold = [&](double x) { return at(shown(x), Judged::Points); };
        const auto movesHold = [&](double x) { return at(shown(x)); };
        const double byPoints = pointsHold(beyond) ? beyond : core::lastHolding(held, beyond, pointsHold);
        if (movesHold(byPoints)) return shown(byPoints);
        // back towards held by doubling steps to a value whose moves hold, then halved
        double refused = byPoints, step = shownStep;
        double back = byPoints;
        for (int32_t k = 0; k < core::kEdgeHalvings; ++k, step *= 2.0) {
            back = up ? std::max(held, byPoints - step) : std::min(held, byPoints + step);
            if (movesHold(back)) break;
            refused = back;
        }
        return shown(core::lastHolding(back, refused, movesHold));
    };
    // the rule's own ends as shown (an open end: the shown value next to it)
    double top = shownUpperValue(high), bottom = shownLowerValue(low);
    if (!rule.holds(top)) top -= shownStep;
    if (!rule.holds(bottom)) bottom += shownStep;
    constexpr int32_t kSamples = 8;
    std::array<double, kSamples + 1> samples{};
    for (int32_t i = 0; i <= kSamples; ++i) samples[static_cast<size_t>(i)] = low + (high - low) * i / kSamples;
    std::stable_sort(samples.begin(), samples.end(),
                     [&](double x, double y) { return std::fabs(x - near) < std::fabs(y - near); });
    for (const double x : samples) {
        double held = shownUpperValue(x);
        if (!rule.holds(held)) held = shownLowerValue(x);
        if (!at(held, Judged::Points) || !at(held)) continue;
        // a `near` that does not compute lies beyond the stretch: its edge on that side is
        // searched up to it
        const double above = near > held && near < top && !at(shownUpperValue(near)) ? near : top;
        const double below = near < held && near > bottom && !at(shownLowerValue(near)) ? near : bottom;
        wb::Domain d = rule;
        if (held < above && !at(shownUpperValue(above))) d = d.atMostComputed(edge(held, above, true));
        if (held > below && !at(shownLowerValue(below))) d = d.atLeastComputed(edge(held, below, false));
        return d;
    }
    return std::nullopt;
}

void showSavedListThenInput() {
    wb::Sheet saved = wb::sheet(layout::saved_data_list::kCodeName);
    saved.setVisible(true);
    saved.select();
    wb::sheet(chamferB::kCodeName).select();
}

}  // namespace detail

// ---- pipeline -------------------------------------------------------------------------------------

void calcBallDeburr(std::optional<Side> side) {
    auto& s = moduleState.get();
    s.abortFlag = 0;
    int16_t column = 0;  // no side: column 0, which the first cell read refuses
    if (side == Side::Left)
        column = chamferB::kLeftColumn;
    else if (side == Side::Right)
        column = chamferB::kRightColumn;

    readGearData();
    readBallDeburrInput(column);
    if (s.abortFlag == -1) return;
    readBallDeburrTool(column);
    if (s.abortFlag == -1) return;
    requireStartWithinTip(column);
    checkBallPath(column);
    if (s.abortFlag == -1) return;
    checkPathPitch(column);
    const Points flank = flankPathPoints();
    if (s.abortFlag == -1) return;
    // The fillet follows the generated profile: it must be the one of the gear and hob as they stand.
    if (!HobGenerationProfile::profileMatchesSheet()) {
        wb::refuse(s.abortFlag, {detail::kMsgStaleProfile, detail::kMsgStaleProfileAsk, detail::kStopProcessing},
                   host::kOkOnly | host::kCritical);
        return;
    }
    // the generated profile read once, for the fillet part, its checks and the judgement of the moves
    const GeneratedProfile profile = readGeneratedProfile();
    const geometry::reach::Judge judge = sideJudge(side, profile);
    bool filletHeld = false;
    const Points fillet = checkedFilletPathPoints(side, column, profile, judge, &filletHeld);
    if (s.abortFlag == -1) return;
    const Points path = joinPaths(flank, fillet);
    const Points machine = toMachineAxes(side, path);
    checkPathMoves(side, column, machine, profile, judge, filletHeld);
    if (s.abortFlag == -1) return;
    const Points plane = toPlanePoints(machine);
    const Points outlines = endMillOutlines(machine);
    const Points circles = ballCircles(machine);

    wb::setScreenUpdating(false);
    clearBallDeburr(side);
    writeBallDeburr(side, machine, plane, outlines, circles);
    wb::setScreenUpdating(true);
    markDone(side);
    detail::showSavedListThenInput();
}

void readGearData() {
    auto& s = moduleState.get();
    // The gear of the gear/hob sheet first: one that cannot exist is refused by its cells; the
    // one that the check passed is the one computed with.
    const formulas::GearCells::SheetGear read = formulas::GearCells::readCheckedGear();
    s.deburrGear = read.gear;
    s.outsideDiameter = read.tipDiameter;
}

void readBallDeburrInput(int16_t column) {
    auto& s = moduleState.get();
    const wb::InputReader in(wb::sheet(chamferB::kCodeName), chamferB::kSheetLabel);
    s.machiningFlag = in.sheet().text(chamferB::kMachiningRow, column);
    s.tiltAngle = in.number(chamferB::kTiltAngle, column);
    s.axisMode = layout::parseAxisMode(in.sheet().text(chamferB::kAxisModeRow, column));
    s.pathOffset = in.number(chamferB::kPathOffset, column);
    s.cutDepth = in.number(chamferB::kCutDepth, column);
    s.startDiameter = in.number(chamferB::kStartDiameter, column);
    s.pathPitch = in.number(chamferB::kPathPitch, column);
    s.filletDiameter = in.number(chamferB::kFilletDiameterInput);

    if (std::fabs(core::checked(s.startDiameter - s.filletDiameter)) <= kDiameterTolerance)
        s.startDiameter = s.filletDiameter;
    const double baseDiameter = detail::need(s.deburrGear).baseDiameter();
    if (s.filletDiameter > s.startDiameter || baseDiameter > s.startDiameter) refuseStart(column);
    // The fillet part starts on the fillet start diameter, which has no involute point inside the
    // base circle: refused by its cell, with the diameters from the base circle's.
    if (baseDiameter > s.filletDiameter)
        in.refuse(chamferB::kFilletDiameterInput, chamferB::kFilletDiameterInput.domain.atLeastComputed(baseDiameter),
                  "は基礎円径" + shown(baseDiameter) + "より小さく、フィレット部の工具経路が求まりません。");
    // A text that names no axis mode would give a machine block of zeros, which the NC program
    // would take as a path: refused by its cell, with the words it may hold.
    if (!s.axisMode) in.choice(chamferB::kAxisModeInput, column);
}

void checkBallPath(int16_t column) {
    auto& s = moduleState.get();
    const BallFit fit = ballFit(flankAtFilletStart(s), s.pathOffset, s.cutDepth, detail::need(s.deburrTool).tipRadius);
    if (fit == BallFit::Holds) return;
    // The ball's section at the end face needs a cut no deeper than the ball's diameter; below the
    // face the ball's equator cuts the flank R − a deeper than the section at the face, which the
    // offset sets; the offset's room depends on the depth and the ball (detail::refuseByLevers).
    std::string cause;
    if (fit == BallFit::TooDeep)
        cause = "では切込み深さが工具先端Rの2倍を超えています。";
    else if (fit == BallFit::OffFlank)
        cause = "ではボールが歯面に届きません。";
    else if (fit == BallFit::CentreInTooth)
        cause = "では端面より下にあるボールの中心が歯に入ります。";
    else if (fit == BallFit::EquatorTooDeep)
        cause = "では端面より下でボールが歯面を削り過ぎます。";
    else
        cause = "では端面でのボールの断面が歯の縁に届きません。";
    detail::refuseByLevers({detail::BallFault::Kind::Fit, fit, cause, nullptr}, column);
}

void readBallDeburrTool(int16_t column) {
    const wb::InputReader in(wb::sheet(chamferB::kCodeName), chamferB::kSheetLabel);
    const layout::EndMillCells t = layout::readEndMill(in, chamferB::kEndMill, column);
    // a refused end mill stops the drawing
    const wb::InputReader drawing(in.sheet(), chamferB::kSheetLabel, core::kStopDrawing);
    moduleState->deburrTool = requireEndMill(drawing, chamferB::kEndMill, column,
                                             {t.noseRadius, t.tipDiameter, t.taperAngle, t.fluteLength, t.toolLength,
                                              t.shoulderAngle, t.shankDiameter, t.holderDiameter},
                                             geometry::TaperEndRule::Refuse);
}

void buildEndMillTool(double R, double D, double theta, double Lf, double Lt, double alpha, double Ds, double Dh) {
    const geometry::EndMillDimensions dims{R, D, theta, Lf, Lt, alpha, Ds, Dh};
    auto tool = geometry::checkAndMakeEndMill(dims, geometry::TaperEndRule::Refuse);
    if (!tool) {
        moduleState->abortFlag = -1;
        return;
    }
    moduleState->deburrTool = std::move(tool);
}

void markDone(std::optional<Side> side) { layout::make_program::markDone(doneMarkOf(side)); }

void clearDoneMark(std::optional<Side> side) { layout::make_program::clearDone(doneMarkOf(side)); }

}  // namespace zel::paths::BallDeburr
