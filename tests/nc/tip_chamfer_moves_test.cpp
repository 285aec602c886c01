// The tip chamfer's moves as its section writes them (the right pass on the coordinate row's mirror,
// the left on the row, the rapids at the rapid radius outside the tips), judged with the
// semitopping's end mill against the gear before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/convert.hpp"
#include "nc/nc_fixture.hpp"
#include "support/abi_values.hpp"
#include "nc/nc_section_moves.hpp"
#include "zelcore/zelcore.h"

extern "C" {
void zel_SemiTopCalc_calcSemiTop(const ZelValue* args, int32_t argc);
}

namespace {

namespace moves = zel::nc::SectionMoves;
namespace reach = zel::geometry::reach;
using zel::test::kStop;
using zel::test::NcProgramTest;
using Kind = moves::MoveKind;
using How = zel::nc::NcProgramWriter::TipChamferHow;
namespace writer = zel::nc::NcProgramWriter;
using Lines = std::vector<std::string>;

// The tooth of the worked section (C 10, Y 1.2, X 24; approach 3 on a gear 20 wide, the rapid
// radius 27.5, 20 teeth), the blocks that move the end mill: from the left pass's end of the tooth
// before (a pitch back, at the rapid radius; the section's first two blocks, to the approach start
// position and the rapid radius, leave it there), to the mirror at the approach start position, in,
// down to the stroke end, out, to the row's point, in, up, out. On a helical gear C follows the helix along Z, the row's C at the face:
// the approach start position 3 above it turns C back by 3 twist, the stroke end by 23 twist on.
TEST(TipChamferMovesLaying, TheToothRunsAsTheSectionWritesIt) {
    struct Expected {
        Kind kind;
        bool left;
        How how;
        double c, x, y, z;  // where it goes
    };
    const reach::MachinePosition point{10, 1.2, 24, 0};
    for (const double twist : {0.0, 0.002}) {
        SCOPED_TRACE(twist);
        writer::TipChamferPlace v;
        v.approach = 3;
        v.strokeEnd = -23;
        v.rapidX = 27.5;
        v.indexTurn = 18;
        v.twistPerDepth = twist;
        const double deg = 180 / 3.14159265358979323846;
        const double up = -twist * 3 * deg, down = twist * 23 * deg;
        const Expected expected[] = {
            {Kind::ToothTurn, false, How::Rapid, -10 + up, -1.2, 27.5, 3},
            {Kind::FirstPoint, false, How::InAlongAxis, -10 + up, -1.2, 24, 3},
            {Kind::Cut, false, How::Stroke, -10 + down, -1.2, 24, -23},
            {Kind::LeaveCut, false, How::OutAlongAxis, -10 + down, -1.2, 27.5, -23},
            {Kind::NextTable, true, How::Rapid, 10 + down, 1.2, 27.5, -23},
            {Kind::FirstPoint, true, How::InAlongAxis, 10 + down, 1.2, 24, -23},
            {Kind::Cut, true, How::Stroke, 10 + up, 1.2, 24, 3},
            {Kind::LeaveCut, true, How::OutAlongAxis, 10 + up, 1.2, 27.5, 3},
        };
        const std::vector<writer::TipChamferBlock> tooth = writer::layTipChamferTooth(point, v);
        ASSERT_EQ(tooth.size(), 10u);
        EXPECT_TRUE(tooth.front().from.c == tooth.back().to.c - 18 && tooth.front().from.y == tooth.back().to.y);
        std::vector<writer::TipChamferBlock> m;
        for (const writer::TipChamferBlock& b : tooth) {
            if (!m.empty()) {
                EXPECT_TRUE(b.from.c == m.back().to.c && b.from.y == m.back().to.y && b.from.z == m.back().to.z);
            }
            if (b.from.c != b.to.c || b.from.x != b.to.x || b.from.y != b.to.y || b.from.z != b.to.z) m.push_back(b);
        }
        ASSERT_EQ(m.size(), std::size(expected));
        EXPECT_NEAR(m[0].from.c, 10 + up - 18, 1e-12);
        EXPECT_DOUBLE_EQ(m[0].from.y, 27.5);
        for (size_t i = 0; i < m.size(); ++i) {
            SCOPED_TRACE(i);
            const Expected& e = expected[i];
            EXPECT_EQ(m[i].kind, e.kind);
            EXPECT_EQ(m[i].left, e.left);
            EXPECT_EQ(m[i].how, e.how);
            EXPECT_NEAR(m[i].to.c, e.c, 1e-12);
            EXPECT_DOUBLE_EQ(m[i].to.x, e.x);
            EXPECT_DOUBLE_EQ(m[i].to.y, e.y);
            EXPECT_DOUBLE_EQ(m[i].to.z, e.z);
            if (i > 0) {
                EXPECT_TRUE(m[i].from.c == m[i - 1].to.c && m[i].from.y == m[i - 1].to.y);
            }
        }
    }
}

// The tip chamfer on the NC fixture's gear (the demo's: 20 teeth of module 2, tip 44, the
// semitopping's chamfer from diameter 42 at 30°, its end mill R 0.2, taper 20°, flutes 3).
class TipChamferMoves : public NcProgramTest {
protected:
    void SetUp() override {
        NcProgramTest::SetUp();
        choose(13);
        put(13, "P", num(3));
        auto& semi = sheet("wsSemitopGeneration");
        const std::pair<const char*, double> rest[] = {{"C20", 1}, {"C22", 50}, {"C23", 20}, {"C28", 30}, {"C29", 6}};
        for (const auto& [cell, value] : rest) semi.put(cell, num(value));
        sheet("wsSemitopCoordinates").put("B5", num(0));
        // the hob's whole depth and tip radius, which the semitopping reads
        sheet("wsHobGeneration").put("C21", num(4.5));
        sheet("wsHobGeneration").put("C22", num(0.76));
    }
    void row(double c, double y, double x) {
        auto& t = sheet("wsSemitopCoordinates");
        t.put("B8", num(c));
        t.put("C8", num(y));
        t.put("D8", num(x));
    }
    // The semitopping calculated as its button does: its coordinate row onto wsSemitopCoordinates.
    void calculate() {
        for (const char* code : {"wsSemitopGeneration", "wsSemitopCoordinates", "wsSemitopPlotData", "wsMakeProgram"})
            sheet(code).protect({});
        const ZelValue args[4] = {zel::test::abiNumber(3), zel::test::abiNumber(2), zel::test::abiNumber(2),
                                  zel::test::abiNumber(0)};
        zel_SemiTopCalc_calcSemiTop(args, 4);
        ASSERT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
        for (const char* code : {"wsSemitopGeneration", "wsSemitopCoordinates", "wsSemitopPlotData", "wsMakeProgram"})
            sheet(code).unprotect();
    }
    // The tooth of the created program's row (approach 3, 20 teeth), laid with the job's helix
    // (its turn times `steeper`).
    std::vector<writer::TipChamferBlock> tooth(const moves::TipChamferJob& job, double steeper = 1.0) {
        const zel::nc::NcProgramWriter::NcSettings& s = zel::nc::NcProgramWriter::state().settings;
        auto& t = sheet("wsSemitopCoordinates");
        const reach::MachinePosition point{t.get("B8").number, t.get("C8").number, t.get("D8").number, 0};
        writer::TipChamferPlace v;
        v.approach = 3;
        v.strokeEnd = -s.gearWidth - 3;
        v.rapidX = s.outsideDiameter / 2 + 2.5;
        v.indexTurn = 18;
        v.twistPerDepth = job.right.twistPerDepth * steeper;
        return writer::layTipChamferTooth(point, v);
    }
    // The tip of the helical gears below: 2 modules over the pitch diameter 40 / cos β (degrees).
    static double helicalTip(double beta) { return 2 * (20 / std::cos(beta * 3.14159265358979323846 / 180) + 2); }
    // A helical gear of hand `hand` and helix `beta` (degrees), the tip 2 modules over the pitch
    // diameter 40 / cos β and the chamfer from 1.5 below it, calculated and created.
    void calculateAndCreateHelical(const char* hand, double beta) {
        const double tip = helicalTip(beta);
        sheet("wsHobGeneration").put("C8", num(beta));
        sheet("wsHobGeneration").put("C13", num(tip));
        sheet("wsSemitopGeneration").put("C18", num(tip - 1.5));
        sheet("wsMakeProgram").put("E15", text(hand));
        host->dialogs.shown.clear();
        calculate();
        create();
    }
};

// The semitopping's own row: its end mill's flank lies on the chamfer's line, and every move
// clears the rest: the section is written.
TEST_F(TipChamferMoves, TheCalculatedRowIsWritten) {
    calculate();
    create();
    EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
    const Lines written = programLines();
    EXPECT_NE(std::find(written.begin(), written.end(), "(R)"), written.end());
}

// Helical gears of either hand and helix (the tip 2 modules over the pitch diameter 40 / cos β, the
// chamfer from 1.5 below it): the semitopping computes, and with C following the helix its end mill
// stands in every section as at the face, where its flank lies on the chamfer's line: written.
TEST_F(TipChamferMoves, HelicalGearsOfEitherHandAreWritten) {
    for (const char* hand : {"RH", "LH"}) {
        for (const double beta : {15.0, 30.0, -30.0}) {
            SCOPED_TRACE(std::string(hand) + " " + std::to_string(beta));
            calculateAndCreateHelical(hand, beta);
            EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
            const Lines written = programLines();
            EXPECT_NE(std::find(written.begin(), written.end(), "(L)"), written.end());
        }
    }
}

// On a helical gear the left pass (the row's own point) is judged on its own: with the left pass
// alone turned 0.5° into its tooth, its stroke cuts past the chamfer's line (the right pass, the
// row's mirror, as calculated, clears).
TEST_F(TipChamferMoves, OnAHelicalGearTheLeftPassIsJudgedOnItsOwn) {
    for (const char* hand : {"RH", "LH"}) {
        SCOPED_TRACE(hand);
        calculateAndCreateHelical(hand, 30);
        ASSERT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
        const moves::TipChamferJob job = moves::tipChamferJob();
        ASSERT_NE(job.right.twistPerDepth, 0.0);
        std::vector<writer::TipChamferBlock> m = tooth(job);
        EXPECT_FALSE(moves::firstTipChamferFault(m, job.right, job.left, job.chamfer, job.tool));
        for (writer::TipChamferBlock& move : m) {
            if (!move.left) continue;
            move.to.c += 0.5;
            if (move.how != How::Rapid) move.from.c += 0.5;
        }
        const auto fault = moves::firstTipChamferFault(m, job.right, job.left, job.chamfer, job.tool);
        ASSERT_TRUE(fault);
        EXPECT_TRUE(fault->move.left);
        EXPECT_GT(fault->reach.pastChamfer, 0.1);
    }
}

// The tooth's blocks are the table's moves: each stroke a move of its pass from its written start to
// its written end, each feed in within the length one standing at its end, each rapid that comes
// near the tips a move of its own, in the machine's order. A rapid that turns C by a pitch at the row's radius halfway down the
// gear's length (in place of the rapid radius above the face) runs through the teeth: the table's
// first fault, that very block, far past the untouched allowance; and a tooth whose every block is
// sound judges clear.
TEST_F(TipChamferMoves, EveryBlockThatMovesTheEndMillIsAMoveOfTheTable) {
    for (const double beta : {0.0, 30.0}) {
        SCOPED_TRACE(beta);
        if (beta == 0.0) {
            calculate();
            create();
        } else {
            calculateAndCreateHelical("RH", beta);
        }
        ASSERT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
        const double width = zel::nc::NcProgramWriter::state().settings.gearWidth;
        const moves::TipChamferJob job = moves::tipChamferJob();
        std::vector<writer::TipChamferBlock> m = tooth(job);
        EXPECT_FALSE(moves::firstTipChamferFault(m, job.right, job.left, job.chamfer, job.tool));

        moves::TipChamferTable table;
        moves::layTipChamferTable(table, m, job.right, job.left, job.chamfer, job.tool);
        std::vector<int64_t> rows;
        for (const reach::TableMove& move : table.moves) rows.push_back(move.row);
        // the strokes (4 and 8) and, on a helical gear, the left one judged on its own
        const std::vector<int64_t> strokes = beta == 0.0 ? std::vector<int64_t>{4} : std::vector<int64_t>{4, 8};
        EXPECT_EQ(rows, strokes);
        for (const reach::TableMove& move : table.moves) {
            const writer::TipChamferBlock& b = m[static_cast<size_t>(move.row)];
            EXPECT_TRUE(move.from.c == b.from.c && move.from.x == b.from.x && move.from.y == b.from.y &&
                        move.from.z == b.from.z);
            EXPECT_TRUE(move.to.c == b.to.c && move.to.x == b.to.x && move.to.y == b.to.y && move.to.z == b.to.z);
        }

        const size_t turn = 2;  // the right pass's turn of C to the row's mirror
        ASSERT_EQ(m[turn].how, How::Rapid);
        ASSERT_NE(m[turn].from.c, m[turn].to.c);
        m[turn].from.z = m[turn].to.z = -width / 2;
        m[turn].from.y = m[turn].to.y = sheet("wsSemitopCoordinates").get("D8").number;
        const auto fault = moves::firstTipChamferFault(m, job.right, job.left, job.chamfer, job.tool);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->move.kind, Kind::ToothTurn);
        EXPECT_EQ(fault->move.how, How::Rapid);
        EXPECT_GT(fault->reach.untouched, 1.0);
    }
}

