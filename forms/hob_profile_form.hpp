// HobProfileForm ("規格ホブ歯形の入力"): fills the hob block C19:C29 of the active sheet from a
// standard basic-rack profile. The gear/hob sheet shows it modally with its module and pressure
// angle; the user picks a category (ComboBox1) and a profile (ComboBox2), may tick the
// protuberance (CheckBox2, offered by the two pre-machining profiles), and writes the values with
// the command button. The form checks nothing: the hob checks run where the sheet's data are used.
//
// The form's values belong to its instance: a new instance (its Initialize) starts from zeros, so
// each opening after a close starts afresh. Labels show numbers in the host's number text,
// rounded to three decimals; the cells get them unrounded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/variant.hpp"

namespace zel::forms::HobProfileForm {

inline constexpr std::string_view kFormName = "HobProfileForm";

// The standard profiles of ComboBox2, by their list texts.
enum class Profile {
    Standard,        // "標準歯形"
    Topping,         // "トッピング歯形"
    Stub,            // "標準低歯（スタブ）歯形"
    PreShaving,      // "プリシェービング歯形"
    PreGrinding,     // "プリグラインディング歯形"
    OldJisFlat20,    // "旧JIS 平底型（PA20°）"
    OldJisRound20,   // "旧JIS 丸底型（PA20°）"
    NewJisFlat30,    // "新JIS 平底型（PA30°）"
    NewJisRound30,   // "新JIS 丸底型（PA30°）"
    NewJisRound375,  // "新JIS 丸底型（PA37.5°）"
    NewJisRound45,   // "新JIS 丸底型（PA45°）"
    DinSpline,       // "DIN インボリュートスプライン"
};
// nullopt for a text that is no profile of the table.
std::optional<Profile> parseProfile(std::string_view text);

// The form's values: lengths in mm, angles in degrees.
struct HobProfileFormState {
    double mn = 0, alpha = 0;            // as passed in, read back from Label_mn / Label_alpha
    double hk = 0, s = 0, h = 0, r = 0;  // addendum, tooth thickness, whole depth, tip radius
    std::string chamferFlag;             // "なし" once shown; the form offers no tip chamfer
    double chamferHeight = 0, chamferAngle = 0;
    std::string protuberanceFlag;  // "あり" / "なし"
    double protuberanceAmount = 0, protuberanceAngle = 0, protuberanceHeight = 0;
};
HobProfileFormState& state();

// Initialize of a new instance: every value 0, the flags empty.
void initHobProfileForm();
// Fills the category list, shows mn and alpha, hides both check boxes, sets the chamfer and the
// protuberance to "なし" and zeros, then shows the form modally (returns when it has closed).
void showHobProfileForm(const core::Variant& mn, const core::Variant& alpha);
// Change of ComboBox1: the profiles of the chosen category, both check boxes hidden and unticked.
void fillProfileList();
// Change of ComboBox2: hk, s, h, r of the chosen profile and their labels; chamfer and
// protuberance back to "なし" and zeros.
void applyProfile();
// Click of CheckBox1: only what the form shows changes (with a notice when ticked).
void chamferCheckClick();
// Click of CheckBox2: the protuberance of the chosen pre-machining profile, or "なし" and zeros.
void protuberanceClick();
// Click of the command button: the eleven values into C19:C29 of the active sheet.
void writeHobProfile();

// The stock left for shaving / grinding at module mn (the first band holding mn, bounds
// included); Empty for a module in no band. A text that is no number is run-time error 13.
core::Variant shavingStock(const core::Variant& mn);
core::Variant grindingStock(const core::Variant& mn);

}  // namespace zel::forms::HobProfileForm
