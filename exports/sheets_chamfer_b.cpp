// Entries of the modules of the ball-end-mill deburring's input sheet (wsChamferB: its change
// handler, bound to the sheet's Change, its chart buttons, the range test and the recovery of the
// event switch) and of its coordinate sheet (wsChamferBCoordinates: chart buttons).
#include "exports/entry.hpp"
#include "host/workbook.hpp"
#include "sheets/chamfer_b_sheet.hpp"

namespace cbs = zel::sheets::wsChamferB;
namespace cbc = zel::sheets::wsChamferBCoordinates;

// The changed range reaches the handler as its A1 address.
ZEL_PROCEDURE(wsChamferB, onChamferSheetChange, "target") { cbs::onChamferSheetChange(zel::wb::parseRange(a.text(0))); }
ZEL_EVENT(wsChamferB, onChamferSheetChange, "wsChamferB", "", "Change", nullptr);

ZEL_PROCEDURE(wsChamferB, toggleChartSeries, "") { cbs::toggleChartSeries(); }
ZEL_PROCEDURE(wsChamferB, openChartRangeForm, "") { cbs::openChartRangeForm(); }
ZEL_PROCEDURE(wsChamferB, fitGearChart, "") { cbs::fitGearChart(); }
ZEL_PROCEDURE(wsChamferB, eventsOn, "") { cbs::eventsOn(); }
// Two addresses of the sheet (A1 texts); a bad address is run-time error 1004.
ZEL_FUNCTION(wsChamferB, isIntersecting, "a, b") {
    return zel::core::Variant::boolean(
        cbs::isIntersecting(zel::wb::parseRange(a.text(0)), zel::wb::parseRange(a.text(1))));
}

ZEL_PROCEDURE(wsChamferBCoordinates, openChartRangeForm, "") { cbc::openChartRangeForm(); }
ZEL_PROCEDURE(wsChamferBCoordinates, fitGearChartToData, "") { cbc::fitGearChartToData(); }

// The sheet buttons that run these entries (the default workbook's controls of these names).
ZEL_EVENT(wsChamferB, toggleChartSeries, "wsChamferB", "CommandButton_toggleChartSeries", "Click", nullptr);
ZEL_EVENT(wsChamferB, openChartRangeForm, "wsChamferB", "CommandButton_openChartRangeForm", "Click", nullptr);
ZEL_EVENT(wsChamferB, fitGearChart, "wsChamferB", "CommandButton_fitGearChart", "Click", nullptr);
ZEL_EVENT(wsChamferBCoordinates, openChartRangeForm, "wsChamferBCoordinates", "CommandButton_openChartRangeForm",
          "Click", nullptr);
ZEL_EVENT(wsChamferBCoordinates, fitGearChartToData, "wsChamferBCoordinates", "CommandButton_fitGearChartToData",
          "Click", nullptr);
