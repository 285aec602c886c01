// The axial approach's moves on the demo's own paths, as `zelwork run` plays the user: the demo up
// to its creation button, then the approach P6 and the NC program created. The demo's end mill
// (tip radius 0.5, full-round tip, flank angle 30, height 10) stands upright over the points of
// its tables, its tip's lowest point the tip radius below the point the table holds. At the demo's
// P6 5 every move clears: the turn to the next tooth runs 4.5 above the face (its balls reach
// nothing), and the feed down to the first point and the retract from the last reach no feature
// deeper than those points do. Below 0.5 the tip's arc dips below the face on the turn to the next
// tooth, which sweeps it across the tooth's end: refused by P6 with the least approach that clears
// as the program holds it (three decimals: 0.4995 is #503=0.5). The approaches of the other steps
// whose moves are judged (P9, P11, P13) quote their ranges as P6 does (a table below).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/zelwork.hpp"

namespace {

using zel::test::Outcome;
using zel::test::TempFolder;

const std::string kMarker = "--after-the-demo--";

// Plays a script that starts with the demo's part and the marker in a folder of its own; the output
// lines after the marker. Every step ends as the script expects (exit status 0).
std::vector<std::string> playedAfterTheDemo(const std::string& script, const std::string& folder) {
    TempFolder dir(folder);
    EXPECT_FALSE(dir.path.empty());
    const Outcome run = zel::test::runInFolder(dir.path, script);
    EXPECT_EQ(run.status, 0) << run.out;
    const auto after = zel::test::linesAfter(run.out, kMarker);
    EXPECT_TRUE(after) << run.out;
    return after ? *after : std::vector<std::string>{};
}

// The demo's job up to its creation button, then P6 and the creation; the output lines after the
// demo's part (the message of a refusal, which the script expects where `refused`, or the
// approach's line of the axial section).
std::vector<std::string> createWith(const std::string& approach, bool refused) {
    std::string script = zel::test::demoScript("call createNcProgram") + zel::test::markerLines(kMarker);
    script +=
        "put wsMakeProgram P6 " + approach + "\n" + (refused ? "expect-refusal\n" : "") + "call createNcProgram\n";
    script += "print wsMainNcProgram B34:B34\n";
    return playedAfterTheDemo(script, "axial-moves");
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

// The approaches of the demo's steps as a table: each cell's value typed outside what it holds (beyond
// the program's digits either way, a text, a value refused by its moves) is refused with the
// part of its range that computes around it, whose shown ends are written and whose next shown
// digits past them are refused. The lower end is the least approach from which every move of the
// step clears the gear as the program holds it (the axial cutter's 0.4995 and the ball's 0.9995,
// #503=0.5 and 1.0), and for the radial approach the Z of its path's first point (3), which its
// section moves down to (below it the approach is refused by its cell all the same, whichever of the
// flanks' steps it falls below); the upper end is the most the program writes. The steps' lines
// #503 of the demo's program: the axial approach's row 34, the radial approach's left flank's 190,
// the ball deburring's 296 (297 for its left flank's step of its own), the tip chamfer's 373. The
// tip chamfer's approach lies above 0 (its shown end, which is not held) and its stroke end within
// the program's digits with the gear width 20; every move clears from the least approach up. Where
// a cell sets two steps (the radial approach's flanks, the ball deburring's on two tools), its
// range is where both compute.
struct ApproachRange {
    const char* cell;
    const char* programRow;
    std::string range;                                      // as the request quotes it
    std::vector<std::string> outside;                       // refused with the range
    std::vector<std::pair<std::string, std::string>> ends;  // typed, the step's #503 as written
    std::vector<std::pair<std::string, std::string>> past;  // typed, the refusal's cause (empty: outside)
    std::vector<std::pair<std::string, std::string>> demoLines =
        {};  // lines of the demo's script, and the lines instead
};

// The demo up to its creation button, then for each typed value of a cell the creation: the output
// after the demo's part, one line a creation (its refusal's box, or the step's #503 line).
std::vector<std::string> createEach(const ApproachRange& c, const std::vector<std::pair<std::string, bool>>& typed) {
    std::string script = zel::test::demoScript("call createNcProgram");
    for (const auto& [line, instead] : c.demoLines) {
        const size_t at = script.find("\n" + line + "\n");
        EXPECT_NE(at, std::string::npos) << line;
        if (at != std::string::npos) script.replace(at + 1, line.size(), instead);
    }
    script += zel::test::markerLines(kMarker);
    for (const auto& [value, refused] : typed) {
        script += "select wsMakeProgram\nput wsMakeProgram " + std::string(c.cell) + " " + value + "\n";
        script += refused ? "expect-refusal\ncall createNcProgram\n"
                          : "call createNcProgram\nprint wsMainNcProgram " + std::string(c.programRow) + "\n";
    }
    return playedAfterTheDemo(script, "approach-ranges");
}

std::string box(const std::vector<std::string>& lines) {
    std::string out = "[message] {\"kind\":\"ok\",\"icon\":\"\",\"title\":\"\",\"lines\":[";
    for (const std::string& l : lines) out += "\"" + l + "\",";
    return out + "\"処理を中止します。\"],\"answer\":\"ok\"}";
}

TEST(ZelworkAxialApproachMoves, EachApproachQuotesThePartOfItsRangeThatComputes) {
    const std::string tooth = "は低すぎて、次の歯へ回る移動で工具が歯に切り込みます。";
    const std::string firstPoint = "は低すぎて、最初の経路点へ近づく移動で工具が歯に切り込みます。";
    const std::string belowFirstPoint = "は「歯側面面取（径方向アプローチ）」で入力したアプローチ座標より小さいです。";
    const ApproachRange cases[] = {
        {"P6",
         "B34:B34",
         "0.4995以上99999.999以下",
         {"-1000000000", "1000000000", "-100000", "2O"},
         {{"0.4995", "0.5"}, {"99999.999", "99999.999"}},
         {{"0.4994", tooth}, {"-99999.999", firstPoint}, {"100000", ""}}},
        {"P9",
         "B190:B190",
         "3以上99999.999以下",
         {"-1000000000", "1000000000", "-100000", "2O"},
         {{"3", "3.0"}, {"99999.999", "99999.999"}},
         {{"2.9999", belowFirstPoint}, {"100000", ""}}},
        // the right flank's approach starting at 4 (D19): P9 sets both flanks' steps, and its range
        // starts where both compute
        {"P9",
         "B190:B190",
         "4以上99999.999以下",
         {"1000000000", "-1000000000"},
         {{"4", "4.0"}},
         {{"3.9999", belowFirstPoint}, {"2.9999", belowFirstPoint}},
         {{"put wsChamferX D19 3", "put wsChamferX D19 4"}}},
        {"P11",
         "B296:B296",
         "0.9995以上99999.999以下",
         {"-1000000000", "1000000000", "0", "-5", "2O"},
         {{"0.9995", "1.0"}, {"99999.999", "99999.999"}},
         {{"0.9994", tooth}, {"100000", ""}}},
        // the right flank's ball of radius 1.5 (D25) on a tool of its own (T6): P11 sets both flanks'
        // steps, and the left flank's own edge 0.9995 lies below where the right one computes
        {"P11",
         "B297:B297",
         "1.4995以上99999.999以下",
         {"1000000000"},
         {{"1.4995", "1.5"}},
         {{"1.4994", tooth}, {"0.9995", tooth}, {"0.5", tooth}},
         {{"put wsChamferB D25 1", "put wsChamferB D25 1.5"},
          {"put wsMakeProgram I12 T4", "put wsMakeProgram I12 T6"},
          {"put wsMakeProgram L12 EM-T4", "put wsMakeProgram L12 EM-T6"}}},
        {"P13",
         "B373:B373",
         "0より大きく99979.9994以下",
         {"-1000000000", "1000000000", "2O"},
         {{"0.0001", "0.0"}, {"99979.9994", "99979.999"}},
         {{"0", ""},
          {"99979.9995",
           "は高すぎて、NCプログラム作成のセルJ17の歯幅と合わせた#504がNC装置が読める8桁（±99999.999）を超えま"
           "す。"}}},
    };
    for (const ApproachRange& c : cases) {
        SCOPED_TRACE(c.cell);
        std::vector<std::pair<std::string, bool>> typed;
        for (const std::string& v : c.outside) typed.emplace_back(v, true);
        for (const auto& e : c.ends) typed.emplace_back(e.first, false);
        for (const auto& p : c.past) typed.emplace_back(p.first, true);
        const std::vector<std::string> out = createEach(c, typed);
        ASSERT_EQ(out.size(), typed.size()) << ::testing::PrintToString(out);
        const std::string subject = "NCプログラム作成のアプローチ量（" + std::string(c.cell) + "）「";
        const std::string request = "アプローチ量には" + c.range + "の数値を入力してください。";
        const auto outsideBox = [&](const std::string& v) {
            const std::string cause =
                v == "2O" ? "を数値として読めません。" : "は" + c.range + "の数値ではありません。";
            return box({subject + v + "」" + cause, request});
        };
        size_t k = 0;
        for (const std::string& v : c.outside) EXPECT_EQ(out[k++], outsideBox(v)) << v;
        for (const auto& [v, held] : c.ends)
            EXPECT_EQ(out[k++], "#503=" + held + "(AXIAL APPROACH START POSITION)") << v;
        for (const auto& [v, cause] : c.past) {
            if (cause.empty())
                EXPECT_EQ(out[k++], outsideBox(v)) << v;
            else
                EXPECT_EQ(out[k++], box({subject + v + "」" + cause, request})) << v;
        }
    }
}

}  // namespace
