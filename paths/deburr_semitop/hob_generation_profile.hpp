// HobGenerationProfile: the hob-generation drawing of the gear/hob sheet wsHobGeneration. The
// gear and the hob typed on that sheet are read into a GearData and a HobData object; the point
// tables of the hidden sheet wsHobGenerationData (the rack, its generating positions, the gear's
// circles, the generated tooth profile, the finished tooth space, the pitch sector and the
// over-ball parts) feed the sheet's chart "グラフ 1", and S5 to S11 of the gear/hob sheet hold
// the results (tip-chamfer start and depth, tooth thickness at the outside diameter, undercut,
// form and root diameters). R:U of the data sheet hold the two measuring circles.
//
// runHobGeneration is the full recalculation, refreshMeasurementColumns the light one (the
// measuring circles only). The other operations neither unprotect a sheet nor touch screen
// updating or events: called alone they expect both sheets unprotected.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/variant.hpp"

#include "geometry/gear_data.hpp"
#include "geometry/hob_data.hpp"
#include "layout/hob_generation.hpp"
#include "layout/selectors.hpp"

namespace zel::paths::HobGenerationProfile {

// Unprotects both sheets, reads the gear and the hob, clears the point tables (and the record of
// the results), draws, protects
// both sheets again, hides the data sheet and writes the credit block of the gear/hob sheet
// (which must be the active sheet). Events are off from the reads to the protection.
void runHobGeneration();
// Reads the gear again and rewrites the two measuring circles only.
void refreshMeasurementColumns();

// A new hobSheetGear from C5 to C10 and C12, then C11, C13, S17 and S18.
void readHobSheetGear();
// A new hobSheetHob from C6, C7 and C19 to C29, then the rolling step C17 / C18.
void readHobSheetHob();
// Clears columns A to AX of the data sheet from row 4 down to the last used row.
void clearHobPlotData();
// Each measuring circle: 271 points in R:S (T:U) with width 8.22, or width 0 for diameter 0.
void writeMeasurementColumns();
// The tables, the three bound series, the over-ball parts and S5 to S11, the record of the cells
// these results were made from, then the measuring circles; after failed hob checks only the
// series, pointed at empty rows (and no record).
void drawHobGeneration();
// The most rack positions (the middle one and both sides) whose table, with the rows its chart
// series covers below it, fits the data sheet, for a hob of pressure angle alpha (degrees).
double largestRackPositions(double alpha);

struct HobGenerationState {
    std::shared_ptr<geometry::GearData> hobSheetGear;
    std::shared_ptr<geometry::HobData> hobSheetHob;
    // The selector texts of the latest reads (C9, C23), parsed where they were read.
    layout::hob_generation::ThicknessKind thicknessKind = layout::hob_generation::ThicknessKind::Unknown;
    std::optional<layout::Machining> chamferFlag;
    double finishedThicknessValue = 0;  // C11, in the unit of the kind in C9
    double outsideDiameter = 0;         // C13
    double measuringDiameter1 = 0;      // S17, 0 = none
    double measuringDiameter2 = 0;      // S18, 0 = none
    double rollStepNumerator = 0;       // C17
    double rollStepDenominator = 0;     // C18
};

// The module's state, registered as "HobGenerationProfile".
HobGenerationState& state();

// Whether the generated profile on the data sheet (and S5 to S11) was made from the gear and hob
// cells as they now stand: the record that the drawing writes into the workbook when it has
// written every result, and that clearing the tables empties (layout::hob_generation).
bool profileMatchesSheet();

}  // namespace zel::paths::HobGenerationProfile
