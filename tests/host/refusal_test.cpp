// The one form of a refusal's box (wb::refuse, wb::refuseAndStop): the lines joined, the buttons
// asked, no title; then the module's flag, the stop of the run, or nothing more.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "core/registry.hpp"
#include "core/runtime.hpp"
#include "host/input_cells.hpp"
#include "support/fixture.hpp"

namespace zel::test {
namespace {

using Refusal = WorkbookTest;

TEST_F(Refusal, ShowsOneBoxThenSetsTheFlagStopsTheRunOrReturns) {
    constexpr int32_t kCriticalBox = host::kOkOnly | host::kCritical;
    struct Case {
        const char* name;
        std::function<void(int16_t& flag)> refuse;
        const char* prompt;
        int32_t buttons;
        int16_t flag;  // the module's flag after the refusal (it starts at 0)
        bool stops;    // the run stops: nothing after the call runs, every module reset
    };
    const Case cases[] = {
        {"flag",
         [](int16_t& f) {
             wb::refuse(f, {"cause", "request", "計算を中止します。"});
         },
         "cause\r\nrequest\r\n計算を中止します。", host::kOkOnly, -1, false},
        {"flag, critical", [](int16_t& f) { wb::refuse(f, {"処理を中止します。"}, kCriticalBox); },
         "処理を中止します。", kCriticalBox, -1, false},
        {"stop",
         [](int16_t&) {
             wb::refuseAndStop({"cause", "計算を中止します。"});
         },
         "cause\r\n計算を中止します。", host::kOkOnly, 0, true},
        {"stop, critical",
         [](int16_t&) {
             wb::refuseAndStop({"cause", "処理を中止します。"}, kCriticalBox);
         },
         "cause\r\n処理を中止します。", kCriticalBox, 0, true},
        {"box alone",
         [](int16_t&) {
             wb::refuse({"cause", "処理を中止します。"}, kCriticalBox);
         },
         "cause\r\n処理を中止します。", kCriticalBox, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().shown.clear();
        const int64_t resets = core::moduleResetCount();
        int16_t flag = 0;
        bool after = false;
        const core::EntryOutcome outcome = core::runEntry([&] {
            c.refuse(flag);
            after = true;
        });
        EXPECT_EQ(outcome, c.stops ? core::EntryOutcome::Stopped : core::EntryOutcome::Done);
        EXPECT_EQ(after, !c.stops);
        EXPECT_EQ(core::moduleResetCount(), resets + (c.stops ? 1 : 0));
        EXPECT_EQ(flag, c.flag);
        ASSERT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(dialogs().shown[0].prompt, c.prompt);
        EXPECT_EQ(dialogs().shown[0].buttons, c.buttons);
        EXPECT_EQ(dialogs().shown[0].title, "");
    }
}

}  // namespace
}  // namespace zel::test
