// The formula entries of GearToothMath: #VALUE! where a function fails, the empty value for an
// unknown selector, "N/A" for the addendum, the 16-bit span count, text arguments as written.
#include <gtest/gtest.h>

#include <charconv>
#include <vector>

#include "formulas/entry_call.hpp"
#include "support/fixture.hpp"

// Declares the formula entry points that the tests call through callFormula as
// zel_GearToothMath_<name>.
ZEL_DECLARE_FORMULA(GearToothMath, toothThicknessAt);
ZEL_DECLARE_FORMULA(GearToothMath, spanMeasurement);
ZEL_DECLARE_FORMULA(GearToothMath, overBallDistance);
ZEL_DECLARE_FORMULA(GearToothMath, correctedLead);
ZEL_DECLARE_FORMULA(GearToothMath, profileShiftFromMeasurement);
ZEL_DECLARE_FORMULA(GearToothMath, convertToPressureAngle);
ZEL_DECLARE_FORMULA(GearToothMath, maxHobTipRadius);
ZEL_DECLARE_FORMULA(GearToothMath, maxHobWholeDepth);
ZEL_DECLARE_FORMULA(GearToothMath, minProtuberanceRise);
ZEL_DECLARE_FORMULA(GearToothMath, normalArcToothThickness);
ZEL_DECLARE_FORMULA(GearToothMath, leadTwistHalfDifference);

