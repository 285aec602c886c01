// wsChamferB and wsChamferBCoordinates: the modules of the ball-end-mill deburring's input sheet
// and of its coordinate sheet. The input sheet's change handler keeps the ball-deburring rows
// (11 left flank, 12 right flank) of the NC-program table painted by the switches in C15:D15 and
// passes the helix hand of C3 on; its buttons flip series 10 of the chart (leaving the sheet
// unprotected), open the chart range form and fit the chart to one tooth. The coordinate sheet's
// buttons open the range form and fit the chart to the plotted data. Neither module keeps state.
#pragma once

#include "zelcore/host.hpp"

namespace zel::sheets::wsChamferB {

// The sheet's Change handler, with the changed range: ends with the sheet selected and protected
// and events on (an error on the way leaves events off; eventsOn is the way back).
void onChamferSheetChange(const host::CellRange& target);
// Unprotects the active sheet and shows or hides series 10 of its chart "グラフ 1"; the sheet
// stays unprotected.
void toggleChartSeries();
void openChartRangeForm();
void fitGearChart();
// Switches the application's events on, nothing else.
void eventsOn();
bool isIntersecting(const host::CellRange& a, const host::CellRange& b);

}  // namespace zel::sheets::wsChamferB

namespace zel::sheets::wsChamferBCoordinates {

void openChartRangeForm();
void fitGearChartToData();

}  // namespace zel::sheets::wsChamferBCoordinates
