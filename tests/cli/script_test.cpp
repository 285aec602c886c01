// zelwork run as a user scripts it: reading the host back, the JSON value form, message boxes,
// class objects, forms and controls, modal blocks, and --help.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/zelwork.hpp"

namespace {

using zel::test::Outcome;
using zel::test::runScript;
using zel::test::zelwork;

// Cell A2's leading apostrophe keeps "12.5" as text, and A3's lone apostrophe leaves empty text
// while A4 stays untouched. The text form prints all four alike ("12.5", "12.5", "", ""), while
// the JSON form sets them apart: a number bare, text quoted, empty text as "" and an empty cell as
// null. The failed arcCos call gives the error object, and arcCos of 1 gives the closing 0.
TEST(ZelworkScript, TheJsonFormTellsTextFromNumbersAndEmptyFromTheEmptyText) {
    Outcome r = runScript("json_values.txt",
                          "put wsMenu A1 12.5\n"
                          "put wsMenu A2 '12.5\n"
                          "put wsMenu A3 '\n"
                          "print wsMenu A1:A4\n"
                          "format json\n"
                          "print wsMenu A1:B4\n"
                          "expect-error 5\n"
                          "call arcCos 2\n"
                          "call GearToothMath.arcCos 1\n");
    // Status 0 because expect-error 5 declared the run-time error of the next call, so that
    // failure does not fail the run.
    EXPECT_EQ(r.status, 0) << r.out;
    // the failed function is also reported on the error stream, as expected
    const std::string expectedError =
        "json_values.txt:8: arcCos failed: run-time error 5: Invalid procedure call or argument (expected)\n";
    // Asserting first keeps the erase below from working on npos.
    ASSERT_NE(r.out.find(expectedError), std::string::npos) << r.out;
    std::string out = r.out;
    // The reported line may begin with the script's path, so the cut starts after the newline
    // before it; with no newline before it, rfind gives npos and the +1 wraps to 0, the start of
    // the output.
    const size_t at = out.find(expectedError), lineStart = out.rfind('\n', at) + 1;  // after the script's path
    // Cutting the error line out leaves the rest of the output to be compared exactly, whatever
    // precedes the error on its line.
    out.erase(lineStart, at - lineStart + expectedError.size());
    EXPECT_EQ(out,
              "12.5\n12.5\n\n\n[12.5,null]\n[\"12.5\",null]\n[\"\",null]\n[null,null]\n{\"error\":\"#VALUE!\"}\n0\n");
}

// A script takes in another from its own folder (an include of an include from that one's), and
// a failure inside names the included script's line; a script that includes itself ends at the
// depth bound. print B:B prints column B down to its last filled cell; =TRUE is a truth value.
TEST(ZelworkScript, IncludeRunsAScriptFromTheIncludingOnesFolderAndPrintTakesWholeColumns) {
    // The include from gear.txt is resolved against gear.txt's own folder, so "more/flag.txt" must
    // lie under "parts", not beside main.txt.
    zel::test::TempFolder dir("include");
    std::filesystem::create_directories(dir.path / "parts" / "more");
    auto write = [](const std::filesystem::path& p, const std::string& text) {
        // Binary mode writes each "\n" as it stands, so every script sees the same line ends on
        // any platform.
        std::ofstream(p, std::ios::binary) << text;
    };
    write(dir.path / "parts" / "gear.txt", "put wsMainNcProgram B2 first\ninclude more/flag.txt\n");
    // B4 gets the formula =TRUE, a truth value; the apostrophe keeps C9's "=TRUE" as text.
    write(dir.path / "parts" / "more" / "flag.txt", "put wsMainNcProgram B4 =TRUE\nput wsMainNcProgram C9 '=TRUE\n");
    write(dir.path / "main.txt",
          "include parts/gear.txt\nprint wsMainNcProgram B:B\nprint wsMainNcProgram C:C\nformat json\nprint "
          "wsMainNcProgram B4:C4\n");
    // Single quotes keep a temporary folder path with spaces as one argument to the shell.
    Outcome r = zelwork("run '" + (dir.path / "main.txt").string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    // B:B stops at B4, its last filled cell; C:C runs down to C9. The JSON form prints B4 as true
    // and C4, never written, as null.
    EXPECT_EQ(r.out,
              "\nfirst\n\nTrue\n"        // B1:B4
              "\n\n\n\n\n\n\n\n=TRUE\n"  // C1:C9
              "[true,null]\n");

    write(dir.path / "parts" / "more" / "flag.txt", "put wsMainNcProgram B4 =TRUE\nput nosuchsheet A1 1\n");
    r = zelwork("run '" + (dir.path / "main.txt").string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r, "main.txt:1: " + (dir.path / "parts" / "gear.txt").string() +
                           ":2: " + (dir.path / "parts" / "more" / "flag.txt").string() + ":2: no sheet 'nosuchsheet'"))
        << r.out;

    // A script that includes itself has no end of its own, so only the depth bound of 16 stops it,
    // with status 1.
    write(dir.path / "self.txt", "include self.txt\n");
    r = zelwork("run '" + (dir.path / "self.txt").string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r, "include nests more than 16 scripts deep")) << r.out;
}

