// CalcUtil's formula helpers: chamfer dimensions of a helical flank edge, the intersections,
// quadratic roots and the last used row, directly and through their entries.
#include <gtest/gtest.h>

#include <cmath>

#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "formulas/calc_util.hpp"
#include "formulas/entry_call.hpp"
#include "support/fixture.hpp"

ZEL_DECLARE_FORMULA(CalcUtil, chamferSize);
ZEL_DECLARE_FORMULA(CalcUtil, chamferFaceLength);
ZEL_DECLARE_FORMULA(CalcUtil, lineIntersect);
ZEL_DECLARE_FORMULA(CalcUtil, lineCircleAngle);
ZEL_DECLARE_FORMULA(CalcUtil, quadRoot);
ZEL_DECLARE_FORMULA(CalcUtil, lastUsedRow);

namespace zel::test {
namespace {

namespace cu = formulas::CalcUtil;
using core::RuntimeError;
using core::Variant;

class CalcUtilFunctions : public ::testing::Test {
protected:
    void SetUp() override { core::initProjectConstants(); }
};

double dbl(const Variant& v) {
    EXPECT_EQ(v.type(), core::VarType::Double);
    return core::toDouble(v);
}

const char* const kLeftAcute = "左歯面（鋭角）";
const char* const kRightAcute = "右歯面（鋭角）";
const char* const kLeftObtuse = "左歯面（鈍角）";
const char* const kRightObtuse = "右歯面（鈍角）";

TEST_F(CalcUtilFunctions, ChamferSizeOfAHelicalEdge) {
    // tan(betaD) = 0.364821, c = 0.5 - 0.3 * t = 0.390554 on the acute edges
    for (const char* acute : {kLeftAcute, kRightAcute}) {
        EXPECT_NEAR(dbl(cu::chamferSize(30, 2, 20, 64, 0.5, 0.3, acute, "面取量")), 0.492475, 5e-7);
        EXPECT_NEAR(dbl(cu::chamferSize(30, 2, 20, 64, 0.5, 0.3, acute, "角度")), 52.4707, 5e-5);
    }
    for (const char* obtuse : {kLeftObtuse, kRightObtuse})
        EXPECT_NEAR(dbl(cu::chamferSize(30, 2, 20, 64, 0.5, 0.3, obtuse, "面取量")), 0.679283, 5e-7);
}

TEST_F(CalcUtilFunctions, ChamferSizeSpecialTexts) {
    // spur gear: c = a on every flank
    for (const char* flank : {kLeftAcute, kRightObtuse}) {
        EXPECT_REL(dbl(cu::chamferSize(30, 2, 0, 64, 0.5, 0.3, flank, "面取量")), std::sqrt(0.5 * 0.5 + 0.3 * 0.3));
        EXPECT_REL(dbl(cu::chamferSize(30, 2, 0, 64, 0.5, 0.3, flank, "角度")), std::atan(0.5 / 0.3) * 180 / core::PI);
    }
    // an unknown flank text: c = 0, amount |b|, angle 0 (the brackets must be full-width)
    for (const char* flank : {"", "左歯面(鋭角)", "left"}) {
        EXPECT_EQ(dbl(cu::chamferSize(30, 2, 20, 64, 0.5, -0.3, flank, "面取量")), 0.3) << flank;
        EXPECT_EQ(dbl(cu::chamferSize(30, 2, 20, 64, 0.5, -0.3, flank, "角度")), 0.0) << flank;
    }
    EXPECT_TRUE(cu::chamferSize(30, 2, 20, 64, 0.5, 0.3, kLeftAcute, "面取り量").isEmpty());
    // the angle is always computed: b = 0 fails also for the amount
    EXPECT_THROW(cu::chamferSize(30, 2, 20, 64, 0.5, 0, kLeftAcute, "面取量"), RuntimeError);
}

TEST_F(CalcUtilFunctions, ChamferWidthAndFaceLength) {
    EXPECT_NEAR(dbl(cu::chamferWidth(30, 2, 20, 64, 45, 0.5, kLeftAcute)), 0.366348, 5e-7);
    EXPECT_NEAR(dbl(cu::chamferWidth(30, 2, 20, 64, 45, 0.5, kRightObtuse)), 0.787180, 5e-7);
    EXPECT_NEAR(cu::chamferFaceLength(30, 2, 20, 64, 45, 0.5, kRightAcute), 0.518095, 5e-7);
    EXPECT_NEAR(cu::chamferFaceLength(30, 2, 20, 64, 45, 0.5, kLeftObtuse), 1.113241, 5e-7);
    EXPECT_TRUE(cu::chamferWidth(30, 2, 20, 64, 45, 0.5, "").isEmpty());
    EXPECT_EQ(cu::chamferFaceLength(30, 2, 20, 64, 45, 0.5, ""), 0.0);
    // spur gear and A = 0: t + tA = 0 and tA - t = 0
    EXPECT_THROW(cu::chamferWidth(30, 2, 0, 64, 0, 0.5, kLeftAcute), RuntimeError);
    EXPECT_THROW(cu::chamferFaceLength(30, 2, 0, 64, 0, 0.5, kRightObtuse), RuntimeError);
}

TEST_F(CalcUtilFunctions, LineIntersect) {
    struct Case {
        double y1, x1, y2, x2, y3, x3, y4, x4;
        double X, Y, onX, onY;
    } cases[] = {
        // line 1 through (0,0) and (4,2); line 2 the vertical x = 2 from y = -1 to 5
        {0, 0, 2, 4, -1, 2, 5, 2, 2, 1, 2, 1},
        // line 2 at x = 5: the lines meet, the segments do not
        {0, 0, 2, 4, -1, 5, 5, 5, 5, 2.5, 9999999, 9999999},
        // line 1 vertical
        {-1, 2, 5, 2, 0, 0, 2, 4, 2, 1, 2, 1},
        // two sloped segments touching at an end point
        {0, 0, 2, 2, 2, 2, 0, 4, 2, 2, 2, 2},
        // two vertical lines
        {0, 1, 1, 1, 0, 2, 1, 2, 9999999, 9999999, 9999999, 9999999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ") x ("
                                          << c.x3 << "," << c.y3 << ")-(" << c.x4 << "," << c.y4 << ")");
        auto at = [&](const char* what) {
            return dbl(cu::lineIntersect(c.y1, c.x1, c.y2, c.x2, c.y3, c.x3, c.y4, c.x4, what));
        };
        EXPECT_DOUBLE_EQ(at("X"), c.X);
        EXPECT_DOUBLE_EQ(at("Y"), c.Y);
        EXPECT_DOUBLE_EQ(at("onX"), c.onX);
        EXPECT_DOUBLE_EQ(at("onY"), c.onY);
        EXPECT_TRUE(cu::lineIntersect(c.y1, c.x1, c.y2, c.x2, c.y3, c.x3, c.y4, c.x4, "x").isEmpty());
    }
    // parallel sloped lines fail
    EXPECT_THROW(cu::lineIntersect(0, 0, 1, 1, 1, 0, 2, 1, "X"), RuntimeError);
}

TEST_F(CalcUtilFunctions, LineCircleAngleAndQuadRoot) {
    EXPECT_NEAR(cu::lineCircleAngle(10, -1.0, 8.0, 1.0, 8.0), -0.643501, 5e-7);
    // numeric texts and an empty value read as numbers
    EXPECT_NEAR(cu::lineCircleAngle(10, Variant("-1"), Variant(8.0), Variant(1.0), Variant("8")), -0.643501, 5e-7);
    EXPECT_THROW(cu::lineCircleAngle(10, 1.0, 0.0, 1.0, 8.0), RuntimeError);   // vertical
    EXPECT_THROW(cu::lineCircleAngle(5, -1.0, 8.0, 1.0, 8.0), RuntimeError);   // misses the circle
    EXPECT_THROW(cu::lineCircleAngle(10, -1.0, 0.0, 1.0, 0.0), RuntimeError);  // y = 0 at the point
    EXPECT_THROW(cu::lineCircleAngle(10, Variant("x"), 8.0, 1.0, 8.0), RuntimeError);

    EXPECT_EQ(dbl(cu::quadRoot(1, -3, 2, "plus")), 2.0);
    EXPECT_EQ(dbl(cu::quadRoot(1, -3, 2, "minus")), 1.0);
    EXPECT_TRUE(cu::quadRoot(1, -3, 2, "Plus").isEmpty());
    EXPECT_TRUE(cu::quadRoot(1, 0, 1, "other").isEmpty());  // nothing computed for another text
    EXPECT_THROW(cu::quadRoot(0, -3, 2, "plus"), RuntimeError);
    EXPECT_THROW(cu::quadRoot(1, 0, 1, "minus"), RuntimeError);
}

// ---- through the entries, with the workbook ---------------------------------------------------

class CalcUtilEntries : public WorkbookTest {
protected:
    standin::Sheet& data() { return sheet("wsAuxiliaryA"); }
    Result lastUsedRow(double row, double col, double n) {
        std::string tab = data().tabName();
        return callFormula(zel_CalcUtil_lastUsedRow, {txt(tab.c_str()), num(row), num(col), num(n)});
    }
};

TEST_F(CalcUtilEntries, FailuresAndUnknownKeys) {
    EXPECT_TRUE(callFormula(zel_CalcUtil_chamferSize,
                            {num(30), num(2), num(20), num(64), num(0.5), num(0), txt(kLeftAcute), txt("面取量")})
                    .isValueError());
    EXPECT_TRUE(callFormula(zel_CalcUtil_lineIntersect,
                            {num(0), num(0), num(1), num(1), num(1), num(0), num(2), num(1), txt("X")})
                    .isValueError());
    EXPECT_TRUE(callFormula(zel_CalcUtil_quadRoot, {num(1), num(-3), num(2), txt("PLUS")}).isEmpty());
    Result face =
        callFormula(zel_CalcUtil_chamferFaceLength, {num(30), num(2), num(20), num(64), num(45), num(0.5), txt("?")});
    EXPECT_EQ(face.kind, ZEL_DOUBLE);
    EXPECT_EQ(face.number, 0.0);
    Result angle = callFormula(zel_CalcUtil_lineCircleAngle, {num(10), txt("-1"), num(8), num(1), emptyValue()});
    EXPECT_EQ(angle.kind, ZEL_DOUBLE);  // y2 empty = 0: another line, still a number
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(CalcUtilEntries, LastUsedRowFindsTheEndOfTheRun) {
    // rows 5 to 7 filled in some of the columns B..D, row 8 empty
    data().put("C5", host::CellValue::ofNumber(1));
    data().put("B6", host::CellValue::ofText("x"));
    data().put("D7", host::CellValue::ofNumber(0));
    data().put("E8", host::CellValue::ofNumber(1));  // outside the columns
    Result r = lastUsedRow(5, 2, 3);
    ASSERT_EQ(r.kind, ZEL_INTEGER);
    EXPECT_EQ(r.code, 7);
    EXPECT_EQ(lastUsedRow(4, 2, 3).code, 3);  // an empty start row gives row - 1
    EXPECT_EQ(lastUsedRow(6, 2, 3).code, 7);
    EXPECT_EQ(lastUsedRow(5, 5, 1).code, 4);  // column E alone: row 5 empty
    EXPECT_EQ(lastUsedRow(8, 5, 1).code, 8);
    // an unknown tab name
    EXPECT_TRUE(callFormula(zel_CalcUtil_lastUsedRow, {txt("no such sheet"), num(5), num(2), num(3)}).isValueError());
    // row 0 and column 0 are no cells
    EXPECT_TRUE(lastUsedRow(0, 2, 3).isValueError());
    EXPECT_TRUE(lastUsedRow(5, 0, 1).isValueError());
}

TEST_F(CalcUtilEntries, LastUsedRowCounterIs16Bit) {
    // a run that reaches row 32767 overflows the counter
    for (int64_t r = 32700; r <= 32767; ++r) data().put("A" + std::to_string(r), host::CellValue::ofNumber(1));
    EXPECT_TRUE(lastUsedRow(32700, 1, 1).isValueError());
    // one row short of it still counts
    data().put("A32767", host::CellValue::empty());
    Result r = lastUsedRow(32700, 1, 1);
    ASSERT_EQ(r.kind, ZEL_INTEGER);
    EXPECT_EQ(r.code, 32766);
    // start rows beyond the 16-bit range do not reach the function
    EXPECT_TRUE(lastUsedRow(32768, 1, 1).isValueError());
}

}  // namespace
}  // namespace zel::test
