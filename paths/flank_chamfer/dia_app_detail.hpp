// Helpers shared by the source files of DiaApp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/errors.hpp"

namespace zel::paths::DiaApp::detail {

// The object a module reference holds; an empty reference is run-time error 91.
template <class T>
T& need(const std::shared_ptr<T>& object) {
    if (!object) core::raise(core::kErrObjectNotSet);
    return *object;
}

// The ball centre on the normal of the right flank's involute at the pressure angle alpha
// (radians), d beyond the flank: β, the angle at the gear axis between the radius to the normal's
// tangent point on the base circle and the radius to the centre; φ, the centre's polar angle from
// the tooth-space centre line; r, its distance from the gear axis; x = r·sin φ, y = r·cos φ.
// rb is the base radius, sw the space-width angle at the base circle (radians).
struct BallCentre {
    double beta, phi, r, x, y;
};
BallCentre ballCentre(double rb, double sw, double alpha, double d);

// The most steps a path may have (n + m); the path then has at most 201 rows.
inline constexpr int32_t kMaxPathSteps = 200;

// The number of approach points m, the whole degrees between the C offsets of the approach's start
// and the first involute point (at least one), as a number.
double approachPointCount(double approachStartC, double startC);

// The number of involute steps from the pressure angle alpha0 past alpha1 by at most one pitch
// (radians), Int((alpha1 − alpha0) / pitch) + 1, as a number: the path refuses too many before it
// counts them in 32 bits.
double involuteStepCount(double alpha0, double alpha1, double pitch);

// What the involute part of the path is computed from, besides its pitch: the gear (base radius
// rb, space-width angle sw at the base circle, teeth, tip and root radii), the pressure angles of the start
// and the outside diameters (radians), the ball's radius, the depths and the C offsets (degrees,
// with the signs of the module state) at the first and the last point.
struct InvoluteMoves {
    double rb, sw, teeth, tipRadius, rootRadius, alpha0, alpha1, ballRadius, startDepth, endDepth, startC, endC;
};
// How much deeper than the depth set there the ball cuts into the gear (a flank, its tip corner,
// the tip circle over a tooth, the root circle) on the moves between the involute points of the
// pitch (radians), as the machine runs them: C and the turned X, Y straight from one point to the
// next; beyond what the two points of the move cut themselves (as deep as set on the flank, less
// beyond the tip).
double deepestOvercut(const InvoluteMoves& path, double pitch);

}  // namespace zel::paths::DiaApp::detail
