// The tooth-path blocks, the adjust lines and the axial-approach section, with the settings of
// the default post-processor setting (letters X, Y, Z, C, all signs "＋", diameter values).
#include <algorithm>
#include <string>
#include <vector>

#include "core/convert.hpp"
#include "core/runtime.hpp"
#include "nc/nc_fixture.hpp"
#include "nc/nc_process_geometry.hpp"
#include "nc/program_sections.hpp"
#include "nc/tooth_path_block.hpp"

namespace zel::test {
namespace {

namespace writer = nc::NcProgramWriter;
using core::Variant;
using core::VariantArray;
using writer::AxisSign;
using writer::FirstBlockMode;

// Macro names in index order, split on commas by useDefaultSettings: index 0 is #500, the empty
// field makes index 10 an empty name, and #570 sits at index 30. The sections' skip lines read
// #562 for step 2 and #570 for step 10, which are indices 22 and 30.
constexpr const char* kDefaultMacros =
    "#500,#501,#502,#503,#504,#510,#511,#512,#513,#517,,#521,#522,#523,#524,#525,#526,#533,#540,#541,#560,"
    "#561,#562,#563,#564,#565,#566,#567,#568,#569,#570";
// The geometry's no-cutting-depth marker; pathOf stores it differently from a real depth.
constexpr double kNoZ = nc::NcProcessGeometry::kNoCuttingDepth;

// One path row: C, Y, X (radius), Z, move flag, side.
struct PathRow {
    // C, Y and X as the writer reads them; in diameter mode X is written doubled, so an X of 30.2
    // becomes X60.4.
    double c, y, x, z;
    // 1 for a row in the cut and 0 outside it; a step from 0 to 1 writes G01 and the feed, and a
    // step from 1 to 0 writes the G00Z[#503] retract.
    int flag;
    // "L" or "R". The side picks writerZMaxL with #524 or writerZMaxR with #525, and the sign of
    // the #523 term in the C word.
    const char* side;
};

// Builds a 1-based table of rows by 6 columns, one table row per PathRow, in the struct's column
// order.
VariantArray pathOf(const std::vector<PathRow>& rows) {
    VariantArray t(1, static_cast<int32_t>(rows.size()), 1, 6);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t r = static_cast<int32_t>(i) + 1;
        const PathRow& p = rows[i];
        t(r, 1) = p.c;
        t(r, 2) = p.y;
        t(r, 3) = p.x;
        // The marker is stored as a long and any other depth as a double, so each table row
        // carries the marker in integer form.
        t(r, 4) = p.z == kNoZ ? Variant::longValue(static_cast<int32_t>(kNoZ)) : Variant(p.z);
        // The move flag is stored as a 16-bit integer variant.
        t(r, 5) = Variant::integer(static_cast<int16_t>(p.flag));
        t(r, 6) = Variant(p.side);
    }
    return t;
}

// The prompt expected when the Y letter is "－" and a path row still has a Y value.
const std::string kYRefusal =
    "Y座標を出力しない設定なのに、Y座標に値があります。\r\n見直してから、再度NCプログラムの作成を行ってください。\r\n処"
    "理を中止します。";

// Fixture for the block writer. The writer's settings are global state, so each test starts from
// cleared dialogs and the default settings.
class ToothPathBlock : public NcProgramTest {
protected:
    void SetUp() override {
        NcProgramTest::SetUp();
        // Cleared so that prompts() sees only the boxes this test raises.
        host->dialogs.shown.clear();
        useDefaultSettings();
    }
    // The settings of the default post-processor setting (a stop of the run resets them).
    void useDefaultSettings() {
        // Every field that the blocks and sections read is set here, so a test can call this again
        // to restore the defaults after it changes signs or letters.
        writer::NcSettings& s = writer::state().settings;
        s.axisLetter1 = "X";
        s.axisLetter2 = "Y";
        s.axisLetter3 = "Z";
        s.axisLetter4 = "C";
        // With every sign Plus, X and C are written as given and Y is written with its sign
        // turned: a Y of 1.5 gives Y-1.5.
        s.axisSign1 = s.axisSign2 = s.axisSign3 = s.axisSign4 = AxisSign::Plus;
        // Diameter values: X words are twice the path's radius.
        s.isDiameter = true;
        // The number after the O goes into the section lines: G65P6033 begins processing, M98P6034
        // decides the tooth sequence and M98P6035 ends processing.
        s.beginningOfProcessing = "O6033";
        s.toothProcessSequenceDecision = "O6034";
        s.endOfProcessing = "O6035";
        std::string names = kDefaultMacros;
        for (int32_t n = 0; n < writer::kMacroCount; ++n) {
            // find returns npos on the last field; substr(0, npos) then takes the rest of the
            // string.
            const size_t comma = names.find(',');
            s.macroVariableNames(n) = names.substr(0, comma);
            // Once the list runs out, names is "", so any later index up to kMacroCount gets an
            // empty name.
            names = comma == std::string::npos ? "" : names.substr(comma + 1);
        }
    }
    writer::NcSettings& settings() { return writer::state().settings; }
    // The blocks of rows 1..n of the path, each row after the one before. A row whose block was
    // not written (a refusal stopped the run before it) reads kNotWritten, so that a test that
    // expects its text fails by that text instead of reading past the blocks written.
    static constexpr const char* kNotWritten = "<not written: the run stopped>";
    // Rows are written in order from 1 because a block writes only what changed since the row
    // before it.
    std::vector<std::string> blocks(const std::vector<PathRow>& rows, double feed, int16_t kind, int16_t code,
                                    FirstBlockMode mode = FirstBlockMode::Rapid) {
        writer::state().pathTable = pathOf(rows);
        std::vector<std::string> out;
        // runAsEntry returns the run's error code, and a refusal is expected to show a dialog
        // rather than raise an error, so 0 is expected here as well.
        EXPECT_EQ(runAsEntry([&] {
                      for (int16_t j = 1; j <= static_cast<int16_t>(rows.size()); ++j)
                          out.push_back(writer::writeToothPathBlock(j, feed, kind, code, mode));
                  }),
                  0);
        // Pads only the blocks that were missed; when every block was returned, the vector is left
        // as it is.
        out.resize(rows.size(), kNotWritten);
        return out;
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& b : host->dialogs.shown) out.push_back(b.prompt);
        return out;
    }
    // Column B of the program sheet, rows first..last ("" for an empty cell).
    std::vector<std::string> programLines(int first, int last) {
        std::vector<std::string> out;
        for (int r = first; r <= last; ++r) {
            // Column B holds the program text; any other column is not read.
            const host::CellValue v = sheet("wsMainNcProgram").get("B" + std::to_string(r));
            // A number or another kind of cell in the program's rows fails here instead of being
            // read as "".
            EXPECT_TRUE(v.kind == host::CellKind::Text || v.kind == host::CellKind::Empty) << r;
            out.push_back(v.kind == host::CellKind::Text ? v.text : "");
        }
        return out;
    }
};

