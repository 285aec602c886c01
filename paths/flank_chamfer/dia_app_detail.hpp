// Helpers shared by the source files of DiaApp.
#pragma once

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

// The number of involute steps from the pressure angle alpha0 past alpha1 by at most one pitch
// (radians), Int((alpha1 − alpha0) / pitch) + 1, as a number: the path refuses too many before it
// counts them in 32 bits.
double involuteStepCount(double alpha0, double alpha1, double pitch);

}  // namespace zel::paths::DiaApp::detail
