// The default host connected to the engine linked into the test: the library reaches the
// workbook through the registered documents.
#include "support/fixture.hpp"

namespace zel::test {
namespace {

TEST_F(WorkbookTest, DefaultHostConnectsAndStarts) {
    EXPECT_EQ(workbook().sheetCount(), ZEL_DOC_COUNT - 1);
    EXPECT_EQ(app().activeSheet(), workbook().sheetByCodeName("wsMenu"));
    EXPECT_TRUE(app().enableEvents());
    sheet("wsChamferZ").put("C5", host::CellValue::ofNumber(1));
    EXPECT_EQ(sheet("wsChamferZ").get("C5"), host::CellValue::ofNumber(1));
    EXPECT_TRUE(dialogs().shown.empty());
}

}  // namespace
}  // namespace zel::test
