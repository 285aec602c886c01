/*
 * Turns library values and host cell values into display text and into JSON, and turns typed text
 * back into such values. Display text uses 15 significant digits and JSON uses the shortest
 * round-trip form, and both use errorName for error codes. Arrays are walked row-major from their
 * bounds, and each element is rendered by a recursive call. parseArgument returns values whose
 * text points into a string the caller owns.
 */
#include "cli/values.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zel::cli {

namespace {
// The digits the workbook shows of a number.
constexpr int kShownDigits = 15;
}  // namespace

// General form with precision 15 switches to exponent notation when the decimal exponent is below
// -4 or at least 15, with at least two exponent digits, so 0.00001 prints "1E-05". Zero is caught
// first, so negative zero prints "0".
std::string formatNumber(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Inf" : "-Inf";
    if (x == 0.0) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, kShownDigits);
    std::string out(buf, res.ptr);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

// Zero is not special-cased here, so negative zero gives "-0".
std::string exactNumber(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Inf" : "-Inf";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, res.ptr);
}

std::string errorName(int32_t code) {
    switch (code) {
        case ZEL_ERR_NULL: return "#NULL!";
        case ZEL_ERR_DIV0: return "#DIV/0!";
        case ZEL_ERR_VALUE: return "#VALUE!";
        case ZEL_ERR_REF: return "#REF!";
        case ZEL_ERR_NAME: return "#NAME?";
        case ZEL_ERR_NUM: return "#NUM!";
        case ZEL_ERR_NA: return "#N/A";
        // An unknown code keeps its number, e.g. 99 gives "#ERR99".
        default: return "#ERR" + std::to_string(code);
    }
}

std::string formatValue(const ZelValue& v) {
    switch (v.kind) {
        case ZEL_EMPTY: return "";
        case ZEL_INTEGER:
        case ZEL_LONG: return std::to_string(v.code);
        case ZEL_DOUBLE: return formatNumber(v.number);
        // Exactly length bytes are taken, so embedded NUL bytes survive; a null text pointer reads
        // as the empty text.
        case ZEL_STRING: return v.text ? std::string(v.text, static_cast<size_t>(v.length)) : "";
        case ZEL_BOOLEAN: return v.code ? "True" : "False";
        case ZEL_DATE: return formatNumber(v.number);  // the serial number
        case ZEL_ERROR: return errorName(v.code);
        case ZEL_ARRAY: {
            const ZelArray* a = v.array;
            if (!a) return "";
            std::string out;
            // Element (r, c-th column) sits at (r - lower1) * cols + c. Rows 1..2 and columns 0..1
            // holding a, b, c, d give "(1)\ta\tb\n(2)\tc\td", with no newline after the last row.
            int64_t cols = int64_t(a->upper2) - a->lower2 + 1;
            for (int64_t r = a->lower1; r <= a->upper1; ++r) {
                out += "(" + std::to_string(r) + ")";
                for (int64_t c = 0; c < cols; ++c) out += "\t" + formatValue(a->items[(r - a->lower1) * cols + c]);
                if (r < a->upper1) out += "\n";
            }
            return out;
        }
        default: return "?";
    }
}

std::string cellText(const host::CellValue& c) {
    switch (c.kind) {
        case host::CellKind::Empty: return "";
        case host::CellKind::Number: return formatNumber(c.number);
        case host::CellKind::Text: return c.text;
        case host::CellKind::Boolean: return c.boolean ? "True" : "False";
        case host::CellKind::Error: return errorName(c.error);
    }
    return "";
}

std::string cellText(const standin::Sheet& sheet, std::string_view a1) { return cellText(sheet.get(a1)); }

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char ch : s) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (ch < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                    out += buf;
                } else {
                    out += static_cast<char>(ch);
                }
        }
    }
    return out + "\"";
}

std::string jsonValue(const host::CellValue& c) {
    switch (c.kind) {
        case host::CellKind::Empty: return "null";
        case host::CellKind::Number: return exactNumber(c.number);
        case host::CellKind::Text: return jsonString(c.text);
        case host::CellKind::Boolean: return c.boolean ? "true" : "false";
        // An error becomes an object so that a reader can tell it from the text "#N/A".
        case host::CellKind::Error: return "{\"error\":" + jsonString(errorName(c.error)) + "}";
    }
    return "null";
}

std::string abiJson(const ZelValue& v) {
    switch (v.kind) {
        case ZEL_EMPTY: return "null";
        case ZEL_INTEGER:
        case ZEL_LONG: return std::to_string(v.code);
        case ZEL_DOUBLE: return exactNumber(v.number);
        case ZEL_STRING: return jsonString(v.text ? std::string(v.text, static_cast<size_t>(v.length)) : "");
        case ZEL_BOOLEAN: return v.code ? "true" : "false";
        case ZEL_ERROR: return "{\"error\":" + jsonString(errorName(v.code)) + "}";
        case ZEL_ARRAY: {
            const ZelArray* a = v.array;
            // A null array gives an empty list; otherwise each row is its own list, e.g.
            // [[1,2],[3,4]], and nested arrays recurse.
            if (!a) return "[]";
            std::string out = "[";
            const int64_t cols = int64_t(a->upper2) - a->lower2 + 1;
            for (int64_t r = a->lower1; r <= a->upper1; ++r) {
                out += r > a->lower1 ? ",[" : "[";
                for (int64_t c = 0; c < cols; ++c)
                    out += (c ? "," : "") + abiJson(a->items[(r - a->lower1) * cols + c]);
                out += "]";
            }
            return out + "]";
        }
        default: return "null";
    }
}

// The returned text points into storage, which must outlive the value and stay unchanged while it
// is used. A lone apostrophe gives the empty text, not the empty value.
ZelValue parseArgument(const std::string& text, std::string& storage) {
    ZelValue v{};
    if (text.empty()) return v;
    if (text[0] == '\'') {
        storage = text.substr(1);
    } else {
        double d = 0;
        // from_chars takes no '+' or blanks, and the whole text must be consumed, so "+1", " 1"
        // and "1x" stay text; "inf", "nan" and out-of-range input such as 1e999 also stay text.
        auto res = std::from_chars(text.data(), text.data() + text.size(), d);
        if (res.ec == std::errc() && res.ptr == text.data() + text.size() && std::isfinite(d)) {
            v.kind = ZEL_DOUBLE;
            v.number = d;
            return v;
        }
        storage = text;
    }
    v.kind = ZEL_STRING;
    v.text = storage.c_str();
    v.length = static_cast<int32_t>(storage.size());
    return v;
}

host::CellValue cellValue(const std::string& text) {
    // Only these exact spellings become truth values; "'=TRUE" is the text =TRUE.
    if (text == "=TRUE" || text == "=FALSE") return host::CellValue::ofBoolean(text == "=TRUE");
    std::string storage;
    ZelValue v = parseArgument(text, storage);
    switch (v.kind) {
        case ZEL_DOUBLE: return host::CellValue::ofNumber(v.number);
        case ZEL_STRING: return host::CellValue::ofText(storage);
        default: return host::CellValue::empty();
    }
}

}  // namespace zel::cli
