// Module-level state of the radial-approach chamfer module DiaApp. It keeps its values between
// calls until the next calculation replaces them or a stop of the whole run resets the module.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/array2d.hpp"
#include "geometry/gear_data.hpp"
#include "geometry/tool_shape.hpp"
#include "geometry/tool_tip_profile.hpp"

namespace zel::paths::DiaApp {

namespace detail {
struct JudgedPath;
}

struct DiaAppState {
    // 0 at the start of a calculation, -1 after a failed check.
    int16_t abortFlag = 0;
    // The gear of the gear/hob sheet and its outside diameter (C13, unchanged).
    std::shared_ptr<geometry::GearData> gear;
    double outsideDiameter = 0;
    // The root diameter that the hob's datum cuts on the gear (geometry::rootDiameter), as the sheets
    // show it (layout::hob_generation::shownRootDiameter).
    double rootDiameter = 0;

    // ---- inputs of the side's column of wsChamferX, with the signs the calculation uses -------
    std::string machiningFlag;       // row 15, "あり" / "なし", kept only
    double toolAngle = 0;            // row 16, degrees as entered
    double pitchAngle = 0;           // row 17, radians
    double startRadius = 0;          // row 18 / 2
    double approachStartZ = 0;       // row 19
    double approachXOffset = 0;      // row 20
    double approachStartC = 0;       // −row 21, degrees
    double endZ = 0;                 // row 22
    double startZ = 0;               // row 23
    double endDepth = 0;             // row 24
    double startDepth = 0;           // row 25
    double endC = 0;                 // −row 26, degrees
    double startC = 0;               // −row 27, degrees
    double ballRadius = 0;           // row 31
    double approachSectionStep = 0;  // J36; its sign follows the direction of the approach
    // The helix's turn of the gear's sections per mm into the gear (radians, by the hand C3) in the
    // frame the path is computed and judged in, the right flank's: the left flank's path is its
    // mirror image, in which the gear turns the other way. 0 for a spur gear.
    double twistPerDepth = 0;

    // The last end mill built; a failed construction keeps the previous one.
    std::shared_ptr<geometry::ToolShape> endMillTool;
    // The cutter's tip profile, rebuilt on every run.
    std::shared_ptr<geometry::ToolTipProfile> tipProfile;

    // ---- path and drawing arrays ----------------------------------------------------------------
    // The path the moves' judgement laid and found to hold, with what it was laid from: the
    // coordinate table takes it while those inputs still stand (detail::JudgedPath).
    std::shared_ptr<const detail::JudgedPath> judgedPath;
    int32_t involuteSteps = 0;  // n: the involute points are rows m .. m + n
    int32_t approachCount = 0;  // m: the approach points are rows 0 .. m − 1
    // Rows 0 To n + m, columns 0 To 6: β (deg), X, Y, C (deg), turned X, turned Y, Z.
    core::Array2D<double> diaAppPath;
    // The point lists drawn on the charts, two columns (x, y) each, held as numbers so that they
    // go onto the plot sheet as one numeric block; a blank separator between two pieces is
    // host::kEmptyCellNumber (its cells stay empty).
    core::Array2D<double> ballCircles;
    core::Array2D<double> toolOutline;
    core::Array2D<double> tiltedToolOutline;
    core::Array2D<double> projectedToolOutline;
    core::Array2D<double> involuteToolSections;
    core::Array2D<double> approachToolSections;
    // Rows 0 To n + m, columns 0 To 3: C, turned X, turned Y, Z.
    core::Array2D<double> diaAppTable;
    core::Array2D<double> approachToolOutlines;
    core::Array2D<double> involuteToolOutlines;
};

// The module's state, registered as "DiaApp".
DiaAppState& state();

}  // namespace zel::paths::DiaApp
