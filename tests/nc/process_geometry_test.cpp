// The geometry of a tool-path step: the coordinate readers, the path builders with their checks
// and messages, and what the collection hands to the program writer.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/convert.hpp"
#include "core/runtime.hpp"
#include "exports/abi_value.hpp"
#include "exports/declare.hpp"
#include "layout/chamfer_z_coordinates.hpp"
#include "nc/nc_fixture.hpp"
#include "nc/nc_process_geometry.hpp"
#include "zelcore/a1.hpp"

namespace zel::test {
namespace {

namespace geo = nc::NcProcessGeometry;
using core::Variant;
using core::VariantArray;
using geo::JoinKind;
using geo::TableAxisMode;
using geo::TableSide;

constexpr int32_t kNoZ = geo::kNoCuttingDepth;

// One point of a flank table: C, Y, X, Z.
struct Point {
    // The fields are in the column order of the tables and of the coordinate sheets: C in column
    // 1, then Y, X and Z. table() and putBlock() both rely on this order.
    double c, y, x, z;
};
using Points = std::vector<Point>;

// One expected path row: C, Y, X, Z, move flag, side.
struct Row {
    double c, y, x, z;
    // In every expected path here, rows that carry kNoZ have flag 0 and rows that carry a real Z
    // have flag 1.
    int flag;
    // Either "L" or "R", or "#" when rowsOf() finds no string in column 6. kFailure uses "#".
    std::string side;
    // The defaulted equality compares every field, and the doubles must match exactly. Expected
    // values therefore have to be the very numbers the builders copy from the tables, not values
    // recomputed from them.
    friend bool operator==(const Row&, const Row&) = default;
};
// Lets gtest print a Row when an EXPECT_EQ on Rows fails, so a mismatch shows all six fields.
std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << "{" << r.c << ", " << r.y << ", " << r.x << ", " << r.z << ", " << r.flag << ", " << r.side << "}";
}
using Rows = std::vector<Row>;

// Builds a table indexed from 1 in both dimensions: one row per point and four columns in C, Y, X,
// Z order. The builders and readers under test take this shape.
VariantArray table(const Points& points) {
    VariantArray t(1, static_cast<int32_t>(points.size()), 1, 4);
    for (size_t i = 0; i < points.size(); ++i) {
        // The tables are indexed from 1, so point 0 goes to row 1.
        const int32_t r = static_cast<int32_t>(i) + 1;
        t(r, 1) = points[i].c;
        t(r, 2) = points[i].y;
        t(r, 3) = points[i].x;
        t(r, 4) = points[i].z;
    }
    return t;
}

// Flattens a path of six columns into Rows so that a whole path can be compared in one EXPECT_EQ.
// It walks from lower1() to upper1(), so a path indexed from another base still reads in order.
Rows rowsOf(const VariantArray& path) {
    Rows out;
    // An unallocated path gives no rows. A builder that never assigned its result is then told
    // apart from kFailure, which has one row.
    if (!path.isAllocated()) return out;
    for (int32_t r = path.lower1(); r <= path.upper1(); ++r)
        out.push_back({core::toDouble(path(r, 1)), core::toDouble(path(r, 2)), core::toDouble(path(r, 3)),
                       core::toDouble(path(r, 4)), static_cast<int>(core::toDouble(path(r, 5))),
                       path(r, 6).isString() ? path(r, 6).asString() : "#"});
    return out;
}

const std::string kReview = "見直してから、再度NCプログラムの作成を行ってください。";
const std::string kCalculate = "計算してから、再度NCプログラムの作成を行ってください。";
// Each box has three lines joined by CRLF: the cause, the line asking for a fix, and kStop. There
// is no CRLF after kStop.
std::string lines3(const std::string& a, const std::string& b) { return a + "\r\n" + b + "\r\n" + kStop; }
const std::string kTiltCause = "「同一工具で加工するのに工具傾け角が違います。";
const std::string kTiltReview = "工具傾け角を見直してから、再度NCプログラムの作成を行ってください。";
// The tilt refusal with no cell line. checkSameToolTilt() shows it, and so does the collection
// when no cell tells the two tilts apart.
const std::string kTiltBox = lines3(kTiltCause, kTiltReview);
// The tilt refusal of two tables whose cells are known: the line naming them before the stop line.
std::string tiltBoxNaming(const std::string& cells) {
    // Unlike lines3(), this puts a fourth line between the review line and kStop. The refusals
    // that know which sheet cells differ use that line.
    return kTiltCause + "\r\n" + kTiltReview + "\r\n" + cells + "\r\n" + kStop;
}
// The label that starts the cell line of a refusal for the axial sheet, wsChamferZ.
const std::string kAxialLabel = "歯側面面取（軸方向アプローチ）";
// The label that starts the cell line of a refusal for the ball sheet, wsChamferB.
const std::string kBallLabel = "ボールエンドミルバリ取り";
// The box for two tables of one step that are read in different axis modes, when no cells are
// named.
const std::string kAxisSettingBox = lines3("同一工程で加工を行うのにNC制御軸の設定が異なります。", kReview);
// The box for a join whose end and start points lie more than the tolerance apart, when no cells
// are named.
const std::string kEndsBox = lines3("同一工程で加工を行うのに始点と終点の座標が異なります。", kReview);
// The box for a block with no points, and for a table of one row. It ends with kCalculate rather
// than kReview.
const std::string kNoDataBox = lines3("座標データがありません。", kCalculate);

// The single row of 999999 that a refused builder or join returns. collect() expects it whenever a
// refusal replaces the path.
const Rows kFailure{{999999, 999999, 999999, 999999, 999999, "#"}};

// Each test reads and changes geo::state(), which is shared. Tests that run several cases in a
// loop reset abortFlag and the dialogs themselves before each case.
class ProcessGeometry : public NcProgramTest {
protected:
    void SetUp() override {
        NcProgramTest::SetUp();
        // Clears the boxes left by the fixture's own SetUp, so prompts() holds only the boxes
        // shown during the test.
        host->dialogs.shown.clear();
    }
    // The state that the readers fill and the collection reads: the three tables, their tool
    // angles and minimum radii, processPath and abortFlag.
    geo::NcProcessGeometryState& g() { return geo::state(); }
    // A refusal sets this to -1; the expectations below check that after each refusal.
    int16_t geoAbort() { return geo::state().abortFlag; }

    // A block of a coordinate sheet: the tool angle in row 5, the points from row 8.
    void putBlock(const char* sheetName, int64_t column, const Variant& angle, const Points& points) {
        auto& s = sheet(sheetName);
        // The tool angle sits in row 5 of the block's first column, for example B5, F5 or J5.
        const std::string head = a1::columnName(column);
        // An empty Variant writes an empty cell rather than 0. The second test shows that an empty
        // cell still reads as angle 0.
        if (angle.isEmpty())
            s.put(head + "5", host::CellValue::empty());
        else
            s.put(head + "5", num(core::toDouble(angle)));
        for (size_t i = 0; i < points.size(); ++i) {
            // Point i goes to sheet row 8 + i, so the third point lands on row 10.
            const std::string row = std::to_string(8 + i);
            const double v[4] = {points[i].c, points[i].y, points[i].x, points[i].z};
            for (int j = 0; j < 4; ++j) s.put(a1::columnName(column + j) + row, num(v[j]));
        }
    }
    // The readers and the collection take a position in this list counted from 1.
    // readCoordinateTables(2, list) uses the second pair.
    static nc::ProcessList listOf(std::initializer_list<std::pair<nc::ProcessKind, int16_t>> steps) {
        nc::ProcessList list;
        for (auto& [kind, code] : steps) {
            nc::ProcessStep s;
            s.kind = kind;
            s.code = code;
            list.append(s);
        }
        return list;
    }
    // Only the prompt text of each box is kept, in the order shown. Tests compare the whole
    // vector, so both the count and the order of boxes matter.
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& b : host->dialogs.shown) out.push_back(b.prompt);
        return out;
    }
};

using K = nc::ProcessKind;

// ---- the coordinate readers ----------------------------------------------------------------------

