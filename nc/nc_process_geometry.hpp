// NcProcessGeometry: the geometry of one tool-path step of the NC program (axial approach,
// radial approach, ball deburring). collectProcessGeometry reads the step's coordinate tables
// (readCoordinateTables), builds the step's process path (buildProcessPath) and hands the path,
// the four geometry values ("theta", "minR", "zMaxL", "zMaxR") and a refusal to the program
// writer. readTipChamferData reads the tip-chamfer point for the tip-chamfer section.
//
// Process path table: rows 1..n, columns 1..6: C, Y, X (a radius), Z, move flag (1 cutting,
// 0 positioning: Integer) and side ("L" / "R"). Row 1 is the start row, a positioning row above
// the first point; a positioning row carries kNoCuttingDepth (a Long) as its Z, which the block
// writer never writes. A builder that refuses returns the failure table: one row of
// kFailureValue (Longs) in all six columns.
//
// Each refused check shows its message box (OK, no title, three lines) and sets abortFlag to -1;
// a join of two tables whose axis modes differ or whose ends do not meet names, on one more line
// before the last, the cells of the input sheet that make them differ (where the origins give them);
// a table whose axis mode is broken stops the run (detectAxisMode).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/variant.hpp"
#include "host/dictionary.hpp"
#include "layout/coordinate_table.hpp"
#include "layout/selectors.hpp"
#include "nc/process_list.hpp"

