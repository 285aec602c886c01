// The section at an axial position (R4 of wsChamferX): the tooth profiles turned by the helix
// twist, the tool sections of the chosen flanks, the refusals; and the tooth-space profile points
// widened by the flank offset J4.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "geometry/gear_data.hpp"
#include "paths/dia_app_fixture.hpp"
#include "paths/flank_chamfer/dia_app_state.hpp"
#include "zelcore/a1.hpp"

namespace zel::test {
namespace {

using paths::DiaApp::state;

constexpr const char* kPlot = "wsChamferXPlotData";

class DiaAppSectionTest : public DiaAppTest {
protected:
    void SetUp() override {
        DiaAppTest::SetUp();
        // three profiles of the gear-generation data, the second row of each a gap
        for (int64_t c : {22, 24, 26}) {
            putPoint(4, c, 1.0 + c, 10.0);
            putPoint(6, c, 2.0 + c, 11.0);
        }
    }
    void putPoint(int64_t row, int64_t c, double x, double y) {
        auto& data = sheet("wsHobGenerationData");
        data.put(a1::format(CellRange{row, c, row, c}), CellValue::ofNumber(x));
        data.put(a1::format(CellRange{row, c + 1, row, c + 1}), CellValue::ofNumber(y));
    }
    void setR4(double a) { sheet("wsChamferX").put("R4", CellValue::ofNumber(a)); }
    void choose(const char* optionButton) {
        sheet("wsChamferX").control(optionButton)->setValue(CellValue::ofBoolean(true));
    }
    void section() { zel_DiaApp_calcDiaAppSection(nullptr, 0); }
};

TEST_F(DiaAppSectionTest, NegativeAxialValueIsRefusedAndReset) {
    setR4(-1);
    choose("OptionButton_R");
    section();
    EXPECT_EQ(prompts(),
              std::vector<std::string>{"軸座標の値がプラスです。 \r\n"
                                       "歯側面面取（径方向アプローチ）のセルR4「-1」は0以上の数値ではありません。"
                                       "\r\nセルR4には0以上の数値を入力してください。\r\n計算を中止します。"});
    EXPECT_EQ(sheet("wsChamferX").get("R4"), CellValue::ofNumber(0));
    EXPECT_FALSE(app().screenUpdating());  // not switched back on
    EXPECT_EQ(sheet(kPlot).filledCellCount(), 0);
    EXPECT_TRUE(sheet("wsMakeProgram").get("H10").isEmpty());
}

// The section's own checks of what was typed name the cells with what they may hold, after the
// check's own sentence and before the stop line: the quoted end computes, the next shown digit
// beyond it is refused with the same words; a refused R4 goes back to 0, nothing is drawn.
TEST_F(DiaAppSectionTest, ItsRefusalsNameTheTypedCellsWithWhatComputes) {
    const std::string r4Heading = "軸座標の値がプラスです。 \r\n歯側面面取（径方向アプローチ）のセルR4「";
    const std::string r4Request =
        "」は0以上の数値ではありません。\r\nセルR4には0以上の数値を入力してください。"
        "\r\n計算を中止します。";
    const std::string noFlank =
        "加工（あり、なし）をどちらかの歯面で 'あり' を選択してください。\r\n"
        "歯側面面取（径方向アプローチ）のセルC15「なし」、D15「なし」は、どちらの歯面も"
        "加工しません。\r\nセルC15かD15を「あり」にしてください。\r\n計算を中止します。";
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, CellValue>> cells;
        std::string prompt;  // empty: computes
    } cases[] = {
        {"R4 at its quoted end", {{"R4", CellValue::ofNumber(0)}}, ""},
        {"R4 far inside its range", {{"R4", CellValue::ofNumber(250)}}, ""},
        {"R4 the largest number a cell takes", {{"R4", CellValue::ofNumber(1e9)}}, ""},
        {"R4 the next shown digit below", {{"R4", CellValue::ofNumber(-0.0001)}}, r4Heading + "-0.0001" + r4Request},
        {"R4 typed as a text", {{"R4", CellValue::ofText("-2")}}, r4Heading + "-2" + r4Request},
        {"both flanks off", {{"C15", CellValue::ofText("なし")}, {"D15", CellValue::ofText("なし")}}, noFlank},
        {"the left flank on", {{"C15", CellValue::ofText("あり")}, {"D15", CellValue::ofText("なし")}}, ""},
        {"the right flank on", {{"C15", CellValue::ofText("なし")}, {"D15", CellValue::ofText("あり")}}, ""},
        {"the left switch empty", {{"C15", CellValue::empty()}, {"D15", CellValue::ofText("なし")}}, ""},
        {"a word the switch does not offer",
         {{"C15", CellValue::ofText("有り")}, {"D15", CellValue::ofText("なし")}},
         "歯側面面取（径方向アプローチ）のセルC15「有り」は選べる値ではありません。\r\n"
         "セルC15には「あり」か「なし」を入力するか、空欄にしてください。\r\n計算を中止します。"},
    };
    choose("OptionButton_R");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& x = sheet("wsChamferX");
        setR4(0.5);
        x.put("C15", CellValue::ofText("あり"));
        x.put("D15", CellValue::ofText("あり"));
        sheet(kPlot).unprotect();
        sheet(kPlot).clearContents(CellRange{1, 1, 900000, 100});
        sheet("wsMakeProgram").put("H10", CellValue::empty());
        dialogs().shown.clear();
        for (const auto& [a1, value] : c.cells) x.put(a1, value);
        section();
        if (c.prompt.empty()) {
            EXPECT_TRUE(dialogs().shown.empty()) << (prompts().empty() ? "" : prompts().front());
            EXPECT_GE(lastFilled(kPlot, 28), 7);  // the right flank's section drawn
            continue;
        }
        EXPECT_EQ(prompts(), std::vector<std::string>{c.prompt});
        EXPECT_EQ(lastFilled(kPlot, 28), 1);  // no section drawn
        EXPECT_TRUE(sheet("wsMakeProgram").get("H10").isEmpty());
        if (c.cells.front().first == std::string("R4")) {
            EXPECT_EQ(sheet("wsChamferX").get("R4"), CellValue::ofNumber(0));
        }
    }
}

