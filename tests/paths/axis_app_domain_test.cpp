// What the cells of wsChamferZ may hold for the axial flank and root calculations: a value outside
// a cell's domain, or one that the gear or another cell rules out (an offset through the tooth, a
// root point past the axis, a root angle not below its start point, a pitch the span does not
// hold or whose points cannot be counted), is refused by that cell in one box before anything is
// cleared or written. The values a user takes on gears of common practice still compute.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/constants.hpp"
#include "core/convert.hpp"
#include "geometry/gear_checks.hpp"
#include "host/input_cells.hpp"
#include "geometry/gear_data.hpp"
#include "geometry/tool_tip_profile.hpp"
#include "paths/flank_chamfer/axis_app_flank.hpp"
#include "paths/flank_chamfer/axis_app_moves.hpp"
#include "paths/flank_chamfer/axis_app_root.hpp"
#include "support/build_kind.hpp"
#include "tests/paths/axis_app_fixture.hpp"
#include "tests/paths/requested_ends.hpp"

namespace zel::test {
namespace {

const std::string kCrLf = "\r\n";
const std::string kStop = "計算を中止します。";
const std::string kSheet = "歯側面面取（軸方向アプローチ）の";

enum class Calc { Left, Right, Root };

// The fixture gear: base radius, roll length at a diameter.
double baseRadius() { return 20.0 * std::cos(20.0 * core::PI / 180.0); }
double rollLength(double diameter) { return std::sqrt(diameter * diameter / 4.0 - baseRadius() * baseRadius()); }
// A bound as the refusals show it: four decimals, rounded towards the inside.
std::string below(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", std::floor(x * 1e4) / 1e4);
    return text;
}
// A number as a cell and a refusal show it (15 significant digits).
std::string text(double x) {
    char t[32];
    std::snprintf(t, sizeof t, "%.15g", x);
    return t;
}
std::string box(const std::string& cause, const std::string& request) {
    return cause + kCrLf + request + kCrLf + kStop;
}

struct Refused {
    std::string cell;  // the cell refused
    std::string value;
    Calc calc;
    std::string prompt;  // the whole box; empty: one box that names the cell and its value
    std::vector<std::pair<std::string, CellValue>> others = {};  // further cells the case changes
};

class AxisAppDomainTest : public AxisAppTest {
protected:
    void calc(Calc r) {
        if (r == Calc::Root)
            runRoot();
        else
            runFlank(r == Calc::Left ? "L" : "R");
    }
    struct Gear {
        double z, m, beta;
    };
    // A gear of common practice on the gear/hob sheet (tip and root of the standard rack, root
    // marked as made from the cells), with the settings a user takes: a start a quarter of the way
    // from the larger of the base and root circles to the tip, offsets of a tenth and a twentieth
    // of the module, pitches that keep each path near 150 steps, the root reached at 0°, and the
    // demo's cutter and depths (module 2) scaled by the module.
    void putPracticeGear(const Gear& g) {
        auto gear = geometry::newGearData();
        gear->teeth = g.z;
        gear->normalModule = g.m;
        gear->normalPressureAngle = 20;
        gear->helixAngle = g.beta;
        gear->thicknessKind = geometry::GearData::kKindNormalShift;
        const double d = g.z * g.m / std::cos(g.beta * core::PI / 180.0);
        const double db = gear->baseDiameter(), rb = db / 2.0;
        const double tip = d + 2 * g.m, root = d - 2.5 * g.m;
        auto& hob = sheet("wsHobGeneration");
        hob.put("C5", num(g.z));
        hob.put("C6", num(g.m));
        hob.put("C8", num(g.beta));
        hob.put("C13", num(tip));
        hob.put("C19", num(1.25 * g.m));
        hob.put("C20", num(core::PI * g.m / 2));
        hob.put("S11", num(root));
        markHobResultsCurrent();

        const double start = std::max(db, root) + 0.25 * (tip - std::max(db, root));
        const double roll = std::sqrt(start * start / 4 - rb * rb);
        const double span = std::sqrt((tip + 1) * (tip + 1) / 4 - rb * rb) - roll;
        const double pitch = std::max(0.1, std::ceil((span + 1) / 150 * 100) / 100);
        // the start point's C angle, for the root's pitch
        const double startAngle = roll / rb * 180 / core::PI + gear->baseSpaceWidthAngleDeg() / 2;
        const double rootPitch =
            std::max(0.1, std::ceil(2 * rb * std::tan(startAngle * core::PI / 180) / 150 * 100) / 100);
        for (const char* c : {"C", "E"}) {
            putZ(c, 19, num(0.05 * g.m));
            putZ(c, 21, num(0.1 * g.m));
            putZ(c, 23, num(start));
            putZ(c, 24, num(pitch));
            putZ(c, 26, num(0.1 * g.m));
            putZ(c, 28, num(start));
            putZ(c, 30, num(0));
            putZ(c, 20, num(0.25 * g.m));
            putZ(c, 22, num(0.5 * g.m));
            putZ(c, 27, num(0.5 * g.m));
        }
        // the demo's cutter and depths (module 2) scaled by the module
        for (const char* c : {"C", "D", "E"}) putZ(c, 32, num(0.25 * g.m));
        putZ("D", 27, num(0.4 * g.m));
        putZ("D", 26, num(0.1 * g.m));
        putZ("D", 29, num(rootPitch));
    }
    // A value as the script would put it: a number where it reads as one, else the text.
    static CellValue valueOf(const std::string& text) {
        char* end = nullptr;
        const double x = std::strtod(text.c_str(), &end);
        if (!text.empty() && end && *end == '\0') return num(x);
        return CellValue::ofText(text);
    }
};

TEST_F(AxisAppDomainTest, AValueOutsideItsCellsDomainIsRefusedByThatCellAndNothingIsWritten) {
    const double span = rollLength(45) - rollLength(38.5);  // the flank path from the start to C13 + 1
    // clang-format off
    const std::vector<Refused> cases = {
        // the flank columns
        {"C16", "95", Calc::Left, box(kSheet + "セルC16「95」は-90より大きく90未満の数値ではありません。",
                                     "セルC16には-90より大きく90未満の数値を入力してください。")},
        {"C16", "-90", Calc::Left, ""},
        // the cutter's flank parallel to the face: 90 minus the flank angle 30
        {"C16", "60", Calc::Left, box(kSheet + "セルC16「60」は90から工具の側面角を引いた 60 以上で、工具の側面が端面に平行かそれより傾き、断面が求まりません。",
                                      "セルC16には-33.9248以上33.9233以下の数値を入力してください。")},
        {"C16", "70", Calc::Left, ""},
        {"D16", "60", Calc::Root, ""},
        {"E16", "90", Calc::Right, ""},
        {"C19", "-0.1", Calc::Left, box(kSheet + "セルC19「-0.1」は0以上の数値ではありません。",
                                       "セルC19には0以上の数値を入力してください。")},
        {"E19", "abc", Calc::Right, box(kSheet + "セルE19「abc」を数値として読めません。",
                                       "セルE19には0以上の数値を入力してください。")},
        {"C20", "-0.2", Calc::Left, ""},
        // a sharp tip: no section at its point, refused by the depth there, not by the tip radius
        // (quoting the end depths with which the whole pass keeps within: shallower, the run-on past
        // the end depth rises above the face; deeper, the sharp tip's section spans the space)
        {"C20", "0", Calc::Left, box(kSheet + "セルC20「0」は工具の断面が求まらない深さです。",
                                    "セルC20には0.1183以上6.2958以下の数値を入力してください。"), {{"C32", num(0)}}},
        {"C21", "-0.01", Calc::Left, ""},
        {"C22", "-1", Calc::Left, ""},
        // a depth below the cutter's flank top (9.5 of its height 10 with the tip radius 0.5 and the
        // flank angle 30): no section there; refused quoting the start depths with which the whole
        // pass keeps within the space (9.5 has a section, but it spans the space)
        {"C22", "9.6", Calc::Left, box(kSheet + "セルC22「9.6」は工具の断面が求まらない深さです。",
                                      "セルC22には0以上1.4998以下の数値を入力してください。")},
        {"E22", "1E+308", Calc::Right, box(kSheet + "セルE22「1E+308」は大きすぎて計算できません。",
                                          "セルE22には絶対値が1000000000以下の0以上の数値を入力してください。")},
        {"C23", "0", Calc::Left, ""},
        {"E23", "-38.5", Calc::Right, ""},
        {"C24", "0", Calc::Left, box(kSheet + "セルC24「0」は正の数値ではありません。",
                                    "セルC24には正の数値を入力してください。")},
        {"E24", "-0.1", Calc::Right, ""},
        {"C24", "", Calc::Left, box(kSheet + "セルC24が空欄です。", "セルC24には正の数値を入力してください。")},
        // against the gear: a pitch the span does not hold once, one whose points no count holds
        {"C24", "100", Calc::Left, box(kSheet + "セルC24「100」は経路の長さ " + below(span) + " より大きく、座標点を置けません。",
                                      "セルC24には0.0459以上" + below(span) + "以下の数値を入力してください。")},
        {"E24", "8.3", Calc::Right, ""},
        // the least pitch whose points stay within 200: 179 + 21 + 1 points with 0.0459
        {"C24", "1E-09", Calc::Left, box(kSheet + "セルC24「1E-09」は小さすぎて座標数が上限200を超えます。",
                                        "セルC24には0.0459以上" + below(span) + "以下の数値を入力してください。")},
        {"C24", "0.01", Calc::Left, ""},
        {"E24", "0.0001", Calc::Right, ""},
        // an offset that takes the cutter through the tooth, a start with no span left
        {"C19", "50", Calc::Left, ""},
        {"E19", "3", Calc::Right, ""},
        {"C21", "5", Calc::Left, ""},
        {"C23", "45", Calc::Left, ""},
        // a span so short that no pitch gives the path a point in it within 200
        {"C23", "44.9999", Calc::Left,
         box(kSheet + "セルC23「44.9999」、C24「0.1」は、外径までの経路が短すぎて、座標点を置ける座標ピッチがありません。",
             "セルC23、C24のいずれかを変更してください。")},
        // the cutter of each column
        {"C32", "-0.5", Calc::Left, ""},
        {"E33", "-1", Calc::Right, ""},
        {"C34", "90", Calc::Left, box(kSheet + "セルC34「90」は0以上90未満の数値ではありません。",
                                     "セルC34には0以上90未満の数値を入力してください。")},
        {"C34", "-5", Calc::Left, ""},
        {"E35", "0", Calc::Right, ""},
        {"D32", "-1", Calc::Root, ""},
        {"D33", "-0.1", Calc::Root, ""},
        {"D34", "120", Calc::Root, ""},
        {"D35", "-10", Calc::Root, ""},
        // the root: its own column and the start values of C and E
        {"D16", "90", Calc::Root, ""},
        {"C26", "-0.2", Calc::Root, ""},
        {"E26", "5", Calc::Root, ""},
        {"D26", "-1", Calc::Root, ""},
        // no deeper below the root circle than the tooth is high (22 - 17.5)
        {"D26", "20", Calc::Root, box(kSheet + "セルD26「20」は歯底円半径 17.5 以上で、工具が歯車の中心を越えます。",
                                     "セルD26には0以上4.5以下の数値を入力してください。")},
        {"D26", "10", Calc::Root, box(kSheet + "セルD26「10」は歯の高さ 4.5 を超え、工具が歯底円から歯の高さより深く歯車の本体へ切り込みます。",
                                     "セルD26には0以上4.5以下の数値を入力してください。")},
        {"D26", "17.5", Calc::Root, ""},
        {"C27", "-1", Calc::Root, ""},
        {"D27", "-0.8", Calc::Root, ""},
        {"D27", "9.8", Calc::Root, ""},
        {"C27", "9.7", Calc::Root, ""},
        {"E28", "0", Calc::Root, ""},
        {"D29", "0", Calc::Root, ""},
        {"D29", "100", Calc::Root, ""},
        {"D29", "1E-09", Calc::Root, ""},
        // one step on the left with the root reached at C 0 in "C-X": the table's second row has C
        // 0, read by the NC creation as "X-Y", whose other rows turn C
        {"D29", "3", Calc::Root, "", {{"D17", txt("C-X")}, {"C30", num(0)}}},
        // the real edges first: below the start point's angle by a pitch's span and by less than 90,
        // as many steps as the other side leaves of 200
        {"C30", "90", Calc::Root, box(kSheet + "セルC30「90」は歯底面取加工開始点の角度 16.3459 から歯底へ向かう角度になりません。",
                                     "セルC30には-7.4522以上7.4522以下の数値を入力してください。")},
        // 90° or more below the start point: no span the tangent measures
        {"C30", "-80", Calc::Root, box(kSheet + "セルC30「-80」は歯底面取加工開始点の角度 16.3459 から歯底へ向かう角度になりません。",
                                      "セルC30には-7.4522以上7.4522以下の数値を入力してください。")},
        // just below the start point's angle the root point lies in the next tooth space: the part
        // from the start point turns the cutter through the tooth between
        {"C30", "16.3458", Calc::Root, box(kSheet + "セルC30「16.3458」は工具が隣の歯に 2.8287 切り込む角度です。",
                                          "セルC30には-7.4522以上7.4522以下の数値を入力してください。")},
        // within a hair of 90° below the start point: a span so long that no pitch the other side
        // takes keeps both within 200 steps
        {"C30", "-73.654", Calc::Root, ""},
        // a cutter so wide that its section at the start point reaches the next teeth: the tip width
        // alone mends it
        {"D33", "1000000", Calc::Root, box(kSheet + "セルD33「1000000」は広すぎて、歯底面取加工開始点で工具が隣の歯に 17.9311 切り込みます。",
                                          "セルD33には0.5774以上1.7318以下の数値を入力してください。")},
        // a root cutter tilted beyond its flank whose root depth's edge is searched towards its
        // lowest point, where its section asks the tip's width below the tip: refused in words
        {"D16", "-50", Calc::Root, box(kSheet + "セルC30「5」、C26「0.2」、C27「1」、C28「38.5」、E30「5」、E26「0.2」、E27「1」、E28「38.5」、D16「-50」、D26「0.3」、D27「0.8」、D32「0.8」、D33「0」、D34「30」、D35「10」は、歯底面取加工開始点から歯底までの経路で工具が歯溝の歯面に歯の高さの半分 2.25 を超えて 3.0987 切り込みます。",
                                       "セルC30、C26、C27、C28、E30、E26、E27、E28、D16、D26、D27、D32、D33、D34、D35のいずれかを変更してください。"),
         {{"D32", num(0.8)}}},
        {"E30", "-90", Calc::Root, ""},
        {"C30", "30", Calc::Root, ""},
        {"E30", "89", Calc::Root, ""},
    };
    // clang-format on
    runFlank("L");  // earlier results with their marks
    runFlank("R");
    runRoot();
    ASSERT_TRUE(prompts().empty()) << prompts().front();
    const Snapshot before = snapshot();
    for (const char* mark : {"H6", "H7", "H8"}) ASSERT_EQ(get("wsMakeProgram", mark), txt("済"));
    traceChanges();

    for (const Refused& c : cases) {
        SCOPED_TRACE(c.cell + " " + c.value);
        auto& input = sheet("wsChamferZ");
        std::vector<std::pair<std::string, CellValue>> saved{{c.cell, input.get(c.cell)}};
        input.put(c.cell, c.value.empty() ? CellValue::empty() : valueOf(c.value));
        for (const auto& [cell, value] : c.others) {
            saved.emplace_back(cell, input.get(cell));
            input.put(cell, value);
        }
        dialogs().shown.clear();
        calc(c.calc);
        const std::vector<std::string> shown = prompts();
        ASSERT_EQ(shown.size(), 1u);
        if (!c.prompt.empty()) {
            EXPECT_EQ(shown[0], c.prompt);
        } else {
            const std::string named = kSheet + "セル" + c.cell + "「" + c.value + "」";
            EXPECT_EQ(shown[0].rfind(named, 0), 0u) << shown[0];
            EXPECT_NE(shown[0].find(kCrLf + "セル" + c.cell + "には"), std::string::npos) << shown[0];
            EXPECT_EQ(shown[0].substr(shown[0].size() - kStop.size()), kStop);
        }
        EXPECT_EQ(trace, std::vector<std::string>{});  // no cell of a result sheet written or cleared
        EXPECT_TRUE(app().screenUpdating());
        EXPECT_TRUE(app().enableEvents());
        for (const auto& [cell, value] : saved) input.put(cell, value);
    }
    // the results, their series, marks and protection as the first runs left them
    EXPECT_TRUE(snapshot() == before);
    // the inputs as they were compute again
    dialogs().shown.clear();
    for (Calc r : {Calc::Left, Calc::Right, Calc::Root}) calc(r);
    EXPECT_TRUE(prompts().empty());
}

// Each input within its domain, a cutter of no real size or a flank angle that nearly lays the
// cutter's flank on the face moves the path beyond what a controller takes: refused with the largest
// coordinate before anything is written. A tilt that does so is refused by its cell, with the tilts
// on either side of 0 whose paths compute (the highest where the section's centre stays within the
// controller's range, the lowest where the depths keep a section) and whose cutter keeps within the
// space: tilted beyond ±33.92 the cutter's body below the face runs into the space's other flank
// (-52.3662, which computes, reaches it 3.1637). 59.9995 computes and clears: its section's centre
// lies so far along X that the table's point takes the cutter itself far from the teeth.
TEST_F(AxisAppDomainTest, APathBeyondTheControllersRangeIsRefusedBeforeAnythingIsWritten) {
    struct Far {
        const char* cell;
        double value;
        Calc calc;
    };
    const Far cases[] = {{"C33", 1e6, Calc::Left}, {"E34", 89.9999, Calc::Right}};
    for (Calc r : {Calc::Left, Calc::Right, Calc::Root}) calc(r);
    ASSERT_TRUE(prompts().empty());
    const Snapshot before = snapshot();
    for (const Far& c : cases) {
        SCOPED_TRACE(c.cell);
        const CellValue kept = get("wsChamferZ", c.cell);
        sheet("wsChamferZ").put(c.cell, num(c.value));
        dialogs().shown.clear();
        calc(c.calc);
        ASSERT_EQ(prompts().size(), 1u);
        const std::string p = prompts()[0];
        // the cells of the path's column that move it there, the typed one among them
        const std::string column(1, c.cell[0]);
        std::string named;
        for (const char* row : {"16", "32", "33", "34", "35"}) named += (named.empty() ? "" : "、") + column + row;
        EXPECT_EQ(p.rfind(kSheet + "セル" + column + "16「", 0), 0u) << p;
        EXPECT_NE(p.find(std::string(c.cell) + "「" + core::toText(core::Variant(c.value)) + "」"), std::string::npos)
            << p;
        EXPECT_NE(p.find("」では、工具経路の座標 "), std::string::npos) << p;
        EXPECT_NE(p.find(" がNCの上限 99999.999 を超えます。" + kCrLf + "セル" + named +
                         "のいずれかを変更してください。" + kCrLf + kStop),
                  std::string::npos)
            << p;
        EXPECT_TRUE(snapshot() == before) << "the refused calculation wrote";
        sheet("wsChamferZ").put(c.cell, kept);
    }
    for (const double tilt : {59.9999, 59.9996, -89.9999, -52.3663}) {
        SCOPED_TRACE(tilt);
        sheet("wsChamferZ").put("C16", num(tilt));
        dialogs().shown.clear();
        calc(Calc::Left);
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(prompts()[0],
                  box(kSheet + "セルC16「" + core::toText(core::Variant(tilt)) +
                          "」は、面取り深さで工具の断面が求まらないか、工具経路の座標がNCの上限を超える傾きです。",
                      "セルC16には-33.9248以上33.9233以下の数値を入力してください。"));
    }
    for (const double tilt : {59.9995, 33.9233, -33.9248}) {
        sheet("wsChamferZ").put("C16", num(tilt));
        dialogs().shown.clear();
        calc(Calc::Left);
        EXPECT_TRUE(prompts().empty()) << prompts()[0];
    }
    sheet("wsChamferZ").put("C16", num(-52.3662));
    dialogs().shown.clear();
    calc(Calc::Left);
    EXPECT_EQ(prompts(),
              std::vector<std::string>{
                  box(kSheet + "セルC16「-52.3662」は傾きすぎて、工具が歯溝の反対側の歯面に 3.1637 切り込みます。",
                      "セルC16には-33.9248以上33.9233以下の数値を入力してください。")});
    sheet("wsChamferZ").put("C16", num(0));
    calc(Calc::Left);
    EXPECT_TRUE(snapshot() == before);
}

// The bounds of the derived checks themselves: a value just inside computes, the same just
// outside is refused by its cell.
TEST_F(AxisAppDomainTest, DerivedBoundsTakeTheLastValueInsideAndRefuseTheFirstOutside) {
    const double rb = baseRadius();
    const double toothAngle =
        2 * core::PI / 20 - (core::PI / 20 - 2 * (std::tan(20 * core::PI / 180) - 20 * core::PI / 180));
    const double atTip = geometry::toothThicknessAlongNormal(rb, toothAngle, rollLength(44));
    const double atStart = geometry::toothThicknessAlongNormal(rb, toothAngle, rollLength(38.5));
    const double span = rollLength(45) - rollLength(38.5);
    ASSERT_GT(atStart, atTip);
    struct Bound {
        const char* cell;
        Calc calc;
        double inside, outside;
    };
    const Bound bounds[] = {
        {"C19", Calc::Left, atTip * (1 - 1e-9), atTip},     {"E19", Calc::Right, atTip * (1 - 1e-9), atTip},
        {"C21", Calc::Left, atStart * (1 - 1e-9), atStart}, {"C26", Calc::Root, atStart * (1 - 1e-9), atStart},
        {"E26", Calc::Root, atStart * (1 - 1e-9), atStart}, {"D26", Calc::Root, 4.5, 4.5 * (1 + 1e-9)},
        {"C24", Calc::Left, span, span * (1 + 1e-9)},
    };
    for (const Bound& b : bounds) {
        SCOPED_TRACE(b.cell);
        const CellValue kept = get("wsChamferZ", b.cell);
        sheet("wsChamferZ").put(b.cell, num(b.inside));
        dialogs().shown.clear();
        calc(b.calc);
        // inside the tooth the cutter may still have no section at a depth, or reach beyond the
        // space (an offset is then named among the cells that mend it): no box of this bound
        const std::string cell = b.cell;
        const bool flankOffset = cell == "C19" || cell == "E19" || cell == "C21";
        for (const std::string& p : prompts()) {
            EXPECT_EQ(p.find("突き抜けます"), std::string::npos) << p;
            if (!flankOffset) {
                EXPECT_EQ(p.find("セル" + cell), std::string::npos) << p;
            }
        }
        sheet("wsChamferZ").put(b.cell, num(b.outside));
        dialogs().shown.clear();
        calc(b.calc);
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(prompts()[0].rfind(kSheet + "セル" + b.cell + "「", 0), 0u) << prompts()[0];
        sheet("wsChamferZ").put(b.cell, kept);
    }
}

// The root angles below their start points' compute where their parts cut no more than they may
// (on the demo's gear of 20 teeth, the root point within 7.4522° of the space's centre line, where the
// section cuts the flank beside it no deeper than half the tooth's height); at the start
// point's angle the side has no span and the angle is refused.
TEST_F(AxisAppDomainTest, RootAnglesBelowTheirStartPointsCompute) {
    runRoot();
    ASSERT_TRUE(prompts().empty());
    const paths::axis_app::Points p = paths::AxisAppRoot::axisAppPathPoints();
    const double cL = p(0, 0), cR = -p(p.upper1(), 0);
    // two pitches of 1.6 and a half more on each side (one step on the left would make the table's
    // second row the root point, which the NC creation reads as another axis mode), the root point
    // within 7.4522° of the space's centre line
    putZ("D", 29, num(1.6));
    auto twoSteps = [](double start) { return start - std::atan(4.0 / baseRadius()) * 180.0 / core::PI; };
    ASSERT_LT(twoSteps(cL), 7.4522);
    putZ("C", 30, num(twoSteps(cL)));
    putZ("E", 30, num(twoSteps(cR)));
    runRoot();
    EXPECT_TRUE(prompts().empty()) << prompts().front();
    EXPECT_EQ(lastRow("wsChamferZCoordinates", 6), 8 + 5);  // nL = nR = 2: six points
    // at the start point's angle: no span; the request holds the angles whose parts hold
    putZ("C", 30, num(cL));
    runRoot();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0], box(kSheet + "セルC30「" + core::toText(core::Variant(cL)) +
                                    "」は歯底面取加工開始点の角度 " + below(cL) + " から歯底へ向かう角度になりません。",
                                "セルC30には-7.4522以上6.6829以下の数値を入力してください。"));
    // a span shorter than one pitch on a side: the pitch is refused with that span (in "C-X", where
    // the left side takes one step)
    const double shortSpan = baseRadius() * std::tan((cR - 7.4522) * core::PI / 180.0);
    putZ("D", 17, txt("C-X"));
    putZ("C", 30, num(0));
    putZ("E", 30, num(7.4522));
    putZ("D", 29, num(4));
    dialogs().shown.clear();
    runRoot();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind(kSheet + "セルD29「4」は経路の長さ " + below(shortSpan) + " より大きく", 0), 0u)
        << prompts()[0];
}

