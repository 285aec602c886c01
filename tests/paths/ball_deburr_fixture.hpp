// The ball-end-mill deburring on the default workbook: the gear and hob of the hob-generation
// fixture (z 20, mn 2, αn 20°, β 0, no profile shift, outside diameter 44, standard hob of module
// 2), recalculated so that V:W of wsHobGenerationData holds the generated tooth profile; on
// wsChamferB the fillet start diameter 38 (C4) and the same inputs in both flank columns: no tilt,
// "C-Y-(X)", path offset 0.1, depth 0.5, start diameter 42, pitch 0.5, and the ball end mill
// R 1, D 0, θ 0, flute length 5, tool length 40, shoulder 30°, shank 4, holder 20.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "paths/hob_generation_fixture.hpp"
#include "support/abi_values.hpp"

extern "C" {
void zel_BallDeburr_calcBallDeburr(const ZelValue* args, int32_t argc);
void zel_BallDeburr_clearBallDeburr(const ZelValue* args, int32_t argc);
void zel_BallDeburr_markDone(const ZelValue* args, int32_t argc);
void zel_BallDeburr_clearDoneMark(const ZelValue* args, int32_t argc);
void zel_BallDeburr_buildEndMillTool(const ZelValue* args, int32_t argc);
}

namespace zel::test {

using host::CellRange;
using host::CellValue;

// The inputs of one flank column of wsChamferB.
struct BallInputs {
    std::string machining = "あり", axisMode = "C-Y-(X)";
    double tilt = 0, offset = 0.1, depth = 0.5, startDiameter = 42, pitch = 0.5;
    double toolLength = 40, holderDiameter = 20, noseRadius = 1, tipDiameter = 0, taperAngle = 0, fluteLength = 5,
           shoulderAngle = 30, shankDiameter = 4;
};

class BallDeburrTest : public HobGenerationTest {
public:
    // ---- the fixture's geometry, computed here from the gear's definition ----------------------
    static double rb() { return 40.0 * std::cos(20.0 * core::PI / 180.0) / 2.0; }
    static double roll(double diameter) { return std::sqrt(diameter * diameter / 4.0 - rb() * rb()); }
    static double inv(double a) { return std::tan(a) - a; }
    // half the tooth-space angle at the base circle, radians (no profile shift)
    static double halfSpace() {
        const double a = 20.0 * core::PI / 180.0;
        return (core::PI / 20.0 - 2.0 * inv(a)) / 2.0;
    }
    // the ball's section at the end face for the fixture's R 1 and depth 0.5
    static double sectionRadius(double R = 1, double depth = 0.5) {
        return std::sqrt(R * R - (depth - R) * (depth - R));
    }

protected:
    static constexpr const char* kInput = "wsChamferB";
    static constexpr const char* kCoord = "wsChamferBCoordinates";
    static constexpr const char* kPlot = "wsChamferBPlotData";
    static constexpr double kFilletDiameter = 38;

    void SetUp() override {
        HobGenerationTest::SetUp();
        run();
        ASSERT_TRUE(dialogs().shown.empty());
        ASSERT_GT(lastRow(22), 100);  // the generated profile is there
        putFillet(kFilletDiameter);
        putInputs("C", BallInputs{});
        putInputs("D", BallInputs{});
        sheet(kInput).select();
    }

