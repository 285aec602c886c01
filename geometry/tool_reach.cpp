// Where the tool goes: the gear's solid, the reach of a tool into it, and along a move.
#include "geometry/tool_reach.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <numbers>

namespace zel::geometry::reach {

namespace {

constexpr double kPi = std::numbers::pi;

struct Point {
    double x, y;
};

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The point at radius r and angle phi from the space's centre line (towards +X).
Point polar(double r, double phi) { return {r * std::sin(phi), r * std::cos(phi)}; }

// The distance of the point (r, phi) from the arc of radius rho between the angles a0 < a1, where
// the nearest point lies within the arc; none (infinitely far) where it is one of the arc's ends,
// which belong to the flanks.
double fromArc(double r, double phi, double rho, double a0, double a1) {
    if (phi >= a0 && phi <= a1) return std::fabs(r - rho);
    return std::numeric_limits<double>::infinity();
}

// What the transverse section takes of the gear and is the same at every point.
struct Section {
    double rb, halfSpace, pitch, ra, rf;
    double lowRadius;  // where the involute starts: the base circle, or the root circle or the fillet's top above it
    double rollLow, rollHigh;
    double tipAngle, lowAngle;  // the flank's angle from the space's centre line at the tip and its start
    Point tipCorner, lowEnd, rootFoot;
    double cosPitch, sinPitch, cosHalf, sinHalf;
    // The fillet of the right flank from the space's centre line to the involute's start (empty
    // without one), and the largest radius it reaches: below it a point is judged by the fillet.
    std::vector<Point> fillet;
    double filletTop;
    // The fillet's segments in runs of kFilletRun, each with the box that holds it.
    struct Box {
        double x0, y0, x1, y1;
    };
    std::vector<Box> filletBoxes;
    Box filletBox;  // the box that holds them all
    // Each fillet segment from its start: its run, its squared length and its length.
    struct Segment {
        double dx, dy, len2, root;
    };
    std::vector<Segment> filletSegments;
};

constexpr size_t kFilletRun = 16;

double involuteAt(double rb, double r) {
    const double roll = std::sqrt(std::max(0.0, r * r - rb * rb));
    return roll / rb - std::acos(std::min(1.0, rb / r));
}

Section sectionOf(const GearSolid& g) {
    Section s{};
    s.rb = g.baseRadius;
    s.halfSpace = g.baseSpaceWidthAngle / 2.0;
    s.pitch = 2.0 * kPi / g.teeth;
    s.ra = g.tipRadius;
    s.rf = g.rootRadius;
    s.lowRadius =
        g.fillet.empty() ? std::max(s.rb, s.rf) : std::max(s.rb, std::hypot(g.fillet.back().x, g.fillet.back().y));
    s.rollLow = std::sqrt(std::max(0.0, s.lowRadius * s.lowRadius - s.rb * s.rb));
    s.rollHigh = std::sqrt(std::max(0.0, s.ra * s.ra - s.rb * s.rb));
    s.tipAngle = s.halfSpace + involuteAt(s.rb, s.ra);
    s.lowAngle = s.halfSpace + involuteAt(s.rb, s.lowRadius);
    s.tipCorner = polar(s.ra, s.tipAngle);
    s.lowEnd = polar(s.lowRadius, s.lowAngle);
    s.rootFoot = polar(s.rf, s.halfSpace);
    s.cosPitch = std::cos(s.pitch);
    s.sinPitch = std::sin(s.pitch);
    s.cosHalf = std::cos(s.halfSpace);
    s.sinHalf = std::sin(s.halfSpace);
    s.filletTop = 0.0;
    if (!g.fillet.empty()) {
        const SectionPoint& first = g.fillet.front();
        if (first.x != 0.0) s.fillet.push_back({0.0, std::hypot(first.x, first.y)});
        for (const SectionPoint& q : g.fillet) s.fillet.push_back({q.x, q.y});
        if (distance(s.fillet.back(), s.lowEnd) > 0.0) s.fillet.push_back(s.lowEnd);
        const auto xy = [&](size_t i) { return std::pair{s.fillet[i].x, s.fillet[i].y}; };
        s.filletTop = std::max(0.0, extremeRadius(s.fillet.size(), xy, true));
        for (size_t i = 0; i + 1 < s.fillet.size(); ++i) {
            const double dx = s.fillet[i + 1].x - s.fillet[i].x, dy = s.fillet[i + 1].y - s.fillet[i].y;
            const double len2 = dx * dx + dy * dy;
            s.filletSegments.push_back({dx, dy, len2, std::sqrt(len2)});
        }
        for (size_t i = 0; i + 1 < s.fillet.size(); i += kFilletRun) {
            Section::Box b{s.fillet[i].x, s.fillet[i].y, s.fillet[i].x, s.fillet[i].y};
            for (size_t j = i + 1; j <= std::min(i + kFilletRun, s.fillet.size() - 1); ++j) {
                b.x0 = std::min(b.x0, s.fillet[j].x);
                b.y0 = std::min(b.y0, s.fillet[j].y);
                b.x1 = std::max(b.x1, s.fillet[j].x);
                b.y1 = std::max(b.y1, s.fillet[j].y);
            }
            s.filletBoxes.push_back(b);
        }
        s.filletBox = s.filletBoxes.empty() ? Section::Box{} : s.filletBoxes.front();
        for (const Section::Box& b : s.filletBoxes)
            s.filletBox = {std::min(s.filletBox.x0, b.x0), std::min(s.filletBox.y0, b.y0),
                           std::max(s.filletBox.x1, b.x1), std::max(s.filletBox.y1, b.y1)};
    }
    return s;
}

// What the flank distances take of the point's radius alone: the radius, its roll length on the
// base circle and the involute of its pressure angle (0 inside the base circle).
struct AtRadius {
    double r, roll, inv;
};
AtRadius atRadius(const Section& s, double r) {
    if (!(r > s.rb)) return {r, 0.0, 0.0};
    const double roll = std::sqrt(r * r - s.rb * s.rb);
    return {r, roll, roll / s.rb - std::acos(s.rb / r)};
}

// The flank's angle from the space's centre line at radius r (r within root and tip).
double flankAngle(const Section& s, const AtRadius& at) {
    return at.r > s.lowRadius ? s.halfSpace + at.inv : (at.r >= s.rb ? s.lowAngle : s.halfSpace);
}

// The distance of the point p from the right flank's fillet, and whether p lies on the tooth's
// side of it (the right-hand side going up from the root). Where the nearest point is a corner the
// side is that of the segment whose line lies farthest from p, which is the side of the corner.
struct FromFillet {
    double d;
    bool solid;
};
// How much a squared distance may lie below its distance squared from hypot and still be taken as
// farther than a found distance (relative): a segment or run this much farther is passed without
// its distance being taken, which could not have been the nearest.
constexpr double kFartherSquared = 1e-9;

// A point farther from the whole fillet than `beyond` is given the distance ∞ (and no side): a
// caller that takes the least of it and a distance of `beyond` takes the same.
FromFillet fromFillet(const Section& s, Point p, double beyond = std::numeric_limits<double>::infinity()) {
    FromFillet best{std::numeric_limits<double>::infinity(), false};
    double bestAcross = -1.0;
    // a squared distance beyond this lies farther than the nearest found (rounding apart), and a
    // segment whose start lies farther than its length beyond `beyondD` does too
    double beyond2 = beyond * beyond * (1.0 + kFartherSquared);
    double beyondD = std::sqrt(beyond2);
    const auto segment = [&](size_t i) __attribute__((always_inline)) {
        const Point a = s.fillet[i];
        const Section::Segment& g = s.filletSegments[i];
        const double gx = p.x - a.x, gy = p.y - a.y, reach = beyondD + g.root;
        if (gx * gx + gy * gy > reach * reach * (1.0 + kFartherSquared)) return;
        const double dx = g.dx, dy = g.dy, len2 = g.len2;
        if (!(len2 > 0.0)) return;
        const double f = (gx * dx + gy * dy) / len2;
        const Point b = s.fillet[i + 1];
        const Point foot = f <= 0.0 ? a : (f >= 1.0 ? b : Point{a.x + f * dx, a.y + f * dy});
        const double ex = p.x - foot.x, ey = p.y - foot.y;
        if (ex * ex + ey * ey > beyond2) return;
        const double d = distance(p, foot);
        const double cross = dx * gy - dy * gx;
        const double across = std::fabs(cross) / g.root;
        if (d < best.d || (d == best.d && across > bestAcross)) {
            best = {d, cross < 0.0};
            bestAcross = across;
            beyond2 = d * d * (1.0 + kFartherSquared);
            beyondD = std::sqrt(beyond2);
        }
    };
    // the runs by their boxes: the nearest box's first, then every run whose box lies no further off
    // than the nearest segment found, by squared distance (one beyond it by more than rounding holds
    // no segment within it)
    const auto boxGap2 = [&](const Section::Box& b) {
        const double gx = std::max({b.x0 - p.x, 0.0, p.x - b.x1}), gy = std::max({b.y0 - p.y, 0.0, p.y - b.y1});
        return gx * gx + gy * gy;
    };
    const auto run = [&](size_t k) {
        const size_t first = k * kFilletRun, last = std::min(first + kFilletRun, s.fillet.size() - 1);
        for (size_t i = first; i < last; ++i) segment(i);
    };
    const size_t boxes = s.filletBoxes.size();
    if (boxes == 0 || boxGap2(s.filletBox) > beyond2) return best;
    // each box's squared distance taken once (a fillet of kMostFilletBoxes runs or fewer)
    constexpr size_t kMostFilletBoxes = 32;
    std::array<double, kMostFilletBoxes> gaps2;  // (each written before it is read)
    const bool kept = boxes <= kMostFilletBoxes;
    const auto gap2At = [&](size_t k) { return kept ? gaps2[k] : boxGap2(s.filletBoxes[k]); };
    double least2 = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < boxes; ++k) {
        const double g2 = boxGap2(s.filletBoxes[k]);
        if (kept) gaps2[k] = g2;
        least2 = std::min(least2, g2);
    }
    if (least2 > beyond2) return best;
    // (the first box of the least squared distance: which box comes first sets no result)
    size_t nearest = 0;
    while (nearest + 1 < boxes && gap2At(nearest) != least2) ++nearest;
    // the segments beside the nearest box's vertex nearest the point first: from that bound most of
    // the others are passed over without their distance taken (the nearest found is the same in any
    // order)
    {
        const size_t first = nearest * kFilletRun, last = std::min(first + kFilletRun, s.fillet.size() - 1);
        size_t vertex = first;
        double vertex2 = std::numeric_limits<double>::infinity();
        for (size_t i = first; i <= last; ++i) {
            const double gx = p.x - s.fillet[i].x, gy = p.y - s.fillet[i].y;
            const double g2 = gx * gx + gy * gy;
            if (g2 < vertex2) {
                vertex2 = g2;
                vertex = i;
            }
        }
        if (vertex > 0) segment(vertex - 1);
        if (vertex + 1 < s.fillet.size()) segment(vertex);
    }
    run(nearest);
    for (size_t k = 0; k < boxes; ++k)
        if (k != nearest && !(gap2At(k) > beyond2)) run(k);
    return best;
}

// The distance of the point from q, or ∞ where its squared distance lies beyond `than` squared by
// more than rounding: hypot would give more than `than`, so that the least of the two is the same
// (taken only where the squares are normal numbers).
double distanceWithin(Point p, Point q, double than) {
    const double dx = p.x - q.x, dy = p.y - q.y;
    constexpr double kTiny = 1e-100, kHuge = 1e100;
    if (than > kTiny && than < kHuge && dx * dx + dy * dy > than * than * (1.0 + kFartherSquared))
        return std::numeric_limits<double>::infinity();
    return std::hypot(dx, dy);
}

// The distances of the point p (at radius and angle phi from the space's centre line) from the
// space's right flank: the involute from its start to the tip corner, below it the fillet where the
// gear has one, else below the base circle the radial line down to the root circle.
struct FromFlank {
    double involute, fillet;
    bool filletSolid;  // the side of the fillet the point lies on, where its distance is its own
};
// The fillet's distance is its own where it lies within `filletBeyond` (and within the involute's
// where `filletWithFlank`), else ∞: what the caller's least of them takes is the same. A finite
// distance is the fillet's own, with its side. Where the caller took the point's whole fillet
// distance already (`taken`), that one is handed back: beyond those bounds it is passed over all
// the same.
FromFlank fromFlank(const Section& s, const AtRadius& at, Point p, double phi, double filletBeyond,
                    bool filletWithFlank, const FromFillet* taken = nullptr) {
    // the distance along the point's tangent to the base circle, where its foot lies on the
    // involute (the involutes are parallel, rb·Δangle apart): a corner farther than it is not taken
    double along = std::numeric_limits<double>::infinity();
    if (at.r > s.rb) {
        const double a = s.rb * (s.halfSpace + at.inv - phi);
        const double foot = at.roll - a;
        if (foot >= s.rollLow && foot <= s.rollHigh) along = std::fabs(a);
    }
    // the nearer of the tip corner and the involute's low end (the farther by its squared distance
    // beyond rounding is not taken)
    const double tx = p.x - s.tipCorner.x, ty = p.y - s.tipCorner.y, lx = p.x - s.lowEnd.x, ly = p.y - s.lowEnd.y;
    const double tip2 = tx * tx + ty * ty, low2 = lx * lx + ly * ly;
    double best = tip2 > low2 * (1.0 + kFartherSquared) ? distanceWithin(p, s.lowEnd, along)
                  : low2 > tip2 * (1.0 + kFartherSquared)
                      ? distanceWithin(p, s.tipCorner, along)
                      : std::min(distanceWithin(p, s.tipCorner, along), distanceWithin(p, s.lowEnd, along));
    if (along != std::numeric_limits<double>::infinity()) best = std::min(best, along);
    if (!s.fillet.empty()) {
        const FromFillet f =
            taken ? *taken : fromFillet(s, p, filletWithFlank ? std::min(best, filletBeyond) : filletBeyond);
        return {best, f.d, f.solid};
    }
    if (s.rf < s.rb) {
        // the point turned back by the radial line's angle
        const double t = p.y * s.cosHalf + p.x * s.sinHalf, n = p.x * s.cosHalf - p.y * s.sinHalf;
        if (t >= s.rf && t <= s.rb) best = std::min(best, std::fabs(n));
        best = std::min(best, distanceWithin(p, s.rootFoot, best));
    }
    return {best, std::numeric_limits<double>::infinity(), false};
}

// The transverse distances of a point of the face's section, by feature, and whether it lies
// inside the teeth's outline.
struct Transverse {
    FeatureReach d;  // distances (kNoReach for none: taken as infinitely far)
    bool inside;
};

// The point is folded into the tooth space nearest it (space 0 is the machined one) and judged
// against that space's flanks, root and the half tips beside it, and against the flank across the
// tooth on its side (the other side of that tooth). A flank's class: the machined space's right
// flank is the machined flank, its left the opposite flank, every other flank the other teeth's; the
// machined space's fillets on both sides belong to the machined flank, every other fillet to its
// flank's class; the machined tooth's tip from its corner to its middle belongs to the machined
// flank (the corner the chamfer rounds), every other tip to the tip.
// A point of the section by its radius and its angle from the space's centre line (towards +X).
struct Polar {
    double r, theta;
};
Polar polarOf(double x, double y) { return {std::hypot(x, y), std::atan2(x, y)}; }

// `atR` is what the point's radius takes (atRadius), for the many points of one radius.
Transverse transverse(const Section& s, Polar point, const AtRadius& atR) {
    Transverse t{};
    t.d.fill(std::numeric_limits<double>::infinity());
    const auto put = [&](Feature f, double d) { at(t.d, f) = std::min(at(t.d, f), d); };
    const double r = point.r;
    const double theta = point.theta;
    const double k = std::nearbyint(theta / s.pitch);
    const double phi = theta - k * s.pitch;  // within half a pitch of the space's centre line
    const bool rightSide = phi >= 0.0;
    // the flank of space j on its right (true) or left side
    const auto flankClass = [&](double j, bool right) {
        if (j == 0.0) return right ? Feature::MachinedFlank : Feature::OppositeFlank;
        return Feature::OtherTeeth;
    };
    const auto filletClass = [](double j) { return j == 0.0 ? Feature::MachinedFlank : Feature::OtherTeeth; };
    const AtRadius& at = atR;
    const Point p = polar(r, phi), mirrored{-p.x, p.y};
    // below the fillet's top the side of the point's own fillet (the one on its side of the space's
    // centre line) tells whether it lies inside; its distance is that flank's fillet distance too
    const Point ownSide{std::fabs(p.x), p.y};
    std::optional<FromFillet> ownFillet;
    if (s.fillet.empty()) {
        t.inside = r <= s.rf || (r <= s.ra && std::fabs(phi) > flankAngle(s, at));
    } else if (r <= s.filletTop) {
        ownFillet = fromFillet(s, ownSide);
        t.inside = ownFillet->solid;
    } else {
        t.inside = r <= s.ra && std::fabs(phi) > flankAngle(s, at);
    }
    // a flank's fillet is taken only where it may come nearer than its class already is
    const auto putFlank = [&](double j, bool right, Point q, double phiQ) {
        const Feature flank = flankClass(j, right), fillet = filletClass(j);
        const bool own = j == 0.0 && ownFillet && q.x == ownSide.x && q.y == ownSide.y;
        const FromFlank d =
            fromFlank(s, at, q, phiQ, t.d[static_cast<int32_t>(fillet)], flank == fillet, own ? &*ownFillet : nullptr);
        put(flank, d.involute);
        put(fillet, d.fillet);
    };
    putFlank(k, true, p, phi);
    putFlank(k, false, mirrored, -phi);
    // across the tooth on the point's side: the next space's flank facing it (the point turned by
    // a pitch into that space, and mirrored for its left flank)
    const double next = rightSide ? k + 1.0 : k - 1.0;
    const double phiNext = rightSide ? phi - s.pitch : phi + s.pitch;
    const double turn = rightSide ? -1.0 : 1.0;
    const Point q{p.x * s.cosPitch + turn * p.y * s.sinPitch, p.y * s.cosPitch - turn * p.x * s.sinPitch};
    if (rightSide)
        putFlank(next, false, Point{-q.x, q.y}, -phiNext);
    else
        putFlank(next, true, q, phiNext);
    put(k == 0.0 ? Feature::MachinedFlank : Feature::Tip, fromArc(r, phi, s.ra, s.tipAngle, s.pitch / 2.0));
    put(Feature::Tip, fromArc(r, -phi, s.ra, s.tipAngle, s.pitch / 2.0));
    if (s.fillet.empty()) {
        const double rootAngle = s.rf < s.rb ? s.halfSpace : s.lowAngle;
        put(Feature::Root, fromArc(r, phi, s.rf, -rootAngle, rootAngle));
    }
    return t;
}

constexpr Feature kTransverse[] = {Feature::MachinedFlank, Feature::OppositeFlank, Feature::OtherTeeth, Feature::Tip,
                                   Feature::Root};

// The point of the gear's frame in the face's section: mirrored for a left flank, turned back by
// `twist` (radians per mm) of its depth (within the gear's length).
Point intoFaceSection(const GearSolid& g, double x, double y, double z, double twist) {
    if (g.leftFlank) {
        x = -x;
        twist = -twist;
    }
    const double depth = std::clamp(-z, 0.0, g.width);
    const double a = -twist * depth;
    if (a == 0.0) return {x, y};
    const double c = std::cos(a), sn = std::sin(a);
    return {x * c - y * sn, x * sn + y * c};
}

// A point of the gear's frame mirrored for a left flank (with the twist), by radius and angle: in
// the face's section of a depth (within the gear's length) it lies turned back by the twist of that
// depth, its angle less the turn.
struct Mirrored {
    Polar q;
    double twist;
};
Mirrored mirrored(const GearSolid& g, double x, double y) {
    return g.leftFlank ? Mirrored{polarOf(-x, y), -g.twistPerDepth} : Mirrored{polarOf(x, y), g.twistPerDepth};
}
Polar inFaceSection(const GearSolid& g, const Mirrored& m, double z) {
    const double a = -m.twist * std::clamp(-z, 0.0, g.width);
    return a == 0.0 ? m.q : Polar{m.q.r, m.q.theta - a};
}

// The transverse feature nearest a point of the section, and its distance.
std::pair<Feature, double> nearestTransverse(const Transverse& t) {
    Feature nearest = Feature::MachinedFlank;
    double least = std::numeric_limits<double>::infinity();
    for (Feature f : kTransverse)
        if (at(t.d, f) < least) {
            least = at(t.d, f);
            nearest = f;
        }
    return {nearest, least};
}

// The reach of one ball whose centre at the height z lies at `q` of the section at its centre (or
// at the face it lies beyond), folded into `into`: beyond the back face every touch is put on the
// back face.
void ballReachAtCentre(const GearSolid& g, const Section& s, Polar q, const AtRadius& atR, double z, double rho,
                       FeatureReach& into) {
    const Transverse t = transverse(s, q, atR);
    const bool belowBack = z < -g.width;
    const double e = z > 0.0 ? z : (belowBack ? -g.width - z : 0.0);  // beyond the gear's length
    const bool reachesLength = e < rho;
    const double section = reachesLength ? std::sqrt(rho * rho - e * e) : 0.0;
    const auto through = [&](double d) { return reachesLength ? section - d : rho - std::hypot(d, e); };
    const auto put = [&](Feature f, double v) { at(into, f) = std::max(at(into, f), v); };

    const auto [nearest, least] = nearestTransverse(t);
    if (!t.inside) {
        for (Feature f : kTransverse) {
            if (std::isinf(at(t.d, f))) continue;
            put(belowBack ? Feature::BackFace : f, through(at(t.d, f)));
        }
        return;
    }
    for (Feature f : kTransverse) {
        if (std::isinf(at(t.d, f))) continue;
        if (f == nearest)
            put(belowBack ? Feature::BackFace : f, reachesLength ? section + least : rho - e);
        else
            put(belowBack ? Feature::BackFace : f, through(at(t.d, f)));
    }
    if (nearest != Feature::MachinedFlank) put(Feature::FrontFace, rho - z);
    if (!std::isinf(g.width)) put(Feature::BackFace, rho - std::fabs(z + g.width));
}

// The reach into the transverse features of the ball's slice at the height zs within the gear's
// length: the disc of that radius in the section turned by the twist of its depth.
void sliceReach(const Section& s, Polar q, const AtRadius& atR, double radius, bool machinedFlank, FeatureReach& into) {
    const Transverse t = transverse(s, q, atR);
    const auto [nearest, least] = nearestTransverse(t);
    for (Feature f : kTransverse) {
        const double d = at(t.d, f);
        if (std::isinf(d) || (!machinedFlank && f == Feature::MachinedFlank)) continue;
        at(into, f) = std::max(at(into, f), t.inside && f == nearest ? radius + least : radius - d);
    }
}

// The reach of one ball: by its centre's section, turned by the helix to the centre's height (the
// depth a path sets, in the transverse section through the ball's centre), and on a helical gear,
// for a centre beyond a face, by each of its slices within the gear's length, whose sections turn
// under it (the machined flank's too, unless GearSolid::machinedFlankByCentre).
void ballReach(const GearSolid& g, const Section& s, double x, double y, double z, double rho, FeatureReach& into) {
    const Mirrored m = mirrored(g, x, y);
    // (the slices' points turn about the axis: one radius for them all)
    const AtRadius atR = atRadius(s, m.q.r);
    ballReachAtCentre(g, s, inFaceSection(g, m, z), atR, z, rho, into);
    if (g.twistPerDepth == 0.0 || (z <= 0.0 && z >= -g.width)) return;
    const double low = std::max(z - rho, -g.width), high = std::min(z + rho, 0.0);
    if (!(high > low)) return;
    const double turnSpan = (high - low) * m.q.r * std::fabs(g.twistPerDepth);
    const int32_t n = static_cast<int32_t>(std::clamp(std::ceil(turnSpan / kMoveTolerance), 1.0, double{kMostSlices}));
    for (int32_t j = 0; j <= n; ++j) {
        const double zs = low + (high - low) * j / n;
        sliceReach(s, inFaceSection(g, m, zs), atR, std::sqrt(std::max(0.0, rho * rho - (zs - z) * (zs - z))),
                   !g.machinedFlankByCentre, into);
    }
}

constexpr int32_t kMachined = static_cast<int32_t>(Feature::MachinedFlank);

// The allowance of a feature at the share f of a move.
double allowed(const Allowance& a, int32_t i, double f) { return a.atStart[i] + f * (a.atEnd[i] - a.atStart[i]); }

}  // namespace