// Gears of common practice, spur and helical, module 1 to 8 and 10 to 100 teeth, with the
// settings a user takes: a start a quarter of the way from the base circle to the tip, offsets
// of a tenth and a twentieth of the module, a pitch that keeps the path within 200 steps, the
// root reached at 0°. Each side and the root compute without a box.
TEST_F(AxisAppDomainTest, GearsOfCommonPracticeCompute) {
    const Gear gears[] = {{10, 1, 0},    {12, 5, 0},   {20, 2, 0},  {30, 3, 15},  {40, 4, 0},
                          {60, 1.5, 20}, {80, 6, -10}, {100, 8, 0}, {17, 2.5, 25}};
    for (const Gear& g : gears) {
        SCOPED_TRACE(std::to_string(g.z) + " teeth, module " + std::to_string(g.m));
        putPracticeGear(g);
        dialogs().shown.clear();
        runFlank("L");
        runFlank("R");
        runRoot();
        EXPECT_TRUE(prompts().empty()) << prompts().front();
        for (const char* mark : {"H6", "H7", "H8"}) EXPECT_EQ(get("wsMakeProgram", mark), txt("済"));
    }
}

// An offset is held inside the tooth and with the cutter within the space together: the tooth's
// thickness at the tip (2.2151 on the demo's gear, 0.4778 on module 0.4 with 10 teeth) takes the
// cutter into the tip, so an offset through the tooth, and the thickness itself, are refused by the
// offset quoting the offsets whose pass keeps within: the quoted end computes and the next shown
// digit is refused by the same cell.
TEST_F(AxisAppDomainTest, AnOffsetThroughTheToothQuotesTheOffsetsWhosePassKeepsWithin) {
    const struct {
        Gear gear;  // none: the demo's
        const char *cell, *thickness;
        Calc calc;
    } cases[] = {{{0, 0, 0}, "C19", "2.2151", Calc::Left},
                 {{0, 0, 0}, "E19", "2.2151", Calc::Right},
                 {{10, 0.4, 0}, "C19", "0.4778", Calc::Left}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " " + std::to_string(c.gear.z));
        if (c.gear.z > 0) putPracticeGear(c.gear);
        const auto run = [&](double x) {
            sheet("wsChamferZ").put(c.cell, num(x));
            dialogs().shown.clear();
            calc(c.calc);
            return prompts();
        };
        std::string high;
        for (const double typed : {50.0, std::stod(c.thickness)}) {
            const std::vector<std::string> refused = run(typed);
            ASSERT_EQ(refused.size(), 1u);
            EXPECT_EQ(refused[0].rfind(kSheet + "セル" + c.cell + "「" + text(typed) + "」は", 0), 0u) << refused[0];
            const Ends ends = requestedEnds(refused[0], c.cell);
            EXPECT_EQ(ends.low, "0") << refused[0];
            ASSERT_FALSE(ends.high.empty()) << refused[0];
            EXPECT_LT(std::stod(ends.high), std::stod(c.thickness));
            if (!high.empty()) {
                EXPECT_EQ(ends.high, high);
            }
            high = ends.high;
        }
        const std::vector<std::string> atEdge = run(std::stod(high));
        EXPECT_TRUE(atEdge.empty()) << atEdge[0];
        // (named with the other cells that each mend it)
        const std::vector<std::string> beyond = run(std::stod(high) + 1e-4);
        ASSERT_EQ(beyond.size(), 1u);
        EXPECT_NE(
            beyond[0].substr(0, beyond[0].find(kCrLf)).find(std::string(c.cell) + "「" + text(std::stod(high) + 1e-4)),
            std::string::npos)
            << beyond[0];
        EXPECT_FALSE(requestedEnds(beyond[0], c.cell).high.empty()) << beyond[0];
        sheet("wsChamferZ").put(c.cell, num(0.1));
    }
}

// Every refusal against the gear or another cell quotes an edge that the cell then takes, and the
// next value the message could show beyond it is refused again: on the demo's gear, on a gear whose
// base circle lies inside its root circle (module 3, 150 teeth) and on a small gear whose root
// angles reach 90° below their start points before the part cuts too deep (module 1, 10 teeth).
TEST_F(AxisAppDomainTest, EachQuotedEdgeIsTakenAndTheNextShownDigitIsRefused) {
    struct Edge {
        const char* cell;
        Calc calc;
        double outside;  // a value beyond one edge
    };
    const Edge edges[] = {
        {"C19", Calc::Left, 50},        {"E19", Calc::Right, 50},    {"C21", Calc::Left, 50},
        {"C26", Calc::Root, 50},        {"E26", Calc::Root, 50},     {"D26", Calc::Root, 1000},
        {"C24", Calc::Left, 1e-9},      {"E24", Calc::Right, 1000},  {"D29", Calc::Root, 1e-9},
        {"D29", Calc::Root, 1000},      {"C16", Calc::Left, 70},     {"C16", Calc::Left, 89},
        {"E16", Calc::Right, -89.9999}, {"C22", Calc::Left, 20},     {"E20", Calc::Right, 20},
        {"D16", Calc::Root, 89},        {"C30", Calc::Root, -89.99}, {"C30", Calc::Root, 89},
        {"E30", Calc::Root, 89},        {"E30", Calc::Root, -89.99},
    };
    const Gear gears[] = {{20, 2, 0}, {150, 3, 0}, {10, 1, 0}};
    for (const Gear& g : gears) {
        putPracticeGear(g);
        for (const Edge& e : edges) {
            SCOPED_TRACE(std::to_string(int(g.z)) + " teeth: " + e.cell + " " + std::to_string(e.outside));
            const CellValue kept = get("wsChamferZ", e.cell);
            auto run = [&](double x) {
                sheet("wsChamferZ").put(e.cell, num(x));
                dialogs().shown.clear();
                calc(e.calc);
                return prompts();
            };
            const std::string named = kSheet + "セル" + e.cell + "「";
            const std::vector<std::string> refused = run(e.outside);
            ASSERT_EQ(refused.size(), 1u);
            ASSERT_EQ(refused[0].rfind(named, 0), 0u) << refused[0];
            const Ends ends = requestedEnds(refused[0], e.cell);
            const bool below = !ends.low.empty() && e.outside < std::stod(ends.low);
            const std::string edge = below ? ends.low : ends.high;
            ASSERT_FALSE(edge.empty()) << refused[0];
            // the edge as shown is taken: no box names the cell
            for (const std::string& p : run(std::stod(edge)))
                EXPECT_EQ(p.find("セル" + std::string(e.cell) + "「"), std::string::npos) << p;
            // the next shown digit beyond it is refused, in one box
            const std::vector<std::string> next = run(std::stod(edge) + (below ? -1e-4 : 1e-4));
            ASSERT_EQ(next.size(), 1u);
            // named alone, or among the cells that each mend it (a depth just past the one that keeps
            // the cutter within the space: the tip radius first)
            const std::string first = next[0].substr(0, next[0].find(kCrLf));
            const bool byCell =
                next[0].rfind(named, 0) == 0 || (first.rfind(kSheet + "セル", 0) == 0 &&
                                                 first.find(std::string("、") + e.cell + "「") != std::string::npos);
            EXPECT_TRUE(byCell) << next[0];
            sheet("wsChamferZ").put(e.cell, kept);
        }
    }
}