TEST_F(DiaAppSectionTest, ProfilesTurnByTheHelixTwist) {
    // helical gear, β 20°: lead = π·z·mn / sin β; R4 = 10 turns by 2π·10 / lead, negative for "RH"
    sheet("wsHobGeneration").put("C8", CellValue::ofNumber(20));
    markHobResultsCurrent();  // the fixture's profiles stand for the helical gear
    sheet("wsChamferX").put("C15", CellValue::ofText("なし"));
    sheet("wsChamferX").put("D15", CellValue::ofText("なし"));
    setR4(10);
    const double lead = core::PI * 20 * 2 / std::sin(20 * core::PI / 180);
    struct Case {
        const char* hand;
        double theta;
    };
    for (const Case& c : {Case{"RH", -2 * core::PI * 10 / lead}, Case{"LH", 2 * core::PI * 10 / lead}}) {
        SCOPED_TRACE(c.hand);
        sheet("wsChamferX").put("C3", CellValue::ofText(c.hand));
        dialogs().shown.clear();
        section();
        for (int64_t k = 0; k < 3; ++k) {
            const int64_t source = 22 + 2 * k, target = 40 + 2 * k;
            for (auto [row, x, y] : {std::tuple{7, 1.0 + source, 10.0}, std::tuple{9, 2.0 + source, 11.0}}) {
                EXPECT_REL(plotNumber(row, target), x * std::cos(c.theta) - y * std::sin(c.theta));
                EXPECT_REL(plotNumber(row, target + 1), x * std::sin(c.theta) + y * std::cos(c.theta));
            }
            EXPECT_TRUE(emptyAt(kPlot, 8, target));  // the gap stays a gap
            EXPECT_EQ(lastFilled(kPlot, target), 9);
        }
        // no flank chosen for machining: the profiles stay turned, no flank is calculated
        EXPECT_EQ(prompts(),
                  std::vector<std::string>{"加工（あり、なし）をどちらかの歯面で 'あり' を選択してください。\r\n"
                                           "歯側面面取（径方向アプローチ）のセルC15「なし」、D15「なし」は、"
                                           "どちらの歯面も加工しません。\r\nセルC15かD15を「あり」にしてください。"
                                           "\r\n計算を中止します。"});
        EXPECT_FALSE(app().screenUpdating());
        EXPECT_TRUE(sheet(kPlot).isProtected());
        EXPECT_TRUE(sheet("wsMakeProgram").get("H10").isEmpty());
    }
}

