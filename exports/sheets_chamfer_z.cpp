// Entries of the modules of the axial-approach chamfer's input sheet (wsChamferZ: its change
// handler, bound to the sheet's Change, its chart buttons, the range test and the recovery of the
// event switch) and of its coordinate sheet (wsChamferZCoordinates: chart buttons).
#include "exports/entry.hpp"
#include "host/workbook.hpp"
#include "sheets/chamfer_z_sheet.hpp"

namespace czs = zel::sheets::wsChamferZ;
namespace czc = zel::sheets::wsChamferZCoordinates;

// The changed range reaches the handler as its A1 address.
ZEL_PROCEDURE(wsChamferZ, onChamferSheetChange, "target") { czs::onChamferSheetChange(zel::wb::parseRange(a.text(0))); }
ZEL_EVENT(wsChamferZ, onChamferSheetChange, "wsChamferZ", "", "Change", nullptr);

ZEL_PROCEDURE(wsChamferZ, toggleChartSeries, "") { czs::toggleChartSeries(); }
ZEL_PROCEDURE(wsChamferZ, openChartRangeForm, "") { czs::openChartRangeForm(); }
ZEL_PROCEDURE(wsChamferZ, fitGearChart, "") { czs::fitGearChart(); }
ZEL_PROCEDURE(wsChamferZ, eventsOn, "") { czs::eventsOn(); }
// Two addresses of the sheet (A1 texts); a bad address is run-time error 1004.
ZEL_FUNCTION(wsChamferZ, isIntersecting, "a, b") {
    return zel::core::Variant::boolean(
        czs::isIntersecting(zel::wb::parseRange(a.text(0)), zel::wb::parseRange(a.text(1))));
}

ZEL_PROCEDURE(wsChamferZCoordinates, openChartRangeForm, "") { czc::openChartRangeForm(); }
ZEL_PROCEDURE(wsChamferZCoordinates, fitGearChartToData, "") { czc::fitGearChartToData(); }

// The sheet buttons that run these entries (the default workbook's controls of these names).
ZEL_EVENT(wsChamferZ, toggleChartSeries, "wsChamferZ", "CommandButton_toggleChartSeries", "Click", nullptr);
ZEL_EVENT(wsChamferZ, openChartRangeForm, "wsChamferZ", "CommandButton_openChartRangeForm", "Click", nullptr);
ZEL_EVENT(wsChamferZ, fitGearChart, "wsChamferZ", "CommandButton_fitGearChart", "Click", nullptr);
ZEL_EVENT(wsChamferZCoordinates, openChartRangeForm, "wsChamferZCoordinates", "CommandButton_openChartRangeForm",
          "Click", nullptr);
ZEL_EVENT(wsChamferZCoordinates, fitGearChartToData, "wsChamferZCoordinates", "CommandButton_fitGearChartToData",
          "Click", nullptr);
