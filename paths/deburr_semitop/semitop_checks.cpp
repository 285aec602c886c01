// SemiTopCalc: the check stage. Every input of the semitopping checked against the gear, the hob
// and the end mill's other cells before the sheets are unprotected: the finished gear and the gear
// with the stock left on, the end mill's eight cells against each other, the three checks of the
// chamfer against the gear that keep their own words, the chamfer diameter against the base circles
// met on it and the least diameter where the hob's chamfer starts, the taper against the chamfer's
// base helix, the used length against the end mill's straight flank and the end mill where its row
// puts it against the gear. A refusal names the cell that mends it, its domain narrowed by the
// condition (its edge found by halving where no formula gives it), or the cells together where no
// value of one of them does; the chamfer's own checks and the end mill's position by the
// semitopping's levers, every cell that mends them with the values of it that compute.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/edge_search.hpp"
#include "core/messages.hpp"
#include "formulas/gear_cells.hpp"
#include "geometry/gear_checks.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "geometry/hob_data.hpp"
#include "geometry/tip_chamfer_reach.hpp"
#include "geometry/tool_end_mill.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/semitop_generation.hpp"
#include "paths/flank_chamfer/end_mill_cells.hpp"
#include "paths/flank_chamfer/levers.hpp"
#include "paths/deburr_semitop/semitop_calc.hpp"
#include "paths/deburr_semitop/semitop_detail.hpp"

