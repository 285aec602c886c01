// What each input cell of the semitopping may hold: a value outside is refused by its cell in one
// box before anything is cleared or written (coordinate row, plot table, done mark as an earlier
// run left them), with the three sheets protected and screen updating and events on; the checks
// against the gear and the end mill too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/convert.hpp"
#include "core/variant.hpp"
#include "paths/deburr_semitop/semitop_calc.hpp"
#include "paths/semitop_fixture.hpp"

namespace zel::test {
namespace {

const std::string kCrLf = "\r\n";
const std::string kSheet = "歯先面取り（セミトップ）";
const std::string kStop = "計算を中止します。";

struct Outside {
    const char* name;
    std::string cell;     // of column C
    std::string shown;    // the value as the cell shows it
    std::string cause;    // after the cell and its value: the whole first line, or its start
    std::string request;  // what the cell needs, after "セルC15には"
    bool causeIsStart = false;
    double teeth = 0;  // another gear of module 2 and no profile shift on the gear/hob sheet: its teeth
    std::string closing = kStop;
};

Outside outside(const char* name, const std::string& cell, double value, const std::string& noun) {
    return {name, cell, core::toText(core::Variant(value)), "は" + noun + "ではありません。",
            noun + "を入力してください。"};
}

// The lines of a box.
std::vector<std::string> boxLines(const std::string& prompt) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at = prompt.find(kCrLf); at != std::string::npos; at = prompt.find(kCrLf, from)) {
        out.push_back(prompt.substr(from, at - from));
        from = at + kCrLf.size();
    }
    out.push_back(prompt.substr(from));
    return out;
}

class SemiTopDomainsTest : public SemiTopTest {
protected:
    // The fixture's gear and hob made five times as large (module 10, tip 220, the chamfer from
    // diameter 210): a space wide enough for the tip rounds of the end mills whose domains these
    // tests quote (a nose radius of 4.56, 9 mm across the tip, cuts 5.9 mm into the flanks of the
    // module-2 gear that its chamfer does not machine, which the semitopping refuses).
    void putLargeGear() {
        auto& gear = sheet("wsHobGeneration");
        gear.put("C6", CellValue::ofNumber(10));
        gear.put("C13", CellValue::ofNumber(220));
        gear.put("C19", CellValue::ofNumber(12.5));
        gear.put("C20", CellValue::ofNumber(5 * kPi));
        gear.put("C21", CellValue::ofNumber(22.5));
        gear.put("C22", CellValue::ofNumber(3.8));
        sheet(kInput).put("C18", CellValue::ofNumber(210));
    }
};

