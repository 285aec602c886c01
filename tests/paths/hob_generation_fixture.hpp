// The hob-generation drawing on the default workbook: the sample gear of the shared fixture
// (z 20, mn 2, αn 20°, β 0, normal profile shift 0, outside diameter C13 44, finished value C11
// 0) and the standard hob of module 2 (addendum 2.5, tooth thickness π, whole depth 4.5, tip
// radius 0.76, neither tip chamfer nor protuberance), rolled in tenths of a pitch (C17 1, C18 10),
// with no measuring circles; the gear/hob sheet is the active sheet.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "support/fixture.hpp"
#include "zelcore/a1.hpp"
#include "zelcore/zelcore.h"

extern "C" {
void zel_HobGenerationProfile_runHobGeneration(const ZelValue* args, int32_t argc);
void zel_HobGenerationProfile_refreshMeasurementColumns(const ZelValue* args, int32_t argc);
void zel_HobGenerationProfile_readHobSheetGear(const ZelValue* args, int32_t argc);
void zel_HobGenerationProfile_readHobSheetHob(const ZelValue* args, int32_t argc);
void zel_HobGenerationProfile_clearHobPlotData(const ZelValue* args, int32_t argc);
void zel_HobGenerationProfile_writeMeasurementColumns(const ZelValue* args, int32_t argc);
void zel_HobGenerationProfile_drawHobGeneration(const ZelValue* args, int32_t argc);
}

namespace zel::test {

class HobGenerationTest : public WorkbookTest {
protected:
    static constexpr const char* kGear = "wsHobGeneration";
    static constexpr const char* kData = "wsHobGenerationData";
    static constexpr double kPi = 3.14159265358979;

    void SetUp() override {
        WorkbookTest::SetUp();
        putSampleGear();
        sheet(kGear).put("S11", host::CellValue{});  // the drawing computes it
        putNumbers({{"C11", 0},
                    {"C17", 1},
                    {"C18", 10},
                    {"C19", 2.5},
                    {"C20", kPi},
                    {"C21", 4.5},
                    {"C22", 0.76},
                    {"C24", 0},
                    {"C25", 0},
                    {"C27", 0},
                    {"C28", 0},
                    {"C29", 0},
                    {"S17", 0},
                    {"S18", 0}});
        putText("C23", "なし");
        putText("C26", "なし");
        sheet(kGear).select();
    }

    void putNumbers(std::initializer_list<std::pair<const char*, double>> cells) {
        for (const auto& [a1, v] : cells) sheet(kGear).put(a1, host::CellValue::ofNumber(v));
    }
    void putText(const char* a1, const std::string& text) { sheet(kGear).put(a1, host::CellValue::ofText(text)); }

    // The entries, as the sheet's buttons start them.
    static void run() { zel_HobGenerationProfile_runHobGeneration(nullptr, 0); }
    static void refresh() { zel_HobGenerationProfile_refreshMeasurementColumns(nullptr, 0); }

    host::CellValue gearCell(const char* a1) { return sheet(kGear).get(a1); }
    double gearNumber(const char* a1) {
        const host::CellValue c = gearCell(a1);
        EXPECT_EQ(c.kind, host::CellKind::Number) << a1;
        return c.number;
    }
    host::CellValue data(int64_t row, int64_t column) {
        host::CellValue c;
        sheet(kData).cell(row, column, c);
        return c;
    }
    double dataNumber(int64_t row, int64_t column) {
        const host::CellValue c = data(row, column);
        EXPECT_EQ(c.kind, host::CellKind::Number) << "row " << row << " column " << column;
        return c.number;
    }
    int64_t lastRow(int64_t column) { return sheet(kData).lastFilledRow(column); }

    // The first row of the table of `column` that is empty in both its columns, looking from
    // row 4 down past the gaps inside the table (separator rows are single).
    int64_t tableEnd(int64_t column) {
        int64_t row = 4;
        while (row < 1000000 && !(data(row, column).isEmpty() && data(row + 1, column).isEmpty())) ++row;
        return row;
    }

    const standin::Series& series(int32_t n) {
        static const standin::Series none;
        const standin::Series* s = sheet(kGear).chartNamed("グラフ 1")->series(n);
        EXPECT_NE(s, nullptr) << n;
        return s ? *s : none;
    }
    // The series' X values and values bound to columns c and c + 1 of the data sheet, rows 4 to last.
    void expectSeries(int32_t n, int64_t c, int64_t last) {
        const standin::Series& s = series(n);
        EXPECT_EQ(s.xValues.sheetCodeName, kData) << n;
        EXPECT_EQ(s.values.sheetCodeName, kData) << n;
        EXPECT_EQ(s.xValues.range, (host::CellRange{4, c, last, c})) << n;
        EXPECT_EQ(s.values.range, (host::CellRange{4, c + 1, last, c + 1})) << n;
    }

    std::optional<double> width(int64_t column) { return sheet(kData).columnWidth(column); }
    bool buttonVisible() {
        bool v = false;
        sheet(kGear).control("CommandButton_obdOnOff")->visible(v);
        return v;
    }
    std::vector<std::string> prompts() {
        std::vector<std::string> out;
        for (const auto& box : dialogs().shown) out.push_back(box.prompt);
        return out;
    }
    // The cells of the data sheet outside the given columns.
    std::vector<std::pair<host::CellRange, host::CellValue>> dataCellsExcept(int64_t c1, int64_t c2) {
        std::vector<std::pair<host::CellRange, host::CellValue>> out;
        for (auto& cell : sheet(kData).filledCells())
            if (cell.first.column1 < c1 || cell.first.column1 > c2) out.push_back(cell);
        return out;
    }
    std::vector<std::pair<host::CellRange, host::CellValue>> dataCells(int64_t c1, int64_t c2) {
        std::vector<std::pair<host::CellRange, host::CellValue>> out;
        for (auto& cell : sheet(kData).filledCells())
            if (cell.first.column1 >= c1 && cell.first.column1 <= c2) out.push_back(cell);
        return out;
    }
};

// inv a = tan a − a
inline double involuteOf(double a) { return std::tan(a) - a; }

// The transverse tooth thickness at diameter d of the involute that a straight rack flank of
// pressure angle a generates on a gear of pitch radius r, when the rack space (the gear tooth)
// is s0 wide on the pitch line.
inline double rackGeneratedThickness(double r, double a, double s0, double d) {
    const double ad = std::acos(r * std::cos(a) / (d / 2));
    return d * (s0 / (2 * r) + involuteOf(a) - involuteOf(ad));
}

}  // namespace zel::test
