// The semitopping's refusals by the cell typed: a check of the chamfer keeps its own words as the
// box's first line and names the cell that mends it; the end mill where the row puts it names every
// cell whose change alone holds it. Each cell named is quoted with the stretch of its values that
// compute about the typed one: both shown ends compute, the next shown digit beyond each is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "paths/requested_ends.hpp"
#include "paths/semitop_fixture.hpp"
#include "support/build_kind.hpp"

namespace zel::test {
namespace {

class SemiTopLeversTest : public SemiTopTest {
protected:
    // The inputs with one cell of column C replaced, the box of the run (empty where it computes).
    std::string run(const SemiTopInputs& in, const std::string& cell = {}, double value = 0) {
        sheet(kInput).unprotect();
        putInputs("C", in);
        if (!cell.empty()) sheet(kInput).put(cell, CellValue::ofNumber(value));
        sheet(kInput).protect({});
        dialogs().shown.clear();
        calc();
        EXPECT_LE(dialogs().shown.size(), 1u);
        return dialogs().shown.empty() ? std::string() : dialogs().shown[0].prompt;
    }
};

// The cells a request names with a range of their values, in its order.
std::vector<std::string> requestedCells(const std::string& box) {
    std::vector<std::string> cells;
    for (const char* a1 : {"C18", "C19", "C20", "C24", "C25", "C26"})
        if (!requestedEnds(box, a1).low.empty() || !requestedEnds(box, a1).high.empty()) cells.push_back(a1);
    return cells;
}
// The next shown digit beyond a quoted end: one unit of its last decimal (of the fourth where it has
// fewer), outwards.
double nextShownDigit(const std::string& end, double direction) {
    const size_t point = end.find('.');
    const int decimals = std::max(4, point == std::string::npos ? 0 : static_cast<int>(end.size() - point - 1));
    return std::strtod(end.c_str(), nullptr) + direction * std::pow(10.0, -decimals);
}

struct LeverCase {
    const char* name;
    double helix;  // 0: the fixture's spur gear; else module 2, 30 teeth of that helix
    SemiTopInputs in;
    std::string typed;               // the cell typed, which the box must name
    std::string heading;             // the check's own words, the box's first line; empty for the end mill's position
    std::vector<std::string> named;  // every cell the request names, in its order
};

// On the fixture's gear (tip 44, root 35, 20°) and a 40° gear: the chamfer diameter
// above the tip and on the root, the chamfer pressure angle on the gear's, a 60° taper whose other
// side cuts 2.1 mm into the space's other flank, and a 40° taper whose body cuts where the helix
// turns the tooth under it (each mended by the used length or the taper).
TEST_F(SemiTopLeversTest, TheCellTypedIsNamedWithTheValuesThatCompute) {
    const std::string aboveTip = "面取り発生径が外径より大きいです。";
    const std::string onRoot = "面取り発生径が歯底径より小さいです。";
    const std::string angle = "面取り圧力角がホブ圧力角より小さいです。";
    const SemiTopInputs wideTaper{.usedLength = 2.5, .holderDiameter = 40, .taperAngle = 60, .shankDiameter = 30};
    const std::vector<LeverCase> cases = {
        {"C18 above the tip", 0, {.chamferDiameter = 44.001}, "C18", aboveTip, {"C18"}},
        {"C18 far above the tip", 0, {.chamferDiameter = 1e9}, "C18", aboveTip, {"C18"}},
        {"C18 on the root", 0, {.chamferDiameter = 35}, "C18", onRoot, {"C18"}},
        {"C18 below the root", 0, {.chamferDiameter = 1e-9}, "C18", onRoot, {"C18"}},
        {"C19 on the gear's pressure angle", 0, {.chamferAngle = 20}, "C19", angle, {"C19"}},
        {"C19 near 0", 0, {.chamferAngle = 1e-9}, "C19", angle, {"C19"}},
        {"a 60° taper used 2.5", 0, wideTaper, "C26", {}, {"C20", "C26"}},
        {"a 60° taper used 2.5, the used length typed", 0, wideTaper, "C20", {}, {"C20", "C26"}},
        // (the left hand's gear is its mirror image: semitop_reach_test)
        {"a 40° RH gear, a 40° taper used 3",
         40,
         {.usedLength = 3, .taperAngle = 40, .shankDiameter = 19},
         "C26",
         {},
         {"C20", "C26"}},
    };
    for (const LeverCase& c : cases) {
        SCOPED_TRACE(c.name);
        SemiTopInputs in = c.in;
        if (c.helix != 0) {
            putGear(c.helix, 2, 30, 0);
            in.chamferDiameter = tip - 1;
        }
        // the quickest of three refusals in the thread's own processor time (one under the emulator,
        // where a refusal takes seconds)
        auto took = std::chrono::nanoseconds::max();
        std::string box;
        for (int32_t k = 0; k < (kEmulated ? 1 : 3); ++k) {
            const auto start = threadTime();
            box = run(in);
            took = std::min(took, threadTime() - start);
        }
        EXPECT_LT(took, refusalTimeBound());
        ASSERT_FALSE(box.empty());
        const std::string crLf = "\r\n";
        const std::string first = box.substr(0, box.find(crLf));
        // the cell typed on the line that names the cells (after the check's own words)
        std::string naming = first;
        if (!c.heading.empty()) {
            EXPECT_EQ(first, c.heading);
            const size_t from = box.find(crLf) + crLf.size();
            naming = box.substr(from, box.find(crLf, from) - from);
        }
        EXPECT_TRUE(naming.find("のセル" + c.typed + "「") != std::string::npos ||
                    naming.find("、" + c.typed + "「") != std::string::npos)
            << box;
        EXPECT_TRUE(box.ends_with(crLf + "計算を中止します。")) << box;
        EXPECT_EQ(requestedCells(box), c.named) << box;
        for (const std::string& cell : requestedCells(box)) {
            SCOPED_TRACE(cell);
            const Ends e = requestedEnds(box, cell);
            for (const auto& [end, open, direction] :
                 {std::tuple{e.low, e.lowOpen, -1.0}, std::tuple{e.high, e.highOpen, 1.0}}) {
                if (end.empty() || open) continue;
                const double shown = std::strtod(end.c_str(), nullptr);
                EXPECT_EQ(run(in, cell, shown), "") << cell << " = " << end;
                const std::string refused = run(in, cell, nextShownDigit(end, direction));
                EXPECT_FALSE(refused.empty()) << cell << " next to " << end;
            }
        }
    }
}

}  // namespace
}  // namespace zel::test
