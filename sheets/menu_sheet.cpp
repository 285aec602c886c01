/*
 * Drives the menu sheet's buttons and switch Clicks. The views hide and show sheets through
 * kWorkSheets and through the four process switches, whose Click (onProcessCheckBoxClick) shows or
 * hides each process's own sheets. goTo looks its target up in kGoTos, which says how the sheet is
 * revealed, which credit block is written and whether it is protected, and then selects the sheet
 * and its home cell. The switch, view and go-to entries end by switching events on; the list, form
 * and file entries leave them as they are.
 */
#include "sheets/menu_sheet.hpp"

#include <array>
#include <optional>

#include "core/convert.hpp"
#include "core/errors.hpp"
#include "db/file_choice.hpp"
#include "db/post_settings_database.hpp"
#include "forms/database_setup_form.hpp"
#include "formulas/sheet_utilities.hpp"
#include "host/workbook.hpp"
#include "jobs/saved_job_list.hpp"
#include "layout/menu.hpp"
#include "sheets/sheet_navigation.hpp"
#include "zelcore/documents.hpp"

namespace zel::sheets::wsMenu {

namespace {

namespace menu = layout::menu;

// Turns a ZEL_DOC_ document number into its sheet code name by indexing kDocumentCodeNames
// directly.
constexpr std::string_view code(int32_t document) { return kDocumentCodeNames[static_cast<size_t>(document)]; }

// The work sheets that hideWorkSheets hides after the switches, and showAllSheets shows, in this
// order. The NC-program sheet and the first two auxiliary sheets are never among them.
// clang-format off
constexpr std::array<int32_t, 19> kWorkSheets = {
    ZEL_DOC_wsChamferZ,          ZEL_DOC_wsChamferZCoordinates, ZEL_DOC_wsChamferZPlotData,
    ZEL_DOC_wsChamferX,          ZEL_DOC_wsChamferXCoordinates, ZEL_DOC_wsChamferXPlotData,
    ZEL_DOC_wsChamferB,          ZEL_DOC_wsChamferBCoordinates, ZEL_DOC_wsChamferBPlotData,
    ZEL_DOC_wsSemitopGeneration, ZEL_DOC_wsSemitopPlotData,     ZEL_DOC_wsSemitopCoordinates,
    ZEL_DOC_wsThicknessConversion, ZEL_DOC_wsHobProfileCheck,   ZEL_DOC_wsGearDataConversion,
    ZEL_DOC_wsAuxiliaryC,        ZEL_DOC_wsAuxiliaryD,          ZEL_DOC_wsMainNcProgram,
    ZEL_DOC_wsPostSettings,
};
// clang-format on

void setVisible(int32_t document, bool visible) { wb::sheet(code(document)).setVisible(visible); }

// Sets every switch to `ticked`, in their order; each one that changes runs its Click nested.
void setAllSwitches(bool ticked) {
    // In hideWorkSheets each untick that changes a value runs the Click, which hides that
    // process's input, coordinate and plot-data sheets before kWorkSheets is hidden as well.
    wb::Sheet sheet = wb::sheet(menu::kCodeName);
    for (const menu::ProcessGroup& group : menu::kProcessGroups)
        sheet.control(group.checkBox).setValue(core::Variant::boolean(ticked));
}

// How a go-to makes its target visible.
enum class Reveal { Switch, StandardView, Visible };

// The four arguments of writeCreditBlock, passed in this order; for ChamferZ that is first column
// 7, row 37, last column 11, split column 9.
struct CreditBlock {
    int16_t firstColumn, row, lastColumn, splitColumn;
};

// One row of kGoTos, found by its GoTo value.
struct GoToTarget {
    GoTo target;
    int32_t document;
    Reveal reveal;
    int switchIndex;  // the process group whose switch reveals it (Reveal::Switch)
    // Absent for the sheets that get no credit block written on a go-to.
    std::optional<CreditBlock> credit;
    // Whether goTo protects the target at its end; false only for the main NC program sheet.
    bool protect;
};

// Holds one entry for each of the seventeen GoTo values. The lookup searches by target, so the
// order of rows does not matter. switchIndex is read only for Reveal::Switch rows (0 to 3 into
// kProcessGroups) and is 0 everywhere else.
constexpr GoToTarget kGoTos[] = {
    {GoTo::ChamferZ, ZEL_DOC_wsChamferZ, Reveal::Switch, 0, CreditBlock{7, 37, 11, 9}, true},
    {GoTo::ChamferX, ZEL_DOC_wsChamferX, Reveal::Switch, 1, CreditBlock{16, 36, 18, 17}, true},
    {GoTo::ChamferB, ZEL_DOC_wsChamferB, Reveal::Switch, 2, CreditBlock{6, 36, 10, 8}, true},
    {GoTo::SemitopGeneration, ZEL_DOC_wsSemitopGeneration, Reveal::Switch, 3, CreditBlock{5, 35, 9, 7}, true},
    {GoTo::SavedDataList, ZEL_DOC_wsSavedDataList, Reveal::StandardView, 0, CreditBlock{11, 10, 14, 13}, true},
    {GoTo::HobGeneration, ZEL_DOC_wsHobGeneration, Reveal::StandardView, 0, CreditBlock{3, 31, 6, 5}, true},
    {GoTo::MakeProgram, ZEL_DOC_wsMakeProgram, Reveal::Visible, 0, CreditBlock{14, 22, 16, 15}, true},
    {GoTo::ThicknessConversion, ZEL_DOC_wsThicknessConversion, Reveal::Visible, 0, std::nullopt, true},
    {GoTo::HobProfileCheck, ZEL_DOC_wsHobProfileCheck, Reveal::Visible, 0, std::nullopt, true},
    {GoTo::GearDataConversion, ZEL_DOC_wsGearDataConversion, Reveal::Visible, 0, std::nullopt, true},
    {GoTo::AuxiliaryC, ZEL_DOC_wsAuxiliaryC, Reveal::Visible, 0, std::nullopt, true},
    {GoTo::AuxiliaryD, ZEL_DOC_wsAuxiliaryD, Reveal::Visible, 0, std::nullopt, true},
    {GoTo::ChamferZCoordinates, ZEL_DOC_wsChamferZCoordinates, Reveal::Visible, 0, std::nullopt, true},
    {GoTo::ChamferXCoordinates, ZEL_DOC_wsChamferXCoordinates, Reveal::Visible, 0, std::nullopt, true},
    {GoTo::ChamferBCoordinates, ZEL_DOC_wsChamferBCoordinates, Reveal::Visible, 0, std::nullopt, true},
    {GoTo::SemitopCoordinates, ZEL_DOC_wsSemitopCoordinates, Reveal::Visible, 0, std::nullopt, true},
    {GoTo::MainNcProgram, ZEL_DOC_wsMainNcProgram, Reveal::Visible, 0, std::nullopt, false},
};

// Linear search; because every GoTo value has a row, the raise after the loop is only reached for
// a value outside the enum.
const GoToTarget& goToTarget(GoTo target) {
    for (const GoToTarget& t : kGoTos)
        if (t.target == target) return t;
    core::raise(core::kErrSubscript);
}

}  // namespace

// switchNumber is 1-based: switch 2 passes the check (1 ≤ 2 ≤ size) and reads kProcessGroups[1].
void onProcessCheckBoxClick(int16_t switchNumber) {
    if (switchNumber < 1 || switchNumber > static_cast<int16_t>(menu::kProcessGroups.size()))
        core::raise(core::kErrSubscript);
    const menu::ProcessGroup& group = menu::kProcessGroups[static_cast<size_t>(switchNumber - 1)];
    wb::Control box = wb::sheet(menu::kCodeName).control(group.checkBox);
    // The back colour is set on every Click, ticked or not.
    box.setBackColor(menu::kSwitchColour);
    // A tick shows only the input sheet; the coordinate and plot-data sheets keep their visibility
    // until an untick hides all three.
    if (core::toBool(box.value())) {
        wb::sheet(group.inputSheet).setVisible(true);
    } else {
        wb::sheet(group.inputSheet).setVisible(false);
        wb::sheet(group.coordinateSheet).setVisible(false);
        wb::sheet(group.plotDataSheet).setVisible(false);
    }
    wb::setEnableEvents(true);
}

void hideWorkSheets() {
    for (int32_t document : {ZEL_DOC_wsSavedDataList, ZEL_DOC_wsHobGeneration, ZEL_DOC_wsHobGenerationData})
        setVisible(document, false);
    setAllSwitches(false);
    // The process sheets in this list were already hidden by the unticks; hiding them again
    // changes nothing.
    for (int32_t document : kWorkSheets) setVisible(document, false);
    wb::Sheet menuSheet = wb::sheet(menu::kCodeName);
    menuSheet.setVisible(true);
    // Run from the menu's buttons, the menu is the active sheet, which the credit writer
    // unprotects and protects.
    formulas::SheetUtilities::writeCreditBlock(menuSheet, menu::kCreditFirstColumn, menu::kCreditRow,
                                               menu::kCreditLastColumn, menu::kCreditSplitColumn);
    wb::setEnableEvents(true);
}

// The switches are not touched, so they can stay unticked while their process sheets are shown.
void showAllSheets() {
    setVisible(ZEL_DOC_wsHobGenerationData, true);
    for (int32_t document : kWorkSheets) setVisible(document, true);
    wb::setEnableEvents(true);
}

void showStandardSheets() {
    for (int32_t document : {ZEL_DOC_wsMenu, ZEL_DOC_wsSavedDataList, ZEL_DOC_wsHobGeneration})
        setVisible(document, true);
    // Only ticks that change a value run the Click that shows a process's input sheet.
    setAllSwitches(true);
    // Shown directly as well, so the semitopping sheet (revealed by switch 3 in goTo) is visible
    // even when its switch was already ticked and no Click ran.
    setVisible(ZEL_DOC_wsSemitopGeneration, true);
    setVisible(ZEL_DOC_wsMakeProgram, true);
    wb::setEnableEvents(true);
}

// Unticking everything first makes each tick in showStandardSheets a change, so every switch's
// Click runs and shows its input sheet.
void restoreStandardView() {
    hideWorkSheets();
    showStandardSheets();
    wb::setEnableEvents(true);
}

void showMenuOnly() {
    hideWorkSheets();
    wb::setEnableEvents(true);
}

void goTo(GoTo which) {
    const GoToTarget& t = goToTarget(which);
    wb::Sheet target = wb::sheet(code(t.document));
    switch (t.reveal) {
        case Reveal::Switch:
            // When the value changes, the switch's Click shows the sheet; a switch already ticked
            // leaves a hidden sheet hidden, and the selection below fails.
            wb::sheet(menu::kCodeName)
                .control(menu::kProcessGroups[static_cast<size_t>(t.switchIndex)].checkBox)
                .setValue(core::Variant::boolean(true));
            break;
        // Resets the whole view to the standard set before the target is made visible and
        // selected.
        case Reveal::StandardView:
            hideWorkSheets();
            showStandardSheets();
            target.setVisible(true);
            break;
        case Reveal::Visible: target.setVisible(true); break;
    }
    target.select();
    SheetNavigation::selectHomeOfActiveSheet();
    // The credit block is written onto the target after it has become the active sheet and its
    // home cell is selected.
    if (t.credit)
        formulas::SheetUtilities::writeCreditBlock(target, t.credit->firstColumn, t.credit->row, t.credit->lastColumn,
                                                   t.credit->splitColumn);
    // Protection comes after the credit write, so the write happens on an unprotected sheet.
    if (t.protect) target.protect();
    wb::setEnableEvents(true);
}

void showSavedJobs() {
    wb::sheet(code(ZEL_DOC_wsSavedDataList)).select();
    jobs::SavedJobList::listSavedJobs();
}

// The setting name read from the menu cell is handed to the form's configuration list as the
// Variant read, without conversion.
void openNcOutputSettingsForm() {
    namespace psd = db::PostSettingsDatabase;
    const core::Variant name = wb::sheetByTab(menu::kTabName).range(menu::kMenuPostSetting);
    wb::form(psd::kFormName).control(psd::kConfigList).setValue(name);
    wb::form(psd::kFormName).control("MultiPage1").setValue(core::Variant::integer(0));
    // Modal, so the home cell below is selected only after the form is closed.
    wb::form(psd::kFormName).show(true);
    SheetNavigation::selectHomeOfActiveSheet();
}

// The row and column name the menu cell into which the chosen path is written.
void pickSettingsDbFile() {
    db::FileChoice::pickDbFile(menu::kSettingsDbPathRow, menu::kSettingsDbPathColumn);
    SheetNavigation::selectHomeOfActiveSheet();
}

void pickJobDbFile() {
    db::FileChoice::pickDbFile(menu::kJobDbPathRow, menu::kJobDbPathColumn);
    SheetNavigation::selectHomeOfActiveSheet();
}

void openDatabaseSetupForm() { wb::form(forms::DatabaseSetupForm::kFormName).show(true); }

}  // namespace zel::sheets::wsMenu
