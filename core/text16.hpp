// The host language's string functions, which count in UTF-16 units, over the UTF-8 texts of
// the library: Len, Mid and InStr (binary compare). A character outside the basic plane is two
// units (a surrogate pair); each half equals only the same half of the same character, so a
// single half never equals a text of whole characters. A byte that does not start a valid UTF-8
// sequence is a character of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zel::core {

struct Utf16Unit {
    std::string_view text;  // the UTF-8 bytes of the character this unit belongs to
    int8_t half = 0;        // 0 a whole character, 1 the high and 2 the low half of a pair
    bool whole() const noexcept { return half == 0; }
    friend bool operator==(const Utf16Unit&, const Utf16Unit&) = default;
};

// The text as UTF-16 units.
std::vector<Utf16Unit> utf16Units(std::string_view text);

// Len: the number of UTF-16 units.
int64_t len16(std::string_view text);
// Mid(text, start[, length]): start counts from 1; start < 1 or a negative length is run-time
// error 5; past the end gives "". Half of a pair cut off by the range becomes U+FFFD.
std::string mid16(std::string_view text, int64_t start, std::optional<int64_t> length = std::nullopt);
// InStr(start, text, find), binary compare: the 1-based unit position of the first match at or
// after start, 0 when there is none. start < 1 is run-time error 5; an empty text gives 0; an
// empty find gives start when start is not past the end of the text, else 0.
int64_t inStr16(int64_t start, std::string_view text, std::string_view find);

}  // namespace zel::core
