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

// The tooth count passed to the pressure-angle conversion; the module and the helix angle that
// it gives do not depend on it.
constexpr double kConversionTeeth = 30;
using detail::kNoRotation;
using detail::kQuarterTurn;
// The mirror of a quarter-turned C angle: −180 − C.
constexpr double kHalfTurnDeg = 180.0;

}  // namespace

void calcSemiTopGeometry(int16_t rotationAngle) {
    state().rotationAngle = rotationAngle;
    checkSemiTopGeometry();
    if (state().abortFlag == -1) return;
    placeSemiTopTool(rotationAngle);
}

bool formsMirror(int16_t rotationAngle) { return rotationAngle == kNoRotation || rotationAngle == kQuarterTurn; }

void placeSemiTopTool(int16_t rotationAngle) {
    auto& s = state();
    const geometry::GearData& gear = detail::need(s.semitopGear);
    const geometry::HobData& hob = detail::need(s.semitopHob);
    const geometry::ToolShape& tool = detail::need(s.semitopTool);
    const double pi = core::PI;
    const double z = gear.teeth;
    const double beta = gear.helixAngle;
    const double df = s.rootCircleDiameter;
    const double dc = s.chamferDiameter;
    const double da = s.outsideDiameter;
    const double alphaC = s.chamferPressureAngle;
    const double theta = tool.flankAngle;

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

    // 6. The chamfer gear's base cylinder described with the end mill's flank angle (the checks
    // have held the taper below what leaves it a helix).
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

    // 15. The used length lies on the straight flank (the checks).
    const double length = s.toolUsedLength;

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
