// HobData with the workbook: the checks of validate with their message boxes, the stop of the
// whole run for a bad protuberance angle, and the exported entries of the class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "core/errors.hpp"
#include "core/registry.hpp"
#include "exports/declare.hpp"
#include "geometry/hob_data.hpp"
#include "support/fixture.hpp"

// Declares the HobData entries that the entry tests below call as flat zel_HobData_ functions: the
// constructor as new and each setter as a let_ entry.
ZEL_DECLARE_CONSTRUCTOR(HobData);
ZEL_DECLARE_SETTER(HobData, module);
ZEL_DECLARE_SETTER(HobData, pressureAngle);
ZEL_DECLARE_SETTER(HobData, addendum);
ZEL_DECLARE_SETTER(HobData, toothThickness);
ZEL_DECLARE_SETTER(HobData, wholeDepth);
ZEL_DECLARE_SETTER(HobData, tipRadius);
ZEL_DECLARE_SETTER(HobData, chamferFlag);
ZEL_DECLARE_SETTER(HobData, protuberanceFlag);
ZEL_DECLARE_SETTER(HobData, protuberanceAngle);
// Number members return a double straight from the entry (validate gives -1 for True and 0 for
// False). Value members fill a ZelValue out-parameter instead, which may be a text, a double or an
// array.
ZEL_DECLARE_MEMBER_NUMBER(HobData, get_module);
ZEL_DECLARE_MEMBER_NUMBER(HobData, get_protuberanceHeight);
ZEL_DECLARE_MEMBER_VALUE(HobData, get_chamferFlag);
ZEL_DECLARE_MEMBER_NUMBER(HobData, validate);
ZEL_DECLARE_MEMBER_NUMBER(HobData, referenceAddendum);
ZEL_DECLARE_MEMBER_NUMBER(HobData, rootDiameter);
ZEL_DECLARE_MEMBER_VALUE(HobData, undercut);
ZEL_DECLARE_MEMBER_VALUE(HobData, generatedFlankX);
ZEL_DECLARE_MEMBER_VALUE(HobData, rackOutline);
ZEL_DECLARE_MEMBER_VALUE(HobData, generatedProfile);

