#include "nc/program_sections.hpp"

#include <array>

namespace zel::nc::NcProgramWriter {

namespace {

void positionCheck(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter, int16_t&) {
    writePositionCheckSection(stepIndex, processList, rowCounter);
}

// Process kinds 1 to 5 in order. The axial-approach, radial-approach, ball-deburring and
// tip-chamfer sections and their collecting stages are not built yet (null stages).
const std::array<Section, kProcessKindCount> kSections{{
    {ProcessKind::PositionCheck, "位置確認", "writePositionCheckSection", SectionInput::None, nullptr, false,
     positionCheck},
    {ProcessKind::AxialApproach, "歯側面面取（軸方向アプローチ）", "writeAxialApproachSection",
     SectionInput::ProcessGeometry, nullptr, false, nullptr},
    {ProcessKind::RadialApproach, "歯側面面取（径方向アプローチ）", "writeRadialApproachSection",
     SectionInput::ProcessGeometry, nullptr, true, nullptr},
    {ProcessKind::BallDeburring, "ボールエンドミルバリ取り", "writeBallDeburringSection",
     SectionInput::ProcessGeometry, nullptr, true, nullptr},
    {ProcessKind::TipChamfer, "歯先面取り（セミトップ）", "writeTipChamferSection", SectionInput::TipChamferData,
     nullptr, false, nullptr},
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
