// Every formula entry against the direct C++ call of the same function (with the same arguments;
// a text argument goes to the direct call as a view of its literal, so the parsing of the words
// counts on both sides). The entry adds the frame: argument reading, the error trap and the
// result value. Goal: an entry costs at most 1.5x its direct call, and at most 1.2x where the
// direct call takes more than 50 ns.
//
// One benchmark per entry, BM_Formula_<Module>_<member>, runs the two side by side: batches of
// direct calls and of entry calls in turn, each side timed by its fastest batch (the one least
// disturbed by the rest of the machine). Its counters: direct_ns and entry_ns per call, ratio
// (entry / direct) and goal; the run ends with the table of every entry measured, the ones over
// their goal marked (printFormulaEntryRatios, called by the benchmark's main).
//
// The table must name every formula entry of the library: a missing one makes the benchmark
// BM_FormulaEntries_Coverage fail.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.hpp"
#include "core/variant.hpp"
#include "formulas/calc_util.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "nc/program_sections.hpp"
#include "paths/flank_chamfer/machining_pattern.hpp"
#include "standin/standin.hpp"
#include "bench/formula_ratios.hpp"
#include "exports/declare.hpp"
#include "zelcore/zelcore.h"

// One declaration per formula entry in the case table below. A case can only be written for an
// entry declared here, and an exported formula with no case is reported by
// BM_FormulaEntries_Coverage.
ZEL_DECLARE_FORMULA(GearToothMath, arcCos);
ZEL_DECLARE_FORMULA(GearToothMath, arcSin);
ZEL_DECLARE_FORMULA(GearToothMath, involute);
ZEL_DECLARE_FORMULA(GearToothMath, inverseInvolute);
ZEL_DECLARE_FORMULA(GearToothMath, transversePressureAngle);
ZEL_DECLARE_FORMULA(GearToothMath, baseDiameter);
ZEL_DECLARE_FORMULA(GearToothMath, lead);
ZEL_DECLARE_FORMULA(GearToothMath, baseHelixAngleDeg);
ZEL_DECLARE_FORMULA(GearToothMath, baseHelixAngle);
ZEL_DECLARE_FORMULA(GearToothMath, baseDiameterFromNormal);
ZEL_DECLARE_FORMULA(GearToothMath, leadTwistHalfDifference);
ZEL_DECLARE_FORMULA(GearToothMath, correctedLead);
ZEL_DECLARE_FORMULA(GearToothMath, flankOffsetFromShift);
ZEL_DECLARE_FORMULA(GearToothMath, normalFlankOffsetFromShift);
ZEL_DECLARE_FORMULA(GearToothMath, shiftFromFlankOffset);
ZEL_DECLARE_FORMULA(GearToothMath, normalArcToothThickness);
ZEL_DECLARE_FORMULA(GearToothMath, toothThicknessAt);
ZEL_DECLARE_FORMULA(GearToothMath, baseSpaceWidthAngle);
ZEL_DECLARE_FORMULA(GearToothMath, spanMeasurement);
ZEL_DECLARE_FORMULA(GearToothMath, spanToothCount);
ZEL_DECLARE_FORMULA(GearToothMath, overBallDistance);
ZEL_DECLARE_FORMULA(GearToothMath, oddToothBallDistance);
ZEL_DECLARE_FORMULA(GearToothMath, evenOverBallDistance);
ZEL_DECLARE_FORMULA(GearToothMath, ballContactDiameter);
ZEL_DECLARE_FORMULA(GearToothMath, profileShiftFromMeasurement);
ZEL_DECLARE_FORMULA(GearToothMath, profileShiftFromOverBall);
ZEL_DECLARE_FORMULA(GearToothMath, profileShiftFromSpan);
ZEL_DECLARE_FORMULA(GearToothMath, profileShiftFromArcThickness);
ZEL_DECLARE_FORMULA(GearToothMath, convertToPressureAngle);
ZEL_DECLARE_FORMULA(GearToothMath, maxHobTipRadius);
ZEL_DECLARE_FORMULA(GearToothMath, maxHobWholeDepth);
ZEL_DECLARE_FORMULA(GearToothMath, chamferHeightForClosingDepth);
ZEL_DECLARE_FORMULA(GearToothMath, tipRoundHeight);
ZEL_DECLARE_FORMULA(GearToothMath, minProtuberanceHeight);
ZEL_DECLARE_FORMULA(GearToothMath, minProtuberanceRise);
ZEL_DECLARE_FORMULA(GearToothMath, rackAddendum);
ZEL_DECLARE_FORMULA(GearToothMath, rackToothThickness);
ZEL_DECLARE_FORMULA(GearToothMath, rackWholeDepth);
ZEL_DECLARE_FORMULA(GearToothMath, rackTipRadius);
ZEL_DECLARE_FORMULA(CalcUtil, chamferSize);
ZEL_DECLARE_FORMULA(CalcUtil, chamferWidth);
ZEL_DECLARE_FORMULA(CalcUtil, chamferFaceLength);
ZEL_DECLARE_FORMULA(CalcUtil, lineIntersect);
ZEL_DECLARE_FORMULA(CalcUtil, lineCircleAngle);
ZEL_DECLARE_FORMULA(CalcUtil, quadRoot);
ZEL_DECLARE_FORMULA(CalcUtil, lastUsedRow);
ZEL_DECLARE_FORMULA(CalcUtil, readNcWord);
ZEL_DECLARE_FORMULA(CalcUtil, readNcWordText);
ZEL_DECLARE_FORMULA(CalcUtil, readNcWordValue);
ZEL_DECLARE_FORMULA(DiaApp, machiningPatternValue);
ZEL_DECLARE_FORMULA(NcProgramWriter, leadWithHand);

