// GearChartScale and GearChartDataScale: square chart windows around one tooth of the gear of the
// gear/hob sheet (tooth count C5, tip diameter C13, root diameter S11), set through
// SheetUtilities::scaleChartAxes on a chart of the active sheet. The vertical axis is measured
// from the gear centre, the horizontal one is centred on x = 0.
#pragma once

#include <cstdint>

namespace zel::formulas {

namespace GearChartScale {
// A window around one tooth tip, for chart number `index`.
void setGearChartScale(int16_t index);
}  // namespace GearChartScale

namespace GearChartDataScale {
// A wider window for chart 1 that also takes in the data of C8:C100 and F8:F100 of the active sheet.
void setGearChartScaleToData();
// A window for chart 1 of at least 15 on each side.
void setGearChartScaleWide();
}  // namespace GearChartDataScale

}  // namespace zel::formulas
