/*
 * Backs the workbook's database objects with SQLite. Sql builds a statement's shown text, its
 * placeholder form and its values side by side. prepare rewrites the placeholder form through
 * translateDialect, binds the values and refuses a tail; DbConnection and DbRecordset then run the
 * result. DbRecordset::open steps the statement to its end and converts each cell by the column's
 * declared type in readColumn, so the statement is finalised before open returns and navigation
 * works only on the stored rows. Each SQLite failure goes through providerError, which turns lock
 * codes into the in-use error and turns the CHECK clauses written by translateColumn back into
 * messages about the column types they stand for.
 */
#include "host/database.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

#include "core/convert.hpp"
#include "core/errors.hpp"

namespace zel::wb {

namespace {

using core::raise;

// Every provider failure carries the same error number, kErrProvider; only the description
// differs.
[[noreturn]] void providerError(std::string description) { raise(kErrProvider, std::move(description)); }

// The column named by a failed check "CHECK constraint failed: x IS NULL OR ..." ("" if none).
std::string checkedColumn(std::string_view message) {
    constexpr std::string_view kPrefix = "CHECK constraint failed: ";
    size_t at = message.find(kPrefix);
    if (at == std::string_view::npos) return std::string();
    std::string_view rest = message.substr(at + kPrefix.size());
    // The result is cut at the first space: for "CHECK constraint failed: Name IS NULL OR
    // length(Name) <= 10" it is "Name". A rest with no space is returned whole, because find gives
    // npos and substr then takes everything.
    return std::string(rest.substr(0, rest.find(' ')));
}

// Read by each DbConnection::open when it sets the busy timeout, so a change through
// setBusyTimeout reaches only connections opened afterwards.
int32_t busyTimeoutMs = kDefaultBusyTimeoutMs;

// Masking with 0xff reduces an extended result code to its primary code, so every extended BUSY or
// LOCKED variant counts as a lock.
bool isLockedCode(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

[[noreturn]] void inUseError(std::string_view path) {
    raise(kErrDbInUse, "The file '" + std::string(path) + "' is in use by another program.");
}

[[noreturn]] void providerError(sqlite3* db) {
    // A null handle has no connection to ask for a message.
    if (!db) providerError(std::string("Could not open the database."));
    // A lock failure is reported with the main database's file name instead of SQLite's message; a
    // null filename gives an empty name in the text.
    if (isLockedCode(sqlite3_extended_errcode(db))) {
        const char* file = sqlite3_db_filename(db, "main");
        inUseError(file ? file : "");
    }
    std::string message = sqlite3_errmsg(db);
    // The checks that stand for the column types speak as the column type would.
    if (sqlite3_extended_errcode(db) == SQLITE_CONSTRAINT_CHECK) {
        std::string column = checkedColumn(message);
        if (message.find("length(") != std::string::npos)
            providerError("The field '" + column + "' is too small to accept the amount of data you attempted to add.");
        if (message.find("GLOB") != std::string::npos)
            providerError("Data type mismatch: the field '" + column + "' takes only dates.");
        if (message.find("typeof(") != std::string::npos)
            providerError("Data type mismatch: the field '" + column + "' takes only numbers.");
    }
    // Any other failure keeps SQLite's own message as the description.
    providerError(message);
}

// Only these six ASCII blanks are trimmed, whatever the C locale.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    // A string shorter than the prefix is never a match, and the substr stays in range.
    return s.size() >= prefix.size() && equalsNoCase(s.substr(0, prefix.size()), prefix);
}

struct StatementDeleter {
    // Finalising through the deleter releases a statement on every exit, including when a raise
    // leaves prepare or a step loop. This is what lets a connection's close release the file.
    void operator()(sqlite3_stmt* s) const noexcept { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The ISO form in which a Date is stored ("2024-01-02 03:04:05").
std::string isoDate(double serial) {
    core::DateParts p = core::dateParts(serial);
    char buf[40];
    // %04d pads years below 1000 to four digits, which the DATETIME column check requires, and
    // parseDateText reads this form back.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
    return buf;
}

// Reads "yyyy-mm-dd[ hh:mm[:ss]]" or "yyyy/m/d[ h:mm[:ss]]" (a stored date text).
bool parseDateText(std::string_view s, double& serial) {
    s = trim(s);
    int32_t v[6] = {0, 0, 0, 0, 0, 0};
    size_t i = 0;
    int32_t n = 0;
    // Each number is cut after four digits, so "20241-01-02" is refused: the fifth digit stands
    // where a separator is expected.
    constexpr int32_t kMaxDigits = 4;
    while (n < 6 && i < s.size()) {
        int32_t digits = 0;
        int32_t value = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && digits < kMaxDigits) {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0) return false;
        v[n++] = value;
        if (i == s.size()) break;
        char sep = s[i];
        // The allowed separator depends on how many numbers have been read: "-" or "/" after the
        // first two, a space or "T" after the day, ":" after the hour and minute. For "2024/1/2
        // 3:04" the numbers are 2024, 1, 2, 3, 4, so n ends at 5.
        bool ok = (n < 3 && (sep == '-' || sep == '/')) || (n == 3 && (sep == ' ' || sep == 'T')) ||
                  (n > 3 && n < 6 && sep == ':');
        if (!ok) return false;
        ++i;
    }
    // A date alone (3 numbers), with hour and minute (5) or with seconds (6) is accepted. A
    // trailing separator leaves the count at 2 or 4 and is refused. A sixth number followed by
    // more text leaves i short of the end.
    if (i != s.size() || (n != 3 && n != 5 && n != 6)) return false;
    // A RuntimeError from dateSerial makes the text count as no date, so readColumn returns it as
    // text instead of failing the read.
    try {
        serial = core::dateSerial(core::DateParts{v[0], v[1], v[2], v[3], v[4], v[5]});
    } catch (const core::RuntimeError&) {
        return false;
    }
    return true;
}

enum class Column { Other, Bit, DateTime, Double, Whole, Text };

// Matches the type names that translateColumn keeps, after trimming and upper-casing. TEXT matches
// by prefix so that TEXT(254) counts; the others need an exact match. A null declared type, as for
// an expression column, is Other.
Column columnKind(const char* declared) {
    if (!declared) return Column::Other;
    std::string d = upper(trim(declared));
    if (d == "BIT") return Column::Bit;
    if (d == "DATETIME") return Column::DateTime;
    if (d == "DOUBLE") return Column::Double;
    if (d == "INTEGER" || d == "COUNTER" || d == "LONG") return Column::Whole;
    if (d.rfind("TEXT", 0) == 0) return Column::Text;
    return Column::Other;
}

Variant wholeNumber(sqlite3_int64 i) {
    // A value that fits in 32 bits becomes a Long; a larger one becomes a Double and loses
    // exactness beyond 2^53.
    if (i >= INT32_MIN && i <= INT32_MAX) return Variant::longValue(static_cast<int32_t>(i));
    return Variant(static_cast<double>(i));
}

std::string columnText(sqlite3_stmt* s, int c) {
    // The text pointer is taken before the byte count, the order SQLite needs for the count to
    // match the converted text.
    const unsigned char* t = sqlite3_column_text(s, c);
    int bytes = sqlite3_column_bytes(s, c);
    if (!t) return std::string();
    return std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(bytes));
}

Variant readColumn(sqlite3_stmt* s, int c) {
    int type = sqlite3_column_type(s, c);
    Column kind = columnKind(sqlite3_column_decltype(s, c));
    // NULL storage is decided before the declared kind, so a NULL is Empty in every kind of
    // column.
    if (type == SQLITE_NULL) return Variant();
    switch (kind) {
        case Column::Bit:
            // A yes/no value is a whole number (0 No, any other Yes); what another program stored
            // in the column instead (a Null, a text, a fraction) is read as it is, for its reader
            // to refuse, not as the No the provider would make of it.
            if (type == SQLITE_INTEGER) return Variant::boolean(sqlite3_column_int64(s, c) != 0);
            if (type == SQLITE_FLOAT) return Variant(sqlite3_column_double(s, c));
            return Variant(columnText(s, c));
        case Column::DateTime: {
            // Numeric storage in a DATETIME column is taken directly as a date serial.
            if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return Variant::date(sqlite3_column_double(s, c));
            // A text that is no date (another program's) is read as the text it holds.
            std::string text = columnText(s, c);
            double serial = 0.0;
            if (!parseDateText(text, serial)) return Variant(std::move(text));
            return Variant::date(serial);
        }
        case Column::Double:
            // A text or bytes that another program stored in the column are read as they are,
            // not as the 0 that the provider would make of them.
            if (type == SQLITE_TEXT || type == SQLITE_BLOB) return Variant(columnText(s, c));
            return Variant(sqlite3_column_double(s, c));
        case Column::Text: return Variant(columnText(s, c));
        case Column::Whole:
        case Column::Other: break;
    }
    // Only Whole and Other columns reach this switch. An integer goes through wholeNumber, a real
    // becomes a Double, and text or a blob becomes a string of its bytes.
    switch (type) {
        case SQLITE_INTEGER: return wholeNumber(sqlite3_column_int64(s, c));
        case SQLITE_FLOAT: return Variant(sqlite3_column_double(s, c));
        default: return Variant(columnText(s, c));
    }
}

// Parameters are 1-based. A Boolean is bound as 0 or 1 to match BIT's integer storage. A Date is
// bound as ISO text, so the DATETIME check's GLOB branch accepts it and readColumn parses it back.
// Any other variant type raises a type mismatch.
void bindValue(sqlite3* db, sqlite3_stmt* s, int index, const Variant& v) {
    int rc = SQLITE_OK;
    switch (v.type()) {
        case core::VarType::Empty: rc = sqlite3_bind_null(s, index); break;
        case core::VarType::Integer: rc = sqlite3_bind_int(s, index, v.asInteger()); break;
        case core::VarType::Long: rc = sqlite3_bind_int(s, index, v.asLong()); break;
        case core::VarType::Double: rc = sqlite3_bind_double(s, index, v.asDouble()); break;
        case core::VarType::Boolean: rc = sqlite3_bind_int(s, index, v.asBoolean() ? 1 : 0); break;
        case core::VarType::String: {
            const std::string& t = v.asString();
            rc = sqlite3_bind_text64(s, index, t.data(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case core::VarType::Date: {
            std::string t = isoDate(v.asDate());
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed here because t is
            // destroyed at the end of this block.
            rc = sqlite3_bind_text64(s, index, t.data(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        default: raise(core::kErrTypeMismatch);
    }
    if (rc != SQLITE_OK) providerError(db);
}

// Prepares the one statement of `sql` with its values bound; a tail is refused.
Statement prepare(sqlite3* db, const Sql& sql) {
    // The placeholder form is the one translated and run, so values never pass through the dialect
    // rewrite.
    std::string text = translateDialect(sql.prepared());
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    // Passing the length plus one covers the terminating null. tail then points just past the
    // first statement.
    int rc = sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()) + 1, &raw, &tail);
    // The statement is owned before the error checks, so a raise still finalises it.
    Statement s(raw);
    if (rc != SQLITE_OK) providerError(db);
    // A text of only blanks or comments prepares without error but yields a null statement.
    if (!s) providerError("Invalid SQL statement.");
    // Anything other than blanks after the first statement is refused, so one call never runs a
    // second statement.
    if (tail && !trim(std::string_view(tail)).empty()) providerError("Characters found after end of SQL statement.");
    // A placeholder count that differs from the value count is refused before binding; for
    // example, a "?" written through raw adds a placeholder with no value.
    if (sqlite3_bind_parameter_count(s.get()) != static_cast<int>(sql.params().size()))
        providerError("The number of values does not match the statement.");
    for (size_t i = 0; i < sql.params().size(); ++i) bindValue(db, s.get(), static_cast<int>(i) + 1, sql.params()[i]);
    return s;
}

void runFixed(sqlite3* db, const char* statement) {
    // Used only for the fixed transaction commands, which take no parameters and return no rows.
    if (sqlite3_exec(db, statement, nullptr, nullptr, nullptr) != SQLITE_OK) providerError(db);
}

// One column definition of a CREATE TABLE in the provider's form.
std::string translateColumn(std::string_view def) {
    // The name runs up to the first blank or "(", and the rest is matched against the type names.
    // For example, "Name TEXT(10)" becomes "Name TEXT(10) CHECK (Name IS NULL OR length(Name) <=
    // 10)". A definition that matches no type is returned trimmed and otherwise unchanged.
    def = trim(def);
    size_t sp = 0;
    while (sp < def.size() && !isBlank(def[sp]) && def[sp] != '(') ++sp;
    std::string name(def.substr(0, sp));
    std::string_view rest = trim(def.substr(sp));
    // Anything after COUNTER, such as PRIMARY KEY, is dropped because the replacement already
    // declares the key. INTEGER PRIMARY KEY makes the column SQLite's rowid, which
    // last_insert_rowid reports.
    if (startsWithNoCase(rest, "COUNTER")) {
        // Numbered rows: the key column becomes the table's row number.
        return name + " INTEGER PRIMARY KEY AUTOINCREMENT";
    }
    if (startsWithNoCase(rest, "TEXT")) {
        std::string_view after = trim(rest.substr(4));
        if (!after.empty() && after.front() == '(') {
            size_t close = after.find(')');
            if (close != std::string_view::npos) {
                std::string size(trim(after.substr(1, close - 1)));
                // The size must be one to nine digits, so it fits in an int within the CHECK. Any
                // other size keeps the TEXT declaration without a length check.
                bool digits = !size.empty() && size.size() <= 9 && std::all_of(size.begin(), size.end(), [](char c) {
                    return std::isdigit(static_cast<unsigned char>(c));
                });
                if (digits)
                    return name + " " + std::string(rest) + " CHECK (" + name + " IS NULL OR length(" + name +
                           ") <= " + size + ")";
            }
        }
        return name + " " + std::string(rest);
    }
    // DOUBLE, BIT and DATETIME match only when they stand alone; "x DOUBLE NOT NULL" falls through
    // and is returned unchanged.
    if (equalsNoCase(rest, "DOUBLE"))
        return name + " DOUBLE CHECK (" + name + " IS NULL OR typeof(" + name + ") IN ('integer', 'real'))";
    // A BIT column defaults to 0, so a row inserted without it reads back as No.
    if (equalsNoCase(rest, "BIT")) return name + " BIT DEFAULT 0";
    // Accepts numbers, or a text that starts with four digits, then "-" or "/", then a digit (the
    // shape isoDate writes). The rest of the date is not checked.
    if (equalsNoCase(rest, "DATETIME"))
        return name + " DATETIME CHECK (" + name + " IS NULL OR typeof(" + name + ") IN ('integer', 'real') OR " +
               name + " GLOB '[0-9][0-9][0-9][0-9][-/][0-9]*')";
    return std::string(def);
}

}  // namespace

// ---- Sql ---------------------------------------------------------------------------------------

Sql& Sql::raw(std::string_view fixed) {
    // The same text goes into both forms. A "?" in it becomes a placeholder with no value, and
    // prepare then refuses the statement.
    text_ += fixed;
    prepared_ += fixed;
    return *this;
}

// The shown form gets the value between quotes exactly as it stands, with inner quotes not
// doubled. The prepared form gets a placeholder, and prepare runs only the prepared form.
Sql& Sql::quoted(std::string_view value) {
    text_ += '\'';
    text_ += value;
    text_ += '\'';
    prepared_ += '?';
    params_.emplace_back(std::string(value));
    return *this;
}

// The value is bound with its own variant type; shown only sets what the shown text displays for
// it.
Sql& Sql::bare(const Variant& value, std::string_view shown) {
    text_ += shown;
    prepared_ += '?';
    params_.push_back(value);
    return *this;
}

// ---- dialect -----------------------------------------------------------------------------------

std::string translateDialect(std::string_view statement) {
    std::string_view s = trim(statement);
    std::string_view body = s;
    // Only one trailing semicolon is stripped, and only for the identity test, so "select
    // @@identity ;" matches too.
    if (!body.empty() && body.back() == ';') body = trim(body.substr(0, body.size() - 1));
    if (equalsNoCase(body, "SELECT @@IDENTITY")) return "SELECT last_insert_rowid() AS Expr1000;";
    // Every statement other than CREATE TABLE passes through untouched, original blanks included.
    if (!startsWithNoCase(s, "CREATE TABLE")) return std::string(statement);
    // The first "(" and the last ")" bound the column list, so inner parentheses such as TEXT(254)
    // stay inside it.
    size_t open = s.find('(');
    size_t close = s.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return std::string(statement);
    std::string out(s.substr(0, open + 1));
    std::string_view defs = s.substr(open + 1, close - open - 1);
    int depth = 0;
    size_t start = 0;
    bool first = true;
    // Commas split definitions only at depth zero, so a comma inside a nested list stays within
    // one definition. The loop runs one step past the end with an assumed comma to flush the last
    // definition; for example, "ID COUNTER, Name TEXT(10)" makes two translateColumn calls.
    for (size_t i = 0; i <= defs.size(); ++i) {
        char c = i < defs.size() ? defs[i] : ',';
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0) {
            if (!first) out += ", ";
            out += translateColumn(defs.substr(start, i - start));
            first = false;
            start = i + 1;
        }
    }
    // The closing parenthesis and anything after it, such as a semicolon, are kept as written.
    out += s.substr(close);
    return out;
}

// ---- connection --------------------------------------------------------------------------------

void setBusyTimeout(int32_t milliseconds) noexcept { busyTimeoutMs = milliseconds < 0 ? 0 : milliseconds; }

DbConnection::~DbConnection() {
    // sqlite3_close_v2 defers the close until any outstanding statements end, so the destructor
    // does not depend on them.
    if (db_) sqlite3_close_v2(db_);
}

void DbConnection::requireOpen() const {
    if (!db_) raise(kErrDbClosed, "Operation is not allowed when the object is closed.");
}

void DbConnection::open(std::string_view path) {
    if (db_) raise(kErrDbOpen, "Operation is not allowed when the object is open.");
    if (path.empty()) providerError("No database file is given.");
    // An embedded null would silently cut the name short when it is passed to SQLite as a C
    // string.
    if (path.find('\0') != std::string_view::npos) providerError("Not a valid file name.");
    std::string file(path);
    // A name that begins like a URI is still a file name.
    if (startsWithNoCase(file, "file:")) file = "./" + file;
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE, a missing file fails here instead of being created.
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // A handle returned with the failure is closed before raising.
        std::string message = db ? sqlite3_errmsg(db) : "Could not open the database.";
        sqlite3_close_v2(db);
        providerError("Could not open the file '" + std::string(path) + "': " + message);
    }
    // A lock held by another program is waited for, within bounds.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // SQLite reads the file lazily: read its header now, so that a file that is not a database
    // (or an empty file) fails at the open.
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA page_count;", -1, &raw, nullptr);
    Statement s(raw);
    int64_t pages = 0;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s.get());
        // An empty file reports zero pages and a non-database fails the step; both are refused
        // below.
        if (rc == SQLITE_ROW) pages = sqlite3_column_int64(s.get(), 0);
    }
    // The statement is finalised before any close below, so the close finds no open statement.
    s.reset();
    if (isLockedCode(rc)) {
        sqlite3_close_v2(db);
        inUseError(path);
    }
    if ((rc != SQLITE_ROW && rc != SQLITE_DONE && rc != SQLITE_OK) || pages <= 0) {
        sqlite3_close_v2(db);
        providerError("The file '" + std::string(path) + "' is not a database.");
    }
    // From here on, calls return extended result codes, which isLockedCode masks back to their
    // primary code.
    sqlite3_extended_result_codes(db, 1);
    // The handle is stored only after every check passes, so a failed open leaves the connection
    // closed.
    db_ = db;
}

void DbConnection::close() {
    requireOpen();
    sqlite3* db = db_;
    // db_ is cleared first, so the connection counts as closed even if the close reports a
    // failure.
    db_ = nullptr;
    // Every statement is finalised when its call ends, so the file is released here.
    if (sqlite3_close(db) != SQLITE_OK) sqlite3_close_v2(db);
}

void DbConnection::execute(const Sql& sql) {
    requireOpen();
    Statement s = prepare(db_, sql);
    // Any rows are stepped through and discarded. A statement yielding more than kMaxRecordsetRows
    // rows raises out of memory, the same bound a recordset uses.
    for (int64_t n = 0;; ++n) {
        if (n > kMaxRecordsetRows) raise(core::kErrOutOfMemory);
        int rc = sqlite3_step(s.get());
        if (rc == SQLITE_DONE) return;
        if (rc != SQLITE_ROW) providerError(db_);
    }
}

// Autocommit is off exactly while a BEGIN is in effect, so the state comes from SQLite, not from a
// flag. A COMMIT or ROLLBACK run through execute is therefore seen as well.
bool DbConnection::inTransaction() const noexcept { return db_ && sqlite3_get_autocommit(db_) == 0; }

void DbConnection::beginTrans() {
    requireOpen();
    if (inTransaction()) providerError("A transaction is already in progress.");
    // The write lock is taken at the begin: what the transaction reads it may rely on until its
    // commit, and a file that another program holds is waited for here (then "in use"), never
    // found locked half-way through the statements.
    runFixed(db_, "BEGIN IMMEDIATE;");
}

void DbConnection::commitTrans() {
    requireOpen();
    if (!inTransaction()) raise(kErrNoTransaction, "No transaction is active.");
    runFixed(db_, "COMMIT;");
}

void DbConnection::rollbackTrans() {
    requireOpen();
    if (!inTransaction()) raise(kErrNoTransaction, "No transaction is active.");
    runFixed(db_, "ROLLBACK;");
}

std::vector<std::string> DbConnection::tableNames() {
    requireOpen();
    Sql q;
    // The ESCAPE makes "_" literal, so only names beginning with "sqlite_" are excluded; without
    // it, "_" would match any character.
    q.raw(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY "
        "rowid;");
    DbRecordset rs;
    // A DbRecordset reads every name and finalises the statement before the loop starts.
    rs.open(q, *this);
    std::vector<std::string> names;
    for (; !rs.eof(); rs.moveNext()) names.push_back(core::toText(rs.field(0)));
    return names;
}

// ---- recordset ---------------------------------------------------------------------------------

void DbRecordset::requireOpen() const {
    if (!open_) raise(kErrDbClosed, "Operation is not allowed when the object is closed.");
}

void DbRecordset::requireCurrent() const {
    requireOpen();
    // A position at or past the row count means EOF; with no rows, position 0 already has no
    // current record.
    if (position_ < 0 || position_ >= static_cast<int64_t>(rows_.size()))
        raise(kErrNoCurrentRecord, "Either BOF or EOF is True, or the current record has been deleted.");
}

void DbRecordset::open(const Sql& sql, DbConnection& connection) {
    if (open_) raise(kErrDbOpen, "Operation is not allowed when the object is open.");
    if (!connection.isOpen()) raise(kErrDbClosed, "Operation is not allowed when the object is closed.");
    sqlite3* db = connection.raw();
    Statement s = prepare(db, sql);
    std::vector<std::string> names;
    int columns = sqlite3_column_count(s.get());
    for (int c = 0; c < columns; ++c) {
        const char* n = sqlite3_column_name(s.get(), c);
        names.emplace_back(n ? n : "");
    }
    std::vector<std::vector<Variant>> rows;
    for (;;) {
        int rc = sqlite3_step(s.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) providerError(db);
        // The bound is checked before another row is stored, so at most kMaxRecordsetRows rows are
        // kept.
        if (static_cast<int64_t>(rows.size()) >= kMaxRecordsetRows) raise(core::kErrOutOfMemory);
        std::vector<Variant> row;
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) row.push_back(readColumn(s.get(), c));
        rows.push_back(std::move(row));
    }
    // Members are assigned only after every row is read, so a failure part way through leaves the
    // recordset closed and unchanged.
    names_ = std::move(names);
    rows_ = std::move(rows);
    // Position 0 is the first row, or EOF when there are no rows.
    position_ = 0;
    open_ = true;
}

