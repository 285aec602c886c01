/*
 * Keeps the module state: one shared connection, one recordset and the SQL to run. openSettingsDb
 * and openDataDb read a path from the menu sheet and replace the connection. executeSql and
 * openRecordsetSql run the stored SQL. closeDb lets go of both objects on success, release on
 * failure. Each failure function releases before any message box, so the file is free while the
 * message shows. fail ends in a ToldError, so outer handlers stay silent.
 */
#include "db/database_connection.hpp"

#include "core/registry.hpp"
#include "db/db_tables.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/menu.hpp"

namespace zel::db::DatabaseConnection {

namespace {

core::ModuleState<DatabaseConnectionState> moduleState("DatabaseConnection");

void openDb(std::string_view pathCell, bool withRecordset) {
    auto& st = *moduleState;
    std::string path = wb::sheet(layout::menu::kCodeName).text(pathCell);
    // The connection held before is released, and with it its file.
    st.dbConnection.reset();
    st.dbConnection = std::make_shared<wb::DbConnection>();
    // Without withRecordset, a recordset left from before stays in the state.
    if (withRecordset) st.dbRecordset = std::make_shared<wb::DbRecordset>();
    // If the open throws, the new connection stays in the state unopened; release checks isOpen
    // before it closes.
    st.dbConnection->open(path);
}

}  // namespace

DatabaseConnectionState& state() { return *moduleState; }

const std::string& sqlText() { return moduleState->sql.text(); }

void setSql(wb::Sql sql) { moduleState->sql = std::move(sql); }

void openSettingsDb(bool withRecordset) { openDb(layout::menu::kSettingsDbPath, withRecordset); }

void openDataDb(bool withRecordset) { openDb(layout::menu::kJobDbPath, withRecordset); }

void closeDb(bool withRecordset) {
    auto& st = *moduleState;
    // The recordset is closed before the connection it was opened on; a missing object raises
    // error 91 from its accessor.
    if (withRecordset) recordset().close();
    connection().close();
    st.dbRecordset.reset();
    st.dbConnection.reset();
}

wb::DbConnection& connection() {
    if (!moduleState->dbConnection) core::raise(core::kErrObjectNotSet);
    return *moduleState->dbConnection;
}

wb::DbRecordset& recordset() {
    if (!moduleState->dbRecordset) core::raise(core::kErrObjectNotSet);
    return *moduleState->dbRecordset;
}

void executeSql() {
    // The statement is copied: a nested operation may replace the module's SQL while it runs.
    wb::Sql sql = moduleState->sql;
    connection().execute(sql);
}

void openRecordsetSql() {
    wb::Sql sql = moduleState->sql;
    // The local shared_ptr copies keep both objects alive for the open, even if a nested operation
    // resets the module's pointers meanwhile.
    auto rs = moduleState->dbRecordset;
    auto cn = moduleState->dbConnection;
    if (!rs || !cn) core::raise(core::kErrObjectNotSet);
    rs->open(sql, *cn);
}

// A connection that holds no transaction (the failure came before BeginTrans, or a nested
// operation closed it) is only closed; one whose rollback fails is released, which lets go of
// the file all the same.
void release() noexcept {
    auto& st = *moduleState;
    // Each step has its own catch, so a failed rollback still lets the close and both resets run.
    try {
        if (st.dbConnection && st.dbConnection->inTransaction()) st.dbConnection->rollbackTrans();
    } catch (...) {}
    try {
        if (st.dbConnection && st.dbConnection->isOpen()) st.dbConnection->close();
    } catch (...) {}
    st.dbRecordset.reset();
    st.dbConnection.reset();
}

std::string causeOf(const core::RuntimeError& e) {
    // A file held by another program gets the kFileInUse line before the provider's description.
    if (e.number() == wb::kErrDbInUse) return wb::lines({kFileInUse, e.description()});
    return e.description();
}

void tell(std::string_view what, const core::RuntimeError& e) {
    release();
    wb::refuse({what, causeOf(e), kStopProcessing}, host::kOkOnly | host::kCritical);
    wb::debugPrint(e.description());
}

void fail(std::string_view what, const core::RuntimeError& e) {
    release();
    // A ToldError has been shown already, so only the first failure shows a message; either way it
    // leaves as a ToldError.
    if (dynamic_cast<const ToldError*>(&e) == nullptr) tell(what, e);
    throw ToldError(e);
}

void handleDbError(const core::RuntimeError& e) {
    release();
    std::string description = e.description();
    // release does not touch sql, so the failing statement is still there to print.
    std::string text = sqlText();
    wb::refuse({description});
    wb::debugPrint(description);
    wb::debugPrint(text);
}

void handleJobSaveError(const core::RuntimeError& e) {
    release();
    std::string description = e.description();
    wb::refuse({kJobSaveFaultMessage});
    wb::refuse({description});
    wb::debugPrint(description);
}

bool settingsRecordStored(std::string_view table, std::string_view field, std::string_view value) {
    checkTableField(table, field);
    // If anything below throws, the guard releases the shared connection; on the normal path
    // closeDb has already cleared it.
    ReleaseOnError releaseOnError;
    openSettingsDb(true);
    wb::Sql sql;
    // Table and field go in as raw text, which is why checkTableField runs first; only the value
    // is quoted.
    sql.raw("SELECT * FROM ").raw(table).raw(" WHERE ").raw(field).raw(" = ").quoted(value).raw(";");
    setSql(std::move(sql));
    openRecordsetSql();
    // An empty result has both BOF and EOF true; a single row makes at least one of them false.
    const bool stored = !(recordset().bof() && recordset().eof());
    closeDb(true);
    return stored;
}

}  // namespace zel::db::DatabaseConnection
