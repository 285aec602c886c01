// Entries of NcFileOutput: the file output of the main NC program (with and without the error
// trap), the folder choice, the file writer of a sheet column and the NC word value.
#include "exports/entry.hpp"
#include "host/workbook.hpp"
#include "nc/nc_file_output.hpp"

namespace out = zel::nc::NcFileOutput;

ZEL_PROCEDURE(NcFileOutput, outputMainNcProgram, "") { out::outputMainNcProgram(); }

// The output without the error trap: an unexpected run-time error (a file that cannot be
// created) is shown with its number and description and ends the whole run.
extern "C" ZEL_API void zel_NcFileOutput_outputMainNcProgramUntrapped(const ZelValue* args, int32_t argc) {
    zel::core::runEntry([&] {
        zel::exports::checkArgc(argc, 0);
        try {
            out::outputMainNcProgram();
        } catch (const zel::core::RuntimeError& e) {
            zel::wb::msgBox("Run-time error '" + std::to_string(e.number()) + "':" + zel::wb::kCrLf + zel::wb::kCrLf +
                                e.description(),
                            zel::host::kOkOnly | zel::host::kCritical);
            zel::core::stopRun();
        }
    });
}
ZEL_ENTRY_REGISTER_(NcFileOutput, outputMainNcProgramUntrapped, ZEL_ENTRY_PROCEDURE, "")

ZEL_PROCEDURE(NcFileOutput, pickOutputFolder, "") { out::pickOutputFolder(); }
ZEL_PROCEDURE(NcFileOutput, writeSheetToNcFile,
              "folder, sheetName, startRow, column, headPercent, endPercent, oPrefix, extension") {
    out::writeSheetToNcFile(a.var(0), a.text(1), a.int16(2), a.int16(3), a.text(4), a.text(5), a.text(6), a.text(7));
}
ZEL_FUNCTION(NcFileOutput, ncWordValue, "line, letter") { return out::ncWordValue(a.text(0), a.text(1)); }
