// Entries of the sheet module wsGearDataConversion: its two buttons.
#include "exports/entry.hpp"
#include "sheets/gear_data_conversion_sheet.hpp"

namespace gcs = zel::sheets::wsGearDataConversion;

ZEL_PROCEDURE(wsGearDataConversion, applyGearDataConversion, "") { gcs::applyGearDataConversion(); }
ZEL_PROCEDURE(wsGearDataConversion, closeGearDataConversion, "") { gcs::closeGearDataConversion(); }
