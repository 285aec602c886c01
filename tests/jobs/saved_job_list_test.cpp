// The saved-job list: listing, sorting, the customers, the banner, the row pick, the deletion
// and the chart window after a load.
#include <gtest/gtest.h>

#include "jobs/saved_job_list.hpp"
#include "jobs_fixture.hpp"

namespace zel::test {
namespace {

// Fixture for the list tests: it writes rows straight into the job database, runs the list
// entries, and reads back the list sheet, its table body and its button caption.
class SavedJobListTest : public JobsTest {
protected:
    // Builds one INSERT by concatenation through a Probe, bypassing the save; every text lands
    // quoted, but z is spliced in unquoted, so it must be a numeric literal such as "20" or "33".
    void insertJob(int id, const std::string& created, const std::string& updated, const std::string& customer,
                   const std::string& z = "20") {
        Probe p(jobs);
        ASSERT_TRUE(
            p.exec("INSERT INTO ALL_DATA_ZEL(ID, createdDate, updateTime, productionNum, customerName, "
                   "partName, partNum, comment, Z, Mn, Pa, Beta, Machine) VALUES(" +
                   std::to_string(id) + ", '" + created + "', '" + updated + "', 'P" + std::to_string(id) + "', '" +
                   customer + "', 'part', 'num', 'c', " + z + ", 2.5, 20, 15.5, 'M');"));
    }
    // Update days are Feb 1 (job 1), Mar 1 (job 2) and Jan 20 (job 3), so the latest-first order
    // is 2, 1, 3. Customer A appears twice and B once, and only job 3 has Z = 33, so it marks the
    // last row.
    void threeJobs() {
        insertJob(1, "2024-01-05 08:00:00", "2024-02-01 09:30:00", "顧客A");
        insertJob(2, "2024-01-06 08:00:00", "2024-03-01 18:00:00", "顧客B");
        insertJob(3, "2024-01-07 08:00:00", "2024-01-20 07:00:00", "顧客A", "33");
    }
    void listJobs() { call(zel_SavedJobList_listSavedJobs); }
    void deleteJob() { call(zel_SavedJobList_deleteSavedJob); }
    // Reads column B from row 14, the first body row, through row `last` inclusive, so
    // idColumn(16) returns three values.
    std::vector<double> idColumn(int64_t last) {
        std::vector<double> out;
        for (int64_t r = 14; r <= last; ++r) out.push_back(list().get("B" + std::to_string(r)).number);
        return out;
    }
    // The `has` flag is ignored, so a body-less table yields a default CellRange.
    host::CellRange body() {
        host::CellRange r;
        bool has = false;
        list().listObject("保管データ")->dataBodyRange(r, has);
        return r;
    }
    std::string caption() {
        std::string c;
        list().control("CommandButton1")->caption(c);
        return c;
    }
};

TEST_F(SavedJobListTest, ThreeJobsAreListedSortedAndFormatted) {
    threeJobs();
    // The sibling list's banner text is put in first, so the test can show that listing this list
    // empties it.
    list().put("G6", txt("POVデータリストを選択中"));
    listJobs();
    EXPECT_TRUE(dialogs().shown.empty());
    // Sorted by the update day, latest first.
    EXPECT_EQ(idColumn(16), (std::vector<double>{2, 1, 3}));
    // Rows 14 to 16 for three jobs, columns 2 (B) to 14 (N).
    EXPECT_EQ(body(), (host::CellRange{14, 2, 16, 14}));
    // Row of job 2: numbers, the days without their times, the texts.
    EXPECT_EQ(list().get("C14"), num(serialOf(2024, 1, 6)));
    EXPECT_EQ(list().get("D14"), num(serialOf(2024, 3, 1)));
    EXPECT_EQ(list().get("E14"), txt("P2"));
    EXPECT_EQ(list().get("F14"), txt("顧客B"));
    EXPECT_EQ(list().get("I14"), txt("c"));
    // Row 16 is job 3, the only one with Z = 33.
    EXPECT_EQ(list().get("J16"), num(33));
    EXPECT_EQ(list().get("K14"), num(2.5));
    EXPECT_EQ(list().get("M14"), num(15.5));
    EXPECT_EQ(list().get("N14"), txt("M"));
    // Formats of the body.
    for (int64_t r = 14; r <= 16; ++r) {
        EXPECT_EQ(list().numberFormat(r, 3), "yyyy/m/d");
        EXPECT_EQ(list().shrinkToFit(r, 14), true);
        EXPECT_EQ(list().rowHeight(r), 13.5);
        // `locked` starts true, so the check passes only if the call reports column 8 (H) as
        // unlocked.
        bool locked = true;
        list().locked(r, 8, locked);
        EXPECT_FALSE(locked);
    }
    EXPECT_EQ(list().numberFormat(14, 4), std::nullopt);
    // The customers, once each.
    std::vector<std::string> customers = {list().get("R13").text, list().get("R14").text};
    std::sort(customers.begin(), customers.end());
    EXPECT_EQ(customers, (std::vector<std::string>{"顧客A", "顧客B"}));
    EXPECT_TRUE(list().get("R15").isEmpty());
    // The own list's state: empty banner without border or fill, the switch calls the sibling list.
    EXPECT_TRUE(list().get("G6").isEmpty());
    EXPECT_EQ(list().borderLineStyle(7, 8), host::kXlNone);
    EXPECT_EQ(list().interiorPattern(6, 7), host::kXlNone);
    EXPECT_EQ(caption(), "POVデータリストの呼出");
    // The banner step protects last, with no options.
    EXPECT_TRUE(list().isProtected());
    EXPECT_FALSE(list().protectOptions().allowSorting);
    // Sorting again works on the protected sheet (the body is unlocked).
    call(zel_SavedJobList_sortJobsByUpdateTime);
    EXPECT_EQ(idColumn(16), (std::vector<double>{2, 1, 3}));
}

TEST_F(SavedJobListTest, ShorterListLetsGoOfTheEmptiedRows) {
    threeJobs();
    listJobs();
    {
        Probe p(jobs);
        // Keeps only job 3, so relisting must shrink the body from three rows to one.
        ASSERT_TRUE(p.exec("DELETE FROM ALL_DATA_ZEL WHERE ID <> 3;"));
    }
    listJobs();
    EXPECT_EQ(body(), (host::CellRange{14, 2, 14, 14}));
    EXPECT_EQ(list().get("B14"), num(3));
    EXPECT_TRUE(list().get("B15").isEmpty());
    // N16, the last column of the former third row, is checked to show whole rows are cleared, not
    // just the ID column.
    EXPECT_TRUE(list().get("N16").isEmpty());
    EXPECT_EQ(list().get("R13"), txt("顧客A"));
    EXPECT_TRUE(list().get("R14").isEmpty());
}

TEST_F(SavedJobListTest, RowsWithEmptyFieldsAreListed) {
    Probe p(jobs);
    // Only createdDate is given, so ID is 1 and updateTime, the texts and Z are left unset.
    ASSERT_TRUE(p.exec("INSERT INTO ALL_DATA_ZEL(createdDate) VALUES('2024-05-01 13:45:10');"));
    listJobs();
    EXPECT_EQ(list().get("B14"), num(1));
    EXPECT_EQ(list().get("C14"), num(serialOf(2024, 5, 1)));
    EXPECT_TRUE(list().get("D14").isEmpty());
    // An unset Z is listed as 0, while the unset update day stays empty.
    EXPECT_EQ(list().get("J14"), num(0));
    EXPECT_EQ(list().get("E14"), txt(""));
}

TEST_F(SavedJobListTest, MissingTableAsksToCreateIt) {
    // A database file without the ALL_DATA_ZEL table.
    std::string bare = newDatabase("bare.accdb");
    setPaths(pathOf("settings.accdb"), bare);
    // A customer left from before, used to show that neither answer clears R13.
    list().put("R13", txt("前の顧客"));
    answer({host::kAnswerNo});
    listJobs();
    EXPECT_EQ(prompts(), (std::vector<std::string>{"データベースにZEL用のテーブルがありません。\r\n作成しますか？",
                                                   "処理を中断します"}));
    EXPECT_EQ(dialogs().shown[0].buttons, host::kYesNo | host::kQuestion);
    EXPECT_EQ(dialogs().shown[0].title, "確認");
    Probe p(bare);
    // Answering No leaves the file without the table.
    EXPECT_EQ(p.one("SELECT count(*) FROM sqlite_master WHERE name = 'ALL_DATA_ZEL';"), "0");

    dialogs().shown.clear();
    answer({host::kAnswerYes});
    // Answering Yes creates the table, and the listing that follows finds it empty.
    listJobs();
    EXPECT_EQ(prompts(),
              (std::vector<std::string>{
                  "データベースにZEL用のテーブルがありません。\r\n作成しますか？",
                  "ZELを使用するためのテーブルをデータベースに追加しました。\r\nZELを使用することが出来ます。",
                  "空のテーブル（データベース）です。"}));
    EXPECT_EQ(p.one("SELECT count(*) FROM sqlite_master WHERE name = 'ALL_DATA_ZEL';"), "1");
    EXPECT_EQ(list().get("R13"), txt("前の顧客"));  // the empty table lists no customers
    EXPECT_EQ(caption(), "POVデータリストの呼出");
}

// Picks go by row within the listed body: rows 14 to 16 hold jobs 2, 1 and 3 after the sort. Even
// R16, outside the columns B to N, picks job 3, while header row 13, row 2, row 17 and row 1000
// are refused.
TEST_F(SavedJobListTest, RowPickRules) {
    threeJobs();
    listJobs();
    struct Case {
        const char* cell;
        int32_t id;  // 0: refused
    };
    const Case cases[] = {{"B13", 0}, {"A2", 0}, {"B14", 2}, {"N15", 1}, {"R16", 3}, {"B17", 0}, {"C1000", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        selectListCell(c.cell);
        dialogs().shown.clear();
        // Reset before each case, so that a refusal is seen setting it to -1 and a pick leaving it
        // at 0.
        jobs::SavedJobList::state().abortFlag = 0;
        // The argument is -5 in every case, and the result is a ZEL_LONG whether or not the pick
        // is refused.
        ZelValue in = abiNumber(-5);
        ZelValue r{};
        zel_SavedJobList_selectedJobId(&r, &in, 1);
        ASSERT_EQ(r.kind, ZEL_LONG);
        if (c.id != 0) {
            EXPECT_EQ(r.code, c.id);
            EXPECT_TRUE(dialogs().shown.empty());
            EXPECT_EQ(jobs::SavedJobList::state().abortFlag, 0);
        } else {
            EXPECT_EQ(prompts(),
                      (std::vector<std::string>{"データのある行を選択してください。\r\n処理を中止します。"}));
            EXPECT_EQ(jobs::SavedJobList::state().abortFlag, -1);
        }
    }
}

TEST_F(SavedJobListTest, DeleteAsksThenDeletesAndListsAgain) {
    threeJobs();
    listJobs();
    // Row 15 is job 1 in the sorted list.
    selectListCell("F15");  // job 1
    // The first attempt is answered No, so the row count must stay at 3.
    answer({host::kAnswerNo});
    deleteJob();
    EXPECT_EQ(prompts(), (std::vector<std::string>{"ID : 1を削除しようとしています。\r\n削除しても本当に大丈夫ですか？",
                                                   "処理を中断します"}));
    EXPECT_EQ(storedCount(), "3");

    dialogs().shown.clear();
    answer({host::kAnswerYes});
    deleteJob();
    EXPECT_EQ(prompts(), (std::vector<std::string>{"ID : 1を削除しようとしています。\r\n削除しても本当に大丈夫ですか？",
                                                   "ID : 1を削除します。"}));
    // The statement is checked through the debug output, and the relisting then leaves jobs 2 and
    // 3 in rows 14 and 15.
    EXPECT_EQ(debugLines().back(), "DELETE FROM ALL_DATA_ZEL WHERE id = 1;");
    Probe p(jobs);
    EXPECT_EQ(p.one("SELECT group_concat(ID) FROM ALL_DATA_ZEL;"), "2,3");
    EXPECT_EQ(idColumn(15), (std::vector<double>{2, 3}));
    EXPECT_EQ(body(), (host::CellRange{14, 2, 15, 14}));
}

TEST_F(SavedJobListTest, RefusedRowThenAValidOne) {
    threeJobs();
    listJobs();
    // Header row 13 is refused with the pick message, and no question is asked, so no answer needs
    // queuing.
    selectListCell("B13");
    deleteJob();
    EXPECT_EQ(prompts(), (std::vector<std::string>{"データのある行を選択してください。\r\n処理を中止します。"}));
    selectListCell("B16");  // job 3
    dialogs().shown.clear();
    answer({host::kAnswerYes});
    deleteJob();
    EXPECT_EQ(storedCount(), "2");
}

TEST_F(SavedJobListTest, DeletingTheOnlyJobEmptiesTheList) {
    insertJob(7, "2024-01-05 08:00:00", "2024-02-01 09:30:00", "最後の顧客");
    listJobs();
    selectListCell("B14");
    answer({host::kAnswerYes});
    // The sort after the listing runs on the emptied body and goes through.
    EXPECT_EQ(errorOf([] { jobs::SavedJobList::deleteSavedJob(); }), 0);
    EXPECT_EQ(prompts().back(), "空のテーブル（データベース）です。");
    EXPECT_EQ(storedCount(), "0");
    EXPECT_TRUE(list().get("B14").isEmpty());
    // As with a newly created table, the empty table lists no customers, so R13 keeps the deleted
    // job's customer.
    EXPECT_EQ(list().get("R13"), txt("最後の顧客"));
}

TEST_F(SavedJobListTest, DeleteWhileTheSiblingListIsShownIsRefused) {
    threeJobs();
    listJobs();
    // The banner marks the sibling list as shown, so delete stops with only the abort message and
    // asks nothing.
    list().put("G6", txt("POVデータリストを選択中"));
    selectListCell("B14");
    deleteJob();
    EXPECT_EQ(prompts(), (std::vector<std::string>{"処理を中断します"}));
    EXPECT_EQ(storedCount(), "3");
}

// Per the test's own comment, the window is placed around one tooth. With z = 20, da = 44 and df =
// 33, axis 2 spans 15 to 23, and axis 1 is symmetric from -4 to 4, with major units of 2.
TEST_F(SavedJobListTest, GearChartWindowAroundOneTooth) {
    auto& gear = sheet("wsHobGeneration");
    gear.put("C5", num(20));
    gear.put("C13", num(44));
    gear.put("S11", num(33));
    call(zel_SavedJobList_fitHobGenerationChart);
    EXPECT_EQ(app().activeSheet()->codeName(), "wsHobGeneration");
    const standin::Chart* chart = gear.charts()[0].get();
    EXPECT_EQ(chart->axis(2).minimumScale, 15);
    EXPECT_EQ(chart->axis(2).maximumScale, 23);
    EXPECT_EQ(chart->axis(1).minimumScale, -4);
    EXPECT_EQ(chart->axis(1).maximumScale, 4);
    EXPECT_EQ(chart->axis(1).majorUnit, 2);
    EXPECT_EQ(chart->axis(2).majorUnit, 2);
    // z = 10, da = 60, df = 45: the window moves down by a third of what rises above the tip.
    gear.put("C5", num(10));
    gear.put("C13", num(60));
    gear.put("S11", num(45));
    call(zel_SavedJobList_fitHobGenerationChart);
    EXPECT_EQ(chart->axis(2).minimumScale, 18);
    EXPECT_EQ(chart->axis(2).maximumScale, 38);
    EXPECT_EQ(chart->axis(1).minimumScale, -10);
}

}  // namespace
}  // namespace zel::test