void DbRecordset::close() {
    requireOpen();
    open_ = false;
    names_.clear();
    rows_.clear();
    position_ = 0;
}

bool DbRecordset::bof() const {
    requireOpen();
    // Position never moves before the first row, so BOF is true only for an empty result.
    return rows_.empty();
}

bool DbRecordset::eof() const {
    requireOpen();
    return position_ >= static_cast<int64_t>(rows_.size());
}

void DbRecordset::moveNext() {
    // A current row is required, so moving at EOF raises no-current-record instead of pushing
    // position further.
    requireCurrent();
    ++position_;
}

std::string DbRecordset::fieldName(int32_t index) const {
    requireOpen();
    if (index < 0 || index >= static_cast<int32_t>(names_.size()))
        raise(kErrFieldNotFound,
              "Item cannot be found in the collection corresponding to the requested name or ordinal.");
    return names_[static_cast<size_t>(index)];
}

Variant DbRecordset::field(std::string_view name) const {
    requireOpen();
    for (size_t c = 0; c < names_.size(); ++c)
        if (equalsNoCase(names_[c], name)) return field(static_cast<int32_t>(c));
    raise(kErrFieldNotFound, "Item cannot be found in the collection corresponding to the requested name or ordinal.");
}

Variant DbRecordset::field(int32_t index) const {
    requireOpen();
    // The index is checked before the current row, so a bad index reports field-not-found even at
    // EOF.
    if (index < 0 || index >= static_cast<int32_t>(names_.size()))
        raise(kErrFieldNotFound,
              "Item cannot be found in the collection corresponding to the requested name or ordinal.");
    requireCurrent();
    return rows_[static_cast<size_t>(position_)][static_cast<size_t>(index)];
}

}  // namespace zel::wb
