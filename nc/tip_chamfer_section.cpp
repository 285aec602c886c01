// The tip-chamfer section of the main NC program.
#include "nc/tip_chamfer_section.hpp"

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/checked.hpp"
#include "core/convert.hpp"
#include "core/messages.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/hob_generation.hpp"
#include "layout/main_nc_program.hpp"
#include "layout/make_program.hpp"
#include "nc/nc_format.hpp"
#include "nc/main_program_writer.hpp"
#include "nc/process_kinds.hpp"
#include "nc/tooth_path_block.hpp"

namespace zel::nc::NcProgramWriter {

namespace {

using NcProgramCheck::signChar;

constexpr std::string_view kNoYAxisLetter = "－";
constexpr const char* kNoYAxis = "Y座標を出力しない設定では、歯先面取りを行うことが出来ません。";
using core::kReviewAndRetry;
using core::kStopProcessing;

// Decimals of the tool angle in the B word.
constexpr int32_t kToolAngleDecimals = 1;

}  // namespace

bool refuseTipChamferWithoutYAxis(int16_t& abortFlag) {
    if (state().settings.axisLetter2 != kNoYAxisLetter) return false;
    wb::msgBox(wb::lines({kNoYAxis, kReviewAndRetry, kStopProcessing}));
    abortFlag = -1;
    return true;
}

void writeTipChamferSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                            int16_t& abortFlag) {
    auto& st = state();
    const NcSettings& s = st.settings;

    // 1. A machine without a Y axis cannot reach the chamfer point.
    if (refuseTipChamferWithoutYAxis(abortFlag)) return;

    // 2. The step's row and the values of the point.
    const ProcessStep& step = processList.row(stepIndex);
    const std::string label = step.label;
    const std::string tool = core::toText(step.tool);
    const std::string offset = core::toText(step.offset);
    const double speed = NcProgramCheck::spindleSpeedValue(step.speed);
    const double feed = NcProgramCheck::feedValue(step.feed);
    const double approach = core::toDouble(step.approach);

    double a = approach;
    double e = core::checked(-s.gearWidth - approach);
    double q = core::checked(s.outsideDiameter / 2.0 + kTipChamferRapidClearance);
    if (s.isDiameter) q = core::checked(q * 2.0);
    double xv = core::toDouble(st.pathTable(1, 3));
    if (s.isDiameter) xv = core::checked(xv * 2.0);
    const double pointC = core::toDouble(st.pathTable(1, 1));
    const double pointY = core::toDouble(st.pathTable(1, 2));
    double c = 0, x = 0, y = 0;
    if (s.axisSign4 == AxisSign::Plus)
        c = -pointC;
    else if (s.axisSign4 == AxisSign::Minus)
        c = pointC;
    if (s.axisSign1 == AxisSign::Plus) {
        x = xv;
    } else if (s.axisSign1 == AxisSign::Minus) {
        x = -xv;
        q = -q;
    }
    if (s.axisSign2 == AxisSign::Plus)
        y = pointY;
    else if (s.axisSign2 == AxisSign::Minus)
        y = -pointY;
    if (s.axisSign3 == AxisSign::Minus) {
        a = -a;
        e = -e;
    }

    const std::string i = std::to_string(stepIndex);
    const std::string next = std::to_string(int32_t(stepIndex) + 1);
    const std::string& zAxis = s.axisLetter3;
    const std::string& cAxis = s.axisLetter4;
    const std::string& xAxis = s.axisLetter1;
    const std::string& yAxis = s.axisLetter2;
    // The numbers of the section, each checked against the digits the controller reads.
    const ProcessKind kind = step.kind;
    const std::string outsideDiameter = gearCell(layout::hob_generation::kTipDiameter);
    const std::string rapidX = xAxis + ncNumber(q, xAxis, outsideDiameter);
    const std::string aText = ncNumber(a, macro(slot::kApproachStart), processResult(kind, kApproachName));
    // (the stroke end: the gear width and the approach, each named by its cell)
    const std::string approachCell = wb::cellAddress(processKind(kind).firstRow, layout::make_program::kApproachColumn);
    const std::string eText = ncNumber(e, macro(slot::kGearWidth),
                                       programCell(layout::make_program::kGearWidth) + "と" +
                                           processResult(kind, kApproachName) + "（" + approachCell + "）");
    const std::string thetaText =
        ncFixedNumber(st.writerTheta, kToolAngleDecimals, "B", processResult(kind, kToolAngleName));
    const std::string speedText = ncWholeNumber(speed, "S", processResult(kind, kSpeedName));
    // the feed as it stands (F150.6)
    const std::string f = ncWholeNumber(feed, "F", processResult(kind, kFeedName));
    const std::string points = processResult(kind, kCoordinatesName);
    const std::string cText = ncSignedNumber(c, cAxis, points);
    const std::string cMirrored = ncSignedNumber(-c, cAxis, points);
    const std::string yText = ncNumber(y, yAxis, points);
    const std::string yMirrored = ncNumber(-y, yAxis, points);
    const std::string xText = ncNumber(x, xAxis, points);
    wb::Sheet sheet = wb::sheet(layout::main_nc_program::kSheet);

    // 3. Head and set-up.
    {
        ProgramLines out(sheet, rowCounter);
        out.put("(" + label + ")");
        out.put("N" + i);
        out.put("IF[" + macro(slot::kStepSwitchBase + stepIndex) + "EQ0]GOTO" + next);
        out.put(macro(slot::kApproachStart) + "=" + aText + "(AXIAL APPROACH START POSITION)");
        out.put(macro(slot::kGearWidth) + "=" + eText + "(AXIAL STROKE END POSITION)");
        out.put(macro(slot::kRotationalOffset) + "=0.0(ROTATIONAL DIRECTION OFFSET)");
        out.put(macro(slot::kLeftShapeOrRadialOffset) + "=0.0(L RADIAL DIRECTION OFFSET)");
        out.put(macro(slot::kRightShapeOrRadialOffset) + "=0.0(R RADIAL DIRECTION OFFSET)");
        out.put("M98" + pWord(s.precalculation) + "(PRECALCULATION) ");
        out.put("G65" + pWord(s.beginningOfProcessing) + tool + offset + "B" + thetaText + "S" + speedText +
                "(BEGINNING OF PROCESSING)");
        out.put("G00" + zAxis + "0.0" + cAxis + kStartRotationOpen + "]");
        out.put("G00" + rapidX);
        out.put("/M01");
        out.end();
    }

    // 4. The tooth loop.
    {
        ProgramLines out(sheet, rowCounter);
        out.put("N" + i + "1");
        out.put("M98" + pWord(s.toothProcessSequenceDecision) + "(TOOTH_PROCESS_SEQUENCE_DECISION)");
        out.put(macro(slot::kToothRotation) + "=" + macro(slot::kIndexAngle) + "*" + macro(slot::kToothCounter) + "-" +
                macro(slot::kTipChamferAngleTerm));
        out.put("IF[" + macro(slot::kToothCounter) + "EQ-1]GOTO" + i + "2");
        out.end();
    }

    // 5. The right flank: to the point at the approach start, in, stroke to the stroke end, out.
    {
        ProgramLines out(sheet, rowCounter);
        out.put("(R)");
        out.put("G00" + zAxis + "[" + macro(slot::kApproachStart) + "]");
        out.put(rapidX);
        out.put(cAxis + "[" + macro(slot::kToothRotation) + cText + "+" + macro(slot::kRotationalOffset) + "]" + yAxis +
                yText);
        out.put("G01" + xAxis + "[" + xText + signChar(x) + macro(slot::kRightShapeOrRadialOffset) + "]F" + f);
        out.put("G01" + zAxis + "[" + macro(slot::kGearWidth) + "]" + cAxis + "[" + macro(slot::kToothRotation) +
                cText + "+" + macro(slot::kRotationalOffset) + "+" + macro(slot::kTipChamferCTerm) + "]");
        out.put("G00" + rapidX);
        out.end();
    }

    // 6, 7. The mirrored point of the left flank (-c, -y), stroked back from the stroke end.
    {
        ProgramLines out(sheet, rowCounter);
        out.put("(L)");
        out.put(cAxis + "[" + macro(slot::kToothRotation) + cMirrored + "+" + macro(slot::kRotationalOffset) + "+" +
                macro(slot::kTipChamferCTerm) + "]" + yAxis + yMirrored);
        out.put("G01" + xAxis + "[" + xText + signChar(x) + macro(slot::kLeftShapeOrRadialOffset) + "]F" + f);
        out.put("G01" + zAxis + "[" + macro(slot::kApproachStart) + "]" + cAxis + "[" + macro(slot::kToothRotation) +
                cMirrored + "+" + macro(slot::kRotationalOffset) + "]");
        out.put("G00" + rapidX);
        out.end();
    }

    // 8. The loop's end and the end of processing, then one empty row.
    {
        ProgramLines out(sheet, rowCounter);
        writeToothLoopEnd(out, i);
        out.end();
    }
}

}  // namespace zel::nc::NcProgramWriter
