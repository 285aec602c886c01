/*
 * Computes the tip profile of a chamfering cutter from its fields, builds its polyline and a
 * turned copy, and answers lookups on the profile turned by a tilt. isFullRoundTip picks between
 * the two tip frames, and most other values branch on it. sectionFrame gathers the tilted corner
 * points, slopes and Widths of one tilt, which profileYAt and flankPointAt then read. Lookups
 * outside the outline give kNoSolution.
 */
#include "geometry/tool_tip_profile.hpp"

#include <cmath>
#include <string>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/errors.hpp"
#include "geometry/tool_shape.hpp"
#include "core/messages.hpp"

namespace zel::geometry {

using core::degreeFactor;

// ---- tip geometry -----------------------------------------------------------------------------

double ToolTipProfile::flankAngleRad() const { return flankAngle * degreeFactor; }

double ToolTipProfile::fullRoundTipWidth() const { return fullRoundWidth(tipRadius, flankAngle); }

double ToolTipProfile::virtualTipWidth() const {
    if (virtualTipWidth_ == 0.0) return fullRoundTipWidth();
    if (core::checked(virtualTipWidth_ - fullRoundTipWidth()) < 0.0) {
        core::showMessageAndStop(core::lines({"仮想刃先幅が刃先フル時より小さいです。", core::kStopDrawing}));
    }
    return virtualTipWidth_;
}

double ToolTipProfile::flatWidth() const { return core::checked(virtualTipWidth() - fullRoundTipWidth()); }

bool ToolTipProfile::isFullRoundTip() const {
    // a flat narrower than this is none
    constexpr double kNoFlat = 0.0001;
    // With a stored 0, virtualTipWidth returns the full-round width, so the flat is exactly 0. A
    // nonzero stored width equal to the full-round width is still not full-round, and flatWidth
    // runs the width check even here.
    bool storedZero = virtualTipWidth_ == 0.0;
    bool noFlat = std::fabs(flatWidth()) < kNoFlat;
    return storedZero && noFlat;
}

double ToolTipProfile::tipWidth() const {
    // This is where the flank lines, tangent to the arc about the origin, cross Y = 0, at half
    // width r / cos α: r = 1, α = 60° gives 4.
    if (isFullRoundTip()) return core::div(2.0 * tipRadius, core::checkedCos(flankAngleRad()));
    return virtualTipWidth();
}

// The full-round origin lies r above the lowest point, so subtracting r keeps the flank top at h
// above it.
double ToolTipProfile::flankTopY() const { return isFullRoundTip() ? height - tipRadius : height; }

double ToolTipProfile::flankTopX() const {
    return core::checked(flankTopY() * core::checkedTan(flankAngleRad()) + tipWidth() / 2.0);
}

double ToolTipProfile::tangentPointY() const {
    double rs = tipRadius * core::checkedSin(flankAngleRad());
    // For a full-round tip this uses the arc about the origin; otherwise it uses the corner arc
    // centred r above the flat.
    return isFullRoundTip() ? -rs : tipRadius - rs;
}

double ToolTipProfile::tangentPointX() const {
    return core::checked(tipRadius * core::checkedCos(flankAngleRad()) + flatWidth() / 2.0);
}

double ToolTipProfile::tipRoundHeight() const {
    return core::checked(tipRadius - tipRadius * core::checkedSin(flankAngleRad()));
}

double ToolTipProfile::equivalentTipRadius() const {
    double w = virtualTipWidth();
    return core::div(w / 2.0, core::checkedTan((90.0 * degreeFactor - flankAngle * degreeFactor) / 2.0));
}

double ToolTipProfile::halfWidthAt(double y) const { return halfWidthAt(widths(), y); }

ToolTipProfile::Widths ToolTipProfile::widths() const {
    Widths w{};
    w.ty = tangentPointY();
    w.tx = tangentPointX();
    w.tanFlank = core::checkedTan(flankAngleRad());
    w.full = isFullRoundTip();
    w.halfTip = w.full ? 0.0 : tipWidth() / 2.0;
    return w;
}

double ToolTipProfile::halfWidthAt(const Widths& w, double y) const {
    // At or above the tangent point this follows the flank line. Below it, a full-round tip uses
    // the circle about the origin, and any other tip uses the line of flank slope through
    // (tipWidth/2, 0).
    if (y >= w.ty) return core::checked(w.tx + (y - w.ty) * w.tanFlank);
    if (w.full) return core::checkedSqrt(tipRadius * tipRadius - y * y);
    return core::checked(w.halfTip + y * w.tanFlank);
}

// ---- outline polyline -------------------------------------------------------------------------

core::VariantArray ToolTipProfile::profilePoints(int16_t n) const {
    // n = 0 gives four rows with both loops skipped, so (90 − α)/n is never evaluated.
    const int32_t last = 2 * int32_t(n) + 4;
    if (last < 1) core::raise(core::kErrSubscript);
    core::VariantArray pts(1, last, 1, 2);
    const bool full = isFullRoundTip();
    const double r = tipRadius;
    const double flat = flatWidth();
    const double topX = flankTopX(), topY = flankTopY();
    const double tanX = tangentPointX(), tanY = tangentPointY();

    pts(1, 1) = -topX;
    pts(1, 2) = topY;
    pts(2, 1) = -tanX;
    pts(2, 2) = tanY;
    for (int32_t i = 1; i <= n; ++i) {
        // The left arc runs from one step past the tangent point to the bottom: α = 30°, n = 3
        // gives 50°, 70°, 90°.
        double phi = (flankAngle + i * ((90.0 - flankAngle) / n)) * degreeFactor;
        double s = core::checkedSin(phi);
        pts(i + 2, 1) = core::checked(-r * core::checkedCos(phi) - flat / 2.0);
        pts(i + 2, 2) = core::checked(full ? -r * s : r - r * s);
    }
    for (int32_t i = 1; i <= n; ++i) {
        // The right arc runs the other way, from the bottom to one step above α: α = 30°, n = 3
        // gives 90°, 70°, 50°.
        double psi = (90.0 - (i - 1) * ((90.0 - flankAngle) / n)) * degreeFactor;
        double s = core::checkedSin(psi);
        pts(n + 2 + i, 1) = core::checked(r * core::checkedCos(psi) + flat / 2.0);
        pts(n + 2 + i, 2) = core::checked(full ? -r * s : r - r * s);
    }
    pts(last - 1, 1) = tanX;
    pts(last - 1, 2) = tanY;
    pts(last, 1) = topX;
    pts(last, 2) = topY;
    return pts;
}

core::VariantArray ToolTipProfile::rotatedProfilePoints(int16_t n, double angle) const {
    core::VariantArray src = profilePoints(n);
    if (angle == 0.0) return src;  // a turn by 0 is the identity
    core::VariantArray out(1, src.upper1(), 1, 2);
    const double a = angle * degreeFactor;
    const double ca = core::checkedCos(a), sa = core::checkedSin(a);
    for (int32_t i = 1; i <= src.upper1(); ++i) {
        double X = src(i, 1).asDouble(), Y = src(i, 2).asDouble();
        out(i, 1) = core::checked(X * ca + Y * sa);
        out(i, 2) = core::checked(-X * sa + Y * ca);
    }
    return out;
}

// ---- tilted outline ---------------------------------------------------------------------------

ToolTipProfile::Point ToolTipProfile::rightFlankTop() const { return {flankTopX(), flankTopY()}; }
ToolTipProfile::Point ToolTipProfile::leftFlankTop() const { return {-flankTopX(), flankTopY()}; }

ToolTipProfile::Point ToolTipProfile::rightLowerEnd() const {
    if (isFullRoundTip()) return {tangentPointX(), tangentPointY()};
    return {tipWidth() / 2.0, 0.0};
}

ToolTipProfile::Point ToolTipProfile::leftLowerEnd() const {
    if (isFullRoundTip()) return {-tangentPointX(), tangentPointY()};
    return {-tipWidth() / 2.0, 0.0};
}

ToolTipProfile::Point ToolTipProfile::tilted(Point p, double tiltDeg) {
    const double t = tiltDeg * degreeFactor;
    const double ct = core::checkedCos(t), st = core::checkedSin(t);
    return {core::checked(p.x * ct + p.y * st), core::checked(-p.x * st + p.y * ct)};
}

double ToolTipProfile::rotatedRightFlankTopX(double tilt) const { return tilted(rightFlankTop(), tilt).x; }
double ToolTipProfile::rotatedLeftFlankTopX(double tilt) const { return tilted(leftFlankTop(), tilt).x; }
double ToolTipProfile::rotatedRightFlankEndX(double tilt) const { return tilted(rightLowerEnd(), tilt).x; }
double ToolTipProfile::rotatedLeftFlankEndX(double tilt) const { return tilted(leftLowerEnd(), tilt).x; }

double ToolTipProfile::rotatedLeftmostX(double tilt) const {
    // Below the flank angle the left flank top lies furthest left. Otherwise the leftmost point is
    // on the left tip arc: −r about the origin for a full-round tip, or else the tilted centre
    // (−flat/2, r) less r.
    if (tilt < flankAngle) return rotatedLeftFlankTopX(tilt);
    if (isFullRoundTip()) return -tipRadius;
    const double t = tilt * degreeFactor;
    return core::checked((-flatWidth() / 2.0) * core::checkedCos(t) + tipRadius * core::checkedSin(t) - tipRadius);
}

ToolTipProfile::SectionFrame ToolTipProfile::sectionFrame(double tilt) const {
    SectionFrame f{};
    f.tilt = tilt;
    f.t = tilt * degreeFactor;
    f.st = core::checkedSin(f.t);
    f.ct = core::checkedCos(f.t);
    f.tr = tilted(rightFlankTop(), tilt);
    f.er = tilted(rightLowerEnd(), tilt);
    f.el = tilted(leftLowerEnd(), tilt);
    f.tl = tilted(leftFlankTop(), tilt);
    f.leftmostX = rotatedLeftmostX(tilt);
    // The right flank rises at 90° − α from the X axis, and the clockwise turn lowers every
    // direction by the tilt. So the flat's slope is −tan t, and the left flank's angle is 90° + α
    // − t.
    f.tanRight = core::checkedTan(((90.0 - flankAngle) - tilt) * degreeFactor);
    f.tanTip = core::checkedTan(-(tilt * degreeFactor));
    f.leftAngle = (90.0 + flankAngle) - tilt;
    f.tanLeft = core::checkedTan(f.leftAngle * degreeFactor);
    f.widths = widths();
    return f;
}

double ToolTipProfile::profileYAt(const SectionFrame& f, double x) const {
    // This is the lower boundary from right to left: the right flank up to its top, then the tip
    // line from the right lower end. The left flank applies only while its tilted angle is at
    // least 90°, that is tilt ≤ α.
    if (x > f.tr.x) return kNoSolution;
    if (x > f.er.x) return core::checked(f.er.y + (x - f.er.x) * f.tanRight);
    if (x > f.el.x) return core::checked(f.er.y + (x - f.er.x) * f.tanTip);
    if (x >= f.leftmostX) {
        if (f.leftAngle >= 90.0) return core::checked(f.el.y + (x - f.el.x) * f.tanLeft);
        return kNoSolution;
    }
    return kNoSolution;
}

double ToolTipProfile::flankPointAt(const SectionFrame& f, double x) const {
    // Right of the tilted left flank top this uses the tip slope from that top, and left of it the
    // left flank's slope. The leftmost span applies only while leftAngle ≥ 90°.
    if (x > f.tr.x) return kNoSolution;
    if (x > f.tl.x) return core::checked(f.tl.y + (x - f.tl.x) * f.tanTip);
    if (x > f.el.x) return core::checked(f.tl.y + (x - f.tl.x) * f.tanLeft);
    if (x >= f.leftmostX) {
        if (f.leftAngle >= 90.0) return core::checked(f.tl.y + (x - f.tl.x) * f.tanLeft);
        return kNoSolution;
    }
    return kNoSolution;
}

// Each call builds a whole SectionFrame, so tiltedSections serves many planes at one tilt.
double ToolTipProfile::rotatedProfileYAt(double tilt, double x) const { return profileYAt(sectionFrame(tilt), x); }

double ToolTipProfile::sectionFlankPoint(double tilt, double x) const { return flankPointAt(sectionFrame(tilt), x); }

std::shared_ptr<ToolTipProfile> newToolTipProfile() { return std::make_shared<ToolTipProfile>(); }

}  // namespace zel::geometry
