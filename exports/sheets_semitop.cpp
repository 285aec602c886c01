// Entries of the modules of the semitopping's input sheet (wsSemitopGeneration: its change
// handler, bound to the sheet's Change, and its chart buttons) and of its coordinate sheet
// (wsSemitopCoordinates: chart buttons).
#include "exports/entry.hpp"
#include "host/workbook.hpp"
#include "sheets/semitop_sheets.hpp"

namespace sgs = zel::sheets::wsSemitopGeneration;
namespace scs = zel::sheets::wsSemitopCoordinates;

// The changed range reaches the handler as its A1 address.
ZEL_PROCEDURE(wsSemitopGeneration, onSemitopGenerationChange, "target") {
    sgs::onSemitopGenerationChange(zel::wb::parseRange(a.text(0)));
}
ZEL_EVENT(wsSemitopGeneration, onSemitopGenerationChange, "wsSemitopGeneration", "", "Change", nullptr);

ZEL_PROCEDURE(wsSemitopGeneration, toggleChartSeries, "") { sgs::toggleChartSeries(); }
ZEL_PROCEDURE(wsSemitopGeneration, openChartRangeForm, "") { sgs::openChartRangeForm(); }
ZEL_PROCEDURE(wsSemitopGeneration, fitGearChart, "") { sgs::fitGearChart(); }

ZEL_PROCEDURE(wsSemitopCoordinates, openChartRangeForm, "") { scs::openChartRangeForm(); }
ZEL_PROCEDURE(wsSemitopCoordinates, fitGearChartToData, "") { scs::fitGearChartToData(); }

// The sheet buttons that run these entries (the default workbook's controls of these names).
ZEL_EVENT(wsSemitopGeneration, toggleChartSeries, "wsSemitopGeneration", "CommandButton_toggleChartSeries", "Click",
          nullptr);
ZEL_EVENT(wsSemitopGeneration, openChartRangeForm, "wsSemitopGeneration", "CommandButton_openChartRangeForm", "Click",
          nullptr);
ZEL_EVENT(wsSemitopGeneration, fitGearChart, "wsSemitopGeneration", "CommandButton_fitGearChart", "Click", nullptr);
ZEL_EVENT(wsSemitopCoordinates, openChartRangeForm, "wsSemitopCoordinates", "CommandButton_openChartRangeForm", "Click",
          nullptr);
ZEL_EVENT(wsSemitopCoordinates, fitGearChartToData, "wsSemitopCoordinates", "CommandButton_fitGearChartToData", "Click",
          nullptr);
