// ToolTipProfile: the two-dimensional outline of the tip of a chamfering cutter (a body of
// revolution): flank angle α, profile height h, tip radius r and virtual tip width w
// (0 = full-round tip). Nothing is cached: every derived value is computed afresh from the four
// fields, but for a TiltedSections, which holds the values of one tilt as they stood when it was
// made (for the many planes of one drawing).
//
// Profile frame: X across the tool, Y along the tool axis towards the shank, symmetric about
// X = 0. Full-round tip: one arc of radius r about the origin, lowest point (0, −r). Other tip:
// origin at the lowest point on the axis, a flat of width flatWidth on Y = 0 between two corner
// arcs centred at (±flatWidth/2, r); the flank lines meet Y = 0 at (±tipWidth/2, 0).
//
// Tilted frame (tilt t degrees): x = X·cos t + Y·sin t, y = −X·sin t + Y·cos t, the profile
// turned clockwise about its origin; a section plane is the plane x = const of that frame.
// A query without an answer gives kNoSolution (999999).
//
// Degrees become radians with the degree factor PI / 180. Reading the virtual tip width (and
// every member that depends on the kind of tip or the flat) checks it: a width below the
// full-round width shows its message box and stops the whole run.
#pragma once

#include <cstdint>
#include <memory>

#include "core/variant.hpp"

namespace zel::geometry {

class ToolTipProfile {
public:
    static constexpr double kNoSolution = 999999.0;
    // Points of the half section curve (indices 0 To 1000).
    static constexpr int32_t kSectionCapacity = 1001;

    // ---- fields -------------------------------------------------------------------------------
    double flankAngle = 0;  // α, degrees
    double height = 0;      // h
    double tipRadius = 0;   // r

    void setVirtualTipWidth(double w) { virtualTipWidth_ = w; }
    double storedVirtualTipWidth() const { return virtualTipWidth_; }

    // ---- tip geometry ---------------------------------------------------------------------------
    double flankAngleRad() const;
    double fullRoundTipWidth() const;  // 2r·tan((90° − α)/2)
    // Checked: 0 reads as the full-round width; a width below it stops the whole run.
    double virtualTipWidth() const;
    double flatWidth() const;
    // Stored width exactly 0 and |flatWidth| < 0.0001 (both conditions are evaluated).
    bool isFullRoundTip() const;
    double tipWidth() const;
    double flankTopY() const;
    double flankTopX() const;
    double tangentPointY() const;
    double tangentPointX() const;
    double tipRoundHeight() const;
    double equivalentTipRadius() const;
    // Half width of the profile at height y (profile frame).
    double halfWidthAt(double y) const;

    // ---- outline polyline and tilted outline ----------------------------------------------------
    // Rows 1 To 2n + 4, columns 1 To 2 (X, Y): left flank top, left tangent point, the left arc,
    // the right arc, right tangent point, right flank top.
    core::VariantArray profilePoints(int16_t n) const;
    // profilePoints(n) turned clockwise by angle (degrees); a turn by 0 gives the points unturned.
    core::VariantArray rotatedProfilePoints(int16_t n, double angle) const;
    double rotatedRightFlankTopX(double tilt) const;  // x_TR
    double rotatedLeftFlankTopX(double tilt) const;   // x_TL
    double rotatedRightFlankEndX(double tilt) const;  // x_ER
    double rotatedLeftFlankEndX(double tilt) const;   // x_EL
    double rotatedLeftmostX(double tilt) const;
    // Lower and upper boundary of the tilted outline at x, or kNoSolution.
    double rotatedProfileYAt(double tilt, double x) const;
    double sectionFlankPoint(double tilt, double x) const;

    // ---- section ellipse of the tilted tool -------------------------------------------------------
    // Each kNoSolution where the plane x does not cross the right flank with tilt ≥ α.
    double sectionCentreY(double tilt, double x) const;
    double sectionHalfHeight(double tilt, double x) const;
    double sectionHalfWidth(double tilt, double x) const;
    // The three at once, each as its own function gives it (the profile's lower boundary at x
    // found once, not once for each).
    struct Section {
        double centreY, halfHeight, halfWidth;
    };
    Section section(double tilt, double x) const;
    // Rows 0 To 36, columns 0 To 1 (z, y): 37 points of the ellipse, row 36 = row 0.
    core::VariantArray sectionEllipsePoints(double tilt, double x) const;

