// wsThicknessConversion: the tooth-thickness conversion sheet. F20 holds the kind it converts.
#pragma once

#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::thickness_conversion {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsThicknessConversion];

inline constexpr std::string_view kThicknessKind = "F20";  // text, a kind of wsHobGeneration C9

}  // namespace zel::layout::thickness_conversion
