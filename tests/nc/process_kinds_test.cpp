// The table of process kinds: a row that the selection, the geometry and the writer can rely on.
#include <gtest/gtest.h>

#include <set>

#include "layout/make_program.hpp"
#include "nc/process_kinds.hpp"
#include "nc/program_sections.hpp"
#include "zelcore/a1.hpp"

namespace zel::nc {
namespace {

namespace mp = layout::make_program;

// A row with a field left out (or a row copied from another kind) fails here before any program
// is written with it.
TEST(ProcessKinds, EveryRowIsCompleteAndOwnsItsRowsOfTheProcessTable) {
    std::set<int64_t> rows;
    int32_t k = 0;
    for (const ProcessKindRow& kind : processKinds()) {
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(static_cast<int32_t>(kind.kind), ++k);
        EXPECT_EQ(&processKind(kind.kind), &kind);
        EXPECT_FALSE(kind.name.empty());
        EXPECT_NE(kind.labelCell, nullptr);
        EXPECT_NE(kind.check, nullptr);
        EXPECT_NE(kind.write, nullptr);
        // the first row is the first flank's; every flank has its label and its coordinates
        if (!kind.flanks.empty()) {
            EXPECT_EQ(kind.flanks.front().sourceRow, kind.firstRow);
            EXPECT_EQ(kind.collect, NcProgramWriter::collectStepGeometry);
        }
        EXPECT_TRUE(rows.insert(kind.firstRow).second);
        for (const KindFlank& f : kind.flanks) {
            EXPECT_NE(f.labelCell, nullptr);
            EXPECT_NE(f.coordinates, nullptr);
            if (&f != &kind.flanks.front()) {
                EXPECT_TRUE(rows.insert(f.sourceRow).second);
            }
        }
        // only a kind that machines the back face swaps its signs for it
        EXPECT_EQ(kind.swapsBackFaceSigns, kind.endFace == EndFaceUse::EitherFace);
    }
    EXPECT_EQ(k, kProcessKindCount);
    // the kinds own every row of the process table, each row once
    std::set<int64_t> tableRows;
    for (int64_t row = mp::kFirstProcessRow; row <= mp::kLastProcessRow; ++row) tableRows.insert(row);
    EXPECT_EQ(rows, tableRows);
    EXPECT_EQ(findProcessKind(0), nullptr);
    EXPECT_EQ(findProcessKind(kProcessKindCount + 1), nullptr);
}

// The done marks of the sheet are the kinds': a flank's mark is the cell H of its own row, a kind
// without flanks has its own (the tip chamfer) or none (the position check), and every mark of
// the process table belongs to one flank or kind.
TEST(ProcessKinds, EveryDoneMarkBelongsToOneFlankOrKind) {
    std::set<int64_t> marks;
    for (const ProcessKindRow& kind : processKinds()) {
        SCOPED_TRACE(kind.name);
        for (const KindFlank& f : kind.flanks) {
            EXPECT_EQ(mp::rowOf(f.doneMark), f.sourceRow);
            EXPECT_TRUE(marks.insert(mp::rowOf(f.doneMark)).second);
        }
        if (!kind.flanks.empty()) {
            EXPECT_FALSE(kind.doneMark.has_value());
        } else if (kind.doneMark) {
            EXPECT_EQ(mp::rowOf(*kind.doneMark), kind.firstRow);
            EXPECT_TRUE(marks.insert(mp::rowOf(*kind.doneMark)).second);
        }
    }
    std::set<int64_t> sheetMarks;
    for (mp::DoneMark mark : mp::doneMarks()) sheetMarks.insert(mp::rowOf(mark));
    EXPECT_EQ(marks, sheetMarks);
    EXPECT_EQ(sheetMarks.size(), static_cast<size_t>(mp::kDoneMarkCount));
    EXPECT_EQ(mp::kEveryDoneMark, [] {
        mp::DoneMarks all = 0;
        for (mp::DoneMark mark : mp::doneMarks()) all |= mp::bitOf(mark);
        return all;
    }());
    EXPECT_FALSE(processKind(ProcessKind::PositionCheck).doneMark.has_value());
    EXPECT_EQ(processKind(ProcessKind::TipChamfer).doneMark, mp::DoneMark::TipChamfer);
}

// The process table's room ends above the row of the job's hand, lead and machine, which the
// table cannot grow into; its blocks on the sheet are the kinds' rows.
TEST(ProcessKinds, TheTableFitsItsRoomAboveTheJobRow) {
    for (const char* cell : {mp::kHelixHand, mp::kLead, mp::kMachine})
        EXPECT_EQ(a1::parse(cell)->row1, mp::kProcessTableRoomLastRow + 1) << cell;
    EXPECT_LE(mp::kLastProcessRow, mp::kProcessTableRoomLastRow);
    int64_t next = mp::kFirstProcessRow;
    for (const ProcessKindRow& kind : processKinds()) {
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(kind.firstRow, next);
        next = lastRow(kind) + 1;
        EXPECT_EQ(hasDoneMarks(kind), kind.kind != ProcessKind::PositionCheck);
    }
    EXPECT_EQ(next, mp::kLastProcessRow + 1);
}

// The source rows a step code reaches, by kind: the rows of the flanks it machines, none where the
// code names a flank the kind has not or a back face it does not machine.
TEST(ProcessKinds, AStepMachinesOnlyFlanksOfItsKind) {
    struct Case {
        ProcessKind kind;
        int16_t code;
        std::vector<int64_t> rows;
    };
    const Case cases[] = {
        {ProcessKind::AxialApproach, kRoot, {mp::kAxialRootRow}},
        {ProcessKind::AxialApproach, kRootAndRightFlank, {mp::kAxialRootRow, mp::kAxialRightRow}},
        {ProcessKind::AxialApproach, kAllThreeFlanks, {mp::kAxialLeftRow, mp::kAxialRootRow, mp::kAxialRightRow}},
        {ProcessKind::AxialApproach, kLeftFlankBackFace, {}},
        {ProcessKind::RadialApproach, kRightFlank, {mp::kRadialRightRow}},
        {ProcessKind::RadialApproach, kRoot, {}},
        {ProcessKind::RadialApproach, kLeftFlankAndRoot, {}},
        {ProcessKind::BallDeburring, kBothFlanksBackFace, {mp::kBallLeftRow, mp::kBallRightRow}},
        {ProcessKind::BallDeburring, kRightFlankBackFace, {mp::kBallRightRow}},
        {ProcessKind::BallDeburring, kNoStep, {}},
        {ProcessKind::PositionCheck, kWholeProcess, {}},
        {ProcessKind::TipChamfer, kWholeProcess, {}},
    };
    for (const Case& c : cases) {
        const ProcessKindRow& kind = processKind(c.kind);
        SCOPED_TRACE(std::string(kind.name) + " code " + std::to_string(c.code));
        const StepFlanks step = flanksOfStep(kind, c.code);
        std::vector<int64_t> rows;
        for (int32_t f = 0; f < step.count; ++f) rows.push_back(step.flanks[f]->sourceRow);
        EXPECT_EQ(rows, c.rows);
    }
}

}  // namespace
}  // namespace zel::nc
