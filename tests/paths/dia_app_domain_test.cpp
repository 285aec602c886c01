// What each input cell of the radial approach may hold: a value outside its cell's domain, or one
// that its cell's condition against the gear or another cell refuses, is refused by that cell in
// one box, before anything is cleared or written; what real cutters and paths use computes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "core/constants.hpp"
#include "core/convert.hpp"
#include "paths/dia_app_fixture.hpp"
#include "paths/requested_ends.hpp"
#include "support/build_kind.hpp"

namespace zel::test {
namespace {

const std::string kSheet = "歯側面面取（径方向アプローチ）のセル";
const std::string kStop = "計算を中止します。";
const std::string kTooCoarse = "は大きすぎて、経路の点の間の移動が設定した深さより深く歯に切り込みます。";
const std::string kTooFine = "は小さすぎて、経路の座標数が200を超えます。";
const std::string kOnTheFlank = "セルD18には37.5877以上44以下の数値を入力してください。";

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
        // a pitch whose move to its last point (at 80°, X -444) sweeps through the teeth; the pitches
        // up to the bound cut as set within the chamfer tolerance (15 and 20 among them)
        {"D17", 80, box("D17「80」", kTooCoarse, "セルD17には0.1156以上41.2412以下の数値を入力してください。")},
        // more points than the path holds, and a pitch whose count overflowed (run-time error 6):
        // both real edges quoted
        {"D17", 0.1, box("D17「0.1」", kTooFine, "セルD17には0.1156以上41.2412以下の数値を入力してください。")},
        {"D17", 1e-9, box("D17「1E-09」", kTooFine, "セルD17には0.1156以上41.2412以下の数値を入力してください。")},
        // closer to 0 than the calculations divide by: refused by the reader, whatever the domain
        {"D17", 1e-320, box("D17「9.99988867182683E-321」", "は0に近すぎて計算できません。",
                            "セルD17には絶対値が0.000000001以上の0より大きく90未満の数値を入力してください。")},
        {"D18", 0, outside("D18", "0", "正の数値")},
        {"D18", 37.5, box("D18「37.5」", "は基礎円径より小さく、インボリュート歯面の上にありません。", kOnTheFlank)},
        {"D18", 37.5875, box("D18「37.5875」", "は基礎円径より小さく、インボリュート歯面の上にありません。", kOnTheFlank)},
        {"D18", 44.001, box("D18「44.001」", "は外径より大きく、歯面の上にありません。", kOnTheFlank)},
        // whole degrees of approach that leave no point for the involute: no one cell is to blame
        {"D21", 250, kSheet + "D21「250」、D27「0.5」は、アプローチのC角度の差が大きすぎて、座標数が200を超えます。\r\n"
                     "セルD21、D27のいずれかを変更してください。\r\n" + kStop},
        // an approach start off the circle it runs on (run-time error 5 before)
        {"D20", 50, box("D20「50」", "は、アプローチの始点を最初の経路点を通る半径 19.0463 の円の外に置きます。",
                        "セルD20には-19.9818以上18.1109以下の数値を入力してください。")},
        {"D20", -40, box("D20「-40」", "は、アプローチの始点を最初の経路点を通る半径 19.0463 の円の外に置きます。",
                         "セルD20には-19.9818以上18.1109以下の数値を入力してください。")},
        {"D24", -0.1, outside("D24", "-0.1", "0以上の数値")},
        // beyond the ball's radius the ball reaches past the tooth's tip: from 0.9948 on this gear
        {"D24", 1.5, box("D24「1.5」", "は深すぎて、工具が歯先を越えて歯の反対側まで削ります。",
                         "セルD24には0以上0.9947以下の数値を入力してください。")},
        {"D25", -0.1, outside("D25", "-0.1", "0以上の数値")},
        {"D25", 1.001, box("D25「1.001」", depth, "セルD25には0以上1以下の数値を入力してください。")},
        {"D29", 0, outside("D29", "0", "正の数値")},
        {"D30", 0, outside("D30", "0", "正の数値")},
        {"D31", -1, outside("D31", "-1", "正の数値")},
        {"D31", 0, outside("D31", "0", "正の数値")},
        {"D32", -1, outside("D32", "-1", "0以上の数値")},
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

// An end position that moves the path beyond what a controller takes (eight digits with three
// decimals; the end Z of 1e9 once gave a table the NC creation refused by no cell): refused by the
// column's cells that place the path together, the typed one among them, nothing written.
TEST_F(DiaAppDomainTest, APathBeyondTheControllersRangeIsRefusedByTheCellsThatPlaceIt) {
    calc("R");
    ASSERT_TRUE(dialogs().shown.empty());
    const Snapshot before = snapshot();
    auto& x = sheet("wsChamferX");
    const CellValue kept = x.get("D22");
    for (const double value : {1e9, -1e9}) {
        SCOPED_TRACE(value);
        x.put("D22", CellValue::ofNumber(value));
        dialogs().shown.clear();
        calc("R");
        ASSERT_EQ(prompts().size(), 1u);
        const std::string p = prompts()[0];
        EXPECT_EQ(p.rfind(kSheet + "D19「", 0), 0u) << p;
        EXPECT_NE(p.find("、D22「" + core::toText(core::Variant(value)) + "」、D23「"), std::string::npos) << p;
        EXPECT_NE(p.find("」では、工具経路の座標 "), std::string::npos) << p;
        EXPECT_NE(
            p.find(" がNCの上限 99999.999 を超えます。\r\nセルD19、D20、D21、D22、D23、D26、D27のいずれかを変更してくだ"
                   "さい。\r\n" +
                   kStop),
            std::string::npos)
            << p;
        EXPECT_TRUE(snapshot() == before);
    }
    x.put("D22", kept);
    dialogs().shown.clear();
    calc("R");
    EXPECT_TRUE(prompts().empty());
}

// The radial chamfer's inputs on three gears cut by the standard hob of their module: the demo's (z 20, m 2: the base circle 37.59 outside
// the root 35), z 100, m 2 and z 150, m 3 (base circles 187.94 and 422.86 inside the roots 195 and
// 442.5), each with a start diameter on its flank.
struct GearCase {
    const char* name;
    double teeth, module, startDiameter;
};
const GearCase kGears[] = {{"z 20, m 2", 20, 2, 38}, {"z 100, m 2", 100, 2, 197}, {"z 150, m 3", 150, 3, 446}};

class DiaAppGearTest : public DiaAppTest {
protected:
    void putGearCase(const GearCase& g) {
        const double z = g.teeth, m = g.module;
        auto& hob = sheet("wsHobGeneration");
        for (const auto& [cell, v] :
             {std::pair{"C5", z}, {"C6", m}, {"C13", (z + 2) * m}, {"C19", 1.25 * m}, {"C20", core::PI * m / 2}})
            hob.put(cell, CellValue::ofNumber(v));
        markHobResultsCurrent();
        FlankInputs in;
        in.startDiameter = g.startDiameter;
        // straight down onto the first point: a turn of C by the demo's 2.5° sweeps the ball across
        // a tooth of these finer pitches
        in.approachXOffset = 0;
        in.approachStartC = in.startC;
        putInputs("D", in);
    }
    // Runs the right flank with `cell` holding `value`: the one box's prompt, or empty when it computed.
    std::string run(const char* cell, double value) {
        auto& x = sheet("wsChamferX");
        const CellValue kept = x.get(cell);
        x.put(cell, CellValue::ofNumber(value));
        dialogs().shown.clear();
        sheet("wsMakeProgram").put("H10", CellValue{});
        // the flank offset J4 moves the tooth space drawn behind the chart
        const bool profile = std::string_view(cell) == "J4";
        if (profile)
            zel_RadialProfilePoints_writeRadialProfilePoints(nullptr, 0);
        else
            calc("R");
        x.put(cell, kept);
        const std::vector<std::string> shown = prompts();
        dialogs().shown.clear();
        if (shown.empty()) {
            if (!profile) {
                EXPECT_EQ(sheet("wsMakeProgram").get("H10"), CellValue::ofText("済")) << cell << " " << value;
            }
            return {};
        }
        EXPECT_EQ(shown.size(), 1u);
        return shown.front();
    }
};

// A refusal of the section step is told at once for any step the cell holds, on the demo's gear and
// on a large one (module 6, 320 teeth): the quoted least step draws and the shown step below it is
// refused; the steps the drawing is judged at stay a few, each counted without building a section.
TEST_F(DiaAppGearTest, ASectionStepIsRefusedAtOnce) {
    struct Case {
        double step;
        std::string request;
        double least, below;  // below: 0 where the least is the least shown step
    };
    const Case cases[] = {
        {1e-9, "0.0004以上", 0.0004, 0.0003},
        {-1e-9, "-0.0001以下", -0.0001, 0},
        {0.0003, "0.0004以上", 0.0004, 0.0003},
        {-0.00009, "-0.0001以下", -0.0001, 0},  // one position past the counter
        {0.00009, "0.0004以上", 0.0004, 0.0003},
    };
    for (const GearCase& g : {kGears[0], GearCase{"z 320, m 6", 320, 6, 1910}}) {
        SCOPED_TRACE(g.name);
        putGearCase(g);
        sheet("wsChamferX").put("J36", CellValue::ofNumber(0.5));
        calc("R");
        ASSERT_TRUE(dialogs().shown.empty()) << prompts()[0];
        for (const Case& c : cases) {
            SCOPED_TRACE(c.step);
            sheet("wsChamferX").put("J36", CellValue::ofNumber(c.step));
            // the quickest of three refusals in the thread's own processor time, so that a busy
            // machine (the suites run side by side) does not count against the refusal's own time
            auto took = std::chrono::nanoseconds::max();
            for (int32_t k = 0; k < 3; ++k) {
                dialogs().shown.clear();
                const auto start = zel::test::threadTime();
                calc("R");
                took = std::min(took, zel::test::threadTime() - start);
                ASSERT_EQ(prompts().size(), 1u);
                EXPECT_NE(prompts()[0].find("セルJ36には" + c.request), std::string::npos) << prompts()[0];
            }
            EXPECT_LT(took, zel::test::refusalTimeBound());
            dialogs().shown.clear();
            sheet("wsChamferX").put("J36", CellValue::ofNumber(c.least));
            calc("R");
            EXPECT_TRUE(dialogs().shown.empty());
            if (c.below != 0) {
                sheet("wsChamferX").put("J36", CellValue::ofNumber(c.below));
                calc("R");
                EXPECT_EQ(prompts().size(), 1u);
            }
            dialogs().shown.clear();
        }
    }
}

// On each gear, every refusal of a condition against the gear or another cell quotes bounds that
// are taken: the value at each bound computes, the next shown digit beyond it is refused by the same
// cell. A refused value states the whole range that is asked for.
TEST_F(DiaAppGearTest, TheBoundsARefusalShowsAreTakenOnEachGear) {
    struct Refused {
        const char* cell;
        double value;
        const char* request[3];  // on each gear of kGears
    } cases[] = {
        // the pitch: at least what keeps the path within 200 points, at most what cuts as set
        // within the chamfer tolerance (both edges quoted, whichever is passed)
        {"D17", 80, {"0.115以上41.2412以下", "0.0274以上25.0901以下", "0.0173以上21.13以下"}},
        {"D17", 1e-9, {"0.115以上41.2412以下", "0.0274以上25.0901以下", "0.0173以上21.13以下"}},
        // the start diameter: on the flank, from the base circle or where the ball clears the root
        // circle, to the tip
        {"D18", 1, {"37.5877以上44以下", "195.8108以上204以下", "443.2996以上456以下"}},
        // the approach's start on the circle through the first point
        {"D20", 500, {"-19.9818以上18.1109以下", "-99.3467以上97.8339以下", "-224.4505以上221.7405以下"}},
        // the depths: at most the ball's diameter, and where the ball reaches past the tip less
        {"D24", 1.5, {"0以上0.9947以下", "0以上1以下", "0以上1以下"}},
        {"D25", 1.5, {"0以上1以下", "0以上1以下", "0以上1以下"}},
        // the flank offset of the tooth space drawn: a space and a tooth left on the base circle
        {"J4", 100, {"-1.1959以上1.7561以下", "-0.0755以上2.8766以下", "0.9372以上5.3653以下"}},
    };
    const std::regex range("には(-?[0-9.]+)以上(-?[0-9.]+)(以下|未満)の数値");
    for (size_t g = 0; g < std::size(kGears); ++g) {
        putGearCase(kGears[g]);
        for (const Refused& c : cases) {
            SCOPED_TRACE(std::string(kGears[g].name) + " " + c.cell + " " + std::to_string(c.value));
            const std::string prompt = run(c.cell, c.value);
            const std::string request =
                std::string("セル") + c.cell + "には" + c.request[g] + "の数値を入力してください。";
            ASSERT_NE(prompt.find("\r\n" + request + "\r\n"), std::string::npos) << prompt;
            std::smatch m;
            ASSERT_TRUE(std::regex_search(prompt, m, range));
            const double low = std::stod(m[1]), high = std::stod(m[2]);
            const std::string refusedBy = kSheet + c.cell + "「";
            // the bound is taken by this cell's condition: a value there is not refused by it
            // (another cell may still refuse where the tool then goes), the next shown digit is
            const auto notByTheCell = [&](double v) { return run(c.cell, v).rfind(refusedBy, 0) != 0u; };
            EXPECT_TRUE(notByTheCell(low));
            EXPECT_EQ(run(c.cell, low - 0.0001).rfind(refusedBy, 0), 0u);
            if (m[3] == "以下") {
                EXPECT_TRUE(notByTheCell(high));
                EXPECT_EQ(run(c.cell, high + 0.0001).rfind(refusedBy, 0), 0u);
            }
        }
    }
}

// Pitches and starts that were refused although they cut as set compute on their gear: a coarse
// pitch whose moves cut as set, the start on the root circle that lies outside the base circle.
TEST_F(DiaAppGearTest, PitchesAndStartsThatCutAsSetCompute) {
    struct Allowed {
        size_t gear;
        const char* cell;
        double value;
    } cases[] = {
        {0, "D17", 10},                        // the last point 2.25 mm above the tip, where the ball R 0.5 clears it
        {0, "D17", 12}, {1, "D17", 5},         // refused before, while 8 passed
        {1, "D17", 8},  {2, "D18", 443.2996},  // the least start whose ball clears the root circle
        {2, "D17", 3},
    };
    for (const Allowed& c : cases) {
        SCOPED_TRACE(std::string(kGears[c.gear].name) + " " + c.cell + " " + std::to_string(c.value));
        putGearCase(kGears[c.gear]);
        EXPECT_EQ(run(c.cell, c.value), "");
        EXPECT_GT(lastFilled("wsChamferXCoordinates", 6), 8);  // the right flank's table
    }
}

// A root that the hob's datum cuts a rounding above the gear's own (z 150, m 3 with the hob's tooth
// thickness typed to four decimals, 4.7124 for 4.71238898…: a root of 442.50003 for 442.5) is
// taken as the sheets show it: a start below it quotes the root 442.5 where the pitch leaves no
// judged start (too fine for the path's points), else the least start whose ball clears the root,
// as on the gear cut by the exact thickness; a start at the root and the least start compute.
TEST_F(DiaAppGearTest, TheRootIsTakenAtTheDigitsTheSheetsShow) {
    putGearCase(kGears[2]);
    const double thickness = 4.7124;
    const double root = 450 - 2 * (3.75 + (3 * core::PI / 2 - thickness) / (2 * std::tan(20 * core::PI / 180)));
    ASSERT_GT(root, 442.50002);
    sheet("wsHobGeneration").put("C20", CellValue::ofNumber(thickness));
    markHobResultsCurrent();
    auto& x = sheet("wsChamferX");
    const CellValue pitch = x.get("D17");
    struct Case {
        double pitch, start;
        std::string prompt;  // empty: computes
    };
    const std::string below = "は小さすぎて、工具が歯底円より下を削ります。";
    const Case cases[] = {
        {1e-9, 442.4999, box("D18「442.4999」", below, "セルD18には442.5以上456以下の数値を入力してください。")},
        {0, 442.4999, box("D18「442.4999」", below, "セルD18には443.2996以上456以下の数値を入力してください。")},
        {0, 443.2996, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pitch) + " " + std::to_string(c.start));
        x.put("D17", c.pitch == 0 ? pitch : CellValue::ofNumber(c.pitch));
        EXPECT_EQ(run("D18", c.start), c.prompt);
    }
    x.put("D17", pitch);
}

// Where the tool goes, judged along every move of the path (the approach, the involute part, the
// retract): a path that takes the ball into what it does not machine, or the machined flank deeper
// than set beyond the chamfer tolerance, is refused by the cell that drives the move, with its real
// edge: the value there is not refused by that cell, the next shown digit is. What cuts as set
// computes.
TEST_F(DiaAppGearTest, EveryMoveIsJudgedAndARefusalNamesTheCellThatDrivesIt) {
    const GearCase fine{"z 40, m 0.5", 40, 0.5, 20};
    const GearCase coarse{"z 50, m 6", 50, 6, 290};
    struct Case {
        const char* name;
        const GearCase* gear;
        bool demoApproach;  // the demo's approach (X offset 1.5 over the tooth, C 3° from the start)
        std::vector<std::pair<const char*, double>> others;
        const char* cell;
        double value;
        // empty: it computes; a trailing "*": the next digit past the edge not checked; a trailing "+":
        // refused there by another cell, as the cell's own rule holds there but not the whole path
        const char* refusedBy;
    };
    const Case cases[] = {
        // (from the demo's approach at 3: the ball's own rule holds to 1.3575, its descent to 0.8714)
        {"a ball wider than the space", &kGears[0], true, {}, "D31", 2, "D31+"},
        // (its descent from the demo's approach at 3 reaches 0.115 past the start depth: from 3.6)
        {"a ball that fits", &kGears[0], true, {{"D19", 3.6}}, "D31", 1.2, ""},
        {"the approach over the tooth at the face", &kGears[0], true, {}, "D19", 0, "D19"},
        {"the approach at 0.5", &kGears[0], true, {}, "D19", 0.5, "D19"},
        {"the approach at 1", &kGears[0], true, {}, "D19", 1, "D19"},
        {"the demo's approach at 3, its descent 0.057 past the start depth", &kGears[0], true, {}, "D19", 3, ""},
        {"a negative approach through the tooth", &kGears[0], true, {}, "D19", -0.8, "D19"},
        {"a negative approach from the space side, clear of the gear",
         &kGears[0],
         true,
         {{"D20", -1.5}, {"D21", 0.5}},
         "D19",
         -0.8,
         ""},
        {"an approach far below the face (refused by J36 before)", &kGears[0], true, {}, "D19", -99999.999, "D19"},
        // (a turn by about whole tooth pitches between points may hold again beyond the edge: only
        // the edge itself is checked)
        {"an end C offset that sweeps through the teeth", &kGears[0], true, {}, "D26", 99999.999, "D26*"},
        {"the start just above the root circle, a coarse pitch",
         &kGears[1],
         false,
         {{"D17", 30}},
         "D18",
         195.001,
         "D18+"},
        // (a start depth of 0.45 keeps the ball off the space's other flank at the start)
        {"an end depth of the ball's diameter on a fine module", &fine, false, {{"D25", 0.45}}, "D24", 1, "D24"},
        {"the demo's pitch of 15", &kGears[0], true, {}, "D17", 15, ""},
        {"the demo's pitch of 20", &kGears[0], true, {}, "D17", 20, ""},
        {"module 3, 150 teeth, pitch 10", &kGears[2], false, {}, "D17", 10, ""},
        {"module 6, 50 teeth, pitch 8", &coarse, false, {}, "D17", 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.cell + " " + std::to_string(c.value));
        putGearCase(*c.gear);
        if (c.demoApproach) {
            FlankInputs in;
            in.startDiameter = c.gear->startDiameter;
            putInputs("D", in);
        }
        for (const auto& [cell, v] : c.others) sheet("wsChamferX").put(cell, CellValue::ofNumber(v));
        const std::string prompt = run(c.cell, c.value);
        if (std::string(c.refusedBy).empty()) {
            EXPECT_EQ(prompt, "");
            continue;
        }
        const std::string by = c.refusedBy;
        const bool marked = by.back() == '*' || by.back() == '+';
        const bool nextDigitChecked = by.back() != '*';
        const std::string refusedBy = marked ? by.substr(0, by.size() - 1) : by;
        ASSERT_TRUE(namesCell(prompt, refusedBy)) << prompt;
        const auto notByTheCell = [&](double v) {
            const std::string shown = run(c.cell, v);
            return by.back() == '+' ? shown.empty() : !namesCell(shown, refusedBy);
        };
        const Ends ends = requestedEnds(prompt, refusedBy);
        if (!ends.low.empty() && !ends.lowOpen) {
            const double low = std::stod(ends.low);
            EXPECT_TRUE(notByTheCell(low)) << prompt;
            if (nextDigitChecked) {
                EXPECT_FALSE(notByTheCell(low - 0.0001)) << prompt;
            }
        }
        if (!ends.high.empty() && !ends.highOpen) {
            const double high = std::stod(ends.high);
            EXPECT_TRUE(notByTheCell(high)) << prompt;
            if (nextDigitChecked) {
                EXPECT_FALSE(notByTheCell(high + 0.0001)) << prompt;
            }
        }
        EXPECT_FALSE((ends.low.empty() || ends.lowOpen) && (ends.high.empty() || ends.highOpen)) << prompt;
    }
}

// A refusal of a move on either flank: the case, the flank's row refused and its value, with the
// rows of the flank's column it sets besides.
struct FlankRefusal {
    const char* name;
    const GearCase* gear;
    bool demoApproach;  // the demo's approach (X offset 1.5 over the tooth, C 3° from the start)
    std::vector<std::pair<int, double>> others;
    int row;
    double value;
    // whether the next shown digit past the edge is refused by the same cell (else by another: the
    // cell's own rule holds there, but not the whole path)
    bool nextByTheCell = true;
};
const GearCase kFine{"z 40, m 0.5", 40, 0.5, 20};

class DiaAppFlankRefusalTest : public DiaAppGearTest {
protected:
    static constexpr struct {
        const char* column;
        const char* side;
        const char* mark;
    } kFlanks[] = {{"C", "L", "H9"}, {"D", "R", "H10"}};

