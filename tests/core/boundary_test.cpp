// The C boundary against a careless or hostile host: array bounds anywhere in the 32-bit range,
// and the error an entry reports through zel_LastError.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/array2d.hpp"
#include "core/runtime.hpp"
#include "core/variant.hpp"
#include "exports/declare.hpp"
#include "exports/entry.hpp"
#include "host/workbook.hpp"
#include "support/abi_values.hpp"
#include "support/fixture.hpp"

// Test entries: one fails inside a change handler it causes, one only runs the handler.
ZEL_PROCEDURE(BoundaryTest, failInHandler, "") { zel::core::raise(zel::core::kErrSubscript); }
ZEL_PROCEDURE(BoundaryTest, writeWatchedCell, "") {
    zel::wb::sheet("wsMakeProgram").setRange("H6", zel::core::Variant("済"));
}
ZEL_PROCEDURE(BoundaryTest, stopTheRun, "") {
    zel::wb::msgBox("stop");
    zel::core::stopRun();
}

ZEL_DECLARE_FORMULA(GearToothMath, arcCos);
ZEL_DECLARE_CONSTRUCTOR(GearData);
ZEL_DECLARE_MEMBER_NUMBER(GearData, get_teeth);
ZEL_DECLARE_SETTER(GearData, teeth);

