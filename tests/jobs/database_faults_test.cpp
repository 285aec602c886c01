// Database faults as the user meets them through the buttons: every error path lets go of the
// file (no descriptor of the process still refers to it, it can be renamed and another
// connection can write it), a file that another program holds locked is waited for a bounded
// time and called in use with nothing stored changed, and a text in a date column that another
// program wrote is listed as it stands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "db/database_connection.hpp"
#include "exports/declare.hpp"
#include "jobs_fixture.hpp"

ZEL_DECLARE_PROCEDURE(EndMillDatabase, loadEndMillLists);
ZEL_DECLARE_PROCEDURE(wsSavedDataList, deleteSelectedJob);

namespace zel::test {
namespace {

namespace cn = db::DatabaseConnection;
using Strings = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

constexpr const char* kNotStored = "現在のデータはデータベースに保存されていません。";
constexpr const char* kFileInUse = "データベースのファイルが他のプログラムで使用中です。";

// How many descriptors of this process refer to the file or its journal.
int openHandles(const std::string& path) {
    const std::string file = fs::weakly_canonical(path).string();
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        char target[4096];
        const ssize_t n = readlink(entry.path().c_str(), target, sizeof target - 1);
        if (n <= 0) continue;
        const std::string name(target, static_cast<size_t>(n));
        if (name == file || name == file + "-journal") ++count;
    }
    return count;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class DatabaseFaultsTest : public JobsTest {
protected:
    // A job row as another program might leave it.
    void insertRow(const std::string& created, const std::string& updated, const std::string& customer) {
        Probe p(jobs);
        ASSERT_TRUE(p.exec("PRAGMA ignore_check_constraints = ON;"));
        ASSERT_TRUE(p.exec("INSERT INTO ALL_DATA_ZEL(createdDate, updateTime, customerName, Z) VALUES('" + created +
                           "', '" + updated + "', '" + customer + "', 20);"));
    }
    // The file is free: nothing of this process holds it, it takes a new name and another
    // connection writes it there.
    void expectLetGo(const std::string& path) {
        EXPECT_FALSE(cn::state().dbConnection);
        EXPECT_EQ(openHandles(path), 0);
        const std::string moved = path + ".moved";
        ASSERT_EQ(std::rename(path.c_str(), moved.c_str()), 0);
        {
            Probe p(moved);
            const std::string before = p.one("SELECT count(*) FROM sqlite_master WHERE name = 'written';") == "1"
                                           ? p.one("SELECT count(*) FROM written;")
                                           : "0";
            EXPECT_TRUE(p.exec("CREATE TABLE IF NOT EXISTS written(x); INSERT INTO written VALUES(1);"));
            EXPECT_EQ(p.one("SELECT count(*) FROM written;"), std::to_string(std::stoi(before) + 1));
        }
        ASSERT_EQ(std::rename(moved.c_str(), path.c_str()), 0);
    }
};

// Each entry that used to return with its database still open: the failure is told in the
// form of the other stops (the cause, the stop line, OK with the critical icon) and the file is
// let go.
TEST_F(DatabaseFaultsTest, EveryErrorPathLetsGoOfTheFileAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<std::string()> setUp;  // returns the file the entry works on
        std::function<void()> press;
        std::string message;  // the last box, as it begins
    };
    const std::vector<Case> cases = {
        {"job table whose CREATE fails",
         [&] {
             const std::string path = newDatabase("view.accdb");
             Probe p(path);
             EXPECT_TRUE(p.exec("CREATE VIEW ALL_DATA_ZEL AS SELECT 1 AS ID;"));
             setPaths(pathOf("settings.accdb"), path);
             return path;
         },
         [&] { call(zel_DatabaseSetup_createJobTable); },
         "テーブルをデータベースに追加できませんでした。\r\nview ALL_DATA_ZEL already exists\r\n処理を中止します。"},
        {"master setting before the settings table",
         [&] {
             const std::string path = newDatabase("bare-settings.accdb");
             setPaths(path, jobs);
             return path;
         },
         [&] { call(zel_DefaultPostSettings_addMasterPostMillTurn); },
         "データベースに 「インテグレックス_MELDAS（マスター）」 を追加できませんでした。\r\n"
         "no such table: POST_PROGRAM_ZEL\r\n処理を中止します。"},
        {"save with a C2 that is no key",
         [&] {
             putSampleJob();
             list().put("C2", txt("abc"));
             return jobs;
         },
         [&] { EXPECT_EQ(save(), "False"); },
         std::string(kNotStored) + "\r\nNo value given for one or more required parameters.\r\n処理を中止します。"},
        {"end-mill lists without ENDMIL",
         [&] {
             const std::string path = newDatabase("no-endmil.accdb");
             setPaths(path, jobs);
             return path;
         },
         [&] { call(zel_EndMillDatabase_loadEndMillLists); }, "no such table: ENDMIL"},
        {"delete whose DELETE fails",
         [&] {
             insertRow("2024-05-01 13:45:10", "2024-05-02 10:00:00", "顧客A");
             Probe p(jobs);
             EXPECT_TRUE(
                 p.exec("CREATE TRIGGER kept BEFORE DELETE ON ALL_DATA_ZEL BEGIN SELECT RAISE(ABORT, 'kept'); END;"));
             call(zel_SavedJobList_listSavedJobs);
             selectListCell("B14");
             answer({host::kAnswerYes});
             return jobs;
         },
         [&] { call(zel_wsSavedDataList_deleteSelectedJob); },
         "ID : 1を削除できませんでした。\r\nkept\r\n処理を中止します。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = c.setUp();
        dialogs().shown.clear();
        c.press();
        ASSERT_FALSE(dialogs().shown.empty());
        EXPECT_EQ(dialogs().shown.back().prompt.rfind(c.message, 0), 0u) << dialogs().shown.back().prompt;
        expectLetGo(file);
        setPaths(pathOf("settings.accdb"), jobs);
        list().put("C2", CellValue{});
    }
    // The failed delete kept its row.
    EXPECT_EQ(storedCount(), "1");
}

// A second connection holds the job database locked: the save waits for the busy timeout, then
// says the file is in use and that the job is not stored; nothing stored changes, the list sheet
// stays protected and the file is let go.
TEST_F(DatabaseFaultsTest, LockedDatabaseIsWaitedForThenCalledInUse) {
    insertRow("2024-05-01 13:45:10", "2024-05-02 10:00:00", "顧客A");
    call(zel_SavedJobList_listSavedJobs);
    const auto before = stored();
    putSampleJob();
    auto locker = std::make_unique<Probe>(jobs);
    ASSERT_TRUE(locker->exec("BEGIN EXCLUSIVE;"));

    dialogs().shown.clear();
    const auto start = Clock::now();
    EXPECT_EQ(save(), "False");
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_GE(waited, kTestBusyTimeoutMs);
    EXPECT_LT(waited, 10 * kTestBusyTimeoutMs);
    ASSERT_EQ(prompts().size(), 1u);
    const std::string prompt = prompts()[0];
    EXPECT_EQ(prompt.rfind(std::string(kNotStored) + "\r\n" + kFileInUse + "\r\n", 0), 0u) << prompt;
    EXPECT_TRUE(contains(prompt, "is in use by another program.")) << prompt;
    EXPECT_FALSE(contains(prompt, "not a database")) << prompt;
    EXPECT_TRUE(list().get("C2").isEmpty());
    EXPECT_TRUE(list().isProtected());
    EXPECT_TRUE(app().enableEvents());

    // The listing too: in use, the list as it was.
    dialogs().shown.clear();
    call(zel_SavedJobList_listSavedJobs);
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind(std::string("保管データの一覧を表示できませんでした。\r\n") + kFileInUse, 0), 0u)
        << prompts()[0];
    EXPECT_EQ(list().get("F14"), txt("顧客A"));
    EXPECT_TRUE(list().isProtected());

