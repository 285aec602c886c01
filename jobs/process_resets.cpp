// The loaders' resets are those of ResetResults.
#include "jobs/process_resets.hpp"

#include "paths/deburr_semitop/reset_results.hpp"

namespace zel::jobs::ProcessResets {

// loadSavedJob calls this after writing the three chamfer lists of the axial sheet, then fits
// chart 1 and turns events off again before the next sheet.
void resetAxisApp() { paths::ResetResults::resetAxisApp(); }
void resetDiaApp() { paths::ResetResults::resetDiaApp(); }
void resetBallDeburr() { paths::ResetResults::resetBallDeburr(); }
// loadSavedJob calls this right before resetSemiTopMirror, once the semitopping list is written.
void resetSemiTopPoint() { paths::ResetResults::resetSemiTopPoint(); }
void resetSemiTopMirror() { paths::ResetResults::resetSemiTopMirror(); }

}  // namespace zel::jobs::ProcessResets
