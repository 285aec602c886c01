// Numbers the machine cannot take, played as the user plays them with `zelwork run` on the
// demo's job: a gear width J17 that is empty, 0 or a truth value, and a depth of the axial
// approach whose cutter reaches past the width J17, are refused by their cells at the creation,
// which writes nothing (the program sheet keeps the program before it, the output then refuses
// it as made from other sheets, no file and no success box), the quoted edge of a depth writing
// its program; the Z step J36 of the radial approach's sections takes either sign, and -1 gives
// the demo's program byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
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

// One try of a case: the cells it puts (and the calculations it presses) before the creation, and
// the lines of the refusal before the stop line, or none where the creation writes the program.
struct Try {
    std::string puts;
    std::vector<std::string> refusal;
};

struct GearWidth {
    const char* name;
    std::string setUp;  // played after the demo's job, before the first try
    std::vector<Try> tries;
};

const std::string kLeft = "call goToMenu\ncall goToChamferZ\ncall calcChamferZ_L\n";
const std::string kRoot = "call goToMenu\ncall goToChamferZ\ncall calcChamferZRoot\n";
const std::string kRight = "call goToMenu\ncall goToChamferZ\ncall calcChamferZ_R\n";

// A depth cell of the axial-approach sheet put and its process calculated again.
std::string depth(const std::string& cell, const std::string& value, const std::string& calculation) {
    return "put wsChamferZ " + cell + " " + value + "\n" + calculation;
}
// The refusal of a depth whose cutter reaches past the gear's width, with the depths it takes.
std::vector<std::string> pastTheWidth(const std::string& cell, const std::string& value, const std::string& width,
                                      const std::string& depths) {
    return {"歯側面面取（軸方向アプローチ）のセル" + cell + "「" + value +
                "」は、工具が端面から歯幅（NCプログラム作成のセルJ17「" + width + "」）より奥を削る深さです。",
            "セル" + cell + "には" + depths + "の数値を入力してください。"};
}

// A small gear machined by the axial approach alone, with a cylindrical cutter of tip radius 0.1
// (its lowest point 0.1 below the point its tables hold) in every column: `gear` the gear and hob
// cells, the flanks and the root from the start diameter `start`, the flanks' end depth `end`, the
// width J17 `width`. Each side has a tool of its own: three steps, whose paths need not meet.
std::string smallGearJob(const std::string& gear, const std::string& start, const std::string& end,
                         const std::string& width) {
    std::string job = gear + "call goToMenu\ncall goToHobGeneration\ncall runHobGeneration\n";
    const std::pair<const char*, std::string> cells[] = {
        {"C19", "0.02"}, {"C20", end},    {"C21", "0.04"}, {"C22", "0.2"},  {"C23", start}, {"C24", "0.05"},
        {"E19", "0.02"}, {"E20", end},    {"E21", "0.04"}, {"E22", "0.2"},  {"E23", start}, {"E24", "0.05"},
        {"C26", "0.04"}, {"C27", "0.2"},  {"C28", start},  {"E26", "0.04"}, {"E27", "0.2"}, {"E28", start},
        {"D26", "0.06"}, {"D27", "0.16"}, {"D29", "0.05"}, {"C30", "5"},    {"E30", "5"},   {"C32", "0.1"},
        {"C34", "0"},    {"D32", "0.1"},  {"D34", "0"},    {"E32", "0.1"},  {"E34", "0"}};
    for (const auto& [cell, value] : cells) job += "put wsChamferZ " + std::string(cell) + " " + value + "\n";
    return job + kLeft + kRoot + kRight +
           "put wsMakeProgram B9 ―\nput wsMakeProgram B11 ―\nput wsMakeProgram B13 ―\n"
           "put wsMakeProgram I7 T3\nput wsMakeProgram J7 D23\nput wsMakeProgram L7 EM-T3\n"
           "put wsMakeProgram I8 T4\nput wsMakeProgram J8 D24\nput wsMakeProgram L8 EM-T4\n"
           "put wsMakeProgram J17 " +
           width + "\n";
}

