// zelwork's part of the user who brings a database file: a new, empty SQLite file that the
// workbook's database paths can name (the library itself never creates a file).
#pragma once

#include <string>

namespace zel::cli {

// Creates an empty database file at path; std::runtime_error when the path exists already or the
// file cannot be made.
void createEmptyDatabase(const std::string& path);

}  // namespace zel::cli
