// The moves a section adds around its path rows, as the machine runs them (the way to the first
// path point, the retract, the turn to the next tooth, the move from one table to the next), and
// their judgement against the gear before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/runtime.hpp"
#include "nc/nc_fixture.hpp"
#include "nc/nc_process_geometry.hpp"
#include "nc/nc_section_moves.hpp"

namespace {

namespace moves = zel::nc::SectionMoves;
namespace path = zel::nc::NcProcessGeometry;
using zel::core::Variant;
using zel::core::VariantArray;
using zel::test::kStop;
using zel::test::NcProgramTest;
using Kind = moves::MoveKind;
using Lines = std::vector<std::string>;

// A path row: C, the table's Y (the turned X), X (the turned Y), Z (none: a positioning row), side.
struct Row {
    double c, y, x;
    bool cutting;
    double z;
    const char* side;
};

VariantArray pathOf(const std::vector<Row>& rows) {
    VariantArray p(1, static_cast<int32_t>(rows.size()), 1, path::kPathColumns);
    for (int32_t j = 1; j <= static_cast<int32_t>(rows.size()); ++j) {
        const Row& r = rows[size_t(j - 1)];
        p(j, path::kPathC) = Variant(r.c);
        p(j, path::kPathY) = Variant(r.y);
        p(j, path::kPathX) = Variant(r.x);
        p(j, path::kPathZ) = r.cutting ? Variant(r.z) : Variant::longValue(path::kNoCuttingDepth);
        p(j, path::kPathMove) = Variant(static_cast<int16_t>(r.cutting ? path::kCutting : path::kPositioning));
        p(j, path::kPathSide) = Variant(std::string(r.side));
    }
    return p;
}

// What the tests compare of a move: its kind, its row, the points its ends stand over and where it
// goes (C, the table's Y, X, Z).
struct Laid {
    Kind kind;
    int32_t row, fromPoint, toPoint;
    double c, y, x, z;
    bool operator==(const Laid&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Laid& m) {
    return o << "{" << int(m.kind) << " row " << m.row << " over " << m.fromPoint << "/" << m.toPoint << " to " << m.c
             << " " << m.y << " " << m.x << " " << m.z << "}";
}
std::vector<Laid> laid(const std::vector<moves::Move>& ms) {
    std::vector<Laid> out;
    for (const moves::Move& m : ms)
        out.push_back({m.kind, m.row, m.fromPoint, m.toPoint, m.to.c, m.to.x, m.to.y, m.to.z});
    return out;
}

// The radial approach's tooth: the X line outside the gear (already there), Y and C, X to the
// outside diameter, the feed in X, the feed down to the first point, the cut, the X line out, the
// retract. The tooth before left the tool at the X line over its last point, a pitch back.
TEST(SectionMovesLaying, TheRadialApproachsToothRunsAsItsBlocksAreWritten) {
    const VariantArray p = pathOf({{10, 1.5, 20, false, 0, "L"},
                                   {10, 1.5, 20, true, -0.8, "L"},
                                   {9, 1.6, 19.5, true, -0.9, "L"},
                                   {8, 1.7, 19, true, -1, "L"}});
    moves::LoopValues v;
    v.firstRow = zel::nc::NcProgramWriter::kRadialFirstPoint;
    v.outsideXAround = true;
    v.adjustRadialX = 27;
    v.outsideX = 22;
    v.approach = 3;
    v.indexTurn = 18;
    const std::vector<moves::Move> m = moves::layToothMoves(p, v);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.front().from.c, -10);  // the last point's C a pitch back
    EXPECT_EQ(m.front().from.x, 1.7);
    EXPECT_EQ(m.front().from.y, 27);
    EXPECT_EQ(m.front().from.z, 3);
    EXPECT_EQ(laid(m), (std::vector<Laid>{{Kind::ToothTurn, 1, 0, 0, 10, 1.5, 27, 3},
                                          {Kind::FirstPoint, 1, 0, 0, 10, 1.5, 22, 3},
                                          {Kind::FirstPoint, 1, 0, 2, 10, 1.5, 20, 3},
                                          {Kind::EnterCut, 2, 2, 2, 10, 1.5, 20, -0.8},
                                          {Kind::Cut, 3, 2, 3, 9, 1.6, 19.5, -0.9},
                                          {Kind::Cut, 4, 3, 4, 8, 1.7, 19, -1},
                                          {Kind::OutsideX, 4, 4, 0, 8, 1.7, 27, -1},
                                          {Kind::LeaveCut, 4, 0, 0, 8, 1.7, 27, 3}}));
}

// A path of two tables joined by connecting rows, each row one rapid block: the retract over the
// first table's last point, the move to the second at the approach start position, the feed down
// to it; a word that moves by less than a micron is not written, so the feed down keeps the X the
// row before left, over the point all the same. A rotary sign "－" turns the tooth before the
// other way.
TEST(SectionMovesLaying, AJoinedPathLeavesOneTableAndFeedsDownToTheNext) {
    const VariantArray p = pathOf({{5, -1, 20, false, 0, "L"},
                                   {5, -1, 20, true, 0.5, "L"},
                                   {4, -1, 20.5, true, 0.4, "L"},
                                   {4, -1, 20.5, false, 0, "L"},
                                   {-5, 1, 20, false, 0, "R"},
                                   {-5, 1, 20.0000004, true, 0.5, "R"},
                                   {-4, 1, 20.5, true, 0.4, "R"}});
    moves::LoopValues v;
    v.firstRow = zel::nc::NcProgramWriter::kRapidFirstPoint;
    v.approach = 5;
    v.indexTurn = -18;
    const std::vector<moves::Move> m = moves::layToothMoves(p, v);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.front().from.c, 14);  // -4 + 18
    EXPECT_EQ(laid(m), (std::vector<Laid>{{Kind::ToothTurn, 1, 7, 2, 5, -1, 20, 5},
                                          {Kind::EnterCut, 2, 2, 2, 5, -1, 20, 0.5},
                                          {Kind::Cut, 3, 2, 3, 4, -1, 20.5, 0.4},
                                          {Kind::LeaveCut, 4, 3, 3, 4, -1, 20.5, 5},
                                          {Kind::NextTable, 5, 3, 6, -5, 1, 20, 5},
                                          {Kind::EnterCut, 6, 6, 6, -5, 1, 20, 0.5},
                                          {Kind::Cut, 7, 6, 7, -4, 1, 20.5, 0.4},
                                          {Kind::LeaveCut, 7, 7, 7, -4, 1, 20.5, 5}}));
}

