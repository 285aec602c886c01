#include "paths/flank_chamfer/axis_app_moves.hpp"

namespace zel::paths::axis_app {

geometry::reach::GearSolid gearSolid(const geometry::GearData& gear, double tipDiameter, double rootDiameter,
                                     bool leftFlank) {
    geometry::reach::GearSolid s;
    s.baseRadius = gear.baseDiameter() / 2.0;
    s.baseSpaceWidthAngle = gear.baseSpaceWidthAngle();
    s.teeth = gear.teeth;
    s.tipRadius = tipDiameter / 2.0;
    s.rootRadius = rootDiameter / 2.0;
    s.leftFlank = leftFlank;
    return s;
}

}  // namespace zel::paths::axis_app
