// NcProgramWriter: the main NC program on wsMainNcProgram. The head (program number, the job's
// macro variables, the on/off switch of every step, the gear block, the program-start call), one
// section per row of the process list, and the closing lines. Each program line is one cell of
// column B, from row 3 down.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "formulas/calc_util.hpp"
#include "formulas/cell_ranges.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/hob_generation.hpp"
#include "layout/main_nc_program.hpp"
#include "layout/make_program.hpp"
#include "nc/nc_format.hpp"
#include "nc/main_program_writer.hpp"
#include "nc/nc_program_check.hpp"
#include "nc/process_kinds.hpp"

namespace zel::nc::NcProgramWriter {

using core::Variant;
namespace mnp = layout::main_nc_program;
namespace hg = layout::hob_generation;
namespace mp = layout::make_program;

namespace {

// The row counter starts above the first program row: rows 1 and 2 stay empty.
constexpr RowCounter kRowCounterStart = 2;
constexpr int32_t kMaxSwitchedSteps = kMacroCount - 1 - slot::kStepSwitchBase;

void writeHead(wb::Sheet& sheet, const ProcessList& processList, RowCounter& row) {
    const NcSettings& s = state().settings;
    const std::string teeth = ncWholeNumber(s.numberOfTeeth, macro(slot::kNumberOfTeeth), gearCell(hg::kTeeth));
    ProgramLines out(sheet, row);
    out.put(s.programNumber + "(" + s.programName + ")");
    out.emptyRow();
    out.put(macro(slot::kStartTooth) + "=" + "1" + "(START NUNBER TOOTH)");
    out.put(macro(slot::kTeethToMachine) + "=" + teeth + "(PROCESSING NUMBER OF TEETH   - =PITCH STABILIZATION ON )");

    const int32_t n = processList.count();
    for (int32_t i = 1; i <= n; ++i)
        out.put(macro(slot::kStepSwitchBase + i) + "=" + "1" + "(ON=1 OFF=0 " + processList.row(i).label + ")");
    out.emptyRow();

    // The lead through its text and the leading-number rule: a number gives itself, the 0 of a
    // spur gear 0.0.
    const double lead = formulas::CalcUtil::leadingNumber(core::toText(s.gearLead));
    out.put(macro(slot::kNumberOfTeeth) + "=" + teeth + "(NUMBER OF TEETH)");
    out.put(macro(slot::kIndexAngle) + "=360./" + macro(slot::kNumberOfTeeth) + "(INDEX ANGLE)");
    out.put(macro(slot::kOutsideDiameter) + "=" +
            ncNumber(s.outsideDiameter, macro(slot::kOutsideDiameter), gearCell(hg::kTipDiameter)) +
            "(OUTSIDE DIAMETER)");
    out.put(macro(slot::kLead) + "=" + ncNumber(lead, macro(slot::kLead), programCell(mp::kLead)) +
            "(LEAD SPUR=0 LH=+ RH=-)");
    if (gearWidthUse(processList, parseEndFace(s.endFace)).head) {
        out.put(macro(slot::kGearWidth) + "=" +
                ncNumber(s.gearWidth, macro(slot::kGearWidth), programCell(mp::kGearWidth)) + "(GEAR WIDTH)");
        out.put("IF[" + macro(slot::kLead) + "NE0]THEN" + macro(slot::kOppositeSideAngle) + "=360.*" +
                macro(slot::kGearWidth) + "/" + macro(slot::kLead) + "(ANGLE DIFFERENCE OF OPPOSITE SIDE)");
        out.put("IF[" + macro(slot::kLead) + "EQ0]THEN" + macro(slot::kOppositeSideAngle) + "=0");
    }

    out.put("M98" + pWord(s.beginningOfProgram) + "(BEGINNING OF PROGRAM)");
    out.emptyRow();
    out.end();
}

// One section of the program, as the row of its process kind says; false when the run stops.
bool writeSection(int16_t i, const ProcessList& processList, RowCounter& row, int16_t& abortFlag) {
    const ProcessKindRow& kind = processKind(processList.row(i).kind);
    if (kind.collect) {
        kind.collect(i, processList, abortFlag);
        if (abortFlag == -1) return false;
    }
    if (kind.swapsBackFaceSigns) invertAxisSigns(i, processList);
    // the step's tooth, laid once: the blocks judged are the blocks written, and they go with the step
    const LaidTooth tooth = kind.lay ? kind.lay(i, processList) : LaidTooth{};
    if (kind.judgeMoves) kind.judgeMoves(i, processList, tooth);
    // an approach refused by a step's moves or typed outside its domain, once every step it sets has
    // told where it computes
    const ProcessStep& step = processList.row(i);
    const bool lastOfKind = i == processList.count() || processList.row(i + 1).kind != step.kind;
    if (lastOfKind && (step.approachOutside || NcProgramCheck::approachRefused(step.kind)))
        NcProgramCheck::refuseHeldApproach(step.kind);
    kind.write(i, processList, row, abortFlag, tooth);
    if (abortFlag == -1) return false;
    if (kind.swapsBackFaceSigns) restoreAxisSigns(i, processList);
    return true;
}

void writeClosingLines(wb::Sheet& sheet, const ProcessList& processList, RowCounter& row) {
    const NcSettings& s = state().settings;
    const ProcessStep& first = processList.row(1);
    ProgramLines out(sheet, row);
    out.put("N" + std::to_string(processList.count() + 1));
    out.put("G65" + pWord(s.beginningOfProcessing) + core::toText(first.tool) + core::toText(first.offset) +
            "B0.0S0(BEGINNING OF PROCESSING)");
    out.put("M98" + pWord(s.endOfProgram) + "(END OF PROGRAM)");
    out.put("M30");
    out.end();
}

// Holds the lines of the program from its construction; put() empties the program sheet and puts
// them onto it. Left without put() (a refused number, a run-time error), it drops them.
class HeldProgram {
public:
    HeldProgram() {
        auto& st = state();
        st.heldLines.clear();
        st.holdingLines = true;
    }
    ~HeldProgram() { drop(); }
    HeldProgram(const HeldProgram&) = delete;
    HeldProgram& operator=(const HeldProgram&) = delete;