// ---- the block writer ----------------------------------------------------------------------------

TEST_F(ToothPathBlock, TheWorkedAxialExampleRowByRow) {
    // With different L and R values, each Z word shows which side's zMax it used, together with
    // #524 or #525.
    writer::state().writerZMaxL = 0.3;
    writer::state().writerZMaxR = 0.4;
    // Row 4 differs from row 3 by 0.0000004 in X, which is within the same micron, so its block is
    // "". Row 6 changes side, Y and C without changing X, so it writes no X and no G00.
    const std::vector<PathRow> rows{
        {12.5, 1.5, 30.2, kNoZ, 0, "L"},       {12.5, 1.5, 30.2, -1.0, 1, "L"}, {12.8, 1.5, 30.4, -1.2, 1, "L"},
        {12.8, 1.5, 30.4000004, -1.2, 1, "L"}, {12.8, 1.5, 30.4, kNoZ, 0, "L"}, {20.0, -1.5, 30.4, kNoZ, 0, "R"},
        {20.0, -1.5, 30.4, -1.0, 1, "R"},
    };
    // Row 2 traced: the Z of -1.0 on side L with zMaxL 0.3 gives [[-1.0-0.3]*#524+0.3+#521]. The
    // feed is written on the first G01 only, and the retract on row 5 comes from the flag dropping
    // to 0.
    EXPECT_EQ(blocks(rows, 300, 2, 0), (std::vector<std::string>{
                                           "G00X60.4Y-1.5C[12.5+#513+#522+#523]",
                                           "G01Z[[-1.0-0.3]*#524+0.3+#521]F300",
                                           "X60.8Z[[-1.2-0.3]*#524+0.3+#521]C[12.8+#513+#522+#523]",
                                           "",
                                           "G00Z[#503]",
                                           "Y1.5C[20.0+#513+#522-#523]",
                                           "G01Z[[-1.0-0.4]*#525+0.4+#521]F300",
                                       }));
    EXPECT_EQ(writer::state().writerAbortFlag, 0);
    EXPECT_TRUE(prompts().empty());
}

