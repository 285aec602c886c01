// The one reader of a calculation's numeric inputs.
#include "host/input_cells.hpp"

#include <cmath>
#include <optional>

#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "zelcore/a1.hpp"

namespace zel::wb {

namespace {

bool isEmptyCell(const Variant& v) { return v.isEmpty() || (v.isString() && v.asString().empty()); }

bool isTruthValue(const Variant& v) { return v.type() == core::VarType::Boolean; }
// A truth value as the cell shows it.
std::string_view truthText(const Variant& v) { return v.asBoolean() ? "TRUE" : "FALSE"; }

bool tooLarge(double x) { return !(std::fabs(x) <= kLargestInput); }

bool allowsZero(Need need) { return need == Need::Number || need == Need::NonNegative; }

bool meets(double x, Need need) {
    switch (need) {
        case Need::Number: return true;
        case Need::Positive: return x > 0.0;
        case Need::NonNegative: return x >= 0.0;
        case Need::NonZero: return x != 0.0;
        case Need::Count: return x >= 1.0 && std::floor(x) == x;
    }
    return false;
}

// The number a cell holds as the host language converts it; nullopt for a text that is no
// number, an error value or an array.
// A truth value is no number here (the language would read it as -1 or 0).
std::optional<double> converted(const Variant& v) {
    if (v.isError() || v.isArray() || isTruthValue(v)) return std::nullopt;
    try {
        return core::toDouble(v);
    } catch (const core::RuntimeError&) {
        return std::nullopt;
    }
}

std::string subjectOf(std::string_view address, std::string_view name) {
    if (name.empty()) return "セル" + std::string(address);
    return std::string(name) + "（" + std::string(address) + "）";
}

std::string causeOf(std::string_view label, const std::string& subject, const Variant& value, Need need) {
    const std::string where = std::string(label) + "の" + subject;
    if (isEmptyCell(value)) return where + "が空欄です。";
    if (value.isError() || value.isArray()) return where + core::kIsErrorValue;
    if (isTruthValue(value)) return where + "「" + std::string(truthText(value)) + "」を数値として読めません。";
    const std::string shown = "「" + core::toText(value) + "」";
    const std::optional<double> x = converted(value);
    if (!x) return where + shown + "を数値として読めません。";
    if (tooLarge(*x)) return where + shown + "は大きすぎて計算できません。";
    return where + shown + "は" + std::string(needNoun(need)) + "ではありません。";
}

std::string requestOf(std::string_view address, std::string_view name, const Variant& value, Need need) {
    const std::string who = name.empty() ? "セル" + std::string(address) : std::string(name);
    const std::optional<double> x = isEmptyCell(value) ? std::nullopt : converted(value);
    if (x && tooLarge(*x))
        return who + "には絶対値が" + std::string(kLargestInputText) + "以下の" + std::string(needRequest(need));
    return who + "には" + std::string(needRequest(need));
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

std::string refusedInputCause(std::string_view label, std::string_view address, std::string_view name,
                              const Variant& value, Need need) {
    return core::lines({causeOf(label, subjectOf(address, name), value, need), requestOf(address, name, value, need)});
}

double InputReader::number(std::string_view a1, Need need, std::string_view name) const {
    const host::CellRange r = parseRange(a1);
    return read(sheet_.cell(r.row1, r.column1), a1::columnName(r.column1) + std::to_string(r.row1), need, name);
}

double InputReader::number(int64_t row, int64_t column, Need need, std::string_view name) const {
    const Variant value = sheet_.cell(row, column);
    return read(value, a1::columnName(column) + std::to_string(row), need, name);
}

void InputReader::refuse(std::string_view a1, std::string_view cause, std::string_view request) const {
    const host::CellRange r = parseRange(a1);
    const std::string shown = "「" + core::toText(sheet_.cell(r.row1, r.column1)) + "」";
    const std::string where = std::string(label_) + "の" + subjectOf(a1, {});
    stop(core::lines({where + shown + std::string(cause), std::string(request)}));
}

void InputReader::stop(const std::string& cause) const {
    if (closing2_.empty()) core::showMessageAndStop(core::lines({cause, closing_}));
    core::showMessageAndStop(core::lines({cause, closing_, closing2_}));
}

double InputReader::read(const Variant& value, const std::string& address, Need need, std::string_view name) const {
    if (isEmptyCell(value) && allowsZero(need)) return 0.0;
    if (!isEmptyCell(value)) {
        const std::optional<double> x = converted(value);
        if (x && !tooLarge(*x) && meets(*x, need)) return *x;
    }
    // the cause and the request are one part of the prompt, the closing lines follow
    stop(refusedInputCause(label_, address, name, value, need));
}

}  // namespace zel::wb
