// NcProgramWriter: the axial-approach section of the main NC program, one per step of process
// kind 2. The machine skips the step when its switch (macro 20 + i) is 0; the tooth loop runs
// the tooth-sequence sub-program, which leaves the next tooth in macro 7 (-1 after the last).
#include <span>
#include <string>
#include <vector>

#include "core/convert.hpp"
#include "formulas/cell_ranges.hpp"
#include "host/workbook.hpp"
#include "layout/main_nc_program.hpp"
#include "nc/laid_tooth.hpp"
#include "nc/nc_format.hpp"
#include "nc/program_sections.hpp"
#include "nc/tooth_path_block.hpp"

namespace zel::nc::NcProgramWriter {

using core::Variant;

// Lays the step's path with layPathStep and hands it to the overload below. A caller that already
// holds the laid tooth calls that overload directly.
void writeAxialApproachSection(int16_t i, const ProcessList& processList, int16_t& rowCounter, int16_t& abortFlag) {
    writeAxialApproachSection(i, processList, rowCounter, abortFlag, layPathStep(i, processList));
}

void writeAxialApproachSection(int16_t i, const ProcessList& processList, int16_t& rowCounter, int16_t& abortFlag,
                               const LaidTooth& laid) {
    const ProcessStep& step = processList.row(i);
    const int16_t kind = static_cast<int16_t>(step.kind);
    const std::string& label = step.label;
    const std::string tool = core::toText(step.tool);
    const std::string offset = core::toText(step.offset);
    const double speed = NcProgramCheck::spindleSpeedValue(step.speed);
    const double feed = NcProgramCheck::feedValue(step.feed);
    double approach = core::toDouble(step.approach);
    const auto& st = state();
    const NcSettings& s = st.settings;
    // The start position follows the sign of axis 3: an approach of 5 with AxisSign::Minus is
    // written as -5.
    if (s.axisSign3 == AxisSign::Minus) approach = -approach;

    const std::string n = std::to_string(i);
    // The label of the next step's head. For i = 3, a switch of 0 jumps to N4 and skips this whole
    // section.
    const std::string next = std::to_string(formulas::add16(i, 1));
    const std::string z = s.axisLetter3;
    const wb::Sheet sheet = wb::sheet(layout::main_nc_program::kSheet);
    {
        ProgramLines out(sheet, rowCounter);
        out.put("(" + label + ")");
        out.put("N" + n);
        out.put("IF[" + macro(slot::kStepSwitchBase + i) + "EQ0]GOTO" + next);
        out.put(macro(slot::kApproachStart) + "=" +
                ncNumber(approach, macro(slot::kApproachStart), processResult(step.kind, kApproachName)) +
                "(AXIAL APPROACH START POSITION)");
        out.put(macro(slot::kAxialOffset) + "=0.0(AXIAL DIRECTION OFFSET)");
        out.put(macro(slot::kRotationalOffset) + "=0.0(ROTATIONAL DIRECTION OFFSET)");
        out.put(macro(slot::kRotationalChamferSize) + "=0.0(ROTATIONAL DIRECTION CHAMFER SIZE ADJUSTMENT)");
        // Both chamfer shape adjustments start at 1.0, while the offsets and the rotational
        // chamfer size start at 0.0.
        out.put(macro(slot::kLeftShapeOrRadialOffset) + "=1.0(L AXIAL DIRECTION CHAMFER SHAPE ADJUSTMENT)");
        out.put(macro(slot::kRightShapeOrRadialOffset) + "=1.0(R AXIAL DIRECTION CHAMFER SHAPE ADJUSTMENT)");
        // The B word takes the tool angle from the writer's state (writerTheta), not from the
        // step's row.
        out.put("G65" + pWord(s.beginningOfProcessing) + tool + offset + "B" +
                ncNumber(st.writerTheta, "B", processResult(step.kind, kToolAngleName)) + "S" +
                ncWholeNumber(speed, "S", processResult(step.kind, kSpeedName)) + "(BEGINNING OF PROCESSING)");
        out.put("G00" + z + "[" + macro(slot::kApproachStart) + "]" + s.axisLetter4 + kStartRotationOpen + "]");
        out.put(writeAdjustXLine());
        out.put("/M01");
        out.put("N" + n + "1");
        out.put("M98" + pWord(s.toothProcessSequenceDecision) + "(TOOTH_PROCESS_SEQUENCE_DECISION)");
        // The rotary position of the current tooth is the index angle times the tooth counter.
        out.put(macro(slot::kToothRotation) + "=" + macro(slot::kIndexAngle) + "*" + macro(slot::kToothCounter));
        out.put("IF[" + macro(slot::kToothCounter) + "EQ-1]GOTO" + n + "2");
        out.end();
    }

    // the tooth-path blocks, one per row of pathTable, and the retract after the last
    const std::vector<ToothBlock>& tooth = laid.path;
    {
        ProgramLines out(sheet, rowCounter);
        if (!writeToothBlocks(out, std::span(tooth).first(tooth.size() - 1), feed, kind, step.code)) {
            // -1 in abortFlag tells the caller the section stopped here; the last block and the
            // loop end are not written.
            abortFlag = -1;
            return;
        }
        out.end();
    }

    ProgramLines out(sheet, rowCounter);
    // The last block is written with blockText alone, so nothing in this part can fail.
    out.put(blockText(tooth.back(), feed, kind, step.code));
    writeToothLoopEnd(out, n);
    out.end();
}

}  // namespace zel::nc::NcProgramWriter
