// wsMakeProgram: the NC-program sheet. Column H holds the done mark "済" of each process whose
// coordinate table is written; markDone and clearDone are the one writer of those cells.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::make_program {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsMakeProgram];

inline constexpr int64_t kDoneColumn = 8;  // H
inline constexpr std::string_view kDoneText = "済";

// The process of each done cell; its value is the cell's row.
enum class DoneMark : int64_t {
    AxialLeftFlank = 6,    // H6, AxisAppFlank "L"
    AxialRoot = 7,         // H7, AxisAppRoot
    AxialRightFlank = 8,   // H8, AxisAppFlank "R"
    RadialLeftFlank = 9,   // H9, DiaApp "L"
    RadialRightFlank = 10  // H10, DiaApp "R"
};
constexpr int64_t rowOf(DoneMark mark) { return static_cast<int64_t>(mark); }

// Unprotect, "済" into the process's cell, protect. Without a process (an unknown side) only the
// protection is lifted and restored.
void markDone(std::optional<DoneMark> mark);
// Screen updating and events off, unprotect, the cell emptied, protect, then screen updating and
// events both on (whatever they were before). Without a process nothing is emptied.
void clearDone(std::optional<DoneMark> mark);

}  // namespace zel::layout::make_program
