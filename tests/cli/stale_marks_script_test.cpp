// The done marks as `zelwork run` plays the user: the demo's job calculated and its NC program
// made, then an input typed again. A ball-deburring input empties that flank's mark alone and the
// NC creation refuses the uncalculated process until its button calculates it again; a new
// number of teeth empties every mark and the creation refuses; a changed hob value makes the ball
// deburring refuse the profile rolled before it until the hob generation runs again. A saved job loaded back still
// empties every mark.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/zelwork.hpp"

namespace {

using zel::test::demoScript;
using zel::test::lines;
using zel::test::Outcome;
using zel::test::TempFolder;
using zel::test::zelwork;

namespace fs = std::filesystem;

// The line that marks where the demo's part of a script ends.
const std::string kMarker = "--after-the-demo--";
const std::string kMarkerLines = zel::test::markerLines(kMarker);

// Runs a script in a folder of its own (the workbook's folder, where the demo's databases and
// NC file are made); its output lines after the marker's.
std::vector<std::string> runFromMarker(const std::string& script) {
    TempFolder dir("marks");
    EXPECT_FALSE(dir.path.empty());
    const Outcome run = zel::test::runInFolder(dir.path, script);
    EXPECT_EQ(run.status, 0) << run.out;
    const auto after = zel::test::linesAfter(run.out, kMarker);
    if (!after) ADD_FAILURE() << "no marker in\n" << run.out;
    return after.value_or(std::vector<std::string>{});
}

std::string refusal(const std::string& process) {
    return "[message] {\"kind\":\"ok\",\"icon\":\"\",\"title\":\"\",\"lines\":[\"「" + process +
           "」に計算されていない工程があります。\",\"計算してから、再度NCプログラムの作成を行ってください。\","
           "\"処理を中止します。\"],"
           "\"answer\":\"ok\"}";
}

const std::string kDone = "済";

TEST(ZelworkStaleMarks, ATypedInputLeavesItsProcessesUncalculatedAndTheNcCreationRefusesThem) {
    const std::string demo = demoScript("# the job saved into the job database");
    const std::vector<std::string> out = runFromMarker(demo + kMarkerLines +
                                                       "type wsChamferB D21 0.5\n"
                                                       "print wsMakeProgram H6:H13\n"
                                                       "select wsMakeProgram\n"
                                                       "expect-refusal\n"
                                                       "call createNcProgram\n"
                                                       "call goToMenu\n"
                                                       "call goToChamferB\n"
                                                       "call calcChamferB_R\n"
                                                       "print wsMakeProgram H12\n"
                                                       "type wsHobGeneration C5 21\n"
                                                       "print wsMakeProgram H6:H13\n"
                                                       "select wsMakeProgram\n"
                                                       "expect-refusal\n"
                                                       "call createNcProgram\n"
                                                       "type wsHobGeneration C5 20\n"
                                                       "type wsHobGeneration C22 0.7\n"
                                                       "call goToMenu\n"
                                                       "call goToChamferB\n"
                                                       "expect-refusal\n"
                                                       "call calcChamferB_L\n"
                                                       "print wsMakeProgram H11\n"
                                                       "select wsHobGeneration\n"
                                                       "call runHobGeneration\n"
                                                       "call goToMenu\n"
                                                       "call goToChamferB\n"
                                                       "call calcChamferB_L\n"
                                                       "print wsMakeProgram H11\n");
    ASSERT_GE(out.size(), 21u);
    // the right flank's pitch typed: H12 alone emptied, and the creation stops at the ball deburring
    EXPECT_EQ(std::vector<std::string>(out.begin(), out.begin() + 8),
              (std::vector<std::string>{kDone, kDone, kDone, kDone, kDone, kDone, "", kDone}));
    EXPECT_EQ(out[8], refusal("ボールエンドミルバリ取り"));
    // its button calculates it again
    EXPECT_EQ(out[9], kDone);
    // 21 teeth: every mark emptied, and the creation refuses the first process it checks
    EXPECT_EQ(std::vector<std::string>(out.begin() + 10, out.begin() + 18), std::vector<std::string>(8, ""));
    EXPECT_EQ(out[18], refusal("歯側面面取（軸方向アプローチ）"));
    for (const std::string& line : out) EXPECT_EQ(line.find("を作成しました"), std::string::npos) << line;
    // 20 teeth again and a hob tip radius a little smaller: the ball deburring refuses the profile
    // rolled for 0.76, with the critical icon, and stays uncalculated until the hob generation has
    // run again
    const std::string stale =
        "[message] "
        "{\"kind\":\"ok\",\"icon\":\"critical\",\"title\":\"\",\"lines\":[\"ホブ創成図の歯形が現在の歯車・ホブ諸元で"
        "計算されていません。\",\"先にホブ創成図で歯形を再計算してください。\",\"処理を中止します。\"],\"answer\":"
        "\"ok\"}";
    EXPECT_EQ(out[out.size() - 3], stale);
    EXPECT_EQ(out[out.size() - 2], "");
    EXPECT_EQ(out.back(), kDone);
}

// The demo's job saved, its number of teeth put into the cell with events off (so that the marks
// are still there) and the saved job loaded back: the load empties every mark, as it always has.
TEST(ZelworkStaleMarks, ALoadedJobStillStartsUncalculated) {
    std::string demo = demoScript();
    const std::string typed = "type wsHobGeneration C5 21\n";
    const size_t at = demo.find(typed);
    ASSERT_NE(at, std::string::npos);
    demo.replace(at, typed.size(), "put wsHobGeneration C5 21\n" + kMarkerLines + "print wsMakeProgram H6:H13\n");
    const std::vector<std::string> out = runFromMarker(demo + "print wsMakeProgram H6:H13\n");
    ASSERT_GE(out.size(), 17u);
    EXPECT_EQ(std::vector<std::string>(out.begin(), out.begin() + 8), std::vector<std::string>(8, kDone));
    EXPECT_EQ(out[out.size() - 9], "20");  // the demo's print of C5 after the load
    EXPECT_EQ(std::vector<std::string>(out.end() - 8, out.end()), std::vector<std::string>(8, ""));
}

}  // namespace
