// The full recalculation of the gear/hob sheet: point tables, chart series, results S5 to S11,
// over-ball parts, protection, the hidden data sheet and the credit block; failed hob checks, an
// unknown tooth-thickness kind and input that is not a number.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <cmath>
#include <optional>

#include "geometry/gear_data.hpp"
#include "paths/deburr_semitop/hob_generation_profile.hpp"
#include "paths/hob_generation_fixture.hpp"

namespace zel::test {
namespace {

// The message of a run-time error that ended a button's procedure.

namespace hgp = paths::HobGenerationProfile;

// Columns of the data sheet's tables.
constexpr int64_t B = 2, D = 4, F = 6, H = 8, J = 10, L = 12, N = 14, P = 16, R = 18, T = 20, V = 22, X = 24, Z = 26,
                  AB = 28, AD = 30, AF = 32, AH = 34;

// The sample gear with a normal profile shift of 0 (as the sheet holds it).
geometry::GearData sampleGear() {
    geometry::GearData g;
    g.teeth = 20;
    g.normalModule = 2;
    g.normalPressureAngle = 20;
    g.thicknessKind = "歯直転位係数";
    return g;
}

// Rows of the finished tooth space for a profile shift of 0: both involutes from the base
// circle out to 44.
int64_t finishedSpaceRows() {
    const double spaceDeg =
        (180 / 3.14159265358979) * (3.14159265358979 / 20 - 2 * involuteOf(20 * 3.14159265358979 / 180));
    return sampleGear().involuteSpacePoints(44, spaceDeg).rows();
}

TEST_F(HobGenerationTest, StandardHobDrawsEveryTableAndTheResults) {
    run();
    EXPECT_TRUE(prompts().empty());

    // Results: no chamfer, so S5 is the outside diameter and nothing is taken off the flanks.
    const double a = 20 * kPi / 180;
    EXPECT_EQ(gearNumber("S5"), 44.0);
    EXPECT_REL(gearNumber("S6"), rackGeneratedThickness(20, a, kPi, 44));
    EXPECT_EQ(gearNumber("S7"), 0.0);
    EXPECT_EQ(gearNumber("S8"), 0.0);
    EXPECT_EQ(gearCell("S9"), host::CellValue::ofText("なし"));
    // The generated involute starts where the line of action meets the end of the tip arc.
    const double y = 17.5 + 0.76 * (1 - std::sin(a)), x = (20 - y) / std::tan(a);
    const double form = 2 * std::sqrt(x * x + y * y);
    EXPECT_REL(gearNumber("S10"), form);
    EXPECT_REL(gearNumber("S11"), 35.0);

    // Every table fills exactly its points from row 4: 2k + 14 = 40 rack rows (k = 13), 27
    // positions either side of the middle one (2254 rows), 271 per circle, 347 generated points.
    const int64_t space = finishedSpaceRows();
    struct Extent {
        int64_t column, last;
    };
    for (Extent e : {Extent{B, 43},
                     {D, 43},
                     {F, 2257},
                     {H, 274},
                     {J, 274},
                     {L, 274},
                     {N, 274},
                     {P, 274},
                     {V, 350},
                     {X, 3 + space},
                     {Z, 8}}) {
        SCOPED_TRACE(a1::columnName(e.column));
        EXPECT_TRUE(data(3, e.column).isEmpty());
        EXPECT_FALSE(data(4, e.column).isEmpty());
        EXPECT_EQ(lastRow(e.column), e.last);
        EXPECT_EQ(lastRow(e.column + 1), e.last);
        EXPECT_EQ(tableEnd(e.column), e.last + 1);
    }
    for (int64_t c : {R, T, AB, AD, AF, AH}) EXPECT_EQ(lastRow(c), 1) << a1::columnName(c);
    // Empty rows inside the arrays are written as empty cells: between rack positions, between
    // the two radii of the pitch sector.
    EXPECT_TRUE(data(44, F).isEmpty() && data(44, F + 1).isEmpty());
    EXPECT_FALSE(data(45, F).isEmpty());
    EXPECT_TRUE(data(6, Z).isEmpty() && data(6, Z + 1).isEmpty());

    // Each circle starts on the x axis at its radius.
    struct Circle {
        int64_t column;
        double radius;
    };
    for (Circle c : {Circle{H, 22}, {J, 20}, {L, 20 * std::cos(a)}, {N, 17.5}, {P, form / 2}}) {
        EXPECT_REL(dataNumber(4, c.column), c.radius);
        EXPECT_EQ(dataNumber(4, c.column + 1), 0.0);
    }
    // The generated profile begins at the tip, on the space's side of the y axis.
    EXPECT_REL(dataNumber(4, V), 22 * std::sin(kPi / 20));
    EXPECT_REL(dataNumber(4, V + 1), 22 * std::cos(kPi / 20));

    // Series 1, 2 and 7 cover their tables and 6, 7 and 7 rows more, with the values of that time.
    expectSeries(1, F, 2257 + 6);
    expectSeries(2, V, 350 + 7);
    expectSeries(7, X, 3 + space + 7);
    EXPECT_EQ(series(2).values.values.size(), 354u);
    EXPECT_EQ(series(2).values.values[0], data(4, V + 1));
    // the other series keep the ranges of the workbook's chart design: the drawing binds no other
    const auto design = standin::makeDefaultWorkbook();
    for (int32_t other : {3, 4, 5, 6, 8}) {
        const standin::Series* designed = design->sheet(kGear).chartNamed("グラフ 1")->series(other);
        EXPECT_EQ(series(other).xValues.range, designed->xValues.range) << other;
        EXPECT_EQ(series(other).values.range, designed->values.range) << other;
    }

    // Not an over-ball measurement: the ball columns and the unused measuring circles get width
    // 0, the button is hidden.
    for (int64_t c = AB; c <= AH + 1; ++c) EXPECT_EQ(width(c), std::optional<double>(0.0)) << c;
    for (int64_t c = R; c <= T + 1; ++c) EXPECT_EQ(width(c), std::optional<double>(0.0)) << c;
    EXPECT_FALSE(buttonVisible());

    // Both sheets protected again, the data sheet hidden, events and screen updating on, the
    // credit block below the inputs.
    EXPECT_TRUE(sheet(kGear).isProtected());
    EXPECT_TRUE(sheet(kData).isProtected());
    EXPECT_EQ(sheet(kData).visible(), 0);
    EXPECT_TRUE(app().enableEvents());
    EXPECT_TRUE(app().screenUpdating());
    ASSERT_EQ(sheet(kGear).hyperlinks().size(), 1u);
    EXPECT_EQ(sheet(kGear).hyperlinks()[0].anchor, *a1::parse("E32:F32"));
    EXPECT_EQ(gearCell("C31").kind, host::CellKind::Text);
}

// The hob's tip chamfer generates a second involute (base radius r cos αc) that takes over from
// the flank's involute at the chamfer start diameter S5; the bisection finds it to 1e-6.
TEST_F(HobGenerationTest, TipChamferResultsFollowTheRackChamfer) {
    struct Case {
        double height, angle;
        bool reachesTheGear;
    };
    const double a = 20 * kPi / 180;
    const double flankAtTip = rackGeneratedThickness(20, a, kPi, 44);
    for (Case c : {Case{3.8, 35, true}, Case{3.5, 40, true}, Case{3.8, 15, false}}) {
        SCOPED_TRACE(testing::Message() << "chamfer " << c.height << " / " << c.angle);
        putText("C23", "あり");
        putNumbers({{"C24", c.height}, {"C25", c.angle}});
        run();
        ASSERT_TRUE(prompts().empty());

        // The chamfer line, extended to the pitch line, bounds a rack space this much wider.
        const double ac = c.angle * kPi / 180, u = c.height - 2.5;
        const double chamferSpace = kPi - 2 * u * std::tan(a) + 2 * u * std::tan(ac);
        auto chamfer = [&](double d) { return rackGeneratedThickness(20, ac, chamferSpace, d); };
        const double t = chamfer(44);
        EXPECT_NEAR(gearNumber("S6"), t, 1e-6);
        EXPECT_NEAR(gearNumber("S8"), (flankAtTip - t) / 2, 1e-6);

        if (c.reachesTheGear) {
            double lo = 38, hi = 44;
            ASSERT_GT(chamfer(lo), rackGeneratedThickness(20, a, kPi, lo));
            ASSERT_LT(chamfer(hi), rackGeneratedThickness(20, a, kPi, hi));
            for (int i = 0; i < 100; ++i) {
                const double mid = (lo + hi) / 2;
                (chamfer(mid) > rackGeneratedThickness(20, a, kPi, mid) ? lo : hi) = mid;
            }
            EXPECT_NEAR(gearNumber("S5"), lo, 1e-6);
            EXPECT_NEAR(gearNumber("S7"), (44 - lo) / 2, 1e-6);
        } else {
            // A chamfer flatter than the flank never meets it: the no-solution mark.
            EXPECT_EQ(gearNumber("S5"), 999999.0);
            EXPECT_EQ(gearNumber("S7"), (44 - 999999.0) / 2);
        }
        EXPECT_EQ(gearCell("S9"), host::CellValue::ofText("なし"));
        EXPECT_REL(gearNumber("S11"), 35.0);
    }
}

TEST_F(HobGenerationTest, OverBallKindWritesTheBallTablesAndShowsTheButton) {
    // The over-ball distance of the sample gear over balls of 3.5, at cutting and finished.
    geometry::GearData g = sampleGear();
    const double m = g.overBallDistance(3.5);
    putText("C9", "OBD");
    putNumbers({{"C10", m}, {"C11", m}, {"C12", 3.5}});
    run();
    EXPECT_TRUE(prompts().empty());

    g.thicknessKind = "OBD";
    g.thicknessValue = m;
    g.measuringParameter = 3.5;
    const int64_t ballSpace = g.involuteSpacePoints(44, g.reducedBaseSpaceAngleDeg(3.5)).rows();
    for (auto [column, last] : {std::pair<int64_t, int64_t>{AB, 124}, {AD, 124}, {AF, 274}, {AH, 3 + ballSpace}}) {
        SCOPED_TRACE(a1::columnName(column));
        EXPECT_EQ(lastRow(column), last);
        EXPECT_EQ(lastRow(column + 1), last);
        EXPECT_EQ(tableEnd(column), last + 1);
    }
    // The ball sits on the y axis at half the measurement minus its radius.
    EXPECT_REL(dataNumber(4, AB), 1.75);
    EXPECT_REL(dataNumber(4, AB + 1), (m - 3.5) / 2);
    EXPECT_REL(dataNumber(4, AF), g.ballContactDiameter(3.5) / 2);
    EXPECT_TRUE(buttonVisible());
    // The over-ball branch sets no width.
    for (int64_t c = AB; c <= AH + 1; ++c) EXPECT_FALSE(width(c).has_value()) << c;
    // The profile shift solved from the measurement is the sheet's 0 again.
    EXPECT_NEAR(gearNumber("S11"), 35.0, 1e-9);
    EXPECT_EQ(lastRow(X), 3 + finishedSpaceRows());

    // Another kind afterwards: the ball tables are gone, their columns 0 wide, the button hidden.
    putText("C9", "歯直転位係数");
    putNumbers({{"C10", 0}, {"C11", 0}});
    run();
    for (int64_t c = AB; c <= AH + 1; ++c) {
        EXPECT_EQ(lastRow(c), 1) << c;
        EXPECT_EQ(width(c), std::optional<double>(0.0)) << c;
    }
    EXPECT_FALSE(buttonVisible());
}

TEST_F(HobGenerationTest, ClearingLeavesNoRowsOfALongerEarlierDrawing) {
    run();
    ASSERT_EQ(lastRow(F), 2257);
    // A coarser roll gives fewer rack positions (a fifth of a pitch: 14 either side of the
    // middle one, 40 rows each with an empty row between two).
    putNumbers({{"C18", 5}});
    run();
    const int64_t last = 3 + 29 * 40 + 28;
    EXPECT_EQ(lastRow(F), last);
    EXPECT_EQ(lastRow(F + 1), last);
    expectSeries(1, F, last + 6);
    for (const auto& [at, value] : sheet(kData).filledCells()) EXPECT_LE(at.row1, 2257) << a1::format(at);
}

TEST_F(HobGenerationTest, FailedHobChecksBindTheEmptyRowsAndKeepTheResults) {
    const double m = sampleGear().overBallDistance(3.5);
    putText("C9", "OBD");
    putNumbers({{"C10", m}, {"C11", m}, {"C12", 3.5}, {"S17", 30}});
    run();
    ASSERT_TRUE(prompts().empty());
    ASSERT_EQ(gearCell("S11").kind, host::CellKind::Number);
    std::vector<host::CellValue> results;
    for (const char* cell : {"S5", "S6", "S7", "S8", "S9", "S10", "S11"}) results.push_back(gearCell(cell));
    ASSERT_TRUE(buttonVisible());
    const size_t links = sheet(kGear).hyperlinks().size();
    sheet(kGear).put("C31", host::CellValue{});

    // A tip radius beyond the largest that fits the hob tooth.
    putNumbers({{"C22", 5}});
    run();
    EXPECT_EQ(prompts(),
              (std::vector<std::string>{"刃先Rが大きすぎます。\r\n刃先Rを見直して下さい。", "描画を中止します。"}));

    // The tables were cleared before the drawing stopped; the series show rows 4 to 10 of them.
    for (const auto& [at, value] : sheet(kData).filledCells()) EXPECT_LT(at.row1, 4) << a1::format(at);
    expectSeries(1, F, 10);
    expectSeries(2, V, 10);
    expectSeries(7, X, 10);
    // Results, measuring-circle widths and the button as the last drawing left them.
    size_t k = 0;
    for (const char* cell : {"S5", "S6", "S7", "S8", "S9", "S10", "S11"})
        EXPECT_EQ(gearCell(cell), results[k++]) << cell;
    EXPECT_EQ(width(R), std::optional<double>(8.22));
    EXPECT_EQ(width(T), std::optional<double>(0.0));
    EXPECT_TRUE(buttonVisible());
    // The recalculation still ends as always.
    EXPECT_TRUE(sheet(kGear).isProtected());
    EXPECT_TRUE(sheet(kData).isProtected());
    EXPECT_EQ(sheet(kData).visible(), 0);
    EXPECT_TRUE(app().enableEvents());
    EXPECT_TRUE(app().screenUpdating());
    // The credit block is written again, its link taking the place of the one before.
    EXPECT_EQ(sheet(kGear).get("C31").kind, host::CellKind::Text);
    EXPECT_EQ(sheet(kGear).hyperlinks().size(), links);
}

TEST_F(HobGenerationTest, UnknownThicknessKindStopsTheWholeRunBeforeAnythingIsCleared) {
    run();
    ASSERT_TRUE(prompts().empty());
    const auto results = gearCell("S11");
    const size_t links = sheet(kGear).hyperlinks().size();
    const auto drawn = sheet(kData).filledCells();

    // Full-width katakana where the kind has half-width ones: no profile shift, so the check of
    // the gear stops the run before the tables are cleared.
    putText("C9", "マタギ歯厚");
    putNumbers({{"C10", 15.3}, {"C12", 3}});
    run();
    EXPECT_EQ(prompts(), (std::vector<std::string>{"歯厚入力選択が正しく有りません。\r\n処理を中止します。"}));
    EXPECT_EQ(sheet(kData).filledCells(), drawn);
    EXPECT_EQ(gearCell("S11"), results);
    // Both sheets stay protected, no new credit block; every module is back at its initial
    // state. The end of the run turned events and screen updating back on.
    EXPECT_TRUE(sheet(kGear).isProtected());
    EXPECT_TRUE(sheet(kData).isProtected());
    EXPECT_TRUE(app().enableEvents());
    EXPECT_TRUE(app().screenUpdating());
    EXPECT_EQ(sheet(kGear).hyperlinks().size(), links);
    EXPECT_EQ(hgp::state().hobSheetGear, nullptr);
    EXPECT_EQ(hgp::state().outsideDiameter, 0.0);
}

TEST_F(HobGenerationTest, InputThatIsNotANumberIsRefusedByItsCellBeforeAnythingIsWritten) {
    struct Case {
        const char* cell;
        double value;  // what the cell held before
        const char* prompt;
    };
    for (Case c :
         {Case{"C7", 20,
               "ホブ創成図の歯直角圧力角（C7）「2,5」を数値として読めません。\r\n"
               "歯直角圧力角には0より大きく90未満の数値を入力してください。\r\n計算を中止します。"},
          Case{"C20", kPi,
               "ホブ創成図のセルC20「2,5」を数値として読めません。\r\nセルC20には正の数値を入力してください。\r\n"
               "計算を中止します。"}}) {
        SCOPED_TRACE(c.cell);
        putNumbers({{c.cell, c.value}});
        run();
        const auto drawn = sheet(kData).filledCells();
        ASSERT_FALSE(drawn.empty());
        const std::string record = sheet(kData).get("BA1").text;

        putText(c.cell, "2,5");
        dialogs().shown.clear();
        run();
        EXPECT_EQ(prompts(), std::vector<std::string>{c.prompt});
        // read before anything is cleared or unprotected: the tables, the results and their
        // record as they were
        EXPECT_EQ(sheet(kData).filledCells(), drawn);
        EXPECT_EQ(sheet(kData).get("BA1").text, record);
        EXPECT_TRUE(sheet(kGear).isProtected());
        EXPECT_TRUE(sheet(kData).isProtected());
        EXPECT_TRUE(app().enableEvents());  // turned back on by the stop
        EXPECT_TRUE(app().screenUpdating());
        // the stop of the run leaves the module as it starts
        EXPECT_EQ(hgp::state().hobSheetGear, nullptr);
        EXPECT_EQ(hgp::state().hobSheetHob, nullptr);
        putNumbers({{c.cell, c.value}});
    }
}

// A pressure angle of 90° or more generates no involute: refused by its cell before anything is
// written, not blamed on the tip diameter and thickness (90) or on the hob's tip radius (180); on
// a gear whose check it passes, the hob generation divided by tan 0 (ball_deburr_helical_test).
TEST_F(HobGenerationTest, APressureAngleOfNinetyOrMoreIsRefusedByItsCell) {
    run();
    const auto drawn = sheet(kData).filledCells();
    ASSERT_FALSE(drawn.empty());
    for (const char* value : {"90", "180"}) {
        SCOPED_TRACE(value);
        putNumbers({{"C7", std::stod(value)}});
        dialogs().shown.clear();
        run();
        EXPECT_EQ(prompts(), std::vector<std::string>{std::string("ホブ創成図の歯直角圧力角（C7）「") + value +
                                                      "」は0より大きく90未満の数値ではありません。\r\n"
                                                      "歯直角圧力角には0より大きく90未満の数値を入力してください。\r\n"
                                                      "計算を中止します。"});
        EXPECT_EQ(sheet(kData).filledCells(), drawn);
    }
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

// The rolling step is C17 / C18 of a pitch: a denominator so small that the step passes the largest
// input is refused by C18 before anything is cleared, with the least denominator for the
// numerator; one too close to 0 to compute with at all is refused by the reader first.
TEST_F(HobGenerationTest, ARollingStepBeyondTheArithmeticIsRefusedByItsDenominator) {
    run();
    const auto drawn = sheet(kData).filledCells();
    ASSERT_FALSE(drawn.empty());
    const auto refusedByC18 = [&](const std::string& tail) {
        dialogs().shown.clear();
        run();
        ASSERT_EQ(prompts().size(), 1u);
        const std::string prompt = prompts()[0];
        const std::string first = "ホブ創成図のセルC18「";
        EXPECT_EQ(prompt.substr(0, first.size()), first);
        EXPECT_NE(prompt.find(tail), std::string::npos) << prompt;
        EXPECT_EQ(sheet(kData).filledCells(), drawn);
        EXPECT_TRUE(sheet(kGear).isProtected());
    };
    for (const double tiny : {1e-320, 4.9e-324, 1e-12}) {
        SCOPED_TRACE(tiny);
        putNumbers({{"C18", tiny}});
        refusedByC18(
            "」は0に近すぎて計算できません。\r\nセルC18には絶対値が0.000000001以上の正の数値を入力してください。"
            "\r\n計算を中止します。");
    }
    // ten pitches over a denominator the reader takes: 1e10 steps, past the largest input
    const host::CellValue numerator = gearCell("C17");
    putNumbers({{"C17", 10}, {"C18", 1e-9}});
    refusedByC18(
        "」では創成の送りが大きすぎて計算できません。\r\nセルC18には0.0001以上の数値を入力してください。"
        "\r\n計算を中止します。");
    sheet(kGear).put("C17", numerator);
    // a coarse step of ten pitches computes
    putNumbers({{"C18", 0.1}});
    dialogs().shown.clear();
    run();
    EXPECT_TRUE(prompts().empty()) << (prompts().empty() ? "" : prompts()[0]);
    putNumbers({{"C18", 10}});
}

}  // namespace
}  // namespace zel::test
