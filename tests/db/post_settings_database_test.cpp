// The post-processor settings table: the statements and encodings of the add and the update, the
// transaction around them, the load into the form, the listing, and the copy of a stored row onto
// the settings block that the NC generator reads.
#include <gtest/gtest.h>

#include "core/runtime.hpp"
#include "db/database_connection.hpp"
#include "db/post_settings_database.hpp"
#include "db/post_settings_fixture.hpp"
#include "nc/nc_program_check.hpp"
#include "nc/nc_settings.hpp"

ZEL_DECLARE_PROCEDURE(NcProgramWriter, readNcSettings);
ZEL_DECLARE_PROCEDURE(NcProgramCheck, createNcProgram);

namespace zel::test {
namespace {

namespace cn = db::DatabaseConnection;
namespace psd = db::PostSettingsDatabase;
namespace writer = nc::NcProgramWriter;
using Strings = std::vector<std::string>;
using Rows = std::vector<std::vector<std::string>>;

// Builds the 31 items "#600" to "#630" joined by commas, with item 10 left empty: n = 10 adds only
// its comma, so the text holds 30 commas and reads "...#609,,#611...".
std::string sampleMacroText() {
    std::string t;
    for (int n = 0; n < 31; ++n) {
        if (n > 0) t += ",";
        if (n != 10) t += "#" + std::to_string(600 + n);
    }
    return t;
}

class PostSettingsDatabaseTest : public PostSettingsTest {
protected:
    // The trigger aborts any UPDATE that sets the named column, so exactly the chosen statement of
    // an add or update fails, with the error text "forced fault".
    void forceFault(const std::string& column) {
        Probe p(settings);
        ASSERT_TRUE(p.exec("CREATE TRIGGER forced_fault BEFORE UPDATE OF " + column +
                           " ON POST_PROGRAM_ZEL BEGIN SELECT RAISE(ABORT, 'forced fault'); END;"));
    }
    // The setting name is the only argument, passed as one text value.
    void copy(const std::string& name) {
        ZelValue v = abiText(name);
        zel_PostSettingsDatabase_copyPostSettingToSheet(&v, 1);
    }
    void open() {
        // Called for its effect of loading the form; the returned pointer is not needed here.
        form();
        reset();
    }
};

TEST_F(PostSettingsDatabaseTest, AFaultInTheSecondUpdateUndoesTheWholeAddAndShowsItsStatement) {
    open();
    const Setting lathe = sampleSetting();
    enter(lathe);
    // The add runs an INSERT and then updates; with the fault on Macro_V the second update fails
    // and the error surfaces in the prompt.
    forceFault("Macro_V");
    click("CommandButton_add");
    EXPECT_EQ(prompts(), Strings{"forced fault"});
    // Booleans are written as True or False, and coordSet joins the four letters, four signs and
    // the diameter flag with commas into nine items.
    const std::string second =
        "UPDATE POST_PROGRAM_ZEL SET PHeadPercent = True, PEndPercent = False, outputfileO = True, "
        "MPextension = 'EIA', NCdevice = 'FANUC MELDAS', coordSet = 'X,－,Z,B,＋,－,＋,－,False', "
        "Macro_V = '" +
        sampleMacroText() + "' WHERE POST_NAME = '立形旋盤_B軸';";
    // The debug output holds the error text first and then the statement that failed.
    EXPECT_EQ(debugLines(), (Strings{"forced fault", second}));
    EXPECT_TRUE(storedRows().empty());  // the INSERT went back with the updates
    EXPECT_FALSE(cn::state().dbConnection);
    EXPECT_TRUE(Probe(settings).unlocked());
    // failed came back True: nothing was written onto the sheets
    EXPECT_EQ(machine(), "");
    EXPECT_FALSE(sheet("wsPostSettings").isProtected());
}

TEST_F(PostSettingsDatabaseTest, AnUpdateWhoseSecondStatementFailsKeepsTheFirstOnesNumbers) {
    const Setting lathe = sampleSetting();
    store(lathe);
    open();
    Setting changed = lathe;
    changed.subPrograms = {"O1", "O2", "O3", "O4", "O5", "O6"};
    enter(changed);
    // Here the second statement of the update fails after the first one, the six sub-program
    // names, has run; the stored row still equals the original, so the first statement's O1 to O6
    // did not persist.
    forceFault("coordSet");
    // Answers the update's confirmation with yes, so the first of the two prompts is that question
    // and the second the fault.
    answer(true);
    click("CommandButton_update");
    EXPECT_EQ(prompts().size(), 2u);
    EXPECT_EQ(prompts().back(), "forced fault");
    EXPECT_EQ(storedRows(), Rows{lathe.row()});
    EXPECT_EQ(machine(), "");  // not written after a failed update

    // The first statement, as the handler shows it when it is the one that fails.
    {
        Probe p(settings);
        ASSERT_TRUE(p.exec("DROP TRIGGER forced_fault;"));
    }
    // Moving the fault to END_OF_PROGRAM makes the first statement fail instead, and the debug
    // output then shows that statement: the six sub-program columns in their stored order.
    forceFault("END_OF_PROGRAM");
    reset();
    answer(true);
    click("CommandButton_update");
    EXPECT_EQ(debugLines(),
              (Strings{"forced fault",
                       "UPDATE POST_PROGRAM_ZEL SET BEGINING_OF_PROGRAM = 'O1', PRECALCULATION = 'O2', "
                       "BEGINING_OF_PROCESSING = 'O3', TOOTH_PROCESS_SEQUENCE_DECISION = 'O4', END_OF_PROCESSING = "
                       "'O5', END_OF_PROGRAM = 'O6' WHERE POST_NAME = '立形旋盤_B軸';"}));
    EXPECT_EQ(storedRows(), Rows{lathe.row()});
}

TEST_F(PostSettingsDatabaseTest, EmptyControlsStoreEmptyTextsAndTheListsKeepTheirItemCounts) {
    open();
    // Only the name, TextBox_V10 and the axis letters are typed; every other control stays empty.
    type("ComboBox_ConfigList", "空の設定");
    type("TextBox_V10", "never stored");
    // the axis letters are the one thing the form does not store empty (no program could use them)
    const char* letters[] = {"X", "Y", "Z", "C"};
    for (int i = 0; i < 4; ++i) type("ComboBox_ax" + std::to_string(i + 1), letters[i]);
    click("CommandButton_add");
    Probe p(settings);
    // The empty extension is stored as an empty text, not NULL, and the unchecked box as 0; the
    // four signs stay empty in coordSet; the 31 macro items are all empty, 30 commas, because the
    // text typed in TextBox_V10 is not stored.
    EXPECT_EQ(p.rows("SELECT PHeadPercent, MPextension, typeof(MPextension), coordSet, Macro_V, "
                     "typeof(END_OF_PROGRAM) FROM POST_PROGRAM_ZEL;"),
              (Rows{{"0", "", "text", "X,Y,Z,C,,,,,False", std::string(30, ','), "text"}}));
}

// A stored row that does not read whole (its lists, or a yes/no column that another program left
// holding something else), as SQL that makes it from a readable one, with the reason the messages
// give.
struct UnreadableLists {
    // A SET fragment that turns the stored readable row into one that does not read.
    const char* change;
    // The sentence the refusal message carries for that change.
    const char* reason;
};
// Counts read as found over needed items: cutting the last 5 characters ",#630" off Macro_V leaves
// 30 of 31. Item 9 must be exactly True or False, so TRUE and yes are refused. In the extra-comma
// case the text splits into 10 items, and item 9 becomes the sign "＋".
const UnreadableLists kUnreadableLists[] = {
    {"coordSet = 'Y,X,Z,C,－,－,－,－'", "座標設定「coordSet」の項目が足りません（8 / 9）。"},
    {"coordSet = ''", "座標設定「coordSet」の項目が足りません（0 / 9）。"},
    {"coordSet = NULL", "座標設定「coordSet」が空欄です。"},
    {"coordSet = 'X,Y,Z,C,＋,＋,＋,＋,TRUE'",
     "座標設定「coordSet」の項目 9（直径指定）「TRUE」は「True」でも「False」でもありません。"},
    {"coordSet = 'X,Y,Z,C,＋,＋,＋,＋,yes'",
     "座標設定「coordSet」の項目 9（直径指定）「yes」は「True」でも「False」でもありません。"},
    // a letter holding "," shifts a sign into the flag's place
    {"coordSet = 'X,Y,Z,C,＋,,＋,＋,＋,True'",
     "座標設定「coordSet」の項目 9（直径指定）「＋」は「True」でも「False」でもありません。"},
    {"Macro_V = NULL", "マクロ変数名「Macro_V」が空欄です。"},
    {"Macro_V = substr(Macro_V, 1, length(Macro_V) - 5)", "マクロ変数名「Macro_V」の項目が足りません（30 / 31）。"},
    {"PHeadPercent = 'maybe'",
     "設定「PHeadPercent」（プログラム先頭の「%」）の値「maybe」は「True」でも「False」でもありません。"},
    {"PEndPercent = NULL", "設定「PEndPercent」（プログラム末尾の「%」）が空欄です。"},
    {"outputfileO = 0.5", "設定「outputfileO」（ファイル名の「O」）の値「0.5」は「True」でも「False」でもありません。"},
};

TEST_F(PostSettingsDatabaseTest, ShowingASettingKeepsTextBoxV10AndRefusesARowThatDoesNotReadWhole) {
    Setting lathe = sampleSetting();
    store(lathe);
    open();
    type("TextBox_V10", "mine");
    type("ComboBox_ConfigList", lathe.name);
    // The show reads the row named in ComboBox_ConfigList; TextBox_V10 keeps "mine" because item
    // 10 is not loaded into the form.
    zel_PostSettingsDatabase_showPostSetting(nullptr, 0);
    EXPECT_TRUE(prompts().empty());
    Setting expected = lathe;
    expected.macros[10] = "mine";
    EXPECT_EQ(shown(), expected);
    EXPECT_FALSE(cn::state().dbConnection);

    // A row whose lists do not read: refused in words before any control changes, the file let go.
    for (const UnreadableLists& c : kUnreadableLists) {
        SCOPED_TRACE(c.change);
        {
            Probe p(settings);
            ASSERT_TRUE(p.exec("DELETE FROM POST_PROGRAM_ZEL;"));
        }
        store(otherSetting(lathe.name));
        {
            Probe p(settings);
            ASSERT_TRUE(p.exec(std::string("UPDATE POST_PROGRAM_ZEL SET ") + c.change + ";"));
        }
        reset();
        zel_PostSettingsDatabase_showPostSetting(nullptr, 0);
        EXPECT_EQ(prompts(), Strings{"加工設備「" + lathe.name + "」の設定を読み込めません。\r\n" + c.reason +
                                     "\r\n処理を中止します。"});
        EXPECT_EQ(host->dialogs.shown.back().buttons, host::kOkOnly | host::kCritical);
        EXPECT_EQ(shown(), expected);
        // The refusal is a message alone: no error number is left behind by the entry point.
        EXPECT_EQ(core::lastEntryError().number, 0);
        EXPECT_FALSE(cn::state().dbConnection);
    }

    // A name without a row changes no control.
    reset();
    const Setting before = shown();
    type("ComboBox_ConfigList", "なし");
    zel_PostSettingsDatabase_showPostSetting(nullptr, 0);
    EXPECT_EQ(prompts(), Strings{kNoSettingRow});
    Setting after = shown();
    // Only the typed name differs between before and after; every other control is unchanged.
    after.name = before.name;
    EXPECT_EQ(after, before);
    EXPECT_FALSE(cn::state().dbConnection);
}

// The lists read whole: the letters, the signs, the flag's text and Boolean, the 31 names (item 10
// as stored); items past the setting's are not read.
TEST_F(PostSettingsDatabaseTest, TheListsOfAStoredSettingReadWholeOrNotAtAll) {
    psd::StoredSetting s;
    s.axisLetters[0] = "before";
    // An empty result means the read succeeded; the tenth coordSet item "extra" and the 32nd macro
    // item "#999" are ignored, and "before" is overwritten.
    EXPECT_EQ(psd::readSettingLists(core::Variant("X,Y,Z,C,＋,－,＋,－,True,extra"),
                                    core::Variant(sampleMacroText() + ",#999"), s),
              "");
    EXPECT_EQ((Strings{s.axisLetters.begin(), s.axisLetters.end()}), (Strings{"X", "Y", "Z", "C"}));
    EXPECT_EQ((Strings{s.axisSigns.begin(), s.axisSigns.end()}), (Strings{"＋", "－", "＋", "－"}));
    EXPECT_TRUE(s.isDiameter);
    EXPECT_EQ(s.diameterItem, "True");
    EXPECT_EQ(s.macroNames[9], "#609");
    // Item 10 is read as stored, so the empty item stays empty.
    EXPECT_EQ(s.macroNames[10], "");
    EXPECT_EQ(s.macroNames[30], "#630");
    // The second read on the same setting turns isDiameter back to false, showing each read
    // overwrites the flag.
    EXPECT_EQ(psd::readSettingLists(core::Variant("X,Y,Z,C,＋,－,＋,－,False"), core::Variant(sampleMacroText()), s),
              "");
    EXPECT_FALSE(s.isDiameter);

    // A list that does not read leaves the setting as it was.
    const std::string readable = "X,Y,Z,C,＋,＋,＋,＋,True";
    struct Case {
        core::Variant coordSet, macroNames;
        std::string reason;
    };
    // The third case drops "True", 4 characters, and appends "TRUE"; the last cuts Macro_V at its
    // final comma, leaving 30 items; each case gives the same reason as its SQL case.
    const Case cases[] = {
        {core::Variant("Y,X,Z,C,－,－,－,－"), core::Variant(sampleMacroText()), kUnreadableLists[0].reason},
        {core::Variant(), core::Variant(sampleMacroText()), kUnreadableLists[2].reason},
        {core::Variant(readable.substr(0, readable.size() - 4) + "TRUE"), core::Variant(sampleMacroText()),
         kUnreadableLists[3].reason},
        {core::Variant(readable), core::Variant(), kUnreadableLists[6].reason},
        {core::Variant(readable), core::Variant(sampleMacroText().substr(0, sampleMacroText().rfind(','))),
         kUnreadableLists[7].reason},
    };
    for (const Case& c : cases) {
        psd::StoredSetting kept;
        kept.axisLetters[0] = "kept";
        EXPECT_EQ(psd::readSettingLists(c.coordSet, c.macroNames, kept), c.reason) << c.reason;
        // A refused read leaves the target as it was: the letter and the flag keep their earlier
        // values.
        EXPECT_EQ(kept.axisLetters[0], "kept");
        EXPECT_FALSE(kept.isDiameter);
    }
}

TEST_F(PostSettingsDatabaseTest, TheSplitKeepsEmptyItemsAndRefusesNull) {
    struct Case {
        const char* text;
        Strings items;
    };
    // An empty text gives no items at all, not one empty item, while a trailing comma gives a
    // trailing empty item.
    const Case cases[] = {{"", {}}, {"a", {"a"}}, {",,", {"", "", ""}}, {"X,,Z", {"X", "", "Z"}}, {"a,", {"a", ""}}};
    for (const auto& c : cases) EXPECT_EQ(psd::splitItems(core::Variant(c.text)), c.items) << c.text;
    EXPECT_EQ(errorOf([] { psd::splitItems(core::Variant()); }), psd::kErrInvalidUseOfNull);
    // Index 1 of a one-item list is out of range and raises the subscript error.
    EXPECT_EQ(errorOf([] { psd::item({"a"}, 1); }), core::kErrSubscript);
}

TEST_F(PostSettingsDatabaseTest, ListingAnEmptyTableEmptiesTheListAndKeepsTheText) {
    open();
    // The stale item must be removed by the listing, while the typed text is kept.
    control("ComboBox_ConfigList").addItem("stale");
    type("ComboBox_ConfigList", "typed");
    zel_PostSettingsDatabase_listPostSettings(nullptr, 0);
    EXPECT_TRUE(list("ComboBox_ConfigList").empty());
    EXPECT_EQ(text("ComboBox_ConfigList"), "typed");
}

TEST_F(PostSettingsDatabaseTest, DeletingAMissingNameDeletesNothingAndStillReportsIt) {
    store(sampleSetting());
    open();
    type("ComboBox_ConfigList", "無い名前");
    // The delete reports the name as deleted even though no row matched; the stored row stays and
    // the name box is emptied.
    zel_PostSettingsDatabase_deletePostSetting(nullptr, 0);
    EXPECT_EQ(prompts(), Strings{"データベースから 「無い名前」 を削除しました。"});
    EXPECT_EQ(storedRows(), Rows{sampleSetting().row()});
    EXPECT_EQ(text("ComboBox_ConfigList"), "");
}

TEST_F(PostSettingsDatabaseTest, TheCopyWritesTheStoredRowOntoTheBlockThatTheGeneratorReads) {
    const Setting lathe = sampleSetting();
    store(otherSetting());
    store(lathe);
    Setting twin = otherSetting(lathe.name);  // a second row of the same name is never copied
    // The twin is stored after the lathe, yet the block equals the lathe's.
    store(twin);
    putR16("kept");
    sheet("wsMakeProgram").put("J15", host::CellValue::ofText("unchanged"));
    // J15 of wsMakeProgram must stay "unchanged" after the copy.
    copy(lathe.name);
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(block(), blockOf(lathe, "kept", "False"));
    auto& post = sheet("wsPostSettings");
    EXPECT_EQ(post.get("M6"), host::CellValue::ofBoolean(true));
    EXPECT_EQ(post.get("M7"), host::CellValue::ofBoolean(false));
    // L19 holds the flag item's text, where M6 and M7 hold Booleans.
    EXPECT_EQ(post.get("L19"), host::CellValue::ofText("False"));  // the item's text
    EXPECT_TRUE(post.isProtected());
    EXPECT_EQ(machine(), "unchanged");
    EXPECT_FALSE(cn::state().dbConnection);
    EXPECT_TRUE(Probe(settings).unlocked());

    sheet("wsHobGeneration").put("C5", host::CellValue::ofNumber(20));    // the settings read the gear's teeth too
    sheet("wsMakeProgram").put("E19", host::CellValue::ofText("O1234"));  // and the program number
    // The reader takes the block back: letters X, －, Z, B, signs as AxisSign values, the flag
    // False as isDiameter false, and macro 10 as the "kept" of putR16.
    zel_NcProgramWriter_readNcSettings(nullptr, 0);
    const auto& s = writer::state().settings;
    EXPECT_EQ((Strings{s.axisLetter1, s.axisLetter2, s.axisLetter3, s.axisLetter4}), (Strings{"X", "－", "Z", "B"}));
    using writer::AxisSign;
    EXPECT_EQ((std::vector<AxisSign>{s.axisSign1, s.axisSign2, s.axisSign3, s.axisSign4}),
              (std::vector<AxisSign>{AxisSign::Plus, AxisSign::Minus, AxisSign::Plus, AxisSign::Minus}));
    EXPECT_FALSE(s.isDiameter);
    EXPECT_EQ((Strings{s.beginningOfProgram, s.precalculation, s.beginningOfProcessing, s.toothProcessSequenceDecision,
                       s.endOfProcessing, s.endOfProgram}),
              (Strings{lathe.subPrograms.begin(), lathe.subPrograms.end()}));
    // All 31 macro names are checked; only item 10 differs from the stored list.
    for (int n = 0; n < 31; ++n)
        EXPECT_EQ(writer::macro(n), n == 10 ? "kept" : lathe.macros[static_cast<size_t>(n)]) << n;
}

TEST_F(PostSettingsDatabaseTest, ANameWithoutARowShowsTheMessageAndWritesNothing) {
    store(sampleSetting());
    // The trailing space in the third name is not trimmed, so it matches no row; each name shows
    // kNoOutputRow and leaves the sheet empty and unprotected.
    for (const std::string name : {"", "なし", "立形旋盤_B軸 "}) {
        reset();
        copy(name);
        EXPECT_EQ(prompts(), Strings{kNoOutputRow}) << name;
        EXPECT_EQ(sheet("wsPostSettings").filledCellCount(), 0);
        EXPECT_FALSE(sheet("wsPostSettings").isProtected());
        EXPECT_FALSE(cn::state().dbConnection);
    }
}

TEST_F(PostSettingsDatabaseTest, TheCopySkipsMacroItemTenAndRefusesARowThatDoesNotReadWhole) {
    // Single and double quotes in the name must survive the statements that store and look up the
    // row.
    const Setting lathe = sampleSetting("O'Hara's \"lathe\"");
    store(lathe);
    {
        Probe p(settings);
        // Item 10 is given a stored value, "#ten", yet the block still shows "kept", so the copy
        // skips item 10.
        ASSERT_TRUE(p.exec("UPDATE POST_PROGRAM_ZEL SET Macro_V = replace(Macro_V, '#609,,', '#609,#ten,');"));
    }
    putR16("kept");
    copy(lathe.name);
    EXPECT_EQ(block(), blockOf(lathe, "kept", "False"));
    const auto before = block();

    // Nothing of a row that does not read reaches the sheet: the setting that stood stays whole.
    for (const UnreadableLists& c : kUnreadableLists) {
        SCOPED_TRACE(c.change);
        {
            Probe p(settings);
            ASSERT_TRUE(p.exec("DELETE FROM POST_PROGRAM_ZEL;"));
        }
        store(otherSetting(lathe.name));
        {
            Probe p(settings);
            // MPextension changes in the same statement, so any part of the broken row that
            // reached the sheet would change block().
            ASSERT_TRUE(p.exec(std::string("UPDATE POST_PROGRAM_ZEL SET MPextension = 'NEW', ") + c.change + ";"));
        }
        reset();
        copy(lathe.name);
        EXPECT_EQ(prompts(), Strings{"出力設備「" + lathe.name + "」の設定を読み込めません。\r\n" + c.reason +
                                     "\r\n処理を中止します。"});
        EXPECT_EQ(host->dialogs.shown.back().buttons, host::kOkOnly | host::kCritical);
        EXPECT_EQ(block(), before);
        EXPECT_TRUE(sheet("wsPostSettings").isProtected());  // as the first copy left it
        EXPECT_EQ(core::lastEntryError().number, 0);
        EXPECT_FALSE(cn::state().dbConnection);
    }
}

// The setting copied onto the sheet drives the NC program: the creation reads the block through
// the generator's settings reader.
TEST_F(PostSettingsDatabaseTest, AProgramCreatedAfterTheCopyUsesTheStoredLettersSignsAndMacroNames) {
    Setting lathe = sampleSetting();
    // The setting is stored with this controller before the copy.
    lathe.controller = "Kashifuji";
    store(lathe);
    putSampleGear();
    auto& program = sheet("wsMakeProgram");
    program.put("B5", host::CellValue::ofText("○"));
    program.put("I5", host::CellValue::ofText("T1"));
    program.put("J5", host::CellValue::ofText("D21"));
    program.put("P5", host::CellValue::ofNumber(5));
    program.put("E17", host::CellValue::ofText("表側（Z+側）端面"));
    program.put("E19", host::CellValue::ofText("O1234"));
    copy(lathe.name);
    // The program creation reads the block the copy wrote; the stored letter, sign, macro name and
    // sub-program P word then show in the generator's settings, and the program sheet is left
    // visible (-1).
    zel_NcProgramCheck_createNcProgram(nullptr, 0);
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(nc::NcProgramCheck::state().abortFlag, 0);
    const auto& s = writer::state().settings;
    EXPECT_EQ(s.programNumber, "O1234");
    EXPECT_EQ(s.axisLetter2, "－");
    EXPECT_EQ(s.axisSign4, writer::AxisSign::Minus);
    EXPECT_EQ(writer::macro(30), "#630");
    EXPECT_EQ(writer::pWord(s.toothProcessSequenceDecision), "P7004");
    EXPECT_EQ(sheet("wsMainNcProgram").visible(), -1);
}

}  // namespace
}  // namespace zel::test
