// The saved-job list sheet's buttons: the list switch by the banner in G6, the load of the
// selected job from the list on show (with the gear sheet's thickness labels and the radial
// sheet's option buttons brought in line with the loaded job), and the delete of the selected own job, refused while the sibling list is
// shown. A real job database in a temporary folder, read back through a second connection.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <string>
#include <vector>

#include "exports/declare.hpp"
#include "jobs/jobs_fixture.hpp"
#include "sheets/hob_generation_sheet.hpp"

ZEL_DECLARE_PROCEDURE(wsSavedDataList, switchSavedList);
ZEL_DECLARE_PROCEDURE(wsSavedDataList, loadSelectedJob);
ZEL_DECLARE_PROCEDURE(wsSavedDataList, deleteSelectedJob);
ZEL_DECLARE_PROCEDURE(wsHobGeneration, onHobGenerationChange);

namespace zel::test {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kBanner = "POVデータリストを選択中";
constexpr const char* kMillTurn = "インテグレックス_MELDAS（マスター）";
constexpr const char* kSaveFirst = "データベースに現在のデータを保存しますか？";
constexpr const char* kInterrupted = "処理を中断します";
const std::string kChooseRow = "データのある行を選択してください。\r\n処理を中止します。";

// The labels of the thickness rows (B10, B11, B12) and whether C12 takes a value, by kind.
struct KindLabels {
    const char* kind;
    const char* cutting;
    const char* finished;
    const char* parameter;
    bool parameterUsed;
};
constexpr KindLabels kNormalShift{"歯直転位係数", " 歯直転位係数（歯切時）", " 歯直転位係数（完成）", "", false};
constexpr KindLabels kTransverseShift{"軸直転位係数", " 軸直転位係数（歯切時）", " 軸直転位係数（完成）", "", false};
constexpr KindLabels kSpan{"ﾏﾀｷﾞ歯厚", " ﾏﾀｷﾞ歯厚  （歯切時）", " ﾏﾀｷﾞ歯厚  （完成）", "　　 ﾏﾀｷﾞ枚数", true};

// A spur gear z 20, mn 2, αn 20° with its hob, as the stored texts of the gear/hob list (C9 …
// C14, C17 … C29, S17, S18) for a kind and its values: the span over 3 teeth of the unshifted
// gear is 15.3209, a shift coefficient of 0 is 0.
Strings hobItems(const KindLabels& kind) {
    const bool span = kind.parameterUsed;
    const std::string value = span ? "15.3209" : "0";
    return {kind.kind, value, value, span ? "3" : "0", "44", "",  "1", "10", "2.5", "3.14159265358979", "4.5", "0.76",
            "なし",    "0",   "0",   "なし",           "0",  "0", "0", "0",  "0"};
}

class SavedListSheetTest : public JobsTest {
protected:
    void SetUp() override {
        JobsTest::SetUp();
        settings = newSettingsDatabase("settings.accdb");
        setPaths(settings, jobs);
        call(zel_DatabaseSetup_createPostTable);
        call(zel_DefaultPostSettings_addMasterPostMillTurn);
        dialogs().shown.clear();
    }

