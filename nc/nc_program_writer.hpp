// NcProgramWriter: the settings from which the main NC program is written, and the writer's
// state. readNcSettings fills NcSettings from the gear data of wsHobGeneration, the program data
// of wsMakeProgram and the post-processor setting on wsPostSettings.
//
// Macro N is element N of the 31 macro variable names (column R of wsPostSettings, row 6 + N);
// step i of the process list is switched by macro 20 + i. A sub-program is called by the P-word
// of its O-number (every "O" replaced by "P").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/array2d.hpp"
#include "core/variant.hpp"
#include "host/dictionary.hpp"
#include "host/workbook.hpp"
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

struct NcSettings {
    double numberOfTeeth = 0;         // wsHobGeneration C5
    double outsideDiameter = 0;       // C13
    core::Variant gearLead;           // wsMakeProgram F15 as the cell gives it; "∞" becomes 0
    std::string endFace;              // E17
    double gearWidth = 0;             // J17
    double approachAmount = 0;        // M17
    std::string programNumber;        // E19
    std::string programName;          // J19
    std::string axisLetter1, axisLetter2, axisLetter3, axisLetter4;  // wsPostSettings L15..L18
    bool isDiameter = false;          // L19
    AxisSign axisSign1 = AxisSign::None, axisSign2 = AxisSign::None, axisSign3 = AxisSign::None,
             axisSign4 = AxisSign::None;  // M15..M18
    std::string beginningOfProgram;            // L24
    std::string precalculation;                // L25
    std::string beginningOfProcessing;         // L26
    std::string toothProcessSequenceDecision;  // L27
    std::string endOfProcessing;               // L28
    std::string endOfProgram;                  // L29
    core::Array1D<std::string> macroVariableNames{0, kMacroCount - 1};  // R6..R36
};

struct NcProgramWriterState {
    NcSettings settings;
    // The writer's copies of the geometry values of the current step.
    double writerTheta = 0, writerMinR = 0, writerZMaxL = 0, writerZMaxR = 0;
    // The geometry values of the current step ("theta", "minR", "zMaxL", "zMaxR").
    wb::Dictionary geometryDictionary;
    // The process path table of the current step.
    core::VariantArray pathTable;
    int16_t writerAbortFlag = 0;
};
NcProgramWriterState& state();

// ---- settings -----------------------------------------------------------------------------------
// Reads every field of NcSettings, in the order of the record. A cell that does not convert is
// a run-time error (nothing has been written by then).
void readNcSettings();
// The axis letters read last can be written (nc/axis_letters.hpp): true; else a critical message
// naming the cell of the first faulty letter, and false. The creation checks it before the
// program sheet is touched.
bool axisLettersUsable();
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

// ---- the main program -----------------------------------------------------------------------------
// Writes the main NC program into column B of wsMainNcProgram from row 3: the head, one section
// per row of the process list, the closing lines. A stage that refuses shows its message and
// sets abortFlag to -1; the writer then stops at once (no closing lines). A process list of no
// rows or of more than 10 rows is run-time error 9 before the sheet is touched.
void writeMainNcProgram(const ProcessList& processList, int16_t& abortFlag);

// Unprotects wsMainNcProgram and empties its program column (B1:B90000), so that no earlier
// program is left there; the sheet is returned for the lines that follow.
wb::Sheet clearMainNcProgram();

// The row counter of the main program: the last row of column B written or left empty. A
// section writes its lines below it and leaves it on the one empty row after its last line.
// It is 16-bit: a program beyond row 32767 is run-time error 6.
using RowCounter = int16_t;

// Line k below row r of column B of the main program sheet; an empty text leaves the cell empty.
// A row past 32767 is run-time error 6.
void writeSectionLine(wb::Sheet& sheet, RowCounter r, int32_t k, const std::string& text);

// The position-check step (kind 1): ten lines below rowCounter, which then grows by 11.
void writePositionCheckSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter);
// The axial-approach step (kind 2, tooth_path_block.hpp): head, set-up, the tooth loop with one
// block per row of pathTable, the end of processing and one empty row. A refused block sets
// abortFlag to -1 and ends the section at once.
void writeAxialApproachSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                               int16_t& abortFlag);
// The radial-approach step (kind 3, flank_sections.cpp): the approach checked against the Z of
// the first path point (a shorter one: message, abortFlag -1, nothing written), then head,
// set-up, the tooth loop (X outside the gear at its start and end, the first path point in three
// blocks) and the end of processing; n + 25 lines and one empty row.
void writeRadialApproachSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                                int16_t& abortFlag);
// The ball-deburring step (kind 4, flank_sections.cpp): the radial approach's head, the axial
// approach's tooth loop with the step's code; n + 21 lines and one empty row. Both flank sections
// write a back-face step (codes 8 to 10) with the approach beyond the gear width, the rotary
// positions shifted by the angle difference of the opposite side and the tool angle negated.
void writeBallDeburringSection(int16_t stepIndex, const ProcessList& processList, RowCounter& rowCounter,
                               int16_t& abortFlag);

}  // namespace zel::nc::NcProgramWriter

namespace zel::nc {

// The lead of the gear with its hand, for the lead cell of the NC-program sheet: the text "∞"
// for a spur gear (beta 0), else PI * a * b / sin(beta), negative for the hand "RH" (exactly).
// a and b are the normal module and the number of teeth (only their product counts).
core::Variant leadWithHand(double a, double b, double beta, std::string_view hand);

}  // namespace zel::nc
