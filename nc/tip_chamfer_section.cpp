// The tip-chamfer section of the main NC program.
#include "nc/tip_chamfer_section.hpp"

#include "nc/laid_tooth.hpp"

#include <initializer_list>
#include <numbers>
#include <vector>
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

// The axis letter 2 that marks a setting without a Y axis; refuseTipChamferWithoutYAxis compares
// the settings' letter with it.
constexpr std::string_view kNoYAxisLetter = "－";
// The message of that refusal, shown with kReviewAndRetry and kStopProcessing.
constexpr const char* kNoYAxis = "Y座標を出力しない設定では、歯先面取りを行うことが出来ません。";
using core::kReviewAndRetry;
using core::kStopProcessing;

// The words of the section's blocks as the section formats them, each checked once.
struct TipChamferWords {
    // rapidX already carries its axis letter; x and the C and Y words carry none. Each C word is a
    // signed number, so it follows the tooth-rotation macro directly. cRight and yRight are the
    // right pass's words, cLeft and yLeft the left pass's.
    std::string rapidX, x, cRight, cLeft, yRight, yLeft, feed;
    // The X number as written; its sign (signChar) goes before the pass's radial offset inside the
    // point X word.
    double xValue = 0;
};

// Joins the words that a block's flags ask for, in a fixed order: G code, Z, rapid X, point X, C,
// Y, feed. A flag left false leaves its word out, so that axis stays modal. A Z word holds the
// approach-start macro or, for the stroke end, the gear-width slot, which the head of the section
// sets to the stroke end.
std::string blockText(const TipChamferBlock& b, const TipChamferWords& w) {
    const NcSettings& s = state().settings;
    std::string text;
    if (b.writesMotion) text = b.rapid ? "G00" : "G01";
    if (b.z != TipChamferLevel::None)
        text += s.axisLetter3 + "[" +
                macro(b.z == TipChamferLevel::Approach ? slot::kApproachStart : slot::kGearWidth) + "]";
    if (b.rapidX) text += w.rapidX;
    if (b.pointX)
        text += s.axisLetter1 + "[" + w.x + signChar(w.xValue) +
                macro(b.left ? slot::kLeftShapeOrRadialOffset : slot::kRightShapeOrRadialOffset) + "]";
    if (b.c) {
        text += s.axisLetter4 + "[" + macro(slot::kToothRotation) + (b.left ? w.cLeft : w.cRight) + "+" +
                macro(slot::kRotationalOffset);
        // A C word at the stroke end adds the stroke's rotary term; a C word at the approach start
        // has none.
        if (b.cAt == TipChamferLevel::StrokeEnd) text += "+" + macro(slot::kTipChamferCTerm);
        text += "]";
    }
    if (b.y) text += s.axisLetter2 + (b.left ? w.yLeft : w.yRight);
    // the feed with the feed in along the axis (the stroke after it keeps it)
    if (b.how == TipChamferHow::InAlongAxis) text += "F" + w.feed;
    return text;
}

// Radians per degree. It turns the helix twist, which is in radians, into the C axis's degrees.
constexpr double kDegree = std::numbers::pi / 180.0;

}  // namespace

