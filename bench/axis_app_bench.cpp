// A whole axial-approach flank run of about 200 path points on the in-memory workbook (the entry
// frame, reading and checking the cells, computing, clearing and writing the table, the plot
// data of about 7,600 outline rows, the chart series and the done mark) against its computation
// alone (path points, machine axes, plane points, cutter outlines).
// Goal: the whole run costs at most 3x the computation. The judgement of the path's cutter against
// the tooth space (requireCutterWithinSpace) is timed beside the path it judges (path points alone):
// goal, at most as much.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/axial_computation.hpp"
#include "bench/bench_workbook.hpp"
#include "paths/flank_chamfer/axis_app_flank.hpp"
#include "standin/standin.hpp"
#include "zelcore/zelcore.h"

extern "C" void zel_AxisAppFlank_calcAxisAppFlank(const ZelValue* args, int32_t argc);

namespace {

namespace flank = zel::paths::AxisAppFlank;
using zel::host::CellValue;

// The fixture gear of the tests (z 20, tip diameter 44) and a left-flank setting whose pitch gives
// 197 path points.
struct Workbook : zel::bench::BenchWorkbook {
    Workbook() {
        putSpurGear(20, 44);
        putNumbers("wsChamferZ", {{"C16", 0},
                                  {"C19", 0.1},
                                  {"C20", 0.5},
                                  {"C21", 0.2},
                                  {"C22", 1.0},
                                  {"C23", 38.5},
                                  {"C24", 0.047},
                                  {"C32", 0.5},
                                  {"C33", 0},
                                  {"C34", 30},
                                  {"C35", 10}});
        host->workbook->sheet("wsChamferZ").put("C17", CellValue::ofText("C-Y-(X)"));
    }
};

Workbook& workbook() {
    static Workbook w;
    return w;
}

ZelValue side(const char* s) {
    ZelValue v{};
    v.kind = ZEL_STRING;
    v.text = s;
    v.length = 1;
    return v;
}

void BM_AxisAppFlank_Computation(benchmark::State& state) {
    workbook().connect();
    flank::readGearData();
    flank::readAxisAppInput(3);
    flank::readChamferCutter(3);
    for (auto _ : state) computeAxialLeftFlank();
    state.counters["points"] = static_cast<double>(flank::axisAppPathPoints().rows());
}

// The path points alone, and the judgement of their cutter against the tooth space.
void BM_AxisAppFlank_PathPoints(benchmark::State& state) {
    workbook().connect();
    flank::readGearData();
    flank::readAxisAppInput(3);
    flank::readChamferCutter(3);
    for (auto _ : state) benchmark::DoNotOptimize(flank::axisAppPathPoints());
}

void BM_AxisAppFlank_CutterWithinSpace(benchmark::State& state) {
    workbook().connect();
    flank::readGearData();
    flank::readAxisAppInput(3);
    flank::readChamferCutter(3);
    const auto path = flank::axisAppPathPoints();
    const auto machine = flank::toMachineAxes(zel::layout::Side::Left, path);
    for (auto _ : state) flank::requireCutterWithinSpace(path, machine);
    if (workbook().host->dialogs.shown.size() != 0) state.SkipWithError("the judgement showed a message");
}

// The sheet side alone: clearing and writing the side's blocks with results computed once.
void BM_AxisAppFlank_ClearAndWrite(benchmark::State& state) {
    workbook().connect();
    flank::readGearData();
    flank::readAxisAppInput(3);
    flank::readChamferCutter(3);
    const auto path = flank::axisAppPathPoints();
    const auto machine = flank::toMachineAxes(zel::layout::Side::Left, path);
    const auto plane = flank::toPlanePoints(machine);
    const zel::core::Variant outlines(flank::cutterOutlines(machine));
    for (auto _ : state) {
        flank::clearAxisAppFlank(zel::layout::Side::Left);
        flank::writeAxisAppFlank(zel::layout::Side::Left, machine, plane, outlines);
    }
}

void BM_AxisAppFlank_WholeRun(benchmark::State& state) {
    workbook().connect();
    const ZelValue left = side("L");
    for (auto _ : state) zel_AxisAppFlank_calcAxisAppFlank(&left, 1);
    auto& table = workbook().host->workbook->sheet("wsChamferZCoordinates");
    state.counters["points"] = static_cast<double>(table.lastFilledRow(2) - 7);
    if (workbook().host->dialogs.shown.size() != 0) state.SkipWithError("the run showed a message");
}

BENCHMARK(BM_AxisAppFlank_Computation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AxisAppFlank_PathPoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AxisAppFlank_CutterWithinSpace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AxisAppFlank_ClearAndWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AxisAppFlank_WholeRun)->Unit(benchmark::kMicrosecond);

}  // namespace
