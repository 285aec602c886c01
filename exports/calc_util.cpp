// Entries of CalcUtil: formula helpers, the NC word reader and the credit footer.
#include "exports/entry.hpp"
#include "formulas/calc_util.hpp"

namespace cu = zel::formulas::CalcUtil;

// Both texts are read before nums<6>, as that method requires, although they sit after the numbers
// at positions 6 and 7.
ZEL_FORMULA(CalcUtil, chamferSize, "z, mn, beta, d, a, b, flank, what") {
    const auto flank = cu::parseFlankEdge(a.textView(6));
    const auto what = cu::parseChamferMeasure(a.textView(7));
    // The legs are named legA and legB because `a` already names the arguments.
    const auto [z, mn, beta, d, legA, legB] = a.nums<6>();
    return cu::chamferSize(z, mn, beta, d, legA, legB, flank, what);
}
ZEL_FORMULA(CalcUtil, chamferWidth, "z, mn, beta, d, angleA, v, flank") {
    const auto flank = cu::parseFlankEdge(a.textView(6));
    const auto [z, mn, beta, d, angleA, v] = a.nums<6>();
    return cu::chamferWidth(z, mn, beta, d, angleA, v, flank);
}
ZEL_FORMULA(CalcUtil, chamferFaceLength, "z, mn, beta, d, angleA, v, flank") {
    const auto flank = cu::parseFlankEdge(a.textView(6));
    const auto [z, mn, beta, d, angleA, v] = a.nums<6>();
    return cu::chamferFaceLength(z, mn, beta, d, angleA, v, flank);
}
// The part to return is the ninth argument, after eight coordinates given y before x for each
// point.
ZEL_FORMULA(CalcUtil, lineIntersect, "y1, x1, y2, x2, y3, x3, y4, x4, what") {
    const auto what = cu::parseIntersectionPart(a.textView(8));
    const auto [y1, x1, y2, x2, y3, x3, y4, x4] = a.nums<8>();
    return cu::lineIntersect(y1, x1, y2, x2, y3, x3, y4, x4, what);
}
// Only r is converted to a number. The four coordinates pass on as variants, so lineCircleAngle
// decides how to read each one.
ZEL_FORMULA(CalcUtil, lineCircleAngle, "r, x1, y1, x2, y2") {
    return cu::lineCircleAngle(a.num(0), a.var(1), a.var(2), a.var(3), a.var(4));
}
ZEL_FORMULA(CalcUtil, quadRoot, "a, b, c, which") {
    const auto which = cu::parseRootSign(a.textView(3));
    const auto [square, linear, constant] = a.nums<3>();  // the coefficients a, b, c
    return cu::quadRoot(square, linear, constant, which);
}
// The row goes back as Variant::integer. A Result holding a non-double variant stays a variant, so
// the caller gets an Integer rather than a double.
ZEL_FORMULA(CalcUtil, lastUsedRow, "sheetName, row, col, n") {
    const auto sheetName = a.textView(0);
    return zel::core::Variant::integer(cu::lastUsedRow(sheetName, a.int16(1), a.int16(2), a.int16(3)));
}
// All three texts are views, valid only while this body runs.
ZEL_FORMULA(CalcUtil, readNcWord, "line, address, mode") {
    const auto line = a.textView(0);
    const auto address = a.textView(1);
    const auto mode = a.textView(2);
    return cu::readNcWord(line, address, mode);
}
ZEL_FORMULA(CalcUtil, readNcWordText, "line, address") {
    const auto line = a.textView(0);
    const auto address = a.textView(1);
    return cu::readNcWordText(line, address);
}
ZEL_FORMULA(CalcUtil, readNcWordValue, "line, address") {
    const auto line = a.textView(0);
    const auto address = a.textView(1);
    return cu::readNcWordValue(line, address);
}
// The sheet name is copied, since a.text returns an owned string.
ZEL_PROCEDURE(CalcUtil, writeCreditFooter, "sheetName, col, row") {
    std::string sheetName = a.text(0);
    cu::writeCreditFooter(sheetName, a.int16(1), a.int16(2));
}
