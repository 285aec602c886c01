// Whole axial-approach (left flank), radial-approach (left flank) and ball-deburring (left flank)
// runs at 25, 50, 100 and 200 path points (BM_AxialTilted/n with the cutter tilted 30), the axial
// root's run on the demo's cells and the semitopping run, against their computation alone, side by
// side: BM_Axial/n, BM_AxialTilted/n, BM_Radial/points:n/teeth:z (the demo's 20 teeth, and module 6 with 320),
// BM_BallDeburr/n, BM_AxialRoot/1 and BM_Semitop/1 run the two in
// turn and count each by its fastest round (computation_us, whole_us, ratio = whole /
// computation, per_point_us of the whole run). The point count is set through the coordinate
// pitch (axial), the pitch angle (radial) and the path pitch (ball deburring), found once per
// count by bisection; the semitopping always computes one tool position.
// Goal: every whole run costs at most 1.5x its computation, and all grow linearly (per_point_us
// about the same at every count). BM_BallDeburrJudgement/n weighs the ball deburring's judgement of
// its moves against the path it judges.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "bench/axial_computation.hpp"
#include "core/errors.hpp"
#include "paths/deburr_semitop/ball_deburr.hpp"
#include "paths/deburr_semitop/semitop_calc.hpp"
#include "paths/flank_chamfer/axis_app_flank.hpp"
#include "paths/flank_chamfer/axis_app_root.hpp"
#include "paths/flank_chamfer/dia_app.hpp"
#include "paths/flank_chamfer/dia_app_state.hpp"
#include "standin/standin.hpp"
#include "zelcore/zelcore.h"

extern "C" void zel_AxisAppFlank_calcAxisAppFlank(const ZelValue* args, int32_t argc);
extern "C" void zel_AxisAppRoot_calcAxisAppRoot(const ZelValue* args, int32_t argc);
extern "C" void zel_DiaApp_calcDiaApp(const ZelValue* args, int32_t argc);
extern "C" void zel_BallDeburr_calcBallDeburr(const ZelValue* args, int32_t argc);
extern "C" void zel_SemiTopCalc_calcSemiTop(const ZelValue* args, int32_t argc);
extern "C" void zel_HobGenerationProfile_runHobGeneration(const ZelValue* args, int32_t argc);

