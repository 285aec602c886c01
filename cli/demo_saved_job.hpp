// zelwork demo, last step: the example job stored in a job database of the workbook's folder,
// one input changed, and the stored job loaded back.
#pragma once

#include <iosfwd>

#include "cli/library.hpp"
#include "standin/standin.hpp"

namespace zel::cli {

// Brings the two database files (settings and jobs) into the workbook's folder (replacing the
// demo's own files of an earlier run), saves the job, changes the number of teeth, loads the job
// and prints the number of teeth before and after on err. Returns 0 when the loaded job holds
// the saved number of teeth again.
int runDemoSavedJob(Library& lib, standin::Host& host, std::ostream& err);

}  // namespace zel::cli