namespace {

namespace gtm = zel::geometry::gtm;
namespace cu = zel::formulas::CalcUtil;
using zel::core::Variant;

struct Started {
    Started() : host(zel::standin::makeDefaultHost()) {
        zel::standin::connect(*host, {zel_RegisterDocument, zel_RegisterService, SetThisWorkbook, TearDown});
    }
    std::unique_ptr<zel::standin::Host> host;
};
Started& started() {
    static Started s;
    return s;
}

// An argument of an entry: a number or a text (kept alive by the case).
struct Arg {
    // The constructors are implicit, so a brace list such as {1, -3, 2, "plus"} builds mixed
    // arguments. The int overload gives integer literals an exact match; without it the literal 0,
    // used in several cases, could also convert to const char* and the call would be ambiguous.
    Arg(double v) : number(v), isText(false) {}
    Arg(int v) : number(v), isText(false) {}
    Arg(const char* t) : text(t), isText(true) {}
    // For a text argument number stays 0, and for a number text stays empty; abiArgs reads only
    // the one that isText selects.
    double number = 0.0;
    std::string text;
    bool isText;
};

// module and member name the entry as the library's catalog does. Joined as "Module.member" they
// are checked for coverage, and joined as "BM_Formula_Module_member" they give the benchmark's
// name.
struct Case {
    const char* module;
    const char* member;
    ZelFormulaFn entry;
    std::vector<Arg> args;
    std::function<void()> direct;  // the direct call; its result goes to DoNotOptimize
};

// The forwarding reference lets one helper take any result type the direct calls return (doubles,
// Variants, texts) and mark it as used, so the optimiser keeps the call.
template <class T>
void keep(T&& v) {
    benchmark::DoNotOptimize(v);
}

// The tab name of the sheet lastUsedRow reads.
std::string sheetTab() { return started().host->workbook->sheet("wsHobGeneration").tabName(); }

// The table is built once by an immediately invoked lambda and never changed afterwards. The
// registered benchmarks hold references to its elements, so those stay valid for the whole run.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = [] {
        // Static so that the capture-less lambda of the lastUsedRow case can name it. Reading it
        // calls started(), which connects the host before the table is used.
        static const std::string tab = sheetTab();
        std::vector<Case> c;
        // one case a line, as a table
        // clang-format off
        // ---- GearToothMath
        c.push_back({"GearToothMath", "arcCos", &zel_GearToothMath_arcCos, {0.5}, [] { keep(gtm::arcCos(0.5)); }});
        c.push_back({"GearToothMath", "arcSin", &zel_GearToothMath_arcSin, {0.5}, [] { keep(gtm::arcSin(0.5)); }});
        c.push_back({"GearToothMath", "involute", &zel_GearToothMath_involute, {0.35}, [] { keep(gtm::involute(0.35)); }});
        // The same value as in the entry frame benchmark, so the two files' numbers for this entry
        // can be set side by side.
        c.push_back({"GearToothMath", "inverseInvolute", &zel_GearToothMath_inverseInvolute, {0.0149}, [] { keep(gtm::inverseInvolute(0.0149)); }});
        c.push_back({"GearToothMath", "transversePressureAngle", &zel_GearToothMath_transversePressureAngle, {20, 15}, [] { keep(gtm::transversePressureAngle(20, 15)); }});
        c.push_back({"GearToothMath", "baseDiameter", &zel_GearToothMath_baseDiameter, {20, 2, 20, 15}, [] { keep(gtm::baseDiameter(20, 2, 20, 15)); }});
        c.push_back({"GearToothMath", "lead", &zel_GearToothMath_lead, {20, 2, 15}, [] { keep(gtm::lead(20, 2, 15)); }});
        c.push_back({"GearToothMath", "baseHelixAngleDeg", &zel_GearToothMath_baseHelixAngleDeg, {20, 15}, [] { keep(gtm::baseHelixAngleDeg(20, 15)); }});
        c.push_back({"GearToothMath", "baseHelixAngle", &zel_GearToothMath_baseHelixAngle, {20, 2, 20, 15}, [] { keep(gtm::baseHelixAngle(20, 2, 20, 15)); }});
        c.push_back({"GearToothMath", "baseDiameterFromNormal", &zel_GearToothMath_baseDiameterFromNormal, {6.283, 20, 15},
                     [] { keep(gtm::baseDiameterFromNormal(6.283, 20, 15)); }});
        c.push_back({"GearToothMath", "leadTwistHalfDifference", &zel_GearToothMath_leadTwistHalfDifference, {240, 245, 30},
                     [] { keep(gtm::leadTwistHalfDifference(240, 245, 30)); }});
        // "RH" reaches the entry as a ZEL_STRING and the direct call as a string_view of the same
        // literal.
        c.push_back({"GearToothMath", "correctedLead", &zel_GearToothMath_correctedLead, {20, 2, 15, 30, 0.01, "RH"},
                     [] { keep(gtm::correctedLead(20, 2, 15, 30, 0.01, std::string_view("RH"))); }});
        c.push_back({"GearToothMath", "flankOffsetFromShift", &zel_GearToothMath_flankOffsetFromShift, {2, 20, 15, 0.1},
                     [] { keep(gtm::flankOffsetFromShift(2, 20, 15, 0.1)); }});
        c.push_back({"GearToothMath", "normalFlankOffsetFromShift", &zel_GearToothMath_normalFlankOffsetFromShift, {2, 20, 0.1},
                     [] { keep(gtm::normalFlankOffsetFromShift(2, 20, 0.1)); }});
        c.push_back({"GearToothMath", "shiftFromFlankOffset", &zel_GearToothMath_shiftFromFlankOffset, {2, 20, 15, 0.05},
                     [] { keep(gtm::shiftFromFlankOffset(2, 20, 15, 0.05)); }});
        c.push_back({"GearToothMath", "normalArcToothThickness", &zel_GearToothMath_normalArcToothThickness, {20, 2, 20, 15, 0.1},
                     [] { keep(gtm::normalArcToothThickness(20, 2, 20, 15, 0.1)); }});
        c.push_back({"GearToothMath", "toothThicknessAt", &zel_GearToothMath_toothThicknessAt, {20, 2, 20, 15, 0.1, 42},
                     [] { keep(gtm::toothThicknessAt(20, 2, 20, 15, 0.1, 42)); }});
        c.push_back({"GearToothMath", "baseSpaceWidthAngle", &zel_GearToothMath_baseSpaceWidthAngle, {20, 20, 15, 0.1},
                     [] { keep(gtm::baseSpaceWidthAngle(20, 20, 15, 0.1)); }});
        c.push_back({"GearToothMath", "spanMeasurement", &zel_GearToothMath_spanMeasurement, {20, 2, 20, 15, 3, 0.1},
                     [] { keep(gtm::spanMeasurement(20, 2, 20, 15, 3, 0.1)); }});
        c.push_back({"GearToothMath", "spanToothCount", &zel_GearToothMath_spanToothCount, {20, 20, 15, 0.1}, [] { keep(gtm::spanToothCount(20, 20, 15, 0.1)); }});
        c.push_back({"GearToothMath", "overBallDistance", &zel_GearToothMath_overBallDistance, {20, 2, 20, 15, 3.5, 0.1},
                     [] { keep(gtm::overBallDistance(20, 2, 20, 15, 3.5, 0.1)); }});
        c.push_back({"GearToothMath", "oddToothBallDistance", &zel_GearToothMath_oddToothBallDistance, {21, 47, 3.5}, [] { keep(gtm::oddToothBallDistance(21, 47, 3.5)); }});
        c.push_back({"GearToothMath", "evenOverBallDistance", &zel_GearToothMath_evenOverBallDistance, {20, 46, 3.5}, [] { keep(gtm::evenOverBallDistance(20, 46, 3.5)); }});
        c.push_back({"GearToothMath", "ballContactDiameter", &zel_GearToothMath_ballContactDiameter, {20, 2, 20, 15, 46, 3.5},
                     [] { keep(gtm::ballContactDiameter(20, 2, 20, 15, 46, 3.5)); }});
        c.push_back({"GearToothMath", "profileShiftFromMeasurement", &zel_GearToothMath_profileShiftFromMeasurement, {20, 2, 20, 15, 0.1, 0, "歯直転位係数"},
                     [] { keep(gtm::profileShiftFromMeasurement(20, 2, 20, 15, 0.1, 0, std::string_view("歯直転位係数"))); }});
        c.push_back({"GearToothMath", "profileShiftFromOverBall", &zel_GearToothMath_profileShiftFromOverBall, {20, 2, 20, 15, 46, 3.5},
                     [] { keep(gtm::profileShiftFromOverBall(20, 2, 20, 15, 46, 3.5)); }});
        c.push_back({"GearToothMath", "profileShiftFromSpan", &zel_GearToothMath_profileShiftFromSpan, {20, 2, 20, 15, 15.5, 3},
                     [] { keep(gtm::profileShiftFromSpan(20, 2, 20, 15, 15.5, 3)); }});
        c.push_back({"GearToothMath", "profileShiftFromArcThickness", &zel_GearToothMath_profileShiftFromArcThickness, {20, 2, 20, 15, 3.3},
                     [] { keep(gtm::profileShiftFromArcThickness(20, 2, 20, 15, 3.3)); }});
        c.push_back({"GearToothMath", "convertToPressureAngle", &zel_GearToothMath_convertToPressureAngle, {2, 20, 15, 25, "mn", 0.1, 20},
                     [] { keep(gtm::convertToPressureAngle(2, 20, 15, 25, std::string_view("mn"), 0.1, 20)); }});
        // Here the direct call gets a Variant it builds itself, while the entry gets a plain
        // number and builds its own value inside the frame.
        c.push_back({"GearToothMath", "maxHobTipRadius", &zel_GearToothMath_maxHobTipRadius, {"なし", 2.5, 3.1416, 20, 0},
                     [] { keep(gtm::maxHobTipRadius(std::string_view("なし"), Variant(2.5), 3.1416, 20, 0)); }});
        c.push_back({"GearToothMath", "maxHobWholeDepth", &zel_GearToothMath_maxHobWholeDepth, {"なし", 2, 20, 2.5, 3.1416, 0, 0},
                     [] { keep(gtm::maxHobWholeDepth(std::string_view("なし"), 2, 20, 2.5, 3.1416, 0, 0)); }});
        c.push_back({"GearToothMath", "chamferHeightForClosingDepth", &zel_GearToothMath_chamferHeightForClosingDepth, {2, 20, 2.5, 3.1416, 4.5, 30},
                     [] { keep(gtm::chamferHeightForClosingDepth(2, 20, 2.5, 3.1416, 4.5, 30)); }});
        c.push_back({"GearToothMath", "tipRoundHeight", &zel_GearToothMath_tipRoundHeight, {20, 0.76}, [] { keep(gtm::tipRoundHeight(20, 0.76)); }});
        c.push_back({"GearToothMath", "minProtuberanceHeight", &zel_GearToothMath_minProtuberanceHeight, {20, 0.76, 0.1, 10},
                     [] { keep(gtm::minProtuberanceHeight(20, 0.76, 0.1, 10)); }});
        c.push_back({"GearToothMath", "minProtuberanceRise", &zel_GearToothMath_minProtuberanceRise, {20, 0.76, 0.1, 10},
                     [] { keep(gtm::minProtuberanceRise(20, 0.76, 0.1, 10)); }});
        c.push_back({"GearToothMath", "rackAddendum", &zel_GearToothMath_rackAddendum, {2}, [] { keep(gtm::rackAddendum(2)); }});
        c.push_back({"GearToothMath", "rackToothThickness", &zel_GearToothMath_rackToothThickness, {2}, [] { keep(gtm::rackToothThickness(2)); }});
        c.push_back({"GearToothMath", "rackWholeDepth", &zel_GearToothMath_rackWholeDepth, {2}, [] { keep(gtm::rackWholeDepth(2)); }});
        c.push_back({"GearToothMath", "rackTipRadius", &zel_GearToothMath_rackTipRadius, {2}, [] { keep(gtm::rackTipRadius(2)); }});
        // ---- CalcUtil
        c.push_back({"CalcUtil", "chamferSize", &zel_CalcUtil_chamferSize, {20, 2, 15, 40, 0.5, 0.5, "左歯面（鋭角）", "面取量"}, [] {
                         keep(cu::chamferSize(20, 2, 15, 40, 0.5, 0.5, std::string_view("左歯面（鋭角）"), std::string_view("面取量")));
                     }});
        c.push_back({"CalcUtil", "chamferWidth", &zel_CalcUtil_chamferWidth, {20, 2, 15, 40, 45, 0.5, "左歯面（鋭角）"},
                     [] { keep(cu::chamferWidth(20, 2, 15, 40, 45, 0.5, std::string_view("左歯面（鋭角）"))); }});
        c.push_back({"CalcUtil", "chamferFaceLength", &zel_CalcUtil_chamferFaceLength, {20, 2, 15, 40, 45, 0.5, "左歯面（鋭角）"},
                     [] { keep(cu::chamferFaceLength(20, 2, 15, 40, 45, 0.5, std::string_view("左歯面（鋭角）"))); }});
        c.push_back({"CalcUtil", "lineIntersect", &zel_CalcUtil_lineIntersect, {0, 0, 1, 1, 0, 1, 1, 0, "X"},
                     [] { keep(cu::lineIntersect(0, 0, 1, 1, 0, 1, 1, 0, std::string_view("X"))); }});
        // The four Variant arguments are constructed on every direct call, as the entry constructs
        // them from its four ZEL_DOUBLE arguments.
        c.push_back({"CalcUtil", "lineCircleAngle", &zel_CalcUtil_lineCircleAngle, {10, 1, 2, 3, 4},
                     [] { keep(cu::lineCircleAngle(10, Variant(1.0), Variant(2.0), Variant(3.0), Variant(4.0))); }});
        c.push_back({"CalcUtil", "quadRoot", &zel_CalcUtil_quadRoot, {1, -3, 2, "plus"}, [] { keep(cu::quadRoot(1, -3, 2, std::string_view("plus"))); }});
        // The only case that reads the workbook: both sides look up the sheet by the tab name read
        // once above, so the sheet search counts on both sides.
        c.push_back({"CalcUtil", "lastUsedRow", &zel_CalcUtil_lastUsedRow, {tab.c_str(), 200, 60, 3},
                     [] { keep(cu::lastUsedRow(tab, 200, 60, 3)); }});
        // The three NC word cases parse the same line and ask for different addresses, X, Y and F.
        c.push_back({"CalcUtil", "readNcWord", &zel_CalcUtil_readNcWord, {"G01 X12.5 Y-3. F300", "X", "value"},
                     [] { keep(cu::readNcWord("G01 X12.5 Y-3. F300", "X", "value")); }});
        c.push_back({"CalcUtil", "readNcWordText", &zel_CalcUtil_readNcWordText, {"G01 X12.5 Y-3. F300", "Y"},
                     [] { keep(cu::readNcWordText("G01 X12.5 Y-3. F300", "Y")); }});
        c.push_back({"CalcUtil", "readNcWordValue", &zel_CalcUtil_readNcWordValue, {"G01 X12.5 Y-3. F300", "F"},
                     [] { keep(cu::readNcWordValue("G01 X12.5 Y-3. F300", "F")); }});
        // ---- DiaApp, NcProgramWriter
        c.push_back({"DiaApp", "machiningPatternValue", &zel_DiaApp_machiningPatternValue, {"あり", "なし", 1.5, 2.5},
                     [] { keep(zel::paths::DiaApp::machiningPatternValue(std::string_view("あり"), std::string_view("なし"), 1.5, 2.5)); }});
        c.push_back({"NcProgramWriter", "leadWithHand", &zel_NcProgramWriter_leadWithHand, {100, 50, 15, "RH"},
                     [] { keep(zel::nc::leadWithHand(100, 50, 15, std::string_view("RH"))); }});
        // clang-format on
        return c;
    }();
    // Every call after the first returns the same vector, without rebuilding it.
    return all;
}

