// The gear of the gear/hob sheet as the user meets its checks with `zelwork run`: a gear that
// cannot exist is refused by its cells at every calculation that builds it, with one box and
// nothing written; what gear practice allows gives the program it always gave; the suggested hob
// values of the demo's gear come from the sheet's formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/case_name.hpp"
#include "support/file_bytes.hpp"
#include "support/zelwork.hpp"

namespace {

namespace fs = std::filesystem;
using zel::test::Outcome;
using zel::test::TempFolder;

// The demo's job up to the calculations (the inputs typed in), and up to the NC program (every
// process calculated and marked), and the whole job before it is saved (the NC file written).
const std::string& demoInputs() {
    static const std::string script = zel::test::demoScript("call goToHobGeneration");
    return script;
}
const std::string& demoCalculated() {
    static const std::string script = zel::test::demoScript("# the NC program");
    return script;
}
const std::string& demoToTheFile() {
    static const std::string script = zel::test::demoScript("call saveToDatabase");
    return script;
}

std::string box(const std::string& linesJson) {
    return "[message] {\"kind\":\"ok\",\"icon\":\"\",\"title\":\"\",\"lines\":[" + linesJson + "],\"answer\":\"ok\"}";
}

// ---- what gear practice allows ----------------------------------------------------------------------

struct Allowed {
    const char* name;  // the folder of its NC file under cli/cases/gears
    std::string cells;
};

// (a helical gear's hand as the user's entry in E15 copies it to the chamfer sheets: the radial
// approach judges its moves by it)
const Allowed kAllowed[] = {
    {"negative_profile_shift", "put wsHobGeneration C10 -0.2\nput wsHobGeneration C11 -0.2\n"},
    {"helix_5_rh", "put wsHobGeneration C8 5\nput wsMakeProgram E15 RH\nput wsChamferX C3 RH\n"},
    {"helix_5_lh", "put wsHobGeneration C8 5\nput wsMakeProgram E15 LH\nput wsChamferX C3 LH\n"},
    {"helix_minus_5_rh", "put wsHobGeneration C8 -5\nput wsMakeProgram E15 RH\nput wsChamferX C3 RH\n"},
    {"helix_minus_5_lh", "put wsHobGeneration C8 -5\nput wsMakeProgram E15 LH\nput wsChamferX C3 LH\n"},
    // the sharp hob's fillet: the ball deburring's moves cut it 0.452 mm deep at the offset 0.1, so
    // the offset is the least shown that the judgement of the moves keeps
    {"hob_tip_radius_0", "put wsHobGeneration C22 0\nput wsChamferB C18 0.4497\nput wsChamferB D18 0.4497\n"},
    {"pitch_arc_thickness_3",
     "put wsHobGeneration C9 ﾋﾟｯﾁ円上円弧歯厚\nput wsHobGeneration C10 3\nput wsHobGeneration C11 3\n"},
};

class GearPractice : public ::testing::TestWithParam<Allowed> {};

TEST_P(GearPractice, GivesTheProgramItAlwaysGave) {
    const Allowed& a = GetParam();
    TempFolder dir("gears");
    ASSERT_FALSE(dir.path.empty());
    const std::string& job = demoToTheFile();
    const size_t calculations = job.find("call goToHobGeneration");
    ASSERT_NE(calculations, std::string::npos);
    const Outcome run =
        zel::test::runInFolder(dir.path, job.substr(0, calculations) + a.cells + job.substr(calculations));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("O1234 を作成しました。"), std::string::npos) << run.out;
    EXPECT_EQ(zel::test::fileBytes(dir.path / "O1234.txt"),
              zel::test::fileBytes(fs::path(ZEL_TEST_SOURCE_DIR) / "cli/cases/gears" / a.name / "O1234.txt"));
}

INSTANTIATE_TEST_SUITE_P(Gears, GearPractice, ::testing::ValuesIn(kAllowed), zel::test::ByCaseName{});

// ---- a gear that cannot exist, at every calculation that builds it --------------------------------

// The demo's gear with over balls of 55 (ball 3.5) in place of its profile shift: the root would
// lie at 51.9746, above the 44 mm tip.
const std::string kRootAboveTip =
    "put wsHobGeneration C9 OBD\nput wsHobGeneration C10 55\n"
    "put wsHobGeneration C11 55\nput wsHobGeneration C12 3.5\n";
const std::string kRootAboveTipBox =
    box("\"ホブ創成図の歯車が成り立ちません。歯底円直径 51.9746 が外径 44 以上です。\","
        "\"セルC9「OBD」、セルC10「55」、セルC12「3.5」、セルC13「44」、セルC19「2.5」、"
        "セルC20「3.14159265358979」を見直してください。\",\"計算を中止します。\"");

struct Calculation {
    const char* name;
    std::string button;
};

const std::string kRunHobGeneration = "call goToMenu\ncall goToHobGeneration\ncall runHobGeneration\n";

