// Saving a job: the new row and its update, the two checks, the transaction and its handler, the
// write-backs to the list sheet, and the refusals.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "jobs/save_job_db.hpp"
#include "jobs_fixture.hpp"

namespace zel::test {
namespace {

namespace save = jobs::SaveJobDb;

std::vector<std::string> items(std::vector<std::string> first, size_t emptiesAfter,
                               std::vector<std::string> last = {}) {
    first.insert(first.end(), emptiesAfter, "");
    first.insert(first.end(), last.begin(), last.end());
    return first;
}
std::string emptyList(size_t n) { return std::string(n - 1, ','); }

// The sample job's row as the second connection reads it (after the ID and the two dates).
std::vector<std::string> sampleColumns() {
    return {"P-001",
            "顧客A",
            "ギヤ",
            "G-100",
            "初回",
            "20.0",
            "2.5",
            "20.0",
            "15.5",
            "5軸旋盤",
            joined(items({"歯直転位係数", "0.25"}, 18, {"1.5"})),
            emptyList(17),
            emptyList(17),
            joined(items({}, 11, items({"3"}, 10))),
            emptyList(25),
            emptyList(25),
            emptyList(19),
            emptyList(19),
            emptyList(19),
            emptyList(5),
            "○,,○,,",
            joined(items({"T01"}, 8)),
            joined(items({"D01"}, 8)),
            emptyList(5)};
}

std::vector<std::string> withoutKeys(const std::vector<std::string>& row) {
    return std::vector<std::string>(row.begin() + 3, row.end());
}

class SaveJobTest : public JobsTest {
protected:
    // A new job saved at the fixture's clock: ID 1 in C2.
    void saveSample() {
        putSampleJob();
        ASSERT_EQ(save(), "True");
        ASSERT_EQ(list().get("C2"), num(1));
        dialogs().shown.clear();
        host->debug.lines.clear();
    }
    host::ProtectOptions listProtection() { return list().protectOptions(); }
};

TEST_F(SaveJobTest, NewJobIsInsertedThenTheSameJobIsUpdated) {
    putSampleJob();
    list().put("C3", txt("2020/1/1"));  // a new job takes the clock, whatever C3 and C4 hold
    ASSERT_EQ(save(), "True");

    auto rows = stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "1");
    EXPECT_EQ(rows[0][1], "2024-05-01 13:45:10");
    EXPECT_EQ(rows[0][2], "2024-05-01 13:45:10");
    EXPECT_EQ(withoutKeys(rows[0]), sampleColumns());
    // The write-backs: the new key, the created date, the update time.
    EXPECT_EQ(list().get("C2"), num(1));
    EXPECT_EQ(list().get("C3"), num(clock));
    EXPECT_EQ(list().get("C4"), num(clock));
    EXPECT_EQ(prompts().back(), "データベースに未登録のデータを、ID1として追加しました。");
    // The statements as the debug output shows them (values between quotes as they stand).
    const auto& debug = debugLines();
    ASSERT_EQ(debug.size(), 3u);
    EXPECT_EQ(debug[0], "INSERT INTO ALL_DATA_ZEL(createdDate) VALUES('2024/05/01 13:45:10');");
    EXPECT_EQ(debug[1],
              "UPDATE ALL_DATA_ZEL SET updateTime = '2024/05/01 13:45:10', productionNum = 'P-001', "
              "customerName = '顧客A', partName = 'ギヤ', partNum = 'G-100', comment = '初回', Z = '20', Mn = '2.5', "
              "Pa = '20', Beta = '15.5', Machine = '5軸旋盤' WHERE ID = 1;");
    EXPECT_EQ(debug[2].rfind("UPDATE ALL_DATA_ZEL SET HobGeneration = '歯直転位係数,0.25,", 0), 0u) << debug[2];
    EXPECT_NE(debug[2].find("', approach = ',,,,' WHERE ID = 1;"), std::string::npos) << debug[2];
    // The list shows the job; the sheet ends protected with the listing's four options.
    EXPECT_EQ(list().get("B14"), num(1));
    EXPECT_EQ(list().get("R13"), txt("顧客A"));
    EXPECT_TRUE(list().isProtected());
    EXPECT_TRUE(listProtection().allowSorting && listProtection().allowFiltering &&
                listProtection().allowFormattingRows && listProtection().allowFormattingColumns);

