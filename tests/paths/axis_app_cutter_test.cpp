// The axial cutter as the judgement of where the tool goes holds it (axis_app::cutterTool): its
// balls fill the cutter the section functions describe, tilted as the "C-Y-(X)" axes hold it, and
// the reach of the tilted cutter below the face is that of the cutter's surface sampled densely.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/constants.hpp"
#include "geometry/tool_reach.hpp"
#include "geometry/tool_tip_profile.hpp"
#include "paths/flank_chamfer/axis_app_moves.hpp"

namespace zel::test {
namespace {

namespace axis_app = paths::axis_app;
namespace reach = geometry::reach;

class AxisAppCutterTool : public ::testing::Test {
protected:
    void SetUp() override { core::initProjectConstants(); }
};

// How far the union of the balls may fall inside the cutter: the scallop between two balls
// (kCutterBallSpacing² / 8ρ, 0.0025 at ρ 0.5) and the chords of the tip's arc.
constexpr double kFill = 0.004;

geometry::ToolTipProfile cutter(double r, double width, double alpha, double height) {
    geometry::ToolTipProfile t;
    t.tipRadius = r;
    t.setVirtualTipWidth(width);
    t.flankAngle = alpha;
    t.height = height;
    return t;
}

// The extent of the balls' union in the plane z = d: along y (machine X) its lowest and highest
// point, along x at y = yc its half width.
struct Extent {
    double low = std::numeric_limits<double>::infinity(), high = -std::numeric_limits<double>::infinity();
    double halfWidth = 0;
};
Extent extentAt(const reach::Tool& tool, double d, double yc) {
    Extent e;
    for (const reach::Ball& b : tool) {
        const double dz = d - b.z;
        const double q = b.radius * b.radius - dz * dz;
        if (!(q >= 0.0)) continue;
        e.low = std::min(e.low, b.y - std::sqrt(q));
        e.high = std::max(e.high, b.y + std::sqrt(q));
        const double dy = yc - b.y;
        if (q - dy * dy >= 0.0) e.halfWidth = std::max(e.halfWidth, std::fabs(b.x) + std::sqrt(q - dy * dy));
    }
    return e;
}

// The section at a depth d above the table's point is the section functions' at the tilt 90 − the
// tilt: from the right flank's line (rotatedProfileYAt) up twice the half height, and as wide as
// sectionHalfWidth at its centre; the axis leans towards +y (the machine's X), so the section's
// centre lies sectionCentreY along it, which "C-Y-(X)" takes off the table's X.
TEST_F(AxisAppCutterTool, ItsBallsFillTheSectionOfTheTiltedCutterAtEachDepth) {
    struct Case {
        double r, width, alpha, tilt, depth;
    };
    const Case cases[] = {
        {0.5, 0, 30, 0, 1.0},  {0.5, 0, 30, 0, 0.5},   {0.5, 0, 30, 40, 1.0},   {0.5, 0, 30, 40, 0.5},
        {0.5, 0, 30, 20, 1.0}, {0.5, 0, 30, -20, 1.0}, {0.2, 0.8, 30, 40, 0.8}, {0.5, 0, 45, 30, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.r << " w " << c.width << " a " << c.alpha << " tilt " << c.tilt
                                        << " depth " << c.depth);
        const geometry::ToolTipProfile tip = cutter(c.r, c.width, c.alpha, 10);
        const double t = 90.0 - c.tilt;
        const geometry::ToolTipProfile::Section s = tip.section(t, c.depth);
        ASSERT_NE(s.halfWidth, geometry::ToolTipProfile::kNoSolution);
        const double low = tip.rotatedProfileYAt(t, c.depth);
        const Extent e = extentAt(axis_app::cutterTool(tip, c.tilt), c.depth, s.centreY);
        EXPECT_NEAR(e.low, low, kFill);
        EXPECT_NEAR(e.high, low + 2.0 * s.halfHeight, kFill);
        EXPECT_NEAR(e.halfWidth, s.halfWidth, kFill);
        EXPECT_NEAR((e.low + e.high) / 2.0, s.centreY, kFill);
    }
}

// Given the pass's lowest position, the cutter is made of the balls that may reach below the face
// there and no fewer: those the whole cutter keeps below the face, each the same to the bit (a
// ball left out stands higher above the face than the outline is wide at its height).
TEST_F(AxisAppCutterTool, GivenItsLowestPositionItMakesEveryBallThatReachesBelowTheFace) {
    const geometry::ToolTipProfile tips[] = {cutter(0.5, 0, 30, 10), cutter(0.2, 0.8, 30, 10), cutter(1, 0, 45, 10),
                                             cutter(0.5, 0, 10, 3)};
    const double tilts[] = {0, 30, -20, 55};
    const double lowest[] = {-0.3, -1.0, -2.5, -12.0};
    const auto same = [](const reach::Ball& a, const reach::Ball& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.radius == b.radius;
    };
    for (const geometry::ToolTipProfile& tip : tips)
        for (const double tilt : tilts) {
            if (!(90.0 - tilt > tip.flankAngle)) continue;
            const reach::Tool whole = axis_app::cutterTool(tip, tilt);
            for (const double z : lowest) {
                SCOPED_TRACE(testing::Message() << "r " << tip.tipRadius << " a " << tip.flankAngle << " tilt " << tilt
                                                << " lowest " << z);
                const reach::Tool made = axis_app::cutterTool(tip, tilt, z);
                const reach::Tool want = axis_app::belowTheFace(whole, z), got = axis_app::belowTheFace(made, z);
                EXPECT_LE(made.size(), whole.size());
                ASSERT_EQ(got.size(), want.size());
                EXPECT_TRUE(std::equal(got.begin(), got.end(), want.begin(), same));
            }
        }
}

// The cutter's reach below the root circle of a wide space, against the cutter's surface sampled
// densely: its profile revolved about the tilted axis (the tip's arc, then the flank's line to the
// flank top), each surface point below the face reaching the root by the root radius less its
// distance from the gear's axis. A cutter leaning in (a negative tilt) reaches under the face by
// its side on the face's side of the axis, one leaning out by its tip.
TEST_F(AxisAppCutterTool, TheTiltedCuttersReachIsItsSurfacesClosestApproach) {
    reach::GearSolid gear;
    gear.teeth = 10;
    gear.baseRadius = 20.0 * std::cos(20.0 * std::numbers::pi / 180.0);
    gear.baseSpaceWidthAngle = 0.45;  // a space far wider than the cutter
    gear.tipRadius = 22.0;
    gear.rootRadius = 17.5;
    const geometry::ToolTipProfile tip = cutter(0.5, 0, 30, 10);
    const double r = tip.tipRadius, alpha = tip.flankAngle * std::numbers::pi / 180.0;
    constexpr int32_t kTurn = 1440;  // the samples round the axis
    std::vector<std::pair<double, double>> turn;
    for (int32_t k = 0; k < kTurn; ++k) {
        const double phi = 2.0 * std::numbers::pi * k / kTurn;
        turn.emplace_back(std::cos(phi), std::sin(phi));
    }
    struct Case {
        double tilt, y, depth;
    };
    for (const Case c : {Case{-20, 18.6, 1.0}, Case{40, 18.0, 1.0}, Case{40, 18.6, 0.6}, Case{0, 17.8, 1.0}}) {
        SCOPED_TRACE(testing::Message() << "tilt " << c.tilt << " y " << c.y << " depth " << c.depth);
        const double tau = c.tilt * std::numbers::pi / 180.0;
        // up the axis (y, z) and across it in the plane of the tilt; x across both
        const double ay = std::sin(tau), az = std::cos(tau), by = std::cos(tau), bz = -std::sin(tau);
        // the least squared distance, its root taken once at the end (the turn's sines and cosines
        // taken once: a sample costs no call into the maths library, which the 32-bit suites run
        // emulated, a hundred times its native cost)
        double least2 = std::numeric_limits<double>::infinity();
        const auto sample = [&](double h, double radius) {  // h up the axis from the tip arc's centre
            for (const auto& [cosPhi, sinPhi] : turn) {
                const double u = radius * cosPhi, v = radius * sinPhi;
                const double z = -c.depth + h * az + v * bz;
                if (z > 0.0) continue;
                const double w = c.y + h * ay + v * by;
                least2 = std::min(least2, u * u + w * w);
            }
        };
        constexpr int32_t kSteps = 2000;
        for (int32_t i = 0; i <= kSteps; ++i) {  // the tip's arc from its lowest point to the flank
            const double psi = -std::numbers::pi / 2.0 + (std::numbers::pi / 2.0 - alpha) * i / kSteps;
            sample(r * std::sin(psi), r * std::cos(psi));
        }
        for (int32_t i = 0; i <= kSteps; ++i) {  // the flank's line up to the flank top
            const double h = tip.tangentPointY() + (tip.flankTopY() - tip.tangentPointY()) * i / kSteps;
            sample(h, tip.halfWidthAt(h));
        }
        const double least = std::sqrt(least2);
        const reach::FeatureReach got =
            reach::reachAt(gear, axis_app::cutterTool(tip, c.tilt), reach::MachinePosition{0.0, 0.0, c.y, -c.depth});
        EXPECT_NEAR(reach::at(got, reach::Feature::Root), gear.rootRadius - least, kFill);
    }
}

}  // namespace
}  // namespace zel::test
