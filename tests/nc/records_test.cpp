// The records of what results were made from, cell by cell: every cell of a record's list, changed
// alone with events on (its sheet's change handler runs) and with events off, makes the reader of
// that record refuse — the radial approach's section for the hob generation's record, the NC
// creation for each process's record, the file output for the program's record —; the cell put
// back makes the record current again. The lists are the records' own (a cell added to a list is
// tested); a cell dropped from a list is caught by record_tables_test.cpp, which holds each
// reader's own table.
// Cells outside a list leave its record current, and cells outside the program's record leave the
// created program the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "exports/declare.hpp"
#include "layout/hob_generation.hpp"
#include "layout/hob_generation_data.hpp"
#include "layout/make_program.hpp"
#include "layout/post_settings.hpp"
#include "layout/record_cells.hpp"
#include "nc/case_files.hpp"
#include "nc/record_cells_fixture.hpp"
#include "nc/process_kinds.hpp"
#include "nc/program_record.hpp"
#include "zelcore/a1.hpp"

ZEL_DECLARE_PROCEDURE(DiaApp, calcDiaAppSection);

namespace zel::test {
namespace {

namespace mp = layout::make_program;
namespace hg = layout::hob_generation;

const std::string kStaleHobResults = "ホブ創成図の歯形が現在の歯車・ホブ諸元で計算されていません。";
const std::string kStaleProgram = "NCプログラムが現在のシートの内容と一致していません。";
const std::string kNotCalculated = "に計算されていない工程があります。";
const std::string kStaleResults = "の計算結果が、現在の入力から計算されたものではありません。";

bool has(const std::vector<Cell>& cells, const Cell& cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

using Records = RecordCellsTest;

// ---- the hob generation's record (BA1 of wsHobGenerationData) ---------------------------------------

TEST_F(Records, EveryCellOfTheHobGenerationsRecordsMakesTheRadialSectionRefuse) {
    putSampleGear();
    std::vector<layout::RecordBlock> blocks = hg::profileInputBlocks();
    blocks.push_back({hg::kCodeName, hg::kFinishedSpaceInputs});
    std::vector<Cell> cells = cellsOf(blocks);
    // named here too: the tooth thickness at cutting and the protuberance height
    for (const char* a1 : {"C10", "C29"}) {
        EXPECT_TRUE(has(cells, {"wsHobGeneration", a1})) << a1;
        cells.push_back({"wsHobGeneration", a1});
    }
    expectEachRefuses(cells, [&](bool) {
        bool current = false;
        EXPECT_EQ(runAsEntry([&] { current = hg::resultsMatchSheet() && hg::finishedSpaceMatchesSheet(); }), 0);
        if (current) return false;
        // the reader that turns the profiles refuses them
        const std::vector<std::string> boxes = boxesOf([] { zel_DiaApp_calcDiaAppSection(nullptr, 0); });
        return anyHas(boxes, kStaleHobResults);
    });
}

// The finished tooth thickness C11 draws the finished tooth space alone: the section, which turns
// it, refuses it stale; the root diameter and the generated profile hold. The measuring circles
// and C14 are in neither record.
TEST_F(Records, TheFinishedThicknessFeedsTheFinishedToothSpaceAlone) {
    putSampleGear();
    auto records = [] {
        std::pair<bool, bool> current;
        EXPECT_EQ(runAsEntry([&] { current = {hg::resultsMatchSheet(), hg::finishedSpaceMatchesSheet()}; }), 0);
        return current;
    };
    const Cell finished{"wsHobGeneration", "C11"};
    const Saved saved = save(finished);
    change(finished, false);
    EXPECT_EQ(records(), std::pair(true, false));
    restore(saved);
    EXPECT_EQ(records(), std::pair(true, true));
    expectOutside({{"wsHobGeneration", "C14"}, {"wsHobGeneration", "S17"}, {"wsHobGeneration", "S18"}},
                  [&] { return records() == std::pair(true, true); });
}

// ---- each process's record (AA6 to AA13 of wsMakeProgram) ----------------------------------------

// The process of the mark chosen alone, with that flank alone machined: each of its inputs
// changed makes the creation refuse it — its mark emptied by the change handler ("…に計算されて
// いない工程があります。") or, with events off, its results made from other inputs.
TEST_F(Records, EveryInputOfAProcessMakesTheCreationRefuseIt) {
    putSampleGear();
    for (mp::DoneMark mark : mp::doneMarks()) {
        const nc::ProcessKindRow& kind = kindOf(mark);
        SCOPED_TRACE(std::string(kind.name) + " H" + std::to_string(mp::rowOf(mark)));
        chooseAlone(mark);
        expectEachRefuses(cellsOf(mp::inputBlocks(mark)), [&](bool events) {
            const std::vector<std::string> boxes = boxesOf([] { zel_NcProgramCheck_createNcProgram(nullptr, 0); });
            const std::string name = "「" + std::string(kind.name) + "」";
            const bool stale = anyHas(boxes, name + kStaleResults);
            const bool unmarked = anyHas(boxes, name + kNotCalculated);
            // with events off the mark stays: the record alone says what changed
            if (!events) {
                EXPECT_FALSE(unmarked);
            }
            return stale || unmarked;
        });
    }
}

// The processes' lists hold the cells their calculations read; named here for a few.
TEST_F(Records, AProcessRecordHoldsTheCellsItsCalculationReads) {
    struct Case {
        mp::DoneMark mark;
        Cell in, out;
    };
    const Case cases[] = {
        {mp::DoneMark::AxialRoot, {"wsHobGeneration", "C10"}, {"wsHobGeneration", "C11"}},
        {mp::DoneMark::AxialRoot, {"wsHobGenerationData", "BA1"}, {"wsHobGeneration", "C29"}},
        {mp::DoneMark::BallLeftFlank, {"wsHobGeneration", "C29"}, {"wsChamferB", "D16"}},
        {mp::DoneMark::TipChamfer, {"wsHobGeneration", "C22"}, {"wsHobGeneration", "C10"}},
        {mp::DoneMark::AxialLeftFlank, {"wsChamferZ", "C20"}, {"wsHobGenerationData", "BA1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "H" << mp::rowOf(c.mark));
        const std::vector<Cell> cells = cellsOf(mp::inputBlocks(c.mark));
        EXPECT_TRUE(has(cells, c.in)) << c.in;
        EXPECT_FALSE(has(cells, c.out)) << c.out;
    }
}

// ---- the program's record (AA5 of wsMakeProgram) --------------------------------------------------

class ProgramRecordCells : public ProgramRecordTest {
protected:
    bool current() {
        bool matches = false;
        EXPECT_EQ(runAsEntry([&] { matches = nc::ProgramRecord::matchesSheets(); }), 0);
        return matches;
    }
    // The program's cells and the inputs of the processes it is made from.
    std::vector<Cell> recordedCells() {
        std::vector<layout::RecordBlock> blocks = nc::ProgramRecord::blocks();
        for (mp::DoneMark mark : nc::ProgramRecord::marks()) {
            const std::vector<layout::RecordBlock> inputs = mp::inputBlocks(mark);
            blocks.insert(blocks.end(), inputs.begin(), inputs.end());
        }
        return cellsOf(blocks);
    }
};

TEST_F(ProgramRecordCells, EveryCellOfTheProgramsRecordMakesTheOutputRefuse) {
    EXPECT_EQ(nc::ProgramRecord::marks().size(), static_cast<size_t>(mp::kDoneMarkCount));
    std::vector<Cell> cells = recordedCells();
    // named here too: the hand and the lead, a process input, the record of the hob generation
    for (const Cell& key : {Cell{"wsMakeProgram", "E15"}, Cell{"wsMakeProgram", "F15"}, Cell{"wsChamferZ", "C20"},
                            Cell{"wsHobGenerationData", "BA1"}, Cell{"wsPostSettings", "R16"}}) {
        EXPECT_TRUE(has(cells, key)) << key;
        cells.push_back(key);
    }
    expectEachRefuses(cells, [&](bool) {
        const bool refused = outputRefuses();
        EXPECT_EQ(refused, !current());
        return refused;
    });
}

// A cell that no part of the program reads changes nothing: the cells of the process table, of
// the setting and of the gear sheet outside the record (the finished tooth thickness C11, the
// unused macro name S16, the machine's name J15 among them).
TEST_F(ProgramRecordCells, ACellOutsideTheProgramsRecordLeavesItCurrent) {
    const std::vector<Cell> recorded = recordedCells();
    std::vector<Cell> outside = {{"wsHobGeneration", "C11"}, {"wsPostSettings", "S16"}, {"wsMakeProgram", "J15"}};
    for (const Cell& c : outside) EXPECT_FALSE(has(recorded, c)) << c;
    auto sweep = [&](const char* codeName, const char* block) {
        const host::CellRange r = *a1::parse(block);
        for (int64_t row = r.row1; row <= r.row2; ++row)
            for (int64_t column = r.column1; column <= r.column2; ++column) {
                const Cell cell{codeName, a1::columnName(column) + std::to_string(row)};
                if (!has(recorded, cell) && !has(outside, cell)) outside.push_back(cell);
            }
    };
    sweep("wsMakeProgram", "B5:P19");
    sweep("wsPostSettings", "L6:Y36");
    sweep("wsHobGeneration", "C5:C29");
    expectOutside(outside, [&] { return current(); });
    EXPECT_FALSE(outputRefuses());
}

// The other side of the program's record: a cell outside it is read by no part of the program. A
// job of every kind (the coordinate tables of four NC cases, the front end face) is created once;
// then each cell of the process table, the setting sheet and the gear sheet that the record does
// not cover is changed in turn and the program created again: it is the same, line for line, and
// no box is shown. A cell that a reader of the creation takes up without its list fails here.
TEST_F(ProgramRecordCells, NoCellOutsideTheProgramsRecordChangesTheProgram) {
    using namespace cases;
    for (const char* c :
         {"axial_three_flanks_one_tool", "radial_front_left", "ball_both_faces_one_tool", "tip_chamfer_one_step"}) {
        for (const std::string& line : fileLines(casesFolder() / c / "input.txt")) {
            const auto w = words(line);
            if (w.empty() || w[0][0] == '#' || isReplayLine(w)) continue;
            ASSERT_TRUE(w.size() == 4 && w[0] == "put") << line;
            sheet(w[1]).put(w[2], cellValue(w[3]));
        }
    }
    endFace(kFront);
    for (const nc::ProcessKindRow& kind : nc::processKinds()) choose(static_cast<int>(kind.firstRow));
    markEveryProcess();
    auto created = [&] {
        host->dialogs.shown.clear();
        zel_NcProgramCheck_createNcProgram(nullptr, 0);
        std::vector<std::string> lines = programLines();
        if (!host->dialogs.shown.empty()) lines.push_back("box: " + host->dialogs.shown.front().prompt);
        return lines;
    };
    const std::vector<std::string> program = created();
    ASSERT_GT(program.size(), 100u);
    ASSERT_EQ(program.back(), "M30");
    EXPECT_TRUE(current());

    const std::vector<Cell> recorded = recordedCells();
    std::vector<Cell> outside;
    for (auto [codeName, block] : {std::pair{"wsMakeProgram", "B5:P19"}, std::pair{"wsPostSettings", "L6:Y36"},
                                   std::pair{"wsHobGeneration", "C5:C29"}, std::pair{"wsHobGeneration", "S5:S18"}}) {
        const host::CellRange r = *a1::parse(block);
        for (int64_t row = r.row1; row <= r.row2; ++row)
            for (int64_t column = r.column1; column <= r.column2; ++column) {
                const Cell cell{codeName, a1::columnName(column) + std::to_string(row)};
                if (!has(recorded, cell)) outside.push_back(cell);
            }
    }
    EXPECT_GT(outside.size(), 400u);
    for (const Cell& cell : outside) {
        SCOPED_TRACE(::testing::Message() << cell);
        const Saved saved = save(cell);
        change(cell, false);
        EXPECT_EQ(created(), program);
        restore(saved);
    }
}

}  // namespace
}  // namespace zel::test
