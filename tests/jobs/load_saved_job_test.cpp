// Loading a saved job back into the job sheets, and the sibling product's saved jobs: a real job
// database in a temporary folder, saved through the system and read back through a second
// connection, with the two handlers of other sheets that the load relies on.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <map>
#include <string>
#include <vector>

#include "exports/entry.hpp"
#include "host/workbook.hpp"
#include "jobs/job_record_cells.hpp"
#include "jobs/sibling_job_list.hpp"
#include "jobs_fixture.hpp"

ZEL_DECLARE_PROCEDURE(SavedJobList, loadSavedJob);
ZEL_DECLARE_PROCEDURE(SiblingJobList, listSiblingJobs);
ZEL_DECLARE_PROCEDURE(SiblingJobList, loadSiblingJob);
ZEL_DECLARE_PROCEDURE(DatabaseSetup, createPostTable);
ZEL_DECLARE_PROCEDURE(DefaultPostSettings, addMasterPostMillTurn);

// The load sets the menu's process switches, which runs the menu's own Click handler of each
// switch that changes; the tests log those clicks, in order, around the handler.
namespace {

struct HandlerLog {
    std::vector<std::string> clicks;
} handlerLog;

}  // namespace

namespace zel::test {
namespace {

using jobs::kRecordLists;
using Strings = std::vector<std::string>;

constexpr const char* kMillTurn = "インテグレックス_MELDAS（マスター）";
constexpr const char* kNoPostSetting = "出力設備が空欄かデータベースにデータがありません。";
constexpr const char* kSaveFirst = "データベースに現在のデータを保存しますか？";
// An emptied cell: empty, or holding the empty text.
bool blank(const CellValue& v) { return v.isEmpty() || v == CellValue::ofText(""); }

// The gear and hob of a job that the hob generation accepts, as stored texts in the order of
// the HobGeneration list (C9 … C14, C17 … C29, S17, S18).
const Strings kHobItems = {
    "歯直転位係数", "0", "0", "0",    "44", "",  "1", "10", "2.5", "3.14159265358979", "4.5", "0.76",
    "なし",         "0", "0", "なし", "0",  "0", "0", "0",  "0"};

class LoadJobTest : public JobsTest {
protected:
    void SetUp() override {
        JobsTest::SetUp();
        handlerLog = {};
        logSwitchClicks();
        settings = newSettingsDatabase("settings.accdb");
        setPaths(settings, jobs);
        call(zel_DatabaseSetup_createPostTable);
        call(zel_DefaultPostSettings_addMasterPostMillTurn);
        dialogs().shown.clear();
        host->debug.lines.clear();
    }