    void put() {
        auto& st = state();
        st.holdingLines = false;
        wb::Sheet sheet = clearMainNcProgram();
        putLines(sheet, st.heldLines);
        drop();
    }

private:
    // The lines from the first row held to the last in one write, as writing them one by one in
    // their order onto the emptied sheet leaves it: a row written twice keeps its last line, a
    // row not written stays empty.
    static void putLines(wb::Sheet& sheet, std::vector<std::pair<int16_t, std::string>>& lines) {
        if (lines.empty()) return;
        int16_t first = lines.front().first, last = first;
        for (const auto& line : lines) {
            first = std::min(first, line.first);
            last = std::max(last, line.first);
        }
        std::vector<std::string> column(static_cast<size_t>(last - first + 1));
        for (auto& [row, text] : lines) column[static_cast<size_t>(row - first)] = std::move(text);
        sheet.setTexts(first, mnp::kProgramColumn, column);
    }
    static void drop() noexcept {
        auto& st = state();
        st.holdingLines = false;
        st.heldLines.clear();
    }
};

// The gear the sections' judgements share while the program is written, let go when it ends
// however it ends.
class SharedGear {
public:
    SharedGear() {
        state().gear.reset();
        state().sharesGear = true;
    }
    ~SharedGear() {
        state().sharesGear = false;
        state().gear.reset();
    }
    SharedGear(const SharedGear&) = delete;
    SharedGear& operator=(const SharedGear&) = delete;
};

// The words of the program carry the digits that the input reader lets a word of a cell carry.
static_assert(NcProgramCheck::kMaxNcDigits == wb::kNcWordDigits);

std::string boundedText(double x, NcProgramCheck::NcForm form, int32_t decimals, std::string_view word,
                        std::string_view source) {
    std::optional<std::string> text = NcProgramCheck::ncWordText(x, form, decimals);
    if (!text) refuseNcNumber(word, x, source, form, decimals);
    return std::move(*text);
}

}  // namespace

std::string ncNumberTooLong(std::string_view word, double x, std::string_view source, NcProgramCheck::NcForm form,
                            int32_t decimals) {
    return "NCプログラムの" + std::string(word) + "の値「" + core::formatNumber(x) + "」（" + std::string(source) +
           "）は、NC装置が読める" + NcProgramCheck::ncRangeText(form, decimals) + "を超えています。";
}

std::string gearCell(std::string_view address) {
    return std::string(hg::kSheetLabel) + "のセル" + std::string(address);
}

std::string programCell(std::string_view address) {
    return std::string(mp::kSheetLabel) + "のセル" + std::string(address);
}

std::string processResult(ProcessKind kind, std::string_view what) {
    return "「" + std::string(processKind(kind).name) + "」の" + std::string(what);
}

void refuseNcNumber(std::string_view word, double x, std::string_view source, NcProgramCheck::NcForm form,
                    int32_t decimals) {
    wb::refuseAndStop({ncNumberTooLong(word, x, source, form, decimals), core::kReviewAndRetry, core::kStopProcessing},
                      host::kOkOnly | host::kCritical);
}

std::string ncNumber(double x, std::string_view word, std::string_view source) {
    return boundedText(x, NcProgramCheck::NcForm::Nc, 0, word, source);
}

std::string ncSignedNumber(double x, std::string_view word, std::string_view source) {
    return boundedText(x, NcProgramCheck::NcForm::NcSigned, 0, word, source);
}

std::string ncFixedNumber(double x, int32_t decimals, std::string_view word, std::string_view source) {
    return boundedText(x, NcProgramCheck::NcForm::Fixed, decimals, word, source);
}

std::string ncWholeNumber(double x, std::string_view word, std::string_view source) {
    return boundedText(x, NcProgramCheck::NcForm::Whole, 0, word, source);
}

void writeMainNcProgram(const ProcessList& processList, int16_t& abortFlag) {
    // Nothing to write, or more steps than the head can switch: refused before the sheet is touched.
    const int32_t n = processList.count();
    if (n < 1 || n > kMaxSwitchedSteps) core::raise(core::kErrSubscript);

    readNcSettings();
    writeMainNcProgramAsRead(processList, abortFlag);
}

void writeMainNcProgramAsRead(const ProcessList& processList, int16_t& abortFlag) {
    const int32_t n = processList.count();
    if (n < 1 || n > kMaxSwitchedSteps) core::raise(core::kErrSubscript);
    auto& st = state();
    st.writerAbortFlag = 0;
    if (!axisLettersUsable(abortFlag)) return;
    st.geometryDictionary = wb::Dictionary();
    // the approaches' refusals that wait for the last step of their kind: none yet
    NcProgramCheck::state().approachRefusals = {};

    // A stage that refuses leaves the lines written before it on the sheet, as it always has;
    // a number of too many digits or a run-time error leaves none.
    HeldProgram program;
    const SharedGear gear;
    wb::Sheet sheet = wb::sheet(mnp::kSheet);
    RowCounter row = kRowCounterStart;
    writeHead(sheet, processList, row);
    for (int16_t i = 1; i <= n; ++i) {
        if (!writeSection(i, processList, row, abortFlag)) {
            program.put();
            return;
        }
    }
    writeClosingLines(sheet, processList, row);
    program.put();
}

wb::Sheet clearMainNcProgram() {
    wb::Sheet sheet = wb::sheet(mnp::kSheet);
    sheet.unprotect();
    sheet.clearContents(mnp::kProgramRange);
    return sheet;
}

void writeSectionLine(wb::Sheet& sheet, RowCounter r, int32_t k, std::string text) {
    const int16_t row = formulas::add16(r, k);
    auto& st = state();
    if (st.holdingLines) {
        st.heldLines.emplace_back(row, std::move(text));
        return;
    }
    if (text.empty())
        sheet.setCell(row, mnp::kProgramColumn, Variant());
    else
        sheet.setText(row, mnp::kProgramColumn, std::move(text));
}

}  // namespace zel::nc::NcProgramWriter
