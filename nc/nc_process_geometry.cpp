#include "nc/nc_process_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/checked.hpp"
#include "core/compare.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "core/registry.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/coordinate_table.hpp"
#include "layout/selectors.hpp"
#include "nc/process_kinds.hpp"

namespace zel::nc::NcProcessGeometry {

using core::Variant;
using core::VariantArray;
using layout::Side;

namespace {

core::ModuleState<NcProcessGeometryState> moduleState("NcProcessGeometry");

using core::kCalculateAndRetry;
using core::kReviewAndRetry;
using core::kStopProcessing;
constexpr const char* kTiltAndRetry = "工具傾け角を見直してから、再度NCプログラムの作成を行ってください。";
constexpr const char* kAxisModeBroken = "NC制御軸の設定か加工座標に問題があります。";
// The opening 「 stands unclosed in the workbook's text.
constexpr const char* kToolTiltsDiffer = "「同一工具で加工するのに工具傾け角が違います。";
constexpr const char* kAxisModesDiffer = "同一工程で加工を行うのにNC制御軸の設定が異なります。";
constexpr const char* kEndsDoNotMeet = "同一工程で加工を行うのに始点と終点の座標が異なります。";
constexpr const char* kNoCoordinates = "座標データがありません。";

constexpr int32_t kFirstRow = 1;

double num(const Variant& v) { return core::toDouble(v); }
double value(const VariantArray& t, int64_t row, int32_t column) { return num(t(row, column)); }

VariantArray failureTable() {
    VariantArray t(1, 1, 1, kPathColumns);
    for (int32_t c = 1; c <= kPathColumns; ++c) t(1, c) = Variant::longValue(kFailureValue);
    return t;
}

int64_t rowCount(const VariantArray& t) { return t.isAllocated() ? t.rows() : 0; }

// A table the axis mode can be classified from: two point rows at least.
bool hasTwoRows(const VariantArray& t) { return rowCount(t) >= 2; }
void refuseMissingCoordinates() {
    wb::refuse(state().abortFlag, {kNoCoordinates, kCalculateAndRetry, kStopProcessing});
}

// The side column's value of a row.
const Variant& sideCell(Side side) {
    static const Variant left{std::string(sideText(Side::Left))}, right{std::string(sideText(Side::Right))};
    return side == Side::Left ? left : right;
}

// A path table put together row after row, each value made in its place.
class PathRows {
public:
    explicit PathRows(int64_t rows) { values_.reserve(static_cast<size_t>(rows * kPathColumns)); }
    // A cutting row: the point's four values, flag 1, the side.
    void cutting(const VariantArray& table, int64_t point, Side side) {
        for (int32_t c = 1; c <= kTableColumns; ++c) values_.push_back(table(point, c));
        values_.push_back(Variant::integer(kCutting));
        values_.push_back(sideCell(side));
    }
    // A positioning row above a point: its C, Y, X, no cutting depth, flag 0, the side.
    void positioning(const VariantArray& table, int64_t point, Side side) {
        values_.push_back(table(point, kPathC));
        values_.push_back(table(point, kPathY));
        values_.push_back(table(point, kPathX));
        values_.push_back(Variant::longValue(kNoCuttingDepth));
        values_.push_back(Variant::integer(kPositioning));
        values_.push_back(sideCell(side));
    }
    VariantArray table() && {
        const auto rows = static_cast<int32_t>(values_.size() / kPathColumns);
        return VariantArray(1, rows, 1, kPathColumns, std::move(values_));
    }

private:
    std::vector<Variant> values_;
};

// A cutting row put into a table that has its rows.
void putCutting(VariantArray& path, int64_t row, const VariantArray& table, int64_t point, Side side) {
    for (int32_t c = 1; c <= kTableColumns; ++c) path(row, c) = table(point, c);
    path(row, kPathMove) = Variant::integer(kCutting);
    path(row, kPathSide) = sideCell(side);
}

// ---- blocks of a step ----------------------------------------------------------------------------

// The flanks whose coordinate tables a step reads: those it machines.
struct StepBlocks {
    const KindFlank* left = nullptr;
    const KindFlank* root = nullptr;
    const KindFlank* right = nullptr;
};

StepBlocks blocksOf(ProcessKind kind, int16_t code) {
    StepBlocks b;
    const StepFlanks step = flanksOfStep(processKind(kind), code);
    for (int32_t k = 0; k < step.count; ++k) {
        const KindFlank* f = step.flanks[k];
        switch (f->role) {
            case FlankRole::Left: b.left = f; break;
            case FlankRole::Root: b.root = f; break;
            case FlankRole::Right: b.right = f; break;
        }
    }
    return b;
}

TableOrigin originOf(std::string_view processName, const KindFlank& flank) {
    return {processName, flank.coordinates, flank.inputs};
}

// One block into its table, tool angle and smallest radius; false (refused) without a point row.
bool readBlock(const layout::CoordinateTable& block, VariantArray& table, double& toolAngle, double& minRadius) {
    toolAngle = num(layout::readToolAngle(block));
    table = layout::readCoordinateTable(block);
    minRadius = kNoRadius;
    if (rowCount(table) < 1) {
        refuseMissingCoordinates();
        return false;
    }
    for (int64_t r = table.lower1(); r <= table.upper1(); ++r) {
        const double radius =
            core::checkedSqrt(core::checked(core::sq(value(table, r, kPathX)) + core::sq(value(table, r, kPathY))));
        if (minRadius > radius) minRadius = radius;
    }
    return true;
}

bool aborted() { return state().abortFlag == -1; }

// ---- axis modes ------------------------------------------------------------------------------------

// The row whose C and Y decide a table's axis mode.
constexpr int32_t kSecondRow = kFirstRow + 1;

// A point of a table as a refusal names it: its number and, where the block is known, the cell
// of its coordinate in `column`.
std::string pointText(const TableOrigin& origin, int64_t row, int32_t column) {
    std::string text = std::to_string(row - kFirstRow + 1) + "点目";
    if (origin.block)
        text += "（セル" +
                wb::cellAddress(layout::kTableFirstRow + row - kFirstRow, origin.block->firstColumn + column - 1) +
                "）";
    return text;
}

// A table whose second row leaves out the axis of `column` (C: "XY", Y: "CX") leaves it out in
// every row. The first row that does not is refused once, by its cell and coordinate and those of
// the second row, and the run stops: no box for each further row, and nothing of the program
// written.
void requireAxisLeftOut(const VariantArray& table, const TableOrigin& origin, int32_t column) {
    const char* axis = column == kPathC ? "C" : "Y";
    for (int64_t r = kFirstRow; r <= table.upper1(); ++r) {
        if (std::fabs(value(table, r, column)) < kAxisTolerance) continue;
        const std::string where = origin.processName.empty()
                                      ? std::string("座標データ")
                                      : "「" + std::string(origin.processName) + "」の座標データ";
        const std::string cause = where + "は、" + pointText(origin, kSecondRow, column) + "の" + axis + "が0のため" +
                                  axis + "軸を使わない座標となりますが、" + pointText(origin, r, column) + "の" + axis +
                                  "「" + core::toText(table(r, column)) + "」が0ではありません。";
        wb::refuseAndStop({kAxisModeBroken, cause, kReviewAndRetry, kStopProcessing});
    }
}

// ---- the cells of two tables that do not join -------------------------------------------------------

std::string addressOf(const layout::InputCell& cell) { return wb::cellAddress(cell.row, cell.column); }

wb::InputReader readerOf(const layout::TableInputs& inputs) {
    return wb::InputReader(wb::sheet(inputs.sheetCodeName), inputs.sheetLabel, kStopProcessing);
}

// Whether two cells hold one value: the same number where both hold a number, else the same value.
bool holdSame(const wb::InputReader& in, const layout::InputCell& a, const layout::InputCell& b) {
    const std::optional<double> x = in.taken(a.row, a.column, wb::Domain());
    const std::optional<double> y = in.taken(b.row, b.column, wb::Domain());
    if (x && y) return *x == *y;
    return core::valuesEqual(in.sheet().cell(a.row, a.column), in.sheet().cell(b.row, b.column));
}

// The axis modes a cell may be changed to: every word but the one it holds.
std::string otherAxisModes(const wb::InputReader& in, const layout::InputCell& cell) {
    const Variant held = in.sheet().cell(cell.row, cell.column);
    std::vector<std::string_view> others;
    for (const std::string_view word : layout::kAxisModeWords)
        if (!(held.isString() && held.asString() == word)) others.push_back(word);
    return wb::choiceWords(wb::Choice{others});
}

// The line naming the axis-mode cells of two tables read in different modes: the two cells and the
// word to make them one; where both hold one word (a table whose second point lies on an axis reads
// as a mode without it), the cells and another word.
std::string axisModeCells(const TableOrigin& first, const TableOrigin& second) {
    if (!first.inputs || !second.inputs) return {};
    const wb::InputReader in = readerOf(*first.inputs);
    const layout::InputCell a = first.inputs->axisMode;
    const layout::InputCell b = second.inputs->axisMode;
    if (!holdSame(in, a, b)) return in.unequal({{addressOf(a), addressOf(b)}}, &layout::kAxisMode);
    return in.together({addressOf(a), addressOf(b)},
                       "は同じですが、座標データの2点目のCかYが0のため、NC制御軸の異なる座標として読まれます。",
                       "を" + otherAxisModes(in, a) + "にしてください。");
}

// The line naming the cells that keep the end of the first table from the start of the second: the
// pairs of cells that set one value of the two points and differ, each to hold one value; where none
// differ, every cell that sets the two points.
std::string endCells(const TableOrigin& first, const TableOrigin& second) {
    if (!first.inputs || !second.inputs) return {};
    const std::span<const layout::InputCell> end = first.inputs->lastPoint;
    const std::span<const layout::InputCell> start = second.inputs->firstPoint;
    if (end.empty() || end.size() != start.size()) return {};
    const wb::InputReader in = readerOf(*first.inputs);
    std::vector<wb::InputReader::Pair> differing;
    for (size_t k = 0; k < end.size(); ++k)
        if (!holdSame(in, end[k], start[k])) differing.push_back({addressOf(end[k]), addressOf(start[k])});
    if (!differing.empty()) return in.unequal(differing);
    std::vector<std::string> setting;
    for (const std::span<const layout::InputCell> point : {end, start})
        for (const layout::InputCell& cell : point)
            if (std::find(setting.begin(), setting.end(), addressOf(cell)) == setting.end())
                setting.push_back(addressOf(cell));
    return in.together(setting, "が終点と始点を決めていますが、計算された終点と始点の座標が一致しません。",
                       "を見直してください。");
}

// The line of two flank tables joined point to point in the axis mode "C-X" (the left flank's end
// and the right flank's start, a mirror image of it): the axis-mode cells and the words that join
// them by moves.
std::string directJoinCells(const TableOrigin& first, const TableOrigin& second) {
    if (!first.inputs || !second.inputs) return {};
    const wb::InputReader in = readerOf(*first.inputs);
    const layout::InputCell a = first.inputs->axisMode;
    return in.together({addressOf(a), addressOf(second.inputs->axisMode)},
                       "では、左歯面の終点と右歯面の始点を移動なしでつなぐため、二つの座標が一致しなければなりません。",
                       "を" + otherAxisModes(in, a) + "にしてください。");
}

// The line naming the tilt cells of two tables computed with different tool tilts, where the cells
// differ too: the two cells and their values, to hold one value. Where they hold one, no cell sets
// the tables apart (a table computed before its cell was changed) and no line is given.
std::string tiltCells(const TableOrigin& first, const TableOrigin& second) {
    if (!first.inputs || !second.inputs) return {};
    const wb::InputReader in = readerOf(*first.inputs);
    const layout::InputCell a = first.inputs->toolTilt;
    const layout::InputCell b = second.inputs->toolTilt;
    if (holdSame(in, a, b)) return {};
    return in.unequal({{addressOf(a), addressOf(b)}});
}

// The refusal of a join: its cause, the review line, the cells where they are known, the stop line.
void refuseJoin(const char* cause, const std::string& cells) {
    if (cells.empty())
        wb::refuse(state().abortFlag, {cause, kReviewAndRetry, kStopProcessing});
    else
        wb::refuse(state().abortFlag, {cause, kReviewAndRetry, cells, kStopProcessing});
}

}  // namespace

NcProcessGeometryState& state() { return moduleState.get(); }

std::optional<TableSide> parseTableSide(std::string_view text) {
    if (text == "L") return TableSide::Left;
    if (text == "R") return TableSide::Right;
    if (text == "LR") return TableSide::Root;
    return std::nullopt;
}

std::string_view axisModeText(TableAxisMode mode) {
    switch (mode) {
        case TableAxisMode::CXY: return "CXY";
        case TableAxisMode::CX: return "CX";
        case TableAxisMode::XY: return "XY";
    }
    return {};
}

std::optional<TableAxisMode> parseTableAxisMode(std::string_view text) {
    if (text == "CXY") return TableAxisMode::CXY;
    if (text == "CX") return TableAxisMode::CX;
    if (text == "XY") return TableAxisMode::XY;
    return std::nullopt;
}

JoinKind parseJoinKind(std::string_view text) {
    if (text == "Z") return JoinKind::Axial;
    if (text == "B") return JoinKind::Ball;
    return JoinKind::Other;
}

std::string_view sideText(Side side) { return side == Side::Left ? layout::kSideLeft : layout::kSideRight; }

// ---- coordinate tables ----------------------------------------------------------------------------

void readCoordinateTables(int16_t stepIndex, const ProcessList& processList) {
    const ProcessStep& step = processList.row(stepIndex);
    const StepBlocks blocks = blocksOf(step.kind, step.code);
    auto& s = state();
    const std::string_view name = processKind(step.kind).name;
    if (blocks.left) s.leftOrigin = originOf(name, *blocks.left);
    if (blocks.root) s.rootOrigin = originOf(name, *blocks.root);
    if (blocks.right) s.rightOrigin = originOf(name, *blocks.right);
    if (blocks.left && !readBlock(*blocks.left->coordinates, s.leftTable, s.leftToolAngle, s.leftMinRadius)) return;
    if (blocks.root && !readBlock(*blocks.root->coordinates, s.rootTable, s.rootToolAngle, s.rootMinRadius)) return;
    if (blocks.right && !readBlock(*blocks.right->coordinates, s.rightTable, s.rightToolAngle, s.rightMinRadius))
        return;
}

void readTipChamferData(double& theta, VariantArray& table) {
    theta = num(layout::readTipChamferToolAngle());
    table = layout::readTipChamferPoint();
}

// ---- path building --------------------------------------------------------------------------------

TableAxisMode detectAxisMode(const VariantArray& table, const TableOrigin& origin) {
    TableAxisMode mode = TableAxisMode::CXY;
    if (std::fabs(value(table, kSecondRow, kPathC)) < kAxisTolerance) {
        mode = TableAxisMode::XY;
        requireAxisLeftOut(table, origin, kPathC);
    }
    if (std::fabs(value(table, kSecondRow, kPathY)) < kAxisTolerance) {
        mode = TableAxisMode::CX;
        requireAxisLeftOut(table, origin, kPathY);
    }
    return mode;
}

Side sideOfPoint(const VariantArray& table, int32_t row, TableAxisMode mode) {
    if (mode == TableAxisMode::XY) return value(table, row, kPathY) < 0 ? Side::Left : Side::Right;
    return value(table, row, kPathC) >= 0 ? Side::Left : Side::Right;
}

bool pathsMeet(const VariantArray& first, const VariantArray& second) {
    const int64_t last = first.upper1();
    for (int32_t c = 1; c <= kTableColumns; ++c)
        if (std::fabs(core::checked(value(first, last, c) - value(second, kFirstRow, c))) > kMeetTolerance)
            return false;
    return true;
}

double checkSameToolTilt(double a, double b, const TableOrigin& first, const TableOrigin& second) {
    if (a == b) return a;
    const std::string cells = tiltCells(first, second);
    if (cells.empty())
        wb::refuse(state().abortFlag, {kToolTiltsDiffer, kTiltAndRetry, kStopProcessing});
    else
        wb::refuse(state().abortFlag, {kToolTiltsDiffer, kTiltAndRetry, cells, kStopProcessing});
    return a;
}

void findSideZMax(double& zMaxL, double& zMaxR, const VariantArray& path) {
    if (!path.isAllocated()) return;
    for (int64_t r = path.lower1(); r <= path.upper1(); ++r) {
        const Variant& side = path(r, kPathSide);
        if (!side.isString()) continue;
        const std::optional<Side> s = layout::parseSide(side.asString());
        if (!s) continue;
        const double z = value(path, r, kPathZ);
        if (*s == Side::Left && z > zMaxL) zMaxL = z;
        if (*s == Side::Right && z > zMaxR) zMaxR = z;
    }
}

double smallerOf(double a, double b) { return a > b ? b : a; }

VariantArray buildSidePath(const VariantArray& table, TableSide side, const TableOrigin& origin) {
    if (!hasTwoRows(table)) {
        refuseMissingCoordinates();
        return failureTable();
    }
    const TableAxisMode mode = detectAxisMode(table, origin);
    if (aborted()) return failureTable();
    auto sideOf = [&](int32_t row) {
        switch (side) {
            case TableSide::Left: return Side::Left;
            case TableSide::Right: return Side::Right;
            case TableSide::Root: break;
        }
        return sideOfPoint(table, row, mode);
    };
    const int32_t m = static_cast<int32_t>(table.rows());
    PathRows path(m + 1);
    path.positioning(table, kFirstRow, sideOf(kFirstRow));
    for (int32_t i = 1; i <= m; ++i) path.cutting(table, i, sideOf(i));
    return std::move(path).table();
}

VariantArray joinTwoSidePaths(const VariantArray& first, const VariantArray& second, int16_t stepCode,
                              JoinKind joinKind, const TableOrigin& firstOrigin, const TableOrigin& secondOrigin) {
    if (!hasTwoRows(first) || !hasTwoRows(second)) {
        refuseMissingCoordinates();
        return failureTable();
    }
    const TableAxisMode modeA = detectAxisMode(first, firstOrigin);
    const TableAxisMode modeB = detectAxisMode(second, secondOrigin);
    if (aborted()) return failureTable();
    if (modeA != modeB) {
        refuseJoin(kAxisModesDiffer, axisModeCells(firstOrigin, secondOrigin));
        return failureTable();
    }
    int32_t e = 0;
    if (stepCode == kLeftAndRightFlank) {
        if (joinKind == JoinKind::Axial) e = modeA == TableAxisMode::CX ? 0 : 3;
        if (joinKind == JoinKind::Ball) e = pathsMeet(first, second) ? 1 : 3;
    }
    if (e == 0 && !pathsMeet(first, second)) {
        refuseJoin(kEndsDoNotMeet, stepCode == kLeftAndRightFlank ? directJoinCells(firstOrigin, secondOrigin)
                                                                  : endCells(firstOrigin, secondOrigin));
        return failureTable();
    }
    const int32_t m1 = static_cast<int32_t>(first.rows());
    const int32_t m2 = static_cast<int32_t>(second.rows());
    PathRows path(m1 + m2 + e);
    path.positioning(first, kFirstRow, sideOfPoint(first, kFirstRow, modeA));
    for (int32_t i = 1; i <= m1; ++i) path.cutting(first, i, sideOfPoint(first, i, modeA));
    if (e == 3) path.positioning(first, m1, sideOfPoint(first, m1, modeA));
    if (e == 3) path.positioning(second, kFirstRow, Side::Right);
    if (e >= 1) path.cutting(second, kFirstRow, Side::Right);
    for (int32_t i = 2; i <= m2; ++i) path.cutting(second, i, sideOfPoint(second, i, modeA));
    return std::move(path).table();
}

VariantArray joinThreeSidePaths(const VariantArray& path, const VariantArray& third, const TableOrigin& pathOrigin,
                                const TableOrigin& thirdOrigin) {
    return joinThreeSidePaths(VariantArray(path), third, pathOrigin, thirdOrigin);
}

VariantArray joinThreeSidePaths(VariantArray&& path, const VariantArray& third, const TableOrigin& pathOrigin,
                                const TableOrigin& thirdOrigin) {
    if (!pathsMeet(path, third)) {
        refuseJoin(kEndsDoNotMeet, endCells(pathOrigin, thirdOrigin));
        return failureTable();
    }
    const int64_t n = path.rows() + third.rows() - 1;
    if (path.lower1() == kFirstRow && path.lower2() == 1 && path.upper2() == kPathColumns) {
        // a path table as the builders make it: the third's rows below its own, in place
        int32_t row = path.upper1() + 1;
        path.growRows(static_cast<int32_t>(n));
        for (int64_t i = kFirstRow + 1; i <= third.upper1(); ++i) putCutting(path, row++, third, i, Side::Right);
        return std::move(path);
    }
    VariantArray result(1, static_cast<int32_t>(n), 1, kPathColumns);
    int32_t row = 1;
    for (int64_t r = path.lower1(); r <= path.upper1(); ++r, ++row)
        for (int32_t c = 1; c <= kPathColumns; ++c) result(row, c) = path(r, c);
    for (int64_t i = kFirstRow + 1; i <= third.upper1(); ++i) putCutting(result, row++, third, i, Side::Right);
    return result;
}

void buildProcessPath(int16_t stepIndex, const ProcessList& processList) {
    const ProcessStep& step = processList.row(stepIndex);
    auto& s = state();
    switch (step.code) {
        case kLeftFlank:
        case kLeftFlankBackFace:
            s.processPath = buildSidePath(s.leftTable, TableSide::Left, s.leftOrigin);
            if (aborted()) return;
            s.theta = s.leftToolAngle;
            s.minR = s.leftMinRadius;
            break;
        case kRoot:
            s.processPath = buildSidePath(s.rootTable, TableSide::Root, s.rootOrigin);
            if (aborted()) return;
            s.theta = s.rootToolAngle;
            s.minR = s.rootMinRadius;
            break;
        case kRightFlank:
        case kRightFlankBackFace:
            s.processPath = buildSidePath(s.rightTable, TableSide::Right, s.rightOrigin);
            if (aborted()) return;
            s.theta = s.rightToolAngle;
            s.minR = s.rightMinRadius;
            break;
        case kLeftFlankAndRoot:
            s.theta = checkSameToolTilt(s.leftToolAngle, s.rootToolAngle, s.leftOrigin, s.rootOrigin);
            if (aborted()) return;
            s.processPath = joinTwoSidePaths(s.leftTable, s.rootTable, kLeftFlankAndRoot, JoinKind::Axial, s.leftOrigin,
                                             s.rootOrigin);
            if (aborted()) return;
            s.minR = smallerOf(s.leftMinRadius, s.rootMinRadius);
            break;
        case kLeftAndRightFlank:
        case kBothFlanksBackFace: {
            const JoinKind join = processKind(step.kind).join;
            s.theta = checkSameToolTilt(s.leftToolAngle, s.rightToolAngle, s.leftOrigin, s.rightOrigin);
            if (aborted()) return;
            s.processPath =
                joinTwoSidePaths(s.leftTable, s.rightTable, kLeftAndRightFlank, join, s.leftOrigin, s.rightOrigin);
            if (aborted()) return;
            s.minR = smallerOf(s.leftMinRadius, s.rightMinRadius);
            break;
        }
        case kRootAndRightFlank:
            s.theta = checkSameToolTilt(s.rootToolAngle, s.rightToolAngle, s.rootOrigin, s.rightOrigin);
            if (aborted()) return;
            s.processPath = joinTwoSidePaths(s.rootTable, s.rightTable, kRootAndRightFlank, JoinKind::Axial,
                                             s.rootOrigin, s.rightOrigin);
            if (aborted()) return;
            s.minR = smallerOf(s.rootMinRadius, s.rightMinRadius);
            break;
        case kAllThreeFlanks: {
            const double leftAndRoot = checkSameToolTilt(s.leftToolAngle, s.rootToolAngle, s.leftOrigin, s.rootOrigin);
            if (aborted()) return;
            VariantArray working = joinTwoSidePaths(s.leftTable, s.rootTable, kLeftFlankAndRoot, JoinKind::Axial,
                                                    s.leftOrigin, s.rootOrigin);
            if (aborted()) return;
            const double leftAndRootRadius = smallerOf(s.leftMinRadius, s.rootMinRadius);
            s.theta = checkSameToolTilt(leftAndRoot, s.rightToolAngle, s.rootOrigin, s.rightOrigin);
            if (aborted()) return;
            s.processPath = joinThreeSidePaths(std::move(working), s.rightTable, s.rootOrigin, s.rightOrigin);
            if (aborted()) return;
            s.minR = smallerOf(leftAndRootRadius, s.rightMinRadius);
            break;
        }
        default: return;
    }
    s.zMaxL = kNoZMax;
    s.zMaxR = kNoZMax;
    findSideZMax(s.zMaxL, s.zMaxR, s.processPath);
}

// ---- collection -----------------------------------------------------------------------------------

void collectProcessGeometry(int16_t stepIndex, const ProcessList& processList, VariantArray& pathTable,
                            wb::Dictionary& geometryDictionary, int16_t& writerAbortFlag) {
    auto& s = state();
    s.abortFlag = 0;
    readCoordinateTables(stepIndex, processList);
    // A step without coordinates has been refused already: no path is built from the rest.
    if (!aborted()) buildProcessPath(stepIndex, processList);
    if (aborted()) writerAbortFlag = -1;
    storeGeometryDictionary(geometryDictionary);
    pathTable = std::move(s.processPath);
}

void storeGeometryDictionary(wb::Dictionary& geometryDictionary) {
    const auto& s = state();
    geometryDictionary.removeAll();
    geometryDictionary.add("theta", Variant(s.theta));
    geometryDictionary.add("minR", Variant(s.minR));
    geometryDictionary.add("zMaxL", Variant(s.zMaxL));
    geometryDictionary.add("zMaxR", Variant(s.zMaxR));
}

}  // namespace zel::nc::NcProcessGeometry
