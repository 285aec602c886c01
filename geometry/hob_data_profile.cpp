// HobData: the rack outline, its transverse form, the rack positions while rolling and the
// tooth profile they generate (their envelope).
#include <cmath>
#include <string>
#include <vector>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "geometry/angles.hpp"
#include "geometry/hob_data.hpp"
#include "core/messages.hpp"
#include "core/transpose.hpp"

namespace zel::geometry {

using core::PI;

namespace {

core::VariantArray toVariants(const core::Array2D<double>& points) {
    core::VariantArray out(points.lower1(), points.upper1(), points.lower2(), points.upper2());
    for (int64_t r = points.lower1(); r <= points.upper1(); ++r)
        for (int64_t c = points.lower2(); c <= points.upper2(); ++c) out(r, c) = points(r, c);
    return out;
}

// A point list with a fixed last index, filled on demand: a store past the last index is
// run-time error 9.
class PointList {
public:
    explicit PointList(int32_t lastIndex) : last_(lastIndex) {}
    void set(int64_t i, double x, double y) {
        if (i < 0 || i > last_) core::raise(core::kErrSubscript);
        if (static_cast<size_t>(i) >= x_.size()) {
            x_.resize(static_cast<size_t>(i) + 1, 0.0);
            y_.resize(static_cast<size_t>(i) + 1, 0.0);
        }
        x_[static_cast<size_t>(i)] = x;
        y_[static_cast<size_t>(i)] = y;
    }
    double x(int64_t i) const { return x_.at(static_cast<size_t>(i)); }
    double y(int64_t i) const { return y_.at(static_cast<size_t>(i)); }

private:
    int32_t last_;
    std::vector<double> x_, y_;
};

}  // namespace

// ---- rack outline ----------------------------------------------------------------------------

core::Array2D<double> HobData::rackOutlinePoints(double step) {
    // The normalisation of validate, kept in the object.
    normalise();
    double delta = 0;
    if (protuberanceFlag != kNo) {
        if (protuberanceAngle <= 0 || protuberanceAngle > pressureAngle) {
            core::showMessageAndStop(core::lines({"プロチュ角度が正しく有りません。", core::kStopDrawing}));
        }
        delta = core::checked(pressureAngleRad() - protuberanceAngleRad());
    }

    int32_t n = core::toInteger(core::roundUp(core::div(90.0 - pressureAngle, step), 0) - 1.0);

    double ha0 = referenceAddendum();
    double w = rootWidth();
    double mp = minProtuberanceHeight();
    double hr = tipRoundHeight();
    double h = wholeDepth, hc = chamferHeight, hpr = protuberanceHeight, r = tipRadius;
    double a = pressureAngleRad();
    double tanA = core::checkedTan(a);

    core::Array2D<double> p(0, 2 * n + 13, 0, 1);
    auto put = [&p](int64_t row, double x, double y) {
        p(row, 0) = core::checked(x);
        p(row, 1) = core::checked(y);
    };
    // From the far end of the bottom beside this hob tooth down its right flank to the tip.
    put(0, halfPitch() + w, h - ha0);
    put(1, halfPitch() - w, h - ha0);
    put(2, p(1, 0) - (h - hc) * core::checkedTan(chamferAngleRad()), p(1, 1) - (h - hc));
    put(3, p(2, 0) - (hc - hpr) * tanA, p(2, 1) - (hc - hpr));
    put(4, p(3, 0) - mp * core::checkedTan(delta), p(3, 1) - mp);
    double q = hpr - hr - mp;
    put(5, p(4, 0) - q * tanA, p(4, 1) - q);

    // The tip arc, its centre (cx, cy); its lowest point lies on the tip line.
    double cx = core::checked(p(5, 0) - r * core::checkedCos(a));
    double cy = core::checked(p(5, 1) + r * core::checkedSin(a));
    for (int32_t i = 1; i <= n; ++i) {
        double t = core::checked((pressureAngle + i * step) * core::degreeFactor);
        put(5 + i, cx + r * core::checkedCos(t), cy - r * core::checkedSin(t));
    }
    put(n + 6, cx, cy - r);

    // The mirror image: from the middle of the tip back up the left flank.
    for (int32_t i = 0; i <= n + 6; ++i) put(n + 7 + i, -p(n + 6 - i, 0), p(n + 6 - i, 1));
    return p;
}

core::VariantArray HobData::rackOutline(double step) { return toVariants(rackOutlinePoints(step)); }

core::Array2D<double> HobData::transverseRackOutlinePoints(double step, double beta, double xn) {
    core::Array2D<double> r = rackOutlinePoints(step);
    double betaR = toRadians(beta);
    core::Array2D<double> t(r.lower1(), r.upper1(), r.lower2(), r.upper2());
    for (int64_t i = r.lower1(); i <= r.upper1(); ++i) {
        t(i, 0) = core::div(r(i, 0), core::checkedCos(betaR));
        t(i, 1) = core::checked(r(i, 1) + this->module * xn);
    }
    return t;
}

core::VariantArray HobData::transverseRackOutline(double step, double beta, double xn) {
    return toVariants(transverseRackOutlinePoints(step, beta, xn));
}

// ---- rack positions --------------------------------------------------------------------------

core::VariantArray HobData::rackPositions(double step, double z, double beta, double xn, double a, double b) {
    double betaR = toRadians(beta);
    double rp = core::div(core::div(z * this->module, core::checkedCos(betaR)), 2.0);
    core::Array2D<double> outline = transverseRackOutlinePoints(step, beta, xn);
    int64_t m = outline.upper1();

    double dPhi = core::div(core::div(2.0 * PI, z) * a, b);
    double ds = core::checked(rp * dPhi);
    int32_t count = core::toInteger(core::checked(rollingPositionsPerSide(z, beta, xn, a, b)));

    int64_t lastRow = 2 * int64_t(count) * (m + 2) + m;
    if (lastRow > INT32_MAX) core::raise(core::kErrOverflow);
    core::VariantArray out(0, static_cast<int32_t>(lastRow), 0, 1);
    for (int32_t i = -count; i <= count; ++i) {
        double s = i * ds;
        double phi = core::div(s, rp);
        double c = core::checkedCos(phi), sn = core::checkedSin(phi);
        int64_t base = (int64_t(count) + i) * (m + 2);
        for (int64_t j = 0; j <= m; ++j) {
            double x = s + outline(j, 0);
            double y = rp + outline(j, 1);
            out(base + j, 0) = core::checked(x * c - y * sn);
            out(base + j, 1) = core::checked(x * sn + y * c);
        }
    }
    return out;
}

double HobData::rollingPositionsPerSide(double z, double beta, double xn, double a, double b) const {
    const double rp = ((z * this->module) / std::cos(toRadians(beta))) / 2.0;
    const double ds = rp * (((2.0 * PI) / z) * a / b);
    const double rf = rootDiameter(z, beta, xn) / 2.0;
    const double reach = std::sqrt((rf + wholeDepth) * (rf + wholeDepth) - rf * rf);
    return std::floor((reach + toothThickness) / ds) + 1.0;
}

// ---- generated profile -----------------------------------------------------------------------

core::VariantArray HobData::generatedProfile(double step, double z, double beta, double xn, double a, double b) {
    core::VariantArray positions = rackPositions(step, z, beta, xn, a, b);

    double betaR = toRadians(beta);
    double rp = core::div(core::div(z * this->module, core::checkedCos(betaR)), 2.0);
    double rTip = core::checked(rp + xn * this->module + (wholeDepth - referenceAddendum()));

    double delta = scanStep(this->module);

    // From the middle of the tooth to the right of the space, on the radius rTip.
    double half = core::div(PI, z);
    return envelopeScan(positions, core::checked(rTip * core::checkedSin(half)),
                        core::checked(rTip * core::checkedCos(half)), rTip, delta);
}

double HobData::scanStep(double module) {
    return module > 0.1 ? core::intFloor(10.0 * module) / 1000.0 : core::intFloor(100.0 * module) / 10000.0;
}

core::VariantArray HobData::envelopeScan(const core::VariantArray& positions, double x0, double y0, double rTip,
                                         double delta) {
    // Points per position: up to the first empty row.
    int64_t k0 = positions.lower1();
    while (!positions(k0, 0).isEmpty()) ++k0;  // ends at the array's bound (error 9)
    int32_t npos = core::toLong(double(positions.upper1() + 2) / double(k0 + 1));
    int64_t segments = int64_t(core::intFloor(k0 / 2.0)) + 1;

    // The outline rows as numbers.
    std::vector<double> px(static_cast<size_t>(positions.rows())), py(px.size());
    for (int64_t k = positions.lower1(); k <= positions.upper1(); ++k) {
        px[size_t(k - positions.lower1())] = core::toDouble(positions(k, 0));
        py[size_t(k - positions.lower1())] = core::toDouble(positions(k, 1));
    }
    auto X = [&](int64_t k) {
        if (k < positions.lower1() || k > positions.upper1()) core::raise(core::kErrSubscript);
        return px[size_t(k - positions.lower1())];
    };
    auto Y = [&](int64_t k) {
        if (k < positions.lower1() || k > positions.upper1()) core::raise(core::kErrSubscript);
        return py[size_t(k - positions.lower1())];
    };

    PointList list(kProfilePointCap);
    list.set(0, x0, y0);

    // Towards the middle of the space: x-steps take the lowest y that any position reaches at
    // x, y-steps the largest x at y. Of each position only its first segment containing the
    // scan value counts.
    bool ySteps = false;
    int64_t c = 0;
    double x = 0, y = 0;
    do {
        ++c;
        double lastX = list.x(c - 1), lastY = list.y(c - 1);
        if (!ySteps) {
            x = core::checked(lastX - delta);
            y = rTip;
            for (int32_t p = 0; p < npos; ++p) {
                for (int64_t j = 1; j <= segments; ++j) {
                    int64_t k = int64_t(p) * (k0 + 1) + j;
                    double xk = X(k), xk1 = X(k - 1);
                    if (xk <= x && x <= xk1) {
                        // A segment without width (x on both ends) gives its end point, as the
                        // following segment does there.
                        double ys =
                            xk == xk1 ? Y(k) : core::checked(Y(k - 1) + (Y(k) - Y(k - 1)) / (xk - xk1) * (x - xk1));
                        if (ys < y) y = ys;
                        break;
                    }
                }
            }
            list.set(c, x, y);
            if (y - lastY > delta) ySteps = true;
        } else {
            x = -999.999;
            y = core::checked(lastY - delta);
            for (int32_t p = 0; p < npos; ++p) {
                for (int64_t j = 1; j <= segments; ++j) {
                    int64_t k = int64_t(p) * (k0 + 1) + j;
                    double yk = Y(k), yk1 = Y(k - 1);
                    if (yk <= y && y <= yk1) {
                        // Likewise a segment without height.
                        double xs =
                            yk == yk1 ? X(k) : core::checked(X(k - 1) + (X(k) - X(k - 1)) / (yk - yk1) * (y - yk1));
                        if (xs >= x) x = xs;
                        break;
                    }
                }
            }
            list.set(c, x, y);
            if (std::fabs(x - lastX) > delta) ySteps = false;
        }
    } while (x >= delta);

    // The mirror half after one empty point; the list then ends at 2c + 2.
    for (int64_t i = 0; i <= c; ++i) list.set(c + 2 + i, -list.x(i), list.y(i));
    core::VariantArray work(0, 1, 0, static_cast<int32_t>(2 * c + 2));
    for (int64_t i = 0; i <= 2 * c + 2; ++i) {
        if (i == c + 1) continue;
        work(0, i) = list.x(i);
        work(1, i) = list.y(i);
    }
    return core::transpose(work);
}

}  // namespace zel::geometry
