/*
 * Forwards message boxes and debug lines to the hooks the host installs, and builds multi-line
 * prompts. Both hooks start null: a message box then raises error 424, while debug output is
 * simply dropped.
 */
#include "core/messages.hpp"

#include "core/errors.hpp"

namespace zel::core {

namespace {
MessageHook messageHook = nullptr;
DebugHook debugHook = nullptr;
}  // namespace

void installHostHooks(MessageHook message, DebugHook debug) noexcept {
    messageHook = message;
    debugHook = debug;
}

void showMessage(std::string_view prompt) {
    if (!messageHook) raise(kErrObjectRequired);
    messageHook(prompt);
}

void showMessageAndStop(std::string_view prompt) {
    // If the hook raises, the error leaves before stopRun, so the run is not stopped.
    showMessage(prompt);
    stopRun();
}

void debugLine(std::string_view line) noexcept {
    if (debugHook) debugHook(line);
}

std::string unexpectedErrorMessage(int32_t number, std::string_view description) {
    return lines({kNotCompleted,
                  "原因：" + errorCauseText(number, description) + "（エラー番号 " + std::to_string(number) + "）",
                  kStopProcessing});
}

std::string lines(std::initializer_list<std::string_view> parts) {
    std::string out;
    bool first = true;
    for (std::string_view p : parts) {
        // CR LF goes only between parts, never after the last: {"a", "b"} gives "a\r\nb".
        if (!first) out += kCrLf;
        out += p;
        first = false;
    }
    return out;
}

}  // namespace zel::core
