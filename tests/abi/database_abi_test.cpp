// The database entries of the loaded library: a job table and a default setting land in real
// files, and the library lets go of them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "loaded_library.hpp"

namespace zel::test {
namespace {

namespace fs = std::filesystem;

std::string query(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string out = "<none>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        // No lock may be left: an exclusive transaction must start at once.
        if (sqlite3_exec(db, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) out = "<locked>";
    }
    sqlite3_close(db);
    return out;
}

void newDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 1;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(DatabaseAbi, TablesAndDefaultSettingsThroughTheLoadedLibrary) {
    std::string pattern = (fs::temp_directory_path() / "zelabi-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so pattern names the created directory
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string settings = pattern + "/settings.db";
    const std::string jobs = pattern + "/jobs.db";
    newDatabase(settings);
    newDatabase(jobs);
    {
        // The library lives only inside this block, so it is unloaded before the directory is
        // removed.
        LoadedLibrary lib;
        standin::Host& host = lib.start();
        // The test hands the settings and job database paths to the library through these two
        // cells.
        host.workbook->sheet("wsMenu").put("K24", host::CellValue::ofText(settings));
        host.workbook->sheet("wsMenu").put("K27", host::CellValue::ofText(jobs));
        lib.sym<ZelProcedureFn>("zel_DatabaseSetup_createJobTable")(nullptr, 0);
        lib.sym<ZelProcedureFn>("zel_DatabaseSetup_createPostTable")(nullptr, 0);
        lib.sym<ZelProcedureFn>("zel_DefaultPostSettings_addMasterPostLatheNoY")(nullptr, 0);
        ASSERT_EQ(host.debug.lines.size(), 2u);
        // rfind(prefix, 0) == 0 is a starts-with test on the first debug line.
        EXPECT_EQ(host.debug.lines[0].rfind("CREATE TABLE ALL_DATA_ZEL(ID COUNTER PRIMARY KEY, ", 0), 0u);
        ASSERT_EQ(host.dialogs.shown.size(), 3u);
        EXPECT_EQ(host.dialogs.shown[2].prompt, "データベースに 「NC旋盤_左軸_Y軸なし（マスター）」 を追加しました。");
        EXPECT_EQ(query(jobs, "SELECT count(*) FROM sqlite_master WHERE name = 'ALL_DATA_ZEL';"), "1");
        EXPECT_EQ(query(settings, "SELECT coordSet FROM POST_PROGRAM_ZEL;"), "X,－,Z,C,＋,＋,＋,＋,True");
    }
    // The error_code overload keeps a failed clean-up from throwing after the checks.
    std::error_code ec;
    fs::remove_all(pattern, ec);
}

}  // namespace
}  // namespace zel::test
