// The NC word reader of CalcUtil: the word that follows an address letter in one line of NC
// program text.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/checked.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/text16.hpp"
#include "formulas/calc_util.hpp"
#include "host/workbook.hpp"

namespace zel::formulas::CalcUtil {

namespace {

// One character of the line as the host language counts characters (UTF-16 units). A character
// outside the basic plane counts as two units, neither of which equals any text.
using Unit = core::Utf16Unit;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isOne(const Unit& u, auto pred) { return u.whole() && u.text.size() == 1 && pred(u.text[0]); }
bool startsWord(const Unit& u) {
    return isOne(u, [](char c) { return isDigit(c) || c == '.' || c == '-' || c == '+'; });
}
bool continuesWord(const Unit& u) {
    return isOne(u, [](char c) { return isDigit(c) || c == '.'; });
}
// An address of one ASCII character must be a letter; a character beyond ASCII (a full-width
// letter) is left to the comparison, which an address of more than one character never passes.
bool isAddressLetter(std::string_view a) {
    if (a.size() != 1) return true;
    return (a[0] >= 'A' && a[0] <= 'Z') || (a[0] >= 'a' && a[0] <= 'z');
}
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// The leading-number reading of the host language (its Val function):
//  - blanks (space, tab, carriage return, line feed) are ignored wherever they stand;
//  - then an optional sign, digits with at most one decimal point, and an optional exponent:
//    "E" or "e", an optional sign and at least one digit ("1.5E3" reads 1500, "2e-1" 0.2; an
//    "E" without digits ends the number: "1E" and "1E+" read 1);
//  - the number ends at the first character that cannot continue it ("1.5.3" reads 1.5,
//    "12X" 12); a text without a leading number reads 0 ("", "-", ".", "P891", "E5");
//  - no radix prefixes ("&H10" reads 0) and no "D" exponent ("1D2" reads 1);
//  - a value beyond the double range is an overflow error (6), as in the host language.
double leadingNumber(std::string_view text) {
    std::string number;
    size_t i = 0, n = text.size();
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i])) ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == '+' || text[i] == '-')) number += text[i++];
    size_t digits = 0;
    bool point = false;
    for (;; ++i) {
        skipBlanks();
        if (i >= n) break;
        char c = text[i];
        if (isDigit(c)) {
            number += c;
            ++digits;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return 0.0;
    skipBlanks();
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        size_t j = i + 1;
        while (j < n && isBlank(text[j])) ++j;
        bool negative = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) negative = text[j++] == '-';
        long long exponent = 0;
        size_t expDigits = 0;
        for (;; ++j) {
            while (j < n && isBlank(text[j])) ++j;
            if (j >= n || !isDigit(text[j])) break;
            // saturates far beyond the double range, so that a long digit run stays cheap
            exponent = std::min(exponent * 10 + (text[j] - '0'), 1000000000LL);
            ++expDigits;
        }
        if (expDigits > 0) number += "e" + std::string(negative ? "-" : "") + std::to_string(exponent);
    }
    // a value beyond the double range is error 6 (decimalToDouble raises it)
    return core::decimalToDouble(number).value_or(0.0);
}

core::Variant readNcWord(std::string_view line, std::string_view address, std::string_view mode) {
    const bool valueMode = mode == "value";
    const bool stringMode = mode == "string";
    const bool gMode = mode == "G0123";
    const bool skipMode = !valueMode && !stringMode && !gMode;

    // An NC address is a letter: any other character ("." or "-" inside a number, a digit, a
    // parenthesis) carries no word, whatever follows it: the empty text, as for an absent word.
    if (!isAddressLetter(address)) return core::Variant(std::string());

    std::vector<Unit> units = core::utf16Units(line);
    const size_t n = units.size();
    // run[j]: how many characters from j on are digits or points (a word's tail); computed once,
    // so that every scan is linear in the length of the line.
    std::vector<size_t> run(n + 1, 0);
    for (size_t j = n; j-- > 0;) run[j] = continuesWord(units[j]) ? run[j + 1] + 1 : 0;

    std::string word;
    bool inComment = false;
    int16_t count = 0;
    core::Variant result;
    for (size_t i = 0; i < n; ++i) {
        const Unit& ch = units[i];
        if (ch.whole() && ch.text == "(") inComment = true;
        if (ch.whole() && ch.text == ")") inComment = false;
        if (inComment) continue;
        if (!ch.whole() || ch.text != address) continue;
        if (i + 1 >= n || !startsWord(units[i + 1])) continue;
        size_t k = 1 + (i + 2 <= n ? run[i + 2] : 0);
        word.clear();
        for (size_t j = i + 1; j < i + 1 + k; ++j) word += units[j].text;
        if (gMode) {
            double v = leadingNumber(word);
            if (v >= 0.0 && v <= 3.0) {
                count = core::toInteger(static_cast<double>(count) + 1.0);
                result = v;
            } else {
                result = core::Variant(std::string());
            }
        } else if (skipMode) {
            if (leadingNumber(word) == leadingNumber(mode)) word = "skip";
            break;  // only the first word counts in this mode
        }
    }

    if (word.empty()) return core::Variant(std::string());
    if (valueMode || stringMode) return core::Variant(word);
    if (gMode) {
        if (count > 1) wb::msgBox("位置決めのGコードが重複しています");
        return result;
    }
    return word == "skip" ? core::Variant("skip") : core::Variant();
}

}  // namespace zel::formulas::CalcUtil