    // A job of the kind on the sheets, saved as a new own job; returns its ID.
    double saveJobOfKind(const KindLabels& kind, const std::string& production) {
        list().put("C2", CellValue{});
        list().put("C5", txt(production));
        auto& gear = sheet("wsHobGeneration");
        gear.put("C5", num(20));
        gear.put("C6", num(2));
        gear.put("C7", num(20));
        gear.put("C8", num(0));
        const Strings items = hobItems(kind);
        const char* cells[] = {"C9",  "C10", "C11", "C12", "C13", "C14", "C17", "C18", "C19", "C20", "C21",
                               "C22", "C23", "C24", "C25", "C26", "C27", "C28", "C29", "S17", "S18"};
        for (size_t i = 0; i < items.size(); ++i) gear.put(cells[i], items[i].empty() ? CellValue{} : txt(items[i]));
        sheet("wsMakeProgram").put("J15", txt(kMillTurn));
        EXPECT_EQ(save(), "True");
        dialogs().shown.clear();
        return list().get("C2").number;
    }
    // The user types a kind into C9 of the gear sheet: its change handler relabels the rows.
    void typeKind(const KindLabels& kind) {
        sheet("wsHobGeneration").put("C9", txt(kind.kind));
        ZelValue target = abiText("C9");
        zel_wsHobGeneration_onHobGenerationChange(&target, 1);
    }
    void expectLabels(const KindLabels& kind) {
        auto& gear = sheet("wsHobGeneration");
        EXPECT_EQ(gear.get("C9"), txt(kind.kind));
        EXPECT_EQ(gear.get("B10"), txt(kind.cutting));
        EXPECT_EQ(gear.get("B11"), txt(kind.finished));
        EXPECT_EQ(gear.get("B12"), txt(kind.parameter));
        EXPECT_EQ(gear.interiorColor(12, 3), kind.parameterUsed ? sheets::wsHobGeneration::kUsedParameterFill
                                                                : sheets::wsHobGeneration::kUnusedParameterGrey);
    }

    void createSiblingTable() {
        Probe p(jobs);
        ASSERT_TRUE(
            p.exec("CREATE TABLE ALL_DATA (ID INTEGER PRIMARY KEY, createdDate DATETIME, updateTime DATETIME, "
                   "productionNum TEXT(254), customerName TEXT(254), partName TEXT(254), partNum TEXT(254), "
                   "comment TEXT, z DOUBLE, mn DOUBLE, Pa DOUBLE, beta DOUBLE, machine TEXT(254), "
                   "hobGeneration TEXT, axisApp_L TEXT);"));
    }
    void addSibling(int id, const KindLabels& kind) {
        Probe p(jobs);
        ASSERT_TRUE(p.exec("INSERT INTO ALL_DATA VALUES(" + std::to_string(id) +
                           ", '2023-01-02 03:04:05', '2023-04-01 10:20:30', 'S-" + std::to_string(id) +
                           "', '顧客S', '軸', 'SP-1', 'POV', 20, 2, 20, 0, 'sibling machine', '" +
                           joined(hobItems(kind)) + "', 'x,y');"));
    }

