// The NC output settings form: its opening, the four record buttons with their look-up, checks
// and questions, the writing of the shown setting onto the sheets, and the form-level flag of a
// name that was not found.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include "core/runtime.hpp"
#include "db/database_connection.hpp"
#include "db/nc_output_settings_form.hpp"
#include "db/post_settings_fixture.hpp"

namespace zel::test {
namespace {

namespace cn = db::DatabaseConnection;
namespace formModule = db::NcOutputSettingsForm;
using Strings = std::vector<std::string>;
using Rows = std::vector<std::vector<std::string>>;

const std::string kExists = "データベースに、この「設備（設定）リスト」 が存在します。\r\n名称を変更して下さい。";
const std::string kMissingPick =
    "データベースに、この「設備（設定）リスト」 は存在しません。\r\nリストから選択して下さい。";
const std::string kMissingClear =
    "データベースに、この「設備（設定）リスト」 は存在しません。\r\n入力値のみ消去しますか？";
const std::string kInterrupted = "処理を中断します";

std::string added(const std::string& name) { return "データベースに 「" + name + "」 を追加しました。"; }
std::string deleted(const std::string& name) { return "データベースから 「" + name + "」 を削除しました。"; }
std::string askDelete(const std::string& name) {
    return "データベース内の 「" + name + "」 のデータを\r\n本当に削除しても良いですか？";
}
std::string askUpdate(const std::string& name) {
    return "データベース内の 「" + name + "」 のデータを\r\n本当に更新しても良いですか？";
}

// What the form shows after loading a stored setting: TextBox_V10 keeps what it held.
Setting loaded(Setting s, const std::string& v10) {
    s.macros[10] = v10;
    return s;
}

class NcOutputSettingsFormTest : public PostSettingsTest {
protected:
    void SetUp() override {
        PostSettingsTest::SetUp();
        putR16("kept");
    }
    // The form opened and the opening's boxes forgotten.
    void open() {
        form();
        reset();
    }
    void expectSettled() {
        EXPECT_FALSE(cn::state().dbConnection);
        EXPECT_TRUE(Probe(settings).unlocked());
        EXPECT_TRUE(sheet("wsPostSettings").isProtected());
        EXPECT_TRUE(sheet("wsMakeProgram").isProtected());
    }
    bool neverWritten() { return !sheet("wsPostSettings").isProtected() && machine().empty(); }
};

TEST_F(NcOutputSettingsFormTest, OpeningFillsTheListsAndLoadsTheSettingOfTheMachineCell) {
    const Setting lathe = sampleSetting();
    store(lathe);
    store(otherSetting());
    // An empty machine cell: the lists are filled all the same, the load reports the missing row.
    form();
    EXPECT_EQ(prompts(), Strings{kNoSettingRow});
    EXPECT_EQ(list("ComboBox_ext"), (Strings{"txt", "EIA", "NC"}));
    EXPECT_EQ(list("ComboBox_NC"), (Strings{"FANUC MELDAS", "Kashifuji", "OKUMA", "SIEMENS"}));
    EXPECT_EQ(list("ComboBox_ax1"), (Strings{"X", "Y", "Z"}));
    EXPECT_EQ(list("ComboBox_ax2"), (Strings{"X", "Y", "Z", "－"}));
    EXPECT_EQ(list("ComboBox_ax3"), (Strings{"X", "Y", "Z"}));
    EXPECT_EQ(list("ComboBox_ax4"), (Strings{"C", "A", "B"}));
    for (const char* box : {"ComboBox_ax1s", "ComboBox_ax2s", "ComboBox_ax3s", "ComboBox_ax4s"})
        EXPECT_EQ(list(box), (Strings{"＋", "－"})) << box;
    EXPECT_EQ(list("ComboBox_ConfigList"), (Strings{lathe.name, "NC旋盤_Y軸付"}));
    EXPECT_EQ(text("ComboBox_ConfigList"), "");
    EXPECT_EQ(text("TextBox_BOPROG"), "");
    EXPECT_FALSE(cn::state().dbConnection);
    EXPECT_TRUE(Probe(settings).unlocked());
    EXPECT_TRUE(neverWritten());

    // A new instance loads the setting named in J15; the lists of "DB連携保存" count from row 5 down
    // to the last filled cell, empty cells included.
    form().unload();
    sheet("wsMakeProgram").put("J15", host::CellValue::ofText(lathe.name));
    auto& lists = sheet("wsAuxiliaryB");
    lists.put("F4", host::CellValue::ofText("header"));
    lists.put("F9", host::CellValue::ofNumber(12));
    reset();
    form();
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(shown(), loaded(lathe, ""));
    EXPECT_EQ(list("ComboBox_ext"), (Strings{"txt", "EIA", "NC", "", "12"}));
    EXPECT_EQ(text("ToggleButton1"), "True");
    EXPECT_EQ(value("MultiPage1"), host::CellValue::ofNumber(0));
}

// Without the sheet "DB連携保存" the initialisation ends at its lists; the host still shows the
// form, with the name from J15 and no list filled.
TEST_F(NcOutputSettingsFormTest, AnOpeningWithoutTheListsSheetEndsAtItsListsAndTheFormStillShows) {
    store(sampleSetting());
    sheet("wsMakeProgram").put("J15", host::CellValue::ofText(sampleSetting().name));
    sheet("wsAuxiliaryB").setTabName("DB連携保存(旧)");
    standin::Form& f = form();
    // the initialisation's error is told (the missing sheet), and the form still shows
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind(core::kNotCompleted, 0), 0u);
    EXPECT_EQ(text("ComboBox_ConfigList"), sampleSetting().name);
    for (const char* box : {"ComboBox_ext", "ComboBox_ax1", "ComboBox_ConfigList"})
        EXPECT_TRUE(list(box).empty()) << box;
    EXPECT_EQ(text("TextBox_BOPROG"), "");
    EXPECT_EQ(core::lastEntryError().number, core::kErrSubscript);
    EXPECT_EQ(f.show(false), 0);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(NcOutputSettingsFormTest, AddingANewNameStoresItAndWritesTheShownSettingOntoTheSheets) {
    const Setting first = otherSetting();
    store(first);
    open();
    const Setting lathe = sampleSetting();
    enter(lathe);
    click("CommandButton_add");
    EXPECT_EQ(prompts(), Strings{added(lathe.name)});
    EXPECT_EQ(storedRows(), (Rows{first.row(), lathe.row()}));
    EXPECT_EQ(list("ComboBox_ConfigList"), (Strings{first.name, lathe.name}));
    EXPECT_EQ(machine(), lathe.name);
    // TextBox_V10 never reaches the sheet; L19 gets the check box's Boolean.
    EXPECT_EQ(block(), blockOf(lathe, "kept", "False"));
    EXPECT_EQ(sheet("wsPostSettings").get("L19"), host::CellValue::ofBoolean(false));
    EXPECT_EQ(sheet("wsPostSettings").get("M6"), host::CellValue::ofBoolean(true));
    EXPECT_TRUE(debugLines().empty());
    expectSettled();
    EXPECT_FALSE(formModule::state().recordNotFound);
}

TEST_F(NcOutputSettingsFormTest, AddingAStoredNameIsRefusedWithNothingChangedInTheFileOrTheSheets) {
    const Setting lathe = sampleSetting();
    store(lathe);
    open();
    Setting again = otherSetting(lathe.name);
    enter(again);
    const auto blockBefore = block();
    click("CommandButton_add");
    EXPECT_EQ(prompts(), Strings{kExists});
    EXPECT_EQ(storedRows(), Rows{lathe.row()});
    EXPECT_EQ(block(), blockBefore);
    EXPECT_TRUE(neverWritten());
    EXPECT_EQ(shown(), again);  // the form keeps what the user typed
    EXPECT_FALSE(formModule::state().recordNotFound);
}

TEST_F(NcOutputSettingsFormTest, LoadShowsAStoredSettingAndWritesWhateverTheFormThenShows) {
    const Setting lathe = sampleSetting();
    store(lathe);
    open();
    Setting typed = otherSetting(lathe.name);
    typed.macros[10] = "#V10";
    enter(typed);
    click("CommandButton_load");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(shown(), loaded(lathe, "#V10"));
    EXPECT_EQ(machine(), lathe.name);
    EXPECT_EQ(block(), blockOf(lathe, "kept", "False"));
    expectSettled();

    // A typed name that is not stored: the message, then the name and the controls as they stand.
    type("ComboBox_ConfigList", "未登録の設備");
    type("ComboBox_ext", "NC");
    click("CommandButton_load");
    EXPECT_EQ(prompts(), Strings{kMissingPick});
    EXPECT_EQ(machine(), "未登録の設備");
    Setting written = lathe;
    written.extension = "NC";
    EXPECT_EQ(block(), blockOf(written, "kept", "False"));
    EXPECT_FALSE(formModule::state().recordNotFound);

    // An empty name: no look-up, no message, the machine cell emptied.
    reset();
    type("ComboBox_ConfigList", "");
    click("CommandButton_load");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(machine(), "");
    EXPECT_EQ(block(), blockOf(written, "kept", "False"));
}

TEST_F(NcOutputSettingsFormTest, UpdateAsksAndRewritesTheRowOnlyOnYes) {
    const Setting lathe = sampleSetting(), second = otherSetting();
    store(lathe);
    store(second);
    open();
    type("ComboBox_ConfigList", lathe.name);
    click("CommandButton_load");
    const auto blockBefore = block();
    Setting changed = otherSetting(lathe.name);
    changed.controller = "FANUC MELDAS";
    enter(changed);
    reset();

    answer(false);
    click("CommandButton_update");
    EXPECT_EQ(prompts(), (Strings{askUpdate(lathe.name), kInterrupted}));
    ASSERT_EQ(host->dialogs.shown.size(), 2u);
    EXPECT_EQ(host->dialogs.shown[0].title, "確認");
    EXPECT_EQ(host->dialogs.shown[0].buttons, host::kYesNo | host::kQuestion);
    EXPECT_EQ(storedRows(), (Rows{lathe.row(), second.row()}));
    EXPECT_EQ(block(), blockBefore);

    reset();
    answer(true);
    click("CommandButton_update");
    EXPECT_EQ(prompts(), (Strings{askUpdate(lathe.name), "正常にデータ更新しました"}));
    EXPECT_EQ(storedRows(), (Rows{changed.row(), second.row()}));
    EXPECT_EQ(machine(), lathe.name);
    EXPECT_EQ(block(), blockOf(changed, "kept", "True"));
    expectSettled();

    // A name that is not stored is refused before any question.
    reset();
    type("ComboBox_ConfigList", "未登録");
    click("CommandButton_update");
    EXPECT_EQ(prompts(), Strings{kMissingPick});
    EXPECT_EQ(storedRows(), (Rows{changed.row(), second.row()}));
}

// Only letters that a program can use as axes are stored: the add and the update refuse any
// other with a message naming the box, before a question or a write; the file and the sheets stay.
TEST_F(NcOutputSettingsFormTest, AxisLettersThatAreNoAxesAreRefusedNamingTheBox) {
    using Letters = std::array<std::string, 4>;
    const std::string stop = "\r\n処理を中止します。";
    const std::pair<Letters, std::string> cases[] = {
        {{"Q", "Y", "Z", "C"}, "第1軸の軸名 「Q」 はNCプログラムに使えません。\r\nX、Y、Z から選択して下さい。"},
        {{"X", "Y", "Z", "Q"}, "第4軸の軸名 「Q」 はNCプログラムに使えません。\r\nC、A、B から選択して下さい。"},
        {{"X", "－", "－", "C"}, "第3軸の軸名 「－」 はNCプログラムに使えません。\r\nX、Y、Z から選択して下さい。"},
        {{"X", "Y", "Z", "X"}, "第4軸の軸名 「X」 はNCプログラムに使えません。\r\nC、A、B から選択して下さい。"},
        {{"x", "Y", "Z", "C"}, "第1軸の軸名 「x」 はNCプログラムに使えません。\r\nX、Y、Z から選択して下さい。"},
        {{"Ｘ", "Y", "Z", "C"}, "第1軸の軸名 「Ｘ」 はNCプログラムに使えません。\r\nX、Y、Z から選択して下さい。"},
        {{"X", "Y ", "Z", "C"}, "第2軸の軸名 「Y 」 はNCプログラムに使えません。\r\nX、Y、Z、－ から選択して下さい。"},
        {{"X", "", "Z", "C"}, "第2軸の軸名が空欄です。\r\nX、Y、Z、－ から選択して下さい。"},
        {{"X", "Y", "X", "C"}, "第1軸と第3軸の軸名が同じ 「X」 です。\r\n軸ごとに違う軸名を選択して下さい。"},
        {{"Z", "Z", "X", "A"}, "第1軸と第2軸の軸名が同じ 「Z」 です。\r\n軸ごとに違う軸名を選択して下さい。"},
    };
    const Setting stored = otherSetting();
    store(stored);
    open();
    const auto blockBefore = block();
    for (const auto& [letters, message] : cases) {
        SCOPED_TRACE(message);
        Setting typed = sampleSetting();
        typed.letters = letters;
        enter(typed);
        reset();
        click("CommandButton_add");
        EXPECT_EQ(prompts(), Strings{message + stop});
        ASSERT_EQ(host->dialogs.shown.size(), 1u);
        EXPECT_EQ(host->dialogs.shown[0].buttons, host::kOkOnly | host::kCritical);
        EXPECT_EQ(shown(), typed);  // the form keeps what the user typed

        Setting updated = stored;
        updated.letters = letters;
        enter(updated);
        reset();
        click("CommandButton_update");  // no question asked: none is scripted
        EXPECT_EQ(prompts(), Strings{message + stop});

        EXPECT_EQ(storedRows(), Rows{stored.row()});
        EXPECT_EQ(block(), blockBefore);
        EXPECT_TRUE(neverWritten());
        EXPECT_FALSE(cn::state().dbConnection);
        EXPECT_TRUE(Probe(settings).unlocked());
        EXPECT_FALSE(formModule::state().recordNotFound);
    }
    // The letters of a machine without the second axis, and another order of the axes, are stored.
    Setting lathe = sampleSetting();
    lathe.letters = {"Z", "－", "X", "A"};
    enter(lathe);
    reset();
    click("CommandButton_add");
    EXPECT_EQ(prompts(), Strings{added(lathe.name)});
    EXPECT_EQ(storedRows(), (Rows{stored.row(), lathe.row()}));
}

TEST_F(NcOutputSettingsFormTest, DeleteOfAStoredNameAsksThenDeletesEmptiesTheFormAndWritesIt) {
    const Setting lathe = sampleSetting(), second = otherSetting();
    store(lathe);
    store(second);
    open();
    type("ComboBox_ConfigList", lathe.name);
    click("CommandButton_load");
    reset();

    answer(false);
    click("CommandButton_delete");
    EXPECT_EQ(prompts(), (Strings{askDelete(lathe.name), kInterrupted}));
    EXPECT_EQ(storedRows(), (Rows{lathe.row(), second.row()}));
    EXPECT_EQ(shown(), loaded(lathe, ""));

    reset();
    answer(true);
    click("CommandButton_delete");
    EXPECT_EQ(prompts(), (Strings{askDelete(lathe.name), deleted(lathe.name)}));
    EXPECT_EQ(storedRows(), Rows{second.row()});
    EXPECT_EQ(list("ComboBox_ConfigList"), Strings{second.name});
    // Emptied: every text but the per-tooth sequence; toggles and check box keep their states.
    Setting emptied;
    emptied.headPercent = lathe.headPercent;
    emptied.endPercent = lathe.endPercent;
    emptied.fileNameO = lathe.fileNameO;
    emptied.diameter = lathe.diameter;
    emptied.subPrograms[3] = lathe.subPrograms[3];
    EXPECT_EQ(shown(), emptied);
    EXPECT_EQ(machine(), "");
    EXPECT_EQ(block(), blockOf(emptied, "kept", "False"));
    expectSettled();
}

TEST_F(NcOutputSettingsFormTest, DeleteOfAnUnknownNameOffersToEmptyTheInputsOnly) {
    const Setting lathe = sampleSetting();
    store(lathe);
    open();
    Setting typed = otherSetting("未登録");
    enter(typed);

    answer(false);
    click("CommandButton_delete");
    EXPECT_EQ(prompts(), (Strings{kMissingClear, kInterrupted}));
    EXPECT_EQ(shown(), typed);

    reset();
    answer(true);
    click("CommandButton_delete");
    EXPECT_EQ(prompts(), (Strings{kMissingClear, "入力値のみ消去を行います。"}));
    Setting emptied;
    emptied.headPercent = typed.headPercent;
    emptied.endPercent = typed.endPercent;
    emptied.fileNameO = typed.fileNameO;
    emptied.diameter = typed.diameter;
    emptied.subPrograms[3] = typed.subPrograms[3];
    EXPECT_EQ(shown(), emptied);
    EXPECT_EQ(storedRows(), Rows{lathe.row()});
    EXPECT_TRUE(neverWritten());
    EXPECT_FALSE(formModule::state().recordNotFound);
}

TEST_F(NcOutputSettingsFormTest, WithAnEmptyNameAddDeleteAndUpdateDoNothingAtAll) {
    store(sampleSetting());
    open();
    enter(otherSetting(""));
    for (const char* button : {"CommandButton_add", "CommandButton_delete", "CommandButton_update"}) {
        click(button);
        EXPECT_TRUE(prompts().empty()) << button;
    }
    EXPECT_EQ(storedRows(), Rows{sampleSetting().row()});
    EXPECT_TRUE(neverWritten());
    EXPECT_EQ(shown(), otherSetting(""));
}

TEST_F(NcOutputSettingsFormTest, ATogglesCaptionReadsOnOrOffByItsValue) {
    open();
    std::string caption;
    control("ToggleButton2").caption(caption);
    EXPECT_EQ(caption, "OFF");
    for (const char* expected : {"ON", "OFF", "ON"}) {
        click("ToggleButton2");
        control("ToggleButton2").caption(caption);
        EXPECT_EQ(caption, expected);
    }
    // A load that switches a toggle updates its caption as well.
    store(sampleSetting());
    type("ComboBox_ConfigList", sampleSetting().name);
    click("CommandButton_load");
    control("ToggleButton2").caption(caption);
    EXPECT_EQ(caption, "OFF");
    control("ToggleButton3").caption(caption);
    EXPECT_EQ(caption, "ON");
}

TEST_F(NcOutputSettingsFormTest, ANameWithQuotesIsAddedLoadedUpdatedAndDeletedAsItStands) {
    const Setting bystander = otherSetting("x");
    store(bystander);
    open();
    const Setting crafted = sampleSetting("x' OR '1'='1");
    enter(crafted);
    click("CommandButton_add");
    EXPECT_EQ(prompts(), Strings{added(crafted.name)});
    EXPECT_EQ(storedRows(), (Rows{bystander.row(), crafted.row()}));

    enter(otherSetting(crafted.name));
    click("CommandButton_load");
    EXPECT_EQ(shown(), loaded(crafted, ""));

    Setting changed = crafted;
    changed.extension = "it's";
    enter(changed);
    answer(true);
    click("CommandButton_update");
    EXPECT_EQ(storedRows(), (Rows{bystander.row(), changed.row()}));

    answer(true);
    click("CommandButton_delete");
    EXPECT_EQ(storedRows(), Rows{bystander.row()});
    EXPECT_TRUE(debugLines().empty());
}

// The menu's settings button: the first reference creates the instance (which loads the setting
// of J15), then the button puts the name of AB24 into the combo, shows page 0 and the form modal.
TEST_F(NcOutputSettingsFormTest, OpenedFromTheMenuTheComboShowsItsNameWhileTheControlsShowTheMachineCellsSetting) {
    const Setting inForce = sampleSetting(), onMenu = otherSetting();
    store(inForce);
    store(onMenu);
    sheet("wsMakeProgram").put("J15", host::CellValue::ofText(inForce.name));
    sheet("wsMenu").put("AB24", host::CellValue::ofText(onMenu.name));
    Setting seen;
    bool modal = false;
    host->forms.onModal = [&](standin::Form& f) {
        modal = f.isModal();
        seen = shown();
    };
    standin::Form& f = form();
    f.controlNamed("ComboBox_ConfigList")->setValue(sheet("wsMenu").get("AB24"));
    f.controlNamed("MultiPage1")->setValue(host::CellValue::ofNumber(0));
    EXPECT_EQ(f.show(true), 0);
    EXPECT_TRUE(modal);
    Setting expected = loaded(inForce, "");
    expected.name = onMenu.name;
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(prompts().empty());
}

// The add's own open fails after its look-up found no row: the click ends with the message that
// the database could not be opened and the flag stays set, so the next button takes its name as not stored whatever its look-up finds,
// and clears the flag at its end.
TEST_F(NcOutputSettingsFormTest, AFailingOpenAfterTheLookUpOfAMissingNameMisleadsTheNextButtonOnce) {
    const Setting lathe = sampleSetting();
    store(lathe);
    open();
    enter(otherSetting("新設備"));
    {
        FailingOpen failing(2);  // the look-up opens the file; the add's own open fails
        click("CommandButton_add");
    }
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind("データベースを開けませんでした。\r\n", 0), 0u) << prompts()[0];
    EXPECT_EQ(host->dialogs.shown[0].buttons, host::kOkOnly | host::kCritical);
    reset();
    EXPECT_EQ(storedRows(), Rows{lathe.row()});
    EXPECT_TRUE(neverWritten());
    EXPECT_TRUE(formModule::state().recordNotFound);

