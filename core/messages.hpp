// Message boxes, stops and debug output for the code below the host layer. geometry/ and core/
// know nothing of the host: the host layer installs two hooks at load time (a plain OK message
// box, one line of debug output), and the code here calls them. Without a host behind them a
// message box is run-time error 424, as a message box without dialogs is in the host layer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zel::core {

// A message box with the OK button only and no title; an error of the host is raised from it.
using MessageHook = void (*)(std::string_view prompt);
// One line of debug output; never fails.
using DebugHook = void (*)(std::string_view line) noexcept;

// Installed once by the host layer; nullptr removes a hook.
void installHostHooks(MessageHook message, DebugHook debug) noexcept;

// Shows the prompt in a message box (OK only, no title).
void showMessage(std::string_view prompt);
// Shows the prompt, then stops the whole run (core::stopRun).
[[noreturn]] void showMessageAndStop(std::string_view prompt);
// Writes one line to the debug output, when there is one.
void debugLine(std::string_view line) noexcept;

inline constexpr const char* kCrLf = "\r\n";
// The closing lines of the messages that stop an operation, defined once for every layer.
inline constexpr const char* kStopProcessing = "処理を中止します。";
inline constexpr const char* kStopCalculation = "計算を中止します。";
// The closing line of a drawing (a tool's or the hob's outline, a chamfer) that cannot be made.
inline constexpr const char* kStopDrawing = "描画を中止します。";
// The closing line of a tip chamfer's drawing that the end mill cannot make (its used length).
inline constexpr const char* kStopTipChamferDrawing = "歯先面取の描画を中止します。";
// The closing line of a database or job operation that the user broke off.
inline constexpr const char* kInterrupted = "処理を中断します";
// The cause of a refused input cell, after the sheet and cell it names: it holds an error value.
inline constexpr const char* kIsErrorValue = "がエラー値です。";
// The cause of an operation that ran out of memory (run-time error 7, a file write).
inline constexpr const char* kOutOfMemory = "メモリが不足しています。";
// The request that closes a check of the NC creation: look at the named input and create again.
inline constexpr const char* kReviewAndRetry = "見直してから、再度NCプログラムの作成を行ってください。";
// The request that closes a check of the NC creation which finds a process not calculated.
inline constexpr const char* kCalculateAndRetry = "計算してから、再度NCプログラムの作成を行ってください。";
// The message of a run-time error that ended a procedure the user started (a button, a sheet,
// control or form event): what could not be done, the cause with the error's number, the stop
// line.
inline constexpr const char* kNotCompleted = "予期しないエラーのため、処理を最後まで実行できませんでした。";
std::string unexpectedErrorMessage(int32_t number, std::string_view description);
// A message box prompt of several lines, joined by CR LF ("message", "計算を中止します。").
std::string lines(std::initializer_list<std::string_view> parts);

}  // namespace zel::core
