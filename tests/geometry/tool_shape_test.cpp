// ToolShape: tip geometry with its checked reads, the outline with its checks and warnings, and
// the projected, tilted and rotated outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/constants.hpp"
#include "core/errors.hpp"
#include "geometry/tool_shape.hpp"
#include "support/fixture.hpp"

namespace zel::geometry {
namespace {

using core::VariantArray;

const std::string kWarningLine = "描画は継続しますが、工具形状に問題が有れば、工具入力値を訂正してください。";
const std::string kBladeWarning = "工具の刃丈方向に形状不整合の可能性が有ります\r\n" + kWarningLine;
const std::string kWidthWarning = "工具の歯幅・軸方向に形状不整合の可能性が有ります\r\n" + kWarningLine;

double num(const VariantArray& a, int32_t r, int32_t c) { return a(r, c).asDouble(); }

using zel::test::errorOf;

// A consistent taper end mill: every check of the outline passes.
ToolShape endMill(double storedWidth = 0) {
    ToolShape s;
    s.kind = "endmil";
    s.flankAngle = 10;
    s.tipRadius = 0.5;
    s.setVirtualTipWidth(storedWidth);
    s.bodyDiameter = 6;
    s.usableLength = 5;
    s.taperEndHeight = 7.942434379139568;
    s.backHeight1 = 50;
    s.backHeight2 = 50;
    s.backRightX1 = s.backRightX2 = s.backRightX3 = 10;
    s.backLeftX1 = s.backLeftX2 = s.backLeftX3 = -10;
    return s;
}

class ToolShapeTest : public ::testing::Test {
protected:
    void SetUp() override { core::initProjectConstants(); }
};

// ---- tip geometry -----------------------------------------------------------------------------

TEST_F(ToolShapeTest, FullRoundWidthWithTheProjectPiFallsShortOfTwoR) {
    ToolShape s;
    s.tipRadius = 1;
    s.flankAngle = 0;
    // With a flank angle of 0 the full-round tip width would be 2·tipRadius = 2, but the computed
    // value comes out a few units of the last place short, so the expected value is that exact
    // double and not 2.0.
    const double full = s.fullRoundTipWidth();
    EXPECT_REL(full, 1.9999999999999967);
    EXPECT_LT(full, 2.0);
    EXPECT_EQ(s.tipRoundHeight(), 1.0);

    // 2 is not below the full-round width, so the store passes; the flat width is then 2 minus the
    // full-round width, about 3.3e-15 here, which is why the flat is positive and not exactly
    // zero.
    s.setVirtualTipWidth(2);  // passes, with a flat of a few units of the last place
    EXPECT_EQ(s.virtualTipWidth(), 2.0);
    EXPECT_GT(s.flatTipWidth(), 0.0);
    EXPECT_NEAR(s.flatTipWidth(), 3.3e-15, 0.1e-15);

    // The half width is usableLength·tan(flankAngle) plus half the virtual tip width; with a 0°
    // flank the first term vanishes, so it stays 1 at lengths 0 and 8.
    s.usableLength = 8;  // straight flanks: the same half width at every length
    EXPECT_EQ(s.halfWidthAtLength(0), 1.0);
    EXPECT_EQ(s.halfWidthAtLength(8), 1.0);
}

TEST_F(ToolShapeTest, TipGeometryAtThirtyDegrees) {
    ToolShape s;
    s.tipRadius = 1;
    s.flankAngle = 30;
    // At 30° with R = 1 the tip round height is 0.5 and the full-round width is 2·tan 30° ≈
    // 1.1547.
    EXPECT_REL(s.tipRoundHeight(), 0.5);
    EXPECT_REL(s.fullRoundTipWidth(), 2 * std::tan(30 * core::degreeFactor));
    EXPECT_REL(s.flankAngleRad(), 30 * core::degreeFactor);

    // A stored width of 0 makes virtualTipWidth report the full-round width, so the flat is 0 and
    // the equivalent tip radius equals tipRadius.
    s.setVirtualTipWidth(0);  // full round
    EXPECT_REL(s.virtualTipWidth(), s.fullRoundTipWidth());
    EXPECT_EQ(s.flatTipWidth(), 0.0);
    EXPECT_REL(s.equivalentTipRadius(), 1.0);

    s.setVirtualTipWidth(s.fullRoundTipWidth());  // equal passes
    EXPECT_EQ(s.flatTipWidth(), 0.0);

    s.setVirtualTipWidth(2);
    // The flat width is the virtual width minus the full-round width: 2 − 1.1547 = 0.8453.
    EXPECT_REL(s.flatTipWidth(), 2 - 1.15470053837925);
    EXPECT_NEAR(s.flatTipWidth(), 0.8453, 5e-5);
    s.usableLength = 4;
    // Half width at length 4 = 4·tan 30° + 2/2.
    EXPECT_REL(s.halfWidthAtLength(4), 4 * std::tan(30 * core::degreeFactor) + 1);
}

// ---- outline ----------------------------------------------------------------------------------

TEST_F(ToolShapeTest, OutlineRowsAndEnds) {
    ToolShape s = endMill();
    // The outline has 2n + 16 rows of (x, y): for n = 30 that is 76 rows. It runs from the right
    // back station at (10, 50) to the left one at (−10, 50).
    VariantArray o = s.outline(30);
    ASSERT_EQ(o.lower1(), 1);
    ASSERT_EQ(o.upper1(), 76);
    ASSERT_EQ(o.lower2(), 1);
    ASSERT_EQ(o.upper2(), 2);
    EXPECT_EQ(num(o, 1, 1), 10.0);
    EXPECT_EQ(num(o, 1, 2), 50.0);
    EXPECT_EQ(num(o, 76, 1), -10.0);
    EXPECT_EQ(num(o, 76, 2), 50.0);
    // the top of the right flank and the right tangent point
    const double w = s.fullRoundTipWidth();
    // Row 6 is the right flank top at height usableLength 5. Its x is half the full-round width
    // plus 5·tan 10°, because the stored width 0 means full round.
    EXPECT_REL(num(o, 6, 1), w / 2 + 5 * std::tan(10 * core::degreeFactor));
    EXPECT_EQ(num(o, 6, 2), 5.0);
    // Row 7 is the right tangent point, at tipRadius·cos(flankAngle) across and tipRoundHeight up.
    EXPECT_REL(num(o, 7, 1), 0.5 * std::cos(10 * core::degreeFactor));
    EXPECT_REL(num(o, 7, 2), s.tipRoundHeight());
    // full round: the rounds meet on the axis
    const int n = 30;
    // Rows 7+n to 10+n bound the flat. With a zero flat they all collapse onto the origin.
    for (int row : {7 + n, 8 + n, 9 + n, 10 + n}) {
        EXPECT_NEAR(num(o, row, 1), 0.0, 1e-15) << row;
        EXPECT_NEAR(num(o, row, 2), 0.0, 1e-15) << row;
    }
    EXPECT_REL(num(o, 11 + 2 * n, 1), -num(o, 6, 1));
    // Row 12+2n sits at minus half of bodyDiameter 6.
    EXPECT_EQ(num(o, 12 + 2 * n, 1), -3.0);

    // a tip with a flat: the ends of the flat
    ToolShape f = endMill(1.5);
    VariantArray q = f.outline(n);
    const double flat = f.flatTipWidth();
    // With a stored width of 1.5 the flat ends lie at ±flat/2 on y = 0. Row 9+n is the flat's
    // centre at x = 0.
    EXPECT_REL(num(q, 7 + n, 1), flat / 2);
    EXPECT_NEAR(num(q, 7 + n, 2), 0.0, 1e-15);
    EXPECT_REL(num(q, 8 + n, 1), flat / 2);
    EXPECT_EQ(num(q, 9 + n, 1), 0.0);
    EXPECT_REL(num(q, 10 + n, 1), -flat / 2);
}

TEST_F(ToolShapeTest, OnlyKindDiskTakesTheDiskBackHeight) {
    // Only the exact string "disk" switches the back height. Other case, full-width letters and
    // longer names all keep backHeight.
    for (const char* kind : {"endmil", "disk", "disk_hob", "Disk", "ｄｉｓｋ"}) {
        SCOPED_TRACE(kind);
        ToolShape s = endMill();
        s.kind = kind;
        s.diskBackHeight = 3;
        VariantArray o = s.outline(10);
        const bool disk = std::string(kind) == "disk";
        // With n = 10 there are 36 rows. Rows 34 to 36 are the last three on the left back side,
        // which are the rows that take diskBackHeight.
        EXPECT_EQ(num(o, 34, 2), disk ? 3.0 : 50.0);
        EXPECT_EQ(num(o, 35, 2), disk ? 3.0 : 50.0);
        EXPECT_EQ(num(o, 36, 2), disk ? 3.0 : 50.0);
        EXPECT_EQ(num(o, 1, 2), 50.0);  // the right side never
    }
}

TEST_F(ToolShapeTest, OutlineStepCountLimits) {
    ToolShape s = endMill();
    // The largest accepted step count is 92, giving 2·92 + 16 = 200 rows. The smallest is 1,
    // giving 18 rows. 0, 93 and −1 each raise a different project error code.
    EXPECT_EQ(s.outline(92).upper1(), 200);
    EXPECT_EQ(s.outline(1).upper1(), 18);
    EXPECT_EQ(errorOf([&] { s.outline(0); }), core::kErrDivisionByZero);
    EXPECT_EQ(errorOf([&] { s.outline(93); }), core::kErrSubscript);
    EXPECT_EQ(errorOf([&] { s.outline(-1); }), core::kErrInvalidCall);
}

// ---- transforms -------------------------------------------------------------------------------

TEST_F(ToolShapeTest, ProjectionsAndTiltWithoutAngles) {
    ToolShape s = endMill(1.5);
    VariantArray o = s.outline(30);
    VariantArray radial = s.radialProjectedOutline(30, 0, 0);
    VariantArray axial = s.axialProjectedOutline(30, 0, 0);
    VariantArray tilted = s.tiltedOutline(30, 0, 0, 0);
    VariantArray turned = s.radialProjectedOutline(30, 90, 0);
    VariantArray axialTurned = s.axialProjectedOutline(30, 90, 0);
    for (VariantArray* a : {&radial, &axial, &tilted, &turned, &axialTurned}) {
        ASSERT_EQ(a->lower1(), 1);
        ASSERT_EQ(a->upper1(), 76);
        ASSERT_EQ(a->upper2(), 2);
    }
    for (int32_t i = 1; i <= 76; ++i) {
        SCOPED_TRACE(i);
        const double x = num(o, i, 1), y = num(o, i, 2);
        EXPECT_EQ(num(radial, i, 1), x);
        EXPECT_EQ(num(radial, i, 2), y);
        EXPECT_EQ(num(axial, i, 1), x);
        // The axial projection lowers every point by tipRadius 0.5 and leaves x as it is.
        EXPECT_EQ(num(axial, i, 2), y - 0.5);             // moved down by R
        // With zero angles the tilted outline only shifts x by 0.75, half the virtual width 1.5.
        // This puts the left virtual corner on the origin.
        EXPECT_NEAR(num(tilted, i, 1), x + 0.75, 1e-12);  // the left virtual corner on the origin
        EXPECT_NEAR(num(tilted, i, 2), y, 1e-12);
        // A turn of 90 maps (x, y) to (−y, x), so it rotates counter-clockwise.
        EXPECT_NEAR(num(turned, i, 1), -y, 1e-12);
        EXPECT_NEAR(num(turned, i, 2), x, 1e-12);
        // In the axial projection the shift by R comes before the turn, so the turned x is −(y −
        // 0.5).
        EXPECT_NEAR(num(axialTurned, i, 1), -(y - 0.5), 1e-12);  // turned after the shift by R
        EXPECT_NEAR(num(axialTurned, i, 2), x, 1e-12);
    }
    // The tilted tip point is a 1-based pair (x, y). With no tilt it is (0.75, 0), the flat's
    // centre moved by the same shift as the outline.
    core::Array1D<double> tip = s.tiltedTipPoint(0, 0);
    ASSERT_EQ(tip.lower(), 1);
    ASSERT_EQ(tip.upper(), 2);
    EXPECT_REL(tip(1), 0.75);
    EXPECT_NEAR(tip(2), 0.0, 1e-15);
}

TEST_F(ToolShapeTest, ProjectionsShortenByTheCosineOfTheTilt) {
    ToolShape s = endMill();
    VariantArray o = s.outline(30);
    // The last argument is a tilt. The radial projection scales x by cos 60° = 0.5, and the axial
    // one scales the shifted y by the same factor.
    VariantArray radial = s.radialProjectedOutline(30, 0, 60);
    VariantArray axial = s.axialProjectedOutline(30, 0, 60);
    const double c = std::cos(60 * core::degreeFactor);
    for (int32_t i = 1; i <= 76; ++i) {
        EXPECT_NEAR(num(radial, i, 1), num(o, i, 1) * c, 1e-12);
        EXPECT_NEAR(num(axial, i, 2), (num(o, i, 2) - 0.5) * c, 1e-12);
    }
}

// After the tilt the turned left flank, extended, meets y = 0 at the origin, and y = 0 touches
// the left tip round from below.
TEST_F(ToolShapeTest, TiltedOutlineSitsOnItsLeftVirtualCorner) {
    for (double stored : {0.0, 1.5}) {
        SCOPED_TRACE(stored);
        ToolShape s = endMill(stored);
        const int n = 30;
        VariantArray t = s.tiltedOutline(n, 0, 25, 0);
        // left flank: from the tangent point (row 10 + 2n) to the flank top (row 11 + 2n)
        const double x1 = num(t, 10 + 2 * n, 1), y1 = num(t, 10 + 2 * n, 2);
        const double x2 = num(t, 11 + 2 * n, 1), y2 = num(t, 11 + 2 * n, 2);
        // Extends the left flank line through rows 10+2n and 11+2n down to y = 0, using x = x1 −
        // y1·(x2 − x1)/(y2 − y1).
        const double xAtZero = x1 - y1 * (x2 - x1) / (y2 - y1);
        EXPECT_NEAR(xAtZero, 0.0, 1e-12);
        double lowest = 1e9;
        // The left round is sampled at n steps, so its lowest sample may sit slightly above y = 0,
        // within 1e-3, but never below it.
        for (int32_t i = 10 + n; i <= 10 + 2 * n; ++i) lowest = std::min(lowest, num(t, i, 2));
        EXPECT_NEAR(lowest, 0.0, 1e-3);  // within the arc step
        EXPECT_GE(lowest, -1e-12);
        core::Array1D<double> tip = s.tiltedTipPoint(25, 0);
        // The tip point from tiltedTipPoint matches row 9+n, the flat's centre, of the tilted
        // outline.
        EXPECT_NEAR(num(t, 9 + n, 1), tip(1), 1e-12);
        EXPECT_NEAR(num(t, 9 + n, 2), tip(2), 1e-12);
    }
    // lean stretches across by 1/cos(lean); rot turns the whole outline
    ToolShape s = endMill();
    VariantArray plain = s.tiltedOutline(30, 0, 25, 0);
    VariantArray leaned = s.tiltedOutline(30, 0, 25, 40);
    VariantArray turned = s.tiltedOutline(30, 90, 25, 40);
    // A lean of 40° stretches x by 1/cos 40° ≈ 1.305 and leaves y unchanged. The turn is then
    // applied to the leaned outline.
    const double k = 1 / std::cos(40 * core::degreeFactor);
    for (int32_t i = 1; i <= 76; ++i) {
        EXPECT_NEAR(num(leaned, i, 1), num(plain, i, 1) * k, 1e-9);
        EXPECT_NEAR(num(leaned, i, 2), num(plain, i, 2), 1e-12);
        EXPECT_NEAR(num(turned, i, 1), -num(leaned, i, 2), 1e-9);
        EXPECT_NEAR(num(turned, i, 2), num(leaned, i, 1), 1e-9);
    }
}

// ---- checks with message boxes ----------------------------------------------------------------

class ToolShapeChecks : public test::WorkbookTest {};

TEST_F(ToolShapeChecks, TooSmallTipWidthStopsTheRunAtFirstUse) {
    ToolShape s;
    s.tipRadius = 1;
    s.flankAngle = 30;
    s.usableLength = 5;
    // 1.1 is below the full-round width 1.1547, yet storing it shows no box. The check runs in
    // each member that reads the width: each such read shows one box and throws RunStop, so three
    // reads give three boxes.
    s.setVirtualTipWidth(1.1);  // stored without a check
    EXPECT_EQ(s.storedVirtualTipWidth(), 1.1);
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_NO_THROW(s.tipRoundHeight());  // members without the tip width run no check
    EXPECT_NO_THROW(s.fullRoundTipWidth());
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_THROW(s.flatTipWidth(), core::RunStop);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt, "仮想刃先幅が刃先フルR時より小さいです。\r\n描画を中止します。");
    // The stopping box is shown with an empty title.
    EXPECT_EQ(dialogs().shown[0].title, "");
    EXPECT_THROW(s.halfWidthAtLength(1), core::RunStop);
    EXPECT_THROW(s.equivalentTipRadius(), core::RunStop);
    EXPECT_EQ(dialogs().shown.size(), 3u);
}

TEST_F(ToolShapeChecks, LengthBeyondTheUsableLengthStopsTheRun) {
    ToolShape s = endMill();
    // A length exactly equal to usableLength passes. Anything beyond it, even by 1e-6, shows one
    // box and stops the run.
    EXPECT_NO_THROW(s.halfWidthAtLength(5));
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_THROW(s.halfWidthAtLength(5.000001), core::RunStop);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt, "工具の使用長さが長すぎます\r\n歯先面取の描画を中止します。");
}