    type("ComboBox_ConfigList", lathe.name);
    click("CommandButton_update");
    EXPECT_EQ(prompts(), Strings{kMissingPick});
    EXPECT_FALSE(formModule::state().recordNotFound);

    reset();
    answer(false);
    click("CommandButton_update");
    EXPECT_EQ(prompts(), (Strings{askUpdate(lathe.name), kInterrupted}));
    EXPECT_EQ(storedRows(), Rows{lathe.row()});
}

// The update's own open fails: the click ends before its flag is set with the message that the
// database could not be opened, and nothing is written.
// The add's relisting fails after the commit: the stored row stays, the database error handler
// reports the failure (it never fails itself), and the sheets are not written.
TEST_F(NcOutputSettingsFormTest, FailuresAfterTheLookUpOfAStoredNameOrAfterTheCommit) {
    const Setting lathe = sampleSetting();
    store(lathe);
    open();
    enter(otherSetting(lathe.name));
    answer(true);
    {
        FailingOpen failing(2);  // the look-up, then the update's own open
        click("CommandButton_update");
    }
    ASSERT_EQ(prompts().size(), 2u);
    EXPECT_EQ(prompts()[0], askUpdate(lathe.name));
    EXPECT_EQ(prompts()[1].rfind("データベースを開けませんでした。\r\n", 0), 0u) << prompts()[1];
    EXPECT_EQ(storedRows(), Rows{lathe.row()});
    EXPECT_TRUE(neverWritten());
    EXPECT_FALSE(formModule::state().recordNotFound);

    reset();
    const Setting added = sampleSetting("追加分");
    enter(added);
    {
        FailingOpen failing(3);  // the look-up, the add's open, then the relisting's open
        click("CommandButton_add");
    }
    EXPECT_EQ(storedRows(), (Rows{lathe.row(), added.row()}));
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].find("Could not open the file"), std::string::npos) << prompts()[0];
    EXPECT_EQ(debugLines().size(), 2u);
    EXPECT_TRUE(neverWritten());
    EXPECT_FALSE(cn::state().dbConnection);
    EXPECT_TRUE(Probe(settings).unlocked());
    EXPECT_FALSE(formModule::state().recordNotFound);
}