// Only the first block of a run differs between the modes. Kind 3 adds #524 to the X word of the
// Rapid and FeedX blocks.
TEST_F(ToothPathBlock, TheFourFirstBlockModesAndTheRadialZWords) {
    const std::vector<PathRow> rows{{10.0, 2.0, 28.0, kNoZ, 0, "L"}, {10.0, 2.0, 28.0, -0.8, 1, "L"}};
    struct Case {
        FirstBlockMode mode;
        const char* block;
    };
    const Case cases[] = {{FirstBlockMode::Rapid, "G00X[56.0+#524]Y-2.0C[10.0+#513+#522+#523]"},
                          {FirstBlockMode::RapidYC, "G00Y-2.0C[10.0+#513+#522+#523]"},
                          {FirstBlockMode::OutsideX, "X[#501](ADJUST X VALUE)"},
                          {FirstBlockMode::FeedX, "G01X[56.0+#524]F200"}};
    // The second row is the same in every mode, so only the first block is checked.
    for (const Case& c : cases) EXPECT_EQ(blocks(rows, 200, 3, 1, c.mode)[0], c.block);
    // Kinds 3 and 4 write a plain Z plus #521; codes 8 and 10 add #504, and code 2 writes no Z
    // word.
    EXPECT_EQ(blocks(rows, 200, 3, 1)[1], "G01Z[-0.8+#521]F200");
    EXPECT_EQ(blocks(rows, 200, 4, 5)[1], "G01Z[-0.8+#521]F200");
    EXPECT_EQ(blocks(rows, 200, 3, 8)[1], "G01Z[-0.8+#521+#504]F200");
    EXPECT_EQ(blocks(rows, 200, 4, 10)[1], "G01Z[-0.8+#521+#504]F200");
    EXPECT_EQ(blocks(rows, 200, 3, 2)[1], "G01F200");  // no Z word for another code
    settings().axisSign3 = AxisSign::Minus;
    // A Minus Z sign turns the depth, so -0.8 is written as 0.8, and it turns the #504 term as
    // well.
    EXPECT_EQ(blocks(rows, 200, 3, 8)[1], "G01Z[0.8+#521-#504]F200");
    settings().axisSign1 = AxisSign::Minus;
    // A Minus X sign puts the minus inside the brackets of the OutsideX word.
    EXPECT_EQ(blocks(rows, 200, 3, 1, FirstBlockMode::OutsideX)[0], "X[-#501](ADJUST X VALUE)");
    // an X of 0 has no minus sign
    EXPECT_EQ(blocks({{10, 2, 0, kNoZ, 0, "L"}}, 200, 3, 1, FirstBlockMode::OutsideX)[0], "X[#501](ADJUST X VALUE)");
}

TEST_F(ToothPathBlock, SignsTurnTheAxesYTheOtherWayRound) {
    const std::vector<PathRow> row{{12.5, 1.5, 30.2, kNoZ, 0, "R"}};
    // Side R writes the #523 term with a minus.
    EXPECT_EQ(blocks(row, 300, 2, 0)[0], "G00X60.4Y-1.5C[12.5+#513+#522-#523]");
    settings().axisSign1 = settings().axisSign2 = settings().axisSign4 = AxisSign::Minus;
    // Minus signs on X, Y and C turn each value, and they also turn the #523 term of the R side
    // back to a plus.
    EXPECT_EQ(blocks(row, 300, 2, 0)[0], "G00X-60.4Y1.5C[-12.5+#513+#522+#523]");
    settings().isDiameter = false;
    settings().axisSign1 = settings().axisSign2 = settings().axisSign4 = AxisSign::None;
    EXPECT_EQ(blocks(row, 300, 2, 0)[0], "G00X0.0Y0.0C[0.0+#513+#522#523]");
    settings().axisSign1 = AxisSign::Plus;
    // Radius mode writes the X value as it is in the table: 30.2, not 60.4.
    EXPECT_EQ(blocks(row, 300, 2, 0)[0], "G00X30.2Y0.0C[0.0+#513+#522#523]");
    // the kind-2 Z word follows the Z sign, zMax with it
    settings().axisSign3 = AxisSign::Minus;
    // The zMax term is turned with the Z sign: -1.0 on side L with zMaxL 0.3 becomes
    // [[1.0+0.3]*#524-0.3+#521].
    writer::state().writerZMaxL = 0.3;
    EXPECT_EQ(blocks({{0, 0, 20, kNoZ, 0, "L"}, {0, 0, 20, -1.0, 1, "L"}}, 300, 2, 0)[1],
              "G01Z[[1.0+0.3]*#524-0.3+#521]F300");
}

