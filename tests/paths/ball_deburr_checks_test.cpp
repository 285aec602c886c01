// The refusals of the ball-end-mill deburring: each shows exactly its box and leaves every
// result of the side (table, plot data, series, done mark) as an earlier run wrote it. Also the
// end-mill builder of the module, whose every check refuses the tool, and the runs that end on a
// run-time error or a stop of the whole run without a write.
#include <gtest/gtest.h>

#include "core/errors.hpp"
#include "core/messages.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "paths/ball_deburr_fixture.hpp"
#include "geometry/gear_data.hpp"
#include "paths/deburr_semitop/ball_deburr.hpp"

namespace zel::test {
namespace {

// The message of a run-time error that ended a button's procedure.
std::string toldError(int32_t number) { return core::unexpectedErrorMessage(number, core::errorDescription(number)); }

namespace ball = paths::BallDeburr;
using ball::state;

const std::string kCrLf = "\r\n";
const std::string kStopCalculation = "計算を中止します。";
// The check's own words first, then the cells: the start C20 with the starts that compute, the
// fillet start C4 with the diameters that mend it alone.
const std::string kMsgStartBelowFillet =
    "歯先側加工開始径はフィレット発生径以上の値を入力してください。" + kCrLf +
    "ボールエンドミルバリ取りのセルC20「37."
    "998」、C4「38」では、歯先側加工開始径がフィレット発生径より小さくなっています"
    "。" +
    kCrLf + "セルC20を37.999以上44以下の数値に、またはセルC4を37.5878以上37.9989以下の数値に変更してください。" +
    kCrLf + kStopCalculation;
// A start inside the base circle leaves the fillet start inside it as well: both named, with what each
// must hold.
const std::string kMsgStartBelowBase =
    "歯先側加工開始径は基礎円径より大きな値を入力してください。" + kCrLf +
    "ボールエンドミルバリ取りのセルC20「37.5」、C4「37」は基礎円径「37.5877048314363」より小さくなっています。セルC20は"
    "37.5878以上44以下の数値、セルC4は37.5878以上の数値で、セルC20以下です。" +
    kCrLf + "セルC20、C4のいずれかを変更してください。" + kCrLf + kStopCalculation;
// The fillet part has no point inside the base circle: said before its square root fails, by the
// fillet start diameter's cell with the diameters from the base circle's (37.5877048...).
std::string filletBelowBase(const std::string& value) {
    return "ボールエンドミルバリ取りのセルC4「" + value +
           "」は基礎円径「37.5877048314363」より小さく、フィレット部の工具経路が求まりません。" + kCrLf +
           "セルC4には37.5878以上の数値を入力してください。" + kCrLf + kStopCalculation;
}
const std::string kMsgTooManySteps =
    "座標数が200を超えました。プログラム座標ピッチを見直して下さい" + kCrLf + kStopCalculation;
// A mode cell that holds none of its words, refused by its cell.
const std::string kAxisModeWords = "NC制御軸には「C-X」「C-Y-(X)」「X-Y」のいずれかを入力してください。";
const std::string kMsgAxisMode = "ボールエンドミルバリ取りのNC制御軸（C17）「C-Y」は選べる値ではありません。" + kCrLf +
                                 kAxisModeWords + kCrLf + kStopCalculation;
const std::string kMsgNoAxisMode =
    "ボールエンドミルバリ取りのNC制御軸（C17）が空欄です。" + kCrLf + kAxisModeWords + kCrLf + kStopCalculation;
const std::string kMsgNoFilletPath =
    "フィレット部の工具経路が求まりません。歯形を再計算してください。" + kCrLf + kStopCalculation;
// A profile is there, but the fillet start diameter leaves no path on it, and no diameter below it
// has one: recalculating would give the same profile, so the cells that place the path along the
// profile are named together (the offset, the depth, the ball and the fillet start).
const std::string kMsgNoFilletPathAtC4 =
    "ボールエンドミルバリ取りのセルC18「0.1」、C19「0.5」、C25「1」、C4「38」"
    "ではフィレット部の工具経路が求まりません。" +
    kCrLf + "セルC18、C19、C25、C4のいずれかを変更してください。" + kCrLf + kStopCalculation;

class BallDeburrChecksTest : public BallDeburrTest {
public:
    // what the cases of the refusal table change
    using BallDeburrTest::put;
    using BallDeburrTest::putFillet;
    using BallDeburrTest::putInputs;
    void putProfile(const std::vector<std::pair<double, double>>& points) {
        sheet(kData).unprotect();
        sheet(kData).clearContents(CellRange{4, 22, 1000, 23});
        int64_t row = 4;
        for (const auto& [u, v] : points) {
            sheet(kData).put("V" + std::to_string(row), CellValue::ofNumber(u));
            sheet(kData).put("W" + std::to_string(row), CellValue::ofNumber(v));
            ++row;
        }
    }
};

struct Refusal {
    const char* name;
    std::function<void(BallDeburrChecksTest&)> change;
    std::vector<std::string> boxes;
};

// A refused end mill: its cells named with their values, what to enter, and the stop of the drawing
// (the taper-end check's too: the tool is not made).
std::string endMill(const std::string& cells, const std::string& request) {
    return "ボールエンドミルバリ取りのセル" + cells + kCrLf + request + kCrLf + "描画を中止します。";
}

TEST_F(BallDeburrChecksTest, RefusedRunsShowTheirBoxAndWriteNothing) {
    using T = BallDeburrChecksTest;
    const std::vector<Refusal> cases = {
        {"start 0.002 below the fillet start",
         [](T& t) { t.put("C", 20, CellValue::ofNumber(38 - 0.002)); },
         {kMsgStartBelowFillet}},
        {"start below the base circle",
         [](T& t) {
             t.putFillet(37);
             t.put("C", 20, CellValue::ofNumber(37.5));
         },
         {kMsgStartBelowBase}},
        {"fillet start below the base circle",
         [](T& t) { t.putFillet(2 * rb() - 0.5); },
         {filletBelowBase("37.0877048314363")}},
        {"an axis mode that names none", [](T& t) { t.put("C", 17, CellValue::ofText("C-Y")); }, {kMsgAxisMode}},
        {"an empty axis mode", [](T& t) { t.put("C", 17, CellValue{}); }, {kMsgNoAxisMode}},
        // the profile's offset never reaches the first step's target
        {"a fillet step without a profile segment",
         [](T& t) {
             t.putProfile({{2, 10}, {1, 5}, {0.5, 5}});
         },
         {kMsgNoFilletPathAtC4}},
        // the last profile point lies outside the fillet start circle: no closing point
        {"a profile that does not close",
         [](T& t) {
             t.putProfile({{1.5, 18.9}, {1.2, 18.5}, {3, 19.5}});
         },
         {kMsgNoFilletPathAtC4}},
        {"no generated profile", [](T& t) { t.putProfile({}); }, {kMsgNoFilletPath}},
        // the end-mill checks, each refused by the cell that mends it; the taper-end check too
        {"shoulder angle 0 and shank not the flute-end width",
         [](T& t) {
             t.putInputs("C", BallInputs{.toolLength = 10,
                                         .holderDiameter = 3,
                                         .noseRadius = 1,
                                         .tipDiameter = 2,
                                         .fluteLength = 5,
                                         .shoulderAngle = 0,
                                         .shankDiameter = 3});
         },
         {endMill("C29「0」、C30「3」では肩角（ash）が 0 のため形状が成立しません。",
                  "セルC29、C30のいずれかを変更してください。")}},
        {"tip diameter below the full-round width",
         [](T& t) { t.putInputs("C", BallInputs{.tipDiameter = 1, .taperAngle = 30}); },
         {endMill("C26「1」では刃先径が刃先フルR時より小さいです。",
                  "セルC26には1.1548以上の数値を入力してください。")}},
        {"flutes shorter than the tip round",
         [](T& t) { t.putInputs("C", BallInputs{.noseRadius = 2, .fluteLength = 1.9}); },
         {endMill("C25「2」、C27「0」、C28「1.9」では刃長（セルC28「1.9」）が刃先Rに対して小さすぎます。",
                  "セルC25を0より大きく1.9以下の数値に、セルC27を2.866以上5.7248以下の数値に、またはセルC28を2以上39."
                  "9999以下"
                  "の数値に変更してください。")}},
        {"taper end above the tool length",
         [](T& t) { t.putInputs("C", BallInputs{.toolLength = 6}); },
         {endMill(
             "C30「4」、C23「6」、C25「1」、C27「0」、C28「5」、C29「30」では、刃長（セルC28「5」）と工具長（セルC23「6"
             "」）"
             "に対して工具の刃丈方向に形状不整合の可能性が有ります。",
             "セルC30を2以上3.1547以下の数値に、セルC23を6.7321以上の数値に、セルC25を1."
             "4227以上2以下の数値に、セルC27を"
             "5.9548以上13.644以下の数値に、セルC28を1以上4.2679以下の数値に、またはセルC29を45.0001以上90以下の数値に"
             "変更してください。")}},
        {"holder narrower than the shank",
         [](T& t) { t.putInputs("C", BallInputs{.holderDiameter = 3}); },
         {endMill("C24「3」、C30「4」ではホルダ径がシャンク径（セルC30「4」）より小さいです。",
                  "セルC24を4以上の数値に、またはセルC30を2以上3以下の数値に変更してください。")}},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        putFillet(kFilletDiameter);
        putInputs("C", BallInputs{});
        sheet(kGear).select();
        run();  // the generated profile again
        sheet(kInput).select();
        dialogs().shown.clear();
        calc("L");
        ASSERT_TRUE(prompts().empty());
        const Snapshot before = snapshot();

        c.change(*this);
        calc("L");
        EXPECT_EQ(prompts(), c.boxes);
        // every refusal stops the run, which starts the module afresh
        EXPECT_EQ(state().abortFlag, 0);
        EXPECT_TRUE(snapshot() == before);
        EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
        dialogs().shown.clear();
    }
}

// A fillet start diameter exactly on the base circle is allowed ("以上"): the run goes on to its
// path and done mark; the smallest step inside the circle is refused.
TEST_F(BallDeburrChecksTest, AFilletStartExactlyOnTheBaseCircleIsAccepted) {
    sheet(kInput).select();
    calc("L");
    ASSERT_TRUE(state().deburrGear);
    const double db = state().deburrGear->baseDiameter();  // the run's own value, to the last bit
    EXPECT_NEAR(db, 2 * rb(), 1e-9);
    putFillet(db);
    sheet(kInput).select();
    dialogs().shown.clear();
    calc("L");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(state().abortFlag, 0);
    EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));

