/*
 * Builds and clears the in-memory workbook around each test. SetUp makes the default host, turns
 * any unscripted dialog into a test failure, and connects the engine's entries. linkedFormulaEntry
 * resolves the workbook's formula exports to functions linked into the test. The helpers then bind
 * events, lift protection or type in the sample gear. TearDown runs the library's teardown and
 * clears its document and service registrations before the host is dropped.
 */
#include "support/fixture.hpp"

#include "host/workbook.hpp"
#include "layout/hob_generation.hpp"
#include "layout/hob_generation_data.hpp"
#include "zelcore/zelcore.h"

// The formula functions that the default workbook's cell formulas call, linked into the test.
extern "C" void zel_NcProgramWriter_leadWithHand(ZelValue* result, const ZelValue* args, int32_t argc);

namespace zel::test {

ZelFormulaFn linkedFormulaEntry(std::string_view exportName) {
    // Only this one export name is resolved; any other name gets nullptr.
    if (exportName == "zel_NcProgramWriter_leadWithHand") return zel_NcProgramWriter_leadWithHand;
    return nullptr;
}

void WorkbookTest::SetUp() {
    host = standin::makeDefaultHost();
    // A box that no test scripted is reported as a failure, and the test goes on running.
    host->dialogs.onUnscripted = [](const standin::MessageBox& box) {
        ADD_FAILURE() << "unscripted question: " << box.prompt;
    };
    standin::connect(*host,
                     standin::LibraryEntries{zel_RegisterDocument, zel_RegisterService, SetThisWorkbook, ::TearDown,
                                             zel_EventCatalog, zel_ReleaseValue, linkedFormulaEntry});
}

void WorkbookTest::bindLibraryEvents() {
    int32_t n = 0;
    const ZelEventInfo* events = zel_EventCatalog(&n);
    // The returned list replaces the old unboundEvents instead of adding to it.
    host->unboundEvents = standin::bindEvents(*host, events, n, zel_ReleaseValue);
}

void WorkbookTest::unprotectAllSheets() {
    for (const auto& s : host->workbook->sheets()) s->unprotect();
}

void WorkbookTest::putSampleGear() {
    auto& gear = sheet("wsHobGeneration");
    auto num = [](double v) { return host::CellValue::ofNumber(v); };
    gear.put("C5", num(20));
    gear.put("C6", num(2));
    gear.put("C7", num(20));
    gear.put("C8", num(0));
    gear.put("C9", host::CellValue::ofText("歯直転位係数"));
    gear.put("C10", num(0));
    gear.put("C12", num(0));
    gear.put("C13", num(44));
    // the hob's datum (addendum, tooth thickness), which puts the root at S11
    gear.put("C19", num(2.5));
    gear.put("C20", num(3.14159265358979));
    gear.put("S11", num(35));
    // This must come last: the digests are taken from the cells as just written, so they match
    // these inputs.
    markHobResultsCurrent();
}

void WorkbookTest::markHobResultsCurrent() {
    const std::string record = layout::hob_generation::resultInputsDigest();
    sheet(layout::hob_generation_data::kCodeName)
        .put(std::string(layout::hob_generation_data::kResultsRecord), host::CellValue::ofText(record));
    sheet(layout::hob_generation_data::kCodeName)
        .put(std::string(layout::hob_generation_data::kFinishedSpaceRecord),
             host::CellValue::ofText(layout::hob_generation::finishedSpaceInputsDigest()));
}

void WorkbookTest::TearDown() {
    ::TearDown();
    // Documents 1 to ZEL_DOC_COUNT and services 1 to 4 are unregistered with nullptr after the
    // library's own teardown, while the host still exists.
    for (int32_t n = 1; n <= ZEL_DOC_COUNT; ++n) zel_RegisterDocument(n, nullptr);
    for (int32_t k = 1; k <= 4; ++k) zel_RegisterService(k, nullptr);
    host.reset();
}

}  // namespace zel::test