TEST_F(ProcessGeometry, TheReaderTakesTheBlocksOfTheStepCodeAndLeavesTheOthers) {
    putBlock("wsChamferZCoordinates", 2, 60.0, {{1, 2, 20, -1}, {2, 2, 21, -2}});
    putBlock("wsChamferZCoordinates", 6, 61.0, {{3, 0, 17, -1}, {4, 0, 18, -2}, {5, 0, 19, -3}});
    putBlock("wsChamferZCoordinates", 10, 62.0, {{-1, 0, 22, -1}});
    const auto all = listOf({{K::AxialApproach, 7}, {K::AxialApproach, 5}});
    ASSERT_EQ(runAsEntry([&] { geo::readCoordinateTables(1, all); }), 0);
    EXPECT_EQ(g().leftTable.rows(), 2);
    EXPECT_EQ(g().rootTable.rows(), 3);
    EXPECT_EQ(g().rightTable.rows(), 1);
    EXPECT_EQ(g().leftToolAngle, 60.0);
    EXPECT_EQ(g().rootToolAngle, 61.0);
    EXPECT_EQ(g().rightToolAngle, 62.0);
    EXPECT_REL(g().leftMinRadius, std::sqrt(404.0));
    EXPECT_EQ(g().rootMinRadius, 17.0);
    EXPECT_EQ(g().rightMinRadius, 22.0);
    EXPECT_EQ(g().leftTable(1, 1), Variant(1.0));
    EXPECT_EQ(g().leftTable(2, 4), Variant(-2.0));

    // code 5 reads B and J again and keeps the root block as it was
    sheet("wsChamferZCoordinates").put("F5", num(99));
    // B10 puts a C value on row 10 alone. The re-read left table grows to three rows, while F5 =
    // 99 goes unseen because code 5 does not read the root block.
    sheet("wsChamferZCoordinates").put("B10", num(3));
    ASSERT_EQ(runAsEntry([&] { geo::readCoordinateTables(2, all); }), 0);
    EXPECT_EQ(g().leftTable.rows(), 3);
    EXPECT_EQ(g().rootToolAngle, 61.0);
    EXPECT_EQ(g().rootTable.rows(), 3);
    // Re-reading a table that has already been read raises no box.
    EXPECT_TRUE(prompts().empty());
}

// The block's extent comes from how far column B is filled, not from the first empty row. Any
// value further down the column pulls the gap into the table.
TEST_F(ProcessGeometry, TheLastRowComesFromTheWholeColumnAndAnEmptyToolAngleReadsZero) {
    Points points;
    for (int i = 0; i < 12; ++i) points.push_back({1.0 + i, 0, 30.0 - i, -1});
    // Twelve points land on rows 8 to 19. X falls from 30 to 19 while Y is 0, so the minimum
    // radius is the last X, 19.
    putBlock("wsChamferZCoordinates", 2, Variant(), points);  // rows 8 to 19
    const auto list = listOf({{K::AxialApproach, 1}});
    ASSERT_EQ(runAsEntry([&] { geo::readCoordinateTables(1, list); }), 0);
    EXPECT_EQ(g().leftTable.rows(), 12);
    EXPECT_EQ(g().leftTable(1, 1), Variant(1.0));
    EXPECT_EQ(g().leftToolAngle, 0.0);
    EXPECT_EQ(g().leftMinRadius, 19.0);

    // a stray value in row 30 of column B makes rows 20 to 29 empty points
    sheet("wsChamferZCoordinates").put("B30", num(5));
    // Rows 8 to 30 make 23 rows. Sheet rows 20 to 29 become table rows 13 to 22, with all four
    // cells empty.
    ASSERT_EQ(runAsEntry([&] { geo::readCoordinateTables(1, list); }), 0);
    ASSERT_EQ(g().leftTable.rows(), 23);
    for (int32_t r = 13; r <= 22; ++r)
        for (int32_t c = 1; c <= 4; ++c) EXPECT_TRUE(g().leftTable(r, c).isEmpty()) << r << "," << c;
    EXPECT_EQ(g().leftTable(23, 1), Variant(5.0));
    // An empty point reads as Y = X = 0, so sqrt(0) = 0 becomes the minimum. Nothing skips empty
    // points when the radius is computed.
    EXPECT_EQ(g().leftMinRadius, 0.0);  // the empty points have radius 0
}

// Ball code 10 fills left from wsChamferBCoordinates column 2 and right from column 6. Radial code
// 9 fills only right, from wsChamferXCoordinates column 6.
TEST_F(ProcessGeometry, RadialAndBallStepsReadTheirSheetsBackFaceCodesAsFrontFaceCodes) {
    putBlock("wsChamferBCoordinates", 2, 30.0, {{1, 3, 4, -1}, {2, 3, 4, -2}});
    putBlock("wsChamferBCoordinates", 6, 31.0, {{-1, 6, 8, -1}, {-2, 6, 8, -2}, {-3, 6, 8, -3}});
    putBlock("wsChamferXCoordinates", 6, 40.0, {{-1, 0, 25, -1}});
    const auto list = listOf({{K::BallDeburring, 10}, {K::RadialApproach, 9}});
    // The radii: sqrt(3² + 4²) = 5 for the left block and sqrt(6² + 8²) = 10 for the right block.
    ASSERT_EQ(runAsEntry([&] { geo::readCoordinateTables(1, list); }), 0);
    EXPECT_EQ(g().leftTable.rows(), 2);
    EXPECT_EQ(g().rightTable.rows(), 3);
    EXPECT_EQ(g().leftMinRadius, 5.0);
    EXPECT_EQ(g().rightMinRadius, 10.0);
    EXPECT_EQ(g().rightToolAngle, 31.0);
    // Reading the second step replaces only the right table and its angle; left keeps the two rows
    // that code 10 read.
    ASSERT_EQ(runAsEntry([&] { geo::readCoordinateTables(2, list); }), 0);
    EXPECT_EQ(g().rightTable.rows(), 1);
    EXPECT_EQ(g().rightToolAngle, 40.0);
    EXPECT_EQ(g().leftTable.rows(), 2);  // not read by code 9
}

TEST_F(ProcessGeometry, AnEmptyBlockIsRefusedWithTheMissingCoordinatesMessage) {
    putBlock("wsChamferZCoordinates", 2, 60.0, {{1, 2, 20, -1}, {2, 2, 21, -2}});
    // The angle in J5 makes the right block look present, but J8 is empty, so the block has no
    // point.
    sheet("wsChamferZCoordinates").put("J5", num(60));  // a tool angle but no point
    const auto list = listOf({{K::AxialApproach, 5}});
    // The refusal is a box plus abortFlag, not an error. runAsEntry still returns 0.
    ASSERT_EQ(runAsEntry([&] { geo::readCoordinateTables(1, list); }), 0);
    EXPECT_EQ(geoAbort(), -1);
    EXPECT_EQ(prompts(), (std::vector<std::string>{kNoDataBox}));
    // The refused table is left unallocated rather than set to an empty or failure table.
    EXPECT_FALSE(g().rightTable.isAllocated());
}

// The tip chamfer reader takes the angle from B5 and a single point from B8 to D8. Cells E8 to G8
// and all of row 9 are filled only to show that they are ignored.
TEST_F(ProcessGeometry, TheTipChamferReaderTakesOneRow) {
    auto& s = sheet("wsSemitopCoordinates");
    s.put("B5", num(0));
    const char* cells[] = {"B8", "C8", "D8", "E8", "F8", "G8", "B9", "C9", "D9"};
    for (int i = 0; i < 9; ++i) s.put(cells[i], num(i + 1.5));
    // Starts at 7 so the test can see that the reader overwrites theta with the sheet's 0.
    double theta = 7;
    VariantArray point;
    ASSERT_EQ(runAsEntry([&] { geo::readTipChamferData(theta, point); }), 0);
    EXPECT_EQ(theta, 0.0);
    // The point comes back as one row of three columns indexed from 1, holding the values of B8,
    // C8 and D8 (1.5, 2.5 and 3.5).
    ASSERT_EQ(point.rows(), 1);
    ASSERT_EQ(point.columns(), 3);
    EXPECT_EQ(point.lower1(), 1);
    EXPECT_EQ(point(1, 1), Variant(1.5));
    EXPECT_EQ(point(1, 2), Variant(2.5));
    EXPECT_EQ(point(1, 3), Variant(3.5));
}

// ---- axis modes and sides ------------------------------------------------------------------------

// A table in a mode without C (or Y) from its second row on whose first row with a C (or Y) is
// refused once, by its point and coordinate and those of the second row, and the run stops:
// no further box for the rows after it, no second table classified.
std::string axisModeBox(const std::string& cause) {
    // The cause line sits between the fixed first line and kReview, and kStop ends the box.
    return "NC制御軸の設定か加工座標に問題があります。\r\n" + cause + "\r\n" + kReview + "\r\n" + kStop;
}