// Every refusal of the flank's pass names the cell typed (after the check's own words where it has
// them): a start inside the base circle, beyond the outside diameter or on it, a tilt that leans
// the cutter into the other flank, a cutter or a depth that takes its section across the space, an
// offset through the tooth. Each within 0.1 s; each quoted end computes (no box at all), so do
// values inside the range, and the next shown digit beyond each end is refused naming that cell.
// A tilt with another axis mode than "C-Y-(X)" names the tilt and the mode together.
TEST_F(AxisAppDomainTest, EveryRefusalOfTheFlankNamesTheTypedCellWithARangeThatHolds) {
    const struct {
        const char* cell;
        double typed;
        Calc calc;
        const char* heading;  // the check's own words, on the box's first line; empty: none
    } cases[] = {
        {"C23", 37.5875, Calc::Left, "歯底面取加工開始径は基礎円径より大きな値を入力してください。"},
        {"E23", 45.000001, Calc::Right, "歯底面取加工開始径は外径より小さな値を入力してください。"},
        {"C23", 45, Calc::Left, ""},
        {"C16", 40, Calc::Left, ""},
        {"E16", -40, Calc::Right, ""},
        {"C32", 1, Calc::Left, ""},
        {"E34", 45, Calc::Right, ""},
        {"C33", 2, Calc::Left, ""},
        {"C22", 3, Calc::Left, ""},
        {"E19", 50, Calc::Right, ""},
        {"C21", 50, Calc::Left, ""},
    };
    const auto run = [&](Calc r) {
        dialogs().shown.clear();
        calc(r);
        return prompts();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " " + text(c.typed));
        const CellValue kept = get("wsChamferZ", c.cell);
        sheet("wsChamferZ").put(c.cell, num(c.typed));
        auto took = std::chrono::nanoseconds::max();
        std::vector<std::string> refused;
        for (int32_t k = 0; k < 3; ++k) {
            const auto start = threadTime();
            refused = run(c.calc);
            took = std::min(took, threadTime() - start);
        }
        EXPECT_LT(took, refusalTimeBound());
        ASSERT_EQ(refused.size(), 1u);
        const std::string& box = refused[0];
        EXPECT_EQ(box.rfind(std::string(c.heading) + (*c.heading ? kCrLf : "") + kSheet + "セル", 0), 0u) << box;
        EXPECT_TRUE(namesCell(box, c.cell)) << box;
        EXPECT_EQ(box.substr(box.size() - kStop.size()), kStop);
        const Ends ends = requestedEnds(box, c.cell);
        ASSERT_FALSE(ends.low.empty() && ends.high.empty()) << box;
        ASSERT_FALSE(ends.lowOpen || ends.highOpen) << box;
        const auto computes = [&](double x) {
            sheet("wsChamferZ").put(c.cell, num(x));
            return run(c.calc).empty();
        };
        if (!ends.low.empty() && !ends.high.empty()) {
            const double low = std::stod(ends.low), high = std::stod(ends.high);
            for (const double f : {0.25, 0.5, 0.75}) EXPECT_TRUE(computes(low + f * (high - low))) << f;
        }
        for (const bool atLow : {true, false}) {
            const std::string& end = atLow ? ends.low : ends.high;
            if (end.empty()) continue;
            SCOPED_TRACE(end);
            EXPECT_TRUE(computes(std::stod(end))) << prompts()[0];
            const double next = std::stod(end) + (atLow ? -1e-4 : 1e-4);
            // (a next digit outside what the cell takes at all is its own refusal)
            if (atLow && std::stod(end) == 0.0) continue;
            sheet("wsChamferZ").put(c.cell, num(next));
            const std::vector<std::string> beyond = run(c.calc);
            ASSERT_EQ(beyond.size(), 1u);
            EXPECT_TRUE(namesCell(beyond[0], c.cell)) << beyond[0];
        }
        sheet("wsChamferZ").put(c.cell, kept);
    }
    // the tilt and the axis mode together, under the check's own words
    putZ("E", 16, num(5));
    putZ("E", 17, txt("X-Y"));
    EXPECT_EQ(
        run(Calc::Right),
        std::vector<std::string>{"工具を傾けた場合のNC制御軸は、「C-Y-(X)」 を選択してください。" + kCrLf + kSheet +
                                 "セルE16「5」、E17「X-Y」は、傾けた工具と「C-Y-(X)」以外のNC制御軸の組み合わせです。" +
                                 kCrLf + "セルE16、E17のいずれかを変更してください。" + kCrLf + kStop});
}

// On the demo's cells (start angles 16.3459) each root angle is quoted from -7.4522 to 7.4522 (the
// last angles either way from 0 whose part cuts the flank beside the root point no deeper than half
// the tooth's height, 2.25): both quoted edges compute, and the next shown digit beyond each is
// refused by that angle, quoting the same range, with the root depth D27, which mends it too (up to
// 0.7999: the demo's 0.8 is the next shown digit); so is 9, where the root point stands in the tooth
// beside the space (half a pitch is 9°), by the angle alone (no depth the cell takes mends it).
TEST_F(AxisAppDomainTest, TheDemosRootAnglesComputeAtTheirQuotedEdgesAndAreRefusedBeyondWithTheDepthThatMendsThem) {
    const std::string range = "-7.4522以上7.4522以下";
    for (const char* cell : {"C30", "E30"}) {
        const CellValue kept = get("wsChamferZ", cell);
        const auto run = [&](const char* angle) {
            sheet("wsChamferZ").put(cell, valueOf(angle));
            dialogs().shown.clear();
            runRoot();
            return prompts();
        };
        for (const char* edge : {"-7.4522", "7.4522"}) {
            SCOPED_TRACE(std::string(cell) + " " + edge);
            const std::vector<std::string> shown = run(edge);
            EXPECT_TRUE(shown.empty()) << shown[0];
        }
        const std::string flank = "工具が歯溝の歯面に歯の高さの半分 2.25 を超えて 2.2501 切り込";
        const std::string tooth = "工具が隣の歯に 2.7411 切り込";
        const std::string withDepth = "、D27「0.8」は、歯底面取加工開始点から歯底までの経路で" + flank + "みます。";
        const std::string request = "セル" + std::string(cell) + "を" + range +
                                    "の数値に、またはセルD27を0以上0.7999以下の数値に変更してください。";
        const struct {
            const char* typed;
            std::string prompt;
        } beyond[] = {
            {"-7.4523", box(kSheet + "セル" + cell + "「-7.4523」" + withDepth, request)},
            {"7.4523", box(kSheet + "セル" + cell + "「7.4523」" + withDepth, request)},
            {"-9", box(kSheet + "セル" + cell + "「-9」は" + tooth + "む角度です。",
                       "セル" + std::string(cell) + "には" + range + "の数値を入力してください。")},
            {"9", box(kSheet + "セル" + cell + "「9」は" + tooth + "む角度です。",
                      "セル" + std::string(cell) + "には" + range + "の数値を入力してください。")},
        };
        for (const auto& b : beyond) {
            SCOPED_TRACE(std::string(cell) + " " + b.typed);
            EXPECT_EQ(run(b.typed), std::vector<std::string>{b.prompt});
        }
        // the depth's quoted end computes with the angle past its own
        sheet("wsChamferZ").put("D27", num(0.7999));
        const std::vector<std::string> atDepth = run("7.4523");
        EXPECT_TRUE(atDepth.empty()) << atDepth[0];
        sheet("wsChamferZ").put("D27", num(0.8));
        sheet("wsChamferZ").put(cell, kept);
    }
}

// A root angle far below its start point turns the part of its side through the gear's body: on
// module 3, 150 teeth (tooth height 6.75, root radius 221.25) a root angle of -45° with a pitch of
// 6 takes the cutter down to a radius near 205.6. Refused by the angle with the tooth's height; the
// quoted edge computes and its cut stays within the height.
TEST_F(AxisAppDomainTest, ARootAngleThatCutsDeeperThanTheToothIsHighIsRefused) {
    putPracticeGear({150, 3, 0});
    putZ("D", 29, num(6));
    putZ("C", 30, num(-45));
    runRoot();
    ASSERT_EQ(prompts().size(), 1u);
    const std::string box = prompts()[0];
    EXPECT_EQ(
        box.rfind(kSheet + "セルC30「-45」は工具が歯底円から歯の高さ 6.75 より深く歯車の本体へ切り込む角度です。", 0),
        0u)
        << box;
    const Ends ends = requestedEnds(box, "C30");
    ASSERT_FALSE(ends.low.empty()) << box;
    putZ("C", 30, num(std::stod(ends.low)));
    dialogs().shown.clear();
    runRoot();
    ASSERT_TRUE(prompts().empty()) << prompts()[0];
    // every section of the table's points keeps off the body: radius of the point less the cutter's
    // radius at its depth (a cylinder's section at no tilt), above 221.25 - 6.75
    const paths::axis_app::Points machine = paths::AxisAppRoot::toMachineAxes(paths::AxisAppRoot::axisAppPathPoints());
    const auto& tip = *paths::AxisAppRoot::state().tipProfile;
    for (int64_t i = machine.lower1(); i <= machine.upper1(); ++i) {
        const double r = std::hypot(machine(i, 1), machine(i, 2) + tip.sectionCentreY(90, -machine(i, 3)));
        EXPECT_GE(r - tip.sectionHalfWidth(90, -machine(i, 3)), 221.25 - 6.75 - 1e-9) << i;
    }
}

// The root point deeper than the start point (C27 0.5, D27 3): the cutter's section widens along the
// part as it goes down, so the reach along it is measured with the depth each position has, not the
// start point's. On module 3, 150 teeth with a pitch of 6 the root angle's quoted least value
// computes, and every position of the part (the table's points joined by the straight line the path
// runs in the gear's plane, the depth and the C angle between them as the table's) keeps the whole
// section (its ellipse, sampled round) off the body below the root circle less the tooth's height.
TEST_F(AxisAppDomainTest, ARootAnglesReachIsMeasuredWithTheDepthAlongThePart) {
    putPracticeGear({150, 3, 0});
    putZ("D", 29, num(6));
    putZ("C", 27, num(0.5));
    putZ("D", 27, num(3));
    putZ("C", 30, num(-45));
    runRoot();
    ASSERT_EQ(prompts().size(), 1u);
    const std::string box = prompts()[0];
    ASSERT_EQ(box.rfind(kSheet + "セルC30「-45」は工具が歯底円から歯の高さ 6.75 より深く", 0), 0u) << box;
    const Ends ends = requestedEnds(box, "C30");
    ASSERT_FALSE(ends.low.empty()) << box;
    putZ("C", 30, num(std::stod(ends.low)));
    dialogs().shown.clear();
    runRoot();
    ASSERT_TRUE(prompts().empty()) << prompts()[0];

    const paths::axis_app::Points machine = paths::AxisAppRoot::toMachineAxes(paths::AxisAppRoot::axisAppPathPoints());
    const auto& tip = *paths::AxisAppRoot::state().tipProfile;
    const double allowed = 221.25 - 6.75;
    // the left part: rows 0 to nL, its last row the root point at the root's depth
    int64_t nL = 0;
    while (nL < machine.upper1() && !(std::fabs(machine(nL, 3) + 3.0) < 1e-9)) ++nL;
    ASSERT_GT(nL, 1);
    // a row's section centre in the gear's plane
    struct Plane {
        double x, y;
    };
    const auto centreOf = [&](int64_t i) {
        const double g = machine(i, 0) * core::PI / 180.0;
        const double u = machine(i, 1), v = machine(i, 2) + tip.sectionCentreY(90.0, -machine(i, 3));
        return Plane{u * std::cos(g) - v * std::sin(g), u * std::sin(g) + v * std::cos(g)};
    };
    double lowest = 1e300, deepest = 0.0;
    constexpr int kBetween = 200, kRound = 720;
    for (int64_t i = 0; i < nL; ++i) {
        const Plane a = centreOf(i), b = centreOf(i + 1);
        for (int k = 0; k <= kBetween; ++k) {
            const double f = double(k) / kBetween;
            const double depth = -(machine(i, 3) + f * (machine(i + 1, 3) - machine(i, 3)));
            const double g = (machine(i, 0) + f * (machine(i + 1, 0) - machine(i, 0))) * core::PI / 180.0;
            const double w = tip.sectionHalfWidth(90.0, depth), h = tip.sectionHalfHeight(90.0, depth);
            const double cx = a.x + f * (b.x - a.x), cy = a.y + f * (b.y - a.y);
            deepest = std::max(deepest, depth);
            for (int j = 0; j < kRound; ++j) {
                const double t = 2.0 * core::PI * j / kRound;
                // the ellipse's axes turn with C: w across the machine's X, h along it
                const double u = w * std::cos(t), v = h * std::sin(t);
                lowest = std::min(
                    lowest, std::hypot(cx + u * std::cos(g) - v * std::sin(g), cy + u * std::sin(g) + v * std::cos(g)));
            }
        }
    }
    EXPECT_GT(deepest, 2.9);  // the part does go down to the root point's depth
    EXPECT_GE(lowest, allowed - 0.005);
}

// The root angles held against the tooth pitch: on module 6 with 320 teeth (a pitch of 1.125°) root
// angles of 5° take the root point four pitches round and the cutter through the teeth between.
// Refused by the angle, naming the neighbouring teeth; the quoted edge computes and the next shown
// digit is refused by it again. Angles of 0.2 with a tip radius of 1 and a pitch of 4 compute.
TEST_F(AxisAppDomainTest, ARootAngleThatTurnsThePartIntoTheNeighbouringTeethIsRefused) {
    putPracticeGear({320, 6, 0});
    putZ("D", 32, num(1));
    putZ("D", 29, num(4));
    putZ("C", 30, num(0.2));
    putZ("E", 30, num(0.2));
    runRoot();
    ASSERT_TRUE(prompts().empty()) << prompts()[0];
    for (const char* cell : {"C30", "E30"}) {
        SCOPED_TRACE(cell);
        const auto run = [&](double angle) {
            sheet("wsChamferZ").put(cell, num(angle));
            dialogs().shown.clear();
            runRoot();
            return prompts();
        };
        const std::vector<std::string> refused = run(5);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].rfind(kSheet + "セル" + cell + "「5」は工具が隣の歯に ", 0), 0u) << refused[0];
        const Ends ends = requestedEnds(refused[0], cell);
        ASSERT_FALSE(ends.high.empty()) << refused[0];
        const double edge = std::stod(ends.high);
        EXPECT_LT(edge, 1.125);
        EXPECT_TRUE(run(edge).empty()) << run(edge)[0];
        const std::vector<std::string> next = run(edge + 1e-4);
        ASSERT_EQ(next.size(), 1u);
        EXPECT_EQ(next[0].rfind(kSheet + "セル" + cell + "「", 0), 0u) << next[0];
        sheet("wsChamferZ").put(cell, num(0.2));
    }
}

// Where the base circle lies inside the root circle (module 3, 150 teeth: base 422.86, root 442.5)
// a start on the flank's involute just above the base circle lies below the root circle: a root
// start by more than the tooth is high (6.75), a flank start at all. Refused by that start
// diameter, whose quoted least value computes and whose next shown digit below is refused again.
TEST_F(AxisAppDomainTest, AStartBelowTheRootCircleIsRefusedByItsDiameter) {
    putPracticeGear({150, 3, 0});
    // a cutter whose section fits the space at the root circle, where the space is narrowest
    for (const char* c : {"C", "D", "E"}) putZ(c, 32, num(0.2));
    struct Case {
        const char* cell;
        Calc calc;
        const char* cause;
        double leastFrom, leastTo;  // where the quoted least value lies
    };
    const std::string deeper = "は工具が歯底円から歯の高さ 6.75 より深く歯車の本体へ切り込む径です。";
    const std::string belowRoot = "は歯底円径 442.5 より小さく、歯底より下を削ります。";
    const Case cases[] = {
        {"C28", Calc::Root, deeper.c_str(), 423.0001, 442.4999},
        {"E28", Calc::Root, deeper.c_str(), 423.0001, 442.4999},
        {"C23", Calc::Left, belowRoot.c_str(), 442.5, 442.5},
        {"E23", Calc::Right, belowRoot.c_str(), 442.5, 442.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const CellValue kept = get("wsChamferZ", c.cell);
        auto run = [&](double d) {
            sheet("wsChamferZ").put(c.cell, num(d));
            dialogs().shown.clear();
            calc(c.calc);
            return prompts();
        };
        const std::string named = kSheet + "セル" + c.cell + "「";
        const std::vector<std::string> refused = run(423);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].rfind(named + "423」" + c.cause, 0), 0u) << refused[0];
        const Ends ends = requestedEnds(refused[0], c.cell);
        ASSERT_FALSE(ends.low.empty()) << refused[0];
        const double least = std::stod(ends.low);
        EXPECT_GE(least, c.leastFrom);
        EXPECT_LE(least, c.leastTo);
        const std::vector<std::string> atLeast = run(least);
        EXPECT_TRUE(atLeast.empty()) << atLeast[0];
        const std::vector<std::string> next = run(least - 1e-4);
        ASSERT_EQ(next.size(), 1u);
        EXPECT_EQ(next[0].rfind(named, 0), 0u) << next[0];
        sheet("wsChamferZ").put(c.cell, kept);
    }
}

