// GearData: fields, core geometry, profile shift and the tooth-thickness measures, called on the
// C++ class directly (no workbook needed).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/constants.hpp"
#include "core/errors.hpp"
#include "geometry/gear_data.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "support/fixture.hpp"

namespace zel::geometry {
namespace {

using core::PI;

using zel::test::errorOf;

// Builds a gear field by field with no checks. The default kind is a normal shift of value 0, so
// gear(z, mn, αn, β) is an unshifted gear. For the measure kinds, the value is the measured
// dimension and the parameter is the ball diameter or the span tooth count, as in gear(31, 2, 20,
// 15, kKindOverBall, 70.09837, 3.5).
GearData gear(double z, double mn, double alphaN, double beta, const std::string& kind = GearData::kKindNormalShift,
              double value = 0, double parameter = 0) {
    GearData g;
    g.teeth = z;
    g.normalModule = mn;
    g.normalPressureAngle = alphaN;
    g.helixAngle = beta;
    g.thicknessKind = kind;
    g.thicknessValue = value;
    g.measuringParameter = parameter;
    return g;
}

// Pure computations: only the project constants need to be set.
class GearDataPure : public ::testing::Test {
protected:
    void SetUp() override { core::initProjectConstants(); }
};
using GearDataFailures = GearDataPure;
using GearDataFields = GearDataPure;
using GearDataGeometry = GearDataPure;
using GearDataInverseInvolute = GearDataPure;
using GearDataMeasures = GearDataPure;
using GearDataProfileShift = GearDataPure;

// Used where the expected value is quoted to a fixed number of decimals: the tolerance is half a
// unit of the last quoted digit, e.g. 0.127271 with 5e-7.
#define EXPECT_DIGITS(actual, expected, tolerance) EXPECT_NEAR((actual), (expected), (tolerance))

TEST_F(GearDataFields, NewGearHoldsZerosAndAnEmptyKindAndStoresWhatItIsGiven) {
    // The factory hands back a pointer-like object, checked for non-null before any field is read.
    auto g = newGearData();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->teeth, 0.0);
    EXPECT_EQ(g->normalModule, 0.0);
    EXPECT_EQ(g->normalPressureAngle, 0.0);
    EXPECT_EQ(g->helixAngle, 0.0);
    EXPECT_EQ(g->thicknessValue, 0.0);
    EXPECT_EQ(g->measuringParameter, 0.0);
    EXPECT_EQ(g->thicknessKind, "");
    // Two factories give two objects that share nothing.
    auto h = newGearData();
    h->teeth = -3.5;  // stored unchanged, no check
    EXPECT_EQ(h->teeth, -3.5);
    EXPECT_EQ(g->teeth, 0.0);
}

TEST_F(GearDataGeometry, SpurGearWorkedValues) {
    // z = 20, mn = 2, αn = 20°, β = 0 gives mt = 2 / cos 0 = 2, d = 20·2 = 40 and db = 40·cos 20°
    // = 37.5877. With no helix, the base helix angle and the lead are both 0.
    GearData g = gear(20, 2, 20, 0);
    EXPECT_EQ(g.normalPressureAngleRad(), (20 * PI) / 180);
    EXPECT_EQ(g.transversePressureAngle(), g.normalPressureAngleRad());
    EXPECT_EQ(g.transverseModule(), 2.0);
    EXPECT_EQ(g.pitchDiameter(), 40.0);
    EXPECT_REL(g.baseDiameter(), 37.58770483143634);
    EXPECT_EQ(g.baseHelixAngle(), 0.0);
    EXPECT_EQ(g.lead(), 0.0);
    // inv 20° = tan 0.349066 − 0.349066 = 0.014904, so S = 0.157080 − 2·0.014904 = 0.127271 rad,
    // which is 7.2921°.
    EXPECT_DIGITS(g.baseSpaceWidthAngle(), 0.127271, 5e-7);
    EXPECT_DIGITS(g.baseSpaceWidthAngleDeg(), 7.2921, 5e-5);
    // S = π/z − 2 inv αt when xn = 0.
    EXPECT_REL(g.baseSpaceWidthAngle(),
               PI / 20 - 2 * (std::tan(g.transversePressureAngle()) - g.transversePressureAngle()));
    // For a spur gear the span over k = 3 teeth is mn cos αn (π(k − 0.5) + z inv αn) =
    // 1.87939·(7.85398 + 0.29809) = 15.3209.
    EXPECT_DIGITS(g.spanMeasurement(3), 15.3209, 5e-5);
    // 20·20/180 + 0.5 = 2.722, which rounds to the 3 teeth spanned above.
    EXPECT_REL(g.spanToothCount(), 20.0 * 20.0 / 180.0 + 0.5);
    EXPECT_REL(g.toothThicknessAt(40), PI);  // π · mn / 2 on the pitch circle
    EXPECT_DIGITS(g.overBallDistance(3.5), 44.9293, 5e-5);
    EXPECT_EQ(g.evenOverBallDistance(3.5), g.overBallDistance(3.5));  // even z: nothing to undo
}

TEST_F(GearDataGeometry, SpurGearTransverseAndNormalShiftAgree) {
    // With β = 0, cos β = 1, so a transverse shift of 0.25 equals a normal shift of 0.25 and both
    // kinds give the same space angle.
    GearData n = gear(20, 2, 20, 0, GearData::kKindNormalShift, 0.25);
    GearData t = gear(20, 2, 20, 0, GearData::kKindTransverseShift, 0.25);
    EXPECT_EQ(n.normalProfileShift(), 0.25);
    EXPECT_EQ(t.normalProfileShift(), 0.25);
    EXPECT_EQ(t.transverseProfileShift(), 0.25);
    EXPECT_EQ(t.baseSpaceWidthAngle(), n.baseSpaceWidthAngle());
}

TEST_F(GearDataGeometry, HelicalGearWorkedValues) {
    // z = 30, mn = 2, αn = 20°, β = 15° gives mt = 2 / cos 15° = 2.07055 and d = 62.1166.
    GearData g = gear(30, 2, 20, 15);
    EXPECT_REL(g.helixAngleRad(), (15 * PI) / 180);
    EXPECT_REL(g.transverseModule(), 2 / std::cos((15 * PI) / 180));
    EXPECT_REL(g.pitchDiameter(), 30 * g.transverseModule());
    EXPECT_REL(g.transversePressureAngle(), gtm::transversePressureAngle(20, 15));
    EXPECT_REL(g.baseDiameter(), gtm::baseDiameter(30, 2, 20, 15));
    EXPECT_REL(g.transversePressureAngleDeg(), g.transversePressureAngle() * 180 / PI);
    // tan βb = cos αt · tan β
    EXPECT_REL(std::tan(g.baseHelixAngle()), std::cos(g.transversePressureAngle()) * std::tan(g.helixAngleRad()));
    EXPECT_REL(g.baseHelixAngleDeg(), g.baseHelixAngle() * 180 / PI);
    // Lead = π d / tan β = π·62.1166 / 0.267949 = 728.291. The gear given with β = −15° gets the
    // same magnitude with the opposite sign.
    EXPECT_DIGITS(g.lead(), 728.2909, 5e-5);
    EXPECT_REL(g.lead(), gtm::lead(30, 2, 15));
    GearData left = gear(30, 2, 20, -15);
    EXPECT_REL(left.lead(), -g.lead());

    // The same gear described with another normal pressure angle.
    EXPECT_DIGITS(g.helixAngleForPressureAngle(14.5), 14.5492, 5e-5);
    EXPECT_DIGITS(g.normalModuleForPressureAngle(14.5), 1.94122, 5e-6);
    GearData other = gear(30, g.normalModuleForPressureAngle(14.5), 14.5, g.helixAngleForPressureAngle(14.5));
    EXPECT_REL(other.baseDiameter(), g.baseDiameter());
    EXPECT_REL(other.baseHelixAngle(), g.baseHelixAngle());
    EXPECT_REL(g.helixAngleForPressureAngle(20), 15.0);
    EXPECT_REL(g.normalModuleForPressureAngle(20), 2.0);
}

TEST_F(GearDataGeometry, OverBallDistanceWorkedValuesForOddAndEvenTeeth) {
    // xn = 0.3, z = 31 (odd: the reduced dimension) and z = 30.
    EXPECT_DIGITS(gear(31, 2, 20, 15, GearData::kKindNormalShift, 0.3).overBallDistance(3.5), 70.09837, 5e-6);
    EXPECT_DIGITS(gear(30, 2, 20, 15, GearData::kKindNormalShift, 0.3).overBallDistance(3.5), 68.10606, 5e-6);
    // The quoted dimensions carry five decimals: xn to about 2e-5.
    EXPECT_DIGITS(gear(31, 2, 20, 15, GearData::kKindOverBall, 70.09837, 3.5).normalProfileShift(), 0.3, 2e-5);
    EXPECT_DIGITS(gear(30, 2, 20, 15, GearData::kKindOverBall, 68.10606, 3.5).normalProfileShift(), 0.3, 2e-5);

    // z = 21 is odd, so overBallDistance gives the smaller dimension across balls that are not
    // opposite. evenOverBallDistance scales the centre part back by 1/cos(π/(2z)): 3.5 + (46.8139
    // − 3.5)/cos(π/42) = 46.9354.
    GearData g = gear(21, 2, 20, 0);
    EXPECT_DIGITS(g.overBallDistance(3.5), 46.8139, 5e-5);
    EXPECT_DIGITS(g.evenOverBallDistance(3.5), 46.9354, 5e-5);
    // The ball touches the flank at 42.0942, outside the 39.4671 base circle, where the involute
    // exists.
    EXPECT_DIGITS(g.ballContactDiameter(3.5), 42.0942, 5e-5);
    EXPECT_DIGITS(g.baseDiameter(), 39.4671, 5e-5);
    EXPECT_GT(g.ballContactDiameter(3.5), g.baseDiameter());
    double m = g.overBallDistance(3.5);
    EXPECT_REL(g.evenOverBallDistance(3.5), 3.5 + (m - 3.5) / std::cos(PI / 42));
}

TEST_F(GearDataGeometry, FractionalToothCountTakesTheOddBranch) {
    // 21.5 is not an even whole number, so it takes the odd branch with cos(π/(2·21.5)) =
    // cos(π/43). The OBD kind still inverts its distance to xn = 0.2.
    GearData g = gear(21.5, 2, 20, 0, GearData::kKindNormalShift, 0.2);
    double m = g.overBallDistance(3.5);
    double even = g.evenOverBallDistance(3.5);
    EXPECT_GT(even, m);
    EXPECT_REL(even, 3.5 + (m - 3.5) / std::cos(PI / 43));
    EXPECT_DIGITS(gear(21.5, 2, 20, 0, GearData::kKindOverBall, m, 3.5).normalProfileShift(), 0.2, 1e-9);
    // A whole even count built from a double is even.
    GearData e = gear(22, 2, 20, 0, GearData::kKindNormalShift, 0.2);
    EXPECT_EQ(e.evenOverBallDistance(3.5), e.overBallDistance(3.5));
}

// Each measure, given as the kind's value, gives back the profile shift it was computed from.
TEST_F(GearDataProfileShift, EveryMeasureKindInvertsItsMeasure) {
    struct Case {
        double z, beta, x;
    };
    // The cases mix odd, even and fractional z, spur gears and both helix signs, and zero,
    // negative and positive shifts. Each measure is computed from xn and fed back as the value of
    // its own kind.
    const Case cases[] = {{20, 0, 0}, {21, 0, 0.3}, {31, 15, 0.3}, {30, 15, -0.2}, {21.5, 25, 0.45}, {17, -20, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "z " << c.z << " beta " << c.beta << " x " << c.x);
        GearData source = gear(c.z, 2.5, 20, c.beta, GearData::kKindNormalShift, c.x);

        double m = source.overBallDistance(4.0);
        // The over-ball inverse is held to 1e-6, while the span, pitch-arc and transverse-shift
        // inverses below reach 1e-12.
        EXPECT_NEAR(gear(c.z, 2.5, 20, c.beta, GearData::kKindOverBall, m, 4.0).normalProfileShift(), c.x, 1e-6);

        double w = source.spanMeasurement(4);
        EXPECT_NEAR(gear(c.z, 2.5, 20, c.beta, GearData::kKindSpan, w, 4).normalProfileShift(), c.x, 1e-12);

        double s = source.toothThicknessAt(source.pitchDiameter());
        EXPECT_NEAR(gear(c.z, 2.5, 20, c.beta, GearData::kKindPitchArc, s).normalProfileShift(), c.x, 1e-12);

        // xt = xn · cos β, e.g. 0.3 · cos 15° = 0.28978 for the case with z = 31.
        double xt = c.x * std::cos(source.helixAngleRad());
        EXPECT_NEAR(gear(c.z, 2.5, 20, c.beta, GearData::kKindTransverseShift, xt).normalProfileShift(), c.x, 1e-12);
        EXPECT_NEAR(source.transverseProfileShift(), xt, 1e-15);

        // The space angle is passed in degrees, as baseSpaceWidthAngleDeg returns it, and comes
        // back as the xn it was computed from.
        EXPECT_NEAR(source.profileShiftForSpaceAngle(source.baseSpaceWidthAngleDeg()), c.x, 1e-12);
    }
}

TEST_F(GearDataProfileShift, RoundTripOverBallOfAShiftedGear) {
    // A gear of kind "OBD" built from the over-ball distance of an xn = 0.3 gear.
    for (double z : {20.0, 21.0, 31.0}) {
        GearData source = gear(z, 2, 20, 15, GearData::kKindNormalShift, 0.3);
        GearData measured = gear(z, 2, 20, 15, GearData::kKindOverBall, source.overBallDistance(3.5), 3.5);
        EXPECT_NEAR(measured.normalProfileShift(), 0.3, 1e-6) << "z " << z;
        // ... and its own over-ball distance is its thickness value again.
        EXPECT_NEAR(measured.overBallDistance(3.5), measured.thicknessValue, 1e-9) << "z " << z;
    }
}

TEST_F(GearDataMeasures, BasePitchIsSpacePlusToothAtTheBaseCircle) {
    // Arcs on the base circle of z = 23: the tooth arc is db(π/z − S/2), and adding the space arc
    // rb·S gives one base pitch π db / z.
    GearData g = gear(23, 3, 20, 12, GearData::kKindNormalShift, 0.15);
    double db = g.baseDiameter();
    double tooth = g.toothThicknessAt(db);
    EXPECT_REL(tooth, db * (PI / 23 - g.baseSpaceWidthAngle() / 2));
    EXPECT_REL(db / 2 * g.baseSpaceWidthAngle() + tooth, PI * db / 23);
    // A tooth gets thinner outward.
    EXPECT_LT(g.toothThicknessAt(g.pitchDiameter() + 4), g.toothThicknessAt(g.pitchDiameter()));
}

TEST_F(GearDataMeasures, SpanToothCountPicksTheSpanWhoseContactIsNearThePitchCircle) {
    // For a spur gear without shift the count is z · αn / 180° + 0.5.
    EXPECT_REL(gear(36, 2, 20, 0).spanToothCount(), 36 * 20.0 / 180 + 0.5);
    EXPECT_REL(gear(36, 2, 14.5, 0).spanToothCount(), 36 * 14.5 / 180 + 0.5);
    // A positive shift moves the contact outward: more teeth to span.
    EXPECT_GT(gear(36, 2, 20, 15, GearData::kKindNormalShift, 0.5).spanToothCount(),
              gear(36, 2, 20, 15).spanToothCount());
    // The span over k + 1 teeth is one base pitch (normal) longer.
    GearData g = gear(36, 2, 20, 15, GearData::kKindNormalShift, 0.5);
    // With mn = 2 and αn = 20°, the step is 2π·cos 20° = 5.9043, whatever the shift and helix.
    EXPECT_REL(g.spanMeasurement(5) - g.spanMeasurement(4), PI * 2 * std::cos(g.normalPressureAngleRad()));
}

TEST_F(GearDataMeasures, OffsetConversionsAndTheirInverses) {
    GearData g = gear(30, 2, 20, 15);
    double at = g.transversePressureAngle();
    // The flank-offset conversions are inverses of each other, as are the transverse and normal
    // offset conversions, so converting there and back returns 0.1 and 0.2.
    EXPECT_REL(g.flankOffsetFromShift(0.1), 2 * 0.1 * std::sin(at));
    EXPECT_REL(g.shiftFromFlankOffset(g.flankOffsetFromShift(0.1)), 0.1);
    double cbb = std::cos(g.baseHelixAngle());
    EXPECT_REL(g.transverseToNormalOffset(0.2), 0.2 * cbb);
    EXPECT_REL(g.normalToTransverseOffset(g.transverseToNormalOffset(0.2)), 0.2);
}

TEST_F(GearDataMeasures, ReducedSpaceAngleSubtractsTheBallTerm) {
    GearData spur = gear(30, 2, 20, 0, GearData::kKindNormalShift, 0.3);
    EXPECT_REL(spur.reducedBaseSpaceAngleDeg(3.5), spur.baseSpaceWidthAngleDeg());  // βb = 0
    GearData g = gear(30, 2, 20, 15, GearData::kKindNormalShift, 0.3);
    double bb = g.baseHelixAngle();
    // The ball term dp tan βb sin βb / rb is positive for any non-zero βb, so the reduced angle is
    // smaller than S. It is turned into degrees with 180/π.
    double expected = (g.baseSpaceWidthAngle() - 3.5 * std::tan(bb) * std::sin(bb) / (g.baseDiameter() / 2)) * 180 / PI;
    EXPECT_REL(g.reducedBaseSpaceAngleDeg(3.5), expected);
    EXPECT_LT(g.reducedBaseSpaceAngleDeg(3.5), g.baseSpaceWidthAngleDeg());
}

TEST_F(GearDataInverseInvolute, StartsFromItsOwnPiAndConverges) {
    GearData g;
    double a = (20 * PI) / 180;
    // The member starts from kInverseInvoluteStart, just below π/2, and gives bit-for-bit the same
    // angle as the free function started from that value.
    double back = g.inverseInvolute(g.involute(a));
    EXPECT_LE(std::fabs(g.involute(back) - g.involute(a)), 1e-11);
    EXPECT_NEAR(back, a, 1e-10);
    EXPECT_EQ(GearData::kInverseInvoluteStart, 3.141592654 / 2.00001);
    EXPECT_EQ(back, gtm::inverseInvoluteFrom(g.involute(a), 3.141592654 / 2.00001));
    // Near 0, tan a − a ≈ a³/3, so the iteration stops once a³/3 ≤ 1e-11, at about a = 3.1e-4
    // rather than at 0. Each Newton step there shrinks a by about a third, so the first value
    // under that bound stays above 2e-4.
    double atZero = g.inverseInvolute(0);
    EXPECT_GT(atZero, 2e-4);
    EXPECT_LT(atZero, 3.1e-4);
    // From 1e-6 up to 200, each result meets tan r − r = v to the same 1e-11 at which the
    // iteration stops.
    for (double v : {1e-6, 0.01, 0.5, 1.0, 10.0, 200.0}) {
        double r = g.inverseInvolute(v);
        EXPECT_LE(std::fabs(std::tan(r) - r - v), 1e-11) << v;
    }
}

TEST_F(GearDataInverseInvolute, ArgumentsWithoutConvergenceAreRunTimeErrorsNotEndlessLoops) {
    GearData g;
    EXPECT_EQ(errorOf([&] { g.inverseInvolute(-5); }), core::kErrInvalidCall);
    EXPECT_EQ(errorOf([&] { g.inverseInvolute(1e20); }), core::kErrInvalidCall);
    EXPECT_EQ(errorOf([&] { g.inverseInvolute(std::nan("")); }), core::kErrInvalidCall);
    // An absurd ball diameter reaches the same bound through the over-ball distance.
    GearData big = gear(20, 2, 20, 0);
    EXPECT_EQ(errorOf([&] { big.overBallDistance(1e12); }), core::kErrInvalidCall);
}

TEST_F(GearDataFailures, ZeroDivisorsAndNegativeRootsAreRunTimeErrors) {
    struct Case {
        const char* what;
        std::function<void()> call;
        int error;
    };
    // Each case makes the gear degenerate with a zero tooth count, module, pressure angle or
    // over-ball centre distance, or with a diameter inside the base circle (db = 37.5877 for z =
    // 20, mn = 2). It then names the error code the call must give.
    const Case cases[] = {
        {"S with z = 0", [] { gear(0, 2, 20, 0).baseSpaceWidthAngle(); }, core::kErrDivisionByZero},
        {"pitch sector with z = 0", [] { gear(0, 2, 20, 0).pitchSectorPoints(40); }, core::kErrDivisionByZero},
        {"OBD with mn = 0", [] { gear(20, 0, 20, 0, GearData::kKindOverBall, 45, 3.5).normalProfileShift(); },
         core::kErrDivisionByZero},
        {"OBD with αn = 0", [] { gear(20, 2, 0, 0, GearData::kKindOverBall, 45, 3.5).normalProfileShift(); },
         core::kErrDivisionByZero},
        {"OBD with dm = 0", [] { gear(20, 2, 20, 0, GearData::kKindOverBall, 3.5, 3.5).normalProfileShift(); },
         core::kErrDivisionByZero},
        {"OBD inside the base circle",
         [] { gear(20, 2, 20, 0, GearData::kKindOverBall, 30, 3.5).normalProfileShift(); }, core::kErrInvalidCall},
        {"span with mn = 0", [] { gear(20, 0, 20, 0, GearData::kKindSpan, 15, 3).normalProfileShift(); },
         core::kErrDivisionByZero},
        {"arc with αn = 0", [] { gear(20, 2, 0, 0, GearData::kKindPitchArc, 3).normalProfileShift(); },
         core::kErrDivisionByZero},
        {"thickness at d = 0", [] { gear(20, 2, 20, 0).toothThicknessAt(0); }, core::kErrDivisionByZero},
        {"thickness inside the base circle", [] { gear(20, 2, 20, 0).toothThicknessAt(37); }, core::kErrInvalidCall},
        {"other pressure angle beyond the base helix", [] { gear(30, 2, 20, 15).helixAngleForPressureAngle(89.9); },
         core::kErrInvalidCall},
        {"same, module", [] { gear(30, 2, 20, 15).normalModuleForPressureAngle(89.9); }, core::kErrInvalidCall},
        {"base helix with d = 0", [] { gear(0, 2, 20, 15).baseHelixAngle(); }, core::kErrDivisionByZero},
        {"space points inside the base circle", [] { gear(20, 2, 20, 0).involuteSpacePoints(30, 7); },
         core::kErrInvalidCall},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.call), c.error) << c.what;
}

