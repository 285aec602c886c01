/*
 * Colours the NC-program sheet's process table. A chosen block is painted as machined: green, blue
 * and red fills with black font. An unchosen block is greyed out. In a chosen block, flank rows
 * whose machining is off are greyed from F to O. The end-face choice shades the gear-width and
 * approach cells. The helix hand is copied to the three chamfer sheets and to this sheet.
 * onMakeProgramChange runs whichever of these a change touched, with events off.
 */
#include "sheets/make_program_sheet.hpp"

#include <string>

#include "core/errors.hpp"
#include "layout/selectors.hpp"
#include "nc/process_kinds.hpp"
#include "zelcore/documents.hpp"

namespace zel::sheets::wsMakeProgram {

namespace mp = layout::make_program;

namespace {

// Columns of the process table that the scheme paints.
constexpr int64_t kC = 3, kF = 6, kG = 7, kH = 8, kI = 9, kJ = 10, kK = 11, kO = 15, kP = 16;

// The sheets that hold the helix hand, in the order copyHelixHand writes them.
constexpr std::string_view kHandSheets[] = {kDocumentCodeNames[ZEL_DOC_wsChamferZ],
                                            kDocumentCodeNames[ZEL_DOC_wsChamferX],
                                            kDocumentCodeNames[ZEL_DOC_wsChamferB]};
constexpr int64_t kChamferHandRow = 3, kChamferHandColumn = 3;  // C3

wb::Sheet sheet() { return wb::sheet(mp::kCodeName); }

host::CellRange cells(int64_t row1, int64_t column1, int64_t row2, int64_t column2) {
    return host::CellRange{row1, column1, row2, column2};
}

// Rows r1..r2 as part of the program, from column `from` (C for a whole block, F for a flank
// row): green up to F, blue G:H and K:O, red I:J and P; black font from C.
void paintMachined(wb::Sheet& s, int64_t r1, int64_t r2, int64_t from) {
    // For a flank row, from is F, so the green run is F alone and C:E keep their fill.
    s.setInteriorColor(cells(r1, from, r2, kF), kGreen);
    s.setInteriorColor(cells(r1, kG, r2, kH), kBlue);
    s.setInteriorColor(cells(r1, kK, r2, kO), kBlue);
    s.setInteriorColor(cells(r1, kI, r2, kJ), kRed);
    s.setInteriorColor(cells(r1, kP, r2, kP), kRed);
    // The font goes black from C even for a flank row.
    s.setFontColor(cells(r1, kC, r2, kP), kBlack);
}

void paintOutside(wb::Sheet& s, const host::CellRange& range) {
    s.setInteriorColor(range, kGrey);
    s.setFontColor(range, kLightGrey);
}

}  // namespace

// Both ends are inclusive: ranges that share only one corner cell intersect.
bool isIntersecting(const host::CellRange& a, const host::CellRange& b) {
    return a.row1 <= b.row2 && b.row1 <= a.row2 && a.column1 <= b.column2 && b.column1 <= a.column2;
}

// Entry that only turns events back on, for a handler run that ended before its last line.
void eventsOn() { wb::setEnableEvents(true); }

ProcessBlock processBlock(int32_t block) {
    const nc::ProcessKindRow* kind = nc::findProcessKind(block);
    if (!kind) core::raise(core::kErrSubscript);
    // The third field, used below as flankRows, is the kind's hasDoneMarks. An unknown block
    // raises subscript out of range.
    return {kind->firstRow, nc::lastRow(*kind), nc::hasDoneMarks(*kind)};
}

void recolourProcessBlock(int32_t block) {
    const ProcessBlock b = processBlock(block);
    // This writes without unprotecting. onMakeProgramChange unprotects before calling.
    wb::Sheet s = sheet();
    // The choice mark is read from the block's first row only.
    if (s.text(b.firstRow, mp::kChoiceColumn) == mp::kChosen) {
        paintMachined(s, b.firstRow, b.lastRow, kC);
        // A block without flank rows stays fully painted.
        if (!b.flankRows) return;
        // Rows set Off are greyed from F to O over the fresh paint, and P stays red. Rows set On,
        // or with unreadable text, keep the machined paint.
        for (int64_t r = b.firstRow; r <= b.lastRow; ++r)
            if (layout::parseMachining(s.text(r, mp::kMachinedColumn)) == layout::Machining::Off)
                paintOutside(s, cells(r, kF, r, kO));
    } else {
        paintOutside(s, cells(b.firstRow, kC, b.lastRow, kP));
    }
}

void recolourFlankRow(int64_t row, std::optional<layout::Machining> setting) {
    wb::Sheet s = sheet();
    s.select();
    s.unprotect();
    // An empty setting matches neither branch. The sheet is still selected, unprotected and
    // protected.
    if (setting == layout::Machining::On)
        paintMachined(s, row, row, kF);
    else if (setting == layout::Machining::Off)
        paintOutside(s, cells(row, kF, row, kO));
    s.protect();
}

void shadeEndFaceCells() {
    wb::Sheet s = sheet();
    const std::string face = s.text(mp::kEndFace);
    const host::CellRange gearWidth = wb::parseRange(mp::kGearWidth), approach = wb::parseRange(mp::kApproachAmount);
    const host::CellRange fontCells = wb::parseRange(mp::kEndFaceFontCells);
    // Front alone greys the two cells. Back or both paints them red. Any other text leaves their
    // colours as they were.
    if (face == mp::kFrontEndFace) {
        s.setInteriorColor(gearWidth, kGrey);
        s.setInteriorColor(approach, kGrey);
        s.setFontColor(fontCells, kLightGrey);
    } else if (face == mp::kBackEndFace || face == mp::kBothEndFaces) {
        s.setInteriorColor(gearWidth, kRed);
        s.setInteriorColor(approach, kRed);
        s.setFontColor(fontCells, kBlack);
    }
}

void copyHelixHand(std::string_view hand) {
    const core::Variant text{std::string(hand)};
    // Both callers shown run this with events off, so these writes start no change handler.
    for (std::string_view codeName : kHandSheets)
        wb::sheet(codeName).setCell(kChamferHandRow, kChamferHandColumn, text);
    sheet().setRange(mp::kHelixHand, text);
}

void onMakeProgramChange(const host::CellRange& target) {
    wb::setEnableEvents(false);
    wb::Sheet s = sheet();
    s.unprotect();
    // Any touch of the choice cells repaints all kBlockCount blocks, not only the changed one.
    if (isIntersecting(target, mp::kChoiceCells))
        for (int32_t block = 1; block <= kBlockCount; ++block) recolourProcessBlock(block);
    if (isIntersecting(target, wb::parseRange(mp::kEndFace))) shadeEndFaceCells();
    // A hand typed here goes out to the chamfer sheets and is also written back into its own cell.
    if (isIntersecting(target, wb::parseRange(mp::kHelixHand))) copyHelixHand(s.text(mp::kHelixHand));
    wb::setEnableEvents(true);
}

}  // namespace zel::sheets::wsMakeProgram
