#include "sheets/saved_data_list_sheet.hpp"

#include <string>

#include "core/registry.hpp"
#include "host/workbook.hpp"
#include "jobs/saved_job_list.hpp"
#include "jobs/sibling_job_list.hpp"
#include "layout/hob_generation.hpp"
#include "layout/saved_data_list.hpp"
#include "sheets/chamfer_x_sheet.hpp"
#include "sheets/hob_generation_sheet.hpp"

namespace zel::sheets::wsSavedDataList {

namespace {

namespace list = layout::saved_data_list;
namespace hg = layout::hob_generation;

struct NoState {};
core::ModuleState<NoState> moduleState("wsSavedDataList");

// The button shown only with the sibling list: it takes the selected sibling job over.
constexpr std::string_view kSiblingOnlyButton = "CommandButton3";
// The abort flag a saved-job service sets when it refuses the selected row.
constexpr int16_t kRowRefused = -1;

wb::Sheet listSheet() { return wb::sheet(list::kCodeName); }

void relabelLoadedThickness() {
    wb::Sheet gear = hg::sheet();
    // Read before anything is switched: a kind that is no text ends here with nothing changed.
    const hg::ThicknessKind kind = hg::parseThicknessKind(gear.text(hg::kThicknessKind));
    wb::writeQuietly(gear, wb::AfterQuietWrite::ProtectedAsBefore,
                     [&](wb::Sheet&) { wsHobGeneration::relabelThicknessRows(kind); });
}

}  // namespace

bool siblingListShown() { return listSheet().text(list::kListState) == list::kSiblingListShown; }

void switchSavedList() {
    if (siblingListShown()) {
        jobs::SavedJobList::listSavedJobs();
        listSheet().control(kSiblingOnlyButton).setVisible(false);
    } else {
        jobs::SiblingJobList::listSiblingJobs();
        listSheet().control(kSiblingOnlyButton).setVisible(true);
    }
}

void loadSelectedJob() {
    if (siblingListShown()) {
        // A sibling job brings the gear and hob only: the flank choices stay the current job's.
        jobs::SiblingJobList::loadSiblingJob();
        if (jobs::SiblingJobList::state().abortFlag == kRowRefused) return;
        alignSheetsWithLoadedJob(false);
    } else {
        jobs::SavedJobList::loadSavedJob();
        if (jobs::SavedJobList::state().abortFlag == kRowRefused) return;
        alignSheetsWithLoadedJob(true);
    }
}

void deleteSelectedJob() {
    // The service itself refuses the delete while the banner names the sibling list.
    jobs::SavedJobList::deleteSavedJob();
}

void alignSheetsWithLoadedJob(bool flankChoicesLoaded) {
    relabelLoadedThickness();
    if (flankChoicesLoaded) wsChamferX::syncFlankOptionButtons();
}

}  // namespace zel::sheets::wsSavedDataList
