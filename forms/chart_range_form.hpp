// ChartRangeForm ("グラフ表示範囲の調整"): pans and zooms one chart of the active sheet, shown
// modeless beside the sheets. TextBox1 names the chart (its number on the active sheet, or its
// name), ComboBox1 holds the pan step and ComboBox2 the zoom step, both in axis units. Every
// action looks the chart up afresh on the sheet that is active when the button is clicked,
// unprotects that sheet, sets the scales, protects it again and selects its A1.
#pragma once

#include <optional>
#include <string_view>

#include "core/variant.hpp"

namespace zel::forms::ChartRangeForm {

inline constexpr std::string_view kFormName = "ChartRangeForm";

enum class ChartAction { PanUp, PanDown, PanLeft, PanRight, ZoomIn, ZoomOut };
// The button family words "up", "down", "left", "right", "zoomIn", "zoomOut"; nullopt otherwise.
std::optional<ChartAction> parseChartAction(std::string_view word);

// TextBox1 := the chart, four more entries 0.01, 0.1, 1, 10 in each step list, each list at its
// entry 2, then Show modeless (a form already shown stays as it is).
void showChartRangeForm(const core::Variant& chart);
// One action on the chart of the active sheet that `chart` names (a number: the chart object's
// number; a text that is no number: its name).
void runChartAction(ChartAction action, const core::Variant& chart);
// A button of the form: its action on the chart named in TextBox1.
void chartRangeButtonClick(ChartAction action);

// A zoom-in is refused unless the new X minimum stays this far below the new X maximum.
inline constexpr double kZoomInGap = 0.00001;

}  // namespace zel::forms::ChartRangeForm
