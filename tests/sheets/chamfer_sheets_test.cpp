// The change handlers of the axial-approach and ball-deburring input sheets: a flank switch
// repaints exactly its process row of the NC-program table while the process is chosen, the hand
// typed in C3 goes to the other three cells that keep it, and every change ends with the sheet
// selected and protected and events on (an error leaves them off until eventsOn).
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <string>
#include <tuple>
#include <vector>

#include "core/runtime.hpp"
#include "exports/declare.hpp"
#include "sheets/make_program_sheet.hpp"
#include "support/abi_values.hpp"
#include "support/case_name.hpp"
#include "support/process_table_paint.hpp"
#include "support/fixture.hpp"
#include "zelcore/a1.hpp"

ZEL_DECLARE_PROCEDURE(wsChamferZ, onChamferSheetChange);
ZEL_DECLARE_PROCEDURE(wsChamferZ, eventsOn);
ZEL_DECLARE_FUNCTION(wsChamferZ, isIntersecting);
ZEL_DECLARE_PROCEDURE(wsChamferB, onChamferSheetChange);
ZEL_DECLARE_PROCEDURE(wsChamferB, eventsOn);
ZEL_DECLARE_FUNCTION(wsChamferB, isIntersecting);

namespace zel::test {
namespace {

namespace mps = sheets::wsMakeProgram;
using host::CellValue;

constexpr const char* kMark = "○";
constexpr const char* kUnmarked = "―";

// Each cell of a process-table row from C to P as two letters, interior and font: g green, b blue,
// r red, y grey, k black, l light grey, - never painted.
const std::string& kUnpainted = kUnpaintedRow;
const std::string kMachinedFromF = "-k -k -k gk bk bk rk rk bk bk bk bk bk rk";
const std::string kOffFromF = "-- -- -- yl yl yl yl yl yl yl yl yl yl --";

// One flank switch: the input sheet, its cell, the process mark on wsMakeProgram and the table
// row the switch paints.
struct FlankSwitch {
    const char* name;
    const char* sheet;
    const char* cell;
    const char* mark;
    int64_t row;
};
const FlankSwitch kSwitches[] = {
    {"axial left", "wsChamferZ", "C15", "B6", 6},   {"axial root", "wsChamferZ", "D15", "B6", 7},
    {"axial right", "wsChamferZ", "E15", "B6", 8},  {"ball left", "wsChamferB", "C15", "B11", 11},
    {"ball right", "wsChamferB", "D15", "B11", 12},
};

using Entry = void (*)(const ZelValue*, int32_t);
using Function = void (*)(ZelValue*, const ZelValue*, int32_t);
struct Module {
    const char* sheet;
    Entry change;
    Entry eventsOn;
    Function isIntersecting;
};
const Module kModules[] = {
    {"wsChamferZ", zel_wsChamferZ_onChamferSheetChange, zel_wsChamferZ_eventsOn, zel_wsChamferZ_isIntersecting},
    {"wsChamferB", zel_wsChamferB_onChamferSheetChange, zel_wsChamferB_eventsOn, zel_wsChamferB_isIntersecting},
};

class ChamferSheetsTest : public WorkbookTest {
protected:
    standin::Sheet& program() { return sheet("wsMakeProgram"); }

