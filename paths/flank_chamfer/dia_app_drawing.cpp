// DiaApp: the arrays drawn on the charts (ball circles, tool outlines, tip sections, outline
// copies) and the coordinate table. Nothing here touches a sheet.
#include <cmath>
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

// The capacity of a point list: entries 0 To 100000.
constexpr int64_t kLastListEntry = 100000;

// The most sections along the approach: the drawing counts them in 16 bits.
constexpr double kMostApproachSections = 32767.0;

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
// misses the tool. The path does not depend on it: the program is the same.
VariantArray sectionAt(const geometry::ToolTipProfile& tip, double tilt, double x) {
    const double lean = std::fabs(tilt);
    const double across = tilt < 0.0 ? -x : x;  // the section's symmetry
    const double width = tip.storedVirtualTipWidth();
    const bool flatAboveRounds =
        width != 0.0 && width * std::fabs(core::checkedSin(lean * core::degreeFactor)) > 2.0 * tip.tipRadius;
    if (flatAboveRounds && across > tip.rotatedLeftFlankEndX(lean) && across <= tip.rotatedRightFlankEndX(lean)) {
        VariantArray none(0, 0, 0, 1);
        none(0, 0) = geometry::ToolTipProfile::kNoSolution;
        none(0, 1) = geometry::ToolTipProfile::kNoSolution;
        return none;
    }
    return tip.sectionPoints(tilt, x);
}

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

// Whether the approach's sections fit the drawing at the Z step `step` as the drawing takes it (its
// sign turned where the approach starts below the path), of the size h: their number within its
// counter, their rows and separators within its point list.
bool approachSectionsFit(const geometry::ToolTipProfile& tip, double tilt, double axialValue, double step, double h) {
    const auto& s = state();
    const double q = core::div(std::fabs(core::checked(s.approachStartZ - s.startZ)), h);
    if (!(q <= kMostApproachSections)) return false;
    const int16_t count = core::toInteger(q - core::intFloor(q) > 0.0 ? core::intFloor(q) : q - 1.0);
    const double signedStep = std::copysign(h, step);
    int64_t rows = 0;
    for (int32_t i = 0; i <= count; ++i) {
        const VariantArray section =
            sectionAt(tip, tilt, axialValue - core::checked(s.approachStartZ - i * signedStep));
        if (section.upper1() <= 1) continue;
        rows += section.upper1() - section.lower1() + 2;
        if (rows > kLastListEntry + 1) return false;
    }
    return true;
}

// The approach's sections do not fit the drawing (too many for its counter or its point list):
// refused by the section step that sets their number, before anything is written, asking for a
// step at least the least one whose sections fit (of the typed step's sign, which sets only the
// direction they are drawn in).
[[noreturn]] void refuseSectionStep(const geometry::ToolTipProfile& tip, double tilt, double axialValue,
                                    double typedStep) {
    namespace chamferX = layout::chamfer_x;
    const auto& s = state();
    const double span = std::fabs(core::checked(s.approachStartZ - s.startZ));
    const double least = core::lastHolding(span, std::fabs(typedStep), [&](double h) {
        return approachSectionsFit(tip, tilt, axialValue, s.approachSectionStep, h);
    });
    const wb::Domain& stated = chamferX::kApproachSectionStep.domain;
    const wb::Domain narrowed = typedStep > 0.0 ? stated.atLeastComputed(least) : stated.atMostComputed(-least);
    const wb::InputReader in(wb::sheet(chamferX::kCodeName), chamferX::kSheetLabel);
    in.refuse(chamferX::kApproachSectionStep, chamferX::kApproachSectionStepColumn, narrowed,
              "では、アプローチに沿った工具断面が多すぎて図に描けません。");
}

}  // namespace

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

    // 1.-2. sections at the involute points, drawn around the ball centre in the gear's frame
    {
        ChartPoints buffer(kLastListEntry);
        for (int64_t i = 0; i <= n; ++i) {
            const int64_t r = m + i;
            VariantArray section = sectionAt(tip, t, axialValue - path(r, 6));
            if (section.upper1() > 1) placeSection(buffer, section, path(r, 3), path(r, 4), path(r, 5));
        }
        s.involuteToolSections = buffer.k() > 3 ? buffer.list() : noSections();
    }

    // 3.-5. sections along the approach, from its start towards the first involute point
    ChartPoints buffer(kLastListEntry);
    const double typedStep = s.approachSectionStep;
    if (s.startZ > s.approachStartZ) s.approachSectionStep = -s.approachSectionStep;
    const double h = std::fabs(s.approachSectionStep);
    const double q = core::div(std::fabs(core::checked(s.approachStartZ - s.startZ)), h);
    if (!(q <= kMostApproachSections)) refuseSectionStep(tip, t, axialValue, typedStep);
    const int16_t count = core::toInteger(q - core::intFloor(q) > 0.0 ? core::intFloor(q) : q - 1.0);
    const bool descending = s.approachStartZ > s.startZ;
    double c = 0.0, p4 = 0.0, p5 = 0.0;  // kept from the previous position when no segment holds zc
    for (int32_t i = 0; i <= count; ++i) {
        const double zc = core::checked(s.approachStartZ - i * s.approachSectionStep);
        VariantArray section = sectionAt(tip, t, axialValue - zc);
        if (section.upper1() <= 1) continue;
        // the section's rows and its separator must fit the point list
        if (buffer.k() + (section.upper1() - section.lower1() + 2) > kLastListEntry + 1)
            refuseSectionStep(tip, t, axialValue, typedStep);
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
