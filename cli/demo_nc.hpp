// zelwork demo, second half: the NC program of the example job. A post-processor setting (the
// first of the three ready-made settings) and the program data are entered, the position check
// and every calculated process whose NC section the loaded library can write are chosen on the
// NC-program sheet, the program is created and written into the workbook's folder.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/library.hpp"
#include "standin/standin.hpp"

namespace zel::cli {

// The set-up lines of the NC program (setting, program data, tool rows) as script lines.
std::string demoNcSetUp();
// The script lines that create the program and write its file into the workbook's folder.
std::string demoNcOutput();

// Enters the setting, chooses the processes, creates the program and writes its file into the
// workbook's folder (the folder of --out). Prints the file's path on out ("## NC program file:
// PATH") and progress on err. Returns 0 when the file was written.
int runDemoNcProgram(Library& lib, standin::Host& host, std::ostream& out, std::ostream& err);

}  // namespace zel::cli
