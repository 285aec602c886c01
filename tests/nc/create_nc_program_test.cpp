// The creation entry: the controller switch, the settings it reads, and the two entries.
#include "nc/nc_fixture.hpp"
#include "core/registry.hpp"
#include "core/runtime.hpp"
#include "nc/program_sections.hpp"
#include "support/case_name.hpp"

namespace {

using zel::test::NcProgramTest;
using zel::test::StepRow;
using Steps = std::vector<StepRow>;
namespace writer = zel::nc::NcProgramWriter;

// Other controller types are refused before the checks ask anything, and the program sheet is
// emptied (the messages and the file output: creation_stops_test).
TEST_F(NcProgramTest, OnlyTheTwoProgramControllersCheckAndWrite) {
    choose(6);
    for (int row : {6, 7, 8}) put(row, "L", text("EM"));  // the tool-name question
    // a text where the settings want a number: only a writer run reads it
    sheet("wsHobGeneration").put("C5", text("twenty"));
    for (const char* type : {"OKUMA", "SIEMENS", "", "fanuc meldas", "FANUC MELDAS ", "kashifuji"}) {
        SCOPED_TRACE(type);
        host->dialogs.shown.clear();
        sheet("wsMakeProgram").select();
        sheet("wsMainNcProgram").setVisible(0);
        sheet("wsMainNcProgram").put("B3", text("O9999(OLD)"));
        controller(type);
        create();
        ASSERT_EQ(prompts().size(), 1u);  // the refusal, no question
        EXPECT_NE(prompts()[0].find("作成出来ません。"), std::string::npos);
        EXPECT_EQ(abortFlag(), -1);
        EXPECT_TRUE(steps().empty());
        EXPECT_FALSE(mainSheetShown());
        EXPECT_EQ(sheet("wsMainNcProgram").filledCellCount(), 0);
    }
    sheet("wsMainNcProgram").put("B3", text("O9999(OLD)"));
    for (const char* type : {"FANUC MELDAS", "Kashifuji"}) {
        SCOPED_TRACE(type);
        host->dialogs.shown.clear();
        sheet("wsMakeProgram").select();
        sheet("wsMainNcProgram").setVisible(0);
        controller(type);
        create();  // the settings are read first and the text refused by its cell: no question asked
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(prompts()[0],
                  "ホブ創成図の歯数（C5）「twenty」を数値として読めません。\r\n"
                  "歯数には1以上の整数を入力してください。\r\n処理を中止します。");
        EXPECT_TRUE(steps().empty());
        EXPECT_FALSE(mainSheetShown());
        EXPECT_EQ(sheet("wsMainNcProgram").get("B3"), text("O9999(OLD)"));
    }
}

TEST_F(NcProgramTest, AProgramControllerReadsTheSettingsAndShowsTheSheet) {
    choose(5);
    sheet("wsMakeProgram").put("E19", text("O1234"));
    controller("Kashifuji");
    create();
    EXPECT_EQ(abortFlag(), 0);
    EXPECT_EQ(writer::state().settings.programNumber, "O1234");
    EXPECT_EQ(writer::state().settings.numberOfTeeth, 20.0);
    EXPECT_TRUE(mainSheetShown());
}

// The numeric settings cells the creation reads, each holding a text in turn.
struct SettingsCell {
    const char* name;
    const char* sheet;
    const char* cell;
    const char* refusal;  // the numbers refused by their cells; nullptr: a run-time error
};
const SettingsCell kNumericSettingsCells[] = {
    {"teeth C5", "wsHobGeneration", "C5",
     "ホブ創成図の歯数（C5）「abc」を数値として読めません。\r\n歯数には1以上の整数を入力してください。\r\n"
     "処理を中止します。"},
    {"tip diameter C13", "wsHobGeneration", "C13",
     "ホブ創成図のセルC13「abc」を数値として読めません。\r\nセルC13には数値を入力してください。\r\n"
     "処理を中止します。"},
    {"gear width J17", "wsMakeProgram", "J17",
     "NCプログラム作成のセルJ17「abc」を数値として読めません。\r\nセルJ17には数値を入力してください。\r\n"
     "処理を中止します。"},
    {"approach amount M17", "wsMakeProgram", "M17",
     "NCプログラム作成のセルM17「abc」を数値として読めません。\r\nセルM17には数値を入力してください。\r\n"
     "処理を中止します。"},
    {"diameter values L19", "wsPostSettings", "L19",
     "NC出力設定のセルL19「abc」は真偽値ではありません。\r\nセルL19にはTRUEかFALSEを入力してください。\r\n"
     "「NCプログラム出力設定」で設定を見直して下さい。\r\n処理を中止します。"},
};

class ATextInANumericSettingsCell : public NcProgramTest, public ::testing::WithParamInterface<SettingsCell> {};

TEST_P(ATextInANumericSettingsCell, EndsTheCreationBeforeAnythingIsWritten) {
    const SettingsCell& c = GetParam();
    choose(5);
    sheet(c.sheet).put(c.cell, text("abc"));
    create();
    if (c.refusal) {
        // a number: refused by its cell and value, the stop line; the run stops
        EXPECT_EQ(prompts(), std::vector<std::string>{c.refusal});
        ASSERT_EQ(host->dialogs.shown.size(), 1u);
        EXPECT_EQ(host->dialogs.shown.back().buttons, zel::host::kOkOnly);
        EXPECT_EQ(zel::core::lastEntryError().number, 0);
    } else {
        // what could not be done, the cause, the stop line (OK, critical icon)
        EXPECT_EQ(prompts(),
                  std::vector<std::string>{"予期しないエラーのため、処理を最後まで実行できませんでした。\r\n"
                                           "原因：型が一致しません。（エラー番号 13）\r\n処理を中止します。"});
        ASSERT_EQ(host->dialogs.shown.size(), 1u);
        EXPECT_EQ(host->dialogs.shown.back().buttons, zel::host::kOkOnly | zel::host::kCritical);
        EXPECT_EQ(zel::core::lastEntryError().number, zel::core::kErrTypeMismatch);
    }
    EXPECT_FALSE(mainSheetShown());
    EXPECT_EQ(sheet("wsMainNcProgram").filledCellCount(), 1);
    EXPECT_TRUE(app().enableEvents());
    EXPECT_TRUE(app().screenUpdating());
}

INSTANTIATE_TEST_SUITE_P(Cells, ATextInANumericSettingsCell, ::testing::ValuesIn(kNumericSettingsCells),
                         zel::test::ByCaseName{});

// A number of teeth that is no positive whole number never reaches the program's #500: the
// settings refuse it by its cell and value, and nothing is written.
TEST_F(NcProgramTest, ANumberOfTeethThatIsNoPositiveWholeNumberIsRefusedByItsCell) {
    for (const auto& [teeth, shown] : {std::pair{20.4, "20.4"}, std::pair{0.0, "0"}, std::pair{-20.0, "-20"}}) {
        SCOPED_TRACE(shown);
        host->dialogs.shown.clear();
        choose(5);
        sheet("wsMakeProgram").select();
        sheet("wsMainNcProgram").setVisible(0);
        sheet("wsMainNcProgram").put("B3", text("O9999(OLD)"));
        sheet("wsHobGeneration").put("C5", num(teeth));
        create();
        EXPECT_EQ(prompts(),
                  std::vector<std::string>{std::string("ホブ創成図の歯数（C5）「") + shown +
                                           "」は正の整数ではありません。\r\n歯数には1以上の整数を入力してください。"
                                           "\r\n処理を中止します。"});
        EXPECT_FALSE(mainSheetShown());
        EXPECT_EQ(sheet("wsMainNcProgram").get("B3"), text("O9999(OLD)"));
    }
}

// A helical gear is written with the hand "RH" or "LH" only: any other hand in E15 is refused by
// its cell and value before any check asks or anything is written; a spur gear needs none.
TEST_F(NcProgramTest, AHelicalGearWithAHandOtherThanRHOrLHIsRefusedByItsCell) {
    const std::string request =
        "\r\nはすば歯車のねじれ方向には「RH」（右ねじれ）か「LH」（左ねじれ）を入力してください。"
        "\r\n見直してから、再度NCプログラムの作成を行ってください。\r\n処理を中止します。";
    const struct {
        zel::host::CellValue hand;
        std::string cause;
    } cases[] = {
        {zel::host::CellValue::empty(), "NCプログラム作成のねじれ方向（E15）が空欄です。"},
        {text("rh"), "NCプログラム作成のねじれ方向（E15）「rh」は「RH」でも「LH」でもありません。"},
        {text("右"), "NCプログラム作成のねじれ方向（E15）「右」は「RH」でも「LH」でもありません。"},
        {text("RH "), "NCプログラム作成のねじれ方向（E15）「RH 」は「RH」でも「LH」でもありません。"},
    };
    choose(5);
    sheet("wsHobGeneration").put("C8", num(15));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        host->dialogs.shown.clear();
        sheet("wsMakeProgram").select();
        sheet("wsMainNcProgram").setVisible(0);
        sheet("wsMainNcProgram").put("B3", text("O9999(OLD)"));
        sheet("wsMakeProgram").put("E15", c.hand);
        create();
        EXPECT_EQ(prompts(), std::vector<std::string>{c.cause + request});
        ASSERT_EQ(host->dialogs.shown.size(), 1u);
        EXPECT_EQ(host->dialogs.shown.back().buttons, zel::host::kOkOnly | zel::host::kCritical);
        EXPECT_EQ(abortFlag(), -1);
        EXPECT_FALSE(mainSheetShown());
        EXPECT_EQ(sheet("wsMainNcProgram").get("B3"), text("O9999(OLD)"));
    }
    for (const char* hand : {"RH", "LH"}) {
        SCOPED_TRACE(hand);
        host->dialogs.shown.clear();
        sheet("wsMakeProgram").put("E15", text(hand));
        create();
        EXPECT_TRUE(prompts().empty());
        EXPECT_TRUE(mainSheetShown());
    }
    // the spur gear: any hand, or none
    sheet("wsHobGeneration").put("C8", num(0));
    sheet("wsMakeProgram").put("E15", zel::host::CellValue::empty());
    host->dialogs.shown.clear();
    create();
    EXPECT_TRUE(prompts().empty());
    EXPECT_TRUE(mainSheetShown());
}

