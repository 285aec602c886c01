// Entries of the sheet module wsThicknessConversion: its change event, its buttons, the recovery
// of the event switch and the range test.
#include "exports/entry.hpp"
#include "sheets/thickness_conversion_sheet.hpp"

namespace tcs = zel::sheets::wsThicknessConversion;

// The changed range reaches the handler as its A1 address.
ZEL_PROCEDURE(wsThicknessConversion, onThicknessConversionChange, "target") {
    tcs::onThicknessConversionChange(a.text(0));
}
ZEL_EVENT(wsThicknessConversion, onThicknessConversionChange, "wsThicknessConversion", "", "Change", nullptr);

ZEL_PROCEDURE(wsThicknessConversion, reflectThicknessToHobGeneration, "") { tcs::reflectThicknessToHobGeneration(); }
ZEL_PROCEDURE(wsThicknessConversion, returnFromThicknessConversion, "") { tcs::returnFromThicknessConversion(); }
ZEL_PROCEDURE(wsThicknessConversion, eventsOn, "") { tcs::eventsOn(); }
// The two ranges as A1 addresses.
ZEL_FUNCTION(wsThicknessConversion, isIntersecting, "a, b") {
    return zel::core::Variant::boolean(tcs::isIntersecting(a.text(0), a.text(1)));
}

// The sheet buttons that run these entries (the default workbook's controls of these names).
ZEL_EVENT(wsThicknessConversion, reflectThicknessToHobGeneration, "wsThicknessConversion",
          "CommandButton_reflectThicknessToHobGeneration", "Click", nullptr);
ZEL_EVENT(wsThicknessConversion, returnFromThicknessConversion, "wsThicknessConversion",
          "CommandButton_returnFromThicknessConversion", "Click", nullptr);
