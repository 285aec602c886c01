/*
 * Wires the axial-approach chamfer sheet's Change event and buttons, and its coordinate sheet's
 * buttons, to the shared flank-sheet and chart helpers, supplying only this sheet's layout
 * constants.
 */
#include "sheets/chamfer_z_sheet.hpp"

#include "host/workbook.hpp"
#include "layout/chamfer_z.hpp"
#include "layout/chamfer_z_coordinates.hpp"
#include "layout/make_program.hpp"
#include "sheets/chart_buttons.hpp"
#include "sheets/flank_sheet_change.hpp"
#include "sheets/make_program_sheet.hpp"

namespace zel::sheets::wsChamferZ {

namespace {

namespace cz = layout::chamfer_z;
namespace mp = layout::make_program;

// Three switches, with the root column between the flanks: each column is paired with the
// NC-program row its switch repaints.
constexpr flank_sheet::FlankSwitch kFlanks[] = {
    {cz::kLeftColumn, mp::kAxialLeftRow},
    {cz::kRootColumn, mp::kAxialRootRow},
    {cz::kRightColumn, mp::kAxialRightRow},
};
constexpr flank_sheet::FlankSheet kSheet{cz::kCodeName, mp::kAxialLeftRow, cz::kMachiningRow, kFlanks, cz::kHelixHand};

}  // namespace

void onChamferSheetChange(const host::CellRange& target) { flank_sheet::onFlankSheetChange(kSheet, target); }

void toggleChartSeries() {
    // Protect: the sheet is protected again after the flip, unlike the deburring sheet.
    chart_buttons::toggleSeries(cz::kChartName, cz::kToggledSeries, chart_buttons::AfterToggle::Protect);
}

void openChartRangeForm() { chart_buttons::openChartRangeForm(cz::kChartNumber); }

void fitGearChart() { chart_buttons::fitGearChart(cz::kChartNumber); }

void eventsOn() { wb::setEnableEvents(true); }

// Overlap tested by the NC-program sheet's routine.
bool isIntersecting(const host::CellRange& a, const host::CellRange& b) { return wsMakeProgram::isIntersecting(a, b); }

}  // namespace zel::sheets::wsChamferZ

namespace zel::sheets::wsChamferZCoordinates {

void openChartRangeForm() { chart_buttons::openChartRangeForm(layout::chamfer_z_coordinates::kChartNumber); }

// Given no chart number, unlike fitGearChart.
void fitGearChartToData() { chart_buttons::fitGearChartToData(); }

}  // namespace zel::sheets::wsChamferZCoordinates
