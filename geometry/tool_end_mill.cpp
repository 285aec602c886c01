/*
 * Turns the eight end-mill numbers into a ToolShape once five consistency checks pass. The
 * flute-end width w feeds the shoulder check, the taper-end height and both of their checks.
 * checkAndMakeEndMill runs the checks in kEndMillCheckOrder and shows each failing one's message.
 * It stops at the first check that refuses, and otherwise fills the shape through
 * makeEndMillShape. endMillBuilds gives the same verdict without any message.
 */
#include "geometry/tool_end_mill.hpp"

#include <cmath>
#include <string>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/messages.hpp"

namespace zel::geometry {

using core::degreeFactor;

// A zero tip diameter means a full-round tip, so the width there comes from the nose radius and
// taper. For example, D = 2, Lf = 10 and θ = 5° give w = 2 + 20·tan 5° ≈ 3.75.
double endMillFluteEndWidth(const EndMillDimensions& d) {
    const double tip = d.tipDiameter == 0.0 ? fullRoundWidth(d.noseRadius, d.taperAngle) : d.tipDiameter;
    return core::checked(tip + 2.0 * d.fluteLength * core::checkedTan(d.taperAngle * degreeFactor));
}

double endMillTaperEndHeight(const EndMillDimensions& d) {
    if (d.shoulderAngle == 0.0) return d.fluteLength;
    const double w = endMillFluteEndWidth(d);
    // The shoulder cone climbs half the shank-to-w difference over tan α. For example, Ds = 6, w =
    // 3.75 and α = 45° give h = 10 + 1.125 = 11.125.
    return core::checked(d.fluteLength +
                         core::div((d.shankDiameter - w) / 2.0, core::checkedTan(d.shoulderAngle * degreeFactor)));
}

namespace {

// The taper-end height as the check compares it: a shoulder so flat that the shank's step over it
// rises past every number gives an infinite height (the check fails), not a run-time error.
double taperEndHeightForCheck(const EndMillDimensions& d) {
    if (d.shoulderAngle == 0.0) return d.fluteLength;
    const double step = (d.shankDiameter - endMillFluteEndWidth(d)) / 2.0;
    // With no step the cone starts at the flutes' top, so the height is Lf whatever the angle.
    if (step == 0.0) return d.fluteLength;
    return d.fluteLength + step / std::tan(d.shoulderAngle * degreeFactor);
}

}  // namespace

bool endMillCheckFails(const EndMillDimensions& d, EndMillCheck check) {
    switch (check) {
        // With no shoulder, the shank must continue the flanks at exactly w.
        case EndMillCheck::ShoulderAngle: return d.shoulderAngle == 0.0 && d.shankDiameter != endMillFluteEndWidth(d);
        case EndMillCheck::TipDiameter:
            return d.tipDiameter != 0.0 &&
                   core::checked(d.tipDiameter - fullRoundWidth(d.noseRadius, d.taperAngle)) < 0.0;
        case EndMillCheck::FluteLength:
            // R − R·sin θ is the height where the tip round meets the flank, and it must not rise
            // above the flutes.
            return core::checked(d.noseRadius - d.noseRadius * core::checkedSin(d.taperAngle * degreeFactor)) >
                   d.fluteLength;
        case EndMillCheck::TaperEnd: {
            const double h = taperEndHeightForCheck(d);
            return d.fluteLength > h || h > d.toolLength;
        }
        case EndMillCheck::Holder: return d.shankDiameter > d.holderDiameter;
    }
    // A value outside the five checks is taken as passing.
    return false;
}

bool endMillBuilds(const EndMillDimensions& d, TaperEndRule taperEndRule) {
    for (const EndMillCheck check : kEndMillCheckOrder)
        if (endMillCheckFails(d, check) && !(check == EndMillCheck::TaperEnd && taperEndRule == TaperEndRule::Warn))
            return false;
    return true;
}

EndMillCheckWords endMillCheckWords(EndMillCheck check) {
    switch (check) {
        case EndMillCheck::ShoulderAngle: return {"肩角（ash）が 0 のため形状が成立しません。", core::kStopDrawing};
        case EndMillCheck::TipDiameter: return {"刃先径が刃先フルR時より小さいです。", core::kStopDrawing};
        case EndMillCheck::FluteLength: return {"刃長が刃先Rに対して小さすぎます。", core::kStopDrawing};
        case EndMillCheck::TaperEnd:
            return {"工具の刃丈方向に形状不整合の可能性が有ります",
                    "描画は継続しますが、工具形状に問題が有れば、工具入力値を訂正してください。"};
        case EndMillCheck::Holder: return {"ホルダ径がシャンク径より小さいです。", "工具入力値を訂正してください。"};
    }
    // A check outside the list gets an empty first line but still closes with the stop-drawing
    // text.
    return {"", core::kStopDrawing};
}

std::string endMillCheckMessage(EndMillCheck check) {
    const EndMillCheckWords words = endMillCheckWords(check);
    return core::lines({words.first, words.closing});
}

std::shared_ptr<ToolShape> makeEndMillShape(const EndMillDimensions& d) {
    auto tool = newToolShape();
    tool->kind = "endmil";
    tool->flankAngle = d.taperAngle;
    tool->tipRadius = d.noseRadius;
    tool->setVirtualTipWidth(d.tipDiameter);
    tool->bodyDiameter = d.shankDiameter;
    tool->usableLength = d.fluteLength;
    tool->taperEndHeight = endMillTaperEndHeight(d);
    tool->backHeight1 = d.toolLength;
    tool->backHeight2 = d.toolLength;
    // The holder outline is symmetric: every right x is +Dh/2 and every left x is −Dh/2, and both
    // back heights are Lt.
    tool->backRightX1 = d.holderDiameter / 2.0;
    tool->backRightX2 = d.holderDiameter / 2.0;
    tool->backRightX3 = d.holderDiameter / 2.0;
    tool->backLeftX1 = -d.holderDiameter / 2.0;
    tool->backLeftX2 = -d.holderDiameter / 2.0;
    tool->backLeftX3 = -d.holderDiameter / 2.0;
    return tool;
}

std::shared_ptr<ToolShape> checkAndMakeEndMill(const EndMillDimensions& d, TaperEndRule taperEndRule) {
    for (EndMillCheck check : kEndMillCheckOrder) {
        if (!endMillCheckFails(d, check)) continue;
        core::showMessage(endMillCheckMessage(check));
        // A warned taper end shows its message and the loop goes on, so a later Holder failure can
        // still refuse the tool. Checks after the first refusal are neither run nor shown.
        if (check == EndMillCheck::TaperEnd && taperEndRule == TaperEndRule::Warn) continue;
        return nullptr;
    }
    return makeEndMillShape(d);
}

}  // namespace zel::geometry