// The mode comes from row 2. C and Y both non-zero give CXY, C non-zero with Y zero gives CX, and
// C zero gives XY. Every other row, including row 1, is then checked against that mode. The first
// breaking value refuses the table.
TEST_F(ProcessGeometry, TheAxisModeComesFromTheSecondRowAndTheFirstBreakingRowIsRefusedOnce) {
    struct Case {
        const char* name;
        Points points;
        TableAxisMode mode;
        std::string box;  // empty: classified without a box
    };
    const Case cases[] = {
        {"CXY", {{1, 1, 20, 0}, {2, 1, 20, 0}, {0, 0, 20, 0}}, TableAxisMode::CXY, ""},
        {"CX", {{1, 0, 20, 0}, {2, 0.000009, 20, 0}, {3, -0.00000999, 20, 0}}, TableAxisMode::CX, ""},
        {"XY", {{0, 1, 20, 0}, {-0.000009, 2, 20, 0}}, TableAxisMode::XY, ""},
        // C changes from 0 to non-zero in three rows: the first of them alone
        {"XY broken",
         {{0, 1, 20, 0}, {0.000005, 1, 20, 0}, {0, 1, 20, 0}, {0.00001, 1, 20, 0}, {0.3, 1, 20, 0}, {-0.3, 1, 20, 0}},
         TableAxisMode::XY,
         axisModeBox(
             "座標データは、2点目のCが0のためC軸を使わない座標となりますが、4点目のC「0.00001」が0ではありません。")},
        // both below the threshold on row 2: the C of row 1 is refused before any Y is looked at
        {"CX and XY",
         {{0.5, 0.5, 20, 0}, {0, 0, 20, 0}, {0.2, 0, 20, 0}},
         TableAxisMode::CX,
         axisModeBox(
             "座標データは、2点目のCが0のためC軸を使わない座標となりますが、1点目のC「0.5」が0ではありません。")},
        {"CX broken",
         {{1, 0, 20, 0}, {2, 0, 20, 0}, {3, -0.00001, 20, 0}},
         TableAxisMode::CX,
         axisModeBox(
             "座標データは、2点目のYが0のためY軸を使わない座標となりますが、3点目のY「-0.00001」が0ではありません。")},
    };
    // Each case clears the boxes and abortFlag, because one case's refusal would otherwise fail
    // the next one's expectations.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->dialogs.shown.clear();
        g().abortFlag = 0;
        std::optional<TableAxisMode> mode;
        // `mode` is assigned only if detectAxisMode returns. The refusal stops the run inside the
        // lambda, so nullopt is how the test sees that a box ended the call.
        ASSERT_EQ(runAsEntry([&] { mode = geo::detectAxisMode(table(c.points)); }), 0);
        if (c.box.empty()) {
            EXPECT_EQ(mode, c.mode);
            EXPECT_TRUE(prompts().empty());
        } else {
            // In the cases, |value| < 0.00001 counts as zero. C = 0.000009 and Y = -0.00000999
            // count as 0, but 0.00001 and -0.00001 do not. So the "XY broken" case refuses point 4
            // and never reaches 0.3 or -0.3.
            EXPECT_EQ(mode, std::nullopt);  // the run stopped
            EXPECT_EQ(prompts(), std::vector<std::string>{c.box});
        }
    }
    // A single row has no row 2 to take the mode from. The read fails with a subscript error
    // instead of a box.
    EXPECT_EQ(runAsEntry([&] { geo::detectAxisMode(table({{1, 1, 1, 1}})); }), core::kErrSubscript);

    // A table read from its coordinate sheet names the cells of its block, the first table of a
    // join refused before the second is classified.
    host->dialogs.shown.clear();
    const Points rootXyBroken{{0, 1, 20, 0}, {0, 1, 20, 0}, {0.25, 1, 20, 0}};
    const Points rightXyBroken{{0, 1, 20, 0}, {0, 1, 20, 0}, {0.3, 1, 20, 0}};
    // A TableOrigin gives the step label and the layout block. The cause line can then name the
    // sheet cells: point 2 of the root block is F9 and point 3 is F10.
    const geo::TableOrigin root{"歯側面面取（軸方向アプローチ）", &layout::chamfer_z_coordinates::kRoot};
    const geo::TableOrigin right{"歯側面面取（軸方向アプローチ）", &layout::chamfer_z_coordinates::kRightFlank};
    // The root table breaks at C = 0.25 and is refused first. The right table, which would break
    // at 0.3, is never classified, so only one box is shown.
    ASSERT_EQ(runAsEntry([&] {
                  geo::joinTwoSidePaths(table(rootXyBroken), table(rightXyBroken), 6, JoinKind::Axial, root, right);
              }),
              0);
    EXPECT_EQ(prompts(),
              std::vector<std::string>{axisModeBox(
                  "「歯側面面取（軸方向アプローチ）」の座標データは、2点目（セルF9）のCが0のためC軸を使わない"
                  "座標となりますが、3点目（セルF10）のC「0.25」が0ではありません。")});
}

TEST_F(ProcessGeometry, SidesFollowCInTheCModesAndYInTheXYMode) {
    // The test checks side boundaries with values exactly at zero: C = 0 and Y = 0 on rows 1 and
    // 2.
    const VariantArray t = table({{0, -1, 20, 0}, {-0.1, 0, 20, 0}, {0.1, 1, 20, 0}});
    using layout::Side;
    // In both C modes a negative C gives Right and a zero or positive C gives Left. Here -0.1 is
    // Right, and 0 and 0.1 are Left.
    for (TableAxisMode mode : {TableAxisMode::CXY, TableAxisMode::CX}) {
        EXPECT_EQ(geo::sideOfPoint(t, 1, mode), Side::Left);  // C exactly 0
        EXPECT_EQ(geo::sideOfPoint(t, 2, mode), Side::Right);
        EXPECT_EQ(geo::sideOfPoint(t, 3, mode), Side::Left);
    }
    // In XY mode the sign of Y decides. Y = -1 is Left, while 0 and 1 are Right, so zero falls on
    // the other side than it does in the C modes.
    EXPECT_EQ(geo::sideOfPoint(t, 1, TableAxisMode::XY), Side::Left);
    EXPECT_EQ(geo::sideOfPoint(t, 2, TableAxisMode::XY), Side::Right);  // Y exactly 0
    EXPECT_EQ(geo::sideOfPoint(t, 3, TableAxisMode::XY), Side::Right);
}

// Two paths meet when the last row of the first and the first row of the second differ by at most
// 0.0001 in each of C, Y, X and Z. Anything further apart in a single column does not meet.
TEST_F(ProcessGeometry, PathsMeetWithinOneTenThousandthInEveryColumn) {
    const VariantArray first = table({{0, 0, 0, 0}, {1, 2, 30.2, -1}});
    struct Case {
        Point start;
        bool meets;
    };
    // X 30.20005 is 0.00005 apart and meets. X 30.20011 and C 1.00011 are just over 0.0001 apart
    // and do not meet. Y 1.9998 and Z -0.9998 are 0.0002 apart and fail too.
    const Case cases[] = {
        {{1, 2, 30.2, -1}, true},       {{1.0001, 2, 30.2, -1}, true},  // 0.0001 is not beyond
        {{1, 2, 30.20005, -1}, true},   {{1, 2, 30.20011, -1}, false},  {{1.00011, 2, 30.2, -1}, false},
        {{1, 1.9998, 30.2, -1}, false}, {{1, 2, 30.2, -0.9998}, false},
    };
    for (const Case& c : cases) {
        // The sum of the start's coordinates serves only as a label to tell the cases apart in a
        // failure message.
        SCOPED_TRACE(c.start.c + c.start.y + c.start.x + c.start.z);
        // The second row {9, 9, 9, 9} shows that only the first row of the second table is
        // compared.
        EXPECT_EQ(geo::pathsMeet(first, table({c.start, {9, 9, 9, 9}})), c.meets);
    }
    // the failure of the three-table join
    ASSERT_EQ(runAsEntry([&] {
                  // X 30.3 against 30.2 misses by 0.1. joinThreeSidePaths returns kFailure and
                  // raises the ends box. The EXPECT sits inside the lambda because the refusal
                  // stops what would follow it.
                  EXPECT_EQ(rowsOf(geo::joinThreeSidePaths(first, table({{1, 2, 30.3, -1}}))), kFailure);
              }),
              0);
    EXPECT_EQ(prompts(), (std::vector<std::string>{kEndsBox}));
    EXPECT_EQ(geoAbort(), -1);
}

// ---- path builders -------------------------------------------------------------------------------

TEST_F(ProcessGeometry, ASidePathIsTheStartRowAndThePoints) {
    // Three points all in CXY mode, with Y 0.5 on every row, so the left side needs no
    // classification.
    const Points left{{1, 0.5, 20, -1}, {2, 0.5, 21, -2}, {-3, 0.5, 22, -3}};
    VariantArray path;
    ASSERT_EQ(runAsEntry([&] { path = geo::buildSidePath(table(left), TableSide::Left); }), 0);
    // The path starts with a row at the first point with kNoZ and flag 0, an approach without
    // cutting. Every point then follows with its own Z and flag 1, which makes 3 points into 4
    // rows.
    EXPECT_EQ(rowsOf(path), (Rows{{1, 0.5, 20, kNoZ, 0, "L"},
                                  {1, 0.5, 20, -1, 1, "L"},
                                  {2, 0.5, 21, -2, 1, "L"},
                                  {-3, 0.5, 22, -3, 1, "L"}}));
    // These exact Variant comparisons check the stored types as well: Z is written as a long value
    // and the flags as integers, not as doubles.
    EXPECT_EQ(path(1, 4), Variant::longValue(kNoZ));
    EXPECT_EQ(path(1, 5), Variant::integer(0));
    EXPECT_EQ(path(2, 5), Variant::integer(1));
    // "R" on every row whatever the signs; the root takes the side of each point
    ASSERT_EQ(runAsEntry([&] { path = geo::buildSidePath(table(left), TableSide::Right); }), 0);
    for (const Row& r : rowsOf(path)) EXPECT_EQ(r.side, "R");
    // Row 2 has C = 0, so the root is read in XY mode. Y = -1 gives "L", and Y = 0.5 and Y = 0
    // give "R", as sideOfPoint defines.
    const Points root{{0, -1, 17, -1}, {0, 0.5, 17, -2}, {0, 0, 17, -3}};  // mode XY
    ASSERT_EQ(runAsEntry([&] { path = geo::buildSidePath(table(root), TableSide::Root); }), 0);
    EXPECT_EQ(
        rowsOf(path),
        (Rows{{0, -1, 17, kNoZ, 0, "L"}, {0, -1, 17, -1, 1, "L"}, {0, 0.5, 17, -2, 1, "R"}, {0, 0, 17, -3, 1, "R"}}));
    EXPECT_TRUE(prompts().empty());
}