    // The same job again, a day later, with a new comment and a new tool number.
    clock = serialOf(2024, 5, 2, 8, 0, 0);
    list().put("C9", txt("二回目"));
    sheet("wsMakeProgram").put("I6", txt("T02"));
    dialogs().shown.clear();
    ASSERT_EQ(save(), "True");
    rows = stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "1");
    EXPECT_EQ(rows[0][1], "2024-05-01 13:45:10");  // an update never changes the created date
    EXPECT_EQ(rows[0][2], "2024-05-02 08:00:00");
    EXPECT_EQ(rows[0][7], "二回目");
    EXPECT_EQ(rows[0][24], "T01,T02,,,,,,,");
    EXPECT_EQ(list().get("C2"), num(1));
    EXPECT_EQ(list().get("C3"), num(serialOf(2024, 5, 1, 13, 45, 10)));
    EXPECT_EQ(list().get("C4"), num(clock));
    EXPECT_EQ(prompts(), (std::vector<std::string>{"データベースにID1を更新しました。"}));
}

TEST_F(SaveJobTest, ListIsRedrawnNewestUpdateFirstWithItsCustomers) {
    putSampleJob();
    ASSERT_EQ(save(), "True");  // job 1 on May 1st
    clock = serialOf(2024, 5, 3, 9, 0, 0);
    list().put("C2", CellValue{});  // a second, new job on May 3rd
    list().put("C6", txt("顧客B"));
    ASSERT_EQ(save(), "True");
    EXPECT_EQ(list().get("C2"), num(2));
    EXPECT_EQ(list().get("B14"), num(2));
    EXPECT_EQ(list().get("B15"), num(1));

    // Job 1 again (as a load would leave it), saved on May 5th: it comes first.
    clock = serialOf(2024, 5, 5, 10, 0, 0);
    list().put("C2", num(1));
    list().put("C3", num(serialOf(2024, 5, 1, 13, 45, 10)));
    list().put("C4", num(serialOf(2024, 5, 1, 13, 45, 10)));
    list().put("C6", txt("顧客A"));
    ASSERT_EQ(save(), "True");
    EXPECT_EQ(list().get("B14"), num(1));
    EXPECT_EQ(list().get("B15"), num(2));
    EXPECT_EQ(list().get("D14"), num(serialOf(2024, 5, 5)));
    EXPECT_EQ(list().get("R13").text.empty(), false);
    std::vector<std::string> customers = {list().get("R13").text, list().get("R14").text};
    std::sort(customers.begin(), customers.end());
    EXPECT_EQ(customers, (std::vector<std::string>{"顧客A", "顧客B"}));
    EXPECT_TRUE(list().get("R15").isEmpty());
}

TEST_F(SaveJobTest, ChangedKeyFieldsAskAndYesSaves) {
    saveSample();
    list().put("C6", txt("顧客Z"));
    sheet("wsHobGeneration").put("C6", num(3));
    list().put("C9", txt("コメントだけは聞かない"));
    answer({host::kAnswerYes});
    ASSERT_EQ(save(), "True");
    ASSERT_GE(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt, "顧客名、モジュール、が変更されています。\r\n保存を継続しますか？");
    EXPECT_EQ(dialogs().shown[0].buttons, host::kYesNo | host::kQuestion);
    EXPECT_EQ(dialogs().shown[0].title, "確認");
    EXPECT_EQ(stored()[0][4], "顧客Z");
    EXPECT_EQ(stored()[0][9], "3.0");
}

TEST_F(SaveJobTest, KeyFieldsCompareExactlyAndNoStopsTheRun) {
    struct Case {
        const char* sheet;
        const char* cell;
        CellValue value;
        const char* label;
    };
    const Case cases[] = {
        {"wsSavedDataList", "C5", txt("p-001"), "製造番号、"},  // letter case counts
        {"wsSavedDataList", "C7", txt("ギヤ "), "部品名、"},   {"wsSavedDataList", "C8", txt("G-101"), "部品番号、"},
        {"wsHobGeneration", "C5", num(21), "歯数、"},          {"wsHobGeneration", "C7", num(20.0000001), "圧力角、"},
        {"wsHobGeneration", "C8", num(-15.5), "ネジレ角、"},
    };
    saveSample();
    const auto before = stored();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        auto& s = sheet(c.sheet);
        CellValue old = s.get(c.cell);
        s.put(c.cell, c.value);
        dialogs().shown.clear();
        answer({host::kAnswerNo});
        EXPECT_EQ(save(), "#VALUE!");  // the stop ends the save and its entry
        ASSERT_EQ(dialogs().shown.size(), 2u);
        EXPECT_EQ(dialogs().shown[0].prompt, std::string(c.label) + "が変更されています。\r\n保存を継続しますか？");
        EXPECT_EQ(dialogs().shown[1].prompt, "処理を中断します");
        EXPECT_EQ(stored(), before);
        s.put(c.cell, old);
    }
    Probe p(jobs);
    EXPECT_TRUE(p.unlocked());
}

