/*
 * Builds the hob's basic-rack values from fixed tables: a change of ComboBox1 lists the chosen
 * category's profiles, a change of ComboBox2 finds the profile's row in kProfiles and turns its
 * factors into hk, s, h and r at the module and pressure angle read back from the form's labels, a
 * click of CheckBox2 adds the protuberance from the stock bands and kProtuberances, and the
 * command button writes the state to the active sheet. Every handler shares the one module state,
 * so the protuberance and the write see the values of the profile last applied. Labels are rounded
 * with round-half-even, while the cells get the unrounded numbers.
 */
#include "forms/hob_profile_form.hpp"

#include <array>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/registry.hpp"
#include "core/words.hpp"
#include "host/workbook.hpp"
#include "layout/hob_generation.hpp"

namespace zel::forms::HobProfileForm {

using core::Variant;
namespace hg = layout::hob_generation;

namespace {

// The one state shared by all handlers; initHobProfileForm replaces it with zeros and empty flags
// for each new instance.
core::ModuleState<HobProfileFormState> moduleState("HobProfileForm");

// Shown when CheckBox1 is ticked; the chamfer values written to the sheet stay "なし" and zeros
// either way.
constexpr const char* kChamferNotice = "面取りは、まだ設定出来ていません";
// Labels show numbers rounded to this many decimals.
constexpr int32_t kLabelDecimals = 3;

// The categories of ComboBox1 with their profiles, in list order.
struct Category {
    const char* text;
    // Six slots hold the largest category, the JIS splines; fillProfileList skips the trailing
    // nullptrs.
    std::array<const char*, 6> profiles;  // nullptr after the last
};
// Texts are compared exactly with ComboBox1's value, and each profile text must also appear in
// kProfiles, or applyProfile finds no row for it.
constexpr Category kCategories[] = {
    {"仕上げ用歯形", {"標準歯形", "トッピング歯形", "標準低歯（スタブ）歯形"}},
    {"前加工用歯形", {"プリシェービング歯形", "プリグラインディング歯形"}},
    {"JIS インボリュートスプライン",
     {"旧JIS 平底型（PA20°）", "旧JIS 丸底型（PA20°）", "新JIS 平底型（PA30°）", "新JIS 丸底型（PA30°）",
      "新JIS 丸底型（PA37.5°）", "新JIS 丸底型（PA45°）"}},
    {"DIN・ANSI・SAE インボリュートスプライン", {"DIN インボリュートスプライン"}},
};

// How a profile's tooth thickness and tip radius are found.
enum class Thickness { HalfPitch, PreShaving, PreGrinding };  // π/2, or (π/2 + 0.02) less a stock
// ByPressureAngle gives r only for exactly 20° or 14.5°; any other angle leaves r as it was.
enum class TipRadius { Factor, ByPressureAngle };             // factor × mn, or 0.375 / 0.333 × mn

// One row of the standard profile table: factors of mn.
struct ProfileRow {
    // hk and h are factors of mn; chamferBox and protuberanceBox decide which check boxes
    // applyProfile shows.
    Profile profile;
    const char* text;
    double hk, h;
    Thickness thickness;
    TipRadius tipRadius;
    double r;  // the factor of TipRadius::Factor
    bool chamferBox, protuberanceBox;
};
// Example: Standard at mn = 2 and alpha = 20 gives hk = 2.5, h = 5, s = π ≈ 3.1416 and r = 0.375 ×
// 2 = 0.75.
constexpr ProfileRow kProfiles[] = {
    {Profile::Standard, "標準歯形", 1.25, 2.5, Thickness::HalfPitch, TipRadius::ByPressureAngle, 0, true, false},
    {Profile::Topping, "トッピング歯形", 1.25, 2.25, Thickness::HalfPitch, TipRadius::ByPressureAngle, 0, true, false},
    {Profile::Stub, "標準低歯（スタブ）歯形", 1.0, 2.0, Thickness::HalfPitch, TipRadius::Factor, 0.3, true, false},
    {Profile::PreShaving, "プリシェービング歯形", 1.35, 2.6, Thickness::PreShaving, TipRadius::Factor, 0.3, true, true},
    {Profile::PreGrinding, "プリグラインディング歯形", 1.35, 2.6, Thickness::PreGrinding, TipRadius::Factor, 0.3, true,
     true},
    {Profile::OldJisFlat20, "旧JIS 平底型（PA20°）", 1.0, 1.3, Thickness::HalfPitch, TipRadius::Factor, 0.3, true,
     false},
    {Profile::OldJisRound20, "旧JIS 丸底型（PA20°）", 1.146, 1.446, Thickness::HalfPitch, TipRadius::Factor, 0.526,
     true, false},
    {Profile::NewJisFlat30, "新JIS 平底型（PA30°）", 0.75, 1.5, Thickness::HalfPitch, TipRadius::Factor, 0.2, true,
     false},
    {Profile::NewJisRound30, "新JIS 丸底型（PA30°）", 0.9, 1.8, Thickness::HalfPitch, TipRadius::Factor, 0.4, true,
     false},
    {Profile::NewJisRound375, "新JIS 丸底型（PA37.5°）", 0.7, 1.4, Thickness::HalfPitch, TipRadius::Factor, 0.3, false,
     false},
    {Profile::NewJisRound45, "新JIS 丸底型（PA45°）", 0.6, 1.2, Thickness::HalfPitch, TipRadius::Factor, 0.25, false,
     false},
    {Profile::DinSpline, "DIN インボリュートスプライン", 0.55, 1.3, Thickness::HalfPitch, TipRadius::Factor, 0.16,
     false, false},
};

// The two pressure angles with their own tip radius and protuberance (compared exactly).
constexpr double kAlpha20 = 20.0;
// Compared with == against the number read from Label_alpha, so a value such as 20.0001 matches
// neither angle.
constexpr double kAlpha145 = 14.5;
constexpr double kTipRadius20 = 0.375;
constexpr double kTipRadius145 = 0.333;
// The pre-machining profiles' thickness is (π/2 + this) × mn, less the stock.
constexpr double kPreMachiningThicknessAllowance = 0.02;

// A stock band: modules from low to high, bounds included.
struct Band {
    double low, high, stock;
};
// The bands leave gaps: mn = 1.995 lies between 1.99 and 2.0 and gets no stock, and neither does
// any module under 1 or over 10.
constexpr Band kShavingBands[] = {
    {1.0, 1.99, 0.04}, {2.0, 2.99, 0.05}, {3.0, 4.99, 0.06}, {5.0, 5.99, 0.07}, {6.0, 10.0, 0.08},
};
// Example: mn = 2.005 falls between 2.0 and 2.01 and so gets no grinding stock.
constexpr Band kGrindingBands[] = {
    {1.0, 2.0, 0.2}, {2.01, 3.0, 0.25}, {3.01, 3.99, 0.3}, {4.0, 5.99, 0.35}, {6.0, 7.99, 0.4}, {8.0, 10.0, 0.5},
};

// The protuberance of a pre-machining profile at one pressure angle:
// pr = prFactor × stock / 2, hpr = heightPerModule × mn + heightPerAmount × pr.
struct ProtuberanceRow {
    Profile profile;
    double alpha;
    double prFactor, angle, heightPerModule, heightPerAmount;
};
// Example: PreShaving at alpha 20 and mn = 3 has stock 0.06, so pr = 0.75 × 0.06 / 2 = 0.0225, the
// angle is 5 and hpr = 0.2974 × 3 + 11.0828 × 0.0225 ≈ 1.1416.
constexpr ProtuberanceRow kProtuberances[] = {
    {Profile::PreShaving, kAlpha20, 0.75, 5.0, 0.2974, 11.0828},
    {Profile::PreShaving, kAlpha145, 0.75, 3.5, 0.3249, 16.0795},
    {Profile::PreGrinding, kAlpha20, 0.7, 8.0, 0.2774, 7.0283},
    {Profile::PreGrinding, kAlpha145, 0.7, 6.0, 0.2849, 9.4617},
};

// Returns the stock of the first band whose bounds include mn, or nullopt when no band holds it.
template <size_t N>
std::optional<double> stockIn(const Band (&bands)[N], double mn) {
    for (const Band& b : bands)
        if (mn >= b.low && mn <= b.high) return b.stock;
    return std::nullopt;
}

// An absent stock becomes an Empty Variant, so the cell functions show a blank.
Variant stockValue(std::optional<double> stock) { return stock ? Variant(*stock) : Variant(); }

// An empty stock counts as 0 in the formulas.
double stockOf(Profile profile, double mn) {
    // Only the two pre-machining profiles have a stock; a module outside their bands counts as 0.
    if (profile == Profile::PreShaving) return stockIn(kShavingBands, mn).value_or(0.0);
    if (profile == Profile::PreGrinding) return stockIn(kGrindingBands, mn).value_or(0.0);
    return 0.0;
}

wb::Form hobForm() { return wb::form(kFormName); }

std::string numberText(double x) { return core::toText(Variant(x)); }
// Round-half-even to three decimals: 1.0625 shows as 1.062.
std::string roundedText(double x) { return numberText(core::roundHalfEven(x, kLabelDecimals)); }
// mn and alpha come back from the label captions that showHobProfileForm set, so the computations
// use exactly what the form shows.
double captionNumber(const wb::Form& f, std::string_view label) {
    return core::toDouble(Variant(f.control(label).caption()));
}
bool ticked(const wb::Form& f, std::string_view box) { return core::toBool(f.control(box).value()); }

void setBoxesVisible(wb::Form& f, bool visible) {
    f.control("CheckBox1").setVisible(visible);
    f.control("CheckBox2").setVisible(visible);
}

// Copies the state's protuberance to its four labels, with the numbers rounded.
void showProtuberance(wb::Form& f) {
    const HobProfileFormState& st = *moduleState;
    f.control("Label_prochu").setCaption(st.protuberanceFlag);
    f.control("Label_p_h").setCaption(roundedText(st.protuberanceAmount));
    f.control("Label_p_theta").setCaption(roundedText(st.protuberanceAngle));
    f.control("Label_p_c").setCaption(roundedText(st.protuberanceHeight));
}

// hk, s, h and r of the profile at the form's mn and alpha.
void takeProfileValues(const ProfileRow& row) {
    // Example: PreShaving at mn = 3 gives s = (π/2 + 0.02) × 3 − 0.06 ≈ 4.7124, and PreGrinding at
    // mn = 3 gives s ≈ 4.7724 − 0.25 = 4.5224.
    HobProfileFormState& st = *moduleState;
    const double mn = st.mn;
    st.hk = core::checked(row.hk * mn);
    switch (row.thickness) {
        case Thickness::HalfPitch: st.s = core::checked(core::PI / 2.0 * mn); break;
        case Thickness::PreShaving:
        case Thickness::PreGrinding:
            st.s = core::checked((core::PI / 2.0 + kPreMachiningThicknessAllowance) * mn - stockOf(row.profile, mn));
            break;
    }
    st.h = core::checked(row.h * mn);
    if (row.tipRadius == TipRadius::Factor) {
        st.r = core::checked(row.r * mn);
    } else if (st.alpha == kAlpha20) {
        // Example: mn = 2 gives r = 0.75 at 20° and r = 0.666 at 14.5°.
        st.r = core::checked(kTipRadius20 * mn);
    } else if (st.alpha == kAlpha145) {
        st.r = core::checked(kTipRadius145 * mn);
    }  // another pressure angle keeps r
}

}  // namespace

// A linear scan with exact text comparison, so the text must match a row's list text exactly.
std::optional<Profile> parseProfile(std::string_view text) {
    for (const ProfileRow& row : kProfiles)
        if (text == row.text) return row.profile;
    return std::nullopt;
}

HobProfileFormState& state() { return *moduleState; }

void initHobProfileForm() { *moduleState = HobProfileFormState{}; }

// Each call adds the four categories to ComboBox1 again. mn and alpha are kept only as label text
// until applyProfile reads them.
void showHobProfileForm(const Variant& mn, const Variant& alpha) {
    wb::Form f = hobForm();
    wb::Control categories = f.control("ComboBox1");
    for (const Category& c : kCategories) categories.addItem(c.text);
    f.control("Label_mn").setCaption(core::toText(mn));
    f.control("Label_alpha").setCaption(core::toText(alpha));
    setBoxesVisible(f, false);
    HobProfileFormState& st = *moduleState;
    // Sets the flags to "なし" here rather than leaving them empty from the instance's start, so a
    // write with no profile chosen still writes "なし" and zeros.
    st.chamferFlag = core::kNo;
    st.chamferHeight = 0;
    st.chamferAngle = 0;
    st.protuberanceFlag = core::kNo;
    st.protuberanceAmount = 0;
    st.protuberanceAngle = 0;
    st.protuberanceHeight = 0;
    // Modal, so the call returns only after the form has closed.
    f.show(true);
}

void fillProfileList() {
    wb::Form f = hobForm();
    const std::string category = core::toText(f.control("ComboBox1").value());
    wb::Control profiles = f.control("ComboBox2");
    // Cleared first, so a change of category replaces the list rather than appending to it.
    profiles.clear();
    for (const Category& c : kCategories) {
        if (category != c.text) continue;
        for (const char* p : c.profiles)
            if (p) profiles.addItem(p);
    }
    setBoxesVisible(f, false);
    // A ticked box runs its click handler here, which resets what it showed.
    f.control("CheckBox1").setValue(Variant::boolean(false));
    f.control("CheckBox2").setValue(Variant::boolean(false));
}

// A text that is no profile matches no row: hk, s, h and r keep the previous profile's values, and
// the labels below still show them.
void applyProfile() {
    wb::Form f = hobForm();
    HobProfileFormState& st = *moduleState;
    st.mn = captionNumber(f, "Label_mn");
    st.alpha = captionNumber(f, "Label_alpha");
    setBoxesVisible(f, false);

    const std::string text = core::toText(f.control("ComboBox2").value());
    if (const auto profile = parseProfile(text)) {
        // Each Profile appears once in kProfiles, so at most one row is applied.
        for (const ProfileRow& row : kProfiles) {
            if (row.profile != *profile) continue;
            takeProfileValues(row);
            if (row.chamferBox) f.control("CheckBox1").setVisible(true);
            if (row.protuberanceBox) f.control("CheckBox2").setVisible(true);
        }
    }

    // The labels follow every profile, so that they always show what the button writes.
    f.control("Label_hk").setCaption(roundedText(st.hk));
    f.control("Label_s").setCaption(roundedText(st.s));
    f.control("Label_h").setCaption(roundedText(st.h));
    f.control("Label_r").setCaption(roundedText(st.r));

    // Unticking a ticked box runs its click handler, which also returns the state's protuberance
    // to "なし" and zeros; the captions below cover a box that was already unticked.
    f.control("CheckBox1").setValue(Variant::boolean(false));
    f.control("Label_chamfer").setCaption(core::kNo);
    f.control("Label_hd").setCaption(numberText(0));
    f.control("Label_alphad").setCaption(numberText(0));

    f.control("CheckBox2").setValue(Variant::boolean(false));
    f.control("Label_prochu").setCaption(core::kNo);
    f.control("Label_p_h").setCaption(numberText(0));
    f.control("Label_p_theta").setCaption(numberText(0));
    f.control("Label_p_c").setCaption(numberText(0));
}

// Only the labels change; the state's chamfer flag and values stay "なし" and zeros, so the sheet
// never gets a chamfer from this form.
void chamferCheckClick() {
    wb::Form f = hobForm();
    if (ticked(f, "CheckBox1")) {
        wb::msgBox(kChamferNotice);
        f.control("Label_chamfer").setCaption(core::kYes);
    } else {
        f.control("Label_chamfer").setCaption(core::kNo);
    }
    f.control("Label_hd").setCaption(numberText(0));
    f.control("Label_alphad").setCaption(numberText(0));
}

void protuberanceClick() {
    wb::Form f = hobForm();
    HobProfileFormState& st = *moduleState;
    // When the profile is not pre-machining or alpha matches no row, the flag becomes "あり" while
    // the amount, angle and height keep their previous values.
    if (ticked(f, "CheckBox2")) {
        st.protuberanceFlag = core::kYes;
        const auto profile = parseProfile(core::toText(f.control("ComboBox2").value()));
        if (profile == Profile::PreShaving || profile == Profile::PreGrinding) {
            const double stock = stockOf(*profile, st.mn);
            for (const ProtuberanceRow& row : kProtuberances) {
                // Matches exactly one row for 20° or 14.5°; the angle comparison is exact.
                if (row.profile != *profile || row.alpha != st.alpha) continue;
                st.protuberanceAmount = core::checked(row.prFactor * stock / 2.0);
                st.protuberanceAngle = row.angle;
                st.protuberanceHeight =
                    core::checked(row.heightPerModule * st.mn + row.heightPerAmount * st.protuberanceAmount);
            }
        }
    } else {
        st.protuberanceFlag = core::kNo;
        st.protuberanceAmount = 0;
        st.protuberanceAngle = 0;
        st.protuberanceHeight = 0;
    }
    showProtuberance(f);
}

void writeHobProfile() {
    const HobProfileFormState st = *moduleState;  // a nested handler cannot change what is written
    wb::Sheet target = wb::activeSheet();
    // One write per cell, as the form's code does: each runs the sheet's change handler.
    target.setRange(hg::kHobAddendum, Variant(st.hk));
    target.setRange(hg::kHobToothThickness, Variant(st.s));
    target.setRange(hg::kHobWholeDepth, Variant(st.h));
    target.setRange(hg::kHobTipRadius, Variant(st.r));
    target.setRange(hg::kHobChamferFlag, Variant(st.chamferFlag));
    target.setRange(hg::kHobChamferHeight, Variant(st.chamferHeight));
    target.setRange(hg::kHobChamferAngle, Variant(st.chamferAngle));
    target.setRange(hg::kHobProtuberanceFlag, Variant(st.protuberanceFlag));
    target.setRange(hg::kHobProtuberanceAmount, Variant(st.protuberanceAmount));
    target.setRange(hg::kHobProtuberanceAngle, Variant(st.protuberanceAngle));
    target.setRange(hg::kHobProtuberanceHeight, Variant(st.protuberanceHeight));
}

// Example: mn = 2.5 gives 0.05 for shaving and 0.25 for grinding, and mn = 1.995 gives Empty for
// shaving.
Variant shavingStock(const Variant& mn) { return stockValue(stockIn(kShavingBands, core::toDouble(mn))); }
Variant grindingStock(const Variant& mn) { return stockValue(stockIn(kGrindingBands, core::toDouble(mn))); }

}  // namespace zel::forms::HobProfileForm
