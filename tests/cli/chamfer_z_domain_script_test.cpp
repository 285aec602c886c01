// Values of the axial-approach sheet that no move or no calculation can take, played as the user
// plays them with `zelwork run` on the demo's job (tip 44 mm, root radius 17.5): each is refused
// by its cell in one box, never the generic box of a run-time error, and the calculation writes
// nothing (every done mark and coordinate table as the demo left them).
#include <gtest/gtest.h>

#include <string>

#include "support/case_name.hpp"
#include "support/zelwork.hpp"

namespace {

const std::string kLeft = "call goToMenu\ncall goToChamferZ\ncall calcChamferZ_L\n";
const std::string kRoot = "call goToMenu\ncall goToChamferZ\ncall calcChamferZRoot\n";

// The box of a refused cell of the sheet: the cause, what to enter, the stop line.
std::string refused(const std::string& cause, const std::string& request) {
    return "[message] {\"kind\":\"ok\",\"icon\":\"\",\"title\":\"\",\"lines\":[\"歯側面面取（軸方向アプローチ）の" +
           cause + "\",\"" + request + "\",\"計算を中止します。\"],\"answer\":\"ok\"}";
}

struct Impossible {
    const char* name;
    std::string put;  // put without events, as a procedure or a job load writes
    std::string button;
    std::string box;
};

const Impossible kImpossible[] = {
    // moves that cannot exist
    {"root offset past the gear's axis", "put wsChamferZ D26 20\n", kRoot,
     refused("セルD26「20」は歯底円半径 17.5 以上で、工具が歯車の中心を越えます。",
             "セルD26には0以上4.5以下の数値を入力してください。")},
    {"root offset deeper than the tooth is high", "put wsChamferZ D26 10\n", kRoot,
     refused("セルD26「10」は歯の高さ 4.5 を超え、工具が歯底円から歯の高さより深く歯車の本体へ切り込みます。",
             "セルD26には0以上4.5以下の数値を入力してください。")},
    // an offset through the tooth quotes the offsets with which the cutter stays within the space
    // (at the tooth's thickness 2.2151 it cuts the tip 1.6218)
    {"end offset through the tooth", "put wsChamferZ C19 50\n", kLeft,
     refused("セルC19「50」は直径 44 での歯厚（歯面の法線方向）2.2151 以上で、工具が歯を突き抜けます。",
             "セルC19には0以上0.9707以下の数値を入力してください。")},
    {"end offset at the tooth's thickness", "put wsChamferZ C19 2.2151\n", kLeft,
     refused("セルC19「2.2151」は大きすぎて、工具が歯先に 1.6218 切り込みます。",
             "セルC19には0以上0.9707以下の数値を入力してください。")},
    // a cutter typed wider than the space: the cell typed is named with every cell that mends it alone
    {"flank angles of 45", "put wsChamferZ C34 45\nput wsChamferZ D34 45\nput wsChamferZ E34 45\n", kLeft,
     refused(
         "セルC32「0.5」、C34「45」、C22「1」は、工具の断面が歯溝に収まらず、歯溝の反対側の歯面に 0.4954 "
         "切り込みます。",
         "セルC32を0以上0.3134以下の数値に、セルC34を0以上38.7391以下の数値に、またはセルC22を0以上0.7361以下の数値に"
         "変更してください。")},
    {"flank angles of 45 on the root", "put wsChamferZ C34 45\nput wsChamferZ D34 45\nput wsChamferZ E34 45\n", kRoot,
     refused("セルD32「0.5」、D34「45」は、歯底面取加工開始点で工具の断面が歯溝に収まらず、歯溝の反対側の歯面に 0.4954 "
             "切り込みます。",
             "セルD32を0以上0.3134以下の数値に、またはセルD34を0以上38.7391以下の数値に変更してください。")},
    {"virtual tip width of 2", "put wsChamferZ C33 2\n", kLeft,
     refused(
         "セルC33「2」、C34「30」、C22「1」は、工具の断面が歯溝に収まらず、歯溝の反対側の歯面に 0.2571 切り込みます。",
         "セルC33を0.5774以上1.7318以下の数値に、セルC34を0以上23.9075以下の数値に、またはセルC22を0.0001以上0.7678"
         "以下の数値に変更してください。")},
    {"tilt beyond the cutter's flank", "put wsChamferZ C16 61\n", kLeft,
     refused("セルC16「61」は90から工具の側面角を引いた 60 "
             "以上で、工具の側面が端面に平行かそれより傾き、断面が求まりません。",
             "セルC16には-33.9248以上33.9233以下の数値を入力してください。")},
    // inputs that used to end in a run-time error
    {"flank pitch longer than the path", "put wsChamferZ C24 100\n", kLeft,
     refused("セルC24「100」は経路の長さ 8.2052 より大きく、座標点を置けません。",
             "セルC24には0.0459以上8.2052以下の数値を入力してください。")},
    {"root pitch longer than a side", "put wsChamferZ D29 100\n", kRoot,
     refused("セルD29「100」は左歯面側の経路の長さ 3.771 "
             "の半分より大きく、2点目の座標が歯底の点になってNC制御軸を読み取れません。",
             "セルD29には0.0374以上1.8855以下の数値を入力してください。")},
    {"flank pitch of 1e-9", "put wsChamferZ C24 1e-9\n", kLeft,
     refused("セルC24「1E-09」は小さすぎて座標数が上限200を超えます。",
             "セルC24には0.0459以上8.2052以下の数値を入力してください。")},
    {"root pitch of 1e-9", "put wsChamferZ D29 1e-9\n", kRoot,
     refused("セルD29「1E-09」は小さすぎて座標数が上限200を超えます。",
             "セルD29には0.0374以上1.8855以下の数値を入力してください。")},
    {"flank pitch of 1e-320", "put wsChamferZ E24 1e-320\n", "call goToMenu\ncall goToChamferZ\ncall calcChamferZ_R\n",
     refused("セルE24「9.99988867182683E-321」は0に近すぎて計算できません。",
             "セルE24には絶対値が0.000000001以上の正の数値を入力してください。")},
    {"root pitch of 1e-320", "put wsChamferZ D29 1e-320\n", kRoot,
     refused("セルD29「9.99988867182683E-321」は0に近すぎて計算できません。",
             "セルD29には絶対値が0.000000001以上の正の数値を入力してください。")},
    // a root pitch that leaves the left side one step: the table's second row would be the root
    // point, which the NC creation reads as another axis mode
    {"root pitch of one step on the left", "put wsChamferZ D29 2\n", kRoot,
     refused("セルD29「2」は左歯面側の経路の長さ 3.771 "
             "の半分より大きく、2点目の座標が歯底の点になってNC制御軸を読み取れません。",
             "セルD29には0.0374以上1.8855以下の数値を入力してください。")},
    // the root angle's real edges first: the root point within 7.4522° of the space's
    // centre line, where the part cuts the flank beside it no deeper than half the tooth's height
    {"root angle 90", "put wsChamferZ C30 90\n", kRoot,
     refused("セルC30「90」は歯底面取加工開始点の角度 16.3459 から歯底へ向かう角度になりません。",
             "セルC30には-7.4522以上7.4522以下の数値を入力してください。")},
    {"root angle just below its start point", "put wsChamferZ C30 16.3458\n", kRoot,
     refused("セルC30「16.3458」は工具が隣の歯に 2.8287 切り込む角度です。",
             "セルC30には-7.4522以上7.4522以下の数値を入力してください。")},
};

class ZelworkChamferZDomain : public ::testing::TestWithParam<Impossible> {};

TEST_P(ZelworkChamferZDomain, IsRefusedByItsCellAndWritesNothing) {
    const Impossible& c = GetParam();
    zel::test::expectOneBoxAndNothingWritten("chamfer-z", zel::test::demoScript("# the NC program"), c.put + c.button,
                                             c.box);
}

INSTANTIATE_TEST_SUITE_P(Values, ZelworkChamferZDomain, ::testing::ValuesIn(kImpossible), zel::test::ByCaseName{});

}  // namespace