    // The saved job: every cell of every list holds its own value.
    static std::string savedItem(size_t list, size_t n) {
        const auto& l = kRecordLists[list];
        switch (list) {
            case 0: return kHobItems[n];
            case 9: return Strings{"右", "表側（Z+側）端面", "30", "1234", "PRG"}[n];
            case 10: return Strings{"○", "○", "―", "○ ", "◯"}[n];
            case 11: return "T" + std::to_string(n + 1);
            case 12: return "D" + std::to_string(n + 1);
            default: return std::string(l.column) + "#" + std::to_string(n + 1);
        }
    }
    void putJob() {
        auto& l = list();
        for (auto [a, v] : {std::pair{"C5", "P-7"}, {"C6", "顧客B"}, {"C7", "ピニオン"}, {"C8", "G-7"}, {"C9", "再"}})
            l.put(a, txt(v));
        auto& gear = sheet("wsHobGeneration");
        gear.put("C5", num(20));
        gear.put("C6", num(2));
        gear.put("C7", num(20));
        gear.put("C8", num(0));
        for (size_t i = 0; i < kRecordLists.size(); ++i) {
            auto& s = sheet(kRecordLists[i].codeName);
            for (size_t n = 0; n < kRecordLists[i].cells.size(); ++n) {
                const std::string v = savedItem(i, n);
                s.put(std::string(kRecordLists[i].cells[n]), v.empty() ? CellValue{} : txt(v));
            }
        }
        sheet("wsMakeProgram").put("J15", txt(kMillTurn));
    }
    // A new job saved as ID 1, listed in row 14.
    void saveJob() {
        putJob();
        ASSERT_EQ(save(), "True");
        ASSERT_EQ(list().get("C2"), num(1));
    }
    // Another job on the sheets: every input changed, the results of every process present,
    // every process switched on and every process sheet shown.
    void changeEverything() {
        for (auto a : {"C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9"}) list().put(a, txt("changed"));
        for (auto a : {"C5", "C6", "C7", "C8"}) sheet("wsHobGeneration").put(a, num(99));
        for (const auto& l : kRecordLists)
            for (auto cell : l.cells) sheet(l.codeName).put(std::string(cell), txt("changed"));
        sheet("wsMakeProgram").put("J15", txt("changed"));
        sheet("wsMakeProgram").put("I14", txt("T10"));
        for (auto s : {"wsChamferZ", "wsChamferX", "wsChamferB"}) sheet(s).put("C3", txt("左"));
        for (int64_t row = 6; row <= 13; ++row) sheet("wsMakeProgram").put("H" + std::to_string(row), txt("済"));
        for (auto s : {"wsChamferZCoordinates", "wsChamferXCoordinates", "wsChamferBCoordinates"})
            sheet(s).put("B8", num(1.5));
        sheet("wsSemitopCoordinates").put("B8", num(2.5));
        sheet("wsSemitopCoordinates").put("E8", num(3.5));
        sheet("wsChamferXPlotData").put("AU7", num(4.5));
        sheet("wsPostSettings").put("M9", txt("before"));
        for (int i = 1; i <= 4; ++i) {
            setCheckBox("CheckBox" + std::to_string(i), true);
        }
        for (auto s : {"wsChamferZ", "wsChamferX", "wsChamferB", "wsSemitopGeneration", "wsChamferZCoordinates",
                       "wsChamferXCoordinates", "wsChamferBCoordinates", "wsSemitopCoordinates"})
            sheet(s).setVisible(-1);
        handlerLog = {};
        dialogs().shown.clear();
        host->debug.lines.clear();
    }
    // Each switch's Click, as the workbook binds it, logged before it runs.
    void logSwitchClicks() {
        for (int i = 1; i <= 4; ++i) {
            auto* box = dynamic_cast<standin::Control*>(sheet("wsMenu").control("CheckBox" + std::to_string(i)));
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->onChange) << "no Click handler bound to CheckBox" << i;
            box->onChange = [which = std::to_string(i), bound = box->onChange](standin::Control& c) {
                handlerLog.clicks.push_back(which);
                bound(c);
            };
        }
    }
    void setCheckBox(const std::string& name, bool on) {
        sheet("wsMenu").control(name)->setValue(CellValue::ofBoolean(on));
    }
    bool checkBox(const std::string& name) {
        CellValue v;
        sheet("wsMenu").control(name)->value(v);
        return v.kind == host::CellKind::Boolean && v.boolean;
    }
    bool shown(const char* codeName) { return sheet(codeName).visible() == -1; }
    std::string active() { return app().activeSheet() ? app().activeSheet()->codeName() : ""; }

    void load() {
        selectListCell("B14");
        call(zel_SavedJobList_loadSavedJob);
    }

    // Every cell of the workbook's job sheets, as a comparable picture.
    std::map<std::string, CellValue> picture() {
        std::map<std::string, CellValue> out;
        for (auto code :
             {"wsSavedDataList", "wsHobGeneration", "wsChamferZ", "wsChamferX", "wsChamferB", "wsSemitopGeneration",
              "wsMakeProgram", "wsPostSettings", "wsChamferZCoordinates", "wsSemitopCoordinates"}) {
            auto& s = sheet(code);
            for (int64_t r = 1; r <= 40; ++r)
                for (int64_t c = 1; c <= 20; ++c) {
                    CellValue v;
                    s.cell(r, c, v);
                    if (!v.isEmpty()) out[std::string(code) + "!" + std::to_string(r) + ":" + std::to_string(c)] = v;
                }
        }
        return out;
    }

