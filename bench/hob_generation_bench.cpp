// The full hob-generation recalculation of the gear/hob sheet on the in-memory workbook (the
// entry frame, reading the gear and hob cells, clearing and writing about 4,800 rows of point
// tables, the chart series, the results, protection and the credit block) against the hob's
// profile computation alone (the four HobData point arrays the drawing writes: the rack outline,
// the transverse outline, the rack positions and the generated profile, their envelope).
// Goal: the whole run costs at most 2x the profile computation.
#include <benchmark/benchmark.h>

#include <memory>

#include "geometry/hob_data.hpp"
#include "standin/standin.hpp"
#include "zelcore/zelcore.h"

extern "C" void zel_HobGenerationProfile_runHobGeneration(const ZelValue* args, int32_t argc);

namespace {

using zel::host::CellValue;

constexpr double kPi = 3.14159265358979;

// The fixture gear of the tests (z 20, mn 2, 20°, spur, no profile shift, tip diameter 44) and the
// standard hob of module 2, rolled in tenths of a pitch.
struct HobWorkbook {
    HobWorkbook() : host(zel::standin::makeDefaultHost()) {
        auto& gear = host->workbook->sheet("wsHobGeneration");
        const std::pair<const char*, double> cells[] = {
            {"C5", 20}, {"C6", 2},   {"C7", 20},   {"C8", 0},    {"C10", 0},   {"C11", 0},    {"C12", 0},  {"C13", 44},
            {"C17", 1}, {"C18", 10}, {"C19", 2.5}, {"C20", kPi}, {"C21", 4.5}, {"C22", 0.76}, {"S17", 30}, {"S18", 0}};
        for (const auto& [a1, v] : cells) gear.put(a1, CellValue::ofNumber(v));
        gear.put("C9", CellValue::ofText("歯直転位係数"));
        gear.put("C23", CellValue::ofText("なし"));
        gear.put("C26", CellValue::ofText("なし"));
        gear.select();
    }
    void connect() {
        zel::standin::connect(*host, {zel_RegisterDocument, zel_RegisterService, SetThisWorkbook, TearDown});
    }
    std::unique_ptr<zel::standin::Host> host;
};

HobWorkbook& workbook() {
    static HobWorkbook w;
    return w;
}

zel::geometry::HobData standardHob() {
    zel::geometry::HobData h;
    h.module = 2;
    h.pressureAngle = 20;
    h.addendum = 2.5;
    h.toothThickness = kPi;
    h.wholeDepth = 4.5;
    h.tipRadius = 0.76;
    h.chamferFlag = "なし";
    h.protuberanceFlag = "なし";
    return h;
}

void BM_HobGeneration_Profile(benchmark::State& state) {
    workbook().connect();  // the project constants
    zel::geometry::HobData hob = standardHob();
    for (auto _ : state) {
        const auto outline = hob.rackOutline(5);
        const auto transverse = hob.transverseRackOutline(5, 0, 0);
        const auto positions = hob.rackPositions(5, 20, 0, 0, 1, 10);
        const auto profile = hob.generatedProfile(5, 20, 0, 0, 1, 10);
        benchmark::DoNotOptimize(outline);
        benchmark::DoNotOptimize(transverse);
        benchmark::DoNotOptimize(positions);
        benchmark::DoNotOptimize(profile);
    }
    state.counters["points"] = static_cast<double>(hob.generatedProfile(5, 20, 0, 0, 1, 10).rows());
}

void BM_HobGeneration_WholeRun(benchmark::State& state) {
    workbook().connect();
    for (auto _ : state) zel_HobGenerationProfile_runHobGeneration(nullptr, 0);
    auto& data = workbook().host->workbook->sheet("wsHobGenerationData");
    state.counters["rows"] = static_cast<double>(data.lastFilledRow(6) - 3);
    if (workbook().host->dialogs.shown.size() != 0) state.SkipWithError("the run showed a message");
    if (!workbook().host->workbook->sheet("wsHobGeneration").isProtected()) state.SkipWithError("the run did not end");
}

BENCHMARK(BM_HobGeneration_Profile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HobGeneration_WholeRun)->Unit(benchmark::kMicrosecond);

}  // namespace