const Calculation kCalculations[] = {
    {"hob generation", kRunHobGeneration},
    {"axial left flank", "call goToMenu\ncall goToChamferZ\ncall calcChamferZ_L\n"},
    {"axial root", "call goToMenu\ncall goToChamferZ\ncall calcChamferZRoot\n"},
    {"radial left flank", "call goToMenu\ncall goToChamferX\ncall calcChamferX_L\n"},
    {"ball deburring left", "call goToMenu\ncall goToChamferB\ncall calcChamferB_L\n"},
    {"semitopping", "call goToMenu\ncall goToSemitopGeneration\ncall calcSemitopGeneration\n"},
};

class ImpossibleGear : public ::testing::TestWithParam<Calculation> {};

// Put without events (as a job load writes), so that the done marks stay: the calculation refuses
// the gear by its cells in one box and writes nothing; no generic box, events and screen updating
// back on.
TEST_P(ImpossibleGear, IsRefusedByItsCellsAndNothingIsWritten) {
    const Calculation& c = GetParam();
    zel::test::expectOneBoxAndNothingWritten("impossible", demoCalculated(), kRootAboveTip + c.button,
                                             kRootAboveTipBox);
}

INSTANTIATE_TEST_SUITE_P(Calculations, ImpossibleGear, ::testing::ValuesIn(kCalculations), zel::test::ByCaseName{});

// ---- the hob generation's own limits ---------------------------------------------------------------

// Inputs that the hob generation alone cannot draw, on the demo's calculated job: one box naming
// the cells, the results as they were, no generic box.
struct HobInput {
    const char* name;
    std::string cells;
    std::string boxLines;
};

const HobInput kHobInputs[] = {
    {"tip_beyond_the_point", "put wsHobGeneration C13 99999\n",
     "\"ホブ創成図の歯車が成り立ちません。外径 99999 が歯先の尖る直径 46.1533 以上です。\","
     "\"セルC13「99999」、セルC9「歯直転位係数」、セルC10「0」を見直してください。\",\"計算を中止します。\""},
    {"module_0_005",
     "put wsHobGeneration C6 0.005\nput wsHobGeneration C13 0.11\nput wsHobGeneration C19 0.00625\n"
     "put wsHobGeneration C20 0.00785398163397448\nput wsHobGeneration C21 0.01125\n"
     "put wsHobGeneration C22 0.0019\n",
     "\"ホブ創成図の歯直角モジュール（C6）「0.005」は小さすぎて歯形を求められません。\","
     "\"歯直角モジュールには0.01以上の数値を入力してください。\",\"計算を中止します。\""},
    {"rolling_step_1e_9", "put wsHobGeneration C17 1E-9\n",
     "\"ホブ創成図の創成位置の数 52438002303 が上限 25574 を超えます。\","
     "\"セルC17「1E-09」、セルC18「10」を見直してください。\",\"計算を中止します。\""},
};

class HobGenerationLimit : public ::testing::TestWithParam<HobInput> {};

TEST_P(HobGenerationLimit, IsRefusedByItsCells) {
    const HobInput& h = GetParam();
    zel::test::expectOneBoxAndNothingWritten("hob_limits", demoCalculated(), h.cells + kRunHobGeneration,
                                             box(h.boxLines));
}

INSTANTIATE_TEST_SUITE_P(Inputs, HobGenerationLimit, ::testing::ValuesIn(kHobInputs), zel::test::ByCaseName{});

// ---- the suggested hob values --------------------------------------------------------------------

// The sheet's formulas suggest the standard basic rack of the demo's module 2; the button takes
// it with the tip radius limited to 0.3 · mn and both flags "なし".
TEST(SuggestedHobValues, OfTheDemosGearAreItsStandardRack) {
    TempFolder dir("suggested");
    ASSERT_FALSE(dir.path.empty());
    const std::string marker = "--suggested--";
    const Outcome run = zel::test::runInFolder(
        dir.path, demoInputs() +
                      "put wsHobGeneration C19 1\nput wsHobGeneration C23 あり\n"
                      "put wsHobGeneration C26 あり\n"
                      "call goToHobGeneration\ncall takeSuggestedHobValues\n" +
                      zel::test::markerLines(marker) +
                      "print wsHobGeneration F19:F22\nprint wsHobGeneration C19:C23\nprint wsHobGeneration C26\n");
    EXPECT_EQ(run.status, 0) << run.out;
    const auto printed = zel::test::linesAfter(run.out, marker);
    ASSERT_TRUE(printed) << run.out;
    const std::vector<std::string> expected = {
        "2.5", "3.14159265358979", "4.5", "0.76", "2.5", "3.14159265358979", "4.5", "0.6", "なし", "なし"};
    ASSERT_GE(printed->size(), expected.size()) << run.out;
    EXPECT_EQ(std::vector<std::string>(printed->begin(), printed->begin() + 10), expected);
}

}  // namespace
