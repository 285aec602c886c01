// The cost of the formula entry frame (argument conversion, error trap, result value) against
// the direct C++ call of the same function. Goal: the entry costs at most 1.5x the direct call.
#include <benchmark/benchmark.h>

#include "exports/declare.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "standin/standin.hpp"
#include "zelcore/zelcore.h"

// Each ZEL_DECLARE_FORMULA line makes one exported entry, such as
// zel_GearToothMath_inverseInvolute, callable here in the form the Entry benchmarks use: result
// pointer, argument array, argument count.
ZEL_DECLARE_FORMULA(GearToothMath, inverseInvolute);
ZEL_DECLARE_FORMULA(GearToothMath, baseDiameter);
ZEL_DECLARE_FORMULA(GearToothMath, overBallDistance);
ZEL_DECLARE_FORMULA(GearToothMath, spanMeasurement);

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

// The argument goes through DoNotOptimize on every iteration, so the compiler can't fold the call
// into a constant, and the result does too, so the call can't be dropped.
void BM_InverseInvolute_Direct(benchmark::State& state) {
    started();
    double v = 0.0149;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(zel::geometry::gtm::inverseInvolute(v));
    }
}
// Same value as the direct benchmark, so the time difference between the pair is the entry frame
// alone: reading the ZelValue, the error trap and writing out.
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
    // The same four values go to the entry as ZelValues below, so the pair compares like with
    // like.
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

void BM_OverBallDistance_Direct(benchmark::State& state) {
    started();
    double z = 21, mn = 2, an = 20, b = 15, dp = 3.5, xn = 0.3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(z);
        benchmark::DoNotOptimize(zel::geometry::gtm::overBallDistance(z, mn, an, b, dp, xn));
    }
}
void BM_OverBallDistance_Entry(benchmark::State& state) {
    started();
    ZelValue args[6] = {num(21), num(2), num(20), num(15), num(3.5), num(0.3)}, out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(args);
        zel_GearToothMath_overBallDistance(&out, args, 6);
        benchmark::DoNotOptimize(out);
    }
}
void BM_SpanMeasurement_Direct(benchmark::State& state) {
    started();
    double z = 21, mn = 2, an = 20, b = 15, xn = 0.3;
    // The direct call takes the count as an int16_t, while the entry gets 3 as a ZEL_DOUBLE, so
    // turning it into the count is part of the entry's measured cost.
    int16_t k = 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(z);
        benchmark::DoNotOptimize(zel::geometry::gtm::spanMeasurement(z, mn, an, b, k, xn));
    }
}
void BM_SpanMeasurement_Entry(benchmark::State& state) {
    started();
    ZelValue args[6] = {num(21), num(2), num(20), num(15), num(3), num(0.3)}, out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(args);
        zel_GearToothMath_spanMeasurement(&out, args, 6);
        benchmark::DoNotOptimize(out);
    }
}

// Registered in Direct/Entry pairs, so each pair sits together in the output and its two times can
// be compared against the 1.5x goal.
BENCHMARK(BM_InverseInvolute_Direct);
BENCHMARK(BM_InverseInvolute_Entry);
BENCHMARK(BM_BaseDiameter_Direct);
BENCHMARK(BM_BaseDiameter_Entry);
BENCHMARK(BM_OverBallDistance_Direct);
BENCHMARK(BM_OverBallDistance_Entry);
BENCHMARK(BM_SpanMeasurement_Direct);
BENCHMARK(BM_SpanMeasurement_Entry);

}  // namespace
