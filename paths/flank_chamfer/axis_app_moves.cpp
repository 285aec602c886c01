#include "paths/flank_chamfer/axis_app_moves.hpp"

#include <algorithm>
#include <cmath>

#include "core/edge_search.hpp"
#include "host/input_cells.hpp"

namespace zel::paths::axis_app {

namespace reach = geometry::reach;

geometry::reach::GearSolid gearSolid(const geometry::GearData& gear, double tipDiameter, double rootDiameter,
                                     bool leftFlank) {
    geometry::reach::GearSolid s;
    s.baseRadius = gear.baseDiameter() / 2.0;
    s.baseSpaceWidthAngle = gear.baseSpaceWidthAngle();
    s.teeth = gear.teeth;
    s.tipRadius = tipDiameter / 2.0;
    s.rootRadius = rootDiameter / 2.0;
    s.leftFlank = leftFlank;
    return s;
}

std::vector<SectionPlace> pathPlaces(const core::Array2D<double>& path) {
    std::vector<SectionPlace> places;
    places.reserve(static_cast<size_t>(path.upper1() - path.lower1() + 1));
    for (int64_t i = path.lower1(); i <= path.upper1(); ++i)
        places.push_back({path(i, 0), path(i, 1), path(i, 2), -path(i, 3), {}});
    return places;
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

std::optional<HeldRange> heldRangeTowards(double value, double toward, const std::function<bool(double)>& holds) {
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
        const double far = holds(next) ? next : core::lastHolding(v, toward, holds);
        const double near = core::lastHolding(v, refused, holds);
        return HeldRange{std::min(near, far), std::max(near, far)};
    }
    return std::nullopt;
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
