// The hidden data sheet wsHobGenerationData behind the chart of the gear/hob sheet: two-column
// point tables (x, y) from row 4, one table per column pair from B:C to AH:AI, and the writer
// that puts one table there. The generated tooth profile V:W and the finished tooth space X:Y
// are read by other processes from row 4 down.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/errors.hpp"
#include "core/variant.hpp"
#include "host/workbook.hpp"
#include "zelcore/documents.hpp"

namespace zel::layout::hob_generation_data {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsHobGenerationData];

// Every table starts in this row; the rows above hold the headings.
inline constexpr int64_t kFirstRow = 4;
// The block the recalculation clears: columns A (1) to AX (50) from kFirstRow down.
inline constexpr int64_t kFirstClearColumn = 1;
inline constexpr int64_t kLastClearColumn = 50;

// First (x) column of each table; y is the column after it.
inline constexpr int64_t kRackOutline = 2;         // B:C  the hob's basic rack
inline constexpr int64_t kTransverseRack = 4;      // D:E  the rack in the gear's transverse plane
inline constexpr int64_t kRackPositions = 6;       // F:G  the rack at its generating positions
inline constexpr int64_t kOutsideCircle = 8;       // H:I
inline constexpr int64_t kPitchCircle = 10;        // J:K
inline constexpr int64_t kBaseCircle = 12;         // L:M
inline constexpr int64_t kRootCircle = 14;         // N:O
inline constexpr int64_t kFormCircle = 16;         // P:Q
inline constexpr int64_t kMeasuringCircle1 = 18;   // R:S
inline constexpr int64_t kMeasuringCircle2 = 20;   // T:U
inline constexpr int64_t kGeneratedProfile = 22;   // V:W  the tooth profile the hob generates
inline constexpr int64_t kFinishedSpace = 24;      // X:Y  the finished gear's tooth space
inline constexpr int64_t kPitchSector = 26;        // Z:AA
inline constexpr int64_t kBall = 28;               // AB:AC  over-ball measurement only
inline constexpr int64_t kBallTransverse = 30;     // AD:AE
inline constexpr int64_t kBallContactCircle = 32;  // AF:AG
inline constexpr int64_t kBallSpace = 34;          // AH:AI
// The profiles the radial approach's section turns (V:W, X:Y, Z:AA).
inline constexpr int16_t kProfileColumns[3] = {22, 24, 26};

// The record of the gear and hob cells the results of the hob generation were made from
// (hob_generation::recordResults), beside the tables and outside the cleared block.
inline constexpr std::string_view kResultsRecord = "BA1";
inline constexpr host::CellRange kResultsRecordCell{1, 53, 1, 53};
// The record of the cells the finished tooth space X:Y was made from, which the finished tooth
// thickness C11 joins (hob_generation::recordResults writes both).
inline constexpr std::string_view kFinishedSpaceRecord = "BA2";

// Column widths are set through cells of row 3.
inline constexpr std::string_view kMeasuringCircle1Width = "R3:S3";
inline constexpr std::string_view kMeasuringCircle2Width = "T3:U3";
inline constexpr std::string_view kBallTablesWidth = "AB3:AI3";
inline constexpr double kShownColumnWidth = 8.22;
inline constexpr double kHiddenColumnWidth = 0;

// The last row a chart series covers when there is nothing to show (rows kFirstRow to this).
inline constexpr int64_t kEmptySeriesLastRow = 10;

// Writes a point array (any bounds, two columns) in one assignment to the table of `column`,
// rows kFirstRow to kFirstRow + rows - 1. Returns the last row written. An array without
// points is run-time error 9 (its bounds cannot be taken).
inline int64_t writeTable(wb::Sheet& sheet, int64_t column, const core::VariantArray& points) {
    if (!points.isAllocated()) core::raise(core::kErrSubscript);
    const int64_t last = kFirstRow + points.rows() - 1;
    sheet.setRange(wb::cellRange(kFirstRow, column, last, column + 1), points);
    return last;
}
// The same for a numeric point array, in one numeric block (a point break leaves its row empty).
inline int64_t writeTable(wb::Sheet& sheet, int64_t column, const core::Array2D<double>& points) {
    if (!points.isAllocated()) core::raise(core::kErrSubscript);
    const int64_t last = kFirstRow + points.rows() - 1;
    sheet.setRange(wb::cellRange(kFirstRow, column, last, column + 1), points);
    return last;
}

}  // namespace zel::layout::hob_generation_data
