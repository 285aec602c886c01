// zelcore — the code names of the workbook's documents, by their number in the catalogue
// order (ZEL_DOC_* of zelcore.h; index 0 is unused).
#ifndef ZELCORE_DOCUMENTS_HPP
#define ZELCORE_DOCUMENTS_HPP

#include <array>
#include <string_view>

#include "zelcore/zelcore.h"

namespace zel {

// clang-format off
inline constexpr std::array<std::string_view, ZEL_DOC_COUNT + 1> kDocumentCodeNames = {
    "",
    "wsAuxiliaryA", "wsAuxiliaryB", "ThisWorkbook", "wsChamferB", "wsChamferBCoordinates",
    "wsChamferBPlotData", "wsChamferX", "wsChamferXCoordinates", "wsChamferXPlotData", "wsChamferZ",
    "wsChamferZCoordinates", "wsChamferZPlotData", "wsAuxiliaryC", "wsSavedDataList", "wsPostSettings",
    "wsGearDataConversion", "wsHobGeneration", "wsHobProfileCheck", "wsHobGenerationData",
    "wsThicknessConversion", "wsMainNcProgram", "wsMenu", "wsMakeProgram", "wsAuxiliaryD",
    "wsSemitopCoordinates", "wsSemitopGeneration", "wsSemitopPlotData"};
// clang-format on

}  // namespace zel

#endif
