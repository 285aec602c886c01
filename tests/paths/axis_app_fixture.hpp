// The workbook of the axial-approach chamfer tests: a spur gear (z 20, mn 2, αn 20°, β 0,
// profile shift 0, tip diameter C13 44, root diameter S11 35) on wsHobGeneration, the same flank
// settings and cutter in columns C and E of wsChamferZ, the root settings in column D.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/constants.hpp"
#include "standin/standin.hpp"
#include "support/fixture.hpp"
#include "zelcore/a1.hpp"
#include "zelcore/zelcore.h"

extern "C" {
void zel_AxisAppFlank_calcAxisAppFlank(const ZelValue* args, int32_t argc);
void zel_AxisAppFlank_clearAxisAppFlank(const ZelValue* args, int32_t argc);
void zel_AxisAppFlank_markDone(const ZelValue* args, int32_t argc);
void zel_AxisAppFlank_clearDoneMark(const ZelValue* args, int32_t argc);
void zel_AxisAppRoot_calcAxisAppRoot(const ZelValue* args, int32_t argc);
void zel_AxisAppRoot_clearAxisAppRoot(const ZelValue* args, int32_t argc);
void zel_AxisAppRoot_markDone(const ZelValue* args, int32_t argc);
void zel_AxisAppRoot_clearDoneMark(const ZelValue* args, int32_t argc);
}

namespace zel::test {

using host::CellValue;

inline CellValue num(double v) { return CellValue::ofNumber(v); }
inline CellValue txt(const char* v) { return CellValue::ofText(v); }

// Everything a run may change: the cells of the result and status sheets, the series bindings of
// the two charts, the protection of the four sheets (input sheet included).
struct Snapshot {
    std::vector<std::pair<std::string, CellValue>> cells;
    std::vector<std::string> series;
    std::vector<bool> protection;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

class AxisAppTest : public WorkbookTest {
protected:
    static constexpr const char* kSheets[] = {"wsChamferZCoordinates", "wsChamferZPlotData", "wsMakeProgram",
                                              "wsChamferZ"};

    void SetUp() override {
        WorkbookTest::SetUp();
        putSampleGear();
        for (const char* c : {"C", "E"}) {
            putZ(c, 16, num(0));
            putZ(c, 17, txt("C-Y-(X)"));
            putZ(c, 19, num(0.1));   // end offset
            putZ(c, 20, num(0.5));   // end depth
            putZ(c, 21, num(0.2));   // start offset
            putZ(c, 22, num(1.0));   // start depth
            putZ(c, 23, num(38.5));  // start diameter
            putZ(c, 24, num(0.1));   // pitch
            putCutter(c);
            putZ(c, 26, num(0.2));   // root: start offset
            putZ(c, 27, num(1.0));   // root: start depth
            putZ(c, 28, num(38.5));  // root: start diameter
            putZ(c, 30, num(5));     // root angle
        }
        putZ("D", 16, num(0));
        putZ("D", 17, txt("C-Y-(X)"));
        putZ("D", 26, num(0.3));  // root offset
        putZ("D", 27, num(0.8));  // root depth
        putZ("D", 29, num(0.1));  // pitch
        putCutter("D");
    }

    // Full-round cutter: tip radius 0.5, flank angle 30°, height 10.
    void putCutter(const char* c) {
        putZ(c, 32, num(0.5));
        putZ(c, 33, num(0));
        putZ(c, 34, num(30));
        putZ(c, 35, num(10));
    }

    void putZ(const char* column, int row, const CellValue& v) {
        sheet("wsChamferZ").put(std::string(column) + std::to_string(row), v);
    }
    CellValue get(const char* sheetName, const std::string& a1) { return sheet(sheetName).get(a1); }
    double number(const char* sheetName, const std::string& a1) {
        CellValue v = get(sheetName, a1);
        EXPECT_EQ(v.kind, host::CellKind::Number) << sheetName << "!" << a1;
        return v.number;
    }
    double coord(int column, int64_t row) { return number("wsChamferZCoordinates", cellName(column, row)); }
    static std::string cellName(int column, int64_t row) {
        return a1::format(host::CellRange{row, column, row, column});
    }
    // Last filled row of a column of the coordinate sheet.
    int64_t lastRow(const char* sheetName, int column) { return sheet(sheetName).lastFilledRow(column); }

    static void call(void (*entry)(const ZelValue*, int32_t), const char* text = nullptr) {
        if (!text) {
            entry(nullptr, 0);
            return;
        }
        ZelValue v{};
        v.kind = ZEL_STRING;
        v.text = text;
        v.length = static_cast<int32_t>(std::char_traits<char>::length(text));
        entry(&v, 1);
    }
    static void runFlank(const char* side) { call(zel_AxisAppFlank_calcAxisAppFlank, side); }
    static void runRoot() { call(zel_AxisAppRoot_calcAxisAppRoot); }

    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& box : host->dialogs.shown) out.push_back(box.prompt);
        return out;
    }

    std::string seriesText(const char* sheetName, int32_t n) {
        const standin::Chart* chart = sheet(sheetName).chartNamed("グラフ 1");
        if (!chart || !chart->series(n)) return "?";
        const auto& s = *chart->series(n);
        auto side = [](const standin::SeriesBinding& b) {
            return b.sheetCodeName.empty() ? std::string("-") : b.sheetCodeName + "!" + a1::format(b.range);
        };
        return side(s.xValues) + " | " + side(s.values);
    }

    // Every change of the three result sheets, in order: the range written or cleared, whether
    // screen updating was on, whether the input sheet was protected, and the active sheet.
    std::vector<std::string> trace;
    void traceChanges() {
        for (const char* name : {"wsChamferZCoordinates", "wsChamferZPlotData", "wsMakeProgram"})
            sheet(name).onChange = [this](standin::Sheet& s, const host::CellRange& r) {
                trace.push_back(s.codeName() + "!" + a1::format(r) + (app().screenUpdating() ? " on" : " off") +
                                (sheet("wsChamferZ").isProtected() ? " locked " : " open ") +
                                workbook().app().activeSheet()->codeName());
            };
    }

    Snapshot snapshot() {
        Snapshot s;
        for (const char* name : kSheets) {
            // the input sheet holds no results, only the inputs that a test changes
            if (std::string_view(name) != "wsChamferZ")
                for (const auto& [range, value] : sheet(name).filledCells())
                    s.cells.emplace_back(std::string(name) + "!" + a1::format(range), value);
            s.protection.push_back(sheet(name).isProtected());
        }
        for (int32_t n = 1; n <= 10; ++n) {
            s.series.push_back(seriesText("wsChamferZCoordinates", n));
            s.series.push_back(seriesText("wsChamferZ", n));
        }
        return s;
    }
};

}  // namespace zel::test