TEST_F(SemiTopDomainsTest, AValueOutsideItsCellIsRefusedByThatCellAndNothingIsWritten) {
    const std::string angle = "0より大きく90未満の数値";
    const std::vector<Outside> cases = {
        {"a profile shift that is no number", "C14", "x", "を数値として読めません。", "数値を入力してください。"},
        // the hob's root above the outside diameter
        // the finished shifts that make a gear, found from the gear/hob sheet's own
        {"a profile shift that lifts the root past the tip", "C14", "3", "では歯車が成り立ちません。歯底円直径",
         "-0.8678以上2.1578以下の数値を入力してください。", true},
        outside("a negative stock", "C15", -0.1, "0以上の数値"),
        // with the stock left on, the root passes the tip
        {"a stock too large for the gear", "C15", "2", "では歯車が成り立ちません。",
         "0以上1.476以下の数値を入力してください。", true},
        outside("a chamfer diameter of 0", "C18", 0, "正の数値"),
        outside("a chamfer angle of 0", "C19", 0, angle),
        outside("a chamfer angle of 90°", "C19", 90, angle),
        outside("a used length of 0", "C20", 0, "正の数値"),
        // the end mill's cells bound the used length: the height of its tip round R (1 − sin θ)
        // and its flutes
        {"a used length on the tip round", "C20", "0.1",
         "は工具先端R（セルC24「0.2」）の高さ「0.1316」より小さく、工具の直線部が面取りに当たりません。",
         "0.1316以上3以下の数値を入力してください。"},
        {"a used length beyond the flutes", "C20", "3.0001",
         "は刃長（セルC27「3」）を超え、工具の使用長さが長すぎます。", "0.1316以上3以下の数値を入力してください。",
         false, 0, "歯先面取の描画を中止します。"},
        // the end mill's rows
        outside("a negative tool length", "C22", -50, "正の数値"),
        outside("a holder of 0", "C23", 0, "正の数値"),
        outside("a nose radius of -1", "C24", -1, "正の数値"),
        outside("a negative tip diameter", "C25", -1, "0以上の数値"),
        outside("a taper of 90°", "C26", 90, "0以上90未満の数値"),
        outside("flutes of 0", "C27", 0, "正の数値"),
        outside("a negative shoulder", "C28", -1, "0以上90以下の数値"),
        outside("a shank of 0", "C29", 0, "正の数値"),
        // a gear of 12 teeth: root 19, base circle 24 cos 20° = 22.55
        // just outside the base circle (37.5877) the hob's chamfer cannot start: no chamfer height
        {"a chamfer diameter without a chamfer height", "C18", "37.7245",
         "では、ホブの面取りがこの径から始まる面取り高さがありません。", "37.7246以上44以下の数値を入力してください。"},
        // inside the base circle the request quotes the least diameter where the hob's chamfer
        // starts, not the base circle (22.5527, 37.5877): the first quoted limit computes
        {"a chamfer diameter inside the base circle", "C18", "20", "は基礎円の内側にあり、面取り上の点が求まりません。",
         "22.6348以上28以下の数値を入力してください。", false, 12},
        {"a chamfer diameter inside the base circle of the demo's gear", "C18", "36",
         "は基礎円の内側にあり、面取り上の点が求まりません。", "37.7246以上44以下の数値を入力してください。"},
    };
    for (const Outside& c : cases) {
        SCOPED_TRACE(c.name);
        putSampleGear();
        if (c.teeth > 0) {
            sheet("wsHobGeneration").put("C5", CellValue::ofNumber(c.teeth));
            sheet("wsHobGeneration").put("C13", CellValue::ofNumber(2 * c.teeth + 4));
        }
        putInputs("C", SemiTopInputs{.chamferDiameter = c.teeth > 0 ? 2 * c.teeth + 3 : 42.0});
        calc();
        ASSERT_TRUE(prompts().empty());
        ASSERT_EQ(doneMark(), CellValue::ofText("済"));
        const Snapshot before = snapshot();

        sheet(kInput).unprotect();
        const double number = std::strtod(c.shown.c_str(), nullptr);
        sheet(kInput).put(c.cell, c.shown == "x" ? CellValue::ofText(c.shown) : CellValue::ofNumber(number));
        sheet(kInput).protect({});
        calc();
        ASSERT_EQ(prompts().size(), 1u);
        const std::vector<std::string> lines = boxLines(prompts()[0]);
        ASSERT_EQ(lines.size(), 3u) << prompts()[0];
        const std::string first = kSheet + "のセル" + c.cell + "「" + c.shown + "」" + c.cause;
        if (c.causeIsStart)
            EXPECT_EQ(lines[0].substr(0, first.size()), first);
        else
            EXPECT_EQ(lines[0], first);
        if (!c.request.empty()) {
            EXPECT_EQ(lines[1], "セル" + c.cell + "には" + c.request);
        }
        EXPECT_EQ(lines[1].substr(0, ("セル" + c.cell + "には").size()), "セル" + c.cell + "には");
        EXPECT_EQ(lines[2], c.closing);
        EXPECT_TRUE(snapshot() == before);
        EXPECT_EQ(doneMark(), CellValue::ofText("済"));
        EXPECT_TRUE(semitopSheetsProtected());
        EXPECT_TRUE(app().screenUpdating());
        EXPECT_TRUE(app().enableEvents());
        dialogs().shown.clear();
    }
}

