// Module state registry. Every module of the workbook's code keeps its module-level variables in
// one struct, registered here under the module's name:
//
//     namespace { core::ModuleState<AxisAppFlankState> state("AxisAppFlank"); }
//
// SetThisWorkbook initialises every module, TearDown terminates every module, and the stop of a
// whole run resets every module (terminate, then initialise) once, from the outermost entry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zel::core {

struct ModuleHooks {
    std::string name;
    std::function<void()> initialize;
    std::function<void()> terminate;
};

// Returns an id for unregisterModule (a module state that is destroyed at unload unregisters).
int32_t registerModule(ModuleHooks hooks);
void unregisterModule(int32_t id) noexcept;
void initializeModules();
void terminateModules();
void resetModules();
// How many times resetModules ran since the library was loaded (for diagnostics and tests).
int64_t moduleResetCount();
std::vector<std::string> moduleNames();

// The state of one module: T's default value is its initial state.
template <class T>
class ModuleState {
public:
    explicit ModuleState(std::string name) {
        id_ = registerModule({std::move(name), [this] { value_ = T{}; }, [this] { value_ = T{}; }});
    }
    ~ModuleState() { unregisterModule(id_); }
    ModuleState(const ModuleState&) = delete;
    ModuleState& operator=(const ModuleState&) = delete;
    T& operator*() noexcept { return value_; }
    T* operator->() noexcept { return &value_; }
    T& get() noexcept { return value_; }

private:
    T value_{};
    int32_t id_ = -1;
};

}  // namespace zel::core
