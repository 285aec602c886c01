/*
 * Sets square chart windows around one tooth from the tip and root diameters of the gear/hob
 * sheet. Each function derives a half-width w and a bottom y0, takes the top from windowTop so
 * that the height 2w equals the width from -w to w, and passes them to scaleChartAxes.
 */
#include "formulas/gear_chart_scale.hpp"

#include <cmath>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/registry.hpp"
#include "formulas/cell_ranges.hpp"
#include "formulas/sheet_utilities.hpp"
#include "host/workbook.hpp"
#include "layout/hob_generation.hpp"

namespace zel::formulas {

using core::fix;
using core::intFloor;
using core::toInteger;
using core::toLong;

namespace {
struct NoState {};
core::ModuleState<NoState> gearChartScaleState("GearChartScale");
core::ModuleState<NoState> gearChartDataScaleState("GearChartDataScale");

struct ChartDiameters {
    double tipDiameter;
    double rootDiameter;
};
ChartDiameters readDiameters(const wb::Sheet& gear) {
    return {layout::hob_generation::readOutsideDiameter(gear), layout::hob_generation::readRootDiameter(gear)};
}

// Half the width of the tooth at the tip circle's chord through the root circle, whole mm.
int16_t toothHalfWidth(const ChartDiameters& g) {
    // sqrt(da² - df²) / 2, cut toward zero: da 44 and df 35 give sqrt(711) ≈ 26.66, halved to
    // 13.33, so 13.
    double chord = core::checkedSqrt(core::checked(core::sq(g.tipDiameter) - core::sq(g.rootDiameter)));
    return toInteger(fix(chord / 2.0));
}

// y1 = y0 + 2w
int32_t windowTop(int32_t y0, int16_t w) { return add32(y0, 2 * static_cast<int64_t>(w)); }
}  // namespace

namespace GearChartScale {

void setGearChartScale(int16_t index) {
    wb::Sheet gear = layout::hob_generation::sheet();
    // through the reader: a count that is no positive whole number is refused by C5
    int32_t z = core::toLong(layout::hob_generation::readTeeth(gear));
    ChartDiameters g = readDiameters(gear);
    double da = g.tipDiameter, df = g.rootDiameter;

    // The larger of w1 (a quarter of the tooth depth plus 2) and w2 (the tip radius times tan(pi /
    // z), plus 1) is used: z 20, da 44, df 35 give w1 = 4 / 2 + 2 = 4 and w2 = fix(3.48) + 1 = 4.
    int16_t w1 = toInteger(intFloor(core::checked((da - df) / 2.0)) / 2.0 + 2.0);
    double halfPitch = core::checkedTan(core::div(core::PI, static_cast<double>(z)));
    int16_t w2 = toInteger(fix(core::checked(da / 2.0 * halfPitch)) + 1.0);
    int16_t w = w1 >= w2 ? w1 : w2;

    int32_t y0 = toLong(intFloor(df / 2.0) - 1.0);
    int32_t y1 = windowTop(y0, w);
    double v = core::checked(static_cast<double>(y1) - (intFloor(da / 2.0) + 1.0));
    // If the top overshoots one past the tip radius by more than 3, the window moves down by a
    // third of the overshoot, cut to a whole number.
    if (v > 3.0) {
        y0 = toLong(static_cast<double>(y0) - fix(v / 3.0));
        y1 = windowTop(y0, w);
    }
    SheetUtilities::scaleChartAxes(index, y0, y1, sub16(0, w), w);
}

}  // namespace GearChartScale

namespace GearChartDataScale {

void setGearChartScaleToData() {
    ChartDiameters g = readDiameters(layout::hob_generation::sheet());
    int16_t w0 = toothHalfWidth(g);
    int16_t lim = 15;

    wb::Sheet active = wb::activeSheet();
    double extremes[4] = {wb::maxOf(active, "C8:C100"), wb::minOf(active, "C8:C100"), wb::maxOf(active, "F8:F100"),
                          wb::minOf(active, "F8:F100")};
    double m = std::fabs(extremes[0]);
    for (int i = 1; i < 4; ++i)
        if (std::fabs(extremes[i]) > m) m = std::fabs(extremes[i]);
    // Only data beyond 15 widens the window, to the next whole number above m: 20.3 gives 21.
    if (m > 15.0) lim = toInteger(intFloor(m) + 1.0);

    int16_t w = w0 >= lim ? w0 : lim;
    int32_t y0 = toLong(intFloor(g.rootDiameter / 2.0) - 10.0);
    int32_t y1 = windowTop(y0, w);
    // When the data sets the width, the bottom drops by the excess: w0 13 and lim 21 give y0 = 17
    // - 10 - 8 = -1 and y1 = 41.
    int16_t widened = sub16(lim, w0);
    if (widened > 0) {
        y0 = sub32(y0, widened);
        y1 = windowTop(y0, w);
    }
    SheetUtilities::scaleChartAxes(1, y0, y1, sub16(0, w), w);
}

void setGearChartScaleWide() {
    ChartDiameters g = readDiameters(layout::hob_generation::sheet());
    int16_t w0 = toothHalfWidth(g);
    int16_t w = 15 >= w0 ? int16_t{15} : w0;
    int32_t y0 = toLong(intFloor(g.rootDiameter / 2.0) - 10.0);
    int32_t y1 = windowTop(y0, w);
    int16_t wider = sub16(w0, 15);
    if (wider > 0) {
        y0 = sub32(y0, wider);
        y1 = windowTop(y0, w);
    }
    SheetUtilities::scaleChartAxes(1, y0, y1, sub16(0, w), w);
}

}  // namespace GearChartDataScale

}  // namespace zel::formulas