// On a helical gear the sections turn under the end mill, whose body spans its radius either side of
// the level of its axis: a row turned 0.1° into the tooth from the calculated one on a 40° gear keeps
// off what the chamfer does not machine on the face's section (0.005 clear there) and cuts it by
// 0.019 on the sections a little above and below: refused by the semitopping's cells, of either
// hand, and nothing is written.
TEST_F(TipChamferMoves, OnAHelicalGearTheEndMillIsJudgedAtEveryLevelItSpans) {
    const double tip = helicalTip(40);
    for (const char* hand : {"RH", "LH"}) {
        SCOPED_TRACE(hand);
        calculateAndCreateHelical(hand, 40);
        ASSERT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
        const Lines written = programLines();
        auto& t = sheet("wsSemitopCoordinates");
        t.put("B8", num(t.get("B8").number + 0.1));
        create();
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(prompts()[0], "歯先面取り（セミトップ）のセルC18「" +
                                    zel::core::toText(zel::core::Variant(tip - 1.5)) +
                                    "」、C19「30」、C20「1」、C24「0.2」、C25「0」、C26「20」では、歯先面取りの工具が"
                                    "面取りしない歯面に0.019mm切り込みます。\r\nセルC18、C19、C20、C24、C25、C26"
                                    "のいずれかを変更してください。\r\n" +
                                    std::string(kStop));
        EXPECT_EQ(programLines(), written);
    }
}