namespace zel::paths::SemiTopCalc {

namespace {

using core::kStopCalculation;
using core::kStopTipChamferDrawing;
namespace semi = layout::semitop_generation;

constexpr const char* kChamferAboveOutside = "面取り発生径が外径より大きいです。";
constexpr const char* kChamferBelowRoot = "面取り発生径が歯底径より小さいです。";
constexpr const char* kChamferAngleTooSmall = "面取り圧力角がホブ圧力角より小さいです。";
constexpr std::string_view kUsedLengthTooLong = "工具の使用長さが長すぎます";
constexpr std::string_view kNoGear = "では歯車が成り立ちません。";
// One unit of the last decimal a refusal shows.
constexpr double kShownDigit = 1e-4;
static_assert(wb::kShownDecimals == 4);

// The reader that refuses a check's cells. A refusal of a check leaves the three sheets protected,
// whatever the sheet button found them: the sheets are protected before the reader is made.
wb::InputReader reader(std::string_view closing = kStopCalculation) {
    protectSemiTopSheets();
    return wb::InputReader(wb::sheet(semi::kCodeName), semi::kSheetLabel, closing);
}
std::string address(int64_t row) { return wb::cellAddress(row, state().inputColumn); }
// A cell of the input column refused against the domain the gear or the end mill narrows it to;
// where that domain holds nothing, the cell alone (the cause tells the conflict).
[[noreturn]] void refuseCell(const wb::RowInput& input, const wb::Domain& narrowed, const std::string& cause,
                             std::string_view closing = kStopCalculation) {
    if (narrowed.empty()) reader(closing).refuseTogether({address(input.row)}, cause);
    reader(closing).refuse(input, state().inputColumn, narrowed, cause);
}
// A number as a cause quotes it: as the cell would show it, 「25.6589」.
std::string quoted(double x) { return "「" + core::toText(core::Variant(x)) + "」"; }
// A number as a cause quotes it, to the decimals a refusal shows: 「25.6589」.
std::string shownRounded(double x) {
    const double scale = std::pow(10.0, wb::kShownDecimals);
    return quoted(std::round(x * scale) / scale + 0.0);
}
// A cell of the input column as a cause names it, with its value: （セルC24「0.2」）.
std::string named(int64_t row) {
    const int16_t column = state().inputColumn;
    return "（セル" + address(row) + "「" + core::toText(wb::sheet(semi::kCodeName).cell(row, column)) + "」）";
}

// The chamfer diameters whose chamfer height the hob has lie from a least one up to the outside
// diameter: that least one, halved down between a diameter without a chamfer height (`without`)
// and the outside diameter `da` to a width far below the shown digits. The outside diameter
// itself where it has none either (no diameter then has one).
double leastGeneratedChamferDiameter(const geometry::HobData& hob, double z, double beta, double xn, double without,
                                     double da) {
    const auto has = [&](double d) {
        return hob.chamferHeightForDiameter(z, beta, xn, d) != geometry::HobData::kNoSolution;
    };
    if (!has(da)) return da;
    return core::lastHolding(da, without, has);
}

// ---- the end mill where its row puts it -----------------------------------------------------------

// The end mill as the judgement takes it, made anew only where its numbers change (or its slices
// are first asked for).
std::shared_ptr<const SemiTopState::JudgedEndMill> judgedEndMill(const geometry::ToolShape& tool, bool helical) {
    namespace reach = geometry::reach;
    auto& s = state();
    const double width = tool.virtualTipWidth();
    const auto& kept = s.judgedEndMill;
    if (kept && kept->noseRadius == tool.tipRadius && kept->tipWidth == width && kept->taper == tool.flankAngle &&
        kept->flutes == tool.usableLength && (!helical || !kept->levels.empty()))
        return kept;
    auto made = std::make_shared<SemiTopState::JudgedEndMill>();
    made->noseRadius = tool.tipRadius;
    made->tipWidth = width;
    made->taper = tool.flankAngle;
    made->flutes = tool.usableLength;
    made->balls = reach::radialEndMill(tool.tipRadius, width, tool.flankAngle, tool.usableLength);
    for (const reach::Ball& b : made->balls) made->widest = std::max(made->widest, b.radius);
    if (helical) made->levels = reach::atLevels(made->balls, -(made->widest + 1.0), reach::kNoWidth);
    s.judgedEndMill = made;
    return made;
}

// The end mill's balls `balls` (of `mill`) as they stand over a coordinate row turned by `degrees`
// about the gear axis: the end mill's axis runs along the row's radius, so its balls turn with the
// row (X towards Y, as the row's X and Y turn); the balls themselves, shared, for a row not turned.
std::shared_ptr<const geometry::reach::Tool> turnedWithTheRow(
    const std::shared_ptr<const SemiTopState::JudgedEndMill>& mill, const geometry::reach::Tool& balls,
    int16_t degrees) {
    if (degrees == 0) return std::shared_ptr<const geometry::reach::Tool>(mill, &balls);
    const double phi = degrees * core::PI / 180.0;
    const double c = core::checkedCos(phi), s = core::checkedSin(phi);
    auto turned = std::make_shared<geometry::reach::Tool>(balls);
    for (geometry::reach::Ball& b : *turned) {
        const double x = b.x, y = b.y;
        b.x = core::checked(x * c - y * s);
        b.y = core::checked(x * s + y * c);
    }
    return turned;
}

// The laid rows judged as a table (judgedRows), laid first as the run turns them: the first move
// that fails; the table kept as the one the checks judged.
std::optional<geometry::reach::TableFault> placedFault() {
    placeSemiTopTool(state().rotationAngle);
    auto& s = state();
    s.judgedTable = judgedRows();
    return geometry::reach::judgeTable(s.judgedTable->moves);
}
// What the end mill cuts on the move at fault, as its judge takes it.
geometry::reach::TipChamferReach reachAtFault(const JudgedRows& table, const geometry::reach::TableFault& fault) {
    const geometry::reach::TableMove& move = table.moves[fault.index];
    return static_cast<const geometry::reach::TipChamferJudge&>(*move.judge).reach(move.from, move.to);
}

// The values spread evenly over the span a cell's stretch is sought in, less one, among which the
// stretch of values that holds about a refused one is sought, and the width below which a stretch's
// edges are found to far below the shown digit (two bounds within a shown digit of each other are
// shown with more decimals).
constexpr int32_t kStretchSamples = 3;
constexpr double kStretchEdgeWidth = kShownDigit * 1e-4;
constexpr double kWiderThanShown = 10.0 * kShownDigit;

// The stretch of values within `lo` to `hi` about the refused value `typed` (never taken itself) at
// which `holds` holds: from the typed value taken into the span where that holds, else from the
// nearest that holds of kStretchSamples + 1 spread evenly over the span (tried nearest first), down
// and up to where it stops holding among them, each edge halved between the last that holds and the
// next that does not until it is shown as the value that holds (core::lastHoldingAsShown: a quoted
// end computes, the next shown digit does not; a stretch narrower than a thousandth to far below the
// shown digit). None where none holds. A condition dear to take is taken as few times as that needs.
template <class Holds>
std::optional<std::pair<double, double>> heldAbout(double lo, double hi, double typed, const Holds& holds) {
    constexpr int32_t n = kStretchSamples;
    const auto at = [&](int32_t k) { return k == n ? hi : lo + (hi - lo) * k / n; };
    const double t = std::clamp(typed, lo, hi);
    // where the stretch starts (a sample, or t at an end of the span), the next value towards t
    // known to fail (t itself where the stretch starts there), and the way away from t
    int32_t index = t == lo ? 0 : n;
    double start = t, failing = t;
    if (t == typed || !holds(t)) {
        std::array<int32_t, n + 1> order{};
        for (int32_t k = 0; k <= n; ++k) order[k] = k;
        std::stable_sort(order.begin(), order.end(),
                         [&](int32_t a, int32_t b) { return std::fabs(at(a) - t) < std::fabs(at(b) - t); });
        const auto found =
            std::find_if(order.begin(), order.end(), [&](int32_t k) { return at(k) != t && holds(at(k)); });
        if (found == order.end()) return std::nullopt;
        index = *found;
        start = at(index);
        // the sample next to it towards t, where it lies between them, was tried before it and failed
        const int32_t towards = start > t ? index - 1 : index + 1;
        const bool between = towards >= 0 && towards <= n && (start > t ? at(towards) > t : at(towards) < t);
        failing = between ? at(towards) : t;
    }
    const int32_t away = start != t ? (start > t ? 1 : -1) : (t == lo ? 1 : -1);
    const auto edge = [&](double held, double refused, double width) {
        if (width > 0.0) return core::lastHolding(held, refused, holds, width);
        return refused < held ? core::lastHoldingAsShown(held, refused, holds, wb::shownLowerBound)
                              : core::lastHoldingAsShown(held, refused, holds, wb::shownUpperBound);
    };
    // the far end: the samples away from t while they hold, then the edge to the first that fails
    double far = start;
    std::optional<double> farRefused;
    for (int32_t k = index + away; k >= 0 && k <= n; k += away) {
        if (!holds(at(k))) {
            farRefused = at(k);
            break;
        }
        far = at(k);
    }
    const std::optional<double> nearRefused = start != t ? std::optional<double>(failing) : std::nullopt;
    const auto ends = [&](double width) {
        const double near = nearRefused ? edge(start, *nearRefused, width) : start;
        const double farEnd = farRefused ? edge(far, *farRefused, width) : far;
        return std::pair{std::min(near, farEnd), std::max(near, farEnd)};
    };
    const std::pair<double, double> shown = ends(0.0);
    if (shown.second - shown.first >= kWiderThanShown) return shown;
    return ends(kStretchEdgeWidth);
}

// ---- the checks of the chamfer, silent --------------------------------------------------------------

// The checks of the chamfer in the order they run, and what each needs for its refusal.
enum class Check : uint8_t {
    Holds,
    AboveOutside,     // dc > da
    BelowRoot,        // df >= dc
    AngleTooSmall,    // αn >= αC
    NoChamferPoint,   // dc inside a base circle met on it, or where the hob's chamfer cannot start
    TaperTooWide,     // the taper against the chamfer's base helix
    NoStraightFlank,  // the tip round above the flutes
    LengthOffFlank,   // the used length off the straight flank
    Placed,           // the end mill where the row puts it cuts what it may not
};
struct ChamferChecks {
    Check failed = Check::Holds;
    double df = 0, leastDc = 0, baseHelixDeg = 0, roundHeight = 0;
    bool outsideBaseCircles = false;
    std::optional<wb::Domain> tapers, lengths;
    std::optional<geometry::reach::TableFault> placed;
};

// The checks of the chamfer against the gear and the end mill with the inputs as the state holds
// them, without a word: the first that fails, with what its refusal needs. Sets the root diameter
// and the hob's chamfer height as the run takes them, and, where the checks before it pass, lays
// and judges the row (placedFault). A computation that has no number (a tip point the chamfer's
// line misses) is the run-time error it is.
ChamferChecks chamferChecks() {
    auto& s = state();
    const geometry::GearData& gear = detail::need(s.semitopGear);
    geometry::HobData& hob = detail::need(s.semitopHob);
    const double z = gear.teeth;
    const double beta = gear.helixAngle;
    ChamferChecks c;

    // The root diameter of the cutting-state gear.
    const double xn = gear.normalProfileShift();
    const double df = hob.rootDiameter(z, beta, xn);
    s.rootCircleDiameter = df;
    c.df = df;

    // The checks that keep their own words.
    const double dc = s.chamferDiameter;
    const double da = s.outsideDiameter;
    const double alphaC = s.chamferPressureAngle;
    const auto failing = [&c](Check check) {
        c.failed = check;
        return c;
    };
    if (dc > da) return failing(Check::AboveOutside);
    if (df >= dc) return failing(Check::BelowRoot);
    if (gear.normalPressureAngle >= alphaC) return failing(Check::AngleTooSmall);

    // The chamfer diameter: on or outside the base circles of the involutes met on it (the gear's
    // flank, the hob chamfer's and the chamfer's, whose point on dc the tool position is), and from
    // the least diameter where the hob's chamfer can start generating. Both bounds make one
    // domain, so that the diameter its refusal quotes computes.
    const auto baseDiameterAt = [&gear](double pressureAngle) {
        geometry::GearData g = gear;
        g.thicknessKind = geometry::GearData::kKindNormalShift;
        g.thicknessValue = 0;
        g.normalPressureAngle = pressureAngle;
        return g.baseDiameter();
    };
    c.leastDc = std::max({gear.baseDiameter(), baseDiameterAt(hob.chamferAngle), baseDiameterAt(alphaC)});
    c.outsideBaseCircles = semi::kChamferDiameter.domain.atLeastComputed(c.leastDc).atMostComputed(da).holds(dc);
    hob.chamferHeight =
        c.outsideBaseCircles ? hob.chamferHeightForDiameter(z, beta, xn, dc) : geometry::HobData::kNoSolution;
    if (hob.chamferHeight == geometry::HobData::kNoSolution) return failing(Check::NoChamferPoint);

    // The chamfer gear's base cylinder described with the end mill's flank angle: its base helix
    // βb, leaned by the flank angle θ, has the helix angle arcsin(sin βb / cos θ), none where
    // sin βb reaches cos θ (a helical gear and a wide taper). Either hand of helix: the lean
    // depends on the size of the base helix angle, not its sign.
    const geometry::ToolShape& tool = detail::need(s.semitopTool);
    const double theta = tool.flankAngle;
    const double baseHelix =
        core::checkedAtan(core::checked(core::checkedTan(geometry::gtm::radians(beta)) *
                                        core::checkedCos(geometry::gtm::transversePressureAngle(alphaC, beta))));
    const double leaned = core::div(core::checkedSin(baseHelix), core::checkedCos(geometry::gtm::radians(theta)));
    c.baseHelixDeg = std::fabs(baseHelix * 180.0 / core::PI);
    c.tapers = semi::kEndMill.taperAngle.domain.atMostComputed(90.0 - c.baseHelixDeg, wb::Domain::Computed::Open);
    if (!c.tapers->holds(theta) || !(leaned * leaned < 1.0)) return failing(Check::TaperTooWide);

    // The used length must lie on the flutes, and on the straight flank: the half width
    // L · tan θ + tip width / 2 is the straight flank's; below the height of the tip round the end
    // mill touches with its round, narrower than that.
    c.roundHeight = tool.tipRoundHeight();
    c.lengths = semi::kToolUsedLength.domain.atLeastComputed(c.roundHeight).atMostComputed(tool.usableLength);
    if (c.lengths->empty()) return failing(Check::NoStraightFlank);
    if (!c.lengths->holds(s.toolUsedLength)) return failing(Check::LengthOffFlank);

    c.placed = placedFault();
    if (c.placed) return failing(Check::Placed);
    return c;
}

// Whether every check of the chamfer passes with the inputs as the state holds them (a computation
// without a number fails).
bool chamferComputes() {
    try {
        return chamferChecks().failed == Check::Holds;
    } catch (const core::RuntimeError&) {
        return false;
    }
}

// The inputs the levers change and what the checks compute from them, put back as they were when
// it ends (the levers' searches leave the state as the refused run read it).
class KeptChecks {
public:
    KeptChecks()
        : s_(state()),
          hob_(detail::need(s_.semitopHob)),
          dc_(s_.chamferDiameter),
          alphaC_(s_.chamferPressureAngle),
          length_(s_.toolUsedLength),
          df_(s_.rootCircleDiameter),
          lean_(s_.leanAngle),
          tilt_(s_.outlineTilt),
          hobAngle_(hob_.chamferAngle),
          hobHeight_(hob_.chamferHeight),
          point_(s_.chamferPoint),
          row_(s_.semitopCoordinates),
          tool_(s_.semitopTool),
          mill_(s_.judgedEndMill),
          table_(s_.judgedTable) {}
    KeptChecks(const KeptChecks&) = delete;
    KeptChecks& operator=(const KeptChecks&) = delete;
    ~KeptChecks() {
        s_.chamferDiameter = dc_;
        s_.chamferPressureAngle = alphaC_;
        s_.toolUsedLength = length_;
        s_.rootCircleDiameter = df_;
        s_.leanAngle = lean_;
        s_.outlineTilt = tilt_;
        hob_.chamferAngle = hobAngle_;
        hob_.chamferHeight = hobHeight_;
        s_.chamferPoint = point_;
        s_.semitopCoordinates = row_;
        s_.semitopTool = tool_;
        s_.judgedEndMill = mill_;
        s_.judgedTable = table_;
    }

private:
    SemiTopState& s_;
    geometry::HobData& hob_;
    double dc_, alphaC_, length_, df_, lean_, tilt_, hobAngle_, hobHeight_;
    core::Array2D<double> point_, row_;
    std::shared_ptr<geometry::ToolShape> tool_;
    std::shared_ptr<const SemiTopState::JudgedEndMill> mill_;
    std::shared_ptr<const JudgedRows> table_;
};

// The used lengths refused with `cause`, read as the checks left them (off the straight flank
// `lengths`): the stretch about the typed one with which every check passes, or where none does
// the cells that place the end mill together.
[[noreturn]] void refuseUsedLength(const wb::Domain& lengths, const std::string& cause,
                                   std::string_view closing = kStopCalculation) {
    std::optional<std::pair<double, double>> held;
    {
        auto& s = state();
        const KeptChecks kept;
        held = heldAbout(lengths.lowEnd(), lengths.highEnd(), s.toolUsedLength, [&](double l) {
            s.toolUsedLength = l;
            return chamferComputes();
        });
    }
    if (!held)
        reader(closing).refuseTogether({address(semi::kChamferDiameterRow), address(semi::kChamferPressureAngleRow),
                                        address(semi::kToolUsedLengthRow), address(semi::kNoseRadiusRow),
                                        address(semi::kTipDiameterRow), address(semi::kTaperAngleRow)},
                                       cause);
    refuseCell(semi::kToolUsedLength, lengths.atLeastComputed(held->first).atMostComputed(held->second), cause,
               closing);
}

// The cause of a refused position: what the end mill cuts and how deep.
std::string placedCause(const geometry::reach::TipChamferReach& r) {
    if (r.untouched > geometry::reach::kUntouchedAllowance)
        return "では、工具が面取りしない歯面に" + shownRounded(r.untouched) + "mm切り込みます。";
    return "では、工具が面取りの線より" + shownRounded(r.pastChamfer) + "mm深く切り込みます。";
}

// ---- the levers of the chamfer ------------------------------------------------------------------------

// What the chamfer's checks found wrong, as its levers take it: the check, and the cause that follows
// the value of a cell that mends it.
struct ChamferFault {
    Check check;
    std::string cause;
};
using Mending = wb::InputReader::Mending;
using ChamferLever = levers::Lever<ChamferFault, SemiTopState, Mending>;

// A check of the chamfer that keeps its own words, or the end mill where the row puts it, blamed on
// the semitopping's lever table, in the sheet's order:
// - the chamfer diameter C18 (above the outside diameter, not above the root diameter, the
//   placement): between the root and the outside diameter;
// - the chamfer pressure angle C19 (not above the gear's), the hob's chamfer angle with it where
//   that is the same cell: between the gear's pressure angle and 90°. Not for the placement: the
//   angle is the hob's, which the end mill is placed to follow, and a search of its whole span on
//   a helical gear costs more than a refusal may (it is named with the cells together);
// - the used length C20 (the placement): on the end mill's straight flank;
// - the taper angle C26 (the placement): from 0 to below what the chamfer's base helix leaves.
// Each search walks its cell's span for the stretch of values about the typed one with which every
// check passes (heldAbout of chamferComputes), the state put back after. Every lever whose search
// finds values is named with them, one alone or several together, so that whichever of them was
// typed is named; where none does, the cells that place the end mill together
// (levers::blameAndRefuse). A check that keeps its own words opens the box with them.
[[noreturn]] void blameOnLevers(const ChamferChecks& c) {
    auto& s = state();
    const int64_t column = s.inputColumn;
    const double da = s.outsideDiameter;
    const double alphaN = detail::need(s.semitopGear).normalPressureAngle;
    ChamferFault fault{c.failed, {}};
    std::string together;
    std::string_view heading;
    switch (c.failed) {
        case Check::AboveOutside:
            heading = kChamferAboveOutside;
            fault.cause = "は外径" + quoted(da) + "を超えています。";
            together = "では、外径" + quoted(da) + "以下のどの面取り発生径でも計算が成り立ちません。";
            break;
        case Check::BelowRoot:
            heading = kChamferBelowRoot;
            fault.cause = "は歯底径" + shownRounded(c.df) + "以下です。";
            together = "では、歯底径" + shownRounded(c.df) + "より大きいどの面取り発生径でも計算が成り立ちません。";
            break;
        case Check::AngleTooSmall:
            heading = kChamferAngleTooSmall;
            fault.cause = "はホブ圧力角" + quoted(alphaN) + "以下です。";
            together = "では、ホブ圧力角" + quoted(alphaN) + "より大きいどの面取り圧力角でも計算が成り立ちません。";
            break;
        default: fault.cause = together = placedCause(reachAtFault(*s.judgedTable, *c.placed)); break;
    }
    const wb::InputReader in = heading.empty() ? reader() : reader().headed(heading);

    // the values of `input` within `lo` to `hi` about its typed value `typed` with which every check
    // passes, its domain narrowed to them; none where none does, or where they would hold the typed one
    const auto stretch = [&](const wb::RowInput& input, double lo, double hi, double typed,
                             const ChamferLever::Change& change) -> std::optional<Mending> {
        if (!(lo < hi)) return std::nullopt;
        std::optional<std::pair<double, double>> held;
        {
            const KeptChecks kept;
            held = heldAbout(lo, hi, typed, [&](double v) {
                change(s, v);
                return chamferComputes();
            });
        }
        if (!held) return std::nullopt;
        const wb::Domain narrowed = input.domain.atLeastComputed(held->first).atMostComputed(held->second);
        if (narrowed.empty() || narrowed.holds(typed)) return std::nullopt;
        return Mending{&input, column, narrowed};
    };
    const auto refuse = [&in](const ChamferFault& f, const Mending& m) {
        in.refuse(*m.input, m.column, m.narrowed, f.cause);
    };
    const auto mendsPlaced = [](const ChamferFault& f) { return f.check == Check::Placed; };
    // in column C the chamfer pressure angle is the hob's chamfer angle C19
    const host::CellRange hobAngleCell = wb::parseRange(semi::kHobChamferAngle);
    const bool hobAngleToo = hobAngleCell.row1 == semi::kChamferPressureAngleRow && hobAngleCell.column1 == column;
    const ChamferLever table[] = {
        {[](const ChamferFault& f) {
             return f.check == Check::AboveOutside || f.check == Check::BelowRoot || f.check == Check::Placed;
         },
         [](SemiTopState& st, double v) { st.chamferDiameter = v; },
         [&](const ChamferFault&, const ChamferLever::Change& change) {
             return stretch(semi::kChamferDiameter, c.df, da, s.chamferDiameter, change);
         },
         refuse},
        {[](const ChamferFault& f) { return f.check == Check::AngleTooSmall; },
         [hobAngleToo](SemiTopState& st, double v) {
             st.chamferPressureAngle = v;
             if (hobAngleToo) detail::need(st.semitopHob).chamferAngle = v;
         },
         [&](const ChamferFault&, const ChamferLever::Change& change) {
             return stretch(semi::kChamferPressureAngle, alphaN, std::nextafter(90.0, 0.0), s.chamferPressureAngle,
                            change);
         },
         refuse},
        {mendsPlaced, [](SemiTopState& st, double v) { st.toolUsedLength = v; },
         [&](const ChamferFault&, const ChamferLever::Change& change) {
             return stretch(semi::kToolUsedLength, c.lengths->lowEnd(), c.lengths->highEnd(), s.toolUsedLength, change);
         },
         refuse},
        // an end mill that does not build is none (its checks then fail)
        {mendsPlaced,
         [](SemiTopState& st, double v) {
             geometry::EndMillDimensions d = st.endMillNumbers;
             d.taperAngle = v;
             st.semitopTool =
                 geometry::endMillBuilds(d, geometry::TaperEndRule::Refuse) ? geometry::makeEndMillShape(d) : nullptr;
         },
         [&](const ChamferFault&, const ChamferLever::Change& change) {
             return stretch(semi::kEndMill.taperAngle, 0.0, std::nextafter(90.0 - c.baseHelixDeg, 0.0),
                            s.endMillNumbers.taperAngle, change);
         },
         refuse},
    };
    levers::blameAndRefuse<ChamferFault, SemiTopState, Mending>(
        fault, table,
        [&](const ChamferFault&) {
            in.refuseTogether({address(semi::kChamferDiameterRow), address(semi::kChamferPressureAngleRow),
                               address(semi::kToolUsedLengthRow), address(semi::kNoseRadiusRow),
                               address(semi::kTipDiameterRow), address(semi::kTaperAngleRow)},
                              together);
        },
        [&](const ChamferFault& f, const std::vector<Mending>& cells) { in.refuseEither(cells, f.cause, f.cause); });
}

}  // namespace

// ---- the gears -------------------------------------------------------------------------------------

double detail::requireSemiTopGears() {
    const auto& s = state();
    const geometry::GearData& gear = detail::need(s.semitopGear);
    const int64_t column = s.inputColumn;
    const auto gearOf = [&gear](double xn) {
        geometry::GearData g = gear;
        g.thicknessKind = geometry::GearData::kKindNormalShift;
        g.thicknessValue = xn;
        return g;
    };
    const auto check = [&](double xn) { return geometry::checkGear(gearOf(xn), s.outsideDiameter, s.rack); };

    // The finished gear: a profile shift between the least and the largest that make a gear, found
    // from the gear/hob sheet's own, which makes one.
    const double finished = s.finishedProfileShift;
    const geometry::GearCheck finishedCheck = check(finished);
    if (!finishedCheck.passed()) {
        const std::string cause = std::string(kNoGear) + formulas::GearCells::gearFaultText(finishedCheck);
        const auto makes = [&](double xn) { return check(xn).passed(); };
        const double held = s.sheetProfileShift;
        const wb::InputReader in = reader();
        if (!makes(held)) in.refuseTogether({address(semi::kFinishedProfileShiftRow)}, cause);
        wb::Domain shifts = semi::kFinishedProfileShift.domain;
        if (!makes(-wb::kLargestInput))
            shifts = shifts.atLeastComputed(core::lastHolding(held, -wb::kLargestInput, makes));
        if (!makes(wb::kLargestInput))
            shifts = shifts.atMostComputed(core::lastHolding(held, wb::kLargestInput, makes));
        in.refuse(semi::kFinishedProfileShift, column, shifts, cause);
    }

    // The gear with the stock left on: its profile shift grows with the stock from the finished
    // one, which makes a gear.
    const geometry::GearData finishedGear = gearOf(finished);
    const auto stockCheck = [&](double stock) { return check(detail::cuttingProfileShift(finishedGear, stock)); };
    const double cutting = detail::cuttingProfileShift(finishedGear, s.stockPerFlank);
    const geometry::GearCheck stocked = check(cutting);
    if (stocked.passed()) return cutting;
    const std::string cause = std::string(kNoGear) + formulas::GearCells::gearFaultText(stocked);
    const auto makes = [&](double stock) { return stockCheck(stock).passed(); };
    const wb::InputReader in = reader();
    if (!makes(0.0))
        in.refuseTogether({address(semi::kFinishedProfileShiftRow), address(semi::kStockPerFlankRow)}, cause);
    in.refuse(semi::kStockPerFlank, column,
              semi::kStockPerFlank.domain.atMostComputed(core::lastHolding(0.0, s.stockPerFlank, makes)), cause);
}

// ---- the end mill ------------------------------------------------------------------------------------

std::shared_ptr<geometry::ToolShape> detail::requireSemiTopEndMill(const geometry::EndMillDimensions& d) {
    if (geometry::endMillBuilds(d, geometry::TaperEndRule::Refuse)) return geometry::makeEndMillShape(d);
    // a range quoted for the end mill's cells keeps the used length on its straight flank
    const double used = state().toolUsedLength;
    const auto usedOnFlank = [used](const geometry::EndMillDimensions& t) {
        return geometry::gtm::tipRoundHeight(t.taperAngle, t.noseRadius) <= used && used <= t.fluteLength;
    };
    return requireEndMill(reader(core::kStopDrawing), semi::kEndMill, state().inputColumn, d,
                          geometry::TaperEndRule::Refuse, usedOnFlank);
}

// ---- the chamfer against the gear and the end mill --------------------------------------------------

void checkSemiTopGeometry() {
    auto& s = state();
    const ChamferChecks c = chamferChecks();
    // the placement that holds is the run's own: kept for it
    s.placedForRun = c.failed == Check::Holds;
    switch (c.failed) {
        case Check::Holds: return;
        case Check::AboveOutside:
        case Check::BelowRoot:
        case Check::AngleTooSmall:
        case Check::Placed: blameOnLevers(c);
        case Check::NoChamferPoint: {
            const geometry::GearData& gear = detail::need(s.semitopGear);
            const double xn = gear.normalProfileShift(), da = s.outsideDiameter;
            const double least =
                std::max(c.leastDc, leastGeneratedChamferDiameter(detail::need(s.semitopHob), gear.teeth,
                                                                  gear.helixAngle, xn, c.leastDc, da));
            refuseCell(semi::kChamferDiameter, semi::kChamferDiameter.domain.atLeastComputed(least).atMostComputed(da),
                       c.outsideBaseCircles ? "では、ホブの面取りがこの径から始まる面取り高さがありません。"
                                            : "は基礎円の内側にあり、面取り上の点が求まりません。");
        }
        case Check::TaperTooWide:
            refuseCell(semi::kEndMill.taperAngle, *c.tapers,
                       "は面取り歯形の基礎円筒のねじれ角" + shownRounded(c.baseHelixDeg) + "に対して大きすぎます。");
        case Check::NoStraightFlank:
            // the end mill's own check keeps the tip round within the flutes: a conflict left is theirs
            reader().refuseTogether({address(semi::kNoseRadiusRow), address(semi::kFluteLengthRow)},
                                    "は、工具先端Rの高さ" + shownRounded(c.roundHeight) +
                                        "に刃長が届かず、工具の直線部が面取りに当たりません。");
        case Check::LengthOffFlank: {
            // both ends come from the end mill's cells, which the causes name; the tip round's height
            // as the domain shows it
            const wb::Domain& lengths = *c.lengths;
            if (s.toolUsedLength > (c.roundHeight + detail::need(s.semitopTool).usableLength) / 2.0)
                refuseUsedLength(
                    lengths,
                    "は刃長" + named(semi::kFluteLengthRow) + "を超え、" + std::string(kUsedLengthTooLong) + "。",
                    kStopTipChamferDrawing);
            refuseUsedLength(lengths, "は工具先端R" + named(semi::kNoseRadiusRow) + "の高さ" +
                                          quoted(lengths.lowEnd()) +
                                          "より小さく、工具の直線部が面取りに当たりません。");
        }
    }
}

std::shared_ptr<const JudgedRows> judgedRows() {
    namespace reach = geometry::reach;
    auto& s = state();
    const geometry::GearData& gear = detail::need(s.semitopGear);
    const geometry::ToolShape& tool = detail::need(s.semitopTool);
    reach::GearSolid solid = reach::solidOf(gear, s.outsideDiameter, s.rootCircleDiameter, true);
    geometry::GearData chamferGear = gear;
    chamferGear.thicknessValue = 0;
    chamferGear.normalPressureAngle = s.chamferPressureAngle;
    const double db2 = chamferGear.baseDiameter();
    const double dc = s.chamferDiameter;
    const reach::TipChamfer chamfer{dc / 2.0, dc > db2 ? std::acos(db2 / dc) : 0.0};
    const double twist = reach::twistPerDepth(std::fabs(gear.lead()), true);
    const std::shared_ptr<const SemiTopState::JudgedEndMill> mill = judgedEndMill(tool, twist != 0.0);
    const double z = -(mill->widest + 1.0);
    const auto& row = s.semitopCoordinates;
    const int32_t last = detail::upperRow(row);
    auto table = std::make_shared<JudgedRows>();
    const auto standing = [&](const reach::TipChamferJudge& judge, int32_t part, int32_t i,
                              const reach::MachinePosition& at) {
        table->moves.push_back({&judge, at, at, reach::untouched(), part, i, false});
    };
    if (twist == 0.0) {
        const reach::TipChamferJudge& own =
            table->rowFlank.emplace(solid, chamfer, turnedWithTheRow(mill, mill->balls, s.rotationAngle));
        for (int32_t i = 0; i <= last; ++i)
            standing(own, JudgedRows::kRowFlank, i, {row(i, 0), row(i, 1), row(i, 2), z});
        return table;
    }
    solid.twistPerDepth = twist;
    const std::shared_ptr<const reach::Tool> levels = turnedWithTheRow(mill, mill->levels, s.rotationAngle);
    const reach::TipChamferJudge& own = table->rowFlank.emplace(solid, chamfer, levels);
    solid.leftFlank = false;
    const reach::TipChamferJudge& mirror = table->mirrorFlank.emplace(solid, chamfer, levels);
    const double turn = reach::helixTurnDegrees(twist, z);
    const bool mirrored = formsMirror(s.rotationAngle);
    for (int32_t i = 0; i <= last; ++i) {
        standing(own, JudgedRows::kRowFlank, i, {row(i, 0) + turn, row(i, 1), row(i, 2), z});
        if (mirrored) standing(mirror, JudgedRows::kMirrorFlank, i, {row(i, 3) + turn, row(i, 4), row(i, 5), z});
    }
    return table;
}

}  // namespace zel::paths::SemiTopCalc
