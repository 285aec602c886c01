// wsSavedDataList: the list of saved data; the chamfer modules show and select it after a run.
#pragma once

#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::saved_data_list {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsSavedDataList];

}  // namespace zel::layout::saved_data_list
