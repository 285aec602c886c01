// The ball deburring on gears of many teeth, whose fillet part the eased steps drag up the flank:
// the path follows the offset fillet instead, held against a model of the space the hob cuts that
// is made here from the hob's rack alone (its straight flanks, its tip rounds and its tip line
// rolled on the pitch circle), independently of the generated profile the path follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "paths/ball_deburr_fixture.hpp"

namespace zel::test {
namespace {

// The space an ISO 53 rack (addendum 1.25 m, tooth thickness π m / 2 on its pitch line, tip
// radius 0.38 m, pressure angle 20°) cuts into a spur gear of z teeth without profile shift, in the
// gear's plane: the space's centre line along +y, the left flank at x < 0.
class RackCutSpace {
public:
    RackCutSpace(double z, double m) : m_(m), rp_(z * m / 2.0) {
        const double a = 20.0 * core::PI / 180.0;
        sinA_ = std::sin(a);
        cosA_ = std::cos(a);
        rho_ = 0.38 * m;
        yc_ = -1.25 * m + rho_;
        xc_ = core::PI * m / 4.0 + yc_ * sinA_ / cosA_ - rho_ / cosA_;
        // the left flank's boundary from the pitch circle's space angle down to the centre line,
        // point by point along rays from the gear's centre, each to 2 m / 2^40 (a millionth of the
        // tolerances held below)
        const double top = core::PI / (2.0 * z);
        constexpr int kRays = 600;
        for (int i = 0; i <= kRays; ++i) {
            const double psi = top * (kRays - i) / kRays;
            double lo = rp_ - 2.0 * m, hi = rp_;  // material below, space above
            for (int k = 0; k < 40; ++k) {
                const double mid = (lo + hi) / 2.0;
                (inSpace(-mid * std::sin(psi), mid * std::cos(psi)) ? hi : lo) = mid;
            }
            boundary_.push_back({-lo * std::sin(psi), lo * std::cos(psi)});
        }
    }
    // The distance of a point of the space from the gear's teeth (both flanks of the space).
    double distance(double x, double y) const {
        double best = INFINITY;
        for (const double side : {1.0, -1.0})
            for (size_t j = 0; j + 1 < boundary_.size(); ++j) {
                const double ax = side * boundary_[j].first, ay = boundary_[j].second;
                const double bx = side * boundary_[j + 1].first, by = boundary_[j + 1].second;
                const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
                const double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
                best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
            }
        return best;
    }
    // The height on the centre line of a ball's centre that is `r` from the teeth.
    double centreLineHeight(double r) const {
        double lo = rp_ - 1.25 * m_, hi = rp_;
        for (int k = 0; k < 60; ++k) {
            const double mid = (lo + hi) / 2.0;
            (distance(0.0, mid) < r ? lo : hi) = mid;
        }
        return hi;
    }

private:
    // The signed distance (negative inside) of a point of the rack's frame from its tooth, near the
    // tip: the wedge through the tip rounds' centres, widened by their radius.
    double toothDistance(double x, double y) const {
        const double ax = std::fabs(x);
        const double side = (ax - xc_) * cosA_ - (y - yc_) * sinA_;  // beyond the flank through the round
        const double below = yc_ - y;
        double d;
        if (side <= 0.0 && below <= 0.0) {
            d = std::max(side, below);
        } else {
            const double along = (ax - xc_) * sinA_ + (y - yc_) * cosA_;
            if (along >= 0.0 && side > 0.0)
                d = side;
            else if (ax <= xc_)
                d = below;
            else
                d = std::hypot(ax - xc_, y - yc_);
        }
        return d - rho_;
    }
    // Whether the rack, rolled on the pitch circle, passes over the gear's point.
    // The rack's positions are scanned with the turn's sine and cosine stepped by one rotation (a
    // call into the maths library costs a hundred times its native cost where the 32-bit suites run
    // emulated), then the nearest refined by a golden-section search.
    bool inSpace(double x, double y) const {
        const auto atTurn = [&](double phi, double c, double s) {
            return toothDistance(x * c - y * s + rp_ * phi, x * s + y * c - rp_);
        };
        const auto at = [&](double phi) { return atTurn(phi, std::cos(phi), std::sin(phi)); };
        const double reach = (std::fabs(x) + 4.0 * m_) / rp_;
        constexpr int kSteps = 200;
        const double step = 2.0 * reach / kSteps, cosStep = std::cos(step), sinStep = std::sin(step);
        double best = INFINITY, bestPhi = 0.0;
        double c = std::cos(-reach), s = std::sin(-reach);
        for (int i = 0; i <= kSteps; ++i) {
            const double phi = -reach + 2.0 * reach * i / kSteps;
            const double d = atTurn(phi, c, s);
            if (d < best) best = d, bestPhi = phi;
            const double turned = c * cosStep - s * sinStep;
            s = s * cosStep + c * sinStep;
            c = turned;
        }
        // to 0.618^40 (4e-9) of the two scanned steps about the nearest
        double lo = bestPhi - 2.0 * reach / kSteps, hi = bestPhi + 2.0 * reach / kSteps;
        for (int k = 0; k < 40; ++k) {
            const double a = lo + (hi - lo) * 0.382, b = lo + (hi - lo) * 0.618;
            const bool lower = at(a) < at(b);
            (lower ? hi : lo) = lower ? b : a;
        }
        return std::min(best, at((lo + hi) / 2.0)) < 0.0;
    }

