/*
 * Adds a ready-made post-processor row to POST_PROGRAM_ZEL unless a row with its name already
 * exists. addMasterPost looks the name up first. Inside one transaction on the settings database,
 * it then inserts the name and fills the row with two UPDATEs keyed on that name. Each of the
 * three no-argument entries passes one fixed setting.
 */
#include "db/default_post_settings.hpp"

#include <string>

#include "db/database_connection.hpp"
#include "db/database_setup.hpp"
#include "db/db_tables.hpp"
#include "host/workbook.hpp"

namespace zel::db::DefaultPostSettings {

namespace cn = DatabaseConnection;

namespace {

// Makes the statement the connection's current one and executes it, on whatever connection the
// surrounding transaction has opened.
void run(wb::Sql sql) {
    cn::setSql(std::move(sql));
    cn::executeSql();
}

// The text the statement shows for a boolean bound with bare.
const char* flagText(bool on) { return on ? "TRUE" : "FALSE"; }

}  // namespace

void addMasterPost(const MasterPostSetting& s) {
    try {
        // When the name already exists the call ends quietly, with no insert and no message.
        if (DatabaseSetup::recordExists(kPostTable, "POST_NAME", s.name)) return;
    } catch (const core::RuntimeError& e) {
        // Without the settings table (or its file) nothing is added; the look-up has let go of
        // the file.
        cn::fail("データベースに 「" + std::string(s.name) + "」 を追加できませんでした。", e);
    }
    // The insert has to run before the updates, because both UPDATEs find the row by POST_NAME.
    // All three statements run inside the one transaction that runInTransaction opens on the
    // settings database.
    const bool added = cn::runInTransaction(cn::openSettingsDb, [&s] {
        wb::Sql insert;
        insert.raw("INSERT INTO POST_PROGRAM_ZEL(POST_NAME) VALUES(").quoted(s.name).raw(");");
        run(std::move(insert));

        // The six program-section columns get fixed program names that are the same for every
        // master setting.
        wb::Sql programs;
        programs.raw("UPDATE POST_PROGRAM_ZEL ")
            .raw("SET ")
            .raw("BEGINING_OF_PROGRAM = ")
            .quoted("O6031")
            .raw(", ")
            .raw("PRECALCULATION = ")
            .quoted("O6032")
            .raw(", ")
            .raw("BEGINING_OF_PROCESSING = ")
            .quoted("O6033")
            .raw(", ")
            .raw("TOOTH_PROCESS_SEQUENCE_DECISION = ")
            .quoted("O6034")
            .raw(", ")
            .raw("END_OF_PROCESSING = ")
            .quoted("O6035")
            .raw(", ")
            .raw("END_OF_PROGRAM = ")
            .quoted("O6036")
            .raw(" ")
            .raw("WHERE POST_NAME = ")
            .quoted(s.name)
            .raw(";");
        run(std::move(programs));

        // The single flags value goes into all three output columns, each bound as a boolean with
        // TRUE or FALSE as its text.
        wb::Sql output;
        output.raw("UPDATE POST_PROGRAM_ZEL ")
            .raw("SET ")
            .raw("PHeadPercent = ")
            .bare(core::Variant::boolean(s.flags), flagText(s.flags))
            .raw(", ")
            .raw("PEndPercent = ")
            .bare(core::Variant::boolean(s.flags), flagText(s.flags))
            .raw(", ")
            .raw("outputfileO = ")
            .bare(core::Variant::boolean(s.flags), flagText(s.flags))
            .raw(", ")
            .raw("MPextension = ")
            .quoted(s.extension)
            .raw(", ")
            .raw("NCdevice = ")
            .quoted(kMasterController)
            .raw(", ")
            .raw("coordSet = ")
            .quoted(s.coordSet)
            .raw(", ")
            .raw("Macro_V = ")
            .quoted(kMasterMacroVariables)
            .raw(" ")
            .raw("WHERE POST_NAME = ")
            .quoted(s.name)
            .raw(";");
        run(std::move(output));
    });
    // A false result means the transaction did not complete, so no success message is shown.
    if (!added) return;
    wb::msgBox("データベースに 「" + std::string(s.name) + "」 を追加しました。");
}

void addMasterPostFiveAxisLathe() { addMasterPost(kFiveAxisLathe); }
void addMasterPostMillTurn() { addMasterPost(kMillTurn); }
void addMasterPostLatheNoY() { addMasterPost(kLatheNoY); }

}  // namespace zel::db::DefaultPostSettings
