// The done marks "済" of wsMakeProgram (H6 to H13) go stale with the inputs they were calculated
// from: a cell typed on the gear/hob sheet empties the marks of every process that reads it, a
// cell typed on a process sheet only that process's marks; the cells no calculation reads (the
// results, the helix hand, the machining switches, the finished thickness, tool numbers and
// models) leave every mark. The procedures that copy values into the gear/hob sheet with events
// off empty the marks only for the values they change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exports/declare.hpp"
#include "support/fixture.hpp"

ZEL_DECLARE_PROCEDURE(wsHobProfileCheck, reflectToHobGeneration);
ZEL_DECLARE_PROCEDURE(wsThicknessConversion, reflectThicknessToHobGeneration);

namespace zel::test {
namespace {

using host::CellValue;

constexpr const char* kProgram = "wsMakeProgram";

// Rows of the done marks: 6 to 8 axial (left, root, right), 9 and 10 radial, 11 and 12 ball,
// 13 the semitopping.
const std::vector<int> kEveryRow = {6, 7, 8, 9, 10, 11, 12, 13};
const std::vector<int> kAllButTip = {6, 7, 8, 9, 10, 11, 12};
const std::vector<int> kNone = {};

struct TypedCell {
    const char* sheet;
    const char* cell;
    CellValue value;
    std::vector<int> emptied;  // the rows whose mark the change empties
};

const TypedCell kTypedCells[] = {
    // the gear: every process reads the teeth, module, pressure and helix angles and the tip
    // diameter; the semitopping takes the profile shift of its own sheet in place of C9 to C12
    {"wsHobGeneration", "C5", CellValue::ofNumber(21), kEveryRow},
    {"wsHobGeneration", "C6", CellValue::ofNumber(2.5), kEveryRow},
    {"wsHobGeneration", "C8", CellValue::ofNumber(15), kEveryRow},
    {"wsHobGeneration", "C13", CellValue::ofNumber(45), kEveryRow},
    {"wsHobGeneration", "C9", CellValue::ofText("OBD"), kAllButTip},
    {"wsHobGeneration", "C10", CellValue::ofNumber(0.1), kAllButTip},
    {"wsHobGeneration", "C12", CellValue::ofNumber(3.5), kAllButTip},
    // the finished value and the measuring circles feed the chart alone
    {"wsHobGeneration", "C11", CellValue::ofNumber(0.1), kNone},
    {"wsHobGeneration", "S17", CellValue::ofNumber(40), kNone},
    // the hob: the rolling step and the flags shape the generated profile of the ball deburring;
    // the addendum and tooth thickness also the root diameter of the root chamfer; the addendum
    // to the tip radius also the semitopping
    {"wsHobGeneration", "C17", CellValue::ofNumber(2), {11, 12}},
    {"wsHobGeneration", "C19", CellValue::ofNumber(2.4), {7, 11, 12, 13}},
    {"wsHobGeneration", "C20", CellValue::ofNumber(3.1), {7, 11, 12, 13}},
    {"wsHobGeneration", "C22", CellValue::ofNumber(0.7), {11, 12, 13}},
    {"wsHobGeneration", "C26", CellValue::ofText("あり"), {11, 12}},
    {"wsHobGeneration", "C29", CellValue::ofNumber(0.2), {11, 12}},
    // the axial approach: a flank's path and cutter rows; the root's own column and the start
    // values of both flanks in rows 26 to 28 and 30
    {"wsChamferZ", "C16", CellValue::ofNumber(5), {6}},
    {"wsChamferZ", "C24", CellValue::ofNumber(0.3), {6}},
    {"wsChamferZ", "C35", CellValue::ofNumber(12), {6}},
    {"wsChamferZ", "E19", CellValue::ofNumber(0.2), {8}},
    {"wsChamferZ", "E32", CellValue::ofNumber(0.4), {8}},
    {"wsChamferZ", "D17", CellValue::ofText("C-X"), {7}},
    {"wsChamferZ", "D29", CellValue::ofNumber(0.3), {7}},
    {"wsChamferZ", "C26", CellValue::ofNumber(0.3), {7}},
    {"wsChamferZ", "E28", CellValue::ofNumber(39), {7}},
    {"wsChamferZ", "C30", CellValue::ofNumber(6), {7}},
    {"wsChamferZ", "C15", CellValue::ofText("なし"), kNone},
    {"wsChamferZ", "C3", CellValue::ofText("LH"), kNone},
    {"wsChamferZ", "C25", CellValue::ofNumber(1), kNone},
    {"wsChamferZ", "C7", CellValue::ofText("T01"), kNone},
    // the radial approach: a flank's path rows 16 to 27 and end mill 29 to 36, J36 for both
    {"wsChamferX", "C16", CellValue::ofNumber(20), {9}},
    {"wsChamferX", "C27", CellValue::ofNumber(2), {9}},
    {"wsChamferX", "C31", CellValue::ofNumber(1), {9}},
    {"wsChamferX", "D18", CellValue::ofNumber(39), {10}},
    {"wsChamferX", "D36", CellValue::ofNumber(6), {10}},
    {"wsChamferX", "J36", CellValue::ofNumber(0.5), {9, 10}},
    {"wsChamferX", "R4", CellValue::ofNumber(1), kNone},
    {"wsChamferX", "J4", CellValue::ofNumber(0.1), kNone},
    {"wsChamferX", "C15", CellValue::ofText("なし"), kNone},
    {"wsChamferX", "C6", CellValue::ofNumber(3), kNone},
    // the ball deburring: a flank's path rows 16 to 21 and end mill 23 to 30, C4 for both
    {"wsChamferB", "C4", CellValue::ofNumber(37), {11, 12}},
    {"wsChamferB", "C21", CellValue::ofNumber(0.4), {11}},
    {"wsChamferB", "D17", CellValue::ofText("X-Y"), {12}},
    {"wsChamferB", "D30", CellValue::ofNumber(5), {12}},
    {"wsChamferB", "D15", CellValue::ofText("なし"), kNone},
    {"wsChamferB", "C8", CellValue::ofText("BALL-R1"), kNone},
    // the semitopping: rows 14, 15, 18 to 20 and the end mill 22 to 29 of its column
    {"wsSemitopGeneration", "C14", CellValue::ofNumber(0.1), {13}},
    {"wsSemitopGeneration", "C19", CellValue::ofNumber(45), {13}},
    {"wsSemitopGeneration", "C29", CellValue::ofNumber(30), {13}},
    {"wsSemitopGeneration", "C6", CellValue::ofText("CHAMFER-90"), kNone},
    {"wsSemitopGeneration", "C16", CellValue::ofNumber(1), kNone},
};

class StaleDoneMarksTest : public WorkbookTest {
protected:
    void SetUp() override {
        WorkbookTest::SetUp();
        putSampleGear();
        markEveryProcessDone();
    }
    void markEveryProcessDone() {
        for (int row : kEveryRow) sheet(kProgram).put("H" + std::to_string(row), CellValue::ofText("済"));
    }
    // The rows whose mark is no longer "済".
    std::vector<int> emptiedRows() {
        std::vector<int> rows;
        for (int row : kEveryRow)
            if (!(sheet(kProgram).get("H" + std::to_string(row)) == CellValue::ofText("済"))) rows.push_back(row);
        return rows;
    }
    bool emptyMark(int row) {
        const CellValue v = sheet(kProgram).get("H" + std::to_string(row));
        return v.isEmpty() || v == CellValue::ofText("");
    }
};

TEST_F(StaleDoneMarksTest, ATypedInputEmptiesTheMarksOfTheProcessesThatReadIt) {
    for (const TypedCell& c : kTypedCells) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.cell);
        markEveryProcessDone();
        sheet(kProgram).protect({});
        ASSERT_EQ(sheet(c.sheet).type(c.cell, c.value), 0);
        EXPECT_EQ(emptiedRows(), c.emptied);
        for (int row : c.emptied) EXPECT_TRUE(emptyMark(row)) << row;
        // the mark cells are written through the sheet's protection, which stays on
        EXPECT_TRUE(sheet(kProgram).isProtected());
        EXPECT_TRUE(app().enableEvents());
        EXPECT_TRUE(dialogs().shown.empty());
    }
}

