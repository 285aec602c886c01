// What each input cell of the radial approach may hold: a value outside its cell's domain, or one
// that its cell's condition against the gear or another cell refuses, is refused by that cell in
// one box, before anything is cleared or written; what real cutters and paths use computes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paths/dia_app_fixture.hpp"

namespace zel::test {
namespace {

const std::string kSheet = "歯側面面取（径方向アプローチ）のセル";
const std::string kStop = "計算を中止します。";

// The box of a refused cell: the cause after the cell and its value, the request, the stop line.
std::string box(const std::string& cellAndValue, const std::string& cause, const std::string& request) {
    return kSheet + cellAndValue + cause + "\r\n" + request + "\r\n" + kStop;
}
// The box of a value outside the cell's stated domain.
std::string outside(const std::string& cell, const std::string& shown, const std::string& noun) {
    return box(cell + "「" + shown + "」", "は" + noun + "ではありません。",
               "セル" + cell + "には" + noun + "を入力してください。");
}

struct Entry {
    const char* cell;  // on wsChamferX
    double value;
    std::string prompt;
};

class DiaAppDomainTest : public DiaAppTest {};

TEST_F(DiaAppDomainTest, AValueOutsideItsCellIsRefusedByThatCellAndNothingIsWritten) {
    const std::string angle = "-90より大きく90未満の数値";
    const std::string depth = "は刃先R（D31）「0.5」の2倍を超えます。";
    // clang-format off
    const Entry cases[] = {
        {"D16", 90, outside("D16", "90", angle)},
        {"D16", -90, outside("D16", "-90", angle)},
        {"D17", 0, outside("D17", "0", "0より大きく90未満の数値")},
        {"D17", 90, outside("D17", "90", "0より大きく90未満の数値")},
        // a pitch whose last point, one step past the tip, lies beyond the tooth's centre line
        // (at 80° the path ran out to X -1066)
        {"D17", 80, box("D17「80」", "は大きすぎて、歯先を越えた経路の最後の点が歯の中心線を越えます。",
                        "セルD17には、より小さなピッチを入力してください。")},
        {"D17", 10, box("D17「10」", "は大きすぎて、歯先を越えた経路の最後の点が歯の中心線を越えます。",
                        "セルD17には、より小さなピッチを入力してください。")},
        {"D18", 0, outside("D18", "0", "正の数値")},
        // an approach start off the circle it runs on (run-time error 5 before)
        {"D20", 50, box("D20「50」", "は、アプローチの始点を最初の経路点を通る半径 19.0463 の円の外に置きます。",
                        "セルD20には-19.9818以上18.1109以下の数値を入力してください。")},
        {"D20", -40, box("D20「-40」", "は、アプローチの始点を最初の経路点を通る半径 19.0463 の円の外に置きます。",
                         "セルD20には-19.9818以上18.1109以下の数値を入力してください。")},
        {"D24", -0.1, outside("D24", "-0.1", "0以上の数値")},
        {"D24", 1.5, box("D24「1.5」", depth, "セルD24には0以上1以下の数値を入力してください。")},
        {"D25", -0.1, outside("D25", "-0.1", "0以上の数値")},
        {"D25", 1.001, box("D25「1.001」", depth, "セルD25には0以上1以下の数値を入力してください。")},
        {"D29", 0, outside("D29", "0", "正の数値")},
        {"D30", 0, outside("D30", "0", "正の数値")},
        {"D31", -1, outside("D31", "-1", "正の数値")},
        {"D31", 0, outside("D31", "0", "正の数値")},
        {"D32", -1, outside("D32", "-1", "0以上の数値")},
        // a flat tip that the tool angle tilts above its corner rounds (run-time error 9 before)
        {"D32", 5, box("D32「5」", "は、工具角度（D16）「30」に傾けた刃先の底が刃先Rの中心より上に出るため大きすぎます。",
                       "セルD32には0（刃先フルR）か2以下の数値を入力してください。")},
        {"D33", 90, outside("D33", "90", "0以上90未満の数値")},  // run-time error 5 before
        {"D33", -1, outside("D33", "-1", "0以上90未満の数値")},
        {"D34", 0, outside("D34", "0", "正の数値")},
        {"D35", 91, outside("D35", "91", "0以上90以下の数値")},
        {"D35", -1, outside("D35", "-1", "0以上90以下の数値")},
        {"D36", 0, outside("D36", "0", "正の数値")},
        {"J36", 0, outside("J36", "0", "0以外の数値")},
    };
    // clang-format on
    calc("R");
    ASSERT_TRUE(dialogs().shown.empty());
    const Snapshot before = snapshot();
    auto& x = sheet("wsChamferX");
    for (const Entry& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " " + std::to_string(c.value));
        const CellValue kept = x.get(c.cell);
        x.put(c.cell, CellValue::ofNumber(c.value));
        calc("R");
        EXPECT_EQ(prompts(), std::vector<std::string>{c.prompt});
        EXPECT_TRUE(snapshot() == before);  // table, plot data, series and "済" as they were
        EXPECT_TRUE(app().screenUpdating());
        x.put(c.cell, kept);
        dialogs().shown.clear();
    }
    // an empty cell where 0 is no value
    x.put("D31", CellValue{});
    calc("R");
    EXPECT_EQ(prompts(),
              std::vector<std::string>{box("D31", "が空欄です。", "セルD31には正の数値を入力してください。")});
    EXPECT_TRUE(snapshot() == before);
}

// The bounds that a cell's condition against the gear or another cell sets are the ones its
// refusal shows: the values at them compute, the values just beyond are refused.
TEST_F(DiaAppDomainTest, TheBoundsARefusalShowsAreTaken) {
    struct Bound {
        const char* cell;
        double inside, beyond;
    } cases[] = {
        {"D20", 18.1109, 18.111},     // the approach circle, from the shown upper bound
        {"D20", -19.9818, -19.9819},  // and the lower one
        {"D24", 1, 1.0000001},        // twice the nose radius 0.5
        {"D32", 2, 2.0001},           // 2·R / sin 30°
    };
    auto& x = sheet("wsChamferX");
    for (const Bound& c : cases) {
        SCOPED_TRACE(c.cell);
        const CellValue kept = x.get(c.cell);
        x.put(c.cell, CellValue::ofNumber(c.inside));
        calc("R");
        EXPECT_TRUE(prompts().empty()) << prompts().front();
        x.put(c.cell, CellValue::ofNumber(c.beyond));
        dialogs().shown.clear();
        calc("R");
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(prompts().front().rfind(kSheet + c.cell, 0), 0u) << prompts().front();
        x.put(c.cell, kept);
        dialogs().shown.clear();
    }
}

// What real cutters and paths use computes, with its table and done mark.
TEST_F(DiaAppDomainTest, RealisticCuttersAndPathsCompute) {
    struct Allowed {
        const char* name;
        void (*change)(FlankInputs&);
    } cases[] = {
        {"the demo's inputs", [](FlankInputs&) {}},
        {"no tilt", [](FlankInputs& in) { in.toolAngle = 0; }},
        {"tilted the other way", [](FlankInputs& in) { in.toolAngle = -30; }},
        {"steep tilt", [](FlankInputs& in) { in.toolAngle = 75; }},
        {"fine pitch", [](FlankInputs& in) { in.pitch = 0.2; }},
        {"coarse pitch", [](FlankInputs& in) { in.pitch = 5; }},
        {"start on the base circle", [](FlankInputs& in) { in.startDiameter = 2 * kBaseRadius; }},
        {"approach from the space side", [](FlankInputs& in) { in.approachXOffset = -1.5; }},
        {"no approach offset", [](FlankInputs& in) { in.approachXOffset = 0; }},
        {"touching the flank", [](FlankInputs& in) { in.startDepth = in.endDepth = 0; }},
        {"as deep as the ball", [](FlankInputs& in) { in.startDepth = in.endDepth = 1; }},
        {"a flat tip just wider than the full round", [](FlankInputs& in) { in.tipDiameter = 0.84; }},
        {"a flat tip of 1.5", [](FlankInputs& in) { in.tipDiameter = 1.5; }},
        {"straight flanks", [](FlankInputs& in) { in.taperAngle = 0; }},
        {"steep taper",
         [](FlankInputs& in) {
             in.taperAngle = 45;
             in.shankDiameter = 12;
         }},
        {"flat shoulder", [](FlankInputs& in) { in.shoulderAngle = 90; }},
        {"ball of R 1", [](FlankInputs& in) { in.noseRadius = 1; }},
    };
    for (const Allowed& c : cases) {
        SCOPED_TRACE(c.name);
        sheet("wsMakeProgram").put("H10", CellValue{});
        FlankInputs in;
        c.change(in);
        putInputs("D", in);
        dialogs().shown.clear();
        calc("R");
        EXPECT_TRUE(prompts().empty()) << prompts().front();
        EXPECT_EQ(sheet("wsMakeProgram").get("H10"), CellValue::ofText("済"));
    }
}

}  // namespace
}  // namespace zel::test
