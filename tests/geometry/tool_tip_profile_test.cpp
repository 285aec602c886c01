// ToolTipProfile: tip geometry, outline polyline, tilted outline and its plane sections.
// The reference tool: flank angle 20°, tip radius 1, height 10.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/constants.hpp"
#include "core/errors.hpp"
#include "geometry/tool_tip_profile.hpp"
#include "support/fixture.hpp"

namespace zel::geometry {
namespace {

using core::Variant;
using core::VariantArray;

constexpr double kNo = ToolTipProfile::kNoSolution;

class ToolTipProfileTest : public ::testing::Test {
protected:
    void SetUp() override { core::initProjectConstants(); }

    static ToolTipProfile tool(double storedWidth, double flankAngle = 20, double tipRadius = 1, double height = 10) {
        ToolTipProfile p;
        p.flankAngle = flankAngle;
        p.tipRadius = tipRadius;
        p.height = height;
        p.setVirtualTipWidth(storedWidth);
        return p;
    }
};

double num(const VariantArray& a, int32_t r, int32_t c) { return a(r, c).asDouble(); }

using zel::test::errorOf;

// ---- tip geometry -----------------------------------------------------------------------------

TEST_F(ToolTipProfileTest, TipGeometryOfFullRoundAndFlatTips) {
    struct Case {
        double stored;
        bool full;
        double flat, tipWidth, topY, topX, tangentX, tangentY;
    };
    const Case cases[] = {
        {0, true, 0.0, 2.128355544951824, 9, 4.33990988087173, 0.9396926207859085, -0.3420201433256684},
        {3, false, 1.5995849235805824, 3, 10, 5.139702342662019, 1.7394850825761998, 0.6579798566743316},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ToolTipProfile p = tool(c.stored);
        EXPECT_REL(p.fullRoundTipWidth(), 1.4004150764194176);
        EXPECT_EQ(p.isFullRoundTip(), c.full);
        EXPECT_REL(p.flatWidth(), c.flat);
        EXPECT_REL(p.tipWidth(), c.tipWidth);
        EXPECT_REL(p.flankTopY(), c.topY);
        EXPECT_REL(p.flankTopX(), c.topX);
        EXPECT_REL(p.tangentPointX(), c.tangentX);
        EXPECT_REL(p.tangentPointY(), c.tangentY);
        EXPECT_REL(p.tipRoundHeight(), 1 - std::sin(20 * core::degreeFactor));
    }
    // to the digits of the reference values
    ToolTipProfile full = tool(0);
    EXPECT_NEAR(full.virtualTipWidth(), 1.4004, 5e-5);
    EXPECT_NEAR(full.tipWidth(), 2.1284, 5e-5);
    EXPECT_NEAR(full.flankTopX(), 4.3399, 5e-5);
    EXPECT_REL(full.equivalentTipRadius(), 1.0);
}

TEST_F(ToolTipProfileTest, StoredFullRoundWidthIsAFlatTipOfZeroWidth) {
    ToolTipProfile p = tool(tool(0).fullRoundTipWidth());
    EXPECT_FALSE(p.isFullRoundTip());
    EXPECT_NEAR(p.flatWidth(), 0.0, 1e-15);
    EXPECT_REL(p.tangentPointY(), 1 - std::sin(20 * core::degreeFactor));
    EXPECT_REL(p.flankTopY(), 10.0);
}

TEST_F(ToolTipProfileTest, SharpTipWithoutRadius) {
    ToolTipProfile p = tool(0, 20, 0);
    EXPECT_EQ(p.fullRoundTipWidth(), 0.0);
    EXPECT_EQ(p.tipWidth(), 0.0);
    EXPECT_TRUE(p.isFullRoundTip());
    EXPECT_EQ(p.halfWidthAt(0), 0.0);
}

TEST_F(ToolTipProfileTest, HalfWidthAlongTheProfile) {
    ToolTipProfile full = tool(0);
    const double ty = full.tangentPointY();
    EXPECT_REL(full.halfWidthAt(ty), full.tangentPointX());                      // continuous at the tangent point
    EXPECT_REL(full.halfWidthAt(-0.5), std::sqrt(0.75));                         // on the tip arc
    EXPECT_REL(full.halfWidthAt(9), full.flankTopX());                           // at the flank top
    EXPECT_EQ(errorOf([&] { full.halfWidthAt(-1.5); }), core::kErrInvalidCall);  // below the tip

    ToolTipProfile flat = tool(3);
    EXPECT_REL(flat.halfWidthAt(0), 1.5);  // the virtual corner, not the end of the flat
    EXPECT_REL(flat.halfWidthAt(-1), 1.5 - std::tan(20 * core::degreeFactor));
    EXPECT_REL(flat.halfWidthAt(flat.tangentPointY()), flat.tangentPointX());
}

// ---- outline polyline ---------------------------------------------------------------------------

TEST_F(ToolTipProfileTest, ProfilePointsRowsAndEnds) {
    ToolTipProfile full = tool(0);
    VariantArray p0 = full.profilePoints(0);
    ASSERT_EQ(p0.lower1(), 1);
    ASSERT_EQ(p0.upper1(), 4);
    ASSERT_EQ(p0.lower2(), 1);
    ASSERT_EQ(p0.upper2(), 2);
    EXPECT_REL(num(p0, 1, 1), -full.flankTopX());
    EXPECT_REL(num(p0, 2, 1), -full.tangentPointX());
    EXPECT_REL(num(p0, 3, 1), full.tangentPointX());
    EXPECT_REL(num(p0, 4, 1), full.flankTopX());

    const int16_t n = 6;
    VariantArray p = full.profilePoints(n);
    ASSERT_EQ(p.upper1(), 2 * n + 4);
    for (int32_t row : {n + 2, n + 3}) {
        EXPECT_NEAR(num(p, row, 1), 0.0, 1e-14);
        EXPECT_REL(num(p, row, 2), -1.0);
    }
    // the left arc starts one step past the left tangent point
    const double phi = (20 + (90.0 - 20) / n) * core::degreeFactor;
    EXPECT_REL(num(p, 3, 1), -std::cos(phi));
    EXPECT_REL(num(p, 3, 2), -std::sin(phi));

    ToolTipProfile flat = tool(3);
    VariantArray q = flat.profilePoints(n);
    EXPECT_REL(num(q, n + 2, 1), -flat.flatWidth() / 2);
    EXPECT_NEAR(num(q, n + 2, 2), 0.0, 1e-15);
    EXPECT_REL(num(q, n + 3, 1), flat.flatWidth() / 2);
    EXPECT_NEAR(num(q, n + 3, 2), 0.0, 1e-15);
}

TEST_F(ToolTipProfileTest, ProfilePointsWithNegativeCounts) {
    ToolTipProfile full = tool(0);
    VariantArray p = full.profilePoints(-1);  // two rows: the right tangent point and flank top
    ASSERT_EQ(p.upper1(), 2);
    EXPECT_REL(num(p, 1, 1), full.tangentPointX());
    EXPECT_REL(num(p, 2, 1), full.flankTopX());
    EXPECT_EQ(errorOf([&] { full.profilePoints(-2); }), core::kErrSubscript);
}

TEST_F(ToolTipProfileTest, RotatedProfilePoints) {
    ToolTipProfile full = tool(0);
    VariantArray p = full.profilePoints(4);
    EXPECT_EQ(full.rotatedProfilePoints(4, 0), p);  // a turn by 0 gives the points unturned

    VariantArray q = full.rotatedProfilePoints(4, 90);  // clockwise: (X, Y) -> (Y, -X)
    ASSERT_EQ(q.upper1(), p.upper1());
    for (int32_t i = 1; i <= p.upper1(); ++i) {
        EXPECT_NEAR(num(q, i, 1), num(p, i, 2), 1e-12);
        EXPECT_NEAR(num(q, i, 2), -num(p, i, 1), 1e-12);
    }
}

// ---- tilted outline -----------------------------------------------------------------------------

TEST_F(ToolTipProfileTest, TiltedAbscissasAtThirtyDegrees) {
    ToolTipProfile p = tool(0);
    EXPECT_REL(p.rotatedRightFlankTopX(30), 8.258472206970012);
    EXPECT_REL(p.rotatedLeftFlankTopX(30), 0.7415277930299804);
    EXPECT_REL(p.rotatedRightFlankEndX(30), 0.6427876096865401);
    EXPECT_REL(p.rotatedLeftFlankEndX(30), -0.9848077530122081);
    EXPECT_EQ(p.rotatedLeftmostX(30), -1.0);  // tilt not below the flank angle
    EXPECT_NEAR(p.rotatedRightFlankTopX(30), 8.2585, 5e-5);
    EXPECT_NEAR(p.rotatedRightFlankEndX(30), 0.6428, 5e-5);
    EXPECT_NEAR(p.rotatedLeftFlankEndX(30), -0.9848, 5e-5);

    EXPECT_REL(p.rotatedLeftmostX(10), p.rotatedLeftFlankTopX(10));    // tilt below the flank angle
    EXPECT_REL(p.rotatedLeftmostX(-30), p.rotatedLeftFlankTopX(-30));  // negative tilt

    // tip with a flat, tilt above the flank angle: the leftmost point of the left corner arc
    ToolTipProfile flat = tool(3);
    const double t = 30 * core::degreeFactor;
    EXPECT_REL(flat.rotatedLeftmostX(30), -flat.flatWidth() / 2 * std::cos(t) + std::sin(t) - 1);
    EXPECT_REL(flat.rotatedRightFlankEndX(30), 1.5 * std::cos(t));  // the virtual corner
}

TEST_F(ToolTipProfileTest, LowerAndUpperBoundaries) {
    ToolTipProfile p = tool(0);
    const double xTR = p.rotatedRightFlankTopX(30);
    const double xEL = p.rotatedLeftFlankEndX(30);

    EXPECT_REL(p.rotatedProfileYAt(30, 4), 2.0509912353768374);   // right flank line
    EXPECT_REL(p.sectionFlankPoint(30, 4), 8.082903768654761);    // top line
    EXPECT_REL(p.rotatedProfileYAt(30, xTR), 5.624273693624088);  // x_TR itself: rule 2
    EXPECT_EQ(p.rotatedProfileYAt(30, xTR + 1e-9), kNo);
    EXPECT_EQ(p.sectionFlankPoint(30, xTR + 1e-9), kNo);
    EXPECT_REL(p.rotatedProfileYAt(30, 0.2), -0.5104008974726228);  // chord between the tangent points

    // full-round tip tilted past the flank angle: only the tip arc left of x_EL
    for (double x : {-1.0, -0.99, xEL}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(p.rotatedProfileYAt(30, x), kNo);
        EXPECT_EQ(p.sectionFlankPoint(30, x), kNo);
    }
    EXPECT_EQ(p.rotatedProfileYAt(30, -1.01), kNo);  // left of the tool

    // negative tilt: below the flank angle, rule 4 takes the left flank line
    const double xl = p.rotatedLeftFlankEndX(-30) - 0.5;
    ASSERT_GE(xl, p.rotatedLeftmostX(-30));
    EXPECT_NE(p.rotatedProfileYAt(-30, xl), kNo);
    EXPECT_NE(p.sectionFlankPoint(-30, xl), kNo);
}

// ---- section ellipse ----------------------------------------------------------------------------

TEST_F(ToolTipProfileTest, SectionEllipseOfTheWorkedExample) {
    ToolTipProfile p = tool(0);
    EXPECT_REL(p.sectionHalfHeight(30, 4), 13.196453263118745);
    EXPECT_REL(p.sectionCentreY(30, 4), 15.247444498495582);
    EXPECT_REL(p.sectionHalfWidth(30, 4), 5.121928431919517);
    EXPECT_NEAR(p.sectionHalfHeight(30, 4), 13.1965, 5e-5);
    EXPECT_NEAR(p.sectionCentreY(30, 4), 15.2474, 5e-5);
    EXPECT_NEAR(p.sectionHalfWidth(30, 4), 5.1219, 5e-5);

    VariantArray e = p.sectionEllipsePoints(30, 4);
    ASSERT_EQ(e.lower1(), 0);
    ASSERT_EQ(e.upper1(), 36);
    ASSERT_EQ(e.lower2(), 0);
    ASSERT_EQ(e.upper2(), 1);
    EXPECT_REL(num(e, 0, 0), 5.121928431919517);
    EXPECT_REL(num(e, 0, 1), 15.247444498495582);
    EXPECT_NEAR(num(e, 9, 0), 0.0, 1e-12);
    EXPECT_REL(num(e, 9, 1), 15.247444498495582 + 13.196453263118745);
    EXPECT_REL(num(e, 36, 0), num(e, 0, 0));
    EXPECT_NEAR(num(e, 36, 1), num(e, 0, 1), 1e-12);
}

TEST_F(ToolTipProfileTest, SectionEllipseExistence) {
    ToolTipProfile p = tool(0);
    const double xTR = p.rotatedRightFlankTopX(30);
    const double xER = p.rotatedRightFlankEndX(30);
    EXPECT_NE(p.sectionHalfWidth(30, xTR), kNo);  // x_TR gives an ellipse
    for (auto [tilt, x] : {std::pair{30.0, xER}, {30.0, xTR + 1e-9}, {10.0, 4.0}, {-30.0, 4.0}}) {
        SCOPED_TRACE(testing::Message() << tilt << " " << x);
        EXPECT_EQ(p.sectionCentreY(tilt, x), kNo);
        EXPECT_EQ(p.sectionHalfHeight(tilt, x), kNo);
        EXPECT_EQ(p.sectionHalfWidth(tilt, x), kNo);
    }
    // tilt equal to the flank angle: exists, with the upper end far away
    const double x = p.rotatedRightFlankEndX(20) + 1;
    EXPECT_GT(p.sectionHalfHeight(20, x), 1e10);
    // without an ellipse the points are made of 999999 all the same
    VariantArray e = p.sectionEllipsePoints(10, 4);
    EXPECT_REL(num(e, 0, 0), kNo);
    EXPECT_REL(num(e, 0, 1), kNo);
}

// The three values at once are each function's own, bit for bit (the root chamfer's checks and the
// outlines take them together), with an ellipse and without one, on a full-round and a flat tip.
TEST_F(ToolTipProfileTest, SectionAtOnceIsEachOfItsThreeValues) {
    for (double w : {0.0, 3.0}) {
        ToolTipProfile p = tool(w);
        const std::pair<double, double> planes[] = {{30, 4},
                                                    {90, 0.3},
                                                    {60, 1},
                                                    {30, p.rotatedRightFlankTopX(30)},
                                                    {30, p.rotatedRightFlankEndX(30)},
                                                    {10, 4},
                                                    {20, p.rotatedRightFlankEndX(20) + 1}};
        for (const auto& [tilt, x] : planes) {
            SCOPED_TRACE(testing::Message() << w << " " << tilt << " " << x);
            const ToolTipProfile::Section s = p.section(tilt, x);
            EXPECT_EQ(s.centreY, p.sectionCentreY(tilt, x));
            EXPECT_EQ(s.halfHeight, p.sectionHalfHeight(tilt, x));
            EXPECT_EQ(s.halfWidth, p.sectionHalfWidth(tilt, x));
        }
    }
}

// The sections of one tilt found at many planes answer as section(), sectionHalfHeight() and
// sectionCentreY() do, to
// the bit, across each tip's whole range of planes and beyond its two ends (a plane below the
// tangent point on the round tip, the flat one and one whose flat is of zero width, one at each
// end, a tilt below the flank angle), and a plane that is no number is refused alike.
TEST_F(ToolTipProfileTest, SectionsOfOneTiltAreEachSectionItself) {
    for (double w : {0.0, 3.0, tool(0).fullRoundTipWidth()}) {
        const ToolTipProfile p = tool(w);
        for (double tilt : {90.0, 60.0, 30.0, 20.0, 10.0}) {
            const ToolTipProfile::TiltedSections sections(p, tilt);
            const double lo = p.rotatedRightFlankEndX(tilt), hi = p.rotatedRightFlankTopX(tilt);
            std::vector<double> planes{lo, hi, std::nextafter(lo, hi), std::nextafter(hi, lo + 1e9)};
            for (int32_t k = 0; k <= 400; ++k) planes.push_back(lo - 1.0 + (hi - lo + 2.0) * k / 400.0);
            for (const double x : planes) {
                SCOPED_TRACE(testing::Message() << w << " " << tilt << " " << x);
                const ToolTipProfile::Section one = p.section(tilt, x), many = sections.at(x);
                EXPECT_EQ(many.centreY, one.centreY);
                EXPECT_EQ(many.halfHeight, one.halfHeight);
                EXPECT_EQ(many.halfWidth, one.halfWidth);
                EXPECT_EQ(sections.halfHeightAt(x), p.sectionHalfHeight(tilt, x));
                EXPECT_EQ(sections.centreYAt(x), p.sectionCentreY(tilt, x));
                EXPECT_EQ(sections.has(x), p.sectionHalfHeight(tilt, x) != kNo);
            }
            if (tilt >= p.flankAngle) {
                EXPECT_EQ(errorOf([&] { sections.at(std::nan("")); }), errorOf([&] { p.section(tilt, std::nan("")); }));
                EXPECT_NE(errorOf([&] { sections.at(std::nan("")); }), 0);
            }
        }
    }
}

// ---- exact section curve ------------------------------------------------------------------------

TEST_F(ToolTipProfileTest, SectionRowCountsOfTheWorkedCases) {
    ToolTipProfile p = tool(0);
    struct Case {
        double tilt, x;
        int32_t upper;  // last row: 2m + 1
    };
    const Case cases[] = {
        {30, 4, 55},      // zone 2: 28 half-curve points
        {-30, -4, 55},    // the same by symmetry
        {30, 0.2, 67},    // zone 3: 13 ball points and 21 flank points
        {30, -0.99, 73},  // zone 4: the whole circle, 37 points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tilt << " " << c.x);
        VariantArray s = p.sectionPoints(c.tilt, c.x);
        EXPECT_EQ(s.lower1(), 0);
        EXPECT_EQ(s.upper1(), c.upper);
        EXPECT_EQ(s.lower2(), 0);
        EXPECT_EQ(s.upper2(), 1);
    }
    EXPECT_EQ(p.sectionPoints(-30, -4), p.sectionPoints(30, 4));
}

TEST_F(ToolTipProfileTest, SectionThroughTheRightFlank) {
    ToolTipProfile p = tool(0);
    VariantArray s = p.sectionPoints(30, 4);
    const int32_t m = 27;
    // bottom point twice (−z and z), first at y_P, then the quarter step
    EXPECT_NEAR(num(s, m, 0), 0.0, 1e-6);
    EXPECT_REL(num(s, m, 1), 2.0509912353768374);
    EXPECT_REL(num(s, m + 1, 1), 2.0509912353768374);
    EXPECT_REL(num(s, m + 2, 1), 2.110595114164169);
    EXPECT_REL(num(s, m + 3, 1), 2.0509912353768374 + 0.23841551514932502);
    // top: y_F on both sides, mirrored
    EXPECT_REL(num(s, 0, 1), 8.082903768654761);
    EXPECT_REL(num(s, 2 * m + 1, 1), 8.082903768654761);
    EXPECT_EQ(num(s, 0, 0), -num(s, 2 * m + 1, 0));
    for (int32_t i = 0; i <= m; ++i) EXPECT_GE(num(s, m + 1 + i, 0), 0.0);
}

TEST_F(ToolTipProfileTest, SectionThroughTheTipAndBesideIt) {
    ToolTipProfile p = tool(0);
    // zone 3: ball points up to 60°, radius 0.9798
    VariantArray s = p.sectionPoints(30, 0.2);
    const int32_t m = 33;
    const double rho = 0.9797958971132712;
    EXPECT_NEAR(num(s, m + 1, 0), 0.0, 1e-15);
    EXPECT_REL(num(s, m + 1, 1), -rho);
    EXPECT_REL(num(s, m + 1 + 12, 0), rho * std::sin(60 * core::degreeFactor));
    EXPECT_REL(num(s, m + 1 + 13, 1), -0.5104008974726228);  // the flank part starts at y_P

    // zone 4: the whole circle of radius 0.1411, closed at the top
    VariantArray c = p.sectionPoints(30, -0.99);
    EXPECT_REL(num(c, 37, 1), -0.14106735979665894);
    EXPECT_REL(num(c, 73, 1), 0.14106735979665894);
    EXPECT_REL(num(c, 0, 1), 0.14106735979665894);
}

TEST_F(ToolTipProfileTest, SectionsThatMissTheTool) {
    ToolTipProfile p = tool(0);
    for (auto [tilt, x] : {std::pair{30.0, 9.0}, {10.0, -3.0}}) {
        VariantArray s = p.sectionPoints(tilt, x);
        ASSERT_EQ(s.upper1(), 0);
        EXPECT_EQ(s(0, 0), Variant(999999.0));
        EXPECT_EQ(s(0, 1), Variant(999999.0));
    }
    // a tip with a flat, tilted by its flank angle, at its left corner: nothing is computed
    ToolTipProfile flat = tool(3);
    const double x = flat.rotatedLeftFlankEndX(20) + 0.00005;
    ASSERT_GE(x, flat.rotatedLeftmostX(20));
    VariantArray s = flat.sectionPoints(20, x);
    ASSERT_EQ(s.upper1(), 1);
    EXPECT_EQ(s(0, 0), Variant::integer(0));
    EXPECT_TRUE(s(0, 1).isEmpty());
    EXPECT_TRUE(s(1, 0).isEmpty());
    EXPECT_TRUE(s(1, 1).isEmpty());
}

// Planes at or just inside the flank top cut a sliver whose points all lie within 0.001 of the
// outline; the quarter step must not repeat its level for ever.
TEST_F(ToolTipProfileTest, SectionAtTheFlankTopEnds) {
    ToolTipProfile p = tool(0);
    const double xTR = p.rotatedRightFlankTopX(30);
    for (double x : {xTR, xTR * (1 - 1e-12), xTR * (1 - 1e-8), xTR * (1 - 1e-7)}) {
        SCOPED_TRACE(x);
        VariantArray s = p.sectionPoints(30, x);
        EXPECT_LT(s.upper1(), 2 * ToolTipProfile::kSectionCapacity);
        EXPECT_REL(num(s, 0, 1), p.sectionFlankPoint(30, x));
        EXPECT_LT(std::fabs(num(s, 0, 0)), 0.01);  // a sliver
    }
}

// Zone 3 of a tip with a flat whose bottom line rises above 1.08 r: the whole-number part is the
// floor, the step count turns negative and the section exceeds the half curve's capacity.
TEST_F(ToolTipProfileTest, SectionWithANegativeStepCountFails) {
    ToolTipProfile flat = tool(3);
    for (double x : {-0.65, -0.7}) {  // 25·(r − y_P)/(2r) ≈ −1.57 and −2.65
        SCOPED_TRACE(x);
        ASSERT_GT(x, flat.rotatedLeftFlankEndX(60) + 0.0001);
        EXPECT_EQ(errorOf([&] { flat.sectionPoints(60, x); }), core::kErrSubscript);
    }
    EXPECT_EQ(flat.sectionPoints(60, -0.6).upper2(), 1);  // ≈ −0.49: floor −1, s = 0.3, a single step
}

// The count of a section's rows walks as the section is built: equal to the built section's rows
// at every plane across the tool and beyond it (every zone, the quarter steps at the outline, the
// slivers at the flank top, the planes the flat's corner leaves empty), and the same run-time error
// where the half curve overflows.
TEST_F(ToolTipProfileTest, SectionRowCountIsTheBuiltSectionsRows) {
    struct Tool {
        int flat;  // tool(flat)
        double tilt;
    };
    int32_t planes = 0;
    std::set<int32_t> counts;
    for (const Tool& t : {Tool{0, 30}, Tool{0, -30}, Tool{0, 10}, Tool{0, 0}, Tool{3, 20}, Tool{3, 60}, Tool{3, -45}}) {
        const ToolTipProfile p = tool(t.flat);
        const double lean = std::fabs(t.tilt);
        const double low = p.rotatedLeftmostX(lean) - 0.01, high = p.rotatedRightFlankTopX(lean) + 0.01;
        std::vector<double> xs = {p.rotatedRightFlankTopX(lean), p.rotatedRightFlankEndX(lean),
                                  p.rotatedLeftFlankEndX(lean),  p.rotatedLeftFlankEndX(lean) + 0.0001,
                                  p.rotatedLeftmostX(lean),      p.rotatedRightFlankTopX(lean) * (1 - 1e-12)};
        for (int32_t k = 0; k <= 400; ++k) xs.push_back(low + (high - low) * k / 400.0);
        for (double x : xs) {
            for (double plane : {x, -x}) {
                SCOPED_TRACE(testing::Message() << "tool " << t.flat << " tilt " << t.tilt << " x " << plane);
                const int32_t built = errorOf([&] { p.sectionPoints(t.tilt, plane); });
                const int32_t counted = errorOf([&] { p.sectionRowCount(t.tilt, plane); });
                ASSERT_EQ(counted, built);
                if (built != 0) continue;
                const VariantArray s = p.sectionPoints(t.tilt, plane);
                ASSERT_EQ(p.sectionRowCount(t.tilt, plane), s.upper1() - s.lower1() + 1);
                counts.insert(s.upper1() + 1);
                ++planes;
            }
        }
    }
    // misses, empty planes and sections of many sizes were compared
    EXPECT_GT(planes, 5000);
    EXPECT_TRUE(counts.contains(1));
    EXPECT_TRUE(counts.contains(2));
    EXPECT_GT(counts.size(), 20u);
}

// ---- the checked tip width ----------------------------------------------------------------------

class ToolTipProfileCheck : public test::WorkbookTest {};

TEST_F(ToolTipProfileCheck, TooSmallTipWidthStopsTheRunAtTheFirstDependentMember) {
    ToolTipProfile p;
    p.flankAngle = 30;
    p.tipRadius = 1;
    p.height = 10;
    p.setVirtualTipWidth(1.1);  // below 2·tan 30° ≈ 1.1547, accepted when set
    EXPECT_EQ(p.storedVirtualTipWidth(), 1.1);
    EXPECT_NO_THROW(p.flankAngleRad());
    EXPECT_NO_THROW(p.fullRoundTipWidth());
    EXPECT_NO_THROW(p.tipRoundHeight());
    EXPECT_TRUE(dialogs().shown.empty());

    EXPECT_THROW(p.isFullRoundTip(), core::RunStop);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt, "仮想刃先幅が刃先フル時より小さいです。\r\n描画を中止します。");
    EXPECT_EQ(dialogs().shown[0].title, "");

    for (auto member : {+[](const ToolTipProfile& q) { q.halfWidthAt(1); },
                        +[](const ToolTipProfile& q) { q.rotatedRightFlankTopX(30); },
                        +[](const ToolTipProfile& q) { q.sectionPoints(30, 4); }}) {
        EXPECT_THROW(member(p), core::RunStop);
    }
    EXPECT_EQ(dialogs().shown.size(), 4u);

    p.setVirtualTipWidth(p.fullRoundTipWidth());  // equal passes
    EXPECT_NO_THROW(p.isFullRoundTip());
    EXPECT_EQ(dialogs().shown.size(), 4u);
}

}  // namespace
}  // namespace zel::geometry
