/*
 * Keeps the four buttons' captions in step with the series visibility of wsChamferX's charts:
 * togglePathSeries flips one group of series and then calls refreshPathButtons, which reads each
 * button's state series back from the flank chart.
 */
#include "forms/path_visibility_form.hpp"

#include <optional>
#include <string>

#include "core/errors.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_x.hpp"

namespace zel::forms::PathVisibilityForm {

namespace cx = layout::chamfer_x;

namespace {

std::string buttonName(int16_t k) { return "CommandButton" + std::to_string(k); }

}  // namespace

void refreshPathButtons() {
    const wb::Chart flanks = wb::sheet(cx::kCodeName).chart(cx::kFlankChartName);
    wb::Form form = wb::form(kFormName);
    for (int16_t k = 1; k <= kButtonCount; ++k) {
        // Button k's state series is kLeftPathSeries + k − 1; for example, button 3 reads
        // kLeftPathSeries + 2.
        const bool hidden = flanks.seriesFiltered(cx::kLeftPathSeries - 1 + k);
        form.control(buttonName(k)).setCaption(hidden ? kShowCaption : kHideCaption);
    }
}

void togglePathSeries(int16_t button) {
    if (button < 1 || button > kButtonCount) core::raise(core::kErrSubscript);
    wb::Sheet s = wb::sheet(cx::kCodeName);
    wb::Chart flanks = s.chart(cx::kFlankChartName);
    std::optional<wb::Chart> section;
    // Only buttons 1 to kSectionPathKinds have series in the section chart.
    if (button <= cx::kSectionPathKinds) section = s.chart(cx::kSectionChartName);
    // The sheet is unprotected before any filter changes and protected again before the captions
    // are refreshed.
    s.unprotect();
    const bool hide = !flanks.seriesFiltered(cx::kLeftPathSeries - 1 + button);
    flanks.setSeriesFiltered(cx::kLeftPathSeries - 1 + button, hide);
    flanks.setSeriesFiltered(cx::kRightPathSeries - 1 + button, hide);
    if (section) {
        section->setSeriesFiltered(cx::kSectionLeftPathSeries - 1 + button, hide);
        section->setSeriesFiltered(cx::kSectionRightPathSeries - 1 + button, hide);
    }
    s.protect();
    refreshPathButtons();
}

}  // namespace zel::forms::PathVisibilityForm