namespace zel::test {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct Bounds {
    int32_t lower1, upper1, lower2, upper2;
    int32_t error;  // the run-time error of the redimension, 0 when it succeeds
};

// Bounds a host may state; the error is the one Array2D's redimension raises.
const Bounds kBounds[] = {
    {kMin, kMax, kMin, kMax, core::kErrOutOfMemory},  // 2^32 x 2^32: the product wraps to 0 in 64 bits
    {0, kMax, 0, kMax, core::kErrOutOfMemory},
    {kMin, kMax, 1, 1, core::kErrOutOfMemory},
    {1, 0, kMin, kMax, core::kErrOutOfMemory},    // no rows, but an impossible column count
    {1, 65536, 1, 65536, core::kErrOutOfMemory},  // each fits, the product does not
    {1, -1, 1, 1, core::kErrSubscript},
    {kMax, kMax - 2, 1, 1, core::kErrSubscript},
    {1, 0, 1, 0, 0},
    {kMax, kMax, kMin, kMin, 0},
    {-3, 2, 5, 7, 0},
};

TEST(ArrayBounds, RedimensionChecksEachExtentBeforeMultiplying) {
    for (const Bounds& b : kBounds) {
        SCOPED_TRACE(std::to_string(b.lower1) + ".." + std::to_string(b.upper1) + " x " + std::to_string(b.lower2) +
                     ".." + std::to_string(b.upper2));
        core::Array2D<double> a(0, 1, 0, 1);
        EXPECT_EQ(errorOf([&] { a.redim(b.lower1, b.upper1, b.lower2, b.upper2); }), b.error);
        if (b.error != 0) {
            // a refused redimension leaves the array as it was
            EXPECT_EQ(a.rows(), 2);
            EXPECT_EQ(a.columns(), 2);
            EXPECT_EQ(errorOf([&] { a(1, 1) = 4.0; }), 0);
        } else if (a.isAllocated()) {
            a(b.upper1, b.upper2) = 1.5;
            a(b.lower1, b.lower2) = 2.5;
            EXPECT_EQ(a(b.upper1, b.upper2), b.lower1 == b.upper1 && b.lower2 == b.upper2 ? 2.5 : 1.5);
            EXPECT_EQ(errorOf([&] { a(int64_t(b.upper1) + 1, b.upper2); }), core::kErrSubscript);
        }
    }
    // elements given with the bounds must fill them
    EXPECT_EQ(errorOf([&] { core::Array2D<int>(1, 2, 1, 2, std::vector<int>{1, 2, 3}); }), core::kErrSubscript);
    EXPECT_EQ(errorOf([&] { core::Array2D<int>(1, 2, 1, 2, std::vector<int>{1, 2, 3, 4, 5}); }), core::kErrSubscript);
    const core::Array2D<int> given(1, 2, 1, 2, {1, 2, 3, 4});
    EXPECT_EQ(given(2, 1), 3);
    core::Array2D<int> grow(kMin, kMin, 1, 4);
    EXPECT_EQ(errorOf([&] { grow.growRows(kMax); }), core::kErrOutOfMemory);
    EXPECT_EQ(grow.upper1(), kMin);
    core::Array1D<int> line;
    EXPECT_EQ(errorOf([&] { line.redim(kMin, kMax); }), core::kErrOutOfMemory);
    EXPECT_EQ(errorOf([&] { line.redim(kMax, kMax); }), 0);
    EXPECT_EQ(errorOf([&] { line.growTo(kMin); }), core::kErrSubscript);
    EXPECT_EQ(line.size(), 1);
}

using BoundaryTest = WorkbookTest;

// The description zel_LastError gives, released as a result.
std::string lastErrorText(int32_t& number) {
    ZelValue d{};
    number = zel_LastError(&d);
    std::string text = d.kind == ZEL_STRING ? std::string(d.text, static_cast<size_t>(d.length)) : "?";
    zel_ReleaseValue(&d);
    return text;
}

TEST_F(BoundaryTest, AnImpossibleArrayArgumentIsARunTimeErrorOfTheEntry) {
    ZelValue item = abiNumber(0.5);  // the one item a host may really pass: impossible sizes never read it
    const ZelHandle gear = zel_GearData_new();
    ASSERT_NE(gear, 0);
    for (const Bounds& b : kBounds) {
        SCOPED_TRACE(std::to_string(b.lower1) + ".." + std::to_string(b.upper1) + " x " + std::to_string(b.lower2) +
                     ".." + std::to_string(b.upper2));
        ZelArray array{b.lower1, b.upper1, b.lower2, b.upper2, &item};
        // more items than the one passed (refused bounds are never multiplied out: the product may overflow)
        if (b.error == 0 && (int64_t(b.upper1) - b.lower1 + 1) * (int64_t(b.upper2) - b.lower2 + 1) > 1) continue;
        ZelValue arg{};
        arg.kind = ZEL_ARRAY;
        arg.array = &array;
        // an array is no number: a possible one is a type mismatch, an impossible one error 7
        const int32_t expected = b.error == core::kErrOutOfMemory ? core::kErrOutOfMemory : core::kErrTypeMismatch;

        ZelValue result{};
        zel_GearToothMath_arcCos(&result, &arg, 1);
        EXPECT_EQ(result.kind, ZEL_ERROR);
        EXPECT_EQ(result.code, ZEL_ERR_VALUE);
        int32_t number = 0;
        EXPECT_EQ(lastErrorText(number), core::errorDescription(expected));
        EXPECT_EQ(number, expected);

        zel_GearData_let_teeth(gear, &arg);  // a setter ends silently
        EXPECT_EQ(zel_LastError(nullptr), expected);
        EXPECT_EQ(zel_GearData_get_teeth(gear, &arg, 1), ZEL_ERROR_NUMBER);  // one argument too many
        EXPECT_EQ(zel_LastError(nullptr), core::kErrInvalidCall);
    }
    // without items, or with an upper bound two below the lower one
    ZelArray noItems{1, 2, 1, 1, nullptr};
    ZelArray inverted{5, 3, 1, 1, &item};
    for (ZelArray* array : {&noItems, &inverted, static_cast<ZelArray*>(nullptr)}) {
        ZelValue arg{};
        arg.kind = ZEL_ARRAY;
        arg.array = array;
        ZelValue result{};
        zel_GearToothMath_arcCos(&result, &arg, 1);
        EXPECT_EQ(result.code, ZEL_ERR_VALUE);
        EXPECT_EQ(zel_LastError(nullptr), core::kErrTypeMismatch);
    }
    zel_ReleaseHandle(gear);
}

TEST_F(BoundaryTest, LastErrorCoversTheHostsLastCallOnly) {
    ZelValue half = abiNumber(0.5), result{};
    ZelValue tooLarge = abiNumber(2.0);
    zel_GearToothMath_arcCos(&result, &tooLarge, 1);
    EXPECT_EQ(result.kind, ZEL_ERROR);
    zel_GearToothMath_arcCos(&result, &half, 1);  // the next call clears it, unread
    EXPECT_EQ(result.kind, ZEL_DOUBLE);
    int32_t number = -1;
    EXPECT_EQ(lastErrorText(number), "");
    EXPECT_EQ(number, 0);

    // an entry run inside the call (the change handler of a cell it writes) counts for the call
    sheet("wsMakeProgram").unprotect();  // the test's entry writes the cell without lifting it
    sheet("wsMakeProgram").onChange = [](standin::Sheet&, const host::CellRange&) {
        zel_BoundaryTest_failInHandler(nullptr, 0);
    };
    zel_BoundaryTest_writeWatchedCell(nullptr, 0);
    EXPECT_EQ(sheet("wsMakeProgram").get("H6"), host::CellValue::ofText("済"));
    EXPECT_EQ(lastErrorText(number), "Subscript out of range");
    EXPECT_EQ(number, core::kErrSubscript);
    // told once: a host that runs no entry before asking again hears of no error
    EXPECT_EQ(zel_LastError(nullptr), 0);

    // (the failed handler is told to the user when the outer procedure ends)
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_NE(dialogs().shown[0].prompt.find("インデックスが有効範囲にありません。"), std::string::npos);

    // a stop after a message box is no error
    zel_BoundaryTest_stopTheRun(nullptr, 0);
    EXPECT_EQ(zel_LastError(nullptr), 0);
    ASSERT_EQ(dialogs().shown.size(), 2u);

    // nor does an entry called before start-up leave the previous call's error behind
    zel_GearToothMath_arcCos(&result, &tooLarge, 1);
    ::TearDown();
    zel_GearToothMath_arcCos(&result, &half, 1);
    EXPECT_EQ(result.kind, ZEL_ERROR);
    EXPECT_EQ(zel_LastError(nullptr), 0);
}

}  // namespace
}  // namespace zel::test
