// Entries of the sheet module wsHobGeneration: its change event and its buttons.
#include "exports/entry.hpp"
#include "sheets/hob_generation_sheet.hpp"

namespace hgs = zel::sheets::wsHobGeneration;

// The changed range reaches the handler as its A1 address.
ZEL_PROCEDURE(wsHobGeneration, onHobGenerationChange, "target") { hgs::onHobGenerationChange(a.text(0)); }
// The binding has an empty control name and the Change event. Unlike the chamfer sheets, the
// address text is passed on without zel::wb::parseRange, so reading it is left to
// onHobGenerationChange.
ZEL_EVENT(wsHobGeneration, onHobGenerationChange, "wsHobGeneration", "", "Change", nullptr);

// All thirteen button entries take no arguments and only forward to the wsHobGeneration function
// of the same name.
ZEL_PROCEDURE(wsHobGeneration, takeSuggestedHobValues, "") { hgs::takeSuggestedHobValues(); }
ZEL_PROCEDURE(wsHobGeneration, copyToHobProfileCheck, "") { hgs::copyToHobProfileCheck(); }
ZEL_PROCEDURE(wsHobGeneration, openGearDataConversion, "") { hgs::openGearDataConversion(); }
ZEL_PROCEDURE(wsHobGeneration, openThicknessConversion, "") { hgs::openThicknessConversion(); }
ZEL_PROCEDURE(wsHobGeneration, openHobProfileForm, "") { hgs::openHobProfileForm(); }
ZEL_PROCEDURE(wsHobGeneration, openCuttingThicknessForm, "") { hgs::openCuttingThicknessForm(); }
ZEL_PROCEDURE(wsHobGeneration, openChartRangeForm, "") { hgs::openChartRangeForm(); }
ZEL_PROCEDURE(wsHobGeneration, refreshHobMeasurement, "") { hgs::refreshHobMeasurement(); }
ZEL_PROCEDURE(wsHobGeneration, fitGearChart, "") { hgs::fitGearChart(); }
// switchRackAndProfileSeries, switchSeriesGroups and toggleChartSeries are three distinct
// functions, each with its own entry.
ZEL_PROCEDURE(wsHobGeneration, switchRackAndProfileSeries, "") { hgs::switchRackAndProfileSeries(); }
ZEL_PROCEDURE(wsHobGeneration, switchSeriesGroups, "") { hgs::switchSeriesGroups(); }
ZEL_PROCEDURE(wsHobGeneration, toggleChartSeries, "") { hgs::toggleChartSeries(); }
// wsChamferX has an entry with the same name, but that entry calls its own sheet module's
// function, not this one.
ZEL_PROCEDURE(wsHobGeneration, unprotectHobGenerationData, "") { hgs::unprotectHobGenerationData(); }
// The two ranges as A1 addresses.
ZEL_FUNCTION(wsHobGeneration, isIntersecting, "a, b") {
    // Both texts reach isIntersecting as they are, with no parseRange step, so turning them into
    // ranges is that function's work.
    return zel::core::Variant::boolean(hgs::isIntersecting(a.text(0), a.text(1)));
}

// The sheet buttons that run these entries (the default workbook's controls of these names).
ZEL_EVENT(wsHobGeneration, takeSuggestedHobValues, "wsHobGeneration", "CommandButton_takeSuggestedHobValues", "Click",
          nullptr);
// Each binding names its control by text as CommandButton_ plus the entry's name. Renaming an
// entry here therefore means the workbook control must carry the matching new name.
ZEL_EVENT(wsHobGeneration, copyToHobProfileCheck, "wsHobGeneration", "CommandButton_copyToHobProfileCheck", "Click",
          nullptr);
ZEL_EVENT(wsHobGeneration, openGearDataConversion, "wsHobGeneration", "CommandButton_openGearDataConversion", "Click",
          nullptr);
ZEL_EVENT(wsHobGeneration, openThicknessConversion, "wsHobGeneration", "CommandButton_openThicknessConversion", "Click",
          nullptr);
ZEL_EVENT(wsHobGeneration, openHobProfileForm, "wsHobGeneration", "CommandButton_openHobProfileForm", "Click", nullptr);
ZEL_EVENT(wsHobGeneration, openCuttingThicknessForm, "wsHobGeneration", "CommandButton_openCuttingThicknessForm",
          "Click", nullptr);
ZEL_EVENT(wsHobGeneration, openChartRangeForm, "wsHobGeneration", "CommandButton_openChartRangeForm", "Click", nullptr);
// Like every binding in this file, the last argument is nullptr, so the Click runs the entry with
// no argument.
ZEL_EVENT(wsHobGeneration, refreshHobMeasurement, "wsHobGeneration", "CommandButton_refreshHobMeasurement", "Click",
          nullptr);
ZEL_EVENT(wsHobGeneration, fitGearChart, "wsHobGeneration", "CommandButton_fitGearChart", "Click", nullptr);
ZEL_EVENT(wsHobGeneration, switchRackAndProfileSeries, "wsHobGeneration", "CommandButton_switchRackAndProfileSeries",
          "Click", nullptr);
ZEL_EVENT(wsHobGeneration, switchSeriesGroups, "wsHobGeneration", "CommandButton_switchSeriesGroups", "Click", nullptr);
ZEL_EVENT(wsHobGeneration, toggleChartSeries, "wsHobGeneration", "CommandButton_toggleChartSeries", "Click", nullptr);
ZEL_EVENT(wsHobGeneration, unprotectHobGenerationData, "wsHobGeneration", "CommandButton_unprotectHobGenerationData",
          "Click", nullptr);
// A second control, CommandButton_obdOnOff, also runs switchSeriesGroups, so that entry has two
// buttons on this sheet. Changing what it does changes both buttons.
ZEL_EVENT(wsHobGeneration, switchSeriesGroups, "wsHobGeneration", "CommandButton_obdOnOff", "Click", nullptr);
