// The choice of the database files (the file dialog writes one menu cell) and of the work folder
// (a cancel stops the whole run).
#include <gtest/gtest.h>

#include "db/database_connection.hpp"
#include "db/file_choice.hpp"
#include "db/end_mill_fixture.hpp"

namespace zel::test {
namespace {

namespace cn = db::DatabaseConnection;

// The value is zero-initialised before its kind and number are set, so none of its other fields
// carries anything into the call.
ZelValue number(double v) {
    ZelValue z{};
    z.kind = ZEL_DOUBLE;
    z.number = v;
    return z;
}

// Row and column go over as two doubles, the argument pair pickDbFile takes; pick(27, 11) aims at
// K27, since column 11 is K, and that is the cell the checks below read.
void pick(double row, double column) {
    ZelValue args[] = {number(row), number(column)};
    zel_FileChoice_pickDbFile(args, 2);
}

TEST_F(DbTest, AChosenFileWritesOnlyItsCellAndLeavesTheMenuProtected) {
    auto& menu = sheet("wsMenu");
    menu.put("K24", host::CellValue::ofText("/old/settings.db"));
    menu.put("K27", host::CellValue::ofText("/old/jobs.db"));
    menu.protect({});

    // A scripted nullopt is a cancelled file dialog: the pick shows only its cancel message, with
    // OK alone, no icon and an empty title, and K27 keeps its old path.
    host->dialogs.scriptFile(std::nullopt);
    pick(27, 11);
    ASSERT_EQ(host->dialogs.shown.size(), 1u);
    EXPECT_EQ(host->dialogs.shown[0].prompt, "キャンセルされました。");
    EXPECT_EQ(host->dialogs.shown[0].buttons, host::kOkOnly);  // no icon
    EXPECT_EQ(host->dialogs.shown[0].title, "");
    EXPECT_EQ(menu.get("K27"), host::CellValue::ofText("/old/jobs.db"));

    host->dialogs.scriptFile(pathOf("new jobs.db"));
    pick(27, 11);
    EXPECT_EQ(host->dialogs.shown.size(), 1u);
    EXPECT_EQ(menu.get("K27"), host::CellValue::ofText(pathOf("new jobs.db")));
    EXPECT_EQ(menu.get("K24"), host::CellValue::ofText("/old/settings.db"));
    EXPECT_TRUE(menu.isProtected());
    // Two filled cells are K24, untouched, and K27, rewritten, so the pick wrote no other cell of
    // the protected menu and left it protected.
    EXPECT_EQ(menu.filledCellCount(), 2);
    // The one scripted file was taken by the one dialog, so no answer is left over for a later
    // test step.
    EXPECT_EQ(host->dialogs.pendingFiles(), 0u);
}

TEST_F(DbTest, AChosenFolderIsTheWorkFolderAndACancelStopsTheRun) {
    auto& menu = sheet("wsMenu");
    menu.protect({});
    host->folders.scriptFolder(folder);
    call(zel_FileChoice_chooseWorkFolder);
    EXPECT_EQ(cn::state().workFolder, folder);
    EXPECT_EQ(menu.get("R24"), host::CellValue::ofText(folder));
    EXPECT_TRUE(menu.isProtected());
    EXPECT_EQ(host->folders.titles, std::vector<std::string>{"フォルダを選んでください"});
    EXPECT_TRUE(prompts().empty());

    // A cancel: the message with the critical icon, then the stop empties the module state.
    cn::setSql(wb::Sql().raw("SELECT 1;"));
    // The statement set just before must be gone after the cancel, which shows the stop empties
    // the module state; R24 still holds the folder of the first, successful choice.
    host->folders.scriptFolder(std::nullopt);
    call(zel_FileChoice_chooseWorkFolder);
    ASSERT_EQ(host->dialogs.shown.size(), 1u);
    EXPECT_EQ(host->dialogs.shown[0].prompt, "処理を中止します。");
    EXPECT_EQ(host->dialogs.shown[0].buttons, host::kOkOnly | host::kCritical);
    EXPECT_EQ(cn::state().workFolder, "");
    EXPECT_EQ(cn::sqlText(), "");
    EXPECT_EQ(menu.get("R24"), host::CellValue::ofText(folder));
}

TEST_F(DbTest, APickedSettingsFileIsTheOneTheConnectionsOpen) {
    const std::string settings = newSettingsDatabase("picked.db");
    // K24 names a file that does not exist, so the load that follows can only run without prompts
    // if the pick replaced it with picked.db.
    sheet("wsMenu").put("K24", host::CellValue::ofText(pathOf("missing.db")));
    host->dialogs.scriptFile(settings);
    pick(24, 11);
    call(zel_EndMillDatabase_loadEndMillLists);
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(cn::sqlText(), "SELECT DISTINCT topland FROM ENDMIL order by topland;");
}

}  // namespace
}  // namespace zel::test