TEST(ZelworkScript, StateReadsBackTheHost) {
    // Events are turned off before any read-back, so state app must report enableEvents false
    // while screen updating stays on.
    Outcome r = runScript("state.txt",
                          "select wsMenu K24\n"
                          "app events off\n"
                          "state app\n"
                          "state sheet wsMenu\n"
                          "state locked wsMenu J24:K24\n"
                          "click wsMenu CheckBox2\n"
                          "state control wsMenu CheckBox2\n"
                          "state chart wsChamferX 2\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(has(r, "{\"activeSheet\":\"wsMenu\",\"screenUpdating\":true,\"enableEvents\":false,")) << r.out;
    // The sheet's tab name, visibility and protection are read as the workbook was saved.
    EXPECT_TRUE(has(r, "\"tabName\":\"メニュー画面\",\"visible\":true,\"protected\":true,")) << r.out;  // as saved
    EXPECT_TRUE(has(r, "\"activeCell\":\"K24\"}")) << r.out;
    // Of J24:K24 only J24 reads as locked.
    EXPECT_TRUE(has(r, "[true,false]\n")) << r.out;
    // ticked at start (the standard view): the click unticks it
    EXPECT_TRUE(has(r, "{\"name\":\"CheckBox2\",\"type\":\"CheckBox\",\"value\":false,")) << r.out;
    // The chart is picked by its number, 2, and reported under its own name.
    EXPECT_TRUE(has(r, "{\"name\":\"グラフ 2\",\"xAxis\":{\"minimum\":0,")) << r.out;
}

// The look the code gives the cells: the gear/hob sheet strikes out the measuring parameter its
// tooth-thickness kind does not use (diagonal line, grey font and fill) and takes the line off
// again; the NC-program sheet paints a chosen process row. A control shows its BackColor.
TEST(ZelworkScript, StateShowsTheFillsFontColoursAndBordersOfARange) {
    // Typing a tooth-thickness kind into C9 of the hob sheet changes row 12's borders, fill and
    // font. Typing OBD changes them again: diagonalDown goes from 1 to -4142, and C12 takes
    // another fill with font colour 0.
    Outcome r = runScript("formats.txt",
                          "select wsHobGeneration\n"
                          "type wsHobGeneration C9 歯直転位係数\n"
                          "state format wsHobGeneration B12:C12\n"
                          "type wsHobGeneration C9 OBD\n"
                          "state format wsHobGeneration B12:C12\n"
                          "select wsMakeProgram\n"
                          "type wsMakeProgram B5 ○\n"
                          "state format wsMakeProgram A5:C5\n"
                          "state control wsMenu CheckBox1\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
              "[{\"fill\":null,\"pattern\":null,\"fontColor\":null,\"borders\":{\"diagonalDown\":1}},"
              "{\"fill\":10921638,\"pattern\":null,\"fontColor\":10921638,\"borders\":{\"diagonalDown\":1}}]\n"
              "[{\"fill\":null,\"pattern\":null,\"fontColor\":null,\"borders\":{\"diagonalDown\":-4142}},"
              "{\"fill\":12040422,\"pattern\":null,\"fontColor\":0,\"borders\":{\"diagonalDown\":-4142}}]\n"
              "[{\"fill\":null,\"pattern\":null,\"fontColor\":null,\"borders\":{}},"
              "{\"fill\":null,\"pattern\":null,\"fontColor\":null,\"borders\":{}},"
              "{\"fill\":12379352,\"pattern\":null,\"fontColor\":0,\"borders\":{}}]\n"
              // ticked at start in the switch colour
              "{\"name\":\"CheckBox1\",\"type\":\"CheckBox\",\"value\":true,\"text\":\"True\",\"caption\":\"\","
              "\"visible\":true,\"enabled\":true,\"backColor\":16764006,\"style\":0,\"listIndex\":-1,\"list\":[]}\n");
}

TEST(ZelworkScript, MessageBoxesGoToOneStreamWithKindTitleAndLines) {
    // One refused calculation yields exactly one box. The expected output holds it twice: once
    // prefixed with [message] as it is shown, and once bare; debug adds nothing.
    Outcome r = runScript("messages.txt", "expect-refusal\ncall AxisAppFlank.calcAxisAppFlank L\nmessages\ndebug\n");
    EXPECT_EQ(r.status, 0) << r.out;
    // the empty workbook's number of teeth is refused first, as empty
    const std::string box =
        "{\"kind\":\"ok\",\"icon\":\"\",\"title\":\"\",\"lines\":["
        "\"ホブ創成図の歯数（C5）が空欄です。\","
        "\"歯数には1以上の整数を入力してください。\",\"計算を中止します。\"],\"answer\":\"ok\"}\n";
    EXPECT_EQ(r.out, "[message] " + box + box);
}

