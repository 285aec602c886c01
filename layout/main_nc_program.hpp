// The main NC program sheet wsMainNcProgram: one program line per cell of column B.
#pragma once

#include <cstdint>

namespace zel::layout::main_nc_program {

inline constexpr const char* kSheet = "wsMainNcProgram";
// The tab name, by which the file output takes the sheet.
inline constexpr const char* kTabName = "ﾒｲﾝNCﾌﾟﾛｸﾞﾗﾑ";
inline constexpr int64_t kProgramColumn = 2;  // B
inline constexpr int64_t kFirstProgramRow = 3;
// The whole program column, cleared before every run and when no program can be made (the
// range text as the workbook's code gives it, blanks included).
inline constexpr const char* kProgramRange = "B1: B90000 ";

}  // namespace zel::layout::main_nc_program
