// wsAuxiliaryA: the cutting-speed and feed check sheet, which the navigation buttons open.
#pragma once

#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::cutting_check {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsAuxiliaryA];
// The tab name by which the navigation reaches the sheet.
inline constexpr std::string_view kTabName = "切削速度・送り量の確認";

}  // namespace zel::layout::cutting_check
