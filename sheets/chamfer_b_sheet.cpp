/*
 * Wires the ball-end-mill deburring sheet's Change event and buttons, and its coordinate sheet's
 * buttons, to the shared flank-sheet and chart helpers, supplying only this sheet's layout
 * constants.
 */
#include "sheets/chamfer_b_sheet.hpp"

#include "host/workbook.hpp"
#include "layout/chamfer_b.hpp"
#include "layout/chamfer_b_coordinates.hpp"
#include "layout/make_program.hpp"
#include "sheets/chart_buttons.hpp"
#include "sheets/flank_sheet_change.hpp"
#include "sheets/make_program_sheet.hpp"

namespace zel::sheets::wsChamferB {

namespace {

namespace cb = layout::chamfer_b;
namespace mp = layout::make_program;

// Each flank's input column paired with the NC-program row its switch repaints, left before right.
constexpr flank_sheet::FlankSwitch kFlanks[] = {
    {cb::kLeftColumn, mp::kBallLeftRow},
    {cb::kRightColumn, mp::kBallRightRow},
};
constexpr flank_sheet::FlankSheet kSheet{cb::kCodeName, mp::kBallLeftRow, cb::kMachiningRow, kFlanks, cb::kHelixHand};

}  // namespace

void onChamferSheetChange(const host::CellRange& target) { flank_sheet::onFlankSheetChange(kSheet, target); }

void toggleChartSeries() {
    // LeaveUnprotected: unlike the axial-approach sheet, the sheet is not protected again after
    // the flip.
    chart_buttons::toggleSeries(cb::kChartName, cb::kToggledSeries, chart_buttons::AfterToggle::LeaveUnprotected);
}

void openChartRangeForm() { chart_buttons::openChartRangeForm(cb::kChartNumber); }

void fitGearChart() { chart_buttons::fitGearChart(cb::kChartNumber); }

void eventsOn() { wb::setEnableEvents(true); }

// Overlap tested by the NC-program sheet's routine.
bool isIntersecting(const host::CellRange& a, const host::CellRange& b) { return wsMakeProgram::isIntersecting(a, b); }

}  // namespace zel::sheets::wsChamferB

namespace zel::sheets::wsChamferBCoordinates {

void openChartRangeForm() { chart_buttons::openChartRangeForm(layout::chamfer_b_coordinates::kChartNumber); }

// Given no chart number, unlike fitGearChart.
void fitGearChartToData() { chart_buttons::fitGearChartToData(); }

}  // namespace zel::sheets::wsChamferBCoordinates
