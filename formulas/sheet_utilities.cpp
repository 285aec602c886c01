/*
 * Writes to the host workbook: the axis scales of a chart on the active sheet, and a credit block
 * of three merged cells (a line, a label and a hyperlink) at fixed places on four sheets. Each
 * writer lifts the active sheet's protection before changing cells and protects it again at its
 * end.
 */
#include "formulas/sheet_utilities.hpp"

#include <string>

#include "core/registry.hpp"
#include "formulas/cell_ranges.hpp"
#include "formulas/credit_texts.hpp"
#include "zelcore/documents.hpp"

namespace zel::formulas::SheetUtilities {

namespace {
struct SheetUtilitiesState {};
core::ModuleState<SheetUtilitiesState> state("SheetUtilities");

constexpr int32_t kAlignLeft = -4131;
constexpr int32_t kAlignCentre = -4108;
constexpr int32_t kValueAxis = 2;
constexpr int32_t kCategoryAxis = 1;

core::Variant text(std::string_view s) { return core::Variant(std::string(s)); }

// Merges the range and writes the text into it; a merged range keeps its value in its top-left
// cell. Returns the range's address.
std::string mergeAndWrite(wb::Sheet& sheet, const host::CellRange& range, std::string_view value) {
    // The same address text is used for the merge and returned, so that the caller can format
    // exactly the merged cells.
    std::string a1 = a1::format(range);
    sheet.merge(a1);
    sheet.setCell(range.row1, range.column1, text(value));
    return a1;
}
}  // namespace

void scaleChartAxes(int16_t index, int32_t yMin, int32_t yMax, int32_t xMin, int32_t xMax) {
    wb::Chart chart = wb::activeSheet().chart(static_cast<int32_t>(index));
    // The y span alone picks the major unit, which both axes share: 12 to 16 gives 4 and unit 1,
    // 12 to 30 gives 18 and unit 2, 0 to 20 gives 20 and unit 5.
    int32_t d = sub32(yMax, yMin);
    int32_t unit = d < 5 ? 1 : (d < 20 ? 2 : 5);
    wb::activeSheet().unprotect();
    chart.setMinimumScale(kValueAxis, yMin);
    chart.setMaximumScale(kValueAxis, yMax);
    chart.setMajorUnit(kValueAxis, unit);
    chart.setMinimumScale(kCategoryAxis, xMin);
    chart.setMaximumScale(kCategoryAxis, xMax);
    chart.setMajorUnit(kCategoryAxis, unit);
    wb::activeSheet().protect();
}

void writeCreditBlock(wb::Sheet sheet, int16_t c1, int16_t row, int16_t c2, int16_t c3) {
    wb::activeSheet().unprotect();
    std::string line = mergeAndWrite(sheet, wb::cellRange(row, c1, row, c2), credits::kBlockLine);
    wb::activeSheet().unprotect();
    sheet.setHorizontalAlignment(line, kAlignLeft);
    sheet.setLocked(line, true);

    int16_t next = add16(row, 1);
    // The label and the link split the next row at c3. For writeGearSheetCredit (c1 3, c3 5, c2 6)
    // the label fills C32:D32 and the link E32:F32.
    std::string label = mergeAndWrite(sheet, wb::cellRange(next, c1, next, sub16(c3, 1)), credits::kLinkLabel);
    wb::activeSheet().unprotect();
    sheet.setHorizontalAlignment(label, kAlignCentre);
    sheet.setLocked(label, true);

    std::string link = mergeAndWrite(sheet, wb::cellRange(next, c3, next, c2), credits::kLinkAddress);
    wb::activeSheet().unprotect();
    sheet.setHorizontalAlignment(link, kAlignLeft);
    wb::activeSheet().addHyperlink(link, credits::kLinkAddress, credits::kLinkAddress);
    // The link is the only cell of the block left unlocked; the line and the label stay locked.
    sheet.setLocked(link, false);
    wb::activeSheet().protect();
}

void writeConversionSheetCredit() {
    writeCreditBlock(wb::sheet(kDocumentCodeNames[ZEL_DOC_wsGearDataConversion]), 4, 18, 7, 6);
}
void writeGearSheetCredit() { writeCreditBlock(wb::sheet(kDocumentCodeNames[ZEL_DOC_wsHobGeneration]), 3, 31, 6, 5); }
void writeProfileCheckCredit() {
    writeCreditBlock(wb::sheet(kDocumentCodeNames[ZEL_DOC_wsHobProfileCheck]), 13, 27, 17, 15);
}
void writeThicknessSheetCredit() {
    writeCreditBlock(wb::sheet(kDocumentCodeNames[ZEL_DOC_wsThicknessConversion]), 9, 20, 12, 11);
}

void eventsOn() { wb::setEnableEvents(true); }

}  // namespace zel::formulas::SheetUtilities