// Converts a case's arguments into the ABI form once per benchmark. A text's pointer refers to the
// std::string held in the static table, so it stays valid across every timed call. Its length is
// the string's byte count: 2 for "RH", and more than the character count for multibyte texts.
std::vector<ZelValue> abiArgs(const Case& c) {
    std::vector<ZelValue> out;
    for (const Arg& a : c.args) {
        ZelValue v{};
        if (a.isText) {
            v.kind = ZEL_STRING;
            v.text = a.text.c_str();
            v.length = static_cast<int32_t>(a.text.size());
        } else {
            v.kind = ZEL_DOUBLE;
            v.number = a.number;
        }
        out.push_back(v);
    }
    return out;
}

// Calls per timed batch: enough that the two clock readings around a batch weigh nothing next to
// the calls, few enough that a short run (--benchmark_min_time=0.01) still times several.
constexpr int kBatch = 128;
// The body time above which the stricter goal holds, and the two goals.
constexpr double kSlowBodyNs = 50.0;
// kGoal holds for fast bodies. kSlowBodyGoal holds once the direct call exceeds kSlowBodyNs, where
// the frame's fixed cost should weigh less.
constexpr double kGoal = 1.5;
constexpr double kSlowBodyGoal = 1.2;

// Per-call times in nanoseconds: the fastest batch's time divided by kBatch.
struct Ratio {
    double directNs = 0.0;
    double entryNs = 0.0;
};
// The last measurement of each entry, by benchmark name (printed at the end of the run).
std::map<std::string, Ratio>& ratios() {
    static std::map<std::string, Ratio> all;
    return all;
}

