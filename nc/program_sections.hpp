// The sections of the main NC program, one per process kind: what the writer collects before a
// section (the step's geometry), whether a back-face step is written with swapped axis signs,
// and the section writer. The table in program_sections.cpp is the one place where a section is
// plugged in.
//
// A kind whose stages are not all built yet has a null stage: the writer then stops the run
// with a message that names the missing section and sets the abort flag, so that no program is
// left on the sheet as if it were complete.
#pragma once

#include <cstdint>
#include <string_view>

#include "nc/nc_program_writer.hpp"
#include "nc/process_list.hpp"

namespace zel::nc::NcProgramWriter {

// What the writer collects for a step before its section is written.
enum class SectionInput {
    None,             // nothing (the position check reads the settings only)
    ProcessGeometry,  // the step's coordinate tables into pathTable and the geometry dictionary;
                      // a refusal stops the run; then loadGeometryDictionary
    TipChamferData,   // the tip-chamfer point into pathTable and B5 into writerTheta
};

using SectionCollector = void (*)(int16_t stepIndex, const ProcessList& processList, int16_t& abortFlag);
using SectionWriter = void (*)(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                               int16_t& abortFlag);

struct Section {
    ProcessKind kind;
    std::string_view processName;  // the process as the NC-program sheet names it
    std::string_view writerName;   // the section writer, named in the message of a missing one
    SectionInput input;
    SectionCollector collect;      // null for SectionInput::None, or while not built
    bool swapsBackFaceSigns;       // invertAxisSigns before the section, restoreAxisSigns after
    SectionWriter write;           // null while not built
};

// The section of a process kind; nullptr for a kind that has none (the writer skips the row).
const Section* sectionOf(ProcessKind kind);
// Whether every stage of the section is there.
bool isBuilt(const Section& section);

}  // namespace zel::nc::NcProgramWriter
