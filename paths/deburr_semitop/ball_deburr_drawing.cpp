// BallDeburr: the machine axes of the path and what the charts draw of it (the plane points, the
// end-mill outlines, the ball's section circles). Nothing here touches a sheet.
#include <algorithm>
#include <cstdint>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_b_plot_data.hpp"
#include "paths/deburr_semitop/ball_deburr.hpp"
#include "paths/deburr_semitop/ball_deburr_detail.hpp"
#include "paths/flank_chamfer/chart_points.hpp"

namespace zel::paths::BallDeburr {

namespace {

using core::checked;
using core::VariantArray;

// Steps on the tip arc of the drawn end-mill outline.
constexpr double kOutlineArcSteps = 30;
// The ball's section: 37 points 10° apart, the last on the first.
constexpr int32_t kCirclePoints = 37;
constexpr double kCircleStepDeg = 10;

// The capacity of a chart point list: entries 0 To 999999.
constexpr int64_t kLastListEntry = 999999;

// −x, with the centre line's 0 staying 0: a cell of the host never holds a negative zero, and the
// table printed or read back shows "0" there, not "-0".
double negated(double x) { return 0.0 - x; }

}  // namespace

Points toMachineAxes(std::optional<Side> side, const Points& path) {
    const auto& s = state();
    const double pi = core::PI;
    const int32_t lo = path.lower1(), hi = path.upper1();
    Points table(lo, hi, 0, 3);
    for (int32_t i = lo; i <= hi; ++i) {
        const double c = path(i, 0), y = path(i, 1), x = path(i, 2), z = path(i, 3);
        if (s.axisMode == layout::AxisMode::CX) {
            const double g = y == 0.0 ? 0.0 : core::checkedAtan(core::div(y, x));
            table(i, 0) = checked(c - g * 180.0 / pi);
            table(i, 1) = checked(y * core::checkedCos(g) - x * core::checkedSin(g));
            table(i, 2) = checked(y * core::checkedSin(g) + x * core::checkedCos(g));
            table(i, 3) = z;
        } else if (s.axisMode == layout::AxisMode::CYX) {
            table(i, 0) = c;
            table(i, 1) = y;
            table(i, 2) = x;
            table(i, 3) = z;
        } else if (s.axisMode == layout::AxisMode::XY) {
            const double g = checked(c * pi / 180.0);
            table(i, 0) = 0.0;
            table(i, 1) = checked(y * core::checkedCos(g) - x * core::checkedSin(g));
            table(i, 2) = checked(y * core::checkedSin(g) + x * core::checkedCos(g));
            table(i, 3) = z;
        }
    }

    Points machine(lo, hi, 0, 3);
    if (side == Side::Left) return table;
    if (side == Side::Right) {
        // from the centre line of the tooth space to the tip, mirrored about that line
        for (int32_t i = lo; i <= hi; ++i) {
            const int32_t from = hi - (i - lo);
            machine(i, 0) = negated(table(from, 0));
            machine(i, 1) = negated(table(from, 1));
            machine(i, 2) = table(from, 2);
            machine(i, 3) = table(from, 3);
        }
    }
    return machine;
}

Points toPlanePoints(const Points& machine) {
    const double pi = core::PI;
    Points plane(machine.lower1(), machine.upper1(), 0, 1);
    for (int32_t i = machine.lower1(); i <= machine.upper1(); ++i) {
        const double c = checked(machine(i, 0) * pi / 180.0);
        const double y = machine(i, 1), x = machine(i, 2);
        plane(i, 0) = checked(y * core::checkedCos(c) - x * core::checkedSin(c));
        plane(i, 1) = checked(y * core::checkedSin(c) + x * core::checkedCos(c));
    }
    return plane;
}

int64_t mostPathRows() {
    namespace plotData = layout::chamfer_b_plot_data;
    // the end mill's outline has 16 + 2n points for n tip-arc steps (ToolShape::outline)
    constexpr int64_t kOutlinePoints = 16 + 2 * static_cast<int64_t>(kOutlineArcSteps);
    constexpr int64_t kFigureRows = std::max(kOutlinePoints, static_cast<int64_t>(kCirclePoints)) + 1;
    // rows 1 To rows · kFigureRows − 1 of a list, written from the plot sheet's first row
    constexpr int64_t kListRows = std::min(plotData::kLastClearedRow - plotData::kFirstRow + 1, kLastListEntry + 1);
    return (kListRows + 1) / kFigureRows;
}

Points endMillOutlines(const Points& machine) {
    const auto& s = state();
    const VariantArray outline = detail::need(s.deburrTool).axialProjectedOutline(kOutlineArcSteps, 0, s.tiltAngle);
    ChartPoints list(kLastListEntry);
    for (int32_t i = machine.lower1(); i <= machine.upper1(); ++i) {
        for (int64_t j = outline.lower1(); j <= outline.upper1(); ++j)
            list.put(machine(i, 1) + core::toDouble(outline(j, outline.lower2())),
                     machine(i, 2) + core::toDouble(outline(j, outline.lower2() + 1)));
        list.skip();
    }
    return list.list();
}

Points ballCircles(const Points& machine) {
    const auto& s = state();
    const double pi = core::PI;
    const double R = detail::need(s.deburrTool).tipRadius;
    const double a = core::checkedSqrt(checked(core::sq(R) - core::sq(checked(s.cutDepth - R))));
    ChartPoints list(kLastListEntry);
    for (int32_t i = machine.lower1(); i <= machine.upper1(); ++i) {
        const double c = checked(machine(i, 0) * pi / 180.0);
        const double cc = core::checkedCos(c), sc = core::checkedSin(c);
        for (int32_t k = 0; k < kCirclePoints; ++k) {
            const double phi = kCircleStepDeg * k * pi / 180.0;
            const double p = checked(machine(i, 1) + a * core::checkedCos(phi));
            const double q = checked(machine(i, 2) + a * core::checkedSin(phi));
            list.put(p * cc - q * sc, p * sc + q * cc);
        }
        list.skip();
    }
    return list.list();
}

}  // namespace zel::paths::BallDeburr