    putFillet(std::nextafter(db, 0.0));
    calc("L");
    EXPECT_EQ(prompts(), std::vector<std::string>{filletBelowBase("37.5877048314363")});
}

TEST_F(BallDeburrChecksTest, StartOnTheBaseCircleAndTwoHundredStepsAreAccepted) {
    const double db = 2 * rb();
    putFillet(db);
    put("C", 20, CellValue::ofNumber(db));
    calc("L");
    for (const auto& p : prompts()) EXPECT_NE(p, kMsgStartBelowBase);

    dialogs().shown.clear();
    putFillet(kFilletDiameter);
    putInputs("C", BallInputs{});
    put("C", 21, CellValue::ofNumber((roll(42) - roll(38)) / 200.5));
    calc("L");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(state().abortFlag, 0);
}

TEST_F(BallDeburrChecksTest, EveryEndMillCheckRefusesTheToolAndKeepsThePreviousOne) {
    auto build = [](double R, double D, double theta, double Lf, double Lt, double alpha, double Ds, double Dh) {
        ZelValue args[8] = {abiNumber(R),  abiNumber(D),     abiNumber(theta), abiNumber(Lf),
                            abiNumber(Lt), abiNumber(alpha), abiNumber(Ds),    abiNumber(Dh)};
        zel_BallDeburr_buildEndMillTool(args, 8);
    };
    // w = 2 exactly: every check passes, the taper end at the flute length
    build(1, 2, 0, 5, 10, 0, 2, 3);
    ASSERT_TRUE(prompts().empty());
    const auto tool = state().deburrTool;
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->kind, "endmil");
    EXPECT_EQ(tool->taperEndHeight, 5.0);
    EXPECT_EQ(tool->backLeftX2, -1.5);
    EXPECT_EQ(tool->backHeight2, 10.0);

    // a shoulder of 45° puts the taper end at flute length + 1: below a tool length of 6.001,
    // above one of 5.9
    build(1, 2, 0, 5, 6.001, 45, 4, 4);
    EXPECT_TRUE(prompts().empty());
    EXPECT_NEAR(state().deburrTool->taperEndHeight, 6.0, 1e-12);
    const auto shouldered = state().deburrTool;
    state().abortFlag = 0;
    build(1, 2, 0, 5, 5.9, 45, 4, 4);
    EXPECT_EQ(prompts().size(), 1u);
    EXPECT_EQ(state().abortFlag, -1);
    EXPECT_EQ(state().deburrTool, shouldered);

    // with tip diameter 0, R 1 and θ 0 the full-round width falls short of 2 in the last bit
    dialogs().shown.clear();
    build(1, 0, 0, 5, 10, 0, 2, 3);
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0], "肩角（ash）が 0 のため形状が成立しません。" + kCrLf + "描画を中止します。");
    EXPECT_EQ(state().deburrTool, shouldered);
}

