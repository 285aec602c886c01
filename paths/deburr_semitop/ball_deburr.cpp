// BallDeburr: the pipeline, the gear, input and end-mill readers with their checks, the done marks.
#include "paths/deburr_semitop/ball_deburr.hpp"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "formulas/gear_cells.hpp"
#include "core/checked.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "core/registry.hpp"
#include "geometry/tool_end_mill.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_b.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "layout/saved_data_list.hpp"
#include "paths/deburr_semitop/ball_deburr_detail.hpp"
#include "paths/deburr_semitop/hob_generation_profile.hpp"
#include "zelcore/a1.hpp"

namespace zel::paths::BallDeburr {

namespace {

core::ModuleState<BallDeburrState> moduleState("BallDeburr");

namespace chamferB = layout::chamfer_b;
using layout::make_program::DoneMark;

constexpr std::string_view kMsgStartBelowFillet = "歯先側加工開始径はフィレット発生径以上の値を入力してください。";
constexpr std::string_view kMsgStartBelowBase = "歯先側加工開始径は基礎円径より大きな値を入力してください。";
// The fillet part of the path starts on the fillet start diameter, which has no involute point
// inside the base circle.
constexpr std::string_view kNoseRadiusName = "工具先端R";
constexpr std::string_view kMsgFilletBelowBase = "フィレット発生径は基礎円径以上の値を入力してください。";
using core::kStopProcessing;

std::optional<DoneMark> doneMarkOf(std::optional<Side> side) {
    if (side == Side::Left) return DoneMark::BallLeftFlank;
    if (side == Side::Right) return DoneMark::BallRightFlank;
    return std::nullopt;
}

}  // namespace

BallDeburrState& state() { return moduleState.get(); }

namespace detail {

void refuse(std::string_view message) {
    wb::msgBox(wb::lines({message, kStopCalculation}));
    moduleState->abortFlag = -1;
}

Points refusedPath() {
    Points p(0, 0, 0, 3);
    for (int32_t c = 0; c <= 3; ++c) p(0, c) = kNoSolution;
    return p;
}

void showSavedListThenInput() {
    wb::Sheet saved = wb::sheet(layout::saved_data_list::kCodeName);
    saved.setVisible(true);
    saved.select();
    wb::sheet(chamferB::kCodeName).select();
}

}  // namespace detail

// ---- pipeline -------------------------------------------------------------------------------------

void calcBallDeburr(std::optional<Side> side) {
    auto& s = moduleState.get();
    s.abortFlag = 0;
    int16_t column = 0;  // no side: column 0, which the first cell read refuses
    if (side == Side::Left)
        column = chamferB::kLeftColumn;
    else if (side == Side::Right)
        column = chamferB::kRightColumn;

    readGearData();
    readBallDeburrInput(column);
    if (s.abortFlag == -1) return;
    readBallDeburrTool(column);
    if (s.abortFlag == -1) return;
    checkBallPath(column);
    if (s.abortFlag == -1) return;
    const Points flank = flankPathPoints();
    if (s.abortFlag == -1) return;
    // The fillet follows the generated profile: it must be the one of the gear and hob as they stand.
    if (!HobGenerationProfile::profileMatchesSheet()) {
        wb::msgBox(wb::lines({detail::kMsgStaleProfile, detail::kMsgStaleProfileAsk, detail::kStopProcessing}),
                   host::kOkOnly | host::kCritical);
        s.abortFlag = -1;
        return;
    }
    const Points fillet = filletPathPoints();
    if (s.abortFlag == -1) return;
    const Points path = joinPaths(flank, fillet);
    const Points machine = toMachineAxes(side, path);
    const Points plane = toPlanePoints(machine);
    const Points outlines = endMillOutlines(machine);
    const Points circles = ballCircles(machine);

    wb::setScreenUpdating(false);
    clearBallDeburr(side);
    writeBallDeburr(side, machine, plane, outlines, circles);
    wb::setScreenUpdating(true);
    markDone(side);
    detail::showSavedListThenInput();
}

void readGearData() {
    auto& s = moduleState.get();
    // The gear of the gear/hob sheet first: one that cannot exist is refused by its cells; the
    // one that the check passed is the one computed with.
    const formulas::GearCells::SheetGear read = formulas::GearCells::readCheckedGear();
    s.deburrGear = read.gear;
    s.outsideDiameter = read.tipDiameter;
}

void readBallDeburrInput(int16_t column) {
    auto& s = moduleState.get();
    const wb::InputReader in(wb::sheet(chamferB::kCodeName), chamferB::kSheetLabel);
    s.machiningFlag = in.sheet().text(chamferB::kMachiningRow, column);
    s.tiltAngle = in.number(chamferB::kTiltAngleRow, column);
    s.axisMode = layout::parseAxisMode(in.sheet().text(chamferB::kAxisModeRow, column));
    s.pathOffset = in.number(chamferB::kPathOffsetRow, column);
    s.cutDepth = in.number(chamferB::kCutDepthRow, column);
    s.startDiameter = in.number(chamferB::kStartDiameterRow, column);
    s.pathPitch = in.number(chamferB::kPathPitchRow, column);
    s.filletDiameter = in.number(chamferB::kFilletDiameterRow, chamferB::kFilletDiameterColumn);

    if (std::fabs(core::checked(s.startDiameter - s.filletDiameter)) <= kDiameterTolerance)
        s.startDiameter = s.filletDiameter;
    if (s.filletDiameter > s.startDiameter) return detail::refuse(kMsgStartBelowFillet);
    const double baseDiameter = detail::need(s.deburrGear).baseDiameter();
    if (baseDiameter > s.startDiameter) return detail::refuse(kMsgStartBelowBase);
    if (baseDiameter > s.filletDiameter) {
        wb::msgBox(wb::lines({kMsgFilletBelowBase, kStopProcessing}), host::kOkOnly | host::kCritical);
        s.abortFlag = -1;
        return;
    }
    // A text that names no axis mode would give a machine block of zeros, which the NC program
    // would take as a path.
    if (!s.axisMode) return detail::refuse(detail::kMsgUnknownAxisMode);
}

void checkBallPath(int16_t column) {
    auto& s = moduleState.get();
    const double R = detail::need(s.deburrTool).tipRadius;
    const auto cell = [column](int64_t row) { return a1::columnName(column) + std::to_string(row); };
    const auto value = [](double x) { return "「" + core::toText(core::Variant(x)) + "」"; };
    // The ball's section at the end face needs a ball (R > 0) cut into no deeper than its
    // diameter; the path steps need a pitch above 0.
    if (!(R > 0.0))
        return detail::refuse(axis_app::msgPositiveNeeded(kNoseRadiusName, chamferB::kNoseRadiusRow, column, R));
    if (!(s.cutDepth >= 0.0 && s.cutDepth <= 2.0 * R))
        return detail::refuse("切込み深さ（" + cell(chamferB::kCutDepthRow) + "）" + value(s.cutDepth) +
                              "は0以上、工具先端R" + value(R) + "の2倍以下の値を入力してください。");
    if (!(s.pathPitch > 0.0))
        return detail::refuse(
            axis_app::msgPositiveNeeded(axis_app::kCoordinatePitchName, chamferB::kPathPitchRow, column, s.pathPitch));
}

void readBallDeburrTool(int16_t column) {
    const wb::InputReader in(wb::sheet(chamferB::kCodeName), chamferB::kSheetLabel);
    const double noseRadius = in.number(chamferB::kNoseRadiusRow, column);
    const double tipDiameter = in.number(chamferB::kTipDiameterRow, column);
    const double taperAngle = in.number(chamferB::kTaperAngleRow, column);
    const double fluteLength = in.number(chamferB::kFluteLengthRow, column);
    const double shoulderAngle = in.number(chamferB::kShoulderAngleRow, column);
    const double shankDiameter = in.number(chamferB::kShankDiameterRow, column);
    const double toolLength = in.number(chamferB::kToolLengthRow, column);
    const double holderDiameter = in.number(chamferB::kHolderDiameterRow, column);
    buildEndMillTool(noseRadius, tipDiameter, taperAngle, fluteLength, toolLength, shoulderAngle, shankDiameter,
                     holderDiameter);
}

void buildEndMillTool(double R, double D, double theta, double Lf, double Lt, double alpha, double Ds, double Dh) {
    const geometry::EndMillDimensions dims{R, D, theta, Lf, Lt, alpha, Ds, Dh};
    auto tool = geometry::checkAndMakeEndMill(dims, geometry::TaperEndRule::Refuse);
    if (!tool) {
        moduleState->abortFlag = -1;
        return;
    }
    moduleState->deburrTool = std::move(tool);
}

void markDone(std::optional<Side> side) { layout::make_program::markDone(doneMarkOf(side)); }

void clearDoneMark(std::optional<Side> side) { layout::make_program::clearDone(doneMarkOf(side)); }

}  // namespace zel::paths::BallDeburr