std::array<double, 2> faceSectionPoint(const GearSolid& gear, double x, double y, double z) {
    const Point p = intoFaceSection(gear, x, y, z, gear.twistPerDepth);
    return {p.x, p.y};
}

double twistPerDepth(double lead, bool rightHand) {
    if (lead == 0.0) return 0.0;
    const double turn = 2.0 * kPi / lead;
    return rightHand ? -turn : turn;
}

double helixTurnDegrees(double twist, double z) { return twist == 0.0 || !(z < 0.0) ? 0.0 : twist * -z * 180.0 / kPi; }

Tool ballTool(double radius) { return Tool{Ball{0.0, 0.0, 0.0, radius}}; }

Tool revolvedTool(const std::vector<std::pair<double, double>>& profile, const std::array<double, 3>& apex,
                  const std::array<double, 3>& axis, double spacing, double below) {
    Tool tool;
    if (profile.size() < 2 || !(spacing > 0.0)) return tool;
    // no inscribed ball is wider than the profile at its height (rounding apart)
    double widest = 0.0;
    for (const auto& [h, r] : profile) widest = std::max(widest, std::fabs(r));
    const double above = below + widest * (1.0 + 1e-9) + 1e-12;
    const double low = profile.front().first, high = profile.back().first;
    // the radius of the ball centred on the axis at height h that touches the profile: the least
    // distance from each segment's nearest point (hypot taken only of those within rounding of the
    // least square; each segment's nearest point taken once a height)
    std::vector<std::pair<double, double>> feet(profile.size() - 1);
    const auto inscribed = [&](double h) {
        for (size_t i = 0; i + 1 < profile.size(); ++i) {
            const auto [h0, r0] = profile[i];
            const auto [h1, r1] = profile[i + 1];
            const double dh = h1 - h0, dr = r1 - r0;
            const double len2 = dh * dh + dr * dr;
            double f = len2 > 0.0 ? ((h - h0) * dh + (0.0 - r0) * dr) / len2 : 0.0;
            f = std::clamp(f, 0.0, 1.0);
            feet[i] = {h0 + f * dh - h, r0 + f * dr};
        }
        return extremeRadius(
            feet.size(), [&feet](size_t i) { return feet[i]; }, false);
    };
    // nor wider than the profile at its own height (the distance to the profile's point there): the
    // widest of the segments that span the height, raised past its rounding; a ball whose centre
    // stands that far above `below` is left out as well
    size_t spanning = 0;
    const auto widthAt = [&](double h) {
        while (spanning + 2 < profile.size() && profile[spanning + 1].first < h) ++spanning;
        double most = 0.0;
        for (size_t i = spanning; i + 1 < profile.size() && profile[i].first <= h; ++i) {
            const auto [h0, r0] = profile[i];
            const auto [h1, r1] = profile[i + 1];
            const double r = h1 > h0 ? r0 + (r1 - r0) * std::clamp((h - h0) / (h1 - h0), 0.0, 1.0)
                                     : std::max(std::fabs(r0), std::fabs(r1));
            most = std::max(most, std::fabs(r));
        }
        return most * (1.0 + 1e-9) + 1e-12;
    };
    const int32_t count = static_cast<int32_t>(std::clamp(std::ceil((high - low) / spacing), 1.0, 10000.0));
    for (int32_t i = 0; i <= count; ++i) {
        const double h = low + (high - low) * i / count;
        const double z = apex[2] + h * axis[2];
        if (z >= above || z - widthAt(h) >= below) continue;
        tool.push_back({apex[0] + h * axis[0], apex[1] + h * axis[1], z, inscribed(h)});
    }
    return tool;
}

