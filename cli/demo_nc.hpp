// zelwork demo, second half: the NC program of the example job. The program data are entered, the
// post-processor setting (the first of the three ready-made settings, stored in the settings
// database) is loaded in the NC output settings form, the position check and every calculated
// process whose NC section the loaded library can write are chosen on the NC-program sheet, the
// program is created and written into the workbook's folder.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/library.hpp"
#include "standin/standin.hpp"

namespace zel::cli {

// The set-up lines of the NC program (step labels, program data, tool rows, the setting loaded in
// the NC output settings form) as script lines; the settings database must hold the setting.
std::string demoNcSetUp();
// The script lines that create the program and write its file into the workbook's folder (which
// holds no such file yet: the script runs in a folder of its own).
std::string demoNcOutput();

// Enters the program data, loads the setting, chooses the processes, creates the program and writes its file into the
// workbook's folder (the folder of --out). Prints the file's path on out ("## NC program file:
// PATH") and progress on err. Returns 0 when the file was written.
int runDemoNcProgram(Library& lib, standin::Host& host, std::ostream& out, std::ostream& err);

// Runs a few lines of the demo's script; false (with the reason on err) when a line fails.
bool playDemoLines(Library& lib, standin::Host& host, const std::string& text, std::ostream& out, std::ostream& err);

}  // namespace zel::cli
