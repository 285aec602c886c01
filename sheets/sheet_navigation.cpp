#include "sheets/sheet_navigation.hpp"

#include "host/workbook.hpp"
#include "zelcore/documents.hpp"

namespace zel::sheets::SheetNavigation {

namespace {

struct ProcessSheets {
    std::string_view input, coordinates;
};

ProcessSheets sheetsOf(Process process) {
    switch (process) {
        case Process::ChamferB:
            return {kDocumentCodeNames[ZEL_DOC_wsChamferB], kDocumentCodeNames[ZEL_DOC_wsChamferBCoordinates]};
        case Process::ChamferX:
            return {kDocumentCodeNames[ZEL_DOC_wsChamferX], kDocumentCodeNames[ZEL_DOC_wsChamferXCoordinates]};
        case Process::ChamferZ:
            return {kDocumentCodeNames[ZEL_DOC_wsChamferZ], kDocumentCodeNames[ZEL_DOC_wsChamferZCoordinates]};
        case Process::Semitop:
            break;
    }
    return {kDocumentCodeNames[ZEL_DOC_wsSemitopGeneration], kDocumentCodeNames[ZEL_DOC_wsSemitopCoordinates]};
}

// Range("A1").Select of the active sheet.
void selectA1OfActiveSheet() { wb::activeSheet().selectRange("A1"); }

void showAndSelect(wb::Sheet sheet) {
    sheet.setVisible(true);
    sheet.select();
    selectA1OfActiveSheet();
}

}  // namespace

void showCoordinateSheet(Process process) {
    if (process == Process::Semitop) {
        // Reached by its tab name; the events stay as they are.
        showAndSelect(wb::sheetByTab(kSemitopCoordinatesTab));
        return;
    }
    showAndSelect(wb::sheet(sheetsOf(process).coordinates));
    wb::setEnableEvents(true);
}

void showCuttingCheckSheet() { showAndSelect(wb::sheetByTab(kCuttingCheckTab)); }

void backToInputSheet(Process process) {
    const ProcessSheets sheets = sheetsOf(process);
    wb::Sheet input = wb::sheet(sheets.input);
    input.select();
    wb::sheet(sheets.coordinates).setVisible(false);
    input.selectRange("A1");
    wb::setEnableEvents(true);
}

void backToMenu() {
    wb::activeSheet().setVisible(false);
    wb::sheetByTab(kMenuTab).select();
    selectA1OfActiveSheet();
    wb::setEnableEvents(true);
}

void goToMenu() {
    wb::sheetByTab(kMenuTab).select();
    selectA1OfActiveSheet();
    wb::setEnableEvents(true);
}

}  // namespace zel::sheets::SheetNavigation
