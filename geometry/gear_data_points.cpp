// GearData: the point arrays that the gear charts plot. All outlines lie in the transverse plane,
// gear axis at the origin, the tooth space or the ball centred on the positive y axis. One point
// per row (x, y); an Empty row (a core::kPointBreak row in the numeric arrays) separates two
// polylines of a chart series.
#include <vector>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/point_break.hpp"
#include "geometry/gear_data.hpp"

namespace zel::geometry {

using core::PI;
using core::Variant;
using core::VariantArray;

core::Array2D<double> GearData::circlePoints(double d) const {
    // Three quarters of the circle, counterclockwise from the positive x axis, 1° apart.
    constexpr int16_t kLastDegree = 270;
    core::Array2D<double> points(0, kLastDegree, 0, 1);
    const double r = d / 2.0;
    for (int16_t i = 0; i <= kLastDegree; ++i) {
        const double phi = (i * PI) / 180.0;
        points(i, 0) = core::checked(r * core::checkedCos(phi));
        points(i, 1) = core::checked(r * core::checkedSin(phi));
    }
    return points;
}

VariantArray GearData::pitchSectorPoints(double d) const {
    // The two radii that bound one pitch, at π / z either side of the y axis.
    const double theta = core::div(PI, teeth);
    const double x = core::checked(d / 2.0 * core::checkedSin(theta));
    const double y = core::checked(d / 2.0 * core::checkedCos(theta));
    VariantArray points(0, 4, 0, 1);
    points(0, 0) = Variant::integer(0);
    points(0, 1) = Variant::integer(0);
    points(1, 0) = x;
    points(1, 1) = y;
    points(3, 0) = Variant::integer(0);
    points(3, 1) = Variant::integer(0);
    points(4, 0) = -x;
    points(4, 1) = y;
    return points;
}

core::Array2D<double> GearData::involuteSpacePoints(double d, double angleDeg) const {
    const double h = ((angleDeg * PI) / 180.0) / 2.0;
    const double rb = baseDiameter() / 2.0;
    const double tEnd = core::div(core::checkedSqrt(core::sq(d / 2.0) - core::sq(rb)), rb);
    const double delta = (0.2 * PI) / 180.0;

    // The right flank, rolled from the base circle out to diameter d. The list holds at most
    // kSpacePointsCapacity + 1 entries; a point beyond them is error 9 before anything is stored.
    std::vector<double> xs;
    std::vector<double> ys;
    int64_t count = 0;
    for (double t = 0.0; t <= tEnd; t = t + delta) {
        if (count > kSpacePointsCapacity) core::raise(core::kErrSubscript);
        const double phi = h + t;
        const double s = core::checkedSin(phi);
        const double c = core::checkedCos(phi);
        xs.push_back(core::checked(rb * s - rb * t * c));
        ys.push_back(core::checked(rb * c + rb * t * s));
        ++count;
    }
    const int64_t n = count - 1;  // the last column written (-1 when the flank has no point)

    // The left flank mirrors the right one after an empty row: one point per row, rows 1 ..
    // 2n + 3 (the right flank, the empty row n + 2, the left flank), columns 1 .. 2.
    const int64_t last = 2 * n + 2;
    if (last > kSpacePointsCapacity) core::raise(core::kErrSubscript);
    core::Array2D<double> points(1, static_cast<int32_t>(last + 1), 1, 2);
    points(n + 2, 1) = points(n + 2, 2) = core::kPointBreak;
    for (int64_t j = 0; j <= n; ++j) {
        const double x = xs[static_cast<size_t>(j)], y = ys[static_cast<size_t>(j)];
        points(j + 1, 1) = x;
        points(j + 1, 2) = y;
        points(n + j + 3, 1) = -x;
        points(n + j + 3, 2) = y;
    }
    return points;
}

VariantArray GearData::ballCircle(double dp, bool transverse) const {
    const double m = evenOverBallDistance(dp);
    const double centre = core::checked(m / 2.0 - dp / 2.0);
    const double rho = transverse ? core::checked(dp * core::checkedCos(baseHelixAngle())) / 2.0 : dp / 2.0;

    // kStepDegrees apart; row 120 repeats row 0 and closes the circle.
    constexpr double kStepDegrees = 3.0;
    VariantArray points(0, core::toLong(360.0 / kStepDegrees), 0, 1);
    const int16_t steps = core::toInteger(360.0 / kStepDegrees);
    for (int16_t i = 0; i <= steps; ++i) {
        const double phi = ((kStepDegrees * i) * PI) / 180.0;
        points(i, 0) = core::checked(rho * core::checkedCos(phi));
        points(i, 1) = core::checked(rho * core::checkedSin(phi) + centre);
    }
    return points;
}

VariantArray GearData::ballOutline(double dp) const { return ballCircle(dp, false); }

VariantArray GearData::ballTransverseOutline(double dp) const { return ballCircle(dp, true); }

}  // namespace zel::geometry
