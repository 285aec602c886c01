// NcProgramWriter: the radial-approach section (process kind 3) and the ball-deburring section
// (process kind 4) of the main NC program. Both share their head with each other: the step's
// approach start position, the offsets set to 0, the processing-start call with the tool angle
// to one decimal and the rapid approach, in a front-face and a back-face form. A back-face step
// (codes 8 to 10) comes with the Y, Z and rotary signs already swapped by the writer; its
// approach start position lies one gear width further, its rotary positions shift by the angle
// difference of the opposite side, and its tool angle is negated.
//
// The radial approach checks the approach against the path first, brings the X axis outside
// the gear before and after every tooth and reaches the first path point in three blocks; the
// ball deburring runs the axial approach's tooth loop with the step's own code.
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/convert.hpp"
#include "core/messages.hpp"
#include "formulas/calc_util.hpp"
#include "formulas/cell_ranges.hpp"
#include "geometry/tool_reach.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/main_nc_program.hpp"
#include "layout/make_program.hpp"
#include "nc/laid_tooth.hpp"
#include "nc/nc_program_check.hpp"
#include "nc/nc_format.hpp"
#include "nc/process_kinds.hpp"
#include "nc/program_sections.hpp"
#include "nc/tooth_path_block.hpp"

namespace zel::nc::NcProgramWriter {

using core::Variant;
using NcProgramCheck::signChar;

namespace {

// The path row whose Z the radial approach's approach must reach: the first point after the
// start row.
constexpr int32_t kFirstPathRow = 2;
constexpr int32_t kZColumn = 4;

using core::kReviewAndRetry;
using core::kStopProcessing;

// The radial approach's approach shorter than the Z of its first path point, named by its kind.
std::string approachTooShort() {
    return "「" + std::string(layout::make_program::kSheetLabel) + "」のシートで入力したアプローチ量が「" +
           std::string(processKind(ProcessKind::RadialApproach).name) + "」で入力したアプローチ座標より小さいです。";
}

// What both sections read of the step's row and derive from it.
struct FlankStep {
    ProcessKind processKind = ProcessKind::RadialApproach;
    int16_t kind = 0;
    int16_t code = 0;
    std::string label, tool, offset;
    double speed = 0, feed = 0;
    double approach = 0;  // as read; negated for a Z sign "－" once checked
    bool backFace = false;
    // back face only: the signs before the gear width and the opposite side's angle, and the
    // shift of the tooth's rotary angle (its sign that of b, or on a helical gear the helix's)
    std::string sZ, sC;
    double b = 0;
    std::string turnSign;
};

FlankStep readStep(int16_t i, const ProcessList& processList) {
    const ProcessStep& step = processList.row(i);
    FlankStep f;
    f.processKind = step.kind;
    f.kind = static_cast<int16_t>(step.kind);
    f.code = step.code;
    f.label = step.label;
    f.tool = core::toText(step.tool);
    f.offset = core::toText(step.offset);
    f.speed = NcProgramCheck::spindleSpeedValue(step.speed);
    f.feed = NcProgramCheck::feedValue(step.feed);
    f.approach = core::toDouble(step.approach);
    f.backFace = isBackFaceCode(step.code);
    return f;
}

// Steps 3 and 4 of both sections: the approach's sign; for the back face the signs, b and the
// negated tool angle (which stays negated in the writer's state until the next step loads it).
void deriveSigns(FlankStep& f) {
    auto& st = state();
    const NcSettings& s = st.settings;
    if (s.axisSign3 == AxisSign::Minus) f.approach = -f.approach;
    if (!f.backFace) return;
    f.sZ = s.axisSign3 == AxisSign::Plus ? "+" : s.axisSign3 == AxisSign::Minus ? "-" : "";
    f.sC = s.axisSign4 == AxisSign::Plus ? "-" : s.axisSign4 == AxisSign::Minus ? "+" : "";
    f.b = s.axisSign4 == AxisSign::Plus ? s.approachAmount : s.axisSign4 == AxisSign::Minus ? -s.approachAmount : 0.0;
    f.turnSign = signChar(f.b);
    const std::string_view helix =
        oppositeSideSign(formulas::CalcUtil::leadingNumber(core::toText(s.gearLead)), s.axisSign4);
    if (!helix.empty()) f.sC = f.turnSign = std::string(helix);
    st.writerTheta = -st.writerTheta;
}

// Lines 1 to 10 of both sections.
void writeSharedHead(ProgramLines& out, int16_t i, const FlankStep& f) {
    const auto& st = state();
    const NcSettings& s = st.settings;
    const std::string n = std::to_string(i);
    const std::string z = s.axisLetter3;
    out.put("(" + f.label + ")");
    out.put("N" + n);
    out.put("IF[" + macro(slot::kStepSwitchBase + i) + "EQ0]GOTO" + std::to_string(formulas::add16(i, 1)));
    const std::string approach =
        ncNumber(f.approach, macro(slot::kApproachStart), processResult(f.processKind, kApproachName));
    if (f.backFace)
        out.put(macro(slot::kApproachStart) + "=[" + approach + f.sZ + macro(slot::kGearWidth) +
                "](AXIAL APPROACH START POSITION)");
    else
        out.put(macro(slot::kApproachStart) + "=" + approach + "(AXIAL APPROACH START POSITION)");
    out.put(macro(slot::kAxialOffset) + "=0.0(AXIAL DIRECTION OFFSET)");
    out.put(macro(slot::kRotationalOffset) + "=0.0(ROTATIONAL DIRECTION OFFSET)");
    out.put(macro(slot::kRotationalChamferSize) + "=0.0(ROTATIONAL DIRECTION CHAMFER SIZE ADJUSTMENT)");
    out.put(macro(slot::kLeftShapeOrRadialOffset) + "=0.0(RADIAL DIRECTION OFFSET)");
    out.put("G65" + pWord(s.beginningOfProcessing) + f.tool + f.offset + "B" +
            ncFixedNumber(st.writerTheta, kToolAngleDecimals, "B", processResult(f.processKind, kToolAngleName)) + "S" +
            ncWholeNumber(f.speed, "S", processResult(f.processKind, kSpeedName)) + "(BEGINNING OF PROCESSING)");
    // The back face's text closes the start rotation's bracket after the opposite side's angle.
    const std::string start = "G00" + z + "[" + macro(slot::kApproachStart) + "]" + s.axisLetter4 + kStartRotationOpen;
    if (f.backFace)
        out.put(start + f.sC + macro(slot::kOppositeSideAngle) + "]");
    else
        out.put(start + "]");
}

// The loop head after the tooth-sequence call: the rotary angle of the tooth (shifted on the
// back face), and the exit after the last tooth.
std::string toothRotationLine(const FlankStep& f) {
    std::string text = macro(slot::kToothRotation) + "=" + macro(slot::kIndexAngle) + "*" + macro(slot::kToothCounter);
    if (f.backFace) text += f.turnSign + macro(slot::kOppositeSideAngle);
    return text;
}
std::string toothSequenceLine() {
    return "M98" + pWord(state().settings.toothProcessSequenceDecision) + "(TOOTH_PROCESS_SEQUENCE_DECISION)";
}
std::string loopExitLine(int16_t i) {
    return "IF[" + macro(slot::kToothCounter) + "EQ-1]GOTO" + std::to_string(i) + "2";
}

}  // namespace

std::string_view oppositeSideSign(double lead, AxisSign rotarySign) {
    // the turn over the width against the program's angle: 2π·width / lead over 360·width / lead,
    // with the program's lead signed by the hand
    const double turn = geometry::reach::twistPerDepth(std::fabs(lead), lead < 0.0) * lead;
    const double rotary = rotarySign == AxisSign::Plus ? 1.0 : rotarySign == AxisSign::Minus ? -1.0 : 0.0;
    const double sense = -rotary * turn;
    if (sense > 0.0) return "+";
    if (sense < 0.0) return "-";
    return {};
}

void writeRadialApproachSection(int16_t i, const ProcessList& processList, int16_t& rowCounter, int16_t& abortFlag) {
    writeRadialApproachSection(i, processList, rowCounter, abortFlag, layPathStep(i, processList));
}

void writeRadialApproachSection(int16_t i, const ProcessList& processList, int16_t& rowCounter, int16_t& abortFlag,
                                const LaidTooth& laid) {
    FlankStep f = readStep(i, processList);
    const auto& st = state();
    const double firstZ = core::toDouble(st.pathTable(kFirstPathRow, kZColumn));
    // (an approach below the point that the judgement of the step's moves holds for its cell's
    // refusal after the kind's last step is written on: that refusal keeps nothing)
    if (f.approach < firstZ && !NcProgramCheck::approachRefused(f.processKind)) {
        wb::refuse(abortFlag, {approachTooShort(), kReviewAndRetry, kStopProcessing});
        return;
    }
    deriveSigns(f);

    const std::string n = std::to_string(i);
    const wb::Sheet sheet = wb::sheet(layout::main_nc_program::kSheet);
    // the tooth: the X line outside the gear, the first path point in three blocks, one block a row
    // from row 2, the X line again and the retract
    const std::vector<ToothBlock>& tooth = laid.path;
    {
        ProgramLines out(sheet, rowCounter);
        writeSharedHead(out, i, f);
        out.put(writeAdjustRadialLine());
        out.put("/M01");
        out.put("N" + n + "1");
        out.put(blockText(tooth.front(), f.feed, f.kind, f.code));
        out.end();
    }
    {
        ProgramLines out(sheet, rowCounter);
        out.put(toothSequenceLine());
        out.put(toothRotationLine(f));
        out.put(loopExitLine(i));
        out.end();
    }
    // the first path point in three blocks, then the other rows of pathTable, the X line outside the
    // gear and the retract
    const std::span<const ToothBlock> rowOne = std::span(tooth).subspan(1, std::size(kRadialFirstPoint));
    const std::span<const ToothBlock> rows =
        std::span(tooth).subspan(1 + rowOne.size(), tooth.size() - 3 - rowOne.size());
    for (const std::span<const ToothBlock> part : {rowOne, rows}) {
        ProgramLines out(sheet, rowCounter);
        if (!writeToothBlocks(out, part, f.feed, f.kind, f.code)) {
            abortFlag = -1;
            return;
        }
        out.end();
    }

    ProgramLines out(sheet, rowCounter);
    writeToothBlocks(out, std::span(tooth).last(2), f.feed, f.kind, f.code);
    writeToothLoopEnd(out, n);
    out.end();
}

void writeBallDeburringSection(int16_t i, const ProcessList& processList, int16_t& rowCounter, int16_t& abortFlag) {
    writeBallDeburringSection(i, processList, rowCounter, abortFlag, layPathStep(i, processList));
}

void writeBallDeburringSection(int16_t i, const ProcessList& processList, int16_t& rowCounter, int16_t& abortFlag,
                               const LaidTooth& laid) {
    FlankStep f = readStep(i, processList);
    deriveSigns(f);

    const std::string n = std::to_string(i);
    const wb::Sheet sheet = wb::sheet(layout::main_nc_program::kSheet);
    {
        ProgramLines out(sheet, rowCounter);
        writeSharedHead(out, i, f);
        out.put(writeAdjustXLine());
        out.put("/M01");
        out.put("N" + n + "1");
        out.put(toothSequenceLine());
        out.put(toothRotationLine(f));
        out.put(loopExitLine(i));
        out.end();
    }
    const std::vector<ToothBlock>& tooth = laid.path;
    {
        ProgramLines out(sheet, rowCounter);
        if (!writeToothBlocks(out, std::span(tooth).first(tooth.size() - 1), f.feed, f.kind, f.code)) {
            abortFlag = -1;
            return;
        }
        out.end();
    }

    ProgramLines out(sheet, rowCounter);
    out.put(blockText(tooth.back(), f.feed, f.kind, f.code));
    writeToothLoopEnd(out, n);
    out.end();
}

}  // namespace zel::nc::NcProgramWriter
