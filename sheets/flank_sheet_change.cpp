/*
 * Repaints the process-table rows of the flanks whose switch cells the change covered, then
 * forwards a changed helix hand. It also clears the done mark of any process that reads a changed
 * cell. All of this runs with events off and the input sheet unprotected.
 */
#include "sheets/flank_sheet_change.hpp"

#include <string>

#include "host/workbook.hpp"
#include "layout/make_program.hpp"
#include "layout/selectors.hpp"
#include "sheets/make_program_sheet.hpp"

namespace zel::sheets::flank_sheet {

namespace mp = layout::make_program;

void onFlankSheetChange(const FlankSheet& sheet, const host::CellRange& target) {
    // With events off, the cell and colour writes below, including those on other sheets, start no
    // change handler, this one included.
    wb::setEnableEvents(false);
    wb::Sheet s = wb::sheet(sheet.codeName);
    s.unprotect();

    const std::string mark = wb::sheet(mp::kCodeName).text(sheet.markRow, mp::kChoiceColumn);
    if (mark == mp::kChosen) {
        for (const FlankSwitch& flank : sheet.flanks) {
            const host::CellRange cell{sheet.switchRow, flank.column, sheet.switchRow, flank.column};
            if (wsMakeProgram::isIntersecting(target, cell))
                wsMakeProgram::recolourFlankRow(flank.programRow,
                                                layout::parseMachining(s.text(sheet.switchRow, flank.column)));
        }
    }
    if (wsMakeProgram::isIntersecting(target, wb::parseRange(sheet.handCell)))
        wsMakeProgram::copyHelixHand(s.text(sheet.handCell));
    // A changed path or cutter cell makes the coordinates of the process that reads it stale.
    mp::clearMarksReading(sheet.codeName, target);

    // recolourFlankRow selects wsMakeProgram, so the input sheet is selected again before it is
    // protected.
    s.select();
    s.protect();
    wb::setEnableEvents(true);
}

}  // namespace zel::sheets::flank_sheet
