// The shared blocks of the sheet layouts: the gear cells, the done marks, the coordinate tables,
// and the selector words.
#include <gtest/gtest.h>

#include <string>

#include "core/runtime.hpp"
#include "layout/chamfer_x_coordinates.hpp"
#include "layout/chamfer_z_coordinates.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "layout/selectors.hpp"
#include "support/fixture.hpp"

namespace zel::test {
namespace {

using host::CellValue;

class Layout : public WorkbookTest {};

TEST(Selectors, ParseExactlyTheirWords) {
    using layout::AxisMode;
    using layout::Side;
    EXPECT_EQ(layout::parseSide("L"), Side::Left);
    EXPECT_EQ(layout::parseSide("R"), Side::Right);
    EXPECT_EQ(layout::parseAxisMode("C-X"), AxisMode::CX);
    EXPECT_EQ(layout::parseAxisMode("C-Y-(X)"), AxisMode::CYX);
    EXPECT_EQ(layout::parseAxisMode("X-Y"), AxisMode::XY);
    EXPECT_EQ(layout::parseMachining("あり"), layout::Machining::On);
    EXPECT_EQ(layout::parseMachining("なし"), layout::Machining::Off);
    for (const char* t : {"", "l", " L", "L ", "Ｌ", "LR"}) EXPECT_FALSE(layout::parseSide(t)) << t;
    for (const char* t : {"c-x", "C-Y", "C-Y-X", "X-Y ", "Ｘ-Ｙ"}) EXPECT_FALSE(layout::parseAxisMode(t)) << t;
    for (const char* t : {"", "有り", "ナシ"}) EXPECT_FALSE(layout::parseMachining(t)) << t;
}

// Any struct with the gear's field names takes the gear cells.
struct GearFields {
    double teeth = -1, normalModule = -1, normalPressureAngle = -1, helixAngle = -1;
    std::string thicknessKind = "unset";
    double thicknessValue = -1, measuringParameter = -1;
};

TEST_F(Layout, GearCellsAreReadInOrderAndAFailureKeepsTheEarlierFields) {
    putSampleGear();
    GearFields g;
    EXPECT_EQ(runAsEntry([&] { layout::hob_generation::readGearCells(g); }), 0);
    EXPECT_EQ(g.teeth, 20);
    EXPECT_EQ(g.normalModule, 2);
    EXPECT_EQ(g.normalPressureAngle, 20);
    EXPECT_EQ(g.helixAngle, 0);
    EXPECT_EQ(g.thicknessKind, "歯直転位係数");
    EXPECT_EQ(g.thicknessValue, 0);
    EXPECT_EQ(g.measuringParameter, 0);

    double outside = 0, withMargin = 0, root = 0;
    EXPECT_EQ(runAsEntry([&] {
                  outside = layout::hob_generation::readOutsideDiameter();
                  withMargin = layout::hob_generation::readOutsideDiameter(1.0);
                  root = layout::hob_generation::readRootDiameter();
              }),
              0);
    EXPECT_EQ(outside, 44);
    EXPECT_EQ(withMargin, 45);
    EXPECT_EQ(root, 35);

    // A cell that is no number is refused by its name, cell and value, and the run stops there.
    sheet("wsHobGeneration").put("C8", CellValue::ofText("x"));
    GearFields h;
    EXPECT_EQ(runAsEntry([&] { layout::hob_generation::readGearCells(h); }), 0);
    EXPECT_EQ(h.normalPressureAngle, 20);
    EXPECT_EQ(h.helixAngle, -1);
    EXPECT_EQ(h.thicknessKind, "unset");
    ASSERT_FALSE(dialogs().shown.empty());
    EXPECT_EQ(dialogs().shown.back().prompt,
              "ホブ創成図のねじれ角（C8）「x」を数値として読めません。\r\nねじれ角には数値を入力してください。\r\n"
              "計算を中止します。");
}

// The job record keeps the gear's basic cells in fields of its own names; the hob's rack cells
// go onto any struct with the hob's field names. Distinct values show that none is swapped.
TEST_F(Layout, GearBasicsAndHobRackCellsLandInTheirOwnFields) {
    auto& gear = sheet("wsHobGeneration");
    const char* cells[] = {"C5", "C6", "C7", "C8", "C19", "C20", "C21", "C22"};
    const double values[] = {31, 2.5, 17.5, 12, 1.25, 3.5, 2.75, 0.375};
    for (size_t i = 0; i < std::size(cells); ++i) gear.put(cells[i], CellValue::ofNumber(values[i]));
    double z = -1, mn = -1, pa = -1, beta = -1;
    struct {
        double addendum = -1, toothThickness = -1, wholeDepth = -1, tipRadius = -1;
    } hob;
    EXPECT_EQ(runAsEntry([&] {
                  namespace hg = layout::hob_generation;
                  hg::readGearBasics(hg::sheet(), z, mn, pa, beta);
                  hg::readHobRackCells(hg::sheet(), hob);
              }),
              0);
    EXPECT_EQ(z, 31);
    EXPECT_EQ(mn, 2.5);
    EXPECT_EQ(pa, 17.5);
    EXPECT_EQ(beta, 12);
    EXPECT_EQ(hob.addendum, 1.25);
    EXPECT_EQ(hob.toothThickness, 3.5);
    EXPECT_EQ(hob.wholeDepth, 2.75);
    EXPECT_EQ(hob.tipRadius, 0.375);

    // A rack cell that is no number stops the read there, the earlier fields already taken.
    gear.put("C21", CellValue::ofText("2.75mm"));
    hob = {};
    EXPECT_EQ(runAsEntry([&] { layout::hob_generation::readHobRackCells(layout::hob_generation::sheet(), hob); }), 0);
    EXPECT_EQ(hob.toothThickness, 3.5);
    EXPECT_EQ(hob.wholeDepth, -1);
    ASSERT_FALSE(dialogs().shown.empty());
    EXPECT_EQ(dialogs().shown.back().prompt,
              "ホブ創成図のセルC21「2.75mm」を数値として読めません。\r\nセルC21には正の数値を入力してください。\r\n"
              "計算を中止します。");
}

TEST_F(Layout, DoneMarksHaveOneCellEachAndLeaveTheSheetProtected) {
    using layout::make_program::DoneMark;
    struct Case {
        DoneMark mark;
        const char* cell;
    };
    auto& program = sheet("wsMakeProgram");
    for (Case c : {Case{DoneMark::AxialLeftFlank, "H6"},
                   {DoneMark::AxialRoot, "H7"},
                   {DoneMark::AxialRightFlank, "H8"},
                   {DoneMark::RadialLeftFlank, "H9"},
                   {DoneMark::RadialRightFlank, "H10"}}) {
        EXPECT_EQ(runAsEntry([&] { layout::make_program::markDone(c.mark); }), 0);
        EXPECT_EQ(program.get(c.cell), CellValue::ofText("済")) << c.cell;
        EXPECT_TRUE(program.isProtected());
        app().setEnableEvents(false);
        EXPECT_EQ(runAsEntry([&] { layout::make_program::clearDone(c.mark); }), 0);
        EXPECT_EQ(program.get(c.cell), CellValue::ofText("")) << c.cell;
        EXPECT_TRUE(app().enableEvents());
        EXPECT_TRUE(program.isProtected());
    }
    program.put("H6", CellValue::ofText("済"));
    EXPECT_EQ(runAsEntry([&] {
                  layout::make_program::markDone(std::nullopt);
                  layout::make_program::clearDone(std::nullopt);
              }),
              0);
    EXPECT_EQ(program.get("H6"), CellValue::ofText("済"));
    EXPECT_EQ(program.get("H5"), CellValue::empty());
}

// A process's record holds for the inputs it reads and for nothing else: a cell of its input
// tables written without events (the mark stays) makes it stale, the same value again current; a
// cell of another process's inputs does not touch it; the root and the ball deburring also follow
// the record of the hob generation's results, the flanks do not. The record is in the sheet.
TEST_F(Layout, AResultsRecordFollowsTheInputsItsProcessReads) {
    using layout::make_program::DoneMark;
    putSampleGear();
    auto& program = sheet("wsMakeProgram");
    auto& gear = sheet("wsHobGeneration");
    auto& chamferZ = sheet("wsChamferZ");
    auto& data = sheet("wsHobGenerationData");
    // each process alone, and every process read together (InputRecords) saying the same
    auto matches = [&](DoneMark mark) {
        bool current = false, together = false, notRead = true;
        EXPECT_EQ(runAsEntry([&] { current = layout::make_program::resultsMatchInputs(mark); }), 0);
        EXPECT_EQ(runAsEntry([&] {
                      together =
                          layout::make_program::InputRecords(layout::make_program::kEveryDoneMark).resultsMatch(mark);
                      notRead = layout::make_program::InputRecords(0).resultsMatch(mark);
                  }),
                  0);
        EXPECT_EQ(together, current);
        EXPECT_EQ(notRead, current);
        return current;
    };
    EXPECT_FALSE(matches(DoneMark::AxialRoot));  // no record yet
    for (DoneMark mark : {DoneMark::AxialLeftFlank, DoneMark::AxialRoot, DoneMark::BallLeftFlank, DoneMark::TipChamfer})
        EXPECT_EQ(runAsEntry([&] { layout::make_program::markDone(mark); }), 0);
    EXPECT_EQ(program.get("AA7").text.size(), 16u);
    EXPECT_TRUE(matches(DoneMark::AxialRoot));

    struct Case {
        const char* what;
        standin::Sheet& sheet;
        const char* cell;
        CellValue value;
        bool leftFlank, root, ballLeft, tip;
    };
    const Case cases[] = {
        {"teeth", gear, "C5", CellValue::ofNumber(21), false, false, false, false},
        {"tooth thickness", gear, "C10", CellValue::ofNumber(0.1), false, false, false, true},
        {"hob tip radius", gear, "C22", CellValue::ofNumber(0.7), true, true, false, false},
        {"root depth", chamferZ, "D27", CellValue::ofNumber(0.9), true, false, true, true},
        {"left flank depth", chamferZ, "C20", CellValue::ofNumber(0.6), false, true, true, true},
        {"hob generation record", data, "BA1", CellValue::ofText("0000000000000000"), true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CellValue before = c.sheet.get(c.cell);
        c.sheet.put(c.cell, c.value);
        EXPECT_EQ(matches(DoneMark::AxialLeftFlank), c.leftFlank);
        EXPECT_EQ(matches(DoneMark::AxialRoot), c.root);
        EXPECT_EQ(matches(DoneMark::BallLeftFlank), c.ballLeft);
        EXPECT_EQ(matches(DoneMark::TipChamfer), c.tip);
        c.sheet.put(c.cell, before);
        EXPECT_TRUE(matches(DoneMark::AxialRoot));
    }
    // the mark emptied and put back: the record is the one of the results, kept
    const CellValue record = program.get("AA7");
    EXPECT_EQ(runAsEntry([&] {
                  layout::make_program::clearDone(DoneMark::AxialRoot);
                  layout::make_program::restoreDone(DoneMark::AxialRoot);
              }),
              0);
    EXPECT_EQ(program.get("H7"), CellValue::ofText("済"));
    EXPECT_EQ(program.get("AA7"), record);
}

TEST_F(Layout, CoordinateTablesAreReadAsTheyWereWritten) {
    for (const layout::CoordinateTable& table :
         {layout::chamfer_z_coordinates::kRoot, layout::chamfer_x_coordinates::kRightFlank}) {
        core::VariantArray rows(0, 2, 0, 3);
        for (int32_t r = 0; r <= 2; ++r)
            for (int32_t c = 0; c <= 3; ++c) rows(r, c) = 10.0 * r + c;
        core::VariantArray read, empty;
        core::Variant angle;
        int64_t last = 0;
        EXPECT_EQ(runAsEntry([&] {
                      wb::Sheet s = wb::sheet(table.sheetCodeName);
                      s.unprotect();
                      layout::writeCoordinateTable(s, table, rows, 12.5);
                      read = layout::readCoordinateTable(table);
                      angle = layout::readToolAngle(table);
                      last = layout::lastCoordinateRow(table);
                      layout::clearCoordinateTable(s, table);
                      empty = layout::readCoordinateTable(table);
                      s.protect();
                  }),
                  0);
        EXPECT_EQ(last, 10);
        ASSERT_EQ(read.rows(), 3);
        ASSERT_EQ(read.columns(), 4);
        for (int32_t r = 0; r <= 2; ++r)
            for (int32_t c = 0; c <= 3; ++c) EXPECT_EQ(read(r + 1, c + 1), rows(r, c));
        EXPECT_EQ(angle, core::Variant(12.5));
        EXPECT_FALSE(empty.isAllocated());
    }
}

}  // namespace
}  // namespace zel::test
