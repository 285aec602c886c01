// SemiTopCalc: the tool position at the tip chamfer. The hob's chamfer flank generates on the
// gear the involute of the chamfer pressure angle αC (the gear chamferGear), starting at the
// chamfer diameter dc. The point of that involute on dc, a straight line through it to the tip
// circle, the end mill's half width at the used length L and L itself give the end mill's
// reference point; turned by the rotation angle it is the coordinate row, with its mirror for the
// other flank.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/edge_search.hpp"
#include "core/messages.hpp"
#include "formulas/calc_util.hpp"
#include "geometry/hob_data.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/semitop_generation.hpp"
#include "paths/deburr_semitop/semitop_calc.hpp"
#include "paths/deburr_semitop/semitop_detail.hpp"

namespace zel::paths::SemiTopCalc {

namespace {

using core::checked;
using core::checkedCos;
using core::checkedSin;
using core::checkedTan;
using core::div;

using core::kStopCalculation;
constexpr const char* kChamferAboveOutside = "面取り発生径が外径より大きいです。";
constexpr const char* kChamferBelowRoot = "面取り発生径が歯底径より小さいです。";
constexpr const char* kChamferAngleTooSmall = "面取り圧力角がホブ圧力角より小さいです。";
constexpr std::string_view kUsedLengthTooLong = "工具の使用長さが長すぎます";
using core::kStopTipChamferDrawing;

// The tooth count passed to the pressure-angle conversion; the module and the helix angle that
// it gives do not depend on it.
constexpr double kConversionTeeth = 30;
// The rotation angles for which the mirror row is formed.
constexpr int16_t kNoRotation = 0;
constexpr int16_t kQuarterTurn = 90;
// The mirror of a quarter-turned C angle: −180 − C.
constexpr double kHalfTurnDeg = 180.0;

void refuse(std::string_view first, std::string_view closing) {
    wb::msgBox(wb::lines({first, closing}));
    state().abortFlag = -1;
}

namespace semi = layout::semitop_generation;

// A cell of the input column read last refused against the domain that the gear or the end mill
// narrows it to: the sheets protected again first, so that the stop leaves them as a refusal of
// the reader does; then the reader's refusal of that domain (of the cell alone where the domain
// holds nothing). `closing` is the stop line of the check.
[[noreturn]] void refuseCell(const wb::RowInput& input, const wb::Domain& narrowed, const std::string& cause,
                             std::string_view closing = kStopCalculation) {
    protectSemiTopSheets();
    const wb::InputReader in(wb::sheet(semi::kCodeName), semi::kSheetLabel, closing);
    if (narrowed.empty()) in.refuseTogether({wb::cellAddress(input.row, state().inputColumn)}, cause);
    in.refuse(input, state().inputColumn, narrowed, cause);
}
void requireCell(const wb::RowInput& input, double x, const wb::Domain& narrowed, const std::string& cause,
                 std::string_view closing = kStopCalculation) {
    if (!narrowed.holds(x)) refuseCell(input, narrowed, cause, closing);
}
// A number as a cause quotes it, to the decimals a refusal shows: 「25.6589」.
std::string shownRounded(double x) {
    constexpr double kScale = 1e4;
    static_assert(wb::kShownDecimals == 4);
    return "「" + core::toText(core::Variant(std::round(x * kScale) / kScale + 0.0)) + "」";
}
// The cells of the input column that together make a conflict no bound of one of them settles.
[[noreturn]] void refuseCells(int64_t first, int64_t second, const std::string& cause,
                              std::string_view closing = kStopCalculation) {
    protectSemiTopSheets();
    const std::string a = wb::cellAddress(first, state().inputColumn);
    const std::string b = wb::cellAddress(second, state().inputColumn);
    wb::InputReader(wb::sheet(semi::kCodeName), semi::kSheetLabel, closing).refuseTogether({a, b}, cause);
}
// A cell of the input column as a cause names it, with its value: （セルC24「0.2」）.
std::string named(int64_t row) {
    const int16_t column = state().inputColumn;
    return "（セル" + wb::cellAddress(row, column) + "「" + core::toText(wb::sheet(semi::kCodeName).cell(row, column)) +
           "」）";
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

}  // namespace

void calcSemiTopGeometry(int16_t rotationAngle) {
    auto& s = state();
    const geometry::GearData& gear = detail::need(s.semitopGear);
    geometry::HobData& hob = detail::need(s.semitopHob);
    const double pi = core::PI;
    const double z = gear.teeth;
    const double beta = gear.helixAngle;

    // 1. The root diameter of the cutting-state gear.
    const double xn = gear.normalProfileShift();
    const double df = hob.rootDiameter(z, beta, xn);
    s.rootCircleDiameter = df;

    // 2. The input checks.
    const double dc = s.chamferDiameter;
    const double da = s.outsideDiameter;
    const double alphaC = s.chamferPressureAngle;
    if (dc > da) return refuse(kChamferAboveOutside, kStopCalculation);
    if (df >= dc) return refuse(kChamferBelowRoot, kStopCalculation);
    if (gear.normalPressureAngle >= alphaC) return refuse(kChamferAngleTooSmall, kStopCalculation);

    // 3. Fresh result rows.
    s.chamferPoint.redim(0, 0, 0, 2);
    s.semitopCoordinates.redim(0, 0, 0, 5);

    // 4. The gear whose involute is the chamfer flank.
    auto chamferGear = geometry::newGearData();
    chamferGear->teeth = z;
    chamferGear->normalModule = gear.normalModule;
    chamferGear->normalPressureAngle = alphaC;
    chamferGear->helixAngle = beta;
    chamferGear->thicknessKind = geometry::GearData::kKindNormalShift;
    chamferGear->thicknessValue = 0;

    // The involutes met on dc, the gear's flank, the hob chamfer's and the chamfer's (whose point
    // on dc the tool position is), have no point inside their base circles.
    auto baseDiameterAt = [&chamferGear](double pressureAngle) {
        geometry::GearData g = *chamferGear;
        g.normalPressureAngle = pressureAngle;
        return g.baseDiameter();
    };
    const double leastDc =
        std::max({gear.baseDiameter(), baseDiameterAt(hob.chamferAngle), chamferGear->baseDiameter()});
    const wb::Domain chamferDiameters = semi::kChamferDiameter.domain.atLeastComputed(leastDc).atMostComputed(da);
    requireCell(semi::kChamferDiameter, dc, chamferDiameters, "は基礎円の内側にあり、面取り上の点が求まりません。");

    // 5. The hob's chamfer starts generating at dc.
    hob.chamferHeight = hob.chamferHeightForDiameter(z, beta, xn, dc);
    if (hob.chamferHeight == geometry::HobData::kNoSolution) {
        const double least = leastGeneratedChamferDiameter(hob, z, beta, xn, dc, da);
        refuseCell(semi::kChamferDiameter, semi::kChamferDiameter.domain.atLeastComputed(least).atMostComputed(da),
                   "では、ホブの面取りがこの径から始まる面取り高さがありません。");
    }

    // 6. The chamfer gear's base cylinder described with the end mill's flank angle: its base
    // helix βb, leaned by the flank angle θ, has the helix angle arcsin(sin βb / cos θ), none
    // where sin βb reaches cos θ (a helical gear and a wide taper).
    const geometry::ToolShape& tool = detail::need(s.semitopTool);
    const double theta = tool.flankAngle;
    const double baseHelix = core::checkedAtan(checked(
        checkedTan(geometry::gtm::radians(beta)) * checkedCos(geometry::gtm::transversePressureAngle(alphaC, beta))));
    // Either hand of helix: the lean depends on the size of the base helix angle, not its sign.
    const double leaned = div(checkedSin(baseHelix), checkedCos(geometry::gtm::radians(theta)));
    const double baseHelixDeg = std::fabs(baseHelix * 180.0 / pi);
    const wb::RowInput& taper = semi::kEndMill.taperAngle;
    const wb::Domain tapers = taper.domain.atMostComputed(90.0 - baseHelixDeg, wb::Domain::Computed::Open);
    const std::string tooWide =
        "は面取り歯形の基礎円筒のねじれ角" + shownRounded(baseHelixDeg) + "に対して大きすぎます。";
    requireCell(taper, theta, tapers, tooWide);
    if (!(leaned * leaned < 1.0)) refuseCell(taper, tapers, tooWide);
    auto toolGear = geometry::newGearData();
    toolGear->teeth = z;
    toolGear->normalPressureAngle = theta;
    toolGear->normalModule = core::toDouble(
        geometry::gtm::convertToPressureAngle(gear.normalModule, alphaC, beta, theta, "mn", 0, kConversionTeeth));
    toolGear->helixAngle = core::toDouble(
        geometry::gtm::convertToPressureAngle(gear.normalModule, alphaC, beta, theta, "beta", 0, kConversionTeeth));
    toolGear->thicknessKind = geometry::GearData::kKindNormalShift;
    toolGear->thicknessValue = 0;

    // 7. The point of the chamfer involute on dc, in the transverse plane.
    const double alphaT2 = chamferGear->transversePressureAngle();
    const double db2 = chamferGear->baseDiameter();
    const double tau = checked(geometry::gtm::arcCos(div(db2, dc)) - alphaT2);
    const double xP = checked(dc / 2.0 * checkedSin(tau));
    const double yP = checked(dc / 2.0 * checkedCos(tau));

    // 8. The hob tooth's half width at the height of that point, transverse.
    const double hc = hob.chamferHeight;
    const double aC = hob.chamferAngleRad();
    const double a = hob.pressureAngleRad();
    const double sTip = hob.tipWidth();
    double w = checked(checked((yP - df / 2.0) - hc) * checkedTan(aC) + hc * checkedTan(a) + sTip / 2.0);
    w = div(w, checkedCos(gear.helixAngleRad()));

    // 9. The C angle of the point on the pitch circle.
    const double cBase = div(checked((w + xP) * 360.0), checked(gear.pitchDiameter() * pi));

    // 10, 11. The line through the point and its intersection with the tip circle.
    const double k = div(-1.0, checkedTan(alphaT2));
    const double b = checked(yP - k * xP);
    const double tipRadius = da / 2.0;
    const double xT = core::toDouble(formulas::CalcUtil::quadRoot(checked(k * k + 1.0), checked(2.0 * k * b),
                                                                  checked(b * b - tipRadius * tipRadius),
                                                                  formulas::CalcUtil::RootSign::Minus));
    const double yT = core::checkedSqrt(checked(tipRadius * tipRadius - xT * xT));

    // 12 to 14. From the chamfer's pressure angle to the end mill's, and the tip point turned back.
    const double delta = checked(alphaT2 - toolGear->transversePressureAngle());
    const double c = checked(cBase + div(checked(delta * 180.0), pi));
    const double xTurned = checked(xT * checkedCos(-delta) - yT * checkedSin(-delta));
    const double yTurned = checked(xT * checkedSin(-delta) + yT * checkedCos(-delta));

    // 15. The used length must lie on the flutes, and on the straight flank: the half width
    // L · tan θ + tip width / 2 is the straight flank's; below the height of the tip round the end
    // mill touches with its round, narrower than that. Both ends come from the end mill's cells,
    // which the causes name.
    const double length = s.toolUsedLength;
    const double roundHeight = tool.tipRoundHeight();
    const wb::RowInput& used = semi::kToolUsedLength;
    const wb::Domain lengths = used.domain.atLeastComputed(roundHeight).atMostComputed(tool.usableLength);
    if (lengths.empty())
        refuseCells(used.row, semi::kEndMill.fluteLength.row,
                    "は工具先端R" + named(semi::kNoseRadiusRow) + "の高さ" + shownRounded(roundHeight) +
                        "に刃長が届かず、工具の直線部が面取りに当たりません。");
    if (!lengths.holds(length)) {
        if (length > (roundHeight + tool.usableLength) / 2.0)
            refuseCell(used, lengths,
                       "は刃長" + named(semi::kFluteLengthRow) + "を超え、" + std::string(kUsedLengthTooLong) + "。",
                       kStopTipChamferDrawing);
        refuseCell(used, lengths,
                   "は工具先端R" + named(semi::kNoseRadiusRow) + "の高さ" + shownRounded(roundHeight) +
                       "より小さく、工具の直線部が面取りに当たりません。");
    }

    // 16, 17. The tool's reference point and the chamfer point.
    const double cosBeta3 = checkedCos(toolGear->helixAngleRad());
    const double x0 = checked(xTurned + div(tool.halfWidthAtLength(length), cosBeta3));
    const double y0 = checked(yTurned - length);
    const double tipWidth = tool.virtualTipWidth();
    s.chamferPoint(0, 0) = c;
    s.chamferPoint(0, 1) = checked(x0 - div(tipWidth, cosBeta3) / 2.0);
    s.chamferPoint(0, 2) = y0;

    // 18. The coordinate row, turned by the rotation angle about the gear axis.
    const double phi = rotationAngle;
    const double phiR = (phi * pi) / 180.0;
    auto& row = s.semitopCoordinates;
    row(0, 0) = checked(c - phi);
    row(0, 1) = checked(x0 * checkedCos(phiR) - y0 * checkedSin(phiR));
    row(0, 2) = checked(x0 * checkedSin(phiR) + y0 * checkedCos(phiR));

    // 19. The mirror for the other flank.
    if (rotationAngle == kNoRotation) {
        row(0, 3) = -row(0, 0);
        row(0, 4) = -row(0, 1);
        row(0, 5) = row(0, 2);
    } else if (rotationAngle == kQuarterTurn) {
        row(0, 3) = checked(-kHalfTurnDeg - row(0, 0));
        row(0, 4) = row(0, 1);
        row(0, 5) = -row(0, 2);
    }

    // 20. The angles of the drawn outlines.
    s.outlineTilt = 0;
    s.leanAngle = toolGear->helixAngle;
}

}  // namespace zel::paths::SemiTopCalc
