// The radial-approach chamfer on the default workbook: a spur gear (z 20, mn 2, αn 20, no profile
// shift, outside diameter 44) on wsHobGeneration, the same inputs for both flanks on wsChamferX
// and the taper-ball end mill R 0.5, D 0, θ 10°, Lf 5, Lt 50, α 30°, Ds 6, Dh 20.
#pragma once

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "support/abi_values.hpp"
#include "support/fixture.hpp"
#include "zelcore/zelcore.h"

extern "C" {
void zel_DiaApp_calcDiaApp(const ZelValue* args, int32_t argc);
void zel_DiaApp_clearDiaApp(const ZelValue* args, int32_t argc);
void zel_DiaApp_calcDiaAppSection(const ZelValue* args, int32_t argc);
void zel_DiaApp_copyRotatedProfile(const ZelValue* args, int32_t argc);
void zel_DiaApp_markDone(const ZelValue* args, int32_t argc);
void zel_DiaApp_clearDoneMark(const ZelValue* args, int32_t argc);
void zel_RadialProfilePoints_writeRadialProfilePoints(const ZelValue* args, int32_t argc);
}

namespace zel::test {

using host::CellRange;
using host::CellValue;

// The inputs of one flank column, by row of wsChamferX.
struct FlankInputs {
    double toolAngle = 30, pitch = 1, startDiameter = 38, approachStartZ = 3, approachXOffset = 1.5, approachStartC = 3,
           endZ = -1, startZ = 0, endDepth = 0.1, startDepth = 0.2, endC = 1, startC = 0.5;
    double toolLength = 50, holderDiameter = 20, noseRadius = 0.5, tipDiameter = 0, taperAngle = 10, fluteLength = 5,
           shoulderAngle = 30, shankDiameter = 6;
};

class DiaAppTest : public WorkbookTest {
protected:
    static constexpr double kBaseRadius = 18.79385241571817;  // 20 · 2 · cos 20° / 2

    void SetUp() override {
        WorkbookTest::SetUp();
        putSampleGear();
        auto& x = sheet("wsChamferX");
        putInputs("C", FlankInputs{});
        putInputs("D", FlankInputs{});
        x.put("J36", CellValue::ofNumber(0.5));
    }

    void putInputs(const std::string& column, const FlankInputs& in) {
        auto& x = sheet("wsChamferX");
        auto put = [&](int row, double v) { x.put(column + std::to_string(row), CellValue::ofNumber(v)); };
        x.put(column + "15", CellValue::ofText("あり"));
        put(16, in.toolAngle);
        put(17, in.pitch);
        put(18, in.startDiameter);
        put(19, in.approachStartZ);
        put(20, in.approachXOffset);
        put(21, in.approachStartC);
        put(22, in.endZ);
        put(23, in.startZ);
        put(24, in.endDepth);
        put(25, in.startDepth);
        put(26, in.endC);
        put(27, in.startC);
        put(29, in.toolLength);
        put(30, in.holderDiameter);
        put(31, in.noseRadius);
        put(32, in.tipDiameter);
        put(33, in.taperAngle);
        put(34, in.fluteLength);
        put(35, in.shoulderAngle);
        put(36, in.shankDiameter);
    }

    // The calculation button of a side (through the library's entry, with its error trap).
    void calc(const std::string& side, int16_t sectionMode = 0, double axialValue = 0) {
        ZelValue args[3] = {abiText(side), abiNumber(sectionMode), abiNumber(axialValue)};
        zel_DiaApp_calcDiaApp(args, 3);
    }

    CellValue plot(const std::string& a1) { return sheet("wsChamferXPlotData").get(a1); }
    CellValue coord(const std::string& a1) { return sheet("wsChamferXCoordinates").get(a1); }
    double plotNumber(int64_t row, int64_t column) { return number("wsChamferXPlotData", row, column); }
    double coordNumber(int64_t row, int64_t column) { return number("wsChamferXCoordinates", row, column); }
    double number(const char* codeName, int64_t row, int64_t column) {
        CellValue c;
        sheet(codeName).cell(row, column, c);
        EXPECT_EQ(c.kind, host::CellKind::Number) << codeName << " row " << row << " column " << column;
        return c.number;
    }
    bool emptyAt(const char* codeName, int64_t row, int64_t column) {
        CellValue c;
        sheet(codeName).cell(row, column, c);
        return c.isEmpty();
    }
    // The last filled row of a column (from the top, as the NC program reads the table).
    int64_t lastFilled(const char* codeName, int64_t column) { return sheet(codeName).lastFilledRow(column); }

    const standin::Series& series(const char* codeName, const char* chart, int32_t n) {
        const standin::Series* s = sheet(codeName).chartNamed(chart)->series(n);
        EXPECT_NE(s, nullptr);
        return *s;
    }

    std::vector<std::string> prompts() {
        std::vector<std::string> out;
        for (const auto& box : dialogs().shown) out.push_back(box.prompt);
        return out;
    }

    // Everything a run may change: the cells of the result sheets and of the NC-program sheet,
    // and the chart series.
    struct Snapshot {
        std::vector<std::pair<CellRange, CellValue>> plot, coordinates, program;
        std::vector<std::pair<std::string, CellRange>> bindings;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        Snapshot s{sheet("wsChamferXPlotData").filledCells(),
                   sheet("wsChamferXCoordinates").filledCells(),
                   sheet("wsMakeProgram").filledCells(),
                   {}};
        for (const char* code : {"wsChamferX", "wsChamferXCoordinates"})
            for (const auto& chart : sheet(code).charts())
                for (int32_t n = 1; n <= chart->seriesCount(); ++n) {
                    const auto* ser = chart->series(n);
                    s.bindings.emplace_back(ser->xValues.sheetCodeName, ser->xValues.range);
                    s.bindings.emplace_back(ser->values.sheetCodeName, ser->values.range);
                }
        return s;
    }
};

inline CellRange column(int64_t c, int64_t row1, int64_t row2) { return CellRange{row1, c, row2, c}; }

}  // namespace zel::test
