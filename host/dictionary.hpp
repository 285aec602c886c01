// The key-value dictionary of the host's scripting runtime, as far as the workbook's code uses
// it: items keep the order in which they were added, a key is added once (a second Add of the
// same key is run-time error 457), and reading the item of a missing key adds that key with an
// Empty item and returns Empty. Keys compare byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/variant.hpp"

namespace zel::wb {

// "This key is already associated with an element of this collection".
inline constexpr int32_t kErrDuplicateKey = 457;

class Dictionary {
public:
    void removeAll() noexcept { items_.clear(); }
    void add(std::string_view key, const core::Variant& item);
    bool exists(std::string_view key) const noexcept;
    // The item stored under key; a missing key is added with an Empty item.
    const core::Variant& item(std::string_view key);
    int32_t count() const noexcept { return static_cast<int32_t>(items_.size()); }
    std::vector<std::string> keys() const;

private:
    std::vector<std::pair<std::string, core::Variant>> items_;
};

}  // namespace zel::wb