double signedDistance(const GearSolid& gear, double x, double y, double z, Feature* nearest) {
    const Section s = sectionOf(gear);
    const Point p = intoFaceSection(gear, x, y, z, gear.twistPerDepth);
    const Polar q = polarOf(p.x, p.y);
    const Transverse t = transverse(s, q, atRadius(s, q.r));
    auto [best, least] = nearestTransverse(t);
    const double above = z, below = -gear.width - z;  // beyond the front and the back face
    double d = 0.0;
    if (t.inside) {
        d = -least;
        if (above > d) {
            d = above;
            best = Feature::FrontFace;
        }
        if (below > d) {
            d = below;
            best = Feature::BackFace;
        }
    } else {
        const double e = std::max({0.0, above, below});
        d = std::hypot(least, e);
    }
    if (nearest) *nearest = best;
    return d;
}

namespace {
FeatureReach reachAt(const GearSolid& gear, const Section& s, std::span<const Ball> tool, const MachinePosition& at) {
    FeatureReach r;
    r.fill(kNoReach);
    const double gamma = at.c * kPi / 180.0;
    const double c = std::cos(gamma), sn = std::sin(gamma);
    for (const Ball& b : tool) {
        const double mx = at.x + b.x, my = at.y + b.y;
        ballReach(gear, s, mx * c - my * sn, mx * sn + my * c, at.z + b.z, b.radius, r);
    }
    return r;
}

}  // namespace

