// wsGearDataConversion: the gear-data conversion sheet.
#pragma once

#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::gear_data_conversion {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsGearDataConversion];

}  // namespace zel::layout::gear_data_conversion
