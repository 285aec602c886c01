// Degrees into radians with the project's PI: (x * PI) / 180, the multiplication first, the result
// checked as every computed value.
#pragma once

#include "core/checked.hpp"
#include "core/constants.hpp"

namespace zel::geometry {

inline double toRadians(double degrees) { return core::checked((degrees * core::PI) / 180.0); }

}  // namespace zel::geometry