// The radial approach of the left flank whose first point (where the demo's path starts, a little
// outside the flank) lies 0.8 below the end face, with the ball of radius 0.5 of the NC fixture:
// at the approach -0.8 the block "X[#501]" brings the ball over the tooth's tip below the face.
class SectionMovesRadial : public NcProgramTest {
protected:
    void SetUp() override {
        NcProgramTest::SetUp();
        put(9, "B", text("○"));
        machined(10, false);
        put(17, "M", num(5));
        put(17, "J", num(20));
        auto& x = sheet("wsChamferX");
        x.put("C19", num(-0.8));
        x.put("C23", num(-0.9));
        x.put("C22", num(-1));
        auto& t = sheet("wsChamferXCoordinates");
        t.put("B5", num(30));
        const double rows[][4] = {
            {12.341, 1.658, 18.974, -0.8}, {11.091, 1.995, 18.942, -0.9}, {9.841, 2.33, 18.903, -1}};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k) t.put(std::string(1, char('B' + k)) + std::to_string(8 + r), num(rows[r][k]));
        earlier = programLines();
    }
    void createWith(double approach) {
        host->dialogs.shown.clear();
        put(9, "P", num(approach));
        create();
    }
    Lines earlier;
};

std::string approachTooLow(const std::string& typed, const std::string& least) {
    return "NCプログラム作成のアプローチ量（P9）「" + typed +
           "」は低すぎて、最初の経路点へ近づく移動で工具が歯に切り込みます。\r\nアプローチ量には" + least +
           "以上99999.999以下の数値を入力してください。\r\n" + std::string(kStop);
}

// Refused by the approach with the approaches that clear every move, one box, nothing written (the
// earlier program stays); the quoted edge is written, a shown digit below it refused the same way.
// The approach is judged as the program holds it (#503 with three decimals): 0.4945 is 0.495 there,
// 0.4944 is 0.494.
TEST_F(SectionMovesRadial, AnApproachWhoseRapidCutsTheTipIsRefusedAndItsQuotedEdgeIsWritten) {
    const std::string least = "0.4945";
    for (const double typed : {-0.8, 0.4944}) {
        SCOPED_TRACE(typed);
        createWith(typed);
        EXPECT_EQ(prompts(), Lines{approachTooLow(zel::core::toText(Variant(typed)), least)});
        EXPECT_EQ(programLines(), earlier);
        EXPECT_FALSE(mainSheetShown());
        EXPECT_EQ(zel::core::lastEntryError().number, 0);  // a message, not the error trap
    }
    createWith(0.4945);
    EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
    const Lines written = programLines();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), "M30");
    EXPECT_NE(std::find(written.begin(), written.end(), "#503=0.495(AXIAL APPROACH START POSITION)"), written.end());
}