// A new instance starts with the flag cleared.
// A stored setting whose axis list does not read whole (a copy cut short at eight items, a Null
// list, a diameter flag that is neither "True" nor "False"): the load and the opening refuse it in
// words, and nothing on the form or the sheets changes.
TEST_F(NcOutputSettingsFormTest, ASettingThatDoesNotReadIsRefusedAndChangesNothing) {
    const Setting lathe = sampleSetting();
    store(lathe);
    const std::string copyName = "立形旋盤_B軸のコピー";
    store(otherSetting(copyName));
    open();
    type("ComboBox_ConfigList", lathe.name);
    click("CommandButton_load");
    ASSERT_EQ(block(), blockOf(lathe, "kept", "False"));
    const Setting before = shown();

    struct Case {
        const char* coordSet;
        const char* reason;
    };
    const Case cases[] = {
        {"'Y,X,Z,C,－,－,－,－'", "座標設定「coordSet」の項目が足りません（8 / 9）。"},
        {"NULL", "座標設定「coordSet」が空欄です。"},
        {"'X,Y,Z,C,＋,＋,＋,＋,TRUE'",
         "座標設定「coordSet」の項目 9（直径指定）「TRUE」は「True」でも「False」でもありません。"},
        {"'X,Y,Z,C,＋,＋,＋,＋,yes'",
         "座標設定「coordSet」の項目 9（直径指定）「yes」は「True」でも「False」でもありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coordSet);
        {
            Probe p(settings);
            ASSERT_TRUE(p.exec(std::string("UPDATE POST_PROGRAM_ZEL SET coordSet = ") + c.coordSet +
                               " WHERE POST_NAME = '" + copyName + "';"));
        }
        const std::string refusal =
            "加工設備「" + copyName + "」の設定を読み込めません。\r\n" + c.reason + "\r\n処理を中止します。";
        reset();
        type("ComboBox_ConfigList", copyName);
        click("CommandButton_load");
        EXPECT_EQ(prompts(), Strings{refusal});
        EXPECT_EQ(host->dialogs.shown.back().buttons, host::kOkOnly | host::kCritical);
        EXPECT_EQ(core::lastEntryError().number, 0);
        Setting after = shown();
        after.name = lathe.name;
        EXPECT_EQ(after, before);
        EXPECT_EQ(machine(), lathe.name);
        EXPECT_EQ(block(), blockOf(lathe, "kept", "False"));
        EXPECT_FALSE(formModule::state().recordNotFound);
        expectSettled();

        // A new instance opened on a machine cell naming it: the same refusal, the controls empty,
        // the first page shown.
        form().unload();
        sheet("wsMakeProgram").put("J15", host::CellValue::ofText(copyName));
        reset();
        form();
        EXPECT_EQ(prompts(), Strings{refusal});
        EXPECT_EQ(core::lastEntryError().number, 0);
        EXPECT_EQ(text("ComboBox_ax1"), "");
        EXPECT_EQ(text("TextBox_BOPROG"), "");
        EXPECT_EQ(value("MultiPage1"), host::CellValue::ofNumber(0));
        EXPECT_EQ(block(), blockOf(lathe, "kept", "False"));
        // back to the first instance's state for the next case
        form().unload();
        sheet("wsMakeProgram").put("J15", host::CellValue::ofText(lathe.name));
        open();
    }
}

TEST_F(NcOutputSettingsFormTest, ANewInstanceStartsWithTheFlagCleared) {
    open();
    ZelValue args[3] = {abiText("POST_PROGRAM_ZEL"), abiText("POST_NAME"), abiText("none")};
    zel_NcOutputSettingsForm_lookUpRecord(args, 3);
    EXPECT_TRUE(formModule::state().recordNotFound);
    form().unload();
    form();
    EXPECT_FALSE(formModule::state().recordNotFound);
    // A table and column that the settings database does not know are refused before any open.
    ZelValue bad[3] = {abiText("POST_PROGRAM_ZEL; DROP TABLE ENDMIL"), abiText("POST_NAME"), abiText("x")};
    zel_NcOutputSettingsForm_lookUpRecord(bad, 3);
    EXPECT_FALSE(formModule::state().recordNotFound);
    EXPECT_EQ(Probe(settings).one("SELECT count(*) FROM sqlite_master WHERE name = 'ENDMIL';"), "1");
}

}  // namespace
}  // namespace zel::test
