#include "jobs/workbook_events.hpp"

#include "core/errors.hpp"
#include "core/registry.hpp"
#include "db/database_connection.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "jobs/save_job_db.hpp"
#include "jobs/saved_job_list.hpp"
#include "layout/menu.hpp"
#include "layout/saved_data_list.hpp"
#include "layout/workbook.hpp"

namespace zel::jobs::WorkbookEvents {

namespace {
struct WorkbookEventsState {};
core::ModuleState<WorkbookEventsState> moduleState("WorkbookEvents");
}  // namespace

void onWorkbookOpen() {
    wb::Sheet menu = wb::sheetByTab(layout::menu::kTabName);
    menu.select();
    menu.selectRange(layout::menu::kWindowRange);
    wb::zoomToSelection();
    menu.selectRange(layout::kHomeCell);

    wb::Sheet saved = wb::sheet(layout::saved_data_list::kCodeName);
    saved.setVisible(true);
    saved.select();
    SavedJobList::listSavedJobs();
}

void confirmSaveOnClose(bool& cancel) {
    int32_t answer = wb::msgBox(kSaveOnClose, host::kYesNoCancel | host::kQuestion, SaveJobDb::kConfirmTitle);
    if (answer == host::kAnswerYes) {
        bool saved = true;
        try {
            SaveJobDb::saveToDatabase(saved);
        } catch (const core::RunStop&) {
            // The user declined to go on at the key-field question: the job is not in the
            // database, so the workbook stays open rather than closing with the work lost.
            if (SaveJobDb::state().committed) throw;
            db::DatabaseConnection::release();
            wb::refuse({kNotSavedOnClose, SaveJobDb::kStopProcessing}, host::kOkOnly | host::kCritical);
            saved = false;
        }
        if (!saved) cancel = true;
        return;
    }
    if (answer == host::kAnswerNo) return;
    cancel = true;
}

}  // namespace zel::jobs::WorkbookEvents
