// Numbers in the text of the NC program. Every rounding here is decimal: the number is first
// turned into its text of at most 15 significant digits (the host's number-to-text conversion),
// and that text is rounded, a half away from zero. The C library's binary rounding and the
// locale play no part: 0.0625 gives 0.063 and 2.5 with no decimals gives 3.
//
// A value that rounds to zero is written as zero, without a minus sign: formatNc(-0.0001) is
// "0.0" and formatNcSigned(-0.0001) is "+0.0", so a signed word always carries a sign.
//
// The texts are made in a buffer on the stack (NumberText), without a heap allocation; the
// std::string forms copy them out (a text of up to 15 characters stays in the string itself).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/variant.hpp"

namespace zel::nc::NcProgramCheck {

// The most decimals a fixed format may ask for.
inline constexpr int32_t kMaxDecimals = 15;

enum class NcForm : uint8_t;

// A number's text in a buffer of its own.
class NumberText {
public:
    // "-", the 309 digits before the point of the largest double, ".", kMaxDecimals decimals.
    static constexpr size_t kCapacity = 1 + 309 + 1 + kMaxDecimals + 6;

    // Empty; the buffer is left as it is until a text is written into it.
    NumberText() noexcept {}

    std::string_view view() const noexcept { return {text_, size_}; }
    std::string str() const { return std::string(view()); }

private:
    friend NumberText fixedText(double x, int32_t decimals);
    friend NumberText ncText(double x);
    friend NumberText ncSignedText(double x);
    friend bool ncWordNumber(double x, NcForm form, NumberText& text, int32_t fixedDecimals);
    char text_[kCapacity];
    size_t size_ = 0;
};

// The most digits a number of the program may have: the controllers it is written for read at
// most 8 (±99999.999 in the three-decimal format, ±99999999 as a whole number).
inline constexpr int32_t kMaxNcDigits = 8;
// Whether x written with `decimals` decimals (formatFixed, before formatNc drops any trailing
// zero) needs at most kMaxNcDigits digits: 99999.999 does with 3, 100000 and 99999.9995 do not.
// A value that is not finite does not.
bool fitsNcDigits(double x, int32_t decimals);

// How a word of the program writes its number: formatNc, formatNcSigned (three decimals,
// ±99999.999), formatFixed with its decimals (one decimal ±9999999.9, none ±99999999), or the
// language's text of a number (core::formatNumber) for a word of whole numbers (±99999999; a
// number with decimals there is written with them, and its digits count as written).
enum class NcForm : uint8_t { Nc, NcSigned, Fixed, Whole };
// The decimals of a form (Fixed: its own).
int32_t formDecimals(NcForm form, int32_t fixedDecimals);
// The text of x as the form writes it, when it keeps within kMaxNcDigits digits; nullopt when it
// does not or x is not finite. Where the size of x settles the bound (all but a band of one unit
// of the last decimal below the first number of nine digits) the text is made once and only to be
// written; in that band the text made is the one whose digits are counted.
std::optional<std::string> ncWordText(double x, NcForm form, int32_t fixedDecimals = 0);
// Whether ncWordText gives a text, made only where the rounding decides (the band above): for
// the searches that ask whether a word is written, not what it writes.
bool ncWordFits(double x, NcForm form, int32_t fixedDecimals = 0);
// The same text into `text`, for a form of decimals (not NcForm::Whole, whose text is the
// language's): for a word put together in place. False (and `text` left unset) where ncWordText
// gives nullopt.
bool ncWordNumber(double x, NcForm form, NumberText& text, int32_t fixedDecimals = 0);
// The range of a form's words as the refusals quote it: "8桁（±99999.999）", "8桁（±9999999.9）",
// "8桁（±99999999）".
std::string ncRangeText(NcForm form, int32_t fixedDecimals = 0);

// The texts of formatFixed, formatNc and formatNcSigned below, in a NumberText.
NumberText fixedText(double x, int32_t decimals);
NumberText ncText(double x);
NumberText ncSignedText(double x);

// The number with exactly `decimals` decimals (0 to kMaxDecimals), at least one digit before
// the point, "." as the point, no thousands separators, "-" before a negative value that does
// not round to zero. decimals 3 is the format "0.000", 1 is "0.0", 0 is "0". A value that is not
// finite is run-time error 6.
std::string formatFixed(double x, int32_t decimals);

// NC number text: three decimals, of which up to two trailing zeros are dropped (12 -> "12.0",
// 1.25 -> "1.25", 0.1236 -> "0.124").
std::string formatNc(double x);
// "+" before the NC number text of a value >= 0; a negative value keeps its "-".
std::string formatNcSigned(double x);
// The value the controller reads from formatNc(x) (and formatNcSigned(x)): x rounded as the text
// rounds it, to three decimals (+0 for a value that rounds to zero); x as it stands where it is not
// finite.
double ncWrittenValue(double x);
// "" for x >= 0, "-" for x < 0.
std::string signPrefix(double x);
// "+" for x >= 0, "-" for x < 0.
std::string signChar(double x);

// Every occurrence of `what` removed from `text` (exact, case-sensitive).
std::string removeAll(std::string text, std::string_view what);
// The spindle speed of a process-table cell ("3000rpm") as a number: the cell's text with every
// "rpm" removed, read as a number (a text that is then not a number is run-time error 13).
double spindleSpeedValue(const core::Variant& cell);
// The feed of a process-table cell ("200mm/min"), with every "mm/min" removed.
double feedValue(const core::Variant& cell);

}  // namespace zel::nc::NcProgramCheck
