// The process list of the NC program: one row per NC step, in the order in which the main
// program machines them, with the process kind, the step code, the step label and the tool data
// of the step's source row of the process table (wsMakeProgram).
//
// The process kinds, their rows of the process table and the flanks they machine are the table
// of process kinds' (process_kinds.hpp); ProcessKind only numbers them.
// Step codes (one NC step machines one or more flanks of one process with one tool): 1 left
// flank, 2 root, 3 right flank, 4 left flank and root, 5 left and right flank, 6 root and right
// flank, 7 all three, each on the front end face; 8, 9 and 10 as 1, 3 and 5 on the back end face.
// A kind with flanks machines the codes whose flanks it has (flanksOfStep), a kind without
// flanks the one code kWholeProcess.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/array2d.hpp"
#include "core/variant.hpp"

namespace zel::nc {

enum class ProcessKind : int16_t {
    PositionCheck = 1,
    AxialApproach = 2,
    RadialApproach = 3,
    BallDeburring = 4,
    TipChamfer = 5,
};
// Each kind has its row in the table of process kinds (process_kinds.hpp): its name, rows, step
// check, collector and section writer.
inline constexpr int16_t kProcessKindCount = 5;

// End face of the job (E17 of wsMakeProgram), read once per run.
enum class EndFace { Front, Back, Both, Other };
EndFace parseEndFace(std::string_view text);

// Step codes.
inline constexpr int16_t kLeftFlank = 1;
inline constexpr int16_t kRoot = 2;
inline constexpr int16_t kRightFlank = 3;
inline constexpr int16_t kLeftFlankAndRoot = 4;
inline constexpr int16_t kLeftAndRightFlank = 5;
inline constexpr int16_t kRootAndRightFlank = 6;
inline constexpr int16_t kAllThreeFlanks = 7;
inline constexpr int16_t kLeftFlankBackFace = 8;
inline constexpr int16_t kRightFlankBackFace = 9;
inline constexpr int16_t kBothFlanksBackFace = 10;
inline constexpr int16_t kWholeProcess = 1;
inline constexpr int16_t kNoStep = 0;  // an empty place of the step table

inline bool isBackFaceCode(int16_t code) { return code >= kLeftFlankBackFace && code <= kBothFlanksBackFace; }

// The step table: one row per process kind (1 to kProcessKindCount), places 1 to 4, 0 = empty
// place.
inline constexpr int32_t kStepPlaces = 4;
using StepCodes = core::Array2D<int16_t>;
inline StepCodes newStepCodes() { return StepCodes(1, kProcessKindCount, 1, kStepPlaces); }

// One row of the process list. The tool and offset are the cells' values as the cells give them,
// taken once the input reader has checked them; the speed, the feed and the approach the numbers
// it read (so that "3000rpm" and 3000 are one speed to the checks and the writers).
struct ProcessStep {
    ProcessKind kind = ProcessKind::PositionCheck;
    int16_t code = kNoStep;
    std::string label;
    core::Variant tool;      // column I of the source row
    core::Variant offset;    // J
    core::Variant speed;     // the number of N; Empty for the position check
    core::Variant feed;      // the number of O; Empty for the position check
    core::Variant approach;  // P of the process's first row
    // The approach was typed outside the values its cell holds (NcProgramCheck::approachDomain), or
    // is no number: `approach` holds the nearest end of that domain (its upper end for a text), from
    // which the step's judgement of its moves finds the part of the domain that computes, and the
    // writer refuses the cell with that part before anything of the step is written.
    bool approachOutside = false;
};

class ProcessList {
public:
    int32_t count() const noexcept { return static_cast<int32_t>(rows_.size()); }
    // Row r, 1-based; run-time error 9 outside 1..count.
    const ProcessStep& row(int32_t r) const;
    void append(ProcessStep step) { rows_.push_back(std::move(step)); }
    const std::vector<ProcessStep>& rows() const noexcept { return rows_; }
    // The list as a table rows 1..n, columns 1..8 (kind, code, label, tool, offset, speed, feed,
    // approach); an empty list is an unallocated table.
    core::VariantArray toTable() const;

private:
    std::vector<ProcessStep> rows_;
};

}  // namespace zel::nc