// A helical gear turns by its hand: a hand that is neither "RH" nor "LH" is refused by its cell
// and value before any profile is turned; a spur gear needs none.
TEST_F(DiaAppSectionTest, AHelicalGearWithoutTheHandRHOrLHIsRefusedBeforeAnythingIsTurned) {
    sheet("wsHobGeneration").put("C8", CellValue::ofNumber(20));
    markHobResultsCurrent();
    setR4(10);
    choose("OptionButton_R");
    const struct {
        CellValue hand;
        const char* cause;
    } cases[] = {
        {CellValue::empty(), "歯側面面取（径方向アプローチ）のねじれ方向（C3）が空欄です。"},
        {CellValue::ofText("rh"),
         "歯側面面取（径方向アプローチ）のねじれ方向（C3）「rh」は「RH」でも「LH」でもありません。"},
        {CellValue::ofText("右"),
         "歯側面面取（径方向アプローチ）のねじれ方向（C3）「右」は「RH」でも「LH」でもありません。"},
        // a line break typed into the cell stays on the line of its quote
        {CellValue::ofText("R\nH"),
         "歯側面面取（径方向アプローチ）のねじれ方向（C3）「R\\nH」は「RH」でも「LH」でもありません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        sheet("wsChamferX").put("C3", c.hand);
        dialogs().shown.clear();
        section();
        EXPECT_EQ(prompts(),
                  std::vector<std::string>{std::string(c.cause) +
                                           "\r\nはすば歯車のねじれ方向には「RH」（右ねじれ）か「LH」（左ねじれ）"
                                           "を入力してください。\r\n計算を中止します。"});
        EXPECT_EQ(sheet(kPlot).filledCellCount(), 0);
        EXPECT_TRUE(app().screenUpdating());
        EXPECT_TRUE(sheet("wsMakeProgram").get("H10").isEmpty());
    }
    // the spur gear: no turn, no hand needed
    sheet("wsHobGeneration").put("C8", CellValue::ofNumber(0));
    markHobResultsCurrent();
    sheet("wsChamferX").put("C3", CellValue::empty());
    dialogs().shown.clear();
    section();
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(plotNumber(7, 40), 23.0);
}

// A text in R4 is refused by its cell, before anything is turned.
TEST_F(DiaAppSectionTest, AnAxialPositionThatIsNoNumberIsRefusedByItsCell) {
    sheet("wsChamferX").put("R4", CellValue::ofText("10mm"));
    choose("OptionButton_R");
    section();
    EXPECT_EQ(prompts(),
              std::vector<std::string>{"歯側面面取（径方向アプローチ）のセルR4「10mm」を数値として読めません。"
                                       "\r\nセルR4には数値を入力してください。\r\n計算を中止します。"});
    EXPECT_EQ(sheet(kPlot).filledCellCount(), 0);
    EXPECT_TRUE(app().screenUpdating());
    EXPECT_TRUE(app().enableEvents());
}

TEST_F(DiaAppSectionTest, ChosenFlankGetsItsSectionAtMinusR4) {
    setR4(0.5);
    choose("OptionButton_R");
    section();
    EXPECT_TRUE(dialogs().shown.empty());
    // spur gear: the profiles are copied unturned
    EXPECT_EQ(plotNumber(7, 40), 23.0);
    EXPECT_EQ(plotNumber(7, 41), 10.0);
    // the right flank's section blocks at axial value -0.5; the left flank is not calculated
    const int64_t u = state().involuteToolSections.upper1();
    ASSERT_GT(u, 3);
    EXPECT_EQ(lastFilled(kPlot, 28), 7 + u);
    EXPECT_EQ(lastFilled(kPlot, 26), 1);
    EXPECT_EQ(lastFilled(kPlot, 9), 1);  // no full blocks in section mode
    // no coordinate table either: the flank stays uncalculated
    EXPECT_EQ(sheet("wsMakeProgram").get("H10"), CellValue::ofText(""));
    EXPECT_TRUE(sheet("wsMakeProgram").get("H9").isEmpty());
    EXPECT_TRUE(app().screenUpdating());

    // the same blocks as the pipeline's own section call
    const auto viaSection = sheet(kPlot).filledCells();
    calc("R", -1, -0.5);
    EXPECT_EQ(sheet(kPlot).filledCells(), viaSection);

    choose("OptionButton_L");
    section();
    EXPECT_GT(lastFilled(kPlot, 26), 7);
    EXPECT_EQ(sheet("wsMakeProgram").get("H9"), CellValue::ofText(""));
}

// The section view keeps the mark of a flank whose table is calculated, and leaves a flank whose
// input changed since its calculation uncalculated: the view writes no coordinate table.
TEST_F(DiaAppSectionTest, TheSectionKeepsTheDoneMarkAsTheTableLeftIt) {
    setR4(0.5);
    calc("R", 0, 0);
    ASSERT_TRUE(dialogs().shown.empty());
    ASSERT_EQ(sheet("wsMakeProgram").get("H10"), CellValue::ofText("済"));
    const auto table = sheet("wsChamferXCoordinates").filledCells();
    choose("OptionButton_R");
    section();
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(sheet("wsMakeProgram").get("H10"), CellValue::ofText("済"));

    ASSERT_EQ(sheet("wsChamferX").type("D17", CellValue::ofNumber(1.5)), 0);  // the pitch angle
    ASSERT_EQ(sheet("wsMakeProgram").get("H10"), CellValue::ofText(""));
    section();
    EXPECT_EQ(sheet("wsMakeProgram").get("H10"), CellValue::ofText(""));
    EXPECT_EQ(sheet("wsChamferXCoordinates").filledCells(), table);
}

TEST_F(DiaAppSectionTest, ProfileColumnWithoutRowsEndsTheEntry) {
    sheet(kPlot).put("AN7", CellValue::ofNumber(5));
    ZelValue args[3] = {abiNumber(30), abiNumber(40), abiNumber(0)};  // AD: nothing from row 4 down
    zel_DiaApp_copyRotatedProfile(args, 3);
    EXPECT_EQ(plot("AN7"), CellValue::ofNumber(5));
}

TEST_F(DiaAppSectionTest, ProfilePointsWidenedByTheFlankOffset) {
    auto& hob = sheet("wsHobGeneration");
    hob.put("F11", CellValue::ofNumber(0.2));
    geometry::GearData g;
    g.teeth = 20;
    g.normalModule = 2;
    g.normalPressureAngle = 20;
    g.thicknessKind = geometry::GearData::kKindNormalShift;
    g.thicknessValue = 0.2;
    const double space = g.baseSpaceWidthAngle();  // radians
    const double rb = g.baseDiameter() / 2;
    const int64_t rows = g.involuteSpacePoints(44, g.baseSpaceWidthAngleDeg()).upper1();

    for (double j4 : {0.0, 0.1, -0.1}) {
        SCOPED_TRACE(j4);
        sheet(kPlot).put("AU8999", CellValue::ofNumber(1));  // an earlier list's tail
        sheet("wsChamferX").put("J4", CellValue::ofNumber(j4));
        zel_RadialProfilePoints_writeRadialProfilePoints(nullptr, 0);
        // the first point is the right flank's start on the base circle, at half the space angle:
        // the space on the base circle is wider by an arc of 2·J4
        const double half = std::atan2(plotNumber(7, 47), plotNumber(7, 48));
        EXPECT_NEAR(2 * half * rb - space * rb, 2 * j4, 1e-9);
        EXPECT_EQ(lastFilled(kPlot, 47), 6 + rows);
        EXPECT_TRUE(sheet(kPlot).isProtected());
    }
}

// The tooth space is drawn only for a gear that can exist and flanks moved so far that a space
// and a tooth remain on the base circle: anything else is refused by its cells in one box, and
// the list drawn before, the plot sheet's protection and the rest of the workbook stay.
TEST_F(DiaAppSectionTest, ProfilePointsRefuseAnImpossibleGearAndAFlankOffsetThatLeavesNoSpace) {
    auto& hob = sheet("wsHobGeneration");
    auto& x = sheet("wsChamferX");
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, CellValue>> gear;
        double j4;
        std::string prompt;
    } cases[] = {
        {"over balls of 55 on the 44 mm gear: the root above the tip",
         {{"C9", CellValue::ofText("OBD")},
          {"C10", CellValue::ofNumber(55)},
          {"C11", CellValue::ofNumber(55)},
          {"C12", CellValue::ofNumber(3.5)}},
         0,
         "ホブ創成図の歯車が成り立ちません。歯底円直径 51.9746 が外径 44 以上です。\r\n"
         "セルC9「OBD」、セルC10「55」、セルC12「3.5」、セルC13「44」、セルC19「2.5」、"
         "セルC20「3.14159265358979」を見直してください。\r\n計算を中止します。"},
        {"flanks moved back by 1.2: no space left",
         {},
         -1.2,
         "歯側面面取（径方向アプローチ）のセルJ4「-1.2」は、両側の歯面をそれだけ動かすと基礎円上で歯溝か歯がなく"
         "なります。\r\nセルJ4には-1.1959以上1.7561以下の数値を入力してください。\r\n計算を中止します。"},
        {"flanks moved by 1.8: no tooth left",
         {},
         1.8,
         "歯側面面取（径方向アプローチ）のセルJ4「1.8」は、両側の歯面をそれだけ動かすと基礎円上で歯溝か歯がなく"
         "なります。\r\nセルJ4には-1.1959以上1.7561以下の数値を入力してください。\r\n計算を中止します。"},
    };
    x.put("J4", CellValue::ofNumber(0));
    zel_RadialProfilePoints_writeRadialProfilePoints(nullptr, 0);
    ASSERT_TRUE(dialogs().shown.empty());
    const auto drawn = sheet(kPlot).filledCells();
    ASSERT_FALSE(drawn.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<const char*, CellValue>> kept;
        for (const auto& [cell, value] : c.gear) {
            kept.emplace_back(cell, hob.get(cell));
            hob.put(cell, value);
        }
        x.put("J4", CellValue::ofNumber(c.j4));
        const auto typed = hob.filledCells();
        zel_RadialProfilePoints_writeRadialProfilePoints(nullptr, 0);
        EXPECT_EQ(prompts(), std::vector<std::string>{c.prompt});
        EXPECT_EQ(sheet(kPlot).filledCells(), drawn);
        EXPECT_TRUE(sheet(kPlot).isProtected());
        EXPECT_EQ(hob.filledCells(), typed);
        dialogs().shown.clear();
        for (const auto& [cell, value] : kept) hob.put(cell, value);
    }
    // the largest offsets the refusal shows are drawn
    for (const double j4 : {-1.1959, 1.7561}) {
        x.put("J4", CellValue::ofNumber(j4));
        zel_RadialProfilePoints_writeRadialProfilePoints(nullptr, 0);
        EXPECT_TRUE(dialogs().shown.empty()) << j4;
    }
}

}  // namespace
}  // namespace zel::test
