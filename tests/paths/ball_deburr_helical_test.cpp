// The ball deburring of a 45° helical gear (z 24, mn 1.5, αn 20°, no profile shift, outside
// diameter 53.91, the standard hob of module 1.5), its fillet and path started at one diameter
// near the tip. From 53.2 with the path offset 0.3 the fillet steps run past the profile's first
// point, so C4 is refused with the diameters that have a fillet path; the search for them comes
// to the fillet start where the first step's line runs along the profile's first segment (the
// flank's tangent, turned into the line by the frame of its own roll length) and takes the height
// where the line meets it, at its start. And a pressure angle that this gear's check lets pass but
// the hob's flank cannot generate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paths/ball_deburr_fixture.hpp"

namespace zel::test {
namespace {

const std::string kCrLf = "\r\n";

class BallDeburrHelicalTest : public BallDeburrTest {
protected:
    void SetUp() override {
        HobGenerationTest::SetUp();
        const double m = 1.5;
        putNumbers({{"C5", 24},
                    {"C6", m},
                    {"C8", 45},
                    {"C13", 53.91},
                    {"C19", 1.875},
                    {"C20", 2.35619449019234},
                    {"C21", 3.375},
                    {"C22", 0.57}});
        run();
        ASSERT_TRUE(dialogs().shown.empty());
        BallInputs in;
        in.offset = 0.3;
        in.startDiameter = 53.2;
        in.axisMode = "C-X";
        putFillet(53.2);
        putInputs("C", in);
        putInputs("D", in);
        sheet(kInput).select();
    }
};

TEST_F(BallDeburrHelicalTest, AFilletStartNearTheTipIsRefusedByItsCellAndTheQuotedDiametersCompute) {
    // the fillet start named with the offset, the depth and the ball of the side, which place the path
    // along the profile, and asked for with the diameters that mend it
    const auto refused = [&](const std::string& column) {
        return "ボールエンドミルバリ取りのセル" + column + "18「0.3」、" + column + "19「0.5」、" + column +
               "25「1」、C4「53.2」ではフィレット部の工具経路が求まりません。" + kCrLf +
               "セルC4を47.6715以上52.9385以下の数値に変更してください。" + kCrLf + "計算を中止します。";
    };
    for (const char* side : {"L", "R"}) {
        SCOPED_TRACE(side);
        const Snapshot before = snapshot();
        dialogs().shown.clear();
        calc(side);
        EXPECT_EQ(prompts(), std::vector<std::string>{refused(side == std::string("L") ? "C" : "D")});
        EXPECT_TRUE(snapshot() == before);
    }

    // the largest diameter the refusal quotes, the start left where it was, and the start on it
    for (const double start : {53.2, 52.9385}) {
        SCOPED_TRACE(start);
        putFillet(52.9385);
        put("C", 20, CellValue::ofNumber(start));
        put("D", 20, CellValue::ofNumber(start));
        for (const char* side : {"L", "R"}) {
            dialogs().shown.clear();
            calc(side);
            EXPECT_TRUE(prompts().empty()) << side << ": " << (prompts().empty() ? "" : prompts()[0]);
        }
        EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
        EXPECT_EQ(get("wsMakeProgram", "H12"), CellValue::ofText("済"));
        sheet("wsMakeProgram").put("H11", CellValue{});
        sheet("wsMakeProgram").put("H12", CellValue{});
    }
    // the least diameter quoted: below it the fillet part has a path, but its moves cut too deep
    put("C", 20, CellValue::ofNumber(53.2));
    for (const auto& [fillet, computes] : {std::pair{47.6715, true}, std::pair{47.6714, false}}) {
        SCOPED_TRACE(fillet);
        putFillet(fillet);
        dialogs().shown.clear();
        calc("L");
        EXPECT_EQ(prompts().empty(), computes) << (prompts().empty() ? "" : prompts()[0]);
    }
}

// On this gear a normal pressure angle of 90 passes the check of the gear; the hob's check then
// blamed its whole depth and chamfer (in the demo's workbook the hob generation divided by tan 0):
// C7 is refused by its cell before the hob generation clears anything.
TEST_F(BallDeburrHelicalTest, APressureAngleOfNinetyIsRefusedByItsCellBeforeTheHobGeneration) {
    const auto drawn = sheet(kData).filledCells();
    putNumbers({{"C7", 90}});
    sheet(kGear).select();
    dialogs().shown.clear();
    run();
    const std::string refused =
        "ホブ創成図の歯直角圧力角（C7）「90」は0より大きく90未満の数値ではありません。\r\n"
        "歯直角圧力角には0より大きく90未満の数値を入力してください。\r\n"
        "計算を中止します。";
    EXPECT_EQ(prompts(), std::vector<std::string>{refused});
    EXPECT_EQ(sheet(kData).filledCells(), drawn);
}

}  // namespace
}  // namespace zel::test
