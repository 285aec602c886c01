/*
 * Holds the compile-time table of the five process kinds and the lookups over it. Each row ties a
 * kind to its rows of the process table, its label cells, its flanks, its end-face use and the
 * functions that check, collect, lay, judge and write its steps. Three static_asserts prove three
 * layout rules of the table: row k holds kind k+1, the kinds' rows follow one another through the
 * process table in order, and each done mark sits in its own flank's or kind's row. The lookups
 * index by kind number minus one, which the first assertion makes correct. flanksOfStep maps a
 * step code to the flanks of one kind and gives an empty set for any code the kind cannot machine.
 */
#include "nc/process_kinds.hpp"

#include <array>

#include "core/errors.hpp"
#include "layout/chamfer_b.hpp"
#include "layout/chamfer_b_coordinates.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/chamfer_x_coordinates.hpp"
#include "layout/chamfer_z.hpp"
#include "layout/chamfer_z_coordinates.hpp"
#include "layout/make_program.hpp"
#include "layout/post_settings.hpp"
#include "layout/semitop_generation.hpp"
#include "nc/nc_program_check.hpp"
#include "nc/nc_section_moves.hpp"
#include "nc/program_sections.hpp"
#include "nc/tip_chamfer_section.hpp"

namespace zel::nc {

namespace {

namespace mp = layout::make_program;
namespace ps = layout::post_settings;
namespace check = NcProgramCheck;
namespace writer = NcProgramWriter;
using layout::make_program::DoneMark;
using NcProcessGeometry::JoinKind;

// The machining switch (row 15 "あり" / "なし") of a flank's column on its process sheet.
constexpr FlankSwitch switchOfZ(int16_t column) {
    namespace z = layout::chamfer_z;
    // The sheet, its label, the switch row and the offered words come from the chamfer_z layout;
    // only the column differs per flank. switchOfX and switchOfB follow the same pattern for their
    // own layouts.
    return {z::kCodeName, z::kSheetLabel, z::kMachiningInput.row, column, &z::kMachiningInput.choice};
}
constexpr FlankSwitch switchOfX(int16_t column) {
    namespace x = layout::chamfer_x;
    return {x::kCodeName, x::kSheetLabel, x::kMachiningInput.row, column, &x::kMachiningInput.choice};
}
constexpr FlankSwitch switchOfB(int16_t column) {
    namespace b = layout::chamfer_b;
    return {b::kCodeName, b::kSheetLabel, b::kMachiningInput.row, column, &b::kMachiningInput.choice};
}

// The entries stay in row order Left, Root, Right, because kindsOwnTheTableRows needs each
// sourceRow to follow the one before. Every axial flank carries inputs, so any two of its tables
// can be joined in one step.
constexpr KindFlank kAxialFlanks[] = {
    {FlankRole::Left, mp::kAxialLeftRow, ps::kAxialLeftLabel, &layout::chamfer_z_coordinates::kLeftFlank,
     DoneMark::AxialLeftFlank, switchOfZ(layout::chamfer_z::kLeftColumn), &layout::chamfer_z::kLeftFlankInputs},
    {FlankRole::Root, mp::kAxialRootRow, ps::kAxialRootLabel, &layout::chamfer_z_coordinates::kRoot,
     DoneMark::AxialRoot, switchOfZ(layout::chamfer_z::kRootColumn), &layout::chamfer_z::kRootInputs},
    {FlankRole::Right, mp::kAxialRightRow, ps::kAxialRightLabel, &layout::chamfer_z_coordinates::kRightFlank,
     DoneMark::AxialRightFlank, switchOfZ(layout::chamfer_z::kRightColumn), &layout::chamfer_z::kRightFlankInputs},
};
// No inputs are given here, so both radial flanks keep the null default, which marks a flank that
// is never joined.
constexpr KindFlank kRadialFlanks[] = {
    {FlankRole::Left, mp::kRadialLeftRow, ps::kRadialLeftLabel, &layout::chamfer_x_coordinates::kLeftFlank,
     DoneMark::RadialLeftFlank, switchOfX(layout::chamfer_x::kLeftColumn)},
    {FlankRole::Right, mp::kRadialRightRow, ps::kRadialRightLabel, &layout::chamfer_x_coordinates::kRightFlank,
     DoneMark::RadialRightFlank, switchOfX(layout::chamfer_x::kRightColumn)},
};
// The ball kind has no root flank, so a step code that names the root finds no ball flank, and
// flanksOfStep refuses it.
constexpr KindFlank kBallFlanks[] = {
    {FlankRole::Left, mp::kBallLeftRow, ps::kBallLeftLabel, &layout::chamfer_b_coordinates::kLeftFlank,
     DoneMark::BallLeftFlank, switchOfB(layout::chamfer_b::kLeftColumn), &layout::chamfer_b::kLeftFlankInputs},
    {FlankRole::Right, mp::kBallRightRow, ps::kBallRightLabel, &layout::chamfer_b_coordinates::kRightFlank,
     DoneMark::BallRightFlank, switchOfB(layout::chamfer_b::kRightColumn), &layout::chamfer_b::kRightFlankInputs},
};

// Designated initializers must follow ProcessKindRow's member order. Omitted members keep their
// defaults: the position check has no layer, move judgement or done mark, and only the tip chamfer
// sets doneMark. The position check's captureless lambda converts to the SectionWriter pointer and
// ignores abortFlag and the tooth.
constexpr std::array<ProcessKindRow, kProcessKindCount> kKinds{{
    {
        .kind = ProcessKind::PositionCheck,
        .name = "位置確認",
        .firstRow = mp::kPositionCheckRow,
        .labelCell = ps::kPositionCheckLabel,
        .flanks = {},
        .endFace = EndFaceUse::None,
        .readsSpeedAndFeed = false,
        .feed = nullptr,
        .check = check::checkPositionStep,
        .join = JoinKind::Other,
        .pathWords = PathWords::None,
        .collect = nullptr,
        .swapsBackFaceSigns = false,
        // the position check refuses nothing
        .write =
            [](int16_t stepIndex, const ProcessList& processList, writer::RowCounter& rowCounter, int16_t&,
               const writer::LaidTooth&) { writer::writePositionCheckSection(stepIndex, processList, rowCounter); },
    },
    {
        .kind = ProcessKind::AxialApproach,
        .name = layout::chamfer_z::kSheetLabel,
        .firstRow = mp::kAxialLeftRow,
        .labelCell = ps::kAxialLabel,
        .flanks = kAxialFlanks,
        .endFace = EndFaceUse::FrontOnly,
        .readsSpeedAndFeed = true,
        .feed = &mp::kFeed,
        .check = check::checkAxialApproachSteps,
        .join = JoinKind::Axial,
        .pathWords = PathWords::AxialShape,
        .collect = writer::collectStepGeometry,
        .swapsBackFaceSigns = false,
        .lay = writer::layPathStep,
        .write = writer::writeAxialApproachSection,
        .judgeMoves = SectionMoves::requireAxialApproachMovesClear,
    },
    {
        .kind = ProcessKind::RadialApproach,
        .name = layout::chamfer_x::kSheetLabel,
        .firstRow = mp::kRadialLeftRow,
        .labelCell = ps::kRadialLabel,
        .flanks = kRadialFlanks,
        .endFace = EndFaceUse::EitherFace,
        .readsSpeedAndFeed = true,
        .feed = &mp::kFeed,
        .check = check::checkRadialApproachSteps,
        .join = JoinKind::Other,
        .pathWords = PathWords::FlankOffsets,
        .collect = writer::collectStepGeometry,
        .swapsBackFaceSigns = true,
        .lay = writer::layPathStep,
        .write = writer::writeRadialApproachSection,
        .judgeMoves = SectionMoves::requireRadialApproachMovesClear,
    },
    {
        .kind = ProcessKind::BallDeburring,
        .name = layout::chamfer_b::kSheetLabel,
        .firstRow = mp::kBallLeftRow,
        .labelCell = ps::kBallLabel,
        .flanks = kBallFlanks,
        .endFace = EndFaceUse::EitherFace,
        .readsSpeedAndFeed = true,
        .feed = &mp::kFeed,
        .check = check::checkBallDeburringSteps,
        .join = JoinKind::Ball,
        .pathWords = PathWords::FlankOffsets,
        .collect = writer::collectStepGeometry,
        .swapsBackFaceSigns = true,
        .lay = writer::layPathStep,
        .write = writer::writeBallDeburringSection,
        .judgeMoves = SectionMoves::requireBallDeburringMovesClear,
    },
    {
        .kind = ProcessKind::TipChamfer,
        .name = layout::semitop_generation::kSheetLabel,
        .firstRow = mp::kTipChamferRow,
        .labelCell = ps::kTipChamferLabel,
        .flanks = {},
        .endFace = EndFaceUse::None,
        .readsSpeedAndFeed = true,
        .feed = &mp::kTipChamferFeed,
        .check = check::checkTipChamferStep,
        .join = JoinKind::Other,
        .pathWords = PathWords::None,
        .collect = writer::collectTipChamferPoint,
        .swapsBackFaceSigns = false,
        .lay = writer::layTipChamferStep,
        .write = writer::writeTipChamferSection,
        .judgeMoves = SectionMoves::requireTipChamferMovesClear,
        .doneMark = DoneMark::TipChamfer,
    },
}};

// Row k holds kind k: the lookups below index the table by the kind's number.
constexpr bool rowsInKindOrder() {
    // For example, kKinds[0] must be PositionCheck (1) and kKinds[4] TipChamfer (5); swapping two
    // rows fails the static_assert.
    for (size_t k = 0; k < kKinds.size(); ++k)
        if (static_cast<size_t>(kKinds[k].kind) != k + 1) return false;
    return true;
}
static_assert(rowsInKindOrder());

// This relies on flanks being in row order, so the axial kind's last row is its right flank's row
// and the position check's last row is its firstRow.
constexpr int64_t lastRowOf(const ProcessKindRow& kind) {
    return kind.flanks.empty() ? kind.firstRow : kind.flanks.back().sourceRow;
}

// The kinds own the rows of the process table, kFirstProcessRow to kLastProcessRow, each once and
// in kind order: a kind's first row follows the last row of the kind before, its flanks' rows
// follow one another from its first row. A kind that leaves a row out, takes one twice or runs
// past the table's last row (and so past the room of rows 5 to 14) fails here.
constexpr bool kindsOwnTheTableRows() {
    // Trace with first row F: position check F, axial F+1 to F+3, radial F+4 and F+5, ball F+6 and
    // F+7, tip chamfer F+8; next ends at F+9.
    int64_t next = mp::kFirstProcessRow;
    for (const ProcessKindRow& kind : kKinds) {
        if (kind.firstRow != next) return false;
        // A kind's first flank must sit on the kind's firstRow itself, since next has not yet
        // moved past it.
        for (const KindFlank& f : kind.flanks)
            if (f.sourceRow != next++) return false;
        if (kind.flanks.empty()) ++next;
    }
    // This catches a table that stops short of kLastProcessRow as well as one that runs past it.
    return next == mp::kLastProcessRow + 1;
}
static_assert(kindsOwnTheTableRows(), "the kinds own the rows of the process table, each once, in kind order");

// A flank's done mark is the cell H of its own row; a kind without flanks has its own in its row
// or none.
constexpr bool doneMarksInTheirRows() {
    for (const ProcessKindRow& kind : kKinds) {
        for (const KindFlank& f : kind.flanks)
            if (mp::rowOf(f.doneMark) != f.sourceRow) return false;
        // A kind with flanks may not also carry its own mark, and a flankless kind's mark must lie
        // in its firstRow.
        if (kind.doneMark && (!kind.flanks.empty() || mp::rowOf(*kind.doneMark) != kind.firstRow)) return false;
    }
    return true;
}
static_assert(doneMarksInTheirRows(), "a done mark is the cell H of its flank's or its kind's row");

// The flanks a step code names, whatever the kind.
struct CodeFlanks {
    bool left = false, root = false, right = false, backFace = false;
};

// kNoStep and any code above 10 name no flank. kWholeProcess shares the value 1 with kLeftFlank,
// so for a flankless kind it names the left flank, which flanksOfStep then fails to find.
CodeFlanks codeFlanks(int16_t code) {
    switch (code) {
        case kLeftFlank: return {true, false, false, false};
        case kRoot: return {false, true, false, false};
        case kRightFlank: return {false, false, true, false};
        case kLeftFlankAndRoot: return {true, true, false, false};
        case kLeftAndRightFlank: return {true, false, true, false};
        case kRootAndRightFlank: return {false, true, true, false};
        case kAllThreeFlanks: return {true, true, true, false};
        case kLeftFlankBackFace: return {true, false, false, true};
        case kRightFlankBackFace: return {false, false, true, true};
        case kBothFlanksBackFace: return {true, false, true, true};
        default: return {};
    }
}

bool names(const CodeFlanks& c, FlankRole role) {
    switch (role) {
        case FlankRole::Left: return c.left;
        case FlankRole::Root: return c.root;
        case FlankRole::Right: return c.right;
    }
    // This is reached only for a role value outside the three enumerators.
    return false;
}

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const ProcessKindRow> processKinds() { return kKinds; }

int64_t lastRow(const ProcessKindRow& kind) { return lastRowOf(kind); }

bool hasDoneMarks(const ProcessKindRow& kind) { return !kind.flanks.empty() || kind.doneMark.has_value(); }

const ProcessKindRow* findProcessKind(int32_t kind) {
    // For example, kind 3 gives kKinds[2], the radial approach; 0 or 6 gives nullptr.
    if (kind < 1 || kind > kProcessKindCount) return nullptr;
    return &kKinds[static_cast<size_t>(kind - 1)];
}

const ProcessKindRow& processKind(ProcessKind kind) {
    const ProcessKindRow* row = findProcessKind(static_cast<int32_t>(kind));
    // Unlike findProcessKind, this raises the subscript error instead of returning null, so
    // callers never need a null check.
    if (!row) core::raise(core::kErrSubscript);
    return *row;
}

StepFlanks flanksOfStep(const ProcessKindRow& kind, int16_t code) {
    const CodeFlanks c = codeFlanks(code);
    // A back-face code (8 to 10) is refused unless the kind machines either face. Code 8 for the
    // axial approach (FrontOnly) therefore gives no flanks.
    if (c.backFace && kind.endFace != EndFaceUse::EitherFace) return {};
    const int32_t named = int32_t(c.left) + int32_t(c.root) + int32_t(c.right);
    StepFlanks step;
    // The count < 3 guard keeps the fixed array in bounds; flanks are taken in the kind's order,
    // not in the code's.
    for (const KindFlank& f : kind.flanks)
        if (names(c, f.role) && step.count < 3) step.flanks[step.count++] = &f;
    // Code 5 on the radial kind finds left and right, so the count is 2, which matches, and the
    // step is kept. Code 4 finds no root, so the count is 1 against 2 named, and the step is
    // refused. Code 1 on the position check finds 0 against 1 named, which is also refused.
    if (step.count != named) return {};  // a flank the kind has not
    return step;
}

int32_t labelPlace(const ProcessKindRow& kind, const KindFlank& flank) {
    // The pointer difference is only meaningful if the flank is an element of kind.flanks. The
    // axial right flank, at index 2, gets place 3.
    return static_cast<int32_t>(&flank - kind.flanks.data()) + 1;
}
}  // namespace zel::nc
