// The parts of the hob-generation drawing that run on their own: the light recalculation of the
// measuring circles and the clearing of the point tables.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "paths/hob_generation_fixture.hpp"

namespace zel::test {
namespace {

constexpr int64_t R = 18, S = 19, T = 20, U = 21;

void call(void (*entry)(const ZelValue*, int32_t)) { entry(nullptr, 0); }

TEST_F(HobGenerationTest, ZeroMeasuringDiameterHidesItsColumnsAndKeepsThePoints) {
    putNumbers({{"S17", 30}});
    run();
    ASSERT_TRUE(prompts().empty());
    // 271 points of three quarters of the circle, counterclockwise from the x axis.
    EXPECT_EQ(lastRow(R), 274);
    EXPECT_EQ(lastRow(S), 274);
    EXPECT_EQ(dataNumber(4, R), 15.0);
    EXPECT_EQ(dataNumber(4, S), 0.0);
    EXPECT_REL(dataNumber(94, S), 15.0);
    EXPECT_REL(dataNumber(274, S), -15.0);
    EXPECT_EQ(width(R), std::optional<double>(8.22));
    EXPECT_EQ(width(S), std::optional<double>(8.22));
    EXPECT_EQ(width(T), std::optional<double>(0.0));
    EXPECT_EQ(width(U), std::optional<double>(0.0));
    EXPECT_EQ(lastRow(T), 1);

    const auto circle1 = dataCells(R, S);
    const auto tables = dataCellsExcept(R, U);
    std::vector<host::CellValue> results;
    for (const char* cell : {"S5", "S6", "S7", "S8", "S9", "S10", "S11"}) results.push_back(gearCell(cell));
    const standin::Series series1 = series(1);

    // The light recalculation with the first circle off, the second one on and a changed gear,
    // while events are off.
    sheet(kGear).put("S17", host::CellValue::ofNumber(0));
    sheet(kGear).put("S18", host::CellValue::ofNumber(25));
    sheet(kGear).put("C5", host::CellValue::ofNumber(31));
    app().setEnableEvents(false);
    refresh();
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(dataCells(R, S), circle1);
    EXPECT_EQ(width(R), std::optional<double>(0.0));
    EXPECT_EQ(width(S), std::optional<double>(0.0));
    EXPECT_EQ(lastRow(T), 274);
    EXPECT_EQ(dataNumber(4, T), 12.5);
    EXPECT_EQ(width(T), std::optional<double>(8.22));
    EXPECT_EQ(width(U), std::optional<double>(8.22));

    // Only R:U changed: the tables, S5 to S11 and the series are the full recalculation's.
    EXPECT_EQ(dataCellsExcept(R, U), tables);
    size_t k = 0;
    for (const char* cell : {"S5", "S6", "S7", "S8", "S9", "S10", "S11"})
        EXPECT_EQ(gearCell(cell), results[k++]) << cell;
    EXPECT_EQ(series(1).xValues.range, series1.xValues.range);
    EXPECT_EQ(series(1).values.values, series1.values.values);
    EXPECT_TRUE(sheet(kGear).isProtected());
    EXPECT_TRUE(sheet(kData).isProtected());
    EXPECT_FALSE(app().enableEvents());
    EXPECT_TRUE(app().screenUpdating());

    // The first circle again: the same 271 rows, shown again; a negative diameter mirrors the
    // second circle.
    sheet(kGear).put("S17", host::CellValue::ofNumber(30));
    sheet(kGear).put("S18", host::CellValue::ofNumber(-25));
    refresh();
    EXPECT_EQ(dataCells(R, S), circle1);
    EXPECT_EQ(width(R), std::optional<double>(8.22));
    EXPECT_EQ(dataNumber(4, T), -12.5);
    EXPECT_EQ(lastRow(T), 274);
}

TEST_F(HobGenerationTest, SingleStepsExpectTheSheetsUnprotected) {
    run();
    const auto drawn = sheet(kData).filledCells();
    // Called through their own entries on the protected sheets, the writing steps end at their
    // first write and leave everything as it was.
    call(zel_HobGenerationProfile_clearHobPlotData);
    call(zel_HobGenerationProfile_drawHobGeneration);
    EXPECT_EQ(sheet(kData).filledCells(), drawn);

    // Unprotected, the steps of the full recalculation one by one give its drawing.
    sheet(kGear).unprotect();
    sheet(kData).unprotect();
    call(zel_HobGenerationProfile_readHobSheetGear);
    call(zel_HobGenerationProfile_readHobSheetHob);
    call(zel_HobGenerationProfile_clearHobPlotData);
    EXPECT_TRUE(sheet(kData).filledCells().empty());
    call(zel_HobGenerationProfile_drawHobGeneration);
    // The point tables as the recalculation drew them; the records of the results (BA1, BA2) come
    // only with a drawing that went on to write S5 to S11 and are left out of the comparison.
    auto withoutRecord = [](auto cells) {
        std::erase_if(cells, [](const auto& cell) { return cell.first.row1 <= 2 && cell.first.column1 == 53; });
        return cells;
    };
    EXPECT_EQ(withoutRecord(sheet(kData).filledCells()), withoutRecord(drawn));
    EXPECT_FALSE(sheet(kData).isProtected());
}

// The block to clear runs from row 4 to the last used row, columns A to AX; used cells that end
// above row 4 leave nothing to clear, so the headings above the tables always stay.
TEST_F(HobGenerationTest, ClearingReachesTheLastUsedRowAndNeverTheHeadings) {
    standin::Sheet& d = sheet(kData);
    d.unprotect();  // as the recalculation has it when it clears
    auto text = [](const char* t) { return host::CellValue::ofText(t); };
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> cells;  // put before the clearing
        std::vector<const char*> kept, cleared;
    };
    const std::vector<Case> cases = {
        {"headings only", {{"A1:AX3", "h"}}, {"A1", "AX3", "B3"}, {}},
        {"nothing at all", {}, {}, {}},
        {"one cell in row 2", {{"C2", "h"}}, {"C2"}, {}},
        {"down to row 9000",
         {{"A1:AX3", "h"}, {"B4:C60", "1"}, {"AX9000", "x"}, {"AY9000", "y"}, {"AY5", "y"}},
         {"A3", "AX3", "AY9000", "AY5"},
         {"B4", "C60", "AX9000"}},
        {"used cells far below the headings", {{"F10:G20", "1"}}, {}, {"F10", "G20"}},
        {"row 4 alone", {{"A1", "h"}, {"AX4", "x"}}, {"A1"}, {"AX4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [at, v] : d.filledCells()) d.put(a1::format(at), host::CellValue{});
        for (const auto& [range, value] : c.cells) d.put(range, text(value));
        call(zel_HobGenerationProfile_clearHobPlotData);
        for (const char* cell : c.kept) EXPECT_FALSE(d.get(cell).isEmpty()) << cell;
        for (const char* cell : c.cleared) EXPECT_TRUE(d.get(cell).isEmpty()) << cell;
        for (const auto& [at, v] : d.filledCells()) EXPECT_TRUE(at.row1 < 4 || at.column1 > 50) << a1::format(at);
    }
}

}  // namespace
}  // namespace zel::test
