// PathVisibilityForm ("パスの表示/非表示"): a small modeless dialog of the radial-approach input
// sheet. Each of its four buttons shows or hides one kind of path series of the flank chart
// "グラフ 1" of wsChamferX for both flanks at once (series 8 + k for the left flank, 12 + k for
// the right), and the first two also the matching series of the section chart "グラフ 2" (8 + k
// and 10 + k). Series 8 + k of the flank chart tells the state; a click sets the whole group to
// the opposite of that state, so a group whose members differ comes back into step. A button's
// caption tells what its click will do. The form keeps nothing: the visibility lives in the
// charts, always those of wsChamferX, whatever sheet is active.
#pragma once

#include <cstdint>
#include <string_view>

namespace zel::forms::PathVisibilityForm {

inline constexpr std::string_view kFormName = "PathVisibilityForm";
inline constexpr int16_t kButtonCount = 4;
inline constexpr std::string_view kHideCaption = "非表示";  // while the button's series is shown
inline constexpr std::string_view kShowCaption = "表示";    // while it is hidden

// The captions of CommandButton1 .. CommandButton4 from the state series of the flank chart (the
// form's Initialize).
void refreshPathButtons();
// The click of CommandButton<button> (1 .. 4; another number is run-time error 9).
void togglePathSeries(int16_t button);

}  // namespace zel::forms::PathVisibilityForm
