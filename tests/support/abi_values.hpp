// Argument values of the C interface for tests that call entries. A text value points at its
// characters: they must outlive the call.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "zelcore/zelcore.h"

namespace zel::test {

inline ZelValue abiNumber(double x) {
    ZelValue v{};
    v.kind = ZEL_DOUBLE;
    v.number = x;
    return v;
}
inline ZelValue abiText(const char* s) {
    ZelValue v{};
    v.kind = ZEL_STRING;
    v.text = s;
    v.length = static_cast<int32_t>(std::strlen(s));
    return v;
}
inline ZelValue abiText(const std::string& s) {
    ZelValue v{};
    v.kind = ZEL_STRING;
    v.text = s.c_str();
    v.length = static_cast<int32_t>(s.size());
    return v;
}
inline ZelValue abiBoolean(bool b) {
    ZelValue v{};
    v.kind = ZEL_BOOLEAN;
    v.code = b ? 1 : 0;
    return v;
}
inline ZelValue abiInteger(int16_t i) {
    ZelValue v{};
    v.kind = ZEL_INTEGER;
    v.code = i;
    return v;
}

}  // namespace zel::test
