// The result clearing: each reset empties its process's results and done marks, and nothing else,
// and ends on its input sheet with screen updating and events on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "paths/semitop_fixture.hpp"

extern "C" {
// Each entry point takes an argument array and a count; every call in this file passes none
// (nullptr, 0).
void zel_ResetResults_resetAxisApp(const ZelValue* args, int32_t argc);
void zel_ResetResults_resetAxisAppLeft(const ZelValue* args, int32_t argc);
void zel_ResetResults_resetAxisAppRight(const ZelValue* args, int32_t argc);
void zel_ResetResults_resetAxisAppRoot(const ZelValue* args, int32_t argc);
void zel_ResetResults_resetDiaApp(const ZelValue* args, int32_t argc);
void zel_ResetResults_resetDiaAppLeft(const ZelValue* args, int32_t argc);
void zel_ResetResults_resetDiaAppRight(const ZelValue* args, int32_t argc);
void zel_ResetResults_resetBallDeburr(const ZelValue* args, int32_t argc);
void zel_ResetResults_resetBallDeburrLeft(const ZelValue* args, int32_t argc);
void zel_ResetResults_resetBallDeburrRight(const ZelValue* args, int32_t argc);
void zel_ResetResults_resetSemiTopPoint(const ZelValue* args, int32_t argc);
void zel_ResetResults_resetSemiTopMirror(const ZelValue* args, int32_t argc);
}

