// The module of the NC-program sheet: the colours of the process table by the marks and the flank
// settings, the shading of row 17 by the end face, the hand passed on to the chamfer sheets, and
// the event switch around the handler (off while it runs, left off by an error, on again through
// eventsOn).
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <string>
#include <vector>

#include "exports/declare.hpp"
#include "sheets/make_program_sheet.hpp"
#include "support/abi_values.hpp"
#include "support/case_name.hpp"
#include "support/process_table_paint.hpp"
#include "support/fixture.hpp"
#include "zelcore/a1.hpp"

ZEL_DECLARE_PROCEDURE(wsMakeProgram, onMakeProgramChange);
ZEL_DECLARE_PROCEDURE(wsMakeProgram, eventsOn);
ZEL_DECLARE_FUNCTION(wsMakeProgram, isIntersecting);

namespace zel::test {
namespace {

namespace mps = sheets::wsMakeProgram;
using host::CellValue;

constexpr const char* kMark = "○";
constexpr const char* kUnmarked = "―";

// Each cell of a row from C to P as two letters, interior and font: g green, b blue, r red,
// y grey, k black, l light grey, - never painted.
const std::string kFull = "gk gk gk gk bk bk rk rk bk bk bk bk bk rk";
const std::string kOutside = "yl yl yl yl yl yl yl yl yl yl yl yl yl yl";
const std::string kFlankOff = "gk gk gk yl yl yl yl yl yl yl yl yl yl rk";
const std::string& kUnpainted = kUnpaintedRow;

class MakeProgramSheetTest : public WorkbookTest {
protected:
    standin::Sheet& program() { return sheet("wsMakeProgram"); }

