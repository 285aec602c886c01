// ToolShape: a rotating cutter described by its axial outline (kinds "endmil", "disk",
// "disk_hob"). Two straight flanks inclined by the flank angle to the tool axis, a tip round of
// radius R on each side, a flat between the rounds, a shoulder cone up to the body diameter and
// three back stations a side (for an end mill: the holder).
//
// Frame: x across the tool (positive to the right), y along the tool axis, upward from the tip
// plane (the lowest point of the tip, y = 0). Lengths in millimetres, angles in the fields in
// degrees; radians are formed with the degree factor PI / 180.
//
// Writing a field checks nothing. The checks run when derived values and outlines are read: a
// virtual tip width below the full-round width, a length beyond the usable length and a tip round
// higher than the flutes show their message box and stop the whole run; two dimensional
// inconsistencies of the outline only warn, and the outline is still built.
#pragma once

#include <memory>
#include <string>

#include "core/array2d.hpp"
#include "core/variant.hpp"

namespace zel::geometry {

// 2·R·tan((90° − θ)/2), θ in degrees: the virtual tip width at which the two tip rounds meet on
// the axis. The cutter classes and the end-mill builder share this one expression, so that the
// builder's check and the classes' checked reads agree to the last bit.
double fullRoundWidth(double tipRadius, double flankAngleDeg);

class ToolShape {
public:
    // ---- fields (read and written unchanged) -------------------------------------------------
    double flankAngle = 0;      // θ, degrees
    std::string kind;           // "endmil", "disk" or "disk_hob"; only "disk" changes the outline
    double tipRadius = 0;       // R
    double diskBackHeight = 0;  // height of the left back stations of kind "disk"
    double bodyDiameter = 0;
    double backLeftX1 = 0;
    double backRightX1 = 0;
    double backLeftX2 = 0;
    double backRightX2 = 0;
    double backLeftX3 = 0;
    double backRightX3 = 0;
    double usableLength = 0;  // L
    double taperEndHeight = 0;
    double backHeight1 = 0;
    double backHeight2 = 0;

    // The virtual tip width as stored (0 = full-round tip); reading through virtualTipWidth()
    // runs the check.
    void setVirtualTipWidth(double w) { virtualTipWidth_ = w; }
    double storedVirtualTipWidth() const { return virtualTipWidth_; }

    // ---- tip geometry ---------------------------------------------------------------------------
    double flankAngleRad() const;
    double tipRoundHeight() const;     // R − R·sin θ
    double fullRoundTipWidth() const;  // 2·R·tan((90° − θ)/2)
    // Checked: 0 reads as the full-round width; a width below it shows its message and stops
    // the whole run.
    double virtualTipWidth() const;
    double flatTipWidth() const;         // virtualTipWidth − fullRoundTipWidth
    double equivalentTipRadius() const;  // (W/2) / tan((90° − θ)/2)
    // length·tan θ + W/2; a length beyond the usable length stops the whole run.
    double halfWidthAtLength(double length) const;

    // ---- outline and its transforms ---------------------------------------------------------------
    // The silhouette, rows 1 To 16 + 2n, columns 1 To 2 (x, y), from the outermost right back
    // station around the tip to the outermost left one. n = 0 is run-time error 11, n above 92
    // error 9 (the buffer), a negative n error 5; a fractional n is taken to the nearest whole
    // number.
    core::VariantArray outline(double n) const;
    // x shortened by cos(tilt), then turned by rot (whole degrees).
    core::VariantArray radialProjectedOutline(double n, int16_t rot, double tilt) const;
    // y measured from the tip-round centres and shortened by cos(tilt), then turned by rot.
    core::VariantArray axialProjectedOutline(double n, int16_t rot, double tilt) const;
    // Turned by tilt about the left tip-round centre, stretched across by 1/cos(lean), placed on
    // its left virtual corner, then turned by rot.
    core::VariantArray tiltedOutline(double n, int16_t rot, double tilt, double lean) const;
    // The tip point (0, 0) under the tilt, stretch and placing of tiltedOutline, not turned;
    // indices 1 To 2 (x, y).
    core::Array1D<double> tiltedTipPoint(double tilt, double lean) const;

private:
    double virtualTipWidth_ = 0;
};

// A new cutter: every number 0, the kind empty.
std::shared_ptr<ToolShape> newToolShape();

}  // namespace zel::geometry
