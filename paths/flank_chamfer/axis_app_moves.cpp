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

double untouchedAllowance(reach::Feature) { return reach::kUntouchedAllowance; }

reach::Allowance allowancesOf(std::span<const reach::Feature> judged,
                              const std::function<double(reach::Feature)>& allowanceOf) {
    reach::Allowance a;
    a.atStart.fill(std::numeric_limits<double>::infinity());
    for (const reach::Feature f : judged) reach::at(a.atStart, f) = allowanceOf(f);
    a.atEnd = a.atStart;
    return a;
}

reach::Allowance untouchedAllowances(std::span<const reach::Feature> judged) {
    return allowancesOf(judged, untouchedAllowance);
}

std::optional<std::vector<reach::MachinePosition>> tableRows(std::span<const SectionPlace> places,
                                                             const geometry::ToolTipProfile::TiltedSections& sections) {
    std::vector<reach::MachinePosition> rows;
    rows.reserve(places.size());
    for (const SectionPlace& p : places) {
        const double centre = sections.centreYAt(p.depth);
        if (centre == geometry::ToolTipProfile::kNoSolution) return std::nullopt;
        rows.push_back({p.c, p.x, p.y - centre, -p.depth});
    }
    return rows;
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

constexpr reach::FeatureReach kNothingReached = {reach::kNoReach, reach::kNoReach, reach::kNoReach, reach::kNoReach,
                                                 reach::kNoReach, reach::kNoReach, reach::kNoReach};

// The same position, bit for bit (a zero of either sign apart).
bool samePosition(const reach::MachinePosition& a, const reach::MachinePosition& b) {
    const auto same = [](double u, double v) { return u == v && std::signbit(u) == std::signbit(v); };
    return same(a.c, b.c) && same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}

}  // namespace

// A move's reach as it is judged, with the greatest excess of each feature so far.
struct CutterJudge::Judged {
    reach::MoveReach m;
    std::array<double, reach::kFeatureCount> excessOf;
    Judged() {
        m.deepest.fill(reach::kNoReach);
        m.at.fill(0.0);
        excessOf.fill(reach::kNoReach);
    }
    // The reach of a ball or a section at the position `f`: each feature judged that passes its
    // allowance more than before; the excess that passes the move's most.
    void take(const reach::FeatureReach& r, reach::Feature feature, double f, double allowed) {
        const double excess = reach::at(r, feature) - allowed;
        const size_t i = static_cast<size_t>(feature);
        if (excess > excessOf[i]) {
            excessOf[i] = excess;
            m.deepest[i] = reach::at(r, feature);
            m.at[i] = f;
        }
        if (excess > m.excess) {
            m.excess = excess;
            m.worst = feature;
            m.worstAt = f;
        }
    }
};

CutterJudge::CutterJudge(const reach::GearSolid& gear, const geometry::ToolTipProfile::TiltedSections& sections,
                         std::optional<double> largestRadius, std::span<const reach::Feature> judged)
    : gear_(gear),
      judge_(gear, reach::Tool{}),
      judged_(judged.begin(), judged.end()),
      sections_(&sections),
      largestRadius_(largestRadius) {}

CutterJudge::CutterJudge(const reach::GearSolid& gear, const geometry::ToolTipProfile::TiltedSections& sections,
                         std::span<const reach::MachinePosition> samples, std::span<const KnownSection> known,
                         std::span<const reach::Feature> judged)
    : gear_(gear),
      judge_(gear, reach::Tool{}),
      judged_(judged.begin(), judged.end()),
      sections_(&sections),
      samples_(samples),
      known_(known) {}

CutterJudge::CutterJudge(const reach::GearSolid& gear, const geometry::ToolTipProfile::Section& section,
                         std::span<const reach::Feature> judged)
    : gear_(gear),
      judge_(gear, reach::Tool{}),
      judged_(judged.begin(), judged.end()),
      section_(section),
      largestRadius_(std::max(section.halfWidth, section.halfHeight)) {}

CutterJudge::CutterJudge(const reach::GearSolid& gear, const reach::Tool& tool, double lowestZ,
                         std::span<const reach::Feature> judged)
    : gear_(gear),
      below_(belowTheFace(tool, lowestZ)),
      judge_(gear, below_),
      judged_(judged.begin(), judged.end()),
      last_(below_.size()) {}

