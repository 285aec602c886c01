// Entries of the result clearing (ResetResults).
#include "exports/entry.hpp"
#include "paths/deburr_semitop/reset_results.hpp"

namespace reset = zel::paths::ResetResults;

// Each of these twelve entries takes no arguments and only forwards to the ResetResults function
// of the same name. Renaming either side therefore breaks the match between the entry the workbook
// calls and the function it runs.
ZEL_PROCEDURE(ResetResults, resetAxisApp, "") { reset::resetAxisApp(); }
ZEL_PROCEDURE(ResetResults, resetAxisAppLeft, "") { reset::resetAxisAppLeft(); }
ZEL_PROCEDURE(ResetResults, resetAxisAppRight, "") { reset::resetAxisAppRight(); }
ZEL_PROCEDURE(ResetResults, resetAxisAppRoot, "") { reset::resetAxisAppRoot(); }
ZEL_PROCEDURE(ResetResults, resetDiaApp, "") { reset::resetDiaApp(); }
ZEL_PROCEDURE(ResetResults, resetDiaAppLeft, "") { reset::resetDiaAppLeft(); }
ZEL_PROCEDURE(ResetResults, resetDiaAppRight, "") { reset::resetDiaAppRight(); }
ZEL_PROCEDURE(ResetResults, resetBallDeburr, "") { reset::resetBallDeburr(); }
ZEL_PROCEDURE(ResetResults, resetBallDeburrLeft, "") { reset::resetBallDeburrLeft(); }
ZEL_PROCEDURE(ResetResults, resetBallDeburrRight, "") { reset::resetBallDeburrRight(); }
// The semitop point and mirror results have no left or right variant here; each is a single entry.
ZEL_PROCEDURE(ResetResults, resetSemiTopPoint, "") { reset::resetSemiTopPoint(); }
ZEL_PROCEDURE(ResetResults, resetSemiTopMirror, "") { reset::resetSemiTopMirror(); }
