// SectionStepForm ("任意断面の描画"): a small modeless dialog of the radial-approach input sheet.
// It moves the axial section position R4 of wsChamferX by the step typed in TextBox1 (a length
// in millimetres, of either sign) and redraws the section at once (DiaApp's calcDiaAppSection,
// which refuses a negative position, resets R4 to 0 and draws nothing). Every click reads the
// step and R4 afresh, so a position typed into R4 by hand is the base of the next step; a step
// or position that is no number ends the click with R4 unchanged and nothing redrawn.
#pragma once

#include <string_view>

namespace zel::forms::SectionStepForm {

inline constexpr std::string_view kFormName = "SectionStepForm";
inline constexpr std::string_view kStepBox = "TextBox1";

// R4 := R4 + step, then the section is drawn.
void stepSectionPlus();
// R4 := R4 - step, then the section is drawn.
void stepSectionMinus();

}  // namespace zel::forms::SectionStepForm
