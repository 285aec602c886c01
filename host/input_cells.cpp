// The one reader of a calculation's numeric inputs.
#include "host/input_cells.hpp"

#include <cmath>
#include <optional>

#include "core/checked.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "zelcore/a1.hpp"

namespace zel::wb {

namespace {

// A cell counts as empty when it holds nothing or an empty text, so both get the same refusal and
// the same empty-reads-zero rule.
bool isEmptyCell(const Variant& v) { return v.isEmpty() || (v.isString() && v.asString().empty()); }

// Only a Boolean variant counts here; a text that reads TRUE or FALSE is handled separately by
// truth().
bool isTruthValue(const Variant& v) { return v.type() == core::VarType::Boolean; }
// A truth value as the cell shows it.
std::string_view truthText(const Variant& v) { return v.asBoolean() ? "TRUE" : "FALSE"; }

// Written as a negated <= so that NaN also counts as too large.
bool tooLarge(double x) { return !(std::fabs(x) <= kLargestInput); }
// Closer to 0 than the calculations can divide by, and not 0.
bool tooSmall(double x) { return x != 0.0 && std::fabs(x) < kSmallestInput; }
// A number the reader takes: within kLargestInput, not too close to 0, in the domain.
bool readable(double x, const Domain& domain) { return !tooLarge(x) && !tooSmall(x) && domain.holds(x); }
// The cause of a number of the domain that lies too close to 0 (empty where it does not).
std::string tooSmallCause(double x, const Domain& domain) {
    // Only a number the domain would otherwise take gets this cause; a tiny number outside the
    // domain gets the domain's own refusal.
    if (!tooSmall(x) || !domain.holds(x)) return {};
    return "は0に近すぎて計算できません。";
}
// The request for such a number: 0 where the domain holds it, or a number at least kSmallestInput
// from 0.
std::string tooSmallRequest(const Domain& domain) {
    // For a domain that holds 0, such as NonNegative, the request first offers 0. It then asks for
    // a magnitude of at least kSmallestInputText.
    return std::string(domain.holds(0.0) ? "0か、" : "") + "絶対値が" + std::string(kSmallestInputText) + "以上の" +
           domain.request();
}

// Checks the requirement only; bounds and wholeness are checked by Domain::holds. Count needs a
// whole number from 1 up: 3 passes, while 2.5 and 0 fail.
bool meets(double x, Need need) {
    switch (need) {
        case Need::Number: return true;
        case Need::Positive: return x > 0.0;
        case Need::NonNegative: return x >= 0.0;
        case Need::NonZero: return x != 0.0;
        case Need::Count: return x >= 1.0 && std::floor(x) == x;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

// The number a cell holds as the host language converts it; nullopt for a text that is no
// number, an error value or an array.
// A truth value is no number here (the language would read it as -1 or 0).
std::optional<double> converted(const Variant& v) {
    // Errors, arrays and truth values are refused before conversion, and a failing conversion is
    // caught and read as no number.
    if (v.isError() || v.isArray() || isTruthValue(v)) return std::nullopt;
    try {
        return core::toDouble(v);
    } catch (const core::RuntimeError&) {
        return std::nullopt;
    }
}

std::string subjectOf(std::string_view address, std::string_view name) {
    // Without a name the subject is the bare cell address; with one, it is the name followed by
    // the address in brackets.
    if (name.empty()) return "セル" + std::string(address);
    return std::string(name) + "（" + std::string(address) + "）";
}

// A bound of a domain as the refusal writes it: as a cell shows the number.
std::string boundText(double x) { return core::toText(Variant(x)); }

std::string causeOf(std::string_view label, const std::string& subject, const Variant& value, const Domain& domain) {
    // The checks run in a fixed order, and the first match chooses the cause. The order is: empty,
    // error or array, truth value, unreadable text, too large, too small, and last, outside the
    // domain.
    const std::string where = std::string(label) + "の" + subject;
    if (isEmptyCell(value)) return where + "が空欄です。";
    if (value.isError() || value.isArray()) return where + core::kIsErrorValue;
    if (isTruthValue(value)) return where + "「" + std::string(truthText(value)) + "」を数値として読めません。";
    const std::string shown = quotedValue(value);
    const std::optional<double> x = converted(value);
    if (!x) return where + shown + "を数値として読めません。";
    if (tooLarge(*x)) return where + shown + "は大きすぎて計算できません。";
    if (const std::string small = tooSmallCause(*x, domain); !small.empty()) return where + shown + small;
    return where + shown + "は" + domain.noun() + "ではありません。";
}

std::string requestOf(std::string_view address, std::string_view name, const Variant& value, const Domain& domain) {
    const std::string who = name.empty() ? "セル" + std::string(address) : std::string(name);
    // An empty cell gives no number, so its request is the domain's own.
    const std::optional<double> x = isEmptyCell(value) ? std::nullopt : converted(value);
    // a range with both ends already asks for less than the largest input
    if (x && tooLarge(*x) && !domain.closedIn())
        return who + "には絶対値が" + std::string(kLargestInputText) + "以下の" + domain.request();
    if (x && !tooSmallCause(*x, domain).empty()) return who + "には" + tooSmallRequest(domain);
    return who + "には" + domain.request();
}

// ---- words --------------------------------------------------------------------------------------

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The text without any occurrence of `unit`.
std::string withoutUnit(std::string_view text, std::string_view unit) {
    // Scans byte by byte and skips the whole unit at each match. With unit mm, 12mm gives 12 and
    // 1mm2 gives 12; an empty unit copies the text unchanged.
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (!unit.empty() && text.substr(i, unit.size()) == unit) {
            i += unit.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The number of an address word: the prefix, then 1 to form.digits digits and nothing else.
std::optional<double> addressWordNumber(const Variant& v, const WordForm& form) {
    if (!v.isString()) return std::nullopt;
    const std::string_view text = v.asString();
    if (!text.starts_with(form.prefix)) return std::nullopt;
    // With prefix T and 8 digits, T0012 reads 12. T alone, T123456789 and T12a are refused, since
    // the digits allow no sign, point or space.
    const std::string_view digits = text.substr(form.prefix.size());
    if (digits.empty() || digits.size() > static_cast<size_t>(form.digits)) return std::nullopt;
    double x = 0.0;
    for (const char c : digits) {
        if (!isAsciiDigit(c)) return std::nullopt;
        // Built digit by digit in a double, and there are at most form.digits digits.
        x = x * 10.0 + (c - '0');
    }
    return x;
}

// The number of a unit word: the cell's text without its unit, read as a number; a number cell
// as its value.
std::optional<double> unitWordNumber(const Variant& v, const WordForm& form) {
    if (!v.isString()) return converted(v);
    try {
        // Every occurrence of the unit is removed before parsing, so it may stand anywhere in the
        // text.
        return core::parseNumber(withoutUnit(v.asString(), form.unit));
    } catch (const core::RuntimeError&) {
        // a number beyond a double's range ("1e309"): too large, as the refusal tells it
        return HUGE_VAL;
    }
}

// A form with a prefix is an address word; a form without one is a unit word.
bool isAddressWord(const WordForm& form) { return !form.prefix.empty(); }

std::optional<double> wordNumber(const Variant& v, const WordForm& form) {
    if (v.isError() || v.isArray() || isTruthValue(v)) return std::nullopt;
    return isAddressWord(form) ? addressWordNumber(v, form) : unitWordNumber(v, form);
}

// The number a cell gives where its domain takes it; nullopt where the reader refuses it (the
// refusal's address is made only then).
std::optional<double> takenNumber(const Variant& value, const Domain& domain) {
    // An empty cell reads as 0 only where the domain allows it; otherwise it is refused like any
    // unreadable value.
    if (isEmptyCell(value)) return domain.emptyReadsZero() ? std::optional<double>(0.0) : std::nullopt;
    const std::optional<double> x = converted(value);
    // A converted number is returned only when it is readable: within the size limits and held by
    // the domain.
    if (x && readable(*x, domain)) return x;
    return std::nullopt;
}

// The word a cell holds where its form and domain take it; nullopt where the reader refuses it.
std::optional<Word> takenWord(const Variant& value, const WordForm& form, const Domain& domain) {
    if (isEmptyCell(value)) {
        // An empty cell gives an empty-text word worth 0 only for a unit word whose domain reads
        // empty as 0. An address word always needs its prefix and digits.
        if (!isAddressWord(form) && domain.emptyReadsZero()) return Word{value, std::string(), 0.0};
        return std::nullopt;
    }
    const std::optional<double> x = wordNumber(value, form);
    // The word keeps the cell's value, its text and the number read from it.
    if (x && readable(*x, domain)) return Word{value, core::toText(value), *x};
    return std::nullopt;
}

// The noun of a word's requirement: an address word names its address and digits
// ("「T」と8桁以内の0以上の整数"), a unit word the number's.
std::string wordNoun(const WordForm& form, const Domain& domain) {
    if (!isAddressWord(form)) return domain.noun();
    return "「" + std::string(form.prefix) + "」と" + std::to_string(form.digits) + "桁以内の" + domain.noun();
}

std::string wordCause(std::string_view label, const std::string& subject, const Variant& value, const WordForm& form,
                      const Domain& domain) {
    const std::string where = std::string(label) + "の" + subject;
    if (isEmptyCell(value)) return where + "が空欄です。";
    if (value.isError() || value.isArray()) return where + core::kIsErrorValue;
    const std::string shown = quotedValue(value);
    // An address word gets one cause whatever is wrong with it, and that cause names the whole
    // form it must take.
    if (isAddressWord(form)) return where + shown + "は" + wordNoun(form, domain) + "ではありません。";
    const std::optional<double> x = wordNumber(value, form);
    if (!x) return where + shown + "を数値として読めません（単位は「" + std::string(form.unit) + "」です）。";
    if (tooLarge(*x)) return where + shown + "は大きすぎて計算できません。";
    if (const std::string small = tooSmallCause(*x, domain); !small.empty()) return where + shown + small;
    return where + shown + "は" + domain.noun() + "ではありません。";
}

std::string wordRequest(std::string_view address, std::string_view name, const Variant& value, const WordForm& form,
                        const Domain& domain) {
    const std::string who = name.empty() ? "セル" + std::string(address) : std::string(name);
    const std::optional<double> x = isEmptyCell(value) ? std::nullopt : wordNumber(value, form);
    // Only a unit word gets the too-small request; an address word always asks for its form.
    if (!isAddressWord(form) && x && !tooSmallCause(*x, domain).empty()) return who + "には" + tooSmallRequest(domain);
    return who + "には" + wordNoun(form, domain) + "を入力してください。";
}

// ---- choices, truth values and comment texts ---------------------------------------------------

// One character of a UTF-8 text at a byte: its code point and its bytes; not valid for a byte that
// starts no well-formed character (a stray continuation byte, a cut character, an overlong form,
// a surrogate, a code beyond U+10FFFF), which then stands alone (length 1).
struct Utf8Char {
    // The decoded code point, or U+FFFD for a byte that starts no character.
    char32_t code;
    // Bytes consumed, from 1 to 4; an invalid byte gives 1, so a scan always moves on.
    size_t length;
    bool valid;
};
constexpr char32_t kReplacementCharacter = 0xFFFD;
// Precondition: i is below s.size(). For example, the bytes C3 A9 give length 2 and code ((0xC3 &
// 0x1F) << 6) | (0xA9 & 0x3F) = 0xE9.
Utf8Char utf8At(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char first = byte(0);
    if (first < 0x80) return {first, 1, true};
    const Utf8Char stray{kReplacementCharacter, 1, false};
    size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;  // the least code of its length: below it the form is overlong
    // Lead bytes C0, C1 and F5 to FF fall to the stray case; C0 and C1 could only start overlong
    // two-byte forms.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        code = first & 0x1Fu;
        least = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        code = first & 0x0Fu;
        least = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        code = first & 0x07u;
        least = 0x10000;
    } else {
        return stray;
    }
    // A character cut off by the end of the text becomes a stray byte, and this test also keeps
    // byte(k) within the view.
    if (length > s.size() - i) return stray;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0u) != 0x80u) return stray;
        code = (code << 6) | (byte(k) & 0x3Fu);
    }
    // E0 80 80 decodes to 0, below the three-byte least of 0x800, so it is overlong and refused.
    // ED A0 80 gives 0xD800, a surrogate, which is also refused.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return stray;
    return {code, length, true};
}

// A control character: C0, DEL, C1 (U+0085, the next line, among them) and the line and paragraph
// separators, each of which breaks a line somewhere.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// Encodes a code point in 1 to 4 bytes by its range; here it is called only with U+FFFD.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A control character as a quoted value shows it, so that it breaks no line of the message: \r,
// \n and \t, any other as \u and its four hexadecimal digits (\u2028, \u0085).
void appendEscaped(std::string& out, char32_t c) {
    switch (c) {
        case U'\r': out += "\\r"; return;
        case U'\n': out += "\\n"; return;
        case U'\t': out += "\\t"; return;
        default: break;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xFu];
}

// The cause of a refused value of a text cell: empty, an error value, or what `otherwise` says
// after the value shown.
std::string textCause(std::string_view label, const std::string& subject, const Variant& value,
                      std::string_view otherwise) {
    const std::string where = std::string(label) + "の" + subject;
    if (isEmptyCell(value)) return where + "が空欄です。";
    if (value.isError() || value.isArray()) return where + core::kIsErrorValue;
    return where + quotedValue(value) + std::string(otherwise);
}

std::string whoOf(std::string_view address, std::string_view name) {
    return name.empty() ? "セル" + std::string(address) : std::string(name);
}

}  // namespace

// Two words A and B give 「A」か「B」. Three give 「A」「B」「C」のいずれか, with no separator between them; one
// word is simply quoted, and none gives an empty text.
std::string choiceWords(const Choice& choice) {
    std::string words;
    const size_t n = choice.words.size();
    for (size_t k = 0; k < n; ++k) {
        if (k > 0) words += n == 2 ? "か" : "";
        words += "「" + std::string(choice.words[k]) + "」";
    }
    if (n > 2) words += "のいずれか";
    return words;
}

namespace {

std::string choiceRequest(std::string_view address, const Choice& choice) {
    // When the choice allows it, the tail also tells the user that a blank cell is accepted.
    const std::string tail = choice.emptyAllowed ? "を入力するか、空欄にしてください。" : "を入力してください。";
    return whoOf(address, choice.name) + "には" + choiceWords(choice) + tail;
}

// The first character of a comment text that the program cannot write, as the refusal names it:
// a character of the program's syntax, a control character, a byte of no UTF-8 character; empty
// where the text has none.
std::string commentSyntaxIn(std::string_view text) {
    // Reports the first problem met in the text. Syntax characters are looked for only among ASCII
    // code points.
    for (size_t i = 0; i < text.size();) {  // each step moves past at least one byte
        const Utf8Char c = utf8At(text, i);
        if (!c.valid) return "文字として読めないバイト";
        if (isControl(c.code)) return "改行などの制御文字";
        if (c.code < 0x80 && kCommentSyntax.find(static_cast<char>(c.code)) != std::string_view::npos)
            return "NCプログラムの記号「" + std::string(1, static_cast<char>(c.code)) + "」";
        i += c.length;
    }
    return {};
}

std::string commentRequest(std::string_view address, std::string_view name) {
    // The full-width count divides the byte limit by 3, the UTF-8 length of a character of that
    // kind.
    return whoOf(address, name) + "には「(」「)」「%」と改行などの制御文字を含まない、" +
           std::to_string(kCommentTextBytes) + "バイト（半角" + std::to_string(kCommentTextBytes) + "文字、全角" +
           std::to_string(kCommentTextBytes / 3) + "文字）以内の文字を入力してください。";
}

}  // namespace

std::string_view needNoun(Need need) {
    switch (need) {
        case Need::Number: return "数値";
        case Need::Positive: return "正の数値";
        case Need::NonNegative: return "0以上の数値";
        case Need::NonZero: return "0以外の数値";
        case Need::Count: return "正の整数";
    }
    return "数値";
}

std::string_view needRequest(Need need) {
    switch (need) {
        case Need::Number: return "数値を入力してください。";
        case Need::Positive: return "正の数値を入力してください。";
        case Need::NonNegative: return "0以上の数値を入力してください。";
        case Need::NonZero: return "0以外の数値を入力してください。";
        case Need::Count: return "1以上の整数を入力してください。";
    }
    return "数値を入力してください。";
}

// Every condition must hold, and the negated comparisons also refuse NaN at any closed or open
// end.
bool Domain::holds(double x) const {
    if (!meets(x, need_)) return false;
    if (whole_ && std::floor(x) != x) return false;
    if (low_ == End::Closed && !(x >= lowValue_)) return false;
    if (low_ == End::Open && !(x > lowValue_)) return false;
    if (high_ == End::Closed && !(x <= highValue_)) return false;
    if (high_ == End::Open && !(x < highValue_)) return false;
    return true;
}

bool Domain::emptyReadsZero() const {
    // An empty cell reads as 0 only when all three hold: the domain is not marked filled, its
    // requirement is Number or NonNegative, and 0 lies within its ends.
    return !filled_ && (need_ == Need::Number || need_ == Need::NonNegative) && holds(0.0);
}

std::string Domain::noun() const {
    // Count always counts as whole, so its noun is integer even without whole_.
    const std::string kind = whole_ || need_ == Need::Count ? "整数" : "数値";
    // With no ends the requirement's own noun is used, except for a whole plain Number, which is
    // just integer.
    if (!bounded()) return whole_ && need_ == Need::Number ? kind : std::string(needNoun(need_));
    std::string words;
    // A lone open low end at 0 reads simply as positive.
    if (low_ == End::Open && high_ == End::None && lowValue_ == 0.0) return "正の" + kind;
    const bool nonZero = need_ == Need::NonZero;
    if (low_ == End::Open && high_ == End::None)
        return boundText(lowValue_) + (nonZero ? "より大きく0以外の" : "より大きい") + kind;
    // a range bounded above only keeps the 0 its requirement sets as its low end
    if (low_ == End::None && need_ == Need::NonNegative) words = "0以上";
    // A low end of the range's own replaces the 0以上 words, so those remain only for a range
    // bounded above.
    if (low_ == End::Open) words = boundText(lowValue_) + "より大きく";
    if (low_ == End::Closed) words = boundText(lowValue_) + "以上";
    if (high_ == End::Open) words += boundText(highValue_) + "未満";
    if (high_ == End::Closed) words += boundText(highValue_) + "以下";
    // For example, a whole NonZero range with closed low end 1 and open high end 10 reads
    // 1以上10未満で0以外の整数.
    return words + (nonZero ? "で0以外の" : "の") + kind;
}

std::string Domain::request() const {
    // An unbounded range that is not whole uses the requirement's fixed request; any other range
    // builds its request from noun().
    if (!bounded() && !whole_) return std::string(needRequest(need_));
    return noun() + "を入力してください。";
}

namespace {

// 10 to the power of `decimals`, exactly (up to kMostShownDecimals).
double shownScale(int32_t decimals) {
    // Repeated multiplication by 10 stays exact for decimal counts this small.
    double scale = 1.0;
    for (int32_t k = 0; k < decimals; ++k) scale *= 10.0;
    return scale;
}

// The largest shown number (a whole count of 1 / 10^decimals) that lies at or below `bound`
// (below it where `open`): the floor of the scaled bound, mended by one step where the product
// rounded across a whole number.
double shownAtMost(double bound, bool open, int32_t decimals = kShownDecimals) {
    const double scale = shownScale(decimals);
    // Because bound * scale rounds, its floor can be off by one either way; the three tests that
    // follow mend it.
    double steps = std::floor(core::checked(bound * scale));
    const auto holds = [&](double s) { return open ? s / scale < bound : s / scale <= bound; };
    // With 2 decimals and bound 1.23, say the product floors to 122. Closed, 123/100 still holds,
    // so steps becomes 123. Open, 1.23 < 1.23 fails, so steps stays at 122, which is 1.22.
    if (holds(steps + 1.0)) steps += 1.0;
    if (!holds(steps)) steps -= 1.0;
    if (!holds(steps)) steps -= 1.0;
    // Adding 0.0 turns a -0.0 result into 0, so it shows as 0.
    return steps / scale + 0.0;
}

double shownAtLeast(double bound, bool open, int32_t decimals = kShownDecimals) {
    // Mirrors shownAtMost on the negated bound. With 2 decimals, 1.234 gives -shownAtMost(-1.234)
    // = 1.24, the smallest shown number at or above it.
    return -shownAtMost(-bound, open, decimals) + 0.0;
}

}  // namespace

// Rounded inward to kShownDecimals, so the message never shows a number that the bound itself
// would exclude.
std::string shownUpperBound(double bound) { return core::formatNumber(shownAtMost(bound, false)); }

std::string shownLowerBound(double bound) { return core::formatNumber(shownAtLeast(bound, false)); }

Domain Domain::requirementAsRange() const {
    // A range that already has a low end keeps it. Otherwise the requirement becomes an explicit
    // low end, so a narrowed range names both ends.
    if (low_ != End::None) return *this;
    switch (need_) {
        case Need::Positive: return withLow(0.0, End::Open);
        case Need::NonNegative: return withLow(0.0, End::Closed);
        // Count becomes a whole range from 1 up, closed.
        case Need::Count: return withLow(1.0, End::Closed).whole();
        case Need::Number:
        case Need::NonZero: break;
    }
    return *this;
}

Domain Domain::atMostComputed(double bound, Computed end) const {
    // An open computed bound shows as the largest shown number strictly below it; the shown end
    // itself is closed.
    const double shown = shownAtMost(bound, end == Computed::Open);
    Domain d = requirementAsRange();
    // When the existing high end is already at or below the shown bound, narrowing would change
    // nothing, so that range is returned.
    if (d.high_ != End::None && !(shown < d.highValue_)) return d;
    d = d.withHigh(shown, End::Closed);
    // The unrounded bound and whether it is open are kept, so that shownWithRoom can round again
    // with more decimals.
    d.highComputed_ = end == Computed::Open ? End::Open : End::Closed;
    d.highBound_ = bound;
    return d.shownWithRoom();
}

Domain Domain::atLeastComputed(double bound, Computed end) const {
    const double shown = shownAtLeast(bound, end == Computed::Open);
    Domain d = requirementAsRange();
    // The same rule applies on the low side: a low end already at or above the shown bound is
    // kept.
    if (d.low_ != End::None && !(shown > d.lowValue_)) return d;
    d = d.withLow(shown, End::Closed);
    d.lowComputed_ = end == Computed::Open ? End::Open : End::Closed;
    d.lowBound_ = bound;
    return d.shownWithRoom();
}

Domain Domain::shownWithRoom() const {
    // A range that is not empty after rounding is returned as it is; more decimals are tried only
    // when rounding has emptied it.
    if (!empty()) return *this;
    // the bounds as computed, not rounded
    Domain exact = *this;
    if (lowComputed_ != End::None) exact = exact.withLow(lowBound_, lowComputed_);
    if (highComputed_ != End::None) exact = exact.withHigh(highBound_, highComputed_);
    // If even the exact bounds leave nothing, the rounded range stays as it is.
    if (exact.empty()) return *this;
    // Enough decimals that the range shown keeps at least half the room the bounds leave, so that
    // the values between them are taken, not one shown point.
    const double room = exact.highValue_ - exact.lowValue_;
    Domain widest = *this;
    // Suppose kShownDecimals were 2. Closed computed bounds 1.2345 and 1.2349 then show as 1.24 to
    // 1.23, which is empty, and 3 decimals give 1.235 to 1.234, still empty. 4 decimals give
    // 1.2345 to 1.2349, whose width 0.0004 is at least half the room, so that range is returned.
    for (int32_t decimals = kShownDecimals + 1; decimals <= kMostShownDecimals; ++decimals) {
        Domain d = *this;
        if (lowComputed_ != End::None) d.lowValue_ = shownAtLeast(lowBound_, lowComputed_ == End::Open, decimals);
        if (highComputed_ != End::None) d.highValue_ = shownAtMost(highBound_, highComputed_ == End::Open, decimals);
        if (d.empty()) continue;
        widest = d;
        if (d.highValue_ - d.lowValue_ >= room / 2.0) return d;
    }
    // No count of decimals kept half the room, so this is the last non-empty range tried, or the
    // rounded range if every try was empty.
    return widest;
}

bool Domain::empty() const {
    // the requirement as ends of the range
    double low = low_ == End::None ? -kLargestInput : lowValue_;
    double high = high_ == End::None ? kLargestInput : highValue_;
    bool lowOpen = low_ == End::Open;
    const bool highOpen = high_ == End::Open;
    // A low end below the requirement is replaced by the requirement's own: 1 closed for Count, 0
    // open for Positive.
    if ((need_ == Need::Positive || need_ == Need::Count) && !(low > 0.0)) {
        low = need_ == Need::Count ? 1.0 : 0.0;
        lowOpen = need_ == Need::Positive;
    }
    if (need_ == Need::NonNegative && !(low >= 0.0)) {
        low = 0.0;
        lowOpen = false;
    }
    if (whole_ || need_ == Need::Count) {
        // A whole range is empty when no integer lies between its ends. For example, an open low
        // end of 2.5 and an open high end of 3 give first 3 and last 2, so the range is empty.
        const double first = lowOpen ? std::floor(low) + 1.0 : std::ceil(low);
        const double last = highOpen ? std::ceil(high) - 1.0 : std::floor(high);
        // A NonZero whole range that holds only 0 is also empty.
        return first > last || (need_ == Need::NonZero && first == 0.0 && last == 0.0);
    }
    if (low > high) return true;
    // A single point is a range only when both ends are closed, and not when it is 0 under
    // NonZero.
    if (low == high) return lowOpen || highOpen || (need_ == Need::NonZero && low == 0.0);
    return false;
}

std::string quotedText(std::string_view text) {
    std::string out = "「";
    size_t characters = 0;
    for (size_t i = 0; i < text.size();) {  // each step moves past at least one byte
        // The limit is tested before each character, so a text of exactly kQuotedCharacters
        // characters gets no ellipsis.
        if (characters == kQuotedCharacters) {
            out += "…";
            break;
        }
        const Utf8Char c = utf8At(text, i);
        // Each invalid byte becomes one U+FFFD and counts as one character. Control characters are
        // escaped, and everything else is copied as its bytes.
        if (!c.valid)
            appendUtf8(out, kReplacementCharacter);
        else if (isControl(c.code))
            appendEscaped(out, c.code);
        else
            out.append(text.substr(i, c.length));
        i += c.length;
        ++characters;
    }
    return out + "」";
}

std::string quotedValue(const Variant& value) {
    // A truth value is shown as TRUE or FALSE, not as the language's number for it.
    return quotedText(isTruthValue(value) ? std::string(truthText(value)) : core::toText(value));
}

std::string cellAddress(int64_t row, int64_t column) { return a1::columnName(column) + std::to_string(row); }

std::string refusedInputCause(std::string_view label, std::string_view address, std::string_view name,
                              const Variant& value, const Domain& domain) {
    // Two lines: what is wrong with the cell, then what to enter.
    return core::lines(
        {causeOf(label, subjectOf(address, name), value, domain), requestOf(address, name, value, domain)});
}

std::string refusedWordCause(std::string_view label, std::string_view address, std::string_view name,
                             const Variant& value, const WordForm& form, const Domain& domain) {
    return core::lines({wordCause(label, subjectOf(address, name), value, form, domain),
                        wordRequest(address, name, value, form, domain)});
}

double InputReader::number(std::string_view a1, Need need, std::string_view name) const {
    return number(a1, Domain(need), name);
}

double InputReader::number(int64_t row, int64_t column, Need need, std::string_view name) const {
    return number(row, column, Domain(need), name);
}

// Only the first cell of the parsed range is read.
double InputReader::number(std::string_view a1, const Domain& domain, std::string_view name) const {
    const host::CellRange r = parseRange(a1);
    return number(r.row1, r.column1, domain, name);
}

double InputReader::number(int64_t row, int64_t column, const Domain& domain, std::string_view name) const {
    const Variant value = sheet_.cell(row, column);
    // The common case returns at once; the address text is built only when the cell is refused.
    if (const std::optional<double> x = takenNumber(value, domain)) return *x;
    return read(value, cellAddress(row, column), domain, name);
}

std::optional<double> InputReader::taken(int64_t row, int64_t column, const Domain& domain) const {
    // Works like number but never refuses: nullopt leaves the decision to the caller.
    return takenNumber(sheet_.cell(row, column), domain);
}

double InputReader::number(const RowInput& input, int64_t column) const {
    return number(input.row, column, input.domain, input.name);
}

double InputReader::number(const CellInput& input) const { return number(input.a1, input.domain, input.name); }

double InputReader::number(const ColumnInput& input, int64_t row) const {
    return number(row, input.column, input.domain, input.name);
}

Word InputReader::word(const CellInput& input) const {
    const host::CellRange r = parseRange(input.a1);
    const Variant value = sheet_.cell(r.row1, r.column1);
    if (std::optional<Word> w = takenWord(value, input.form, input.domain)) return std::move(*w);
    // The address is passed as written in input.a1, not rebuilt from the row and column.
    return readWord(value, std::string(input.a1), input.form, input.domain, input.name);
}

Word InputReader::word(const ColumnInput& input, int64_t row) const {
    const Variant value = sheet_.cell(row, input.column);
    if (std::optional<Word> w = takenWord(value, input.form, input.domain)) return std::move(*w);
    return readWord(value, cellAddress(row, input.column), input.form, input.domain, input.name);
}

Word InputReader::readWord(const Variant& value, const std::string& address, const WordForm& form, const Domain& domain,
                           std::string_view name) const {
    // Checks the cell again, so this can also be called directly; a refusal ends in stop with both
    // lines.
    if (std::optional<Word> w = takenWord(value, form, domain)) return std::move(*w);
    stop(refusedWordCause(label_, address, name, value, form, domain));
}

std::string_view InputReader::choice(std::string_view a1, const Choice& choice) const {
    const host::CellRange r = parseRange(a1);
    return this->choice(r.row1, r.column1, choice);
}

std::string_view InputReader::choice(int64_t row, int64_t column, const Choice& choice) const {
    const Variant value = sheet_.cell(row, column);
    // An empty cell passes only where the choice allows it, and then gives an empty view.
    if (isEmptyCell(value) && choice.emptyAllowed) return {};
    // Matching is an exact byte comparison, and the returned view is the choice's own word, not
    // the cell's text.
    if (value.isString())
        for (const std::string_view word : choice.words)
            if (value.asString() == word) return word;
    const std::string address = cellAddress(row, column);
    stop(core::lines({textCause(label_, subjectOf(address, choice.name), value, "は選べる値ではありません。"),
                      choiceRequest(address, choice)}));
}

bool InputReader::truth(std::string_view a1, std::string_view name) const {
    const host::CellRange r = parseRange(a1);
    const Variant value = sheet_.cell(r.row1, r.column1);
    if (isTruthValue(value)) return value.asBoolean();
    // the texts of the two values, as a setting copied from its stored text writes them
    if (value.isString() && (value.asString() == kTrueText || value.asString() == kFalseText))
        return value.asString() == kTrueText;
    const std::string address = cellAddress(r.row1, r.column1);
    stop(core::lines({textCause(label_, subjectOf(address, name), value, "は真偽値ではありません。"),
                      whoOf(address, name) + "にはTRUEかFALSEを入力してください。"}));
}

std::string InputReader::commentText(std::string_view a1, std::string_view name) const {
    const host::CellRange r = parseRange(a1);
    const Variant value = sheet_.cell(r.row1, r.column1);
    const std::string address = cellAddress(r.row1, r.column1);
    // An empty cell gives an empty comment and no refusal.
    if (isEmptyCell(value)) return {};
    if (!value.isError() && !value.isArray()) {
        std::string text = core::toText(value);
        // The character check comes before the length check, so a long text with a forbidden
        // character is refused for the character.
        const std::string syntax = commentSyntaxIn(text);
        if (!syntax.empty())
            stop(core::lines({textCause(label_, subjectOf(address, name), value, "は" + syntax + "を含んでいます。"),
                              commentRequest(address, name)}));
        // Length is counted in UTF-8 bytes, not in characters.
        if (text.size() <= kCommentTextBytes) return text;
        stop(core::lines({textCause(label_, subjectOf(address, name), value,
                                    "は" + std::to_string(text.size()) + "バイトで長すぎます。"),
                          commentRequest(address, name)}));
    }
    // An error value or an array ends here, with a plain request for text.
    stop(core::lines({textCause(label_, subjectOf(address, name), value, {}),
                      whoOf(address, name) + "には文字を入力してください。"}));
}

std::string InputReader::commentText(const CommentInput& input) const { return commentText(input.a1, input.name); }

std::string_view InputReader::choice(const ChoiceInput& input) const { return choice(input.a1, input.choice); }

std::string_view InputReader::choice(const ColumnChoice& input, int64_t row) const {
    return choice(row, input.column, input.choice);
}

std::string_view InputReader::choice(const RowChoice& input, int64_t column) const {
    return choice(input.row, column, input.choice);
}

bool InputReader::truth(const TruthInput& input) const { return truth(input.a1, input.name); }

void InputReader::refuse(std::string_view a1, const Domain& domain, std::string_view name) const {
    const host::CellRange r = parseRange(a1);
    // The cause is built from whatever value the cell holds now.
    stop(refusedInputCause(label_, a1, name, sheet_.cell(r.row1, r.column1), domain));
}

void InputReader::refuse(const RowInput& input, int64_t column, const Domain& narrowed, std::string_view cause) const {
    const std::string address = cellAddress(input.row, column);
    const Variant value = sheet_.cell(input.row, column);
    // Without a cause of its own, the standard cause for the narrowed domain is used.
    if (cause.empty()) stop(refusedInputCause(label_, address, input.name, value, narrowed));
    const std::string where = std::string(label_) + "の" + subjectOf(address, input.name);
    // With a cause, the quoted value is followed by it, and the request still comes from the
    // narrowed domain.
    stop(core::lines(
        {where + quotedValue(value) + std::string(cause), requestOf(address, input.name, value, narrowed)}));
}

void InputReader::refuse(const CellInput& input, const Domain& narrowed, std::string_view cause) const {
    const host::CellRange r = parseRange(input.a1);
    // Reuses the row form with the parsed cell's row and column, and with the narrowed domain as
    // the input's domain.
    refuse(RowInput{r.row1, narrowed, input.name}, r.column1, narrowed, cause);
}

void InputReader::require(const RowInput& input, int64_t column, double x, const Domain& narrowed,
                          std::string_view cause) const {
    // Refuses only when x lies outside the narrowed domain; otherwise it returns and the caller
    // goes on.
    if (!narrowed.holds(x)) refuse(input, column, narrowed, cause);
}

void InputReader::require(const CellInput& input, double x, const Domain& narrowed, std::string_view cause) const {
    if (!narrowed.holds(x)) refuse(input, narrowed, cause);
}

void InputReader::refuseTogether(std::initializer_list<std::string_view> addresses, std::string_view cause) const {
    refuseTogether(std::vector<std::string>(addresses.begin(), addresses.end()), cause);
}

std::string InputReader::quotedCells(const std::vector<std::string>& addresses) const {
    std::string cells;
    for (const std::string_view a1 : addresses) {
        const host::CellRange r = parseRange(a1);
        if (!cells.empty()) cells += "、";
        // Each address is followed by its cell's quoted value, and the entries are joined with 、.
        cells += std::string(a1) + quotedValue(sheet_.cell(r.row1, r.column1));
    }
    return cells;
}

// The addresses alone, joined with 、; no cell is read.
std::string InputReader::namedCells(const std::vector<std::string>& addresses) {
    std::string named;
    for (const std::string_view a1 : addresses) {
        if (!named.empty()) named += "、";
        named += a1;
    }
    return named;
}

void InputReader::refuseTogether(const std::vector<std::string>& addresses, std::string_view cause) const {
    stop(core::lines({std::string(label_) + "のセル" + quotedCells(addresses) + std::string(cause),
                      "セル" + namedCells(addresses) + "のいずれかを変更してください。"}));
}

std::string InputReader::together(const std::vector<std::string>& addresses, std::string_view cause,
                                  std::string_view request) const {
    return std::string(label_) + "のセル" + quotedCells(addresses) + std::string(cause) + "セル" +
           namedCells(addresses) + std::string(request);
}

std::string InputReader::unequal(const std::vector<Pair>& pairs, const Choice* choice) const {
    std::string cells;
    std::string named;
    for (const Pair& p : pairs) {
        if (!cells.empty()) {
            cells += "、";
            named += "、";
        }
        // Each pair shows both cells with their values, joined by と.
        cells += quotedCells({p.first}) + "と" + quotedCells({p.second});
        named += p.first + "と" + p.second;
    }
    // With a choice, the request names its words; without one, it asks for the same value.
    const std::string same = choice ? choiceWords(*choice) : std::string("値");
    return std::string(label_) + "のセル" + cells + "が異なります。セル" + named +
           (pairs.size() > 1 ? "をそれぞれ同じ" : "を同じ") + same + "にしてください。";
}

void InputReader::refuseEither(const std::vector<Mending>& cells, std::string_view alone,
                               std::string_view together) const {
    // An empty list raises kErrInvalidCall.
    if (cells.empty()) core::raise(core::kErrInvalidCall);
    // A single cell uses the one-cell refusal with the alone cause.
    if (cells.size() == 1) refuse(*cells.front().input, cells.front().column, cells.front().narrowed, alone);
    std::string named;
    std::string request;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Mending& m = cells[i];
        const std::string address = cellAddress(m.input->row, m.column);
        if (i > 0) {
            named += "、";
            // The last request is joined with 、または and the others with 、, so three cells read
            // A、B、またはC.
            request += i + 1 == cells.size() ? "、または" : "、";
        }
        named += address + quotedValue(sheet_.cell(m.input->row, m.column));
        request += "セル" + address + "を" + m.narrowed.noun() + "に";
    }
    stop(core::lines({std::string(label_) + "のセル" + named + std::string(together), request + "変更してください。"}));
}