    std::string settings;
};

TEST_F(LoadJobTest, SavedJobComesBackIntoEveryInputCellWithItsSwitchesAndSetting) {
    saveJob();
    const CellValue created = list().get("C3"), updated = list().get("C4");
    changeEverything();
    sheet("wsSemitopGeneration").put("C17", txt("kept"));

    answer({host::kAnswerNo});
    load();

    // The question, then only the hob checks' silence: no save, no other message.
    ASSERT_FALSE(dialogs().shown.empty());
    EXPECT_EQ(dialogs().shown[0].prompt, kSaveFirst);
    EXPECT_EQ(dialogs().shown[0].title, "確認");
    EXPECT_EQ(dialogs().shown[0].buttons, host::kYesNo | host::kQuestion);
    EXPECT_EQ(storedCount(), "1");
    EXPECT_EQ(stored()[0][2], "2024-05-01 13:45:10");  // not saved again

    // The header as stored: the key, the two dates, the texts.
    EXPECT_EQ(list().get("C2"), num(1));
    EXPECT_EQ(list().get("C3"), created);
    EXPECT_EQ(list().get("C4"), updated);
    EXPECT_EQ(list().get("C6"), txt("顧客B"));
    EXPECT_EQ(list().get("C9"), txt("再"));
    EXPECT_EQ(sheet("wsHobGeneration").get("C5"), num(20));
    EXPECT_EQ(sheet("wsHobGeneration").get("C8"), num(0));

    // Every list cell back as its stored text; the semitopping's item 8 (C17) left alone.
    for (size_t i = 0; i < kRecordLists.size(); ++i) {
        for (size_t n = 0; n < kRecordLists[i].cells.size(); ++n) {
            const std::string cell =
                std::string(kRecordLists[i].codeName) + "!" + std::string(kRecordLists[i].cells[n]);
            const CellValue got = sheet(kRecordLists[i].codeName).get(std::string(kRecordLists[i].cells[n]));
            if (i == 8 && n == 7) {
                EXPECT_EQ(got, txt("kept")) << cell;
                continue;
            }
            const std::string want = savedItem(i, n);
            if (want.empty())
                EXPECT_TRUE(got.isEmpty()) << cell;  // an empty item empties its cell
            else
                EXPECT_EQ(got, txt(want)) << cell;
        }
    }
    // Nine tool numbers stored: I14 keeps its own.
    EXPECT_EQ(sheet("wsMakeProgram").get("I14"), txt("T10"));
    EXPECT_EQ(sheet("wsMakeProgram").get("J15"), txt(kMillTurn));

    // The hand came back through the NC-program sheet's own change handler.
    for (auto s : {"wsChamferZ", "wsChamferX", "wsChamferB"}) EXPECT_EQ(sheet(s).get("C3"), txt("右")) << s;

    // The switches: only item 2 is exactly "○".
    EXPECT_TRUE(checkBox("CheckBox1"));
    EXPECT_FALSE(checkBox("CheckBox2"));
    EXPECT_FALSE(checkBox("CheckBox3"));
    EXPECT_FALSE(checkBox("CheckBox4"));
    EXPECT_EQ(handlerLog.clicks, (Strings{"2", "3", "4"}));
    for (auto box : {"CheckBox2", "CheckBox3", "CheckBox4"}) {
        int32_t colour = 0;
        sheet("wsMenu").control(box)->backColor(colour);
        EXPECT_EQ(colour, zel::wb::rgb(102, 204, 255)) << box;
    }
    // An unchosen process: its plot-data sheet hidden with the others.
    for (auto s : {"wsChamferXPlotData", "wsChamferBPlotData", "wsSemitopPlotData"}) EXPECT_FALSE(shown(s)) << s;
    EXPECT_TRUE(shown("wsChamferZ"));
    EXPECT_TRUE(shown("wsChamferZCoordinates"));  // a chosen process's coordinate sheet keeps its state
    for (auto s : {"wsChamferX", "wsChamferXCoordinates", "wsChamferB", "wsChamferBCoordinates", "wsSemitopGeneration",
                   "wsSemitopCoordinates"})
        EXPECT_FALSE(shown(s)) << s;

    // Every process's results cleared, the done marks empty; the hob generation computed.
    for (int64_t row = 6; row <= 13; ++row)
        EXPECT_TRUE(blank(sheet("wsMakeProgram").get("H" + std::to_string(row)))) << row;
    for (auto s : {"wsChamferZCoordinates", "wsChamferXCoordinates", "wsChamferBCoordinates", "wsSemitopCoordinates"})
        EXPECT_TRUE(sheet(s).get("B8").isEmpty()) << s;
    EXPECT_TRUE(sheet("wsSemitopCoordinates").get("E8").isEmpty());
    EXPECT_EQ(sheet("wsChamferXPlotData").get("AU7"), num(4.5));  // the own load leaves the profile points
    EXPECT_EQ(sheet("wsHobGeneration").get("S11").kind, host::CellKind::Number);

    // The job's post-processor setting on the settings sheet.
    EXPECT_EQ(sheet("wsPostSettings").get("M9"), txt("EIA"));

    // The end: the gear/hob sheet active, both switches on, the own list drawn and protected.
    EXPECT_EQ(active(), "wsHobGeneration");
    EXPECT_TRUE(app().screenUpdating());
    EXPECT_TRUE(app().enableEvents());
    EXPECT_EQ(list().get("B14"), num(1));
    EXPECT_TRUE(list().isProtected());
    for (auto s : {"wsChamferZ", "wsChamferX", "wsChamferB", "wsMakeProgram"}) EXPECT_TRUE(sheet(s).isProtected()) << s;

    // The loaded job saves onto its own row: the update-time check passes.
    clock = serialOf(2024, 5, 3, 9, 0, 0);
    dialogs().shown.clear();
    EXPECT_EQ(save(), "True");
    EXPECT_EQ(prompts().back(), "データベースにID1を更新しました。");
    EXPECT_EQ(storedCount(), "1");
}

TEST_F(LoadJobTest, SaveQuestionAnsweredYesSavesFirstAndARefusedSaveReadsNothing) {
    saveJob();
    const CellValue created = list().get("C3"), updated = list().get("C4");
    changeEverything();
    // The job on the sheets is the stored one, edited, with a list item the save refuses.
    list().put("C2", num(1));
    list().put("C3", created);
    list().put("C4", updated);
    for (auto [a, v] : {std::pair{"C5", "P-7"}, {"C6", "顧客B"}, {"C7", "ピニオン"}, {"C8", "G-7"}})
        list().put(a, txt(v));
    auto& gear = sheet("wsHobGeneration");
    for (auto [a, v] : {std::pair{"C5", 20.0}, {"C6", 2.0}, {"C7", 20.0}, {"C8", 0.0}}) gear.put(a, num(v));
    // (with hob values its recalculation can read: "changed" in them would refuse the save by its
    // cell before the comma)
    for (size_t i = 0; i < kHobItems.size(); ++i) gear.put(std::string(kRecordLists[0].cells[i]), txt(kHobItems[i]));
    sheet("wsChamferZ").put("C15", txt("a,b"));
    const auto before = picture();

    answer({host::kAnswerYes});
    load();
    ASSERT_EQ(prompts().size(), 2u);
    EXPECT_EQ(prompts()[0], kSaveFirst);
    EXPECT_EQ(prompts()[1].rfind("保存できない文字「,」が含まれています。", 0), 0u) << prompts()[1];
    EXPECT_EQ(picture(), before);  // nothing read, nothing written
    EXPECT_TRUE(app().enableEvents());
    EXPECT_TRUE(app().screenUpdating());

    // Without the comma the save goes through first; then the stored (now updated) job is loaded.
    sheet("wsChamferZ").put("C15", txt("edited"));
    clock = serialOf(2024, 5, 4, 10, 0, 0);
    dialogs().shown.clear();
    answer({host::kAnswerYes});
    load();
    ASSERT_GE(prompts().size(), 2u);
    EXPECT_EQ(prompts()[1], "データベースにID1を更新しました。");
    EXPECT_EQ(stored()[0][2], "2024-05-04 10:00:00");
    EXPECT_EQ(sheet("wsChamferZ").get("C15"), txt("edited"));  // the job just saved came back
    EXPECT_EQ(sheet("wsChamferZ").get("C7"), txt("changed"));
    EXPECT_EQ(list().get("C4"), num(clock));
    EXPECT_EQ(active(), "wsHobGeneration");
}

TEST_F(LoadJobTest, EmptyMachineShowsTheSettingsMessageAndStillEndsOnTheGearSheet) {
    putJob();
    sheet("wsMakeProgram").put("J15", CellValue{});
    ASSERT_EQ(save(), "True");
    changeEverything();

    answer({host::kAnswerNo});
    load();
    EXPECT_EQ(prompts(), (Strings{kSaveFirst, kNoPostSetting}));
    EXPECT_TRUE(sheet("wsMakeProgram").get("J15").isEmpty() || sheet("wsMakeProgram").get("J15") == txt(""));
    EXPECT_EQ(sheet("wsPostSettings").get("M9"), txt("before"));  // the previous setting stays
    EXPECT_EQ(sheet("wsChamferZ").get("C15"), txt("axisApp_L#1"));
    EXPECT_EQ(active(), "wsHobGeneration");
    EXPECT_EQ(list().get("B14"), num(1));
    EXPECT_TRUE(app().enableEvents());
    EXPECT_TRUE(app().screenUpdating());
}

// A load that fails after its writes have begun (the hob generation stops the run): the done
// marks were cleared before the first write, the job on the sheets is no longer the stored one
// (C2 empty), the user is told, and a later save stores a new row, leaving the loaded one alone.
TEST_F(LoadJobTest, LoadFailingInTheHobGenerationLeavesNoMixAndSaysSo) {
    saveJob();
    const auto storedJob = stored();
    {
        Probe p(jobs);
        Strings items = kHobItems;
        items[0] = "不明";
        ASSERT_TRUE(p.exec("UPDATE ALL_DATA_ZEL SET HobGeneration = '" + joined(items) + "';"));
    }
    const auto faulty = stored();
    changeEverything();

    answer({host::kAnswerNo});
    load();
    ASSERT_EQ(prompts(), (Strings{kSaveFirst, "歯厚入力選択が正しく有りません。\r\n処理を中止します。",
                                  "ID : 1 のデータを最後まで読み込めませんでした。\r\n"
                                  "読み込んだ途中のデータは未登録のデータとして扱います。\r\n処理を中止します。"}));
    EXPECT_EQ(dialogs().shown.back().buttons, host::kOkOnly | host::kCritical);
    // The header and the gear/hob inputs hold the loaded job, as a job not stored ...
    EXPECT_TRUE(list().get("C2").isEmpty());
    EXPECT_EQ(list().get("C6"), txt("顧客B"));
    EXPECT_EQ(sheet("wsHobGeneration").get("C9"), txt("不明"));
    EXPECT_EQ(sheet("wsHobGeneration").get("C10"), txt("0"));
    // ... the process sheets the previous job's inputs, with no done mark left to pass them off.
    EXPECT_EQ(sheet("wsChamferZ").get("C15"), txt("changed"));
    EXPECT_EQ(sheet("wsSemitopGeneration").get("C4"), txt("changed"));
    EXPECT_EQ(sheet("wsMakeProgram").get("E15"), txt("changed"));
    for (int64_t row = 6; row <= 13; ++row)
        EXPECT_TRUE(blank(sheet("wsMakeProgram").get("H" + std::to_string(row)))) << row;
    EXPECT_EQ(sheet("wsChamferZCoordinates").get("B8"), num(1.5));
    EXPECT_EQ(sheet("wsPostSettings").get("M9"), txt("before"));
    EXPECT_TRUE(checkBox("CheckBox2"));
    // Screen updating and events on again, the list sheet protected, the file let go.
    EXPECT_TRUE(app().enableEvents());
    EXPECT_TRUE(app().screenUpdating());
    EXPECT_TRUE(list().isProtected());
    EXPECT_TRUE(Probe(jobs).unlocked());

    // A later save stores what is on the sheets as a new job: the loaded row stays as stored.
    sheet("wsHobGeneration").put("C9", txt("歯直転位係数"));
    dialogs().shown.clear();
    EXPECT_EQ(save(), "True");
    EXPECT_EQ(storedCount(), "2");
    EXPECT_EQ(stored()[0], faulty[0]);
    (void)storedJob;
}

// A row gone since the list was drawn, rows whose lists are short or Null, and rows whose gear the
// recalculation could not take: the load ends before it switches or writes anything, with a
// message naming the row and the reason.
// The stored hob list with item n (from 0) replaced.
std::string withItem(size_t n, const std::string& item) {
    Strings items = kHobItems;
    items[n] = item;
    return joined(items);
}

TEST_F(LoadJobTest, VanishedOrMalformedRowIsNamedWithItsReasonAndChangesNothing) {
    struct Case {
        const char* name;
        std::string statement;
        std::string reason;  // the message's second line
    };
    const Case cases[] = {
        {"vanished", "DELETE FROM ALL_DATA_ZEL;", "データベースにこのデータがありません。"},
        {"short hob list", "UPDATE ALL_DATA_ZEL SET HobGeneration = '歯直転位係数,0,0';",
         "「HobGeneration」の項目が足りません（3 / 21）。"},
        {"short right flank", "UPDATE ALL_DATA_ZEL SET axisApp_R = '1,2';",
         "「axisApp_R」の項目が足りません（2 / 17）。"},
        {"short last list", "UPDATE ALL_DATA_ZEL SET approach = 'a,b,c,d';",
         "「approach」の項目が足りません（4 / 5）。"},
        {"empty isUse", "UPDATE ALL_DATA_ZEL SET isUse = '';", "「isUse」の項目が足りません（0 / 5）。"},
        {"null semitop", "UPDATE ALL_DATA_ZEL SET semitop = NULL;", "「semitop」の項目が足りません（0 / 19）。"},
        // values the load's hob generation cannot take: named with the field, the value and the cell
        {"teeth no whole number", "UPDATE ALL_DATA_ZEL SET Z = 20.5;",
         "歯数「z」の値「20.5」は正の整数ではありません（ホブ創成図のC5）。"},
        {"teeth 0", "UPDATE ALL_DATA_ZEL SET Z = 0;", "歯数「z」の値「0」は正の整数ではありません（ホブ創成図のC5）。"},
        {"teeth empty", "UPDATE ALL_DATA_ZEL SET Z = NULL;", "歯数「z」が空欄です（ホブ創成図のC5）。"},
        {"module empty", "UPDATE ALL_DATA_ZEL SET Mn = NULL;", "歯直角モジュール「mn」が空欄です（ホブ創成図のC6）。"},
        {"roll step with a unit", "UPDATE ALL_DATA_ZEL SET HobGeneration = '" + withItem(6, "44mm") + "';",
         "「HobGeneration」の項目 7 の値「44mm」を数値として読めません（ホブ創成図のC17）。"},
        {"value at cutting in full-width digits",
         "UPDATE ALL_DATA_ZEL SET HobGeneration = '" + withItem(1, "４４") + "';",
         "「HobGeneration」の項目 2 の値「４４」を数値として読めません（ホブ創成図のC10）。"},
    };
    saveJob();
    changeEverything();
    for (const auto& [name, statement, reason] : cases) {
        SCOPED_TRACE(name);
        // The stored job again, then the fault.
        {
            Probe p(jobs);
            ASSERT_TRUE(p.exec("DELETE FROM ALL_DATA_ZEL;"));
        }
        list().put("C2", CellValue{});
        list().put("C3", CellValue{});
        list().put("C4", CellValue{});
        putJob();
        ASSERT_EQ(save(), "True");
        const std::string id = std::to_string(static_cast<int>(list().get("C2").number));
        {
            Probe p(jobs);
            ASSERT_TRUE(p.exec(statement));
        }
        changeEverything();
        const bool listProtected = list().isProtected();
        const auto before = picture();

        answer({host::kAnswerNo});
        load();
        // The row and the reason are named; nothing is switched or written.
        ASSERT_EQ(prompts(), (Strings{kSaveFirst, "ID : " + id + " のデータを読み込めません。\r\n" + reason +
                                                      "\r\n処理を中止します。"}));
        EXPECT_EQ(dialogs().shown.back().buttons, host::kOkOnly | host::kCritical);
        EXPECT_EQ(picture(), before);
        EXPECT_TRUE(app().enableEvents());
        EXPECT_TRUE(app().screenUpdating());
        EXPECT_EQ(list().isProtected(), listProtected);
        EXPECT_TRUE(handlerLog.clicks.empty());
        EXPECT_TRUE(Probe(jobs).unlocked());
    }
}

// A run-time error of the load's recalculation (a roll step of 0) is told once, by the load, with
// its cause in the words of the other messages; the entry adds no second box.
// A rolling step of 0 is refused by the recalculation's reader, by its cell; the load then says
// it did not complete, once, without a cause of its own.
TEST_F(LoadJobTest, AnInputTheRecalculationRefusesIsToldByItsCellAndTheLoadStops) {
    saveJob();
    ASSERT_TRUE(Probe(jobs).exec("UPDATE ALL_DATA_ZEL SET HobGeneration = '" + withItem(6, "0") + "';"));
    changeEverything();
    answer({host::kAnswerNo});
    load();
    EXPECT_EQ(prompts(), (Strings{kSaveFirst,
                                  "ホブ創成図のセルC17「0」は正の数値ではありません。\r\n"
                                  "セルC17には正の数値を入力してください。\r\n計算を中止します。",
                                  "ID : 1 のデータを最後まで読み込めませんでした。\r\n"
                                  "読み込んだ途中のデータは未登録のデータとして扱います。\r\n処理を中止します。"}));
    EXPECT_TRUE(list().get("C2").isEmpty());
    EXPECT_TRUE(app().enableEvents());
    EXPECT_TRUE(app().screenUpdating());
}

// ---- the sibling product's saved jobs ---------------------------------------------------------

class SiblingJobTest : public LoadJobTest {
protected:
    void createSiblingTable() {
        Probe p(jobs);
        ASSERT_TRUE(
            p.exec("CREATE TABLE ALL_DATA (ID INTEGER PRIMARY KEY, createdDate DATETIME, updateTime DATETIME, "
                   "productionNum TEXT(254), customerName TEXT(254), partName TEXT(254), partNum TEXT(254), "
                   "comment TEXT, z DOUBLE, mn DOUBLE, Pa DOUBLE, beta DOUBLE, machine TEXT(254), "
                   "hobGeneration TEXT, axisApp_L TEXT);"));
    }
    // A sibling job of 22 teeth, module 2, helix angle 0 (tip diameter 48 in its hob list).
    void addSibling(int id, const std::string& updated, const std::string& customer, const std::string& hob) {
        Probe p(jobs);
        ASSERT_TRUE(p.exec("INSERT INTO ALL_DATA VALUES(" + std::to_string(id) + ", '2023-01-02 03:04:05', '" +
                           updated + "', 'S-" + std::to_string(id) + "', '" + customer +
                           "', '軸', 'SP-1', 'POV', 22, 2, 20, 0, 'sibling machine', '" + hob + "', 'x,y');"));
    }
    static Strings siblingHob() {
        Strings hob = kHobItems;
        hob[4] = "48";  // C13
        return hob;
    }
    void listSiblings() { call(zel_SiblingJobList_listSiblingJobs); }
    // The list row that shows `id`.
    std::string rowOf(int id) {
        for (int64_t row = 14; row < 40; ++row)
            if (list().get("B" + std::to_string(row)) == num(id)) return "B" + std::to_string(row);
        return "";
    }
};

TEST_F(SiblingJobTest, EmptyTableShowsItsMessageAndTheSiblingState) {
    createSiblingTable();
    listSiblings();
    EXPECT_EQ(prompts(), Strings{"空のデータベースです。"});
    EXPECT_EQ(list().get("G6"), txt("POVデータリストを選択中"));
    EXPECT_EQ(list().get("H7"), txt("POVデータリストを選択中"));
    EXPECT_EQ(list().borderLineStyle(6, 7), 1);
    EXPECT_EQ(list().interiorColor(7, 8), jobs::SiblingJobList::kBannerFill);
    std::string caption;
    sheet("wsSavedDataList").control("CommandButton1")->caption(caption);
    EXPECT_EQ(caption, "ZELデータリストの呼出");
    EXPECT_TRUE(list().get("B14").isEmpty());
    EXPECT_TRUE(list().isProtected());
}

TEST_F(SiblingJobTest, MissingTableEndsTheListingWithItsErrorToldAndLeavesTheOwnList) {
    saveJob();
    dialogs().shown.clear();
    listSiblings();
    // the listing's failure is told (it was silent), and the own list stays
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind(core::kNotCompleted, 0), 0u);
    EXPECT_TRUE(list().get("G6").isEmpty());
    EXPECT_EQ(list().get("B14"), num(1));
    std::string caption;
    sheet("wsSavedDataList").control("CommandButton1")->caption(caption);
    EXPECT_EQ(caption, "POVデータリストの呼出");
    EXPECT_TRUE(Probe(jobs).unlocked());
}

