// One axial-approach NC step of 200 points per flank (left and right flank on one tool, step code
// 5) on the in-memory workbook: reading the two coordinate tables, building the joined path,
// the geometry dictionary and writing the section of about 420 lines into the program sheet,
// against formatting the numbers of its blocks alone (six NC number texts per path row).
// Goal: the whole step costs at most 2x the formatting.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/variant.hpp"
#include "nc/nc_format.hpp"
#include "nc/nc_process_geometry.hpp"
#include "nc/program_sections.hpp"
#include "nc/tooth_path_block.hpp"
#include "standin/standin.hpp"
#include "zelcore/a1.hpp"
#include "zelcore/zelcore.h"

namespace {

namespace geo = zel::nc::NcProcessGeometry;
namespace writer = zel::nc::NcProgramWriter;
using zel::host::CellValue;

constexpr int kPoints = 200;
constexpr const char* kMacros =
    "#500,#501,#502,#503,#504,#510,#511,#512,#513,#517,,#521,#522,#523,#524,#525,#526,#533,#540,#541,#560,"
    "#561,#562,#563,#564,#565,#566,#567,#568,#569,#570";

// A point of flank side s (+1 left, -1 right) at step i: C, Y, X, Z.
struct Point {
    double c, y, x, z;
};
Point pointOf(int side, int i) {
    const double t = i / static_cast<double>(kPoints - 1);
    return {side * (4.5 - 0.8 * t), side * (0.35 + 0.1 * t), 21.9 - 3.1 * t + 0.0001 * i, -0.2 - 0.6 * t * t};
}

struct Workbook {
    Workbook() : host(zel::standin::makeDefaultHost()) {
        auto& table = host->workbook->sheet("wsChamferZCoordinates");
        for (int side : {1, -1}) {
            const int64_t column = side == 1 ? 2 : 10;
            table.put(zel::a1::columnName(column) + "5", CellValue::ofNumber(60));
            for (int i = 0; i < kPoints; ++i) {
                const Point p = pointOf(side, i);
                const double v[4] = {p.c, p.y, p.x, p.z};
                for (int j = 0; j < 4; ++j)
                    table.put(zel::a1::columnName(column + j) + std::to_string(8 + i), CellValue::ofNumber(v[j]));
            }
        }
    }
    // Hands this workbook to the library (other benchmarks may have connected their own) and
    // gives the writer the default post-processor setting.
    void connect() {
        zel::standin::connect(*host, {zel_RegisterDocument, zel_RegisterService, SetThisWorkbook, TearDown});
        writer::NcSettings& s = writer::state().settings;
        s.axisLetter1 = "X";
        s.axisLetter2 = "Y";
        s.axisLetter3 = "Z";
        s.axisLetter4 = "C";
        s.axisSign1 = s.axisSign2 = s.axisSign3 = s.axisSign4 = writer::AxisSign::Plus;
        s.isDiameter = true;
        s.beginningOfProcessing = "O6033";
        s.toothProcessSequenceDecision = "O6034";
        s.endOfProcessing = "O6035";
        std::string names = kMacros;
        for (int32_t n = 0; n < writer::kMacroCount; ++n) {
            const size_t comma = names.find(',');
            s.macroVariableNames(n) = names.substr(0, comma);
            names = comma == std::string::npos ? "" : names.substr(comma + 1);
        }
        list = zel::nc::ProcessList();
        zel::nc::ProcessStep step;
        step.kind = zel::nc::ProcessKind::AxialApproach;
        step.code = zel::nc::kLeftAndRightFlank;
        step.label = "AX L R";
        step.tool = zel::core::Variant("T1");
        step.offset = zel::core::Variant("D21");
        step.speed = zel::core::Variant("3000rpm");
        step.feed = zel::core::Variant("200mm/min");
        step.approach = zel::core::Variant(3.0);
        list.append(step);
    }
    std::unique_ptr<zel::standin::Host> host;
    zel::nc::ProcessList list;
};

Workbook& workbook() {
    static Workbook w;
    return w;
}

void BM_AxialStep_FormattingAlone(benchmark::State& state) {
    using zel::nc::NcProgramCheck::formatNc;
    using zel::nc::NcProgramCheck::formatNcSigned;
    size_t length = 0;
    for (auto _ : state) {
        for (int side : {1, -1}) {
            for (int i = 0; i < kPoints; ++i) {
                const Point p = pointOf(side, i);
                length += formatNc(p.x * 2).size() + formatNc(-p.y).size() + formatNc(p.z).size() +
                          formatNcSigned(0.2).size() + formatNcSigned(-0.2).size() + formatNc(p.c).size();
            }
        }
        benchmark::DoNotOptimize(length);
    }
}

void BM_AxialStep_BuildAndWrite(benchmark::State& state) {
    Workbook& w = workbook();
    w.connect();
    auto& s = writer::state();
    int16_t abortFlag = 0;
    int16_t rowCounter = 2;
    for (auto _ : state) {
        geo::collectProcessGeometry(1, w.list, s.pathTable, s.geometryDictionary, abortFlag);
        writer::loadGeometryDictionary();
        rowCounter = 2;
        writer::writeAxialApproachSection(1, w.list, rowCounter, abortFlag);
    }
    state.counters["path rows"] = static_cast<double>(s.pathTable.rows());
    state.counters["lines"] = rowCounter - 2;
    if (abortFlag != 0 || !w.host->dialogs.shown.empty()) state.SkipWithError("the step was refused");
}

BENCHMARK(BM_AxialStep_FormattingAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AxialStep_BuildAndWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
