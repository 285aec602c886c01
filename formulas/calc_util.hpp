// CalcUtil: helper functions of the workbook's cell formulas (chamfer dimensions of a helical
// flank edge, line and circle intersections, quadratic roots, the last used row, the NC word
// reader) and the narrow credit footer. The functions have no error trap of their own: a failure
// is a run-time error, which the exported entry turns into #VALUE!. Texts that select a case are
// compared exactly as written.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/variant.hpp"

namespace zel::formulas::CalcUtil {

// ---- selector texts of the formula functions, parsed by the entries (nullopt: another text) ----
// Flank texts: "左歯面（鋭角）", "右歯面（鋭角）" (acute edges), "左歯面（鈍角）", "右歯面（鈍角）"
// (obtuse edges).
enum class FlankEdge { LeftAcute, RightAcute, LeftObtuse, RightObtuse };
std::optional<FlankEdge> parseFlankEdge(std::string_view text);
// "面取量" (the chamfer amount) or "角度" (its angle).
enum class ChamferMeasure { Amount, Angle };
std::optional<ChamferMeasure> parseChamferMeasure(std::string_view text);
// "X", "Y", "onX", "onY".
enum class IntersectionPart { X, Y, OnX, OnY };
std::optional<IntersectionPart> parseIntersectionPart(std::string_view text);
// "plus", "minus".
enum class RootSign { Plus, Minus };
std::optional<RootSign> parseRootSign(std::string_view text);

// Angles beta and A in degrees. Each function also takes the texts (parsed as above).
// Chamfer amount or angle in degrees; Empty without a measure. Without a flank the chamfer leg c
// is 0.
core::Variant chamferSize(double z, double mn, double beta, double d, double a, double b,
                          std::optional<FlankEdge> flank, std::optional<ChamferMeasure> what);
core::Variant chamferSize(double z, double mn, double beta, double d, double a, double b, std::string_view flank,
                          std::string_view what);
// Empty for an unknown flank.
core::Variant chamferWidth(double z, double mn, double beta, double d, double angleA, double v,
                           std::optional<FlankEdge> flank);
core::Variant chamferWidth(double z, double mn, double beta, double d, double angleA, double v, std::string_view flank);
double chamferFaceLength(double z, double mn, double beta, double d, double angleA, double v,
                         std::optional<FlankEdge> flank);
double chamferFaceLength(double z, double mn, double beta, double d, double angleA, double v, std::string_view flank);

// Each point is given with its y first. X, Y: the intersection of the two lines; OnX, OnY: the
// same only when the segments meet, else 9999999; Empty without a part.
core::Variant lineIntersect(double y1, double x1, double y2, double x2, double y3, double x3, double y4, double x4,
                            std::optional<IntersectionPart> what);
core::Variant lineIntersect(double y1, double x1, double y2, double x2, double y3, double x3, double y4, double x4,
                            std::string_view what);
// The angle (radians, from the +y axis toward +x) of the point where the line through (x1, y1)
// and (x2, y2) meets the circle of radius r about the origin.
double lineCircleAngle(double r, const core::Variant& x1, const core::Variant& y1, const core::Variant& x2,
                       const core::Variant& y2);
// The plus or minus root of a x^2 + b x + c = 0; Empty (nothing computed) without a sign.
core::Variant quadRoot(double a, double b, double c, std::optional<RootSign> which);
core::Variant quadRoot(double a, double b, double c, std::string_view which);
// The last row of the unbroken run of non-empty rows (columns col .. col + n - 1) that starts at
// `row` of the sheet with that tab name; row - 1 when `row` is empty. The row counter is 16-bit.
int16_t lastUsedRow(std::string_view sheetName, int16_t row, int16_t col, int16_t n);

// ---- NC word reader ----------------------------------------------------------------------------
// The word of `address` in an NC line, comments in parentheses skipped. Modes: "string" and
// "value" (the text of the last word), "G0123" (the number of the last G word if it is 0..3,
// with a message when the line holds more than one), any other text (a number: "skip" when the
// first word has that value, else Empty). An address of one ASCII character other than a letter
// ("." or "-") carries no word: the empty text, as for an absent word.
core::Variant readNcWord(std::string_view line, std::string_view address, std::string_view mode);
core::Variant readNcWordText(std::string_view line, std::string_view address);
core::Variant readNcWordValue(std::string_view line, std::string_view address);
// The numeric value of the decimal number a text begins with (0 when it begins with none).
double leadingNumber(std::string_view text);

// ---- credit footer -----------------------------------------------------------------------------
// Writes the credit line into (row, col), the label into (row + 1, col - 2) and the link into the
// merged row + 1, col - 1 .. col of the sheet with that tab name.
void writeCreditFooter(std::string_view sheetName, int16_t col, int16_t row);

}  // namespace zel::formulas::CalcUtil
