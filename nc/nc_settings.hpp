// NcProgramWriter: the settings from which the main NC program is written, the macro slots and
// the writer's state (nc_settings.cpp). readNcSettings fills NcSettings from the gear data of
// wsHobGeneration, the program data of wsMakeProgram and the post-processor setting on
// wsPostSettings.
//
// Macro N is element N of the 31 macro variable names (column R of wsPostSettings, row 6 + N);
// step i of the process list is switched by macro 20 + i. A sub-program is called by the P-word
// of its O-number (every "O" replaced by "P").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/array2d.hpp"
#include "core/variant.hpp"
#include "host/dictionary.hpp"
#include "nc/process_list.hpp"

namespace zel::nc::NcProgramWriter {

// The direction of a machine axis ("＋" / "－" on the settings sheet; any other text is none).
enum class AxisSign { Plus, Minus, None };
AxisSign parseAxisSign(std::string_view text);
// "＋", "－" or "".
std::string_view axisSignText(AxisSign sign);
// The opposite direction; none stays none.
AxisSign inverted(AxisSign sign);

inline constexpr int32_t kMacroCount = 31;

// The macro variables of the program by slot: slot N is element N of the 31 names, the text of
// R(6 + N) on wsPostSettings ("#500" ... with the ready-made settings). Slots 9, 10 and 20 are
// not written. Where a slot has two roles, the section that writes it decides which.
namespace slot {
inline constexpr int32_t kNumberOfTeeth = 0;
inline constexpr int32_t kOutsideDiameter = 1;
inline constexpr int32_t kLead = 2;             // 0 for a spur gear
inline constexpr int32_t kApproachStart = 3;    // the axial approach start position of a section
inline constexpr int32_t kGearWidth = 4;        // also the tip chamfer's axial stroke end
inline constexpr int32_t kIndexAngle = 5;       // 360 / number of teeth
inline constexpr int32_t kTipChamferCTerm = 6;  // a term of the tip chamfer's C words
inline constexpr int32_t kToothCounter = 7;     // set by the tooth-sequence sub-program, -1 after the last
inline constexpr int32_t kToothRotation = 8;    // index angle x tooth counter
inline constexpr int32_t kUnwritten = 9;        // (as slots 10 and 20) no line of the program names it
inline constexpr int32_t kAxialOffset = 11;     // the position check: its radial check position
inline constexpr int32_t kRotationalOffset = 12;
inline constexpr int32_t kRotationalChamferSize = 13;
// The axial approach: the left-flank axial shape factor; the radial approach and the ball
// deburring: the radial offset; the tip chamfer: the left radial offset.
inline constexpr int32_t kLeftShapeOrRadialOffset = 14;
// The axial approach: the right-flank axial shape factor; the tip chamfer: the right radial offset.
inline constexpr int32_t kRightShapeOrRadialOffset = 15;
inline constexpr int32_t kOppositeSideAngle = 16;    // the angle difference of the back end face
inline constexpr int32_t kTipChamferAngleTerm = 17;  // a term of the tip chamfer's tooth angle
inline constexpr int32_t kStartTooth = 18;
inline constexpr int32_t kTeethToMachine = 19;
inline constexpr int32_t kStepSwitchBase = 20;  // + i: the on/off switch of step i (1 to 10)
}  // namespace slot

struct NcSettings {
    double numberOfTeeth = 0;    // wsHobGeneration C5
    double outsideDiameter = 0;  // C13
    core::Variant gearLead;      // wsMakeProgram F15 as the cell gives it; "∞" becomes 0
    std::string endFace;         // E17
    double gearWidth = 0;        // J17
    double approachAmount = 0;   // M17
    std::string programNumber;   // E19
    std::string programName;     // J19
    std::string axisLetter1, axisLetter2, axisLetter3, axisLetter4;  // wsPostSettings L15..L18
    bool isDiameter = false;                                         // L19
    AxisSign axisSign1 = AxisSign::None, axisSign2 = AxisSign::None, axisSign3 = AxisSign::None,
             axisSign4 = AxisSign::None;                                // M15..M18
    std::string beginningOfProgram;                                     // L24
    std::string precalculation;                                         // L25
    std::string beginningOfProcessing;                                  // L26
    std::string toothProcessSequenceDecision;                           // L27
    std::string endOfProcessing;                                        // L28
    std::string endOfProgram;                                           // L29
    core::Array1D<std::string> macroVariableNames{0, kMacroCount - 1};  // R6..R36
};

}  // namespace zel::nc::NcProgramWriter

