// Entries of the sheet module wsGearDataConversion: its two buttons.
#include "exports/entry.hpp"
#include "sheets/gear_data_conversion_sheet.hpp"

namespace gcs = zel::sheets::wsGearDataConversion;

ZEL_PROCEDURE(wsGearDataConversion, applyGearDataConversion, "") { gcs::applyGearDataConversion(); }
ZEL_PROCEDURE(wsGearDataConversion, closeGearDataConversion, "") { gcs::closeGearDataConversion(); }

// The sheet buttons that run these entries (the default workbook's controls of these names).
ZEL_EVENT(wsGearDataConversion, applyGearDataConversion, "wsGearDataConversion",
          "CommandButton_applyGearDataConversion", "Click", nullptr);
ZEL_EVENT(wsGearDataConversion, closeGearDataConversion, "wsGearDataConversion",
          "CommandButton_closeGearDataConversion", "Click", nullptr);
