// The chart buttons that the process sheets share: each works on the active sheet, which is the
// sheet whose button was pressed. A sheet's module names its own chart, series and numbers.
#pragma once

#include <cstdint>
#include <string_view>

namespace zel::sheets::chart_buttons {

// Whether the series button protects the active sheet again after the flip.
enum class AfterToggle { Protect, LeaveUnprotected };

// Unprotects the active sheet, reads IsFiltered of series `series` of its chart object
// `chartName` once and writes the opposite once (False shows the series), then protects the
// sheet again or leaves it open. A missing chart or series ends the caller with the sheet open.
void toggleSeries(std::string_view chartName, int32_t series, AfterToggle after);
// The chart range form for chart object `chartNumber` of the active sheet, modeless.
void openChartRangeForm(int16_t chartNumber);
// Chart object `chartNumber` of the active sheet framed round one tooth tip of the gear.
void fitGearChart(int16_t chartNumber);
// Chart object 1 of the active sheet framed round the gear and the plotted columns C and F.
void fitGearChartToData();

}  // namespace zel::sheets::chart_buttons
