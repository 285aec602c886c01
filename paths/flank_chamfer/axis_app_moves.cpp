#include "paths/flank_chamfer/axis_app_moves.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "core/edge_search.hpp"
#include "geometry/tool_shape.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_z.hpp"
#include "layout/selectors.hpp"

namespace zel::paths::axis_app {

namespace reach = geometry::reach;

std::vector<SectionPlace> pathPlaces(const core::Array2D<double>& path) {
    std::vector<SectionPlace> places;
    places.reserve(static_cast<size_t>(path.upper1() - path.lower1() + 1));
    for (int64_t i = path.lower1(); i <= path.upper1(); ++i)
        places.push_back({path(i, 0), path(i, 1), path(i, 2), -path(i, 3), {}});
    return places;
}

std::vector<double> judgedTwists(const geometry::GearData& gear, int64_t column, std::optional<layout::Hand> hand) {
    const double lead = std::fabs(gear.lead());
    if (lead == 0.0) return {0.0};
    const double right = reach::twistPerDepth(lead, true);
    const double mirror = column == layout::chamfer_z::kRightColumn ? -1.0 : 1.0;
    if (!hand) return {right, -right};
    return {mirror * (*hand == layout::Hand::Right ? right : -right)};
}

reach::FeatureReach sectionReach(const reach::GearSolid& gear, const SectionPlace& place) {
    const auto [centre, h, w] = place.section;
    constexpr double none = geometry::ToolTipProfile::kNoSolution;
    if (w == none || h == none || centre == none) {
        reach::FeatureReach r;
        r.fill(reach::kNoReach);
        return r;
    }
    // the position the table holds (the section's centre less its height on the cutter) with the
    // ball set back onto the section's centre at the face
    const reach::MachinePosition at{place.c, place.x, place.y - centre, -place.depth};
    const reach::Tool ball{reach::Ball{0.0, centre, place.depth, std::max(w, h)}};
    return reach::reachAt(gear, ball, at);
}

namespace {

// The points of the tip's arc taken into the cutter's outline, and the balls of a flat tip's
// corner ring per millimetre of its circumference (bounded by kCornerBallsMost).
constexpr int32_t kTipArcPoints = 8;
constexpr double kCornerBallsPerMm = 40.0;
constexpr int32_t kCornerBallsMost = 2000;

}  // namespace

reach::Tool cutterTool(const geometry::ToolTipProfile& tip, double tiltAngle, std::optional<double> lowestZ) {
    const bool full = tip.isFullRoundTip();
    const double r = tip.tipRadius;
    const double low = full ? -r : 0.0;
    const double tangentY = tip.tangentPointY(), top = tip.flankTopY();
    std::vector<std::pair<double, double>> profile;
    profile.emplace_back(0.0, 0.0);
    for (int32_t i = 0; i <= kTipArcPoints; ++i) {
        const double y = low + (tangentY - low) * i / kTipArcPoints;
        const double arc = full ? std::sqrt(std::max(0.0, r * r - y * y))
                                : tip.flatWidth() / 2.0 + std::sqrt(std::max(0.0, r * r - (y - r) * (y - r)));
        profile.emplace_back(y - low, arc);
    }
    if (top > tangentY) {
        // the flank's line continued beyond the top by as far as the ball inscribed there reaches
        // down the flank (a ball on the axis touches the cone ρ sin α below its centre), so that
        // the balls hold the cutter up to its top
        const double alpha = tip.flankAngle * std::numbers::pi / 180.0;
        const double beyond = top + tip.halfWidthAt(top) * std::cos(alpha) * std::sin(alpha);
        profile.emplace_back(beyond - low, tip.halfWidthAt(beyond));
    }
    // the axis (up the cutter) and the direction across it in the plane of the tilt; at no tilt
    // exactly Z and Y, so that an upright cutter's balls stand on the table's point to the bit
    const double tau = tiltAngle * std::numbers::pi / 180.0;
    const double sinT = tiltAngle == 0.0 ? 0.0 : std::sin(tau), cosT = tiltAngle == 0.0 ? 1.0 : std::cos(tau);
    const std::array<double, 3> axis{0.0, sinT, cosT}, across{0.0, cosT, -sinT};
    // (a ball whose centre stands its radius or more above the face at the lowest position is
    // left out, as belowTheFace leaves it)
    reach::Tool tool = reach::revolvedTool(profile, {0.0, low * sinT, low * cosT}, axis, kCutterBallSpacing,
                                           lowestZ ? -*lowestZ : std::numeric_limits<double>::infinity());
    if (full) {
        tool.push_back({0.0, 0.0, 0.0, r});
        return tool;
    }
    const double ring = tip.flatWidth() / 2.0;
    const int32_t count = static_cast<int32_t>(
        std::clamp(std::ceil(2.0 * std::numbers::pi * ring * kCornerBallsPerMm), 1.0, double(kCornerBallsMost)));
    for (int32_t k = 0; k < count; ++k) {
        const double phi = 2.0 * std::numbers::pi * k / count;
        const double u = ring * std::cos(phi), v = ring * std::sin(phi);
        tool.push_back({u, v * across[1] + r * axis[1], v * across[2] + r * axis[2], r});
    }
    return tool;
}

reach::Tool belowTheFace(const reach::Tool& tool, double lowestZ) {
    if (tool.size() <= 1) return tool;
    reach::Tool below;
    for (const reach::Ball& b : tool)
        if (lowestZ + b.z - b.radius < 0.0) below.push_back(b);
    return below;
}

reach::FeatureReach tiltedReach(const reach::Judge& judge, const SectionPlace& place) {
    const double centre = place.section.centreY;
    if (centre == geometry::ToolTipProfile::kNoSolution) {
        reach::FeatureReach r;
        r.fill(reach::kNoReach);
        return r;
    }
    return judge.at(reach::MachinePosition{place.c, place.x, place.y - centre, -place.depth});
}

double untouchedAllowance(reach::Feature) { return reach::kUntouchedAllowance; }

UntouchedReach deepestUntouched(const reach::GearSolid& gear, std::span<SectionPlace> places,
                                const std::function<geometry::ToolTipProfile::Section(double depth)>& sectionAt,
                                double largestRadius, std::span<const reach::Feature> judged) {
    UntouchedReach most;
    const auto excessOf = [&](const reach::FeatureReach& r, size_t i, bool keep) {
        double worst = reach::kNoReach;
        for (const reach::Feature f : judged) {
            const double excess = reach::at(r, f) - untouchedAllowance(f);
            worst = std::max(worst, excess);
            if (keep && excess > most.excess) most = {reach::at(r, f), excess, f, static_cast<int64_t>(i)};
        }
        return worst;
    };
    for (size_t i = 0; i < places.size(); ++i) {
        SectionPlace& p = places[i];
        // a ball of the largest radius centred there reaches every feature at least as deep
        const reach::FeatureReach bound =
            reach::reachAt(gear, reach::ballTool(largestRadius), reach::MachinePosition{p.c, p.x, p.y, 0.0});
        if (!(excessOf(bound, i, false) > 0.0)) continue;
        p.section = sectionAt(p.depth);
        excessOf(sectionReach(gear, p), i, true);
    }
    return most;
}

namespace {

// The reach of one ball on a feature as a bound of its reach nearby: a feature that its centre does
// not see (kNoReach) taken as deep as any other it reaches but the machined flank, as the judgement
// of a move bounds it.
double boundOn(const reach::FeatureReach& r, reach::Feature f) {
    if (reach::at(r, f) != reach::kNoReach) return reach::at(r, f);
    double most = reach::kNoReach;
    for (int32_t j = 0; j < reach::kFeatureCount; ++j)
        if (static_cast<reach::Feature>(j) != reach::Feature::MachinedFlank && static_cast<reach::Feature>(j) != f)
            most = std::max(most, r[size_t(j)]);
    return most;
}

// A ball of the cutter as it stood where it was last judged: its centre in the gear's plane, the
// radius of its section at the face (its own below it) and the deepest bound of its reach on the
// features judged.
struct LastJudged {
    double x = 0, y = 0, z = 0, radius = 0;
    double bound = std::numeric_limits<double>::infinity();  // not judged yet
};

}  // namespace

std::optional<UntouchedReach> deepestUntouchedTilted(
    const reach::GearSolid& gear, std::span<SectionPlace> places, const reach::Tool& tool,
    const std::function<geometry::ToolTipProfile::Section(double depth)>& sectionAt,
    std::span<const reach::Feature> judged, const std::function<double(reach::Feature)>& allowanceOf,
    bool untilExcess) {
    UntouchedReach most;
    double deepest = 0.0;
    for (const SectionPlace& p : places) deepest = std::max(deepest, p.depth);
    const reach::Tool below = belowTheFace(tool, -deepest);
    const reach::Judge judge(gear, below);
    double allowed = std::numeric_limits<double>::infinity();
    for (const reach::Feature f : judged) allowed = std::min(allowed, allowanceOf(f));
    // A ball's reach on a feature is its radius at the face less its centre's distance from the
    // feature in the gear's plane, which changes no faster than the centre moves: a ball whose last
    // bound, grown by how far its centre has moved and its radius at the face has grown since, stays
    // within the least allowance is within, and is judged again only where it does not; the bound of
    // the ball before it on the cutter, grown alike from where that one stood, serves as well. Once a
    // reach beyond its allowance is found, a ball is judged only where it could pass that one (one
    // that does not is neither a fault nor the worst).
    std::vector<LastJudged> last(below.size());
    const double twist = std::fabs(gear.twistPerDepth);
    for (size_t i = 0; i < places.size(); ++i) {
        SectionPlace& p = places[i];
        p.section = sectionAt(p.depth);
        if (p.section.centreY == geometry::ToolTipProfile::kNoSolution) return std::nullopt;
        const reach::MachinePosition at{p.c, p.x, p.y - p.section.centreY, -p.depth};
        const double gamma = at.c * std::numbers::pi / 180.0, c = std::cos(gamma), sn = std::sin(gamma);
        for (size_t j = 0; j < below.size(); ++j) {
            const reach::Ball& b = below[j];
            const double z = at.z + b.z;
            if (!(z < b.radius)) {  // wholly above the face: it reaches nothing
                last[j].bound = std::numeric_limits<double>::infinity();
                continue;
            }
            const double mx = at.x + b.x, my = at.y + b.y;
            const double gx = mx * c - my * sn, gy = mx * sn + my * c;
            // on a helical gear, where the face's section of its depth puts it (the slices of a ball
            // across the face turn with its height as well: as far as its height changes, at its
            // distance from the axis)
            const std::array<double, 2> xy =
                twist == 0.0 ? std::array<double, 2>{gx, gy} : reach::faceSectionPoint(gear, gx, gy, z);
            const double x = xy[0], y = xy[1];
            const double radius = z > 0.0 ? std::sqrt(b.radius * b.radius - z * z) : b.radius;
            LastJudged& l = last[j];
            // (the turn's share taken only where the rest leaves room for it: it takes from the slack)
            double turnsBy = -1.0;
            // beyond the allowance by no more than the most found so far: such a reach is not the most
            const double beyond = most.excess > 0.0 ? most.excess : 0.0;
            const auto within = [&](const LastJudged& from) {
                const double room = allowed + beyond - from.bound - (radius - from.radius);
                if (!(room >= 0.0)) return false;
                // (none on a spur gear)
                if (turnsBy < 0.0)
                    turnsBy = twist == 0.0 && std::isfinite(gx) && std::isfinite(gy) ? 0.0 : twist * std::hypot(gx, gy);
                const double slack = room - turnsBy * std::fabs(z - from.z);
                const double dx = x - from.x, dy = y - from.y;
                return slack >= 0.0 && dx * dx + dy * dy <= slack * slack;
            };
            if (within(l)) continue;
            // the ball before it on the cutter, as it was last judged or bounded, bounds it alike
            if (j > 0 && within(last[j - 1])) {
                l = last[j - 1];
                continue;
            }
            const reach::FeatureReach r = judge.at(at, std::span(below).subspan(j, 1));
            l = {x, y, z, radius, reach::kNoReach};
            for (const reach::Feature f : judged) {
                l.bound = std::max(l.bound, boundOn(r, f));
                const double excess = reach::at(r, f) - allowanceOf(f);
                if (excess > most.excess) most = {reach::at(r, f), excess, f, static_cast<int64_t>(i)};
            }
            if (untilExcess && most.excess > 0.0) return most;
        }
    }
    return most;
}

namespace {

// The halvings of a tip radius tried for one with which the pass keeps within.
constexpr int32_t kTipRadiusHalvings = 40;
// The halvings of the distance from a refused value towards the end of its range tried for one with
// which the pass keeps within.
constexpr int32_t kValueHalvings = 40;

}  // namespace

std::optional<double> largestTipRadiusWithin(const geometry::ToolTipProfile& tip,
                                             const std::function<bool(const geometry::ToolTipProfile&)>& within) {
    geometry::ToolTipProfile changed = tip;
    const auto holds = [&](double r) {
        changed.tipRadius = r;
        return within(changed);
    };
    double refused = tip.tipRadius;
    for (int32_t k = 1; k <= kTipRadiusHalvings; ++k) {
        const double r = std::ldexp(tip.tipRadius, -k);
        if (holds(r)) return core::lastHolding(r, refused, holds);
        refused = r;
    }
    return std::nullopt;
}

namespace {

// A range whose ends lie this far apart or more holds a value of the shown digits inside it (a
// shown range that leaves nothing is shown to more digits, from its ends as found).
constexpr double kWiderThanShown = 1e-3;

}  // namespace

std::optional<HeldRange> heldRangeTowards(double value, double toward, const std::function<bool(double)>& holds,
                                          bool asShown) {
    double refused = value;
    for (int32_t k = 1; k <= kValueHalvings; ++k) {
        const double v = toward + std::ldexp(value - toward, -k);
        if (!holds(v)) {
            refused = v;
            continue;
        }
        // where the value next to `toward` holds, every value between holds (the one change is on the
        // other side)
        const double next = std::nextafter(toward, v);
        const bool nextHolds = holds(next);
        if (!asShown) {
            const double far = nextHolds ? next : core::lastHolding(v, toward, holds);
            const double near = core::lastHolding(v, refused, holds);
            return HeldRange{std::min(near, far), std::max(near, far)};
        }
        // `toward` below the value: the far edge is the range's low end, the near edge its high end
        const bool below = toward < v;
        const auto low = [](double x) { return wb::shownLowerBound(x); };
        const auto high = [](double x) { return wb::shownUpperBound(x); };
        const auto edge = [&](double from, double to, bool isLow) {
            return isLow ? core::lastHoldingAsShown(from, to, holds, low)
                         : core::lastHoldingAsShown(from, to, holds, high);
        };
        double far = nextHolds ? next : edge(v, toward, below);
        double near = edge(v, refused, !below);
        if (!(std::fabs(near - far) >= kWiderThanShown)) {
            // a narrow range is shown from its ends as found: found to the last digit
            if (!nextHolds) far = core::lastHolding(v, toward, holds);
            near = core::lastHolding(v, refused, holds);
        }
        return HeldRange{std::min(near, far), std::max(near, far)};
    }
    return std::nullopt;
}

std::optional<HeldRange> heldRangeTowardsZero(double value, const std::function<bool(double)>& holds, bool asShown) {
    if (!(value > 0.0)) return std::nullopt;
    std::optional<HeldRange> range = heldRangeTowards(value, 0.0, holds, asShown);
    if (range && range->low == std::nextafter(0.0, 1.0) && holds(0.0)) range->low = 0.0;
    return range;
}

std::optional<wb::Domain> tipWidthsWithin(const geometry::ToolTipProfile& tip,
                                          const std::function<bool(const geometry::ToolTipProfile&)>& within) {
    const double width = tip.storedVirtualTipWidth();
    const double fullRound = geometry::fullRoundWidth(tip.tipRadius, tip.flankAngle);
    if (!(width > fullRound)) return std::nullopt;
    geometry::ToolTipProfile changed = tip;
    const std::optional<HeldRange> range = heldRangeTowards(width, fullRound, [&](double w) {
        changed.setVirtualTipWidth(w);
        return !(w - fullRound < 0.0) && within(changed);
    });
    if (!range) return std::nullopt;
    return layout::chamfer_z::kVirtualTipWidth.domain.atLeastComputed(range->low).atMostComputed(range->high);
}

std::optional<wb::Domain> flankAnglesWithin(const geometry::ToolTipProfile& tip,
                                            const std::function<bool(const geometry::ToolTipProfile&)>& within) {
    const double width = tip.storedVirtualTipWidth();
    geometry::ToolTipProfile changed = tip;
    const std::optional<HeldRange> range = heldRangeTowardsZero(tip.flankAngle, [&](double a) {
        changed.flankAngle = a;
        return (width == 0.0 || !(width - geometry::fullRoundWidth(tip.tipRadius, a) < 0.0)) && within(changed);
    });
    if (!range) return std::nullopt;
    return layout::chamfer_z::kFlankAngle.domain.atLeastComputed(range->low).atMostComputed(range->high);
}

wb::Domain tiltsHolding(const geometry::ToolTipProfile& tip, const std::function<bool(double)>& holds) {
    // (each edge found to the digits the refusal shows it with: the range always holds 0, so that its
    // shown ends never meet and are all it quotes)
    const double hi = core::lastHoldingAsShown(0.0, 90.0 - tip.flankAngle, holds, wb::shownUpperBound);
    const double lo = core::lastHoldingAsShown(0.0, -90.0, holds, wb::shownLowerBound);
    return layout::chamfer_z::kTiltAngle.domain.atLeastComputed(lo).atMostComputed(hi);
}

std::string reachCause(std::string_view what, const UntouchedReach& worst) {
    return std::string(what) + featureWords(worst.feature) + "に " + wb::shownUpperBound(worst.reach) +
           " 切り込みます。";
}

const char* featureWords(reach::Feature feature) {
    switch (feature) {
        case reach::Feature::MachinedFlank: return "加工する歯面";
        case reach::Feature::OppositeFlank: return "歯溝の反対側の歯面";
        case reach::Feature::OtherTeeth: return "隣の歯";
        case reach::Feature::Tip: return "歯先";
        case reach::Feature::Root: return "歯底円より下";
        case reach::Feature::FrontFace:
        case reach::Feature::BackFace: break;
    }
    return "端面";
}

}  // namespace zel::paths::axis_app
