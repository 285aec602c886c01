/*
 * Turns the eight end-mill numbers into a cutter; it either stores the cutter in the module state
 * or marks the run failed.
 */
#include "paths/flank_chamfer/end_mill_tool.hpp"

#include <utility>

#include "geometry/tool_end_mill.hpp"
#include "paths/flank_chamfer/dia_app_state.hpp"

namespace zel::paths::DiaApp {

void buildEndMillTool(double R, double D, double theta, double Lf, double Lt, double alpha, double Ds, double Dh) {
    const geometry::EndMillDimensions dims{R, D, theta, Lf, Lt, alpha, Ds, Dh};
    auto tool = geometry::checkAndMakeEndMill(dims, geometry::TaperEndRule::Warn);
    // On a null result, endMillTool keeps the previous cutter, so only abortFlag shows the
    // failure.
    if (!tool) {
        state().abortFlag = -1;
        return;
    }
    state().endMillTool = std::move(tool);
}

}  // namespace zel::paths::DiaApp
