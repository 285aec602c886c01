/*
 * Builds and throws the host language's run-time errors and gives their texts. A description equal
 * to errorDescription's marks a standard error, which errorCauseText replaces with the Japanese
 * cause. Any other description passes through unchanged.
 */
#include "core/errors.hpp"

#include "core/messages.hpp"

namespace zel::core {

RuntimeError::RuntimeError(int32_t number, std::string description)
    : number_(number), description_(std::move(description)) {}

std::string errorDescription(int32_t number) {
    switch (number) {
        case kErrInvalidCall: return "Invalid procedure call or argument";
        case kErrOverflow: return "Overflow";
        case kErrOutOfMemory: return "Out of memory";
        case kErrSubscript: return "Subscript out of range";
        case kErrDivisionByZero: return "Division by zero";
        case kErrTypeMismatch: return "Type mismatch";
        case kErrObjectNotSet: return "Object variable or With block variable not set";
        case kErrObjectRequired: return "Object required";
        case kErrApplication: return "Application-defined or object-defined error";
        // Numbers without their own text still get a description: 42 gives "Run-time error 42".
        default: return "Run-time error " + std::to_string(number);
    }
}

std::string errorCauseText(int32_t number, std::string_view description) {
    // raise(13, "bad cell") keeps "bad cell". Only raise(13), which carries the standard text,
    // gets the Japanese cause.
    if (description != errorDescription(number)) return std::string(description);
    switch (number) {
        case kErrInvalidCall: return "プロシージャの呼び出し、または引数が不正です。";
        case kErrOverflow: return "オーバーフローしました。";
        case kErrOutOfMemory: return kOutOfMemory;
        case kErrSubscript: return "インデックスが有効範囲にありません。";
        case kErrDivisionByZero: return "0 で除算しました。";
        case kErrTypeMismatch: return "型が一致しません。";
        case kErrObjectNotSet: return "オブジェクト変数または With ブロック変数が設定されていません。";
        case kErrObjectRequired: return "オブジェクトが必要です。";
        case kErrApplication: return "アプリケーション定義またはオブジェクト定義のエラーです。";
        // A number without Japanese text keeps its English description, such as "Run-time error
        // 42".
        default: return std::string(description);
    }
}

// The standard description given here is what lets errorCauseText recognise the error later.
void raise(int32_t number) { throw RuntimeError(number, errorDescription(number)); }

void raise(int32_t number, std::string description) { throw RuntimeError(number, std::move(description)); }

void stopRun() { throw RunStop{}; }

}  // namespace zel::core
