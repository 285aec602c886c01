// The end-mill table against a real settings database: the lists and their preset by the active
// sheet, the four-box filter, and the failures of the lists (reported, nothing left locked).
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <algorithm>

#include "db/database_connection.hpp"
#include "db/end_mill_fixture.hpp"

namespace zel::test {
namespace {

namespace cn = db::DatabaseConnection;

const std::vector<std::string> kTypes = {"全て", "テーパーボール", "面取り用", "ボール"};
const std::vector<std::string> kMakers = {"全て", "メーカーA", "メーカーB"};
// By value: 10 sorts after 2.
const std::vector<std::string> kNoseRadii = {"全て", "0.5", "1", "2", "10"};
const std::vector<std::string> kToplands = {"全て", "0", "0.2", "0.3", "2"};

struct PresetCase {
    const char* activeSheet;
    std::vector<std::string> toolNumbers;  // ComboBox18
    int32_t toolNumberIndex;
    const char* typeFilter;  // ComboBox4's text
};

TEST_F(EndMillTest, TheFillListsEveryModelAndPresetsByTheActiveSheet) {
    const PresetCase cases[] = {
        {"wsMenu", {}, -1, "全て"},
        {"wsChamferX", {"11", "12"}, -1, "テーパーボール"},
        {"wsChamferZ", {"21", "22", "23"}, -1, "面取り用"},
        {"wsChamferB", {"31", "T32"}, -1, "ボール"},
        {"wsSemitopGeneration", {"41"}, 0, "面取り用"},
    };
    auto num = [](double v) { return host::CellValue::ofNumber(v); };
    putToolNumbers();
    sheet("wsChamferB").put("D6", host::CellValue::ofText("T32"));
    sheet("wsSemitopGeneration").put("B3", num(41));
    sheet("wsSemitopGeneration").put("C6", num(99));  // not a tool number there

    for (const PresetCase& k : cases) {
        SCOPED_TRACE(k.activeSheet);
        activate(k.activeSheet);
        // Twice: the refill rebuilds every list instead of extending it.
        call(zel_EndMillDatabase_loadEndMillLists);
        call(zel_EndMillDatabase_loadEndMillLists);
        ASSERT_NE(form(), nullptr);
        EXPECT_EQ(list("ComboBox1"), kFixtureModels);
        EXPECT_EQ(list("ComboBox4"), kTypes);
        EXPECT_EQ(list("ComboBox5"), kMakers);
        EXPECT_EQ(list("ComboBox6"), kNoseRadii);
        EXPECT_EQ(list("ComboBox7"), kToplands);
        for (const char* box : {"ComboBox5", "ComboBox6", "ComboBox7"}) EXPECT_EQ(text(box), "全て") << box;
        EXPECT_EQ(text("ComboBox4"), k.typeFilter);
        // The choice lists start in row 5; column D has nothing below its heading.
        EXPECT_EQ(list("ComboBox2"), (std::vector<std::string>{"テーパーボール", "面取り用", "ボール"}));
        EXPECT_TRUE(list("ComboBox3").empty());
        EXPECT_EQ(list("ComboBox18"), k.toolNumbers);
        EXPECT_EQ(listIndex("ComboBox18"), k.toolNumberIndex);
        // The preset filters nothing: the fill never runs the filter.
        EXPECT_EQ(list("ComboBox1"), kFixtureModels);
        EXPECT_FALSE(cn::state().dbConnection);
        EXPECT_TRUE(prompts().empty());
        host->forms.loaded("EndMillForm")->unload();
    }
    EXPECT_TRUE(Probe(settings).unlocked());
}

struct FilterCase {
    const char* name;
    const char* type;
    const char* maker;
    const char* noseR;
    const char* topland;
    const char* statement;
    std::vector<std::string> models;
};

TEST_F(EndMillTest, TheFourBoxesFilterTheModelList) {
    // clang-format off
    const FilterCase cases[] = {
        {"all", "全て", "全て", "全て", "全て", "SELECT model FROM ENDMIL ;", kFixtureModels},
        {"type alone opens with where", "ボール", "全て", "全て", "全て", "SELECT model FROM ENDMIL where type='ボール' ;",
         {"BL-R10"}},
        {"maker alone opens with WHERE", "全て", "メーカーB", "全て", "全て",
         "SELECT model FROM ENDMIL WHERE maker='メーカーB' ;", {"TB-R1-D6", "CH-R2-45"}},
        {"nose radius and top land", "全て", "全て", "0.5", "0", "SELECT model FROM ENDMIL WHERE noseR=0.5 AND topland=0;",
         {"TB-R0.5-D6", "CH-R0.5-30"}},
        {"type and nose radius", "面取り用", "全て", "0.5", "全て",
         "SELECT model FROM ENDMIL where type='面取り用' AND noseR=0.5 ;", {"CH-R0.5-30"}},
        {"all four", "テーパーボール", "メーカーB", "1", "0.2",
         "SELECT model FROM ENDMIL where type='テーパーボール' AND maker='メーカーB' AND noseR=1 AND topland=0.2;",
         {"TB-R1-D6"}},
        // Typed texts: compared as numbers, shown as typed.
        {"numbers compare by value", "全て", "全て", " 10.0", "2e0", "SELECT model FROM ENDMIL WHERE noseR= 10.0 AND topland=2e0;",
         {"BL-R10"}},
        // A quote in a text box stays a value: it cannot widen the filter.
        {"a quote stays in its value", "全て", "x' OR '1'='1", "全て", "全て",
         "SELECT model FROM ENDMIL WHERE maker='x' OR '1'='1' ;", {}},
    };
    // clang-format on
    openForm();
    for (const FilterCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Each box's Change runs the filter; the last one leaves the list of all four boxes. The
        // boxes are drop-down lists: a text that is no item of theirs reaches them from code only.
        setByCode("ComboBox4", k.type);
        setByCode("ComboBox5", k.maker);
        setByCode("ComboBox6", k.noseR);
        setByCode("ComboBox7", k.topland);
        call(zel_EndMillDatabase_filterEndMills);
        EXPECT_EQ(cn::sqlText(), k.statement);
        EXPECT_EQ(list("ComboBox1"), k.models);
        EXPECT_FALSE(cn::state().dbConnection);
    }
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(storedRows().size(), kFixtureModels.size());
}

// On the workbook's own choice lists the form offers the tool types of column B and the makers of
// column D of "DB連携保存"; its filter and tool-number boxes are drop-down lists, which take only
// their items from the user (but for the type filter on the ball deburring sheet).
TEST_F(EndMillTest, TheFormListsTheWorkbooksTypesAndMakersAndItsFiltersAreDropDownLists) {
    openTheShippedWorkbook();
    activate("wsChamferX");
    openForm();
    EXPECT_EQ(list("ComboBox2"), (std::vector<std::string>{"面取り用", "テーパーボール", "ボール", "スクエア"}));
    EXPECT_EQ(list("ComboBox3"), (std::vector<std::string>{"メーカーA", "メーカーB", "メーカーC"}));
    for (const char* box : {"ComboBox4", "ComboBox5", "ComboBox6", "ComboBox7", "ComboBox18"}) {
        int32_t style = -1;
        control(box).style(style);
        EXPECT_EQ(style, host::kComboDropDownList) << box;
    }
    EXPECT_EQ(control("ComboBox5").enter(host::CellValue::ofText("メーカーZ")), 380);
    EXPECT_EQ(text("ComboBox5"), "全て");
    enter("ComboBox5", "メーカーB");  // an item: taken, and the filter runs (with the sheet's type preset)
    EXPECT_EQ(list("ComboBox1"), (std::vector<std::string>{"TB-R1-D6"}));
    // the type and maker inputs stay free
    enter("ComboBox2", "新しい種類");
    host->forms.loaded("EndMillForm")->unload();
    activate("wsChamferB");
    openForm();
    int32_t style = -1;
    control("ComboBox4").style(style);
    EXPECT_EQ(style, host::kComboDropDown);
}

TEST_F(EndMillTest, ANoseRadiusThatIsNoNumberEndsInTheListHandler) {
    openForm();
    enter("ComboBox7", "0");
    clearOutput();
    setByCode("ComboBox6", "0.5mm");  // no item of the list: from code only
    const std::string statement = "SELECT model FROM ENDMIL WHERE noseR=0.5mm AND topland=0;";
    EXPECT_EQ(prompts(), std::vector<std::string>{"Type mismatch"});
    EXPECT_EQ(debugLines(), (std::vector<std::string>{"Type mismatch", statement}));
    // The handler lets go of the connection: no file stays open.
    EXPECT_FALSE(cn::state().dbConnection);
    EXPECT_TRUE(Probe(settings).unlocked());
    EXPECT_TRUE(list("ComboBox1").empty());
    enter("ComboBox6", "全て");
    EXPECT_EQ(list("ComboBox1"), (std::vector<std::string>{"TB-R0.5-D6", "CH-R0.5-30"}));
    EXPECT_FALSE(cn::state().dbConnection);
    EXPECT_TRUE(Probe(settings).unlocked());
}

TEST_F(EndMillTest, AFillWithoutTheTableReportsItAndLeavesNoLock) {
    const std::string bare = newDatabase("bare.db");
    setPaths(bare, pathOf("jobs.db"));
    activate("wsChamferX");
    call(zel_EndMillDatabase_loadEndMillLists);
    ASSERT_EQ(debugLines().size(), 2u);
    const std::string description = debugLines()[0];
    EXPECT_NE(description.find("ENDMIL"), std::string::npos) << description;
    EXPECT_EQ(debugLines()[1], "SELECT model FROM ENDMIL;");
    EXPECT_EQ(prompts(), std::vector<std::string>{description});
    // The later steps did not run: no choice list, no preset.
    EXPECT_TRUE(list("ComboBox2").empty());
    EXPECT_TRUE(list("ComboBox4").empty());
    EXPECT_EQ(text("ComboBox4"), "");

    // The connection the fill left open holds no lock: the table can be made and an add stored.
    {
        Probe p(bare);
        ASSERT_TRUE(p.unlocked());
        std::ifstream script(fs::path(ZEL_TEST_SOURCE_DIR) / "db" / "fixtures" / "settings_db.sql");
        std::stringstream sql;
        sql << script.rdbuf();
        ASSERT_TRUE(p.exec(sql.str()));
    }
    clearOutput();
    typeInputs("NEW-1", {"ボール", "メーカーC", "1", "0", "0", "3", "20", "6", "9000", "350"});
    call(zel_EndMillDatabase_addEndMill);
    EXPECT_EQ(prompts(), std::vector<std::string>{"データベースに 「NEW-1」 を追加しました。"});
    EXPECT_TRUE(debugLines().empty());
    EXPECT_EQ(Probe(bare).rows("SELECT model, type, maker, noseR, rotation FROM ENDMIL;"),
              (std::vector<std::vector<std::string>>{{"NEW-1", "ボール", "メーカーC", "1.0", "9000.0"}}));
    EXPECT_EQ(list("ComboBox1"), std::vector<std::string>{"NEW-1"});
    EXPECT_FALSE(cn::state().dbConnection);
    EXPECT_TRUE(Probe(bare).unlocked());
}

TEST_F(EndMillTest, AFillWhoseDatabaseCannotBeOpenedShowsTheProvidersText) {
    setPaths("", pathOf("jobs.db"));
    call(zel_EndMillDatabase_loadEndMillLists);
    ASSERT_EQ(prompts().size(), 1u);
    ASSERT_EQ(debugLines().size(), 2u);
    EXPECT_EQ(debugLines()[0], prompts()[0]);
    // The statement text is the last one built: none yet.
    EXPECT_EQ(debugLines()[1], "");
}

TEST_F(EndMillTest, ShowLoadsTheRecordAndAMissingOneFailsBeforeAnyBox) {
    openForm();
    enter("ComboBox1", "CH-R2-45");
    call(zel_EndMillDatabase_showEndMill);
    EXPECT_EQ(inputs(), (std::vector<std::string>{"CH-R2-45", "面取り用", "メーカーB", "2", "0.3", "45", "12", "45",
                                                  "8", "5000", "200"}));
    host::CellValue v;
    control("TextBox1").value(v);
    EXPECT_EQ(v, host::CellValue::ofNumber(2));  // the field's value, not a text
    EXPECT_EQ(cn::sqlText(), "SELECT * FROM ENDMIL WHERE model = 'CH-R2-45';");

    enter("ComboBox1", "NONE");
    call(zel_EndMillDatabase_showEndMill);
    EXPECT_EQ(inputs()[1], "面取り用");
    // the one box: the error that ended the entry, told
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind(core::kNotCompleted, 0), 0u);
}

TEST_F(EndMillTest, AnAddThatTheDatabaseRefusesIsRolledBackWhole) {
    openForm();
    // An empty text in a numeric column.
    typeInputs("NEW-2", {"ボール", "メーカーC", "1", "", "0", "3", "20", "6", "9000", "350"});
    clearOutput();
    call(zel_EndMillDatabase_addEndMill);
    ASSERT_EQ(prompts().size(), 1u);
    const std::string update =
        "UPDATE ENDMIL SET type = 'ボール', maker = 'メーカーC', noseR = '1', topland = '', taperAng = '0', "
        "cutLength = '3', shoulderAng = '20', shankDia = '6', rotation = '9000', feed = '350' WHERE model = 'NEW-2';";
    EXPECT_EQ(debugLines(), (std::vector<std::string>{prompts()[0], update}));
    EXPECT_EQ(storedRows().size(), kFixtureModels.size());
    EXPECT_FALSE(cn::state().dbConnection);
    EXPECT_TRUE(Probe(settings).unlocked());
    EXPECT_EQ(list("ComboBox1"), kFixtureModels);  // no refill
}

TEST_F(EndMillTest, ChangesWhoseDatabaseCannotBeOpenedSaySoAndChangeNothing) {
    openForm();
    typeInputs("NEW-4", {"ボール", "メーカーC", "1", "0", "0", "3", "20", "6", "9000", "350"});
    setPaths("", pathOf("jobs.db"));
    clearOutput();
    call(zel_EndMillDatabase_addEndMill);
    call(zel_EndMillDatabase_updateEndMill);
    const std::string notOpened =
        "データベースを開けませんでした。\r\nNo database file is given.\r\n処理を中止します。";
    EXPECT_EQ(prompts(), (std::vector<std::string>{notOpened, notOpened}));
    EXPECT_EQ(debugLines(), (std::vector<std::string>{"No database file is given.", "No database file is given."}));
    enter("ComboBox6", "1");  // the filter reports its own failure
    clearOutput();
    call(zel_EndMillDatabase_deleteEndMill);
    // The delete reset the filters first; each reset ran the filter, which reports the open; then
    // the delete's own open.
    EXPECT_EQ(text("ComboBox6"), "全て");
    EXPECT_EQ(prompts().size(), 2u);
    EXPECT_EQ(prompts().back(), notOpened);
    EXPECT_EQ(text("ComboBox1"), "NEW-4");
    EXPECT_EQ(storedRows().size(), kFixtureModels.size());
}

TEST_F(EndMillTest, ARefillThatFailsAfterAnAddIsReportedAndTheAddStillSucceeds) {
    openForm();
    // A choice list whose last row is beyond a 16-bit row number.
    sheet("wsAuxiliaryB").put("B40000", host::CellValue::ofText("遠い"));
    typeInputs("NEW-5", {"ボール", "メーカーC", "1", "0", "0", "3", "20", "6", "9000", "350"});
    clearOutput();
    call(zel_EndMillDatabase_addEndMill);
    EXPECT_EQ(prompts(), (std::vector<std::string>{"Overflow", "データベースに 「NEW-5」 を追加しました。"}));
    EXPECT_EQ(debugLines(),
              (std::vector<std::string>{"Overflow", "SELECT DISTINCT topland FROM ENDMIL order by topland;"}));
    EXPECT_EQ(list("ComboBox1").back(), "NEW-5");
    EXPECT_TRUE(list("ComboBox2").empty());
    EXPECT_EQ(storedRows().size(), kFixtureModels.size() + 1);
    EXPECT_TRUE(Probe(settings).unlocked());
}

TEST_F(EndMillTest, UpdateAndDeleteWriteTheTableAndRefillTheLists) {
    activate("wsChamferZ");
    openForm();
    enter("ComboBox1", "TB-R1-D6");
    call(zel_EndMillDatabase_showEndMill);
    enter("TextBox7", "6500");
    enter("ComboBox3", "メーカーC");
    call(zel_EndMillDatabase_updateEndMill);
    EXPECT_EQ(prompts(), std::vector<std::string>{"正常にデータ更新しました"});
    EXPECT_EQ(storedRows()[1], (std::vector<std::string>{"TB-R1-D6", "テーパーボール", "メーカーC", "1.0", "0.2",
                                                         "10.0", "8.0", "30.0", "6.0", "6500.0", "250.0"}));
    // The distinct makers in the order the database returns them.
    auto makers = list("ComboBox5");
    std::sort(makers.begin() + 1, makers.end());
    EXPECT_EQ(makers, (std::vector<std::string>{"全て", "メーカーA", "メーカーB", "メーカーC"}));
    EXPECT_EQ(text("ComboBox1"), "TB-R1-D6");  // the refill keeps the inputs

    // A delete: filters back to "全て", lists refilled, inputs emptied, the model named.
    enter("ComboBox6", "1");
    clearOutput();
    call(zel_EndMillDatabase_deleteEndMill);
    EXPECT_EQ(prompts(), std::vector<std::string>{"データベースから 「TB-R1-D6」 を削除しました。"});
    EXPECT_EQ(cn::sqlText().rfind("SELECT", 0), 0u);  // the refill ran after the delete
    for (const char* box : {"ComboBox5", "ComboBox6", "ComboBox7"}) EXPECT_EQ(text(box), "全て") << box;
    EXPECT_EQ(text("ComboBox4"), "面取り用");  // the refill's preset for wsChamferZ
    EXPECT_EQ(list("ComboBox1"), (std::vector<std::string>{"TB-R0.5-D6", "CH-R0.5-30", "CH-R2-45", "BL-R10"}));
    EXPECT_EQ(inputs(), std::vector<std::string>(11, ""));
    EXPECT_EQ(storedRows().size(), 4u);

    // An update of a model that is not stored changes nothing and still reports success.
    clearOutput();
    typeInputs("NONE", {"ボール", "メーカーC", "1", "0", "0", "3", "20", "6", "9000", "350"});
    call(zel_EndMillDatabase_updateEndMill);
    EXPECT_EQ(prompts(), std::vector<std::string>{"正常にデータ更新しました"});
    EXPECT_EQ(storedRows().size(), 4u);
    EXPECT_TRUE(Probe(settings).unlocked());
}

}  // namespace
}  // namespace zel::test
