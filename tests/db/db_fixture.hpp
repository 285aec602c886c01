// The workbook of the database tests: real SQLite files in a temporary folder of the test, their
// paths in the menu cells, and a second connection of its own (not the library's) to look at
// what the library left in a file and to prove that it left no lock behind.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "exports/declare.hpp"
#include "host/database.hpp"
#include "layout/menu.hpp"
#include "support/abi_values.hpp"
#include "support/fixture.hpp"

ZEL_DECLARE_PROCEDURE(DatabaseConnection, openSettingsDb);
ZEL_DECLARE_PROCEDURE(DatabaseConnection, openDataDb);
ZEL_DECLARE_PROCEDURE(DatabaseConnection, closeDb);
ZEL_DECLARE_FUNCTION(DatabaseSetup, tableExists);
ZEL_DECLARE_FUNCTION(DatabaseSetup, recordExists);
ZEL_DECLARE_PROCEDURE(DatabaseSetup, createPostTable);
ZEL_DECLARE_PROCEDURE(DatabaseSetup, createJobTable);
ZEL_DECLARE_PROCEDURE(DefaultPostSettings, addMasterPostFiveAxisLathe);
ZEL_DECLARE_PROCEDURE(DefaultPostSettings, addMasterPostMillTurn);
ZEL_DECLARE_PROCEDURE(DefaultPostSettings, addMasterPostLatheNoY);

namespace zel::test {

namespace fs = std::filesystem;

// A second, independent connection to a database file.
class Probe {
public:
    explicit Probe(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "probe cannot open " << path;
        }
    }
    ~Probe() { sqlite3_close_v2(db_); }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    // Every row of a query, each value as text ("NULL" for a null).
    std::vector<std::vector<std::string>> rows(const std::string& sql) {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql;
            return out;
        }
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const unsigned char* t = sqlite3_column_text(s, c);
                row.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        return out;
    }
    std::string one(const std::string& sql) {
        auto r = rows(sql);
        return r.empty() || r[0].empty() ? std::string("<none>") : r[0][0];
    }
    bool exec(const std::string& sql) {
        char* error = nullptr;
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
        sqlite3_free(error);
        return rc == SQLITE_OK;
    }
    // True when no other connection holds a lock on the file: an exclusive transaction starts at
    // once (no busy timeout is set on this connection either).
    bool unlocked() {
        bool ok = exec("BEGIN EXCLUSIVE;");
        if (ok) exec("COMMIT;");
        return ok;
    }

private:
    sqlite3* db_ = nullptr;
};

// The busy timeout of the library's connections in these tests (milliseconds).
inline constexpr int32_t kTestBusyTimeoutMs = 200;

class DbTest : public WorkbookTest {
protected:
    void SetUp() override {
        WorkbookTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "zeldb-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        folder = buf.data();
        // A lock that a test holds on purpose is waited for briefly.
        wb::setBusyTimeout(kTestBusyTimeoutMs);
    }
    void TearDown() override {
        wb::setBusyTimeout(wb::kDefaultBusyTimeoutMs);
        WorkbookTest::TearDown();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    std::string pathOf(const std::string& name) const { return (fs::path(folder) / name).string(); }

    // A new, empty database file (a valid database without tables).
    std::string newDatabase(const std::string& name) {
        std::string path = pathOf(name);
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "PRAGMA user_version = 1;", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        return path;
    }
    // A settings database with the end-mill table of the repository's script.
    std::string newSettingsDatabase(const std::string& name) {
        std::string path = newDatabase(name);
        std::ifstream script(fs::path(ZEL_TEST_SOURCE_DIR) / "db" / "fixtures" / "settings_db.sql");
        EXPECT_TRUE(script.good());
        std::stringstream text;
        text << script.rdbuf();
        Probe p(path);
        EXPECT_TRUE(p.exec(text.str()));
        return path;
    }
    void setPaths(const std::string& settings, const std::string& jobs) {
        auto& menu = sheet(layout::menu::kCodeName);
        menu.put(layout::menu::kSettingsDbPath, host::CellValue::ofText(settings));
        menu.put(layout::menu::kJobDbPath, host::CellValue::ofText(jobs));
    }

    // Entry calls.
    static void call(void (*entry)(const ZelValue*, int32_t)) { entry(nullptr, 0); }
    static void callWith(void (*entry)(const ZelValue*, int32_t), bool flag) {
        ZelValue v{};
        v.kind = ZEL_BOOLEAN;
        v.code = flag ? 1 : 0;
        entry(&v, 1);
    }
    // A function entry's result: "True", "False" or "#VALUE!".
    static std::string ask(void (*entry)(ZelValue*, const ZelValue*, int32_t), std::vector<std::string> args) {
        std::vector<ZelValue> v;
        for (const auto& a : args) v.push_back(abiText(a));
        ZelValue r{};
        entry(&r, v.data(), static_cast<int32_t>(v.size()));
        std::string out = r.kind == ZEL_BOOLEAN                            ? (r.code ? "True" : "False")
                          : r.kind == ZEL_ERROR && r.code == ZEL_ERR_VALUE ? "#VALUE!"
                                                                           : "other";
        zel_ReleaseValue(&r);
        return out;
    }

    // The boxes that showed a prompt beginning with `start`.
    std::vector<standin::MessageBox> boxesStartingWith(const std::string& start) const {
        std::vector<standin::MessageBox> out;
        for (const auto& b : host->dialogs.shown)
            if (b.prompt.rfind(start, 0) == 0) out.push_back(b);
        return out;
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& b : host->dialogs.shown) out.push_back(b.prompt);
        return out;
    }
    const std::vector<std::string>& debugLines() const { return host->debug.lines; }

    std::string folder;
};

}  // namespace zel::test
