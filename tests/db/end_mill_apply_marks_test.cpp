// The end mill applied to a process sheet changes the cutter cells of one tool column, most of
// them with events off (the sheet's change handler does not see the writes): the process that
// reads the column is left uncalculated, the others keep their done marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/end_mill_fixture.hpp"

namespace zel::test {
namespace {

struct ApplyCase {
    const char* name;
    const char* sheet;
    const char* toolNumber;    // ComboBox18
    std::vector<int> emptied;  // the rows of wsMakeProgram whose done mark the apply empties
};
const ApplyCase kApplyCases[] = {
    {"radial right flank", "wsChamferX", "12", {10}},     // column D: the right flank
    {"axial root", "wsChamferZ", "22", {7}},              // column D: the root
    {"ball left flank", "wsChamferB", "31", {11}},        // column C: the left flank
    {"semitopping", "wsSemitopGeneration", "1", {13}},    // column C, events on
    {"no column of the number", "wsChamferX", "99", {}},  // no column bears the number: nothing written
};

class EndMillApplyMarks : public EndMillTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(EndMillApplyMarks, LeaveTheProcessOfTheToolColumnUncalculated) {
    const ApplyCase& k = GetParam();
    openTheShippedWorkbook();
    putToolNumbers();
    sheet("wsChamferB").put("D6", host::CellValue::ofNumber(32));
    for (int row = 6; row <= 13; ++row)
        sheet("wsMakeProgram").put("H" + std::to_string(row), host::CellValue::ofText("済"));

    applyTaperBall(k.sheet, k.toolNumber);

    EXPECT_TRUE(prompts().empty());
    std::vector<int> emptied;
    for (int row = 6; row <= 13; ++row)
        if (!(sheet("wsMakeProgram").get("H" + std::to_string(row)) == host::CellValue::ofText("済")))
            emptied.push_back(row);
    EXPECT_EQ(emptied, k.emptied);
}

INSTANTIATE_TEST_SUITE_P(ProcessSheets, EndMillApplyMarks, ::testing::ValuesIn(kApplyCases), ByCaseName{});

}  // namespace
}  // namespace zel::test