TEST_F(SaveJobTest, UpdateTimeGuardRefusesAndChangesNothing) {
    saveSample();
    const auto before = stored();
    ASSERT_EQ(sheet("wsAuxiliaryA").setVisible(-1), 0);  // hidden at start
    ASSERT_EQ(sheet("wsAuxiliaryA").select(), 0);
    // One second off, or emptied: refused.
    for (CellValue c4 : {num(clock + 1.0 / 86400.0), CellValue{}}) {
        list().put("C4", c4);
        dialogs().shown.clear();
        EXPECT_EQ(save(), "False");
        EXPECT_EQ(prompts(), (std::vector<std::string>{"更新日時が不整合です。\r\n処理を中止します。"}));
        EXPECT_EQ(app().activeSheet()->codeName(), "wsSavedDataList");
        EXPECT_EQ(stored(), before);
        EXPECT_TRUE(list().isProtected());
    }
}

// Every save leaves a later update time than the one it replaced, to the whole second: the clock
// when it has moved on, else one second past the stored time (a second save in the same second,
// a clock set back), so that a session that loaded the job before it can never pass the check.
TEST_F(SaveJobTest, EverySaveLeavesALaterUpdateTime) {
    putSampleJob();
    struct Step {
        double clock;
        const char* stored;
    };
    const Step steps[] = {
        {serialOf(2024, 5, 1, 13, 45, 10) + 0.4 / 86400.0, "2024-05-01 13:45:10"},   // the new row
        {serialOf(2024, 5, 1, 13, 45, 11) + 0.3 / 86400.0, "2024-05-01 13:45:11"},   // the clock moved on
        {serialOf(2024, 5, 1, 13, 45, 11) + 0.45 / 86400.0, "2024-05-01 13:45:12"},  // the same second
        {serialOf(2024, 5, 1, 13, 45, 11) + 0.9 / 86400.0, "2024-05-01 13:45:13"},   // and again
        {serialOf(2024, 5, 1, 13, 40, 0), "2024-05-01 13:45:14"},                    // a clock set back
        {serialOf(2024, 5, 1, 23, 59, 59), "2024-05-01 23:59:59"},
        {serialOf(2024, 5, 1, 23, 59, 59), "2024-05-02 00:00:00"},  // past midnight
        {serialOf(2024, 5, 2, 9, 0, 0), "2024-05-02 09:00:00"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.stored);
        clock = step.clock;
        ASSERT_EQ(save(), "True");
        EXPECT_EQ(stored()[0][2], step.stored);
        // C4 holds what is stored, so the next save passes the check
        EXPECT_EQ(list().get("C4"), num(*core::parseDateText(step.stored)));
    }
    EXPECT_EQ(stored()[0][1], "2024-05-01 13:45:10");  // the created date stays
}

