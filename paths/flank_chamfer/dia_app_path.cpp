// DiaApp: the path of the ball centre along the flank's involute, preceded by the approach, and
// its mirror for the left flank.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/messages.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "geometry/tool_reach.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "paths/flank_chamfer/dia_app.hpp"
#include "paths/flank_chamfer/dia_app_detail.hpp"
#include "paths/flank_chamfer/dia_app_state.hpp"

namespace zel::paths::DiaApp {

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

bool JudgedPath::laidFrom(const InvoluteMoves& path, double at) const {
    const auto same = [](double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
    const InvoluteMoves& f = from;
    return same(pitch, at) && same(f.rb, path.rb) && same(f.sw, path.sw) && same(f.teeth, path.teeth) &&
           same(f.tipRadius, path.tipRadius) && same(f.rootRadius, path.rootRadius) && same(f.alpha0, path.alpha0) &&
           same(f.alpha1, path.alpha1) && same(f.ballRadius, path.ballRadius) && same(f.startDepth, path.startDepth) &&
           same(f.endDepth, path.endDepth) && same(f.startC, path.startC) && same(f.endC, path.endC) &&
           same(f.startZ, path.startZ) && same(f.endZ, path.endZ) && same(f.approachStartZ, path.approachStartZ) &&
           same(f.approachXOffset, path.approachXOffset) && same(f.approachStartC, path.approachStartC) &&
           same(f.twist, path.twist);
}

LaidPath layPath(const InvoluteMoves& g, double pitch, bool withApproach) {
    const double pi = core::PI;
    LaidPath path;
    const int64_t n = std::max<int64_t>(0, static_cast<int64_t>(involuteStepCount(g.alpha0, g.alpha1, pitch)));
    const int64_t m = withApproach ? static_cast<int64_t>(approachPointCount(g.approachStartC, g.startC)) : 0;
    path.involuteSteps = n;
    path.approachCount = m;
    path.rows.resize(static_cast<size_t>(n + m + 1));

    // (no step where there is none: a start beyond the outside diameter, a search's alone)
    const auto per = [](double span, int64_t count) { return count > 0 ? span / static_cast<double>(count) : 0.0; };
    const double depthStep = per(g.endDepth - g.startDepth, n);
    const double zStep = per(g.endZ - g.startZ, n);
    const double cStep = per(g.endC - g.startC, n);
    const double approachXStep = per(-g.approachXOffset, m);
    const double approachCStep = per(g.startC - g.approachStartC, m);
    const double approachZStep = per(g.startZ - g.approachStartZ, m);

    // The point (x, y) of the face's section turned by c into the table's X and Y; on a helical gear
    // the row's C then takes the helix's turn at its Z (`twist`, geometry::reach::helixTurnDegrees),
    // so that the point lies on the gear's section at its own Z with the table's X and Y kept.
    const auto lay = [&](LaidRow& row, double betaDeg, double x, double y, double c, double z) {
        const double gamma = (c * pi) / 180.0;
        row.betaDeg = betaDeg;
        row.x = x;
        row.y = y;
        row.at.c = g.twist == 0.0 ? c : c + geometry::reach::helixTurnDegrees(g.twist, z);
        row.at.x = x * std::cos(-gamma) - y * std::sin(-gamma);
        row.at.y = x * std::sin(-gamma) + y * std::cos(-gamma);
        row.at.z = z;
    };

    // involute points from the start diameter outward, the ball's offset from the flank stepped
    // from the start depth to the end depth
    double d = g.ballRadius - g.startDepth;
    for (int64_t k = 0; k <= n; ++k) {
        const double kk = static_cast<double>(k);
        const BallCentre ball = ballCentre(g.rb, g.sw, g.alpha0 + kk * pitch, d);
        const double c = g.startC + kk * cStep - (ball.beta * 180.0) / pi;
        LaidRow& row = path.rows[static_cast<size_t>(m + k)];
        lay(row, (ball.beta * 180.0) / pi, ball.x, ball.y, c, g.startZ + kk * zStep);
        row.depth = g.ballRadius - d;
        row.part = PathPart::Involute;
        row.row = k;
        d = d - depthStep;
    }

    // approach points on the circle through the first involute point
    const LaidRow& first = path.rows[static_cast<size_t>(m)];
    const double rm = std::sqrt(first.x * first.x + first.y * first.y);
    const double x0 = first.x + g.approachXOffset;
    const double c0 = -first.betaDeg + g.approachStartC;  // (the face's: each row takes its own turn)
    for (int64_t j = 0; j < m; ++j) {
        const double jj = static_cast<double>(j);
        const double x = x0 + jj * approachXStep;
        const double y2 = rm * rm - x * x;
        LaidRow& row = path.rows[static_cast<size_t>(j)];
        lay(row, first.betaDeg, x, std::sqrt(std::max(0.0, y2)), c0 + jj * approachCStep,
            g.approachStartZ + jj * approachZStep);
        row.depth = g.startDepth;
        row.part = PathPart::Approach;
        row.row = j;
        row.onCircle = y2 >= 0.0;
    }
    return path;
}

}  // namespace detail

void diaAppPathPoints() {
    auto& s = state();
    const geometry::GearData& gear = detail::need(s.gear);
    const double rb = gear.baseDiameter() / 2.0;

    // 1. pressure angles of the start diameter and of the outside diameter
    const double alpha0 = geometry::gtm::arcCos(core::div(rb, s.startRadius));
    const double alpha1 = geometry::gtm::arcCos(core::div(rb, s.outsideDiameter / 2.0));

    // 2. involute steps: the last point lies past the outside diameter by at most one pitch
    const double steps = detail::involuteStepCount(alpha0, alpha1, s.pitchAngle);
    // 3. approach points: the whole degrees between the C offsets of the approach and the start
    const double m = detail::approachPointCount(s.approachStartC, s.startC);

    // 4. refusal, of a count too large for 32 bits as well
    if (steps + m > double(detail::kMaxPathSteps)) {
        wb::refuse(s.abortFlag, {"座標数が200を超えました。",
                                 "「プログラム座標ピッチ」 と 「ｱﾌﾟﾛｰﾁ表示Z座標分割量」 を見直して下さい。",
                                 core::kStopCalculation});
        return;
    }

    // 5. the rows as the builder lays them, into the array, built aside so that a failure leaves
    // the previous path in place; rows 0 To n + m, columns β, X, Y, C, the turned X and Y, Z. The
    // rows the moves' judgement laid and found to hold are these rows where the inputs they were
    // laid from still stand: taken as they are, else laid again.
    detail::InvoluteMoves moves = detail::movesOf(gear);
    moves.alpha0 = alpha0;
    moves.alpha1 = alpha1;
    const std::shared_ptr<const detail::JudgedPath> judged = std::move(s.judgedPath);
    detail::LaidPath fresh;
    const bool judgedStands = judged && judged->laidFrom(moves, s.pitchAngle);
    if (!judgedStands) fresh = detail::layPath(moves, s.pitchAngle);
    const detail::LaidPath& laid = judgedStands ? judged->laid : fresh;
    core::Array2D<double> path(0, laid.involuteSteps + laid.approachCount, 0, 6);
    for (size_t i = 0; i < laid.rows.size(); ++i) {
        const detail::LaidRow& row = laid.rows[i];
        // (an approach start off its circle: the square root of a negative number)
        if (!row.onCircle) core::raise(core::kErrInvalidCall);
        const int64_t r = static_cast<int64_t>(i);
        path(r, 0) = core::checked(row.betaDeg);
        path(r, 1) = core::checked(row.x);
        path(r, 2) = core::checked(row.y);
        path(r, 3) = core::checked(row.at.c);
        path(r, 4) = core::checked(row.at.x);
        path(r, 5) = core::checked(row.at.y);
        path(r, 6) = core::checked(row.at.z);
    }
    s.involuteSteps = static_cast<int32_t>(laid.involuteSteps);
    s.approachCount = static_cast<int32_t>(laid.approachCount);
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
