// wsHobProfileCheck: the hob profile check sheet. Its inputs D5 to D17 take the module, the
// pressure angle and the eleven hob cells of the gear/hob sheet.
#pragma once

#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::hob_profile_check {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsHobProfileCheck];

inline constexpr std::string_view kNormalModule = "D5";
inline constexpr std::string_view kPressureAngle = "D6";
// D7 to D17: the hob cells C19 to C29 of wsHobGeneration, in their order.
inline constexpr int64_t kHobFirstRow = 7;
inline constexpr int64_t kInputColumn = 4;  // D

}  // namespace zel::layout::hob_profile_check
