// A button that ends through a run-time error, played as the user plays it with `zelwork run`
// after the demo's job is calculated: the user is told what could not be done and why, the
// application is left as the user works with it (events and screen updating on), so that a
// later change of the number of teeth still empties every done mark. The inputs that used to end
// a calculation in silence are refused by name before anything is computed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_name.hpp"
#include "support/zelwork.hpp"

namespace {

using zel::test::lines;
using zel::test::Outcome;
using zel::test::TempFolder;
using zel::test::zelwork;

// The demo's job as a script, up to the NC program (every process calculated and marked).
const std::string& demoScript() {
    static const std::string script = zel::test::demoScript("# the NC program");
    return script;
}

const std::string kMarker = "--after-the-demo--";

// Runs the demo's job, then `steps` (ending on a refusal), then the state of the application, a new number of teeth
// typed and the marks; the output lines after the marker, and the exit status.
std::vector<std::string> runAfterTheDemo(const std::string& steps, int& status) {
    TempFolder dir("failures");
    EXPECT_FALSE(dir.path.empty());
    const Outcome run = zel::test::runInFolder(dir.path, demoScript() + zel::test::markerLines(kMarker) +
                                                             zel::test::expectingRefusal(steps) +
                                                             "state app\n"
                                                             "type wsHobGeneration C5 21\n"
                                                             "print wsMakeProgram H6:H13\n");
    status = run.status;
    const auto after = zel::test::linesAfter(run.out, kMarker);
    if (!after) ADD_FAILURE() << "no marker in\n" << run.out;
    return after.value_or(std::vector<std::string>{});
}

std::string box(const std::string& icon, const std::string& linesJson) {
    return "[message] {\"kind\":\"ok\",\"icon\":\"" + icon + "\",\"title\":\"\",\"lines\":[" + linesJson +
           "],\"answer\":\"ok\"}";
}
// An input refused by the calculation's reader: the cause naming the cell and its value, what
// to enter, the stop line.
std::string refused(const std::string& cause, const std::string& request) {
    return box("", "\"" + cause + "\",\"" + request + "\",\"計算を中止します。\"");
}

struct Trigger {
    const char* name;
    std::string steps;                  // the inputs typed and the button pressed
    std::vector<std::string> messages;  // every message box of the button, in order
};

const std::string kHobButton = "select wsHobGeneration\n";
const std::string kAxialLeft = "call goToMenu\ncall goToChamferZ\ncall calcChamferZ_L\n";
const std::string kRadialLeft = "call goToMenu\ncall goToChamferX\ncall calcChamferX_L\n";
const std::string kBallLeft = "call goToMenu\ncall goToChamferB\ncall calcChamferB_L\n";
const std::string kSemitop = "call goToMenu\ncall goToSemitopGeneration\ncall calcSemitopGeneration\n";

const Trigger kTriggers[] = {
    // input mistakes that used to end in the generic box: refused by the sheet's cell, its value
    // and what it must be, before anything is written
    {"hob generation, roll step C17 0",
     "type wsHobGeneration C17 0\n" + kHobButton + "call runHobGeneration\n",
     {refused("ホブ創成図のセルC17「0」は正の数値ではありません。", "セルC17には正の数値を入力してください。")}},
    {"hob generation, roll step C18 empty",
     "type wsHobGeneration C18 \"\"\n" + kHobButton + "call runHobGeneration\n",
     {refused("ホブ創成図のセルC18が空欄です。", "セルC18には正の数値を入力してください。")}},
    {"hob generation, roll step C17 -1",
     "type wsHobGeneration C17 -1\n" + kHobButton + "call runHobGeneration\n",
     {refused("ホブ創成図のセルC17「-1」は正の数値ではありません。", "セルC17には正の数値を入力してください。")}},
    {"hob generation, tip radius C22 -1",
     "type wsHobGeneration C22 -1\n" + kHobButton + "call runHobGeneration\n",
     {refused("ホブ創成図のセルC22「-1」は0以上の数値ではありません。", "セルC22には0以上の数値を入力してください。")}},
    {"hob generation, a text in C10",
     "type wsHobGeneration C10 abc\n" + kHobButton + "call runHobGeneration\n",
     {refused("ホブ創成図のセルC10「abc」を数値として読めません。", "セルC10には数値を入力してください。")}},
    {"hob generation, tip diameter C13 0",
     "type wsHobGeneration C13 0\n" + kHobButton + "call runHobGeneration\n",
     {refused("ホブ創成図のセルC13「0」は正の数値ではありません。", "セルC13には正の数値を入力してください。")}},
    {"hob generation, empty teeth",
     "type wsHobGeneration C5 \"\"\n" + kHobButton + "call runHobGeneration\n",
     {refused("ホブ創成図の歯数（C5）が空欄です。", "歯数には1以上の整数を入力してください。")}},
    {"hob generation, 20.4 teeth",
     "type wsHobGeneration C5 20.4\n" + kHobButton + "call runHobGeneration\n",
     {refused("ホブ創成図の歯数（C5）「20.4」は正の整数ではありません。", "歯数には1以上の整数を入力してください。")}},
    // what C10 and C12 must be follows the thickness kind of C9
    {"hob generation, over balls with C10 0",
     "type wsHobGeneration C9 OBD\ntype wsHobGeneration C12 3.5\n" + kHobButton + "call runHobGeneration\n",
     {refused("ホブ創成図のセルC10「0」は正の数値ではありません。", "セルC10には正の数値を入力してください。")}},
    {"hob generation, a span over no teeth",
     "type wsHobGeneration C9 ﾏﾀｷﾞ歯厚\ntype wsHobGeneration C10 15.3\ntype wsHobGeneration C12 \"\"\n" + kHobButton +
         "call runHobGeneration\n",
     {refused("ホブ創成図のセルC12が空欄です。", "セルC12には1以上の整数を入力してください。")}},
    // the hob's own checks: one box per failed check, then the drawing's stop line, nothing more
    {"hob generation, protuberance with angle 0",
     "type wsHobGeneration C26 あり\ntype wsHobGeneration C28 0\n" + kHobButton + "call runHobGeneration\n",
     {box("", "\"プロチュ角度が正しく有りません。\""), box("", "\"描画を中止します。\"")}},
    {"hob generation, protuberance with an empty angle",
     "type wsHobGeneration C26 あり\ntype wsHobGeneration C28 \"\"\n" + kHobButton + "call runHobGeneration\n",
     {box("", "\"プロチュ角度が正しく有りません。\""), box("", "\"描画を中止します。\"")}},
    {"axial flank, module C6 0",
     "type wsHobGeneration C6 0\n" + kAxialLeft,
     {refused("ホブ創成図の歯直角モジュール（C6）「0」は正の数値ではありません。",
              "歯直角モジュールには正の数値を入力してください。")}},
    {"axial flank, a text in C33",
     "type wsChamferZ C33 abc\n" + kAxialLeft,
     {refused("歯側面面取（軸方向アプローチ）のセルC33「abc」を数値として読めません。",
              "セルC33には0以上の数値を入力してください。")}},
    {"radial flank, pressure angle C7 empty",
     "type wsHobGeneration C7 \"\"\n" + kRadialLeft,
     {refused("ホブ創成図の歯直角圧力角（C7）が空欄です。",
              "歯直角圧力角には0より大きく90未満の数値を入力してください。")}},
    {"radial flank, C17 0",
     "type wsChamferX C17 0\n" + kRadialLeft,
     {refused("歯側面面取（径方向アプローチ）のセルC17「0」は0より大きく90未満の数値ではありません。",
              "セルC17には0より大きく90未満の数値を入力してください。")}},
    {"radial flank, J36 empty",
     "type wsChamferX J36 \"\"\n" + kRadialLeft,
     {refused("歯側面面取（径方向アプローチ）のセルJ36が空欄です。", "セルJ36には0以外の数値を入力してください。")}},
    {"ball deburring, a text in C16",
     "type wsChamferB C16 abc\n" + kBallLeft,
     {refused("ボールエンドミルバリ取りのセルC16「abc」を数値として読めません。",
              "セルC16には-90より大きく90未満の数値を入力してください。")}},
    {"semitopping, a text in C18",
     "type wsSemitopGeneration C18 abc\n" + kSemitop,
     {refused("歯先面取り（セミトップ）のセルC18「abc」を数値として読めません。",
              "セルC18には正の数値を入力してください。")}},
    // inputs refused by name before anything is computed
    {"ball deburring, depth beyond 2R",
     "type wsChamferB C19 2.5\n" + kBallLeft,
     {refused("ボールエンドミルバリ取りのセルC19「2.5」、C25「1」では切込み深さが工具先端Rの2倍を超えています。",
              "セルC19を0.0013以上1.4334以下の数値に変更してください。")}},
    {"ball deburring, depth below 0",
     "type wsChamferB C19 -0.1\n" + kBallLeft,
     {refused("ボールエンドミルバリ取りのセルC19「-0.1」は正の数値ではありません。",
              "セルC19には正の数値を入力してください。")}},
    {"ball deburring, R 0",
     "type wsChamferB C25 0\n" + kBallLeft,
     {refused("ボールエンドミルバリ取りのセルC25「0」は正の数値ではありません。",
              "セルC25には正の数値を入力してください。")}},
    {"ball deburring, pitch 0",
     "type wsChamferB C21 0\n" + kBallLeft,
     {refused("ボールエンドミルバリ取りのセルC21「0」は正の数値ではありません。",
              "セルC21には正の数値を入力してください。")}},
    {"axial flank, pitch C24 0",
     "type wsChamferZ C24 0\ncall goToMenu\ncall goToChamferZ\ncall calcChamferZ_L\n",
     {refused("歯側面面取（軸方向アプローチ）のセルC24「0」は正の数値ではありません。",
              "セルC24には正の数値を入力してください。")}},
    {"axial root, pitch D29 0",
     "type wsChamferZ D29 0\ncall goToMenu\ncall goToChamferZ\ncall calcChamferZRoot\n",
     {refused("歯側面面取（軸方向アプローチ）のセルD29「0」は正の数値ではありません。",
              "セルD29には正の数値を入力してください。")}},
    // the fillet start diameter that leaves no fillet path is named, not the profile, with the
    // diameters that have one (and the cells that place the path along the profile)
    {"ball deburring, fillet start C4 40",
     "type wsChamferB C4 40\ntype wsChamferB C20 44\n" + kBallLeft,
     {refused("ボールエンドミルバリ取りのセルC18「0.1」、C19「0.5」、C25「1」、C4「40」"
              "ではフィレット部の工具経路が求まりません。",
              "セルC4を37.5878以上39.8113以下の数値に変更してください。")}},
};

class ZelworkRunTimeFailure : public ::testing::TestWithParam<Trigger> {};

TEST_P(ZelworkRunTimeFailure, IsToldAndLeavesEventsOnSoThatAGearChangeStillEmptiesTheMarks) {
    const Trigger& t = GetParam();
    int status = -1;
    const std::vector<std::string> out = runAfterTheDemo(t.steps, status);
    EXPECT_EQ(status, 0) << ::testing::PrintToString(out);
    std::vector<std::string> messages, reported;
    std::string app;
    for (const std::string& line : out) {
        if (line.rfind("[message] ", 0) == 0)
            messages.push_back(line);
        else if (line.rfind("{\"activeSheet\"", 0) == 0)
            app = line;
    }
    EXPECT_EQ(messages, t.messages);
    EXPECT_NE(app.find("\"screenUpdating\":true,\"enableEvents\":true,\"calculation\":-4105"), std::string::npos)
        << app;
    ASSERT_GE(out.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(out.end() - 8, out.end()), std::vector<std::string>(8, ""));
}

INSTANTIATE_TEST_SUITE_P(Triggers, ZelworkRunTimeFailure, ::testing::ValuesIn(kTriggers), zel::test::ByCaseName{});

// An input mistake put where the user's change handler does not run (events off, as a procedure
// or a job load writes): the calculation refuses it by its cell and writes nothing: every done
// mark, the hob generation's results and every coordinate table stay as the demo left them, and
// the application is left with events and screen updating on.
struct Mistake {
    const char* name;
    std::string put;     // the mistake, put without events
    std::string button;  // the calculation
    std::string box;     // its one message box
};

const Mistake kMistakes[] = {
    {"hob generation, a text in C19", "put wsHobGeneration C19 2.5mm\n", kHobButton + "call runHobGeneration\n",
     refused("ホブ創成図のセルC19「2.5mm」を数値として読めません。", "セルC19には正の数値を入力してください。")},
    {"hob generation, C18 -1", "put wsHobGeneration C18 -1\n", kHobButton + "call runHobGeneration\n",
     refused("ホブ創成図のセルC18「-1」は正の数値ではありません。", "セルC18には正の数値を入力してください。")},
    {"axial root, a text in D26", "put wsChamferZ D26 abc\n",
     "call goToMenu\ncall goToChamferZ\ncall calcChamferZRoot\n",
     refused("歯側面面取（軸方向アプローチ）のセルD26「abc」を数値として読めません。",
             "セルD26には0以上の数値を入力してください。")},
    {"axial flank, empty teeth", "put wsHobGeneration C5 \"\"\n", kAxialLeft,
     refused("ホブ創成図の歯数（C5）が空欄です。", "歯数には1以上の整数を入力してください。")},
    {"radial flank, J36 0", "put wsChamferX J36 0\n", kRadialLeft,
     refused("歯側面面取（径方向アプローチ）のセルJ36「0」は0以外の数値ではありません。",
             "セルJ36には0以外の数値を入力してください。")},
    // a truth value is no number, whatever the language would make of it
    {"axial flank, FALSE in C19", "put wsChamferZ C19 =FALSE\n", kAxialLeft,
     refused("歯側面面取（軸方向アプローチ）のセルC19「FALSE」を数値として読めません。",
             "セルC19には0以上の数値を入力してください。")},
    {"hob generation, TRUE in the module", "put wsHobGeneration C6 =TRUE\n", kHobButton + "call runHobGeneration\n",
     refused("ホブ創成図の歯直角モジュール（C6）「TRUE」を数値として読めません。",
             "歯直角モジュールには正の数値を入力してください。")},
    // a number too large for the calculations' arithmetic
    {"radial flank, 1e308 in the tool angle C16", "put wsChamferX C16 1e308\n", kRadialLeft,
     refused("歯側面面取（径方向アプローチ）のセルC16「1E+308」は大きすぎて計算できません。",
             "セルC16には-90より大きく90未満の数値を入力してください。")},
    {"hob generation, -1e10 in C10", "put wsHobGeneration C10 -1e10\n", kHobButton + "call runHobGeneration\n",
     refused("ホブ創成図のセルC10「-10000000000」は大きすぎて計算できません。",
             "セルC10には絶対値が1000000000以下の数値を入力してください。")},
    {"radial flank, C17 -1", "put wsChamferX C17 -1\n", kRadialLeft,
     refused("歯側面面取（径方向アプローチ）のセルC17「-1」は0より大きく90未満の数値ではありません。",
             "セルC17には0より大きく90未満の数値を入力してください。")},
    // values that used to export moves that cannot exist, or end in the generic box
    {"radial flank, nose radius C31 -1", "put wsChamferX C31 -1\n", kRadialLeft,
     refused("歯側面面取（径方向アプローチ）のセルC31「-1」は正の数値ではありません。",
             "セルC31には正の数値を入力してください。")},
    {"radial flank, pitch C17 80", "put wsChamferX C17 80\n", kRadialLeft,
     refused("歯側面面取（径方向アプローチ）のセルC17「80」は大きすぎて、経路の点の間の移動が設定した深さより深く歯に"
             "切り込みます。",
             "セルC17には0.1156以上41.2412以下の数値を入力してください。")},
    // a number closer to 0 than the calculations can divide by, refused by the reader whatever the
    // cell's domain (the end mills' shoulder angles C35, C29, C28 alike)
    {"radial flank, pitch C17 1e-320", "put wsChamferX C17 1e-320\n", kRadialLeft,
     refused("歯側面面取（径方向アプローチ）のセルC17「9.99988867182683E-321」は0に近すぎて計算できません。",
             "セルC17には絶対値が0.000000001以上の0より大きく90未満の数値を入力してください。")},
    {"radial flank, shoulder angle C35 1e-320", "put wsChamferX C35 1e-320\n", kRadialLeft,
     refused("歯側面面取（径方向アプローチ）のセルC35「9.99988867182683E-321」は0に近すぎて計算できません。",
             "セルC35には0か、絶対値が0.000000001以上の0以上90以下の数値を入力してください。")},
    {"radial flank, section step J36 1e-320", "put wsChamferX J36 1e-320\n", kRadialLeft,
     refused("歯側面面取（径方向アプローチ）のセルJ36「9.99988867182683E-321」は0に近すぎて計算できません。",
             "セルJ36には絶対値が0.000000001以上の0以外の数値を入力してください。")},
    {"radial flank, approach start C19 4.9e-324", "put wsChamferX C19 4.9e-324\n", kRadialLeft,
     refused("歯側面面取（径方向アプローチ）のセルC19「4.94065645841247E-324」は0に近すぎて計算できません。",
             "セルC19には0か、絶対値が0.000000001以上の数値を入力してください。")},
    {"ball deburring, shoulder angle C29 1e-320", "put wsChamferB C29 1e-320\n", kBallLeft,
     refused("ボールエンドミルバリ取りのセルC29「9.99988867182683E-321」は0に近すぎて計算できません。",
             "セルC29には0か、絶対値が0.000000001以上の0以上90以下の数値を入力してください。")},
    {"semitopping, shoulder angle C28 1e-320", "put wsSemitopGeneration C28 1e-320\n", kSemitop,
     refused("歯先面取り（セミトップ）のセルC28「9.99988867182683E-321」は0に近すぎて計算できません。",
             "セルC28には0か、絶対値が0.000000001以上の0以上90以下の数値を入力してください。")},
    {"hob generation, pressure angle C7 1e-320", "put wsHobGeneration C7 1e-320\n",
     kHobButton + "call runHobGeneration\n",
     refused("ホブ創成図の歯直角圧力角（C7）「9.99988867182683E-321」は0に近すぎて計算できません。",
             "歯直角圧力角には絶対値が0.000000001以上の0より大きく90未満の数値を入力してください。")},
    // a 45° helical gear whose check a pressure angle of 90 passes: the hob generation divided by
    // tan 0 for the hob's reference addendum
    {"hob generation, pressure angle C7 90 on a helical gear",
     "put wsHobGeneration C5 24\nput wsHobGeneration C6 1.5\nput wsHobGeneration C8 45\n"
     "put wsHobGeneration C13 53.91\nput wsHobGeneration C19 1.875\nput wsHobGeneration C20 2.35619449019234\n"
     "put wsHobGeneration C21 3.375\nput wsHobGeneration C22 0.57\nput wsHobGeneration C7 90\n",
     kHobButton + "call runHobGeneration\n",
     refused("ホブ創成図の歯直角圧力角（C7）「90」は0より大きく90未満の数値ではありません。",
             "歯直角圧力角には0より大きく90未満の数値を入力してください。")},
    {"hob generation, roll step C18 1e-320", "put wsHobGeneration C18 1e-320\n", kHobButton + "call runHobGeneration\n",
     refused("ホブ創成図のセルC18「9.99988867182683E-321」は0に近すぎて計算できません。",
             "セルC18には絶対値が0.000000001以上の正の数値を入力してください。")},
    {"hob generation, roll step C18 4.9e-324", "put wsHobGeneration C18 4.9e-324\n",
     kHobButton + "call runHobGeneration\n",
     refused("ホブ創成図のセルC18「4.94065645841247E-324」は0に近すぎて計算できません。",
             "セルC18には絶対値が0.000000001以上の正の数値を入力してください。")},
    {"radial flank, approach offset C20 50", "put wsChamferX C20 50\n", kRadialLeft,
     refused("歯側面面取（径方向アプローチ）のセルC20「50」は、アプローチの始点を最初の経路点を通る半径 19.0463 "
             "の円の外に置きます。",
             "セルC20には-19.9818以上18.1109以下の数値を入力してください。")},
    {"radial flank, taper C33 90", "put wsChamferX C33 90\n", kRadialLeft,
     refused("歯側面面取（径方向アプローチ）のセルC33「90」は0以上90未満の数値ではありません。",
             "セルC33には0以上90未満の数値を入力してください。")},
    // a pitch too fine for the flank's 200 steps: one box, by its cell, with the least pitch
    {"ball deburring, pitch C21 1e-320", "put wsChamferB C21 1e-320\n", kBallLeft,
     refused("ボールエンドミルバリ取りのセルC21「9.99988867182683E-321」は0に近すぎて計算できません。",
             "セルC21には絶対値が0.000000001以上の正の数値を入力してください。")},
    {"ball deburring, pitch C21 0.0002", "put wsChamferB C21 0.0002\n", kBallLeft,
     refused("ボールエンドミルバリ取りのセルC21「0.0002」は小さすぎて、経路の座標数が200を超えます。",
             "セルC21には0.0328以上の数値を入力してください。")},
    {"ball deburring, a text in C4", "put wsChamferB C4 38mm\n", kBallLeft,
     refused("ボールエンドミルバリ取りのセルC4「38mm」を数値として読めません。",
             "セルC4には正の数値を入力してください。")},
    {"semitopping, a text in C29", "put wsSemitopGeneration C29 abc\n", kSemitop,
     refused("歯先面取り（セミトップ）のセルC29「abc」を数値として読めません。",
             "セルC29には正の数値を入力してください。")},
};

class ZelworkInputMistake : public ::testing::TestWithParam<Mistake> {};

TEST_P(ZelworkInputMistake, IsRefusedByItsCellAndWritesNothing) {
    const Mistake& m = GetParam();
    zel::test::expectOneBoxAndNothingWritten("mistakes", demoScript(), m.put + m.button, m.box);
}

INSTANTIATE_TEST_SUITE_P(Mistakes, ZelworkInputMistake, ::testing::ValuesIn(kMistakes), zel::test::ByCaseName{});

}  // namespace