reach::MoveReach CutterJudge::along(const reach::MachinePosition& from, const reach::MachinePosition& to,
                                    const reach::Allowance& allowance, const reach::ReachAtPosition* known,
                                    reach::ReachAtPosition* atEndOut, bool, bool untilExcess) const {
    Judged j;
    if (!samples_.empty() && samePosition(from, samples_.front()) && samePosition(to, samples_.back())) {
        // the move at the samples its process lays along it, the bounds taken afresh
        sample_.judged = false;
        const size_t last = samples_.size() - 1;
        for (size_t k = 0; k <= last; ++k) {
            const double f = last > 0 ? double(k) / double(last) : 0.0;
            if (stand(samples_[k], f, f < 1.0 ? allowance.atStart : allowance.atEnd, j, untilExcess)) break;
        }
        if (atEndOut) *atEndOut = {to, kNothingReached};
        return j.m;
    }
    // the start where the move before did not end there, and with it the bounds carried afresh
    const bool chained = known != nullptr && samePosition(known->at, from);
    if (!chained) {
        std::fill(last_.begin(), last_.end(), LastJudged{});
        mostExcess_ = reach::kNoReach;
        sample_.judged = false;
    }
    const bool ended = !chained && stand(from, 0.0, allowance.atStart, j, untilExcess);
    if (!ended && (chained || !samePosition(from, to))) stand(to, 1.0, allowance.atEnd, j, untilExcess);
    // (where the next move starts: its reach is not taken from it)
    if (atEndOut) *atEndOut = {to, kNothingReached};
    return j.m;
}

bool CutterJudge::stand(const reach::MachinePosition& at, double f, const reach::FeatureReach& allowed, Judged& j,
                        bool untilExcess) const {
    ++j.m.positions;
    if (!sections_ && !section_) return standTilted(at, f, allowed, j, untilExcess);
    const double depth = -at.z;
    if (largestRadius_) {
        const double centre = section_ ? section_->centreY : sections_->centreYAt(depth);
        if (centre == geometry::ToolTipProfile::kNoSolution) return false;
        // a ball of the largest radius centred on the section's centre at the face reaches every
        // feature at least as deep
        const reach::Ball largest{0.0, centre, depth, *largestRadius_};
        const reach::FeatureReach bound = judge_.at(at, std::span(&largest, 1));
        bool within = true;
        for (const reach::Feature feature : judged_)
            if (reach::at(bound, feature) - reach::at(allowed, feature) > 0.0) within = false;
        if (within) return false;
    }
    const auto [c, h, w] = section_ ? *section_ : sectionAt(depth);
    constexpr double none = geometry::ToolTipProfile::kNoSolution;
    if (w == none || h == none || c == none) return false;
    const double radius = std::max(w, h);
    // the ball's centre in the gear's plane (the section's centre at the face)
    double bx = 0.0, by = 0.0;
    if (!largestRadius_ && untilExcess) {
        const double gamma = at.c * std::numbers::pi / 180.0, cg = std::cos(gamma), sg = std::sin(gamma);
        const double px = at.x, py = at.y + c;
        bx = px * cg - py * sg;
        by = px * sg + py * cg;
        if (sample_.judged) {
            // within by the sample last judged: the ball's reach on each feature is its radius less
            // its centre's distance from the feature, which changes no faster than the centre moves
            // while the centre stays clear of the gear
            const double moved = std::hypot(bx - sample_.x, by - sample_.y);
            bool within = sample_.deepest + moved < sample_.radius;
            for (const reach::Feature feature : judged_)
                within = within && sample_.bound[size_t(feature)] + moved + (radius - sample_.radius) <=
                                       reach::at(allowed, feature) - kSampleRounding;
            if (within) return false;
        }
    }
    // (sectionReach: the ball set back onto the section's centre at the face)
    const reach::Ball ball{0.0, c, depth, radius};
    const reach::FeatureReach r = judge_.at(at, std::span(&ball, 1));
    for (const reach::Feature feature : judged_) j.take(r, feature, f, reach::at(allowed, feature));
    if (untilExcess && j.m.excess > 0.0) return true;
    if (!largestRadius_ && untilExcess) {
        sample_ = {true, bx, by, radius, reach::kNoReach, {}};
        for (int32_t k = 0; k < reach::kFeatureCount; ++k)
            if (static_cast<reach::Feature>(k) != reach::Feature::FrontFace &&
                static_cast<reach::Feature>(k) != reach::Feature::BackFace)
                sample_.deepest = std::max(sample_.deepest, r[size_t(k)]);
        for (const reach::Feature feature : judged_) sample_.bound[size_t(feature)] = boundOn(r, feature);
    }
    return false;
}