namespace zel::test {
namespace {

using Entry = void (*)(const ZelValue*, int32_t);

// Adds helpers that fill the process table's done marks and sample result cells, then report which
// of them a reset emptied, so each reset's exact footprint can be compared as sets.
class ResetResultsTest : public SemiTopTest {
protected:
    // Every done mark of the process table set, and one result cell in every block of the
    // flank-chamfer coordinate sheets.
    void markEverything() {
        // Rows 6 to 13 of column H hold the eight done marks; the cases below expect 6–8 for the
        // axis resets, 9–10 for diameter, 11–12 for ball deburring and 13 for either semitopping
        // reset.
        for (int row = 6; row <= 13; ++row)
            sheet("wsMakeProgram").put("H" + std::to_string(row), CellValue::ofText("済"));
        // On the Z sheet the B, F and J columns are the left, root and right blocks, sampled at
        // rows 8 and 5, matching the cells the left, root and right resets are expected to empty.
        for (const char* a1 : {"B8", "F8", "J8", "B5", "F5", "J5"})
            sheet("wsChamferZCoordinates").put(a1, CellValue::ofNumber(1));
        // The X sheet has only a left (B) and a right (F) block, sampled at row 8 alone.
        for (const char* a1 : {"B8", "F8"}) sheet("wsChamferXCoordinates").put(a1, CellValue::ofNumber(1));
        for (const char* a1 : {"B8", "F8", "B5", "F5"}) sheet("wsChamferBCoordinates").put(a1, CellValue::ofNumber(1));
    }
    // A mark counts as cleared whether the cell was emptied or holds empty text, so a reset may do
    // either.
    std::set<int> emptyMarks() {
        std::set<int> rows;
        for (int row = 6; row <= 13; ++row) {
            const CellValue v = sheet("wsMakeProgram").get("H" + std::to_string(row));
            if (v.isEmpty() || v == CellValue::ofText("")) rows.insert(row);
        }
        return rows;
    }
    // Each address is prefixed with its sheet's letter so that the same address on two sheets,
    // such as "Z!B8" and "X!B8", stays distinct in the set; unlike the marks, only a truly empty
    // cell counts here.
    std::set<std::string> emptyResultCells() {
        std::set<std::string> out;
        for (const char* a1 : {"B8", "F8", "J8", "B5", "F5", "J5"})
            if (sheet("wsChamferZCoordinates").get(a1).isEmpty()) out.insert(std::string("Z!") + a1);
        for (const char* a1 : {"B8", "F8"})
            if (sheet("wsChamferXCoordinates").get(a1).isEmpty()) out.insert(std::string("X!") + a1);
        for (const char* a1 : {"B8", "F8", "B5", "F5"})
            if (sheet("wsChamferBCoordinates").get(a1).isEmpty()) out.insert(std::string("B!") + a1);
        return out;
    }
};

TEST_F(ResetResultsTest, EachResetEmptiesItsProcessAndEndsOnItsInputSheet) {
    struct Case {
        const char* name;
        Entry entry;
        std::set<int> marks;
        std::set<std::string> cells;
        const char* selected;
    };
    // The semitopping resets clear none of the sampled cells, only mark 13, and end on the input
    // sheet instead of a chamfer sheet.
    const std::vector<Case> cases = {
        {"resetAxisApp",
         zel_ResetResults_resetAxisApp,
         {6, 7, 8},
         {"Z!B8", "Z!F8", "Z!J8", "Z!B5", "Z!F5", "Z!J5"},
         "wsChamferZ"},
        {"resetAxisAppLeft", zel_ResetResults_resetAxisAppLeft, {6}, {"Z!B8", "Z!B5"}, "wsChamferZ"},
        {"resetAxisAppRight", zel_ResetResults_resetAxisAppRight, {8}, {"Z!J8", "Z!J5"}, "wsChamferZ"},
        {"resetAxisAppRoot", zel_ResetResults_resetAxisAppRoot, {7}, {"Z!F8", "Z!F5"}, "wsChamferZ"},
        {"resetDiaApp", zel_ResetResults_resetDiaApp, {9, 10}, {"X!B8", "X!F8"}, "wsChamferX"},
        {"resetDiaAppLeft", zel_ResetResults_resetDiaAppLeft, {9}, {"X!B8"}, "wsChamferX"},
        {"resetDiaAppRight", zel_ResetResults_resetDiaAppRight, {10}, {"X!F8"}, "wsChamferX"},
        {"resetBallDeburr", zel_ResetResults_resetBallDeburr, {11, 12}, {"B!B8", "B!F8", "B!B5", "B!F5"}, "wsChamferB"},
        {"resetBallDeburrLeft", zel_ResetResults_resetBallDeburrLeft, {11}, {"B!B8", "B!B5"}, "wsChamferB"},
        {"resetBallDeburrRight", zel_ResetResults_resetBallDeburrRight, {12}, {"B!F8", "B!F5"}, "wsChamferB"},
        {"resetSemiTopPoint", zel_ResetResults_resetSemiTopPoint, {13}, {}, kInput},
        {"resetSemiTopMirror", zel_ResetResults_resetSemiTopMirror, {13}, {}, kInput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Re-marking before every case undoes the previous reset, so the exact set comparison
        // shows that this reset cleared its own cells and nothing else.
        markEverything();
        // Starting on the menu with screen updating and events off means the checks after the call
        // prove that the reset itself selects its sheet and turns both back on.
        app().setActive(&sheet("wsMenu"));
        app().setScreenUpdating(false);
        app().setEnableEvents(false);
        c.entry(nullptr, 0);
        EXPECT_EQ(emptyMarks(), c.marks);
        EXPECT_EQ(emptyResultCells(), c.cells);
        EXPECT_EQ(app().activeSheet(), static_cast<host::ISheet*>(&sheet(c.selected)));
        EXPECT_TRUE(app().screenUpdating());
        EXPECT_TRUE(app().enableEvents());
        EXPECT_TRUE(sheet("wsMakeProgram").isProtected());
        EXPECT_TRUE(dialogs().shown.empty());
    }
}

// The cells of a sheet inside or outside the given blocks.
std::vector<std::pair<CellRange, CellValue>> cellsOf(const standin::Sheet& s, const std::vector<CellRange>& blocks,
                                                     bool inside) {
    std::vector<std::pair<CellRange, CellValue>> out;
    // Only the range's first cell (row1, column1) is tested against the blocks, inclusively, so an
    // entry belongs to a block by its corner.
    for (const auto& cell : s.filledCells()) {
        bool in = false;
        // The or-assignment keeps a match once any block contains the cell; with no blocks every
        // cell counts as outside.
        for (const CellRange& b : blocks)
            in = in || (cell.first.row1 >= b.row1 && cell.first.row1 <= b.row2 && cell.first.column1 >= b.column1 &&
                        cell.first.column1 <= b.column2);
        // One helper serves both sides: inside gives what must vanish, outside what must stay.
        if (in == inside) out.push_back(cell);
    }
    return out;
}

TEST_F(ResetResultsTest, SemitoppingResetsClearExactlyTheirCells) {
    struct Case {
        const char* name;
        Entry entry;
        std::vector<CellRange> coordinateCells, plotCells;
    };
    const std::vector<Case> cases = {
        {"point", zel_ResetResults_resetSemiTopPoint, {{8, 2, 9000, 4}}, {{7, 7, 9000, 8}, {7, 11, 9000, 12}}},
        {"mirror", zel_ResetResults_resetSemiTopMirror, {{8, 5, 9000, 7}}, {{7, 9, 9000, 10}, {7, 13, 9000, 14}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calc();
        ASSERT_EQ(doneMark(), CellValue::ofText("済"));
        // These are recorded before the reset so that the equality checks further down prove every
        // cell outside the blocks is unchanged while every cell inside is gone.
        const auto keptCoordinates = cellsOf(sheet(kCoord), c.coordinateCells, false);
        const auto keptPlot = cellsOf(sheet(kPlot), c.plotCells, false);
        // This guards against a vacuous pass: the plot blocks must hold something before the reset
        // for their emptiness afterwards to mean anything.
        ASSERT_FALSE(cellsOf(sheet(kPlot), c.plotCells, true).empty());
        app().setActive(&sheet("wsMenu"));
        c.entry(nullptr, 0);
        EXPECT_TRUE(cellsOf(sheet(kCoord), c.coordinateCells, true).empty());
        EXPECT_TRUE(cellsOf(sheet(kPlot), c.plotCells, true).empty());
        EXPECT_EQ(sheet(kCoord).filledCells(), keptCoordinates);
        EXPECT_EQ(sheet(kPlot).filledCells(), keptPlot);
        EXPECT_EQ(doneMark(), CellValue::ofText(""));
        EXPECT_TRUE(sheet(kCoord).isProtected());
        EXPECT_TRUE(sheet(kPlot).isProtected());
        EXPECT_EQ(app().activeSheet(), static_cast<host::ISheet*>(&sheet(kInput)));
    }

    // both: the row is gone; the tool angle, the two outlines, the C column, the circle and the
    // tooth space stay
    calc();
    // Both resets run on one calculation, so the checks below show what the two clearings leave
    // together; a last filled row of 1 means only row 1 of that column remains.
    zel_ResetResults_resetSemiTopPoint(nullptr, 0);
    zel_ResetResults_resetSemiTopMirror(nullptr, 0);
    EXPECT_EQ(lastFilled(kCoord, 2), 5);
    for (int64_t column = 3; column <= 7; ++column) EXPECT_EQ(lastFilled(kCoord, column), 1) << column;
    EXPECT_EQ(coord("B5"), CellValue::ofNumber(0));
    for (int64_t column : {2, 3, 4, 5, 6}) EXPECT_EQ(lastFilled(kPlot, column), 82) << column;
    for (int64_t column = 7; column <= 14; ++column) EXPECT_EQ(lastFilled(kPlot, column), 1) << column;
    EXPECT_EQ(lastFilled(kPlot, 15), 277);
    EXPECT_GT(lastFilled(kPlot, 17), 7);
}

}  // namespace
}  // namespace zel::test