TEST_F(ToothPathBlock, ChangesCountInMicronCells) {
    // The comparison is by whole micron cells, not by rounded values: 22.6999999 lies in the cell
    // below 22.7 and counts as a change, although both would round to 22.700.
    EXPECT_TRUE(writer::sameAtMicron(22.7000009, 22.7));
    EXPECT_FALSE(writer::sameAtMicron(22.6999999, 22.7));
    EXPECT_TRUE(writer::sameAtMicron(-1.2000004, -1.2));
    EXPECT_TRUE(writer::sameAtMicron(-999999.0, -999999.0));
    // a change below the text's three decimals but across a cell writes the same text again
    writer::state().writerZMaxL = 0;
    const auto b =
        blocks({{1, 0, 20, kNoZ, 0, "L"}, {1, 0, 20, -1, 1, "L"}, {1, 0, 20.0000012, -1, 1, "L"}}, 300, 2, 0);
    // 20.0000012 crosses into the next cell, so X40.0 is written again with the same text.
    EXPECT_EQ(b[2], "X40.0");
    // unchanged coordinates, entering the cut: G01 and the feed only; a feed is rounded to whole mm/min
    const auto e =
        blocks({{1, 0, 20, kNoZ, 0, "L"}, {1, 0, 20, -1, 1, "L"}, {1, 0, 20, kNoZ, 0, "L"}, {1, 0, 20, kNoZ, 1, "L"}},
               150.6, 2, 0);
    // A feed of 150.6 is rounded to F151.
    EXPECT_EQ(e[1], "G01Z[[-1.0+0.0]*#524+0.0+#521]F151");
    // Row 4 re-enters the cut at the same coordinates, so only G01 and the feed are written.
    EXPECT_EQ(e[3], "G01F151");
    // a leaving-cut row whose X also changed writes only the retract
    EXPECT_EQ(blocks({{1, 0, 20, kNoZ, 0, "L"}, {1, 0, 20, -1, 1, "L"}, {2, 1, 21, kNoZ, 0, "L"}}, 300, 2, 0)[2],
              "G00Z[#503]");
    // a side change with the same C writes the C word with the other sign; a changed C once
    const auto s = blocks(
        {{1, 0, 20, kNoZ, 0, "L"}, {1, 0, 20, -1, 1, "L"}, {1, 0, 20, -1, 1, "R"}, {2, 0, 20, -1, 1, "L"}}, 300, 2, 0);
    // The same C on the other side is written again, because the sign of #523 changes.
    EXPECT_EQ(s[2], "C[1.0+#513+#522-#523]");
    EXPECT_EQ(s[3], "C[2.0+#513+#522+#523]");
}

// Covers every first-block mode and kinds 2 to 4, with rows that enter and leave the cut on both
// sides, and checks that no block contains the text 999999.
TEST_F(ToothPathBlock, TheNoCuttingDepthZIsNeverWritten) {
    writer::state().writerZMaxL = 0.3;
    writer::state().writerZMaxR = 0.4;
    const std::vector<PathRow> rows{
        {1, 0.5, 20, kNoZ, 0, "L"}, {1, 0.5, 20, -1, 1, "L"},   {2, 0.5, 21, -2, 1, "L"},
        {3, 0.5, 22, -3, 1, "L"},   {3, 0.5, 22, kNoZ, 0, "L"}, {-1, -0.5, 20, kNoZ, 0, "R"},
        {-1, -0.5, 20, -1, 1, "R"}, {-2, -0.5, 21, -2, 1, "R"},
    };
    for (FirstBlockMode mode :
         {FirstBlockMode::Rapid, FirstBlockMode::RapidYC, FirstBlockMode::OutsideX, FirstBlockMode::FeedX}) {
        for (int16_t kind : {2, 3, 4})
            for (const std::string& b : blocks(rows, 300, kind, 1, mode))
                EXPECT_EQ(b.find("999999"), std::string::npos) << b;
    }
}

TEST_F(ToothPathBlock, AYValueWithoutAYAxisIsRefused) {
    // "－" as the Y letter means the setting writes no Y axis.
    settings().axisLetter2 = "－";
    // 0.00001 passes with an empty Y word
    EXPECT_EQ(blocks({{1, 0.00001, 20, kNoZ, 0, "L"}, {1, -0.00001, 20, -1, 1, "L"}}, 300, 3, 1),
              (std::vector<std::string>{"G00X[40.0+#524]C[1.0+#513+#522+#523]", "G01Z[-1.0+#521]F300"}));
    EXPECT_TRUE(prompts().empty());
    // 0.0000101 is refused, on row 1 and on a later row whose Y did not change
    for (int16_t refusedRow : {1, 2}) {
        SCOPED_TRACE(refusedRow);
        host->dialogs.shown.clear();
        writer::state().writerAbortFlag = 0;
        const double y = 0.0000101;
        // With refusedRow 2, row 1 has a Y of 0 and rows 2 and 3 carry y, so the third row's Y
        // does not change.
        writer::state().pathTable =
            pathOf({{1, refusedRow == 1 ? y : 0.0, 20, kNoZ, 0, "L"}, {1, y, 20, -1, 1, "L"}, {1, y, 20, -2, 1, "L"}});
        std::string block = "x";
        ASSERT_EQ(runAsEntry([&] {
                      if (refusedRow == 2) {
                          // Row 1's Y of 0 is accepted, and its block has no Y word.
                          EXPECT_EQ(writer::writeToothPathBlock(1, 300, 2, 0, FirstBlockMode::Rapid),
                                    "G00X40.0C[1.0+#513+#522+#523]");
                          writer::writeToothPathBlock(2, 300, 2, 0, FirstBlockMode::Rapid);
                          // Row 2 is refused too; its prompt and the abort flag are reset, so that
                          // the next lines show row 3 is refused on its own.
                          host->dialogs.shown.clear();
                          writer::state().writerAbortFlag = 0;
                          block = writer::writeToothPathBlock(3, 300, 2, 0, FirstBlockMode::Rapid);  // Y unchanged
                      } else {
                          block = writer::writeToothPathBlock(1, 300, 2, 0, FirstBlockMode::Rapid);
                      }
                  }),
                  0);
        // A refused row returns an empty block, shows a single prompt and sets writerAbortFlag to
        // -1.
        EXPECT_EQ(block, "");
        EXPECT_EQ(prompts(), (std::vector<std::string>{kYRefusal}));
        EXPECT_EQ(writer::state().writerAbortFlag, -1);
    }
}

