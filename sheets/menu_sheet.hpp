// wsMenu: the module of the menu sheet, the workbook's home. Four process switches (CheckBox1 to
// CheckBox4) show and hide the sheets of their process; three views (the menu alone, the
// standard set of sheets, every work sheet); a go-to button for each of seventeen sheets; the
// saved-job list, the two database files, the NC output settings form and the database set-up
// form. Every procedure is an entry of a menu button or of a switch's Click; none shows a message
// of its own.
//
// Setting a switch's value from code runs its Click handler nested whenever the value changes;
// the views and the go-tos of the four process input sheets rely on that. A step the host refuses
// (selecting a hidden sheet among them) is a run-time error that ends the entry, with the steps
// before it kept and the later ones not run; the entry's end turns events back on and tells it.
#pragma once

#include <cstdint>
#include <string_view>

namespace zel::sheets::wsMenu {

// The Click of switch `switchNumber` (1 to 4; another number is run-time error 9): colours the
// switch; ticked, shows its process's input sheet; unticked, hides the input, coordinate and
// plot-data sheets of its process. Events on.
void onProcessCheckBoxClick(int16_t switchNumber);

// Hides every work sheet, unticks the four switches, shows the menu and writes its credit block
// (onto the active sheet, which is the menu when a menu button runs it).
void hideWorkSheets();
// Shows every work sheet but the saved-job list, gear/hob, menu and NC-program sheets.
void showAllSheets();
// Shows the menu, the saved-job list and the gear/hob sheet, ticks the four switches, shows the
// semitopping input sheet and the NC-program sheet.
void showStandardSheets();
void restoreStandardView();  // hideWorkSheets, then showStandardSheets
void showMenuOnly();         // hideWorkSheets

// The go-to family: the target made visible, selected with its A1, its credit block written
// where it has one, and protected (but for the main NC program sheet).
enum class GoTo {
    ChamferZ,
    ChamferX,
    ChamferB,
    SemitopGeneration,
    SavedDataList,
    HobGeneration,
    MakeProgram,
    ThicknessConversion,
    HobProfileCheck,
    GearDataConversion,
    AuxiliaryC,
    AuxiliaryD,
    ChamferZCoordinates,
    ChamferXCoordinates,
    ChamferBCoordinates,
    SemitopCoordinates,
    MainNcProgram,
};
void goTo(GoTo target);

// Selects the saved-job list (its visibility unchanged) and lists the saved jobs.
void showSavedJobs();
// The NC output settings form, modal, with the name of AB24 in its setting box and page 0 shown.
void openNcOutputSettingsForm();
// File choice of the settings database (K24) and of the job database (K27).
void pickSettingsDbFile();
void pickJobDbFile();
// The database set-up form, modal.
void openDatabaseSetupForm();

}  // namespace zel::sheets::wsMenu
