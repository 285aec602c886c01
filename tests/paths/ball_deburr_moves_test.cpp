// Where the deburring ball goes along its table as the machine runs it: every move of the flank
// part, the fillet part and the move between them judged against the gear's solid with the hob's
// fillet (geometry/tool_reach), the flank and the fillet within the chamfer tolerance of the
// path's depth (its offset), everything else untouched.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/variant.hpp"
#include "geometry/tool_reach.hpp"
#include "paths/ball_deburr_fixture.hpp"
#include "tests/paths/requested_ends.hpp"
#include "paths/deburr_semitop/ball_deburr.hpp"

namespace zel::test {
namespace {

namespace bd = paths::BallDeburr;
namespace reach = geometry::reach;
using layout::Side;
using reach::Feature;

class BallDeburrMovesTest : public BallDeburrTest {
protected:
    // The side's path as the pipeline computes it from the cells, past the checks against the
    // ball and the turn of the fillet part, in the side's machine axes.
    static bd::Points machineTable(Side side) {
        auto& s = bd::state();
        s.abortFlag = 0;
        const int16_t column = side == Side::Left ? 3 : 4;
        bd::readGearData();
        bd::readBallDeburrInput(column);
        bd::readBallDeburrTool(column);
        EXPECT_EQ(s.abortFlag, 0);
        const bd::Points flank = bd::flankPathPoints();
        const bd::Points fillet = bd::filletPathPoints();
        EXPECT_EQ(s.abortFlag, 0);
        return bd::toMachineAxes(side, bd::joinPaths(flank, fillet));
    }
    // The worst move of a table against the gear's solid of the side (turned by `twist` a millimetre
    // into the gear), at the depth the path sets.
    static bd::JudgedMove judged(Side side, const bd::Points& machine, double twist = 0) {
        reach::GearSolid solid = bd::deburrSolid(side);
        solid.twistPerDepth = twist;
        const auto& s = bd::state();
        const reach::Judge judge(solid, reach::ballTool(s.deburrTool->tipRadius));
        const std::optional<bd::JudgedMove> worst = bd::worstMove(judge, bd::pathDepth(s.pathOffset), machine, side);
        EXPECT_TRUE(worst.has_value());
        return worst.value_or(bd::JudgedMove{});
    }
    // The deepest cut of the flank and the fillet over the whole table, each move halved wherever it
    // could cut them at all (the judgement itself stops where a move is clear of its allowance).
    static double deepestCut(Side side, const bd::Points& machine, double twist = 0) {
        reach::GearSolid solid = bd::deburrSolid(side);
        solid.twistPerDepth = twist;
        double deepest = reach::kNoReach;
        for (int32_t i = machine.lower1(); i < machine.upper1(); ++i) {
            const auto at = [&](int32_t k) {
                return reach::MachinePosition{machine(k, 0), machine(k, 1), machine(k, 2), machine(k, 3)};
            };
            const reach::MoveReach r =
                reach::reachAlong(solid, reach::ballTool(bd::state().deburrTool->tipRadius), at(i), at(i + 1),
                                  reach::machining(-reach::kChamferTolerance, -reach::kChamferTolerance));
            deepest = std::max(deepest, reach::at(r.deepest, Feature::MachinedFlank));
        }
        return deepest;
    }
    static double deepestFlank(const bd::JudgedMove& m) { return reach::at(m.reach.deepest, Feature::MachinedFlank); }
    // The flank part alone, in the side's machine axes (the cells read by machineTable).
    static bd::Points flankTable(Side side) { return bd::toMachineAxes(side, bd::flankPathPoints()); }

