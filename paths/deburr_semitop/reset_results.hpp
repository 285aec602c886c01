// ResetResults: the clearing of the tool-path processes' results, so that each process is
// calculated again from the inputs on its sheet (a loaded job runs them after writing the inputs
// back). The flank-chamfer and ball-deburring resets call the clearing of their process; the two semitopping resets
// clear their cells themselves. Each ends with its process's done mark empty, screen updating and
// events on, and its input sheet selected.
#pragma once

namespace zel::paths::ResetResults {

// Both flanks and the root of the axial approach; wsChamferZ selected.
void resetAxisApp();
void resetAxisAppLeft();
void resetAxisAppRight();
void resetAxisAppRoot();
// The data rows, charts and done marks of both sides of the radial approach; wsChamferX selected.
void resetDiaApp();
void resetDiaAppLeft();
void resetDiaAppRight();
// The table, plot columns, series and done marks of both sides of the ball deburring; wsChamferB
// selected.
void resetBallDeburr();
void resetBallDeburrLeft();
void resetBallDeburrRight();
// The semitopping's point (B8:D8 and its two placed outlines G:H, K:L of the plot table), or its
// mirror (E8:G8, I:J, M:N); the done mark H13; wsSemitopGeneration selected.
void resetSemiTopPoint();
void resetSemiTopMirror();

}  // namespace zel::paths::ResetResults
