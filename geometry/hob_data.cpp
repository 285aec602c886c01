// HobData: fields, derived dimensions, validation and the generated gear.
#include "geometry/hob_data.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "geometry/angles.hpp"
#include "geometry/gear_data.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "core/messages.hpp"

namespace zel::geometry {

using core::PI;

namespace {

// The generated gear's quantities; each member computes the ones it needs.
struct GearFrame {
    // z is the tooth count and betaR the helix angle already in radians; frameOf converts it from
    // the degrees the callers pass.
    double z, betaR;
    double helixCos() const { return core::checkedCos(betaR); }
    // The transverse module is m / cos betaR, e.g. m = 2 at betaR = 0 gives 2; a helix angle of 90
    // degrees makes core::div fail on the zero cosine.
    double transverseModule(double m) const { return core::div(m, helixCos()); }
    double pitchDiameter(double m) const { return core::checked(z * transverseModule(m)); }
    // atan(tan a / cos betaR) for a normal angle a in radians.
    double transverseAngle(double a) const { return core::checkedAtan(core::div(core::checkedTan(a), helixCos())); }
};

// beta arrives in degrees, as the HobData fields hold their angles.
GearFrame frameOf(double z, double beta) { return GearFrame{z, toRadians(beta)}; }

}  // namespace

// The default member initialisers leave every number 0 and both flags empty, so a new object has
// neither flag text and tipWidth gives 0 for it.
std::shared_ptr<HobData> newHobData() { return std::make_shared<HobData>(); }

// ---- derived dimensions ----------------------------------------------------------------------

double HobData::halfPitch() const { return core::checked((PI * this->module) / 2.0); }

double HobData::pressureAngleRad() const { return toRadians(pressureAngle); }

double HobData::chamferAngleRad() const { return toRadians(chamferAngle); }

double HobData::protuberanceAngleRad() const { return toRadians(protuberanceAngle); }

// Half the gap between half a pitch and the tooth thickness, run up the flank at the pressure
// angle, is added to the addendum: with pi·m/2 = 3.1416, s = 3.0 and 20 degrees, (0.1416 / 2) /
// 0.364 adds 0.1945.
double HobData::referenceAddendum() const {
    double half = (halfPitch() - toothThickness) / 2.0;
    return core::checked(addendum + core::div(half, core::checkedTan(pressureAngleRad())));
}

// r(1 - sin alpha): r = 0.4 at 20 degrees gives 0.4 - 0.137 = 0.263, the height where the tip arc
// meets the flank.
double HobData::tipRoundHeight() const {
    return core::checked(tipRadius - tipRadius * core::checkedSin(pressureAngleRad()));
}

// With a protuberance the tip widens by 2·pr / cos alpha on top of s - 2·hk·tan alpha; with s =
// 3.1416, hk = 2.5 and 20 degrees the plain width is 1.3216.
double HobData::tipWidth() const {
    if (protuberanceFlag == kYes) {
        double a = pressureAngleRad();
        double w = toothThickness - 2.0 * addendum * core::checkedTan(a);
        return core::checked(w + core::div(2.0 * protuberanceAmount, core::checkedCos(a)));
    }
    if (protuberanceFlag == kNo)
        return core::checked(toothThickness - 2.0 * addendum * core::checkedTan(pressureAngleRad()));
    // Any flag text other than the two, such as the empty one of a new object, yields width 0 and
    // so a largest tip radius of 0.
    return 0.0;
}

// Half the tip width over tan((90 - alpha) / 2): half width 0.66 at 20 degrees gives 0.66 / tan 35
// = 0.943.
double HobData::maxTipRadius() const {
    double half = tipWidth() / 2.0;
    return core::div(half, core::checkedTan((PI / 2.0 - pressureAngleRad()) / 2.0));
}

// delta is alpha - alphaPr, so the divisor is sin alphaPr: pr = 0.1, alpha = 20, alphaPr = 10
// gives 0.1·0.985 / 0.174 = 0.567; alphaPr = 0 divides by zero, which validate keeps away.
double HobData::minProtuberanceHeight() const {
    if (protuberanceFlag != kYes) return 0.0;
    double delta = toRadians(pressureAngle - protuberanceAngle);
    return core::div(protuberanceAmount * core::checkedCos(delta), core::checkedSin(pressureAngleRad() - delta));
}

// Half a pitch, less half the tooth thickness, the flank run from the datum to the chamfer start
// and the chamfer run to the whole depth; a negative result is refused by validate.
double HobData::rootWidth() const {
    double w = halfPitch() - (chamferHeight - addendum) * core::checkedTan(pressureAngleRad()) - toothThickness / 2.0;
    return core::checked(w - (wholeDepth - chamferHeight) * core::checkedTan(chamferAngleRad()));
}

// ---- validation ------------------------------------------------------------------------------

void HobData::normalise() {
    // Setting chamferHeight to wholeDepth gives the chamfer run in rootWidth and rackOutline zero
    // length, so the chamfer angle no longer matters.
    if (chamferFlag == kNo) {
        chamferHeight = wholeDepth;
        chamferAngle = 0;
    }
    // With protuberanceHeight set to tipRoundHeight, the straight piece q = hpr - hr - mp of
    // rackOutline is 0, and the least-height check at 136 passes, since mp is 0 here.
    if (protuberanceFlag == kNo) {
        protuberanceAmount = 0;
        protuberanceHeight = tipRoundHeight();
        protuberanceAngle = 0;
    }
}

bool HobData::validate() {
    bool failed = false;

    // The checks read the normalised fields, and the changes stay in the object after validate
    // returns.
    normalise();
    // A rack without addendum, tooth thickness or whole depth cuts no tooth: one box names each.
    std::string notPositive;
    const std::pair<const char*, double> sizes[] = {
        {"刃先高さ", addendum}, {"歯厚", toothThickness}, {"全歯丈", wholeDepth}};
    for (const auto& [name, value] : sizes) {
        if (value > 0) continue;
        // All refused sizes share one message box, one line each.
        if (!notPositive.empty()) notPositive += core::kCrLf;
        notPositive += "ホブの" + std::string(name) + " " + core::formatGeneral15(value) + " が0以下です。";
    }
    if (!notPositive.empty()) {
        core::showMessage(core::lines({notPositive, "正の数値を入力して下さい。"}));
        failed = true;
    }
    // The least protuberance height of a hob with a protuberance is taken at its angle: the two
    // checks that need it are left out when that angle is refused (at 0 it would divide by 0).
    bool angleRefused = false;
    // An empty or unknown flag text also takes this check, since only kNo skips it.
    if (protuberanceFlag != kNo && (protuberanceAngle <= 0 || protuberanceAngle > pressureAngle)) {
        core::showMessage("プロチュ角度が正しく有りません。");
        failed = true;
        // Only kYes makes minProtuberanceHeight divide by sin alphaPr; for any other flag it
        // returns 0, so the later checks still run.
        angleRefused = protuberanceFlag == kYes;
    }
    if (rootWidth() < 0) {
        core::showMessage(core::lines({"ホブの刃底が成立していません。", "刃丈や歯先面取りを見直してください。"}));
        failed = true;
    }
    if (!angleRefused && tipRoundHeight() + minProtuberanceHeight() > chamferHeight) {
        core::showMessage(
            core::lines({"プロチュ角度が小さすぎます。", "プロチュ角度を大きくするかプロチュ量を減らしてください。"}));
        failed = true;
    }
    // the least protuberance height, less a margin that lets the value shown as the least pass
    constexpr double kLeastProtuberanceMargin = 0.00001;
    // A height entered as the least value passes even when it falls short of the computed sum by
    // up to 0.00001.
    if (!angleRefused && tipRoundHeight() + minProtuberanceHeight() - kLeastProtuberanceMargin > protuberanceHeight) {
        core::showMessage(core::lines(
            {"プロチュ刃丈が小さすぎます。", "コンボボックスに示す最小値より大きな値を入力してください。"}));
        failed = true;
    }
    if (tipRadius > maxTipRadius()) {
        core::showMessage(core::lines({"刃先Rが大きすぎます。", "刃先Rを見直して下さい。"}));
        failed = true;
    }
    if (chamferFlag == kYes && chamferHeight > wholeDepth) {
        core::showMessage(core::lines({"面取り刃丈が全歯丈より大きいです。", "面取り刃丈か全歯丈を見直して下さい。"}));
        failed = true;
    }
    // The failed checks each showed their own box; the closing box only tells that drawing stops,
    // and validate itself returns normally.
    if (failed) core::showMessage(core::kStopDrawing);
    // True means refused, not valid.
    return failed;
}

// ---- the generated gear ----------------------------------------------------------------------

double HobData::rootDiameter(double z, double beta, double xn) const {
    GearFrame g = frameOf(z, beta);
    double d0 = core::checked(z * g.transverseModule(this->module));
    // z = 20, m = 2, beta = 0, ha0 = 2.5, xn = 0 gives 40 - 5 = 35.
    return core::checked(d0 - 2.0 * referenceAddendum() + 2.0 * this->module * xn);
}

std::string HobData::undercut(double z, double beta, double xn) const {
    GearFrame g = frameOf(z, beta);
    double df = rootDiameter(z, beta, xn);
    double at = g.transverseAngle(pressureAngleRad());
    double db = core::checked(g.pitchDiameter(this->module) * core::checkedCos(at));
    // With the gear of 158 and alpha = 20, r = 0.4: 17.5 + 0.263 - 18.794·0.9397 = 0.103, not
    // negative, so the result is kNo.
    double v = core::checked(df / 2.0 + tipRoundHeight() - (db / 2.0) * core::checkedCos(at));
    return v < 0 ? kYes : kNo;
}

double HobData::formDiameter(double z, double beta, double xn) const {
    GearFrame g = frameOf(z, beta);
    double d0 = g.pitchDiameter(this->module);
    double df = rootDiameter(z, beta, xn);
    double at = g.transverseAngle(pressureAngleRad());
    // The flank's straight part begins at the protuberance end, else at the top of the tip arc.
    double hs = protuberanceFlag == kYes ? protuberanceHeight : tipRoundHeight();
    double y = core::checked(df / 2.0 + hs);
    // fabs gives the same offset whether y lies inside or outside the pitch circle.
    double x = core::div(std::fabs(y - d0 / 2.0), core::checkedTan(at));
    return core::checked(2.0 * core::checkedSqrt(core::sq(x) + core::sq(y)));
}

// t is the distance along the line of action from the pitch point at diameter d; px and py place
// that point, g is its height above the root and wg the hob width there, and the gear turns by phi
// while the rack rolls c.
double HobData::generatedFlankX(double d, double a, double dbase, double dpitch, double droot, double w) const {
    double t =
        core::checked(core::checkedSqrt(core::sq(d) - core::sq(dbase)) / 2.0 - (dbase / 2.0) * core::checkedTan(a));
    double px = core::checked(t * core::checkedCos(a));
    double py = core::checked(t * core::checkedSin(a) + dpitch / 2.0);
    double g = core::checked(py - droot / 2.0);
    double wg = core::checked(w - 2.0 * (chamferHeight - g) * core::checkedTan(a));
    double c = core::checked(px + wg / 2.0);
    // c over the pitch circumference is the fraction of a turn; times 2 pi gives radians.
    double phi = core::checked(core::div(c, dpitch * PI) * 2.0 * PI);
    return core::checked(px * core::checkedCos(phi) - py * core::checkedSin(phi));
}

double HobData::chamferStartDiameter(double z, double beta, double xn) const {
    GearFrame g = frameOf(z, beta);
    double d0 = g.pitchDiameter(this->module);
    double df = rootDiameter(z, beta, xn);
    double ha0 = referenceAddendum();
    double at = g.transverseAngle(pressureAngleRad());
    double db = core::checked(d0 * core::checkedCos(at));
    double atc = g.transverseAngle(chamferAngleRad());
    double dbc = core::checked(d0 * core::checkedCos(atc));
    double wc =
        core::checked(core::div(halfPitch(), g.helixCos()) + 2.0 * (chamferHeight - ha0) * core::checkedTan(at));
    auto chamferX = [&](double d) { return generatedFlankX(d, atc, dbc, d0, df, wc); };
    // Both curves share the pitch diameter, root diameter and width wc; only their angle and base
    // diameter differ.
    auto flankX = [&](double d) { return generatedFlankX(d, at, db, d0, df, wc); };

    double yc = core::checked(df / 2.0 + chamferHeight);
    double xc = core::div(yc - d0 / 2.0, core::checkedTan(atc));
    // The flank's involute has no point inside its base circle: the crossing lies on or outside it.
    double lo = std::max(core::checked(2.0 * core::checkedSqrt(core::sq(xc) + core::sq(yc))), db);
    // The upper end lies one whole depth beyond the root on each side.
    double hi = core::checked(df + 2.0 * wholeDepth);

    // Both ends are evaluated before the test.
    bool flankAboveAtLo = flankX(lo) > chamferX(lo);
    bool chamferAboveAtHi = chamferX(hi) > flankX(hi);
    // The curves must change order inside the bracket; otherwise no crossing is searched and
    // kNoSolution is returned.
    if (flankAboveAtLo || chamferAboveAtHi) return kNoSolution;

    // Halve until the two curves meet within kMeetTolerance; bounded, and ended early when the
    // midpoint no longer moves (the bracket cannot shrink any further).
    constexpr double kMeetTolerance = 1e-10;
    double diff = 1;
    double mid = lo;
    for (int32_t step = 0; std::fabs(diff) > kMeetTolerance && step < kMaxHalvings; ++step) {
        double next = (lo + hi) / 2.0;
        // mid starts as lo, so the first pass skips the collapse test.
        if (step > 0 && next == mid) break;
        mid = next;
        diff = chamferX(mid) - flankX(mid);
        // At lo the chamfer lies right of the flank and at hi left of it; a negative diff puts the
        // crossing below mid.
        if (diff < 0)
            hi = mid;
        else
            lo = mid;
    }
    // After kMaxHalvings without meeting the tolerance, the last midpoint is still returned.
    return mid;
}

double HobData::chamferToothThicknessAt(double z, double beta, double xn, double d) const {
    GearFrame g = frameOf(z, beta);
    double d0 = g.pitchDiameter(this->module);
    double df = rootDiameter(z, beta, xn);
    double ha0 = referenceAddendum();
    double at = g.transverseAngle(pressureAngleRad());
    double atc = g.transverseAngle(chamferAngleRad());
    double dbc = core::checked(d0 * core::checkedCos(atc));
    double wc =
        core::checked(core::div(halfPitch(), g.helixCos()) + 2.0 * (chamferHeight - ha0) * core::checkedTan(at));

    double t =
        core::checked(core::checkedSqrt(core::sq(d) - core::sq(dbc)) / 2.0 - (dbc / 2.0) * core::checkedTan(atc));
    double px = core::checked(t * core::checkedCos(atc));
    double py = core::checked(t * core::checkedSin(atc) + d0 / 2.0);
    double theta = core::checkedAtan(core::div(px, py));
    double gh = core::checked(py - df / 2.0);
    double wg = core::checked(wc - 2.0 * (chamferHeight - gh) * core::checkedTan(atc));
    double c = core::checked(px + wg / 2.0);
    double phi = core::checked(core::div(c, d0 * PI) * 2.0 * PI);
    // theta is the point's angle from the y axis and pi / z half an angular pitch; the angle left,
    // times the radius d / 2 and doubled, is the arc thickness across the tooth.
    return core::checked((d / 2.0) * (theta - (phi - core::div(PI, z))) * 2.0);
}

double HobData::chamferHeightForDiameter(double z, double beta, double xn, double d) const {
    // The flank's and the chamfer's lines of action, as gears of this hob's module and angles:
    // the heights above the hob tip at which each reaches the diameter d bracket the chamfer
    // height.
    GearData flank;
    flank.teeth = z;
    flank.normalModule = this->module;
    flank.normalPressureAngle = pressureAngle;
    flank.helixAngle = beta;
    flank.thicknessKind = GearData::kKindNormalShift;
    flank.thicknessValue = xn;
    GearData chamfer = flank;
    chamfer.normalPressureAngle = chamferAngle;
    // The chamfer line is taken without profile shift.
    chamfer.thicknessValue = 0;
    auto lineHeight = [d](const GearData& g) {
        double ad = gtm::arcCos(core::div(g.baseDiameter(), d));
        return core::checked((d / 2.0) * core::checkedCos(ad - g.transversePressureAngle()));
    };
    double y1 = lineHeight(flank);
    double y2 = lineHeight(chamfer);
    double df = rootDiameter(z, beta, xn);
    double lo = core::checked(y1 - df / 2.0);
    double hi = core::checked(y2 - df / 2.0);

    // The copy keeps only the fields chamferStartDiameter reads; its protuberance fields stay 0
    // and its flag empty.
    HobData copy;
    copy.module = this->module;
    copy.pressureAngle = pressureAngle;
    copy.addendum = addendum;
    copy.toothThickness = toothThickness;
    copy.tipRadius = tipRadius;
    copy.chamferAngle = chamferAngle;
    // wholeDepth d - df makes the search at 211 reach 2d - df.
    copy.wholeDepth = core::checked(d - df);
    copy.chamferFlag = kYes;
    copy.chamferHeight = (lo + hi) / 2.0;

    // Halve until the copy's chamfer starts within kStartTolerance of d. A bracket that collapses
    // (or runs out of halvings) before that has no solution: no chamfer height reaches d.
    constexpr double kStartTolerance = 0.000001;
    double diff = 1;
    double mid = 0;
    for (int32_t step = 0; std::fabs(diff) > kStartTolerance; ++step) {
        double next = (lo + hi) / 2.0;
        // Here, unlike chamferStartDiameter, running out of halvings or a collapsed bracket gives
        // kNoSolution.
        if (step >= kMaxHalvings || (step > 0 && next == mid)) return kNoSolution;
        mid = next;
        copy.chamferHeight = mid;
        diff = copy.chamferStartDiameter(z, beta, xn) - d;
        // A chamfer starting below d needs a larger chamfer height, so lo rises.
        if (diff < 0)
            lo = mid;
        else
            hi = mid;
    }
    return copy.chamferHeight;
}

}  // namespace zel::geometry
