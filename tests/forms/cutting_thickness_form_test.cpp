// The cutting tooth-thickness form: its opening by the sheet's kind, the chain stock -> value at
// cutting -> stocks inside a modal Show and OK's write into C10 (with the sheet's handler nested),
// the option buttons, the reverse computation, the refusals (of the stock, and of a gear that its
// kind cannot measure), the arc thickness (no value at cutting, nothing written) and a stop of the
// whole run from an unknown kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/registry.hpp"
#include "core/runtime.hpp"
#include "forms/cutting_thickness_form.hpp"
#include "geometry/gear_data.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "nc/nc_format.hpp"
#include "support/gear_sheet.hpp"

ZEL_DECLARE_PROCEDURE(wsHobGeneration, openCuttingThicknessForm);

namespace zel::test {
namespace {

namespace ctf = forms::CuttingThicknessForm;

const char* const kNormalShift = "歯直転位係数";
const char* const kTransverseShift = "軸直転位係数";
const char* const kOverBall = "OBD";
const char* const kSpan = "ﾏﾀｷﾞ歯厚";
const char* const kPitchArc = "ﾋﾟｯﾁ円上円弧歯厚";

double parsed(const std::string& s) { return *core::parseNumber(s); }
std::string fourDecimals(double x) { return nc::NcProgramCheck::formatFixed(x, 4); }

class CuttingThicknessFormTest : public GearSheetTest {
protected:
    // A helical gear: z 30, mn 2, 20°, β 15°, its tip at 64.4 (the hob's datum of the sample
    // gear); the finished value of the kind for xn = 0.1.
    void putGear(const char* kind, double parameter = 0) {
        gear().put("C13", num(64.4));
        gear().put("C5", num(30));
        gear().put("C6", num(2));
        gear().put("C7", num(20));
        gear().put("C8", num(15));
        gear().put("C9", txt(kind));
        gear().put("C10", num(-1));  // the user's value, until OK writes
        gear().put("C12", num(parameter));
        gear().put("C11", num(finishedValue(kind, parameter)));
    }
    static double finishedValue(const std::string& kind, double parameter) {
        constexpr double xn = 0.1;
        if (kind == kOverBall) return geometry::gtm::overBallDistance(30, 2, 20, 15, parameter, xn);
        if (kind == kSpan) return geometry::gtm::spanMeasurement(30, 2, 20, 15, core::toInteger(parameter), xn);
        if (kind == kTransverseShift) return xn * std::cos(15 * core::PI / 180);
        return xn;
    }
    // The gear of the sheet with another thickness value, for the independent check.
    geometry::GearData gearWith(double value) {
        geometry::GearData g;
        g.teeth = numberAt("C5");
        g.normalModule = numberAt("C6");
        g.normalPressureAngle = numberAt("C7");
        g.helixAngle = numberAt("C8");
        g.thicknessKind = at("C9").text;
        g.measuringParameter = numberAt("C12");
        g.thicknessValue = value;
        return g;
    }
    // The transverse stock between the finished gear and the value at cutting.
    double transverseStockTo(double valueAtCutting) {
        const geometry::GearData finished = gearWith(numberAt("C11"));
        const geometry::GearData cut = gearWith(valueAtCutting);
        return finished.flankOffsetFromShift(cut.normalProfileShift() - finished.normalProfileShift());
    }
    void open(std::function<void(standin::Form&)> user) {
        whileModal(std::move(user));
        zel_wsHobGeneration_openCuttingThicknessForm(nullptr, 0);
    }
};

TEST_F(CuttingThicknessFormTest, OpeningCaptionsTheKindAndShowsTheFinishedValue) {
    // each finished value one the gear can have (its check passes), with more than four decimals
    struct Case {
        const char *kind, *atCutting, *finished;
        double value;
        const char* shown;
    } cases[] = {
        {kNormalShift, "歯直転位係数(歯切時) ： ", "歯直転位係数(完成)   ： ", 0.123456, "0.1235"},
        {kTransverseShift, "軸直転位係数(歯切時) ： ", "軸直転位係数(完成)   ： ", 0.123456, "0.1235"},
        {kOverBall, "OBD(歯切時) ： ", "OBD(完成)   ： ", 69.123456, "69.1235"},
        {kSpan, "ﾏﾀｷﾞ歯厚(歯切時) ： ", "ﾏﾀｷﾞ歯厚(完成)   ： ", 21.723456, "21.7235"},
        {kPitchArc, "", "", 3.123456, "3.1235"},  // captions as designed
    };
    for (const Case& c : cases) {
        putGear(c.kind, 4);
        gear().put("C11", num(c.value));
        std::vector<std::string> shown;
        open([&](standin::Form& f) {
            shown = {caption(f, "Label2"), caption(f, "Label3"), caption(f, "Label6"), caption(f, "Label7"),
                     caption(f, "Label8")};
            std::string g1, g2;
            control(f, "OptionButton1").groupName(g1);
            control(f, "OptionButton2").groupName(g2);
            EXPECT_EQ(g1, "GroupA");
            EXPECT_EQ(g2, "GroupA");
        });
        EXPECT_EQ(shown, (std::vector<std::string>{c.atCutting, c.finished, c.shown, "", ""})) << c.kind;
    }
}

TEST_F(CuttingThicknessFormTest, NoStockShowsTheFinishedValueAndZeroStocks) {
    putGear(kNormalShift);
    gear().put("C11", num(0.2));
    std::vector<std::string> shown;
    open([&](standin::Form& f) {
        enter(f, "TextBox1", "0");
        shown = {text(f, "TextBox2"), caption(f, "Label7"), caption(f, "Label8")};
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"0.2000", "0.0000", "0.0000"}));
}

// The chain inside the modal Show: the stock typed, the value at cutting shown (which runs the
// reverse computation nested), OK writing C10 at full precision with the sheet's handler nested.
// The value written carries exactly the stock typed, whatever the kind.
TEST_F(CuttingThicknessFormTest, AStockBecomesTheValueAtCuttingOfTheKindAndOkWritesIt) {
    struct Case {
        const char* kind;
        double parameter;
    } cases[] = {{kNormalShift, 0}, {kTransverseShift, 0}, {kOverBall, 3.5}, {kSpan, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        putGear(c.kind, c.parameter);
        changes.clear();
        watchGearChanges();
        std::string shownValue, normal, transverse;
        open([&](standin::Form& f) {
            enter(f, "TextBox1", "0.05");
            shownValue = text(f, "TextBox2");
            normal = caption(f, "Label7");
            transverse = caption(f, "Label8");
            click(f, "CommandButton_OK");
        });
        const double written = numberAt("C10");
        // cos βb of the sheet's gear (β 15°, αn 20°), from sin βb = sin β · cos αn:
        // √(1 − (0.2588190 · 0.9396926)²) = 0.96997357036602.
        const double cosBaseHelix = 0.9699735703660176;
        // OptionButton1 (normal) is the form's design: the transverse stock is 0.05 / cos βb.
        EXPECT_TRUE(nearRel(transverseStockTo(written), 0.05 / cosBaseHelix, 1e-10));
        EXPECT_NE(written, numberAt("C11"));
        EXPECT_EQ(shownValue, fourDecimals(written));
        // The stock labels come from the four-decimal value, so they agree to about that.
        EXPECT_NEAR(parsed(normal), 0.05, 2e-4);
        EXPECT_NEAR(parsed(transverse), 0.05 / cosBaseHelix, 2e-4);
        EXPECT_EQ(changes, std::vector<std::string>{"C10"});
        EXPECT_TRUE(gear().isProtected());
        gear().onChange = nullptr;
        bindLibraryEvents();
    }
}

TEST_F(CuttingThicknessFormTest, TheOptionsSplitTheStockAtTheNextChangeOrOk) {
    putGear(kNormalShift);
    std::vector<std::string> before, afterOption;
    open([&](standin::Form& f) {
        enter(f, "TextBox1", "0.1");
        before = {caption(f, "Label7"), caption(f, "Label8")};
        click(f, "OptionButton2");
        afterOption = {caption(f, "Label7"), caption(f, "Label8")};
        click(f, "CommandButton_OK");
    });
    EXPECT_EQ(before, afterOption);
    // OK split the stock as a transverse one.
    EXPECT_TRUE(nearRel(transverseStockTo(numberAt("C10")), 0.1, 1e-10));

    // A spur gear: the two stocks are the same whichever option.
    putGear(kNormalShift);
    gear().put("C8", num(0));
    std::vector<std::string> spur;
    open([&](standin::Form& f) {
        click(f, "OptionButton2");
        enter(f, "TextBox1", "0.1");
        spur = {caption(f, "Label7"), caption(f, "Label8")};
        click(f, "OptionButton1");
        enter(f, "TextBox1", "0.10");
        spur.push_back(caption(f, "Label7"));
        spur.push_back(caption(f, "Label8"));
    });
    EXPECT_EQ(spur, (std::vector<std::string>(4, "0.1000")));
}

TEST_F(CuttingThicknessFormTest, AValueTypedAtCuttingShowsItsStocksButOkWritesFromTheStock) {
    putGear(kOverBall, 3.5);
    std::string normal, transverse;
    double fromStock = 0;
    open([&](standin::Form& f) {
        enter(f, "TextBox1", "0.02");
        fromStock = parsed(text(f, "TextBox2"));
        const double typed = fromStock + 0.5;
        enter(f, "TextBox2", fourDecimals(typed));
        normal = caption(f, "Label7");
        transverse = caption(f, "Label8");
        EXPECT_EQ(text(f, "TextBox1"), "0.02");
        click(f, "CommandButton_OK");
    });
    const double implied = transverseStockTo(fromStock + 0.5);
    EXPECT_NEAR(parsed(transverse), implied, 1e-4);
    EXPECT_GT(parsed(normal), 0.1);
    EXPECT_NEAR(numberAt("C10"), fromStock, 1e-4);
}

// The gear is read as its kind needs it when the form opens: an over-ball distance without a
// ball, a span over no whole number of teeth, a finished value of no length are refused by their
// cell and value before anything is computed; the form is not shown, so the user cannot press OK
// and C10 keeps the user's value.
TEST_F(CuttingThicknessFormTest, AMeasureTheKindCannotTakeIsRefusedByItsCellAndNothingWritten) {
    const std::string stop = "\r\n計算を中止します。";
    const std::string positive = "\r\nセルC12には正の数値を入力してください。" + stop;
    const std::string count = "\r\nセルC12には1以上の整数を入力してください。" + stop;
    const std::string within = "\r\nセルC12には1以上30以下の整数を入力してください。" + stop;
    struct Case {
        const char* what;
        const char* kind;
        const char* cell;
        host::CellValue value;
        std::string prompt;
    } cases[] = {
        {"no ball", kOverBall, "C12", host::CellValue(), "ホブ創成図のセルC12が空欄です。" + positive},
        {"an empty text for the ball", kOverBall, "C12", txt(""), "ホブ創成図のセルC12が空欄です。" + positive},
        {"a ball of 0", kOverBall, "C12", num(0), "ホブ創成図のセルC12「0」は正の数値ではありません。" + positive},
        {"a ball of -3.5", kOverBall, "C12", num(-3.5),
         "ホブ創成図のセルC12「-3.5」は正の数値ではありません。" + positive},
        {"2.5 teeth spanned", kSpan, "C12", num(2.5), "ホブ創成図のセルC12「2.5」は正の整数ではありません。" + count},
        {"no teeth spanned", kSpan, "C12", host::CellValue(), "ホブ創成図のセルC12が空欄です。" + count},
        {"0 teeth spanned", kSpan, "C12", num(0), "ホブ創成図のセルC12「0」は正の整数ではありません。" + count},
        {"more teeth spanned than the gear's 30", kSpan, "C12", num(31),
         "ホブ創成図のセルC12「31」はまたぎ歯数として歯数 30 を超えています。" + within},
        {"40000 teeth spanned: beyond any count of teeth", kSpan, "C12", num(40000),
         "ホブ創成図のセルC12「40000」はまたぎ歯数として歯数 30 を超えています。" + within},
        {"no finished over-ball distance", kOverBall, "C11", host::CellValue(),
         "ホブ創成図のセルC11が空欄です。\r\nセルC11には正の数値を入力してください。" + stop},
        {"a finished span of -1", kSpan, "C11", num(-1),
         "ホブ創成図のセルC11「-1」は正の数値ではありません。\r\nセルC11には正の数値を入力してください。" + stop},
        {"no finished arc thickness", kPitchArc, "C11", host::CellValue(),
         "ホブ創成図のセルC11が空欄です。\r\nセルC11には数値を入力してください。" + stop},
        // the finished gear is checked as the calculations check theirs, by its cell C11
        {"a finished distance over balls inside the gear", kOverBall, "C11", num(10),
         "ホブ創成図の歯車が成り立ちません。歯厚から転位係数が求められません。\r\n"
         "セルC9「OBD」、セルC11「10」、セルC12「3.5」を見直してください。" +
             stop},
        {"a finished arc thickness of 0", kPitchArc, "C11", num(0),
         "ホブ創成図の歯車が成り立ちません。基準円上の歯厚 0 が0以下です。\r\n"
         "セルC9「ﾋﾟｯﾁ円上円弧歯厚」、セルC11「0」を見直してください。" +
             stop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putGear(c.kind, c.kind == kOverBall ? 3.5 : 4);
        gear().put(c.cell, c.value);
        host->dialogs.shown.clear();
        bool shown = false;
        open([&](standin::Form& f) {
            shown = true;
            enter(f, "TextBox1", "0.05");
            click(f, "CommandButton_OK");
        });
        EXPECT_FALSE(shown);
        EXPECT_EQ(prompts(), std::vector<std::string>{c.prompt});
        EXPECT_EQ(at("C10"), num(-1));
        EXPECT_EQ(ctf::state().gear, nullptr);
        EXPECT_EQ(loaded("CuttingThicknessForm"), nullptr);
    }
    // what the kinds take: a ball above 0, whole numbers of teeth, any profile shift (a negative
    // one, an empty cell read as 0), any measuring parameter where the kind has none
    struct Sound {
        const char* kind;
        double parameter;
        host::CellValue finished;  // C11 where the case sets it
    } sound[] = {{kOverBall, 3, {}},
                 {kSpan, 1, {}},
                 {kSpan, 7, {}},
                 {kNormalShift, -2.5, num(-0.3)},
                 {kTransverseShift, 0, host::CellValue()}};
    for (const Sound& c : sound) {
        SCOPED_TRACE(c.kind);
        putGear(c.kind, c.parameter);
        if (c.kind == kNormalShift || c.kind == kTransverseShift) gear().put("C11", c.finished);
        host->dialogs.shown.clear();
        open([&](standin::Form& f) {
            enter(f, "TextBox1", "0");
            click(f, "CommandButton_OK");
        });
        EXPECT_TRUE(prompts().empty());
        // no stock: the value at cutting is the finished one
        EXPECT_NEAR(numberAt("C10"), numberAt("C11"), 1e-9 * std::max(1.0, std::fabs(numberAt("C11"))));
    }
}

TEST_F(CuttingThicknessFormTest, AStockThatIsNoNumberEmptiesTheOutputsAndOkRefuses) {
    putGear(kNormalShift);
    std::vector<std::string> shown;
    open([&](standin::Form& f) {
        enter(f, "TextBox1", "0.05");
        enter(f, "TextBox1", "abc");
        shown = {text(f, "TextBox2"), caption(f, "Label7"), caption(f, "Label8")};
        click(f, "CommandButton_OK");
        enter(f, "TextBox1", "");
        click(f, "CommandButton_OK");
        // a value at cutting that is no number empties the stocks only
        enter(f, "TextBox1", "0.05");
        enter(f, "TextBox2", "x");
        shown.push_back(caption(f, "Label7"));
        shown.push_back(caption(f, "Label8"));
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"", "", "", "", ""}));
    EXPECT_EQ(prompts(), (std::vector<std::string>(2, "取り代の値を入力してください")));
    EXPECT_EQ(at("C10"), num(-1));
}

// The arc thickness on the pitch circle has no value at cutting here: the form shows none, shows
// no stocks implied by a typed one, and OK keeps the user's C10.
TEST_F(CuttingThicknessFormTest, TheArcThicknessGetsNoValueAtCuttingAndOkWritesNothing) {
    putGear(kPitchArc);
    gear().put("C11", num(3.3));
    std::vector<std::string> shown;
    open([&](standin::Form& f) {
        enter(f, "TextBox1", "0.05");
        shown = {text(f, "TextBox2"), caption(f, "Label7")};
        click(f, "CommandButton_OK");
        enter(f, "TextBox2", "3.2");
        shown.push_back(caption(f, "Label7"));
        shown.push_back(caption(f, "Label8"));
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"", "0.0500", "", ""}));
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(at("C10"), num(-1));
}

// An unknown kind stops the whole run when the form opens, where its gear is checked (the profile
// shift is the first thing the check needs): the gear's message, the form never shown, every
// module back to its initial state, C10 untouched.
TEST_F(CuttingThicknessFormTest, AnUnknownKindStopsTheWholeRunFromInsideTheChain) {
    for (const char* kind : {"", "歯直転位係数 "}) {
        SCOPED_TRACE(kind);
        putGear(kNormalShift);
        gear().put("C9", txt(kind));
        host->dialogs.shown.clear();
        const int64_t resets = core::moduleResetCount();
        bool shown = false;
        open([&](standin::Form& f) {
            shown = true;
            enter(f, "TextBox1", "0.05");
        });
        EXPECT_FALSE(shown);
        EXPECT_EQ(prompts(), std::vector<std::string>{"歯厚入力選択が正しく有りません。\r\n処理を中止します。"});
        EXPECT_EQ(core::moduleResetCount(), resets + 1);
        EXPECT_EQ(ctf::state().gear, nullptr);
        EXPECT_EQ(loaded("CuttingThicknessForm"), nullptr);
        EXPECT_EQ(at("C10"), num(-1));
        EXPECT_TRUE(app().enableEvents());
    }
}

// A cell that is no number ends the initialisation there; the form still opens.
// A gear cell that is no number is refused by its cell and value when the form reads the gear;
// the run stops and the form is not shown.
TEST_F(CuttingThicknessFormTest, AGearCellThatIsNoNumberIsRefusedAndTheFormNotShown) {
    putGear(kNormalShift);
    gear().put("C7", txt("20°"));
    bool shown = false;
    open([&](standin::Form&) { shown = true; });
    EXPECT_FALSE(shown);
    ASSERT_EQ(host->dialogs.shown.size(), 1u);
    EXPECT_EQ(host->dialogs.shown[0].prompt,
              "ホブ創成図の歯直角圧力角（C7）「20°」を数値として読めません。\r\n"
              "歯直角圧力角には0より大きく90未満の数値を入力してください。\r\n計算を中止します。");
    EXPECT_EQ(ctf::state().gear, nullptr);
}

}  // namespace
}  // namespace zel::test
