/*
 * Holds the chamfer-geometry, line and root helpers behind the sheet formulas, plus a few sheet
 * utilities. Text-keyed overloads parse their key and pass it to typed overloads, which return an
 * Empty Variant for a key they do not know. The chamfer functions share helixTanAt,
 * chamferFaceLength builds on chamferWidth, and lineCircleAngle builds on quadRoot. lastUsedRow
 * scans a sheet for its last filled row, and writeCreditFooter writes a credit block under a given
 * cell.
 */
#include "formulas/calc_util.hpp"

#include <cmath>
#include <string>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/registry.hpp"
#include "formulas/cell_ranges.hpp"
#include "formulas/credit_texts.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "host/workbook.hpp"

namespace zel::formulas::CalcUtil {

using core::checked;
using core::div;
using core::PI;

namespace {
// The module's only module-level value is the project constant PI, which it reads from core.
struct CalcUtilState {};
core::ModuleState<CalcUtilState> state("CalcUtil");

// Returned for a coordinate that no branch sets, such as both lines vertical, or for a segment
// point when the segments do not meet.
constexpr double kNoIntersection = 9999999.0;

bool isAcute(std::optional<FlankEdge> flank) { return flank == FlankEdge::LeftAcute || flank == FlankEdge::RightAcute; }
bool isObtuse(std::optional<FlankEdge> flank) {
    return flank == FlankEdge::LeftObtuse || flank == FlankEdge::RightObtuse;
}

// tan of the helix angle at diameter d: 0 for a spur gear, else PI * d / lead.
double helixTanAt(double z, double mn, double beta, double d) {
    double betaD = 0.0;
    // beta is compared exactly with 0, so any nonzero helix angle goes through the lead.
    if (beta != 0.0) {
        double lead = geometry::gtm::lead(z, mn, beta);
        betaD = core::checkedAtan(div(checked(PI * d), lead));
    }
    return core::checkedTan(betaD);
}
}  // namespace

// Exact text only; any other text gives nullopt, and the typed overloads then return Empty.
std::optional<FlankEdge> parseFlankEdge(std::string_view text) {
    if (text == "左歯面（鋭角）") return FlankEdge::LeftAcute;
    if (text == "右歯面（鋭角）") return FlankEdge::RightAcute;
    if (text == "左歯面（鈍角）") return FlankEdge::LeftObtuse;
    if (text == "右歯面（鈍角）") return FlankEdge::RightObtuse;
    return std::nullopt;
}

std::optional<ChamferMeasure> parseChamferMeasure(std::string_view text) {
    if (text == "面取量") return ChamferMeasure::Amount;
    if (text == "角度") return ChamferMeasure::Angle;
    return std::nullopt;
}

std::optional<IntersectionPart> parseIntersectionPart(std::string_view text) {
    if (text == "X") return IntersectionPart::X;
    if (text == "Y") return IntersectionPart::Y;
    if (text == "onX") return IntersectionPart::OnX;
    if (text == "onY") return IntersectionPart::OnY;
    return std::nullopt;
}

std::optional<RootSign> parseRootSign(std::string_view text) {
    if (text == "plus") return RootSign::Plus;
    if (text == "minus") return RootSign::Minus;
    return std::nullopt;
}

core::Variant chamferSize(double z, double mn, double beta, double d, double a, double b, std::string_view flank,
                          std::string_view what) {
    return chamferSize(z, mn, beta, d, a, b, parseFlankEdge(flank), parseChamferMeasure(what));
}
core::Variant chamferWidth(double z, double mn, double beta, double d, double angleA, double v,
                           std::string_view flank) {
    return chamferWidth(z, mn, beta, d, angleA, v, parseFlankEdge(flank));
}
double chamferFaceLength(double z, double mn, double beta, double d, double angleA, double v, std::string_view flank) {
    return chamferFaceLength(z, mn, beta, d, angleA, v, parseFlankEdge(flank));
}
core::Variant lineIntersect(double y1, double x1, double y2, double x2, double y3, double x3, double y4, double x4,
                            std::string_view what) {
    return lineIntersect(y1, x1, y2, x2, y3, x3, y4, x4, parseIntersectionPart(what));
}
core::Variant quadRoot(double a, double b, double c, std::string_view which) {
    return quadRoot(a, b, c, parseRootSign(which));
}

core::Variant chamferSize(double z, double mn, double beta, double d, double a, double b,
                          std::optional<FlankEdge> flank, std::optional<ChamferMeasure> what) {
    // The acute flank subtracts b·t and the obtuse flank adds it. An unknown flank leaves c at 0,
    // so Amount gives |b| and Angle gives 0. Example: spur, a = b = 0.5 gives size ≈ 0.7071 and
    // angle 45.
    double t = helixTanAt(z, mn, beta, d);
    double c = 0.0;
    if (isAcute(flank))
        c = checked(a - b * t);
    else if (isObtuse(flank))
        c = checked(a + b * t);
    double size = core::checkedSqrt(checked(core::sq(b) + core::sq(c)));
    // The angle is computed before `what` is looked at, so b = 0 fails for both results.
    double angle = div(checked(core::checkedAtan(div(c, b)) * 180.0), PI);
    if (what == ChamferMeasure::Amount) return size;
    if (what == ChamferMeasure::Angle) return angle;
    return core::Variant();
}

core::Variant chamferWidth(double z, double mn, double beta, double d, double angleA, double v,
                           std::optional<FlankEdge> flank) {
    // Example: spur (t = 0), angleA = 45 and v = 1 give width ≈ 1 for either flank.
    double t = helixTanAt(z, mn, beta, d);
    double tA = core::checkedTan(checked(angleA * PI) / 180.0);
    if (isAcute(flank)) return div(v, checked(t + tA));
    if (isObtuse(flank)) return div(v, checked(tA - t));
    return core::Variant();
}

double chamferFaceLength(double z, double mn, double beta, double d, double angleA, double v,
                         std::optional<FlankEdge> flank) {
    // Width divided by cos A; for the example above, 1 / cos 45° ≈ 1.4142.
    double w = core::toDouble(chamferWidth(z, mn, beta, d, angleA, v, flank));
    return div(w, core::checkedCos(checked(angleA * PI) / 180.0));
}

core::Variant lineIntersect(double y1, double x1, double y2, double x2, double y3, double x3, double y4, double x4,
                            std::optional<IntersectionPart> what) {
    double x = kNoIntersection, y = kNoIntersection;
    double s1 = 0.0, c1 = 0.0, s2 = 0.0, c2 = 0.0;
    // Each non-vertical line becomes y = s·x + c; a vertical line keeps s = c = 0 and is handled
    // below by using its x.
    if (x1 != x2) {
        s1 = div(checked(y2 - y1), checked(x2 - x1));
        c1 = checked(y1 - s1 * x1);
    }
    if (x3 != x4) {
        s2 = div(checked(y4 - y3), checked(x4 - x3));
        c2 = checked(y3 - s2 * x3);
    }
    // Example: (x1,y1) = (0,0), (x2,y2) = (2,2), (x3,y3) = (0,2) and (x4,y4) = (2,0) give s1 = 1,
    // c1 = 0, s2 = −1, c2 = 2, so x = 1 and y = 1.
    if (x1 != x2 && x3 != x4) {
        x = div(checked(c2 - c1), checked(s1 - s2));
        y = checked(s1 * x + c1);
    } else if (x1 == x2 && x3 != x4) {
        x = x1;
        y = checked(s2 * x + c2);
    } else if (x3 == x4 && x1 != x2) {
        x = x3;
        y = checked(s1 * x + c1);
    }
    double d1 = checked((y3 - y4) * (x1 - x3) + (x3 - x4) * (y3 - y1));
    double d2 = checked((y3 - y4) * (x2 - x3) + (x3 - x4) * (y3 - y2));
    double d3 = checked((y1 - y2) * (x3 - x1) + (x1 - x2) * (y1 - y3));
    double d4 = checked((y1 - y2) * (x4 - x1) + (x1 - x2) * (y1 - y4));
    double onX = kNoIntersection, onY = kNoIntersection;
    if (checked(d1 * d2) <= 0.0 && checked(d3 * d4) <= 0.0) {
        onX = x;
        onY = y;
    }
    if (what == IntersectionPart::Y) return y;
    if (what == IntersectionPart::X) return x;
    if (what == IntersectionPart::OnY) return onY;
    if (what == IntersectionPart::OnX) return onX;
    return core::Variant();
}

double lineCircleAngle(double r, const core::Variant& x1, const core::Variant& y1, const core::Variant& x2,
                       const core::Variant& y2) {
    // The line through the two points, y = m·x + b, substituted into x² + y² = r², gives (1 +
    // m²)x² + 2mbx + b² − r² = 0. The minus root is taken, and the result is atan(x / y) in
    // radians, measured from the y axis. Example: r = 5 with points (−1, 3) and (1, 3) gives x =
    // −4, y = 3 and ≈ −0.9273.
    double px1 = core::toDouble(x1), py1 = core::toDouble(y1);
    double px2 = core::toDouble(x2), py2 = core::toDouble(y2);
    double m = div(checked(py1 - py2), checked(px1 - px2));
    double b = checked(py1 - m * px1);
    double x = core::toDouble(quadRoot(checked(1.0 + core::sq(m)), checked(2.0 * m * b),
                                       checked(core::sq(b) - core::sq(r)), RootSign::Minus));
    double y = checked(m * x + b);
    return core::checkedAtan(div(x, y));
}

core::Variant quadRoot(double a, double b, double c, std::optional<RootSign> which) {
    if (which == RootSign::Plus) {
        // Example: a = 1, b = −3, c = 2 gives a discriminant root of 1, so Plus gives 2 and Minus
        // gives 1; an unknown sign gives Empty.
        double disc = core::checkedSqrt(checked(core::sq(b) - 4.0 * a * c));
        return div(checked(-b + disc), checked(2.0 * a));
    }
    if (which == RootSign::Minus) {
        double disc = core::checkedSqrt(checked(core::sq(b) - 4.0 * a * c));
        return div(checked(-b - disc), checked(2.0 * a));
    }
    return core::Variant();
}

// Moves down from row while any of the n cells from col holds something, and returns the last such
// row. An empty first row gives row − 1; for example, rows 5 to 7 filled from row 5 gives 7.
int16_t lastUsedRow(std::string_view sheetName, int16_t row, int16_t col, int16_t n) {
    wb::Sheet sheet = wb::sheetByTab(sheetName);
    int16_t r = row;
    // Bounded by the 16-bit counter: a run past row 32767 ends in an overflow error.
    while (wb::countA(sheet, rangeA1(r, col, r, sub16(add16(col, n), 1))) != 0) r = add16(r, 1);
    return sub16(r, 1);
}

// The two NC-word readers differ only in the mode text they pass to readNcWord.
core::Variant readNcWordText(std::string_view line, std::string_view address) {
    return readNcWord(line, address, "string");
}

core::Variant readNcWordValue(std::string_view line, std::string_view address) {
    return readNcWord(line, address, "value");
}

// Example: col 10 and row 40 put the footer in J40, the label in H41 and the link in the merged
// I41:J41. The footer and label are locked, the link is left unlocked, and the active sheet is
// protected at the end.
void writeCreditFooter(std::string_view sheetName, int16_t col, int16_t row) {
    // Protection is lifted and restored on the active sheet, which is the target in use. The
    // target is looked up where it is first written, after the first unprotect.
    wb::activeSheet().unprotect();
    wb::Sheet target = wb::sheetByTab(sheetName);
    std::string line = cellA1(row, col);
    target.setRange(line, core::Variant(std::string(credits::kFooterLine)));
    wb::activeSheet().unprotect();
    target.setHorizontalAlignment(line, -4152);
    target.setLocked(line, true);

    int16_t next = add16(row, 1);
    std::string label = cellA1(next, sub16(col, 2));
    target.setRange(label, core::Variant(std::string(credits::kLinkLabel)));
    wb::activeSheet().unprotect();
    target.setHorizontalAlignment(label, -4152);
    target.setLocked(label, true);

    host::CellRange linkRange = wb::cellRange(next, sub16(col, 1), next, col);
    std::string link = a1::format(linkRange);
    target.merge(link);
    // a merged range keeps its value in its top-left cell
    target.setCell(linkRange.row1, linkRange.column1, core::Variant(std::string(credits::kLinkAddress)));
    wb::activeSheet().unprotect();
    target.setHorizontalAlignment(link, -4108);
    // Added through the active sheet, with the link address as both the target and the shown text.
    wb::activeSheet().addHyperlink(link, credits::kLinkAddress, credits::kLinkAddress);
    target.setLocked(link, false);
    wb::activeSheet().protect();
}

}  // namespace zel::formulas::CalcUtil