TEST_F(ProcessGeometry, AOneRowTableIsRefusedBeforeItsModeIsRead) {
    VariantArray path;
    ASSERT_EQ(runAsEntry([&] { path = geo::buildSidePath(table({{1, 1, 20, -1}}), TableSide::Left); }), 0);
    EXPECT_EQ(rowsOf(path), kFailure);
    ASSERT_EQ(runAsEntry([&] {
                  path = geo::joinTwoSidePaths(table({{1, 1, 20, -1}}), table({{1, 1, 20, -1}}), 5, JoinKind::Axial);
              }),
              0);
    EXPECT_EQ(rowsOf(path), kFailure);
    // abortFlag is not reset between the two calls, and still both calls refuse and show their
    // box.
    EXPECT_EQ(prompts(), (std::vector<std::string>{kNoDataBox, kNoDataBox}));  // one box per refused join
    EXPECT_EQ(geoAbort(), -1);
}

// Each case joins a first and a second table under a step code and a JoinKind and compares every
// row. The tables meet or not by the 0.0001 rule of pathsMeet.
TEST_F(ProcessGeometry, TheJoinsOfTwoTablesTable) {
    const Points leftCxy{{1, 0.5, 20, -1}, {2, 0.5, 21, -2}, {3, 0.5, 22, -3}};
    // rightCxy starts at C -1 and Z -1, far from the left end (3, 0.5, 22, -3), so the axial join
    // must move between them.
    const Points rightCxy{{-1, -0.5, 20, -1}, {-2, -0.5, 21, -2}};
    const Points leftCx{{1, 0, 20, -1}, {2, 0, 21, -2}, {3, 0, 22, -3}};
    const Points rightCx{{3, 0, 22, -3}, {-2, 0, 21, -2}};
    const Points rightMeets{{3, 0.5, 22, -3}, {-2, -0.5, 21, -2}};
    const Points rightApart{{3, 0.5, 22, -3.0002}, {-2, -0.5, 21, -2}};
    const Points rightClose{{3, 0.5, 22, -3.00005}, {-2, -0.5, 21, -2}};
    const Points root{{3, 0.5, 22, -3}, {1, 0.3, 17, -4}, {-1, 0.3, 17, -4}, {-2, 0.5, 18, -5}};
    struct Case {
        const char* name;
        Points first, second;
        int16_t code;
        JoinKind join;
        Rows rows;
    };
    // The axial CXY join adds a row at the left end with kNoZ and flag 0. Then comes the right
    // start with kNoZ and flag 0, side "R", and then the right table's usual path.
    const Case cases[] = {
        {"code 5, axial, CXY: three connecting rows",
         leftCxy,
         rightCxy,
         5,
         JoinKind::Axial,
         {{1, 0.5, 20, kNoZ, 0, "L"},
          {1, 0.5, 20, -1, 1, "L"},
          {2, 0.5, 21, -2, 1, "L"},
          {3, 0.5, 22, -3, 1, "L"},
          {3, 0.5, 22, kNoZ, 0, "L"},
          {-1, -0.5, 20, kNoZ, 0, "R"},
          {-1, -0.5, 20, -1, 1, "R"},
          {-2, -0.5, 21, -2, 1, "R"}}},
        {"code 5, axial, CX: the tables meet",
         leftCx,
         rightCx,
         5,
         JoinKind::Axial,
         {{1, 0, 20, kNoZ, 0, "L"},
          {1, 0, 20, -1, 1, "L"},
          {2, 0, 21, -2, 1, "L"},
          {3, 0, 22, -3, 1, "L"},
          {-2, 0, 21, -2, 1, "R"}}},
        {"code 5, ball, meeting: one connecting row",
         leftCxy,
         rightMeets,
         5,
         JoinKind::Ball,
         {{1, 0.5, 20, kNoZ, 0, "L"},
          {1, 0.5, 20, -1, 1, "L"},
          {2, 0.5, 21, -2, 1, "L"},
          {3, 0.5, 22, -3, 1, "L"},
          {3, 0.5, 22, -3, 1, "R"},
          {-2, -0.5, 21, -2, 1, "R"}}},
        {"code 5, ball, 0.00005 apart: one connecting row",
         leftCxy,
         rightClose,
         5,
         JoinKind::Ball,
         {{1, 0.5, 20, kNoZ, 0, "L"},
          {1, 0.5, 20, -1, 1, "L"},
          {2, 0.5, 21, -2, 1, "L"},
          {3, 0.5, 22, -3, 1, "L"},
          {3, 0.5, 22, -3.00005, 1, "R"},
          {-2, -0.5, 21, -2, 1, "R"}}},
        {"code 5, ball, 0.0002 apart: three connecting rows",
         leftCxy,
         rightApart,
         5,
         JoinKind::Ball,
         {{1, 0.5, 20, kNoZ, 0, "L"},
          {1, 0.5, 20, -1, 1, "L"},
          {2, 0.5, 21, -2, 1, "L"},
          {3, 0.5, 22, -3, 1, "L"},
          {3, 0.5, 22, kNoZ, 0, "L"},
          {3, 0.5, 22, kNoZ, 0, "R"},
          {3, 0.5, 22, -3.0002, 1, "R"},
          {-2, -0.5, 21, -2, 1, "R"}}},
        {"code 4: root row 1 is left out, sides from C",
         leftCxy,
         root,
         4,
         JoinKind::Axial,
         {{1, 0.5, 20, kNoZ, 0, "L"},
          {1, 0.5, 20, -1, 1, "L"},
          {2, 0.5, 21, -2, 1, "L"},
          {3, 0.5, 22, -3, 1, "L"},
          {1, 0.3, 17, -4, 1, "L"},
          {-1, 0.3, 17, -4, 1, "R"},
          {-2, 0.5, 18, -5, 1, "R"}}},
    };
    // abortFlag and the boxes are reset for each case, and a successful join must leave both
    // untouched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->dialogs.shown.clear();
        g().abortFlag = 0;
        VariantArray path;
        ASSERT_EQ(runAsEntry([&] { path = geo::joinTwoSidePaths(table(c.first), table(c.second), c.code, c.join); }),
                  0);
        EXPECT_EQ(rowsOf(path), c.rows);
        EXPECT_TRUE(prompts().empty());
        EXPECT_EQ(geoAbort(), 0);
    }
}

TEST_F(ProcessGeometry, RefusedJoinsGiveTheFailureTableAndOneMessage) {
    const Points leftCxy{{1, 0.5, 20, -1}, {2, 0.5, 21, -2}, {3, 0.5, 22, -3}};
    const Points rightCx{{3, 0, 22, -3}, {-2, 0, 21, -2}};
    // The root start is 0.00011 from the left end (3, 0.5, 22, -3) in Z, just over the 0.0001
    // tolerance.
    const Points rootApart{{3, 0.5, 22, -3.00011}, {-2, 0.5, 21, -2}};
    struct Case {
        const char* name;
        Points first, second;
        int16_t code;
        std::vector<std::string> boxes;
    };
    // Codes 4 and 6 both take leftCxy as their first table here, and both are refused with the
    // plain ends box, which names no cells.
    const Case cases[] = {
        {"modes differ", leftCxy, rightCx, 5, {kAxisSettingBox}},
        {"code 4 does not meet", leftCxy, rootApart, 4, {kEndsBox}},
        {"code 6 does not meet", leftCxy, rootApart, 6, {kEndsBox}},
    };
    // Every refusal gives kFailure, exactly one box and abortFlag -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->dialogs.shown.clear();
        g().abortFlag = 0;
        VariantArray path;
        ASSERT_EQ(
            runAsEntry([&] { path = geo::joinTwoSidePaths(table(c.first), table(c.second), c.code, JoinKind::Axial); }),
            0);
        EXPECT_EQ(rowsOf(path), kFailure);
        EXPECT_EQ(prompts(), c.boxes);
        EXPECT_EQ(geoAbort(), -1);
    }
}

