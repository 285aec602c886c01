// Run-time errors of the host language and the stop of the whole run.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace zel::core {

// Run-time error numbers of the host language.
inline constexpr int32_t kErrInvalidCall = 5;  // invalid procedure call or argument
inline constexpr int32_t kErrOverflow = 6;
inline constexpr int32_t kErrOutOfMemory = 7;
inline constexpr int32_t kErrSubscript = 9;  // subscript out of range
inline constexpr int32_t kErrDivisionByZero = 11;
inline constexpr int32_t kErrTypeMismatch = 13;
inline constexpr int32_t kErrObjectNotSet = 91;
inline constexpr int32_t kErrObjectRequired = 424;
inline constexpr int32_t kErrApplication = 1004;

// An unexpected run-time error. The entry frame turns it into #VALUE! (value entries) or the end
// of the entry with a message (the procedures a user starts; core/runtime.hpp).
class RuntimeError : public std::exception {
public:
    RuntimeError(int32_t number, std::string description);
    int32_t number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    int32_t number_;
    std::string description_;
};

// A run-time error whose message the user has already seen: the stage that failed told it (what
// failed, the cause, the stop line) and ends its entry through the trap. An operation further out
// lets it pass on without a second message, and the entry frame does not tell it again.
class ToldError : public RuntimeError {
public:
    explicit ToldError(const RuntimeError& e) : RuntimeError(e.number(), e.description()) {}
    ToldError(int32_t number, std::string description) : RuntimeError(number, std::move(description)) {}
};

// The stop of the whole run: every procedure in progress is abandoned and the outermost entry
// resets every module's state. Deliberately not a std::exception, so that no handler meant for
// errors swallows it.
struct RunStop {};

// The host language's description of a run-time error number.
std::string errorDescription(int32_t number);
// The cause of a run-time error in the words of the workbook's messages: the host language's
// Japanese description of a standard error, any other description (a provider's, the system's
// reason) as it stands.
std::string errorCauseText(int32_t number, std::string_view description);

[[noreturn]] void raise(int32_t number);
[[noreturn]] void raise(int32_t number, std::string description);
// Shows nothing: callers show their message box first, then stop.
[[noreturn]] void stopRun();

}  // namespace zel::core
