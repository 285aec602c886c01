// The message and debug hooks that the host layer installs for the code below it, and the record
// the entry frame keeps of an exception that is no run-time error.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/messages.hpp"
#include "core/registry.hpp"
#include "core/runtime.hpp"
#include "host/workbook.hpp"
#include "support/fixture.hpp"

namespace zel::test {
namespace {

using HostHooks = WorkbookTest;

TEST_F(HostHooks, CoreMessagesReachTheHostsDialogs) {
    core::runEntry([] { core::showMessage(core::lines({"first", "second"})); });
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt, "first\r\nsecond");
    EXPECT_EQ(dialogs().shown[0].buttons, host::kOkOnly);
    EXPECT_EQ(dialogs().shown[0].title, "");
}

TEST_F(HostHooks, AMessageThenAStopResetsTheRunOnce) {
    const int64_t resets = core::moduleResetCount();
    const auto outcome = core::runEntry([] { core::showMessageAndStop("stop"); });
    EXPECT_EQ(outcome, core::EntryOutcome::Stopped);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt, "stop");
    EXPECT_EQ(core::moduleResetCount(), resets + 1);
}

TEST_F(HostHooks, AnUnexpectedExceptionIsWrittenToTheDebugOutput) {
    struct Case {
        std::function<void()> body;
        const char* described;
    };
    const Case cases[] = {
        {[] { throw std::logic_error("a broken invariant"); }, "a broken invariant"},
        {[] { throw std::bad_alloc(); }, "std::bad_alloc"},
        {[] { throw 42; }, "an exception of an unknown type"},
    };
    for (const Case& c : cases) {
        host->debug.lines.clear();
        EXPECT_EQ(core::runEntry(c.body), core::EntryOutcome::Failed);
        EXPECT_EQ(core::lastEntryError().number, core::kErrOutOfMemory);
        EXPECT_EQ(core::lastEntryError().description,
                  "Out of memory");  // the host language's text; the detail is in the debug line
        ASSERT_EQ(host->debug.lines.size(), 1u);
        EXPECT_EQ(host->debug.lines[0],
                  std::string("zelcore: an entry ended on an unexpected exception: ") + c.described);
    }
}

// A run-time error that ends a procedure the user started leaves the application as the user
// works with it (screen updating, events and automatic calculation back on) and is told once,
// when the outermost entry ends; a value entry still ends silently, an error the user has seen
// is not told again, and a stop shows only its own message.
const std::string kDivisionByZeroTold =
    "予期しないエラーのため、処理を最後まで実行できませんでした。\r\n原因：0 で除算しました。（エラー番号 "
    "11）\r\n処理を中止します。";

struct FailureCase {
    const char* name;
    core::Trap trap;
    std::function<void()> body;
    std::vector<std::string> prompts;  // every message box, in order
    bool applicationRestored;          // screen updating, events and calculation back on
    core::EntryOutcome outcome;
};

void everythingOff() {
    wb::setScreenUpdating(false);
    wb::setEnableEvents(false);
    wb::setCalculation(host::kCalculationManual);
}

// An entry of its own kind run inside the body, as the host runs a change handler inside a write.
template <core::Trap trap>
void nested(const std::function<void()>& body) {
    core::runEntry<trap>(body);
}

TEST_F(HostHooks, AFailedProcedureTurnsTheApplicationBackOnAndTellsItsErrorOnce) {
    const auto fail = [] { core::raise(core::kErrDivisionByZero); };
    const FailureCase cases[] = {
        {"procedure",
         core::Trap::Tell,
         [&] {
             everythingOff();
             fail();
         },
         {kDivisionByZeroTold},
         true,
         core::EntryOutcome::Failed},
        {"procedure whose stage told its failure",
         core::Trap::Tell,
         [] {
             everythingOff();
             wb::msgBox("told");
             throw core::ToldError(core::kErrTypeMismatch, "Type mismatch");
         },
         {"told"},
         true,
         core::EntryOutcome::Failed},
        {"value entry",
         core::Trap::Silent,
         [&] {
             everythingOff();
             fail();
         },
         {},
         false,
         core::EntryOutcome::Failed},
        {"nested handler that fails, the outer procedure goes on",
         core::Trap::Tell,
         [&] {
             everythingOff();
             nested<core::Trap::Tell>(fail);
             wb::msgBox("after the handler");
         },
         {"after the handler", kDivisionByZeroTold},
         true,
         core::EntryOutcome::Done},
        {"nested handler and outer procedure both fail: told once",
         core::Trap::Tell,
         [&] {
             everythingOff();
             nested<core::Trap::Tell>(fail);
             core::raise(core::kErrTypeMismatch);
         },
         {kDivisionByZeroTold},
         true,
         core::EntryOutcome::Failed},
        {"nested value entry that fails inside a procedure",
         core::Trap::Tell,
         [&] {
             nested<core::Trap::Silent>(fail);
             everythingOff();
         },
         {},
         false,
         core::EntryOutcome::Done},
        {"stop",
         core::Trap::Tell,
         [] {
             everythingOff();
             core::showMessageAndStop("stop");
         },
         {"stop"},
         true,
         core::EntryOutcome::Stopped},
        {"stop after a nested failure",
         core::Trap::Tell,
         [&] {
             everythingOff();
             nested<core::Trap::Tell>(fail);
             core::showMessageAndStop("stop");
         },
         {"stop"},
         true,
         core::EntryOutcome::Stopped},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().shown.clear();
        app().setScreenUpdating(true);
        app().setEnableEvents(true);
        app().setCalculation(host::kCalculationAutomatic);
        const auto outcome = c.trap == core::Trap::Tell ? core::runEntry<core::Trap::Tell>(c.body)
                                                        : core::runEntry<core::Trap::Silent>(c.body);
        EXPECT_EQ(outcome, c.outcome);
        std::vector<std::string> prompts;
        for (const auto& d : dialogs().shown) prompts.push_back(d.prompt);
        EXPECT_EQ(prompts, c.prompts);
        if (!dialogs().shown.empty() && !c.prompts.empty() && c.prompts.back() == kDivisionByZeroTold) {
            EXPECT_EQ(dialogs().shown.back().buttons, host::kOkOnly | host::kCritical);
        }
        EXPECT_EQ(app().screenUpdating(), c.applicationRestored);
        EXPECT_EQ(app().enableEvents(), c.applicationRestored);
        EXPECT_EQ(app().calculation(), c.applicationRestored ? host::kCalculationAutomatic : host::kCalculationManual);
        EXPECT_EQ(core::entryDepth(), 0);
        // the host still reads the error the entry ended with
        if (c.outcome == core::EntryOutcome::Failed) {
            EXPECT_NE(core::lastEntryError().number, 0);
        }
    }
}

TEST(ErrorCause, StandardErrorsAreToldInJapaneseAndOtherDescriptionsAsTheyStand) {
    EXPECT_EQ(core::errorCauseText(core::kErrTypeMismatch, "Type mismatch"), "型が一致しません。");
    EXPECT_EQ(core::errorCauseText(core::kErrDivisionByZero, "Division by zero"), "0 で除算しました。");
    EXPECT_EQ(core::errorCauseText(core::kErrApplication, "the provider's own words"), "the provider's own words");
    EXPECT_EQ(core::errorCauseText(3021, "Run-time error 3021"), "Run-time error 3021");
}

}  // namespace
}  // namespace zel::test
