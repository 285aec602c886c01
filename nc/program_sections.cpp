// NcProgramWriter: what the writer collects before a section.
#include "nc/program_sections.hpp"

#include "nc/nc_process_geometry.hpp"
#include "nc/tip_chamfer_section.hpp"

namespace zel::nc::NcProgramWriter {

void collectStepGeometry(int16_t stepIndex, const ProcessList& processList, int16_t& abortFlag) {
    auto& st = state();
    NcProcessGeometry::collectProcessGeometry(stepIndex, processList, st.pathTable, st.geometryDictionary, abortFlag);
    if (abortFlag == -1) return;
    loadGeometryDictionary();
}

void collectTipChamferPoint(int16_t, const ProcessList&, int16_t& abortFlag) {
    if (refuseTipChamferWithoutYAxis(abortFlag)) return;
    auto& st = state();
    NcProcessGeometry::readTipChamferData(st.writerTheta, st.pathTable);
}

}  // namespace zel::nc::NcProgramWriter
