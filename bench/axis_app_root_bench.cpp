// A whole axial-approach root run (the entry frame, reading and checking the cells with the root
// angles' depth and neighbour checks, computing, clearing and writing the table and its plot data)
// on a gear of 100 teeth, module 2, the root reached 1° past the space's centre line on each side.
// Goal: at most 20 M instructions a press (valgrind --tool=callgrind, counted inside
// calcAxisAppRoot).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_workbook.hpp"
#include "layout/chamfer_z_coordinates.hpp"
#include "layout/hob_generation.hpp"
#include "layout/hob_generation_data.hpp"
#include "standin/standin.hpp"
#include "zelcore/zelcore.h"

extern "C" void zel_AxisAppRoot_calcAxisAppRoot(const ZelValue* args, int32_t argc);

namespace {

using zel::host::CellValue;

// The gear (z 100, tip diameter 204, root diameter 195 marked as made from these cells) and the
// demo's root settings with start diameters of 201, a pitch of 0.5 and root angles of 1.
struct Workbook : zel::bench::BenchWorkbook {
    Workbook() {
        putSpurGear(100, 204);
        putNumbers("wsHobGeneration", {{"S11", 195}});
        putNumbers("wsChamferZ", {{"C26", 0.2},
                                  {"C27", 1},
                                  {"C28", 201},
                                  {"E26", 0.2},
                                  {"E27", 1},
                                  {"E28", 201},
                                  {"D16", 0},
                                  {"D26", 0.3},
                                  {"D27", 0.8},
                                  {"D29", 0.5},
                                  {"C30", 1},
                                  {"E30", 1},
                                  {"D32", 0.5},
                                  {"D33", 0},
                                  {"D34", 30},
                                  {"D35", 10}});
        host->workbook->sheet("wsChamferZ").put("D17", CellValue::ofText("C-Y-(X)"));
        connect();
        namespace data = zel::layout::hob_generation_data;
        auto& records = host->workbook->sheet(data::kCodeName);
        records.put(std::string(data::kResultsRecord),
                    CellValue::ofText(zel::layout::hob_generation::resultInputsDigest()));
        records.put(std::string(data::kFinishedSpaceRecord),
                    CellValue::ofText(zel::layout::hob_generation::finishedSpaceInputsDigest()));
    }
};

Workbook& workbook() {
    static Workbook w;
    return w;
}

void BM_AxisAppRoot_WholeRun(benchmark::State& state) {
    workbook().connect();
    for (auto _ : state) zel_AxisAppRoot_calcAxisAppRoot(nullptr, 0);
    namespace coordinates = zel::layout::chamfer_z_coordinates;
    auto& table = workbook().host->workbook->sheet(coordinates::kCodeName);
    state.counters["points"] = static_cast<double>(table.lastFilledRow(coordinates::kRoot.firstColumn) - 7);
    if (workbook().host->dialogs.shown.size() != 0) state.SkipWithError("the run showed a message");
}

BENCHMARK(BM_AxisAppRoot_WholeRun)->Unit(benchmark::kMicrosecond);

}  // namespace
