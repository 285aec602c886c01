// DiaApp: the chamfer of one tooth flank cut by a taper-ball end mill that approaches the flank
// radially. Inputs on wsChamferX (column C left flank, D right flank), results on
// wsChamferXCoordinates (the coordinate table the NC program reads) and wsChamferXPlotData (the
// point lists behind the charts), done marks in H9 / H10 of wsMakeProgram.
//
// The pipeline reads, checks and computes everything before its first write: an input check, a
// refused cutter or a path of too many points shows its message box, sets the module's abort
// flag and leaves every sheet as it was. The module state lives in dia_app_state.hpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "layout/selectors.hpp"

namespace zel::paths::DiaApp {

using layout::Side;

// ---- pipeline and process frame ---------------------------------------------------------------
// side "L" or "R" (the entries parse the text with layout::parseSide; no side reads column 0);
// sectionMode 0 (full calculation, ending with the side's done mark) or -1 (only the tool
// sections at the axial position axialValue: no coordinate table, so the done mark stays as it
// was).
void calcDiaApp(std::optional<Side> side, int16_t sectionMode, double axialValue);
// A new gear from wsHobGeneration C5..C12, outsideDiameter := C13.
void readGearData();
// "済" into wsMakeProgram H9 (left) or H10 (right); no side writes nothing.
void markDone(std::optional<Side> side);
// Empties the side's status cell; leaves screen updating and events both on.
void clearDoneMark(std::optional<Side> side);

// ---- inputs and cutter ------------------------------------------------------------------------
// The inputs of the column (3 = C, 4 = D) with their checks.
void readDiaAppInput(int16_t column);
// endMillTool and tipProfile from the cutter rows of the column: the end mill checked as every
// sheet's end mill is (paths::requireEndMill; its taper-end check only warns), a refusal stopping the
// run.
void readDiaAppTool(int16_t column);

// ---- path -------------------------------------------------------------------------------------
// The approach and involute path of the right flank, or the refusal of more than 200 steps.
void diaAppPathPoints();
// The right flank's path turned into the left flank's: X, C and the turned X negated.
void mirrorLeftPath();

// ---- drawing arrays and coordinate table ------------------------------------------------------
void diaAppBallCircles();
void diaAppToolOutlines();
void diaAppToolSections(double axialValue);
void diaAppTableAndOutlines();

// ---- result sheets ----------------------------------------------------------------------------
void clearDiaApp(std::optional<Side> side, int16_t sectionMode);
void writeDiaApp(std::optional<Side> side, int16_t sectionMode);

// ---- section at an axial position -------------------------------------------------------------
// The tooth profiles turned by the helix twist of the axial position R4 of wsChamferX and the
// tool sections of the flanks chosen with the sheet's option buttons.
void calcDiaAppSection();
// Copies the profile of columns sourceColumn, sourceColumn + 1 of wsHobGenerationData (from row 4)
// into targetColumn, targetColumn + 1 of wsChamferXPlotData (from row 7), turned by angle (radians).
void copyRotatedProfile(int16_t sourceColumn, int16_t targetColumn, double angle);

}  // namespace zel::paths::DiaApp

namespace zel::paths::RadialProfilePoints {

// The tooth space of the gear on wsHobGeneration, each flank moved back by J4 of wsChamferX,
// as a point list in AU:AV of wsChamferXPlotData.
void writeRadialProfilePoints();

}  // namespace zel::paths::RadialProfilePoints
