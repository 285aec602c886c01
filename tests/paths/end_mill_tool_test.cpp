// The radial approach's end-mill construction: its five checks and messages, the cutter it
// stores in the module state, and the state's life through failed checks and whole-run stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "core/registry.hpp"
#include "paths/flank_chamfer/dia_app_state.hpp"
#include "paths/flank_chamfer/end_mill_tool.hpp"
#include "support/fixture.hpp"
#include "zelcore/zelcore.h"

extern "C" {
// The C entry points are declared by hand so the last test can call them the way an outside caller
// would, with ZelValue argument arrays and a ZelHandle, instead of through the C++ functions.
void zel_DiaApp_buildEndMillTool(const ZelValue* args, int32_t argc);
ZelHandle zel_ToolShape_new(void);
void zel_ToolShape_let_tipRadius(ZelHandle h, const ZelValue* value);
void zel_ToolShape_let_flankAngle(ZelHandle h, const ZelValue* value);
void zel_ToolShape_let_virtualTipWidth(ZelHandle h, const ZelValue* value);
double zel_ToolShape_flatTipWidth(ZelHandle h, const ZelValue* args, int32_t argc);
}

namespace zel::paths::DiaApp {
namespace {

// Each expected prompt is compared whole against a shown box's prompt. kTaperEnd is the only one
// that goes with a cutter that is still built: ChecksInOrder expects built true for the D cases.
const std::string kShoulder = "肩角（ash）が 0 のため形状が成立しません。\r\n描画を中止します。";
const std::string kTipDiameter = "刃先径が刃先フルR時より小さいです。\r\n描画を中止します。";
const std::string kFlute = "刃長が刃先Rに対して小さすぎます。\r\n描画を中止します。";
const std::string kTaperEnd =
    "工具の刃丈方向に形状不整合の可能性が有ります\r\n描画は継続しますが、工具形状に問題が有れば、工具入力値を訂正してく"
    "ださい。";
const std::string kHolder = "ホルダ径がシャンク径より小さいです。\r\n工具入力値を訂正してください。";

// The fields are in the order build passes them to buildEndMillTool. The cases use them as tip
// radius, tip diameter, flank angle, flute length, tool length, shoulder angle, shank diameter and
// holder diameter.
struct Dims {
    double R, D, theta, Lf, Lt, alpha, Ds, Dh;
};
// A tip diameter of 0 leaves the tip width to the full-round rule, so storedVirtualTipWidth stays
// 0 while virtualTipWidth reads 0.8390996311772788.
constexpr Dims kTaperBall{0.5, 0, 10, 5, 50, 30, 6, 20};

void build(const Dims& d) { buildEndMillTool(d.R, d.D, d.theta, d.Lf, d.Lt, d.alpha, d.Ds, d.Dh); }

// Zero-initialising first leaves every field except kind and number at zero, so the entry point
// sees a plain double.
ZelValue number(double x) {
    ZelValue v{};
    v.kind = ZEL_DOUBLE;
    v.number = x;
    return v;
}

class EndMillToolTest : public test::WorkbookTest {
protected:
    // The prompts are kept in the order they were shown, so a case expecting two boxes, such as "D
    // then E", also checks their order.
    std::vector<std::string> prompts() {
        std::vector<std::string> out;
        for (const auto& box : dialogs().shown) out.push_back(box.prompt);
        return out;
    }
};

TEST_F(EndMillToolTest, BuildsTheTaperBallEndMill) {
    build(kTaperBall);
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(state().abortFlag, 0);
    auto tool = state().endMillTool;
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->kind, "endmil");
    EXPECT_EQ(tool->flankAngle, 10.0);
    EXPECT_EQ(tool->tipRadius, 0.5);
    EXPECT_EQ(tool->storedVirtualTipWidth(), 0.0);  // 0 stays 0 and reads as the full-round width
    EXPECT_REL(tool->virtualTipWidth(), 0.8390996311772788);
    EXPECT_EQ(tool->bodyDiameter, 6.0);
    EXPECT_EQ(tool->usableLength, 5.0);
    EXPECT_REL(tool->taperEndHeight, 7.942434379139568);
    EXPECT_NEAR(tool->taperEndHeight, 7.9424, 5e-5);
    EXPECT_EQ(tool->backHeight1, 50.0);
    EXPECT_EQ(tool->backHeight2, 50.0);
    for (double x : {tool->backRightX1, tool->backRightX2, tool->backRightX3}) EXPECT_EQ(x, 10.0);
    for (double x : {tool->backLeftX1, tool->backLeftX2, tool->backLeftX3}) EXPECT_EQ(x, -10.0);
    EXPECT_EQ(tool->diskBackHeight, 0.0);

