// zelwork with the gear/hob sheet's dialogs: the example script (relabel, hob tooth-profile form,
// cutting tooth-thickness form, hob generation, chart fit and zoom) and the stock functions as
// formula functions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/zelwork.hpp"

namespace {

namespace fs = std::filesystem;
using zel::test::Outcome;
using zel::test::zelwork;

TEST(GearSheetScript, TheExampleFillsTheHobAndTheValueAtCuttingAndZoomsTheChart) {
    const fs::path script = fs::path(ZEL_TEST_SOURCE_DIR).parent_path() / "cli/examples/gear_sheet_dialogs.zel";
    const Outcome r = zelwork("run '" + script.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(has(r, "OBD（歯切時）\nOBD（完成）\nﾎﾞｰﾙ径\n")) << r.out;
    EXPECT_TRUE(has(r, "2.7\n3.13159265358979\n5.2\n0.6\nなし\n0\n0\nあり\n")) << r.out;
    EXPECT_TRUE(has(r, "\"text\":\"67.1555\"")) << r.out;
    EXPECT_TRUE(has(r, "\n67.1555")) << r.out;
    EXPECT_TRUE(
        has(r, "\"xAxis\":{\"minimum\":-3,\"maximum\":3,\"majorUnit\":2},\"yAxis\":{\"minimum\":28,\"maximum\":34"))
        << r.out;
}

TEST(GearSheetScript, TheStockFunctionsAreFormulaFunctions) {
    EXPECT_EQ(zelwork("formula shavingStock 2", "2>/dev/null").out, "0.05\n");
    EXPECT_EQ(zelwork("formula HobProfileForm.grindingStock 10", "2>/dev/null").out, "0.5\n");
    // a module in a gap: no stock
    const Outcome gap = zelwork("formula grindingStock 2.005", "2>/dev/null");
    EXPECT_EQ(gap.status, 0);
    EXPECT_EQ(gap.out, "\n");
    EXPECT_EQ(zelwork("formula grindingStock abc", "2>/dev/null").out, "#VALUE!\n");
}

}  // namespace
