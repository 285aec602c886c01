/*
 * Button entry points for the active sheet's charts. The series switch unprotects the sheet, flips
 * one series' filter flag and protects the sheet again if asked. The range-form and gear-fit
 * buttons pass straight on to their form and scale routines.
 */
#include "sheets/chart_buttons.hpp"

#include "core/variant.hpp"
#include "forms/chart_range_form.hpp"
#include "formulas/gear_chart_scale.hpp"
#include "host/workbook.hpp"

namespace zel::sheets::chart_buttons {

void toggleSeries(std::string_view chartName, int32_t series, AfterToggle after) {
    wb::Sheet active = wb::activeSheet();
    active.unprotect();
    wb::Chart chart = active.chart(chartName);
    const bool filtered = chart.seriesFiltered(series);
    chart.setSeriesFiltered(series, !filtered);
    if (after == AfterToggle::Protect) active.protect();
}

void openChartRangeForm(int16_t chartNumber) {
    forms::ChartRangeForm::showChartRangeForm(core::Variant::integer(chartNumber));
}

void fitGearChart(int16_t chartNumber) { formulas::GearChartScale::setGearChartScale(chartNumber); }

void fitGearChartToData() { formulas::GearChartDataScale::setGearChartScaleToData(); }

}  // namespace zel::sheets::chart_buttons
