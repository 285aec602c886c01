// wsHobGenerationData: the generated tooth profiles, two columns each from row 4.
#pragma once

#include <cstdint>
#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::hob_generation_data {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsHobGenerationData];
inline constexpr int64_t kFirstRow = 4;
// The profiles the section at an axial position turns (V:W, X:Y, Z:AA).
inline constexpr int16_t kProfileColumns[3] = {22, 24, 26};

}  // namespace zel::layout::hob_generation_data