    std::string row(int64_t r) { return paintedRow(program(), r); }
    std::vector<std::string> table() {
        std::vector<std::string> rows;
        for (int64_t r = 5; r <= 13; ++r) rows.push_back(row(r));
        return rows;
    }
    // The table with `expected` in `r` and every other row unpainted.
    static std::vector<std::string> onlyRow(int64_t r, const std::string& expected) {
        std::vector<std::string> rows(9, kUnpainted);
        rows[static_cast<size_t>(r - 5)] = expected;
        return rows;
    }
    // The user types into a cell of a sheet (its change handler runs when events are on).
    void type(const char* sheetName, const char* a1, const std::string& text) {
        ASSERT_EQ(sheet(sheetName).type(a1, text.empty() ? CellValue::empty() : CellValue::ofText(text)), 0)
            << sheetName << "!" << a1;
    }
    // The input sheet as the user leaves it: protected, with another sheet active.
    void prepare(const char* sheetName, const char* markCell, const char* mark) {
        program().put(markCell, CellValue::ofText(mark));
        program().unprotect();  // open, so that a painting (which protects it again) shows
        sheet(sheetName).protect({});
        app().setActive(&sheet("wsMenu"));
    }
    void expectSheetLeftReady(const char* sheetName) {
        EXPECT_EQ(app().activeSheet(), &sheet(sheetName));
        EXPECT_TRUE(sheet(sheetName).isProtected());
        EXPECT_TRUE(app().enableEvents());
        EXPECT_TRUE(dialogs().shown.empty());
    }
    // Records the change events of the sheets that keep the hand, the input sheets' own included.
    std::vector<std::string> changes;
    void watchHandSheets() {
        for (const char* name : {"wsChamferZ", "wsChamferX", "wsChamferB", "wsMakeProgram"}) {
            auto handler = sheet(name).onChange;
            sheet(name).onChange = [this, handler](standin::Sheet& s, const host::CellRange& r) {
                changes.push_back(s.codeName() + "!" + a1::format(r));
                if (handler) handler(s, r);
            };
        }
    }
};

class ChamferSheetsEachSwitch : public ChamferSheetsTest, public ::testing::WithParamInterface<FlankSwitch> {};

TEST_P(ChamferSheetsEachSwitch, PaintsExactlyItsRowWhileTheProcessIsChosen) {
    const FlankSwitch& f = GetParam();
    prepare(f.sheet, f.mark, kMark);

    type(f.sheet, f.cell, "なし");
    EXPECT_EQ(table(), onlyRow(f.row, kOffFromF));
    EXPECT_TRUE(program().isProtected());
    expectSheetLeftReady(f.sheet);

    type(f.sheet, f.cell, "あり");
    EXPECT_EQ(table(), onlyRow(f.row, kMachinedFromF));

    // another text, or a cleared cell: the program sheet is opened and closed, nothing painted
    for (const char* other : {"", "アリ", "あり "}) {
        program().unprotect();
        type(f.sheet, f.cell, other);
        EXPECT_EQ(table(), onlyRow(f.row, kMachinedFromF)) << other;
        EXPECT_TRUE(program().isProtected()) << other;
        expectSheetLeftReady(f.sheet);
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, ChamferSheetsEachSwitch, ::testing::ValuesIn(kSwitches), ByCaseName{});

// Each switch under a process mark that does not choose the process: the dash, an empty cell, the
// ideographic zero.
class ChamferSheetsSwitchUnchosen : public ChamferSheetsTest,
                                    public ::testing::WithParamInterface<std::tuple<FlankSwitch, const char*>> {};

TEST_P(ChamferSheetsSwitchUnchosen, PaintsNothing) {
    const auto& [f, mark] = GetParam();
    prepare(f.sheet, f.mark, mark);
    type(f.sheet, f.cell, "なし");
    type(f.sheet, f.cell, "あり");
    EXPECT_EQ(table(), std::vector<std::string>(9, kUnpainted));
    EXPECT_FALSE(program().isProtected());  // never touched
    expectSheetLeftReady(f.sheet);
}

INSTANTIATE_TEST_SUITE_P(SwitchesAndMarks, ChamferSheetsSwitchUnchosen,
                         ::testing::Combine(::testing::ValuesIn(kSwitches), ::testing::Values(kUnmarked, "", "〇")),
                         [](const ::testing::TestParamInfo<std::tuple<FlankSwitch, const char*>>& i) {
                             const std::string mark = std::get<1>(i.param);
                             const char* markName = mark.empty()        ? "MarkEmpty"
                                                    : mark == kUnmarked ? "MarkDash"
                                                                        : "MarkIdeographicZero";
                             return caseName(std::get<0>(i.param).name) + markName;
                         });

// A paste over the whole switch row paints each row by its own cell, in the order of the flanks.
TEST_F(ChamferSheetsTest, APasteOverTheSwitchRowPaintsEveryFlankRowByItsCell) {
    program().put("B6", CellValue::ofText(kMark));
    program().put("B11", CellValue::ofText(kMark));
    const CellValue axial[3] = {CellValue::ofText("あり"), CellValue::ofText("なし"), CellValue::ofText("あり")};
    ASSERT_EQ(sheet("wsChamferZ").write(*a1::parse("C15:E15"), axial, 1, 3), 0);
    expectSheetLeftReady("wsChamferZ");
    const CellValue ball[2] = {CellValue::ofText("なし"), CellValue::empty()};
    ASSERT_EQ(sheet("wsChamferB").write(*a1::parse("C15:D15"), ball, 1, 2), 0);
    expectSheetLeftReady("wsChamferB");

    EXPECT_EQ(table(), (std::vector<std::string>{kUnpainted, kMachinedFromF, kOffFromF, kMachinedFromF, kUnpainted,
                                                 kUnpainted, kOffFromF, kUnpainted, kUnpainted}));
    EXPECT_TRUE(program().isProtected());
}

TEST_F(ChamferSheetsTest, TheHandTypedInC3GoesToTheOtherCellsWithoutTheirHandlers) {
    const char* hands[] = {"LH", "RH"};
    int n = 0;
    for (const Module& m : kModules) {
        SCOPED_TRACE(m.sheet);
        for (const char* name : {"wsChamferZ", "wsChamferX", "wsChamferB", "wsMakeProgram"}) sheet(name).protect({});
        program().put("B6", CellValue::ofText(kUnmarked));
        program().put("B11", CellValue::ofText(kUnmarked));
        watchHandSheets();
        const std::string hand = hands[n++];
        type(m.sheet, "C3", hand);
        EXPECT_EQ(changes, std::vector<std::string>{std::string(m.sheet) + "!C3"});  // the user's write only
        for (const char* name : {"wsChamferZ", "wsChamferX", "wsChamferB"})
            EXPECT_EQ(sheet(name).get("C3"), CellValue::ofText(hand)) << name;
        EXPECT_EQ(program().get("E15"), CellValue::ofText(hand));
        EXPECT_EQ(table(), std::vector<std::string>(9, kUnpainted));
        // the other cells are unlocked: their sheets were never unprotected
        for (const char* name : {"wsChamferZ", "wsChamferX", "wsChamferB", "wsMakeProgram"})
            EXPECT_TRUE(sheet(name).isProtected()) << name;
        expectSheetLeftReady(m.sheet);
        changes.clear();
        bindLibraryEvents();
    }
    // a number typed as the hand goes on as its text
    sheet("wsChamferZ").type("C3", CellValue::ofNumber(7));
    EXPECT_EQ(sheet("wsChamferB").get("C3"), CellValue::ofText("7"));
    EXPECT_EQ(program().get("E15"), CellValue::ofText("7"));
}

// A change of a cell the handler does not watch still leaves the sheet selected and protected.
TEST_F(ChamferSheetsTest, AnyOtherChangeOnlyProtectsAndSelectsTheSheet) {
    for (const Module& m : kModules) {
        SCOPED_TRACE(m.sheet);
        program().put("B6", CellValue::ofText(kMark));
        program().put("B11", CellValue::ofText(kMark));
        sheet(m.sheet).put("C15", CellValue::ofText("なし"));
        app().setActive(&sheet("wsMenu"));
        ASSERT_EQ(sheet(m.sheet).type("C16", CellValue::ofNumber(45)), 0);
        // a row above or below the switches, the hand's neighbours
        for (const char* a1 : {"C14", "D16", "B15", "D3", "C2:C2"}) {
            ZelValue target = abiText(a1);
            m.change(&target, 1);
        }
        EXPECT_EQ(table(), std::vector<std::string>(9, kUnpainted));
        EXPECT_TRUE(program().get("E15").isEmpty());
        expectSheetLeftReady(m.sheet);
    }
}

TEST_F(ChamferSheetsTest, AnErrorInTheHandlerLeavesEventsOffUntilTheModulesEventsOn) {
    for (const Module& m : kModules) {
        SCOPED_TRACE(m.sheet);
        // an error value as the process mark: the handler ends at its test
        program().put(m.sheet == std::string("wsChamferZ") ? "B6" : "B11", CellValue::ofError(2042));
        sheet(m.sheet).protect({});
        ASSERT_EQ(sheet(m.sheet).type("C3", CellValue::ofText("LH")), 0);
        EXPECT_TRUE(app().enableEvents());  // turned back on by the failed run's end
        EXPECT_FALSE(sheet(m.sheet).isProtected());
        EXPECT_TRUE(program().get("E15").isEmpty());  // the hand was not copied
        EXPECT_EQ(core::lastEntryError().number, core::kErrTypeMismatch);
        for (const auto& d : dialogs().shown)
            EXPECT_EQ(d.prompt.rfind(core::kNotCompleted, 0), 0u) << d.prompt;  // the errors told
        EXPECT_FALSE(dialogs().shown.empty());
        dialogs().shown.clear();

        m.eventsOn(nullptr, 0);
        EXPECT_TRUE(app().enableEvents());
        program().put("B6", CellValue::ofText(kUnmarked));
        program().put("B11", CellValue::ofText(kUnmarked));
    }
}

TEST_F(ChamferSheetsTest, IsIntersectingTellsWhetherTwoRangesShareACell) {
    struct Case {
        const char *a, *b, *expected;
    };
    const Case cases[] = {
        {"C15:E15", "D15", "True"}, {"C3", "C3", "True"},        {"A1:C3", "C3:D4", "True"},
        {"C15", "D15", "False"},    {"C14:E14", "C15", "False"}, {"C3", "nonsense", "#VALUE!"},
    };
    for (const Module& m : kModules)
        for (const auto& c : cases) {
            ZelValue args[2] = {abiText(c.a), abiText(c.b)};
            ZelValue r{};
            m.isIntersecting(&r, args, 2);
            const std::string got = r.kind == ZEL_BOOLEAN ? (r.code ? "True" : "False")
                                    : r.kind == ZEL_ERROR ? "#VALUE!"
                                                          : "other";
            EXPECT_EQ(got, c.expected) << m.sheet << ": " << c.a << " " << c.b;
        }
}

}  // namespace
}  // namespace zel::test
