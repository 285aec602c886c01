// wsSemitopGeneration and wsSemitopCoordinates: the modules of the semitopping's input sheet and
// of its coordinate sheet ("歯先面取り加工座標"), both chart buttons only. The input sheet's series
// button flips series 8 of its chart and leaves the sheet unprotected (the calculation and the
// chart fits protect it again). Neither module keeps state.
#pragma once

namespace zel::sheets::wsSemitopGeneration {

void toggleChartSeries();
void openChartRangeForm();
void fitGearChart();

}  // namespace zel::sheets::wsSemitopGeneration

namespace zel::sheets::wsSemitopCoordinates {

void openChartRangeForm();
void fitGearChartToData();

}  // namespace zel::sheets::wsSemitopCoordinates
