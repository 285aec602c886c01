// Numbers the machine cannot take, played as the user plays them with `zelwork run` on the
// demo's job: a gear width J17 that is empty, 0 or a truth value is refused by its cell at the
// creation, which writes nothing (the program sheet keeps the demo's program, the output then
// refuses it as made from other sheets, no file and no success box); the Z step J36 of the
// radial approach's sections takes either sign, and -1 gives the demo's program byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "support/case_name.hpp"
#include "support/file_bytes.hpp"
#include "support/zelwork.hpp"

namespace {

using zel::test::Outcome;
using zel::test::TempFolder;

namespace fs = std::filesystem;

const std::string kMarker = "--after-the-demo--";

std::string box(const std::string& icon, const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& t : texts) joined += (joined.empty() ? "\"" : ",\"") + t + "\"";
    return "[message] {\"kind\":\"ok\",\"icon\":\"" + icon + "\",\"title\":\"\",\"lines\":[" + joined +
           "],\"answer\":\"ok\"}";
}

const std::string kCreate = "call goToMenu\ncall goToMakeProgram\nselect wsMakeProgram\ncall createNcProgram\n";
// The output refuses the program before it asks for a folder.
const std::string kOutput = "call outputMainNcProgram\n";
const std::string kStaleProgram =
    box("critical", {"NCプログラムが現在のシートの内容と一致していません。",
                     "再度NCプログラムの作成を行ってから、出力してください。", "処理を中止します。"});

struct GearWidth {
    const char* name;
    const char* cell;  // as the script puts it
    std::vector<std::string> refusal;
};

const GearWidth kGearWidths[] = {
    {"empty", "\"\"", {"NCプログラム作成のセルJ17が空欄です。", "セルJ17には正の数値を入力してください。"}},
    {"zero",
     "0",
     {"NCプログラム作成のセルJ17「0」は正の数値ではありません。", "セルJ17には正の数値を入力してください。"}},
    {"negative",
     "-20",
     {"NCプログラム作成のセルJ17「-20」は正の数値ではありません。", "セルJ17には正の数値を入力してください。"}},
    {"true",
     "=TRUE",
     {"NCプログラム作成のセルJ17「TRUE」を数値として読めません。", "セルJ17には数値を入力してください。"}},
};

class ZelworkGearWidth : public ::testing::TestWithParam<GearWidth> {};

// The demo's job has a tip chamfer, whose stroke end is the gear width.
TEST_P(ZelworkGearWidth, IsRefusedByItsCellAndTheCreationWritesNothing) {
    const GearWidth& c = GetParam();
    TempFolder dir("gear-width");
    ASSERT_FALSE(dir.path.empty());
    fs::create_directory(dir.path / "out");
    const Outcome run = zel::test::runInFolder(
        dir.path, zel::test::demoScript("# the job saved into the job database") + "print wsMainNcProgram B3:B420\n" +
                      zel::test::markerLines(kMarker) + "put wsMakeProgram J17 " + c.cell + "\n" + kCreate +
                      "print wsMainNcProgram B3:B420\n" + kOutput);
    EXPECT_EQ(run.status, 0) << run.out;
    const auto after = zel::test::linesAfter(run.out, kMarker);
    ASSERT_TRUE(after) << run.out;
    std::vector<std::string> refusal = c.refusal;
    refusal.push_back("処理を中止します。");
    ASSERT_GE(after->size(), 2u);
    EXPECT_EQ(after->front(), box("", refusal));
    EXPECT_EQ(after->back(), kStaleProgram);
    // the program sheet as the demo left it
    const std::vector<std::string> all = zel::test::lines(run.out);
    const auto firstPrint = std::find(all.begin(), all.end(), "O1234(ZELWORK DEMO)");
    ASSERT_NE(firstPrint, all.end());
    const std::vector<std::string> printedAfter(after->begin() + 1, after->end() - 1);
    EXPECT_EQ(printedAfter, std::vector<std::string>(firstPrint, firstPrint + std::ssize(printedAfter)));
    EXPECT_EQ(std::count_if(after->begin(), after->end(),
                            [](const std::string& line) { return line.find("を作成しました。") != std::string::npos; }),
              0);
    EXPECT_FALSE(fs::exists(dir.path / "out" / "O1234.txt"));
}

INSTANTIATE_TEST_SUITE_P(Values, ZelworkGearWidth, ::testing::ValuesIn(kGearWidths), zel::test::ByCaseName{});

// The sign of J36 sets only the direction the approach's sections are drawn in: the demo's job
// with J36 = -1 writes the demo's NC file.
TEST(ZelworkRadialSectionStep, MinusOneGivesTheDemosProgram) {
    std::string script = zel::test::demoScript("# the job saved into the job database");
    const std::string from = "put wsChamferX J36 0.5\n";
    const size_t at = script.find(from);
    ASSERT_NE(at, std::string::npos);
    script.replace(at, from.size(), "put wsChamferX J36 -1\n");
    TempFolder dir("section-step");
    ASSERT_FALSE(dir.path.empty());
    const Outcome run = zel::test::runInFolder(dir.path, script);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(zel::test::has(run, "O1234 を作成しました。")) << run.out;
    EXPECT_EQ(zel::test::fileBytes(dir.path / "O1234.txt"),
              zel::test::fileBytes(fs::path(ZEL_TEST_SOURCE_DIR) / "cli/cases/demo/O1234.txt"));
}

}  // namespace
