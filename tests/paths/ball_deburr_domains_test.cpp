// What each input cell of the ball deburring may hold: a value outside is refused by its cell in
// one box before anything is cleared or written (table, plot data, series, done mark as an
// earlier run left them); the checks against the ball and the gear too. And a large gear, whose
// fillet path starts where the offset profile lies beyond the first step's line, keeps its path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "core/convert.hpp"
#include "core/variant.hpp"
#include "paths/ball_deburr_fixture.hpp"
#include "support/build_kind.hpp"
#include "tests/paths/requested_ends.hpp"

namespace zel::test {
namespace {

const std::string kCrLf = "\r\n";
const std::string kSheet = "ボールエンドミルバリ取り";
const std::string kStop = "計算を中止します。";

// The box of a refused cell of wsChamferB: its value, the cause, the request, the stop line.
std::string refused(const std::string& cell, const std::string& value, const std::string& cause,
                    const std::string& request) {
    return kSheet + "のセル" + cell + "「" + value + "」" + cause + kCrLf + "セル" + cell + "には" + request + kCrLf +
           kStop;
}
// The same for a value outside the cell's stated domain.
std::string outside(const std::string& cell, const std::string& value, const std::string& noun) {
    return refused(cell, value, "は" + noun + "ではありません。", noun + "を入力してください。");
}

// The cells that each mend the fault alone, each with its value and its range (in the lever table's
// order): the cause, the request to change one of them to a value of its range, the stop line.
struct Mends {
    std::string cell, value, range;
};
// Every cell of the fault is named with its value (`named`, in the table's order), the ones that mend
// it alone asked for with their ranges.
std::string either(const std::vector<std::pair<std::string, std::string>>& named, const std::vector<Mends>& cells,
                   const std::string& cause) {
    std::string shown, request;
    for (const auto& [cell, value] : named) shown += (shown.empty() ? "" : "、") + cell + "「" + value + "」";
    for (size_t i = 0; i < cells.size(); ++i) {
        const std::string joint = i == 0 ? "" : i + 1 == cells.size() ? "、または" : "、";
        request += joint + "セル" + cells[i].cell + "を" + cells[i].range + "の数値に";
    }
    return kSheet + "のセル" + shown + cause + kCrLf + request + "変更してください。" + kCrLf + kStop;
}
// The fixture's offset, depth and ball of column C, with `changed` in place of their values, and the
// fillet start C4 after them where it is a cell of the fault.
std::vector<std::pair<std::string, std::string>> ball(
    std::initializer_list<std::pair<std::string, std::string>> changed, const std::string& fillet = "") {
    std::vector<std::pair<std::string, std::string>> cells = {{"C18", "0.1"}, {"C19", "0.5"}, {"C25", "1"}};
    for (const auto& [cell, value] : changed)
        for (auto& c : cells)
            if (c.first == cell) c.second = value;
    if (!fillet.empty()) cells.emplace_back("C4", fillet);
    return cells;
}
const std::string kTooDeep = "では切込み深さが工具先端Rの2倍を超えています。";
const std::string kOffBall = "ではボールが歯面に届きません。";
const std::string kPastEdge = "では端面でのボールの断面が歯の縁に届きません。";
const std::string kCentreIn = "では端面より下にあるボールの中心が歯に入ります。";
const std::string kEquatorDeep = "では端面より下でボールが歯面を削り過ぎます。";
const std::string kCutsTooth = "では工具経路の移動で工具が歯に";
const std::string kTurnsBack = "ではフィレット部の工具経路が歯面側へ戻り、その間の移動が歯に切り込みます。";

struct Outside {
    const char* name;
    std::string cell;  // of column C (or C4)
    CellValue value;
    std::string box;
};

class BallDeburrDomainsTest : public BallDeburrTest {
protected:
    // The fillet of the generated profile (V:W of wsHobGenerationData from row 4 to the first
    // u ≤ 0) mirrored onto the left flank: each point whose successor lies inside the fillet start
    // circle, then the last point and its foot on the centre line.
    std::vector<std::pair<double, double>> leftFillet(double filletDiameter) {
        std::vector<std::pair<double, double>> points;
        for (int64_t row = 4; row < 4 + 501; ++row) {
            CellValue u, v;
            sheet(kData).cell(row, 22, u);
            sheet(kData).cell(row, 23, v);
            if (u.kind != host::CellKind::Number || u.number <= 0) break;
            points.emplace_back(-u.number, v.number);
        }
        if (points.empty()) return points;
        points.emplace_back(0.0, points.back().second);
        std::vector<std::pair<double, double>> fillet;
        for (size_t j = 0; j + 1 < points.size(); ++j)
            if (2 * std::hypot(points[j + 1].first, points[j + 1].second) <= filletDiameter)
                fillet.push_back(points[j]);
        fillet.push_back(points.back());
        return fillet;
    }
    // The cells the request of a refusal asks to change, in its order (none for cells named together).
    static std::vector<std::string> askedCells(const std::string& box) {
        std::vector<std::string> cells;
        for (size_t at = box.find("セルC", box.find(kCrLf)); at != std::string::npos; at = box.find("セルC", at + 1)) {
            const size_t cell = at + std::string("セル").size();
            size_t end = cell + 1;
            while (end < box.size() && std::isdigit(static_cast<unsigned char>(box[end]))) ++end;
            if (box.compare(end, std::string("を").size(), "を") == 0 ||
                box.compare(end, std::string("には").size(), "には") == 0)
                cells.push_back(box.substr(cell, end - cell));
        }
        return cells;
    }
    // Each cell the refusal `box` asks to change (column C's rows, or C4), with the range it quotes
    // for it, the other cells as `reset` puts them: the box names the cell with its value, each
    // quoted end and three values between them (on the shown digits) compute, and the next shown
    // digit past each end is refused, naming that cell (or, with `byThatCell` false, the ends alone
    // tried, the next digit refused by whatever rule).
    void expectEachQuotedRangeHolds(const std::string& box, const std::function<void()>& reset,
                                    bool byThatCell = true) {
        const std::vector<std::string> cells = askedCells(box);
        for (const std::string& cell : cells) {
            SCOPED_TRACE(cell);
            EXPECT_TRUE(namesCell(box, cell)) << box;
            const Ends e = requestedEnds(box, cell);
            ASSERT_FALSE(e.low.empty() && e.high.empty()) << box;
            const int row = std::stoi(cell.substr(1));
            if (byThatCell && !e.low.empty() && !e.high.empty()) {
                const double low = std::stod(e.low), high = std::stod(e.high);
                for (const double f : {0.25, 0.5, 0.75}) {
                    const double inside = std::round((low + f * (high - low)) * 1e4) / 1e4;
                    if (!(inside > low && inside < high)) continue;
                    SCOPED_TRACE(inside);
                    reset();
                    put("C", row, CellValue::ofNumber(inside));
                    dialogs().shown.clear();
                    calc("L");
                    EXPECT_TRUE(prompts().empty()) << (prompts().empty() ? std::string() : prompts()[0]);
                }
            }
            for (const auto& [end, open, step] :
                 {std::tuple{e.low, e.lowOpen, -0.0001}, std::tuple{e.high, e.highOpen, 0.0001}}) {
                if (end.empty()) continue;
                SCOPED_TRACE(end);
                const double x = std::stod(end);
                reset();
                put("C", row, CellValue::ofNumber(open ? x - step : x));
                dialogs().shown.clear();
                calc("L");
                EXPECT_TRUE(prompts().empty()) << (prompts().empty() ? std::string() : prompts()[0]);
                put("C", row, CellValue::ofNumber(open ? x : x + step));
                dialogs().shown.clear();
                calc("L");
                ASSERT_EQ(prompts().size(), 1u);
                if (byThatCell) {
                    EXPECT_TRUE(namesCell(prompts()[0], cell)) << prompts()[0];
                }
            }
        }
        reset();
    }
    // The run of column C (its value in `row` just put, the others as `others`) computes, or is
    // refused by the judgement of its path's moves or fillet part: by the cells that each mend it
    // alone, each with the range whose ends compute and whose next shown digits are refused, or by
    // the offset, the depth, the ball and the fillet start together, where none does.
    void expectMendedByTheirRange(int row, double value, const BallInputs& others, double fillet) {
        const auto reset = [&] {
            putFillet(fillet);
            putInputs("C", others);
            put("C", row, CellValue::ofNumber(value));
        };
        reset();
        dialogs().shown.clear();
        calc("L");
        if (prompts().empty()) return;
        ASSERT_EQ(prompts().size(), 1u);
        const std::string box = prompts()[0];
        ASSERT_TRUE(box.find(kCutsTooth) != std::string::npos || box.find(kTurnsBack) != std::string::npos) << box;
        if (box.find("セルC18、C19、C25、C4のいずれかを変更してください。") != std::string::npos) return;
        ASSERT_FALSE(askedCells(box).empty()) << box;
        expectEachQuotedRangeHolds(box, reset, false);
    }
    // The distance from (y, x) to the profile turned by −θ (radians).
    static double distanceToProfile(const std::vector<std::pair<double, double>>& profile, double theta, double y,
                                    double x) {
        const double c = std::cos(-theta), s = std::sin(-theta);
        double best = INFINITY;
        for (size_t j = 0; j + 1 < profile.size(); ++j) {
            const double ua = profile[j].first * c - profile[j].second * s;
            const double va = profile[j].first * s + profile[j].second * c;
            const double ub = profile[j + 1].first * c - profile[j + 1].second * s;
            const double vb = profile[j + 1].first * s + profile[j + 1].second * c;
            const double du = ub - ua, dv = vb - va;
            const double len2 = du * du + dv * dv;
            double t = len2 > 0 ? ((y - ua) * du + (x - va) * dv) / len2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(y - (ua + t * du), x - (va + t * dv)));
        }
        return best;
    }
};

TEST_F(BallDeburrDomainsTest, AValueOutsideItsCellIsRefusedByThatCellAndNothingIsWritten) {
    // the fixture's ball: R 1, depth 0.5, so the section radius at the face is √0.75: the offset
    // may reach from 0 (the section's edge on the flank) to twice that (the section's far edge on
    // the tooth's edge)
    const std::string offsets = "0以上1.732以下";
    const std::vector<Outside> cases = {
        {"tilt of 90°", "C16", CellValue::ofNumber(90), outside("C16", "90", "-90より大きく90未満の数値")},
        {"tilt of -90°", "C16", CellValue::ofNumber(-90), outside("C16", "-90", "-90より大きく90未満の数値")},
        {"an offset that is no number", "C18", CellValue::ofText("abc"),
         refused("C18", "abc", "を数値として読めません。", "数値を入力してください。")},
        {"no cut", "C19", CellValue::ofNumber(0), outside("C19", "0", "正の数値")},
        {"a negative start diameter", "C20", CellValue::ofNumber(-1), outside("C20", "-1", "正の数値")},
        {"a pitch of 0", "C21", CellValue::ofNumber(0), outside("C21", "0", "正の数値")},
        {"a negative pitch", "C21", CellValue::ofNumber(-0.5), outside("C21", "-0.5", "正の数値")},
        {"an empty pitch", "C21", CellValue{},
         kSheet + "のセルC21が空欄です。" + kCrLf + "セルC21には正の数値を入力してください。" + kCrLf + kStop},
        {"a negative fillet start diameter", "C4", CellValue::ofNumber(-1), outside("C4", "-1", "正の数値")},
        // the end mill's rows
        {"tool length 0", "C23", CellValue::ofNumber(0), outside("C23", "0", "正の数値")},
        {"a negative holder", "C24", CellValue::ofNumber(-20), outside("C24", "-20", "正の数値")},
        {"a nose radius of -1", "C25", CellValue::ofNumber(-1), outside("C25", "-1", "正の数値")},
        {"a negative tip diameter", "C26", CellValue::ofNumber(-0.1), outside("C26", "-0.1", "0以上の数値")},
        {"taper of 90°", "C27", CellValue::ofNumber(90), outside("C27", "90", "0以上90未満の数値")},
        {"flutes of 0", "C28", CellValue::ofNumber(0), outside("C28", "0", "正の数値")},
        {"shoulder of 91°", "C29", CellValue::ofNumber(91), outside("C29", "91", "0以上90以下の数値")},
        {"a negative shank", "C30", CellValue::ofNumber(-4), outside("C30", "-4", "正の数値")},
        // against the ball and the gear
        // the depths quoted are those that hold with the offset 0.1: the section at the face reaching
        // the tooth's edge (2a ≥ 0.1) and, below the face, the equator within the chamfer tolerance
        // 0.1 of it (R − a ≤ 0.1: up to 1.4358), and whose path's moves hold (up to 1.4334: deeper,
        // the ball cuts the fillet too deep)
        // no ball the end mill's tip takes is as deep: the depth alone mends it (the ball named with it)
        {"deeper than the ball", "C19", CellValue::ofNumber(2.5),
         either({{"C19", "2.5"}, {"C25", "1"}}, {{"C19", "2.5", "0.0013以上1.4334以下"}}, kTooDeep)},
        {"the ball's section past the tooth's edge", "C18", CellValue::ofNumber(1.7321),
         either(ball({{"C18", "1.7321"}}),
                {{"C18", "1.7321", offsets}, {"C19", "0.5", "0.5001以上1以下"}, {"C25", "1", "1.0001以上2以下"}},
                kPastEdge)},
        {"the ball off the flank", "C18", CellValue::ofNumber(-0.1),
         either(ball({{"C18", "-0.1"}}), {{"C18", "-0.1", offsets}, {"C19", "0.5", "1.4359以上1.5984以下"}}, kOffBall)},
        // a depth of the ball's diameter puts the centre R below the face: the offset 0.1 then puts
        // it in the tooth; the offset and the depth each mend it alone, each named with its range
        {"a depth that puts the centre in the tooth", "C19", CellValue::ofNumber(2),
         either(ball({{"C19", "2"}}), {{"C18", "0.1", "-1以上-0.9012以下"}, {"C19", "2", "0.0013以上1.4334以下"}},
                kCentreIn)},
        // the equator 0.5 below the face cuts R − a + offset = 0.234 into the flank, against the
        // 0.1 the offset sets at the face: past the tolerance 0.1
        {"a depth whose equator cuts the flank too deep", "C19", CellValue::ofNumber(1.5),
         either(ball({{"C19", "1.5"}}, "38"),
                {{"C18", "0.1", "-0.1339以上-0.0352以下"},
                 {"C19", "1.5", "0.0013以上1.4334以下"},
                 {"C25", "1", "1.0544以上1.2841以下"}},
                kEquatorDeep)},
        {"a ball too small for the depth", "C25", CellValue::ofNumber(0.2),
         either({{"C19", "0.5"}, {"C25", "0.2"}},
                {{"C19", "0.5", "0.0064以上0.3726以下"}, {"C25", "0.2", "0.2845以上1.8805以下"}}, kTooDeep)},
        // a pitch closer to 0 than the calculations divide by: refused by the reader
        {"a pitch of 1e-320", "C21", CellValue::ofNumber(1e-320),
         "ボールエンドミルバリ取りのセルC21「9.99988867182683E-321」は0に近すぎて計算できません。" + kCrLf +
             "セルC21には絶対値が0.000000001以上の正の数値を入力してください。" + kCrLf + kStop},
        // the flank's roll length from 42 to 38 is 6.5783 mm: 200 steps need a pitch above 6.5783 / 201
        {"a pitch of 0.0002", "C21", CellValue::ofNumber(0.0002),
         refused("C21", "0.0002", "は小さすぎて、経路の座標数が200を超えます。",
                 "0.0328以上の数値を入力してください。")},
        // 201 flank steps, and far more than a 16-bit count holds
        {"201 flank steps", "C21", CellValue::ofNumber((roll(42) - roll(38)) / 201.5),
         refused("C21", "0.0326473194409417", "は小さすぎて、経路の座標数が200を超えます。",
                 "0.0328以上の数値を入力してください。")},
        {"a tiny pitch", "C21", CellValue::ofNumber(1e-6),
         refused("C21", "1E-06", "は小さすぎて、経路の座標数が200を超えます。",
                 "0.0328以上の数値を入力してください。")},
        // the whole flank taken as the fillet: the generated profile leaves no fillet path there;
        // the diameters that have one run from the base circle to 39.8113
        {"a fillet start on the start diameter", "C4", CellValue::ofNumber(42),
         either(ball({}, "42"), {{"C4", "42", "37.5878以上39.8113以下"}},
                "ではフィレット部の工具経路が求まりません。")},
        // the starts quoted run from the least that the fillet start 38 takes: 37.999, within 0.001
        // of it
        {"a start beyond the tip", "C20", CellValue::ofNumber(44.5),
         refused("C20", "44.5", "は外径「44」を超えています。", "37.999以上44以下の数値を入力してください。")},
    };
    calc("L");
    ASSERT_TRUE(prompts().empty());
    for (const Outside& c : cases) {
        SCOPED_TRACE(c.name);
        putFillet(kFilletDiameter);
        putInputs("C", BallInputs{});
        dialogs().shown.clear();
        const Snapshot before = snapshot();

        sheet(kInput).put(c.cell, c.value);
        calc("L");
        EXPECT_EQ(prompts(), std::vector<std::string>{c.box});
        EXPECT_TRUE(snapshot() == before);
        EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
        // where several cells each mend it, each quoted end computes and the next shown digit is
        // refused by that cell
        if (askedCells(c.box).size() > 1)
            expectEachQuotedRangeHolds(c.box, [&] {
                putFillet(kFilletDiameter);
                putInputs("C", BallInputs{});
                sheet(kInput).put(c.cell, c.value);
            });
    }
}

// The bounds themselves belong to the domains: a cut of exactly the ball's diameter, an offset
// of 0 (the section just touching the flank edge), a start on the outside diameter; below the
// ball's centre (depth above R) the ball reaches R sideways, so an offset down to a − R is taken.
TEST_F(BallDeburrDomainsTest, TheBoundsOfTheChecksAgainstTheBallAndTheGearAreAccepted) {
    struct Accepted {
        const char* name;
        BallInputs in;
    };
    const std::vector<Accepted> cases = {
        {"offset 0", BallInputs{.offset = 0}},
        {"start on the outside diameter", BallInputs{.startDiameter = 44}},
        {"depth 1.5, offset a - R as shown", BallInputs{.offset = -0.1339, .depth = 1.5}},
        {"depth 2R, offset -R", BallInputs{.offset = -1, .depth = 2}},
        // the ball's centre above the end face, over the tooth: the section still takes the edge
        {"offset 0.9 beyond the section radius", BallInputs{.offset = 0.9}},
        {"a ball of R 0.5 at the depth 0.5", BallInputs{.noseRadius = 0.5}},
        // the ball's centre on the face: its equator is the section at the face, which the offset
        // sets, up to the section's diameter (an offset beyond R puts the centre over the tooth)
        {"depth R", BallInputs{.depth = 1}},
        {"depth R, offset 1.5", BallInputs{.offset = 1.5, .depth = 1}},
        {"depth R, offset 2", BallInputs{.offset = 2, .depth = 1}},
        {"a ball of R 1.5", BallInputs{.noseRadius = 1.5}},
        // below the face the equator cuts R − a = 0.0641 past the section's 0.1
        {"depth 1.35", BallInputs{.depth = 1.35}},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.name);
        putInputs("C", c.in);
        dialogs().shown.clear();
        clear("L");
        calc("L");
        EXPECT_TRUE(prompts().empty());
        EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
        EXPECT_GT(lastFilled(kCoord, 2), 8);
    }
    // the largest fillet start diameter with a fillet path, as its refusal quotes it
    putInputs("C", BallInputs{});
    putFillet(39.8113);
    dialogs().shown.clear();
    calc("L");
    EXPECT_TRUE(prompts().empty());
    putFillet(39.8114);
    calc("L");
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].find("セルC4を37.5878以上39.8113以下"), std::string::npos);
    // and the least, on the base circle (37.5877 lies inside it, which the reader refuses first)
    putFillet(37.5878);
    dialogs().shown.clear();
    calc("L");
    EXPECT_TRUE(prompts().empty()) << (prompts().empty() ? "" : prompts()[0]);
    putFillet(37.5877);
    dialogs().shown.clear();
    calc("L");
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].find("セルC4「37.5877」は基礎円径「37.5877048314363」より小さく"), std::string::npos);
    EXPECT_NE(prompts()[0].find("セルC4には37.5878以上の数値を入力してください。"), std::string::npos);
    // the base circle's own diameter, between the shown digits, with the start on it: computes, as
    // the value the shown 37.5878 rounds (the start's refusal takes it as it stands)
    for (const char* cell : {"C4", "C20"}) sheet(kInput).put(cell, CellValue::ofNumber(37.587705));
    dialogs().shown.clear();
    calc("L");
    EXPECT_TRUE(prompts().empty()) << (prompts().empty() ? "" : prompts()[0]);
    put("C", 20, CellValue::ofNumber(42));
    putFillet(kFilletDiameter);
    putInputs("C", BallInputs{.offset = -0.134, .depth = 1.5});
    dialogs().shown.clear();
    calc("L");
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].find("ではボールが歯面に届きません。"), std::string::npos);
}

