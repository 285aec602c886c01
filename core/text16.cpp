/*
 * Splits UTF-8 text into UTF-16 units and answers Len, Mid and InStr over them. utf16Units does
 * the decoding, and each other function runs its input through it before it counts, slices or
 * compares the unit vectors. So every position and length here is counted in UTF-16 units, never
 * in bytes.
 */
#include "core/text16.hpp"

#include "core/errors.hpp"

namespace zel::core {

std::vector<Utf16Unit> utf16Units(std::string_view s) {
    std::vector<Utf16Unit> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        size_t len = 1;
        // The lead byte alone fixes the length: 0xC2–0xDF two bytes, 0xE0–0xEF three, 0xF0–0xF4
        // four; any other lead, 0x80–0xC1 included, keeps length 1.
        if (b >= 0xC2 && b <= 0xDF)
            len = 2;
        else if (b >= 0xE0 && b <= 0xEF)
            len = 3;
        else if (b >= 0xF0 && b <= 0xF4)
            len = 4;
        bool valid = i + len <= s.size();
        // Each following byte must have the form 10xxxxxx; a sequence cut short by the end of the
        // text fails the first test instead.
        for (size_t k = 1; valid && k < len; ++k) valid = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (!valid) len = 1;  // a stray byte is a character of its own
        // A four-byte sequence lies outside the basic plane, so it becomes two units over the same
        // bytes, high half 1 then low half 2; a four-byte character followed by "a" gives three
        // units.
        if (len == 4) {
            out.push_back({s.substr(i, len), 1});
            out.push_back({s.substr(i, len), 2});
        } else {
            out.push_back({s.substr(i, len), 0});
        }
        i += len;
    }
    return out;
}

int64_t len16(std::string_view text) { return static_cast<int64_t>(utf16Units(text).size()); }

std::string mid16(std::string_view text, int64_t start, std::optional<int64_t> length) {
    if (start < 1 || (length && *length < 0)) raise(kErrInvalidCall);
    const std::vector<Utf16Unit> units = utf16Units(text);
    const int64_t n = static_cast<int64_t>(units.size());
    if (start > n) return std::string();
    const int64_t first = start - 1;
    // Example: five units, start 2, length 10: first is 1, 10 is not below 4, so last is 5, the
    // end of the text.
    const int64_t last = length && *length < n - first ? first + *length : n;  // one past
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    for (int64_t k = first; k < last; ++k) {
        const Utf16Unit& u = units[static_cast<size_t>(k)];
        if (u.whole()) {
            out += u.text;
        } else if (u.half == 1) {
            // The pair is copied whole only when its low half, the next unit, also lies inside the
            // range.
            if (k + 1 < last) {
                out += u.text;  // the whole pair
                ++k;
            } else {
                out += kReplacement;
            }
        } else {
            out += kReplacement;  // a low half whose high half lies before the range
        }
    }
    return out;
}

int64_t inStr16(int64_t start, std::string_view text, std::string_view find) {
    if (start < 1) raise(kErrInvalidCall);
    const std::vector<Utf16Unit> t = utf16Units(text);
    const int64_t n = static_cast<int64_t>(t.size());
    if (n == 0) return 0;
    if (find.empty()) return start <= n ? start : 0;
    const std::vector<Utf16Unit> f = utf16Units(find);
    const int64_t m = static_cast<int64_t>(f.size());
    // A unit equals another only with the same bytes and the same half, so a match never begins on
    // a low half. When find has more units than text, the loop does not run and the result is 0.
    for (int64_t i = start - 1; i + m <= n; ++i) {
        bool match = true;
        for (int64_t j = 0; match && j < m; ++j) match = t[static_cast<size_t>(i + j)] == f[static_cast<size_t>(j)];
        if (match) return i + 1;
    }
    return 0;
}

}  // namespace zel::core