// A back-face step is judged on the face it machines (the table's frame, whatever the program's
// signs and the gear width turn it to): the same refusal by the same approach, which the program
// then writes with the Z sign swapped and the width beyond it.
TEST_F(SectionMovesRadial, TheBackFaceStepIsJudgedOnTheFaceItMachines) {
    endFace("裏側（Z-側）端面");
    createWith(-0.8);
    EXPECT_EQ(prompts(), Lines{approachTooLow("-0.8", "0.4945")});
    EXPECT_EQ(programLines(), earlier);
    createWith(0.4945);
    EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
    const Lines written = programLines();
    EXPECT_NE(std::find(written.begin(), written.end(), "#503=[-0.495-#504](AXIAL APPROACH START POSITION)"),
              written.end());
}

// Above the face by more than the ball's radius every move clears; the section's own check of an
// approach below the first path point keeps its message.
TEST_F(SectionMovesRadial, AnApproachAboveTheFaceIsWrittenAndOneBelowTheFirstPointKeepsTheSectionsMessage) {
    createWith(3);
    EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
    EXPECT_EQ(programLines().back(), "M30");
    createWith(-0.9);
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].find("アプローチ座標より小さいです。"), std::string::npos) << prompts()[0];
}

// A path whose last point stands in the middle of the space 1 below the face, the table turned by 60°:
// the X line outside the gear after it runs the ball through the next tooth, at any approach and
// with any ball (the point's own line crosses the tooth). Refused by the nose radius and the cells
// that place the last point (the end Z, depth and C offset of the flank's column) together, one box,
// nothing written.
TEST_F(NcProgramTest, AMoveNoApproachClearsIsRefusedByTheBallAndThePathsCells) {
    put(9, "B", text("○"));
    machined(10, false);
    put(17, "J", num(20));
    put(9, "P", num(3));
    auto& x = sheet("wsChamferX");
    x.put("C19", num(3));
    x.put("C23", num(0));
    x.put("C22", num(-1));
    x.put("C24", num(0.1));
    x.put("C26", num(1));
    auto& t = sheet("wsChamferXCoordinates");
    t.put("B5", num(30));
    const double z[] = {3, 0, -1};
    for (int r = 0; r < 3; ++r) {
        const std::string row = std::to_string(8 + r);
        t.put("B" + row, num(60));
        t.put("C" + row, num(16.368));
        t.put("D" + row, num(9.45));
        t.put("E" + row, num(z[r]));
    }
    const Lines earlier = programLines();
    create();
    EXPECT_EQ(prompts(),
              Lines{"歯側面面取（径方向アプローチ）のセルC31「0.5」、C22「-1」、C24「0.1」、C26「1」は、どのアプロ"
                    "ーチ量でも経路の最後の点から離れる移動で工具が歯に切り込みます。\r\nセルC31、C22、C24、C26"
                    "のいずれかを変更してください。\r\n" +
                    std::string(kStop)});
    EXPECT_EQ(programLines(), earlier);
    EXPECT_FALSE(mainSheetShown());
}

// The radial approach's left flank on a 20° helical gear (RH), its table's points 2 mm below the
// face, 0.3 off the flank on the face's section as the calculation lays them: the feed down onto
// the first point passes the face, where a ball of R 1.6 reaches below the root circle (1.58 below
// its centre) beyond what it reaches at the point, on the section the helix turns 2 mm down. No
// approach mends it: refused by the nose radius C31 with the largest ball with which every move
// clears, the table as it stands; that ball is written, the next shown digit refused the same way.
// (The flank the path machines is judged on the face's section, as the calculation judges it: the
// table's points set its depth there.)
TEST_F(NcProgramTest, AMoveNoApproachClearsButASmallerBallDoesIsRefusedByTheNoseRadius) {
    put(9, "B", text("○"));
    machined(10, false);
    put(17, "J", num(20));
    put(9, "P", num(3));
    sheet("wsHobGeneration").put("C8", num(20));
    sheet("wsMakeProgram").put("E15", text("RH"));
    sheet("wsMakeProgram").put("F15", num(-367.4));
    auto& x = sheet("wsChamferX");
    for (const char* cell : {"C19", "C23", "C22"}) x.put(cell, num(-2));
    auto& t = sheet("wsChamferXCoordinates");
    t.put("B5", num(30));
    const double rows[][4] = {{0, -1.009, 20.34, -2}, {0, -1.109, 20.653, -2}, {0, -1.226, 20.96, -2}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k) t.put(std::string(1, char('B' + k)) + std::to_string(8 + r), num(rows[r][k]));
    const Lines earlier = programLines();
    const auto createWith = [&](double radius) {
        host->dialogs.shown.clear();
        x.put("C31", num(radius));
        create();
        return prompts();
    };
    EXPECT_EQ(createWith(1.6),
              Lines{"歯側面面取（径方向アプローチ）のセルC31「1.6」は大きすぎて、最初の経路点へ近づく移動で"
                    "工具が歯に切り込みます。\r\nセルC31には0より大きく1.5914以下の数値を入力してください。"
                    "\r\n" +
                    std::string(kStop)});
    EXPECT_EQ(programLines(), earlier);
    const Lines next = createWith(1.5915);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].rfind("歯側面面取（径方向アプローチ）のセルC31「1.5915」は大きすぎて", 0), 0u) << next[0];
    EXPECT_TRUE(createWith(1.5914).empty()) << ::testing::PrintToString(prompts());
    EXPECT_EQ(programLines().back(), "M30");
    EXPECT_TRUE(createWith(0.5).empty()) << ::testing::PrintToString(prompts());
}

