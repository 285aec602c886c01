// Every entry of a form's events (Initialize, the Change and Click of its controls), run while
// the form is closed, ends with run-time error 424 and touches nothing: no instance is created,
// no form is shown, no cell, message or debug line is written. The address sanitizer build runs
// them too (the thickness form's Initialize once read the gear it had just freed).
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <string>
#include <vector>

#include "core/errors.hpp"
#include "exports/declare.hpp"
#include "support/fixture.hpp"
#include "zelcore/zelcore.h"

ZEL_DECLARE_PROCEDURE(CuttingThicknessForm, computeCuttingThickness);
ZEL_DECLARE_PROCEDURE(CuttingThicknessForm, initCuttingThicknessForm);

namespace zel::test {
namespace {

class ClosedFormEntries : public WorkbookTest {
protected:
    void SetUp() override {
        WorkbookTest::SetUp();
        putSampleGear();
        sheet("wsHobGeneration").put("C11", host::CellValue::ofNumber(0.1));
        host->debug.lines.clear();
    }
    // Every filled cell of the workbook, as sheet!address=value texts.
    std::vector<std::string> cells() {
        std::vector<std::string> out;
        for (const auto& s : workbook().sheets())
            for (const auto& [at, v] : s->filledCells())
                out.push_back(s->codeName() + "!" + std::to_string(at.row1) + "," + std::to_string(at.column1) + "=" +
                              (v.kind == host::CellKind::Text ? v.text : std::to_string(v.number)));
        return out;
    }
    void expectUntouched(const std::vector<std::string>& before, const std::string& form) {
        EXPECT_EQ(cells(), before);
        EXPECT_EQ(host->forms.loaded(form), nullptr);
        EXPECT_TRUE(host->forms.shownLog.empty());
        // the one box: the error told to the user
        ASSERT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(
            dialogs().shown[0].prompt,
            core::unexpectedErrorMessage(core::kErrObjectRequired, core::errorDescription(core::kErrObjectRequired)));
        dialogs().shown.clear();
        EXPECT_TRUE(host->debug.lines.empty());
    }
};

TEST_F(ClosedFormEntries, EachFormEventEntryEndsWithObjectRequiredAndTouchesNothing) {
    int32_t count = 0;
    const ZelEventInfo* events = zel_EventCatalog(&count);
    ASSERT_NE(events, nullptr);
    int32_t formEvents = 0;
    for (int32_t i = 0; i < count; ++i) {
        const ZelEventInfo& e = events[i];
        if (!host->forms.knows(e.source)) continue;
        ++formEvents;
        SCOPED_TRACE(std::string(e.entry) + " (" + e.source + " " + e.control + " " + e.event + ")");
        const auto before = cells();
        auto fn = reinterpret_cast<ZelProcedureFn>(e.function);
        if (e.argument) {
            ZelValue a{};
            a.kind = ZEL_STRING;
            a.text = e.argument;
            a.length = static_cast<int32_t>(std::string(e.argument).size());
            fn(&a, 1);
        } else {
            fn(nullptr, 0);
        }
        EXPECT_EQ(zel_LastError(nullptr), core::kErrObjectRequired);
        expectUntouched(before, e.source);
    }
    // the nine forms' Initialize, Change and Click handlers
    EXPECT_GT(formEvents, 60);
}

TEST_F(ClosedFormEntries, TheThicknessFormsComputationNeedsItsOpenForm) {
    const auto before = cells();
    ZelValue stock{};
    stock.kind = ZEL_DOUBLE;
    stock.number = 0.05;
    zel_CuttingThicknessForm_computeCuttingThickness(&stock, 1);
    EXPECT_EQ(zel_LastError(nullptr), core::kErrObjectRequired);
    expectUntouched(before, "CuttingThicknessForm");
}

// The same entries run as the form's own events once the form is open.
TEST_F(ClosedFormEntries, TheOpenFormRunsItsInitializeAsBefore) {
    host::IForm* form = host->forms.form("CuttingThicknessForm");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(zel_LastError(nullptr), 0);
    std::string caption;
    ASSERT_EQ(form->control("Label2")->caption(caption), 0);
    EXPECT_EQ(caption, "歯直転位係数(歯切時) ： ");
    zel_CuttingThicknessForm_initCuttingThicknessForm(nullptr, 0);  // the open instance: allowed
    EXPECT_EQ(zel_LastError(nullptr), 0);
    form->unload();
}

}  // namespace
}  // namespace zel::test
