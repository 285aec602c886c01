// NcProgramWriter: the position-check step. It machines nothing: the tool goes to the axial
// approach start position and to a radial position outside the gear (10 mm on the diameter or
// 5 mm on the radius, on the side of the X sign) and stops at an optional stop, between the
// processing-start and processing-end calls.
#include <string>

#include "core/convert.hpp"
#include "host/workbook.hpp"
#include "layout/hob_generation.hpp"
#include "layout/main_nc_program.hpp"
#include "nc/nc_format.hpp"
#include "nc/main_program_writer.hpp"
#include "nc/program_sections.hpp"

namespace zel::nc::NcProgramWriter {

using NcProgramCheck::signChar;
namespace mnp = layout::main_nc_program;

namespace {

// The check position outside the gear: on the diameter, or on the radius.
constexpr const char* kDiameterClearance = "10.0";
constexpr const char* kRadiusClearance = "5.0";
constexpr int32_t kSectionLines = 10;

}  // namespace

void writePositionCheckSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter) {
    const NcSettings& s = state().settings;
    const ProcessStep& step = processList.row(stepIndex);

    double approach = core::toDouble(step.approach);
    if (s.axisSign3 == AxisSign::Minus) approach = -approach;
    double diameter = s.outsideDiameter;
    if (s.axisSign1 == AxisSign::Minus) diameter = -diameter;
    const std::string source = gearCell(layout::hob_generation::kTipDiameter);
    const std::string& word = macro(slot::kAxialOffset);
    const std::string position =
        s.isDiameter ? "[" + ncNumber(diameter, word, source) + signChar(diameter) + kDiameterClearance + "]"
                     : "[" + ncNumber(diameter / 2, word, source) + signChar(diameter) + kRadiusClearance + "]";
    const std::string approachText =
        ncNumber(approach, macro(slot::kApproachStart), processResult(step.kind, kApproachName));

    const std::string i = std::to_string(stepIndex);
    const std::string next = std::to_string(static_cast<int32_t>(stepIndex) + 1);
    const std::string lines[kSectionLines] = {
        "(" + processList.row(1).label + ")",
        "N" + i,
        "IF[" + macro(slot::kStepSwitchBase + stepIndex) + "EQ0]GOTO" + next,
        macro(slot::kApproachStart) + "=" + approachText + "(AXIAL APPROACH START POSITION)",
        macro(slot::kAxialOffset) + "=" + position + "(ADJUST RADIAL DIRECTION POSITION)",
        "G65" + pWord(s.beginningOfProcessing) + core::toText(step.tool) + core::toText(step.offset) +
            "B0.0S0(BEGINNING OF PROCESSING)",
        "G00" + s.axisLetter3 + "[" + macro(slot::kApproachStart) + "]" + s.axisLetter4 + "0.0",
        s.axisLetter1 + "[" + macro(slot::kAxialOffset) + "]",
        "M01",
        "M98" + pWord(s.endOfProcessing) + "(END OF PROCESSING)",
    };
    ProgramLines out(wb::sheet(mnp::kSheet), rowCounter);
    for (const std::string& line : lines) out.put(line);
    out.emptyRow();
    out.end();
}

}  // namespace zel::nc::NcProgramWriter