// Lays the blocks and runs apply over them twice. The first run finds where a tooth leaves the end
// mill. The second run starts one indexTurn back and records each block's from and to. The first
// block therefore starts where the tooth before it ended.
std::vector<TipChamferBlock> layTipChamferTooth(const geometry::reach::MachinePosition& point,
                                                const TipChamferPlace& place) {
    using How = TipChamferHow;
    using Level = TipChamferLevel;
    // Each helper takes a copy of a block and sets the flags of one kind of word, so they compose:
    // motion(toRapidX(...)) is a G00 carrying the rapid X word.
    const auto block = [](MoveKind kind, bool left, How how) {
        TipChamferBlock b;
        b.kind = kind;
        b.left = left;
        b.how = how;
        return b;
    };
    const auto motion = [](TipChamferBlock b, bool rapid) {
        b.writesMotion = true;
        b.rapid = rapid;
        return b;
    };
    const auto toRapidX = [](TipChamferBlock b) {
        b.rapidX = true;
        return b;
    };
    const auto toPoint = [](TipChamferBlock b, Level cAt) {
        b.c = b.y = true;
        b.cAt = cAt;
        return b;
    };
    // in feeds X (G01) to the point; with How::InAlongAxis its text also carries the feed, which
    // the stroke after it keeps.
    const auto in = [](TipChamferBlock b) {
        b.pointX = true;
        b.writesMotion = true;
        b.rapid = false;
        return b;
    };
    // stroke moves Z to a level and puts C at that same level's twist, so Z and C move together
    // along the helix.
    const auto stroke = [](TipChamferBlock b, Level to) {
        b.writesMotion = true;
        b.rapid = false;
        b.z = to;
        b.c = true;
        b.cAt = to;
        return b;
    };
    // The tooth's first block: G00 with Z up to the approach start.
    TipChamferBlock up = motion(block(MoveKind::ToothTurn, false, How::Rapid), true);
    up.z = Level::Approach;
    // Five blocks per pass. The right pass strokes from the approach start to the stroke end. The
    // left pass reaches its point at the stroke-end level and strokes back to the approach start.
    std::vector<TipChamferBlock> blocks{
        up,
        toRapidX(block(MoveKind::ToothTurn, false, How::Rapid)),
        toPoint(block(MoveKind::ToothTurn, false, How::Rapid), Level::Approach),
        in(block(MoveKind::FirstPoint, false, How::InAlongAxis)),
        stroke(block(MoveKind::Cut, false, How::Stroke), Level::StrokeEnd),
        motion(toRapidX(block(MoveKind::LeaveCut, false, How::OutAlongAxis)), true),
        toPoint(block(MoveKind::NextTable, true, How::Rapid), Level::StrokeEnd),
        in(block(MoveKind::FirstPoint, true, How::InAlongAxis)),
        stroke(block(MoveKind::Cut, true, How::Stroke), Level::Approach),
        motion(toRapidX(block(MoveKind::LeaveCut, true, How::OutAlongAxis)), true),
    };

    // the right pass on the mirror, the left on the row's point; C turned back by the helix down to
    // the level its rotary term stands for
    const geometry::reach::MachinePosition right{-point.c, -point.x, point.y, 0.0};
    // Only Approach and StrokeEnd reach this lambda: it is called for a Z word only when b.z is
    // set, and every block's cAt is one of these two.
    const auto levelZ = [&](Level l) { return l == Level::StrokeEnd ? place.strokeEnd : place.approach; };
    const auto apply = [&](geometry::reach::MachinePosition& at, const TipChamferBlock& b) {
        const geometry::reach::MachinePosition& p = b.left ? point : right;
        if (b.z != Level::None) at.z = levelZ(b.z);
        if (b.rapidX) at.y = place.rapidX;
        if (b.pointX) at.y = p.y;
        // Example: with twistPerDepth 0.001 rad/mm and a stroke end of −23 mm, C is the pass's C
        // plus 0.023 / kDegree ≈ 1.318°. At an approach of 3 mm it is the pass's C minus ≈ 0.172°.
        if (b.c) at.c = p.c - place.twistPerDepth * levelZ(b.cAt) / kDegree;
        if (b.y) at.x = p.x;
    };
    // where the tooth before leaves the end mill: every axis at the last value the tooth's words
    // give it, a tooth back
    geometry::reach::MachinePosition at = point;
    // First run: the end of one tooth, starting from the row's point.
    for (const TipChamferBlock& b : blocks) apply(at, b);
    // One tooth back, so the laid tooth begins where the tooth before it left off.
    at.c -= place.indexTurn;
    for (TipChamferBlock& b : blocks) {
        b.from = at;
        apply(at, b);
        b.to = at;
    }
    return blocks;
}

// Example: a gear width of 20 and an approach of 3 give a stroke end of −23. An outside diameter
// of 60 gives a rapid radius of 32.5.
TipChamferPlace tipChamferPlace(double approach) {
    const NcSettings& s = state().settings;
    TipChamferPlace place;
    place.approach = NcProgramCheck::ncWrittenValue(approach);
    place.strokeEnd = NcProgramCheck::ncWrittenValue(-s.gearWidth - approach);
    // The rapid radius is passed to writtenPosition as the table's X (the third field). The result
    // is the value the X word will hold, taken back to the table's frame.
    place.rapidX = writtenPosition({0.0, 0.0, s.outsideDiameter / 2.0 + kTipChamferRapidClearance, 0.0}).y;
    place.indexTurn = indexTurn();
    place.twistPerDepth = helixTwist();
    return place;
}

// Reads row 1 only, so pathTable must be allocated and hold that row. Z is 0.
geometry::reach::MachinePosition tipChamferPoint() {
    const core::VariantArray& p = state().pathTable;
    return writtenPosition({core::toDouble(p(1, 1)), core::toDouble(p(1, 2)), core::toDouble(p(1, 3)), 0.0});
}

LaidTooth layTipChamferStep(int16_t stepIndex, const ProcessList& processList) {
    // Without a path table the tooth is laid empty, with no blocks.
    if (!state().pathTable.isAllocated()) return {};
    const double approach = core::toDouble(processList.row(stepIndex).approach);
    return {{}, layTipChamferTooth(tipChamferPoint(), tipChamferPlace(approach))};
}

bool refuseTipChamferWithoutYAxis(int16_t& abortFlag) {
    if (state().settings.axisLetter2 != kNoYAxisLetter) return false;
    wb::refuse(abortFlag, {kNoYAxis, kReviewAndRetry, kStopProcessing});
    return true;
}

void writeTipChamferSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                            int16_t& abortFlag) {
    // Lays the tooth from the step's approach start, then writes the section with it.
    writeTipChamferSection(stepIndex, processList, rowCounter, abortFlag, layTipChamferStep(stepIndex, processList));
}

void writeTipChamferSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                            int16_t& abortFlag, const LaidTooth& laid) {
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

    // Z levels and the rapid X as the program writes them. For example, a gear width of 20 and an
    // approach of 3 give a = 3 and e = −23. An outside diameter of 60 gives q = 32.5, or 65 on a
    // diameter axis.
    double a = approach;
    double e = core::checked(-s.gearWidth - approach);
    double q = core::checked(s.outsideDiameter / 2.0 + kTipChamferRapidClearance);
    if (s.isDiameter) q = core::checked(q * 2.0);
    // The point's X is column 3 of row 1, a radius, so it is doubled on a diameter axis like q.
    double xv = core::toDouble(st.pathTable(1, 3));
    if (s.isDiameter) xv = core::checked(xv * 2.0);
    const double pointC = core::toDouble(st.pathTable(1, 1));
    const double pointY = core::toDouble(st.pathTable(1, 2));
    double c = 0, x = 0, y = 0;
    // A C sign "＋" writes the table's C negated and "－" writes it as it stands. An axis sign that
    // is neither leaves c, x or y at 0.
    if (s.axisSign4 == AxisSign::Plus)
        c = -pointC;
    else if (s.axisSign4 == AxisSign::Minus)
        c = pointC;
    if (s.axisSign1 == AxisSign::Plus) {
        x = xv;
    } else if (s.axisSign1 == AxisSign::Minus) {
        x = -xv;
        // The rapid X takes the X sign too, so both X words stand on the same side.
        q = -q;
    }
    if (s.axisSign2 == AxisSign::Plus)
        y = pointY;
    else if (s.axisSign2 == AxisSign::Minus)
        y = -pointY;
    // Only "－" turns the Z levels; any other sign leaves them as they are.
    if (s.axisSign3 == AxisSign::Minus) {
        a = -a;
        e = -e;
    }

    // For step 5 this gives N5, a skip to GOTO6 when the step's switch is 0, and the loop labels
    // N51 and N52.
    const std::string i = std::to_string(stepIndex);
    const std::string next = std::to_string(int32_t(stepIndex) + 1);
    const std::string& zAxis = s.axisLetter3;
    const std::string& cAxis = s.axisLetter4;
    const std::string& xAxis = s.axisLetter1;
    const std::string& yAxis = s.axisLetter2;
    // The numbers of the section, each checked against the digits the controller reads.
    const ProcessKind kind = step.kind;
    // A rapid X that the controller cannot read is refused, naming the tip-diameter cell.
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
    // The left pass's C and Y words are the right pass's negated.
    const std::string cMirrored = ncSignedNumber(-c, cAxis, points);
    const std::string yText = ncNumber(y, yAxis, points);
    const std::string yMirrored = ncNumber(-y, yAxis, points);
    const std::string xText = ncNumber(x, xAxis, points);
    wb::Sheet sheet = wb::sheet(layout::main_nc_program::kSheet);

    // 3. Head and set-up.
    {
        // Thirteen lines: the label, the skip, the macros that the blocks read (approach start,
        // stroke end in the gear-width slot, offsets zeroed), the precalculation, and the start of
        // processing with tool, offset, tool angle and speed. Then come Z 0 at the start rotation
        // and X out to the rapid radius.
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
        // Each round sets the tooth rotation from the index angle and the tooth counter, less the
        // chamfer angle term. A counter of −1 leaves the loop for N<i>2.
        out.put("N" + i + "1");
        out.put("M98" + pWord(s.toothProcessSequenceDecision) + "(TOOTH_PROCESS_SEQUENCE_DECISION)");
        out.put(macro(slot::kToothRotation) + "=" + macro(slot::kIndexAngle) + "*" + macro(slot::kToothCounter) + "-" +
                macro(slot::kTipChamferAngleTerm));
        out.put("IF[" + macro(slot::kToothCounter) + "EQ-1]GOTO" + i + "2");
        out.end();
    }

    // 5. The right flank: to the point at the approach start, in, stroke to the stroke end, out.
    // 6, 7. The mirrored point of the left flank (-c, -y), stroked back from the stroke end.
    const TipChamferWords words{rapidX, xText, cText, cMirrored, yText, yMirrored, f, x};
    const std::vector<TipChamferBlock>& tooth = laid.tipChamfer;
    // Right pass first, then left, each block in laid order under its own label line. With ten
    // blocks this gives 13 + 4 + 2 × 6 + 4 = 33 lines, which is kTipChamferSectionLines.
    for (const bool left : {false, true}) {
        ProgramLines out(sheet, rowCounter);
        out.put(left ? "(L)" : "(R)");
        for (const TipChamferBlock& b : tooth)
            if (b.left == left) out.put(blockText(b, words));
        out.end();
    }

    // 8. The loop's end and the end of processing, then one empty row.
    {
        // Closes the loop (GOTO N<i>1), marks N<i>2, calls the end of processing and leaves one
        // empty row.
        ProgramLines out(sheet, rowCounter);
        writeToothLoopEnd(out, i);
        out.end();
    }
}

}  // namespace zel::nc::NcProgramWriter
