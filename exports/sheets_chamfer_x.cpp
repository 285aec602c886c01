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
    return zel::core::Variant::boolean(
        cxs::isIntersecting(zel::wb::parseRange(a.text(0)), zel::wb::parseRange(a.text(1))));
}

ZEL_PROCEDURE(wsChamferXCoordinates, openChartRangeForm, "") { cxc::openChartRangeForm(); }
ZEL_PROCEDURE(wsChamferXCoordinates, fitGearChartToData, "") { cxc::fitGearChartToData(); }
ZEL_PROCEDURE(wsChamferXCoordinates, emptyMacro, "") { cxc::emptyMacro(); }

// The sheet buttons that run these entries (the default workbook's controls of these names).
ZEL_EVENT(wsChamferXCoordinates, openChartRangeForm, "wsChamferXCoordinates", "CommandButton_openChartRangeForm",
          "Click", nullptr);
ZEL_EVENT(wsChamferXCoordinates, fitGearChartToData, "wsChamferXCoordinates", "CommandButton_fitGearChartToData",
          "Click", nullptr);
ZEL_EVENT(wsChamferX, swapFlankValues, "wsChamferX", "CommandButton_swapFlankValues", "Click", nullptr);
ZEL_EVENT(wsChamferX, openChartRangeForm1, "wsChamferX", "CommandButton_openChartRangeForm1", "Click", nullptr);
ZEL_EVENT(wsChamferX, openChartRangeForm2, "wsChamferX", "CommandButton_openChartRangeForm2", "Click", nullptr);
ZEL_EVENT(wsChamferX, fitGearChart1, "wsChamferX", "CommandButton_fitGearChart1", "Click", nullptr);
ZEL_EVENT(wsChamferX, fitGearChart2, "wsChamferX", "CommandButton_fitGearChart2", "Click", nullptr);
ZEL_EVENT(wsChamferX, toggleChartSeries, "wsChamferX", "CommandButton_toggleChartSeries", "Click", nullptr);
ZEL_EVENT(wsChamferX, openSectionStepForm, "wsChamferX", "CommandButton_openSectionStepForm", "Click", nullptr);
ZEL_EVENT(wsChamferX, openPathVisibilityForm, "wsChamferX", "CommandButton_openPathVisibilityForm", "Click", nullptr);
ZEL_EVENT(wsChamferX, unprotectHobGenerationData, "wsChamferX", "CommandButton_unprotectHobGenerationData", "Click",
          nullptr);
ZEL_EVENT(wsChamferX, eventsOn, "wsChamferX", "CommandButton_eventsOn", "Click", nullptr);
ZEL_EVENT(wsChamferX, emptyMacro, "wsChamferX", "OptionButton_L", "Click", nullptr);
ZEL_EVENT(wsChamferX, emptyMacro, "wsChamferX", "OptionButton_R", "Click", nullptr);
ZEL_EVENT(wsChamferXCoordinates, emptyMacro, "wsChamferXCoordinates", "CommandButton_emptyMacro", "Click", nullptr);
