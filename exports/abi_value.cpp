/*
 * Converts values between the C struct ZelValue, which crosses the exported boundary, and
 * core::Variant. fromAbi reads a caller's value and raises kErrTypeMismatch when the value is
 * malformed. toAbi builds a result whose texts and arrays it allocates itself. If any step fails,
 * toAbi frees what it built through releaseAbi and writes ZEL_ERR_VALUE in its place. releaseAbi
 * walks arrays recursively and leaves the struct zeroed. The out-of-line conversions of Args also
 * live here, so its common number and text paths stay inline.
 */
#include "exports/abi_value.hpp"

#include <cstring>
#include <new>

#include "core/array2d.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "exports/entry.hpp"

namespace zel::exports {

using core::Variant;

core::Variant fromAbi(const ZelValue& v) {
    switch (v.kind) {
        case ZEL_EMPTY: return Variant();
        case ZEL_INTEGER: return Variant::integer(static_cast<int16_t>(v.code));
        case ZEL_LONG: return Variant::longValue(v.code);
        case ZEL_DOUBLE: return Variant(v.number);
        case ZEL_DATE: return Variant::date(v.number);
        case ZEL_STRING:
            // A null text or a negative length reads as an empty string rather than failing. The
            // length, not a terminator, bounds the copy, so embedded NULs are kept.
            if (!v.text || v.length < 0) return Variant(std::string());
            return Variant(std::string(v.text, static_cast<size_t>(v.length)));
        case ZEL_ERROR: return Variant::error(v.code);
        case ZEL_BOOLEAN: return Variant::boolean(v.code != 0);
        case ZEL_ARRAY: {
            const ZelArray* a = v.array;
            if (!a) core::raise(core::kErrTypeMismatch);
            // bounds in 64 bits: a caller's bounds may span the whole 32-bit range
            const int64_t rows = int64_t(a->upper1) - a->lower1 + 1;
            const int64_t cols = int64_t(a->upper2) - a->lower2 + 1;
            // Equal bounds give one element, and upper = lower − 1 gives zero, an empty array.
            // Bounds further apart than that, such as lower1 = 1 and upper1 = −1 (rows = −1), are
            // rejected.
            if (rows < 0 || cols < 0) core::raise(core::kErrTypeMismatch);
            // an impossible size fails here (error 7), before any item is read
            if (core::checkedElementCount(rows, cols) > 0 && !a->items) core::raise(core::kErrTypeMismatch);
            core::VariantArray out(a->lower1, a->upper1, a->lower2, a->upper2);
            for (int64_t r = a->lower1; r <= a->upper1; ++r)
                for (int64_t c = a->lower2; c <= a->upper2; ++c) {
                    // Items are row-major, as fill writes them. For bounds 1..2 × 0..2, cols is 3,
                    // so item (2,1) sits at (2−1)·3 + (1−0) = 4.
                    const ZelValue& item = a->items[(r - a->lower1) * cols + (c - a->lower2)];
                    // Only one level of array is accepted; an array nested inside an array is a
                    // type mismatch.
                    if (item.kind == ZEL_ARRAY) core::raise(core::kErrTypeMismatch);
                    out(r, c) = fromAbi(item);
                }
            return Variant(std::move(out));
        }
        default: core::raise(core::kErrTypeMismatch);
    }
}

// The struct is cleared but nothing it pointed to is freed, so a caller holding allocations
// releases them first, as toAbi does.
void setError(ZelValue* out, int32_t code) noexcept {
    *out = ZelValue{};
    out->kind = ZEL_ERROR;
    out->code = code;
}

namespace {
// Returns false on any exception or on a type outside the switch. Whatever was already allocated
// stays reachable from out, so the caller must release it.
bool fill(const Variant& v, ZelValue* out) noexcept {
    *out = ZelValue{};
    try {
        switch (v.type()) {
            case core::VarType::Empty: out->kind = ZEL_EMPTY; return true;
            case core::VarType::Integer:
                out->kind = ZEL_INTEGER;
                out->code = v.asInteger();
                return true;
            case core::VarType::Long:
                out->kind = ZEL_LONG;
                out->code = v.asLong();
                return true;
            case core::VarType::Double:
                out->kind = ZEL_DOUBLE;
                out->number = v.asDouble();
                return true;
            case core::VarType::Date:
                out->kind = ZEL_DATE;
                out->number = v.asDate();
                return true;
            case core::VarType::Boolean:
                out->kind = ZEL_BOOLEAN;
                out->code = v.asBoolean() ? 1 : 0;
                return true;
            case core::VarType::Error:
                out->kind = ZEL_ERROR;
                out->code = v.errorCode();
                return true;
            case core::VarType::String: {
                const std::string& s = v.asString();
                char* t = new char[s.size() + 1];
                std::memcpy(t, s.data(), s.size());
                t[s.size()] = '\0';
                out->kind = ZEL_STRING;
                out->text = t;
                // length counts the bytes without the terminator added above.
                out->length = static_cast<int32_t>(s.size());
                return true;
            }
            case core::VarType::Array: {
                const core::VariantArray& a = v.array();
                auto* arr = new ZelArray{a.lower1(), a.upper1(), a.lower2(), a.upper2(), nullptr};
                // owned by `out` from here on, so that releaseAbi frees it when what follows fails
                out->kind = ZEL_ARRAY;
                out->array = arr;
                size_t n = static_cast<size_t>(a.rows() * a.columns());
                arr->items = new ZelValue[n]();
                // k advances in the same row-major order that fromAbi reads.
                size_t k = 0;
                for (int64_t r = a.lower1(); r <= a.upper1(); ++r)
                    for (int64_t c = a.lower2(); c <= a.upper2(); ++c)
                        if (!fill(a(r, c), &arr->items[k++])) return false;
                return true;
            }
        }
    } catch (...) {}
    return false;
}
}  // namespace

// On failure, the partial result is released first, so that setError's clearing loses no
// allocation.
void toAbi(const Variant& v, ZelValue* out) noexcept {
    if (!fill(v, out)) {
        releaseAbi(out);
        setError(out, ZEL_ERR_VALUE);
    }
}

void releaseAbi(ZelValue* v) noexcept {
    if (!v) return;
    if (v->kind == ZEL_STRING) delete[] v->text;
    if (v->kind == ZEL_ARRAY && v->array) {
        ZelArray* a = v->array;
        if (a->items) {
            // This is the same 64-bit count fill allocated (rows × columns). Each item is released
            // before the block that holds them.
            int64_t n = (int64_t(a->upper1) - a->lower1 + 1) * (int64_t(a->upper2) - a->lower2 + 1);
            for (int64_t i = 0; i < n; ++i) releaseAbi(&a->items[i]);
            delete[] a->items;
        }
        delete a;
    }
    *v = ZelValue{};
}

double Args::numConverted(const ZelValue& v) { return core::toDouble(fromAbi(v)); }
// The text lives in a list node created on the first conversion. Each call adds a node, so every
// view returned stays valid until the Args is destroyed.
std::string_view Args::convertedText(const ZelValue& v) const {
    if (!converted_) converted_ = std::make_unique<std::forward_list<std::string>>();
    converted_->push_front(core::toText(fromAbi(v)));
    return converted_->front();
}

}  // namespace zel::exports
