// wsThicknessConversion: the module of the tooth-thickness conversion sheet. Its change handler
// keeps the labels of the entered value's rows in step with the kind in C12 and rewrites the
// sheet's credit block; its buttons copy the value converted to the gear sheet's kind (F20) back
// into wsHobGeneration C9:C12, or return without copying. The module keeps no state.
#pragma once

#include <string_view>

#include "layout/hob_generation.hpp"

namespace zel::sheets::wsThicknessConversion {

// The sheet's change handler: events off, the active sheet unprotected, the rows relabelled when
// C12 is among the changed cells, the credit block written (on every change), the active sheet
// protected, events on. A run-time error on the way leaves events off (eventsOn is the way back).
void onThicknessConversionChange(std::string_view target);
// B13 and B14 and the fill, font and diagonal line of C14 and B14 by the kind entered in C12; an
// unknown kind (the arc thickness among them) changes nothing.
void relabelConversionRows(layout::hob_generation::ThicknessKind kind);
// With calculation manual and events off: F20 into wsHobGeneration C9, the gear sheet relabelled
// and its value cells C10, C11 (and C12 for the over-ball and span kinds) taken from the
// converted values as they stood; this sheet hidden; one recalculation, calculation automatic;
// A1 of wsHobGeneration selected, the sheet protected, events on. An unknown kind in F20 copies
// nothing and relabels nothing.
void reflectThicknessToHobGeneration();
// The credit block, then back to A1 of wsHobGeneration without copying; this sheet hidden.
void returnFromThicknessConversion();
// Switches the application's events on, nothing else.
void eventsOn();
// True when the two ranges (A1 addresses) share a cell.
bool isIntersecting(std::string_view a, std::string_view b);

}  // namespace zel::sheets::wsThicknessConversion
