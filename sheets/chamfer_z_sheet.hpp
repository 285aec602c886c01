// wsChamferZ and wsChamferZCoordinates: the modules of the axial-approach chamfer's input sheet
// and of its coordinate sheet. The input sheet's change handler keeps the axial-approach rows
// (6 left flank, 7 root, 8 right flank) of the NC-program table painted by the switches in
// C15:E15 and passes the helix hand of C3 on; its buttons flip series 12 of the chart, open the
// chart range form and fit the chart to one tooth. The coordinate sheet's buttons open the range
// form and fit the chart to the plotted data. Neither module keeps state.
#pragma once

#include "zelcore/host.hpp"

namespace zel::sheets::wsChamferZ {

// The sheet's Change handler, with the changed range: ends with the sheet selected and protected
// and events on (an error on the way leaves events off; eventsOn is the way back).
void onChamferSheetChange(const host::CellRange& target);
// Unprotects the active sheet, shows or hides series 12 of its chart "グラフ 1", protects it.
void toggleChartSeries();
void openChartRangeForm();
void fitGearChart();
// Switches the application's events on, nothing else.
void eventsOn();
bool isIntersecting(const host::CellRange& a, const host::CellRange& b);

}  // namespace zel::sheets::wsChamferZ

namespace zel::sheets::wsChamferZCoordinates {

void openChartRangeForm();
void fitGearChartToData();

}  // namespace zel::sheets::wsChamferZCoordinates
