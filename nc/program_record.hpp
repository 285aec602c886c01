// The record of what the NC program on wsMainNcProgram was made from (AA5 of wsMakeProgram): the
// cells that the creation reads, as lists of the layouts and of the table of process kinds, and
// the records of the results it takes. The creation writes it when it has written the program and
// empties it before it checks anything; the file output writes the program only while the record
// matches the sheets as they stand (docs/ARCHITECTURE.md, "Records of what results were made
// from").
#pragma once

#include <string>
#include <vector>

#include "layout/make_program.hpp"
#include "layout/record_cells.hpp"

namespace zel::nc::ProgramRecord {

// The cells the program is made from, as the sheets stand: of wsMakeProgram the choice cell of
// every process kind, and of each chosen kind its approach and the cells of its rows that the
// creation reads (layout::make_program::kFlankReadColumns for a flank, the tool data and done
// mark of a kind without flanks), and the program data (kProgramDataCells); of wsPostSettings the
// controller L10, the chosen kinds' step labels and the setting the program is written from
// (layout::post_settings::kNcSettingCells); of wsHobGeneration the number of teeth and the tip
// diameter (readNcSettings).
std::vector<layout::RecordBlock> blocks();
// The processes whose results the program is made from: each machined flank of a chosen kind (its
// column G "あり") and a chosen kind without flanks that has a done mark, in the order of the
// process table.
std::vector<layout::make_program::DoneMark> marks();

// The record as the sheets stand now: the digest of blocks() and of each mark's inputs as they
// stand (layout::make_program::inputsRecord).
std::string current();
// Writes the record of the program just written. The creation's checks have found the record of
// each process it takes current, so the records beside their done marks (column AA) stand for
// those processes' inputs and are taken as they are.
void recordCreated();
// Empties the record (before the creation checks anything).
void forget();
// Whether the program on wsMainNcProgram was made from the sheets as they stand.
bool matchesSheets();

}  // namespace zel::nc::ProgramRecord