// Strictly greater than, so a direct call of exactly 50 ns still has the 1.5 goal, and one of 60
// ns gets 1.2.
double goalFor(double directNs) { return directNs > kSlowBodyNs ? kSlowBodyGoal : kGoal; }

// Before timing, each side is called once untimed. A case that fails on either side is skipped
// with a message, instead of timing a throw or an error path.
void runSideBySide(benchmark::State& state, const Case& c, const std::string& name) {
    started();
    // A throwing direct call means the case's arguments are unusable; the benchmark stops there.
    try {
        c.direct();
    } catch (const std::exception&) {
        state.SkipWithError("the direct call failed: arguments outside the function's domain");
        return;
    }
    const ZelFormulaFn fn = c.entry;
    std::vector<ZelValue> args = abiArgs(c);
    const int32_t argc = static_cast<int32_t>(args.size());
    // out starts zeroed so the entry writes into a known value. An error kind from this first call
    // skips the case.
    ZelValue out{};
    fn(&out, args.data(), argc);
    if (out.kind == ZEL_ERROR) {
        state.SkipWithError("the entry gave an error value");
        return;
    }
    // The checking call's result is released before the loop reuses out.
    zel_ReleaseValue(&out);

    using Clock = std::chrono::steady_clock;
    // Starting at infinity lets the first batch set both bests.
    double bestDirect = std::numeric_limits<double>::infinity();
    double bestEntry = std::numeric_limits<double>::infinity();
    // Each iteration times one batch of direct calls followed at once by one batch of entry calls,
    // so both sides meet similar machine conditions. Only the fastest batch of each side is kept,
    // whatever the others took.
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int k = 0; k < kBatch; ++k) c.direct();
        const auto t1 = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            benchmark::DoNotOptimize(args.data());
            fn(&out, args.data(), argc);
            benchmark::DoNotOptimize(out);
            // Only string and array results are released, each right after its call, so the next
            // call can write into out again.
            if (out.kind == ZEL_STRING || out.kind == ZEL_ARRAY) zel_ReleaseValue(&out);
        }
        const auto t2 = Clock::now();
        bestDirect = std::min(bestDirect, std::chrono::duration<double, std::nano>(t1 - t0).count());
        bestEntry = std::min(bestEntry, std::chrono::duration<double, std::nano>(t2 - t1).count());
    }
    // Example: a fastest direct batch of 2,560 ns gives 2560 / 128 = 20 ns per call.
    const Ratio r{bestDirect / kBatch, bestEntry / kBatch};
    // A later run of the same benchmark, for example a repetition, replaces the earlier figures;
    // the table printed at the end shows the last ones.
    ratios()[name] = r;
    state.counters["direct_ns"] = r.directNs;
    state.counters["entry_ns"] = r.entryNs;
    // With 20 ns direct and 28 ns entry the ratio is 1.4, within the 1.5 goal that goalFor gives
    // for a 20 ns body.
    state.counters["ratio"] = r.entryNs / r.directNs;
    state.counters["goal"] = goalFor(r.directNs);
}

