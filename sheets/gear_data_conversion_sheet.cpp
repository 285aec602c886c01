/*
 * Has two buttons of the conversion sheet. Both leave the conversion sheet hidden and put the user
 * on A1 of the gear/hob sheet. One first copies the three computed values into the gear/hob
 * sheet's input cells. The other first writes the credit block.
 */
#include "sheets/gear_data_conversion_sheet.hpp"

#include "core/registry.hpp"
#include "formulas/sheet_utilities.hpp"
#include "host/workbook.hpp"
#include "layout/gear_data_conversion.hpp"
#include "layout/hob_generation.hpp"
#include "layout/workbook.hpp"

namespace zel::sheets::wsGearDataConversion {

namespace gc = layout::gear_data_conversion;
namespace hg = layout::hob_generation;

namespace {

struct NoState {};
// The registered state slot holds nothing.
core::ModuleState<NoState> moduleState("wsGearDataConversion");

}  // namespace

void applyGearDataConversion() {
    const wb::Sheet conversion = wb::sheet(gc::kCodeName);
    // All three values are read before the first write. Each later write runs the gear/hob
    // handler, which could otherwise change what is read.
    const double module = conversion.number(gc::kNormalModule);
    const double pressureAngle = conversion.number(gc::kNormalPressureAngle);
    const double helixAngle = conversion.number(gc::kHelixAngle);

    wb::Sheet gear = hg::sheet();
    // The gear/hob sheet becomes the active sheet before the conversion sheet is hidden and before
    // A1 is selected on it.
    gear.select();
    // Input cells of the protected sheet, written with events on: its change handler runs for each.
    gear.setRange(hg::kNormalModule, core::Variant(module));
    gear.setRange(hg::kPressureAngle, core::Variant(pressureAngle));
    gear.setRange(hg::kHelixAngle, core::Variant(helixAngle));
    wb::sheet(gc::kCodeName).setVisible(false);
    gear.selectRange(layout::kHomeCell);
}

void closeGearDataConversion() {
    formulas::SheetUtilities::writeConversionSheetCredit();
    wb::Sheet gear = hg::sheet();
    gear.select();
    wb::sheet(gc::kCodeName).setVisible(false);
    gear.selectRange(layout::kHomeCell);
}

}  // namespace zel::sheets::wsGearDataConversion