TEST_F(SiblingJobTest, LoadTakesOverOnlyTheHeaderAndGearAsANewJob) {
    saveJob();
    createSiblingTable();
    Strings hob = siblingHob();
    hob[1] = "0.1";          // C10
    hob[20] = "7";           // S18
    hob.push_back("extra");  // values after the 21st are not used
    addSibling(5, "2023-03-01 00:00:00", "顧客X", joined(siblingHob()));
    addSibling(7, "2023-04-01 10:20:30", "顧客Y", joined(hob));
    changeEverything();
    list().put("C2", num(1));
    putJob();  // the own job's inputs on the sheets
    sheet("wsMakeProgram").put("J15", txt("own machine"));
    dialogs().shown.clear();

    listSiblings();
    EXPECT_EQ(list().get("G6"), txt("POVデータリストを選択中"));
    EXPECT_EQ(list().get("R13"), txt("顧客X"));
    const std::string row = rowOf(7);
    ASSERT_FALSE(row.empty());
    selectListCell(row);
    dialogs().shown.clear();
    answer({host::kAnswerNo});
    call(zel_SiblingJobList_loadSiblingJob);
    EXPECT_EQ(prompts(), Strings{kSaveFirst});

    // The header: no key (a new job), the sibling job's dates and texts.
    EXPECT_TRUE(list().get("C2").isEmpty());
    EXPECT_EQ(list().get("C3"), num(serialOf(2023, 1, 2, 3, 4, 5)));
    EXPECT_EQ(list().get("C4"), num(serialOf(2023, 4, 1, 10, 20, 30)));
    EXPECT_EQ(list().get("C5"), txt("S-7"));
    EXPECT_EQ(list().get("C6"), txt("顧客Y"));
    EXPECT_EQ(list().get("C9"), txt("POV"));
    auto& gear = sheet("wsHobGeneration");
    EXPECT_EQ(gear.get("C5"), num(22));
    EXPECT_EQ(gear.get("C6"), num(2));
    EXPECT_EQ(gear.get("C13"), txt("48"));
    EXPECT_EQ(gear.get("C9"), txt("歯直転位係数"));
    EXPECT_EQ(gear.get("C10"), txt("0.1"));
    EXPECT_EQ(gear.get("S18"), txt("7"));
    // The process sheets and the NC-program sheet keep the job that was there.
    EXPECT_EQ(sheet("wsChamferZ").get("C15"), txt("axisApp_L#1"));
    EXPECT_EQ(sheet("wsMakeProgram").get("J15"), txt("own machine"));
    EXPECT_EQ(sheet("wsMakeProgram").get("B9"), txt("―"));
    EXPECT_EQ(sheet("wsPostSettings").get("M9"), txt("before"));
    // Every process's results cleared, the profile points too; all four input sheets shown.
    for (int64_t r = 6; r <= 13; ++r) {
        EXPECT_TRUE(blank(sheet("wsMakeProgram").get("H" + std::to_string(r)))) << r;
    }
    for (auto s : {"wsChamferZCoordinates", "wsChamferXCoordinates", "wsChamferBCoordinates", "wsSemitopCoordinates"})
        EXPECT_TRUE(sheet(s).get("B8").isEmpty()) << s;
    EXPECT_TRUE(sheet("wsChamferXPlotData").get("AU7").isEmpty());
    for (auto s : {"wsChamferZ", "wsChamferX", "wsChamferB", "wsSemitopGeneration"}) EXPECT_TRUE(shown(s)) << s;
    // The sibling list again, the gear sheet active, both switches on; nothing written to either table.
    EXPECT_EQ(list().get("G6"), txt("POVデータリストを選択中"));
    EXPECT_FALSE(rowOf(5).empty());
    EXPECT_EQ(active(), "wsHobGeneration");
    EXPECT_TRUE(app().enableEvents());
    EXPECT_TRUE(app().screenUpdating());
    EXPECT_EQ(storedCount(), "1");
    EXPECT_EQ(Probe(jobs).one("SELECT count(*) FROM ALL_DATA;"), "2");

    // The next save stores it as a new own job.
    dialogs().shown.clear();
    EXPECT_EQ(save(), "True");
    EXPECT_EQ(storedCount(), "2");
    EXPECT_EQ(list().get("C2"), num(2));
}