    // ---- exact section curve ------------------------------------------------------------------------
    // Rows 0 To 2m + 1, columns 0 To 1 (z, y): the closed section at plane x, from the top on the
    // side z ≤ 0 down and up again on the side z ≥ 0; rows 0 To 0 = (999999, 999999) where the
    // plane misses the tool. A section of more than 1001 half-curve points is run-time error 9.
    core::VariantArray sectionPoints(double tilt, double x) const;
    // The number of rows sectionPoints(tilt, x) gives (1 where the plane misses the tool), found by
    // the same walk without building the curve; the same run-time error where it has one.
    int32_t sectionRowCount(double tilt, double x) const;

private:
    struct Point {
        double x, y;
    };
    // What halfWidthAt reads of the tip: whether it is full-round, the tangent point, tan α and half
    // the tip width (not read for a full-round tip).
    struct Widths {
        bool full;
        double ty, tx, tanFlank, halfTip;
    };
    // The values of the tilted outline that the sections at one tilt (0 or more) use, each as the
    // member function it stands for computes it, computed once for all the planes at that tilt.
    struct SectionFrame {
        double tilt, t, st, ct;     // degrees; radians, its sine and cosine
        Point tr, er, el, tl;       // the tilted right flank top, lower ends, left flank top
        double leftmostX;           // rotatedLeftmostX
        double tanRight, tanTip;    // the slopes of the lower boundary beyond the right end, over the tip
        double leftAngle, tanLeft;  // the left flank's angle in the tilted frame and its slope
        Widths widths;
    };

public:
    // The sections of one tilt at many planes: what each takes of the profile and the tilt (the
    // tilted corners, the slopes, the tip's shape, the outline's values of the exact curve) found
    // once, and each answer the same to the bit as the profile's own function gives it: at(x),
    // halfHeightAt(x) and centreYAt(x) as section(tilt, x), sectionHalfHeight(tilt, x) and
    // sectionCentreY(tilt, x); points(x) as sectionPoints(tilt, x), rows(x) as
    // sectionRowCount(tilt, x). It reads the profile it was made from, which must outlive it.
    class TiltedSections {
    public:
        TiltedSections(const ToolTipProfile& tip, double tilt);
        Section at(double x) const;
        double halfHeightAt(double x) const;
        double centreYAt(double x) const;  // as sectionCentreY(tilt, x)
        bool has(double x) const { return halfHeightAt(x) != kNoSolution; }
        core::VariantArray points(double x) const;
        int32_t rows(double x) const;

    private:
        bool none_ = true;  // tilt below the flank angle: no section anywhere
        double topX_ = 0, endX_ = 0, endY_ = 0, upX_ = 0, upY_ = 0;
        double slopeLow_ = 0, slopeUp_ = 0;  // tangents of the lower and the upper boundary
        double cosT_ = 0, sinT_ = 0, tanT_ = 0;
        double tangentX_ = 0, tangentY_ = 0, tanFlank_ = 0, halfTip_ = 0, tipRadius_ = 0;
        bool full_ = false;
        // the exact curve's walk: the tilt 0 or more (a negative one is the mirror image)
        const ToolTipProfile* profile_;
        bool mirrored_;
        SectionFrame frame_;
        // the lower and the upper boundary of the tilted outline at x (x beyond the right flank's end)
        double lowAt(double x) const;
        double upAt(double x) const;
    };
    TiltedSections tiltedSections(double tilt) const;

private:
    // What the walk of a section found: no section, a plane where nothing is computed, or the
    // half curve it filled.
    enum class SectionWalk { Missed, NothingComputed, Curve };
    template <class Half>
    SectionWalk walkSection(const SectionFrame& frame, double x, Half& half) const;
    SectionFrame sectionFrame(double tilt) const;
    double profileYAt(const SectionFrame& frame, double x) const;
    double flankPointAt(const SectionFrame& frame, double x) const;
    Widths widths() const;
    double halfWidthAt(const Widths& widths, double y) const;
    // Characteristic points in the profile frame and their tilted coordinates.
    Point rightFlankTop() const;
    Point leftFlankTop() const;
    Point rightLowerEnd() const;
    Point leftLowerEnd() const;
    static Point tilted(Point p, double tiltDeg);

    double virtualTipWidth_ = 0;
};

std::shared_ptr<ToolTipProfile> newToolTipProfile();

}  // namespace zel::geometry