// Two sessions load the same job and both save it in the same second: the second save is refused
// with the update-time message and the first one's change stays. A session that loads the job
// again after the first save saves its change on top of it, in the same second or after a pause.
TEST_F(SaveJobTest, TwoSessionsSavingTheSameJobInOneSecondLoseNoChange) {
    saveSample();  // stored at 13:45:10, which both sessions load
    const CellValue loaded = list().get("C4");

    // session A: a new comment, saved in the same second as the job's previous save
    list().put("C9", txt("Aの変更"));
    ASSERT_EQ(save(), "True");
    EXPECT_EQ(prompts(), (std::vector<std::string>{"データベースにID1を更新しました。"}));
    const CellValue afterA = list().get("C4");
    EXPECT_EQ(afterA, num(serialOf(2024, 5, 1, 13, 45, 11)));

    // session B: still the update time it loaded, another comment, the same second
    list().put("C4", loaded);
    list().put("C9", txt("Bの変更"));
    dialogs().shown.clear();
    EXPECT_EQ(save(), "False");
    EXPECT_EQ(prompts(), (std::vector<std::string>{"更新日時が不整合です。\r\n処理を中止します。"}));
    EXPECT_EQ(app().activeSheet()->codeName(), "wsSavedDataList");
    EXPECT_EQ(stored()[0][7], "Aの変更");
    EXPECT_EQ(stored()[0][2], "2024-05-01 13:45:11");
    EXPECT_TRUE(list().isProtected());

    // session B loads the job again (C4 from the stored row) and saves in the same second
    list().put("C4", afterA);
    dialogs().shown.clear();
    EXPECT_EQ(save(), "True");
    EXPECT_EQ(prompts(), (std::vector<std::string>{"データベースにID1を更新しました。"}));
    EXPECT_EQ(stored()[0][7], "Bの変更");
    EXPECT_EQ(stored()[0][2], "2024-05-01 13:45:12");

    // after a pause, session A (having loaded B's save) saves again
    clock = serialOf(2024, 5, 1, 13, 50, 0);
    list().put("C9", txt("Aの再変更"));
    EXPECT_EQ(save(), "True");
    EXPECT_EQ(stored()[0][7], "Aの再変更");
    EXPECT_EQ(stored()[0][2], "2024-05-01 13:50:00");
}

// The check and the write are one step: another session that changes the row while this save
// waits for the file (its transaction open) gets its change kept, and this save is refused, not
// written over it.
TEST_F(SaveJobTest, ASaveWaitingForAnotherSessionsWriteIsCheckedAfterIt) {
    saveSample();
    wb::setBusyTimeout(5000);
    std::atomic<bool> locked{false};
    std::thread other([&] {
        Probe p(jobs);
        EXPECT_TRUE(p.exec("BEGIN IMMEDIATE;"));
        EXPECT_TRUE(
            p.exec("UPDATE ALL_DATA_ZEL SET updateTime = '2024-05-01 13:45:11', comment = '他の変更' WHERE ID = 1;"));
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_TRUE(p.exec("COMMIT;"));
    });
    while (!locked) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    list().put("C9", txt("この変更"));
    const std::string result = save();
    other.join();
    EXPECT_EQ(result, "False");
    EXPECT_EQ(prompts(), (std::vector<std::string>{"更新日時が不整合です。\r\n処理を中止します。"}));
    EXPECT_EQ(stored()[0][7], "他の変更");
    EXPECT_EQ(stored()[0][2], "2024-05-01 13:45:11");
    EXPECT_TRUE(list().isProtected());
    Probe p(jobs);
    EXPECT_TRUE(p.unlocked());

    // a row deleted by another session since the load is told as missing
    ASSERT_TRUE(p.exec("DELETE FROM ALL_DATA_ZEL WHERE ID = 1;"));
    dialogs().shown.clear();
    EXPECT_EQ(save(), "False");
    EXPECT_EQ(prompts(), (std::vector<std::string>{"ID : 1 は存在しません。\r\n処理を中止します。"}));
    EXPECT_EQ(storedCount(), "0");
}

TEST_F(SaveJobTest, MissingKeyIsRefusedWithItsNumber) {
    saveSample();
    const auto before = stored();
    for (CellValue c2 : {num(99), num(0)}) {
        list().put("C2", c2);
        dialogs().shown.clear();
        EXPECT_EQ(save(), "False");
        EXPECT_EQ(prompts(), (std::vector<std::string>{"ID : " + std::string(c2.number == 0 ? "0" : "99") +
                                                       " は存在しません。\r\n処理を中止します。"}));
        EXPECT_EQ(stored(), before);
    }
}

TEST_F(SaveJobTest, TextKeyThatIsNoNumberIsRefusedWithAMessageAndStoresNothing) {
    saveSample();
    const auto before = stored();
    list().put("C2", txt("1 OR 1=1"));
    dialogs().shown.clear();
    EXPECT_EQ(save(), "False");
    EXPECT_EQ(prompts(), (std::vector<std::string>{"現在のデータはデータベースに保存されていません。\r\n"
                                                   "No value given for one or more required parameters.\r\n"
                                                   "処理を中止します。"}));
    EXPECT_EQ(dialogs().shown[0].buttons, host::kOkOnly | host::kCritical);
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(list().isProtected());
    EXPECT_TRUE(app().enableEvents());
    // A text that reads as a number is that key.
    list().put("C2", txt("1"));
    EXPECT_EQ(save(), "True");
}

