// SheetNavigation: the go-to buttons of the work sheets. From a process input sheet to its
// coordinate sheet and back, to the cutting-speed and feed check sheet, and back to the menu.
// They change only which sheets are visible and which sheet and cell are selected; most of them
// also switch the application's events back on, so that the sheets' change handlers work again
// after a procedure that left them off.
//
// A step that the host refuses (a tab name that no sheet bears any longer, hiding the last
// visible sheet, selecting a hidden sheet) is a run-time error that ends the entry without a
// message; the steps done before it stay done.
#pragma once

#include <string_view>

namespace zel::sheets::SheetNavigation {

// The four machining processes, each with an input sheet and a coordinate sheet.
enum class Process { ChamferB, ChamferX, ChamferZ, Semitop };

// Shows the process's coordinate sheet, selects it and its A1; events on for every process but
// the semitopping (whose sheet is reached by its tab name).
void showCoordinateSheet(Process process);
// Shows and selects the cutting-speed and feed check sheet (by its tab name) and its A1; the
// events stay as they are.
void showCuttingCheckSheet();
// Selects the process's input sheet, hides its coordinate sheet, selects A1; events on.
void backToInputSheet(Process process);
// Hides the active sheet, then selects the menu and its A1; events on.
void backToMenu();
// Selects the menu and its A1; events on.
void goToMenu();

// Selects the home cell (A1) of the active sheet, as every jump does at its end.
void selectHomeOfActiveSheet();

}  // namespace zel::sheets::SheetNavigation
