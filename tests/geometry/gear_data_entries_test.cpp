// GearData through its exported entries, in process with the in-memory workbook: handles,
// properties, the error values of the two member kinds, the point arrays as the host receives
// them, and the whole-run stop of an unrecognised tooth-thickness kind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "core/constants.hpp"
#include "core/registry.hpp"
#include "core/runtime.hpp"
#include "core/variant.hpp"
#include "exports/abi_value.hpp"
#include "exports/declare.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "support/fixture.hpp"

ZEL_DECLARE_CONSTRUCTOR(GearData);
ZEL_DECLARE_SETTER(GearData, teeth);
ZEL_DECLARE_SETTER(GearData, normalModule);
ZEL_DECLARE_SETTER(GearData, normalPressureAngle);
ZEL_DECLARE_SETTER(GearData, helixAngle);
ZEL_DECLARE_SETTER(GearData, thicknessKind);
ZEL_DECLARE_SETTER(GearData, thicknessValue);
ZEL_DECLARE_SETTER(GearData, measuringParameter);
ZEL_DECLARE_MEMBER_NUMBER(GearData, get_teeth);
ZEL_DECLARE_MEMBER_NUMBER(GearData, get_normalModule);
ZEL_DECLARE_MEMBER_NUMBER(GearData, get_normalPressureAngle);
ZEL_DECLARE_MEMBER_NUMBER(GearData, get_helixAngle);
ZEL_DECLARE_MEMBER_VALUE(GearData, get_thicknessKind);
ZEL_DECLARE_MEMBER_NUMBER(GearData, get_thicknessValue);
ZEL_DECLARE_MEMBER_NUMBER(GearData, get_measuringParameter);
ZEL_DECLARE_MEMBER_NUMBER(GearData, baseDiameter);
ZEL_DECLARE_MEMBER_NUMBER(GearData, pitchDiameter);
ZEL_DECLARE_MEMBER_NUMBER(GearData, normalProfileShift);
ZEL_DECLARE_MEMBER_NUMBER(GearData, baseSpaceWidthAngle);
ZEL_DECLARE_MEMBER_NUMBER(GearData, baseSpaceWidthAngleDeg);
ZEL_DECLARE_MEMBER_VALUE(GearData, spanMeasurement);
ZEL_DECLARE_MEMBER_VALUE(GearData, overBallDistance);
ZEL_DECLARE_MEMBER_VALUE(GearData, toothThicknessAt);
ZEL_DECLARE_MEMBER_VALUE(GearData, inverseInvolute);
ZEL_DECLARE_MEMBER_VALUE(GearData, pitchSectorPoints);
ZEL_DECLARE_MEMBER_VALUE(GearData, involuteSpacePoints);
ZEL_DECLARE_MEMBER_VALUE(GearData, ballOutline);

namespace {
struct GearDataProbeState {
    int value = 0;
};
zel::core::ModuleState<GearDataProbeState> probe("GearDataEntriesProbe");
}  // namespace

namespace zel::test {
namespace {

ZelValue num(double x) {
    ZelValue v{};
    v.kind = ZEL_DOUBLE;
    v.number = x;
    return v;
}

// The value points into s: a literal, or a string that outlives the call.
ZelValue txt(std::string_view s) {
    ZelValue v{};
    v.kind = ZEL_STRING;
    v.text = s.data();
    v.length = static_cast<int32_t>(s.size());
    return v;
}

const std::string kStopMessage = std::string("歯厚入力選択が正しく有りません。") + "\r\n" + "処理を中止します。";

class GearDataEntries : public WorkbookTest {
protected:
    void TearDown() override {
        if (h != 0) zel_ReleaseHandle(h);
        WorkbookTest::TearDown();
    }

    // A gear set through the property entries.
    ZelHandle make(double z, double mn, double alphaN, double beta, const std::string& kind, double value,
                   double parameter = 0) {
        h = zel_GearData_new();
        ZelValue v = num(z);
        zel_GearData_let_teeth(h, &v);
        v = num(mn);
        zel_GearData_let_normalModule(h, &v);
        v = num(alphaN);
        zel_GearData_let_normalPressureAngle(h, &v);
        v = num(beta);
        zel_GearData_let_helixAngle(h, &v);
        ZelValue k = txt(kind);
        zel_GearData_let_thicknessKind(h, &k);
        v = num(value);
        zel_GearData_let_thicknessValue(h, &v);
        v = num(parameter);
        zel_GearData_let_measuringParameter(h, &v);
        return h;
    }

