#pragma once
// What kind of build a test program runs in, where a test's bound depends on it: the optimised
// native builds, the 32-bit build under its emulator, the sanitizer build.

#include <chrono>
#include <ctime>
#include <string_view>

namespace zel::test {

// Whether this program is built with AddressSanitizer (gcc says so by a macro, clang by a feature).
constexpr bool kAddressSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

// Whether the test programs run their own build's programs under an emulator (the 32-bit build on a
// machine that cannot execute it).
constexpr bool kEmulated = !std::string_view(ZEL_TEST_EMULATOR).empty();

// The processor time the calling thread has spent: a busy machine (the suites run side by side)
// does not count against what a refusal itself costs.
inline std::chrono::nanoseconds threadTime() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// What a refusal's own time is held to: 0.1 s in the optimised native builds. Under the emulator
// and in the sanitizer build (unoptimised and instrumented) the same work costs tens of times as
// much, and the bound there (5 s) only tells a refusal that ends from a search that runs on.
inline std::chrono::nanoseconds refusalTimeBound() {
    if (kEmulated || kAddressSanitizer) return std::chrono::seconds(5);
    return std::chrono::milliseconds(100);
}

}  // namespace zel::test