// A used length at the height of the end mill's tip round, as a refusal quotes it, is on the
// straight flank.
TEST_F(SemiTopDomainsTest, TheBoundsOfTheChecksAreAccepted) {
    calc();
    ASSERT_TRUE(prompts().empty());
    const double roundHeight = paths::SemiTopCalc::state().semitopTool->tipRoundHeight();
    ASSERT_LT(roundHeight, 0.1316);
    putInputs("C", SemiTopInputs{.usedLength = 0.1316});
    calc();
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(paths::SemiTopCalc::state().abortFlag, 0);
    EXPECT_EQ(doneMark(), CellValue::ofText("済"));
    // the least chamfer diameter with a chamfer height, as its refusal quotes it, and one where
    // the chamfer starts just above it
    for (const double dc : {37.7246, 37.85}) {
        SCOPED_TRACE(dc);
        putInputs("C", SemiTopInputs{.chamferDiameter = dc});
        calc();
        EXPECT_TRUE(prompts().empty());
        EXPECT_EQ(paths::SemiTopCalc::state().abortFlag, 0);
    }
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

// A helical gear of 30°: the chamfer's base helix (25.66°) leaned by the end mill's taper leaves
// a helix only for a taper below 90° less it. A taper of 60° computes, one of 70° is refused by
// its cell with nothing written.
TEST_F(SemiTopDomainsTest, AWideTaperOnAHelicalGearIsRefusedByItsCell) {
    sheet("wsHobGeneration").put("C8", CellValue::ofNumber(30));
    sheet("wsHobGeneration").put("C13", CellValue::ofNumber(50.19));
    SemiTopInputs in{.chamferDiameter = 49, .taperAngle = 60, .fluteLength = 1, .shankDiameter = 19};
    putInputs("C", in);
    calc();
    ASSERT_TRUE(prompts().empty());
    ASSERT_EQ(doneMark(), CellValue::ofText("済"));
    const Snapshot before = snapshot();

    in.taperAngle = 70;
    putInputs("C", in);
    calc();
    ASSERT_EQ(prompts().size(), 1u);
    const std::vector<std::string> lines = boxLines(prompts()[0]);
    ASSERT_EQ(lines.size(), 3u);
    const std::string first = kSheet + "のセルC26「70」は面取り歯形の基礎円筒のねじれ角「25.65";
    EXPECT_EQ(lines[0].substr(0, first.size()), first);
    EXPECT_EQ(lines[1].substr(0, std::string("セルC26には0以上64.34").size()), "セルC26には0以上64.34");
    EXPECT_EQ(lines[2], kStop);
    EXPECT_TRUE(snapshot() == before);
    EXPECT_TRUE(semitopSheetsProtected());
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

// Each refusal against the gear or another cell quotes its bound: that bound passes and the next
// shown digit is refused by its cell, on the demo's gear and on two gears whose base circle lies
// inside the root circle (standard hobs), spur and of helix angle −30°: the used length between the
// end mill's tip round and its flutes, the taper below 90° less the size of the chamfer's base
// helix angle (25.6589° for either hand of a 30° helix and a chamfer of 30°).
TEST_F(SemiTopDomainsTest, TheQuotedBoundPassesAndTheNextShownDigitIsRefused) {
    struct Gear {
        const char* name;
        double z, m;
    };
    const Gear gears[] = {{"the demo's gear", 20, 2}, {"module 3, 150 teeth", 150, 3}, {"module 8, 80 teeth", 80, 8}};
    struct Bound {
        const char* name;
        double helix;
        int row;  // of column C
        double held, refused;
        std::vector<std::string> box;
    };
    const std::string sheetCell = kSheet + "のセル";
    const std::string lengths = "セルC20には0.1316以上3以下の数値を入力してください。";
    const std::vector<Bound> bounds = {
        {"a used length on the tip round's height",
         0,
         20,
         0.1316,
         0.1315,
         {sheetCell + "C20「0.1315」は工具先端R（セルC24「0.2」）の高さ「0."
                      "1316」より小さく、工具の直線部が面取りに当たりません。",
          lengths, kStop}},
        {"a used length at the flutes' end",
         0,
         20,
         3,
         3.0001,
         {sheetCell + "C20「3.0001」は刃長（セルC27「3」）を超え、工具の使用長さが長すぎます。", lengths,
          "歯先面取の描画を中止します。"}},
        // a larger nose radius lifts the tip round above the used length: the end mill's cell is
        // named, the used length refused with its room
        {"a nose radius whose tip round passes the used length",
         0,
         24,
         1.5,
         2,
         {sheetCell +
              "C20「1」は工具先端R（セルC24「2」）の高さ「1.316」より小さく、工具の直線部が面取りに当たりません。",
          "セルC20には1.316以上3以下の数値を入力してください。", kStop}},
        {"a taper on a gear of the left hand",
         -30,
         26,
         64.341,
         64.3411,
         {sheetCell + "C26「64.3411」は面取り歯形の基礎円筒のねじれ角「25.6589」に対して大きすぎます。",
          "セルC26には0以上64.341以下の数値を入力してください。", kStop}},
    };
    for (const Gear& g : gears) {
        SCOPED_TRACE(g.name);
        for (const Bound& b : bounds) {
            SCOPED_TRACE(b.name);
            const double d = g.z * g.m / std::cos(b.helix * kPi / 180);
            auto& gear = sheet("wsHobGeneration");
            for (const auto& [a1, v] : std::initializer_list<std::pair<const char*, double>>{{"C5", g.z},
                                                                                             {"C6", g.m},
                                                                                             {"C8", b.helix},
                                                                                             {"C13", d + 2 * g.m},
                                                                                             {"C19", 1.25 * g.m},
                                                                                             {"C20", kPi * g.m / 2},
                                                                                             {"C21", 2.25 * g.m},
                                                                                             {"C22", 0.38 * g.m}})
                gear.put(a1, CellValue::ofNumber(v));
            SemiTopInputs in{.chamferDiameter = d + g.m};
            if (b.helix != 0) {
                in.fluteLength = 1;
                in.shankDiameter = 19;
            }
            sheet(kInput).unprotect();
            putInputs("C", in);
            sheet(kInput).put("C" + std::to_string(b.row), CellValue::ofNumber(b.refused));
            sheet(kInput).protect({});
            dialogs().shown.clear();
            calc();
            ASSERT_EQ(prompts().size(), 1u);
            EXPECT_EQ(boxLines(prompts()[0]), b.box);
            EXPECT_TRUE(semitopSheetsProtected());

            sheet(kInput).unprotect();
            sheet(kInput).put("C" + std::to_string(b.row), CellValue::ofNumber(b.held));
            sheet(kInput).protect({});
            dialogs().shown.clear();
            calc();
            EXPECT_TRUE(prompts().empty());
            EXPECT_EQ(doneMark(), CellValue::ofText("済"));
        }
    }
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

// The bounds a request quotes ("セルC20には2.99993以上2.999935以下の数値を入力してください。"),
// as texts; empty where the request has no such bound.
struct QuotedBounds {
    std::string low, high;
};
QuotedBounds quotedBounds(const std::string& request) {
    const std::string at = "には";
    const size_t from = request.find(at);
    if (from == std::string::npos) return {};
    std::string rest = request.substr(from + at.size());
    QuotedBounds out;
    for (const std::string word : {"以上", "より大きく"}) {
        const size_t end = rest.find(word);
        if (end == std::string::npos) continue;
        if (word == "以上") out.low = rest.substr(0, end);
        rest = rest.substr(end + word.size());
        break;
    }
    const size_t high = rest.find("以下");
    if (high != std::string::npos) out.high = rest.substr(0, high);
    return out;
}
// Every cell a request names with its quoted range: "セルC25には0.2801以上の数値を…" or
// "セルC29を2.464以上5.928以下の数値に、…またはセルC25を…の数値に変更してください。".
std::vector<std::pair<std::string, QuotedBounds>> quotedCells(const std::string& request) {
    std::vector<std::pair<std::string, QuotedBounds>> out;
    const std::string cellWord = "セル";
    for (size_t at = request.find(cellWord); at != std::string::npos; at = request.find(cellWord, at + 1)) {
        const size_t from = at + cellWord.size();
        size_t end = from;
        while (end < request.size() && (std::isalnum(static_cast<unsigned char>(request[end])) != 0)) ++end;
        const std::string a1 = request.substr(from, end - from);
        const size_t noun = request.find("の数値", end);
        std::string range = request.substr(end, noun - end);
        for (const std::string particle : {"には", "を"})
            if (range.starts_with(particle)) range = range.substr(particle.size());
        out.emplace_back(a1, quotedBounds("には" + range));
    }
    return out;
}
// The next shown digit beyond a quoted bound: one unit of its last decimal (of the fourth where it
// has fewer), outwards.
double beyond(const std::string& bound, double direction) {
    const size_t point = bound.find('.');
    const int decimals = std::max(4, point == std::string::npos ? 0 : static_cast<int>(bound.size() - point - 1));
    return std::strtod(bound.c_str(), nullptr) + direction * std::pow(10.0, -decimals);
}

// Each check of the end mill's cells against each other is refused by the cell that mends it, its
// domain narrowed by the others (the others named in the cause), or by the cells together where
// no value of one of them does; with the check's own words and closing line and nothing written.
// The bounds it quotes compute, the next shown digit beyond them is refused by the same cell.
TEST_F(SemiTopDomainsTest, EachEndMillCheckIsRefusedByTheCellThatMendsIt) {
    struct Case {
        const char* name;
        SemiTopInputs in;
        std::vector<std::string> box;
        int row = 0;  // the refused cell's row, where one cell mends it
    };
    const std::string cell = kSheet + "のセル";
    const std::string drawing = "描画を中止します。";
    const std::vector<Case> cases = {
        {"a tip diameter below the full round's",
         {.tipDiameter = 0.2},
         {cell + "C25「0.2」、C24「0.2」、C26「20」では刃先径が刃先フルR時より小さいです。",
          "セルC25を0.2801以上の数値に、セルC24を0より大きく0.1428以下の数値に、またはセルC26を36.8699以上44.0289以下"
          "の数値に変更してください。",
          drawing},
         25},
        // the tip round's height R (1 − sin θ) above the flutes: the nose radius C24 is refused
        {"a tip round higher than the flutes",
         {.usedLength = 3, .noseRadius = 5, .shankDiameter = 9},
         {cell + "C24「5」では刃長（セルC27「3」）が刃先Rに対して小さすぎます。",
          "セルC24には0より大きく4.5594以下の数値を入力してください。", drawing},
         24},
        {"a taper end above the tool length",
         {.toolLength = 6},
         {cell + "C29「6」、C22「6」、C24「0."
                 "2」、C25「0」、C26「20」、C27「3」、C28「30」では、刃長（セルC27「3」）と工具長"
                 "（セルC22「6」）に対して工具の刃丈方向に形状不整合の可能性が有ります。",
          "セルC29を2.464以上5.928以下の数値に、セルC22を6.0624以上の数値に、セルC24を0.2515以上1."
          "5198以下の数値に、セル"
          "C25を0.3521以上3.8161以下の数値に、セルC26を20.6322以上44.1814以下の数値に、セルC27を1以上2."
          "8313以下の数値に、"
          "またはセルC28を30.513以上90以下の数値に変更してください。",
          drawing},
         29},
        // the demo's end mill with flutes of 9: their top wider than the shank
        {"flutes whose top is wider than the shank",
         {.fluteLength = 9},
         {cell + "C29「6」、C26「20」、C27「9」、C28「30」では、刃長（セルC27「9」）と工具長（セルC22「50」）に対して工"
                 "具の刃丈"
                 "方向に形状不整合の可能性が有ります。",
          "セルC29を6.8316以上20以下の数値に、セルC26を0以上17.592以下の数値に、セルC27を1以上7."
          "8576以下の数値に、または"
          "セルC28を90以上90以下の数値に変更してください。",
          drawing},
         29},
        {"flutes longer than the tool",
         {.toolLength = 2},
         {cell + "C22「2」、C27「3」では、刃長（セルC27「3」）と工具長（セルC22「2」）に対して工具の刃丈方向に形状不整"
                 "合の可能性が有ります。",
          "セルC22、C27のいずれかを変更してください。", drawing}},
        // a shoulder too close to 0 to compute with is refused by the reader before any check
        {"a shoulder of 1e-320°",
         {.shoulderAngle = 1e-320},
         {cell + "C28「9.99988867182683E-321」は0に近すぎて計算できません。",
          "セルC28には0か、絶対値が0.000000001以上の0以上90以下の数値を入力してください。", kStop}},
        // a shoulder too flat for the shank's step over the flutes' top to end below the tool
        // length, at any shown shank: the shoulder angle is refused
        {"a shoulder of 1e-9°",
         {.shoulderAngle = 1e-9},
         {cell + "C28「1E-09」では、刃長（セルC27「3」）と工具長（セルC22「50」）に対して工具の刃丈方向に"
                 "形状不整合の可能性が有ります。",
          "セルC28には2.1544以上90以下の数値を入力してください。", drawing},
         28},
        {"a holder narrower than the shank",
         {.holderDiameter = 5.9},
         {cell + "C23「5.9」、C29「6」ではホルダ径がシャンク径（セルC29「6」）より小さいです。",
          "セルC23を6以上の数値に、またはセルC29を2.464以上5.9以下の数値に変更してください。", drawing},
         23},
        {"no shoulder on a shank wider than the flutes",
         {.shoulderAngle = 0},
         {cell + "C28「0」、C29「6」では肩角（ash）が 0 のため形状が成立しません。",
          "セルC28、C29のいずれかを変更してください。", drawing}},
    };
    // the gear every case is refused on
    const auto putCaseGear = [this] {
        putSampleGear();
        sheet("wsHobGeneration").put("C19", CellValue::ofNumber(2.5));
        sheet("wsHobGeneration").put("C20", CellValue::ofNumber(kPi));
        sheet("wsHobGeneration").put("C21", CellValue::ofNumber(4.5));
        sheet("wsHobGeneration").put("C22", CellValue::ofNumber(0.76));
    };
    calc();
    ASSERT_TRUE(prompts().empty());
    const Snapshot before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putInputs("C", c.in);
        dialogs().shown.clear();
        calc();
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(boxLines(prompts()[0]), c.box);
        EXPECT_TRUE(snapshot() == before);
        EXPECT_TRUE(semitopSheetsProtected());
        if (c.row == 0) continue;
        // every cell the request names: its quoted bounds compute, beyond them it is refused
        for (const auto& [a1, bounds] : quotedCells(c.box[1])) {
            SCOPED_TRACE(a1);
            std::vector<std::pair<std::string, double>> edges;
            if (!bounds.low.empty()) edges.emplace_back(bounds.low, -1.0);
            if (!bounds.high.empty()) edges.emplace_back(bounds.high, 1.0);
            for (const auto& [bound, direction] : edges) {
                SCOPED_TRACE(bound);
                putInputs("C", c.in);
                // a tip round as high as the flutes computes on a gear whose space it fits
                if (a1 == "C24")
                    putLargeGear();
                else
                    putCaseGear();
                sheet(kInput).put(a1, CellValue::ofNumber(std::strtod(bound.c_str(), nullptr)));
                dialogs().shown.clear();
                calc();
                EXPECT_TRUE(prompts().empty()) << (prompts().empty() ? "" : prompts()[0]);
                sheet(kInput).put(a1, CellValue::ofNumber(beyond(bound, direction)));
                calc();
                ASSERT_EQ(prompts().size(), 1u);
                EXPECT_NE(boxLines(prompts()[0])[0].find(a1 + "「"), std::string::npos) << prompts()[0];
            }
        }
        putCaseGear();
        putInputs("C", SemiTopInputs{});
        dialogs().shown.clear();
        calc();
        ASSERT_TRUE(prompts().empty());
    }
}

// A tip round's height and a flute length within a shown digit of each other: the used lengths
// between them are quoted with the digits they need, and computed (on the large gear, whose space
// the 9 mm tip round fits).
TEST_F(SemiTopDomainsTest, UsedLengthsBetweenATipRoundAndFlutesWithinAShownDigitCompute) {
    const double sinTaper = std::sin(20 * kPi / 180);
    const double noseRadius = 2.99993 / (1 - sinTaper);
    const double roundHeight = noseRadius - noseRadius * sinTaper;
    SemiTopInputs in{.usedLength = roundHeight + 2e-6,
                     .noseRadius = noseRadius,
                     .fluteLength = roundHeight + 5e-6,
                     .shankDiameter = 9};
    putInputs("C", in);
    putLargeGear();
    in.chamferDiameter = 210;
    calc();
    EXPECT_TRUE(prompts().empty()) << (prompts().empty() ? "" : prompts()[0]);
    EXPECT_EQ(doneMark(), CellValue::ofText("済"));

    in.usedLength = 2.9999;
    putInputs("C", in);
    dialogs().shown.clear();
    calc();
    ASSERT_EQ(prompts().size(), 1u);
    const std::vector<std::string> lines = boxLines(prompts()[0]);
    ASSERT_EQ(lines.size(), 3u);
    const QuotedBounds bounds = quotedBounds(lines[1]);
    ASSERT_FALSE(bounds.low.empty());
    ASSERT_FALSE(bounds.high.empty());
    EXPECT_LE(std::strtod(bounds.low.c_str(), nullptr), std::strtod(bounds.high.c_str(), nullptr));
    // the cause quotes the tip round's height as the request does, and names the nose radius
    EXPECT_NE(lines[0].find("工具先端R（セルC24「"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("の高さ「" + bounds.low + "」より小さく"), std::string::npos) << lines[0];
    for (const auto& [bound, direction] : {std::pair{bounds.low, -1.0}, std::pair{bounds.high, 1.0}}) {
        SCOPED_TRACE(bound);
        in.usedLength = std::strtod(bound.c_str(), nullptr);
        putInputs("C", in);
        dialogs().shown.clear();
        calc();
        EXPECT_TRUE(prompts().empty()) << (prompts().empty() ? "" : prompts()[0]);
        in.usedLength = beyond(bound, direction);
        putInputs("C", in);
        calc();
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(boxLines(prompts()[0])[1], lines[1]);
    }
}

// The first chamfer diameter a refusal quotes computes, and the next shown digit below it is
// refused with the same request: inside the base circle, on three gears of standard hobs whose
// base circle lies outside the root circle.
TEST_F(SemiTopDomainsTest, TheLeastChamferDiameterQuotedFirstComputes) {
    struct Gear {
        double z, m;
    };
    for (const Gear g : {Gear{20, 2}, Gear{12, 2}, Gear{16, 2.5}}) {
        SCOPED_TRACE(g.z);
        const double d = g.z * g.m;
        auto& gear = sheet("wsHobGeneration");
        for (const auto& [a1, v] : std::initializer_list<std::pair<const char*, double>>{{"C5", g.z},
                                                                                         {"C6", g.m},
                                                                                         {"C13", d + 2 * g.m},
                                                                                         {"C19", 1.25 * g.m},
                                                                                         {"C20", kPi * g.m / 2},
                                                                                         {"C21", 2.25 * g.m},
                                                                                         {"C22", 0.38 * g.m}})
            gear.put(a1, CellValue::ofNumber(v));
        const double root = d - 2.5 * g.m;
        const double base = d * std::cos(20 * kPi / 180);
        ASSERT_LT(root, base);
        SemiTopInputs in{.chamferDiameter = (root + base) / 2};
        putInputs("C", in);
        dialogs().shown.clear();
        calc();
        ASSERT_EQ(prompts().size(), 1u);
        const std::vector<std::string> lines = boxLines(prompts()[0]);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_NE(lines[0].find("は基礎円の内側にあり"), std::string::npos) << lines[0];
        const QuotedBounds bounds = quotedBounds(lines[1]);
        ASSERT_FALSE(bounds.low.empty()) << lines[1];
        in.chamferDiameter = std::strtod(bounds.low.c_str(), nullptr);
        putInputs("C", in);
        dialogs().shown.clear();
        calc();
        EXPECT_TRUE(prompts().empty()) << (prompts().empty() ? "" : prompts()[0]);
        in.chamferDiameter = beyond(bounds.low, -1.0);
        putInputs("C", in);
        calc();
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(boxLines(prompts()[0])[1], lines[1]);
    }
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

// A tip as wide as the largest number a cell takes puts the flutes' top beyond any shank the reader
// takes: no range of the shank is asked for (it would lie beyond what the reader refuses); the cells
// that set the flutes' width are named together with the shank, the typed tip diameter first.
TEST_F(SemiTopDomainsTest, AShankBeyondWhatACellTakesIsNotAskedFor) {
    putInputs("C", SemiTopInputs{.tipDiameter = 1e9});
    dialogs().shown.clear();
    calc();
    ASSERT_EQ(prompts().size(), 1u);
    const std::vector<std::string> lines = boxLines(prompts()[0]);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind(kSheet + "のセルC25「1000000000」、C24「0.2」、C26「20」、C27「3」、C29「6」では", 0), 0u)
        << lines[0];
    EXPECT_EQ(lines[1], "セルC25、C24、C26、C27、C29のいずれかを変更してください。");
    EXPECT_EQ(prompts()[0].find("以上"), std::string::npos);
}

}  // namespace
}  // namespace zel::test
