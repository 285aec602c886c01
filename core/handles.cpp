/*
 * Keeps each handed-out object alive in one table, keyed by a number that counts up from 1 and is
 * not reused. Each entry also records the class it was added as, so a lookup under another class
 * finds nothing.
 */
#include "core/handles.hpp"

#include <unordered_map>

namespace zel::core {

namespace {
struct Entry {
    std::shared_ptr<void> object;
    std::type_index type;
};
std::unordered_map<int64_t, Entry>& table() {
    static std::unordered_map<int64_t, Entry> t;
    return t;
}
int64_t nextHandle = 1;
}  // namespace

int64_t addHandle(std::shared_ptr<void> object, std::type_index type) {
    int64_t h = nextHandle++;
    table().emplace(h, Entry{std::move(object), type});
    return h;
}

std::shared_ptr<void> findHandle(int64_t handle, std::type_index type) {
    auto it = table().find(handle);
    if (it == table().end() || it->second.type != type) return nullptr;
    return it->second.object;
}

// Erasing an unknown handle does nothing.
void releaseHandle(int64_t handle) noexcept { table().erase(handle); }

int64_t handleCount() noexcept { return static_cast<int64_t>(table().size()); }

}  // namespace zel::core