TEST_F(SiblingJobTest, VanishedOrShortSiblingRowIsNamedAndChangesNothing) {
    createSiblingTable();
    addSibling(5, "2023-03-01 00:00:00", "顧客X", joined(siblingHob()));
    addSibling(6, "2023-03-02 00:00:00", "顧客Z", "1,2,3");
    addSibling(7, "2023-03-03 00:00:00", "顧客Y", joined(siblingHob()));
    ASSERT_TRUE(Probe(jobs).exec("UPDATE ALL_DATA SET z = 20.5 WHERE ID = 7;"));
    listSiblings();
    changeEverything();
    const std::pair<int, std::string> reasons[] = {
        {5, "データベースにこのデータがありません。"},
        {6, "「hobGeneration」の項目が足りません（3 / 21）。"},
        {7, "歯数「z」の値「20.5」は正の整数ではありません（ホブ創成図のC5）。"}};
    for (const auto& [id, reason] : reasons) {
        SCOPED_TRACE(id);
        const std::string row = rowOf(id);
        ASSERT_FALSE(row.empty());
        if (id == 5) {
            ASSERT_TRUE(Probe(jobs).exec("DELETE FROM ALL_DATA WHERE ID = 5;"));
        }
        selectListCell(row);
        const auto before = picture();
        dialogs().shown.clear();
        answer({host::kAnswerNo});
        call(zel_SiblingJobList_loadSiblingJob);
        EXPECT_EQ(prompts(), (Strings{kSaveFirst, "ID : " + std::to_string(id) + " のデータを読み込めません。\r\n" +
                                                      reason + "\r\n処理を中止します。"}));
        EXPECT_EQ(picture(), before);
        EXPECT_TRUE(app().enableEvents());
        EXPECT_TRUE(app().screenUpdating());
        EXPECT_TRUE(Probe(jobs).unlocked());
    }
}

