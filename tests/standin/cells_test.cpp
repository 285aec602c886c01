// The stand-in's cell store: writes and their broadcast rules, clears, the last filled row,
// protection by Locked runs, change events and the limits of the sparse store.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "standin/standin.hpp"
#include "standin/values.hpp"

namespace zel::standin {
namespace {

using namespace zel::standin::testing;

// Each test gets a fresh fixture, so cells, locks, protection and handlers never carry over
// between tests. The references must stay below book: members are built in declaration order, and
// both refer into it.
class CellsTest : public ::testing::Test {
protected:
    Workbook book;
    Sheet& sheet = book.addSheet("wsTest", "Test");
    Sheet& other = book.addSheet("wsOther", "Other");

    // The values of B2:D4 as a 3x3 grid.
    std::vector<CellValue> grid() const {
        std::vector<CellValue> out;
        // EXPECT_EQ rather than ASSERT_EQ, because an ASSERT cannot return from a function that
        // returns a value. The grid comes back row by row: B2, C2, D2, B3, and so on.
        EXPECT_EQ(sheet.block(CellRange{2, 2, 4, 4}, out), 0);
        return out;
    }
};

// ---- broadcast rules ---------------------------------------------------------------------------

struct BroadcastCase {
    // Label passed to SCOPED_TRACE, so a failing case names itself.
    const char* name;
    // Shape of source. The write reads source row by row with this many columns.
    int64_t rows, columns;
    std::vector<CellValue> source;
    std::vector<CellValue> expected;  // B2:D4 row by row
};

// Worked case for one row {a, b} on the 3x3 range B2:D4: columns B and C take a and b. Column D
// has no source column, so it gets #N/A. The single source row repeats down rows 3 and 4. The 4x4
// case keeps only the source's top-left 3x3: a b c / b c d / c d a.
TEST_F(CellsTest, WriteFillsFromTopLeftAndBroadcastsOneRowOrOneColumn) {
    const CellValue a = num(1), b = txt("b"), c = num(3), d = CellValue::ofBoolean(true);
    const std::vector<BroadcastCase> cases = {
        {"single value fills every cell", 1, 1, {a}, {a, a, a, a, a, a, a, a, a}},
        {"one row repeats down, surplus columns #N/A", 1, 2, {a, b}, {a, b, kNA, a, b, kNA, a, b, kNA}},
        {"one column repeats across, surplus rows #N/A", 2, 1, {a, b}, {a, a, a, b, b, b, kNA, kNA, kNA}},
        {"2x2 block, surplus row and column #N/A", 2, 2, {a, b, c, d}, {a, b, kNA, c, d, kNA, kNA, kNA, kNA}},
        {"larger source is cut to the range",
         4,
         4,
         {a, b, c, d, b, c, d, a, c, d, a, b, d, a, b, c},
         {a, b, c, b, c, d, c, d, a}},
        {"one full row of three repeats down", 1, 3, {a, b, c}, {a, b, c, a, b, c, a, b, c}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The cleared area is wider than any case writes, so each case starts on an empty sheet
        // and the later A1 and E5 checks are meaningful.
        ASSERT_EQ(sheet.clearContents(CellRange{1, 1, 10, 10}), 0);
        ASSERT_EQ(sheet.write(CellRange{2, 2, 4, 4}, k.source.data(), k.rows, k.columns), 0);
        EXPECT_EQ(grid(), k.expected);
        EXPECT_TRUE(sheet.get("A1").isEmpty());  // nothing outside the range
        EXPECT_TRUE(sheet.get("E5").isEmpty());
    }
}

// The nine 7s are overwritten by a 2x2 source holding two empty values. C2 and B3 are removed
// rather than stored as empties, so the count falls from 9 to 7.
TEST_F(CellsTest, EmptyValuesEraseCellsAndAreNotStored) {
    sheet.put("B2:D4", num(7));
    EXPECT_EQ(sheet.filledCellCount(), 9);
    const CellValue src[] = {num(1), CellValue{}, CellValue{}, txt("x")};
    ASSERT_EQ(sheet.write(CellRange{2, 2, 3, 3}, src, 2, 2), 0);
    EXPECT_EQ(sheet.get("B2"), num(1));
    EXPECT_TRUE(sheet.get("C2").isEmpty());
    EXPECT_TRUE(sheet.get("B3").isEmpty());
    EXPECT_EQ(sheet.get("C3"), txt("x"));
    EXPECT_EQ(sheet.filledCellCount(), 7);

    const CellValue empty;
    ASSERT_EQ(sheet.write(CellRange{1, 1, host::kMaxRows, 5}, &empty, 1, 1), 0);  // erases, does not iterate
    EXPECT_EQ(sheet.filledCellCount(), 0);
    EXPECT_TRUE(sheet.filledCells().empty());
}

// A null source, zero rows or negative columns give 5. Every bad range gives 1004 from each of
// write, clearContents, block and setLocked.
TEST_F(CellsTest, BadArgumentsAndAddressesAreRefused) {
    const CellValue v = num(1);
    EXPECT_EQ(sheet.write(CellRange{1, 1, 1, 1}, nullptr, 1, 1), 5);
    EXPECT_EQ(sheet.write(CellRange{1, 1, 1, 1}, &v, 0, 1), 5);
    EXPECT_EQ(sheet.write(CellRange{1, 1, 1, 1}, &v, 1, -1), 5);
    // In order: row 0, column 0, a row past the last, a column past the last, rows reversed,
    // columns reversed.
    const CellRange bad[] = {
        {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, host::kMaxRows + 1, 1}, {1, 1, 1, host::kMaxColumns + 1},
        {5, 1, 4, 1}, {1, 5, 1, 4}};
    for (const auto& r : bad) {
        std::vector<CellValue> out;
        EXPECT_EQ(sheet.write(r, &v, 1, 1), 1004);
        EXPECT_EQ(sheet.clearContents(r), 1004);
        EXPECT_EQ(sheet.block(r, out), 1004);
        EXPECT_EQ(sheet.setLocked(r, false), 1004);
    }
    CellValue out;
    EXPECT_EQ(sheet.cell(host::kMaxRows + 1, 1, out), 1004);
    EXPECT_EQ(sheet.cell(1, host::kMaxColumns + 1, out), 1004);
    // Addresses are 1-based and inclusive, so the bottom-right cell itself is valid.
    EXPECT_EQ(sheet.cell(host::kMaxRows, host::kMaxColumns, out), 0);
    EXPECT_EQ(sheet.type("B0", v), 1004);
    // get answers an unparseable address with an empty value. put, the tests' set-up call, throws
    // instead.
    EXPECT_TRUE(sheet.get("nonsense").isEmpty());
    EXPECT_THROW(sheet.put("nonsense", v), std::invalid_argument);
    // None of the refused calls above stored anything.
    EXPECT_EQ(sheet.filledCellCount(), 0);
}

TEST_F(CellsTest, BlockReadsRowByRow) {
    sheet.put("B2", num(1));
    sheet.put("C2", num(2));
    sheet.put("B3", num(3));
    std::vector<CellValue> out;
    ASSERT_EQ(sheet.block(CellRange{2, 2, 3, 3}, out), 0);
    // An unfilled cell inside the block comes back as a default CellValue. It is not skipped.
    EXPECT_EQ(out, (std::vector<CellValue>{num(1), num(2), num(3), CellValue{}}));
    auto cells = sheet.filledCells();
    ASSERT_EQ(cells.size(), 3u);
    // The three cells come back as B2, C2, B3, so index 1 is C2: row 2, column 3.
    EXPECT_EQ(cells[1].first, (CellRange{2, 3, 2, 3}));  // row by row, then column
}

// ---- End(xlUp) and the cost of a clear ---------------------------------------------------------

TEST_F(CellsTest, LastFilledRowIsOneForAnEmptyColumnAndFollowsClears) {
    // An empty column reports row 1, not 0. A column number outside the sheet (0, or past the
    // last) reports 0.
    EXPECT_EQ(sheet.lastFilledRow(2), 1);
    sheet.put("B5", num(1));
    sheet.put("B900", num(2));
    sheet.put("C1048576", num(3));
    EXPECT_EQ(sheet.lastFilledRow(2), 900);
    // C1048576 is on the last row, so column C reports kMaxRows.
    EXPECT_EQ(sheet.lastFilledRow(3), host::kMaxRows);
    // Rows 100 to 1000 of column B take B900 but not B5.
    ASSERT_EQ(sheet.clearContents(CellRange{100, 2, 1000, 2}), 0);
    EXPECT_EQ(sheet.lastFilledRow(2), 5);
    ASSERT_EQ(sheet.clearContents(CellRange{1, 2, host::kMaxRows, 2}), 0);
    EXPECT_EQ(sheet.lastFilledRow(2), 1);
    EXPECT_EQ(sheet.lastFilledRow(0), 0);
    EXPECT_EQ(sheet.lastFilledRow(host::kMaxColumns + 1), 0);
}

// The 300 cells sit in column B at rows 8, 15, …, 2101, all inside the cleared block. That block
// spans roughly 3.6 million addresses, so staying under 200 ms means the clear visits stored cells
// rather than addresses. F10 (column 6) and B7 (row 7) survive, which gives the count of 2 and
// last row 7.
TEST_F(CellsTest, ClearOfAHugeRangeCostsOnlyItsFilledCells) {
    for (int64_t i = 0; i < 300; ++i) sheet.put("B" + std::to_string(8 + i * 7), num(static_cast<double>(i)));
    sheet.put("F10", num(1));  // outside the cleared columns
    sheet.put("B7", num(1));   // above the cleared rows
    // Protected, with the range unlocked, so the protection check runs on the big range too.
    ASSERT_EQ(sheet.setLocked(CellRange{8, 2, 900000, 5}, false), 0);
    ASSERT_EQ(sheet.protect({}), 0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(sheet.clearContents(CellRange{8, 2, 900000, 5}), 0);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(ms, 200);
    EXPECT_EQ(sheet.filledCellCount(), 2);
    EXPECT_EQ(sheet.lastFilledRow(2), 7);
}

TEST_F(CellsTest, WritesBeyondTheStoreCapacityAreRefusedWhole) {
    const CellValue v = num(1);
    // The whole sheet is refused with 7 before anything is stored. The write does not stop partway
    // and leave some cells filled.
    EXPECT_EQ(sheet.write(CellRange{1, 1, host::kMaxRows, host::kMaxColumns}, &v, 1, 1), 7);
    EXPECT_EQ(sheet.filledCellCount(), 0);
    std::vector<CellValue> out;
    EXPECT_EQ(sheet.block(CellRange{1, 1, host::kMaxRows, host::kMaxColumns}, out), 7);
    // A whole column is within reach.
    EXPECT_EQ(sheet.write(CellRange{1, 1, host::kMaxRows, 1}, &v, 1, 1), 0);
    // One full column stores one cell per row.
    EXPECT_EQ(sheet.filledCellCount(), host::kMaxRows);
}

// ---- protection --------------------------------------------------------------------------------

TEST_F(CellsTest, ProtectedSheetRefusesLockedCellsAndStoresNothing) {
    // Cells start locked, as the model in the next test assumes. After this call only B2:C3
    // accepts writes once the sheet is protected.
    ASSERT_EQ(sheet.setLocked(CellRange{2, 2, 3, 3}, false), 0);  // B2:C3 unlocked
    ASSERT_EQ(sheet.protect(host::ProtectOptions{true, false, true, false}), 0);
    EXPECT_TRUE(sheet.isProtected());
    EXPECT_TRUE(sheet.protectOptions().allowFiltering);
    EXPECT_TRUE(sheet.protectOptions().allowFormattingRows);

    const CellValue src[] = {num(1), num(2), num(3), num(4), num(5), num(6)};
    // The 2x2 write reads the first four source values row by row: B2=1, C2=2, B3=3, C3=4.
    EXPECT_EQ(sheet.write(CellRange{2, 2, 3, 3}, src, 2, 2), 0);     // all unlocked
    // Over B2:D3 the source would put 5 into C3. C3 still holding 4 shows that the refused write
    // stored nothing, even in its unlocked cells.
    EXPECT_EQ(sheet.write(CellRange{2, 2, 3, 4}, src, 2, 3), 1004);  // D2:D3 locked
    EXPECT_EQ(sheet.get("B2"), num(1));
    EXPECT_EQ(sheet.get("C3"), num(4));
    EXPECT_TRUE(sheet.get("D2").isEmpty());
    EXPECT_EQ(sheet.type("A1", num(9)), 1004);
    // A1:C3 includes locked cells, so the whole clear is refused and all four values stay.
    EXPECT_EQ(sheet.clearContents(CellRange{1, 1, 3, 3}), 1004);
    EXPECT_EQ(sheet.filledCellCount(), 4);
    // B2:C2 is unlocked, so the clear removes B2 and C2 and leaves B3 and C3.
    EXPECT_EQ(sheet.clearContents(CellRange{2, 2, 2, 3}), 0);
    EXPECT_EQ(sheet.filledCellCount(), 2);

    sheet.put("A1", num(8));  // the tests' hand ignores protection
    EXPECT_EQ(sheet.get("A1"), num(8));

    ASSERT_EQ(sheet.unprotect(), 0);
    EXPECT_FALSE(sheet.isProtected());
    // Locked matters only while the sheet is protected. Once unprotected, the locked cell A1
    // accepts type.
    EXPECT_EQ(sheet.type("A1", num(9)), 0);
    EXPECT_EQ(sheet.get("A1"), num(9));
}

// The runs of the Locked format against a plain model of every cell.
TEST_F(CellsTest, LockedRunsAgreeWithACellByCellModel) {
    // The model is indexed [column][row] and sized so row kRows+1 exists. That row is never
    // picked, so it must stay locked; this catches a run that spills past its end. The fixed seed
    // makes a failure repeat.
    constexpr int64_t kRows = 40, kColumns = 3;
    std::vector<std::vector<bool>> model(kColumns + 1, std::vector<bool>(kRows + 2, true));
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int64_t> rowPick(1, kRows), columnPick(1, kColumns), coin(0, 1);
    // Protection is on for the whole loop. setLocked must still succeed while the sheet is
    // protected, and the probe writes depend on it.
    ASSERT_EQ(sheet.protect({}), 0);
    for (int step = 0; step < 400; ++step) {
        int64_t r1 = rowPick(rng), r2 = rowPick(rng), c1 = columnPick(rng), c2 = columnPick(rng);
        if (r1 > r2) std::swap(r1, r2);
        if (c1 > c2) std::swap(c1, c2);
        const bool locked = coin(rng) == 1;
        ASSERT_EQ(sheet.setLocked(CellRange{r1, c1, r2, c2}, locked), 0);
        for (int64_t c = c1; c <= c2; ++c)
            for (int64_t r = r1; r <= r2; ++r) model[c][r] = locked;

        // After every step, each cell's Locked state is compared with the model, not just the
        // cells that step changed.
        for (int64_t c = 1; c <= kColumns; ++c)
            for (int64_t r = 1; r <= kRows + 1; ++r) {
                bool out = false;
                ASSERT_EQ(sheet.locked(r, c, out), 0);
                ASSERT_EQ(out, model[c][r]) << "step " << step << " row " << r << " column " << c;
            }
        // A probe write is accepted exactly when every cell of its range is unlocked.
        int64_t p1 = rowPick(rng), p2 = rowPick(rng), q1 = columnPick(rng), q2 = columnPick(rng);
        if (p1 > p2) std::swap(p1, p2);
        if (q1 > q2) std::swap(q1, q2);
        bool allUnlocked = true;
        for (int64_t c = q1; c <= q2; ++c)
            for (int64_t r = p1; r <= p2; ++r) allUnlocked = allUnlocked && !model[c][r];
        const CellValue v = num(step);
        ASSERT_EQ(sheet.write(CellRange{p1, q1, p2, q2}, &v, 1, 1), allUnlocked ? 0 : 1004) << "step " << step;
    }
}

// Unlocking everything and then locking only the last cell forces a run to split at the sheet's
// far corner. The cell above it must stay unlocked, and row 1 must stay writable across all
// columns.
TEST_F(CellsTest, LockingTheLastRowAndColumnsAtTheEdgesWork) {
    ASSERT_EQ(sheet.setLocked(CellRange{1, 1, host::kMaxRows, host::kMaxColumns}, false), 0);
    ASSERT_EQ(sheet.setLocked(CellRange{host::kMaxRows, host::kMaxColumns, host::kMaxRows, host::kMaxColumns}, true),
              0);
    ASSERT_EQ(sheet.protect({}), 0);
    const CellValue v = num(1);
    EXPECT_EQ(sheet.write(CellRange{1, 1, 1, host::kMaxColumns}, &v, 1, 1), 0);
    EXPECT_EQ(
        sheet.write(CellRange{host::kMaxRows - 1, host::kMaxColumns, host::kMaxRows, host::kMaxColumns}, &v, 1, 1),
        1004);
    bool out = false;
    ASSERT_EQ(sheet.locked(host::kMaxRows, host::kMaxColumns, out), 0);
    EXPECT_TRUE(out);
    ASSERT_EQ(sheet.locked(host::kMaxRows - 1, host::kMaxColumns, out), 0);
    EXPECT_FALSE(out);
}

// ---- change events -----------------------------------------------------------------------------

TEST_F(CellsTest, ChangeHandlerRunsInsideTheWriteWithTheWrittenRange) {
    // The handler runs once for each successful write, clearContents and type, and receives the
    // range it touched.
    std::vector<CellRange> seen;
    bool written = false;
    sheet.onChange = [&](Sheet& s, const CellRange& r) {
        seen.push_back(r);
        written = s.get("C3") == num(5);  // the value is stored before the handler runs
    };
    const CellValue v = num(5);
    ASSERT_EQ(sheet.write(CellRange{3, 3, 4, 4}, &v, 1, 1), 0);
    ASSERT_EQ(seen.size(), 1u);  // once, with the whole range
    EXPECT_EQ(seen[0], (CellRange{3, 3, 4, 4}));
    EXPECT_TRUE(written);

    ASSERT_EQ(sheet.clearContents(CellRange{1, 1, 2, 2}), 0);
    ASSERT_EQ(sheet.type("B7", txt("x")), 0);
    // One entry for the clear, one for type. The type entry covers B7 only: row 7, column 2.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2], (CellRange{7, 2, 7, 2}));

    sheet.put("B8", num(1));  // set-up bypasses events
    EXPECT_EQ(seen.size(), 3u);

    // Events are switched off on the application, not the sheet, and they stay off until switched
    // back on.
    book.app().setEnableEvents(false);
    ASSERT_EQ(sheet.write(CellRange{3, 3, 3, 3}, &v, 1, 1), 0);
    ASSERT_EQ(sheet.clearContents(CellRange{3, 3, 3, 3}), 0);
    EXPECT_EQ(seen.size(), 3u);

    // A refused write runs no handler.
    book.app().setEnableEvents(true);
    ASSERT_EQ(sheet.protect({}), 0);
    EXPECT_EQ(sheet.write(CellRange{3, 3, 3, 3}, &v, 1, 1), 1004);
    EXPECT_EQ(seen.size(), 3u);
}

// Handlers run synchronously. other's type on A5 logs "other 5", then writes A1 on sheet. That
// runs sheet's handler ("sheet 1"), which writes A2 and runs it again ("sheet 2"). Each handler
// then finishes before its caller goes on, which gives the log order.
TEST_F(CellsTest, HandlersNestAndEachRunsBeforeItsWriteReturns) {
    std::vector<std::string> log;
    sheet.onChange = [&](Sheet& s, const CellRange& r) {
        log.push_back("sheet " + std::to_string(r.row1));
        if (r.row1 == 1) {
            const CellValue v = num(2);
            EXPECT_EQ(s.write(CellRange{2, 1, 2, 1}, &v, 1, 1), 0);  // nested: own sheet
            log.push_back("sheet back");
        }
    };
    other.onChange = [&](Sheet& s, const CellRange& r) {
        log.push_back("other " + std::to_string(r.row1));
        const CellValue v = num(1);
        EXPECT_EQ(sheet.write(CellRange{1, 1, 1, 1}, &v, 1, 1), 0);  // nested: the other sheet
        log.push_back("other back");
    };
    ASSERT_EQ(other.type("A5", num(0)), 0);
    log.push_back("done");
    EXPECT_EQ(log, (std::vector<std::string>{"other 5", "sheet 1", "sheet 2", "sheet back", "other back", "done"}));
}

// Each run rewrites the range it was given, which raises the same event again. Nesting stops after
// exactly kMaxEventDepth runs. deepest keeps the last non-zero result seen while the calls unwind,
// so every outer write must also report nothing other than 28.
TEST_F(CellsTest, RunawayHandlerRecursionIsBounded) {
    int runs = 0;
    int32_t deepest = 0;
    sheet.onChange = [&](Sheet& s, const CellRange& r) {
        ++runs;
        const CellValue v = num(runs);
        int32_t e = s.write(r, &v, 1, 1);
        if (e != 0) deepest = e;
    };
    ASSERT_EQ(sheet.type("A1", num(0)), 0);
    EXPECT_EQ(runs, kMaxEventDepth);
    EXPECT_EQ(deepest, 28);  // out of stack space, reported to the deepest handler
}

}  // namespace
}  // namespace zel::standin
