// The radial approach's approach below the end face on the demo's own paths, as `zelwork run`
// plays the user: the approach's start 0.8 below the face, both flanks calculated again, the
// approach P9 -0.8 and the NC program created. Where the approach starts on the circle of the
// first point (no X offset) every move of the section clears the gear and the program holds
// #503=-0.8; with the demo's X offset of 1.5 the approach itself would run through the tooth, and
// the calculation refuses its start Z by its cell before any program is made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/zelwork.hpp"

namespace {

using zel::test::Outcome;
using zel::test::TempFolder;

const std::string kMarker = "--after-the-demo--";

// The demo's job up to its creation button, the radial approach's cells changed and both flanks
// calculated again, then P9 and the creation; the output lines after the demo's part. A refusal
// ends the run there (exit status 1).
std::vector<std::string> createWith(const std::string& xOffset, int status) {
    std::string script = zel::test::demoScript("call createNcProgram") + zel::test::markerLines(kMarker);
    for (const char* column : {"C", "D"}) {
        script += std::string("put wsChamferX ") + column + "19 -0.8\n";
        script += std::string("put wsChamferX ") + column + "20 " + xOffset + "\n";
    }
    script += "call goToMenu\ncall goToChamferX\ncall calcChamferX_L\n";
    script += "call goToMenu\ncall goToChamferX\ncall calcChamferX_R\n";
    script += "call goToMenu\ncall goToMakeProgram\nput wsMakeProgram P9 -0.8\ncall createNcProgram\n";
    script += "print wsMainNcProgram B190:B190\n";
    TempFolder dir("radial-moves");
    EXPECT_FALSE(dir.path.empty());
    const Outcome run = zel::test::runInFolder(dir.path, script);
    EXPECT_EQ(run.status, status) << run.out;
    const auto after = zel::test::linesAfter(run.out, kMarker);
    EXPECT_TRUE(after) << run.out;
    return after ? *after : std::vector<std::string>{};
}

TEST(ZelworkRadialApproachMoves, ANegativeApproachWhoseMovesClearTheGearIsWritten) {
    const std::vector<std::string> out = createWith("0", 0);
    // no box: the program of the demo's five steps with the radial approach at -0.8
    ASSERT_EQ(out.size(), 1u) << ::testing::PrintToString(out);
    EXPECT_EQ(out[0], "#503=-0.8(AXIAL APPROACH START POSITION)");
}

TEST(ZelworkRadialApproachMoves, AnApproachStartThatRunsThroughTheToothIsRefusedByItsCell) {
    const std::vector<std::string> out = createWith("1.5", 1);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(
        out[0],
        "[message] {\"kind\":\"ok\",\"icon\":\"\",\"title\":\"\",\"lines\":[\"歯側面面取（径方向アプローチ）のセルC19"
        "「-0.8」は低すぎて、アプローチで工具が歯に切り込みます。\",\"セルC19には2.2379以上の数値を入力してください。"
        "\",\"計算を中止します。\"],\"answer\":\"ok\"}");
}

}  // namespace