// Fails when a formula entry of the library has no case in the table.
void BM_FormulaEntries_Coverage(benchmark::State& state) {
    // Keys are "Module.member", the same shape the catalog entries are turned into below.
    std::set<std::string> covered;
    for (const Case& c : cases()) covered.insert(std::string(c.module) + "." + c.member);
    int32_t n = 0;
    // The catalog comes back as an array, and n receives its length.
    const ZelEntryInfo* e = zel_EntryCatalog(&n);
    std::string missing;
    int32_t formulas = 0;
    for (int32_t i = 0; i < n; ++i) {
        // Only entries of the formula kind need a case; every other kind is skipped and not
        // counted.
        if (e[i].kind != ZEL_ENTRY_FORMULA) continue;
        ++formulas;
        if (!covered.count(std::string(e[i].module) + "." + e[i].member))
            missing += std::string(" ") + e[i].module + "." + e[i].member;
    }
    // Nothing is timed here; the loop exists because a benchmark must run its state loop, and
    // Iterations(1) keeps it to one pass.
    for (auto _ : state) benchmark::DoNotOptimize(formulas);
    state.counters["formulas"] = formulas;
    // Every missing entry is listed in one error message, so a single run names them all.
    if (!missing.empty()) state.SkipWithError(("formula entries without a case:" + missing).c_str());
}
BENCHMARK(BM_FormulaEntries_Coverage)->Iterations(1);

