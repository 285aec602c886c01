// DatabaseSetup: the two tables the system creates (POST_PROGRAM_ZEL in the settings database,
// ALL_DATA_ZEL in the job database), each only when it is not there yet, and two existence
// checks, one for a table and one for a row.
#pragma once

#include <string_view>

namespace zel::db::DatabaseSetup {

// The CREATE statements, as the debug output shows them.
extern const char* const kCreatePostTable;
extern const char* const kCreateJobTable;

// True when the database of `kind` ("POST": settings, "DATA": jobs; exact, with case) holds an
// ordinary table named exactly `tableName`. Uses a connection of its own, not the shared one;
// any other kind has no file and fails at the open.
bool tableExists(std::string_view kind, std::string_view tableName);
// True, after a message, when a row of `tableName` in the settings database has `value` in
// `fieldName`. The table and field must be a known pair (run-time error 5 otherwise).
bool recordExists(std::string_view tableName, std::string_view fieldName, std::string_view value);
void createPostTable();
void createJobTable();

}  // namespace zel::db::DatabaseSetup