namespace zel::formulas::GearCells {
struct SheetGear;
}

namespace zel::nc::NcProgramWriter {

struct NcProgramWriterState {
    NcSettings settings;
    // The writer's copies of the geometry values of the current step.
    double writerTheta = 0, writerMinR = 0, writerZMaxL = 0, writerZMaxR = 0;
    // The geometry values of the current step ("theta", "minR", "zMaxL", "zMaxR").
    wb::Dictionary geometryDictionary;
    // The process path table of the current step.
    core::VariantArray pathTable;
    int16_t writerAbortFlag = 0;
    // While the main program is written, its lines (row, text) are held here and put onto the
    // program sheet once it is complete or a stage has stopped it, so that a refused number or a
    // run-time error leaves the sheet as it was (see writeMainNcProgram).
    bool holdingLines = false;
    std::vector<std::pair<int16_t, std::string>> heldLines;
    // While the main program is written: the gear as its cells stand, checked, read when the
    // judgement of a section's moves first takes it (every section judges the same gear).
    bool sharesGear = false;
    std::shared_ptr<const formulas::GearCells::SheetGear> gear;
};
NcProgramWriterState& state();

// ---- settings -----------------------------------------------------------------------------------
// Reads every field of NcSettings, in the order of the record, through the input reader
// (host/input_cells) as the layouts state each cell: the teeth a positive whole number, the
// outside diameter, the gear width and the approach amount numbers (empty: 0); the program
// number and the six sub-program numbers "O" and digits; the macro names that the program writes
// (every slot but 9, 10 and 20) "#" and digits. A cell that is not is refused by its cell and value
// and the run stops (nothing has been written by then). Another cell that does not convert is a
// run-time error.
void readNcSettings();
// Whether the program writes macro slot n (0 to 30).
bool isWrittenMacro(int32_t n);

// Where the program states the gear width (J17): in its head for a back end face (the opposite
// side's angle difference), in the tip chamfer's section for its stroke end. The one decision of
// both: the head writes its width lines by it and the creation requires the width by it.
struct GearWidthUse {
    bool head = false;
    bool tipChamfer = false;
    bool any() const { return head || tipChamfer; }
};
GearWidthUse gearWidthUse(const ProcessList& list, EndFace face);
// The gear width as readNcSettings read it, where the program states it (gearWidthUse), must be
// above 0: else J17 is refused by its cell like any other input mistake and the run stops before
// anything is written.
void requireGearWidth(const ProcessList& list);
// The axis letters read last can be written (nc/axis_letters.hpp): true; else a critical message
// naming the cell of the first faulty letter, `abortFlag` -1 (wb::refuse), and false. The creation
// checks it before the program sheet is touched.
bool axisLettersUsable(int16_t& abortFlag);
// Macro variable name N (0 to 30); run-time error 9 outside.
const std::string& macro(int32_t n);
// The call address of a sub-program: its O-number with every "O" replaced by "P".
std::string pWord(std::string_view oNumber);

// Swaps the signs of the second plane axis, the axial axis and the rotary axis for a step on the
// back end face (codes 8 to 10); the radial axis keeps its sign.
void invertAxisSigns(int16_t stepIndex, const ProcessList& processList);
// The three signs read again from M16, M17 and M18 of wsPostSettings.
void restoreAxisSigns(int16_t stepIndex, const ProcessList& processList);
// writerTheta, writerMinR, writerZMaxL, writerZMaxR := the items "theta", "minR", "zMaxL",
// "zMaxR" of the geometry dictionary, as numbers.
void loadGeometryDictionary();

}  // namespace zel::nc::NcProgramWriter

namespace zel::nc {

// The lead of the gear with its hand, for the lead cell of the NC-program sheet: the text "∞"
// for a spur gear (beta 0), else PI * a * b / sin(beta), negative for the hand "RH" (exactly).
// a and b are the normal module and the number of teeth (only their product counts).
core::Variant leadWithHand(double a, double b, double beta, std::string_view hand);

}  // namespace zel::nc
