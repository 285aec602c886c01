// The database provider of the library: SQLite files behind a connection and a recordset that
// take the statements of the workbook's code in its original dialect.
//
// The dialect: a CREATE TABLE keeps its declared type names (TEXT(254), TEXT, BIT, DOUBLE,
// DATETIME), so that reading maps each column back to the host's variant: BIT as a Boolean,
// DATETIME as a Date (a text there that is no date, written by another program, as that text),
// DOUBLE as a Double (a text or bytes there, written by another program, as that text), COUNTER
// and other whole numbers as a Long, texts as a String, NULL as Empty. `COUNTER PRIMARY KEY`
// numbers new rows; TEXT(n) refuses a text longer than n characters, DOUBLE an empty or
// non-numeric text, DATETIME a text that does not start as a date ("2024-01-02 …" or
// "2024/1/2 …"). "SELECT @@IDENTITY" gives the key of the last inserted row. Field names are
// found without regard to ASCII case.
//
// Statements: every value goes in as a bound parameter (Sql builds the text that the workbook's
// code would have shown, and beside it the prepared form with its parameters). One statement per
// call: a tail after the statement is refused. A recordset reads its rows at Open and keeps no
// statement of the file open, so a closed or released connection always lets go of the file. A
// file locked by another program is waited for a bounded time (the busy timeout), then the
// operation fails as "in use" (kErrDbInUse); "not a database" is said only of a file that is none.
//
// Failures are run-time errors with the provider's error number and description.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/variant.hpp"

struct sqlite3;

namespace zel::wb {

using core::Variant;

// The run-time error number of a failure of the provider (the automation error 0x80004005).
inline constexpr int32_t kErrProvider = -2147467259;
// Operation not allowed on a closed object.
inline constexpr int32_t kErrDbClosed = 3704;
// Operation not allowed on an open object.
inline constexpr int32_t kErrDbOpen = 3705;
// Either BOF or EOF is True: no current record.
inline constexpr int32_t kErrNoCurrentRecord = 3021;
// Field name not found in the recordset.
inline constexpr int32_t kErrFieldNotFound = 3265;
// No transaction in progress (commit or rollback without a begin).
inline constexpr int32_t kErrNoTransaction = 3246;
// The file is locked by another program beyond the busy timeout (the provider's "file already in
// use").
inline constexpr int32_t kErrDbInUse = 3045;
// How long an open or a statement waits for a lock that another program holds on the file.
inline constexpr int32_t kDefaultBusyTimeoutMs = 3000;
// The wait of the connections opened from now on (milliseconds, at least 0); tests shorten it.
void setBusyTimeout(int32_t milliseconds) noexcept;
// The most rows one recordset reads; a larger result is out of memory (error 7).
inline constexpr int64_t kMaxRecordsetRows = 1'000'000;

// A statement twice: `text` as the workbook's code builds it (values between single quotes, as
// they stand), `prepared` with a "?" for each value, and the values in order.
class Sql {
public:
    Sql() = default;
    // Fixed statement text, the same in both forms.
    Sql& raw(std::string_view fixed);
    // A text value: shown between single quotes, bound as a text.
    Sql& quoted(std::string_view value);
    // A value that stands bare in the text (a number, a yes/no value), bound as it is.
    Sql& bare(const Variant& value, std::string_view shown);
    const std::string& text() const noexcept { return text_; }
    const std::string& prepared() const noexcept { return prepared_; }
    const std::vector<Variant>& params() const noexcept { return params_; }

private:
    std::string text_;
    std::string prepared_;
    std::vector<Variant> params_;
};

class DbConnection {
public:
    DbConnection() = default;
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // Opens an existing database file. An empty path, a missing file or a file that is not a
    // database fails here, and no file is ever created.
    void open(std::string_view path);
    // Closes the file (an open transaction is rolled back); closing a closed connection fails.
    void close();
    bool isOpen() const noexcept { return db_ != nullptr; }

    void execute(const Sql& sql);
    // BeginTrans takes the write lock of the file at once (waited for within the busy timeout).
    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const noexcept;

    // The names of the ordinary tables (no views, no internal tables), in the file's order.
    std::vector<std::string> tableNames();

    sqlite3* raw() const noexcept { return db_; }

private:
    void requireOpen() const;
    sqlite3* db_ = nullptr;
};

class DbRecordset {
public:
    // Runs a query on an open connection and reads every row.
    void open(const Sql& sql, DbConnection& connection);
    void close();
    bool isOpen() const noexcept { return open_; }
    bool bof() const;
    bool eof() const;
    void moveNext();
    // The value of a field of the current row by column name (ASCII case ignored) or by number.
    Variant field(std::string_view name) const;
    Variant field(int32_t index) const;
    std::string fieldName(int32_t index) const;

private:
    void requireOpen() const;
    void requireCurrent() const;
    bool open_ = false;
    std::vector<std::string> names_;
    std::vector<std::vector<Variant>> rows_;
    int64_t position_ = 0;
};

// Rewrites one statement of the workbook's dialect into the form the provider takes (exposed for
// tests): CREATE TABLE column types and their checks, SELECT @@IDENTITY.
std::string translateDialect(std::string_view statement);

}  // namespace zel::wb
