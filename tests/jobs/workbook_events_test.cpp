// The workbook's opening (menu fitted to the window, the saved jobs listed) and the question to
// save when it closes, through the events the host binds from the catalogue.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "db/database_connection.hpp"
#include "jobs_fixture.hpp"

namespace zel::test {
namespace {

// Base fixture with nothing added; each test below goes through the workbook, sheets, dialogs and
// job database that JobsTest supplies.
class WorkbookEventsTest : public JobsTest {};

TEST_F(WorkbookEventsTest, OpeningFitsTheMenuAndListsTheJobs) {
    {
        // The Probe lives only in this block, so it is gone before the workbook opens and reads
        // the one inserted job.
        Probe p(jobs);
        ASSERT_TRUE(
            p.exec("INSERT INTO ALL_DATA_ZEL(createdDate, updateTime, customerName) "
                   "VALUES('2024-05-01 13:45:10', '2024-05-02 10:00:00', '顧客A');"));
    }
    // The list is hidden first so that the visible() check of -1 below shows that opening made it
    // visible again.
    ASSERT_EQ(list().setVisible(0), 0);
    workbook().open();
    const auto& zoom = app().zoom();
    ASSERT_TRUE(zoom.has_value());
    EXPECT_EQ(zoom->sheetCodeName, "wsMenu");
    EXPECT_EQ(zoom->range, (host::CellRange{1, 1, 32, 38}));
    EXPECT_EQ(sheet("wsMenu").selection(), (host::CellRange{1, 1, 1, 1}));
    EXPECT_EQ(list().visible(), -1);
    EXPECT_EQ(app().activeSheet()->codeName(), "wsSavedDataList");
    // The one row inserted above appears in the list: 1 in B14 and its customer in R13.
    EXPECT_EQ(list().get("B14"), num(1));
    EXPECT_EQ(list().get("R13"), txt("顧客A"));
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(WorkbookEventsTest, OpeningOnADatabaseWithoutTheJobTableAsksToCreateIt) {
    // The job path points at a fresh database with no ALL_DATA_ZEL. Answering No to the create
    // question leads to the abort message as the second prompt.
    setPaths(pathOf("settings.accdb"), newDatabase("bare.accdb"));
    // Answers are queued before the call. Each dialog shown takes the next one in order.
    answer({host::kAnswerNo});
    workbook().open();
    EXPECT_EQ(prompts(), (std::vector<std::string>{"データベースにZEL用のテーブルがありません。\r\n作成しますか？",
                                                   "処理を中断します"}));
    EXPECT_EQ(app().activeSheet()->codeName(), "wsSavedDataList");
}

class CloseTest : public JobsTest {
protected:
    // Every close test starts with a sample job on the sheets and none stored, so storedCount() is
    // "0" until a save happens.
    void SetUp() override {
        JobsTest::SetUp();
        putSampleJob();
    }
    const standin::MessageBox& question() { return dialogs().shown.at(0); }
    // A member, not a local, so the exclusive lock taken inside a case's fault lambda lasts
    // through close() until the loop resets it.
    std::unique_ptr<Probe> locker;
};

TEST_F(CloseTest, YesSavesAndCloses) {
    answer({host::kAnswerYes});
    EXPECT_TRUE(workbook().close());
    EXPECT_EQ(question().prompt, "データベースにも現在のデータを保存しますか？");
    EXPECT_EQ(question().buttons, host::kYesNoCancel | host::kQuestion);
    EXPECT_EQ(question().title, "確認");
    // The unsaved job is added as a new row, and the last message reports it as ID1.
    EXPECT_EQ(prompts().back(), "データベースに未登録のデータを、ID1として追加しました。");
    EXPECT_EQ(storedCount(), "1");
    EXPECT_TRUE(workbook().isClosed());
}

TEST_F(CloseTest, NoClosesWithoutTouchingTheDatabase) {
    // With empty paths the No answer must not need the database. The real paths are restored only
    // to count the rows.
    setPaths("", "");
    answer({host::kAnswerNo});
    EXPECT_TRUE(workbook().close());
    EXPECT_EQ(prompts().size(), 1u);
    setPaths(pathOf("settings.accdb"), jobs);
    EXPECT_EQ(storedCount(), "0");
}

TEST_F(CloseTest, CancelKeepsTheWorkbookOpen) {
    answer({host::kAnswerCancel});
    EXPECT_FALSE(workbook().close());
    EXPECT_FALSE(workbook().isClosed());
    EXPECT_EQ(storedCount(), "0");
}

TEST_F(CloseTest, RefusedSaveKeepsTheWorkbookOpen) {
    answer({host::kAnswerYes});
    // The first close stores the job. After reopening, the list's C4 no longer matches the stored
    // update time, so the second save is refused.
    ASSERT_TRUE(workbook().close());
    workbook().open();
    dialogs().shown.clear();
    list().put("C4", num(clock - 1));  // the stored update time is another
    answer({host::kAnswerYes});
    EXPECT_FALSE(workbook().close());
    EXPECT_EQ(prompts().back(), "更新日時が不整合です。\r\n処理を中止します。");
    EXPECT_EQ(app().activeSheet()->codeName(), "wsSavedDataList");
}

// Closing with "Yes" whose save does not happen: the workbook stays open and the user is told
// that the job was not saved; nothing stored changes and the file is let go.
TEST_F(CloseTest, SaveThatDoesNotHappenKeepsTheWorkbookOpenAndSaysSo) {
    answer({host::kAnswerYes});
    ASSERT_TRUE(workbook().close());
    workbook().open();
    const std::string notSaved = "現在のデータはデータベースに保存されていません。";
    struct Case {
        const char* name;
        std::function<void()> fault;
        std::vector<int32_t> answers;  // after the close's Yes
        std::string lastStartsWith;
    };
    const std::vector<Case> cases = {
        {"key-field question declined",
         [&] { list().put("C6", txt("別の顧客")); },
         {host::kAnswerNo},
         "現在のデータはデータベースに保存されていないため、ブックを閉じません。\r\n処理を中止します。"},
        {"wrong job database path", [&] { setPaths(pathOf("settings.accdb"), pathOf("wrong.accdb")); }, {}, notSaved},
        {"database error", [&] { list().put("C2", txt("abc")); }, {}, notSaved},
        {"database locked",
         [&] {
             // An exclusive transaction on a second connection keeps the job database locked while
             // close() runs.
             locker = std::make_unique<Probe>(jobs);
             ASSERT_TRUE(locker->exec("BEGIN EXCLUSIVE;"));
         },
         {},
         notSaved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // C2 is kept before the fault so the job can be put back as it was for the next case.
        const CellValue c2 = list().get("C2");
        c.fault();
        dialogs().shown.clear();
        answer({host::kAnswerYes});
        for (int32_t a : c.answers) answer({a});
        EXPECT_FALSE(workbook().close());
        EXPECT_FALSE(workbook().isClosed());
        ASSERT_FALSE(prompts().empty());
        // rfind at position 0 returns 0 only when the last prompt starts with the expected text.
        EXPECT_EQ(prompts().back().rfind(c.lastStartsWith, 0), 0u) << prompts().back();
        EXPECT_EQ(dialogs().shown.back().buttons, host::kOkOnly | host::kCritical);
        // After a failed save the library's connection is closed, so the file is not held.
        EXPECT_FALSE(db::DatabaseConnection::state().dbConnection);
        // The lock is dropped first, so unlocked() tests that the workbook's own connection left
        // nothing locked.
        locker.reset();
        Probe p(jobs);
        EXPECT_TRUE(p.unlocked());
        EXPECT_EQ(p.one("SELECT customerName FROM ALL_DATA_ZEL;"), "顧客A");
        EXPECT_EQ(p.one("SELECT count(*) FROM ALL_DATA_ZEL;"), "1");
        // The job as it was on the sheets.
        list().put("C2", c2);
        list().put("C6", txt("顧客A"));
        setPaths(pathOf("settings.accdb"), jobs);
    }
    // The job then saves and the workbook closes.
    dialogs().shown.clear();
    answer({host::kAnswerYes});
    EXPECT_TRUE(workbook().close());
}

TEST_F(CloseTest, BeforeTheLibraryStartsTheWorkbookClosesWithoutAQuestion) {
    // With no workbook registered, close() asks nothing and stores nothing.
    SetThisWorkbook(nullptr);
    EXPECT_TRUE(workbook().close());
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(storedCount(), "0");
}

TEST_F(CloseTest, FailedSaveKeepsTheWorkbookOpen) {
    {
        Probe p(jobs);
        // The trigger aborts every insert into ALL_DATA_ZEL, so the Yes answer's save fails inside
        // the database.
        ASSERT_TRUE(
            p.exec("CREATE TRIGGER refuse BEFORE INSERT ON ALL_DATA_ZEL BEGIN SELECT RAISE(ABORT, 'forced'); END;"));
    }
    answer({host::kAnswerYes});
    EXPECT_FALSE(workbook().close());
    // Dialog 0 is the save question; dialog 1 is the error.
    EXPECT_EQ(dialogs().shown.at(1).prompt, "エラーが発生しましたHarunへ不具合内容を連絡してください");
    // The failed insert leaves no ID written back into C2.
    EXPECT_TRUE(list().get("C2").isEmpty());
}

}  // namespace
}  // namespace zel::test