// A start exactly on the root circle (module 3, 150 teeth, whose base circle lies inside the root
// circle: 442.5) is the first point of the flank's pass and is held as the flank's pass is: a tip
// radius whose section there reaches beyond the space is refused by D32, quoting the largest that
// keeps both start points within (and the parts to their root angles too); the quoted edge computes.
TEST_F(AxisAppDomainTest, AStartOnTheRootCircleIsHeldAsTheFlanksPassIs) {
    putPracticeGear({150, 3, 0});
    putZ("C", 28, num(442.5));
    putZ("E", 28, num(442.5));
    // the practice's tip radius, 0.75: its section at the start points reaches the other flank
    runRoot();
    ASSERT_EQ(prompts().size(), 1u);
    const std::string refused = prompts()[0];
    // (named with the other cells that each mend it)
    EXPECT_EQ(refused.rfind(kSheet + "セルD32「0.75」", 0), 0u) << refused;
    EXPECT_NE(refused.find("歯底面取加工開始点で工具の断面が歯溝に収まらず、歯溝の反対側の歯面に "), std::string::npos)
        << refused;
    const Ends ends = requestedEnds(refused, "D32");
    ASSERT_FALSE(ends.high.empty()) << refused;
    const double edge = std::stod(ends.high);
    EXPECT_LT(edge, 0.75);
    putZ("D", 32, num(edge));
    dialogs().shown.clear();
    runRoot();
    EXPECT_TRUE(prompts().empty()) << prompts()[0];
    putZ("D", 32, num(edge + 1e-4));
    dialogs().shown.clear();
    runRoot();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind(kSheet + "セルD32「", 0), 0u) << prompts()[0];
    EXPECT_FALSE(requestedEnds(prompts()[0], "D32").high.empty()) << prompts()[0];
}

