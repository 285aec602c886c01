// The menu sheet (wsMenu): the cells other modules read.
#pragma once

#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::menu {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsMenu];
// Path of the settings database (end mills, post-processor settings).
inline constexpr std::string_view kSettingsDbPath = "K24";
// Path of the job database (saved jobs).
inline constexpr std::string_view kJobDbPath = "K27";
// The work folder last chosen.
inline constexpr std::string_view kWorkFolder = "R24";

}  // namespace zel::layout::menu
