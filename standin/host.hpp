// The whole in-memory host: the workbook with its dialogs, debug output, folder choice and forms,
// the default workbook and forms of this machine, and the connection to a zelcore library (its
// documents and services registered, the event catalogue bound, the formulas connected).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "standin/dialogs.hpp"
#include "standin/forms.hpp"
#include "standin/workbook.hpp"
#include "zelcore/zelcore.h"

namespace zel::standin {

// The entries of a zelcore library that the host calls at start and end.
struct LibraryEntries {
    int32_t (*registerDocument)(int32_t, void*) = nullptr;
    int32_t (*registerService)(int32_t, void*) = nullptr;
    void (*setThisWorkbook)(void*) = nullptr;
    void (*tearDown)() = nullptr;
    const ZelEventInfo* (*eventCatalog)(int32_t*) = nullptr;
    void (*releaseValue)(ZelValue*) = nullptr;
    // The formula entry of an exported name (nullptr when the library has none): what the
    // workbook's cell formulas call.
    std::function<ZelFormulaFn(std::string_view exportName)> formulaEntry = nullptr;
};

struct Host {
    std::unique_ptr<Workbook> workbook;
    Dialogs dialogs;
    DebugOutput debug;
    FolderChoice folders;
    FormFactory forms;
    // Lines of the library's event catalogue that named nothing of this host (set by connect).
    std::vector<std::string> unboundEvents;
    // Told after each event handler bound from the catalogue returns, with the exported name of
    // its entry (zelwork asks the library there whether that entry ended through an error).
    std::function<void(std::string_view entry)> onHandlerReturn;
};

// The default workbook: every sheet of the catalogue in catalogue order, with its code name, its
// tab name, its charts with the series of the workbook's chart design, and its cell formulas
// (computed once a library's formula functions are connected).
std::unique_ptr<Workbook> makeDefaultWorkbook(std::string folder = ".");
// Code names of the documents by catalogue number (1-based; ZEL_DOC_ThisWorkbook is the workbook).
std::string_view documentCodeName(int32_t number) noexcept;
// A host with the default workbook.
std::unique_ptr<Host> makeDefaultHost(std::string folder = ".");
// The workbook's user forms with their captions and controls.
void defineDefaultForms(FormFactory& forms);
// Registers every document and service with the library, binds the event handlers from the
// library's event catalogue, calls SetThisWorkbook, then connects the workbook's formulas to
// the library's formula functions (which computes them).
void connect(Host& host, const LibraryEntries& library);
// Binds the handlers of the event catalogue to the host's sheets, controls, workbook and forms.
// Returns the catalogue lines that name no document, form or control of the host.
std::vector<std::string> bindEvents(Host& host, const ZelEventInfo* events, int32_t count,
                                    void (*releaseValue)(ZelValue*) = nullptr);

}  // namespace zel::standin