TEST_F(ToothPathBlock, TheAdjustLines) {
    // The X line doubles writerMinR in diameter mode: 22.5 gives X45.0. The radial line halves
    // both terms in radius mode: #501/2+5.0.
    writer::state().writerMinR = 22.5;
    struct Case {
        bool diameter;
        AxisSign sign;
        const char* x;
        const char* radial;
    };
    const Case cases[] = {
        {true, AxisSign::Plus, "G00X45.0(ADJUST X VALUE)", "G00X[#501+10.0](ADJUST X VALUE)"},
        {false, AxisSign::Plus, "G00X22.5(ADJUST X VALUE)", "G00X[#501/2+5.0](ADJUST X VALUE)"},
        {true, AxisSign::Minus, "G00X-45.0(ADJUST X VALUE)", "G00X[-#501-10.0](ADJUST X VALUE)"},
        {false, AxisSign::Minus, "G00X-22.5(ADJUST X VALUE)", "G00X[-#501/2-5.0](ADJUST X VALUE)"},
        {true, AxisSign::None, "G00(ADJUST X VALUE)", "G00(ADJUST X VALUE)"},
    };
    // A None sign writes no X word in either line.
    for (const Case& c : cases) {
        settings().isDiameter = c.diameter;
        settings().axisSign1 = c.sign;
        EXPECT_EQ(writer::writeAdjustXLine(), c.x);
        EXPECT_EQ(writer::writeAdjustRadialLine(), c.radial);
    }
}

// ---- the axial-approach section ------------------------------------------------------------------

class AxialSection : public ToothPathBlock {
protected:
    void SetUp() override {
        ToothPathBlock::SetUp();
        // writerTheta is written as the B word of the G65 line (B60.0), and writerMinR 24.5
        // becomes the X49.0 of the adjust line.
        writer::state().writerTheta = 60;
        writer::state().writerMinR = 24.5;
        writer::state().writerZMaxL = 0;
        writer::state().pathTable = pathOf({{1, 0, 20, kNoZ, 0, "L"}, {1, 0, 20, -1, 1, "L"}});
    }
    // Every step in the list is the same; the section reads only step i.
    nc::ProcessList list(int steps, const Variant& speed, const Variant& approach) {
        nc::ProcessList l;
        for (int i = 1; i <= steps; ++i) {
            nc::ProcessStep s;
            s.kind = nc::ProcessKind::AxialApproach;
            s.code = 1;
            s.label = "AX L";
            s.tool = Variant("TT");
            s.offset = Variant("OO");
            s.speed = speed;
            s.feed = Variant("200mm/min");
            s.approach = approach;
            l.append(s);
        }
        return l;
    }
    // Returns the run's error code: 0 when the section ends, even if it ends by a refusal.
    int16_t section(int16_t i, const nc::ProcessList& l, int16_t& rowCounter, int16_t& abortFlag) {
        return static_cast<int16_t>(
            runAsEntry([&] { writer::writeAxialApproachSection(i, l, rowCounter, abortFlag); }));
    }
};