// The pipeline refuses a pitch of more than 200 flank steps by its cell before the path is
// computed; the flank part's own count still shows its message and stops the run, also for a pitch
// whose quotient would overflow.
TEST_F(BallDeburrChecksTest, TheFlankPartAloneCountsItsStepsAndShowsItsMessage) {
    calc("L");
    ASSERT_TRUE(prompts().empty());
    const double len = roll(42) - roll(38);
    for (const double pitch : {len / 201.5, 1e-6, 1e-320}) {
        SCOPED_TRACE(pitch);
        dialogs().shown.clear();
        state().pathPitch = pitch;
        EXPECT_THROW(ball::flankPathPoints(), core::RunStop);
        EXPECT_EQ(prompts(), std::vector<std::string>{kMsgTooManySteps});
    }
    state().abortFlag = 0;
    state().pathPitch = len / 200.5;
    dialogs().shown.clear();
    EXPECT_EQ(ball::flankPathPoints().rows(), 201);
    EXPECT_TRUE(prompts().empty());
}

TEST_F(BallDeburrChecksTest, UnknownThicknessKindStopsTheWholeRunBeforeAnyWrite) {
    calc("L");
    const Snapshot before = snapshot();
    sheet(kGear).put("C9", CellValue::ofText("xyz"));
    calc("L");
    EXPECT_EQ(prompts(), std::vector<std::string>{"歯厚入力選択が正しく有りません。" + kCrLf + "処理を中止します。"});
    EXPECT_TRUE(snapshot() == before);
    EXPECT_FALSE(state().deburrGear);  // the stop reset the module
}

