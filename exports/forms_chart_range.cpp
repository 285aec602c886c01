// Entries of the form ChartRangeForm, with the clicks of its six buttons.
#include "exports/entry.hpp"
#include "forms/chart_range_form.hpp"

namespace crf = zel::forms::ChartRangeForm;

namespace {
// Turns an event's word into a ChartAction through parseChartAction. A word that parser rejects
// raises kErrInvalidCall, so a returned value is always a parsed action.
crf::ChartAction actionOf(const std::string& word) {
    const auto action = crf::parseChartAction(word);
    // The empty result is caught here, before the dereference on the next line.
    if (!action) zel::core::raise(zel::core::kErrInvalidCall);
    return *action;
}
}  // namespace

// The chart argument is read with a.var(0) and handed on as a variant, not converted to a number
// or text here.
ZEL_PROCEDURE(ChartRangeForm, showChartRangeForm, "chart") { crf::showChartRangeForm(a.var(0)); }

// Each of these six procedures fixes its ChartAction in code and calls runChartAction directly, so
// it bypasses actionOf and cannot raise kErrInvalidCall from parsing.
ZEL_PROCEDURE(ChartRangeForm, panUp, "chart") { crf::runChartAction(crf::ChartAction::PanUp, a.var(0)); }
ZEL_PROCEDURE(ChartRangeForm, panDown, "chart") { crf::runChartAction(crf::ChartAction::PanDown, a.var(0)); }
ZEL_PROCEDURE(ChartRangeForm, panLeft, "chart") { crf::runChartAction(crf::ChartAction::PanLeft, a.var(0)); }
ZEL_PROCEDURE(ChartRangeForm, panRight, "chart") { crf::runChartAction(crf::ChartAction::PanRight, a.var(0)); }
ZEL_PROCEDURE(ChartRangeForm, zoomIn, "chart") { crf::runChartAction(crf::ChartAction::ZoomIn, a.var(0)); }
ZEL_PROCEDURE(ChartRangeForm, zoomOut, "chart") { crf::runChartAction(crf::ChartAction::ZoomOut, a.var(0)); }

// One entry serves the six buttons; the event passes the button's action.
ZEL_FORM_PROCEDURE(ChartRangeForm, chartRangeButtonClick, "action") { crf::chartRangeButtonClick(actionOf(a.text(0))); }
// The last argument is the word actionOf parses. Here "up" must be a word parseChartAction
// accepts, even though the enum member is named PanUp.
ZEL_EVENT(ChartRangeForm, chartRangeButtonClick, "ChartRangeForm", "CommandButton_up", "Click", "up");
ZEL_EVENT(ChartRangeForm, chartRangeButtonClick, "ChartRangeForm", "CommandButton_down", "Click", "down");
ZEL_EVENT(ChartRangeForm, chartRangeButtonClick, "ChartRangeForm", "CommandButton_left", "Click", "left");
ZEL_EVENT(ChartRangeForm, chartRangeButtonClick, "ChartRangeForm", "CommandButton_right", "Click", "right");
// "zoomIn" and "zoomOut" reuse the enum's own spelling, while the four pan buttons use short
// direction words.
ZEL_EVENT(ChartRangeForm, chartRangeButtonClick, "ChartRangeForm", "CommandButton_zoomIn", "Click", "zoomIn");
ZEL_EVENT(ChartRangeForm, chartRangeButtonClick, "ChartRangeForm", "CommandButton_zoomOut", "Click", "zoomOut");
