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
    const char* sheet;
    const char* toolNumber;  // ComboBox18
    std::vector<int> emptied;  // the rows of wsMakeProgram whose done mark the apply empties
};

TEST_F(EndMillTest, TheApplyLeavesTheProcessOfTheToolColumnUncalculated) {
    const ApplyCase cases[] = {
        {"wsChamferX", "12", {10}},           // column D: the right flank
        {"wsChamferZ", "22", {7}},            // column D: the root
        {"wsChamferB", "31", {11}},           // column C: the left flank
        {"wsSemitopGeneration", "1", {13}},   // column C, events on
        {"wsChamferX", "99", {}},             // no column bears the number: nothing written
    };
    for (const ApplyCase& k : cases) {
        SCOPED_TRACE(std::string(k.sheet) + " " + k.toolNumber);
        WorkbookTest::TearDown();
        WorkbookTest::SetUp();
        setPaths(settings, pathOf("jobs.db"));
        auto num = [](double v) { return host::CellValue::ofNumber(v); };
        sheet("wsChamferX").put("C6", num(11));
        sheet("wsChamferX").put("D6", num(12));
        sheet("wsChamferZ").put("C6", num(21));
        sheet("wsChamferZ").put("D6", num(22));
        sheet("wsChamferZ").put("E6", num(23));
        sheet("wsChamferB").put("C6", num(31));
        sheet("wsChamferB").put("D6", num(32));
        for (int row = 6; row <= 13; ++row) sheet("wsMakeProgram").put("H" + std::to_string(row), host::CellValue::ofText("済"));

        activate(k.sheet);
        openForm();
        enter("ComboBox1", "TB-R0.5-D6");
        click("CommandButton_load");
        // the tool-number box is a drop-down list: a number of no column comes from code only
        setByCode("ComboBox18", k.toolNumber);
        click("CommandButton_apply");

        EXPECT_TRUE(prompts().empty());
        std::vector<int> emptied;
        for (int row = 6; row <= 13; ++row)
            if (!(sheet("wsMakeProgram").get("H" + std::to_string(row)) == host::CellValue::ofText("済")))
                emptied.push_back(row);
        EXPECT_EQ(emptied, k.emptied);
    }
}

}  // namespace
}  // namespace zel::test
