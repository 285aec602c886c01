// The workbook's words that both the computations (geometry/) and the sheet layouts (layout/)
// compare, defined once here, below both. Compared byte for byte (half-width katakana included).
#pragma once

namespace zel::core {

// The yes / no words: a flank machined or not, a hob's chamfer or protuberance present or not, an
// undercut or none.
inline constexpr const char* kYes = "あり";
inline constexpr const char* kNo = "なし";

// The five tooth-thickness kinds of a gear (C9 of wsHobGeneration): what its thickness value is.
inline constexpr const char* kKindNormalShift = "歯直転位係数";
inline constexpr const char* kKindTransverseShift = "軸直転位係数";
inline constexpr const char* kKindOverBall = "OBD";
inline constexpr const char* kKindSpan = "ﾏﾀｷﾞ歯厚";
inline constexpr const char* kKindPitchArc = "ﾋﾟｯﾁ円上円弧歯厚";

}  // namespace zel::core
