// DiaApp: the path of the ball centre along the flank's involute, preceded by the approach, and
// its mirror for the left flank.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/messages.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "geometry/tool_reach.hpp"
#include "host/workbook.hpp"
#include "paths/flank_chamfer/dia_app.hpp"
#include "paths/flank_chamfer/dia_app_detail.hpp"
#include "paths/flank_chamfer/dia_app_state.hpp"

namespace zel::paths::DiaApp {

namespace {

// Stores one path row; column 0 is β in degrees. The point (x, y) of the face's section is turned
// by c into the table's X and Y; on a helical gear the row's C then takes the helix's turn at its Z
// (`twist`, geometry::reach::helixTurnDegrees), so that the point lies on the gear's section at its
// own Z with the table's X and Y kept.
void setRow(core::Array2D<double>& path, int64_t row, double betaDeg, double x, double y, double c, double z,
            double twist) {
    const double gamma = (c * core::PI) / 180.0;
    path(row, 0) = core::checked(betaDeg);
    path(row, 1) = core::checked(x);
    path(row, 2) = core::checked(y);
    path(row, 3) = twist == 0.0 ? core::checked(c) : core::checked(c + geometry::reach::helixTurnDegrees(twist, z));
    path(row, 4) = core::checked(x * core::checkedCos(-gamma) - y * core::checkedSin(-gamma));
    path(row, 5) = core::checked(x * core::checkedSin(-gamma) + y * core::checkedCos(-gamma));
    path(row, 6) = core::checked(z);
}

}  // namespace

namespace detail {

BallCentre ballCentre(double rb, double sw, double alpha, double d) {
    const double t = core::checked(rb * core::checkedTan(alpha));
    const double sc = t + d;
    BallCentre c{};
    c.r = core::checkedSqrt(core::checked(sc * sc + rb * rb));
    c.beta = core::checkedAtan(core::div(sc, rb));
    c.phi = sw / 2.0 + geometry::gtm::involute(alpha) + alpha - c.beta;
    c.x = core::checked(c.r * core::checkedSin(c.phi));
    c.y = core::checked(c.r * core::checkedCos(c.phi));
    return c;
}

double approachPointCount(double approachStartC, double startC) {
    return std::max(1.0, core::fix(std::fabs(core::checked(approachStartC - startC))));
}

double involuteStepCount(double alpha0, double alpha1, double pitch) {
    return core::intFloor(core::div(alpha1 - alpha0, pitch)) + 1.0;
}

}  // namespace detail

void diaAppPathPoints() {
    auto& s = state();
    const geometry::GearData& gear = detail::need(s.gear);
    const double pi = core::PI;
    const double rb = gear.baseDiameter() / 2.0;
    const double sw = gear.baseSpaceWidthAngle();

    // 1. pressure angles of the start diameter and of the outside diameter
    const double alpha0 = geometry::gtm::arcCos(core::div(rb, s.startRadius));
    const double alpha1 = geometry::gtm::arcCos(core::div(rb, s.outsideDiameter / 2.0));

    // 2. involute steps: the last point lies past the outside diameter by at most one pitch
    const double steps = detail::involuteStepCount(alpha0, alpha1, s.pitchAngle);
    // 3. approach points: the whole degrees between the C offsets of the approach and the start
    int32_t m = core::toLong(core::fix(std::fabs(core::checked(s.approachStartC - s.startC))));
    if (m == 0) m = 1;

    // 4. refusal, of a count too large for 32 bits as well
    if (steps + double(m) > double(detail::kMaxPathSteps)) {
        wb::msgBox(wb::lines({"座標数が200を超えました。",
                              "「プログラム座標ピッチ」 と 「ｱﾌﾟﾛｰﾁ表示Z座標分割量」 を見直して下さい。",
                              core::kStopCalculation}));
        s.abortFlag = -1;
        return;
    }

    const int32_t n = core::toLong(steps);

    // 5. steps
    const double depthStep = core::div(s.endDepth - s.startDepth, n);
    const double zStep = core::div(s.endZ - s.startZ, n);
    const double cStep = core::div(s.endC - s.startC, n);
    const double approachXStep = core::div(-s.approachXOffset, m);
    const double approachCStep = core::div(s.startC - s.approachStartC, m);
    const double approachZStep = core::div(s.startZ - s.approachStartZ, m);

    // 6. the array, built aside so that a failure leaves the previous path in place
    core::Array2D<double> path(0, n + m, 0, 6);
    double d = s.ballRadius - s.startDepth;

    // 7. involute points from the start diameter outward
    for (int64_t i = m; i <= int64_t(m) + n; ++i) {
        const double k = static_cast<double>(i - m);
        const double alpha = alpha0 + k * s.pitchAngle;
        const detail::BallCentre ball = detail::ballCentre(rb, sw, alpha, d);
        const double c = s.startC + k * cStep - (ball.beta * 180.0) / pi;
        setRow(path, i, (ball.beta * 180.0) / pi, ball.x, ball.y, c, s.startZ + k * zStep, s.twistPerDepth);
        d = d - depthStep;
    }

    // 8. approach points on the circle through the first involute point
    const double beta0 = path(m, 0);
    const double xm = path(m, 1);
    const double ym = path(m, 2);
    const double rm = core::checkedSqrt(core::checked(xm * xm + ym * ym));
    const double x0 = xm + s.approachXOffset;
    const double c0 = -beta0 + s.approachStartC;  // (the face's: each row takes its own turn)
    for (int64_t j = 0; j <= int64_t(m) - 1; ++j) {
        const double x = x0 + j * approachXStep;
        const double y = core::checkedSqrt(core::checked(rm * rm - x * x));
        const double c = c0 + j * approachCStep;
        setRow(path, j, beta0, x, y, c, s.approachStartZ + j * approachZStep, s.twistPerDepth);
    }
    s.involuteSteps = n;
    s.approachCount = m;
    s.diaAppPath = std::move(path);
}

void mirrorLeftPath() {
    auto& path = state().diaAppPath;
    if (!path.isAllocated()) return;
    for (int64_t r = path.lower1(); r <= path.upper1(); ++r) {
        path(r, 1) = -path(r, 1);
        path(r, 3) = -path(r, 3);
        path(r, 4) = -path(r, 4);
    }
}

}  // namespace zel::paths::DiaApp
