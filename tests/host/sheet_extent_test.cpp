// The used range of a sheet and the widths of its columns, through the library's side of the
// host over the in-memory workbook.
#include <gtest/gtest.h>

#include <optional>

#include "core/runtime.hpp"
#include "host/workbook.hpp"
#include "support/fixture.hpp"
#include "zelcore/a1.hpp"

namespace zel::test {
namespace {

class SheetExtentTest : public WorkbookTest {
protected:
    void SetUp() override {
        WorkbookTest::SetUp();
        unprotectAllSheets();
    }
    host::CellRange used(const char* codeName) {
        host::CellRange r;
        EXPECT_EQ(errorOf([&] { r = wb::sheet(codeName).usedRange(); }), 0);
        return r;
    }
};

TEST_F(SheetExtentTest, UsedRangeSpansTheFilledCells) {
    standin::Sheet& s = sheet("wsHobGenerationData");
    auto at = [](const char* a1) { return *a1::parse(a1); };
    // A sheet without any value: A1 alone.
    EXPECT_EQ(used("wsHobGenerationData"), at("A1"));
    s.put("D7", host::CellValue::ofNumber(1));
    EXPECT_EQ(used("wsHobGenerationData"), at("D7"));
    s.put("B12", host::CellValue::ofText("x"));
    s.put("F5", host::CellValue::ofBoolean(false));
    EXPECT_EQ(used("wsHobGenerationData"), at("B5:F12"));
    // Emptied cells no longer count.
    s.put("B12", host::CellValue{});
    EXPECT_EQ(used("wsHobGenerationData"), at("D5:F7"));
    s.put("XFD1048576", host::CellValue::ofNumber(2));
    EXPECT_EQ(used("wsHobGenerationData"), at("D5:XFD1048576"));
    EXPECT_EQ(errorOf([&] { wb::sheet("wsHobGenerationData").clearContents("A1:XFD1048576"); }), 0);
    EXPECT_EQ(used("wsHobGenerationData"), at("A1"));
}

TEST_F(SheetExtentTest, ColumnWidthOfARangeSetsEveryColumnItSpans) {
    standin::Sheet& s = sheet("wsHobGenerationData");
    EXPECT_EQ(errorOf([] { wb::sheet("wsHobGenerationData").setColumnWidth("AB3:AI3", 0); }), 0);
    for (int64_t c = 28; c <= 35; ++c) EXPECT_EQ(s.columnWidth(c), std::optional<double>(0.0)) << c;
    EXPECT_FALSE(s.columnWidth(27).has_value());
    EXPECT_FALSE(s.columnWidth(36).has_value());
    EXPECT_EQ(errorOf([] { wb::sheet("wsHobGenerationData").setColumnWidth("S3:R9", 8.22); }), 0);
    EXPECT_EQ(s.columnWidth(18), std::optional<double>(8.22));
    EXPECT_EQ(s.columnWidth(19), std::optional<double>(8.22));
    // A width the host refuses, or a bad address, is run-time error 1004.
    EXPECT_EQ(errorOf([] { wb::sheet("wsHobGenerationData").setColumnWidth("B3", -1); }), 1004);
    EXPECT_EQ(errorOf([] { wb::sheet("wsHobGenerationData").setColumnWidth("B3", 256); }), 1004);
    EXPECT_EQ(errorOf([] { wb::sheet("wsHobGenerationData").setColumnWidth("3B", 1); }), 1004);
    EXPECT_FALSE(s.columnWidth(2).has_value());
}

}  // namespace
}  // namespace zel::test