// Module 0.4 with 10 teeth (tip 4.8, the standard hob of its module), width 4, the flanks from
// diameter 4 at a pitch of 0.05: each flank's path runs 21 steps past its 30th, where it reaches
// its end depth 0.1, at the same rate.
const std::string kModule04 = smallGearJob(R"(put wsHobGeneration C5 10
put wsHobGeneration C6 0.4
put wsHobGeneration C13 4.8
put wsHobGeneration C19 0.5
put wsHobGeneration C20 0.628318530717959
put wsHobGeneration C21 0.9
put wsHobGeneration C22 0.152
)",
                                           "4", "0.1", "4");
// Module 0.3 with 8 teeth (tip 3), width 3, from diameter 2.6; the flanks at the depth 0.2 all along.
const std::string kModule03 = smallGearJob(R"(put wsHobGeneration C5 8
put wsHobGeneration C6 0.3
put wsHobGeneration C13 3
put wsHobGeneration C19 0.375
put wsHobGeneration C20 0.471238898038469
put wsHobGeneration C21 0.675
put wsHobGeneration C22 0.114
)",
                                           "2.6", "0.2", "3");

const GearWidth kGearWidths[] = {
    // the demo's job has a tip chamfer, whose stroke end is the gear width
    {"empty",
     "",
     {{"put wsMakeProgram J17 \"\"\n",
       {"NCプログラム作成のセルJ17が空欄です。", "セルJ17には正の数値を入力してください。"}}}},
    {"zero",
     "",
     {{"put wsMakeProgram J17 0\n",
       {"NCプログラム作成のセルJ17「0」は正の数値ではありません。", "セルJ17には正の数値を入力してください。"}}}},
    {"negative",
     "",
     {{"put wsMakeProgram J17 -20\n",
       {"NCプログラム作成のセルJ17「-20」は正の数値ではありません。", "セルJ17には正の数値を入力してください。"}}}},
    {"true",
     "",
     {{"put wsMakeProgram J17 =TRUE\n",
       {"NCプログラム作成のセルJ17「TRUE」を数値として読めません。", "セルJ17には数値を入力してください。"}}}},
    // without the tip chamfer and the radial approach, the axial approach's cuts below the face
    // need the width: the left flank's deepest point is its first, at its start depth C22
    {"axial cuts without a width",
     "put wsMakeProgram B9 ―\nput wsMakeProgram B13 ―\n",
     {{"put wsMakeProgram J17 \"\"\n",
       {"NCプログラム作成のセルJ17「」は正の歯幅ではないため、歯側面面取（軸方向アプローチ）のセルC22「1」の端面より奥"
        "の深さが歯幅を超えていないか確かめられません。",
        "セルJ17には正の数値を入力してください。"}}}},
    // the demo's root on a gear 2 wide: the depth D27 takes the full-round tip's centre there, its
    // lowest point 0.5 below (the root's own calculation takes depths up to 2.171, where its section
    // at the root point still cuts the flank beside it no deeper than it may)
    {"demo root depth past the width",
     "put wsMakeProgram J17 2\n" + kRoot,
     {{depth("D27", "2.1", kRoot), pastTheWidth("D27", "2.1", "2", "0以上1.5以下")},
      {depth("D27", "1.5", kRoot), {}},
      {depth("D27", "1.5001", kRoot), pastTheWidth("D27", "1.5001", "2", "0以上1.5以下")}}},
    // the end depth reached at the 30th step goes on to the 51st: 0.2 + (d - 0.2) * 51 / 30 at most 3.9
    {"module 0.4 left end depth",
     kModule04,
     {{depth("C20", "5", kLeft), pastTheWidth("C20", "5", "4", "0以上2.3764以下")},
      {depth("C20", "2.3764", kLeft), {}},
      {depth("C20", "2.3765", kLeft), pastTheWidth("C20", "2.3765", "4", "0以上2.3764以下")}}},
    {"module 0.4 right end depth",
     kModule04,
     {{depth("E20", "5", kRight), pastTheWidth("E20", "5", "4", "0以上2.3764以下")},
      {depth("E20", "2.3764", kRight), {}},
      {depth("E20", "2.3765", kRight), pastTheWidth("E20", "2.3765", "4", "0以上2.3764以下")}}},
    // a start depth sets the path's first point and turns its last the other way: with the end
    // depth 3, one below 1.7143 runs on past the width (d + (3 - d) * 51 / 30 above 3.9)
    {"module 0.4 left start depth",
     kModule04,
     {{"put wsChamferZ C20 3\n" + depth("C22", "5", kLeft), pastTheWidth("C22", "5", "4", "1.7143以上3.9以下")},
      {depth("C22", "3.9", kLeft), {}},
      {depth("C22", "3.9001", kLeft), pastTheWidth("C22", "3.9001", "4", "1.7143以上3.9以下")},
      {depth("C22", "1.7143", kLeft), {}},
      // below it the path's last point is the deepest, which the end depth sets: 1.7142 + (d -
      // 1.7142) * 51 / 30 at most 3.9
      {depth("C22", "1.7142", kLeft), pastTheWidth("C20", "3", "4", "0以上2.9999以下")}}},
    {"module 0.4 right start depth",
     kModule04,
     {{"put wsChamferZ E20 3\n" + depth("E22", "5", kRight), pastTheWidth("E22", "5", "4", "1.7143以上3.9以下")},
      {depth("E22", "3.9", kRight), {}},
      {depth("E22", "3.9001", kRight), pastTheWidth("E22", "3.9001", "4", "1.7143以上3.9以下")}}},
    // both depths at 5: no start depth keeps the run-on within while the end depth is 5, nor an end
    // depth while the path starts at 5
    {"module 0.4 left depths both past the width",
     kModule04,
     {{"put wsChamferZ C20 5\n" + depth("C22", "5", kLeft),
       {"歯側面面取（軸方向アプローチ）のセルC22「5」、C20「5」は、工具が端面から歯幅（NCプログラム作成のセルJ17「"
        "4」）より奥を削ります。",
        "セルC22、C20のいずれかを変更してください。"}},
      {"put wsChamferZ C20 3.9\n" + depth("C22", "3.9", kLeft), {}},
      {depth("C20", "3.9001", kLeft), pastTheWidth("C20", "3.9001", "4", "0以上3.9以下")}}},
    {"module 0.4 root depth",
     kModule04,
     {{depth("D27", "5", kRoot), pastTheWidth("D27", "5", "4", "0以上3.9以下")},
      {depth("D27", "3.9", kRoot), {}},
      {depth("D27", "3.9001", kRoot), pastTheWidth("D27", "3.9001", "4", "0以上3.9以下")}}},
    // the cutter tilted by 10 degrees with a flat tip (width 0.6, corners of radius 0.1): its lowest
    // point, on the lower corner, lies 0.2 sin 10 - 0.1 cos 10 + 0.1 = 0.03625 below the flat's
    // middle (tilted by 30, 0.1134, its body reaches the next tooth: refused by the root's
    // calculation); on a gear 2 wide, as the root's calculation takes depths up to 2.5803 there
    {"module 0.4 root depth with a tilted flat tip",
     kModule04,
     {{"put wsMakeProgram J17 2\nput wsChamferZ D16 10\nput wsChamferZ D33 0.6\n" + depth("D27", "2.5", kRoot),
       pastTheWidth("D27", "2.5", "2", "0以上1.9637以下")},
      {depth("D27", "1.9637", kRoot), {}},
      {depth("D27", "1.9638", kRoot), pastTheWidth("D27", "1.9638", "2", "0以上1.9637以下")}}},
    // tilted the other way, the other corner is the lowest, as far below: the same edge
    {"module 0.4 root depth with a flat tip tilted the other way",
     kModule04,
     {{"put wsMakeProgram J17 2\nput wsChamferZ D16 -10\nput wsChamferZ D33 0.6\n" + depth("D27", "2.5", kRoot),
       pastTheWidth("D27", "2.5", "2", "0以上1.9637以下")},
      {depth("D27", "1.9637", kRoot), {}},
      {depth("D27", "1.9638", kRoot), pastTheWidth("D27", "1.9638", "2", "0以上1.9637以下")}}},
    {"module 0.3 root depth",
     kModule03,
     {{depth("D27", "4", kRoot), pastTheWidth("D27", "4", "3", "0以上2.9以下")},
      {depth("D27", "2.9", kRoot), {}},
      {depth("D27", "2.9001", kRoot), pastTheWidth("D27", "2.9001", "3", "0以上2.9以下")}}},
    // the root path starts at C27 and ends at E27: a root depth of 4.4 is not its deepest point
    {"module 0.4 root start depths",
     kModule04,
     {{"put wsChamferZ C27 5\nput wsChamferZ E27 5\n" + depth("D27", "4.4", kRoot),
       pastTheWidth("C27", "5", "4", "0以上3.9以下")},
      {"put wsChamferZ C27 3.9\n" + depth("D27", "3.9", kRoot), pastTheWidth("E27", "5", "4", "0以上3.9以下")},
      {depth("E27", "3.9", kRoot), {}},
      {depth("E27", "3.9001", kRoot), pastTheWidth("E27", "3.9001", "4", "0以上3.9以下")}}},
};

