// DatabaseConnection: the one connection, recordset and SQL text through which every database
// operation reaches the settings database (path in K24 of wsMenu) and the job database (K27),
// their opening and closing, and the two forms of the database error handler.
//
// Each operation opens its database at its start and closes it at its end. A statement is first
// stored as the module's SQL (`sqlText()` is the text the workbook's code builds, shown by the
// handlers and the debug output) and run from there in its prepared form with bound values.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "core/messages.hpp"
#include "host/database.hpp"

namespace zel::db::DatabaseConnection {

struct DatabaseConnectionState {
    std::shared_ptr<wb::DbConnection> dbConnection;
    std::shared_ptr<wb::DbRecordset> dbRecordset;
    wb::Sql sql;              // the statement run next (its text is sqlText)
    std::string workFolder;   // the folder last chosen with the work-folder choice
    double selectedDate = 0;  // the date picked in the calendar form (a date serial)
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

// The database error handler of the settings-database changes and of the end-mill lists and
// filter: the connection let go (a transaction still open rolled back first), the description in
// a message box, then the description and sqlText as two debug lines.
void handleDbError(const core::RuntimeError& e);

// ---- failures: the file let go, the user told ----------------------------------------------------

// Lets go of whatever the shared connection holds: an open transaction rolled back, the
// connection closed, connection and recordset released. Never fails.
void release() noexcept;

// Held by an operation while its connection is open: when the scope is left by an error or a
// stop, the shared connection is released, so that no entry leaves a file open.
class ReleaseOnError {
public:
    ReleaseOnError() noexcept : pending_(std::uncaught_exceptions()) {}
    ~ReleaseOnError() {
        if (std::uncaught_exceptions() > pending_) release();
    }
    ReleaseOnError(const ReleaseOnError&) = delete;
    ReleaseOnError& operator=(const ReleaseOnError&) = delete;

private:
    int pending_;
};

// A run-time error whose message the user has seen: an operation further out lets it pass on
// without a second message, and the entry ends through its trap without one.
using core::ToldError;

// The cause of a failure as the messages show it: the provider's description, after a line of
// its own for a file in use by another program.
std::string causeOf(const core::RuntimeError& e);
// Called from a handler of `e`: releases the connection, shows `what` failed, the cause and the
// stop line (OK, critical icon) unless the user has seen it already, writes the description to
// the debug output, and ends the entry with a ToldError.
[[noreturn]] void fail(std::string_view what, const core::RuntimeError& e);
// The message of fail alone, for an operation that reports and then goes on (or returns).
void tell(std::string_view what, const core::RuntimeError& e);

// What the transaction frame does when its open fails: tell the user (the changes of the
// settings database) or pass the error on to a caller that tells it in its own words (the save).
enum class FailedOpen { Tell, PassOn };

inline constexpr const char* kNotOpened = "データベースを開けませんでした。";

// The frame of a change made in one transaction: `open(false)`, BeginTrans, the statements,
// CommitTrans, closeDb(False), then `afterCommit`. A failing open changes nothing; it is told
// (kNotOpened, the cause, the stop line) or passed on as `failedOpen` says. A run-time error (or
// a library exception, taken as error 7) from BeginTrans on goes to `onError` and the result is
// false; true when everything ran.
template <class Statements, class OnError, class AfterCommit>
bool runInTransaction(void (*open)(bool), Statements&& statements, OnError&& onError, AfterCommit&& afterCommit,
                      FailedOpen failedOpen = FailedOpen::Tell) {
    try {
        open(false);
    } catch (const core::RuntimeError& e) {
        if (failedOpen == FailedOpen::Tell) fail(kNotOpened, e);
        release();
        throw;
    }
    try {
        try {
            connection().beginTrans();
            statements();
            connection().commitTrans();
            closeDb(false);
            afterCommit();
        } catch (const core::RuntimeError&) {
            throw;
        } catch (const std::exception& e) {
            throw core::RuntimeError(core::kErrOutOfMemory, e.what());
        }
    } catch (const core::RuntimeError& e) {
        onError(e);
        return false;
    }
    return true;
}
template <class Statements>
bool runInTransaction(void (*open)(bool), Statements&& statements) {
    return runInTransaction(open, statements, handleDbError, [] {});
}

// The handler of the job save: rollback, closeDb(False), the request to report the fault, the
// description in a second message box, the description as one debug line.
void handleJobSaveError(const core::RuntimeError& e);

inline constexpr const char* kJobSaveFaultMessage = "エラーが発生しましたHarunへ不具合内容を連絡してください";
using core::kStopProcessing;
inline constexpr const char* kFileInUse = "データベースのファイルが他のプログラムで使用中です。";

}  // namespace zel::db::DatabaseConnection