    // A gear of z teeth, normal module m and helix angle beta (degrees) cut by an ISO 53 hob
    // (addendum 1.25 m, tooth thickness π m / 2, whole depth 2.25 m, tip radius 0.38 m), its
    // profile generated on the gear/hob sheet; its pitch diameter.
    double generateIsoGear(double z, double m, double beta = 0) {
        const double d = z * m / std::cos(beta * core::PI / 180.0);
        putNumbers({{"C5", z},
                    {"C6", m},
                    {"C8", beta},
                    {"C13", d + 2 * m},
                    {"C19", 1.25 * m},
                    {"C20", core::PI * m / 2},
                    {"C21", 2.25 * m},
                    {"C22", 0.38 * m}});
        sheet(kGear).select();
        dialogs().shown.clear();
        run();
        EXPECT_TRUE(prompts().empty());
        sheet(kInput).select();
        return d;
    }
    // Module 6 with 320 teeth, its fillet starting 9 mm above the root, and the inputs of a ball of
    // radius 3 that runs 1.5 deep with an offset of 2 and a pitch of 1.5, from 6 mm above the pitch
    // circle (the gear is generated; the inputs are the caller's to put).
    BallInputs putLargeGear() {
        const double z = 320, m = 6;
        generateIsoGear(z, m);
        putFillet(z * m - 2.5 * m + 9);
        BallInputs in{.offset = 2, .depth = 1.5, .startDiameter = z * m + 6, .pitch = 1.5};
        in.noseRadius = 3;
        in.fluteLength = 15;
        in.shankDiameter = 12;
        in.holderDiameter = 60;
        in.toolLength = 120;
        return in;
    }
    void putFillet(double d) { sheet(kInput).put("C4", CellValue::ofNumber(d)); }
    void put(const std::string& column, int row, const CellValue& v) {
        sheet(kInput).put(column + std::to_string(row), v);
    }
    void putInputs(const std::string& column, const BallInputs& in) {
        put(column, 15, CellValue::ofText(in.machining));
        put(column, 16, CellValue::ofNumber(in.tilt));
        put(column, 17, CellValue::ofText(in.axisMode));
        put(column, 18, CellValue::ofNumber(in.offset));
        put(column, 19, CellValue::ofNumber(in.depth));
        put(column, 20, CellValue::ofNumber(in.startDiameter));
        put(column, 21, CellValue::ofNumber(in.pitch));
        put(column, 23, CellValue::ofNumber(in.toolLength));
        put(column, 24, CellValue::ofNumber(in.holderDiameter));
        put(column, 25, CellValue::ofNumber(in.noseRadius));
        put(column, 26, CellValue::ofNumber(in.tipDiameter));
        put(column, 27, CellValue::ofNumber(in.taperAngle));
        put(column, 28, CellValue::ofNumber(in.fluteLength));
        put(column, 29, CellValue::ofNumber(in.shoulderAngle));
        put(column, 30, CellValue::ofNumber(in.shankDiameter));
    }

    // The calculation button of a side (through the library's entry, with its error trap).
    static void calc(const std::string& side) {
        ZelValue arg = abiText(side);
        zel_BallDeburr_calcBallDeburr(&arg, 1);
    }
    static void clear(const std::string& side) {
        ZelValue arg = abiText(side);
        zel_BallDeburr_clearBallDeburr(&arg, 1);
    }

    // ---- reading the results --------------------------------------------------------------------
    CellValue get(const char* codeName, const std::string& a1) { return sheet(codeName).get(a1); }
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
    double coord(int64_t row, int64_t column) { return number(kCoord, row, column); }
    int64_t lastFilled(const char* codeName, int64_t column) { return sheet(codeName).lastFilledRow(column); }

    const standin::Series& seriesOf(const char* codeName, int32_t n) {
        static const standin::Series none;
        const standin::Series* s = sheet(codeName).chartNamed("グラフ 1")->series(n);
        EXPECT_NE(s, nullptr) << codeName << " " << n;
        return s ? *s : none;
    }
    // A series bound to columns c and c + 1 of a sheet, rows row1 to row2.
    void expectBound(const char* chartSheet, int32_t n, const char* dataSheet, int64_t c, int64_t row1, int64_t row2) {
        const standin::Series& s = seriesOf(chartSheet, n);
        EXPECT_EQ(s.xValues.sheetCodeName, dataSheet) << chartSheet << " series " << n;
        EXPECT_EQ(s.values.sheetCodeName, dataSheet) << chartSheet << " series " << n;
        EXPECT_EQ(s.xValues.range, (CellRange{row1, c, row2, c})) << chartSheet << " series " << n;
        EXPECT_EQ(s.values.range, (CellRange{row1, c + 1, row2, c + 1})) << chartSheet << " series " << n;
    }

    // Everything a run may change: the cells of the result sheets and of the NC-program sheet,
    // and the chart series.
    struct Snapshot {
        std::vector<std::pair<CellRange, CellValue>> plot, coordinates, program;
        std::vector<std::pair<std::string, CellRange>> bindings;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        Snapshot s{sheet(kPlot).filledCells(), sheet(kCoord).filledCells(), sheet("wsMakeProgram").filledCells(), {}};
        for (const char* code : {kInput, kCoord})
            for (const auto& chart : sheet(code).charts())
                for (int32_t n = 1; n <= chart->seriesCount(); ++n) {
                    const auto* ser = chart->series(n);
                    s.bindings.emplace_back(ser->xValues.sheetCodeName, ser->xValues.range);
                    s.bindings.emplace_back(ser->values.sheetCodeName, ser->values.range);
                }
        return s;
    }
};

}  // namespace zel::test
