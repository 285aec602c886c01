/*
 * Forwards the semitopping sheets' events and buttons. The change handler hands the changed range
 * and the sheet's code name to the shared mark-clearing routine of the NC-program layout, and the
 * chart buttons pass the sheet's chart name or chart number to chart_buttons.
 */
#include "sheets/semitop_sheets.hpp"

#include "host/workbook.hpp"
#include "layout/make_program.hpp"
#include "layout/semitop_coordinates.hpp"
#include "layout/semitop_generation.hpp"
#include "sheets/chart_buttons.hpp"

namespace zel::sheets::wsSemitopGeneration {

namespace sg = layout::semitop_generation;

void onSemitopGenerationChange(const host::CellRange& target) {
    // Events are off so that emptying the done mark fires no Change handler of its own.
    wb::setEnableEvents(false);
    layout::make_program::clearMarksReading(sg::kCodeName, target);
    wb::setEnableEvents(true);
}

void toggleChartSeries() {
    // The sheet is left unprotected after the toggle.
    chart_buttons::toggleSeries(sg::kChartName, sg::kToggledSeries, chart_buttons::AfterToggle::LeaveUnprotected);
}

void openChartRangeForm() { chart_buttons::openChartRangeForm(sg::kChartNumber); }

void fitGearChart() { chart_buttons::fitGearChart(sg::kChartNumber); }

}  // namespace zel::sheets::wsSemitopGeneration

namespace zel::sheets::wsSemitopCoordinates {

void openChartRangeForm() { chart_buttons::openChartRangeForm(layout::semitop_coordinates::kChartNumber); }

void fitGearChartToData() { chart_buttons::fitGearChartToData(); }

}  // namespace zel::sheets::wsSemitopCoordinates
