// The NC file output on the in-memory workbook against writing the same bytes into the same file,
// and the program writer with ten steps against the same lines into a string.
//
// The job here is the position check alone: the program head, its step and the closing lines
// (27 lines), created once, and its file output; BM_NcProgram_WriteTenSteps takes the writer to
// ten steps. The creation by its button is measured on the demo's whole program, against its text
// alone (BM_NcProgram_CreateDemo, nc_demo_bench.cpp): a job this short is mostly the fixed work of
// every creation (the settings, the checks, the records), which says nothing beside its 27 lines.
// The tool-path runs that fill the process sheets are measured in whole_run_scaling_bench.cpp.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/convert.hpp"
#include "nc/nc_format.hpp"
#include "nc/program_sections.hpp"
#include "standin/standin.hpp"
#include "zelcore/zelcore.h"

extern "C" void zel_NcProgramCheck_createNcProgram(const ZelValue* args, int32_t argc);
extern "C" void zel_NcFileOutput_outputMainNcProgram(const ZelValue* args, int32_t argc);

namespace {

namespace fs = std::filesystem;
using zel::host::CellValue;

CellValue text(const char* s) { return CellValue::ofText(s); }

// The sample gear, the first ready-made post-processor setting and the position check chosen.
struct Job {
    Job() : folder(fs::temp_directory_path() / "zel-nc-bench"), host(zel::standin::makeDefaultHost()) {
        fs::create_directories(folder);
        host->workbook->setFolder(folder.string());
        auto& gear = host->workbook->sheet("wsHobGeneration");
        gear.put("C5", CellValue::ofNumber(20));
        gear.put("C13", CellValue::ofNumber(44));
        auto& post = host->workbook->sheet("wsPostSettings");
        const char* cells[][2] = {{"L10", "FANUC MELDAS"},
                                  {"X6", "POSITION CHECK"},
                                  {"L15", "X"},
                                  {"L16", "Y"},
                                  {"L17", "Z"},
                                  {"L18", "C"},
                                  {"L19", "True"},
                                  {"M15", "＋"},
                                  {"M16", "＋"},
                                  {"M17", "＋"},
                                  {"M18", "＋"},
                                  {"L24", "O6031"},
                                  {"L25", "O6032"},
                                  {"L26", "O6033"},
                                  {"L27", "O6034"},
                                  {"L28", "O6035"},
                                  {"L29", "O6036"},
                                  {"M6", "True"},
                                  {"M7", "True"},
                                  {"M8", "True"},
                                  {"M9", "txt"}};
        for (auto& c : cells) post.put(c[0], text(c[1]));
        for (int n = 0; n < 31; ++n)
            if (n != 10) post.put("R" + std::to_string(6 + n), CellValue::ofText("#" + std::to_string(500 + n)));
        auto& program = host->workbook->sheet("wsMakeProgram");
        const char* programCells[][2] = {
            {"B5", "○"},      {"I5", "T1"},    {"J5", "D21"}, {"F15", "∞"}, {"E17", "表側（Z+側）端面"},
            {"E19", "O1234"}, {"J19", "BENCH"}};
        for (auto& c : programCells) program.put(c[0], text(c[1]));
        program.put("P5", CellValue::ofNumber(5));
    }
    ~Job() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void connect() {
        zel::standin::connect(*host, {zel_RegisterDocument, zel_RegisterService, SetThisWorkbook, TearDown});
    }
    fs::path folder;
    std::unique_ptr<zel::standin::Host> host;
};

Job& job() {
    static Job j;
    return j;
}

// The lines of the position-check step i (macro names #500 + n).
void positionCheckLines(std::string& s, int i, const std::string& label) {
    using zel::nc::NcProgramCheck::formatNc;
    using zel::nc::NcProgramCheck::signChar;
    const double outside = 44, approach = 5;
    auto line = [&](const std::string& l) {
        s += l;
        s += "\r\n";
    };
    line("(" + label + ")");
    line("N" + std::to_string(i));
    line("IF[#" + std::to_string(520 + i) + "EQ0]GOTO" + std::to_string(i + 1));
    line("#503=" + formatNc(approach) + "(AXIAL APPROACH START POSITION)");
    line("#511=[" + formatNc(outside) + signChar(outside) + "10.0](ADJUST RADIAL DIRECTION POSITION)");
    line("G65P6033T1D21B0.0S0(BEGINNING OF PROCESSING)");
    line("G00Z[#503]C0.0");
    line("X[#511]");
    line("M01");
    line("M98P6035(END OF PROCESSING)");
    line("");
}

// The file's text: the program's 27 lines between its two "%" lines, from settings already at hand.
std::string programText() {
    using zel::nc::NcProgramCheck::formatNc;
    using zel::nc::NcProgramCheck::signChar;
    const double teeth = 20, outside = 44, lead = 0, approach = 5;
    const std::string m = "#5";
    std::string s;
    auto line = [&](const std::string& l) {
        s += l;
        s += "\r\n";
    };
    line("%");
    line("O1234(BENCH)");
    line("");
    line("#518=1(START NUNBER TOOTH)");
    line("#519=" + zel::core::formatNumber(teeth) + "(PROCESSING NUMBER OF TEETH   - =PITCH STABILIZATION ON )");
    line("#521=1(ON=1 OFF=0 POSITION CHECK)");
    line("");
    line("#500=" + zel::core::formatNumber(teeth) + "(NUMBER OF TEETH)");
    line("#505=360./#500(INDEX ANGLE)");
    line("#501=" + formatNc(outside) + "(OUTSIDE DIAMETER)");
    line("#502=" + formatNc(lead) + "(LEAD SPUR=0 LH=+ RH=-)");
    line("M98P6031(BEGINNING OF PROGRAM)");
    line("");
    line("(POSITION CHECK)");
    line("N1");
    line("IF[#521EQ0]GOTO2");
    line("#503=" + formatNc(approach) + "(AXIAL APPROACH START POSITION)");
    line("#511=[" + formatNc(outside) + signChar(outside) + "10.0](ADJUST RADIAL DIRECTION POSITION)");
    line("G65P6033T1D21B0.0S0(BEGINNING OF PROCESSING)");
    line("G00Z[#503]C0.0");
    line("X[#511]");
    line("M01");
    line("M98P6035(END OF PROCESSING)");
    line("");
    line("N2");
    line("G65P6033T1D21B0.0S0(BEGINNING OF PROCESSING)");
    line("M98P6036(END OF PROGRAM)");
    line("M30");
    line("%");
    return s;
}

void BM_NcFile_Output(benchmark::State& state) {
    job().connect();
    zel_NcProgramCheck_createNcProgram(nullptr, 0);
    auto& host = *job().host;
    for (auto _ : state) {
        host.folders.scriptFolder(job().folder.string());
        if (fs::exists(job().folder / "O1234.txt")) host.dialogs.scriptAnswer(zel::host::kAnswerYes);
        zel_NcFileOutput_outputMainNcProgram(nullptr, 0);
        host.dialogs.shown.clear();
        host.folders.titles.clear();
        host.folders.roots.clear();
    }
    if (fs::file_size(job().folder / "O1234.txt") != programText().size()) state.SkipWithError("unexpected file");
}
BENCHMARK(BM_NcFile_Output);

// The same bytes written into the same file, replacing it.
void BM_NcFile_StringToFile(benchmark::State& state) {
    const std::string text = programText();
    const fs::path p = job().folder / "O1234.txt";
    for (auto _ : state) {
        benchmark::DoNotOptimize(fs::exists(p));
        std::FILE* f = std::fopen(p.c_str(), "wb");
        if (!f) {
            state.SkipWithError("cannot write");
            break;
        }
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}
BENCHMARK(BM_NcFile_StringToFile);

// The writer alone with the most steps a program has: ten position-check steps (the head with
// ten switches, 110 section lines, the closing lines: 133 lines) against the same lines into a
// string.
void BM_NcProgram_WriteTenSteps(benchmark::State& state) {
    job().connect();
    zel::nc::ProcessList list;
    for (int k = 0; k < 10; ++k) {
        zel::nc::ProcessStep step;
        step.label = "POSITION CHECK";
        step.tool = zel::core::Variant("T1");
        step.offset = zel::core::Variant("D21");
        step.approach = zel::core::Variant(5.0);
        list.append(step);
    }
    int16_t abortFlag = 0;
    for (auto _ : state) zel::nc::NcProgramWriter::writeMainNcProgram(list, abortFlag);
    if (job().host->workbook->sheet("wsMainNcProgram").lastFilledRow(2) != 137)
        state.SkipWithError("unexpected program");
}
BENCHMARK(BM_NcProgram_WriteTenSteps);

void BM_NcProgram_TenStepsIntoString(benchmark::State& state) {
    using zel::nc::NcProgramCheck::formatNc;
    for (auto _ : state) {
        std::string s;
        auto line = [&](const std::string& l) {
            s += l;
            s += "\r\n";
        };
        line("O1234(BENCH)");
        line("");
        line("#518=1(START NUNBER TOOTH)");
        line("#519=" + zel::core::formatNumber(20) + "(PROCESSING NUMBER OF TEETH   - =PITCH STABILIZATION ON )");
        for (int i = 1; i <= 10; ++i) line("#" + std::to_string(520 + i) + "=1(ON=1 OFF=0 POSITION CHECK)");
        line("");
        line("#500=" + zel::core::formatNumber(20) + "(NUMBER OF TEETH)");
        line("#505=360./#500(INDEX ANGLE)");
        line("#501=" + formatNc(44) + "(OUTSIDE DIAMETER)");
        line("#502=" + formatNc(0) + "(LEAD SPUR=0 LH=+ RH=-)");
        line("M98P6031(BEGINNING OF PROGRAM)");
        line("");
        for (int i = 1; i <= 10; ++i) positionCheckLines(s, i, "POSITION CHECK");
        line("N11");
        line("G65P6033T1D21B0.0S0(BEGINNING OF PROCESSING)");
        line("M98P6036(END OF PROGRAM)");
        line("M30");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_NcProgram_TenStepsIntoString);

}  // namespace
