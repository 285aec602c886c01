// NcProgramWriter: the main NC program on wsMainNcProgram. The head (program number, the job's
// macro variables, the on/off switch of every step, the gear block, the program-start call), one
// section per row of the process list, and the closing lines. Each program line is one cell of
// column B, from row 3 down.
#include <string>

#include "core/convert.hpp"
#include "core/errors.hpp"
#include "formulas/calc_util.hpp"
#include "formulas/cell_ranges.hpp"
#include "host/workbook.hpp"
#include "layout/main_nc_program.hpp"
#include "nc/nc_format.hpp"
#include "nc/nc_program_writer.hpp"
#include "nc/program_sections.hpp"

namespace zel::nc::NcProgramWriter {

using core::Variant;
using NcProgramCheck::formatNc;
namespace mnp = layout::main_nc_program;

namespace {

// The row counter starts above the first program row: rows 1 and 2 stay empty.
constexpr RowCounter kRowCounterStart = 2;
// Macro 20 + i switches step i; the 31 names cover steps 1 to 10.
constexpr int32_t kSwitchMacroBase = 20;
constexpr int32_t kMaxSwitchedSteps = kMacroCount - 1 - kSwitchMacroBase;

constexpr const char* kStopProcessing = "処理を中止します。";

// Macro numbers of the head.
constexpr int32_t kTeethMacro = 0, kOutsideDiameterMacro = 1, kLeadMacro = 2, kGearWidthMacro = 4,
                  kIndexAngleMacro = 5, kAngleDifferenceMacro = 16, kStartToothMacro = 18,
                  kTeethToMachineMacro = 19;

RowCounter below(RowCounter row, int32_t k) { return formulas::add16(row, k); }

class ProgramColumn {
public:
    explicit ProgramColumn(wb::Sheet sheet) : sheet_(sheet) {}
    void put(RowCounter row, std::string line) { sheet_.setCell(row, mnp::kProgramColumn, Variant(std::move(line))); }

private:
    wb::Sheet sheet_;
};

// The plain decimal text of a number (40 gives 40, 12.5 gives 12.5).
std::string plain(double x) { return core::toText(Variant(x)); }
std::string plain(int32_t x) { return std::to_string(x); }

void writeHead(ProgramColumn& out, const ProcessList& processList, RowCounter& row) {
    const NcSettings& s = state().settings;
    const std::string teeth = plain(s.numberOfTeeth);
    out.put(3, s.programNumber + "(" + s.programName + ")");
    out.put(5, macro(kStartToothMacro) + "=" + "1" + "(START NUNBER TOOTH)");
    out.put(6, macro(kTeethToMachineMacro) + "=" + teeth +
                   "(PROCESSING NUMBER OF TEETH   - =PITCH STABILIZATION ON )");
    row = 6;

    const int32_t n = processList.count();
    for (int32_t i = 1; i <= n; ++i)
        out.put(below(row, i),
                macro(kSwitchMacroBase + i) + "=" + "1" + "(ON=1 OFF=0 " + processList.row(i).label + ")");
    row = below(row, n + 1);

    const RowCounter r = row;
    // The lead through its text and the leading-number rule: a number gives itself, the 0 of a
    // spur gear 0.0.
    const double lead = formulas::CalcUtil::leadingNumber(core::toText(s.gearLead));
    out.put(below(r, 1), macro(kTeethMacro) + "=" + teeth + "(NUMBER OF TEETH)");
    out.put(below(r, 2), macro(kIndexAngleMacro) + "=360./" + macro(kTeethMacro) + "(INDEX ANGLE)");
    out.put(below(r, 3), macro(kOutsideDiameterMacro) + "=" + formatNc(s.outsideDiameter) + "(OUTSIDE DIAMETER)");
    out.put(below(r, 4), macro(kLeadMacro) + "=" + formatNc(lead) + "(LEAD SPUR=0 LH=+ RH=-)");
    const EndFace face = parseEndFace(s.endFace);
    if (face == EndFace::Back || face == EndFace::Both) {
        out.put(below(r, 5), macro(kGearWidthMacro) + "=" + formatNc(s.gearWidth) + "(GEAR WIDTH)");
        out.put(below(r, 6), "IF[" + macro(kLeadMacro) + "NE0]THEN" + macro(kAngleDifferenceMacro) + "=360.*" +
                                 macro(kGearWidthMacro) + "/" + macro(kLeadMacro) +
                                 "(ANGLE DIFFERENCE OF OPPOSITE SIDE)");
        out.put(below(r, 7), "IF[" + macro(kLeadMacro) + "EQ0]THEN" + macro(kAngleDifferenceMacro) + "=0");
        row = below(r, 7);
    } else {
        row = below(r, 4);
    }

    out.put(below(row, 1), "M98" + pWord(s.beginningOfProgram) + "(BEGINNING OF PROGRAM)");
    row = below(row, 2);
}

// A process kind whose section is not built: the run stops here, visibly.
void refuseMissingSection(const Section& section, int16_t& abortFlag) {
    wb::msgBox(wb::lines({"「" + std::string(section.processName) + "」のNCプログラムを書く処理（" +
                              std::string(section.writerName) + "）は、まだ組み込まれていません。",
                          kStopProcessing}),
               host::kOkOnly | host::kCritical);
    abortFlag = -1;
}

// One section of the program; false when the run stops.
bool writeSection(int16_t i, const ProcessList& processList, RowCounter& row, int16_t& abortFlag) {
    const Section* section = sectionOf(processList.row(i).kind);
    if (!section) return true;  // a kind without a section writes nothing
    if (!isBuilt(*section)) {
        refuseMissingSection(*section, abortFlag);
        return false;
    }
    if (section->input != SectionInput::None) {
        section->collect(i, processList, abortFlag);
        if (abortFlag == -1) return false;
        if (section->input == SectionInput::ProcessGeometry) loadGeometryDictionary();
    }
    if (section->swapsBackFaceSigns) invertAxisSigns(i, processList);
    section->write(i, processList, row, abortFlag);
    if (abortFlag == -1) return false;
    if (section->swapsBackFaceSigns) restoreAxisSigns(i, processList);
    return true;
}

void writeClosingLines(ProgramColumn& out, const ProcessList& processList, RowCounter row) {
    const NcSettings& s = state().settings;
    const ProcessStep& first = processList.row(1);
    out.put(below(row, 1), "N" + plain(processList.count() + 1));
    out.put(below(row, 2), "G65" + pWord(s.beginningOfProcessing) + core::toText(first.tool) +
                               core::toText(first.offset) + "B0.0S0(BEGINNING OF PROCESSING)");
    out.put(below(row, 3), "M98" + pWord(s.endOfProgram) + "(END OF PROGRAM)");
    out.put(below(row, 4), "M30");
}

}  // namespace

void writeMainNcProgram(const ProcessList& processList, int16_t& abortFlag) {
    // Nothing to write, or more steps than the head can switch: refused before the sheet is touched.
    const int32_t n = processList.count();
    if (n < 1 || n > kMaxSwitchedSteps) core::raise(core::kErrSubscript);

    auto& st = state();
    st.writerAbortFlag = 0;
    readNcSettings();
    if (!axisLettersUsable()) {
        abortFlag = -1;
        return;
    }
    st.geometryDictionary = wb::Dictionary();

    wb::Sheet sheet = clearMainNcProgram();
    ProgramColumn out(sheet);

    RowCounter row = kRowCounterStart;
    writeHead(out, processList, row);
    for (int16_t i = 1; i <= n; ++i)
        if (!writeSection(i, processList, row, abortFlag)) return;
    writeClosingLines(out, processList, row);
}

wb::Sheet clearMainNcProgram() {
    wb::Sheet sheet = wb::sheet(mnp::kSheet);
    sheet.unprotect();
    sheet.clearContents(mnp::kProgramRange);
    return sheet;
}

void writeSectionLine(wb::Sheet& sheet, RowCounter r, int32_t k, const std::string& text) {
    const int16_t row = formulas::add16(r, k);
    sheet.setCell(row, mnp::kProgramColumn, text.empty() ? Variant() : Variant(text));
}

}  // namespace zel::nc::NcProgramWriter
