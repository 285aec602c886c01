// The axial approach's moves on the demo's own paths, as `zelwork run` plays the user: the demo up
// to its creation button, then the approach P6 and the NC program created. The demo's end mill
// (tip radius 0.5, full-round tip, flank angle 30, height 10) stands upright over the points of
// its tables, its tip's lowest point the tip radius below the point the table holds. At the demo's
// P6 5 every move clears: the turn to the next tooth runs 4.5 above the face (its balls reach
// nothing), and the feed down to the first point and the retract from the last reach no feature
// deeper than those points do. Below 0.5 the tip's arc dips below the face on the turn to the next
// tooth, which sweeps it across the tooth's end: refused by P6 with the least approach that clears
// as the program holds it (three decimals: 0.4995 is #503=0.5).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/zelwork.hpp"

namespace {

using zel::test::Outcome;
using zel::test::TempFolder;

const std::string kMarker = "--after-the-demo--";

// The demo's job up to its creation button, then P6 and the creation; the output lines after the
// demo's part (the message of a refusal, which the script expects where `refused`, or the
// approach's line of the axial section).
std::vector<std::string> createWith(const std::string& approach, bool refused) {
    std::string script = zel::test::demoScript("call createNcProgram") + zel::test::markerLines(kMarker);
    script +=
        "put wsMakeProgram P6 " + approach + "\n" + (refused ? "expect-refusal\n" : "") + "call createNcProgram\n";
    script += "print wsMainNcProgram B34:B34\n";
    TempFolder dir("axial-moves");
    EXPECT_FALSE(dir.path.empty());
    const Outcome run = zel::test::runInFolder(dir.path, script);
    EXPECT_EQ(run.status, 0) << run.out;
    const auto after = zel::test::linesAfter(run.out, kMarker);
    EXPECT_TRUE(after) << run.out;
    return after ? *after : std::vector<std::string>{};
}

std::string refusedBy(const std::string& typed) {
    return "[message] "
           "{\"kind\":\"ok\",\"icon\":\"\",\"title\":\"\",\"lines\":[\"NCプログラム作成のアプローチ量（P6）「" +
           typed +
           "」は低すぎて、次の歯へ回る移動で工具が歯に切り込みます。\",\"アプローチ量には0.4995以上99999."
           "999以下の数値を入"
           "力してください。\",\"処理を中止します。\"],\"answer\":\"ok\"}";
}

TEST(ZelworkAxialApproachMoves, AnApproachBelowTheTipRadiusIsRefusedByItsCellAndItsQuotedEdgeIsWritten) {
    // below the face and the shown digit below the edge: one box each, nothing written
    for (const char* typed : {"-0.3", "0.4994"}) {
        SCOPED_TRACE(typed);
        const std::vector<std::string> out = createWith(typed, true);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out[0], refusedBy(typed));
    }
    for (const auto& [typed, held] : {std::pair{"0.4995", "0.5"}, std::pair{"5", "5.0"}}) {
        SCOPED_TRACE(typed);
        const std::vector<std::string> out = createWith(typed, false);
        ASSERT_EQ(out.size(), 1u) << ::testing::PrintToString(out);
        EXPECT_EQ(out[0], std::string("#503=") + held + "(AXIAL APPROACH START POSITION)");
    }
}

// The approach at the ends of what the program writes: beyond ±99999.999 (8 digits with three
// decimals) refused by its cell with the range it holds, before any move is judged; at the lowest
// value it holds, refused as any approach below the edge, with the same edge.
TEST(ZelworkAxialApproachMoves, AnApproachAtTheEndsOfItsDomainIsRefusedByItsCell) {
    const std::string range = "アプローチ量には-99999.999以上99999.999以下の数値を入力してください。";
    for (const char* typed : {"1000000000", "-1000000000", "100000"}) {
        SCOPED_TRACE(typed);
        const std::vector<std::string> out = createWith(typed, true);
        ASSERT_FALSE(out.empty());
        EXPECT_NE(out[0].find("NCプログラム作成のアプローチ量（P6）「" + std::string(typed) + "」"), std::string::npos)
            << out[0];
        EXPECT_NE(out[0].find("\"" + range + "\""), std::string::npos) << out[0];
    }
    const std::vector<std::string> lowest = createWith("-99999.999", true);
    ASSERT_FALSE(lowest.empty());
    EXPECT_NE(lowest[0].find("NCプログラム作成のアプローチ量（P6）「-99999.999」は低すぎて、"), std::string::npos)
        << lowest[0];
    EXPECT_NE(lowest[0].find("アプローチ量には0.4995以上99999.999以下の数値を入力してください。"), std::string::npos)
        << lowest[0];
    const std::vector<std::string> highest = createWith("99999.999", false);
    ASSERT_EQ(highest.size(), 1u) << ::testing::PrintToString(highest);
    EXPECT_EQ(highest[0], "#503=99999.999(AXIAL APPROACH START POSITION)");
}

}  // namespace
