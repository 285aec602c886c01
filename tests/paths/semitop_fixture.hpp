// The semitopping on the default workbook: the sample spur gear of the shared fixture (z 20, mn 2,
// αn 20°, β 0, outside diameter C13 44) with the standard hob of module 2 on wsHobGeneration
// (addendum 2.5, tooth thickness π, whole depth 4.5, tip radius 0.76), and in column C of
// wsSemitopGeneration: finished xn 0, no stock, chamfer diameter 42, chamfer pressure angle 30°,
// used length 1, and the end mill Lt 50, Dh 20, R 0.2, D 0, θ 20°, Lf 3, shoulder 30°, Ds 6.
// The three semitopping sheets and wsMakeProgram are protected, as the workbook keeps them.
#pragma once

#include <cmath>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

#include "support/abi_values.hpp"
#include "support/fixture.hpp"
#include "zelcore/zelcore.h"

extern "C" {
void zel_SemiTopCalc_calcSemiTop(const ZelValue* args, int32_t argc);
void zel_SemiTopCalc_buildDiskTool(const ZelValue* args, int32_t argc);
void zel_SemiTopCalc_buildDiskHobTool(const ZelValue* args, int32_t argc);
void zel_SemiTopCalc_reverseSemiTopRows(const ZelValue* args, int32_t argc);
void zel_SemiTopCalc_calcSemiTopGeometry(const ZelValue* args, int32_t argc);
void zel_SemiTopCalc_clearDoneMark(const ZelValue* args, int32_t argc);
}

namespace zel::test {

using host::CellRange;
using host::CellValue;

// The semitopping inputs of one input column, by row of wsSemitopGeneration.
struct SemiTopInputs {
    double finishedShift = 0, stock = 0, chamferDiameter = 42, chamferAngle = 30, usedLength = 1;
    double toolLength = 50, holderDiameter = 20, noseRadius = 0.2, tipDiameter = 0, taperAngle = 20, fluteLength = 3,
           shoulderAngle = 30, shankDiameter = 6;
};

class SemiTopTest : public WorkbookTest {
protected:
    static constexpr const char* kInput = "wsSemitopGeneration";
    static constexpr const char* kCoord = "wsSemitopCoordinates";
    static constexpr const char* kPlot = "wsSemitopPlotData";
    static constexpr double kPi = 3.14159265358979;

    void SetUp() override {
        WorkbookTest::SetUp();
        putSampleGear();
        auto& gear = sheet("wsHobGeneration");
        gear.put("C19", CellValue::ofNumber(2.5));
        gear.put("C20", CellValue::ofNumber(kPi));
        gear.put("C21", CellValue::ofNumber(4.5));
        gear.put("C22", CellValue::ofNumber(0.76));
        putInputs("C", SemiTopInputs{});
        for (const char* code : {kInput, kCoord, kPlot, "wsMakeProgram"}) sheet(code).protect({});
    }

    // Another gear on wsHobGeneration: `helix` (its sign the hand), module `m`, `z` teeth, profile
    // shift `x`, its standard hob (addendum 1.25 m, tooth thickness π m / 2, whole depth 2.25 m, tip
    // radius 0.38 m) and the outside diameter of the shift, kept in `tip`.
    void putGear(double helix, double m = 4, double z = 18, double x = 0.3) {
        const double d = z * m / std::cos(helix * kPi / 180);
        tip = d + 2 * m * (1 + x);
        auto& gear = sheet("wsHobGeneration");
        for (const auto& [a1, v] : std::initializer_list<std::pair<const char*, double>>{{"C5", z},
                                                                                         {"C6", m},
                                                                                         {"C8", helix},
                                                                                         {"C10", x},
                                                                                         {"C13", tip},
                                                                                         {"C19", 1.25 * m},
                                                                                         {"C20", kPi * m / 2},
                                                                                         {"C21", 2.25 * m},
                                                                                         {"C22", 0.38 * m}})
            gear.put(a1, CellValue::ofNumber(v));
    }
    double tip = 0;

    void putInputs(const std::string& column, const SemiTopInputs& in) {
        auto& s = sheet(kInput);
        auto put = [&](int row, double v) { s.put(column + std::to_string(row), CellValue::ofNumber(v)); };
        put(14, in.finishedShift);
        put(15, in.stock);
        put(18, in.chamferDiameter);
        put(19, in.chamferAngle);
        put(20, in.usedLength);
        put(22, in.toolLength);
        put(23, in.holderDiameter);
        put(24, in.noseRadius);
        put(25, in.tipDiameter);
        put(26, in.taperAngle);
        put(27, in.fluteLength);
        put(28, in.shoulderAngle);
        put(29, in.shankDiameter);
    }

    // The calculation button: inputs from column C, plot table from B, coordinate row from B, no turn.
    static void calc(int16_t inputColumn = 3, int16_t plotColumn = 2, int16_t coordColumn = 2,
                     int16_t rotationAngle = 0) {
        const ZelValue args[4] = {abiNumber(inputColumn), abiNumber(plotColumn), abiNumber(coordColumn),
                                  abiNumber(rotationAngle)};
        zel_SemiTopCalc_calcSemiTop(args, 4);
    }

    CellValue coord(const std::string& a1) { return sheet(kCoord).get(a1); }
    double coordNumber(int64_t row, int64_t column) { return number(kCoord, row, column); }
    double plotNumber(int64_t row, int64_t column) { return number(kPlot, row, column); }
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
    int64_t lastFilled(const char* codeName, int64_t column) { return sheet(codeName).lastFilledRow(column); }
    CellValue doneMark() { return sheet("wsMakeProgram").get("H13"); }

    std::vector<std::string> prompts() {
        std::vector<std::string> out;
        for (const auto& box : dialogs().shown) out.push_back(box.prompt);
        return out;
    }

    // The cells a run may change.
    struct Snapshot {
        std::vector<std::pair<CellRange, CellValue>> plot, coordinates, program;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        return {sheet(kPlot).filledCells(), sheet(kCoord).filledCells(), sheet("wsMakeProgram").filledCells()};
    }
    bool semitopSheetsProtected() {
        return sheet(kInput).isProtected() && sheet(kCoord).isProtected() && sheet(kPlot).isProtected();
    }
};

}  // namespace zel::test