    std::string row(int64_t r) { return paintedRow(program(), r); }
    std::string cellColours(const char* a1) {
        auto r = a1::parse(a1);
        return {paintLetter(program().interiorColor(r->row1, r->column1)),
                paintLetter(program().fontColor(r->row1, r->column1))};
    }
    // The user types into a cell of the sheet (the change handler runs when events are on).
    void type(const char* a1, const std::string& text) {
        ASSERT_EQ(program().type(a1, text.empty() ? CellValue::empty() : CellValue::ofText(text)), 0) << a1;
    }
    // Records the change events of the chamfer sheets.
    std::vector<std::string> changes;
    void watchChamferSheets() {
        for (const char* name : {"wsChamferZ", "wsChamferX", "wsChamferB"})
            sheet(name).onChange = [this](standin::Sheet& s, const host::CellRange& r) {
                changes.push_back(s.codeName() + "!" + a1::format(r));
            };
    }
    static void onChange(const char* address) {
        ZelValue a = abiText(address);
        zel_wsMakeProgram_onMakeProgramChange(&a, 1);
    }
};

// The marks and flank settings of each case are put without events; then the user types the mark
// of one block, and the handler repaints all five blocks by their own marks.
struct RecolourCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> cells;  // put before
    const char* typed;                                       // the mark cell typed
    const char* typedText;
    std::vector<std::string> rows;  // rows 5 to 13
};

const RecolourCase kRecolourCases[] = {
    {"radial chosen, axial not",
     {{"B6", kUnmarked}},
     "B9",
     kMark,
     {kOutside, kOutside, kOutside, kOutside, kFull, kFull, kOutside, kOutside, kOutside}},
    {"axial chosen, root not machined",
     {{"G6", "あり"}, {"G7", "なし"}, {"G8", "あり"}},
     "B6",
     kMark,
     {kOutside, kFull, kFlankOff, kFull, kOutside, kOutside, kOutside, kOutside, kOutside}},
    {"semitopping chosen, not machined",
     {{"G13", "なし"}},
     "B13",
     kMark,
     {kOutside, kOutside, kOutside, kOutside, kOutside, kOutside, kOutside, kOutside, kFlankOff}},
    {"position check chosen: its G is not read",
     {{"G5", "なし"}, {"B11", kMark}, {"G12", "なし"}},
     "B5",
     kMark,
     {kFull, kOutside, kOutside, kOutside, kOutside, kOutside, kFull, kFlankOff, kOutside}},
    {"ball deburring cleared",
     {{"B11", kMark}, {"B13", kMark}},
     "B11",
     "",
     {kOutside, kOutside, kOutside, kOutside, kOutside, kOutside, kOutside, kOutside, kFull}},
    {"the ideographic zero and a mark with a blank are no marks; another G text keeps the row",
     {{"B6", "〇"}, {"B9", "○ "}, {"G11", "なし "}, {"G12", "ナシ"}},
     "B11",
     kMark,
     {kOutside, kOutside, kOutside, kOutside, kOutside, kOutside, kFull, kFull, kOutside}},
};

class MakeProgramMark : public MakeProgramSheetTest, public ::testing::WithParamInterface<RecolourCase> {};

TEST_P(MakeProgramMark, RepaintsTheFiveBlocksByTheirMarksAndFlankSettings) {
    const RecolourCase& c = GetParam();
    for (const auto& [a1, text] : c.cells) program().put(a1, CellValue::ofText(text));
    program().protect({});
    type(c.typed, c.typedText);
    for (int64_t r = 5; r <= 13; ++r) EXPECT_EQ(row(r), c.rows[static_cast<size_t>(r - 5)]) << "row " << r;
    EXPECT_EQ(row(14), kUnpainted);
    EXPECT_EQ(row(4), kUnpainted);
    EXPECT_FALSE(program().isProtected());  // the handler leaves the sheet open
    EXPECT_TRUE(app().enableEvents());
    EXPECT_TRUE(host->dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Marks, MakeProgramMark, ::testing::ValuesIn(kRecolourCases), ByCaseName{});

TEST_F(MakeProgramSheetTest, TheEndFaceShadesRowSeventeenAndAnyOtherTextPaintsNothing) {
    type("E17", "表側（Z+側）端面");
    EXPECT_EQ(cellColours("J17"), "yl");
    EXPECT_EQ(cellColours("M17"), "yl");
    for (const char* a1 : {"H17", "I17", "K17", "L17", "N17"}) EXPECT_EQ(cellColours(a1), "-l") << a1;

    type("E17", "裏側（Z-側）端面");
    EXPECT_EQ(cellColours("J17"), "rk");
    EXPECT_EQ(cellColours("M17"), "rk");
    for (const char* a1 : {"H17", "N17"}) EXPECT_EQ(cellColours(a1), "-k") << a1;

    type("E17", "表側（Z+側）端面");
    type("E17", "表側・裏側両端面");
    EXPECT_EQ(cellColours("J17"), "rk");
    EXPECT_EQ(cellColours("H17"), "-k");

    // cleared, or a text of another width: the colours stay
    for (const char* other : {"", "表側(Z+側)端面"}) {
        type("E17", other);
        EXPECT_EQ(cellColours("J17"), "rk") << other;
        EXPECT_EQ(cellColours("M17"), "rk") << other;
        EXPECT_EQ(cellColours("H17"), "-k") << other;
    }
    EXPECT_EQ(cellColours("G17"), "--");
    EXPECT_EQ(cellColours("O17"), "--");
    EXPECT_EQ(row(5), kUnpainted);  // the marks were not touched
}

TEST_F(MakeProgramSheetTest, TheHandTypedInE15GoesToTheThreeChamferSheetsWithoutTheirHandlers) {
    watchChamferSheets();
    for (const char* name : {"wsChamferZ", "wsChamferX", "wsChamferB", "wsMakeProgram"}) sheet(name).protect({});
    // the user's hand writes E15 and the handler runs once; its own writes run no handler
    int runs = 0;
    auto handler = program().onChange;
    program().onChange = [&](standin::Sheet& s, const host::CellRange& r) {
        ++runs;
        handler(s, r);
    };
    type("E15", "LH");
    EXPECT_EQ(runs, 1);
    for (const char* name : {"wsChamferZ", "wsChamferX", "wsChamferB"})
        EXPECT_EQ(sheet(name).get("C3"), CellValue::ofText("LH")) << name;
    EXPECT_EQ(program().get("E15"), CellValue::ofText("LH"));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(app().enableEvents());
    EXPECT_TRUE(sheet("wsChamferZ").isProtected());  // written unlocked, never unprotected
    EXPECT_FALSE(program().isProtected());

    // a number typed as the hand is passed on as its text
    type("E15", "");
    program().type("E15", CellValue::ofNumber(12));
    EXPECT_EQ(sheet("wsChamferB").get("C3"), CellValue::ofText("12"));
    EXPECT_EQ(program().get("E15"), CellValue::ofText("12"));
    EXPECT_TRUE(changes.empty());
}

TEST_F(MakeProgramSheetTest, AnErrorInTheHandlerLeavesEventsOffUntilEventsOn) {
    watchChamferSheets();
    // C3 of the radial-approach sheet locked on its protected sheet: the second hand write fails
    auto& x = sheet("wsChamferX");
    x.setLocked(*a1::parse("C3"), true);
    x.protect({});
    type("E15", "RH");
    EXPECT_EQ(sheet("wsChamferZ").get("C3"), CellValue::ofText("RH"));
    EXPECT_TRUE(x.get("C3").isEmpty());
    EXPECT_TRUE(sheet("wsChamferB").get("C3").isEmpty());
    for (const auto& d : host->dialogs.shown)
        EXPECT_EQ(d.prompt.rfind(core::kNotCompleted, 0), 0u) << d.prompt;  // the error told
    EXPECT_FALSE(host->dialogs.shown.empty());
    EXPECT_TRUE(app().enableEvents());  // turned back on by the failed run's end
    app().setEnableEvents(false);

    // with events off no handler runs: a mark paints nothing
    type("B5", kMark);
    EXPECT_EQ(row(5), kUnpainted);
    EXPECT_TRUE(changes.empty());

    zel_wsMakeProgram_eventsOn(nullptr, 0);
    EXPECT_TRUE(app().enableEvents());
    type("B6", kMark);
    EXPECT_EQ(row(5), kFull);
    EXPECT_EQ(row(6), kFull);
}

TEST_F(MakeProgramSheetTest, OneChangeOverMarksHandAndEndFaceRunsAllThreeSteps) {
    program().put("B6", CellValue::ofText(kMark));
    program().put("E15", CellValue::ofText("RH"));
    program().put("E17", CellValue::ofText("裏側（Z-側）端面"));
    onChange("B5:E17");
    EXPECT_EQ(row(6), kFull);
    EXPECT_EQ(row(5), kOutside);
    EXPECT_EQ(cellColours("J17"), "rk");
    EXPECT_EQ(sheet("wsChamferZ").get("C3"), CellValue::ofText("RH"));
    EXPECT_TRUE(app().enableEvents());
}

TEST_F(MakeProgramSheetTest, AChangeOutsideTheWatchedCellsPaintsNothingAndLeavesTheSheetOpen) {
    program().protect({});
    ASSERT_EQ(program().type("J19", CellValue::ofText("TEST")), 0);  // J19 is unlocked
    for (int64_t r = 5; r <= 17; ++r) EXPECT_EQ(row(r), kUnpainted) << r;
    EXPECT_FALSE(program().isProtected());
    EXPECT_TRUE(app().enableEvents());
    EXPECT_TRUE(sheet("wsChamferZ").get("C3").isEmpty());
}

TEST_F(MakeProgramSheetTest, AFlankRowIsPaintedFromColumnFByTheFlankSetting) {
    program().put("B6", CellValue::ofText(kMark));
    onChange("B6");
    ASSERT_EQ(row(7), kFull);
    app().setActive(&sheet("wsChamferZ"));

    mps::recolourFlankRow(7, layout::Machining::Off);
    EXPECT_EQ(row(7), kFlankOff);
    EXPECT_TRUE(program().isProtected());
    EXPECT_EQ(app().activeSheet(), &program());

    mps::recolourFlankRow(7, layout::Machining::On);
    EXPECT_EQ(row(7), kFull);

    // an unchosen block: C to E keep their grey, the font turns black from C
    program().put("B9", CellValue::ofText(kUnmarked));
    onChange("B9");
    mps::recolourFlankRow(10, layout::Machining::On);
    EXPECT_EQ(row(10), "yk yk yk gk bk bk rk rk bk bk bk bk bk rk");

    // another text: selected, unprotected and protected again, nothing painted
    program().unprotect();
    app().setActive(&sheet("wsChamferX"));
    for (const char* other : {"", "アリ", "あり "}) {
        mps::recolourFlankRow(9, layout::parseMachining(other));
        EXPECT_EQ(row(9), kOutside) << other;
    }
    EXPECT_TRUE(program().isProtected());
    EXPECT_EQ(app().activeSheet(), &program());
}

TEST_F(MakeProgramSheetTest, IsIntersectingTellsWhetherTwoRangesShareACell) {
    struct Case {
        const char *a, *b, *expected;
    };
    const Case cases[] = {
        {"B5:B13", "B9", "True"},    {"B9", "B5:B13", "True"},       {"A1:C3", "C3:D4", "True"},
        {"A1:C3", "D1:D9", "False"}, {"B5:B13", "B14", "False"},     {"E15", "E17", "False"},
        {"A1:Z1", "M1:M1", "True"},  {"E15", "nonsense", "#VALUE!"},
    };
    for (const auto& c : cases) {
        ZelValue args[2] = {abiText(c.a), abiText(c.b)};
        ZelValue r{};
        zel_wsMakeProgram_isIntersecting(&r, args, 2);
        const std::string got = r.kind == ZEL_BOOLEAN ? (r.code ? "True" : "False")
                                : r.kind == ZEL_ERROR ? "#VALUE!"
                                                      : "other";
        EXPECT_EQ(got, c.expected) << c.a << " " << c.b;
    }
}

TEST_F(MakeProgramSheetTest, AProcessBlockOutsideOneToFiveIsRefused) {
    EXPECT_EQ(errorOf([] { mps::recolourProcessBlock(0); }), 9);
    EXPECT_EQ(errorOf([] { mps::recolourProcessBlock(6); }), 9);
    EXPECT_EQ(errorOf([] { mps::recolourProcessBlock(5); }), 0);
    EXPECT_EQ(row(13), kOutside);
}

}  // namespace
}  // namespace zel::test
