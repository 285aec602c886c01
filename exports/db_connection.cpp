// Entries of the modules DatabaseConnection, DatabaseSetup and DefaultPostSettings.
#include "db/database_connection.hpp"
#include "db/database_setup.hpp"
#include "db/default_post_settings.hpp"
#include "exports/entry.hpp"

namespace cn = zel::db::DatabaseConnection;
namespace setup = zel::db::DatabaseSetup;
namespace defaults = zel::db::DefaultPostSettings;

// withRecordset is converted as the host language converts a value to Boolean.
ZEL_PROCEDURE(DatabaseConnection, openSettingsDb, "withRecordset") { cn::openSettingsDb(a.boolean(0)); }
ZEL_PROCEDURE(DatabaseConnection, openDataDb, "withRecordset") { cn::openDataDb(a.boolean(0)); }
ZEL_PROCEDURE(DatabaseConnection, closeDb, "withRecordset") { cn::closeDb(a.boolean(0)); }

// The answer goes back as a Boolean variant, not as the number a double result would give.
ZEL_FUNCTION(DatabaseSetup, tableExists, "kind, tableName") {
    return zel::core::Variant::boolean(setup::tableExists(a.text(0), a.text(1)));
}
ZEL_FUNCTION(DatabaseSetup, recordExists, "tableName, fieldName, value") {
    return zel::core::Variant::boolean(setup::recordExists(a.text(0), a.text(1), a.text(2)));
}
// These entries take no argument, so a call that passes any raises the argument-count error.
ZEL_PROCEDURE(DatabaseSetup, createPostTable, "") { setup::createPostTable(); }
ZEL_PROCEDURE(DatabaseSetup, createJobTable, "") { setup::createJobTable(); }

// Each adds one master post record. The three take no argument and differ only in the function
// they call.
ZEL_PROCEDURE(DefaultPostSettings, addMasterPostFiveAxisLathe, "") { defaults::addMasterPostFiveAxisLathe(); }
ZEL_PROCEDURE(DefaultPostSettings, addMasterPostMillTurn, "") { defaults::addMasterPostMillTurn(); }
ZEL_PROCEDURE(DefaultPostSettings, addMasterPostLatheNoY, "") { defaults::addMasterPostLatheNoY(); }
