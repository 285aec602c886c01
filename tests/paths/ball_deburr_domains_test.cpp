// What each input cell of the ball deburring may hold: a value outside is refused by its cell in
// one box before anything is cleared or written (table, plot data, series, done mark as an
// earlier run left them); the checks against the ball and the gear too. And a large gear, whose
// fillet path starts where the offset profile lies beyond the first step's line, keeps its path.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "paths/ball_deburr_fixture.hpp"

namespace zel::test {
namespace {

const std::string kCrLf = "\r\n";
const std::string kSheet = "ボールエンドミルバリ取り";
const std::string kStop = "計算を中止します。";

// The box of a refused cell of wsChamferB: its value, the cause, the request, the stop line.
std::string refused(const std::string& cell, const std::string& value, const std::string& cause,
                    const std::string& request) {
    return kSheet + "のセル" + cell + "「" + value + "」" + cause + kCrLf + "セル" + cell + "には" + request + kCrLf +
           kStop;
}
// The same for a value outside the cell's stated domain.
std::string outside(const std::string& cell, const std::string& value, const std::string& noun) {
    return refused(cell, value, "は" + noun + "ではありません。", noun + "を入力してください。");
}

// The box of cells that together make a conflict: each with its value, the cause, the request to
// change one of them, the stop line.
std::string together(const std::vector<std::pair<std::string, std::string>>& cells, const std::string& cause) {
    std::string shown, named;
    for (const auto& [cell, value] : cells) {
        shown += (shown.empty() ? "" : "、") + cell + "「" + value + "」";
        named += (named.empty() ? "" : "、") + cell;
    }
    return kSheet + "のセル" + shown + cause + kCrLf + "セル" + named + "のいずれかを変更してください。" + kCrLf +
           kStop;
}
// The offset, the depth and the ball of column C refused together: the cause and the offsets they
// allow.
std::string offsetRefused(const std::string& offset, const std::string& depth, const std::string& cause,
                          const std::string& offsets) {
    return together({{"C18", offset}, {"C19", depth}, {"C25", "1"}},
                    cause + "この切込み深さと工具先端Rでは、セルC18は" + offsets + "の数値です。");
}
const std::string kOffBall = "ではボールが歯面に届きません。";
const std::string kPastEdge = "では端面でのボールの断面が歯の縁に届きません。";
const std::string kCentreIn = "では端面より下にあるボールの中心が歯に入ります。";

struct Outside {
    const char* name;
    std::string cell;  // of column C (or C4)
    CellValue value;
    std::string box;
};

class BallDeburrDomainsTest : public BallDeburrTest {};

TEST_F(BallDeburrDomainsTest, AValueOutsideItsCellIsRefusedByThatCellAndNothingIsWritten) {
    // the fixture's ball: R 1, depth 0.5, so the section radius at the face is √0.75: the offset
    // may reach from 0 (the section's edge on the flank) to twice that (the section's far edge on
    // the tooth's edge)
    const std::string offsets = "0以上1.732以下";
    const std::vector<Outside> cases = {
        {"tilt of 90°", "C16", CellValue::ofNumber(90), outside("C16", "90", "-90より大きく90未満の数値")},
        {"tilt of -90°", "C16", CellValue::ofNumber(-90), outside("C16", "-90", "-90より大きく90未満の数値")},
        {"an offset that is no number", "C18", CellValue::ofText("abc"),
         refused("C18", "abc", "を数値として読めません。", "数値を入力してください。")},
        {"no cut", "C19", CellValue::ofNumber(0), outside("C19", "0", "正の数値")},
        {"a negative start diameter", "C20", CellValue::ofNumber(-1), outside("C20", "-1", "正の数値")},
        {"a pitch of 0", "C21", CellValue::ofNumber(0), outside("C21", "0", "正の数値")},
        {"a negative pitch", "C21", CellValue::ofNumber(-0.5), outside("C21", "-0.5", "正の数値")},
        {"an empty pitch", "C21", CellValue{},
         kSheet + "のセルC21が空欄です。" + kCrLf + "セルC21には正の数値を入力してください。" + kCrLf + kStop},
        {"a negative fillet start diameter", "C4", CellValue::ofNumber(-1), outside("C4", "-1", "正の数値")},
        // the end mill's rows
        {"tool length 0", "C23", CellValue::ofNumber(0), outside("C23", "0", "正の数値")},
        {"a negative holder", "C24", CellValue::ofNumber(-20), outside("C24", "-20", "正の数値")},
        {"a nose radius of -1", "C25", CellValue::ofNumber(-1), outside("C25", "-1", "正の数値")},
        {"a negative tip diameter", "C26", CellValue::ofNumber(-0.1), outside("C26", "-0.1", "0以上の数値")},
        {"taper of 90°", "C27", CellValue::ofNumber(90), outside("C27", "90", "0以上90未満の数値")},
        {"flutes of 0", "C28", CellValue::ofNumber(0), outside("C28", "0", "正の数値")},
        {"shoulder of 91°", "C29", CellValue::ofNumber(91), outside("C29", "91", "0以上90以下の数値")},
        {"a negative shank", "C30", CellValue::ofNumber(-4), outside("C30", "-4", "正の数値")},
        // against the ball and the gear
        {"deeper than the ball", "C19", CellValue::ofNumber(2.5),
         refused("C19", "2.5", "は工具先端R（セルC25「1」）の2倍を超えています。",
                 "0より大きく2以下の数値を入力してください。")},
        {"the ball's section past the tooth's edge", "C18", CellValue::ofNumber(1.7321),
         offsetRefused("1.7321", "0.5", kPastEdge, offsets)},
        {"the ball off the flank", "C18", CellValue::ofNumber(-0.1), offsetRefused("-0.1", "0.5", kOffBall, offsets)},
        // a pitch whose quotient overflows still counts as too many flank steps
        {"a pitch of 1e-320", "C21", CellValue::ofNumber(1e-320),
         "座標数が200を超えました。プログラム座標ピッチを見直して下さい" + kCrLf + kStop},
        // the whole flank taken as the fillet: the generated profile leaves no fillet path there
        {"a fillet start on the start diameter", "C4", CellValue::ofNumber(42),
         "フィレット発生径（C4）「42」ではフィレット部の工具経路が求まりません。" + kCrLf +
             "フィレット発生径を見直してください。" + kCrLf + kStop},
        {"a start beyond the tip", "C20", CellValue::ofNumber(44.5),
         refused("C20", "44.5", "は外径「44」を超えています。", "0より大きく44以下の数値を入力してください。")},
    };
    calc("L");
    ASSERT_TRUE(prompts().empty());
    for (const Outside& c : cases) {
        SCOPED_TRACE(c.name);
        putFillet(kFilletDiameter);
        putInputs("C", BallInputs{});
        dialogs().shown.clear();
        const Snapshot before = snapshot();

        sheet(kInput).put(c.cell, c.value);
        calc("L");
        EXPECT_EQ(prompts(), std::vector<std::string>{c.box});
        EXPECT_TRUE(snapshot() == before);
        EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
    }
}

// The bounds themselves belong to the domains: a cut of exactly the ball's diameter, an offset
// of 0 (the section just touching the flank edge), a start on the outside diameter; below the
// ball's centre (depth above R) the ball reaches R sideways, so an offset down to a − R is taken.
TEST_F(BallDeburrDomainsTest, TheBoundsOfTheChecksAgainstTheBallAndTheGearAreAccepted) {
    struct Accepted {
        const char* name;
        BallInputs in;
    };
    const std::vector<Accepted> cases = {
        {"offset 0", BallInputs{.offset = 0}},
        {"start on the outside diameter", BallInputs{.startDiameter = 44}},
        {"depth 1.5, offset a - R as shown", BallInputs{.offset = -0.1339, .depth = 1.5}},
        {"depth 2R, offset -R", BallInputs{.offset = -1, .depth = 2}},
        // the ball's centre above the end face, over the tooth: the section still takes the edge
        {"offset 0.9 beyond the section radius", BallInputs{.offset = 0.9}},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.name);
        putInputs("C", c.in);
        dialogs().shown.clear();
        clear("L");
        calc("L");
        EXPECT_TRUE(prompts().empty());
        EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
        EXPECT_GT(lastFilled(kCoord, 2), 8);
    }
    putInputs("C", BallInputs{.offset = -0.134, .depth = 1.5});
    dialogs().shown.clear();
    calc("L");
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].find("ではボールが歯面に届きません。"), std::string::npos);
}