geometry::ToolTipProfile::Section CutterJudge::sectionAt(double depth) const {
    // (the rows in the table's order: the next one's first, then from the first)
    for (size_t n = 0; n < known_.size(); ++n) {
        const size_t k = (nextKnown_ + n) % known_.size();
        if (known_[k].depth == depth) {
            nextKnown_ = k + 1;
            return known_[k].section;
        }
    }
    return sections_->at(depth);
}

bool CutterJudge::standTilted(const reach::MachinePosition& at, double f, const reach::FeatureReach& allowed, Judged& j,
                              bool untilExcess) const {
    double least = std::numeric_limits<double>::infinity();
    for (const reach::Feature feature : judged_) least = std::min(least, reach::at(allowed, feature));
    // A ball's reach on a feature is its radius at the face less its centre's distance from the
    // feature in the gear's plane, which changes no faster than the centre moves: a ball whose last
    // bound, grown by how far its centre has moved and its radius at the face has grown since, stays
    // within the least allowance is within, and is judged again only where it does not; the bound of
    // the ball before it on the cutter, grown alike from where that one stood, serves as well. Once a
    // reach beyond its allowance is found, a ball is judged only where it could pass that one (one
    // that does not is neither a fault nor the worst).
    const double twist = std::fabs(gear_.twistPerDepth);
    // (above the face 1, below the back face -1, within the gear's length 0)
    const auto sideOf = [&](double z) { return z > 0.0 ? 1 : z < -gear_.width ? -1 : 0; };
    const double gamma = at.c * std::numbers::pi / 180.0, c = std::cos(gamma), sn = std::sin(gamma);
    // (the balls, their bounds and the most found held here, written back where the judgement ends)
    const std::span<const reach::Ball> balls(below_);
    const std::span<LastJudged> last(last_);
    double most = mostExcess_;
    for (size_t k = 0; k < balls.size(); ++k) {
        const reach::Ball& b = balls[k];
        const double z = at.z + b.z;
        LastJudged& l = last[k];
        if (!(z < b.radius)) {  // wholly above the face: it reaches nothing
            l.bound = std::numeric_limits<double>::infinity();
            continue;
        }
        const double mx = at.x + b.x, my = at.y + b.y;
        const double gx = mx * c - my * sn, gy = mx * sn + my * c;
        // on a helical gear, where the face's section of its depth puts it (the slices of a ball
        // across the face turn with its height as well: as far as its height changes, at its
        // distance from the axis)
        double x = gx, y = gy;
        if (twist != 0.0) {
            const std::array<double, 2> xy = reach::faceSectionPoint(gear_, gx, gy, z);
            x = xy[0];
            y = xy[1];
        }
        // (how far the centre stands beyond the gear's length, and the ball's radius at that face)
        const int side = sideOf(z);
        const double outside = side > 0 ? z : side < 0 ? -gear_.width - z : 0.0;
        const double radius = side != 0 ? std::sqrt(b.radius * b.radius - outside * outside) : b.radius;
        // A centre beyond a face of a helical gear reaches by the ball's slices within the gear, whose
        // sections turn under it, where one within reaches by its own section alone: such a ball is
        // bounded by one that stood beyond the same face and has a slice at every depth of its slices
        // that is narrower than its own by no less than at the face (the widths' difference growing
        // towards the face), so that each slice is bounded by the other's at its depth, turned alike.
        // With ρ, e and ρ', e' the balls' radii and how far they stand beyond, the other's slices at
        // q = e' + the depth (up to ρ' − e + e' ≤ ρ') are so where (e − e') ρ' ≥ q (ρ − ρ').
        const bool sliced = twist != 0.0 && side != 0;
        const auto slicesHeld = [&](const LastJudged& from) {
            if (sideOf(from.z) != side) return false;
            const double rho = b.radius, other = from.rho;
            const double otherOutside = side > 0 ? from.z : -gear_.width - from.z;
            const double deepest = otherOutside + rho - outside, higher = (outside - otherOutside) * other;
            return deepest <= other && higher >= otherOutside * (rho - other) && higher >= deepest * (rho - other);
        };
        // beyond the allowance by no more than the most found so far: such a reach is not the most
        const double held = least + (most > 0.0 ? most : 0.0);
        // (the turn's share, none on a spur gear: it takes from the slack)
        const double turnsBy =
            twist == 0.0 && std::isfinite(gx) && std::isfinite(gy) ? 0.0 : twist * std::hypot(gx, gy);
        const auto within = [&](const LastJudged& from) {
            const double room = held - from.bound - (radius - from.radius);
            if (!(room >= 0.0)) return false;
            const double slack = room - turnsBy * std::fabs(z - from.z);
            const double dx = x - from.x, dy = y - from.y;
            return slack >= 0.0 && dx * dx + dy * dy <= slack * slack && (!sliced || slicesHeld(from));
        };
        if (within(l)) continue;
        // the ball before it on the cutter, as it was last judged or bounded, bounds it alike
        if (k > 0 && within(last[k - 1])) {
            l = last[k - 1];
            continue;
        }
        // A centre beyond the tip circle stands from every feature (all of them within that
        // circle, in every section) at least as far as from the circle: its reach is bounded by its
        // radius less that, and where this bound stays within, the ball is not judged here.
        const double fromAxis2 = gx * gx + gy * gy, tipRadius = gear_.tipRadius;
        if (fromAxis2 > tipRadius * tipRadius) {
            const double bound = radius - (std::sqrt(fromAxis2) - tipRadius) + kSampleRounding;
            if (bound <= held) {
                l = {x, y, z, radius, b.radius, bound};
                continue;
            }
        }
        const reach::FeatureReach r = judge_.at(at, balls.subspan(k, 1));
        l = {x, y, z, radius, b.radius, reach::kNoReach};
        for (const reach::Feature feature : judged_) {
            l.bound = std::max(l.bound, boundOn(r, feature));
            const double a = reach::at(allowed, feature);
            j.take(r, feature, f, a);
            most = std::max(most, reach::at(r, feature) - a);
        }
        if (untilExcess && most > 0.0) {
            mostExcess_ = most;
            return true;
        }
    }
    mostExcess_ = most;
    return false;
}

