// The records against tables of the cells their readers read, written here from the code that
// reads them and not taken from the product's lists: a cell dropped from a list fails the
// comparison with its table, and the reader, which no longer sees that cell change, fails too.
// Each cell of a table, changed alone with events on (the sheet's change handler runs) and off,
// makes its reader refuse: the radial approach's section for the hob generation's records BA1 and
// BA2, the NC creation for each process's record (AA6 to AA13), the file output for the program's
// record (AA5). (The root chamfer and the ball deburring, which ask BA1 alone, are held to it in
// tests/paths/hob_results_readers_test.cpp.)
//
// Every input that a sheet's layout states (wb::RowInput, CellInput, ColumnInput, the choices
// ChoiceInput, RowChoice, ColumnChoice, the truth and comment-text cells TruthInput and
// CommentInput, EndMillRows in layout/*.hpp) is, cell by cell, in a record and in the saved job, or in a commented list of the
// cells that deliberately are not; a statement added to a layout without its cells named here
// fails, and so does one whose cells no record or saved list takes up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "exports/declare.hpp"
#include "jobs/job_record_cells.hpp"
#include "layout/chamfer_b.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/chamfer_z.hpp"
#include "layout/end_mill.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "layout/post_settings.hpp"
#include "layout/record_cells.hpp"
#include "layout/semitop_generation.hpp"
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

// ---- every stated input: in a record and in the saved job -----------------------------------------

// One input statement of a layout (layout/<header>, `name`) and the cells it states: a cell input
// its cell; an input of a sheet that keeps one column per process the columns that read its row,
// and an input of a table that keeps one row per item the rows that read its column (named here:
// the statement gives only the row or the column).
struct Statement {
    std::string header;
    std::string name;
    std::vector<Cell> cells;
};

constexpr int64_t C = 3, D = 4, E = 5, J = 10;

// A statement at its address (a number, a word, a choice, a truth value, a comment text).
template <class Input>
Statement cellInput(std::string header, std::string name, std::string_view codeName, const Input& input) {
    Statement s{std::move(header), std::move(name), {}};
    addCells(s.cells, codeName, wb::parseRange(std::string(input.a1)));
    return s;
}
// A list of statements at their addresses.
template <class Input, size_t N>
Statement cellInputs(std::string header, std::string name, std::string_view codeName, const Input (&inputs)[N]) {
    Statement s{std::move(header), std::move(name), {}};
    for (const Input& input : inputs) addCells(s.cells, codeName, wb::parseRange(std::string(input.a1)));
    return s;
}
// A statement of a row (a number or a choice), in the columns that read it.
template <class Input>
Statement rowInput(std::string header, std::string name, std::string_view codeName, const Input& input,
                   std::initializer_list<int64_t> columns) {
    Statement s{std::move(header), std::move(name), {}};
    for (int64_t column : columns) addCells(s.cells, codeName, layout::oneCell(input.row, column));
    return s;
}
// A statement of a column (a number or a choice), in the rows that read it.
template <class Input>
Statement columnInput(std::string header, std::string name, std::string_view codeName, const Input& input,
                      const std::vector<int64_t>& rows) {
    Statement s{std::move(header), std::move(name), {}};
    for (int64_t row : rows) addCells(s.cells, codeName, layout::oneCell(row, input.column));
    return s;
}
Statement endMillInput(std::string header, std::string name, std::string_view codeName, const layout::EndMillRows& rows,
                       std::initializer_list<int64_t> columns) {
    Statement s{std::move(header), std::move(name), {}};
    for (const wb::RowInput* input : {&rows.noseRadius, &rows.tipDiameter, &rows.taperAngle, &rows.fluteLength,
                                      &rows.toolLength, &rows.shoulderAngle, &rows.shankDiameter, &rows.holderDiameter})
        for (int64_t column : columns) addCells(s.cells, codeName, layout::oneCell(input->row, column));
    return s;
}
std::vector<int64_t> rowsFrom(int64_t first, int64_t last, std::initializer_list<int64_t> except = {}) {
    std::vector<int64_t> rows;
    for (int64_t row = first; row <= last; ++row)
        if (std::find(except.begin(), except.end(), row) == except.end()) rows.push_back(row);
    return rows;
}

