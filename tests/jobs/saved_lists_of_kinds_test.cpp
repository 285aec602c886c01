// The saved job's lists against the table of process kinds. The lists are a stored format (the
// columns of ALL_DATA_ZEL and the order of their items) and stay as jobs/job_record_cells.hpp
// writes them out; these tests hold them to the kinds: a kind added to the table without its
// cells in the lists of the process table fails here, and so does an input table of
// layout/make_program.cpp that leaves out a cell of its process's input sheet (a dropped row).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "jobs/job_record_cells.hpp"
#include "layout/make_program.hpp"
#include "nc/process_kinds.hpp"
#include "zelcore/a1.hpp"

namespace zel::test {
namespace {

namespace mp = layout::make_program;

std::vector<std::string> savedCells(std::string_view column, std::string_view codeName) {
    for (const jobs::RecordList& list : jobs::kRecordLists)
        if (list.column == column) {
            EXPECT_EQ(list.codeName, codeName) << column;
            return {list.cells.begin(), list.cells.end()};
        }
    ADD_FAILURE() << "no saved list " << column;
    return {};
}

std::string cell(const char* column, int64_t row) { return column + std::to_string(row); }

// The cells of a done mark's input table on one sheet, by address.
void addCellsOn(std::set<std::string>& cells, mp::DoneMark mark, std::string_view codeName) {
    for (const layout::RecordBlock& b : mp::inputBlocks(mark)) {
        if (b.codeName != codeName) continue;
        for (int64_t row = b.cells.row1; row <= b.cells.row2; ++row)
            for (int64_t column = b.cells.column1; column <= b.cells.column2; ++column)
                cells.insert(a1::columnName(column) + std::to_string(row));
    }
}

// The choice and the approach of each kind's first row, the tool and offset numbers of every row
// of the table, in kind and row order.
TEST(SavedListsOfKinds, HoldTheProcessTableCellsOfEveryKind) {
    std::vector<std::string> choices, approaches, tools, offsets;
    for (const nc::ProcessKindRow& kind : nc::processKinds()) {
        choices.push_back(cell("B", kind.firstRow));
        approaches.push_back(cell("P", kind.firstRow));
        for (int64_t row = kind.firstRow; row <= nc::lastRow(kind); ++row) {
            tools.push_back(cell("I", row));
            offsets.push_back(cell("J", row));
        }
    }
    EXPECT_EQ(savedCells("isUse", mp::kCodeName), choices);
    EXPECT_EQ(savedCells("approach", mp::kCodeName), approaches);
    EXPECT_EQ(savedCells("toolN", mp::kCodeName), tools);
    EXPECT_EQ(savedCells("offsetN", mp::kCodeName), offsets);
}

// The cells of its input sheet that a done mark's calculation reads (its input table's blocks on
// that sheet) are the cells its process saves with the job, less those the job saves and no
// calculation reads, plus those it reads and the job does not save; both kinds of exception are
// named here. The saved lists and these exceptions are written apart from the input tables, so a
// row dropped from a table (or one added) fails here.
struct SavedInputs {
    mp::DoneMark mark;
    std::string_view list;
    // saved, not read: rows 7 to 10 of a chamfer sheet's column and its machining switch in row 15
    // (which paints the process table's row); C4 to C8 and C17 of the semitopping sheet
    std::vector<std::string> savedUnread;
    // read, not saved: the step of the approach sections J36, the fillet start diameter C4
    std::vector<std::string> readUnsaved;
};

TEST(SavedListsOfKinds, TheInputsAProcessSavesAreTheInputsItsTableReads) {
    const std::vector<std::string> savedOnlyC = {"C7", "C8", "C9", "C10", "C15"};
    const std::vector<std::string> savedOnlyD = {"D7", "D8", "D9", "D10", "D15"};
    const std::vector<std::string> savedOnlyE = {"E7", "E8", "E9", "E10", "E15"};
    const SavedInputs processes[] = {
        {mp::DoneMark::AxialLeftFlank, "axisApp_L", savedOnlyC, {}},
        {mp::DoneMark::AxialRoot, "axisApp_Root", savedOnlyD, {}},
        {mp::DoneMark::AxialRightFlank, "axisApp_R", savedOnlyE, {}},
        {mp::DoneMark::RadialLeftFlank, "diaApp_L", savedOnlyC, {"J36"}},
        {mp::DoneMark::RadialRightFlank, "diaApp_R", savedOnlyD, {"J36"}},
        {mp::DoneMark::BallLeftFlank, "ballDeburr_L", savedOnlyC, {"C4"}},
        {mp::DoneMark::BallRightFlank, "ballDeburr_R", savedOnlyD, {"C4"}},
        {mp::DoneMark::TipChamfer, "semitop", {"C4", "C5", "C6", "C7", "C8", "C17"}, {}},
    };
    // every done mark of the kinds has its saved inputs here, in the order of the marks
    std::vector<mp::DoneMark> kindMarks;
    for (const nc::ProcessKindRow& kind : nc::processKinds()) {
        for (const nc::KindFlank& f : kind.flanks) kindMarks.push_back(f.doneMark);
        if (kind.doneMark) kindMarks.push_back(*kind.doneMark);
    }
    std::vector<mp::DoneMark> listed;
    for (const SavedInputs& p : processes) listed.push_back(p.mark);
    EXPECT_EQ(listed, kindMarks);

    for (const SavedInputs& p : processes) {
        SCOPED_TRACE(p.list);
        const jobs::RecordList* saved = nullptr;
        for (const jobs::RecordList& list : jobs::kRecordLists)
            if (list.column == p.list) saved = &list;
        ASSERT_NE(saved, nullptr);
        std::set<std::string> expected(p.readUnsaved.begin(), p.readUnsaved.end());
        for (std::string_view a1 : saved->cells)
            if (std::find(p.savedUnread.begin(), p.savedUnread.end(), a1) == p.savedUnread.end())
                expected.insert(std::string(a1));
        std::set<std::string> read;
        addCellsOn(read, p.mark, saved->codeName);
        EXPECT_EQ(read, expected) << "the cells of " << saved->codeName << " its input table reads";
    }
}

// The gear and hob cells the processes read, all marks together, are the gear cells the job saves
// (C5 to C8, its own columns z, mn, Pa and beta) and its list of the gear/hob sheet, less the
// finished tooth thickness C11 (the finished tooth space's record holds it), C14 and the
// measuring circles S17 and S18, which no calculation of a done mark reads. A row dropped from
// the gear and hob table of layout/make_program.cpp fails here.
TEST(SavedListsOfKinds, TheGearAndHobInputsTheJobSavesAreReadByTheProcesses) {
    const std::vector<std::string> unread = {"C11", "C14", "S17", "S18"};
    std::set<std::string> expected = {"C5", "C6", "C7", "C8"};
    for (std::string_view a1 : savedCells("HobGeneration", "wsHobGeneration"))
        if (std::find(unread.begin(), unread.end(), a1) == unread.end()) expected.insert(std::string(a1));
    std::set<std::string> read;
    for (mp::DoneMark mark : mp::doneMarks()) addCellsOn(read, mark, "wsHobGeneration");
    EXPECT_EQ(read, expected);
}

}  // namespace
}  // namespace zel::test