UntouchedReach judgeRows(std::span<const CutterJudge> judges, std::span<const reach::MachinePosition> rows,
                         const reach::Allowance& allowance, bool untilExcess, size_t* faultJudge) {
    std::vector<reach::TableMove> moves;
    const size_t perJudge = rows.size() > 1 ? rows.size() - 1 : rows.size();
    moves.reserve(judges.size() * perJudge);
    for (size_t i = 0; i < judges.size(); ++i)
        for (size_t k = 0; k < perJudge; ++k)
            moves.push_back({&judges[i], rows[k], rows[std::min(k + 1, rows.size() - 1)], allowance,
                             static_cast<int32_t>(i), static_cast<int64_t>(k), false});
    const std::optional<reach::TableFault> fault =
        reach::judgeTable(moves, untilExcess ? reach::TableJudgement::Search : reach::TableJudgement::Worst);
    if (!fault || !(fault->reach.excess > reach::kNoReach)) return {};
    if (faultJudge) *faultJudge = static_cast<size_t>(fault->part);
    const reach::MoveReach& m = fault->reach;
    return {reach::at(m.deepest, m.worst), m.excess, m.worst, fault->row + (m.worstAt > 0.0 ? 1 : 0)};
}

UntouchedReach deepestUntouched(const reach::GearSolid& gear, std::span<const SectionPlace> places,
                                const geometry::ToolTipProfile::TiltedSections& sections, double largestRadius,
                                std::span<const reach::Feature> judged) {
    const std::optional<std::vector<reach::MachinePosition>> rows = tableRows(places, sections);
    if (!rows || rows->empty()) return {};
    const CutterJudge judge(gear, sections, largestRadius, judged);
    return judgeRows(std::span(&judge, 1), *rows, untouchedAllowances(judged));
}