FeatureReach reachAt(const GearSolid& gear, const Tool& tool, const MachinePosition& at) {
    return reachAt(gear, sectionOf(gear), tool, at);
}

FeatureReach reachOfBalls(const GearSolid& gear, std::span<const Ball> balls, const MachinePosition& at) {
    return reachAt(gear, sectionOf(gear), balls, at);
}

Allowance untouched() {
    Allowance a;
    a.atStart.fill(kUntouchedAllowance);
    a.atEnd.fill(kUntouchedAllowance);
    return a;
}

Allowance machining(double depthAtStart, double depthAtEnd) {
    Allowance a = untouched();
    at(a.atStart, Feature::MachinedFlank) = depthAtStart + kChamferTolerance;
    at(a.atEnd, Feature::MachinedFlank) = depthAtEnd + kChamferTolerance;
    return a;
}

Allowance measuring() {
    Allowance a;
    a.atStart.fill(0.0);
    a.atEnd.fill(0.0);
    return a;
}

namespace {

// How far a computed distance may lie from the bound that takes it (mm per mm of radius).
constexpr double kBoundSlack = 1e-9;

// Whether a ball of radius `rho` at the table's point reaches the machined flank no farther than
// allowed (`allowed0` at p0 .. `allowed1` at p1, linear) anywhere on the stretch of a move between
// p0 and p1, bounded by the involute's curvature: where the ball stays within the radii at which
// the flank is the involute alone (above its low end, below the tip circle) and the point within
// the machined space's fold on the flank's side, the machined flank's reach is ρ less the point's distance from the
// involute along the base circle's tangent, rb·(half space + inv − φ). On the stretch the table's
// X and Y run straight, and C (and the helix's turn) add to φ in proportion: that distance departs
// from the straight line between its ends by at most |ΔXY|²·κ / 8, κ the involutes' largest
// curvature there (1 / the roll length at the least radius). False where this does not show it. A
// left flank is the right one of the mirror image: the stretch mirrored (C and X negated), the
// helix's turn negated.
bool flankHoldsOver(const GearSolid& g, const Section& s, double rho, const MachinePosition& q0,
                    const MachinePosition& q1, double allowed0, double allowed1) {
    const double mirror = g.leftFlank ? -1.0 : 1.0;
    const MachinePosition p0{mirror * q0.c, mirror * q0.x, q0.y, q0.z}, p1{mirror * q1.c, mirror * q1.x, q1.y, q1.z};
    const double twist = mirror * g.twistPerDepth;
    const bool withinLength = p0.z <= 0.0 && p1.z <= 0.0 && p0.z >= -g.width && p1.z >= -g.width;
    if (!withinLength && (twist != 0.0 || p0.z < -g.width || p1.z < -g.width)) return false;
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    const double run2 = dx * dx + dy * dy;
    const double r0 = std::hypot(p0.x, p0.y), r1 = std::hypot(p1.x, p1.y);
    double rMin = std::min(r0, r1);
    if (run2 > 0.0) {
        const double t = -(p0.x * dx + p0.y * dy) / run2;
        if (t > 0.0 && t < 1.0) rMin = std::hypot(p0.x + t * dx, p0.y + t * dy);
    }
    const double rMax = std::max(r0, r1);
    const double slack = kBoundSlack * (1.0 + rMax);
    if (!(rMin - rho > std::max({s.lowRadius, s.rb, s.filletTop}) + slack && rMax + rho < s.ra - slack)) return false;
    // the polar angle from the space's centre line (towards +X): the table's point's, less the turn
    // of C and of the helix, each in proportion along the stretch
    const auto turnOf = [&](const MachinePosition& p) {
        const double depth = withinLength ? -p.z : 0.0;
        return p.c * kPi / 180.0 - twist * depth;
    };
    const double psi0 = std::atan2(p0.x, p0.y);
    const double sweep = std::atan2(p1.x * p0.y - p0.x * p1.y, p1.x * p0.x + p1.y * p0.y);
    const double phi0 = std::remainder(psi0 - turnOf(p0), 2.0 * kPi);
    const double turned = turnOf(p1) - turnOf(p0);
    const double phiLow = phi0 + std::min(0.0, sweep) - std::max(0.0, turned);
    const double phiHigh = phi0 + std::max(0.0, sweep) - std::min(0.0, turned);
    // (on the space's right of its centre line, where the point is inside no tooth while it lies
    // before the flank)
    if (!(phiLow > slack && phiHigh < s.pitch / 2.0 - slack)) return false;
    const double phi1 = phi0 + sweep - turned;
    const auto along = [&](double r, double phi) {
        const AtRadius at = atRadius(s, r);
        return s.rb * (s.halfSpace + at.inv - phi);
    };
    const double a0 = along(r0, phi0), a1 = along(r1, phi1);
    const double sag = run2 / std::sqrt(rMin * rMin - s.rb * s.rb) / 8.0;
    const double margin = std::min(allowed0 - (rho - a0), allowed1 - (rho - a1));
    return std::min(a0, a1) - sag > slack && margin - sag > slack;
}

// The deepest reach of a position's features but the machined flank (whose own reach is left out,
// as where the chamfer ends it is the machined flank's alone): the most that a feature the position
// does not see (kNoReach) may be reached there.
double deepestButMachined(const FeatureReach& r) {
    double most = kNoReach;
    for (int32_t j = 0; j < kFeatureCount; ++j)
        if (j != kMachined) most = std::max(most, r[j]);
    return most;
}

// The same position, bit for bit (a zero of either sign apart).
bool samePosition(const MachinePosition& a, const MachinePosition& b) {
    const auto same = [](double u, double v) { return u == v && std::signbit(u) == std::signbit(v); };
    return same(a.c, b.c) && same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}

// √(x² + y²) raised past the roundings of the squares, their sum and the root: never below what
// std::hypot gives, for a bound that needs no more (std::hypot itself where a square may leave the
// range of normal numbers).
double hypotAbove(double x, double y) {
    const double s = x * x + y * y;
    if (!(s > 1e-280 && s < 1e280)) return std::hypot(x, y);
    return std::sqrt(s) * (1.0 + 0x1p-50);
}

// How far the bound a span is cleared by may lie from its value in exact arithmetic, per mm of the
// bound and of the travel (its sums' roundings, which lie within a few units of the last place of
// both): a span cleared first by a speed no less than its own is cleared by this much more.
constexpr double kBoundRounding = 1e-9;

// reachAlong on the gear's section taken once; the reach at a position the move takes is taken from
// `known` where it was taken at that very position, and the reach at the move's end is handed back
// (`atEndOut`).
MoveReach alongWith(const GearSolid& gear, const Section& section, const Tool& tool, const MachinePosition& from,
                    const MachinePosition& to, const Allowance& allowance, const ReachAtPosition* known,
                    ReachAtPosition* atEndOut, bool byCurvature, bool untilExcess) {
    // the radius of the tool where it is one ball at the table's point: its machined flank bounded
    // by the involute's curvature where asked
    std::optional<double> curved;
    // (the start's radius as the move before took it at its end, where that was this very position)
    const bool knownRadius = known && !std::isnan(known->radius) && samePosition(known->at, from);
    const double r0 = knownRadius ? known->radius : std::hypot(from.x, from.y), r1 = std::hypot(to.x, to.y);
    if (byCurvature && tool.size() == 1 && tool[0].x == 0.0 && tool[0].y == 0.0 && tool[0].z == 0.0) {
        // (only a move whose ends both lie where the flank is the involute alone has a stretch that may)
        const double rho = tool[0].radius;
        if (std::min(r0, r1) - rho > std::max(section.lowRadius, section.rb) && std::max(r0, r1) + rho < section.ra)
            curved = rho;
    }
    MoveReach m{};
    m.deepest.fill(kNoReach);
    m.at.fill(0.0);
    const auto positionAt = [&](double f) {
        return MachinePosition{from.c + f * (to.c - from.c), from.x + f * (to.x - from.x), from.y + f * (to.y - from.y),
                               from.z + f * (to.z - from.z)};
    };
    const auto take = [&](double f, const MachinePosition& at, const ReachAtPosition* taken) {
        const FeatureReach r = taken && samePosition(taken->at, at) ? taken->reach : reachAt(gear, section, tool, at);
        ++m.positions;
        for (int32_t i = 0; i < kFeatureCount; ++i) {
            if (r[i] > m.deepest[i]) {
                m.deepest[i] = r[i];
                m.at[i] = f;
            }
            const double over = r[i] - allowed(allowance, i, f);
            if (over > m.excess) {
                m.excess = over;
                m.worst = static_cast<Feature>(i);
                m.worstAt = f;
            }
        }
        return r;
    };

    // how far a tool point moves in the face's section over the whole move, at most: its own travel
    // and the arc of the turn at its largest radius. Within the gear's length the turn is C's and the
    // helix's over the travel in Z together, both linear along the move (a path that turns its C with
    // the helix stays on its section); beyond a face, where the section stops turning, each apart.
    double reachRadius = 0.0, offsetRadius = 0.0;
    double ballsLow = 0.0, ballsHigh = 0.0;  // the balls' centres' heights from the table's point
    for (const Ball& b : tool) {
        offsetRadius = std::max(offsetRadius, b.x == 0.0 && b.y == 0.0 ? 0.0 : std::hypot(b.x, b.y));
        ballsLow = std::min(ballsLow, b.z);
        ballsHigh = std::max(ballsHigh, b.z);
    }
    reachRadius = std::max(r0, r1) + offsetRadius;
    const double dz = std::fabs(to.z - from.z);
    // (every ball's centre within the length at both ends: each judged by its centre's section)
    const bool withinLength =
        std::max(from.z, to.z) + ballsHigh <= 0.0 && std::min(from.z, to.z) + ballsLow >= -gear.width;
    const double omega = (to.c - from.c) * kPi / 180.0 + (withinLength ? gear.twistPerDepth * (to.z - from.z) : 0.0);
    const double helix = withinLength ? 0.0 : dz * std::fabs(gear.twistPerDepth) * reachRadius;
    const double length = std::sqrt((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y) + dz * dz) +
                          std::fabs(omega) * reachRadius + helix;

    // Tighter over a span from f0 to f1, where the travel and the turn cancel: a table point q moves
    // in the face's section at |v + ω × q| with q = q(f0) + (f − f0) v, so at most |v + ω × q(f0)| +
    // |ω| |v| (f1 − f0), and |ω| more per unit of a ball's offset; Z and the helix's turn as above.
    const double vx = to.x - from.x, vy = to.y - from.y;
    std::optional<double> v;  // taken where a span is first bounded exactly
    const auto spanSpeed = [&](double f0, double f1) {
        if (!v) v = std::hypot(vx, vy);
        const double qx = from.x + f0 * vx, qy = from.y + f0 * vy;
        return std::hypot(vx - omega * qy, vy + omega * qx) + std::fabs(omega) * (offsetRadius + *v * (f1 - f0)) + dz +
               helix;
    };
    // the same no lower, from square roots in place of std::hypot
    const double vAbove = hypotAbove(vx, vy);
    const auto spanSpeedAbove = [&](double f0, double f1) {
        const double qx = from.x + f0 * vx, qy = from.y + f0 * vy;
        return hypotAbove(vx - omega * qy, vy + omega * qx) + std::fabs(omega) * (offsetRadius + vAbove * (f1 - f0)) +
               dz + helix;
    };
    struct Span {
        double f0, f1;
        FeatureReach r0, r1;
    };
    // depth-first halving: each span is halved at most log2(length / tolerance) times, and the
    // positions taken are bounded; the stack holds one span per level
    constexpr int32_t kMostLevels = 64;
    Span stack[kMostLevels + 1];
    int32_t top = 0;
    const MachinePosition start = positionAt(0.0), end = positionAt(1.0);
    const ReachAtPosition atStart{start, take(0.0, start, known)};
    const ReachAtPosition atEnd{end, take(1.0, end, &atStart),
                                samePosition(end, to) ? r1 : std::numeric_limits<double>::quiet_NaN()};
    if (atEndOut) *atEndOut = atEnd;
    stack[top++] = Span{0.0, 1.0, atStart.reach, atEnd.reach};
    // (a search's judgement ends at the first position that exceeds its allowance)
    const auto exceeded = [&] { return untilExcess && m.excess > 0.0; };
    while (top > 0 && !exceeded()) {
        const Span sp = stack[--top];
        // a feature that one end does not see may be reached there as deep as any other feature is,
        // but the machined flank (the reach it hands over where the chamfer ends is its own)
        const double unseen0 = deepestButMachined(sp.r0), unseen1 = deepestButMachined(sp.r1);
        // First by a speed no lower than the span's (the bound grows with it), with the bound's
        // roundings to spare: a span cleared so is one the span's own speed clears.
        const double lAbove = std::min(length, spanSpeedAbove(sp.f0, sp.f1)) * (sp.f1 - sp.f0);
        bool clearAbove = true;
        for (int32_t i = 0; i < kFeatureCount && clearAbove; ++i) {
            const double a = sp.r0[i] == kNoReach ? unseen0 : sp.r0[i];
            const double b = sp.r1[i] == kNoReach ? unseen1 : sp.r1[i];
            if (a == kNoReach && b == kNoReach) continue;
            const double bound = (std::max(a, b - lAbove) + std::max(b, a - lAbove) + lAbove) / 2.0;
            const double least = std::min(allowed(allowance, i, sp.f0), allowed(allowance, i, sp.f1));
            clearAbove = bound + kBoundRounding * (1.0 + std::fabs(bound) + lAbove) <= least;
        }
        if (clearAbove) continue;
        const double speed = std::min(length, spanSpeed(sp.f0, sp.f1));
        const double l = speed * (sp.f1 - sp.f0);
        bool clear = true, flankAlone = true;
        for (int32_t i = 0; i < kFeatureCount && (clear || (flankAlone && curved)); ++i) {
            const double a = sp.r0[i] == kNoReach ? unseen0 : sp.r0[i];
            const double b = sp.r1[i] == kNoReach ? unseen1 : sp.r1[i];
            if (a == kNoReach && b == kNoReach) continue;
            const double bound = (std::max(a, b - l) + std::max(b, a - l) + l) / 2.0;
            const double least = std::min(allowed(allowance, i, sp.f0), allowed(allowance, i, sp.f1));
            if (bound <= least) continue;
            clear = false;
            if (i != kMachined) flankAlone = false;
        }
        // the machined flank, where its travel bound alone fails, by the involute's curvature
        if (!clear && flankAlone && curved &&
            flankHoldsOver(gear, section, *curved, positionAt(sp.f0), positionAt(sp.f1),
                           allowed(allowance, kMachined, sp.f0), allowed(allowance, kMachined, sp.f1))) {
            ++m.curvedStretches;
            continue;
        }
        if (clear) continue;
        if (l <= 2.0 * kMoveTolerance || top + 2 > kMostLevels || m.positions >= kMostPositionsPerMove) {
            m.tolerance = std::max(m.tolerance, l / 2.0);
            continue;
        }
        const double mid = (sp.f0 + sp.f1) / 2.0;
        const FeatureReach rm = take(mid, positionAt(mid), nullptr);
        stack[top++] = Span{mid, sp.f1, rm, sp.r1};
        stack[top++] = Span{sp.f0, mid, sp.r0, rm};
    }
    return m;
}

}  // namespace

