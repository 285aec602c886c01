// The change handler that the axial-approach and ball-deburring input sheets share: a flank's
// machining switch in row 15 repaints that flank's row of the NC-program sheet's process table
// while the process is chosen there, and the helix hand typed in C3 goes on to the other sheets
// that keep it. Each sheet's module hands over its own cells.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "zelcore/host.hpp"

namespace zel::sheets::flank_sheet {

// A flank's machining cell (its column in the switch row) and the process-table row it paints.
struct FlankSwitch {
    int64_t column;
    int64_t programRow;
};

struct FlankSheet {
    std::string_view codeName;
    int64_t markRow;                      // the process's mark in column B of wsMakeProgram
    int64_t switchRow;                    // the flanks' "あり" / "なし" row
    std::span<const FlankSwitch> flanks;  // in the order their rows are painted
    std::string_view handCell;
};

// Events off; the sheet unprotected; with the process chosen ("○"), each flank cell the change
// covers repaints its row by the cell's text (recolourFlankRow: wsMakeProgram selected,
// unprotected and protected once per row; a text other than "あり" or "なし" paints nothing);
// whatever the mark, a changed hand is copied on; a changed path or cutter cell empties the done
// mark of the process that reads it (layout::make_program::clearMarksReading); then the sheet
// selected and protected and events on. No error handling of its own: a run-time error ends it
// with events off.
void onFlankSheetChange(const FlankSheet& sheet, const host::CellRange& target);

}  // namespace zel::sheets::flank_sheet
