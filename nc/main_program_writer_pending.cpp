// The main NC program writer is not built yet. Until it is, writeMainNcProgram reads the NC
// settings (its first step, which refuses unreadable settings before the program sheet is
// touched) and writes nothing; the writer replaces this file.
#include "nc/nc_program_writer.hpp"

namespace zel::nc::NcProgramWriter {

void writeMainNcProgram(const ProcessList& processList, int16_t& abortFlag) {
    state().writerAbortFlag = 0;
    readNcSettings();
}

}  // namespace zel::nc::NcProgramWriter
