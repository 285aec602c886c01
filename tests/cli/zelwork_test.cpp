// zelwork as a person runs it: the executable, its output and its exit status.
#include <gtest/gtest.h>

#include "support/zelwork.hpp"
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using zel::test::Outcome;
using zel::test::scriptFile;
using zel::test::zelwork;

TEST(Zelwork, EvaluatesFormulaFunctionsByAnyOfTheirNames) {
    for (const char* name : {"baseDiameter", "GearToothMath.baseDiameter", "zel_GearToothMath_baseDiameter"}) {
        Outcome r = zelwork(std::string("formula ") + name + " 20 2 20 0");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NEAR(std::strtod(r.out.c_str(), nullptr), 37.58770483143634, 1e-11) << r.out;
    }
}

TEST(Zelwork, FailingFunctionPrintsValueError) {
    Outcome r = zelwork("formula arcCos 1.0001");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "#VALUE!\n");
    r = zelwork("formula lead 20 2 abc");
    EXPECT_EQ(r.out, "#VALUE!\n");
}

TEST(Zelwork, WrongNameOrArgumentCountIsAClearError) {
    Outcome r = zelwork("formula noSuchFunction 1");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("no formula function named 'noSuchFunction'"), std::string::npos) << r.out;
    r = zelwork("formula baseDiameter 20 2");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("takes 4 argument(s) (z, mn, alphaN, beta), not 2"), std::string::npos) << r.out;
    // a usage error says what is wrong and where the usage is, not the whole help
    r = zelwork("frobnicate");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "zelwork: unknown command 'frobnicate'\nzelwork: see `zelwork --help` for the commands\n");
    r = zelwork("");
    EXPECT_EQ(r.status, 2);
}

TEST(Zelwork, ListsTheCellFormulasThenTheOtherFunctions) {
    Outcome r = zelwork("formula --list", "2>/dev/null");
    EXPECT_EQ(r.status, 0);
    const size_t formulas = r.out.find("# cell formulas"), others = r.out.find("\n\n# other functions");
    ASSERT_EQ(formulas, 0u) << r.out;
    ASSERT_NE(others, std::string::npos) << r.out;
    // the functions of the cells under the first heading, the code's other functions under the second
    for (const char* formula : {"GearToothMath.baseDiameter(z, mn, alphaN, beta)\n", "GearToothMath.inverseInvolute(v)\n",
                                "CalcUtil.quadRoot(a, b, c, which)\n"}) {
        const size_t at = r.out.find(formula);
        EXPECT_TRUE(at != std::string::npos && at < others) << formula;
    }
    for (const char* function : {"SaveJobDb.saveToDatabase(saved)\n", "WorkbookEvents.confirmSaveOnClose(cancel)\n"}) {
        const size_t at = r.out.find(function);
        EXPECT_TRUE(at != std::string::npos && at > others) << function;
    }
}

TEST(ZelworkRun, PlaysAScriptAndSavesTheWorkbook) {
    std::string json = ::testing::TempDir() + "zelwork_book.json";
    std::string path = scriptFile("zelwork_script.txt",
                                   "# set up and read back\n"
                                   "put wsHobGeneration C5 20\n"
                                   "put ホブ創成図 C9 \"歯直転位係数\"\n"
                                   "type wsChamferZ C13 '44\n"
                                   "call arcCos 0.5\n"
                                   "print wsHobGeneration C5:C9\n"
                                   "save " + json + "\n");
    Outcome r = zelwork("run " + path);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "1.0471975511966\n20\n\n\n\n歯直転位係数\n") << r.out;
    FILE* f = std::fopen(json.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string text(1 << 16, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    EXPECT_NE(text.find("\"codeName\":\"wsHobGeneration\",\"tabName\":\"ホブ創成図\""), std::string::npos);
    EXPECT_NE(text.find("\"C5\":20"), std::string::npos);
    EXPECT_NE(text.find("\"C13\":\"44\""), std::string::npos);
}

TEST(ZelworkRun, AFailingLineStopsTheScriptWithItsPlace) {
    std::string path = scriptFile("zelwork_bad.txt", "put wsChamferZ C5 1\nfrobnicate\nprint wsChamferZ C5\n");
    Outcome r = zelwork("run " + path);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("zelwork_bad.txt:2: unknown command 'frobnicate'"), std::string::npos) << r.out;
    path = scriptFile("zelwork_bad2.txt", "put wsNoSheet C5 1\n");
    r = zelwork("run " + path);
    EXPECT_NE(r.out.find(":1: no sheet 'wsNoSheet'"), std::string::npos) << r.out;
}

TEST(ZelworkRun, SelectMakesASheetTheActiveOne) {
    // The hob generation protects the gear/hob sheet and then writes its credit block on the
    // active sheet's protection: the block (its label in C32) needs the gear/hob sheet selected.
    std::string gear;
    for (const char* cell : {"C5 20", "C6 2", "C7 20", "C8 0", "C9 歯直転位係数", "C10 0", "C11 0", "C12 0", "C13 44",
                             "C17 1", "C18 10", "C19 2.5", "C20 3.14159265358979", "C21 4.5", "C22 0.76", "C23 なし",
                             "C26 なし"})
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
    EXPECT_NE(r.out.find("\nホームページ ⇒\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("zelwork_select.txt:19: runHobGeneration failed: run-time error 1004"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("zelwork_select.txt:24: no sheet 'wsNoSheet'"), std::string::npos) << r.out;
}

TEST(Zelwork, MissingLibraryIsReported) {
    std::string cmd = std::string(ZEL_TEST_EMULATOR) + " '" + ZEL_ZELWORK_PATH + "' --lib /nonexistent/libzel.so formula arcCos 0 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512] = {};
    size_t n = fread(buf, 1, sizeof buf - 1, p);
    int st = pclose(p);
    EXPECT_EQ(WEXITSTATUS(st), 1);
    EXPECT_NE(std::string(buf, n).find("cannot load /nonexistent/libzel.so"), std::string::npos);
}

}  // namespace