// Runs during static initialisation, before main runs the benchmarks, and registers one
// side-by-side benchmark per case. The lambda holds c by reference, which is valid because the
// table is static, and name by copy, because the local string ends with the loop iteration.
const bool registered = [] {
    for (const Case& c : cases()) {
        const std::string name = std::string("BM_Formula_") + c.module + "_" + c.member;
        benchmark::RegisterBenchmark(name.c_str(), [&c, name](benchmark::State& s) { runSideBySide(s, c, name); });
    }
    return true;
}();

}  // namespace

// Prints nothing when no side-by-side benchmark ran, for example when a filter left only the
// coverage check. The map is keyed by name, so the rows come out in alphabetical order.
void printFormulaEntryRatios(std::FILE* out) {
    if (ratios().empty()) return;
    std::fprintf(out, "\nFormula entries against their direct calls (ns per call; goal %.1fx, %.1fx above %.0f ns)\n",
                 kGoal, kSlowBodyGoal, kSlowBodyNs);
    std::fprintf(out, "%-60s %10s %10s %6s %5s\n", "entry", "direct", "entry", "ratio", "goal");
    int over = 0;
    for (const auto& [name, r] : ratios()) {
        // Ratio and goal are recomputed from the stored per-call times with the same goalFor as
        // the counters, so both agree on which entries are over.
        const double ratio = r.entryNs / r.directNs, goal = goalFor(r.directNs);
        const bool within = ratio <= goal;
        if (!within) ++over;
        std::fprintf(out, "%-60s %10.1f %10.1f %6.2f %5.1f%s\n", name.c_str(), r.directNs, r.entryNs, ratio, goal,
                     within ? "" : "  over");
    }
    // The closing count is the number of entries over their goal out of every entry measured in
    // this run.
    std::fprintf(out, "%d of %zu entries over their goal\n", over, ratios().size());
}