// A root that the hob's datum cuts a rounding above the gear's own (module 3, 150 teeth with the
// hob's tooth thickness typed to four decimals, 4.7124 for 4.71238898…: a root of 442.50003 for
// 442.5) is taken as the sheets show it: a start at 442.5, a root offset of the tooth's height 6.75
// compute, and the start a shown digit below is refused quoting the root 442.5.
TEST_F(AxisAppDomainTest, TheRootIsTakenAtTheDigitsTheSheetsShow) {
    putPracticeGear({150, 3, 0});
    // a cutter whose section fits the space at the root circle, where the space is narrowest
    for (const char* c : {"C", "D", "E"}) putZ(c, 32, num(0.2));
    const double thickness = 4.7124;
    const double root = 450 - 2 * (3.75 + (3 * core::PI / 2 - thickness) / (2 * std::tan(20 * core::PI / 180)));
    ASSERT_GT(root, 442.50002);
    sheet("wsHobGeneration").put("C20", num(thickness));
    sheet("wsHobGeneration").put("S11", num(root));
    markHobResultsCurrent();
    struct Case {
        const char* cell;
        double value;
        Calc calc;
        std::string prompt;  // empty: computes
    };
    const Case cases[] = {
        {"C23", 442.5, Calc::Left, ""},
        {"E23", 442.5, Calc::Right, ""},
        {"C28", 442.5, Calc::Root, ""},
        {"E28", 442.5, Calc::Root, ""},
        {"D26", 6.75, Calc::Root, ""},
        {"C23", 442.4999, Calc::Left,
         box(kSheet + "セルC23「442.4999」は歯底円径 442.5 より小さく、歯底より下を削ります。",
             "セルC23には442.5以上456.2753以下の数値を入力してください。")},
        {"D26", 6.7501, Calc::Root,
         box(kSheet +
                 "セルD26「6.7501」は歯の高さ 6.75 を超え、工具が歯底円から歯の高さより深く歯車の本体へ切り込みます。",
             "セルD26には0以上6.75以下の数値を入力してください。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " " + std::to_string(c.value));
        const CellValue kept = get("wsChamferZ", c.cell);
        sheet("wsChamferZ").put(c.cell, num(c.value));
        dialogs().shown.clear();
        calc(c.calc);
        if (c.prompt.empty()) {
            EXPECT_TRUE(prompts().empty()) << prompts()[0];
        } else {
            ASSERT_EQ(prompts().size(), 1u);
            EXPECT_EQ(prompts()[0], c.prompt);
        }
        sheet("wsChamferZ").put(c.cell, kept);
    }
}

// An angle of the smallest magnitude a cell holds (1e-320, below the normal doubles) is refused by
// its cell as too close to 0, as every number of that size is (the calculations divide by their
// inputs), never a run-time error; 0 itself and an angle of kSmallestInput compute.
TEST_F(AxisAppDomainTest, SubnormalAnglesAreRefusedByTheirCells) {
    const std::pair<const char*, Calc> cases[] = {{"C16", Calc::Left}, {"D16", Calc::Root},  {"C30", Calc::Root},
                                                  {"E30", Calc::Root}, {"E34", Calc::Right}, {"D34", Calc::Root}};
    for (const auto& [cell, r] : cases) {
        SCOPED_TRACE(cell);
        const CellValue kept = get("wsChamferZ", cell);
        sheet("wsChamferZ").put(cell, num(1e-320));
        dialogs().shown.clear();
        calc(r);
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(
            prompts()[0].rfind(kSheet + "セル" + cell + "「9.99988867182683E-321」は0に近すぎて計算できません。", 0),
            0u)
            << prompts()[0];
        for (const double near : {0.0, wb::kSmallestInput}) {
            sheet("wsChamferZ").put(cell, num(near));
            dialogs().shown.clear();
            calc(r);
            EXPECT_TRUE(prompts().empty()) << near << " " << prompts()[0];
        }
        sheet("wsChamferZ").put(cell, kept);
    }
}

// The flank's path runs on past the outside diameter by the whole part of 1 / pitch and one more
// steps at the rate its depth changes from the start depth (row 22) to the end depth (row 20), so its
// last point lies beyond both: on a short span (a small gear, a coarse pitch) far beyond. Where the
// cutter has no section there (its flank ends above that depth, or the point lies higher above the
// face than where the flank leaves it: the tip round's r sin α for a full-round tip), the deeper
// of the two depth cells is refused (the end depth where the run-on sinks, the start depth where it
// rises), quoting, of the values that keep a section there (computed here from the line of the
// depths: with R = count / n, the last point's depth is the other depth plus R times the way to this
// one), those with which the whole pass keeps within what it may reach. Each quoted edge computes,
// and the next shown digit beyond it is refused: by the same cell where it stays the deeper of the
// two, else by the other, or by the tip radius where the pass then reaches beyond what it may.
TEST_F(AxisAppDomainTest, APathWhoseLastPointPastTheTipHasNoSectionIsRefusedByItsDeeperDepth) {
    struct Case {
        const char* name;
        Gear gear;  // z 0: the fixture's gear and cells
        Calc calc;
        std::vector<std::pair<std::string, double>> cells;  // the values of the case, the refused cell last
    };
    // clang-format off
    const std::vector<Case> cases = {
        // the depth falls from 2 to 0 on the fixture (82 steps and 11 beyond): the last point at
        // -0.2683, above the -0.25 where the tip round's flank leaves the face
        {"falling from 2 to 0", {0, 0, 0}, Calc::Left, {{"C20", 0}, {"C22", 2}}},
        {"falling from 8 to 0.5", {0, 0, 0}, Calc::Right, {{"E20", 0.5}, {"E22", 8}}},
        // rising from 1 to 9.5: the last point at 10.875, below the cutter's flank (9.5)
        {"rising from 1 to 9.5", {0, 0, 0}, Calc::Right, {{"E22", 1}, {"E20", 9.5}}},
        // module 0.4, 10 teeth: 14 steps and 11 beyond; the end depth 0 of a chamfer ending at the
        // face takes the last point 0.157 above it, past the 0.05 of the tip round (radius 0.1)
        {"small gear, ending at the face", {10, 0.4, 0}, Calc::Right, {{"E20", 0}, {"E22", 0.2}}},
        {"small gear, end depth 6", {10, 0.4, 0}, Calc::Left, {{"C22", 0.2123}, {"C20", 6}}},
        // a coarse pitch: one step and two beyond, R = 3 (values whose edges and last depth lie
        // clear of a rounding of the shown digits)
        {"small gear, pitch 1", {10, 0.4, 0}, Calc::Left, {{"C24", 1}, {"C20", 0.1233}, {"C22", 0.3}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.gear.z > 0) putPracticeGear(c.gear);  // the fixture's cases first
        std::vector<std::pair<std::string, CellValue>> kept;
        for (const auto& [cell, value] : c.cells) {
            kept.emplace_back(cell, get("wsChamferZ", cell));
            sheet("wsChamferZ").put(cell, num(value));
        }
        const std::string cell = c.cells.back().first;
        const std::string col = cell.substr(0, 1);
        const bool atEnd = cell.substr(1) == "20";
        const auto value = [&](int row) { return number("wsChamferZ", col + std::to_string(row)); };
        // the line of the depths, from the gear and the cells
        const double z = number("wsHobGeneration", "C5"), m = number("wsHobGeneration", "C6");
        const double rb = z * m * std::cos(20 * core::PI / 180) / 2;
        const auto roll = [rb](double d) { return std::sqrt(d * d / 4 - rb * rb); };
        const double pitch = value(24), r = value(32), h = value(35);
        const double n = std::floor((roll(number("wsHobGeneration", "C13") + 1) - roll(value(23))) / pitch);
        const double R = (n + std::floor(1 / pitch) + 1) / n;
        const double low = -r * std::sin(30 * core::PI / 180), high = h - r;  // full round, flank angle 30
        const double other = value(atEnd ? 22 : 20), own = value(atEnd ? 20 : 22);
        const double last = atEnd ? other + (own - other) * R : own + (other - own) * R;
        // the values of this cell whose last point lies within (low, high], and the cell's own
        const double a = atEnd ? other + (low - other) / R : (other * R - low) / (R - 1);
        const double b = atEnd ? other + (high - other) / R : (other * R - high) / (R - 1);
        const double lo = std::max({0.0, std::min(a, b), low}), hi = std::min({std::max(a, b), high});
        std::string lowText = lo == 0.0 ? "0" : text(std::ceil(lo * 1e4) / 1e4);
        std::string highText = text(std::floor(hi * 1e4) / 1e4);
        const std::string otherCell = "セル" + col + (atEnd ? "22" : "20") + "「" + text(other) + "」";
        const std::string cause =
            kSheet + "セル" + cell + "「" + text(own) + "」は、" +
            (atEnd ? "開始深さ（" + otherCell + "）からの" : "終わりの深さ（" + otherCell + "）への") +
            "割合のまま外径の先へ延びる経路の最後の点で深さ " + text(std::round(last * 1e4) / 1e4) + " になり、" +
            (last > own ? "工具の側面がそこまで届かず" : "工具が端面から離れて") + "、工具の断面が求まりません。";
        dialogs().shown.clear();
        calc(c.calc);
        ASSERT_EQ(prompts().size(), 1u);
        const std::string shown = prompts()[0];
        const std::string request = std::string(kCrLf) + "セル" + cell + "には";
        ASSERT_EQ(shown.rfind(cause + request, 0), 0u) << shown;
        // the quoted range lies within the run-on's (from the line above), narrowed where the whole
        // pass would take the cutter beyond what it may reach
        const size_t from = cause.size() + request.size(), mid = shown.find("以上", from),
                     upTo = shown.find("以下", mid);
        ASSERT_NE(upTo, std::string::npos) << shown;
        const std::string quotedLow = shown.substr(from, mid - from);
        const std::string quotedHigh =
            shown.substr(mid + std::string("以上").size(), upTo - mid - std::string("以上").size());
        EXPECT_GE(std::stod(quotedLow), std::stod(lowText)) << shown;
        EXPECT_LE(std::stod(quotedHigh), std::stod(highText)) << shown;
        lowText = quotedLow;
        highText = quotedHigh;
        // the quoted edges compute as far as the depths go; the next shown digit beyond is refused:
        // by the same cell on the side where it stays the deeper, by the other depth cell beyond an
        // edge where the other becomes the deeper
        const std::string otherAddress = col + (atEnd ? "22" : "20");
        for (const auto& [edge, beyond] : {std::pair{lowText, -1e-4}, std::pair{highText, 1e-4}}) {
            if (edge == "0") continue;
            sheet("wsChamferZ").put(cell, num(std::stod(edge)));
            dialogs().shown.clear();
            calc(c.calc);
            for (const std::string& p : prompts()) {
                EXPECT_EQ(p.find("外径の先へ延びる"), std::string::npos) << p;
                EXPECT_EQ(p.find("セル" + cell + "「"), std::string::npos) << p;
            }
            const double next = std::stod(edge) + beyond;
            sheet("wsChamferZ").put(cell, num(next));
            dialogs().shown.clear();
            calc(c.calc);
            ASSERT_EQ(prompts().size(), 1u);
            const std::string p = prompts()[0];
            // beyond the edge the whole pass reaches what it may not: the tip radius, which that
            // refusal tries first, may be the cell it names
            if (p.rfind(kSheet + "セル" + col + "32「", 0) == 0u) continue;
            if (next > other) {
                EXPECT_EQ(p.rfind(kSheet + "セル" + cell + "「", 0), 0u) << p;
                // (with the start diameter where a start that holds lies apart from it)
                const Ends e = requestedEnds(p, cell);
                EXPECT_EQ(e.low, lowText) << p;
                EXPECT_EQ(e.high, highText) << p;
            } else {
                EXPECT_EQ(p.rfind(kSheet + "セル" + otherAddress + "「", 0), 0u) << p;
            }
        }
        for (const auto& [a1, value] : kept) sheet("wsChamferZ").put(a1, value);
    }
}

// A cutter whose flank ends above the depths (a tip round higher than the cutter, or a height below
// the depth plus the tip radius) has a section at no depth the cells take: refused by its height,
// quoting the least that reaches the path's deepest point (the depth plus the tip radius, the run-on
// included: 1 + 0.2 × 93 / 82 with the end depth 1.2). The quoted height computes; at the next
// shown digit below it the shallower depths have their section, and the deepest depth is refused by
// its own cell.
TEST_F(AxisAppDomainTest, ACutterTooLowForItsDepthsIsRefusedByItsHeight) {
    struct Case {
        Calc calc;
        std::vector<std::pair<std::string, double>> cells;  // the height last
        double deepest, radius;
        const char* depthCell;  // the deepest depth's cell
    };
    const Case cases[] = {
        {Calc::Left, {{"C35", 0.3}}, 1, 0.5, "C22"},
        {Calc::Right, {{"E32", 15}, {"E35", 10}}, 1, 15, "E22"},
        {Calc::Root, {{"D35", 0.3}}, 1, 0.5, "C27"},
        {Calc::Left, {{"C20", 1.2}, {"C35", 0.3}}, 1 + 0.2 * 93 / 82, 0.5, "C20"},
    };
    for (const Case& c : cases) {
        const std::string cell = c.cells.back().first;
        SCOPED_TRACE(cell);
        std::vector<std::pair<std::string, CellValue>> kept;
        for (const auto& [a1, value] : c.cells) {
            kept.emplace_back(a1, get("wsChamferZ", a1));
            sheet("wsChamferZ").put(a1, num(value));
        }
        const std::string least = text(std::ceil((c.deepest + c.radius) * 1e4) / 1e4);
        dialogs().shown.clear();
        calc(c.calc);
        ASSERT_EQ(prompts(), std::vector<std::string>{box(
                                 kSheet + "セル" + cell + "「" + text(c.cells.back().second) +
                                     "」は低すぎて、工具の側面が面取り深さ " + text(std::round(c.deepest * 1e4) / 1e4) +
                                     " まで届かず、工具の断面が求まりません。",
                                 "セル" + cell + "には" + least + "以上の数値を入力してください。")});
        sheet("wsChamferZ").put(cell, num(std::stod(least)));
        dialogs().shown.clear();
        calc(c.calc);
        for (const std::string& p : prompts()) EXPECT_EQ(p.find("セル" + cell + "「"), std::string::npos) << p;
        // a hair lower, the depths above the deepest have their section: the deepest is refused by
        // its cell
        sheet("wsChamferZ").put(cell, num(std::stod(least) - 1e-4));
        dialogs().shown.clear();
        calc(c.calc);
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(prompts()[0].rfind(kSheet + "セル" + c.depthCell + "「", 0), 0u) << prompts()[0];
        for (const auto& [a1, value] : kept) sheet("wsChamferZ").put(a1, value);
    }
}

// Every cell of the flank and root columns, one at a time over values from below 0 to far beyond a
// tool's size, and the two depths of each flank together, on the demo's gear, on a small gear
// (module 0.4, 10 teeth, where the path runs on 11 steps past 14) and on a 40° helical gear: each
// run computes or ends in boxes that name the cells to change, or in the messages the calculation
// states for its own checks (start diameters, the tip width, the axes of a tilt, the controller's
// range); never in the box of an unexpected error or in the message of a depth without the
// cutter's section that names no cell.
// (one gear and one half of the sweep a test, so that the runs spread over the suite's shards)
class AxisAppSweepTest : public AxisAppDomainTest, public ::testing::WithParamInterface<int> {};

TEST_P(AxisAppSweepTest, NoValueOfTheColumnsEndsInABoxThatNamesNoCell) {
    const int gear = GetParam() / 2;
    const bool eachCell = GetParam() % 2 == 0;
    const std::vector<std::string> own = {
        "歯底面取加工開始径は基礎円径より大きな値を入力してください。",
        "歯底面取加工開始径は外径より小さな値を入力してください。",
        "左歯面の歯底側面取加工開始径は基礎円径より大きな値を入力してください。",
        "左歯面の歯底側面取加工開始径は外径より小さな値を入力してください。",
        "右歯面の歯底側面取加工開始径は基礎円径より大きな値を入力してください。",
        "右歯面の歯底側面取加工開始径は外径より小さな値を入力してください。",
        "仮想刃先幅が刃先フル時より小さいです。",
        "工具を傾けた場合のNC制御軸は、「C-Y-(X)」 を選択してください。",
        kSheet + "工具経路の座標 ",
        kStop,
    };
    const double values[] = {-1, 0, 1e-4, 0.05, 0.5, 1, 3, 9.5, 15, 89, 1000};
    const double depths[] = {0, 0.05, 0.2, 1, 3, 6, 9.5};
    std::vector<std::pair<std::string, Calc>> cells;
    for (const int row : {16, 19, 20, 21, 22, 23, 24, 32, 33, 34, 35}) {
        cells.emplace_back("C" + std::to_string(row), Calc::Left);
        cells.emplace_back("E" + std::to_string(row), Calc::Right);
    }
    for (const int row : {26, 27, 28, 30}) {
        cells.emplace_back("C" + std::to_string(row), Calc::Root);
        cells.emplace_back("E" + std::to_string(row), Calc::Root);
    }
    for (const int row : {16, 26, 27, 29, 32, 33, 34, 35}) cells.emplace_back("D" + std::to_string(row), Calc::Root);
    int runs = 0;
    const auto judge = [&](Calc r, const std::string& what) {
        dialogs().shown.clear();
        calc(r);
        ++runs;
        for (const std::string& p : prompts()) {
            const bool named = p.find("のセル") != std::string::npos;
            const bool stated =
                std::any_of(own.begin(), own.end(), [&](const std::string& m) { return p.rfind(m, 0) == 0; });
            EXPECT_TRUE(named || stated) << what << ": " << p;
        }
    };
    const Gear gears[] = {{0, 0, 0}, {10, 0.4, 0}, {30, 2, 40}};
    {
        const Gear& g = gears[gear];
        if (g.z > 0) putPracticeGear(g);
        auto& input = sheet("wsChamferZ");
        for (const auto& [cell, r] : cells) {
            if (!eachCell) break;
            const CellValue kept = input.get(cell);
            for (const double v : values) {
                input.put(cell, num(v));
                judge(r, cell + " " + text(v) + ", module " + text(g.m));
            }
            input.put(cell, kept);
        }
        for (const char* col : {"C", "E"}) {
            if (eachCell) break;
            const std::string start = std::string(col) + "22", end = std::string(col) + "20";
            const CellValue keptStart = input.get(start), keptEnd = input.get(end);
            for (const double a : depths)
                for (const double b : depths) {
                    input.put(start, num(a));
                    input.put(end, num(b));
                    judge(*col == 'C' ? Calc::Left : Calc::Right,
                          start + " " + text(a) + ", " + end + " " + text(b) + ", module " + text(g.m));
                }
            input.put(start, keptStart);
            input.put(end, keptEnd);
        }
    }
    EXPECT_EQ(runs, eachCell ? 38 * 11 : 2 * 49);
}
INSTANTIATE_TEST_SUITE_P(GearsAndHalves, AxisAppSweepTest, ::testing::Range(0, 6));

// The tooth's thickness along a flank's normal, found independently: walk the normal from the
// flank in small steps until a point leaves the tooth (its polar angle beyond the other flank's
// at its radius), then halve the last step.
TEST(ToothThicknessAlongNormal, IsWhereTheNormalLeavesTheTooth) {
    const double rb = baseRadius();
    const double a = 20 * core::PI / 180;
    const double toothAngle = 2 * core::PI / 20 - (core::PI / 20 - 2 * (std::tan(a) - a));
    auto inside = [&](double s, double sigma) {
        const double polar = s / rb - std::atan(sigma / rb);  // from the flank's origin on the base circle
        const double inv = std::fabs(sigma) / rb - std::atan(std::fabs(sigma) / rb);
        return polar >= inv - 1e-15 && polar <= toothAngle - inv;
    };
    for (const double d : {37.6, 38.5, 40.0, 42.0, 44.0, 46.0}) {
        SCOPED_TRACE(d);
        const double s = rollLength(d);
        double sigma = s, step = 1e-3;
        for (int k = 0; k < 100000 && inside(s, sigma - step); ++k) sigma -= step;
        for (int k = 0; k < 60; ++k) {
            step /= 2;
            if (inside(s, sigma - step)) sigma -= step;
        }
        EXPECT_NEAR(geometry::toothThicknessAlongNormal(rb, toothAngle, s), s - sigma, 1e-9);
    }
    // through the point of tangency the normal crosses the base arc of the tooth
    EXPECT_REL(geometry::toothThicknessAlongNormal(rb, toothAngle, 0.0), toothAngle * rb);
    // beyond the tooth's point (46.15 on this gear) there is no tooth
    EXPECT_EQ(geometry::toothThicknessAlongNormal(rb, toothAngle, rollLength(46.5)), 0.0);
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

// The same gear with the demo's root settings scaled by the module (tip radius 1.5, root pitch
// 4.26): root angles of 0 and 0.2 compute; 1, 2, 5 and -5 turn the cutter into the neighbouring
// teeth and are refused by the angle, quoting the range about 0 whose parts cut no more than they
// may (within half a tooth pitch, 0.5625° on 320 teeth: beyond 0.4058° either way the section at
// the root point cuts the flank beside it deeper than half the tooth's height), whose edges
// compute and whose next shown digits are refused by the angle again. The reach quoted is taken
// along the part at samples no more than 0.04 mm apart: 64 samples over its 20 to 80 mm would miss
// up to 0.18 mm of it (8.9097 for 1, 9.2162 for 5). The part's reach below the root circle is not monotone in
// the angle (the least turn's long chord dips below the body's depth while the root point at 0
// keeps within): the range is searched about 0, not about the least turn.
TEST_F(AxisAppDomainTest, TheRootAngleOnALargeGearQuotesARangeAboutZeroWhoseEdgesCompute) {
    putPracticeGear({320, 6, 0});
    const auto run = [&](const char* cell, double angle) {
        sheet("wsChamferZ").put(cell, num(angle));
        dialogs().shown.clear();
        runRoot();
        return prompts();
    };
    for (const double angle : {0.0, 0.2}) EXPECT_TRUE(run("C30", angle).empty()) << angle;
    const struct {
        double angle;
        const char *typed, *reach;
    } refusedAngles[] = {{1, "1", "9.0856"}, {2, "2", "9.1923"}, {5, "5", "9.3886"}, {-5, "-5", "9.4032"}};
    for (const char* cell : {"C30", "E30"}) {
        SCOPED_TRACE(cell);
        for (const auto& a : refusedAngles)
            EXPECT_EQ(
                run(cell, a.angle),
                std::vector<std::string>{box(
                    kSheet + "セル" + cell + "「" + a.typed + "」は工具が隣の歯に " + a.reach + " 切り込む角度です。",
                    std::string("セル") + cell + "には-0.4058以上0.4058以下の数値を入力してください。")});
        for (const double edge : {-0.4058, 0.4058}) EXPECT_TRUE(run(cell, edge).empty()) << edge;
        for (const double beyond : {-0.4059, 0.4059}) {
            const std::vector<std::string> next = run(cell, beyond);
            ASSERT_EQ(next.size(), 1u);
            EXPECT_EQ(next[0].rfind(kSheet + "セル" + cell + "「", 0), 0u) << next[0];
        }
        sheet("wsChamferZ").put(cell, num(0));
    }
}

// The range a refusal quotes for the cell typed: its two ends as the request writes them.
struct QuotedRange {
    double low, high;
};
std::optional<QuotedRange> quotedRangeOf(const std::string& prompt, const std::string& cell) {
    const Ends ends = requestedEnds(prompt, cell);
    if (ends.low.empty() || ends.high.empty()) return std::nullopt;
    return QuotedRange{std::stod(ends.low), std::stod(ends.high)};
}

// The reach of the upright cutter's section at the root point of the left side (root angle `angle`)
// into the flank beside it, found independently: below the base circle the flank is the base
// circle's radial line, at h = π / 2z − inv α from the space's centre line (half a pitch less the
// tooth's half angle at the base circle, π / 2z + inv α); the section is the circle of the cutter's
// half width w about the root point, at the radius y = the root radius − the root offset + w on the
// line at −angle. Its reach is w less the centre's signed distance from the line, y sin(h − angle).
double rootPointReachIntoTheFlank(double teeth, double pressureAngleDeg, double rootRadius, double rootOffset, double w,
                                  double angleDeg) {
    const double a = pressureAngleDeg * core::PI / 180.0;
    const double h = core::PI / (2.0 * teeth) - (std::tan(a) - a);
    const double y = rootRadius - rootOffset + w;
    return w - y * std::sin(h - angleDeg * core::PI / 180.0);
}

TEST(AxisAppRootPoint, AtDepthAgainstTheSpaceReachesTheFlankAsTheSpaceSets) {
    namespace axis_app = paths::axis_app;
    namespace reach = geometry::reach;
    // the demo's gear: z 20, mn 2, αn 20°, tip 44, root 35; the demo's cutter (tip radius 0.5, flank
    // angle 30, height 10) upright, the root offset 0.3
    auto gear = geometry::newGearData();
    gear->teeth = 20;
    gear->normalModule = 2;
    gear->normalPressureAngle = 20;
    gear->thicknessKind = geometry::GearData::kKindNormalShift;
    geometry::ToolTipProfile tip;
    tip.tipRadius = 0.5;
    tip.setVirtualTipWidth(0);
    tip.flankAngle = 30;
    tip.height = 10;
    const reach::GearSolid solid = reach::solidOf(*gear, 44, 35, true);
    for (const double depth : {0.5, 0.8, 1.2, 1.5}) {
        const geometry::ToolTipProfile::Section section = tip.section(90.0, depth);
        for (const double angle : {0.0, 2.0, 3.0, 5.0, 6.0}) {
            SCOPED_TRACE(std::to_string(depth) + " " + std::to_string(angle));
            const double y = 17.5 - 0.3 + section.halfHeight;
            // the root point (0, y) of the path's frame at C = the root angle
            const axis_app::SectionPlace place{angle, 0.0, y, depth, section};
            const reach::FeatureReach r = axis_app::sectionReach(solid, place);
            const double expected = rootPointReachIntoTheFlank(20, 20, 17.5, 0.3, section.halfWidth, angle);
            EXPECT_NEAR(reach::at(r, reach::Feature::MachinedFlank), expected, 1e-12 * 20);
        }
    }
}

// The root's pass judged whole, from each start point down to the root point and the root point
// itself, with the cutter's section at every depth it reaches: where the section at the root point
// is wider than the space (the demo's root depth of 9.5: 12 mm across a space of 3.4) or the root
// point stands in the tooth beside the space (root angles near half a pitch), the pass cuts the
// space's flanks deeper than half the tooth's height or the neighbouring teeth. Refused by the
// cell typed, quoting the values about it with which the pass holds: the quoted ends and the values
// between them compute (the range has no hole), the typed value lies outside, and the next shown
// digit beyond each end is refused. Every root depth of the demo whose section leaves the space is
// refused; so are the root angles of 5 on module 2, 30 teeth, 40°.
TEST_F(AxisAppDomainTest, TheRootPassIsJudgedWholeAndRefusedByTheCellTypedWithARangeThatHolds) {
    const auto run = [&](const std::string& cell, double value) {
        sheet("wsChamferZ").put(cell, num(value));
        dialogs().shown.clear();
        runRoot();
        return prompts();
    };
    // (`others`: a value inside the range may be refused by another cell, never by this one)
    const auto refusedWithRange = [&](const std::string& cell, double typed, bool others = false) {
        SCOPED_TRACE(cell + " " + text(typed));
        const std::vector<std::string> refused = run(cell, typed);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].rfind(kSheet + "セル" + cell + "「" + text(typed) + "」", 0), 0u) << refused[0];
        const std::optional<QuotedRange> range = quotedRangeOf(refused[0], cell);
        ASSERT_TRUE(range) << refused[0];
        EXPECT_FALSE(typed >= range->low && typed <= range->high) << refused[0];
        for (int32_t k = 0; k <= 8; ++k) {
            const double v = range->low + (range->high - range->low) * k / 8.0;
            const std::vector<std::string> shown = run(cell, v);
            if (others && !shown.empty())
                EXPECT_EQ(shown[0].find(kSheet + "セル" + cell + "「"), std::string::npos) << v << ": " << shown[0];
            else
                EXPECT_TRUE(shown.empty()) << v << ": " << shown[0];
        }
        for (const double beyond : {range->low - 1e-4, range->high + 1e-4}) {
            if (beyond < 0.0 && cell[0] == 'D') continue;  // below the depth's own domain
            const std::vector<std::string> shown = run(cell, beyond);
            ASSERT_EQ(shown.size(), 1u) << beyond;
            if (!others) {
                EXPECT_EQ(shown[0].rfind(kSheet + "セル" + cell + "「", 0), 0u) << shown[0];
            }
        }
        sheet("wsChamferZ").put(cell, num(typed));
    };

    // the demo: the root depth 9.5, the quoted end of the depth's own range
    putZ("D", 29, num(0.2));
    {
        const std::vector<std::string> refused = run("D27", 9.5);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0],
                  box(kSheet + "セルD27「9.5」は深すぎて、歯底面取加工開始点から歯底までの経路で工具が隣の歯に "
                               "3.4448 切り込みます。",
                      "セルD27には0以上2.171以下の数値を入力してください。"));
        refusedWithRange("D27", 9.5, true);  // beyond its edge the root angle mends it too
        for (const double depth : {2.1711, 2.5, 3.0, 5.0, 7.0, 9.5}) EXPECT_EQ(run("D27", depth).size(), 1u) << depth;
        EXPECT_TRUE(run("D27", 0.8).empty());
    }

    struct Angles {
        Gear gear;
        std::vector<double> typed;
    };
    const Angles gears[] = {
        {{30, 2, 40}, {6, -6, 5}},  // the default 5 too: 2.9 into the flank beside the root point
        {{100, 2, 0}, {1.8}},
        {{20, 2, 45}, {-9}},
        {{320, 6, 0}, {5.9794, 10}},
    };
    for (const Angles& g : gears) {
        SCOPED_TRACE(std::to_string(int(g.gear.z)) + " teeth");
        putPracticeGear(g.gear);
        const std::vector<std::string> atZero = run("C30", 0);
        ASSERT_TRUE(atZero.empty()) << atZero[0];
        for (const double typed : g.typed)
            for (const char* cell : {"C30", "E30"}) {
                refusedWithRange(cell, typed);
                sheet("wsChamferZ").put(cell, num(0));
            }
        // with a pitch of 2.168 no angle whose part holds gives a path of 200 steps or fewer: the
        // quoted range is of the angles whose parts hold, the pitch then refused by its own cell
        if (g.gear.z == 320) {
            putZ("D", 29, num(2.168));
            for (const double typed : g.typed) refusedWithRange("C30", typed, true);
        }
    }
}

