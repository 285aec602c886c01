// Entries of SheetNavigation: the go-to buttons of the work sheets, one parameterless entry per
// button (a coordinate-sheet jump and a way back for each process, the two cutting-check jumps,
// the two ways to the menu).
#include "exports/entry.hpp"
#include "sheets/sheet_navigation.hpp"

namespace nav = zel::sheets::SheetNavigation;
using nav::Process;

// The four coordinate-sheet entries differ only in the Process value they pass to
// nav::showCoordinateSheet. Each is bound below to the button of the same name on that process's
// input sheet. Adding a process takes a Process value, an entry here and a matching ZEL_EVENT.
ZEL_PROCEDURE(SheetNavigation, showCoordinateSheetChamferB, "") { nav::showCoordinateSheet(Process::ChamferB); }
ZEL_PROCEDURE(SheetNavigation, showCoordinateSheetChamferX, "") { nav::showCoordinateSheet(Process::ChamferX); }
ZEL_PROCEDURE(SheetNavigation, showCoordinateSheetChamferZ, "") { nav::showCoordinateSheet(Process::ChamferZ); }
ZEL_PROCEDURE(SheetNavigation, showCoordinateSheetSemitop, "") { nav::showCoordinateSheet(Process::Semitop); }

// Two buttons, one behaviour.
ZEL_PROCEDURE(SheetNavigation, showCuttingCheckSheet1, "") { nav::showCuttingCheckSheet(); }
// Both entries make the same parameterless call. Entry 1 is bound to a button on wsChamferZ and
// entry 2 to one on wsChamferX, so which of the two sheets was clicked is not passed on to
// nav::showCuttingCheckSheet.
ZEL_PROCEDURE(SheetNavigation, showCuttingCheckSheet2, "") { nav::showCuttingCheckSheet(); }

// The way back is keyed by process, like the coordinate-sheet jumps above. Each entry's button
// sits on the coordinates sheet named after that process, for example wsChamferBCoordinates for
// ChamferB.
ZEL_PROCEDURE(SheetNavigation, backToInputSheetChamferB, "") { nav::backToInputSheet(Process::ChamferB); }
ZEL_PROCEDURE(SheetNavigation, backToInputSheetChamferX, "") { nav::backToInputSheet(Process::ChamferX); }
ZEL_PROCEDURE(SheetNavigation, backToInputSheetChamferZ, "") { nav::backToInputSheet(Process::ChamferZ); }
ZEL_PROCEDURE(SheetNavigation, backToInputSheetSemitop, "") { nav::backToInputSheet(Process::Semitop); }

// backToMenu and goToMenu are separate entries that call separate nav functions. Below, no sheet
// carries bindings to both.
ZEL_PROCEDURE(SheetNavigation, backToMenu, "") { nav::backToMenu(); }
ZEL_PROCEDURE(SheetNavigation, goToMenu, "") { nav::goToMenu(); }

// The sheet buttons that run these entries (the default workbook's controls of these names).
ZEL_EVENT(SheetNavigation, showCoordinateSheetChamferB, "wsChamferB", "CommandButton_showCoordinateSheetChamferB",
          "Click", nullptr);
// The binding goes by the sheet and control names given as strings, so renaming a button in the
// workbook needs the same change here.
ZEL_EVENT(SheetNavigation, showCoordinateSheetChamferX, "wsChamferX", "CommandButton_showCoordinateSheetChamferX",
          "Click", nullptr);
ZEL_EVENT(SheetNavigation, showCoordinateSheetChamferZ, "wsChamferZ", "CommandButton_showCoordinateSheetChamferZ",
          "Click", nullptr);
// The Semitop input sheet is wsSemitopGeneration, unlike the chamfer processes, whose input sheets
// are named wsChamfer plus the letter.
ZEL_EVENT(SheetNavigation, showCoordinateSheetSemitop, "wsSemitopGeneration",
          "CommandButton_showCoordinateSheetSemitop", "Click", nullptr);
// The digit in the entry and control names tells the sheet: 1 is on wsChamferZ and 2 on
// wsChamferX. No cutting-check button is bound on wsChamferB or wsSemitopGeneration.
ZEL_EVENT(SheetNavigation, showCuttingCheckSheet1, "wsChamferZ", "CommandButton_showCuttingCheckSheet1", "Click",
          nullptr);
ZEL_EVENT(SheetNavigation, showCuttingCheckSheet2, "wsChamferX", "CommandButton_showCuttingCheckSheet2", "Click",
          nullptr);
// Each way-back button sits on its process's coordinates sheet, not on the input sheet that holds
// the jump to it.
ZEL_EVENT(SheetNavigation, backToInputSheetChamferB, "wsChamferBCoordinates", "CommandButton_backToInputSheetChamferB",
          "Click", nullptr);
ZEL_EVENT(SheetNavigation, backToInputSheetChamferX, "wsChamferXCoordinates", "CommandButton_backToInputSheetChamferX",
          "Click", nullptr);
ZEL_EVENT(SheetNavigation, backToInputSheetChamferZ, "wsChamferZCoordinates", "CommandButton_backToInputSheetChamferZ",
          "Click", nullptr);
ZEL_EVENT(SheetNavigation, backToInputSheetSemitop, "wsSemitopCoordinates", "CommandButton_backToInputSheetSemitop",
          "Click", nullptr);
// One entry with many bindings: every sheet listed uses the same control name
// CommandButton_backToMenu, so the bindings differ only in the sheet. A new sheet with this button
// needs its own line here.
ZEL_EVENT(SheetNavigation, backToMenu, "wsChamferZ", "CommandButton_backToMenu", "Click", nullptr);
ZEL_EVENT(SheetNavigation, backToMenu, "wsChamferX", "CommandButton_backToMenu", "Click", nullptr);
ZEL_EVENT(SheetNavigation, backToMenu, "wsChamferB", "CommandButton_backToMenu", "Click", nullptr);
ZEL_EVENT(SheetNavigation, backToMenu, "wsSemitopGeneration", "CommandButton_backToMenu", "Click", nullptr);
ZEL_EVENT(SheetNavigation, backToMenu, "wsChamferZCoordinates", "CommandButton_backToMenu", "Click", nullptr);
ZEL_EVENT(SheetNavigation, backToMenu, "wsChamferXCoordinates", "CommandButton_backToMenu", "Click", nullptr);
ZEL_EVENT(SheetNavigation, backToMenu, "wsChamferBCoordinates", "CommandButton_backToMenu", "Click", nullptr);
ZEL_EVENT(SheetNavigation, backToMenu, "wsSemitopCoordinates", "CommandButton_backToMenu", "Click", nullptr);
ZEL_EVENT(SheetNavigation, backToMenu, "wsAuxiliaryA", "CommandButton_backToMenu", "Click", nullptr);
// The goToMenu button likewise shares the control name CommandButton_goToMenu across five sheets,
// none of which has a backToMenu binding.
ZEL_EVENT(SheetNavigation, goToMenu, "wsHobGeneration", "CommandButton_goToMenu", "Click", nullptr);
ZEL_EVENT(SheetNavigation, goToMenu, "wsMakeProgram", "CommandButton_goToMenu", "Click", nullptr);
ZEL_EVENT(SheetNavigation, goToMenu, "wsSavedDataList", "CommandButton_goToMenu", "Click", nullptr);
ZEL_EVENT(SheetNavigation, goToMenu, "wsMainNcProgram", "CommandButton_goToMenu", "Click", nullptr);
ZEL_EVENT(SheetNavigation, goToMenu, "wsPostSettings", "CommandButton_goToMenu", "Click", nullptr);
