// Run-time errors of the host language and the stop of the whole run.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace zel::core {

// Run-time error numbers of the host language.
inline constexpr int32_t kErrInvalidCall = 5;      // invalid procedure call or argument
inline constexpr int32_t kErrOverflow = 6;
inline constexpr int32_t kErrOutOfMemory = 7;
inline constexpr int32_t kErrSubscript = 9;        // subscript out of range
inline constexpr int32_t kErrDivisionByZero = 11;
inline constexpr int32_t kErrTypeMismatch = 13;
inline constexpr int32_t kErrObjectNotSet = 91;
inline constexpr int32_t kErrObjectRequired = 424;
inline constexpr int32_t kErrApplication = 1004;

// An unexpected run-time error. The entry frame turns it into the entry's silent end or #VALUE!.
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

// The stop of the whole run: every procedure in progress is abandoned and the outermost entry
// resets every module's state. Deliberately not a std::exception, so that no handler meant for
// errors swallows it.
struct RunStop {};

// The host language's description of a run-time error number.
std::string errorDescription(int32_t number);

[[noreturn]] void raise(int32_t number);
[[noreturn]] void raise(int32_t number, std::string description);
// Shows nothing: callers show their message box first, then stop.
[[noreturn]] void stopRun();

}  // namespace zel::core
