/*
 * Folds cell values into one 64-bit FNV-1a hash and shows it as hex. Each value adds a type tag
 * and then its content bytes in the host's byte order, so an Integer 1 and a Long 1 give different
 * digests. The same values added in another order also give a different digest.
 */
#include "core/digest.hpp"

#include <cstring>

namespace zel::core {

void Digest::bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        // This is the FNV-1a step: xor the byte in, then multiply by the prime, wrapping modulo
        // 2^64.
        hash_ ^= p[i];
        hash_ *= 1099511628211ULL;
    }
}

Digest& Digest::addText(std::string_view text) {
    const uint64_t size = text.size();
    // The length goes first, so adding "ab" then "c" hashes apart from adding "a" then "bc".
    bytes(&size, sizeof size);
    bytes(text.data(), text.size());
    return *this;
}

Digest& Digest::add(const Variant& v) {
    VarType type = v.type();
    if (type == VarType::String && v.asString().empty()) type = VarType::Empty;
    const auto tag = static_cast<unsigned char>(type);
    bytes(&tag, 1);
    switch (type) {
        case VarType::Empty: break;
        case VarType::Integer: {
            const int16_t i = v.asInteger();
            bytes(&i, sizeof i);
            break;
        }
        case VarType::Long: {
            const int32_t i = v.asLong();
            bytes(&i, sizeof i);
            break;
        }
        case VarType::Double:
        case VarType::Date: {
            const double d = type == VarType::Date ? v.asDate() : v.asDouble();
            uint64_t bits = 0;
            // The bit pattern is hashed, so 0.0 and -0.0 give different digests.
            std::memcpy(&bits, &d, sizeof bits);
            bytes(&bits, sizeof bits);
            break;
        }
        case VarType::String: addText(v.asString()); break;
        case VarType::Error: {
            const int32_t code = v.errorCode();
            bytes(&code, sizeof code);
            break;
        }
        case VarType::Boolean: {
            const unsigned char b = v.asBoolean() ? 1 : 0;
            bytes(&b, 1);
            break;
        }
        case VarType::Array: {
            const VariantArray& a = v.array();
            if (!a.isAllocated()) break;
            // Elements go in row by row, and the bounds add no bytes. An unallocated array adds
            // only its tag.
            for (int32_t r = a.lower1(); r <= a.upper1(); ++r)
                for (int32_t c = a.lower2(); c <= a.upper2(); ++c) add(a(r, c));
            break;
        }
    }
    return *this;
}

std::string Digest::text() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(16, '0');
    uint64_t h = hash_;
    // The string fills from its last digit with the lowest nibble, so a hash of 0x1F becomes
    // fourteen zeros followed by "1f".
    for (int i = 15; i >= 0; --i) {
        out[static_cast<size_t>(i)] = kHex[h & 0xF];
        h >>= 4;
    }
    return out;
}

}  // namespace zel::core
