// SemiTopCalc: the check stage. Every input of the semitopping checked against the gear, the hob
// and the end mill's other cells before the sheets are unprotected: the finished gear and the gear
// with the stock left on, the end mill's eight cells against each other, the three checks of the
// chamfer against the gear that keep their own box, the chamfer diameter against the base circles
// met on it and the least diameter where the hob's chamfer starts, the taper against the chamfer's
// base helix and the used length against the end mill's straight flank. A refusal names the cell
// that mends it, its domain narrowed by the condition (its edge found by halving where no formula
// gives it), or the cells together where no value of one of them does.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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
// A check of the chamfer that keeps its own words: its message and the stop line, then the stop of
// the run, as the reader refuses a cell (the sheets protected first, as there).
[[noreturn]] void refuseCheck(std::string_view message) {
    protectSemiTopSheets();
    wb::refuseAndStop({message, kStopCalculation});
}

// A cell of the input column refused against the domain the gear or the end mill narrows it to;
// where that domain holds nothing, the cell alone (the cause tells the conflict).
[[noreturn]] void refuseCell(const wb::RowInput& input, const wb::Domain& narrowed, const std::string& cause,
                             std::string_view closing = kStopCalculation) {
    if (narrowed.empty()) reader(closing).refuseTogether({address(input.row)}, cause);
    reader(closing).refuse(input, state().inputColumn, narrowed, cause);
}
void requireCell(const wb::RowInput& input, double x, const wb::Domain& narrowed, const std::string& cause,
                 std::string_view closing = kStopCalculation) {
    if (!narrowed.holds(x)) refuseCell(input, narrowed, cause, closing);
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

// The used lengths spread evenly over the end mill's straight flank, less one, among which the
// stretch of used lengths that holds about a refused one is sought, and how close its edges are
// found (far below the shown digit: a quoted edge rounded inwards holds, the next digit does not).
constexpr int32_t kLengthSamples = 8;
constexpr double kLengthEdgeWidth = kShownDigit * 1e-4;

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

// The stretch of used lengths within `lengths` about `typed` (taken into them) at which the end
// mill holds: from the typed length where it holds, else from the nearest that holds of
// kLengthSamples + 1 spread evenly over them, down and up to where it stops holding among them,
// each edge halved between the last that holds and the next that does not. None where none holds.
template <class Holds>
std::optional<std::pair<double, double>> heldLengthsAbout(const wb::Domain& lengths, double typed, const Holds& holds) {
    const double lo = lengths.lowEnd(), hi = lengths.highEnd();
    const double t = std::clamp(typed, lo, hi);
    std::array<double, kLengthSamples + 1> at{};
    std::array<bool, kLengthSamples + 1> held{};
    for (int32_t k = 0; k <= kLengthSamples; ++k) {
        at[k] = k == kLengthSamples ? hi : lo + (hi - lo) * k / kLengthSamples;
        held[k] = holds(at[k]);
    }
    double start = t;
    if (!holds(t)) {
        int32_t nearest = -1;
        for (int32_t k = 0; k <= kLengthSamples; ++k)
            if (held[k] && (nearest < 0 || std::fabs(at[k] - t) < std::fabs(at[nearest] - t))) nearest = k;
        if (nearest < 0) return std::nullopt;
        start = at[nearest];
    }
    double low = start, high = start;
    for (int32_t k = kLengthSamples; k >= 0; --k) {
        if (!(at[k] < start)) continue;
        if (!held[k]) {
            low = core::lastHolding(low, at[k], holds, kLengthEdgeWidth);
            break;
        }
        low = at[k];
    }
    for (int32_t k = 0; k <= kLengthSamples; ++k) {
        if (!(at[k] > start)) continue;
        if (!held[k]) {
            high = core::lastHolding(high, at[k], holds, kLengthEdgeWidth);
            break;
        }
        high = at[k];
    }
    return std::pair{low, high};
}

// The used length refused with `cause`: by the stretch of used lengths about the typed one that
// holds, or where none does by the cells that place the end mill together; the module's rows as
// they were.
[[noreturn]] void refuseUsedLength(const wb::Domain& lengths, const std::string& cause,
                                   std::string_view closing = kStopCalculation) {
    auto& s = state();
    const core::Array2D<double> point = s.chamferPoint, row = s.semitopCoordinates;
    const double lean = s.leanAngle, tilt = s.outlineTilt, length = s.toolUsedLength;
    const std::shared_ptr<const JudgedRows> judged = s.judgedTable;
    const auto held = heldLengthsAbout(lengths, length, [&](double l) {
        s.toolUsedLength = l;
        return !placedFault();
    });
    s.judgedTable = judged;
    s.chamferPoint = point;
    s.semitopCoordinates = row;
    s.leanAngle = lean;
    s.outlineTilt = tilt;
    s.toolUsedLength = length;
    if (!held)
        reader(closing).refuseTogether(
            {address(semi::kToolUsedLengthRow), address(semi::kChamferDiameterRow), address(semi::kNoseRadiusRow),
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
    const geometry::GearData& gear = detail::need(s.semitopGear);
    geometry::HobData& hob = detail::need(s.semitopHob);
    const double z = gear.teeth;
    const double beta = gear.helixAngle;

    // The root diameter of the cutting-state gear.
    const double xn = gear.normalProfileShift();
    const double df = hob.rootDiameter(z, beta, xn);
    s.rootCircleDiameter = df;

    // The checks that keep their own words.
    const double dc = s.chamferDiameter;
    const double da = s.outsideDiameter;
    const double alphaC = s.chamferPressureAngle;
    if (dc > da) refuseCheck(kChamferAboveOutside);
    if (df >= dc) refuseCheck(kChamferBelowRoot);
    if (gear.normalPressureAngle >= alphaC) refuseCheck(kChamferAngleTooSmall);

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
    const double leastDc = std::max({gear.baseDiameter(), baseDiameterAt(hob.chamferAngle), baseDiameterAt(alphaC)});
    const wb::Domain outsideBaseCircles = semi::kChamferDiameter.domain.atLeastComputed(leastDc).atMostComputed(da);
    const bool outside = outsideBaseCircles.holds(dc);
    hob.chamferHeight = outside ? hob.chamferHeightForDiameter(z, beta, xn, dc) : geometry::HobData::kNoSolution;
    if (hob.chamferHeight == geometry::HobData::kNoSolution) {
        const double least = std::max(leastDc, leastGeneratedChamferDiameter(hob, z, beta, xn, leastDc, da));
        refuseCell(semi::kChamferDiameter, semi::kChamferDiameter.domain.atLeastComputed(least).atMostComputed(da),
                   outside ? "では、ホブの面取りがこの径から始まる面取り高さがありません。"
                           : "は基礎円の内側にあり、面取り上の点が求まりません。");
    }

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
    const double baseHelixDeg = std::fabs(baseHelix * 180.0 / core::PI);
    const wb::RowInput& taper = semi::kEndMill.taperAngle;
    const wb::Domain tapers = taper.domain.atMostComputed(90.0 - baseHelixDeg, wb::Domain::Computed::Open);
    const std::string tooWide =
        "は面取り歯形の基礎円筒のねじれ角" + shownRounded(baseHelixDeg) + "に対して大きすぎます。";
    requireCell(taper, theta, tapers, tooWide);
    if (!(leaned * leaned < 1.0)) refuseCell(taper, tapers, tooWide);

    // The used length must lie on the flutes, and on the straight flank: the half width
    // L · tan θ + tip width / 2 is the straight flank's; below the height of the tip round the end
    // mill touches with its round, narrower than that. Both ends come from the end mill's cells,
    // which the causes name; the tip round's height as the domain shows it.
    const double length = s.toolUsedLength;
    const double roundHeight = tool.tipRoundHeight();
    const wb::RowInput& used = semi::kToolUsedLength;
    const wb::Domain lengths = used.domain.atLeastComputed(roundHeight).atMostComputed(tool.usableLength);
    const std::string roundCause = "工具先端R" + named(semi::kNoseRadiusRow) + "の高さ" + quoted(lengths.lowEnd());
    // the end mill's own check keeps the tip round within the flutes: a conflict left is theirs
    if (lengths.empty())
        reader().refuseTogether(
            {address(semi::kNoseRadiusRow), address(semi::kFluteLengthRow)},
            "は、工具先端Rの高さ" + shownRounded(roundHeight) + "に刃長が届かず、工具の直線部が面取りに当たりません。");
    if (!lengths.holds(length)) {
        if (length > (roundHeight + tool.usableLength) / 2.0)
            refuseUsedLength(
                lengths, "は刃長" + named(semi::kFluteLengthRow) + "を超え、" + std::string(kUsedLengthTooLong) + "。",
                kStopTipChamferDrawing);
        refuseUsedLength(lengths, "は" + roundCause + "より小さく、工具の直線部が面取りに当たりません。");
    }
    requireSemiTopToolClear(lengths);
}

void requireSemiTopToolClear(const wb::Domain& lengths) {
    auto& s = state();
    const std::optional<geometry::reach::TableFault> fault = placedFault();
    // the placement that holds is the run's own: kept for it
    s.placedForRun = !fault;
    if (fault) refuseUsedLength(lengths, placedCause(reachAtFault(*s.judgedTable, *fault)));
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