// The entry without the error trap: an unexpected error is shown and ends the whole run, which
// returns every module to its initial state. The trapped entry tells the error and keeps it.
TEST_F(NcProgramTest, TheUntrappedEntryShowsAnUnexpectedErrorAndResetsTheRun) {
    choose(5);
    create();
    ASSERT_EQ(steps(), (Steps{{1, 1, "CHECK"}}));
    sheet("wsMakeProgram").select();
    sheet("wsMainNcProgram").setVisible(0);
    sheet("wsPostSettings").put("L15", zel::host::CellValue::ofError(2042));  // read as a text
    create();
    EXPECT_EQ(prompts().size(), 1u);  // the trap tells the error, the run is not reset
    EXPECT_EQ(steps(), (Steps{{1, 1, "CHECK"}}));

    host->dialogs.shown.clear();
    const auto resets = zel::core::moduleResetCount();
    recordMarkedResults();
    zel_NcProgramCheck_createNcProgramUntrapped(nullptr, 0);
    ASSERT_EQ(host->dialogs.shown.size(), 1u);
    EXPECT_EQ(host->dialogs.shown[0].prompt, "Run-time error '13':\r\n\r\nType mismatch");
    EXPECT_EQ(host->dialogs.shown[0].buttons, zel::host::kOkOnly | zel::host::kCritical);
    EXPECT_EQ(zel::core::moduleResetCount(), resets + 1);
    EXPECT_TRUE(steps().empty());
    EXPECT_FALSE(mainSheetShown());

    // without an error it does what the trapped entry does
    sheet("wsPostSettings").put("L15", text("X"));
    recordMarkedResults();
    zel_NcProgramCheck_createNcProgramUntrapped(nullptr, 0);
    EXPECT_EQ(steps(), (Steps{{1, 1, "CHECK"}}));
    EXPECT_TRUE(mainSheetShown());
}

TEST_F(NcProgramTest, StepLabelsAreRefilledAtEveryRun) {
    choose(5);
    sheet("wsPostSettings").put("X6", num(12.5));  // converted to text
    create();
    EXPECT_EQ(steps(), (Steps{{1, 1, "12.5"}}));
    sheet("wsPostSettings").put("X6", text("POSITION"));
    create();
    EXPECT_EQ(steps(), (Steps{{1, 1, "POSITION"}}));
    // an error value in a label cell is refused by its cell, and the run stops
    sheet("wsPostSettings").put("X6", zel::host::CellValue::ofError(2042));
    host->dialogs.shown.clear();
    create();
    EXPECT_EQ(prompts(),
              (std::vector<std::string>{"NC出力設定のセルX6がエラー値です。\r\nセルX6には文字を入力してください。\r\n" +
                                        std::string(zel::test::kStop)}));
    EXPECT_TRUE(steps().empty());
}

}  // namespace