// A spur gear of 300 teeth cut by an ISO 53 hob (addendum 1.25 m, tooth thickness π m / 2, whole
// depth 2.25 m, tip radius 0.38 m), deburred by the R 1 ball with a fillet start 1 mm above the
// root, below the top of the fillet the hob cuts: with the offset 0.1 the flank part runs into the
// fillet, and the offset is refused with the offsets whose path holds; with the offset 1.5 (the
// ball's centre over the tooth above the end face) the path computes down to the centre line,
// without a jump.
TEST_F(BallDeburrDomainsTest, ALargeGearKeepsItsBallDeburringOrRefusesItsOffset) {
    struct Refused {
        double m, offset;
        std::string box;
    };
    const Refused refusals[] = {
        {6, 0.1,
         either(ball({}, "1786"), {{"C18", "0.1", "0.989以上1.732以下"}, {"C4", "1786", "1787.1394以上1806.001以下"}},
                kCutsTooth + "0.479mm切り込みます（許容0.2mm）。")},
        {5, 0.1,
         either(ball({}, "1488.5"),
                {{"C18", "0.1", "0.9175以上1.732以下"}, {"C4", "1488.5", "1489.2325以上1505.001以下"}},
                kCutsTooth + "0.388mm切り込みます（許容0.2mm）。")},
    };
    for (const double m : {6.0, 5.0}) {
        SCOPED_TRACE(m);
        const double z = 300;
        generateIsoGear(z, m);
        ASSERT_TRUE(prompts().empty());
        const double root = z * m - 2.5 * m;
        putFillet(root + 1);
        // the ball's centre in the space (offset 0.1), and over the tooth above the end face
        // (offset 1.5, beyond the section radius √0.75)
        for (const double offset : {0.1, 1.5}) {
            SCOPED_TRACE(offset);
            BallInputs in;
            in.offset = offset;
            in.startDiameter = z * m + m;
            putInputs("C", in);
            putInputs("D", in);
            sheet(kInput).select();
            dialogs().shown.clear();
            const auto refusal = std::find_if(std::begin(refusals), std::end(refusals),
                                              [&](const Refused& r) { return r.m == m && r.offset == offset; });
            if (refusal != std::end(refusals)) {
                calc("L");
                EXPECT_EQ(prompts(), std::vector<std::string>{refusal->box});
                continue;
            }
            calc("L");
            calc("R");
            EXPECT_TRUE(prompts().empty());
            EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
            EXPECT_EQ(get("wsMakeProgram", "H12"), CellValue::ofText("済"));
            // the left path: no move longer than three steps of the pitch 0.5 in the gear's plane,
            // and the last row on the centre line
            const int64_t last = lastFilled(kCoord, 2);
            ASSERT_GT(last, 8);
            const auto plane = [&](int64_t row) {
                const double c = coord(row, 2) * core::PI / 180.0, y = coord(row, 3), x = coord(row, 4);
                return std::pair{y * std::cos(c) - x * std::sin(c), y * std::sin(c) + x * std::cos(c)};
            };
            for (int64_t row = 9; row <= last; ++row) {
                const auto [x0, y0] = plane(row - 1);
                const auto [x1, y1] = plane(row);
                EXPECT_LE(std::hypot(x1 - x0, y1 - y0), 1.5) << "row " << row;
            }
            EXPECT_NEAR(plane(last).first, 0.0, 1e-9);
        }
    }
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

// Each refusal against the gear or another cell quotes its bound: that bound passes and the next
// shown digit is refused, in the box that quotes it, on the demo's gear and on two gears whose base
// circle lies inside the root circle (standard hobs, the R 1 ball).
TEST_F(BallDeburrDomainsTest, TheQuotedBoundPassesAndTheNextShownDigitIsRefused) {
    struct Gear {
        const char* name;
        double z, m;
    };
    const Gear gears[] = {{"the demo's gear", 20, 2}, {"module 3, 150 teeth", 150, 3}, {"module 8, 80 teeth", 80, 8}};
    struct Bound {
        const char* name;
        int row;  // of column C
        double held, refused;
        BallInputs others;
        // The box; empty for a refusal by the cells that each mend it alone, whose box names the cell
        // typed and asks for `asked` on the demo's gear, each with a range that holds.
        std::string box;
        // A held run that would write the plot sheet's whole rows: held where the profile the
        // fillet follows is found stale, the check after it.
        bool heldUpToTheProfile = false;
        std::vector<std::string> asked = {};
    };
    const auto text = [](double x) { return core::toText(core::Variant(x)); };
    for (const Gear& g : gears) {
        SCOPED_TRACE(g.name);
        const double z = g.z, m = g.m;
        const double da = (z + 2) * m, root = z * m - 2.5 * m;
        const double fillet = z == 20 ? kFilletDiameter : root + 1;
        if (z != 20) {
            generateIsoGear(z, m);
            ASSERT_TRUE(prompts().empty());
            putFillet(fillet);
        }
        const BallInputs base{.startDiameter = da - m};
        BallInputs deep = base, below = base, shallower = base, onFillet = base;
        deep.offset = -0.95;
        below.depth = 1.5;
        shallower.depth = 1.4;
        onFillet.startDiameter = fillet;
        // the path of one flank point and Int(sF / pitch) + 8 fillet rows, in the 11688 rows whose
        // end-mill outlines (76 points and a blank each) the plot sheet's rows 7 to 900000 hold
        const double rb = z * m * std::cos(20.0 * core::PI / 180.0) / 2.0;
        const double sF = std::sqrt(fillet * fillet / 4 - rb * rb);
        const double leastPitch = std::ceil(sF / (11688 - 1 - 7) * 1e4) / 1e4;
        const std::string ds = text(da);
        // the least start: one within 0.001 of the fillet start diameter is taken as it, to the
        // last bit of the difference
        double leastStart = std::round((fillet - 0.001) * 1e4) / 1e4;
        if (!(std::fabs(leastStart - fillet) <= 0.001)) leastStart += 0.0001;
        const std::string starts = text(leastStart) + "以上" + ds + "以下の数値を入力してください。";
        const bool demo = z == 20;
        // on the demo's gear the depths whose path holds with the offset 0.1; on module 3 the fillet
        // start 1 mm above the root lies below the generated fillet's top, and only shallow depths
        // keep the flank part off it
        const double depthEdge = demo ? 1.4334 : z == 150 ? 0.2677 : 1.4358;
        std::vector<Bound> bounds = {
            {"start on the outside diameter", 20, da, da + 0.0001, base,
             refused("C20", text(da + 0.0001), "は外径「" + ds + "」を超えています。", starts)},
            // the start named first with the starts that compute, then the fillet start with the
            // diameters from the base circle's up to the largest the reader takes with the start
            {"start on the least diameter the fillet start takes", 20, leastStart, leastStart - 0.0001, base,
             "歯先側加工開始径はフィレット発生径以上の値を入力してください。" + kCrLf + kSheet + "のセルC20「" +
                 text(leastStart - 0.0001) + "」、C4「" + text(fillet) +
                 "」では、歯先側加工開始径がフィレット発生径より小さくなっています。" + kCrLf + "セルC20を" +
                 text(leastStart) + "以上" + ds + "以下の数値に、またはセルC4を" +
                 text(std::ceil(z * m * std::cos(20.0 * core::PI / 180.0) * 1e4) / 1e4) + "以上" +
                 text(std::round((fillet - 0.0001) * 1e4) / 1e4) + "以下の数値に変更してください。" + kCrLf + kStop},
            // the depth and the ball each mend it alone
            {"a depth of the ball's diameter", 19, 2, 2.0001, deep, "", false, {"C19", "C25"}},
            // on the demo's gear the path of a depth up to 1.4358 passes the equator's rule, but
            // past 1.4163 its moves cut the fillet more than 0.1 deeper than the offset: the depth
            // the rule refuses quotes the depths whose path holds, with the offset and the ball that
            // mend it; on the larger gears no depth holds with the offset 0.1, and the rule's own
            // edge is quoted
            {"the equator below the face within the tolerance",
             19,
             depthEdge,
             1.4359,
             base,
             "",
             false,
             {"C18", "C19", "C25"}},
            // one shown digit below the depths that hold: the depth typed is named with them, and the
            // offset and the ball that mend it alone
            {"the section at the face reaching the edge", 19, 0.0013, 0.0012, base, "", false, {"C18", "C19", "C25"}},
            {"the section's far edge on the tooth's edge", 18, 1.732, 1.7321, base, "", false, {"C18", "C19", "C25"}},
            {"the section's edge on the flank", 18, 0, -0.0001, base, "", false, {"C18", "C19", "C25"}},
            // at the depth 1.5 the equator reaches R − a = 0.134 deeper than the section at the
            // face: past the tolerance 0.1 unless the offset keeps the section off the edge
            {"below the face, the ball reaching the flank",
             18,
             -0.1339,
             -0.134,
             below,
             "",
             false,
             {"C18", "C19", "C25"}},
            {"below the face, the equator within the tolerance",
             18,
             demo ? -0.0352 : -0.034,
             -0.0339,
             below,
             "",
             false,
             {"C18", "C19", "C25"}},
            {"below the face, the centre off the tooth",
             18,
             0.9165,
             0.9166,
             shallower,
             "",
             false,
             {"C18", "C19", "C25"}},
            {"the least pitch whose path the charts hold", 21, leastPitch, leastPitch - 0.0001, onFillet,
             refused("C21", text(leastPitch - 0.0001), "では工具経路の点の数が11688を超えます。",
                     text(leastPitch) + "以上の数値を入力してください。"),
             true},
        };
        if (demo) {
            // the next shown digit past the edges whose path holds: refused by the moves, with the
            // offset, the depth, the ball and the fillet start that each mend them
            bounds.push_back(
                {"the depth whose path holds", 19, 1.4334, 1.4335, base, "", false, {"C18", "C19", "C25", "C4"}});
            bounds.push_back({"below the face, the offset whose path holds",
                              18,
                              -0.0352,
                              -0.0351,
                              below,
                              "",
                              false,
                              {"C18", "C19", "C25", "C4"}});
        }
        sheet(kInput).select();
        for (const Bound& b : bounds) {
            SCOPED_TRACE(b.name);
            putInputs("C", b.others);
            put("C", b.row, CellValue::ofNumber(b.refused));
            dialogs().shown.clear();
            calc("L");
            if (b.box.empty()) {
                // by the cells that each mend it, each range holding: on the demo's gear the one
                // typed among them (on the larger gears no value of the typed cell may mend it
                // alone, and the others that do are named)
                ASSERT_EQ(prompts().size(), 1u);
                const std::string box = prompts()[0];
                EXPECT_TRUE(namesCell(box, "C" + std::to_string(b.row)) || (!demo && !askedCells(box).empty())) << box;
                if (demo) {
                    EXPECT_EQ(askedCells(box), b.asked) << box;
                    expectEachQuotedRangeHolds(box, [&] {
                        putFillet(fillet);
                        putInputs("C", b.others);
                        put("C", b.row, CellValue::ofNumber(b.refused));
                    });
                }
            } else {
                EXPECT_EQ(prompts(), std::vector<std::string>{b.box});
            }
            put("C", b.row, CellValue::ofNumber(b.held));
            if (b.heldUpToTheProfile) {
                const CellValue tipRadius = gearCell("C22");
                putNumbers({{"C22", 0.3 * m}});
                dialogs().shown.clear();
                calc("L");
                ASSERT_EQ(prompts().size(), 1u);
                const std::string stale = "ホブ創成図の歯形が現在の歯車・ホブ諸元で計算されていません。";
                EXPECT_EQ(prompts()[0].substr(0, stale.size()), stale);
                sheet(kGear).put("C22", tipRadius);
                continue;
            }
            dialogs().shown.clear();
            clear("L");
            calc("L");
            // the bound computes; on the larger gears, where the offset 0.1 leaves no path that
            // holds, the path is refused by the cells that mend it, with their real range
            if (!demo) {
                expectMendedByTheirRange(b.row, b.held, b.others, fillet);
                continue;
            }
            EXPECT_TRUE(prompts().empty()) << (prompts().empty() ? std::string() : prompts()[0]);
            EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
        }
    }
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

// The fillet's rows count Int(sF / pitch) + 8: a pitch at the least value that fits them, or within
// 2e-8 mm below it, is refused by C21 with the least shown pitch that fits, not passed on to a
// path that the plot sheet cannot hold.
TEST_F(BallDeburrDomainsTest, AFilletPitchJustBelowItsLeastValueIsRefusedByItsCell) {
    // one flank point (the start on the fillet start diameter), so the fillet may take 11688 − 1 rows
    const double least = roll(kFilletDiameter) / (11688 - 1 - 7);
    const std::string quoted = core::toText(core::Variant(std::ceil(least * 1e4) / 1e4));
    for (const double pitch : {least, least - 1e-8, least - 2e-8}) {
        SCOPED_TRACE(pitch);
        putInputs("C", BallInputs{.startDiameter = kFilletDiameter, .pitch = pitch});
        dialogs().shown.clear();
        calc("L");
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_NE(prompts()[0].find("では工具経路の点の数が11688を超えます。"), std::string::npos) << prompts()[0];
        EXPECT_NE(prompts()[0].find("セルC21には" + quoted + "以上の数値を入力してください。"), std::string::npos)
            << prompts()[0];
    }
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

// Module 6 with 320 teeth (ISO 53 hob) and the demo's ball deburring scaled by three (R 3, depth
// 1.5, pitch 1.5, fillet start 9 mm above the root), and module 3 with 150 teeth (R 1, offset 1.732
// beyond the section radius √0.75): the eased steps of the fillet part turn back up the flank, or
// ride round the fillet's top into the flank above it; the fillet part follows the offset fillet
// instead, and the offsets that were refused compute.
TEST_F(BallDeburrDomainsTest, AnOffsetWhoseEasedStepsTurnBackFollowsTheOffsetFillet) {
    BallInputs in = putLargeGear();
    for (const double offset : {2.0, 1.9176, 1.9175}) {
        SCOPED_TRACE(offset);
        in.offset = offset;
        putInputs("C", in);
        dialogs().shown.clear();
        calc("L");
        EXPECT_TRUE(prompts().empty()) << (prompts().empty() ? "" : prompts()[0]);
        EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
    }
    generateIsoGear(150, 3);
    putFillet(150 * 3 - 2.5 * 3 + 1);
    putInputs("C", BallInputs{.offset = 1.732, .startDiameter = 152 * 3 - 3});
    dialogs().shown.clear();
    calc("L");
    EXPECT_TRUE(prompts().empty()) << (prompts().empty() ? "" : prompts()[0]);
}

}  // namespace
}  // namespace zel::test
namespace zel::test {
namespace {

// On module 3 with 150 teeth (R 1 ball, offset 0.1, depth 0.5, start 453) a fillet start 1 mm above
// the root lies below the top of the fillet the hob cuts, and the ball cuts it from the flank part:
// the offset, the depth, the ball and the fillet start are each named with the values of it that
// mend it alone, in one refusal, so that whichever was typed is named; one 0.5 mm above the root
// leaves no ball that mends it alone, and the three others are asked for (the ball named all the same). Each quoted end computes and the
// next shown digit is refused.
TEST_F(BallDeburrDomainsTest, EveryCellThatMendsTheFilletStartAloneIsNamedWithItsRange) {
    generateIsoGear(150, 3);
    const BallInputs in{.startDiameter = 453};
    struct Case {
        const char* name;
        double fillet;
        std::string box;
        // the quoted ranges: cell row (4: C4), low end, high end
        std::vector<std::tuple<int, double, double>> ranges;
    };
    const Case cases[] = {
        {"the fillet start 1 mm above the root",
         443.5,
         either(ball({}, "443.5"),
                {{"C18", "0.1", "0.285以上1.732以下"},
                 {"C19", "0.5", "0.0013以上0.2677以下"},
                 {"C25", "1", "0.3566以上0.7138以下"},
                 {"C4", "443.5", "443.596以上453.001以下"}},
                kCutsTooth + "0.23mm切り込みます（許容0.2mm）。"),
         {{4, 443.596, 453.001}, {19, 0.0013, 0.2677}, {18, 0.285, 1.732}, {25, 0.3566, 0.7138}}},
        {"the fillet start 0.5 mm above the root",
         443,
         either(ball({}, "443"),
                {{"C18", "0.1", "0.8024以上1.732以下"},
                 {"C19", "0.5", "0.0013以上0.0134以下"},
                 {"C4", "443", "443.596以上453.001以下"}},
                kCutsTooth + "0.423mm切り込みます（許容0.2mm）。"),
         {{4, 443.596, 453.001}, {19, 0.0013, 0.0134}, {18, 0.8024, 1.732}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putInputs("C", in);
        putFillet(c.fillet);
        dialogs().shown.clear();
        calc("L");
        EXPECT_EQ(prompts(), std::vector<std::string>{c.box});
        for (const auto& [row, low, high] : c.ranges) {
            for (const auto& [edge, beyond] : {std::pair{low, low - 0.0001}, std::pair{high, high + 0.0001}}) {
                SCOPED_TRACE("row " + std::to_string(row) + " at " + core::toText(core::Variant(edge)));
                putInputs("C", in);
                putFillet(c.fillet);
                // (row 4 of column C is the fillet start C4)
                for (const double value : {edge, beyond}) {
                    put("C", row, CellValue::ofNumber(value));
                    dialogs().shown.clear();
                    calc("L");
                    if (value == edge) {
                        EXPECT_TRUE(prompts().empty()) << (prompts().empty() ? std::string() : prompts()[0]);
                    }
                }
                EXPECT_EQ(prompts().size(), 1u);
            }
        }
    }
}

}  // namespace
}  // namespace zel::test
namespace zel::test {
namespace {

// A start below the fillet start names the start C20 and, where it mends the start alone, the fillet
// start C4, each with its range, under the check's own words; a fillet start above every start
// names C4 alone, a start inside the base circle C20 alone. Each quoted end computes and the next
// shown digit past it is refused, on the demo's gear.
TEST_F(BallDeburrDomainsTest, AStartBelowTheFilletStartNamesTheCellsThatMendItWithRangesThatCompute) {
    struct Case {
        double fillet, start;
        std::vector<std::string> named;  // the cells the request names, in its order
    };
    const Case cases[] = {
        {38, 37.5, {"C20"}},          // C4 cannot go below the base circle's 37.5878
        {37.7, 37.6, {"C20", "C4"}},  // either mends it
        {39, 38.5, {"C20", "C4"}},    //
        {50, 42, {"C4"}},             // no start lies within the outside diameter 44
        {44.5, 44, {"C4"}},           // the start on the outside diameter
        {50, 30, {}},                 // neither mends it alone: both named together
        {1e9, 1e9 - 1, {}},           // (at the reader's edge)
    };
    const std::string heading = "歯先側加工開始径はフィレット発生径以上の値を入力してください。" + kCrLf;
    const auto text = [](double x) { return core::toText(core::Variant(x)); };
    sheet(kInput).select();
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.fillet) + " / " + text(c.start));
        const auto putCase = [&] {
            putInputs("C", BallInputs{.startDiameter = c.start});
            putFillet(c.fillet);
        };
        putCase();
        dialogs().shown.clear();
        calc("L");
        ASSERT_EQ(prompts().size(), 1u);
        const std::string box = prompts()[0];
        ASSERT_EQ(box.rfind(heading + kSheet + "のセル", 0), 0u) << box;
        // the ranges the request quotes, in its order
        std::vector<std::tuple<std::string, double, double>> ranges;
        for (size_t at = box.find("セルC", heading.size()); at != std::string::npos; at = box.find("セルC", at + 1)) {
            const size_t cell = at + std::string("セル").size();
            size_t end = cell + 1;
            while (end < box.size() && std::isdigit(static_cast<unsigned char>(box[end]))) ++end;
            for (const std::string verb : {"を", "には"}) {
                if (box.compare(end, verb.size(), verb) != 0) continue;
                const size_t from = end + verb.size(), low = box.find("以上", from), high = box.find("以下", low);
                if (low == std::string::npos || high == std::string::npos) continue;
                const size_t highFrom = low + std::string("以上").size();
                ranges.emplace_back(box.substr(cell, end - cell), std::stod(box.substr(from, low - from)),
                                    std::stod(box.substr(highFrom, high - highFrom)));
            }
        }
        std::vector<std::string> named;
        for (const auto& r : ranges) named.push_back(std::get<0>(r));
        ASSERT_EQ(named, c.named) << box;
        if (named.empty()) {
            EXPECT_NE(box.find("セルC20、C4のいずれかを変更してください。"), std::string::npos) << box;
        }
        for (const auto& [cell, low, high] : ranges) {
            const int row = cell == "C4" ? 4 : 20;
            for (const auto& [end, beyond] : {std::pair{low, low - 0.0001}, std::pair{high, high + 0.0001}}) {
                SCOPED_TRACE(cell + " " + text(end));
                putCase();
                put("C", row, CellValue::ofNumber(end));
                dialogs().shown.clear();
                calc("L");
                EXPECT_TRUE(prompts().empty()) << prompts()[0];
                put("C", row, CellValue::ofNumber(beyond));
                dialogs().shown.clear();
                calc("L");
                EXPECT_EQ(prompts().size(), 1u);
            }
        }
    }
}

}  // namespace
}  // namespace zel::test
namespace zel::test {
namespace {

// The start and the fillet start together on the base circle's shown digits: 37.587705 lies outside
// the circle (37.5877048...) and computes; 37.5877 lies inside it, and both cells are named with the
// base circle they cross, each with what it must hold.
TEST_F(BallDeburrDomainsTest, TheStartAndTheFilletStartOnTheBaseCircleComputeOrNameTheCircle) {
    sheet(kInput).select();
    putInputs("C", BallInputs{.startDiameter = 37.587705});
    putFillet(37.587705);
    clear("L");
    calc("L");
    EXPECT_TRUE(prompts().empty()) << prompts()[0];
    EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
    putInputs("C", BallInputs{.startDiameter = 37.5877});
    putFillet(37.5877);
    dialogs().shown.clear();
    calc("L");
    EXPECT_EQ(prompts(), std::vector<std::string>{
                             "歯先側加工開始径は基礎円径より大きな値を入力してください。" + kCrLf + kSheet +
                             "のセルC20「37.5877」、C4「37.5877」は基礎円径「37.5877048314363」より小さくなっています。"
                             "セルC20は37.5878以上44以下の数値、セルC4は37.5878以上の数値で、セルC20以下です。" +
                             kCrLf + "セルC20、C4のいずれかを変更してください。" + kCrLf + kStop});
}

}  // namespace
}  // namespace zel::test
namespace zel::test {
namespace {

// Every lever is searched before the refusal names those that mend it: a refusal that names several
// cells takes no longer than any other, on the demo's gear and on module 3 with 150 and with 300
// teeth (the R 1 ball, offset 0.1, depth 0.5, the fillet start 1 mm above the root); the least
// thread time of three runs each.
TEST_F(BallDeburrDomainsTest, ARefusalThatNamesSeveralCellsIsTimely) {
    struct Case {
        const char* name;
        double z, m;
        BallInputs in;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"the demo's gear, the depth 1.4335", 20, 2, BallInputs{.depth = 1.4335}, {"C18", "C19", "C25", "C4"}},
        {"the demo's gear, the offset 1.7321", 20, 2, BallInputs{.offset = 1.7321}, {"C18", "C19", "C25"}},
        {"module 3, 150 teeth", 150, 3, BallInputs{.startDiameter = 453}, {"C18", "C19", "C25", "C4"}},
        {"module 3, 300 teeth", 300, 3, BallInputs{.startDiameter = 903}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.z != 20) {
            generateIsoGear(c.z, c.m);
            ASSERT_TRUE(prompts().empty());
            putFillet(c.z * c.m - 2.5 * c.m + 1);
        }
        putInputs("C", c.in);
        sheet(kInput).select();
        auto took = std::chrono::nanoseconds::max();
        for (int32_t k = 0; k < 3; ++k) {
            dialogs().shown.clear();
            const auto start = threadTime();
            calc("L");
            took = std::min(took, threadTime() - start);
            ASSERT_EQ(prompts().size(), 1u);
        }
        if (!c.asked.empty()) {
            EXPECT_EQ(askedCells(prompts()[0]), c.asked) << prompts()[0];
        } else {
            EXPECT_GT(askedCells(prompts()[0]).size(), 1u) << prompts()[0];
        }
        EXPECT_LT(took, refusalTimeBound()) << std::chrono::duration<double>(took).count() << " s";
    }
}

}  // namespace
}  // namespace zel::test
namespace zel::test {
namespace {

// A start below the fillet start with a depth past the ball's diameter: refused by the start's check
// in its words, the ranges searched without a path that the ball cannot lay (no run-time error).
TEST_F(BallDeburrDomainsTest, AStartBelowTheFilletStartWithTooDeepABallIsRefusedInWords) {
    for (const double z : {20.0, 150.0}) {
        SCOPED_TRACE(z);
        const double m = z == 20 ? 2 : 3;
        if (z != 20) generateIsoGear(z, m);
        putFillet(z == 20 ? 38.5 : 456.0001);
        putInputs("C", BallInputs{.offset = -0.95, .depth = 2.0001, .startDiameter = z == 20 ? 38.0 : 453.0});
        sheet(kInput).select();
        dialogs().shown.clear();
        calc("L");
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(prompts()[0].rfind("歯先側加工開始径はフィレット発生径以上の値を入力してください。" + kCrLf, 0), 0u)
            << prompts()[0];
    }
}

}  // namespace
}  // namespace zel::test
