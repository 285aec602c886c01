// Life cycle, registration and the entry catalogue.
#include <algorithm>
#include <vector>

#include "core/constants.hpp"
#include "core/handles.hpp"
#include "core/registry.hpp"
#include "core/runtime.hpp"
#include "exports/entry.hpp"
#include "host/workbook.hpp"

namespace zel::exports {

namespace {
// The catalogue is a function-local static, so registrars running during the static initialization
// of other files find it already constructed.
std::vector<ZelEntryInfo>& catalogue() {
    static std::vector<ZelEntryInfo> entries;
    return entries;
}
// Reset by every registration and set by zel_EntryCatalog after sorting, so the sort runs only
// when entries were added since the last call.
bool catalogueSorted = false;
std::vector<ZelEventInfo>& events() {
    static std::vector<ZelEventInfo> lines;
    return lines;
}

// Modules are terminated only when the library was started. Any exception from that step is
// swallowed, because letGo is noexcept and also runs from the unload guard's destructor. The
// started flag and the workbook are cleared in every case.
void letGo() noexcept {
    if (core::isStarted()) {
        try {
            core::terminateModules();
        } catch (...) {}
    }
    core::setStarted(false);
    wb::setWorkbook(nullptr);
}

// Runs TearDown when the library is unloaded from the process.
// It touches the module registry first, so that the registry outlives it.
struct UnloadGuard {
    UnloadGuard() { core::moduleNames(); }
    ~UnloadGuard() { letGo(); }
} unloadGuard;
}  // namespace

EntryRegistrar::EntryRegistrar(const char* name, const char* module, const char* member, int32_t kind,
                               const char* arguments) {
    // Stores the argument text together with the count of names that countArguments finds in it.
    catalogue().push_back(ZelEntryInfo{name, module, member, kind, countArguments(arguments), arguments});
    catalogueSorted = false;
}

EventRegistrar::EventRegistrar(const char* name, const char* source, const char* control, const char* event,
                               const char* argument, int32_t kind, void* function) {
    // A null control is stored as an empty string, so every catalogue line carries a non-null
    // control text.
    events().push_back(ZelEventInfo{name, source, control ? control : "", event, argument, kind, function});
}

void requireOpenForm(std::string_view form) { wb::openForm(form); }

}  // namespace zel::exports

using namespace zel;

extern "C" ZEL_API void SetThisWorkbook(void* workbook) {
    // Any earlier session is ended first, so calling SetThisWorkbook again replaces it. A null
    // workbook leaves the library stopped.
    exports::letGo();
    if (!workbook) return;
    try {
        auto* wbk = static_cast<host::IWorkbook*>(workbook);
        wb::setWorkbook(wbk);
        core::initProjectConstants();
        // Started is set only after the constants and modules have initialized. Any exception
        // instead leaves the library unstarted with no workbook.
        core::initializeModules();
        core::setStarted(true);
    } catch (...) {
        core::setStarted(false);
        wb::setWorkbook(nullptr);
    }
}

extern "C" ZEL_API void TearDown(void) { exports::letGo(); }

extern "C" ZEL_API int32_t zel_RegisterDocument(int32_t number, void* document) {
    return wb::registerDocument(number, document) ? 1 : 0;
}

extern "C" ZEL_API int32_t zel_RegisterService(int32_t kind, void* service) {
    return wb::registerService(kind, service) ? 1 : 0;
}

extern "C" ZEL_API void zel_ReleaseValue(ZelValue* value) { exports::releaseAbi(value); }

extern "C" ZEL_API void zel_ReleaseHandle(ZelHandle handle) { core::releaseHandle(handle); }

extern "C" ZEL_API int32_t zel_LastError(ZelValue* description) {
    const core::LastError& e = core::lastEntryError();
    const int32_t number = e.number;
    if (description) {
        try {
            std::string text;
            // A nonzero error with no stored description gets the standard text for its number.
            // Number 0 yields an empty string.
            if (e.number != 0) text = e.description.empty() ? core::errorDescription(e.number) : e.description;
            exports::toAbi(core::Variant(std::move(text)), description);
        } catch (...) {
            exports::setError(description, ZEL_ERR_VALUE);
        }
    }
    // The error is cleared on read, so a second call returns 0 until another entry fails.
    core::clearLastEntryError();
    return number;
}

extern "C" ZEL_API const ZelEntryInfo* zel_EntryCatalog(int32_t* count) {
    auto& entries = exports::catalogue();
    // The catalogue is sorted by name lazily. The returned pointer refers to the vector's storage,
    // so it stays valid only while no further entry is registered.
    if (!exports::catalogueSorted) {
        std::sort(entries.begin(), entries.end(),
                  [](const ZelEntryInfo& a, const ZelEntryInfo& b) { return std::string_view(a.name) < b.name; });
        exports::catalogueSorted = true;
    }
    if (count) *count = static_cast<int32_t>(entries.size());
    return entries.data();
}

extern "C" ZEL_API const ZelEventInfo* zel_EventCatalog(int32_t* count) {
    auto& lines = exports::events();
    if (count) *count = static_cast<int32_t>(lines.size());
    return lines.data();
}
