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
#include "nc/main_program_writer.hpp"
#include "nc/program_sections.hpp"

namespace zel::nc::NcProgramWriter {

using core::Variant;
using NcProgramCheck::formatNc;
namespace mnp = layout::main_nc_program;

namespace {

// The row counter starts above the first program row: rows 1 and 2 stay empty.
constexpr RowCounter kRowCounterStart = 2;
constexpr int32_t kMaxSwitchedSteps = kMacroCount - 1 - slot::kStepSwitchBase;


RowCounter below(RowCounter row, int32_t k) { return formulas::add16(row, k); }

// The plain decimal text of a number (40 gives 40, 12.5 gives 12.5).
std::string plain(double x) { return core::toText(Variant(x)); }
std::string plain(int32_t x) { return std::to_string(x); }

void writeHead(ProgramLines& out, const ProcessList& processList, RowCounter& row) {
    const NcSettings& s = state().settings;
    const std::string teeth = plain(s.numberOfTeeth);
    out.put(3, s.programNumber + "(" + s.programName + ")");
    out.put(5, macro(slot::kStartTooth) + "=" + "1" + "(START NUNBER TOOTH)");
    out.put(6, macro(slot::kTeethToMachine) + "=" + teeth +
                   "(PROCESSING NUMBER OF TEETH   - =PITCH STABILIZATION ON )");
    row = 6;

    const int32_t n = processList.count();
    for (int32_t i = 1; i <= n; ++i)
        out.put(below(row, i),
                macro(slot::kStepSwitchBase + i) + "=" + "1" + "(ON=1 OFF=0 " + processList.row(i).label + ")");
    row = below(row, n + 1);

    const RowCounter r = row;
    // The lead through its text and the leading-number rule: a number gives itself, the 0 of a
    // spur gear 0.0.
    const double lead = formulas::CalcUtil::leadingNumber(core::toText(s.gearLead));
    out.put(below(r, 1), macro(slot::kNumberOfTeeth) + "=" + teeth + "(NUMBER OF TEETH)");
    out.put(below(r, 2), macro(slot::kIndexAngle) + "=360./" + macro(slot::kNumberOfTeeth) + "(INDEX ANGLE)");
    out.put(below(r, 3), macro(slot::kOutsideDiameter) + "=" + formatNc(s.outsideDiameter) + "(OUTSIDE DIAMETER)");
    out.put(below(r, 4), macro(slot::kLead) + "=" + formatNc(lead) + "(LEAD SPUR=0 LH=+ RH=-)");
    const EndFace face = parseEndFace(s.endFace);
    if (face == EndFace::Back || face == EndFace::Both) {
        out.put(below(r, 5), macro(slot::kGearWidth) + "=" + formatNc(s.gearWidth) + "(GEAR WIDTH)");
        out.put(below(r, 6), "IF[" + macro(slot::kLead) + "NE0]THEN" + macro(slot::kOppositeSideAngle) + "=360.*" +
                                 macro(slot::kGearWidth) + "/" + macro(slot::kLead) +
                                 "(ANGLE DIFFERENCE OF OPPOSITE SIDE)");
        out.put(below(r, 7), "IF[" + macro(slot::kLead) + "EQ0]THEN" + macro(slot::kOppositeSideAngle) + "=0");
        row = below(r, 7);
    } else {
        row = below(r, 4);
    }

    out.put(below(row, 1), "M98" + pWord(s.beginningOfProgram) + "(BEGINNING OF PROGRAM)");
    row = below(row, 2);
}

// One section of the program; false when the run stops.
bool writeSection(int16_t i, const ProcessList& processList, RowCounter& row, int16_t& abortFlag) {
    const Section& section = sectionOf(processList.row(i).kind);
    if (section.input != SectionInput::None) {
        section.collect(i, processList, abortFlag);
        if (abortFlag == -1) return false;
        if (section.input == SectionInput::ProcessGeometry) loadGeometryDictionary();
    }
    if (section.swapsBackFaceSigns) invertAxisSigns(i, processList);
    section.write(i, processList, row, abortFlag);
    if (abortFlag == -1) return false;
    if (section.swapsBackFaceSigns) restoreAxisSigns(i, processList);
    return true;
}

void writeClosingLines(ProgramLines& out, const ProcessList& processList, RowCounter row) {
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

    // the head and the closing lines by their rows (line k is row k)
    ProgramLines out(clearMainNcProgram(), 0);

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
