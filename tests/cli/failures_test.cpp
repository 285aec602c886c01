// zelwork when an entry fails and when it is misused: what it says and how it exits.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/zelwork.hpp"

namespace {

using zel::test::Outcome;
using zel::test::scriptFile;
using zel::test::zelwork;

// A side that names no flank: the flank calculation ends through its trap (invalid call).
const std::string kNoSuchSide = "call calcAxisAppFlank X\n";

TEST(ZelworkFailures, AFailedEntryIsReportedAndEndsTheRunUnlessExpected) {
    struct Case {
        const char* name;
        std::string script;
        int status;
        std::string stderrText;  // a line zelwork writes on stderr
        std::string stdoutText;  // all it writes on stdout
    };
    const std::string printMark = "put wsMenu A1 after\nprint wsMenu A1\n";
    // the user is told the error that ended the button's procedure
    const std::string told5 =
        "[message] "
        "{\"kind\":\"ok\",\"icon\":\"critical\",\"title\":\"\",\"lines\":[\"予期しないエラーのため、処理を最後まで"
        "実行できませんでした。\",\"原因：プロシージャの呼び出し、または引数が不正です。（エラー番号 "
        "5）\",\"処理を中止します。\"],\"answer\":\"ok\"}\n";
    const Case cases[] = {
        {"unexpected", kNoSuchSide + printMark, 1,
         "fail1.txt:1: calcAxisAppFlank failed: run-time error 5: Invalid procedure call or argument\n", told5},
        {"expected", "expect-error 5\n" + kNoSuchSide + printMark, 0,
         "fail2.txt:2: calcAxisAppFlank failed: run-time error 5: Invalid procedure call or argument (expected)\n",
         told5 + "after\n"},
        {"another number", "expect-error 13\n" + kNoSuchSide, 1,
         "fail3.txt:2: calcAxisAppFlank failed: run-time error 5: Invalid procedure call or argument; expected "
         "run-time "
         "error 13\n",
         told5},
        {"a function", "call arcCos 2\n", 1,
         "fail4.txt:1: arcCos failed: run-time error 5: Invalid procedure call or argument\n", "#VALUE!\n"},
        {"no failure", "expect-error 13\ncall arcCos 0.5\n", 1,
         "fail5.txt:2: arcCos did not fail; expected run-time error 13\n", "1.0471975511966\n"},
        {"nothing follows", "call arcCos 0.5\nexpect-error 13\n", 1,
         "fail6.txt:2: expect-error 13 was not followed by a step that runs an entry (call, type, set, click ...)\n",
         "1.0471975511966\n"},
        // the error is told once: a type that runs no entry afterwards is no failure
        {"told once", "expect-error 5\ncall arcCos 2\ntype wsChamferZ C13 '44\nprint wsChamferZ C13\n", 0,
         "fail7.txt:2: arcCos failed: run-time error 5: Invalid procedure call or argument (expected)\n",
         "#VALUE!\n44\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scriptFile("fail" + std::to_string(++n) + ".txt", c.script);
        Outcome err = zelwork("run " + path, "2>&1 >/dev/null");
        EXPECT_EQ(err.status, c.status);
        EXPECT_NE(err.out.find(c.stderrText), std::string::npos) << err.out;
        Outcome out = zelwork("run " + path, "2>/dev/null");
        EXPECT_EQ(out.out, c.stdoutText);
    }
}

// A refusal (a box whose last line stops the work) ends the run after its step: the step's line and
// the refusal's first line on stderr, exit status 1, nothing after it run and no complaint about
// the answers the rest of the script held; announced with expect-refusal, its box is all it tells
// and the script goes on. An expect-refusal that no refusal takes fails the run.
TEST(ZelworkFailures, ARefusalEndsTheRunUnlessExpected) {
    const std::string refusal = "ホブ創成図の歯数（C5）「2O」を数値として読めません。";
    const std::string refuse = "put wsHobGeneration C5 '2O\nselect wsHobGeneration\ncall runHobGeneration\n";
    const std::string after = "put wsMenu A1 after\nprint wsMenu A1\n";
    const std::string box =
        "[message] {\"kind\":\"ok\",\"icon\":\"\",\"title\":\"\",\"lines\":[\"" + refusal +
        "\",\"歯数には1以上の整数を入力してください。\",\"計算を中止します。\"],\"answer\":\"ok\"}\n";
    struct Case {
        const char* name;
        std::string script;
        int status;
        std::string stderrText;  // what zelwork writes on stderr
        std::string stdoutText;  // all it writes on stdout
    };
    const Case cases[] = {
        {"unexpected", refuse + "answer-folder .\n" + after, 1, "refusal1.txt:3: refused: " + refusal + "\n", box},
        {"expected", "expect-refusal\n" + refuse + after, 0, "", box + "after\n"},
        {"not refused", "expect-refusal\ncall arcCos 0.5\n" + after, 1,
         "refusal3.txt:2: call arcCos 0.5 was not refused; expected a refusal\n", "1.0471975511966\n"},
        {"nothing follows", "call arcCos 0.5\nexpect-refusal\n", 1,
         "refusal4.txt:2: expect-refusal was not followed by a step that runs an entry (call, type, set, click ...)\n",
         "1.0471975511966\n"},
        {"waiting already", "expect-refusal\nexpect-refusal\n", 1,
         "refusal5.txt:2: expect-refusal is already waiting for a step that runs an entry\n", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scriptFile("refusal" + std::to_string(++n) + ".txt", c.script);
        Outcome err = zelwork("run " + path, "2>&1 >/dev/null");
        EXPECT_EQ(err.status, c.status);
        if (c.stderrText.empty())
            EXPECT_EQ(err.out, "");
        else
            EXPECT_NE(err.out.find(c.stderrText), std::string::npos) << err.out;
        EXPECT_EQ(err.out.find("answer-folder"), std::string::npos) << err.out;
        Outcome out = zelwork("run " + path, "2>/dev/null");
        EXPECT_EQ(out.out, c.stdoutText);
    }
}

// An entry run by the workbook under a step (a form's Initialize, a button's handler, the
// workbook's Open and BeforeClose) that ends through an error is told by its own name and fails
// the run, unless expect-error named its number; a call whose nested handler failed has its own
// outcome. The job database is a file that is not a database: the provider refuses it with its
// automation error -2147467259.
TEST(ZelworkFailures, AFailedHandlerIsToldByItsOwnEntryAndFailsTheRun) {
    const std::string notADatabase = zel::test::processTempDir() + "zelwork_not_a_database.txt";
    {
        FILE* f = std::fopen(notADatabase.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("not a database\n", f);
        std::fclose(f);
    }
    // the settings database is no database: the NC output settings form's Initialize ends through
    // the provider's error
    const std::string setUp = "put wsMenu K24 '" + notADatabase + "\nput wsMenu K27 '" + notADatabase + "\n";
    const std::string after = "put wsMenu A1 after\nprint wsMenu A1\n";
    // the error that ended the procedure, told to the user when the step's outermost entry ends
    const auto told = [](const std::string& cause, const std::string& number) {
        return "[message] "
               "{\"kind\":\"ok\",\"icon\":\"critical\",\"title\":\"\",\"lines\":[\"予期しないエラーのため、処理を"
               "最後まで実行できませんでした。\",\"原因：" +
               cause + "（エラー番号 " + number +
               "）\",\"処理を中止します。\"],"
               "\"answer\":\"ok\"}\n";
    };
    const std::string toldDb = told("The file '" + notADatabase + "' is not a database.", "-2147467259");
    struct Case {
        const char* name;
        std::string steps;
        int status;
        std::vector<std::string> told;  // lines on stderr, after "handlerN.txt:LINE: "
        std::string notTold;            // what must not be said
        std::string out;                // all of stdout
    };
    const Case cases[] = {
        {"show: the form's Initialize",
         "show NcOutputSettingsForm modal\n" + after,
         1,
         {"NcOutputSettingsForm.initNcOutputSettingsForm failed: run-time error -2147467259: ",
          "(in a handler run by show NcOutputSettingsForm modal)\n"},
         "",
         "[form] NcOutputSettingsForm closed: no modal block in the script\n" + toldDb},
        {"click: the button's handler",
         "click wsSavedDataList CommandButton1\n",
         1,
         {"wsSavedDataList.switchSavedList failed: run-time error -2147467259: "},
         "",
         toldDb},
        // the listing tells the user first, then its entry ends through the refused open
        {"open-workbook: the Open handler",
         "open-workbook\n",
         1,
         {"WorkbookEvents.onWorkbookOpen failed: run-time error -2147467259: "},
         "",
         "[message] "
         "{\"kind\":\"ok\",\"icon\":\"critical\",\"title\":\"\",\"lines\":["
         "\"保管データの一覧を表示できませんでした。\","
         "\"The file '" +
             notADatabase + "' is not a database.\",\"処理を中止します。\"],\"answer\":\"ok\"}\n"},
        // a save that fails tells why and keeps the workbook open: the handler itself ends well, and
        // the failed save is a refusal the script expects
        {"close-workbook: the BeforeClose handler",
         "put wsHobGeneration C5 20\nput wsHobGeneration C6 2\nanswer yes\nexpect-refusal\nclose-workbook\n",
         0,
         {},
         "failed",
         "[message] "
         "{\"kind\":\"yesnocancel\",\"icon\":\"question\",\"title\":\"確認\",\"lines\":[\"データベースにも現在の"
         "データを保存しますか？\"],\"answer\":\"yes\"}\n"
         "[message] "
         "{\"kind\":\"ok\",\"icon\":\"critical\",\"title\":\"\",\"lines\":["
         "\"現在のデータはデータベースに保存されていません。\","
         "\"The file '" +
             notADatabase + "' is not a database.\",\"処理を中止します。\"],\"answer\":\"ok\"}\ncancelled\n"},
        // the call itself ended well: only the Initialize it ran failed
        {"call: a nested Initialize",
         "call showNcOutputSettingsModeless\n" + after,
         1,
         {"NcOutputSettingsForm.initNcOutputSettingsForm failed: run-time error -2147467259: ",
          "(in a handler run by call showNcOutputSettingsModeless)\n"},
         "showNcOutputSettingsModeless failed",
         toldDb},
        {"a negative number expected",
         "expect-error -2147467259\ncall showNcOutputSettingsModeless\n" + after,
         0,
         {"NcOutputSettingsForm.initNcOutputSettingsForm failed: run-time error -2147467259: ",
          "(in a handler run by call showNcOutputSettingsModeless) (expected)\n"},
         "",
         toldDb + "after\n"},
        {"a nested error expected",
         "expect-error -2147467259\nshow NcOutputSettingsForm modal\n" + after,
         0,
         {"NcOutputSettingsForm.initNcOutputSettingsForm failed: run-time error -2147467259: ",
          "(in a handler run by show NcOutputSettingsForm modal) (expected)\n"},
         "",
         "[form] NcOutputSettingsForm closed: no modal block in the script\n" + toldDb + "after\n"},
        // the user types into a cell that the hob generation left locked on its protected sheet
        {"type: a locked cell",
         std::string("select wsHobGeneration\n") +
             "put wsHobGeneration C5 20\nput wsHobGeneration C6 2\nput wsHobGeneration C7 20\nput wsHobGeneration C8 "
             "0\n"
             "put wsHobGeneration C9 歯直転位係数\nput wsHobGeneration C10 0\nput wsHobGeneration C11 0\n"
             "put wsHobGeneration C12 0\nput wsHobGeneration C13 44\nput wsHobGeneration C17 1\n"
             "put wsHobGeneration C18 10\nput wsHobGeneration C19 2.5\nput wsHobGeneration C20 3.14159265358979\n"
             "put wsHobGeneration C21 4.5\nput wsHobGeneration C22 0.76\nput wsHobGeneration C23 なし\n"
             "put wsHobGeneration C26 なし\ncall runHobGeneration\ntype wsHobGeneration S11 5\n",
         1,
         {"wsHobGeneration S11 refused the value: run-time error 1004: Application-defined or object-defined error "
          "(the cell is locked and the sheet protected)\n"},
         "",
         ""},
        {"expected under a click",
         "expect-error -2147467259\nclick wsSavedDataList CommandButton1\n" + after,
         0,
         {"(expected)\n"},
         "",
         toldDb + "after\n"},
        // answers that no question took: the script was wrong
        {"an unused answer", "answer yes\n" + after, 1, {"scripted 1 answer(s) (answer) left unused"}, "", "after\n"},
        {"unused choices",
         "answer-file x.db\nanswer-folder --cancel\n" + after,
         1,
         {"scripted 1 file choice(s) (answer-file), 1 folder choice(s) (answer-folder) left unused"},
         "",
         "after\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scriptFile("handler" + std::to_string(++n) + ".txt", setUp + c.steps);
        const Outcome err = zelwork("run " + path, "2>&1 >/dev/null");
        EXPECT_EQ(err.status, c.status) << err.out;
        for (const std::string& line : c.told) EXPECT_NE(err.out.find(line), std::string::npos) << err.out;
        if (!c.notTold.empty()) {
            EXPECT_EQ(err.out.find(c.notTold), std::string::npos) << err.out;
        }
        EXPECT_EQ(zelwork("run " + path, "2>/dev/null").out, c.out);
    }
}

TEST(ZelworkFailures, EachMisuseHasAClearMessageAndAFailingStatus) {
    struct Case {
        std::string args;  // after zelwork --lib ...; a script is given by its text
        std::string script;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"run", "put wsMenu A1:XFD1048576 1\n", 1,
         ":1: range too large to put: A1:XFD1048576 has 17179869184 cells, at most 1000000"},
        {"run", "print wsMenu A:XFD\n", 1, ":1: bad range 'A:XFD'"},
        {"run", "print wsMenu A1:B1000000\n", 1,
         ":1: range too large to print: A1:B1000000 has 2000000 cells, at most 1000000"},
        {"run", "expect-boxes abc\n", 1,
         ":1: the count of expect-boxes must be a whole number from 0 to 1000000, not 'abc'"},
        {"run", "expect-boxes -1\n", 1,
         ":1: the count of expect-boxes must be a whole number from 0 to 1000000, not '-1'"},
        {"run", "expect-boxes 99999999999999999999\n", 1,
         ":1: the count of expect-boxes must be a whole number from 0 to 1000000, not '99999999999999999999'"},
        {"run", "expect-boxes 1x\n", 1,
         ":1: the count of expect-boxes must be a whole number from 0 to 1000000, not '1x'"},
        {"run", "expect-error 0\n", 1,
         ":1: the error number of expect-error must be a run-time error number (a whole number from -2147483648 to "
         "2147483647, not 0), not '0'"},
        {"run", "expect-error abc\n", 1, ":1: the error number of expect-error must be a run-time error number"},
        {"run", "expect-error 2147483648\n", 1, ":1: the error number of expect-error must be a run-time error number"},
        {"run", "expect-error 13\nexpect-error 5\n", 1,
         ":2: expect-error is already waiting for a step that runs an entry"},
        {"run " + zel::test::processTempDir(), "", 1,
         "cannot read " + zel::test::processTempDir() + ": it is a directory, not a script"},
        {"formula --list extra", "", 2, "zelwork: formula --list takes nothing more"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string args = c.args;
        if (!c.script.empty()) args += " " + scriptFile("misuse" + std::to_string(++n) + ".txt", c.script);
        SCOPED_TRACE(args);
        Outcome r = zelwork(args, "2>&1 >/dev/null");
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
    // the accepted forms still work
    Outcome r = zelwork("run " + scriptFile("misuse_ok.txt", "put wsMenu A1:B3 7\nprint wsMenu B3\nexpect-boxes 0\n"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "7\n");
}

}  // namespace
