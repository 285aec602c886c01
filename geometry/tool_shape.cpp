/*
 * Derives a rotating cutter's tip geometry from its public fields and builds its silhouette as a
 * polyline, either plain or transformed. Derived values are recomputed on every call.
 * virtualTipWidth is the checked gate that flatTipWidth, equivalentTipRadius, halfWidthAtLength
 * and outline all pass through, so a too small stored width stops the run from any of them.
 * outline fills a fixed buffer, trims it and transposes it. The three transforms call outline and
 * map each row through mapOutline. tiltedOutline and tiltedTipPoint share one TiltPlacing, so the
 * tip point lands where the tilted outline puts (0, 0).
 */
#include "geometry/tool_shape.hpp"

#include <cmath>
#include <utility>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "core/transpose.hpp"

namespace zel::geometry {

using core::degreeFactor;

namespace {

constexpr const char* kTipWidthTooSmall = "仮想刃先幅が刃先フルR時より小さいです。";
constexpr const char* kLengthTooLong = "工具の使用長さが長すぎます";
constexpr const char* kBladeHeightMismatch = "工具の刃丈に不整合が有ります";
constexpr const char* kBladeDirectionWarning = "工具の刃丈方向に形状不整合の可能性が有ります";
constexpr const char* kWidthDirectionWarning = "工具の歯幅・軸方向に形状不整合の可能性が有ります";
constexpr const char* kWarningLine = "描画は継続しますが、工具形状に問題が有れば、工具入力値を訂正してください。";

// Joins the two texts as lines of one message box and stops the run.
[[noreturn]] void stopWith(const char* first, const char* second) {
    core::showMessageAndStop(core::lines({first, second}));
}

// Builds the result of a transform: rows 1 To m of the outline, each point mapped by f.
template <class F>
core::VariantArray mapOutline(const core::VariantArray& points, F&& f) {
    core::VariantArray out(1, points.upper1(), 1, 2);
    for (int32_t i = 1; i <= points.upper1(); ++i) {
        double x = core::toDouble(points(i, 1));
        double y = core::toDouble(points(i, 2));
        auto [u, v] = f(x, y);
        out(i, 1) = core::checked(u);
        out(i, 2) = core::checked(v);
    }
    return out;
}

}  // namespace

// Uses half the angle between flank and tip plane: R = 1, θ = 30° gives 2·1·tan 30° = 1.1547.
double fullRoundWidth(double tipRadius, double flankAngleDeg) {
    return core::checked(2.0 * tipRadius *
                         core::checkedTan((90.0 * degreeFactor - flankAngleDeg * degreeFactor) / 2.0));
}

double ToolShape::flankAngleRad() const { return flankAngle * degreeFactor; }

double ToolShape::tipRoundHeight() const {
    return core::checked(tipRadius - tipRadius * core::checkedSin(flankAngleRad()));
}

double ToolShape::fullRoundTipWidth() const { return fullRoundWidth(tipRadius, flankAngle); }

double ToolShape::virtualTipWidth() const {
    // Only an exact stored 0 reads as full-round, and the flat width then comes out exactly 0.
    if (virtualTipWidth_ == 0.0) return fullRoundTipWidth();
    if (core::checked(virtualTipWidth_ - fullRoundTipWidth()) < 0.0) stopWith(kTipWidthTooSmall, core::kStopDrawing);
    return virtualTipWidth_;
}

double ToolShape::flatTipWidth() const { return core::checked(virtualTipWidth() - fullRoundTipWidth()); }

double ToolShape::equivalentTipRadius() const {
    double w = virtualTipWidth();
    // Inverts fullRoundWidth, giving the radius whose full-round width equals W: W = 2, θ = 30°
    // gives 1 / 0.57735 = 1.732.
    return core::div(w / 2.0, core::checkedTan((90.0 * degreeFactor - flankAngle * degreeFactor) / 2.0));
}

double ToolShape::halfWidthAtLength(double length) const {
    if (length > usableLength) stopWith(kLengthTooLong, core::kStopTipChamferDrawing);
    // The full-round and flat widths add back to W: length 10, θ = 30°, W = 2 gives 5.7735 + 1 =
    // 6.7735.
    return core::checked(length * core::checkedTan(flankAngleRad()) + (fullRoundTipWidth() + flatTipWidth()) / 2.0);
}

core::VariantArray ToolShape::outline(double n) const {
    // 1. checks: the first stops the whole run, the other two only warn
    if (tipRoundHeight() > usableLength) stopWith(kBladeHeightMismatch, core::kStopDrawing);
    if (usableLength > taperEndHeight || taperEndHeight > backHeight1)
        core::showMessage(core::lines({kBladeDirectionWarning, kWarningLine}));
    if (bodyDiameter / 2.0 > backRightX1 || backRightX1 > backRightX2 || backRightX2 > backRightX3)
        core::showMessage(core::lines({kWidthDirectionWarning, kWarningLine}));

    // 2. arc step
    if (std::isnan(n) || n < 0.0) core::raise(core::kErrInvalidCall);
    const int32_t steps = core::toLong(n);
    // This is the angle per arc step in radians, splitting the 90° − θ between flank tangent and
    // bottom: θ = 30°, n = 4 gives 15° a step.
    const double s = core::div((90.0 - flankAngle) * degreeFactor, static_cast<double>(steps));

    // 3. points, in a buffer of two rows (x, y) and columns 0 To 200
    core::Array2D<double> buf(0, 1, 0, 200);
    // put writes at col and then advances it, so col ends as the point count. The buffer holds 201
    // columns, so n = 92 (200 points) fits and n = 93 (202 points) does not.
    int32_t col = 0;
    auto put = [&](double x, double y) {
        buf(0, col) = core::checked(x);
        buf(1, col) = core::checked(y);
        ++col;
    };
    const double R = tipRadius;
    const double theta = flankAngleRad();
    const double L = usableLength;
    const double tanTheta = core::checkedTan(theta);

    // Points run from the outermost right back station down the right side, around the tip and up
    // the left: 14 fixed points plus steps + 1 on each arc.
    put(backRightX3, backHeight2);
    put(backRightX2, backHeight2);
    put(backRightX1, backHeight1);
    put(bodyDiameter / 2.0, backHeight1);
    put(bodyDiameter / 2.0, taperEndHeight);
    const double W = virtualTipWidth();  // the checked read stops the run here for a too small width
    put(W / 2.0 + L * tanTheta, L);
    const double F = flatTipWidth();
    // The right tip round is centred at (F/2, R). a = θ gives the tangent point (F/2 + R·cos θ, R
    // − R·sin θ), and a = 90° gives the bottom (F/2, 0).
    for (int32_t i = 0; i <= steps; ++i) {
        double a = theta + i * s;
        put(F / 2.0 + R * core::checkedCos(a), R - R * core::checkedSin(a));
    }
    put(F / 2.0, 0.0);
    put(0.0, 0.0);
    // The left tip round is centred at (−F/2, R), walked from the bottom at a = 0 to the left
    // tangent point at a = 90° − θ.
    for (int32_t i = 0; i <= steps; ++i) {
        double a = i * s;
        put(-F / 2.0 - R * core::checkedSin(a), R - R * core::checkedCos(a));
    }
    put(-W / 2.0 - L * tanTheta, L);
    put(-bodyDiameter / 2.0, taperEndHeight);
    put(-bodyDiameter / 2.0, backHeight1);
    // Only the exact kind "disk" puts diskBackHeight on all three left back stations.
    const bool disk = kind == "disk";
    put(backLeftX1, disk ? diskBackHeight : backHeight1);
    put(backLeftX2, disk ? diskBackHeight : backHeight2);
    put(backLeftX3, disk ? diskBackHeight : backHeight2);

    // 4. cut to the points and turn them into rows 1 To 16 + 2n
    core::VariantArray pts(0, 1, 0, col - 1);
    for (int32_t c = 0; c < col; ++c) {
        pts(0, c) = buf(0, c);
        pts(1, c) = buf(1, c);
    }
    return core::transpose(pts);
}

core::VariantArray ToolShape::radialProjectedOutline(double n, int16_t rot, double tilt) const {
    core::VariantArray points = outline(n);
    const double t = tilt * degreeFactor;
    const double r = rot * degreeFactor;
    const double ct = core::checkedCos(t), cr = core::checkedCos(r), sr = core::checkedSin(r);
    return mapOutline(points, [&](double x, double y) {
        double x1 = x * ct;
        return std::pair{x1 * cr - y * sr, x1 * sr + y * cr};
    });
}

core::VariantArray ToolShape::axialProjectedOutline(double n, int16_t rot, double tilt) const {
    core::VariantArray points = outline(n);
    const double t = tilt * degreeFactor;
    const double r = rot * degreeFactor;
    const double ct = core::checkedCos(t), cr = core::checkedCos(r), sr = core::checkedSin(r);
    const double R = tipRadius;
    return mapOutline(points, [&](double x, double y) {
        // Shifting by R puts the tip-round centres at y = 0, so the cos(tilt) scaling leaves them
        // in place.
        double y1 = (y - R) * ct;
        return std::pair{x * cr - y1 * sr, x * sr + y1 * cr};
    });
}

namespace {
// Steps 1 to 4 of the tilt: about the left tip-round centre, stretched, placed on the corner.
struct TiltPlacing {
    double halfFlat, R, ct, st, cl, shift;
    std::pair<double, double> apply(double x, double y) const {
        // Moves the left tip-round centre (−halfFlat, R) to the origin, turns by the tilt, divides
        // x by cos(lean), adds the shift and restores y by R.
        double u = x + halfFlat;
        double v = y - R;
        double u1 = u * ct - v * st;
        double v1 = u * st + v * ct;
        u1 = core::div(u1, cl);
        u1 = u1 + shift;
        v1 = v1 + R;
        return {u1, v1};
    }
};

TiltPlacing tiltPlacing(const ToolShape& s, double tilt, double lean) {
    const double t = tilt * degreeFactor;
    const double l = lean * degreeFactor;
    const double cl = core::checkedCos(l);
    TiltPlacing p{};
    p.halfFlat = s.flatTipWidth() / 2.0;
    p.R = s.tipRadius;
    p.ct = core::checkedCos(t);
    p.st = core::checkedSin(t);
    p.cl = cl;
    p.shift =
        core::div(s.tipRadius * core::checkedTan((90.0 * degreeFactor - (s.flankAngle * degreeFactor + t)) / 2.0), cl);
    return p;
}
}  // namespace

core::VariantArray ToolShape::tiltedOutline(double n, int16_t rot, double tilt, double lean) const {
    core::VariantArray points = outline(n);
    const TiltPlacing p = tiltPlacing(*this, tilt, lean);
    const double r = rot * degreeFactor;
    const double cr = core::checkedCos(r), sr = core::checkedSin(r);
    return mapOutline(points, [&](double x, double y) {
        auto [u1, v1] = p.apply(x, y);
        return std::pair{u1 * cr - v1 * sr, u1 * sr + v1 * cr};
    });
}

core::Array1D<double> ToolShape::tiltedTipPoint(double tilt, double lean) const {
    const TiltPlacing p = tiltPlacing(*this, tilt, lean);
    auto [u1, v1] = p.apply(0.0, 0.0);
    core::Array1D<double> out(1, 2);
    out(1) = core::checked(u1);
    out(2) = core::checked(v1);
    return out;
}

std::shared_ptr<ToolShape> newToolShape() { return std::make_shared<ToolShape>(); }

}  // namespace zel::geometry
