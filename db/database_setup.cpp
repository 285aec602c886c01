/*
 * Creates the two system tables and checks whether a table or a row exists. createTable first asks
 * tableExists, which uses a catalogue connection of its own. If the table is there, the user is
 * only told so. Otherwise it opens the shared connection, stores the CREATE statement as the
 * module SQL, prints it and executes it. Then it reports success and closes the connection. A
 * failure goes through fail: the connection is released, the user told, and a ToldError thrown.
 */
#include "db/database_setup.hpp"

#include <string>

#include "core/messages.hpp"
#include "db/database_connection.hpp"
#include "db/db_tables.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/menu.hpp"

namespace zel::db::DatabaseSetup {

namespace cn = DatabaseConnection;

const char* const kCreatePostTable =
    "CREATE TABLE POST_PROGRAM_ZEL(POST_NAME TEXT(254), PHeadPercent BIT, PEndPercent BIT, "
    "outputfileO BIT, MPextension TEXT(254), NCdevice TEXT(254), "
    "coordSet TEXT(254), BEGINING_OF_PROGRAM TEXT(254), PRECALCULATION TEXT(254), "
    "BEGINING_OF_PROCESSING TEXT(254), TOOTH_PROCESS_SEQUENCE_DECISION TEXT(254), "
    "END_OF_PROCESSING TEXT(254), END_OF_PROGRAM TEXT(254), Macro_V TEXT);";

// ID COUNTER PRIMARY KEY lets the database number each job row itself.
const char* const kCreateJobTable =
    "CREATE TABLE ALL_DATA_ZEL(ID COUNTER PRIMARY KEY, createdDate DATETIME, updateTime DATETIME, "
    "productionNum TEXT(254), customerName TEXT(254), partName TEXT(254), "
    "partNum TEXT(254), comment TEXT(254), Z DOUBLE, Mn DOUBLE, Pa DOUBLE, "
    "Beta DOUBLE, Machine TEXT(254), HobGeneration TEXT, axisApp_L TEXT, "
    "axisApp_R TEXT, axisApp_Root TEXT, diaApp_L TEXT, diaApp_R TEXT, "
    "ballDeburr_L TEXT, ballDeburr_R TEXT, semitop TEXT, makeProgram TEXT, "
    "isUse TEXT, toolN TEXT, offsetN TEXT, approach TEXT);";

namespace {

constexpr const char* kTablesAdded = "ZELを使用するためのテーブルをデータベースに追加しました。";
constexpr const char* kZelReady = "ZELを使用することが出来ます。";
using core::kStopProcessing;
constexpr const char* kNotCreated = "テーブルをデータベースに追加できませんでした。";

void createTable(std::string_view kind, std::string_view table, const char* readyMessage, const char* statement,
                 void (*open)(bool)) {
    // The guard also covers the lines after the try: an error from the message box or closeDb
    // still releases the shared connection.
    cn::ReleaseOnError releaseOnError;
    try {
        // An error inside tableExists, for example a file that cannot be opened, is caught below
        // too and reported as kNotCreated.
        if (tableExists(kind, table)) {
            wb::refuse({readyMessage, kStopProcessing});
            // Nothing was opened on this path, so no close is needed.
            return;
        }
        open(false);
        wb::Sql sql;
        sql.raw(statement);
        cn::setSql(std::move(sql));
        wb::debugPrint(cn::sqlText());
        cn::executeSql();
    } catch (const core::RuntimeError& e) {
        // The table is not there: the file is let go and the user told why.
        cn::fail(kNotCreated, e);
    }
    // The success message shows while the connection is still open; it is closed only afterwards.
    wb::msgBox(wb::lines({kTablesAdded, kZelReady}));
    cn::closeDb(false);
}

}  // namespace

bool tableExists(std::string_view kind, std::string_view tableName) {
    std::string path;
    // For any other kind, path stays empty.
    if (kind == "POST") path = wb::sheet(layout::menu::kCodeName).text(layout::menu::kSettingsDbPath);
    if (kind == "DATA") path = wb::sheet(layout::menu::kCodeName).text(layout::menu::kJobDbPath);
    // A catalogue of its own: the shared connection is left as it is.
    wb::DbConnection catalogue;
    catalogue.open(path);
    bool found = false;
    // Exact, case-sensitive comparison of each table name; the search stops at the first match.
    for (const std::string& name : catalogue.tableNames()) {
        if (name == tableName) {
            found = true;
            break;
        }
    }
    catalogue.close();
    return found;
}

bool recordExists(std::string_view tableName, std::string_view fieldName, std::string_view value) {
    const bool result = cn::settingsRecordStored(tableName, fieldName, value);
    // The message shows only when a row is found; callers get the same result either way.
    if (result) wb::refuse({wb::quotedText(value) + "は既にデータベースにあります。", kStopProcessing});
    return result;
}

void createPostTable() {
    // The two creators differ only in kind, table name, message, statement and opener.
    createTable("POST", kPostTable, "既に「設定情報のデータベース」にZELを利用する準備が出来ています。",
                kCreatePostTable, cn::openSettingsDb);
}

void createJobTable() {
    createTable("DATA", kJobTable, "既に「加工データのデータベース」にZELを利用する準備が出来ています。",
                kCreateJobTable, cn::openDataDb);
}

}  // namespace zel::db::DatabaseSetup