// A root lever is named only with values with which the whole root pass holds, both sides' parts at
// their angles: a side's angle or start diameter moves its own part alone, so where the other side's
// part fails too, no value of it mends the pass and it is not named. On the demo (root angles 5 on
// both sides) a root depth past 2.171 cuts both sides' flanks beside the root point beyond half the
// tooth's height: the depth D27 alone is named (C30 is not: C30 0 or its stretch's end 4.9999 is
// refused again, E30 then failing the same way). On module 6 with 320 teeth (pitch 3.2) the right side
// holds at 0: the angle C30 and the depth D27 each mend it and both are named. Each quoted end
// computes; the next shown digit beyond it is refused by its cell (the angle's lower end is where the
// pitch as it stands leaves more than 200 steps: refused by the pitch D29). Each refusal told at once.
TEST_F(AxisAppDomainTest, ARootLeverIsNamedOnlyWhereItsValuesHoldBothSidesParts) {
    const auto run = [&](const std::string& cell, double value) {
        sheet("wsChamferZ").put(cell, num(value));
        dialogs().shown.clear();
        runRoot();
        return prompts();
    };
    const std::string flank = "」は、歯底面取加工開始点から歯底までの経路で工具が歯溝の歯面に歯の高さの半分 ";
    // a value of a cell, the others as the case types them: computing (`by` none) or refused in one box
    // naming `by` and not `notBy`
    struct Probe {
        const char* cell;
        double value;
        const char* by;
        const char* notBy;
    };
    const struct {
        std::optional<Gear> gear;  // none: the demo's
        std::vector<std::pair<const char*, double>> typed;
        std::string prompt;
        std::vector<Probe> probes;
    } cases[] = {
        {std::nullopt,
         {{"D29", 0.2}, {"D27", 2.1711}},
         box(kSheet + "セルD27「2.1711」は深すぎて、歯底面取加工開始点から歯底までの経路で工具が歯溝の歯面に歯の高さの"
                      "半分 2.25 を超えて 2.2501 切り込みます。",
             "セルD27には0以上2.171以下の数値を入力してください。"),
         {{"D27", 0, nullptr, nullptr},
          {"D27", 2.171, nullptr, nullptr},
          {"D27", 2.1711, "D27", nullptr},
          {"C30", 0, "D27", "C30"},
          {"C30", 4.9999, "D27", "C30"},
          {"C30", -4.9999, "D27", "C30"}}},
        {std::nullopt,
         {{"D29", 0.2}, {"D27", 3}},
         box(kSheet + "セルD27「3」は深すぎて、歯底面取加工開始点から歯底までの経路で工具が歯溝の歯面に歯の高さの"
                      "半分 2.25 を超えて 2.6241 切り込みます。",
             "セルD27には0以上2.171以下の数値を入力してください。"),
         {{"D27", 2.171, nullptr, nullptr}, {"C30", 0, "D27", "C30"}, {"C30", 3.8595, "D27", "C30"}}},
        {Gear{320, 6, 0},
         {{"D29", 3.2}, {"C30", 0.4059}},
         box(kSheet + "セルC30「0.4059」、D27「2.4" + flank + "6.75 を超えて 6.7504 切り込みます。",
             "セルC30を-0.3888以上0.4058以下の数値に、またはセルD27を0以上2.3992以下の数値に変更してください。"),
         {{"C30", -0.3888, nullptr, nullptr},
          {"C30", 0.4058, nullptr, nullptr},
          {"C30", -0.3889, "D29", nullptr},
          {"C30", 0.4059, "C30", nullptr},
          {"D27", 0, nullptr, nullptr},
          {"D27", 2.3992, nullptr, nullptr},
          {"D27", 2.3993, "D27", nullptr}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        if (c.gear) putPracticeGear(*c.gear);
        for (const auto& [cell, value] : c.typed) sheet("wsChamferZ").put(cell, num(value));
        const auto& [lastCell, lastValue] = c.typed.back();
        // (the quickest of three in the thread's own processor time)
        auto took = std::chrono::nanoseconds::max();
        for (int32_t k = 0; k < 3; ++k) {
            const auto started = zel::test::threadTime();
            EXPECT_EQ(run(lastCell, lastValue), std::vector<std::string>{c.prompt});
            took = std::min(took, zel::test::threadTime() - started);
        }
        EXPECT_LT(took, zel::test::refusalTimeBound());
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(std::string(p.cell) + " " + text(p.value));
            const CellValue kept = get("wsChamferZ", p.cell);
            const std::vector<std::string> shown = run(p.cell, p.value);
            sheet("wsChamferZ").put(p.cell, kept);
            if (!p.by) {
                EXPECT_TRUE(shown.empty()) << shown[0];
                continue;
            }
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_TRUE(namesCell(shown[0], p.by)) << shown[0];
            if (p.notBy) {
                EXPECT_FALSE(namesCell(shown[0], p.notBy)) << shown[0];
            }
        }
    }
}

// How deep the upright cutter of the flank's last path reaches beside the flank it machines (the
// space's other flank, the other teeth, the tips), every point judged.
double reachBesideTheFlank() {
    namespace axis_app = paths::axis_app;
    const auto& s = paths::AxisAppFlank::state();
    const auto& tip = *s.tipProfile;
    std::vector<axis_app::SectionPlace> places = axis_app::pathPlaces(paths::AxisAppFlank::axisAppPathPoints());
    const auto solid = geometry::reach::solidOf(*s.gear, s.outsideDiameter - 1.0, s.rootDiameter, true);
    const geometry::ToolTipProfile::TiltedSections sections(tip, 90.0);
    return axis_app::deepestUntouched(solid, places, sections, std::numeric_limits<double>::infinity(),
                                      axis_app::kBesideTheFlank)
        .reach;
}

// The same with the sections taken only where a ball as wide as the widest section of the path
// passes an allowance (as the run judges it): the reach, its feature and its point.
paths::axis_app::UntouchedReach reachBesideTheFlankBounded() {
    namespace axis_app = paths::axis_app;
    const auto& s = paths::AxisAppFlank::state();
    const auto& tip = *s.tipProfile;
    std::vector<axis_app::SectionPlace> places = axis_app::pathPlaces(paths::AxisAppFlank::axisAppPathPoints());
    double widest = 0.0;
    for (const auto& p : places) widest = std::max(widest, tip.sectionHalfWidth(90.0, p.depth));
    const auto solid = geometry::reach::solidOf(*s.gear, s.outsideDiameter - 1.0, s.rootDiameter, true);
    const geometry::ToolTipProfile::TiltedSections sections(tip, 90.0);
    return axis_app::deepestUntouched(solid, places, sections, widest, axis_app::kBesideTheFlank);
}

// How deep the upright cutter of the root's last pass reaches into the space's flanks at any of its
// points (each point's section at the face, every point judged).
double rootPassReachIntoTheFlanks(double fromRadius = 0) {
    namespace axis_app = paths::axis_app;
    namespace reach = geometry::reach;
    const auto& s = paths::AxisAppRoot::state();
    const auto& tip = *s.tipProfile;
    std::vector<axis_app::SectionPlace> places = axis_app::pathPlaces(paths::AxisAppRoot::axisAppPathPoints());
    const auto solid = geometry::reach::solidOf(*s.gear, s.outsideDiameter, s.rootDiameter, true);
    double deepest = reach::kNoReach;
    for (axis_app::SectionPlace& p : places) {
        p.section = tip.section(90.0, p.depth);
        if (std::hypot(p.x, p.y) < fromRadius) continue;
        const reach::FeatureReach r = axis_app::sectionReach(solid, p);
        deepest = std::max(
            {deepest, reach::at(r, reach::Feature::MachinedFlank), reach::at(r, reach::Feature::OppositeFlank)});
    }
    return deepest;
}

class AxisAppCutterTest : public AxisAppDomainTest {
protected:
    // The demo's cells: the fixture's with its pitches.
    void SetUp() override {
        AxisAppDomainTest::SetUp();
        putZ("C", 24, num(0.2));
        putZ("E", 24, num(0.2));
        putZ("D", 29, num(0.2));
    }
    // Module 4, 18 teeth, 17.5° with a profile shift of +0.3, and on both sides a cutter tilted by
    // 30 with the demo's cutter and depths scaled by the module (its tip radius 1, its start 2 deep).
    void putTiltedCutterOnAHelicalGear() {
        putPracticeGear({18, 4, 17.5});
        const double d = 18 * 4 / std::cos(17.5 * core::PI / 180.0);
        auto& hob = sheet("wsHobGeneration");
        hob.put("C10", num(0.3));
        hob.put("C13", num(d + 2 * 4 * 1.3));
        hob.put("S11", num(d - 2.5 * 4 + 2 * 0.3 * 4));
        markHobResultsCurrent();
        for (const char* c : {"C", "E"}) {
            putZ(c, 16, num(30));
            putZ(c, 32, num(1));
            putZ(c, 20, num(1));
            putZ(c, 22, num(2));
            putZ(c, 19, num(0.05));
            putZ(c, 21, num(0.1));
        }
    }
    void putRow(int row, double value) {
        for (const char* c : {"C", "D", "E"}) putZ(c, row, num(value));
    }
    std::vector<std::string> run(Calc r) {
        dialogs().shown.clear();
        calc(r);
        return prompts();
    }
};

// The demo's cutter made wider than the tooth space by its tip radius (1: its section at the face is
// 1.7321 wide each side of its centre and spans 3.2642 from the machined flank where the space is
// 2.586 wide), its flank angle (45°) or its virtual tip width (2): the section at the face reaches
// the space's other flank. Refused naming the cell typed together with every other cell whose change
// alone keeps the pass within (the tip radius, the tip width, the flank angle, the start depth), each
// with its values that do: each quoted edge computes and the next shown digit is refused naming that
// cell. The root's pass is held so at its start points, the first points of the flanks' passes, its
// quoted cutters also keeping its parts to the root angles of 5 within what they may cut.
TEST_F(AxisAppCutterTest, AnUprightCutterWhoseSectionSpansTheSpaceNamesTheTypedCellWithTheCellsThatMendIt) {
    struct Named {
        int row;
        const char *value, *low, *high;
    };
    struct Case {
        int row;
        double value;
        const char* reach;
        std::vector<Named> named;  // in the order the box names them
    };
    const Case cases[] = {
        {32, 1, "0.5411", {{32, "1", "0", "0.7499"}, {34, "30", "0", "20.567"}, {22, "1", "0", "0.4998"}}},
        {34, 45, "0.4954", {{32, "0.5", "0", "0.3134"}, {34, "45", "0", "38.7391"}, {22, "1", "0", "0.7361"}}},
        {33, 2, "0.2571", {{33, "2", "0.5774", "1.7318"}, {34, "30", "0", "23.9075"}, {22, "1", "0.0001", "0.7678"}}},
    };
    const struct {
        Calc calc;
        const char *column, *depthColumn, *where;
    } calcs[] = {
        {Calc::Left, "C", "C", ""}, {Calc::Right, "E", "E", ""}, {Calc::Root, "D", "C", "歯底面取加工開始点で"}};
    for (const Case& c : cases) {
        for (const auto& k : calcs) {
            SCOPED_TRACE(std::to_string(c.row) + " " + k.column);
            putRow(c.row, c.value);
            const auto address = [&](int row) {
                return std::string(row == 22 ? k.depthColumn : k.column) +
                       std::to_string(row == 22 && k.calc == Calc::Root ? 27 : row);
            };
            // the root's start depth of one side does not move the other side's start point, which
            // the cutter takes beyond the space as well: no depth alone mends the root's pass
            std::vector<Named> named;
            for (const Named& n : c.named)
                if (n.row != 22 || k.calc != Calc::Root) named.push_back(n);
            std::string cells, request;
            for (size_t i = 0; i < named.size(); ++i) {
                const Named& n = named[i];
                cells += (i ? "、" : "") + address(n.row) + "「" + n.value + "」";
                request += std::string(i ? (i + 1 == named.size() ? "、または" : "、") : "") + "セル" + address(n.row) +
                           "を" + n.low + "以上" + n.high + "以下の数値に";
            }
            const std::vector<std::string> refused = run(k.calc);
            ASSERT_EQ(refused.size(), 1u);
            EXPECT_EQ(refused[0], box(kSheet + "セル" + cells + "は、" + k.where + "工具の断面が歯溝に収まらず、" +
                                          "歯溝の反対側の歯面に " + c.reach + " 切り込みます。",
                                      request + "変更してください。"));
            for (const Named& n : named) {
                SCOPED_TRACE(address(n.row));
                const std::string cell = address(n.row);
                const CellValue kept = get("wsChamferZ", cell);
                sheet("wsChamferZ").put(cell, num(std::stod(n.high)));
                const std::vector<std::string> atEdge = run(k.calc);
                EXPECT_TRUE(atEdge.empty()) << atEdge[0];
                sheet("wsChamferZ").put(cell, num(std::stod(n.high) + 1e-4));
                const std::vector<std::string> beyond = run(k.calc);
                ASSERT_EQ(beyond.size(), 1u);
                const std::string first = beyond[0].substr(0, beyond[0].find(kCrLf));
                EXPECT_NE(first.find(cell + "「" + text(std::stod(n.high) + 1e-4) + "」"), std::string::npos)
                    << beyond[0];
                sheet("wsChamferZ").put(cell, kept);
            }
            putRow(c.row, c.row == 34 ? 30 : c.row == 33 ? 0 : 0.5);
        }
    }
}

// A refusal of where the cutter goes writes nothing: after each pass computed, the demo's tip
// radius of 1 (the section across the space) and its start depths of 3 (no one tip radius mends
// them) leave the tables, plot data, series, done marks and protection as the computed run left
// them.
TEST_F(AxisAppCutterTest, ARefusalOfWhereTheCutterGoesWritesNothing) {
    for (Calc r : {Calc::Left, Calc::Right, Calc::Root}) {
        const std::vector<std::string> shown = run(r);
        ASSERT_TRUE(shown.empty()) << shown[0];
    }
    const Snapshot before = snapshot();
    const std::vector<std::pair<int, double>> changes[] = {{{32, 1}}, {{22, 3}, {27, 3}}};
    for (const auto& rows : changes) {
        for (const auto& [row, value] : rows)
            for (const char* c : {"C", "E"}) putZ(c, row, num(value));
        if (rows.front().first == 32) putZ("D", 32, num(1));
        for (Calc r : {Calc::Left, Calc::Right, Calc::Root}) {
            SCOPED_TRACE(std::to_string(rows.front().first) + " " + std::to_string(static_cast<int>(r)));
            EXPECT_EQ(run(r).size(), 1u);
            EXPECT_TRUE(snapshot() == before);
        }
        putRow(32, 0.5);
        for (const char* c : {"C", "E"}) {
            putZ(c, 22, num(1));
            putZ(c, 27, num(1));
        }
    }
}

// A section at the face wider than the space at every tip radius and at every depth: a flat tip of
// 3 (1.1703 into the other flank; the space is 2.59 wide at the face's start). The tip width alone
// mends it: refused by it, quoting the widths from the full-round width (0.5774) to the widest that
// keeps the pass within; both ends compute and the next shown digit beyond either is refused (below
// the full-round width by the cutter's own check).
TEST_F(AxisAppCutterTest, ASectionWiderThanTheSpaceAtEveryTipRadiusIsRefusedByTheTipWidth) {
    const struct {
        Calc calc;
        const char *cell, *where;
    } calcs[] = {{Calc::Left, "C33", ""}, {Calc::Right, "E33", ""}, {Calc::Root, "D33", "歯底面取加工開始点で"}};
    for (const auto& k : calcs) {
        SCOPED_TRACE(k.cell);
        putRow(33, 3);
        EXPECT_EQ(run(k.calc), std::vector<std::string>{box(kSheet + "セル" + k.cell + "「3」は広すぎて、" + k.where +
                                                                "工具が歯溝の反対側の歯面に 1.1703 切り込みます。",
                                                            std::string("セル") + k.cell +
                                                                "には0.5774以上1.7318以下の数値を入力してください。")});
        for (const double edge : {0.5774, 1.7318}) {
            sheet("wsChamferZ").put(k.cell, num(edge));
            const std::vector<std::string> at = run(k.calc);
            EXPECT_TRUE(at.empty()) << at[0];
            sheet("wsChamferZ").put(k.cell, num(edge + (edge < 1 ? -1e-4 : 1e-4)));
            EXPECT_EQ(run(k.calc).size(), 1u);
        }
    }
    putRow(33, 0);
}

// The start depths of 3 take the section at the face across the space (1.5894 into the other
// flank), while the demo's start depth of 1 keeps it within: the start depth alone mends it. Refused
// naming the start depth of the pass (with the other cells that each mend it: the flank angle),
// quoting the deepest start with which the whole pass keeps within (1.4998 on each pass); the
// quoted edge computes, and the next shown digit (1.4999, 0.0101 into the other flank) is refused
// naming the depth again (with the tip radius and the flank angle, which mend it too). A flat tip of
// 2 spans the space at the demo's start depth of 1 (0.2571); a start depth of 0.7678 keeps it within.
TEST_F(AxisAppCutterTest, AStartDepthThatTakesTheSectionAcrossTheSpaceIsRefusedByItsDepth) {
    const struct {
        Calc calc;
        const char *cell, *where;
    } passes[] = {{Calc::Left, "C22", ""},
                  {Calc::Right, "E22", ""},
                  {Calc::Root, "C27", "歯底面取加工開始点で"},
                  {Calc::Root, "E27", "歯底面取加工開始点で"}};
    const struct {
        double flat;
        const char *typed, *reach, *low, *high;
    } cases[] = {{0, "3", "1.5894", "0", "1.4998"}, {2, "1", "0.2571", "0.0001", "0.7678"}};
    // the root points on the space's centre line, where the root's parts cut no more than they may
    putZ("C", 30, num(0));
    putZ("E", 30, num(0));
    for (const auto& c : cases) {
        putRow(33, c.flat);
        for (const auto& p : passes) {
            SCOPED_TRACE(std::string(p.cell) + " " + c.typed);
            // the other start depths where they keep within (the root's other side)
            for (const char* cell : {"C22", "E22", "C27", "E27"})
                sheet("wsChamferZ").put(cell, num(std::min(1.0, std::stod(c.high))));
            sheet("wsChamferZ").put(p.cell, num(std::stod(c.typed)));
            const std::string cell = p.cell;
            const auto namesTheDepth = [&](const std::string& box, const std::string& value) {
                const std::string first = box.substr(0, box.find(kCrLf));
                return first.rfind(kSheet + "セル", 0) == 0 &&
                       first.find(cell + "「" + value + "」") != std::string::npos;
            };
            const std::vector<std::string> refused = run(p.calc);
            ASSERT_EQ(refused.size(), 1u);
            EXPECT_TRUE(namesTheDepth(refused[0], c.typed)) << refused[0];
            EXPECT_NE(refused[0].find(std::string(p.where) + "工具の断面が歯溝に収まらず、歯溝の反対側の歯面に " +
                                      c.reach + " 切り込みます。"),
                      std::string::npos)
                << refused[0];
            const Ends ends = requestedEnds(refused[0], cell);
            EXPECT_EQ(ends.low, c.low) << refused[0];
            EXPECT_EQ(ends.high, c.high) << refused[0];
            sheet("wsChamferZ").put(p.cell, num(std::stod(c.high)));
            const std::vector<std::string> atEdge = run(p.calc);
            EXPECT_TRUE(atEdge.empty()) << atEdge[0];
            sheet("wsChamferZ").put(p.cell, num(std::stod(c.high) + 1e-4));
            const std::vector<std::string> beyond = run(p.calc);
            ASSERT_EQ(beyond.size(), 1u);
            EXPECT_TRUE(namesTheDepth(beyond[0], text(std::stod(c.high) + 1e-4))) << beyond[0];
        }
    }
    putRow(33, 0);
    for (const char* cell : {"C22", "E22", "C27", "E27"}) sheet("wsChamferZ").put(cell, num(1));
}

// The demo's root pass: from its start points (0.2 into the flanks) the root angles take the
// cutter down the flank to the root, the deeper the larger the angle; with root angles of 0 it keeps
// to the start's 0.2. Each computes: the root angle sets that cut, as the path is meant to.
TEST_F(AxisAppCutterTest, TheDemosRootPassCutsTheFlankAsItsRootAngleSets) {
    double before = 0;
    for (const double angle : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0}) {
        SCOPED_TRACE(angle);
        putZ("C", 30, num(angle));
        putZ("E", 30, num(angle));
        const std::vector<std::string> shown = run(Calc::Root);
        EXPECT_TRUE(shown.empty()) << shown[0];
        const double reach = rootPassReachIntoTheFlanks();
        if (angle == 0) {
            EXPECT_NEAR(reach, 0.2, 5e-5);
        } else {
            EXPECT_GT(reach, before);
        }
        before = reach;
    }
    // at 5, where the section's centre still lies above the base circle, the cutter already reaches
    // 0.8786 into the flank (1.4702 below it, against this solid's flank foot, the radial line)
    EXPECT_GT(rootPassReachIntoTheFlanks(baseRadius()), 0.8);
}

