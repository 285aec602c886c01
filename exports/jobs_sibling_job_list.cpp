// Entries of SiblingJobList. selectedJobId takes the caller's ID and returns it after the check.
#include "exports/entry.hpp"
#include "jobs/sibling_job_list.hpp"

namespace sibling = zel::jobs::SiblingJobList;
using zel::core::Variant;

ZEL_PROCEDURE(SiblingJobList, listSiblingJobs, "") { sibling::listSiblingJobs(); }
ZEL_PROCEDURE(SiblingJobList, markSiblingListShown, "") { sibling::markSiblingListShown(); }
ZEL_PROCEDURE(SiblingJobList, listCustomers, "") { sibling::listCustomers(); }
// The local copy of argument 0 is handed to selectedJobId and then returned. Any change that
// function makes to it reaches the caller only through this return value.
ZEL_FUNCTION(SiblingJobList, selectedJobId, "id") {
    int32_t id = a.int32(0);
    sibling::selectedJobId(id);
    return Variant::longValue(id);
}
ZEL_PROCEDURE(SiblingJobList, fitHobGenerationChart, "") { sibling::fitHobGenerationChart(); }
ZEL_PROCEDURE(SiblingJobList, loadSiblingJob, "") { sibling::loadSiblingJob(); }