MoveReach reachAlong(const GearSolid& gear, const Tool& tool, const MachinePosition& from, const MachinePosition& to,
                     const Allowance& allowance, bool untilExcess) {
    return alongWith(gear, sectionOf(gear), tool, from, to, allowance, nullptr, nullptr, false, untilExcess);
}

struct Judge::Taken {
    GearSolid gear;
    Section section;
    Tool tool;
};

Judge::Judge(const GearSolid& gear, const Tool& tool)
    : taken_(std::make_shared<const Taken>(Taken{gear, sectionOf(gear), tool})) {}

FeatureReach Judge::at(const MachinePosition& position) const {
    return reachAt(taken_->gear, taken_->section, taken_->tool, position);
}

FeatureReach Judge::at(const MachinePosition& position, std::span<const Ball> balls) const {
    return reachAt(taken_->gear, taken_->section, balls, position);
}

MoveReach Judge::along(const MachinePosition& from, const MachinePosition& to, const Allowance& allowance,
                       const ReachAtPosition* known, ReachAtPosition* atEndOut, bool byCurvature,
                       bool untilExcess) const {
    return alongWith(taken_->gear, taken_->section, taken_->tool, from, to, allowance, known, atEndOut, byCurvature,
                     untilExcess);
}

std::optional<TableFault> judgeTable(std::span<const TableMove> moves, TableJudgement how,
                                     std::optional<size_t> first) {
    const bool search = how == TableJudgement::Search;
    const bool worstOf = how == TableJudgement::Worst;
    const auto faultOf = [&](size_t i, const ReachAtPosition* known,
                             ReachAtPosition* atEnd) -> std::optional<TableFault> {
        const TableMove& m = moves[i];
        if (m.judge == nullptr) return TableFault{i, m.part, m.row, MoveReach{}};
        MoveReach r = m.judge->along(m.from, m.to, m.allowance, known, atEnd, m.byCurvature && !worstOf, search);
        if (r.holds() && !worstOf) return std::nullopt;
        if (how == TableJudgement::Whole && r.curvedStretches > 0)
            r = m.judge->along(m.from, m.to, m.allowance, known, nullptr);
        return TableFault{i, m.part, m.row, r};
    };
    if (how == TableJudgement::Points) {
        // a position judged as a move that stands there, with the allowance of its move's end
        const auto standing = [&](size_t i, bool atEnd) -> std::optional<TableFault> {
            const TableMove& m = moves[i];
            if (m.judge == nullptr) return TableFault{i, m.part, m.row, MoveReach{}};
            const MachinePosition& p = atEnd ? m.to : m.from;
            const FeatureReach& allowed = atEnd ? m.allowance.atEnd : m.allowance.atStart;
            MoveReach r = m.judge->along(p, p, Allowance{allowed, allowed});
            if (r.holds()) return std::nullopt;
            if (atEnd) {
                r.at.fill(1.0);
                r.worstAt = 1.0;
            }
            return TableFault{i, m.part, m.row, r};
        };
        for (size_t i = 0; i < moves.size(); ++i) {
            if (std::optional<TableFault> f = standing(i, false)) return f;
            // the end, where the next move does not start from it (the table's last row)
            const bool endJudged = i + 1 < moves.size() && moves[i + 1].judge == moves[i].judge &&
                                   samePosition(moves[i + 1].from, moves[i].to) &&
                                   moves[i + 1].allowance.atStart == moves[i].allowance.atEnd;
            if (!endJudged)
                if (std::optional<TableFault> f = standing(i, true)) return f;
        }
        return std::nullopt;
    }
    if (first && *first < moves.size() && !worstOf)
        if (std::optional<TableFault> f = faultOf(*first, nullptr, nullptr)) return f;
    // the reach where the move before ended, with its judge
    ReachAtPosition last;
    const MoveJudge* lastJudge = nullptr;
    std::optional<TableFault> worst;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (first && *first == i && !worstOf) {
            lastJudge = nullptr;
            continue;
        }
        const ReachAtPosition from = last;
        const bool chained = lastJudge != nullptr && lastJudge == moves[i].judge;
        std::optional<TableFault> f = faultOf(i, chained ? &from : nullptr, &last);
        lastJudge = moves[i].judge;
        if (!worstOf) {
            if (f) return f;
            continue;
        }
        if (moves[i].judge == nullptr) return f;
        if (!worst || f->reach.excess > worst->reach.excess) worst = std::move(f);
    }
    return worst;
}

GearSolid solidOf(const GearData& gear, double tipDiameter, double rootDiameter, bool leftFlank) {
    GearSolid s;
    s.baseRadius = gear.baseDiameter() / 2.0;
    s.baseSpaceWidthAngle = gear.baseSpaceWidthAngle();
    s.teeth = gear.teeth;
    s.tipRadius = tipDiameter / 2.0;
    s.rootRadius = rootDiameter / 2.0;
    s.leftFlank = leftFlank;
    return s;
}

}  // namespace zel::geometry::reach