// What stays within the space computes, every pass: the demo's cells, its offsets of 1 (the cutter
// set deeper into the flank it machines), its flank angle of 10°, its root angles of 0, and the
// demo's cutter scaled to a gear of module 1 and 10 teeth. A tip widened to a flat of 2 reaches the other flank 0.2571, and the
// demo's own cutter 1 deep on that small gear 0.3059: both refused.
TEST_F(AxisAppCutterTest, CuttersWithinTheSpaceCompute) {
    const struct {
        const char* name;
        std::vector<std::pair<int, double>> rows;
        double reach;  // beside the left flank's pass
    } cases[] = {
        {"demo", {}, -0.5252},
        {"offsets 1", {{21, 1}, {26, 1}}, -1.0877},
        {"flank angle 10", {{34, 10}}, -1.0901},
        // the root reached on the space's centre line from either start point
        {"root angles 0", {{30, 0}}, -0.5252},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [row, value] : c.rows) {
            if (row == 21 || row == 26 || row == 30) {
                putZ("C", row, num(value));
                putZ("E", row, num(value));
            } else {
                putRow(row, value);
            }
        }
        for (Calc r : {Calc::Right, Calc::Root, Calc::Left}) {
            const std::vector<std::string> shown = run(r);
            EXPECT_TRUE(shown.empty()) << shown[0];
        }
        EXPECT_NEAR(reachBesideTheFlank(), c.reach, 5e-5);
        putZ("C", 21, num(0.2));
        putZ("E", 21, num(0.2));
        putZ("C", 26, num(0.2));
        putZ("E", 26, num(0.2));
        putZ("C", 30, num(5));
        putZ("E", 30, num(5));
        putRow(33, 0);
        putRow(34, 30);
    }
    // a flat tip of 2 spans the space: refused naming the tip width with the cells that each mend it
    // (the edges in AnUprightCutterWhoseSectionSpansTheSpaceNamesTheTypedCellWithTheCellsThatMendIt;
    // the root's with its root points on the space's centre line, where its parts keep within)
    putRow(33, 2);
    putZ("C", 30, num(0));
    putZ("E", 30, num(0));
    for (Calc r : {Calc::Right, Calc::Root, Calc::Left}) {
        const std::vector<std::string> shown = run(r);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find("33「2」、"), std::string::npos) << shown[0];
        EXPECT_NE(shown[0].find(std::string(r == Calc::Root ? "歯底面取加工開始点で" : "") +
                                "工具の断面が歯溝に収まらず、歯溝の反対側の歯面に 0.2571 切り込みます。"),
                  std::string::npos)
            << shown[0];
    }
    putRow(33, 0);
    putZ("C", 30, num(5));
    putZ("E", 30, num(5));
    // module 1, 10 teeth, with the demo's cutter and depths scaled by the module (the demo's own, 1
    // deep with a tip radius of 0.5, reaches the other flank 0.3059 at the pass's start)
    putPracticeGear({10, 1, 0});
    EXPECT_TRUE(run(Calc::Left).empty());
    EXPECT_NEAR(reachBesideTheFlank(), -0.4047, 5e-5);
    putRow(32, 0.5);
    putRow(22, 1);
    const std::vector<std::string> unscaled = run(Calc::Left);
    ASSERT_EQ(unscaled.size(), 1u);
    EXPECT_NE(unscaled[0].find("歯溝の反対側の歯面に 0.3059 切り込みます。"), std::string::npos) << unscaled[0];
}

// How deep the cutter of the flank's pass as the run left it (its table's path, its tilt) reaches
// what the pass does not machine (the other flank, the other teeth, the tips) on a helical gear
// whose sections turn by `twist` radians per millimetre into the gear, every ball of the cutter at
// every point judged (no ball passed over).
double tiltedReachOnTheHelix(double twist) {
    namespace axis_app = paths::axis_app;
    namespace reach = geometry::reach;
    const auto& s = paths::AxisAppFlank::state();
    const auto& tip = *s.tipProfile;
    reach::GearSolid solid = reach::solidOf(*s.gear, s.outsideDiameter - 1.0, s.rootDiameter, true);
    solid.twistPerDepth = twist;
    const reach::Tool tool = axis_app::cutterTool(tip, s.tiltAngle);
    double deepest = reach::kNoReach;
    for (const axis_app::SectionPlace& p : axis_app::pathPlaces(paths::AxisAppFlank::laidPath())) {
        const double centre = tip.section(90.0 - s.tiltAngle, p.depth).centreY;
        const reach::FeatureReach r = reach::reachAt(solid, tool, {p.c, p.x, p.y - centre, -p.depth});
        for (const reach::Feature f : axis_app::kBesideTheFlank) deepest = std::max(deepest, reach::at(r, f));
    }
    return deepest;
}

// A cutter tilted by 30 on module 4, 18 teeth, 17.5° with a profile shift of +0.3 (the demo's
// cutter and depths scaled by the module, its tip radius 1 and its start 2 deep) leans under the
// space's other flank below the face, where the helix has turned the tooth: 0.1959 into it on one
// hand. Refused naming the tilt (with the start depth, which mends it too), quoting the tilts that
// keep the cutter within on the sections the helix turns to (of either hand where C3 names none):
// at each quoted edge every ball of the cutter
// at every point stays within the allowance on the helical gear of that hand, and the next shown
// digit is refused.
TEST_F(AxisAppCutterTest, ATiltedCutterIsHeldOnTheSectionsTheHelixTurnsTo) {
    putTiltedCutterOnAHelicalGear();
    const double d = 18 * 4 / std::cos(17.5 * core::PI / 180.0);
    // the helix's turn per millimetre into the gear: a right hand turns the sections from Y towards
    // X going down (its points climb as a right-hand screw), the right side's table mirrors it
    const double lead = core::PI * d / std::tan(17.5 * core::PI / 180.0);
    const double rightHand = -2 * core::PI / lead;
    const struct {
        const char *hand, *cell;
        Calc calc;
        std::vector<double> twists;
    } cases[] = {{"RH", "C16", Calc::Left, {rightHand}},
                 {"LH", "E16", Calc::Right, {rightHand}},
                 {"", "C16", Calc::Left, {rightHand, -rightHand}}};
    std::vector<std::pair<std::string, std::string>> quoted;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " " + c.hand);
        putZ("C", 3, txt(c.hand));
        sheet("wsChamferZ").put(c.cell, num(30));
        const std::vector<std::string> refused = run(c.calc);
        ASSERT_EQ(refused.size(), 1u);
        const std::string depth = c.cell[0] + std::string("22");
        EXPECT_EQ(refused[0].rfind(kSheet + "セル" + c.cell + "「30」、" + depth +
                                       "「2」は、傾けた工具が歯溝に収まらず、歯溝の反対側の歯面に ",
                                   0),
                  0u)
            << refused[0];
        const Ends ends = requestedEnds(refused[0], c.cell);
        ASSERT_FALSE(ends.low.empty() || ends.high.empty()) << refused[0];
        quoted.emplace_back(ends.low, ends.high);
        for (const std::string& edge : {ends.low, ends.high}) {
            const double tilt = std::stod(edge);
            sheet("wsChamferZ").put(c.cell, num(tilt));
            const std::vector<std::string> atEdge = run(c.calc);
            ASSERT_TRUE(atEdge.empty()) << atEdge[0];
            for (const double twist : c.twists) EXPECT_LE(tiltedReachOnTheHelix(twist), 0.01 + 1e-9) << edge;
            sheet("wsChamferZ").put(c.cell, num(tilt + (tilt > 0 ? 1e-4 : -1e-4)));
            const std::vector<std::string> next = run(c.calc);
            ASSERT_EQ(next.size(), 1u);
            EXPECT_TRUE(namesCell(next[0], c.cell)) << next[0];
        }
        sheet("wsChamferZ").put(c.cell, num(30));
    }
    // the hand typed is the one judged: a right hand alone holds tilts that both hands do not
    ASSERT_EQ(quoted.size(), 3u);
    EXPECT_NE(quoted[0], quoted[2]);
    // on one hand the tilt of 30 reaches 0.1959 into the other flank
    putZ("C", 3, txt(""));
    EXPECT_NE(run(Calc::Left)[0].find("歯溝の反対側の歯面に 0.1959 切り込みます。"), std::string::npos);
}

// The tilt of 30 on that gear (refused; its path laid from a run whose tilt holds) judged as the
// pass judges it, a table of each hand judged (none, one or both): its worst reach beside the flank
// is the deepest of every ball at every row, whichever way the rows run. A ball passed over by the
// bound of where it stood below the face reaches more once it stands above it, where the sections
// its slices lie in turn under it: judged backwards, the first row's 0.1959 was missed (0.1920).
TEST_F(AxisAppCutterTest, ATiltedCutterIsJudgedAsDeepAsEveryBallWhicheverWayItsRowsRun) {
    namespace axis_app = paths::axis_app;
    namespace reach = geometry::reach;
    putTiltedCutterOnAHelicalGear();
    const struct {
        const char* hand;
        size_t twists;
        std::string worst;  // as the refusal shows it
    } cases[] = {{"RH", 1, "0.1669"}, {"LH", 1, "0.1959"}, {"", 2, "0.1959"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hand);
        putZ("C", 3, txt(c.hand));
        putZ("C", 16, num(30));
        const std::vector<std::string> refused = run(Calc::Left);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_NE(refused[0].find("歯溝の反対側の歯面に " + c.worst + " 切り込みます。"), std::string::npos)
            << refused[0];
        putZ("C", 16, num(20));
        ASSERT_TRUE(run(Calc::Left).empty());
        auto& s = paths::AxisAppFlank::state();
        s.tiltAngle = 30;
        const auto& tip = *s.tipProfile;
        const std::vector<axis_app::SectionPlace> places = axis_app::pathPlaces(paths::AxisAppFlank::laidPath());
        const std::vector<reach::MachinePosition> rows =
            *axis_app::tableRows(places, geometry::ToolTipProfile::TiltedSections(tip, 90.0 - s.tiltAngle));
        const std::vector<reach::MachinePosition> backwards(rows.rbegin(), rows.rend());
        double deepest = 0.0;
        for (const axis_app::SectionPlace& p : places) deepest = std::max(deepest, p.depth);
        const reach::Tool tool = axis_app::cutterTool(tip, s.tiltAngle, -deepest);
        reach::GearSolid solid = reach::solidOf(*s.gear, s.outsideDiameter - 1.0, s.rootDiameter, true);
        const reach::Allowance allowance = axis_app::untouchedAllowances(axis_app::kBesideTheFlank);
        ASSERT_EQ(s.twists.size(), c.twists);
        double worst = reach::kNoReach;
        for (const double twist : s.twists) {
            solid.twistPerDepth = twist;
            double every = reach::kNoReach;
            for (const reach::MachinePosition& row : rows) {
                const reach::FeatureReach r = reach::reachAt(solid, tool, row);
                for (const reach::Feature f : axis_app::kBesideTheFlank) every = std::max(every, reach::at(r, f));
            }
            const axis_app::CutterJudge judge(solid, tool, -deepest, axis_app::kBesideTheFlank);
            for (const auto* table : {&rows, &backwards})
                EXPECT_NEAR(axis_app::judgeRows(std::span(&judge, 1), *table, allowance).reach, every, 1e-9)
                    << twist << (table == &rows ? " in path order" : " backwards");
            worst = std::max(worst, every);
        }
        EXPECT_EQ(wb::shownUpperBound(worst), c.worst) << worst;
    }
}

