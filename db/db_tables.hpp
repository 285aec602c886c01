// The tables of the two databases and their columns, as the workbook's code names them. A table
// or field name that reaches a statement from outside (an exported entry's argument) must be one
// of these pairs; the name then goes into the statement as its caller spelt it.
#pragma once

#include <string_view>

namespace zel::db {

inline constexpr std::string_view kPostTable = "POST_PROGRAM_ZEL";
inline constexpr std::string_view kJobTable = "ALL_DATA_ZEL";
inline constexpr std::string_view kEndMillTable = "ENDMIL";
inline constexpr std::string_view kSiblingJobTable = "ALL_DATA";

// True when `table` is a known table and `field` one of its columns; both compared without
// regard to ASCII case, as the database compares them.
bool isKnownField(std::string_view table, std::string_view field) noexcept;
// Run-time error 5 unless isKnownField.
void checkTableField(std::string_view table, std::string_view field);

}  // namespace zel::db
