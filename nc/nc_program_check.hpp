// NcProgramCheck: the entry of the NC program creation and the checks of the processes chosen on
// the NC-program sheet wsMakeProgram.
//
// createNcProgram reads the controller type (L10 of wsPostSettings) and the step labels. For a
// controller type without a program ("OKUMA", "SIEMENS", any other text, empty) it refuses at
// once and empties wsMainNcProgram, so that an earlier program cannot be taken for this job's.
// Otherwise it runs checkProcessSelection, which runs the step check of every chosen process and
// builds the process list, lets the main program writer put the program onto wsMainNcProgram,
// and shows that sheet. A failed check shows its message or asks its question ("確認"), sets the
// abort flag to -1, and the creation ends without writing and without showing the program sheet.
// Every stop says why: an empty or unknown end face where a process needs one, no step at all
// are refused with the critical icon before the sheet is touched; a tool, offset, spindle speed,
// feed or approach of a step that the program cannot take is refused by its cell through the
// input reader (layout/make_program states each), and the run stops before anything is written.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/array2d.hpp"
#include "host/input_cells.hpp"
#include "layout/make_program.hpp"
#include "nc/process_list.hpp"

namespace zel::nc::NcProgramCheck {

// The controller type of the post-processor setting (L10), compared exactly.
enum class ControllerType { FanucMeldas, Kashifuji, Okuma, Siemens, Other };
ControllerType parseControllerType(std::string_view text);
// Whether the main program is written for this controller type.
bool writesProgram(ControllerType type);

// The most steps one program can switch: the macro variable names hold 10 step switches.
inline constexpr int32_t kMaxProgramSteps = 10;

// The refusal of a kind's approach while its steps are judged: the least approach from which every
// step judged so far computes (-inf where none narrowed the domain), and the words of the first
// step whose moves refuse the approach as typed.
struct HeldApproachRefusal {
    double least = -std::numeric_limits<double>::infinity();
    std::string cause;
    bool refused = false;
};

struct NcProgramCheckState {
    // Labels of the steps: one row per process kind (1 to kProcessKindCount), place 0 the
    // process label, places 1 to 3 the flank labels (filled from wsPostSettings by
    // createNcProgram).
    core::Array2D<std::string> stepLabels{1, kProcessKindCount, 0, 3};
    // The list of the last successful check.
    ProcessList processList;
    // 0, or -1 after a refused check or a refusing stage of the writer.
    int16_t abortFlag = 0;
    // E17 of wsMakeProgram, read at the start of every checkProcessSelection.
    std::string endFace;
    // Per process kind, the refusal of its approach that waits for the kind's last step
    // (holdApproachFrom).
    std::array<HeldApproachRefusal, kProcessKindCount + 1> approachRefusals{};
    // While checkProcessSelection runs the checks of the chosen processes: the records of the
    // inputs of the processes the program takes, read when a check first compares one.
    bool sharesInputRecords = false;
    std::optional<layout::make_program::InputRecords> inputRecords;
};
NcProgramCheckState& state();

// ---- creation ---------------------------------------------------------------------------------
void createNcProgram();
// Fills stepLabels from the label cells of wsPostSettings that the table of process kinds names:
// each kind's label cell and the label cell of each of its flanks.
void readStepLabels();

// ---- process selection ------------------------------------------------------------------------
// Runs the step check of every process marked "○" (each even after an earlier one failed), the
// end-face checks, the refusal of no step and of more than kMaxProgramSteps steps, the check of
// the numbers each step's section reads, and builds processList.
void checkProcessSelection();
// The label of a step from stepLabels: the process label and the labels of the step's flanks,
// joined by " ", with " OPPOSITE SIDE" after a back-face step.
std::string stepLabel(ProcessKind kind, int16_t code);
// The values the approach of a step of this kind (column P of its first row) may take, as its
// section writes it: the stated range, and for the tip chamfer at most what keeps its stroke end
// (#504, the gear width below the face and the approach beyond it) within the digits the
// controller reads, where the gear width is one the program takes (a width it refuses is refused
// by its own cell).
wb::Domain approachDomain(ProcessKind kind);
// The approach of a kind's steps, refused once the kind's last step is judged, so that each end the
// refusal quotes computes for every step the cell sets. Each judged step narrows the part of the
// domain that computes to the least approach from which it computes (holdApproachFrom): a step
// whose moves refuse the approach as typed with the words `cause` (the first such step's are
// quoted), any step where the approach was typed outside approachDomain or is no number
// (ProcessStep::approachOutside, no cause: the reader's words). After the kind's last step, an
// approach so refused or typed outside is refused by its cell with the part left (refuseHeldApproach,
// approachDomain itself where no step narrowed it). The run stops.
void holdApproachFrom(ProcessKind kind, double least, std::string_view cause = {});
bool approachRefused(ProcessKind kind);
[[noreturn]] void refuseHeldApproach(ProcessKind kind);
// The step limit of a program: more than kMaxProgramSteps steps show the refusal and set the
// abort flag. (The end-face checks already keep a selection at 10 steps or fewer: the axial
// approach machines the front face only.)
bool withinStepLimit(int32_t stepCount);

// ---- step checks ------------------------------------------------------------------------------
// Each writes the step codes of its own process into its row of the table, from place 1.
void checkPositionStep(StepCodes& stepCodes);
void checkAxialApproachSteps(StepCodes& stepCodes);
void checkRadialApproachSteps(StepCodes& stepCodes);
void checkBallDeburringSteps(StepCodes& stepCodes);
void checkTipChamferStep(StepCodes& stepCodes);

}  // namespace zel::nc::NcProgramCheck
