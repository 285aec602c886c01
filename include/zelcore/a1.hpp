// zelcore — A1 addresses ("B8", "$B$8", "B8:E200", "B1: B90000 "), shared by the library and
// the hosts. Blanks around the parts are allowed, letters may be lower case, "$" is ignored.
#ifndef ZELCORE_A1_HPP
#define ZELCORE_A1_HPP

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "zelcore/host.hpp"

namespace zel::a1 {

namespace detail {
constexpr void skipBlanks(std::string_view s, size_t& i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
}
// One cell reference; advances i.
constexpr bool parseCell(std::string_view s, size_t& i, int64_t& row, int64_t& column) {
    skipBlanks(s, i);
    if (i < s.size() && s[i] == '$') ++i;
    int64_t col = 0;
    size_t letters = 0;
    while (i < s.size() && letters < 4) {
        char ch = s[i];
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (ch < 'A' || ch > 'Z') break;
        col = col * 26 + (ch - 'A' + 1);
        ++i;
        ++letters;
    }
    if (letters == 0 || col > host::kMaxColumns) return false;
    if (i < s.size() && s[i] == '$') ++i;
    int64_t r = 0;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < 8) {
        r = r * 10 + (s[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || r < 1 || r > host::kMaxRows) return false;
    skipBlanks(s, i);
    row = r;
    column = col;
    return true;
}
}  // namespace detail

// Parses an address into a range (normalised so that row1 <= row2, column1 <= column2).
constexpr std::optional<host::CellRange> parse(std::string_view s) {
    size_t i = 0;
    host::CellRange r;
    if (!detail::parseCell(s, i, r.row1, r.column1)) return std::nullopt;
    r.row2 = r.row1;
    r.column2 = r.column1;
    if (i < s.size() && s[i] == ':') {
        ++i;
        if (!detail::parseCell(s, i, r.row2, r.column2)) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    if (r.row1 > r.row2) std::swap(r.row1, r.row2);
    if (r.column1 > r.column2) std::swap(r.column1, r.column2);
    return r;
}

inline std::string columnName(int64_t column) {
    std::string out;
    while (column > 0 && out.size() < 4) {
        int64_t rem = (column - 1) % 26;
        out.insert(out.begin(), static_cast<char>('A' + rem));
        column = (column - 1) / 26;
    }
    return out;
}

inline std::string format(const host::CellRange& r) {
    std::string s = columnName(r.column1) + std::to_string(r.row1);
    if (r.row1 != r.row2 || r.column1 != r.column2) s += ":" + columnName(r.column2) + std::to_string(r.row2);
    return s;
}

}  // namespace zel::a1

#endif
