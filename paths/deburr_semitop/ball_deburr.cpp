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
#include "layout/end_mill.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "layout/saved_data_list.hpp"
#include "paths/deburr_semitop/ball_deburr_detail.hpp"
#include "paths/deburr_semitop/hob_generation_profile.hpp"

namespace zel::paths::BallDeburr {

namespace {

core::ModuleState<BallDeburrState> moduleState("BallDeburr");

namespace chamferB = layout::chamfer_b;
using layout::make_program::DoneMark;

constexpr std::string_view kMsgStartBelowFillet = "歯先側加工開始径はフィレット発生径以上の値を入力してください。";
constexpr std::string_view kMsgStartBelowBase = "歯先側加工開始径は基礎円径より大きな値を入力してください。";
// The fillet part of the path starts on the fillet start diameter, which has no involute point
// inside the base circle.
constexpr std::string_view kMsgFilletBelowBase = "フィレット発生径は基礎円径以上の値を入力してください。";
using core::kStopProcessing;

// A value as a refusal shows it: 「44」.
std::string shown(double x) { return "「" + core::toText(core::Variant(x)) + "」"; }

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
    checkFilletRows(column, flank);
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
    s.tiltAngle = in.number(chamferB::kTiltAngle, column);
    s.axisMode = layout::parseAxisMode(in.sheet().text(chamferB::kAxisModeRow, column));
    s.pathOffset = in.number(chamferB::kPathOffset, column);
    s.cutDepth = in.number(chamferB::kCutDepth, column);
    s.startDiameter = in.number(chamferB::kStartDiameter, column);
    s.pathPitch = in.number(chamferB::kPathPitch, column);
    s.filletDiameter = in.number(chamferB::kFilletDiameterInput);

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
    // Above the outside diameter the path would start in the air beyond the tooth's tip.
    in.require(chamferB::kStartDiameter, column, s.startDiameter,
               chamferB::kStartDiameter.domain.atMostComputed(s.outsideDiameter),
               "は外径" + shown(s.outsideDiameter) + "を超えています。");
    // A text that names no axis mode would give a machine block of zeros, which the NC program
    // would take as a path.
    if (!s.axisMode) return detail::refuse(detail::kMsgUnknownAxisMode);
}

void checkBallPath(int16_t column) {
    auto& s = moduleState.get();
    const wb::InputReader in(wb::sheet(chamferB::kCodeName), chamferB::kSheetLabel);
    const double R = detail::need(s.deburrTool).tipRadius;
    const std::string offsetCell = wb::cellAddress(chamferB::kPathOffsetRow, column);
    const std::string depthCell = wb::cellAddress(chamferB::kCutDepthRow, column);
    const std::string radiusCell = wb::cellAddress(chamferB::kEndMill.noseRadius.row, column);
    // The ball's section at the end face needs a cut no deeper than the ball's diameter: the depth
    // and the ball are named together, with the depths this ball allows.
    const wb::Domain depths = chamferB::kCutDepth.domain.atMostComputed(2.0 * R);
    if (!depths.holds(s.cutDepth)) {
        std::string cause = "では切込み深さが工具先端Rの2倍を超えています。";
        if (!depths.empty()) cause += "この工具先端Rでは、セル" + depthCell + "は" + depths.noun() + "です。";
        in.refuseTogether({depthCell, radiusCell}, cause);
    }

    // The path keeps the ball's centre at a − offset from the flank, on the space's side (a, the
    // radius of the ball's section at the end face). The ball must come up to the flank: what it
    // reaches sideways, a at the face while its centre is above the face, R below the face once
    // its centre is there. On the tooth's side, a centre below the face would lie inside the
    // tooth; one on or above the face leaves the tooth's edge inside the section at the face
    // while it is no further than a from it.
    const double a = core::checkedSqrt(core::checked(R * R - (s.cutDepth - R) * (s.cutDepth - R)));
    const bool centreBelowFace = s.cutDepth > R;
    const double reach = centreBelowFace ? R : a;
    const double low = core::checked(a - reach);
    const double high = centreBelowFace ? a : core::checked(2.0 * a);
    wb::Domain offsets = chamferB::kPathOffset.domain.atLeastComputed(low);
    offsets = offsets.atMostComputed(high, centreBelowFace ? wb::Domain::Computed::Open : wb::Domain::Computed::Closed);
    if (offsets.holds(s.pathOffset)) return;
    // The offset's room depends on the depth and the ball: the three cells are named together,
    // with the offsets this depth and ball allow.
    std::string cause;
    if (s.pathOffset < (low + high) / 2.0)
        cause = "ではボールが歯面に届きません。";
    else if (centreBelowFace)
        cause = "では端面より下にあるボールの中心が歯に入ります。";
    else
        cause = "では端面でのボールの断面が歯の縁に届きません。";
    if (!offsets.empty())
        cause += "この切込み深さと工具先端Rでは、セル" + offsetCell + "は" + offsets.noun() + "です。";
    in.refuseTogether({offsetCell, depthCell, radiusCell}, cause);
}

void readBallDeburrTool(int16_t column) {
    const wb::InputReader in(wb::sheet(chamferB::kCodeName), chamferB::kSheetLabel);
    const layout::EndMillCells t = layout::readEndMill(in, chamferB::kEndMill, column);
    buildEndMillTool(t.noseRadius, t.tipDiameter, t.taperAngle, t.fluteLength, t.toolLength, t.shoulderAngle,
                     t.shankDiameter, t.holderDiameter);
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
