// wsHobProfileCheck: the module of the hob profile check sheet. The gear/hob sheet copies its hob
// into D5:D17 and shows this sheet; here the user draws the hob's tooth outline with its two
// marker lines on the sheet's chart, finds the tip-chamfer height at which the chamfer starts on
// the gear at the diameter in K11, and either copies D5:D17 back to the gear/hob sheet or goes
// back without them.
//
// The module keeps one HobData object, built from D5:D17 at each drawing; a stop of the whole
// run drops it.
#pragma once

#include <memory>

#include "geometry/hob_data.hpp"

namespace zel::sheets::wsHobProfileCheck {

// wsHobGenerationData unprotected, the outline cells cleared, the hob read, the outline and the
// markers written, the chart scaled, the credit block written, wsHobGenerationData protected.
// A protuberance angle the outline refuses stops the whole run with the outline cells cleared
// and wsHobGenerationData unprotected.
void drawHobProfileCheck();
// K12: the chamfer height of the hob D5:D11, D13 at which the chamfer it generates on the gear of
// wsHobGeneration (C5, C8, F10) starts at the diameter K11; 999999 where no height reaches K11.
void calcChamferHeight();
// Asks first; on Yes copies D5:D17 to C6, C7, C19:C29 of wsHobGeneration with events off. On
// either answer writes the credit block and goes back to wsHobGeneration, hiding this sheet.
void reflectToHobGeneration();
// Back to wsHobGeneration without copying; this sheet hidden.
void returnToHobGeneration();

// The steps of the drawing, each an entry of its own.
// B4:C100 of wsHobGenerationData cleared.
void clearHobProfilePoints();
// A new HobData object from D5:D17 into the module state.
void readHobProfileInputs();
// The outline of the module's object from B4 of wsHobGenerationData, the marker points in X5:Y9.
// Run-time error 91 before any object was read.
void writeHobProfilePoints();
// Chart 1 of the active sheet scaled to the outline in B4:C100 (y span = 2 x-maximum / 1.4).
void scaleHobProfileChart();

// The module's object (nullptr before the first reading).
std::shared_ptr<geometry::HobData> hobProfile();

// The y window is this many times narrower than twice the x axis' maximum.
inline constexpr double kChartAspect = 1.4;

}  // namespace zel::sheets::wsHobProfileCheck