    locker.reset();
    EXPECT_EQ(stored(), before);
    expectLetGo(jobs);
    // Once the other program lets go, the same save goes through.
    dialogs().shown.clear();
    EXPECT_EQ(save(), "True");
    EXPECT_EQ(storedCount(), "2");
}

// Another program that holds the write lock (BEGIN IMMEDIATE: it lets others read, so the file
// opens and the key-field check reads) is waited for, then called in use, not "database is
// locked": for a new job and for the update of a stored one, with nothing stored changed.
TEST_F(DatabaseFaultsTest, AWriteLockOfAnotherProgramIsCalledInUse) {
    insertRow("2024-05-01 13:45:10", "2024-05-02 10:00:00", "顧客A");
    putSampleJob();
    list().put("C6", txt("顧客A"));
    const auto before = stored();
    auto locker = std::make_unique<Probe>(jobs);
    ASSERT_TRUE(locker->exec("BEGIN IMMEDIATE;"));
    struct Case {
        const char* what;
        CellValue id;
    };
    for (const Case& c : {Case{"new job", CellValue{}}, Case{"stored job", num(1)}}) {
        SCOPED_TRACE(c.what);
        list().put("C2", c.id);
        list().put("C4", num(serialOf(2024, 5, 2, 10, 0, 0)));
        if (!c.id.isEmpty()) answer({host::kAnswerYes});  // its key fields differ: go on
        dialogs().shown.clear();
        EXPECT_EQ(save(), "False");
        ASSERT_EQ(prompts().size(), c.id.isEmpty() ? 1u : 2u);  // the key-field question first
        const std::string prompt = prompts().back();
        EXPECT_EQ(prompt.rfind(std::string(kNotStored) + "\r\n" + kFileInUse + "\r\n", 0), 0u) << prompt;
        EXPECT_FALSE(contains(prompt, "locked")) << prompt;
        EXPECT_EQ(list().get("C2"), c.id);
        EXPECT_TRUE(list().isProtected());
        EXPECT_EQ(dialogs().pendingAnswers(), 0u);
    }
    locker.reset();
    EXPECT_EQ(stored(), before);
    expectLetGo(jobs);
}

// Texts or bytes that another program put into the number columns are listed as they are
// stored, not as 0; a stored text there counts as a changed key field.
TEST_F(DatabaseFaultsTest, ATextOrBytesInANumberColumnIsListedAsStored) {
    {
        Probe p(jobs);
        ASSERT_TRUE(p.exec("PRAGMA ignore_check_constraints = ON;"));
        ASSERT_TRUE(
            p.exec("INSERT INTO ALL_DATA_ZEL(createdDate, updateTime, customerName, Z, Mn, Pa, Beta) VALUES("
                   "'2024-05-01 13:45:10', '2024-05-02 10:00:00', '顧客X', 'abc', X'6869', 20, '1.5mm');"));
    }
    dialogs().shown.clear();
    call(zel_SavedJobList_listSavedJobs);
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(list().get("F14"), txt("顧客X"));
    EXPECT_EQ(list().get("J14"), txt("abc"));
    EXPECT_EQ(list().get("K14"), txt("hi"));
    EXPECT_EQ(list().get("L14"), num(20));
    EXPECT_EQ(list().get("M14"), txt("1.5mm"));

    // the save of that job asks about the number fields whose stored value is no number
    putSampleJob();
    list().put("C2", num(1));
    list().put("C4", num(serialOf(2024, 5, 2, 10, 0, 0)));
    list().put("C5", txt(""));
    list().put("C6", txt("顧客X"));
    list().put("C7", txt(""));
    list().put("C8", txt(""));
    answer({host::kAnswerYes});
    dialogs().shown.clear();
    EXPECT_EQ(save(), "True");
    ASSERT_FALSE(prompts().empty());
    EXPECT_EQ(prompts()[0], "歯数、モジュール、ネジレ角、が変更されています。\r\n保存を継続しますか？");
    EXPECT_EQ(stored()[0][8], "20.0");
}

// The provider's own wait, with the real busy timeout once: a few seconds, then "in use"; a file
// that is no database is still called so.
TEST_F(DatabaseFaultsTest, TheRealBusyTimeoutIsAFewSecondsAndOnlyAForeignFileIsNoDatabase) {
    wb::setBusyTimeout(wb::kDefaultBusyTimeoutMs);
    Probe locker(jobs);
    ASSERT_TRUE(locker.exec("BEGIN EXCLUSIVE;"));
    wb::DbConnection c;
    const auto start = Clock::now();
    std::string description;
    int32_t number = 0;
    try {
        c.open(jobs);
    } catch (const core::RuntimeError& e) {
        number = e.number();
        description = e.description();
    }
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_EQ(number, wb::kErrDbInUse);
    EXPECT_EQ(description, "The file '" + jobs + "' is in use by another program.");
    EXPECT_GE(waited, wb::kDefaultBusyTimeoutMs);
    EXPECT_LT(waited, wb::kDefaultBusyTimeoutMs + 5000);
    EXPECT_FALSE(c.isOpen());
    ASSERT_TRUE(locker.exec("COMMIT;"));

    const std::string text = pathOf("notes.txt");
    std::ofstream(text) << "This is not a database, only some text long enough to fill a header of one hundred bytes.";
    try {
        c.open(text);
        ADD_FAILURE() << "a text file opened";
    } catch (const core::RuntimeError& e) {
        EXPECT_EQ(e.number(), wb::kErrProvider);
        EXPECT_EQ(e.description(), "The file '" + text + "' is not a database.");
    }
}

// Another program wrote texts that are no dates into the two date columns: the list shows them
// as they stand beside the other jobs, and a save still goes through.
TEST_F(DatabaseFaultsTest, ANonDateInADateColumnIsListedAsItsText) {
    insertRow("n/a", "soon", "顧客X");
    insertRow("2024-05-01 13:45:10", "2024-05-02 10:00:00", "顧客A");
    dialogs().shown.clear();
    call(zel_SavedJobList_listSavedJobs);
    EXPECT_TRUE(prompts().empty());
    std::string row;
    for (int64_t r = 14; r <= 15; ++r)
        if (list().get("B" + std::to_string(r)) == num(1)) row = std::to_string(r);
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(list().get("C" + row), txt("n/a"));
    EXPECT_EQ(list().get("D" + row), txt("soon"));
    EXPECT_EQ(list().get("F" + row), txt("顧客X"));
    const std::string other = row == "14" ? "15" : "14";
    EXPECT_EQ(list().get("D" + other), num(serialOf(2024, 5, 2)));
    EXPECT_TRUE(list().isProtected());

    putSampleJob();
    EXPECT_EQ(save(), "True");
    EXPECT_EQ(prompts().back(), "データベースに未登録のデータを、ID3として追加しました。");
    EXPECT_EQ(storedCount(), "3");
    EXPECT_TRUE(list().isProtected());
    EXPECT_TRUE(app().enableEvents());
}

}  // namespace
}  // namespace zel::test