    // The gear and the same inputs in both flank columns, with the demo's approach or straight down
    // onto the first point.
    void putBothFlanks(const GearCase& gear, bool demoApproach) {
        putGearCase(gear);
        FlankInputs in;
        in.startDiameter = gear.startDiameter;
        if (!demoApproach) {
            in.approachXOffset = 0;
            in.approachStartC = in.startC;
        }
        putInputs("C", in);
        putInputs("D", in);
    }
    // On each flank (column C with the left flank's button, column D with the right one's) the
    // value is refused by that flank's own cell, leaving the tables, plot data, series and done
    // marks as they were; at each quoted edge the flank computes and writes its done mark, and the
    // next shown digit beyond the edge is refused (by the same cell unless the case says not).
    void expectRefusedWithAnEdgeThatComputes(const std::vector<FlankRefusal>& cases) {
        for (const auto& f : kFlanks) {
            for (const FlankRefusal& c : cases) {
                const std::string cell = f.column + std::to_string(c.row);
                SCOPED_TRACE(std::string(c.name) + ": " + cell + " " + std::to_string(c.value));
                putBothFlanks(*c.gear, c.demoApproach);
                auto& x = sheet("wsChamferX");
                dialogs().shown.clear();
                calc(f.side);
                ASSERT_TRUE(prompts().empty()) << prompts()[0];
                const Snapshot before = snapshot();
                for (const auto& [row, v] : c.others) x.put(f.column + std::to_string(row), CellValue::ofNumber(v));
                const CellValue kept = x.get(cell);
                const auto runWith = [&](double v) {
                    x.put(cell, CellValue::ofNumber(v));
                    dialogs().shown.clear();
                    calc(f.side);
                    return prompts();
                };
                const std::vector<std::string> refused = runWith(c.value);
                ASSERT_EQ(refused.size(), 1u);
                ASSERT_TRUE(namesCell(refused[0], cell)) << refused[0];
                EXPECT_TRUE(snapshot() == before);
                const Ends ends = requestedEnds(refused[0], cell);
                const struct {
                    const std::string& end;
                    bool open;
                    double beyond;
                } bounds[] = {{ends.low, ends.lowOpen, -0.0001}, {ends.high, ends.highOpen, 0.0001}};
                for (const auto& [end, open, beyond] : bounds) {
                    if (end.empty() || open) continue;
                    const double edge = std::stod(end);
                    sheet("wsMakeProgram").put(f.mark, CellValue{});
                    const std::vector<std::string> atEdge = runWith(edge);
                    EXPECT_TRUE(atEdge.empty()) << end << ": " << atEdge[0];
                    EXPECT_EQ(sheet("wsMakeProgram").get(f.mark), CellValue::ofText("済")) << end;
                    const std::vector<std::string> next = runWith(edge + beyond);
                    ASSERT_EQ(next.size(), 1u);
                    if (c.nextByTheCell) {
                        EXPECT_TRUE(namesCell(next[0], cell)) << next[0];
                    }
                }
                EXPECT_FALSE((ends.low.empty() || ends.lowOpen) && (ends.high.empty() || ends.highOpen)) << refused[0];
                x.put(cell, kept);
            }
        }
    }
};

// The approach over the machined tooth (from the face, 0.5 or 1 above it, or 0.8 below it) and an
// end depth of the ball's diameter on a fine module, each on either flank: refused by the flank's
// own cell, whose quoted edge computes on that flank.
TEST_F(DiaAppFlankRefusalTest, EitherFlanksRefusalNamesItsOwnCellAndItsQuotedEdgeComputes) {
    expectRefusedWithAnEdgeThatComputes({
        {"the approach over the tooth at the face", &kGears[0], true, {}, 19, 0},
        {"the approach at 0.5", &kGears[0], true, {}, 19, 0.5},
        {"the approach at 1", &kGears[0], true, {}, 19, 1},
        {"a negative approach through the tooth", &kGears[0], true, {}, 19, -0.8},
        {"an end depth of the ball's diameter on a fine module", &kFine, false, {}, 24, 1},
    });
}

// The pitches that a fixed allowance of the move check refused although their moves cut as set
// compute on either flank and write its done mark: the demo's 15 and 20, module 3 with 150 teeth
// at 10, module 6 with 50 teeth at 8.
TEST_F(DiaAppFlankRefusalTest, PracticePitchesComputeOnEitherFlank) {
    const GearCase coarse{"z 50, m 6", 50, 6, 290};
    const struct {
        const GearCase* gear;
        bool demoApproach;
        double pitch;
    } cases[] = {{&kGears[0], true, 15}, {&kGears[0], true, 20}, {&kGears[2], false, 10}, {&coarse, false, 8}};
    for (const auto& f : kFlanks) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.gear->name) + ": " + f.column + "17 " + std::to_string(c.pitch));
            putBothFlanks(*c.gear, c.demoApproach);
            sheet("wsChamferX").put(std::string(f.column) + "17", CellValue::ofNumber(c.pitch));
            sheet("wsMakeProgram").put(f.mark, CellValue{});
            dialogs().shown.clear();
            calc(f.side);
            EXPECT_TRUE(prompts().empty()) << prompts()[0];
            EXPECT_EQ(sheet("wsMakeProgram").get(f.mark), CellValue::ofText("済"));
        }
    }
}

