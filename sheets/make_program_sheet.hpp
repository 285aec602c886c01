// wsMakeProgram: the module of the NC-program sheet. Its change handler keeps the colours of the
// process table in step with the marks in its choice column, shades row 17 by the end face in E17 and passes
// the helix hand typed in E15 on to the chamfer input sheets.
//
// The colour scheme of the process table and its painting operations live here once for the
// whole workbook: the change handlers of the chamfer input sheets (wsChamferZ, wsChamferX,
// wsChamferB) paint their flank rows with recolourFlankRow and keep the hand equal with
// copyHelixHand. A coloured row is part of the NC program; a grey row is not.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/workbook.hpp"
#include "layout/make_program.hpp"
#include "layout/selectors.hpp"
#include "nc/process_list.hpp"

namespace zel::sheets::wsMakeProgram {

// ---- colours (host colour values r + 256·g + 65536·b) -------------------------------------------
constexpr int32_t rgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }
inline constexpr int32_t kGreen = rgb(216, 228, 188);      // C:F of a chosen block, F of a machined flank
inline constexpr int32_t kBlue = rgb(184, 204, 228);       // G:H and K:O of a machined row
inline constexpr int32_t kRed = rgb(230, 184, 183);        // I:J and P of a machined row; J17, M17 (back face)
inline constexpr int32_t kGrey = rgb(191, 191, 191);       // interior of cells outside the program
inline constexpr int32_t kBlack = rgb(0, 0, 0);            // font of cells in the program
inline constexpr int32_t kLightGrey = rgb(219, 219, 219);  // font of cells outside the program

// ---- the process blocks ---------------------------------------------------------------------------
// One block per process kind, block k the rows of kind k (nc/process_kinds: its first row to
// lastRow), chosen by the mark in its first row. Column G of its rows can take a row out of the
// program where the kind's results are calculated (hasDoneMarks): not in the position check's.
struct ProcessBlock {
    int64_t firstRow, lastRow;
    bool flankRows;  // whether column G of its rows can take a row out of the program
};
inline constexpr int32_t kBlockCount = nc::kProcessKindCount;
// The block of process kind 1..kBlockCount; run-time error 9 for another number.
ProcessBlock processBlock(int32_t block);

// The handler watches the choice cells, the helix hand and the end face of
// layout::make_program.

// ---- the module's entries ------------------------------------------------------------------------
// The handler of the sheet's Change event, with the changed range. Events are off for its whole
// run; it leaves the sheet unprotected. It has no error handling of its own: a run-time error
// ends it with events still off (eventsOn switches them on again).
void onMakeProgramChange(const host::CellRange& target);
// The application's Intersect of two ranges of one sheet is a range (not Nothing).
bool isIntersecting(const host::CellRange& a, const host::CellRange& b);
// Switches the application's events on, nothing else.
void eventsOn();

// ---- the shared painting operations ---------------------------------------------------------------
// Paints block 1..kBlockCount by its mark: chosen ("○") in the scheme's colours, a flank row whose G is
// "なし" grey from F to O; not chosen grey with light-grey font from C to P. Another block number
// is run-time error 9.
void recolourProcessBlock(int32_t block);
// Selects and unprotects wsMakeProgram, paints a flank row of the process table by the flank's setting
// (machined in colour from F, not machined grey from F to O, no setting — another text —
// nothing) and protects it again.
void recolourFlankRow(int64_t row, std::optional<layout::Machining> setting);
// J17 and M17 and the font of H17:N17 by the end face in E17; another text paints nothing.
void shadeEndFaceCells();
// Writes the hand as text into C3 of wsChamferZ, wsChamferX and wsChamferB and into E15, in this
// order, without unprotecting (the cells are unlocked). Its callers run it with events off.
void copyHelixHand(std::string_view hand);

}  // namespace zel::sheets::wsMakeProgram