namespace zel::nc::NcProcessGeometry {

// ---- the process path table ---------------------------------------------------------------------
inline constexpr int32_t kPathC = 1;
inline constexpr int32_t kPathY = 2;
inline constexpr int32_t kPathX = 3;
inline constexpr int32_t kPathZ = 4;
inline constexpr int32_t kPathMove = 5;
inline constexpr int32_t kPathSide = 6;
inline constexpr int32_t kPathColumns = 6;
// The columns of a flank table (C, Y, X, Z), the first four of a path row.
inline constexpr int32_t kTableColumns = 4;

inline constexpr int16_t kCutting = 1;
inline constexpr int16_t kPositioning = 0;
// The Z of a positioning row: no cutting depth.
inline constexpr int32_t kNoCuttingDepth = -999999;
// Every value of the failure table.
inline constexpr int32_t kFailureValue = 999999;
// The smallest radius of a block before any point is seen.
inline constexpr double kNoRadius = 999999;
// zMaxL / zMaxR of a path without a row of that side.
inline constexpr double kNoZMax = -999999;
// Below this a C (or Y) value counts as zero when a table's axis mode is classified.
inline constexpr double kAxisTolerance = 0.00001;
// Two points further apart than this in C, Y, X or Z do not meet.
inline constexpr double kMeetTolerance = 0.0001;

// The side text of a flank table handed to buildSidePath: "L", "R" or "LR" (the root, whose
// rows take the side of their point).
enum class TableSide { Left, Right, Root };
std::optional<TableSide> parseTableSide(std::string_view text);

// The axes a flank table uses: "CXY" (C, Y and X), "CX" (Y stays 0), "XY" (C stays 0).
enum class TableAxisMode { CXY, CX, XY };
std::string_view axisModeText(TableAxisMode mode);
std::optional<TableAxisMode> parseTableAxisMode(std::string_view text);

// How two flank tables of one step are joined: "Z" (axial approach), "B" (ball deburring).
// Any other join adds no connecting rows.
enum class JoinKind { Axial, Ball, Other };
JoinKind parseJoinKind(std::string_view text);

std::string_view sideText(layout::Side side);

// Where a flank table was read: the process as the messages name it and the block of its
// coordinate sheet, so that a refusal of its points names their cells, and the cells of its input
// sheet that set it, so that a refusal of two tables that do not join names the cells that keep
// them apart.
struct TableOrigin {
    std::string_view processName;
    const layout::CoordinateTable* block = nullptr;
    const layout::TableInputs* inputs = nullptr;
};

// ---- module state -------------------------------------------------------------------------------
struct NcProcessGeometryState {
    core::VariantArray processPath;
    // The blocks of the last step read: rows 1..n, columns C, Y, X, Z.
    core::VariantArray leftTable, rootTable, rightTable;
    TableOrigin leftOrigin, rootOrigin, rightOrigin;
    int16_t abortFlag = 0;
    double leftToolAngle = 0, rootToolAngle = 0, rightToolAngle = 0;
    double leftMinRadius = 0, rootMinRadius = 0, rightMinRadius = 0;
    double theta = 0, minR = 0, zMaxL = 0, zMaxR = 0;
};
NcProcessGeometryState& state();

// ---- coordinate tables --------------------------------------------------------------------------
// Reads the blocks that step `stepIndex` of the list needs (by its process kind and step code)
// into leftTable / rootTable / rightTable with their tool angles and smallest radii; blocks the
// step does not need keep what they held. A needed block without a point row shows
// "座標データがありません。" and sets abortFlag (the blocks after it are not read).
void readCoordinateTables(int16_t stepIndex, const ProcessList& processList);
// theta := B5 of wsSemitopCoordinates; table := (1 To 1, 1 To 3) with B8, C8, D8.
void readTipChamferData(double& theta, core::VariantArray& table);

// ---- path building ------------------------------------------------------------------------------
// Builds processPath, theta and minR of the step from the tables read, then zMaxL and zMaxR. A
// refused check ends it (processPath as far as it got).
void buildProcessPath(int16_t stepIndex, const ProcessList& processList);
// The origins name the cells of a table whose axis mode is refused (detectAxisMode).
core::VariantArray buildSidePath(const core::VariantArray& table, TableSide side, const TableOrigin& origin = {});
core::VariantArray joinTwoSidePaths(const core::VariantArray& first, const core::VariantArray& second, int16_t stepCode,
                                    JoinKind joinKind, const TableOrigin& firstOrigin = {},
                                    const TableOrigin& secondOrigin = {});
// pathOrigin: where the table whose last point ends the path was read.
core::VariantArray joinThreeSidePaths(const core::VariantArray& path, const core::VariantArray& third,
                                      const TableOrigin& pathOrigin = {}, const TableOrigin& thirdOrigin = {});
// The same, the path's rows kept in place.
core::VariantArray joinThreeSidePaths(core::VariantArray&& path, const core::VariantArray& third,
                                      const TableOrigin& pathOrigin = {}, const TableOrigin& thirdOrigin = {});
// The axis mode from the table's second row: "XY" where its C is 0, then "CX" where its Y is 0.
// The first row that breaks the mode (a C, or a Y, that is not 0 in a mode without it) is refused
// once: the axis-mode message with the coordinate, its point and cell and those of the second row
// (the cells where the origin gives the block), then the whole run stops, so that nothing of the
// program is written. A table of fewer than two rows is error 9.
TableAxisMode detectAxisMode(const core::VariantArray& table, const TableOrigin& origin = {});
layout::Side sideOfPoint(const core::VariantArray& table, int32_t row, TableAxisMode mode);
// Whether the last row of first and row 1 of second agree within kMeetTolerance in C, Y, X, Z.
bool pathsMeet(const core::VariantArray& first, const core::VariantArray& second);
// a; when b differs from a (exactly), the tool-angle message, the line naming the tilt cells of the
// two tables where the origins give them, and abortFlag.
double checkSameToolTilt(double a, double b, const TableOrigin& first = {}, const TableOrigin& second = {});
// Raises zMaxL / zMaxR to the largest Z of the path's "L" / "R" rows.
void findSideZMax(double& zMaxL, double& zMaxR, const core::VariantArray& path);
double smallerOf(double a, double b);

// ---- collection ---------------------------------------------------------------------------------
// abortFlag := 0; the step's tables and path; a refusal sets writerAbortFlag to -1 (it is never
// set back to 0 here); the geometry values into the dictionary and processPath moved into
// pathTable (processPath left empty), also after a refusal.
void collectProcessGeometry(int16_t stepIndex, const ProcessList& processList, core::VariantArray& pathTable,
                            wb::Dictionary& geometryDictionary, int16_t& writerAbortFlag);
// Empties the dictionary and adds "theta", "minR", "zMaxL", "zMaxR" (Doubles), in this order.
void storeGeometryDictionary(wb::Dictionary& geometryDictionary);

}  // namespace zel::nc::NcProcessGeometry
