// DiaApp: how deep the ball cuts along the moves of the involute path, as the machine runs them.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "paths/flank_chamfer/dia_app_detail.hpp"

namespace zel::paths::DiaApp::detail {

namespace {

// The positions taken along one move: enough for the tip corner, a few hundredths of a
// millimetre apart on the longest moves, and bounded.
constexpr double kSampleSpacing = 0.02;  // mm
constexpr int32_t kLeastSamples = 8;
constexpr int32_t kMostSamples = 400;

struct Point {
    double x, y;
};

// What the distance from a tooth takes of the gear and is the same at every position: the tooth's
// angular pitch and its tip corner (the involute's end on the tip circle), by angle and point.
struct ToothCorner {
    double pitch;
    double phi;
    Point at;
};

ToothCorner toothCorner(const InvoluteMoves& g) {
    const double phi = g.sw / 2.0 + geometry::gtm::involute(g.alpha1);
    return {2.0 * core::PI / g.teeth, phi, {g.tipRadius * std::sin(phi), g.tipRadius * std::cos(phi)}};
}

// The signed distance of the point (x, y) of the gear's transverse plane from the gear (positive
// outside it): the nearest tooth's flank from the base circle to the tip, its tip corner, the tip
// circle over it, and the root circle. By the gear's symmetries the point is taken into the half
// tooth space from its centre line to the centre line of the tooth on its right. (Run for every
// position of every move: the trigonometry that does not change with the position is taken once,
// in `corner`, and the involute of the point's pressure angle from its radius alone.)
double distanceFromTooth(const InvoluteMoves& g, const ToothCorner& corner, double x, double y) {
    const double r2 = x * x + y * y;
    const double r = std::sqrt(r2);
    const double phi = std::fabs(std::remainder(std::atan2(x, y), corner.pitch));
    const Point q{r * std::sin(phi), r * std::cos(phi)};
    if (r <= g.rootRadius) return r - g.rootRadius;  // inside the root circle
    const double dx = q.x - corner.at.x, dy = q.y - corner.at.y;
    double outside = std::min(std::sqrt(dx * dx + dy * dy), r - g.rootRadius);
    if (r >= g.tipRadius && phi >= corner.phi) outside = std::min(outside, r - g.tipRadius);
    if (!(r > g.rb)) return outside;
    // the flank's normal through the point: its distance along that normal (the roll length less
    // the arc from the involute's start, tan α = roll / rb), its foot's radius
    const double roll = std::sqrt(r2 - g.rb * g.rb);
    const double alpha = std::acos(g.rb / r);
    const double along = g.rb * (g.sw / 2.0 + (roll / g.rb - alpha) - phi);
    const double foot = roll - along;
    const bool footOnFlank = foot >= 0.0 && foot * foot + g.rb * g.rb <= g.tipRadius * g.tipRadius;
    if (along < 0.0 && r <= g.tipRadius)  // inside the tooth
        return -std::min(-along, g.tipRadius - r);
    if (along >= 0.0 && footOnFlank) outside = std::min(outside, along);
    return outside;
}

// An involute point k of n as the coordinate table holds it: the ball centre turned by its C.
struct TablePoint {
    double x, y, gamma, depth;
};

TablePoint tablePoint(const InvoluteMoves& g, double pitch, int64_t k, int64_t n) {
    const double share = static_cast<double>(k) / static_cast<double>(n);
    const double depth = g.startDepth + share * (g.endDepth - g.startDepth);
    const BallCentre ball = ballCentre(g.rb, g.sw, g.alpha0 + static_cast<double>(k) * pitch, g.ballRadius - depth);
    const double gamma = (g.startC + share * (g.endC - g.startC)) * core::PI / 180.0 - ball.beta;
    const double c = std::cos(gamma), s = std::sin(gamma);
    return {ball.x * c + ball.y * s, -ball.x * s + ball.y * c, gamma, depth};
}

}  // namespace

double deepestOvercut(const InvoluteMoves& g, double pitch) {
    const int64_t n = static_cast<int64_t>(involuteStepCount(g.alpha0, g.alpha1, pitch));
    const ToothCorner corner = toothCorner(g);
    // how much deeper than set the ball cuts at the turned position (x, y) with the turn gamma
    const auto overcutAt = [&](double x, double y, double gamma, double depth) {
        const double c = std::cos(gamma), s = std::sin(gamma);
        return g.ballRadius - distanceFromTooth(g, corner, x * c - y * s, x * s + y * c) - depth;
    };
    double deepest = 0.0;
    TablePoint a = tablePoint(g, pitch, 0, n);
    double atA = overcutAt(a.x, a.y, a.gamma, a.depth);
    for (int64_t k = 1; k <= n; ++k) {
        const TablePoint b = tablePoint(g, pitch, k, n);
        const double atB = overcutAt(b.x, b.y, b.gamma, b.depth);
        // the machine runs C and the turned X, Y straight from one point to the next
        const double length = std::hypot(b.x - a.x, b.y - a.y) + g.tipRadius * std::fabs(b.gamma - a.gamma);
        const int32_t samples = static_cast<int32_t>(
            std::clamp(std::ceil(length / kSampleSpacing), double(kLeastSamples), double(kMostSamples)));
        double move = 0.0;
        for (int32_t j = 1; j < samples; ++j) {
            const double f = static_cast<double>(j) / samples;
            move = std::max(move, overcutAt(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y),
                                            a.gamma + f * (b.gamma - a.gamma), a.depth + f * (b.depth - a.depth)));
        }
        // what the points themselves cut beyond the depth set (a start on the root) is not the move's
        deepest = std::max(deepest, move - std::max({0.0, atA, atB}));
        a = b;
        atA = atB;
    }
    return core::checked(deepest);
}

}  // namespace zel::paths::DiaApp::detail