// The ball deburring of the left flank along its edge, the ball (radius 1 in the NC fixture) 0.5
// above the face: below the ball's radius above the face, the turn to the next tooth sweeps the
// ball across the tips. Refused by the approach of its row (P11) with the least that clears, as the
// program holds it: 0.9995 is 1.0 there, and is written.
TEST_F(NcProgramTest, ABallDeburringApproachThatSweepsTheTipsIsRefusedByItsApproach) {
    put(11, "B", text("○"));
    machined(12, false);
    auto& t = sheet("wsChamferBCoordinates");
    t.put("B5", num(0));
    const double rows[][4] = {
        {32.211, 10.136, 18.794, 0.5}, {30.687, 9.636, 18.794, 0.5}, {29.162, 9.136, 18.794, 0.5}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k) t.put(std::string(1, char('B' + k)) + std::to_string(8 + r), num(rows[r][k]));
    const Lines earlier = programLines();
    for (const char* typed : {"0.3", "0.9994"}) {
        SCOPED_TRACE(typed);
        host->dialogs.shown.clear();
        put(11, "P", num(std::stod(typed)));
        create();
        EXPECT_EQ(prompts(), Lines{"NCプログラム作成のアプローチ量（P11）「" + std::string(typed) +
                                   "」は低すぎて、次の歯へ回る移動で工具が歯に切り込みます。\r\nアプローチ量には0.9995"
                                   "以上99999.999以下の数値を入力してください。\r\n" +
                                   std::string(kStop)});
        EXPECT_EQ(programLines(), earlier);
    }
    host->dialogs.shown.clear();
    put(11, "P", num(0.9995));
    create();
    EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
    const Lines written = programLines();
    EXPECT_NE(std::find(written.begin(), written.end(), "#503=1.0(AXIAL APPROACH START POSITION)"), written.end());
}

}  // namespace

namespace {

// Where no approach clears a move of a step that names no cells of its own, the cells of the step's
// tool are refused together, as many as its list holds: each cell once with its value, none past the
// list's end (a list of three is no cutter's four).
TEST_F(NcProgramTest, WhereNoApproachClearsTheToolsCellsAreRefusedAsManyAsTheListHolds) {
    struct Case {
        std::vector<std::string> cells;
        std::string named, listed;
    };
    const Case cases[] = {
        {{"C32"}, "C32「0.5」", "C32"},
        {{"C32", "E32"}, "C32「0.5」、E32「0.5」", "C32、E32"},
        {{"C32", "C33", "C34"}, "C32「0.5」、C33「0」、C34「30」", "C32、C33、C34"},
        {{"C32", "C33", "C34", "C35"}, "C32「0.5」、C33「0」、C34「30」、C35「10」", "C32、C33、C34、C35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        host->dialogs.shown.clear();
        zel::test::runAsEntry(
            [&] { moves::refuseToolCells("wsChamferZ", "歯側面面取（軸方向アプローチ）", c.cells, Kind::ToothTurn); });
        EXPECT_EQ(prompts(), Lines{"歯側面面取（軸方向アプローチ）のセル" + c.named +
                                   "の工具は、どのアプローチ量でも次の歯へ回る移動で歯に切り込みます。\r\nセル" +
                                   c.listed + "のいずれかを変更してください。\r\n" + std::string(kStop)});
    }
}

}  // namespace
