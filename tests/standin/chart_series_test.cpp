// The series of the workbook's charts show their ranges as the cells hold them now: a series bound
// before its cells were written, or rewritten since, reads the cells again, as a spreadsheet
// redraws its charts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/fixture.hpp"
#include "zelcore/a1.hpp"

namespace {

using zel::host::CellRange;
using zel::host::CellValue;
using zel::standin::Series;

class ChartSeries : public zel::test::WorkbookTest {};

TEST_F(ChartSeries, EveryDesignedSeriesShowsItsRangesAsTheyStand) {
    // the charts that hold series of their own design before any procedure has run
    const std::set<std::string> designed = {"wsHobGeneration グラフ 1",     "wsHobProfileCheck グラフ 1",
                                            "wsChamferZ グラフ 1",          "wsChamferB グラフ 1",
                                            "wsChamferX グラフ 1",          "wsChamferX グラフ 2",
                                            "wsSemitopGeneration グラフ 1", "wsSemitopCoordinates グラフ 1"};
    std::set<std::string> seen;
    for (const auto& s : workbook().sheets()) {
        for (const auto& chart : s->charts()) {
            for (int32_t n = 1; n <= chart->seriesCount(); ++n) {
                const zel::standin::Series* series = chart->series(n);
                if (series->values.sheetCodeName.empty()) continue;
                seen.insert(s->codeName() + " " + chart->name());
                SCOPED_TRACE(s->codeName() + " " + chart->name() + " series " + std::to_string(n));
                ASSERT_FALSE(series->xValues.sheetCodeName.empty());
                auto& xSheet = sheet(series->xValues.sheetCodeName);
                auto& ySheet = sheet(series->values.sheetCodeName);
                const CellRange x = series->xValues.range, y = series->values.range;
                EXPECT_EQ(x.rows(), y.rows());
                // a point written into the first row of the X range and the last of the Y range
                xSheet.put(zel::a1::format(CellRange{x.row1, x.column1, x.row1, x.column1}),
                           CellValue::ofNumber(1000 + n));
                ySheet.put(zel::a1::format(CellRange{y.row2, y.column1, y.row2, y.column1}), CellValue::ofNumber(-n));
                series = chart->series(n);
                ASSERT_EQ(series->xValues.values.size(), static_cast<size_t>(x.rows()));
                EXPECT_EQ(series->xValues.values.number(0), 1000 + n);
                EXPECT_EQ(series->values.values.number(series->values.values.size() - 1), -n);
                // and emptied again
                xSheet.put(zel::a1::format(CellRange{x.row1, x.column1, x.row1, x.column1}), CellValue{});
                ySheet.put(zel::a1::format(CellRange{y.row2, y.column1, y.row2, y.column1}), CellValue{});
                series = chart->series(n);
                EXPECT_TRUE(series->xValues.values[0].isEmpty());
                EXPECT_TRUE(series->values.values[series->values.values.size() - 1].isEmpty());
            }
        }
    }
    EXPECT_EQ(seen, designed);
}

// A series that a procedure binds reads its cells again too, after they change.
TEST_F(ChartSeries, ABoundSeriesFollowsItsCells) {
    unprotectAllSheets();
    auto& data = sheet("wsChamferZPlotData");
    auto* chart = sheet("wsChamferZ").chartNamed("グラフ 1");
    ASSERT_EQ(chart->setSeriesValues(1, &data, CellRange{7, 2, 9, 2}), zel::host::kOk);
    EXPECT_TRUE(chart->series(1)->values.values[0].isEmpty());
    const CellValue v = CellValue::ofNumber(2.5);
    ASSERT_EQ(data.write(CellRange{7, 2, 7, 2}, &v, 1, 1), zel::host::kOk);
    EXPECT_EQ(chart->series(1)->values.values[0], v);
    ASSERT_EQ(data.clearContents(CellRange{7, 2, 9, 2}), zel::host::kOk);
    EXPECT_TRUE(chart->series(1)->values.values[0].isEmpty());
}

// A binding made while no cell changes shows its own range when read, however many bindings
// and writes come before the reading; a range the sheet cannot hold is refused at the binding,
// which stays as it was.
TEST_F(ChartSeries, ABindingShowsItsRangeAtTheNextReading) {
    unprotectAllSheets();
    auto& data = sheet("wsChamferZPlotData");
    auto* chart = sheet("wsChamferZ").chartNamed("グラフ 1");
    data.put("B7", CellValue::ofNumber(1));
    data.put("B8", CellValue::ofNumber(2));
    data.put("C7", CellValue::ofNumber(3));
    ASSERT_EQ(chart->setSeriesValues(1, &data, CellRange{7, 2, 8, 2}), zel::host::kOk);
    EXPECT_EQ(chart->series(1)->values.values,
              (std::vector<CellValue>{CellValue::ofNumber(1), CellValue::ofNumber(2)}));
    // rebound to another range with no cell written between, then to a third after a write
    ASSERT_EQ(chart->setSeriesValues(1, &data, CellRange{7, 3, 7, 3}), zel::host::kOk);
    EXPECT_EQ(chart->series(1)->values.values, (std::vector<CellValue>{CellValue::ofNumber(3)}));
    ASSERT_EQ(chart->setSeriesValues(1, &data, CellRange{8, 2, 8, 2}), zel::host::kOk);
    ASSERT_EQ(chart->setSeriesXValues(1, &data, CellRange{7, 3, 8, 3}), zel::host::kOk);
    data.put("C8", CellValue::ofNumber(4));
    const Series* s = chart->series(1);
    EXPECT_EQ(s->values.values, (std::vector<CellValue>{CellValue::ofNumber(2)}));
    EXPECT_EQ(s->xValues.values, (std::vector<CellValue>{CellValue::ofNumber(3), CellValue::ofNumber(4)}));

    EXPECT_EQ(chart->setSeriesValues(1, &data, CellRange{0, 2, 8, 2}), 1004);
    EXPECT_EQ(chart->setSeriesValues(1, &data, CellRange{1, 1, 1048576, 16384}), 7);
    EXPECT_EQ(chart->series(1)->values.range, (CellRange{8, 2, 8, 2}));
    EXPECT_EQ(chart->series(1)->values.values, (std::vector<CellValue>{CellValue::ofNumber(2)}));
}

}  // namespace