namespace zel::test {
namespace {

class GearToothMathEntries : public WorkbookTest {};

TEST_F(GearToothMathEntries, FailuresGiveValueErrorAndNoMessage) {
    // d = 37 lies inside the base circle (37.5877...)
    EXPECT_TRUE(callFormula(zel_GearToothMath_toothThicknessAt, {num(20), num(2), num(20), num(0), num(0), num(37)})
                    .isValueError());
    // Two more inputs fail the same way: z = 0 for the normal arc thickness, and the zero last
    // argument for the protuberance rise, which the direct call rejects with RuntimeError.
    EXPECT_TRUE(callFormula(zel_GearToothMath_normalArcToothThickness, {num(0), num(2), num(20), num(0), num(0)})
                    .isValueError());
    EXPECT_TRUE(
        callFormula(zel_GearToothMath_minProtuberanceRise, {num(20), num(0.5), num(0.1), num(0)}).isValueError());
    // a text addendum other than "N/A"
    EXPECT_TRUE(callFormula(zel_GearToothMath_maxHobTipRadius, {txt("なし"), txt("x"), num(3.14159), num(20), num(0.1)})
                    .isValueError());
    // The failures above surface only as #VALUE! results; no dialog is shown.
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(GearToothMathEntries, WorkedValuesThroughTheEntry) {
    // The spur gear z = 20, mn = 2, αn = 20°, unshifted, at d = 40 has the pitch-circle thickness
    // π·mn/2 = π.
    Result r = callFormula(zel_GearToothMath_toothThicknessAt, {num(20), num(2), num(20), num(0), num(0), num(40)});
    ASSERT_EQ(r.kind, ZEL_DOUBLE);
    EXPECT_NEAR(r.number, 3.14159265358979, 1e-13);
    // The odd 21-tooth spur gear with a 3.5 ball gives the same 46.8139 that GearData's
    // overBallDistance gives.
    r = callFormula(zel_GearToothMath_overBallDistance, {num(21), num(2), num(20), num(0), num(3.5), num(0)});
    ASSERT_EQ(r.kind, ZEL_DOUBLE);
    EXPECT_NEAR(r.number, 46.8139322970, 1e-10);
}

TEST_F(GearToothMathEntries, SpanCountIsA16BitInteger) {
    // Only the span tooth count k varies; the other arguments stay those of the unshifted 20-tooth
    // spur gear.
    auto span = [](ZelValue k) {
        return callFormula(zel_GearToothMath_spanMeasurement, {num(20), num(2), num(20), num(0), k, num(0)});
    };
    Result three = span(num(3));
    ASSERT_EQ(three.kind, ZEL_DOUBLE);
    EXPECT_NEAR(three.number, 15.3208787520, 1e-10);
    // the conversion rounds halves to even: 2.5 -> 2, 3.5 -> 4
    EXPECT_EQ(span(num(2.5)).number, span(num(2)).number);
    EXPECT_EQ(span(num(3.5)).number, span(num(4)).number);
    // A 16-bit integer argument is accepted too and gives the same 15.3209 as the double 3.
    EXPECT_EQ(span(int16Value(3)).number, three.number);
    // outside the 16-bit range: overflow
    EXPECT_TRUE(span(num(32768)).isValueError());
    // 32767, the largest 16-bit value, still converts.
    EXPECT_FALSE(span(num(32767)).isValueError());
}

TEST_F(GearToothMathEntries, UnknownSelectorsGiveTheEmptyValue) {
    // None of these selector texts is accepted, so each entry returns the empty value rather than
    // #VALUE!.
    EXPECT_TRUE(callFormula(zel_GearToothMath_profileShiftFromMeasurement,
                            {num(20), num(2), num(20), num(0), num(0.3), num(3), txt("OBD ")})
                    .isEmpty());
    EXPECT_TRUE(callFormula(zel_GearToothMath_convertToPressureAngle,
                            {num(2), num(20), num(0), num(25), txt("Mn"), num(0), num(20)})
                    .isEmpty());
    EXPECT_TRUE(callFormula(zel_GearToothMath_maxHobWholeDepth,
                            {txt("有"), num(2), num(20), num(2.5), num(3.14159), num(1), num(30)})
                    .isEmpty());
    // an empty cell as the kind is the empty text: no kind
    EXPECT_TRUE(callFormula(zel_GearToothMath_profileShiftFromMeasurement,
                            {num(20), num(2), num(20), num(0), num(0.3), num(3), emptyValue()})
                    .isEmpty());
}

TEST_F(GearToothMathEntries, NotApplicableAddendumAndFlags) {
    // The "N/A" addendum comes back as the text result, not as a number.
    EXPECT_TRUE(
        callFormula(zel_GearToothMath_maxHobTipRadius, {txt("あり"), txt("N/A"), num(3.14159), num(20), num(0.1)})
            .isText("N/A"));
    Result r = callFormula(zel_GearToothMath_maxHobTipRadius, {txt("なし"), num(2.5), num(3.14159), num(20), num(0.1)});
    ASSERT_EQ(r.kind, ZEL_DOUBLE);
    EXPECT_NEAR(r.number, 0.9438193368, 1e-10);
    // An empty cell as the flag gives 0, not an error.
    r = callFormula(zel_GearToothMath_maxHobTipRadius, {emptyValue(), num(2.5), num(3.14159), num(20), num(0.1)});
    ASSERT_EQ(r.kind, ZEL_DOUBLE);
    EXPECT_EQ(r.number, 0.0);
}

TEST_F(GearToothMathEntries, HandTextIsComparedExactly) {
    auto lead = [](ZelValue hand) {
        return callFormula(zel_GearToothMath_correctedLead, {num(20), num(2), num(30), num(30), num(0.01), hand})
            .number;
    };
    // Only the exact two-letter text "RH" gives a negative corrected lead. Lower case, full-width
    // letters, a trailing blank, another hand, the empty text and a number all give a positive
    // one.
    EXPECT_LT(lead(txt("RH")), 0.0);
    for (const char* other : {"rh", "Rh", "ＲＨ", "RH ", "LH", ""}) EXPECT_GT(lead(txt(other)), 0.0) << other;
    EXPECT_GT(lead(num(1)), 0.0);  // a number becomes the text "1"
}

TEST_F(GearToothMathEntries, ANumberWrittenAsTextGivesTheSameValueAtEveryPosition) {
    // Numbers are read together when every one of them is a number; one written as text takes the
    // converting path, wherever it stands among them, and a text that is no number fails the entry.
    struct Case {
        const char* name;
        ZelFormulaFn entry;
        std::vector<ZelValue> args;
    };
    const Case cases[] = {
        {"leadTwistHalfDifference", zel_GearToothMath_leadTwistHalfDifference, {num(240), num(245), num(30)}},
        {"profileShiftFromMeasurement",
         zel_GearToothMath_profileShiftFromMeasurement,
         {num(20), num(2), num(20), num(15), num(0.25), num(0), txt("軸直転位係数")}},
        {"convertToPressureAngle",
         zel_GearToothMath_convertToPressureAngle,
         {num(2), num(20), num(15), num(25), txt("xn"), num(0.25), num(30)}},
        {"maxHobWholeDepth",
         zel_GearToothMath_maxHobWholeDepth,
         {txt("なし"), num(2), num(20), num(2.5), num(3.14159), num(1), num(30)}},
    };
    // all is the reference result with every argument as written. Each numeric argument is then
    // replaced in turn, first by its text form and then by a text that is no number.
    for (const Case& c : cases) {
        const Result all = callFormula(c.entry, c.args);
        ASSERT_EQ(all.kind, ZEL_DOUBLE) << c.name;
        for (size_t i = 0; i < c.args.size(); ++i) {
            // Text and empty arguments are left as they are; only numbers are rewritten.
            if (c.args[i].kind != ZEL_DOUBLE) continue;
            char text[32] = {};
            // std::to_chars writes the shortest text that reads back to the same double, so the
            // converted call must match all exactly. The last byte stays the zero terminator.
            std::to_chars(text, text + sizeof text - 1, c.args[i].number);
            std::vector<ZelValue> asText = c.args;
            asText[i] = txt(text);
            const Result converted = callFormula(c.entry, asText);
            ASSERT_EQ(converted.kind, ZEL_DOUBLE) << c.name << " argument " << i << " \"" << text << "\"";
            EXPECT_EQ(converted.number, all.number) << c.name << " argument " << i;
            asText[i] = txt("1 mm");
            EXPECT_TRUE(callFormula(c.entry, asText).isValueError()) << c.name << " argument " << i;
        }
    }
}

}  // namespace
}  // namespace zel::test