// A sibling load that the hob generation stops: the done marks went before the first write, the
// user is told the load did not complete, and screen updating and events are on again.
TEST_F(SiblingJobTest, LoadFailingInTheHobGenerationClearsTheMarksAndSaysSo) {
    createSiblingTable();
    Strings hob = siblingHob();
    hob[0] = "不明";
    addSibling(5, "2023-03-01 00:00:00", "顧客X", joined(hob));
    listSiblings();
    changeEverything();
    selectListCell(rowOf(5));
    answer({host::kAnswerNo});
    call(zel_SiblingJobList_loadSiblingJob);
    EXPECT_EQ(prompts(), (Strings{kSaveFirst, "歯厚入力選択が正しく有りません。\r\n処理を中止します。",
                                  "ID : 5 のデータを最後まで読み込めませんでした。\r\n"
                                  "読み込んだ途中のデータは未登録のデータとして扱います。\r\n処理を中止します。"}));
    EXPECT_TRUE(list().get("C2").isEmpty());
    EXPECT_EQ(sheet("wsHobGeneration").get("C5"), num(22));
    for (int64_t row = 6; row <= 13; ++row)
        EXPECT_TRUE(blank(sheet("wsMakeProgram").get("H" + std::to_string(row)))) << row;
    EXPECT_TRUE(app().enableEvents());
    EXPECT_TRUE(app().screenUpdating());
    EXPECT_TRUE(list().isProtected());
    EXPECT_TRUE(Probe(jobs).unlocked());
}

TEST_F(SiblingJobTest, RefusedRowAsksNothingAndTheNextLoadIsCarriedOut) {
    createSiblingTable();
    addSibling(5, "2023-03-01 00:00:00", "顧客X", joined(siblingHob()));
    listSiblings();
    dialogs().shown.clear();
    selectListCell("B13");
    call(zel_SiblingJobList_loadSiblingJob);
    EXPECT_EQ(prompts(), Strings{"データのある行を選択してください。\r\n処理を中止します。"});
    EXPECT_EQ(jobs::SiblingJobList::state().abortFlag, -1);

    dialogs().shown.clear();
    selectListCell(rowOf(5));
    answer({host::kAnswerNo});
    call(zel_SiblingJobList_loadSiblingJob);
    EXPECT_EQ(list().get("C6"), txt("顧客X"));
}

}  // namespace
}  // namespace zel::test
