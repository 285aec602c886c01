// Plane sections of the tilted tip profile: the approximating ellipse and the exact section curve.
#include <cmath>
#include <vector>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "geometry/tool_tip_profile.hpp"

namespace zel::geometry {

using core::degreeFactor;

// ---- section ellipse --------------------------------------------------------------------------

double ToolTipProfile::sectionHalfHeight(double tilt, double x) const {
    if (tilt - flankAngle < 0.0) return kNoSolution;
    if (x > rotatedRightFlankTopX(tilt)) return kNoSolution;
    if (x <= rotatedRightFlankEndX(tilt)) return kNoSolution;
    const double yLow = rotatedProfileYAt(tilt, x);
    const Point tl = tilted(leftFlankTop(), tilt);
    const double yUp = core::checked(tl.y + (x - tl.x) * core::checkedTan(((90.0 + flankAngle) - tilt) * degreeFactor));
    return core::checked((yUp - yLow) / 2.0);
}

double ToolTipProfile::sectionCentreY(double tilt, double x) const {
    if (tilt - flankAngle < 0.0) return kNoSolution;
    if (x > rotatedRightFlankTopX(tilt)) return kNoSolution;
    if (x <= rotatedRightFlankEndX(tilt)) return kNoSolution;
    return core::checked(rotatedProfileYAt(tilt, x) + sectionHalfHeight(tilt, x));
}

double ToolTipProfile::sectionHalfWidth(double tilt, double x) const {
    if (tilt - flankAngle < 0.0) return kNoSolution;
    if (x > rotatedRightFlankTopX(tilt)) return kNoSolution;
    if (x <= rotatedRightFlankEndX(tilt)) return kNoSolution;
    const double c = sectionCentreY(tilt, x);
    const double t = tilt * degreeFactor;
    const double yc = core::checked((c + x * core::checkedTan(t)) * core::checkedCos(t));
    const double xc = core::checked(x * core::checkedCos(t) - c * core::checkedSin(t));
    const double r = halfWidthAt(yc);
    return core::checkedSqrt(std::fabs(core::checked(r * r - xc * xc)));
}

ToolTipProfile::Section ToolTipProfile::section(double tilt, double x) const {
    if (tilt - flankAngle < 0.0) return {kNoSolution, kNoSolution, kNoSolution};
    if (x > rotatedRightFlankTopX(tilt)) return {kNoSolution, kNoSolution, kNoSolution};
    if (x <= rotatedRightFlankEndX(tilt)) return {kNoSolution, kNoSolution, kNoSolution};
    const double yLow = rotatedProfileYAt(tilt, x);
    const Point tl = tilted(leftFlankTop(), tilt);
    const double yUp = core::checked(tl.y + (x - tl.x) * core::checkedTan(((90.0 + flankAngle) - tilt) * degreeFactor));
    const double h = core::checked((yUp - yLow) / 2.0);
    const double c = core::checked(yLow + h);
    const double t = tilt * degreeFactor;
    const double yc = core::checked((c + x * core::checkedTan(t)) * core::checkedCos(t));
    const double xc = core::checked(x * core::checkedCos(t) - c * core::checkedSin(t));
    const double r = halfWidthAt(yc);
    return {c, h, core::checkedSqrt(std::fabs(core::checked(r * r - xc * xc)))};
}

ToolTipProfile::TiltedSections::TiltedSections(const ToolTipProfile& tip, double tilt) {
    if (tilt - tip.flankAngle < 0.0) return;
    none_ = false;
    // (each as section() finds it, in the same operations)
    const Point tr = tilted(tip.rightFlankTop(), tilt);
    const Point er = tilted(tip.rightLowerEnd(), tilt);
    const Point tl = tilted(tip.leftFlankTop(), tilt);
    topX_ = tr.x;
    endX_ = er.x;
    endY_ = er.y;
    upX_ = tl.x;
    upY_ = tl.y;
    slopeLow_ = core::checkedTan(((90.0 - tip.flankAngle) - tilt) * degreeFactor);
    slopeUp_ = core::checkedTan(((90.0 + tip.flankAngle) - tilt) * degreeFactor);
    const double t = tilt * degreeFactor;
    tanT_ = core::checkedTan(t);
    cosT_ = core::checkedCos(t);
    sinT_ = core::checkedSin(t);
    tangentY_ = tip.tangentPointY();
    tangentX_ = tip.tangentPointX();
    tanFlank_ = core::checkedTan(tip.flankAngleRad());
    full_ = tip.isFullRoundTip();
    halfTip_ = tip.tipWidth() / 2.0;
    tipRadius_ = tip.tipRadius;
}

double ToolTipProfile::TiltedSections::lowAt(double x) const {
    // (rotatedProfileYAt: past the right flank's end only a plane that is no number is left, which
    // has no boundary there)
    if (x > endX_) return core::checked(endY_ + (x - endX_) * slopeLow_);
    return kNoSolution;
}

double ToolTipProfile::TiltedSections::upAt(double x) const { return core::checked(upY_ + (x - upX_) * slopeUp_); }

double ToolTipProfile::TiltedSections::halfHeightAt(double x) const {
    if (none_ || x > topX_ || x <= endX_) return kNoSolution;
    const double yLow = lowAt(x);
    return core::checked((upAt(x) - yLow) / 2.0);
}

double ToolTipProfile::TiltedSections::centreYAt(double x) const {
    if (none_ || x > topX_ || x <= endX_) return kNoSolution;
    const double yLow = lowAt(x);
    return core::checked(yLow + core::checked((upAt(x) - yLow) / 2.0));
}

ToolTipProfile::Section ToolTipProfile::TiltedSections::at(double x) const {
    if (none_ || x > topX_ || x <= endX_) return {kNoSolution, kNoSolution, kNoSolution};
    const double yLow = lowAt(x);
    const double yUp = upAt(x);
    const double h = core::checked((yUp - yLow) / 2.0);
    const double c = core::checked(yLow + h);
    const double yc = core::checked((c + x * tanT_) * cosT_);
    const double xc = core::checked(x * cosT_ - c * sinT_);
    // (halfWidthAt)
    double r = 0.0;
    if (yc >= tangentY_)
        r = core::checked(tangentX_ + (yc - tangentY_) * tanFlank_);
    else if (full_)
        r = core::checkedSqrt(tipRadius_ * tipRadius_ - yc * yc);
    else
        r = core::checked(halfTip_ + yc * tanFlank_);
    return {c, h, core::checkedSqrt(std::fabs(core::checked(r * r - xc * xc)))};
}

core::VariantArray ToolTipProfile::sectionEllipsePoints(double tilt, double x) const {
    const auto [c, h, w] = section(tilt, x);
    core::VariantArray pts(0, 36, 0, 1);
    for (int32_t i = 0; i <= 36; ++i) {
        const double a = (10.0 * i) * degreeFactor;
        pts(i, 0) = core::checked(w * core::checkedCos(a));
        pts(i, 1) = core::checked(h * core::checkedSin(a) + c);
    }
    return pts;
}

// ---- exact section curve ----------------------------------------------------------------------

namespace {

// The half curve (z ≥ 0), filled from the bottom of the section upwards; a checked cap of
// kSectionCapacity points, grown as the points come.
class HalfCurve {
public:
    void append(double z, double y) {
        if (static_cast<int32_t>(z_.size()) >= ToolTipProfile::kSectionCapacity) core::raise(core::kErrSubscript);
        z_.push_back(core::checked(z));
        y_.push_back(core::checked(y));
    }
    int32_t last() const { return static_cast<int32_t>(z_.size()) - 1; }
    double z(int32_t i) const { return z_[static_cast<size_t>(i)]; }
    double y(int32_t i) const { return y_[static_cast<size_t>(i)]; }

private:
    std::vector<double> z_, y_;
};

core::VariantArray noSection() {
    core::VariantArray out(0, 0, 0, 1);
    out(0, 0) = ToolTipProfile::kNoSolution;
    out(0, 1) = ToolTipProfile::kNoSolution;
    return out;
}

// A ratio that should lie in [−1, 1] but may pass it by rounding (a plane at the lower end of a
// flank puts its bottom point on the tip circle): taken back onto the bound.
double onUnitRange(double q) {
    constexpr double kRounding = 1e-9;
    if (q > 1.0 && q - 1.0 <= kRounding) return 1.0;
    if (q < -1.0 && -1.0 - q <= kRounding) return -1.0;
    return q;
}

}  // namespace

core::VariantArray ToolTipProfile::sectionPoints(double tilt, double x) const {
    // 1. symmetry: the curve for (−t, x) is the curve for (t, −x)
    if (tilt < 0.0) {
        x = -x;
        tilt = -tilt;
    }
    // 2.
    const double t = tilt * degreeFactor;
    const double r = tipRadius;

    // 3. zone of the plane
    enum class Zone { FlankCrossing, TipCrossing, LeftSide };
    // a plane this close beyond the left flank's end still crosses the left side
    constexpr double kLeftEndMargin = 0.0001;
    Zone zone;
    if (x > rotatedRightFlankTopX(tilt)) return noSection();
    if (x > rotatedRightFlankEndX(tilt))
        zone = Zone::FlankCrossing;
    else if (x > rotatedLeftFlankEndX(tilt) + kLeftEndMargin)
        zone = Zone::TipCrossing;
    else if (x >= rotatedLeftmostX(tilt))
        zone = Zone::LeftSide;
    else
        return noSection();

    const bool full = isFullRoundTip();
    bool ballPart = false, flankPart = false;
    switch (zone) {
        case Zone::FlankCrossing: flankPart = true; break;
        case Zone::TipCrossing:
            flankPart = true;
            ballPart = full;
            break;
        case Zone::LeftSide:
            if (flankAngle > tilt)
                flankPart = true;
            else
                ballPart = full;
            break;
    }
    if (!ballPart && !flankPart) {
        // Nothing computed: two rows whose cells stay empty but the first, the negation of an
        // empty value.
        core::VariantArray out(0, 1, 0, 1);
        out(0, 0) = core::Variant::integer(0);
        return out;
    }

    // 4. lower boundary at x
    const double yP = rotatedProfileYAt(tilt, x);

    double s = 0;
    if (zone == Zone::FlankCrossing)
        s = 25.3;
    else if (zone == Zone::TipCrossing)
        s = r == 0.0 ? 25.3 : core::intFloor(core::div(25.0 * (r - yP), 2.0 * r)) + 1.3;
    else
        s = 20.0;

    HalfCurve half;

    // 5. ball part: the circle in which the plane cuts the sphere of the full-round tip
    if (ballPart) {
        const double rho = core::checkedSqrt(core::checked(r * r - x * x));
        double thetaEnd = 180.0;
        if (zone == Zone::TipCrossing) {
            const double q = onUnitRange(core::div(yP, rho));
            const double deg = core::fix(core::checked(gtm::arcCos(q) * 180.0 / core::PI));
            thetaEnd = yP <= 0.0 ? deg : 180.0 - deg;
        }
        const int16_t count = core::toInteger(thetaEnd / 5.0);
        for (int32_t i = 0; i <= count; ++i) {
            const double a = (5.0 * i) * degreeFactor;
            half.append(rho * core::checkedSin(a), -rho * core::checkedCos(a));
        }
    }

    // 6. flank part: levels from the lower to the upper boundary
    if (flankPart) {
        const double st = core::checkedSin(t), ct = core::checkedCos(t);
        auto halfChord = [&](double y) {
            const double axial = core::checked(x * st + y * ct);
            const double across = core::checked(x * ct - y * st);
            const double rw = halfWidthAt(axial);
            return core::checkedSqrt(std::fabs(core::checked(rw * rw - across * across)));
        };
        const double yF = sectionFlankPoint(tilt, x);
        const double dy = core::div(core::checked(yF - yP), s);
        double y = yP;
        int32_t k = 0;
        // Bounded by the half curve's capacity: a level sequence that does not reach yF ends
        // with run-time error 9 at point 1001. A chord narrower than kOnOutline is a point on
        // the outline.
        constexpr double kOnOutline = 0.001;
        while (y < yF) {
            const double z = halfChord(y);
            half.append(z, y);
            ++k;
            if (z < kOnOutline) {
                // A point on the outline: a quarter step, not counted. When the quarter level is
                // the level just taken (a second outline point there), the quarter step would
                // repeat it for ever; the counted step is taken instead.
                const double quarter = yP + 0.25 * k * dy;
                if (quarter != y) {
                    y = quarter;
                    --k;
                } else {
                    y = yP + k * dy;
                }
            } else {
                y = yP + k * dy;
            }
        }
        half.append(halfChord(yF), yF);
    }

    // 7. the mirrored half from the top down, then the half from the bottom up
    const int32_t m = half.last();
    core::VariantArray out(0, 2 * m + 1, 0, 1);
    for (int32_t i = 0; i <= m; ++i) {
        out(i, 0) = -half.z(m - i);
        out(i, 1) = half.y(m - i);
        out(m + 1 + i, 0) = half.z(i);
        out(m + 1 + i, 1) = half.y(i);
    }
    return out;
}

}  // namespace zel::geometry