TEST_F(StaleDoneMarksTest, TypingWithEveryMarkEmptyLeavesTheProgramSheetUntouched) {
    for (int row : kEveryRow) sheet(kProgram).put("H" + std::to_string(row), CellValue{});
    const auto before = sheet(kProgram).filledCells();
    sheet(kProgram).protect({});
    ASSERT_EQ(sheet("wsHobGeneration").type("C5", CellValue::ofNumber(21)), 0);
    ASSERT_EQ(sheet("wsSemitopGeneration").type("C14", CellValue::ofNumber(0.1)), 0);
    EXPECT_EQ(sheet(kProgram).filledCells(), before);
    EXPECT_TRUE(sheet(kProgram).isProtected());
}

// The profile check's reflection copies the module, the pressure angle and the hob block D5:D17
// into the gear/hob sheet with events off: only the values it changes empty marks.
TEST_F(StaleDoneMarksTest, TheProfileChecksReflectionEmptiesMarksForTheValuesItChanges) {
    auto copyGearToCheck = [&] {
        const char* gearCells[] = {"C6",  "C7",  "C19", "C20", "C21", "C22", "C23",
                                   "C24", "C25", "C26", "C27", "C28", "C29"};
        int row = 5;
        for (const char* a1 : gearCells)
            sheet("wsHobProfileCheck").put("D" + std::to_string(row++), sheet("wsHobGeneration").get(a1));
    };
    copyGearToCheck();
    dialogs().scriptAnswer(host::kAnswerYes);
    zel_wsHobProfileCheck_reflectToHobGeneration(nullptr, 0);
    EXPECT_EQ(emptiedRows(), kNone);

    sheet("wsHobProfileCheck").put("D8", CellValue::ofNumber(3.0));  // the hob's tooth thickness C20
    dialogs().scriptAnswer(host::kAnswerYes);
    zel_wsHobProfileCheck_reflectToHobGeneration(nullptr, 0);
    EXPECT_EQ(sheet("wsHobGeneration").get("C20"), CellValue::ofNumber(3.0));
    EXPECT_EQ(emptiedRows(), (std::vector<int>{7, 11, 12, 13}));
    EXPECT_TRUE(app().enableEvents());
}

// The thickness conversion's reflection writes the kind C9 and the converted value into C10 and
// C11 with events off: a new value at cutting empties every mark but the semitopping's; the same
// kind and value again (C11, read by no calculation, filled the first time) empty none.
TEST_F(StaleDoneMarksTest, TheThicknessReflectionEmptiesMarksForTheValuesItChanges) {
    standin::Sheet& conversion = sheet("wsThicknessConversion");
    conversion.put("F20", CellValue::ofText("歯直転位係数"));
    conversion.put("G11", CellValue::ofNumber(0));
    zel_wsThicknessConversion_reflectThicknessToHobGeneration(nullptr, 0);
    EXPECT_EQ(sheet("wsHobGeneration").get("C11"), CellValue::ofNumber(0));
    EXPECT_EQ(emptiedRows(), kNone);

    conversion.put("G11", CellValue::ofNumber(0.2));
    zel_wsThicknessConversion_reflectThicknessToHobGeneration(nullptr, 0);
    EXPECT_EQ(sheet("wsHobGeneration").get("C10"), CellValue::ofNumber(0.2));
    EXPECT_EQ(emptiedRows(), kAllButTip);
    EXPECT_TRUE(app().enableEvents());
}

}  // namespace
}  // namespace zel::test