// ---- the cells named when two tables do not join -------------------------------------------------

// The lines of a join's refusal with the line that names the cells before the stop line.
std::string withCells(const char* cause, const std::string& cells) {
    // The same layout as tiltBoxNaming(), but with the cause passed in. The second line is always
    // kReview.
    return std::string(cause) + "\r\n" + kReview + "\r\n" + cells + "\r\n" + kStop;
}
constexpr const char* kModesDiffer = "同一工程で加工を行うのにNC制御軸の設定が異なります。";
constexpr const char* kEndsDiffer = "同一工程で加工を行うのに始点と終点の座標が異なります。";
// The three mode words that a cell line offers as choices when two mode cells differ.
const std::string kAxisWords = "「C-X」「C-Y-(X)」「X-Y」のいずれか";

// These tests run the whole collection against wsChamferZ and wsChamferB, the input sheets. A
// refusal can then name the cells of the input that differ, not just the coordinates.
class JoinCells : public ProcessGeometry {
protected:
    // The axial sheet as the demo leaves it: every start value of a flank copied to the root's
    // cells, one tilt, one axis mode and one cutter in the three columns; the
    // ball sheet with one axis mode in its two columns.
    void putMeetingCells() {
        // Columns C, D and E all get row 16 = 0, row 17 = "C-Y-(X)" and rows 32 to 35 = 0.5, 0, 30
        // and 10. Each test then changes a single cell so that exactly one pair differs.
        auto& z = sheet("wsChamferZ");
        for (const char* column : {"C", "D", "E"}) {
            const std::string c = column;
            z.put(c + "16", num(0));
            z.put(c + "17", text("C-Y-(X)"));
            const std::pair<const char*, double> cutter[] = {{"32", 0.5}, {"33", 0}, {"34", 30}, {"35", 10}};
            for (const auto& [row, value] : cutter) z.put(c + row, num(value));
        }
        // In C and E, rows 21 to 23 and rows 26 to 28 hold the same three values. The refusals
        // compare C21 with C26 and E26 with E21 as pairs.
        for (const char* column : {"C", "E"}) {
            const std::string c = column;
            const std::pair<const char*, double> start[] = {{"21", 0.2}, {"22", 1}, {"23", 38.5},
                                                            {"26", 0.2}, {"27", 1}, {"28", 38.5}};
            for (const auto& [row, value] : start) z.put(c + row, num(value));
        }
        auto& b = sheet("wsChamferB");
        // The ball sheet has mode cells only in C17 and D17, the two tables of its code 5.
        for (const char* cell : {"C17", "D17"}) b.put(cell, text("C-Y-(X)"));
    }
    // Runs the step's collection; the boxes it shows. A refused join gives the failure table; code 7's
    // first join (left and root) refused leaves the earlier path as it was (`keepsEarlier`).
    std::vector<std::string> collect(K kind, int16_t code, bool keepsEarlier = false) {
        // Seeds processPath with a row of 7.0. A refusal that leaves the earlier path in place can
        // then be told apart from one that writes kFailure.
        host->dialogs.shown.clear();
        VariantArray earlier(1, 1, 1, 6);
        for (int32_t c = 1; c <= 6; ++c) earlier(1, c) = Variant(7.0);
        g().processPath = earlier;
        VariantArray path;
        wb::Dictionary dict;
        int16_t writerAbort = 0;
        const auto list = listOf({{kind, code}});
        EXPECT_EQ(runAsEntry([&] { geo::collectProcessGeometry(1, list, path, dict, writerAbort); }), 0);
        // Every collection run through this helper is refused, so the writer's abort flag must
        // come back -1.
        EXPECT_EQ(writerAbort, -1);
        EXPECT_EQ(rowsOf(path), keepsEarlier ? rowsOf(earlier) : kFailure);
        return prompts();
    }
};

// Two points in "C-Y-(X)" (C and Y not 0) and two in "C-X" (Y 0), the first of each at one point.
const Points kCyxTable{{1, 0.5, 20, -1}, {3, 0.5, 22, -3}};
const Points kCxTable{{3, 0, 22, -3}, {1, 0, 17, -4}};

TEST_F(JoinCells, TablesInTwoAxisModesNameTheAxisModeCellsOfThePairAndTheWordsToChoose) {
    struct Case {
        const char* name;
        K kind;
        int16_t code;
        const char* cell;
        const char* mode;
        std::string pair;  // the sheet and the pair with its values
        const char* named;
    };
    // The named pair is the two mode cells of the joined tables, with their sheet values. In "left
    // and right", C17 holds "X-Y" while the tables read as CXY and CX, and the message still
    // quotes the cells as they stand.
    const Case cases[] = {
        {"left and root", K::AxialApproach, 4, "D17", "C-X", kAxialLabel + "のセルC17「C-Y-(X)」とD17「C-X」",
         "C17とD17"},
        {"left and right", K::AxialApproach, 5, "C17", "X-Y", kAxialLabel + "のセルC17「X-Y」とE17「C-Y-(X)」",
         "C17とE17"},
        {"root and right", K::AxialApproach, 6, "E17", "C-X", kAxialLabel + "のセルD17「C-Y-(X)」とE17「C-X」",
         "D17とE17"},
        {"all three: left and root", K::AxialApproach, 7, "C17", "C-X",
         kAxialLabel + "のセルC17「C-X」とD17「C-Y-(X)」", "C17とD17"},
        {"ball's left and right", K::BallDeburring, 5, "D17", "C-X", kBallLabel + "のセルC17「C-Y-(X)」とD17「C-X」",
         "C17とD17"},
        // one word in both cells, the tables read in two modes (a second point on an axis)
        {"one word", K::AxialApproach, 4, "D17", "C-Y-(X)", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putMeetingCells();
        const bool isBall = c.kind == K::BallDeburring;
        // Changing one mode cell makes it differ from its partner. In the "one word" case, D17 is
        // set to the word it already holds.
        sheet(isBall ? "wsChamferB" : "wsChamferZ").put(c.cell, text(c.mode));
        // the code's first table in "C-Y-(X)", its second in "C-X"
        const char* coordinates = isBall ? "wsChamferBCoordinates" : "wsChamferZCoordinates";
        // Code 6's first table is the root, at column 6. Ball code 5 and codes 4 and 7 put their
        // second table at column 6, and the rest at column 10.
        putBlock(coordinates, c.code == 6 ? 6 : 2, 60.0, kCyxTable);
        putBlock(coordinates, isBall || c.code == 4 || c.code == 7 ? 6 : 10, 60.0, kCxTable);
        // Code 7 also needs a right table. Its first join, left with root, is the one refused, so
        // the right table's content is never used.
        if (c.code == 7) putBlock(coordinates, 10, 60.0, kCxTable);
        const std::string line =
            c.pair.empty()
                ? kAxialLabel +
                      "のセルC17「C-Y-(X)」、D17「C-Y-(X)」は同じですが、座標データの2点目のCかYが0のため、NC制御軸の"
                      "異なる座標として読まれます。セルC17、D17を「C-X」か「X-Y」にしてください。"
                : c.pair + "が異なります。セル" + c.named + "を同じ" + kAxisWords + "にしてください。";
        // Only code 7 keeps the earlier path, because its first join is refused before any path is
        // assigned.
        EXPECT_EQ(collect(c.kind, c.code, c.code == 7), (std::vector<std::string>{withCells(kModesDiffer, line)}));
    }
}

TEST_F(JoinCells, EndsThatDoNotMeetNameEachPairOfCellsThatDiffer) {
    // The refused join: the left flank's end against the root's start, or the root's end against the
    // right flank's start; the other join of the step meets.
    enum Join { LeftRoot, RootRight };
    struct Case {
        int16_t code;
        Join join;
        const char* cell;
        host::CellValue value;
        const char* pair;   // the pair with its values
        const char* named;  // the pair's addresses
    };
    // The values in rows 21 to 23 and 26 to 28 pair by position: C21 with C26, C22 with C27, C23
    // with C28. The left/root pairs put column C first, and the root/right pairs put E's rows 26
    // to 28 first. Rows 16, 17 and 32 to 35 pair across columns, C with D or D with E.
    const Case cases[] = {
        {4, LeftRoot, "C21", num(0.3), "C21「0.3」とC26「0.2」", "C21とC26"},
        {4, LeftRoot, "C22", num(0.5), "C22「0.5」とC27「1」", "C22とC27"},
        {4, LeftRoot, "C28", num(39), "C23「38.5」とC28「39」", "C23とC28"},
        {4, LeftRoot, "D16", num(5), "C16「0」とD16「5」", "C16とD16"},
        {4, LeftRoot, "C17", text("X-Y"), "C17「X-Y」とD17「C-Y-(X)」", "C17とD17"},
        {4, LeftRoot, "C32", num(0.4), "C32「0.4」とD32「0.5」", "C32とD32"},
        {4, LeftRoot, "C33", num(1.2), "C33「1.2」とD33「0」", "C33とD33"},
        {4, LeftRoot, "D34", num(20), "C34「30」とD34「20」", "C34とD34"},
        {4, LeftRoot, "C35", num(12), "C35「12」とD35「10」", "C35とD35"},
        {6, RootRight, "E26", num(0.1), "E26「0.1」とE21「0.2」", "E26とE21"},
        {6, RootRight, "E22", num(0.5), "E27「1」とE22「0.5」", "E27とE22"},
        {6, RootRight, "E23", num(39), "E28「38.5」とE23「39」", "E28とE23"},
        {6, RootRight, "E33", num(1.2), "D33「0」とE33「1.2」", "D33とE33"},
        {6, RootRight, "D35", num(8), "D35「8」とE35「10」", "D35とE35"},
        {7, LeftRoot, "C33", num(1.2), "C33「1.2」とD33「0」", "C33とD33"},
        {7, RootRight, "E33", num(1.2), "D33「0」とE33「1.2」", "D33とE33"},
        {7, RootRight, "E17", text("X-Y"), "D17「C-Y-(X)」とE17「X-Y」", "D17とE17"},
    };
    // putMeetingCells runs again for each case, so each case changes exactly one cell.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.cell);
        putMeetingCells();
        sheet("wsChamferZ").put(c.cell, c.value);
        // one mode in every table; the refused join's end and start 0.5 apart in Z
        putBlock("wsChamferZCoordinates", 2, 60.0, {{1, 0.5, 20, -1}, {3, 0.5, 22, -3}});
        // For LeftRoot the root's start Z is -3.5 against the left end's -3, which is 0.5 apart.
        // The right start -5 meets the root end -5, so only the left/root join fails.
        putBlock("wsChamferZCoordinates", 6, 60.0,
                 {{3, 0.5, 22, c.join == LeftRoot ? -3.5 : -3}, {1, 0.3, 17, -4}, {-2, 0.5, 18, -5}});
        // For RootRight the right start Z of -5.5 misses the root end's -5 by 0.5, while the
        // left/root join meets.
        putBlock("wsChamferZCoordinates", 10, 60.0, {{-2, 0.5, 18, c.join == RootRight ? -5.5 : -5}, {-4, -1, 23, -6}});
        const std::string line =
            kAxialLabel + "のセル" + c.pair + "が異なります。セル" + c.named + "を同じ値にしてください。";
        // Code 7's refused right join replaces the path with kFailure. Only a refused left/root
        // join keeps the earlier path.
        EXPECT_EQ(collect(K::AxialApproach, c.code, c.code == 7 && c.join == LeftRoot),
                  (std::vector<std::string>{withCells(kEndsDiffer, line)}));
    }
}

