// DiaApp: the arrays drawn on the charts (ball circles, tool outlines, tip sections, outline
// copies) and the coordinate table. Nothing here touches a sheet.
#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdint>
#include <string>
#include <utility>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/edge_search.hpp"
#include "core/messages.hpp"
#include "core/variant.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_x.hpp"
#include "paths/flank_chamfer/chart_points.hpp"
#include "paths/flank_chamfer/dia_app.hpp"
#include "paths/flank_chamfer/dia_app_detail.hpp"
#include "paths/flank_chamfer/dia_app_state.hpp"

namespace zel::paths::DiaApp {

namespace {

using core::VariantArray;
using Points = core::Array2D<double>;

using detail::ApproachSections;
using detail::kLastListEntry;
using detail::kMostApproachSections;

// The one-row list (999999, 999999) that stands for no section at all: the tip profile's mark
// of a section it cannot find.
Points noSections() {
    Points out(0, 0, 0, 1);
    out(0, 0) = geometry::ToolTipProfile::kNoSolution;
    out(0, 1) = geometry::ToolTipProfile::kNoSolution;
    return out;
}

// A tip with a flat, tilted so far that the flat's bottom line rises above the centres of its corner
// rounds (half its width times the sine of the tilt above the nose radius), has no section in a
// plane that crosses that line between the flank lines: such a plane draws nothing, as one that
// misses the tool. The path does not depend on it: the program is the same. Its values at one tilt.
struct FlatGap {
    bool above = false;
    double from = 0.0, to = 0.0;  // the planes (x in the section's frame) over the flat, from < x ≤ to
    bool misses(double tilt, double x) const {
        const double across = tilt < 0.0 ? -x : x;  // the section's symmetry
        return above && across > from && across <= to;
    }
};

FlatGap flatGap(const geometry::ToolTipProfile& tip, double tilt) {
    const double lean = std::fabs(tilt);
    const double width = tip.storedVirtualTipWidth();
    FlatGap gap;
    gap.above = width != 0.0 && width * std::fabs(core::checkedSin(lean * core::degreeFactor)) > 2.0 * tip.tipRadius;
    if (gap.above) {
        gap.from = tip.rotatedLeftFlankEndX(lean);
        gap.to = tip.rotatedRightFlankEndX(lean);
    }
    return gap;
}

// The sections the drawing takes at one tilt: the tool's, none over the flat's gap.
class DrawnSections {
public:
    DrawnSections(const geometry::ToolTipProfile& tip, double tilt)
        : tilt_(tilt), gap_(flatGap(tip, tilt)), sections_(tip.tiltedSections(tilt)) {}

