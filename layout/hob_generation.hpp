// The gear/hob sheet wsHobGeneration: the gear cells that other subsystems read.
#pragma once

namespace zel::layout::hob_generation {

inline constexpr const char* kSheet = "wsHobGeneration";
inline constexpr const char* kNumberOfTeeth = "C5";
inline constexpr const char* kOutsideDiameter = "C13";

}  // namespace zel::layout::hob_generation