    std::string refusalOf(const char* side) {
        dialogs().shown.clear();
        calc(side);
        return prompts().size() == 1 ? prompts()[0] : std::string();
    }
};

const std::string kEquatorDeep = "では端面より下でボールが歯面を削り過ぎます。";
const std::string kCutsTooth = "では工具経路の移動で工具が歯に";
const std::string kTurnsBack = "ではフィレット部の工具経路が歯面側へ戻り、その間の移動が歯に切り込みます。";

// The demo's path cuts the flank by its offset 0.1 (the chords between the flank's rows bulge a
// little) and the concave fillet a little deeper, within the chamfer tolerance: both sides hold.
TEST_F(BallDeburrMovesTest, TheDemosMovesCutTheFlankAndTheFilletByTheOffset) {
    for (const Side side : {Side::Left, Side::Right}) {
        SCOPED_TRACE(side == Side::Left ? "L" : "R");
        const bd::JudgedMove whole = judged(side, machineTable(side));
        EXPECT_TRUE(whole.reach.holds());
        EXPECT_EQ(whole.reach.worst, Feature::MachinedFlank);
        EXPECT_NEAR(deepestFlank(whole), 0.1096, 1e-4);
        const bd::JudgedMove flank = judged(side, flankTable(side));
        EXPECT_NEAR(deepestFlank(flank), 0.1, 1e-3);
        EXPECT_GE(deepestFlank(flank), 0.1 - 1e-9);
    }
}

// The demo's table as its judgement takes it: one move from each row to the next, the flank part's
// moves (the one that joins the fillet part among them) and the fillet part's numbered within their
// part in the table's order, the right side's fillet part first. The fillet part's moves are those
// of the fillet part's table alone, move for move: the run that judged them as it laid them need not
// judge them again.
TEST_F(BallDeburrMovesTest, TheDemosTableIsJudgedMoveByMoveByItsParts) {
    for (const Side side : {Side::Left, Side::Right}) {
        SCOPED_TRACE(side == Side::Left ? "L" : "R");
        const bd::Points machine = machineTable(side);
        const int32_t flankRows = static_cast<int32_t>(bd::flankPathPoints().rows());
        const int32_t rows = static_cast<int32_t>(machine.rows()), filletRows = rows - flankRows;
        ASSERT_GE(flankRows, 2);
        ASSERT_GE(filletRows, 2);
        const reach::Judge judge(bd::deburrSolid(side), reach::ballTool(1.0));
        const std::vector<reach::TableMove> moves = bd::tableMoves(judge, 0.1, machine, flankRows, side, true);
        ASSERT_EQ(moves.size(), static_cast<size_t>(rows - 1));
        const auto row = [&](const bd::Points& t, int32_t k) {
            return std::array{t(t.lower1() + k, 0), t(t.lower1() + k, 1), t(t.lower1() + k, 2), t(t.lower1() + k, 3)};
        };
        const auto position = [](const reach::MachinePosition& p) { return std::array{p.c, p.x, p.y, p.z}; };
        for (int32_t k = 0; k + 1 < rows; ++k) {
            SCOPED_TRACE(k);
            const reach::TableMove& m = moves[static_cast<size_t>(k)];
            EXPECT_EQ(position(m.from), row(machine, k));
            EXPECT_EQ(position(m.to), row(machine, k + 1));
            EXPECT_EQ(m.judge, &judge);
            EXPECT_EQ(m.allowance.atStart, reach::machining(0.1, 0.1).atStart);
            // the join: from the flank part's last row (the left side's) to the fillet part's first
            const int32_t join = side == Side::Left ? flankRows - 1 : filletRows - 1;
            const bool fillet = side == Side::Left ? k > join : k < join;
            EXPECT_EQ(m.part, fillet ? bd::kFilletPart : bd::kFlankPart);
            EXPECT_EQ(m.row, side == Side::Left ? (fillet ? k - flankRows : k) : (fillet ? k : k - join));
        }
        const bd::Points fillet = bd::toMachineAxes(side, bd::filletPathPoints());
        const std::vector<reach::TableMove> alone = bd::tableMoves(judge, 0.1, fillet, 0, side, true);
        std::vector<reach::TableMove> inTable;
        for (const reach::TableMove& m : moves)
            if (m.part == bd::kFilletPart) inTable.push_back(m);
        ASSERT_EQ(alone.size(), inTable.size());
        for (size_t i = 0; i < alone.size(); ++i) {
            EXPECT_EQ(alone[i].part, bd::kFilletPart);
            EXPECT_EQ(position(alone[i].from), position(inTable[i].from));
            EXPECT_EQ(position(alone[i].to), position(inTable[i].to));
        }
    }
}

// The ball below the face: its equator cuts the flank R − a + offset deep (a the section at the
// face), against the offset the path sets there. The depth is refused by its cell; the judgement of
// the path's moves finds the same depth on the flank, and a little more in the fillet.
TEST_F(BallDeburrMovesTest, TheBallBelowTheFaceCutsTheFlankByItsEquator) {
    struct Case {
        double depth, flank, whole;
    };
    for (const Case& c : {Case{1.5, 0.234, 0.2351}, Case{1.8, 0.500, 0.5012}}) {
        SCOPED_TRACE(c.depth);
        putInputs("C", BallInputs{.depth = c.depth});
        const std::string box = refusalOf("L");
        EXPECT_TRUE(namesCell(box, "C19")) << box;
        EXPECT_NE(box.find("C19「" + core::toText(core::Variant(c.depth)) + "」"), std::string::npos) << box;
        EXPECT_NE(box.find(kEquatorDeep), std::string::npos) << box;
        const double a = std::sqrt(1.0 - (c.depth - 1.0) * (c.depth - 1.0));
        EXPECT_NEAR(1.0 - a + 0.1, c.flank, 1e-3);  // by hand
        const bd::JudgedMove whole = judged(Side::Left, machineTable(Side::Left));
        EXPECT_FALSE(whole.reach.holds());
        EXPECT_NEAR(deepestFlank(whole), c.whole, 1e-4);
        const bd::JudgedMove flank = judged(Side::Left, flankTable(Side::Left));
        EXPECT_FALSE(flank.reach.holds());
        EXPECT_NEAR(deepestFlank(flank), c.flank, 1e-3);
    }
}

// Each flank's input column, its side and its done mark on wsMakeProgram.
struct Flank {
    const char* column;
    const char* side;
    const char* mark;
};
constexpr Flank kFlanks[] = {{"C", "L", "H11"}, {"D", "R", "H12"}};

// The depth 1.5 of the R 1 ball on either flank: refused by the depth of its column, quoting the
// depths whose path computes (the equator within the tolerance and every move held with the offset
// 0.1), with the offset and the ball that each mend it alone, nothing written; the next shown digit
// beyond the quoted edge is refused by the depth with the offset, the ball and the fillet start that
// mend it.
TEST_F(BallDeburrMovesTest, ADepthThatPutsTheEquatorBelowTheFaceIsRefusedByTheDepthOfEitherFlank) {
    for (const auto& f : kFlanks) {
        SCOPED_TRACE(f.column);
        const std::string cell = std::string(f.column) + "19";
        EXPECT_EQ(refusalOf(f.side), "");
        const auto table = sheet(kCoord).filledCells();
        putInputs(f.column, BallInputs{.depth = 1.5});
        const std::string c = f.column;
        EXPECT_EQ(refusalOf(f.side), "ボールエンドミルバリ取りのセル" + c + "18「0.1」、" + cell + "「1.5」、" + c +
                                         "25「1」、C4「38」" + kEquatorDeep + "\r\nセル" + c +
                                         "18を-0.1339以上-0.0352以下の数値に、セル" + cell +
                                         "を0.0013以上1.4334以下の数値に、またはセル" + c +
                                         "25を1.0544以上1.2841以下の数値に変更してください。\r\n計算を中止します。");
        EXPECT_EQ(sheet(kCoord).filledCells(), table);
        EXPECT_EQ(get("wsMakeProgram", f.mark), CellValue::ofText("済"));  // the earlier run's
        put(f.column, 19, CellValue::ofNumber(1.4335));
        const std::string next = refusalOf(f.side);
        for (const std::string& named : {c + "18", cell, c + "25", std::string("C4")})
            EXPECT_TRUE(namesCell(next, named)) << named << ": " << next;
        EXPECT_NE(next.find("、またはセルC4を"), std::string::npos) << next;
        EXPECT_EQ(sheet(kCoord).filledCells(), table);
        putInputs(f.column, BallInputs{});
    }
}

// The deepest depth the refusal of 1.5 quotes, 1.4334, computes on either flank and writes its
// done mark.
TEST_F(BallDeburrMovesTest, TheDeepestDepthTheRefusalQuotesComputesOnEitherFlank) {
    for (const auto& f : kFlanks) {
        SCOPED_TRACE(f.column);
        putInputs(f.column, BallInputs{.depth = 1.4334});
        sheet("wsMakeProgram").put(f.mark, CellValue{});
        EXPECT_EQ(refusalOf(f.side), "");
        EXPECT_EQ(get("wsMakeProgram", f.mark), CellValue::ofText("済"));
        putInputs(f.column, BallInputs{});
    }
}

// Module 6 with 320 teeth and the demo's deburring scaled by three (R 3, depth 1.5, pitch 1.5,
// fillet start 9 mm above the root): with the offset 2 or 2.5 the eased steps of the fillet part
// turned back up the flank, and at 1.9175 their first rows rode round the fillet's top into the
// flank above it. The fillet part follows the offset fillet instead: the path computes and every
// move holds.
TEST_F(BallDeburrMovesTest, ALargeGearsFilletPartFollowsTheOffsetFillet) {
    BallInputs in = putLargeGear();
    for (const double offset : {2.0, 2.5, 1.9175}) {
        SCOPED_TRACE(offset);
        in.offset = offset;
        putInputs("C", in);
        EXPECT_EQ(refusalOf("L"), "");
        const bd::JudgedMove w = judged(Side::Left, machineTable(Side::Left));
        EXPECT_TRUE(w.reach.holds());
        EXPECT_NEAR(deepestFlank(w), offset, reach::kChamferTolerance);
    }
}

// Module 5 with 300 teeth and the R 1 ball (offset 0.1, depth 0.5) with the fillet start 1 mm above
// the root, below the top of the fillet the hob cuts (its tip round generates the fillet up to
// 1.25 mm above the root): the flank part's last rows run down the involute into the fillet, 0.388
// mm deep against the 0.2 the path allows. The judgement finds the cut, and the pipeline refuses the
// offset with the offsets whose path holds, and the fillet start with the diameters whose does.
TEST_F(BallDeburrMovesTest, AFilletStartBelowTheHobsFilletRunsTheFlankPartIntoIt) {
    const double z = 300, m = 5;
    generateIsoGear(z, m);
    putFillet(z * m - 2.5 * m + 1);
    putInputs("C", BallInputs{.startDiameter = z * m + m});
    EXPECT_EQ(refusalOf("L"), "ボールエンドミルバリ取りのセルC18「0.1」、C19「0.5」、C25「1」、C4「1488.5」" +
                                  kCutsTooth +
                                  "0.388mm切り込みます（許容0.2mm）。\r\nセルC18を0.9175以上1.732以下の数値に、または"
                                  "セルC4を1489.2325以上1505.001以下の数値に変更してください。\r\n計算を中止します。");
    const bd::Points machine = machineTable(Side::Left);
    const bd::JudgedMove w = judged(Side::Left, machine);
    EXPECT_FALSE(w.reach.holds());
    EXPECT_NEAR(deepestFlank(w), 0.388, 1e-3);
    // the worst move is the flank part's, or the one from its last row on
    EXPECT_LE(w.row, bd::flankPathPoints().rows() - 1);
}

// The demo's job on a helical gear of module 3 and 35°, its deburring scaled by one and a half (R
// 1.5, depth 0.75, offset 0.15, pitch 0.75, fillet start 4.5 mm above the root, start 3 mm inside
// the tip): the ball's centre stays above the face, and below it the sections turn by the lead
// under the ball's cap. Either hand, the deepest cut is the fillet's, 0.1545 mm against the offset
// 0.15, within the tolerance; on the flank the right hand's turn adds 0.002 mm.
TEST_F(BallDeburrMovesTest, AHelicalGearOfModuleThreeAndThirtyFiveDegreesIsJudgedWithItsLead) {
    const double beta = 35, d = generateIsoGear(20, 3, beta);
    putFillet(d - 2.5 * 3 + 4.5);
    BallInputs in{.offset = 0.15, .depth = 0.75, .startDiameter = d + 3, .pitch = 0.75};
    in.noseRadius = 1.5;
    putInputs("C", in);
    EXPECT_EQ(refusalOf("L"), "");
    const bd::Points machine = machineTable(Side::Left);
    const double lead = core::PI * d / std::tan(beta * core::PI / 180.0);
    struct Hand {
        const char* name;
        double twist, flank;
    };
    const Hand hands[] = {{"the face's section all through", 0.0, 0.1507},
                          {"right hand", reach::twistPerDepth(lead, true), 0.1526},
                          {"left hand", reach::twistPerDepth(lead, false), 0.1507}};
    for (const Hand& h : hands) {
        SCOPED_TRACE(h.name);
        const bd::JudgedMove w = judged(Side::Left, machine, h.twist);
        EXPECT_TRUE(w.reach.holds());
        EXPECT_NEAR(deepestCut(Side::Left, machine, h.twist), 0.1545, 1e-4);
        EXPECT_NEAR(deepestFlank(judged(Side::Left, flankTable(Side::Left), h.twist)), h.flank, 1e-4);
    }
}

// Gears of 10, 14 and 17 teeth are undercut by the hob (the generated fillet cuts into the involute
// and turns back under it): with the fillet start on the form diameter S10 and an R 0.5 ball, the
// path cuts the flank and the fillet by its offset 0.1, as the judgement finds with the undercut
// fillet as the flank's foot.
TEST_F(BallDeburrMovesTest, AnUndercutFilletIsCutByTheOffset) {
    struct Case {
        double z, deepest;
    };
    for (const Case& c : {Case{10, 0.1014}, Case{14, 0.1013}, Case{17, 0.1007}}) {
        SCOPED_TRACE(c.z);
        generateIsoGear(c.z, 2);
        EXPECT_EQ(gearCell("S9"), CellValue::ofText("あり"));
        putFillet(gearNumber("S10"));
        BallInputs in{.startDiameter = 2 * c.z + 2, .pitch = 0.25};
        in.noseRadius = 0.5;
        putInputs("C", in);
        EXPECT_EQ(refusalOf("L"), "");
        const bd::Points machine = machineTable(Side::Left);
        const bd::JudgedMove w = judged(Side::Left, machine);
        EXPECT_TRUE(w.reach.holds());
        EXPECT_EQ(w.reach.worst, Feature::MachinedFlank);
        EXPECT_NEAR(deepestCut(Side::Left, machine), c.deepest, 1e-4);
    }
}

}  // namespace
}  // namespace zel::test
