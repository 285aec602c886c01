// The back face's rotary positions on a helical gear: the turn the program gives the opposite side's
// angle puts the back face's table where the front face's puts its own, mirrored.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "geometry/tool_reach.hpp"
#include "nc/program_sections.hpp"

namespace {

namespace reach = zel::geometry::reach;
using zel::nc::NcProgramWriter::AxisSign;
using zel::nc::NcProgramWriter::oppositeSideSign;

constexpr double kPi = std::numbers::pi;

// A gear of 30 teeth, normal module 2, normal pressure angle 20°, helix angle 40°, no profile
// shift, 20 mm wide: its transverse section, and its lead.
struct Gear40 {
    reach::GearSolid solid;
    double lead;
};
Gear40 gear40() {
    const double beta = 40 * kPi / 180, d = 30 * 2 / std::cos(beta);
    const double alphaT = std::atan(std::tan(20 * kPi / 180) / std::cos(beta));
    reach::GearSolid g;
    g.teeth = 30;
    g.baseRadius = d * std::cos(alphaT) / 2;
    g.baseSpaceWidthAngle = kPi / 30 - 2 * (std::tan(alphaT) - alphaT);
    g.tipRadius = d / 2 + 2;
    g.rootRadius = d / 2 - 2.5;
    g.width = 20;
    return {g, kPi * d / std::tan(beta)};
}

// The centre of a ball `offset` off the space's right flank of the face's section, on the flank's
// normal at the roll length t.
std::array<double, 2> offFlank(const reach::GearSolid& g, double t, double offset) {
    const double rb = g.baseRadius, a = std::atan(t / rb);
    const double phi = g.baseSpaceWidthAngle / 2 + std::tan(a) - a;
    const double r = std::hypot(rb, t);
    // the normal is the base circle's tangent there: away from its tangent point, into the space
    const double tx = rb * std::sin(phi + a), ty = rb * std::cos(phi + a);
    const double x = r * std::sin(phi), y = r * std::cos(phi);
    return {x + offset * (x - tx) / t, y + offset * (y - ty) / t};
}

// The radial pass of a 40° gear of either hand, its table laid as the path lays it (each point on
// the gear's section at its own Z: C turned by the helix), run on the front face and, as the
// program writes a back-face step, on the back face: with the Y, Z and rotary signs swapped
// (whichever the setting's), the Z words the gear width further and the tooth's rotary angle
// shifted by the opposite side's angle 360·width / lead (the lead signed by the hand, LH + RH −)
// with the sign oppositeSideSign gives. The machine's frame is the front face's: the gear's frame
// of a position is its words read with the setting's signs. The back face's reach of each
// transverse feature, machining the space's other flank (the mirror image), equals the front
// face's. The sign the tooth's rotary angle would take from the
// approach amount's (5, positive) turns the back face's table against the helix: its reaches
// differ by tenths of a millimetre.
TEST(BackFaceTurn, TheBackFacesReachesOnA40DegreeGearOfEachHandAreTheFrontFacesMirrored) {
    const Gear40 gear = gear40();
    const double width = gear.solid.width, rho = 0.5;
    const double top =
        std::sqrt(gear.solid.tipRadius * gear.solid.tipRadius - gear.solid.baseRadius * gear.solid.baseRadius);
    using Feature = reach::Feature;
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "RH" : "LH");
        const double lead = right ? -gear.lead : gear.lead;  // as the program writes it
        reach::GearSolid front = gear.solid;
        front.twistPerDepth = reach::twistPerDepth(gear.lead, right);
        reach::GearSolid back = front;
        back.leftFlank = true;
        // the front face's table: 0.2 deep at Z 0 down to 0.1 at Z −1, up the flank from the root
        // circle (above the base circle here)
        const double low =
            std::sqrt(gear.solid.rootRadius * gear.solid.rootRadius - gear.solid.baseRadius * gear.solid.baseRadius);
        std::array<reach::MachinePosition, 9> table{};
        for (size_t k = 0; k < table.size(); ++k) {
            const double f = double(k) / double(table.size() - 1), z = -f, depth = 0.2 - 0.1 * f;
            const auto p = offFlank(front, low + (top - low) * (0.2 + 0.6 * f), rho - depth);
            const double c = 5.0, gamma = c * kPi / 180;
            table[k] = {c + reach::helixTurnDegrees(front.twistPerDepth, z),
                        p[0] * std::cos(gamma) + p[1] * std::sin(gamma),
                        -p[0] * std::sin(gamma) + p[1] * std::cos(gamma), z};
            EXPECT_NEAR(reach::at(reach::reachAt(front, reach::ballTool(rho), table[k]), Feature::MachinedFlank), depth,
                        1e-9);
        }
        const double angle = 360.0 * width / lead;  // the opposite side's angle
        for (const AxisSign setting : {AxisSign::Plus, AxisSign::Minus}) {
            SCOPED_TRACE(setting == AxisSign::Plus ? "rotary sign ＋" : "rotary sign －");
            const AxisSign found = setting == AxisSign::Plus ? AxisSign::Minus : AxisSign::Plus;
            const double orig = setting == AxisSign::Plus ? 1.0 : -1.0, swapped = -orig;
            const std::string_view sign = oppositeSideSign(lead, found);
            ASSERT_TRUE(sign == "+" || sign == "-");
            // the back face's words of a row, read in the gear's frame with the setting's signs
            const auto onBack = [&](const reach::MachinePosition& t, double k) {
                const double cWord = swapped * t.c + k * angle;
                return reach::MachinePosition{orig * cWord, -t.x, t.y, -t.z - width};
            };
            const double spec = swapped > 0 ? 1.0 : -1.0;  // the sign of b with the approach amount 5
            double specOff = 0;
            for (const reach::MachinePosition& t : table) {
                const reach::FeatureReach a = reach::reachAt(front, reach::ballTool(rho), t);
                const reach::FeatureReach b =
                    reach::reachAt(back, reach::ballTool(rho), onBack(t, sign == "+" ? 1.0 : -1.0));
                for (Feature f :
                     {Feature::MachinedFlank, Feature::OppositeFlank, Feature::OtherTeeth, Feature::Tip, Feature::Root})
                    if (reach::at(a, f) == reach::kNoReach)
                        EXPECT_EQ(reach::at(b, f), reach::kNoReach) << static_cast<int>(f);
                    else
                        EXPECT_NEAR(reach::at(b, f), reach::at(a, f), 1e-9) << static_cast<int>(f);
                const reach::FeatureReach wrong = reach::reachAt(back, reach::ballTool(rho), onBack(t, spec));
                specOff = std::max(specOff, std::fabs(reach::at(wrong, Feature::MachinedFlank) -
                                                      reach::at(a, Feature::MachinedFlank)));
            }
            EXPECT_GT(specOff, 0.3);
        }
    }
}

// The sign itself: "-" where the back face's rotary sign is "＋" as the step finds it, "+" where it is
// "－", for either hand; none on a spur gear or without a rotary sign.
TEST(BackFaceTurn, TheSignBeforeTheOppositeSidesAngleFollowsTheRotarySign) {
    for (const double lead : {-293.2, 293.2}) {
        EXPECT_EQ(oppositeSideSign(lead, AxisSign::Plus), "-");
        EXPECT_EQ(oppositeSideSign(lead, AxisSign::Minus), "+");
        EXPECT_EQ(oppositeSideSign(lead, AxisSign::None), "");
    }
    EXPECT_EQ(oppositeSideSign(0.0, AxisSign::Plus), "");
}

}  // namespace
