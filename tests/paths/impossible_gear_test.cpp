// A gear that cannot exist is refused by the cells that make it before the hob generation clears
// or scans anything: one box (what is wrong, the cells with their values, the stop line), the
// tables, results and record as they were, both sheets protected, the run over at once. What gear
// practice allows passes the same checks.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "geometry/gear_checks.hpp"
#include "geometry/gear_data.hpp"
#include "paths/deburr_semitop/hob_generation_profile.hpp"
#include "paths/hob_generation_fixture.hpp"

namespace zel::test {
namespace {

namespace hgp = paths::HobGenerationProfile;

const std::string kCrLf = "\r\n";
const std::string kImpossible = "ホブ創成図の歯車が成り立ちません。";
const std::string kStop = "計算を中止します。";
// A refusal reads and checks a few cells: it ends within this even under the sanitizers on a busy
// machine, while a scan that never moves or a rolling step of 1e-9 would run on for minutes.
constexpr auto kAtOnce = std::chrono::seconds(10);

struct Impossible {
    const char* name;
    std::vector<std::pair<const char*, double>> numbers;
    const char* kind;  // C9, or nullptr to keep the normal profile shift
    std::string prompt;
    std::vector<const char*> emptied = {};  // cells left empty
};

class ImpossibleGearTest : public HobGenerationTest {};

TEST_F(ImpossibleGearTest, IsRefusedByItsCellsBeforeAnythingIsClearedOrScanned) {
    // clang-format off
    const Impossible cases[] = {
        {"root above the tip: over balls of 55 on the 44 mm gear", {{"C10", 55}, {"C11", 55}, {"C12", 3.5}}, "OBD",
         kImpossible + "歯底円直径 51.9746 が外径 44 以上です。" + kCrLf +
         "セルC9「OBD」、セルC10「55」、セルC12「3.5」、セルC13「44」、セルC19「2.5」、セルC20「3.14159265358979」を見直してください。"},
        {"over balls of 60", {{"C10", 60}, {"C11", 60}, {"C12", 3.5}}, "OBD",
         kImpossible + "歯底円直径 62.4567 が外径 44 以上です。" + kCrLf +
         "セルC9「OBD」、セルC10「60」、セルC12「3.5」、セルC13「44」、セルC19「2.5」、セルC20「3.14159265358979」を見直してください。"},
        {"a tooth of no thickness: pitch-arc thickness 0", {{"C10", 0}, {"C11", 0}}, "ﾋﾟｯﾁ円上円弧歯厚",
         kImpossible + "基準円上の歯厚 0 が0以下です。" + kCrLf +
         "セルC9「ﾋﾟｯﾁ円上円弧歯厚」、セルC10「0」を見直してください。"},
        {"pitch-arc thickness -1", {{"C10", -1}, {"C11", -1}}, "ﾋﾟｯﾁ円上円弧歯厚",
         kImpossible + "基準円上の歯厚 -1 が0以下です。" + kCrLf +
         "セルC9「ﾋﾟｯﾁ円上円弧歯厚」、セルC10「-1」を見直してください。"},
        {"tip below the base and root circles: 23 teeth of module 2.25", {{"C5", 23}, {"C6", 2.25}}, nullptr,
         kImpossible + "歯底円直径 45.6711 が外径 44 以上です。" + kCrLf +
         "セルC9「歯直転位係数」、セルC10「0」、セルC13「44」、セルC19「2.5」、セルC20「3.14159265358979」を見直してください。"},
        {"tip inside the base circle", {{"C10", -1.2}, {"C11", -1.2}, {"C13", 37}}, nullptr,
         kImpossible + "外径 37 が基礎円直径 37.5877 以下です。" + kCrLf +
         "セルC13「37」、歯数（C5）「20」、歯直角モジュール（C6）「2」、歯直角圧力角（C7）「20」、ねじれ角（C8）「0」を見直してください。"},
        {"module 1e308: too large for any calculation", {{"C6", 1e308}}, nullptr,
         std::string("ホブ創成図の歯直角モジュール（C6）「1E+308」は大きすぎて計算できません。") + kCrLf +
         "歯直角モジュールには絶対値が1000000000以下の正の数値を入力してください。"},
        {"module 1e6: a pitch circle no machine takes", {{"C6", 1e6}}, nullptr,
         kImpossible + "ピッチ円直径 20000000 が上限 99999.999 を超えます。" + kCrLf +
         "歯数（C5）「20」、歯直角モジュール（C6）「1000000」、ねじれ角（C8）「0」を見直してください。"},
        {"profile shift 1,000,000", {{"C10", 1e6}, {"C11", 1e6}}, nullptr,
         kImpossible + "歯底円直径 4000035 が外径 44 以上です。" + kCrLf +
         "セルC9「歯直転位係数」、セルC10「1000000」、セルC13「44」、セルC19「2.5」、セルC20「3.14159265358979」を見直してください。"},
        {"a finished over-ball distance of 10, inside the gear: the finished tooth space has no profile shift",
         {{"C10", 44.8436}, {"C11", 10}, {"C12", 3.5}}, "OBD",
         kImpossible + "歯厚から転位係数が求められません。" + kCrLf + "セルC9「OBD」、セルC11「10」、セルC12「3.5」を見直してください。"},
        {"a hob deeper than the gear: the root circle below 0", {{"C19", 30}}, nullptr,
         kImpossible + "歯底円直径 -20 が0以下です。" + kCrLf +
         "セルC9「歯直転位係数」、セルC10「0」、歯数（C5）「20」、歯直角モジュール（C6）「2」、ねじれ角（C8）「0」、セルC19「30」、セルC20「3.14159265358979」を見直してください。"},
        {"tip beyond the point of the tooth: 99999", {{"C13", 99999}}, nullptr,
         kImpossible + "外径 99999 が歯先の尖る直径 46.1533 以上です。" + kCrLf +
         "セルC13「99999」、セルC9「歯直転位係数」、セルC10「0」を見直してください。"},
        {"tip at the largest diameter: 99999.999, then beyond the point of the tooth", {{"C13", 99999.999}}, nullptr,
         kImpossible + "外径 99999.999 が歯先の尖る直径 46.1533 以上です。" + kCrLf +
         "セルC13「99999.999」、セルC9「歯直転位係数」、セルC10「0」を見直してください。"},
        {"tip past the largest diameter: 100000", {{"C13", 100000}}, nullptr,
         kImpossible + "外径 100000 が上限 99999.999 を超えます。" + kCrLf + "セルC13「100000」を見直してください。"},
        {"an arc thickness at cutting left empty", {{"C11", 3}}, "ﾋﾟｯﾁ円上円弧歯厚",
         std::string("ホブ創成図のセルC10が空欄です。") + kCrLf + "セルC10には数値を入力してください。", {"C10"}},
        {"a finished arc thickness left empty", {{"C10", 3}}, "ﾋﾟｯﾁ円上円弧歯厚",
         std::string("ホブ創成図のセルC11が空欄です。") + kCrLf + "セルC11には数値を入力してください。", {"C11"}},
        {"tip just beyond the point of the tooth: 46.2", {{"C13", 46.2}}, nullptr,
         kImpossible + "外径 46.2 が歯先の尖る直径 46.1533 以上です。" + kCrLf +
         "セルC13「46.2」、セルC9「歯直転位係数」、セルC10「0」を見直してください。"},
        {"module 0.005: a scan that never moves",
         {{"C6", 0.005}, {"C13", 0.11}, {"C19", 0.00625}, {"C20", kPi * 0.0025}, {"C21", 0.01125}, {"C22", 0.0019}},
         nullptr,
         std::string("ホブ創成図の歯直角モジュール（C6）「0.005」は小さすぎて歯形を求められません。") + kCrLf +
         "歯直角モジュールには0.01以上の数値を入力してください。"},
        {"rolling step of 1e-9 pitches", {{"C17", 1e-9}}, nullptr,
         std::string("ホブ創成図の創成位置の数 52438002303 が上限 25574 を超えます。") + kCrLf +
         "セルC17「1E-09」、セルC18「10」を見直してください。"},
        // just past the most rack positions the data sheet holds: 2 · 12787 + 1 for the demo's gear
        {"rolling step of 1 / 4876.8 pitches", {{"C18", 4876.8}}, nullptr,
         std::string("ホブ創成図の創成位置の数 25575 が上限 25574 を超えます。") + kCrLf +
         "セルC17「1」、セルC18「4876.8」を見直してください。"},
        {"rolling step of 1 / 1e9 pitches", {{"C18", 1e9}}, nullptr,
         std::string("ホブ創成図の創成位置の数 5243800233 が上限 25574 を超えます。") + kCrLf +
         "セルC17「1」、セルC18「1000000000」を見直してください。"},
    };
    // clang-format on
    run();
    ASSERT_TRUE(prompts().empty());
    const auto drawn = sheet(kData).filledCells();
    ASSERT_FALSE(drawn.empty());
    const std::string record = sheet(kData).get("BA1").text;
    std::vector<host::CellValue> results;
    for (const char* cell : {"S5", "S6", "S7", "S8", "S9", "S10", "S11"}) results.push_back(gearCell(cell));
    const size_t links = sheet(kGear).hyperlinks().size();

    for (const Impossible& c : cases) {
        SCOPED_TRACE(c.name);
        putNumbers({{"C5", 20}, {"C6", 2}, {"C10", 0}, {"C11", 0}, {"C12", 0}, {"C13", 44}, {"C17", 1}, {"C18", 10}});
        putNumbers({{"C19", 2.5}, {"C20", kPi}, {"C21", 4.5}, {"C22", 0.76}});
        putText("C9", c.kind ? c.kind : "歯直転位係数");
        for (const auto& [cell, value] : c.numbers) putNumbers({{cell, value}});
        for (const char* cell : c.emptied) sheet(kGear).put(cell, host::CellValue());
        dialogs().shown.clear();
        const auto start = std::chrono::steady_clock::now();
        run();
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, kAtOnce);
        EXPECT_EQ(prompts(), std::vector<std::string>{c.prompt + kCrLf + kStop});
        // read and checked before anything is cleared or unprotected
        EXPECT_EQ(sheet(kData).filledCells(), drawn);
        EXPECT_EQ(sheet(kData).get("BA1").text, record);
        size_t k = 0;
        for (const char* cell : {"S5", "S6", "S7", "S8", "S9", "S10", "S11"})
            EXPECT_EQ(gearCell(cell), results[k++]) << cell;
        EXPECT_TRUE(sheet(kGear).isProtected());
        EXPECT_TRUE(sheet(kData).isProtected());
        EXPECT_EQ(sheet(kGear).hyperlinks().size(), links);
        EXPECT_TRUE(app().enableEvents());
        EXPECT_TRUE(app().screenUpdating());
        EXPECT_EQ(hgp::state().hobSheetGear, nullptr);
    }
}

// A rack of zeros cuts no gear: the hob generation refuses its addendum by its cell first.
TEST_F(ImpossibleGearTest, AHobOfZerosIsRefusedByItsCell) {
    run();
    const auto drawn = sheet(kData).filledCells();
    putNumbers({{"C19", 0}, {"C20", 0}, {"C21", 0}, {"C22", 0}});
    dialogs().shown.clear();
    run();
    EXPECT_EQ(prompts(), std::vector<std::string>{"ホブ創成図のセルC19「0」は正の数値ではありません。" + kCrLf +
                                                  "セルC19には正の数値を入力してください。" + kCrLf + kStop});
    EXPECT_EQ(sheet(kData).filledCells(), drawn);
    EXPECT_TRUE(sheet(kGear).isProtected());
    EXPECT_TRUE(sheet(kData).isProtected());
}

// What gear practice allows passes the checks: the gear is drawn without a box.
TEST_F(ImpossibleGearTest, WhatGearPracticeAllowsIsDrawn) {
    struct Allowed {
        const char* name;
        std::vector<std::pair<const char*, double>> numbers;
        const char* kind;
    } cases[] = {
        {"negative profile shift", {{"C10", -0.3}, {"C11", -0.3}}, nullptr},
        {"helix angle 15", {{"C8", 15}}, nullptr},
        {"helix angle -15", {{"C8", -15}}, nullptr},
        {"hob tip radius 0", {{"C22", 0}}, nullptr},
        {"pitch-arc thickness 3.0 at module 2", {{"C10", 3.0}, {"C11", 3.0}}, "ﾋﾟｯﾁ円上円弧歯厚"},
        {"tip just below the point of the tooth: 46.1", {{"C13", 46.1}}, nullptr},
        {"module 0.01, the smallest the scan moves for",
         {{"C6", 0.01}, {"C13", 0.22}, {"C19", 0.0125}, {"C20", kPi * 0.005}, {"C21", 0.0225}, {"C22", 0.0038}},
         nullptr},
        {"rolling step of 1 / 1000 pitches", {{"C18", 1000}}, nullptr},
        // the most rack positions the data sheet holds (25574): 2 · 12786 + 1, an odd count
        {"rolling step of 1 / 4876.35 pitches: 25573 rack positions", {{"C18", 4876.35}}, nullptr},
    };
    for (const Allowed& c : cases) {
        SCOPED_TRACE(c.name);
        putNumbers({{"C6", 2}, {"C8", 0}, {"C10", 0}, {"C11", 0}, {"C13", 44}, {"C18", 10}});
        putNumbers({{"C19", 2.5}, {"C20", kPi}, {"C21", 4.5}, {"C22", 0.76}});
        putText("C9", c.kind ? c.kind : "歯直転位係数");
        for (const auto& [cell, value] : c.numbers) putNumbers({{cell, value}});
        dialogs().shown.clear();
        run();
        EXPECT_TRUE(prompts().empty()) << prompts().front();
        EXPECT_EQ(sheet(kData).get("BA1").text, layout::hob_generation::resultInputsDigest());
    }
}

// The checks alone, on the gear's typed values: each fault with the values it names.
TEST(GearChecks, EachFaultNamesItsValues) {
    using geometry::GearFault;
    const geometry::RackDatum rack{2.5, 3.14159265358979};
    auto gear = [](double z, double mn, double beta, const char* kind, double value, double parameter) {
        geometry::GearData g;
        g.teeth = z;
        g.normalModule = mn;
        g.normalPressureAngle = 20;
        g.helixAngle = beta;
        g.thicknessKind = kind;
        g.thicknessValue = value;
        g.measuringParameter = parameter;
        return g;
    };
    const char* shift = geometry::GearData::kKindNormalShift;
    constexpr double kLargest = geometry::kLargestGearDiameter;
    const double pastLargest = std::nextafter(kLargest, 2 * kLargest);
    struct Case {
        const char* name;
        geometry::GearData g;
        double tip;
        GearFault fault;
    } cases[] = {
        {"the demo's gear", gear(20, 2, 0, shift, 0, 0), 44, GearFault::None},
        {"helix angle 89.9999999", gear(20, 2, 89.9999999, shift, 0, 0), 44, GearFault::PitchTooLarge},
        {"tip 1e6", gear(20, 2, 0, shift, 0, 0), 1e6, GearFault::TipTooLarge},
        {"over balls inside the gear", gear(20, 2, 0, geometry::GearData::kKindOverBall, 10, 3.5), 44,
         GearFault::NoProfileShift},
        {"tip on the base circle", gear(20, 2, 0, shift, -1.2, 0), 37, GearFault::TipNotAboveBase},
        {"no space: profile shift 2.2", gear(200, 2, 0, shift, 2.2, 0), 600, GearFault::NoToothSpace},
        {"tip 46.1, below the point of the tooth", gear(20, 2, 0, shift, 0, 0), 46.1, GearFault::None},
        {"tip 46.2, beyond the point of the tooth", gear(20, 2, 0, shift, 0, 0), 46.2, GearFault::PointedTip},
        {"tip 99999", gear(20, 2, 0, shift, 0, 0), 99999, GearFault::PointedTip},
        // the largest diameter a controller takes is allowed itself, the next number is not: a
        // pitch diameter of exactly 99999.999 (one tooth of that module) passes on to the root
        {"pitch diameter at its bound", gear(1, kLargest, 0, shift, 0, 0), kLargest, GearFault::RootNotPositive},
        {"pitch diameter past its bound", gear(1, pastLargest, 0, shift, 0, 0), kLargest, GearFault::PitchTooLarge},
        {"tip at its bound", gear(20, 2, 0, shift, 0, 0), kLargest, GearFault::PointedTip},
        {"tip past its bound", gear(20, 2, 0, shift, 0, 0), pastLargest, GearFault::TipTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(geometry::checkGear(c.g, c.tip, rack).fault, c.fault);
    }
}

// The diameter where the tooth comes to a point, checked against the gear's own tooth thickness
// at a diameter: none left there, some a little inside it.
TEST(GearChecks, TheToothHasNoThicknessWhereItComesToAPoint) {
    struct Case {
        const char* name;
        double z, mn, alphaN, beta, xn;
    } cases[] = {
        {"the demo's gear", 20, 2, 20, 0, 0},
        {"helical, shifted", 31, 1.5, 20, 25, 0.4},
        {"helical the other way, negative shift", 17, 3, 25, -15, -0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        geometry::GearData g;
        g.teeth = c.z;
        g.normalModule = c.mn;
        g.normalPressureAngle = c.alphaN;
        g.helixAngle = c.beta;
        g.thicknessKind = geometry::GearData::kKindNormalShift;
        g.thicknessValue = c.xn;
        const double betaR = c.beta * core::PI / 180.0;
        const double st = geometry::referenceToothThickness(c.mn, c.alphaN, c.xn) / std::cos(betaR);
        const double point =
            geometry::pointedDiameter(st, g.pitchDiameter(), g.transversePressureAngle(), g.baseDiameter());
        EXPECT_NEAR(g.toothThicknessAt(point), 0.0, 1e-9 * c.mn);
        EXPECT_GT(g.toothThicknessAt(point * (1.0 - 1e-3)), 0.0);
        const geometry::RackDatum rack{1.25 * c.mn, core::PI * c.mn / 2.0};
        EXPECT_EQ(geometry::checkGear(g, point * (1.0 - 1e-6), rack).fault, geometry::GearFault::None);
        const geometry::GearCheck beyond = geometry::checkGear(g, point * (1.0 + 1e-6), rack);
        EXPECT_EQ(beyond.fault, geometry::GearFault::PointedTip);
        EXPECT_NEAR(beyond.limit, point, 1e-12 * point);
    }
}

}  // namespace
}  // namespace zel::test