// A row that lowers the end mill along its axis by 0.4645 (X 20 where the calculated row has
// 20.4645): its flank, 20° off the axis, moves 0.4645 sin 20° = 0.1589 into the tooth, and cuts the
// flank under the chamfer's start by that (0.1571: the start's corner lies between the balls that
// hold the flank, within their scallop 0.0016), refused as a cut of what the chamfer does not
// machine; one that turns it 0.5° into the tooth: a point of the chamfer's line s from the foot of
// the gear centre's perpendicular on it moves s · 0.5° across it (s = 21 cos 34.42° = 17.32 at the
// start, 18.5 at the tip circle, and the line is taken on past the tip circle by the radius of each
// ball that holds the flank there, to s = 19.2): 0.1677 past the line. No approach mends a point: the semitopping's cells that place the end mill there are
// refused together, and nothing is written.
TEST_F(TipChamferMoves, AnEndMillThatCutsBelowTheChamferIsRefusedByTheSemitoppingsCells) {
    struct Case {
        const char* name;
        double c, y, x;
        const char* cause;
    };
    const Case cases[] = {
        {"lowered along its axis", 20.1459, 5.3280, 20.0, "面取りしない歯面に0.1571mm切り込みます。"},
        {"turned into the tooth", 20.6459, 5.3280, 20.4645, "面取りの線より0.1677mm深く切り込みます。"},
    };
    const Lines earlier = programLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->dialogs.shown.clear();
        row(c.c, c.y, c.x);
        create();
        EXPECT_EQ(prompts(),
                  Lines{std::string("歯先面取り（セミトップ）のセルC18「42」、C19「30」、C20「1」、C24「0.2」、"
                                    "C25「0」、C26「20」では、歯先面取りの工具が") +
                        c.cause +
                        "\r\nセルC18、C19、C20、C24、C25、C26のいずれかを変更して"
                        "ください。\r\n" +
                        kStop});
        EXPECT_EQ(programLines(), earlier);
    }
}

