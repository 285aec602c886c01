// The records against tables of the cells their readers read, written here from the code that
// reads them and not taken from the product's lists: a cell dropped from a list fails the
// comparison with its table, and the reader, which no longer sees that cell change, fails too.
// Each cell of a table, changed alone with events on (the sheet's change handler runs) and off,
// makes its reader refuse: the radial approach's section for the hob generation's records BA1 and
// BA2, the NC creation for each process's record (AA6 to AA13), the file output for the program's
// record (AA5). (The root chamfer and the ball deburring, which ask BA1 alone, are held to it in
// tests/paths/hob_results_readers_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exports/declare.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "layout/record_cells.hpp"
#include "nc/record_cells_fixture.hpp"
#include "nc/process_kinds.hpp"
#include "nc/program_record.hpp"
#include "zelcore/a1.hpp"

ZEL_DECLARE_PROCEDURE(DiaApp, calcDiaAppSection);

namespace zel::test {
namespace {

namespace mp = layout::make_program;
using Mark = mp::DoneMark;

// The cells of one sheet's blocks ("C5:C10 C12").
struct Blocks {
    const char* codeName;
    std::vector<const char*> blocks;
};

using test::cellsOf;  // of record blocks
std::vector<Cell> cellsOf(const std::vector<Blocks>& table) {
    std::vector<Cell> out;
    for (const Blocks& b : table)
        for (const char* block : b.blocks) {
            const std::optional<host::CellRange> r = a1::parse(block);
            EXPECT_TRUE(r.has_value()) << block;
            if (r) addCells(out, b.codeName, *r);
        }
    return out;
}
std::vector<Cell> sorted(std::vector<Cell> cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
}

// ---- the tables -------------------------------------------------------------------------------------

// The hob generation's results (BA1): the gear C5 to C10, C12, the tip diameter C13, the hob and
// its rolling step C17 to C29. The finished tooth space (BA2): the gear, C11 and C13.
const std::vector<Blocks> kHobResults = {{"wsHobGeneration", {"C5:C10", "C12:C13", "C17:C29"}}};
const std::vector<Blocks> kFinishedSpace = {{"wsHobGeneration", {"C5:C13"}}};
// The radial section turns the generated profile and the finished tooth space: both records.
const std::vector<Blocks> kRadialSectionReads = {{"wsHobGeneration", {"C5:C13", "C17:C29"}}};

// Each process's calculation: the gear cells it reads, its input sheet's cells, and where it takes
// the hob generation's results (the root's S11, the ball deburring's profile) their record BA1.
const std::map<Mark, std::vector<Blocks>> kProcessReads = {
    // a flank: tilt, axis mode, the path rows 19 to 24 and the cutter rows 32 to 35 of its column
    {Mark::AxialLeftFlank,
     {{"wsHobGeneration", {"C5:C10", "C12:C13"}}, {"wsChamferZ", {"C16:C17", "C19:C24", "C32:C35"}}}},
    {Mark::AxialRightFlank,
     {{"wsHobGeneration", {"C5:C10", "C12:C13"}}, {"wsChamferZ", {"E16:E17", "E19:E24", "E32:E35"}}}},
    // the root: its column's tilt, axis mode, offset and depth (26, 27), pitch (29) and cutter;
    // the flanks' start values 26 to 28 and root angle 30; the root diameter S11, from the hob's
    // addendum and thickness C19, C20
    {Mark::AxialRoot,
     {{"wsHobGeneration", {"C5:C10", "C12:C13", "C19:C20"}},
      {"wsHobGenerationData", {"BA1"}},
      {"wsChamferZ", {"D16:D17", "D26:D27", "D29", "D32:D35", "C26:C28", "C30", "E26:E28", "E30"}}}},
    // a flank: the path rows 16 to 27 and the end mill 29 to 36 of its column; the section step J36
    {Mark::RadialLeftFlank,
     {{"wsHobGeneration", {"C5:C10", "C12:C13"}}, {"wsChamferX", {"C16:C27", "C29:C36", "J36"}}}},
    {Mark::RadialRightFlank,
     {{"wsHobGeneration", {"C5:C10", "C12:C13"}}, {"wsChamferX", {"D16:D27", "D29:D36", "J36"}}}},
    // a flank: the path rows 16 to 21 and the end mill 23 to 30 of its column, the fillet's start
    // C4; the generated profile, rolled from every hob cell
    {Mark::BallLeftFlank,
     {{"wsHobGeneration", {"C5:C10", "C12:C13", "C17:C29"}},
      {"wsHobGenerationData", {"BA1"}},
      {"wsChamferB", {"C4", "C16:C21", "C23:C30"}}}},
    {Mark::BallRightFlank,
     {{"wsHobGeneration", {"C5:C10", "C12:C13", "C17:C29"}},
      {"wsHobGenerationData", {"BA1"}},
      {"wsChamferB", {"C4", "D16:D21", "D23:D30"}}}},
    // the gear's basics and tip, the hob's rack C19 to C22; the finished profile shift C14 and the
    // stock C15, the chamfer rows 18 to 20 and the end mill 22 to 29
    {Mark::TipChamfer,
     {{"wsHobGeneration", {"C5:C8", "C13", "C19:C22"}}, {"wsSemitopGeneration", {"C14:C15", "C18:C20", "C22:C29"}}}},
};

// The program, every kind chosen: the choice cell of each kind (its first row); of the position
// check its approach, tool and offset; of each flank row what is machined, its done mark, the tool
// I:L and speed and feed N:O, and its kind's approach; of the tip chamfer its approach, tool,
// speed, feed and done mark; the step labels; the program data (hand and lead, end face, J17, M17,
// the O-number and J19); the controller and the setting's axes, sub-programs and macro names; the
// teeth and the tip diameter.
const std::vector<Blocks> kProgramReads = {
    {"wsMakeProgram", {"B5",      "B6",      "B9",     "B11",    "B13", "P5",      "I5:J5",   "P6",  "G6:L8",
                       "N6:O8",   "P9",      "G9:L10", "N9:O10", "P11", "G11:L12", "N11:O12", "P13", "H13:J13",
                       "N13:O13", "E15:F15", "E17",    "J17",    "M17", "E19",     "J19"}},
    {"wsPostSettings", {"X6", "X7", "Y7:Y9", "X10", "Y10:Y11", "X12", "Y12:Y13", "X14"}},
    {"wsPostSettings", {"L10", "L15:L19", "M15:M18", "L24:L29", "R6:R36"}},
    {"wsHobGeneration", {"C5", "C13"}},
};

// ---- the fixture ------------------------------------------------------------------------------------

class RecordTables : public RecordCellsTest {
protected:
    void SetUp() override {
        RecordCellsTest::SetUp();
        putSampleGear();
    }
};

// ---- the hob generation's records (BA1, BA2 of wsHobGenerationData) --------------------------------

TEST_F(RecordTables, TheHobGenerationsRecordsHoldTheirTables) {
    namespace hg = layout::hob_generation;
    EXPECT_EQ(sorted(cellsOf(hg::profileInputBlocks())), sorted(cellsOf(kHobResults)));
    EXPECT_EQ(sorted(cellsOf(std::vector<layout::RecordBlock>{{hg::kCodeName, hg::kFinishedSpaceInputs}})),
              sorted(cellsOf(kFinishedSpace)));
}

TEST_F(RecordTables, EachCellTheRadialSectionReadsMakesItRefuse) {
    expectEachRefuses(cellsOf(kRadialSectionReads), [&](bool) {
        const std::vector<std::string> boxes = boxesOf([] { zel_DiaApp_calcDiaAppSection(nullptr, 0); });
        return anyHas(boxes, std::string(layout::hob_generation::kMsgStaleResults));
    });
}

// ---- each process's record (AA6 to AA13 of wsMakeProgram) ------------------------------------------

TEST_F(RecordTables, EachProcessRecordHoldsItsTable) {
    ASSERT_EQ(kProcessReads.size(), mp::doneMarks().size());
    for (Mark mark : mp::doneMarks()) {
        SCOPED_TRACE(::testing::Message() << "H" << mp::rowOf(mark));
        EXPECT_EQ(sorted(cellsOf(mp::inputBlocks(mark))), sorted(cellsOf(kProcessReads.at(mark))));
    }
}

// The process of the mark chosen alone, with that flank alone machined: each cell of its table
// makes the creation refuse it — its mark emptied by the change handler or, with events off, its
// results made from other inputs.
TEST_F(RecordTables, EachCellAProcessReadsMakesTheCreationRefuseIt) {
    for (const auto& [mark, table] : kProcessReads) {
        const nc::ProcessKindRow& kind = kindOf(mark);
        SCOPED_TRACE(std::string(kind.name) + " H" + std::to_string(mp::rowOf(mark)));
        chooseAlone(mark);
        const std::string name = "「" + std::string(kind.name) + "」";
        expectEachRefuses(cellsOf(table), [&](bool events) {
            const std::vector<std::string> boxes = boxesOf([] { zel_NcProgramCheck_createNcProgram(nullptr, 0); });
            const bool stale = anyHas(boxes, name + "の計算結果が、現在の入力から計算されたものではありません。");
            const bool unmarked = anyHas(boxes, name + "に計算されていない工程があります。");
            if (!events) {
                EXPECT_FALSE(unmarked);
            }
            return stale || unmarked;
        });
    }
}

// ---- the program's record (AA5 of wsMakeProgram) ----------------------------------------------------

using ProgramRecordTable = ProgramRecordTest;

TEST_F(ProgramRecordTable, TheProgramsRecordHoldsItsTable) {
    EXPECT_EQ(sorted(cellsOf(nc::ProgramRecord::blocks())), sorted(cellsOf(kProgramReads)));
    std::vector<Mark> marks = nc::ProgramRecord::marks();
    std::sort(marks.begin(), marks.end());
    std::vector<Mark> expected;
    for (const auto& [mark, table] : kProcessReads) expected.push_back(mark);
    EXPECT_EQ(marks, expected);
}

// The program's cells and the cells of every process it is made from.
TEST_F(ProgramRecordTable, EachCellTheProgramIsMadeFromMakesTheOutputRefuse) {
    std::vector<Cell> cells = cellsOf(kProgramReads);
    for (const auto& [mark, table] : kProcessReads)
        for (const Cell& cell : cellsOf(table))
            if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    expectEachRefuses(cells, [&](bool) { return outputRefuses(); });
}

}  // namespace
}  // namespace zel::test
