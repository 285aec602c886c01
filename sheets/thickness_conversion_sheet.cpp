/*
 * Runs the tooth-thickness conversion sheet. Its change handler relabels the entered value's rows
 * when the kind cell changes. reflectThicknessToHobGeneration copies the converted results back
 * into the gear sheet's input cells, chosen by kind, and returnFromThicknessConversion goes back
 * to the gear sheet without copying anything. Two tables keyed by ThicknessKind drive the work,
 * kKindLabels for labels and formats and kKindResults for the cells copied, and a kind with no row
 * in them changes nothing in either loop.
 */
#include "sheets/thickness_conversion_sheet.hpp"

#include <string>

#include "core/registry.hpp"
#include "formulas/sheet_utilities.hpp"
#include "host/workbook.hpp"
#include "layout/thickness_conversion.hpp"
#include "layout/workbook.hpp"
#include "sheets/hob_generation_sheet.hpp"

namespace zel::sheets::wsThicknessConversion {

using core::Variant;
using layout::hob_generation::ThicknessKind;
namespace hg = layout::hob_generation;
namespace tc = layout::thickness_conversion;

namespace {

struct NoState {};
core::ModuleState<NoState> moduleState("wsThicknessConversion");

// The labels and formats of the entered value's rows by its kind.
struct KindLabels {
    ThicknessKind kind;
    const char* valueLabel;
    const char* parameterLabel;
    bool parameterUsed;  // fill and font of C14, diagonal lines of B14 and C14
};
// The shift kinds have no parameter: empty label, grey fill and font, diagonal lines. OverBall and
// Span show their parameter label and a usable C14.
constexpr KindLabels kKindLabels[] = {
    {ThicknessKind::NormalShift, "   歯直転位係数", "", false},
    {ThicknessKind::TransverseShift, "   軸直転位係数", "", false},
    {ThicknessKind::OverBall, "     OBD", "　 　ﾎﾞｰﾙ径", true},
    {ThicknessKind::Span, "     ﾏﾀｷﾞ歯厚", "　　 ﾏﾀｷﾞ枚数", true},
};

// What goes back to the gear sheet for each kind of F20: the converted value (into C10 and C11)
// and, for the measured kinds, its parameter (into C12).
struct KindResult {
    ThicknessKind kind;
    std::string_view value;
    std::string_view parameter;  // empty: C12 stays as it is
};
// A shift kind's parameter is empty, so only the value is copied and C12 keeps what it held.
constexpr KindResult kKindResults[] = {
    {ThicknessKind::NormalShift, tc::kNormalShift, {}},
    {ThicknessKind::TransverseShift, tc::kTransverseShift, {}},
    {ThicknessKind::OverBall, tc::kOverBallDistance, tc::kBallDiameter},
    {ThicknessKind::Span, tc::kSpanMeasurement, tc::kTeethSpanned},
};

wb::Sheet conversionSheet() { return wb::sheet(tc::kCodeName); }

}  // namespace

// The active sheet is unprotected for the handler's writes and protected again at the end; the
// credit is written on every change, the relabel only when the kind cell is touched.
void onThicknessConversionChange(std::string_view target) {
    wb::setEnableEvents(false);
    wb::Sheet active = wb::activeSheet();
    active.unprotect();
    if (isIntersecting(target, tc::kEnteredKind))
        relabelConversionRows(hg::parseThicknessKind(conversionSheet().text(tc::kEnteredKind)));
    formulas::SheetUtilities::writeThicknessSheetCredit();
    active.protect();
    wb::setEnableEvents(true);
}

void relabelConversionRows(ThicknessKind kind) {
    using wsHobGeneration::kNormalFont;
    using wsHobGeneration::kUnusedParameterGrey;
    using wsHobGeneration::kUsedParameterFill;
    for (const KindLabels& k : kKindLabels) {
        if (k.kind != kind) continue;
        wb::Sheet s = conversionSheet();
        s.setRange(tc::kValueLabel, Variant(std::string(k.valueLabel)));
        s.setRange(tc::kParameterLabel, Variant(std::string(k.parameterLabel)));
        s.setInteriorColor(tc::kParameter, k.parameterUsed ? kUsedParameterFill : kUnusedParameterGrey);
        // For an unused parameter the font is the same grey as the fill, so any value left in C14
        // does not show.
        s.setFontColor(tc::kParameter, k.parameterUsed ? kNormalFont : kUnusedParameterGrey);
        // A used parameter has no diagonal lines, an unused one is crossed: OverBall gives
        // kLineNone, NormalShift gives kLineContinuous on both cells.
        const int32_t line = k.parameterUsed ? wb::kLineNone : wb::kLineContinuous;
        s.setBorderLineStyle(tc::kParameter, wb::kDiagonalDown, line);
        s.setBorderLineStyle(tc::kParameterLabel, wb::kDiagonalDown, line);
        // Stops at the first row whose kind matches.
        return;
    }
}

void reflectThicknessToHobGeneration() {
    wb::Sheet gear = hg::sheet();
    gear.select();
    // Manual from here to the end: the values copied are those the cells held before the copy.
    wb::setCalculation(host::kCalculationManual);
    wb::setEnableEvents(false);
    wb::Sheet conversion = conversionSheet();
    const std::string kindText = conversion.text(tc::kThicknessKind);
    // The kind is written into the gear sheet as the conversion sheet's text, before the gear
    // sheet is unprotected.
    wsHobGeneration::writeInputCell(hg::kThicknessKind, Variant(kindText));
    gear.unprotect();
    const ThicknessKind kind = hg::parseThicknessKind(kindText);
    for (const KindResult& r : kKindResults) {
        if (r.kind != kind) continue;
        // The gear sheet's rows are relabelled only for a kind that has a row in the table.
        wsHobGeneration::relabelThicknessRows(kind);
        const Variant value = conversion.range(r.value);
        // The same converted value goes into both the thickness and the finished-thickness inputs.
        wsHobGeneration::writeInputCell(hg::kThicknessValue, value);
        wsHobGeneration::writeInputCell(hg::kFinishedThicknessValue, value);
        if (!r.parameter.empty())
            wsHobGeneration::writeInputCell(hg::kMeasuringParameter, conversion.range(r.parameter));
        break;
    }
    conversion.setVisible(false);
    // A single recalculation is run before automatic calculation is switched back on.
    wb::calculate();
    wb::setCalculation(host::kCalculationAutomatic);
    gear.selectRange(layout::kHomeCell);
    gear.protect();
    wb::setEnableEvents(true);
}

// Writes the credit first, while the conversion sheet is still visible, and then returns to the
// gear sheet's home cell with nothing copied.
void returnFromThicknessConversion() {
    formulas::SheetUtilities::writeThicknessSheetCredit();
    wb::Sheet gear = hg::sheet();
    gear.setVisible(true);
    gear.select();
    conversionSheet().setVisible(false);
    gear.selectRange(layout::kHomeCell);
    wb::setEnableEvents(true);
}

void eventsOn() { wb::setEnableEvents(true); }

// Delegates to the gear sheet module's test on two range addresses.
bool isIntersecting(std::string_view a, std::string_view b) { return wsHobGeneration::isIntersecting(a, b); }

}  // namespace zel::sheets::wsThicknessConversion