TEST(ZelworkScript, ClassObjectsAreCreatedSetAndQueried) {
    // With helix angle 0 the transverse module equals the normal module 2, so the pitch diameter
    // is 20 × 2 = 40. The base diameter is 40 × cos 20° ≈ 37.5877048314363.
    Outcome r = runScript("objects.txt",
                          "new g GearData\n"
                          "let g teeth 20\n"
                          "let g normalModule 2\n"
                          "let g normalPressureAngle 20\n"
                          "let g helixAngle 0\n"
                          "get g teeth\n"
                          "get g baseDiameter\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "20\n37.5877048314363\n");
    // Setting an unknown property fails at its own line, with status 1.
    r = runScript("objects_bad.txt", "new g GearData\nlet g noSuchThing 1\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r, "objects_bad.txt:2: GearData has no property 'noSuchThing' to set")) << r.out;
    // Reading from a variable never made with new names the missing object.
    r = runScript("objects_bad2.txt", "get nobody teeth\n");
    EXPECT_TRUE(has(r, ":1: no object named 'nobody'")) << r.out;
}

TEST(ZelworkScript, TheUserWorksOnFormsAndTheirControls) {
    Outcome r = runScript("forms.txt",
                          "show ChartRangeForm\n"
                          "show ChartRangeForm\n"
                          "set ChartRangeForm TextBox1 2\n"
                          "click NcOutputSettingsForm ToggleButton1\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r, "forms.txt:4: the form 'NcOutputSettingsForm' is not open")) << r.out;

    // state forms lists each open form with its caption and modal flag, and prints [] once
    // ChartRangeForm is closed.
    r = runScript("forms2.txt",
                  "show ChartRangeForm\n"
                  "set ChartRangeForm TextBox1 2\n"
                  "state control ChartRangeForm TextBox1\n"
                  "state forms\n"
                  "close ChartRangeForm\n"
                  "state forms\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(has(r, "{\"name\":\"TextBox1\",\"type\":\"TextBox\",\"value\":\"2\",\"text\":\"2\",")) << r.out;
    EXPECT_TRUE(has(r,
                    "[{\"name\":\"ChartRangeForm\",\"caption\":\"グラフ表示範囲の調整\",\"visible\":true,"
                    "\"modal\":false}]\n[]\n"))
        << r.out;
}

TEST(ZelworkScript, AModalBlockRunsInsideShowUntilTheFormCloses) {
    // The block waits until show HobProfileForm modal runs, and runs inside it. Its close ends the
    // block, so the click after the close is skipped and counted. CalendarForm has no block and
    // closes at once; the run still succeeds.
    Outcome r = runScript("modal.txt",
                          "modal HobProfileForm\n"
                          "  click HobProfileForm CheckBox2\n"
                          "  state forms\n"
                          "  close HobProfileForm\n"
                          "  click HobProfileForm CheckBox1\n"
                          "end\n"
                          "show HobProfileForm modal\n"
                          "state forms\n"
                          "show CalendarForm modal\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
              "[{\"name\":\"HobProfileForm\",\"caption\":\"規格ホブ歯形の入力\",\"visible\":true,\"modal\":true}]\n"
              "[form] HobProfileForm closed; 1 line(s) of its modal block skipped\n"
              "[]\n"
              "[form] CalendarForm closed: no modal block in the script\n");

    // A modal block whose form is never shown modal fails at the block's own line.
    r = runScript("modal_unused.txt", "modal ChartRangeForm\nend\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r, "modal_unused.txt:1: the form 'ChartRangeForm' was never shown modal")) << r.out;
    r = runScript("modal_open.txt", "modal ChartRangeForm\nstate forms\n");
    EXPECT_TRUE(has(r, "modal_open.txt:1: `modal` without `end`")) << r.out;
    // A failure inside a block is reported at the show line (4), with the block's own line (2) and
    // form named after it.
    r = runScript("modal_fail.txt", "modal CalendarForm\n  frobnicate\nend\nshow CalendarForm modal\nstate forms\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r, "modal_fail.txt:4: line 2 (in the modal block of CalendarForm): unknown command 'frobnicate'"))
        << r.out;
}

// The answer is given before close-workbook asks, so No applies to the save question and the
// workbook closes unsaved.
TEST(ZelworkScript, AnswersAndTheWorkbooksClose) {
    // The workbook asks whether to save the job to the job database too: No closes it unsaved.
    Outcome r = runScript("close.txt", "answer no\nclose-workbook\nstate app\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(has(r, "データベースにも現在のデータを保存しますか？")) << r.out;
    EXPECT_TRUE(has(r, "closed\n")) << r.out;
    EXPECT_TRUE(has(r, "\"workbookClosed\":true}")) << r.out;
}

TEST(ZelworkScript, HelpListsEveryScriptCommand) {
    // Each usage string is checked on its own, so a failure names the missing one.
    Outcome r = zelwork("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* usage :
         {"show FORM [modal]", "modal FORM ... end", "set FORM|SHEET CONTROL VALUE", "click FORM|SHEET CONTROL",
          "close FORM", "answer yes|no|cancel|ok", "answer-file PATH|--cancel", "new VAR CLASS", "format text|json",
          "messages", "debug", "state app|sheet SHEET"})
        EXPECT_TRUE(has(r, usage)) << usage;
}

}  // namespace
