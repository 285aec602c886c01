/*
 * Converts between a machining stock and the gear's thickness value at cutting, and writes that
 * value to the hob generation sheet. initCuttingThicknessForm must run first: it resets the shared
 * module state, reads and checks the finished gear, and fixes the thickness kind. Later calls
 * reach the gear through gear(), which raises without it. A stock typed into TextBox1 goes through
 * computeCuttingThickness to TextBox2, and a value typed into TextBox2 goes the reverse way to the
 * two stock labels. Both directions write the same state.
 */
#include "forms/cutting_thickness_form.hpp"

#include <optional>
#include <string>

#include "core/checked.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/registry.hpp"
#include "formulas/gear_cells.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "nc/nc_format.hpp"

namespace zel::forms::CuttingThicknessForm {

using core::Variant;
using layout::hob_generation::ThicknessKind;
namespace hg = layout::hob_generation;
namespace gtm = geometry::gtm;

namespace {

// Shared by every operation of the form; initCuttingThicknessForm resets it and state() hands it
// out.
core::ModuleState<CuttingThicknessFormState> moduleState("CuttingThicknessForm");

constexpr const char* kOptionGroup = "GroupA";
constexpr const char* kStockMissing = "取り代の値を入力してください";
// Numbers on the form: the format "0.0000".
constexpr int32_t kShownDecimals = 4;

// The captions of the value at cutting (Label2) and of the finished value (Label3) by kind.
struct KindCaptions {
    ThicknessKind kind;
    const char* atCutting;
    const char* finished;
};
// Only four kinds have captions; with PitchArc or Unknown, Label2 and Label3 keep the captions
// they had.
constexpr KindCaptions kCaptions[] = {
    {ThicknessKind::NormalShift, "歯直転位係数(歯切時) ： ", "歯直転位係数(完成)   ： "},
    {ThicknessKind::TransverseShift, "軸直転位係数(歯切時) ： ", "軸直転位係数(完成)   ： "},
    {ThicknessKind::OverBall, "OBD(歯切時) ： ", "OBD(完成)   ： "},
    {ThicknessKind::Span, "ﾏﾀｷﾞ歯厚(歯切時) ： ", "ﾏﾀｷﾞ歯厚(完成)   ： "},
};

wb::Form thicknessForm() { return wb::form(kFormName); }

const geometry::GearData& gear() {
    // No gear has been read when initCuttingThicknessForm has not run since the state was reset.
    if (!moduleState->gear) core::raise(core::kErrObjectNotSet);
    return *moduleState->gear;
}

std::string shown(double x) { return nc::NcProgramCheck::formatFixed(x, kShownDecimals); }

// IsNumeric of a text box's value: a number, or a text that reads as one (blanks allowed).
std::optional<double> numericValue(const Variant& v) {
    if (v.isNumeric()) return core::toDouble(v);
    if (v.isString()) return core::parseNumber(v.asString());
    return std::nullopt;
}

void showStocks(wb::Form& f) {
    f.control("Label7").setCaption(shown(moduleState->normalStock));
    f.control("Label8").setCaption(shown(moduleState->transverseStock));
}

void clearStocks(wb::Form& f) {
    f.control("Label7").setCaption("");
    f.control("Label8").setCaption("");
}

}  // namespace

CuttingThicknessFormState& state() { return *moduleState; }

void initCuttingThicknessForm() {
    *moduleState = CuttingThicknessFormState{};
    // The finished gear (its thickness C11) as the calculations read and check theirs, before
    // anything is computed from it: a refused cell or a gear that cannot exist stops the run here
    // and the form is not shown.
    moduleState->gear = formulas::GearCells::readCheckedGear(core::kStopCalculation, hg::kFinishedThicknessValue).gear;
    const geometry::GearData& g = *moduleState->gear;
    moduleState->kind = hg::parseThicknessKind(g.thicknessKind);

    wb::Form f = thicknessForm();
    // One group makes the two buttons exclusive. OptionButton1 on means the typed stock is the
    // normal one; otherwise it is the transverse one.
    f.control("OptionButton1").setGroupName(kOptionGroup);
    f.control("OptionButton2").setGroupName(kOptionGroup);
    for (const KindCaptions& c : kCaptions) {
        if (c.kind != moduleState->kind) continue;
        f.control("Label2").setCaption(c.atCutting);
        f.control("Label3").setCaption(c.finished);
        break;
    }
    f.control("Label6").setCaption(shown(g.thicknessValue));
    clearStocks(f);
}

bool computeCuttingThickness(double stock) {
    const geometry::GearData& g = gear();
    CuttingThicknessFormState& st = *moduleState;
    // The button is read at each call, so the same stock gives other results once the other button
    // is chosen. The stock that was not typed is derived from the typed one.
    if (core::toBool(thicknessForm().control("OptionButton1").value())) {
        st.normalStock = stock;
        st.transverseStock = g.normalToTransverseOffset(stock);
    } else {
        st.normalStock = g.transverseToNormalOffset(stock);
        st.transverseStock = stock;
    }
    const double xnFinished = g.normalProfileShift();  // an unknown kind stops the run here
    // Example for NormalShift: a finished shift of 0.2, with a stock whose flank offset adds 0.05,
    // gives 0.25 at cutting.
    const double xnAtCutting = core::checked(xnFinished + g.shiftFromFlankOffset(st.transverseStock));

    const double z = g.teeth, mn = g.normalModule, an = g.normalPressureAngle, beta = g.helixAngle;
    switch (st.kind) {
        case ThicknessKind::NormalShift: st.valueAtCutting = xnAtCutting; return true;
        case ThicknessKind::TransverseShift:
            // thicknessChanged undoes this by dividing by the same cosine.
            st.valueAtCutting = core::checked(xnAtCutting * core::checkedCos(g.helixAngleRad()));
            return true;
        case ThicknessKind::OverBall:
            st.valueAtCutting = gtm::overBallDistance(z, mn, an, beta, g.measuringParameter, xnAtCutting);
            return true;
        case ThicknessKind::Span:
            st.valueAtCutting =
                gtm::spanMeasurement(z, mn, an, beta, core::toInteger(g.measuringParameter), xnAtCutting);
            return true;
        case ThicknessKind::PitchArc:
        // Both stocks are already stored, but valueAtCutting keeps its old value.
        case ThicknessKind::Unknown: return false;
    }
    // Reached only for a kind value outside the listed enumerators.
    return false;
}

void stockChanged() {
    wb::Form f = thicknessForm();
    const auto stock = numericValue(f.control("TextBox1").value());
    if (!stock) {
        f.control("TextBox2").setValue(Variant(std::string()));
        clearStocks(f);
        return;
    }
    const bool computed = computeCuttingThickness(*stock);
    // Runs thicknessChanged before it returns: the stocks are recomputed from the shown value.
    f.control("TextBox2").setValue(Variant(computed ? shown(moduleState->valueAtCutting) : std::string()));
    // When computeCuttingThickness returned false, TextBox2 was emptied and thicknessChanged
    // cleared the labels. This line then shows the stocks computed from the typed stock.
    showStocks(f);
}

void thicknessChanged() {
    wb::Form f = thicknessForm();
    const auto value = numericValue(f.control("TextBox2").value());
    if (!value) {
        clearStocks(f);
        return;
    }
    const geometry::GearData& g = gear();
    CuttingThicknessFormState& st = *moduleState;
    st.valueAtCutting = *value;

    const double z = g.teeth, mn = g.normalModule, an = g.normalPressureAngle, beta = g.helixAngle;
    double xnAtCutting = 0;
    switch (st.kind) {
        case ThicknessKind::NormalShift: xnAtCutting = *value; break;
        case ThicknessKind::TransverseShift:
            xnAtCutting = core::div(*value, core::checkedCos(g.helixAngleRad()));
            break;
        case ThicknessKind::OverBall:
            xnAtCutting = gtm::profileShiftFromOverBall(z, mn, an, beta, *value, g.measuringParameter);
            break;
        case ThicknessKind::Span:
            xnAtCutting = gtm::profileShiftFromSpan(z, mn, an, beta, *value, g.measuringParameter);
            break;
        case ThicknessKind::PitchArc:
            // No value at cutting of this kind: no stocks to show.
            clearStocks(f);
            return;
        // Leaves xnAtCutting at 0 and goes on to the computation below.
        case ThicknessKind::Unknown: break;
    }
    // Example: the finished shift is 0.2 and 0.25 is typed for NormalShift. The change is then
    // 0.05, which becomes the transverse stock and then the normal one.
    const double shiftChange = core::checked(xnAtCutting - g.normalProfileShift());
    st.transverseStock = g.flankOffsetFromShift(shiftChange);
    st.normalStock = g.transverseToNormalOffset(st.transverseStock);
    showStocks(f);
}

void writeCuttingThickness() {
    // The value written is recomputed from TextBox1 and the chosen button, not read from TextBox2,
    // and at full precision rather than the four decimals shown.
    const auto stock = numericValue(thicknessForm().control("TextBox1").value());
    if (!stock) {
        wb::refuse({kStockMissing});
        return;
    }
    // A kind without a value at cutting writes nothing: C10 keeps the user's value.
    if (!computeCuttingThickness(*stock)) return;
    hg::sheet().setRange(hg::kThicknessValue, Variant(moduleState->valueAtCutting));
}

}  // namespace zel::forms::CuttingThicknessForm
