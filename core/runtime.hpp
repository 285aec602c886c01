// The entry frame: every entry the host calls runs its body through runEntry.
//  - before SetThisWorkbook nothing runs (NotStarted);
//  - a RuntimeError ends the body (Failed): value entries give #VALUE!, and the procedures a
//    user starts (Trap::Tell: buttons, sheet, control and form events) are told: when the
//    outermost entry ends, screen updating and events are turned back on and the error is shown
//    once (what could not be done, the cause, the stop line), unless the stage that failed told
//    it already (ToldError). An error of a nested procedure (a change handler run inside one of
//    our cell writes) is told by the outermost entry, after the outer procedure;
//  - any other exception ends it as well (Failed, error 7) and is written to the debug output;
//  - a RunStop (stop of the whole run) ends it too (Stopped). The outermost entry then resets
//    every module once. A nested entry (run by the host inside one of our host calls, such as a
//    change handler inside a cell write) cannot throw through the host: it leaves the stop
//    pending, and the host wrapper re-raises it as soon as the host call returns
//    (checkPendingStop), so the outer procedure is abandoned as well. After a stop, too, the
//    outermost entry turns screen updating and events back on.
// Nothing ever escapes a frame.
#pragma once

#include <cstdint>
#include <string>

#include "core/errors.hpp"

#if defined(__GNUC__)
#define ZEL_COLD [[gnu::cold]]
#define ZEL_FRAME_INLINE [[gnu::always_inline]] inline
#else
#define ZEL_COLD
#define ZEL_FRAME_INLINE inline
#endif

namespace zel::core {

enum class EntryOutcome { Done, Failed, Stopped, NotStarted };
// What a run-time error that ends the entry leaves: Silent for the value entries and the members
// of the data classes (the caller sees the error value), Tell for the procedures a user starts.
enum class Trap : uint8_t { Silent, Tell };

inline bool isStarted() noexcept;
void setStarted(bool started) noexcept;
int32_t entryDepth() noexcept;
bool stopPending() noexcept;
// Called by the host wrapper after every host call: re-raises a stop left by a nested entry.
inline void checkPendingStop();

// Called when the outermost entry ends after a stop or after the failure of an entry that tells
// (Trap::Tell): the host layer turns screen updating and events back on and shows `message`
// (nullptr: nothing to show: after a stop, or an error the user has seen).
using FailureListener = void (*)(const std::string* message) noexcept;
void setFailureListener(FailureListener listener) noexcept;

// Called whenever an entry frame catches a stop of the whole run (nested or outermost), before
// module state is reset: the host layer closes the open forms there.
using StopListener = void (*)() noexcept;
void setStopListener(StopListener listener) noexcept;

struct LastError {
    int32_t number = 0;
    std::string description;
};
// The run-time error trapped during the host's last call of an entry: cleared when an outermost
// entry begins, set by every entry (nested ones included) that ends through its trap. Number 0:
// none was. A stop of the run is not an error.
const LastError& lastEntryError() noexcept;
// Forgets it (the host has read it).
void clearLastEntryError() noexcept;

namespace detail {
// What an outermost entry must see to before its body: nothing (0) once the workbook is set and
// no error is noted, so that the common entry tests one word.
enum GateBit : uint8_t {
    kNotStarted = 1,  // before SetThisWorkbook, or after TearDown
    kErrorNoted = 2,  // the last error holds something (cleared when an outermost entry begins)
};
// The state every entry reads and writes, together (one address for the three).
struct FrameState {
    int32_t depth = 0;  // entries running, nested ones included
    uint8_t gate = kNotStarted;
    bool pending = false;  // a stop a nested entry could not throw through the host
    bool failed = false;   // an entry that tells ended through its trap: the outermost one tells
};
extern FrameState frame;
void clearErrorNow() noexcept;
inline void clearError() noexcept {
    if (frame.gate & kErrorNoted) clearErrorNow();
}
ZEL_COLD void noteError(const RuntimeError& e) noexcept;
// Anything else that reached the frame (std::bad_alloc, a library exception): recorded as error
// 7 with what it said, and written to the debug output.
ZEL_COLD void noteUnknownError(const char* what) noexcept;
ZEL_COLD void noteStop() noexcept;
// An entry that tells ended through its trap: the error to tell when the outermost entry ends
// (the first of the call that the user has not seen).
ZEL_COLD void noteFailure(const RuntimeError& e) noexcept;
ZEL_COLD void noteUnknownFailure() noexcept;
// The end of the outermost entry after a stop a nested entry left, or a failure to tell.
ZEL_COLD void leaveOutermost() noexcept;
// The end of the outermost entry with a stop still pending: resets the run once.
ZEL_COLD void leaveWithStop() noexcept;
// The depth of nested entries for the time of one entry: set on entering, put back on leaving
// (stores of a value held in a register, so that entries in a row do not wait on one another's
// increment and decrement of the same memory).
struct DepthGuard {
    explicit DepthGuard(int32_t outer) noexcept : outer_(outer) { frame.depth = outer + 1; }
    ~DepthGuard() {
        frame.depth = outer_;
        if (outer_ == 0 && (frame.pending | frame.failed)) leaveOutermost();
    }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int32_t outer_;
};
}  // namespace detail

inline bool isStarted() noexcept { return !(detail::frame.gate & detail::kNotStarted); }

inline void checkPendingStop() {
    if (detail::frame.pending) {
        detail::frame.pending = false;
        throw RunStop{};
    }
}

// Inlined into each entry together with its body: the common path is a few loads and stores
// around the body; the failures are recorded out of line (detail::note...).

template <Trap trap = Trap::Silent, class F>
ZEL_FRAME_INLINE EntryOutcome runEntry(F&& body) noexcept {
    const int32_t outer = detail::frame.depth;
    if ((outer | detail::frame.gate) != 0) [[unlikely]] {  // nested, not started, or an error to forget
        if (outer == 0) detail::clearError();
        if (!isStarted()) return EntryOutcome::NotStarted;
    }
    detail::DepthGuard guard(outer);
    try {
        body();
        return EntryOutcome::Done;
    } catch (const RuntimeError& e) {
        detail::noteError(e);
        if constexpr (trap == Trap::Tell) detail::noteFailure(e);
        return EntryOutcome::Failed;
    } catch (const RunStop&) {
        detail::noteStop();
        return EntryOutcome::Stopped;
    } catch (const std::exception& e) {
        detail::noteUnknownError(e.what());
        if constexpr (trap == Trap::Tell) detail::noteUnknownFailure();
        return EntryOutcome::Failed;
    } catch (...) {
        detail::noteUnknownError(nullptr);
        if constexpr (trap == Trap::Tell) detail::noteUnknownFailure();
        return EntryOutcome::Failed;
    }
}

}  // namespace zel::core
