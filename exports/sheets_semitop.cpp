// Entries of the modules of the semitopping's input sheet (wsSemitopGeneration) and of its
// coordinate sheet (wsSemitopCoordinates): their chart buttons.
#include "exports/entry.hpp"
#include "sheets/semitop_sheets.hpp"

namespace sgs = zel::sheets::wsSemitopGeneration;
namespace scs = zel::sheets::wsSemitopCoordinates;

ZEL_PROCEDURE(wsSemitopGeneration, toggleChartSeries, "") { sgs::toggleChartSeries(); }
ZEL_PROCEDURE(wsSemitopGeneration, openChartRangeForm, "") { sgs::openChartRangeForm(); }
ZEL_PROCEDURE(wsSemitopGeneration, fitGearChart, "") { sgs::fitGearChart(); }

ZEL_PROCEDURE(wsSemitopCoordinates, openChartRangeForm, "") { scs::openChartRangeForm(); }
ZEL_PROCEDURE(wsSemitopCoordinates, fitGearChartToData, "") { scs::fitGearChartToData(); }
