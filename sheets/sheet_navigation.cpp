/*
 * Moves between sheets. sheetsOf maps each Process to the code names of its input and coordinate
 * sheets, and showAndSelect makes a sheet visible, selects it and selects its home cell. The
 * entries combine these with hiding sheets and switching events on.
 */
#include "sheets/sheet_navigation.hpp"

#include "host/workbook.hpp"
#include "layout/cutting_check.hpp"
#include "layout/menu.hpp"
#include "layout/semitop_coordinates.hpp"
#include "layout/workbook.hpp"
#include "zelcore/documents.hpp"

namespace zel::sheets::SheetNavigation {

namespace {

struct ProcessSheets {
    std::string_view input, coordinates;
};

// Semitop leaves the switch and takes the final return, as would any value outside the four cases.
ProcessSheets sheetsOf(Process process) {
    switch (process) {
        case Process::ChamferB:
            return {kDocumentCodeNames[ZEL_DOC_wsChamferB], kDocumentCodeNames[ZEL_DOC_wsChamferBCoordinates]};
        case Process::ChamferX:
            return {kDocumentCodeNames[ZEL_DOC_wsChamferX], kDocumentCodeNames[ZEL_DOC_wsChamferXCoordinates]};
        case Process::ChamferZ:
            return {kDocumentCodeNames[ZEL_DOC_wsChamferZ], kDocumentCodeNames[ZEL_DOC_wsChamferZCoordinates]};
        case Process::Semitop: break;
    }
    return {kDocumentCodeNames[ZEL_DOC_wsSemitopGeneration], kDocumentCodeNames[ZEL_DOC_wsSemitopCoordinates]};
}

// Made visible before it is selected, since the host refuses to select a hidden sheet.
void showAndSelect(wb::Sheet sheet) {
    sheet.setVisible(true);
    sheet.select();
    selectHomeOfActiveSheet();
}

}  // namespace

void selectHomeOfActiveSheet() { wb::activeSheet().selectRange(layout::kHomeCell); }

void showCoordinateSheet(Process process) {
    if (process == Process::Semitop) {
        // Reached by its tab name; the events stay as they are.
        showAndSelect(wb::sheetByTab(layout::semitop_coordinates::kTabName));
        return;
    }
    showAndSelect(wb::sheet(sheetsOf(process).coordinates));
    wb::setEnableEvents(true);
}

void showCuttingCheckSheet() { showAndSelect(wb::sheetByTab(layout::cutting_check::kTabName)); }

void backToInputSheet(Process process) {
    const ProcessSheets sheets = sheetsOf(process);
    wb::Sheet input = wb::sheet(sheets.input);
    // The input sheet is selected without being made visible, so a hidden input sheet ends the
    // entry here with nothing hidden.
    input.select();
    wb::sheet(sheets.coordinates).setVisible(false);
    input.selectRange(layout::kHomeCell);
    wb::setEnableEvents(true);
}

void backToMenu() {
    // Whichever sheet is active when the entry runs is hidden, before the menu is selected.
    wb::activeSheet().setVisible(false);
    wb::sheetByTab(layout::menu::kTabName).select();
    selectHomeOfActiveSheet();
    wb::setEnableEvents(true);
}

// Unlike backToMenu, this leaves the current sheet visible.
void goToMenu() {
    wb::sheetByTab(layout::menu::kTabName).select();
    selectHomeOfActiveSheet();
    wb::setEnableEvents(true);
}

}  // namespace zel::sheets::SheetNavigation
