// The end-mill form: its record buttons (look-up first, then store, refuse or ask), the filling
// flag that keeps the filter boxes quiet while the lists are filled, and the apply into the tool
// column of the active process sheet.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include "db/database_connection.hpp"
#include "db/end_mill_fixture.hpp"
#include "db/end_mill_form.hpp"
#include "zelcore/a1.hpp"

namespace zel::test {
namespace {

namespace cn = db::DatabaseConnection;

const std::string kNotStored = "データベースに、この「名称・型式」 は存在しません。\r\nリストから選択して下さい。";
const std::string kExists = "データベースに、この「名称・型式」 が存在します。\r\n名称を変更して下さい。";
const std::vector<std::string> kNewMill = {"ボール", "メーカーC", "1.5", "0", "0", "3", "20", "6", "9000", "350"};

TEST_F(EndMillTest, TheRecordButtonsLookTheModelUpFirst) {
    openForm();

    // Nothing typed: nothing at all.
    for (const char* button :
         {"CommandButton_load", "CommandButton_add", "CommandButton_update", "CommandButton_delete"})
        click(button);
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(cn::sqlText(), "SELECT DISTINCT topland FROM ENDMIL order by topland;");

    // Load: a stored model fills the inputs; one not stored leaves them.
    enter("ComboBox1", "TB-R0.5-D6");
    click("CommandButton_load");
    EXPECT_EQ(inputs(), (std::vector<std::string>{"TB-R0.5-D6", "テーパーボール", "メーカーA", "0.5", "0", "10", "5",
                                                  "30", "6", "8000", "300"}));
    enter("ComboBox1", "NONE");
    click("CommandButton_load");
    EXPECT_EQ(prompts(), std::vector<std::string>{kNotStored});
    EXPECT_EQ(inputs()[1], "テーパーボール");
    EXPECT_FALSE(db::EndMillForm::formState().recordNotFound);

    // Add: an existing model is refused, a new one stored and named.
    clearOutput();
    enter("ComboBox1", "TB-R0.5-D6");
    click("CommandButton_add");
    EXPECT_EQ(prompts(), std::vector<std::string>{kExists});
    EXPECT_EQ(storedRows().size(), kFixtureModels.size());
    clearOutput();
    typeInputs("NEW-3", kNewMill);
    click("CommandButton_add");
    EXPECT_EQ(prompts(), std::vector<std::string>{"データベースに 「NEW-3」 を追加しました。"});
    EXPECT_EQ(storedRows().back(), (std::vector<std::string>{"NEW-3", "ボール", "メーカーC", "1.5", "0.0", "0.0", "3.0",
                                                             "20.0", "6.0", "9000.0", "350.0"}));
    EXPECT_EQ(list("ComboBox1").back(), "NEW-3");

    // Update: refused when not stored; asked when stored; No changes nothing.
    clearOutput();
    enter("ComboBox1", "NONE");
    click("CommandButton_update");
    EXPECT_EQ(prompts(), std::vector<std::string>{kNotStored});
    clearOutput();
    enter("ComboBox1", "NEW-3");
    enter("TextBox8", "360");
    dialogs().scriptAnswer(host::kAnswerNo);
    click("CommandButton_update");
    const std::string askUpdate = "データベース内の 「NEW-3」 のデータを\r\n本当に更新しても良いですか？";
    EXPECT_EQ(prompts(), (std::vector<std::string>{askUpdate, "処理を中断します"}));
    EXPECT_EQ(host->dialogs.shown[0].buttons, host::kYesNo | host::kQuestion);
    EXPECT_EQ(host->dialogs.shown[0].title, "確認");
    EXPECT_EQ(storedRows().back()[10], "350.0");
    clearOutput();
    dialogs().scriptAnswer(host::kAnswerYes);
    click("CommandButton_update");
    EXPECT_EQ(prompts(), (std::vector<std::string>{askUpdate, "正常にデータ更新しました"}));
    EXPECT_EQ(storedRows().back()[10], "360.0");

    // Delete: a model not stored only offers to empty the inputs.
    clearOutput();
    enter("ComboBox1", "NONE");
    dialogs().scriptAnswer(host::kAnswerYes);
    click("CommandButton_delete");
    EXPECT_EQ(prompts(), (std::vector<std::string>{
                             "データベースに、この「名称・型式」 は存在しません。\r\n入力値のみ消去しますか？",
                             "入力値のみ消去を行います。"}));
    EXPECT_EQ(inputs(), std::vector<std::string>(11, ""));
    EXPECT_EQ(storedRows().size(), kFixtureModels.size() + 1);

    // A stored model: No keeps it, Yes deletes it.
    clearOutput();
    enter("ComboBox1", "NEW-3");
    dialogs().scriptAnswer(host::kAnswerNo);
    click("CommandButton_delete");
    const std::string askDelete = "データベース内の 「NEW-3」 のデータを\r\n本当に削除しても良いですか？";
    EXPECT_EQ(prompts(), (std::vector<std::string>{askDelete, "処理を中断します"}));
    EXPECT_EQ(storedRows().size(), kFixtureModels.size() + 1);
    clearOutput();
    dialogs().scriptAnswer(host::kAnswerYes);
    click("CommandButton_delete");
    EXPECT_EQ(prompts(), (std::vector<std::string>{askDelete, "データベースから 「NEW-3」 を削除しました。"}));
    EXPECT_EQ(list("ComboBox1"), kFixtureModels);
    EXPECT_EQ(text("ComboBox1"), "");
    EXPECT_FALSE(cn::state().dbConnection);
    EXPECT_TRUE(Probe(settings).unlocked());
}

TEST_F(EndMillTest, ALookUpRefusesANameOutsideTheKnownTablesAndKeepsQuotesInTheValue) {
    openForm();
    call(zel_EndMillDatabase_clearEndMillInputs);
    auto lookUp = [](const std::string& table, const std::string& column, const std::string& value) {
        ZelValue args[] = {abiText(table), abiText(column), abiText(value)};
        zel_EndMillForm_lookUpRecord(args, 3);
    };
    const std::string before = cn::sqlText();
    lookUp("ENDMIL; DROP TABLE ENDMIL", "model", "x");
    EXPECT_EQ(cn::sqlText(), before);
    lookUp("ENDMIL", "model", "x' OR '1'='1");
    EXPECT_EQ(cn::sqlText(), "SELECT * FROM ENDMIL WHERE model = 'x' OR '1'='1';");
    EXPECT_TRUE(db::EndMillForm::formState().recordNotFound);
    EXPECT_EQ(storedRows().size(), kFixtureModels.size());

    // A new instance of the form starts with its flag cleared.
    form()->unload();
    host->forms.form("EndMillForm");
    EXPECT_FALSE(db::EndMillForm::formState().recordNotFound);
}

TEST_F(EndMillTest, AFilterBoxChangedWhileTheListsAreFilledRunsNoFilter) {
    activate("wsChamferX");
    openForm();
    // The user's filter on a filled form narrows the list (the preset type is one condition).
    enter("ComboBox5", "メーカーB");
    EXPECT_EQ(cn::sqlText(), "SELECT model FROM ENDMIL where type='テーパーボール' AND maker='メーカーB' ;");
    EXPECT_EQ(list("ComboBox1"), std::vector<std::string>{"TB-R1-D6"});
    // A refill sets the boxes by code (their Change runs): no filter runs inside it, and the lists
    // come out whole.
    clearOutput();
    call(zel_EndMillDatabase_loadEndMillLists);
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(list("ComboBox1"), kFixtureModels);
    EXPECT_EQ(list("ComboBox7").size(), 5u);
    EXPECT_FALSE(db::EndMillForm::formState().filling);
    EXPECT_FALSE(cn::state().dbConnection);
}

// ---- the apply ----

struct ApplyCase {
    const char* name;
    const char* sheet;
    const char* toolNumber;  // ComboBox18
    const char* column;      // the column written ("" none)
    std::vector<int> rows;   // model row first: type, model, rotation, feed, then the dimensions
    bool eventsOff;
};

const ApplyCase kApplyCases[] = {
    {"radial right", "wsChamferX", "12", "D", {7, 8, 9, 10, 31, 32, 33, 34, 35, 36}, true},
    {"axial right", "wsChamferZ", "23", "E", {7, 8, 9, 10, 32, 33, 34, 35}, true},
    {"ball left", "wsChamferB", "31", "C", {7, 8, 9, 10, 25, 26, 27, 28, 29, 30}, true},
    // Two columns with the same number: the left one.
    {"ball two columns of one number", "wsChamferB", "7", "C", {7, 8, 9, 10, 25, 26, 27, 28, 29, 30}, true},
    // Always column C, whatever the tool number, and the event switch untouched.
    {"semitopping", "wsSemitopGeneration", "no such", "C", {5, 6, 7, 8, 24, 25, 26, 27, 28, 29}, false},
    {"radial no column of the number", "wsChamferX", "99", "", {}, true},
    {"menu", "wsMenu", "12", "", {}, false},
};

class EndMillApply : public EndMillTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(EndMillApply, FillsTheToolColumnOfTheProcessSheet) {
    const ApplyCase& k = GetParam();
    const std::vector<host::CellValue> expected = {host::CellValue::ofText("テーパーボール"),
                                                   host::CellValue::ofText("TB-R0.5-D6"),
                                                   host::CellValue::ofNumber(8000),
                                                   host::CellValue::ofNumber(300),
                                                   host::CellValue::ofNumber(0.5),
                                                   host::CellValue::ofNumber(0),
                                                   host::CellValue::ofNumber(10),
                                                   host::CellValue::ofNumber(5),
                                                   host::CellValue::ofNumber(30),
                                                   host::CellValue::ofNumber(6)};
    const char* columns[] = {"B", "C", "D", "E", "F"};
    const int probeRows[] = {5, 6, 7, 8, 9, 10, 11, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37};

