// Entries of SheetNavigation: the go-to buttons of the work sheets, one parameterless entry per
// button (a coordinate-sheet jump and a way back for each process, the two cutting-check jumps,
// the two ways to the menu).
#include "exports/entry.hpp"
#include "sheets/sheet_navigation.hpp"

namespace nav = zel::sheets::SheetNavigation;
using nav::Process;

ZEL_PROCEDURE(SheetNavigation, showCoordinateSheetChamferB, "") { nav::showCoordinateSheet(Process::ChamferB); }
ZEL_PROCEDURE(SheetNavigation, showCoordinateSheetChamferX, "") { nav::showCoordinateSheet(Process::ChamferX); }
ZEL_PROCEDURE(SheetNavigation, showCoordinateSheetChamferZ, "") { nav::showCoordinateSheet(Process::ChamferZ); }
ZEL_PROCEDURE(SheetNavigation, showCoordinateSheetSemitop, "") { nav::showCoordinateSheet(Process::Semitop); }

// Two buttons, one behaviour.
ZEL_PROCEDURE(SheetNavigation, showCuttingCheckSheet1, "") { nav::showCuttingCheckSheet(); }
ZEL_PROCEDURE(SheetNavigation, showCuttingCheckSheet2, "") { nav::showCuttingCheckSheet(); }

ZEL_PROCEDURE(SheetNavigation, backToInputSheetChamferB, "") { nav::backToInputSheet(Process::ChamferB); }
ZEL_PROCEDURE(SheetNavigation, backToInputSheetChamferX, "") { nav::backToInputSheet(Process::ChamferX); }
ZEL_PROCEDURE(SheetNavigation, backToInputSheetChamferZ, "") { nav::backToInputSheet(Process::ChamferZ); }
ZEL_PROCEDURE(SheetNavigation, backToInputSheetSemitop, "") { nav::backToInputSheet(Process::Semitop); }

ZEL_PROCEDURE(SheetNavigation, backToMenu, "") { nav::backToMenu(); }
ZEL_PROCEDURE(SheetNavigation, goToMenu, "") { nav::goToMenu(); }
