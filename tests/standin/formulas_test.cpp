// The workbook's cell formulas: the lead with its hand in F15 of the NC-program sheet and column G
// of the process table, computed from their source cells whenever one changes, by whatever hand
// and with events on or off; a value written over a formula cell replaces the formula.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "standin/standin.hpp"
#include "support/case_name.hpp"
#include "support/fixture.hpp"

namespace {

using zel::host::CellKind;
using zel::host::CellValue;
using zel::test::WorkbookTest;

constexpr double kPi = 3.14159265358979;

CellValue num(double v) { return CellValue::ofNumber(v); }
CellValue text(const std::string& s) { return CellValue::ofText(s); }

class CellFormulas : public WorkbookTest {
protected:
    void SetUp() override {
        WorkbookTest::SetUp();
        putSampleGear();  // z 20, mn 2, β 0
    }
    CellValue lead() { return sheet("wsMakeProgram").get("F15"); }
    // π mn z / sin β, negative for the right hand.
    static double expectedLead(double mn, double z, double beta, bool rightHand) {
        const double l = kPi * mn * z / std::sin(beta * kPi / 180);
        return rightHand ? -l : l;
    }
    void expectLead(double expected) {
        const CellValue v = lead();
        ASSERT_EQ(v.kind, CellKind::Number);
        EXPECT_NEAR(v.number, expected, std::abs(expected) * 1e-12);
    }
};

TEST_F(CellFormulas, TheLeadIsComputedWhenTheWorkbookIsConnected) {
    // computed at the connection (empty cells: β 0), as for the sample spur gear: "∞"
    EXPECT_EQ(lead(), text("∞"));
    // F15 is no input cell: locked on the protected sheet, the user cannot type over it
    bool locked = false;
    ASSERT_EQ(sheet("wsMakeProgram").locked(15, 6, locked), zel::host::kOk);
    EXPECT_TRUE(locked);
    EXPECT_EQ(sheet("wsMakeProgram").type("F15", num(1)), zel::host::kErrApplication);
    EXPECT_EQ(lead(), text("∞"));
}

// One change of a source cell, and how it is made.
struct LeadChange {
    const char* name;
    const char* sheet;
    const char* cell;
    CellValue value;
    double mn, z, beta;
    bool rightHand;
};

class LeadChanges : public CellFormulas, public ::testing::WithParamInterface<LeadChange> {};

// Each source of the lead, changed in turn from a left-hand helical gear (β 15°): the helix angle,
// the module, the number of teeth, the hand typed on the NC-program sheet and on a process sheet
// (whose handler copies it to E15 with events off).
TEST_P(LeadChanges, TheLeadFollowsEachSource) {
    sheet("wsHobGeneration").type("C8", num(15));
    expectLead(expectedLead(2, 20, 15, false));
    const LeadChange& c = GetParam();
    ASSERT_EQ(sheet(c.sheet).type(c.cell, c.value), zel::host::kOk);
    expectLead(expectedLead(c.mn, c.z, c.beta, c.rightHand));
    // the hand is copied to every sheet that holds it
    if (std::string(c.cell) == "C3" || std::string(c.cell) == "E15") {
        EXPECT_EQ(sheet("wsMakeProgram").get("E15"), c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, LeadChanges,
    ::testing::Values(LeadChange{"HelixAngle", "wsHobGeneration", "C8", num(-20), 2, 20, -20, false},
                      LeadChange{"Module", "wsHobGeneration", "C6", num(3), 3, 20, 15, false},
                      LeadChange{"Teeth", "wsHobGeneration", "C5", num(41), 2, 41, 15, false},
                      LeadChange{"HandOnTheProgramSheet", "wsMakeProgram", "E15", text("RH"), 2, 20, 15, true},
                      LeadChange{"HandOnTheAxialSheet", "wsChamferZ", "C3", text("RH"), 2, 20, 15, true},
                      LeadChange{"HandOnTheRadialSheet", "wsChamferX", "C3", text("RH"), 2, 20, 15, true},
                      LeadChange{"HandInSmallLetters", "wsMakeProgram", "E15", text("rh"), 2, 20, 15, false}),
    zel::test::ByCaseName{});

TEST_F(CellFormulas, ProceduresAndSetUpWritesRecalculateWithEventsOnOrOff) {
    auto& gear = sheet("wsHobGeneration");
    // a procedure's write with events off
    app().setEnableEvents(false);
    const CellValue beta = num(30);
    ASSERT_EQ(gear.write(zel::host::CellRange{8, 3, 8, 3}, &beta, 1, 1), zel::host::kOk);
    expectLead(expectedLead(2, 20, 30, false));
    app().setEnableEvents(true);
    // a set-up put
    gear.put("C6", num(2.5));
    expectLead(expectedLead(2.5, 20, 30, false));
    // a cleared source reads as 0: the helix angle 0 gives "∞"
    ASSERT_EQ(gear.unprotect(), zel::host::kOk);
    ASSERT_EQ(gear.clearContents(zel::host::CellRange{8, 3, 8, 3}), zel::host::kOk);
    EXPECT_EQ(lead(), text("∞"));
    // a source that is no number gives #VALUE!, which the next good value replaces
    gear.put("C8", text("abc"));
    EXPECT_EQ(lead(), CellValue::ofError(2015));
    gear.put("C8", num(45));
    expectLead(expectedLead(2.5, 20, 45, false));
}

TEST_F(CellFormulas, ManualCalculationWaitsForCalculateOrTheReturnToAutomatic) {
    auto& gear = sheet("wsHobGeneration");
    app().setCalculation(zel::host::kCalculationManual);
    gear.put("C8", num(30));
    EXPECT_EQ(lead(), text("∞"));
    app().calculate();
    expectLead(expectedLead(2, 20, 30, false));
    gear.put("C8", num(60));
    expectLead(expectedLead(2, 20, 30, false));
    app().setCalculation(zel::host::kCalculationAutomatic);
    expectLead(expectedLead(2, 20, 60, false));
}

TEST_F(CellFormulas, TheRecalculationRunsNoChangeHandler) {
    int changes = 0;
    sheet("wsMakeProgram").onChange = [&](zel::standin::Sheet&, const zel::host::CellRange&) { ++changes; };
    sheet("wsHobGeneration").put("C8", num(30));
    sheet("wsChamferZ").put("C15", text("なし"));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(sheet("wsMakeProgram").get("G6"), text("なし"));
    expectLead(expectedLead(2, 20, 30, false));
}

TEST_F(CellFormulas, AValuePutOverAFormulaCellReplacesTheFormula) {
    auto& program = sheet("wsMakeProgram");
    program.put("F15", num(250.5));
    program.put("G8", text("なし"));
    EXPECT_EQ(workbook().formulaAt("wsMakeProgram", 15, 6), nullptr);
    EXPECT_EQ(workbook().formulaAt("wsMakeProgram", 8, 7), nullptr);
    sheet("wsHobGeneration").put("C8", num(30));
    sheet("wsChamferZ").put("E15", text("あり"));
    EXPECT_EQ(program.get("F15"), num(250.5));
    EXPECT_EQ(program.get("G8"), text("なし"));
    // the other formulas go on
    sheet("wsChamferZ").put("C15", text("なし"));
    EXPECT_EQ(program.get("G6"), text("なし"));
}

// Column G of each flank row shows the flank's switch in row 15 of its process sheet as it stands.
struct FlankSwitch {
    const char* name;
    const char* sheet;
    const char* cell;
    int row;
};

class FlankSwitches : public CellFormulas, public ::testing::WithParamInterface<FlankSwitch> {};

TEST_P(FlankSwitches, ColumnGShowsTheSwitchOfItsSheet) {
    const FlankSwitch& f = GetParam();
    auto& program = sheet("wsMakeProgram");
    const std::string g = "G" + std::to_string(f.row);
    EXPECT_TRUE(program.get(g).isEmpty());
    bool locked = false;
    ASSERT_EQ(program.locked(f.row, 7, locked), zel::host::kOk);
    EXPECT_TRUE(locked);
    for (const CellValue& v : {text("なし"), text("あり"), CellValue{}, text("なし")}) {
        ASSERT_EQ(sheet(f.sheet).type(f.cell, v), zel::host::kOk);  // the user, the sheet's handler running
        EXPECT_EQ(program.get(g), v);
    }
    // every other row keeps what it holds
    for (int row = 6; row <= 12; ++row) {
        if (row != f.row) {
            EXPECT_TRUE(program.get("G" + std::to_string(row)).isEmpty()) << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FlankSwitches,
                         ::testing::Values(FlankSwitch{"AxialLeft", "wsChamferZ", "C15", 6},
                                           FlankSwitch{"AxialRoot", "wsChamferZ", "D15", 7},
                                           FlankSwitch{"AxialRight", "wsChamferZ", "E15", 8},
                                           FlankSwitch{"RadialLeft", "wsChamferX", "C15", 9},
                                           FlankSwitch{"RadialRight", "wsChamferX", "D15", 10},
                                           FlankSwitch{"BallLeft", "wsChamferB", "C15", 11},
                                           FlankSwitch{"BallRight", "wsChamferB", "D15", 12}),
                         zel::test::ByCaseName{});

// A formula on a workbook of its own, whose function counts its calls: only a write that covers
// one of its sources computes it, on whatever sheet the write falls; a value written over it ends
// it; a source on a sheet added after the formula counts once the sheet is there.
int formulaCalls = 0;
void countedSum(ZelValue* result, const ZelValue* args, int32_t argc) {
    ++formulaCalls;
    double sum = 0;
    for (int32_t i = 0; i < argc; ++i) sum += args[i].kind == ZEL_DOUBLE ? args[i].number : 0;
    result->kind = ZEL_DOUBLE;
    result->number = sum;
}

TEST(FormulaSources, OnlyAWriteOverASourceComputesTheFormula) {
    zel::standin::Workbook book;
    auto& a = book.addSheet("wsA", "A");
    auto& b = book.addSheet("wsB", "B");
    book.setFormulaFunctions(
        {[](std::string_view name) -> ZelFormulaFn { return name == "sum" ? countedSum : nullptr; }, nullptr});
    book.addFormula({{"wsA", 1, 2}, "sum", {{"wsA", 1, 1}, {"wsB", 3, 3}}});
    formulaCalls = 0;
    const CellValue five = num(5);
    for (const char* away : {"A2", "B2", "C1", "Z100"}) a.put(away, num(1));  // beside the sources
    b.put("C4", num(1));
    b.put("A1:B9", num(1));
    ASSERT_EQ(b.write(zel::host::CellRange{1, 4, 9, 9}, &five, 1, 1), zel::host::kOk);
    EXPECT_EQ(formulaCalls, 0);
    b.put("C3", num(2));
    EXPECT_EQ(formulaCalls, 1);
    EXPECT_EQ(a.get("B1"), num(2));
    ASSERT_EQ(a.write(zel::host::CellRange{1, 1, 1, 1}, &five, 1, 1), zel::host::kOk);  // a procedure's write
    EXPECT_EQ(formulaCalls, 2);
    EXPECT_EQ(a.get("B1"), num(7));
    b.put("A1:C3", num(3));  // a block over one source: one computation
    EXPECT_EQ(formulaCalls, 3);
    EXPECT_EQ(a.get("B1"), num(8));
    // a block over the formula cell and a source replaces the formula
    a.put("A1:B1", num(4));
    EXPECT_EQ(book.formulaAt("wsA", 1, 2), nullptr);
    b.put("C3", num(10));
    EXPECT_EQ(formulaCalls, 3);
    EXPECT_EQ(a.get("B1"), num(4));
}

TEST(FormulaSources, ASourceOnASheetAddedLaterCountsOnceItIsThere) {
    zel::standin::Workbook book;
    auto& a = book.addSheet("wsA", "A");
    book.addFormula({{"wsA", 2, 2}, "", {{"wsLater", 1, 1}}});  // a reference to a sheet not there yet
    EXPECT_EQ(a.get("B2"), CellValue::ofError(2023));
    auto& later = book.addSheet("wsLater", "Later");
    later.put("A1", text("now"));
    EXPECT_EQ(a.get("B2"), text("now"));
    // manual calculation: the write waits for Calculate
    book.app().setCalculation(zel::host::kCalculationManual);
    later.put("A1", text("later"));
    EXPECT_EQ(a.get("B2"), text("now"));
    book.app().calculate();
    EXPECT_EQ(a.get("B2"), text("later"));
}

}  // namespace
