// NcProgramWriter: the NC settings, the P-word rule, the back-face axis signs, the geometry
// copies and the lead with hand.
#include <cmath>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "core/registry.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "layout/post_settings.hpp"
#include "nc/axis_letters.hpp"
#include "nc/nc_settings.hpp"

namespace zel::nc::NcProgramWriter {

using core::Variant;
namespace mp = layout::make_program;
namespace ps = layout::post_settings;
namespace hg = layout::hob_generation;

namespace {

// The writer's one module-wide state, held by core::ModuleState under the name "NcProgramWriter".
// Every function here reaches it through state(), so they all share the same settings, geometry
// copies and path table.
core::ModuleState<NcProgramWriterState> moduleState("NcProgramWriter");

// These are the settings sheet's own sign texts. Parsing a sign and writing it back use the same
// two strings, so Plus and Minus round-trip exactly.
constexpr std::string_view kPlus = ps::kAxisPlus;
constexpr std::string_view kMinus = ps::kAxisMinus;

}  // namespace

NcProgramWriterState& state() { return moduleState.get(); }

// Only an exact match counts. Surrounding spaces or any other text give None, and axisSignText
// then writes an empty string for that axis.
AxisSign parseAxisSign(std::string_view text) {
    if (text == kPlus) return AxisSign::Plus;
    if (text == kMinus) return AxisSign::Minus;
    return AxisSign::None;
}

std::string_view axisSignText(AxisSign sign) {
    switch (sign) {
        case AxisSign::Plus: return kPlus;
        case AxisSign::Minus: return kMinus;
        case AxisSign::None: break;
    }
    return {};
}

AxisSign inverted(AxisSign sign) {
    switch (sign) {
        case AxisSign::Plus: return AxisSign::Minus;
        case AxisSign::Minus: return AxisSign::Plus;
        case AxisSign::None: break;
    }
    return AxisSign::None;
}

namespace {

// The last lines but one of a refused setting.
constexpr const char* kReviewSetting = "「NCプログラム出力設定」で設定を見直して下さい。";

}  // namespace

bool isWrittenMacro(int32_t n) {
    // These three exclusions decide which slots readNcSettings requires to be "#" and digits.
    // Every other slot from 0 to 30 is written and so checked.
    return n != slot::kUnwritten && n != ps::kMacroNotWritten && n != slot::kStepSwitchBase;
}

void readNcSettings() {
    NcSettings& s = state().settings;
    // Each reader stops the whole run at the first refused cell. The hob sheet is read before the
    // program and post sheets, so a refusal there leaves the later sheets unread.
    const wb::InputReader gear = hg::inputs(wb::sheet(hg::kCodeName), core::kStopProcessing);
    s.numberOfTeeth = hg::readTeeth(gear);
    // as it stands: the position check writes any outside diameter
    s.outsideDiameter = gear.number(hg::kTipDiameter);

    const wb::InputReader programInputs(wb::sheet(mp::kCodeName), mp::kSheetLabel, core::kStopProcessing);
    const wb::Sheet& program = programInputs.sheet();
    const Variant lead = program.range(mp::kLead);
    // Only the spur text becomes the number 0. Any other content is kept as the cell's Variant,
    // number or not; for example, a lead cell holding 523.6 stays 523.6.
    s.gearLead = lead.isString() && lead.asString() == mp::kSpurLead ? Variant(0.0) : lead;
    s.endFace = programInputs.choice(mp::kEndFaceInput);
    s.gearWidth = programInputs.number(mp::kGearWidthInput);
    s.approachAmount = programInputs.number(mp::kApproachAmountInput);
    s.programNumber = programInputs.word(mp::kProgramNumberInput).text;
    s.programName = programInputs.commentText(mp::kProgramNameInput);

    const wb::InputReader postInputs(wb::sheet(ps::kSheet), ps::kSheetLabel, kReviewSetting, core::kStopProcessing);
    const wb::Sheet& post = postInputs.sheet();
    s.axisLetter1 = post.text(ps::kAxisLetter1);
    s.axisLetter2 = post.text(ps::kAxisLetter2);
    s.axisLetter3 = post.text(ps::kAxisLetter3);
    s.axisLetter4 = post.text(ps::kAxisLetter4);
    s.isDiameter = postInputs.truth(ps::kIsDiameterInput);
    s.axisSign1 = parseAxisSign(postInputs.choice(ps::kAxisSign1Input));
    s.axisSign2 = parseAxisSign(postInputs.choice(ps::kAxisSign2Input));
    s.axisSign3 = parseAxisSign(postInputs.choice(ps::kAxisSign3Input));
    s.axisSign4 = parseAxisSign(postInputs.choice(ps::kAxisSign4Input));
    s.beginningOfProgram = postInputs.word(ps::kBeginningOfProgramInput).text;
    s.precalculation = postInputs.word(ps::kPrecalculationInput).text;
    s.beginningOfProcessing = postInputs.word(ps::kBeginningOfProcessingInput).text;
    s.toothProcessSequenceDecision = postInputs.word(ps::kToothProcessSequenceDecisionInput).text;
    s.endOfProcessing = postInputs.word(ps::kEndOfProcessingInput).text;
    s.endOfProgram = postInputs.word(ps::kEndOfProgramInput).text;
    // A written slot goes through the reader, which refuses a name that is not "#" and digits. An
    // unwritten slot, such as n = 9 at row kMacroFirstRow + 9, is taken as raw column text and
    // never stops the run.
    for (int32_t n = 0; n < kMacroCount; ++n) {
        const int64_t row = ps::kMacroFirstRow + n;
        s.macroVariableNames(n) =
            isWrittenMacro(n) ? postInputs.word(ps::kMacroName, row).text : post.text(row, ps::kMacroColumn);
    }
}

// head is set when the back face is machined, alone or with the front. tipChamfer is set when any
// row is a tip chamfer. With both false the width is neither written nor required.
GearWidthUse gearWidthUse(const ProcessList& list, EndFace face) {
    GearWidthUse use;
    use.head = face == EndFace::Back || face == EndFace::Both;
    for (const ProcessStep& step : list.rows())
        if (step.kind == ProcessKind::TipChamfer) use.tipChamfer = true;
    return use;
}

void requireGearWidth(const ProcessList& list) {
    const NcSettings& s = state().settings;
    // Returns without checking when nothing uses the width, so an empty or zero J17 then passes.
    // Otherwise the stated-width rule must hold, and the reader is built only to refuse the cell
    // and stop the run.
    if (!gearWidthUse(list, parseEndFace(s.endFace)).any() || mp::kStatedGearWidth.holds(s.gearWidth)) return;
    const wb::InputReader programInputs(wb::sheet(mp::kCodeName), mp::kSheetLabel, core::kStopProcessing);
    programInputs.refuse(mp::kGearWidth, mp::kStatedGearWidth);
}

bool axisLettersUsable(int16_t& abortFlag) {
    const NcSettings& s = state().settings;
    const std::array<std::string, AxisLetters::kAxisCount> letters{s.axisLetter1, s.axisLetter2, s.axisLetter3,
                                                                   s.axisLetter4};
    const std::optional<AxisLetters::Fault> fault = AxisLetters::findFault(letters);
    if (!fault) return true;
    // The places follow the same axis order as the letters, so faultCause can name the cell of the
    // first faulty letter; only that one fault is reported.
    const std::array<std::string, AxisLetters::kAxisCount> places{
        std::string("第1軸（") + ps::kAxisLetter1 + "）", std::string("第2軸（") + ps::kAxisLetter2 + "）",
        std::string("第3軸（") + ps::kAxisLetter3 + "）", std::string("第4軸（") + ps::kAxisLetter4 + "）"};
    wb::refuse(abortFlag,
               {std::string(ps::kSheetLabel) + "の" + AxisLetters::faultCause(*fault, places), kReviewSetting,
                core::kStopProcessing},
               host::kOkOnly | host::kCritical);
    return false;
}

const std::string& macro(int32_t n) { return state().settings.macroVariableNames(n); }

// Every uppercase 'O' is replaced, not just the leading one: "O1234" gives "P1234" and "O10O"
// gives "P10P". A lowercase 'o' is kept.
std::string pWord(std::string_view oNumber) {
    std::string out(oNumber);
    for (char& c : out)
        if (c == 'O') c = 'P';
    return out;
}

// A second call for the same step would flip the signs back. So each back-face step must be
// followed by restoreAxisSigns before the next step uses the signs.
void invertAxisSigns(int16_t stepIndex, const ProcessList& processList) {
    if (!isBackFaceCode(processList.row(stepIndex).code)) return;
    NcSettings& s = state().settings;
    s.axisSign2 = inverted(s.axisSign2);
    s.axisSign3 = inverted(s.axisSign3);
    s.axisSign4 = inverted(s.axisSign4);
}

void restoreAxisSigns(int16_t, const ProcessList&) {
    NcSettings& s = state().settings;
    // The signs are read again as raw cell text, not inverted a second time. Any text but the two
    // signs gives None without a refusal, and the result holds whether or not the step flipped
    // them.
    const wb::Sheet post = wb::sheet(ps::kSheet);
    s.axisSign2 = parseAxisSign(post.text(ps::kAxisSign2));
    s.axisSign3 = parseAxisSign(post.text(ps::kAxisSign3));
    s.axisSign4 = parseAxisSign(post.text(ps::kAxisSign4));
}

void loadGeometryDictionary() {
    auto& s = state();
    s.writerTheta = core::toDouble(s.geometryDictionary.item("theta"));
    s.writerMinR = core::toDouble(s.geometryDictionary.item("minR"));
    s.writerZMaxL = core::toDouble(s.geometryDictionary.item("zMaxL"));
    s.writerZMaxR = core::toDouble(s.geometryDictionary.item("zMaxR"));
}

}  // namespace zel::nc::NcProgramWriter

namespace zel::nc {

// For example, a = 2, b = 30 and beta = 20: PI * 60 = 188.50 and sin 20° = 0.3420, so the lead is
// 551.1. Hand "RH" gives -551.1; any other hand text keeps it positive.
core::Variant leadWithHand(double a, double b, double beta, std::string_view hand) {
    if (beta == 0.0) return core::Variant(std::string(layout::make_program::kSpurLead));
    double lead = core::div(core::checked(core::PI * a * b), core::checkedSin(beta * core::PI / 180.0));
    if (hand == "RH") lead = -lead;
    return core::Variant(lead);
}

}  // namespace zel::nc
