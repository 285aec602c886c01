// wsSemitopGeneration and wsSemitopCoordinates: the modules of the semitopping's input sheet and
// of its coordinate sheet ("歯先面取り加工座標"). The input sheet's change handler empties the
// semitopping's done mark when one of the cells its calculation reads changes; the other
// entries are chart buttons. The input sheet's series button flips series 8 of its chart and
// leaves the sheet unprotected (the calculation and the chart fits protect it again). Neither
// module keeps state.
#pragma once

#include "zelcore/host.hpp"

namespace zel::sheets::wsSemitopGeneration {

// Events off, the done mark H13 emptied when `target` covers an input cell of the calculation
// (the sheet itself is not written), events on.
void onSemitopGenerationChange(const host::CellRange& target);

void toggleChartSeries();
void openChartRangeForm();
void fitGearChart();

}  // namespace zel::sheets::wsSemitopGeneration

namespace zel::sheets::wsSemitopCoordinates {

void openChartRangeForm();
void fitGearChartToData();

}  // namespace zel::sheets::wsSemitopCoordinates
