// The message and debug hooks that the host layer installs for the code below it, and the record
// the entry frame keeps of an exception that is no run-time error.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "core/messages.hpp"
#include "core/registry.hpp"
#include "core/runtime.hpp"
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
    struct Case { std::function<void()> body; const char* described; };
    const Case cases[] = {
        {[] { throw std::logic_error("a broken invariant"); }, "a broken invariant"},
        {[] { throw std::bad_alloc(); }, "std::bad_alloc"},
        {[] { throw 42; }, "an exception of an unknown type"},
    };
    for (const Case& c : cases) {
        host->debug.lines.clear();
        EXPECT_EQ(core::runEntry(c.body), core::EntryOutcome::Failed);
        EXPECT_EQ(core::lastEntryError().number, core::kErrOutOfMemory);
        EXPECT_EQ(core::lastEntryError().description, "Out of memory");  // the host language's text; the detail is in the debug line
        ASSERT_EQ(host->debug.lines.size(), 1u);
        EXPECT_EQ(host->debug.lines[0], std::string("zelcore: an entry ended on an unexpected exception: ") + c.described);
    }
}

}  // namespace
}  // namespace zel::test