// When several pairs differ, they are all named, joined with "、", and the fix asks for each pair
// in turn. When none differs, every cell that sets the two points is listed.
TEST_F(JoinCells, EndsThatDoNotMeetNameEveryPairThatDiffersOrEveryCellThatSetsThem) {
    const Points left{{1, 0.5, 20, -1}, {3, 0.5, 22, -3}};
    const Points root{{3, 0.5, 22, -3.5}, {1, 0.3, 17, -4}};
    putBlock("wsChamferZCoordinates", 2, 60.0, left);
    putBlock("wsChamferZCoordinates", 6, 60.0, root);
    putMeetingCells();
    auto& z = sheet("wsChamferZ");
    // C22 against C27 and C33 against D33 now differ. The order in the line puts the start values
    // first, then the cutter rows.
    z.put("C22", num(0.5));
    z.put("D33", num(1.2));
    EXPECT_EQ(
        collect(K::AxialApproach, 4),
        (std::vector<std::string>{withCells(
            kEndsDiffer, kAxialLabel + "のセルC22「0.5」とC27「1」、C33「0」とD33「1.2」が異なります。セルC22とC27、"
                                       "C33とD33をそれぞれ同じ値にしてください。")}));
    // a number and its text are one value; with no pair apart, every cell that sets the two points
    putMeetingCells();
    // Text "0" in D33 compares equal to the number 0 in C33, so no pair is apart. The line lists
    // all eighteen cells: the left end's C rows, then the root start's C rows 26 to 28, then
    // column D.
    z.put("D33", text("0"));
    EXPECT_EQ(
        collect(K::AxialApproach, 4),
        (std::vector<std::string>{withCells(
            kEndsDiffer,
            kAxialLabel +
                "のセルC21「0.2」、C22「1」、C23「38.5」、C16「0」、C17「C-Y-(X)」、C32「0.5」、C33「0」、C34「30」、"
                "C35「10」、C26「0.2」、C27「1」、C28「38.5」、D16「0」、D17「C-Y-(X)」、D32「0."
                "5」、D33「0」、D34「30」"
                "、D35「10」が終点と始点を決めていますが、計算された終点と始点の座標が一致しません。セルC21、C22、"
                "C23、C16、C17、C32、C33、C34、C35、C26、C27、C28、D16、D17、D32、D33、D34、D35を見直してください"
                "。")}));
}

// In "C-X" both flanks are joined without a move, so the left's last point must equal the right's
// first. Here C is 3 against -3, which cannot meet.
TEST_F(JoinCells, LeftAndRightFlanksJoinedWithoutMovesNameTheirAxisModeCells) {
    // "C-X": the right table's first point would have to be the left table's last
    putMeetingCells();
    for (const char* cell : {"C17", "E17"}) sheet("wsChamferZ").put(cell, text("C-X"));
    // Row 2 has Y 0 in both blocks, so both tables read as CX and agree with the mode cells.
    putBlock("wsChamferZCoordinates", 2, 60.0, {{1, 0, 20, -1}, {3, 0, 22, -3}});
    putBlock("wsChamferZCoordinates", 10, 60.0, {{-3, 0, 22, -3}, {-1, 0, 20, -1}});
    EXPECT_EQ(collect(K::AxialApproach, 5),
              (std::vector<std::string>{withCells(
                  kEndsDiffer,
                  kAxialLabel +
                      "のセルC17「C-X」、E17「C-X」では、左歯面の終点と右歯面の始点を移動なしでつなぐため、"
                      "二つの座標が一致しなければなりません。セルC17、E17を「C-Y-(X)」か「X-Y」にしてください。")}));
}