    standin::Control& button(const char* name) {
        auto* c = dynamic_cast<standin::Control*>(list().control(name));
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    void press(const char* name) { ASSERT_EQ(button(name).click(), 0); }
    bool siblingButtonShown() {
        bool v = false;
        button("CommandButton3").visible(v);
        return v;
    }
    std::string switchCaption() {
        std::string caption;
        button("CommandButton1").caption(caption);
        return caption;
    }
    // The list row that shows `id`.
    std::string rowOf(double id) {
        for (int64_t row = 14; row < 40; ++row)
            if (list().get("B" + std::to_string(row)) == num(id)) return "B" + std::to_string(row);
        return "";
    }
    void listOwn() { call(zel_SavedJobList_listSavedJobs); }

    // The radial sheet's option buttons: "on"/"off" and "/shown"/"/hidden" of each, L first.
    std::string options() {
        std::string out;
        for (const char* name : {"OptionButton_L", "OptionButton_R"}) {
            host::IControl* c = sheet("wsChamferX").control(name);
            CellValue v;
            bool shown = false;
            c->value(v);
            c->visible(shown);
            out += (v.kind == host::CellKind::Boolean && v.boolean) ? "on" : "off";
            out += shown ? "/shown " : "/hidden ";
        }
        out.pop_back();
        return out;
    }
    // The buttons as a previous job left them: both shown, the left flank chosen.
    void previousJobsOptions() {
        for (const char* name : {"OptionButton_L", "OptionButton_R"})
            sheet("wsChamferX").control(name)->setVisible(true);
        sheet("wsChamferX").control("OptionButton_L")->setValue(CellValue::ofBoolean(true));
        sheet("wsChamferX").control("OptionButton_R")->setValue(CellValue::ofBoolean(false));
    }

    std::string settings;
};

// ---- the switch --------------------------------------------------------------------------------

TEST_F(SavedListSheetTest, TheSwitchAlternatesTheListsAndShowsTheSiblingButtonOnlyWithTheSiblingList) {
    saveJobOfKind(kNormalShift, "own");
    createSiblingTable();
    addSibling(7, kSpan);
    listOwn();
    button("CommandButton3").setVisible(false);

    press("CommandButton1");
    EXPECT_EQ(list().get("G6"), txt(kBanner));
    // the banner's thick red border (Weight 4, ColorIndex 3) round G6:H7
    for (const auto& [row, column] : {std::pair{6, 7}, {7, 8}}) {
        EXPECT_EQ(list().borderLineStyle(row, column, host::kAllBorders), 1);
        EXPECT_EQ(list().borderWeight(row, column, host::kAllBorders), 4);
        EXPECT_EQ(list().borderColorIndex(row, column, host::kAllBorders), 3);
    }
    EXPECT_EQ(list().get("B14"), num(7));
    EXPECT_EQ(switchCaption(), "ZELデータリストの呼出");
    EXPECT_TRUE(siblingButtonShown());

    press("CommandButton1");
    EXPECT_TRUE(list().get("G6").isEmpty());
    EXPECT_EQ(list().get("B14"), num(1));
    EXPECT_EQ(switchCaption(), "POVデータリストの呼出");
    EXPECT_FALSE(siblingButtonShown());
    EXPECT_TRUE(prompts().empty());
}

TEST_F(SavedListSheetTest, OnlyTheExactBannerTextCountsAsTheSiblingList) {
    createSiblingTable();
    addSibling(7, kSpan);
    const std::string nearMisses[] = {"", kBanner + std::string(" "), "povデータリストを選択中", "POVデータリスト"};
    for (const std::string& g6 : nearMisses) {
        SCOPED_TRACE(g6);
        list().put("G6", g6.empty() ? CellValue{} : txt(g6));
        call(zel_wsSavedDataList_switchSavedList);
        EXPECT_EQ(list().get("G6"), txt(kBanner));  // the sibling's jobs were listed
        EXPECT_TRUE(siblingButtonShown());
    }
    // A number in G6 is its text: not the banner either.
    list().put("G6", num(0));
    button("CommandButton3").setVisible(false);
    call(zel_wsSavedDataList_switchSavedList);
    EXPECT_EQ(list().get("G6"), txt(kBanner));
    EXPECT_TRUE(siblingButtonShown());
}

TEST_F(SavedListSheetTest, AnErrorValueInTheBannerCellEndsTheSwitchWithNothingListed) {
    list().put("G6", CellValue::ofError(2042));
    button("CommandButton3").setVisible(false);
    call(zel_wsSavedDataList_switchSavedList);
    EXPECT_EQ(list().get("G6"), CellValue::ofError(2042));
    EXPECT_FALSE(siblingButtonShown());
    for (const auto& d : dialogs().shown)
        EXPECT_EQ(d.prompt.rfind(core::kNotCompleted, 0), 0u) << d.prompt;  // the errors told
    EXPECT_FALSE(dialogs().shown.empty());
}

TEST_F(SavedListSheetTest, RefusingToCreateTheMissingJobTableStillHidesTheSiblingButton) {
    createSiblingTable();
    addSibling(7, kSpan);
    call(zel_wsSavedDataList_switchSavedList);  // the sibling list
    ASSERT_TRUE(siblingButtonShown());
    ASSERT_TRUE(Probe(jobs).exec("DROP TABLE ALL_DATA_ZEL;"));
    dialogs().shown.clear();

    answer({host::kAnswerNo});
    call(zel_wsSavedDataList_switchSavedList);
    EXPECT_EQ(prompts(), (Strings{"データベースにZEL用のテーブルがありません。\r\n作成しますか？", kInterrupted}));
    EXPECT_EQ(list().get("G6"), txt(kBanner));
    EXPECT_EQ(list().get("B14"), num(7));
    EXPECT_FALSE(siblingButtonShown());

    // The banner still names the sibling list: the next press asks for the own list again.
    dialogs().shown.clear();
    answer({host::kAnswerNo});
    call(zel_wsSavedDataList_switchSavedList);
    EXPECT_EQ(prompts().size(), 2u);
}

// ---- loading -------------------------------------------------------------------------------------

TEST_F(SavedListSheetTest, LoadingAnOwnJobOfAnotherKindRelabelsTheThicknessRows) {
    const double id = saveJobOfKind(kSpan, "span job");
    saveJobOfKind(kNormalShift, "shift job");
    typeKind(kNormalShift);
    expectLabels(kNormalShift);
    listOwn();
    const std::string row = rowOf(id);
    ASSERT_FALSE(row.empty());
    selectListCell(row);

    answer({host::kAnswerNo});
    press("CommandButton_load");
    EXPECT_EQ(prompts(), Strings{kSaveFirst});
    EXPECT_EQ(list().get("C2"), num(id));
    EXPECT_EQ(list().get("C5"), txt("span job"));
    expectLabels(kSpan);
    EXPECT_TRUE(app().enableEvents());
}

TEST_F(SavedListSheetTest, LoadingAnOwnJobSetsTheRadialOptionButtonsFromItsFlankChoices) {
    struct Case {
        const char* left;  // C15 and D15 of wsChamferX as saved
        const char* right;
        const char* options;
    };
    const Case cases[] = {
        {"あり", "なし", "on/shown off/hidden"},
        {"なし", "あり", "off/hidden on/shown"},
        {"なし", "なし", "off/hidden off/hidden"},
        {"", "あり", "off/hidden on/shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + "|" + c.right);
        auto& radial = sheet("wsChamferX");
        radial.put("C15", *c.left ? txt(c.left) : CellValue{});
        radial.put("D15", txt(c.right));
        const double id = saveJobOfKind(kNormalShift, "radial job");
        // Another job's choices on the sheet when the saved one is loaded.
        radial.put("C15", txt("あり"));
        radial.put("D15", txt("あり"));
        previousJobsOptions();
        listOwn();
        selectListCell(rowOf(id));
        dialogs().shown.clear();

        answer({host::kAnswerNo});
        call(zel_wsSavedDataList_loadSelectedJob);
        EXPECT_EQ(radial.get("D15"), txt(c.right));
        EXPECT_EQ(options(), c.options);
    }
}

TEST_F(SavedListSheetTest, WithTheBannerTheSiblingJobIsTakenOverAndTheRowsRelabelled) {
    saveJobOfKind(kSpan, "own span job");
    typeKind(kSpan);
    createSiblingTable();
    addSibling(1, kTransverseShift);  // the same number as the own job
    // A sibling job has no flank choices: the radial sheet keeps the current job's.
    sheet("wsChamferX").put("C15", txt("なし"));
    sheet("wsChamferX").put("D15", txt("なし"));
    previousJobsOptions();
    call(zel_wsSavedDataList_switchSavedList);
    selectListCell("B14");
    dialogs().shown.clear();

    answer({host::kAnswerNo});
    press("CommandButton3");
    EXPECT_EQ(prompts(), Strings{kSaveFirst});
    EXPECT_TRUE(list().get("C2").isEmpty());  // a new own job
    EXPECT_EQ(list().get("C5"), txt("S-1"));
    expectLabels(kTransverseShift);
    EXPECT_EQ(list().get("G6"), txt(kBanner));  // the sibling list again
    EXPECT_TRUE(app().enableEvents());
    EXPECT_EQ(options(), "on/shown off/shown");
}

TEST_F(SavedListSheetTest, TheBannerChoosesTheTableTheLoadReads) {
    saveJobOfKind(kSpan, "own span job");
    createSiblingTable();
    addSibling(1, kTransverseShift);
    listOwn();
    struct Case {
        std::string g6;
        const char* production;  // C5 after the load
        const KindLabels* kind;
    };
    const Case cases[] = {
        {kBanner, "S-1", &kTransverseShift},
        {"", "own span job", &kSpan},
        {kBanner + std::string("　"), "own span job", &kSpan},
        {kBanner, "S-1", &kTransverseShift},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.g6);
        list().put("G6", c.g6.empty() ? CellValue{} : txt(c.g6));
        ASSERT_EQ(list().get("B14"), num(1));
        selectListCell("B14");
        dialogs().shown.clear();
        answer({host::kAnswerNo});
        call(zel_wsSavedDataList_loadSelectedJob);
        EXPECT_EQ(list().get("C5"), txt(c.production));
        expectLabels(*c.kind);
    }
}

TEST_F(SavedListSheetTest, ARefusedRowLoadsNothingAndTouchesNoLabelUnderEitherBanner) {
    saveJobOfKind(kSpan, "own span job");
    createSiblingTable();
    addSibling(1, kSpan);
    typeKind(kNormalShift);
    sheet("wsHobGeneration").put("B10", txt("marker"));
    for (const char* g6 : {"", kBanner}) {
        SCOPED_TRACE(g6);
        list().put("G6", *g6 ? txt(g6) : CellValue{});
        selectListCell("B13");
        dialogs().shown.clear();
        call(zel_wsSavedDataList_loadSelectedJob);
        EXPECT_EQ(prompts(), Strings{kChooseRow});
        EXPECT_EQ(sheet("wsHobGeneration").get("C9"), txt(kNormalShift.kind));
        EXPECT_EQ(sheet("wsHobGeneration").get("B10"), txt("marker"));
    }
}

// ---- deleting ------------------------------------------------------------------------------------

TEST_F(SavedListSheetTest, DeleteRemovesTheSelectedOwnJobAndListsTheRestAgain) {
    saveJobOfKind(kNormalShift, "first");
    saveJobOfKind(kNormalShift, "second");
    listOwn();
    const std::string row = rowOf(1);
    ASSERT_FALSE(row.empty());
    selectListCell(row);
    host->debug.lines.clear();

    answer({host::kAnswerYes});
    press("CommandButton_delete");
    EXPECT_EQ(prompts(),
              (Strings{"ID : 1を削除しようとしています。\r\n削除しても本当に大丈夫ですか？", "ID : 1を削除します。"}));
    EXPECT_EQ(storedCount(), "1");
    EXPECT_EQ(stored()[0][0], "2");
    EXPECT_EQ(list().get("B14"), num(2));
    EXPECT_TRUE(list().get("B15").isEmpty());
    ASSERT_EQ(host->debug.lines.size(), 1u);
    EXPECT_EQ(host->debug.lines[0], "DELETE FROM ALL_DATA_ZEL WHERE id = 1;");
}

TEST_F(SavedListSheetTest, DeleteIsRefusedWhileTheSiblingListIsShown) {
    saveJobOfKind(kNormalShift, "own job 1");
    createSiblingTable();
    addSibling(1, kSpan);  // shares the number of the own job
    call(zel_wsSavedDataList_switchSavedList);
    selectListCell("B14");
    dialogs().shown.clear();
    host->debug.lines.clear();

    press("CommandButton_delete");
    EXPECT_EQ(prompts(), Strings{kInterrupted});
    EXPECT_EQ(storedCount(), "1");
    EXPECT_TRUE(host->debug.lines.empty());
    EXPECT_EQ(Probe(jobs).one("SELECT count(*) FROM ALL_DATA;"), "1");
    EXPECT_EQ(list().get("G6"), txt(kBanner));
}

}  // namespace
}  // namespace zel::test
