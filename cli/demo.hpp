// zelwork demo: the bundled example job, played as the user works the workbook. The two database
// files are made in a temporary folder and prepared (the settings table with a ready-made
// post-processor setting, the job table; demo_saved_job.hpp). A sample gear, its hob and its
// cutters are entered; the gear/hob sheet is recalculated (hob generation), then the
// axial-approach chamfer of the left flank, the right flank and the root, the radial-approach
// chamfer and the ball deburring of both flanks and the semitopping are calculated by pressing the
// calculation buttons of their sheets; the sheet's results and the coordinate tables are printed.
// Then the NC program of the job is created with the setting picked in the NC output settings
// form and written into the workbook's folder (demo_nc.hpp). Last, the job is saved into the job
// database, an input is changed and the job is loaded back.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/library.hpp"
#include "standin/standin.hpp"

namespace zel::cli {

// The example as one script of `zelwork run` (set-up, the hob generation and the eight calculations).
std::string demoScript();
// The same script up to the NC program's creation: the databases (made in databaseFolder, by
// default the current one), the inputs, the hob generation, the eight calculations, the program
// data and setting, the processes chosen (the benchmark of the creation plays it).
std::string demoScriptBeforeCreation(const std::string& databaseFolder = "");

// Plays the example on a host connected to the library: a progress line per process on err,
// the coordinate tables on out; with saveFile not empty, the workbook is saved there as JSON;
// with plotDir not empty, the charts that the calculations filled are drawn there as SVG files
// (before the saved job is loaded back, which clears them).
// Returns 0 when the databases were prepared, the hob generation and every process were
// calculated, the NC file was written and the saved job came back; 1 otherwise.
int runDemo(Library& lib, standin::Host& host, std::ostream& out, std::ostream& err, const std::string& saveFile = "",
            const std::string& plotDir = "");

}  // namespace zel::cli
