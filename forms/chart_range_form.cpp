/*
 * Pans and zooms one chart of the active sheet by changing its axis scales, steered by a modeless
 * form whose text box names the chart and whose two lists hold the steps. showChartRangeForm fills
 * the form. Each button goes through chartRangeButtonClick to runChartAction, which finds the
 * chart, reads the pan or zoom step, and lets pan or zoom unprotect the sheet and set the scales.
 * runChartAction then protects the sheet again and selects its home cell. Every new bound is
 * computed before the sheet is unprotected, so a failing check or a refused zoom leaves the sheet
 * and the chart as they were.
 */
#include "forms/chart_range_form.hpp"

#include "core/checked.hpp"
#include "core/convert.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/workbook.hpp"

namespace zel::forms::ChartRangeForm {

using core::Variant;

namespace {

constexpr int32_t kCategoryAxis = 1;  // X
constexpr int32_t kValueAxis = 2;     // Y
constexpr int32_t kStartingStep = 2;  // the list entry selected at opening: 1
constexpr const char* kNoFurtherZoom = "これ以上拡大出来ません。";
constexpr const char* kZoomStopped = "拡大を中止します。";

wb::Form rangeForm() { return wb::form(kFormName); }

// ChartObjects(chart) of the sheet: by number when the value reads as one, else by name.
wb::Chart chartOf(const wb::Sheet& sheet, const Variant& chart) {
    // A text that parses as a number is looked up by number, never by that name. An empty value,
    // or one that is neither a number nor a text, raises a type mismatch.
    if (chart.isNumeric()) return sheet.chart(core::toLong(chart));
    if (chart.isString())
        if (const auto n = core::parseNumber(chart.asString())) return sheet.chart(core::toLong(*n));
    if (chart.isEmpty() || !chart.isString()) core::raise(core::kErrTypeMismatch);
    return sheet.chart(chart.asString());
}

// The new scales of one axis, set minimum first.
void setAxis(wb::Chart& chart, int32_t axis, double minimum, double maximum) {
    chart.setMinimumScale(axis, minimum);
    chart.setMaximumScale(axis, maximum);
}

void pan(wb::Chart& chart, int32_t axis, double shift) {
    const double minimum = chart.minimumScale(axis);
    const double maximum = chart.maximumScale(axis);
    const double newMinimum = core::checked(minimum + shift);
    const double newMaximum = core::checked(maximum + shift);
    wb::Sheet active = wb::activeSheet();
    // The sheet is left unprotected here; runChartAction protects it again once the scales are
    // set.
    active.unprotect();
    setAxis(chart, axis, newMinimum, newMaximum);
}

// Narrows (zoom in) or widens (zoom out) both axes by the step on each side; a zoom-in that
// leaves no room across is refused (only the X axis is tested). False when refused.
bool zoom(wb::Chart& chart, bool in, double step) {
    // Example with X from 0 to 10 and step 1: zooming in gives 1 to 9 and zooming out gives -1 to
    // 11. With X from 0 to 2, zooming in gives 1 to 1, which the test below refuses.
    const double widen = in ? -step : step;  // a negation: x + (-s) is x - s exactly
    const double yMax = core::checked(chart.maximumScale(kValueAxis) + widen);
    const double xMax = core::checked(chart.maximumScale(kCategoryAxis) + widen);
    const double yMin = core::checked(chart.minimumScale(kValueAxis) - widen);
    const double xMin = core::checked(chart.minimumScale(kCategoryAxis) - widen);
    // Written as a negated less-than, so any comparison that is not true, NaN included, refuses.
    // The refusal comes before the unprotect, and the false return makes runChartAction skip the
    // protect and the selection.
    if (in && !(xMin + kZoomInGap < xMax)) {
        wb::refuse({kNoFurtherZoom, kZoomStopped});
        return false;
    }
    wb::activeSheet().unprotect();
    chart.setMaximumScale(kValueAxis, yMax);
    chart.setMaximumScale(kCategoryAxis, xMax);
    chart.setMinimumScale(kValueAxis, yMin);
    chart.setMinimumScale(kCategoryAxis, xMin);
    return true;
}

double stepOf(const char* box) { return core::toDouble(rangeForm().control(box).value()); }

}  // namespace

// Exact matches only, letter case included, so "Up" or "zoomin" give nullopt.
std::optional<ChartAction> parseChartAction(std::string_view word) {
    if (word == "up") return ChartAction::PanUp;
    if (word == "down") return ChartAction::PanDown;
    if (word == "left") return ChartAction::PanLeft;
    if (word == "right") return ChartAction::PanRight;
    if (word == "zoomIn") return ChartAction::ZoomIn;
    if (word == "zoomOut") return ChartAction::ZoomOut;
    return std::nullopt;
}

void showChartRangeForm(const Variant& chart) {
    wb::Form f = rangeForm();
    f.control("TextBox1").setValue(Variant(core::toText(chart)));
    for (const char* box : {"ComboBox1", "ComboBox2"}) {
        wb::Control steps = f.control(box);
        for (double step : {0.01, 0.1, 1.0, 10.0}) steps.addItem(core::toText(Variant(step)));
        steps.setListIndex(kStartingStep);
    }
    f.show(false);
}

void runChartAction(ChartAction action, const Variant& chart) {
    wb::Chart c = chartOf(wb::activeSheet(), chart);
    const bool isPan = action != ChartAction::ZoomIn && action != ChartAction::ZoomOut;
    // Pans take their step from ComboBox1 and zooms take theirs from ComboBox2. Down and left
    // moves pass the step negated.
    const double step = stepOf(isPan ? "ComboBox1" : "ComboBox2");
    switch (action) {
        case ChartAction::PanUp: pan(c, kValueAxis, step); break;
        case ChartAction::PanDown: pan(c, kValueAxis, -step); break;
        case ChartAction::PanRight: pan(c, kCategoryAxis, step); break;
        case ChartAction::PanLeft: pan(c, kCategoryAxis, -step); break;
        case ChartAction::ZoomIn:
            if (!zoom(c, true, step)) return;
            break;
        // Only a zoom-in can be refused, so the result of a zoom-out is not needed.
        case ChartAction::ZoomOut: zoom(c, false, step); break;
    }
    wb::Sheet active = wb::activeSheet();
    active.protect();
    active.selectRange(layout::kHomeCell);
}

// A chart number typed into the box arrives as text and is read back as a number by chartOf.
void chartRangeButtonClick(ChartAction action) { runChartAction(action, rangeForm().control("TextBox1").value()); }

}  // namespace zel::forms::ChartRangeForm