class ZelworkGearWidth : public ::testing::TestWithParam<GearWidth> {};

// Each try creates the program and outputs it. A refused one shows its box alone and writes
// nothing: the program sheet keeps the program before it, which the output then refuses as made
// from other sheets (no file, no success box); a try that holds writes its program and its file.
TEST_P(ZelworkGearWidth, IsRefusedByItsCellAndTheCreationWritesNothing) {
    const GearWidth& c = GetParam();
    TempFolder dir("gear-width");
    ASSERT_FALSE(dir.path.empty());
    fs::create_directory(dir.path / "out");
    std::string script =
        zel::test::demoScript("# the job saved into the job database") + "print wsMainNcProgram B3:B420\n" + c.setUp;
    bool fileWritten = false;
    for (size_t k = 0; k < c.tries.size(); ++k) {
        const Try& t = c.tries[k];
        // a try that holds writes the file, replacing the one an earlier try wrote
        const std::string output =
            t.refusal.empty() ? std::string("answer-folder out\n") + (fileWritten ? "answer yes\n" : "") : "";
        fileWritten = fileWritten || t.refusal.empty();
        // a refused creation, and the output of the program it left, each end on a refusal
        const std::string refused = t.refusal.empty() ? "" : "expect-refusal\n";
        script += zel::test::markerLines(kMarker + std::to_string(k)) + t.puts +
                  (refused.empty() ? kCreate : zel::test::expectingRefusal(kCreate)) +
                  "print wsMainNcProgram B3:B420\n" + output + refused + kOutput;
    }
    const Outcome run = zel::test::runInFolder(dir.path, script);
    EXPECT_EQ(run.status, 0) << run.out;
    // the program sheet as the demo left it
    const std::vector<std::string> all = zel::test::lines(run.out);
    const auto firstPrint = std::find(all.begin(), all.end(), "O1234(ZELWORK DEMO)");
    ASSERT_NE(firstPrint, all.end());
    std::vector<std::string> program(firstPrint, all.end());
    bool written = false;
    for (size_t k = 0; k < c.tries.size(); ++k) {
        SCOPED_TRACE(c.tries[k].puts);
        const auto from = zel::test::linesAfter(run.out, kMarker + std::to_string(k));
        ASSERT_TRUE(from) << run.out;
        const auto next = std::find(from->begin(), from->end(), kMarker + std::to_string(k + 1));
        const std::vector<std::string> after(from->begin(), next);
        ASSERT_GE(after.size(), 2u);
        const auto successes = std::count_if(after.begin(), after.end(), [](const std::string& line) {
            return line.find("を作成しました。") != std::string::npos;
        });
        if (c.tries[k].refusal.empty()) {
            // no box before the program: the creation wrote it, the output its file
            EXPECT_EQ(after.front(), "O1234(ZELWORK DEMO)");
            EXPECT_EQ(successes, 1);
            program.assign(after.begin(), after.end() - 1);
            written = true;
            continue;
        }
        std::vector<std::string> refusal = c.tries[k].refusal;
        refusal.push_back("処理を中止します。");
        EXPECT_EQ(after.front(), box("", refusal));
        EXPECT_EQ(after.back(), kStaleProgram);
        const std::vector<std::string> printedAfter(after.begin() + 1, after.end() - 1);
        ASSERT_LE(printedAfter.size(), program.size());
        EXPECT_EQ(printedAfter, std::vector<std::string>(program.begin(), program.begin() + std::ssize(printedAfter)));
        EXPECT_EQ(successes, 0);
    }
    EXPECT_EQ(fs::exists(dir.path / "out" / "O1234.txt"), written);
}

