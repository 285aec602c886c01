// The in-memory workbook keeps its own list of the process table's input cells and of the
// formulas in its column G (standin/ sees none of the library's layouts); this test holds that
// list to the table of process kinds. Over every kind's rows the choice, tool, offset and
// approach columns are unlocked, and each flank row shows its flank's machining switch in G; the
// same cells of the rows left free below the kinds (up to the table's room, row 14) stay locked
// and without a formula. A kind added to the table without its
// cells in standin/default_workbook.cpp fails here.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "layout/make_program.hpp"
#include "nc/process_kinds.hpp"
#include "support/fixture.hpp"
#include "zelcore/a1.hpp"

namespace zel::test {
namespace {

namespace mp = layout::make_program;

class ProcessTableCells : public WorkbookTest {
protected:
    bool locked(int64_t row, int64_t column) {
        bool out = true;
        EXPECT_EQ(sheet(mp::kCodeName).locked(row, column, out), host::kOk);
        return out;
    }
    bool hasFormula(int64_t row, int64_t column) { return workbook().formulaAt(mp::kCodeName, row, column) != nullptr; }
};

TEST_F(ProcessTableCells, TheKindsInputCellsAreUnlockedAndTheirFlankRowsShowTheirSwitches) {
    std::set<int64_t> kindRows, flankRows;
    for (const nc::ProcessKindRow& kind : nc::processKinds()) {
        for (int64_t row = kind.firstRow; row <= nc::lastRow(kind); ++row) kindRows.insert(row);
        for (const nc::KindFlank& f : kind.flanks) flankRows.insert(f.sourceRow);
    }
    for (int64_t row = mp::kFirstProcessRow; row <= mp::kProcessTableRoomLastRow; ++row) {
        SCOPED_TRACE(::testing::Message() << "row " << row);
        // the choice, tool, offset and approach columns are unlocked over the kinds' rows as blocks
        for (int64_t column : {mp::kChoiceColumn, mp::kToolColumn, mp::kOffsetColumn, mp::kApproachColumn})
            EXPECT_EQ(locked(row, column), kindRows.count(row) == 0) << a1::columnName(column) << row;
        EXPECT_EQ(hasFormula(row, mp::kMachinedColumn), flankRows.count(row) > 0) << "G" << row;
    }
}

}  // namespace
}  // namespace zel::test
