// ProcessResets: the result clears that a job load runs after it has written a process's inputs.
// Each clears every result of its process (coordinate tables, plot data, done marks), so the
// process must be calculated again from the loaded inputs, and ends with screen updating and
// events on and the process's sheet active.
//
// The loaders' one seam to the result resets of the deburring/semitopping subsystem: each
// forwards to the procedure of the same name in ResetResults.
#pragma once

namespace zel::jobs::ProcessResets {

// Axial-approach chamfer: left flank, right flank, root; wsChamferZ active at the end.
void resetAxisApp();
// Radial-approach chamfer: left and right flank; wsChamferX active at the end.
void resetDiaApp();
// Ball end-mill deburring: left and right flank; wsChamferB active at the end.
void resetBallDeburr();
// Semitopping: the computed tip-chamfer point, then its mirror on the other flank;
// wsSemitopGeneration active at the end.
void resetSemiTopPoint();
void resetSemiTopMirror();

}  // namespace zel::jobs::ProcessResets