TEST_F(SaveJobTest, QuotesAndSqlInTextsAreStoredAsTheyStand) {
    putSampleJob();
    list().put("C5", txt("O'Brien"));
    list().put("C9", txt("x'); DROP TABLE ALL_DATA_ZEL; --"));
    sheet("wsChamferB").put("C7", txt("'"));
    ASSERT_EQ(save(), "True");
    auto rows = stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][3], "O'Brien");
    EXPECT_EQ(rows[0][7], "x'); DROP TABLE ALL_DATA_ZEL; --");
    EXPECT_EQ(rows[0][19], joined(items({"", "'"}, 17)));
}

// A save that fails inside its transaction: the handler's messages, nothing stored, C2 and C3
// as they were, the list sheet protected again, the file let go.
class FailedSaveTest : public SaveJobTest {
protected:
    void expectHandled(const std::vector<std::vector<std::string>>& before, const CellValue& c2, const CellValue& c3) {
        ASSERT_EQ(dialogs().shown.size(), 3u);
        EXPECT_EQ(dialogs().shown[0].prompt, "エラーが発生しましたHarunへ不具合内容を連絡してください");
        EXPECT_FALSE(dialogs().shown[1].prompt.empty());
        // The last box says what became of the job.
        EXPECT_EQ(dialogs().shown[2].prompt, "現在のデータはデータベースに保存されていません。\r\n処理を中止します。");
        EXPECT_EQ(dialogs().shown[2].buttons, host::kOkOnly | host::kCritical);
        ASSERT_FALSE(debugLines().empty());
        EXPECT_EQ(debugLines().back(), dialogs().shown[1].prompt);
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(list().get("C2"), c2);
        EXPECT_EQ(list().get("C3"), c3);
        EXPECT_TRUE(list().isProtected());
        EXPECT_TRUE(listProtection().allowSorting);
        Probe p(jobs);
        EXPECT_TRUE(p.unlocked());
    }
    // A commit that another program's lock on the file refuses: no fault to report, the file in
    // use as at the open, nothing stored, C2 and C3 as they were.
    void expectInUse(const std::vector<std::vector<std::string>>& before, const CellValue& c2, const CellValue& c3) {
        ASSERT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(dialogs().shown[0].prompt.rfind("現在のデータはデータベースに保存されていません。\r\n"
                                                  "データベースのファイルが他のプログラムで使用中です。\r\nThe file '",
                                                  0),
                  0u)
            << dialogs().shown[0].prompt;
        EXPECT_EQ(dialogs().shown[0].buttons, host::kOkOnly | host::kCritical);
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(list().get("C2"), c2);
        EXPECT_EQ(list().get("C3"), c3);
        EXPECT_TRUE(list().isProtected());
        Probe p(jobs);
        EXPECT_TRUE(p.unlocked());
    }
};

TEST_F(FailedSaveTest, ForcedInsertFailure) {
    putSampleJob();
    list().put("C3", txt("2020/1/1"));
    {
        Probe p(jobs);
        ASSERT_TRUE(
            p.exec("CREATE TRIGGER refuse BEFORE INSERT ON ALL_DATA_ZEL BEGIN SELECT RAISE(ABORT, 'forced'); END;"));
    }
    EXPECT_EQ(save(), "False");
    expectHandled({}, CellValue{}, txt("2020/1/1"));
    EXPECT_EQ(dialogs().shown[1].prompt, "forced");
}

TEST_F(FailedSaveTest, ForcedCommitFailureOfANewJob) {
    saveSample();
    const auto before = stored();
    list().put("C2", CellValue{});
    list().put("C3", CellValue{});
    // A reader holds the file: the commit cannot take it.
    Probe reader(jobs);
    ASSERT_TRUE(reader.exec("BEGIN; SELECT count(*) FROM ALL_DATA_ZEL;"));
    EXPECT_EQ(save(), "False");
    reader.exec("COMMIT;");
    expectInUse(before, CellValue{}, CellValue{});
    // The key was rolled back: the next save of the job makes a new row again.
    dialogs().shown.clear();
    EXPECT_EQ(save(), "True");
    EXPECT_EQ(storedCount(), "2");
}