TEST_F(AxialSection, TheWorkedExampleLineByLine) {
    // Step 2 is written from a list of two steps, starting with the row counter at 40.
    const auto l = list(2, Variant("3000rpm"), Variant(3.0));
    int16_t rowCounter = 40, abortFlag = 0;
    ASSERT_EQ(section(2, l, rowCounter, abortFlag), 0);
    // The counter ends at 40 + 17 head lines + 2 path rows + 6 closing lines = 65. The sixth
    // closing row is the empty row 65, and row 66 is empty as well.
    EXPECT_EQ(rowCounter, 65);
    EXPECT_EQ(abortFlag, 0);
    // The label numbers derive from the step: N2, a skip to N3 when the step's flag macro is 0,
    // loop label N21 (step*10+1) and exit N22. The speed is written without its "rpm".
    EXPECT_EQ(programLines(40, 66), (std::vector<std::string>{
                                        "",
                                        "(AX L)",
                                        "N2",
                                        "IF[#562EQ0]GOTO3",
                                        "#503=3.0(AXIAL APPROACH START POSITION)",
                                        "#521=0.0(AXIAL DIRECTION OFFSET)",
                                        "#522=0.0(ROTATIONAL DIRECTION OFFSET)",
                                        "#523=0.0(ROTATIONAL DIRECTION CHAMFER SIZE ADJUSTMENT)",
                                        "#524=1.0(L AXIAL DIRECTION CHAMFER SHAPE ADJUSTMENT)",
                                        "#525=1.0(R AXIAL DIRECTION CHAMFER SHAPE ADJUSTMENT)",
                                        "G65P6033TTOOB60.0S3000(BEGINNING OF PROCESSING)",
                                        "G00Z[#503]C[#510*[ABS[#540]-1]]",
                                        "G00X49.0(ADJUST X VALUE)",
                                        "/M01",
                                        "N21",
                                        "M98P6034(TOOTH_PROCESS_SEQUENCE_DECISION)",
                                        "#513=#510*#512",
                                        "IF[#512EQ-1]GOTO22",
                                        "G00X40.0Y0.0C[1.0+#513+#522+#523]",
                                        "G01Z[[-1.0+0.0]*#524+0.0+#521]F200",
                                        "G00Z[#503]",
                                        "GOTO21",
                                        "N22",
                                        "M98P6035(END OF PROCESSING)",
                                        "/M01",
                                        "",
                                        "",
                                    }));
}

TEST_F(AxialSection, StepTenEmptyApproachAndSpeeds) {
    int16_t rowCounter = 2, abortFlag = 0;
    settings().axisSign3 = AxisSign::Minus;
    // Step 10 with an empty approach and a Z sign of Minus.
    ASSERT_EQ(section(10, list(10, Variant("750.5rpm"), Variant()), rowCounter, abortFlag), 0);
    const auto lines = programLines(3, 27);
    EXPECT_EQ(lines[1], "N10");
    // The skip goes to the next step's label, N11, and the loop labels become N101 and N102.
    EXPECT_EQ(lines[2], "IF[#570EQ0]GOTO11");
    // An empty approach is written as 0.0.
    EXPECT_EQ(lines[3], "#503=0.0(AXIAL APPROACH START POSITION)");
    // Decimals of the speed are kept in the S word.
    EXPECT_EQ(lines[9], "G65P6033TTOOB60.0S750.5(BEGINNING OF PROCESSING)");
    EXPECT_EQ(lines[13], "N101");
    EXPECT_EQ(lines[16], "IF[#512EQ-1]GOTO102");
    EXPECT_EQ(lines[20], "GOTO101");
    EXPECT_EQ(lines[21], "N102");
    EXPECT_EQ(rowCounter, 2 + 17 + 2 + 6);
    // the Z sign turns the approach: a second section follows after exactly one empty row
    ASSERT_EQ(section(1, list(1, Variant("3000rpm"), Variant(3.0)), rowCounter, abortFlag), 0);
    EXPECT_EQ(programLines(26, 28), (std::vector<std::string>{"/M01", "", "(AX L)"}));
    // The Minus Z sign turns the approach of 3.0 into -3.0.
    EXPECT_EQ(programLines(31, 31)[0], "#503=-3.0(AXIAL APPROACH START POSITION)");
}

TEST_F(AxialSection, AnUnreadableSpeedEndsTheSectionBeforeAnyLine) {
    int16_t rowCounter = 2, abortFlag = 0;
    // The uppercase unit leaves no number, so the run stops with a type mismatch before any line
    // of the section is written.
    EXPECT_EQ(section(1, list(1, Variant("3000RPM"), Variant(3.0)), rowCounter, abortFlag), core::kErrTypeMismatch);
    EXPECT_EQ(rowCounter, 2);
    // B3 still holds O9999(OLD), and it is the only filled cell.
    EXPECT_EQ(sheet("wsMainNcProgram").get("B3"), host::CellValue::ofText("O9999(OLD)"));
    EXPECT_EQ(sheet("wsMainNcProgram").filledCellCount(), 1);
}

