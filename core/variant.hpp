// The host's automation value: Empty, Integer (16-bit), Long (32-bit), Double, String (UTF-8),
// Error (worksheet error code), Boolean, a two-dimensional array of variants, or Date (a date
// and time as the host's serial number: days since 1899-12-30, the time as the fraction).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "core/array2d.hpp"

namespace zel::core {

class Variant;
using VariantArray = Array2D<Variant>;

enum class VarType { Empty, Integer, Long, Double, String, Error, Boolean, Array, Date };

// Worksheet error codes held by an Error variant.
inline constexpr int32_t kXlErrNA = 2042;
inline constexpr int32_t kXlErrValue = 2015;

class Variant {
public:
    Variant() = default;
    Variant(double d) : v_(d) {}
    Variant(std::string s) : v_(std::move(s)) {}
    Variant(const char* s) : v_(std::string(s)) {}
    Variant(VariantArray a) : v_(std::make_shared<const VariantArray>(std::move(a))) {}

    static Variant integer(int16_t i) {
        Variant v;
        v.v_ = i;
        return v;
    }
    static Variant longValue(int32_t i) {
        Variant v;
        v.v_ = i;
        return v;
    }
    static Variant boolean(bool b) {
        Variant v;
        v.v_ = b;
        return v;
    }
    static Variant error(int32_t code) {
        Variant v;
        v.v_ = ErrorCode{code};
        return v;
    }
    static Variant valueError() { return error(kXlErrValue); }
    static Variant date(double serial) {
        Variant v;
        v.v_ = DateSerial{serial};
        return v;
    }

    VarType type() const noexcept { return static_cast<VarType>(v_.index()); }
    bool isEmpty() const noexcept { return type() == VarType::Empty; }
    bool isError() const noexcept { return type() == VarType::Error; }
    bool isArray() const noexcept { return type() == VarType::Array; }
    bool isString() const noexcept { return type() == VarType::String; }
    bool isNumeric() const noexcept {
        auto t = type();
        return t == VarType::Integer || t == VarType::Long || t == VarType::Double;
    }

    // Raw access; the caller checks the type first (a wrong type is run-time error 13).
    int16_t asInteger() const;
    int32_t asLong() const;
    double asDouble() const;
    const std::string& asString() const;
    int32_t errorCode() const;
    bool asBoolean() const;
    const VariantArray& array() const;
    double asDate() const;  // the serial number
    // The number of a Double, nullptr for any other type (inline: the entry frames' fast path).
    const double* ifDouble() const noexcept { return std::get_if<double>(&v_); }

    friend bool operator==(const Variant& a, const Variant& b);

private:
    struct ErrorCode {
        int32_t code;
        friend bool operator==(ErrorCode, ErrorCode) = default;
    };
    struct DateSerial {
        double serial;
        friend bool operator==(DateSerial, DateSerial) = default;
    };
    std::variant<std::monostate, int16_t, int32_t, double, std::string, ErrorCode, bool,
                 std::shared_ptr<const VariantArray>, DateSerial>
        v_;
};

}  // namespace zel::core
