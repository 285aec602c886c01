// zelwork as a person runs it: the executable, its output and its exit status.
#include <gtest/gtest.h>

#include "support/zelwork.hpp"
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

using zel::test::Outcome;
using zel::test::scriptFile;
using zel::test::zelwork;

// The bare name, the module-qualified name and the exported C symbol name must all reach the same
// function. With 20 teeth, module 2, a normal pressure angle of 20° and a helix angle of 0°, the
// expected value equals 40 × cos 20°, about 37.5877.
TEST(Zelwork, EvaluatesFormulaFunctionsByAnyOfTheirNames) {
    for (const char* name : {"baseDiameter", "GearToothMath.baseDiameter", "zel_GearToothMath_baseDiameter"}) {
        Outcome r = zelwork(std::string("formula ") + name + " 20 2 20 0");
        EXPECT_EQ(r.status, 0) << r.out;
        // strtod reads only the leading number, so the trailing newline is ignored. The 1e-11
        // tolerance allows for the last printed digit.
        EXPECT_NEAR(std::strtod(r.out.c_str(), nullptr), 37.58770483143634, 1e-11) << r.out;
    }
}

// A failing function shows #VALUE! as a cell would, on stdout; why, on stderr; and the command fails.
TEST(Zelwork, FailingFunctionPrintsValueErrorAndWhy) {
    // Each case pairs a command line with the exact text its failure must write to stderr.
    struct Case {
        const char* args;
        const char* reason;
    };
    for (const Case& c : {
             Case{"formula arcCos 1.0001",
                  "zelwork: GearToothMath.arcCos failed: run-time error 5: Invalid procedure call or argument, so its "
                  "value "
                  "is #VALUE!\n"},
             Case{"formula lead 20 2 abc",
                  "zelwork: GearToothMath.lead failed: run-time error 13: Type mismatch (an argument that the function "
                  "takes "
                  "as a number is no number), so its value is #VALUE!\n"},
         }) {
        SCOPED_TRACE(c.args);
        // Each case runs twice. Here stderr is discarded, so the captured output holds stdout
        // alone, where only the cell-style error value may appear.
        Outcome out = zelwork(c.args, "2>/dev/null");
        EXPECT_EQ(out.status, 1);
        EXPECT_EQ(out.out, "#VALUE!\n");
        // Redirection order matters here. Stderr is first duplicated onto the captured stdout, and
        // only then is stdout sent to /dev/null, so out holds the stderr text alone.
        Outcome err = zelwork(c.args, "2>&1 >/dev/null");
        EXPECT_EQ(err.status, 1);
        EXPECT_EQ(err.out, c.reason);
    }
    // a value that is no error: stderr stays empty and the command succeeds
    Outcome ok = zelwork("formula arcCos 0.5", "2>&1");
    EXPECT_EQ(ok.status, 0);
    // arccos 0.5 = π/3 = 1.0471975511965976. At 15 significant digits that is 1.04719755119660,
    // and the trailing zero is dropped.
    EXPECT_EQ(ok.out, "1.0471975511966\n");
}

// Usage mistakes exit with status 2: an unknown function, a wrong argument count, an unknown
// command or no command at all. A function that fails at run time exits with status 1.
TEST(Zelwork, WrongNameOrArgumentCountIsAClearError) {
    Outcome r = zelwork("formula noSuchFunction 1");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("no formula function named 'noSuchFunction'"), std::string::npos) << r.out;
    r = zelwork("formula baseDiameter 20 2");
    EXPECT_EQ(r.status, 2);
    // The arity message names the parameters, so the caller can see which of the four are missing.
    EXPECT_NE(r.out.find("takes 4 argument(s) (z, mn, alphaN, beta), not 2"), std::string::npos) << r.out;
    // a usage error says what is wrong and where the usage is, not the whole help
    r = zelwork("frobnicate");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "zelwork: unknown command 'frobnicate'\nzelwork: see `zelwork --help` for the commands\n");
    // An empty command line is also a usage error.
    r = zelwork("");
    EXPECT_EQ(r.status, 2);
}