TEST_F(AxialSection, ARefusedBlockEndsTheSectionAfterItsEmptyCell) {
    settings().axisLetter2 = "－";
    // The third path row has a Y of 0.5, which the "－" letter refuses.
    writer::state().pathTable = pathOf({{1, 0, 20, kNoZ, 0, "L"}, {1, 0, 20, -1, 1, "L"}, {1, 0.5, 20, -2, 1, "L"}});
    int16_t rowCounter = 10, abortFlag = 0;
    ASSERT_EQ(section(1, list(1, Variant("3000rpm"), Variant(3.0)), rowCounter, abortFlag), 0);
    EXPECT_EQ(abortFlag, -1);
    // After the refusal, the counter stays at 10 + 17, the last head line, although rows 28 to 30
    // were used.
    EXPECT_EQ(rowCounter, 27);  // after the loop head
    // Both earlier blocks are written; the refused block leaves row 30 empty, and row 31 is empty
    // as well.
    EXPECT_EQ(programLines(28, 31), (std::vector<std::string>{"G00X40.0C[1.0+#513+#522+#523]",
                                                              "G01Z[[-1.0+0.0]*#524+0.0+#521]F200", "", ""}));
    EXPECT_EQ(sheet("wsMainNcProgram").get("B32"), host::CellValue::empty());  // no closing lines
    EXPECT_EQ(prompts(), (std::vector<std::string>{kYRefusal}));
}

TEST_F(AxialSection, ThePathRowsFillExactlyTheirRowsEmptyBlocksIncluded) {
    std::vector<PathRow> rows{{1, 0, 20, kNoZ, 0, "L"}};
    // Repeating row 2 thirty times gives 29 blocks that are "".
    for (int i = 0; i < 30; ++i) rows.push_back({1, 0, 20, -1, 1, "L"});  // 29 empty blocks
    writer::state().pathTable = pathOf(rows);
    int16_t rowCounter = 2, abortFlag = 0;
    ASSERT_EQ(section(1, list(1, Variant("3000rpm"), Variant(3.0)), rowCounter, abortFlag), 0);
    // Each path row takes its own sheet row, even when its block is empty: 2 + 17 + 31 + 6 = 56.
    EXPECT_EQ(rowCounter, 2 + 17 + 31 + 6);
    // The path rows fill rows 20 to 50, so the retract that opens the closing lines lands on row
    // 51.
    EXPECT_EQ(programLines(2 + 17 + 32, 2 + 17 + 32)[0], "G00Z[#503]");
}

// ---- the digits of each word ---------------------------------------------------------------------

std::string tooLong(const std::string& word, const std::string& value, const std::string& source,
                    const std::string& range) {
    // Builds the refusal prompt from the word's letter, the value as shown, the source of the
    // value and the range that was exceeded.
    return "NCプログラムの" + word + "の値「" + value + "」（" + source + "）は、NC装置が読める" + range +
           "を超えています。\r\n見直してから、再度NCプログラムの作成を行ってください。\r\n処理を中止します。";
}
const std::string kAxialName = "「歯側面面取（軸方向アプローチ）」";
// The range for words written with three decimals.
const std::string kThreeDecimals = "8桁（±99999.999）";
// The range for words written as whole numbers.
const std::string kWhole = "8桁（±99999999）";

