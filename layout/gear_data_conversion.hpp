// wsGearDataConversion: the gear-data conversion sheet. Its formulas turn other gear data into the
// normal module, the normal pressure angle and the helix angle that the gear/hob sheet takes.
#pragma once

#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::gear_data_conversion {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsGearDataConversion];

// Results of the sheet's formulas (read only).
inline constexpr std::string_view kNormalPressureAngle = "C12";  // degrees, to wsHobGeneration C7
inline constexpr std::string_view kNormalModule = "C13";         // to wsHobGeneration C6
inline constexpr std::string_view kHelixAngle = "C14";           // degrees, to wsHobGeneration C8

}  // namespace zel::layout::gear_data_conversion
