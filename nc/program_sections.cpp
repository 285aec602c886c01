#include "nc/program_sections.hpp"

#include <array>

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

// Process kinds 1 to 5 in order. The radial-approach and ball-deburring sections are not built
// yet (null writers).
const std::array<Section, kProcessKindCount> kSections{{
    {ProcessKind::PositionCheck, "位置確認", "writePositionCheckSection", SectionInput::None, nullptr, false,
     positionCheck},
    {ProcessKind::AxialApproach, "歯側面面取（軸方向アプローチ）", "writeAxialApproachSection",
     SectionInput::ProcessGeometry, processGeometry, false, writeAxialApproachSection},
    {ProcessKind::RadialApproach, "歯側面面取（径方向アプローチ）", "writeRadialApproachSection",
     SectionInput::ProcessGeometry, processGeometry, true, nullptr},
    {ProcessKind::BallDeburring, "ボールエンドミルバリ取り", "writeBallDeburringSection",
     SectionInput::ProcessGeometry, processGeometry, true, nullptr},
    {ProcessKind::TipChamfer, "歯先面取り（セミトップ）", "writeTipChamferSection", SectionInput::TipChamferData,
     tipChamferData, false, writeTipChamferSection},
}};

}  // namespace

const Section* sectionOf(ProcessKind kind) {
    for (const Section& s : kSections)
        if (s.kind == kind) return &s;
    return nullptr;
}

bool isBuilt(const Section& section) {
    return section.write != nullptr && (section.input == SectionInput::None || section.collect != nullptr);
}

}  // namespace zel::nc::NcProgramWriter