void InputReader::refuse(std::string_view a1, std::string_view cause, std::string_view request) const {
    const host::CellRange r = parseRange(a1);
    const std::string shown = quotedValue(sheet_.cell(r.row1, r.column1));
    // No name is given, so the subject is the bare address.
    const std::string where = std::string(label_) + "の" + subjectOf(a1, {});
    stop(core::lines({where + shown + std::string(cause), std::string(request)}));
}

void InputReader::refuse(int64_t row, int64_t column, std::string_view cause, std::string_view request) const {
    refuse(a1::columnName(column) + std::to_string(row), cause, request);
}

void InputReader::stop(const std::string& cause) const {
    // The heading, when set, comes first, followed by the cause and then the closing lines.
    const std::string text = heading_.empty() ? cause : core::lines({heading_, cause});
    // The second closing line is added only when it is not empty.
    if (closing2_.empty()) refuseAndStop({text, closing_});
    refuseAndStop({text, closing_, closing2_});
}

void refuse(std::initializer_list<std::string_view> lines, int32_t buttons) { msgBox(core::lines(lines), buttons); }

void refuse(int16_t& abortFlag, std::initializer_list<std::string_view> lines, int32_t buttons) {
    refuse(lines, buttons);
    // The flag is set to -1 after the message box returns.
    abortFlag = -1;
}

void refuseAndStop(std::initializer_list<std::string_view> lines, int32_t buttons) {
    refuse(lines, buttons);
    // Shows the message, then stops the run through core::stopRun.
    core::stopRun();
}

double InputReader::read(const Variant& value, const std::string& address, const Domain& domain,
                         std::string_view name) const {
    // Checks the cell again, so read can be called on its own and not only after number() has
    // refused it.
    if (const std::optional<double> x = takenNumber(value, domain)) return *x;
    // the cause and the request are one part of the prompt, the closing lines follow
    stop(refusedInputCause(label_, address, name, value, domain));
}

}  // namespace zel::wb
