// SheetUtilities: the axis scales of a chart on the active sheet, the credit block written onto
// sheets (with its four fixed placements) and the switch that turns the host's events back on.
#pragma once

#include <cstdint>

#include "host/workbook.hpp"

namespace zel::formulas::SheetUtilities {

// Minimum, maximum and one common major unit (1, 2 or 5, chosen by the y span) of both axes of
// chart number `index` of the active sheet. The active sheet ends protected.
void scaleChartAxes(int16_t index, int32_t yMin, int32_t yMax, int32_t xMin, int32_t xMax);

// The credit line in the merged row `row`, columns c1..c2; below it the label in c1..c3 - 1 and
// the link in c3..c2. Protection is lifted and restored on the active sheet.
void writeCreditBlock(wb::Sheet sheet, int16_t c1, int16_t row, int16_t c2, int16_t c3);
void writeConversionSheetCredit();  // wsGearDataConversion, D18:G18
void writeGearSheetCredit();        // wsHobGeneration, C31:F31
void writeProfileCheckCredit();     // wsHobProfileCheck, M27:Q27
void writeThicknessSheetCredit();   // wsThicknessConversion, I20:L20

void eventsOn();

}  // namespace zel::formulas::SheetUtilities
