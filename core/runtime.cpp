#include "core/runtime.hpp"

#include <new>

#include "core/messages.hpp"
#include "core/registry.hpp"

namespace zel::core {

namespace {
LastError lastError;
StopListener stopListener = nullptr;
FailureListener failureListener = nullptr;
// The message of the first failure of the call that the user has not seen ("" none).
std::string toTell;

void restoreApplication(const std::string* message) noexcept {
    if (failureListener) failureListener(message);
}
}  // namespace

namespace detail {
FrameState frame;

void clearErrorNow() noexcept {
    lastError.number = 0;
    lastError.description.clear();
    frame.gate &= static_cast<uint8_t>(~kErrorNoted);
}

void noteError(const RuntimeError& e) noexcept {
    frame.gate |= kErrorNoted;
    lastError.number = e.number();
    try {
        lastError.description = e.description();
    } catch (...) {
        lastError.description.clear();
    }
}

void noteUnknownError(const char* what) noexcept {
    // anything else a body may throw is the standard library's: memory, or a length it refused
    frame.gate |= kErrorNoted;
    lastError.number = kErrOutOfMemory;
    try {
        lastError.description = errorDescription(kErrOutOfMemory);
        debugLine(std::string("zelcore: an entry ended on an unexpected exception: ") +
                  (what ? what : "an exception of an unknown type"));
    } catch (...) {
        lastError.description.clear();
    }
}

void noteStop() noexcept {
    if (stopListener) stopListener();
    if (frame.depth <= 1) {
        frame.pending = false;
        try {
            resetModules();
        } catch (...) {}
        // the stop has shown its message: a failure noted before it is not told
        frame.failed = false;
        toTell.clear();
        restoreApplication(nullptr);
    } else {
        frame.pending = true;
    }
}

void leaveWithStop() noexcept {
    // a nested stop that no host wrapper re-raised still resets the run once
    frame.pending = false;
    frame.failed = false;
    toTell.clear();
    try {
        resetModules();
    } catch (...) {}
    restoreApplication(nullptr);
}

void noteFailure(const RuntimeError& e) noexcept {
    frame.failed = true;
    if (!toTell.empty() || dynamic_cast<const ToldError*>(&e) != nullptr) return;
    try {
        toTell = unexpectedErrorMessage(e.number(), e.description());
    } catch (...) {
        toTell.clear();
    }
}

void noteUnknownFailure() noexcept {
    frame.failed = true;
    if (!toTell.empty()) return;
    try {
        toTell = unexpectedErrorMessage(kErrOutOfMemory, errorDescription(kErrOutOfMemory));
    } catch (...) {
        toTell.clear();
    }
}

void leaveOutermost() noexcept {
    if (frame.pending) {
        leaveWithStop();
        return;
    }
    frame.failed = false;
    std::string message;
    message.swap(toTell);
    restoreApplication(message.empty() ? nullptr : &message);
}
}  // namespace detail

void setStopListener(StopListener listener) noexcept { stopListener = listener; }
void setFailureListener(FailureListener listener) noexcept { failureListener = listener; }
void setStarted(bool s) noexcept {
    if (s)
        detail::frame.gate &= static_cast<uint8_t>(~detail::kNotStarted);
    else
        detail::frame.gate |= detail::kNotStarted;
}
int32_t entryDepth() noexcept { return detail::frame.depth; }
bool stopPending() noexcept { return detail::frame.pending; }
const LastError& lastEntryError() noexcept { return lastError; }
void clearLastEntryError() noexcept { detail::clearErrorNow(); }

}  // namespace zel::core
