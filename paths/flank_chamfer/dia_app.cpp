// DiaApp: the pipeline, the gear and input reading with their checks, the cutter, the done marks.
#include "paths/flank_chamfer/dia_app.hpp"

#include "formulas/gear_cells.hpp"
#include "core/constants.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "paths/flank_chamfer/dia_app_detail.hpp"
#include "paths/flank_chamfer/dia_app_state.hpp"
#include "paths/flank_chamfer/end_mill_tool.hpp"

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

    s.ballRadius = in.number(chamferX::kNoseRadiusRow, column);
    s.machiningFlag = in.sheet().text(chamferX::kMachiningRow, column);
    s.toolAngle = in.number(chamferX::kToolAngleRow, column);
    // the angle between two points of the path: above 0
    s.pitchAngle = (in.number(chamferX::kPitchAngleRow, column, wb::Need::Positive) * pi) / 180.0;
    s.startRadius = in.number(chamferX::kStartDiameterRow, column) / 2.0;
    s.approachStartZ = in.number(chamferX::kApproachStartZRow, column);
    s.approachXOffset = in.number(chamferX::kApproachXOffsetRow, column);
    s.approachStartC = -in.number(chamferX::kApproachStartCRow, column);
    s.endZ = in.number(chamferX::kEndZRow, column);
    s.startZ = in.number(chamferX::kStartZRow, column);
    s.endDepth = in.number(chamferX::kEndDepthRow, column);
    s.startDepth = in.number(chamferX::kStartDepthRow, column);
    s.endC = -in.number(chamferX::kEndCRow, column);
    s.startC = -in.number(chamferX::kStartCRow, column);
    // the Z step of the tool sections along the approach: any number but 0 (the sections step by
    // its size; its sign sets the direction they are drawn in)
    s.approachSectionStep =
        in.number(chamferX::kApproachSectionStepRow, chamferX::kApproachSectionStepColumn, wb::Need::NonZero);

    // A start just inside the base circle raised by the snap (geometry::kBaseCircleSnap, on the
    // diameter: half of it on the radius).
    const double db = detail::need(s.gear).baseDiameter();
    const double below = 2.0 * s.startRadius - db;
    if (geometry::withinBaseCircleSnap(below)) s.startRadius = s.startRadius + geometry::kBaseCircleSnap / 2.0;

    if (db / 2.0 > s.startRadius) {
        refuse("歯元加工開始径は基礎円径より大きな値を入力してください。");
        return;
    }
    if (s.startRadius > s.outsideDiameter / 2.0) refuse("歯元加工開始径は外径より小さな値を入力してください。");
}

void readDiaAppTool(int16_t column) {
    auto& s = state();
    const wb::InputReader in(wb::sheet(chamferX::kCodeName), chamferX::kSheetLabel);
    const double noseRadius = in.number(chamferX::kNoseRadiusRow, column);
    const double tipDiameter = in.number(chamferX::kTipDiameterRow, column);
    const double taperAngle = in.number(chamferX::kTaperAngleRow, column);
    const double fluteLength = in.number(chamferX::kFluteLengthRow, column);
    const double shoulderAngle = in.number(chamferX::kShoulderAngleRow, column);
    const double shankDiameter = in.number(chamferX::kShankDiameterRow, column);
    const double toolLength = in.number(chamferX::kToolLengthRow, column);
    const double holderDiameter = in.number(chamferX::kHolderDiameterRow, column);
    buildEndMillTool(noseRadius, tipDiameter, taperAngle, fluteLength, toolLength, shoulderAngle, shankDiameter,
                     holderDiameter);

    // Built whatever the cutter check said; the pipeline looks at the abort flag afterwards.
    auto tip = geometry::newToolTipProfile();
    s.tipProfile = tip;
    tip->tipRadius = in.number(chamferX::kNoseRadiusRow, column);
    tip->setVirtualTipWidth(in.number(chamferX::kTipDiameterRow, column));
    tip->flankAngle = in.number(chamferX::kTaperAngleRow, column);
    tip->height = in.number(chamferX::kFluteLengthRow, column);
}

}  // namespace zel::paths::DiaApp
