#include "nc/program_sections.hpp"

#include <array>

#include "core/errors.hpp"

#include "nc/nc_process_geometry.hpp"
#include "nc/tip_chamfer_section.hpp"

namespace zel::nc::NcProgramWriter {

namespace {

void positionCheck(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter, int16_t&) {
    writePositionCheckSection(stepIndex, processList, rowCounter);
}

// The step's coordinate tables into pathTable and the geometry dictionary.
void processGeometry(int16_t stepIndex, const ProcessList& processList, int16_t& abortFlag) {
    auto& st = state();
    NcProcessGeometry::collectProcessGeometry(stepIndex, processList, st.pathTable, st.geometryDictionary, abortFlag);
}

// The tip-chamfer point into pathTable, B5 of its sheet into writerTheta; a setting without a Y
// axis is refused before anything is read.
void tipChamferData(int16_t, const ProcessList&, int16_t& abortFlag) {
    if (refuseTipChamferWithoutYAxis(abortFlag)) return;
    auto& st = state();
    NcProcessGeometry::readTipChamferData(st.writerTheta, st.pathTable);
}

// Process kinds 1 to 5 in order.
const std::array<Section, kProcessKindCount> kSections{{
    {ProcessKind::PositionCheck, SectionInput::None, nullptr, false, positionCheck},
    {ProcessKind::AxialApproach, SectionInput::ProcessGeometry, processGeometry, false, writeAxialApproachSection},
    {ProcessKind::RadialApproach, SectionInput::ProcessGeometry, processGeometry, true, writeRadialApproachSection},
    {ProcessKind::BallDeburring, SectionInput::ProcessGeometry, processGeometry, true, writeBallDeburringSection},
    {ProcessKind::TipChamfer, SectionInput::TipChamferData, tipChamferData, false, writeTipChamferSection},
}};

}  // namespace

const Section& sectionOf(ProcessKind kind) {
    for (const Section& s : kSections)
        if (s.kind == kind) return s;
    core::raise(core::kErrSubscript);
}

}  // namespace zel::nc::NcProgramWriter
