// Entries of SavedJobList. selectedJobId takes the caller's ID and returns it after the check
// (the ID of the active list row, or the ID unchanged when the row is refused).
#include "exports/entry.hpp"
#include "jobs/saved_job_list.hpp"

namespace list = zel::jobs::SavedJobList;
using zel::core::Variant;

ZEL_PROCEDURE(SavedJobList, listSavedJobs, "") { list::listSavedJobs(); }
ZEL_PROCEDURE(SavedJobList, sortJobsByUpdateTime, "") { list::sortJobsByUpdateTime(); }
ZEL_PROCEDURE(SavedJobList, listCustomers, "") { list::listCustomers(); }
ZEL_PROCEDURE(SavedJobList, markOwnListShown, "") { list::markOwnListShown(); }
ZEL_FUNCTION(SavedJobList, selectedJobId, "id") {
    int32_t id = a.int32(0);
    list::selectedJobId(id);
    return Variant::longValue(id);
}
ZEL_PROCEDURE(SavedJobList, deleteSavedJob, "") { list::deleteSavedJob(); }
ZEL_PROCEDURE(SavedJobList, fitHobGenerationChart, "") { list::fitHobGenerationChart(); }