INSTANTIATE_TEST_SUITE_P(Values, ZelworkGearWidth, ::testing::ValuesIn(kGearWidths), zel::test::ByCaseName{});

// The tip chamfer's stroke end (#504) is the gear width J17 and the approach P13 together: P13 is
// read within what keeps the stroke end within the digits the controller reads (the demo's width
// 20: 99979.9994), so that the range its refusals quote is written. The quoted end writes #504 as
// -99999.999; the shown digit past it, the stated end and a number past every range are refused by
// P13 with that range.
TEST(ZelworkTipChamferStrokeEnd, TheApproachIsReadWithinWhatTheStrokeEndWrites) {
    TempFolder dir("stroke-end");
    ASSERT_FALSE(dir.path.empty());
    const std::string range = "アプローチ量には0より大きく99979.9994以下の数値を入力してください。";
    const auto refused = [&](const std::string& shown, const std::string& cause) {
        return box("", {"NCプログラム作成のアプローチ量（P13）「" + shown + "」" + cause, range, "処理を中止します。"});
    };
    const std::string forTheStrokeEnd =
        "は高すぎて、NCプログラム作成のセルJ17の歯幅と合わせた#504がNC装置が読める8桁（±99999.999）を超えます。";
    struct Try {
        std::string value, box;
    };
    const Try tries[] = {
        {"99999.999", refused("99999.999", forTheStrokeEnd)},
        {"99979.9995", refused("99979.9995", forTheStrokeEnd)},
        {"1000000000", refused("1000000000", "は0より大きく99979.9994以下の数値ではありません。")},
    };
    std::string script = zel::test::demoScript("call createNcProgram");
    for (size_t k = 0; k < std::size(tries); ++k)
        script += zel::test::markerLines(kMarker + std::to_string(k)) + "put wsMakeProgram P13 " + tries[k].value +
                  "\n" + zel::test::expectingRefusal("call createNcProgram\n");
    script += zel::test::markerLines(kMarker + "written") + "put wsMakeProgram P13 99979.9994\n" +
              "call createNcProgram\nprint wsMainNcProgram B3:B420\n";
    const Outcome run = zel::test::runInFolder(dir.path, script);
    EXPECT_EQ(run.status, 0) << run.out;
    for (size_t k = 0; k < std::size(tries); ++k) {
        SCOPED_TRACE(tries[k].value);
        const auto after = zel::test::linesAfter(run.out, kMarker + std::to_string(k));
        ASSERT_TRUE(after && !after->empty()) << run.out;
        EXPECT_EQ(after->front(), tries[k].box);
    }
    const auto written = zel::test::linesAfter(run.out, kMarker + "written");
    ASSERT_TRUE(written) << run.out;
    EXPECT_NE(std::find(written->begin(), written->end(), "#504=-99999.999(AXIAL STROKE END POSITION)"), written->end())
        << run.out;
    EXPECT_EQ(std::count_if(written->begin(), written->end(),
                            [](const std::string& l) {
                                return l.starts_with("[message]") && l.find("P13") != std::string::npos;
                            }),
              0);
}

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
