/*
 * Module of the gear/hob sheet. The change handler relabels the tooth-thickness rows from the
 * kKindLabels row that matches C9. It also clears the done marks of processes that read changed
 * cells. writeInputCell does the same clearing for writes made with events off. The buttons copy
 * suggested hob values into the hob cells, which runs the handler for each write. They also copy
 * the gear and hob cells to the profile check sheet and show the conversion sheets and forms.
 * Chart series are flipped through switchSeries, which unprotects the active sheet around each
 * change.
 */
#include "sheets/hob_generation_sheet.hpp"

#include "core/checked.hpp"
#include "core/convert.hpp"
#include "core/registry.hpp"
#include "core/words.hpp"
#include "forms/chart_range_form.hpp"
#include "forms/cutting_thickness_form.hpp"
#include "forms/hob_profile_form.hpp"
#include "formulas/gear_chart_scale.hpp"
#include "host/input_cells.hpp"
#include "layout/gear_data_conversion.hpp"
#include "layout/hob_generation_data.hpp"
#include "layout/hob_profile_check.hpp"
#include "layout/make_program.hpp"
#include "layout/thickness_conversion.hpp"
#include "layout/workbook.hpp"
#include "paths/deburr_semitop/hob_generation_profile.hpp"

namespace zel::sheets::wsHobGeneration {

using core::Variant;
using layout::hob_generation::ThicknessKind;
namespace hg = layout::hob_generation;

namespace {

struct NoState {};
core::ModuleState<NoState> moduleState("wsHobGeneration");

// The suggested tip radius is at most this factor of the module, rounded down to 4 decimals.
constexpr double kMaxTipRadiusPerModule = 0.3;
constexpr int32_t kTipRadiusDecimals = 4;

// The labels and formats of one kind.
struct KindLabels {
    ThicknessKind kind;
    const char* cuttingLabel;
    const char* finishedLabel;
    const char* parameterLabel;
    bool parameterUsed;  // fill and font of C12, diagonal lines of B12 and C12, the ball button
    bool overBallButton;
};
// There is one row per kind. The two profile-shift kinds have no measuring parameter: empty B12,
// grey C12, diagonal lines and a hidden button. Span keeps the parameter but hides the ball
// button. Only the over-ball kind shows it.
constexpr KindLabels kKindLabels[] = {
    {ThicknessKind::NormalShift, " 歯直転位係数（歯切時）", " 歯直転位係数（完成）", "", false, false},
    {ThicknessKind::TransverseShift, " 軸直転位係数（歯切時）", " 軸直転位係数（完成）", "", false, false},
    {ThicknessKind::OverBall, "OBD（歯切時）", "OBD（完成）", "ﾎﾞｰﾙ径", true, true},
    {ThicknessKind::Span, " ﾏﾀｷﾞ歯厚  （歯切時）", " ﾏﾀｷﾞ歯厚  （完成）", "　　 ﾏﾀｷﾞ枚数", true, false},
};

Variant text(const char* s) { return Variant(std::string(s)); }

// IsFiltered of a series of "グラフ 1" of the active sheet: False shows it.
void showSeries(wb::Chart& chart, int32_t series, bool shown) { chart.setSeriesFiltered(series, !shown); }
// Inverse of the filter flag, so the switches below work in shown and hidden terms.
bool isShown(const wb::Chart& chart, int32_t series) { return !chart.seriesFiltered(series); }

// Unprotects the active sheet, runs the switch on its chart "グラフ 1", protects the sheet again.
template <class F>
void switchSeries(F&& change) {
    wb::Sheet active = wb::activeSheet();
    active.unprotect();
    wb::Chart chart = active.chart(hg::kChart);
    // The chart is found on the active sheet, so each switch acts on the sheet whose button was
    // pressed.
    change(chart);
    active.protect();
}

void showSheetAtA1(wb::Sheet s) {
    // The sheet is made visible before it is selected, because a hidden sheet cannot be selected.
    s.setVisible(true);
    s.select();
    s.selectRange(layout::kHomeCell);
}

}  // namespace

void onHobGenerationChange(std::string_view target) {
    // Events go off before the relabel writes, so those writes do not re-enter this handler.
    wb::setEnableEvents(false);
    wb::Sheet s = hg::sheet();
    s.unprotect();
    // target may cover many cells. C9 is re-read and the rows relabelled only when the change
    // touches it.
    if (isIntersecting(target, hg::kThicknessKind))
        relabelThicknessRows(hg::parseThicknessKind(s.text(hg::kThicknessKind)));
    // A changed gear or hob cell makes the coordinates of the processes that read it stale.
    layout::make_program::clearMarksReading(hg::kCodeName, wb::parseRange(target));
    s.protect();
    wb::setEnableEvents(true);
}

void relabelThicknessRows(ThicknessKind kind) {
    // Linear scan that returns after the first matching row, so a kind is applied at most once.
    for (const KindLabels& k : kKindLabels) {
        if (k.kind != kind) continue;
        // This writes wsHobGeneration without unprotecting it. onHobGenerationChange has already
        // unprotected it before calling.
        wb::Sheet s = hg::sheet();
        s.setRange(hg::kCuttingValueLabel, text(k.cuttingLabel));
        s.setRange(hg::kFinishedValueLabel, text(k.finishedLabel));
        s.setRange(hg::kMeasuringParameterLabel, text(k.parameterLabel));
        // For an unused parameter, fill and font are the same grey, so any value left in C12 is
        // not visible.
        s.setInteriorColor(hg::kMeasuringParameter, k.parameterUsed ? kUsedParameterFill : kUnusedParameterGrey);
        s.setFontColor(hg::kMeasuringParameter, k.parameterUsed ? kNormalFont : kUnusedParameterGrey);
        // A used parameter has no diagonal. An unused one is struck through in both C12 and its
        // label B12.
        const int32_t line = k.parameterUsed ? wb::kLineNone : wb::kLineContinuous;
        s.setBorderLineStyle(hg::kMeasuringParameter, wb::kDiagonalDown, line);
        s.setBorderLineStyle(hg::kMeasuringParameterLabel, wb::kDiagonalDown, line);
        s.control(hg::kOverBallButton).setVisible(k.overBallButton);
        return;
    }
}

void writeInputCell(std::string_view a1, const Variant& value) {
    wb::Sheet s = hg::sheet();
    // Compares before writing: rewriting the same value keeps the done marks. The clearing happens
    // before the new value lands.
    if (!(s.range(a1) == value)) layout::make_program::clearMarksReading(hg::kCodeName, wb::parseRange(a1));
    s.setRange(a1, value);
}

void takeSuggestedHobValues() {
    wb::Sheet s = hg::sheet();
    // every value read before the first write: one that is no number is refused by its cell
    const wb::InputReader in = hg::inputs(s);
    // a suggestion that is empty or not above 0 is no hob: refused by its cell
    const double hk = in.number(hg::kSuggestedAddendum, wb::Need::Positive);
    const double thickness = in.number(hg::kSuggestedToothThickness, wb::Need::Positive);
    const double depth = in.number(hg::kSuggestedWholeDepth, wb::Need::Positive);
    // Not const, so that it can be clamped below.
    double r = in.number(hg::kSuggestedTipRadius, wb::Need::Positive);
    const double mn = in.number(hg::kNormalModule, wb::Need::Positive, hg::kNormalModuleName);
    const double maxR = core::checked(kMaxTipRadiusPerModule * mn);
    // Example: mn = 2 gives maxR = 0.6. A suggested 0.75 becomes 0.6. A suggested 0.45678 passes
    // and is rounded down at the write to 0.4567.
    if (r > maxR) r = maxR;
    // The sheet stays protected (the hob cells are input cells) and events stay on: every write
    // runs the change handler.
    s.setRange(hg::kHobAddendum, Variant(hk));
    s.setRange(hg::kHobToothThickness, Variant(thickness));
    s.setRange(hg::kHobWholeDepth, Variant(depth));
    s.setRange(hg::kHobTipRadius, Variant(core::roundDown(r, kTipRadiusDecimals)));
    // Both flags are reset to core::kNo whatever they held. The chamfer and protuberance amount
    // cells are left as they are.
    s.setRange(hg::kHobChamferFlag, text(core::kNo));
    s.setRange(hg::kHobProtuberanceFlag, text(core::kNo));
    s.selectRange(layout::kHomeCell);
}

void copyToHobProfileCheck() {
    namespace pc = layout::hob_profile_check;
    wb::Sheet s = hg::sheet();
    wb::Sheet check = wb::sheet(pc::kCodeName);
    check.setRange(pc::kNormalModule, s.range(hg::kNormalModule));
    check.setRange(pc::kPressureAngle, s.range(hg::kPressureAngle));
    const std::string_view hob[] = {hg::kHobAddendum,          hg::kHobToothThickness,    hg::kHobWholeDepth,
                                    hg::kHobTipRadius,         hg::kHobChamferFlag,       hg::kHobChamferHeight,
                                    hg::kHobChamferAngle,      hg::kHobProtuberanceFlag,  hg::kHobProtuberanceAmount,
                                    hg::kHobProtuberanceAngle, hg::kHobProtuberanceHeight};
    // Eleven hob cells go to consecutive rows of the input column, from kHobFirstRow on. The order
    // of hob[] must match those rows: addendum first, protuberance height last.
    int64_t row = pc::kHobFirstRow;
    for (std::string_view cell : hob) check.setCell(row++, pc::kInputColumn, s.range(cell));
    showSheetAtA1(check);
}

void openGearDataConversion() { showSheetAtA1(wb::sheet(layout::gear_data_conversion::kCodeName)); }

void openThicknessConversion() {
    namespace tc = layout::thickness_conversion;
    // The kind is read while wsHobGeneration may still be active. It goes on as its cell text,
    // unparsed.
    const std::string kind = hg::sheet().text(hg::kThicknessKind);
    wb::Sheet conversion = wb::sheet(tc::kCodeName);
    conversion.setVisible(true);
    conversion.select();
    conversion.setRange(tc::kThicknessKind, Variant(kind));
    conversion.selectRange(layout::kHomeCell);
}

void openHobProfileForm() {
    const wb::Sheet active = wb::activeSheet();
    // Read from the active sheet, not from wsHobGeneration by name: the sheet whose button was
    // pressed supplies C6 and C7.
    const double mn = active.number(hg::kNormalModule);
    const double alpha = active.number(hg::kPressureAngle);
    forms::HobProfileForm::showHobProfileForm(Variant(mn), Variant(alpha));
}

void openCuttingThicknessForm() { wb::form(forms::CuttingThicknessForm::kFormName).show(true); }

void openChartRangeForm() {
    // Narrowed to int16_t, the chart-number type the range form and the gear fit take.
    forms::ChartRangeForm::showChartRangeForm(Variant::integer(static_cast<int16_t>(hg::kChartNumber)));
}

void refreshHobMeasurement() { paths::HobGenerationProfile::refreshMeasurementColumns(); }

void fitGearChart() { formulas::GearChartScale::setGearChartScale(static_cast<int16_t>(hg::kChartNumber)); }

void switchRackAndProfileSeries() {
    // The rack series decides the outcome. Afterwards the rack and the generated profile are
    // always opposite. Example: rack shown gives rack hidden and profile shown, whatever the
    // profile was.
    switchSeries([](wb::Chart& chart) {
        const bool rackShown = isShown(chart, hg::kSeriesRackPositions);
        showSeries(chart, hg::kSeriesRackPositions, !rackShown);
        showSeries(chart, hg::kSeriesGeneratedProfile, rackShown);
    });
}

void switchSeriesGroups() {
    // The group's first series decides. Every group series and the generated profile take the
    // opposite of its state, and the rack positions take its state. Example: group shown gives
    // group and profile hidden and rack shown.
    switchSeries([](wb::Chart& chart) {
        const bool groupShown = isShown(chart, hg::kSeriesGroupFirst);
        for (int32_t n = hg::kSeriesGroupFirst; n <= hg::kSeriesGroupLast; ++n) showSeries(chart, n, !groupShown);
        showSeries(chart, hg::kSeriesGeneratedProfile, !groupShown);
        showSeries(chart, hg::kSeriesRackPositions, groupShown);
    });
}

void toggleChartSeries() {
    switchSeries([](wb::Chart& chart) {
        // Only the finished-space series flips. The others keep their state.
        showSeries(chart, hg::kSeriesFinishedSpace, !isShown(chart, hg::kSeriesFinishedSpace));
    });
}

void unprotectHobGenerationData() { wb::sheet(layout::hob_generation_data::kCodeName).unprotect(); }

// Rectangle overlap with both ends inclusive. B2:C3 and C3:D4 share C3. B2:C3 and D2:D3 do not,
// since column 4 is past column 3.
bool isIntersecting(std::string_view a, std::string_view b) {
    const host::CellRange x = wb::parseRange(a);
    const host::CellRange y = wb::parseRange(b);
    return x.row1 <= y.row2 && y.row1 <= x.row2 && x.column1 <= y.column2 && y.column1 <= x.column2;
}

}  // namespace zel::sheets::wsHobGeneration