TEST_F(GearDataFailures, UnrecognisedKindLeavesTheMembersThatDoNotNeedTheShiftWorking) {
    // Full-width letters, a trailing blank, the empty kind: the geometry still works.
    for (const char* kind : {"ＯＢＤ", "OBD ", "", "obd", "ﾏﾀｷﾞ歯厚 "}) {
        // The value and parameter look like an over-ball measurement, but the kind matches none of
        // the kind constants. Only members that need no profile shift are called.
        GearData g = gear(20, 2, 20, 15, kind, 44.9, 3.5);
        EXPECT_REL(g.baseDiameter(), gtm::baseDiameter(20, 2, 20, 15)) << kind;
        EXPECT_GT(g.baseHelixAngle(), 0.0);
        EXPECT_GT(g.lead(), 0.0);
        EXPECT_REL(g.shiftFromFlankOffset(g.flankOffsetFromShift(0.1)), 0.1);
        EXPECT_NO_THROW(g.circlePoints(40));
        EXPECT_NO_THROW(g.involuteSpacePoints(44, 7));
    }
}

// Every member that needs the profile shift shows the message of an unknown kind once and stops
// the whole run before it computes anything else.
class GearDataUnknownKind : public test::WorkbookTest {};

TEST_F(GearDataUnknownKind, EveryMemberNeedingTheShiftStopsTheRunWithTheMessage) {
    // Two fixed texts joined by CR LF; the dialog prompt must equal it exactly.
    const std::string message = std::string("歯厚入力選択が正しく有りません。") + "\r\n" + "処理を中止します。";
    const GearData g = gear(21, 2, 20, 15, "ｵｰﾊﾞｰﾎﾞｰﾙ", 46.9, 3.5);
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"normalProfileShift", [&] { g.normalProfileShift(); }},
        {"transverseProfileShift", [&] { g.transverseProfileShift(); }},
        {"baseSpaceWidthAngle", [&] { g.baseSpaceWidthAngle(); }},
        {"baseSpaceWidthAngleDeg", [&] { g.baseSpaceWidthAngleDeg(); }},
        {"spanMeasurement", [&] { g.spanMeasurement(3); }},
        {"spanToothCount", [&] { g.spanToothCount(); }},
        {"overBallDistance", [&] { g.overBallDistance(3.5); }},
        {"evenOverBallDistance", [&] { g.evenOverBallDistance(3.5); }},
        {"ballContactDiameter", [&] { g.ballContactDiameter(3.5); }},
        {"toothThicknessAt", [&] { g.toothThicknessAt(44); }},
        {"reducedBaseSpaceAngleDeg", [&] { g.reducedBaseSpaceAngleDeg(3.5); }},
        {"ballOutline", [&] { g.ballOutline(3.5); }},
        {"ballTransverseOutline", [&] { g.ballTransverseOutline(3.5); }},
    };
    for (const Case& c : cases) {
        // Cleared before each case, so the single shown dialog belongs to that call alone.
        dialogs().shown.clear();
        // The member throws RunStop instead of returning a value or an error code, after showing
        // one dialog with an empty title.
        EXPECT_THROW(c.call(), core::RunStop) << c.what;
        ASSERT_EQ(dialogs().shown.size(), 1u) << c.what;
        EXPECT_EQ(dialogs().shown[0].prompt, message) << c.what;
        EXPECT_EQ(dialogs().shown[0].title, "") << c.what;
    }
    // The base-circle space angle asked for in degrees gives its shift without the kind.
    dialogs().shown.clear();
    EXPECT_NO_THROW(g.profileShiftForSpaceAngle(7));
    EXPECT_TRUE(dialogs().shown.empty());
}

}  // namespace
}  // namespace zel::geometry