namespace zel::test {
namespace {

using geometry::HobData;

// Multi-line prompts are compared whole, so their lines must be joined by exactly CR LF.
const std::string kCrLf = "\r\n";
const std::string kAngle = "プロチュ角度が正しく有りません。";
const std::string kRootOpen = "ホブの刃底が成立していません。" + kCrLf + "刃丈や歯先面取りを見直してください。";
const std::string kAngleSmall =
    "プロチュ角度が小さすぎます。" + kCrLf + "プロチュ角度を大きくするかプロチュ量を減らしてください。";
const std::string kHeightSmall =
    "プロチュ刃丈が小さすぎます。" + kCrLf + "コンボボックスに示す最小値より大きな値を入力してください。";
const std::string kTipRadius = "刃先Rが大きすぎます。" + kCrLf + "刃先Rを見直して下さい。";
const std::string kChamferDeep = "面取り刃丈が全歯丈より大きいです。" + kCrLf + "面取り刃丈か全歯丈を見直して下さい。";
// Each validate run that finds a failure shows this as its own last box, once, after every check's
// box.
const std::string kStop = "描画を中止します。";
// A new object's rack: addendum, tooth thickness and whole depth all 0.
const std::string kNoRack = "ホブの刃先高さ 0 が0以下です。" + kCrLf + "ホブの歯厚 0 が0以下です。" + kCrLf +
                            "ホブの全歯丈 0 が0以下です。" + kCrLf + "正の数値を入力して下さい。";

// WorkbookTest supplies dialogs(), whose shown list records every message box. The list keeps its
// records across calls, so tests clear it between cases.
class HobDataChecksTest : public WorkbookTest {
protected:
    // A module-2, 20-degree hob with neither chamfer nor protuberance flagged, which passes every
    // check. Its tooth thickness pi is half of the pitch pi * 2, and addendum and whole depth are
    // 1.25 and 2.25 times the module.
    static HobData standardHob() {
        HobData h;
        h.module = 2;
        h.addendum = 2.5;
        h.toothThickness = core::PI;
        h.wholeDepth = 4.5;
        h.tipRadius = 0.76;
        h.pressureAngle = 20;
        h.chamferFlag = "なし";
        h.protuberanceFlag = "なし";
        return h;
    }
    // Returns the prompts in the order they were shown. It also checks that every box used button
    // style 0 and an empty title, so each test pins both the wording and the style.
    std::vector<std::string> prompts() {
        std::vector<std::string> out;
        for (const auto& box : dialogs().shown) {
            EXPECT_EQ(box.buttons, 0) << box.prompt;  // OK button, no icon
            EXPECT_EQ(box.title, "") << box.prompt;
            out.push_back(box.prompt);
        }
        return out;
    }
};

// Every failing check adds its own box, in a fixed order, and kStop closes the run once.
TEST_F(HobDataChecksTest, TwoFailingChecksShowThreeBoxes) {
    HobData h = standardHob();
    h.tipRadius = 1.0;  // above the largest tip radius, 0.944
    h.chamferFlag = "あり";
    h.chamferHeight = 5;  // below the whole depth of 4.5
    h.chamferAngle = 35;
    // validate returns true when any check failed.
    EXPECT_TRUE(h.validate());
    EXPECT_EQ(prompts(), (std::vector<std::string>{kTipRadius, kChamferDeep, kStop}));
}

// A rack whose addendum, tooth thickness or whole depth is not above 0 cuts no tooth: one box
// names each such size with its value, before the other checks.
TEST_F(HobDataChecksTest, ARackSizeNotAbove0IsNamedWithItsValue) {
    // Each case puts exactly one of the three rack sizes at or below 0.
    struct Case {
        double addendum, thickness, depth;
        std::string named;
    } cases[] = {
        {0.0, core::PI, 4.5, "ホブの刃先高さ 0 が0以下です。"},
        {2.5, -1.5, 4.5, "ホブの歯厚 -1.5 が0以下です。"},
        {2.5, core::PI, 0.0, "ホブの全歯丈 0 が0以下です。"},
    };
    for (const Case& c : cases) {
        dialogs().shown.clear();
        HobData h = standardHob();
        h.addendum = c.addendum;
        h.toothThickness = c.thickness;
        h.wholeDepth = c.depth;
        EXPECT_TRUE(h.validate());
        const std::vector<std::string> shown = prompts();
        // Only the ends are pinned: the size box comes first and kStop last, whatever other boxes
        // a bad rack adds between them.
        ASSERT_GE(shown.size(), 2u) << c.named;
        // The value is written into the text as it stands, so -1.5 appears as -1.5 and zero as 0.
        EXPECT_EQ(shown.front(), c.named + kCrLf + "正の数値を入力して下さい。");
        EXPECT_EQ(shown.back(), kStop);
    }
    dialogs().shown.clear();
    HobData h = standardHob();
    // The untouched standard hob passes: validate returns false and shows no box.
    EXPECT_FALSE(h.validate());
    EXPECT_TRUE(prompts().empty());
}

// Each case changes the standard hob so that one check fails, and must produce exactly that
// check's message followed by kStop.
TEST_F(HobDataChecksTest, EachCheckShowsItsOwnMessage) {
    struct Case {
        const char* name;
        // A plain function pointer, so only captureless lambdas fit here.
        void (*setUp)(HobData&);
        std::string message;
    };
    const Case cases[] = {
        {"angle above the pressure angle",
         [](HobData& h) {
             h.protuberanceFlag = "あり";
             h.protuberanceAmount = 0.1;
             // 25 lies above the pressure angle 20. Exactly 20 still passes, as the limits test
             // shows.
             h.protuberanceAngle = 25;
             h.protuberanceHeight = 1.5;
         },
         kAngle},
        {"negative angle",
         [](HobData& h) {
             h.protuberanceFlag = "あり";
             h.protuberanceAmount = 0.1;
             // A negative angle fails the same check as one above the pressure angle.
             h.protuberanceAngle = -5;
             h.protuberanceHeight = 1.5;
         },
         kAngle},
        {"space closed", [](HobData& h) { h.wholeDepth = 7; }, kRootOpen},
        {"protuberance angle too small",
         [](HobData& h) {
             h.chamferFlag = "あり";
             h.chamferHeight = 3;
             h.chamferAngle = 35;
             h.protuberanceFlag = "あり";
             h.protuberanceAmount = 0.1;
             // With a chamfer 3 deep and a protuberance height of 3.5, an angle of 2 fails only
             // the small-angle check.
             h.protuberanceAngle = 2;
             h.protuberanceHeight = 3.5;
         },
         kAngleSmall},
        {"protuberance height too small",
         [](HobData& h) {
             h.protuberanceFlag = "あり";
             h.protuberanceAmount = 0.1;
             h.protuberanceAngle = 10;
             // At angle 10 a height of 1.0 lies below tipRoundHeight plus minProtuberanceHeight,
             // so only the height check fails.
             h.protuberanceHeight = 1.0;
         },
         kHeightSmall},
        {"tip radius too large", [](HobData& h) { h.tipRadius = 1.0; }, kTipRadius},
        {"chamfer deeper than the tooth",
         [](HobData& h) {
             h.chamferFlag = "あり";
             h.chamferHeight = 5;
             h.chamferAngle = 35;
         },
         kChamferDeep},
    };
    // Each case starts from a fresh standard hob, so changes from one case never reach the next.
    for (const Case& c : cases) {
        dialogs().shown.clear();
        HobData h = standardHob();
        c.setUp(h);
        EXPECT_TRUE(h.validate()) << c.name;
        EXPECT_EQ(prompts(), (std::vector<std::string>{c.message, kStop})) << c.name;
    }
}

// Boundary values that must still pass: validate returns false and no box appears.
TEST_F(HobDataChecksTest, LimitsOfTheChecksPass) {
    const std::vector<void (*)(HobData&)> cases = {
        [](HobData& h) {  // protuberance angle equal to the pressure angle
            h.protuberanceFlag = "あり";
            h.protuberanceAmount = 0.1;
            h.protuberanceAngle = 20;
            h.protuberanceHeight = 1.5;
        },
        [](HobData& h) {  // chamfer height exactly at the tip arc plus the protuberance rise
            h.chamferFlag = "あり";
            h.chamferAngle = 20;
            h.protuberanceFlag = "あり";
            h.protuberanceAmount = 0.1;
            h.protuberanceAngle = 10;
            // minProtuberanceHeight is taken at the protuberance angle. The flag, amount and angle
            // must therefore be set before this line reads it.
            h.chamferHeight = h.tipRoundHeight() + h.minProtuberanceHeight();
            h.protuberanceHeight = h.chamferHeight;
        },
        [](HobData& h) {  // protuberance height a little less than 0.00001 below that sum
            h.protuberanceFlag = "あり";
            h.protuberanceAmount = 0.1;
            h.protuberanceAngle = 10;
            h.protuberanceHeight = h.tipRoundHeight() + h.minProtuberanceHeight() - 0.000009;
        },
        [](HobData& h) { h.tipRadius = h.maxTipRadius(); },
        [](HobData& h) {  // without a chamfer its heights are not checked
            h.chamferHeight = 9;
        },
    };
    int i = 0;
    for (auto setUp : cases) {
        HobData h = standardHob();
        setUp(h);
        EXPECT_FALSE(h.validate()) << i;
        EXPECT_TRUE(dialogs().shown.empty()) << i;
        // Cleared after each case so that a box from one case is not counted against the next.
        dialogs().shown.clear();
        ++i;
    }
}

// When a flag holds exactly the text used by standardHob, validate overwrites that feature's
// fields before checking, so stale values cannot fail a check.
TEST_F(HobDataChecksTest, ValidateNormalisesAHobWithoutChamferOrProtuberance) {
    HobData h = standardHob();
    h.chamferHeight = 1;
    h.chamferAngle = 30;
    h.protuberanceAmount = 0.2;
    h.protuberanceAngle = 5;
    h.protuberanceHeight = 0.1;  // would fail the height check
    EXPECT_FALSE(h.validate());
    EXPECT_TRUE(dialogs().shown.empty());
    // The chamfer height becomes the whole depth 4.5, and the chamfer angle becomes 0.
    EXPECT_EQ(h.chamferHeight, 4.5);
    EXPECT_EQ(h.chamferAngle, 0.0);
    EXPECT_EQ(h.protuberanceAmount, 0.0);
    EXPECT_EQ(h.protuberanceAngle, 0.0);
    // The height becomes tipRadius * (1 - sin pressureAngle). Worked: 0.76 - 0.76 * 0.34202 =
    // 0.50006.
    EXPECT_EQ(h.protuberanceHeight, 0.76 - 0.76 * std::sin(20 * core::PI / 180));
    // Other flag texts are left alone.
    HobData other = standardHob();
    // A flag text that differs from the one standardHob uses is not matched, so its heights keep
    // the values set here.
    other.chamferFlag = "ナシ";
    other.chamferHeight = 3;
    other.protuberanceFlag = "";
    other.protuberanceAngle = 10;
    other.protuberanceHeight = 2;
    other.validate();
    EXPECT_EQ(other.chamferHeight, 3.0);
    EXPECT_EQ(other.protuberanceHeight, 2.0);
}

// A default object fails with its zero rack sizes. It also fails with its zero protuberance angle
// even though its protuberance flag is empty.
TEST_F(HobDataChecksTest, NewObjectFailsTheAngleCheck) {
    HobData h;
    EXPECT_TRUE(h.validate());
    EXPECT_EQ(prompts(), (std::vector<std::string>{kNoRack, kAngle, kStop}));
    // Any tip radius is then too large (the tip width of an empty flag is 0); with the chamfer and
    // protuberance heights still 0 the tip arc is too high for both as well.
    dialogs().shown.clear();
    h.tipRadius = 0.1;
    EXPECT_TRUE(h.validate());
    // Unlike a flagged protuberance with a refused angle, an empty flag does not skip the two
    // small-angle and small-height checks that follow kAngle.
    EXPECT_EQ(prompts(), (std::vector<std::string>{kNoRack, kAngle, kAngleSmall, kHeightSmall, kTipRadius, kStop}));
}

TEST_F(HobDataChecksTest, ARefusedProtuberanceAngleWithItsFlagEndsWithTheClosingBoxAlone) {
    // The angle check reports it; the two checks of the least protuberance height, which is taken
    // at that angle (at 0 a division by sin 0), are left out, and the closing box follows.
    for (double angle : {0.0, -3.0, 20.5}) {
        dialogs().shown.clear();
        HobData h = standardHob();
        h.protuberanceFlag = "あり";
        h.protuberanceAmount = 0.1;
        h.protuberanceAngle = angle;
        h.protuberanceHeight = 1.5;
        EXPECT_TRUE(h.validate()) << angle;
        EXPECT_EQ(prompts(), (std::vector<std::string>{kAngle, kStop})) << angle;
    }
}

// rackOutline does not go through validate's separate boxes. It shows one box with kAngle and
// kStop joined by CR LF, then throws core::RunStop.
TEST_F(HobDataChecksTest, BadProtuberanceAngleStopsTheRackOutline) {
    for (double angle : {0.0, -3.0, 20.5}) {
        dialogs().shown.clear();
        HobData h = standardHob();
        h.protuberanceFlag = "あり";
        h.protuberanceAmount = 0.1;
        h.protuberanceAngle = angle;
        EXPECT_THROW(h.rackOutline(5), core::RunStop) << angle;
        EXPECT_EQ(prompts(), (std::vector<std::string>{kAngle + kCrLf + kStop})) << angle;
    }
    // An empty flag is tested as well; a new object has angle 0.
    dialogs().shown.clear();
    HobData fresh;
    // generatedProfile stops as well. For the fresh object only the number of boxes is checked,
    // not their text.
    EXPECT_THROW(fresh.generatedProfile(5, 20, 0, 0, 1, 10), core::RunStop);
    EXPECT_EQ(dialogs().shown.size(), 1u);
}

// ---- entries ---------------------------------------------------------------------------------

ZelValue number(double x) {
    // Zero-initialised, so fields that are not set stay empty.
    ZelValue v{};
    v.kind = ZEL_DOUBLE;
    v.number = x;
    return v;
}
ZelValue text(const char* s) {
    ZelValue v{};
    v.kind = ZEL_STRING;
    v.text = s;
    // The length is the byte count of the encoded string, not the character count.
    v.length = static_cast<int32_t>(std::string(s).size());
    return v;
}

// Owns one ZelValue filled by an entry and hands it to zel_ReleaseValue when the block ends.
struct Value {
    ZelValue v{};
    ~Value() { zel_ReleaseValue(&v); }
};

// Builds the standard hob through the let_ entries, reusing one ZelValue for each call. The tooth
// thickness is given as a 14-decimal pi rather than core::PI.
ZelHandle standardHobHandle() {
    ZelHandle h = zel_HobData_new();
    ZelValue v;
    zel_HobData_let_module(h, &(v = number(2)));
    zel_HobData_let_pressureAngle(h, &(v = number(20)));
    zel_HobData_let_addendum(h, &(v = number(2.5)));
    zel_HobData_let_toothThickness(h, &(v = number(3.14159265358979)));
    zel_HobData_let_wholeDepth(h, &(v = number(4.5)));
    zel_HobData_let_tipRadius(h, &(v = number(0.76)));
    zel_HobData_let_chamferFlag(h, &(v = text("なし")));
    zel_HobData_let_protuberanceFlag(h, &(v = text("なし")));
    return h;
}

TEST_F(HobDataChecksTest, EntriesReachTheMembers) {
    ZelHandle h = standardHobHandle();
    ASSERT_NE(h, 0);
    EXPECT_EQ(zel_HobData_get_module(h, nullptr, 0), 2.0);
    {
        Value flag;
        zel_HobData_get_chamferFlag(h, &flag.v, nullptr, 0);
        ASSERT_EQ(flag.v.kind, ZEL_STRING);
        EXPECT_EQ(std::string(flag.v.text, flag.v.length), "なし");
    }
    // The passing hob gives 0.0, which is False.
    EXPECT_EQ(zel_HobData_validate(h, nullptr, 0), 0.0);
    // Read after validate, which filled the protuberance height from the tip radius just as the
    // normalising test shows.
    EXPECT_REL(zel_HobData_get_protuberanceHeight(h, nullptr, 0), 0.76 - 0.76 * std::sin(20 * core::PI / 180));

    ZelValue gear[] = {number(20), number(0), number(0)};
    // The expected 35 equals 20 times the module 2, less twice the addendum 2.5.
    EXPECT_EQ(zel_HobData_rootDiameter(h, gear, 3), 35.0);
    // A wrong argument count returns ZEL_ERROR_NUMBER rather than throwing.
    EXPECT_EQ(zel_HobData_rootDiameter(h, gear, 2), ZEL_ERROR_NUMBER);  // argument count
    {
        Value u;
        ZelValue few[] = {number(10), number(0), number(0)};
        zel_HobData_undercut(h, &u.v, few, 3);
        // The result comes back as text, the same text the flags hold when set.
        ASSERT_EQ(u.v.kind, ZEL_STRING);
        EXPECT_EQ(std::string(u.v.text, u.v.length), "あり");
    }
    {
        Value x;
        double a = 20 * core::PI / 180;
        // Angles reach this entry in radians, while the pressure-angle setter takes degrees.
        ZelValue args[] = {number(40), number(a),  number(40 * std::cos(a)),
                           number(40), number(35), number(core::PI + 4 * std::tan(a))};
        zel_HobData_generatedFlankX(h, &x.v, args, 6);
        ASSERT_EQ(x.v.kind, ZEL_DOUBLE);
        EXPECT_NEAR(x.v.number, -1.5692, 5e-5);
    }
    {
        Value o;
        ZelValue step = number(5);
        // With step 5 the outline has 40 rows, 0 to 39, by 2 columns, all zero-based.
        zel_HobData_rackOutline(h, &o.v, &step, 1);
        ASSERT_EQ(o.v.kind, ZEL_ARRAY);
        EXPECT_EQ(o.v.array->lower1, 0);
        EXPECT_EQ(o.v.array->upper1, 39);
        EXPECT_EQ(o.v.array->lower2, 0);
        EXPECT_EQ(o.v.array->upper2, 1);
    }
    {
        Value g;
        ZelValue args[] = {number(5), number(20), number(0), number(0), number(1), number(10)};
        zel_HobData_generatedProfile(h, &g.v, args, 6);
        ASSERT_EQ(g.v.kind, ZEL_ARRAY);
        EXPECT_EQ(g.v.array->lower1, 1);
        // The array is one-based. Row 174 is an empty separator with 173 rows on each side: 173 +
        // 1 + 173 = 347.
        EXPECT_EQ(g.v.array->upper1, 347);
        // Items are laid out row by row in 2 columns, so row r starts at (r - 1) * 2.
        ZelValue& separator = g.v.array->items[(174 - 1) * 2];
        EXPECT_EQ(separator.kind, ZEL_EMPTY);
    }
    // A run-time error in a number-valued member.
    ZelValue zero = number(0);
    // A pressure angle of 0 makes referenceAddendum raise a run-time error. The number entry
    // returns ZEL_ERROR_NUMBER instead, and no box is shown.
    zel_HobData_let_pressureAngle(h, &zero);
    EXPECT_EQ(zel_HobData_referenceAddendum(h, nullptr, 0), ZEL_ERROR_NUMBER);
    zel_ReleaseHandle(h);
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(HobDataChecksTest, EntriesReportFailedChecksAndStops) {
    ZelHandle h = standardHobHandle();
    ZelValue v = number(1.0);
    zel_HobData_let_tipRadius(h, &v);
    // Through the entry, a failed check returns -1 and shows the same boxes as the member does.
    EXPECT_EQ(zel_HobData_validate(h, nullptr, 0), -1.0);  // True
    EXPECT_EQ(prompts(), (std::vector<std::string>{kTipRadius, kStop}));

    dialogs().shown.clear();
    int64_t resets = core::moduleResetCount();
    zel_HobData_let_protuberanceFlag(h, &(v = text("あり")));
    // 30 lies above the pressure angle 20, so rackOutline stops.
    zel_HobData_let_protuberanceAngle(h, &(v = number(30)));
    Value o;
    ZelValue step = number(5);
    zel_HobData_rackOutline(h, &o.v, &step, 1);
    // The stop reaches the caller as a ZEL_ERROR value with code ZEL_ERR_VALUE.
    EXPECT_EQ(o.v.kind, ZEL_ERROR);
    EXPECT_EQ(o.v.code, ZEL_ERR_VALUE);
    EXPECT_EQ(prompts(), (std::vector<std::string>{kAngle + kCrLf + kStop}));
    // Each stop raises moduleResetCount by exactly one.
    EXPECT_EQ(core::moduleResetCount(), resets + 1);
    zel_ReleaseHandle(h);
}

// The HobData entries in the catalog must be exactly a get_ and a let_ entry for each of the 13
// fields, plus the listed members.
TEST_F(HobDataChecksTest, EveryMemberHasItsEntry) {
    int32_t count = 0;
    const ZelEntryInfo* entries = zel_EntryCatalog(&count);
    std::vector<std::string> members;
    for (int32_t i = 0; i < count; ++i)
        if (std::string(entries[i].module) == "HobData") members.push_back(entries[i].member);
    const char* fields[] = {
        "addendum",         "wholeDepth",  "pressureAngle",      "chamferAngle",      "chamferHeight",
        "module",           "tipRadius",   "protuberanceAmount", "protuberanceAngle", "protuberanceHeight",
        "protuberanceFlag", "chamferFlag", "toothThickness"};
    const char* others[] = {"new",
                            "halfPitch",
                            "pressureAngleRad",
                            "chamferAngleRad",
                            "protuberanceAngleRad",
                            "referenceAddendum",
                            "tipRoundHeight",
                            "tipWidth",
                            "maxTipRadius",
                            "minProtuberanceHeight",
                            "rootWidth",
                            "validate",
                            "rootDiameter",
                            "undercut",
                            "formDiameter",
                            "generatedFlankX",
                            "chamferStartDiameter",
                            "chamferToothThicknessAt",
                            "chamferHeightForDiameter",
                            "rackOutline",
                            "transverseRackOutline",
                            "rackPositions",
                            "generatedProfile"};
    std::vector<std::string> expected;
    for (const char* f : fields) {
        expected.push_back(std::string("get_") + f);
        expected.push_back(std::string("let_") + f);
    }
    for (const char* m : others) expected.push_back(m);
    std::sort(members.begin(), members.end());
    std::sort(expected.begin(), expected.end());
    // Both lists are sorted before the comparison, so catalog order does not matter, while a
    // missing, extra or duplicated entry fails.
    EXPECT_EQ(members, expected);
}

}  // namespace
}  // namespace zel::test
