#include "core/registry.hpp"

namespace zel::core {

namespace {
std::vector<ModuleHooks>& modules() {
    // Destroyed after every module state that registered (they are constructed after it); a
    // module state destroyed while the library unloads unregisters itself first.
    static std::vector<ModuleHooks> list;
    return list;
}
int64_t resetCount = 0;
}  // namespace

int32_t registerModule(ModuleHooks hooks) {
    modules().push_back(std::move(hooks));
    return static_cast<int32_t>(modules().size() - 1);
}

void unregisterModule(int32_t id) noexcept {
    if (id >= 0 && id < static_cast<int32_t>(modules().size())) {
        modules()[id].initialize = nullptr;
        modules()[id].terminate = nullptr;
    }
}

void initializeModules() {
    for (auto& m : modules())
        if (m.initialize) m.initialize();
}

void terminateModules() {
    for (auto it = modules().rbegin(); it != modules().rend(); ++it)
        if (it->terminate) it->terminate();
}

void resetModules() {
    terminateModules();
    initializeModules();
    ++resetCount;
}

int64_t moduleResetCount() { return resetCount; }

std::vector<std::string> moduleNames() {
    std::vector<std::string> names;
    for (auto& m : modules()) names.push_back(m.name);
    return names;
}

}  // namespace zel::core
