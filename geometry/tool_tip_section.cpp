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

ToolTipProfile::TiltedSections::TiltedSections(const ToolTipProfile& tip, double tilt)
    // 1. symmetry: the curve for (−t, x) is the curve for (t, −x)
    : profile_(&tip), mirrored_(tilt < 0.0), frame_(tip.sectionFrame(tilt < 0.0 ? -tilt : tilt)) {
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
// kSectionCapacity points, grown as the points come. One that only counts keeps no point: the
// walk that fills it is the same, so its count is the built curve's.
class HalfCurve {
public:
    explicit HalfCurve(bool keep) : keep_(keep) {}
    void append(double z, double y) {
        if (count_ >= ToolTipProfile::kSectionCapacity) core::raise(core::kErrSubscript);
        const double zc = core::checked(z), yc = core::checked(y);
        ++count_;
        if (!keep_) return;
        z_.push_back(zc);
        y_.push_back(yc);
    }
    // The points of an arc of radius rho from its bottom, at every 5° to 5 · steps: a half curve
    // that only counts takes their number (the points of a finite radius are finite).
    void appendArc(double rho, int16_t steps) {
        if (!keep_) {
            if (count_ + steps + 1 > ToolTipProfile::kSectionCapacity) core::raise(core::kErrSubscript);
            core::checked(rho);
            count_ += steps + 1;
            return;
        }
        for (int32_t i = 0; i <= steps; ++i) {
            const double a = (5.0 * i) * degreeFactor;
            append(rho * core::checkedSin(a), -rho * core::checkedCos(a));
        }
    }
    int32_t last() const { return count_ - 1; }
    double z(int32_t i) const { return z_[static_cast<size_t>(i)]; }
    double y(int32_t i) const { return y_[static_cast<size_t>(i)]; }

private:
    bool keep_;
    int32_t count_ = 0;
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

core::VariantArray ToolTipProfile::sectionPoints(double tilt, double x) const { return tiltedSections(tilt).points(x); }

int32_t ToolTipProfile::sectionRowCount(double tilt, double x) const { return tiltedSections(tilt).rows(x); }

ToolTipProfile::TiltedSections ToolTipProfile::tiltedSections(double tilt) const { return TiltedSections(*this, tilt); }

core::VariantArray ToolTipProfile::TiltedSections::points(double x) const {
    HalfCurve half(true);
    switch (profile_->walkSection(frame_, mirrored_ ? -x : x, half)) {
        case SectionWalk::Missed: return noSection();
        case SectionWalk::NothingComputed: {
            // Nothing computed: two rows whose cells stay empty but the first, the negation of an
            // empty value.
            core::VariantArray out(0, 1, 0, 1);
            out(0, 0) = core::Variant::integer(0);
            return out;
        }
        case SectionWalk::Curve: break;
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

int32_t ToolTipProfile::TiltedSections::rows(double x) const {
    HalfCurve half(false);
    switch (profile_->walkSection(frame_, mirrored_ ? -x : x, half)) {
        case SectionWalk::Missed: return 1;
        case SectionWalk::NothingComputed: return 2;
        case SectionWalk::Curve: break;
    }
    return 2 * (half.last() + 1);
}

// The walk of the plane x at the frame's tilt (the symmetry taken: tilt 0 or more).
template <class Half>
ToolTipProfile::SectionWalk ToolTipProfile::walkSection(const SectionFrame& f, double x, Half& half) const {
    // 2.
    const double tilt = f.tilt;
    const double r = tipRadius;

    // 3. zone of the plane
    enum class Zone { FlankCrossing, TipCrossing, LeftSide };
    // a plane this close beyond the left flank's end still crosses the left side
    constexpr double kLeftEndMargin = 0.0001;
    Zone zone;
    if (x > f.tr.x) return SectionWalk::Missed;
    if (x > f.er.x)
        zone = Zone::FlankCrossing;
    else if (x > f.el.x + kLeftEndMargin)
        zone = Zone::TipCrossing;
    else if (x >= f.leftmostX)
        zone = Zone::LeftSide;
    else
        return SectionWalk::Missed;

    const bool full = f.widths.full;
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
    if (!ballPart && !flankPart) return SectionWalk::NothingComputed;

    // 4. lower boundary at x
    const double yP = profileYAt(f, x);

    double s = 0;
    if (zone == Zone::FlankCrossing)
        s = 25.3;
    else if (zone == Zone::TipCrossing)
        s = r == 0.0 ? 25.3 : core::intFloor(core::div(25.0 * (r - yP), 2.0 * r)) + 1.3;
    else
        s = 20.0;

    // 5. ball part: the circle in which the plane cuts the sphere of the full-round tip
    if (ballPart) {
        const double rho = core::checkedSqrt(core::checked(r * r - x * x));
        double thetaEnd = 180.0;
        if (zone == Zone::TipCrossing) {
            const double q = onUnitRange(core::div(yP, rho));
            const double deg = core::fix(core::checked(gtm::arcCos(q) * 180.0 / core::PI));
            thetaEnd = yP <= 0.0 ? deg : 180.0 - deg;
        }
        half.appendArc(rho, core::toInteger(thetaEnd / 5.0));
    }

    // 6. flank part: levels from the lower to the upper boundary
    if (flankPart) {
        const double st = f.st, ct = f.ct;
        auto halfChord = [&](double y) {
            const double axial = core::checked(x * st + y * ct);
            const double across = core::checked(x * ct - y * st);
            const double rw = halfWidthAt(f.widths, axial);
            return core::checkedSqrt(std::fabs(core::checked(rw * rw - across * across)));
        };
        const double yF = flankPointAt(f, x);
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

    return SectionWalk::Curve;
}

}  // namespace zel::geometry
