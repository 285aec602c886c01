// The example script of the post-processor settings: a setting typed into the NC output settings
// form, stored in a new settings file, written onto the settings sheet and read by the NC program
// creation.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/zelwork.hpp"

namespace {

namespace fs = std::filesystem;
using zel::test::Outcome;
using zel::test::zelwork;

// Runs the example in an empty folder of its own (the script creates settings.db there).
class PostSettingsScript : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zelscript-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        folder = buf.data();
        previous = fs::current_path();
        fs::current_path(folder);
    }
    void TearDown() override {
        fs::current_path(previous);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    Outcome runExample() {
        return zelwork("run '" +
                       (fs::path(ZEL_TEST_SOURCE_DIR).parent_path() / "cli/examples/post_settings.zel").string() + "'");
    }
    std::string stored(const std::string& sql) {
        sqlite3* db = nullptr;
        std::string out = "<none>";
        if (sqlite3_open_v2((fs::path(folder) / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(s, 0);
                out = t ? reinterpret_cast<const char*>(t) : "NULL";
            }
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        return out;
    }
    std::string folder;
    fs::path previous;
};

TEST_F(PostSettingsScript, StoresTheSettingPutsItOnTheSheetAndTheCreationReadsIt) {
    const Outcome r = runExample();
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(has(r, "\"lines\":[\"データベースに 「立形旋盤_B軸」 を追加しました。\"]")) << r.out;
    EXPECT_TRUE(has(r, "\n立形旋盤_B軸\n")) << r.out;                                      // J15
    EXPECT_TRUE(has(r, "True\nFalse\nTrue\nEIA\nFANUC MELDAS\tFANUC MELDAS\n")) << r.out;  // M6:M9, L10:M10
    EXPECT_TRUE(has(r, "X\t＋\n－\t－\nZ\t＋\nB\t－\nFalse\t\n")) << r.out;                // L15:M19
    EXPECT_TRUE(has(r, "#609\n\n#611\n")) << r.out;                                        // R16 is not written
    EXPECT_TRUE(has(r, "\"activeSheet\":\"wsMainNcProgram\"")) << r.out;
    EXPECT_EQ(stored("SELECT coordSet FROM POST_PROGRAM_ZEL WHERE POST_NAME = '立形旋盤_B軸';"),
              "X,－,Z,B,＋,－,＋,－,False");

    // The file is there now: a second run refuses to replace it.
    const Outcome again = runExample();
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(has(again, "exists already")) << again.out;
    EXPECT_EQ(stored("SELECT count(*) FROM POST_PROGRAM_ZEL;"), "1");
    EXPECT_TRUE(has(zelwork("--help"), "new-database FILE"));
}

}  // namespace
