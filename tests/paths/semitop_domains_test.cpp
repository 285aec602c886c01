// What each input cell of the semitopping may hold: a value outside is refused by its cell in one
// box before anything is cleared or written (coordinate row, plot table, done mark as an earlier
// run left them), with the three sheets protected and screen updating and events on; the checks
// against the gear and the end mill too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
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

class SemiTopDomainsTest : public SemiTopTest {};

TEST_F(SemiTopDomainsTest, AValueOutsideItsCellIsRefusedByThatCellAndNothingIsWritten) {
    const std::string angle = "0より大きく90未満の数値";
    const std::vector<Outside> cases = {
        {"a profile shift that is no number", "C14", "x", "を数値として読めません。", "数値を入力してください。"},
        // the hob's root above the outside diameter
        {"a profile shift that lifts the root past the tip", "C14", "3", "では歯車が成り立ちません。歯底円直径",
         "歯車が成り立つ数値を入力してください。", true},
        outside("a negative stock", "C15", -0.1, "0以上の数値"),
        // with the stock left on, the root passes the tip
        {"a stock too large for the gear", "C15", "2", "では歯車が成り立ちません。",
         "歯車が成り立つ数値を入力してください。", true},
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
        {"a chamfer diameter inside the base circle", "C18", "20", "は基礎円の内側にあり、面取り上の点が求まりません。",
         "22.5527以上28以下の数値を入力してください。", false, 12},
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
