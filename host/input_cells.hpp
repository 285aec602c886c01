// The numeric inputs of a calculation, read through one reader that knows what each cell must
// hold. A cell that does not hold it (a text that is no number, an error value, an empty cell
// where 0 cannot be taken, a number outside what the cell allows) is refused by its sheet, cell
// and value: one message box (the cause, what to enter, the closing lines of the calculation),
// then the whole run stops (core::showMessageAndStop) before the calculation writes anything.
// Screen updating and events come back on with the stop.
//
// A truth value is no number: TRUE and FALSE are refused as the cell shows them, not read as -1
// and 0. Nor is a number beyond kLargestInput, whatever the cell allows: every calculation
// reads its inputs here, so none of them meets a number too large for its arithmetic.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/messages.hpp"
#include "host/workbook.hpp"

namespace zel::wb {

// What a numeric input must be. An empty cell reads 0 where 0 is allowed (Number, NonNegative),
// as the host language converts it; elsewhere it is refused as empty.
enum class Need : uint8_t {
    Number,       // any number
    Positive,     // above 0
    NonNegative,  // 0 or above
    NonZero,      // any number but 0
    Count,        // a whole number of at least 1
};

// The largest magnitude of a numeric input. No quantity of a gear, a tool or a machine move
// comes near it: lengths are millimetres (a gear of 100 m is 1e5), angles degrees, counts of
// teeth, steps and points far below it, and the NC program cannot take a number of more than
// 8 digits anyway. Far above it, the calculations' arithmetic fails: squares and products of
// two inputs (1e18 here) and the conversions to whole numbers stay well inside a double's range
// and exact integer arithmetic; 1e308 squared does not.
inline constexpr double kLargestInput = 1e9;
// kLargestInput as the refusal writes it.
inline constexpr std::string_view kLargestInputText = "1000000000";

// The words a refusal gives for a requirement: the noun of the cause ("正の数値") and of the
// request ("正の数値を入力してください").
std::string_view needNoun(Need need);
std::string_view needRequest(Need need);

class InputReader {
public:
    // `label` names the sheet as the user knows it ("ホブ創成図"); `closing` and `closing2` are
    // the last lines of a refusal (the stop line of the calculation; a second one where the
    // caller's other checks close with two).
    InputReader(Sheet sheet, std::string_view label, std::string_view closing = core::kStopCalculation,
                std::string_view closing2 = {})
        : sheet_(sheet), label_(label), closing_(closing), closing2_(closing2) {}

    // The number of the cell, or the refusal and the stop of the run. `name` is the input's
    // name where the sheet's own messages use one ("歯数"); without it the cell is named alone.
    double number(std::string_view a1, Need need = Need::Number, std::string_view name = {}) const;
    double number(int64_t row, int64_t column, Need need = Need::Number, std::string_view name = {}) const;

    // A cell that holds a number of its need but fails a condition the caller states (against
    // another cell): the refusal in the reader's form, the cell and its value, the cause (which
    // follows the value: "は…"), the request and the closing lines, and the stop of the run.
    [[noreturn]] void refuse(std::string_view a1, std::string_view cause, std::string_view request) const;

    const Sheet& sheet() const { return sheet_; }

private:
    double read(const Variant& value, const std::string& address, Need need, std::string_view name) const;
    // The refusal's box: the cause (with its request), the closing lines; then the run stops.
    [[noreturn]] void stop(const std::string& cause) const;

    Sheet sheet_;
    std::string_view label_;
    std::string_view closing_;
    std::string_view closing2_;
};

// The message of a refused input, without the closing lines: the cause and the request, as the
// reader shows them (tests and callers that tell the same fault another way).
std::string refusedInputCause(std::string_view label, std::string_view address, std::string_view name,
                              const Variant& value, Need need);

}  // namespace zel::wb
