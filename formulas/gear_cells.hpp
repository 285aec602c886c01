// GearCells: the gear of the gear/hob sheet (wsHobGeneration) as the calculations build it,
// checked that it can exist before any of them clears a table or starts a scan. A gear that
// cannot exist (geometry/gear_checks) is refused by the cells that make it: one message box with
// what is wrong and its values, the cells with their values, the calculation's stop line; then
// the whole run stops, before anything is written.
#pragma once

#include <memory>
#include <string_view>

#include "core/messages.hpp"
#include "geometry/gear_checks.hpp"
#include "geometry/gear_data.hpp"
#include "host/input_cells.hpp"
#include "layout/hob_generation.hpp"

namespace zel::formulas::GearCells {

// The hob's addendum C19 and tooth thickness C20 (each above 0), which set the gear's root.
geometry::RackDatum readRackDatum(const wb::InputReader& in);

// The refusal of a gear read from the sheet of `in` that fails checkGear. `thicknessCell` is the
// cell its thickness value came from: C10 for the gear at cutting, C11 for the finished gear.
void requirePossibleGear(const wb::InputReader& in, const geometry::GearData& gear, double tipDiameter,
                         const geometry::RackDatum& rack, std::string_view closing,
                         std::string_view thicknessCell = layout::hob_generation::kThicknessValue);

// The gear of the gear/hob sheet as a calculation computes with it, read once and checked: what
// the check passed is what the calculation gets.
struct SheetGear {
    std::shared_ptr<geometry::GearData> gear;  // a new object, never empty
    double tipDiameter = 0.0;                  // the tip (outside) diameter C13 as read
    geometry::RackDatum rack;                  // the hob's addendum C19 and tooth thickness C20
};
// Reads the gear cells C5 to C9, the thickness value (`thicknessCell`: C10, the gear at cutting
// that the calculations machine; C11, the finished gear of the cutting-thickness form) and C12,
// then the tip diameter C13 and the hob's datum C19, C20, in this order, through the input reader
// (each refused by its cell as the readers do); then checks that the gear can exist
// (requirePossibleGear). The whole run stops at the first refusal, before anything is written.
SheetGear readCheckedGear(std::string_view closing = core::kStopCalculation,
                          std::string_view thicknessCell = layout::hob_generation::kThicknessValue);
// A new gear with the basics of a checked one (teeth, normal module, normal pressure angle, helix
// angle) and the normal profile shift as its kind, for a calculation that gives the tooth
// thickness a value of its own (thicknessValue 0 until it does).
std::shared_ptr<geometry::GearData> newShiftedGear(const geometry::GearData& checked);

// A normal module C6 too small for the envelope scan of the hob generation (its scan step
// rounds to 0, so the scan would never move) is refused by its cell.
void requireScannedModule(const wb::InputReader& in, double module, std::string_view closing);

// The rolling step C17 / C18 that gives more rack positions than the drawing holds (`largest`,
// the middle one and both sides) is refused by its cells; an infinite count too, NaN is left to
// the drawing.
void requireCountableRolling(const wb::InputReader& in, double positions, double largest, std::string_view closing);

// What a failed check found, with its values ("外径 44 が歯先の尖る直径 43.9 以上です。"), without
// the cells: for a refusal that names the cell it came from another way.
std::string gearFaultText(const geometry::GearCheck& check);

// The message of a failed check without the closing line (tests and the refusal).
std::string impossibleGearCause(const wb::Sheet& sheet, const geometry::GearData& gear,
                                const geometry::GearCheck& check,
                                std::string_view thicknessCell = layout::hob_generation::kThicknessValue);

}  // namespace zel::formulas::GearCells
