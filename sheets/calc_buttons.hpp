// CalcButtons: the procedures behind the calculation buttons of the process input sheets and
// three further sheet buttons. A calculation button names the column of the side's cutter data,
// checks that every cutter row of that column is filled (checkToolDataEntered) and only then
// starts the side's pipeline; whatever the pipeline does (its path written, or its own refusal
// with its message) is the button's result. The further buttons copy the flank settings of the
// axial-approach sheet into its root settings, open the NC output settings form modeless and
// open the end-mill form with the active sheet's tool model chosen.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "layout/selectors.hpp"

namespace zel::sheets::CalcButtons {

// Module-level variables: all 0 when the library is loaded, on its end and after a stop.
struct CalcButtonsState {
    int16_t toolColumn = 0;          // column (3 C, 4 D, 5 E) whose cutter rows the check reads
    int16_t abortFlag = 0;           // -1 after the check found the cutter rows incomplete
    int16_t semitopPlotColumn = 0;   // first column of the semitopping plot table (2)
    int16_t semitopCoordColumn = 0;  // first column of the semitopping point row (2)
    int16_t semitopTurnAngle = 0;    // turn of the semitopping point in degrees (0)
};
CalcButtonsState& state();

inline constexpr int16_t kAbort = -1;

// The cutter rows of each process sheet, checked in column toolColumn: every cell filled.
struct CutterRows {
    std::string_view codeName;
    int64_t firstRow, lastRow;
};
inline constexpr int16_t kColumnC = 3, kColumnD = 4, kColumnE = 5;

// The check of the active sheet's cutter rows in column toolColumn: abortFlag 0 when all are
// filled; otherwise the message and abortFlag -1: the request, the empty cells of the column in row
// order ("セルC32、C34が空欄です。"), the stop line; on a sheet that is no process sheet the request
// and the stop line alone.
// With toolColumn 0 the host refuses the range (run-time error 1004) and abortFlag stays 0.
void checkToolDataEntered();

// Calculation buttons. The side is "L" or "R" (the entries name it); no side is run-time error 5.
// wsChamferZ: left flank column C, right flank column E; the root column D.
void calcChamferZ(std::optional<layout::Side> side);
void calcChamferZRoot();
// wsChamferX: left flank column C, right flank column D.
void calcChamferX(std::optional<layout::Side> side);
// wsChamferB (ball-end-mill deburring): left flank column C, right flank column D.
void calcChamferB(std::optional<layout::Side> side);
// wsSemitopGeneration: column C. Sets the five variables, checks the cutter rows and runs the
// semitopping with them, then protects its sheet; in every case it ends by showing and selecting
// wsSavedDataList and selecting wsSemitopGeneration.
void calcSemitopGeneration();

// wsChamferZ: rows 21 to 23 of the flank's column (C left, E right) as numbers into rows 26 to
// 28 of the same column (the flank's side of the root path). All three are read before the
// first write; the sheet is written without being unprotected.
void copyFlankToRootSettings(std::optional<layout::Side> side);
// Shows NcOutputSettingsForm modeless (its default instance initialises itself on first use).
void showNcOutputSettingsModeless();
// Fills the lists of EndMillForm for the active sheet, chooses the sheet's tool model in
// ComboBox1 (row 8 of the active cell's column on wsChamferX, wsChamferZ and wsChamferB; C6 on
// wsSemitopGeneration; nothing on another sheet) and shows the form modeless.
void openToolDbForm();

}  // namespace zel::sheets::CalcButtons
