// DatabaseConnection: the one connection, recordset and SQL text through which every database
// operation reaches the settings database (path in K24 of wsMenu) and the job database (K27),
// their opening and closing, and the forms of the database error handler.
//
// Each operation opens its database at its start and closes it at its end. A statement is first
// stored as the module's SQL (`sqlText()` is the text the workbook's code builds, shown by the
// handlers and the debug output) and run from there in its prepared form with bound values.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "host/database.hpp"

namespace zel::db::DatabaseConnection {

struct DatabaseConnectionState {
    std::shared_ptr<wb::DbConnection> dbConnection;
    std::shared_ptr<wb::DbRecordset> dbRecordset;
    wb::Sql sql;               // the statement run next (its text is sqlText)
    std::string workFolder;    // the folder last chosen with the work-folder choice
    double selectedDate = 0;   // the date picked in the calendar form (a date serial)
    bool dateChosen = false;
};

DatabaseConnectionState& state();

const std::string& sqlText();
void setSql(wb::Sql sql);

// New connection (and with withRecordset a new recordset), then the open of the file whose path
// stands in the menu cell. The previous connection is released (its file closed) first.
void openSettingsDb(bool withRecordset);
void openDataDb(bool withRecordset);
// Closes the recordset (with withRecordset) and the connection, then releases both.
void closeDb(bool withRecordset);

// The shared objects; run-time error 91 when none is held.
wb::DbConnection& connection();
wb::DbRecordset& recordset();
// Runs the module's SQL: a change on the connection, a query into the recordset.
void executeSql();
void openRecordsetSql();

// True when the settings database holds a row whose `field` of `table` equals `value` (the value
// bound, the names checked against the known tables first: error 5 for another name). Opens the
// settings database with a recordset, queries, and closes it again.
bool settingsRecordStored(std::string_view table, std::string_view field, std::string_view value);

// The database error handler of the settings-database changes: rollback, closeDb(False), the
// description in a message box, then the description and sqlText as two debug lines.
void handleChangeError(const core::RuntimeError& e);
// The handler of the end-mill lists and filter: message box and the two debug lines; no
// rollback, no close.
void handleListError(const core::RuntimeError& e);
// The handler of the job save: rollback, closeDb(False), the request to report the fault, the
// description in a second message box, the description as one debug line.
void handleJobSaveError(const core::RuntimeError& e);

inline constexpr const char* kJobSaveFaultMessage = "エラーが発生しましたHarunへ不具合内容を連絡してください";

}  // namespace zel::db::DatabaseConnection
