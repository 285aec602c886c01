// zelwork when an entry fails and when it is misused: what it says and how it exits.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/run_zelwork.hpp"

namespace {

using zel::test::Outcome;
using zel::test::zelwork;

std::string scriptFile(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + name;
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return path;
}

// The gear's module is a text: the flank calculation ends through its trap with a type mismatch.
const std::string kTextInNumericCell =
    "put wsHobGeneration C5 20\n"
    "put wsHobGeneration C6 abc\n";

TEST(ZelworkFailures, AFailedEntryIsReportedAndEndsTheRunUnlessExpected) {
    struct Case {
        const char* name;
        std::string script;
        int status;
        std::string stderrText;  // a line zelwork writes on stderr
        std::string stdoutText;  // all it writes on stdout
    };
    const std::string printMark = "put wsMenu A1 after\nprint wsMenu A1\n";
    const Case cases[] = {
        {"unexpected", kTextInNumericCell + "call calcAxisAppFlank L\n" + printMark, 1,
         "fail1.txt:3: calcAxisAppFlank failed: run-time error 13: Type mismatch\n", ""},
        {"expected", kTextInNumericCell + "expect-error 13\ncall calcAxisAppFlank L\n" + printMark, 0,
         "fail2.txt:4: calcAxisAppFlank failed: run-time error 13: Type mismatch (expected)\n", "after\n"},
        {"another number", kTextInNumericCell + "expect-error 5\ncall calcAxisAppFlank L\n", 1,
         "fail3.txt:4: calcAxisAppFlank failed: run-time error 13: Type mismatch; expected run-time error 5\n", ""},
        {"a function", "call arcCos 2\n", 1,
         "fail4.txt:1: arcCos failed: run-time error 5: Invalid procedure call or argument\n", "#VALUE!\n"},
        {"no failure", "expect-error 13\ncall arcCos 0.5\n", 1,
         "fail5.txt:2: arcCos did not fail; expected run-time error 13\n", "1.0471975511966\n"},
        {"nothing follows", "call arcCos 0.5\nexpect-error 13\n", 1,
         "fail6.txt:2: expect-error 13 was not followed by a step that runs an entry (call, type, set, click ...)\n", "1.0471975511966\n"},
        // the error is told once: a type that runs no entry afterwards is no failure
        {"told once", "expect-error 5\ncall arcCos 2\ntype wsChamferZ C13 '44\nprint wsChamferZ C13\n", 0,
         "fail7.txt:2: arcCos failed: run-time error 5: Invalid procedure call or argument (expected)\n", "#VALUE!\n44\n"},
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
        {"run", "expect-boxes abc\n", 1, ":1: the count of expect-boxes must be a whole number from 0 to 1000000, not 'abc'"},
        {"run", "expect-boxes -1\n", 1, ":1: the count of expect-boxes must be a whole number from 0 to 1000000, not '-1'"},
        {"run", "expect-boxes 99999999999999999999\n", 1,
         ":1: the count of expect-boxes must be a whole number from 0 to 1000000, not '99999999999999999999'"},
        {"run", "expect-boxes 1x\n", 1, ":1: the count of expect-boxes must be a whole number from 0 to 1000000, not '1x'"},
        {"run", "expect-error 0\n", 1,
         ":1: the error number of expect-error must be a run-time error number (a whole number from -2147483648 to "
         "2147483647, not 0), not '0'"},
        {"run", "expect-error abc\n", 1, ":1: the error number of expect-error must be a run-time error number"},
        {"run", "expect-error 2147483648\n", 1, ":1: the error number of expect-error must be a run-time error number"},
        {"run", "expect-error 13\nexpect-error 5\n", 1, ":2: expect-error is already waiting for a step that runs an entry"},
        {"run " + ::testing::TempDir(), "", 1, "cannot read " + ::testing::TempDir() + ": it is a directory, not a script"},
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
