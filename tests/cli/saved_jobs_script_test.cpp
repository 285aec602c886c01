// zelwork plays the saved jobs through the built library: the workbook opens on a job database
// without the job table (the user lets it be created), a job is typed, and closing saves it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.hpp"
#include "support/zelwork.hpp"

namespace {

using zel::test::Outcome;
using zel::test::runScript;
using zel::test::zelwork;

TEST(ZelworkSavedJobs, OpenCreatesTheTableAndCloseSavesTheJob) {
    const std::string db = zel::test::processTempDir() + "zelwork_jobs.accdb";
    std::remove(db.c_str());
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, "PRAGMA user_version = 1;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);

    Outcome r = runScript("saved_jobs.txt", "put wsMenu K27 '" + db +
                                                "\n"
                                                "answer yes\n"
                                                "open-workbook\n"
                                                "expect-boxes 3\n"
                                                "put wsSavedDataList C6 顧客A\n"
                                                "put wsHobGeneration C5 20\n"
                                                "put wsHobGeneration C6 2\n"
                                                "answer yes\n"
                                                "close-workbook\n"
                                                "print wsSavedDataList B14:F14\n"
                                                "print wsSavedDataList R13\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(has(r, "データベースに未登録のデータを、ID1として追加しました。")) << r.out;
    EXPECT_TRUE(has(r, "closed\n")) << r.out;
    EXPECT_TRUE(has(r, "顧客A")) << r.out;

    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT customerName, Z FROM ALL_DATA_ZEL;", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "顧客A");
    EXPECT_EQ(sqlite3_column_double(s, 1), 20.0);
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
    sqlite3_close(h);
}

// Runs `sql` on a database file; false (with the reason in the test's output) when it fails.
bool execute(const std::string& file, const std::string& sql) {
    sqlite3* h = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    char* error = nullptr;
    ok = ok && sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    if (error) ADD_FAILURE() << error;
    sqlite3_free(error);
    sqlite3_close(h);
    return ok;
}

// The demo's job saved naming a copy of its setting that does not read whole: its axis list cut short
// at eight items (a half-copied setting), or its flag of the program's leading "%" holding "maybe"
// (neither yes nor no). Loading it stops short with the load's message and the cause in words; the
// settings sheet keeps the setting that stood, whole; and once the processes are calculated again,
// the program created is the demo's, byte for byte (its "%" lines too), not one from the copy.
TEST(ZelworkSavedJobs, AJobNamingASettingThatDoesNotReadKeepsTheSettingThatStood) {
    const std::string copy = "5軸(4軸)NC旋盤_左軸（コピー）";
    const struct Case {
        const char* folder;
        const char* change;
        std::string cause;
    } cases[] = {
        {"half-copied-setting", "coordSet = 'Y,X,Z,C,－,－,－,－'",
         "座標設定「coordSet」の項目が足りません（8 / 9）。"},
        {"maybe-head-flag", "PHeadPercent = 'maybe'",
         "設定「PHeadPercent」（プログラム先頭の「%」）の値「maybe」は「True」でも「False」でもありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        zel::test::TempFolder dir(c.folder);
        ASSERT_FALSE(dir.path.empty());
        const std::string demo = zel::test::demoScript();
        const auto part = [&demo](const std::string& from, const std::string& to) {
            const size_t begin = demo.find("\n" + from) + 1;
            const size_t end = demo.find("\n" + to, begin) + 1;
            EXPECT_TRUE(begin > 0 && end > begin) << from << " / " << to;
            return demo.substr(begin, end - begin);
        };
        const std::string saving = "# the job saved into the job database";
        const Outcome first =
            zel::test::runInFolder(dir.path, zel::test::demoScript(saving) + "put wsMakeProgram J15 '" + copy +
                                                 "\ncall saveToDatabase True\n");
        ASSERT_EQ(first.status, 0) << first.out;
        const std::string demoProgram = zel::test::fileBytes(dir.path / "O1234.txt");
        ASSERT_FALSE(demoProgram.empty());

        const std::string settings = (dir.path / "zelwork-demo-settings.db").string();
        ASSERT_TRUE(execute(settings,
                            "CREATE TEMP TABLE half AS SELECT * FROM POST_PROGRAM_ZEL WHERE POST_NAME = "
                            "'5軸(4軸)NC旋盤_左軸（マスター）';"
                            "UPDATE half SET POST_NAME = '" +
                                copy + "', " + c.change +
                                ";"
                                "INSERT INTO POST_PROGRAM_ZEL SELECT * FROM half;"));

        std::filesystem::create_directory(dir.path / "after");
        const std::string before = "--before-load--", after = "--after-load--";
        const Outcome second =
            zel::test::runInFolder(dir.path,
                                   "select wsMenu\n"
                                   "answer-file \"zelwork-demo-settings.db\"\ncall pickSettingsDbFile\n"
                                   "answer-file \"zelwork-demo-jobs.db\"\ncall pickJobDbFile\n" +
                                       part("# the menu: the menu alone", "# the NC file into the workbook's folder") +
                                       zel::test::markerLines(before) +
                                       "print wsPostSettings L15:M19\n"
                                       "call goToMenu\ncall showSavedJobs\nselect wsSavedDataList B14\nanswer no\n"
                                       "expect-refusal\ncall wsSavedDataList.loadSelectedJob\n" +
                                       zel::test::markerLines(after) + "print wsPostSettings L15:M19\n" +
                                       part("# axial chamfer, left flank", "print wsMakeProgram H6:H13") +
                                       "call goToMenu\ncall goToMakeProgram\ncall createNcProgram\n"
                                       "answer-folder after\ncall outputMainNcProgram\nmessages\n");
        EXPECT_EQ(second.status, 0) << second.out;
        EXPECT_TRUE(has(second, "ID : 1 のデータを最後まで読み込めませんでした。")) << second.out;
        EXPECT_TRUE(has(second, "出力設備「" + copy + "」の設定を読み込めません。")) << second.out;
        EXPECT_TRUE(has(second, c.cause)) << second.out;
        EXPECT_TRUE(has(second, "読み込んだ途中のデータは未登録のデータとして扱います。")) << second.out;
        const auto fromBefore = zel::test::linesAfter(second.out, before);
        const auto fromAfter = zel::test::linesAfter(second.out, after);
        ASSERT_TRUE(fromBefore && fromAfter) << second.out;
        ASSERT_GE(fromAfter->size(), 5u);
        ASSERT_GE(fromBefore->size(), 5u);
        // L15:M19 as they stood (the demo's setting), not Y, X, Z, C with "－"
        EXPECT_EQ(std::vector<std::string>(fromAfter->begin(), fromAfter->begin() + 5),
                  std::vector<std::string>(fromBefore->begin(), fromBefore->begin() + 5));
        EXPECT_EQ(zel::test::fileBytes(dir.path / "after" / "O1234.txt"), demoProgram);
    }
}

// The demo's job with a letter O typed for the zero of its number of teeth, saved: the save refuses
// it by the cell, its value and what to enter, in the words of every input's refusal, and stores
// nothing; a run that does not announce the refusal ends on it with its first line on stderr.
TEST(ZelworkSavedJobs, AJobWhoseTeethHoldALetterIsRefusedByItsCell) {
    zel::test::TempFolder dir("teeth-letter");
    ASSERT_FALSE(dir.path.empty());
    const std::string upToTheSave = zel::test::demoScript("# the job saved into the job database");
    const std::string refusal = "ホブ創成図の歯数（C5）「2O」を数値として読めません。";
    const Outcome announced = zel::test::runInFolder(
        dir.path, upToTheSave + "put wsHobGeneration C5 '2O\nexpect-refusal\ncall saveToDatabase True\n");
    EXPECT_EQ(announced.status, 0) << announced.out;
    EXPECT_TRUE(has(announced, "[message] {\"kind\":\"ok\",\"icon\":\"\",\"title\":\"\",\"lines\":[\"" + refusal +
                                   "\",\"歯数には1以上の整数を入力してください。\",\"処理を中止します。\"],"
                                   "\"answer\":\"ok\"}\n"))
        << announced.out;
    EXPECT_FALSE(has(announced, "Type mismatch")) << announced.out;
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir.path / "zelwork-demo-jobs.db").string().c_str(), &h, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT count(*) FROM ALL_DATA_ZEL;", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    sqlite3_finalize(st);
    sqlite3_close(h);

    zel::test::TempFolder other("teeth-letter-unannounced");
    ASSERT_FALSE(other.path.empty());
    const Outcome unannounced =
        zel::test::runInFolder(other.path, upToTheSave + "put wsHobGeneration C5 '2O\ncall saveToDatabase True\n");
    EXPECT_EQ(unannounced.status, 1) << unannounced.out;
    EXPECT_TRUE(has(unannounced, ": refused: " + refusal + "\n")) << unannounced.out;
}

}  // namespace