    openTheShippedWorkbook();
    auto num = [](double v) { return host::CellValue::ofNumber(v); };
    putToolNumbers();
    if (std::string(k.toolNumber) == "7") sheet("wsChamferB").put("C6", num(7));
    sheet("wsChamferB").put("D6", num(7));
    sheet("wsChamferB").protect({});
    int tracked = 0;
    sheet(k.sheet).onChange = [&tracked](standin::Sheet&, const host::CellRange&) { ++tracked; };

    applyTaperBall(k.sheet, k.toolNumber);

    EXPECT_EQ(app().enableEvents(), !k.eventsOff);
    EXPECT_TRUE(prompts().empty());
    // With events on the sheet's change handler sees each write.
    const bool written = *k.column != '\0';
    EXPECT_EQ(tracked, k.eventsOff || !written ? 0 : static_cast<int>(k.rows.size()));
    auto& s = sheet(k.sheet);
    for (const char* col : columns) {
        for (int row : probeRows) {
            const std::string a1 = std::string(col) + std::to_string(row);
            host::CellValue want;
            if (col == std::string(k.column))
                for (size_t i = 0; i < k.rows.size(); ++i)
                    if (k.rows[i] == row) want = expected[i];
            if (row == 6) continue;  // the tool numbers
            EXPECT_EQ(s.get(a1), want) << a1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ProcessSheets, EndMillApply, ::testing::ValuesIn(kApplyCases), ByCaseName{});

TEST_F(EndMillTest, AnApplyIntoALockedCellStopsThereAndIsTold) {
    auto& x = sheet("wsChamferX");
    x.put("C6", host::CellValue::ofNumber(11));
    x.setLocked(*a1::parse("C31"), true);
    x.protect({});
    activate("wsChamferX");
    openForm();
    enter("ComboBox1", "TB-R1-D6");
    click("CommandButton_load");
    enter("ComboBox18", "11");
    click("CommandButton_apply");
    // the failed click is told, and the end of the run turns events back on
    EXPECT_TRUE(app().enableEvents());
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind(core::kNotCompleted, 0), 0u);
    EXPECT_EQ(x.get("C8"), host::CellValue::ofText("TB-R1-D6"));
    EXPECT_EQ(x.get("C10"), host::CellValue::ofNumber(250));
    EXPECT_TRUE(x.get("C31").isEmpty());
    EXPECT_TRUE(x.get("C32").isEmpty());

    // After the inputs are emptied the apply writes empty values.
    x.setLocked(*a1::parse("C31"), false);
    call(zel_EndMillDatabase_clearEndMillInputs);
    click("CommandButton_apply");
    EXPECT_EQ(x.get("C8"), host::CellValue::ofText(""));
    EXPECT_EQ(x.get("C36"), host::CellValue::ofText(""));
}

}  // namespace
}  // namespace zel::test
