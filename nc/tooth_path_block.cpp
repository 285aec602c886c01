// NcProgramWriter: the tooth-path blocks and the two "(ADJUST X VALUE)" lines.
#include "nc/tooth_path_block.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "core/checked.hpp"
#include "core/compare.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "formulas/calc_util.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "nc/laid_tooth.hpp"
#include "nc/nc_format.hpp"
#include "nc/nc_process_geometry.hpp"
#include "nc/main_program_writer.hpp"
#include "nc/process_kinds.hpp"

namespace zel::nc::NcProgramWriter {

using core::Variant;
using NcProgramCheck::signPrefix;
namespace path = NcProcessGeometry;

namespace {

constexpr std::string_view kNoAxis = "－";
constexpr const char* kAdjustX = "(ADJUST X VALUE)";
// Room for a whole block (the longest, the axial approach's, about 70 characters), so that it is
// put together on the stack.
constexpr size_t kBlockCapacity = 96;
constexpr const char* kYWithoutYAxis = "Y座標を出力しない設定なのに、Y座標に値があります。";
using core::kReviewAndRetry;
using core::kStopProcessing;

// The words of a kind's blocks; none for a number that is no kind.
PathWords pathWordsOf(int16_t kind) {
    const ProcessKindRow* row = findProcessKind(kind);
    return row ? row->pathWords : PathWords::None;
}

// value for "＋", its negative for "－", 0 for any other sign.
double signed_(AxisSign sign, double value) {
    switch (sign) {
        case AxisSign::Plus: return value;
        case AxisSign::Minus: return -value;
        case AxisSign::None: break;
    }
    return 0;
}

// A result of the step's kind as a refused number names it; a number that is no kind names none.
std::string resultOf(int16_t kind, std::string_view what) {
    const ProcessKindRow* row = findProcessKind(kind);
    return row ? processResult(row->kind, what) : std::string(what);
}

// A block's text put together word by word in a buffer on the stack, made a string once when it is
// done; a block longer than kBlockCapacity goes on in a string of its own.
class BlockText {
public:
    BlockText& operator+=(std::string_view word) {
        if (longer_.empty() && word.size() <= kBlockCapacity - size_) {
            std::memcpy(text_ + size_, word.data(), word.size());
            size_ += word.size();
        } else {
            goOnLonger(word);
        }
        return *this;
    }
    BlockText& operator+=(char c) {
        if (longer_.empty() && size_ < kBlockCapacity)
            text_[size_++] = c;
        else
            goOnLonger(std::string_view(&c, 1));
        return *this;
    }
    std::string str() const { return longer_.empty() ? std::string(text_, size_) : longer_; }

private:
    void goOnLonger(std::string_view word) {
        if (longer_.empty()) longer_.assign(text_, size_);
        longer_ += word;
    }
    char text_[kBlockCapacity];
    size_t size_ = 0;
    std::string longer_;
};

// The words of a block, each checked against the digits the controller reads; a refusal names the
// step's coordinates.
struct PathNumbers {
    int16_t kind;
    std::string signedText(double x, std::string_view word) const {
        NcProgramCheck::NumberText t;
        check(x, word, NcProgramCheck::NcForm::NcSigned, t);
        return t.str();
    }
    // The word's number (formatNc) put at the end of `block`.
    void append(BlockText& block, double x, std::string_view word) const {
        NcProgramCheck::NumberText t;
        check(x, word, NcProgramCheck::NcForm::Nc, t);
        block += t.view();
    }
    void check(double x, std::string_view word, NcProgramCheck::NcForm form, NcProgramCheck::NumberText& t) const {
        if (!NcProgramCheck::ncWordNumber(x, form, t)) refuseNcNumber(word, x, resultOf(kind, kCoordinatesName), form);
    }
    std::string feed(double x) const { return ncFixedNumber(x, 0, "F", resultOf(kind, kFeedName)); }
};

double num(const Variant& v) { return core::toDouble(v); }

// The X of the program for a table X: doubled on a diameter axis, with the X sign.
double machineX(const NcSettings& s, double x) {
    if (s.isDiameter) x = core::checked(x * 2);
    return signed_(s.axisSign1, x);
}
// The table X of a number the program's X word holds (the X sign "－" turns it; none takes it as
// it stands).
double tableX(const NcSettings& s, double x) {
    if (s.axisSign1 == AxisSign::Minus) x = -x;
    return s.isDiameter ? x / 2.0 : x;
}

}  // namespace

FirstBlockMode parseFirstBlockMode(std::string_view text) {
    if (text == "0YC") return FirstBlockMode::RapidYC;
    if (text == "0X") return FirstBlockMode::OutsideX;
    if (text == "1X") return FirstBlockMode::FeedX;
    return FirstBlockMode::Rapid;
}

bool sameAtMicron(const Variant& a, const Variant& b) { return sameAtMicron(num(a), num(b)); }

double indexTurn() {
    const NcSettings& s = state().settings;
    const double turn = kIndexAnglesPerTooth * 360.0 / s.numberOfTeeth;
    return s.axisSign4 == AxisSign::Minus ? -turn : turn;
}

double helixTwist() {
    const double lead = formulas::CalcUtil::leadingNumber(core::toText(state().settings.gearLead));
    return geometry::reach::twistPerDepth(std::fabs(lead), lead < 0.0);
}

ToothPlace toothPlace(double approach) { return {NcProgramCheck::ncWrittenValue(approach), indexTurn()}; }

geometry::reach::MachinePosition writtenPosition(const geometry::reach::MachinePosition& p) {
    const NcSettings& s = state().settings;
    using NcProgramCheck::ncWrittenValue;
    // an axis word's number for a table value and back: value -> sign · value (X doubled on a
    // diameter axis; Y the other way round)
    const auto written = [](AxisSign sign, double value, double scale) {
        if (sign == AxisSign::None) return value;
        const double word = ncWrittenValue(signed_(sign, value * scale));
        return signed_(sign, word) / scale;
    };
    geometry::reach::MachinePosition w;
    w.c = written(s.axisSign4, p.c, 1.0);
    w.x = -written(s.axisSign2, -p.x, 1.0);
    w.y = written(s.axisSign1, p.y, s.isDiameter ? 2.0 : 1.0);
    w.z = written(s.axisSign3, p.z, 1.0);
    return w;
}

namespace {

// The X line outside the gear (writeAdjustRadialLine) as a block of row `row` of the path.
ToothBlock adjustRadialBlock(MoveKind kind, int32_t row) {
    ToothBlock b;
    b.kind = kind;
    b.row = row;
    b.ofPathRow = false;
    b.writesMotion = true;
    b.rapid = true;
    b.x = XWord::OutsideClearance;
    return b;
}

// The table's value a block's words put on the position; every other axis stays.
void apply(geometry::reach::MachinePosition& at, const ToothBlock& b, double approach,
           const std::optional<double>& outsideClearance) {
    switch (b.x) {
        case XWord::None: break;
        case XWord::Point: at.y = b.point.y; break;
        case XWord::OutsideDiameter: at.y = outsideX(b.point.y); break;
        case XWord::OutsideClearance:
            if (outsideClearance) at.y = *outsideClearance;
            break;
    }
    if (b.y) at.x = b.point.x;
    if (b.z == ZWord::Point) at.z = b.point.z;
    if (b.z == ZWord::ApproachStart) at.z = approach;
    if (b.c) at.c = b.point.c;
}

}  // namespace

namespace {

// A row of the path table, read once: its point as the table holds it (whose micron cells decide
// the words) and as the program writes it.
struct RowRead {
    geometry::reach::MachinePosition point, written;
    bool cutting = false;
    const Variant* sideCell = nullptr;
    std::optional<layout::Side> side;
};
RowRead readRow(const core::VariantArray& table, int32_t j) {
    // the row's cells side by side, from its first column to its side
    if (!table.contains(j, 1) || !table.contains(j, path::kPathColumns)) core::raise(core::kErrSubscript);
    const Variant* row = &table(j, 1);
    const auto cell = [&](int32_t column) -> const Variant& { return row[column - 1]; };
    RowRead r;
    r.point = {num(cell(path::kPathC)), num(cell(path::kPathY)), num(cell(path::kPathX)), num(cell(path::kPathZ))};
    r.written = writtenPosition(r.point);
    r.cutting = num(cell(path::kPathMove)) == path::kCutting;
    r.sideCell = &cell(path::kPathSide);
    if (r.sideCell->isString()) r.side = layout::parseSide(r.sideCell->asString());
    return r;
}

// The words the kind, the step and the axes hold at all.
struct RowWords {
    bool x = false, y = false;
    bool axialZ = false;  // the axial approach's Z, on a row with a side
    bool flankZ = false;  // the flank kinds' Z, on a front- or back-face step
};
RowWords rowWords(int16_t kind, int16_t stepCode) {
    const PathWords words = pathWordsOf(kind);
    const bool front = stepCode == kLeftFlank || stepCode == kRightFlank || stepCode == kLeftAndRightFlank;
    return {words != PathWords::None, state().settings.axisLetter2 != kNoAxis, words == PathWords::AxialShape,
            words == PathWords::FlankOffsets && (front || isBackFaceCode(stepCode))};
}

// The block of row j from its row and the row before (none for row 1, whose block `mode` gives).
ToothBlock rowBlock(const RowRead& r, const RowRead* before, int32_t j, FirstBlockMode mode, const RowWords& w) {
    ToothBlock b;
    b.row = j;
    b.point = r.written;
    b.tablePoint = r.point;
    b.side = r.side;
    b.cuttingRow = r.cutting;
    const bool hasC = b.side.has_value();
    const XWord pointX = w.x ? XWord::Point : XWord::None;

    if (!before) {
        b.kind = MoveKind::ToothTurn;
        b.writesMotion = true;
        switch (mode) {
            case FirstBlockMode::Rapid:
                b.x = pointX;
                b.y = w.y;
                b.c = hasC;
                break;
            case FirstBlockMode::RapidYC:
                b.y = w.y;
                b.c = hasC;
                break;
            case FirstBlockMode::OutsideX:
                b.kind = MoveKind::FirstPoint;
                b.writesMotion = false;
                b.x = XWord::OutsideDiameter;
                break;
            case FirstBlockMode::FeedX:
                b.kind = MoveKind::FirstPoint;
                b.rapid = false;
                b.x = pointX;
                break;
        }
        return b;
    }

    // A word goes into the block where its value moves from the row before (the rotary word also
    // where the side changes).
    const RowRead& p = *before;
    if (!r.cutting && p.cutting) {
        b.kind = MoveKind::LeaveCut;
        b.writesMotion = true;
        b.z = ZWord::ApproachStart;
        return b;
    }
    b.kind = r.cutting ? (p.cutting ? MoveKind::Cut : MoveKind::EnterCut) : MoveKind::NextTable;
    b.writesMotion = b.kind == MoveKind::EnterCut;
    b.rapid = !r.cutting;
    if (!sameAtMicron(r.point.y, p.point.y)) b.x = pointX;
    b.y = w.y && !sameAtMicron(r.point.x, p.point.x);
    const bool hasZ = w.flankZ || (w.axialZ && hasC);
    if (hasZ && !sameAtMicron(r.point.z, p.point.z)) b.z = ZWord::Point;
    b.c = hasC && (!sameAtMicron(r.point.c, p.point.c) || !core::valuesEqual(*r.sideCell, *p.sideCell));
    return b;
}

}  // namespace

ToothBlock toothPathBlock(const core::VariantArray& table, int32_t j, FirstBlockMode mode, int16_t kind,
                          int16_t stepCode) {
    const RowRead r = readRow(table, j);
    if (j == 1) return rowBlock(r, nullptr, j, mode, rowWords(kind, stepCode));
    const RowRead before = readRow(table, j - 1);
    return rowBlock(r, &before, j, mode, rowWords(kind, stepCode));
}

std::vector<ToothBlock> layToothBlocks(const core::VariantArray& table, const ToothShape& shape,
                                       const ToothPlace& place, int16_t kind, int16_t stepCode) {
    // the rows of the path (none without a table)
    const int32_t n = table.isAllocated() && table.lower1() == 1 ? std::max(table.upper1(), 0) : 0;
    std::vector<ToothBlock> blocks;
    blocks.reserve(static_cast<size_t>(n) + shape.firstRow.size() + 3);
    std::vector<RowRead> rows(static_cast<size_t>(n) + 1);
    for (int32_t j = 1; j <= n; ++j) rows[size_t(j)] = readRow(table, j);
    const RowWords words = rowWords(kind, stepCode);
    const auto around = [&](MoveKind k, int32_t row) {
        ToothBlock b = adjustRadialBlock(k, row);
        if (row >= 1) {
            b.point = rows[size_t(row)].written;
            b.tablePoint = rows[size_t(row)].point;
            b.side = rows[size_t(row)].side;
            b.cuttingRow = rows[size_t(row)].cutting;
        }
        blocks.push_back(std::move(b));
    };
    if (shape.outsideXAround) around(MoveKind::ToothTurn, std::min(n, 1));
    bool turned = false;
    for (const FirstBlockMode mode : shape.firstRow) {
        if (n < 1) break;
        blocks.push_back(rowBlock(rows[1], nullptr, 1, mode, words));
        blocks.back().kind = turned ? MoveKind::FirstPoint : MoveKind::ToothTurn;
        turned = true;
    }
    for (int32_t j = 2; j <= n; ++j)
        blocks.push_back(rowBlock(rows[size_t(j)], &rows[size_t(j - 1)], j, FirstBlockMode::Rapid, words));
    if (shape.outsideXAround) around(MoveKind::OutsideX, n);
    ToothBlock retract;
    retract.kind = MoveKind::LeaveCut;
    retract.row = n;
    retract.ofPathRow = false;
    if (!blocks.empty()) {
        retract.point = blocks.back().point;
        retract.tablePoint = blocks.back().tablePoint;
        retract.side = blocks.back().side;
        retract.cuttingRow = blocks.back().cuttingRow;
    }
    retract.writesMotion = true;
    retract.z = ZWord::ApproachStart;
    blocks.push_back(retract);

    // Where the tooth leaves the tool: every axis at the last value the tooth's words give it (an
    // axis no word moves stays at the last row's point); the next tooth starts there, a tooth on.
    const std::optional<double> clearance = adjustRadialX();
    geometry::reach::MachinePosition at = n >= 1 ? rows[size_t(n)].written : geometry::reach::MachinePosition{};
    at.z = place.approach;
    for (const ToothBlock& b : blocks) apply(at, b, place.approach, clearance);
    at.c -= place.indexTurn;
    bool rapid = true;  // the tooth before ends on a rapid retract
    for (ToothBlock& b : blocks) {
        b.from = at;
        apply(at, b, place.approach, clearance);
        b.to = at;
        if (b.writesMotion) rapid = b.rapid;
        b.rapid = rapid;
    }
    return blocks;
}

namespace {

// The words of a section's blocks that every block writing them writes alike (the axial approach's
// Z maximum of each side, both signs): each formatted once, where a block first writes it, and
// kept for the blocks of that one writing.
struct SectionWords {
    struct ZMax {
        double value = 0;
        std::string minus, plus;
    };
    std::optional<ZMax> zMax[2];  // right, left
    const ZMax& zMaxOf(bool left, double value, const PathNumbers& number, std::string_view word) {
        std::optional<ZMax>& z = zMax[left ? 1 : 0];
        if (!z || z->value != value) z = ZMax{value, number.signedText(-value, word), number.signedText(value, word)};
        return *z;
    }
};

std::string blockTextWith(const ToothBlock& b, double feed, int16_t kind, int16_t stepCode, SectionWords& kept);

}  // namespace

std::string blockText(const ToothBlock& b, double feed, int16_t kind, int16_t stepCode) {
    SectionWords kept;
    return blockTextWith(b, feed, kind, stepCode, kept);
}

namespace {

std::string blockTextWith(const ToothBlock& b, double feed, int16_t kind, int16_t stepCode, SectionWords& kept) {
    auto& st = state();
    const NcSettings& s = st.settings;

    // The point with the signs of the axes (Y the other way round).
    const geometry::reach::MachinePosition& p = b.tablePoint;
    const double xs = machineX(s, p.y);
    const double c = signed_(s.axisSign4, p.c);
    const double y = -signed_(s.axisSign2, p.x);
    const double z = signed_(s.axisSign3, p.z);
    const char* sL = s.axisSign4 == AxisSign::Plus ? "+" : s.axisSign4 == AxisSign::Minus ? "-" : "";
    const char* sR = s.axisSign4 == AxisSign::Plus ? "-" : s.axisSign4 == AxisSign::Minus ? "+" : "";
    const PathWords words = pathWordsOf(kind);
    const bool axialShape = words == PathWords::AxialShape;

    const PathNumbers number{kind};
    if (b.ofPathRow && s.axisLetter2 == kNoAxis && std::fabs(y) > kNoYAxisTolerance) {
        wb::refuse(st.writerAbortFlag, {kYWithoutYAxis, kReviewAndRetry, kStopProcessing});
        return {};
    }

    BlockText block;
    if (b.writesMotion) block += b.rapid ? "G00" : "G01";
    switch (b.x) {
        case XWord::None: break;
        case XWord::Point:
            block += s.axisLetter1;
            if (axialShape) {
                number.append(block, xs, s.axisLetter1);
            } else {
                block += '[';
                number.append(block, xs, s.axisLetter1);
                block += '+';
                block += macro(slot::kLeftShapeOrRadialOffset);
                block += ']';
            }
            break;
        case XWord::OutsideDiameter:
            block += s.axisLetter1 + "[" + signPrefix(xs) + macro(slot::kOutsideDiameter) + "]";
            break;
        case XWord::OutsideClearance: {
            const std::string a = s.isDiameter ? macro(slot::kOutsideDiameter) : macro(slot::kOutsideDiameter) + "/2";
            const std::string d = NcProgramCheck::formatNc(s.isDiameter ? 2.0 * kOutsideClearance : kOutsideClearance);
            if (s.axisSign1 == AxisSign::Plus) block += s.axisLetter1 + "[" + a + "+" + d + "]";
            if (s.axisSign1 == AxisSign::Minus) block += s.axisLetter1 + "[-" + a + "-" + d + "]";
            break;
        }
    }
    if (b.y) {
        block += s.axisLetter2;
        number.append(block, y, s.axisLetter2);
    }
    if (b.z == ZWord::ApproachStart) block += s.axisLetter3 + "[" + macro(slot::kApproachStart) + "]";
    if (b.z == ZWord::Point && axialShape) {
        const bool left = *b.side == layout::Side::Left;
        const double zMax = signed_(s.axisSign3, left ? st.writerZMaxL : st.writerZMaxR);
        block += s.axisLetter3;
        block += "[[";
        number.append(block, z, s.axisLetter3);
        const SectionWords::ZMax& zMaxWords = kept.zMaxOf(left, zMax, number, s.axisLetter3);
        block += zMaxWords.minus;
        block += "]*";
        block += macro(left ? slot::kLeftShapeOrRadialOffset : slot::kRightShapeOrRadialOffset);
        block += zMaxWords.plus;
        block += '+';
        block += macro(slot::kAxialOffset);
        block += ']';
    }
    if (b.z == ZWord::Point && !axialShape) {
        block += s.axisLetter3;
        block += '[';
        number.append(block, z, s.axisLetter3);
        block += '+';
        block += macro(slot::kAxialOffset);
        if (isBackFaceCode(stepCode)) {
            block += s.axisSign3 == AxisSign::Plus ? "+" : s.axisSign3 == AxisSign::Minus ? "-" : "";
            block += macro(slot::kGearWidth);
        }
        block += ']';
    }
    if (b.c) {
        block += s.axisLetter4;
        block += '[';
        number.append(block, c, s.axisLetter4);
        block += '+';
        block += macro(slot::kToothRotation);
        block += '+';
        block += macro(slot::kRotationalOffset);
        block += *b.side == layout::Side::Left ? sL : sR;
        block += macro(slot::kRotationalChamferSize);
        block += ']';
    }
    if (b.writesMotion && !b.rapid) {
        block += 'F';
        block += number.feed(feed);
    }
    if (b.x == XWord::OutsideDiameter || b.x == XWord::OutsideClearance) block += kAdjustX;
    return block.str();
}

}  // namespace

LaidTooth layPathStep(int16_t stepIndex, const ProcessList& processList) {
    const ProcessStep& step = processList.row(stepIndex);
    const ToothShape& shape = step.kind == ProcessKind::RadialApproach ? kRadialTooth : kRapidTooth;
    return {layToothBlocks(state().pathTable, shape, toothPlace(core::toDouble(step.approach)),
                           static_cast<int16_t>(step.kind), step.code),
            {}};
}

std::string writeToothPathBlock(int16_t j, double feed, int16_t kind, int16_t stepCode, FirstBlockMode mode) {
    return blockText(toothPathBlock(state().pathTable, j, mode, kind, stepCode), feed, kind, stepCode);
}

std::string writeAdjustXLine() {
    const auto& st = state();
    const NcSettings& s = st.settings;
    const double r = s.isDiameter ? core::checked(st.writerMinR * 2) : st.writerMinR;
    std::string xWord;
    const std::string source = std::string(kCoordinatesName) + "の最小半径";
    if (s.axisSign1 == AxisSign::Plus) xWord = s.axisLetter1 + ncNumber(r, s.axisLetter1, source);
    if (s.axisSign1 == AxisSign::Minus) xWord = s.axisLetter1 + ncNumber(-r, s.axisLetter1, source);
    return "G00" + xWord + kAdjustX;
}

std::string writeAdjustRadialLine() { return blockText(adjustRadialBlock(MoveKind::ToothTurn, 1), 0, 0, 0); }

std::optional<double> adjustRadialX() {
    const NcSettings& s = state().settings;
    if (s.axisSign1 == AxisSign::None) return std::nullopt;
    return NcProgramCheck::ncWrittenValue(s.outsideDiameter) / 2.0 + kOutsideClearance;
}

double outsideX(double x) {
    const NcSettings& s = state().settings;
    // the variable (as the head writes it) with the sign of the point's X word, as the block writes it
    const double d = NcProgramCheck::ncWrittenValue(s.outsideDiameter);
    return tableX(s, machineX(s, x) < 0.0 ? -d : d);
}

bool writeToothBlocks(ProgramLines& out, std::span<const ToothBlock> blocks, double feed, int16_t kind,
                      int16_t stepCode) {
    SectionWords kept;
    for (const ToothBlock& b : blocks) {
        out.put(blockTextWith(b, feed, kind, stepCode, kept));
        if (state().writerAbortFlag == -1) return false;
    }
    return true;
}

void writeToothLoopEnd(ProgramLines& out, const std::string& n) {
    out.put("GOTO" + n + "1");
    out.put("N" + n + "2");
    out.put("M98" + pWord(state().settings.endOfProcessing) + "(END OF PROCESSING)");
    out.put("/M01");
    out.emptyRow();
}

}  // namespace zel::nc::NcProgramWriter
