// In-process test fixture: the default in-memory workbook, connected to the engine linked into
// the test, started with SetThisWorkbook and torn down after each test.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/errors.hpp"
#include "core/runtime.hpp"

#include "standin/standin.hpp"

namespace zel::test {

// The formula entry of an exported name among those linked into the test (nullptr for another).
ZelFormulaFn linkedFormulaEntry(std::string_view exportName);

class WorkbookTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Closes this workbook and opens a fresh one, set up as the fixture sets it up: for a test
    // that compares two runs from the same start (the pipeline alone, then its button).
    void startAgain() {
        TearDown();
        SetUp();
    }

    standin::Workbook& workbook() { return *host->workbook; }
    standin::Sheet& sheet(std::string_view codeName) { return host->workbook->sheet(codeName); }
    standin::Dialogs& dialogs() { return host->dialogs; }
    standin::Application& app() { return host->workbook->app(); }
    // The sample spur gear on wsHobGeneration: z 20, mn 2, αn 20°, β 0, normal profile shift 0,
    // tip diameter C13 44, root diameter S11 35, which counts as the hob generation's result for
    // these cells (markHobResultsCurrent).
    void putSampleGear();
    // Records the results of the hob generation on the sheet (S5 to S11, the point tables) as made
    // from the gear and hob cells as they stand, as the drawing does when it has written them.
    void markHobResultsCurrent();
    // Binds the library's event catalogue again, after a test has added sheets or forms of its
    // own (the one binder zelwork uses too); the lines naming nothing stay in host->unboundEvents.
    void bindLibraryEvents();
    // Lifts the protection that every work sheet has at start, for the tests of the host's own
    // mechanics (writes, blocks, extents), which are not about protection.
    void unprotectAllSheets();

    std::unique_ptr<standin::Host> host;
};

// The run-time error number that f raises; 0 when it returns normally.
inline int32_t errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const core::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// Runs a body as an entry would, through the entry frame; the run-time error number the body
// ended with, 0 when it returned normally.
inline int32_t runAsEntry(const std::function<void()>& body) {
    int32_t error = 0;
    core::runEntry([&] {
        try {
            body();
        } catch (const core::RuntimeError& e) {
            error = e.number();
        }
    });
    return error;
}

// Relative comparison for numbers that the two builds may compute a last bit apart.
inline ::testing::AssertionResult nearRel(double actual, double expected, double rel = 1e-12) {
    double scale = std::fabs(expected) > 1.0 ? std::fabs(expected) : 1.0;
    if (std::fabs(actual - expected) <= rel * scale) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "actual " << std::to_string(actual) << " (" << actual << ") differs from "
                                         << expected << " by more than " << rel << " relative";
}

}  // namespace zel::test

#define EXPECT_REL(actual, expected) EXPECT_TRUE(::zel::test::nearRel((actual), (expected)))