    // a cutter built here draws without a stop or a warning
    EXPECT_EQ(tool->outline(30).upper1(), 76);
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(EndMillToolTest, ChecksInOrder) {
    struct Case {
        const char* name;
        Dims d;
        std::vector<std::string> boxes;
        bool built;
    };
    const Case cases[] = {
        {"A: no shoulder, shank exactly w", {1, 2, 0, 10, 50, 0, 2, 20}, {}, true},
        {"A: no shoulder, shank differs from w", {1, 2, 0, 10, 50, 0, 2.000001, 20}, {kShoulder}, false},
        // full-round width with PI: 1.9999999999999967, so w falls short of a shank of 2
        {"A: full-round tip, shank 2", {1, 0, 0, 10, 50, 0, 2, 20}, {kShoulder}, false},
        {"B: tip diameter below the full-round width", {1, 1.9, 0, 10, 50, 30, 6, 20}, {kTipDiameter}, false},
        {"B: tip diameter 0 passes", {1, 0, 0, 10, 50, 30, 6, 20}, {}, true},
        {"B: tip diameter 2 passes the full-round width", {1, 2, 0, 10, 50, 30, 6, 20}, {}, true},
        {"B: 30 degrees, tip diameter 1", {1, 1, 30, 10, 50, 30, 20, 20}, {kTipDiameter}, false},
        {"C: flutes shorter than the tip round", {1, 0, 0, 0.9, 50, 30, 6, 20}, {kFlute}, false},
        {"C: flutes as high as the tip round", {1, 0, 0, 1, 50, 30, 6, 20}, {}, true},
        {"D: shank narrower than w, taper end below the flutes", {0.5, 0, 10, 5, 50, 30, 2, 20}, {kTaperEnd}, true},
        {"D: taper end above the tool length", {0.5, 0, 10, 5, 7, 30, 6, 20}, {kTaperEnd}, true},
        {"E: shank as wide as the holder", {0.5, 0, 10, 5, 50, 30, 6, 6}, {}, true},
        {"E: holder narrower than the shank", {0.5, 0, 10, 5, 50, 30, 6, 5.9}, {kHolder}, false},
        {"D then E", {0.5, 0, 10, 5, 7, 30, 6, 5.9}, {kTaperEnd, kHolder}, false},
        {"A stops before B", {1, 1.9, 0, 10, 50, 0, 3, 20}, {kShoulder}, false},
    };
    // Each case starts with no boxes, a zero flag and no stored cutter. Otherwise a success in an
    // earlier case would leave endMillTool set and hide a refused build.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().shown.clear();
        state().abortFlag = 0;
        state().endMillTool.reset();
        build(c.d);
        EXPECT_EQ(prompts(), c.boxes);
        // A refusing check sets abortFlag to -1. The D cases only warn, so they keep 0 and still
        // store a cutter, unless E refuses after D.
        EXPECT_EQ(state().abortFlag, c.built ? 0 : -1);
        EXPECT_EQ(state().endMillTool != nullptr, c.built);
    }
}

TEST_F(EndMillToolTest, WarnedCutterRepeatsTheWarningWhenDrawn) {
    // With a shank of 2 and a flute length of 5, the taper end falls below the flutes. This is the
    // D warning without a stop.
    build({0.5, 0, 10, 5, 50, 30, 2, 20});  // taper end below the flutes
    ASSERT_NE(state().endMillTool, nullptr);
    EXPECT_LT(state().endMillTool->taperEndHeight, 5.0);
    dialogs().shown.clear();
    EXPECT_EQ(state().endMillTool->outline(30).upper1(), 76);
    EXPECT_EQ(prompts(), std::vector<std::string>{kTaperEnd});
}

TEST_F(EndMillToolTest, FailedCheckKeepsThePreviousCutter) {
    build(kTaperBall);
    auto first = state().endMillTool;
    ASSERT_NE(first, nullptr);
    // A holder of 5 below a shank of 6 fails check E. The failing build leaves the earlier cutter
    // stored, which is why the pointer compares equal to first.
    build({0.5, 0, 10, 5, 50, 30, 6, 5});  // holder too narrow
    EXPECT_EQ(state().abortFlag, -1);
    EXPECT_EQ(state().endMillTool, first);
    // the flag is the caller's to reset; a later success replaces the cutter
    state().abortFlag = 0;
    build({1, 2, 0, 10, 50, 0, 2, 20});
    EXPECT_EQ(state().abortFlag, 0);
    ASSERT_NE(state().endMillTool, first);
    // With no shoulder and the shank equal to the tip width, the taper end sits at the flute
    // length of 10.
    EXPECT_EQ(state().endMillTool->taperEndHeight, 10.0);
}

TEST_F(EndMillToolTest, EntryBuildsAndAWholeRunStopResetsTheModule) {
    // DiaApp must be among the registered module names, because the whole-run reset below reaches
    // the module state through that registry.
    const auto names = core::moduleNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "DiaApp"), names.end());

    const ZelValue args[] = {number(0.5), number(0),  number(10), number(5),
                             number(50),  number(30), number(6),  number(20)};
    zel_DiaApp_buildEndMillTool(args, 8);
    ASSERT_NE(state().endMillTool, nullptr);
    EXPECT_REL(state().endMillTool->taperEndHeight, 7.942434379139568);
    // The flag is set to -1 before the failing call, so the check afterwards shows that the reset
    // puts it back to 0.
    state().abortFlag = -1;

    // a tool tip width below the full-round width, read through an entry, stops the whole run
    ZelHandle h = zel_ToolShape_new();
    ZelValue one = number(1), thirty = number(30), small = number(1.1);
    zel_ToolShape_let_tipRadius(h, &one);
    zel_ToolShape_let_flankAngle(h, &thirty);
    zel_ToolShape_let_virtualTipWidth(h, &small);
    // The reset count is read just before the call, so exactly one reset per failed read can be
    // checked.
    const int64_t resets = core::moduleResetCount();
    // A tip width of 1.1 is below the full-round width for radius 1 and flank 30°. The entry
    // returns ZEL_ERROR_NUMBER, clears the stored cutter and zeroes the flag.
    EXPECT_EQ(zel_ToolShape_flatTipWidth(h, nullptr, 0), ZEL_ERROR_NUMBER);
    EXPECT_EQ(prompts(), std::vector<std::string>{"仮想刃先幅が刃先フルR時より小さいです。\r\n描画を中止します。"});
    EXPECT_EQ(core::moduleResetCount(), resets + 1);
    EXPECT_EQ(state().endMillTool, nullptr);
    EXPECT_EQ(state().abortFlag, 0);
    // PI holds the 15-digit value. This is why the full-round width in case A comes out at
    // 1.9999999999999967 rather than 2.
    EXPECT_EQ(core::PI, 3.14159265358979);
}

}  // namespace
}  // namespace zel::paths::DiaApp
