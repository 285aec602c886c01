// The cost of the formula entry frame (argument conversion, error trap, result value) against
// the direct C++ call of the same function. Goal: the entry costs at most 1.5x the direct call.
#include <benchmark/benchmark.h>

#include "exports/declare.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "standin/standin.hpp"
#include "zelcore/zelcore.h"

ZEL_DECLARE_FORMULA(GearToothMath, inverseInvolute);
ZEL_DECLARE_FORMULA(GearToothMath, baseDiameter);

namespace {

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

ZelValue num(double x) {
    ZelValue v{};
    v.kind = ZEL_DOUBLE;
    v.number = x;
    return v;
}

void BM_InverseInvolute_Direct(benchmark::State& state) {
    started();
    double v = 0.0149;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(zel::geometry::gtm::inverseInvolute(v));
    }
}
void BM_InverseInvolute_Entry(benchmark::State& state) {
    started();
    ZelValue arg = num(0.0149), out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(arg);
        zel_GearToothMath_inverseInvolute(&out, &arg, 1);
        benchmark::DoNotOptimize(out);
    }
}
void BM_BaseDiameter_Direct(benchmark::State& state) {
    started();
    double z = 20, mn = 2, an = 20, b = 30;
    for (auto _ : state) {
        benchmark::DoNotOptimize(z);
        benchmark::DoNotOptimize(zel::geometry::gtm::baseDiameter(z, mn, an, b));
    }
}
void BM_BaseDiameter_Entry(benchmark::State& state) {
    started();
    ZelValue args[4] = {num(20), num(2), num(20), num(30)}, out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(args);
        zel_GearToothMath_baseDiameter(&out, args, 4);
        benchmark::DoNotOptimize(out);
    }
}

BENCHMARK(BM_InverseInvolute_Direct);
BENCHMARK(BM_InverseInvolute_Entry);
BENCHMARK(BM_BaseDiameter_Direct);
BENCHMARK(BM_BaseDiameter_Entry);

}  // namespace

BENCHMARK_MAIN();