    // The result of a variant-valued member, read back as a Variant and released.
    template <class Fn>
    core::Variant value(Fn fn, std::initializer_list<ZelValue> args = {}) {
        std::vector<ZelValue> a(args);
        ZelValue out;
        fn(h, &out, a.data(), static_cast<int32_t>(a.size()));
        core::Variant v = exports::fromAbi(out);
        zel_ReleaseValue(&out);
        return v;
    }

    ZelHandle h = 0;
};

bool isValueError(const core::Variant& v) { return v.isError() && v.errorCode() == ZEL_ERR_VALUE; }

TEST_F(GearDataEntries, PropertiesStoreWhatTheyAreGivenAndConvertTheirArguments) {
    make(21, 2, 20, 15, "OBD", 46.8, 3.5);
    EXPECT_EQ(zel_GearData_get_teeth(h, nullptr, 0), 21.0);
    EXPECT_EQ(zel_GearData_get_normalModule(h, nullptr, 0), 2.0);
    EXPECT_EQ(zel_GearData_get_normalPressureAngle(h, nullptr, 0), 20.0);
    EXPECT_EQ(zel_GearData_get_helixAngle(h, nullptr, 0), 15.0);
    EXPECT_EQ(zel_GearData_get_thicknessValue(h, nullptr, 0), 46.8);
    EXPECT_EQ(zel_GearData_get_measuringParameter(h, nullptr, 0), 3.5);
    core::Variant kind = value(zel_GearData_get_thicknessKind);
    ASSERT_TRUE(kind.isString());
    EXPECT_EQ(kind.asString(), "OBD");

    // Numeric text becomes a number; the kind's setter turns a number into text.
    ZelValue v = txt(" 31 ");
    zel_GearData_let_teeth(h, &v);
    EXPECT_EQ(zel_GearData_get_teeth(h, nullptr, 0), 31.0);
    v = num(2.5);
    zel_GearData_let_thicknessKind(h, &v);
    EXPECT_EQ(value(zel_GearData_get_thicknessKind).asString(), "2.5");
    // A text that is no number leaves the field as it was, silently.
    v = txt("abc");
    zel_GearData_let_teeth(h, &v);
    EXPECT_EQ(zel_GearData_get_teeth(h, nullptr, 0), 31.0);
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(GearDataEntries, NumberMembersGiveTheErrorNumberAndValueMembersValueError) {
    make(20, 2, 20, 0, "歯直転位係数", 0);
    EXPECT_REL(zel_GearData_baseDiameter(h, nullptr, 0), 37.58770483143634);
    EXPECT_NEAR(zel_GearData_baseSpaceWidthAngleDeg(h, nullptr, 0), 7.2921, 5e-5);
    core::Variant w = value(zel_GearData_spanMeasurement, {num(3)});
    ASSERT_EQ(w.type(), core::VarType::Double);
    EXPECT_NEAR(w.asDouble(), 15.3209, 5e-5);
    // k is a 16-bit integer: 2.5 rounds to 2 (halves to even), 40000 overflows.
    EXPECT_EQ(value(zel_GearData_spanMeasurement, {num(2.5)}), value(zel_GearData_spanMeasurement, {num(2)}));
    EXPECT_TRUE(isValueError(value(zel_GearData_spanMeasurement, {num(40000)})));
    // Inside the base circle: square root of a negative number.
    EXPECT_TRUE(isValueError(value(zel_GearData_toothThicknessAt, {num(30)})));
    // No convergence of the inverse involute.
    EXPECT_TRUE(isValueError(value(zel_GearData_inverseInvolute, {num(-5)})));
    // Wrong argument count.
    EXPECT_TRUE(isValueError(value(zel_GearData_toothThicknessAt)));
    EXPECT_EQ(zel_GearData_baseDiameter(h, nullptr, 1), ZEL_ERROR_NUMBER);

    ZelValue zero = num(0);
    zel_GearData_let_teeth(h, &zero);
    EXPECT_EQ(zel_GearData_baseSpaceWidthAngle(h, nullptr, 0), ZEL_ERROR_NUMBER);  // π / 0
    EXPECT_EQ(zel_GearData_baseDiameter(h, nullptr, 0), 0.0);
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(GearDataEntries, UnknownAndReleasedHandlesFailWithoutACrash) {
    EXPECT_EQ(zel_GearData_baseDiameter(0, nullptr, 0), ZEL_ERROR_NUMBER);
    EXPECT_EQ(zel_GearData_baseDiameter(987654321, nullptr, 0), ZEL_ERROR_NUMBER);
    ZelHandle g = zel_GearData_new();
    ASSERT_NE(g, 0);
    zel_ReleaseHandle(g);
    EXPECT_EQ(zel_GearData_pitchDiameter(g, nullptr, 0), ZEL_ERROR_NUMBER);
    ZelValue out;
    zel_GearData_ballOutline(g, &out, nullptr, 0);
    EXPECT_EQ(out.kind, ZEL_ERROR);
    ZelValue v = num(3);
    zel_GearData_let_teeth(g, &v);  // ends silently
}

TEST_F(GearDataEntries, PointArraysReachTheHostWithTheirBoundsAndEmptySeparators) {
    make(20, 2, 20, 0, "歯直転位係数", 0);
    core::Variant sector = value(zel_GearData_pitchSectorPoints, {num(40)});
    ASSERT_TRUE(sector.isArray());
    const auto& s = sector.array();
    EXPECT_EQ(s.lower1(), 0);
    EXPECT_EQ(s.upper1(), 4);
    EXPECT_EQ(s.lower2(), 0);
    EXPECT_EQ(s.upper2(), 1);
    EXPECT_EQ(s(0, 0).type(), core::VarType::Integer);
    EXPECT_TRUE(s(2, 0).isEmpty());
    EXPECT_TRUE(s(2, 1).isEmpty());

    double db = zel_GearData_baseDiameter(h, nullptr, 0);
    core::Variant space = value(zel_GearData_involuteSpacePoints, {num(db), num(7)});
    ASSERT_TRUE(space.isArray());
    EXPECT_EQ(space.array().lower1(), 1);
    EXPECT_EQ(space.array().upper1(), 3);
    EXPECT_EQ(space.array().lower2(), 1);
    EXPECT_EQ(space.array().upper2(), 2);
    EXPECT_TRUE(space.array()(2, 1).isEmpty());

    // Beyond the working array's capacity: #VALUE!, nothing else happens.
    EXPECT_TRUE(isValueError(value(zel_GearData_involuteSpacePoints, {num(1e9), num(7)})));

    core::Variant ball = value(zel_GearData_ballOutline, {num(3.5)});
    ASSERT_TRUE(ball.isArray());
    EXPECT_EQ(ball.array().upper1(), 120);
    EXPECT_EQ(ball.array().upper2(), 1);
}

TEST_F(GearDataEntries, FullWidthKindStopsTheRunOnlyWhereTheShiftIsNeeded) {
    make(20, 2, 20, 15, "ＯＢＤ", 44.9, 3.5);
    const double pi = core::PI;
    const double factor = core::degreeFactor;
    probe->value = 9;
    const int64_t resets = core::moduleResetCount();

    // The geometry works with any kind.
    EXPECT_REL(zel_GearData_baseDiameter(h, nullptr, 0), geometry::gtm::baseDiameter(20, 2, 20, 15));
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(probe->value, 9);

    // The space angle needs the profile shift: one box, then the whole run stops.
    EXPECT_EQ(zel_GearData_baseSpaceWidthAngle(h, nullptr, 0), ZEL_ERROR_NUMBER);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt, kStopMessage);
    EXPECT_EQ(dialogs().shown[0].buttons, host::kOkOnly);
    EXPECT_EQ(dialogs().shown[0].title, "");
    EXPECT_EQ(core::moduleResetCount(), resets + 1);
    EXPECT_EQ(probe->value, 0);  // every module back to its initial state
    EXPECT_EQ(core::PI, pi);     // the project constants keep theirs
    EXPECT_EQ(core::degreeFactor, factor);
    EXPECT_EQ(core::entryDepth(), 0);
    EXPECT_FALSE(core::stopPending());

    // The object itself belongs to the host and is still there; the next call stops again.
    EXPECT_EQ(value(zel_GearData_get_thicknessKind).asString(), "ＯＢＤ");
    EXPECT_TRUE(isValueError(value(zel_GearData_overBallDistance, {num(3.5)})));
    EXPECT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(core::moduleResetCount(), resets + 2);

    // With the half-width kind the same gear computes.
    ZelValue k = txt("OBD");
    zel_GearData_let_thicknessKind(h, &k);
    double x = zel_GearData_normalProfileShift(h, nullptr, 0);
    EXPECT_NE(x, ZEL_ERROR_NUMBER);
    EXPECT_EQ(dialogs().shown.size(), 2u);
}

TEST_F(GearDataEntries, EmptyKindStopsFromTheProfileShiftItself) {
    make(20, 2, 20, 0, "", 0);
    EXPECT_EQ(zel_GearData_normalProfileShift(h, nullptr, 0), ZEL_ERROR_NUMBER);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt, kStopMessage);
}

}  // namespace
}  // namespace zel::test