UntouchedReach placeUntouched(const reach::GearSolid& gear, const SectionPlace& place,
                              std::span<const reach::Feature> judged) {
    const double centre = place.section.centreY;
    if (centre == geometry::ToolTipProfile::kNoSolution) return {};
    const reach::MachinePosition row{place.c, place.x, place.y - centre, -place.depth};
    const CutterJudge judge(gear, place.section, judged);
    return judgeRows(std::span(&judge, 1), std::span(&row, 1), untouchedAllowances(judged));
}

std::optional<UntouchedReach> deepestUntouchedTilted(const reach::GearSolid& gear, std::span<const SectionPlace> places,
                                                     const reach::Tool& tool,
                                                     const geometry::ToolTipProfile::TiltedSections& sections,
                                                     std::span<const reach::Feature> judged,
                                                     const std::function<double(reach::Feature)>& allowanceOf,
                                                     bool untilExcess) {
    const std::optional<std::vector<reach::MachinePosition>> rows = tableRows(places, sections);
    if (!rows) return std::nullopt;
    if (rows->empty()) return UntouchedReach{};
    double deepest = 0.0;
    for (const SectionPlace& p : places) deepest = std::max(deepest, p.depth);
    const CutterJudge judge(gear, tool, -deepest, judged);
    return judgeRows(std::span(&judge, 1), *rows, allowancesOf(judged, allowanceOf), untilExcess);
}

namespace {

// The halvings of a tip radius tried for one with which the pass keeps within.
constexpr int32_t kTipRadiusHalvings = 40;
// The halvings of the distance from a refused value towards the end of its range tried for one with
// which the pass keeps within.
constexpr int32_t kValueHalvings = 40;

}  // namespace

std::optional<double> largestTipRadiusWithin(const geometry::ToolTipProfile& tip,
                                             const std::function<bool(const geometry::ToolTipProfile&)>& within,
                                             bool asShown) {
    geometry::ToolTipProfile changed = tip;
    const auto holds = [&](double r) {
        changed.tipRadius = r;
        return within(changed);
    };
    double refused = tip.tipRadius;
    for (int32_t k = 1; k <= kTipRadiusHalvings; ++k) {
        const double r = std::ldexp(tip.tipRadius, -k);
        if (holds(r))
            return asShown ? core::lastHoldingAsShown(r, refused, holds, wb::shownUpperBound)
                           : core::lastHolding(r, refused, holds);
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
                                          const std::function<bool(const geometry::ToolTipProfile&)>& within,
                                          bool asShown) {
    const double width = tip.storedVirtualTipWidth();
    const double fullRound = geometry::fullRoundWidth(tip.tipRadius, tip.flankAngle);
    if (!(width > fullRound)) return std::nullopt;
    geometry::ToolTipProfile changed = tip;
    const std::optional<HeldRange> range = heldRangeTowards(
        width, fullRound,
        [&](double w) {
            changed.setVirtualTipWidth(w);
            return !(w - fullRound < 0.0) && within(changed);
        },
        asShown);
    if (!range) return std::nullopt;
    return layout::chamfer_z::kVirtualTipWidth.domain.atLeastComputed(range->low).atMostComputed(range->high);
}

std::optional<wb::Domain> flankAnglesWithin(const geometry::ToolTipProfile& tip,
                                            const std::function<bool(const geometry::ToolTipProfile&)>& within,
                                            bool asShown) {
    const double width = tip.storedVirtualTipWidth();
    geometry::ToolTipProfile changed = tip;
    const std::optional<HeldRange> range = heldRangeTowardsZero(
        tip.flankAngle,
        [&](double a) {
            changed.flankAngle = a;
            return (width == 0.0 || !(width - geometry::fullRoundWidth(tip.tipRadius, a) < 0.0)) && within(changed);
        },
        asShown);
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
