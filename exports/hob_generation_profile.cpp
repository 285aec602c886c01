// Entries of the hob-generation drawing of the gear/hob sheet (HobGenerationProfile).
#include "exports/entry.hpp"
#include "paths/deburr_semitop/hob_generation_profile.hpp"

namespace hgp = zel::paths::HobGenerationProfile;

// Each entry takes no arguments and returns nothing. It only calls the hgp function of the same
// name, so this file imposes no order on reading, clearing, writing and drawing; that is left to
// whoever calls these entries.
ZEL_PROCEDURE(HobGenerationProfile, runHobGeneration, "") { hgp::runHobGeneration(); }
ZEL_PROCEDURE(HobGenerationProfile, refreshMeasurementColumns, "") { hgp::refreshMeasurementColumns(); }
ZEL_PROCEDURE(HobGenerationProfile, readHobSheetGear, "") { hgp::readHobSheetGear(); }
ZEL_PROCEDURE(HobGenerationProfile, readHobSheetHob, "") { hgp::readHobSheetHob(); }
ZEL_PROCEDURE(HobGenerationProfile, clearHobPlotData, "") { hgp::clearHobPlotData(); }
ZEL_PROCEDURE(HobGenerationProfile, writeMeasurementColumns, "") { hgp::writeMeasurementColumns(); }
ZEL_PROCEDURE(HobGenerationProfile, drawHobGeneration, "") { hgp::drawHobGeneration(); }
