// DiaApp: the section at an axial position, the tooth profiles turned by the helix twist of that
// position and the tool sections of the chosen flanks.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "core/runtime.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "geometry/tool_reach.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/chamfer_x_plot_data.hpp"
#include "layout/hob_generation.hpp"
#include "layout/hob_generation_data.hpp"
#include "layout/selectors.hpp"
#include "paths/flank_chamfer/dia_app.hpp"

namespace zel::paths::DiaApp {

namespace {

using core::Variant;
using core::VariantArray;
namespace chamferX = layout::chamfer_x;
namespace hobGeneration = layout::hob_generation;
namespace plotData = layout::chamfer_x_plot_data;
namespace profileData = layout::hob_generation_data;

// The Value of a sheet control compared with True.
bool controlIsTrue(const wb::Sheet& sheet, std::string_view name) {
    const Variant v = sheet.control(name).value();
    if (v.type() == core::VarType::Boolean) return v.asBoolean();
    return v.isNumeric() && core::toDouble(v) == -1.0;
}

}  // namespace

void calcDiaAppSection() {
    // The section turns the profiles of the hob generation: only those made from the gear and hob
    // cells as they stand (the finished tooth space also from the finished tooth thickness).
    if (!hobGeneration::resultsMatchSheet() || !hobGeneration::finishedSpaceMatchesSheet()) {
        wb::refuse({hobGeneration::kMsgStaleResults, hobGeneration::kMsgStaleResultsAsk, core::kStopProcessing},
                   host::kOkOnly | host::kCritical);
        return;
    }
    wb::setScreenUpdating(false);
    const wb::InputReader hob = hobGeneration::inputs(hobGeneration::sheet());
    wb::Sheet input = wb::sheet(chamferX::kCodeName);
    const wb::InputReader inputs(input, chamferX::kSheetLabel);
    double teeth = 0.0, normalModule = 0.0, pressureAngle = 0.0, helixAngle = 0.0;
    hobGeneration::readCheckedGearBasics(hob, teeth, normalModule, pressureAngle, helixAngle);
    const std::string hand = input.text(chamferX::kHand);
    const double a = inputs.number(chamferX::kAxialPosition);

    // A section below the gear's face is refused by R4 with the range it may hold (the value as
    // typed quoted), then R4 is put back to 0.
    if (!chamferX::kAxialPositionRange.holds(a)) {
        const wb::CellInput& r4 = chamferX::kAxialPosition;
        const host::CellRange at = wb::parseRange(r4.a1);
        wb::refuse({"軸座標の値がプラスです。 ",
                    wb::refusedInputCause(chamferX::kSheetLabel, r4.a1, r4.name, input.cell(at.row1, at.column1),
                                          chamferX::kAxialPositionRange),
                    core::kStopCalculation});
        input.setRange(r4.a1, Variant(0.0));
        return;
    }
    // A helical gear turns by its hand: one that is neither "RH" nor "LH" is refused before
    // anything is turned (a spur gear has no turn and needs no hand).
    const std::optional<layout::Hand> turn = layout::parseHand(hand);
    if (helixAngle != 0.0 && !turn) {
        wb::refuse({layout::unknownHandCause(chamferX::kSheetLabel, chamferX::kHand, hand), layout::kHandRequest,
                    core::kStopCalculation});
        wb::setScreenUpdating(true);
        return;
    }

    // the helix twist of the axial position: the gear's sections turn by the hand as the path's C
    // and the judgement turn them (geometry::reach::twistPerDepth)
    const double lead = std::fabs(geometry::gtm::lead(teeth, normalModule, helixAngle));
    const double theta = geometry::reach::twistPerDepth(lead, turn == layout::Hand::Right) * a;

    for (int k = 0; k < 3; ++k)
        copyRotatedProfile(profileData::kProfileColumns[k], plotData::kTurnedProfileColumns[k], theta);

    // Both flanks switched off machining is refused by their two cells, either of which mends it
    // with "あり"; the right switch is read only when the left one is off.
    const auto machining = [&](int16_t column) {
        return layout::parseMachining(inputs.choice(chamferX::kMachiningInput, column));
    };
    if (machining(chamferX::kLeftColumn) == layout::Machining::Off &&
        machining(chamferX::kRightColumn) == layout::Machining::Off) {
        const std::string left = wb::cellAddress(chamferX::kMachiningRow, chamferX::kLeftColumn);
        const std::string right = wb::cellAddress(chamferX::kMachiningRow, chamferX::kRightColumn);
        const auto quoted = [&](int16_t column) {
            return wb::quotedValue(input.cell(chamferX::kMachiningRow, column));
        };
        wb::refuse({"加工（あり、なし）をどちらかの歯面で 'あり' を選択してください。",
                    std::string(chamferX::kSheetLabel) + "のセル" + left + quoted(chamferX::kLeftColumn) + "、" +
                        right + quoted(chamferX::kRightColumn) + "は、どちらの歯面も加工しません。",
                    "セル" + left + "か" + right + "を「" + std::string(layout::kMachiningOn) + "」にしてください。",
                    core::kStopCalculation});
        return;
    }

    if (controlIsTrue(input, chamferX::kLeftOption)) calcDiaApp(Side::Left, -1, -a);
    if (controlIsTrue(input, chamferX::kRightOption)) calcDiaApp(Side::Right, -1, -a);

    wb::setScreenUpdating(true);
    wb::sheet(chamferX::kCodeName).select();
}

void copyRotatedProfile(int16_t sourceColumn, int16_t targetColumn, double angle) {
    wb::Sheet data = wb::sheet(profileData::kCodeName);
    constexpr int64_t kFirstRow = profileData::kFirstRow;
    const int64_t last = data.lastRow(sourceColumn);
    const int32_t count = core::toLong(static_cast<double>(last - kFirstRow));
    if (count < 0) core::raise(core::kErrSubscript);

    const VariantArray source =
        data.values(host::CellRange{kFirstRow, sourceColumn, kFirstRow + count, sourceColumn + 1});
    const double c = core::checkedCos(angle), s = core::checkedSin(angle);
    VariantArray turned(0, count, 0, 1);
    for (int32_t i = 0; i <= count; ++i) {
        const Variant& xv = source(i + 1, 1);
        // a row whose first cell is empty is a gap between two profiles
        if (xv.isEmpty() || (xv.isString() && xv.asString().empty())) continue;
        const double x = core::toDouble(xv);
        const double y = core::toDouble(source(i + 1, 2));
        turned(i, 0) = core::checked(x * c - y * s);
        turned(i, 1) = core::checked(x * s + y * c);
    }

    wb::Sheet plot = wb::sheet(plotData::kCodeName);
    plot.unprotect();
    plot.clearContents(host::CellRange{plotData::kFirstRow, targetColumn, plotData::kLastClearedRow, targetColumn + 1});
    plot.setRange(
        host::CellRange{plotData::kFirstRow, targetColumn, plotData::kFirstRow + int64_t(count), targetColumn + 1},
        Variant(std::move(turned)));
    plot.protect();
}

}  // namespace zel::paths::DiaApp