// Each word of a block keeps within the range of its form as it is written, and one that does not
// is refused by its word, its value, the step's coordinates or feed and that range: the path words
// X, Y, C and Z and the signed term of an axial Z word (three decimals), the feed (no decimals).
TEST_F(ToothPathBlock, EachWordKeepsTheRangeOfItsForm) {
    struct Case {
        const char* name;
        std::vector<PathRow> rows;
        double zMax, feed;
        std::string refusal;  // "" where the block is written
    };
    // X, Y, C and Z are refused against the step's coordinate data; F is refused against the
    // step's feed.
    const std::string points = kAxialName + "の座標データ";
    // A start row outside the cut, so that the second row enters the cut and writes Z and F.
    const PathRow start{1, 0, 20, kNoZ, 0, "L"};
    // An X radius of 50000 is written as 100000 in diameter mode, and 49999.9995 is written as
    // 99999.999. A Y is shown with its sign turned. A Y of -99999.9995 is refused because it
    // rounds to 100000.000. A feed of 99999999.5 rounds to nine digits.
    const Case cases[] = {
        {"X", {{1, 0, 50000, kNoZ, 0, "L"}}, 0, 200, tooLong("X", "100000", points, kThreeDecimals)},
        {"X at its edge", {{1, 0, 49999.9995, kNoZ, 0, "L"}}, 0, 200, ""},
        {"Y", {{1, -100000, 20, kNoZ, 0, "L"}}, 0, 200, tooLong("Y", "100000", points, kThreeDecimals)},
        {"Y rounding to nine digits",
         {{1, -99999.9995, 20, kNoZ, 0, "L"}},
         0,
         200,
         tooLong("Y", "99999.9995", points, kThreeDecimals)},
        {"C", {{-100000, 0, 20, kNoZ, 0, "L"}}, 0, 200, tooLong("C", "-100000", points, kThreeDecimals)},
        {"C at its edge", {{-99999.999, 0, 20, kNoZ, 0, "L"}}, 0, 200, ""},
        {"Z", {start, {1, 0, 20, -100000, 1, "L"}}, 0, 200, tooLong("Z", "-100000", points, kThreeDecimals)},
        {"signed Z term",
         {start, {1, 0, 20, -1, 1, "L"}},
         99999.9995,
         200,
         tooLong("Z", "-99999.9995", points, kThreeDecimals)},
        {"signed Z term at its edge", {start, {1, 0, 20, -1, 1, "L"}}, 99999.999, 200, ""},
        {"F",
         {start, {1, 0, 20, -1, 1, "L"}},
         0,
         99999999.5,
         tooLong("F", "99999999.5", kAxialName + "の送り", kWhole)},
        {"F at its edge", {start, {1, 0, 20, -1, 1, "L"}}, 0, 99999999.4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->dialogs.shown.clear();
        // Reset for every case, so that a refusal in one case does not leave changed settings for
        // the next.
        useDefaultSettings();
        // zMaxL enters the signed Z term; with 99999.9995 the term is shown as -99999.9995 and
        // refused.
        writer::state().writerZMaxL = c.zMax;
        const std::vector<std::string> out = blocks(c.rows, c.feed, 2, 0);
        if (c.refusal.empty()) {
            EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
            // Every row returned a block, so no refusal stopped the run early.
            EXPECT_EQ(std::count(out.begin(), out.end(), kNotWritten), 0);
        } else {
            ASSERT_EQ(host->dialogs.shown.size(), 1u);
            EXPECT_EQ(prompts(), std::vector<std::string>{c.refusal});
            // Refusals of a word's range use an OK-only critical box.
            EXPECT_EQ(host->dialogs.shown[0].buttons, host::kOkOnly | host::kCritical);
        }
    }
    // the words as written at their edges
    useDefaultSettings();
    // All three path words at their edges in a single block: an X radius of 49999.9995 is written
    // as X99999.999.
    EXPECT_EQ(blocks({{-99999.999, -99999.999, 49999.9995, kNoZ, 0, "L"}}, 200, 2, 0),
              std::vector<std::string>{"G00X99999.999Y99999.999C[-99999.999+#513+#522+#523]"});
    // A feed of 99999999.4 rounds to the eight digits of F99999999.
    EXPECT_EQ(blocks({start, {1, 0, 20, -1, 1, "L"}}, 99999999.4, 2, 0)[1], "G01Z[[-1.0+0.0]*#524+0.0+#521]F99999999");
}

// The S word is a whole number: a speed of nine digits, or one whose decimals make it nine digits
// as it is written, is refused with the range of whole numbers; eight digits are written.
TEST_F(AxialSection, TheSpeedKeepsTheRangeOfAWholeNumberAsItIsWritten) {
    // 99999999.4 rounds to eight digits, but the S word keeps decimals, as S750.5 shows, so as
    // written it has nine digits and is refused.
    const std::pair<const char*, std::string> refused[] = {{"100000000rpm", "100000000"},
                                                           {"99999999.4rpm", "99999999.4"}};
    for (const auto& [speed, shown] : refused) {
        SCOPED_TRACE(speed);
        host->dialogs.shown.clear();
        useDefaultSettings();
        writer::state().writerTheta = 60;
        writer::state().pathTable = pathOf({{1, 0, 20, kNoZ, 0, "L"}, {1, 0, 20, -1, 1, "L"}});
        int16_t rowCounter = 2, abortFlag = 0;
        // A refusal is a dialog, not a run-time error, so the section still returns 0.
        EXPECT_EQ(section(1, list(1, Variant(speed), Variant(3.0)), rowCounter, abortFlag), 0);
        EXPECT_EQ(prompts(), std::vector<std::string>{tooLong("S", shown, kAxialName + "の回転数", kWhole)});
    }
    host->dialogs.shown.clear();
    useDefaultSettings();
    writer::state().writerTheta = 60;
    writer::state().pathTable = pathOf({{1, 0, 20, kNoZ, 0, "L"}, {1, 0, 20, -1, 1, "L"}});
    int16_t rowCounter = 2, abortFlag = 0;
    ASSERT_EQ(section(1, list(1, Variant("99999999rpm"), Variant(3.0)), rowCounter, abortFlag), 0);
    EXPECT_TRUE(prompts().empty());
    // Row 12 is the tenth head line, the G65 line, when the section starts at a row counter of 2.
    EXPECT_EQ(programLines(12, 12)[0], "G65P6033TTOOB60.0S99999999(BEGINNING OF PROCESSING)");
}

}  // namespace
}  // namespace zel::test
