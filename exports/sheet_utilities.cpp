// Entries of SheetUtilities, GearChartScale and GearChartDataScale: chart axis scaling, credit
// blocks and the events switch.
#include "exports/entry.hpp"
#include "formulas/gear_chart_scale.hpp"
#include "formulas/sheet_utilities.hpp"
#include "host/workbook.hpp"

namespace su = zel::formulas::SheetUtilities;

// The chart index is read with int16 and the four limits with int32, so each limit passes as a
// whole number. The order is yMin, yMax, xMin, xMax, with y before x.
ZEL_PROCEDURE(SheetUtilities, scaleChartAxes, "index, yMin, yMax, xMin, xMax") {
    su::scaleChartAxes(a.int16(0), a.int32(1), a.int32(2), a.int32(3), a.int32(4));
}
// The worksheet object reaches the entry as the sheet's code name.
ZEL_PROCEDURE(SheetUtilities, writeCreditBlock, "sheet, c1, row, c2, c3") {
    // The text is turned into a Sheet before the call. The four positions c1, row, c2 and c3
    // follow as int16, in that order.
    zel::wb::Sheet sheet = zel::wb::sheet(a.text(0));
    su::writeCreditBlock(sheet, a.int16(1), a.int16(2), a.int16(3), a.int16(4));
}
// Unlike writeCreditBlock, these four credit entries take no arguments, so none of them is given a
// sheet or a position.
ZEL_PROCEDURE(SheetUtilities, writeConversionSheetCredit, "") { su::writeConversionSheetCredit(); }
ZEL_PROCEDURE(SheetUtilities, writeGearSheetCredit, "") { su::writeGearSheetCredit(); }
ZEL_PROCEDURE(SheetUtilities, writeProfileCheckCredit, "") { su::writeProfileCheckCredit(); }
ZEL_PROCEDURE(SheetUtilities, writeThicknessSheetCredit, "") { su::writeThicknessSheetCredit(); }
ZEL_PROCEDURE(SheetUtilities, eventsOn, "") { su::eventsOn(); }

// setGearChartScale takes a chart index as int16. The two GearChartDataScale entries below take
// none and differ only in the function they call.
ZEL_PROCEDURE(GearChartScale, setGearChartScale, "index") {
    zel::formulas::GearChartScale::setGearChartScale(a.int16(0));
}
ZEL_PROCEDURE(GearChartDataScale, setGearChartScaleToData, "") {
    zel::formulas::GearChartDataScale::setGearChartScaleToData();
}
ZEL_PROCEDURE(GearChartDataScale, setGearChartScaleWide, "") {
    zel::formulas::GearChartDataScale::setGearChartScaleWide();
}
