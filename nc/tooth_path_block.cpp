// NcProgramWriter: the tooth-path blocks and the two "(ADJUST X VALUE)" lines.
#include "nc/tooth_path_block.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "core/checked.hpp"
#include "core/compare.hpp"
#include "core/convert.hpp"
#include "core/messages.hpp"
#include "host/workbook.hpp"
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
// put together without growing.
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

// The words of a block, each checked against the digits the controller reads; a refusal names the
// step's coordinates.
struct PathNumbers {
    int16_t kind;
    std::string text(double x, std::string_view word) const { return bounded(x, word, NcProgramCheck::NcForm::Nc); }
    std::string signedText(double x, std::string_view word) const {
        return bounded(x, word, NcProgramCheck::NcForm::NcSigned);
    }
    std::string bounded(double x, std::string_view word, NcProgramCheck::NcForm form) const {
        std::optional<std::string> t = NcProgramCheck::ncWordText(x, form);
        if (!t) refuseNcNumber(word, x, resultOf(kind, kCoordinatesName), form);
        return std::move(*t);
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

// The words of one path row.
struct Words {
    std::string x, y, z, c;
    double xs = 0;
};

}  // namespace

FirstBlockMode parseFirstBlockMode(std::string_view text) {
    if (text == "0YC") return FirstBlockMode::RapidYC;
    if (text == "0X") return FirstBlockMode::OutsideX;
    if (text == "1X") return FirstBlockMode::FeedX;
    return FirstBlockMode::Rapid;
}

bool sameAtMicron(double a, double b) {
    return core::fix(core::checked(a * kMicronsPerMillimetre)) == core::fix(core::checked(b * kMicronsPerMillimetre));
}
bool sameAtMicron(const Variant& a, const Variant& b) { return sameAtMicron(num(a), num(b)); }

std::string writeToothPathBlock(int16_t j, double feed, int16_t kind, int16_t stepCode, FirstBlockMode mode) {
    auto& st = state();
    const NcSettings& s = st.settings;
    const core::VariantArray& table = st.pathTable;

    // The point of row j with the signs of the axes (Y the other way round).
    const double xs = machineX(s, num(table(j, path::kPathX)));
    const double c = signed_(s.axisSign4, num(table(j, path::kPathC)));
    const double y = -signed_(s.axisSign2, num(table(j, path::kPathY)));
    const double z = signed_(s.axisSign3, num(table(j, path::kPathZ)));
    const char* sL = s.axisSign4 == AxisSign::Plus ? "+" : s.axisSign4 == AxisSign::Minus ? "-" : "";
    const char* sR = s.axisSign4 == AxisSign::Plus ? "-" : s.axisSign4 == AxisSign::Minus ? "+" : "";
    const PathWords words = pathWordsOf(kind);
    const bool axialShape = words == PathWords::AxialShape;
    const bool flankOffsets = words == PathWords::FlankOffsets;
    double zL = 0, zR = 0;
    if (axialShape) {
        zL = signed_(s.axisSign3, st.writerZMaxL);
        zR = signed_(s.axisSign3, st.writerZMaxR);
    }

    const PathNumbers number{kind};
    const bool noYAxis = s.axisLetter2 == kNoAxis;
    if (noYAxis && std::fabs(y) > kNoYAxisTolerance) {
        wb::msgBox(wb::lines({kYWithoutYAxis, kReviewAndRetry, kStopProcessing}));
        st.writerAbortFlag = -1;
        return {};
    }

    const Variant& sideCell = table(j, path::kPathSide);
    const std::optional<layout::Side> side =
        sideCell.isString() ? layout::parseSide(sideCell.asString()) : std::optional<layout::Side>();

    // The words of the row, each put only into a block that holds it (an empty word where the
    // kind, the axes or the row have none).
    const auto putX = [&](std::string& out) {
        if (axialShape) {
            out += s.axisLetter1;
            out += number.text(xs, s.axisLetter1);
        }
        if (flankOffsets) {
            out += s.axisLetter1;
            out += '[';
            out += number.text(xs, s.axisLetter1);
            out += '+';
            out += macro(slot::kLeftShapeOrRadialOffset);
            out += ']';
        }
    };
    const auto putY = [&](std::string& out) {
        if (noYAxis) return;
        out += s.axisLetter2;
        out += number.text(y, s.axisLetter2);
    };
    const auto putZ = [&](std::string& out) {
        if (axialShape && side) {
            const bool left = *side == layout::Side::Left;
            const double zMax = left ? zL : zR;
            out += s.axisLetter3;
            out += "[[";
            out += number.text(z, s.axisLetter3);
            out += number.signedText(-zMax, s.axisLetter3);
            out += "]*";
            out += macro(left ? slot::kLeftShapeOrRadialOffset : slot::kRightShapeOrRadialOffset);
            out += number.signedText(zMax, s.axisLetter3);
            out += '+';
            out += macro(slot::kAxialOffset);
            out += ']';
        }
        if (!flankOffsets) return;
        const bool front = stepCode == kLeftFlank || stepCode == kRightFlank || stepCode == kLeftAndRightFlank;
        if (!front && !isBackFaceCode(stepCode)) return;
        out += s.axisLetter3;
        out += '[';
        out += number.text(z, s.axisLetter3);
        out += '+';
        out += macro(slot::kAxialOffset);
        if (!front) {
            out += s.axisSign3 == AxisSign::Plus ? "+" : s.axisSign3 == AxisSign::Minus ? "-" : "";
            out += macro(slot::kGearWidth);
        }
        out += ']';
    };
    const auto putC = [&](std::string& out) {
        if (!side) return;
        out += s.axisLetter4;
        out += '[';
        out += number.text(c, s.axisLetter4);
        out += '+';
        out += macro(slot::kToothRotation);
        out += '+';
        out += macro(slot::kRotationalOffset);
        out += *side == layout::Side::Left ? sL : sR;
        out += macro(slot::kRotationalChamferSize);
        out += ']';
    };

    std::string block;
    block.reserve(kBlockCapacity);
    if (j == 1) {
        switch (mode) {
            case FirstBlockMode::Rapid:
                block = "G00";
                putX(block);
                putY(block);
                putC(block);
                return block;
            case FirstBlockMode::RapidYC:
                block = "G00";
                putY(block);
                putC(block);
                return block;
            case FirstBlockMode::OutsideX:
                return s.axisLetter1 + "[" + signPrefix(xs) + macro(slot::kOutsideDiameter) + "]" + kAdjustX;
            case FirstBlockMode::FeedX:
                block = "G01";
                putX(block);
                return block + "F" + number.feed(feed);
        }
        return {};
    }

    // A word goes into the block where its value moves from the row before (the rotary word also
    // where the side changes).
    const int16_t p = static_cast<int16_t>(j - 1);
    const bool xMoves = !sameAtMicron(table(j, path::kPathX), table(p, path::kPathX));
    const bool yMoves = !sameAtMicron(table(j, path::kPathY), table(p, path::kPathY));
    const bool zMoves = !sameAtMicron(table(j, path::kPathZ), table(p, path::kPathZ));
    const bool cMoves = !sameAtMicron(table(j, path::kPathC), table(p, path::kPathC)) ||
                        !core::valuesEqual(table(j, path::kPathSide), table(p, path::kPathSide));
    const double flag = num(table(j, path::kPathMove)), previousFlag = num(table(p, path::kPathMove));
    if (flag == path::kPositioning && previousFlag == path::kCutting)
        return "G00" + s.axisLetter3 + "[" + macro(slot::kApproachStart) + "]";
    const bool feedsIn = flag == path::kCutting && previousFlag == path::kPositioning;
    if (feedsIn) block = "G01";
    if (xMoves) putX(block);
    if (yMoves) putY(block);
    if (zMoves) putZ(block);
    if (cMoves) putC(block);
    if (feedsIn) {
        block += 'F';
        block += number.feed(feed);
    }
    return block;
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

std::string writeAdjustRadialLine() {
    const NcSettings& s = state().settings;
    const std::string a = s.isDiameter ? macro(slot::kOutsideDiameter) : macro(slot::kOutsideDiameter) + "/2";
    const std::string d = NcProgramCheck::formatNc(s.isDiameter ? 2.0 * kOutsideClearance : kOutsideClearance);
    std::string xWord;
    if (s.axisSign1 == AxisSign::Plus) xWord = s.axisLetter1 + "[" + a + "+" + d + "]";
    if (s.axisSign1 == AxisSign::Minus) xWord = s.axisLetter1 + "[-" + a + "-" + d + "]";
    return "G00" + xWord + kAdjustX;
}

std::optional<double> adjustRadialX() {
    const NcSettings& s = state().settings;
    if (s.axisSign1 == AxisSign::None) return std::nullopt;
    return s.outsideDiameter / 2.0 + kOutsideClearance;
}

double outsideX(double x) {
    const NcSettings& s = state().settings;
    // the variable with the sign of the point's X word, as the block writes it
    const double d = s.outsideDiameter;
    return tableX(s, machineX(s, x) < 0.0 ? -d : d);
}

bool writeToothPathBlocks(ProgramLines& out, int32_t first, int32_t last, double feed, int16_t kind, int16_t stepCode) {
    for (int32_t j = first; j <= last; ++j) {
        const int16_t row = core::toInteger(static_cast<double>(j));
        out.put(writeToothPathBlock(row, feed, kind, stepCode, FirstBlockMode::Rapid));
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
