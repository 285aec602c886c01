// Digest: a short fingerprint of a sequence of cell values, kept in a cell as the record of the
// inputs a result was made from. Two sequences give the same text only when every value is the
// same (type and bits), up to the 64-bit hash's chance of a collision. Empty and the empty text
// count as one value, as a cleared cell and a cell emptied by code both read as blank.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/variant.hpp"

namespace zel::core {

class Digest {
public:
    Digest& add(const Variant& v);
    Digest& addText(std::string_view text);
    // 16 lower-case hex digits.
    std::string text() const;

private:
    void bytes(const void* data, size_t size);
    uint64_t hash_ = 14695981039346656037ULL;  // FNV-1a 64, offset basis
};

}  // namespace zel::core
