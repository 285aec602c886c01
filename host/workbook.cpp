// The library's side of the host: registration of the host's objects, values, the workbook's
// sheets and the application flags.
#include "host/workbook.hpp"

#include <algorithm>
#include <array>

#include "core/convert.hpp"
#include "core/runtime.hpp"
#include "host/detail.hpp"
#include "zelcore/a1.hpp"
#include "zelcore/documents.hpp"
#include "zelcore/zelcore.h"

namespace zel::wb {

using core::raise;
using detail::check;
using detail::reg;

namespace detail {

// The one registry that the registration functions below fill and that every lookup in this layer
// reads.
Registry reg;

// A pending stop is raised before the status is looked at, so a stop wins over a host failure; any
// status other than host::kOk is raised as that run-time error number.
void check(int32_t status) {
    core::checkPendingStop();
    if (status != host::kOk) raise(status);
}

// Reaches the application only through the registered workbook; a missing workbook or a workbook
// without an application both raise kErrObjectNotSet.
host::IApplication& app() {
    host::IWorkbook* wbk = reg.workbook;
    if (!wbk) raise(core::kErrObjectNotSet);
    host::IApplication* a = wbk->application();
    if (!a) raise(core::kErrObjectNotSet);
    return *a;
}

host::ISheet* need(host::ISheet* s) {
    if (!s) raise(core::kErrObjectNotSet);
    return s;
}

}  // namespace detail

using detail::app;
using detail::need;

namespace {
// The message and debug hooks of core: the code below the host layer (geometry/) shows its
// boxes and writes its debug lines through these.
void hookMessage(std::string_view prompt) { msgBox(prompt); }
// Marked noexcept as a hook of core, so a failure to print the line is swallowed rather than let
// out.
void hookDebug(std::string_view line) noexcept {
    try {
        debugPrint(line);
    } catch (...) {}
}
// The call runs when this file's statics are initialised; the bool exists only so that the call
// has somewhere to run.
[[maybe_unused]] const bool hooksInstalled = (core::installHostHooks(hookMessage, hookDebug), true);

// The end of a run that failed or stopped: the application as the user works with it (screen
// updating and events on, formulas calculated), then the failure's message. Each step on its
// own, so that one the host refuses does not keep the others from running.
void afterFailure(const std::string* message) noexcept {
    try {
        setScreenUpdating(true);
    } catch (...) {}
    try {
        setEnableEvents(true);
    } catch (...) {}
    try {
        // Only manual mode is switched back to automatic; any other mode the host reports is left
        // as it is.
        if (calculation() == host::kCalculationManual) setCalculation(host::kCalculationAutomatic);
    } catch (...) {}
    // A null message restores the flags but shows no box.
    if (!message) return;
    try {
        msgBox(*message, host::kOkOnly | host::kCritical);
    } catch (...) {}
}
[[maybe_unused]] const bool failureListenerInstalled = (core::setFailureListener(afterFailure), true);

}  // namespace

// ---- registration --------------------------------------------------------------------------

void setWorkbook(host::IWorkbook* workbook) noexcept { reg.workbook = workbook; }

// Numbers outside 1..ZEL_DOC_COUNT are refused with false; ThisWorkbook is kept as the document
// workbook, every other number as a sheet in its own slot, and registering a number again replaces
// the earlier pointer.
bool registerDocument(int32_t number, void* document) noexcept {
    if (number < 1 || number > ZEL_DOC_COUNT) return false;
    if (number == ZEL_DOC_ThisWorkbook)
        reg.documentWorkbook = static_cast<host::IWorkbook*>(document);
    else
        reg.sheets[number] = static_cast<host::ISheet*>(document);
    return true;
}

bool registerService(int32_t kind, void* service) noexcept {
    switch (kind) {
        case ZEL_SERVICE_FORM_FACTORY:
            reg.forms = static_cast<host::IFormFactory*>(service);
            // Registering a form factory also makes a stop of the run close every open form.
            core::setStopListener(&closeAllForms);
            return true;
        case ZEL_SERVICE_DEBUG_OUTPUT: reg.debug = static_cast<host::IDebugOutput*>(service); return true;
        case ZEL_SERVICE_DIALOGS: reg.dialogs = static_cast<host::IDialogs*>(service); return true;
        case ZEL_SERVICE_FOLDER_CHOICE: reg.folders = static_cast<host::IFolderChoice*>(service); return true;
        default: return false;
    }
}

host::IWorkbook* workbook() noexcept { return reg.workbook; }

// The same range check as registration, so an unknown number yields an empty view instead of an
// out-of-range read.
std::string_view documentCodeName(int32_t number) noexcept {
    if (number < 1 || number > ZEL_DOC_COUNT) return {};
    return kDocumentCodeNames[number];
}

// ---- values --------------------------------------------------------------------------------

Variant fromCell(const host::CellValue& c) {
    // Each cell kind maps to the Variant of the same meaning; the return after the switch covers a
    // kind value outside the listed enumerators.
    switch (c.kind) {
        case host::CellKind::Empty: return Variant();
        case host::CellKind::Number: return Variant(c.number);
        case host::CellKind::Text: return Variant(c.text);
        case host::CellKind::Boolean: return Variant::boolean(c.boolean);
        case host::CellKind::Error: return Variant::error(c.error);
    }
    return Variant();
}

host::CellValue toCell(const Variant& v) {
    switch (v.type()) {
        case core::VarType::Empty: return host::CellValue::empty();
        case core::VarType::Integer:
        case core::VarType::Long:
        case core::VarType::Double:
        case core::VarType::Date: return host::CellValue::ofNumber(core::toDouble(v));
        case core::VarType::String: return host::CellValue::ofText(v.asString());
        case core::VarType::Boolean: return host::CellValue::ofBoolean(v.asBoolean());
        case core::VarType::Error: return host::CellValue::ofError(v.errorCode());
        // An array cannot go into one cell, so it is a type mismatch.
        case core::VarType::Array: raise(core::kErrTypeMismatch);
    }
    return host::CellValue::empty();
}

host::CellRange parseRange(std::string_view a1) {
    auto r = a1::parse(a1);
    if (!r) raise(core::kErrApplication);
    return *r;
}

// Example: (5, 3, 2, 1) gives rows 2..5, columns 1..3; each corner must lie on the sheet before
// the swap, else kErrApplication.
host::CellRange cellRange(int64_t row1, int64_t column1, int64_t row2, int64_t column2) {
    auto inside = [](int64_t r, int64_t c) {
        return r >= 1 && r <= host::kMaxRows && c >= 1 && c <= host::kMaxColumns;
    };
    if (!inside(row1, column1) || !inside(row2, column2)) raise(core::kErrApplication);
    return host::CellRange{std::min(row1, row2), std::min(column1, column2), std::max(row1, row2),
                           std::max(column1, column2)};
}

// Registered documents are searched first; a code name whose slot holds no sheet falls through to
// the workbook's own lookup, which needs a workbook (kErrObjectNotSet) and gives kErrSubscript
// when nothing matches.
Sheet sheet(std::string_view codeName) {
    for (int32_t n = 1; n <= ZEL_DOC_COUNT; ++n)
        if (kDocumentCodeNames[n] == codeName && reg.sheets[n]) return Sheet(reg.sheets[n]);
    if (!reg.workbook) raise(core::kErrObjectNotSet);
    host::ISheet* s = reg.workbook->sheetByCodeName(codeName);
    if (!s) raise(core::kErrSubscript);
    return Sheet(s);
}

Sheet sheetByTab(std::string_view tabName) {
    if (!reg.workbook) raise(core::kErrObjectNotSet);
    host::ISheet* s = reg.workbook->sheetByTabName(tabName);
    if (!s) raise(core::kErrSubscript);
    return Sheet(s);
}

// need turns a null active sheet into kErrObjectNotSet.
Sheet activeSheet() { return Sheet(need(app().activeSheet())); }

// ---- application ---------------------------------------------------------------------------

bool screenUpdating() { return app().screenUpdating(); }
// These flag accessors call the host without check, so no status is tested and no pending stop is
// raised here; calculate alone goes through check.
void setScreenUpdating(bool on) { app().setScreenUpdating(on); }
bool enableEvents() { return app().enableEvents(); }
void setEnableEvents(bool on) { app().setEnableEvents(on); }
int32_t calculation() { return app().calculation(); }
void setCalculation(int32_t mode) { app().setCalculation(mode); }
void calculate() { check(app().calculate()); }
// Read from the registered workbook itself, not through the application.
std::string workbookFolder() {
    if (!reg.workbook) raise(core::kErrObjectNotSet);
    return reg.workbook->folder();
}

}  // namespace zel::wb
