// NcProgramWriter: the axial-approach section of the main NC program, one per step of process
// kind 2. The machine skips the step when its switch (macro 20 + i) is 0; the tooth loop runs
// the tooth-sequence sub-program, which leaves the next tooth in macro 7 (-1 after the last).
#include <string>

#include "core/convert.hpp"
#include "formulas/cell_ranges.hpp"
#include "host/workbook.hpp"
#include "layout/main_nc_program.hpp"
#include "nc/nc_format.hpp"
#include "nc/program_sections.hpp"
#include "nc/tooth_path_block.hpp"

namespace zel::nc::NcProgramWriter {

using core::Variant;
using NcProgramCheck::formatNc;

namespace {

// Lines of the head before the tooth-path blocks, and of the end after them (and one empty row).
constexpr int16_t kHeadLines = 17;
constexpr int16_t kEndRows = 6;

}  // namespace

void writeAxialApproachSection(int16_t i, const ProcessList& processList, int16_t& rowCounter, int16_t& abortFlag) {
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
    if (s.axisSign3 == AxisSign::Minus) approach = -approach;

    const std::string n = std::to_string(i);
    const std::string next = std::to_string(formulas::add16(i, 1));
    const std::string z = s.axisLetter3;
    wb::Sheet sheet = wb::sheet(layout::main_nc_program::kSheet);
    const int16_t r = rowCounter;
    auto line = [&](int32_t k, const std::string& text) { writeSectionLine(sheet, r, k, text); };
    line(1, "(" + label + ")");
    line(2, "N" + n);
    line(3, "IF[" + macro(slot::kStepSwitchBase + i) + "EQ0]GOTO" + next);
    line(4, macro(slot::kApproachStart) + "=" + formatNc(approach) + "(AXIAL APPROACH START POSITION)");
    line(5, macro(slot::kAxialOffset) + "=0.0(AXIAL DIRECTION OFFSET)");
    line(6, macro(slot::kRotationalOffset) + "=0.0(ROTATIONAL DIRECTION OFFSET)");
    line(7, macro(slot::kRotationalChamferSize) + "=0.0(ROTATIONAL DIRECTION CHAMFER SIZE ADJUSTMENT)");
    line(8, macro(slot::kLeftShapeOrRadialOffset) + "=1.0(L AXIAL DIRECTION CHAMFER SHAPE ADJUSTMENT)");
    line(9, macro(slot::kRightShapeOrRadialOffset) + "=1.0(R AXIAL DIRECTION CHAMFER SHAPE ADJUSTMENT)");
    line(10, "G65" + pWord(s.beginningOfProcessing) + tool + offset + "B" + formatNc(st.writerTheta) + "S" +
                 core::formatNumber(speed) + "(BEGINNING OF PROCESSING)");
    line(11, "G00" + z + "[" + macro(slot::kApproachStart) + "]" + s.axisLetter4 + kStartRotationOpen + "]");
    line(12, writeAdjustXLine());
    line(13, "/M01");
    line(14, "N" + n + "1");
    line(15, "M98" + pWord(s.toothProcessSequenceDecision) + "(TOOTH_PROCESS_SEQUENCE_DECISION)");
    line(16, macro(slot::kToothRotation) + "=" + macro(slot::kIndexAngle) + "*" + macro(slot::kToothCounter));
    line(17, "IF[" + macro(slot::kToothCounter) + "EQ-1]GOTO" + n + "2");
    rowCounter = formulas::add16(rowCounter, kHeadLines);

    const int32_t blocks = st.pathTable.isAllocated() ? st.pathTable.upper1() : 0;
    for (int32_t j = 1; j <= blocks; ++j) {
        const int16_t row = core::toInteger(static_cast<double>(j));
        writeSectionLine(sheet, rowCounter, j, writeToothPathBlock(row, feed, kind, kNoStep, FirstBlockMode::Rapid));
        if (st.writerAbortFlag == -1) {
            abortFlag = -1;
            return;
        }
    }
    rowCounter = formulas::add16(rowCounter, blocks);

    const int16_t e = rowCounter;
    auto closing = [&](int32_t k, const std::string& text) { writeSectionLine(sheet, e, k, text); };
    closing(1, "G00" + z + "[" + macro(slot::kApproachStart) + "]");
    closing(2, "GOTO" + n + "1");
    closing(3, "N" + n + "2");
    closing(4, "M98" + pWord(s.endOfProcessing) + "(END OF PROCESSING)");
    closing(5, "/M01");
    rowCounter = formulas::add16(rowCounter, kEndRows);
}

}  // namespace zel::nc::NcProgramWriter