namespace {

namespace flank = zel::paths::AxisAppFlank;
namespace root = zel::paths::AxisAppRoot;
namespace dia = zel::paths::DiaApp;
namespace ball = zel::paths::BallDeburr;
namespace semi = zel::paths::SemiTopCalc;
using zel::host::CellValue;

constexpr int kBisectionSteps = 60;
constexpr int16_t kRootColumn = 4;  // D of wsChamferZ
constexpr double kPi = 3.14159265358979;
// The teeth of the large gear a radial run is also weighed on (module 6).
constexpr int64_t kLargeGearTeeth = 320;

// The sample gear of zelwork's demo with its hob, its axial cutter, its taper-ball end mill and
// its ball end mill (left flank), and its semitopping end mill.
struct Workbook {
    Workbook() : host(zel::standin::makeDefaultHost()) {
        auto& gear = host->workbook->sheet("wsHobGeneration");
        const std::pair<const char*, double> gearCells[] = {{"C5", 20}, {"C6", 2},  {"C7", 20}, {"C8", 0},
                                                            {"C10", 0}, {"C11", 0}, {"C12", 0}, {"C13", 44}};
        for (const auto& [a1, v] : gearCells) gear.put(a1, CellValue::ofNumber(v));
        gear.put("C9", CellValue::ofText("歯直転位係数"));
        auto& axial = host->workbook->sheet("wsChamferZ");
        const std::pair<const char*, double> axialCells[] = {{"C16", 0},   {"C19", 0.1},  {"C20", 0.5}, {"C21", 0.2},
                                                             {"C22", 1.0}, {"C23", 38.5}, {"C24", 0.2}, {"C32", 0.5},
                                                             {"C33", 0},   {"C34", 30},   {"C35", 10}};
        for (const auto& [a1, v] : axialCells) axial.put(a1, CellValue::ofNumber(v));
        axial.put("C17", CellValue::ofText("C-Y-(X)"));
        // the demo's root: from the start diameters 38.5 of either side, 1 deep, at root angles of 5
        const std::pair<const char*, double> rootCells[] = {{"C26", 0.2}, {"C27", 1},   {"C28", 38.5}, {"C30", 5},
                                                            {"E26", 0.2}, {"E27", 1},   {"E28", 38.5}, {"E30", 5},
                                                            {"D16", 0},   {"D26", 0.3}, {"D27", 0.8},  {"D29", 0.1},
                                                            {"D32", 0.5}, {"D33", 0},   {"D34", 30},   {"D35", 10}};
        for (const auto& [a1, v] : rootCells) axial.put(a1, CellValue::ofNumber(v));
        axial.put("D17", CellValue::ofText("C-Y-(X)"));
        auto& radial = host->workbook->sheet("wsChamferX");
        const std::pair<const char*, double> radialCells[] = {
            {"C16", 30},  {"C17", 1},   {"C18", 38},  {"C19", 3}, {"C20", 1.5}, {"C21", 3},  {"C22", -1},
            {"C23", 0},   {"C24", 0.1}, {"C25", 0.2}, {"C26", 1}, {"C27", 0.5}, {"C29", 50}, {"C30", 20},
            {"C31", 0.5}, {"C32", 0},   {"C33", 10},  {"C34", 5}, {"C35", 30},  {"C36", 6}};
        for (const auto& [a1, v] : radialCells) radial.put(a1, CellValue::ofNumber(v));
        radial.put("C15", CellValue::ofText("あり"));
        radial.put("J36", CellValue::ofNumber(0.5));  // the Z step of the approach sections
        const std::pair<const char*, double> hobCells[] = {{"C17", 1},   {"C18", 10},  {"C19", 2.5},
                                                           {"C20", kPi}, {"C21", 4.5}, {"C22", 0.76}};
        for (const auto& [a1, v] : hobCells) gear.put(a1, CellValue::ofNumber(v));
        gear.put("C23", CellValue::ofText("なし"));
        gear.put("C26", CellValue::ofText("なし"));
        auto& deburr = host->workbook->sheet("wsChamferB");
        const std::pair<const char*, double> deburrCells[] = {
            {"C4", 38},  {"C16", 0}, {"C18", 0.1}, {"C19", 0.5}, {"C20", 42}, {"C21", 0.5}, {"C23", 40},
            {"C24", 20}, {"C25", 1}, {"C26", 0},   {"C27", 0},   {"C28", 5},  {"C29", 30},  {"C30", 4}};
        for (const auto& [a1, v] : deburrCells) deburr.put(a1, CellValue::ofNumber(v));
        deburr.put("C15", CellValue::ofText("あり"));
        deburr.put("C17", CellValue::ofText("C-Y-(X)"));
        auto& semitop = host->workbook->sheet("wsSemitopGeneration");
        const std::pair<const char*, double> semitopCells[] = {
            {"C14", 0},   {"C15", 0}, {"C18", 42}, {"C19", 30}, {"C20", 1},  {"C22", 50}, {"C23", 20},
            {"C24", 0.2}, {"C25", 0}, {"C26", 20}, {"C27", 3},  {"C28", 30}, {"C29", 6}};
        for (const auto& [a1, v] : semitopCells) semitop.put(a1, CellValue::ofNumber(v));
    }
    void connect() {
        zel::standin::connect(*host, {zel_RegisterDocument, zel_RegisterService, SetThisWorkbook, TearDown});
    }
    std::unique_ptr<zel::standin::Host> host;
};

Workbook& workbook() {
    static Workbook w;
    return w;
}

ZelValue text(const char* s, int32_t length) {
    ZelValue v{};
    v.kind = ZEL_STRING;
    v.text = s;
    v.length = length;
    return v;
}
ZelValue number(double x) {
    ZelValue v{};
    v.kind = ZEL_DOUBLE;
    v.number = x;
    return v;
}

// ---- axial ------------------------------------------------------------------------------------

int64_t axialPoints(double pitch) {
    workbook().host->workbook->sheet("wsChamferZ").put("C24", CellValue::ofNumber(pitch));
    const auto& shown = workbook().host->dialogs.shown;
    const size_t boxes = shown.size();
    try {
        flank::readGearData();
        flank::readAxisAppInput(3);
        flank::readChamferCutter(3);
        const int64_t rows = flank::axisAppPathPoints().rows();
        return rows <= 1 ? 1000000 : rows;  // one row: the refusal of too many points
    } catch (const zel::core::RunStop&) {
        // a pitch refused by its cell: too fine (more points than the path holds) or longer than
        // the path
        const bool tooFine = shown.size() > boxes && shown.back().prompt.find("小さすぎて") != std::string::npos;
        return tooFine ? 1000000 : 0;
    }
}

// The coordinate pitch that gives `points` path points (or the nearest count above it).
double axialPitchFor(int64_t points) {
    static std::map<int64_t, double> found;
    if (auto it = found.find(points); it != found.end()) return it->second;
    double lo = 0.01, hi = 5.0;  // fine pitch: many points; coarse: few
    for (int k = 0; k < kBisectionSteps; ++k) {
        const double mid = (lo + hi) / 2.0;
        if (axialPoints(mid) >= points)
            lo = mid;
        else
            hi = mid;
    }
    return found[points] = lo;
}

void prepareAxial(benchmark::State& state) {
    workbook().connect();
    const double pitch = axialPitchFor(state.range(0));
    state.counters["points"] = static_cast<double>(axialPoints(pitch));
}

// ---- radial -----------------------------------------------------------------------------------

void readRadial() {
    dia::readGearData();
    dia::readDiaAppInput(3);
    dia::readDiaAppTool(3);
}

int64_t radialPoints(double pitchAngle) {
    workbook().host->workbook->sheet("wsChamferX").put("C17", CellValue::ofNumber(pitchAngle));
    const auto& shown = workbook().host->dialogs.shown;
    const size_t boxes = shown.size();
    try {
        // a pitch refused by its cell: too coarse (a move cuts deeper than set) or too fine (more
        // points than the path holds)
        readRadial();
    } catch (const zel::core::RunStop&) {
        const bool tooFine = shown.size() > boxes && shown.back().prompt.find("小さすぎて") != std::string::npos;
        return tooFine ? 1000000 : 0;
    }
    dia::state().abortFlag = 0;
    try {
        dia::diaAppPathPoints();
    } catch (const zel::core::RuntimeError&) {
        return 0;  // a pitch so coarse that no involute step is left
    }
    if (dia::state().abortFlag == -1) return 1000000;  // refused: too many
    return dia::state().diaAppPath.rows();
}

double radialPitchFor(int64_t points, int64_t teeth) {
    static std::map<std::pair<int64_t, int64_t>, double> found;
    if (auto it = found.find({points, teeth}); it != found.end()) return it->second;
    double lo = 0.01, hi = 30.0;
    for (int k = 0; k < kBisectionSteps; ++k) {
        const double mid = (lo + hi) / 2.0;
        if (radialPoints(mid) >= points)
            lo = mid;
        else
            hi = mid;
    }
    return found[{points, teeth}] = lo;
}

// The gear and the radial cells of the demo (20 teeth) or of the large gear: module 6 with 320
// teeth, its hob's rack scaled by three from the demo's module 2, the demo's radial chamfer scaled
// by three in millimetres (the ball R 1.5, depths 0.6 / 0.3, Z to −3, the tool's lengths; the
// approach from Z 12, the lowest whole millimetre that clears the teeth) and its C offsets by their
// arc at the start diameter (the path moves as far across the space).
void putRadialGear(int64_t teeth) {
    const bool large = teeth == kLargeGearTeeth;
    const double m = large ? 6.0 : 2.0, k = m / 2.0;
    auto& gear = workbook().host->workbook->sheet("wsHobGeneration");
    const std::pair<const char*, double> gearCells[] = {{"C5", large ? 320.0 : 20.0},
                                                        {"C6", m},
                                                        {"C13", large ? 1932.0 : 44.0},
                                                        {"C19", 2.5 * k},
                                                        {"C20", kPi * k},
                                                        {"C21", 4.5 * k},
                                                        {"C22", 0.76 * k}};
    for (const auto& [a1, v] : gearCells) gear.put(a1, CellValue::ofNumber(v));
    // the demo's degrees at its start radius 19 as arcs, on the large gear's start radius 957
    const double c = large ? 19.0 / 957.0 * k : 1.0;
    const std::pair<const char*, double> radialCells[] = {{"C18", large ? 1914.0 : 38.0},
                                                          {"C19", large ? 12.0 : 3.0},
                                                          {"C20", 1.5 * k},
                                                          {"C21", 3 * c},
                                                          {"C22", -1 * k},
                                                          {"C24", 0.1 * k},
                                                          {"C25", 0.2 * k},
                                                          {"C26", 1 * c},
                                                          {"C27", 0.5 * c},
                                                          {"C29", 50 * k},
                                                          {"C30", 20 * k},
                                                          {"C31", 0.5 * k},
                                                          {"C34", 5 * k},
                                                          {"C36", 6 * k},
                                                          {"C35", 30}};
    auto& radial = workbook().host->workbook->sheet("wsChamferX");
    for (const auto& [a1, v] : radialCells) radial.put(a1, CellValue::ofNumber(v));
}

bool prepareRadial(benchmark::State& state) {
    workbook().connect();
    putRadialGear(state.range(1));
    const double pitch = radialPitchFor(state.range(0), state.range(1));
    state.counters["points"] = static_cast<double>(radialPoints(pitch));
    try {
        readRadial();
    } catch (const zel::core::RunStop&) {
        static std::string error;
        const auto& shown = workbook().host->dialogs.shown;
        error = "the radial cells were refused: " + (shown.empty() ? std::string() : shown.back().prompt);
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

// ---- ball deburring ---------------------------------------------------------------------------

// The generated profile that the fillet path follows: a hob generation of the gear/hob sheet,
// after each connection (which starts the module state afresh).
void generateProfile() {
    workbook().host->workbook->sheet("wsHobGeneration").select();
    zel_HobGenerationProfile_runHobGeneration(nullptr, 0);
}

void readBallDeburr() {
    ball::state().abortFlag = 0;
    ball::readGearData();
    ball::readBallDeburrInput(3);
    ball::readBallDeburrTool(3);
}

int64_t ballDeburrPoints(double pitch) {
    workbook().host->workbook->sheet("wsChamferB").put("C21", CellValue::ofNumber(pitch));
    try {
        readBallDeburr();
        const ball::Points flank = ball::flankPathPoints();
        const ball::Points fillet = ball::filletPathPoints();
        return flank.rows() + fillet.rows();
    } catch (const zel::core::RunStop&) {
        return 1000000;  // refused: too many
    }
}

double ballDeburrPitchFor(int64_t points) {
    static std::map<int64_t, double> found;
    if (auto it = found.find(points); it != found.end()) return it->second;
    double lo = 0.02, hi = 5.0;
    for (int k = 0; k < kBisectionSteps; ++k) {
        const double mid = (lo + hi) / 2.0;
        if (ballDeburrPoints(mid) >= points)
            lo = mid;
        else
            hi = mid;
    }
    return found[points] = lo;
}

void prepareBallDeburr(benchmark::State& state) {
    workbook().connect();
    generateProfile();
    const double pitch = ballDeburrPitchFor(state.range(0));
    state.counters["points"] = static_cast<double>(ballDeburrPoints(pitch));
    readBallDeburr();
}

// ---- axial root --------------------------------------------------------------------------------

// The root's computation on the inputs read: the path as its cells lay it (its checks are the
// run's), machine axes, plane points and cutter outlines, each result kept from the optimiser.
void computeAxialRoot() {
    const root::Points path = root::laidPath();
    const root::Points machine = root::toMachineAxes(path);
    const auto plane = root::toPlanePoints(machine);
    const auto outlines = root::cutterOutlines(machine);
    benchmark::DoNotOptimize(plane);
    benchmark::DoNotOptimize(outlines);
}

// The root diameter that the root's path reaches is the hob generation's result: generated after
// each connection, then the root's cells read as its run reads them.
void prepareAxialRoot(benchmark::State& state) {
    workbook().connect();
    generateProfile();
    root::state().abortFlag = 0;
    root::readGearData();
    root::readAxisAppInput(kRootColumn);
    root::readChamferCutter(kRootColumn);
    state.counters["points"] = static_cast<double>(root::axisAppPathPoints().rows());
}

// ---- semitopping ------------------------------------------------------------------------------

// The semitopping's computation on the inputs read: the root diameter, the hob's chamfer height
// for the chamfer diameter, the tool position, the three outlines, the two tool plots, and the
// circle and tooth-space points drawn beside them. Its checks (the chamfer against the gear and the
// end mill, the end mill's reach) are the whole run's, not counted here.
void computeSemitop() {
    auto& s = semi::state();
    s.abortFlag = 0;
    const auto& gear = *s.semitopGear;
    auto& hob = *s.semitopHob;
    const double xn = gear.normalProfileShift();
    s.rootCircleDiameter = hob.rootDiameter(gear.teeth, gear.helixAngle, xn);
    hob.chamferHeight = hob.chamferHeightForDiameter(gear.teeth, gear.helixAngle, xn, s.chamferDiameter);
    semi::placeSemiTopTool(0);
    semi::buildSemiTopOutlines(0);
    semi::buildCoordinateToolPlot(0);
    semi::buildTransverseToolPlot();
    const auto circle = s.semitopGear->circlePoints(s.chamferDiameter);
    const auto space = s.semitopGear->involuteSpacePoints(s.outsideDiameter, s.semitopGear->baseSpaceWidthAngleDeg());
    benchmark::DoNotOptimize(s.transverseToolPlot);
    benchmark::DoNotOptimize(circle);
    benchmark::DoNotOptimize(space);
}

void prepareSemitop(benchmark::State& state) {
    workbook().connect();
    semi::state().abortFlag = 0;
    semi::readSemiTopInput(3);
    computeSemitop();
    state.counters["points"] = static_cast<double>(semi::state().semitopCoordinates.rows());
}

// The computation and the whole run in turn; each counted by its fastest round.
template <class Computation, class WholeRun>
void sideBySide(benchmark::State& state, Computation&& computation, WholeRun&& wholeRun) {
    using Clock = std::chrono::steady_clock;
    double bestComputation = std::numeric_limits<double>::infinity();
    double bestWhole = std::numeric_limits<double>::infinity();
    const size_t boxes = workbook().host->dialogs.shown.size();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        computation();
        const auto t1 = Clock::now();
        wholeRun();
        const auto t2 = Clock::now();
        bestComputation = std::min(bestComputation, std::chrono::duration<double, std::micro>(t1 - t0).count());
        bestWhole = std::min(bestWhole, std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    const auto& shown = workbook().host->dialogs.shown;
    if (shown.size() != boxes) {
        static std::string error;
        error = "the run showed a message: " + shown.back().prompt;
        state.SkipWithError(error.c_str());
    }
    state.counters["computation_us"] = bestComputation;
    state.counters["whole_us"] = bestWhole;
    state.counters["ratio"] = bestWhole / bestComputation;
    state.counters["per_point_us"] = bestWhole / state.counters["points"];
}

void BM_Axial(benchmark::State& state) {
    prepareAxial(state);
    const ZelValue left = text("L", 1);
    sideBySide(state, computeAxialLeftFlank, [&left] { zel_AxisAppFlank_calcAxisAppFlank(&left, 1); });
}

// The same with the cutter tilted 30 (row 16): the whole run holds the tilted cutter whole against
// the space (paths::axis_app::cutterTool), which the computation does not.
void BM_AxialTilted(benchmark::State& state) {
    auto& axial = workbook().host->workbook->sheet("wsChamferZ");
    axial.put("C16", CellValue::ofNumber(30));
    prepareAxial(state);
    const ZelValue left = text("L", 1);
    sideBySide(state, computeAxialLeftFlank, [&left] { zel_AxisAppFlank_calcAxisAppFlank(&left, 1); });
    axial.put("C16", CellValue::ofNumber(0));
}

void BM_Radial(benchmark::State& state) {
    if (!prepareRadial(state)) {
        putRadialGear(20);
        return;
    }
    const ZelValue args[3] = {text("L", 1), number(0), number(0)};
    sideBySide(
        state,
        [] {
            dia::state().abortFlag = 0;
            dia::diaAppPathPoints();
            dia::mirrorLeftPath();
            dia::diaAppBallCircles();
            dia::diaAppToolSections(0.0);
            dia::diaAppTableAndOutlines();
            benchmark::DoNotOptimize(dia::state().diaAppTable);
        },
        [&args] { zel_DiaApp_calcDiaApp(args, 3); });
    putRadialGear(20);  // (the other runs take the demo's gear)
}

void BM_BallDeburr(benchmark::State& state) {
    prepareBallDeburr(state);
    const ZelValue left = text("L", 1);
    sideBySide(
        state,
        [] {
            const ball::Points flank = ball::flankPathPoints();
            const ball::Points fillet = ball::filletPathPoints();
            const ball::Points machine = ball::toMachineAxes(zel::layout::Side::Left, ball::joinPaths(flank, fillet));
            const auto plane = ball::toPlanePoints(machine);
            const auto outlines = ball::endMillOutlines(machine);
            const auto circles = ball::ballCircles(machine);
            benchmark::DoNotOptimize(plane);
            benchmark::DoNotOptimize(outlines);
            benchmark::DoNotOptimize(circles);
        },
        [&left] { zel_BallDeburr_calcBallDeburr(&left, 1); });
}

// The ball deburring's path (the flank and fillet parts in the side's machine axes, the generated
// profile read) and the judgement of its moves against the gear (checkPathMoves, on the table the
// path gave and the profile the run read, as the pipeline hands them), in turn, each counted by its
// fastest round: path_us, judgement_us and share = judgement / path. Goal: the judgement costs at
// most as much as the path it judges.
void BM_BallDeburrJudgement(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    prepareBallDeburr(state);
    const ball::GeneratedProfile profile = ball::readGeneratedProfile();
    double bestPath = std::numeric_limits<double>::infinity();
    double bestJudgement = std::numeric_limits<double>::infinity();
    const size_t boxes = workbook().host->dialogs.shown.size();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const ball::Points flank = ball::flankPathPoints();
        const ball::Points fillet = ball::filletPathPoints();
        const ball::Points machine = ball::toMachineAxes(zel::layout::Side::Left, ball::joinPaths(flank, fillet));
        benchmark::DoNotOptimize(machine);
        const auto t1 = Clock::now();
        ball::checkPathMoves(zel::layout::Side::Left, 3, machine, profile);
        const auto t2 = Clock::now();
        bestPath = std::min(bestPath, std::chrono::duration<double, std::micro>(t1 - t0).count());
        bestJudgement = std::min(bestJudgement, std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    if (workbook().host->dialogs.shown.size() != boxes || ball::state().abortFlag != 0)
        state.SkipWithError("the judgement refused the path");
    state.counters["path_us"] = bestPath;
    state.counters["judgement_us"] = bestJudgement;
    state.counters["share"] = bestJudgement / bestPath;
}

void BM_AxialRoot(benchmark::State& state) {
    prepareAxialRoot(state);
    sideBySide(state, computeAxialRoot, [] { zel_AxisAppRoot_calcAxisAppRoot(nullptr, 0); });
}

void BM_Semitop(benchmark::State& state) {
    prepareSemitop(state);
    const ZelValue args[4] = {number(3), number(2), number(2), number(0)};
    sideBySide(state, computeSemitop, [&args] { zel_SemiTopCalc_calcSemiTop(args, 4); });
}

BENCHMARK(BM_Axial)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AxialTilted)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Radial)
    ->ArgNames({"points", "teeth"})
    ->Args({25, 20})
    ->Args({50, 20})
    ->Args({100, 20})
    ->Args({200, 20})
    ->Args({125, kLargeGearTeeth})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BallDeburr)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BallDeburrJudgement)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
// the demo's root, its pitch 0.1
BENCHMARK(BM_AxialRoot)->Arg(1)->Unit(benchmark::kMicrosecond);
// one tool position, whatever the inputs
BENCHMARK(BM_Semitop)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
