// The library's side of the host over the in-memory workbook.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/runtime.hpp"
#include "host/workbook.hpp"
#include "support/fixture.hpp"
#include "zelcore/a1.hpp"

namespace zel::test {
namespace {

using core::Variant;
using core::VariantArray;

// SetUp unprotects every sheet, so writes are refused only when a test protects a sheet again.
class HostTest : public WorkbookTest {
protected:
    void SetUp() override {
        WorkbookTest::SetUp();
        unprotectAllSheets();
    }
};

TEST(A1Address, ParsesCellsRangesAndBlanks) {
    struct Case {
        const char* text;
        host::CellRange range;
    };
    // A CellRange holds the first row, first column, last row and last column, so B8 gives {8, 2,
    // 8, 2}. "e200:b8" shows that lower case is accepted and corners are reordered: rows 8 to 200,
    // columns 2 to 5. Blanks around the parts are accepted too.
    for (const Case& c : {Case{"B8", {8, 2, 8, 2}},
                          {"$B$8", {8, 2, 8, 2}},
                          {"B1: B90000 ", {1, 2, 90000, 2}},
                          {"e200:b8", {8, 2, 200, 5}},
                          {"BL7:BL10", {7, 64, 10, 64}},
                          {"XFD1048576", {1048576, 16384, 1048576, 16384}}}) {
        auto r = a1::parse(c.text);
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(*r, c.range) << c.text;
    }
    // Refused: an empty text, a row before the column, row 0, a row past 1048576, a column past
    // XFD, a dangling colon, two cells separated by a space, and full-width letters.
    for (const char* bad : {"", "8B", "B0", "B1048577", "XFE1", "B8:", "B8 C9", "ＢＢ1"})
        EXPECT_FALSE(a1::parse(bad)) << bad;
}

TEST_F(HostTest, ArrayIntoALargerRangeLeavesNA) {
    // A two by two array indexed from 1 in both dimensions.
    VariantArray a(1, 2, 1, 2);
    a(1, 1) = 1.0;
    a(1, 2) = 2.0;
    a(2, 1) = 3.0;
    a(2, 2) = Variant("x");
    // A two by two array written into the three by three range B7:D9 fills B7:C8, and every other
    // cell gets #N/A; a(2, 2) = "x" lands in C8.
    EXPECT_EQ(runAsEntry([&] { wb::sheet("wsChamferZPlotData").setRange("B7:D9", Variant(a)); }), 0);
    auto& s = sheet("wsChamferZPlotData");
    EXPECT_EQ(s.get("C8"), host::CellValue::ofText("x"));
    EXPECT_EQ(s.get("D7"), host::CellValue::ofError(ZEL_ERR_NA));
    EXPECT_EQ(s.get("B9"), host::CellValue::ofError(ZEL_ERR_NA));
    // D9 lies outside both the rows and the columns of the array.
    EXPECT_EQ(s.get("D9"), host::CellValue::ofError(ZEL_ERR_NA));
}

TEST_F(HostTest, NumericArraysGoInAsBlocksWithTheSameCellsAsVariantArrays) {
    // The same numbers through a variant array, a numeric array and a transposed numeric block.
    core::Array2D<double> numbers(0, 2, 0, 1);
    VariantArray variants(0, 2, 0, 1);
    for (int64_t r = 0; r <= 2; ++r)
        for (int64_t c = 0; c <= 1; ++c) {
            // For example, numbers(2, 1) is 0.2 + 1/3.
            numbers(r, c) = 0.1 * double(r) + double(c) / 3.0;
            variants(r, c) = numbers(r, c);
        }
    // The variant copy has an empty element that the numeric array does not, so C8 stays empty
    // while F8 holds a number.
    variants(1, 1) = Variant();  // an empty element leaves its cell empty
    EXPECT_EQ(runAsEntry([&] {
                  wb::Sheet s = wb::sheet("wsChamferZPlotData");
                  s.setRange("B7:C9", Variant(variants));
                  s.setRange(wb::parseRange("E7:F9"), numbers);
                  // Three rows written into four rows H7:I10, so row 10 gets #N/A.
                  s.setRange(wb::parseRange("H7:I10"), numbers);  // larger range: #N/A below
                  // Starts at row 12, column B; true turns the three rows by two columns into two
                  // rows by three columns, B12:D13, so numbers(2, 0) lands in D12 and numbers(1,
                  // 1) in C13.
                  s.setNumbers(12, 2, numbers, true);             // B12:D13, rows as columns
              }),
              0);
    auto& s = sheet("wsChamferZPlotData");
    EXPECT_EQ(s.get("B9"), host::CellValue::ofNumber(numbers(2, 0)));
    EXPECT_TRUE(s.get("C8").isEmpty());
    EXPECT_EQ(s.get("F8"), host::CellValue::ofNumber(numbers(1, 1)));
    EXPECT_EQ(s.get("I9"), host::CellValue::ofNumber(numbers(2, 1)));
    EXPECT_EQ(s.get("H10"), host::CellValue::ofError(ZEL_ERR_NA));
    EXPECT_EQ(s.get("D12"), host::CellValue::ofNumber(numbers(2, 0)));
    EXPECT_EQ(s.get("C13"), host::CellValue::ofNumber(numbers(1, 1)));
    std::vector<double> back;
    EXPECT_EQ(runAsEntry([&] { wb::sheet("wsChamferZPlotData").numbers(wb::parseRange("E7:F9"), back); }), 0);
    // Reading E7:F9 back gives the numbers in the same order as numbers.raw().
    EXPECT_EQ(back, numbers.raw());
    // H10 holds #N/A, so reading it as numbers fails with a type mismatch.
    EXPECT_EQ(runAsEntry([&] { wb::sheet("wsChamferZPlotData").numbers(wb::parseRange("H10:H10"), back); }),
              core::kErrTypeMismatch);
}

// A column of texts in one write leaves the cells that setText of each in turn leaves: a text
// replaces what stood there, an empty text empties its cell, a text that reads as a number stays a
// text, and the cells below the column are not touched.
TEST_F(HostTest, TextsInOneWriteLeaveTheCellsOfSetTextOneByOne) {
    // Five lines, including empty texts and "1.0", which must stay a text and not become a number.
    const std::vector<std::string> lines = {"O1234(DEMO)", "", "#500=20(NUMBER OF TEETH)", "1.0", ""};
    auto& s = sheet("wsMainNcProgram");
    // Every cell is prefilled, including B8, which lies just below the five written rows B3:B7.
    for (const char* a1 : {"B3", "B4", "B5", "B6", "B7", "B8"}) s.put(a1, host::CellValue::ofText("earlier"));
    std::vector<std::string> texts = lines;
    // Writes the lines downward from row 3 of column 2 (B).
    EXPECT_EQ(runAsEntry([&] { wb::sheet("wsMainNcProgram").setTexts(3, 2, texts); }), 0);
    for (size_t k = 0; k < lines.size(); ++k) {
        const host::CellValue cell = s.get("B" + std::to_string(3 + k));
        if (lines[k].empty())
            EXPECT_TRUE(cell.isEmpty()) << k;
        else
            EXPECT_EQ(cell, host::CellValue::ofText(lines[k])) << k;
    }
    // The cell below the column keeps its earlier text.
    EXPECT_EQ(s.get("B8"), host::CellValue::ofText("earlier"));
}

TEST_F(HostTest, ProtectionRefusesLockedCellsOnly) {
    auto& s = sheet("wsChamferZCoordinates");
    int32_t err = runAsEntry([&] {
        auto ws = wb::sheet("wsChamferZCoordinates");
        // C13 is unlocked before protect, so writing to it while the sheet is protected succeeds.
        ws.setLocked("C13", false);
        ws.protect();
        ws.setRange("C13", Variant(44.0));
    });
    EXPECT_EQ(err, 0);
    EXPECT_EQ(s.get("C13"), host::CellValue::ofNumber(44.0));
    // C12 is still locked, so the whole write is refused and C13 keeps 44.
    err = runAsEntry([&] { wb::sheet("wsChamferZCoordinates").setRange("C12:C13", Variant(1.0)); });
    EXPECT_EQ(err, core::kErrApplication);
    EXPECT_EQ(s.get("C13"), host::CellValue::ofNumber(44.0));  // nothing of the refused write stored
    EXPECT_TRUE(s.get("C12").isEmpty());
    err = runAsEntry([&] {
        auto ws = wb::sheet("wsChamferZCoordinates");
        ws.unprotect();
        // After unprotect, the locked C12 accepts the write.
        ws.setRange("C12", Variant(1.0));
    });
    EXPECT_EQ(err, 0);
}

TEST_F(HostTest, InputCellsOfTheProcessSheetsAreUnlocked) {
    bool inputLocked = true, resultLocked = false;
    EXPECT_EQ(runAsEntry([&] {
                  auto ws = wb::sheet("wsChamferX");
                  // locked takes row and column: (16, 3) is C16 and (5, 2) is B5.
                  inputLocked = ws.locked(16, 3);
                  resultLocked = ws.locked(5, 2);
              }),
              0);
    EXPECT_FALSE(inputLocked);
    EXPECT_TRUE(resultLocked);
}

// The calculation mode and Calculate reach the host's application; a recalculation the host
// cannot finish is the host's run-time error.
TEST_F(HostTest, CalculationModeAndCalculateGoToTheApplication) {
    int32_t modeDuring = 0;
    // The hook records the calculation mode at the moment calculate reaches the application; it is
    // expected to be manual.
    app().onCalculate = [&] { modeDuring = app().calculation(); };
    EXPECT_EQ(runAsEntry([&] {
                  wb::setCalculation(host::kCalculationManual);
                  EXPECT_EQ(wb::calculation(), host::kCalculationManual);
                  wb::calculate();
                  wb::setCalculation(host::kCalculationAutomatic);
              }),
              0);
    EXPECT_EQ(modeDuring, host::kCalculationManual);
    EXPECT_EQ(app().calculation(), host::kCalculationAutomatic);
    // calculate reached the application exactly once.
    EXPECT_EQ(app().calculateCount(), 1);
    // An exception from the host's recalculation becomes run-time error 1004.
    app().onCalculate = [] { throw std::runtime_error("formula engine"); };
    EXPECT_EQ(runAsEntry([] { wb::calculate(); }), 1004);
}

TEST_F(HostTest, TransposeNumbersFromOneAndKeepsEmptyRows) {
    // Column 2 is left empty in both rows.
    VariantArray a(0, 1, 0, 3);  // two rows, columns 0 .. 3; column 2 is a separator
    for (int c = 0; c <= 3; ++c)
        if (c != 2) {
            a(0, c) = double(c);
            a(1, c) = double(10 * c);
        }
    // transpose returns 1-based bounds: four rows, one per source column, and two columns. a(1, 3)
    // = 30 becomes t(4, 2), and the empty source column 2 becomes row 3, which is empty in both
    // cells.
    VariantArray t = wb::transpose(a);
    EXPECT_EQ(t.lower1(), 1);
    EXPECT_EQ(t.upper1(), 4);
    EXPECT_EQ(t.lower2(), 1);
    EXPECT_EQ(t.upper2(), 2);
    EXPECT_EQ(t(4, 2), Variant(30.0));
    EXPECT_TRUE(t(3, 1).isEmpty());
    EXPECT_TRUE(t(3, 2).isEmpty());
}

TEST_F(HostTest, LastRowCountAndExtremes) {
    auto& s = sheet("wsChamferZCoordinates");
    int64_t empty = 0, filled = 0;
    double count = 0, mx = 0, mn = 0, none = -1;
    s.put("C8", host::CellValue::ofNumber(-4));
    s.put("C9", host::CellValue::ofNumber(6));
    s.put("C12", host::CellValue::ofText("t"));
    EXPECT_EQ(runAsEntry([&] {
                  auto ws = wb::sheet("wsChamferZCoordinates");
                  // lastRow of the empty column B is 1; in column C the text in C12 counts, so the
                  // result is 12.
                  empty = ws.lastRow(2);
                  filled = ws.lastRow(3);
                  // countA counts the non-empty cells C8, C9 and C12, giving 3; the address with
                  // blanks is accepted.
                  count = wb::countA(ws, "C1: C90000 ");
                  mx = wb::maxOf(ws, "C1:C20");
                  mn = wb::minOf(ws, "C1:C20");
                  // maxOf over an empty range gives 0.
                  none = wb::maxOf(ws, "B1:B20");
              }),
              0);
    EXPECT_EQ(empty, 1);
    EXPECT_EQ(filled, 12);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(mx, 6);
    EXPECT_EQ(mn, -4);
    EXPECT_EQ(none, 0);
}

TEST_F(HostTest, MissingSheetsAndChartsAreSubscriptErrors) {
    // An unknown code name is kErrSubscript.
    EXPECT_EQ(runAsEntry([] { wb::sheet("wsNoSuchSheet"); }), core::kErrSubscript);
    // A chart name that is not on the sheet is kErrSubscript as well.
    EXPECT_EQ(runAsEntry([] { wb::sheet("wsChamferZ").chart("グラフ 9"); }), core::kErrSubscript);
    EXPECT_EQ(runAsEntry([] { wb::sheetByTab("メニュー画面").select(); }), 0);
    EXPECT_EQ(runAsEntry([] { wb::sheetByTab("ﾒｲﾝNCﾌﾟﾛｸﾞﾗﾑ"); }), 0);
    EXPECT_EQ(runAsEntry([] {
                  auto s = wb::sheet("wsAuxiliaryC");
                  // Selecting a sheet after hiding it fails with kErrApplication.
                  s.setVisible(false);
                  s.select();
              }),
              core::kErrApplication);
}

TEST_F(HostTest, SeriesRecordTheirSourceRanges) {
    EXPECT_EQ(runAsEntry([] {
                  auto coords = wb::sheet("wsChamferZCoordinates");
                  // Fills C8:D9 only, so the series ranges, which reach row 10, include an empty
                  // cell.
                  coords.setRange("C8:D9", Variant(1.5));
                  auto chart = coords.chart("グラフ 1");
                  chart.setSeriesXValues(1, coords, "C8:C10");
                  chart.setSeriesValues(1, coords, "D8:D10");
              }),
              0);
    const standin::Series* s = sheet("wsChamferZCoordinates").chartNamed("グラフ 1")->series(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->xValues.sheetCodeName, "wsChamferZCoordinates");
    // D8:D10 is recorded as {8, 4, 10, 4}.
    EXPECT_EQ(s->values.range, (host::CellRange{8, 4, 10, 4}));
    ASSERT_EQ(s->values.values.size(), 3u);
    // values[1] is D9, which holds 1.5, and values[2] is D10, which is empty.
    EXPECT_EQ(s->values.values[1], host::CellValue::ofNumber(1.5));
    EXPECT_TRUE(s->values.values[2].isEmpty());
}

}  // namespace
}  // namespace zel::test
