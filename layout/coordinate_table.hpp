// The coordinate tables of the process sheets (wsChamferZCoordinates, wsChamferXCoordinates,
// wsChamferBCoordinates; the one point of wsSemitopCoordinates):
// one block of four columns (C, Y or turned X, X or turned Y, Z) per process, from row 8 down,
// with the tool angle in row 5 of the block's first column. The chamfer modules write them and
// the NC generator reads them through these functions only.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/variant.hpp"
#include "host/workbook.hpp"

namespace zel::layout {

struct CoordinateTable {
    std::string_view sheetCodeName;
    int32_t firstColumn;  // the first of the block's four columns
};

// A cell of an input sheet by its row and column.
struct InputCell {
    int64_t row;
    int64_t column;
};

// Where a coordinate table is set on its process's input sheet, so that the NC creation, which
// joins the tables of one step, names the cells that keep two of them apart: the sheet (its code
// name and its label in messages), the cells of the axis mode and of the tool tilt the table was
// computed with, and the cells whose values set the table's first and last points. Every list of one sheet runs in one
// order, so that the cells at one place of two lists set the same value of their points: where a
// table's last point should be the next table's first, the cells at each place hold the same
// value. A point where no table joins has no list.
struct TableInputs {
    std::string_view sheetCodeName;
    std::string_view sheetLabel;
    InputCell axisMode;
    InputCell toolTilt;
    std::span<const InputCell> firstPoint = {};
    std::span<const InputCell> lastPoint = {};
};

inline constexpr int64_t kTableFirstRow = 8;
inline constexpr int64_t kTableToolAngleRow = 5;
inline constexpr int32_t kTableColumns = 4;
// What the NC creation takes as 0 when it reads a table's axis mode from its second row (C: the
// mode "X-Y", Y: "C-X"); every row of the table must then keep that axis within it.
inline constexpr double kTableAxisTolerance = 0.00001;
// The last row the clearing of a block empties.
inline constexpr int64_t kTableLastClearedRow = 900000;

// Empties rows 8 to 900000 of the block's four columns, then its tool angle cell.
void clearCoordinateTable(wb::Sheet& sheet, const CoordinateTable& table);
// The rows of the table (rows 0 To n of the array into rows 8 to 8 + n of the block), then the
// tool angle into row 5.
void writeCoordinateTable(wb::Sheet& sheet, const CoordinateTable& table, const core::VariantArray& rows,
                          double toolAngle);
void writeCoordinateTable(wb::Sheet& sheet, const CoordinateTable& table, const core::Array2D<double>& rows,
                          double toolAngle);
// The range a series of the table binds to: column `offset` (0..3) of the block, rows 8 to
// lastRow.
host::CellRange coordinateTableColumn(const CoordinateTable& table, int32_t offset, int64_t lastRow);

// The last filled row of the block (its first column); kTableFirstRow - 1 when the block is empty.
int64_t lastCoordinateRow(const CoordinateTable& table);
// The block's rows 8 to its last filled row, columns 1..4 of the result; an empty block gives an
// array without elements.
core::VariantArray readCoordinateTable(const CoordinateTable& table);
// The Z column alone of the same rows, column 1 of the result (the depths of the table's points).
core::VariantArray readCoordinateDepths(const CoordinateTable& table);
// The tool angle of the block (row 5 of its first column).
core::Variant readToolAngle(const CoordinateTable& table);

// The tip-chamfer point of wsSemitopCoordinates: (1 To 1, 1 To 3) with C (B8), Y (C8) and X (D8),
// whatever stands below row 8.
core::VariantArray readTipChamferPoint();
// B5 of wsSemitopCoordinates.
core::Variant readTipChamferToolAngle();

}  // namespace zel::layout