// The list opens with a units legend, then the cell-formula heading, then a blank line and the
// heading for the other functions.
TEST(Zelwork, ListsTheCellFormulasThenTheOtherFunctionsWithTheirUnits) {
    Outcome r = zelwork("formula --list", "2>/dev/null");
    EXPECT_EQ(r.status, 0);
    // Both heading searches include the newline before the heading, so a match must be a heading
    // on its own line and not the first line of the output.
    const size_t formulas = r.out.find("\n# cell formulas"), others = r.out.find("\n\n# other functions");
    // rfind with position 0 only matches at the start, so this requires the output to begin with
    // the legend.
    ASSERT_EQ(r.out.rfind("# units: [mm] millimetres, [deg] degrees, [rad] radians", 0), 0u) << r.out;
    ASSERT_NE(formulas, std::string::npos) << r.out;
    ASSERT_NE(others, std::string::npos) << r.out;
    // the functions of the cells under the first heading, each argument with its unit (degrees in,
    // radians where the function takes or gives them), the code's other functions under the second
    for (const char* formula : {"GearToothMath.baseDiameter(z, mn [mm], alphaN [deg], beta [deg]) -> mm\n",
                                "GearToothMath.inverseInvolute(v) -> rad\n", "GearToothMath.involute(a [rad])\n",
                                "GearToothMath.transversePressureAngle(alphaN [deg], beta [deg]) -> rad\n",
                                "GearToothMath.baseHelixAngleDeg(alphaN [deg], beta [deg]) -> deg\n",
                                "CalcUtil.quadRoot(a, b, c, which [text])\n",
                                "NcProgramWriter.leadWithHand(a [mm], b, beta [deg], hand [text]) -> mm\n"}) {
        const size_t at = r.out.find(formula);
        // Each cell formula must lie strictly between the two headings, not just somewhere in the
        // list.
        EXPECT_TRUE(at != std::string::npos && at > formulas && at < others) << formula;
    }
    // every cell formula has its units
    EXPECT_EQ(r.out.find("(units not listed)"), std::string::npos) << r.out;
    // These functions must appear after the second heading.
    for (const char* function : {"SaveJobDb.saveToDatabase(saved)\n", "WorkbookEvents.confirmSaveOnClose(cancel)\n"}) {
        const size_t at = r.out.find(function);
        EXPECT_TRUE(at != std::string::npos && at > others) << function;
    }
}

// A script saved with a UTF-8 byte-order mark (as some editors write it) runs as without one.
TEST(ZelworkRun, AScriptWithAByteOrderMarkRuns) {
    // The first three bytes are the UTF-8 byte-order mark. The script stores 20 in C5 and prints
    // it back.
    const std::string text = "\xEF\xBB\xBFput wsHobGeneration C5 20\nprint wsHobGeneration C5\n";
    Outcome r = zelwork("run " + scriptFile("zelwork_bom.txt", text));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "20\n");
    // "run -" reads the script from stdin. This run prints an empty line, so the 20 stored by the
    // previous run is not in this run's workbook.
    r = zelwork("run - <" +
                scriptFile("zelwork_bom_stdin.txt", "\xEF\xBB\xBF# a comment first\nprint wsHobGeneration C5\n"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "\n");
    // only at the start of the script: elsewhere the bytes are part of the word
    r = zelwork("run " +
                scriptFile("zelwork_bom_late.txt", "print wsHobGeneration C5\n\xEF\xBB\xBFprint wsHobGeneration C5\n"));
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(":2: unknown command"), std::string::npos) << r.out;
}

// A library of the other build (32 and 64 bit) is named as such, with the zelwork that loads it.
TEST(Zelwork, ALibraryOfTheOtherBuildIsToldApart) {
    // Byte 4 of an ELF header is its class: 1 for 32-bit and 2 for 64-bit. The header written here
    // is of the class opposite to this build's own.
    const bool own64 = sizeof(void*) == 8;
    std::string head = std::string(
                           "\x7f"
                           "ELF") +
                       (own64 ? '\x01' : '\x02') + std::string(59, '\0');
    const std::string path = scriptFile(own64 ? "libzelcore32.so" : "libzelcore64.so", head);
    // --lib points zelwork at the mismatched file. The load must fail with status 1 and tell which
    // zelwork can load it.
    Outcome r = zelwork("--lib " + path + " formula arcCos 0.5");
    EXPECT_EQ(r.status, 1);
    const std::string expected =
        own64 ? "it is a 32-bit library and this zelwork is 64-bit; run the zelwork of the 32-bit "
                "build (build/x86/zelwork), which loads it"
              : "it is a 64-bit library and this zelwork is 32-bit; run the zelwork of the 64-bit "
                "build (build/x64/zelwork), which loads it";
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}

