// DiaApp: the pipeline, the gear and input reading with their checks, the cutter, the done marks.
#include "paths/flank_chamfer/dia_app.hpp"

#include "formulas/gear_cells.hpp"
#include <cmath>
#include <string>
#include <utility>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/end_mill.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "paths/flank_chamfer/dia_app_detail.hpp"
#include "paths/flank_chamfer/dia_app_state.hpp"
#include "paths/flank_chamfer/end_mill_tool.hpp"
#include "zelcore/a1.hpp"

namespace zel::paths::DiaApp {

namespace {

using core::kStopCalculation;

// Shows an input check's message with the closing line and sets the abort flag.
void refuse(const std::string& message) {
    wb::msgBox(wb::lines({message, kStopCalculation}));
    state().abortFlag = -1;
}

namespace chamferX = layout::chamfer_x;
using layout::make_program::DoneMark;

// The done mark of a side on wsMakeProgram (none for a side that has none).
std::optional<DoneMark> doneMarkOf(std::optional<Side> side) {
    if (side == Side::Left) return DoneMark::RadialLeftFlank;
    if (side == Side::Right) return DoneMark::RadialRightFlank;
    return std::nullopt;
}

// The engagement depths against the ball: a depth beyond the ball's diameter, twice the nose
// radius, would cut with the neck of the tool.
void requireDepthsWithinBall(const wb::InputReader& in, int16_t column) {
    const auto& s = state();
    const double most = 2.0 * s.ballRadius;
    const std::string radius = "刃先R（" + wb::cellAddress(chamferX::kNoseRadiusRow, column) + "）「" +
                               core::toText(core::Variant(s.ballRadius)) + "」";
    for (const auto& [row, depth] :
         {std::pair{chamferX::kEndDepthRow, s.endDepth}, {chamferX::kStartDepthRow, s.startDepth}})
        if (depth > most)
            in.refuse(row, column, "は" + radius + "の2倍を超えます。",
                      "セル" + wb::cellAddress(row, column) + "には0以上" + core::toText(core::Variant(most)) +
                          "以下の数値を入力してください。");
}

// The path on the gear, once the start diameter lies between the base circle and the tip:
// - the last involute point lies past the tip by up to one pitch; its ball centre must stay on this
//   side of the tooth's centre line (half an angular pitch from the space's), or the path would
//   run across the tooth. This also keeps its pressure angle below 90°, towards which the
//   involute runs off to infinity.
// - the approach runs on the circle through the first involute point, from X offset by the
//   approach offset: that start must lie on the circle.
void requirePathOnTheTooth(const wb::InputReader& in, int16_t column) {
    const auto& s = state();
    const geometry::GearData& gear = detail::need(s.gear);
    const double rb = gear.baseDiameter() / 2.0;
    const double sw = gear.baseSpaceWidthAngle();
    const double alpha0 = geometry::gtm::arcCos(core::div(rb, s.startRadius));
    const double alpha1 = geometry::gtm::arcCos(core::div(rb, s.outsideDiameter / 2.0));
    const double lastAlpha = alpha0 + detail::involuteStepCount(alpha0, alpha1, s.pitchAngle) * s.pitchAngle;
    const bool onTooth = lastAlpha < core::PI / 2.0 &&
                         detail::ballCentre(rb, sw, lastAlpha, s.ballRadius - s.endDepth).phi < core::PI / gear.teeth;
    if (!onTooth)
        in.refuse(
            chamferX::kPitchAngleRow, column, "は大きすぎて、歯先を越えた経路の最後の点が歯の中心線を越えます。",
            "セル" + wb::cellAddress(chamferX::kPitchAngleRow, column) + "には、より小さなピッチを入力してください。");

    const detail::BallCentre first = detail::ballCentre(rb, sw, alpha0, s.ballRadius - s.startDepth);
    const double rm = core::checkedSqrt(core::checked(first.x * first.x + first.y * first.y));
    const double x0 = first.x + s.approachXOffset;
    if (!(core::checked(rm * rm - x0 * x0) >= 0.0))
        in.refuse(chamferX::kApproachXOffsetRow, column,
                  "は、アプローチの始点を最初の経路点を通る半径 " + wb::shownUpperBound(rm) + " の円の外に置きます。",
                  "セル" + wb::cellAddress(chamferX::kApproachXOffsetRow, column) + "には" +
                      wb::shownLowerBound(-rm - first.x) + "以上" + wb::shownUpperBound(rm - first.x) +
                      "以下の数値を入力してください。");
}

// A tip with a flat is drawn by its sections across the tool tilted by the tool angle, which
// follow its bottom line between the flank lines: tilted so far that this line rises above the
// centres of the corner rounds (half the tip diameter times the sine of the tilt above the nose
// radius), the tip has no such section.
void requireTipFlatBelowRounds(const wb::InputReader& in, int16_t column, const layout::EndMillCells& cells) {
    const double tilt = std::fabs(core::checkedSin(state().toolAngle * core::degreeFactor));
    if (cells.tipDiameter == 0.0 || !(cells.tipDiameter * tilt > 2.0 * cells.noseRadius)) return;
    in.refuse(chamferX::kTipDiameterRow, column,
              "は、工具角度（" + wb::cellAddress(chamferX::kToolAngleRow, column) + "）「" +
                  core::toText(core::Variant(state().toolAngle)) +
                  "」に傾けた刃先の底が刃先Rの中心より上に出るため大きすぎます。",
              "セル" + wb::cellAddress(chamferX::kTipDiameterRow, column) + "には0（刃先フルR）か" +
                  wb::shownUpperBound(core::div(2.0 * cells.noseRadius, tilt)) + "以下の数値を入力してください。");
}

}  // namespace

// ---- pipeline -----------------------------------------------------------------------------------

void calcDiaApp(std::optional<Side> side, int16_t sectionMode, double axialValue) {
    auto& s = state();
    s.abortFlag = 0;
    int16_t column = 0;  // no side: column 0, which the first cell read refuses
    if (side == Side::Left)
        column = chamferX::kLeftColumn;
    else if (side == Side::Right)
        column = chamferX::kRightColumn;

    readGearData();
    readDiaAppInput(column);
    if (s.abortFlag == -1) return;
    readDiaAppTool(column);
    if (s.abortFlag == -1) return;
    diaAppPathPoints();
    if (s.abortFlag == -1) return;
    if (side == Side::Left) mirrorLeftPath();
    diaAppBallCircles();
    diaAppToolSections(axialValue);
    if (s.abortFlag == -1) return;
    diaAppTableAndOutlines();

    // The section at an axial position writes no coordinate table: the side's done mark comes
    // back only if its table was calculated from the inputs as they stand (a changed input has
    // emptied it), with the record of the inputs that table was made from.
    const std::optional<DoneMark> mark = doneMarkOf(side);
    const bool keepsTable = sectionMode != 0;
    const bool wasDone = keepsTable && mark && layout::make_program::isMarked(*mark);

    wb::setScreenUpdating(false);
    clearDiaApp(side, sectionMode);
    writeDiaApp(side, sectionMode);
    wb::setScreenUpdating(true);
    if (!keepsTable)
        markDone(side);
    else if (wasDone)
        layout::make_program::restoreDone(mark);
    wb::sheet(chamferX::kCodeName).select();
}

void readGearData() {
    auto& s = state();
    // the gear that the check passed, and its tip diameter C13
    const formulas::GearCells::SheetGear read = formulas::GearCells::readCheckedGear();
    s.gear = read.gear;
    s.outsideDiameter = read.tipDiameter;
}

void markDone(std::optional<Side> side) { layout::make_program::markDone(doneMarkOf(side)); }

void clearDoneMark(std::optional<Side> side) { layout::make_program::clearDone(doneMarkOf(side)); }

// ---- inputs and cutter --------------------------------------------------------------------------

void readDiaAppInput(int16_t column) {
    auto& s = state();
    const wb::InputReader in(wb::sheet(chamferX::kCodeName), chamferX::kSheetLabel);
    const double pi = core::PI;

    s.ballRadius = in.number(chamferX::kEndMill.noseRadius, column);
    s.machiningFlag = in.sheet().text(chamferX::kMachiningRow, column);
    s.toolAngle = in.number(chamferX::kToolAngle, column);
    s.pitchAngle = (in.number(chamferX::kPitchAngle, column) * pi) / 180.0;
    s.startRadius = in.number(chamferX::kStartDiameter, column) / 2.0;
    s.approachStartZ = in.number(chamferX::kApproachStartZ, column);
    s.approachXOffset = in.number(chamferX::kApproachXOffset, column);
    s.approachStartC = -in.number(chamferX::kApproachStartC, column);
    s.endZ = in.number(chamferX::kEndZ, column);
    s.startZ = in.number(chamferX::kStartZ, column);
    s.endDepth = in.number(chamferX::kEndDepth, column);
    s.startDepth = in.number(chamferX::kStartDepth, column);
    s.endC = -in.number(chamferX::kEndC, column);
    s.startC = -in.number(chamferX::kStartC, column);
    s.approachSectionStep = in.number(chamferX::kApproachSectionStep, chamferX::kApproachSectionStepColumn);
    requireDepthsWithinBall(in, column);

    // A start just inside the base circle raised by the snap (geometry::kBaseCircleSnap, on the
    // diameter: half of it on the radius).
    const double db = detail::need(s.gear).baseDiameter();
    const double below = 2.0 * s.startRadius - db;
    if (geometry::withinBaseCircleSnap(below)) s.startRadius = s.startRadius + geometry::kBaseCircleSnap / 2.0;

    if (db / 2.0 > s.startRadius) {
        refuse("歯元加工開始径は基礎円径より大きな値を入力してください。");
        return;
    }
    if (s.startRadius > s.outsideDiameter / 2.0) {
        refuse("歯元加工開始径は外径より小さな値を入力してください。");
        return;
    }
    requirePathOnTheTooth(in, column);
}

void readDiaAppTool(int16_t column) {
    auto& s = state();
    const wb::InputReader in(wb::sheet(chamferX::kCodeName), chamferX::kSheetLabel);
    const layout::EndMillCells cells = layout::readEndMill(in, chamferX::kEndMill, column);
    requireTipFlatBelowRounds(in, column, cells);
    buildEndMillTool(cells.noseRadius, cells.tipDiameter, cells.taperAngle, cells.fluteLength, cells.toolLength,
                     cells.shoulderAngle, cells.shankDiameter, cells.holderDiameter);

    // Built whatever the cutter check said; the pipeline looks at the abort flag afterwards.
    auto tip = geometry::newToolTipProfile();
    s.tipProfile = tip;
    tip->tipRadius = cells.noseRadius;
    tip->setVirtualTipWidth(cells.tipDiameter);
    tip->flankAngle = cells.taperAngle;
    tip->height = cells.fluteLength;
}

}  // namespace zel::paths::DiaApp