// A ball of R 2 on the demo, a start of 195.001 on module 2 with 100 teeth at the pitch 30, and
// the demo's approach 3 with a ball of R 1.2, on either flank: refused by the flank's own cell,
// whose quoted edge is the real one, where the whole calculation computes with the other cells as
// they stand. The ball's own rule (its points clear the other flank) holds up to 1.3575, but from
// the approach 3 the largest ball that computes is 0.8714; the start clears the root from 195.8108,
// but with the pitch 30 the least start that computes is 202.3179. R 1.2's descent from the
// approach 3 cuts 0.137 past the start depth of 0.2, beyond the chamfer tolerance: refused by the
// approach, from 3.5331.
TEST_F(DiaAppFlankRefusalTest, TheBallAndTheStartOnTheRootAreRefusedWithEdgesThatCompute) {
    expectRefusedWithAnEdgeThatComputes({
        {"a ball wider than the space", &kGears[0], true, {}, 31, 2, false},
        {"the start just above the root circle, a coarse pitch", &kGears[1], false, {{17, 30}}, 18, 195.001, false},
        {"the demo's approach with a ball of 1.2", &kGears[0], true, {{31, 1.2}}, 19, 3},
    });
    const struct {
        const GearCase* gear;
        bool demoApproach;
        std::vector<std::pair<int, double>> values;
        int row;
        const char* quoted;
    } quotes[] = {
        {&kGears[0], true, {{31, 2}}, 31, "0.8714以下"},
        {&kGears[1], false, {{17, 30}, {18, 195.001}}, 18, "202.3179以上"},
        {&kGears[0], true, {{31, 1.2}}, 19, "3.5331以上"},
    };
    for (const auto& f : kFlanks) {
        for (const auto& q : quotes) {
            SCOPED_TRACE(std::string(f.column) + std::to_string(q.row) + " " + q.quoted);
            putBothFlanks(*q.gear, q.demoApproach);
            for (const auto& [row, v] : q.values)
                sheet("wsChamferX").put(f.column + std::to_string(row), CellValue::ofNumber(v));
            dialogs().shown.clear();
            calc(f.side);
            ASSERT_EQ(prompts().size(), 1u);
            EXPECT_EQ(prompts()[0].rfind(kSheet + f.column + std::to_string(q.row) + "「", 0), 0u) << prompts()[0];
            EXPECT_NE(prompts()[0].find(q.quoted), std::string::npos) << prompts()[0];
        }
    }
}