// A statement of layout/<header>.hpp by its name, on the sheet `codeName`.
#define STATED(kind, header, codeName, input, ...) \
    kind(#header ".hpp", #input, codeName, layout::header::input __VA_OPT__(, ) __VA_ARGS__)

const std::string_view kHob = layout::hob_generation::kCodeName;
const std::string_view kZ = layout::chamfer_z::kCodeName;
const std::string_view kX = layout::chamfer_x::kCodeName;
const std::string_view kB = layout::chamfer_b::kCodeName;
const std::string_view kSemitop = layout::semitop_generation::kCodeName;
const std::string_view kProgram = layout::make_program::kCodeName;
const std::string_view kSetting = layout::post_settings::kSheet;

const std::vector<Statement>& statements() {
    static const std::vector<Statement> table = {
        // the gear and the hob
        STATED(cellInput, hob_generation, kHob, kTeethInput),
        STATED(cellInput, hob_generation, kHob, kNormalModuleInput),
        STATED(cellInput, hob_generation, kHob, kPressureAngleInput),
        STATED(cellInput, hob_generation, kHob, kHelixAngleInput),
        STATED(cellInput, hob_generation, kHob, kTipDiameterInput),
        STATED(cellInput, hob_generation, kHob, kRollStepNumeratorInput),
        STATED(cellInput, hob_generation, kHob, kRollStepDenominatorInput),
        STATED(cellInput, hob_generation, kHob, kHobAddendumInput),
        STATED(cellInput, hob_generation, kHob, kHobToothThicknessInput),
        STATED(cellInput, hob_generation, kHob, kHobWholeDepthInput),
        STATED(cellInput, hob_generation, kHob, kHobTipRadiusInput),
        STATED(cellInput, hob_generation, kHob, kHobChamferHeightInput),
        STATED(cellInput, hob_generation, kHob, kHobChamferAngleInput),
        STATED(cellInput, hob_generation, kHob, kHobProtuberanceAmountInput),
        STATED(cellInput, hob_generation, kHob, kHobProtuberanceAngleInput),
        STATED(cellInput, hob_generation, kHob, kHobProtuberanceHeightInput),
        STATED(cellInput, hob_generation, kHob, kMeasuringDiameter1Input),
        STATED(cellInput, hob_generation, kHob, kMeasuringDiameter2Input),
        // the axial approach: the flanks C and E, the root D with the flanks' start values; the
        // machining switch of each
        STATED(rowInput, chamfer_z, kZ, kMachiningInput, {C, D, E}),
        STATED(rowInput, chamfer_z, kZ, kAxisModeInput, {C, D, E}),
        STATED(rowInput, chamfer_z, kZ, kTiltAngle, {C, D, E}),
        STATED(rowInput, chamfer_z, kZ, kEndOffset, {C, E}),
        STATED(rowInput, chamfer_z, kZ, kEndAxialDepth, {C, E}),
        STATED(rowInput, chamfer_z, kZ, kStartOffset, {C, E}),
        STATED(rowInput, chamfer_z, kZ, kStartAxialDepth, {C, E}),
        STATED(rowInput, chamfer_z, kZ, kStartDiameter, {C, E}),
        STATED(rowInput, chamfer_z, kZ, kCoordinatePitch, {C, E}),
        STATED(rowInput, chamfer_z, kZ, kRootOffset, {C, D, E}),
        STATED(rowInput, chamfer_z, kZ, kRootAxialDepth, {C, D, E}),
        STATED(rowInput, chamfer_z, kZ, kRootStartDiameter, {C, E}),
        STATED(rowInput, chamfer_z, kZ, kRootCoordinatePitch, {D}),
        STATED(rowInput, chamfer_z, kZ, kRootAngle, {C, E}),
        STATED(rowInput, chamfer_z, kZ, kTipRadius, {C, D, E}),
        STATED(rowInput, chamfer_z, kZ, kVirtualTipWidth, {C, D, E}),
        STATED(rowInput, chamfer_z, kZ, kFlankAngle, {C, D, E}),
        STATED(rowInput, chamfer_z, kZ, kHeight, {C, D, E}),
        // the radial approach: the flanks C and D, the section step J36, the section's R4 and J4
        STATED(rowInput, chamfer_x, kX, kMachiningInput, {C, D}),
        STATED(rowInput, chamfer_x, kX, kToolAngle, {C, D}),
        STATED(rowInput, chamfer_x, kX, kPitchAngle, {C, D}),
        STATED(rowInput, chamfer_x, kX, kStartDiameter, {C, D}),
        STATED(rowInput, chamfer_x, kX, kApproachStartZ, {C, D}),
        STATED(rowInput, chamfer_x, kX, kApproachXOffset, {C, D}),
        STATED(rowInput, chamfer_x, kX, kApproachStartC, {C, D}),
        STATED(rowInput, chamfer_x, kX, kEndZ, {C, D}),
        STATED(rowInput, chamfer_x, kX, kStartZ, {C, D}),
        STATED(rowInput, chamfer_x, kX, kEndDepth, {C, D}),
        STATED(rowInput, chamfer_x, kX, kStartDepth, {C, D}),
        STATED(rowInput, chamfer_x, kX, kEndC, {C, D}),
        STATED(rowInput, chamfer_x, kX, kStartC, {C, D}),
        STATED(endMillInput, chamfer_x, kX, kEndMill, {C, D}),
        STATED(rowInput, chamfer_x, kX, kApproachSectionStep, {J}),
        STATED(cellInput, chamfer_x, kX, kAxialPosition),
        STATED(cellInput, chamfer_x, kX, kFlankOffset),
        // the ball deburring: the flanks C and D, the fillet's start C4
        STATED(rowInput, chamfer_b, kB, kMachiningInput, {C, D}),
        STATED(rowInput, chamfer_b, kB, kAxisModeInput, {C, D}),
        STATED(cellInput, chamfer_b, kB, kFilletDiameterInput),
        STATED(rowInput, chamfer_b, kB, kTiltAngle, {C, D}),
        STATED(rowInput, chamfer_b, kB, kPathOffset, {C, D}),
        STATED(rowInput, chamfer_b, kB, kCutDepth, {C, D}),
        STATED(rowInput, chamfer_b, kB, kStartDiameter, {C, D}),
        STATED(rowInput, chamfer_b, kB, kPathPitch, {C, D}),
        STATED(endMillInput, chamfer_b, kB, kEndMill, {C, D}),
        // the semitopping: column C, and C19 again as the hob's chamfer angle
        STATED(rowInput, semitop_generation, kSemitop, kFinishedProfileShift, {C}),
        STATED(rowInput, semitop_generation, kSemitop, kStockPerFlank, {C}),
        STATED(rowInput, semitop_generation, kSemitop, kChamferDiameter, {C}),
        STATED(rowInput, semitop_generation, kSemitop, kChamferPressureAngle, {C}),
        STATED(cellInput, semitop_generation, kSemitop, kHobChamferAngleInput),
        STATED(rowInput, semitop_generation, kSemitop, kToolUsedLength, {C}),
        STATED(endMillInput, semitop_generation, kSemitop, kEndMill, {C}),
        // the process table: tool and offset in every row, speed and feed in every row but the
        // position check's (rows 6 to 13; the tip chamfer's feed in row 13 as it writes it), the
        // approach in each process's first row (the radial approach's in row 9, the axial approach's any
        // number in row 6, above 0 where its cutter is tilted); the program data
        STATED(columnInput, make_program, kProgram, kTool, rowsFrom(5, 13)),
        STATED(columnInput, make_program, kProgram, kOffset, rowsFrom(5, 13)),
        STATED(columnInput, make_program, kProgram, kSpeed, rowsFrom(6, 13)),
        STATED(columnInput, make_program, kProgram, kFeed, rowsFrom(6, 12)),
        STATED(columnInput, make_program, kProgram, kTipChamferFeed, {13}),
        STATED(columnInput, make_program, kProgram, kApproach, {5, 6, 11, 13}),
        STATED(columnInput, make_program, kProgram, kRadialApproach, {9}),
        STATED(columnInput, make_program, kProgram, kAxialApproach, {6}),
        STATED(cellInput, make_program, kProgram, kGearWidthInput),
        STATED(cellInput, make_program, kProgram, kApproachAmountInput),
        STATED(cellInput, make_program, kProgram, kProgramNumberInput),
        STATED(cellInput, make_program, kProgram, kProgramNameInput),
        STATED(cellInput, make_program, kProgram, kEndFaceInput),
        // each kind's mark, in its first row
        STATED(columnInput, make_program, kProgram, kMarkInput, {5, 6, 9, 11, 13}),
        // the post-processor setting: the directions, the diameter switch, the sub-programs, the
        // macro names but R16; the step labels
        STATED(cellInput, post_settings, kSetting, kAxisSign1Input),
        STATED(cellInput, post_settings, kSetting, kAxisSign2Input),
        STATED(cellInput, post_settings, kSetting, kAxisSign3Input),
        STATED(cellInput, post_settings, kSetting, kAxisSign4Input),
        STATED(cellInput, post_settings, kSetting, kIsDiameterInput),
        STATED(cellInputs, post_settings, kSetting, kStepLabels),
        STATED(cellInput, post_settings, kSetting, kBeginningOfProgramInput),
        STATED(cellInput, post_settings, kSetting, kPrecalculationInput),
        STATED(cellInput, post_settings, kSetting, kBeginningOfProcessingInput),
        STATED(cellInput, post_settings, kSetting, kToothProcessSequenceDecisionInput),
        STATED(cellInput, post_settings, kSetting, kEndOfProcessingInput),
        STATED(cellInput, post_settings, kSetting, kEndOfProgramInput),
        STATED(columnInput, post_settings, kSetting, kMacroName, rowsFrom(6, 36, {16})),
    };
    return table;
}
#undef STATED

// The stated cells that no record covers, each for its reason.
const std::vector<Blocks> kNotRecorded = {
    // the section at an axial position: drawn for the eye, read by no later step
    {"wsChamferX", {"R4", "J4"}},
    // the measuring circles: drawn on the chart, read by no later step
    {"wsHobGeneration", {"S17:S18"}},
    // the machining switches: the program's record takes each through column G of the process
    // table, which shows it; no result is made from it
    {"wsChamferZ", {"C15:E15"}},
    {"wsChamferX", {"C15:D15"}},
    {"wsChamferB", {"C15:D15"}},
};
// The stated cells that the saved job does not hold, each for its reason.
const std::vector<Blocks> kNotSaved = {
    // the saved job's lists are fixed (the stored format has no item for these): the fillet's
    // start, the radial approach's section step, the approach amount, speed and feed
    {"wsChamferB", {"C4"}},
    {"wsChamferX", {"J36"}},
    {"wsMakeProgram", {"M17", "N6:O13"}},
    // the section at an axial position: a view, not the job's
    {"wsChamferX", {"R4", "J4"}},
    // the post-processor setting is stored with the setting; the job keeps its name (J15)
    {"wsPostSettings", {"M15:M18", "L19", "L24:L29", "R6:R15", "R17:R36"}},
    // the step labels belong to the workbook, not to a job
    {"wsPostSettings", {"X6", "X7", "Y7:Y9", "X10", "Y10:Y11", "X12", "Y12:Y13", "X14"}},
};

// The statements of every layout header as its text declares them: (header, name).
std::set<std::pair<std::string, std::string>> declaredStatements() {
    const std::regex declaration(
        R"(constexpr\s+(?:wb::)?(?:RowInput|CellInput|ColumnInput|ChoiceInput|RowChoice|ColumnChoice|TruthInput|)"
        R"(CommentInput|EndMillRows)\s+(k\w+))");
    std::set<std::pair<std::string, std::string>> out;
    const std::filesystem::path layouts = std::filesystem::path(ZEL_TEST_SOURCE_DIR).parent_path() / "layout";
    for (const auto& entry : std::filesystem::directory_iterator(layouts)) {
        if (entry.path().extension() != ".hpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator m(source.begin(), source.end(), declaration), end; m != end; ++m)
            out.emplace(entry.path().filename().string(), (*m)[1].str());
    }
    return out;
}

// Whether `cell` lies in one of the lists' cells.
bool inCells(const std::vector<Cell>& cells, const Cell& cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// The cells a saved job holds: the fourteen lists and the single fields of the gear (Z, Mn, Pa,
// Beta: C5 to C8).
std::vector<Cell> savedCells() {
    std::vector<Cell> out;
    for (const jobs::RecordList& list : jobs::kRecordLists)
        for (std::string_view a1 : list.cells) addCells(out, list.codeName, wb::parseRange(std::string(a1)));
    addCells(out, layout::hob_generation::kCodeName, layout::hob_generation::kGearBasicsCells);
    return out;
}

using StatedInputs = ProgramRecordTest;

TEST_F(StatedInputs, EveryStatementOfTheLayoutsIsNamedHere) {
    std::set<std::pair<std::string, std::string>> named;
    for (const Statement& s : statements()) {
        EXPECT_TRUE(named.emplace(s.header, s.name).second) << s.header << " " << s.name << " twice";
        EXPECT_FALSE(s.cells.empty()) << s.name;
    }
    const auto declared = declaredStatements();
    ASSERT_FALSE(declared.empty()) << "no layout header read";
    for (const auto& [header, name] : declared)
        EXPECT_TRUE(named.count({header, name})) << header << " states " << name << ": name its cells here";
    for (const auto& [header, name] : named)
        EXPECT_TRUE(declared.count({header, name})) << header << " no longer states " << name;
}

// Each stated cell is in a record (a process's, the hob generation's two, the program's, every kind
// chosen) and in the saved job; the lists of exceptions hold stated cells that are neither.
TEST_F(StatedInputs, EveryStatedCellIsRecordedAndSaved) {
    namespace hg = layout::hob_generation;
    std::vector<Cell> recorded = cellsOf(nc::ProgramRecord::blocks());
    for (const layout::RecordBlock& b : hg::profileInputBlocks()) addCells(recorded, b.codeName, b.cells);
    addCells(recorded, hg::kCodeName, hg::kFinishedSpaceInputs);
    for (Mark mark : mp::doneMarks())
        for (const layout::RecordBlock& b : mp::inputBlocks(mark)) addCells(recorded, b.codeName, b.cells);
    const std::vector<Cell> saved = savedCells();
    const std::vector<Cell> notRecorded = cellsOf(kNotRecorded);
    const std::vector<Cell> notSaved = cellsOf(kNotSaved);

    std::vector<Cell> stated;
    for (const Statement& s : statements())
        for (const Cell& cell : s.cells) {
            SCOPED_TRACE(s.header + " " + s.name);
            stated.push_back(cell);
            EXPECT_NE(inCells(recorded, cell), inCells(notRecorded, cell)) << cell << " recorded or not";
            EXPECT_NE(inCells(saved, cell), inCells(notSaved, cell)) << cell << " saved or not";
        }
    for (const Cell& cell : notRecorded) EXPECT_TRUE(inCells(stated, cell)) << cell << " is stated by no layout";
    for (const Cell& cell : notSaved) EXPECT_TRUE(inCells(stated, cell)) << cell << " is stated by no layout";
}

// The same-tool comparison of the flanks of one process: every stated input of a flank row but the
// tool itself (which pairs the flanks) and the approach (one per process, in its first row) differs
// between two flanks that share a tool, and the creation refuses them.
TEST_F(StatedInputs, EveryStatedInputOfAFlankRowIsComparedForTheSameTool) {
    const std::map<std::string, const wb::ColumnInput*> compared = {
        {"kOffset", &mp::kOffset}, {"kSpeed", &mp::kSpeed}, {"kFeed", &mp::kFeed}};
    // the tool pairs the flanks; the approach and the mark are one per process, in its first row
    const std::set<std::string> notCompared = {"kTool", "kApproach", "kMarkInput"};
    for (const Statement& s : statements()) {
        if (s.header != "make_program.hpp" || s.cells.size() == 1) continue;  // the table's columns
        EXPECT_NE(compared.count(s.name) != 0, notCompared.count(s.name) != 0) << s.name;
    }
    for (const nc::ProcessKindRow& kind : nc::processKinds()) put(static_cast<int>(kind.firstRow), "B", text("―"));
    choose(static_cast<int>(mp::kAxialLeftRow));
    for (int row : {7, 8}) sameTool(row, 6);
    markEveryProcess();
    const std::string refusal = "で、工具番号が同じなのに、";
    const auto refused = [&] {
        return anyHas(boxesOf([] { zel_NcProgramCheck_createNcProgram(nullptr, 0); }), refusal);
    };
    ASSERT_FALSE(refused());
    for (const auto& [name, input] : compared) {
        SCOPED_TRACE(name);
        const std::string address = a1::columnName(input->column) + "8";
        const host::CellValue old = sheet(kProgram).get(address);
        host::CellValue other = num(99);
        if (!input->form.prefix.empty()) other = text(std::string(input->form.prefix) + "99");
        if (!input->form.unit.empty()) other = text("999" + std::string(input->form.unit));
        sheet(kProgram).put(address, other);
        EXPECT_TRUE(refused());
        sheet(kProgram).put(address, old);
    }
    EXPECT_FALSE(refused());
}

}  // namespace
}  // namespace zel::test