// The tilt check compares the tool angles of the coordinate blocks (row 5), not the input cells.
// The cells are consulted only to name the pair.
TEST_F(JoinCells, TablesOfTwoToolTiltsNameTheTiltCellsOfThePair) {
    // Each pair of one step: the second table of the pair computed with another tilt than the first,
    // its cell holding that tilt. The refusal comes before any join, so the earlier path stays.
    struct Case {
        const char* name;
        K kind;
        int16_t code;
        int64_t column;  // the block of the table whose tilt differs
        const char* cell;
        std::string pair;   // the sheet and the pair with its values
        const char* named;  // the pair's addresses
    };
    const Case cases[] = {
        {"left and root", K::AxialApproach, 4, 6, "D16", kAxialLabel + "のセルC16「0」とD16「5」", "C16とD16"},
        {"left and right", K::AxialApproach, 5, 10, "E16", kAxialLabel + "のセルC16「0」とE16「5」", "C16とE16"},
        {"root and right", K::AxialApproach, 6, 10, "E16", kAxialLabel + "のセルD16「0」とE16「5」", "D16とE16"},
        {"all three: left and root", K::AxialApproach, 7, 6, "D16", kAxialLabel + "のセルC16「0」とD16「5」",
         "C16とD16"},
        // the left and the root at one tilt, the right at another: the root's cell with the right's
        {"all three: root and right", K::AxialApproach, 7, 10, "E16", kAxialLabel + "のセルD16「0」とE16「5」",
         "D16とE16"},
        {"ball's left and right", K::BallDeburring, 5, 6, "D16", kBallLabel + "のセルC16「0」とD16「5」", "C16とD16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putMeetingCells();
        const bool isBall = c.kind == K::BallDeburring;
        auto& input = sheet(isBall ? "wsChamferB" : "wsChamferZ");
        // C16 and D16 hold 0, and E16 keeps 0 from putMeetingCells. Then the one case cell is set
        // to 5, matching the block whose angle is 5.
        for (const char* cell : {"C16", "D16"}) input.put(cell, num(0));
        input.put(c.cell, num(5));
        const char* coordinates = isBall ? "wsChamferBCoordinates" : "wsChamferZCoordinates";
        // the left table's end the root's start, so that code 7 joins them before it reads the right tilt
        const std::pair<int64_t, Points> blocks[] = {{2, {{1, 0.5, 20, -1}, {3, 0.5, 22, -3}}},
                                                     {6, {{3, 0.5, 22, -3}, {1, 0.3, 17, -4}}},
                                                     {10, {{1, 0.3, 17, -4}, {-4, -1, 23, -6}}}};
        // Left ends where root starts and root ends where right starts. Code 7 therefore meets on
        // its first join and reaches the right table's tilt.
        for (const auto& [column, points] : blocks)
            putBlock(coordinates, column, column == c.column ? 5.0 : 0.0, points);
        // Every case keeps the earlier path, including code 7's right-tilt case. That shows the
        // path is not assigned before the tilt refusal.
        EXPECT_EQ(collect(c.kind, c.code, true),
                  (std::vector<std::string>{
                      tiltBoxNaming(c.pair + "が異なります。セル" + c.named + "を同じ値にしてください。")}));
    }
    // the cells holding one tilt (a number and its text are one value) while the tables differ: no
    // cell sets them apart, and the box is the cause alone
    putMeetingCells();
    // Text "0" equals C16's number 0, yet the blocks carry angles 0 and 5. No cell sets the two
    // apart, so the box is kTiltBox alone.
    sheet("wsChamferZ").put("D16", text("0"));
    putBlock("wsChamferZCoordinates", 2, 0.0, kCyxTable);
    putBlock("wsChamferZCoordinates", 6, 5.0, kCyxTable);
    EXPECT_EQ(collect(K::AxialApproach, 4, true), (std::vector<std::string>{kTiltBox}));
}

TEST_F(ProcessGeometry, SmallerOfZMaxAndTheToolTilt) {
    EXPECT_EQ(geo::smallerOf(2, 1), 1);
    EXPECT_EQ(geo::smallerOf(1, 2), 1);
    // Rows 1, 2, 3 and 4 hold Z -999999, -2, -0.5 and -1. Only Z and the side in column 6 matter
    // to findSideZMax.
    const VariantArray path = table({{0, 0, 0, -999999}, {0, 0, 0, -2}, {0, 0, 0, -0.5}, {0, 0, 0, -1}});
    double zl = -999999, zr = -999999;
    VariantArray sided(1, 4, 1, 6);
    for (int32_t r = 1; r <= 4; ++r) {
        for (int32_t c = 1; c <= 4; ++c) sided(r, c) = path(r, c);
        sided(r, 6) = Variant("L");
    }
    // The largest Z over rows whose side is exactly "L", here -0.5 from row 3. zr keeps its
    // starting -999999 because no row is "R".
    geo::findSideZMax(zl, zr, sided);
    EXPECT_EQ(zl, -0.5);
    EXPECT_EQ(zr, -999999);  // no "R" row
    sided(4, 6) = Variant("R");
    // "LR" matches neither side, so row 3 is skipped. The L rows 1 and 2 give max(-999999, -2) =
    // -2, and the single R row gives -1.
    sided(3, 6) = Variant("LR");
    zl = zr = -999999;
    geo::findSideZMax(zl, zr, sided);
    EXPECT_EQ(zl, -2);
    EXPECT_EQ(zr, -1);

    double a = 0;
    // Equal tilts return that tilt without a box.
    ASSERT_EQ(runAsEntry([&] { a = geo::checkSameToolTilt(45, 45); }), 0);
    EXPECT_EQ(a, 45);
    EXPECT_TRUE(prompts().empty());
    // A difference of 0.0000001 is still refused. The first tilt, 45, is returned all the same, so
    // callers must check abortFlag rather than the result.
    ASSERT_EQ(runAsEntry([&] { a = geo::checkSameToolTilt(45, 45.0000001); }), 0);
    EXPECT_EQ(a, 45);
    EXPECT_EQ(prompts(), (std::vector<std::string>{kTiltBox}));
    EXPECT_EQ(geoAbort(), -1);
}

// ---- the step's path and its values --------------------------------------------------------------

TEST_F(ProcessGeometry, CodeSevenJoinsLeftRootAndRightWithTheirValues) {
    // Left row 2 has Z -0.2, the largest left Z. It becomes zMaxL.
    putBlock("wsChamferZCoordinates", 2, 60.0, {{1, 0.5, 20, -1}, {2, 0.5, 21, -0.2}, {3, 0.5, 22, -3}});
    putBlock("wsChamferZCoordinates", 6, 60.0,
             {{3, 0.5, 22, -3}, {1, 0.3, 17, -4}, {-1, 0.3, 17, -4}, {-2, 0.5, 18, -5}});
    // the right table in another mode passes: it is not classified
    putBlock("wsChamferZCoordinates", 10, 60.0, {{-2, 0.5, 18, -5}, {-3, 0, 19.5, -0.7}, {-4, 0, 20, -6}});
    const auto list = listOf({{K::AxialApproach, 7}});
    VariantArray path;
    wb::Dictionary dict;
    int16_t writerAbort = 5;
    // The left path runs first. The root follows from its row 2, because its row 1 meets the left
    // end, with sides from C: 1 gives "L" and -1 and -2 give "R". The right table follows from its
    // row 2, all "R".
    ASSERT_EQ(runAsEntry([&] { geo::collectProcessGeometry(1, list, path, dict, writerAbort); }), 0);
    EXPECT_EQ(rowsOf(path), (Rows{{1, 0.5, 20, kNoZ, 0, "L"},
                                  {1, 0.5, 20, -1, 1, "L"},
                                  {2, 0.5, 21, -0.2, 1, "L"},
                                  {3, 0.5, 22, -3, 1, "L"},
                                  {1, 0.3, 17, -4, 1, "L"},
                                  {-1, 0.3, 17, -4, 1, "R"},
                                  {-2, 0.5, 18, -5, 1, "R"},
                                  {-3, 0, 19.5, -0.7, 1, "R"},
                                  {-4, 0, 20, -6, 1, "R"}}));
    // writerAbort is only written on a refusal, so its starting 5 survives.
    EXPECT_EQ(writerAbort, 5);  // left alone without a refusal
    // The dictionary is rebuilt with these four keys in this order.
    EXPECT_EQ(dict.keys(), (std::vector<std::string>{"theta", "minR", "zMaxL", "zMaxR"}));
    // theta is the left table's 60.
    EXPECT_EQ(dict.item("theta"), Variant(60.0));
    // minR is the smallest radius over all three tables: the root's sqrt(17² + 0.3²) ≈ 17.0026.
    // That is below the left's sqrt(400.25) and the right's sqrt(324.25).
    EXPECT_REL(core::toDouble(dict.item("minR")), std::sqrt(17.0 * 17.0 + 0.3 * 0.3));
    // zMaxL is the largest Z on "L" rows, -0.2. zMaxR is the largest Z on "R" rows: -0.7 beats -4,
    // -5 and -6.
    EXPECT_EQ(dict.item("zMaxL"), Variant(-0.2));
    EXPECT_EQ(dict.item("zMaxR"), Variant(-0.7));
    EXPECT_TRUE(prompts().empty());
}

// Code 7 joins left and root first, then refuses the right tilt of 61 against 60. The dictionary
// is still rebuilt, but the path stays the earlier one.
TEST_F(ProcessGeometry, CodeSevenBuildsTheLeftAndRootJoinBeforeTheRightTiltIsRefused) {
    putBlock("wsChamferZCoordinates", 2, 60.0, {{1, 0.5, 20, -1}, {3, 0.5, 22, -3}});
    putBlock("wsChamferZCoordinates", 6, 60.0, {{3, 0.5, 22, -3}, {1, 0.3, 17, -4}});
    putBlock("wsChamferZCoordinates", 10, 61.0, {{1, 0.3, 17, -4}, {-4, 0, 20, -6}});
    // the tilt cells as the tables were computed: the root's and the right flank's are named
    auto& z = sheet("wsChamferZ");
    z.put("C16", num(60));
    z.put("D16", num(60));
    z.put("E16", num(61));
    // The earlier path, used to check that the refusal leaves path equal to processPath rather
    // than to the half-built join.
    g().processPath = table({{7, 7, 7, 7}});
    const auto list = listOf({{K::AxialApproach, 7}});
    VariantArray path;
    wb::Dictionary dict;
    // An older key that the collection must drop: afterwards only the four keys remain.
    dict.add("old", Variant(1.0));
    int16_t writerAbort = 0;
    ASSERT_EQ(runAsEntry([&] { geo::collectProcessGeometry(1, list, path, dict, writerAbort); }), 0);
    // The named pair is D16 and E16, the root's and the right's cells. That agrees with the order
    // of the joins: left/root succeeded first.
    EXPECT_EQ(prompts(),
              (std::vector<std::string>{tiltBoxNaming(
                  kAxialLabel + "のセルD16「60」とE16「61」が異なります。セルD16とE16を同じ値にしてください。")}));
    EXPECT_EQ(writerAbort, -1);
    EXPECT_EQ(path.rows(), 1);  // the earlier path, as it was
    EXPECT_EQ(path(1, 1), Variant(7.0));
    // Even when refused, the collection leaves a full dictionary, with theta from the left table.
    EXPECT_EQ(dict.keys(), (std::vector<std::string>{"theta", "minR", "zMaxL", "zMaxR"}));
    EXPECT_EQ(dict.item("theta"), Variant(60.0));
}

// Codes 1, 2 and 3 each take one table: left (B), root (F) and right (J). Each takes that table's
// tool angle as theta and that table's radius as minR.
TEST_F(ProcessGeometry, EachStepCodeTakesItsTablesAngleAndRadius) {
    putBlock("wsChamferZCoordinates", 2, 50.0, {{1, 0.5, 20, -1}, {3, 0.5, 22, -3}});
    putBlock("wsChamferZCoordinates", 6, 51.0, {{3, 0.5, 22, -3}, {1, 0.3, 17, -4}});
    putBlock("wsChamferZCoordinates", 10, 52.0, {{1, 0.3, 17, -4}, {-4, -1, 23, -6}});
    struct Case {
        int16_t code;
        double theta;
        double minR;
        size_t rows;
        double zMaxL, zMaxR;
    };
    // sqrt(0.5² + 20²) = sqrt(400.25) from the left's first point. sqrt(0.3² + 17²) = sqrt(289.09)
    // is shared by the root's second point and the right's first.
    const double rLeft = std::sqrt(400.25), rRoot = std::sqrt(289.09);
    // A single table gives its start row plus two points, 3 rows. Code 1 is all "L": max(-1, -3) =
    // -1. Code 2's root is CXY with C 3 and 1, so all "L": max(-3, -4) = -3. Code 3 is all "R":
    // max(-4, -6) = -4. The side with no rows keeps -999999.
    const Case cases[] = {
        {1, 50, rLeft, 3, -1, -999999},
        {2, 51, rRoot, 3, -3, -999999},
        {3, 52, rRoot, 3, -999999, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto list = listOf({{K::AxialApproach, c.code}});
        VariantArray path;
        wb::Dictionary dict;
        int16_t writerAbort = 0;
        ASSERT_EQ(runAsEntry([&] { geo::collectProcessGeometry(1, list, path, dict, writerAbort); }), 0);
        EXPECT_EQ(writerAbort, 0);
        EXPECT_EQ(path.rows(), static_cast<int64_t>(c.rows));
        EXPECT_EQ(core::toDouble(dict.item("theta")), c.theta);
        EXPECT_REL(core::toDouble(dict.item("minR")), c.minR);
        EXPECT_EQ(core::toDouble(dict.item("zMaxL")), c.zMaxL);
        EXPECT_EQ(core::toDouble(dict.item("zMaxR")), c.zMaxR);
    }
    // tool angles 45 and 45.0000001 on one step
    sheet("wsChamferZCoordinates").put("B5", num(45));
    sheet("wsChamferZCoordinates").put("F5", num(45.0000001));
    sheet("wsChamferZ").put("C16", num(45));
    sheet("wsChamferZ").put("D16", num(45.0000001));
    const auto list = listOf({{K::AxialApproach, 4}});
    VariantArray path;
    wb::Dictionary dict;
    int16_t writerAbort = 0;
    ASSERT_EQ(runAsEntry([&] { geo::collectProcessGeometry(1, list, path, dict, writerAbort); }), 0);
    EXPECT_EQ(
        prompts(),
        (std::vector<std::string>{tiltBoxNaming(
            kAxialLabel + "のセルC16「45」とD16「45.0000001」が異なります。セルC16とD16を同じ値にしてください。")}));
    EXPECT_EQ(writerAbort, -1);
}

TEST_F(ProcessGeometry, AnEmptyBlockEndsTheCollectionWithOneMessage) {
    putBlock("wsChamferBCoordinates", 2, 30.0, {{1, 3, 4, -1}, {2, 3, 4, -2}});
    // A text heading in F7, above the block, does not make column 6's block count as having
    // points.
    sheet("wsChamferBCoordinates").put("F7", text("Z"));  // a heading above the points
    const auto list = listOf({{K::BallDeburring, 5}});
    VariantArray path;
    wb::Dictionary dict;
    int16_t writerAbort = 0;
    ASSERT_EQ(runAsEntry([&] { geo::collectProcessGeometry(1, list, path, dict, writerAbort); }), 0);
    EXPECT_EQ(prompts(), (std::vector<std::string>{kNoDataBox}));
    EXPECT_EQ(writerAbort, -1);
    // Even a refused collection leaves the four keys in the dictionary.
    EXPECT_EQ(dict.count(), 4);
}

TEST_F(ProcessGeometry, ASecondStepReplacesTheDictionaryAndAnUnreadableCellEndsTheStep) {
    putBlock("wsChamferZCoordinates", 2, 50.0, {{1, 0.5, 20, -1}, {3, 0.5, 22, -3}});
    putBlock("wsChamferZCoordinates", 10, 52.0, {{-1, -0.5, 17, -4}, {-4, -1, 23, -6}});
    const auto list = listOf({{K::AxialApproach, 1}, {K::AxialApproach, 3}});
    VariantArray path;
    wb::Dictionary dict;
    int16_t writerAbort = 0;
    ASSERT_EQ(runAsEntry([&] {
                  // The second call (code 3) rebuilds the dictionary from the right table alone:
                  // theta 52, and zMaxL back to -999999.
                  geo::collectProcessGeometry(1, list, path, dict, writerAbort);
                  geo::collectProcessGeometry(2, list, path, dict, writerAbort);
              }),
              0);
    EXPECT_EQ(dict.count(), 4);
    EXPECT_EQ(core::toDouble(dict.item("theta")), 52.0);
    EXPECT_EQ(core::toDouble(dict.item("zMaxL")), -999999.0);
    // D9 is X of the left block's second point. Text that cannot convert fails the run with a
    // type-mismatch error instead of raising a box.
    sheet("wsChamferZCoordinates").put("D9", text("abc"));
    EXPECT_EQ(runAsEntry([&] { geo::collectProcessGeometry(1, list, path, dict, writerAbort); }),
              core::kErrTypeMismatch);
}

}  // namespace
}  // namespace zel::test