// A spur gear of 300 teeth cut by an ISO 53 hob (addendum 1.25 m, tooth thickness π m / 2, whole
// depth 2.25 m, tip radius 0.38 m), deburred by the R 1 ball with a fillet start 1 mm above the
// root: the generated profile's first fillet point lies so far from the involute that the first
// steps' lines pass before it. Module 6 and module 5 both keep their paths, which run down the
// flank and the fillet to the centre line without turning back.
TEST_F(BallDeburrDomainsTest, ALargeGearKeepsItsBallDeburring) {
    for (const double m : {6.0, 5.0}) {
        SCOPED_TRACE(m);
        const double z = 300;
        putNumbers({{"C5", z},
                    {"C6", m},
                    {"C13", (z + 2) * m},
                    {"C19", 1.25 * m},
                    {"C20", core::PI * m / 2},
                    {"C21", 2.25 * m},
                    {"C22", 0.38 * m}});
        sheet(kGear).select();
        dialogs().shown.clear();
        run();
        ASSERT_TRUE(prompts().empty());
        const double root = z * m - 2.5 * m;
        putFillet(root + 1);
        BallInputs in;
        in.startDiameter = z * m + m;
        putInputs("C", in);
        putInputs("D", in);
        sheet(kInput).select();
        calc("L");
        calc("R");
        EXPECT_TRUE(prompts().empty());
        EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
        EXPECT_EQ(get("wsMakeProgram", "H12"), CellValue::ofText("済"));
        // the left path ("C-Y-(X)"): Y never grows, and the last row is on the centre line
        const int64_t last = lastFilled(kCoord, 2);
        ASSERT_GT(last, 8);
        for (int64_t row = 9; row <= last; ++row) EXPECT_LE(coord(row, 3), coord(row - 1, 3)) << "row " << row;
        EXPECT_EQ(coord(last, 2), 0.0);
        EXPECT_EQ(coord(last, 3), 0.0);
    }
}

}  // namespace
}  // namespace zel::test