TEST_F(FailedSaveTest, ForcedCommitFailureOfAnExistingJob) {
    saveSample();
    const auto before = stored();
    clock += 1.0;
    list().put("C9", txt("変更"));
    Probe reader(jobs);
    ASSERT_TRUE(reader.exec("BEGIN; SELECT count(*) FROM ALL_DATA_ZEL;"));
    EXPECT_EQ(save(), "False");
    reader.exec("COMMIT;");
    expectInUse(before, num(1), num(serialOf(2024, 5, 1, 13, 45, 10)));
    EXPECT_EQ(list().get("C4"), num(serialOf(2024, 5, 1, 13, 45, 10)));
}

TEST_F(FailedSaveTest, TextLongerThanItsColumnFailsThroughTheHandler) {
    saveSample();
    const auto before = stored();
    std::string longest;
    for (int i = 0; i < 254; ++i) longest += "あ";  // 254 characters fit
    list().put("C9", txt(longest));
    EXPECT_EQ(save(), "True");
    EXPECT_EQ(stored()[0][7], longest);
    const auto fitted = stored();
    list().put("C9", txt(longest + "a"));
    dialogs().shown.clear();
    host->debug.lines.clear();
    EXPECT_EQ(save(), "False");
    expectHandled(fitted, num(1), num(serialOf(2024, 5, 1, 13, 45, 10)));
    EXPECT_NE(dialogs().shown[1].prompt.find("comment"), std::string::npos) << dialogs().shown[1].prompt;
    (void)before;
}

TEST_F(SaveJobTest, ListItemHoldingTheSeparatorIsRefusedBeforeTheDatabaseOpens) {
    putSampleJob();
    sheet("wsMakeProgram").put("J7", txt("D0,2"));
    setPaths("", "");  // no database at all: it is never opened
    EXPECT_EQ(save(), "False");
    EXPECT_EQ(prompts(), (std::vector<std::string>{
                             "保存できない文字「,」が含まれています。\r\nNCプログラム作成 J7\r\n処理を中止します。"}));
    EXPECT_TRUE(list().get("C2").isEmpty());
    // The job texts are columns of their own: a comma there is stored.
    setPaths(pathOf("settings.accdb"), jobs);
    sheet("wsMakeProgram").put("J7", CellValue{});
    list().put("C9", txt("a,b"));
    dialogs().shown.clear();
    EXPECT_EQ(save(), "True");
    EXPECT_EQ(stored()[0][7], "a,b");
}

TEST_F(SaveJobTest, FailureAfterTheCommitSaysTheJobIsStoredWithoutRollback) {
    putSampleJob();
    // Once C4 is written after the commit, the job database goes away: the relisting fails.
    list().onChange = [this](standin::Sheet&, const host::CellRange& r) {
        if (r.row1 == 4 && r.column1 == 3)
            sheet(layout::menu::kCodeName).put(layout::menu::kJobDbPath, txt(pathOf("gone.accdb")));
    };
    bool saved = true;
    int32_t error = errorOf([&] { save::saveToDatabase(saved); });
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(saved);
    EXPECT_EQ(storedCount(), "1");
    // The listing says it failed, then the save that the job is stored; no fault message.
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[0].prompt.rfind("保管データの一覧を表示できませんでした。\r\n", 0), 0u);
    EXPECT_EQ(dialogs().shown[0].buttons, host::kOkOnly | host::kCritical);
    EXPECT_EQ(dialogs().shown[1].prompt, "データベースにID1を保存しました。");
    EXPECT_TRUE(list().isProtected());
    EXPECT_TRUE(app().enableEvents());
    list().onChange = nullptr;
    Probe p(jobs);
    EXPECT_TRUE(p.unlocked());
}

// A job database that cannot be opened: both entries report that the job is not stored and
// return False (no run-time error is left for the untrapped entry to show).
TEST_F(SaveJobTest, MissingDatabaseIsToldThroughEitherEntry) {
    putSampleJob();
    setPaths("", pathOf("missing.accdb"));
    for (auto entry : {zel_SaveJobDb_saveToDatabaseUntrapped, zel_SaveJobDb_saveToDatabase}) {
        dialogs().shown.clear();
        EXPECT_EQ(save(entry), "False");
        ASSERT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(dialogs().shown[0].prompt.rfind("現在のデータはデータベースに保存されていません。\r\n", 0), 0u);
        EXPECT_NE(dialogs().shown[0].prompt.find("missing.accdb"), std::string::npos);
        EXPECT_TRUE(list().isProtected());
    }
    EXPECT_FALSE(fs::exists(pathOf("missing.accdb")));
}

}  // namespace
}  // namespace zel::test