// Where no value of the cell a refusal names computes with the other cells as they stand, the cells
// of the conflict are named together: that cell's own and those of what still fails at its value
// nearest to computing. On the demo with the approach at the face, no ball (nor end depth) keeps
// the approach's descent off the tooth: the ball's and the depths' cells with the approach's.
TEST_F(DiaAppDomainTest, WhereNoValueOfTheCellComputesTheConflictsCellsAreNamedTogether) {
    calc("R");
    ASSERT_TRUE(prompts().empty());
    const Snapshot before = snapshot();
    const std::string cause = "は、工具が加工しない歯の部分に切り込みます。";
    const std::string request = "セルD31、D24、D25、D26、D19、D20のいずれかを変更してください。";
    const struct {
        const char* cell;
        double value;
        std::string prompt;
    } cases[] = {
        {"D31", 2, box("D31「2」、D24「0.1」、D25「0.2」、D26「1」、D19「0」、D20「1.5」", cause, request)},
        {"D24", 1.5, box("D31「0.5」、D24「1.5」、D25「0.2」、D26「1」、D19「0」、D20「1.5」", cause, request)},
    };
    auto& x = sheet("wsChamferX");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        putInputs("D", FlankInputs{});
        x.put("D19", CellValue::ofNumber(0));
        x.put(c.cell, CellValue::ofNumber(c.value));
        dialogs().shown.clear();
        calc("R");
        EXPECT_EQ(prompts(), std::vector<std::string>{c.prompt});
        EXPECT_TRUE(snapshot() == before);
    }
}

