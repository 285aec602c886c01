// Stand-ins of the result resets (see process_resets.hpp): the cells and done marks each reset
// clears, and the sheet it leaves active.
#include "jobs/process_resets.hpp"

#include <initializer_list>
#include <string_view>

#include "host/workbook.hpp"
#include "layout/make_program.hpp"
#include "layout/saved_data_list.hpp"

namespace zel::jobs::ProcessResets {

namespace {

namespace mp = layout::make_program;

// Unprotect, clear the ranges, protect.
void clearOn(std::string_view codeName, std::initializer_list<std::string_view> ranges) {
    wb::Sheet sheet = wb::sheet(codeName);
    sheet.unprotect();
    for (std::string_view r : ranges) sheet.clearContents(r);
    sheet.protect();
}

// The done mark of column H emptied with screen updating and events off and the NC-program sheet
// unprotected around the write.
void clearDoneMark(int64_t row) {
    wb::setScreenUpdating(false);
    wb::setEnableEvents(false);
    wb::Sheet make = wb::sheet(mp::kCodeName);
    make.unprotect();
    make.clearContents(wb::cellRange(row, mp::kDoneColumn, row, mp::kDoneColumn));
    make.protect();
}

void endStep(bool showSavedList, std::string_view activeSheet) {
    wb::setScreenUpdating(true);
    wb::setEnableEvents(true);
    if (showSavedList) {
        wb::Sheet saved = wb::sheet(layout::saved_data_list::kCodeName);
        saved.setVisible(true);
        saved.select();
    }
    wb::sheet(activeSheet).select();
}

}  // namespace

void resetAxisApp() {
    struct Side {
        std::string_view coordinates, angle, plotA, plotB;
        int64_t doneRow;
    };
    constexpr Side kSides[] = {{"B8:E900000", "B5", "B7:C900000", "I7:L900000", mp::kAxialLeftRow},
                               {"J8:M900000", "J5", "F7:G900000", "Q7:T900000", mp::kAxialRightRow},
                               {"F8:I900000", "F5", "D7:E900000", "M7:P900000", mp::kAxialRootRow}};
    for (const Side& s : kSides) {
        clearOn("wsChamferZCoordinates", {s.coordinates, s.angle});
        clearOn("wsChamferZPlotData", {s.plotA, s.plotB});
        clearDoneMark(s.doneRow);
        endStep(true, "wsChamferZ");
    }
}

void resetDiaApp() {
    clearOn("wsChamferXPlotData", {"B7:H900000", "Q7:R900000", "V7:W900000", "Z7:AA900000", "AE7:AF900000",
                                   "AI7:AJ900000", "AX7:BA900000", "BG7:BL900000"});
    clearOn("wsChamferXCoordinates", {"B8:E900000", "B5"});
    clearDoneMark(mp::kRadialLeftRow);
    endStep(false, "wsChamferX");
    clearOn("wsChamferXPlotData", {"I7:O900000", "S7:T900000", "X7:Y900000", "AB7:AC900000", "AG7:AH900000",
                                   "AK7:AL900000", "BB7:BE900000", "BG7:BL900000"});
    clearOn("wsChamferXCoordinates", {"F8:I900000", "F5"});
    clearDoneMark(mp::kRadialRightRow);
    endStep(false, "wsChamferX");
}

void resetBallDeburr() {
    clearOn("wsChamferBCoordinates", {"B8:E900000", "B5"});
    clearOn("wsChamferBPlotData", {"B7:C900000", "G7:J900000"});
    clearDoneMark(mp::kBallLeftRow);
    endStep(true, "wsChamferB");
    clearOn("wsChamferBCoordinates", {"F8:I900000", "F5"});
    clearOn("wsChamferBPlotData", {"D7:E900000", "K7:N900000"});
    clearDoneMark(mp::kBallRightRow);
    endStep(true, "wsChamferB");
}

void resetSemiTopPoint() {
    clearOn("wsSemitopCoordinates", {"B8:D9000"});
    clearOn("wsSemitopPlotData", {"G7:H9000", "K7:L9000"});
    clearDoneMark(mp::kTipChamferRow);
    endStep(false, "wsSemitopGeneration");
}

void resetSemiTopMirror() {
    clearOn("wsSemitopCoordinates", {"E8:G9000"});
    clearOn("wsSemitopPlotData", {"I7:J9000", "M7:N9000"});
    clearDoneMark(mp::kTipChamferRow);
    endStep(false, "wsSemitopGeneration");
}

}  // namespace zel::jobs::ProcessResets