// A refusal of a tilted cutter on a helical gear is told at once, of either hand and where C3 names
// none (both hands judged): the tilt that leans the cutter under the other flank, a cutter that
// spans the space and its neighbours whatever the tilt, an offset through the tooth. Each the
// quickest of three in the processor time of the thread that runs it, so that a busy machine (the
// suites run side by side, the 32-bit ones under an emulator) does not count against the refusal's
// own time; within 0.1 s where the tests run natively and optimised.
TEST_F(AxisAppCutterTest, ATiltedRefusalOnAHelicalGearIsToldAtOnce) {
    const struct {
        const char* hand;
        Calc calc;
        std::vector<std::pair<int, double>> rows;  // of the side's column
        std::string refused;                       // the start of the box
    } cases[] = {
        {"",
         Calc::Left,
         {},
         "セルC16「30」、C22「2」は、傾けた工具が歯溝に収まらず、歯溝の反対側の歯面に 0.1959 切り込みます。"},
        {"RH", Calc::Left, {}, "セルC16「30」、C22「2」は、傾けた工具が"},
        {"LH", Calc::Right, {}, "セルE16「30」、E22「2」は、傾けた工具が"},
        {"", Calc::Right, {{16, 55}}, "セルE16「55」は傾きすぎて、工具が隣の歯に "},
        {"", Calc::Left, {{16, 55}, {32, 2}}, "セルC16「55」、C32「2」、"},
        {"RH", Calc::Left, {{16, 15}, {21, 12}}, "セルC21「12」は直径 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " " + c.refused);
        putTiltedCutterOnAHelicalGear();
        putZ("C", 3, txt(c.hand));
        for (const auto& [row, value] : c.rows) putZ(c.calc == Calc::Left ? "C" : "E", row, num(value));
        auto took = std::chrono::nanoseconds::max();
        for (int32_t k = 0; k < 3; ++k) {
            const auto start = zel::test::threadTime();
            const std::vector<std::string> shown = run(c.calc);
            took = std::min(took, zel::test::threadTime() - start);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].rfind(kSheet + c.refused, 0), 0u) << shown[0];
        }
        EXPECT_LT(took, zel::test::refusalTimeBound());
    }
}

// Helical gears of 40° and 45° either hand, with the settings a user takes: every pass computes.
TEST_F(AxisAppCutterTest, HelicalGearsOf40And45DegreesCompute) {
    const Gear gears[] = {{20, 2, 40}, {20, 2, -45}, {30, 3, 45}, {60, 1.5, -40}};
    for (const Gear& g : gears) {
        SCOPED_TRACE(std::to_string(g.z) + " teeth, module " + std::to_string(g.m) + ", " + std::to_string(g.beta));
        putPracticeGear(g);
        for (Calc r : {Calc::Left, Calc::Right, Calc::Root}) {
            const std::vector<std::string> shown = run(r);
            EXPECT_TRUE(shown.empty()) << shown[0];
        }
    }
}

// How deep the upright cutter of the flank's last pass cuts the flank it machines below the face of
// a helical gear of the lead given, on each side of the tooth: at each depth of the cutter's reach
// (every 40th of its depth) the cutter's section there against the face's section turned by the
// lead, one way and the other. The larger of the two is the acute side's cut, the smaller the
// obtuse side's (the offset the pass sets at the face).
std::pair<double, double> flankCutBelowTheFace(double lead) {
    namespace axis_app = paths::axis_app;
    namespace reach = geometry::reach;
    const auto& s = paths::AxisAppFlank::state();
    const auto& tip = *s.tipProfile;
    const auto solid = geometry::reach::solidOf(*s.gear, s.outsideDiameter, s.rootDiameter, true);
    constexpr int kLevels = 40;
    double turnedOneWay = reach::kNoReach, turnedTheOther = reach::kNoReach;
    for (const axis_app::SectionPlace& p : axis_app::pathPlaces(paths::AxisAppFlank::axisAppPathPoints())) {
        for (int k = 0; k <= kLevels; ++k) {
            const double below = p.depth * k / kLevels;
            const auto section = tip.section(90.0, p.depth - below);
            if (section.halfWidth == geometry::ToolTipProfile::kNoSolution) continue;
            const double turn = below / lead * 360.0;
            for (const double sign : {-1.0, 1.0}) {
                axis_app::SectionPlace turned = p;
                turned.section = section;
                turned.c += sign * turn;
                const double cut = reach::at(axis_app::sectionReach(solid, turned), reach::Feature::MachinedFlank);
                (sign < 0 ? turnedOneWay : turnedTheOther) = std::max(sign < 0 ? turnedOneWay : turnedTheOther, cut);
            }
        }
    }
    return {std::min(turnedOneWay, turnedTheOther), std::max(turnedOneWay, turnedTheOther)};
}

// The axial flank pass on helical gears of 40° and 45°: the cone, upright, follows the flank as the
// lead turns it below the face, cutting the acute side deeper than the offset the pass sets at the
// face (module 2, 20 teeth, 40°: 0.38 against 0.2), the obtuse side by that offset. Such passes
// compute on either flank; a spur gear's cut is the offset on both sides.
TEST_F(AxisAppCutterTest, TheAxialFlankPassOnAHelicalGearCutsItsAcuteSideAsTheLeadTurnsTheFlank) {
    const struct {
        Gear gear;
        double acute, obtuse;
    } cases[] = {{{20, 2, 40}, 0.3806, 0.2},
                 {{20, 2, -45}, 0.5118, 0.2},
                 {{60, 1.5, -40}, 0.2854, 0.15},
                 {{20, 2, 0}, 0.2, 0.2}};
    for (const auto& c : cases) {
        const Gear& g = c.gear;
        SCOPED_TRACE(std::to_string(g.z) + " teeth, module " + std::to_string(g.m) + ", " + std::to_string(g.beta));
        putPracticeGear(g);
        EXPECT_TRUE(run(Calc::Right).empty());
        const std::vector<std::string> shown = run(Calc::Left);
        ASSERT_TRUE(shown.empty()) << shown[0];
        const double d = g.z * g.m / std::cos(g.beta * core::PI / 180.0);
        const double lead = g.beta == 0 ? std::numeric_limits<double>::infinity()
                                        : core::PI * d / std::tan(std::fabs(g.beta) * core::PI / 180.0);
        const auto [obtuse, acute] = flankCutBelowTheFace(lead);
        EXPECT_NEAR(acute, c.acute, 5e-5);
        EXPECT_NEAR(obtuse, c.obtuse, 5e-5);
    }
}

// Module 6 with 320 teeth, the cutter's tip radius 1 in every column, the root reached at 0.3° with
// a pitch of 4: every pass computes, the flank's section at the face 3.4654 clear of the other flank.
TEST_F(AxisAppCutterTest, AGearOf320TeethWithATipRadiusOf1Computes) {
    putPracticeGear({320, 6, 0});
    putRow(32, 1);
    putRow(20, 0.5);
    putRow(22, 1);
    putRow(27, 1);
    putZ("D", 27, num(0.8));
    putZ("D", 29, num(4));
    putZ("C", 30, num(0.3));
    putZ("E", 30, num(0.3));
    for (Calc r : {Calc::Right, Calc::Root, Calc::Left}) {
        const std::vector<std::string> shown = run(r);
        EXPECT_TRUE(shown.empty()) << shown[0];
    }
    EXPECT_NEAR(reachBesideTheFlank(), -3.4654, 5e-5);
}

// The judgement takes a point's section only where a ball as wide as the path's widest section
// passes an allowance: on passes that reach beyond (the demo's cutter with a tip radius of 1, a
// flank angle of 45° or 60°, a start depth of 3) it finds the reach that judging every point's
// section finds, and on the demo's pass, which stays within, it refuses nothing.
TEST_F(AxisAppCutterTest, SkippingThePointsAWiderBallKeepsWithinFindsTheSameReach) {
    const std::vector<std::pair<int, double>> changes[] = {{}, {{32, 1}}, {{34, 45}}, {{34, 60}}, {{22, 3}}};
    for (const auto& rows : changes) {
        SCOPED_TRACE(rows.empty() ? 0 : rows[0].first);
        for (const auto& [row, value] : rows) putZ("C", row, num(value));
        // the inputs as the left run reads them (a refusal ends the run's state)
        paths::AxisAppFlank::readGearData();
        paths::AxisAppFlank::readAxisAppInput(3);
        paths::AxisAppFlank::readChamferCutter(3);
        const paths::axis_app::UntouchedReach bounded = reachBesideTheFlankBounded();
        const double every = reachBesideTheFlank();
        EXPECT_EQ(bounded.holds(), rows.empty());
        if (!rows.empty()) {
            EXPECT_EQ(bounded.reach, every);
        }
        EXPECT_EQ(every > geometry::reach::kUntouchedAllowance, !rows.empty());
        putZ("C", 32, num(0.5));
        putZ("C", 34, num(30));
        putZ("C", 22, num(1));
    }
}

// The root's cutter tilted by D16 is judged whole at each side's start point, the first point of
// that flank's pass, as the flank's pass judges it: tilted by 40 its body below the face runs into
// the space's other flank 0.3518. Refused by the tilt with the tilts from 0 either way that keep it
// within, the same as the flank's at these start values (±33.92); the quoted edges compute, the next
// shown digit beyond each is refused, and nothing is written.
TEST_F(AxisAppDomainTest, ARootTiltWhoseCutterReachesTheOtherFlankIsRefusedByTheTilt) {
    // the root points on the space's centre line, where the tilted parts cut no more than they may
    putZ("C", 30, num(0));
    putZ("E", 30, num(0));
    calc(Calc::Root);
    ASSERT_TRUE(prompts().empty());
    const Snapshot before = snapshot();
    const auto refusal = [](const std::string& tilt, const std::string& reach) {
        return box(kSheet + "セルD16「" + tilt + "」は傾きすぎて、歯底面取加工開始点で工具が歯溝の反対側の歯面に " +
                       reach + " 切り込みます。",
                   "セルD16には-33.9248以上33.9233以下の数値を入力してください。");
    };
    sheet("wsChamferZ").put("D16", num(40));
    dialogs().shown.clear();
    calc(Calc::Root);
    EXPECT_EQ(prompts(), std::vector<std::string>{refusal("40", "0.3518")});
    EXPECT_TRUE(snapshot() == before);
    for (const double tilt : {33.9234, -33.9249}) {
        SCOPED_TRACE(tilt);
        sheet("wsChamferZ").put("D16", num(tilt));
        dialogs().shown.clear();
        calc(Calc::Root);
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(prompts()[0].rfind(kSheet + "セルD16「" + core::toText(core::Variant(tilt)) + "」は傾きすぎて", 0),
                  0u)
            << prompts()[0];
        EXPECT_NE(prompts()[0].find("セルD16には-33.9248以上33.9233以下"), std::string::npos) << prompts()[0];
    }
    for (const double tilt : {33.9233, -33.9248}) {
        SCOPED_TRACE(tilt);
        sheet("wsChamferZ").put("D16", num(tilt));
        dialogs().shown.clear();
        calc(Calc::Root);
        EXPECT_TRUE(prompts().empty()) << prompts()[0];
    }
}

// Where the upright cutter itself does not keep within at the root's start points (tip radius 1,
// which alone is refused by D32 quoting 0.7499), no tilt mends it: the tilted cutter is refused by
// the tilt, the cutter and both sides' start values together. Tilted by 30, the whole cutter along
// the left side's part to its root angle of 7.4 cuts the flank beside the root point deeper than the
// upright one, beyond half the tooth's height, and so does the right side's to its angle of 7.4: no
// angle of one side mends both, and the root depth, which does, is named alone, its quoted edge
// computing; the left angle at the end of the stretch whose tilted part holds is refused again.
TEST_F(AxisAppDomainTest, ARootTiltThatNoTiltMendsIsRefusedWithTheCellsTogether) {
    const Snapshot before = snapshot();
    const std::string cells =
        "D16「10」、D32「1」、D33「0」、D34「30」、C27「1」、C26「0.2」、C28「38.5」、E27「1」、E26「0.2」、E28「38."
        "5」";
    putZ("C", 30, num(0));
    putZ("E", 30, num(0));
    sheet("wsChamferZ").put("D32", num(1));
    sheet("wsChamferZ").put("D16", num(10));
    dialogs().shown.clear();
    calc(Calc::Root);
    EXPECT_EQ(prompts(),
              std::vector<std::string>{box(
                  kSheet + "セル" + cells +
                      "は、歯底面取加工開始点で傾けた工具が歯溝に収まらず、歯溝の反対側の歯面に 0.5849 切り込みます。",
                  "セルD16、D32、D33、D34、C27、C26、C28、E27、E26、E28のいずれかを変更してください。")});
    EXPECT_TRUE(snapshot() == before);
    // the tilted cutter whole along the parts: upright, root angles of 7.4 hold (up to 7.4522);
    // tilted by 30 its body cuts the flank beside the root point deeper
    putZ("C", 30, num(7.4));
    putZ("E", 30, num(7.4));
    sheet("wsChamferZ").put("D32", num(0.5));
    sheet("wsChamferZ").put("D16", num(0));
    dialogs().shown.clear();
    calc(Calc::Root);
    ASSERT_TRUE(prompts().empty()) << prompts()[0];
    const Snapshot upright = snapshot();
    sheet("wsChamferZ").put("D16", num(30));
    dialogs().shown.clear();
    calc(Calc::Root);
    EXPECT_TRUE(snapshot() == upright);
    ASSERT_EQ(prompts().size(), 1u);
    const std::string tilted = prompts()[0];
    EXPECT_EQ(tilted.rfind(kSheet + "セルD27「0.8」は深すぎて、歯底面取加工開始点から歯底までの経路で工具が歯溝の歯面"
                                    "に歯の高さの半分 2.25 を超えて ",
                           0),
              0u)
        << tilted;
    EXPECT_FALSE(namesCell(tilted, "C30")) << tilted;
    // the root depth mends it: its quoted end computes with the angles as typed
    const Ends depths = requestedEnds(tilted, "D27");
    ASSERT_FALSE(depths.high.empty()) << tilted;
    EXPECT_LT(std::stod(depths.high), 0.8);
    sheet("wsChamferZ").put("D27", num(std::stod(depths.high)));
    dialogs().shown.clear();
    calc(Calc::Root);
    EXPECT_TRUE(prompts().empty()) << prompts()[0];
    sheet("wsChamferZ").put("D27", num(0.8));
    // the left angle alone does not: at 6.9 (within the stretch about 0 whose tilted left part holds,
    // up to 6.9399 either way) the right side's part is refused
    putZ("C", 30, num(6.9));
    dialogs().shown.clear();
    calc(Calc::Root);
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_TRUE(namesCell(prompts()[0], "E30") || namesCell(prompts()[0], "D27")) << prompts()[0];
    EXPECT_FALSE(namesCell(prompts()[0], "C30")) << prompts()[0];
}

}  // namespace
}  // namespace zel::test