// ---- entries -------------------------------------------------------------------------------------

ZEL_DECLARE_FUNCTION(NcProcessGeometry, detectAxisMode);
// These declare the exported entries named zel_<class>_<function> that the last test calls through
// callEntry().
ZEL_DECLARE_FUNCTION(NcProcessGeometry, buildSidePath);
ZEL_DECLARE_FUNCTION(NcProgramWriter, sameAtMicron);

namespace zel::test {
namespace {

// Calls a function entry with the arguments as values; its result as a value.
Variant callEntry(void (*entry)(ZelValue*, const ZelValue*, int32_t), const std::vector<Variant>& args) {
    std::vector<ZelValue> in(args.size());
    for (size_t i = 0; i < args.size(); ++i) exports::toAbi(args[i], &in[i]);
    ZelValue out{};
    entry(&out, in.data(), static_cast<int32_t>(in.size()));
    Variant v = exports::fromAbi(out);
    exports::releaseAbi(&out);
    for (ZelValue& a : in) exports::releaseAbi(&a);
    return v;
}

// The entries turn what the functions would refuse or fail on into a value error. They return the
// mode as text and take the side as text.
TEST_F(ProcessGeometry, EntriesTakeTablesAndTextsAndGiveValueErrorsForWhatTheyCannotRead) {
    const Variant cxy(table({{1, 1, 20, 0}, {2, 1, 20, 0}}));
    EXPECT_EQ(callEntry(zel_NcProcessGeometry_detectAxisMode, {cxy}), Variant("CXY"));
    EXPECT_EQ(callEntry(zel_NcProcessGeometry_detectAxisMode, {Variant(table({{1, 1, 20, 0}}))}),
              Variant::valueError());
    // A two-point table gives three rows: the start row plus the points. The side text "LR" is
    // accepted, and row 1 carries "L".
    const Variant path = callEntry(zel_NcProcessGeometry_buildSidePath, {cxy, Variant("LR")});
    ASSERT_TRUE(path.isArray());
    EXPECT_EQ(path.array().rows(), 3);
    EXPECT_EQ(path.array()(1, 6), Variant("L"));
    // "X" names no side, so the entry returns a value error.
    EXPECT_EQ(callEntry(zel_NcProcessGeometry_buildSidePath, {cxy, Variant("X")}), Variant::valueError());
    // 22.7000009 counts as equal to 22.7, yet 22.6999999 does not, though it is closer. The result
    // depends on more than the distance between the two values.
    EXPECT_EQ(callEntry(zel_NcProgramWriter_sameAtMicron, {Variant(22.7000009), Variant(22.7)}),
              Variant::boolean(true));
    EXPECT_EQ(callEntry(zel_NcProgramWriter_sameAtMicron, {Variant(22.6999999), Variant(22.7)}),
              Variant::boolean(false));
    // None of these entries shows a box, even for the inputs they reject.
    EXPECT_TRUE(prompts().empty());
}

}  // namespace
}  // namespace zel::test
