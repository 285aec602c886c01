#include "sheets/chamfer_x_sheet.hpp"

#include <string>

#include "core/convert.hpp"
#include "core/registry.hpp"
#include "forms/chart_range_form.hpp"
#include "forms/path_visibility_form.hpp"
#include "forms/section_step_form.hpp"
#include "formulas/gear_chart_scale.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/hob_generation_data.hpp"
#include "layout/make_program.hpp"
#include "layout/selectors.hpp"
#include "sheets/make_program_sheet.hpp"

namespace zel::sheets::wsChamferX {

namespace cx = layout::chamfer_x;
namespace mp = layout::make_program;
using layout::Side;

namespace {

struct ChamferXState {
    // set by unprotectHobGenerationData
    host::ISheet* hobGenerationData = nullptr;
    // the flank whose values W7:W8 hold, once this module has seen a flank chosen
    std::optional<Side> workingFlank;
};
core::ModuleState<ChamferXState> moduleState("wsChamferX");

wb::Sheet sheet() { return wb::sheet(cx::kCodeName); }

// This sheet takes any content other than "あり" for "なし".
bool machined(const wb::Sheet& s, std::string_view a1) {
    return layout::parseMachining(s.text(a1)) == layout::Machining::On;
}

bool optionIsOn(const wb::Sheet& s, std::string_view name) {
    const core::Variant v = s.control(name).value();
    if (v.type() == core::VarType::Boolean) return v.asBoolean();
    return v.isNumeric() && core::toDouble(v) != 0.0;
}

// Visible before Value, the left button before the right one; a machined flank alone is chosen,
// both machined keep the user's choice, neither leaves both buttons hidden and off.
void setOptionButton(wb::Sheet& s, std::string_view name, bool visible, std::optional<bool> value) {
    wb::Control c = s.control(name);
    c.setVisible(visible);
    if (value) c.setValue(core::Variant::boolean(*value));
}

void setOptionButtons() {
    wb::Sheet s = sheet();
    const bool left = machined(s, cx::kLeftMachining);
    const bool right = machined(s, cx::kRightMachining);
    if (left && right) {
        setOptionButton(s, cx::kLeftOption, true, std::nullopt);
        setOptionButton(s, cx::kRightOption, true, std::nullopt);
    } else if (left) {
        setOptionButton(s, cx::kLeftOption, true, true);
        setOptionButton(s, cx::kRightOption, false, false);
    } else if (right) {
        setOptionButton(s, cx::kLeftOption, false, false);
        setOptionButton(s, cx::kRightOption, true, true);
    } else {
        setOptionButton(s, cx::kLeftOption, false, false);
        setOptionButton(s, cx::kRightOption, false, false);
    }
}

void copyCell(wb::Sheet& s, std::string_view to, std::string_view from) { s.setRange(to, s.range(from)); }

// A flank's cells of the swap: its tool cell and the store of its pair.
struct FlankCells {
    Side side;
    std::string_view tool, storeFirst, storeSecond;
};
constexpr FlankCells kLeftFlank{Side::Left, cx::kLeftTool, cx::kLeftStoreFirst, cx::kLeftStoreSecond};
constexpr FlankCells kRightFlank{Side::Right, cx::kRightTool, cx::kRightStoreFirst, cx::kRightStoreSecond};

// The chosen flank's tool into the tool cell, the working pair (the other flank's) into the other
// flank's store, the chosen flank's store into the working pair.
void takeOverFlank(wb::Sheet& s, const FlankCells& chosen, const FlankCells& other) {
    copyCell(s, cx::kChosenTool, chosen.tool);
    copyCell(s, other.storeFirst, cx::kWorkingFirst);
    copyCell(s, other.storeSecond, cx::kWorkingSecond);
    copyCell(s, cx::kWorkingFirst, chosen.storeFirst);
    copyCell(s, cx::kWorkingSecond, chosen.storeSecond);
    moduleState->workingFlank = chosen.side;
}

void flipSeries(wb::Chart chart, int32_t series) { chart.setSeriesFiltered(series, !chart.seriesFiltered(series)); }

}  // namespace

std::optional<Side> chosenFlank() {
    const wb::Sheet s = sheet();
    if (optionIsOn(s, cx::kLeftOption)) return Side::Left;
    if (optionIsOn(s, cx::kRightOption)) return Side::Right;
    return std::nullopt;
}

std::optional<Side> workingFlank() { return moduleState->workingFlank; }

void onChamferSheetChange(const host::CellRange& target) {
    wb::setEnableEvents(false);
    wb::Sheet s = sheet();
    s.unprotect();
    const host::CellRange left = wb::parseRange(cx::kLeftMachining);
    const host::CellRange right = wb::parseRange(cx::kRightMachining);
    const host::CellRange hand = wb::parseRange(cx::kHand);
    const wb::Sheet program = wb::sheet(mp::kCodeName);
    if (program.text(mp::kRadialLeftRow, mp::kChoiceColumn) == mp::kChosen) {
        auto setting = [&](std::string_view a1) {
            return machined(s, a1) ? layout::Machining::On : layout::Machining::Off;
        };
        if (isIntersecting(target, left))
            wsMakeProgram::recolourFlankRow(mp::kRadialLeftRow, setting(cx::kLeftMachining));
        if (isIntersecting(target, right))
            wsMakeProgram::recolourFlankRow(mp::kRadialRightRow, setting(cx::kRightMachining));
    }
    if (isIntersecting(target, hand)) wsMakeProgram::copyHelixHand(s.text(cx::kHand));
    if (isIntersecting(target, left)) applyFlankSelection();
    if (isIntersecting(target, right)) applyFlankSelection();
    // A changed path or end-mill cell makes the coordinates of its flank stale.
    mp::clearMarksReading(cx::kCodeName, target);
    s.select();
    s.protect();
    wb::setEnableEvents(true);
}

void applyFlankSelection() {
    // The pair in W7:W8 belongs to the flank last seen chosen; before any choice, to the one on now.
    std::optional<Side> holder = moduleState->workingFlank;
    if (!holder) holder = chosenFlank();
    setOptionButtons();
    const std::optional<Side> chosen = chosenFlank();
    if (!chosen) return;
    if (holder && *holder != *chosen) swapFlankValues();
    moduleState->workingFlank = chosen;
}

void syncFlankOptionButtons() {
    setOptionButtons();
    moduleState->workingFlank = chosenFlank();
}

void swapFlankValues() {
    wb::Sheet s = sheet();
    s.unprotect();
    wb::setEnableEvents(false);
    if (optionIsOn(s, cx::kLeftOption)) takeOverFlank(s, kLeftFlank, kRightFlank);
    if (optionIsOn(s, cx::kRightOption)) takeOverFlank(s, kRightFlank, kLeftFlank);
    wb::setEnableEvents(true);
    s.protect();
}

void openChartRangeForm(int16_t chart) { forms::ChartRangeForm::showChartRangeForm(core::Variant::integer(chart)); }

void fitGearChart(int16_t chart) { formulas::GearChartScale::setGearChartScale(chart); }

void toggleChartSeries() {
    wb::Sheet active = wb::activeSheet();
    active.unprotect();
    flipSeries(active.chart(cx::kFlankChartName), cx::kToggledSeries);
    flipSeries(active.chart(cx::kSectionChartName), cx::kToggledSeries);
    active.protect();
}

void openSectionStepForm() { wb::form(forms::SectionStepForm::kFormName).show(false); }

void openPathVisibilityForm() { wb::form(forms::PathVisibilityForm::kFormName).show(false); }

void unprotectHobGenerationData() {
    wb::Sheet data = wb::sheet(layout::hob_generation_data::kCodeName);
    moduleState->hobGenerationData = data.raw();
    data.unprotect();
}

void eventsOn() { wb::setEnableEvents(true); }

void emptyMacro() {}

bool isIntersecting(const host::CellRange& a, const host::CellRange& b) { return wsMakeProgram::isIntersecting(a, b); }

}  // namespace zel::sheets::wsChamferX

namespace zel::sheets::wsChamferXCoordinates {

void openChartRangeForm() {
    forms::ChartRangeForm::showChartRangeForm(core::Variant::integer(layout::chamfer_x::kFlankChartNumber));
}

void fitGearChartToData() { formulas::GearChartDataScale::setGearChartScaleToData(); }

void emptyMacro() {}

}  // namespace zel::sheets::wsChamferXCoordinates
