// wsGearDataConversion: the module of the gear-data conversion sheet. Its formulas turn other gear
// data into the normal module, pressure angle and helix angle; its buttons copy them into the
// gear/hob sheet or close the sheet without copying. The module keeps no state.
#pragma once

namespace zel::sheets::wsGearDataConversion {

// C13, C12, C14 (all read first) into C6, C7, C8 of wsHobGeneration, with events on and the sheet
// protected, so that each write runs the gear/hob sheet's change handler; then this sheet hidden
// and A1 of wsHobGeneration selected. A result that is no number writes nothing.
void applyGearDataConversion();
// The credit block, then back to A1 of wsHobGeneration without copying; this sheet hidden.
void closeGearDataConversion();

}  // namespace zel::sheets::wsGearDataConversion
