// The axial approach as the judgement of where the tool goes takes it (geometry/tool_reach): the
// gear's solid of its passes.
#pragma once

#include "geometry/gear_data.hpp"
#include "geometry/tool_reach.hpp"

namespace zel::paths::axis_app {

// The gear's solid of an axial pass: the gear's teeth, its tip and root circles, no back face (the
// width is the NC program's); the machined flank is the space's left one for the left side's
// table. A helical gear is taken by its face's section (the hand is the NC program's).
geometry::reach::GearSolid gearSolid(const geometry::GearData& gear, double tipDiameter, double rootDiameter,
                                     bool leftFlank);

}  // namespace zel::paths::axis_app
