// BallDeburr: the ball-centre path of one flank in the transverse plane, before any machine axis
// is chosen: the involute part, the fillet part and their join.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/edge_search.hpp"
#include "core/errors.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_b.hpp"
#include "layout/hob_generation_data.hpp"
#include "paths/deburr_semitop/ball_deburr.hpp"
#include "paths/deburr_semitop/ball_deburr_detail.hpp"

namespace zel::paths::BallDeburr {

namespace {

using core::checked;
using core::sq;

namespace profileSheet = layout::hob_generation_data;

// The generated tooth profile: u in V, v in W, from row 4; at most this many rows are read.
constexpr int64_t kProfileColumn = profileSheet::kGeneratedProfile;
constexpr int32_t kLastProfileIndex = 500;
// The fillet profile holds points 0 To 200.
constexpr int32_t kLastFilletPoint = 200;
// The fillet steps ease in over the first eight (to two linear steps' worth of travel).
constexpr int32_t kEasedSteps = 8;
// Steps the fillet part has beyond Int(sF / pitch) + 1.
constexpr int32_t kExtraFilletSteps = 6;
// More steps than any path takes, far fewer than overflow a quotient.
constexpr double kCountableSteps = 1e9;

// What both parts use.
struct Common {
    double rb;  // base radius
    double R;   // ball radius (the end mill's tip radius)
    double a;   // radius of the ball's section at the end face
    double sF;  // roll length at the fillet start diameter
    double z;   // height of the ball centre, R − cut depth
};

Common common(const BallDeburrState& s) {
    const geometry::GearData& gear = detail::need(s.deburrGear);
    const geometry::ToolShape& tool = detail::need(s.deburrTool);
    Common c{};
    c.rb = gear.baseDiameter() / 2.0;
    c.R = tool.tipRadius;
    c.a = core::checkedSqrt(checked(sq(c.R) - sq(checked(s.cutDepth - c.R))));
    c.sF = core::checkedSqrt(checked(sq(s.filletDiameter / 2.0) - sq(c.rb)));
    c.z = checked(-s.cutDepth + c.R);
    return c;
}

// The roll length of the flank part, from the start diameter to the fillet start diameter; 0 for
// one no longer than kRollTolerance.
double flankRollLength(const BallDeburrState& s, const Common& k) {
    const double sS = core::checkedSqrt(checked(sq(s.startDiameter / 2.0) - sq(k.rb)));
    const double len = std::fabs(checked(sS - k.sF));
    return len <= kRollTolerance ? 0.0 : len;
}

// The steps of the flank part for the pitch p: Int(len / p), counted wide, so that a pitch far
// too small for the flank, also one whose quotient would overflow, counts as more than
// kMaxFlankSteps.
double flankSteps(double len, double p) {
    if (len <= 0.0) return 0.0;
    if (!(p > len / kCountableSteps)) return kMaxFlankSteps + 1.0;
    return core::intFloor(core::div(len, p));
}

// The fillet profile: each profile point whose successor lies on or inside the fillet start
// circle, mirrored onto the flank of the path (u → −u), then the last point mirrored and a point
// on the centre line at its height. Empty when the profile does not reach the circle with its
// last point (then it does not close at the centre line), and when it would hold more than its
// 201 points.
std::vector<ProfilePoint> filletProfile(const GeneratedProfile& profile, double filletDiameter) {
    std::vector<ProfilePoint> out;
    bool full = false;
    auto put = [&](double u, double v) {
        if (static_cast<int64_t>(out.size()) > kLastFilletPoint) full = true;
        out.push_back({u, v});
    };
    const int64_t m = static_cast<int64_t>(profile.size()) - 1;
    bool closed = false;
    for (int64_t i = 0; i <= m - 1; ++i) {
        const ProfilePoint& next = profile[static_cast<size_t>(i + 1)];
        if (!(filletDiameter >= 2.0 * core::checkedSqrt(checked(sq(next.u) + sq(next.v))))) continue;
        const ProfilePoint& p = profile[static_cast<size_t>(i)];
        put(-p.u, p.v);
        if (i == m - 1) {
            put(-next.u, next.v);
            put(0.0, next.v);
            closed = true;
        }
    }
    if (!closed || full) out.clear();
    return out;
}

// Where the line u = t meets the fillet profile turned by −theta and offset by r along its
// normals.
enum class Meeting : uint8_t {
    Found,   // at the height w
    Before,  // before the profile's first point: on the flank, which the flank part has travelled
    None,    // nowhere: no offset segment reaches t
};

// The first segment whose offset end reaches t gives the height: on its offset, or on the arc of
// radius r about its start point where the line passes before the offset segment begins. Past
// the first segment that arc joins the previous segment's offset end, so the line crosses it (a
// square of t − u over r² is rounding); before the first segment the line may pass the whole arc
// by: the step lies on the flank above the fillet start, the ball centre back up the flank.
Meeting filletHeight(const std::vector<ProfilePoint>& fillet, double theta, double r, double t, double& w) {
    const double c = core::checkedCos(-theta), sn = core::checkedSin(-theta);
    for (size_t j = 0; j + 1 < fillet.size(); ++j) {
        const ProfilePoint& p = fillet[j];
        const ProfilePoint& q = fillet[j + 1];
        const double ua = checked(p.u * c - p.v * sn), va = checked(p.u * sn + p.v * c);
        const double ub = checked(q.u * c - q.v * sn), vb = checked(q.u * sn + q.v * c);
        double pua, pva, pub, pvb;
        if (std::fabs(checked(vb - va)) > 0.0) {
            const double phi = -core::checkedAtan(core::div(ub - ua, vb - va));
            const double du = r * core::checkedCos(phi), dv = r * core::checkedSin(phi);
            pua = checked(ua + du);
            pva = checked(va + dv);
            pub = checked(ub + du);
            pvb = checked(vb + dv);
        } else {
            pua = ua;
            pva = checked(va + r);
            pub = ub;
            pvb = checked(vb + r);
        }
        if (!(pub >= t)) continue;
        if (pua > t) {
            const double across = checked(sq(r) - sq(checked(t - ua)));
            if (j == 0 && t < ua - std::fabs(r)) return Meeting::Before;
            // the arc's half on the side of the offset: outward for a centre in the space, inward
            // for one over the tooth (an offset beyond the section radius)
            const double rise = core::checkedSqrt(across < 0.0 ? 0.0 : across);
            w = checked(r < 0.0 ? va - rise : va + rise);
        } else if (t == pua) {
            // the line meets the offset segment at its start; where the segment runs along the
            // line (the flank's tangent in the frame of its own roll length), it runs along it
            // from there
            w = pva;
        } else {
            w = checked(pva + core::div((pvb - pva) * (t - pua), pub - pua));
        }
        return Meeting::Found;
    }
    return Meeting::None;
}

}  // namespace

namespace {

// The flank part's rows for the module's inputs as `s` holds them, its steps counted within
// kMaxFlankSteps.
Points flankRows(const BallDeburrState& s, const Common& k, double steps) {
    const geometry::GearData& gear = detail::need(s.deburrGear);
    const double sS = core::checkedSqrt(checked(sq(s.startDiameter / 2.0) - sq(k.rb)));
    if (steps < 0.0) core::raise(core::kErrSubscript);  // a negative pitch
    const int32_t n = static_cast<int32_t>(steps);

    const double pi = core::PI;
    const double spaceHalf = gear.baseSpaceWidthAngleDeg() / 2.0;
    Points path(0, n, 0, 3);
    for (int32_t i = 0; i <= n; ++i) {
        const double sv = checked(sS - s.pathPitch * i);
        const double alpha = core::checkedAtan(core::div(sv, k.rb));
        path(i, 0) = checked((180.0 / pi) * (alpha + geometry::gtm::involute(alpha)) + spaceHalf);
        path(i, 1) = checked(sv + k.a - s.pathOffset);
        path(i, 2) = k.rb;
        path(i, 3) = k.z;
    }
    return path;
}

}  // namespace

Points flankPathPoints() {
    auto& s = state();
    const Common k = common(s);
    // The pipeline has refused such a pitch by its cell already (checkPathPitch).
    const double steps = flankSteps(flankRollLength(s, k), s.pathPitch);
    if (steps > kMaxFlankSteps) wb::refuseAndStop({detail::kMsgTooManyPoints, detail::kStopCalculation});
    return flankRows(s, k, steps);
}

void checkPathPitch(int16_t column) {
    auto& s = state();
    const Common k = common(s);
    const double len = flankRollLength(s, k);
    const auto flankFits = [&](double p) { return flankSteps(len, p) <= kMaxFlankSteps; };
    // Int(sF / p) + 8 fillet rows fit the room the flank's rows leave while sF / p stays below
    // that room − 7.
    const auto filletFits = [&](double p) {
        const double spare = static_cast<double>(mostPathRows()) - (flankSteps(len, p) + 1.0) - kExtraFilletSteps - 1.0;
        return spare > 0.0 && p > k.sF / spare;
    };
    // Both counts fall as the pitch grows: the least pitch that fits is the edge of the cell.
    const auto fits = [&](double p) { return flankFits(p) && filletFits(p); };
    if (fits(s.pathPitch)) return;
    namespace chamferB = layout::chamfer_b;
    const wb::InputReader in(wb::sheet(chamferB::kCodeName), chamferB::kSheetLabel);
    const std::string cause = flankFits(s.pathPitch)
                                  ? "では工具経路の点の数が" + std::to_string(mostPathRows()) + "を超えます。"
                                  : "は小さすぎて、経路の座標数が" + std::to_string(kMaxFlankSteps) + "を超えます。";
    // One step over the flank and over the fillet (or a pitch of 1 where both are 0) fits.
    const double coarse = std::max({len, k.sF, 1.0});
    const double least = core::lastHolding(coarse, s.pathPitch, fits);
    in.refuse(chamferB::kPathPitch, column, chamferB::kPathPitch.domain.atLeastComputed(least), cause);
}

namespace {

// The rows of the flank part in a machine table laid for the inputs `with` holds (all of a table
// that has no fillet part).
int32_t flankRowsOf(const BallDeburrState& with, const Points& machine) {
    const Common k = common(with);
    const double steps = flankSteps(flankRollLength(with, k), with.pathPitch);
    return static_cast<int32_t>(std::min(steps + 1.0, static_cast<double>(machine.upper1() - machine.lower1()) + 1.0));
}

using FilletRows = std::vector<std::array<double, 4>>;

// The rows of the fillet part for the fillet start diameter `filletDiameter` (the module's other
// inputs as they stand): nothing where its fillet profile is empty or a step meets no segment.
std::optional<FilletRows> filletRows(const BallDeburrState& s, const GeneratedProfile& profile, double filletDiameter,
                                     bool* turnsBack = nullptr) {
    Common k = common(s);
    k.sF = core::checkedSqrt(checked(sq(filletDiameter / 2.0) - sq(k.rb)));
    const geometry::GearData& gear = detail::need(s.deburrGear);
    const int16_t N = core::toInteger(core::intFloor(core::div(k.sF, s.pathPitch)) + 1.0 + kExtraFilletSteps);
    const std::vector<ProfilePoint> fillet = filletProfile(profile, filletDiameter);
    if (fillet.empty()) return std::nullopt;

    const double pi = core::PI;
    const double alphaF = core::checkedAtan(core::div(k.sF, k.rb));
    const double theta0 = checked(alphaF + geometry::gtm::involute(alphaF) + gear.baseSpaceWidthAngle() / 2.0);
    const double t0 = checked(k.sF - s.pathOffset + k.a);
    const double r = checked(k.a - s.pathOffset);
    const double span = static_cast<double>(N) - kExtraFilletSteps;

    // The rows of the steps that meet the fillet; a step before it is left out, so that the path
    // does not turn back up the flank.
    FilletRows rows;
    for (int32_t i = 0; i <= N; ++i) {
        // The share of the travel from the start point to the centre line: eased over the first
        // eight steps, then linear. It is formed first, so that the last step (a share of exactly
        // 1) lands on the centre line itself, t = 0 and theta = 0, not a rounding error beside it
        // where no segment of the profile reaches.
        double share;
        if (i <= kEasedSteps) {
            const double e = 2.0 - 2.0 * core::checkedSqrt(1.0 - sq(i / static_cast<double>(kEasedSteps)));
            share = core::div(e, span);
        } else {
            share = core::div(static_cast<double>(i - kExtraFilletSteps), span);
        }
        double t = checked(t0 - t0 * share);
        double theta = checked(theta0 - theta0 * share);
        if (t < 0.0) {
            t = 0.0;
            theta = 0.0;
        }
        double w = 0.0;
        const Meeting meeting = filletHeight(fillet, theta, r, t, w);
        if (meeting == Meeting::Before) {
            // the step lies on the flank above the fillet start, which the flank part travelled: the
            // move across the steps left out would run as a chord through the tooth
            if (turnsBack) *turnsBack = true;
            continue;
        }
        if (meeting == Meeting::None) return std::nullopt;
        rows.push_back({checked((180.0 / pi) * theta), t, w, k.z});
    }
    return rows;
}

// ---- the offset fillet followed by arc length ----------------------------------------------------

struct Point {
    double x, y;
};

// The samples of the offset fillet lie this far apart (mm) at most: a corner of the offset, where
// the offsets of two stretches of the fillet meet, is cut by no more than that towards the space.
constexpr double kFollowSpacing = 0.01;
// The most samples of the offset fillet: a fillet of 40 m at the spacing above (far beyond any gear).
constexpr double kMostFollowSamples = 4e6;

// The distance from p to the polyline, or only whether it is below `below` (then the first segment
// nearer than that ends the scan and the distance returned is below it).
double distanceTo(const std::vector<Point>& line, Point p, double below) {
    double best = std::numeric_limits<double>::infinity();
    for (size_t j = 0; j + 1 < line.size(); ++j) {
        const Point a = line[j], b = line[j + 1];
        // a segment whose box lies farther than the best so far cannot be nearer
        if (p.x < std::min(a.x, b.x) - best || p.x > std::max(a.x, b.x) + best || p.y < std::min(a.y, b.y) - best ||
            p.y > std::max(a.y, b.y) + best)
            continue;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        const double along = len2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(p.x - (a.x + along * dx), p.y - (a.y + along * dy)));
        if (best < below) return best;
    }
    return best;
}

// The fillet part that follows the fillet: the ball's centre kept |a − offset| from the fillet
// profile (on the space's side, or on the tooth's for an offset beyond the section radius), from
// the flank part's point on the fillet start diameter down to the space's centre line, one row at
// every pitch of its length and the last on the centre line. The offset of the profile is sampled
// along its stretches and round its corners; the samples nearer the profile (or its mirror across
// the centre line, the space's other fillet) than that distance lie where two offsets overlap and
// are left out, so that what is kept is the line the ball's centre can take. Every row keeps the
// frame of the first, turned by θ0: the machine runs C, Y and X straight between rows, so a move
// that keeps C runs straight in the gear's plane, and no turn of the frame swings the ball through
// the root between two rows. Nothing where the profile leaves no such line.
std::optional<FilletRows> followedFilletRows(const BallDeburrState& s, const std::vector<ProfilePoint>& fillet,
                                             const Common& k, double theta0, double t0) {
    const double r = checked(k.a - s.pathOffset);
    const double reach = std::fabs(r);
    std::vector<Point> left, mirror;
    for (const ProfilePoint& p : fillet) left.push_back({p.u, p.v});
    for (auto p = fillet.rbegin(); p != fillet.rend(); ++p) mirror.push_back({-p->u, p->v});
    if (left.size() < 2) return std::nullopt;

    // the samples of the offset, in the profile's order (from the flank to the centre line)
    double count = 0.0;
    for (size_t j = 0; j + 1 < left.size(); ++j)
        count += std::hypot(left[j + 1].x - left[j].x, left[j + 1].y - left[j].y) / kFollowSpacing + 2.0 +
                 reach * core::PI / kFollowSpacing;
    if (!(count <= kMostFollowSamples)) return std::nullopt;
    const double keptFrom = reach * (1.0 - 1e-9) - 1e-9;
    const auto kept = [&](Point p) {
        return distanceTo(left, p, keptFrom) >= keptFrom && distanceTo(mirror, p, keptFrom) >= keptFrom && p.x <= 0.0;
    };
    std::vector<Point> line;
    const auto put = [&](Point p) {
        if (kept(p)) line.push_back(p);
    };
    double nx0 = 0.0, ny0 = 0.0;
    bool turned = false;
    for (size_t j = 0; j + 1 < left.size(); ++j) {
        const Point a = left[j], b = left[j + 1];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (!(len > 0.0)) continue;
        // the normal towards the space: the profile's direction turned a quarter to the left
        const double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
        if (turned) {
            // round the corner at a, from the previous stretch's normal to this one's
            const double from = std::atan2(ny0, nx0);
            const double turn = std::remainder(std::atan2(ny, nx) - from, 2.0 * core::PI);
            const int32_t steps = static_cast<int32_t>(std::ceil(reach * std::fabs(turn) / kFollowSpacing));
            for (int32_t i = 1; i < steps; ++i) {
                const double g = from + turn * i / steps;
                put({a.x + r * std::cos(g), a.y + r * std::sin(g)});
            }
        }
        const int32_t steps = std::max(1, static_cast<int32_t>(std::ceil(len / kFollowSpacing)));
        for (int32_t i = 0; i <= steps; ++i) {
            const double f = static_cast<double>(i) / steps;
            put({a.x + (b.x - a.x) * f + r * nx, a.y + (b.y - a.y) * f + r * ny});
        }
        nx0 = nx;
        ny0 = ny;
        turned = true;
    }
    if (line.empty()) return std::nullopt;

    // its end on the centre line: as far from the profile as the line, above the bottom (below it
    // for a centre on the tooth's side)
    const double bottom = left.back().y;
    double top = bottom + r;
    if (r > 0.0) {
        const auto near = [&](double v) { return distanceTo(left, {0.0, v}, keptFrom) < keptFrom; };
        double step = reach;
        double above = top;
        for (int32_t i = 0; i < core::kEdgeHalvings && near(above); ++i, step *= 2.0) above = top + step;
        if (near(above)) return std::nullopt;
        top = near(top) ? core::lastHolding(above, top, [&](double v) { return !near(v); }) : top;
    }
    const Point end{0.0, top};
    if (line.back().x >= 0.0) line.pop_back();
    line.push_back(end);
    if (line.size() < 2) return std::nullopt;  // no stretch of the offset fillet left to follow

    // the flank part's point on the fillet start diameter, and the nearest point of the line to it
    const double c0 = std::cos(theta0), s0 = std::sin(theta0);
    const Point start{t0 * c0 - k.rb * s0, t0 * s0 + k.rb * c0};
    size_t from = 0;
    double fromAlong = 0.0, nearest = std::numeric_limits<double>::infinity();
    for (size_t j = 0; j + 1 < line.size(); ++j) {
        const Point a = line[j], b = line[j + 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        const double f = len2 > 0.0 ? std::clamp(((start.x - a.x) * dx + (start.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
        const double d = std::hypot(start.x - (a.x + f * dx), start.y - (a.y + f * dy));
        if (d < nearest) {
            nearest = d;
            from = j;
            fromAlong = f;
        }
    }

    // one row at every pitch of the line's length from there, and the end
    const double z = k.z;
    const double cDeg = checked((180.0 / core::PI) * theta0);
    FilletRows rows;
    const auto row = [&](Point p) {
        rows.push_back({cDeg, checked(p.x * c0 + p.y * s0), checked(-p.x * s0 + p.y * c0), z});
    };
    rows.push_back({cDeg, t0, k.rb, z});
    const double pitch = s.pathPitch;
    double walked = 0.0, next = pitch;
    Point at{line[from].x + (line[from + 1].x - line[from].x) * fromAlong,
             line[from].y + (line[from + 1].y - line[from].y) * fromAlong};
    for (size_t j = from; j + 1 < line.size(); ++j) {
        const Point b = line[j + 1];
        const double len = std::hypot(b.x - at.x, b.y - at.y);
        while (next <= walked + len) {
            const double f = (next - walked) / len;
            row({at.x + (b.x - at.x) * f, at.y + (b.y - at.y) * f});
            if (static_cast<double>(rows.size()) > kMostFollowSamples) return std::nullopt;
            next += pitch;
        }
        walked += len;
        at = b;
    }
    // the end on the centre line, in place of a row a rounding short of it
    if (rows.size() > 1 && next - pitch > walked - pitch * 1e-9) rows.pop_back();
    row(end);
    return rows;
}

// The fillet part's rows as a path, from `first` on (the rows the flank part ends with before them).
Points asPath(const FilletRows& rows) {
    const int32_t last = static_cast<int32_t>(rows.size()) - 1;
    Points path(0, last, 0, 3);
    for (int32_t i = 0; i <= last; ++i)
        for (int32_t col = 0; col <= 3; ++col) path(i, col) = rows[static_cast<size_t>(i)][static_cast<size_t>(col)];
    return path;
}

// The fillet part as the pipeline lays it: the eased steps where they run on to the centre line and
// their moves hold (judged by `judge`, the solid of `side`, at the path's depth), else the offset
// fillet followed by arc length (followedFilletRows). Nothing where the eased steps find no point on
// the profile; `turnsBack` tells that they turned back and no offset fillet was found in their
// place (the eased steps are handed back then). `movesHeld` tells that the rows handed back are the
// eased steps whose moves were judged and held (the same moves of the side's machine table need
// not be judged again with the same judge and depth).
std::optional<FilletRows> laidFilletRows(const BallDeburrState& s, std::optional<Side> side,
                                         const GeneratedProfile& profile, const geometry::reach::Judge& judge,
                                         bool* turnsBack = nullptr, bool* movesHeld = nullptr) {
    bool back = false;
    if (movesHeld) *movesHeld = false;
    std::optional<FilletRows> eased = filletRows(s, profile, s.filletDiameter, &back);
    if (!eased || eased->empty()) return eased;
    if (!back) {
        const Points table = toMachineAxes(side, asPath(*eased));
        if (!geometry::reach::judgeTable(tableMoves(judge, pathDepth(s.pathOffset), table, 0, side, true),
                                         geometry::reach::TableJudgement::Search)) {
            if (movesHeld) *movesHeld = true;
            return eased;
        }
    }
    const Common k = common(s);
    const geometry::GearData& gear = detail::need(s.deburrGear);
    const double alphaF = core::checkedAtan(core::div(k.sF, k.rb));
    const double theta0 = checked(alphaF + geometry::gtm::involute(alphaF) + gear.baseSpaceWidthAngle() / 2.0);
    const double t0 = checked(k.sF - s.pathOffset + k.a);
    std::optional<FilletRows> followed = followedFilletRows(s, filletProfile(profile, s.filletDiameter), k, theta0, t0);
    if (followed) return followed;
    if (turnsBack) *turnsBack = back;
    return eased;
}

// The largest fillet start diameter that has a fillet path, from the least one whose profile closes
// (`least`, where it has one) up to `without`, which has none: halved down to far below the shown
// digits, then taken to the shown digits and stepped down to one that has a path. Nothing where
// none is found.
std::optional<double> largestFilletDiameter(const BallDeburrState& s, const GeneratedProfile& profile, double least,
                                            double without) {
    const auto has = [&](double d) { return filletRows(s, profile, d).has_value(); };
    if (!(least < without) || !has(least)) return std::nullopt;
    const double lo = core::lastHolding(least, without, has);
    constexpr double kShownStep = 1e-4;
    constexpr int32_t kShownTries = 10;
    double shown = std::floor(lo / kShownStep) * kShownStep;
    for (int32_t i = 0; i < kShownTries && shown >= least; ++i, shown -= kShownStep)
        if (has(shown)) return shown;
    return std::nullopt;
}

// The least fillet start diameter whose profile closes: the last point's, and not inside the base
// circle.
double closingDiameter(const BallDeburrState& s, const GeneratedProfile& profile) {
    const ProfilePoint& end = profile.back();
    return std::max(checked(2.0 * core::checkedSqrt(checked(sq(end.u) + sq(end.v)))),
                    detail::need(s.deburrGear).baseDiameter());
}

// The fillet start diameters up to `largest` (one that has a fillet path), from the least one whose
// profile closes where that has a path.
wb::Domain filletDiameters(const BallDeburrState& s, const GeneratedProfile& profile, double largest) {
    namespace chamferB = layout::chamfer_b;
    const double closing = closingDiameter(s, profile);
    const wb::Domain diameters = chamferB::kFilletDiameterInput.domain.atMostComputed(largest);
    const wb::Domain fromClosing = diameters.atLeastComputed(closing);
    if (!fromClosing.empty() && filletRows(s, profile, std::ceil(closing * 1e4) / 1e4)) return fromClosing;
    return diameters;
}

// Of the fillet start diameters `diameters`, those whose path computes (`computes`, C4 changed to
// each, detail::takeFilletStart), the module's other inputs as `s` holds them: as a refusal of C4
// quotes them, around the diameter `s` holds. Nothing where none computes.
std::optional<wb::Domain> filletDiametersThatCompute(const BallDeburrState& s, const wb::Domain& diameters,
                                                     const detail::ValueComputes& computes) {
    return detail::whereComputes(diameters, diameters.lowEnd(), diameters.highEnd(), s.filletDiameter, computes);
}

// No fillet path: without a generated profile the hob generation is to be recalculated; with one,
// recalculating gives the same profile, so the fillet start diameter C4 is refused by its lever
// (detail::refuseByLevers).
[[noreturn]] void refuseFillet(const GeneratedProfile& profile, int16_t column) {
    if (profile.empty()) wb::refuseAndStop({detail::kMsgNoFilletPath, detail::kStopCalculation});
    detail::refuseByLevers({detail::BallFault::Kind::NoFilletPath, detail::BallFit::Holds,
                            std::string(detail::kMsgNoFilletPathAt), &profile},
                           column);
}

}  // namespace

namespace detail {

void takeFilletStart(BallDeburrState& with, double d) {
    with.filletDiameter = d;
    if (std::fabs(with.startDiameter - d) <= kDiameterTolerance) with.startDiameter = d;
}

std::optional<wb::Domain> filletDiametersWithAPath(const BallDeburrState& s, const GeneratedProfile& profile,
                                                   const ValueComputes& computes) {
    const std::optional<double> largest =
        largestFilletDiameter(s, profile, closingDiameter(s, profile), s.filletDiameter);
    if (!largest) return std::nullopt;
    return filletDiametersThatCompute(s, filletDiameters(s, profile, *largest), computes);
}

std::optional<wb::Domain> missedFilletDiameters(const BallDeburrState& s, const GeneratedProfile& profile,
                                                const ValueComputes& computes) {
    if (profile.empty()) return std::nullopt;
    // up to the largest the reader takes with the start diameter: on it, or within the tolerance
    // above it and not beyond the outside diameter (the start is then taken onto the fillet start)
    const auto taken = [&](double d) {
        return d <= s.startDiameter || (std::fabs(s.startDiameter - d) <= kDiameterTolerance && d <= s.outsideDiameter);
    };
    double largest = core::lastHolding(s.startDiameter, s.startDiameter + 2.0 * kDiameterTolerance, taken);
    if (!filletRows(s, profile, largest)) {
        const std::optional<double> found = largestFilletDiameter(s, profile, closingDiameter(s, profile), largest);
        if (!found) return std::nullopt;
        largest = *found;
    }
    const std::optional<wb::Domain> diameters =
        filletDiametersThatCompute(s, filletDiameters(s, profile, largest), computes);
    if (!diameters || diameters->empty() || diameters->holds(s.filletDiameter)) return std::nullopt;
    return diameters;
}

}  // namespace detail

namespace {

// The fillet part's rows as found for the module's inputs, as a path; nothing found refuses the
// fillet start diameter (refuseFillet) of the column.
Points filletPath(const GeneratedProfile& profile, const std::optional<FilletRows>& found, int16_t column) {
    if (!found) refuseFillet(profile, column);
    // the last step lies on the centre line, past every step before the fillet
    if (found->empty()) core::raise(core::kErrSubscript);
    return asPath(*found);
}

}  // namespace

namespace {

// The gear's solid of the side for the module's inputs as `s` holds them: its fillet is the profile's
// below the fillet start diameter, on the path's side.
geometry::reach::GearSolid solidFor(const BallDeburrState& s, std::optional<Side> side,
                                    const GeneratedProfile& profile) {
    namespace reach = geometry::reach;
    const geometry::GearData& gear = detail::need(s.deburrGear);
    const auto uv = [&](size_t i) { return std::pair{profile[i].u, profile[i].v}; };
    const double root = reach::extremeRadius(profile.size(), uv, false);
    reach::GearSolid solid = reach::solidOf(gear, s.outsideDiameter, 2.0 * root, side != Side::Right);
    // the fillet profile runs from the fillet start down to the centre line on the path's side (−u)
    const std::vector<ProfilePoint> fillet = filletProfile(profile, s.filletDiameter);
    for (auto p = fillet.rbegin(); p != fillet.rend(); ++p) solid.fillet.push_back({-p->u, p->v});
    return solid;
}

}  // namespace

geometry::reach::Judge sideJudge(std::optional<Side> side, const GeneratedProfile& profile) {
    return geometry::reach::Judge(deburrSolid(side, profile),
                                  geometry::reach::ballTool(detail::need(state().deburrTool).tipRadius));
}

Points checkedFilletPathPoints(std::optional<Side> side, int16_t column, const GeneratedProfile& profile) {
    return checkedFilletPathPoints(side, column, profile, sideJudge(side, profile));
}

Points checkedFilletPathPoints(std::optional<Side> side, int16_t column, const GeneratedProfile& profile,
                               const geometry::reach::Judge& judge, bool* movesHeld) {
    auto& s = state();
    bool back = false;
    const std::optional<FilletRows> found = laidFilletRows(s, side, profile, judge, &back, movesHeld);
    // eased steps that turn back where no offset fillet is found: the offset sets how far from the
    // profile the path runs, so it is refused with the offsets whose fillet part runs on
    if (found && back)
        detail::refuseByLevers({detail::BallFault::Kind::Moves, detail::BallFit::Holds,
                                "ではフィレット部の工具経路が歯面側へ戻り、その間の移動が歯に切り込みます。", &profile},
                               column);
    return filletPath(profile, found, column);
}

GeneratedProfile readGeneratedProfile() {
    const wb::Sheet data = wb::sheet(profileSheet::kCodeName);
    const int64_t first = profileSheet::kFirstRow;
    // the rows in blocks, up to the first without a point (a profile fills a few blocks of its 501)
    constexpr int32_t kBlockRows = 64;
    GeneratedProfile points;
    for (int32_t start = 0; start <= kLastProfileIndex; start += kBlockRows) {
        const int32_t last = std::min(start + kBlockRows - 1, kLastProfileIndex);
        const core::VariantArray cells =
            data.values(wb::cellRange(first + start, kProfileColumn, first + last, kProfileColumn + 1));
        for (int32_t i = 0; i <= last - start; ++i) {
            const double u = core::toDouble(cells(cells.lower1() + i, cells.lower2()));
            const double v = core::toDouble(cells(cells.lower1() + i, cells.lower2() + 1));
            if (u <= 0.0) return points;
            points.push_back({u, v});
        }
    }
    return points;
}

Points filletPathPoints() {
    auto& s = state();
    const GeneratedProfile profile = readGeneratedProfile();
    // the sides mirror each other: the left one judges the eased steps
    return filletPath(profile, laidFilletRows(s, Side::Left, profile, sideJudge(Side::Left, profile)),
                      layout::chamfer_b::kLeftColumn);
}

geometry::reach::GearSolid deburrSolid(std::optional<Side> side) { return deburrSolid(side, readGeneratedProfile()); }

geometry::reach::GearSolid deburrSolid(std::optional<Side> side, const GeneratedProfile& profile) {
    return solidFor(state(), side, profile);
}

double pathDepth(double offset) { return std::max(offset, 0.0); }

std::vector<geometry::reach::TableMove> tableMoves(const geometry::reach::Judge& judge, double depth,
                                                   const Points& machine, int32_t flankRows, std::optional<Side> side,
                                                   bool byCurvature) {
    namespace reach = geometry::reach;
    std::vector<reach::TableMove> moves;
    if (!machine.isAllocated() || machine.upper1() <= machine.lower1()) return moves;
    const reach::Allowance allowance = reach::machining(depth, depth);
    const auto at = [&](int32_t i) {
        return reach::MachinePosition{machine(i, 0), machine(i, 1), machine(i, 2), machine(i, 3)};
    };
    const int32_t count = machine.upper1() - machine.lower1();
    const int32_t filletRows = count + 1 - flankRows;
    moves.reserve(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        // the move's place counted from the flank part's first row
        const int32_t fromFlank = side == Side::Right ? count - 1 - k : k;
        const bool fillet = fromFlank >= flankRows;
        const int32_t first = side == Side::Right ? (fillet ? 0 : filletRows - 1) : (fillet ? flankRows : 0);
        moves.push_back({&judge, at(machine.lower1() + k), at(machine.lower1() + k + 1), allowance,
                         fillet ? kFilletPart : kFlankPart, k - first, byCurvature});
    }
    return moves;
}

std::optional<JudgedMove> worstMove(const geometry::reach::Judge& judge, double depth, const Points& machine,
                                    std::optional<Side> side) {
    const std::optional<geometry::reach::TableFault> worst =
        geometry::reach::judgeTable(tableMoves(judge, depth, machine, flankRowsOf(state(), machine), side, false),
                                    geometry::reach::TableJudgement::Worst);
    if (!worst) return std::nullopt;
    return JudgedMove{machine.lower1() + static_cast<int32_t>(worst->index), worst->reach};
}

namespace {

// The side's machine table for the module's inputs as `with` holds them, as the pipeline computes
// it (its fillet part laid by laidFilletRows, judged by `judge`); nothing where the flank takes more
// than kMaxFlankSteps steps or the fillet part has no path. `turnsBack` tells whether the fillet
// part's eased steps turned back where no offset fillet took their place.
std::optional<Points> sideTable(const BallDeburrState& with, std::optional<Side> side, const GeneratedProfile& profile,
                                const geometry::reach::Judge& judge, bool* turnsBack = nullptr,
                                bool* filletHeld = nullptr) {
    const Common k = common(with);
    const double steps = flankSteps(flankRollLength(with, k), with.pathPitch);
    if (!(steps <= kMaxFlankSteps)) return std::nullopt;
    const std::optional<FilletRows> rows = laidFilletRows(with, side, profile, judge, turnsBack, filletHeld);
    if (!rows || rows->empty()) return std::nullopt;
    return toMachineAxes(side, joinPaths(flankRows(with, k, steps), asPath(*rows)));
}

}  // namespace

namespace detail {

PathJudgement pathComputes(std::optional<Side> side) { return pathComputes(side, readGeneratedProfile()); }

PathJudgement pathComputes(std::optional<Side> side, const GeneratedProfile& profile) {
    const double R = need(state().deburrTool).tipRadius;
    const double filletDiameter = state().filletDiameter;
    const auto judge =
        std::make_shared<const geometry::reach::Judge>(deburrSolid(side, profile), geometry::reach::ballTool(R));
    // the move that last passed its allowance, shared by the copies of the judgement: the paths of
    // neighbouring inputs most likely cut there too, so it is judged first
    const auto failed = std::make_shared<std::optional<size_t>>();
    return [profile, judge, side, failed, R, filletDiameter](const BallDeburrState& with, Judged how) {
        namespace reach = geometry::reach;
        if (with.filletDiameter > with.startDiameter || !ballFits(with)) return false;
        // the solid's fillet lies below the fillet start diameter, and the ball is the judge's: another
        // one judges with its own
        const double r = need(with.deburrTool).tipRadius;
        std::optional<reach::Judge> own;
        if (with.filletDiameter != filletDiameter || r != R)
            own.emplace(solidFor(with, side, profile), reach::ballTool(r));
        const reach::Judge& by = own ? *own : *judge;
        bool back = false, filletHeld = false;
        const std::optional<Points> table = sideTable(with, side, profile, by, &back, &filletHeld);
        if (!table || back) return false;
        std::vector<reach::TableMove> moves =
            tableMoves(by, pathDepth(with.pathOffset), *table, flankRowsOf(with, *table), side, false);
        if (how == Judged::Points) return !reach::judgeTable(moves, reach::TableJudgement::Points);
        // the fillet part's moves, where the laying judged them and they held, hold here too
        if (filletHeld) std::erase_if(moves, [](const reach::TableMove& m) { return m.part == kFilletPart; });
        const std::optional<reach::TableFault> fault = reach::judgeTable(moves, reach::TableJudgement::Search, *failed);
        if (fault) *failed = fault->index;
        return !fault;
    };
}

}  // namespace detail

void checkPathMoves(std::optional<Side> side, int16_t column, const Points& machine) {
    checkPathMoves(side, column, machine, readGeneratedProfile());
}

void checkPathMoves(std::optional<Side> side, int16_t column, const Points& machine, const GeneratedProfile& profile) {
    checkPathMoves(side, column, machine, profile, sideJudge(side, profile));
}

void checkPathMoves(std::optional<Side> side, int16_t column, const Points& machine, const GeneratedProfile& profile,
                    const geometry::reach::Judge& judge, bool filletHeld) {
    namespace reach = geometry::reach;
    auto& s = state();
    const double kept = s.pathOffset;
    // the path as computed holds: nothing more to judge
    const std::vector<reach::TableMove> moves =
        tableMoves(judge, pathDepth(kept), machine, flankRowsOf(s, machine), side, true);
    // (the fillet part's moves, where the laying judged them and they held, hold here too)
    std::vector<reach::TableMove> unjudged;
    if (filletHeld)
        std::copy_if(moves.begin(), moves.end(), std::back_inserter(unjudged),
                     [](const reach::TableMove& m) { return m.part != kFilletPart; });
    if (!reach::judgeTable(filletHeld ? unjudged : moves, reach::TableJudgement::Search)) return;
    const std::optional<reach::TableFault> worst = reach::judgeTable(moves, reach::TableJudgement::Worst);
    if (!worst || worst->reach.holds()) return;

    // The cause: how deep the worst move cuts which surface, against what it may.
    const reach::Feature feature = worst->reach.worst;
    const double cut = reach::at(worst->reach.deepest, feature);
    const double allowed = feature == reach::Feature::MachinedFlank ? pathDepth(kept) + reach::kChamferTolerance
                                                                    : reach::kUntouchedAllowance;
    // in thousandths of a millimetre, or as many more digits as tell the cut from the allowance
    constexpr double kShownMm = 1e3, kMostShownMm = 1e9;
    double scale = kShownMm;
    const auto mm = [&](double x) { return core::toText(core::Variant(std::round(x * scale) / scale)); };
    while (scale < kMostShownMm && mm(cut) == mm(allowed)) scale *= 10.0;
    const std::string cause =
        "では工具経路の移動で工具が歯に" + mm(cut) + "mm切り込みます（許容" + mm(allowed) + "mm）。";

    // The offset sets where the ball runs against the profile: the offsets whose path holds.
    detail::refuseByLevers({detail::BallFault::Kind::Moves, detail::BallFit::Holds, cause, &profile}, column);
}

Points joinPaths(const Points& first, const Points& second) {
    if (!first.isAllocated() || !second.isAllocated()) core::raise(core::kErrSubscript);
    const int64_t f = first.upper1() - first.lower1();
    const int64_t g = second.upper1() - second.lower1();
    const int64_t last = f + g + 1;
    if (last > INT32_MAX) core::raise(core::kErrOverflow);
    Points out(0, static_cast<int32_t>(last), 0, 3);
    for (int64_t i = 0; i <= f; ++i)
        for (int32_t c = 0; c <= 3; ++c) out(i, c) = first(first.lower1() + i, c);
    for (int64_t i = 0; i <= g; ++i)
        for (int32_t c = 0; c <= 3; ++c) out(f + 1 + i, c) = second(second.lower1() + i, c);
    return out;
}

}  // namespace zel::paths::BallDeburr