// The set-up script reaches no package source when everything it installs is there: apt-get is
// not called (here a stand-in that fails and leaves a mark).
TEST(ZelworkSetUp, ReachesNoNetworkWhenEverythingIsInstalled) {
    // The package list is read from the set-up script itself, so the test follows whatever that
    // script installs.
    const std::string script = std::string(ZEL_TEST_SOURCE_DIR) + "/../scripts/setup.sh";
    std::string packages;
    {
        std::ifstream f(script);
        std::string line;
        while (std::getline(f, line))
            if (line.rfind("for p in ", 0) == 0) packages = line.substr(9, line.find("; do") - 9);
    }
    // The spaces on both sides require sqlite3 to appear as a whole word inside the list.
    ASSERT_NE(packages.find(" sqlite3 "), std::string::npos) << "the sqlite3 command of the README's examples";
    // what is installed here, told by dpkg itself: "name:architecture state" a line
    std::set<std::string> installed;
    {
        // dpkg-query prints one line per known package, in the form name:architecture followed by
        // its status word.
        FILE* p = popen("dpkg-query -W -f='${Package}:${Architecture} ${db:Status-Status}\\n' 2>/dev/null", "r");
        ASSERT_NE(p, nullptr);
        std::string text;
        char buf[4096];
        // The pipe is read in 4 KiB chunks until it is exhausted, because the output may be long.
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
        pclose(p);
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.size() > 10 && line.compare(line.size() - 10, 10, " installed") == 0)
                installed.insert(line.substr(0, line.size() - 10));
    }
    FILE* a = popen("dpkg --print-architecture", "r");
    ASSERT_NE(a, nullptr);
    char arch[64] = {};
    // The buffer is zero-filled and at most 63 bytes are read, so the string holds exactly what
    // dpkg printed.
    const std::string native(arch, fread(arch, 1, sizeof arch - 1, a));
    pclose(a);
    const std::string nativeArch = native.substr(0, native.find('\n'));
    std::istringstream names(packages);
    for (std::string p; names >> p;) {
        // A name that carries its own architecture must match exactly. A bare name counts if it is
        // installed for the native architecture or as "all".
        const bool present = p.find(':') != std::string::npos
                                 ? installed.count(p) > 0
                                 : installed.count(p + ":" + nativeArch) + installed.count(p + ":all") > 0;
        // Here the script would reach a package source, so the test is skipped rather than failed.
        if (!present) GTEST_SKIP() << p << " is not installed here: the script would install it";
    }
    const std::string dir = zel::test::processTempDir() + "zelwork_fake_apt";
    std::filesystem::create_directories(dir);
    const std::string mark = dir + "/called";
    // A mark left by an earlier run is removed, so only this run can create it.
    std::filesystem::remove(mark);
    for (const char* tool : {"apt-get", "apt"}) {
        std::ofstream f(dir + "/" + tool);
        // Each script appends its own name and arguments to the mark file and exits 1, so any call
        // is recorded and also fails.
        f << "#!/bin/sh\necho \"$0 $*\" >> '" << mark << "'\nexit 1\n";
        f.close();
        // owner_all makes the scripts executable, which PATH lookup needs.
        std::filesystem::permissions(dir + "/" + tool, std::filesystem::perms::owner_all);
    }
    // Putting the directory first in PATH makes these scripts shadow the system apt-get and apt.
    // Success with no mark file shows that neither tool was run.
    const int status = std::system(("PATH='" + dir + "':\"$PATH\" bash '" + script + "' >/dev/null 2>&1").c_str());
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(std::filesystem::exists(mark));
}

