// The NC program of zelwork's demo (405 lines: the position check, the axial approach of both
// flanks and the root on one tool, the radial approach of each flank, the ball deburring of both
// flanks, the tip chamfer) created by its button on the in-memory workbook, against generating
// the same program's text alone.
//
// The workbook is the demo's own: the demo's script (cli/demo.cpp) up to the creation, played by
// zelwork's interpreter on the library that zelwork loads (the databases, the inputs, the hob
// generation, the eight calculations, the setting loaded in its form, the processes chosen). The
// creation is the whole button: the settings, the checks of every chosen process and their
// records, the coordinate tables read back, the program written line by line onto its sheet and
// its record. The text alone is the same lines made from their words and numbers at hand: each
// number of the program formatted as an NC number (formatNc) and joined with the words between
// into one string. The program must be the demo's NC file (tests/cli/cases/demo/O1234.txt)
// without its "%" lines, and the text the same program.
//
// The two run in turn and each is counted by its fastest round: text_us, creation_us and
// ratio = creation / text. Goal: the ratio at most 3 with margin, a median of at most 2.8 over
// --benchmark_filter=BM_NcProgram_CreateDemo --benchmark_repetitions=10.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/demo.hpp"
#include "cli/demo_saved_job.hpp"
#include "cli/library.hpp"
#include "cli/script.hpp"
#include "core/convert.hpp"
#include "layout/main_nc_program.hpp"
#include "nc/nc_format.hpp"
#include "standin/standin.hpp"
#include "zelcore/zelcore.h"

namespace {

namespace program = zel::layout::main_nc_program;

// A word of a program line as it stands, or a number written there as the NC number format
// writes it.
struct Piece {
    std::string word;
    double number = 0;
    bool isNumber = false;
};
using LineParts = std::vector<Piece>;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The line split at each number that formatNc writes as it stands ("-14.304", "45.0"); the other
// digits (macro names, sequence numbers, whole numbers) stay words.
LineParts partsOf(const std::string& line) {
    LineParts parts;
    std::string word;
    size_t i = 0;
    while (i < line.size()) {
        const bool starts = isDigit(line[i]) || (line[i] == '-' && i + 1 < line.size() && isDigit(line[i + 1]));
        if (!starts) {
            word += line[i++];
            continue;
        }
        size_t end = i + 1;
        while (end < line.size() && isDigit(line[end])) ++end;
        if (end + 1 < line.size() && line[end] == '.' && isDigit(line[end + 1])) {
            ++end;
            while (end < line.size() && isDigit(line[end])) ++end;
        }
        const std::string token = line.substr(i, end - i);
        const auto value = zel::core::parseNumber(token);
        if (value && zel::nc::NcProgramCheck::formatNc(*value) == token) {
            if (!word.empty()) parts.push_back({std::move(word), 0, false});
            word.clear();
            parts.push_back({std::string(), *value, true});
        } else {
            word += token;
        }
        i = end;
    }
    if (!word.empty()) parts.push_back({std::move(word), 0, false});
    return parts;
}

// The program's text from its parts: every number formatted, every line closed by CR LF.
[[gnu::noinline]] std::string programText(const std::vector<LineParts>& lines) {
    std::string text;
    for (const LineParts& parts : lines) {
        std::string line;
        for (const Piece& p : parts) {
            if (p.isNumber)
                line += zel::nc::NcProgramCheck::formatNc(p.number);
            else
                line += p.word;
        }
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

// The demo's NC file without its "%" lines.
std::vector<std::string> demoFileLines() {
    std::ifstream f(std::string(ZEL_SOURCE_DIR) + "/tests/cli/cases/demo/O1234.txt", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(f, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    if (lines.size() < 2 || lines.front() != "%" || lines.back() != "%") return {};
    return {lines.begin() + 1, lines.end() - 1};
}

// The workbook of the demo just before its creation button, on the library that zelwork loads;
// what went wrong in `problem`.
struct DemoWorkbook {
    DemoWorkbook() : host(zel::standin::makeDefaultHost(folder.path().string())) {
        if (folder.path().empty()) {
            problem = "no temporary folder for the demo's databases";
            return;
        }
        try {
            library = std::make_unique<zel::cli::Library>(zel::cli::defaultLibraryPath());
        } catch (const std::exception& e) {
            problem = e.what();
            return;
        }
        zel::standin::connect(*host, library->entries());
        std::istringstream script(zel::cli::demoScriptBeforeCreation(folder.path().string()));
        std::ostringstream out, err;
        if (zel::cli::runScript(*library, *host, script, out, err, "demo").status != 0) problem = err.str();
        create = reinterpret_cast<ZelProcedureFn>(library->symbol("zel_NcProgramCheck_createNcProgram"));
        if (!create && problem.empty()) problem = "the library has no creation button";
    }
    ~DemoWorkbook() {
        if (library) library->entries().tearDown();
    }
    // Column B of the program sheet from its first program row to its last filled row.
    std::vector<std::string> programLines() const {
        const auto& sheet = host->workbook->sheet(program::kSheet);
        std::vector<std::string> lines;
        const int64_t last = sheet.lastFilledRow(program::kProgramColumn);
        for (int64_t row = program::kFirstProgramRow; row <= last; ++row) {
            zel::host::CellValue v;
            sheet.cell(row, program::kProgramColumn, v);
            lines.push_back(v.kind == zel::host::CellKind::Text ? v.text : std::string());
        }
        return lines;
    }
    zel::cli::TemporaryFolder folder;
    std::unique_ptr<zel::cli::Library> library;
    std::unique_ptr<zel::standin::Host> host;
    ZelProcedureFn create = nullptr;
    std::string problem;
};

void BM_NcProgram_CreateDemo(benchmark::State& state) {
    static DemoWorkbook demo;
    if (!demo.problem.empty()) {
        state.SkipWithError(demo.problem.c_str());
        return;
    }
    const std::vector<std::string> expected = demoFileLines();
    demo.create(nullptr, 0);
    if (expected.empty() || demo.programLines() != expected) {
        state.SkipWithError("the creation did not write the demo's NC program");
        return;
    }
    std::vector<LineParts> parts;
    for (const std::string& line : expected) parts.push_back(partsOf(line));
    if (programText(parts) != joined(expected)) {
        state.SkipWithError("the text is not the demo's NC program");
        return;
    }

    using Clock = std::chrono::steady_clock;
    double bestText = std::numeric_limits<double>::infinity();
    double bestCreation = std::numeric_limits<double>::infinity();
    const size_t boxes = demo.host->dialogs.shown.size();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(programText(parts));
        const auto t1 = Clock::now();
        demo.create(nullptr, 0);
        const auto t2 = Clock::now();
        bestText = std::min(bestText, std::chrono::duration<double, std::micro>(t1 - t0).count());
        bestCreation = std::min(bestCreation, std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    if (demo.host->dialogs.shown.size() != boxes || demo.programLines() != expected)
        state.SkipWithError("a creation showed a message or wrote another program");
    state.counters["lines"] = static_cast<double>(expected.size());
    state.counters["text_us"] = bestText;
    state.counters["creation_us"] = bestCreation;
    state.counters["ratio"] = bestCreation / bestText;
}
BENCHMARK(BM_NcProgram_CreateDemo)->Unit(benchmark::kMicrosecond);

}  // namespace
