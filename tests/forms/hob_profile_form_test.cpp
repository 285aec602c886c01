// The hob tooth-profile form: the standard profiles by module and pressure angle, the stock bands
// and their gaps, the protuberance, the chamfer notice, the resets of the category and profile
// changes, and the eleven cells its button writes, each running the sheet's change handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime.hpp"
#include "forms/hob_profile_form.hpp"
#include "formulas/entry_call.hpp"
#include "support/gear_sheet.hpp"

// The three declared entries are reached in different ways below: openHobProfileForm as the sheet
// button's procedure, showHobProfileForm with explicit arguments, and the two stock functions
// through callFormula as worksheet formulas.
ZEL_DECLARE_PROCEDURE(wsHobGeneration, openHobProfileForm);
ZEL_DECLARE_PROCEDURE(HobProfileForm, showHobProfileForm);
ZEL_DECLARE_FUNCTION(HobProfileForm, shavingStock);
ZEL_DECLARE_FUNCTION(HobProfileForm, grindingStock);

namespace zel::test {
namespace {

// The expected s values are products of this constant. They are compared with EXPECT_REL, not
// exact equality, so they can differ in the last digits from what the form computes.
constexpr double kPi = 3.14159265358979;
// The four category names are listed in the order ComboBox1 lists them, as checked in the opening
// test.
const char* const kFinishing = "仕上げ用歯形";
const char* const kPreMachining = "前加工用歯形";
const char* const kJis = "JIS インボリュートスプライン";
const char* const kDin = "DIN・ANSI・SAE インボリュートスプライン";

// What the form shows and what its button writes into C19:C29.
struct Written {
    host::CellValue c[11];
};

// Each test opens the form with a callback that runs only while the form is modal. Anything read
// inside it is stored in captured variables and checked after the form closes.
class HobProfileFormTest : public GearSheetTest {
protected:
    // Opens the form from the sheet's button with C6 = mn, C7 = alpha; `user` acts while it is open.
    void open(double mn, double alpha, std::function<void(standin::Form&)> user) {
        // C6 and C7 are written before the form opens because opening reads them into Label_mn and
        // Label_alpha.
        gear().put("C6", num(mn));
        gear().put("C7", num(alpha));
        // The callback must be registered before the menu procedure runs, since that procedure
        // shows the form modally and returns only after it closes.
        whileModal(std::move(user));
        zel_wsHobGeneration_openHobProfileForm(nullptr, 0);
    }
    // The category goes first because a new category relists ComboBox2, so a profile entered
    // before it would not be in the list.
    static void choose(standin::Form& f, const char* category, const char* profile) {
        enter(f, "ComboBox1", category);
        enter(f, "ComboBox2", profile);
    }
    // Rows 19 to 29 are eleven cells, and index i of the result is cell C(19 + i).
    std::vector<host::CellValue> hobCells() {
        std::vector<host::CellValue> v;
        for (int row = 19; row <= 29; ++row) v.push_back(gear().get("C" + std::to_string(row)));
        return v;
    }
    // The defaults describe a form where CheckBox2 was never ticked: "なし" and three zeros for the
    // protuberance. Indices 4 to 6 are always "なし", 0, 0 in these tests.
    static std::vector<host::CellValue> cells(double hk, double s, double h, double r, const char* prot = "なし",
                                              double pr = 0, double angle = 0, double hpr = 0) {
        return {num(hk), num(s), num(h), num(r), txt("なし"), num(0), num(0), txt(prot), num(pr), num(angle), num(hpr)};
    }
    // The captions come back in the order of the names given, so tests compare them with a fixed
    // list.
    static std::vector<std::string> labels(standin::Form& f, std::initializer_list<const char*> names) {
        std::vector<std::string> v;
        for (const char* n : names) v.push_back(caption(f, n));
        return v;
    }
};

TEST_F(HobProfileFormTest, OpeningShowsTheModuleAndAngleAndTheFourCategories) {
    std::vector<std::string> categories;
    // This starts true so that EXPECT_FALSE fails if the callback never ran.
    bool boxes = true;
    open(2, 20, [&](standin::Form& f) {
        standin::Control& c = control(f, "ComboBox1");
        int32_t n = 0;
        c.listCount(n);
        for (int32_t i = 0; i < n; ++i) {
            std::string item;
            c.listItem(i, 0, item);
            categories.push_back(item);
        }
        boxes = visible(f, "CheckBox1") || visible(f, "CheckBox2");
        EXPECT_EQ(caption(f, "Label_mn"), "2");
        EXPECT_EQ(caption(f, "Label_alpha"), "20");
        EXPECT_EQ(f.caption(), "規格ホブ歯形の入力");
    });
    EXPECT_EQ(categories, (std::vector<std::string>{kFinishing, kPreMachining, kJis, kDin}));
    EXPECT_FALSE(boxes);
    // The user closed it: the instance is gone.
    EXPECT_EQ(loaded("HobProfileForm"), nullptr);
}

// The expected values are the profile's factors of the module worked out by hand at the case's
// module: e.g. 標準歯形 at mn 2 is hk 1.25 × 2, s π/2 × 2, h 2.5 × 2 and, at 20°, r 0.375 × 2
// (0.333 × mn at 14.5°); the labels show them rounded to three decimals.
TEST_F(HobProfileFormTest, EachStandardProfileGivesItsFactorsOfTheModule) {
    // Each case is opened on a fresh form. The expected s for the pre-machining profiles is (π/2 +
    // 0.02) × mn less the band's stock. For example, プリグラインディング at mn 3 is 1.590796 × 3 − 0.25 =
    // 4.522389, shown as "4.522", and at mn 2 プリシェービング is π + 0.04 − 0.05.
    struct Case {
        double mn, alpha;
        const char *category, *profile;
        double hk, s, h, r;
        bool chamferBox, protuberanceBox;
        std::vector<std::string> shown;  // Label_hk, Label_s, Label_h, Label_r
    } cases[] = {
        // clang-format off
        {2, 20, kFinishing, "標準歯形", 2.5, kPi, 5, 0.75, true, false, {"2.5", "3.142", "5", "0.75"}},
        {3, 14.5, kFinishing, "標準歯形", 3.75, kPi / 2 * 3, 7.5, 0.333 * 3, true, false, {"3.75", "4.712", "7.5", "0.999"}},
        // another pressure angle keeps r: 0 on a fresh form
        {2, 25, kFinishing, "標準歯形", 2.5, kPi, 5, 0, true, false, {"2.5", "3.142", "5", "0"}},
        {2, 20, kFinishing, "トッピング歯形", 2.5, kPi, 4.5, 0.75, true, false, {"2.5", "3.142", "4.5", "0.75"}},
        {2, 20, kFinishing, "標準低歯（スタブ）歯形", 2, kPi, 4, 0.6, true, false, {"2", "3.142", "4", "0.6"}},
        // the labels follow the stub profile at any angle, so they show what the button writes
        {2, 25, kFinishing, "標準低歯（スタブ）歯形", 2, kPi, 4, 0.6, true, false, {"2", "3.142", "4", "0.6"}},
        {2, 20, kPreMachining, "プリシェービング歯形", 2.7, 3.13159265358979, 5.2, 0.6, true, true,
         {"2.7", "3.132", "5.2", "0.6"}},
        {3, 20, kPreMachining, "プリグラインディング歯形", 4.05, (kPi / 2 + 0.02) * 3 - 0.25, 7.8, 0.9, true, true,
         {"4.05", "4.522", "7.8", "0.9"}},
        // a module in a gap of the bands: no stock; r = 0.5985 shows a half rounded to the even 0.598
        {1.995, 20, kPreMachining, "プリシェービング歯形", 1.35 * 1.995, (kPi / 2 + 0.02) * 1.995, 2.6 * 1.995,
         0.3 * 1.995, true, true, {"2.693", "3.174", "5.187", "0.598"}},
        {2, 20, kJis, "旧JIS 平底型（PA20°）", 2, kPi, 2.6, 0.6, true, false, {"2", "3.142", "2.6", "0.6"}},
        {2, 20, kJis, "旧JIS 丸底型（PA20°）", 2.292, kPi, 2.892, 1.052, true, false, {"2.292", "3.142", "2.892", "1.052"}},
        {2, 30, kJis, "新JIS 平底型（PA30°）", 1.5, kPi, 3, 0.4, true, false, {"1.5", "3.142", "3", "0.4"}},
        {2, 30, kJis, "新JIS 丸底型（PA30°）", 1.8, kPi, 3.6, 0.8, true, false, {"1.8", "3.142", "3.6", "0.8"}},
        {2, 37.5, kJis, "新JIS 丸底型（PA37.5°）", 1.4, kPi, 2.8, 0.6, false, false, {"1.4", "3.142", "2.8", "0.6"}},
        {2, 45, kJis, "新JIS 丸底型（PA45°）", 1.2, kPi, 2.4, 0.5, false, false, {"1.2", "3.142", "2.4", "0.5"}},
        {1.5, 30, kDin, "DIN インボリュートスプライン", 0.825, kPi / 2 * 1.5, 1.95, 0.24, false, false,
         {"0.825", "2.356", "1.95", "0.24"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The trace names the profile and the angles, so a failure inside the loop points at its
        // case.
        SCOPED_TRACE(std::string(c.profile) + " mn " + std::to_string(c.mn) + " alpha " + std::to_string(c.alpha));
        bool chamferBox = false, protuberanceBox = false;
        std::vector<std::string> shown;
        open(c.mn, c.alpha, [&](standin::Form& f) {
            choose(f, c.category, c.profile);
            chamferBox = visible(f, "CheckBox1");
            protuberanceBox = visible(f, "CheckBox2");
            shown = labels(f, {"Label_hk", "Label_s", "Label_h", "Label_r"});
            // The button is clicked inside the callback, and the cells are read only after the
            // form has closed.
            click(f, "CommandButton1");
        });
        EXPECT_EQ(chamferBox, c.chamferBox);
        EXPECT_EQ(protuberanceBox, c.protuberanceBox);
        EXPECT_EQ(shown, c.shown);
        const auto written = hobCells();
        EXPECT_REL(written[0].number, c.hk);
        EXPECT_REL(written[1].number, c.s);
        EXPECT_REL(written[2].number, c.h);
        EXPECT_REL(written[3].number, c.r);
        // None of these cases ticks CheckBox2, so C23 to C29 must hold the untouched defaults.
        for (int i = 4; i < 11; ++i) EXPECT_EQ(written[i], cells(0, 0, 0, 0)[i]) << "C" << 19 + i;
    }
}

TEST_F(HobProfileFormTest, StockBandsIncludeTheirBoundsAndLeaveGapsEmpty) {
    struct Case {
        double mn;
        // A negative value here is a marker for "expect empty", not a stock.
        double shaving, grinding;  // < 0: no stock (empty)
    } cases[] = {
        {0.99, -1, -1},     {1, 0.04, 0.2},     {1.99, 0.04, 0.2},  {1.995, -1, 0.2},   {2, 0.05, 0.2},
        {2.005, 0.05, -1},  {2.01, 0.05, 0.25}, {2.99, 0.05, 0.25}, {2.995, -1, 0.25},  {3, 0.06, 0.25},
        {3.005, 0.06, -1},  {3.01, 0.06, 0.3},  {3.99, 0.06, 0.3},  {3.995, 0.06, -1},  {4, 0.06, 0.35},
        {4.99, 0.06, 0.35}, {4.995, -1, 0.35},  {5, 0.07, 0.35},    {5.99, 0.07, 0.35}, {5.995, -1, -1},
        {6, 0.08, 0.4},     {7.99, 0.08, 0.4},  {7.995, 0.08, -1},  {8, 0.08, 0.5},     {10, 0.08, 0.5},
        {10.5, -1, -1},     {-2, -1, -1},
    };
    for (const Case& c : cases) {
        const Result shaving = callFormula(zel_HobProfileForm_shavingStock, {abiNumber(c.mn)});
        const Result grinding = callFormula(zel_HobProfileForm_grindingStock, {abiNumber(c.mn)});
        // Each band includes both ends: 1 and 1.99 both give 0.04 shaving. Points between bands
        // give empty, such as 1.995 for shaving and 2.005 for grinding. Grinding and shaving bands
        // do not share their gaps, so 1.995 still has grinding 0.2.
        if (c.shaving < 0)
            EXPECT_TRUE(shaving.isEmpty()) << c.mn;
        else
            EXPECT_EQ(shaving.number, c.shaving) << c.mn;
        if (c.grinding < 0)
            EXPECT_TRUE(grinding.isEmpty()) << c.mn;
        else
            EXPECT_EQ(grinding.number, c.grinding) << c.mn;
    }
    // A cell's value reaches the function as it stands: numeric text counts, other text fails.
    EXPECT_EQ(callFormula(zel_HobProfileForm_shavingStock, {abiText(" 2 ")}).number, 0.05);
    // Non-numeric text comes back as a value error, while an empty cell gives empty rather than an
    // error.
    EXPECT_TRUE(callFormula(zel_HobProfileForm_grindingStock, {abiText("abc")}).isValueError());
    EXPECT_TRUE(callFormula(zel_HobProfileForm_grindingStock, {emptyValue()}).isEmpty());
}

// hpr is a module term plus a factor times pr. At mn 2 and 14.5° that is 0.3249 × 2 + 16.0795 ×
// 0.01875 = 0.6498 + 0.301490625 = 0.951290625, shown as "0.951", while pr 0.01875 is shown as
// "0.019".
TEST_F(HobProfileFormTest, TheProtuberanceFollowsProfileAngleAndStock) {
    struct Case {
        double mn, alpha;
        const char* profile;
        double pr, angle, hpr;
        std::vector<std::string> shown;  // Label_prochu, Label_p_h, Label_p_theta, Label_p_c
    } cases[] = {
        {2, 20, "プリシェービング歯形", 0.01875, 5, 0.8026025, {"あり", "0.019", "5", "0.803"}},
        {2,
         14.5,
         "プリシェービング歯形",
         0.01875,
         3.5,
         0.3249 * 2 + 16.0795 * 0.01875,
         {"あり", "0.019", "3.5", "0.951"}},
        {3, 20, "プリグラインディング歯形", 0.0875, 8, 1.44717625, {"あり", "0.088", "8", "1.447"}},
        {3, 14.5, "プリグラインディング歯形", 0.0875, 6, 0.2849 * 3 + 9.4617 * 0.0875, {"あり", "0.088", "6", "1.683"}},
        // no stock at this module: pr is 0 and hpr the module term alone
        {1.995, 20, "プリシェービング歯形", 0, 5, 0.2974 * 1.995, {"あり", "0", "5", "0.593"}},
        {10.5, 20, "プリグラインディング歯形", 0, 8, 0.2774 * 10.5, {"あり", "0", "8", "2.913"}},
        // another angle: only the flag
        {2, 25, "プリシェービング歯形", 0, 0, 0, {"あり", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " mn " + std::to_string(c.mn) + " alpha " + std::to_string(c.alpha));
        std::vector<std::string> shown, afterUntick;
        open(c.mn, c.alpha, [&](standin::Form& f) {
            choose(f, kPreMachining, c.profile);
            // Ticking CheckBox2 is what fills the four protuberance labels. Without it they would
            // stay at "なし" and zeros.
            click(f, "CheckBox2");
            shown = labels(f, {"Label_prochu", "Label_p_h", "Label_p_theta", "Label_p_c"});
            click(f, "CommandButton1");
        });
        EXPECT_EQ(shown, c.shown);
        const auto written = hobCells();
        // Index 7 is C26, the protuberance flag. Indices 8 to 10 are C27 to C29, which hold pr,
        // angle and hpr.
        EXPECT_EQ(written[7], txt("あり"));
        EXPECT_REL(written[8].number, c.pr);
        EXPECT_REL(written[9].number, c.angle);
        EXPECT_REL(written[10].number, c.hpr);
    }
}

TEST_F(HobProfileFormTest, UntickingOrChoosingAnotherProfileResetsTheProtuberance) {
    std::vector<std::string> unticked, afterProfile;
    bool boxTicked = true;
    // The box is ticked, unticked, then ticked again before the profile changes. This checks the
    // reset on unticking and the reset on a profile change separately.
    open(2, 20, [&](standin::Form& f) {
        choose(f, kPreMachining, "プリシェービング歯形");
        click(f, "CheckBox2");
        click(f, "CheckBox2");
        unticked = labels(f, {"Label_prochu", "Label_p_h", "Label_p_theta", "Label_p_c"});
        click(f, "CheckBox2");
        enter(f, "ComboBox2", "プリグラインディング歯形");
        afterProfile = labels(f, {"Label_prochu", "Label_p_h", "Label_p_theta", "Label_p_c"});
        host::CellValue v;
        // The box's state is read through its value, because a hidden or relabelled box says
        // nothing about whether it is ticked.
        control(f, "CheckBox2").value(v);
        boxTicked = v.boolean;
        click(f, "CommandButton1");
    });
    EXPECT_EQ(unticked, (std::vector<std::string>{"なし", "0", "0", "0"}));
    EXPECT_EQ(afterProfile, (std::vector<std::string>{"なし", "0", "0", "0"}));
    EXPECT_FALSE(boxTicked);
    const auto written = hobCells();
    EXPECT_EQ(written[7], txt("なし"));
    for (int i = 8; i < 11; ++i) EXPECT_EQ(written[i], num(0)) << "C" << 19 + i;
}

TEST_F(HobProfileFormTest, TheChamferBoxOnlyChangesWhatTheFormShows) {
    std::vector<std::string> ticked, unticked;
    // The button is clicked while the chamfer box is ticked. The written cells are then checked to
    // show the chamfer left them alone.
    open(2, 20, [&](standin::Form& f) {
        choose(f, kFinishing, "標準歯形");
        click(f, "CheckBox1");
        ticked = labels(f, {"Label_chamfer", "Label_hd", "Label_alphad"});
        click(f, "CommandButton1");
        click(f, "CheckBox1");
        unticked = labels(f, {"Label_chamfer", "Label_hd", "Label_alphad"});
    });
    EXPECT_EQ(prompts(), std::vector<std::string>{"面取りは、まだ設定出来ていません"});
    // The notice uses buttons 0 and an empty title, unlike the OK-only style checked in the
    // database form's messages.
    EXPECT_EQ(host->dialogs.shown[0].buttons, 0);
    EXPECT_EQ(host->dialogs.shown[0].title, "");
    EXPECT_EQ(ticked, (std::vector<std::string>{"あり", "0", "0"}));
    EXPECT_EQ(unticked, (std::vector<std::string>{"なし", "0", "0"}));
    EXPECT_EQ(hobCells(), cells(2.5, kPi, 5, 0.75));
}

TEST_F(HobProfileFormTest, AnotherCategoryListsItsProfilesAndKeepsThePreviousValues) {
    std::vector<std::string> list;
    bool anyBoxVisible = true, anyBoxTicked = true;
    std::string protuberanceShown;
    open(2, 20, [&](standin::Form& f) {
        choose(f, kPreMachining, "プリシェービング歯形");
        click(f, "CheckBox2");
        // Switching to the DIN category after ticking CheckBox2 must hide and untick both boxes.
        // The untick runs the box's handler and clears the protuberance.
        enter(f, "ComboBox1", kDin);
        standin::Control& profiles = control(f, "ComboBox2");
        int32_t n = 0;
        profiles.listCount(n);
        for (int32_t i = 0; i < n; ++i) {
            std::string item;
            profiles.listItem(i, 0, item);
            list.push_back(item);
        }
        anyBoxVisible = visible(f, "CheckBox1") || visible(f, "CheckBox2");
        host::CellValue v1, v2;
        control(f, "CheckBox1").value(v1);
        control(f, "CheckBox2").value(v2);
        anyBoxTicked = v1.boolean || v2.boolean;
        protuberanceShown = caption(f, "Label_prochu");
        click(f, "CommandButton1");
    });
    EXPECT_EQ(list, std::vector<std::string>{"DIN インボリュートスプライン"});
    EXPECT_FALSE(anyBoxVisible);
    EXPECT_FALSE(anyBoxTicked);
    // The unticked box ran its handler: the protuberance is gone, the profile's values stay.
    EXPECT_EQ(protuberanceShown, "なし");
    // The cells keep the プリシェービング values chosen before the category change, because choosing the
    // category alone sets no new profile.
    EXPECT_EQ(hobCells(), cells(2.7, 3.13159265358979, 5.2, 0.6));
}

TEST_F(HobProfileFormTest, TheButtonWritesElevenCellsEachRunningTheSheetsHandler) {
    // Each change event the sheet's handler sees is recorded in changes, in order. That lets the
    // test check that all eleven writes fire it, one address each.
    watchGearChanges();
    open(2, 20, [&](standin::Form& f) { click(f, "CommandButton1"); });
    // Before any profile: zeros and "なし".
    EXPECT_EQ(hobCells(), cells(0, 0, 0, 0));
    std::vector<std::string> expected;
    for (int row = 19; row <= 29; ++row) expected.push_back("C" + std::to_string(row));
    EXPECT_EQ(changes, expected);
    // After the writes the sheet is protected again and events are back on, so later edits still
    // reach the handler.
    EXPECT_TRUE(gear().isProtected());
    EXPECT_TRUE(app().enableEvents());
}

TEST_F(HobProfileFormTest, ANewOpeningStartsFromZeros) {
    open(2, 20, [&](standin::Form& f) {
        choose(f, kFinishing, "標準歯形");
        click(f, "CommandButton1");
    });
    EXPECT_EQ(hobCells(), cells(2.5, kPi, 5, 0.75));
    // A fresh form at 25°: r was never set on this instance.
    open(2, 25, [&](standin::Form& f) {
        choose(f, kFinishing, "標準歯形");
        click(f, "CommandButton1");
    });
    EXPECT_EQ(hobCells(), cells(2.5, kPi, 5, 0));
}

// A module that is no number reaches the label as it is; choosing a profile then ends its handler
// at the reading, and nothing is set.
TEST_F(HobProfileFormTest, ALabelThatIsNoNumberEndsTheProfileHandler) {
    // The form is shown directly with the module as the text "2 mm". The callback must be
    // registered first, because the show call returns only after the form closes.
    whileModal([&](standin::Form& f) {
        choose(f, kFinishing, "標準歯形");
        // Reading the label's text as a number raises a type mismatch. The handler stops there, so
        // Label_hk keeps its empty caption.
        EXPECT_EQ(core::lastEntryError().number, core::kErrTypeMismatch);
        EXPECT_EQ(caption(f, "Label_hk"), "");
        click(f, "CommandButton1");
    });
    ZelValue args[2] = {abiText("2 mm"), abiNumber(20)};
    zel_HobProfileForm_showHobProfileForm(args, 2);
    // The button still writes, but only the zeros and "なし" of a form with no profile set.
    EXPECT_EQ(hobCells(), cells(0, 0, 0, 0));
}

}  // namespace
}  // namespace zel::test
