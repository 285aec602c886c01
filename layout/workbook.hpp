// What holds for every sheet of the workbook alike.
#pragma once

#include <string_view>

namespace zel::layout {

// The cell a procedure selects when it hands a sheet to the user.
inline constexpr std::string_view kHomeCell = "A1";

}  // namespace zel::layout
