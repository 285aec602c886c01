// The stand-in's formats of the saved-job list, its list objects by index, the sort of an
// unlocked body on a protected sheet and the window's zoom.
#include <gtest/gtest.h>

#include "standin/standin.hpp"
#include "standin/values.hpp"

namespace zel::standin {
namespace {

using namespace zel::standin::testing;
using host::CellRange;

// Formats are recorded per cell, a cell that was never formatted reads nullopt, and a later call
// over a cell overrides an earlier one. For example, C14:C20 is set to "yyyy/m/d" and then C16
// alone to "General", so C14 keeps the date format and C16 reads General.
TEST(ListFormats, RecordedPerCellAndTheLatestWins) {
    Workbook book;
    Sheet& s = book.addSheet("wsL", "L");
    EXPECT_EQ(s.numberFormat(14, 3), std::nullopt);
    ASSERT_EQ(s.setNumberFormat(CellRange{14, 3, 20, 3}, "yyyy/m/d"), 0);
    ASSERT_EQ(s.setNumberFormat(CellRange{16, 3, 16, 3}, "General"), 0);
    EXPECT_EQ(s.numberFormat(14, 3), "yyyy/m/d");
    EXPECT_EQ(s.numberFormat(16, 3), "General");
    EXPECT_EQ(s.numberFormat(14, 4), std::nullopt);
    ASSERT_EQ(s.setShrinkToFit(CellRange{14, 2, 15, 14}, true), 0);
    // Cell (15, 14) is the bottom-right corner of the range B14:N15, so the range's bounds are
    // inclusive.
    EXPECT_EQ(s.shrinkToFit(15, 14), true);
    ASSERT_EQ(s.setBorderLineStyle(CellRange{6, 7, 7, 8}, host::kAllBorders, host::kXlNone), 0);
    ASSERT_EQ(s.setInteriorPattern(CellRange{6, 7, 7, 8}, host::kXlNone), 0);
    EXPECT_EQ(s.borderLineStyle(7, 8), host::kXlNone);
    EXPECT_EQ(s.interiorPattern(6, 7), host::kXlNone);
    ASSERT_EQ(s.setRowHeight(14, 16, 13.5), 0);
    EXPECT_EQ(s.rowHeight(16), 13.5);
    // Heights were set for rows 14 to 16 only, so row 17 has no height.
    EXPECT_EQ(s.rowHeight(17), std::nullopt);
    // Refused: a bad range, a bad height.
    EXPECT_EQ(s.setNumberFormat(CellRange{2, 1, 1, 1}, "x"), 1004);
    EXPECT_EQ(s.setRowHeight(0, 1, 10), 1004);
    EXPECT_EQ(s.setRowHeight(1, 1, -1), 1004);
    EXPECT_EQ(s.setRowHeight(1, 1, 1000), 1004);
    // Formatting the same block again and again keeps one record.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(s.setNumberFormat(CellRange{14, 3, 20, 3}, "yyyy/m/d"), 0);
    // The repeated block also covers C16, so the latest "yyyy/m/d" replaces the earlier "General"
    // there.
    EXPECT_EQ(s.numberFormat(16, 3), "yyyy/m/d");
}

// List objects are numbered from 1 in the order they were added. Index 0 and any index past the
// count return null.
TEST(ListObjects, ByIndexInTheSheetsOrder) {
    Workbook book;
    Sheet& s = book.addSheet("wsL", "L");
    EXPECT_EQ(s.listObjectByIndex(1), nullptr);
    ListObject& first = s.addListObject("first", CellRange{1, 1, 2, 2});
    ListObject& second = s.addListObject("second", CellRange{5, 1, 6, 2});
    EXPECT_EQ(s.listObjectByIndex(1), &first);
    EXPECT_EQ(s.listObjectByIndex(2), &second);
    EXPECT_EQ(s.listObjectByIndex(0), nullptr);
    EXPECT_EQ(s.listObjectByIndex(3), nullptr);
}

// The list spans B13:D15, and its body is rows 14 and 15. Sorting on column 4 with false puts D 20
// first, so B14 becomes 2. With only the body unlocked, the sort passes under default protection.
TEST(ListObjects, UnlockedBodySortsOnAProtectedSheetWithoutTheSortOption) {
    Workbook book;
    Sheet& s = book.addSheet("wsL", "L");
    ListObject& list = s.addListObject("保管データ", CellRange{13, 2, 15, 4});
    s.put("B14", num(1));
    s.put("D14", num(10));
    s.put("B15", num(2));
    s.put("D15", num(20));
    ASSERT_EQ(s.setLocked(CellRange{14, 2, 15, 4}, false), 0);
    ASSERT_EQ(s.protect(host::ProtectOptions{}), 0);
    ASSERT_EQ(list.sort(4, false), 0);
    EXPECT_EQ(s.get("B14"), num(2));
    // One locked cell in the body: refused, nothing moves.
    ASSERT_EQ(s.unprotect(), 0);
    ASSERT_EQ(s.setLocked(CellRange{15, 3, 15, 3}, true), 0);
    ASSERT_EQ(s.protect(host::ProtectOptions{true, true, true, true}), 0);
    // Once C15 is locked, the sort is refused even with every protection option set, and the row
    // order stays as it was.
    EXPECT_EQ(list.sort(4, true), 1004);
    EXPECT_EQ(s.get("B14"), num(2));
}

// zoom() stays empty until zoomToSelection() runs, and it then records the active sheet's code
// name and selected range.
TEST(Window, ZoomsToTheActiveSheetsSelection) {
    Workbook book;
    Sheet& a = book.addSheet("wsA", "A");
    Sheet& b = book.addSheet("wsB", "B");
    EXPECT_FALSE(book.app().zoom().has_value());
    ASSERT_EQ(b.select(), 0);
    ASSERT_EQ(b.selectRange(CellRange{1, 1, 32, 38}), 0);
    ASSERT_EQ(book.app().zoomToSelection(), 0);
    ASSERT_TRUE(book.app().zoom().has_value());
    EXPECT_EQ(book.app().zoom()->sheetCodeName, "wsB");
    EXPECT_EQ(book.app().zoom()->range, (CellRange{1, 1, 32, 38}));
    // A sheet without a selection zooms to its A1.
    ASSERT_EQ(a.select(), 0);
    ASSERT_EQ(book.app().zoomToSelection(), 0);
    EXPECT_EQ(book.app().zoom()->range, (CellRange{1, 1, 1, 1}));
}

}  // namespace
}  // namespace zel::standin