// The approach comes down from its start Z (C19) to the path's start Z (C23): a start Z below the
// face whose approach cuts the tooth is mended by either height alone, and both are named, each with
// its values from the least that computes with the other as it stands; the quoted ends compute and
// the next shown digit below each is refused by that cell again. Each height is raised only as far as
// its reader takes (1e9): at C23 −1e9 no approach start Z the cell takes clears the tooth, and C23 is
// named alone; with the approach starting in the tooth (C19 −0.8) no start Z mends it either, and the
// approach's cells are named together. Nothing written; each refusal told at once.
TEST_F(DiaAppDomainTest, AnApproachThroughTheToothNamesEachHeightThatMendsIt) {
    const std::string cause = "は、アプローチで工具が歯に切り込みます。";
    const std::string low = "は低すぎて、アプローチで工具が歯に切り込みます。";
    const struct {
        double approach, start;
        std::string prompt;
    } cases[] = {
        {3, -0.5,
         box("C19「3」、C23「-0.5」", cause,
             "セルC19を7.5968以上の数値に、またはセルC23を-0.0947以上の数値に変更してください。")},
        {3, -1,
         box("C19「3」、C23「-1」", cause,
             "セルC19を14.2064以上の数値に、またはセルC23を-0.0947以上の数値に変更してください。")},
        {3, -2,
         box("C19「3」、C23「-2」", cause,
             "セルC19を27.8729以上の数値に、またはセルC23を-0.0947以上の数値に変更してください。")},
        {3, -1000,
         box("C19「3」、C23「-1000」", cause,
             "セルC19を13845.3168以上の数値に、またはセルC23を-0.0947以上の数値に変更してください。")},
        {3, -1e9, box("C23「-1000000000」", low, "セルC23には-0.0947以上の数値を入力してください。")},
        {-0.8, -1e9,
         box("C19「-0.8」、C20「1.5」、C23「-1000000000」", cause, "セルC19、C20、C23のいずれかを変更してください。")},
    };
    auto& x = sheet("wsChamferX");
    const auto runWith = [&](const std::string& cell, double v) {
        x.put(cell, CellValue::ofNumber(v));
        dialogs().shown.clear();
        calc("L");
        return prompts();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.approach) + " " + std::to_string(c.start));
        ASSERT_TRUE(runWith("C23", 0).empty());
        const Snapshot before = snapshot();
        x.put("C19", CellValue::ofNumber(c.approach));
        // (the quickest of three in the thread's own processor time)
        auto took = std::chrono::nanoseconds::max();
        for (int32_t k = 0; k < 3; ++k) {
            const auto started = zel::test::threadTime();
            EXPECT_EQ(runWith("C23", c.start), std::vector<std::string>{c.prompt});
            took = std::min(took, zel::test::threadTime() - started);
        }
        EXPECT_LT(took, zel::test::refusalTimeBound());
        EXPECT_TRUE(snapshot() == before);
        for (const char* cell : {"C19", "C23"}) {
            const Ends ends = requestedEnds(c.prompt, cell);
            if (ends.low.empty()) continue;
            const CellValue kept = x.get(cell);
            const std::vector<std::string> atEdge = runWith(cell, std::stod(ends.low));
            EXPECT_TRUE(atEdge.empty()) << cell << " " << ends.low << ": " << atEdge[0];
            const std::vector<std::string> next = runWith(cell, std::stod(ends.low) - 0.0001);
            ASSERT_EQ(next.size(), 1u);
            EXPECT_TRUE(namesCell(next[0], cell)) << next[0];
            EXPECT_EQ(requestedEnds(next[0], cell).low, ends.low) << next[0];
            x.put(cell, kept);
        }
        x.put("C19", CellValue::ofNumber(3));
    }
}