    double m_, rp_, sinA_, cosA_, rho_, yc_, xc_;
    std::vector<std::pair<double, double>> boundary_;
};

class BallDeburrLargeGearsTest : public BallDeburrTest {
protected:
    // The demo's deburring scaled by the module: the fillet start 1.5 m above the root diameter,
    // offset 0.05 m, depth 0.25 m, start one module inside the tip, pitch 0.25 m, the ball R 0.5 m.
    BallInputs scaledDemo(double z, double m) {
        generateIsoGear(z, m);
        putFillet(z * m - 2.5 * m + 1.5 * m);
        BallInputs in{.offset = 0.05 * m, .depth = 0.25 * m, .startDiameter = z * m + m, .pitch = 0.25 * m};
        in.noseRadius = 0.5 * m;
        in.toolLength = 20 * m;
        in.holderDiameter = 10 * m;
        in.fluteLength = 2.5 * m;
        in.shankDiameter = 2 * m;
        return in;
    }
    // The fillet part's rows of the left table, as points of the gear's plane.
    std::vector<std::pair<double, double>> filletPoints(double z, double m, const BallInputs& in) {
        const double rb = z * m * std::cos(20.0 * core::PI / 180.0) / 2.0;
        const auto roll = [&](double d) { return std::sqrt(d * d / 4.0 - rb * rb); };
        const double fillet = z * m - 2.5 * m + 1.5 * m;
        const int64_t flankRows =
            static_cast<int64_t>(std::floor((roll(in.startDiameter) - roll(fillet)) / in.pitch)) + 1;
        std::vector<std::pair<double, double>> points;
        for (int64_t row = 8 + flankRows; row <= lastFilled(kCoord, 2); ++row) {
            const double c = coord(row, 2) * core::PI / 180.0, y = coord(row, 3), x = coord(row, 4);
            points.emplace_back(y * std::cos(c) - x * std::sin(c), y * std::sin(c) + x * std::cos(c));
        }
        return points;
    }
};

// The demo's values scaled by the module compute on module 5 with 300 teeth, module 3 with 150,
// module 2 with 400 and module 1 with 300, both sides: each fillet row keeps the ball's centre at
// the section radius less the offset from the teeth the rack cuts, within 0.1 of the offset; the
// rows lie one pitch apart along the fillet, and the last on the space's centre line.
TEST_F(BallDeburrLargeGearsTest, TheDemosDeburringScaledByTheModuleKeepsItsOffsetOnTheFillet) {
    struct Gear {
        double z, m;
    };
    for (const Gear g : {Gear{300, 5}, Gear{150, 3}, Gear{400, 2}, Gear{300, 1}}) {
        SCOPED_TRACE(std::to_string(g.z) + " teeth, module " + std::to_string(g.m));
        const BallInputs in = scaledDemo(g.z, g.m);
        putInputs("C", in);
        putInputs("D", in);
        dialogs().shown.clear();
        calc("R");
        calc("L");
        EXPECT_TRUE(prompts().empty()) << (prompts().empty() ? "" : prompts()[0]);
        EXPECT_EQ(get("wsMakeProgram", "H11"), CellValue::ofText("済"));
        EXPECT_EQ(get("wsMakeProgram", "H12"), CellValue::ofText("済"));

        const RackCutSpace space(g.z, g.m);
        const double a = sectionRadius(in.noseRadius, in.depth), r = a - in.offset;
        const std::vector<std::pair<double, double>> rows = filletPoints(g.z, g.m, in);
        ASSERT_GE(rows.size(), 3u);
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(a - space.distance(rows[i].first, rows[i].second), in.offset, 0.1);
            if (i + 1 < rows.size()) {
                EXPECT_LE(std::hypot(rows[i + 1].first - rows[i].first, rows[i + 1].second - rows[i].second),
                          in.pitch + 1e-9);
            }
        }
        EXPECT_NEAR(rows.back().first, 0.0, 1e-9);
        EXPECT_NEAR(rows.back().second, space.centreLineHeight(r), 0.01 * g.m);
    }
}

}  // namespace
}  // namespace zel::test
