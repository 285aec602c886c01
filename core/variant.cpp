/*
 * Gives the typed accessors and the equality of Variant. Each accessor reads v_ only when it holds
 * exactly that alternative, and otherwise raises run-time error 13. No value is converted, so
 * asInteger on a Long raises the error.
 */
#include "core/variant.hpp"

namespace zel::core {

int16_t Variant::asInteger() const {
    if (auto p = std::get_if<int16_t>(&v_)) return *p;
    raise(kErrTypeMismatch);
}
int32_t Variant::asLong() const {
    if (auto p = std::get_if<int32_t>(&v_)) return *p;
    raise(kErrTypeMismatch);
}
double Variant::asDouble() const {
    if (auto p = std::get_if<double>(&v_)) return *p;
    raise(kErrTypeMismatch);
}
const std::string& Variant::asString() const {
    if (auto p = std::get_if<std::string>(&v_)) return *p;
    raise(kErrTypeMismatch);
}
int32_t Variant::errorCode() const {
    if (auto p = std::get_if<ErrorCode>(&v_)) return p->code;
    raise(kErrTypeMismatch);
}
bool Variant::asBoolean() const {
    if (auto p = std::get_if<bool>(&v_)) return *p;
    raise(kErrTypeMismatch);
}
const VariantArray& Variant::array() const {
    if (auto p = std::get_if<std::shared_ptr<const VariantArray>>(&v_)) return **p;
    raise(kErrTypeMismatch);
}

double Variant::asDate() const {
    if (auto p = std::get_if<DateSerial>(&v_)) return p->serial;
    raise(kErrTypeMismatch);
}

// Different alternatives are never equal, so Integer 1 and Double 1 differ. Arrays are compared by
// the array's own equality, not by the shared pointer. The other alternatives use std::variant's
// equality.
bool operator==(const Variant& a, const Variant& b) {
    if (a.v_.index() != b.v_.index()) return false;
    if (a.isArray()) return a.array() == b.array();
    return a.v_ == b.v_;
}

}  // namespace zel::core