TEST_F(ToolShapeChecks, TipRoundHigherThanTheFlutesStopsTheOutline) {
    ToolShape s = endMill();
    // The outline's height check is inclusive: a tip round as high as the flutes builds the full
    // 76 rows, while 1e-9 less in usableLength stops with one box.
    s.usableLength = s.tipRoundHeight();  // equal passes
    EXPECT_EQ(s.outline(30).upper1(), 76);
    s.usableLength = s.tipRoundHeight() - 1e-9;
    dialogs().shown.clear();
    EXPECT_THROW(s.outline(30), core::RunStop);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt, "工具の刃丈に不整合が有ります\r\n描画を中止します。");
}

TEST_F(ToolShapeChecks, WarningsShowAndTheOutlineIsStillBuilt) {
    struct Case {
        const char* name;
        std::function<void(ToolShape&)> change;
        std::vector<std::string> boxes;
    };
    // Each case changes endMill and expects the listed boxes in order. When both checks fail, the
    // blade box comes before the width box. Only the right back stations are compared against the
    // body and each other.
    const Case cases[] = {
        {"consistent", [](ToolShape&) {}, {}},
        {"taper end below the flutes", [](ToolShape& s) { s.taperEndHeight = 4; }, {kBladeWarning}},
        {"taper end above the back step", [](ToolShape& s) { s.taperEndHeight = 51; }, {kBladeWarning}},
        {"holder narrower than the body", [](ToolShape& s) { s.backRightX1 = 2.9; }, {kWidthWarning}},
        {"outer stations out of order", [](ToolShape& s) { s.backRightX3 = 9; }, {kWidthWarning}},
        {"left stations are not checked", [](ToolShape& s) { s.backLeftX1 = 50; }, {}},
        {"both",
         [](ToolShape& s) {
             s.taperEndHeight = 4;
             s.backRightX2 = 20;
             s.backRightX3 = 15;
         },
         {kBladeWarning, kWidthWarning}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog record accumulates across calls, so it is cleared before each case.
        dialogs().shown.clear();
        ToolShape s = endMill();
        c.change(s);
        VariantArray o = s.outline(30);
        EXPECT_EQ(o.upper1(), 76);
        ASSERT_EQ(dialogs().shown.size(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) EXPECT_EQ(dialogs().shown[i].prompt, c.boxes[i]);
    }
    // each transform runs the outline once: one warning per call
    dialogs().shown.clear();
    ToolShape s = endMill();
    s.taperEndHeight = 4;
    // Each transform builds the outline once, so one failing check gives exactly one warning per
    // call: two calls, two boxes.
    EXPECT_EQ(s.tiltedOutline(30, 0, 10, 0).upper1(), 76);
    EXPECT_EQ(s.axialProjectedOutline(30, 0, 10).upper1(), 76);
    EXPECT_EQ(dialogs().shown.size(), 2u);
}

}  // namespace
}  // namespace zel::geometry
