// The life cycle and the entry frames, in process: start-up, tear-down, errors and stops of
// the whole run, nested entries inside host calls.
#include <gtest/gtest.h>

#include "core/constants.hpp"
#include "core/registry.hpp"
#include "exports/declare.hpp"
#include "exports/entry.hpp"
#include "host/workbook.hpp"
#include "support/fixture.hpp"

namespace {

// Module state the tests read to tell whether a procedure ran past its write (afterWrite) and
// whether a reset brought it back to its defaults (value 0, afterWrite false).
struct ProbeState {
    int value = 0;
    bool afterWrite = false;
};
// Registered under "LifecycleProbe"; the tests expect a stop and a tear-down to reset it, while a
// runtime error leaves it as it stands.
zel::core::ModuleState<ProbeState> probe("LifecycleProbe");
int terminations = 0;
// Registers, at static initialisation and so before any test, a module with no reset and a
// terminator that counts its calls; each tear-down is expected to add one to terminations.
const int32_t probeTerminator = zel::core::registerModule({"LifecycleCounter", nullptr, [] { ++terminations; }});

}  // namespace

// Test entries: a procedure that writes a watched cell, the watching sheet's change handler
// that stops the run.
ZEL_PROCEDURE(LifecycleTest, writeWatchedCell, "") {
    // Set before the write so the nested-stop test can see the reset bring it back to 0.
    probe->value = 42;
    // With events on, this write fires the Change event of the watched sheet, which runs
    // stopTheRun nested inside this call.
    zel::wb::sheet("wsLifecycleProbe").setRange("H6", zel::core::Variant("済"));
    probe->afterWrite = true;  // never reached when the nested handler stops the run
}
static int handlerRuns = 0;
// Counts its runs and shows "stop" before stopping; the test expects the stop to abandon the outer
// procedure and reset module state exactly once.
ZEL_PROCEDURE(LifecycleTest, stopTheRun, "target") {
    ++handlerRuns;
    zel::wb::msgBox("stop");
    zel::core::stopRun();
}
// Binds stopTheRun to the Change event of wsLifecycleProbe; it takes effect only after SetUp calls
// bindLibraryEvents.
ZEL_EVENT(LifecycleTest, stopTheRun, "wsLifecycleProbe", "", "Change", nullptr);
// Sets value to 7 before raising, so the test can check that an error, unlike a stop, keeps module
// state.
ZEL_PROCEDURE(LifecycleTest, failWithError, "") {
    probe->value = 7;
    zel::core::raise(zel::core::kErrDivisionByZero);
}
// The test expects a stop inside a formula to give a #VALUE error, not the 0.0 returned here.
ZEL_FORMULA(LifecycleTest, stopInFormula, "") {
    zel::core::stopRun();
    return 0.0;
}

ZEL_DECLARE_FORMULA(GearToothMath, arcCos);

namespace zel::test {
namespace {

class LifecycleTest : public WorkbookTest {
protected:
    // The sheet is added before bindLibraryEvents so the event binding finds it; handlerRuns is a
    // static that outlives each test, so it is cleared here.
    void SetUp() override {
        WorkbookTest::SetUp();
        workbook().addSheet("wsLifecycleProbe", "LifecycleProbe");
        bindLibraryEvents();
        handlerRuns = 0;
    }
};

TEST_F(LifecycleTest, NestedStopAbandonsTheOuterProcedureAndResetsOnce) {
    auto& program = sheet("wsLifecycleProbe");
    double pi = core::PI;
    int64_t resets = core::moduleResetCount();

    // Called as the host calls a procedure: no arguments, a null pointer and a count of 0.
    zel_LifecycleTest_writeWatchedCell(nullptr, 0);

    EXPECT_EQ(handlerRuns, 1);
    EXPECT_EQ(program.get("H6"), host::CellValue::ofText("済"));  // the write itself happened
    EXPECT_FALSE(probe->afterWrite);                              // the outer procedure was abandoned
    EXPECT_EQ(probe->value, 0);                                   // and its module state reset
    EXPECT_EQ(core::moduleResetCount(), resets + 1);              // exactly once
    EXPECT_EQ(core::PI, pi);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt, "stop");
    // Once the run has ended no stop is left pending and the entry depth is back to 0, so the next
    // entry starts fresh.
    EXPECT_FALSE(core::stopPending());
    EXPECT_EQ(core::entryDepth(), 0);
}

TEST_F(LifecycleTest, HandlerDoesNotRunWithEventsOff) {
    app().setEnableEvents(false);
    zel_LifecycleTest_writeWatchedCell(nullptr, 0);
    EXPECT_EQ(handlerRuns, 0);
    EXPECT_TRUE(probe->afterWrite);
}

TEST_F(LifecycleTest, RuntimeErrorEndsTheProcedureWithItsMessageAndKeepsState) {
    int64_t resets = core::moduleResetCount();
    zel_LifecycleTest_failWithError(nullptr, 0);
    EXPECT_EQ(probe->value, 7);  // an error is not a stop: module state stays
    EXPECT_EQ(core::moduleResetCount(), resets);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt, core::unexpectedErrorMessage(core::kErrDivisionByZero, "Division by zero"));
    EXPECT_EQ(core::lastEntryError().number, core::kErrDivisionByZero);
}

TEST_F(LifecycleTest, StopInsideAFormulaGivesValueError) {
    ZelValue result;
    zel_LifecycleTest_stopInFormula(&result, nullptr, 0);
    EXPECT_EQ(result.kind, ZEL_ERROR);
    EXPECT_EQ(result.code, ZEL_ERR_VALUE);
}

// One argument gives a Double; a count of 0, or a null argument pointer with a count of 1, gives
// an error instead of reading past the arguments.
TEST_F(LifecycleTest, WrongArgumentCountGivesValueError) {
    ZelValue arg{};
    arg.kind = ZEL_DOUBLE;
    arg.number = 0.5;
    ZelValue result;
    zel_GearToothMath_arcCos(&result, &arg, 1);
    EXPECT_EQ(result.kind, ZEL_DOUBLE);
    zel_GearToothMath_arcCos(&result, &arg, 0);
    EXPECT_EQ(result.kind, ZEL_ERROR);
    zel_GearToothMath_arcCos(&result, nullptr, 1);
    EXPECT_EQ(result.kind, ZEL_ERROR);
}

// The global TearDown runs every terminator once (terminations + 1) and resets module state; until
// start-up again, entries return an error and run no body, so value stays 0.
TEST_F(LifecycleTest, TearDownAndNullWorkbookRunEveryTerminator) {
    probe->value = 5;
    int before = terminations;
    ::TearDown();
    EXPECT_EQ(terminations, before + 1);
    EXPECT_EQ(probe->value, 0);

    // entries do nothing before start-up
    ZelValue arg{};
    arg.kind = ZEL_DOUBLE;
    arg.number = 0.5;
    ZelValue result;
    zel_GearToothMath_arcCos(&result, &arg, 1);
    EXPECT_EQ(result.kind, ZEL_ERROR);
    zel_LifecycleTest_failWithError(nullptr, 0);
    EXPECT_EQ(probe->value, 0);

    // Handing the fixture's workbook back starts the library again; handing null tears it down a
    // second time, so terminations reaches before + 2.
    SetThisWorkbook(static_cast<host::IWorkbook*>(host->workbook.get()));
    EXPECT_TRUE(core::isStarted());
    probe->value = 3;
    SetThisWorkbook(nullptr);
    EXPECT_EQ(terminations, before + 2);
    EXPECT_EQ(probe->value, 0);
    EXPECT_FALSE(core::isStarted());
}

}  // namespace
}  // namespace zel::test
