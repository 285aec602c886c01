/*
 * Keeps the module's one DiaAppState, registered as "DiaApp", and hands it out through state().
 */
#include "paths/flank_chamfer/dia_app_state.hpp"

#include "core/registry.hpp"

namespace zel::paths::DiaApp {

namespace {
core::ModuleState<DiaAppState> moduleState("DiaApp");
}  // namespace

DiaAppState& state() { return moduleState.get(); }

}  // namespace zel::paths::DiaApp