TEST(ZelworkRun, PlaysAScriptAndSavesTheWorkbook) {
    // The saved workbook goes to this process's temporary directory, so parallel test processes do
    // not collide.
    std::string json = zel::test::processTempDir() + "zelwork_book.json";
    std::string path = scriptFile("zelwork_script.txt",
                                  "# set up and read back\n"
                                  "put wsHobGeneration C5 20\n"
                                  "put ホブ創成図 C9 \"歯直転位係数\"\n"
                                  "type wsChamferZ C13 '44\n"
                                  "call arcCos 0.5\n"
                                  "print wsHobGeneration C5:C9\n"
                                  "save " +
                                      json + "\n");
    Outcome r = zelwork("run " + path);
    EXPECT_EQ(r.status, 0) << r.out;
    // Output order follows the script. The call result comes first, then C5 to C9 one per line:
    // 20, three empty cells and the text. That text was put through the tab name, so it reached
    // the same sheet as the code name.
    EXPECT_EQ(r.out, "1.0471975511966\n20\n\n\n\n歯直転位係数\n") << r.out;
    FILE* f = std::fopen(json.c_str(), "r");
    ASSERT_NE(f, nullptr);
    // The file is read into a 64 KiB buffer, which is then shrunk to the number of bytes actually
    // read.
    std::string text(1 << 16, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    // The saved sheet records its code name and tab name side by side.
    EXPECT_NE(text.find("\"codeName\":\"wsHobGeneration\",\"tabName\":\"ホブ創成図\""), std::string::npos);
    EXPECT_NE(text.find("\"C5\":20"), std::string::npos);
    EXPECT_NE(text.find("\"C13\":\"44\""), std::string::npos);
}

TEST(ZelworkRun, AFailingLineStopsTheScriptWithItsPlace) {
    std::string path = scriptFile("zelwork_bad.txt", "put wsChamferZ C5 1\nfrobnicate\nprint wsChamferZ C5\n");
    Outcome r = zelwork("run " + path);
    EXPECT_EQ(r.status, 1);
    // The error is prefixed with the script's file name and the number of the failing line.
    EXPECT_NE(r.out.find("zelwork_bad.txt:2: unknown command 'frobnicate'"), std::string::npos) << r.out;
    path = scriptFile("zelwork_bad2.txt", "put wsNoSheet C5 1\n");
    r = zelwork("run " + path);
    EXPECT_NE(r.out.find(":1: no sheet 'wsNoSheet'"), std::string::npos) << r.out;
}

TEST(ZelworkRun, SelectMakesASheetTheActiveOne) {
    // The hob generation protects the gear/hob sheet and then writes its credit block on the
    // active sheet's protection: the block (its label in C32) needs the gear/hob sheet selected.
    std::string gear;
    for (const char* cell :
         {"C5 20", "C6 2", "C7 20", "C8 0", "C9 歯直転位係数", "C10 0", "C11 0", "C12 0", "C13 44", "C17 1", "C18 10",
          "C19 2.5", "C20 3.14159265358979", "C21 4.5", "C22 0.76", "C23 なし", "C26 なし"})
        gear += std::string("put wsHobGeneration ") + cell + "\n";
    // Without the selection the credit block meets the protected sheet: error 1004.
    std::string path = scriptFile("zelwork_select.txt", gear +
                                                            "expect-error 1004\n"
                                                            "call runHobGeneration\n"
                                                            "print wsHobGeneration C32\n"
                                                            "select ホブ創成図\n"
                                                            "call runHobGeneration\n"
                                                            "print wsHobGeneration C32\n"
                                                            "select wsNoSheet\n");
    Outcome r = zelwork("run " + path);
    EXPECT_EQ(r.status, 1);
    // This is the credit block's label in C32. It is printed on its own line after the run that
    // follows the selection.
    EXPECT_NE(r.out.find("\nホームページ ⇒\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("zelwork_select.txt:19: runHobGeneration failed: run-time error 1004"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("zelwork_select.txt:24: no sheet 'wsNoSheet'"), std::string::npos) << r.out;
}

TEST(Zelwork, MissingLibraryIsReported) {
    // The command is built by hand, with ZEL_TEST_EMULATOR in front, so that both streams can be
    // read through popen.
    std::string cmd = std::string(ZEL_TEST_EMULATOR) + " '" + ZEL_ZELWORK_PATH +
                      "' --lib /nonexistent/libzel.so formula arcCos 0 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512] = {};
    // At most 511 bytes are read, and the message must fall within them.
    size_t n = fread(buf, 1, sizeof buf - 1, p);
    int st = pclose(p);
    // pclose returns a wait status, and WEXITSTATUS extracts the process's exit code from it.
    EXPECT_EQ(WEXITSTATUS(st), 1);
    EXPECT_NE(std::string(buf, n).find("cannot load /nonexistent/libzel.so"), std::string::npos);
}

}  // namespace
