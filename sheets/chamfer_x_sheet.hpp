// wsChamferX: the module of the radial-approach input sheet. Its change handler keeps the
// radial-approach rows of the process table (rows 9 and 10 of wsMakeProgram) in step with the
// flank settings C15 and D15, passes the helix hand typed in C3 on, and adapts the two option
// buttons, which choose the flank whose axial section is drawn, to the flanks that are machined.
// The chosen flank's tool number and working pair stand in W6:W8; each flank keeps its own pair
// meanwhile (left V15:V16, right W15:W16), and a change of the choice moves the pairs.
//
// Its buttons fit and range the sheet's two charts, show and hide series 6 of both, and open the
// section stepper and the path visibility dialogs.
#pragma once

#include <optional>

#include "host/workbook.hpp"
#include "layout/selectors.hpp"

namespace zel::sheets::wsChamferX {

// The handler of the sheet's Change event, with the changed range. Events are off while it runs
// (the swap of the flank values switches them on again); a changed path or end-mill cell empties
// the done mark of its flank (J36 both); it ends with the sheet selected and protected and events
// on. A run-time error on the way leaves events off (eventsOn).
void onChamferSheetChange(const host::CellRange& target);

// The option buttons from C15 and D15 (the pattern of the two settings), then the swap of the
// flank values when, and only when, the chosen flank changed: re-entering a setting, or a second
// run over a paste of both cells, moves no value.
void applyFlankSelection();

// Sets the option buttons from C15 and D15 as applyFlankSelection does, without moving any
// flank value, and takes the flank then chosen as the one whose values W7:W8 hold. For a caller
// that has written C15, D15 and the flank values itself with events off (a job load): afterwards
// the option buttons show the loaded choice. Leaves protection and the event switch as they are.
void syncFlankOptionButtons();

// Exchanges the working values for the flank whose option button is on: the working pair goes
// into the other flank's store and the chosen flank's store comes into W7:W8 (W6 its tool
// number). It does not ask which flank was chosen before. Ends with events on and the sheet
// protected.
void swapFlankValues();

// The flank whose option button is on (left first); nullopt when neither is.
std::optional<layout::Side> chosenFlank();
// The flank whose values the working pair W7:W8 holds, as far as this module has seen it chosen
// (nullopt before the first choice, and after a stop of the whole run).
std::optional<layout::Side> workingFlank();

// ---- chart buttons (each on the active sheet, the sheet whose button was pressed) -------------
// ChartRangeForm for chart object 1 or 2.
void openChartRangeForm(int16_t chart);
// The axes of chart object 1 or 2 framing one tooth of the gear.
void fitGearChart(int16_t chart);
// Series 6 of "グラフ 1", then of "グラフ 2", each flipped by its own state, inside one
// unprotect / protect of the sheet.
void toggleChartSeries();

// The two dialogs of the section view, both modeless.
void openSectionStepForm();
void openPathVisibilityForm();

// Keeps the module's reference to wsHobGenerationData and unprotects that sheet (it stays so).
void unprotectHobGenerationData();
// Switches the application's events on, nothing else.
void eventsOn();
// Does nothing.
void emptyMacro();
// The application's Intersect of two ranges of one sheet is a range (not Nothing).
bool isIntersecting(const host::CellRange& a, const host::CellRange& b);

}  // namespace zel::sheets::wsChamferX

namespace zel::sheets::wsChamferXCoordinates {

// ChartRangeForm for chart object 1 of the active sheet.
void openChartRangeForm();
// The axes of chart 1 of the active sheet framing the gear and the plotted columns.
void fitGearChartToData();
// Does nothing.
void emptyMacro();

}  // namespace zel::sheets::wsChamferXCoordinates