TEST_F(BallDeburrChecksTest, BadCellsAndSidesEndTheRunWithAMessageAndNoWrite) {
    calc("L");
    const Snapshot before = snapshot();
    put("C", 21, CellValue::ofText("abc"));  // no number
    calc("L");
    put("C", 21, CellValue::ofNumber(0));  // a pitch of 0
    calc("L");
    put("C", 21, CellValue::ofNumber(0.5));
    // deeper than the ball: no section at the end face; no ball the end mill's tip takes is as deep,
    // and the depth alone mends it (the ball named with it)
    put("C", 19, CellValue::ofNumber(2.5));
    calc("L");
    EXPECT_EQ(prompts(),
              (std::vector<std::string>{
                  "ボールエンドミルバリ取りのセルC21「abc」を数値として読めません。" + kCrLf +
                      "セルC21には正の数値を入力してください。" + kCrLf + kStopCalculation,
                  "ボールエンドミルバリ取りのセルC21「0」は正の数値ではありません。" + kCrLf +
                      "セルC21には正の数値を入力してください。" + kCrLf + kStopCalculation,
                  "ボールエンドミルバリ取りのセルC19「2.5」、C25「1」では切込み深さが工具先端Rの2倍を超えています。" +
                      kCrLf + "セルC19を0.0013以上1.4334以下の数値に変更してください。" + kCrLf + kStopCalculation}));
    dialogs().shown.clear();
    put("C", 19, CellValue::ofNumber(0.5));
    putFillet(37.5);  // inside the base circle: said, not silent (the refusal table)
    calc("L");
    EXPECT_EQ(prompts(), std::vector<std::string>{filletBelowBase("37.5")});
    // far inside it, a number the reader takes: named all the same
    dialogs().shown.clear();
    putFillet(1e-9);
    calc("L");
    EXPECT_EQ(prompts(), std::vector<std::string>{filletBelowBase("1E-09")});
    dialogs().shown.clear();
    calc("X");
    clear("X");
    EXPECT_EQ(prompts(), (std::vector<std::string>{toldError(1004), toldError(5)}));
    EXPECT_TRUE(snapshot() == before);
}

}  // namespace
}  // namespace zel::test
