// Module-level state of the radial-approach chamfer module DiaApp. It keeps its values between
// calls until the next calculation replaces them or a stop of the whole run resets the module.
#pragma once

#include <cstdint>
#include <memory>

#include "geometry/tool_shape.hpp"

namespace zel::paths::DiaApp {

struct DiaAppState {
    // 0 at the start of a calculation, -1 after a failed check.
    int16_t abortFlag = 0;
    // The last end mill built; a failed construction keeps the previous one.
    std::shared_ptr<geometry::ToolShape> endMillTool;
};

// The module's state, registered as "DiaApp".
DiaAppState& state();

}  // namespace zel::paths::DiaApp