// A stroke is judged as written, from its start above the face to its end below the back face, C
// turning with Z all the way. Laid with a helix 0.2 % steeper than the gear's (30°), C stands
// further off the gear's helix the deeper the stroke goes, turning one pass into its tooth (the
// right on a right-hand gear, the left on a left-hand one): its stroke cuts what the chamfer does
// not machine by 0.015 near the back face, a fault of that stroke. Standing at the middle depth of
// the gear's length, at every level it spans there, the end mill cuts it by 0.008, within the
// untouched allowance.
TEST_F(TipChamferMoves, AStrokeIsJudgedFromItsWrittenStartToItsWrittenEnd) {
    for (const char* hand : {"RH", "LH"}) {
        SCOPED_TRACE(hand);
        calculateAndCreateHelical(hand, 30);
        ASSERT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
        const moves::TipChamferJob job = moves::tipChamferJob();
        EXPECT_FALSE(moves::firstTipChamferFault(tooth(job), job.right, job.left, job.chamfer, job.tool));
        const std::vector<writer::TipChamferBlock> m = tooth(job, 1.002);
        const auto fault = moves::firstTipChamferFault(m, job.right, job.left, job.chamfer, job.tool);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->move.how, How::Stroke);
        EXPECT_EQ(fault->move.left, std::string(hand) == "LH");
        EXPECT_GT(fault->reach.untouched, 0.014);
        // near the back face (the left pass strokes up from the stroke end)
        const double width = zel::nc::NcProgramWriter::state().settings.gearWidth;
        const double z = fault->move.from.z + fault->reach.worstAt * (fault->move.to.z - fault->move.from.z);
        EXPECT_LT(z, -width * 0.8);
        EXPECT_GT(z, -width);
        // the stroke standing at the middle depth with its slices there
        const reach::GearSolid& solid = fault->move.left ? job.left : job.right;
        const double f = (-width / 2 - fault->move.from.z) / (fault->move.to.z - fault->move.from.z);
        reach::MachinePosition middle = fault->move.from;
        middle.c += f * (fault->move.to.c - fault->move.from.c);
        middle.z = -width / 2;
        const reach::TipChamferReach atMiddle =
            reach::tipChamferReachAt(solid, job.chamfer, reach::atLevels(job.tool, middle.z, width), middle);
        EXPECT_TRUE(atMiddle.holds());
        EXPECT_GT(atMiddle.untouched, 0.005);
    }
}

}  // namespace