// The approach runs down to the first point whatever the pitch: a pitch that lays a point at 90° or
// beyond (C17 89) with an approach that cuts the tooth (C19 -3) is blamed on the approach, and the
// pitch is not quoted with the pitches whose moves between the points hold (their end 41.2412 is
// refused again, by the approach's start Z). Neither mends the path alone: the cells are named
// together; with either one at its quoted end the other is refused alone with its values, and with
// both the path computes.
TEST_F(DiaAppDomainTest, APitchIsNotQuotedWhereTheApproachNoPitchMovesCutsTheTooth) {
    const std::string cause = "は、アプローチで工具が歯に切り込みます。";
    const struct {
        double pitch, approach;
        std::string prompt;  // empty: computes
    } cases[] = {
        {89, -3, box("C19「-3」、C20「1.5」、C17「89」", cause, "セルC19、C20、C17のいずれかを変更してください。")},
        {41.2412, -3,
         box("C19「-3」", "は低すぎて、アプローチで工具が歯に切り込みます。",
             "セルC19には2.2379以上の数値を入力してください。")},
        {89, 2.2379, box("C17「89」", kTooCoarse, "セルC17には0.1156以上41.2412以下の数値を入力してください。")},
        {41.2412, 2.2379, ""},
    };
    auto& x = sheet("wsChamferX");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pitch) + " " + std::to_string(c.approach));
        x.put("C17", CellValue::ofNumber(c.pitch));
        x.put("C19", CellValue::ofNumber(c.approach));
        dialogs().shown.clear();
        calc("L");
        EXPECT_EQ(prompts(), c.prompt.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.prompt});
    }
}

