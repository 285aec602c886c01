// CuttingThicknessForm ("歯切時歯厚寸法の入力（取り代設定）"): turns a stock allowance into the
// gear's tooth-thickness value at cutting, in the measure of the gear/hob sheet's kind (C9).
// The instance reads the gear of wsHobGeneration once, when it is created (the finished value C11
// as the gear's thickness value), through the sheet's input reader and as the kind needs it (an
// over-ball distance or a span above 0, the ball's diameter above 0, the teeth spanned a whole
// number of at least 1 and no more than the gear's teeth): a cell that does not hold what the kind
// needs is refused by its cell and value, the run stops and the form is not shown, so nothing is
// computed or written from it. The user types the stock into TextBox1 (a normal stock with
// OptionButton1, a transverse one with OptionButton2); the form shows the value at cutting in
// TextBox2, which runs the reverse computation of the two stocks from that four-decimal value, and
// OK writes the value at cutting computed from TextBox1 into C10 of wsHobGeneration.
//
// The form computes for the two profile-shift kinds, the over-ball distance and the span
// measurement. For the arc thickness on the pitch circle it shows no value at cutting and no
// stocks implied by one, and OK writes nothing; any other kind stops the whole run with the
// gear's message at the first computation.
#pragma once

#include <memory>
#include <string_view>

#include "geometry/gear_data.hpp"
#include "layout/hob_generation.hpp"

namespace zel::forms::CuttingThicknessForm {

inline constexpr std::string_view kFormName = "CuttingThicknessForm";

struct CuttingThicknessFormState {
    std::shared_ptr<geometry::GearData> gear;  // created by the instance's initialisation
    layout::hob_generation::ThicknessKind kind = layout::hob_generation::ThicknessKind::Unknown;
    double normalStock = 0;      // mm
    double transverseStock = 0;  // mm
    double valueAtCutting = 0;   // in the measure of the kind
};
CuttingThicknessFormState& state();

// Initialize of a new instance: the gear from C5 to C9, C11 and C12 (read as above), the option
// group, the captions of the kind, the finished value.
void initCuttingThicknessForm();
// Splits the stock (by the option buttons) and computes the value at cutting; false when the
// kind has no value at cutting (the value then keeps its previous content).
bool computeCuttingThickness(double stock);
// Change of TextBox1.
void stockChanged();
// Change of TextBox2.
void thicknessChanged();
// Click of the OK button.
void writeCuttingThickness();

}  // namespace zel::forms::CuttingThicknessForm
