// Entries of the sheet modules wsChamferX (the radial-approach input sheet: its change event, the
// flank choice and swap, its chart and dialog buttons) and wsChamferXCoordinates (its chart
// buttons). The chart-range and fit buttons of the input sheet are one entry per chart.
#include "exports/entry.hpp"
#include "layout/chamfer_x.hpp"
#include "sheets/chamfer_x_sheet.hpp"

namespace cxs = zel::sheets::wsChamferX;
namespace cxc = zel::sheets::wsChamferXCoordinates;
namespace cx = zel::layout::chamfer_x;

// The changed range reaches the handler as its A1 address.
ZEL_PROCEDURE(wsChamferX, onChamferSheetChange, "target") { cxs::onChamferSheetChange(zel::wb::parseRange(a.text(0))); }
ZEL_EVENT(wsChamferX, onChamferSheetChange, "wsChamferX", "", "Change", nullptr);

ZEL_PROCEDURE(wsChamferX, applyFlankSelection, "") { cxs::applyFlankSelection(); }
ZEL_PROCEDURE(wsChamferX, swapFlankValues, "") { cxs::swapFlankValues(); }
ZEL_PROCEDURE(wsChamferX, openChartRangeForm1, "") { cxs::openChartRangeForm(cx::kFlankChartNumber); }
ZEL_PROCEDURE(wsChamferX, openChartRangeForm2, "") { cxs::openChartRangeForm(cx::kSectionChartNumber); }
ZEL_PROCEDURE(wsChamferX, fitGearChart1, "") { cxs::fitGearChart(cx::kFlankChartNumber); }
ZEL_PROCEDURE(wsChamferX, fitGearChart2, "") { cxs::fitGearChart(cx::kSectionChartNumber); }
ZEL_PROCEDURE(wsChamferX, toggleChartSeries, "") { cxs::toggleChartSeries(); }
ZEL_PROCEDURE(wsChamferX, openSectionStepForm, "") { cxs::openSectionStepForm(); }
ZEL_PROCEDURE(wsChamferX, openPathVisibilityForm, "") { cxs::openPathVisibilityForm(); }
ZEL_PROCEDURE(wsChamferX, unprotectHobGenerationData, "") { cxs::unprotectHobGenerationData(); }
ZEL_PROCEDURE(wsChamferX, eventsOn, "") { cxs::eventsOn(); }
ZEL_PROCEDURE(wsChamferX, emptyMacro, "") { cxs::emptyMacro(); }
// Two addresses of the sheet (A1 texts); a bad address is run-time error 1004.
ZEL_FUNCTION(wsChamferX, isIntersecting, "a, b") {
    return zel::core::Variant::boolean(cxs::isIntersecting(zel::wb::parseRange(a.text(0)), zel::wb::parseRange(a.text(1))));
}

ZEL_PROCEDURE(wsChamferXCoordinates, openChartRangeForm, "") { cxc::openChartRangeForm(); }
ZEL_PROCEDURE(wsChamferXCoordinates, fitGearChartToData, "") { cxc::fitGearChartToData(); }
ZEL_PROCEDURE(wsChamferXCoordinates, emptyMacro, "") { cxc::emptyMacro(); }