    VariantArray at(double x) const {
        if (gap_.misses(tilt_, x)) {
            VariantArray none(0, 0, 0, 1);
            none(0, 0) = geometry::ToolTipProfile::kNoSolution;
            none(0, 1) = geometry::ToolTipProfile::kNoSolution;
            return none;
        }
        return sections_.points(x);
    }
    // at(x)'s rows, counted without building it
    int32_t rows(double x) const { return gap_.misses(tilt_, x) ? 1 : sections_.rows(x); }

private:
    double tilt_;
    FlatGap gap_;
    geometry::ToolTipProfile::TiltedSections sections_;
};

// The rows of a section curve S placed at (px, py) and turned by C (degrees), then a separator.
void placeSection(ChartPoints& buffer, const VariantArray& section, double c, double px, double py) {
    const double gamma = (c * core::PI) / 180.0;
    const double cg = core::checkedCos(gamma), sg = core::checkedSin(gamma);
    for (int64_t l = section.lower1(); l <= section.upper1(); ++l) {
        const double u = core::toDouble(section(l, section.lower2())) + px;
        const double v = core::toDouble(section(l, section.lower2() + 1)) + py;
        buffer.put(u * cg - v * sg, u * sg + v * cg);
    }
    buffer.skip();
}

// The least step (a shown number, of the typed step's sign) whose approach sections fit the
// drawing, the typed one refused: the shown numbers are searched outward from an estimate, each
// judged by counting, so that the value quoted fits and the shown number before it does not.
double leastFittingStep(const ApproachSections& sections, double typedStep) {
    const double scale = std::pow(10.0, wb::kShownDecimals);
    const double sign = typedStep < 0.0 ? -1.0 : 1.0;
    const auto stepOf = [&](int64_t k) { return sign * (static_cast<double>(k) / scale); };
    const auto fits = [&](int64_t k) { return sections.fit(stepOf(k)); };
    const double span = std::fabs(core::checked(sections.approachStartZ - sections.startZ));
    const int64_t room = kLastListEntry + 1;
    // the shown numbers k / scale: k = 1 the least there is, `kMost` a step that spans the
    // approach in one position (which always fits)
    const auto shownAbove = [&](double h) { return static_cast<int64_t>(std::ceil(std::min(h * scale, 1e15))); };
    const int64_t kMost = std::max<int64_t>(1, shownAbove(span) + 1);
    // the estimate: the counter's bound, and the list's from the rows at a trial step (rows times
    // step about constant), the trial brought down from one position until its rows are a fair
    // share of the list's room; the search corrects the estimate either way
    double estimate = 0.0;
    for (int64_t trial = kMost, tries = 0; tries < 16; ++tries) {
        const int64_t rows = sections.rows(stepOf(trial), room);
        estimate = static_cast<double>(rows) * static_cast<double>(trial) / static_cast<double>(room);
        // no section drawn at the trial: a step a sixteenth of it
        const int64_t next = rows == 0 ? trial / 16 : static_cast<int64_t>(std::ceil(4.0 * estimate));
        if (rows > room / 8 || next >= trial || next < 1) break;
        trial = next;
    }
    const int64_t k = std::clamp<int64_t>(
        std::max(shownAbove(span / kMostApproachSections), static_cast<int64_t>(std::ceil(estimate))), 1, kMost);
    // bracket: `held` fits, `refused` does not (0 stands for none below k = 1)
    int64_t held = 0, refused = 0;
    if (fits(k)) {
        held = k;
        for (int64_t d = 1; held > 1; d *= 2) {
            const int64_t below = std::max<int64_t>(1, held - d);
            if (!fits(below)) {
                refused = below;
                break;
            }
            held = below;
        }
        if (refused == 0) return stepOf(held);
    } else {
        refused = k;
        for (int64_t d = 1;; d *= 2) {
            const int64_t above = std::min(kMost, refused + d);
            if (fits(above) || above == kMost) {
                held = above;
                break;
            }
            refused = above;
        }
    }
    while (held - refused > 1) {
        const int64_t mid = refused + (held - refused) / 2;
        (fits(mid) ? held : refused) = mid;
    }
    return stepOf(held);
}

// The approach's sections do not fit the drawing (too many for its counter or its point list):
// refused by the section step that sets their number, before anything is built, asking for the
// least shown step whose sections fit (of the typed step's sign, which sets only the direction
// they are drawn in).
[[noreturn]] void refuseSectionStep(const ApproachSections& sections, double typedStep) {
    namespace chamferX = layout::chamfer_x;
    const double least = leastFittingStep(sections, typedStep);
    const wb::Domain& stated = chamferX::kApproachSectionStep.domain;
    const wb::Domain narrowed = typedStep > 0.0 ? stated.atLeastComputed(least) : stated.atMostComputed(least);
    const wb::InputReader in(wb::sheet(chamferX::kCodeName), chamferX::kSheetLabel);
    in.refuse(chamferX::kApproachSectionStep, chamferX::kApproachSectionStepColumn, narrowed,
              "では、アプローチに沿った工具断面が多すぎて図に描けません。");
}

}  // namespace

namespace detail {

double ApproachSections::quotient(double h) const {
    return core::div(std::fabs(core::checked(approachStartZ - startZ)), h);
}

int16_t ApproachSections::lastIndex(double q) const {
    return core::toInteger(q - core::intFloor(q) > 0.0 ? core::intFloor(q) : q - 1.0);
}

double ApproachSections::planeAt(int32_t i, double drawnStep) const {
    return axialValue - core::checked(approachStartZ - i * drawnStep);
}

int64_t ApproachSections::rows(double typedStep, int64_t most) const {
    const double h = std::fabs(typedStep);
    const double q = quotient(h);
    if (!(q <= kMostApproachSections)) return most + 1;  // past the counter: taken as past any room
    const int32_t last = lastIndex(q);
    // the step as the sections are drawn: its sign turned where the approach starts below the path
    const double drawn = startZ > approachStartZ ? -typedStep : typedStep;
    // the planes that can cut the tool, in the frame the section takes (its symmetry)
    const double lean = std::fabs(tilt);
    const double sign = tilt < 0.0 ? -1.0 : 1.0;
    const double low = tip.rotatedLeftmostX(lean), high = tip.rotatedRightFlankTopX(lean);
    // plane(i) = base + i · step, to the rounding of the doubles it is made of: the indices whose
    // plane lies within [low, high], with a margin of that rounding on each side
    const double base = sign * (axialValue - approachStartZ), step = sign * drawn;
    const double size =
        std::fabs(axialValue) + std::fabs(approachStartZ) + std::fabs(last * drawn) + std::fabs(low) + std::fabs(high);
    const double slack = 8.0 * std::numeric_limits<double>::epsilon() * size / h + 1.0;
    double from = (low - base) / step, to = (high - base) / step;
    if (from > to) std::swap(from, to);
    from = std::max(0.0, std::floor(from - slack));
    to = std::min(static_cast<double>(last), std::ceil(to + slack));
    int64_t total = 0;
    if (!(from <= to)) return total;
    const DrawnSections sections(tip, tilt);
    for (int32_t i = static_cast<int32_t>(from); i <= static_cast<int32_t>(to); ++i) {
        const int32_t n = sections.rows(planeAt(i, drawn));
        if (n <= 2) continue;  // nothing drawn
        total += n + 1;
        if (total > most) return total;
    }
    return total;
}

bool ApproachSections::fit(double typedStep) const { return rows(typedStep, kLastListEntry + 1) <= kLastListEntry + 1; }

}  // namespace detail

void diaAppBallCircles() {
    auto& s = state();
    const auto& path = s.diaAppPath;
    const int32_t n = s.involuteSteps;
    const int32_t m = s.approachCount;
    Points circles(0, core::toLong(38.0 * (double(n) + 1.0) - 2.0), 0, 1);
    int64_t row = 0;
    for (int64_t i = 0; i <= n; ++i) {
        const double x = path(m + i, 1);
        const double y = path(m + i, 2);
        for (int32_t j = 0; j <= 36; ++j) {
            const double theta = ((double(j) * 360.0 / 36.0) * core::PI) / 180.0;
            circles(row, 0) = core::checked(x + s.ballRadius * core::checkedCos(theta));
            circles(row, 1) = core::checked(y + s.ballRadius * core::checkedSin(theta));
            ++row;
        }
        if (row <= circles.upper1()) circles(row, 0) = circles(row, 1) = kChartBlank;
        ++row;  // blank row between two circles
    }
    s.ballCircles = std::move(circles);
}

void diaAppToolOutlines() {
    auto& s = state();
    const geometry::ToolShape& tool = detail::need(s.endMillTool);
    s.toolOutline = chartNumbers(tool.outline(30.0));
    s.tiltedToolOutline = chartNumbers(tool.tiltedOutline(30.0, 0, 0.0, s.toolAngle));
    s.projectedToolOutline = chartNumbers(tool.axialProjectedOutline(30.0, 0, s.toolAngle));
}

void diaAppToolSections(double axialValue) {
    auto& s = state();
    const geometry::ToolTipProfile& tip = detail::need(s.tipProfile);
    const auto& path = s.diaAppPath;
    const double t = s.toolAngle;
    const int32_t n = s.involuteSteps;
    const int32_t m = s.approachCount;

    const DrawnSections sections(tip, t);
    // 1.-2. sections at the involute points, drawn around the ball centre in the gear's frame
    {
        ChartPoints buffer(kLastListEntry);
        for (int64_t i = 0; i <= n; ++i) {
            const int64_t r = m + i;
            VariantArray section = sections.at(axialValue - path(r, 6));
            if (section.upper1() > 1) placeSection(buffer, section, path(r, 3), path(r, 4), path(r, 5));
        }
        s.involuteToolSections = buffer.k() > 3 ? buffer.list() : noSections();
    }

    // 3.-5. sections along the approach, from its start towards the first involute point: the
    // step refused before any is built where they would not fit the drawing
    const double typedStep = s.approachSectionStep;
    const ApproachSections approach{tip, t, axialValue, s.approachStartZ, s.startZ};
    if (!approach.fit(typedStep)) refuseSectionStep(approach, typedStep);
    ChartPoints buffer(kLastListEntry);
    if (s.startZ > s.approachStartZ) s.approachSectionStep = -s.approachSectionStep;
    const int16_t count = approach.lastIndex(approach.quotient(std::fabs(s.approachSectionStep)));
    const bool descending = s.approachStartZ > s.startZ;
    double c = 0.0, p4 = 0.0, p5 = 0.0;  // kept from the previous position when no segment holds zc
    for (int32_t i = 0; i <= count; ++i) {
        const double zc = core::checked(s.approachStartZ - i * s.approachSectionStep);
        VariantArray section = sections.at(axialValue - zc);
        if (section.upper1() <= 1) continue;
        for (int64_t j = 0; j <= int64_t(m) - 1; ++j) {
            const double z0 = path(j, 6), z1 = path(j + 1, 6);
            const double low = descending ? z1 : z0;
            const double high = descending ? z0 : z1;
            if (zc >= low && zc <= high) {
                const double f = core::div(zc - z0, z1 - z0);
                c = core::checked(path(j, 3) + f * (path(j + 1, 3) - path(j, 3)));
                p4 = core::checked(path(j, 4) + f * (path(j + 1, 4) - path(j, 4)));
                p5 = core::checked(path(j, 5) + f * (path(j + 1, 5) - path(j, 5)));
                break;
            }
        }
        placeSection(buffer, section, c, p4, p5);
    }
    s.approachToolSections = buffer.k() > 3 ? buffer.list() : noSections();
}

void diaAppTableAndOutlines() {
    auto& s = state();
    diaAppToolOutlines();
    const auto& path = s.diaAppPath;
    const Points& outline = s.projectedToolOutline;
    const int32_t u = outline.upper1();
    const int32_t n = s.involuteSteps;
    const int32_t m = s.approachCount;

    core::Array2D<double> table(0, n + m, 0, 3);
    // One copy of the projected outline at each turned ball centre.
    auto copies = [&](int64_t first, int64_t last) {
        ChartPoints buffer(kLastListEntry);
        for (int64_t i = first; i <= last; ++i) {
            for (int32_t c = 0; c <= 3; ++c) table(i, c) = path(i, c + 3);
            for (int32_t j = 1; j <= u; ++j) buffer.put(table(i, 1) + outline(j, 1), table(i, 2) + outline(j, 2));
            buffer.skip();
        }
        return buffer.list();
    };
    Points approach = copies(0, int64_t(m) - 1);
    Points involute = copies(m, int64_t(m) + n);
    s.diaAppTable = std::move(table);
    s.approachToolOutlines = std::move(approach);
    s.involuteToolOutlines = std::move(involute);
}

}  // namespace zel::paths::DiaApp
