// wsHobGeneration: the module of the gear/hob input sheet. Its change handler keeps the labels of
// the tooth-thickness rows in step with the kind in C9; its buttons take the suggested hob values,
// open the conversion and check sheets and the three dialogs, redraw the measuring circles, and
// switch, fit and range the sheet's chart. The module keeps no state.
#pragma once

#include <string_view>

#include "host/workbook.hpp"
#include "layout/hob_generation.hpp"

namespace zel::sheets::wsHobGeneration {

// The sheet's change handler: events off, the sheet unprotected, the labels relabelled when C9 is
// among the changed cells, the done marks of the processes that read a changed gear or hob cell
// emptied (layout::make_program::clearMarksReading), the sheet protected, events on. A run-time error on the way leaves
// events off (the recovery is an eventsOn entry).
void onHobGenerationChange(std::string_view target);
// The labels B10, B11, B12, the fill, font and diagonal line of C12 and B12 and the visibility of
// CommandButton_obdOnOff of wsHobGeneration by the tooth-thickness kind; an unknown kind (the arc
// thickness among them) changes nothing. Also applied by the tooth-thickness conversion sheet.
void relabelThicknessRows(layout::hob_generation::ThicknessKind kind);
// A gear or hob cell written by a procedure that keeps events off, so that the change handler
// does not run for it: a value other than the cell's empties the done marks of the processes
// that read the cell, as the handler does for a change, then the value is written.
void writeInputCell(std::string_view a1, const core::Variant& value);

// F19 to F22 into C19 to C22 (the tip radius at most 0.3 mn, rounded down to 4 decimals), both
// flags "なし", A1 selected. Each write runs the change handler nested.
void takeSuggestedHobValues();
// The module, the pressure angle and the hob cells into D5:D17 of wsHobProfileCheck, then shows it.
void copyToHobProfileCheck();
void openGearDataConversion();
// Shows wsThicknessConversion with the kind of C9 in its F20 (its change handler runs).
void openThicknessConversion();
// HobProfileForm, modal, with C6 and C7 of the active sheet.
void openHobProfileForm();
void openCuttingThicknessForm();
void openChartRangeForm();
void refreshHobMeasurement();
// Chart 1 of the active sheet fitted to one tooth tip of the gear.
void fitGearChart();
// Series switches of "グラフ 1" of the active sheet.
void switchRackAndProfileSeries();
void switchSeriesGroups();
void toggleChartSeries();
void unprotectHobGenerationData();

// True when the two ranges (A1 addresses) share a cell.
bool isIntersecting(std::string_view a, std::string_view b);

// The colours of the measuring-parameter cell.
inline constexpr int32_t kUnusedParameterGrey = wb::rgb(166, 166, 166);
inline constexpr int32_t kUsedParameterFill = wb::rgb(230, 184, 183);
inline constexpr int32_t kNormalFont = wb::rgb(0, 0, 0);

}  // namespace zel::sheets::wsHobGeneration
