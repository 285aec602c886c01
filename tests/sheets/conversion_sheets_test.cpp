// The two conversion sheets: the thickness sheet's change handler with its relabelling and credit
// block, the copy of the converted thickness back to the gear/hob sheet under manual calculation,
// the copy of the converted gear data with the gear sheet's handler, and the ways back.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime.hpp"
#include "support/gear_sheet.hpp"

ZEL_DECLARE_PROCEDURE(wsGearDataConversion, applyGearDataConversion);
ZEL_DECLARE_PROCEDURE(wsGearDataConversion, closeGearDataConversion);
ZEL_DECLARE_PROCEDURE(wsThicknessConversion, reflectThicknessToHobGeneration);
ZEL_DECLARE_PROCEDURE(wsThicknessConversion, returnFromThicknessConversion);
ZEL_DECLARE_PROCEDURE(wsThicknessConversion, eventsOn);
ZEL_DECLARE_FUNCTION(wsThicknessConversion, isIntersecting);
ZEL_DECLARE_PROCEDURE(wsHobGeneration, openThicknessConversion);

namespace zel::test {
namespace {

constexpr int32_t kGrey = 166 + 166 * 256 + 166 * 65536;
constexpr int32_t kPink = 230 + 184 * 256 + 183 * 65536;
constexpr int32_t kBlack = 0;
constexpr int32_t kContinuous = 1;
constexpr int32_t kNone = -4142;
constexpr int32_t kDiagonalDown = 5;
constexpr int32_t kManual = -4135;
constexpr int32_t kAutomatic = -4105;

void press(void (*entry)(const ZelValue*, int32_t)) { entry(nullptr, 0); }

class ConversionSheetTest : public GearSheetTest {
protected:
    standin::Sheet& thickness() { return sheet("wsThicknessConversion"); }
    standin::Sheet& gearData() { return sheet("wsGearDataConversion"); }
    std::map<std::string, host::CellValue> filled(standin::Sheet& s) {
        std::map<std::string, host::CellValue> cells;
        for (const auto& [at, value] : s.filledCells()) cells[a1::format(at)] = value;
        return cells;
    }
    // The cells of `after` that differ from `before` (added, changed or emptied).
    static std::vector<std::string> changed(const std::map<std::string, host::CellValue>& before,
                                            const std::map<std::string, host::CellValue>& after) {
        std::vector<std::string> cells;
        for (const auto& [cell, value] : after) {
            auto it = before.find(cell);
            if (it == before.end() || !(it->second == value)) cells.push_back(cell);
        }
        for (const auto& [cell, value] : before)
            if (!after.count(cell)) cells.push_back(cell);
        std::sort(cells.begin(), cells.end());
        return cells;
    }
    // The user on a conversion sheet: shown, selected, protected.
    void standOn(standin::Sheet& s) {
        s.setVisible(-1);
        s.select();
        s.protect({});
    }
};

// ---- the thickness sheet's change handler ------------------------------------------------------------

class ThicknessSheetTest : public ConversionSheetTest {
protected:
    void SetUp() override {
        ConversionSheetTest::SetUp();
        standOn(thickness());
    }
    // B13, B14, C14's fill and font, the diagonal lines of C14 and B14.
    struct Shown {
        std::string b13, b14;
        std::optional<int32_t> fill, font, lineC14, lineB14;
        bool operator==(const Shown&) const = default;
    };
    Shown shown() {
        return {thickness().get("B13").text,
                thickness().get("B14").text,
                thickness().interiorColor(14, 3),
                thickness().fontColor(14, 3),
                thickness().borderLineStyle(14, 3, kDiagonalDown),
                thickness().borderLineStyle(14, 2, kDiagonalDown)};
    }
    bool creditWritten() { return thickness().get("I20").kind == host::CellKind::Text; }
};

TEST_F(ThicknessSheetTest, TypingAKindRelabelsTheEnteredValuesRowsAndRewritesTheCredit) {
    const Shown normal{"   歯直転位係数", "", kGrey, kGrey, kContinuous, kContinuous};
    const Shown transverse{"   軸直転位係数", "", kGrey, kGrey, kContinuous, kContinuous};
    const Shown overBall{"     OBD", "　 　ﾎﾞｰﾙ径", kPink, kBlack, kNone, kNone};
    const Shown span{"     ﾏﾀｷﾞ歯厚", "　　 ﾏﾀｷﾞ枚数", kPink, kBlack, kNone, kNone};
    struct Case {
        const char* kind;
        const Shown& expected;
    };
    for (const Case& c : {Case{"OBD", overBall}, Case{"軸直転位係数", transverse}, Case{"ﾏﾀｷﾞ歯厚", span},
                          Case{"歯直転位係数", normal}, Case{"OBD", overBall}}) {
        SCOPED_TRACE(c.kind);
        thickness().put("I20", host::CellValue{});
        ASSERT_EQ(thickness().type("C12", txt(c.kind)), 0);
        EXPECT_EQ(shown(), c.expected);
        EXPECT_TRUE(creditWritten());
        EXPECT_TRUE(thickness().isProtected());
        EXPECT_TRUE(app().enableEvents());
    }
    // Kinds it does not relabel for change no label, but the credit is written all the same.
    for (const char* other : {"ﾋﾟｯﾁ円上円弧歯厚", "", "ＯＢＤ", "obd"}) {
        SCOPED_TRACE(other);
        thickness().put("I20", host::CellValue{});
        thickness().type("C12", txt(other));
        EXPECT_EQ(shown(), overBall);
        EXPECT_TRUE(creditWritten());
    }
    // The gear sheet's labels are not this sheet's.
    EXPECT_TRUE(gear().get("B10").isEmpty());
}

TEST_F(ThicknessSheetTest, AChangeElsewhereRewritesOnlyTheCredit) {
    thickness().type("C12", txt("OBD"));
    thickness().put("B13", txt("mine"));
    thickness().put("I20", host::CellValue{});
    ASSERT_EQ(thickness().type("C13", num(80.1)), 0);
    EXPECT_EQ(thickness().get("B13").text, "mine");
    EXPECT_TRUE(creditWritten());
    EXPECT_TRUE(thickness().isProtected());
    // One link, however often the block was written.
    EXPECT_EQ(thickness().hyperlinks().size(), 1u);

    // A block pasted over C12:C14 relabels by its new C12.
    host::CellValue block[3] = {txt("ﾏﾀｷﾞ歯厚"), num(30.5), num(3)};
    ASSERT_EQ(thickness().write(*a1::parse("C12:C14"), block, 3, 1), 0);
    EXPECT_EQ(thickness().get("B14").text, "　　 ﾏﾀｷﾞ枚数");
}

// The gear sheet's opener writes F20 on the conversion sheet it has just selected: the handler
// runs, writes the credit and relabels nothing.
TEST_F(ThicknessSheetTest, OpeningFromTheGearSheetRunsTheHandler) {
    thickness().setVisible(0);
    gear().select();
    gear().put("C9", txt("OBD"));
    press(zel_wsHobGeneration_openThicknessConversion);
    EXPECT_EQ(thickness().get("F20"), txt("OBD"));
    EXPECT_TRUE(creditWritten());
    EXPECT_TRUE(thickness().get("B13").isEmpty());
    EXPECT_TRUE(thickness().isProtected());
    EXPECT_TRUE(app().enableEvents());
}

TEST_F(ThicknessSheetTest, TheRecoveryAndTheRangeTestAreEntriesOfTheirOwn) {
    app().setEnableEvents(false);
    press(zel_wsThicknessConversion_eventsOn);
    EXPECT_TRUE(app().enableEvents());
    struct Case {
        const char *a, *b;
        bool expected;
    } cases[] = {{"C12", "C12", true}, {"B12:D14", "C12", true}, {"C13:C14", "C12", false}};
    for (const auto& c : cases) {
        ZelValue args[2] = {abiText(c.a), abiText(c.b)};
        ZelValue out{};
        zel_wsThicknessConversion_isIntersecting(&out, args, 2);
        ASSERT_EQ(out.kind, ZEL_BOOLEAN) << c.a;
        EXPECT_EQ(out.code != 0, c.expected) << c.a;
    }
}

// ---- the converted thickness back to the gear sheet ---------------------------------------------------

class ReflectThicknessTest : public ThicknessSheetTest {
protected:
    void SetUp() override {
        ThicknessSheetTest::SetUp();
        const std::vector<std::pair<const char*, double>> results = {{"G11", 0.25}, {"G12", 0.2349}, {"G13", 80.123},
                                                                     {"J13", 3.5},  {"G15", 21.6},   {"J15", 3}};
        for (const auto& [cell, value] : results) thickness().put(cell, num(value));
        gear().put("C10", num(-1));
        gear().put("C11", num(-2));
        gear().put("C12", num(-3));
        // The recalculation stands in for the sheet's formulas: it changes a result, which the
        // copy made before it must not see; and it tells the mode it ran in.
        app().onCalculate = [this] {
            modeWhileCalculating = app().calculation();
            thickness().put("G13", num(99));
        };
    }
    bool obdButtonVisible() {
        bool v = false;
        gear().control("CommandButton_obdOnOff")->visible(v);
        return v;
    }
    int32_t modeWhileCalculating = 0;
};

TEST_F(ReflectThicknessTest, EachKindCopiesItsConvertedValueUnderManualCalculation) {
    struct Case {
        const char* kind;
        double value;
        std::optional<double> parameter;  // nullopt: C12 stays
        const char* b10;
        bool obdButton;
    } cases[] = {
        {"歯直転位係数", 0.25, std::nullopt, " 歯直転位係数（歯切時）", false},
        {"軸直転位係数", 0.2349, std::nullopt, " 軸直転位係数（歯切時）", false},
        {"OBD", 80.123, 3.5, "OBD（歯切時）", true},
        {"ﾏﾀｷﾞ歯厚", 21.6, 3, " ﾏﾀｷﾞ歯厚  （歯切時）", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        standOn(thickness());
        thickness().put("F20", txt(c.kind));
        thickness().put("G13", num(80.123));
        gear().put("C12", num(-3));
        gear().selectRange(*a1::parse("D4"));
        const int64_t calculations = app().calculateCount();
        auto before = filled(gear());
        changes.clear();
        watchGearChanges();

        press(zel_wsThicknessConversion_reflectThicknessToHobGeneration);

        EXPECT_TRUE(changes.empty());  // no handler ran
        EXPECT_EQ(gear().get("C9"), txt(c.kind));
        EXPECT_EQ(gear().get("C10"), num(c.value));
        EXPECT_EQ(gear().get("C11"), num(c.value));
        EXPECT_EQ(gear().get("C12"), num(c.parameter.value_or(-3)));
        EXPECT_EQ(gear().get("B10").text, c.b10);
        EXPECT_EQ(obdButtonVisible(), c.obdButton);
        // Only the kind, the values and the labels changed.
        for (const std::string& cell : changed(before, filled(gear())))
            EXPECT_TRUE(cell == "B10" || cell == "B11" || cell == "B12" || cell == "C9" || cell == "C10" ||
                        cell == "C11" || cell == "C12")
                << cell;
        EXPECT_EQ(app().calculateCount(), calculations + 1);
        EXPECT_EQ(modeWhileCalculating, kManual);
        EXPECT_EQ(app().calculation(), kAutomatic);
        EXPECT_TRUE(app().enableEvents());
        EXPECT_TRUE(gear().isProtected());
        EXPECT_EQ(app().activeSheet(), &gear());
        EXPECT_EQ(gear().selection(), a1::parse("A1"));
        EXPECT_EQ(thickness().visible(), 0);
        gear().onChange = nullptr;
        bindLibraryEvents();
    }
    // With the normal shift the measuring parameter keeps its value, greyed and struck through.
    thickness().setVisible(-1);
    thickness().put("F20", txt("歯直転位係数"));
    gear().put("C12", num(-3));
    press(zel_wsThicknessConversion_reflectThicknessToHobGeneration);
    EXPECT_EQ(gear().get("C12"), num(-3));
    EXPECT_EQ(gear().interiorColor(12, 3), kGrey);
    EXPECT_EQ(gear().borderLineStyle(12, 3, kDiagonalDown), kContinuous);
}

// An unknown kind still goes into C9; nothing else is copied or relabelled, and the sheet is left
// as after any reflect, in automatic calculation even when it was manual before.
TEST_F(ReflectThicknessTest, AnUnknownKindIsWrittenAloneAndCalculationEndsAutomatic) {
    app().setCalculation(kManual);
    gear().put("B10", txt("mine"));
    thickness().put("F20", txt("ﾋﾟｯﾁ円上円弧歯厚"));
    press(zel_wsThicknessConversion_reflectThicknessToHobGeneration);
    EXPECT_EQ(gear().get("C9"), txt("ﾋﾟｯﾁ円上円弧歯厚"));
    EXPECT_EQ(gear().get("C10"), num(-1));
    EXPECT_EQ(gear().get("C11"), num(-2));
    EXPECT_EQ(gear().get("B10"), txt("mine"));
    EXPECT_EQ(app().calculation(), kAutomatic);
    EXPECT_EQ(app().calculateCount(), 1);
    EXPECT_EQ(thickness().visible(), 0);
    EXPECT_EQ(gear().selection(), a1::parse("A1"));
}

// A failure after calculation went manual leaves it manual and events off; eventsOn brings the
// events back, and the next whole run the automatic calculation.
TEST_F(ReflectThicknessTest, AFailureMidwayLeavesManualCalculationAndEventsOff) {
    thickness().put("F20", host::CellValue::ofError(2042));
    press(zel_wsThicknessConversion_reflectThicknessToHobGeneration);
    EXPECT_EQ(core::lastEntryError().number, core::kErrTypeMismatch);
    EXPECT_EQ(app().calculation(), host::kCalculationAutomatic);  // the failed run's end restores it
    EXPECT_TRUE(app().enableEvents());
    EXPECT_EQ(app().calculateCount(), 0);
    press(zel_wsThicknessConversion_eventsOn);
    EXPECT_TRUE(app().enableEvents());
    thickness().put("F20", txt("OBD"));
    press(zel_wsThicknessConversion_reflectThicknessToHobGeneration);
    EXPECT_EQ(app().calculation(), kAutomatic);
    EXPECT_EQ(gear().get("C10"), num(80.123));
}

// ---- the gear-data conversion ------------------------------------------------------------------------

TEST_F(ConversionSheetTest, ApplyingTheGearDataRunsTheGearSheetsHandlerForEachOfTheThreeWrites) {
    standOn(gearData());
    gearData().put("C12", num(17.5));
    gearData().put("C13", num(2.5));
    gearData().put("C14", num(15));
    gear().put("B10", txt("mine"));
    auto before = filled(gear());
    watchGearChanges();
    press(zel_wsGearDataConversion_applyGearDataConversion);
    EXPECT_EQ(changes, (std::vector<std::string>{"C6", "C7", "C8"}));
    EXPECT_EQ(gear().get("C6"), num(2.5));
    EXPECT_EQ(gear().get("C7"), num(17.5));
    EXPECT_EQ(gear().get("C8"), num(15));
    EXPECT_EQ(changed(before, filled(gear())), (std::vector<std::string>{"C6", "C7", "C8"}));  // no relabel
    EXPECT_TRUE(gear().isProtected());
    EXPECT_TRUE(app().enableEvents());
    EXPECT_EQ(gearData().visible(), 0);
    EXPECT_EQ(app().activeSheet(), &gear());
    EXPECT_EQ(gear().selection(), a1::parse("A1"));
}

TEST_F(ConversionSheetTest, AGearDataResultThatIsNoNumberWritesNothing) {
    standOn(gearData());
    gearData().put("C12", num(17.5));
    gearData().put("C13", num(2.5));
    gearData().put("C14", host::CellValue::ofError(2007));
    auto before = filled(gear());
    press(zel_wsGearDataConversion_applyGearDataConversion);
    EXPECT_EQ(filled(gear()), before);
    EXPECT_EQ(gearData().visible(), -1);
    EXPECT_EQ(app().activeSheet(), &gearData());
}

// The ways back without copying: the credit block written, the gear sheet selected at A1, the
// conversion sheet hidden, no gear cell changed.
TEST_F(ConversionSheetTest, GoingBackWithoutCopyingChangesNoGearCell) {
    struct Case {
        const char* sheet;
        void (*entry)(const ZelValue*, int32_t);
        const char* creditLine;
    } cases[] = {
        {"wsGearDataConversion", zel_wsGearDataConversion_closeGearDataConversion, "D18"},
        {"wsThicknessConversion", zel_wsThicknessConversion_returnFromThicknessConversion, "I20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        standin::Sheet& s = sheet(c.sheet);
        standOn(s);
        gear().selectRange(*a1::parse("D4"));
        auto before = filled(gear());
        press(c.entry);
        EXPECT_EQ(filled(gear()), before);
        EXPECT_EQ(s.get(c.creditLine).kind, host::CellKind::Text);
        EXPECT_EQ(s.hyperlinks().size(), 1u);
        EXPECT_TRUE(s.isProtected());
        EXPECT_EQ(s.visible(), 0);
        EXPECT_EQ(app().activeSheet(), &gear());
        EXPECT_EQ(gear().selection(), a1::parse("A1"));
        EXPECT_TRUE(app().enableEvents());
    }
}

}  // namespace
}  // namespace zel::test
