/*
 * Implements Dictionary as a vector of key and item pairs searched in order, so items stay in
 * insertion order and each add, exists and item call scans the entries added so far.
 */
#include "host/dictionary.hpp"

#include "core/errors.hpp"

namespace zel::wb {

void Dictionary::add(std::string_view key, const core::Variant& item) {
    // The duplicate check runs first, so a refused add leaves the items unchanged.
    if (exists(key)) core::raise(kErrDuplicateKey, "This key is already associated with an element of this collection");
    items_.emplace_back(std::string(key), item);
}

bool Dictionary::exists(std::string_view key) const noexcept {
    for (const auto& [k, v] : items_)
        if (k == key) return true;
    return false;
}

const core::Variant& Dictionary::item(std::string_view key) {
    for (const auto& [k, v] : items_)
        if (k == key) return v;
    // A miss appends the key with an Empty item and returns a reference to it. A later add can
    // reallocate the vector, so that reference lasts only until then.
    items_.emplace_back(std::string(key), core::Variant());
    return items_.back().second;
}

std::vector<std::string> Dictionary::keys() const {
    std::vector<std::string> out;
    out.reserve(items_.size());
    for (const auto& [k, v] : items_) out.push_back(k);
    return out;
}

}  // namespace zel::wb
