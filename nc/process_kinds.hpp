// The process kinds of the NC program, one row each: everything the creation needs to know
// about a kind in one place. The process selection reads its choice cell and runs its step check,
// the step labels and the tool data come from its flanks' rows, the geometry reads its flanks'
// coordinate tables and joins them as the row says, and the main program writer collects what
// the row's collector needs, swaps the back-face signs where the row says so and calls the row's
// section writer. Adding a kind is one row here, one section writer and one NC case
// (docs/ARCHITECTURE.md, "Adding a process kind").
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "layout/coordinate_table.hpp"
#include "layout/make_program.hpp"
#include "nc/laid_tooth.hpp"
#include "nc/main_program_writer.hpp"
#include "nc/nc_process_geometry.hpp"
#include "nc/process_list.hpp"

namespace zel::nc {

// The cell on a process sheet that a flank row of the process table shows: the sheet (its code
// name and its label in messages), the cell and the words it offers.
struct FlankSwitch {
    std::string_view sheet;
    std::string_view label;
    int64_t row;
    int64_t column;
    const wb::Choice* choice;
};

// The part of a tooth that a flank row of the process table machines.
enum class FlankRole { Left, Root, Right };

// One flank of a process: its source row of the process table (wsMakeProgram), the cell of its
// step label on wsPostSettings, its coordinate table and its done mark (column H of its row, with
// the record of its inputs beside it). Its place among the step labels is its place in the kind's
// list of flanks, from 1.
struct KindFlank {
    FlankRole role;
    int64_t sourceRow;
    const char* labelCell;
    const layout::CoordinateTable* coordinates;
    layout::make_program::DoneMark doneMark;
    // The flank's machining switch on its process sheet ("あり" / "なし"), which column G of its
    // row shows.
    FlankSwitch machining;
    // The cells of its input sheet that set its table's axis mode and the points where it joins
    // the kind's other tables in one step; null for a flank that is never joined.
    const layout::TableInputs* inputs = nullptr;
};

// Which end faces a kind machines: none asked (the position check, the tip chamfer), the front
// face only (a back face in E17 is refused), or the face of E17, either or both.
enum class EndFaceUse { None, FrontOnly, EitherFace };

// The words of a tooth-path block (tooth_path_block.hpp): the axial approach's Z word with the
// side's shape adjustment, or the flank sections' X and Z words with the radial and axial
// offsets (one gear width further on the back face).
enum class PathWords { None, AxialShape, FlankOffsets };

// A step check: writes the step codes of its own process into its row of the table, from place 1
// (nc_program_check.hpp).
using StepCheck = void (*)(StepCodes& stepCodes);
// What the writer collects for a step before its section; a refusal sets abortFlag to -1
// (program_sections.hpp).
using SectionCollector = void (*)(int16_t stepIndex, const ProcessList& processList, int16_t& abortFlag);
// The tooth of a section's step, laid once for the creation (laid_tooth.hpp).
using SectionLayer = NcProgramWriter::LaidTooth (*)(int16_t stepIndex, const ProcessList& processList);
// A section writer: the section of step stepIndex below rowCounter, which it leaves on the empty
// row after the section, with the step's laid tooth; a refusal sets abortFlag to -1 and ends it at
// once.
using SectionWriter = void (*)(int16_t stepIndex, const ProcessList& processList,
                               NcProgramWriter::RowCounter& rowCounter, int16_t& abortFlag,
                               const NcProgramWriter::LaidTooth& tooth);
// The judgement of the moves a section adds around its path rows (nc_section_moves.hpp), with the
// writer's values of the step as its section takes them and the step's laid tooth, whose blocks the
// section writes: a move that reaches the gear too far is refused by the cell that drives it and the
// whole run stops, before anything is written.
using SectionMovesCheck = void (*)(int16_t stepIndex, const ProcessList& processList,
                                   const NcProgramWriter::LaidTooth& tooth);

struct ProcessKindRow {
    ProcessKind kind;
    // As the NC-program sheet and the messages name it: the label of its input sheet (a kind with one).
    std::string_view name;
    // The process's first row of the process table: its choice cell (column B), its approach
    // (column P), and the tool data of a kind without flanks.
    int64_t firstRow;
    // The cell of the process label on wsPostSettings (place 0 of the step labels).
    const char* labelCell;
    // The flanks machined as steps (none for a process of one whole step), in the order of their
    // rows.
    std::span<const KindFlank> flanks;
    EndFaceUse endFace;
    // Whether a step carries a spindle speed and a feed (the position check machines nothing).
    bool readsSpeedAndFeed;
    // The feed's cell as the kind's section writes it (the tooth-path blocks round it to a whole
    // F word, the tip chamfer writes it as it stands); null where no feed is read.
    const wb::ColumnInput* feed;
    StepCheck check;
    // How two flank tables of one step are joined.
    NcProcessGeometry::JoinKind join;
    PathWords pathWords;
    // null: the section reads the settings only.
    SectionCollector collect;
    // A back-face step (codes 8 to 10) is written with the Y, Z and rotary signs swapped
    // (invertAxisSigns before the section, restoreAxisSigns after).
    bool swapsBackFaceSigns;
    // Run after the collector (and the back-face signs); its tooth goes to the judgement and to the
    // section writer. Null where the section has no tooth.
    SectionLayer lay = nullptr;
    SectionWriter write;
    // Run on the laid tooth before the section writer; null where the section adds no move around
    // a path.
    SectionMovesCheck judgeMoves = nullptr;
    // The done mark of a kind without flanks whose results are calculated (the tip chamfer's
    // H13); a kind with flanks has one per flank, the position check none.
    std::optional<layout::make_program::DoneMark> doneMark = std::nullopt;
};

// The rows of kinds 1 to kProcessKindCount, in order: the order of the selection's checks, of
// the step table and of the program.
std::span<const ProcessKindRow> processKinds();
// The last row of the process table that a kind owns: its last flank's, or its first row for a
// kind without flanks. The kinds own the rows kFirstProcessRow to kLastProcessRow of the table one
// after another (checked at compile time).
int64_t lastRow(const ProcessKindRow& kind);
// Whether the kind's results are calculated and marked done: one mark per flank, or the kind's
// own (the position check has none).
bool hasDoneMarks(const ProcessKindRow& kind);
// The row of a kind; run-time error 9 for a value outside the table.
const ProcessKindRow& processKind(ProcessKind kind);
// The row of a kind number, or nullptr outside 1..kProcessKindCount.
const ProcessKindRow* findProcessKind(int32_t kind);

// The flanks of the kind that a step code machines, in the order of the kind's flanks (at most
// three): 1 left, 2 root, 3 right, 4 left and root, 5 left and right, 6 root and right, 7 all
// three, 8 to 10 as 1, 3 and 5 on the back face. A code that is no step of the kind (a flank the
// kind has not, a back face it does not machine) machines none; so does every code of a kind
// without flanks.
struct StepFlanks {
    const KindFlank* flanks[3] = {nullptr, nullptr, nullptr};
    int32_t count = 0;
};
StepFlanks flanksOfStep(const ProcessKindRow& kind, int16_t code);

// The place of a flank among its kind's step labels (1 to 3).
int32_t labelPlace(const ProcessKindRow& kind, const KindFlank& flank);
}  // namespace zel::nc
