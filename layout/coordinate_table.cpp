/*
 * Reads and writes the four-column coordinate blocks of the process sheets, plus the one
 * tip-chamfer point of the semitop sheet. Each block holds its points from kTableFirstRow down and
 * its tool angle in kTableToolAngleRow of its first column. The writers clear or fill the rows
 * before the angle cell, on a sheet the caller passes in. The readers look the sheet up by code
 * name, find the last filled row of the block's first column, and take the rows from
 * kTableFirstRow down to it.
 */
#include "layout/coordinate_table.hpp"

#include "layout/semitop_coordinates.hpp"

namespace zel::layout {

namespace {
// Takes the rows before the columns and reorders them for wb::cellRange, which takes (row1,
// column1, row2, column2).
host::CellRange columns(int64_t row1, int64_t row2, int64_t column1, int64_t column2) {
    return wb::cellRange(row1, column1, row2, column2);
}
}  // namespace

void clearCoordinateTable(wb::Sheet& sheet, const CoordinateTable& table) {
    const int64_t t = table.firstColumn;
    sheet.clearContents(columns(kTableFirstRow, kTableLastClearedRow, t, t + kTableColumns - 1));
    sheet.clearContents(columns(kTableToolAngleRow, kTableToolAngleRow, t, t));
}

void writeCoordinateTable(wb::Sheet& sheet, const CoordinateTable& table, const core::VariantArray& rows,
                          double toolAngle) {
    const int64_t t = table.firstColumn;
    // rows.upper1() is the last index of the array's first dimension, so rows 0 to n land on sheet
    // rows 8 to 8 + n; for three points upper1() is 2 and the range is rows 8 to 10.
    const int64_t last = kTableFirstRow + rows.upper1();
    sheet.setRange(columns(kTableFirstRow, last, t, t + kTableColumns - 1), rows);
    sheet.setCell(kTableToolAngleRow, t, core::Variant(toolAngle));
}

void writeCoordinateTable(wb::Sheet& sheet, const CoordinateTable& table, const core::Array2D<double>& rows,
                          double toolAngle) {
    const int64_t t = table.firstColumn;
    const int64_t last = kTableFirstRow + rows.upper1();
    sheet.setRange(columns(kTableFirstRow, last, t, t + kTableColumns - 1), rows);
    sheet.setCell(kTableToolAngleRow, t, core::Variant(toolAngle));
}

host::CellRange coordinateTableColumn(const CoordinateTable& table, int32_t offset, int64_t lastRow) {
    // An offset outside 0..3 raises the subscript error before any range is built.
    if (offset < 0 || offset >= kTableColumns) core::raise(core::kErrSubscript);
    const int64_t c = table.firstColumn + offset;
    return columns(kTableFirstRow, lastRow, c, c);
}

int64_t lastCoordinateRow(const CoordinateTable& table) {
    const int64_t last = wb::sheet(table.sheetCodeName).lastRow(table.firstColumn);
    // A block whose first column holds only its tool angle in row 5 gives a last row of 5; this
    // turns that into 7, so every caller sees an empty block.
    return last < kTableFirstRow ? kTableFirstRow - 1 : last;
}

core::VariantArray readCoordinateTable(const CoordinateTable& table) {
    const int64_t last = lastCoordinateRow(table);
    // An empty block returns an array without elements, never a range whose last row lies above
    // its first.
    if (last < kTableFirstRow) return core::VariantArray();
    const int64_t t = table.firstColumn;
    return wb::sheet(table.sheetCodeName).values(columns(kTableFirstRow, last, t, t + kTableColumns - 1));
}

core::VariantArray readCoordinateDepths(const CoordinateTable& table) {
    const int64_t last = lastCoordinateRow(table);
    if (last < kTableFirstRow) return core::VariantArray();
    // Z is the block's fourth column, firstColumn + 3.
    const int64_t z = table.firstColumn + kTableColumns - 1;
    return wb::sheet(table.sheetCodeName).values(columns(kTableFirstRow, last, z, z));
}

core::Variant readToolAngle(const CoordinateTable& table) {
    return wb::sheet(table.sheetCodeName).cell(kTableToolAngleRow, table.firstColumn);
}

core::VariantArray readTipChamferPoint() {
    namespace st = semitop_coordinates;
    const int64_t c = st::kPointColumn;
    return wb::sheet(st::kCodeName).values(columns(st::kPointRow, st::kPointRow, c, c + st::kPointValues - 1));
}

core::Variant readTipChamferToolAngle() {
    return wb::sheet(semitop_coordinates::kCodeName).range(semitop_coordinates::kToolAngle);
}

}  // namespace zel::layout