// A flat tip that the tool angle tilts above its corner rounds has no section where a plane crosses
// its bottom between the flank lines (run-time error 9 before): the drawing leaves those sections
// out, and the coordinate table, which the path alone makes, is the one of the full-round tip.
TEST_F(DiaAppDomainTest, AFlatTipTiltedAboveItsRoundsLeavesTheTableAsItIs) {
    calc("R");
    ASSERT_TRUE(prompts().empty());
    const auto table = sheet("wsChamferXCoordinates").filledCells();
    for (const double tip : {4.0, 2.0001}) {  // 2 · R / sin 30° is 2
        SCOPED_TRACE(tip);
        sheet("wsChamferX").put("D32", CellValue::ofNumber(tip));
        calc("R");
        EXPECT_TRUE(prompts().empty()) << prompts().front();
        EXPECT_EQ(sheet("wsChamferXCoordinates").filledCells(), table);
        EXPECT_EQ(sheet("wsMakeProgram").get("H10"), CellValue::ofText("済"));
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
        {"a pitch of 10, the last point 2.25 mm above the tip", [](FlankInputs& in) { in.pitch = 10; }},
        {"start on the base circle", [](FlankInputs& in) { in.startDiameter = 2 * kBaseRadius; }},
        {"approach from the space side", [](FlankInputs& in) { in.approachXOffset = -1.5; }},
        {"no approach offset", [](FlankInputs& in) { in.approachXOffset = 0; }},
        {"touching the flank", [](FlankInputs& in) { in.startDepth = in.endDepth = 0; }},
        {"a flat tip just wider than the full round", [](FlankInputs& in) { in.tipDiameter = 0.84; }},
        {"a flat tip of 1.5", [](FlankInputs& in) { in.tipDiameter = 1.5; }},
        // tilted above its corner rounds: the sections it has none of are left out of the drawing
        {"a flat tip of 4", [](FlankInputs& in) { in.tipDiameter = 4; }},
        {"straight flanks", [](FlankInputs& in) { in.taperAngle = 0; }},
        {"steep taper",
         [](FlankInputs& in) {
             in.taperAngle = 45;
             in.shankDiameter = 12;
         }},
        {"flat shoulder", [](FlankInputs& in) { in.shoulderAngle = 90; }},
        // a ball of R 1 descends onto the flank 0.115 past its start depth from the approach at 3:
        // from 3.5 it stays within the chamfer tolerance
        {"ball of R 1",
         [](FlankInputs& in) {
             in.noseRadius = 1;
             in.approachStartZ = 3.5;
         }},
        {"R 1, end depth 1",
         [](FlankInputs& in) {
             in.noseRadius = 1;
             in.endDepth = 1;
             in.approachStartZ = 3.5;
         }},
        {"the pitches the move check refused within the chamfer tolerance", [](FlankInputs& in) { in.pitch = 15; }},
        {"a pitch of 20", [](FlankInputs& in) { in.pitch = 20; }},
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
