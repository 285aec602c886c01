// Calling exported entries in process: argument values and a copied result.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "exports/declare.hpp"
#include "support/abi_values.hpp"
#include "zelcore/zelcore.h"

namespace zel::test {

inline ZelValue num(double d) { return abiNumber(d); }
inline ZelValue txt(const char* s) { return abiText(s); }
inline ZelValue emptyValue() { return ZelValue{}; }
inline ZelValue int16Value(int16_t i) { return abiInteger(i); }

// A formula result, copied out of the library's value.
struct Result {
    // Defaults to ZEL_EMPTY, so a Result that is never filled reads as empty.
    int32_t kind = ZEL_EMPTY;
    int32_t code = 0;
    double number = 0;
    std::string text;
    bool isValueError() const { return kind == ZEL_ERROR && code == ZEL_ERR_VALUE; }
    bool isEmpty() const { return kind == ZEL_EMPTY; }
    bool isText(const std::string& t) const { return kind == ZEL_STRING && text == t; }
};

inline Result callFormula(ZelFormulaFn fn, std::vector<ZelValue> a) {
    ZelValue out{};
    // The argument vector is held by value, so a.data() stays valid for the whole call.
    fn(&out, a.data(), static_cast<int32_t>(a.size()));
    // Text is copied by its length, and only for ZEL_STRING, before zel_ReleaseValue is called on
    // out, so Result holds its own string.
    Result r{out.kind, out.code, out.number, out.kind == ZEL_STRING ? std::string(out.text, out.length) : ""};
    zel_ReleaseValue(&out);
    return r;
}

inline void callProcedure(ZelProcedureFn fn, std::initializer_list<ZelValue> args) {
    // The initializer list is copied into a vector to get a contiguous buffer that can be passed
    // by pointer; the entry returns nothing.
    std::vector<ZelValue> a(args);
    fn(a.data(), static_cast<int32_t>(a.size()));
}

}  // namespace zel::test
